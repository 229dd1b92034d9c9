/*
 * Emulates a Windows message loop on top of Qt. Posted messages wait in one global queue, while
 * input goes straight to its window through the engine and leaves only a note that it happened.
 * PeekMessage joins these with the quit flag, GetMessage waits on it, and the thread's Run, the
 * modal loops and the toolkit dialog loop all draw from them. A message passes the topmost filter,
 * then pre-translation, then DispatchMessage; toolkit dialogs go straight to dispatch. Modal loops
 * nest and are counted, so that deferred work starts only when the count is back at zero. The
 * state is plain globals without locks, so everything here belongs on one thread.
 */
#include "platform/windows/msgloop.h"
#include "platform/windows/message_filter.h"

#include "platform/base/exception_reports.h"
#include "platform/base/exceptions.h"
#include "platform/windows/app.h"
#include "platform/windows/key_locks.h"
#include "platform/windows/wnd_qt.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {

// Holds posted messages and timers in order of arrival. Quit and seen input are kept as flags
// outside it, so an empty queue does not mean that PeekMessage has nothing to return.
std::deque<MSG> g_queue;
bool g_quitPosted = false;
int g_quitCode = 0;
CWinThread* g_thread = nullptr;
MSG g_lastMsg{};
// Input the engine delivered since the loop last looked: the loop reports it as a
// wake-up message so idle processing runs again after user input.
bool g_inputSeen = false;
// One slot, not a list: several inputs between two looks at the queue are reported as a single
// wake-up carrying the last of them.
MSG g_lastInput{};
// Indexed by virtual key code. Bit 0x80 means the key is down and bit 0x01 is its toggle state,
// the layout that GetKeyState translates from.
BYTE g_keys[256] = {};

int g_modalDepth = 0;
std::deque<std::function<void()>> g_afterModal;
bool g_afterModalScheduled = false;

void RunAfterModal();

void ScheduleAfterModal()
{
    if (g_afterModalScheduled || g_afterModal.empty())
        return;
    g_afterModalScheduled = true;
    // From the loop that goes on after the dialog, not from inside the dialog's own end.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { RunAfterModal(); });
}

void RunAfterModal()
{
    // Cleared before any work runs, so that work which queues more, or ends a dialog of its own,
    // can schedule another pass.
    g_afterModalScheduled = false;
    // The depth is tested again before each item. If a modal loop has started since the timer was
    // set, the rest stays queued and the end of the outermost loop schedules it again.
    while (g_modalDepth == 0 && !g_afterModal.empty()) {
        // The item leaves the queue before it is called, because the call may push new work or run
        // a nested loop that reaches this queue again.
        std::function<void()> fn = std::move(g_afterModal.front());
        g_afterModal.pop_front();
        try {
            fn();
        } catch (...) {
            VlReportCaughtException();
        }
    }
}

// One modal loop running; the deferred work goes once the outermost one has ended.
struct ModalLoopScope {
    ModalLoopScope() { ++g_modalDepth; }
    ~ModalLoopScope()
    {
        if (--g_modalDepth == 0)
            ScheduleAfterModal();
    }
    ModalLoopScope(const ModalLoopScope&) = delete;
    ModalLoopScope& operator=(const ModalLoopScope&) = delete;
};

void Wake()
{
    // Ends a wait inside ProcessEngineEvents(true). Without it a message posted during that wait
    // would sit in the queue until some engine event arrived.
    if (auto* d = QAbstractEventDispatcher::instance())
        d->wakeUp();
}

bool Matches(const MSG& m, HWND hWnd, UINT lo, UINT hi)
{
    if (hWnd && m.hwnd != hWnd)
        return false;
    // Two zeros mean no range filter. A null hWnd likewise accepts messages of every window,
    // including those posted with no window.
    if (lo == 0 && hi == 0)
        return true;
    return m.message >= lo && m.message <= hi;
}

// Timers are low priority: they come out only when nothing else waits.
std::deque<MSG>::iterator FindNext(HWND hWnd, UINT lo, UINT hi)
{
    // Remembers the first matching timer while the search goes on for anything else. With timer A,
    // a command and timer B queued, successive calls that remove give the command, then A, then B.
    auto timer = g_queue.end();
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
        if (!Matches(*it, hWnd, lo, hi))
            continue;
        if (it->message != WM_TIMER)
            return it;
        if (timer == g_queue.end())
            timer = it;
    }
    return timer;
}

// Pre-translation runs the program's code (accelerators, hints, key handling): what it
// lets out is reported, and the message counts as handled so it is not delivered twice.
std::vector<std::function<BOOL(MSG*)>> g_messageFilters;

BOOL GuardedPreTranslate(CWinThread* thread, MSG* msg)
{
    try {
        // Only the topmost filter is asked, so a nested tracking loop hides the filter beneath it.
        // When it answers FALSE the message continues to normal pre-translation.
        if (!g_messageFilters.empty()) {
            // The filter may pop itself: call a copy.
            const auto filter = g_messageFilters.back();
            if (filter(msg))
                return TRUE;
        }
        return thread ? thread->PreTranslateMessage(msg) : AfxWalkPreTranslateTree(nullptr, msg);
    } catch (...) {
        VlNoteFaultSource(VlFaultSourceKind::Other, msg ? msg->hwnd : nullptr, msg ? msg->message : 0);
        VlReportCaughtException();
        return TRUE;
    }
}

void ProcessEngineEvents(bool wait)
{
    VlEnsureGuiEngine();
    VlFlushPendingUpdates();
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    // Qt's processEvents leaves deleteLater requests pending, so they are carried out here. The
    // depth test holds them back while a window procedure runs, whose widget could otherwise be
    // destroyed beneath it.
    if (VlWindowProcDepth() == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void VlQueuePost(const MSG& msg)
{
    g_queue.push_back(msg);
    Wake();
}

void VlQueueRemoveWindow(HWND hWnd)
{
    // Drops what is still queued for a window. A null handle would match the messages that have no
    // window, including the empty one EndModalLoop posts to wake its loop.
    std::erase_if(g_queue, [hWnd](const MSG& m) { return m.hwnd == hWnd; });
}

bool VlQueueHasTimer(HWND hWnd, UINT_PTR id)
{
    return std::any_of(g_queue.begin(), g_queue.end(),
                       [&](const MSG& m) { return m.hwnd == hWnd && m.message == WM_TIMER && m.wParam == id; });
}

void VlQueueRemoveTimer(HWND hWnd, UINT_PTR id)
{
    std::erase_if(g_queue, [&](const MSG& m) { return m.hwnd == hWnd && m.message == WM_TIMER && m.wParam == id; });
}

void VlPushMessageFilter(std::function<BOOL(MSG*)> filter)
{
    g_messageFilters.push_back(std::move(filter));
}

void VlPopMessageFilter()
{
    if (!g_messageFilters.empty())
        g_messageFilters.pop_back();
}

bool VlPreTranslateInput(MSG* msg)
{
    // Engine input never passes through the queue, so this is where its time and position become
    // what GetMessageTime and GetMessagePos answer.
    g_lastMsg = *msg;
    return GuardedPreTranslate(g_thread, msg) != FALSE;
}

void VlNoteDispatchedInput(const MSG& msg)
{
    // Makes the next PeekMessage that finds no matching queued message return a WM_NULL for this
    // input. Only presses and double clicks go on to the reports below; moves and releases count
    // just as activity.
    g_inputSeen = true;
    g_lastInput = msg;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        VlNoteUserInputForReports(msg.hwnd);
        break;
    default:
        break;
    }
}

namespace {
// A count rather than a flag, so that forwarding may nest; each begin needs its matching end.
int g_keyForwarding = 0;
} // namespace

void VlBeginKeyForwarding()
{
    ++g_keyForwarding;
}
void VlEndKeyForwarding()
{
    --g_keyForwarding;
}
bool VlIsForwardingKey()
{
    return g_keyForwarding > 0;
}

void VlSetKeyState(int vk, bool down)
{
    if (vk <= 0 || vk > 255)
        return;
    // Auto-repeat must not flip the toggle, hence the test for the key being up. From 0x00 a press
    // gives 0x81, a repeat keeps 0x81, the release leaves 0x01, and the next press gives 0x80.
    if (down && !(g_keys[vk] & 0x80))
        g_keys[vk] ^= 0x01; // toggle on each press
    g_keys[vk] = static_cast<BYTE>(down ? (g_keys[vk] | 0x80) : (g_keys[vk] & ~0x80));
}

void VlNoteKeyEvent(UINT vk, bool down, Qt::KeyboardModifiers modifiers)
{
    if (vk)
        VlSetKeyState(static_cast<int>(vk), down);
    static constexpr struct {
        Qt::KeyboardModifier modifier;
        int keys[3];
    } kModifierKeys[] = {{Qt::ShiftModifier, {VK_SHIFT, VK_LSHIFT, VK_RSHIFT}},
                         {Qt::ControlModifier, {VK_CONTROL, VK_LCONTROL, VK_RCONTROL}},
                         {Qt::AltModifier, {VK_MENU, VK_LMENU, VK_RMENU}}};
    // A modifier's own event may or may not count the modifier itself: only other keys tell.
    for (const auto& m : kModifierKeys)
        for (const int key : m.keys)
            if (static_cast<int>(vk) == key)
                return;
    // Clears modifiers whose release was never seen here. If Shift was let go while another
    // program had the keyboard, the next plain letter arrives without ShiftModifier and all three
    // Shift entries lose their down bit; the toggle bits stay.
    for (const auto& m : kModifierKeys)
        if (!(modifiers & m.modifier))
            for (const int key : m.keys)
                g_keys[key] = static_cast<BYTE>(g_keys[key] & ~0x80);
}

LONG GetMessageTime()
{
    return static_cast<LONG>(g_lastMsg.time);
}
DWORD GetCurrentThreadId()
{
    return 1;
}

DWORD GetMessagePos()
{
    // Packs x into the low and y into the high 16 bits. Positions left of or above the origin are
    // negative, so a caller has to read each half back as a signed value.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(g_lastMsg.pt.x), static_cast<WORD>(g_lastMsg.pt.y)));
}

SHORT GetKeyState(int virtKey)
{
    if (virtKey <= 0 || virtKey > 255)
        return 0;
    // The engine's answer can only add to the recorded state: a key counts as down when either
    // source says so. The left and right variants of a modifier cannot be told apart by the
    // engine, so both then report down.
    bool down = (g_keys[virtKey] & 0x80) != 0;
    // Modifiers and buttons are also known to the engine, whoever saw their events.
    if (QCoreApplication::instance()) {
        const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
        const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
        switch (virtKey) {
        case VK_SHIFT:
        case VK_LSHIFT:
        case VK_RSHIFT:
            down = down || (mods & Qt::ShiftModifier);
            break;
        case VK_CONTROL:
        case VK_LCONTROL:
        case VK_RCONTROL:
            down = down || (mods & Qt::ControlModifier);
            break;
        case VK_MENU:
        case VK_LMENU:
        case VK_RMENU:
            down = down || (mods & Qt::AltModifier);
            break;
        case VK_LBUTTON:
            down = down || (buttons & Qt::LeftButton);
            break;
        case VK_RBUTTON:
            down = down || (buttons & Qt::RightButton);
            break;
        case VK_MBUTTON:
            down = down || (buttons & Qt::MiddleButton);
            break;
        default:
            break;
        }
    }
    // A key that is down sets the top bit, which makes the SHORT negative, so callers may test
    // either for a value below zero or for 0x8000. The toggle bit comes from the recorded state
    // alone.
    return static_cast<SHORT>((down ? 0x8000 : 0) | (g_keys[virtKey] & 0x01));
}

namespace {
bool g_keyLocksKnown = false;
} // namespace

void VlNoteKeyLocks(bool capsLock, bool numLock)
{
    // Replaces only the toggle bit and keeps the down bit, so learning the lock state while the
    // key is held does not release it.
    g_keys[VK_CAPITAL] = static_cast<BYTE>((g_keys[VK_CAPITAL] & ~0x01) | (capsLock ? 0x01 : 0));
    g_keys[VK_NUMLOCK] = static_cast<BYTE>((g_keys[VK_NUMLOCK] & ~0x01) | (numLock ? 0x01 : 0));
    g_keyLocksKnown = true;
}

bool VlAreKeyLocksKnown()
{
    return g_keyLocksKnown;
}

SHORT GetAsyncKeyState(int virtKey)
{
    // Answers from the same table as GetKeyState, with the toggle bit masked off.
    return static_cast<SHORT>(GetKeyState(virtKey) & 0x8000);
}

namespace {
VlMessageBeepHook g_beepHook = nullptr;
} // namespace

VlMessageBeepHook VlSetMessageBeepHook(VlMessageBeepHook hook)
{
    // The previous hook is handed back so that a caller can restore it later. A hook that is set
    // replaces the sound altogether.
    const VlMessageBeepHook previous = g_beepHook;
    g_beepHook = hook;
    return previous;
}

BOOL MessageBeep(UINT type)
{
    if (g_beepHook) {
        g_beepHook(type);
        return TRUE;
    }
    if (QCoreApplication::instance())
        QApplication::beep();
    return TRUE;
}

UINT RegisterWindowMessage(LPCSTR name)
{
    static std::map<std::string, UINT> names;
    if (!name || !*name)
        return 0;
    auto it = names.find(name);
    if (it != names.end())
        return it->second;
    // Ids follow the order of first registration: the first name gets 0xC000, the second 0xC001,
    // and a known name gets its earlier id. They hold for this run only and must not be stored.
    const UINT id = 0xC000 + static_cast<UINT>(names.size());
    names.emplace(name, id);
    return id;
}

void PostQuitMessage(int exitCode)
{
    // Only raises a flag. PeekMessage looks at it after the queue and the seen input, so messages
    // already posted are still handled before the loop ends.
    g_quitPosted = true;
    g_quitCode = exitCode;
    Wake();
}

BOOL PostThreadMessage(DWORD, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The thread id is ignored, as there is a single queue and GetCurrentThreadId gives one
    // constant.
    return PostMessage(nullptr, message, wParam, lParam);
}

BOOL PeekMessage(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    // Engine events run on every look, even one that removes nothing, so window code may run
    // inside this call. PM_NOYIELD skips them only while something is queued.
    if (!(removeFlags & PM_NOYIELD) || g_queue.empty())
        ProcessEngineEvents(false);
    // The search has to come after the engine events, since their handlers may post or erase
    // messages and so invalidate an iterator taken earlier.
    auto it = FindNext(hWnd, filterMin, filterMax);
    if (it != g_queue.end()) {
        *msg = *it;
        if (removeFlags & PM_REMOVE) {
            g_queue.erase(it);
            g_lastMsg = *msg;
        }
        return TRUE;
    }
    if (g_inputSeen) {
        // Input was handled by its window already: report it once so loops see activity.
        *msg = g_lastInput;
        msg->hwnd = nullptr;
        msg->message = WM_NULL;
        // Carries the original message number, which lets IsIdleMessage recognise a mouse move.
        // The null window and WM_NULL together tell the loops that there is nothing left to
        // dispatch.
        msg->wParam = g_lastInput.message;
        if (removeFlags & PM_REMOVE)
            g_inputSeen = false;
        return TRUE;
    }
    if (g_quitPosted && ((filterMin == 0 && filterMax == 0) || (filterMin <= WM_QUIT && WM_QUIT <= filterMax))) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0, GetTickCount(), {}};
        if (removeFlags & PM_REMOVE)
            g_quitPosted = false;
        return TRUE;
    }
    return FALSE;
}

BOOL GetMessage(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax)
{
    for (;;) {
        // An engine event that ends the wait need not yield a message, so the queue is looked at
        // again each time round. At WM_QUIT the message is filled in before FALSE is returned, and
        // callers read the exit code from its wParam.
        if (PeekMessage(msg, hWnd, filterMin, filterMax, PM_REMOVE))
            return msg->message != WM_QUIT;
        ProcessEngineEvents(true);
    }
}

BOOL TranslateMessage(const MSG*)
{
    return FALSE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg || (msg->message == WM_NULL && msg->hwnd == nullptr))
        return 0;
    // A timer with a callback carries the function's address in lParam and is called directly, not
    // through a window. An exception is reported here so that it does not unwind the loop that
    // dispatched it.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<void (*)(HWND, UINT, UINT_PTR, DWORD)>(msg->lParam);
        try {
            proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        } catch (...) {
            VlNoteFaultSource(VlFaultSourceKind::Timer, msg->hwnd, msg->wParam);
            VlReportCaughtException();
        }
        return 0;
    }
    CWnd* wnd = CWnd::FromHandle(msg->hwnd);
    return wnd ? wnd->SendMessage(msg->message, msg->wParam, msg->lParam) : 0;
}

BOOL VlHasQueuedMessages()
{
    // All three sources PeekMessage can draw on are tested; a look at the queue alone would miss a
    // pending quit.
    return !g_queue.empty() || g_quitPosted || g_inputSeen;
}

int VlModalLoopDepth()
{
    return g_modalDepth;
}

namespace {
// The windows whose modal loops run, outermost first.
std::vector<HWND>& ModalWindows()
{
    static std::vector<HWND> windows;
    return windows;
}

struct ModalWindowScope {
    explicit ModalWindowScope(HWND window) { ModalWindows().push_back(window); }
    ~ModalWindowScope() { ModalWindows().pop_back(); }
    ModalWindowScope(const ModalWindowScope&) = delete;
    ModalWindowScope& operator=(const ModalWindowScope&) = delete;
};
} // namespace

CWnd* VlInnermostModalWindow()
{
    const std::vector<HWND>& windows = ModalWindows();
    // Searched from the innermost outwards, skipping windows already destroyed or hidden: a dialog
    // that has closed may still be listed until its loop unwinds.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (IsWindow(*it))
            if (CWnd* window = CWnd::FromHandle(*it); window->IsWindowVisible())
                return window;
    return nullptr;
}

void VlCallWhenNoModalLoop(std::function<void()> fn)
{
    if (!fn)
        return;
    // Always from the loop, never inside the caller: the caller may be an engine signal (a
    // socket's), and the work may run a dialog of its own.
    g_afterModal.push_back(std::move(fn));
    if (g_modalDepth == 0 && QCoreApplication::instance())
        ScheduleAfterModal();
}

int VlExecToolkitDialog(QDialog& dialog)
{
    VlEnsureGuiEngine();
    QWidget* parent = dialog.parentWidget();
    // Taken before the dialog shows, while the active window and the focus are still those of the
    // caller.
    const VlModalReturn back = VlNoteModalReturn(parent ? VlHandleFromWidget(parent->window()) : nullptr);
    // Declared before the modal scope and therefore destroyed after it: the depth goes down first,
    // then activation and focus go back, on every way out.
    struct GiveBack {
        const VlModalReturn& back;
        ~GiveBack() { VlApplyModalReturn(back); }
    } giveBack{back};
    ModalLoopScope modal;
    if (dialog.windowModality() == Qt::NonModal)
        dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    bool finished = false;
    const QMetaObject::Connection done =
        QObject::connect(&dialog, &QDialog::finished, &dialog, [&finished](int) { finished = true; });
    dialog.show();
    // The dialog's own events come through the engine; the program's messages are
    // dispatched as a message box's loop would (no pre-translation: keys belong to the box).
    while (!finished && dialog.isVisible()) {
        MSG msg;
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // PeekMessage has already cleared the quit flag, so it is raised again with the
                // same exit code for the loop outside; the dialog itself ends as rejected.
                PostQuitMessage(static_cast<int>(msg.wParam));
                dialog.reject();
                break;
            }
            DispatchMessage(&msg);
            continue;
        }
        // PeekMessage runs engine events, and one of them may have closed the dialog. Waiting
        // without this second test would block until some unrelated event came.
        if (!finished && dialog.isVisible())
            ProcessEngineEvents(true);
    }
    QObject::disconnect(done);
    if (dialog.isVisible())
        dialog.hide();
    return dialog.result();
}

QWidget* VlOwnerWidget(HWND owner)
{
    QWidget* w = owner ? VlWidgetFromHandle(owner) : nullptr;
    return w ? w->window() : nullptr;
}

BOOL VlShowActiveAndWait(CWnd* wnd, int timeoutMs)
{
    QWidget* widget = wnd ? VlWidgetFromHandle(wnd->GetSafeHwnd()) : nullptr;
    if (!widget)
        return FALSE;
    QWidget* top = widget->window();
    // Where the program put the keyboard before the window showed; the toolkit otherwise puts a
    // window that first becomes active on its first control, whatever the window would choose.
    CWnd* placed = CWnd::GetFocus();
    CWnd* window = CWnd::FromHandle(VlHandleFromWidget(top));
    // True when the focus was already on this window or one of its children, in which case that
    // choice is kept below.
    const bool programPlaced = placed && window && (placed == window || window->IsChild(placed));
    QElapsedTimer waited;
    waited.start();
    bool shown = false;
    while (!shown && waited.elapsed() < timeoutMs) {
        QWindow* handle = top->windowHandle();
        // Visible alone is not enough: it is set as soon as showing is requested, while isExposed
        // tells that the window system has put the window on screen.
        shown = top->isVisible() && handle && handle->isExposed();
        if (!shown)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Done after a timeout as well, so the window is activated even when FALSE is returned. Focus
    // is set only if the program had not placed it or it has since left the window.
    if (window && window->IsWindowEnabled()) {
        window->SetActiveWindow();
        CWnd* focus = CWnd::GetFocus();
        if (!programPlaced || !focus || (focus != window && !window->IsChild(focus)))
            window->SetFocus();
    }
    // What became due meanwhile (the first paint) is done before anything else shows.
    QCoreApplication::processEvents();
    return shown;
}

VlModalReturn VlNoteModalReturn(HWND owner)
{
    VlModalReturn back;
    QWidget* top = VlOwnerWidget(owner);
    if (!top)
        top = QApplication::activeWindow();
    // The owner's top-level window is preferred; the active window is used only when the owner is
    // null or has no widget.
    back.active = top ? VlHandleFromWidget(top) : nullptr;
    back.focus = GetFocus();
    return back;
}

void VlApplyModalReturn(const VlModalReturn& back)
{
    CWnd* owner = back.active && IsWindow(back.active) ? CWnd::FromHandle(back.active) : nullptr;
    // The owner may have been closed, hidden or disabled while the dialog ran; activation and
    // focus are then left as they are.
    if (!owner || !owner->IsWindowVisible() || !owner->IsWindowEnabled())
        return;
    owner->SetActiveWindow();
    CWnd* focus = back.focus && IsWindow(back.focus) ? CWnd::FromHandle(back.focus) : nullptr;
    // The old control gets the keyboard back only if it still exists, can take input and belongs
    // to the owner. Otherwise the owner receives the focus and may pass it on.
    if (focus && focus->IsWindowVisible() && focus->IsWindowEnabled() && (focus == owner || owner->IsChild(focus))) {
        focus->SetFocus();
        return;
    }
    owner->SetFocus();
}

// ---------------------------------------------------------------- CWinThread

CWinThread::CWinThread() : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_msgCur{}, m_nExitCode(0), m_nMsgLast(0)
{
    // The first object constructed becomes the thread that AfxGetThread returns; later ones do not
    // replace it, and the destructor clears the pointer only for that same object.
    if (!g_thread)
        g_thread = this;
}

CWinThread::~CWinThread()
{
    if (g_thread == this)
        g_thread = nullptr;
}

CWinThread* AfxGetThread()
{
    return g_thread;
}

CWnd* AfxGetMainWnd()
{
    return g_thread ? g_thread->GetMainWnd() : nullptr;
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // Relies on m_msgCur still holding the WM_QUIT that ended PumpMessage, whose wParam is the
    // code given to PostQuitMessage.
    return m_nExitCode = static_cast<int>(m_msgCur.wParam);
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        // Bring the main window's command states up to date, as menus and bars show them.
        if (CWnd* main = GetMainWnd())
            if (main->GetSafeHwnd() && main->IsWindowVisible()) {
                main->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
                main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
            }
    }
    // TRUE for count 0 and FALSE for count 1, so this version is called twice per idle phase and
    // does its updating on the first call only.
    return lCount < 1;
}

BOOL AfxWalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND h = pMsg->hwnd; h;) {
        CWnd* w = CWnd::FromHandle(h);
        if (!w)
            break;
        if (w->PreTranslateMessage(pMsg))
            return TRUE;
        if (h == hWndStop)
            break;
        // A handler may have destroyed its own window even though it answered FALSE. The walk must
        // stop before w is used again to find the parent.
        if (!IsWindow(h))
            return FALSE;
        // Only child windows lead on to a parent, so the walk ends at a popup or dialog and does
        // not reach its owner.
        CWnd* parent = (w->GetStyle() & WS_CHILD) ? w->GetParent() : nullptr;
        h = parent ? parent->GetSafeHwnd() : nullptr;
    }
    return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    CWnd* main = GetMainWnd();
    HWND stop = main ? main->GetSafeHwnd() : nullptr;
    if (AfxWalkPreTranslateTree(stop, pMsg))
        return TRUE;
    // The main window also sees messages for its popups and other top-level windows.
    if (main && main->GetSafeHwnd() && pMsg->hwnd) {
        CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        // The top-level test keeps the main window from being asked twice, since the walk above
        // already passes through it for its own children.
        if (target && target->GetTopLevelParent() != main && main->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_NULL && pMsg->hwnd == nullptr && pMsg->wParam == WM_MOUSEMOVE) {
        // A mouse that did not move is no reason for another idle pass.
        const CPoint pt(pMsg->pt);
        // Both conditions matter: any other message in between changes m_nMsgLast, so a mouse move
        // at the same point then counts as activity again.
        if (pt == m_ptCursorLast && m_nMsgLast == WM_MOUSEMOVE)
            return FALSE;
        m_ptCursorLast = pt;
        m_nMsgLast = WM_MOUSEMOVE;
        return TRUE;
    }
    m_nMsgLast = pMsg->message;
    // A timer is a reason for an idle pass: the frame's once-a-second timer is what keeps the
    // status bar's clock and command states current while nobody touches the program.
    return pMsg->message != WM_PAINT;
}

BOOL CWinThread::PumpMessage()
{
    if (!GetMessage(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (m_msgCur.hwnd == nullptr && m_msgCur.message == WM_NULL)
        return TRUE; // input already dispatched by its window
    if (!GuardedPreTranslate(this, &m_msgCur))
        DispatchMessage(&m_msgCur);
    return TRUE;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    MSG peek;
    for (;;) {
        // Idle calls go on while nothing waits and OnIdle asks for more. After that bIdle stays
        // FALSE and PumpMessage below blocks until a message comes.
        while (bIdle && !PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            BOOL more = FALSE;
            try {
                more = OnIdle(lIdleCount++);
            } catch (...) {
                // An idle step that fails is reported once; idle work waits for the next
                // message rather than failing again at once.
                VlNoteFaultSource(VlFaultSourceKind::Upkeep);
                VlReportCaughtException();
            }
            if (!more)
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            // Looks at the message PumpMessage has just left in m_msgCur; a repeated move at the
            // same point or a WM_PAINT does not restart the idle phase.
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL AfxPumpMessage()
{
    if (g_thread)
        return g_thread->PumpMessage();
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0))
        return FALSE;
    // Follows the same steps as CWinThread::PumpMessage with a local message, for use when no
    // thread object exists.
    if (!(msg.hwnd == nullptr && msg.message == WM_NULL) && !GuardedPreTranslate(nullptr, &msg))
        DispatchMessage(&msg);
    return TRUE;
}

// ---------------------------------------------------------------- modal loops

int CWnd::RunModalLoop(DWORD dwFlags)
{
    if (!m_pImpl)
        return -1;
    // The handle is copied because the window may be destroyed by any message handled below. The
    // CWnd object must outlive the loop, as its members are still read at the end.
    HWND self = m_hWnd;
    ModalLoopScope modal;
    ModalWindowScope modalWindow(self);
    m_pImpl->m_modal = true;
    m_pImpl->m_continueModal = true;
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // With MLF_SHOWONIDLE a hidden window is shown at the first idle moment, after the messages
    // already waiting have been handled.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    MSG msg;
    for (;;) {
        while (bIdle && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // The window gets WM_KICKIDLE with a rising count until it answers zero.
            // MLF_NOKICKIDLE ends the idle phase after one round without sending anything.
            if (!(dwFlags & MLF_NOKICKIDLE) && !SendMessage(WM_KICKIDLE, 0, lIdleCount++))
                bIdle = FALSE;
            else if (dwFlags & MLF_NOKICKIDLE)
                bIdle = FALSE;
            if (!IsWindow(self) || !m_pImpl || !m_pImpl->m_continueModal)
                goto done;
        }
        do {
            if (!IsWindow(self) || !m_pImpl->m_continueModal)
                goto done;
            if (!GetMessage(&msg, nullptr, 0, 0)) {
                PostQuitMessage(static_cast<int>(msg.wParam)); // leave it for the outer loop
                goto done;
            }
            if (!(msg.hwnd == nullptr && msg.message == WM_NULL)) {
                const BOOL handled = GuardedPreTranslate(AfxGetThread(), &msg);
                if (!handled)
                    DispatchMessage(&msg);
            }
            // Tested straight after dispatch, because the handler may have called EndModalLoop or
            // destroyed the window; the PeekMessage that closes this loop would otherwise run more
            // events first.
            if (!IsWindow(self) || !m_pImpl->m_continueModal)
                goto done;
            if (msg.message != WM_PAINT) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
done:
    if (IsWindow(self) && m_pImpl)
        m_pImpl->m_modal = false;
    return m_nModalResult;
}

BOOL CWnd::ContinueModal()
{
    return m_pImpl && m_pImpl->m_continueModal;
}

void CWnd::EndModalLoop(int nResult)
{
    // Stored before the loop is told to stop, since RunModalLoop returns this value. A second call
    // still replaces the result but posts no further wake-up.
    m_nModalResult = nResult;
    if (m_pImpl && m_pImpl->m_continueModal) {
        m_pImpl->m_continueModal = false;
        // The loop may be waiting inside GetMessage while the engine delivers a click: an
        // empty message makes GetMessage return so the loop sees that it is over. Waking the
        // engine alone left a dialog open, when nothing else came, until the next input.
        MSG wake{};
        wake.message = WM_NULL;
        VlQueuePost(wake);
    }
}

BOOL CWnd::IsInModalLoop() const
{
    return m_pImpl && m_pImpl->m_modal;
}
