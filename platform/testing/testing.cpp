/*
 * Drives windows from test code through Qt and reads back what they show. Input takes one of two
 * paths: a QEvent sent straight to a widget, or a call of qt_handleKeyEvent or
 * qt_handleMouseEvent, which names a QWindow and leaves the choice of the receiving widget to Qt.
 * Handlers run inside these calls and may destroy the window, so a handle or a QPointer is checked
 * between events. Pictures come back as COLORREF pixels or as a PNG file. State kept between calls
 * is the picture of VlRenderWindow, the timer of VlCloseToolkitDialogsAfter and the mouse clock
 * g_inputTime.
 */
#include "platform/testing/testing.h"

#include "platform/base/path_escape.h"
#include "platform/drawing/gdi_qt.h"
#include "platform/menus/menu_qt.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/wnd_qt.h"

#include <QApplication>
#include <QCursor>
#include <QCloseEvent>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QPointer>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

void VlPumpPendingMessages(int maxMilliseconds)
{
    VlEnsureGuiEngine();
    QElapsedTimer t;
    t.start();
    MSG msg;
    // Each pass empties the queue; the first pass that finds nothing ends the call.
    do {
        bool any = false;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            // PM_REMOVE has already taken the quit message out, so it is posted again with its
            // exit code. The return must follow at once, or the next PeekMessage would fetch it
            // again.
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam)); // leave it for the test's own loop
                return;
            }
            DispatchMessage(&msg);
            // Checked after each message as well: a handler that posts a new one keeps the inner
            // loop going, and the bound of the outer loop would never be reached.
            if (t.elapsed() > maxMilliseconds)
                return;
        }
        if (!any)
            return;
    } while (t.elapsed() < maxMilliseconds);
}

bool VlPumpMessagesUntil(const std::function<bool()>& condition, int maxMilliseconds)
{
    VlEnsureGuiEngine();
    QElapsedTimer t;
    t.start();
    MSG msg;
    for (;;) {
        // Tested before anything is delivered, so a condition that already holds leaves the queue
        // untouched, even with a time of 0.
        if (condition())
            return true;
        if (t.elapsed() >= maxMilliseconds)
            return false;
        bool any = false;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam)); // leave it for the test's own loop
                return condition();
            }
            DispatchMessage(&msg);
            // Tested after each message, so the wait stops at the one that fulfils the condition
            // and those behind it stay queued.
            if (condition())
                return true;
            if (t.elapsed() >= maxMilliseconds)
                return false;
        }
        // Nothing is waiting: what the test waits for comes from a timer or another thread.
        if (!any)
            QThread::msleep(1);
    }
}

namespace {
// A null window gives a null widget, so callers test the result before they use pWnd itself.
QWidget* WidgetOf(CWnd* pWnd) { return pWnd ? VlWidgetFromHandle(pWnd->GetSafeHwnd()) : nullptr; }

// Widget coordinates start at the widget's corner, client coordinates at the client area's. With a
// client origin of (4, 23), client point (10, 5) becomes (14, 28). pWnd must not be null here.
QPointF WidgetPoint(CWnd* pWnd, CPoint client)
{
    const QPoint o = VlClientOrigin(pWnd->GetSafeHwnd());
    return QPointF(client.x + o.x(), client.y + o.y());
}
} // namespace

std::string VlShownText(CWnd* pWnd)
{
    QWidget* w = WidgetOf(pWnd);
    if (!w)
        return std::string();
    if (w->isWindow())
        return w->windowTitle().toStdString();
    // findChild searches all descendants, so the order of these tests decides when a child window
    // holds several kinds: a line edit wins over a plain text edit, and that over a button.
    if (auto* line = w->findChild<QLineEdit*>())
        return line->text().toStdString();
    if (auto* text = w->findChild<QPlainTextEdit*>())
        return text->toPlainText().toStdString();
    if (auto* button = w->findChild<QAbstractButton*>())
        return button->text().toStdString();
    return w->windowTitle().toStdString();
}

void VlSendMouseClick(CWnd* pWnd, CPoint client, bool right, bool doubleClick)
{
    QWidget* w = WidgetOf(pWnd);
    if (!w)
        return;
    const QPointF local = WidgetPoint(pWnd, client);
    const QPointF global = w->mapToGlobal(local);
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    // Kept because a handler may destroy the window: after that neither w nor pWnd may be touched,
    // and only the handle can still be asked about.
    HWND h = pWnd->GetSafeHwnd();
    // The first button is the one that changed, the second the set held after the event: a press
    // lists the button there, a release lists none.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    if (!IsWindow(h))
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    // A double click is sent as press, release, double click, release: the third event stands in
    // place of a second press.
    if (doubleClick && IsWindow(h)) {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, button, button, Qt::NoModifier);
        QApplication::sendEvent(w, &dbl);
        if (IsWindow(h)) {
            QMouseEvent up(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &up);
        }
    }
}

void VlSendEngineMouseClick(CWnd* pWnd, CPoint client, bool right, bool doubleClick)
{
    QWidget* top = WidgetOf(pWnd);
    if (!top)
        return;
    const QPoint inTop = WidgetPoint(pWnd, client).toPoint();
    // childAt gives the innermost visible child at the point, or null where no child lies; then
    // the window's own widget takes the click.
    QWidget* w = top->childAt(inTop);
    if (!w)
        w = top;
    const QPointF local = w->mapFrom(top, inTop);
    const QPointF global = w->mapToGlobal(local);
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    // Becomes null when the widget is destroyed, so the events still to come are dropped instead
    // of reaching a dead widget.
    QPointer<QWidget> target(w);
    auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        if (!target)
            return;
        QMouseEvent e(type, local, global, button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, button);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (doubleClick) {
        send(QEvent::MouseButtonDblClick, button);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

void VlSendMouseMove(CWnd* pWnd, CPoint client, bool leftHeld)
{
    QWidget* w = WidgetOf(pWnd);
    if (!w)
        return;
    const QPointF local = WidgetPoint(pWnd, client);
    // A move changes no button, so the button is NoButton and a drag shows only in the set of held
    // buttons.
    QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton,
                     leftHeld ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

BOOL VlRenderWindow(CWnd* pWnd)
{
    QWidget* w = WidgetOf(pWnd);
    if (!w)
        return FALSE;
    VlFlushPendingUpdates();
    // Kept between calls and allocated anew only when the size changes, so repeated calls on one
    // window spend their time on painting, not on memory.
    static QImage picture;
    if (picture.size() != w->size())
        picture = QImage(w->size(), QImage::Format_ARGB32_Premultiplied);
    // As a window shows on the screen: its own painting and its children's, with no
    // background fill of the toolkit's under it (the program's windows paint their own).
    w->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return TRUE;
}

// Press and release are separate calls so that a test can drag: down, then VlSendMouseMove with
// leftHeld, then up.
void VlSendMouseButton(CWnd* pWnd, CPoint client, bool down)
{
    QWidget* w = WidgetOf(pWnd);
    if (!w)
        return;
    const QPointF local = WidgetPoint(pWnd, client);
    QMouseEvent e(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local, w->mapToGlobal(local),
                  Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void VlSendMouseWheel(CWnd* pWnd, CPoint client, int delta, bool shift, bool ctrl)
{
    QWidget* w = WidgetOf(pWnd);
    if (!w)
        return;
    const QPointF local = WidgetPoint(pWnd, client);
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (shift)
        mods |= Qt::ShiftModifier;
    if (ctrl)
        mods |= Qt::ControlModifier;
    // The turn goes in as the vertical angle delta, with no pixel delta: 120 is one notch away
    // from the user, -240 two notches towards the user.
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}

BOOL VlDragScrollThumb(CWnd* pWnd, int bar, int position)
{
    CWndImpl* impl = pWnd ? pWnd->GetImpl() : nullptr;
    // The range test on bar comes before the arrays are read, as bar is their index.
    if (!impl || (bar != 0 && bar != 1) || !impl->m_bars[bar] || !impl->m_barVisible[bar])
        return FALSE;
    QScrollBar* sb = impl->m_bars[bar];
    HWND h = pWnd->GetSafeHwnd();
    // With the slider held down, a new position is reported as a drag (sliderMoved); letting it go
    // reports the release and makes the position the value if it is not yet. Qt limits the
    // position to the bar's range.
    sb->setSliderDown(true);
    sb->setSliderPosition(position);
    // The scroll handler may destroy the window or replace its bar, so both are checked before the
    // bar is touched again.
    if (IsWindow(h) && impl->m_bars[bar] == sb)
        sb->setSliderDown(false);
    return TRUE;
}

namespace {
// Letters, digits and function keys run in the same order in both numberings, so an offset is
// enough: 'C' is 2 after 'A' and gives Key_A + 2, VK_F5 gives Key_F1 + 4. A key not listed gives
// 0, and the event then carries only its text.
int QtKeyOf(UINT vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key_A + static_cast<int>(vk - 'A');
    if (vk >= '0' && vk <= '9')
        return Qt::Key_0 + static_cast<int>(vk - '0');
    if (vk >= VK_F1 && vk <= VK_F12)
        return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    switch (vk) {
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_SPACE: return Qt::Key_Space;
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    default: return 0;
    }
}
} // namespace

// The toolkit takes a key's modifiers as held until the next key it sees: after a key with
// modifiers the keyboard lets them go, through the window system, so no later test finds
// them held.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);
namespace {
void ReleaseModifiers(QWidget* w, Qt::KeyboardModifiers mods)
{
    if (mods == Qt::NoModifier)
        return;
    // The key may have closed its window, and w is null then. Any window will do to carry the
    // releases, so the focus window and then the first top-level one are tried.
    QWindow* window = w && w->window() ? w->window()->windowHandle() : nullptr;
    if (!window)
        window = QGuiApplication::focusWindow();
    if (!window)
        for (QWindow* any : QGuiApplication::topLevelWindows())
            if (!window)
                window = any;
    if (!window)
        return;
    const struct {
        Qt::KeyboardModifier mod;
        int key;
    } keys[] = {{Qt::AltModifier, Qt::Key_Alt}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::ShiftModifier, Qt::Key_Shift}};
    for (const auto& k : keys)
        if (mods & k.mod) {
            // Cleared before the event is sent, so each release names only the modifiers still
            // held: after Ctrl+Shift the release of Control carries Shift, and that of Shift
            // carries none.
            mods &= ~k.mod;
            qt_handleKeyEvent(window, QEvent::KeyRelease, k.key, mods, QString(), false, 1);
        }
}
} // namespace

void VlSendKey(CWnd* pWnd, UINT vk, const char* text, bool shift, bool ctrl, bool alt)
{
    QWidget* w = WidgetOf(pWnd);
    if (!w)
        return;
    Qt::KeyboardModifiers mods;
    if (shift)
        mods |= Qt::ShiftModifier;
    if (ctrl)
        mods |= Qt::ControlModifier;
    if (alt)
        mods |= Qt::AltModifier;
    // The program's text, so a test can type any character (an escape types what it stands for).
    const QString t = QString::fromStdString(vl::TextToScreenUtf8(text ? text : ""));
    HWND h = pWnd->GetSafeHwnd();
    QKeyEvent press(QEvent::KeyPress, QtKeyOf(vk), mods, t);
    QApplication::sendEvent(w, &press);
    // The window is gone, so w must not be used and no release is sent to it, but the modifiers
    // still have to be let go: null makes ReleaseModifiers look for another window.
    if (!IsWindow(h)) {
        ReleaseModifiers(nullptr, mods);
        return;
    }
    QKeyEvent release(QEvent::KeyRelease, QtKeyOf(vk), mods, t);
    QApplication::sendEvent(w, &release);
    ReleaseModifiers(w, mods);
}

SIZE VlShownWindowIconSize(CWnd* pWnd)
{
    QWidget* w = WidgetOf(pWnd);
    SIZE out{0, 0};
    if (!w)
        return out;
    // Width alone decides, and the height comes from the same picture: of 16x16, 48x48 and 32x32
    // the answer is 48x48. Among equal widths the first one stays.
    for (const QSize& s : w->windowIcon().availableSizes())
        if (s.width() > out.cx) {
            out.cx = s.width();
            out.cy = s.height();
        }
    return out;
}

VlShownWindowKind VlShownKindOfWindow(CWnd* pWnd)
{
    QWidget* w = WidgetOf(pWnd);
    if (!w || !w->isWindow())
        return VlShownWindowKind::Child;
    const Qt::WindowFlags flags = w->windowFlags();
    const Qt::WindowType type = w->windowType();
    // Tested before the frameless flag, because a popup may carry that flag too and would
    // otherwise count as Frameless.
    if (type == Qt::Popup || type == Qt::ToolTip || flags.testFlag(Qt::BypassWindowManagerHint))
        return VlShownWindowKind::Popup;
    return flags.testFlag(Qt::FramelessWindowHint) ? VlShownWindowKind::Frameless : VlShownWindowKind::Framed;
}

HWND VlShownOwnerWindow(CWnd* pWnd)
{
    QWidget* w = WidgetOf(pWnd);
    if (!w || !w->isWindow() || !w->parentWidget())
        return nullptr;
    // A parent window without a handle of the program's is passed over, and the search goes on
    // with the window that owns it.
    for (QWidget* p = w->parentWidget()->window(); p; p = p->parentWidget() ? p->parentWidget()->window() : nullptr)
        if (HWND h = VlHandleFromWidget(p))
            return h;
    return nullptr;
}

BOOL VlGrabWindowToPng(CWnd* pWnd, const char* path)
{
    QWidget* w = WidgetOf(pWnd);
    if (!w || !path)
        return FALSE;
    const QPixmap pixmap = w->grab();
    return pixmap.save(QString::fromLocal8Bit(path), "PNG");
}

BOOL VlGrabMenuToPng(CMenu* pMenu, CWnd* pOwner, const char* path)
{
    if (!pMenu || !path)
        return FALSE;
    void* popup = VlCreateMenuPopup(pMenu->GetSafeHmenu(), pOwner, 0, 0);
    if (!popup)
        return FALSE;
    auto* w = static_cast<QWidget*>(popup);
    // The pixmap holds its own copy of the picture, so the popup can be destroyed before the file
    // is written.
    const QPixmap pixmap = w->grab();
    VlDestroyMenuPopup(popup);
    return pixmap.save(QString::fromLocal8Bit(path), "PNG");
}

BOOL VlSaveBitmapToPng(HBITMAP bitmap, const char* path)
{
    vl::gdi::Bitmap* b = vl::gdi::AsBitmap(bitmap);
    if (!b || !path || b->image.isNull())
        return FALSE;
    return b->BeginDraw().save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
}

BOOL VlReadPng(const char* path, int& width, int& height, std::vector<COLORREF>& pixels)
{
    QImage image;
    if (!path || !image.load(QString::fromLocal8Bit(path), "PNG"))
        return FALSE;
    // Brings palette, grey and other formats to one layout, so the loop reads them alike;
    // transparency is dropped.
    image = image.convertToFormat(QImage::Format_RGB32);
    width = image.width();
    height = image.height();
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = image.pixel(x, y);
            // Row by row, so in a picture 10 wide the pixel x = 3, y = 2 is element 23. The
            // channels are packed again because the two types order them differently: QRgb
            // 0xFF102030 becomes COLORREF 0x00302010.
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                RGB(qRed(c), qGreen(c), qBlue(c));
        }
    return TRUE;
}

BOOL VlSendKeyToMenu(UINT vk, const char* text)
{
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return FALSE;
    // The program's text, so a test can type any character (an escape types what it stands for).
    const QString t = QString::fromStdString(vl::TextToScreenUtf8(text ? text : ""));
    // Only the press is sent, and popup is not used afterwards, as the key may have closed the
    // menu.
    QKeyEvent press(QEvent::KeyPress, QtKeyOf(vk), Qt::NoModifier, t);
    QApplication::sendEvent(popup, &press);
    return TRUE;
}

BOOL VlSendCloseRequest(CWnd* pWnd)
{
    QWidget* w = pWnd ? VlWidgetFromHandle(pWnd->GetSafeHwnd()) : nullptr;
    if (!w)
        return FALSE;
    // A close event starts out accepted, and a window refuses by ignoring it. Sending the event
    // alone does not hide the widget, as QWidget::close() would; what happens beyond the answer is
    // up to the handler.
    QCloseEvent close;
    QCoreApplication::sendEvent(w, &close);
    return close.isAccepted();
}

void VlSetWindowStateFromTitleBar(CWnd* pWnd, int showCmd)
{
    QWidget* w = pWnd ? VlWidgetFromHandle(pWnd->GetSafeHwnd()) : nullptr;
    if (!w || !w->isWindow())
        return;
    switch (showCmd) {
    case SW_SHOWMAXIMIZED: w->setWindowState(Qt::WindowMaximized); break;
    case SW_SHOWMINIMIZED: w->setWindowState(Qt::WindowMinimized); break;
    default: w->setWindowState(Qt::WindowNoState); break;
    }
    // Delivers the events that follow from the change of state, so the test sees their effect on
    // return.
    VlPumpPendingMessages();
}

namespace {
// A visible modal QDialog counts as the toolkit's own when no handle of the program's belongs to
// it. With several, the first in Qt's list of top-level widgets is taken.
QDialog* RunningToolkitDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w))
            if (d->isVisible() && d->isModal() && !VlHandleFromWidget(d))
                return d;
    return nullptr;
}
} // namespace

BOOL VlToolkitDialogIsRunning() { return RunningToolkitDialog() != nullptr; }

HWND VlToolkitDialogOwner()
{
    QDialog* d = RunningToolkitDialog();
    return d && d->parentWidget() ? VlHandleFromWidget(d->parentWidget()->window()) : nullptr;
}

BOOL VlCloseToolkitDialog()
{
    QDialog* d = RunningToolkitDialog();
    if (!d)
        return FALSE;
    // Hides the dialog with the result Rejected; its exec() returns only once control is back in
    // that loop.
    d->reject();
    return TRUE;
}

void VlCloseToolkitDialogsAfter(int milliseconds)
{
    static QPointer<QTimer> safety;
    // Each call first drops the earlier timer, so at most one is pending. The QPointer is also
    // null when the application object has deleted the timer as its child, and deleting null does
    // nothing.
    delete safety.data();
    if (milliseconds <= 0)
        return;
    safety = new QTimer(qApp);
    safety->setSingleShot(true);
    QObject::connect(safety.data(), &QTimer::timeout, [] {
        // Runs inside the dialog's own event loop, which serves timers too. It repeats because
        // several dialogs may be open, and relies on reject() hiding each one so that it is not
        // found again.
        while (QDialog* d = RunningToolkitDialog())
            d->reject();
    });
    safety->start(milliseconds);
}

HWND VlActiveModalWindow() { return VlHandleFromWidget(QApplication::activeModalWidget()); }

BOOL VlShownCursor(CWnd* pWnd, SIZE& size, POINT& hotSpot)
{
    QWidget* w = pWnd ? VlWidgetFromHandle(pWnd->GetSafeHwnd()) : nullptr;
    // Without WA_SetCursor the widget has no cursor of its own, and cursor() would give an
    // inherited one. The results are left unchanged on FALSE.
    if (!w || !w->testAttribute(Qt::WA_SetCursor) || w->cursor().shape() != Qt::BitmapCursor)
        return FALSE;
    const QCursor cursor = w->cursor();
    const QPixmap picture = cursor.pixmap();
    size = SIZE{picture.width(), picture.height()};
    hotSpot = POINT{cursor.hotSpot().x(), cursor.hotSpot().y()};
    return TRUE;
}

namespace {
// An RGB32 picture as COLORREF pixels, row by row from the top.
void ImagePixels(const QImage& image, int& width, int& height, std::vector<COLORREF>& pixels)
{
    width = image.width();
    height = image.height();
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Reading the row as QRgb needs 32 bits a pixel, so callers convert the picture to RGB32
        // first.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                RGB(qRed(row[x]), qGreen(row[x]), qBlue(row[x]));
    }
}
} // namespace

BOOL VlGrabWindowPixels(CWnd* pWnd, int& width, int& height, std::vector<COLORREF>& pixels)
{
    QWidget* w = WidgetOf(pWnd);
    if (!w)
        return FALSE;
    const QPoint origin = VlClientOrigin(pWnd->GetSafeHwnd());
    QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grab covers the whole widget; what lies right of and below the client origin is kept. A
    // picture of 300 x 200 with the origin at (4, 23) gives 296 x 177 pixels.
    const QRect client(origin, QSize(image.width() - origin.x(), image.height() - origin.y()));
    ImagePixels(image.copy(client), width, height, pixels);
    return TRUE;
}

BOOL VlGrabShownPixels(CWnd* pWnd, int& width, int& height, std::vector<COLORREF>& pixels)
{
    QWidget* w = WidgetOf(pWnd);
    if (!w || !w->isVisible())
        return FALSE;
    // The paints that are due must reach the window before the screen is read, or the picture
    // would show the state before them.
    VlFlushPendingUpdates();
    QCoreApplication::processEvents();
    QWidget* top = w->window();
    QScreen* screen = top->screen();
    if (!screen)
        return FALSE;
    // The grab is made from the top-level window, so a child's client origin is first turned into
    // that window's coordinates.
    const QPoint origin = w->mapTo(top, VlClientOrigin(pWnd->GetSafeHwnd()));
    CRect client;
    pWnd->GetClientRect(&client);
    const QImage image = screen->grabWindow(top->winId(), origin.x(), origin.y(), client.Width(), client.Height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return FALSE;
    ImagePixels(image, width, height, pixels);
    return TRUE;
}

// The window system's entry points for input, as the toolkit's own test tools use them.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
namespace {
// The time stamped on mouse events, moved on by 20 for each one sent. Qt tells a double click by
// the time between presses: in press, release, press the second press comes 40 after the first,
// however slowly the test runs.
int g_inputTime = 1000;

QWindow* WindowUnder(QPoint global)
{
    // A shown popup holds the pointer, as a grab does.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    if (QWidget* w = QApplication::topLevelAt(global))
        return w->windowHandle();
    return nullptr;
}
} // namespace

void VlSendSystemMouse(VlMouseAction action, POINT screen, bool leftHeld)
{
    VlEnsureGuiEngine();
    const QPoint global(screen.x, screen.y);
    QWindow* window = WindowUnder(global);
    if (!window)
        return;
    // May lie outside the window, even below zero, when an open popup takes input from elsewhere
    // on the screen.
    const QPointF local = window->mapFromGlobal(global);
    g_inputTime += 20;
    // The state passed is the one after the event: Left for a press, none for a release. leftHeld
    // counts only for a move.
    switch (action) {
    case VlMouseAction::Press:
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, g_inputTime);
        break;
    case VlMouseAction::Move:
        qt_handleMouseEvent(window, local, global, leftHeld ? Qt::LeftButton : Qt::NoButton, Qt::NoButton,
                            QEvent::MouseMove, Qt::NoModifier, g_inputTime);
        break;
    case VlMouseAction::Release:
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, g_inputTime);
        break;
    }
}

void VlSendWindowActivation(CWnd* pWnd)
{
    VlEnsureGuiEngine();
    QWidget* top = WidgetOf(pWnd);
    // A widget has a window handle only once its native window has been created, so a window never
    // shown is left alone.
    QWindow* window = top ? top->window()->windowHandle() : nullptr;
    if (!window)
        return;
    // This only asks for activation; the events that carry it out are handled by the call below.
    window->requestActivate();
    QCoreApplication::processEvents();
}

void VlSendSystemKey(CWnd* pWnd, UINT vk, const char* text, bool shift, bool ctrl, bool alt)
{
    VlEnsureGuiEngine();
    QWidget* top = WidgetOf(pWnd);
    if (top)
        top = top->window();
    QWidget* popup = QApplication::activePopupWidget();
    // An open popup takes the key even when pWnd is null or belongs to another window.
    QWindow* window = popup ? popup->windowHandle() : top ? top->windowHandle() : nullptr;
    if (!window)
        return;
    const QString t = QString::fromStdString(vl::TextToScreenUtf8(text ? text : ""));
    Qt::KeyboardModifiers mods;
    struct Modifier {
        bool on;
        Qt::KeyboardModifier mod;
        int key;
    };
    const Modifier modifiers[] = {{shift, Qt::ShiftModifier, Qt::Key_Shift},
                                  {ctrl, Qt::ControlModifier, Qt::Key_Control},
                                  {alt, Qt::AltModifier, Qt::Key_Alt}};
    // Each press already names its own modifier. Ctrl+Shift sends Shift with Shift, then Control
    // with both; the key follows with both.
    for (const Modifier& m : modifiers)
        if (m.on) {
            mods |= m.mod;
            qt_handleKeyEvent(window, QEvent::KeyPress, m.key, mods, QString(), false, 1);
        }
    // The key may close the popup or the window it went to.
    QPointer<QWindow> guard(window);
    qt_handleKeyEvent(window, QEvent::KeyPress, QtKeyOf(vk), mods, t, false, 1);
    // A key that opens a popup gets its release delivered there, as the new popup now holds the
    // keyboard.
    if (QWidget* now = QApplication::activePopupWidget(); now && now->windowHandle() != window)
        window = now->windowHandle();
    else if (!guard)
        window = top ? top->windowHandle() : nullptr;
    if (!window)
        return;
    qt_handleKeyEvent(window, QEvent::KeyRelease, QtKeyOf(vk), mods, t, false, 1);
    // Backwards, so the modifier pressed last is let go first, each release naming those still
    // down.
    for (int i = 2; i >= 0; --i)
        if (modifiers[i].on) {
            mods &= ~modifiers[i].mod;
            qt_handleKeyEvent(window, QEvent::KeyRelease, modifiers[i].key, mods, QString(), false, 1);
        }
}

BOOL VlSendSystemKeyToWindowTitled(const char* title, UINT vk)
{
    VlEnsureGuiEngine();
    const QString wanted = QString::fromStdString(vl::TextToScreenUtf8(title ? title : ""));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowTitle() != wanted || !w->windowHandle())
            continue;
        QPointer<QWindow> window(w->windowHandle());
        qt_handleKeyEvent(window, QEvent::KeyPress, QtKeyOf(vk), Qt::NoModifier, QString(), false, 1);
        // The press may have destroyed the window; the release is then left out, and the answer is
        // still TRUE.
        if (window)
            qt_handleKeyEvent(window, QEvent::KeyRelease, QtKeyOf(vk), Qt::NoModifier, QString(), false, 1);
        // Ends after the first match: the key may have destroyed other widgets, which the list
        // being walked would still hold.
        return TRUE;
    }
    return FALSE;
}

std::vector<VlShownMenu> VlShownMenus()
{
    std::vector<VlShownMenu> out;
    for (const VlMenuPopupView& v : VlShownMenuPopups()) {
        const QRect g = v.widget->geometry();
        // RECT's right and bottom lie one past the last pixel, while QRect::right() is the last
        // pixel itself: left 10 and width 100 give 110, not 109. The items are filled in below.
        VlShownMenu m{v.menu, RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}, v.hot, {}};
        for (const QRect& r : v.items)
            m.items.push_back(RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
        out.push_back(std::move(m));
    }
    return out;
}

BOOL VlGrabShownMenu(int level, int& width, int& height, std::vector<COLORREF>& pixels)
{
    const std::vector<VlMenuPopupView> shown = VlShownMenuPopups();
    // Level 0 is the outermost menu. The negative test comes first, since the level is turned into
    // an unsigned index below.
    if (level < 0 || level >= static_cast<int>(shown.size()))
        return FALSE;
    const QImage image = shown[static_cast<size_t>(level)].widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    width = image.width();
    height = image.height();
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = image.pixel(x, y);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                RGB(qRed(c), qGreen(c), qBlue(c));
        }
    return TRUE;
}

// End the scope before destroying the stand-in window: a main window's end ends the message
// loop, and a later test's loop would find the quit message waiting.
VlScopedMainWindow::VlScopedMainWindow(CWnd* main)
{
    CWinThread* existing = AfxGetThread();
    // Set only when there was no thread object to borrow, so the destructor deletes just what this
    // object created.
    m_pOwnThread = existing ? nullptr : new CWinThread;
    m_pThread = existing ? existing : m_pOwnThread;
    // The old pointers are saved before they are overwritten. Nested scopes must therefore end in
    // reverse order, each putting back what it found.
    m_pOldMain = m_pThread->m_pMainWnd;
    m_pOldActive = m_pThread->m_pActiveWnd;
    m_pThread->m_pMainWnd = main;
    m_pThread->m_pActiveWnd = nullptr;
}

VlScopedMainWindow::~VlScopedMainWindow()
{
    // Restored before the delete, because m_pThread may be the very object that m_pOwnThread
    // deletes.
    m_pThread->m_pMainWnd = m_pOldMain;
    m_pThread->m_pActiveWnd = m_pOldActive;
    delete m_pOwnThread;
}
