#include "platform/app.h"

#include <QApplication>
#include <QMainWindow>


namespace {
int g_argc = 1;
char g_arg0[] = "vellory";
char* g_argv[] = {g_arg0, nullptr};
// Started on demand by tests and tools. Never destroyed: by the time static destructors
// run, the GUI engine's own globals are already gone, and tearing it down then crashes.
QApplication* g_ownedApp = nullptr;
} // namespace

void VlEnsureGuiEngine()
{
    if (!QCoreApplication::instance())
        g_ownedApp = new QApplication(g_argc, g_argv);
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
