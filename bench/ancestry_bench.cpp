// The ancestry analyses on the benchmark pedigree of 100,000 animals over 30 generations
// (pedgen.py 100000 30 7, bench_support.h) held in an animal register as the program
// holds it, each against a baseline of the same run:
// - AncestorsAnalysis: the ancestors analysis text at 8 generations of 1,000 animals
//   spread over the pedigree, against collecting the same animals' ancestors (the
//   collection loaded and every ancestor's entry made); the target is within 3x.
// - FoundersDescendants: the descendants of 10 founders to 30 generations, against one
//   pass over every animal reading its father and mother; the target is within 3x.
// - ConsistencyChecks: the sex and the 16-generation circularity checks over every
//   animal, against the inbreeding of every animal in one pass; the target is within
//   5x, with the resident memory growing under 100 MB. One round (each half of it takes
//   seconds), its baseline timed beside it.
// Counters: processor seconds of the work and of its baseline, their ratio, and for the
// checks the growth of the resident memory. A count that comes out wrong (no ancestors,
// no descendants, problem lines in a consistent pedigree) fails the benchmark.
#include "animals/animal_descendants.h"
#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "bench/bench_support.h"
#include "contacts/contact_record.h"
#include "database/repair/database_inconsistencies.h"
#include "database/document/register_parts.h"
#include "pedigree/ancestor_collection.h"
#include "pedigree/linkage_table.h"
#include "pedigree_reports/ancestry_reports/animal_report_details.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;
constexpr uint32_t kGenerations = 30;

struct Database {
    CRegisterSet doc;
    CRecordRegister contacts;
    CRecordRegister animals;
    std::vector<PedigreeRow> rows;
    std::string error;
    Database()
    {
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
    }
    ~Database()
    {
        animals.Reset();
        contacts.Reset();
    }
};

Database& Shared()
{
    static std::unique_ptr<Database> made = [] {
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        auto d = std::make_unique<Database>();
        d->rows = GeneratePedigree(kAnimals, kGenerations, 7);
        DWORD stamp = 0;
        constexpr uint32_t kBatch = 4096;
        for (uint32_t first = 0; first < kAnimals; first += kBatch) {
            d->doc.BeginChanges(++stamp);
            for (uint32_t i = first; i < std::min(kAnimals, first + kBatch); ++i) {
                const PedigreeRow& r = d->rows[i];
                CRecord* a = d->animals.AddRecord(nullptr, nullptr, 0, nullptr);
                if (!a || a->m_nRecordNumber != LONG(r.id - 1)) {
                    d->error = "animal " + std::to_string(r.id) + " was not added in order";
                    d->doc.CommitChanges(FALSE, nullptr);
                    return d;
                }
                char name[16];
                std::snprintf(name, sizeof name, "A%07lu", static_cast<unsigned long>(r.id));
                a->SetTextField(kAnimalFieldName, name);
                a->SetFlagField(kAnimalFieldSex, r.sex == 'M' ? kSexMale : kSexFemale);
                if (r.sire)
                    a->SetLink(kAnimalFieldFather, r.sire - 1);
                if (r.dam)
                    a->SetLink(kAnimalFieldMother, r.dam - 1);
                d->animals.ApplyRecordChange(a);
            }
            d->doc.CommitChanges(TRUE, nullptr);
            d->animals.TrimLoadedRecords(FALSE);
        }
        return d;
    }();
    return *made;
}

// 1,000 animals spread evenly over the pedigree's later half.
std::vector<DWORD> Subjects()
{
    std::vector<DWORD> out;
    for (uint32_t i = 0; i < 1000; ++i)
        out.push_back(DWORD(kAnimals / 2 + i * (kAnimals / 2 / 1000)));
    return out;
}

void Report(benchmark::State& state, double work, double baseline, int rounds)
{
    state.counters["work_cpu_s"] = work / rounds;
    state.counters["baseline_cpu_s"] = baseline / rounds;
    state.counters["ratio"] = baseline > 0 ? work / baseline : 0;
}

void AncestorsAnalysis(benchmark::State& state)
{
    Database& d = Shared();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    const std::vector<DWORD> subjects = Subjects();
    CAnimalReportDetails details(&d.animals);
    CRegisterAncestorSource source(&d.animals, kAnimalFieldFather, kAnimalFieldMother, kAnimalFieldName,
                                   kAnimalFieldInbreedingLock);
    double work = 0, baseline = 0;
    int rounds = 0;
    for (auto _ : state) {
        size_t entries = 0, length = 0;
        double t = ThreadSeconds();
        for (DWORD n : subjects) {
            CAncestorCollection c(&source);
            c.Clear();
            c.m_subject = n;
            c.LoadGenerations(n, 8);
            CAncestorEntryList list;
            c.CollectAllAncestors(n, kNoRecord, kNoRecord, 8, 2, 2, list, 0);
            entries += list.size();
        }
        baseline += ThreadSeconds() - t;
        t = ThreadSeconds();
        for (DWORD n : subjects) {
            CAncestorCollection c(&source);
            c.Clear();
            c.m_subject = n;
            c.LoadGenerations(n, 8);
            CString text;
            c.FormatAncestorsAnalysis(text, 8, 2, 2, 0, nullptr, details);
            length += size_t(text.GetLength());
        }
        work += ThreadSeconds() - t;
        ++rounds;
        d.animals.TrimLoadedRecords(TRUE);
        if (entries == 0 || length == 0) {
            state.SkipWithError("the analysis found no ancestors");
            return;
        }
        benchmark::DoNotOptimize(length);
    }
    Report(state, work, baseline, rounds);
}
BENCHMARK(AncestorsAnalysis)->Unit(benchmark::kMillisecond)->Iterations(3);

void FoundersDescendants(benchmark::State& state)
{
    Database& d = Shared();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    // The last ten animals of the first generation: the next generations' parents are
    // taken from the last ones of the generations before them.
    const uint32_t perGeneration = kAnimals / kGenerations;
    std::vector<DWORD> founders;
    for (uint32_t i = perGeneration - 10; i < perGeneration; ++i)
        founders.push_back(DWORD(i));
    double work = 0, baseline = 0;
    int rounds = 0;
    for (auto _ : state) {
        double t = ThreadSeconds();
        uint64_t linked = 0;
        for (LONG n = 0; n < LONG(kAnimals); ++n) {
            CFieldRef father, mother;
            d.animals.GetRecordField(father, n, kAnimalFieldFather, VariantCurrent);
            d.animals.GetRecordField(mother, n, kAnimalFieldMother, VariantCurrent);
            linked += DWORD(father.GetIntOr(LONG(kNoRecord))) != kNoRecord;
            linked += DWORD(mother.GetIntOr(LONG(kNoRecord))) != kNoRecord;
        }
        baseline += ThreadSeconds() - t;
        t = ThreadSeconds();
        size_t found = 0;
        for (DWORD founder : founders) {
            // As the descendants report asks for them.
            CDescendantEntryList list;
            CollectDescendants(&d.animals, founder, 0, 30, list);
            found += list.size();
        }
        work += ThreadSeconds() - t;
        ++rounds;
        d.animals.TrimLoadedRecords(TRUE);
        if (found == 0 || linked == 0) {
            state.SkipWithError("the founders have no descendants");
            return;
        }
        state.counters["descendants"] = double(found);
    }
    Report(state, work, baseline, rounds);
}
BENCHMARK(FoundersDescendants)->Unit(benchmark::kMillisecond)->Iterations(3);

void ConsistencyChecks(benchmark::State& state)
{
    Database& d = Shared();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    CLinkageTable* table = GetAnimalLinkageTable(&d.animals);
    double work = 0, baseline = 0, growth = 0;
    int rounds = 0;
    for (auto _ : state) {
        double t = ThreadSeconds();
        std::vector<double> values;
        table->ComputeAllInbreeding(10, 4, values);
        baseline += ThreadSeconds() - t;
        table->EmptyMemo();
        d.animals.TrimLoadedRecords(TRUE);
        const double before = ResidentMegabytes();
        ResetPeakResident();
        t = ThreadSeconds();
        CStringArray problems;
        RunDatabaseChecks(d.doc, CLinkageTable::kCheckSexInAnimals | CLinkageTable::kCheckCircularity16, nullptr,
                          problems);
        work += ThreadSeconds() - t;
        growth = std::max(growth, PeakResidentMegabytes() - before);
        ++rounds;
        table->EmptyMemo();
        d.animals.TrimLoadedRecords(TRUE);
        if (problems.GetSize() != 0) {
            state.SkipWithError("a consistent pedigree gave problem lines");
            return;
        }
    }
    Report(state, work, baseline, rounds);
    state.counters["memory_growth_mb"] = growth;
}
BENCHMARK(ConsistencyChecks)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
