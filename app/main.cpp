// Vellory starts here and hands control to the application object.
#include "app/program_services.h"
#include "platform/windows/app.h"
#include "shell/fatal_error.h"
#include "shell/main_app.h"

namespace {
// The program's one application object; the platform's entry runs its start-up.
CMainApp theApp;
} // namespace

int main(int argc, char** argv)
{
    // Started again by a crashed run to show its report: nothing else of the program runs
    // (no settings, no single-instance hand-over to the dying process).
    if (IsFatalReportCommandLine(argc, argv))
        return ShowFatalReportFromCommandLine(argc, argv);
    // A crash of this run is shown by the program itself, started again with the report.
    SetProgramAsFatalReportViewer();
    InstallProgramServices();
    return VlRunApplication(argc, argv);
}
