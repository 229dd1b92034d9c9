// The commit of one transaction that added the benchmark pedigree's 100,000 animals
// (pedgen.py 100000 30 7, see bench_support.h) to an empty database, as an import of
// another database leaves them: name, sex, date of birth, father and mother, entry stamps.
// The commit links each animal into its parents' back references, rebuilds the lists and
// packs the new records into their clusters.
// - Baseline, in the same run: the pass that added the animals in that transaction
//   ("pass_s"); the commit's processor time is "commit_s", their ratio "x_pass".
// - Two shapes: "sorted", whose names follow the record order, and "shuffled", the same
//   names given in a shuffled order (fixed seed), as the names of a real database come.
// - Five rounds, each into a new database; the medians are reported.
// The check: every animal is there after the commit, and the sampled animals' names and
// parents read back from their packed entries as they were added.
#include "animals/animal_record.h"
#include "bench/animal_names.h"
#include "bench/bench_support.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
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
#include <random>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;
constexpr uint32_t kGenerations = 30;
constexpr int kRounds = 5;

void CommitNewRecords(benchmark::State& state, bool shuffled)
{
    InstallAnimalAndContactKinds();
    const std::vector<PedigreeRow> rows = GeneratePedigree(kAnimals, kGenerations, 7);
    const std::vector<uint32_t> names = NameNumbers(kAnimals, shuffled);
    std::vector<double> pass, commit;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            CMainDatabaseDoc doc;
            doc.CreateStandardIndexes();
            CRecordRegister& animals = doc.GetMainRegister(kRegAnimal);
            CStopwatch passWatch;
            if (!AddPedigreeInOneChangeSet(doc, rows, names, kGenerations)) {
                state.SkipWithError("an animal was not added in order");
                return;
            }
            pass.push_back(passWatch.Cpu());
            CStopwatch commitWatch;
            doc.CommitChanges(TRUE, nullptr);
            commit.push_back(commitWatch.Cpu());

            if (animals.m_allocated.CountBits() != LONG(kAnimals)) {
                state.SkipWithError("the database does not hold every animal once");
                return;
            }
            for (uint32_t i = 0; i < kAnimals; i += 997) {
                const PedigreeRow& r = rows[i];
                CRecord* a = animals.GetRecord(LONG(r.id - 1));
                const bool same = a && a->GetTextOr(kAnimalFieldName, "") == AnimalName(names[r.id]).c_str() &&
                                  a->GetIntOr(kAnimalFieldFather, -1) == (r.sire ? LONG(r.sire - 1) : -1) &&
                                  a->GetIntOr(kAnimalFieldMother, -1) == (r.dam ? LONG(r.dam - 1) : -1);
                if (!same) {
                    state.SkipWithError(("animal " + std::to_string(r.id) + " did not read back").c_str());
                    return;
                }
                animals.TrimLoadedRecords(FALSE);
            }
        }
    }
    const double passSeconds = Median(pass), commitSeconds = Median(commit);
    state.counters["pass_s"] = passSeconds;
    state.counters["commit_s"] = commitSeconds;
    state.counters["x_pass"] = passSeconds > 0 ? commitSeconds / passSeconds : 0;
}

} // namespace

BENCHMARK_CAPTURE(CommitNewRecords, sorted, false)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(CommitNewRecords, shuffled, true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
