/*
 * Checks small helpers for placing rectangles, scaling, and cleaning up text, with fixed inputs
 * and exact results. The tests share no state and open no window. Many cases are limits: null,
 * empty, zero divisors and unknown modes.
 */
#include "ui/windows/scaling_helpers.h"
#include "ui/windows/layout_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(AlignRect, WorkedExamples)
{
    // Mode 0 centres: (100 - 10) / 2 is 45 and (50 - 10) / 2 is 20.
    EXPECT_EQ(AlignRect(10, 10, 0, 0, 100, 50, 0, 0, 0), CRect(45, 20, 55, 30));
    EXPECT_EQ(AlignRect(10, 10, 0, 0, 100, 50, 0, 0, 7), CRect(90, 40, 100, 50));
    EXPECT_EQ(AlignRect(10, 10, 0, 0, 100, 50, 5, 5, 6), CRect(5, 5, 15, 15));
    // Too wide for the area, so the width is cut to 100 - 10 = 90.
    CRect wide = AlignRect(200, 10, 0, 0, 100, 50, 10, 0, 0);
    EXPECT_EQ(wide.Width(), 90);
    EXPECT_EQ(wide.left, 10);
    EXPECT_EQ(AlignRect(10, 10, 0, 0, 100, 50, 0, 0, 42), AlignRect(10, 10, 0, 0, 100, 50, 0, 0, 0));
    // The side is the shorter one, 40, centred at (100 - 40) / 2 = 30.
    EXPECT_EQ(SquareInRect(CRect(0, 0, 100, 40)), CRect(30, 0, 70, 40));
}

TEST(TextUtilities, CollapseSpacesAndCaseLetters)
{
    CString s("  John   Smith ");
    CollapseSpaces(s);
    EXPECT_EQ(s, " John Smith ");
    CString tabs("a\t\tb");
    CollapseSpaces(tabs);
    EXPECT_EQ(tabs, "a\t\tb");
    CollapseSpaces(static_cast<CString*>(nullptr));
    EXPECT_EQ(GetCaseModeLetter(9), "n");
    EXPECT_EQ(GetCaseModeLetter(4), "t");
    int mode = -1;
    EXPECT_TRUE(ParseCaseModeLetter("T", mode));
    EXPECT_EQ(mode, 4);
    // A failed parse must leave this value alone.
    mode = 2;
    EXPECT_FALSE(ParseCaseModeLetter("title", mode));
    EXPECT_FALSE(ParseCaseModeLetter("", mode));
    EXPECT_EQ(mode, 2);
}

TEST(DrawingHelpers, ScalingAndTexts)
{
    CRect r;
    ScaleRect(r, CRect(1, 2, 3, 4), 5, 5, 5, 5);
    EXPECT_EQ(r, CRect(1, 2, 3, 4));
    // A zero divisor gives -1 for each edge.
    ScaleRect(r, CRect(1, 2, 3, 4), 1, 1, 0, 0);
    EXPECT_EQ(r, CRect(-1, -1, -1, -1));
    CSize s;
    ScaleSize(s, CSize(10, 3), 1, 1, 3, 2);
    EXPECT_EQ(s, CSize(3, 2)); // 3.33 -> 3, 1.5 -> 2

    CString out;
    UpperAlphanumeric(out, "ab-12 c\xE9");
    EXPECT_EQ(out, "AB12C");

    CShellOpPath path;
    path.Set("/tmp");
    // Four characters plus two closing zeros.
    EXPECT_EQ(path.m_size, 6u);
    EXPECT_EQ(path.m_text[4], 0);
    EXPECT_EQ(path.m_text[5], 0);
    path.Set("");
    EXPECT_EQ(path.m_size, 0u);
    EXPECT_EQ(path.m_text, nullptr);

    CBitmap bmp;
    bmp.CreateBitmap(12, 7, 1, 32, nullptr);
    EXPECT_EQ(GetBitmapSize(&bmp), CSize(12, 7));
    CBitmap none;
    EXPECT_EQ(GetBitmapSize(&none), CSize(0, 0));
}

} // namespace
