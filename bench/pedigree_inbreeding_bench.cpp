// Inbreeding as the program computes it, on the generated 100,000-animal closed
// pedigree over 30 generations (pedgen.py 100000 30 7), against the reference
// whole-pedigree program timed in the same run on the same file:
// - every animal's coefficient at the default preferences (10 generations, method
//   4, fixed point, 4 MB) through the whole-pedigree pass, the path of the
//   computed field's lists, reports and an index on the coefficient;
// - every animal at preferences that reach the pedigree's full depth (60
//   generations, floating point), whose values must equal the reference's;
// - one animal at 20 generations and a page of 40 rows at the defaults, asked
//   animal by animal with the memo emptied, as a record view and a list do.
// Each run works in a private temporary folder: the generator and the reference
// program are taken from VELLORY_REFERENCE_DIR (by default /work/shared/reference)
// and built there; the pedigree and every value are checked before anything is
// timed, and a wrong count or a differing value fails the benchmark.
#include "pedigree/linkage_table.h"
#include "tests/pedigree/literal_inbreeding.h"
#include "ui/preferences/preferences.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr size_t kAnimals = 100000;

std::string ReferenceDir()
{
    const char* dir = std::getenv("VELLORY_REFERENCE_DIR");
    return dir ? dir : "/work/shared/reference";
}

struct Row {
    DWORD id, sire, dam;
};

// The benchmark's own folder with the pedigree and the reference program, made
// once per process and removed at its end.
class CPedigreeData {
public:
    static CPedigreeData& Get()
    {
        static CPedigreeData data;
        return data;
    }
    ~CPedigreeData()
    {
        std::error_code ec;
        if (!m_dir.empty())
            fs::remove_all(m_dir, ec);
    }

    std::string m_error;
    fs::path m_dir, m_csv, m_program;
    std::vector<Row> m_rows;

    void Feed(CLinkageTable& table) const
    {
        for (const Row& r : m_rows)
            table.SetParents(r.id, r.sire ? r.sire : kNoRecord, r.dam ? r.dam : kNoRecord);
    }

    // Runs the reference program; its values by animal, or empty after an error.
    std::vector<double> RunReference(double& seconds, std::string& error) const
    {
        const fs::path out = m_dir / "coi_ref_out.csv";
        const auto t0 = std::chrono::steady_clock::now();
        const int rc =
            std::system(("'" + m_program.string() + "' '" + m_csv.string() + "' > '" + out.string() + "'").c_str());
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::vector<double> f;
        if (rc != 0) {
            error = "the reference program failed";
            return f;
        }
        f.assign(kAnimals + 1, std::nan(""));
        std::ifstream in(out);
        std::string line;
        size_t count = 0;
        while (std::getline(in, line)) {
            // "id,value", read without the C library's locale.
            unsigned long id = 0;
            double value = 0;
            const char* const end = line.data() + line.size();
            const auto [afterId, idError] = std::from_chars(line.data(), end, id);
            const bool read = idError == std::errc() && afterId < end && *afterId == ',' &&
                std::from_chars(afterId + 1, end, value).ec == std::errc();
            if (!read || id == 0 || id > kAnimals) {
                error = "the reference wrote an unreadable line: " + line;
                return {};
            }
            f[id] = value;
            ++count;
        }
        if (count != kAnimals) {
            error = "the reference gave " + std::to_string(count) + " values";
            return {};
        }
        return f;
    }

private:
    CPedigreeData()
    {
        char pattern[] = "/tmp/vellory-pedigree-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) {
            m_error = "no temporary folder";
            return;
        }
        m_dir = made;
        const std::string ref = ReferenceDir();
        m_csv = m_dir / "pedigree_100000_30_7.csv";
        m_program = m_dir / "coi_ref";
        if (std::system(("python3 '" + ref + "/pedgen.py' 100000 30 7 > '" + m_csv.string() + "'").c_str()) != 0) {
            m_error = "the pedigree generator did not run";
            return;
        }
        if (std::system(("g++ -O2 -std=c++17 '" + ref + "/coi_ref.cpp' -o '" + m_program.string() + "'").c_str()) !=
            0) {
            m_error = "the reference program did not build";
            return;
        }
        std::ifstream in(m_csv);
        std::string line;
        while (std::getline(in, line)) {
            unsigned long id = 0, sire = 0, dam = 0;
            if (std::sscanf(line.c_str(), "%lu,%lu,%lu", &id, &sire, &dam) != 3 || id != m_rows.size() + 1 ||
                sire >= id || dam >= id) {
                m_error = "unexpected pedigree line: " + line;
                return;
            }
            m_rows.push_back({DWORD(id), DWORD(sire), DWORD(dam)});
        }
        if (m_rows.size() != kAnimals)
            m_error = "the pedigree has " + std::to_string(m_rows.size()) + " animals";
    }
};

class ScopedPrefs {
public:
    ScopedPrefs(int precision, int megs)
        : m_precision(InbreedingPrecision), m_megs(InbreedingWorkingBufferSizeInMegs)
    {
        InbreedingPrecision = precision;
        InbreedingWorkingBufferSizeInMegs = megs;
    }
    ~ScopedPrefs()
    {
        InbreedingPrecision = m_precision;
        InbreedingWorkingBufferSizeInMegs = m_megs;
    }

private:
    int m_precision, m_megs;
};

// The defaults of the inbreeding preferences.
constexpr int kDefaultGenerations = 10, kDefaultMethod = 4, kDefaultPrecision = 1, kDefaultMegs = 4;

// Every animal at preferences reaching the full depth, with the reference timed
// in the same iteration; the values must be the reference's.
void BM_EveryAnimalFullDepth(benchmark::State& state)
{
    CPedigreeData& data = CPedigreeData::Get();
    if (!data.m_error.empty()) {
        state.SkipWithError(data.m_error.c_str());
        return;
    }
    ScopedPrefs prefs(4, 16);
    double engine = 0, reference = 0;
    for (auto _ : state) {
        CLinkageTable table;
        data.Feed(table);
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<double> f;
        table.ComputeAllInbreeding(60, kDefaultMethod, f);
        engine = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::string error;
        const std::vector<double> want = data.RunReference(reference, error);
        if (want.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (DWORD id = 1; id <= kAnimals; ++id)
            if (f.at(id) != want[id]) {
                // Shortest round-trip forms, whatever the C library's locale.
                auto shortest = [](double v) {
                    char buffer[32];
                    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
                    return std::string(buffer, end);
                };
                const std::string text = "animal " + std::to_string(id) + ": engine " + shortest(f[id]) +
                                         ", reference " + shortest(want[id]);
                state.SkipWithError(text.c_str());
                return;
            }
        state.SetIterationTime(engine);
    }
    state.counters["engine_s"] = engine;
    state.counters["reference_s"] = reference;
    state.counters["ratio"] = engine / reference;
}

// Every animal at the default preferences through the whole-pedigree pass.
// Before timing, a sample of the values is checked against the plain walk.
void BM_EveryAnimalAtDefaults(benchmark::State& state)
{
    CPedigreeData& data = CPedigreeData::Get();
    if (!data.m_error.empty()) {
        state.SkipWithError(data.m_error.c_str());
        return;
    }
    ScopedPrefs prefs(kDefaultPrecision, kDefaultMegs);
    double engine = 0, reference = 0;
    for (auto _ : state) {
        CLinkageTable table;
        data.Feed(table);
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<double> f;
        table.ComputeAllInbreeding(kDefaultGenerations, kDefaultMethod, f);
        engine = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::string error;
        if (data.RunReference(reference, error).empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        pedtest::CLiteralInbreeding literal(table, kDefaultPrecision, kDefaultMegs);
        for (DWORD id = 7; id <= kAnimals; id += 9973) {
            const pedtest::LiteralResult want = literal.ComputeForAnimal(id, kDefaultGenerations, kDefaultMethod);
            if (f.at(id) != want.coefficient) {
                state.SkipWithError(("animal " + std::to_string(id) + " differs from its walk").c_str());
                return;
            }
        }
        state.SetIterationTime(engine);
    }
    state.counters["engine_s"] = engine;
    state.counters["reference_s"] = reference;
    state.counters["ratio"] = engine / reference;
}

// Animals asked one by one, as a record view or a page of a list asks them: the
// memo is emptied before every round. Values are checked against the plain walk.
void AskAnimals(benchmark::State& state, DWORD first, DWORD count, int generations)
{
    CPedigreeData& data = CPedigreeData::Get();
    if (!data.m_error.empty()) {
        state.SkipWithError(data.m_error.c_str());
        return;
    }
    ScopedPrefs prefs(kDefaultPrecision, kDefaultMegs);
    CLinkageTable table;
    data.Feed(table);
    pedtest::CLiteralInbreeding literal(table, kDefaultPrecision, kDefaultMegs);
    std::vector<double> want;
    for (DWORD a = first; a < first + count; ++a)
        want.push_back(literal.ComputeForAnimal(a, generations, kDefaultMethod).coefficient);
    for (auto _ : state) {
        table.EmptyMemo();
        const auto t0 = std::chrono::steady_clock::now();
        for (DWORD a = first; a < first + count; ++a) {
            CCoefficientResult r;
            table.ComputeForAnimal(a, generations, kDefaultMethod, r);
            if (r.m_coefficient != want[a - first]) {
                state.SkipWithError(("animal " + std::to_string(a) + " differs from its walk").c_str());
                return;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

void BM_OneAnimalAt20Generations(benchmark::State& state)
{
    AskAnimals(state, DWORD(kAnimals), 1, 20);
}

void BM_PageOf40RowsAtDefaults(benchmark::State& state)
{
    AskAnimals(state, DWORD(kAnimals) - 39, 40, kDefaultGenerations);
}

} // namespace

BENCHMARK(BM_OneAnimalAt20Generations)->UseManualTime()->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageOf40RowsAtDefaults)->UseManualTime()->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryAnimalFullDepth)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryAnimalAtDefaults)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
