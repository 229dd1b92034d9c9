// Import > ~AppName~... of the benchmark pedigree of 100,000 animals (pedgen.py 100000 30 7,
// see bench_support.h), saved as a database of the program, into an empty database in
// automatic mode: every animal matched against those already imported through the
// unique-fields index, written, and its father and mother linked by name.
// - Baseline, in the same run: opening the same file as the import opens it and unpacking
//   every animal record once (trimming as the import does), the least any import of it
//   must do. Goal: the import within 5 times the baseline ("x_open").
// - The source's memory is bounded: the most unpacked records any register of the source
//   held at once ("source_unpacked", at most 100) and the resident memory the import
//   added ("import_mb").
// - The store's own floor, in the same run: the same animals (name, sex, date of birth,
//   father and mother) added straight through the store into an empty database in one
//   transaction, as the import writes them, and committed ("store_s", "x_store").
// - Two rounds: "sorted", whose names follow the record order (A0000001, A0000002, ...),
//   and "shuffled", whose names are the same texts given to the animals in a shuffled
//   order (fixed seed), so that every insertion into a list by name lands at a random
//   place, as the names of a real database would.
// The check: the target holds 100,000 animals, and the sampled animals have the parents
// the pedigree gives them.
#include "animals/animal_record.h"
#include "bench/animal_names.h"
#include "bench/bench_support.h"
#include "bench/unattended.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "exchange/import/database/import_database_dlg.h"
#include "tests/exchange/import/watched_import_dlg.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "values/dates/date_value.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;
constexpr uint32_t kGenerations = 30;
constexpr LONG kNone = 0x100000;


void InstallOnce()
{
    InstallAnimalAndContactKinds();
    InstallUnattendedAnswers();
}

// The benchmark pedigree written as a database file; empty on failure, with the reason.
std::string WriteSource(const fs::path& folder, const std::vector<PedigreeRow>& rows,
                        const std::vector<uint32_t>& names, std::string& error)
{
    CMainDatabaseDoc doc;
    doc.CreateStandardIndexes();
    CRecordRegister& animals = doc.GetMainRegister(kRegAnimal);
    const uint32_t perGeneration = std::max<uint32_t>(2, kAnimals / kGenerations);
    constexpr uint32_t kBatch = 4096;
    for (uint32_t first = 0; first < kAnimals; first += kBatch) {
        doc.BeginChanges(0);
        for (uint32_t i = first; i < std::min(kAnimals, first + kBatch); ++i) {
            const PedigreeRow& r = rows[i];
            CRecord* a = animals.AddRecord(nullptr, nullptr, 0, nullptr);
            if (!a || a->m_nRecordNumber != LONG(r.id - 1)) {
                error = "animal " + std::to_string(r.id) + " was not added in order";
                doc.CommitChanges(FALSE, nullptr);
                return {};
            }
            FillPedigreeAnimal(*a, r, names[r.id], i, perGeneration, kGenerations);
            animals.ApplyRecordChange(a);
        }
        doc.CommitChanges(TRUE, nullptr);
        animals.TrimLoadedRecords(FALSE);
    }
    const std::string path = (folder / "pedigree.vdb").string();
    if (!doc.OnSaveDocument(path.c_str())) {
        error = "the source database was not saved";
        return {};
    }
    return path;
}

// The animals added straight through the store in one transaction; the processor seconds,
// or a negative figure when an animal was not added in order.
double AddThroughStore(const std::vector<PedigreeRow>& rows, const std::vector<uint32_t>& names)
{
    CMainDatabaseDoc doc;
    doc.CreateStandardIndexes();
    CStopwatch watch;
    if (!AddPedigreeInOneChangeSet(doc, rows, names, kGenerations))
        return -1;
    doc.CommitChanges(TRUE, nullptr);
    return watch.Cpu();
}

void ImportDatabase(benchmark::State& state, bool shuffled)
{
    InstallOnce();
    CPrivateFolder folder("import-database");
    if (!folder.IsMade()) {
        state.SkipWithError("no private folder");
        return;
    }
    const std::vector<PedigreeRow> rows = GeneratePedigree(kAnimals, kGenerations, 7);
    const std::vector<uint32_t> names = NameNumbers(kAnimals, shuffled);
    // The id whose animal carries each name number.
    std::vector<uint32_t> idOfName(kAnimals + 1);
    for (uint32_t id = 1; id <= kAnimals; ++id)
        idOfName[names[id]] = id;
    std::string error;
    const std::string path = WriteSource(folder.Path(), rows, names, error);
    if (path.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    double baseCpu = 0, baseWall = 0, importCpu = 0, importWall = 0, importMb = 0, storeCpu = 0;
    LONG mostUnpacked = 0;
    for (auto _ : state) {
        // The baseline: open the file as the import does and unpack every animal.
        {
            CStopwatch watch;
            CMainDatabaseDoc source;
            source.SetSourceMode(TRUE);
            if (!source.OnOpenDocument(path.c_str())) {
                state.SkipWithError("the source did not open");
                return;
            }
            CRecordRegister& animals = source.GetMainRegister(kRegAnimal);
            LONG touched = 0;
            for (LONG n = animals.m_allocated.FindNext(0); n < kNone; n = animals.m_allocated.FindNext(n + 1)) {
                if (animals.GetRecord(n))
                    ++touched;
                if (touched % 100 == 0)
                    source.TrimAllRegisters(FALSE);
            }
            benchmark::DoNotOptimize(touched);
            baseCpu = watch.Cpu();
            baseWall = watch.Wall();
            if (touched != LONG(kAnimals)) {
                state.SkipWithError("the baseline did not unpack every animal");
                return;
            }
        }
        // The store's own floor.
        storeCpu = AddThroughStore(rows, names);
        if (storeCpu < 0) {
            state.SkipWithError("an animal was not added through the store in order");
            return;
        }
        // The import into an empty database.
        CMainDatabaseDoc target;
        target.CreateStandardIndexes();
        const double residentBefore = ResidentMegabytes();
        CStopwatch watch;
        {
            CWatchedImportDlg dialog(&target);
            dialog.m_bModeless = TRUE;
            if (!dialog.Create(IDD_IMPORT_DATABASE, nullptr)) {
                state.SkipWithError("the import dialog did not open");
                return;
            }
            dialog.m_options.m_strFileName = path.c_str();
            dialog.m_options.m_nRecordTypes = 1u << kRegAnimal;
            dialog.m_bAutomatic = TRUE;
            dialog.m_bShowSummary = 0;
            dialog.UpdateData(FALSE);
            dialog.RunImport();
            mostUnpacked = dialog.m_nMostUnpacked;
            const int result = dialog.m_nLastRunResult;
            dialog.DestroyWindow();
            if (result != 1) {
                state.SkipWithError("the import did not complete");
                return;
            }
        }
        importCpu = watch.Cpu();
        importWall = watch.Wall();
        importMb = ResidentMegabytes() - residentBefore;

        // The check: every animal there, and a sample with the parents the pedigree gives.
        CRecordRegister& imported = target.GetMainRegister(kRegAnimal);
        if (imported.m_allocated.CountBits() != LONG(kAnimals)) {
            state.SkipWithError("the target does not hold every animal once");
            return;
        }
        std::vector<LONG> byName(kAnimals + 1, kNone);
        for (LONG n = imported.m_allocated.FindNext(0); n < kNone; n = imported.m_allocated.FindNext(n + 1)) {
            const CString name = imported.GetRecord(n)->GetTextOr(kAnimalFieldName, "");
            const unsigned long number = std::strtoul(name.GetString() + 1, nullptr, 10);
            if (number >= 1 && number <= kAnimals)
                byName[idOfName[number]] = n;
            if (n % 100 == 0)
                imported.TrimLoadedRecords(FALSE);
        }
        for (uint32_t i = 0; i < kAnimals; i += 997) {
            const PedigreeRow& r = rows[i];
            CRecord* a = imported.GetRecord(byName[r.id]);
            const LONG father = a ? a->GetIntOr(kAnimalFieldFather, kNone) : kNone;
            const LONG mother = a ? a->GetIntOr(kAnimalFieldMother, kNone) : kNone;
            if (father != (r.sire ? byName[r.sire] : kNone) || mother != (r.dam ? byName[r.dam] : kNone)) {
                state.SkipWithError(("animal " + AnimalName(names[r.id]) + " lost its parents").c_str());
                return;
            }
        }
    }
    state.counters["base_s"] = baseCpu;
    state.counters["base_wall_s"] = baseWall;
    state.counters["import_s"] = importCpu;
    state.counters["import_wall_s"] = importWall;
    state.counters["x_open"] = baseCpu > 0 ? importCpu / baseCpu : 0;
    state.counters["store_s"] = storeCpu;
    state.counters["x_store"] = storeCpu > 0 ? importCpu / storeCpu : 0;
    state.counters["source_unpacked"] = double(mostUnpacked);
    state.counters["import_mb"] = importMb;
}

BENCHMARK_CAPTURE(ImportDatabase, sorted, false)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(ImportDatabase, shuffled, true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
