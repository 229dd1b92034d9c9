#include "shell/fatal_error.h"

#include "platform/dialogs/msgbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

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

// In the forked child the box is answered by a hook that notes what it showed beside the log.
void CrashWithLog(const std::string& folder, const std::string& logPath)
{
    VlSetMessageBoxHook([folder](const char* text, const char* caption, UINT type) {
        std::ofstream box(folder + "/box.txt");
        box << caption << "|" << type << "|" << text;
        return IDOK;
    });
    SetFatalErrorProgram(folder.c_str(), "vellory", logPath.c_str());
    SetCrashCallback(&ReportFatalError);
    TouchNothing(reinterpret_cast<volatile int*>(g_unmapped));
}

} // namespace

TEST(FatalErrorReport, ACrashShowsTheReportWritesTheRecordAndEndsWithAFailureCode)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string folder = TestFolder("fatal1");
    const std::string log = folder + "/vellory.err";
    std::remove(log.c_str());
    for (int run = 0; run < 2; ++run)
        EXPECT_EXIT(CrashWithLog(folder, log), ::testing::ExitedWithCode(kFatalErrorExitCode), "");

    const std::string text = ReadAll(log);
    // Two runs, two records, each an empty line and "At ".
    EXPECT_EQ(text.rfind("\nAt ", 0), 0u);
    EXPECT_EQ(CountOf(text, "\nAt "), 2) << text;
    EXPECT_EQ(CountOf(text, folder + "/vellory v4.65a Built On: "), 2) << text;
    EXPECT_EQ(CountOf(text, " caused a EXCEPTION_ACCESS_VIOLATION at "), 2) << text;

    const std::string box = ReadAll(folder + "/box.txt");
    EXPECT_EQ(box.rfind("Fatal Application Error|16|", 0), 0u) << box;
    EXPECT_NE(box.find(" caused a EXCEPTION_ACCESS_VIOLATION at "), std::string::npos);
}

TEST(FatalErrorReport, WithoutALogPathOnlyTheBoxIsShown)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string folder = TestFolder("fatal2");
    std::remove((folder + "/box.txt").c_str());
    EXPECT_EXIT(CrashWithLog(folder, ""), ::testing::ExitedWithCode(kFatalErrorExitCode), "");
    EXPECT_FALSE(ReadAll(folder + "/box.txt").empty());
    struct stat st { };
    EXPECT_NE(::stat((folder + "/vellory.err").c_str(), &st), 0);
}

TEST(FatalErrorReport, ALogThatCannotBeOpenedGoesToTheUsersDataFolder)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string folder = TestFolder("fatal3");
    const std::string home = TestFolder("fatal3home");
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    // The log path names a folder that does not exist: it cannot be opened.
    EXPECT_EXIT(CrashWithLog(folder, folder + "/missing/vellory.err"), ::testing::ExitedWithCode(kFatalErrorExitCode),
                "");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(CountOf(ReadAll(home + "/vellory/vellory.err"), "\nAt "), 1);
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
