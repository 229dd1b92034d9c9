/*
 * Checks the drawing helpers by painting into a bitmap in memory and counting pixels, so no window
 * is needed. The fixture starts each test with a white surface, and whatever is no longer white
 * was painted by the helper. Counts are compared with loose bounds, since the exact pixels of text
 * depend on the font. The placement and brush tests need no surface and check returned rectangles
 * and brush data directly.
 */
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "values/drawing/drawing.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

class Drawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        // A fresh memory context holds just a 1 x 1 monochrome bitmap. 32 bits per pixel keep
        // colours exact for Count.
        ASSERT_TRUE(bitmap.CreateBitmap(W, H, 1, 32, nullptr));
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, W, H, kWhite);
    }
    // `bitmap` is destroyed before `dc`, and a bitmap still selected into a context cannot be
    // deleted, so the context goes first.
    void TearDown() override { dc.DeleteDC(); }
    // Right and bottom edges are excluded, matching the Width() * Height() in CountNot.
    int Count(COLORREF colour, const CRect& r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += dc.GetPixel(x, y) == colour;
        return n;
    }
    int CountNot(COLORREF colour, const CRect& r) { return r.Width() * r.Height() - Count(colour, r); }
    static constexpr int W = 200, H = 100;
    CDC dc;
    CBitmap bitmap;
};

TEST(PlaceInRect, Alignments)
{
    CRect box(0, 0, 100, 50);
    // Alignment 0 centres: (100 - 20) / 2 = 40 and (50 - 10) / 2 = 20. In the last case the
    // margins of 5 give a top of 50 - 10 - 5 = 35.
    EXPECT_EQ(PlaceInRect(20, 10, box, 0, 0, 0), CRect(40, 20, 60, 30));
    EXPECT_EQ(PlaceInRect(20, 10, box, 0, 0, 1), CRect(40, 0, 60, 10));
    EXPECT_EQ(PlaceInRect(20, 10, box, 0, 0, 7), CRect(80, 40, 100, 50));
    EXPECT_EQ(PlaceInRect(20, 10, box, 5, 5, 8), CRect(5, 35, 25, 45));
}

TEST_F(Drawing, TextAlignedInTheCornerItNames)
{
    dc.SetTextColor(kBlack);
    dc.SetBkMode(TRANSPARENT);
    DrawTextAligned(&dc, CRect(0, 0, W, H), "Hi", 7, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(CountNot(kWhite, CRect(W / 2, H / 2, W, H)), 0);
    EXPECT_EQ(CountNot(kWhite, CRect(0, 0, W / 2, H / 2)), 0);
    // A null text must simply return.
    DrawTextAligned(&dc, CRect(0, 0, W, H), nullptr, 0, DT_SINGLELINE);
}

TEST_F(Drawing, HatchedLabelWithoutText)
{
    dc.SetBkMode(TRANSPARENT);
    DrawHatchedLabel(&dc, 10, 10, 110, 60, nullptr, "", 9, FALSE, kRed, kWhite, 0xFF000000);
    int lines = Count(kRed, CRect(10, 10, 110, 60));
    EXPECT_GT(lines, 200);         // border and hatch lines
    EXPECT_LT(lines, 100 * 50 / 2); // but not a solid fill
    EXPECT_EQ(CountNot(kWhite, CRect(120, 0, W, H)), 0);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
}

TEST_F(Drawing, HatchedLabelTextRestoresTheContext)
{
    dc.SetTextColor(kBlack);
    dc.SetBkColor(kWhite);
    dc.SetBkMode(TRANSPARENT);
    DrawHatchedLabel(&dc, 0, 0, W, H, nullptr, "Too Small To Show", 9, TRUE, kRed, kWhite, kBlack);
    EXPECT_GT(Count(kBlack, CRect(0, 0, W, H)), 20); // the text in its own colour
    EXPECT_EQ(dc.GetTextColor(), kBlack);
    EXPECT_EQ(dc.GetBkColor(), kWhite);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
}

TEST(Brushes, SolidOrHollow)
{
    CBrush brush;
    ASSERT_TRUE(SetSolidOrHollowBrush(brush, RGB(1, 2, 3)));
    LOGBRUSH description{};
    ASSERT_NE(brush.GetObject(sizeof(description), &description), 0);
    EXPECT_EQ(description.lbStyle, BS_SOLID);
    EXPECT_EQ(description.lbColor, RGB(1, 2, 3));
    // The brush still holds the solid one, so this also covers replacing it.
    ASSERT_TRUE(SetSolidOrHollowBrush(brush, 0xFFFFFFFF));
    brush.GetObject(sizeof(description), &description);
    EXPECT_EQ(description.lbStyle, BS_HOLLOW);
}

} // namespace
