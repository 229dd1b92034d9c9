// The program as main() starts it, every record type installed, that writes the
// monotonic clock's reading at the main frame's first idle moment to its standard
// output and then closes its main frame. The start-up benchmark runs it as a new process and
// measures from just before the exec to that reading.
#include "app/program_services.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "shell/main_app.h"

#include <cstdio>
#include <ctime>

namespace {

class CProbeApp : public CMainApp {
public:
    BOOL OnIdle(LONG lCount) override
    {
        if (!m_bIdleSeen) {
            m_bIdleSeen = TRUE;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const bool frame = m_pMainWnd && m_pMainWnd->GetSafeHwnd() && m_pMainWnd->IsWindowVisible();
            std::printf("idle %lld %d\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                        frame ? 1 : 0);
            std::fflush(stdout);
            // Closed as a user closes it, so that the program ends the usual way.
            if (frame)
                m_pMainWnd->PostMessage(WM_CLOSE);
            else
                PostQuitMessage(0);
        }
        return CMainApp::OnIdle(lCount);
    }
    BOOL m_bIdleSeen = FALSE;
};

CProbeApp theApp;

} // namespace

int main(int argc, char** argv)
{
    // The same hooks and record types as the program's own main().
    InstallProgramServices();
    // The question a first start asks (sample data for the new database) is answered at
    // once: the time a person takes to read it is not start-up.
    VlSetModalDialogHook([](CDialog* dialog) { dialog->EndDialog(IDNO); });
    return VlRunApplication(argc, argv);
}
