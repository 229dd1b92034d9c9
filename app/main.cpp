// Vellory starts here and hands control to the application object.
#include "app/program_services.h"
#include "platform/windows/app.h"
#include "shell/main_app.h"

namespace {
// The program's one application object; the platform's entry runs its start-up.
CMainApp theApp;
} // namespace

int main(int argc, char** argv)
{
    InstallProgramServices();
    return VlRunApplication(argc, argv);
}
