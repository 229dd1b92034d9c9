// Bitmaps in system colours, the icon image lists of bitmap 1351, window sizes, the
// top-level owner and the menu look-ups by text with the Debug menu.
#include "core/desktop/shared_drawing.h"
#include "core/process/services.h"
#include "core/process/shared_objects.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/imagelist.h"
#include "platform/menus/menu.h"
#include "platform/resources/resources.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A 4 x 1 bitmap of 4 bits per pixel whose pixels use table entries 0 to 3: black, dark
// grey, light grey, white; entry 4 (red) is used by no map.
std::vector<BYTE> SixteenColourDib(int width, int height)
{
    // The parts are a 40-byte header, 16 table entries of 4 bytes and the rows, which a DIB pads
    // to 4 bytes. A 4 x 1 picture so takes 40 + 64 + 4 = 108 bytes. The vector starts zeroed,
    // which covers the row padding.
    std::vector<BYTE> out(sizeof(BITMAPINFOHEADER) + 64 + static_cast<std::size_t>(VlDibRowBytes(width, 4) * height));
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 4;
    std::memcpy(out.data(), &h, sizeof(h));
    // Table entries hold blue in the lowest byte, the reverse of a COLORREF, so 0xFF0000 is red
    // here and comes back from GetPixel as RGB(255, 0, 0).
    const DWORD table[16] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0xFF0000};
    std::memcpy(out.data() + 40, table, 64);
    BYTE* bits = out.data() + 104;
    for (int y = 0; y < height; ++y) {
        // Each byte holds two pixels with the left one in the high half, so 0x01 is entry 0
        // followed by entry 1.
        bits[y * VlDibRowBytes(width, 4) + 0] = 0x01; // pixels 0, 1
        bits[y * VlDibRowBytes(width, 4) + 1] = 0x24; // pixels 2, 4
    }
    return out;
}

// Offers the loader two bitmap resources, 901 complete and 902 cut short, for the length of one
// test.
class SysColorBitmapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare pixels with SystemColorTable, so it is filled before any bitmap is
        // loaded.
        RefreshSystemColors();
        m_good = SixteenColourDib(4, 1);
        m_cut = m_good;
        // The header stays intact and still promises a full row, so only a check against the
        // resource's size can notice the missing two bytes.
        m_cut.resize(m_cut.size() - 2);
        // The entries point into the vectors' own buffers, so neither vector may be resized or
        // reassigned from here on.
        m_table[0] = {nullptr, 2, nullptr, 901, 0x0409, m_good.data(), m_good.size()};
        m_table[1] = {nullptr, 2, nullptr, 902, 0x0409, m_cut.data(), m_cut.size()};
        VlRegisterResourceTable(m_table, 2);
    }
    // TearDown runs before the fixture's members are destroyed, so the table is withdrawn while
    // its buffers still exist.
    void TearDown() override { VlUnregisterResourceTable(m_table); }
    VlResourceEntry m_table[2];
    std::vector<BYTE> m_good, m_cut;
};

TEST_F(SysColorBitmapTest, GreysFollowTheSystemColoursAndOtherColoursStay)
{
    CBitmap bmp;
    ASSERT_TRUE(bmp.Attach(LoadSysColorBitmapById(901, g_menuImageColorMap, 4)));
    BITMAP info{};
    ASSERT_TRUE(bmp.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 4);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bmp);
    EXPECT_EQ(dc.GetPixel(0, 0), SystemColorTable.colors[COLOR_BTNTEXT]);
    EXPECT_EQ(dc.GetPixel(1, 0), SystemColorTable.colors[COLOR_BTNSHADOW]);
    EXPECT_EQ(dc.GetPixel(2, 0), SystemColorTable.colors[COLOR_BTNFACE]);
    // Red is not in the map and must come through unchanged, while the three pixels before it take
    // system colours.
    EXPECT_EQ(dc.GetPixel(3, 0), RGB(255, 0, 0));

    // Without a map the bitmap keeps its own colours.
    CBitmap plain;
    ASSERT_TRUE(plain.Attach(LoadSysColorBitmapById(901, nullptr, 0)));
    dc.SelectObject(&plain);
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(128, 128, 128));
}

TEST_F(SysColorBitmapTest, MissingOrCutResourcesGiveNone)
{
    // Three ways to fail, all answered with null: 902 is registered but too short, 903 is not
    // registered, and the last call names no resource at all.
    EXPECT_EQ(LoadSysColorBitmapById(902, g_menuImageColorMap, 4), nullptr);
    EXPECT_EQ(LoadSysColorBitmapById(903, g_menuImageColorMap, 4), nullptr);
    EXPECT_EQ(LoadSysColorBitmap(nullptr, nullptr, g_menuImageColorMap, 4), nullptr);
    // A header that claims more pixels than the resource holds.
    std::vector<BYTE> lying = m_good;
    BITMAPINFOHEADER h;
    // The header is copied out and back because a byte buffer need not be aligned for the
    // structure.
    std::memcpy(&h, lying.data(), sizeof(h));
    // 5000 rows of 4 bytes would need 20000 bytes of pixels, and the resource holds 4.
    h.biHeight = 5000;
    std::memcpy(lying.data(), &h, sizeof(h));
    const VlResourceEntry table[] = {{nullptr, 2, nullptr, 904, 0x0409, lying.data(), lying.size()}};
    VlRegisterResourceTable(table, 1);
    EXPECT_EQ(LoadSysColorBitmapById(904, g_menuImageColorMap, 4), nullptr);
    // The table points into a local vector, so it must be withdrawn before the test returns.
    VlUnregisterResourceTable(table);
}

void RegisterNothing(const char*, const char*, UINT, CWnd*) {}

TEST(IconImageLists, BuiltFromTheButtonStrip)
{
    vl::services::MessageHooks hooks{};
    // Only this hook is set and the others stay null. It ignores what it is given, so building the
    // shared objects registers no prompt.
    hooks.registerMessagePrompt = &RegisterNothing;
    const vl::services::MessageHooks previous = vl::services::SetMessageHooks(hooks);
    // The variable read here must be set in the environment, because setenv needs a real string.
    setenv("TEMP", std::getenv("VELLORY_TEST_TMP"), 1);
    ASSERT_EQ(InitSharedWordLists(), 1);
    EXPECT_EQ(g_imageListIcons.GetImageCount(), 123);
    EXPECT_EQ(g_imageListIconsDisabled.GetImageCount(), 123);
    // Without a background colour ILD_NORMAL leaves the masked pixels alone, which the corner
    // checks below rely on.
    EXPECT_EQ(g_imageListIcons.GetBkColor(), CLR_NONE);

    // Image 7, the calendar page: a red band at the top, its corner transparent.
    CDC dc;
    CBitmap target;
    dc.CreateCompatibleDC(nullptr);
    target.CreateBitmap(40, 20, 1, 32, nullptr);
    dc.SelectObject(&target);
    // Green serves as the backdrop: a pixel that is still green after drawing was transparent.
    dc.FillSolidRect(0, 0, 40, 20, RGB(0, 255, 0));
    ASSERT_TRUE(g_imageListIcons.Draw(&dc, 7, CPoint(0, 0), ILD_NORMAL));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(5, 3), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 6), RGB(255, 255, 255));
    // Its greyed form has no red.
    ASSERT_TRUE(g_imageListIconsDisabled.Draw(&dc, 7, CPoint(20, 0), ILD_NORMAL));
    EXPECT_EQ(dc.GetPixel(20, 0), RGB(0, 255, 0));
    // The greyed image was drawn at x = 20, so its 16 columns are 20 to 35, clear of the coloured
    // one on the left.
    for (int y = 0; y < 15; ++y)
        for (int x = 20; x < 36; ++x)
            EXPECT_NE(dc.GetPixel(x, y), RGB(255, 0, 0));

    // The shared objects are released while the test's hooks are still installed; the previous
    // hooks return only afterwards.
    ReleaseSharedObjects();
    EXPECT_EQ(g_imageListIcons.GetSafeHandle(), nullptr);
    vl::services::SetMessageHooks(previous);
    unsetenv("TEMP");
}

TEST(WindowSizes, ScrollBarsCountInTheTrueClientSize)
{
    CWnd plain, scrolled;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    ASSERT_TRUE(scrolled.CreateEx(0, nullptr, "", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, 0, 200, 100, nullptr,
                                  nullptr));
    const CSize bars = GetScrollBarSizes(&scrolled);
    EXPECT_EQ(bars.cx, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(bars.cy, GetSystemMetrics(SM_CYHSCROLL));
    CRect client;
    scrolled.GetClientRect(&client);
    // The client area leaves out the bars, so they are added back: with bars 17 wide, a client
    // width of 183 would give 200.
    EXPECT_EQ(GetTrueClientSize(&scrolled), CSize(client.Width() + bars.cx, client.Height() + bars.cy));
    plain.GetClientRect(&client);
    // This window has no bars, so nothing is added, although GetScrollBarSizes can report a size
    // for a window without them, as the bordered one below shows.
    EXPECT_EQ(GetTrueClientSize(&plain), CSize(client.Width(), client.Height()));
    CRect outer;
    plain.GetWindowRect(&outer);
    // The client rectangle is still the plain window's from the check above, so both sizes belong
    // to the same window.
    EXPECT_EQ(GetNonClientSize(&plain), CSize(outer.Width() - client.Width(), outer.Height() - client.Height()));

    CWnd bordered;
    ASSERT_TRUE(bordered.CreateEx(0, nullptr, "", WS_POPUP | WS_BORDER, 0, 0, 50, 50, nullptr, nullptr));
    // A bordered window gets a bar width one pixel smaller than the system's, because of the
    // border.
    EXPECT_EQ(GetScrollBarSizes(&bordered).cx, bars.cx - 1);

    // The top-level owner of a child is its popup (no frame or dialog on the way).
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &plain, 1));
    EXPECT_EQ(FindTopLevelOwner(&child), &plain);
    EXPECT_EQ(FindTopLevelOwner(nullptr), nullptr);
    // The child comes first because destroying its parent would destroy it too.
    for (CWnd* w : {&child, &plain, &scrolled, &bordered})
        w->DestroyWindow();
}

int g_margin = 0;
int Margin() { return g_margin; }

TEST(WindowSizes, WorkAreaAndDialogMargins)
{
    CRect area;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_EQ(GetWorkArea(), area);
    EXPECT_FALSE(GetWorkArea().IsRectEmpty());

    // With no hooks set the rectangle comes back unchanged.
    EXPECT_EQ(DeflateByDialogMargins(CRect(0, 0, 100, 50)), CRect(0, 0, 100, 50));
    g_margin = 7;
    SetDialogMarginHooks(DialogMarginHooks{Margin, Margin, Margin, Margin});
    // Each side moves in by 7, so the right edge is 100 - 7 = 93 and the bottom 50 - 7 = 43.
    EXPECT_EQ(DeflateByDialogMargins(CRect(0, 0, 100, 50)), CRect(7, 7, 93, 43));
    // Empty hooks are put back so that later tests get no margins.
    SetDialogMarginHooks(DialogMarginHooks{});
}

// Builds a bar with the File popup at 0, a plain command at 1 and the Database popup at 2, which
// holds the Tools popup. The command's text also begins with "Database", so the look-ups have to
// tell the two apart.
class MenuLookups : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.CreateMenu();
        file.CreatePopupMenu();
        file.AppendMenu(MF_STRING, 100, "&Open");
        database.CreatePopupMenu();
        database.AppendMenu(MF_STRING, 200, "&Compact");
        tools.CreatePopupMenu();
        tools.AppendMenu(MF_STRING, 300, "&Options");
        // Detach hands the menu to its new parent, which destroys it along with itself. If the
        // CMenu kept the handle, both would destroy it. The members are empty afterwards, so the
        // tests reach the popups through the bar.
        database.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(tools.Detach()), "&Tools (all)");
        main.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "&File");
        main.AppendMenu(MF_STRING, 400, "Database &report"); // a command, passed over
        main.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(database.Detach()), "&Database");
    }
    CMenu main, file, database, tools;
};

TEST_F(MenuLookups, PathsAndTexts)
{
    // The command at position 1 matches this text too, but a path can only go through popups, so
    // the search goes on to position 2.
    CMenu* db = FindSubMenuByPath(&main, "Database", 0);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->GetMenuItemID(0), 200u);
    // "|" inside brackets does not split; unmatched elements are passed over.
    CMenu* t = FindSubMenuByPath(&main, " Database | Nothing | Tools (all) ", MENU_MATCH_WHOLE);
    // Blanks around each element are ignored, and so is the "&" in the menu's text, even when the
    // whole text must match.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetMenuItemID(0), 300u);
    EXPECT_EQ(FindSubMenuByPath(&main, "Data", MENU_MATCH_WHOLE), nullptr);
    EXPECT_EQ(FindSubMenuByPath(&main, "", 0), nullptr);
    EXPECT_EQ(FindSubMenuByPath(nullptr, "File", 0), nullptr);

    EXPECT_EQ(FindMenuItemByText(&main, "&Database", MENU_MATCH_WHOLE), 2);
    EXPECT_EQ(FindMenuItemByText(&main, "Database", MENU_MATCH_WHOLE), -1); // the "&" counts here
    // Without the whole-text flag a partial match is enough, and this look-up does not pass over
    // commands, so it stops at "Database &report" in position 1.
    EXPECT_EQ(FindMenuItemByText(&main, "Database", 0), 1);
    EXPECT_EQ(FindMenuItemByText(nullptr, "x", 0), -1);
}

TEST_F(MenuLookups, DebugMenuIsAddedOnceToTheFileMenu)
{
    AddDebugMenu(&main);
    // The second call must find the menu already there: File ends with two items, "&Open" and
    // "&Debug".
    AddDebugMenu(&main);
    // The database commands are the File menu's; a menu merely named "Database" gets nothing.
    EXPECT_EQ(FindSubMenuByPath(&main, "Database", 0)->GetMenuItemCount(), 2);
    // Despite the variable's name this is the File popup.
    CMenu* db = FindSubMenuByPath(&main, "File", 0);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->GetMenuItemCount(), 2);
    EXPECT_EQ(FindMenuItemByText(db, "&Debug", MENU_MATCH_WHOLE), 1);
    CMenu* debug = db->GetSubMenu(1);
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->GetMenuItemID(0), 33276u);
    EXPECT_EQ(debug->GetMenuItemID(1), 33110u);
}

} // namespace

#include "core/text/string_helpers.h"

namespace {

TEST(WindowTextString, TrimmedAtBothEnds)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, " \t Name  ", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_STREQ(GetWindowTextString(&wnd), "Name");
    // Only the front is trimmed here, so the two blanks behind the name stay.
    EXPECT_STREQ(GetWindowTextLeftTrimmed(&wnd), "Name  ");
    EXPECT_TRUE(GetWindowTextString(nullptr).IsEmpty());
    wnd.DestroyWindow();
}

} // namespace

#include "platform/dialogs/dialog.h"

namespace {

TEST(TopLevelOwner, ModelessDialogContainsItsControls)
{
    VlDialogTemplate tmpl;
    tmpl.style = WS_POPUP | WS_CAPTION;
    tmpl.cx = 100;
    tmpl.cy = 60;
    VlDialogItem edit;
    edit.style = WS_CHILD | WS_VISIBLE;
    edit.id = 1001;
    // 0x81 is the predefined class ordinal of the edit control in a dialog template, used in place
    // of a class name.
    edit.classOrdinal = 0x81;
    edit.cx = 50;
    edit.cy = 12;
    tmpl.items.push_back(edit);
    CDialog dialog;
    // The dialog is modeless, so the call returns at once and the test can look at the control
    // without a message loop.
    ASSERT_TRUE(dialog.CreateIndirect(VlBuildDialogTemplate(tmpl)));
    CWnd* control = dialog.GetDlgItem(1001);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(FindTopLevelOwner(control), &dialog);
    // A dialog is its own top-level owner, so the search begins with the window itself and not
    // with its parent.
    EXPECT_EQ(FindTopLevelOwner(&dialog), &dialog);
    dialog.DestroyWindow();
}

} // namespace
