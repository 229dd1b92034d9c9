// A record list over a register of 100,000 records: the quick search to a name, a change of
// the list's index, and painting the first page of the list. Each is measured beside a
// baseline over the same rows in the same run: a binary search of the sorted names, and a
// fill of the first page's cell texts straight from a vector (no sorting).
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "platform/drawing/dc.h"
#include "platform/windows/app.h"
#include "records/listview/quick_search.h"
#include "records/listview/record_list_wnd.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr LONG kRecords = 100000;
enum : int { kName = 2, kTown = 3, kWeight = 4 };

const CFieldTable& BenchTable();

class CListBenchRecord : public CRecord {
    DECLARE_DYNCREATE(CListBenchRecord)
public:
    CListBenchRecord() { m_pFieldTable = &BenchTable(); }
};

IMPLEMENT_DYNCREATE(CListBenchRecord, CRecord)

const CFieldTable& BenchTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CListBenchRecord);
        t->m_strTypeKey = "ListBench";
        t->m_strSingular = "record";
        t->m_strPlural = "records";
        t->m_byRecordType = 0xB2;
        t->m_byCurrentLayout = 1;
        t->m_byFlagByteLimit = 1;
        t->AddField(kName, FieldKindText);
        t->AddField(kTown, FieldKindText);
        t->AddField(kWeight, FieldKindInt);
        t->AddFieldLabel(kName, "b_str_Name", "Name\nName\nName\nName\n20");
        t->AddFieldLabel(kTown, "b_str_Town", "Town\nTown\nTown\nTown\n12");
        t->AddFieldLabel(kWeight, "b_int_Weight", "Weight\nWeight\nWt\nWeight\n5");
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

std::string RandomName(std::mt19937& rng)
{
    static const char* parts[] = {"br", "am", "ble", "ash", "ford", "el", "m", "on", "dar", "ce", "ir", "ok"};
    std::string name;
    const int n = 2 + int(rng() % 4);
    for (int i = 0; i < n; ++i)
        name += parts[rng() % 12];
    name[0] = char(name[0] - 'a' + 'A');
    return name;
}

// One register of 100,000 records with two indexes (by name, by town), made once.
struct ListFixture {
    ListFixture()
    {
        VlEnsureGuiEngine();
        reg.Attach(&doc, &BenchTable(), doc.AddRegister(&reg));
        reg.m_nHighWater = 2 * kRecords;
        std::mt19937 rng(7);
        for (LONG i = 0; i < kRecords; ++i) {
            CRecord* r = reg.AddNewRecord();
            const std::string name = RandomName(rng);
            r->SetTextField(kName, name.c_str());
            r->SetTextField(kTown, RandomName(rng).c_str());
            r->SetInt(kWeight, LONG(rng() % 90));
            names.push_back(name);
        }
        byName = AddIndex("", kName);
        byTown = AddIndex("town", kTown);
        for (std::string& name : names)
            for (char& c : name)
                c = char(std::tolower(static_cast<unsigned char>(c)));
        std::sort(names.begin(), names.end());
        for (LONG p = 0; p < byName->GetCount(); ++p)
            rows.push_back(reg.GetRecord(LONG(byName->GetAt(p)))->GetFieldText(kName).GetString());
        parent.CreateEx(0, "VelloryBench", "", WS_POPUP, 0, 0, 900, 700, nullptr, nullptr);
        list.CreateListWnd(WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 700), &parent, 1);
        for (int i = 0; i < 200; ++i)
            probes.push_back(RandomName(rng).substr(0, 1 + rng() % 5));
    }
    CRecordIndex* AddIndex(const char* key, int field)
    {
        CSortOrder order;
        auto* sortKey = new CTextSortKey(field);
        order.AddKey(sortKey);
        CSelectionCriteria every;
        every.m_nMode = CSelectionCriteria::kRelaxed;
        CColumnDefList columns;
        MakeColumnDefList(columns, {kName, kTown, kWeight});
        reg.AddIndex(std::make_unique<CRecordIndex>(key, key, &reg, order, every, FALSE, FALSE, -1, &columns), 0);
        return reg.GetIndex(key);
    }

    CRegisterSet doc;
    CRecordRegister reg;
    CRecordIndex* byName = nullptr;
    CRecordIndex* byTown = nullptr;
    std::vector<std::string> names; // lower case, sorted
    std::vector<std::string> rows;  // the names in index order
    std::vector<std::string> probes;
    CWnd parent;
    CRecordListWnd list;
};

ListFixture& Fixture()
{
    static ListFixture* fixture = new ListFixture;
    return *fixture;
}

// The list view's search: the folded keys it keeps for its index between keystrokes.
void BM_QuickSearch(benchmark::State& state)
{
    ListFixture& f = Fixture();
    CQuickSearchKeys keys;
    for (const std::string& probe : f.probes)
        if (keys.Find(*f.byName, probe.c_str()) != QuickSearchPosition(*f.byName, probe.c_str())) {
            state.SkipWithError(("the kept keys find another row for " + probe).c_str());
            return;
        }
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(keys.Find(*f.byName, f.probes[i++ % f.probes.size()].c_str()));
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
}
BENCHMARK(BM_QuickSearchFirstAfterChange)->Unit(benchmark::kMicrosecond);

// A single search that keeps nothing: each probe fetches the field and makes its text.
void BM_QuickSearchWithoutKeptKeys(benchmark::State& state)
{
    ListFixture& f = Fixture();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(QuickSearchPosition(*f.byName, f.probes[i++ % f.probes.size()].c_str()));
}
BENCHMARK(BM_QuickSearchWithoutKeptKeys)->Unit(benchmark::kMicrosecond);

void BM_QuickSearchBaselineBinarySearch(benchmark::State& state)
{
    ListFixture& f = Fixture();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string probe = f.probes[i++ % f.probes.size()];
        for (char& c : probe)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        benchmark::DoNotOptimize(std::lower_bound(f.names.begin(), f.names.end(), probe));
    }
}
BENCHMARK(BM_QuickSearchBaselineBinarySearch)->Unit(benchmark::kMicrosecond);

// The list takes the other index: its columns, the remembered record's row, the row count.
void BM_ChangeOfIndex(benchmark::State& state)
{
    ListFixture& f = Fixture();
    BOOL town = FALSE;
    for (auto _ : state) {
        town = !town;
        f.list.SetIndex(town ? f.byTown : f.byName, "bench");
        f.list.ResetSelection();
        f.list.Refresh(FALSE);
    }
}
BENCHMARK(BM_ChangeOfIndex)->Unit(benchmark::kMicrosecond);

// A page of rows: the texts of every column of the first rows the list shows.
void BM_PaintFirstPage(benchmark::State& state)
{
    ListFixture& f = Fixture();
    f.list.SetIndex(f.byName, "bench");
    f.list.ResetSelection();
    f.list.Refresh(FALSE);
    CDC dc;
    CBitmap bitmap;
    CClientDC screen(&f.list);
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, 900, 700);
    CBitmap* old = dc.SelectObject(&bitmap);
    const int rows = std::max(f.list.GetRowsShown(), 1);
    for (auto _ : state) {
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < 3; ++column)
                f.list.DrawCell(&dc, CRect(column * 200, row * 18, column * 200 + 200, row * 18 + 18), FALSE, 0,
                                0xFFFFFF, row, column, 0);
    }
    dc.SelectObject(old);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PaintFirstPage)->Unit(benchmark::kMicrosecond);

void BM_PaintBaselinePageFill(benchmark::State& state)
{
    ListFixture& f = Fixture();
    const int rows = std::max(f.list.GetRowsShown(), 1);
    CDC dc;
    CBitmap bitmap;
    CClientDC screen(&f.list);
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, 900, 700);
    CBitmap* old = dc.SelectObject(&bitmap);
    for (auto _ : state) {
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < 3; ++column)
                DrawCellText(&dc, CRect(column * 200, row * 18, column * 200 + 200, row * 18 + 18), FALSE, 0,
                             0xFFFFFF, f.rows[std::size_t(row)].c_str());
    }
    dc.SelectObject(old);
}
BENCHMARK(BM_PaintBaselinePageFill)->Unit(benchmark::kMicrosecond);

} // namespace
