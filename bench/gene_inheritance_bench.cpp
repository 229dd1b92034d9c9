// Gene inheritance probabilities on the benchmark pedigree of 100,000 animals over 30
// generations (pedgen.py 100000 30 7, bench_support.h): the probability that allele A is
// present, at 16 generations, for the last 1,000 animals (each as the offspring of its
// parents), through the animal register as the program reads it. Beside it, in the same
// round, the baseline: the pedigree engine's inbreeding coefficients of the same 1,000
// animals at 16 generations, from a table fed the parents directly, its memo emptied
// first. A genotype is recorded for every seventh animal of the first 90,000, so every
// walk meets known, unknown and background copies. Counters: wall and processor seconds of
// both and their ratios, and the mean probability (a check that the walk went deep).
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "bench/genetics_bench_support.h"
#include "bench/inbreeding_prefs.h"
#include "contacts/contact_record.h"
#include "genetics/config/genetics_loader.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/gene_inheritance.h"
#include "genetics/rules/genetics_configuration.h"
#include "pedigree/coefficient_result.h"
#include "pedigree/linkage_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;
constexpr uint32_t kAsked = 1000;
constexpr int kGenerations = 16;
constexpr int kMethod = 4;

const char kConfiguration[] = "[genes G]\ngene A A:25%,a\n[rules R]\nbaseon G\nusefor all\n";

struct Pedigree {
    CRegisterSet doc;
    CRecordRegister contacts;
    CRecordRegister animals;
    std::vector<PedigreeRow> rows;
    std::string error;
    Pedigree()
    {
        InstallDefaultVocabulary();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
        animals.m_nHighWater = kAnimals + 10;
        rows = GeneratePedigree(kAnimals, 30, 7);
        static const char* const kGenotypes[] = {"A,a", "a,a", "A,A", "a,A", "a,a", "A,?", "?,a"};
        for (const PedigreeRow& r : rows) {
            CRecord* record = animals.AddNewRecord();
            if (record->m_nRecordNumber != LONG(r.id) - 1) {
                error = "the records are not numbered as the pedigree's ids";
                return;
            }
            record->SetFlagField(kAnimalFieldSex, r.sex == 'M' ? kSexMale : kSexFemale);
            if (r.sire)
                record->SetLink(kAnimalFieldFather, r.sire - 1);
            if (r.dam)
                record->SetLink(kAnimalFieldMother, r.dam - 1);
            if (r.id % 7 == 0 && r.id <= 90000)
                record->SetText(kAnimalFieldOtherGenotype, kGenotypes[(r.id / 7) % 7]);
        }
        const std::string parsed = MakeGeneticsConfigurationCurrent(kConfiguration);
        if (!parsed.empty())
            error = parsed;
    }
    ~Pedigree()
    {
        DeleteCurrentGeneticsConfiguration();
        animals.Reset();
        contacts.Reset();
    }
};

Pedigree& Shared()
{
    static Pedigree pedigree;
    return pedigree;
}

void BM_AlleleProbabilityAgainstInbreeding(benchmark::State& state)
{
    Pedigree& p = Shared();
    if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return;
    }
    CLinkageTable table;
    for (const PedigreeRow& r : p.rows)
        table.SetParents(r.id, r.sire ? r.sire : kNoRecord, r.dam ? r.dam : kNoRecord);
    CScopedInbreedingPrefs prefs(kGenerations, 4, 16, kMethod);
    std::vector<double> geneCpu, geneWall, baseCpu, baseWall;
    double mean = 0;
    for (auto _ : state) {
        CStopwatch gene;
        double sum = 0;
        for (uint32_t id = kAnimals - kAsked + 1; id <= kAnimals; ++id) {
            const PedigreeRow& r = p.rows[id - 1];
            GeneInheritanceSubject subject;
            subject.sex = r.sex == 'M' ? 1 : 0;
            subject.mother = r.dam ? r.dam - 1 : 0x100000;
            subject.father = r.sire ? r.sire - 1 : 0x100000;
            subject.generations = kGenerations;
            sum += ComputeGeneProbability(p.animals, subject, "A", "A", GENE_PRESENT);
        }
        geneCpu.push_back(gene.Cpu());
        geneWall.push_back(gene.Wall());
        state.SetIterationTime(geneWall.back());
        mean = sum / kAsked;

        table.EmptyMemo();
        CStopwatch base;
        for (uint32_t id = kAnimals - kAsked + 1; id <= kAnimals; ++id) {
            CCoefficientResult result;
            table.ComputeForAnimal(id, kGenerations, kMethod, result);
        }
        baseCpu.push_back(base.Cpu());
        baseWall.push_back(base.Wall());
    }
    if (mean <= 0 || mean >= 1) {
        state.SkipWithError("the probabilities are not between 0 and 1");
        return;
    }
    state.counters["genetics_wall_s"] = Median(geneWall);
    state.counters["inbreeding_wall_s"] = Median(baseWall);
    state.counters["ratio_wall"] = Median(geneWall) / Median(baseWall);
    state.counters["genetics_cpu_s"] = Median(geneCpu);
    state.counters["inbreeding_cpu_s"] = Median(baseCpu);
    state.counters["ratio_cpu"] = Median(geneCpu) / Median(baseCpu);
    state.counters["mean_probability"] = mean;
}

} // namespace

BENCHMARK(BM_AlleleProbabilityAgainstInbreeding)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
