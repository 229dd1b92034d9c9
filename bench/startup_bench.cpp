// Start-up: from the application object's first step to the first moment the message loop
// has nothing to do, with the main frame up, a new database open and every service in
// place. The first run in the process pays for the GUI engine, fonts and resources once;
// the later ones show what a start costs when those are warm.
#include "controls/field_control_hook_install.h"
#include "platform/dialogs/dialog.h"
#include "platform/docview/docview.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "shell/main_app.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/settings_exchange.h"
#include "ui/preferences/ui_services.h"
#include "values/terms/terminology_hooks.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

// Settings go to a private folder, never the user's.
void PrepareProcess()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vellory-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(root / "config");
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The questions a first start asks (sample data for the new database) are answered at
    // once: the time a person takes to read them is not start-up.
    VlSetModalDialogHook([](CDialog* dialog) { dialog->EndDialog(IDCANCEL); });
    PrepareTermDictionary();
    InstallTerminologyHooks();
    InstallUiServices();
    InstallMessageFunctions();
    InstallFieldControlHooks();
}

// The application as the program runs it, ending its message loop at the first idle moment.
class CTimedApp : public CMainApp {
public:
    BOOL OnIdle(LONG lCount) override
    {
        if (!m_bIdleSeen) {
            m_bIdleSeen = TRUE;
            PostQuitMessage(0);
        }
        return CMainApp::OnIdle(lCount);
    }
    BOOL m_bIdleSeen = FALSE;
};

double StartToFirstIdle()
{
    auto* app = new CTimedApp;
    app->m_strInstanceName = CString(("VelloryBench" + std::to_string(std::random_device()())).c_str());
    app->SetArguments({});
    const auto start = std::chrono::steady_clock::now();
    VlEnsureGuiEngine();
    if (!app->InitInstance())
        std::abort();
    app->Run();
    const auto end = std::chrono::steady_clock::now();
    if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd()) {
        app->CloseAllDocuments(TRUE);
        if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd())
            app->m_pMainWnd->DestroyWindow();
    }
    app->m_pMainWnd = nullptr;
    delete app;
    ResetSettingsCallbacks();
    return std::chrono::duration<double>(end - start).count();
}

void BM_ColdStartToFirstIdle(benchmark::State& state)
{
    PrepareProcess();
    for (auto _ : state)
        state.SetIterationTime(StartToFirstIdle());
}
BENCHMARK(BM_ColdStartToFirstIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WarmStartToFirstIdle(benchmark::State& state)
{
    PrepareProcess();
    for (auto _ : state)
        state.SetIterationTime(StartToFirstIdle());
}
BENCHMARK(BM_WarmStartToFirstIdle)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
