// A database of 1,000,000 animals as the program keeps it: the benchmark pedigree
// (pedgen.py 1000000 30 7, see bench_support.h), each animal with its name (shuffled, as
// the names of a real database come), sex, date of birth and parents, the standard lists
// made, saved by the program's own save. Each case runs in a process of its own
// (child_process.h) that sets up the heap as the program's start does and opens the file
// as File Open does, and every figure is that process's resident memory or processor time.
// "Opened" is the resident memory once the database is open and the program's first idle
// moment has let go of what opening no longer needs.
// - MemoryOverWholePasses: three passes that read every animal's name as the program's
//   passes over every record do (each record unpacked, the loaded records trimmed every
//   hundred), then two idle moments a second apart as the program's idle time has them.
//   The peak during the passes, the memory right after them and after the idle moments
//   must each stay within 1.5 times the opened size. Every name read is checked (each
//   pass's sum of a hash of each record's number and name against the sum of the names
//   the database was filled with).
// - NewSortOrder: a new index by date of birth and name, made as the index wizard's
//   "Create a new index" makes it, against std::sort of the same keys read out of the
//   records afterwards in the same process (ties by record number, as the index has
//   them). Goals: the index within 3 times the sort; the peak of memory while it is made
//   within 1.5 times the opened size. The index must list every animal in the order of
//   the sort.
#include "animals/animal_record.h"
#include "bench/animal_names.h"
#include "bench/bench_support.h"
#include "bench/unattended.h"
#include "bench/child_process.h"
#include "core/containers/slab_pool.h"
#include "core/files/text_files.h"
#include "database/indexes/index_configuration.h"
#include "platform/base/heap_release.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "shell/main_database_doc.h"
#include "store/indexes/record_index.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 1000000;
constexpr uint32_t kGenerations = 30;
// The goals: memory within this many times the opened size, the new index within this many
// times the sort of its keys.
constexpr double kMemoryGoal = 1.5;
constexpr double kSortGoal = 3.0;

void InstallOnce()
{
    InstallAnimalAndContactKinds();
    InstallUnattendedAnswers();
}

// The names' numbers by animal id, as the database was filled with them.
const std::vector<uint32_t>& Names()
{
    static const std::vector<uint32_t> names = NameNumbers(kAnimals, true);
    return names;
}

// The database file, made once per run of the benchmarks; empty with the error when it
// could not be made.
const std::string& DatabaseFile(std::string& error)
{
    static CPrivateFolder folder("large-database");
    static std::string path;
    static std::string failure;
    if (!path.empty() || !failure.empty()) {
        error = failure;
        return path;
    }
    InstallOnce();
    if (!folder.IsMade()) {
        error = failure = "no private folder";
        return path;
    }
    const std::vector<PedigreeRow> rows = GeneratePedigree(kAnimals, kGenerations, 7);
    CMainDatabaseDoc doc;
    CRecordRegister& animals = doc.GetMainRegister(kRegAnimal);
    // The standard lists are made once every animal is in: kept up to date batch by batch
    // they would be rebuilt whole at every batch.
    animals.DeleteAllIndexes();
    const uint32_t perGeneration = std::max<uint32_t>(2, kAnimals / kGenerations);
    DWORD stamp = 1000;
    for (uint32_t first = 0; first < kAnimals; first += 4096) {
        doc.BeginChanges(++stamp);
        for (uint32_t i = first; i < std::min(kAnimals, first + 4096); ++i) {
            const PedigreeRow& r = rows[i];
            CRecord* a = animals.AddRecord(nullptr, nullptr, 0, nullptr);
            if (!a || a->m_nRecordNumber != LONG(r.id - 1)) {
                doc.CommitChanges(FALSE, nullptr);
                error = failure = "animal " + std::to_string(r.id) + " was not added as expected";
                return path;
            }
            FillPedigreeAnimal(*a, r, Names()[r.id], i, perGeneration, kGenerations);
            animals.ApplyRecordChange(a);
        }
        doc.CommitChanges(TRUE, nullptr);
        animals.TrimLoadedRecords(FALSE);
    }
    animals.m_pPrototype->CreateStandardIndexes(&animals);
    const std::string file = (folder.Path() / "animals.vdb").string();
    if (!doc.DoSave(file.c_str(), TRUE)) {
        error = failure = "the database was not saved";
        return path;
    }
    path = file;
    return path;
}

// --- The children.

// One idle moment of the program: the documents' idle steps and the release of memory that
// the small-object pools no longer use.
void IdleMoment(CMainDatabaseDoc& doc)
{
    doc.IdleProcess(0);
    ReleaseUnusedSmallObjectSlabsAtIdle();
}

// Opens the database in the child as the program does; the animals' register, or null with
// the error told to the parent.
CRecordRegister* OpenAsTheProgram(CMainDatabaseDoc& doc, const std::string& path)
{
    if (!doc.OnOpenDocument(path.c_str())) {
        TellParentError("the database did not open");
        return nullptr;
    }
    CRecordRegister& animals = doc.GetMainRegister(kRegAnimal);
    if (animals.m_allocated.GetCount() != LONG(kAnimals)) {
        TellParentError("the opened database does not hold every animal");
        return nullptr;
    }
    // The program's first idle moment after opening.
    IdleMoment(doc);
    return &animals;
}

// A sum over every animal of a hash of its record number and its name: what a pass that
// read every name right sums, whatever the order it read them in.
struct NameSum {
    unsigned long long sum = 0;
    void Add(LONG n, const char* name)
    {
        unsigned long long h = 1469598103934665603ull;
        auto mix = [&](BYTE b) { h = (h ^ b) * 1099511628211ull; };
        for (int i = 0; i < 4; ++i)
            mix(BYTE(DWORD(n) >> (8 * i)));
        for (const char* c = name; *c; ++c)
            mix(BYTE(*c));
        sum += h;
    }
};

// The sum of the names the database was filled with, worked out by the parent.
unsigned long long ExpectedNameSum()
{
    NameSum expected;
    for (uint32_t id = 1; id <= kAnimals; ++id)
        expected.Add(LONG(id - 1), AnimalName(Names()[id]).c_str());
    return expected.sum;
}

// The passes check their names against the parent's sum, so that the child holds nothing
// of its own beside what the program holds.
int PassesChild(const std::string& path, unsigned long long expected)
{
    CMainDatabaseDoc doc;
    CRecordRegister* animals = OpenAsTheProgram(doc, path);
    if (!animals)
        return 1;
    const double opened = ResidentMegabytes();
    ResetPeakResident();
    int wrong = 0;
    LONG read = 0;
    for (int pass = 0; pass < 3; ++pass) {
        LONG handled = 0;
        NameSum sum;
        for (LONG n = animals->m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
             n = animals->m_allocated.FindNext(n + 1)) {
            CRecord* a = animals->GetRecord(n);
            sum.Add(n, a ? a->GetFieldText(kAnimalFieldName).GetString() : "");
            ++read;
            if (++handled % 100 == 0)
                animals->TrimLoadedRecords(FALSE);
        }
        animals->TrimLoadedRecords(FALSE);
        wrong += sum.sum != expected;
    }
    const double peak = PeakResidentMegabytes();
    const double passes = ResidentMegabytes();
    // Two idle moments a second apart.
    for (int idle = 0; idle < 2; ++idle) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        IdleMoment(doc);
    }
    const double idled = ResidentMegabytes();
    if (read != 3 * LONG(kAnimals) || wrong)
        return TellParentError("the passes read " + std::to_string(read) + " names, " + std::to_string(wrong) +
                               " of the three passes other names than the database was filled with");
    TellParent("opened_MB", opened);
    TellParent("peak_MB", peak);
    TellParent("after_passes_MB", passes);
    TellParent("after_idle_MB", idled);
    return 0;
}

// The new index's keys: date of birth, name, record number.
struct Key {
    LONGLONG born;
    std::string name;
    DWORD n;
};

int SortOrderChild(const std::string& path)
{
    CMainDatabaseDoc doc;
    CRecordRegister* animals = OpenAsTheProgram(doc, path);
    if (!animals)
        return 1;
    const double opened = ResidentMegabytes();
    ResetPeakResident();
    CIndexConfiguration wizard;
    wizard.m_pRegister = animals;
    wizard.m_nWizardChoice = CIndexConfiguration::CreateIndex;
    wizard.StartNewIndex();
    wizard.m_strNewName = "By date of birth";
    if (!wizard.m_sortOrder.AddFieldKey(*animals, kAnimalFieldDateOfBirth, TRUE) ||
        !wizard.m_sortOrder.AddFieldKey(*animals, kAnimalFieldName, TRUE))
        return TellParentError("the sort keys could not be made");
    const LONG before = LONG(animals->m_indexes.size());
    CStopwatch watch;
    if (!wizard.Apply())
        return TellParentError("the new index was not made");
    const double indexCpu = watch.Cpu(), indexWall = watch.Wall();
    const double peak = PeakResidentMegabytes();
    if (LONG(animals->m_indexes.size()) != before + 1)
        return TellParentError("no new index");
    const CRecordIndex& index = *animals->m_indexes.back();

    // The same keys read out of the records, then sorted.
    std::vector<Key> keys;
    keys.reserve(kAnimals);
    for (LONG n = animals->m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
         n = animals->m_allocated.FindNext(n + 1)) {
        CFieldRef born(animals, n, kAnimalFieldDateOfBirth), name(animals, n, kAnimalFieldName);
        const DateValue date = born.GetDateOr(0, 0, 0);
        keys.push_back(
            {(LONGLONG(date.year) * 65536 + date.month) * 65536 + date.day, name.GetTextOr("").GetString(), DWORD(n)});
    }
    CStopwatch sortWatch;
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.born != b.born)
            return a.born < b.born;
        const int c = strcasecmp(a.name.c_str(), b.name.c_str());
        return c ? c < 0 : a.n < b.n;
    });
    const double sortCpu = sortWatch.Cpu(), sortWall = sortWatch.Wall();
    if (index.GetCount() != LONG(kAnimals))
        return TellParentError("the new index lists " + std::to_string(index.GetCount()) + " animals");
    for (LONG p = 0; p < LONG(kAnimals); ++p)
        if (index.GetAt(p) != keys[std::size_t(p)].n)
            return TellParentError("the new index differs from the sort at row " + std::to_string(p));
    TellParent("opened_MB", opened);
    TellParent("peak_MB", peak);
    TellParent("index_cpu_s", indexCpu);
    TellParent("index_wall_s", indexWall);
    TellParent("sort_cpu_s", sortCpu);
    TellParent("sort_wall_s", sortWall);
    return 0;
}

int Child(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return TellParentError("the child takes a case and a database file");
    VlSetUpProgramHeap();
    InstallOnce();
    // The program's temporary files folder, made at its start.
    GetTempFilesFolder();
    std::atexit(FreeTempFileTable);
    unsigned long long expected = 0;
    if (args[0] == "passes" && args.size() == 3 &&
        std::from_chars(args[2].data(), args[2].data() + args[2].size(), expected).ec == std::errc())
        return PassesChild(args[1], expected);
    if (args[0] == "sort-order")
        return SortOrderChild(args[1]);
    return TellParentError("no such case: " + args[0]);
}

// --- The benchmarks.

bool Fails(benchmark::State& state, const char* what, double figure, double opened)
{
    if (figure <= kMemoryGoal * opened)
        return false;
    char text[200];
    std::snprintf(text, sizeof text, "%s: %.0f MB, %.2f times the opened %.0f MB (goal: %.1f)", what, figure,
                  figure / opened, opened, kMemoryGoal);
    state.SkipWithError(text);
    return true;
}

void BM_MemoryOverWholePasses(benchmark::State& state)
{
    std::string error;
    const std::string& file = DatabaseFile(error);
    if (file.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    ChildResult r;
    for (auto _ : state) {
        CStopwatch watch;
        r = RunChild({"passes", file, std::to_string(ExpectedNameSum())});
        state.SetIterationTime(watch.Wall());
    }
    if (!r.ok()) {
        state.SkipWithError(r.error.c_str());
        return;
    }
    const double opened = r["opened_MB"];
    state.counters["opened_MB"] = opened;
    state.counters["peak_MB"] = r["peak_MB"];
    state.counters["after_passes_MB"] = r["after_passes_MB"];
    state.counters["after_idle_MB"] = r["after_idle_MB"];
    state.counters["x_peak"] = r["peak_MB"] / opened;
    state.counters["x_after_passes"] = r["after_passes_MB"] / opened;
    state.counters["x_after_idle"] = r["after_idle_MB"] / opened;
    if (Fails(state, "the peak during the passes", r["peak_MB"], opened) ||
        Fails(state, "the memory right after the passes", r["after_passes_MB"], opened) ||
        Fails(state, "the memory after idle time", r["after_idle_MB"], opened))
        return;
}
BENCHMARK(BM_MemoryOverWholePasses)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NewSortOrder(benchmark::State& state)
{
    std::string error;
    const std::string& file = DatabaseFile(error);
    if (file.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> indexCpu, sortCpu, indexWall, sortWall, opened, peak;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            const ChildResult r = RunChild({"sort-order", file});
            if (!r.ok()) {
                state.SkipWithError(r.error.c_str());
                return;
            }
            indexCpu.push_back(r["index_cpu_s"]);
            indexWall.push_back(r["index_wall_s"]);
            sortCpu.push_back(r["sort_cpu_s"]);
            sortWall.push_back(r["sort_wall_s"]);
            opened.push_back(r["opened_MB"]);
            peak.push_back(r["peak_MB"]);
        }
        state.SetIterationTime(Median(indexWall));
    }
    const double ratio = Median(indexCpu) / Median(sortCpu);
    state.counters["index_cpu_s"] = Median(indexCpu);
    state.counters["sort_cpu_s"] = Median(sortCpu);
    state.counters["index_wall_s"] = Median(indexWall);
    state.counters["sort_wall_s"] = Median(sortWall);
    state.counters["x_sort"] = ratio;
    state.counters["opened_MB"] = Median(opened);
    state.counters["peak_MB"] = Median(peak);
    state.counters["x_peak"] = Median(peak) / Median(opened);
    if (ratio > kSortGoal) {
        char text[200];
        std::snprintf(text, sizeof text, "the new index took %.3f s, %.2f times the sort's %.3f s (goal: %.1f)",
                      Median(indexCpu), ratio, Median(sortCpu), kSortGoal);
        state.SkipWithError(text);
        return;
    }
    for (std::size_t i = 0; i < peak.size(); ++i)
        if (Fails(state, "the peak while the new index was made", peak[i], opened[i]))
            return;
}
BENCHMARK(BM_NewSortOrder)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

VELLORY_BENCHMARK_MAIN_WITH_CHILD(Child)
