/*
 * Carries out the application's menu commands. MapAppCommands ties ids to handlers, and a handler
 * has MakeAppCommand build a command object for the id, runs it or lets it update the menu item,
 * then destroys it. Nothing kept in a command survives to the next call, so lasting state lives
 * elsewhere, as the recent files do in the application object. Commands that need that object
 * reach it through App.
 */
#include "shell/app_commands.h"

#include "core/files/file_types.h"
#include "platform/docview/docview.h"
#include "platform/windows/cursor.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/winapp.h"
#include "shell/fatal_error.h"
#include "shell/help.h"
#include "ui/commands/menu_ex.h"
#include "ui/dialogs/tip_of_the_day_dlg.h"
#include "ui/messages/message_prompts.h"
#include "ui/messages/progress_wnd.h"
#include "values/terms_service.h"

#include <algorithm>

namespace {

// An owner that is itself the application wins; any other owner, or null, falls back to the global
// one. That can be null too, so callers test the result.
CWinApp* App(CCmdTarget* owner)
{
    if (auto* app = dynamic_cast<CWinApp*>(owner))
        return app;
    return AfxGetApp();
}

} // namespace

void CNewDatabaseCommand::Execute()
{
    CWaitCursor wait;
    if (CWinApp* app = App(m_pOwner))
        app->OnFileNew();
}

void COpenDatabaseCommand::Execute()
{
    if (CWinApp* app = App(m_pOwner))
        app->OnFileOpen();
}

void CRecentDatabaseCommand::Execute()
{
    if (CWinApp* app = App(m_pOwner))
        app->OnOpenRecentFile(m_nID);
}

void CRecentDatabaseCommand::UpdateCommandUI(CCmdUI* pCmdUI)
{
    if (!pCmdUI)
        return;
    if (!IsEnabled()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // Only the first id goes on to fill the list: ID_APP_RECENT_FIRST + 1 returns here untouched.
    // The disabled test stands above this, so that each item can still be greyed by itself.
    if (m_nID != ID_APP_RECENT_FIRST)
        return;
    CWinApp* app = App(m_pOwner);
    if (app && app->m_pRecentFileList) {
        // The menus draw their items themselves and keep the texts: the placeholder the list
        // shows while it is empty is taken from there, before the list replaces it.
        CRecentFileList& list = *app->m_pRecentFileList;
        // Skipped once a text is stored, because after UpdateMenu the item may show a file name
        // instead of the placeholder. A target without a CMenuEx leaves the text empty for a later
        // call.
        if (list.m_strOriginal.IsEmpty())
            if (auto* menu = dynamic_cast<CMenuEx*>(pCmdUI->m_pMenu))
                menu->GetItemText(pCmdUI->m_nIndex, list.m_strOriginal, MF_BYPOSITION);
        list.UpdateMenu(pCmdUI);
    } else
        pCmdUI->Enable(FALSE);
}

void CExitProgramCommand::Execute()
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_CLOSE);
}

CString BuildAboutText()
{
    return ExpandedTerms("~FullAppName~, v4.65a") + "\n\nBuilt On: " + GetProgramBuildDateText() + "\n\n" +
        ExpandedTerms("Records, pedigrees and genetics for breeders of ~animals~.");
}

IMPLEMENT_DYNAMIC(CAboutWnd, CPictureProgressWnd)

BOOL CAboutWnd::Run()
{
    if (!Begin(nullptr, IDI_MAINFRAME_ICON, ExpandedTerms("About ~FullAppName~"), BuildAboutText(),
               PWO_ICON | PWO_CANCEL | PWO_OK_BUTTON))
        return FALSE;
    // The messages keep flowing until the user closes the window.
    while (!m_bCancelled && GetSafeHwnd() && IsWindow(GetSafeHwnd())) {
        PumpMessages();
        // Pumping can set the flag, so it is tested again here to end without a last sleep.
        if (!m_bCancelled)
            Sleep(10); // the window waits for the user without spinning
    }
    return TRUE;
}

void ShowAboutWindow()
{
    CAboutWnd about;
    about.Run();
}

void CAboutProgramCommand::Execute()
{
    ShowAboutWindow();
}

BOOL CConfigureMessagePromptsCommand::IsEnabled()
{
    return CCommandObject::IsEnabled() && HasMessagePrompts();
}

void CConfigureMessagePromptsCommand::Execute()
{
    ConfigureMessagePrompts(nullptr);
}

void CVisitWebSiteCommand::Execute()
{
    OpenWebUrl(ProductWebAddress() + "/");
}

void CSendMailCommand::Execute()
{
    MakeMailtoUrl(ProductMailAddress(), nullptr);
}

void CTutorialCommand::Execute()
{
    // Ids become zero-based tutorial numbers: ID_TUTORIAL_FIRST + 2 runs number 2.
    RunTutorial(static_cast<int>(m_nID - ID_TUTORIAL_FIRST));
}

void CTipOfTheDayCommand::Execute()
{
    CTipOfTheDayDlg dlg;
    dlg.DoModal();
}

void CFaqCommand::Execute()
{
    if (CWinApp* app = App(m_pOwner))
        app->WinHelp(HELP_CONTEXT_FAQ, HELP_CONTEXT);
}

// Builds the command for an id; the caller owns it. The two ranges are tested first, as the switch
// knows single ids only. An id found in neither gives null, and the handlers then do nothing.
std::unique_ptr<CCommandObject> MakeAppCommand(CCmdTarget* owner, UINT id)
{
    if (id >= ID_APP_RECENT_FIRST && id <= ID_APP_RECENT_LAST)
        return std::make_unique<CRecentDatabaseCommand>(owner, id);
    if (id >= ID_TUTORIAL_FIRST && id <= ID_TUTORIAL_LAST)
        return std::make_unique<CTutorialCommand>(owner, id);
    switch (id) {
    case ID_APP_NEW_DATABASE:
        return std::make_unique<CNewDatabaseCommand>(owner);
    case ID_APP_OPEN_DATABASE:
        return std::make_unique<COpenDatabaseCommand>(owner);
    case ID_APP_EXIT_PROGRAM:
        return std::make_unique<CExitProgramCommand>(owner);
    case ID_APP_ABOUT_PROGRAM:
        return std::make_unique<CAboutProgramCommand>(owner);
    case ID_APP_MESSAGE_PROMPTS:
        return std::make_unique<CConfigureMessagePromptsCommand>(owner);
    case ID_APP_WEB_SITE:
        return std::make_unique<CVisitWebSiteCommand>(owner);
    case ID_APP_SEND_MAIL:
        return std::make_unique<CSendMailCommand>(owner);
    case ID_APP_TIP_OF_THE_DAY:
        return std::make_unique<CTipOfTheDayCommand>(owner);
    case ID_APP_FAQ:
        return std::make_unique<CFaqCommand>(owner);
    default:
        return nullptr;
    }
}

// A new command needs a line here as well as a branch in MakeAppCommand: without the line no
// handler is mapped, without the branch the handler gets null.
void MapAppCommands(CWinApp* app)
{
    auto map = [app](UINT first, UINT last) {
        // The handlers copy the app pointer and refer to no local of this function, so they stay
        // usable after it returns.
        app->MapCommandRange(first, last, [app](UINT id) {
            if (auto command = MakeAppCommand(app, id))
                RunCommand(*command);
        });
        app->MapUpdateCommandUIRange(first, last, [app](CCmdUI* pCmdUI) {
            if (auto command = MakeAppCommand(app, pCmdUI->m_nID))
                UpdateCommandUI(*command, pCmdUI);
        });
    };
    map(ID_APP_NEW_DATABASE, ID_APP_NEW_DATABASE);
    map(ID_APP_OPEN_DATABASE, ID_APP_OPEN_DATABASE);
    map(ID_APP_RECENT_FIRST, ID_APP_RECENT_LAST);
    map(ID_APP_EXIT_PROGRAM, ID_APP_EXIT_PROGRAM);
    map(ID_APP_ABOUT_PROGRAM, ID_APP_ABOUT_PROGRAM);
    map(ID_APP_MESSAGE_PROMPTS, ID_APP_MESSAGE_PROMPTS);
    map(ID_APP_WEB_SITE, ID_APP_WEB_SITE);
    map(ID_APP_SEND_MAIL, ID_APP_SEND_MAIL);
    map(ID_TUTORIAL_FIRST, ID_TUTORIAL_LAST);
    map(ID_APP_TIP_OF_THE_DAY, ID_APP_TIP_OF_THE_DAY);
    map(ID_APP_FAQ, ID_APP_FAQ);
}
