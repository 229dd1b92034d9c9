// The application object: start-up from nothing to the main window with a database open,
// the values of the application that other parts read, and the one-instance guard.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"
#include "platform/docview/docview.h"
#include "platform/windows/winapp.h"

class CMainDatabaseDoc;

// The values start-up fills once and other parts read.
extern CString ProgramFolder;   // the program's folder, without a trailing separator
extern CString ProgramBaseName; // the program file's name without folder and extension
extern CString ErrorLogPath;    // the program file's path with ".err" for its extension; empty: no log
extern CString HelpFilePath;
extern CStringArray TutorialFiles;
extern BOOL AutosaveTitleFlag;

// The name under which the running program is found by a later start: the maker's name,
// the product name and the species word run together.
inline constexpr const char* kSingleInstanceName = "QuenmarVelloryvivezud";
inline constexpr const char* kMakerName = "Quenmar";
inline constexpr const char* kVersionText = "4.65a";

class CMainApp : public CWinApp {
    DECLARE_DYNAMIC(CMainApp)
public:
    CMainApp();
    ~CMainApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    CDocument* OpenDocumentFile(const char* lpszFileName) override;

    // While the program runs: every open database's idle step; mouse messages do not start
    // idle work again; Delete in the main window deletes records.
    BOOL OnIdle(LONG lCount) override;
    BOOL IsIdleMessage(MSG* pMsg) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // An autosave of a database without a name asks under a title of its own.
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate) override;
    // Every message box of the program comes through one of these two.
    int DoMessageBox(const char* text, UINT type, UINT helpId) override;
    virtual int ShowPromptMessageBox(const char* text, const char* caption, UINT style, UINT helpId, UINT extended,
                                     UINT iconId, const char* key);
    // The program's help: the topic that covers a window's help context, or the contents.
    void WinHelp(DWORD_PTR data, UINT command = 0x0001) override;

    // TRUE when no other instance runs. When one does, the file name this start was given
    // (if any) is handed over to it, it comes to the front, and the answer is FALSE.
    BOOL FindRunningInstance(const char* fileName);

    void SetAppName(const char* name);
    CString GetAppName() const;
    // The application's name, ", v" and the version.
    CString GetTitleWithVersion() const;

    // The command line to read instead of the process's arguments (tests and tools); set
    // before InitInstance.
    void SetArguments(const std::vector<std::string>& args)
    {
        m_args = args;
        m_bArgsGiven = TRUE;
    }
    // The name the single-instance guard listens under (tests use one of their own).
    CString m_strInstanceName = kSingleInstanceName;

    CString m_strVersion;
    BOOL m_bInstanceGuardSet = FALSE;
    BOOL m_bTipOffered = FALSE;
    // The screen height seen at start-up.
    int m_nScreenHeight = 0;

    // A file name handed over by a later start: the main window comes to the front and the
    // file is opened as File Open would (the modified database is offered for saving first).
    void OnHandOver(const CString& fileName);

    // The install mode's run: the screen and printer checks, the two set-up questions that
    // choose the advanced or simple records, the closing notices, every setting stored.
    // RunInstallMode then ends the process.
    void RunInstallSteps();

private:
    BOOL RunInstallMode();
    BOOL OpenStartupDatabase(CCommandLineInfo& info, BOOL noFileNamed);
    void ParseOwnCommandLine(CCommandLineInfo& info);
    std::vector<std::string> m_args;
    BOOL m_bArgsGiven = FALSE;
};

// The main window's database document, or null.
CMainDatabaseDoc* GetMainDatabaseDoc();
// The application object as the program's own class, or null.
CMainApp* GetMainApp();

// The table of start-up message prompts (key, description with its title, style).
struct StartupPromptDef {
    const char* key;
    const char* description;
    UINT style;
};
const StartupPromptDef* GetStartupPrompts(int* count);
void RegisterStartupPrompts();
// Puts the commands that wait while a document form is being designed into the design-mode
// set: nearly every menu command, not the Help menu, the bars' switches (but 90), Database
// Properties or the Form menu's own commands.
void AddDesignModeCommandIds();

// Whether start-up shows the splash window: never in install mode, and only when the
// tutorial question cannot come this time (the user switched it off), so the splash and
// the question never meet.
BOOL StartupShowsSplash(BOOL installMode);
