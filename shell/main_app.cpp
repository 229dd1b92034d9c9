#include "shell/main_app.h"
#include "shell/genetics_services.h"
#include "shell/lookup_services.h"

#include "core/containers/slab_pool.h"
#include "core/desktop/machine_checks.h"
#include "core/desktop/printer_helpers.h"
#include "core/files/paths.h"
#include "core/process/shared_objects.h"
#include "core/storage/registry_key.h"
#include "lists/listwnd/column_list_wnd.h"
#include "platform/base/system.h"
#include "platform/dialogs/msgbox.h"
#include "platform/drawing/printing.h"
#include "platform/files/file.h"
#include "platform/transfer/dragdrop.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/single_instance.h"
#include "platform/windows/sysmetrics.h"
#include "shell/app_commands.h"
#include "shell/app_message_boxes.h"
#include "shell/command_line.h"
#include "shell/fatal_error.h"
#include "shell/help.h"
#include "shell/idle_processing.h"
#include "shell/main_database_doc.h"
#include "shell/main_frame.h"
#include "shell/placeholder_views.h"
#include "shell/record_types.h"
#include "ui/commands/menu_ex.h"
#include "ui/dialogs/tip_of_the_day_dlg.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/message_prompts.h"
#include "ui/preferences/preferences.h"
#include "ui/preferences/preferences_exchange.h"
#include "ui/preferences/settings_exchange.h"
#include "ui/windows/dialog_metrics.h"
#include "ui/windows/my_dialog.h"
#include "ui/windows/record_pages_wnd.h"
#include "ui/windows/splash_wnd.h"
#include "values/locale/locale_settings.h"
#include "values/terms/term_tables.h"
#include "values/terms_service.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

CString ProgramFolder;
CString ProgramBaseName;
CString ErrorLogPath;
BOOL AutosaveTitleFlag = FALSE;

IMPLEMENT_DYNAMIC(CMainApp, CWinApp)

namespace {

constexpr UINT kMainResourceId = 103;
constexpr UINT kAppTitleStringId = 57344;
constexpr UINT kCommandFirstTutorial = 34300;
constexpr UINT kCommandTipOfTheDay = 33187;
constexpr int kRecentFileCount = 10;

const StartupPromptDef kStartupPrompts[] = {
    {"DisplaySizeWarning", "This is the warning about use of 800x600 display size.\nDisplay Size Warning", 48},
    {"BackupReminder", "This is the message reminding you to take regular backups\nBackup Reminder", 64},
    {"EmptyImportError", "This is the error message when an empty import file is seen\nEmpty Import Error Message", 64},
    {"RunTutorialPrompt",
     "This is the message that is displayed asking whether you want to run the tutorial\nRun Tutorial Prompt", 292},
    {"AddOrUpdateRecordNotInIndex",
     "This is the prompt that is displayed when you add or update a record and that record does not need the record "
     "inclusion criteria for the active index\nNew/Edited Record not in index reminder",
     64},
    {"PromptGotoNonActiveIndex",
     "This is the prompt you see when you attempt to go to a record that is not included in the active index for that "
     "record type\nGo to Non-active index prompt",
     36},
    {"PromptTagsAdded",
     "This is the prompt you see that summarises the number of records that have just been tagged\nTags added summary "
     "prompt",
     64},
    {"SearchResult",
     "This is the message that is displayed when you perform a search that generates one or more hits\nSearch Result",
     64},
    {"DisplayFormDesignedForLabels",
     "This is the message that is displayed when you open a standard form that is designed for printing onto "
     "labels\nLabels Form Reminder",
     64},
    {"DisplayFormDesignedForEnvelopes",
     "This is the message that is displayed when you open a standard form that is designed for printing onto an "
     "envelope\nEnvelope Form Reminder",
     64},
    {"ImportSummaryMsg",
     "This is the message that is displayed during importing that tells you how many records were imported\nImport "
     "Summary Message",
     64},
    {"SlowSearch",
     "This is the warning that is displayed when you are about to perform a search that may take a long time to "
     "execute\nSlow Search",
     292},
    {"WarnOnApptInPast",
     "This is the warning that is displayed when you enter an appointment/task that is in the past\nPast "
     "Appointment/Task Warning",
     292},
    {"HTMLFormPreviewReminder",
     "This is the message that is displayed when you display an HTML form, that reminds you to use HTML Preview tp see "
     "the form in your browser\nHTML Preview Reminder",
     64},
    {"DesignModePrompt",
     "This is the message that is displayed when you create a new document form, to remind you about the use of Design "
     "Mode to make further ~customisations~\nDesign Mode Prompt",
     64},
    {"TextFormPropertiesPrompt",
     "This is the message that is displayed when you create a new text form, to remind you about the use of Form "
     "Properties to make further ~customisations~\nNew Text Form Prompt",
     64},
    {"FindReplaceSummaryMsg",
     "This is the message that is displayed at the end of a Find+Replace operation\nFind+Replace Summary Message", 64},
    {"ChangeCaseSummaryMsg",
     "This is the message that is displayed at the end of a Change Case operation\nChange Case Summary Message", 64},
    {"FieldTransferSummaryMsg",
     "This is the message that is displayed at the end of a Field Transfer operation\nField Transfer Summary Message",
     64},
    {"WarnOnLengthySearch",
     "This is the message that is displayed when you attempt a search operation that might take a long time to "
     "complete\nLengthy Search Warning",
     292},
    {"PromptConfirmDeleteBreed",
     "This is the prompt that is displayed when you delete a ~breed~ in the ~Breed~ Database window\nDelete ~Breed~ "
     "prompt",
     52},
    {"PromptConfirmDeleteTitle",
     "This is the prompt that is displayed when you delete a ~animaltitle~ in the ~AnimalTitle~ Configuration "
     "window\nDelete ~AnimalTitle~ prompt",
     52},
    {"PromptAnimalBreedPage",
     "This is the reminder to use the 'Choose From Standard ~Breeds~' button you see when you enter the ~Breed~ tab "
     "for ~aanimal~ record\n~Breed~ tab prompt",
     35},
    {"PromptConfigureBreeds",
     "This is the message that is displayed when you open the Configure ~Breeds~ window\nConfigure ~Breeds~ Prompt",
     64},
    {"SelectGenotypeMsg",
     "This is the message that is displayed when you click the Select ~Genotype~ button in the ~Breed~ tab of the "
     "~Animal~ Details window, or in the Genetics Configuration window\nSelect ~Genotype~ Message",
     64},
    {"SetBreederFlagForContacts",
     "This is the message that is displayed when you add a contact record that reminds you to set the 'Breeder' flag "
     "when the contact is a breeder\nBreeder Contact Record Reminder",
     292},
    {"WarnOnGenGapError",
     "This is the warning that is displayed when a generation gap error is detected when entering ~aanimal~'s "
     "record\nGeneration Gap Warning",
     292},
    {"TaggedAncestorsMsg",
     "This is the summary message thats displayed after you perform a 'Tag Ancestors' command\nTag Ancestors Summary "
     "Message",
     64},
    {"TaggedDescendantsMsg",
     "This is the summary message thats displayed after you perform a 'Tag Descendants' command\nTag Descendants "
     "Summary Message",
     64},
    {"NoBreedDefaultGenotypes",
     "This is the message thats displayed when you attempt to set default ~genotypes~ for ~aanimal~ but there are none "
     "available in the ~breed~ database.\nNo ~Breed~ Default ~Genotypes~ Message",
     64},
    {"ImportLegalWarning",
     "This is the warning that is displayed before every import, asking you to make sure that you may use the data "
     "and that you have a backup\nImport Warning",
     48},
};

// The commands greyed while a form is designed, as ranges of ids.
const UINT kDesignModeCommandRanges[][2] = {
    {90, 90},       {33000, 33010}, {33015, 33022}, {33027, 33033}, {33038, 33045}, {33050, 33061}, {33066, 33073},
    {33078, 33084}, {33089, 33096}, {33101, 33105}, {33111, 33114}, {33116, 33136}, {33140, 33141}, {33156, 33156},
    {33158, 33162}, {33166, 33166}, {33180, 33182}, {33189, 33192}, {33205, 33205}, {33207, 33207}, {33210, 33212},
    {33214, 33218}, {33220, 33226}, {33228, 33239}, {33241, 33246}, {33277, 33284}, {34462, 34469}, {35004, 35042},
    {35047, 35055}, {35060, 35067}, {35072, 35081}, {35086, 35095}, {35100, 35107}, {35112, 35118}, {35123, 35131},
    {35136, 35143}, {35148, 35156}, {35161, 35171}, {35176, 35183}, {35188, 35209}, {35211, 35217}, {35219, 35222},
    {35224, 35246}, {35249, 35250}, {35252, 35256}, {35258, 35260}, {35284, 35290}, {35293, 35329}, {35331, 35331},
    {57600, 57601}, {57603, 57604}, {57616, 57631}, {57665, 57665},
};

// A menu item of the first command shows the picture of the second.
const UINT kMenuIconAliases[][2] = {
    {33136, 33251}, {33140, 33253}, {33141, 33254}, {33138, 33252}, {33126, 33127}, {33226, 33224},
    {33239, 33237}, {33112, 33275}, {33101, 33274}, {33102, 33124}, {33090, 33182}, {33091, 33182},
    // The forms menus' "How To Add New ..." entries show the help picture.
    {33271, 57667},
};

const char kScreenTooSmall[] =
    "Vellory requires a minimum display resolution of 800x600. Your computer is currently using %dx%d.\n\n"
    "When you click the OK button below Vellory will exit.\n\n"
    "NOTE: You can normally adjust the screen resolution by using the Display option within the Windows "
    "Control Panel.\n\n"
    "Please note also that if you use 800x600 you should also use the 'small fonts' setting. With a "
    "resolution greater than 800x600 the fonts size does not matter.\n\n"
    "Once you have increased your display resolution you should reinstall Vellory to continue.";

const char kNoDefaultPrinter[] =
    "There does not appear to be a default printer set up on this system. This will result in some "
    "documents not being displayed.\n\nTo fix this, please install a printer.";

const char kInstallScreenTooSmall[] =
    "~AppName~ requires a minimum screen resolution of 800x600. Your computer's screen resolution is "
    "currently smaller than this.\n\nAfter the installation is complete, you should use the Windows Control "
    "Panel to increase the screen resolution. To do this:\n1. Click the Start menu.\n2. Select Settings, and "
    "then Control Panel.\n3. Double-click the Display icon.\n4. Click the Settings tab.\n5. Increase the "
    "screen size, if possible.";

const char kInstallNoPrinter[] =
    "Your computer either does not have a printer set up, or there is a problem accessing it.\n\nYou will need "
    "to set up your printer before you can either print or display documents such as pedigrees.";

// The install mode's set-up questions and notices.
const char kInstallContactsQuestion[] =
    "Do you want to use advanced contact records?\n\nAdvanced contact records show all their fields and tabs, and "
    "field formats are switched on (they are needed for split addresses on PDF show entry and registration "
    "forms). Answer No to start with the simpler contact records.\n\nYou can change this at any time in the "
    "Preferences.";
const char kInstallContactsChosen[] =
    "Advanced contact records and field formats are now switched on. To go back to the simpler contact records, "
    "clear \"Use advanced contact records\" in the Preferences.";
const char kInstallRecordsQuestion[] =
    "Do you want to use advanced ~animal~ and show records?\n\nAdvanced records show all their fields and tabs. "
    "Answer No to start with the simpler ~animal~ and show records, which are quicker to learn.\n\nYou can change "
    "this at any time in the Preferences.";
const char kInstallRecordsChosen[] =
    "Advanced ~animal~, show and contact records are now switched on. To go back to the simpler records, clear "
    "the \"Use advanced ... records\" choices in the Preferences.";
const char kInstallNotEnglish[] =
    "~AppName~ shows its windows and messages in English only. Dates, numbers and amounts follow the regional "
    "settings of your computer.";
const char kInstallDone[] = "%s is now set up and ready to use.\n\nThank you for choosing %s.";

const char kDisplaySize600[] =
    "Your computer display is currently set to a height of 600. You may find that some windows - such as the "
    "~Animal~ Details window - are too large for your display. You can tell if this is the case because you "
    "won't be able to see the OK and Cancel buttons in those windows.\n\nIf this happens, you should use the "
    "Display option within the Windows Control Panel to either increase the screen resolution, or turn off "
    "the use of 'large fonts'.";

const char kRunTutorialQuestion[] =
    "Would you like to run the Tutorial to get you started with ~AppName~?\n\nNOTE: We strongly recommend "
    "this if this is the first time you have used ~AppName~.";

CString Expanded(const char* text)
{
    CString out;
    ExpandTerms(text, out);
    return out;
}

CString ProgramFilePath()
{
    char buffer[4096] = {};
    const DWORD n = GetModuleFileName(nullptr, buffer, sizeof(buffer));
    return n > 0 && n < sizeof(buffer) ? CString(buffer) : CString("vellory");
}

// The preference "TaxIsVAT" defaults by the country of the locale.
BOOL VatLocaleDefault()
{
    return IsVatLocale();
}

} // namespace

const StartupPromptDef* GetStartupPrompts(int* count)
{
    if (count)
        *count = static_cast<int>(sizeof(kStartupPrompts) / sizeof(kStartupPrompts[0]));
    return kStartupPrompts;
}

void RegisterStartupPrompts()
{
    for (const StartupPromptDef& p : kStartupPrompts)
        RegisterMessagePrompt(p.key, p.description, p.style);
}

void AddDesignModeCommandIds()
{
    CCommandHandlerSet& set = DesignModeCommands();
    for (const auto& range : kDesignModeCommandRanges)
        for (UINT id = range[0]; id <= range[1]; ++id)
            set.AddId(id);
}

CMainApp::CMainApp() : CWinApp(nullptr), m_strVersion(kVersionText)
{
    // A crash from here on, start-up included, is reported and logged.
    SetCrashCallback(&ReportFatalError);
    MapAppCommands(this);
}

CMainApp::~CMainApp()
{
    SetCrashCallback(nullptr);
}

namespace {

// The application's help, for the dialogs' help requests.
void DialogHelp(DWORD topic, UINT command)
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(topic, command);
}

// The application's own message box operation, for the program's message functions.
int AppPromptMessageBox(const char* text, const char* caption, UINT style, UINT helpId, UINT extended, UINT iconId,
                        const char* key)
{
    if (CMainApp* app = GetMainApp())
        return app->ShowPromptMessageBox(text, caption, style, helpId, extended, iconId, key);
    return DefaultShowPromptMessageBox(text, caption, style, helpId, extended, iconId, key);
}

} // namespace

CMainApp* GetMainApp()
{
    return dynamic_cast<CMainApp*>(AfxGetApp());
}

CMainDatabaseDoc* GetMainDatabaseDoc()
{
    CWinApp* app = AfxGetApp();
    auto* frame = app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
    return frame ? dynamic_cast<CMainDatabaseDoc*>(frame->GetActiveDocument()) : nullptr;
}

void CMainApp::SetAppName(const char* name)
{
    const CString copy = name ? name : "";
    char* owned = new char[copy.GetLength() + 1];
    std::memcpy(owned, copy.GetString(), copy.GetLength() + 1);
    delete[] m_pszAppName;
    m_pszAppName = owned;
}

CString CMainApp::GetAppName() const
{
    return CString(m_pszAppName ? m_pszAppName : "");
}

CString CMainApp::GetTitleWithVersion() const
{
    return GetAppName() + ", v" + m_strVersion;
}

void CMainApp::ParseOwnCommandLine(CCommandLineInfo& info)
{
    if (!m_bArgsGiven) {
        ParseCommandLine(info);
        return;
    }
    std::vector<const char*> argv;
    argv.push_back("vellory");
    for (const std::string& a : m_args)
        argv.push_back(a.c_str());
    ParseCommandLine(info, static_cast<int>(argv.size()), argv.data());
}

BOOL CMainApp::FindRunningInstance(const char* fileName)
{
    CString full;
    if (fileName && *fileName) {
        // The running program has a working folder of its own: hand over the whole path.
        char buffer[4096] = {};
        const DWORD n = GetFullPathName(fileName, sizeof(buffer), buffer, nullptr);
        full = n > 0 && n < sizeof(buffer) ? CString(buffer) : CString(fileName);
    }
    return !VlHandToRunningInstance(m_strInstanceName, full);
}

void CMainApp::OnHandOver(const CString& fileName)
{
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd()) {
        if (m_pMainWnd->IsIconic())
            m_pMainWnd->ShowWindow(SW_RESTORE);
        m_pMainWnd->SetForegroundWindow();
    }
    if (!fileName.IsEmpty())
        OpenDocumentFile(fileName);
}

CDocument* CMainApp::OpenDocumentFile(const char* lpszFileName)
{
    return CWinApp::OpenDocumentFile(lpszFileName);
}

BOOL CMainApp::InitInstance()
{
    // 1. The platform level (the "winver=" switch may still change it).
    CheckWindowsVersion();

    // 3, 4. The built-in terms, then the application's name from them.
    RegisterBuiltInTerms();
    CString title;
    title.LoadString(kAppTitleStringId);
    SetAppName(title.IsEmpty() ? "Vellory" : title.GetString());

    // 5. Registry: every setting from here on lives below the program's root.
    CString appDir = Expanded("~AppDir~");
    if (appDir.IsEmpty())
        appDir = GetAppName();
    SetRegistryKey(kMakerName, appDir);
    SetRegistryRoot(CString("Software\\") + kMakerName + "\\" + appDir, HKEY_CURRENT_USER);

    // 6. British or American word forms, and the tax words.
    ExchangeIntSetting(nullptr, TRUE, "Preferences", "AmericanEnglish", IsAmericanLocale() ? 1 : 0, &AmericanEnglish,
                       nullptr);
    RegisterSpellingTerms(AmericanEnglish != 0);
    ExchangeIntSetting(nullptr, TRUE, "Preferences", "TaxIsVAT", VatLocaleDefault() ? 1 : 0, &TaxIsVAT, nullptr);
    RegisterTaxTerms(TaxIsVAT != 0);

    // 7. Program paths, then the terms that need the program folder.
    const CString programPath = ProgramFilePath();
    CString folder, name;
    SplitPathParts(programPath, &folder, &name);
    ProgramFolder = NormalisePath(folder.IsEmpty() ? programPath : folder);
    while (ProgramFolder.GetLength() > 1 && ProgramFolder.Right(1) == "/")
        ProgramFolder = ProgramFolder.Left(ProgramFolder.GetLength() - 1);
    CString base, extension;
    SplitFileExtension(name, &base, &extension);
    ProgramBaseName = base.IsEmpty() ? name : base;
    SetProgramFolder(ProgramFolder);
    InstallPreferenceDefaultSources(ProgramFolder);
    GetPreferenceDefaultSources().isVatCountry = VatLocaleDefault;
    RegisterDefaultTerms();
    // The log beside the program, or in the user's own data folder when the program's
    // folder cannot be written.
    ErrorLogPath = ChooseErrorLogPath(programPath);
    SetFatalErrorProgram(ProgramFolder, ProgramBaseName, ErrorLogPath);
    // Message boxes and help go through the application from now on.
    SetPromptMessageBoxProc(&AppPromptMessageBox);
    SetDialogHelpFunction(&DialogHelp);

    // The command line is read here only for the file name a running instance would be
    // handed; it is parsed in its place below.
    CString handedName;
    BOOL installMode = FALSE;
    {
        CMainCommandLineInfo early;
        ParseOwnCommandLine(early);
        handedName = early.m_strFileName;
        installMode = early.m_bInstall;
    }
    if (!installMode) {
        // 8. One program per user: a running one takes the file name and comes forward.
        if (!FindRunningInstance(handedName))
            return FALSE;
        // 9. Listen for later starts. Only this user's processes can reach the socket, and
        // a file name is all they can hand over.
        if (VlListenForInstances(m_strInstanceName, [this](const CString& f) { OnHandOver(f); }))
            m_bInstanceGuardSet = TRUE;
        else if (!FindRunningInstance(handedName))
            return FALSE; // another start got there in between: it has the file now
        // Otherwise no private place for the socket could be made: the program runs
        // without the guard rather than not at all.
    }

    // 12. The shared words, fonts, brushes and image lists.
    if (!InitSharedWordLists())
        return FALSE;

    // 15. The screen.
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    m_nScreenHeight = cy;
    if (cx < 800 || cy < 600) {
        CString text;
        text.Format(kScreenTooSmall, cx, cy);
        AfxMessageBox(text, MB_OK);
        return FALSE;
    }

    // 16. The recent-file list.
    LoadStdProfileSettings(kRecentFileCount);
    // 17. The dialog metrics are measured once.
    GetCheckBoxSize();
    // 18. The preferences.
    ExchangePreferences(nullptr, TRUE);
    // 19. The record types, then those of the lookup databases.
    RegisterRecordTypes();
    if (GetLookupDatabaseServices().registerTypes)
        GetLookupDatabaseServices().registerTypes();
    // 20. Every group of settings, loaded once; the list windows' column widths come right
    // after the preferences.
    RegisterSettingsCallback(ExchangeMessagePromptAnswers);
    RegisterSettingsCallback(ExchangePreferences);
    RegisterSettingsCallback(ExchangeListWndExtents);
    RegisterSettingsCallback(ExchangeTipOfTheDaySettings);
    ExchangeAllSettings(TRUE);
    // 21. The message prompts.
    RegisterStartupPrompts();
    // 22. Menu pictures borrowed from other commands.
    for (const auto& pair : kMenuIconAliases)
        RegisterMenuIconAlias(pair[0], pair[1]);
    // 23. The commands that wait while a form is being designed.
    AddDesignModeCommandIds();

    // 24, 25. The command line, then the platform level it may have changed.
    CMainCommandLineInfo& cmdInfo = MainCommandLine();
    cmdInfo = CMainCommandLineInfo();
    ParseOwnCommandLine(cmdInfo);
    // The open of a database reads the reset of the printer configurations from here.
    SetResetPrintersRequested(cmdInfo.m_bResetPrinters);
    ExitIfUnsupportedWindows();

    // 26. The splash window, when the tutorial question will not come.
    if (StartupShowsSplash(cmdInfo.m_bInstall)) {
        SetSplashAboutTextSource(&BuildAboutText);
        EnableSplashWindow(cmdInfo.m_bShowSplash);
        ShowSplashWindow();
    }

    // 27. Nothing named: File New.
    const BOOL noFileNamed = cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew && cmdInfo.m_strFileName.IsEmpty();

    // 28. The default printer.
    if (!cmdInfo.m_bInstall && !GetDefaultPrinter(nullptr, nullptr, nullptr))
        ErrorBox(nullptr, 0, "%s", kNoDefaultPrinter);

    // The breed database, then the animal-title database (a first start sets them up).
    if (!cmdInfo.m_bInstall && GetLookupDatabaseServices().openDatabases)
        GetLookupDatabaseServices().openDatabases();

    // 29. The one document template.
    AddDocTemplate(new CSingleDocTemplate(kMainResourceId, RUNTIME_CLASS(CMainDatabaseDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CDummyView1)));

    // 30. The help file and the tutorials, by language.
    const CString helpFolder = FindHelpFolder(ProgramFolder, ProgramBaseName);
    HelpFilePath = FindHelpFile(helpFolder, ProgramBaseName, AmericanEnglish);
    FindTutorialFiles(helpFolder, AmericanEnglish, TutorialFiles);

    // 31. The install mode ends the process there.
    if (cmdInfo.m_bInstall)
        return RunInstallMode();

    // 34. The database.
    if (!OpenStartupDatabase(cmdInfo, noFileNamed)) {
        HideSplashWindow();
        return FALSE;
    }

    // 35. The main window.
    if (m_nScreenHeight == 600)
        WarningBox("DisplaySizeWarning", 0, "%s", Expanded(kDisplaySize600).GetString());
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->BuildHelpMenu();
    if (m_pMainWnd) {
        m_pMainWnd->ShowWindow(SW_SHOW);
        m_pMainWnd->UpdateWindow();
        // A database file dropped on the window is opened.
        DragAcceptFiles(m_pMainWnd->GetSafeHwnd(), TRUE);
        // The questions that follow open over the main window, never over an empty screen,
        // and the list has the keyboard when they close.
        VlShowActiveAndWait(m_pMainWnd, 3000);
        // A printer added, removed or made the default reaches the main window as a
        // change of the system's settings.
        VlWatchPrinterSettings(m_pMainWnd->GetSafeHwnd());
    }

    // 36. The tutorial question, or the tip of the day.
    if (TutorialFiles.GetSize() > 0 &&
        AskYesNoDefaultNo("RunTutorialPrompt", 0, "%s", Expanded(kRunTutorialQuestion).GetString())) {
        if (m_pMainWnd)
            m_pMainWnd->PostMessage(WM_COMMAND, kCommandFirstTutorial, 0);
    } else if (GetProfileInt("TipOfTheDay", "ShowAtStartup", 1) && !m_bTipOffered) {
        m_bTipOffered = TRUE;
        if (m_pMainWnd)
            m_pMainWnd->PostMessage(WM_COMMAND, kCommandTipOfTheDay, 0);
    }
    return TRUE;
}

BOOL StartupShowsSplash(BOOL installMode)
{
    // A switched-off prompt is answered without being shown.
    return !installMode && !LookupMessagePrompt("RunTutorialPrompt", nullptr);
}

BOOL CMainApp::OpenStartupDatabase(CCommandLineInfo& info, BOOL noFileNamed)
{
    if (noFileNamed && LoadLastFile && m_pRecentFileList && m_pRecentFileList->GetSize() > 0 &&
        !(*m_pRecentFileList)[0].IsEmpty()) {
        CCommandLineInfo last;
        last.m_nShellCommand = CCommandLineInfo::FileOpen;
        last.m_strFileName = (*m_pRecentFileList)[0];
        if (ProcessShellCommand(last) && m_pMainWnd)
            return TRUE;
        CCommandLineInfo fresh;
        return ProcessShellCommand(fresh) && m_pMainWnd;
    }
    if (ProcessShellCommand(info) && m_pMainWnd)
        return TRUE;
    // A database named on the command line that cannot be opened has said why; the program
    // starts with a new database rather than ending, as it does when the last one is gone.
    if (info.m_nShellCommand != CCommandLineInfo::FileOpen)
        return FALSE;
    CCommandLineInfo fresh;
    return ProcessShellCommand(fresh) && m_pMainWnd;
}

void CMainApp::RunInstallSteps()
{
    if (GetSystemMetrics(SM_CXSCREEN) < 800 || GetSystemMetrics(SM_CYSCREEN) < 600)
        ErrorBox(nullptr, 0, "%s", Expanded(kInstallScreenTooSmall).GetString());
    if (!GetDefaultPrinter(nullptr, nullptr, nullptr))
        ErrorBox(nullptr, 0, "%s", kInstallNoPrinter);

    // The contact records: advanced ones come with the field formats.
    const BOOL advancedContacts = AskYesNoDefaultNo(nullptr, 0, "%s", Expanded(kInstallContactsQuestion).GetString());
    UseSimplifiedContactEntSheet = advancedContacts ? 0 : 1;
    MaskFieldsEnabled = advancedContacts ? 1 : 0;
    if (advancedContacts)
        InfoBox(nullptr, 0, "%s", Expanded(kInstallContactsChosen).GetString());
    // The animal and show records; advanced ones make the contact records advanced too.
    const BOOL advancedRecords = AskYesNoDefaultNo(nullptr, 0, "%s", Expanded(kInstallRecordsQuestion).GetString());
    UseSimplifiedContactEntSheet = !advancedContacts && !advancedRecords ? 1 : 0;
    UseSimplifiedAnimalEntSheet = advancedRecords ? 0 : 1;
    UseSimplifiedShowingEntSheet = advancedRecords ? 0 : 1;
    if (advancedRecords)
        InfoBox(nullptr, 0, "%s", Expanded(kInstallRecordsChosen).GetString());
    SetSettingsChanged(TRUE);

    if (!IsAmericanLocale() && !IsBritishStyleLanguage())
        InfoBox(nullptr, 0, "%s", Expanded(kInstallNotEnglish).GetString());
    CString title = GetAppName() + " " + m_strVersion.SpanExcluding(".");
    InfoBox(nullptr, 0, kInstallDone, title.GetString(), title.GetString());

    ExchangeAllSettings(FALSE);
    SetSettingsChanged(FALSE);
}

BOOL CMainApp::RunInstallMode()
{
    RunInstallSteps();
    std::exit(0);
}

int CMainApp::ExitInstance()
{
    // The shared fonts, brushes, pens and image lists; each part copes with never having
    // been made (after a refused start-up).
    if (GetLookupDatabaseServices().closeDatabases)
        GetLookupDatabaseServices().closeDatabases();
    NotifyGeneticsProgramEnding();
    ReleaseSharedObjects();
    if (m_bInstanceGuardSet) {
        VlStopListeningForInstances();
        m_bInstanceGuardSet = FALSE;
    }
    SetPromptMessageBoxProc(nullptr);
    SetDialogHelpFunction(nullptr);
    return CWinApp::ExitInstance();
}

BOOL CMainApp::OnIdle(LONG lCount)
{
    BOOL more = CWinApp::OnIdle(lCount);
    // Every open database has its step, the breed and title databases as well as the main
    // one, each asked even after another wanted more time. A step may end a database (a
    // save that fails and starts afresh): only those still open are asked.
    const std::vector<CDatabaseDoc*> docs = CDatabaseDoc::GetOpenDatabases();
    for (CDatabaseDoc* doc : docs) {
        const std::vector<CDatabaseDoc*>& open = CDatabaseDoc::GetOpenDatabases();
        if (std::find(open.begin(), open.end(), doc) == open.end())
            continue;
        if (doc->IdleProcess(lCount))
            more = TRUE;
    }
    // Records that a register dropped (closed, reset or trimmed from its cache) and did
    // not make again leave their memory in the small-object pools until idle time.
    ReleaseUnusedSmallObjectSlabsAtIdle();
    return more;
}

BOOL CMainApp::IsIdleMessage(MSG* pMsg)
{
    return AppIsIdleMessage(CWinApp::IsIdleMessage(pMsg), pMsg ? pMsg->message : 0);
}

BOOL CMainApp::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateDeleteKey(pMsg))
        return TRUE;
    if (SplashPreTranslateMessage(pMsg))
        return TRUE;
    return CWinApp::PreTranslateMessage(pMsg);
}

BOOL CMainApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate)
{
    return CWinApp::DoPromptFileName(fileName, SaveDialogTitleId(nIDSTitle, AutosaveTitleFlag), lFlags, bOpenFileDialog,
                                     pTemplate);
}

int CMainApp::DoMessageBox(const char* text, UINT type, UINT helpId)
{
    return AppDoMessageBox(text, type, helpId);
}

int CMainApp::ShowPromptMessageBox(const char* text, const char* caption, UINT style, UINT helpId, UINT extended,
                                   UINT iconId, const char* key)
{
    return AppShowPromptMessageBox(text, caption, style, helpId, extended, iconId, key);
}

void CMainApp::WinHelp(DWORD_PTR data, UINT command)
{
    ShowAppHelp(data, command);
}
