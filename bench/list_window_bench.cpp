// A column list of 100,000 rows in a window of 800 x 600: painting the full window, and
// paging down (Page Down and the repaint it brings), against drawing the texts of the same
// visible cells on a memory bitmap with the same font. The counter "x_bitmap" is each list
// figure divided by the bitmap figure of the same run (goal: 2 or less).
// Run headless: QT_QPA_PLATFORM=offscreen build-bench/bench/list_window_bench
#include "controls/popup_support.h"
#include "core/desktop/shared_drawing.h"
#include "lists/listwnd/column_list_wnd.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/windows/messages.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdio>

namespace {

constexpr int kRows = 100000;
constexpr int kWidth = 800, kHeight = 600;
constexpr int kColumns = 5;
const int kColumnWidths[kColumns] = {-220, -90, -120, -160, -150};

// The cell text of a row and column, as a record list would give it.
int CellText(char* out, int row, int column)
{
    static const char* const kWords[kColumns] = {"Hartwell Meadow Sorrel", "F", "12/03/2021", "Longacre Fennel",
                                                 "Brackenhill Tansy"};
    return std::snprintf(out, 64, "%s %d", kWords[column], row);
}

class CBenchList : public CColumnListWnd {
public:
    void DrawItem(CDC* pDC, const CRect& rect, int index, BOOL isCurrent) override
    {
        ++rowsDrawn;
        CColumnListWnd::DrawItem(pDC, rect, index, isCurrent);
    }
    long long rowsDrawn = 0;
    void DrawCell(CDC* pDC, const CRect& rect, BOOL selected, COLORREF text, COLORREF back, int row, int column,
                  int) override
    {
        char buffer[64];
        CellText(buffer, row, column);
        DrawCellText(pDC, rect, selected, text, back, buffer);
    }
};

struct ListSetup {
    ListSetup()
    {
        RefreshSystemColors();
        parent.CreateEx(0, nullptr, "Bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth + 20, kHeight + 20, nullptr,
                        nullptr);
        list.CreateListWnd(WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &parent, 100);
        list.RemoveAllColumns();
        for (int c = 0; c < kColumns; ++c)
            list.AddColumn("Heading", kColumnWidths[c]);
        list.MeasureColumns();
        list.SetItemCount(kRows);
    }
    ~ListSetup()
    {
        list.DestroyWindow();
        parent.DestroyWindow();
    }
    CWnd parent;
    CBenchList list;
};

double g_bitmapClockPerPaint = 0;

// The same cells' texts drawn straight on a memory bitmap: fill each row, draw each text.
void BM_BitmapTexts(benchmark::State& state)
{
    ListSetup setup;
    const int rowHeight = setup.list.GetRowHeight();
    const int rows = setup.list.GetRowsShown();
    const int top = setup.list.GetRowsTop();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    CFont* oldFont = dc.SelectObject(&GetListFont());
    int first = 0;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        for (int r = 0; r < rows; ++r) {
            const CRect row(0, top + r * rowHeight, kWidth, top + (r + 1) * rowHeight);
            dc.FillSolidRect(&row, RGB(240, 240, 240));
            for (int c = 0; c < kColumns; ++c) {
                const CListColumn* column = setup.list.GetColumn(c);
                CRect cell(column->m_nLeft, row.top, column->m_nLeft + column->m_nWidth, row.bottom);
                char buffer[64];
                const int n = CellText(buffer, first + r, c);
                dc.ExtTextOut(cell.left + 2, cell.top, ETO_OPAQUE | ETO_CLIPPED, &cell, buffer, static_cast<UINT>(n),
                              nullptr);
            }
        }
        first = (first + rows) % (kRows - rows);
    }
    g_bitmapClockPerPaint = static_cast<double>(std::clock() - start) / static_cast<double>(state.iterations());
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BitmapTexts)->Unit(benchmark::kMicrosecond);

// Processor time, not wall time: the machines that run this are often busy with other work.
void Report(benchmark::State& state, std::clock_t start)
{
    const double perPaint = static_cast<double>(std::clock() - start) / static_cast<double>(state.iterations());
    if (g_bitmapClockPerPaint > 0)
        state.counters["x_bitmap"] = perPaint / g_bitmapClockPerPaint;
}

void BM_ListFullPaint(benchmark::State& state)
{
    ListSetup setup;
    setup.list.SetCurrent(500);
    setup.list.EnsureCurrentVisible(TRUE);
    const std::clock_t start = std::clock();
    setup.list.rowsDrawn = 0;
    for (auto _ : state) {
        setup.list.Redraw(TRUE);
        VlRenderWindow(&setup.list);
    }
    Report(state, start);
    state.counters["rows"] = setup.list.GetRowsShown();
    // Every paint drew every row shown.
    state.counters["rows_drawn"] =
        static_cast<double>(setup.list.rowsDrawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ListFullPaint)->Unit(benchmark::kMicrosecond);

void BM_ListPageDown(benchmark::State& state)
{
    ListSetup setup;
    setup.list.SetCurrent(0);
    setup.list.rowsDrawn = 0;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        if (setup.list.GetCurrent() >= kRows - 1) {
            state.PauseTiming();
            setup.list.SetCurrent(0);
            setup.list.ScrollTo(0, 0);
            state.ResumeTiming();
        }
        setup.list.SendMessage(WM_KEYDOWN, VK_NEXT, 1);
        VlRenderWindow(&setup.list);
    }
    Report(state, start);
    state.counters["rows_drawn"] =
        static_cast<double>(setup.list.rowsDrawn) / static_cast<double>(state.iterations());
    state.counters["top"] = setup.list.GetTopIndex();
}
BENCHMARK(BM_ListPageDown)->Unit(benchmark::kMicrosecond);

} // namespace
