// The program's own record list over a register of 100,000 records (record_list_fixture.h):
// the quick search to a name, a change of the list's index, and painting the list's window
// (900 x 700). Each is measured beside a baseline over the same rows in the same run: a
// binary search of the sorted names, and drawing the texts of the same visible cells on a
// bitmap, the texts read out of the records beforehand (no sorting, no records). Each
// search's row is checked against the position of the first name the probe begins in the
// plain sort of the names (or none), and after the changes of index and the paints what the
// list shows is checked cell by cell against the texts its rows must show: a search that
// finds another record, or a list that shows other rows or texts, fails the run.
#include "bench/record_list_fixture.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "records/listview/quick_search.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace benchlist;

constexpr int kWidth = 900, kHeight = 700;

// The row a quick search for the probe must give: the first name in the plain sort that
// begins with it, case ignored; -1 when none does.
LONG ExpectedRow(const std::string& probe)
{
    const ListFixture& f = Fixture();
    const std::string folded = Folded(probe);
    const auto at = std::lower_bound(f.sortedNames.begin(), f.sortedNames.end(), folded);
    if (at == f.sortedNames.end() || at->compare(0, folded.size(), folded) != 0)
        return -1;
    return LONG(at - f.sortedNames.begin());
}

// Every probe's row from the search against the expected one; false (the benchmark failed)
// when one differs.
template <typename Search> bool SearchesFindTheirRows(benchmark::State& state, Search search)
{
    for (const std::string& probe : Fixture().probes) {
        const LONG found = search(probe);
        const LONG expected = ExpectedRow(probe);
        if (found != expected) {
            state.SkipWithError(
                ("\"" + probe + "\" found row " + std::to_string(found) + ", not " + std::to_string(expected)).c_str());
            return false;
        }
    }
    return true;
}

// The list's view against the rows of the index it shows.
bool ListShowsItsRows(benchmark::State& state, CRecordListWnd& list)
{
    const bool town = list.m_pIndex == Fixture().byTown;
    const std::string differs =
        ShownDiffers(list, [town](LONG row, int column) { return Fixture().CellText(town, row, column); });
    if (differs.empty())
        return true;
    state.SkipWithError(differs.c_str());
    return false;
}

// The list view's search: the folded keys it keeps for its index between keystrokes.
void BM_QuickSearch(benchmark::State& state)
{
    ListFixture& f = Fixture();
    CQuickSearchKeys keys;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(keys.Find(*f.byName, f.probes[i++ % f.probes.size()].c_str()));
    SearchesFindTheirRows(state, [&](const std::string& probe) { return keys.Find(*f.byName, probe.c_str()); });
}
BENCHMARK(BM_QuickSearch)->Unit(benchmark::kMicrosecond);

// The first search after a change of the index or the document: nothing read yet.
void BM_QuickSearchFirstAfterChange(benchmark::State& state)
{
    ListFixture& f = Fixture();
    CQuickSearchKeys keys;
    std::size_t i = 0;
    for (auto _ : state) {
        keys.Forget();
        benchmark::DoNotOptimize(keys.Find(*f.byName, f.probes[i++ % f.probes.size()].c_str()));
    }
    SearchesFindTheirRows(state, [&](const std::string& probe) {
        keys.Forget();
        return keys.Find(*f.byName, probe.c_str());
    });
}
BENCHMARK(BM_QuickSearchFirstAfterChange)->Unit(benchmark::kMicrosecond);

// A single search that keeps nothing: each probe fetches the field and makes its text.
void BM_QuickSearchWithoutKeptKeys(benchmark::State& state)
{
    ListFixture& f = Fixture();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(QuickSearchPosition(*f.byName, f.probes[i++ % f.probes.size()].c_str()));
    SearchesFindTheirRows(state,
                          [&](const std::string& probe) { return QuickSearchPosition(*f.byName, probe.c_str()); });
}
BENCHMARK(BM_QuickSearchWithoutKeptKeys)->Unit(benchmark::kMicrosecond);

void BM_QuickSearchBaselineBinarySearch(benchmark::State& state)
{
    ListFixture& f = Fixture();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string probe = Folded(f.probes[i++ % f.probes.size()]);
        benchmark::DoNotOptimize(std::lower_bound(f.sortedNames.begin(), f.sortedNames.end(), probe));
    }
}
BENCHMARK(BM_QuickSearchBaselineBinarySearch)->Unit(benchmark::kMicrosecond);

// The list takes the other index: its columns, the remembered record's row, the row count;
// then what it shows, painted once the timing is over.
void BM_ChangeOfIndex(benchmark::State& state)
{
    ListFixture& f = Fixture();
    ShownList shown(f.byName, kWidth, kHeight);
    CRecordListWnd& list = shown.list;
    BOOL town = FALSE;
    for (auto _ : state) {
        town = !town;
        list.SetIndex(town ? f.byTown : f.byName, "bench");
        list.ResetSelection();
        list.Refresh(FALSE);
    }
    if (list.m_pIndex != (town ? f.byTown : f.byName) || list.GetItemCount() != kRecords) {
        state.SkipWithError("the list does not show the index it was given, with every record");
        return;
    }
    ListShowsItsRows(state, list);
}
BENCHMARK(BM_ChangeOfIndex)->Unit(benchmark::kMicrosecond);

// The list's window painted whole: the rows it shows, every column.
void BM_PaintList(benchmark::State& state)
{
    ShownList shown(Fixture().byName, kWidth, kHeight);
    CRecordListWnd& list = shown.list;
    for (auto _ : state) {
        list.Redraw(TRUE);
        VlRenderWindow(&list);
    }
    state.counters["rows"] = list.GetRowsShown();
    ListShowsItsRows(state, list);
}
BENCHMARK(BM_PaintList)->Unit(benchmark::kMicrosecond);

// The same cells' texts, read out of the records beforehand, drawn on a bitmap where the
// list draws them.
void BM_PaintBaselineCellTexts(benchmark::State& state)
{
    ListFixture& f = Fixture();
    ShownList shown(f.byName, kWidth, kHeight);
    CRecordListWnd& list = shown.list;
    struct Cell {
        CRect rect;
        std::string text;
    };
    std::vector<Cell> cells;
    for (int r = 0; r < list.GetRowsShown() && list.GetTopIndex() + r < kRecords; ++r) {
        const CRect row(0, list.GetRowsTop() + r * list.GetRowHeight(), kWidth,
                        list.GetRowsTop() + (r + 1) * list.GetRowHeight());
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            CRect cell = row;
            list.GetColumnRect(c, &cell);
            cells.push_back({cell, f.CellText(false, list.GetTopIndex() + r, c)});
        }
    }
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    CFont* oldFont = dc.SelectObject(&GetListFont());
    for (auto _ : state)
        for (const Cell& cell : cells)
            DrawCellText(&dc, cell.rect, FALSE, 0, 0xFFFFFF, cell.text.c_str());
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
    state.counters["rows"] = list.GetRowsShown();
}
BENCHMARK(BM_PaintBaselineCellTexts)->Unit(benchmark::kMicrosecond);

} // namespace
