#include "platform/drawing/dc.h"
#include "platform/menus/menu.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/sysmetrics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string TempPath(const char* name)
{
    const char* dir = std::getenv("VELLORY_TEST_TMP");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { VlEnsureGuiEngine(); }
};

TEST_F(MenuTest, ItemsByPositionAndByCommandIncludingSubmenus)
{
    CMenu menu, sub;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 201, "&Inner");
    menu.AppendMenu(MF_STRING, 100, "&Open\tCtrl+O");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "&More");
    menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 99, "&New");
    menu.InsertMenu(100, MF_BYCOMMAND | MF_STRING, 98, "Before open");
    ASSERT_EQ(menu.GetMenuItemCount(), 5);
    EXPECT_EQ(menu.GetMenuItemID(0), 99u);
    EXPECT_EQ(menu.GetMenuItemID(1), 98u);
    EXPECT_EQ(menu.GetMenuItemID(4), static_cast<UINT>(-1)); // a popup
    CString text;
    menu.GetMenuString(2, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Open\tCtrl+O");
    // By command, a search reaches into submenus.
    EXPECT_EQ(menu.CheckMenuItem(201, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(menu.GetSubMenu(4)->GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(100, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(menu.GetMenuState(100, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(menu.EnableMenuItem(555, MF_GRAYED), static_cast<UINT>(-1));
    EXPECT_FALSE(menu.ModifyMenu(7, MF_BYPOSITION, 1, "x"));

    HMENU subHandle = menu.GetSubMenuHandle(4);
    EXPECT_TRUE(menu.RemoveMenu(4, MF_BYPOSITION)); // detached, still a menu
    EXPECT_TRUE(IsMenu(subHandle));
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(subHandle), "&More");
    EXPECT_TRUE(menu.DeleteMenu(4, MF_BYPOSITION)); // destroyed with it
    EXPECT_FALSE(IsMenu(subHandle));
    EXPECT_EQ(menu.GetMenuItemCount(), 4);
}

// A menu object holds one menu: creating it again keeps the menu it has, with its items,
// and makes no second one (which nothing would ever destroy: the sanitizer build's leak
// check sees it).
TEST_F(MenuTest, CreatingAMenuTwiceKeepsTheFirst)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    const HMENU first = menu.GetSafeHmenu();
    menu.AppendMenu(MF_STRING, 101, "Sire");
    EXPECT_FALSE(menu.CreatePopupMenu());
    EXPECT_FALSE(menu.CreateMenu());
    EXPECT_EQ(menu.GetSafeHmenu(), first);
    EXPECT_EQ(menu.GetMenuItemCount(), 1);
    EXPECT_EQ(menu.GetMenuItemID(0), 101u);
}

TEST_F(MenuTest, RadioCheckAndTemplates)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    for (UINT id = 300; id < 304; ++id)
        menu.AppendMenu(MF_STRING, id, "x");
    EXPECT_TRUE(menu.CheckMenuRadioItem(300, 303, 302, MF_BYCOMMAND));
    for (UINT id = 300; id < 304; ++id)
        EXPECT_EQ((menu.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0, id == 302);

    // "&File" popup { "&New" 10, separator, "E&xit" 11 (last) }, then "&Help" 12 (last).
    std::vector<BYTE> t = {0, 0, 0, 0};
    auto word = [&](unsigned w) { t.push_back(static_cast<BYTE>(w)), t.push_back(static_cast<BYTE>(w >> 8)); };
    auto text = [&](const char* s) {
        for (; *s; ++s)
            word(static_cast<unsigned char>(*s));
        word(0);
    };
    word(MF_POPUP), text("&File");
    word(0), word(10), text("&New");
    word(0), word(0), text("");
    word(MF_END | MF_GRAYED), word(11), text("E&xit");
    word(MF_END), word(12), text("&Help");
    CMenu loaded;
    ASSERT_TRUE(loaded.LoadMenuIndirect(t.data(), t.size()));
    ASSERT_EQ(loaded.GetMenuItemCount(), 2);
    CMenu* file = loaded.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuItemCount(), 3);
    EXPECT_EQ(file->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_EQ(file->GetMenuState(11, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(loaded.GetMenuItemID(1), 12u);

    // Cut anywhere, the template is refused without reading past its end.
    for (size_t n = 0; n < t.size(); ++n) {
        CMenu broken;
        EXPECT_FALSE(broken.LoadMenuIndirect(t.data(), n)) << n;
    }
}

// Builds a menu template: the header, then items as flags, id (not for popups) and text.
struct MenuTemplate {
    std::vector<BYTE> bytes = {0, 0, 0, 0};
    void Word(unsigned w)
    {
        bytes.push_back(static_cast<BYTE>(w));
        bytes.push_back(static_cast<BYTE>(w >> 8));
    }
    void Text(const char* s)
    {
        for (; *s; ++s)
            Word(static_cast<unsigned char>(*s));
        Word(0);
    }
    void Popup(unsigned flags, const char* text) { Word(MF_POPUP | flags), Text(text); }
    void Item(unsigned flags, unsigned id, const char* text) { Word(flags), Word(id), Text(text); }
};

// `depth` popups, each the last item of the one around it, with one command at the bottom.
MenuTemplate Nested(int depth)
{
    MenuTemplate t;
    for (int i = 0; i < depth; ++i)
        t.Popup(MF_END, "&Deeper");
    t.Item(MF_END, 77, "&Bottom");
    return t;
}

TEST_F(MenuTest, TemplatesNestPopupsAtMostSixtyFourDeep)
{
    MenuTemplate deepest = Nested(64);
    CMenu loaded;
    ASSERT_TRUE(loaded.LoadMenuIndirect(deepest.bytes.data(), deepest.bytes.size()));
    CMenu* level = &loaded;
    for (int i = 0; i < 64 && level; ++i)
        level = level->GetSubMenu(0);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetMenuItemID(0), 77u);

    MenuTemplate tooDeep = Nested(65);
    CMenu refused;
    EXPECT_FALSE(refused.LoadMenuIndirect(tooDeep.bytes.data(), tooDeep.bytes.size()));
    EXPECT_EQ(refused.GetSafeHmenu(), nullptr);

    // 50,000 levels, sound or cut short before its end: refused at once, and what was made
    // of it is taken apart again.
    MenuTemplate huge = Nested(50'000);
    EXPECT_FALSE(refused.LoadMenuIndirect(huge.bytes.data(), huge.bytes.size()));
    EXPECT_FALSE(refused.LoadMenuIndirect(huge.bytes.data(), huge.bytes.size() / 2));
}

// An owner-drawn item's data is its text; it stays readable as long as the menu lives.
TEST_F(MenuTest, OwnerDrawnItemsFromATemplateKeepTheirText)
{
    MenuTemplate t;
    t.Popup(MF_OWNERDRAW, "An owner-drawn popup of the template");
    t.Item(MF_OWNERDRAW, 10, "The first owner-drawn item's text");
    t.Item(MF_OWNERDRAW | MF_END, 11, "The second owner-drawn item, text");
    t.Item(MF_OWNERDRAW | MF_END, 12, "The last owner-drawn item's words");
    CMenu loaded;
    ASSERT_TRUE(loaded.LoadMenuIndirect(t.bytes.data(), t.bytes.size()));
    auto text = [](CMenu* menu, UINT position) {
        const ULONG_PTR data = menu->GetMenuItemData(position, MF_BYPOSITION);
        return data ? std::string(reinterpret_cast<const char*>(data)) : std::string("<none>");
    };
    EXPECT_EQ(text(&loaded, 0), "An owner-drawn popup of the template");
    EXPECT_EQ(text(&loaded, 1), "The last owner-drawn item's words");
    CMenu* popup = loaded.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup, 0), "The first owner-drawn item's text");
    EXPECT_EQ(text(popup, 1), "The second owner-drawn item, text");
}

TEST_F(MenuTest, AcceleratorTablesFromTheirStoredForm)
{
    // Ctrl+N -> 57600, F5 -> 32800 (last).
    const BYTE bytes[] = {FVIRTKEY | FCONTROL, 0, 'N', 0, 0x00, 0xE1, 0, 0,
                          FVIRTKEY | 0x80,     0, VK_F5, 0, 0x20, 0x80, 0, 0};
    HACCEL h = LoadAcceleratorsFromBytes(bytes, sizeof(bytes));
    ASSERT_NE(h, nullptr);
    ACCEL entries[4];
    ASSERT_EQ(CopyAcceleratorTable(h, entries, 4), 2);
    EXPECT_EQ(entries[0].cmd, 57600);
    EXPECT_EQ(entries[1].key, VK_F5);
    EXPECT_EQ(entries[1].fVirt, FVIRTKEY);
    EXPECT_EQ(LoadAcceleratorsFromBytes(bytes, 8), nullptr); // no entry marked last

    class CCmdWnd : public CWnd {
    public:
        std::vector<WPARAM> commands;
        BOOL OnCommand(WPARAM w, LPARAM) override { return commands.push_back(w), TRUE; }
    } w;
    ASSERT_TRUE(w.CreateEx(0, "A", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    MSG msg{w.GetSafeHwnd(), WM_KEYDOWN, VK_F5, 0, 0, {}};
    EXPECT_EQ(TranslateAccelerator(w.GetSafeHwnd(), h, &msg), 1);
    msg.wParam = 'N'; // without Ctrl held
    EXPECT_EQ(TranslateAccelerator(w.GetSafeHwnd(), h, &msg), 0);
    EXPECT_EQ(w.commands, (std::vector<WPARAM>{MAKEWPARAM(32800, 1)}));
    EXPECT_TRUE(DestroyAcceleratorTable(h));
}

TEST_F(MenuTest, AKeyWithModifiersLeavesNoneHeldForTheKeysThatFollow)
{
    // Ctrl+Tab to a window that the key closes, and Ctrl+N to one that stays: afterwards
    // F5 alone matches its accelerator, as it does when no key came before.
    const BYTE bytes[] = {FVIRTKEY | 0x80, 0, VK_F5, 0, 0x20, 0x80, 0, 0};
    HACCEL h = LoadAcceleratorsFromBytes(bytes, sizeof(bytes));
    ASSERT_NE(h, nullptr);
    class CClosingWnd : public CWnd {
    public:
        void OnKeyDown(UINT, UINT, UINT) override { DestroyWindow(); }
    } closing;
    CWnd stays;
    ASSERT_TRUE(closing.CreateEx(0, "K", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(stays.CreateEx(0, "K", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
    VlSendKey(&closing, VK_TAB, "", false, true);
    EXPECT_FALSE(IsWindow(closing.m_hWnd));
    VlSendKey(&stays, 'N', "", true, true, true);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_MENU), 0);
    MSG msg{stays.GetSafeHwnd(), WM_KEYDOWN, VK_F5, 0, 0, {}};
    EXPECT_EQ(TranslateAccelerator(stays.GetSafeHwnd(), h, &msg), 1);
    EXPECT_TRUE(DestroyAcceleratorTable(h));
}

// Ctrl went down in a window of the program and came up where the program saw nothing of
// it (in a file dialog of the system that Ctrl+O opened): the next key, an N typed without
// Ctrl, is an N, not Ctrl+N. A key typed with Ctrl held still finds Ctrl down.
TEST_F(MenuTest, AModifierLetGoOutOfTheProgramsSightIsNotHeldForTheNextKey)
{
    const BYTE bytes[] = {FVIRTKEY | FCONTROL | 0x80, 0, 'N', 0, 0x00, 0xE1, 0, 0};
    HACCEL h = LoadAcceleratorsFromBytes(bytes, sizeof(bytes));
    ASSERT_NE(h, nullptr);
    class CKeyWnd : public CWnd {
    public:
        std::vector<bool> ctrlHeld;
        void OnKeyDown(UINT, UINT, UINT) override { ctrlHeld.push_back(GetKeyState(VK_CONTROL) < 0); }
    } w;
    // The window that sees Ctrl go down goes away before Ctrl comes up.
    class CGoingWnd : public CWnd {
    public:
        void OnKeyDown(UINT, UINT, UINT) override { DestroyWindow(); }
    } going;
    ASSERT_TRUE(going.CreateEx(0, "K", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(w.CreateEx(0, "K", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
    VlSendKey(&going, VK_CONTROL, "", false, true);
    ASSERT_FALSE(IsWindow(going.m_hWnd));
    ASSERT_LT(GetKeyState(VK_CONTROL), 0) << "the program saw Ctrl go down only";
    VlSendKey(&w, 'N', "n");
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    MSG msg{w.GetSafeHwnd(), WM_KEYDOWN, 'N', 0, 0, {}};
    EXPECT_EQ(TranslateAccelerator(w.GetSafeHwnd(), h, &msg), 0);
    VlSendKey(&w, 'N', "", false, true);
    EXPECT_EQ(w.ctrlHeld, (std::vector<bool>{false, true}));
    EXPECT_TRUE(DestroyAcceleratorTable(h));
}

// F10 alone arrives as a system key: an accelerator for plain F10 takes it, one for Alt+F10
// does not, and neither takes F10 when no accelerator names it.
TEST_F(MenuTest, PlainF10IsNotTakenForAltF10)
{
    class CCmdWnd : public CWnd {
    public:
        std::vector<WPARAM> commands;
        BOOL OnCommand(WPARAM w, LPARAM) override { return commands.push_back(w), TRUE; }
    } w;
    ASSERT_TRUE(w.CreateEx(0, "A", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    const BYTE plain[] = {FVIRTKEY | 0x80, 0, VK_F10, 0, 0xAD, 0x86, 0, 0};        // F10 -> 34477
    const BYTE withAlt[] = {FVIRTKEY | FALT | 0x80, 0, VK_F10, 0, 0xAE, 0x86, 0, 0}; // Alt+F10 -> 34478
    HACCEL plainTable = LoadAcceleratorsFromBytes(plain, sizeof(plain));
    HACCEL altTable = LoadAcceleratorsFromBytes(withAlt, sizeof(withAlt));
    ASSERT_NE(plainTable, nullptr);
    ASSERT_NE(altTable, nullptr);
    ASSERT_GE(GetKeyState(VK_MENU), 0);
    MSG msg{w.GetSafeHwnd(), WM_SYSKEYDOWN, VK_F10, 0, 0, {}};
    EXPECT_EQ(TranslateAccelerator(w.GetSafeHwnd(), plainTable, &msg), 1);
    EXPECT_EQ(TranslateAccelerator(w.GetSafeHwnd(), altTable, &msg), 0);
    EXPECT_EQ(w.commands, (std::vector<WPARAM>{MAKEWPARAM(34477, 1)}));
    // Another system key still means Alt is held.
    const BYTE altX[] = {FVIRTKEY | FALT | 0x80, 0, 'X', 0, 0xAF, 0x86, 0, 0};
    HACCEL altXTable = LoadAcceleratorsFromBytes(altX, sizeof(altX));
    MSG altMsg{w.GetSafeHwnd(), WM_SYSKEYDOWN, 'X', 0, 0, {}};
    EXPECT_EQ(TranslateAccelerator(w.GetSafeHwnd(), altXTable, &altMsg), 1);
    for (HACCEL h : {plainTable, altTable, altXTable})
        EXPECT_TRUE(DestroyAcceleratorTable(h));
}

// An owner that measures every owner-drawn item 120 x 24 and paints it in a colour
// chosen by its item data.
class COwnerDrawWnd : public CWnd {
public:
    int measured = 0, drawn = 0;
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) override
    {
        ++measured;
        mis->itemWidth = 120;
        mis->itemHeight = 24;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT dis) override
    {
        ++drawn;
        CDC* dc = CDC::FromHandle(dis->hDC);
        ASSERT_NE(dc, nullptr);
        dc->FillSolidRect(&dis->rcItem, static_cast<COLORREF>(dis->itemData));
        if (dis->itemState & ODS_CHECKED)
            dc->FillSolidRect(CRect(dis->rcItem.left, dis->rcItem.top, dis->rcItem.left + 10, dis->rcItem.bottom),
                              RGB(0, 0, 0));
    }
};

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner)
{
    COwnerDrawWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "O", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_OWNERDRAW, 1, reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(RGB(255, 0, 0))));
    menu.AppendMenu(MF_OWNERDRAW | MF_CHECKED, 2, reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(RGB(0, 0, 255))));
    EXPECT_EQ(menu.GetMenuItemData(0, MF_BYPOSITION), static_cast<ULONG_PTR>(RGB(255, 0, 0)));
    const std::string path = TempPath("ownerdraw_menu.png");
    ASSERT_TRUE(VlGrabMenuToPng(&menu, &owner, path.c_str()));
    EXPECT_EQ(owner.measured, 2);
    EXPECT_EQ(owner.drawn, 2);

    int width = 0, height = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), width, height, px));
    // Two rows of 24 inside a 2-pixel frame; as wide as the owner's measure and the room
    // the system keeps beside it for a check mark and a submenu arrow.
    EXPECT_GE(width, 124 + GetSystemMetrics(SM_CXMENUCHECK));
    EXPECT_EQ(height, 52);
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y * width + x)]; };
    EXPECT_EQ(at(60, 2 + 12), RGB(255, 0, 0));
    EXPECT_EQ(at(60, 2 + 24 + 12), RGB(0, 0, 255));
    EXPECT_EQ(at(2 + 5, 2 + 24 + 12), RGB(0, 0, 0)); // the checked state reached the owner
    EXPECT_EQ(at(2 + 5, 2 + 12), RGB(255, 0, 0));
}

TEST_F(MenuTest, TrackPopupMenuReturnsTheChosenCommandWhileTimersRun)
{
    class CTrackWnd : public CWnd {
    public:
        int ticks = 0;
        void OnTimer(UINT_PTR) override
        {
            // Down twice skips the grey item; Return chooses.
            if (++ticks == 1) {
                VlSendKeyToMenu(VK_DOWN);
                VlSendKeyToMenu(VK_DOWN);
                VlSendKeyToMenu(VK_RETURN);
            }
        }
    } owner;
    ASSERT_TRUE(owner.CreateEx(0, "T", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 700, "&First");
    menu.AppendMenu(MF_STRING | MF_GRAYED, 701, "&Grey");
    menu.AppendMenu(MF_STRING, 702, "&Third");
    owner.SetTimer(1, 10, nullptr);
    const BOOL chosen = menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner);
    owner.KillTimer(1);
    EXPECT_EQ(chosen, 702);

    CMenu empty;
    ASSERT_TRUE(empty.CreatePopupMenu());
    EXPECT_EQ(empty.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
}

} // namespace
