/*
 * Keeps the current cursor, the show count and the wait-cursor depth in three globals and turns
 * them into Qt cursors. SetCursor changes the widget under the pointer, while hiding and waiting
 * put an application-wide override cursor on Qt's stack. The CWaitCursor objects and the
 * CCmdTarget calls count in the same depth, so nested waits of either kind share one override.
 */
#include "platform/cursor.h"

#include "platform/app.h"
#include "platform/msgloop.h"
#include "platform/wnd.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace {

int g_waitDepth = 0;
HCURSOR g_current = nullptr;
int g_showCount = 0;

struct StandardCursor {
    WORD id;
    Qt::CursorShape shape;
};
const StandardCursor kStandard[] = {
    {32512, Qt::ArrowCursor},  {32513, Qt::IBeamCursor},    {32514, Qt::WaitCursor},     {32515, Qt::CrossCursor},
    {32516, Qt::UpArrowCursor}, {32642, Qt::SizeFDiagCursor}, {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor},
    {32645, Qt::SizeVerCursor}, {32646, Qt::SizeAllCursor},  {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},   {32651, Qt::WhatsThisCursor},
};

// Handles of standard cursors are their table index + 1.
HCURSOR HandleOf(size_t index) { return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(index + 1)); }

// Handle 0 stands for no cursor and is refused, as is one beyond the table; shape then stays
// unset.
bool ShapeOf(HCURSOR h, Qt::CursorShape& shape)
{
    const auto i = reinterpret_cast<std::uintptr_t>(h);
    if (i == 0 || i > sizeof(kStandard) / sizeof(kStandard[0]))
        return false;
    shape = kStandard[i - 1].shape;
    return true;
}

} // namespace

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName)
{
    if (hInstance || !IS_INTRESOURCE(lpCursorName))
        return nullptr;
    const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(lpCursorName));
    for (size_t i = 0; i < sizeof(kStandard) / sizeof(kStandard[0]); ++i)
        if (kStandard[i].id == id)
            return HandleOf(i);
    return nullptr;
}

HCURSOR AfxLoadStandardCursor(LPCSTR lpCursorName) { return LoadCursor(nullptr, lpCursorName); }

HCURSOR SetCursor(HCURSOR hCursor)
{
    HCURSOR old = g_current;
    g_current = hCursor;
    // The handle is remembered even without an application, so GetCursor agrees; there is just
    // nothing to show it on.
    if (!QCoreApplication::instance())
        return old;
    QWidget* target = QApplication::widgetAt(QCursor::pos());
    if (target) {
        Qt::CursorShape shape;
        // A handle that is not in the table leaves the widget's shape alone; null hides the
        // pointer over it.
        if (hCursor && ShapeOf(hCursor, shape))
            target->setCursor(shape);
        else if (!hCursor)
            target->setCursor(Qt::BlankCursor);
    }
    return old;
}

HCURSOR GetCursor() { return g_current; }

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    VlEnsureGuiEngine();
    const QPoint p = QCursor::pos();
    *lpPoint = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    VlEnsureGuiEngine();
    QCursor::setPos(x, y);
    return TRUE;
}

int ShowCursor(BOOL bShow)
{
    VlEnsureGuiEngine();
    // Only the crossing between 0 and -1 touches the override stack: two hides give -1 and -2 but
    // one blank cursor, and the second show, back at 0, takes it off.
    g_showCount += bShow ? 1 : -1;
    if (bShow && g_showCount == 0)
        QApplication::restoreOverrideCursor();
    else if (!bShow && g_showCount == -1)
        QApplication::setOverrideCursor(Qt::BlankCursor);
    return g_showCount;
}

CWaitCursor::CWaitCursor()
{
    VlEnsureGuiEngine();
    if (g_waitDepth++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    // The last wait to end takes the override off; the application may already be gone by then,
    // hence the test.
    if (g_waitDepth > 0 && --g_waitDepth == 0 && QCoreApplication::instance())
        QApplication::restoreOverrideCursor();
}

void CWaitCursor::Restore()
{
    // Something may have changed or removed the override in mid-wait. An existing one is changed
    // in place, so that the stack does not grow.
    if (g_waitDepth > 0 && QCoreApplication::instance()) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

int VlWaitCursorDepth() { return g_waitDepth; }

void CCmdTarget::BeginWaitCursor()
{
    VlEnsureGuiEngine();
    if (g_waitDepth++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CCmdTarget::EndWaitCursor()
{
    if (g_waitDepth > 0 && --g_waitDepth == 0 && QCoreApplication::instance())
        QApplication::restoreOverrideCursor();
}

void CCmdTarget::RestoreWaitCursor()
{
    if (g_waitDepth > 0 && QCoreApplication::instance()) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}
