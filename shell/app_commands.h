// The application's own commands, the ones that need no document or view: new, open and
// recent databases, exit, about, the message prompts, the web site and mail, the
// tutorials, the tip of the day and the frequently asked questions. Each is a command
// object with the application as owner; the handler pair of each id builds it.
#pragma once

#include "ui/commands/command_object.h"
#include "ui/windows/picture_progress_wnd.h"

#include <memory>

class CWinApp;

// Command ids of the application.
constexpr UINT ID_APP_NEW_DATABASE = 57600;
constexpr UINT ID_APP_OPEN_DATABASE = 57601;
constexpr UINT ID_APP_RECENT_FIRST = 57616;
constexpr UINT ID_APP_RECENT_LAST = 57631;
constexpr UINT ID_APP_EXIT_PROGRAM = 57665;
constexpr UINT ID_APP_ABOUT_PROGRAM = 57664;
constexpr UINT ID_APP_MESSAGE_PROMPTS = 33116;
constexpr UINT ID_APP_WEB_SITE = 33188;
constexpr UINT ID_APP_SEND_MAIL = 33185;
constexpr UINT ID_APP_TIP_OF_THE_DAY = 33187;
constexpr UINT ID_APP_FAQ = 33183;
// The help context of the frequently asked questions.
constexpr DWORD HELP_CONTEXT_FAQ = 0x2AFC9;

class CNewDatabaseCommand : public CCommandObject {
public:
    explicit CNewDatabaseCommand(CCmdTarget* owner) : CCommandObject(owner, ID_APP_NEW_DATABASE) { }
    void Execute() override;
};

class COpenDatabaseCommand : public CCommandObject {
public:
    explicit COpenDatabaseCommand(CCmdTarget* owner) : CCommandObject(owner, ID_APP_OPEN_DATABASE) { }
    void Execute() override;
};

// One of the recent databases, 57616 to 57631.
class CRecentDatabaseCommand : public CCommandObject {
public:
    CRecentDatabaseCommand(CCmdTarget* owner, UINT id) : CCommandObject(owner, id) { }
    void Execute() override;
    // Greyed while its handler set refuses; otherwise the first item hands itself to the
    // recent-file list, which puts one item per remembered database in its place.
    void UpdateCommandUI(CCmdUI* pCmdUI) override;
};

class CExitProgramCommand : public CCommandObject {
public:
    explicit CExitProgramCommand(CCmdTarget* owner) : CCommandObject(owner, ID_APP_EXIT_PROGRAM) { }
    void Execute() override;
};

class CAboutProgramCommand : public CCommandObject {
public:
    explicit CAboutProgramCommand(CCmdTarget* owner) : CCommandObject(owner, ID_APP_ABOUT_PROGRAM) { }
    void Execute() override;
};

class CConfigureMessagePromptsCommand : public CCommandObject {
public:
    explicit CConfigureMessagePromptsCommand(CCmdTarget* owner) : CCommandObject(owner, ID_APP_MESSAGE_PROMPTS) { }
    // Also needs at least one registered prompt.
    BOOL IsEnabled() override;
    void Execute() override;
};

class CVisitWebSiteCommand : public CCommandObject {
public:
    explicit CVisitWebSiteCommand(CCmdTarget* owner) : CCommandObject(owner, ID_APP_WEB_SITE) { }
    void Execute() override;
};

class CSendMailCommand : public CCommandObject {
public:
    explicit CSendMailCommand(CCmdTarget* owner) : CCommandObject(owner, ID_APP_SEND_MAIL) { }
    void Execute() override;
};

// Tutorial id - 34300.
class CTutorialCommand : public CCommandObject {
public:
    CTutorialCommand(CCmdTarget* owner, UINT id) : CCommandObject(owner, id) { }
    void Execute() override;
};

class CTipOfTheDayCommand : public CCommandObject {
public:
    explicit CTipOfTheDayCommand(CCmdTarget* owner) : CCommandObject(owner, ID_APP_TIP_OF_THE_DAY) { }
    void Execute() override;
};

class CFaqCommand : public CCommandObject {
public:
    explicit CFaqCommand(CCmdTarget* owner) : CCommandObject(owner, ID_APP_FAQ) { }
    void Execute() override;
};

// The command object of an application command id, or null for another id.
std::unique_ptr<CCommandObject> MakeAppCommand(CCmdTarget* owner, UINT id);

// Puts the command and update handler of every application command into the
// application's handler table.
void MapAppCommands(CWinApp* app);

// The about text: title and version, the build date and the about line.
CString BuildAboutText();
// Shows the about window and returns once the user has closed it.
void ShowAboutWindow();

// Help > About: the about text over the program's picture, with an OK button, until the
// user closes it.
class CAboutWnd : public CPictureProgressWnd {
    DECLARE_DYNAMIC(CAboutWnd)
public:
    // Shows the window and waits for the user; FALSE when it could not be made.
    BOOL Run();
};
