#include "shell/fatal_error.h"

#include "platform/dialogs/msgbox.h"
#include "platform/testing/child_process.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

[[gnu::noinline]] void TouchNothing(volatile int* where)
{
    *where = 7;
}
volatile std::uintptr_t g_unmapped = 16;

std::string TestFolder(const char* name)
{
    std::string folder = std::string(std::getenv("VELLORY_TEST_TMP")) + "/" + name;
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

// A test's folder with neither log nor box in it yet.
struct CrashFolder {
    explicit CrashFolder(const char* name) : folder(TestFolder(name)), log(folder + "/vellory.err")
    {
        std::remove(log.c_str());
        std::remove((folder + "/box.txt").c_str());
    }
    std::string folder, log;
};

// The viewer of the tests writes the report it is given beside the log, as the box would
// show it.
void ViewWithFile(const std::string& folder)
{
    static std::string script;
    script = "printf '%s' \"$0\" > '" + folder + "/box.txt'";
    const char* const viewer[] = {"/bin/sh", "-c", script.c_str(), nullptr};
    SetFatalReportViewer(viewer);
}

void Prepare(const std::string& folder, const std::string& logPath)
{
    SetFatalErrorProgram(folder.c_str(), "vellory", logPath.c_str());
    ViewWithFile(folder);
    SetCrashCallback(&ReportFatalError);
}

// The viewer runs on after the crashed process has ended: its file is awaited, for as long
// as a busy machine may take to start it.
std::string AwaitBox(const std::string& folder)
{
    for (int i = 0; i < 2000; ++i) {
        const std::string text = ReadAll(folder + "/box.txt");
        if (!text.empty())
            return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

// Every crash below must end the process with the fatal error's code, within seconds: a
// crash that hangs waits until the child's time runs out and is killed. The times are
// generous, so that a busy machine's slow start of the child fails nothing.
constexpr int kChildMilliseconds = 60000;
void ExpectEndsWithTheCode(const VlChildEnd& end)
{
    EXPECT_EQ(end.kind, VlChildEnd::Exited) << "timed out (or ended by signal " << end.code << ")";
    EXPECT_EQ(end.code, kFatalErrorExitCode);
    EXPECT_LT(end.seconds, 30.0);
}

// Runs the fault in a child prepared to report into the folder; how the child ended.
VlChildEnd CrashInChild(const CrashFolder& crash, const std::function<void()>& fault,
                        int timeoutMilliseconds = kChildMilliseconds)
{
    return VlRunChildToEnd(
        [&] {
            Prepare(crash.folder, crash.log);
            fault();
        },
        timeoutMilliseconds);
}

// Overwrites the size of the next heap block, then frees the block before it: the
// allocator finds the damage while it holds its lock and aborts there, so a report that
// allocated would wait for that lock for ever.
[[gnu::noinline, maybe_unused]] void CorruptTheHeapAndFree()
{
    // A process that has had a second thread takes the allocator's lock (one that never
    // had one skips it).
    std::thread([] {}).join();
    char* first = static_cast<char*>(std::malloc(2000));
    char* second = static_cast<char*>(std::malloc(2000));
    std::memset(first + malloc_usable_size(first), 0, sizeof(std::size_t)); // the next block's size
    std::free(first);
    std::free(second);
}

} // namespace

TEST(FatalErrorReport, ACrashWritesTheRecordShowsTheReportAndEndsWithAFailureCode)
{
    const std::string folder = TestFolder("fatal1");
    const std::string log = folder + "/vellory.err";
    std::remove(log.c_str());
    for (int run = 0; run < 2; ++run) {
        std::remove((folder + "/box.txt").c_str());
        ExpectEndsWithTheCode(VlRunChildToEnd(
            [&] {
                Prepare(folder, log);
                TouchNothing(reinterpret_cast<volatile int*>(g_unmapped));
            },
            kChildMilliseconds));
        const std::string box = AwaitBox(folder);
        EXPECT_EQ(box.rfind("vellory_shell_tests caused a EXCEPTION_ACCESS_VIOLATION at ", 0), 0u) << box;
    }
    const std::string text = ReadAll(log);
    // Two runs, two records, each an empty line and "At ".
    EXPECT_EQ(text.rfind("\nAt ", 0), 0u);
    EXPECT_EQ(CountOf(text, "\nAt "), 2) << text;
    EXPECT_EQ(CountOf(text, folder + "/vellory v4.65a Built On: "), 2) << text;
    EXPECT_EQ(CountOf(text, " caused a EXCEPTION_ACCESS_VIOLATION at "), 2) << text;
}

TEST(FatalErrorReport, WithoutALogPathOnlyTheBoxIsShown)
{
    const std::string folder = TestFolder("fatal2");
    std::remove((folder + "/box.txt").c_str());
    ExpectEndsWithTheCode(VlRunChildToEnd(
        [&] {
            Prepare(folder, "");
            TouchNothing(reinterpret_cast<volatile int*>(g_unmapped));
        },
        kChildMilliseconds));
    EXPECT_FALSE(AwaitBox(folder).empty());
    struct stat st { };
    EXPECT_NE(::stat((folder + "/vellory.err").c_str(), &st), 0);
}

TEST(FatalErrorReport, ALogThatCannotBeOpenedGoesToTheUsersDataFolder)
{
    const std::string folder = TestFolder("fatal3");
    const std::string home = TestFolder("fatal3home");
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    // The log path names a folder that does not exist: it cannot be opened.
    ExpectEndsWithTheCode(VlRunChildToEnd(
        [&] {
            Prepare(folder, folder + "/missing/vellory.err");
            TouchNothing(reinterpret_cast<volatile int*>(g_unmapped));
        },
        kChildMilliseconds));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(CountOf(ReadAll(home + "/vellory/vellory.err"), "\nAt "), 1);
}

TEST(FatalErrorReport, ACrashInsideTheAllocatorEndsWithinSecondsWithTheRecord)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator reports the damage itself";
#else
    const CrashFolder crash("fatal4");
    ExpectEndsWithTheCode(CrashInChild(crash, CorruptTheHeapAndFree));
    const std::string text = ReadAll(crash.log);
    EXPECT_EQ(CountOf(text, " caused a Aborted at "), 1) << text;
    EXPECT_NE(AwaitBox(crash.folder).find(" caused a Aborted at "), std::string::npos);
#endif
}

TEST(FatalErrorReport, ACrashOnAnotherThreadEndsWithinSecondsWithTheRecord)
{
    const CrashFolder crash("fatal5");
    ExpectEndsWithTheCode(CrashInChild(crash, [] {
        // A box can only be shown by the thread of the windows: asked for one on any
        // other thread, it never returns.
        const std::thread::id windows = std::this_thread::get_id();
        VlSetMessageBoxHook([windows](const char*, const char*, UINT) {
            while (std::this_thread::get_id() != windows)
                std::this_thread::sleep_for(std::chrono::seconds(1));
            return IDOK;
        });
        std::thread worker([] { TouchNothing(reinterpret_cast<volatile int*>(g_unmapped)); });
        worker.join();
    }));
    EXPECT_EQ(CountOf(ReadAll(crash.log), " caused a EXCEPTION_ACCESS_VIOLATION at "), 1);
}

TEST(FatalErrorReport, TwoThreadsFaultingAtOnceLeaveOneRecord)
{
    const CrashFolder crash("fatal6");
    ExpectEndsWithTheCode(CrashInChild(
        crash,
        [] {
            std::atomic<bool> go{false};
            auto fault = [&go] {
                while (!go)
                    std::this_thread::yield();
                TouchNothing(reinterpret_cast<volatile int*>(g_unmapped));
            };
            std::thread a(fault), b(fault);
            go = true;
            a.join();
            b.join();
        },
        15000));
    EXPECT_EQ(CountOf(ReadAll(crash.log), "\nAt "), 1);
}

TEST(FatalErrorReport, TheViewerShowsTheReportInAPlainSystemBox)
{
    std::string shown;
    VlSetMessageBoxHook([&shown](const char* text, const char* caption, UINT type) {
        shown = std::string(caption) + "|" + std::to_string(type) + "|" + text;
        return IDOK;
    });
    char program[] = "vellory", option[] = "--fatal-report", report[] = "vellory caused a Aborted at 00";
    char* argv[] = {program, option, report, nullptr};
    EXPECT_TRUE(IsFatalReportCommandLine(3, argv));
    EXPECT_EQ(ShowFatalReportFromCommandLine(3, argv), 0);
    EXPECT_EQ(shown, "Fatal Application Error|16|vellory caused a Aborted at 00");
    // Any other command line is the program's own.
    char other[] = "--fatal";
    char* wrong[] = {program, other, report, nullptr};
    EXPECT_FALSE(IsFatalReportCommandLine(3, wrong));
    EXPECT_FALSE(IsFatalReportCommandLine(2, argv));
    VlSetMessageBoxHook(nullptr);
}

TEST(FatalErrorReport, TheRecordNamesTimeProgramAndBuild)
{
    SYSTEMTIME st{};
    st.wYear = 2024;
    st.wMonth = 3;
    st.wDay = 5;
    st.wDayOfWeek = 2;
    st.wHour = 7;
    st.wMinute = 4;
    st.wSecond = 9;
    CString record = FormatErrorLogRecord(st, "/opt/vellory", "vellory", "the report\n");
    std::string expected = std::string("\nAt Tue Mar  5 07:04:09 2024\n/opt/vellory/vellory v4.65a Built On: ") +
        GetProgramBuildDateText() + ":\nthe report\n";
    EXPECT_EQ(std::string(record.GetString()), expected);
    // "Jan 01 00:00:00 2024": month, two-digit day, time, year.
    std::string build = GetProgramBuildDateText();
    ASSERT_EQ(build.size(), 20u);
    EXPECT_NE(build[4], ' ');
    EXPECT_EQ(build[9], ':');
}

TEST(FatalErrorReport, PiecesThatDoNotFitAreLeftOutAndLaterOnesStillTried)
{
    char buffer[12];
    CReportBuffer report(buffer, sizeof(buffer));
    EXPECT_TRUE(report.Append("abcdef"));  // 6 of 11
    EXPECT_FALSE(report.Append("ghijkl")); // 12 would not fit
    EXPECT_TRUE(report.Append("\n"));      // 7
    EXPECT_TRUE(report.Append("mnop"));    // 11: exactly full
    EXPECT_FALSE(report.Append("q"));
    EXPECT_FALSE(report.Append(nullptr));
    EXPECT_STREQ(report.GetText(), "abcdef\nmnop");
}

TEST(ErrorLogPath, BesideTheProgramOrInTheUsersDataFolder)
{
    EXPECT_EQ(std::string(ChooseErrorLogPath("/opt/vellory/vellory", "/home/u/.local/share/vellory/", true)),
              "/opt/vellory/vellory.err");
    EXPECT_EQ(std::string(ChooseErrorLogPath("/opt/vellory/vellory.bin", "/home/u/data/", false)),
              "/home/u/data/vellory.err");
    EXPECT_EQ(std::string(ChooseErrorLogPath("/opt/vellory/vellory", "", false)), "");
    // A folder the process may write to keeps the log beside the program.
    const std::string folder = TestFolder("logbeside");
    EXPECT_EQ(std::string(ChooseErrorLogPath((folder + "/vellory").c_str())), folder + "/vellory.err");
}
