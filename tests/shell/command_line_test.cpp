// The program's switches on the command line, as the user types them.
#include "shell/command_line.h"

#include "core/desktop/machine_checks.h"
#include "platform/windows/winapp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct CommandLineCase {
    const char* name;
    std::vector<const char*> args; // after the program's own name
    BOOL install;
    BOOL resetPrinters;
    BOOL disableCheck;
    const char* fileName;
    int windowsLevel; // 0: left as it was
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {
protected:
    void SetUp() override { m_savedLevel = g_nWindowsLevel; }
    void TearDown() override { g_nWindowsLevel = m_savedLevel; }
    int m_savedLevel = 0;
};

constexpr int kUntouchedLevel = 99; // no real level: shows whether a switch changed it

TEST_P(CommandLineTest, SwitchesAndFileName)
{
    const CommandLineCase& c = GetParam();
    g_nWindowsLevel = kUntouchedLevel;
    std::vector<const char*> argv{"vellory"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CWinApp app("VelloryCommandLineTest");
    CMainCommandLineInfo info;
    app.ParseCommandLine(info, static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(info.m_bInstall, c.install);
    EXPECT_EQ(info.m_bResetPrinters, c.resetPrinters);
    EXPECT_EQ(info.m_bDisableCheck, c.disableCheck);
    EXPECT_STREQ(info.m_strFileName.GetString(), c.fileName);
    EXPECT_EQ(info.m_nShellCommand, *c.fileName ? CCommandLineInfo::FileOpen : CCommandLineInfo::FileNew);
    EXPECT_EQ(g_nWindowsLevel, c.windowsLevel ? c.windowsLevel : kUntouchedLevel);
}

const CommandLineCase kCases[] = {
    {"Nothing", {}, FALSE, FALSE, FALSE, "", 0},
    {"InstallSlash", {"/install"}, TRUE, FALSE, FALSE, "", 0},
    {"InstallCapitalsDash", {"-INSTALL"}, TRUE, FALSE, FALSE, "", 0},
    {"InstallWithoutMarkIsAFileName", {"install"}, FALSE, FALSE, FALSE, "install", 0},
    {"ResetPrinters", {"/ResetPrinters"}, FALSE, TRUE, FALSE, "", 0},
    {"FileName", {"/home/anne/Stud.abc"}, FALSE, FALSE, FALSE, "/home/anne/Stud.abc", 0},
    {"DisableCheckAlone", {"/disablecheck"}, FALSE, FALSE, TRUE, "", 0},
    {"DisableCheckThenFileNameLeavesChecksOn", {"/disablecheck", "Stud.abc"}, FALSE, FALSE, FALSE, "Stud.abc", 0},
    {"FileNameThenDisableCheck", {"Stud.abc", "-DisableCheck"}, FALSE, FALSE, TRUE, "Stud.abc", 0},
    {"DisableCheckThenInstall", {"/disablecheck", "/install"}, TRUE, FALSE, TRUE, "", 0},
    {"DisableCheckThenResetPrinters", {"/disablecheck", "/resetprinters"}, FALSE, TRUE, TRUE, "", 0},
    {"DisableCheckThenWinver", {"/disablecheck", "/winver=4"}, FALSE, FALSE, FALSE, "", 4},
    {"Winver3", {"/winver=3"}, FALSE, FALSE, FALSE, "", 3},
    {"WinverCapitals7", {"-WINVER=7"}, FALSE, FALSE, FALSE, "", 7},
    {"WinverBlanksAround", {"/winver= 5 "}, FALSE, FALSE, FALSE, "", 5},
    {"Winver0Ignored", {"/winver=0"}, FALSE, FALSE, FALSE, "", 0},
    {"Winver8Ignored", {"/winver=8"}, FALSE, FALSE, FALSE, "", 0},
    {"WinverLettersIgnored", {"/winver=abc"}, FALSE, FALSE, FALSE, "", 0},
    {"WinverEmptyIgnored", {"/winver="}, FALSE, FALSE, FALSE, "", 0},
    {"WinverTrailingLettersIgnored", {"/winver=3x"}, FALSE, FALSE, FALSE, "", 0},
    {"WinverWithoutMarkIsAFileName", {"winver=3"}, FALSE, FALSE, FALSE, "winver=3", 0},
    {"EverythingTogether",
     {"-install", "/resetprinters", "/winver=2", "Stud.abc", "/disablecheck"},
     TRUE,
     TRUE,
     TRUE,
     "Stud.abc",
     2},
    {"OnlyTheFirstNameOpens", {"First.abc", "Second.abc"}, FALSE, FALSE, FALSE, "First.abc", 0},
    // No automation and no shell conversation: their switches do nothing.
    {"EmbeddingIgnored", {"/Embedding", "Stud.abc"}, FALSE, FALSE, FALSE, "Stud.abc", 0},
    {"AutomationIgnored", {"-automation"}, FALSE, FALSE, FALSE, "", 0},
    {"DdeIgnored", {"/dde"}, FALSE, FALSE, FALSE, "", 0},
    {"UnregisterIgnored", {"/Unregister"}, FALSE, FALSE, FALSE, "", 0},
    {"UnregserverClearsDisableCheck", {"/disablecheck", "/unregserver"}, FALSE, FALSE, FALSE, "", 0},
    // Only the command line's own words are switches: a database in the root folder is a file.
    {"RootFolderDatabaseIsAFile", {"/x.hdf"}, FALSE, FALSE, FALSE, "/x.hdf", 0},
    {"RootFolderDatabaseThenSwitch", {"/x.hdf", "/install"}, TRUE, FALSE, FALSE, "/x.hdf", 0},
    {"DashedUnknownWordIsAFile", {"-Stud.hdf"}, FALSE, FALSE, FALSE, "-Stud.hdf", 0},
    {"UnknownWordAfterDisableCheckIsAFile", {"/disablecheck", "/x.hdf"}, FALSE, FALSE, FALSE, "/x.hdf", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, CommandLineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// An argument that names an existing file is that file, even when it reads as a switch.
TEST(CommandLineFiles, AnExistingFileIsNeverASwitch)
{
    char folder[] = "/tmp/vellory-cmdline-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder), 0);
    std::FILE* f = std::fopen("-install", "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    ASSERT_EQ(mkdir("-resetprinters", 0700), 0); // a folder is not a file: the switch stays

    const char* argv[] = {"vellory", "-resetprinters", "-install"};
    CWinApp app("VelloryCommandLineTest");
    CMainCommandLineInfo info;
    app.ParseCommandLine(info, 3, argv);

    std::remove("-install");
    rmdir("-resetprinters");
    EXPECT_EQ(chdir(previous), 0);
    rmdir(folder);
    EXPECT_FALSE(info.m_bInstall);
    EXPECT_TRUE(info.m_bResetPrinters);
    EXPECT_STREQ(info.m_strFileName.GetString(), "-install");
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
}

TEST(CommandLineFlags, NoSwitchStartsTheProgramAsAnAutomationServer)
{
    const char* argv[] = {"vellory", "/Embedding", "-Automation", "/dde"};
    CWinApp app("VelloryCommandLineTest");
    CMainCommandLineInfo info;
    app.ParseCommandLine(info, 4, argv);
    EXPECT_FALSE(info.m_bRunEmbedded);
    EXPECT_FALSE(info.m_bRunAutomated);
    EXPECT_TRUE(info.m_bShowSplash);
}

TEST(CommandLineFlags, ClearWhenConstructed)
{
    CMainCommandLineInfo info;
    EXPECT_FALSE(info.m_bInstall);
    EXPECT_FALSE(info.m_bResetPrinters);
    EXPECT_FALSE(info.m_bDisableCheck);
}

} // namespace
