// The property sheet base: a child sheet in place of a placeholder joins its dialog, a
// sheet fits itself to a control, the tab strip wraps or stays on one row, and the icon.
#include "core/desktop/shared_drawing.h"
#include "platform/controls/controls.h"
#include "platform/windows/app.h"
#include "platform/resources/icon_resources.h"
#include "platform/drawing/imagelist.h"
#include "platform/windows/messages.h"
#include "platform/windows/msgloop.h"
#include "platform/resources/resources.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/controls/toolbar.h"
#include "platform/drawing/dc.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/tooltip.h"
#include "ui/commands/menu_ex.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/my_dialog.h"
#include "ui/windows/my_property_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kHostEdit = 101;
constexpr int kPlaceholder = 102;
constexpr int kHostButton = 103;
constexpr int kPageEdit = 1001;

// The template stays in memory, so the tests need no dialog resource for their pages. Sizes are in
// dialog units, which the font turns into pixels. The caption is also the text that the sheet puts
// on the page's tab.
std::vector<BYTE> PageTemplate(const char* caption, short cx = 120, short cy = 50)
{
    VlDialogTemplate t;
    t.style = WS_CHILD | DS_SETFONT;
    t.cx = cx;
    t.cy = cy;
    t.caption = caption;
    VlDialogItem edit;
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    edit.x = 7, edit.y = 7, edit.cx = 60, edit.cy = 14;
    edit.id = kPageEdit;
    edit.className = "Edit";
    t.items.push_back(edit);
    return VlBuildDialogTemplate(t);
}

// A page that needs no resource script. The base constructor gets the id first, then
// ConstructIndirect supplies the built template under that same id, so each page in a sheet should
// be given its own number.
class CPlainPage : public CMyPropertyPage {
public:
    CPlainPage(UINT id, const char* caption, short cx = 120, short cy = 50) : CMyPropertyPage(id)
    {
        ConstructIndirect(PageTemplate(caption, cx, cy), id);
        InitMembers();
    }
};

// A dialog with an edit, a placeholder frame for the sheet, and a button after it.
std::vector<BYTE> HostTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT;
    t.cx = 320;
    t.cy = 220;
    t.caption = "Host";
    VlDialogItem edit;
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    edit.x = 7, edit.y = 7, edit.cx = 80, edit.cy = 14;
    edit.id = kHostEdit;
    edit.className = "Edit";
    t.items.push_back(edit);
    // The item order is also the Tab order. The frame stands between the edit and the button and
    // has no WS_TABSTOP itself, so a sheet that takes over its position is entered after the edit
    // and left towards the button.
    VlDialogItem frame;
    frame.style = WS_CHILD | WS_VISIBLE | SS_BLACKFRAME;
    frame.x = 7, frame.y = 28, frame.cx = 300, frame.cy = 160;
    frame.id = kPlaceholder;
    frame.className = "Static";
    t.items.push_back(frame);
    VlDialogItem button;
    button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    button.x = 7, button.y = 196, button.cx = 50, button.cy = 14;
    button.id = kHostButton;
    button.className = "Button";
    button.text = "Close";
    t.items.push_back(button);
    return VlBuildDialogTemplate(t);
}

// GetWindowRect answers in screen coordinates. Mapping the result into the parent's client area
// lets rectangles taken at different moments or from different windows be compared directly.
CRect RectIn(CWnd* window, CWnd* parent)
{
    CRect r;
    window->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
}

// Both pages join the sheet before any window exists, and each test then calls CreateChild itself,
// with the style it needs. The pages are declared before the sheet, so the sheet object is
// destroyed first.
class ChildSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // A fatal assertion here makes gtest skip the test body but still run TearDown, which is
        // why TearDown looks for a window handle first.
        ASSERT_TRUE(host.CreateIndirect(HostTemplate()));
        placeholder = host.GetDlgItem(kPlaceholder);
        ASSERT_NE(placeholder, nullptr);
        sheet.AddPage(&first);
        sheet.AddPage(&second);
    }
    void TearDown() override
    {
        // Destroying the host takes its child windows with it while the page and sheet objects are
        // still alive to receive their last messages.
        if (host.GetSafeHwnd())
            host.DestroyWindow();
    }
    CDialog host;
    CWnd* placeholder = nullptr;
    CPlainPage first{7601, "First"};
    CPlainPage second{7602, "Second"};
    CChildPropertySheet sheet{"Embedded"};
};

TEST_F(ChildSheet, TakesThePlaceholdersPlaceInTheDialog)
{
    // DoModal is refused even before there is a window: it returns IDCANCEL at once and leaves no
    // handle behind.
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
    // Two calls that have to fail: one without a placeholder, one with a style that lacks
    // WS_CHILD. The handle is checked afterwards because a refused call must not leave a half-made
    // sheet.
    EXPECT_FALSE(sheet.CreateChild(nullptr, WS_CHILD | WS_VISIBLE));
    EXPECT_FALSE(sheet.CreateChild(placeholder, WS_POPUP | WS_VISIBLE));
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);

    // Measured before CreateChild, since the sheet is about to take over this spot.
    const CRect place = RectIn(placeholder, &host);
    ASSERT_TRUE(sheet.CreateChild(placeholder, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    EXPECT_EQ(sheet.GetParent(), &host);
    EXPECT_EQ(RectIn(&sheet, &host), place);
    EXPECT_TRUE(sheet.IsWindowVisible());
    // DS_CONTROL marks a dialog that works as a child of another, and WS_EX_CONTROLPARENT lets the
    // dialog manager step into its children. Without the second, Tab would pass over the controls
    // on the page.
    EXPECT_TRUE(sheet.GetStyle() & DS_CONTROL);
    EXPECT_TRUE(sheet.GetExStyle() & WS_EX_CONTROLPARENT);
    EXPECT_TRUE(first.IsWindowVisible());
    // Still nothing modal once it lives in the dialog.
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(sheet.GetSafeHwnd());
}

TEST_F(ChildSheet, TabRunsFromTheDialogIntoThePageAndOut)
{
    ASSERT_TRUE(sheet.CreateChild(placeholder, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    CWnd* pageEdit = first.GetDlgItem(kPageEdit);
    ASSERT_NE(pageEdit, nullptr);
    host.ShowWindow(SW_SHOW);
    VlPumpPendingMessages();
    // Focus starts on the edit before the sheet, so the sheet lies ahead in the Tab order.
    host.GotoDlgCtrl(host.GetDlgItem(kHostEdit));
    ASSERT_EQ(CWnd::GetFocus(), host.GetDlgItem(kHostEdit));
    bool reachedPage = false;
    bool backInDialog = false;
    // Twelve presses leave room for the stops in between, such as the tab strip, and the limit
    // turns a focus that never comes back into a failure instead of an endless loop.
    for (int i = 0; i < 12 && !backInDialog; ++i) {
        vl::testing::PressKey(&host, VK_TAB);
        VlPumpPendingMessages();
        CWnd* focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr);
        if (focus == pageEdit)
            reachedPage = true;
        else if (reachedPage && (focus == host.GetDlgItem(kHostButton) || focus == host.GetDlgItem(kHostEdit)))
            backInDialog = true;
    }
    EXPECT_TRUE(reachedPage);
    EXPECT_TRUE(backInDialog);
}

TEST_F(ChildSheet, LettersReachTheFocusedControl)
{
    ASSERT_TRUE(sheet.CreateChild(placeholder, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    // FALSE means the sheet did not consume the key, so the normal message loop may still
    // translate it into a character. If the sheet took 'G' for itself, the edit would never
    // receive the letter.
    MSG msg{};
    msg.hwnd = first.GetDlgItem(kPageEdit)->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = 'G';
    EXPECT_FALSE(sheet.PreTranslateMessage(&msg));
    // The check above covers one message by hand; this one sends the text through the page and
    // reads back what arrived.
    vl::testing::TypeInto(&first, kPageEdit, "Gr");
    EXPECT_STREQ(vl::testing::GetText(&first, kPageEdit), "Gr");
}

TEST_F(ChildSheet, FitToControlLeavesTheDialogMarginsAndFillsItWithThePage)
{
    // The hooks give the left, top, right and bottom margins in that order. All four differ, so
    // two swapped sides would show: the sheet must come out 12 narrower (5 + 7) and 14 lower in
    // height (6 + 8) than the button.
    SetDialogMarginHooks({[] { return 5; }, [] { return 6; }, [] { return 7; }, [] { return 8; }});
    ASSERT_TRUE(sheet.CreateChild(placeholder, WS_CHILD | WS_VISIBLE));
    CWnd* button = host.GetDlgItem(kHostButton);
    sheet.FitToControl(button);
    const CRect b = RectIn(button, &host);
    EXPECT_EQ(RectIn(&sheet, &host), CRect(b.left + 5, b.top + 6, b.right - 7, b.bottom - 8));
    CRect client;
    sheet.GetClientRect(&client);
    // The page has to cover the sheet's whole client area, with no strip left over for tabs or
    // buttons.
    EXPECT_EQ(RectIn(&first, &sheet), client);
    // Without a control nothing moves.
    sheet.FitToControl(nullptr);
    EXPECT_EQ(RectIn(&sheet, &host), CRect(b.left + 5, b.top + 6, b.right - 7, b.bottom - 8));
    // The hooks outlive the test, so they are emptied again for the tests that follow.
    SetDialogMarginHooks({});
}

std::vector<DWORD> g_helpTopics;

TEST_F(ChildSheet, HelpPointerOnAPageShowsItsTopic)
{
    SetDialogHelpFunction([](DWORD topic, UINT) { g_helpTopics.push_back(topic); });
    ASSERT_TRUE(sheet.CreateChild(placeholder, WS_CHILD | WS_VISIBLE));
    EXPECT_FALSE(first.SendMessage(WM_HELPHITTEST)); // no topic: the default answer
    first.m_nHelpId = 321;
    EXPECT_TRUE(first.SendMessage(WM_HELPHITTEST));
    first.m_bHelpHandled = TRUE;
    EXPECT_TRUE(first.SendMessage(WM_HELPHITTEST)); // answered without help
    // Three requests were sent but one topic is expected. Comparing the whole vector also catches
    // a topic reported twice or a call made without one.
    EXPECT_EQ(g_helpTopics, std::vector<DWORD>{321});
    SetDialogHelpFunction(nullptr);
}

int RowCount(CWnd* tabs) { return static_cast<int>(tabs->SendMessage(TCM_GETROWCOUNT)); }

TEST(SheetTabs, ManyTabsWrapUntilTheSheetAsksForOneRow)
{
    VlEnsureGuiEngine();
    std::vector<std::unique_ptr<CPlainPage>> pages;
    CMyPropertySheet sheet("Preferences");
    // Nine equal long captions on pages only 90 units wide cannot fit side by side, which forces
    // the strip to wrap. The sheet keeps plain pointers to the pages, so the vector that owns them
    // is declared before it.
    for (UINT i = 0; i < 9; ++i) {
        pages.push_back(std::make_unique<CPlainPage>(7700 + i, "A rather long page caption", 90, 40));
        sheet.AddPage(pages.back().get());
    }
    ASSERT_TRUE(sheet.Create(nullptr));
    CWnd* tabs = sheet.GetTabControl();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->GetStyle() & TCS_MULTILINE);
    const int rows = RowCount(tabs);
    EXPECT_GT(rows, 1);
    // Each tab holds its whole caption, and the wrapped rows reach across the strip.
    int caption = 0;
    {
        // The strip's own font has to be selected before measuring, as a fresh DC starts with a
        // different one and would give another width. The braces release the DC as soon as the
        // number is known.
        CClientDC dc(tabs);
        dc.SelectObject(tabs->GetFont());
        caption = dc.GetTextExtent("A rather long page caption").cx;
    }
    CRect strip;
    tabs->GetClientRect(&strip);
    for (int i = 0; i < 9; ++i) {
        CRect r;
        ASSERT_TRUE(tabs->SendMessage(TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r))) << i;
        EXPECT_GT(r.Width(), caption) << i;
        CRect next;
        // A tab ends its row if it is the last one or if the next tab has another top. For i == 8
        // the test stops at the first part, so index 9 is never asked for.
        const bool rowEnds = i == 8 || (tabs->SendMessage(TCM_GETITEMRECT, i + 1, reinterpret_cast<LPARAM>(&next)) &&
                                        next.top != r.top);
        if (rowEnds) {
            // A wrapped strip stretches its rows to the full width; 4 pixels are allowed for the
            // border.
            EXPECT_GE(r.right, strip.right - 4) << i;
        }
    }
    // These three are taken now because SetSingleLineTabs moves the page, the buttons and the
    // sheet's lower edge.
    const CRect wrapped = sheet.GetPageRect();
    CRect sheetBefore;
    sheet.GetWindowRect(&sheetBefore);
    const CRect okBefore = RectIn(sheet.GetDlgItem(IDOK), &sheet);

    sheet.SetSingleLineTabs();
    EXPECT_FALSE(tabs->GetStyle() & TCS_MULTILINE);
    EXPECT_EQ(RowCount(tabs), 1);
    const CRect single = sheet.GetPageRect();
    EXPECT_LT(single.top, wrapped.top);
    EXPECT_EQ(single.Size(), wrapped.Size());
    // The height saved by dropping the extra rows. If the page top went from 60 to 24, rise would
    // be 36: the OK button must sit 36 higher and the sheet be 36 shorter, while the page keeps
    // its size.
    const int rise = wrapped.top - single.top;
    EXPECT_EQ(RectIn(sheet.GetActivePage(), &sheet), single);
    EXPECT_EQ(RectIn(sheet.GetDlgItem(IDOK), &sheet).top, okBefore.top - rise);
    CRect sheetAfter;
    sheet.GetWindowRect(&sheetAfter);
    EXPECT_EQ(sheetAfter.Height(), sheetBefore.Height() - rise);

    // A second call changes nothing; the last tab is still reachable from the keyboard.
    sheet.SetSingleLineTabs();
    EXPECT_EQ(sheet.GetPageRect(), single);
    // Index 8 is the ninth and last page, whose tab may lie outside the visible part of a single
    // row.
    ASSERT_TRUE(sheet.SetActivePage(8));
    EXPECT_EQ(static_cast<int>(tabs->SendMessage(TCM_GETCURSEL)), 8);
    sheet.DestroyWindow();
}

// ---- icons -------------------------------------------------------------------------------

void Put16(std::vector<BYTE>& b, unsigned v)
{
    // Low byte first, as icon data is stored: 9501 is 0x251D and goes in as 1D 25.
    b.push_back(static_cast<BYTE>(v & 0xFF));
    b.push_back(static_cast<BYTE>(v >> 8));
}
void Put32(std::vector<BYTE>& b, unsigned long v)
{
    // The low word goes first, so 0xFF2080C0 is stored as C0 80 20 FF, which a 32-bit bitmap reads
    // as blue, green, red and alpha.
    Put16(b, static_cast<unsigned>(v & 0xFFFF));
    Put16(b, static_cast<unsigned>(v >> 16));
}

// A one-picture 16 x 16 icon group.
struct IconFixture {
    IconFixture()
    {
        // A 40-byte bitmap header. The height is 32 for a 16-pixel icon because it counts the
        // colour rows and the mask rows together. The six zeros below fill the rest: 12 + 4 + 24 =
        // 40 bytes.
        Put32(picture, 40);
        Put32(picture, 16);
        Put32(picture, 32);
        Put16(picture, 1);
        Put16(picture, 32);
        for (int i = 0; i < 6; ++i)
            Put32(picture, 0);
        for (int i = 0; i < 16 * 16; ++i)
            Put32(picture, 0xFF2080C0);
        // The one-bit mask: 16 bits a row, padded to 4 bytes, for 16 rows. Zero bits let the
        // colour show. The whole picture is then 40 + 1024 + 64 = 1128 bytes.
        picture.insert(picture.end(), 16 * 4, 0);
        // The group header (reserved, type 1 for icons, one entry), followed by the entry itself.
        // The entry ends with the picture's byte size and its number, 9501, which has to match the
        // picture's row in the table below.
        Put16(group, 0);
        Put16(group, 1);
        Put16(group, 1);
        group.push_back(16);
        group.push_back(16);
        group.push_back(0);
        group.push_back(0);
        Put16(group, 1);
        Put16(group, 32);
        Put32(group, static_cast<unsigned long>(picture.size()));
        Put16(group, 9501);
        // Type 3 is a single icon picture and type 14 an icon group. The rows hold bare pointers
        // into the two vectors, so this comes last: a later push_back could move the bytes away
        // from under the table.
        table = {{nullptr, 3, nullptr, 9501, 0x0409, picture.data(), picture.size()},
                 {nullptr, 14, nullptr, kIcon, 0x0409, group.data(), group.size()}};
        VlRegisterResourceTable(table.data(), table.size());
    }
    // The table is unregistered by the same pointer it was registered with, and this body runs
    // before the vectors free their memory.
    ~IconFixture() { VlUnregisterResourceTable(table.data()); }
    static constexpr WORD kIcon = 7801;
    std::vector<BYTE> picture, group;
    std::vector<VlResourceEntry> table;
};

// Reads the window's small icon by setting none and putting it back.
HICON SmallIconOf(CWnd& wnd)
{
    // SetIcon returns the icon it replaces, and FALSE selects the small one. A window without an
    // icon gives null and is left without one.
    HICON icon = wnd.SetIcon(nullptr, FALSE);
    wnd.SetIcon(icon, FALSE);
    return icon;
}

TEST(WindowIcons, SheetAndDialogGetTheSmallIconThatLoads)
{
    VlEnsureGuiEngine();
    IconFixture icons;
    CPlainPage page(7901, "Only");
    CMyPropertySheet sheet("With icon");
    sheet.AddPage(&page);
    sheet.SetIcon(7899); // no such icon: nothing recorded
    EXPECT_EQ(sheet.m_nIconId, 0u);
    sheet.SetIcon(IconFixture::kIcon); // before the window: given to it when it is made
    EXPECT_EQ(sheet.m_nIconId, static_cast<UINT>(IconFixture::kIcon));
    ASSERT_TRUE(sheet.Create(nullptr));
    HICON shown = SmallIconOf(sheet);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(VlGetIconSize(shown).cx, 16);
    EXPECT_EQ(VlShownWindowIconSize(&sheet).cx, 16); // the title bar shows it
    // A failed load on an open window must leave both the shown icon and the recorded id as they
    // were.
    sheet.SetIcon(7899);
    EXPECT_EQ(SmallIconOf(sheet), shown);
    EXPECT_EQ(sheet.m_nIconId, static_cast<UINT>(IconFixture::kIcon));
    sheet.DestroyWindow();

    // A dialog that names no icon takes the default one, when that loads.
    class CPlainDialog : public CMyDialog {
    public:
        BOOL Open()
        {
            VlDialogTemplate t;
            t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
            t.cx = 100;
            t.cy = 40;
            t.caption = "Dialog";
            return CreateIndirect(VlBuildDialogTemplate(t));
        }
    };
    const UINT oldDefault = DefaultDialogIconId();
    // DefaultDialogIconId returns a reference, so this assignment changes the setting for every
    // dialog opened later; the old value is put back at the end. An id that does not load must not
    // stop the dialog from opening, only leave it without an icon.
    DefaultDialogIconId() = 7899;
    CPlainDialog without;
    ASSERT_TRUE(without.Open());
    EXPECT_EQ(SmallIconOf(without), nullptr);
    EXPECT_EQ(without.m_nIconId, 0u);
    without.DestroyWindow();
    DefaultDialogIconId() = IconFixture::kIcon;
    CPlainDialog with;
    ASSERT_TRUE(with.Open());
    EXPECT_NE(SmallIconOf(with), nullptr);
    EXPECT_EQ(with.m_nIconId, static_cast<UINT>(IconFixture::kIcon));
    with.DestroyWindow();
    DefaultDialogIconId() = oldDefault;
}

// Pages have the window parts of dialogs: tooltip requests answered through
// GetToolTipText, the access keys of owner-drawn menus, registered controls in the face
// colour and a background painted in it.
class CPartsPage : public CPlainPage {
public:
    CPartsPage() : CPlainPage(7701, "Parts") {}
    CString GetToolTipText(int controlId, HWND) override
    {
        return controlId == kPageEdit ? CString("The litter's weight") : CString();
    }
};

int g_pageMenuTicks = 0;
// Runs from a timer because TrackPopupMenu does not return while the menu is open; the menu's own
// loop delivers the ticks.
void PressCInTheMenu(HWND, UINT, UINT_PTR, DWORD)
{
    // Escape at a later tick closes a menu that missed the key, so the test cannot hang.
    if (++g_pageMenuTicks == 1)
        VlSendKeyToMenu('C', "c");
    else
        VlSendKeyToMenu(VK_ESCAPE);
}

TEST_F(ChildSheet, PagesAnswerTooltipsMenuKeysAndColoursAsDialogsDo)
{
    CPartsPage page;
    CChildPropertySheet own("Parts");
    own.AddPage(&page);
    ASSERT_TRUE(own.CreateChild(placeholder, WS_CHILD | WS_VISIBLE));
    ASSERT_NE(page.GetSafeHwnd(), nullptr);
    CWnd* edit = page.GetDlgItem(kPageEdit);
    ASSERT_NE(edit, nullptr);

    const int tips = ToolTipsEnabled;
    ToolTipsEnabled = 1;
    TOOLTIPTEXT request{};
    // With TTF_IDISHWND the request carries a window handle instead of a control id. The page has
    // to turn it into kPageEdit before it calls GetToolTipText, or the override would return an
    // empty string.
    request.hdr.idFrom = reinterpret_cast<UINT_PTR>(edit->GetSafeHwnd());
    request.hdr.code = TTN_NEEDTEXT;
    request.uFlags = TTF_IDISHWND;
    page.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    ASSERT_NE(request.lpszText, nullptr);
    EXPECT_STREQ(request.lpszText, "The litter's weight");
    ToolTipsEnabled = tips;

    CPopupMenuEx menu;
    menu.AppendItem(0, 601, "&Weigh");
    menu.AppendItem(0, 602, "&Count");
    g_pageMenuTicks = 0;
    page.SetTimer(1, 10, PressCInTheMenu);
    // TPM_RETURNCMD makes the call return the chosen command. The C key matches "&Count" and gives
    // 602; a menu closed by Escape would give 0 and fail the test.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 20, 20, &page), 602);
    page.KillTimer(1);

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 32, nullptr));
    CBitmap* old = memory.SelectObject(&bitmap);
    // Red goes in first, so a pixel in the face colour can only come from the page's own erase.
    memory.FillSolidRect(0, 0, 8, 8, RGB(255, 0, 0));
    EXPECT_TRUE(page.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.GetSafeHdc())));
    EXPECT_EQ(memory.GetPixel(4, 4), face);

    // The edit gets the face colour only once its id is listed. The odd background colour set next
    // shows that the handler changes the DC as well as returning a brush.
    page.m_ctlColours.m_ids.push_back(kPageEdit);
    memory.SetBkColor(RGB(1, 2, 3));
    const auto brush = reinterpret_cast<HBRUSH>(page.SendMessage(
        WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), reinterpret_cast<LPARAM>(edit->GetSafeHwnd())));
    EXPECT_EQ(brush, GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(memory.GetBkColor(), face);
    // The bitmap object is destroyed before the DC, and GDI does not delete a bitmap that is still
    // selected, so the old one goes back first.
    memory.SelectObject(old);
}

} // namespace
