// The program's own record list (record_list_fixture.h: 100,000 records by name, three
// columns) in a window of 800 x 600: painting the full window, and paging down (Page Down
// and the repaint it brings), against drawing the texts of the same visible cells on a
// memory bitmap with the same font, the texts read out of the records beforehand. The
// counter "x_bitmap" is each list figure divided by the bitmap figure of the same run
// (goal: 2 or less, checked). After the timed paints what the list shows is checked cell by
// cell against the texts its rows must show: a list that paints other rows or other texts
// fails the run.
// Run headless: QT_QPA_PLATFORM=offscreen build-bench/bench/list_window_bench
#include "bench/record_list_fixture.h"
#include "core/desktop/shared_drawing.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/windows/messages.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

namespace {

using namespace benchlist;

constexpr int kWidth = 800, kHeight = 600;
constexpr double kGoal = 2.0;

double g_bitmapClockPerPaint = 0;

// The same cells' texts drawn straight on a memory bitmap: fill each row, draw each text.
void BM_BitmapTexts(benchmark::State& state)
{
    ListFixture& f = Fixture();
    ShownList shown(f.byName, kWidth, kHeight);
    CRecordListWnd& list = shown.list;
    const int rowHeight = list.GetRowHeight();
    const int rows = list.GetRowsShown();
    const int top = list.GetRowsTop();
    const int columns = list.GetColumnCount();
    std::vector<CRect> cells;
    for (int c = 0; c < columns; ++c) {
        CRect cell(0, 0, kWidth, rowHeight);
        list.GetColumnRect(c, &cell);
        cells.push_back(cell);
    }
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    CFont* oldFont = dc.SelectObject(&GetListFont());
    LONG first = 0;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        for (int r = 0; r < rows; ++r) {
            const CRect row(0, top + r * rowHeight, kWidth, top + (r + 1) * rowHeight);
            dc.FillSolidRect(&row, RGB(240, 240, 240));
            for (int c = 0; c < columns; ++c) {
                const CRect cell(cells[std::size_t(c)].left, row.top, cells[std::size_t(c)].right, row.bottom);
                const std::string text = f.CellText(false, first + r, c);
                dc.ExtTextOut(cell.left + 2, cell.top, ETO_OPAQUE | ETO_CLIPPED, &cell, text.c_str(),
                              static_cast<UINT>(text.size()), nullptr);
            }
        }
        first = (first + rows) % (kRecords - rows);
    }
    g_bitmapClockPerPaint = static_cast<double>(std::clock() - start) / static_cast<double>(state.iterations());
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BitmapTexts)->Unit(benchmark::kMicrosecond);

// Processor time, not wall time: the machines that run this are often busy with other
// work. The list's figure over the bitmap's, checked against the goal; then what the list
// shows.
void Report(benchmark::State& state, std::clock_t start, CRecordListWnd& list)
{
    const double perPaint = static_cast<double>(std::clock() - start) / static_cast<double>(state.iterations());
    state.counters["top"] = list.GetTopIndex();
    const std::string differs =
        ShownDiffers(list, [](LONG row, int column) { return Fixture().CellText(false, row, column); });
    if (!differs.empty()) {
        state.SkipWithError(differs.c_str());
        return;
    }
    if (g_bitmapClockPerPaint <= 0)
        return;
    const double ratio = perPaint / g_bitmapClockPerPaint;
    state.counters["x_bitmap"] = ratio;
    if (ratio > kGoal) {
        char text[160];
        std::snprintf(text, sizeof text, "the list took %.2f times drawing the same texts on a bitmap (goal: %.1f)",
                      ratio, kGoal);
        state.SkipWithError(text);
    }
}

void BM_ListFullPaint(benchmark::State& state)
{
    ShownList shown(Fixture().byName, kWidth, kHeight);
    CRecordListWnd& list = shown.list;
    list.SetCurrent(500);
    list.EnsureCurrentVisible(TRUE);
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        list.Redraw(TRUE);
        VlRenderWindow(&list);
    }
    state.counters["rows"] = list.GetRowsShown();
    Report(state, start, list);
}
BENCHMARK(BM_ListFullPaint)->Unit(benchmark::kMicrosecond);

void BM_ListPageDown(benchmark::State& state)
{
    ShownList shown(Fixture().byName, kWidth, kHeight);
    CRecordListWnd& list = shown.list;
    list.SetCurrent(0);
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        if (list.GetCurrent() >= kRecords - 1) {
            state.PauseTiming();
            list.SetCurrent(0);
            list.ScrollTo(0, 0);
            state.ResumeTiming();
        }
        list.SendMessage(WM_KEYDOWN, VK_NEXT, 1);
        VlRenderWindow(&list);
    }
    Report(state, start, list);
}
BENCHMARK(BM_ListPageDown)->Unit(benchmark::kMicrosecond);

} // namespace
