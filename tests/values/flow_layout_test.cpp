#include "values/drawing/flow_layout.h"

#include <gtest/gtest.h>

namespace {

void Prepare(CFlowLayout& layout, int orientation)
{
    layout.Reset();
    layout.orientation = orientation;
    layout.SetOrigin(10, 5);
    layout.gapX = 4;
    layout.gapY = 2;
}

TEST(FlowLayout, Rows)
{
    CFlowLayout layout;
    Prepare(layout, 1);
    FlowPoint a = layout.PlaceItem(30, 10, FALSE, FALSE, FALSE);
    FlowPoint b = layout.PlaceItem(20, 12, FALSE, FALSE, FALSE);
    FlowPoint c = layout.PlaceItem(50, 8, TRUE, FALSE, FALSE);
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 5);
    EXPECT_EQ(b.x, 44);
    EXPECT_EQ(b.y, 5);
    EXPECT_EQ(c.x, 10);
    EXPECT_EQ(c.y, 19);
    layout.SetMargins(10, 5);
    FlowPoint extent = layout.GetExtent();
    EXPECT_EQ(extent.x, 74);
    EXPECT_EQ(extent.y, 32);
}

TEST(FlowLayout, Columns)
{
    CFlowLayout layout;
    Prepare(layout, 0);
    FlowPoint a = layout.PlaceItem(30, 10, FALSE, FALSE, FALSE);
    FlowPoint b = layout.PlaceItem(20, 12, FALSE, FALSE, FALSE);
    FlowPoint c = layout.PlaceItem(50, 8, FALSE, TRUE, FALSE);
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 5);
    EXPECT_EQ(b.x, 10);
    EXPECT_EQ(b.y, 17);
    EXPECT_EQ(c.x, 44);
    EXPECT_EQ(c.y, 5);
}

TEST(FlowLayout, NegativeSizesResetAndSeparators)
{
    CFlowLayout layout;
    EXPECT_EQ(layout.GetExtent().x, 0);
    EXPECT_EQ(layout.GetExtent().y, 0);
    Prepare(layout, 1);
    layout.PlaceItem(-5, -5, FALSE, FALSE, FALSE);
    FlowPoint next = layout.PlaceItem(10, 10, FALSE, FALSE, FALSE);
    EXPECT_EQ(next.x, 14); // the first item took no room, only its gap
    FlowPoint row = layout.PlaceItem(10, 10, TRUE, FALSE, TRUE);
    ASSERT_EQ(layout.horizontalSeparators.GetSize(), 1);
    EXPECT_EQ(layout.horizontalSeparators[0], 17u);
    EXPECT_EQ(row.y, 21); // after the separator's room and a gap
    layout.Reset();
    EXPECT_EQ(layout.GetExtent().x, 0);
    EXPECT_EQ(layout.horizontalSeparators.GetSize(), 0);
    // A reset gives the defaults: rows, no origin, margins or gaps, separators 2 wide.
    EXPECT_EQ(layout.orientation, 1);
    EXPECT_EQ(layout.originX, 0);
    EXPECT_EQ(layout.marginY, 0);
    EXPECT_EQ(layout.gapX, 0);
    EXPECT_EQ(layout.first, 1);
    EXPECT_EQ(layout.separatorSize, 2);
}

// A separator that starts a band lies in the gap after the band just finished, never over
// its items: origin (10, 5), gaps (4, 2), a 30 x 10 item, then a 20 x 12 item that starts a
// band with a separator.
TEST(FlowLayout, BandSeparatorsLieBetweenTheBands)
{
    CFlowLayout columns;
    Prepare(columns, 0);
    columns.PlaceItem(30, 10, FALSE, FALSE, FALSE);
    FlowPoint below = columns.PlaceItem(20, 12, TRUE, FALSE, TRUE);
    ASSERT_EQ(columns.horizontalSeparators.GetSize(), 1);
    EXPECT_EQ(columns.horizontalSeparators[0], 17u); // bottom 15 + gap 2
    EXPECT_EQ(below.x, 10);
    EXPECT_EQ(below.y, 21); // line 17, its 2 pixels, a gap of 2
    EXPECT_EQ(columns.verticalSeparators.GetSize(), 0);

    CFlowLayout rows;
    Prepare(rows, 1);
    rows.PlaceItem(30, 10, FALSE, FALSE, FALSE);
    FlowPoint right = rows.PlaceItem(20, 12, FALSE, TRUE, TRUE);
    ASSERT_EQ(rows.verticalSeparators.GetSize(), 1);
    EXPECT_EQ(rows.verticalSeparators[0], 44u); // right edge 40 + gap 4
    EXPECT_EQ(right.x, 50);                     // line 44, its 2 pixels, a gap of 4
    EXPECT_EQ(right.y, 5);
    EXPECT_EQ(rows.horizontalSeparators.GetSize(), 0);
}

} // namespace
