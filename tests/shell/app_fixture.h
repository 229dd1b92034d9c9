// A started program inside the test: the services installed as the program's entry installs
// them, the application object run through its start-up with a command line of the test's,
// every box answered and recorded, file names asked for answered by the test.
#pragma once

#include "controls/field_control_hook_install.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/docview/docview.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "shell/main_app.h"
#include "shell/main_database_doc.h"
#include "shell/main_frame.h"
#include "shell/record_types.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/message_prompts.h"
#include "ui/preferences/settings_exchange.h"
#include "ui/preferences/ui_services.h"
#include "values/terms/terminology_hooks.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace apptest {

// The services are installed once per process and stay for all later tests. The flag is set before
// the calls, so a nested call would return at once.
inline void InstallServicesOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    PrepareTermDictionary();
    InstallTerminologyHooks();
    InstallUiServices();
    InstallMessageFunctions();
    InstallFieldControlHooks();
}

class StartedApp : public ::testing::Test {
protected:
    // Each test starts as a first run: no recent databases, no saved window or bar state.
    StartedApp()
    {
        // A short-lived application object, used only to reach the saved profile. It is gone
        // before SetUp creates the real one. A null entry name removes the whole section.
        CWinApp profile("VelloryTestProfile");
        profile.SetRegistryKey("Quenmar", "Vellory");
        profile.WriteProfileString("Recent File List", nullptr, nullptr);
        profile.WriteProfileString("FrameState_4.65-Summary", nullptr, nullptr);
    }

    void SetUp() override
    {
        VlEnsureGuiEngine();
        InstallServicesOnce();
        // Queued answers are used first, one per box. After that, boxes with Yes and No get No and
        // the others OK. The low four bits hold the button row: MB_YESNO with a question icon is
        // 0x24, and 0x24 & 0xF is 4, MB_YESNO.
        m_oldBox = VlSetMessageBoxHook([this](const char* text, const char*, UINT type) {
            boxes.emplace_back(text ? text : "");
            if (!boxAnswers.empty()) {
                const int a = boxAnswers.front();
                boxAnswers.pop_front();
                return a;
            }
            return (type & 0xF) == MB_YESNOCANCEL || (type & 0xF) == MB_YESNO ? IDNO : IDOK;
        });
        // Ends every modal dialog with OK and takes nothing from boxAnswers. Only the program's
        // own message boxes add their text to boxes, so other dialogs pass unrecorded.
        m_oldDialog = VlSetModalDialogHook([this](CDialog* dialog) {
            if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog))
                boxes.emplace_back(box->m_strText.GetString());
            dialog->EndDialog(IDOK);
        });
        // The prompt is recorded before an answer is looked for, so a cancelled one is counted
        // too. With no answer queued, the prompt counts as cancelled.
        m_oldPrompt = VlSetFileNamePromptHook([this](CString& fileName, BOOL open, LPCSTR) {
            prompts.push_back(open ? "open" : "save");
            if (fileAnswers.empty())
                return FALSE;
            fileName = fileAnswers.front().c_str();
            fileAnswers.pop_front();
            return TRUE;
        });
        std::random_device rd;
        // The random number keeps the folders of different tests apart.
        folder = std::filesystem::path(std::getenv("VELLORY_TEST_TMP") ? std::getenv("VELLORY_TEST_TMP") : "/tmp") /
            ("app" + std::to_string(rd()));
        std::filesystem::create_directories(folder);
        app = new CMainApp;
        app->m_strInstanceName = CString(("VelloryTest" + std::to_string(rd()) + std::to_string(rd())).c_str());
    }

    // The order matters: windows close first, then the application exits and is deleted, and the
    // hooks go back last, so that a box or prompt raised while closing is still answered here.
    void TearDown() override
    {
        if (app) {
            if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd()) {
                app->CloseAllDocuments(TRUE);
                // Closing the documents may already have taken the main window with it, so both
                // the pointer and the handle are checked again.
                if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd())
                    app->m_pMainWnd->DestroyWindow();
            }
            // Keeps ExitInstance from reaching a window that has been destroyed.
            app->m_pMainWnd = nullptr;
            // The main window's end posts the program's quit: not for the tests that follow.
            MSG quit;
            while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) { }
            app->ExitInstance();
            delete app;
            app = nullptr;
        }
        ResetSettingsCallbacks();
        ResetRecordTypeRegistrations();
        VlSetFileNamePromptHook(m_oldPrompt);
        VlSetModalDialogHook(m_oldDialog);
        VlSetMessageBoxHook(m_oldBox);
    }

    // SetUp only constructs the application, so a test can queue answers or prepare files before
    // calling this. The result is InitInstance's own; no message loop is run.
    BOOL Start(const std::vector<std::string>& args = {})
    {
        app->SetArguments(args);
        return app->InitInstance();
    }

    // Null before the start-up has made a main window, and also when that window is of another
    // type.
    CMainFrame* Frame() const { return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr; }
    // Only builds the name inside the test's folder; the file itself is not created.
    std::string Path(const char* name) const { return (folder / name).string(); }

    CMainApp* app = nullptr;
    std::filesystem::path folder;
    // Texts from both hooks in the order shown, so message boxes and the program's own box dialogs
    // are mixed.
    std::vector<std::string> boxes;
    // Read only by the message box hook. An answer left over waits for the next such box, however
    // much later it comes.
    std::deque<int> boxAnswers;
    std::vector<std::string> prompts;
    std::deque<std::string> fileAnswers;

private:
    VlMessageBoxHook m_oldBox;
    VlModalDialogHook m_oldDialog;
    VlFileNamePromptHook m_oldPrompt;
};

} // namespace apptest
