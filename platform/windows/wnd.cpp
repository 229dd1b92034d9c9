/*
 * Implements a window and message layer on top of Qt: a created CWnd is paired with a CWndImpl
 * holding its state and widget, and the HWND is that CWndImpl pointer. Qt events enter through
 * CWndImpl::eventFilter, become messages, and pass through SendMessage to a subclassing procedure
 * or WindowProc, then OnWndMsg and the typed handlers, whose base versions end in DefWindowProc.
 * The handle, widget and class maps, the capture, the current message and the procedure depth are
 * shared file-wide without locks. A handler may destroy its own window, so the handle is tested
 * again after sending, and deletion is deferred while a message runs.
 */
#include "platform/windows/wnd.h"

#include "platform/base/codepage.h"
#include "platform/base/exception_reports.h"
#include "platform/base/exceptions.h"
#include "platform/base/path_escape.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/dc_qt.h"
#include "platform/drawing/gdi_qt.h"
#include "platform/menus/menu.h"
#include "platform/windows/app.h"
#include "platform/windows/cursor.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/scroll_bar_qt.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/winapp.h"
#include "platform/windows/wnd_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

void (*g_pfnCmdUITextFilter)(CString& text) = nullptr;

namespace {

// A handle is valid exactly while its CWndImpl pointer is a key here. ImplOf and IsWindow only
// look the pointer up and do not dereference it, so they can be asked about windows that are
// already destroyed. CreateEx and GetDesktopWindow add entries, DestroyWindow removes them.
std::unordered_map<CWndImpl*, CWnd*>& HandleMap()
{
    // Built on first use, so a window or class set up from a static initialiser in another source
    // file still finds a constructed map.
    static std::unordered_map<CWndImpl*, CWnd*> map;
    return map;
}

// The window of each widget, so that walking a dialog's controls does not search every
// window for every step. An entry can outlive its window (a widget deleted with its
// parent before the window was destroyed): it is trusted only while the window is still
// in the handle map and still has that widget.
std::unordered_map<const QWidget*, CWndImpl*>& WidgetMap()
{
    static std::unordered_map<const QWidget*, CWndImpl*> map;
    return map;
}

// Keys are folded by UpperName both when stored and when looked up, so "Edit" and "EDIT" reach the
// same entry. The map does not own the class objects: a registered object has to live as long as
// its name can be looked up.
std::unordered_map<std::string, VlWindowClass*>& ClassMap()
{
    static std::unordered_map<std::string, VlWindowClass*> map;
    return map;
}

// Folds the letters a to z alone, independent of the locale; other bytes pass unchanged. Null
// gives the empty name, and "ListBox1" gives "LISTBOX1".
std::string UpperName(const char* name)
{
    std::string s = name ? name : "";
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Number of SendMessage calls on the stack, kept by DepthGuard. While it is above zero
// DestroyWindow uses deleteLater instead of delete, because a frame further up may still be
// running inside the window being destroyed.
int g_windowProcDepth = 0;
// The window holding the mouse capture, or null. It is not owned; DestroyWindow and the CWnd
// destructor clear it when that window goes, so that it does not dangle.
CWnd* g_capture = nullptr;
// Points into the stack frame of the innermost SendMessage, which saves the previous value and
// puts it back. It is valid only while that call runs. Default reads it to replay a message with
// its original parameters.
const MSG* g_currentMsg = nullptr;

QString ToQ(const char* text)
{
    return QString::fromStdString(vl::TextToScreenUtf8(text ? text : ""));
}

// The widget of plain windows: it paints nothing of its own; the window's handlers do.
class VlPlainWidget : public QWidget {
public:
    explicit VlPlainWidget(QWidget* parent) : QWidget(parent) { }
};

HWND ToHandle(CWndImpl* impl)
{
    return reinterpret_cast<HWND>(impl);
}

// The cast pointer is compared with the map's keys before anyone uses it, so a null, unknown or
// outdated handle yields null.
CWndImpl* ImplOf(HWND h)
{
    auto* impl = reinterpret_cast<CWndImpl*>(h);
    return HandleMap().count(impl) ? impl : nullptr;
}

// Engine key -> virtual-key code.
UINT VirtualKeyOf(int key)
{
    // Letters, digits and function keys are consecutive in Qt and in the virtual-key codes, so an
    // offset maps them: Key_C is Key_A + 2 and gives 'C', Key_F10 is Key_F1 + 9 and gives VK_F1 +
    // 9.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<UINT>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<UINT>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    // Qt reports Shift+Tab as a key of its own, Key_Backtab. Both become VK_TAB, and the shift
    // state tells the two directions apart.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Help:
        return VK_HELP;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    // These four go by the character: the function is not given the modifier that marks the
    // numeric pad, so '*', '+', '-' and '/' of the main keyboard map to the same codes.
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    default:
        // Zero means there is no virtual key. The key handling in eventFilter then sends no
        // key-down or key-up message, but the text of the key press still goes out as characters.
        return 0;
    }
}

// Builds the MK_ mask that mouse messages carry in wParam. Qt gives the buttons held after the
// event, so releasing the left button with nothing else down yields 0, and pressing it with Ctrl
// yields MK_LBUTTON | MK_CONTROL.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

// Each coordinate is cut to 16 bits, x in the low word and y in the high word. Negative values
// survive as two's complement: -1 reads back as -1 through GET_X_LPARAM but as 65535 through
// LOWORD. Values outside -32768 to 32767 wrap.
LPARAM PackPoint(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// A client or window context opened outside painting: the engine draws on widgets only
// while they paint, so such a context draws on a scratch image that nobody sees (as the
// next paint would cover it anyway), yet it selects fonts and measures texts as the
// window's own painting does. Code that sizes controls or columns before they are painted
// measures through these.
struct MeasuringContext {
    // Declared before the painter, so it is destroyed after it: a painter has to end before the
    // device it draws on goes away. One pixel is enough, since measuring reads nothing from the
    // image.
    QImage image{1, 1, QImage::Format_ARGB32_Premultiplied};
    QPainter painter;
    MeasuringContext() { painter.begin(&image); }
    ~MeasuringContext() { painter.end(); }
};

// Owns the scratch image and painter for as long as the context is open. The presence of an entry
// also tells CloseWindowDc that this context was a measuring one and not the window's painter.
std::map<const CDC*, std::unique_ptr<MeasuringContext>>& MeasuringContexts()
{
    static std::map<const CDC*, std::unique_ptr<MeasuringContext>> contexts;
    return contexts;
}

// Device contexts on windows: drawing ones only while the window paints (CPaintDC, or a
// client context opened inside WM_PAINT); any other client or window context measures.
bool OpenWindowDc(CDC& dc, CWnd* wnd, VlWindowDcKind kind, PAINTSTRUCT* ps)
{
    CWndImpl* impl = wnd ? wnd->GetImpl() : nullptr;
    if (!impl || !impl->m_widget)
        return false;
    // Two cases measure: the window is not painting, or its one painter is already handed out,
    // since Qt allows a single active painter on a widget. A caller that passes a PAINTSTRUCT
    // wants to draw for real and gets false instead of a scratch context.
    if (!impl->m_inPaint || impl->m_paintPainter) {
        if (ps)
            return false;
        auto context = std::make_unique<MeasuringContext>();
        VlAttachPainter(dc, &context->painter, &context->image, 96);
        MeasuringContexts()[&dc] = std::move(context);
        return true;
    }
    auto* painter = new QPainter(impl->m_widget);
    // Client coordinates start inside the border and below the menu bar, so the painter is shifted
    // there and clipped to the client size. A whole-window context keeps the widget's corner and
    // gets no clip. With a 2-pixel border and a 20-pixel menu bar, client (0, 0) is drawn at
    // widget (2, 22).
    const QPoint origin = kind == VlWindowDcKind::Window ? QPoint() : impl->ClientOrigin();
    painter->translate(origin);
    if (kind != VlWindowDcKind::Window)
        painter->setClipRect(QRect(QPoint(), impl->ClientRectInWidget().size()));
    // Recorded so that CloseWindowDc can delete it, and so that a second context opened during the
    // same WM_PAINT falls back to measuring.
    impl->m_paintPainter = painter;
    VlAttachPainter(dc, painter, impl->m_widget, 96);
    if (ps) {
        // m_paintRect is in widget coordinates, rcPaint in client ones. Its right and bottom edges
        // are exclusive, hence left + width: QRect::right() would be one less.
        const QRect r = impl->m_paintRect.translated(-origin);
        ps->rcPaint = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        // The background is already erased by now, because eventFilter sends WM_ERASEBKGND before
        // WM_PAINT.
        ps->fErase = FALSE;
    }
    return true;
}

// A measuring context is recognised by its map entry and ends there, leaving the painter the
// window may have at that moment alone. Otherwise the painter stored in the window is deleted,
// which also ends its drawing on the widget.
void CloseWindowDc(CDC& dc, CWnd* wnd, VlWindowDcKind, PAINTSTRUCT*)
{
    if (MeasuringContexts().erase(&dc))
        return;
    CWndImpl* impl = wnd ? wnd->GetImpl() : nullptr;
    if (!impl || !impl->m_paintPainter)
        return;
    delete impl->m_paintPainter;
    impl->m_paintPainter = nullptr;
}

// The destructor also runs when an exception passes, so a throwing handler cannot leave the count
// raised and make later DestroyWindow calls defer deletion for good.
struct DepthGuard {
    DepthGuard() { ++g_windowProcDepth; }
    ~DepthGuard() { --g_windowProcDepth; }
};

} // namespace

int VlWindowProcDepth()
{
    return g_windowProcDepth;
}

// Keeps the pointer without taking ownership. A later registration under the same name replaces
// the earlier one, which is why RegisterClass checks for the name beforehand.
void VlRegisterWindowClass(const char* name, VlWindowClass* cls)
{
    ClassMap()[UpperName(name)] = cls;
}

namespace {
// A class of the program's own (RegisterClass): plain windows with a class procedure, an
// erase colour and a cursor.
class VlProcWindowClass : public VlWindowClass {
public:
    explicit VlProcWindowClass(const WNDCLASS& wc, const char* name) : m_wc(wc), m_name(name)
    {
        // The caller's name may sit in a temporary buffer, so the stored structure points at the
        // copy in m_name. The object must therefore stay where it is: the pointer refers into its
        // own member.
        m_wc.lpszClassName = m_name.GetString();
        m_wc.lpszMenuName = nullptr;
    }
    // Null makes CreateEx fall back to a VlPlainWidget.
    QWidget* CreateWidget(CWnd*, const CREATESTRUCT&, QWidget*) override { return nullptr; }
    bool PaintsItself() const override { return false; }
    WNDPROC ClassProcedure() const override { return m_wc.lpfnWndProc; }
    // True means the message is answered and result is set. False lets CWnd::DefWindowProc go on
    // with its general handling.
    bool DefWindowProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_ERASEBKGND && m_wc.hbrBackground) {
            CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            if (!dc)
                return false;
            CRect rc;
            pWnd->GetClientRect(&rc);
            // The brush field may hold a system colour index plus one in place of a brush handle.
            // Values 1 to 31 are read that way, so 6 means GetSysColor(5); larger values are used
            // as handles.
            const auto value = reinterpret_cast<std::uintptr_t>(m_wc.hbrBackground);
            if (value >= 1 && value <= 31)
                dc->FillSolidRect(&rc, GetSysColor(static_cast<int>(value - 1)));
            else
                ::FillRect(dc->GetSafeHdc(), &rc, m_wc.hbrBackground);
            result = TRUE;
            return true;
        }
        // Applies to the client area alone. A child window asks its parent first, and the class
        // cursor is set only if the parent answers with zero.
        if (message == WM_SETCURSOR && m_wc.hCursor && LOWORD(lParam) == HTCLIENT) {
            if ((pWnd->GetStyle() & WS_CHILD) && pWnd->GetParent() &&
                pWnd->GetParent()->SendMessage(WM_SETCURSOR, wParam, lParam)) {
                result = TRUE;
                return true;
            }
            ::SetCursor(m_wc.hCursor);
            result = TRUE;
            return true;
        }
        return false;
    }
    const WNDCLASS& Info() const { return m_wc; }

private:
    WNDCLASS m_wc;
    CString m_name;
};

// Owns the classes made by RegisterClass until the process ends. Holding them by unique_ptr keeps
// their addresses fixed while the vector grows, which matters because ClassMap stores raw pointers
// to them.
std::vector<std::unique_ptr<VlProcWindowClass>>& ProcClasses()
{
    static std::vector<std::unique_ptr<VlProcWindowClass>> classes;
    return classes;
}
} // namespace

// Returns 0 for a null structure, for a missing, empty or integer name, and for a name already
// registered in any mix of case; the existing class then stays as it was. The new object enters
// the owning list before its address enters the class map.
ATOM RegisterClass(const WNDCLASS* lpWndClass)
{
    if (!lpWndClass || !lpWndClass->lpszClassName || IS_INTRESOURCE(lpWndClass->lpszClassName) ||
        !*lpWndClass->lpszClassName || VlIsRegisteredWindowClass(lpWndClass->lpszClassName))
        return 0;
    ProcClasses().push_back(std::make_unique<VlProcWindowClass>(*lpWndClass, lpWndClass->lpszClassName));
    VlRegisterWindowClass(lpWndClass->lpszClassName, ProcClasses().back().get());
    // Atoms of the program's classes count up from the first one after the system's.
    return static_cast<ATOM>(0xC000 + ProcClasses().size());
}

// Describes only classes made with RegisterClass: the dynamic_cast turns away other registered
// classes, which carry no WNDCLASS. A null lpWndClass simply asks whether such a class exists. The
// name pointer in the result still belongs to the registered class.
BOOL GetClassInfo(HINSTANCE, LPCSTR lpszClassName, LPWNDCLASS lpWndClass)
{
    if (!lpszClassName || IS_INTRESOURCE(lpszClassName))
        return FALSE;
    auto it = ClassMap().find(UpperName(lpszClassName));
    if (it == ClassMap().end())
        return FALSE;
    auto* own = dynamic_cast<VlProcWindowClass*>(it->second);
    if (!own)
        return FALSE;
    if (lpWndClass)
        *lpWndClass = own->Info();
    return TRUE;
}

BOOL VlIsRegisteredWindowClass(LPCSTR lpszClassName)
{
    return lpszClassName && !IS_INTRESOURCE(lpszClassName) && ClassMap().count(UpperName(lpszClassName)) != 0;
}

QWidget* VlWidgetFromHandle(HWND hWnd)
{
    CWndImpl* impl = ImplOf(hWnd);
    return impl ? impl->m_widget.data() : nullptr;
}

HWND VlHandleFromWidget(const QWidget* widget)
{
    if (!widget)
        return nullptr; // the desktop window has no widget, and no widget is not a window
    auto found = WidgetMap().find(widget);
    if (found == WidgetMap().end())
        return nullptr;
    // The map test has to come first, since impl may be dereferenced only once it is known to be
    // live. The widget comparison then catches a new widget that was allocated at the address of a
    // deleted one.
    CWndImpl* impl = found->second;
    if (!HandleMap().count(impl) || impl->m_widget.data() != widget)
        return nullptr;
    return ToHandle(impl);
}

// Rebinds a live handle to another object, so that FromHandle, and with it messages sent by
// handle, reach that object. An unknown handle or a null object changes nothing, and the m_wnd
// pointer in the CWndImpl is not touched.
void VlSetHandleObject(HWND hWnd, CWnd* object)
{
    auto it = HandleMap().find(reinterpret_cast<CWndImpl*>(hWnd));
    if (it != HandleMap().end() && object)
        it->second = object;
}

QPoint VlClientOrigin(HWND hWnd)
{
    CWndImpl* impl = ImplOf(hWnd);
    return impl ? impl->ClientOrigin() : QPoint();
}

BOOL IsWindow(HWND hWnd)
{
    return ImplOf(hWnd) != nullptr;
}

namespace {
// The procedure every window starts with: the class library's own path.
LRESULT ClassWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Gives GetWindowLongPtr a callable address for a window nobody has subclassed, so that a
    // subclassing procedure can pass messages on through CallWindowProc with the value it got
    // back.
    CWnd* wnd = CWnd::FromHandle(hWnd);
    return wnd && wnd->m_hWnd ? wnd->WindowProc(message, wParam, lParam) : 0;
}
} // namespace

LONG_PTR GetWindowLongPtr(HWND hWnd, int index)
{
    CWndImpl* impl = ImplOf(hWnd);
    if (!impl)
        return 0;
    if (index == GWL_WNDPROC)
        return reinterpret_cast<LONG_PTR>(impl->m_wndProc ? impl->m_wndProc : &ClassWindowProc);
    return impl->m_wnd ? impl->m_wnd->GetWindowLong(index) : 0;
}

LONG_PTR SetWindowLongPtr(HWND hWnd, int index, LONG_PTR value)
{
    CWndImpl* impl = ImplOf(hWnd);
    if (!impl)
        return 0;
    if (index != GWL_WNDPROC)
        return impl->m_wnd ? impl->m_wnd->SetWindowLong(index, static_cast<LONG>(value)) : 0;
    // The old procedure is read before the new one is stored, because the caller needs it to
    // chain. Putting ClassWindowProc back is stored as null, after which SendMessage calls
    // WindowProc directly again.
    const LONG_PTR old = GetWindowLongPtr(hWnd, GWL_WNDPROC);
    auto proc = reinterpret_cast<WNDPROC>(value);
    impl->m_wndProc = (proc == &ClassWindowProc) ? nullptr : proc;
    return old;
}

// Calls the procedure as it is: no new current message, depth count or exception handling is set
// up. When used from inside a subclassing procedure, those of the SendMessage already running stay
// in force, and so Default still works.
LRESULT CallWindowProc(WNDPROC proc, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!proc || !IsWindow(hWnd))
        return 0;
    return proc(hWnd, message, wParam, lParam);
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    return wnd ? wnd->SendMessage(message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null handle is accepted and queued as it is; a handle that is not a live window is
    // refused. Time and cursor position are taken now, at posting, and not when the message is
    // delivered.
    if (hWnd && !IsWindow(hWnd))
        return FALSE;
    MSG msg{hWnd, message, wParam, lParam, GetTickCount(), {}};
    const QPoint p = QCursor::pos();
    msg.pt = POINT{p.x(), p.y()};
    VlQueuePost(msg);
    return TRUE;
}

// ---------------------------------------------------------------- CCmdTarget

CCmdTarget::~CCmdTarget() = default;

std::unique_ptr<std::vector<CCmdTarget::Entry>> CCmdTarget::CopyHandlers(const std::vector<Entry>& handlers)
{
    return std::make_unique<std::vector<Entry>>(handlers);
}

// Gives this target a table of its own instead of sharing one. The handlers are copied with
// whatever they captured, so one that captured a pointer to the other object still acts on that
// object.
CCmdTarget& CCmdTarget::operator=(const CCmdTarget& other)
{
    if (this != &other) {
        CObject::operator=(other);
        m_pHandlers = other.m_pHandlers ? std::make_unique<std::vector<Entry>>(*other.m_pHandlers) : nullptr;
    }
    return *this;
}

// The table is made on first use. A target that maps nothing keeps a null pointer, which OnCmdMsg
// and UnmapCommand allow for.
std::vector<CCmdTarget::Entry>& CCmdTarget::Handlers()
{
    if (!m_pHandlers)
        m_pHandlers = std::make_unique<std::vector<Entry>>();
    return *m_pHandlers;
}

// Goes through the entries in the order they were mapped and stops at the first match, so an
// earlier range hides a later entry for an ID inside it. A non-null pHandlerInfo only asks who
// would handle the command: the target is filled in and nothing runs. The result tells the caller
// whether routing can stop.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const bool update = nCode == CN_UPDATE_COMMAND_UI;
    if ((!update && nCode != CN_COMMAND) || !m_pHandlers)
        return FALSE;
    for (const Entry& e : *m_pHandlers) {
        if (e.update != update || nID < e.first || nID > e.last)
            continue;
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        if (update) {
            auto* cmdUI = static_cast<CCmdUI*>(pExtra);
            // Cleared before the call so that the command counts as handled by default. A handler
            // that sets the flag again makes this function return FALSE, and routing goes on to
            // the next target.
            cmdUI->m_bContinueRouting = FALSE;
            // Copy: a handler may change the table.
            auto updater = e.updater;
            updater(cmdUI);
            return !cmdUI->m_bContinueRouting;
        }
        // Copied for the same reason as the updater: the handler may map or unmap commands and so
        // move or destroy the entry. The loop variable is not used after the call.
        auto command = e.command;
        return command(nID);
    }
    return FALSE;
}

// Wraps the handler so that it reports TRUE and ends the routing. A handler that may decline a
// command and let it travel on has to be mapped with MapCommandEx.
void CCmdTarget::MapCommand(UINT nID, std::function<void()> handler)
{
    Handlers().push_back({nID,
                          nID,
                          false,
                          [h = std::move(handler)](UINT) {
                              h();
                              return TRUE;
                          },
                          {}});
}

void CCmdTarget::MapCommandRange(UINT nFirst, UINT nLast, std::function<void(UINT)> handler)
{
    Handlers().push_back({nFirst,
                          nLast,
                          false,
                          [h = std::move(handler)](UINT id) {
                              h(id);
                              return TRUE;
                          },
                          {}});
}

void CCmdTarget::MapCommandEx(UINT nID, std::function<BOOL(UINT)> handler)
{
    Handlers().push_back({nID, nID, false, std::move(handler), {}});
}

void CCmdTarget::MapUpdateCommandUI(UINT nID, std::function<void(CCmdUI*)> handler)
{
    Handlers().push_back({nID, nID, true, {}, std::move(handler)});
}

void CCmdTarget::MapUpdateCommandUIRange(UINT nFirst, UINT nLast, std::function<void(CCmdUI*)> handler)
{
    Handlers().push_back({nFirst, nLast, true, {}, std::move(handler)});
}

// Removes command and update entries alike, but only those mapped for exactly this ID: a range
// from 100 to 110 stays in place when 100 is unmapped.
void CCmdTarget::UnmapCommand(UINT nID)
{
    if (m_pHandlers)
        std::erase_if(*m_pHandlers, [nID](const Entry& e) { return e.first == nID && e.last == nID; });
}

// ---------------------------------------------------------------- CWnd basics

CWnd::CWnd() : m_hWnd(nullptr), m_pImpl(nullptr), m_nModalResult(-1), m_nFlags(0)
{
}

// When this body runs the derived parts of the object are already gone, so WM_DESTROY and
// WM_NCDESTROY reach CWnd's own handlers and not a derived class's overrides. A class that relies
// on its overrides at teardown has to destroy the window before its own destructor ends.
CWnd::~CWnd()
{
    if (m_hWnd) {
        // A window whose object goes away takes its window with it.
        DestroyWindow();
    }
    if (g_capture == this)
        g_capture = nullptr;
}

// Looks the handle up and creates nothing: null, unknown and destroyed handles give null, so
// callers have to test the result.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    auto it = HandleMap().find(reinterpret_cast<CWndImpl*>(hWnd));
    return it == HandleMap().end() ? nullptr : it->second;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void*)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Turns corners into a size and passes the ID in the menu argument, where the other overload
// expects it for a child. The rectangle (10, 20, 110, 45) becomes x 10, y 20, width 100, height
// 25.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

// Works in a fixed order: PreCreateWindow may alter the request, the handle is registered, the
// widget is made and placed, and then WM_NCCREATE and WM_CREATE go out. Size and move messages,
// the notice to the parent and showing come last. An object that already has a window is refused.
// From the first message on, a handler may have destroyed the window.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x, cs.y = y, cs.cx = nWidth, cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs))
        return FALSE;
    // Parent and style are read from cs and not from the arguments, because PreCreateWindow may
    // have changed them.
    CWnd* parent = FromHandle(cs.hwndParent);
    const DWORD style = static_cast<DWORD>(cs.style);
    if ((style & WS_CHILD) && !parent)
        return FALSE;

    VlEnsureGuiEngine();
    // The initialiser of the static runs once, so the device-context hooks are installed with the
    // first window the process creates.
    static const bool hooked = (VlSetWindowDcHooks(OpenWindowDc, CloseWindowDc), true);
    (void)hooked;
    auto* impl = new CWndImpl(this);
    // Visibility is left out of the stored style: GetStyle reads it from the widget, and the
    // ShowWindow call at the end of creation brings the window up.
    impl->m_style = style & ~WS_VISIBLE;
    impl->m_exStyle = cs.dwExStyle;
    impl->m_text = cs.lpszName ? cs.lpszName : "";
    impl->m_className = (cs.lpszClass && !IS_INTRESOURCE(cs.lpszClass)) ? cs.lpszClass : "";
    if (style & WS_CHILD)
        impl->m_id = static_cast<int>(reinterpret_cast<UINT_PTR>(cs.hMenu));
    else if (parent)
        impl->m_owner = parent; // a popup or overlapped window with a "parent" is owned by it

    QWidget* parentWidget = nullptr;
    if (parent && (style & WS_CHILD))
        parentWidget = parent->m_pImpl->m_widget;
    else if (parent) {
        // Owned by the top-level window that holds the given parent (a popup opened from a
        // control of a dialog belongs to that dialog, not to the main window behind it), so it
        // stays above it.
        CWnd* root = parent->GetParentOwner();
        parentWidget = root && root->m_pImpl ? root->m_pImpl->m_widget.data() : nullptr;
    }

    VlWindowClass* cls = nullptr;
    if (cs.lpszClass && !IS_INTRESOURCE(cs.lpszClass)) {
        auto it = ClassMap().find(UpperName(cs.lpszClass));
        if (it != ClassMap().end())
            cls = it->second;
    }
    impl->m_class = cls;
    // Object, handle and map entry are tied together before the widget exists, so that code run by
    // CreateWidget finds a window with a working handle. The messages sent further down depend on
    // this too.
    m_pImpl = impl;
    m_hWnd = ToHandle(impl);
    HandleMap()[impl] = this;

    QWidget* widget = cls ? cls->CreateWidget(this, cs, parentWidget) : nullptr;
    if (!widget)
        widget = new VlPlainWidget(parentWidget);
    if (!(style & WS_CHILD) && parentWidget) {
        // Owned popups stay above their owner without being clipped by it.
        Qt::WindowFlags flags = (style & WS_POPUP) ? Qt::Tool | Qt::FramelessWindowHint : Qt::Dialog;
        // WS_CAPTION consists of two style bits, one of them WS_BORDER. The masked value must
        // equal the whole constant, or a popup with a plain border would be given a title bar.
        if ((style & WS_CAPTION) == WS_CAPTION)
            flags &= ~Qt::FramelessWindowHint;
        widget->setParent(parentWidget, flags);
    } else if (!(style & WS_CHILD)) {
        Qt::WindowFlags flags = Qt::Window;
        if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION)
            flags |= Qt::FramelessWindowHint;
        if (cs.dwExStyle & WS_EX_TOOLWINDOW)
            flags |= Qt::Tool;
        widget->setWindowFlags(flags);
    }
    if (cs.dwExStyle & WS_EX_TOPMOST)
        widget->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    impl->m_widget = widget;
    WidgetMap()[widget] = impl;
    // GetWindow and SiblingsOf read Qt's child list from its end. Children created as A, B, C are
    // therefore held as C, B, A and listed as A, B, C again.
    if (style & WS_CHILD)
        widget->lower(); // new children go to the bottom, so the first created comes first
    // Without tracking, Qt reports mouse moves only while a button is held, and WM_MOUSEMOVE and
    // the choice of cursor would miss the rest.
    widget->setMouseTracking(true);
    widget->setAutoFillBackground(false);
    // From here on the widget's events arrive in eventFilter. m_created is not set yet, so the
    // placing below sends no WM_SIZE or WM_MOVE.
    widget->installEventFilter(impl);
    if (!(style & WS_CHILD))
        widget->setWindowTitle(ToQ(impl->m_text));
    if (style & WS_DISABLED)
        widget->setEnabled(false);
    else if (!(style & WS_CHILD) && !widget->isEnabled())
        widget->setEnabled(true); // an owned window starts enabled even while its owner is disabled
    impl->m_scroll[0].nMax = impl->m_scroll[1].nMax = 100;
    const bool ownBars = !cls || cls->ScrollStylesShowBars();
    impl->m_barVisible[0] = ownBars && (style & WS_HSCROLL) != 0;
    impl->m_barVisible[1] = ownBars && (style & WS_VSCROLL) != 0;

    // Geometry in the parent's client coordinates (screen coordinates for top-level windows).
    QPoint pos(cs.x, cs.y);
    // Qt places a child relative to the parent's widget, not to its client area, so the client
    // origin is added: (10, 10) in a parent with a 1-pixel border lands at widget position (11,
    // 11).
    if (parent && (style & WS_CHILD))
        pos += parent->m_pImpl->ClientOrigin();
    widget->setGeometry(pos.x(), pos.y(), vl_max(cs.cx, 0), vl_max(cs.cy, 0));
    impl->LayoutScrollBars();

    // This sends WM_GETMINMAXINFO before WM_NCCREATE and WM_CREATE, so an OnGetMinMaxInfo override
    // cannot count on anything that OnCreate sets up.
    if (!(style & WS_CHILD))
        VlRefreshTrackSizes(m_hWnd);

    cs.style = static_cast<LONG>(style);
    if (cls)
        if (WNDPROC proc = cls->ClassProcedure()) {
            // Kept in a local because m_hWnd is cleared when the procedure destroys the window,
            // and the test after the call needs the handle.
            HWND self = m_hWnd;
            proc(self, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs));
            if (!IsWindow(self))
                return FALSE;
        }
    // Either refusal tears the half-made window down: FALSE from WM_NCCREATE or -1 from WM_CREATE.
    // SendMessage returns these same values when the handler throws, so an exception during
    // creation takes this path too.
    if (!SendMessage(WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow();
        return FALSE;
    }
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    // A WM_CREATE handler may destroy the window and still return success; there is nothing left
    // to size or show then.
    if (!m_hWnd)
        return FALSE;
    // Lets size and move messages through from now on, so OnSize and OnMove do not get them before
    // OnCreate has returned.
    impl->m_created = true;
    impl->SendSizeIfChanged();
    impl->SendMoveIfChanged();
    if (parent && (style & WS_CHILD) && !(cs.dwExStyle & WS_EX_NOPARENTNOTIFY))
        parent->SendMessage(WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, impl->m_id), reinterpret_cast<LPARAM>(m_hWnd));
    // The parent's handler for the notice above may have destroyed this window, so the handle is
    // tested again, and the result is taken from it after showing.
    if (m_hWnd && (style & WS_VISIBLE))
        ShowWindow((style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    return m_hWnd != nullptr;
}

// Keep the order: timers and capture go first, WM_DESTROY is sent while the children still exist,
// then children and owned windows are destroyed, then comes WM_NCDESTROY, and only after it is the
// handle removed, since SendMessage needs one. PostNcDestroy runs last on the detached object, and
// nothing here touches the object after it.
BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    CWndImpl* impl = m_pImpl;
    if (impl->m_desktop)
        return FALSE; // the desktop stays
    // A handler of WM_DESTROY may call DestroyWindow again. The inner call reports success and the
    // outer one finishes the work.
    if (impl->m_destroying)
        return TRUE;
    impl->m_destroying = true;
    if (g_capture == this)
        g_capture = nullptr;
    for (auto& [id, t] : impl->m_timers)
        if (impl->m_widget)
            impl->m_widget->killTimer(t.qtId);
    impl->m_timers.clear();

    // Parent first, then the children; owned popups go before their owner.
    SendMessage(WM_DESTROY);
    // The handles are gathered before any window is destroyed, because destroying changes the map
    // being walked. Each is looked up again when its turn comes, as destroying one window may take
    // others on the list with it.
    std::vector<HWND> dependants;
    for (auto& [other, wnd] : HandleMap())
        if (other != impl && (wnd->GetParent() == this || other->m_owner == this))
            dependants.push_back(ToHandle(other));
    for (HWND h : dependants)
        if (CWnd* w = FromHandle(h))
            w->DestroyWindow();
    if (!IsWindow(m_hWnd))
        return TRUE;
    SendMessage(WM_NCDESTROY);

    QPointer<QWidget> widget = impl->m_widget;
    // The active window going away hands the activation to its owner, as on the desktop:
    // else no window of the program would be active after a window such as "Printing" ends.
    HWND activateAfter = nullptr;
    // Asked before the widget is hidden, since hiding it gives up the activation. The owner is
    // preferred; without a live owner the main window is taken.
    if (widget && widget->isWindow() && QApplication::activeWindow() == widget.data()) {
        CWnd* next = impl->m_owner;
        if (!next || !IsWindow(next->GetSafeHwnd()))
            next = AfxGetMainWnd();
        if (next && next != this && IsWindow(next->GetSafeHwnd()))
            activateAfter = next->GetSafeHwnd();
    }
    HandleMap().erase(impl);
    if (widget)
        WidgetMap().erase(widget.data());
    VlQueueRemoveWindow(reinterpret_cast<HWND>(impl));
    m_hWnd = nullptr;
    m_pImpl = nullptr;
    if (widget) {
        // Taken off before hiding: hide() raises events, and the filter would try to turn them
        // into messages for a window that no longer has a handle.
        widget->removeEventFilter(impl);
        widget->hide();
        if (g_windowProcDepth > 0)
            widget->deleteLater();
        else
            delete widget.data();
    }
    if (g_windowProcDepth > 0)
        impl->deleteLater();
    else
        delete impl;
    // The window chosen above is checked again by its handle, as it may have gone in the meantime.
    // A hidden or disabled window is not activated.
    if (activateAfter && IsWindow(activateAfter)) {
        CWnd* next = FromHandle(activateAfter);
        if (next->IsWindowVisible() && next->IsWindowEnabled())
            next->SetActiveWindow();
    }
    PostNcDestroy();
    return TRUE;
}

void CWnd::PostNcDestroy()
{
}

// ---------------------------------------------------------------- messages

namespace {
// What a message a handler failed in stands for, for the report of the fault.
void NoteFaultSourceOfMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    // Work that repeats by itself, such as drawing, measuring and idle updates, is grouped as
    // upkeep. A timer is noted with its ID, a command with its control and wParam, and the rest
    // with the message number, so wParam means something different in each case.
    switch (message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_IDLEUPDATECMDUI:
    case WM_INITMENU:
    case WM_INITMENUPOPUP: // the menu's items brought up to date, as the idle updates do
    case WM_KICKIDLE: VlNoteFaultSource(VlFaultSourceKind::Upkeep); break;
    case WM_TIMER: VlNoteFaultSource(VlFaultSourceKind::Timer, window, wParam); break;
    case WM_COMMAND: VlNoteFaultSource(VlFaultSourceKind::Command, reinterpret_cast<HWND>(lParam), wParam); break;
    default: VlNoteFaultSource(VlFaultSourceKind::Other, window, message); break;
    }
}
} // namespace

// Runs one message to its end and returns the answer. It records the message for Default, raises
// the depth that DestroyWindow looks at, and keeps exceptions from leaving. Calls nest, so the
// outer message is put back on the normal path and in the catch block. An object without a window
// answers 0.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return 0;
    MSG msg{m_hWnd, message, wParam, lParam, GetTickCount(), {}};
    const MSG* saved = g_currentMsg;
    g_currentMsg = &msg;
    DepthGuard depth;
    LRESULT r = 0;
    try {
        // A subclassing procedure sees the message first; it passes on what it leaves.
        WNDPROC proc = m_pImpl ? m_pImpl->m_wndProc : nullptr;
        r = proc ? proc(m_hWnd, message, wParam, lParam) : WindowProc(message, wParam, lParam);
    } catch (...) {
        // Whatever a handler or command lets out ends here: the user is told, and the
        // window, its modal loop and the program go on with the next message. A window
        // whose creation failed this way is not created.
        g_currentMsg = saved;
        NoteFaultSourceOfMessage(m_hWnd, message, wParam, lParam);
        VlReportCaughtException();
        if (message == WM_CREATE)
            r = -1;
        else if (message == WM_NCCREATE)
            r = FALSE;
    }
    g_currentMsg = saved;
    return r;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// A window hears the message before its own children do. A handler may destroy the child just
// visited; the saved handle shows that, and the walk ends there, because the next sibling cannot
// be found from a window that is gone.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        HWND h = child->m_hWnd;
        child->SendMessage(message, wParam, lParam);
        if (bDeep && IsWindow(h))
            child->SendMessageToDescendants(message, wParam, lParam, TRUE);
        if (!IsWindow(h))
            break;
    }
}

const MSG* CWnd::GetCurrentMessage() const
{
    return g_currentMsg;
}

// FALSE from OnWndMsg means that no handler took the message, and it falls to DefWindowProc. A
// handled message gets there only if its handler calls Default.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Replays the current message to DefWindowProc with the parameters it arrived with, so changes a
// handler made to its own copies have no effect. The window test covers a handler called directly
// while another window's message is running: there is nothing to replay and 0 comes back.
LRESULT CWnd::Default()
{
    if (!g_currentMsg || g_currentMsg->hwnd != m_hWnd)
        return 0;
    return DefWindowProc(g_currentMsg->message, g_currentMsg->wParam, g_currentMsg->lParam);
}

// Unpacks wParam and lParam for the typed handlers. TRUE means the message was taken and *pResult
// holds the answer; FALSE leaves *pResult as it was. Adding a case for a message does not cut off
// the default behaviour as long as the base handler calls Default.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT r = 0;
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        break;
    case WM_NOTIFY: {
        auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
        if (!nmhdr || !OnNotify(wParam, lParam, &r))
            return FALSE;
        break;
    }
    case WM_CREATE:
        r = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_NCDESTROY:
        OnNcDestroy();
        break;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    // Read as signed values, because a window may lie left of or above its origin; a position of
    // -5 would come out of LOWORD as 65531.
    case WM_MOVE:
        OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        break;
    case WM_PAINT:
        OnPaint();
        break;
    case WM_ERASEBKGND:
        r = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_TIMER:
        OnTimer(wParam);
        break;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_KEYUP:
        OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), CPoint(lParam));
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), CPoint(lParam));
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(static_cast<UINT>(wParam), CPoint(lParam));
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wParam), CPoint(lParam));
        break;
    case WM_RBUTTONUP:
        OnRButtonUp(static_cast<UINT>(wParam), CPoint(lParam));
        break;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(static_cast<UINT>(wParam), CPoint(lParam));
        break;
    case WM_MBUTTONDOWN:
        OnMButtonDown(static_cast<UINT>(wParam), CPoint(lParam));
        break;
    case WM_MBUTTONUP:
        OnMButtonUp(static_cast<UINT>(wParam), CPoint(lParam));
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), CPoint(lParam));
        break;
    case WM_MOUSEWHEEL:
        // The high word is a signed turn. Without the cast, a turn of -120 would arrive as 65416.
        r = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), CPoint(lParam));
        break;
    case WM_SETCURSOR:
        r = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case WM_CONTEXTMENU:
        OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam));
        break;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // lParam is 0 when the scrolling comes from a window's own bars, as LayoutScrollBars sends
        // it, so bar is null in that case.
        CWnd* bar = FromHandle(reinterpret_cast<HWND>(lParam));
        // A scroll-bar control hears its own scrolling first.
        if (bar && bar != this && bar->OnChildNotify(message, wParam, lParam, &r))
            break;
        if (message == WM_HSCROLL)
            OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(bar));
        else
            OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(bar));
        break;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        // The control may colour itself through OnChildNotify before its parent's OnCtlColor is
        // asked. The colour messages are numbered consecutively, so subtracting the first gives
        // the control type: WM_CTLCOLOREDIT gives 1.
        CWnd* ctl = FromHandle(reinterpret_cast<HWND>(lParam));
        if (ctl && ctl != this && ctl->OnChildNotify(message, wParam, lParam, &r))
            break;
        r = reinterpret_cast<LRESULT>(
            OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), ctl, message - WM_CTLCOLORMSGBOX));
        break;
    }
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        // A menu item has no control to ask. It goes straight to OnMeasureItem, whose base version
        // reaches the menu object in DefWindowProc.
        if (mis && mis->CtlType != ODT_MENU) {
            if (CWnd* ctl = GetDlgItem(static_cast<int>(mis->CtlID)))
                if (ctl->OnChildNotify(message, wParam, lParam, &r)) {
                    r = TRUE;
                    break;
                }
        }
        OnMeasureItem(static_cast<int>(wParam), mis);
        r = TRUE;
        break;
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (dis && dis->CtlType != ODT_MENU) {
            // An owner-drawn control may draw itself before its parent is asked.
            CWnd* ctl = dis->hwndItem ? FromHandle(dis->hwndItem) : GetDlgItem(static_cast<int>(dis->CtlID));
            if (ctl && ctl != this && ctl->OnChildNotify(message, wParam, lParam, &r)) {
                r = TRUE;
                break;
            }
        }
        OnDrawItem(static_cast<int>(wParam), dis);
        r = TRUE;
        break;
    }
    case WM_MENUCHAR:
        r = OnMenuChar(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CMenu*>(lParam));
        break;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<CMenu*>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_HELP:
        r = OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam));
        break;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
        break;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
    case WM_ENABLE:
        OnEnable(static_cast<BOOL>(wParam));
        break;
    case WM_GETDLGCODE:
        r = OnGetDlgCode();
        break;
    default:
        return FALSE;
    }
    *pResult = r;
    return TRUE;
}

// TRUE means the command was taken. Notifications other than a click are routed with their own
// code, while clicks, menu items and accelerators go out as CN_COMMAND. ID 0 does not stand for a
// command here.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (hWndCtrl) {
        // A control's notification goes back to the control first.
        if (CWnd* ctl = FromHandle(hWndCtrl)) {
            LRESULT r = 0;
            if (ctl->OnChildNotify(WM_COMMAND, wParam, lParam, &r))
                return TRUE;
        }
        if (nCode != BN_CLICKED)
            return OnCmdMsg(nID, nCode, nullptr, nullptr);
    }
    if (nID == 0)
        return FALSE;
    // Menu and accelerator commands, and button clicks: only enabled commands run.
    CCmdUI state;
    state.m_nID = nID;
    // A command without a control is first sent through the update handlers with a probe that
    // notes what they pass to Enable and ignores everything else. m_bEnabled starts as TRUE, so a
    // command that has no update handler runs.
    if (hWndCtrl == nullptr) {
        class CTestCmdUI : public CCmdUI {
        public:
            BOOL m_bEnabled = TRUE;
            void Enable(BOOL bOn) override { m_bEnabled = bOn, m_bEnableChanged = TRUE; }
            void SetCheck(int) override { }
            void SetRadio(BOOL) override { }
            void SetText(LPCSTR) override { }
        } probe;
        probe.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        if (!probe.m_bEnabled)
            return TRUE; // a disabled command is swallowed
    }
    return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

// The sender may handle its own notification first. Otherwise it is routed by the sender's ID,
// with the notification code as nCode and the structure in pExtra. The structure must not be null,
// which OnWndMsg checks before calling.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
    if (CWnd* ctl = FromHandle(nmhdr->hwndFrom))
        if (ctl->OnChildNotify(WM_NOTIFY, nmhdr->idFrom, lParam, pResult))
            return TRUE;
    return OnCmdMsg(static_cast<UINT>(nmhdr->idFrom), static_cast<int>(nmhdr->code), nmhdr, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

void CWnd::MapReflect(UINT message, UINT code, std::function<BOOL(WPARAM, LPARAM, LRESULT*)> handler)
{
    m_reflects.push_back({message, code, std::move(handler)});
}

// Lets a control answer what it would otherwise report to its parent. Entries for WM_COMMAND and
// WM_NOTIFY must match the notification code as well, while a colour entry matches any colour
// message, whichever one it was mapped for. Handlers are tried in mapping order until one returns
// TRUE.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT code = 0;
    const bool byCode = message == WM_COMMAND || message == WM_NOTIFY;
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_NOTIFY && lParam)
        code = reinterpret_cast<NMHDR*>(lParam)->code;
    const bool colour = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    for (const Reflect& r : m_reflects) {
        const bool sameMessage =
            r.message == message || (colour && r.message >= WM_CTLCOLORMSGBOX && r.message <= WM_CTLCOLORSTATIC);
        if (!sameMessage || (byCode && r.code != code))
            continue;
        LRESULT local = 0;
        auto handler = r.handler;
        if (handler(wParam, lParam, pResult ? pResult : &local))
            return TRUE;
    }
    // Windows that reflect in code of their own see the message as WM_REFLECT_BASE + message.
    LRESULT local = 0;
    return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult ? pResult : &local);
}

// Hands the message being processed at this moment to a child, so it is meant for use inside the
// parent's handler. It returns FALSE when no message is running or the handle is unknown. pResult
// may be null.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* child = FromHandle(hWndChild);
    if (!child || !g_currentMsg)
        return FALSE;
    LRESULT r = 0;
    return child->OnChildNotify(g_currentMsg->message, g_currentMsg->wParam, g_currentMsg->lParam,
                                pResult ? pResult : &r);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// What a window does with a message nobody handled.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window's class is asked first and only what it leaves comes to the general handling
    // below. An object already detached from its window answers 0.
    CWndImpl* impl = m_pImpl;
    if (!impl)
        return 0;
    LRESULT classResult = 0;
    if (impl->m_class && impl->m_class->DefWindowProc(this, message, wParam, lParam, classResult))
        return classResult;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_NCDESTROY:
        // The main window's end is the program's end.
        if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this) {
            thread->m_pMainWnd = nullptr;
            PostQuitMessage(0);
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SETTEXT:
        impl->m_text = reinterpret_cast<LPCSTR>(lParam) ? reinterpret_cast<LPCSTR>(lParam) : "";
        if (impl->m_widget && impl->m_widget->isWindow())
            impl->m_widget->setWindowTitle(ToQ(impl->m_text));
        if (impl->m_widget)
            impl->m_widget->update();
        return TRUE;
    case WM_GETTEXT: {
        auto* buf = reinterpret_cast<char*>(lParam);
        const int max = static_cast<int>(wParam);
        if (!buf || max <= 0)
            return 0;
        // One place is kept for the terminator: "Hello" with room for 4 is stored as "Hel", and 3
        // is returned, the count without the terminator.
        const int n = vl_min(impl->m_text.GetLength(), max - 1);
        std::memcpy(buf, impl->m_text.GetString(), static_cast<size_t>(n));
        buf[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH:
        return impl->m_text.GetLength();
    case WM_ERASEBKGND:
        // m_erasePainter is set only while eventFilter runs the erase step of a paint. Asked at
        // another time, nothing is filled and FALSE is returned.
        if (impl->m_erasePainter && impl->m_widget) {
            impl->m_erasePainter->fillRect(impl->m_widget->rect(), impl->m_widget->palette().color(QPalette::Window));
            return TRUE;
        }
        return FALSE;
    case WM_SETCURSOR:
        // The parent may choose first; then the arrow of a plain window.
        if ((impl->m_style & WS_CHILD) && GetParent())
            if (GetParent()->SendMessage(WM_SETCURSOR, wParam, lParam))
                return TRUE;
        if (LOWORD(lParam) == HTCLIENT && impl->m_widget)
            impl->m_widget->unsetCursor();
        return FALSE;
    case WM_CONTEXTMENU:
    case WM_HELP:
    case WM_MOUSEWHEEL:
        // Climbs from parent to parent as long as nobody handles the message, and ends with 0 at
        // the first window that is not a child.
        if ((impl->m_style & WS_CHILD) && GetParent())
            return GetParent()->SendMessage(message, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        // F1 turns into WM_HELP at the window with the keyboard, with the cursor position filled
        // in. If this window does not handle it, it climbs the parents through the case above.
        if (wParam == VK_F1) {
            HELPINFO hi{sizeof(HELPINFO), HELPINFO_WINDOW, impl->m_id, m_hWnd, 0, {}};
            const QPoint p = QCursor::pos();
            hi.MousePos = POINT{p.x(), p.y()};
            SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
        }
        return 0;
    case WM_SYSCHAR:
        // Alt and a letter open the menu of the window's menu bar with that mnemonic.
        VlMenuBarKey(this, static_cast<UINT>(wParam), false);
        return 0;
    case WM_SYSKEYDOWN:
        // Shift+F10 is the keyboard's right click: the context menu of the window with the
        // keyboard, as the Menu key gives (no point: the window places it itself). F10
        // alone opens the menu bar.
        if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0)
            SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), PackPoint(-1, -1));
        else if (wParam == VK_F10)
            VlMenuBarKey(this, 0, true);
        return 0;
    // The context menu is requested when the right button goes up, with the point converted to
    // screen coordinates. eventFilter drops the context-menu event Qt raises for the mouse, so the
    // request is not made twice. A handler of the button message that does not call Default
    // suppresses the menu.
    case WM_RBUTTONUP: {
        if (message == WM_RBUTTONUP) {
            CPoint pt(lParam);
            ClientToScreen(&pt);
            SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), PackPoint(pt.x, pt.y));
        }
        return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return 0;
    case WM_GETDLGCODE:
        return 0;
    case WM_MEASUREITEM: {
        // Menu items go to the object of the menu being measured.
        auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        if (mis && mis->CtlType == ODT_MENU)
            if (CMenu* menu = CMenu::FromHandle(VlGetMeasuringMenu())) {
                menu->MeasureItem(mis);
                return TRUE;
            }
        return FALSE;
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (dis && dis->CtlType == ODT_MENU)
            if (CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(dis->hwndItem))) {
                menu->DrawItem(dis);
                return TRUE;
            }
        return FALSE;
    }
    case WM_SETFONT:
        impl->m_font = reinterpret_cast<CFont*>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(impl->m_font);
    // While updates are off Qt paints nothing in the widget; switching them on again makes it
    // schedule a repaint, so the caller need not invalidate.
    case WM_SETREDRAW:
        impl->m_redraw = wParam != 0;
        if (impl->m_widget)
            impl->m_widget->setUpdatesEnabled(impl->m_redraw);
        return 0;
    // Slot 1 holds the big icon and slot 0 the small one. The window icon is rebuilt from both on
    // each change, as Qt takes one QIcon with several sizes, and a handle without a picture is
    // left out. The previous handle goes back to the caller; nothing is freed here.
    case WM_SETICON: {
        HICON old = impl->m_icons[wParam ? 1 : 0];
        impl->m_icons[wParam ? 1 : 0] = reinterpret_cast<HICON>(lParam);
        if (impl->m_widget && impl->m_widget->isWindow()) {
            // The title bar shows the small picture, task switchers the big one.
            QIcon shown;
            for (HICON h : impl->m_icons) {
                const QImage picture = vl::gdi::IconImage(h);
                if (!picture.isNull())
                    shown.addPixmap(QPixmap::fromImage(picture));
            }
            impl->m_widget->setWindowIcon(shown);
        }
        return reinterpret_cast<LRESULT>(old);
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- typed handlers

int CWnd::OnCreate(LPCREATESTRUCT)
{
    // Like the base handlers that follow, this passes the message to DefWindowProc through
    // Default. An override that calls its base version keeps the standard behaviour, and one that
    // does not call it suppresses it. The parameters are ignored, because Default uses those of
    // the original message.
    return static_cast<int>(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnNcDestroy()
{
    Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnPaint()
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return static_cast<BOOL>(Default());
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT)
{
    Default();
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT)
{
    Default();
}
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*)
{
    return Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
    Default();
}
BOOL CWnd::OnHelpInfo(HELPINFO*)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnEnable(BOOL)
{
    Default();
}
UINT CWnd::OnGetDlgCode()
{
    return static_cast<UINT>(Default());
}

// ---------------------------------------------------------------- relations

CWnd* CWnd::GetParent() const
{
    if (!m_pImpl)
        return nullptr;
    // A window without WS_CHILD reports its owner as its parent. A child's parent is found through
    // the widget tree, and the answer is null when the widget directly above it does not belong to
    // a window of this layer.
    if (!(m_pImpl->m_style & WS_CHILD))
        return m_pImpl->m_owner;
    QWidget* w = m_pImpl->m_widget ? m_pImpl->m_widget->parentWidget() : nullptr;
    return w ? FromHandle(VlHandleFromWidget(w)) : nullptr;
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    if (!m_pImpl || !m_pImpl->m_widget)
        return nullptr;
    CWnd* old = GetParent();
    if (m_pImpl->m_style & WS_CHILD) {
        if (!pWndNewParent)
            return nullptr;
        // Qt hides a widget and resets its position when its parent changes, so both are read
        // first and put back afterwards. Visibility is asked relative to the parent: a shown child
        // of a hidden parent keeps its own setting.
        const QPoint pos = m_pImpl->m_widget->pos();
        const bool visible = m_pImpl->m_widget->isVisibleTo(m_pImpl->m_widget->parentWidget());
        m_pImpl->m_widget->setParent(pWndNewParent->m_pImpl->m_widget);
        m_pImpl->m_widget->move(pos);
        m_pImpl->m_widget->setVisible(visible);
    } else {
        m_pImpl->m_owner = pWndNewParent;
    }
    return old;
}

// An owner set explicitly wins, even for a child window; otherwise the parent is the answer.
CWnd* CWnd::GetOwner() const
{
    if (!m_pImpl)
        return nullptr;
    return m_pImpl->m_owner ? m_pImpl->m_owner : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    if (m_pImpl)
        m_pImpl->m_owner = pOwnerWnd;
}

// Climbs from child to parent up to the first window without WS_CHILD, which may be the window
// itself. A child whose parent cannot be found ends the climb as well.
CWnd* CWnd::GetParentOwner() const
{
    const CWnd* w = this;
    while (w && (w->GetStyle() & WS_CHILD) && w->GetParent())
        w = w->GetParent();
    return const_cast<CWnd*>(w);
}

// Goes on through the owners where GetParentOwner stops: for a control in a dialog owned by the
// main frame, GetParentOwner gives the dialog and this gives the frame.
CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* w = GetParentOwner();
    while (w && w->m_pImpl && w->m_pImpl->m_owner)
        w = w->m_pImpl->m_owner->GetParentOwner();
    return const_cast<CWnd*>(w);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    return GetTopLevelParent();
}

namespace {
// Lists the windows on the same level, the given one included. For a child, widgets that belong to
// no window of this layer are passed over, such as the scroll bars LayoutScrollBars makes under
// the same parent. Without a widget the list is empty.
std::vector<CWnd*> SiblingsOf(const CWnd* wnd)
{
    std::vector<CWnd*> out;
    CWndImpl* impl = wnd->GetImpl();
    if (!impl || !impl->m_widget)
        return out;
    QWidget* parent = impl->m_widget->parentWidget();
    if (!(wnd->GetStyle() & WS_CHILD) || !parent) {
        // Top-level windows: in creation order of the engine's list.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (CWnd* c = CWnd::FromHandle(VlHandleFromWidget(w)))
                if (!(c->GetStyle() & WS_CHILD))
                    out.push_back(c);
        return out;
    }
    // The engine keeps children bottom first; windows number them top first. Owned
    // popups (a combo box's drop-down list) hang under the same parent in the engine but
    // are no siblings of its child controls.
    const auto& kids = parent->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (auto* w = qobject_cast<QWidget*>(*it))
            if (CWnd* c = CWnd::FromHandle(VlHandleFromWidget(w)))
                if (c->GetStyle() & WS_CHILD)
                    out.push_back(c);
    return out;
}
} // namespace

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    if (!m_pImpl)
        return nullptr;
    if (nCmd == GW_OWNER)
        return m_pImpl->m_owner;
    if (nCmd == GW_CHILD) {
        if (!m_pImpl->m_widget)
            return nullptr;
        const auto& kids = m_pImpl->m_widget->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (auto* w = qobject_cast<QWidget*>(*it))
                if (CWnd* c = FromHandle(VlHandleFromWidget(w)))
                    if (c->GetStyle() & WS_CHILD)
                        return c;
        return nullptr;
    }
    std::vector<CWnd*> sibs = SiblingsOf(this);
    if (sibs.empty())
        return nullptr;
    // By handle: an object bound to a control made by the platform shares its window but
    // is not the object the window list holds.
    auto it = std::find_if(sibs.begin(), sibs.end(), [this](const CWnd* w) { return w->m_hWnd == m_hWnd; });
    switch (nCmd) {
    case GW_HWNDFIRST:
        return sibs.front();
    case GW_HWNDLAST:
        return sibs.back();
    // At the end of the list, and when this window is not in the list at all, there is no next
    // window and null comes back. GW_HWNDPREV does the same at the front, so loops can run until
    // null.
    case GW_HWNDNEXT:
        return (it == sibs.end() || it + 1 == sibs.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return (it == sibs.end() || it == sibs.begin()) ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const
{
    return GetWindow(nFlag);
}
CWnd* CWnd::GetTopWindow() const
{
    return GetWindow(GW_CHILD);
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    // The children in their order, listed once: stepping from each to the next lists them
    // all again each time, and a dialog's exchange asks for every one of its controls.
    CWnd* first = GetWindow(GW_CHILD);
    if (!first)
        return nullptr;
    // With duplicate IDs the first child in window order wins. Only direct children are searched.
    for (CWnd* c : SiblingsOf(first))
        if (c->GetDlgCtrlID() == nID)
            return c;
    return nullptr;
}

// True at any depth below this window. The climb ends at the first window without WS_CHILD, so the
// window itself, null and owned popups give FALSE.
BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    for (const CWnd* w = pWnd; w && (w->GetStyle() & WS_CHILD); w = w->GetParent())
        if (w->GetParent() == this)
            return TRUE;
    return FALSE;
}

int CWnd::GetDlgCtrlID() const
{
    return m_pImpl ? m_pImpl->m_id : 0;
}

int CWnd::SetDlgCtrlID(int nID)
{
    if (!m_pImpl)
        return 0;
    int old = m_pImpl->m_id;
    m_pImpl->m_id = nID;
    return old;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* c = GetDlgItem(nID);
    return c ? c->SendMessage(message, wParam, lParam) : 0;
}

void CWnd::SetDlgItemText(int nID, LPCSTR lpszString)
{
    if (CWnd* c = GetDlgItem(nID))
        c->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    if (CWnd* c = GetDlgItem(nID))
        c->GetWindowText(rString);
    return rString.GetLength();
}

CWnd* CWnd::GetFocus()
{
    QWidget* w = QApplication::focusWidget();
    // The keyboard may be in an inner widget of a control, which has no window of its own, so the
    // search climbs to the nearest ancestor that has one.
    while (w) {
        if (CWnd* c = FromHandle(VlHandleFromWidget(w)))
            return c;
        w = w->parentWidget();
    }
    return nullptr;
}

CWnd* CWnd::SetFocus()
{
    CWnd* old = GetFocus();
    if (m_pImpl && m_pImpl->m_widget) {
        // A widget that took no focus is switched to StrongFocus, so from now on a click or the
        // Tab key can also give it the keyboard.
        if (m_pImpl->m_widget->focusPolicy() == Qt::NoFocus)
            m_pImpl->m_widget->setFocusPolicy(Qt::StrongFocus);
        QWidget* top = m_pImpl->m_widget->window();
        // A hidden top-level window is not activated; Qt notes the focus widget and uses it when
        // the window becomes active.
        if (top && top->isVisible())
            top->activateWindow();
        m_pImpl->m_widget->setFocus(Qt::OtherFocusReason);
    }
    return old;
}

HWND GetFocus()
{
    CWnd* w = CWnd::GetFocus();
    return w ? w->GetSafeHwnd() : nullptr;
}

HWND SetFocus(HWND hWnd)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    // A null or unknown handle moves nothing, and the window that has the keyboard is returned.
    CWnd* old = w ? w->SetFocus() : CWnd::GetFocus();
    return old ? old->GetSafeHwnd() : nullptr;
}

CWnd* CWnd::GetActiveWindow()
{
    QWidget* w = QApplication::activeWindow();
    return w ? FromHandle(VlHandleFromWidget(w)) : nullptr;
}

CWnd* CWnd::SetActiveWindow()
{
    CWnd* old = GetActiveWindow();
    if (m_pImpl && m_pImpl->m_widget)
        m_pImpl->m_widget->window()->activateWindow();
    return old;
}

CWnd* CWnd::GetForegroundWindow()
{
    return GetActiveWindow();
}

BOOL CWnd::SetForegroundWindow()
{
    if (!m_pImpl || !m_pImpl->m_widget)
        return FALSE;
    m_pImpl->m_widget->window()->raise();
    m_pImpl->m_widget->window()->activateWindow();
    return TRUE;
}

CWnd* CWnd::GetCapture()
{
    return g_capture;
}

// The previous holder hears WM_CAPTURECHANGED, with the new window's handle, while it still holds
// the capture. Taking the capture again with the same window sends nothing. Returns the previous
// holder or null.
CWnd* CWnd::SetCapture()
{
    CWnd* old = g_capture;
    if (old && old != this)
        old->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    g_capture = this;
    if (m_pImpl && m_pImpl->m_widget)
        m_pImpl->m_widget->grabMouse();
    return old;
}

BOOL ReleaseCapture()
{
    CWnd* old = g_capture;
    // Cleared before the message goes out, so a handler of WM_CAPTURECHANGED that asks for the
    // capture sees none, and one that releases it again has no further effect.
    g_capture = nullptr;
    if (old) {
        if (old->GetImpl() && old->GetImpl()->m_widget)
            old->GetImpl()->m_widget->releaseMouse();
        old->SendMessage(WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

namespace {
QRect PrimaryScreenRect()
{
    VlEnsureGuiEngine();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}
} // namespace

CWnd* CWnd::GetDesktopWindow()
{
    // One window for the process, made on first use and never destroyed: it stands for the
    // screen, which has no widget of its own. Its rectangles are the primary screen's,
    // read afresh on each call.
    static CWnd* const desktop = [] {
        VlEnsureGuiEngine();
        auto* wnd = new CWnd;
        auto* impl = new CWndImpl(wnd);
        // This flag makes DestroyWindow refuse and the rectangle functions answer for the screen.
        // Since m_widget stays empty, functions that need a widget do nothing on this window.
        impl->m_desktop = true;
        impl->m_created = true;
        impl->m_style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
        wnd->m_pImpl = impl;
        wnd->m_hWnd = ToHandle(impl);
        HandleMap()[impl] = wnd;
        return wnd;
    }();
    return desktop;
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    QWidget* w = QApplication::widgetAt(point.x, point.y);
    while (w) {
        if (CWnd* c = FromHandle(VlHandleFromWidget(w)))
            return c;
        w = w->parentWidget();
    }
    return nullptr;
}

// The point is in this window's client coordinates. Children are tried topmost first, and hidden
// ones count as well. Without a hit the window itself is the answer inside its client area, and
// null outside it.
CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        CRect r;
        c->GetWindowRect(&r);
        ScreenToClient(&r);
        if (r.PtInRect(point))
            return c;
    }
    CRect client;
    GetClientRect(&client);
    return client.PtInRect(point) ? const_cast<CWnd*>(this) : nullptr;
}

// ---------------------------------------------------------------- text and styles

void CWnd::SetWindowText(LPCSTR lpszString)
{
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString));
}

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const
{
    return static_cast<int>(
        const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, nMaxCount, reinterpret_cast<LPARAM>(lpszStringBuf)));
}

void CWnd::GetWindowText(CString& rString) const
{
    const int n = GetWindowTextLength();
    // One longer than the text, for the terminator WM_GETTEXT writes. Length and text are both
    // asked by message, so a window that answers these messages in its own way is read correctly,
    // and the count actually copied decides the length of the result.
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    const int got = GetWindowText(buf.data(), n + 1);
    rString = CString(buf.data(), got);
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH));
}

// Visible and disabled are read from the widget, minimised and maximised from the flags, and the
// remaining bits from the stored style. A child counts as visible by its own setting even inside a
// hidden parent, whereas IsWindowVisible also requires its parents to be shown.
DWORD CWnd::GetStyle() const
{
    if (!m_pImpl)
        return 0;
    DWORD s = m_pImpl->m_style & ~(WS_VISIBLE | WS_DISABLED);
    if (m_pImpl->m_widget) {
        QWidget* w = m_pImpl->m_widget;
        if ((m_pImpl->m_style & WS_CHILD) ? w->isVisibleTo(w->parentWidget()) : w->isVisible())
            s |= WS_VISIBLE;
        if (w->testAttribute(Qt::WA_ForceDisabled))
            s |= WS_DISABLED;
    }
    if (m_pImpl->m_minimized)
        s |= WS_MINIMIZE;
    if (m_pImpl->m_maximized)
        s |= WS_MAXIMIZE;
    return s;
}

DWORD CWnd::GetExStyle() const
{
    return m_pImpl ? m_pImpl->m_exStyle : 0;
}

// FALSE also means that nothing had to change, as when a bit is removed that was not set; no
// message is sent then. Passing SWP_FRAMECHANGED in nFlags additionally lays the scroll bars out
// through SetWindowPos.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    if (!m_pImpl)
        return FALSE;
    const DWORD old = GetStyle();
    const DWORD now = (old & ~dwRemove) | dwAdd;
    if (now == old)
        return FALSE;
    SetWindowLong(GWL_STYLE, static_cast<LONG>(now));
    if (nFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    if (!m_pImpl)
        return FALSE;
    const DWORD old = m_pImpl->m_exStyle;
    const DWORD now = (old & ~dwRemove) | dwAdd;
    if (now == old)
        return FALSE;
    SetWindowLong(GWL_EXSTYLE, static_cast<LONG>(now));
    if (nFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

LONG CWnd::GetWindowLong(int nIndex) const
{
    if (!m_pImpl)
        return 0;
    switch (nIndex) {
    case GWL_STYLE:
        return static_cast<LONG>(GetStyle());
    case GWL_EXSTYLE:
        return static_cast<LONG>(m_pImpl->m_exStyle);
    case GWL_ID:
        return m_pImpl->m_id;
    case GWL_USERDATA:
        return m_pImpl->m_userData;
    default:
        return 0;
    }
}

LONG CWnd::SetWindowLong(int nIndex, LONG value)
{
    if (!m_pImpl)
        return 0;
    const LONG old = GetWindowLong(nIndex);
    CWndImpl* impl = m_pImpl;
    switch (nIndex) {
    case GWL_STYLE: {
        const DWORD s = static_cast<DWORD>(value);
        // WS_CHILD is settled at creation, so the present bit is kept whatever the caller passes.
        // Visible and disabled are not stored; below they become ShowWindow and EnableWindow calls
        // if they differ from the current state.
        impl->m_style = (impl->m_style & WS_CHILD) | (s & ~(WS_CHILD | WS_VISIBLE | WS_DISABLED));
        if ((s ^ static_cast<DWORD>(old)) & WS_VISIBLE)
            ShowWindow((s & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
        if ((s ^ static_cast<DWORD>(old)) & WS_DISABLED)
            EnableWindow(!(s & WS_DISABLED));
        const bool ownBars = !impl->m_class || impl->m_class->ScrollStylesShowBars();
        impl->m_barVisible[0] = ownBars && (s & WS_HSCROLL) != 0;
        impl->m_barVisible[1] = ownBars && (s & WS_VSCROLL) != 0;
        impl->LayoutScrollBars();
        SendMessage(WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE), 0);
        break;
    }
    case GWL_EXSTYLE:
        impl->m_exStyle = static_cast<DWORD>(value);
        if (impl->m_widget && impl->m_widget->isWindow()) {
            const bool top = (impl->m_exStyle & WS_EX_TOPMOST) != 0;
            // Changing a window flag makes Qt hide the widget, so a visible window has to be shown
            // again. The comparison leaves a window alone whose flag is already right.
            if (impl->m_widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != top) {
                const bool vis = impl->m_widget->isVisible();
                impl->m_widget->setWindowFlag(Qt::WindowStaysOnTopHint, top);
                if (vis)
                    impl->m_widget->show();
            }
        }
        impl->LayoutScrollBars();
        break;
    case GWL_ID:
        impl->m_id = value;
        break;
    case GWL_USERDATA:
        impl->m_userData = value;
        break;
    default:
        return 0;
    }
    return old;
}

// ---------------------------------------------------------------- geometry

QPoint CWndImpl::ClientOrigin() const
{
    // The edges add up: with WS_EX_CLIENTEDGE, WS_BORDER without a caption, and a 20-pixel menu
    // bar, the origin is (3, 23). Conversions between client and widget coordinates have to go
    // through this point, or content shifts under the border or the menu bar.
    int b = 0;
    if (m_exStyle & WS_EX_CLIENTEDGE)
        b += 2;
    if (m_exStyle & WS_EX_STATICEDGE)
        b += 1;
    // A captioned window's frame belongs to the window manager.
    if ((m_style & WS_BORDER) && (m_style & WS_CAPTION) != WS_CAPTION)
        b += 1;
    // The menu bar sits above the client area.
    return QPoint(b, b + m_menuBarHeight);
}

QRect CWndImpl::ClientRectInWidget() const
{
    if (!m_widget)
        return QRect();
    const QPoint o = ClientOrigin();
    // The x of the origin is the border width, so it is taken off twice in both directions, the
    // menu bar once. A widget of 200 by 100 with a 2-pixel border, no menu bar and a vertical bar
    // of 16 has a client area of 180 by 96. Sizes stop at zero.
    int w = m_widget->width() - 2 * o.x();
    int h = m_widget->height() - 2 * o.x() - m_menuBarHeight;
    const int extent = QApplication::style() ? m_widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    if (m_barVisible[1])
        w -= extent;
    if (m_barVisible[0])
        h -= extent;
    return QRect(o.x(), o.y(), vl_max(w, 0), vl_max(h, 0));
}

namespace {
UINT ScrollCodeOf(int action)
{
    // The vertical names serve both directions, because the horizontal codes have the same
    // numbers: SB_LINEDOWN equals SB_LINERIGHT. An action not listed ends the scrolling.
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    default:
        return SB_ENDSCROLL;
    }
}
} // namespace

// Makes a bar when it is first needed, places it beside the client area and copies range, page and
// position from m_scroll into it. m_scroll is the master and the Qt bar only displays it. A bar no
// longer wanted is hidden and kept for reuse.
void CWndImpl::LayoutScrollBars()
{
    if (!m_widget)
        return;
    const QRect client = ClientRectInWidget();
    const int extent = m_widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int bar = 0; bar < 2; ++bar) {
        if (!m_barVisible[bar]) {
            if (m_bars[bar])
                m_bars[bar]->hide();
            continue;
        }
        if (!m_bars[bar]) {
            auto* sb = new VlScrollBar(bar ? Qt::Vertical : Qt::Horizontal, m_widget);
            m_bars[bar] = sb;
            HWND self = reinterpret_cast<HWND>(this);
            const UINT msg = bar ? WM_VSCROLL : WM_HSCROLL;
            QObject::connect(sb, &QAbstractSlider::actionTriggered, sb, [this, self, sb, msg, bar](int action) {
                // Actions that come in while the window is still handling the previous one are
                // dropped, so scroll handlers do not nest.
                if (!IsWindow(self) || m_inScrollNotify)
                    return;
                // The window moves its own scroll box: put the engine's back until it does.
                const int wanted = sb->sliderPosition();
                m_inScrollNotify = true;
                const UINT code = ScrollCodeOf(action);
                const SCROLLINFO before = m_scroll[bar];
                // The message has room for 16 bits of the wanted position. A window with a larger
                // range reads the full value through GetScrollInfo with SIF_TRACKPOS.
                m_scroll[bar].nTrackPos = wanted;
                m_wnd->SendMessage(msg, MAKEWPARAM(code, static_cast<WORD>(wanted)), 0);
                if (IsWindow(self)) {
                    // If the window did not change its position, the box goes back to where it
                    // was. During a drag it is left under the pointer.
                    if (m_scroll[bar].nPos == before.nPos && code != SB_THUMBTRACK)
                        sb->setSliderPosition(m_scroll[bar].nPos);
                }
                m_inScrollNotify = false;
            });
            QObject::connect(sb, &QAbstractSlider::sliderReleased, sb, [this, self, sb, msg]() {
                if (!IsWindow(self))
                    return;
                // Releasing the box reports its final place as SB_THUMBPOSITION, followed by
                // SB_ENDSCROLL if the window still exists after the first message.
                const int pos = sb->sliderPosition();
                m_wnd->SendMessage(msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(pos)), 0);
                if (IsWindow(self))
                    m_wnd->SendMessage(msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
            });
        }
        QScrollBar* sb = m_bars[bar];
        // QRect::right() and bottom() name the last pixel inside the rectangle, so the bars begin
        // one further on.
        if (bar)
            sb->setGeometry(client.right() + 1, client.top(), extent, client.height());
        else
            sb->setGeometry(client.left(), client.bottom() + 1, client.width(), extent);
        const SCROLLINFO& si = m_scroll[bar];
        const int page = static_cast<int>(si.nPage);
        // Qt's maximum is the last position the box can reach, not the end of the range: 0 to 99
        // with a page of 10 gives 99 - 9 = 90. Signals are blocked, so showing the window's own
        // values is not announced as a change.
        sb->blockSignals(true);
        sb->setRange(si.nMin, vl_max(si.nMin, si.nMax - vl_max(page - 1, 0)));
        sb->setPageStep(page > 0 ? page : 10);
        sb->setValue(si.nPos);
        sb->blockSignals(false);
        sb->show();
    }
}

void CWndImpl::SendSizeIfChanged()
{
    if (!m_widget || !m_created)
        return;
    const QRect client = ClientRectInWidget();
    // The client size is compared, not the widget's, so a scroll bar or menu bar that appears also
    // leads to WM_SIZE. The new size is stored before the message goes out, so a handler that
    // causes another layout at the same size does not recurse.
    if (m_sizeKnown && client.size() == m_lastSize)
        return;
    m_sizeKnown = true;
    m_lastSize = client.size();
    LayoutScrollBars();
    const UINT kind = m_minimized ? SIZE_MINIMIZED : (m_maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
    m_wnd->SendMessage(WM_SIZE, kind, PackPoint(client.width(), client.height()));
}

// Follows the rectangle a top-level window returns to from minimised or maximised. The flags and
// Qt's own state are both tested, because the two can differ for a moment while a window manager
// changes the state. eventFilter searches the earlier rectangles when such a resize arrived too
// early.
void CWndImpl::TrackNormalRect()
{
    if (!m_widget || !m_created || !m_widget->isWindow() || m_minimized || m_maximized)
        return;
    if (m_widget->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect now = m_widget->geometry();
    if (now == m_normalRect)
        return;
    // Shifts the history one place on and drops the oldest entry. Source and target overlap, so
    // the copy has to run from the back: A, B, C becomes A, A, B, and the first place is then
    // overwritten.
    std::copy_backward(std::begin(m_earlierNormalRects), std::end(m_earlierNormalRects) - 1,
                       std::end(m_earlierNormalRects));
    m_earlierNormalRects[0] = m_normalRect;
    m_normalRect = now;
}

void CWndImpl::SendMoveIfChanged()
{
    if (!m_widget || !m_created)
        return;
    // The position reported is that of the client area: relative to the parent's client area for a
    // child, on the screen for a top-level window. The latter uses geometry() because pos()
    // includes the window manager's frame.
    QPoint pos = m_widget->pos();
    if (!(m_style & WS_CHILD))
        pos = m_widget->geometry().topLeft();
    else if (CWnd* parent = m_wnd->GetParent())
        pos -= parent->GetImpl()->ClientOrigin();
    pos += ClientOrigin();
    if (pos == m_lastPos)
        return;
    m_lastPos = pos;
    m_wnd->SendMessage(WM_MOVE, 0, PackPoint(pos.x(), pos.y()));
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    *lpRect = RECT{0, 0, 0, 0};
    if (m_pImpl && m_pImpl->m_desktop) {
        const QRect r = PrimaryScreenRect();
        *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return;
    }
    if (!m_pImpl || !m_pImpl->m_widget)
        return;
    QWidget* w = m_pImpl->m_widget;
    // geometry() leaves out the window manager's frame, so a captioned window's rectangle starts
    // at its content. ClientScreenOrigin uses the same corner, which keeps the two consistent.
    const QPoint tl = w->isWindow() ? w->geometry().topLeft() : w->mapToGlobal(QPoint(0, 0));
    *lpRect = RECT{tl.x(), tl.y(), tl.x() + w->width(), tl.y() + w->height()};
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    *lpRect = RECT{0, 0, 0, 0};
    if (!m_pImpl)
        return;
    if (m_pImpl->m_desktop) {
        const QRect screen = PrimaryScreenRect();
        *lpRect = RECT{0, 0, screen.width(), screen.height()};
        return;
    }
    const QRect r = m_pImpl->ClientRectInWidget();
    *lpRect = RECT{0, 0, r.width(), r.height()};
}

namespace {
QPoint ClientScreenOrigin(const CWnd* wnd)
{
    // The common base of the conversions below. A window without a widget gives (0, 0), so its
    // points pass through unchanged.
    CWndImpl* impl = wnd->GetImpl();
    if (impl && impl->m_desktop)
        return PrimaryScreenRect().topLeft();
    if (!impl || !impl->m_widget)
        return QPoint();
    QWidget* w = impl->m_widget;
    const QPoint tl = w->isWindow() ? w->geometry().topLeft() : w->mapToGlobal(QPoint(0, 0));
    return tl + impl->ClientOrigin();
}
} // namespace

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    const QPoint o = ClientScreenOrigin(this);
    lpPoint->x += o.x(), lpPoint->y += o.y();
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    const QPoint o = ClientScreenOrigin(this);
    static_cast<CRect*>(lpRect)->OffsetRect(o.x(), o.y());
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    const QPoint o = ClientScreenOrigin(this);
    lpPoint->x -= o.x(), lpPoint->y -= o.y();
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    const QPoint o = ClientScreenOrigin(this);
    static_cast<CRect*>(lpRect)->OffsetRect(-o.x(), -o.y());
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    // A null target stands for the screen. From a client area at (100, 50) to one at (80, 40), the
    // point (5, 5) becomes (25, 15).
    const QPoint from = ClientScreenOrigin(this);
    const QPoint to = pwndTo ? ClientScreenOrigin(pwndTo) : QPoint();
    for (UINT i = 0; i < nCount; ++i)
        lpPoint[i].x += from.x() - to.x(), lpPoint[i].y += from.y() - to.y();
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    // A RECT is laid out as two consecutive points, so both corners go through the point version.
    MapWindowPoints(pwndTo, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// Geometry comes first, then stacking, then showing, hiding and frame layout. WM_SIZE and WM_MOVE
// follow only if the client area really changed. Their handlers may destroy the window, hence the
// handle tests between the last steps.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    if (!m_pImpl || !m_pImpl->m_widget)
        return FALSE;
    CWndImpl* impl = m_pImpl;
    QWidget* w = impl->m_widget;
    QRect g = w->geometry();
    if (!(nFlags & SWP_NOMOVE)) {
        QPoint p(x, y);
        if ((impl->m_style & WS_CHILD) && GetParent())
            p += GetParent()->m_pImpl->ClientOrigin();
        g.moveTopLeft(p);
    }
    if (!(nFlags & SWP_NOSIZE))
        g.setSize(QSize(vl_max(cx, 0), vl_max(cy, 0)));
    if (g != w->geometry())
        w->setGeometry(g);
    if (!(nFlags & SWP_NOZORDER)) {
        // The special order values arrive as the m_hWnd of the object passed in. They are compared
        // as plain values and not looked up as windows.
        HWND after = pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr;
        const CWnd* afterWnd = pWndInsertAfter;
        if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
            const bool top = after == HWND_TOPMOST;
            if (top)
                impl->m_exStyle |= WS_EX_TOPMOST;
            else
                impl->m_exStyle &= ~WS_EX_TOPMOST;
            if (w->isWindow()) {
                const bool vis = w->isVisible();
                w->setWindowFlag(Qt::WindowStaysOnTopHint, top);
                if (vis)
                    w->show();
            }
            w->raise();
        } else if (after == HWND_BOTTOM) {
            w->lower();
        } else if (after == HWND_TOP || !afterWnd) {
            // A null pWndInsertAfter without SWP_NOZORDER counts as the top, which is what
            // BringWindowToTop relies on.
            w->raise();
        } else if (afterWnd->m_pImpl && afterWnd->m_pImpl->m_widget) {
            // "After" in window order is "under" it.
            w->stackUnder(afterWnd->m_pImpl->m_widget);
        }
    }
    if (nFlags & SWP_SHOWWINDOW)
        ShowWindow((nFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (nFlags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    if (nFlags & SWP_FRAMECHANGED)
        impl->LayoutScrollBars();
    if (IsWindow(m_hWnd))
        impl->SendSizeIfChanged();
    if (IsWindow(m_hWnd))
        impl->SendMoveIfChanged();
    if (IsWindow(m_hWnd) && !(nFlags & SWP_NOREDRAW) && !(nFlags & (SWP_NOMOVE | SWP_NOSIZE)))
        w->update();
    return TRUE;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

// Returns whether the window was visible before, not whether the call worked. WM_SHOWWINDOW goes
// out before the widget changes, and only when visibility is about to change; its handler may
// destroy the window, so the handle is checked before going on.
BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_pImpl || !m_pImpl->m_widget)
        return FALSE;
    CWndImpl* impl = m_pImpl;
    QWidget* w = impl->m_widget;
    const BOOL wasVisible = (GetStyle() & WS_VISIBLE) != 0;
    const bool show = nCmdShow != SW_HIDE;
    if (show != static_cast<bool>(wasVisible))
        SendMessage(WM_SHOWWINDOW, show, 0);
    if (!IsWindow(m_hWnd))
        return wasVisible;
    const bool noActivate = nCmdShow == SW_SHOWNA || nCmdShow == SW_SHOWNOACTIVATE || nCmdShow == SW_SHOWMINNOACTIVE ||
        nCmdShow == SW_MINIMIZE;
    // Set anew on each call, so that showing without activation once does not carry over to the
    // next show.
    w->setAttribute(Qt::WA_ShowWithoutActivating, noActivate);
    switch (nCmdShow) {
    case SW_HIDE:
        w->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        // The normal rectangle is saved only when the normal state is being left. Going from
        // maximised to minimised must not overwrite it with the screen-sized one. m_maximized
        // stays set meanwhile, so the state under the minimised one is still known.
        if (!impl->m_minimized && !impl->m_maximized)
            impl->m_normalRect = w->geometry();
        impl->m_minimized = true;
        if (w->isWindow())
            w->showMinimized();
        else
            w->show();
        break;
    case SW_SHOWMAXIMIZED:
        if (!impl->m_minimized && !impl->m_maximized)
            impl->m_normalRect = w->geometry();
        impl->m_minimized = false;
        impl->m_maximized = true;
        if (w->isWindow()) {
            // The offscreen engine does not maximise: fill the work area ourselves.
            if (QScreen* s = QGuiApplication::primaryScreen())
                w->setGeometry(s->availableGeometry());
            w->showMaximized();
        } else if (GetParent()) {
            CRect r;
            GetParent()->GetClientRect(&r);
            w->setGeometry(QRect(GetParent()->m_pImpl->ClientOrigin(), QSize(r.Width(), r.Height())));
            w->show();
        }
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (impl->m_minimized || impl->m_maximized) {
            // The engine restores a geometry of its own: ours is set after it.
            const QRect normal = impl->m_normalRect;
            // The rectangle was copied beforehand because showNormal can raise resize and move
            // events, and with both flags cleared TrackNormalRect would record the intermediate
            // geometry over it.
            impl->m_minimized = impl->m_maximized = false;
            if (w->isWindow())
                w->showNormal();
            if (normal.isValid())
                w->setGeometry(normal);
        }
        w->show();
        break;
    default:
        w->show();
        break;
    }
    if (show && !noActivate && w->isWindow())
        w->activateWindow();
    impl->SendSizeIfChanged();
    impl->SendMoveIfChanged();
    return wasVisible;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    if (!m_pImpl || !m_pImpl->m_widget || !lpwndpl)
        return FALSE;
    CWndImpl* impl = m_pImpl;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(WINDOWPLACEMENT);
    const bool visible = (GetStyle() & WS_VISIBLE) != 0;
    // Minimised is tested first: a window minimised from the maximised state has both flags set,
    // and reports itself as minimised with the maximised state noted in flags.
    if (impl->m_minimized) {
        wp.showCmd = SW_SHOWMINIMIZED;
        if (impl->m_maximized)
            wp.flags |= WPF_RESTORETOMAXIMIZED;
    } else if (impl->m_maximized) {
        wp.showCmd = SW_SHOWMAXIMIZED;
    } else {
        wp.showCmd = visible ? SW_SHOWNORMAL : SW_HIDE;
    }
    QRect normal = (impl->m_minimized || impl->m_maximized) && impl->m_normalRect.isValid()
        ? impl->m_normalRect
        : impl->m_widget->geometry();
    // A child's rectangle is given in its parent's client coordinates. SetWindowPlacement adds the
    // same origin back, so a placement that is read and set again leaves the window where it was.
    if ((impl->m_style & WS_CHILD) && GetParent())
        normal.translate(-GetParent()->m_pImpl->ClientOrigin());
    wp.ptMinPosition = POINT{-1, -1};
    wp.ptMaxPosition = POINT{-1, -1};
    wp.rcNormalPosition =
        RECT{normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
    *lpwndpl = wp;
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    if (!m_pImpl || !m_pImpl->m_widget || !lpwndpl)
        return FALSE;
    CWndImpl* impl = m_pImpl;
    const RECT& r = lpwndpl->rcNormalPosition;
    QRect normal(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if ((impl->m_style & WS_CHILD) && GetParent())
        normal.translate(GetParent()->m_pImpl->ClientOrigin());
    impl->m_normalRect = normal;
    const UINT cmd = lpwndpl->showCmd;
    if (cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE || cmd == SW_SHOWMINNOACTIVE) {
        impl->m_widget->setGeometry(normal);
        // Both flags are set before ShowWindow runs. It then sees that the normal state has
        // already been left and keeps the rectangle stored above.
        impl->m_maximized = (lpwndpl->flags & WPF_RESTORETOMAXIMIZED) != 0;
        impl->m_minimized = true;
        ShowWindow(static_cast<int>(cmd));
    } else if (cmd == SW_SHOWMAXIMIZED) {
        impl->m_minimized = impl->m_maximized = false;
        impl->m_widget->setGeometry(normal);
        ShowWindow(SW_SHOWMAXIMIZED);
        // Stored again, because with the flags cleared ShowWindow has just recorded the widget's
        // geometry as the normal rectangle, and that may differ from the one asked for.
        impl->m_normalRect = normal;
    } else {
        impl->m_minimized = impl->m_maximized = false;
        impl->m_widget->setGeometry(normal);
        if (cmd != SW_HIDE)
            ShowWindow(static_cast<int>(cmd));
        else
            ShowWindow(SW_HIDE);
    }
    if (IsWindow(m_hWnd)) {
        impl->SendSizeIfChanged();
        impl->SendMoveIfChanged();
    }
    return TRUE;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    if (!m_pImpl || !m_pImpl->m_widget)
        return;
    CRect mine;
    GetWindowRect(&mine);
    CRect area;
    CWnd* centre = pAlternateOwner ? pAlternateOwner : ((GetStyle() & WS_CHILD) ? GetParent() : GetOwner());
    // A window of its own that a child window owns (a dialog opened from a list pane)
    // centres over the window that child sits in, as the user sees it.
    if (!(GetStyle() & WS_CHILD) && centre && (centre->GetStyle() & WS_CHILD))
        if (CWnd* top = centre->GetTopLevelParent())
            centre = top;
    // A child is centred in its parent's client area and in those coordinates. Other windows are
    // placed on the screen, over the owner if it is visible and not minimised, else on the work
    // area.
    if (GetStyle() & WS_CHILD) {
        if (centre)
            centre->GetClientRect(&area);
    } else {
        const QRect avail = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                             : QRect(0, 0, 1024, 768);
        if (centre && centre->IsWindowVisible() && !centre->IsIconic())
            centre->GetWindowRect(&area);
        else
            area = CRect(avail.left(), avail.top(), avail.left() + avail.width(), avail.top() + avail.height());
    }
    // With an owner from 100 to 500 and a window 200 wide, x is (100 + 500) / 2 - 100 = 200, so
    // the window covers 200 to 400.
    int x = (area.left + area.right) / 2 - mine.Width() / 2;
    int y = (area.top + area.bottom) / 2 - mine.Height() / 2;
    if (!(GetStyle() & WS_CHILD)) {
        // Keep the window on the work area.
        const QRect avail = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                             : QRect(0, 0, 1024, 768);
        // The left and top limits are applied last. A window larger than the work area therefore
        // keeps its top left corner on it and runs over at the right and bottom.
        x = vl_max(avail.left(), vl_min(x, avail.left() + avail.width() - mine.Width()));
        y = vl_max(avail.top(), vl_min(y, avail.top() + avail.height() - mine.Height()));
    }
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::BringWindowToTop()
{
    return SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL CWnd::IsWindowVisible() const
{
    if (m_pImpl && m_pImpl->m_desktop)
        return TRUE;
    if (!m_pImpl || !m_pImpl->m_widget)
        return FALSE;
    return m_pImpl->m_widget->isVisible();
}

BOOL CWnd::IsWindowEnabled() const
{
    // Reads the window's own setting: Qt sets WA_ForceDisabled on an explicit setEnabled(false),
    // not on widgets that are disabled through a parent. A control in a disabled dialog still
    // counts as enabled here.
    return m_pImpl && m_pImpl->m_widget && !m_pImpl->m_widget->testAttribute(Qt::WA_ForceDisabled);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!m_pImpl || !m_pImpl->m_widget)
        return FALSE;
    const BOOL wasDisabled = !IsWindowEnabled();
    // Equal values mean the window is already in the state asked for, and neither WM_ENABLE nor a
    // focus change follows. The result tells whether the window was disabled before the call.
    if (static_cast<bool>(wasDisabled) == !bEnable)
        return wasDisabled;
    if (!bEnable && GetFocus() && (GetFocus() == this || IsChild(GetFocus()))) {
        // A top-level window remembers who had the keyboard, for GiveKeyboardBack. A handle is
        // kept and not a pointer, because the control may be destroyed while the window is
        // disabled. For a disabled control the keyboard is simply taken away.
        if (m_pImpl->m_widget->isWindow())
            m_pImpl->m_focusWhenDisabled = GetFocus()->GetSafeHwnd();
        if (QWidget* f = QApplication::focusWidget())
            f->clearFocus();
    }
    m_pImpl->m_widget->setEnabled(bEnable != 0);
    if (!bEnable) {
        // Disabling a window leaves the windows it owns as they were; only its child
        // controls follow it. The toolkit disables every descendant, owned windows
        // included, so those that were not disabled on their own come back.
        const auto descendants = m_pImpl->m_widget->findChildren<QWidget*>();
        for (QWidget* w : descendants)
            if (w->isWindow() && !w->testAttribute(Qt::WA_ForceDisabled) &&
                (VlHandleFromWidget(w) || qobject_cast<QDialog*>(w))) // a message box, say
                w->setEnabled(true);
    }
    SendMessage(WM_ENABLE, bEnable != 0);
    // Enabled again while it is the active window (a modal window over it has just gone):
    // the keyboard comes back as on activation.
    if (bEnable && m_pImpl && m_pImpl->m_widget && m_pImpl->m_widget->isWindow() &&
        QApplication::activeWindow() == m_pImpl->m_widget)
        m_pImpl->GiveKeyboardBack();
    return wasDisabled;
}

BOOL CWnd::IsIconic() const
{
    return m_pImpl && m_pImpl->m_minimized;
}
BOOL CWnd::IsZoomed() const
{
    // A window minimised from the maximised state keeps m_maximized, so it counts as iconic and
    // not as zoomed until it is restored.
    return m_pImpl && m_pImpl->m_maximized && !m_pImpl->m_minimized;
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    SendMessage(WM_SETREDRAW, bRedraw != 0);
}

void CWnd::Invalidate(BOOL bErase)
{
    InvalidateRect(nullptr, bErase);
}

namespace {
// The windows whose update region has parts the engine has not been given yet.
std::vector<QPointer<CWndImpl>>& WindowsWithPendingUpdates()
{
    // An entry turns null when its CWndImpl is deleted, so the flush passes over windows that went
    // away after they were invalidated.
    static std::vector<QPointer<CWndImpl>> windows;
    return windows;
}

// A client rectangle in widget coordinates; the whole widget for none.
QRect WidgetRectOf(CWndImpl* impl, LPCRECT lpRect)
{
    if (!lpRect)
        return impl->m_widget->rect();
    const QPoint o = impl->ClientOrigin();
    return QRect(lpRect->left + o.x(), lpRect->top + o.y(), lpRect->right - lpRect->left, lpRect->bottom - lpRect->top);
}
} // namespace

void CWndImpl::FlushPendingUpdate()
{
    if (m_pendingUpdate.isEmpty())
        return;
    // Taken out before it is handed over, so the second of two flushes, from the program's loop
    // and from the queued call, finds nothing left to do.
    const QRegion region = m_pendingUpdate;
    m_pendingUpdate = QRegion();
    if (m_widget)
        m_widget->update(region);
}

void VlFlushPendingUpdates()
{
    std::vector<QPointer<CWndImpl>> windows;
    // Swapped into a local first: a window invalidated while this runs enters the fresh list and
    // does not disturb the loop.
    windows.swap(WindowsWithPendingUpdates());
    for (const QPointer<CWndImpl>& impl : windows)
        if (impl)
            impl->FlushPendingUpdate();
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL)
{
    if (!m_pImpl || !m_pImpl->m_widget)
        return;
    // A null rectangle means the whole widget, borders included, and an empty one is ignored. The
    // area is only collected in m_pendingUpdate here, which is what allows ValidateRect to take
    // parts out again before Qt hears of them.
    const QRect area = WidgetRectOf(m_pImpl, lpRect);
    if (area.isEmpty())
        return;
    CWndImpl* impl = m_pImpl;
    // Only the step from empty to non-empty enters the window in the list and queues a flush, so a
    // series of calls costs one entry. The queued call is tied to impl and is dropped if impl is
    // deleted first.
    if (impl->m_pendingUpdate.isEmpty()) {
        WindowsWithPendingUpdates().push_back(impl);
        // Also handed over when the engine runs events without the program's loop.
        QMetaObject::invokeMethod(
            impl, [impl] { impl->FlushPendingUpdate(); }, Qt::QueuedConnection);
    }
    impl->m_pendingUpdate += area;
}

// The engine keeps its own update region, which nothing can take parts from: the region
// validated here is what was invalidated since the loop last handed it over, so a paint
// that follows does not repaint it. What the window system exposes is always painted.
void CWnd::ValidateRect(LPCRECT lpRect)
{
    if (!m_pImpl || !m_pImpl->m_widget)
        return;
    if (!lpRect)
        m_pImpl->m_pendingUpdate = QRegion();
    else
        m_pImpl->m_pendingUpdate -= WidgetRectOf(m_pImpl, lpRect);
}

void CWnd::UpdateWindow()
{
    if (!m_pImpl || !m_pImpl->m_widget)
        return;
    // The collected area goes to Qt first, then repaint() paints within this call: WM_ERASEBKGND
    // and WM_PAINT have run when it returns.
    m_pImpl->FlushPendingUpdate();
    if (m_pImpl->m_widget->isVisible())
        m_pImpl->m_widget->repaint();
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags)
{
    // Invalidating comes before painting, so a call with both flags shows the new content before
    // it returns.
    if (flags & RDW_INVALIDATE)
        InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow();
    return TRUE;
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL) const
{
    if (lpRect)
        *lpRect = RECT{0, 0, 0, 0};
    return FALSE;
}

// ---------------------------------------------------------------- scroll bars

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL)
{
    if (!m_pImpl || !lpScrollInfo || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    SCROLLINFO& si = m_pImpl->m_scroll[nBar];
    const UINT mask = lpScrollInfo->fMask;
    if (mask & SIF_RANGE)
        si.nMin = lpScrollInfo->nMin, si.nMax = lpScrollInfo->nMax;
    if (mask & SIF_PAGE)
        si.nPage = lpScrollInfo->nPage;
    if (mask & SIF_POS)
        si.nPos = lpScrollInfo->nPos;
    // Keep the page and position inside the range, as the controls do.
    const int span = si.nMax - si.nMin + 1;
    if (static_cast<int>(si.nPage) > span)
        si.nPage = static_cast<UINT>(vl_max(span, 0));
    // The last position that still fills the page: with a range of 0 to 99 and a page of 10 it is
    // 90, so a position of 95 becomes 90. A page of 0 lets the position run to the end of the
    // range.
    const int maxPos = si.nMax - vl_max(static_cast<int>(si.nPage) - 1, 0);
    si.nPos = vl_max(si.nMin, vl_min(si.nPos, maxPos));
    if (mask & (SIF_RANGE | SIF_PAGE)) {
        // A bar of a window with the scroll style is hidden when nothing can scroll.
        const bool needed = si.nMax > si.nMin && static_cast<int>(si.nPage) < span;
        const DWORD styleBit = nBar ? WS_VSCROLL : WS_HSCROLL;
        // With a range of 0 to 99 the span is 100, so a page of 100 hides the bar unless
        // SIF_DISABLENOSCROLL is given. The style bit follows the bar, so GetStyle reports what is
        // shown. A call that sets the position alone leaves visibility as it is.
        if (needed || (mask & SIF_DISABLENOSCROLL)) {
            m_pImpl->m_barVisible[nBar] = true;
            m_pImpl->m_style |= styleBit;
        } else {
            m_pImpl->m_barVisible[nBar] = false;
            m_pImpl->m_style &= ~styleBit;
        }
    }
    // A bar that appears or goes changes the client size, so WM_SIZE may be sent from inside this
    // call.
    m_pImpl->LayoutScrollBars();
    m_pImpl->SendSizeIfChanged();
    // This is the position after limiting, and it can be 0 for a successful call.
    return si.nPos;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const
{
    if (!m_pImpl || !lpScrollInfo || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    const SCROLLINFO& si = m_pImpl->m_scroll[nBar];
    // The mask in the structure wins, and the argument counts only when that mask is 0. Fields
    // outside the mask keep what the caller had in them.
    const UINT mask = lpScrollInfo->fMask ? lpScrollInfo->fMask : nMask;
    if (mask & SIF_RANGE)
        lpScrollInfo->nMin = si.nMin, lpScrollInfo->nMax = si.nMax;
    if (mask & SIF_PAGE)
        lpScrollInfo->nPage = si.nPage;
    if (mask & SIF_POS)
        lpScrollInfo->nPos = si.nPos;
    if (mask & SIF_TRACKPOS)
        lpScrollInfo->nTrackPos = si.nTrackPos;
    return TRUE;
}

// Returns the position before the call. The new one passes through the limits of SetScrollInfo, so
// GetScrollPos may give less than was asked for.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    const int old = GetScrollPos(nBar);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(nBar, &si, bRedraw);
    return old;
}

int CWnd::GetScrollPos(int nBar) const
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(nBar, &si);
    return si.nPos;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(nBar, &si, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    GetScrollInfo(nBar, &si);
    if (lpMinPos)
        *lpMinPos = si.nMin;
    if (lpMaxPos)
        *lpMaxPos = si.nMax;
}

int CWnd::GetScrollLimit(int nBar) const
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(nBar, &si);
    return vl_max(si.nMin, si.nMax - vl_max(static_cast<int>(si.nPage) - 1, 0));
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    if (!m_pImpl)
        return;
    // SB_HORZ and SB_VERT are 0 and 1, so the bar number serves directly as the index into the
    // pairs of bars and flags.
    for (int b = 0; b < 2; ++b)
        if (nBar == SB_BOTH || static_cast<int>(nBar) == b) {
            m_pImpl->m_barVisible[b] = bShow != 0;
            const DWORD bit = b ? WS_VSCROLL : WS_HSCROLL;
            m_pImpl->m_style = bShow ? (m_pImpl->m_style | bit) : (m_pImpl->m_style & ~bit);
        }
    m_pImpl->LayoutScrollBars();
    m_pImpl->SendSizeIfChanged();
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    if (!m_pImpl)
        return FALSE;
    for (int b = 0; b < 2; ++b)
        if ((nSBFlags == SB_BOTH || nSBFlags == b) && m_pImpl->m_bars[b])
            m_pImpl->m_bars[b]->setEnabled(nArrowFlags != 3);
    return TRUE;
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT)
{
    if (!m_pImpl || !m_pImpl->m_widget)
        return;
    const QRect client = m_pImpl->ClientRectInWidget();
    // With a rectangle, Qt moves only the pixels inside it and leaves the child widgets where they
    // are. Without one, the children are moved and the client area is painted anew.
    if (lpRect) {
        const QPoint o = m_pImpl->ClientOrigin();
        m_pImpl->m_widget->scroll(xAmount, yAmount,
                                  QRect(lpRect->left + o.x(), lpRect->top + o.y(), lpRect->right - lpRect->left,
                                        lpRect->bottom - lpRect->top));
        return;
    }
    // Children move with the contents; the scroll bars stay put.
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        if (c->m_pImpl && c->m_pImpl->m_widget)
            c->m_pImpl->m_widget->move(c->m_pImpl->m_widget->pos() + QPoint(xAmount, yAmount));
    m_pImpl->m_widget->update(client);
}

// Works as a toggle: giving the same rectangle a second time removes it, but it has to match
// exactly, or another one is added. The list is in client coordinates, and eventFilter draws it
// after WM_PAINT, so a repaint in between does not lose the marks.
void CWnd::InvertOverlayRect(LPCRECT lpRect)
{
    if (!m_pImpl || !m_pImpl->m_widget || !lpRect)
        return;
    const QRect r(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top);
    if (r.isEmpty())
        return;
    auto& overlay = m_pImpl->m_overlay;
    auto it = std::find(overlay.begin(), overlay.end(), r);
    if (it != overlay.end())
        overlay.erase(it);
    else
        overlay.push_back(r);
    m_pImpl->m_widget->update(r.translated(m_pImpl->ClientOrigin()));
}

int CWnd::GetOverlayRectCount() const
{
    return m_pImpl ? static_cast<int>(m_pImpl->m_overlay.size()) : 0;
}

// ---------------------------------------------------------------- timers

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (*lpfnTimer)(HWND, UINT, UINT_PTR, DWORD))
{
    if (!m_pImpl || !m_pImpl->m_widget)
        return 0;
    // A timer already running under this ID is replaced, so an ID has one Qt timer at a time.
    KillTimer(nIDEvent);
    // Zero is raised to 1 millisecond, because a Qt timer of 0 fires on every pass of the event
    // loop.
    const int qtId = m_pImpl->m_widget->startTimer(static_cast<int>(vl_max<UINT>(nElapse, 1)));
    if (qtId == 0)
        return 0;
    m_pImpl->m_timers[nIDEvent] = CWndImpl::Timer{qtId, lpfnTimer};
    return nIDEvent ? nIDEvent : 1;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    if (!m_pImpl)
        return FALSE;
    auto it = m_pImpl->m_timers.find(nIDEvent);
    if (it == m_pImpl->m_timers.end())
        return FALSE;
    if (m_pImpl->m_widget)
        m_pImpl->m_widget->killTimer(it->second.qtId);
    m_pImpl->m_timers.erase(it);
    // A WM_TIMER for this ID may already be waiting in the queue, since ticks are posted there.
    // Stopping the Qt timer alone would leave it to be delivered.
    VlQueueRemoveTimer(m_hWnd, nIDEvent);
    return TRUE;
}

// ---------------------------------------------------------------- menus, fonts, boxes

CMenu* CWnd::GetMenu() const
{
    return m_pImpl ? m_pImpl->m_menu : nullptr;
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    if (!m_pImpl)
        return FALSE;
    m_pImpl->m_menu = pMenu;
    VlUpdateMenuBar(this);
    return TRUE;
}

void CWnd::DrawMenuBar()
{
    if (m_pImpl && m_pImpl->m_widget)
        VlUpdateMenuBar(this);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return reinterpret_cast<CFont*>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon, reinterpret_cast<LPARAM>(hIcon)));
}

// ---------------------------------------------------------------- engine events

void CWndImpl::GiveKeyboardBack()
{
    if (!m_wnd || !m_widget || !m_widget->isWindow() || !m_widget->isEnabled())
        return;
    // Only a keyboard that a modal window took (it disabled this window) comes back: a window
    // activated otherwise keeps the toolkit's choice.
    const HWND kept = m_focusWhenDisabled;
    if (!kept)
        return;
    // The keyboard already in another window that can take it (a popup this window opened,
    // such as a calculator) stays there.
    if (CWnd* current = CWnd::GetFocus())
        if (current != m_wnd && !m_wnd->IsChild(current) && current->IsWindowVisible() && current->IsWindowEnabled())
            return;
    // Used up here, so that a later ordinary activation does not move the keyboard. If the window
    // already has a visible, enabled focus widget, that one is left alone.
    m_focusWhenDisabled = nullptr;
    QWidget* focus = m_widget->focusWidget();
    if (focus && focus->isVisible() && focus->isEnabled())
        return;
    // The remembered control may since have been destroyed, hidden, disabled or moved to another
    // window. The window itself then gets the keyboard and can pass it on in OnSetFocus.
    CWnd* target = IsWindow(kept) ? CWnd::FromHandle(kept) : nullptr;
    if (!(target && target->IsWindowVisible() && target->IsWindowEnabled() && m_wnd->IsChild(target)))
        target = m_wnd;
    target->SetFocus();
}

namespace {
// The modal window that blocks a top-level window: the innermost modal window running, when
// the window is disabled for it (a modal dialog or message box disables its owner) or owns
// it (a dialog of the toolkit's). Null when the window takes input.
QWidget* ModalWindowBlocking(QWidget* window)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window || !modal->isVisible())
        return nullptr;
    if (!window->isEnabled())
        return modal;
    // The modal window may have a control as its parent, so the climb compares the top-level
    // window of each ancestor.
    for (QWidget* owner = modal->parentWidget(); owner; owner = owner->parentWidget())
        if (owner->window() == window)
            return modal;
    return nullptr;
}
} // namespace

// Turns what Qt reports about the widget into messages. True keeps the event from Qt's own
// handling, false lets it go on: keys, mouse buttons and the painting of plain windows are taken
// over, while resizing, moving and focus changes are only observed. The window may be gone after a
// SendMessage, so self is kept for testing with IsWindow.
bool CWndImpl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget || !m_wnd)
        return false;
    CWnd* wnd = m_wnd;
    HWND self = wnd->m_hWnd;
    auto clientPoint = [this](QPointF p) {
        const QPoint o = ClientOrigin();
        return PackPoint(static_cast<int>(p.x()) - o.x(), static_cast<int>(p.y()) - o.y());
    };
    // Input goes through the thread object's pre-translation first, then the window.
    auto deliverInput = [&](UINT message, WPARAM wParam, LPARAM lParam) -> bool {
        MSG msg{self, message, wParam, lParam, GetTickCount(), {}};
        const QPoint p = QCursor::pos();
        msg.pt = POINT{p.x(), p.y()};
        VlNoteDispatchedInput(msg);
        // Pre-translation may consume the message, which ends the delivery, or destroy the window,
        // so the handle is tested before sending.
        if (VlPreTranslateInput(&msg))
            return true;
        if (IsWindow(self))
            wnd->SendMessage(message, wParam, lParam);
        return true;
    };

    // A disabled window takes no clicks, wheel turns or keys (the toolkit hands them to
    // event filters before it looks at the enabled state), and no close request from its
    // title bar: the owner of a running modal dialog must outlive the dialog.
    if (!m_widget->isEnabled()) {
        switch (event->type()) {
        case QEvent::Close:
            event->ignore();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // The key is not for this window, but whether it is held still counts: a Ctrl
            // let go while a modal window opened must not stay down for the program.
            const auto* ke = static_cast<QKeyEvent*>(event);
            VlNoteKeyEvent(VirtualKeyOf(ke->key()), event->type() == QEvent::KeyPress, ke->modifiers());
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            break;
        }
    }

    // A key a control handed on to its inner widget, which did not take it, comes back up
    // here: it is not a new key press.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && VlIsForwardingKey())
        return false;

    switch (event->type()) {
    case QEvent::Paint: {
        if (m_class && m_class->PaintsItself())
            return false; // controls paint themselves
        const QRect area = static_cast<QPaintEvent*>(event)->rect();
        {
            // This painter has to end before WM_PAINT is sent, because OpenWindowDc then opens
            // another on the same widget. The surrounding block sees to that.
            QPainter painter(m_widget);
            m_erasePainter = &painter;
            {
                CDC eraseDc;
                // The erase handler draws in client coordinates, the border below in widget
                // coordinates, so the shift is undone by the restore after the message.
                painter.save();
                painter.translate(ClientOrigin());
                VlAttachPainter(eraseDc, &painter, m_widget, 96);
                wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(eraseDc.GetSafeHdc()), 0);
                VlDetachPainter(eraseDc);
                if (!IsWindow(self))
                    return true;
                painter.restore();
            }
            m_erasePainter = nullptr;
            const QPoint o = ClientOrigin();
            if (o.x() > 0) {
                painter.setPen(m_widget->palette().color(QPalette::Dark));
                // Draws one frame for each pixel of border, each a pixel further in. The extra -1
                // is needed because drawRect puts the right and bottom lines one pixel beyond the
                // rectangle's size.
                for (int i = 0; i < o.x(); ++i)
                    painter.drawRect(m_widget->rect().adjusted(i, i, -1 - i, -1 - i));
            }
        }
        // Only between here and the reset after WM_PAINT does OpenWindowDc hand out a context that
        // draws on the window.
        m_inPaint = true;
        m_paintRect = area;
        wnd->SendMessage(WM_PAINT);
        if (IsWindow(self)) {
            m_inPaint = false;
            if (m_paintPainter) { // a context left open by its handler
                delete m_paintPainter;
                m_paintPainter = nullptr;
            }
            if (!m_overlay.empty()) {
                QPainter painter(m_widget);
                painter.setClipRect(area);
                painter.translate(ClientOrigin());
                // Inverts what is already painted, whatever the fill colour, so where two
                // rectangles overlap they cancel each other. The clip keeps pixels outside the
                // repainted area, which are inverted already, from being inverted back.
                painter.setCompositionMode(QPainter::RasterOp_NotDestination);
                for (const QRect& r : m_overlay)
                    painter.fillRect(r, Qt::black);
            }
        }
        return true;
    }
    case QEvent::Resize:
        TrackNormalRect();
        SendSizeIfChanged();
        return false;
    case QEvent::Move:
        TrackNormalRect();
        SendMoveIfChanged();
        return false;
    case QEvent::Close:
        // An accepted close event would make Qt hide the widget. It is refused, and the handling
        // of WM_CLOSE decides whether the window goes.
        event->ignore();
        wnd->SendMessage(WM_CLOSE);
        return true;
    case QEvent::Timer: {
        const int qtId = static_cast<QTimerEvent*>(event)->timerId();
        for (auto& [id, t] : m_timers)
            if (t.qtId == qtId) {
                // Ticks are posted, and only when none for this timer is waiting, so a slow
                // handler does not fill the queue.
                if (!VlQueueHasTimer(self, id)) {
                    MSG msg{self, WM_TIMER, id, reinterpret_cast<LPARAM>(t.proc), GetTickCount(), {}};
                    VlQueuePost(msg);
                }
                return true;
            }
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(event);
        const UINT vk = VirtualKeyOf(ke->key());
        const bool down = event->type() == QEvent::KeyPress;
        const bool alt = (ke->modifiers() & Qt::AltModifier) != 0;
        VlNoteKeyEvent(vk, down, ke->modifiers());
        // The low word holds a repeat count of 1, bit 29 stands for Alt, and bits 30 and 31 mark a
        // release, so letting a plain key go gives 0xC0000001. An automatic repeat sets bit 30 on
        // the key-down message.
        DWORD bits = 1 | (alt ? (1u << 29) : 0) | (down ? 0 : 0xC0000000u);
        if (down && ke->isAutoRepeat())
            bits |= 1u << 30;
        const LPARAM lp = static_cast<LPARAM>(bits);
        // Keys without a virtual-key code send no key message. Alt held down, or F10, makes it a
        // system key, which is how DefWindowProc gets to open the menu bar.
        if (vk) {
            const UINT msg =
                alt || vk == VK_F10 ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
            deliverInput(msg, vk, lp);
        }
        // Characters follow the key-down message within the same event, one message for each byte
        // of the converted text; a release sends none. Each delivery may destroy the window, so
        // the handle is tested every time.
        if (down && IsWindow(self) && !ke->text().isEmpty()) {
            const std::string text = vl::Utf8ToCp1252(ke->text().toStdString());
            for (unsigned char ch : text)
                if (IsWindow(self))
                    deliverInput(alt ? WM_SYSCHAR : WM_CHAR, ch, lp);
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        UINT base;
        switch (me->button()) {
        case Qt::LeftButton:
            base = WM_LBUTTONDOWN;
            break;
        case Qt::RightButton:
            base = WM_RBUTTONDOWN;
            break;
        case Qt::MiddleButton:
            base = WM_MBUTTONDOWN;
            break;
        default:
            return false;
        }
        // The messages of a button are numbered in a row: WM_RBUTTONDOWN + 1 is WM_RBUTTONUP and +
        // 2 is WM_RBUTTONDBLCLK.
        const UINT msg = base +
            (event->type() == QEvent::MouseButtonPress         ? 0
                 : event->type() == QEvent::MouseButtonRelease ? 1
                                                               : 2);
        // The event is not passed on to Qt, so the focus change a click brings is made here, and
        // before the button message, whose handler may move the focus elsewhere or destroy the
        // window.
        if (event->type() == QEvent::MouseButtonPress && (m_widget->focusPolicy() & Qt::ClickFocus))
            m_widget->setFocus(Qt::MouseFocusReason);
        deliverInput(msg, MouseKeyFlags(me->buttons(), me->modifiers()), clientPoint(me->position()));
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        QPointF local = me->position();
        QPoint global = me->globalPosition().toPoint();
        if (VlApplyCursorClip(global)) {
            // Outside the confining rectangle: the pointer goes back inside, and the window
            // hears of the point inside.
            QCursor::setPos(global);
            local = QPointF(m_widget->mapFromGlobal(global));
        }
        wnd->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(self), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        if (IsWindow(self))
            deliverInput(WM_MOUSEMOVE, MouseKeyFlags(me->buttons(), me->modifiers()), clientPoint(local));
        return true;
    }
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(event);
        // Whole notches only: fine-grained wheels and touchpads report parts of a notch,
        // which add up here (a turn the other way starts afresh), so that windows that
        // scroll by rows or lines per notch move as far as the wheel went.
        const int turn = we->angleDelta().y();
        if (turn == 0)
            return true;
        if ((turn > 0) != (m_wheelRest > 0))
            m_wheelRest = 0;
        // Limited so that the turn sent below fits the signed 16 bits the message has for it.
        m_wheelRest = vl_max(-30000, vl_min(30000, m_wheelRest + turn));
        // The division drops the part below a whole notch. With WHEEL_DELTA at 120, three turns of
        // 50 add up to 150: the third one sends 120 and leaves 30 for the next.
        const int delta = m_wheelRest / WHEEL_DELTA * WHEEL_DELTA;
        if (delta == 0)
            return true;
        m_wheelRest -= delta;
        // The wheel message carries screen coordinates, unlike the button and move messages, which
        // use client ones.
        const QPoint g = we->globalPosition().toPoint();
        deliverInput(WM_MOUSEWHEEL, MAKEWPARAM(MouseKeyFlags(we->buttons(), we->modifiers()), static_cast<WORD>(delta)),
                     PackPoint(g.x(), g.y()));
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // wParam is 0, so OnSetFocus and OnKillFocus get null for the other window.
        wnd->SendMessage(event->type() == QEvent::FocusIn ? WM_SETFOCUS : WM_KILLFOCUS, 0);
        return false;
    }
    case QEvent::ContextMenu: {
        auto* ce = static_cast<QContextMenuEvent*>(event);
        if (ce->reason() == QContextMenuEvent::Mouse)
            return true; // the right button's release already asked
        const QPoint g = ce->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : ce->globalPos();
        wnd->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(self), PackPoint(g.x(), g.y()));
        return true;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (m_widget->isWindow()) {
            // A window a modal window blocks takes no activation (a click on it, say): the
            // modal window is made active again, so that it keeps the keyboard, and the
            // blocked window hears of nothing.
            if (event->type() == QEvent::WindowActivate)
                if (QWidget* modal = ModalWindowBlocking(m_widget)) {
                    modal->raise();
                    modal->activateWindow();
                    return true;
                }
            wnd->SendMessage(WM_ACTIVATE, event->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0);
            // A window made active whose keyboard went (a modal window over it disabled it)
            // gives it back to the control that had it, else lets the window choose (a frame
            // passes it to its active view, a dialog to its control): the toolkit would take
            // the first control it finds, a frame's Work With box, say.
            if (event->type() == QEvent::WindowActivate && IsWindow(self))
                GiveKeyboardBack();
        }
        return false;
    case QEvent::WindowStateChange: {
        // Also the window manager's doing (the title bar's buttons), not only ShowWindow's.
        const Qt::WindowStates st = m_widget->windowState();
        const bool wasNormal = !m_minimized && !m_maximized;
        m_minimized = st & Qt::WindowMinimized;
        // While the window is minimised the maximised flag keeps its value, so that
        // GetWindowPlacement can still report the state underneath.
        if (!m_minimized)
            m_maximized = st & Qt::WindowMaximized;
        // Some window managers resize before they announce the new state: the screen-sized
        // rectangle was then taken for the normal one, and the one before it is right.
        if (wasNormal && m_maximized && m_widget->isWindow() && m_normalRect == m_widget->geometry()) {
            const QScreen* screen = m_widget->screen();
            const QRect work = screen ? screen->availableGeometry() : QRect();
            // Less the window manager's frame: borders and a title bar.
            auto fillsScreen = [&work](const QRect& r) {
                // On a work area of 1920 by 1040 the limits are 1880 by 920: a rectangle of 1900
                // by 960 counts as filling the screen, one of 1600 by 900 does not.
                return r.width() >= work.width() - 40 && r.height() >= work.height() - 120;
            };
            if (work.isValid() && fillsScreen(m_normalRect))
                for (const QRect& earlier : m_earlierNormalRects)
                    if (earlier.isValid() && !fillsScreen(earlier)) {
                        // The history runs from newest to oldest, so this is the last rectangle
                        // the window had before it was enlarged.
                        m_normalRect = earlier;
                        break;
                    }
        }
        return false;
    }
    default:
        return false;
    }
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    // A null caption is replaced by the application's name.
    return ::MessageBox(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

UINT VlVirtualKeyFromQt(int key)
{
    return VirtualKeyOf(key);
}

void VlRefreshTrackSizes(HWND hWnd)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    QWidget* widget = wnd && wnd->GetImpl() ? wnd->GetImpl()->m_widget.data() : nullptr;
    if (!widget || !widget->isWindow())
        return;
    // The structure is filled with defaults before the window is asked, because a handler may set
    // only some of the fields. Untouched, they leave the size unlimited as far as Qt allows. Only
    // the track sizes are read back.
    MINMAXINFO mmi{};
    const QRect avail = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 1024, 768);
    mmi.ptMaxSize = POINT{avail.width(), avail.height()};
    mmi.ptMaxPosition = POINT{avail.x(), avail.y()};
    mmi.ptMinTrackSize = POINT{0, 0};
    mmi.ptMaxTrackSize = POINT{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    wnd->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    // Brought into Qt's range first: a negative minimum becomes 0, and a maximum above
    // QWIDGETSIZE_MAX is cut to it.
    widget->setMinimumSize(vl_max<LONG>(mmi.ptMinTrackSize.x, 0), vl_max<LONG>(mmi.ptMinTrackSize.y, 0));
    widget->setMaximumSize(vl_min<LONG>(mmi.ptMaxTrackSize.x, QWIDGETSIZE_MAX),
                           vl_min<LONG>(mmi.ptMaxTrackSize.y, QWIDGETSIZE_MAX));
}
