// What the benchmarks share: a private temporary folder per run, processor and
// wall clocks, the peak of resident memory, the benchmark pedigrees and the
// reference inbreeding program run on them.
//
// The pedigrees are those of the reference generator (pedgen.py N G seed): its
// algorithm with Python's own random number generator, so that 100,000 animals
// take a fraction of a second instead of minutes and 1,000,000 become possible.
// Before anything uses it, the port is checked line for line against pedgen.py
// itself on a small pedigree. The reference generator and program come from
// VELLORY_REFERENCE_DIR (by default /work/shared/reference) and are built and run
// in the private folder; the reference's processor time is taken from the
// kernel's account of its process.
//
// The machine that runs the benchmarks is often busy with other work: every
// ratio is taken in processor time of the same run, with the wall times beside it.
#pragma once

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace benchsupport {

namespace fs = std::filesystem;

inline std::string ReferenceDir()
{
    const char* dir = std::getenv("VELLORY_REFERENCE_DIR");
    return dir ? dir : "/work/shared/reference";
}

// A folder of this process alone, removed with everything in it at the end.
// Made inside VELLORY_BENCH_DIR when `make bench` gives one (itself private to
// the run), else in the system's temporary folder.
class CPrivateFolder {
public:
    explicit CPrivateFolder(const char* name)
    {
        const char* parent = std::getenv("VELLORY_BENCH_DIR");
        if (!parent || !*parent)
            parent = std::getenv("TMPDIR");
        std::string pattern = std::string(parent && *parent ? parent : "/tmp") + "/vellory-" + name + "-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (const char* made = mkdtemp(buffer.data()))
            m_path = made;
    }
    ~CPrivateFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    CPrivateFolder(const CPrivateFolder&) = delete;
    CPrivateFolder& operator=(const CPrivateFolder&) = delete;
    bool IsMade() const { return !m_path.empty(); }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// This thread's processor time in seconds.
inline double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Both clocks from a start to now.
struct CStopwatch {
    double cpu0 = ThreadSeconds(), wall0 = WallSeconds();
    double Cpu() const { return ThreadSeconds() - cpu0; }
    double Wall() const { return WallSeconds() - wall0; }
};

// Resident memory now and its peak since the last ResetPeakResident, in MB.
inline double ReadStatusMegabytes(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) {
            std::istringstream s(line.substr(prefix.size()));
            double kb = 0;
            s >> kb;
            return kb / 1024;
        }
    return 0;
}
inline double ResidentMegabytes() { return ReadStatusMegabytes("VmRSS"); }
inline double PeakResidentMegabytes() { return ReadStatusMegabytes("VmHWM"); }
// Starts the peak afresh at the present resident size (Linux 4.0 and later).
inline bool ResetPeakResident()
{
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool written = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && written;
}

// A count a run may set in the environment variable name (a smaller run on a slow
// machine): its value when it is a whole number from low to high, else the default, with a
// line saying why on standard error.
inline uint32_t CountFromEnvironment(const char* name, uint32_t low, uint32_t high, uint32_t fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    uint32_t value = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec == std::errc() && ptr == end && value >= low && value <= high)
        return value;
    std::fprintf(stderr, "%s '%s' is not a count from %u to %u: using %u\n", name, text, unsigned(low), unsigned(high),
                 unsigned(fallback));
    return fallback;
}

// The median of the values, for figures asked three times.
inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The median of the rounds' ratios timed[i] / baseline[i], each round against the
// baseline run beside it: a slow or quick spell of a shared machine falls on both
// sides of a round's ratio. A round whose baseline took no time counts as far over.
inline double MedianOfRoundRatios(const std::vector<double>& timed, const std::vector<double>& baseline)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < timed.size() && i < baseline.size(); ++i)
        ratios.push_back(baseline[i] > 0 ? timed[i] / baseline[i] : 1e9);
    return Median(ratios);
}

// What a goal on the median of the rounds' ratios to the reference missed, both
// figures with it; empty when the goal was met.
inline std::string RatioGoalMissed(const char* timedName, const std::vector<double>& timed,
                                   const std::vector<double>& reference, double goal)
{
    const double ratio = MedianOfRoundRatios(timed, reference);
    if (ratio <= goal)
        return {};
    char text[240];
    std::snprintf(text, sizeof text,
                  "the %s took %.2f s, the reference %.2f s: the rounds' ratios have a median of %.2f (goal: %.1f)",
                  timedName, Median(timed), Median(reference), ratio, goal);
    return text;
}

// A program run with its arguments, standard output to a file; its processor time
// (user and system) and wall time. FALSE when it did not run or failed. The program gets
// this process's environment, or the one given ("NAME=value" each).
inline bool RunProgram(const std::vector<std::string>& args, const fs::path& output, double& cpu, double& wall,
                       std::string& error, const std::vector<std::string>* environment = nullptr)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = environment ? *environment : std::vector<std::string>();
    std::vector<char*> envp;
    for (std::string& e : envCopy)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const double start = WallSeconds();
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = "could not start " + args[0];
        return false;
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) {
            error = "lost " + args[0];
            return false;
        }
    wall = WallSeconds() - start;
    cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = args[0] + " ended with status " + std::to_string(status);
        return false;
    }
    return true;
}

// --- The benchmark pedigrees.

struct PedigreeRow {
    uint32_t id, sire, dam;
    char sex;
};

// Python's Mersenne Twister, seeded as random.seed(int) seeds it, with the
// random() and getrandbits() it builds on.
class CPythonRandom {
public:
    explicit CPythonRandom(uint32_t seed)
    {
        // init_by_array with the seed's one 32-bit word.
        InitGenrand(19650218u);
        uint32_t i = 1, j = 0;
        for (int k = kN; k; --k) {
            m_mt[i] = (m_mt[i] ^ ((m_mt[i - 1] ^ (m_mt[i - 1] >> 30)) * 1664525u)) + seed + j;
            ++i;
            j = 0; // one key word
            if (i >= kN) {
                m_mt[0] = m_mt[kN - 1];
                i = 1;
            }
        }
        for (int k = kN - 1; k; --k) {
            m_mt[i] = (m_mt[i] ^ ((m_mt[i - 1] ^ (m_mt[i - 1] >> 30)) * 1566083941u)) - i;
            ++i;
            if (i >= kN) {
                m_mt[0] = m_mt[kN - 1];
                i = 1;
            }
        }
        m_mt[0] = 0x80000000u;
    }
    uint32_t Next()
    {
        if (m_index >= kN)
            Twist();
        uint32_t y = m_mt[m_index++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return y;
    }
    double Random()
    {
        const uint32_t a = Next() >> 5, b = Next() >> 6;
        return (double(a) * 67108864.0 + double(b)) * (1.0 / 9007199254740992.0);
    }
    // random.choice's index: getrandbits(n.bit_length()) until it is below n.
    uint32_t Below(uint32_t n)
    {
        int k = 0;
        for (uint32_t v = n; v; v >>= 1)
            ++k;
        for (;;) {
            const uint32_t r = Next() >> (32 - k);
            if (r < n)
                return r;
        }
    }

private:
    static constexpr int kN = 624, kM = 397;
    void InitGenrand(uint32_t s)
    {
        m_mt[0] = s;
        for (int i = 1; i < kN; ++i)
            m_mt[i] = 1812433253u * (m_mt[i - 1] ^ (m_mt[i - 1] >> 30)) + uint32_t(i);
        m_index = kN;
    }
    void Twist()
    {
        for (int i = 0; i < kN; ++i) {
            const uint32_t y = (m_mt[i] & 0x80000000u) | (m_mt[(i + 1) % kN] & 0x7fffffffu);
            m_mt[i] = m_mt[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
        }
        m_index = 0;
    }
    uint32_t m_mt[kN];
    int m_index = kN;
};

// pedgen.py N G seed, animal for animal.
inline std::vector<PedigreeRow> GeneratePedigree(uint32_t n, uint32_t g, uint32_t seed)
{
    CPythonRandom random(seed);
    const uint32_t per = std::max<uint32_t>(2, n / g);
    std::vector<PedigreeRow> out;
    out.reserve(n);
    std::vector<uint32_t> genStart; // first index into out of each generation
    std::vector<uint32_t> males, females;
    for (uint32_t gen = 0; gen < g; ++gen) {
        males.clear();
        females.clear();
        if (gen > 0) {
            // The last 200 males and 400 females of the three generations before,
            // in their order.
            const uint32_t from = genStart[gen >= 3 ? gen - 3 : 0];
            for (uint32_t i = uint32_t(out.size()); i-- > from && (males.size() < 200 || females.size() < 400);) {
                if (out[i].sex == 'M' && males.size() < 200)
                    males.push_back(out[i].id);
                if (out[i].sex == 'F' && females.size() < 400)
                    females.push_back(out[i].id);
            }
            std::reverse(males.begin(), males.end());
            std::reverse(females.begin(), females.end());
        }
        genStart.push_back(uint32_t(out.size()));
        // The last generation takes the rest, which may be nothing at all.
        const uint32_t count = gen < g - 1 ? per : (n > per * (g - 1) ? n - per * (g - 1) : 0);
        for (uint32_t k = 0; k < count; ++k) {
            PedigreeRow row{uint32_t(out.size() + 1), 0, 0, k % 2 == 0 ? 'M' : 'F'};
            if (gen > 0) {
                if (!males.empty() && random.Random() > 0.02)
                    row.sire = males[random.Below(uint32_t(males.size()))];
                if (!females.empty() && random.Random() > 0.02)
                    row.dam = females[random.Below(uint32_t(females.size()))];
            }
            out.push_back(row);
        }
    }
    return out;
}

inline std::string PedigreeText(const std::vector<PedigreeRow>& rows)
{
    std::string text;
    text.reserve(rows.size() * 24);
    for (const PedigreeRow& r : rows) {
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%u,%u,%u,%c\n", r.id, r.sire, r.dam, r.sex);
        text.append(line, size_t(n));
    }
    return text;
}

inline bool WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
    return bool(out);
}

inline std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The reference generator and program in a private folder: the port checked
// against pedgen.py, coi_ref built.
class CReference {
public:
    static CReference& Get()
    {
        static CReference reference;
        return reference;
    }
    std::string m_error;
    CPrivateFolder m_folder{"reference"};

    // The pedigree of N animals over G generations, written to the folder once.
    const std::vector<PedigreeRow>& Pedigree(uint32_t n, uint32_t g, uint32_t seed, fs::path& csv)
    {
        for (Made& m : m_made)
            if (m.n == n && m.g == g && m.seed == seed) {
                csv = m.csv;
                return m.rows;
            }
        Made m{n, g, seed, GeneratePedigree(n, g, seed), {}};
        m.csv = m_folder.Path() / ("pedigree_" + std::to_string(n) + "_" + std::to_string(g) + "_" +
                                   std::to_string(seed) + ".csv");
        WriteText(m.csv, PedigreeText(m.rows));
        m_made.push_back(std::move(m));
        csv = m_made.back().csv;
        return m_made.back().rows;
    }

    // The reference's coefficients, by animal id (index 0 unused); empty after an
    // error. Its processor and wall time.
    std::vector<double> Run(const fs::path& csv, size_t animals, double& cpu, double& wall, std::string& error)
    {
        const fs::path out = m_folder.Path() / "coi_ref_out.csv";
        if (!RunProgram({m_program.string(), csv.string()}, out, cpu, wall, error))
            return {};
        std::vector<double> f(animals + 1, std::nan(""));
        const std::string text = ReadText(out);
        size_t count = 0;
        for (size_t at = 0; at < text.size();) {
            const size_t end = std::min(text.find('\n', at), text.size());
            // "id,value", read without the C library's locale.
            unsigned long id = 0;
            double value = 0;
            const char* first = text.data() + at;
            const char* last = text.data() + end;
            const auto [afterId, idError] = std::from_chars(first, last, id);
            const bool read = idError == std::errc() && afterId < last && *afterId == ',' &&
                              std::from_chars(afterId + 1, last, value).ec == std::errc();
            if (!read || id == 0 || id > animals) {
                error = "the reference wrote an unreadable line: " + std::string(first, last);
                return {};
            }
            f[id] = value;
            ++count;
            at = end + 1;
        }
        if (count != animals) {
            error = "the reference gave " + std::to_string(count) + " values";
            return {};
        }
        return f;
    }

private:
    struct Made {
        uint32_t n, g, seed;
        std::vector<PedigreeRow> rows;
        fs::path csv;
    };
    std::vector<Made> m_made;
    fs::path m_program;

    CReference()
    {
        if (!m_folder.IsMade()) {
            m_error = "no temporary folder";
            return;
        }
        const std::string ref = ReferenceDir();
        m_program = m_folder.Path() / "coi_ref";
        double cpu = 0, wall = 0;
        if (!RunProgram({"g++", "-O2", "-std=c++17", ref + "/coi_ref.cpp", "-o", m_program.string()},
                        m_folder.Path() / "build.log", cpu, wall, m_error)) {
            m_error = "the reference program did not build: " + m_error;
            return;
        }
        // The port against the generator itself: every line of a small pedigree
        // with inbreeding, a short last generation and pools under their limits.
        const fs::path python = m_folder.Path() / "pedgen_check.csv";
        if (!RunProgram({"python3", ref + "/pedgen.py", "2345", "9", "7"}, python, cpu, wall, m_error)) {
            m_error = "the pedigree generator did not run: " + m_error;
            return;
        }
        if (ReadText(python) != PedigreeText(GeneratePedigree(2345, 9, 7)))
            m_error = "the generator's port differs from pedgen.py";
    }
};

} // namespace benchsupport
