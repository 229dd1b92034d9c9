// Start-up as a user waits for it: from just before the program's process is executed
// to the main frame's first idle moment, with every record type installed
// (startup_probe.cpp is the program's main() with a clock reading at that moment).
// Every run gets a private home, settings, data and runtime folder, so that no running
// Vellory receives the start and no user's settings are read or written.
// - FirstStartFromExec: a fresh folder, as on a new machine (the breed and title
//   databases are set up, a new empty database is made).
// - ReturningUser: a folder seeded by one start of the program itself, which sets up as
//   a first start does, then fills the new database with 0, 100,000 or 1,000,000 animals
//   and saves it; later starts in that folder reopen it as the most recent database.
//   Each start must reach an idle, visible main frame with that database open and
//   holding every animal. Five starts each, the median of the wall time and of the
//   processor time the probe had used at that moment. VELLORY_STARTUP_BASELINE may name
//   the probe of another build: its starts then alternate with these, in the same folder.
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using benchsupport::CPrivateFolder;

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A user's folders: home, settings, data, cache and runtime.
class CUserFolder {
public:
    CUserFolder() : m_folder("startup-bench")
    {
        for (const char* sub : {"home", "config", "data", "cache", "runtime"})
            fs::create_directories(Root() / sub);
        chmod((Root() / "runtime").c_str(), 0700);
    }
    const fs::path& Root() const { return m_folder.Path(); }
    bool IsMade() const { return m_folder.IsMade(); }

private:
    CPrivateFolder m_folder;
};

struct Start {
    double seconds = -1, cpu = -1;
    long animals = -1;
};

// One start of the probe, with VELLORY_PROBE_SEED set when seed is given; seconds from
// before the exec to its first idle moment, or a negative value with the reason.
Start StartOnce(const CUserFolder& folder, std::string& error, const std::string& seed = {},
                const std::string& probe = VELLORY_STARTUP_PROBE)
{
    std::vector<std::string> env;
    auto replaced = [](const std::string& var) {
        for (const char* name : {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_CACHE_HOME=", "XDG_RUNTIME_DIR=",
                                 "QT_QPA_PLATFORM=", "VELLORY_PROBE_SEED="})
            if (var.rfind(name, 0) == 0)
                return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!replaced(*e))
            env.push_back(*e);
    const fs::path& r = folder.Root();
    env.push_back("HOME=" + (r / "home").string());
    env.push_back("XDG_CONFIG_HOME=" + (r / "config").string());
    env.push_back("XDG_DATA_HOME=" + (r / "data").string());
    env.push_back("XDG_CACHE_HOME=" + (r / "cache").string());
    env.push_back("XDG_RUNTIME_DIR=" + (r / "runtime").string());
    if (!seed.empty())
        env.push_back("VELLORY_PROBE_SEED=" + seed);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    env.push_back(std::string("QT_QPA_PLATFORM=") + (platform ? platform : "offscreen"));
    std::vector<char*> envp;
    for (std::string& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    Start result;
    int out[2];
    if (pipe(out) != 0) {
        error = "no pipe";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = probe;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const long long start = MonotonicNanoseconds();
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        error = "the probe did not start";
        return result;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buffer, size_t(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long idle = 0;
    int frame = 0;
    long animals = -1;
    long long cpu = 0;
    const size_t at = text.find("idle ");
    if (at == std::string::npos ||
        std::sscanf(text.c_str() + at, "idle %lld %d %ld %lld", &idle, &frame, &animals, &cpu) != 4) {
        error = "the probe reached no idle moment: " + text;
        return result;
    }
    if (!frame) {
        error = "the main frame was not up at the first idle moment";
        return result;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the probe ended with status " + std::to_string(status);
        return result;
    }
    result.seconds = double(idle - start) / 1e9;
    result.cpu = double(cpu) / 1e6;
    result.animals = animals;
    return result;
}

void BM_FirstStartFromExec(benchmark::State& state)
{
    std::vector<double> seconds, cpu;
    for (auto _ : state) {
        CUserFolder folder;
        std::string error;
        const Start s = StartOnce(folder, error);
        if (s.seconds < 0 || s.animals != 0) {
            state.SkipWithError(error.empty() ? "the new database is not empty" : error.c_str());
            return;
        }
        seconds.push_back(s.seconds);
        cpu.push_back(s.cpu);
        state.SetIterationTime(s.seconds);
    }
    state.counters["median_s"] = benchsupport::Median(seconds);
    state.counters["median_cpu_s"] = benchsupport::Median(cpu);
}
BENCHMARK(BM_FirstStartFromExec)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReturningUser(benchmark::State& state)
{
    const long animals = long(state.range(0));
    CUserFolder folder;
    std::string error;
    // The first start sets the user up and saves the database with its animals.
    const fs::path file = folder.Root() / "home" / ("Breeding " + std::to_string(animals) + ".hdf");
    const Start seeded = StartOnce(folder, error, std::to_string(animals) + ":" + file.string());
    if (seeded.seconds < 0 || seeded.animals != animals || !fs::exists(file)) {
        state.SkipWithError(error.empty() ? "the database was not made" : error.c_str());
        return;
    }
    // With VELLORY_STARTUP_BASELINE naming another build's probe (the same program before
    // a change), each start of this build is followed by one of that build in the same
    // folder, so that both are measured at the same load.
    const char* baseline = std::getenv("VELLORY_STARTUP_BASELINE");
    std::vector<double> seconds, cpu, baseSeconds, baseCpu;
    auto startChecked = [&](const std::string& probe, std::vector<double>& wall, std::vector<double>& processor) {
        const Start s = StartOnce(folder, error, {}, probe);
        if (s.seconds < 0) {
            state.SkipWithError(error.c_str());
            return false;
        }
        if (s.animals != animals) {
            state.SkipWithError(("the start opened a database of " + std::to_string(s.animals) + " animals").c_str());
            return false;
        }
        wall.push_back(s.seconds);
        processor.push_back(s.cpu);
        return true;
    };
    for (auto _ : state) {
        if (!startChecked(VELLORY_STARTUP_PROBE, seconds, cpu))
            return;
        state.SetIterationTime(seconds.back());
        if (baseline && *baseline && !startChecked(baseline, baseSeconds, baseCpu))
            return;
    }
    state.counters["median_s"] = benchsupport::Median(seconds);
    state.counters["median_cpu_s"] = benchsupport::Median(cpu);
    if (!baseCpu.empty()) {
        state.counters["baseline_median_s"] = benchsupport::Median(baseSeconds);
        state.counters["baseline_median_cpu_s"] = benchsupport::Median(baseCpu);
        state.counters["cpu_ratio"] = benchsupport::Median(cpu) / benchsupport::Median(baseCpu);
    }
    state.counters["seeding_s"] = seeded.seconds;
    state.counters["file_MB"] = double(fs::file_size(file)) / 1048576;
}
BENCHMARK(BM_ReturningUser)
    ->ArgName("animals")
    ->Arg(0)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
