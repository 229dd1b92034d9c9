// The gene probability analysis over a scope of 20,000 animals of the benchmark pedigree
// of 100,000 animals over 30 generations (pedgen.py 100000 30 7, bench_support.h): the
// probability that allele A is present, at 3 generations, for the last 20,000 animals,
// with the sort and the report text, through the animal register as the program reads it.
// Beside it, in the same round, the baseline: one pass over the same scope reading each
// animal's genotype fields, sex and both parents through the register. A genotype is
// recorded for every seventh animal of the first 90,000. Counters: wall and processor
// seconds of both and their ratios, and the report's length (a check that every animal
// got its line).
#include "bench/genetics_pedigree.h"
#include "genetics/analyses/gene_probability_analysis.h"
#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/gene_inheritance.h"
#include "records/common/record_scope.h"
#include "store/records/record_number_array.h"
#include "ui/messages/progress_wnd.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;
constexpr uint32_t kScope = 20000;
constexpr int kGenerations = 3;

const char kConfiguration[] = "[genes G]\ngene A A:25%,a\n[rules R]\nbaseon G\nusefor all\n";

struct Stock {
    GeneticsPedigree pedigree{kAnimals, kConfiguration};
    CRecordNumberArray scope;
    Stock()
    {
        for (uint32_t n = kAnimals - kScope; n < kAnimals; ++n)
            scope.Add(n);
    }
};

Stock& Shared()
{
    static Stock stock;
    return stock;
}

void BM_GeneProbabilityAnalysisAgainstAReadingPass(benchmark::State& state)
{
    Stock& stock = Shared();
    GeneticsPedigree& p = stock.pedigree;
    if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return;
    }
    std::vector<double> analysisCpu, analysisWall, baseCpu, baseWall;
    std::size_t length = 0, lines = 0;
    std::size_t baseBytes = 0;
    for (auto _ : state) {
        // A progress window that is never shown: the analysis steps it as it would the
        // one it opens itself.
        CProgressWnd progress;
        CStopwatch analysis;
        const CString text = GeneProbabilityAnalysis(p.animals, CRecordScope(&p.animals, &stock.scope), 2, GENE_PRESENT,
                                                     "", "A", kGenerations, FALSE, &progress);
        analysisCpu.push_back(analysis.Cpu());
        analysisWall.push_back(analysis.Wall());
        state.SetIterationTime(analysisWall.back());
        length = std::size_t(text.GetLength());
        lines = 0;
        for (int i = 0; i < text.GetLength(); ++i)
            lines += text[i] == '\n';

        CStopwatch base;
        baseBytes = 0;
        for (DWORD i = 0; i < stock.scope.GetCount(); ++i) {
            const CRecord* record = LoadGeneticsAnimal(&p.animals, stock.scope.GetAt(i));
            if (!record)
                continue;
            baseBytes += std::size_t(GetGenotypeFieldsText(*record).GetLength()) +
                         std::size_t(GetGeneticsSexCode(*record)) +
                         std::size_t(record->GetIntOr(kAnimalFieldFather, 0) + record->GetIntOr(kAnimalFieldMother, 0));
        }
        baseCpu.push_back(base.Cpu());
        baseWall.push_back(base.Wall());
        benchmark::DoNotOptimize(baseBytes);
    }
    // The header's five lines, then one per animal of the scope.
    if (lines != kScope + 5 || length == 0) {
        state.SkipWithError("the report does not list every animal of the scope");
        return;
    }
    state.counters["analysis_wall_s"] = Median(analysisWall);
    state.counters["reading_pass_wall_s"] = Median(baseWall);
    state.counters["ratio_wall"] = Median(analysisWall) / Median(baseWall);
    state.counters["analysis_cpu_s"] = Median(analysisCpu);
    state.counters["reading_pass_cpu_s"] = Median(baseCpu);
    state.counters["ratio_cpu"] = Median(analysisCpu) / Median(baseCpu);
    state.counters["report_bytes"] = double(length);
}

} // namespace

BENCHMARK(BM_GeneProbabilityAnalysisAgainstAReadingPass)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
