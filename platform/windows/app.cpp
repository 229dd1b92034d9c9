#include "platform/windows/app.h"

#include "platform/base/exception_reports.h"
#include "platform/base/heap_release.h"
#include "platform/drawing/gdi_qt.h"
#include "platform/windows/key_locks.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/winapp.h"
#include "platform/windows/wnd.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {
int g_argc = 1;
char g_arg0[] = "vellory";
char* g_argv[] = {g_arg0, nullptr};
// Never destroyed: at process exit the engine's own statics may already be gone.
QApplication* g_ownedApp = nullptr;

// Every key press and click the user makes, menus and the toolkit's own dialogs included,
// counts for the error reports: a fault already reported is told again only once the user
// has done something since.
class VlUserInputCounter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: VlNoteUserInputForReports(nullptr); break;
        default: break;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            NoteKeyLocks(*static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    // Under X each key event carries the keyboard's state as it was before the event, the
    // lock modifiers included (Lock for Caps Lock, Mod2 for Num Lock as X servers map it).
    // A lock key's own events come in the middle of its change, so they tell nothing: its
    // press toggles its bit as the key reaches the program's window, and the next other key
    // says again how things stand. Other desktops do not say, and the locks stay unknown.
    static void NoteKeyLocks(const QKeyEvent& event)
    {
        static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
        if (!x11)
            return;
        switch (event.key()) {
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
            return;
        default:
            break;
        }
        constexpr quint32 kLockMask = 0x02;
        constexpr quint32 kMod2Mask = 0x10;
        const quint32 state = event.nativeModifiers();
        VlNoteKeyLocks((state & kLockMask) != 0, (state & kMod2Mask) != 0);
    }
};

void InstallUserInputCounter(QApplication* app)
{
    app->installEventFilter(new VlUserInputCounter(app));
}
} // namespace

void VlEnsureGuiEngine()
{
    if (!QCoreApplication::instance()) {
        g_ownedApp = new QApplication(g_argc, g_argv);
        InstallUserInputCounter(g_ownedApp);
        // The message loop decides when the program ends, not the last window.
        QApplication::setQuitOnLastWindowClosed(false);
    }
}

int VlRunApplication(int argc, char** argv)
{
    // Before the first window: the heap that every window, font and record grows into.
    VlSetUpProgramHeap();
    QApplication app(argc, argv);
    InstallUserInputCounter(&app);
    QApplication::setApplicationName("Vellory");
    QApplication::setQuitOnLastWindowClosed(false);
    // The program draws in the colours of the desktop's palette (tests keep the drawing
    // layer's fixed defaults so their pictures do not depend on the desktop).
    vl::gdi::SetSysColorProvider(GetSysColor);
    if (CWinApp* theApp = AfxGetApp()) {
        if (!theApp->InitInstance())
            return theApp->ExitInstance();
        return theApp->Run();
    }
    // Until the shell supplies its application object: an empty main window whose
    // closing ends the program.
    CWinApp fallback("Vellory");
    CWnd frame;
    if (!frame.CreateEx(0, "VelloryMainFrame", "Vellory", WS_OVERLAPPEDWINDOW, 100, 100, 800, 600, nullptr,
                        nullptr))
        return 1;
    fallback.m_pMainWnd = &frame;
    frame.ShowWindow(SW_SHOW);
    return fallback.Run();
}
