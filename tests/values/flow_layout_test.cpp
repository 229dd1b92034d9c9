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

} // namespace
