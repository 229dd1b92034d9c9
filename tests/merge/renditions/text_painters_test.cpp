// The painters of merge field texts: the lined block's wrapping (measured with a fake font
// in which every character is 10 units wide), the cell counts and rows of the cell painter,
// and what both leave on a bitmap, the design-mode grids included.
#include "core/text/lines.h"
#include "forms/printing/form_output_dlg.h"
#include "merge/merge_painters.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

int FixedWidth(const CString& text)
{
    return 10 * text.GetLength();
}

std::vector<std::string> Lines(const CStringArray& lines)
{
    std::vector<std::string> result;
    for (int i = 0; i < lines.GetSize(); ++i)
        result.emplace_back(lines[i].GetString());
    return result;
}

std::vector<std::string> Wrapped(const char* text, int width)
{
    CStringArray lines, wrapped;
    SplitTextLines(text, lines);
    WrapLinedText(lines, width, FixedWidth, wrapped);
    return Lines(wrapped);
}

TEST(LinedWrapping, AddressPartsGoTwoToALineJoinedWithCommaAndBlank)
{
    // "1 Mill Lane, Hull" is 17 characters: 170 units fit, a third part does not.
    EXPECT_EQ((std::vector<std::string>{"1 Mill Lane, Hull", "York, Ely"}),
              Wrapped("1 Mill Lane,Hull ,  York,Ely", 170));
    // Blank lines and empty parts vanish; each line of the text wraps on its own.
    EXPECT_EQ((std::vector<std::string>{"Ann, Bo", "Cy"}), Wrapped("Ann,,Bo\r\n\r\n, Cy ,\r\n", 70));
}

TEST(LinedWrapping, WordsWrapAtBlanksAndBracketsKeepTheirCommasAndBlanks)
{
    // 10 characters to a line.
    EXPECT_EQ((std::vector<std::string>{"Champion", "Vivezud of", "the Year"}),
              Wrapped("Champion Vivezud of the Year", 100));
    // Neither the comma nor the blank inside the brackets splits; a piece wider than the
    // line stands alone.
    EXPECT_EQ((std::vector<std::string>{"Blue", "(dilute, pale)", "Red"}), Wrapped("Blue (dilute, pale), Red", 100));
    EXPECT_EQ((std::vector<std::string>{"Vivezudland"}), Wrapped("Vivezudland", 30));
    EXPECT_TRUE(Wrapped("", 100).empty());
    EXPECT_TRUE(Wrapped(" , \n ", 100).empty());
}

TEST(CellCounts, WholePitchesAndOneMoreWhenTheRestTakesACell)
{
    struct Case {
        int width;
        double cell, gap;
        int cells;
    } const cases[] = {
        {100, 25, 10, 3}, // 2 pitches = 70, 30 left >= 25
        {95, 25, 10, 3},  // exactly a cell left
        {90, 25, 10, 2},  // 20 left < 25
        {105, 25, 10, 3}, // 3 whole pitches, nothing left
        {24, 25, 10, 0},  // not one cell
        {100, 20, 0, 5},  {0, 25, 10, 0}, {100, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cells, CountCellsPerRow(c.width, c.cell + c.gap, c.cell))
            << c.width << " " << c.cell << " " << c.gap;
}

std::vector<std::string> CellRows(const char* text, int mode, int cells, const char* join = ", ")
{
    CStringArray rows;
    LayOutCellRows(text, mode, join, cells, rows);
    return Lines(rows);
}

TEST(CellRows, WrapKeepsBlanksOnTheirRowAndLongWordsWhole)
{
    const int wrap = 1 | 4;
    EXPECT_EQ((std::vector<std::string>{"RED ", "FOX ", "RUNS"}), CellRows("RED FOX RUNS", wrap, 5));
    EXPECT_EQ((std::vector<std::string>{"AB CD ", "VIVEZUDLAND ", "E"}), CellRows("AB CD VIVEZUDLAND E", wrap, 5));
    // Without wrap each line is one row, however long; trailing blanks are trimmed.
    EXPECT_EQ((std::vector<std::string>{"RED FOX RUNS", "TWO"}), CellRows("RED FOX RUNS  \nTWO \n", 4, 5));
    // One row only: the first line.
    EXPECT_EQ((std::vector<std::string>{"12 High St"}), CellRows("12 High St\nLeeds\n", 0, 5));
}

TEST(CellRows, JoinedLinesBecomeOneBeforeAnythingElse)
{
    EXPECT_EQ((std::vector<std::string>{"12 High St, Leeds"}), CellRows("12 High St\r\nLeeds\r\n", 2 | 4, 40));
    EXPECT_EQ((std::vector<std::string>{"12 High St/Leeds"}), CellRows("12 High St\nLeeds", 2, 40, "/"));
}

class PainterDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        const CRect all(0, 0, kWidth, kHeight);
        dc.FillSolidRect(&all, kWhite);
        font.lfHeight = 20;
        std::strcpy(font.lfFaceName, "Courier New");
        paint.font = &font;
        paint.averageCharWidth = 0;
        paint.charHeight = 20;
        paint.dc = &dc;
        paint.rect = CRect(10, 10, 190, 110);
        paint.clip = CRect(0, 0, kWidth, kHeight);
        paint.unitsPerInchX = paint.unitsPerInchY = 100;
        paint.colour = RGB(0, 0, 0);
    }
    void TearDown() override
    {
        SetFormDesignMode(FALSE);
        dc.SelectObject(old);
    }
    int InkIn(const CRect& area)
    {
        int ink = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                ink += dc.GetPixel(x, y) != kWhite;
        return ink;
    }
    static constexpr int kWidth = 200, kHeight = 120;
    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    // The grid colours of design mode: a row or cell inside the field, and one reaching out.
    static constexpr COLORREF kMergeGridColour = 0x00282828, kMergeGridOverflowColour = 0x000000FF;
    LOGFONT font{};
    CMergeTextPaint paint;
};

TEST_F(PainterDrawTest, LinedBlockPutsEachLineOnItsOwnRow)
{
    // Rows 20 high every 40 units: ink in the rows at 10 and 50, none in the gap between.
    paint.position = 6;
    DrawTextBlock("HHHH\nHHHH", paint, 20, 20, 1);
    EXPECT_GT(InkIn(CRect(10, 10, 190, 30)), 0);
    EXPECT_EQ(0, InkIn(CRect(10, 32, 190, 48)));
    EXPECT_GT(InkIn(CRect(10, 50, 190, 70)), 0);
    EXPECT_EQ(0, InkIn(CRect(10, 72, 190, 120)));
}

TEST_F(PainterDrawTest, LinedBlockWithAPitchUnderOneUnitDrawsNothingAndReturns)
{
    SetFormDesignMode(TRUE);
    for (double pitch : {0.0, 0.4, -5.0}) {
        DrawTextBlock("HHHH\nHHHH", paint, pitch, 0.5, 1);
        EXPECT_EQ(0, InkIn(CRect(0, 0, kWidth, kHeight))) << pitch;
    }
}

TEST_F(PainterDrawTest, CellsUnderOneUnitDrawNothing)
{
    SetFormDesignMode(TRUE);
    DrawTextCells("ABC", paint, 0.4, 20, 5, 0, 0, "");
    DrawTextCells("ABC", paint, 20, 0.4, 5, 0, 4, "");
    EXPECT_EQ(0, InkIn(CRect(0, 0, kWidth, kHeight)));
}

TEST_F(PainterDrawTest, DesignModeFramesEachCellGreyAndTheOneReachingOutRed)
{
    SetFormDesignMode(TRUE);
    // Cells 50 wide at a pitch of 60 in a field 180 wide: cells at 10, 70 and 130, the last
    // reaching to 180, inside; one row only.
    DrawTextCells("", paint, 50, 30, 10, 5, 0, "");
    EXPECT_EQ(kMergeGridColour, dc.GetPixel(10, 20));  // left edge of the first cell
    EXPECT_EQ(kMergeGridColour, dc.GetPixel(70, 20));  // second cell
    EXPECT_EQ(kMergeGridColour, dc.GetPixel(179, 20)); // right edge of the third
    EXPECT_EQ(kWhite, dc.GetPixel(65, 20));            // the gap
    EXPECT_EQ(0, InkIn(CRect(10, 41, 190, 110)));      // no second row
    // Cells 70 wide: the third, at 170, reaches past the field's right edge at 190.
    const CRect all(0, 0, kWidth, kHeight);
    dc.FillSolidRect(&all, kWhite);
    DrawTextCells("", paint, 70, 30, 10, 5, 0, "");
    EXPECT_EQ(kMergeGridColour, dc.GetPixel(90, 20));
    EXPECT_EQ(kMergeGridOverflowColour, dc.GetPixel(170, 20));
    EXPECT_EQ(kWhite, dc.GetPixel(192, 20)); // clipped to the field
}

TEST_F(PainterDrawTest, CellsHoldOneCharacterEachAndStopAtTheRightEdge)
{
    // Cells 20 wide at a pitch of 40: "I I" puts ink in the first and third cells only.
    DrawTextCells("I I", paint, 20, 30, 20, 0, 0, "");
    EXPECT_GT(InkIn(CRect(10, 10, 30, 40)), 0);
    EXPECT_EQ(0, InkIn(CRect(30, 10, 90, 40)));
    EXPECT_GT(InkIn(CRect(90, 10, 110, 40)), 0);
    EXPECT_EQ(0, InkIn(CRect(10, 40, 190, 110)));
}

} // namespace
