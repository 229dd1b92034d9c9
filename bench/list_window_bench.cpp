// The program's own record list (record_list_fixture.h: 100,000 records by name, three
// columns) in a window of 800 x 600: painting the full window, and paging down (Page Down
// and the repaint it brings), against drawing the texts of the same visible cells on a
// memory bitmap with the same font, the texts read out of the records beforehand. The
// counter "x_bitmap" is each list figure divided by the bitmap figure of the same run
// (goal: 2 or less, checked), the two timed in turn, round by round, in this thread's
// processor time. After the timed paints what the list shows is checked cell by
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
#include <string>
#include <vector>

namespace {

using namespace benchlist;

constexpr int kWidth = 800, kHeight = 600;
constexpr double kGoal = 2.0;

// Processor time of this thread in seconds: the machines that run this are often busy with
// other work, and only what this thread spends counts.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The same cells' texts drawn straight on a memory bitmap: fill each row, draw each text,
// a page further down at each paint.
class CBitmapTexts {
public:
    explicit CBitmapTexts(CRecordListWnd& list)
        : m_rowHeight(list.GetRowHeight()), m_rows(list.GetRowsShown()), m_top(list.GetRowsTop())
    {
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            CRect cell(0, 0, kWidth, m_rowHeight);
            list.GetColumnRect(c, &cell);
            m_cells.push_back(cell);
        }
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        m_oldBitmap = m_dc.SelectObject(&m_bitmap);
        m_oldFont = m_dc.SelectObject(&GetListFont());
    }
    ~CBitmapTexts()
    {
        m_dc.SelectObject(m_oldFont);
        m_dc.SelectObject(m_oldBitmap);
    }
    void Paint()
    {
        ListFixture& f = Fixture();
        for (int r = 0; r < m_rows; ++r) {
            const CRect row(0, m_top + r * m_rowHeight, kWidth, m_top + (r + 1) * m_rowHeight);
            m_dc.FillSolidRect(&row, RGB(240, 240, 240));
            for (std::size_t c = 0; c < m_cells.size(); ++c) {
                const CRect cell(m_cells[c].left, row.top, m_cells[c].right, row.bottom);
                const std::string text = f.CellText(false, m_first + r, int(c));
                m_dc.ExtTextOut(cell.left + 2, cell.top, ETO_OPAQUE | ETO_CLIPPED, &cell, text.c_str(),
                                static_cast<UINT>(text.size()), nullptr);
            }
        }
        m_first = (m_first + m_rows) % (kRecords - m_rows);
    }
    int Rows() const { return m_rows; }

private:
    int m_rowHeight, m_rows, m_top;
    std::vector<CRect> m_cells;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    CFont* m_oldFont = nullptr;
    LONG m_first = 0;
};

void BM_BitmapTexts(benchmark::State& state)
{
    ShownList shown(Fixture().byName, kWidth, kHeight);
    CBitmapTexts bitmap(shown.list);
    for (auto _ : state)
        bitmap.Paint();
    state.counters["rows"] = bitmap.Rows();
}
BENCHMARK(BM_BitmapTexts)->Unit(benchmark::kMicrosecond);

// Each round paints the bitmap's texts once and does the list's step once, one after the
// other, so that both figures see the same load; the ratio is of their sums. Then what the
// list shows is checked cell by cell.
template <class Step>
void TimeAgainstBitmap(benchmark::State& state, CRecordListWnd& list, Step step)
{
    CBitmapTexts bitmap(list);
    // A few rounds first, untimed: a window's first paints lay it out and fill the font's
    // caches, which a user pays once, not at every repaint.
    for (int round = 0; round < 5; ++round) {
        bitmap.Paint();
        step();
    }
    double bitmapSeconds = 0, listSeconds = 0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        bitmap.Paint();
        const double t1 = ThreadSeconds();
        step();
        listSeconds += ThreadSeconds() - t1;
        bitmapSeconds += t1 - t0;
    }
    state.counters["top"] = list.GetTopIndex();
    state.counters["list_us"] = listSeconds / double(state.iterations()) * 1e6;
    state.counters["bitmap_us"] = bitmapSeconds / double(state.iterations()) * 1e6;
    const std::string differs =
        ShownDiffers(list, [](LONG row, int column) { return Fixture().CellText(false, row, column); });
    if (!differs.empty()) {
        state.SkipWithError(differs.c_str());
        return;
    }
    if (bitmapSeconds <= 0)
        return;
    const double ratio = listSeconds / bitmapSeconds;
    state.counters["x_bitmap"] = ratio;
    if (ratio > kGoal) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "the list took %.0f us a paint, %.2f times drawing the same texts on a bitmap in %.0f us "
                      "(goal: %.1f)",
                      listSeconds / double(state.iterations()) * 1e6, ratio,
                      bitmapSeconds / double(state.iterations()) * 1e6, kGoal);
        state.SkipWithError(text);
    }
}

void BM_ListFullPaint(benchmark::State& state)
{
    ShownList shown(Fixture().byName, kWidth, kHeight);
    CRecordListWnd& list = shown.list;
    list.SetCurrent(500);
    list.EnsureCurrentVisible(TRUE);
    TimeAgainstBitmap(state, list, [&] {
        list.Redraw(TRUE);
        VlRenderWindow(&list);
    });
    state.counters["rows"] = list.GetRowsShown();
}
BENCHMARK(BM_ListFullPaint)->Unit(benchmark::kMicrosecond);

void BM_ListPageDown(benchmark::State& state)
{
    ShownList shown(Fixture().byName, kWidth, kHeight);
    CRecordListWnd& list = shown.list;
    list.SetCurrent(0);
    TimeAgainstBitmap(state, list, [&] {
        if (list.GetCurrent() >= kRecords - 1) {
            list.SetCurrent(0);
            list.ScrollTo(0, 0);
        }
        list.SendMessage(WM_KEYDOWN, VK_NEXT, 1);
        VlRenderWindow(&list);
    });
}
BENCHMARK(BM_ListPageDown)->Unit(benchmark::kMicrosecond);

} // namespace
