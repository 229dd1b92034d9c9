// Rebuilding one index of 100,000 records sorted by a text and a date, against a plain
// sort of the same keys read out of the records once.
#include "core/files/text_files.h"
#include "database/selection_criteria.h"
#include "database/sort_order.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr LONG kRecords = 100000;

enum : int { kName = 1, kBorn = 2, kCount = 3 };

const CFieldTable& BenchTable();

class CIndexBenchRecord : public CRecord {
    DECLARE_DYNCREATE(CIndexBenchRecord)
public:
    CIndexBenchRecord() { m_pFieldTable = &BenchTable(); }
};

IMPLEMENT_DYNCREATE(CIndexBenchRecord, CRecord)

const CFieldTable& BenchTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CIndexBenchRecord);
        t->m_strTypeKey = "IndexBench";
        t->m_byRecordType = 0xB2;
        t->m_byCurrentLayout = 3;
        t->m_byFlagByteLimit = 1;
        t->AddField(kName, FieldKindText);
        t->AddField(kBorn, FieldKindDate);
        t->AddField(kCount, FieldKindInt);
        t->Complete();
        return t;
    }();
    return *table;
}

class CNoParts : public CRegisterPartsPersistence {
public:
    void SerializeIndexes(CArchive&, CRecordRegister&) override {}
    void SerializeLastSearch(CArchive&, CRecordRegister&) override {}
    void SerializeSavedSearches(CArchive&, CRecordRegister&) override {}
    void SerializeItemLists(CArchive&, CRecordRegister&, WORD) override {}
    void ResetParts(CRecordRegister&) override {}
};

CNoParts g_parts;

struct Fixture {
    Fixture()
    {
        if (TempFilesFolder().IsEmpty()) {
            GetTempFilesFolder();
            std::atexit(FreeTempFileTable);
        }
        SetRegisterPartsPersistence(&g_parts);
        reg.Attach(nullptr, &BenchTable());
        std::mt19937 rng(7);
        static const char* const names[] = {"Bella", "Max", "Luna", "Charlie", "Daisy", "Rocky", "Molly", "Buddy"};
        for (LONG n = 0; n < kRecords; ++n) {
            CRecord* r = reg.AddNewRecord();
            r->SetTextField(kName, (std::string(names[rng() % 8]) + " of " + std::to_string(rng() % 5000)).c_str());
            if (n % 50)
                r->SetDate(kBorn, DateValue(1990 + int(rng() % 30), 1 + int(rng() % 12), 1 + int(rng() % 28)));
            r->SetInt(kCount, LONG(n));
        }
        CSortOrder order;
        order.AddKey(new CTextSortKey(kName));
        order.AddKey(new CDateSortKey(kBorn));
        CSelectionCriteria every;
        every.m_nMode = CSelectionCriteria::kRelaxed;
        index = std::make_unique<CRecordIndex>("#0", "By name and birth", &reg, order, every, FALSE, FALSE, 35);
    }
    CRecordRegister reg;
    std::unique_ptr<CRecordIndex> index;
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// The keys of every record, read out of the records once.
struct Key {
    std::string name;
    DateValue born;
    DWORD n;
};

std::vector<Key> ReadKeys(Fixture& f)
{
    std::vector<Key> keys;
    keys.reserve(std::size_t(kRecords));
    for (LONG n = 0; n < kRecords; ++n) {
        CFieldRef name(&f.reg, n, kName), born(&f.reg, n, kBorn);
        keys.push_back({name.GetTextOr("").GetString(), born.GetDateOr(0, 0, 0), DWORD(n)});
    }
    return keys;
}

// The index's order: without regard to case, then by date, undated last, then by record
// number.
void SortKeys(std::vector<Key>& keys)
{
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        const int c = strcasecmp(a.name.c_str(), b.name.c_str());
        if (c)
            return c < 0;
        if (a.born.IsGiven() != b.born.IsGiven())
            return a.born.IsGiven();
        const int d = a.born.Compare(b.born);
        return d ? d < 0 : a.n < b.n;
    });
}

void BM_RebuildIndex(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        CRecordIndex::RebuildAllThroughFiles({f.index.get()}, nullptr, VariantCurrent);
        benchmark::DoNotOptimize(f.index->GetCount());
    }
    // The rebuilt index holds every record in the order of the plain sort.
    std::vector<Key> keys = ReadKeys(f);
    SortKeys(keys);
    if (f.index->GetCount() != kRecords) {
        state.SkipWithError("records lost");
        return;
    }
    for (LONG p = 0; p < kRecords; ++p)
        if (f.index->GetAt(p) != keys[std::size_t(p)].n) {
            state.SkipWithError(("the index differs from the plain sort at position " + std::to_string(p)).c_str());
            return;
        }
    state.counters["records"] = double(kRecords);
}
BENCHMARK(BM_RebuildIndex)->Unit(benchmark::kMillisecond);

// The baseline: the same keys, read out of the records once before timing, sorted the
// same way.
void BM_SortKeysReadOnce(benchmark::State& state)
{
    Fixture& f = Shared();
    const std::vector<Key> keys = ReadKeys(f);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Key> work = keys;
        state.ResumeTiming();
        SortKeys(work);
        benchmark::DoNotOptimize(work.data());
    }
    state.counters["records"] = double(kRecords);
}
BENCHMARK(BM_SortKeysReadOnce)->Unit(benchmark::kMillisecond);

} // namespace
