#include "platform/app.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdlib>
#include <memory>

namespace {
int g_argc = 1;
char g_arg0[] = "vellory";
char* g_argv[] = {g_arg0, nullptr};
std::unique_ptr<QApplication> g_ownedApp;

void DestroyOwnedApp() { g_ownedApp.reset(); }
} // namespace

void VlEnsureGuiEngine()
{
    if (!QCoreApplication::instance()) {
        g_ownedApp = std::make_unique<QApplication>(g_argc, g_argv);
        // The engine must go before the statics Qt set up while starting it, which a
        // plain static destructor would outlive.
        std::atexit(DestroyOwnedApp);
    }
}

int VlRunApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vellory");
    QMainWindow frame;
    frame.setWindowTitle("Vellory");
    frame.resize(800, 600);
    frame.show();
    return app.exec();
}
