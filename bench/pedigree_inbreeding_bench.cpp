// Inbreeding as the pedigree engine computes it, on the benchmark pedigree of
// 100,000 animals over 30 generations (pedgen.py 100000 30 7, bench_support.h),
// against the reference whole-pedigree program run on the same file in the same
// repetition, at two settings: the defaults of the inbreeding preferences (10
// generations, method 4, one decimal so fixed point, 4 MB) and the pedigree's
// full depth (60 generations, four decimals so floating point, 16 MB).
// - WholePass: ComputeAllInbreeding, one call for every animal.
// - EveryAnimalThroughTheField: every animal asked one by one through the
//   coefficient field's text, as the inbreeding list's F% column asks it, in
//   record order from a table that has computed nothing yet: the walks of the
//   first animals, then (in floating point) the whole table they start, from
//   which the rest are answered.
// - OneAnimalAt20Generations and PageOf40RowsAtDefaults: single animals as a
//   record view and one page of a list ask them, the memo emptied each round.
// - AnimalByAnimalAgainstThePass: at full depth, animals spread over the
//   pedigree walked on their own, against the pass's values. Both compute the
//   same sums in floating point, in other orders: a walk may differ from the
//   pass (and the reference) in the last bits, never in a shown digit. The
//   animals whose bits agree and the largest relative difference are counters;
//   a difference beyond a millionth of a millionth, or any shown text that
//   differs at five decimals, fails the benchmark.
// Every value is checked before the figures count: at full depth every animal
// against the reference to the last bit, at the defaults a spread of animals
// against the plain step-by-step walk (tests/pedigree/literal_inbreeding.h),
// since the reference knows no depth cut and no fixed point; every later pass at
// the defaults must also give the first checked pass's values bit for bit. A
// wrong value fails the benchmark. Counters: processor seconds of the engine and
// of the reference (the medians of the rounds), and the median of the rounds'
// ratios, the wall seconds beside them. WholePass and EveryAnimalThroughTheField
// fail, with both figures, when that ratio is more than two.
// The reference computes the same whole pedigree whatever the engine's setting:
// it runs right after each timed round of the engine, and the two make that
// round's ratio, so that a slower or faster spell of a shared machine falls on
// both sides of it (every run's values are checked against the first run's).
#include "bench/bench_support.h"
#include "bench/inbreeding_prefs.h"
#include "pedigree/coefficient_fields.h"
#include "pedigree/linkage_table.h"
#include "platform/collections/coll_arrays.h"
#include "tests/pedigree/literal_inbreeding.h"
#include "ui/preferences/preferences.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;

struct Setting {
    const char* name;
    int generations, precision, megs;
};
// The defaults of the inbreeding preferences, and the pedigree's full depth.
const Setting kDefaults{"defaults", 10, 1, 4};
const Setting kFullDepth{"full depth", 60, 4, 16};
constexpr int kMethod = 4;

const Setting& SettingOf(const benchmark::State& state)
{
    return state.range(0) ? kFullDepth : kDefaults;
}

struct ScopedPrefs : CScopedInbreedingPrefs {
    explicit ScopedPrefs(const Setting& s) : CScopedInbreedingPrefs(s.generations, s.precision, s.megs, kMethod) {}
};

// The benchmark pedigree and the reference's values, made once; the plain walk's
// values of the spread of animals checked at the defaults and the first checked
// pass at the defaults, each made when first asked.
struct ReferenceRound {
    double cpu = 0, wall = 0;
};
struct Data {
    std::string error;
    std::vector<PedigreeRow> rows;
    std::filesystem::path csv;
    std::vector<double> reference;
    std::vector<std::pair<uint32_t, double>> plainWalk;
    std::vector<double> defaultsPass;
};

Data& Shared()
{
    static Data data = [] {
        Data d;
        CReference& ref = CReference::Get();
        if (!ref.m_error.empty()) {
            d.error = ref.m_error;
            return d;
        }
        d.rows = ref.Pedigree(kAnimals, 30, 7, d.csv);
        // The first run gives the values every later run must give.
        ReferenceRound first;
        d.reference = ref.Run(d.csv, kAnimals, first.cpu, first.wall, d.error);
        return d;
    }();
    return data;
}

void Feed(CLinkageTable& table, const std::vector<PedigreeRow>& rows)
{
    for (const PedigreeRow& r : rows)
        table.SetParents(r.id, r.sire ? r.sire : kNoRecord, r.dam ? r.dam : kNoRecord);
}

// A run of the reference, timed, beside a round of the engine. Its values must be
// those of the first run. FALSE (with the error) when it failed.
bool ReferenceBeside(ReferenceRound& timed, std::string& error)
{
    const Data& data = Shared();
    const std::vector<double> values = CReference::Get().Run(data.csv, kAnimals, timed.cpu, timed.wall, error);
    if (values.empty())
        return false;
    for (uint32_t id = 1; id <= kAnimals; ++id)
        if (values[id] != data.reference[id]) {
            error = "a later run of the reference differs at animal " + std::to_string(id);
            return false;
        }
    return true;
}

// Shortest round-trip forms, whatever the C library's locale.
std::string Shortest(double v)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

// The engine's values of every animal (by id) against what they must be: the
// reference at full depth, the plain walk at the defaults. Empty when right.
std::string CheckValues(const Setting& s, CLinkageTable& table, const std::vector<double>& f)
{
    const Data& data = Shared();
    if (&s == &kFullDepth) {
        for (uint32_t id = 1; id <= kAnimals; ++id)
            if (f.at(id) != data.reference[id])
                return "animal " + std::to_string(id) + ": engine " + Shortest(f[id]) + ", reference " +
                       Shortest(data.reference[id]);
        return {};
    }
    // The plain walk's values of the spread, walked once on the pedigree as fed.
    std::vector<std::pair<uint32_t, double>>& spread = Shared().plainWalk;
    if (spread.empty()) {
        pedtest::CLiteralInbreeding literal(table, s.precision, s.megs);
        for (uint32_t id = 7; id <= kAnimals; id += 997)
            spread.emplace_back(id, literal.ComputeForAnimal(id, s.generations, kMethod).coefficient);
    }
    int inbred = 0;
    for (const auto& [id, want] : spread) {
        if (f.at(id) != want)
            return "animal " + std::to_string(id) + ": engine " + Shortest(f[id]) + ", plain walk " + Shortest(want);
        inbred += want > 0;
    }
    if (inbred <= 50)
        return "the checked animals are hardly inbred";
    // Every later pass at the defaults gives the first checked pass's values.
    std::vector<double>& first = Shared().defaultsPass;
    if (first.empty()) {
        first = f;
        return {};
    }
    for (uint32_t id = 1; id <= kAnimals; ++id)
        if (f.at(id) != first.at(id))
            return "animal " + std::to_string(id) + ": engine " + Shortest(f[id]) + ", the first pass " +
                   Shortest(first[id]);
    return {};
}

// The values of a pass at the defaults, checked: the first pass any benchmark
// checked, or one made and checked now.
const std::vector<double>& CheckedDefaultsPass(std::string& error)
{
    Data& data = Shared();
    if (data.defaultsPass.empty()) {
        CLinkageTable fresh;
        Feed(fresh, data.rows);
        std::vector<double> f;
        fresh.ComputeAllInbreeding(kDefaults.generations, kMethod, f);
        error = CheckValues(kDefaults, fresh, f);
    }
    return data.defaultsPass;
}

// The goal at both settings: every animal's coefficient within twice the
// reference's processor time for the whole pedigree.
constexpr double kGoal = 2.0;

void Report(benchmark::State& state, const std::vector<double>& engineCpu, const std::vector<double>& engineWall,
            const std::vector<double>& refCpu, const std::vector<double>& refWall)
{
    // Each round's engine against the reference run right after it.
    const double ratio = MedianOfRoundRatios(engineCpu, refCpu);
    state.counters["engine_cpu_s"] = Median(engineCpu);
    state.counters["reference_cpu_s"] = Median(refCpu);
    state.counters["ratio_cpu"] = ratio;
    state.counters["engine_wall_s"] = Median(engineWall);
    state.counters["reference_wall_s"] = Median(refWall);
    state.counters["ratio_wall"] = MedianOfRoundRatios(engineWall, refWall);
    if (const std::string missed = RatioGoalMissed("engine", engineCpu, refCpu, kGoal); !missed.empty())
        state.SkipWithError(missed.c_str());
}

void BM_WholePass(benchmark::State& state)
{
    Data& data = Shared();
    if (!data.error.empty()) {
        state.SkipWithError(data.error.c_str());
        return;
    }
    const Setting& s = SettingOf(state);
    ScopedPrefs prefs(s);
    std::vector<double> engineCpu, engineWall, refCpu, refWall;
    for (auto _ : state) {
        CLinkageTable table;
        Feed(table, data.rows);
        std::vector<double> f;
        CStopwatch watch;
        table.ComputeAllInbreeding(s.generations, kMethod, f);
        engineCpu.push_back(watch.Cpu());
        engineWall.push_back(watch.Wall());
        state.SetIterationTime(engineWall.back());
        ReferenceRound reference;
        std::string error;
        if (!ReferenceBeside(reference, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        refCpu.push_back(reference.cpu);
        refWall.push_back(reference.wall);
        const std::string wrong = CheckValues(s, table, f);
        if (!wrong.empty()) {
            state.SkipWithError(wrong.c_str());
            return;
        }
    }
    Report(state, engineCpu, engineWall, refCpu, refWall);
}

void BM_EveryAnimalThroughTheField(benchmark::State& state)
{
    Data& data = Shared();
    if (!data.error.empty()) {
        state.SkipWithError(data.error.c_str());
        return;
    }
    const Setting& s = SettingOf(state);
    ScopedPrefs prefs(s);
    // The F% column's reference, <InbreedingCoefficient,0>: generations and
    // method from the preferences.
    CStringArray args;
    args.Add("0");
    std::vector<double> engineCpu, engineWall, refCpu, refWall;
    bool whole = false;
    for (auto _ : state) {
        CLinkageTable table;
        Feed(table, data.rows);
        std::vector<CString> texts(kAnimals + 1);
        CStopwatch watch;
        for (uint32_t id = 1; id <= kAnimals; ++id)
            texts[id] = ComputeAnimalCoefficientText(table, id, args);
        engineCpu.push_back(watch.Cpu());
        engineWall.push_back(watch.Wall());
        state.SetIterationTime(engineWall.back());
        whole = table.HasWholeTable(s.generations, kMethod);
        ReferenceRound reference;
        std::string error;
        if (!ReferenceBeside(reference, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        refCpu.push_back(reference.cpu);
        refWall.push_back(reference.wall);
        // Each text against the checked values: the whole pass's at full depth
        // (which must be the reference's), the plain walk's at the defaults.
        std::string wrong;
        const std::vector<double>& f = &s == &kFullDepth ? data.reference : CheckedDefaultsPass(wrong);
        if (!wrong.empty()) {
            state.SkipWithError(wrong.c_str());
            return;
        }
        for (uint32_t id = 1; id <= kAnimals; ++id)
            if (texts[id] != FormatPercent(f[id])) {
                state.SkipWithError(("animal " + std::to_string(id) + " shows " + texts[id].GetString()).c_str());
                return;
            }
    }
    Report(state, engineCpu, engineWall, refCpu, refWall);
    state.counters["whole_table_kept"] = whole ? 1 : 0;
}

// Animals spread over the pedigree, each walked on its own, against the values
// of one pass: identical bits.
void BM_AnimalByAnimalAgainstThePass(benchmark::State& state)
{
    Data& data = Shared();
    if (!data.error.empty()) {
        state.SkipWithError(data.error.c_str());
        return;
    }
    ScopedPrefs prefs(kFullDepth);
    CLinkageTable passed;
    Feed(passed, data.rows);
    std::vector<double> f;
    passed.ComputeAllInbreeding(kFullDepth.generations, kMethod, f);
    double seconds = 0, largest = 0;
    int asked = 0, inbred = 0, sameBits = 0;
    for (auto _ : state) {
        CLinkageTable table;
        Feed(table, data.rows);
        for (uint32_t id = kAnimals; id > 1000; id -= 4999) {
            // The walk and its method, past the memo and the count of time
            // spent one by one, so that no whole table is ever made here.
            CStopwatch watch;
            CCoefficientResult r;
            table.Traverse({id, table.GetMother(id), table.GetFather(id), DWORD(kFullDepth.generations), kMethod}, r,
                           0, nullptr);
            seconds += watch.Cpu();
            ++asked;
            const double difference = std::fabs(r.m_coefficient - f[id]) / std::max(std::fabs(f[id]), 1e-300);
            largest = std::max(largest, f[id] ? difference : std::fabs(r.m_coefficient));
            sameBits += r.m_coefficient == f[id];
            InbreedingPrecision = 5;
            const bool sameText = FormatPercent(r.m_coefficient) == FormatPercent(f[id]);
            InbreedingPrecision = kFullDepth.precision;
            if (f[id] != data.reference[id] || !sameText || largest > 1e-12) {
                state.SkipWithError(("animal " + std::to_string(id) + ": walk " + Shortest(r.m_coefficient) +
                                     ", pass " + Shortest(f[id]) + ", reference " + Shortest(data.reference[id]))
                                        .c_str());
                return;
            }
            inbred += f[id] > 0;
        }
    }
    state.counters["animals"] = asked;
    state.counters["inbred"] = inbred;
    state.counters["same_bits"] = sameBits;
    state.counters["largest_relative_difference"] = largest;
    state.counters["cpu_ms_each"] = 1000 * seconds / asked;
}

// Animals asked one by one, as a record view or a page of a list asks them: the
// memo is emptied before every round. Values are checked against the plain walk.
void AskAnimals(benchmark::State& state, DWORD first, DWORD count, int generations)
{
    Data& data = Shared();
    if (!data.error.empty()) {
        state.SkipWithError(data.error.c_str());
        return;
    }
    ScopedPrefs prefs(kDefaults);
    CLinkageTable table;
    Feed(table, data.rows);
    pedtest::CLiteralInbreeding literal(table, kDefaults.precision, kDefaults.megs);
    std::vector<double> want;
    for (DWORD a = first; a < first + count; ++a)
        want.push_back(literal.ComputeForAnimal(a, generations, kMethod).coefficient);
    for (auto _ : state) {
        table.EmptyMemo();
        CStopwatch watch;
        for (DWORD a = first; a < first + count; ++a) {
            CCoefficientResult r;
            table.ComputeForAnimal(a, generations, kMethod, r);
            if (r.m_coefficient != want[a - first]) {
                state.SkipWithError(("animal " + std::to_string(a) + " differs from its walk").c_str());
                return;
            }
        }
        state.SetIterationTime(watch.Wall());
    }
}

void BM_OneAnimalAt20Generations(benchmark::State& state)
{
    AskAnimals(state, DWORD(kAnimals), 1, 20);
}

void BM_PageOf40RowsAtDefaults(benchmark::State& state)
{
    AskAnimals(state, DWORD(kAnimals) - 39, 40, kDefaults.generations);
}

} // namespace

BENCHMARK(BM_OneAnimalAt20Generations)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageOf40RowsAtDefaults)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimalByAnimalAgainstThePass)->Iterations(1)->Unit(benchmark::kMillisecond);
// Three rounds each, each beside its own run of the reference; the counters are
// the medians of the three.
BENCHMARK(BM_WholePass)->ArgName("full_depth")->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_EveryAnimalThroughTheField)
    ->ArgName("full_depth")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
