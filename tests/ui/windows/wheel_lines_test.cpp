// Wheel scroll lines: 3 without the wheel-support window; that window's answer when it
// runs; the first answer is kept for the run.
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"
#include "ui/windows/scaling_helpers.h"

#include <gtest/gtest.h>

namespace {

class CWheelSupportWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RegisterWindowMessage("MSH_SCROLL_LINES_MSG"))
            return 7;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(WheelScrollLines, WheelSupportWindowAnswersAndFirstAnswerIsKept)
{
    EXPECT_EQ(QueryWheelScrollLines(), 3);
    const int first = GetWheelScrollLines();
    EXPECT_EQ(first, 3);
    CWheelSupportWnd wheel;
    ASSERT_TRUE(wheel.CreateEx(0, "MouseZ", "Magellan MSWHEEL", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(QueryWheelScrollLines(), 7);
    EXPECT_EQ(GetWheelScrollLines(), first);
    wheel.DestroyWindow();
    EXPECT_EQ(QueryWheelScrollLines(), 3);
}

} // namespace
