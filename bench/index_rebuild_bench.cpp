// The first rebuild of an index of packed records, as after opening a file: a register
// of 100,000 and of 1,000,000 records (a name and a birth date each) saved and opened
// again, so that every record is packed and none unpacked, then one index sorted by
// name without regard to case and by birth date rebuilt from it. Against it the
// baseline: std::sort of the same keys, read out of the records once before timing.
// Both in processor time of the same run, three rounds each, medians; "x_sort" is the
// rebuild over the sort of the same size (goal: 2 or less). The rebuilt index must hold
// every record in the order of the plain sort.
// FirstRebuildByFathersName: the same for a pedigree whose records link to a father among
// them, in a document as the program opens it, indexed by the father's name and then the
// record's own, as the standard list by father is; against std::sort of the same keys
// (the father's name read out of the father's record once) in "x_sort".
#include "bench/bench_support.h"
#include "bench/register_bytes.h"
#include "core/files/text_files.h"
#include "core/storage/archive_checksum.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/kinds/link/link_field_roles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <strings.h>
#include <vector>

namespace {

enum : int { kName = 1, kBorn = 2, kCount = 3, kFather = 4 };
constexpr int kFatherLink = 1;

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
        // The father: a record of the same register, the document's first.
        t->AddField(kFather, FieldKindLink);
        t->AddLinkField(kFatherLink, kFather, 0, 0, "Father");
        t->Complete();
        return t;
    }();
    return *table;
}

class CNoParts : public CRegisterPartsPersistence {
public:
    void SerializeIndexes(CArchive& ar, CRecordRegister&) override { Word(ar); }
    void SerializeLastSearch(CArchive& ar, CRecordRegister&) override { Word(ar); }
    void SerializeSavedSearches(CArchive& ar, CRecordRegister&) override { Word(ar); }
    void SerializeItemLists(CArchive& ar, CRecordRegister&, WORD) override { Word(ar); }
    void ResetParts(CRecordRegister&) override {}

private:
    static void Word(CArchive& ar)
    {
        WORD w = 0;
        if (ar.IsStoring())
            ar << w;
        else
            ar >> w;
    }
};

CNoParts g_parts;

std::unique_ptr<CIndexSortOrder> NameAndBirthOrder()
{
    auto order = std::make_unique<CSortOrder>();
    order->AddKey(new CTextSortKey(kName));
    order->AddKey(new CDateSortKey(kBorn));
    return order;
}

// The keys of every record, read out of the records once.
struct Key {
    std::string name;
    DateValue born;
    DWORD n;
};

// The saved register of one size, made once, and its keys in the index's order.
struct Saved {
    std::vector<BYTE> bytes;
    std::vector<Key> keys;
};

void PrepareTemporaryFiles()
{
    static const bool done = [] {
        if (TempFilesFolder().IsEmpty()) {
            GetTempFilesFolder();
            std::atexit(FreeTempFileTable);
        }
        return true;
    }();
    (void)done;
}

std::vector<Key> ReadKeys(CRecordRegister& reg, LONG records)
{
    std::vector<Key> keys;
    keys.reserve(std::size_t(records));
    for (LONG n = 0; n < records; ++n) {
        CFieldRef name(&reg, n, kName), born(&reg, n, kBorn);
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

const Saved& SavedRegister(LONG records)
{
    static std::map<LONG, Saved> made;
    auto it = made.find(records);
    if (it != made.end())
        return it->second;
    PrepareTemporaryFiles();
    SetRegisterPartsPersistence(&g_parts);
    CRecordRegister reg;
    reg.Attach(nullptr, &BenchTable());
    std::mt19937 rng(7);
    static const char* const names[] = {"Bella", "Max", "Luna", "Charlie", "Daisy", "Rocky", "Molly", "Buddy"};
    for (LONG n = 0; n < records; ++n) {
        CRecord* r = reg.AddNewRecord();
        r->SetTextField(kName, (std::string(names[rng() % 8]) + " of " + std::to_string(rng() % 50000)).c_str());
        if (n % 50)
            r->SetDate(kBorn, DateValue(1990 + int(rng() % 30), 1 + int(rng() % 12), 1 + int(rng() % 28)));
        r->SetInt(kCount, LONG(n));
        if (n % 4096 == 4095)
            reg.PackChangedClusters();
    }
    reg.PackChangedClusters();
    Saved& saved = made[records];
    saved.bytes = benchsupport::SaveRegisterBytes(reg);
    saved.keys = ReadKeys(reg, records);
    SortKeys(saved.keys);
    reg.Reset();
    return saved;
}

// Processor seconds of the baseline's sort by size, for the rebuild's ratio.
std::map<LONG, double> g_sortSeconds;

// The baseline: the same keys, read out of the records once before timing, sorted the
// same way.
void BM_SortKeysReadOnce(benchmark::State& state)
{
    const LONG records = LONG(state.range(0));
    const Saved& saved = SavedRegister(records);
    std::vector<double> cpu;
    for (auto _ : state) {
        std::vector<Key> work = saved.keys;
        std::shuffle(work.begin(), work.end(), std::mt19937(11));
        benchsupport::CStopwatch watch;
        SortKeys(work);
        cpu.push_back(watch.Cpu());
        state.SetIterationTime(watch.Wall());
        benchmark::DoNotOptimize(work.data());
    }
    g_sortSeconds[records] = benchsupport::Median(cpu);
    state.counters["cpu_s"] = benchsupport::Median(cpu);
}

void BM_FirstRebuildOfPackedRecords(benchmark::State& state)
{
    const LONG records = LONG(state.range(0));
    const Saved& saved = SavedRegister(records);
    std::vector<double> cpu;
    std::unique_ptr<CIndexSortOrder> order = NameAndBirthOrder();
    CSelectionCriteria every;
    every.m_nMode = CSelectionCriteria::kRelaxed;
    for (auto _ : state) {
        SetRegisterPartsPersistence(&g_parts);
        CRecordRegister reg;
        reg.Attach(nullptr, &BenchTable());
        benchsupport::LoadRegisterBytes(reg, saved.bytes);
        if (reg.m_allocated.GetCount() != records || reg.m_nUnpacked != 0) {
            state.SkipWithError("the opened register does not hold every record packed");
            return;
        }
        CRecordIndex index("#0", "By name and birth", &reg, *order, every, FALSE, FALSE, 35);
        benchsupport::CStopwatch watch;
        CRecordIndex::RebuildAllThroughFiles({&index}, nullptr, VariantCurrent);
        cpu.push_back(watch.Cpu());
        state.SetIterationTime(watch.Wall());
        // The rebuilt index holds every record in the order of the plain sort.
        if (index.GetCount() != records) {
            state.SkipWithError("records lost");
            return;
        }
        for (LONG p = 0; p < records; ++p)
            if (index.GetAt(p) != saved.keys[std::size_t(p)].n) {
                state.SkipWithError(
                    ("the index differs from the plain sort at position " + std::to_string(p)).c_str());
                return;
            }
    }
    state.counters["cpu_s"] = benchsupport::Median(cpu);
    if (g_sortSeconds.count(records))
        state.counters["x_sort"] = benchsupport::Median(cpu) / g_sortSeconds[records];
}

// A pedigree of the same size: names as above, and from the hundredth record on nine in
// ten have a father among the records before them.
struct SavedPedigree {
    std::vector<BYTE> bytes;
    // The index's order: the father's name without regard to case, records without a
    // father last; then the record's own name; then the record number.
    struct Row {
        std::string father;
        bool hasFather;
        std::string name;
        DWORD n;
    };
    std::vector<Row> rows;
};

void SortRows(std::vector<SavedPedigree::Row>& rows)
{
    std::sort(rows.begin(), rows.end(), [](const SavedPedigree::Row& a, const SavedPedigree::Row& b) {
        if (a.hasFather != b.hasFather)
            return a.hasFather;
        if (a.hasFather) {
            const int c = strcasecmp(a.father.c_str(), b.father.c_str());
            if (c)
                return c < 0;
        }
        const int c = strcasecmp(a.name.c_str(), b.name.c_str());
        return c ? c < 0 : a.n < b.n;
    });
}

const SavedPedigree& SavedPedigreeOf(LONG records)
{
    static std::map<LONG, SavedPedigree> made;
    auto it = made.find(records);
    if (it != made.end())
        return it->second;
    PrepareTemporaryFiles();
    SetRegisterPartsPersistence(&g_parts);
    CRegisterSet doc;
    CRecordRegister reg;
    reg.Attach(&doc, &BenchTable(), doc.AddRegister(&reg));
    std::mt19937 rng(8);
    static const char* const names[] = {"Bella", "Max", "Luna", "Charlie", "Daisy", "Rocky", "Molly", "Buddy"};
    SavedPedigree& saved = made[records];
    std::vector<std::string> given;
    for (LONG n = 0; n < records; ++n) {
        CRecord* r = reg.AddNewRecord();
        given.push_back(std::string(names[rng() % 8]) + " of " + std::to_string(rng() % 50000));
        r->SetTextField(kName, given.back().c_str());
        const LONG father = n >= 100 && n % 10 ? LONG(rng() % DWORD(n)) : -1;
        if (father >= 0)
            r->SetLink(kFather, DWORD(father));
        saved.rows.push_back({father >= 0 ? given[std::size_t(father)] : std::string(), father >= 0, given.back(),
                              DWORD(n)});
        if (n % 4096 == 4095)
            reg.PackChangedClusters();
    }
    reg.PackChangedClusters();
    saved.bytes = benchsupport::SaveRegisterBytes(reg);
    SortRows(saved.rows);
    reg.Reset();
    return saved;
}

std::map<LONG, double> g_pedigreeSortSeconds;

void BM_SortFathersNamesReadOnce(benchmark::State& state)
{
    const LONG records = LONG(state.range(0));
    const SavedPedigree& saved = SavedPedigreeOf(records);
    std::vector<double> cpu;
    for (auto _ : state) {
        std::vector<SavedPedigree::Row> work = saved.rows;
        std::shuffle(work.begin(), work.end(), std::mt19937(11));
        benchsupport::CStopwatch watch;
        SortRows(work);
        cpu.push_back(watch.Cpu());
        state.SetIterationTime(watch.Wall());
        benchmark::DoNotOptimize(work.data());
    }
    g_pedigreeSortSeconds[records] = benchsupport::Median(cpu);
    state.counters["cpu_s"] = benchsupport::Median(cpu);
}

void BM_FirstRebuildByFathersName(benchmark::State& state)
{
    const LONG records = LONG(state.range(0));
    const SavedPedigree& saved = SavedPedigreeOf(records);
    std::vector<double> cpu;
    CSortOrder order;
    order.AddKey(new CLinkSortKey(kFather, new CTextSortKey(kName)));
    order.AddKey(new CTextSortKey(kName));
    CSelectionCriteria every;
    every.m_nMode = CSelectionCriteria::kRelaxed;
    for (auto _ : state) {
        SetRegisterPartsPersistence(&g_parts);
        CRegisterSet doc;
        CRecordRegister reg;
        reg.Attach(&doc, &BenchTable(), doc.AddRegister(&reg));
        benchsupport::LoadRegisterBytes(reg, saved.bytes);
        if (reg.m_allocated.GetCount() != records || reg.m_nUnpacked != 0) {
            state.SkipWithError("the opened register does not hold every record packed");
            return;
        }
        CRecordIndex index("#0", "By father", &reg, order, every, FALSE, FALSE, 35);
        benchsupport::CStopwatch watch;
        CRecordIndex::RebuildAllThroughFiles({&index}, nullptr, VariantCurrent);
        cpu.push_back(watch.Cpu());
        state.SetIterationTime(watch.Wall());
        bool same = index.GetCount() == records;
        for (LONG p = 0; same && p < records; ++p)
            same = index.GetAt(p) == saved.rows[std::size_t(p)].n;
        reg.Reset();
        if (!same) {
            state.SkipWithError("the index differs from the plain sort");
            return;
        }
    }
    state.counters["cpu_s"] = benchsupport::Median(cpu);
    if (g_pedigreeSortSeconds.count(records))
        state.counters["x_sort"] = benchsupport::Median(cpu) / g_pedigreeSortSeconds[records];
}

} // namespace

BENCHMARK(BM_SortKeysReadOnce)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(3)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_FirstRebuildOfPackedRecords)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortFathersNamesReadOnce)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(3)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_FirstRebuildByFathersName)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
