// The marks of flag values on pre-printed forms: their pens and strokes worked out by hand
// for a 30 by 12 box, and what they leave on a bitmap.
#include "merge/renditions/flag_graphic.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CPoint> Points(std::initializer_list<CPoint> points)
{
    return std::vector<CPoint>(points);
}

// A box 30 wide and 12 high at (10, 20): the shorter side m is 12.
const CRect kBox(10, 20, 40, 32);

TEST(FlagGraphicShape, TickInThirtyByTwelveRunsFromLeftThirdDownToTheBottomAndUpToTheRight)
{
    const FlagGraphicShape tick = ShapeFlagGraphic(kFlagGraphicTick, kBox);
    EXPECT_EQ(2, tick.penWidth); // 12 / 6
    ASSERT_EQ(1u, tick.strokes.size());
    // (l + 2, t + 6), (l + 15, b - 2), (r - 2, t + 2)
    EXPECT_EQ(Points({CPoint(12, 26), CPoint(25, 30), CPoint(38, 22)}), tick.strokes[0]);
}

TEST(FlagGraphicShape, CrossStrikeoutCircleAndBlockInThirtyByTwelve)
{
    const FlagGraphicShape cross = ShapeFlagGraphic(kFlagGraphicCross, kBox);
    EXPECT_EQ(2, cross.penWidth);
    ASSERT_EQ(2u, cross.strokes.size());
    EXPECT_EQ(Points({CPoint(12, 22), CPoint(38, 30)}), cross.strokes[0]);
    EXPECT_EQ(Points({CPoint(12, 30), CPoint(38, 22)}), cross.strokes[1]);

    const FlagGraphicShape strike = ShapeFlagGraphic(kFlagGraphicStrikeout, kBox);
    EXPECT_EQ(1, strike.penWidth); // 12 / 12
    ASSERT_EQ(1u, strike.strokes.size());
    EXPECT_EQ(Points({CPoint(11, 26), CPoint(39, 26)}), strike.strokes[0]);

    const FlagGraphicShape circle = ShapeFlagGraphic(kFlagGraphicEncircle, kBox);
    EXPECT_EQ(1, circle.penWidth);
    EXPECT_TRUE(circle.strokes.empty());
    EXPECT_EQ(kBox, circle.area); // touching the four sides, not inset by the pen

    const FlagGraphicShape block = ShapeFlagGraphic(kFlagGraphicBlackout, kBox);
    EXPECT_EQ(kBox, block.area);
}

TEST(FlagGraphicShape, SmallBoxesGetAOnePixelPenAndNothingOrUnknownCodesHaveNoShape)
{
    // Shorter side 5: 5 / 6 and 5 / 12 are both 0.
    const CRect narrow(0, 0, 5, 40);
    EXPECT_EQ(0, ShapeFlagGraphic(kFlagGraphicTick, narrow).penWidth);
    EXPECT_EQ(0, ShapeFlagGraphic(kFlagGraphicCross, narrow).penWidth);
    EXPECT_EQ(0, ShapeFlagGraphic(kFlagGraphicBlackout, narrow).penWidth);
    for (int code : {int(kFlagGraphicNothing), -1, 6, 1000}) {
        const FlagGraphicShape none = ShapeFlagGraphic(code, kBox);
        EXPECT_EQ(kFlagGraphicNothing, none.code) << code;
        EXPECT_TRUE(none.strokes.empty()) << code;
    }
}

class FlagGraphicDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(60, 50, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        Clear();
    }
    void TearDown() override { dc.SelectObject(old); }
    void Clear()
    {
        const CRect all(0, 0, 60, 50);
        dc.FillSolidRect(&all, kWhite);
    }
    int InkIn(const CRect& area)
    {
        int ink = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                ink += dc.GetPixel(x, y) != kWhite;
        return ink;
    }
    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

TEST_F(FlagGraphicDrawTest, MarksLeaveInkWhereTheirShapesRunAndNothingLeavesNone)
{
    DrawFlagGraphic(&dc, kFlagGraphicNothing, kBox, RGB(0, 0, 0));
    EXPECT_EQ(0, InkIn(CRect(0, 0, 60, 50)));

    DrawFlagGraphic(&dc, kFlagGraphicTick, kBox, RGB(0, 0, 255));
    EXPECT_GT(InkIn(CRect(23, 28, 28, 32)), 0); // the tick's foot near (25, 30)
    EXPECT_EQ(0, InkIn(CRect(0, 0, 60, 18)));   // nothing above the box

    Clear();
    DrawFlagGraphic(&dc, kFlagGraphicBlackout, kBox, RGB(255, 0, 0));
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(20, 25)); // the block is black whatever the colour
    EXPECT_EQ(30 * 12, InkIn(CRect(0, 0, 60, 50)));
}

} // namespace
