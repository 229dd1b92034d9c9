// The menu bar: shown above the client area of a top-level window, commands sent as
// WM_COMMAND, popups opened below their item, owner-drawn items measured and drawn by
// the window, and the client area given back when the menu goes.
#include "platform/drawing/dc.h"
#include "platform/menus/menu.h"
#include "platform/menus/menubar.h"
#include "platform/testing/testing.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class CFrameLike : public CWnd {
public:
    std::vector<UINT> commands;
    std::vector<CSize> sizes;
    int initMenus = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    void OnSize(UINT, int cx, int cy) override { sizes.push_back(CSize(cx, cy)); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_INITMENU)
            ++initMenus;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Owner-drawn bar items: measured 40 x 22 and drawn as a red block by the menu object.
class CRedMenu : public CMenu {
public:
    int drawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        mis->itemWidth = 40;
        mis->itemHeight = 22;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        ++drawn;
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(255, 0, 0));
    }
};

class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, "VlFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                                   nullptr));
        bar.CreateMenu();
        file.CreatePopupMenu();
        file.AppendMenu(MF_STRING, 101, "&Open");
        file.AppendMenu(MF_STRING, 102, "&Close");
        bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "&File");
        bar.AppendMenu(MF_STRING, 200, "&Help");
        bar.AppendMenu(MF_STRING | MF_GRAYED, 201, "&Grey");
    }
    void TearDown() override
    {
        if (frame.GetSafeHwnd())
            frame.DestroyWindow();
    }
    CFrameLike frame;
    CMenu bar, file;
};

TEST_F(MenuBarTest, BarTakesRoomAboveTheClientArea)
{
    CRect before;
    frame.GetClientRect(&before);
    ASSERT_TRUE(frame.SetMenu(&bar));
    const int h = VlMenuBarHeight(frame.m_hWnd);
    EXPECT_GE(h, GetSystemMetrics(SM_CYMENU));
    CRect after;
    frame.GetClientRect(&after);
    EXPECT_EQ(after.Height(), before.Height() - h);
    EXPECT_EQ(after.Width(), before.Width());
    ASSERT_FALSE(frame.sizes.empty());
    EXPECT_EQ(frame.sizes.back(), CSize(after.Width(), after.Height()));

    // The items sit left to right along the top, above the client origin.
    CRect item0, item1;
    ASSERT_TRUE(GetMenuItemRect(frame.m_hWnd, bar.m_hMenu, 0, &item0));
    ASSERT_TRUE(GetMenuItemRect(frame.m_hWnd, bar.m_hMenu, 1, &item1));
    EXPECT_EQ(item1.left, item0.right);
    POINT origin{0, 0};
    frame.ClientToScreen(&origin);
    EXPECT_EQ(item0.bottom, origin.y);
    EXPECT_FALSE(GetMenuItemRect(frame.m_hWnd, bar.m_hMenu, 3, &item0));

    // Without a menu the room comes back.
    frame.SetMenu(nullptr);
    EXPECT_EQ(VlMenuBarHeight(frame.m_hWnd), 0);
    frame.GetClientRect(&after);
    EXPECT_EQ(after, before);
}

TEST_F(MenuBarTest, CommandItemsSendCommandsAndGreyItemsNothing)
{
    frame.SetMenu(&bar);
    ASSERT_TRUE(VlClickMenuBarItem(&frame, 1));
    ASSERT_TRUE(VlClickMenuBarItem(&frame, 2));
    VlPumpPendingMessages();
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(frame.commands[0], 200u);
    EXPECT_FALSE(VlClickMenuBarItem(&frame, 3));
}

TEST_F(MenuBarTest, PopupOpensBelowItsItemAndSendsTheChosenCommand)
{
    frame.SetMenu(&bar);
    ASSERT_TRUE(VlClickMenuBarItem(&frame, 0));
    // The menu stays open after the click; Down twice and Return choose its second item.
    EXPECT_TRUE(VlSendKeyToMenu(VK_DOWN));
    EXPECT_TRUE(VlSendKeyToMenu(VK_DOWN));
    EXPECT_TRUE(VlSendKeyToMenu(VK_RETURN));
    VlPumpPendingMessages();
    EXPECT_EQ(frame.initMenus, 1);
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(frame.commands[0], 102u);
}

TEST_F(MenuBarTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheWindow)
{
    CRedMenu red;
    red.CreateMenu();
    static int token = 0;
    red.AppendMenu(MF_OWNERDRAW, 300, reinterpret_cast<LPCSTR>(&token));
    red.AppendMenu(MF_STRING, 301, "&Plain");
    frame.SetMenu(&red);
    CRect item;
    ASSERT_TRUE(GetMenuItemRect(frame.m_hWnd, red.m_hMenu, 0, &item));
    EXPECT_EQ(item.Width(), 40 + 12); // its measure and the bar's padding
    EXPECT_EQ(VlMenuBarHeight(frame.m_hWnd), std::max(22, GetSystemMetrics(SM_CYMENU)));

    const char* dir = std::getenv("VELLORY_TEST_TMP");
    const std::string path = std::string(dir ? dir : "/tmp") + "/menubar.png";
    ASSERT_TRUE(VlGrabWindowToPng(&frame, path.c_str()));
    EXPECT_GT(red.drawn, 0);
    int width = 0, height = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), width, height, px));
    POINT origin{0, 0};
    frame.ClientToScreen(&origin);
    CRect window;
    frame.GetWindowRect(&window);
    // The grab is of the window's own area: the item's rectangle relative to it.
    const int x = item.left - window.left + 5, y = item.top - window.top + 5;
    ASSERT_LT(y * width + x, static_cast<int>(px.size()));
    EXPECT_EQ(px[static_cast<size_t>(y * width + x)], RGB(255, 0, 0));
    frame.SetMenu(nullptr);
}

} // namespace

namespace {

TEST_F(MenuBarTest, AltAndTheMnemonicOpenTheItem)
{
    frame.SetMenu(&bar);
    VlSendKey(&frame, 'H', "h", false, false, true);
    VlPumpPendingMessages();
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(frame.commands[0], 200u);
    // A letter no item has does nothing; Alt+F opens File with its first item
    // highlighted, and Down and Return pick Close.
    VlSendKey(&frame, 'X', "x", false, false, true);
    VlSendKey(&frame, 'F', "f", false, false, true);
    EXPECT_TRUE(VlSendKeyToMenu(VK_DOWN));
    EXPECT_TRUE(VlSendKeyToMenu(VK_RETURN));
    VlPumpPendingMessages();
    ASSERT_EQ(frame.commands.size(), 2u);
    EXPECT_EQ(frame.commands[1], 102u);
}

TEST_F(MenuBarTest, MenuKeysFromAChildReachTheFrame)
{
    frame.SetMenu(&bar);
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &frame, 5));
    VlSendKey(&child, 'H', "h", false, false, true);
    VlPumpPendingMessages();
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(frame.commands[0], 200u);
}

} // namespace

namespace {

// A shown window with a menu bar as a user meets it: File (with a submenu and a shortcut),
// Edit and a Help title that is a command. Input goes the way the window system delivers
// real mouse and keyboard input.
class MenuUse : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, "VlFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 300, nullptr,
                                   nullptr));
        bar.CreateMenu();
        CMenu file, recent, edit;
        file.CreatePopupMenu();
        recent.CreatePopupMenu();
        edit.CreatePopupMenu();
        recent.AppendMenu(MF_STRING, 111, "&One");
        recent.AppendMenu(MF_STRING, 112, "&Two");
        file.AppendMenu(MF_STRING, 101, "&Open Database...\tCtrl+O");
        file.AppendMenu(MF_STRING, 102, "&Close");
        file.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(recent.Detach()), "&Recent");
        file.AppendMenu(MF_SEPARATOR, 0, nullptr);
        file.AppendMenu(MF_STRING | MF_CHECKED, 104, "Status &Bar");
        file.AppendMenu(MF_STRING, 105, "E&xit");
        edit.AppendMenu(MF_STRING, 201, "&Copy");
        edit.AppendMenu(MF_STRING, 202, "&Paste");
        fileMenu = file.GetSafeHmenu();
        editMenu = edit.GetSafeHmenu();
        bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "&File");
        bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(edit.Detach()), "&Edit");
        bar.AppendMenu(MF_STRING, 300, "&Help");
        ASSERT_TRUE(frame.SetMenu(&bar));
        VlPumpPendingMessages();
    }
    void TearDown() override
    {
        // Nothing stays open for the next test.
        while (!VlShownMenus().empty() && VlSendKeyToMenu(VK_ESCAPE))
            VlPumpPendingMessages();
        if (frame.GetSafeHwnd())
            frame.DestroyWindow();
    }
    POINT Title(UINT index)
    {
        CRect r;
        EXPECT_TRUE(GetMenuItemRect(frame.m_hWnd, bar.m_hMenu, index, &r));
        return r.CenterPoint();
    }
    // The centre of an item of the shown menu at that level, on the screen.
    POINT Item(size_t level, size_t index)
    {
        const std::vector<VlShownMenu> shown = VlShownMenus();
        if (level >= shown.size() || index >= shown[level].items.size()) {
            ADD_FAILURE() << "no item " << index << " at level " << level;
            return POINT{0, 0};
        }
        const RECT& r = shown[level].items[index];
        return POINT{shown[level].screen.left + (r.left + r.right) / 2, shown[level].screen.top + (r.top + r.bottom) / 2};
    }
    void Click(POINT p)
    {
        VlSendSystemMouse(VlMouseAction::Move, p, false);
        VlSendSystemMouse(VlMouseAction::Press, p, true);
        VlSendSystemMouse(VlMouseAction::Release, p, false);
        VlPumpPendingMessages();
    }
    std::vector<HMENU> ShownMenus()
    {
        std::vector<HMENU> out;
        for (const VlShownMenu& m : VlShownMenus())
            out.push_back(m.menu);
        return out;
    }
    CFrameLike frame;
    CMenu bar;
    HMENU fileMenu = nullptr, editMenu = nullptr;
};

TEST_F(MenuUse, AClickOnATitleOpensItsMenuUntilAnItemOrTheTitleIsClicked)
{
    Click(Title(0));
    ASSERT_EQ(ShownMenus(), std::vector<HMENU>{fileMenu}) << "the menu must stay open after the click";
    // It hangs below its title.
    CRect title;
    ASSERT_TRUE(GetMenuItemRect(frame.m_hWnd, bar.m_hMenu, 0, &title));
    EXPECT_EQ(VlShownMenus()[0].screen.left, title.left);
    EXPECT_GE(VlShownMenus()[0].screen.top, title.bottom);
    EXPECT_TRUE(frame.commands.empty());

    Click(Item(0, 1)); // Close
    EXPECT_TRUE(VlShownMenus().empty());
    EXPECT_EQ(frame.commands, std::vector<UINT>{102});

    // A second click on the open title closes the menu without a command; so does a
    // click beside the menu.
    Click(Title(1));
    ASSERT_EQ(ShownMenus(), std::vector<HMENU>{editMenu});
    Click(Title(1));
    EXPECT_TRUE(VlShownMenus().empty());
    Click(Title(1));
    ASSERT_EQ(ShownMenus(), std::vector<HMENU>{editMenu});
    CRect client;
    frame.GetClientRect(&client);
    frame.ClientToScreen(&client);
    Click(POINT{client.right - 10, client.bottom - 10});
    EXPECT_TRUE(VlShownMenus().empty());
    EXPECT_EQ(frame.commands, std::vector<UINT>{102});
    // The Help title is a command of its own.
    Click(Title(2));
    EXPECT_EQ(frame.commands, (std::vector<UINT>{102, 300}));
}

TEST_F(MenuUse, PressDragAndReleaseChoosesTheHighlightedItem)
{
    VlSendSystemMouse(VlMouseAction::Press, Title(0), true);
    ASSERT_EQ(ShownMenus(), std::vector<HMENU>{fileMenu}) << "the press opens the menu";
    VlSendSystemMouse(VlMouseAction::Move, Item(0, 0), true);
    EXPECT_EQ(VlShownMenus()[0].hot, 0) << "the item under the pointer is highlighted";
    VlSendSystemMouse(VlMouseAction::Move, Item(0, 5), true);
    EXPECT_EQ(VlShownMenus()[0].hot, 5);
    VlSendSystemMouse(VlMouseAction::Release, Item(0, 5), false);
    VlPumpPendingMessages();
    EXPECT_TRUE(VlShownMenus().empty());
    EXPECT_EQ(frame.commands, std::vector<UINT>{105});

    // Dragged off the menu and let go over nothing: closed, nothing chosen.
    CRect client;
    frame.GetClientRect(&client);
    frame.ClientToScreen(&client);
    const POINT away{client.right - 10, client.bottom - 10};
    VlSendSystemMouse(VlMouseAction::Press, Title(1), true);
    ASSERT_EQ(ShownMenus(), std::vector<HMENU>{editMenu});
    VlSendSystemMouse(VlMouseAction::Move, away, true);
    VlSendSystemMouse(VlMouseAction::Release, away, false);
    VlPumpPendingMessages();
    EXPECT_TRUE(VlShownMenus().empty());
    EXPECT_EQ(frame.commands, std::vector<UINT>{105});
}

TEST_F(MenuUse, ThePointerTracksItemsOpensSubmenusAndMovesAcrossTitles)
{
    Click(Title(0));
    ASSERT_EQ(ShownMenus(), std::vector<HMENU>{fileMenu});
    // Resting on Recent opens its submenu beside it, without a click.
    VlSendSystemMouse(VlMouseAction::Move, Item(0, 2), false);
    const std::vector<VlShownMenu> shown = VlShownMenus();
    ASSERT_EQ(shown.size(), 2u) << "hovering a submenu item opens it";
    EXPECT_EQ(shown[0].hot, 2);
    EXPECT_GE(shown[1].screen.left, shown[0].screen.right - 4);
    VlSendSystemMouse(VlMouseAction::Move, Item(1, 1), false);
    EXPECT_EQ(VlShownMenus()[1].hot, 1);
    EXPECT_EQ(VlShownMenus()[0].hot, 2) << "the opening item stays highlighted";
    // Back on another item of File: the submenu closes.
    VlSendSystemMouse(VlMouseAction::Move, Item(0, 0), false);
    EXPECT_EQ(VlShownMenus().size(), 1u);
    EXPECT_EQ(VlShownMenus()[0].hot, 0);
    // Into it again and a click on Two.
    VlSendSystemMouse(VlMouseAction::Move, Item(0, 2), false);
    Click(Item(1, 1));
    EXPECT_TRUE(VlShownMenus().empty());
    EXPECT_EQ(frame.commands, std::vector<UINT>{112});

    // With a menu open, the pointer on the next title opens that one's menu instead.
    Click(Title(0));
    VlSendSystemMouse(VlMouseAction::Move, Title(1), false);
    EXPECT_EQ(ShownMenus(), std::vector<HMENU>{editMenu});
    VlSendSystemMouse(VlMouseAction::Move, Title(0), false);
    EXPECT_EQ(ShownMenus(), std::vector<HMENU>{fileMenu});
}

TEST_F(MenuUse, TheKeyboardOpensMovesAcrossChoosesAndCloses)
{
    // Alt+F opens File with its first item highlighted.
    VlSendSystemKey(&frame, 'F', "f", false, false, true);
    ASSERT_EQ(ShownMenus(), std::vector<HMENU>{fileMenu}) << "Alt+F opens the File menu";
    EXPECT_EQ(VlShownMenus()[0].hot, 0);
    // Right and Left go from menu to menu.
    VlSendSystemKey(&frame, VK_RIGHT);
    EXPECT_EQ(ShownMenus(), std::vector<HMENU>{editMenu});
    VlSendSystemKey(&frame, VK_LEFT);
    EXPECT_EQ(ShownMenus(), std::vector<HMENU>{fileMenu});
    // Down to Recent; Right opens its submenu, Left closes it again.
    VlSendSystemKey(&frame, VK_DOWN);
    VlSendSystemKey(&frame, VK_DOWN);
    EXPECT_EQ(VlShownMenus()[0].hot, 2);
    VlSendSystemKey(&frame, VK_RIGHT);
    ASSERT_EQ(VlShownMenus().size(), 2u);
    EXPECT_EQ(VlShownMenus()[1].hot, 0);
    VlSendSystemKey(&frame, VK_LEFT);
    EXPECT_EQ(ShownMenus(), std::vector<HMENU>{fileMenu});
    // Escape closes without a command.
    VlSendSystemKey(&frame, VK_ESCAPE);
    VlPumpPendingMessages();
    EXPECT_TRUE(VlShownMenus().empty());
    EXPECT_TRUE(frame.commands.empty());

    // An access key typed in an open menu chooses its item.
    VlSendSystemKey(&frame, 'E', "e", false, false, true);
    ASSERT_EQ(ShownMenus(), std::vector<HMENU>{editMenu});
    VlSendSystemKey(&frame, 'P', "p");
    VlPumpPendingMessages();
    EXPECT_TRUE(VlShownMenus().empty());
    EXPECT_EQ(frame.commands, std::vector<UINT>{202});
    // In a submenu too, reached by its own access key.
    VlSendSystemKey(&frame, 'F', "f", false, false, true);
    VlSendSystemKey(&frame, 'R', "r");
    ASSERT_EQ(VlShownMenus().size(), 2u);
    VlSendSystemKey(&frame, 'T', "t");
    VlPumpPendingMessages();
    EXPECT_TRUE(VlShownMenus().empty());
    EXPECT_EQ(frame.commands, (std::vector<UINT>{202, 112}));
    // No modifier is left held by the keys.
    EXPECT_GE(GetKeyState(VK_MENU), 0);
}

// A child window that keeps the context menu requests it hears.
class CMenuAsker : public CWnd {
public:
    std::vector<CPoint> asked;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU) {
            asked.push_back(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(MenuUse, ShiftF10AsksTheWindowWithTheKeyboardForItsContextMenuAndF10OpensTheMenuBar)
{
    CMenuAsker list;
    ASSERT_TRUE(list.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 200, 120), &frame, 7));
    list.SetFocus();
    VlPumpPendingMessages();
    ASSERT_EQ(CWnd::GetFocus(), &list);
    VlSendSystemKey(&frame, VK_F10, "", true);
    VlPumpPendingMessages();
    EXPECT_TRUE(VlShownMenus().empty()) << "no menu of the menu bar opens";
    ASSERT_EQ(list.asked.size(), 1u) << "the window with the keyboard is asked, as for the Menu key";
    EXPECT_EQ(list.asked[0], CPoint(-1, -1)) << "from the keyboard: no point";
    EXPECT_TRUE(frame.commands.empty());
    // F10 alone is the menu bar's key.
    VlSendSystemKey(&frame, VK_F10);
    EXPECT_EQ(ShownMenus(), std::vector<HMENU>{fileMenu});
    EXPECT_EQ(list.asked.size(), 1u);
    VlSendSystemKey(&frame, VK_ESCAPE);
    VlPumpPendingMessages();
    list.DestroyWindow();
}

// Ink: a pixel far from the menu's background colour.
bool Ink(COLORREF c, COLORREF background)
{
    return std::abs(GetRValue(c) - GetRValue(background)) + std::abs(GetGValue(c) - GetGValue(background)) +
               std::abs(GetBValue(c) - GetBValue(background)) >
           120;
}

TEST_F(MenuUse, AMenuIsWideEnoughForItsTextsAndShowsShortcutsChecksAndArrows)
{
    Click(Title(0));
    ASSERT_EQ(ShownMenus(), std::vector<HMENU>{fileMenu});
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlGrabShownMenu(0, w, h, px));
    const VlShownMenu menu = VlShownMenus()[0];
    const COLORREF background = GetSysColor(COLOR_MENU);
    // The columns of a row that hold ink, between x0 and x1.
    auto inkColumns = [&](const RECT& row, int x0, int x1) {
        std::vector<int> cols;
        for (int x = std::max(x0, 0); x < std::min(x1, w); ++x)
            for (int y = row.top; y < row.bottom && y < h; ++y)
                if (Ink(px[static_cast<size_t>(y * w + x)], background)) {
                    cols.push_back(x);
                    break;
                }
        return cols;
    };
    // The Open row: its label, then a clear gap, then the shortcut, all inside the menu.
    const RECT open = menu.items[0];
    const std::vector<int> ink = inkColumns(open, open.left, open.right);
    ASSERT_FALSE(ink.empty());
    int gap = 0, gapAt = 0;
    for (size_t i = 1; i < ink.size(); ++i)
        if (ink[i] - ink[i - 1] > gap)
            gap = ink[i] - ink[i - 1], gapAt = ink[i - 1];
    EXPECT_GE(gap, 16) << "the shortcut must stand apart from the label";
    // The label's ink is as wide as the label in the menu's font: nothing covers or cuts it.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    CFont font;
    font.CreateFontIndirect(&ncm.lfMenuFont);
    dc.SelectObject(&font);
    const int labelWidth = dc.GetTextExtent("Open Database...").cx;
    const int shortcutWidth = dc.GetTextExtent("Ctrl+O").cx;
    EXPECT_GE(gapAt - ink.front() + 2, labelWidth - 4);
    EXPECT_GE(ink.back() - (gapAt + gap) + 2, shortcutWidth - 4);
    EXPECT_LT(ink.back(), w - 2);

    // The checked Status Bar row shows a mark before its label; Exit, unchecked, none.
    const RECT checked = menu.items[4], plain = menu.items[5];
    EXPECT_FALSE(inkColumns(checked, checked.left, checked.left + 20).empty()) << "no check mark";
    EXPECT_TRUE(inkColumns(plain, plain.left, plain.left + 20).empty());
    // The Recent row ends in an arrow; the Close row has nothing there.
    const RECT recent = menu.items[2], close = menu.items[1];
    EXPECT_FALSE(inkColumns(recent, recent.right - 14, recent.right).empty()) << "no submenu arrow";
    EXPECT_TRUE(inkColumns(close, close.right - 14, close.right).empty());
}

} // namespace
