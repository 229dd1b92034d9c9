/*
 * Tests crash reports both through real crashes and through hand-built exception records, and the
 * millisecond timer as well. In the crash tests a forked child installs WriteReport and dies; the
 * parent checks which signal ended it, then reads the log the child left at g_logPath. The
 * remaining tests call the naming, stack frame and timer functions directly in the test process.
 */
#include "core/desktop/crash_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Global because the crash callback is a plain function that is handed only the exception. SetUp
// fills it before the fork, so the child inherits the same path.
std::string g_logPath;

// Runs in the dying child. Although it returns EXCEPTION_EXECUTE_HANDLER, the tests expect the
// process to end by the signal that started the crash.
LONG WriteReport(EXCEPTION_POINTERS* pointers)
{
    AppendCrashReport(g_logPath.c_str(), pointers);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Kept out of line so the fault happens in a frame of its own. The address is in the
// never-mapped first page but not null, so the sanitizers' null checks let the store through
// to the processor.
[[gnu::noinline]] void TouchNothing(volatile int* where) { *where = 42; }
// Volatile, so the compiler can't work out the address beforehand and reason the bad store away.
volatile std::uintptr_t g_unmapped = 16;

// A file that can't be opened reads as an empty string, so a report that was never written shows
// up as an empty log.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int CountLines(const std::string& text, const std::string& containing)
{
    int count = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        count += line.find(containing) != std::string::npos;
    return count;
}

class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter gives each test in this process its own file. Reports are appended, so a
        // file left by an earlier run has to go first or it would spoil the counts.
        static int counter = 0;
        g_logPath = std::string(std::getenv("VELLORY_TEST_TMP")) + "/crash-" + std::to_string(++counter) + ".err";
        std::remove(g_logPath.c_str());
        // The child is forked at the statement, so it writes where this test reads.
        GTEST_FLAG_SET(death_test_style, "fast");
    }
};

TEST_F(CrashReportTest, InvalidAccessWritesTheReportWithAStackAndEndsTheProcess)
{
    EXPECT_EXIT(
        {
            SetCrashCallback(&WriteReport);
            TouchNothing(reinterpret_cast<volatile int*>(g_unmapped));
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    const std::string log = ReadAll(g_logPath);
    ASSERT_FALSE(log.empty());
    if (std::getenv("VELLORY_SHOW_CRASH_LOG"))
        std::printf("%s", log.c_str());
    // With a start position of 0, rfind can match only at the very beginning, so the record must
    // open with a line break and "At ".
    EXPECT_EQ(log.rfind("\nAt ", 0), 0u);
    EXPECT_NE(log.find(" caused a EXCEPTION_ACCESS_VIOLATION at "), std::string::npos);
    // The stack: the faulting frame and its callers, each naming its module.
    EXPECT_GE(CountLines(log, " vellory_core_tests"), 2) << log;
    EXPECT_GE(CountLines(log, "libc.so"), 1) << log;
}

TEST_F(CrashReportTest, TwoCrashesLeaveTwoRecordsAndAbortIsNamedBySignal)
{
    // Both children append to one file. A count of two shows that the second record did not
    // replace the first.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EXIT(
            {
                SetCrashCallback(&WriteReport);
                std::abort();
            },
            ::testing::KilledBySignal(SIGABRT), "");
    }
    const std::string log = ReadAll(g_logPath);
    EXPECT_EQ(CountLines(log, "caused a Aborted at"), 2) << log;
    EXPECT_NE(log.find("abort"), std::string::npos);
}

TEST_F(CrashReportTest, DivisionByZeroIsNamed)
{
    EXPECT_EXIT(
        {
            SetCrashCallback(&WriteReport);
            std::raise(SIGFPE);
        },
        ::testing::KilledBySignal(SIGFPE), "");
    EXPECT_NE(ReadAll(g_logPath).find(" caused a "), std::string::npos);
}

TEST(CrashReport, FilterWithoutCallbackContinuesSearch)
{
    // The death tests set their callback in the child only; clearing it here makes the starting
    // state certain. The zeroed context has no frames, so the stack walk below ends at once with
    // null.
    SetCrashCallback(nullptr);
    EXCEPTION_RECORD record{0xC0000005, nullptr, SIGSEGV};
    CONTEXT context{};
    EXCEPTION_POINTERS pointers{&record, &context};
    EXPECT_EQ(TopLevelExceptionFilter(&pointers), EXCEPTION_CONTINUE_SEARCH);
    EXPECT_EQ(DescribeException(nullptr), nullptr);
    EXPECT_EQ(FirstStackFrame(15, &pointers), nullptr);
}

TEST(CrashReport, FramesAndNames)
{
    EXPECT_STREQ(ExceptionCodeName(0xC0000005), "EXCEPTION_ACCESS_VIOLATION");
    EXPECT_STREQ(ExceptionCodeName(0xC00000FD), "EXCEPTION_STACK_OVERFLOW");
    EXPECT_EQ(ExceptionCodeName(0x12345678), nullptr);

    EXCEPTION_RECORD record{0xC0000094, nullptr, SIGFPE};
    CONTEXT context{};
    // FirstStackFrame starts the walk and NextStackFrame carries it on, so the order of calls
    // matters: two frames give two texts, then null. Address 0x10 belongs to no module and reads
    // <UNKNOWN>.
    context.frameCount = 2;
    context.frames[0] = reinterpret_cast<void*>(&std::abort); // inside libc, at a symbol's start
    context.frames[1] = reinterpret_cast<void*>(std::uintptr_t{0x10});
    EXCEPTION_POINTERS pointers{&record, &context};
    const std::string first = FirstStackFrame(6, &pointers);
    EXPECT_NE(first.find("libc.so"), std::string::npos) << first;
    EXPECT_NE(first.find(", abort"), std::string::npos) << first;
    // The address is the symbol's very first byte, so no byte offset is printed after the name.
    EXPECT_EQ(first.find("byte(s)"), std::string::npos) << first;
    const std::string second = NextStackFrame(6, &pointers);
    EXPECT_NE(second.find("<UNKNOWN>"), std::string::npos);
    EXPECT_EQ(NextStackFrame(6, &pointers), nullptr);
    EXPECT_NE(std::string(DescribeException(&pointers)).find("EXCEPTION_INT_DIVIDE_BY_ZERO"), std::string::npos);

    // Room for four characters and the terminator: the module name is cut to "vell", and the
    // returned 4 leaves the terminator out.
    char name[5];
    EXPECT_EQ(GetModuleBaseNameCompat(nullptr, nullptr, name, sizeof(name)), 4u);
    EXPECT_STREQ(name, "vell");
}

TEST(HighResolutionTimer, RoundsHalfUp)
{
    // At 1,000,000 counts a second, 1499 counts are 1.499 ms and give 1, while 1500 are 1.5 ms and
    // give 2.
    EXPECT_EQ(HighResolutionTimer::SpanToMilliseconds(1499, 1000000), 1);
    EXPECT_EQ(HighResolutionTimer::SpanToMilliseconds(1500, 1000000), 2);
    EXPECT_EQ(HighResolutionTimer::SpanToMilliseconds(0, 1000000), 0);
    EXPECT_EQ(HighResolutionTimer::SpanToMilliseconds(3, 1), 3000); // three counts of a second
    EXPECT_EQ(HighResolutionTimer::SpanToMilliseconds(5, 0), 0); // no counter: nothing measured
}

TEST(HighResolutionTimer, MeasuresASleepAndStartsAgain)
{
    // Each span is held against the system's steady clock read around it, not a fixed time:
    // a busy machine may stop the test for a while anywhere.
    const auto milliseconds = [](auto from) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - from).count();
    };
    const auto started = std::chrono::steady_clock::now();
    HighResolutionTimer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const LONGLONG slept = timer.Elapsed();
    EXPECT_GE(slept, 30);
    // The steady clock was read before the timer started and is read again after Elapsed, so it
    // spans the longer time. The extra 1 is for rounding: 30.6 ms is 31 to the timer but is cut to
    // 30 here.
    EXPECT_LE(slept, milliseconds(started) + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // The second sleep comes before Restart, so a timer that failed to start again would show some
    // 60 ms against a bound of nearly nothing.
    const auto restarted = std::chrono::steady_clock::now();
    timer.Restart();
    const LONGLONG again = timer.Elapsed();
    EXPECT_LE(again, milliseconds(restarted) + 1);
}

} // namespace
