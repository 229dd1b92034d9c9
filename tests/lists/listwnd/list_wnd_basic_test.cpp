// Layout, rows and painting of the list window.
#include "tests/lists/listwnd/list_fixture.h"

using namespace listtest;

// Checks the layout that follows from the row count, first with more rows than fit and then with
// none. The greatest top row is the count less the fully visible rows, 100 - 10 = 90, and a filled
// list starts with row 0 current.
TEST_F(ListWndTest, HundredRowsInTenRowsShowAVerticalBarRangingOverTheRowsNotShown)
{
    MakeList(100);
    EXPECT_EQ(list.GetVisibleRows(), 10);
    EXPECT_EQ(list.GetRowsShown(), 10);
    EXPECT_EQ(list.GetVertMax(), 90);
    EXPECT_EQ(list.GetHorzMax(), 0);
    EXPECT_TRUE(list.GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(list.GetStyle() & WS_HSCROLL);
    EXPECT_EQ(list.GetCurrent(), 0);
}

TEST_F(ListWndTest, AnEmptyListShowsNoBarsAndPaintsOnlyTheWindowColour)
{
    MakeList(0);
    EXPECT_EQ(list.GetCurrent(), -1);
    EXPECT_FALSE(list.GetStyle() & (WS_VSCROLL | WS_HSCROLL));
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(VlGrabWindowPixels(&list, w, h, pixels));
    // An empty grab would let the loop below pass without comparing a pixel.
    ASSERT_GT(w * h, 0);
    for (COLORREF c : pixels)
        ASSERT_EQ(c, GetSysColor(COLOR_WINDOW));
}
