/*
 * Checks how the message functions turn a format and its arguments into a box's text, caption and
 * style, and what they answer. A box driver answers in place of the user while the fixture records
 * each box it inspects, and a substitute exit procedure records exit codes. The exit procedure and
 * the service hooks belong to the process, not to one test, so the fixture puts them back after
 * each test.
 */
#include "tests/ui/messages/box_driver.h"
#include "core/process/services.h"
#include "platform/dialogs/msgbox.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct Shown {
    std::string text;
    std::string caption;
    UINT style;
};

// The exit procedure captures nothing, so it reaches the running fixture's vector through this
// pointer, which has to be set before the procedure is installed.
std::vector<int>* g_exits = nullptr;

struct MessageFixture : ::testing::Test {
    std::vector<Shown> shown;
    std::vector<int> exits;
    CBoxDriver driver;
    int& answer = driver.answer;
    vl::services::ExitProc previousExit = nullptr;

    void SetUp() override
    {
        driver.inspect = [this](CMyMessageBoxDlg* box) {
            shown.push_back({(const char*)box->m_strText, (const char*)box->m_strBoxCaption, box->m_nStyle});
        };
        g_exits = &exits;
        previousExit = vl::services::SetExitProc([](int code) { g_exits->push_back(code); });
    }
    void TearDown() override
    {
        vl::services::SetExitProc(previousExit);
        vl::services::SetMessageHooks(vl::services::MessageHooks{});
    }
};
} // namespace

TEST_F(MessageFixture, TextsAreFormattedTrimmedAndMadeSentences)
{
    EXPECT_EQ(ErrorBox(nullptr, 0, "unable to open \"%s\"\n", "a.dat"), IDOK);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Unable to open \"a.dat\". ");
    // 48 is MB_ICONEXCLAMATION with the plain OK button.
    EXPECT_EQ(shown[0].style, 48u);
    // The format expands to an empty text, so no box opens: the answer is IDCANCEL and the count
    // stays at one.
    EXPECT_EQ(WarningBox(nullptr, 0, "%s", ""), IDCANCEL);
    EXPECT_EQ(shown.size(), 1u);
    ErrorBoxCaption(nullptr, "Backup", "%d files copied!", 3);
    EXPECT_EQ(shown.back().text, "3 files copied!");
    EXPECT_EQ(shown.back().caption, "Backup");
    answer = IDYES;
    EXPECT_TRUE(AskYesNoDefaultNoCaption(nullptr, nullptr, "continue?"));
    // 292 is MB_YESNO (4) + MB_ICONQUESTION (32) + MB_DEFBUTTON2 (256), which makes No the default
    // button.
    EXPECT_EQ(shown.back().style, 292u);
    answer = IDNO;
    EXPECT_FALSE(AskYesNoDefaultNoCaption(nullptr, nullptr, "continue?"));
    EXPECT_TRUE(exits.empty());
}

TEST_F(MessageFixture, StopIconAloneEndsWithExitCodeOne)
{
    EXPECT_EQ(ShowAppMessage(nullptr, nullptr, MB_ICONSTOP), -1);
    // Neither a null text nor a stop icon combined with Yes/No buttons may reach the exit
    // procedure.
    ShowAppMessage("warning", "x", MB_ICONSTOP | MB_YESNO);
    EXPECT_TRUE(exits.empty());
    // The recording procedure returns instead of ending the process, so the test can go on to read
    // the box and the code.
    FatalErrorBox(nullptr, 0, "QueryPerformanceFrequency: not supported");
    EXPECT_EQ(shown.back().text, "QueryPerformanceFrequency: not supported. ");
    EXPECT_EQ(exits, std::vector<int>{1});
}

TEST_F(MessageFixture, InstalledFunctionsServeCoreAndKeepPrompts)
{
    InstallMessageFunctions();
    vl::services::ErrorBox(nullptr, 0, "from core");
    EXPECT_EQ(shown.back().text, "From core. ");

    vl::services::RegisterMessagePrompt("BackupReminder", "Remind me to back up\nBackup reminder", 0x24, nullptr);
    RegisterMessagePrompt("DisplaySizeWarning", "Screen too small", 48);
    const CMessagePrompt* prompt = FindMessagePrompt("BackupReminder");
    ASSERT_NE(prompt, nullptr);
    EXPECT_STREQ(prompt->m_strDescription, "Remind me to back up\nBackup reminder");
    EXPECT_EQ(prompt->m_nStyle, 0x24u);
    // Nothing checks for duplicates: a key registered twice is listed twice, the first found.
    int count = GetMessagePromptCount();
    RegisterMessagePrompt("BackupReminder", "changed", 0);
    EXPECT_EQ(GetMessagePromptCount(), count + 1);
    EXPECT_STREQ(FindMessagePrompt("BackupReminder")->m_strDescription, "Remind me to back up\nBackup reminder");
    RemoveAllMessagePrompts();
    EXPECT_EQ(FindMessagePrompt("Nope"), nullptr);
    EXPECT_EQ(GetMessagePrompt(-1), nullptr);
}
