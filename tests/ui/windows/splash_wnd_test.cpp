/*
 * Checks when the start-up splash may appear, what it shows and what takes it down. There is one
 * splash for the whole program, reached through free functions: enabling permits a showing,
 * showing creates the window, and hiding, a key or button press, a timer message, a message box or
 * another program window ends it. ShowOne runs enable and show in that order, and the teardown
 * hides and disables, so no test inherits a splash from the one before.
 */
#include "tests/ui/messages/box_driver.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "platform/testing/testing.h"
#include "ui/messages/message_functions.h"
#include "ui/windows/splash_wnd.h"

#include <gtest/gtest.h>

namespace {

CString AboutText() { return "Vellory\nRecords for breeders"; }

class SplashWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        SetSplashAboutTextSource(AboutText);
    }
    void TearDown() override
    {
        // The splash is taken down before its text source is removed. This also runs when a test
        // stopped early at a failed assertion.
        HideSplashWindow();
        EnableSplashWindow(FALSE);
        SetSplashAboutTextSource(nullptr);
    }
    // A splash that is up, as the application shows it at start-up.
    static CSplashWnd* ShowOne()
    {
        // Closing a splash uses up the permission to show one, so it is given anew before each
        // showing.
        EnableSplashWindow(TRUE);
        ShowSplashWindow();
        return GetSplashWindow();
    }
};

TEST_F(SplashWndTest, ShownOnceWithTheAboutTextAndNoCaption)
{
    CSplashWnd* splash = ShowOne();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(IsSplashWindowVisible());
    EXPECT_TRUE(splash->IsWindowVisible());
    EXPECT_STREQ(splash->m_strText, "Vellory\nRecords for breeders");
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask is compared: a
    // border alone does not make a caption.
    EXPECT_NE(splash->GetStyle() & WS_CAPTION, WS_CAPTION);
    EXPECT_NE(splash->GetExStyle() & WS_EX_TOPMOST, 0u);
    // Only the picture and the text: no Cancel button, no progress bar.
    EXPECT_EQ(splash->GetDlgItem(IDC_PROGRESS_BUTTON), nullptr);
    EXPECT_EQ(splash->GetDlgItem(IDC_PROGRESS_BAR), nullptr);
    EXPECT_NE(splash->GetDlgItem(IDC_PROGRESS_ICON), nullptr);

    // A second call while it is up shows no second one.
    ShowSplashWindow();
    EXPECT_EQ(GetSplashWindow(), splash);

    HideSplashWindow();
    EXPECT_EQ(GetSplashWindow(), nullptr);
    EXPECT_FALSE(IsSplashWindowVisible());
    // Once closed, it never comes back without being enabled again.
    ShowSplashWindow();
    EXPECT_EQ(GetSplashWindow(), nullptr);
}

TEST_F(SplashWndTest, NotShownWhenTheCommandLineSwitchedItOff)
{
    EnableSplashWindow(FALSE);
    ShowSplashWindow();
    EXPECT_EQ(GetSplashWindow(), nullptr);
    EXPECT_FALSE(IsSplashWindowVisible());
    HideSplashWindow(); // nothing up: nothing happens
}

TEST_F(SplashWndTest, KeysAndButtonPressesCloseItAndAreSwallowed)
{
    struct Case {
        UINT message;
        bool closes;
    } cases[] = {
        {WM_KEYDOWN, true},     {WM_SYSKEYDOWN, true},  {WM_LBUTTONDOWN, true}, {WM_RBUTTONDOWN, true},
        {WM_MBUTTONDOWN, true}, {0x00A1, true} /* non-client left */,          {0x00A4, true} /* right */,
        {0x00A7, true} /* middle */,                    {WM_MOUSEMOVE, false},  {WM_KEYUP, false},
        {WM_LBUTTONUP, false},  {WM_CHAR, false},       {0x00A0, false} /* non-client move */,
    };
    // Each case needs a fresh splash, as a closing case has destroyed the previous one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CSplashWnd* splash = ShowOne();
        ASSERT_NE(splash, nullptr);
        MSG msg = {};
        msg.hwnd = splash->GetSafeHwnd();
        msg.message = c.message;
        // TRUE tells the message loop not to dispatch the message. WM_KEYDOWN gives TRUE and
        // closes the splash, while WM_KEYUP gives FALSE and leaves it up.
        EXPECT_EQ(SplashPreTranslateMessage(&msg), c.closes ? TRUE : FALSE);
        EXPECT_EQ(IsSplashWindowVisible(), c.closes ? FALSE : TRUE);
        EXPECT_EQ(GetSplashWindow() == nullptr, c.closes);
        // Takes the splash down after the cases that leave it open; after the others there is
        // nothing left to hide.
        HideSplashWindow();
    }
    // Without a splash nothing is swallowed.
    MSG key = {};
    key.message = WM_KEYDOWN;
    EXPECT_FALSE(SplashPreTranslateMessage(&key));
}

TEST_F(SplashWndTest, ATimerMessageClosesIt)
{
    CSplashWnd* splash = ShowOne();
    ASSERT_NE(splash, nullptr);
    // The message is sent straight to the window, so no real timer has to run out.
    splash->SendMessage(WM_TIMER, 1);
    EXPECT_EQ(GetSplashWindow(), nullptr);
    EXPECT_FALSE(IsSplashWindowVisible());
}

TEST_F(SplashWndTest, AMessageBoxClosesItBeforeItOpens)
{
    ASSERT_NE(ShowOne(), nullptr);
    CBoxDriver driver;
    // Starts as true, so the check below fails if the box never ran the inspection.
    bool splashUpInBox = true;
    // This runs while the box is open, which shows that the splash was gone by then and not just
    // after the box closed.
    driver.inspect = [&](CMyMessageBoxDlg*) { splashUpInBox = IsSplashWindowVisible() != FALSE; };
    DefaultShowPromptMessageBox("Opening the database", "Vellory", MB_OK, 0, 0, 0, nullptr);
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_FALSE(splashUpInBox);
    EXPECT_EQ(GetSplashWindow(), nullptr);
}

TEST_F(SplashWndTest, AnotherWindowOfTheProgramClosesIt)
{
    ASSERT_NE(ShowOne(), nullptr);
    // Building any window of the program's own window base closes the registered popups.
    CProgressWnd progress;
    EXPECT_EQ(GetSplashWindow(), nullptr);
    EXPECT_FALSE(IsSplashWindowVisible());
}

} // namespace
