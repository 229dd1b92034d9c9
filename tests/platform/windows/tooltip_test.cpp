#include "platform/dialogs/dialog.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/tooltip.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

namespace {

// A hint waits a moment before it shows; by then the control it belongs to may have gone (the
// page of a sheet was changed by a click on its tab, which another window's hints hear about).
class HintDelayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        VlEnsureStandardControls();
        ASSERT_TRUE(m_page.CreateEx(0, "VelloryTest", "Page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200),
                                    nullptr, 0));
        m_sex = CWnd::FromHandle(VlCreateControlWindow(0, "Button", "Female", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON,
                                                       CRect(10, 10, 150, 30), &m_page, 101));
        ASSERT_TRUE(m_sex);
        ASSERT_TRUE(m_tips.Create(&m_page));
        ASSERT_TRUE(m_tips.AddTool(m_sex, "This says whether the vivezud is male or female."));
        m_tips.Activate(TRUE);
        MSG move{};
        move.hwnd = m_sex->GetSafeHwnd();
        move.message = WM_MOUSEMOVE;
        move.lParam = MAKELPARAM(5, 5);
        m_tips.RelayEvent(&move);
    }
    void TearDown() override
    {
        m_tips.DestroyWindow();
        m_page.DestroyWindow();
    }
    CWnd m_page;
    CWnd* m_sex = nullptr;
    CToolTipCtrl m_tips;
};

constexpr UINT_PTR kShowTimer = 1;

} // namespace

TEST_F(HintDelayTest, TheHintOfAControlStillShownAppearsWhenItsMomentComes)
{
    m_tips.SendMessage(WM_TIMER, kShowTimer);
    EXPECT_TRUE(m_tips.IsWindowVisible());
}

TEST_F(HintDelayTest, TheHintOfAControlHiddenMeanwhileNeverAppears)
{
    m_page.ShowWindow(SW_HIDE);
    m_tips.SendMessage(WM_TIMER, kShowTimer);
    EXPECT_FALSE(m_tips.IsWindowVisible()) << "a hint shows for a control nobody can see";
}

TEST_F(HintDelayTest, AShownHintGoesWhenItsControlIsHiddenWithoutTheMouse)
{
    m_tips.SendMessage(WM_TIMER, kShowTimer);
    ASSERT_TRUE(m_tips.IsWindowVisible());
    constexpr UINT_PTR kWatchTimer = 3;
    m_tips.SendMessage(WM_TIMER, kWatchTimer);
    EXPECT_TRUE(m_tips.IsWindowVisible()) << "the control is still there";
    // Another page of the sheet was chosen from the keyboard: no mouse message comes.
    m_sex->ShowWindow(SW_HIDE);
    m_tips.SendMessage(WM_TIMER, kWatchTimer);
    EXPECT_FALSE(m_tips.IsWindowVisible()) << "a hint stays for a control nobody can see";
}
