// Window classes of the program's own, the cursor clip, inverted overlay rectangles and
// wheel turns in whole notches.
#include "platform/dialogs/dialog.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/cursor.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window that paints itself white and counts what reaches it.
class CPaintedWnd : public CWnd {
public:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        // Solid white matters to the pixel checks: it differs from the button-face background of
        // the registered class, and its inverse is plain black.
        dc.FillSolidRect(&rc, RGB(255, 255, 255));
        ++paints;
    }
    BOOL OnMouseWheel(UINT, short delta, CPoint) override
    {
        wheels.push_back(delta);
        return TRUE;
    }
    void OnMouseMove(UINT, CPoint point) override { moves.push_back(point); }
    int paints = 0;
    std::vector<int> wheels;
    std::vector<CPoint> moves;
};

// Both point at objects owned by a running test. The window procedure has no parameter for them,
// so it reaches them through these globals.
std::vector<UINT>* g_firstMessages = nullptr;
CPaintedWnd* g_waiting = nullptr;

// Records the message, then binds the waiting object to the still unattached window.
// g_firstMessages is used without a null check, so it must be set before a window of this class is
// created.
LRESULT TestClassProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    g_firstMessages->push_back(message);
    if (g_waiting && VlIsWindowUnattached(hWnd))
        VlAttachWindow(hWnd, *g_waiting);
    return 0;
}

struct OwnClassTest : ::testing::Test {
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        g_firstMessages = &first;
    }
    void TearDown() override
    {
        // The clip outlives a test that stops at a failed assertion, so it is released here for
        // the next one.
        ClipCursor(nullptr);
        parent.DestroyWindow();
        g_firstMessages = nullptr;
        // The waiting object is a local of the test body and is already gone by now, so the
        // pointer must not stay set.
        g_waiting = nullptr;
    }
    CPaintedWnd parent;
    std::vector<UINT> first;
};

} // namespace

TEST_F(OwnClassTest, TheClassProcedureSeesTheFirstMessageAndMayAttachAnObject)
{
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = TestClassProc;
    // A class background may be a system colour index plus one instead of a brush handle; the one
    // keeps index 0 distinct from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "VLTESTOWNCLASS";
    ASSERT_NE(RegisterClass(&wc), 0);
    EXPECT_EQ(RegisterClass(&wc), 0); // once only
    WNDCLASS back{};
    // Registered in capitals and looked up in lower case: class names match regardless of case.
    ASSERT_TRUE(GetClassInfo(nullptr, "vltestownclass", &back));
    EXPECT_EQ(back.lpfnWndProc, &TestClassProc);
    EXPECT_EQ(back.style, CS_DBLCLKS);
    EXPECT_FALSE(GetClassInfo(nullptr, "BUTTON", &back)); // the platform's controls are not ours

    CPaintedWnd own;
    // Set before creation, because the class procedure attaches the object while the window is
    // still being created.
    g_waiting = &own;
    HWND h = VlCreateControlWindow(0, "VLTESTOWNCLASS", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), &parent, 7);
    ASSERT_NE(h, nullptr);
    // Just one message got to the class procedure; once attached, the object receives the later
    // ones.
    EXPECT_EQ(first, std::vector<UINT>{WM_NCCREATE});
    EXPECT_EQ(own.m_hWnd, h);
    // It paints through WM_PAINT, as a plain window does.
    int w = 0, hgt = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(VlGrabWindowPixels(&own, w, hgt, pixels));
    EXPECT_GE(own.paints, 1);
    // Pixels are stored row by row, so y * w + x picks a point, here (20, 20).
    EXPECT_EQ(pixels[static_cast<size_t>(20 * w + 20)], RGB(255, 255, 255));
}

TEST_F(OwnClassTest, AnInvertedOverlayRectangleShowsUntilItIsInvertedAgain)
{
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    // Right and bottom edges are exclusive: columns 99 to 101 are inverted, and 98 is the first
    // one left untouched.
    const CRect line(99, 0, 102, 200);
    parent.InvertOverlayRect(&line);
    EXPECT_EQ(parent.GetOverlayRectCount(), 1);
    ASSERT_TRUE(VlGrabWindowPixels(&parent, w, h, pixels));
    EXPECT_EQ(pixels[static_cast<size_t>(50 * w + 100)], RGB(0, 0, 0)); // white inverted
    EXPECT_EQ(pixels[static_cast<size_t>(50 * w + 98)], RGB(255, 255, 255));
    // A second, overlapping rectangle inverts the overlap back.
    const CRect across(0, 40, 300, 60);
    parent.InvertOverlayRect(&across);
    ASSERT_TRUE(VlGrabWindowPixels(&parent, w, h, pixels));
    // Column 100 in row 50 lies in both rectangles, so it goes white, black, white. Column 50 lies
    // only in the second and turns black.
    EXPECT_EQ(pixels[static_cast<size_t>(50 * w + 100)], RGB(255, 255, 255));
    EXPECT_EQ(pixels[static_cast<size_t>(50 * w + 50)], RGB(0, 0, 0));
    parent.InvertOverlayRect(&across);
    parent.InvertOverlayRect(&line);
    EXPECT_EQ(parent.GetOverlayRectCount(), 0);
    ASSERT_TRUE(VlGrabWindowPixels(&parent, w, h, pixels));
    EXPECT_EQ(pixels[static_cast<size_t>(50 * w + 100)], RGB(255, 255, 255));
}

TEST_F(OwnClassTest, TheCursorClipHoldsMouseMovesInsideItsRectangle)
{
    CRect clip(20, 30, 120, 80);
    // ClipCursor takes screen coordinates, while the mouse moves below are given in client
    // coordinates.
    parent.ClientToScreen(&clip);
    ASSERT_TRUE(ClipCursor(&clip));
    RECT now{};
    ASSERT_TRUE(GetClipCursor(&now));
    EXPECT_EQ(CRect(now).left, clip.left);
    EXPECT_EQ(CRect(now).bottom, clip.bottom);
    VlSendMouseMove(&parent, CPoint(200, 150));
    VlSendMouseMove(&parent, CPoint(50, 50));
    VlSendMouseMove(&parent, CPoint(5, 5));
    ASSERT_EQ(parent.moves.size(), 3u);
    // The far edges are exclusive, so (200, 150) is held at 120 - 1 and 80 - 1; the near edges are
    // inclusive, so (5, 5) becomes (20, 30).
    EXPECT_EQ(parent.moves[0], CPoint(119, 79));
    EXPECT_EQ(parent.moves[1], CPoint(50, 50));
    EXPECT_EQ(parent.moves[2], CPoint(20, 30));
    ASSERT_TRUE(ClipCursor(nullptr));
    VlSendMouseMove(&parent, CPoint(200, 150));
    EXPECT_EQ(parent.moves.back(), CPoint(200, 150));
    ASSERT_TRUE(GetClipCursor(&now));
    EXPECT_LE(now.left, 0);
}

TEST_F(OwnClassTest, WheelTurnsReachWindowsInWholeNotches)
{
    struct Case {
        std::vector<int> turns;
        std::vector<int> delivered;
    };
    // Turns add up until they reach 120, and the rest is carried. Five turns of -30 make -150: one
    // notch of -120 goes out and -30 waits. Two whole notches in one turn arrive as a single -240.
    const Case cases[] = {
        {{120}, {120}},
        {{-240}, {-240}},
        {{40, 40, 40}, {120}},
        {{-30, -30, -30, -30, -30}, {-120}},
        {{100, -100}, {}},          // turning back forgets the part turned
        {{200, 50}, {120, 120}},    // a remainder of 80 and 50 more makes a second notch
        {{59}, {}},
    };
    for (const Case& c : cases) {
        // A new window for each case starts with an empty list of wheel turns.
        CPaintedWnd fresh;
        ASSERT_TRUE(fresh.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 3));
        for (int turn : c.turns)
            VlSendMouseWheel(&fresh, CPoint(10, 10), turn);
        EXPECT_EQ(fresh.wheels, c.delivered) << c.turns.size() << " turns from " << c.turns[0];
        fresh.DestroyWindow();
    }
}
