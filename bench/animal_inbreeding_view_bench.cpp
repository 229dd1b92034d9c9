// The inbreeding table ("bynameplusinbreeding") of an animal register as the program
// makes, saves, opens and shows it, at 100,000 and 1,000,000 animals: the benchmark
// pedigree (pedgen.py 100000 30 7) and the same generator ten times as wide (1000000
// 30 7, see bench_support.h). The animals are added through the change cycle in
// batches, as an import adds them, so the register's linkage table holds every parent
// and is saved with it; the standard lists are made once they are all in; the register
// is saved and opened through its own saved form.
// - OpenAndFirstPage, OpenAndDeepPage: reading the file, opening the register and every
//   column of 40 rows of the table: the first page (founders) and the last (the last
//   generation, all inbred), whose F% texts are checked against the engine's values.
//   Beside them the baseline: reading the file's bytes and the engine's coefficients of
//   the same 40 animals from a table fed the parents directly.
// - EveryRow: the F% column of every row of the table, in the table's order, through
//   the column's own text as the list draws it, on the opened register; at the
//   defaults of the inbreeding preferences and at the pedigree's full depth (60
//   generations, four decimals), against the reference program run on the same
//   pedigree. The reference computes the same whole pedigree whatever the setting: its
//   run in round N of one size is timed once, beside the first setting's round N, and
//   is the baseline of round N at both settings (each later run's values must equal
//   the first's). At full depth every row's text is checked against
//   the reference's value; at the defaults (where the check values are the engine's own
//   walks, as costly as the pass timed) about 2,000 rows spread over the table and the
//   40 deepest are checked against the engine's walks of those animals on a table fed
//   the parents directly (the walk is checked against the plain walk by the pedigree
//   benchmark). The database's own memory: what opening it adds to the resident memory
//   of the process (what earlier rounds freed given back to the system first), and the
//   peak over the pass above that same starting point; the pass must never hold more
//   than twice the opened database, nor take more than twice the reference's
//   processor time, the median of the rounds' ratios (both figures are printed when
//   it does, and each round's figures as it ends).
#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "bench/bench_support.h"
#include "bench/inbreeding_prefs.h"
#include "contacts/contact_record.h"
#include "core/containers/slab_pool.h"
#include "core/storage/archive_checksum.h"
#include "database/document/register_parts.h"
#include "pedigree/coefficient_fields.h"
#include "pedigree/coefficient_result.h"
#include "pedigree/linkage_table.h"
#include "platform/base/heap_release.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace benchsupport;

constexpr LONG kPageRows = 40;
constexpr int kMethod = 4;
// The F% column follows the title, name, breed and offspring columns.
constexpr int kFColumn = 4;

struct Setting {
    int generations, precision, megs;
};
const Setting kDefaults{10, 1, 4};
const Setting kFullDepth{60, 4, 16};

struct ScopedPrefs : CScopedInbreedingPrefs {
    explicit ScopedPrefs(const Setting& s) : CScopedInbreedingPrefs(s.generations, s.precision, s.megs, kMethod) {}
};

void InstallKindsOnce()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        return true;
    }();
    (void)done;
}

// A document of the two registers the animals need: the contacts' place and the animals.
struct OpenDatabase {
    CRegisterSet doc;
    CRecordRegister contacts;
    CRecordRegister animals;
    OpenDatabase()
    {
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
    }
    ~OpenDatabase()
    {
        animals.Reset();
        contacts.Reset();
    }
};

void Load(CRecordRegister& reg, std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), UINT(bytes.size()), 0);
    CArchive ar(&file, CArchive::load);
    ArchiveChecksum checksum(ar);
    reg.Serialize(ar, FALSE, 0, 0);
}

// One size of database, made once per process: the pedigree and the saved register. The
// reference's values come from its timed runs (at 1,000,000 animals a run of its own
// would add about a minute to every run of the benchmarks).
struct ReferenceRound {
    double cpu = 0, wall = 0;
};
struct Database {
    std::string error;
    uint32_t animals = 0;
    std::vector<PedigreeRow> rows;
    fs::path csv, file;
    double fileMegabytes = 0;
    // The reference's values (by animal id, index 0 unused) from its first run, and
    // the times of each round's run.
    std::vector<double> reference;
    std::vector<ReferenceRound> rounds;
};

// Round N's run of the reference on this size's pedigree, run and timed the first time
// a round N asks. FALSE (with the error) when it failed or gave other values than the
// first run.
bool ReferenceOfRound(Database& d, std::size_t round, ReferenceRound& timed, std::string& error)
{
    while (d.rounds.size() <= round) {
        ReferenceRound r;
        std::vector<double> values = CReference::Get().Run(d.csv, d.animals, r.cpu, r.wall, error);
        if (values.empty())
            return false;
        if (d.reference.empty()) {
            d.reference = std::move(values);
        } else {
            for (uint32_t id = 1; id <= d.animals; ++id)
                if (values[id] != d.reference[id]) {
                    error = "the reference's run " + std::to_string(d.rounds.size()) + " differs at animal " +
                            std::to_string(id);
                    return false;
                }
        }
        d.rounds.push_back(r);
    }
    timed = d.rounds[round];
    return true;
}

// Animal id k is record k - 1, named so that the names sort as the ids do.
void NameOf(uint32_t id, char (&name)[16])
{
    std::snprintf(name, sizeof name, "A%07lu", static_cast<unsigned long>(id));
}

Database& Get(uint32_t animals)
{
    static std::map<uint32_t, std::unique_ptr<Database>> made;
    std::unique_ptr<Database>& slot = made[animals];
    if (slot)
        return *slot;
    slot = std::make_unique<Database>();
    Database& d = *slot;
    d.animals = animals;
    InstallKindsOnce();
    CReference& ref = CReference::Get();
    if (!ref.m_error.empty()) {
        d.error = ref.m_error;
        return d;
    }
    d.rows = ref.Pedigree(animals, 30, 7, d.csv);

    OpenDatabase db;
    DWORD stamp = 0;
    constexpr uint32_t kBatch = 4096;
    for (uint32_t first = 0; first < animals; first += kBatch) {
        db.doc.BeginChanges(++stamp);
        for (uint32_t i = first; i < std::min(animals, first + kBatch); ++i) {
            const PedigreeRow& r = d.rows[i];
            CRecord* a = db.animals.AddRecord(nullptr, nullptr, 0, nullptr);
            if (!a || a->m_nRecordNumber != LONG(r.id - 1)) {
                d.error = "animal " + std::to_string(r.id) + " was not added as record " + std::to_string(r.id - 1);
                db.doc.CommitChanges(FALSE, nullptr);
                return d;
            }
            char name[16];
            NameOf(r.id, name);
            a->SetTextField(kAnimalFieldName, name);
            a->SetFlagField(kAnimalFieldSex, r.sex == 'M' ? kSexMale : kSexFemale);
            if (r.sire)
                a->SetLink(kAnimalFieldFather, r.sire - 1);
            if (r.dam)
                a->SetLink(kAnimalFieldMother, r.dam - 1);
            db.animals.ApplyRecordChange(a);
        }
        db.doc.CommitChanges(TRUE, nullptr);
        db.animals.TrimLoadedRecords(FALSE);
    }
    // The standard lists, made once every animal is in (kept up to date batch by
    // batch they would be rebuilt whole at every batch).
    CAnimalRecord prototype;
    prototype.CreateStandardIndexes(&db.animals);
    // The parents reached the linkage table through the change cycle.
    CLinkageTable* table = GetAnimalLinkageTable(&db.animals);
    // Every 97th part of the animals, from the last back: the step stops short of zero
    // rather than wrapping round past it.
    const uint32_t step = std::max<uint32_t>(1, animals / 97);
    for (uint32_t id = animals; id > 0; id = id > step ? id - step : 0) {
        const PedigreeRow& r = d.rows[id - 1];
        if (!table || table->GetFather(id - 1) != (r.sire ? r.sire - 1 : kNoRecord) ||
            table->GetMother(id - 1) != (r.dam ? r.dam - 1 : kNoRecord)) {
            d.error = "the linkage table does not hold the parents of animal " + std::to_string(id);
            return d;
        }
    }
    CMemFile file(1 << 20);
    {
        CArchive ar(&file, CArchive::store);
        ArchiveChecksum checksum(ar);
        db.animals.Serialize(ar, FALSE, 0, 0);
        ar.Flush();
        checksum.Detach();
        ar.Close();
    }
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    d.file = ref.m_folder.Path() / ("animals_" + std::to_string(animals) + ".reg");
    WriteText(d.file, bytes);
    d.fileMegabytes = double(bytes.size()) / 1048576;
    return d;
}

std::vector<BYTE> ReadFile(const fs::path& path)
{
    const std::string text = ReadText(path);
    return std::vector<BYTE>(text.begin(), text.end());
}

// The engine's coefficients of animals from a table fed the parents directly.
std::vector<double> EngineValues(const Database& d, LONG firstRecord, LONG count, const Setting& s)
{
    CLinkageTable table;
    for (const PedigreeRow& r : d.rows)
        table.SetParents(r.id - 1, r.sire ? r.sire - 1 : kNoRecord, r.dam ? r.dam - 1 : kNoRecord);
    std::vector<double> values;
    for (LONG n = firstRecord; n < firstRecord + count; ++n) {
        CCoefficientResult result;
        table.ComputeForAnimal(DWORD(n), s.generations, kMethod, result);
        values.push_back(result.m_coefficient);
    }
    return values;
}

// The shown percentage against a fraction: the text the column must show.
bool Shows(const CString& shown, double fraction)
{
    return shown == FormatPercent(fraction);
}

void OpenAndPage(benchmark::State& state, bool deep)
{
    Database& d = Get(uint32_t(state.range(0)));
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    ScopedPrefs prefs(kDefaults);
    const LONG firstRow = deep ? LONG(d.animals) - kPageRows : 0;
    const std::vector<double> expected = EngineValues(d, firstRow, kPageRows, kDefaults);
    int inbred = 0;
    for (double f : expected)
        inbred += f > 0;
    if (deep && inbred < kPageRows / 2) {
        state.SkipWithError("the deep page is hardly inbred");
        return;
    }
    double megabytes = 0;
    for (auto _ : state) {
        std::vector<BYTE> bytes = ReadFile(d.file);
        OpenDatabase db;
        Load(db.animals, bytes);
        CRecordIndex* view = db.animals.GetIndex("bynameplusinbreeding");
        if (!view || view->GetCount() != LONG(d.animals)) {
            state.SkipWithError("the inbreeding table did not come back with every animal");
            return;
        }
        std::vector<CString> page;
        const CColumnDefList& columns = view->m_columns;
        for (LONG p = firstRow; p < firstRow + kPageRows; ++p)
            for (int c = 0; c < columns.GetSize(); ++c)
                page.push_back(columns.GetAt(c).GetCellText(db.animals, LONG(view->GetAt(p))));
        megabytes = ResidentMegabytes();
        state.PauseTiming();
        for (LONG p = 0; p < kPageRows; ++p) {
            if (LONG(view->GetAt(firstRow + p)) != firstRow + p) {
                state.SkipWithError("the table is not in name order");
                return;
            }
            const CString& shown = page[std::size_t(p) * std::size_t(columns.GetSize()) + kFColumn];
            if (!Shows(shown, expected[std::size_t(p)])) {
                state.SkipWithError(("row " + std::to_string(firstRow + p) + " shows " + shown.GetString()).c_str());
                return;
            }
        }
        state.ResumeTiming();
    }
    state.counters["resident_MB"] = megabytes;
    state.counters["file_MB"] = d.fileMegabytes;
    state.counters["inbred_rows"] = inbred;
}

void BM_OpenAndFirstPage(benchmark::State& state)
{
    OpenAndPage(state, false);
}

void BM_OpenAndDeepPage(benchmark::State& state)
{
    OpenAndPage(state, true);
}

// Reading the file's bytes and the engine's coefficients of the last page's 40 animals.
void BM_BaselineReadAndEngine(benchmark::State& state)
{
    Database& d = Get(uint32_t(state.range(0)));
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    ScopedPrefs prefs(kDefaults);
    for (auto _ : state) {
        std::vector<BYTE> bytes = ReadFile(d.file);
        benchmark::DoNotOptimize(bytes.data());
        std::vector<double> values = EngineValues(d, LONG(d.animals) - kPageRows, kPageRows, kDefaults);
        benchmark::DoNotOptimize(values.data());
    }
}

void BM_EveryRow(benchmark::State& state)
{
    Database& d = Get(uint32_t(state.range(0)));
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    const Setting& s = state.range(1) ? kFullDepth : kDefaults;
    ScopedPrefs prefs(s);
    // At full depth every row is checked against the reference. At the defaults the
    // values are the engine's own walks (the reference knows no depth cut and no fixed
    // point), which cost about as much as the timed pass itself: a spread of about 2,000
    // animals over the whole pedigree and the last 40 (all inbred) are walked on a table
    // fed the parents directly and their rows checked. The walk itself is checked
    // against the plain step-by-step walk by the pedigree benchmark.
    std::vector<double> want;
    std::vector<bool> checked(d.animals, false);
    if (&s == &kFullDepth) {
        // Filled from the reference's run beside each timed pass.
        checked.assign(d.animals, true);
    } else {
        CLinkageTable table;
        for (const PedigreeRow& r : d.rows)
            table.SetParents(r.id - 1, r.sire ? r.sire - 1 : kNoRecord, r.dam ? r.dam - 1 : kNoRecord);
        want.assign(d.animals, 0.0);
        const uint32_t step = std::max<uint32_t>(1, d.animals / 2000);
        for (uint32_t n = 0; n < d.animals; ++n) {
            if (n % step != 0 && n + uint32_t(kPageRows) < d.animals)
                continue;
            CCoefficientResult result;
            table.ComputeForAnimal(DWORD(n), s.generations, kMethod, result);
            want[n] = result.m_coefficient;
            checked[n] = true;
        }
    }
    std::vector<double> cpu, wall, refCpu, refWall, peak, opened, memoEntries, heapAfter;
    for (auto _ : state) {
        // Each row's text kept compactly for the check after timing, made (and its pages
        // taken) before the memory the process holds without the database is read.
        std::vector<std::array<char, 16>> texts(d.animals);
        // What earlier rounds freed goes back to the system first, so that the database's
        // own memory is what opening it adds.
        ReleaseUnusedSmallObjectSlabs();
        ReleaseUnusedSmallObjectSlabs();
        VlReturnFreeHeapToSystem();
        const double without = ResidentMegabytes();
        const struct mallinfo2 heapBefore = mallinfo2();
        const double heapWithout = double(heapBefore.uordblks + heapBefore.hblkhd) / 1048576;
        std::vector<BYTE> bytes = ReadFile(d.file);
        OpenDatabase db;
        Load(db.animals, bytes);
        bytes.clear();
        bytes.shrink_to_fit();
        CRecordIndex* view = db.animals.GetIndex("bynameplusinbreeding");
        if (!view || view->GetCount() != LONG(d.animals)) {
            state.SkipWithError("the inbreeding table did not come back with every animal");
            return;
        }
        const CColumnDef& column = view->m_columns.GetAt(kFColumn);
        VlReturnFreeHeapToSystem();
        opened.push_back(ResidentMegabytes() - without);
        ResetPeakResident();
        CStopwatch watch;
        for (LONG p = 0; p < LONG(d.animals); ++p) {
            const CString text = column.GetCellText(db.animals, LONG(view->GetAt(p)));
            std::snprintf(texts[std::size_t(p)].data(), 16, "%s", text.GetString());
        }
        cpu.push_back(watch.Cpu());
        wall.push_back(watch.Wall());
        peak.push_back(PeakResidentMegabytes() - without);
        state.SetIterationTime(wall.back());
        // What the pass leaves behind: the answers the linkage table remembers and the
        // heap's blocks in use, beside the peak.
        if (CLinkageTable* table = GetAnimalLinkageTable(&db.animals))
            memoEntries.push_back(double(table->GetMemoSize()));
        const struct mallinfo2 heap = mallinfo2();
        heapAfter.push_back(double(heap.uordblks + heap.hblkhd) / 1048576 - heapWithout);
        ReferenceRound reference;
        std::string error;
        if (!ReferenceOfRound(d, refCpu.size(), reference, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        refCpu.push_back(reference.cpu);
        refWall.push_back(reference.wall);
        std::fprintf(stderr, "  %u animals, %s, round %zu: the column %.2f s, the reference %.2f s (%.2fx)\n",
                     d.animals, &s == &kFullDepth ? "full depth" : "defaults", cpu.size(), cpu.back(), reference.cpu,
                     cpu.back() / reference.cpu);
        if (&s == &kFullDepth)
            want.assign(d.reference.begin() + 1, d.reference.end());
        LONG rowsChecked = 0, inbredChecked = 0;
        for (LONG p = 0; p < LONG(d.animals); ++p) {
            const LONG n = LONG(view->GetAt(p));
            if (n < 0 || n >= LONG(d.animals) || !checked[std::size_t(n)])
                continue;
            ++rowsChecked;
            inbredChecked += want[std::size_t(n)] > 0;
            if (!Shows(texts[std::size_t(p)].data(), want[std::size_t(n)])) {
                state.SkipWithError(("row " + std::to_string(p) + " shows " + texts[std::size_t(p)].data() +
                                     ", not " + FormatPercent(want[std::size_t(n)]).GetString())
                                        .c_str());
                return;
            }
        }
        if (inbredChecked < kPageRows) {
            state.SkipWithError("too few inbred rows were checked");
            return;
        }
        state.counters["rows_checked"] = double(rowsChecked);
        if (peak.back() > 2 * opened.back()) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "the pass over every row held %.0f MB, more than twice the opened database's %.0f MB",
                          peak.back(), opened.back());
            state.SkipWithError(text);
            return;
        }
    }
    // Each round's column against its round of the reference (run right after it at
    // the first setting).
    const double ratio = MedianOfRoundRatios(cpu, refCpu);
    state.counters["engine_cpu_s"] = Median(cpu);
    state.counters["reference_cpu_s"] = Median(refCpu);
    state.counters["ratio_cpu"] = ratio;
    state.counters["engine_wall_s"] = Median(wall);
    state.counters["reference_wall_s"] = Median(refWall);
    state.counters["ratio_wall"] = MedianOfRoundRatios(wall, refWall);
    state.counters["opened_MB"] = Median(opened);
    state.counters["peak_MB"] = Median(peak);
    state.counters["x_peak"] = Median(peak) / Median(opened);
    state.counters["memo_entries"] = Median(memoEntries);
    state.counters["heap_after_MB"] = Median(heapAfter);
    // The goal at both settings: the whole column within twice the reference's
    // processor time for the same pedigree.
    constexpr double kGoal = 2.0;
    if (const std::string missed = RatioGoalMissed("column", cpu, refCpu, kGoal); !missed.empty())
        state.SkipWithError(missed.c_str());
}

} // namespace

// The pages and their baseline three times at 100,000 animals, once at 1,000,000 (each
// round of seconds there), all in the same run.
BENCHMARK(BM_OpenAndFirstPage)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenAndFirstPage)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenAndDeepPage)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenAndDeepPage)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BaselineReadAndEngine)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BaselineReadAndEngine)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
// Rows of 100,000 three times (the counters are medians), of 1,000,000 once.
BENCHMARK(BM_EveryRow)
    ->ArgNames({"animals", "full_depth"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryRow)
    ->ArgNames({"animals", "full_depth"})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
