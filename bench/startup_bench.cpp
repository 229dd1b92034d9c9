// Start-up as a user waits for it: from just before the program's process is
// executed to the main frame's first idle moment, with every record type installed
// (startup_probe.cpp is the program's main() with a clock reading at that moment).
// Every run gets a private home, settings, data and runtime folder, so that no
// running Vellory receives the start and no user's settings are read or written:
// the first start in a fresh folder, then later starts in the same folder, as a
// returning user's. A run fails when the probe does not reach an idle main frame.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class CPrivateFolder {
public:
    CPrivateFolder()
    {
        char pattern[] = "/tmp/vellory-startup-bench-XXXXXX";
        if (const char* made = mkdtemp(pattern))
            m_root = made;
        for (const char* sub : {"home", "config", "data", "cache", "runtime"})
            fs::create_directories(m_root / sub);
        chmod((m_root / "runtime").c_str(), 0700);
    }
    ~CPrivateFolder()
    {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    fs::path m_root;
};

// One start of the probe; seconds from before the exec to its first idle moment,
// or a negative value with the reason.
double StartOnce(const CPrivateFolder& folder, std::string& error)
{
    std::vector<std::string> env;
    auto replaced = [](const std::string& var) {
        for (const char* name : {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_CACHE_HOME=", "XDG_RUNTIME_DIR=",
                                 "QT_QPA_PLATFORM="})
            if (var.rfind(name, 0) == 0)
                return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!replaced(*e))
            env.push_back(*e);
    const fs::path& r = folder.m_root;
    env.push_back("HOME=" + (r / "home").string());
    env.push_back("XDG_CONFIG_HOME=" + (r / "config").string());
    env.push_back("XDG_DATA_HOME=" + (r / "data").string());
    env.push_back("XDG_CACHE_HOME=" + (r / "cache").string());
    env.push_back("XDG_RUNTIME_DIR=" + (r / "runtime").string());
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    env.push_back(std::string("QT_QPA_PLATFORM=") + (platform ? platform : "offscreen"));
    std::vector<char*> envp;
    for (std::string& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) {
        error = "no pipe";
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = VELLORY_STARTUP_PROBE;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const long long start = MonotonicNanoseconds();
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        error = "the probe did not start";
        return -1;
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
    const size_t at = text.find("idle ");
    if (at == std::string::npos || std::sscanf(text.c_str() + at, "idle %lld %d", &idle, &frame) != 2) {
        error = "the probe reached no idle moment: " + text;
        return -1;
    }
    if (!frame) {
        error = "the main frame was not up at the first idle moment";
        return -1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the probe ended with status " + std::to_string(status);
        return -1;
    }
    return double(idle - start) / 1e9;
}

void BM_FirstStartFromExec(benchmark::State& state)
{
    for (auto _ : state) {
        CPrivateFolder folder;
        std::string error;
        const double seconds = StartOnce(folder, error);
        if (seconds < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_FirstStartFromExec)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartFromExec(benchmark::State& state)
{
    CPrivateFolder folder;
    std::string error;
    if (StartOnce(folder, error) < 0) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        const double seconds = StartOnce(folder, error);
        if (seconds < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartFromExec)->Iterations(3)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
