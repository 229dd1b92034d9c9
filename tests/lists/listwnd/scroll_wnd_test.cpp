// The scrolling window: steps, bars, keys, wheel and panning.
#include "tests/lists/listwnd/list_fixture.h"

#include "lists/listwnd/scroll_wnd.h"
#include "platform/windows/cursor.h"

using namespace listtest;

namespace {
// Exercises a scrolling window as a child of the fixture's parent: its default steps, its bars,
// keyboard and wheel scrolling, and panning with the mouse. The derived window draws a white area
// with one red mark, and counts how drags finish. Tests set the drawing's size through Make, send
// real messages or simulated input, and read the result from GetScrollPosition. Wheel messages the
// view does not use are found in the parent's `wheels`.
class CTestScrollWnd : public CScrollWnd {
public:
    void OnDraw(CDC* pDC) override
    {
        ++draws;
        // The drawing has to take the scroll position off by itself, as it is given window
        // coordinates. Without the subtraction the mark would stay in place whatever the position.
        const CPoint pos = GetScrollPosition();
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, RGB(255, 255, 255));
        // A mark at the drawing's (100, 100).
        pDC->FillSolidRect(100 - pos.x, 100 - pos.y, 10, 10, RGB(255, 0, 0));
    }
    // A drag that ends normally and one that is cancelled are counted apart, so a test can show
    // that exactly one of the two was called.
    void OnEndDrag(UINT, int, int) override { ++ends; }
    void OnCancelDrag() override { ++cancels; }
    int draws = 0, ends = 0, cancels = 0;
};

class ScrollWndTest : public ListWndTest {
protected:
    // Makes the view 200 by 150 and gives it a drawing of the size asked for. The two zero sizes
    // leave page and line to their defaults, on which the numbers in the tests below rest.
    void Make(int total, int totalHeight)
    {
        ASSERT_TRUE(view.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &parent, 9));
        view.SetScrollSizes(total, totalHeight, CSize(0, 0), CSize(0, 0));
    }
    void TearDown() override
    {
        // The view is a child of the fixture's parent, so it is destroyed before the base class
        // clears up. A test that failed before creating it has no window to destroy.
        if (view.m_hWnd)
            view.DestroyWindow();
        ListWndTest::TearDown();
    }
    CTestScrollWnd view;
};
} // namespace

TEST_F(ScrollWndTest, PagesAndLinesDefaultToTenthsOfTheDrawingAndOfThePage)
{
    Make(1000, 800);
    // A page is a tenth of the drawing, 1000 / 10 by 800 / 10, and a line is a tenth of that page,
    // 10 by 8.
    EXPECT_EQ(view.GetPageSize(), CSize(100, 80));
    EXPECT_EQ(view.GetLineSize(), CSize(10, 8));
    EXPECT_TRUE(view.GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(view.GetStyle() & WS_VSCROLL);
}

TEST_F(ScrollWndTest, ADrawingSmallerThanTheWindowShowsNoBarsIgnoresTheWheelAndDoesNotPan)
{
    // The drawing is smaller than the 200 by 150 window both ways, so there is nowhere to scroll
    // to.
    Make(150, 100);
    EXPECT_FALSE(view.GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    // The wheel's turn is a signed number in the high word, and -120 is one notch towards the
    // user, which would scroll down.
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
    EXPECT_EQ(parent.wheels.size(), 1u); // left to the parent
    VlSendMouseButton(&view, CPoint(50, 50), true);
    EXPECT_FALSE(view.IsDragging());
    // The button is let go again so that the simulated mouse is not left pressed for what follows.
    VlSendMouseButton(&view, CPoint(50, 50), false);
}

namespace {
// One scroll bar message: `message` picks the bar, `code` the step, and `want` gives both
// coordinates, so a step that also moves the other way is caught.
struct StepCase {
    const char* name;
    UINT message;
    UINT code;
    CPoint start;
    CPoint want;
};
class ScrollStepTest : public ScrollWndTest, public ::testing::WithParamInterface<StepCase> {};
} // namespace

TEST_P(ScrollStepTest, EachStepMovesByItsAmountWithinTheLimits)
{
    const StepCase& c = GetParam();
    Make(1000, 800);
    view.ScrollToPosition(c.start.x, c.start.y);
    // The position in the high word is always 0. That makes the thumb case telling: the view
    // stands at 40 and must stay there, so it does not take the 0 from the message.
    view.SendMessage(c.message, MAKEWPARAM(c.code, 0), 0);
    EXPECT_EQ(view.GetScrollPosition(), c.want);
}

// With a drawing of 1000 by 800 a line is 10 across and 8 down, a page 100 across and 80 down;
// PageLeft thus goes from 300 to 200. The horizontal cases use the vertical names because Windows
// gives left and up, and right and down, the same codes.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScrollStepTest,
    ::testing::Values(StepCase{"LineDown", WM_VSCROLL, SB_LINEDOWN, {0, 0}, {0, 8}},
                      StepCase{"PageDown", WM_VSCROLL, SB_PAGEDOWN, {0, 0}, {0, 80}},
                      StepCase{"LineUpAtTheTopStays", WM_VSCROLL, SB_LINEUP, {0, 0}, {0, 0}},
                      StepCase{"LineRight", WM_HSCROLL, SB_LINEDOWN, {0, 0}, {10, 0}},
                      StepCase{"PageLeft", WM_HSCROLL, SB_PAGEUP, {300, 0}, {200, 0}},
                      StepCase{"TopOfTheVerticalBar", WM_VSCROLL, SB_TOP, {30, 300}, {30, 0}},
                      StepCase{"ThumbPositionKeepsThePosition", WM_VSCROLL, SB_THUMBPOSITION, {0, 40}, {0, 40}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollWndTest, BottomMovesToTheLastPositionOfTheBarNotBeyond)
{
    Make(1000, 800);
    CRect client;
    view.GetClientRect(&client);
    view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    view.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    // The last position is the drawing less the client area, not less the window, because the bars
    // take room from it. A client area 136 high, for example, gives 800 - 136 = 664.
    EXPECT_EQ(view.GetScrollPosition(), CPoint(1000 - client.Width(), 800 - client.Height()));
    view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    // A further line down from the end must not add its 8 pixels.
    EXPECT_EQ(view.GetScrollPosition().y, 800 - client.Height());
}

TEST_F(ScrollWndTest, KeysScrollByLinesAndPagesWithShiftTurningPagesSideways)
{
    Make(1000, 800);
    // The keys are simulated as system input, which goes to the window with the focus.
    view.SetFocus();
    VlSendSystemKey(&view, VK_DOWN);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 8));
    VlSendSystemKey(&view, VK_RIGHT);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(10, 8));
    VlSendSystemKey(&view, VK_NEXT);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(10, 88));
    // The last argument holds Shift down. The page is then taken sideways, so x grows by 100, from
    // 10 to 110, and y stays at 88.
    VlSendSystemKey(&view, VK_NEXT, "", true);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(110, 88));
    VlSendSystemKey(&view, VK_HOME, "", true);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 88));
    VlSendSystemKey(&view, VK_HOME);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
    // In a dialog the arrow keys move between the controls unless the focused one asks for them
    // with this answer.
    EXPECT_EQ(view.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS));
}

TEST_F(ScrollWndTest, TheWheelMovesLinesUpAndDownAndNoMoreThanAPage)
{
    Make(1000, 800);
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // With the system set to zero lines the wheel would not scroll, and the checks below would
    // have nothing to show.
    ASSERT_GT(lines, 0u);
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    // Three lines of 8 pixels make 24. From ten lines a notch onwards the page of 80 is the limit.
    const int oneNotch = std::min(static_cast<int>(lines) * 8, 80);
    EXPECT_EQ(view.GetScrollPosition().y, oneNotch);
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(120)), 0);
    EXPECT_EQ(view.GetScrollPosition().y, 0);
    // Fifty notches at three lines would be 1200 pixels, yet one message moves by no more than a
    // page. The turn of -6000 still fits the signed 16 bits it travels in.
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120 * 50)), 0);
    EXPECT_EQ(view.GetScrollPosition().y, 80);
    // Ctrl leaves it to the parent.
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(view.GetScrollPosition().y, 80);
    // A count of one also shows that the three messages before it, which the view used, did not
    // reach the parent.
    EXPECT_EQ(parent.wheels.size(), 1u);
}

TEST_F(ScrollWndTest, DraggingPansTheDrawingAndStopsAtItsEdge)
{
    Make(1000, 800);
    view.ScrollToPosition(50, 50);
    VlSendMouseButton(&view, CPoint(100, 100), true);
    ASSERT_TRUE(view.IsDragging());
    EXPECT_EQ(view.GetDragMode(), SCROLLWND_DRAG_PAN);
    // The pointer is kept over the window while the drag runs.
    RECT clip{};
    GetClipCursor(&clip);
    CRect client;
    view.GetClientRect(&client);
    // The clip rectangle is in screen coordinates, so the client area has to be converted before
    // the two can be compared.
    view.ClientToScreen(&client);
    EXPECT_EQ(clip.left, client.left);
    EXPECT_EQ(clip.bottom, client.bottom);
    // The drawing follows the pointer, so the position moves the opposite way: 20 to the left and
    // 10 up turn (50, 50) into (70, 60).
    VlSendMouseMove(&view, CPoint(80, 90), true);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(70, 60));
    // Past the drawing's left edge: it stops there.
    VlSendMouseMove(&view, CPoint(185, 90), true);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 60));
    // Movement is counted from the last pointer position, not from where the button went down.
    // From x = 185 back to 80 is 105, starting at the edge; counted from the press at 100 it would
    // be 70.
    VlSendMouseMove(&view, CPoint(80, 90), true);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(105, 60));
    // Below the window the pointer is held at its last row (135).
    VlSendMouseMove(&view, CPoint(80, 300), true);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(105, 60 + 90 - 135));
    VlSendMouseButton(&view, CPoint(80, 100), false);
    EXPECT_FALSE(view.IsDragging());
    EXPECT_EQ(view.ends, 1);
    GetClipCursor(&clip);
    // The pointer must be free again after the drag, so the clip no longer ends at the window's
    // lower edge.
    EXPECT_NE(clip.bottom, client.bottom);
}

TEST_F(ScrollWndTest, CancellingTheModeEndsADrag)
{
    Make(1000, 800);
    VlSendMouseButton(&view, CPoint(100, 100), true);
    ASSERT_TRUE(view.IsDragging());
    // Windows sends this when something else, such as a dialog, takes over. The drag must then
    // give back the mouse capture, and it counts as cancelled, not as ended.
    view.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(view.IsDragging());
    EXPECT_EQ(view.cancels, 1);
    EXPECT_EQ(view.ends, 0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ScrollWndTest, ABorderBecomesTheSunkenEdge)
{
    // Created directly, because Make passes no border style. The view changes the style while it
    // is being created, so the finished window has the edge instead of the border.
    ASSERT_TRUE(view.CreateEx(0, nullptr, "", WS_CHILD | WS_BORDER, CRect(0, 0, 100, 100), &parent, 9));
    EXPECT_FALSE(view.GetStyle() & WS_BORDER);
    EXPECT_TRUE(view.GetExStyle() & WS_EX_CLIENTEDGE);
}

TEST_F(ScrollWndTest, TheDrawingIsPaintedAtItsScrollPosition)
{
    Make(1000, 800);
    view.ScrollToPosition(60, 70);
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(VlGrabWindowPixels(&view, w, h, pixels));
    // The mark at (100, 100) of the drawing shows at (40, 30).
    EXPECT_EQ(pixels[static_cast<size_t>(35 * w + 45)], RGB(255, 0, 0));
    EXPECT_EQ(pixels[static_cast<size_t>(25 * w + 45)], RGB(255, 255, 255));
}
