// Rounds of a benchmark run in a fresh process of the benchmark's own program, so that
// their memory is the program's as a user starts it, not what earlier rounds left behind:
// the peak of an import, the size of a database as it is opened.
//
// The parent runs RunChildRound(name, args): the program is started again with
// VELLORY_CHILD_ROUND naming the round, its arguments, and a file for the figures, and
// with a filter that runs only the benchmark ChildRound, which a program registers
// through VELLORY_CHILD_ROUNDS(function) only when it is such a child. The function does
// the round and fills the figures (processor and wall seconds of what it timed, and any
// error); the child adds its resident memory at the end and its peak, and writes them.
// Such a child sets up its heap first, as the program's entry does before its first
// window (VlSetUpProgramHeap), so that its memory is the program's as a user runs it.
#pragma once

#include "bench/bench_support.h"
#include "platform/base/heap_release.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace benchsupport {

struct ChildFigures {
    double cpu = 0, wall = 0;
    // The whole process: resident when the round ended (after VlReturnFreeHeapToSystem
    // where the round asks for it) and its peak since it started; in MB.
    double residentMb = 0, peakMb = 0;
    // Asked of the round when it needs them: the peak when the timed part ended.
    double timedPeakMb = 0;
    std::string error;
};

using ChildRoundFunction = void (*)(const std::string& round, const std::vector<std::string>& args,
                                    ChildFigures& figures);

namespace childround {

inline std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\x1f', at), text.size());
        parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

inline ChildRoundFunction& Function()
{
    static ChildRoundFunction function = nullptr;
    return function;
}

inline void ChildRound(benchmark::State& state)
{
    const char* round = std::getenv("VELLORY_CHILD_ROUND");
    const char* args = std::getenv("VELLORY_CHILD_ARGS");
    const char* out = std::getenv("VELLORY_CHILD_OUT");
    ChildFigures figures;
    for (auto _ : state)
        Function()(round ? round : "", Split(args ? args : ""), figures);
    figures.residentMb = figures.residentMb > 0 ? figures.residentMb : ResidentMegabytes();
    figures.peakMb = PeakResidentMegabytes();
    for (char& c : figures.error)
        if (c == '\n')
            c = ' ';
    std::string text;
    for (double v : {figures.cpu, figures.wall, figures.residentMb, figures.peakMb, figures.timedPeakMb}) {
        char number[64];
        const auto [end, ec] = std::to_chars(number, number + sizeof number, v);
        text.append(number, ec == std::errc() ? end : number);
        text += ' ';
    }
    text += "\n" + figures.error + "\n";
    if (out)
        WriteText(out, text);
}

inline bool Register(ChildRoundFunction function)
{
    if (!std::getenv("VELLORY_CHILD_ROUND"))
        return false;
    VlSetUpProgramHeap();
    Function() = function;
    benchmark::RegisterBenchmark("ChildRound", &ChildRound)->Iterations(1);
    return true;
}

} // namespace childround

// Runs the round in a fresh process; false with figures.error set when it did not run or
// reported an error.
inline bool RunChildRound(const fs::path& folder, const std::string& round, const std::vector<std::string>& args,
                          ChildFigures& figures)
{
    figures = ChildFigures();
    const fs::path out = folder / ("child-" + round + ".txt");
    std::string joined;
    for (std::size_t i = 0; i < args.size(); ++i)
        joined += (i ? "\x1f" : "") + args[i];
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "VELLORY_CHILD_", 14) != 0)
            env.emplace_back(*e);
    env.push_back("VELLORY_CHILD_ROUND=" + round);
    env.push_back("VELLORY_CHILD_ARGS=" + joined);
    env.push_back("VELLORY_CHILD_OUT=" + out.string());
    std::string failure;
    const bool ran = RunProgram({fs::read_symlink("/proc/self/exe").string(), "--benchmark_filter=^ChildRound/",
                                 "--benchmark_out=/dev/null"},
                                "/dev/null", figures.cpu, figures.wall, failure, &env);
    const std::string text = ReadText(out);
    const std::size_t line = text.find('\n');
    bool read = line != std::string::npos;
    const char* at = text.data();
    for (double* v : {&figures.cpu, &figures.wall, &figures.residentMb, &figures.peakMb, &figures.timedPeakMb}) {
        if (!read)
            break;
        const auto [end, ec] = std::from_chars(at, text.data() + line, *v);
        read = ec == std::errc() && end < text.data() + line && *end == ' ';
        at = end + 1;
    }
    if (!ran || !read) {
        figures.error = "the round " + round + ": " + (ran ? "no figures" : failure) + ", reporting \"" +
            text.substr(0, 200) + "\"";
        return false;
    }
    figures.error = text.substr(line + 1);
    while (!figures.error.empty() && figures.error.back() == '\n')
        figures.error.pop_back();
    return figures.error.empty();
}

} // namespace benchsupport

// In a program started for a round, registers ChildRound to run function.
#define VELLORY_CHILD_ROUNDS(function)                                                                                 \
    namespace {                                                                                                        \
    const bool g_childRoundsRegistered = benchsupport::childround::Register(function);                                 \
    }
