// An import after a cancelled one, into the same open database, against the same import
// into a database that never saw one: the benchmark pedigree's animals (pedgen.py N 30 7,
// see bench_support.h), each with its name, sex, and its father and mother by name, read
// from memory by a reader on the import engine and imported in automatic mode through
// "&Import...", engine and window included, each round in a new database:
// - FirstImport, the baseline: the import into the new database;
// - AfterCancel: first the same import, cancelled as a user cancels it (Cancel in the
//   importing window, pressed while the last record is read; the rollback leaves the
//   database empty), then the import again, which is timed.
// Goal: the import after the cancelled one within 1.2 times the first one's processor
// time (the median of the rounds' ratios, each round timing both), at 10,000 and at
// 100,000 animals. The second import's animals take the rolled-back animals' record
// numbers; nothing the cancelled import noted for itself may make them cost more.
// The check, outside the timing: the cancelled import left no animal, and after each
// timed import every animal is there once, with the father and mother of the pedigree on
// every 97th. A goal missed or a check failed fails the run with its figures.
#include "animals/animal_record.h"
#include "bench/animal_names.h"
#include "bench/bench_support.h"
#include "bench/memory_import.h"
#include "bench/unattended.h"
#include "core/files/text_files.h"
#include "exchange/import/import_dlg.h"
#include "exchange/import/import_options.h"
#include "exchange/import/importing_dlg.h"
#include "platform/dialogs/dialog.h"
#include "shell/main_database_doc.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kGenerations = 30;
constexpr int kRounds = 3;
constexpr double kGoal = 1.2;
constexpr LONG kNone = 0x100000;

void InstallOnce()
{
    static const bool done = [] {
        InstallAnimalAndContactKinds();
        InstallUnattendedAnswers();
        // The program's folder of temporary files, made as the program makes it at start:
        // a large transaction's packed records wait there.
        if (TempFilesFolder().IsEmpty()) {
            GetTempFilesFolder();
            std::atexit(FreeTempFileTable);
        }
        return true;
    }();
    (void)done;
}

// The pedigree's animals as the reader delivers them, parents before their children.
struct Source {
    std::string name, father, mother;
    bool male;
};

std::vector<Source> Animals(uint32_t count)
{
    const std::vector<PedigreeRow> rows = GeneratePedigree(count, kGenerations, 7);
    std::vector<Source> animals;
    animals.reserve(rows.size());
    for (const PedigreeRow& r : rows)
        animals.push_back({AnimalName(r.id), r.sire ? AnimalName(r.sire) : std::string(),
                           r.dam ? AnimalName(r.dam) : std::string(), r.sex == 'M'});
    return animals;
}

// A reader over the animals in memory, on a small window; with cancel set it presses the
// importing window's Cancel as its last record is read.
class CMemoryReader : public CMemoryImportWindow {
public:
    CMemoryReader(CMainDatabaseDoc* doc, const std::vector<Source>& animals, bool cancel)
        : CMemoryImportWindow(doc, kRegAnimal), m_animals(animals), m_bCancel(cancel)
    {
    }
    CString OpenSource(const char*) override
    {
        m_next = 0;
        return CString();
    }
    BOOL ReadNextRecord(int* failed) override
    {
        *failed = 0;
        if (m_next >= m_animals.size())
            return FALSE;
        if (m_bCancel && m_next + 1 == m_animals.size() && m_pImporting)
            m_pImporting->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        const Source& s = m_animals[m_next++];
        CRecordRegister* reg = m_pDoc->GetRegister(kRegAnimal);
        AddImportValue(reg, Text(kAnimalFieldName, s.name), 0);
        auto* sex = new CFlagFieldValue(kAnimalFieldSex);
        sex->SetFlag(s.male ? kSexMale : kSexFemale);
        AddImportValue(reg, sex, 0);
        if (!s.father.empty())
            AddImportValue(reg, Text(kAnimalFieldName, s.father), kAnimalFieldFather);
        if (!s.mother.empty())
            AddImportValue(reg, Text(kAnimalFieldName, s.mother), kAnimalFieldMother);
        return TRUE;
    }

private:
    const std::vector<Source>& m_animals;
    bool m_bCancel;
    std::size_t m_next = 0;
};

// One import of the animals into the document; its result (1: completed and kept).
int Import(CMainDatabaseDoc& doc, const std::vector<Source>& animals, bool cancel, double* cpu)
{
    CMemoryReader reader(&doc, animals, cancel);
    if (!reader.Open())
        return -1;
    CStopwatch watch;
    reader.RunImport();
    if (cpu)
        *cpu = watch.Cpu();
    const int result = reader.m_nLastRunResult;
    reader.DestroyWindow();
    return result;
}

// Empty when the database holds every animal once, with the pedigree's parents on every
// 97th; else what is wrong.
std::string Check(CMainDatabaseDoc& doc, const std::vector<Source>& animals)
{
    CRecordRegister& reg = doc.GetMainRegister(kRegAnimal);
    std::unordered_map<std::string, LONG> numbers;
    std::unordered_map<LONG, std::string> names;
    for (LONG n = reg.m_allocated.FindNext(0); n < kNone; n = reg.m_allocated.FindNext(n + 1)) {
        CFieldRef ref;
        reg.GetRecordField(ref, n, kAnimalFieldName, VariantCurrent);
        const std::string name = ref.GetTextOr("").GetString();
        if (!numbers.emplace(name, n).second)
            return "the animal " + name + " is there twice";
        names.emplace(n, name);
        reg.TrimLoadedRecords(FALSE);
    }
    if (numbers.size() != animals.size())
        return std::to_string(numbers.size()) + " animals are there, not " + std::to_string(animals.size());
    auto parent = [&](LONG n, int field) {
        CFieldRef ref;
        const CFieldValue* v = reg.GetRecordField(ref, n, field, VariantCurrent);
        if (!v || !v->IsSet())
            return std::string();
        const auto found = names.find(LONG(v->GetValueWord()));
        return found == names.end() ? std::string("?") : found->second;
    };
    for (std::size_t i = 0; i < animals.size(); i += 97) {
        const Source& s = animals[i];
        const LONG n = numbers.at(s.name);
        if (parent(n, kAnimalFieldFather) != s.father || parent(n, kAnimalFieldMother) != s.mother)
            return "the animal " + s.name + " has other parents than the pedigree's";
    }
    return {};
}

void ImportAfterCancel(benchmark::State& state)
{
    InstallOnce();
    const uint32_t count = uint32_t(state.range(0));
    const std::vector<Source> animals = Animals(count);
    std::vector<double> first, second, firstWall, secondWall;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            {
                CMainDatabaseDoc doc;
                doc.CreateStandardIndexes();
                double cpu = 0;
                const double wall0 = WallSeconds();
                if (Import(doc, animals, false, &cpu) != 1) {
                    state.SkipWithError("the first import did not complete");
                    return;
                }
                firstWall.push_back(WallSeconds() - wall0);
                first.push_back(cpu);
                if (const std::string wrong = Check(doc, animals); !wrong.empty()) {
                    state.SkipWithError(("after the first import " + wrong).c_str());
                    return;
                }
            }
            {
                CMainDatabaseDoc doc;
                doc.CreateStandardIndexes();
                if (Import(doc, animals, true, nullptr) != 0 ||
                    doc.GetMainRegister(kRegAnimal).m_allocated.CountBits() != 0) {
                    state.SkipWithError("the cancelled import left animals in the database");
                    return;
                }
                double cpu = 0;
                const double wall0 = WallSeconds();
                if (Import(doc, animals, false, &cpu) != 1) {
                    state.SkipWithError("the import after the cancelled one did not complete");
                    return;
                }
                secondWall.push_back(WallSeconds() - wall0);
                second.push_back(cpu);
                if (const std::string wrong = Check(doc, animals); !wrong.empty()) {
                    state.SkipWithError(("after the import that followed the cancelled one " + wrong).c_str());
                    return;
                }
            }
        }
        state.SetIterationTime(Median(secondWall));
    }
    const double ratio = MedianOfRoundRatios(second, first);
    state.counters["animals"] = count;
    state.counters["first_cpu_s"] = Median(first);
    state.counters["after_cancel_cpu_s"] = Median(second);
    state.counters["first_wall_s"] = Median(firstWall);
    state.counters["after_cancel_wall_s"] = Median(secondWall);
    state.counters["ratio"] = ratio;
    std::printf("%u animals: the first import %.3f s, the import after a cancelled one %.3f s (processor time), "
                "the rounds' ratios' median %.2f (goal: %.1f)\n",
                unsigned(count), Median(first), Median(second), ratio, kGoal);
    if (const std::string missed = RatioGoalMissed("import after a cancelled one", second, first, kGoal);
        !missed.empty())
        state.SkipWithError(missed.c_str());
}

} // namespace

BENCHMARK(ImportAfterCancel)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
