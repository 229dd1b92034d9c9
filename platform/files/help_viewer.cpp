#include "platform/files/help_viewer.h"

#include "platform/base/path_escape.h"
#include "platform/windows/app.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <cstdio>
#include <string>

namespace {

// The help is read beside the program's own windows: Escape puts it away again, as it
// closes any other window the program opens for reading.
class HelpBrowser : public QTextBrowser {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
};

QPointer<QTextBrowser> g_window;

bool ShowInWindow(const char* path, const char* anchor)
{
    VlEnsureGuiEngine();
    const std::string native = vl::PathToSystem(path ? path : "");
    const QString file = QString::fromLocal8Bit(native.c_str());
    QFileInfo info(file);
    if (native.empty() || !info.isFile() || !info.isReadable())
        return false;
    if (!g_window) {
        g_window = new HelpBrowser();
        g_window->setAttribute(Qt::WA_DeleteOnClose, false);
        // Links inside the help move within it; nothing is handed to other programs.
        g_window->setOpenExternalLinks(false);
        g_window->resize(720, 560);
    }
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (anchor && *anchor)
        url.setFragment(QString::fromLatin1(anchor));
    g_window->setSource(QUrl());
    g_window->setSource(url);
    if (anchor && *anchor)
        g_window->scrollToAnchor(QString::fromLatin1(anchor));
    g_window->setWindowTitle(g_window->documentTitle().isEmpty() ? info.fileName() : g_window->documentTitle());
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return true;
}

VlHelpViewerProc g_proc = &ShowInWindow;

void CopyOut(const QString& text, char* buffer, DWORD size)
{
    if (!buffer || size == 0)
        return;
    const QByteArray bytes = text.toUtf8();
    std::snprintf(buffer, size, "%s", bytes.constData());
}

} // namespace

VlHelpViewerProc VlSetHelpViewerProc(VlHelpViewerProc proc)
{
    VlHelpViewerProc old = g_proc;
    g_proc = proc ? proc : &ShowInWindow;
    return old;
}

bool VlShowHelpFile(const char* path, const char* anchor)
{
    return g_proc(path, anchor);
}

void VlGetHelpWindowContent(char* title, DWORD titleSize, char* text, DWORD textSize)
{
    CopyOut(g_window ? g_window->windowTitle() : QString(), title, titleSize);
    CopyOut(g_window ? g_window->toPlainText() : QString(), text, textSize);
}

bool VlHelpWindowIsShown()
{
    return g_window && g_window->isVisible();
}
