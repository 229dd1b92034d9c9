/*
 * Drives the application's menu commands in two ways: MakeAppCommand builds a command whose
 * IsEnabled is asked directly, and MapAppCommands connects the commands to an application object
 * so that OnCmdMsg can update or run them. The fixture registers a handler set that refuses
 * certain ids while its designing switch is on, which stands for a form being designed. Web
 * addresses and help calls are recorded instead of opened, and message boxes go to a box driver.
 * MapAppCommands has to come before the first OnCmdMsg of a test.
 */
#include "shell/app_commands.h"

#include "core/files/file_types.h"
#include "platform/files/shell.h"
#include "platform/windows/messages.h"
#include "platform/windows/winapp.h"
#include "shell/help.h"
#include "tests/ui/messages/box_driver.h"
#include "ui/messages/message_prompts.h"
#include "values/terms/term_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The commands unavailable while a document form is designed, as start-up registers them.
class CDesignModeSet : public CCommandHandlerSet {
public:
    // The id is ignored: the set is registered for chosen ids only, and one switch answers for all
    // of them.
    BOOL IsEnabled(UINT) override { return !designing; }
    bool designing = false;
};

class CRecordingApp : public CWinApp {
public:
    CRecordingApp() : CWinApp("Vellory") { }
    // The data is narrowed to 32 bits so that it compares directly with a help context number.
    void WinHelp(DWORD_PTR data, UINT command) override { help.push_back({static_cast<DWORD>(data), command}); }
    std::vector<std::pair<DWORD, UINT>> help;
};

// Stands in for a menu item without a menu: it only keeps the last state a handler gave it. It
// starts enabled, so a handler that never calls Enable reads as enabled, and each check needs a
// fresh object.
class CEnableUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        enabled = on != FALSE;
        m_bEnableChanged = TRUE;
    }
    bool enabled = true;
};

// Global because the open procedure is a plain function pointer and cannot reach the fixture.
// SetUp empties it for each test.
std::vector<std::string> g_opened;
bool RecordOpen(const char* url)
{
    g_opened.push_back(url);
    return true;
}

class AppCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RegisterBuiltInTerms();
        // The ids that design mode switches off, together with the sixteen recent database items
        // from 57616 to 57631 below. An id left out here stays enabled while designing.
        const UINT ids[] = {57600, 57601, 57665, 33116};
        for (UINT id : ids)
            m_design.AddId(id);
        for (UINT id = 57616; id <= 57631; ++id)
            m_design.AddId(id);
        m_oldOpen = VlSetOpenUrlProc(&RecordOpen);
        g_opened.clear();
    }
    // The open procedure, the prompts and the tutorial list outlive the fixture, so they are put
    // back or emptied here for the tests that follow.
    void TearDown() override
    {
        VlSetOpenUrlProc(m_oldOpen);
        RemoveAllMessagePrompts();
        TutorialFiles.RemoveAll();
    }
    bool Enabled(UINT id)
    {
        auto command = MakeAppCommand(&m_app, id);
        EXPECT_NE(command, nullptr) << id;
        // EXPECT_NE does not end the function, so the null test is still needed before the call. A
        // missing command counts as disabled and also fails the test with its id.
        return command && command->IsEnabled();
    }
    CRecordingApp m_app;
    CDesignModeSet m_design;
    VlOpenUrlProc m_oldOpen = nullptr;
};

} // namespace

TEST_F(AppCommandsTest, EnablingOfEveryCommandInAndOutOfDesignMode)
{
    // Command 33116 is disabled while no prompt is registered, so without this line its normal
    // state would already be false and the table would not hold.
    RegisterMessagePrompt("BackupReminder", "Back up\nBackup Reminder", MB_YESNO);
    struct Case {
        UINT id;
        bool normal;
        bool designing;
    } const cases[] = {
        {57600, true, false}, {57601, true, false}, {57616, true, false}, {57625, true, false}, {57631, true, false},
        {57665, true, false}, {57664, true, true},  {33116, true, false}, {33188, true, true},  {33185, true, true},
        {34300, true, true},  {34399, true, true},  {33187, true, true},  {33183, true, true},
    };
    for (const Case& c : cases) {
        m_design.designing = false;
        EXPECT_EQ(Enabled(c.id), c.normal) << c.id;
        m_design.designing = true;
        EXPECT_EQ(Enabled(c.id), c.designing) << c.id;
    }
    m_design.designing = false;
    // Ids just past known ones, 33116 and the last recent item 57631, give no command at all.
    EXPECT_EQ(MakeAppCommand(&m_app, 33117), nullptr);
    EXPECT_EQ(MakeAppCommand(&m_app, 57632), nullptr);
}

TEST_F(AppCommandsTest, MessagePromptsNeedARegisteredPrompt)
{
    // Design mode is off here, so whether a prompt is registered is all that changes between the
    // two checks.
    RemoveAllMessagePrompts();
    EXPECT_FALSE(Enabled(33116));
    RegisterMessagePrompt("BackupReminder", "Back up\nBackup Reminder", MB_YESNO);
    EXPECT_TRUE(Enabled(33116));
}

TEST_F(AppCommandsTest, UpdateHandlersGreyRecentDatabasesWhileDesigning)
{
    MapAppCommands(&m_app);
    m_design.designing = true;
    CEnableUI ui;
    ui.m_nID = 57617;
    EXPECT_TRUE(m_app.OnCmdMsg(57617, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_FALSE(ui.enabled);
    m_design.designing = false;
    CEnableUI second;
    second.m_nID = 57617;
    m_app.OnCmdMsg(57617, CN_UPDATE_COMMAND_UI, &second, nullptr);
    EXPECT_TRUE(second.enabled); // only the first item hands itself to the list
    CEnableUI first;
    first.m_nID = 57616;
    m_app.OnCmdMsg(57616, CN_UPDATE_COMMAND_UI, &first, nullptr);
    EXPECT_FALSE(first.enabled); // no recent-file list yet: the placeholder is greyed
}

TEST_F(AppCommandsTest, WebMailFaqAndTutorialsDoWhatTheMenuSays)
{
    MapAppCommands(&m_app);
    CBoxDriver driver;
    m_app.OnCmdMsg(33188, CN_COMMAND, nullptr, nullptr);
    m_app.OnCmdMsg(33185, CN_COMMAND, nullptr, nullptr);
    // Ends the test if an address is missing, before the lines below index into the list.
    ASSERT_EQ(g_opened.size(), 2u);
    EXPECT_EQ(g_opened[0], "https://www.vellory.example.org/");
    EXPECT_EQ(g_opened[1], std::string(BuildMailtoUrl("support@vellory.example.org", nullptr)));

    m_app.OnCmdMsg(33183, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(m_app.help.size(), 1u);
    EXPECT_EQ(m_app.help[0], (std::pair<DWORD, UINT>{0x2AFC9, HELP_CONTEXT}));

    m_app.OnCmdMsg(34300, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(driver.seen.size(), 1u);
    // A search backwards from position 0 can match only at the very start, so this checks the
    // beginning of the text and leaves the rest open.
    EXPECT_EQ(driver.seen[0].text.rfind("Cannot locate tutorial help files", 0), 0u);
}

TEST_F(AppCommandsTest, DisabledCommandsDoNotRun)
{
    MapAppCommands(&m_app);
    // A real window, so that an Exit that ran in spite of design mode would have something to
    // close.
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    m_app.m_pMainWnd = &main;
    m_design.designing = true;
    m_app.OnCmdMsg(57665, CN_COMMAND, nullptr, nullptr); // Exit while designing: nothing
    EXPECT_TRUE(::IsWindow(main.GetSafeHwnd()));
    // The application object belongs to the fixture and outlives this local window, so it must let
    // go of the pointer first.
    m_app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}
