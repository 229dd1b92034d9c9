// Start-up takes the program from nothing to its main window: the steps run in their order,
// the services they install are in use (terms in window captions are expanded), and the
// main frame stands with its menu, toolbars, status bar and split client area.
#include "app_fixture.h"

#include "core/storage/registry_key.h"
#include "platform/files/registry.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <algorithm>
#include <deque>
#include <fstream>

namespace {

using apptest::StartedApp;

std::vector<std::string> g_registered;
BOOL g_americanSeenAtRegistration = -1;
BOOL g_promptsSeenAtRegistration = -1;

template <int N> void RecordRegistration()
{
    g_registered.emplace_back(RecordTypeKey(N));
    g_americanSeenAtRegistration = AmericanEnglish;
    g_promptsSeenAtRegistration = FindMessagePrompt("DisplaySizeWarning") != nullptr;
}

void StoreProgramPreference(const char* name, DWORD value)
{
    SetRegistryRoot("Software\\Quenmar\\Vellory", HKEY_CURRENT_USER);
    CRegistryKey key;
    ASSERT_TRUE(key.Open("\\Preferences", FALSE, KEY_READ | KEY_SET_VALUE));
    ASSERT_TRUE(key.SetDword(name, value));
}

class Startup : public StartedApp { };

TEST_F(Startup, StepsRunInOrderAndTheirServicesAreInUse)
{
    // The word forms depend on a preference read from the program's own registry key, so
    // they come out American only when the key was set before they were registered.
    StoreProgramPreference("AmericanEnglish", 1);
    g_registered.clear();
    SetRecordTypeRegistration(kRegContact, {RecordRegistration<kRegContact>, nullptr});
    SetRecordTypeRegistration(kRegAnimal, {RecordRegistration<kRegAnimal>, nullptr});
    SetRecordTypeRegistration(kRegMating, {RecordRegistration<kRegMating>, nullptr});
    SetRecordTypeRegistration(kRegJabRec, {RecordRegistration<kRegJabRec>, nullptr});
    SetRecordTypeRegistration(kRegTrialMating, {RecordRegistration<kRegTrialMating>, nullptr});
    SetRecordTypeRegistration(kRegVetRec, {RecordRegistration<kRegVetRec>, nullptr});
    SetRecordTypeRegistration(kRegAppt, {RecordRegistration<kRegAppt>, nullptr});
    SetRecordTypeRegistration(kRegAcct, {RecordRegistration<kRegAcct>, nullptr});
    SetRecordTypeRegistration(kRegShowing, {RecordRegistration<kRegShowing>, nullptr});

    RemoveAllMessagePrompts(); // as in a fresh process
    ASSERT_TRUE(Start());

    // Registry root, then the word forms by the stored preference.
    EXPECT_EQ(GetRegistryRootPath(), "Software\\Quenmar\\Vellory");
    CString text;
    ExpandTerms("~Colour~ ~Surname~ ~Cheque~ ~Licence~ ~Licenced~ ~Unauthorised~", text);
    EXPECT_EQ(text, "Color Last Name Check License Licensed Unauthorized");

    // The record types in their fixed order, after the preferences and before the prompts.
    EXPECT_EQ(g_registered,
              (std::vector<std::string>{"Contact", "Animal", "Mating", "VetRec", "JabRec", "TrialMating", "Appt",
                                        "Acct", "Showing"}));
    EXPECT_EQ(g_americanSeenAtRegistration, 1);
    EXPECT_EQ(g_promptsSeenAtRegistration, FALSE);

    // The thirty-one prompts, the warning shown before every import among them.
    int count = 0;
    const StartupPromptDef* prompts = GetStartupPrompts(&count);
    ASSERT_EQ(count, 31);
    for (int i = 0; i < count; ++i)
        EXPECT_NE(FindMessagePrompt(prompts[i].key), nullptr) << prompts[i].key;
    EXPECT_STREQ(prompts[0].key, "DisplaySizeWarning");
    EXPECT_STREQ(prompts[0].description,
                 "This is the warning about use of 800x600 display size.\nDisplay Size Warning");
    EXPECT_EQ(prompts[0].style, 48u);
    EXPECT_STREQ(prompts[29].key, "NoBreedDefaultGenotypes");
    EXPECT_STREQ(prompts[30].key, "ImportLegalWarning");
    EXPECT_EQ(prompts[30].style, 48u);
    EXPECT_EQ(prompts[3].style, 292u); // RunTutorialPrompt

    // The name of the application comes from its term.
    EXPECT_EQ(app->GetAppName(), "Vellory for Vivezuds");
    EXPECT_EQ(app->GetTitleWithVersion(), "Vellory for Vivezuds, v4.65a");

    // A dialog's caption passes through the terminology on its way to the screen.
    CDialog dialog(886);
    ASSERT_TRUE(dialog.Create(886, Frame()));
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, "Update Breed Database");
    dialog.DestroyWindow();
}

TEST_F(Startup, TheMainFrameStandsWithItsBarsAndPanes)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_NE(GetMainDatabaseDoc(), nullptr);

    // The caption: the program's title, then the database's.
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(caption, "Vellory for Vivezuds - untitled");

    // The menu from the resources, its terms expanded.
    ASSERT_EQ(frame->GetMenu(), &frame->m_menuMain);
    ASSERT_GE(frame->m_menuMain.GetMenuItemCount(), 3);
    CString first, item;
    frame->m_menuMain.GetItemText(0, first, MF_BYPOSITION);
    EXPECT_EQ(first, "&File");
    frame->m_menuMain.GetSubMenu(0)->GetItemText(0, item, MF_BYPOSITION);
    EXPECT_EQ(item, "&New Vivezud Database...");

    // First run: the large toolbar without its hidden-by-default buttons, the small one hidden.
    EXPECT_TRUE(frame->m_wndToolBar.IsWindowVisible());
    EXPECT_GE(frame->m_wndToolBar.CommandToIndex(33212), 0);
    EXPECT_LT(frame->m_wndToolBar.CommandToIndex(57603), 0);
    EXPECT_LT(frame->m_wndToolBar.CommandToIndex(33180), 0);
    EXPECT_FALSE(frame->m_wndToolBar2.IsWindowVisible());

    // The status bar: messages, Caps Lock, Num Lock and the clock.
    ASSERT_EQ(frame->m_wndStatusBar.GetCount(), 4);
    EXPECT_EQ(frame->m_wndStatusBar.GetItemID(3), kClockPaneId);

    // The split client area: the Work With bar's place on the left, the views on the right.
    EXPECT_EQ(frame->m_wndSplitter.GetRowCount(), 1);
    EXPECT_EQ(frame->m_wndSplitter.GetColumnCount(), 2);
    EXPECT_NE(frame->GetLeftPane(), nullptr);
    EXPECT_NE(frame->GetRightPane(), nullptr);

    if (const char* out = std::getenv("VELLORY_GRAB_DIR"))
        VlGrabWindowToPng(frame, (std::string(out) + "/main_frame_started.png").c_str());
}

TEST_F(Startup, AFileNamedOnTheCommandLineIsOpened)
{
    // A database made and saved by one run ...
    ASSERT_TRUE(Start());
    const std::string path = Path("Stud.hdf");
    fileAnswers.push_back(path);
    GetMainDatabaseDoc()->OnFileSaveAs();
    ASSERT_TRUE(std::filesystem::exists(path));
    TearDown();
    SetUp();
    // ... is opened by the next when named.
    ASSERT_TRUE(Start({path}));
    ASSERT_NE(GetMainDatabaseDoc(), nullptr);
    EXPECT_EQ(GetMainDatabaseDoc()->GetPathName(), path.c_str());
}

// A file named on the command line that is no database (or is gone) is refused with a
// message that names it, and the program starts with a new database instead of ending.
TEST_F(Startup, AFileNamedOnTheCommandLineThatCannotBeOpenedGivesANewDatabase)
{
    const std::string damaged = Path("Damaged.hdf");
    std::ofstream(damaged, std::ios::binary) << "this is not a database";
    const std::string gone = Path("Gone.hdf");
    bool first = true;
    for (const std::string& path : {damaged, gone}) {
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        boxes.clear();
        ASSERT_TRUE(Start({path})) << path;
        ASSERT_NE(Frame(), nullptr) << path;
        ASSERT_NE(GetMainDatabaseDoc(), nullptr) << path;
        EXPECT_TRUE(GetMainDatabaseDoc()->GetPathName().IsEmpty()) << path;
        const bool named = std::any_of(boxes.begin(), boxes.end(), [&](const std::string& box) {
            return box.find(path) != std::string::npos ||
                box.find(path.substr(path.rfind('/') + 1)) != std::string::npos;
        });
        EXPECT_TRUE(named) << path << ": no message names the file";
    }
}

namespace {

// A database beside the main one (as the breed and title databases are), counting its idle
// steps and wanting more time as told.
class CCountingDatabase : public CDatabaseDoc {
public:
    BOOL IdleProcess(LONG) override
    {
        ++steps;
        return wantsMore;
    }
    int steps = 0;
    BOOL wantsMore = FALSE;
};

} // namespace

TEST_F(Startup, AnIdlePassGivesEveryOpenDatabaseItsStep)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* main = GetMainDatabaseDoc();
    ASSERT_NE(main, nullptr);
    int mainSteps = 0;
    main->m_clock = [&mainSteps] {
        ++mainSteps;
        return std::time(nullptr);
    };
    CCountingDatabase first, second;
    first.wantsMore = TRUE;

    EXPECT_TRUE(app->OnIdle(0)); // the first database wants more time
    EXPECT_EQ(first.steps, 1);
    EXPECT_EQ(second.steps, 1); // asked although an earlier one wanted more
    EXPECT_GE(mainSteps, 1);    // the main database's own step: autosave and index check

    first.wantsMore = FALSE;
    app->OnIdle(1);
    EXPECT_EQ(first.steps, 2);
    EXPECT_EQ(second.steps, 2);
    main->m_clock = [] { return std::time(nullptr); };
}

TEST_F(Startup, TheResetOfPrinterConfigurationsIsHandedToTheDatabaseOpen)
{
    ASSERT_TRUE(Start({"/ResetPrinters"}));
    EXPECT_TRUE(IsResetPrintersRequested());
    TearDown();
    SetUp();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(IsResetPrintersRequested());
}

TEST_F(Startup, TheMostRecentDatabaseIsReopenedAndAMissingOneGivesANewDatabase)
{
    ASSERT_TRUE(Start());
    const std::string path = Path("Kennel.hdf");
    fileAnswers.push_back(path);
    GetMainDatabaseDoc()->OnFileSaveAs();
    app->SaveStdProfileSettings();
    TearDown();

    SetUp();
    ASSERT_TRUE(Start());
    EXPECT_EQ(GetMainDatabaseDoc()->GetPathName(), path.c_str()) << "LoadLastFile is on by default";
    TearDown();

    std::filesystem::remove(path);
    SetUp();
    ASSERT_TRUE(Start());
    ASSERT_NE(GetMainDatabaseDoc(), nullptr);
    EXPECT_TRUE(GetMainDatabaseDoc()->GetPathName().IsEmpty());
}

TEST_F(Startup, ASecondStartHandsItsFileToTheFirstAndEnds)
{
    ASSERT_TRUE(Start());
    const std::string path = Path("Handed.hdf");
    fileAnswers.push_back(path);
    GetMainDatabaseDoc()->OnFileSaveAs();
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
    ASSERT_NE(GetMainDatabaseDoc(), nullptr);
    ASSERT_TRUE(GetMainDatabaseDoc()->GetPathName().IsEmpty());

    // A second start finds the first under the program's name and hands over the file it
    // was named, relative to its own working folder, as a whole path; it then ends.
    const std::filesystem::path oldFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    EXPECT_FALSE(app->FindRunningInstance("Handed.hdf"));
    std::filesystem::current_path(oldFolder);
    VlPumpMessagesUntil([] { return !GetMainDatabaseDoc()->GetPathName().IsEmpty(); });
    EXPECT_EQ(GetMainDatabaseDoc()->GetPathName(), path.c_str());
}

struct PaneCase {
    int stored;
    int reg;
    int client;
    int expected;
};

// The install mode's set-up: two questions choose advanced or simple records, each Yes is
// confirmed, a closing notice names the program, and every choice is stored.
TEST_F(Startup, TheInstallModeStoresTheRecordsTheUserChose)
{
    ASSERT_TRUE(Start());
    struct Case {
        int contacts, records; // the answers, IDYES or IDNO
        DWORD simpleContacts, masks, simpleAnimals, simpleShows;
        int boxes; // the two questions, one notice per Yes and the closing notice
    } cases[] = {
        {IDYES, IDYES, 0, 1, 0, 0, 5},
        {IDYES, IDNO, 0, 1, 1, 1, 4},
        {IDNO, IDYES, 0, 0, 0, 0, 4},
        {IDNO, IDNO, 1, 0, 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "answers " << c.contacts << ", " << c.records);
        std::vector<std::string> shown;
        std::deque<int> answers{c.contacts, c.records};
        const VlModalDialogHook old = VlSetModalDialogHook([&](CDialog* dialog) {
            auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog);
            if (!box) {
                // The tip of the day that start-up posted comes up in the first box's loop.
                dialog->EndDialog(IDCANCEL);
                return;
            }
            shown.emplace_back(box->m_strText.GetString());
            const bool question = (box->m_nStyle & MB_TYPEMASK) == MB_YESNO;
            if (question && !answers.empty()) {
                dialog->EndDialog(answers.front());
                answers.pop_front();
            } else {
                dialog->EndDialog(IDOK);
            }
        });
        app->RunInstallSteps();
        VlSetModalDialogHook(old);

        // The screen and printer warnings (when this machine has reason for them) come
        // first; the set-up follows, with a language notice outside English locales.
        std::size_t first = 0;
        while (first < shown.size() && shown[first].rfind("Do you want to use advanced contact records?", 0) != 0)
            ++first;
        ASSERT_LT(first, shown.size());
        std::vector<std::string> setup(shown.begin() + std::ptrdiff_t(first), shown.end());
        const auto language = std::count_if(setup.begin(), setup.end(), [](const std::string& text) {
            return text.find("in English only") != std::string::npos;
        });
        EXPECT_EQ(int(setup.size() - std::size_t(language)), c.boxes);
        const std::string& second = setup[c.contacts == IDYES ? 2 : 1];
        EXPECT_EQ(second.rfind("Do you want to use advanced ", 0), 0u) << second;
        EXPECT_NE(second.find(" and show records?"), std::string::npos) << second;
        EXPECT_EQ(second.find('~'), std::string::npos) << "terms are expanded";
        EXPECT_NE(shown.back().find("is now set up"), std::string::npos) << shown.back();
        EXPECT_NE(shown.back().find("Vellory for Vivezuds 4 is now"), std::string::npos) << shown.back();
        EXPECT_EQ(shown.back().find('~'), std::string::npos) << "terms are expanded";
        EXPECT_TRUE(answers.empty()) << "both questions were asked";

        CRegistryKey key;
        ASSERT_TRUE(key.Open("\\Preferences", FALSE, KEY_READ));
        DWORD value = 99;
        ASSERT_TRUE(key.QueryDword("UseSimplifiedContactEntSheet", value));
        EXPECT_EQ(value, c.simpleContacts);
        ASSERT_TRUE(key.QueryDword("MaskFieldsEnabled", value));
        EXPECT_EQ(value, c.masks);
        ASSERT_TRUE(key.QueryDword("UseSimplifiedAnimalEntSheet", value));
        EXPECT_EQ(value, c.simpleAnimals);
        ASSERT_TRUE(key.QueryDword("UseSimplifiedShowingEntSheet", value));
        EXPECT_EQ(value, c.simpleShows);
    }
}

TEST(LeftPane, StoredWidthOrTheRecordTypesShareOfTheWidth)
{
    const PaneCase cases[] = {
        {250, 1, 1000, 250}, // stored widths are kept
        {-1, 0, 1000, 600},  // contacts 60 %
        {-1, 1, 1000, 350},  // animals 35 %
        {0, 2, 1000, 500},   // matings 50 %, a stored 0 counts as none
        {-7, 4, 1000, 400},  // trial matings 40 %
        {-1, 8, 1000, 650},  // show records 65 %
        {-1, 42, 1000, 350}, // outside 0..8: as animals
        {-1, 1, 2, 1},       // 35 % of 2 is 0: half the width
        {-1, 1, 0, 0},
    };
    for (const PaneCase& c : cases)
        EXPECT_EQ(LeftPaneWidth(c.stored, c.reg, c.client), c.expected) << c.stored << " " << c.reg << " " << c.client;
}

TEST(Toolbars, ButtonTablesAndTheButtonsLeftOffOnAFirstRun)
{
    int large = 0, largeHidden = 0, small = 0, smallHidden = 0;
    const TOOLBUTTONDEF* l = LargeToolbarButtons(&large);
    LargeToolbarHiddenButtons(&largeHidden);
    const TOOLBUTTONDEF* s = SmallToolbarButtons(&small);
    SmallToolbarHiddenButtons(&smallHidden);
    EXPECT_EQ(large, 38);
    EXPECT_EQ(largeHidden, 21);
    EXPECT_EQ(small, 82);
    EXPECT_EQ(l[0].nCommand, 33212u);
    EXPECT_EQ(l[0].nDropDown, 33213u);
    EXPECT_EQ(l[4].nCommand, 0u); // a separator
    EXPECT_EQ(s[81].nCommand, 33185u);
}

} // namespace

namespace {

// The splash window and the tutorial question never meet: the splash shows only on a start
// where the question cannot come, and never in install mode.
TEST(StartupSplash, ShownOnlyWhenTheTutorialQuestionIsSwitchedOff)
{
    struct Case {
        const char* what;
        int stored; // the remembered state of "RunTutorialPrompt": 0 none, else as stored
        BOOL install;
        BOOL splash;
    } cases[] = {
        {"first start: the question may come", 0, FALSE, FALSE},
        {"question still asked, No offered", IDNO + 1, FALSE, FALSE},
        {"question switched off with No", -(IDNO + 1), FALSE, TRUE},
        {"question switched off with Yes", -(IDYES + 1), FALSE, TRUE},
        {"install mode, question switched off", -(IDNO + 1), TRUE, FALSE},
        {"install mode, first start", 0, TRUE, FALSE},
    };
    CMapStringToPtr& answers = GetMessagePromptAnswers();
    CMapStringToPtr saved;
    for (POSITION pos = answers.GetStartPosition(); pos;) {
        CString key;
        void* value = nullptr;
        answers.GetNextAssoc(pos, key, value);
        saved.SetAt(key, value);
    }
    for (const Case& c : cases) {
        answers.RemoveAll();
        if (c.stored != 0)
            answers.SetAt("RunTutorialPrompt", reinterpret_cast<void*>(static_cast<INT_PTR>(c.stored)));
        EXPECT_EQ(StartupShowsSplash(c.install), c.splash) << c.what;
    }
    answers.RemoveAll();
    for (POSITION pos = saved.GetStartPosition(); pos;) {
        CString key;
        void* value = nullptr;
        saved.GetNextAssoc(pos, key, value);
        answers.SetAt(key, value);
    }
}

} // namespace
