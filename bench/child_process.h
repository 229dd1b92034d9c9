// What a user waits for right after starting the program or opening a database is timed in
// a process of its own: the benchmark program runs itself again with "--child" and the
// child's arguments, and reads back the figures the child writes to its standard output,
// one "name value" line each. A child that finds a wrong result writes "error <text>" and
// ends with a non-zero status. Within one process a second round reuses the memory, the
// pools and the caches the first left behind, and hides what a first round costs.
// VELLORY_BENCH_CHILD_WRAPPER runs the children under a profiler (see RunChild).
#pragma once

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

// A child's figures by name, or its error.
struct ChildResult {
    std::map<std::string, double> values;
    std::string error;
    bool ok() const { return error.empty(); }
    double operator[](const std::string& name) const
    {
        const auto it = values.find(name);
        return it == values.end() ? -1 : it->second;
    }
};

// Runs this program as a child with the arguments after "--child".
inline ChildResult RunChild(const std::vector<std::string>& args)
{
    ChildResult result;
    static CPrivateFolder folder("child");
    if (!folder.IsMade()) {
        result.error = "no private folder for the child's output";
        return result;
    }
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        result.error = "the benchmark program cannot find itself";
        return result;
    }
    // VELLORY_BENCH_CHILD_WRAPPER, when set, names a program (words apart by spaces) the
    // child runs under: a profiler of the child alone, such as "valgrind --tool=callgrind".
    std::vector<std::string> argv;
    if (const char* wrapper = std::getenv("VELLORY_BENCH_CHILD_WRAPPER")) {
        const std::string words = wrapper;
        for (std::size_t at = 0; at < words.size();) {
            const std::size_t end = std::min(words.find(' ', at), words.size());
            if (end > at)
                argv.push_back(words.substr(at, end - at));
            at = end + 1;
        }
    }
    argv.push_back(self.string());
    argv.push_back("--child");
    argv.insert(argv.end(), args.begin(), args.end());
    const fs::path output = folder.Path() / "child-output.txt";
    double cpu = 0, wall = 0;
    std::string failure;
    const bool ran = RunProgram(argv, output, cpu, wall, failure);
    const std::string text = ReadText(output);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t space = line.find(' ');
        if (space == std::string::npos)
            continue;
        const std::string name = line.substr(0, space);
        if (name == "error") {
            result.error = line.substr(space + 1);
            return result;
        }
        double value = 0;
        if (std::from_chars(line.data() + space + 1, line.data() + line.size(), value).ec == std::errc())
            result.values[name] = value;
    }
    if (!ran)
        result.error = failure;
    return result;
}

// A figure of the child, written for the parent.
inline void TellParent(const char* name, double value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::printf("%s %.*s\n", name, ec == std::errc() ? int(end - buffer) : 0, buffer);
}

// The child's error: the parent fails the benchmark with it.
inline int TellParentError(const std::string& error)
{
    std::printf("error %s\n", error.c_str());
    return 1;
}

} // namespace benchsupport

// The main() of a benchmark program that runs children: "--child" runs child (an int
// function of the arguments after it, whose result is the program's exit status), anything
// else runs the benchmarks as benchmark_main does.
#define VELLORY_BENCHMARK_MAIN_WITH_CHILD(child)                                                                       \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (argc >= 2 && std::string(argv[1]) == "--child") {                                                          \
            const int status = child(std::vector<std::string>(argv + 2, argv + argc));                                 \
            std::fflush(stdout);                                                                                       \
            return status;                                                                                             \
        }                                                                                                              \
        ::benchmark::Initialize(&argc, argv);                                                                          \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv))                                                      \
            return 1;                                                                                                  \
        ::benchmark::RunSpecifiedBenchmarks();                                                                         \
        ::benchmark::Shutdown();                                                                                       \
        return 0;                                                                                                      \
    }
