// The menu bar: shown above the client area of a top-level window, commands sent as
// WM_COMMAND, popups opened below their item, owner-drawn items measured and drawn by
// the window, and the client area given back when the menu goes.
#include "platform/drawing/dc.h"
#include "platform/menus/menu.h"
#include "platform/menus/menubar.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/sysmetrics.h"
#include "platform/testing/testing.h"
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
    int ticks = 0;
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
    void OnTimer(UINT_PTR id) override
    {
        // While the popup of the menu bar is open: choose its second item.
        if (++ticks == 1) {
            VlSendKeyToMenu(VK_DOWN);
            VlSendKeyToMenu(VK_DOWN);
            VlSendKeyToMenu(VK_RETURN);
            KillTimer(id);
        }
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
    frame.SetTimer(1, 10, nullptr);
    ASSERT_TRUE(VlClickMenuBarItem(&frame, 0));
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
    // A letter no item has does nothing; Alt+F opens File, where the timer picks Close.
    VlSendKey(&frame, 'X', "x", false, false, true);
    frame.SetTimer(1, 10, nullptr);
    VlSendKey(&frame, 'F', "f", false, false, true);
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
