// Column widths: declared, remembered and shared out.
#include "tests/lists/listwnd/list_fixture.h"

using namespace listtest;

namespace {
class ColumnListTest : public ListWndTest {
protected:
    void SetUp() override
    {
        ListWndTest::SetUp();
        ResetListWndExtents();
    }
    void TearDown() override
    {
        if (columns.m_hWnd)
            columns.DestroyWindow();
        ResetListWndExtents();
        ListWndTest::TearDown();
    }
    CColumnListWnd columns;
};
} // namespace

TEST_F(ColumnListTest, SpareWidthGoesToColumnsInProportionWithTheAverageShareForAColumnDeclaringNone)
{
    // Measured without a window: the natural widths.
    columns.RemoveAllColumns();
    columns.AddColumn("Name", 10);
    columns.AddColumn("Sex", 0);
    columns.MeasureColumns();
    const int first = columns.GetColumn(0)->m_nWidth;
    const int second = columns.GetColumn(1)->m_nWidth;
    const int natural = columns.GetContentWidth();
    // 1 + first + 1 + 2 + second + 2
    EXPECT_EQ(natural, first + second + 6);

    // In a window 300 pixels wider: T = 10 + (2 - 1) x 10 / 1 = 20, unit = 15, so the first
    // column grows by 10 x 15 and the second by the average share 10 x 15.
    ASSERT_TRUE(columns.CreateListWnd(WS_VISIBLE, CRect(0, 0, natural + 300, 200), &parent, 102));
    columns.MeasureColumns();
    columns.SetItemCount(3);
    EXPECT_EQ(columns.GetColumn(0)->m_nWidth, first + 150);
    EXPECT_EQ(columns.GetColumn(1)->m_nWidth, second + 150);
    EXPECT_EQ(columns.GetColumn(1)->m_nLeft, 1 + first + 150 + 1 + 2);
    EXPECT_EQ(columns.GetContentWidth(), natural + 300);
}

TEST_F(ColumnListTest, RememberedWidthsAreKeptExactlyAndSpareWidthStaysEmpty)
{
    SetListWndExtent("a", 70);
    SetListWndExtent("b", 40);
    ASSERT_TRUE(columns.CreateListWnd(WS_VISIBLE, CRect(0, 0, 380, 200), &parent, 102));
    columns.RemoveAllColumns();
    columns.AddColumn("A", 10, 0, "a");
    columns.AddColumn("B", 5, 0, "b");
    columns.MeasureColumns();
    EXPECT_EQ(columns.GetColumn(0)->m_nWidth, 70);
    EXPECT_EQ(columns.GetColumn(1)->m_nWidth, 40);
    EXPECT_EQ(columns.GetColumn(0)->m_nLeft, 1);
    EXPECT_EQ(columns.GetColumn(1)->m_nLeft, 1 + 70 + 1 + 2);
    EXPECT_EQ(columns.GetContentWidth(), 1 + 70 + 1 + 2 + 40 + 2);
}
