// The genetic analyses over the benchmark pedigree of 100,000 animals (pedgen.py 100000 30 7,
// bench_support.h), each with a generated genotype of one gene and one polygene, kept through
// the change cycle so that parents know their children. Each figure beside its baseline in
// the same round:
// - gene frequencies of every animal, against one pass over every animal reading its
//   genotype fields (goal: within 3x);
// - covariance between parents and their children, against one pass over every animal
//   reading its parents and its genotype (goal: within 5x), and the growth of the resident
//   memory while it runs (goal: under 100 MB).
// Counters: wall and processor seconds of each and their ratios (medians of three rounds).
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "bench/genetics_bench_support.h"
#include "contacts/contact_record.h"
#include "core/files/text_files.h"
#include "genetics/analyses/covariance.h"
#include "genetics/analyses/gene_frequency.h"
#include "genetics/config/genetics_loader.h"
#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/rules_section.h"
#include "records/common/record_scope.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

// The check of the frequency report looks for this number as text ("100000 "), so changing it here
// means changing that check too.
constexpr uint32_t kAnimals = 100000;

// The gene name and the polygene name are repeated elsewhere: the generated genotypes write
// "Weight=", the covariance asks for "Weight", and the frequency check looks for "GENE A:".
const char kConfiguration[] = "[genes G]\ngene A A:25%,a\npolygene Weight places=0\n[rules R]\nbaseon G\nusefor all\n";

// The folder is the first member, so it is destroyed last, after the registers that may have used
// temporary files. When error is not empty the herd may be half built, and both benchmarks skip
// without touching the rest.
struct Herd {
    CPrivateFolder temporary{"genetic-analyses"};
    CRegisterSet doc;
    CRecordRegister contacts;
    CRecordRegister animals;
    CRecordNumberArray all;
    std::string error;
    Herd()
    {
        if (!temporary.IsMade()) {
            error = "no private temporary folder";
            return;
        }
        // TEMP is pointed at the private folder before the call below asks for the temporary
        // folder, and before any register is attached.
        setenv("TEMP", temporary.Path().c_str(), 1);
        GetTempFilesFolder();
        InstallDefaultVocabulary();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
        animals.m_nHighWater = kAnimals + 10;
        static const char* const kPairs[] = {"A,a", "a,a", "A,A", "a,A", "a,a", "A,?", "?,a"};
        const std::vector<PedigreeRow> rows = GeneratePedigree(kAnimals, 30, 7);
        doc.BeginChanges(1);
        for (const PedigreeRow& r : rows) {
            CRecord* record = animals.AddRecord(nullptr, nullptr, 0, nullptr);
            // The links below are pedigree ids less one, which is right only while record numbers
            // run the same way: id 1 must be record 0, id 100000 record 99999.
            if (!record || record->m_nRecordNumber != LONG(r.id) - 1) {
                error = "the records are not numbered as the pedigree's ids";
                return;
            }
            record->SetFlagField(kAnimalFieldSex, r.sex == 'M' ? kSexMale : kSexFemale);
            // An id of 0 stands for an unknown parent, so the link is left unset; subtracting one
            // from it would not give a record number.
            if (r.sire)
                record->SetLink(kAnimalFieldFather, r.sire - 1);
            if (r.dam)
                record->SetLink(kAnimalFieldMother, r.dam - 1);
            // Weights run from 10 to 32. For id 1 the pair is "a,a" and 7919 % 23 is 7, giving
            // "a,a Weight=17". The largest product, 791,900,000 for id 100000, still fits in 32
            // bits. Pair and weight together repeat after 161 ids, 7 times 23.
            const std::string genotype =
                std::string(kPairs[r.id % 7]) + " Weight=" + std::to_string(10 + (r.id * 7919) % 23);
            record->SetText(kAnimalFieldOtherGenotype, genotype.c_str());
            // Applied once sex, parents and genotype are all set, so that one change carries the
            // whole record.
            animals.ApplyRecordChange(record);
            all.Add(DWORD(r.id - 1));
        }
        // The whole herd is one change, begun before the loop and committed here, ahead of any
        // analysis.
        doc.CommitChanges(TRUE, nullptr);
        const std::string parsed = MakeGeneticsConfigurationCurrent(kConfiguration);
        if (!parsed.empty())
            error = parsed;
    }
    // Frees the temporary file table while the private folder still exists, since members are
    // destroyed after this body has run.
    ~Herd()
    {
        DeleteCurrentGeneticsConfiguration();
        animals.Reset();
        contacts.Reset();
        FreeTempFileTable();
    }
    // Needs a current configuration, so it is called only after error was found empty.
    const CGeneRulesSection& Genes() { return *GetCurrentGeneticsConfiguration()->GetSection(0); }
};

// Built on the first call and shared by both benchmarks; the cost of building it falls outside
// their stopwatches.
Herd& Shared()
{
    static Herd herd;
    return herd;
}

// The baseline of both: every animal loaded and its genotype fields read; with parents, its
// father and mother too.
size_t ReadingPass(Herd& h, bool parents)
{
    size_t sum = 0;
    for (DWORD n = 0; n < kAnimals; ++n) {
        CRecord* animal = LoadGeneticsAnimal(&h.animals, n);
        if (!animal)
            continue;
        sum += size_t(GetGenotypeFieldsText(*animal).GetLength());
        // Only the lowest bit of the two links' sum is added: links 5 and 8 make 13, which adds 1.
        // The value has no meaning of its own; it makes the result depend on both reads.
        if (parents)
            sum += size_t(animal->GetIntOr(kAnimalFieldFather, 0) + animal->GetIntOr(kAnimalFieldMother, 0)) & 1;
        // Comes after the last use of the animal's pointer, and keeps the loaded records trimmed
        // as the pass goes on.
        h.animals.TrimLoadedRecords(FALSE);
    }
    return sum;
}

// The ratios are medians divided by medians, not the median of the rounds' ratios: walls of 0.2,
// 0.3 and 0.9 s against 0.1, 0.1 and 0.2 s give 0.3 / 0.1 = 3.
void Report(benchmark::State& state, const char* name, const std::vector<double>& wall, const std::vector<double>& cpu,
            const std::vector<double>& baseWall, const std::vector<double>& baseCpu)
{
    state.counters[std::string(name) + "_wall_s"] = Median(wall);
    state.counters["pass_wall_s"] = Median(baseWall);
    state.counters["ratio_wall"] = Median(wall) / Median(baseWall);
    state.counters[std::string(name) + "_cpu_s"] = Median(cpu);
    state.counters["pass_cpu_s"] = Median(baseCpu);
    state.counters["ratio_cpu"] = Median(cpu) / Median(baseCpu);
}

void BM_GeneFrequenciesAgainstReadingGenotypes(benchmark::State& state)
{
    Herd& h = Shared();
    if (!h.error.empty()) {
        state.SkipWithError(h.error.c_str());
        return;
    }
    std::vector<double> wall, cpu, baseWall, baseCpu;
    CString report;
    for (auto _ : state) {
        const CRecordScope scope(&h.animals, &h.all);
        CStopwatch analysis;
        report = DoGeneFrequencyAnalysis(h.Genes(), h.animals, scope, 2, FALSE, 1, {});
        cpu.push_back(analysis.Cpu());
        wall.push_back(analysis.Wall());
        // With manual timing this is the time the library reports, so the baseline run that
        // follows in the same round is not counted in it.
        state.SetIterationTime(wall.back());
        CStopwatch base;
        benchmark::DoNotOptimize(ReadingPass(h, false));
        baseCpu.push_back(base.Cpu());
        baseWall.push_back(base.Wall());
    }
    // Find must give 0, so the report has to begin with the number of animals; a text that lacks
    // it gives -1 and fails as well.
    if (report.Find("100000 ") != 0 || report.Find("GENE A:") < 0) {
        state.SkipWithError(("unexpected report: " + std::string(report.Left(200).GetString())).c_str());
        return;
    }
    Report(state, "frequencies", wall, cpu, baseWall, baseCpu);
}

void BM_CovarianceOfChildrenAgainstReadingParents(benchmark::State& state)
{
    Herd& h = Shared();
    if (!h.error.empty()) {
        state.SkipWithError(h.error.c_str());
        return;
    }
    std::vector<double> wall, cpu, baseWall, baseCpu, growth;
    CString report;
    for (auto _ : state) {
        const CRecordScope scope(&h.animals, &h.all);
        const double before = ResidentMegabytes();
        const bool peakReset = ResetPeakResident();
        CStopwatch analysis;
        report = CovarianceBetweenRelatives(h.Genes(), h.animals, scope, 2, FALSE, RelationChildren, "Weight", nullptr);
        cpu.push_back(analysis.Cpu());
        wall.push_back(analysis.Wall());
        // With the peak reset, growth includes memory taken and given back during the analysis:
        // 300 MB before, a peak of 380 and 320 at the end count as 80. Where the peak cannot be
        // reset, only the 20 still held is seen.
        growth.push_back(peakReset ? PeakResidentMegabytes() - before : ResidentMegabytes() - before);
        state.SetIterationTime(wall.back());
        CStopwatch base;
        benchmark::DoNotOptimize(ReadingPass(h, true));
        baseCpu.push_back(base.Cpu());
        baseWall.push_back(base.Wall());
    }
    if (report.Find("Sample size: ") != 0 || report.Find("h2=") < 0) {
        state.SkipWithError(("unexpected report: " + std::string(report.Left(200).GetString())).c_str());
        return;
    }
    Report(state, "covariance", wall, cpu, baseWall, baseCpu);
    state.counters["memory_growth_mb"] = Median(growth);
}

} // namespace

BENCHMARK(BM_GeneFrequenciesAgainstReadingGenotypes)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CovarianceOfChildrenAgainstReadingParents)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
