// Hooks on a window's procedure: the chain order, detaching in any order, and the end of
// the window.
#include "pictures/palette_hook.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The hooks and the window all append to this one string, so its text is the order in which they
// saw a message; a test clears it right before the message it examines.
std::string g_log;

class CLoggingHook : public CWindowHook {
public:
    explicit CLoggingHook(char tag) : m_tag(tag) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The test sends this private message itself, so the letters come from that send and not
        // from traffic the system causes.
        if (message == WM_USER + 5)
            g_log += m_tag;
        // A hook still attached at the window's last message leaves a "!", which would turn the
        // "n" expected by the destruction test into something else.
        if (message == WM_NCDESTROY)
            g_log += "!";
        // Passing the message on through the base class is what reaches the older hooks and then
        // the window; without it "baw" would stop at "b".
        return CWindowHook::WindowProc(message, wParam, lParam);
    }
    char m_tag;
};

class CLoggingWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 5)
            g_log += 'w';
        if (message == WM_NCDESTROY)
            g_log += 'n';
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
} // namespace

TEST(WindowHooks, ChainOrderAndDetaching)
{
    CLoggingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "VelloryHookTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Kept to prove later that detaching the last hook restores exactly the procedure the window
    // had before the first one.
    const LONG_PTR original = GetWindowLongPtr(wnd.m_hWnd, GWL_WNDPROC);
    CLoggingHook older('a'), newer('b');
    // The hook attached last runs first: 'a' and then 'b' are attached, so the log reads b, a and
    // then the window's w.
    older.HookWindow(&wnd);
    newer.HookWindow(&wnd);
    g_log.clear();
    wnd.SendMessage(WM_USER + 5);
    EXPECT_EQ(g_log, "baw");

    // The second in the chain goes; the head and the procedure stay.
    const LONG_PTR hooked = GetWindowLongPtr(wnd.m_hWnd, GWL_WNDPROC);
    // Passing nullptr detaches a hook.
    older.HookWindow(nullptr);
    EXPECT_EQ(GetWindowLongPtr(wnd.m_hWnd, GWL_WNDPROC), hooked);
    g_log.clear();
    wnd.SendMessage(WM_USER + 5);
    EXPECT_EQ(g_log, "bw");
    newer.HookWindow(nullptr);
    EXPECT_EQ(GetWindowLongPtr(wnd.m_hWnd, GWL_WNDPROC), original);
    g_log.clear();
    wnd.SendMessage(WM_USER + 5);
    EXPECT_EQ(g_log, "w");
    wnd.DestroyWindow();
}

TEST(WindowHooks, DestroyingTheWindowDetachesEveryHookFirst)
{
    CLoggingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "VelloryHookTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CLoggingHook a('a'), b('b');
    a.HookWindow(&wnd);
    b.HookWindow(&wnd);
    g_log.clear();
    wnd.DestroyWindow();
    EXPECT_EQ(g_log, "n"); // no hook saw the last message; the window's own procedure did
    EXPECT_FALSE(a.IsHooked());
    EXPECT_FALSE(b.IsHooked());
}

TEST(WindowHooks, PaletteHookWithoutPaletteAsksItsChildren)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "VelloryHookTest", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create("VelloryHookTest", "", WS_CHILD, CRect(0, 0, 10, 10), &parent, 1));
    CPaletteHook parentHook, childHook;
    parentHook.HookWindow(&parent);
    childHook.HookWindow(&child);
    // Neither hook has a palette yet, so asking the child brings no TRUE either.
    EXPECT_FALSE(parent.SendMessage(WM_QUERYNEWPALETTE));
    CPalette palette;
    LOGPALETTE log{0x300, 1, {{1, 2, 3, 0}}};
    ASSERT_TRUE(palette.CreatePalette(&log));
    // Only the child's hook gets a palette, so a TRUE from the parent must have come from the
    // child.
    childHook.m_palette = &palette;
    EXPECT_TRUE(parent.SendMessage(WM_QUERYNEWPALETTE));
    // The palette is declared after the hooks and so is destroyed before them; both are detached
    // while it still exists.
    parentHook.HookWindow(nullptr);
    childHook.HookWindow(nullptr);
    parent.DestroyWindow();
}
