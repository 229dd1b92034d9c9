// The platform's arrays filled one element at a time, as the readers fill them: 10^5, 10^6
// and 10^7 short texts in a text array, numbers in a number array and pointers in a pointer
// array. Filling costs time in proportion to the count when the arrays grow in proportion
// to their size; a growth step capped at a fixed number of slots makes it grow with the
// square of the count.
// - Baseline, in the same run: std::vector push_back of the same values ("vector_s"), its
//   capacity grown by half again whenever it is full, as the arrays grow: the same blocks
//   and the same moves, so the two meet the same caches at every size.
// - Each size: the least processor time of seven samples, each filling new arrays of that
//   size until 10^7 elements have been added; the filled values are checked.
// - Fails when the time grows by more than x12 from one size to the next (x10 the count),
//   where x10 is the growth of linear work on this machine: the baseline's own growth when
//   that is more. Past the processor's caches (10^7 pointers are 80 MB) each element costs
//   more even for std::vector, which grows by x12 to x20 there on a busy machine; the
//   arrays are held to the same machine, not to a cache they cannot fit. A growth step
//   capped at a fixed number of slots grows by about x100. A failed step ends the kind before its next size, which
//   would otherwise take hours.
#include "bench/bench_support.h"
#include "platform/collections/containers.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr double kMostPerTenfold = 12.0;

double Least(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

constexpr int kRounds = 7;
constexpr int kLargest = 10000000;

// The short text of element i, as a reader's names are: "A" and the number.
void TextOf(int i, char* out)
{
    std::snprintf(out, 16, "A%d", i);
}

struct Sizes {
    double array = 0, vector = 0;
};

// The processor time of one fill of count elements: every sample fills arrays of count
// elements until 10^7 have been added, so each sample is long enough to time whatever the
// size. The least sample counts: the machine's other work only ever adds time, and on a
// busy machine it adds more than the x1.2 a ratio is allowed beyond x10. fillArray and fillVector fill a new
// array of count elements; fillArray returns false when a value read back is wrong.
// Adds value to v, first growing its capacity by half again (at least 4) when it is full.
template <typename VALUE> void PushGrowingByHalf(std::vector<VALUE>& v, VALUE&& value)
{
    if (v.size() == v.capacity())
        v.reserve(std::max<std::size_t>(4, v.capacity() + v.capacity() / 2));
    v.push_back(std::move(value));
}

template <typename ARRAY_FILL, typename VECTOR_FILL>
bool Time(int count, int rounds, Sizes& out, ARRAY_FILL fillArray, VECTOR_FILL fillVector)
{
    const int repeats = kLargest / count;
    std::vector<double> array, vector;
    for (int round = 0; round < rounds; ++round) {
        CStopwatch arrayWatch;
        for (int r = 0; r < repeats; ++r)
            if (!fillArray(count))
                return false;
        array.push_back(arrayWatch.Cpu() / repeats);
        CStopwatch vectorWatch;
        for (int r = 0; r < repeats; ++r)
            fillVector(count);
        vector.push_back(vectorWatch.Cpu() / repeats);
    }
    out.array = Least(array);
    out.vector = Least(vector);
    return true;
}

bool FillTexts(benchmark::State& state, int count, Sizes& out, int rounds)
{
    auto fillArray = [](int n) {
        char text[16];
        CStringArray a;
        for (int i = 0; i < n; ++i) {
            TextOf(i, text);
            a.Add(CString(text));
        }
        for (int i : {0, n / 3, n - 1}) {
            TextOf(i, text);
            if (a.GetSize() != n || a[i] != text)
                return false;
        }
        return true;
    };
    auto fillVector = [](int n) {
        char text[16];
        std::vector<std::string> v;
        for (int i = 0; i < n; ++i) {
            TextOf(i, text);
            PushGrowingByHalf(v, std::string(text));
        }
        benchmark::DoNotOptimize(v.data());
    };
    if (Time(count, rounds, out, fillArray, fillVector))
        return true;
    state.SkipWithError("a text array lost a value");
    return false;
}

template <typename ARRAY, typename VALUE, typename MAKE>
bool FillValues(benchmark::State& state, int count, Sizes& out, int rounds, MAKE make)
{
    auto fillArray = [&](int n) {
        ARRAY a;
        for (int i = 0; i < n; ++i)
            a.Add(make(i));
        for (int i : {0, n / 3, n - 1})
            if (a.GetSize() != n || a[i] != make(i))
                return false;
        return true;
    };
    auto fillVector = [&](int n) {
        std::vector<VALUE> v;
        for (int i = 0; i < n; ++i)
            PushGrowingByHalf(v, VALUE(make(i)));
        benchmark::DoNotOptimize(v.data());
    };
    if (Time(count, rounds, out, fillArray, fillVector))
        return true;
    state.SkipWithError("an array lost a value");
    return false;
}

// The allocator keeps what is freed, taking no block from the system on its own: every
// round then fills memory the process already holds, and the times are the arrays' work
// rather than the system's clearing of fresh pages, whose cost per byte rises with the
// size of a block. A first fill of the largest size, not timed, gives the heap its room.
void KeepFreedMemory()
{
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
}

template <typename FILL> void Fill(benchmark::State& state, const char* kind, FILL fill)
{
    const int counts[] = {100000, 1000000, 10000000};
    KeepFreedMemory();
    for (auto _ : state) {
        Sizes warm;
        if (!fill(state, kLargest, warm, 1))
            return;
        Sizes previous;
        for (int step = 0; step < 3; ++step) {
            const int count = counts[step];
            Sizes now;
            if (!fill(state, count, now, kRounds))
                return;
            const std::string suffix = step == 0 ? "1e5" : step == 1 ? "1e6" : "1e7";
            state.counters["array_s_" + suffix] = now.array;
            state.counters["vector_s_" + suffix] = now.vector;
            state.counters["x_vector_" + suffix] = now.array / now.vector;
            std::printf("%s: %d elements, array %.4f s, std::vector %.4f s, array / vector x%.2f", kind, count,
                        now.array, now.vector, now.array / now.vector);
            if (step > 0) {
                const double ratio = now.array / previous.array;
                const double baseline = now.vector / previous.vector;
                const double most = kMostPerTenfold * std::max(1.0, baseline / 10.0);
                state.counters["x_tenfold_" + suffix] = ratio;
                state.counters["x_tenfold_vector_" + suffix] = baseline;
                std::printf("; from the last size x%.2f (std::vector x%.2f, at most x%.2f)\n", ratio, baseline, most);
                if (ratio > most) {
                    state.SkipWithError("filling ten times the elements took more than twelve times as long");
                    return;
                }
            } else {
                std::printf("\n");
            }
            std::fflush(stdout);
            previous = now;
        }
    }
}

void Texts(benchmark::State& state)
{
    Fill(state, "CStringArray", FillTexts);
}

void Numbers(benchmark::State& state)
{
    Fill(state, "CDWordArray", [](benchmark::State& s, int count, Sizes& out, int rounds) {
        return FillValues<CDWordArray, DWORD>(s, count, out, rounds, [](int i) { return DWORD(i) * 7u + 1u; });
    });
}

void Pointers(benchmark::State& state)
{
    Fill(state, "CPtrArray", [](benchmark::State& s, int count, Sizes& out, int rounds) {
        return FillValues<CPtrArray, void*>(s, count, out, rounds,
                                            [](int i) { return reinterpret_cast<void*>(std::uintptr_t(i) * 16 + 8); });
    });
}

} // namespace

BENCHMARK(Texts)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Numbers)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Pointers)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
