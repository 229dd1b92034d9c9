// The text painters of the merge fields: wrapping on ruled lines measured with a fixed-width
// stand-in for a font, the cells of a row and the rows of cells, and what the painters
// refuse to draw.
#include "forms/printing/form_output_dlg.h"
#include "merge/merge_painters.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Items(const CStringArray& list)
{
    std::vector<std::string> items;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        items.push_back(list[i].GetString());
    return items;
}

// Ten units a character.
int Fixed(const CString& text)
{
    return text.GetLength() * 10;
}

std::vector<std::string> Wrap(std::vector<const char*> lines, int width)
{
    CStringArray in, out;
    for (const char* line : lines)
        in.Add(line);
    WrapLinedText(in, width, Fixed, out);
    return Items(out);
}

TEST(MergeLinedText, AddressPartsTwoToALine)
{
    // "Aa, Bb" is 60 units; a third part would need 100.
    EXPECT_EQ(Wrap({"Aa, Bb, Cc, Dd"}, 70), (std::vector<std::string>{"Aa, Bb", "Cc, Dd"}));
    // Blank lines vanish; pieces are trimmed and empty ones dropped.
    EXPECT_EQ(Wrap({"Aa ,Bb", "", "  ", ",,Cc"}, 70), (std::vector<std::string>{"Aa, Bb", "Cc"}));
}

TEST(MergeLinedText, WordsOfALongPartWrapAtBlanks)
{
    // First at commas: "12 High Street" and "Leeds" do not fit one line together; then the
    // first, 140 units, at its blanks.
    EXPECT_EQ(Wrap({"12 High Street, Leeds"}, 100), (std::vector<std::string>{"12 High", "Street", "Leeds"}));
    // A word longer than the line stays whole on its own line.
    EXPECT_EQ(Wrap({"Quenmarshire x"}, 50), (std::vector<std::string>{"Quenmarshire", "x"}));
}

TEST(MergeLinedText, CommasInsideBracketsDoNotSplit)
{
    // "Ash (grey, white)" is exactly the 170 units of the line, and is not cut at its blank
    // inside the brackets either.
    EXPECT_EQ(Wrap({"Ash (grey, white), Leeds"}, 170), (std::vector<std::string>{"Ash (grey, white)", "Leeds"}));
    EXPECT_EQ(Wrap({"Ash (grey, white), Leeds"}, 100), (std::vector<std::string>{"Ash", "(grey, white)", "Leeds"}));
}

TEST(MergeCells, CellsPerRow)
{
    EXPECT_EQ(CountCellsPerRow(100, 10, 8), 10);
    EXPECT_EQ(CountCellsPerRow(107, 10, 8), 10);
    EXPECT_EQ(CountCellsPerRow(108, 10, 8), 11); // the rest still holds a cell
    EXPECT_EQ(CountCellsPerRow(5, 10, 8), 0);
    EXPECT_EQ(CountCellsPerRow(100, 0, 8), 0);
}

TEST(MergeCells, RowsOfCells)
{
    CStringArray rows;
    // One row: the first line only, trailing blanks gone.
    LayOutCellRows("Ash  \r\nGrey", 0, nullptr, 10, rows);
    EXPECT_EQ(Items(rows), (std::vector<std::string>{"Ash"}));
    // Several rows, one a line.
    LayOutCellRows("Ash\nGrey", 4, nullptr, 10, rows);
    EXPECT_EQ(Items(rows), (std::vector<std::string>{"Ash", "Grey"}));
    // Joined first.
    LayOutCellRows("12 High St\nLeeds\n", 4 | 2, ", ", 40, rows);
    EXPECT_EQ(Items(rows), (std::vector<std::string>{"12 High St, Leeds"}));
    // Words wrapped into rows of six cells; a word longer than a row stays whole.
    LayOutCellRows("ab cd efghijkl m", 4 | 1, nullptr, 6, rows);
    EXPECT_EQ(Items(rows), (std::vector<std::string>{"ab cd ", "efghijkl ", "m"}));
}

TEST(MergeCells, Rounding)
{
    EXPECT_EQ(RoundMergeUnits(0.4), 0);
    EXPECT_EQ(RoundMergeUnits(0.5), 1);
    EXPECT_EQ(RoundMergeUnits(2.49), 2);
}

class MergePainting : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(200, 100, 1, 32, nullptr);
        m_old = m_dc.SelectObject(&m_bitmap);
        const CRect all(0, 0, 200, 100);
        m_dc.FillSolidRect(&all, RGB(255, 255, 255));
        m_paint.dc = &m_dc;
        m_paint.rect = CRect(10, 10, 190, 90);
        m_paint.clip = CRect(0, 0, 200, 100);
        m_paint.charHeight = 16;
        m_paint.averageCharWidth = 8;
        m_paint.colour = RGB(0, 0, 0);
        m_font.lfHeight = 16;
        strcpy(m_font.lfFaceName, "Courier New");
        m_paint.font = &m_font;
    }
    void TearDown() override
    {
        SetFormDesignMode(FALSE);
        m_dc.SelectObject(m_old);
    }
    int InkedPixels()
    {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (m_dc.GetPixel(x, y) != RGB(255, 255, 255))
                    ++n;
        return n;
    }

    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
    LOGFONT m_font{};
    CMergeTextPaint m_paint;
};

TEST_F(MergePainting, TextIsDrawnInsideTheField)
{
    DrawTextBlock("Ash Grey", m_paint, 0, 0, 0);
    EXPECT_GT(InkedPixels(), 0);
    for (int x = 0; x < 200; ++x)
        EXPECT_EQ(m_dc.GetPixel(x, 5), RGB(255, 255, 255)) << x;
}

TEST_F(MergePainting, LinesCloserThanOneUnitDrawNothing)
{
    SetFormDesignMode(TRUE);
    DrawTextBlock("Ash, Grey", m_paint, 0.3, 0.3, 1);
    DrawTextBlock("Ash, Grey", m_paint, -5, 2, 1);
    EXPECT_EQ(InkedPixels(), 0);
    DrawTextBlock("Ash, Grey", m_paint, 20, 5, 1);
    EXPECT_GT(InkedPixels(), 0);
}

TEST_F(MergePainting, CellsUnderOneUnitDrawNothing)
{
    SetFormDesignMode(TRUE);
    DrawTextCells("Ash", m_paint, 0.4, 20, 2, 0, 0, nullptr);
    DrawTextCells("Ash", m_paint, 10, 0.4, 2, 0, 4, nullptr);
    EXPECT_EQ(InkedPixels(), 0);
    DrawTextCells("Ash", m_paint, 10, 20, 2, 0, 0, nullptr);
    EXPECT_GT(InkedPixels(), 0);
}

TEST_F(MergePainting, DesignModeGridIsRedWhereItRunsPastTheField)
{
    SetFormDesignMode(TRUE);
    // Cells 50 wide at a pitch of 60 in a field from 10 to 170: cells from 10, 70 and 130;
    // the third ends at 180, past the field, and is drawn in red where it lies inside.
    m_paint.rect = CRect(10, 10, 170, 40);
    DrawTextCells("", m_paint, 50, 30, 10, 0, 0, nullptr);
    const COLORREF grey = RGB(0x28, 0x28, 0x28), red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    EXPECT_EQ(m_dc.GetPixel(10, 20), grey);
    EXPECT_EQ(m_dc.GetPixel(59, 20), grey);
    EXPECT_EQ(m_dc.GetPixel(65, 20), white); // the gap
    EXPECT_EQ(m_dc.GetPixel(70, 20), grey);
    EXPECT_EQ(m_dc.GetPixel(130, 20), red);
    EXPECT_EQ(m_dc.GetPixel(150, 10), red);
    EXPECT_EQ(m_dc.GetPixel(175, 10), white); // outside the field
    EXPECT_EQ(m_dc.GetPixel(20, 45), white);  // one row only
}

} // namespace
