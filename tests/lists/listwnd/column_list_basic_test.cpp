// Column widths: declared, remembered and shared out.
#include "tests/lists/listwnd/list_fixture.h"

using namespace listtest;

#include "controls/popup_support.h"
#include "platform/windows/cursor.h"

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

TEST_F(ColumnListTest, ANewWidthHandsTheSpareWidthOutAgain)
{
    columns.RemoveAllColumns();
    columns.AddColumn("Name", 10);
    columns.AddColumn("Sex", 0);
    columns.MeasureColumns();
    const int natural = columns.GetContentWidth();
    ASSERT_TRUE(columns.CreateListWnd(WS_VISIBLE, CRect(0, 0, natural + 300, 200), &parent, 102));
    columns.MeasureColumns();
    columns.SetItemCount(3);
    ASSERT_EQ(columns.GetContentWidth(), natural + 300);
    const auto clientWidth = [&] {
        CRect client;
        columns.GetClientRect(&client);
        return client.Width();
    };
    // Narrower: the columns give the width back, so no scroll bar is needed for it.
    columns.MoveWindow(0, 0, natural + 100, 200);
    EXPECT_EQ(columns.GetContentWidth(), natural + 100);
    EXPECT_EQ(clientWidth(), natural + 100) << "a horizontal scroll bar for width nobody needs";
    // Narrower than the columns need: their own widths, and the list scrolls.
    columns.MoveWindow(0, 0, natural - 20, 200);
    EXPECT_EQ(columns.GetContentWidth(), natural);
    // Wider again: the columns fill it, no empty strip at the right.
    columns.MoveWindow(0, 0, natural + 200, 200);
    EXPECT_EQ(columns.GetContentWidth(), natural + 200);
    EXPECT_EQ(columns.GetColumn(0)->m_nWidth + columns.GetColumn(1)->m_nWidth + 6, clientWidth());
    // More rows than fit: the vertical bar's width comes off the columns, not as a scroll bar.
    columns.SetItemCount(200);
    columns.MoveWindow(0, 0, natural + 150, 200);
    EXPECT_LT(clientWidth(), natural + 150) << "no vertical scroll bar";
    EXPECT_LE(columns.GetContentWidth(), clientWidth());
    EXPECT_GT(columns.GetContentWidth(), natural + 100);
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

TEST_F(ColumnListTest, AHeadingWiderThanItsDeclaredWidthGivesTheHeadingWidthAndTen)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&GetListBoldFont());
    const int heading = dc.GetTextExtent(CString("A rather long heading")).cx;
    dc.SelectObject(old);
    columns.RemoveAllColumns();
    columns.AddColumn("A rather long heading", -5);
    columns.AddColumn("B", -200);
    columns.MeasureColumns();
    EXPECT_EQ(columns.GetColumn(0)->m_nWidth, heading + 10);
    EXPECT_EQ(columns.GetColumn(1)->m_nWidth, 200);
    // The bands: the bold font's height + 6 above the rows, 2 below.
    EXPECT_EQ(columns.GetHeaderHeight(), GetListBoldFontHeight() + 6);
    EXPECT_EQ(columns.GetFooterHeight(), 2);
    EXPECT_GE(columns.GetRowHeight(), 15);
}

namespace {
// Three columns 100, 80 and 60 pixels wide, the first two remembered under keys.
class ColumnResizeTest : public ColumnListTest {
protected:
    void SetUp() override
    {
        ColumnListTest::SetUp();
        SetListWndExtent("one", 100);
        SetListWndExtent("two", 80);
        SetListWndExtent("three", 60);
        ASSERT_TRUE(columns.CreateListWnd(WS_VISIBLE, CRect(0, 0, 380, 200), &parent, 102));
        columns.RemoveAllColumns();
        columns.AddColumn("One", 10, 0, "one");
        columns.AddColumn("Two", 10, 0, "two");
        columns.AddColumn("Three", 10, 0, "three");
        columns.MeasureColumns();
        columns.SetItemCount(20);
        rowY = columns.GetRowsTop() + 5;
    }
    // The right edge of column 0: 1 + 100 + 1.
    static constexpr int kEdge = 102;
    int rowY = 0;
};
} // namespace

TEST_F(ColumnResizeTest, DraggingAnEdgeResizesTheColumnMovesTheOthersAndRemembersTheWidth)
{
    ASSERT_EQ(columns.FindColumnEdge(kEdge), 0);
    ASSERT_EQ(columns.FindColumnEdge(kEdge + 2), 0);
    ASSERT_EQ(columns.FindColumnEdge(kEdge + 3), -1);
    VlSendMouseButton(&columns, CPoint(kEdge, rowY), true);
    EXPECT_EQ(columns.GetResizingColumn(), 0);
    EXPECT_EQ(columns.GetOverlayRectCount(), 1); // the resize line
    RECT clip{};
    ASSERT_TRUE(GetClipCursor(&clip));
    // From the column's left + 4 to the right edge of the view (the client area beside the
    // vertical bar), over the rows.
    CRect client;
    columns.GetClientRect(&client);
    CRect allowed(1 + 4, columns.GetRowsTop(), client.right + 1, columns.GetRowsBottom());
    columns.ClientToScreen(&allowed);
    EXPECT_EQ(clip.left, allowed.left);
    EXPECT_EQ(clip.top, allowed.top);
    EXPECT_EQ(clip.right, allowed.right);
    EXPECT_EQ(clip.bottom, allowed.bottom);
    VlSendMouseMove(&columns, CPoint(kEdge + 30, rowY), true);
    EXPECT_EQ(columns.GetOverlayRectCount(), 1);
    VlSendMouseButton(&columns, CPoint(kEdge + 30, rowY), false);
    EXPECT_EQ(columns.GetOverlayRectCount(), 0);
    EXPECT_EQ(columns.GetResizingColumn(), -1);
    EXPECT_EQ(columns.GetColumn(0)->m_nWidth, 130);
    EXPECT_EQ(columns.GetColumn(1)->m_nLeft, 1 + 130 + 1 + 2);
    EXPECT_EQ(columns.GetColumn(2)->m_nLeft, 1 + 130 + 1 + 2 + 80 + 1 + 2);
    EXPECT_EQ(GetListWndExtent("one"), 130);
    EXPECT_EQ(columns.GetContentWidth(), 1 + 130 + 1 + 2 + 80 + 1 + 2 + 60 + 2);
    // The pointer is free again.
    ASSERT_TRUE(GetClipCursor(&clip));
    EXPECT_TRUE(clip.left != allowed.left || clip.right != allowed.right || clip.top != allowed.top);
}

TEST_F(ColumnResizeTest, ADragStopsAtTheColumnsLeftPlusFourAndLeavingThreePixelsChangesNothing)
{
    VlSendMouseButton(&columns, CPoint(kEdge, rowY), true);
    VlSendMouseMove(&columns, CPoint(0, rowY), true);
    VlSendMouseButton(&columns, CPoint(0, rowY), false);
    // Limited to left + 4 = 5: a width of 100 + (5 - 102) = 3 is refused.
    EXPECT_EQ(columns.GetColumn(0)->m_nWidth, 100);
    EXPECT_EQ(GetListWndExtent("one"), 100);
    // One pixel further right leaves 4, which is taken.
    VlSendMouseButton(&columns, CPoint(kEdge, rowY), true);
    VlSendMouseButton(&columns, CPoint(6, rowY), false);
    EXPECT_EQ(columns.GetColumn(0)->m_nWidth, 4);
}

TEST_F(ColumnResizeTest, TheLastColumnAndAColumnWithoutAKeyCannotBeResized)
{
    const CListColumn* last = columns.GetColumn(2);
    EXPECT_EQ(columns.FindColumnEdge(last->m_nLeft + last->m_nWidth + last->m_nRightMargin), -1);
    columns.GetColumn(1)->m_strKey.Empty();
    const CListColumn* second = columns.GetColumn(1);
    EXPECT_EQ(columns.FindColumnEdge(second->m_nLeft + second->m_nWidth + second->m_nRightMargin), -1);
    // A press there is an ordinary click on the row.
    VlSendMouseButton(&columns, CPoint(second->m_nLeft + second->m_nWidth + 1, rowY + 20), true);
    VlSendMouseButton(&columns, CPoint(second->m_nLeft + second->m_nWidth + 1, rowY + 20), false);
    EXPECT_EQ(columns.GetResizingColumn(), -1);
    EXPECT_EQ(columns.GetCurrent(), 1);
}

TEST_F(ColumnResizeTest, CellModeMovesTheCurrentCellAndAsksToEditOnASecondClick)
{
    columns.SetCellMode(TRUE);
    columns.MeasureColumns();
    EXPECT_EQ(columns.GetCurrentColumn(), 0);
    parent.notices.clear();
    const int y = columns.GetRowsTop() + 3 * 20 + 5;
    const int secondX = columns.GetColumn(1)->m_nLeft + 10;
    VlSendMouseClick(&columns, CPoint(secondX, y));
    EXPECT_EQ(columns.GetCurrent(), 3);
    EXPECT_EQ(columns.GetCurrentColumn(), 1);
    VlSendMouseClick(&columns, CPoint(secondX, y));
    // The click reports the edit, then the selection (again).
    EXPECT_EQ(Codes(), (std::vector<UINT>{LWN_SELCHANGED, LWN_EDITCELL, LWN_SELCHANGED}));
    ASSERT_EQ(parent.notices.size(), 3u);
    EXPECT_EQ(parent.notices[1].index, 3);
    EXPECT_EQ(parent.notices[1].flags, 1); // the column
    // The cell widened by its margins: from 2 before its content to 1 after it.
    EXPECT_EQ(parent.editRect.left, columns.GetColumn(1)->m_nLeft - 2);
    EXPECT_EQ(parent.editRect.right, columns.GetColumn(1)->m_nLeft + 80 + 1);
    // Left twice reaches the first column and stops there; Right from the last stays.
    columns.SetFocus();
    VlSendSystemKey(&columns, VK_LEFT);
    VlSendSystemKey(&columns, VK_LEFT);
    EXPECT_EQ(columns.GetCurrentColumn(), 0);
    VlSendSystemKey(&columns, VK_RIGHT);
    VlSendSystemKey(&columns, VK_RIGHT);
    VlSendSystemKey(&columns, VK_RIGHT);
    EXPECT_EQ(columns.GetCurrentColumn(), 2);
}

TEST_F(ColumnResizeTest, OutsideCellModeLeftWithNoCurrentColumnDoesNothingAndAClickNeverEdits)
{
    EXPECT_EQ(columns.GetCurrentColumn(), -1);
    columns.SetFocus();
    VlSendSystemKey(&columns, VK_LEFT);
    EXPECT_EQ(columns.GetCurrentColumn(), -1);
    parent.notices.clear();
    const int y = columns.GetRowsTop() + 5;
    VlSendMouseClick(&columns, CPoint(20, y));
    VlSendMouseClick(&columns, CPoint(20, y));
    for (const Notice& n : parent.notices)
        EXPECT_NE(n.code, LWN_EDITCELL);
}

TEST_F(ColumnResizeTest, EachVisibleCellIsPaintedByTheParentWithItsRowAndColumn)
{
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    parent.cellsPainted = 0;
    ASSERT_TRUE(VlGrabWindowPixels(&columns, w, h, pixels));
    // 20 rows of which 8 fit in the rows area (200 - heading - footer), 3 columns each,
    // and the partly shown ninth row.
    const int rows = columns.GetRowsShown();
    EXPECT_EQ(parent.cellsPainted, rows * 3);
}

TEST_F(ColumnResizeTest, ARightClickNamesTheCellUnderThePoint)
{
    struct CRecordingColumns : CColumnListWnd {
        void OnCellRightClick(int, int row, int column, int, int) override { cells.push_back({row, column}); }
        std::vector<std::pair<int, int>> cells;
    } recording;
    ASSERT_TRUE(recording.CreateListWnd(WS_VISIBLE, CRect(0, 0, 380, 200), &parent, 103));
    recording.RemoveAllColumns();
    recording.AddColumn("One", -100, 0, "one");
    recording.AddColumn("Two", -80, 0, "two");
    recording.MeasureColumns();
    recording.SetItemCount(5);
    const int y = recording.GetRowsTop() + 2 * 20 + 5;
    VlSendMouseClick(&recording, CPoint(50, y), true);
    VlSendMouseClick(&recording, CPoint(recording.GetColumn(1)->m_nLeft + 5, y), true);
    recording.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(0xFFFF, 0xFFFF));
    EXPECT_EQ(recording.cells, (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {2, -1}}));
    recording.DestroyWindow();
}
