// A window's own scroll bar as it shows: arrow buttons at both ends, the scroll box where
// the position puts it, no box and grey arrows while the bar is disabled, and painting it
// keeps to the painting thread.
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <vector>

namespace {

class CPlainWnd : public CWnd {
public:
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(255, 255, 255));
    }
};

// The middle column of the vertical bar, top to bottom.
struct BarColumn {
    std::vector<COLORREF> pixels;
    int extent = 0;
};

BarColumn GrabBar(CWnd& w)
{
    BarColumn bar;
    int width = 0, height = 0;
    std::vector<COLORREF> all;
    if (!VlGrabWindowPixels(&w, width, height, all))
        return bar;
    CRect client;
    w.GetClientRect(&client);
    bar.extent = width - client.Width();
    const int x = client.Width() + bar.extent / 2;
    for (int y = 0; y < height; ++y)
        bar.pixels.push_back(all[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
    return bar;
}

// The rows between the arrow buttons (each a square of the bar's width) in the face
// colour: the scroll box's face.
std::vector<int> BoxRows(const BarColumn& bar)
{
    std::vector<int> rows;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int y = bar.extent; y + bar.extent < static_cast<int>(bar.pixels.size()); ++y)
        if (bar.pixels[static_cast<size_t>(y)] == face)
            rows.push_back(y);
    return rows;
}

int ThreadCount()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                ++count;
        closedir(dir);
    }
    return count;
}

class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(w.CreateEx(0, "W", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 400, nullptr, nullptr));
    }
    void Scroll(int pos)
    {
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, pos, 0};
        w.SetScrollInfo(SB_VERT, &si);
    }
    CPlainWnd w;
};

TEST_F(ScrollBarTest, TheBoxShowsWhereThePositionIs)
{
    struct Case {
        int pos;
        double from, to; // where the box lies, as parts of the track between the arrows
    };
    // A page of 10 in 100: the box is a tenth of the track; position 45 of the 90 it can
    // take puts it halfway down what is left.
    for (const Case& c : {Case{0, 0.0, 0.1}, Case{45, 0.45, 0.55}, Case{90, 0.9, 1.0}}) {
        SCOPED_TRACE(c.pos);
        Scroll(c.pos);
        const BarColumn bar = GrabBar(w);
        ASSERT_GT(bar.extent, 8);
        const std::vector<int> rows = BoxRows(bar);
        ASSERT_FALSE(rows.empty());
        const double track = static_cast<double>(bar.pixels.size()) - 2.0 * bar.extent;
        const double top = (rows.front() - bar.extent) / track, bottom = (rows.back() + 1 - bar.extent) / track;
        // The face lies inside the box's edges, a few pixels in from either end.
        EXPECT_NEAR(top, c.from, 0.03);
        EXPECT_NEAR(bottom, c.to, 0.03);
        // A solid face: no track shows through the box.
        EXPECT_EQ(rows.back() - rows.front() + 1, static_cast<int>(rows.size()));
    }
}

TEST_F(ScrollBarTest, ArrowsAreInkedAndGreyWithNoBoxWhenDisabled)
{
    Scroll(30);
    auto inked = [](const BarColumn& bar, COLORREF ink, int from, int to) {
        for (int y = from; y < to; ++y)
            if (bar.pixels[static_cast<size_t>(y)] == ink)
                return true;
        return false;
    };
    BarColumn bar = GrabBar(w);
    const int height = static_cast<int>(bar.pixels.size());
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT), grey = GetSysColor(COLOR_GRAYTEXT);
    ASSERT_NE(ink, grey);
    EXPECT_TRUE(inked(bar, ink, 0, bar.extent));
    EXPECT_TRUE(inked(bar, ink, height - bar.extent, height));
    EXPECT_FALSE(BoxRows(bar).empty());

    w.EnableScrollBar(SB_VERT, 3); // both arrows off
    bar = GrabBar(w);
    EXPECT_FALSE(inked(bar, ink, 0, height));
    EXPECT_TRUE(inked(bar, grey, 0, bar.extent));
    EXPECT_TRUE(inked(bar, grey, height - bar.extent, height));
    EXPECT_TRUE(BoxRows(bar).empty());
}

TEST_F(ScrollBarTest, PaintingATallBarStartsNoWorkerThreads)
{
    // A bar taller than the screen's usual windows; painting it again and again.
    // (Rendered as the screen shows it, with no picture conversion of the test's own.)
    w.MoveWindow(0, 0, 200, 1400);
    const int before = ThreadCount();
    for (int i = 0; i < 10; ++i) {
        Scroll(i * 9);
        ASSERT_TRUE(VlRenderWindow(&w));
    }
    EXPECT_LE(ThreadCount(), before);
}

} // namespace
