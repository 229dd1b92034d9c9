// A field's word store taking the names of a database's animals as new words, as the commit
// of an import packs them: eight-character names "A0000001" and on, each asked once, then
// the store saved.
// - Baseline, in the same run: std::sort of the same names as strings ("sort_s"); the
//   adding and saving's processor time is "add_s", their ratio "x_sort".
// - Shapes: "sorted" (20,000 names in their order), "shuffled" (the same names in a
//   shuffled order, fixed seed) and "past_full" (100,000 shuffled names, of which the store
//   takes the first 21,645 and refuses the rest).
// - Nine rounds, each into a new store; the medians are reported. A hash of the saved bytes
//   is printed: it stays the same whatever the store's inner workings.
#include "bench/animal_names.h"
#include "bench/bench_support.h"
#include "core/containers/token_store.h"
#include "tests/core/archive_bytes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr int kRounds = 9;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void AddWords(benchmark::State& state, const char* shape, uint32_t count, bool shuffled)
{
    const std::vector<uint32_t> numbers = NameNumbers(count, shuffled);
    std::vector<std::string> names;
    for (uint32_t id = 1; id <= count; ++id)
        names.push_back(AnimalName(numbers[id]));
    std::vector<double> add, sort;
    DWORD saved = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            std::vector<std::string> copy = names;
            CStopwatch sortWatch;
            std::sort(copy.begin(), copy.end());
            sort.push_back(sortWatch.Cpu());
            benchmark::DoNotOptimize(copy.data());

            CTokenStore store;
            CStopwatch addWatch;
            for (const std::string& name : names)
                benchmark::DoNotOptimize(store.FindOrAddWord(name.c_str(), int(name.size())));
            const std::vector<BYTE> bytes =
                SaveToBytes([&](CArchive& ar) { store.Serialize(ar, FALSE, 0, 0); });
            add.push_back(addWatch.Cpu());

            DWORD hash = 2166136261u;
            for (const BYTE b : bytes)
                hash = (hash ^ b) * 16777619u;
            saved = hash;
            if (store.FindOrAddWord(names[0].c_str()) != 0) {
                state.SkipWithError("the first name lost its id");
                return;
            }
        }
    }
    state.counters["add_s"] = Median(add);
    state.counters["sort_s"] = Median(sort);
    state.counters["x_sort"] = Median(add) / Median(sort);
    std::printf("%s: %u names, saved bytes hash %08lx\n", shape, unsigned(count),
                static_cast<unsigned long>(saved));
}

} // namespace

BENCHMARK_CAPTURE(AddWords, sorted, "sorted", 20000, false)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(AddWords, shuffled, "shuffled", 20000, true)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(AddWords, past_full, "past_full", 100000, true)->Iterations(1)->UseRealTime();
