/*
 * Drives a progress bar through its calls and its messages, and checks both the position it
 * reports and the pixels it paints. Each test gets a fresh parent window from the fixture and
 * creates the bar itself, since style and size differ between tests. The first tests read
 * positions back; the later ones capture the bar, through a PNG file or as shown, and examine the
 * pixel row at y = 10. Those bars are 202 wide, which leaves 200 pixels of fill inside a one-pixel
 * edge, so a share of the range can be worked out in pixels.
 */
#include "platform/windows/app.h"
#include "platform/drawing/gdi.h"
#include "platform/controls/progress.h"
#include "platform/testing/testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(parent.CreateEx(0, "VelloryTest", "Progress", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The child goes before its parent. This also runs after a test that failed before
        // creating the bar.
        bar.DestroyWindow();
        parent.DestroyWindow();
    }
    CWnd parent;
    CProgressCtrl bar;
};

TEST_F(ProgressTest, PositionsStayInsideTheRange)
{
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(0, 0, 200, 20), &parent, 12));
    int lo = -1, hi = -1;
    bar.GetRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);
    bar.SetRange32(0, 500);
    EXPECT_EQ(bar.SetPos(600), 0); // the old position comes back
    EXPECT_EQ(bar.GetPos(), 500);
    bar.SetPos(-3);
    EXPECT_EQ(bar.GetPos(), 0);
    // OffsetPos answers the old position, as SetPos does. 450 + 450 would be 900, so the second
    // call is held at 500.
    EXPECT_EQ(bar.OffsetPos(450), 0);
    EXPECT_EQ(bar.OffsetPos(450), 450);
    EXPECT_EQ(bar.GetPos(), 500);
    // A narrower range pulls the position in.
    const LRESULT old = bar.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(10, 40));
    // The message answers the range it replaces, packed as the lower limit in the low word and the
    // upper limit in the high word.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(old)), 0);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(old)), 500);
    EXPECT_EQ(bar.GetPos(), 40);
    // TRUE asks for the lower limit, FALSE for the upper one.
    EXPECT_EQ(bar.SendMessage(PBM_GETRANGE, TRUE, 0), 10);
    EXPECT_EQ(bar.SendMessage(PBM_GETRANGE, FALSE, 0), 40);
    // The 16-bit range reaches 65535.
    bar.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 65535));
    // The upper limit has to be taken as unsigned: sign-extended it would be -1. Cutting 70000 to
    // 16 bits would give 4464 instead of the limit.
    bar.SetPos(70000);
    EXPECT_EQ(bar.GetPos(), 65535);
}

TEST_F(ProgressTest, StepsWrapToTheStartPastTheEnd)
{
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &parent, 12));
    EXPECT_EQ(bar.SetStep(30), 10);
    bar.StepIt();
    bar.StepIt();
    bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 90);
    // 90 + 30 passes 100 by 20, and that excess becomes the new position. Counting 101 places in
    // the range would give 19.
    EXPECT_EQ(bar.StepIt(), 90);
    EXPECT_EQ(bar.GetPos(), 20);
}

TEST_F(ProgressTest, SmoothBarFillsItsShareOfTheWidth)
{
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(0, 0, 202, 20), &parent, 12));
    bar.SetBarColor(RGB(0, 0, 255));
    bar.SetBkColor(RGB(255, 255, 255));
    // A quarter of 200 pixels is 50, so the fill covers x = 1 to 50. The samples at 49 and 52
    // stand just either side of its edge.
    bar.SetPos(25);
    const std::string path = (std::filesystem::temp_directory_path() / "vl_progress.png").string();
    ASSERT_TRUE(VlGrabWindowToPng(&bar, path.c_str()));
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), w, h, px));
    std::remove(path.c_str());
    ASSERT_EQ(w, 202);
    auto at = [&](int x) { return px[static_cast<size_t>(10 * w + x)]; };
    EXPECT_EQ(at(2), RGB(0, 0, 255));
    EXPECT_EQ(at(49), RGB(0, 0, 255));
    EXPECT_EQ(at(52), RGB(255, 255, 255));
    EXPECT_EQ(at(150), RGB(255, 255, 255));
}

TEST_F(ProgressTest, BlocksLeaveGapsWithoutTheSmoothStyle)
{
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 202, 20), &parent, 12));
    bar.SetBarColor(RGB(0, 0, 255));
    bar.SetBkColor(RGB(255, 255, 255));
    // At the full position no part is left unfilled, so white inside the bar can come only from
    // the gaps between blocks.
    bar.SetPos(100);
    const std::string path = (std::filesystem::temp_directory_path() / "vl_progress_blocks.png").string();
    ASSERT_TRUE(VlGrabWindowToPng(&bar, path.c_str()));
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), w, h, px));
    std::remove(path.c_str());
    int gaps = 0;
    for (int x = 2; x < 198; ++x)
        gaps += px[static_cast<size_t>(10 * w + x)] == RGB(255, 255, 255);
    EXPECT_GT(gaps, 10);
}

TEST_F(ProgressTest, TheBarShownFollowsAPositionMovedOneStepAtATime)
{
    // 200 pixels of fill for 10,000 steps: the fill moves a pixel every fifty steps, and
    // the steps between change nothing that shows.
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(0, 0, 202, 20), &parent, 12));
    bar.SetBarColor(RGB(0, 0, 255));
    bar.SetBkColor(RGB(255, 255, 255));
    bar.SetRange32(0, 10000);
    parent.ShowWindow(SW_SHOW);
    parent.UpdateWindow();
    auto shownEdge = [&](int& lastBlue, int& firstWhite) {
        int w = 0, h = 0;
        std::vector<COLORREF> px;
        ASSERT_TRUE(VlGrabShownPixels(&bar, w, h, px));
        ASSERT_EQ(w, 202);
        // -1 means the colour was not found. lastBlue is overwritten by each later blue pixel,
        // while firstWhite keeps the first white one.
        lastBlue = firstWhite = -1;
        for (int x = 1; x < 201; ++x) {
            const COLORREF c = px[static_cast<size_t>(10 * w + x)];
            if (c == RGB(0, 0, 255))
                lastBlue = x;
            else if (c == RGB(255, 255, 255) && firstWhite < 0)
                firstWhite = x;
        }
    };
    int lastBlue = 0, firstWhite = 0;
    // Up to 2,525 of 10,000: 50 pixels, the fill's first pixel at 1.
    for (int pos = 1; pos <= 2525; ++pos)
        bar.SetPos(pos);
    shownEdge(lastBlue, firstWhite);
    // 2,525 * 200 / 10,000 is 50.5, which rounds down to 50.
    EXPECT_EQ(lastBlue, 50);
    EXPECT_EQ(firstWhite, 51);
    // Back down to 1,049: 20 pixels (20.98 rounds down).
    for (int pos = 2524; pos >= 1049; --pos)
        bar.SetPos(pos);
    shownEdge(lastBlue, firstWhite);
    EXPECT_EQ(lastBlue, 20);
    EXPECT_EQ(firstWhite, 21);
    // The end fills the bar; the start empties it.
    for (int pos = 1050; pos <= 10000; ++pos)
        bar.SetPos(pos);
    shownEdge(lastBlue, firstWhite);
    EXPECT_EQ(lastBlue, 200);
    EXPECT_EQ(firstWhite, -1);
    bar.SetPos(0);
    shownEdge(lastBlue, firstWhite);
    EXPECT_EQ(lastBlue, -1);
    EXPECT_EQ(firstWhite, 1);
}

} // namespace
