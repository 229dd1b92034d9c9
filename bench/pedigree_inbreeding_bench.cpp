// The inbreeding coefficient of every animal of a generated 100,000-animal
// closed pedigree over 30 generations through the linkage table (method 4, 60
// generations, floating point), against the reference whole-pedigree program
// timed in the same run on the same file. The reference sources stay where they
// are published: the generator and the reference program are taken from
// VELLORY_REFERENCE_DIR (by default /work/shared/reference) and built into the
// working folder.
#include "pedigree/linkage_table.h"
#include "ui/preferences/preferences.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReferenceDir()
{
    const char* dir = std::getenv("VELLORY_REFERENCE_DIR");
    return dir ? dir : "/work/shared/reference";
}

// Peak resident memory of this process in kB.
long PeakKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void BM_InbreedingOfEveryAnimal(benchmark::State& state)
{
    const fs::path work = fs::temp_directory_path() / "vellory_pedigree_bench";
    fs::create_directories(work);
    const std::string ref = ReferenceDir();
    const fs::path csv = work / "pedigree_100000_30_7.csv";
    const fs::path program = work / "coi_ref";
    const fs::path refOut = work / "coi_ref_out.csv";
    const fs::path refMem = work / "coi_ref_mem.txt";
    if (!fs::exists(csv) &&
        std::system(("python3 '" + ref + "/pedgen.py' 100000 30 7 > '" + csv.string() + "'").c_str()) != 0) {
        state.SkipWithError("the pedigree generator did not run");
        return;
    }
    if (!fs::exists(program) &&
        std::system(("g++ -O2 -std=c++17 '" + ref + "/coi_ref.cpp' -o '" + program.string() + "'").c_str()) != 0) {
        state.SkipWithError("the reference program did not build");
        return;
    }

    InbreedingPrecision = 4;
    InbreedingWorkingBufferSizeInMegs = 16;
    double engineSeconds = 0, computeSeconds = 0, referenceSeconds = 0, maxDiff = 0;
    long referencePeak = -1;
    size_t animals = 0;
    for (auto _ : state) {
        // The engine: the file read into the table, then every coefficient.
        const auto t0 = std::chrono::steady_clock::now();
        CLinkageTable table;
        {
            std::ifstream in(csv);
            std::string line;
            while (std::getline(in, line)) {
                unsigned long id = 0, sire = 0, dam = 0;
                if (std::sscanf(line.c_str(), "%lu,%lu,%lu", &id, &sire, &dam) == 3)
                    table.SetParents(DWORD(id), sire ? DWORD(sire) : kNoRecord, dam ? DWORD(dam) : kNoRecord);
            }
        }
        const auto t1 = std::chrono::steady_clock::now();
        std::vector<double> f;
        table.ComputeAllInbreeding(60, 4, f);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(f.data());
        engineSeconds = std::chrono::duration<double>(t2 - t0).count();
        computeSeconds = std::chrono::duration<double>(t2 - t1).count();

        // The reference on the same file, its output written to a file as it prints
        // it.
        const auto r0 = std::chrono::steady_clock::now();
        const int rc = std::system(("/usr/bin/time -f %M -o '" + refMem.string() + "' '" + program.string() + "' '" +
                                    csv.string() + "' > '" + refOut.string() + "'")
                                       .c_str());
        const auto r1 = std::chrono::steady_clock::now();
        if (rc != 0) {
            state.SkipWithError("the reference program failed");
            return;
        }
        referenceSeconds = std::chrono::duration<double>(r1 - r0).count();
        std::ifstream mem(refMem);
        mem >> referencePeak;

        std::ifstream out(refOut);
        std::string line;
        animals = 0;
        while (std::getline(out, line)) {
            const size_t comma = line.find(',');
            const unsigned long id = std::stoul(line.substr(0, comma));
            maxDiff = std::max(maxDiff, std::fabs(std::stod(line.substr(comma + 1)) - f.at(id)));
            ++animals;
        }
    }
    state.counters["engine_s"] = engineSeconds;
    state.counters["engine_compute_s"] = computeSeconds;
    state.counters["reference_s"] = referenceSeconds;
    state.counters["ratio"] = engineSeconds / referenceSeconds;
    state.counters["engine_peak_MB"] = double(PeakKilobytes()) / 1024;
    state.counters["reference_peak_MB"] = double(referencePeak) / 1024;
    state.counters["max_abs_diff"] = maxDiff;
    std::printf("pedigree 100000 30 7, %zu animals: engine %.3f s (reading %.3f "
                "s, coefficients %.3f s), "
                "reference %.3f s, ratio %.2f; peak memory engine process %.1f "
                "MB, reference %.1f MB; "
                "largest difference %.3g\n",
                animals, engineSeconds, engineSeconds - computeSeconds, computeSeconds, referenceSeconds,
                engineSeconds / referenceSeconds, double(PeakKilobytes()) / 1024, double(referencePeak) / 1024,
                maxDiff);
}

} // namespace

BENCHMARK(BM_InbreedingOfEveryAnimal)->Iterations(1)->Unit(benchmark::kMillisecond);
