// The first rebuild of an index of packed records, as after opening a file: a register
// of 100,000 and of 1,000,000 records (a name and a birth date each) saved to a file and
// opened from it as the program opens a database, so that every record is packed and none
// unpacked, then one index sorted by name without regard to case and by birth date rebuilt
// from it. Against it the baseline: std::sort of the same keys, read out of the records
// once before timing. Both in processor time; "x_sort" is the rebuild over the sort of the
// same size. The rebuilt index must hold every record in the order of the plain sort.
// - FirstRebuildInFreshProcess: the rebuild a user waits for, the first after opening, in
//   a process of its own (child_process.h), and the sort of the same keys in a process of
//   its own, five rounds each, alternating, medians (at 100,000 a round is tens of
//   milliseconds: the median of three sorts ranged from 0.040 to 0.055 s between runs on
//   one quiet machine). Goal: x_sort 2 or less, checked.
// - FirstRebuildOfPackedRecords: warm repeats in the benchmark's own process, three rounds
//   after the sort's three, medians.
// FirstRebuildByFathersName: the same for a pedigree whose records link to a father among
// them, in a document as the program opens it, indexed by the father's name and then the
// record's own, as the standard list by father is; against std::sort of the same keys
// (the father's name read out of the father's record once) in "x_sort".
#include "bench/bench_support.h"
#include "bench/child_process.h"
#include "bench/register_bytes.h"
#include "core/files/text_files.h"
#include "core/storage/archive_checksum.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "platform/base/heap_release.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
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

// --- The first rebuild in a fresh process, as a user waits for it.

benchsupport::CPrivateFolder& SavedFolder()
{
    static benchsupport::CPrivateFolder folder("index-rebuild");
    return folder;
}

// The saved register in a file of the private folder, written the first time; empty when
// it could not be written.
std::string SavedFile(const std::vector<BYTE>& bytes, const std::string& name)
{
    if (!SavedFolder().IsMade())
        return {};
    const benchsupport::fs::path path = SavedFolder().Path() / name;
    std::error_code ec;
    if (!benchsupport::fs::exists(path, ec) && !benchsupport::WriteText(path, std::string(bytes.begin(), bytes.end())))
        return {};
    return path.string();
}

// Opens the register from its saved file as the program opens a database: the clusters
// stay in the file until their records are first read.
bool OpenFromFile(CRecordRegister& reg, const std::string& path)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return false;
    CArchive ar(&file, CArchive::load);
    ArchiveChecksum checksum(ar);
    reg.Serialize(ar, FALSE, 0, 0);
    return true;
}

// The pedigree's rows read out of the records: each record's name and its father's.
std::vector<SavedPedigree::Row> ReadRows(CRecordRegister& reg, LONG records)
{
    std::vector<std::string> names;
    names.reserve(std::size_t(records));
    for (LONG n = 0; n < records; ++n)
        names.push_back(CFieldRef(&reg, n, kName).GetTextOr("").GetString());
    std::vector<SavedPedigree::Row> rows;
    rows.reserve(std::size_t(records));
    for (LONG n = 0; n < records; ++n) {
        const LONG father = CFieldRef(&reg, n, kFather).GetIntOr(-1);
        const bool has = father >= 0 && father < records;
        rows.push_back({has ? names[std::size_t(father)] : std::string(), has, names[std::size_t(n)], DWORD(n)});
    }
    return rows;
}

// The child: "sort FILE RECORDS" opens the saved register, reads the keys out of the records
// and times their sort; "rebuild FILE RECORDS" opens it and times the first rebuild of the
// index by name and birth date, then checks the index against the plain sort of the keys;
// "fathers-sort" and "fathers-rebuild" the same for the pedigree's index by father.
int Child(const std::vector<std::string>& args)
{
    using namespace benchsupport;
    long records = 0;
    if (args.size() != 3 || std::from_chars(args[2].data(), args[2].data() + args[2].size(), records).ec != std::errc())
        return TellParentError("the child takes a kind, a file and a number of records");
    // The heap as the program sets it up at its start, for the sort's process as for the
    // rebuild's: a first round is what a user waits for only with the program's own settings.
    VlSetUpProgramHeap();
    const std::string& kind = args[0];
    const bool fathers = kind.rfind("fathers-", 0) == 0;
    const bool sort = kind == "sort" || kind == "fathers-sort";
    PrepareTemporaryFiles();
    SetRegisterPartsPersistence(&g_parts);
    CRegisterSet doc;
    CRecordRegister reg;
    if (fathers)
        reg.Attach(&doc, &BenchTable(), doc.AddRegister(&reg));
    else
        reg.Attach(nullptr, &BenchTable());
    try {
        if (!OpenFromFile(reg, args[1]))
            return TellParentError("the saved register did not open");
    } catch (...) {
        return TellParentError("the saved register did not load");
    }
    if (reg.m_allocated.GetCount() != records || reg.m_nUnpacked != 0 || reg.CountClustersInFile() == 0)
        return TellParentError("the opened register does not hold every record packed and waiting in the file");
    if (sort) {
        double cpu = 0, wall = 0;
        if (fathers) {
            std::vector<SavedPedigree::Row> rows = ReadRows(reg, records);
            CStopwatch watch;
            SortRows(rows);
            cpu = watch.Cpu(), wall = watch.Wall();
            benchmark::DoNotOptimize(rows.data());
        } else {
            std::vector<Key> keys = ReadKeys(reg, records);
            CStopwatch watch;
            SortKeys(keys);
            cpu = watch.Cpu(), wall = watch.Wall();
            benchmark::DoNotOptimize(keys.data());
        }
        TellParent("cpu_s", cpu);
        TellParent("wall_s", wall);
        return 0;
    }
    CSortOrder byFather;
    byFather.AddKey(new CLinkSortKey(kFather, new CTextSortKey(kName)));
    byFather.AddKey(new CTextSortKey(kName));
    std::unique_ptr<CIndexSortOrder> byName = NameAndBirthOrder();
    CSelectionCriteria every;
    every.m_nMode = CSelectionCriteria::kRelaxed;
    CRecordIndex index("#0", "First list", &reg, fathers ? static_cast<const CIndexSortOrder&>(byFather) : *byName,
                       every, FALSE, FALSE, 35);
    CStopwatch watch;
    CRecordIndex::RebuildAllThroughFiles({&index}, nullptr, VariantCurrent);
    const double cpu = watch.Cpu(), wall = watch.Wall();
    // The index against the plain sort of the keys read out of the records afterwards.
    std::vector<DWORD> expected;
    if (fathers) {
        std::vector<SavedPedigree::Row> rows = ReadRows(reg, records);
        SortRows(rows);
        for (const SavedPedigree::Row& row : rows)
            expected.push_back(row.n);
    } else {
        std::vector<Key> keys = ReadKeys(reg, records);
        SortKeys(keys);
        for (const Key& key : keys)
            expected.push_back(key.n);
    }
    if (index.GetCount() != records)
        return TellParentError("the rebuilt index lost records");
    for (LONG p = 0; p < records; ++p)
        if (index.GetAt(p) != expected[std::size_t(p)])
            return TellParentError("the rebuilt index differs from the plain sort at position " + std::to_string(p));
    TellParent("cpu_s", cpu);
    TellParent("wall_s", wall);
    return 0;
}

// Three rounds of the sort and the rebuild, each in a fresh process, alternating so that
// both see the same state of a busy machine; medians of processor time. The goal: the
// rebuild within twice the sort.
void FreshProcessRounds(benchmark::State& state, const std::string& file, const char* sortKind, const char* rebuildKind)
{
    using namespace benchsupport;
    constexpr double kGoal = 2.0;
    const std::string records = std::to_string(state.range(0));
    if (file.empty()) {
        state.SkipWithError("the saved register could not be written");
        return;
    }
    constexpr int kRounds = 5;
    std::vector<double> sortCpu, rebuildCpu, sortWall, rebuildWall;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const ChildResult sorted = RunChild({sortKind, file, records});
            const ChildResult rebuilt = RunChild({rebuildKind, file, records});
            for (const ChildResult* r : {&sorted, &rebuilt})
                if (!r->ok()) {
                    state.SkipWithError(r->error.c_str());
                    return;
                }
            sortCpu.push_back(sorted["cpu_s"]);
            sortWall.push_back(sorted["wall_s"]);
            rebuildCpu.push_back(rebuilt["cpu_s"]);
            rebuildWall.push_back(rebuilt["wall_s"]);
        }
        state.SetIterationTime(Median(rebuildWall));
    }
    const double ratio = Median(rebuildCpu) / Median(sortCpu);
    state.counters["sort_cpu_s"] = Median(sortCpu);
    state.counters["rebuild_cpu_s"] = Median(rebuildCpu);
    state.counters["sort_wall_s"] = Median(sortWall);
    state.counters["rebuild_wall_s"] = Median(rebuildWall);
    state.counters["x_sort"] = ratio;
    if (ratio > kGoal) {
        char text[160];
        std::snprintf(text, sizeof text, "the first rebuild took %.3f s, %.2f times the sort's %.3f s (goal: %.1f)",
                      Median(rebuildCpu), ratio, Median(sortCpu), kGoal);
        state.SkipWithError(text);
    }
}

void BM_FirstRebuildInFreshProcess(benchmark::State& state)
{
    const LONG records = LONG(state.range(0));
    FreshProcessRounds(state, SavedFile(SavedRegister(records).bytes, "register_" + std::to_string(records)), "sort",
                       "rebuild");
}

void BM_FirstRebuildByFathersNameInFreshProcess(benchmark::State& state)
{
    const LONG records = LONG(state.range(0));
    FreshProcessRounds(state, SavedFile(SavedPedigreeOf(records).bytes, "pedigree_" + std::to_string(records)),
                       "fathers-sort", "fathers-rebuild");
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
BENCHMARK(BM_FirstRebuildInFreshProcess)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstRebuildByFathersNameInFreshProcess)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

VELLORY_BENCHMARK_MAIN_WITH_CHILD(Child)
