// The Ancestors table geometry: columns, rows, lines, gaps, titles and cell numbering,
// each checked against figures worked out by hand.
#include "core/text/value_text.h"
#include "pedigree_reports/ancestors_table/ancestors_table_layout.h"

#include <gtest/gtest.h>

namespace {

// The style borrows nothing from the caller and comes back by value. A test that keeps an input
// built from it must also keep the style, because MakeInput stores only its address.
CAncestorsTableStyle MakeStyle(int count, int grid, bool titles = false)
{
    CAncestorsTableStyle style;
    style.m_nGenerationCount = count;
    // SetDefaultWidths takes no argument, so the count has to be in the style before the call.
    // Three generations get 20, 30 and 50 percent, the shares behind the column figures below.
    style.SetDefaultWidths();
    style.m_gridKind = grid;
    style.m_bGenerationLabels = titles ? 1 : 0;
    return style;
}

// Reference size and drawing size are the same here, so line thickness is not scaled unless a test
// changes the reference afterwards.
AncestorsTableLayoutInput MakeInput(const CAncestorsTableStyle& style, int width, int height, int thickness = 1,
                                    bool lines = true)
{
    AncestorsTableLayoutInput input;
    input.linesWanted = lines;
    // The input points at the caller's style. Later changes to that style reach the next Compute
    // without a new input, and a temporary style is usable only within the same full expression.
    input.style = &style;
    input.width = input.referenceWidth = width;
    input.height = input.referenceHeight = height;
    input.thicknessX = input.thicknessY = thickness;
    input.lineColour = RGB(0, 0, 0);
    return input;
}

// Right and bottom are exclusive: edges 1 and 20 mean a width of 19. Comparing edge by edge makes
// a failure name the one that moved.
void ExpectRect(const CRect& rect, int l, int t, int r, int b)
{
    EXPECT_EQ(rect.left, l);
    EXPECT_EQ(rect.top, t);
    EXPECT_EQ(rect.right, r);
    EXPECT_EQ(rect.bottom, b);
}

// Looks for one rectangle with exactly these edges, wherever it stands in the list. A line drawn
// in two pieces, or one pixel longer, does not count as found.
bool HasLine(const CAncestorsTableLayout& layout, int l, int t, int r, int b)
{
    for (const CRect& rect : layout.m_lineRects)
        if (rect.left == l && rect.top == t && rect.right == r && rect.bottom == b)
            return true;
    return false;
}

} // namespace

TEST(AncestorsTableLayout, CellNumberingAndPaths)
{
    // Generation g holds 2^(g+1) cells, so n generations hold 2^(n+1) - 2: 14 for three, 510 for
    // eight.
    EXPECT_EQ(AncestorsCellCount(3), 14);
    EXPECT_EQ(AncestorsCellCount(8), 510);
    EXPECT_EQ(AncestorsCellIndex(0, 0), 0);
    EXPECT_EQ(AncestorsCellIndex(0, 1), 1);
    EXPECT_EQ(AncestorsCellIndex(1, 2), 4);
    // A generation's first index is the number of cells before it. Generation 2 starts after 2 + 4
    // = 6 cells, and the last cell of generation 7 is 254 + 255 = 509.
    EXPECT_EQ(AncestorsCellIndex(2, 0), 6);
    EXPECT_EQ(AncestorsCellIndex(7, 255), 509);
    EXPECT_STREQ(AncestorsCellPath(0, 0), "Father");
    EXPECT_STREQ(AncestorsCellPath(0, 1), "Mother");
    EXPECT_STREQ(AncestorsCellPath(1, 1), "FatherMother");
    EXPECT_STREQ(AncestorsCellPath(1, 2), "MotherFather");
    EXPECT_STREQ(AncestorsCellPath(1, 3), "MotherMother");
    // The position read in binary, highest bit first, gives the path, with 0 for Father and 1 for
    // Mother: 5 is 101, hence MotherFatherMother.
    EXPECT_STREQ(AncestorsCellPath(2, 5), "MotherFatherMother");
}

TEST(AncestorsTableLayout, LastColumnTakesTheRoundingLoss)
{
    struct Case {
        int width;
        int columns[3];
    };
    // At 999 the shares give 199.8 and 299.7, both cut down to whole pixels, and the last column
    // gets 999 - 199 - 299 = 501 instead of 499.
    for (const Case& c : {Case{1000, {200, 300, 500}}, Case{999, {199, 299, 501}}}) {
        const CAncestorsTableStyle style = MakeStyle(3, kGridBoxes);
        CAncestorsTableLayout layout;
        ASSERT_TRUE(layout.Compute(MakeInput(style, c.width, 1000))) << c.width;
        for (int q = 0; q < 3; ++q)
            EXPECT_EQ(layout.m_columnSize[q].cx, c.columns[q]) << c.width << " column " << q;
        EXPECT_EQ(layout.m_columnLeft[1], c.columns[0]);
        EXPECT_EQ(layout.m_columnLeft[2], c.columns[0] + c.columns[1]);
        EXPECT_EQ(layout.m_usedWidth, c.width);
    }
}

TEST(AncestorsTableLayout, VariableTableLinesThickenTowardTheSubject)
{
    const CAncestorsTableStyle style = MakeStyle(4, kGridVariableTable);
    CAncestorsTableLayout layout;
    ASSERT_TRUE(layout.Compute(MakeInput(style, 1000, 1000, 2)));
    // Both directions follow thickness * (4 - u): with thickness 2, column 1 gets 2 * 3 = 6 and
    // column 3 gets 2. The vertical check starts at 1, the horizontal one at 0.
    const int vertical[] = {6, 4, 2};
    for (int u = 1; u <= 3; ++u)
        EXPECT_EQ(layout.m_lineWidths[u].cx, vertical[u - 1]) << u;
    const int horizontal[] = {8, 6, 4, 2};
    for (int u = 0; u <= 3; ++u)
        EXPECT_EQ(layout.m_lineWidths[u].cy, horizontal[u]) << u;
}

TEST(AncestorsTableLayout, GapsDependOnTheGenerationCount)
{
    // Gap factor 8 - max(n, 4), at least 1; four times as wide for Bracketed, whose lines
    // are doubled.
    struct Case {
        int n;
        int factor;
    };
    for (const Case& c : {Case{3, 4}, Case{4, 4}, Case{5, 3}, Case{6, 2}, Case{7, 1}, Case{8, 1}}) {
        const CAncestorsTableStyle boxes = MakeStyle(c.n, kGridBoxes);
        CAncestorsTableLayout layout;
        // Eight generations need 256 rows, and a height of 8000 leaves about 31 pixels for each,
        // enough for lines and gaps at every count tried.
        ASSERT_TRUE(layout.Compute(MakeInput(boxes, 4000, 8000))) << c.n;
        EXPECT_EQ(layout.m_gapX, c.factor) << c.n;
        EXPECT_EQ(layout.m_gapY, c.factor) << c.n;

        const CAncestorsTableStyle bracketed = MakeStyle(c.n, kGridBracketed);
        ASSERT_TRUE(layout.Compute(MakeInput(bracketed, 4000, 8000))) << c.n;
        // For five generations the factor is 3, so the gap is 2 * 3 * 4 = 24 across and 2 * 3 = 6
        // down.
        EXPECT_EQ(layout.m_gapX, 2 * c.factor * 4) << c.n;
        EXPECT_EQ(layout.m_gapY, 2 * c.factor) << c.n;
    }
    // A Table has no gaps whatever the count; its neighbouring cells are parted by a shared line
    // alone.
    const CAncestorsTableStyle table = MakeStyle(6, kGridTable);
    CAncestorsTableLayout layout;
    ASSERT_TRUE(layout.Compute(MakeInput(table, 4000, 8000)));
    EXPECT_EQ(layout.m_gapX, 0);
    EXPECT_EQ(layout.m_gapY, 0);
}

// A 100 x 100 Table of three generations with one-pixel lines, worked out by hand:
// inside the frame 98 x 98; columns 19, 29 and 50 less the lines before them; rows of
// (98 - 7) / 8 = 11 in the last generation, 23 and 47 before it.
TEST(AncestorsTableLayout, SmallTableByHand)
{
    const CAncestorsTableStyle style = MakeStyle(3, kGridTable);
    CAncestorsTableLayout layout;
    ASSERT_TRUE(layout.Compute(MakeInput(style, 100, 100)));
    EXPECT_EQ(layout.m_columnLeft[0], 1);
    EXPECT_EQ(layout.m_columnLeft[1], 21);
    EXPECT_EQ(layout.m_columnLeft[2], 50);
    // Heights build up from the last generation: two rows of 11 and a line make 23, two of 23 and
    // a line make 47.
    EXPECT_EQ(layout.m_columnSize[0].cy, 47);
    EXPECT_EQ(layout.m_columnSize[1].cy, 23);
    EXPECT_EQ(layout.m_columnSize[2].cy, 11);
    EXPECT_EQ(layout.m_usedWidth, 100);
    // The height is 47 + 1 + 47 plus two frame lines, 97. The three pixels lost in dividing the
    // rows stay unused, while the width is filled by the last column.
    EXPECT_EQ(layout.m_usedHeight, 97);
    ASSERT_EQ(layout.GetCellCount(), 14);
    ExpectRect(layout.m_cellRects[0], 1, 1, 20, 48);
    ExpectRect(layout.m_cellRects[1], 1, 49, 20, 96);
    ExpectRect(layout.m_cellRects[2], 21, 1, 49, 24);
    ExpectRect(layout.m_cellRects[3], 21, 25, 49, 48);
    ExpectRect(layout.m_cellRects[6], 50, 1, 99, 12);
    ExpectRect(layout.m_cellRects[7], 50, 13, 99, 24);
    // Row 7 of the last generation starts at 1 + 7 * (11 + 1) = 85.
    ExpectRect(layout.m_cellRects[13], 50, 85, 99, 96);
    EXPECT_STREQ(layout.GetCellPath(4), "MotherFather");
    EXPECT_STREQ(layout.GetCellPath(13), "MotherMotherMother");

    EXPECT_TRUE(HasLine(layout, 20, 1, 21, 96));  // before the grandparents
    EXPECT_TRUE(HasLine(layout, 49, 1, 50, 96));  // before the great grandparents
    EXPECT_TRUE(HasLine(layout, 1, 48, 99, 49));  // between the father's and mother's halves
    // This line starts at column 1, since the father's cell to its left spans both blocks and must
    // not be cut.
    EXPECT_TRUE(HasLine(layout, 21, 24, 99, 25)); // between FatherFather's and FatherMother's blocks
    EXPECT_TRUE(HasLine(layout, 0, 0, 1, 97));    // the outer frame
    // The bottom frame line runs from 1 to 99, between the side lines, which own the corners.
    EXPECT_TRUE(HasLine(layout, 1, 96, 99, 97));

    // Measuring makes the same cells without any line.
    CAncestorsTableLayout measured;
    // The final false turns off linesWanted; cell positions must not depend on it, or measured and
    // drawn tables would differ.
    ASSERT_TRUE(measured.Compute(MakeInput(style, 100, 100, 1, false)));
    EXPECT_TRUE(measured.m_lineRects.empty());
    ExpectRect(measured.m_cellRects[7], 50, 13, 99, 24);
}

TEST(AncestorsTableLayout, TitlesSitAboveACellRowOrAGap)
{
    // Table: the title row (10 + 10/4 = 12) then a line of height M.
    CAncestorsTableStyle table = MakeStyle(3, kGridTable, true);
    AncestorsTableLayoutInput input = MakeInput(table, 100, 200);
    input.titleHeight = 10;
    CAncestorsTableLayout layout;
    ASSERT_TRUE(layout.Compute(input));
    ASSERT_EQ(layout.m_titleRects.size(), 3u);
    ExpectRect(layout.m_titleRects[0], 1, 1, 20, 13);
    EXPECT_TRUE(HasLine(layout, 1, 13, 99, 14));
    EXPECT_EQ(layout.m_cellRects[0].top, 14);
    EXPECT_EQ(layout.m_titleColours[0], kAncestorsNoFill);

    // Boxes: 12 + 2M, framed and shrunk by the line, then the gap (4) below.
    CAncestorsTableStyle boxes = MakeStyle(3, kGridBoxes, true);
    boxes.m_generationLabelBackground = RGB(1, 2, 3);
    input = MakeInput(boxes, 100, 200);
    // Assigning a new input dropped the title height set for the Table, so it has to be set again.
    input.titleHeight = 10;
    ASSERT_TRUE(layout.Compute(input));
    // Column 0 is 20 wide; less the gap of 4 it leaves 16, and a one-pixel frame on both sides
    // gives 1 to 15.
    ExpectRect(layout.m_titleRects[0], 1, 1, 15, 13);
    EXPECT_EQ(layout.m_titleColours[1], RGB(1, 2, 3));
    EXPECT_EQ(layout.m_cellRects[0].top, 14 + 4 + 4 + 1); // titles, gap below, the cell's own gap and frame
}

TEST(AncestorsTableLayout, CellColoursFollowSexAndFallBack)
{
    CAncestorsTableStyle style = MakeStyle(3, kGridTable);
    style.m_bGenderCoded = 1;
    AncestorsTableLayoutInput input = MakeInput(style, 300, 300);
    CAncestorsTableLayout layout;
    ASSERT_TRUE(layout.Compute(input));
    // Every generation starts at an even index, so even cells are fathers and odd cells mothers.
    EXPECT_EQ(layout.m_cellColours[4], RGB(125, 158, 192)); // MotherFather: a sire
    EXPECT_EQ(layout.m_cellColours[5], RGB(255, 192, 203));

    // The input still points at this style, so switching the flag off is enough for the next
    // Compute. Without sex colours a cell takes the box background, or no fill when none is set.
    style.m_bGenderCoded = 0;
    ASSERT_TRUE(layout.Compute(input));
    EXPECT_EQ(layout.m_cellColours[0], kAncestorsNoFill);
    input.boxBackground = RGB(9, 9, 9);
    ASSERT_TRUE(layout.Compute(input));
    EXPECT_EQ(layout.m_cellColours[1], RGB(9, 9, 9));
}

TEST(AncestorsTableLayout, TooSmallOrZeroSharesAreNotComputed)
{
    CAncestorsTableStyle style = MakeStyle(3, kGridTable);
    CAncestorsTableLayout layout;
    // (8 - 7) / 8 rows: no room for eight rows after the lines.
    EXPECT_FALSE(layout.Compute(MakeInput(style, 100, 10)));
    EXPECT_FALSE(layout.IsComputed());
    // At height 20 the rows get (20 - 2 - 7) / 8 = 1 pixel, the smallest row that still computes.
    EXPECT_TRUE(layout.Compute(MakeInput(style, 100, 20)));
    style.m_shares[0].FromDouble(0);
    EXPECT_FALSE(layout.Compute(MakeInput(style, 100, 100)));
    // The temporary style lives until the whole statement ends, so the pointer in the input is
    // valid during Compute.
    EXPECT_FALSE(layout.Compute(MakeInput(MakeStyle(3, kGridTable), 0, 100)));
}

TEST(AncestorsTableLayout, NegativeFramedCellFailsButZeroSizeDoesNot)
{
    // Boxes, one-pixel lines, gap 4: column 0 of 6 leaves 6 - 4 - 2 = 0; of 5, -1.
    CAncestorsTableStyle style = MakeStyle(3, kGridBoxes);
    style.m_shares[0].FromDouble(6);
    // The second share takes up what the first gives away, keeping the sum at 100 with the third
    // at 50. Only column 0 is put to the test.
    style.m_shares[1].FromDouble(44);
    CAncestorsTableLayout layout;
    ASSERT_TRUE(layout.Compute(MakeInput(style, 100, 800)));
    EXPECT_EQ(layout.m_cellRects[0].Width(), 0);
    style.m_shares[0].FromDouble(5);
    style.m_shares[1].FromDouble(45);
    EXPECT_FALSE(layout.Compute(MakeInput(style, 100, 800)));
}

TEST(AncestorsTableLayout, BracketJoinsACellToItsParents)
{
    const CAncestorsTableStyle style = MakeStyle(3, kGridBracketed);
    CAncestorsTableLayout layout;
    ASSERT_TRUE(layout.Compute(MakeInput(style, 1000, 800)));
    // L = M = 2, gap x 32, gap y 8; column 0 is 200 wide, column 1 starts at 200.
    const CRect& father = layout.m_cellRects[0];
    // The right edge is the column's 200 less the gap of 32.
    ExpectRect(father, 0, 8, 168, 392);
    // d = (232 - 168) * 15 / 100 = 9; s1 = 177, s2 = 223, m = 177 + (46 - 2) / 2 = 199,
    // ym = 8 + (384 - 2) / 2 = 199.
    EXPECT_TRUE(HasLine(layout, 177, 199, 199, 201));
    // The two arms lie along the father cell's top and bottom edges. They begin at 201, where the
    // upright ends, and the stem stops at 199, where it begins, so the pieces meet without
    // overlapping.
    EXPECT_TRUE(HasLine(layout, 201, 8, 223, 10));
    EXPECT_TRUE(HasLine(layout, 201, 390, 223, 392));
    EXPECT_TRUE(HasLine(layout, 199, 8, 201, 392));
}

TEST(AncestorsTableLayout, DrawingAtAnotherSizeScalesTheLines)
{
    const CAncestorsTableStyle style = MakeStyle(3, kGridTable);
    AncestorsTableLayoutInput input = MakeInput(style, 200, 200, 3);
    input.referenceWidth = 100;
    input.referenceHeight = 100;
    CAncestorsTableLayout layout;
    ASSERT_TRUE(layout.Compute(input));
    // The thickness of 3 belongs to the reference size of 100; drawn at 200 it doubles to 6 in
    // both directions.
    EXPECT_EQ(layout.m_lineWidths[1].cx, 6);
    EXPECT_EQ(layout.m_lineWidths[1].cy, 6);
}
