/*
 * Drag events reach a COleDropTarget by two routes that share the map behind Targets(). Events the
 * engine sends to a window pass through a VlWindowDropFilter, which calls the window's target or,
 * when there is none and files are accepted, posts WM_DROPFILES with a block built by MakeDrop. A
 * drag started by DoDragDrop runs in a DragLoop, which filters the application's input, looks up
 * the target under the pointer itself and calls the same handlers. Register and DragAcceptFiles
 * both need the window's filter, so it is removed once neither uses it. The functions near the end
 * feed synthetic events into these routes.
 */
#include "platform/transfer/dragdrop.h"

#include "platform/windows/app.h"
#include "platform/base/codepage.h"
#include "platform/files/file.h"
#include "platform/base/exceptions.h"
#include "platform/transfer/clipboard_qt.h"
#include "platform/windows/wnd_qt.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>

#include <cstring>
#include <map>

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

namespace {

// A file address as the bytes of its path: from the encoded form, so a name that is not
// UTF-8 arrives as it is on disk.
QByteArray LocalFileBytes(const QUrl& url)
{
    // For example "%E9" in the address comes back as the single byte 0xE9; decoding it to a
    // QString first would lose a byte that is not valid UTF-8.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toUtf8());
}

// The file address of a path of the program (escapes undone), built from its bytes.
QUrl LocalFileUrl(const CString& path)
{
    const std::string native = VlToNativePath(path.View());
    if (native.empty() || native[0] != '/')
        return QUrl::fromLocalFile(QString::fromStdString(native));
    return QUrl::fromEncoded(QByteArray("file://") +
                             QByteArray(native.data(), static_cast<qsizetype>(native.size())).toPercentEncoding("/"));
}

DWORD KeyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    DWORD k = 0;
    if (buttons & Qt::LeftButton)
        k |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        k |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        k |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        k |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        k |= MK_CONTROL;
    if (mods & Qt::AltModifier)
        k |= MK_ALT;
    return k;
}

// The reverse of KeyStateOf for the modifier bits; button bits in keys are ignored here and
// handled by ButtonsOf.
Qt::KeyboardModifiers ModifiersOf(DWORD keys)
{
    Qt::KeyboardModifiers m;
    if (keys & MK_SHIFT)
        m |= Qt::ShiftModifier;
    if (keys & MK_CONTROL)
        m |= Qt::ControlModifier;
    if (keys & MK_ALT)
        m |= Qt::AltModifier;
    return m;
}

Qt::MouseButtons ButtonsOf(DWORD keys)
{
    Qt::MouseButtons b;
    if (keys & MK_LBUTTON)
        b |= Qt::LeftButton;
    if (keys & MK_RBUTTON)
        b |= Qt::RightButton;
    if (keys & MK_MBUTTON)
        b |= Qt::MiddleButton;
    return b;
}

// Copy, move and link are carried over and nothing else, so the result never holds
// DROPEFFECT_SCROLL.
DROPEFFECT EffectsOf(Qt::DropActions actions)
{
    DROPEFFECT e = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        e |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        e |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        e |= DROPEFFECT_LINK;
    return e;
}

Qt::DropActions ActionsOf(DROPEFFECT effects)
{
    Qt::DropActions a;
    if (effects & DROPEFFECT_COPY)
        a |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        a |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        a |= Qt::LinkAction;
    return a;
}

// The one action that stands for an effect (a target answers one; move wins over copy).
Qt::DropAction ActionOf(DROPEFFECT effect)
{
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

// Tests the bits in the same order as ActionOf, so the cursor agrees with the action that would be
// reported; no effect gives the forbidden sign.
Qt::CursorShape CursorOf(DROPEFFECT effect)
{
    if (effect & DROPEFFECT_MOVE)
        return Qt::DragMoveCursor;
    if (effect & DROPEFFECT_COPY)
        return Qt::DragCopyCursor;
    if (effect & DROPEFFECT_LINK)
        return Qt::DragLinkCursor;
    return Qt::ForbiddenCursor;
}

// Maps a window to its registered target without owning it. Entries leave through Revoke, or
// through FromWindow once the window no longer exists.
std::map<HWND, COleDropTarget*>& Targets()
{
    static std::map<HWND, COleDropTarget*> targets;
    return targets;
}

// When the handle has no CWnd the point comes back unchanged, still in screen coordinates.
CPoint ClientPointOf(HWND hWnd, QPoint global)
{
    CPoint p(global.x(), global.y());
    if (CWnd* w = CWnd::FromHandle(hWnd))
        w->ScreenToClient(&p);
    return p;
}

// The drop target for a point on the screen: the window under it, or its nearest
// ancestor with a target.
COleDropTarget* TargetAt(QPoint global, HWND* where)
{
    QWidget* w = QApplication::widgetAt(global);
    while (w) {
        // A widget without a window handle, or whose window has no target, is passed over and its
        // parent tried.
        if (HWND h = VlHandleFromWidget(w))
            if (COleDropTarget* t = COleDropTarget::FromWindow(h)) {
                *where = h;
                return t;
            }
        w = w->parentWidget();
    }
    *where = nullptr;
    return nullptr;
}

// ---------------------------------------------------------------- files from the desktop

#pragma pack(push, 4)
struct DropFilesHeader {
    // The names start this many bytes into the block, each ended by a zero, and an empty name ends
    // the list.
    DWORD pFiles; // offset of the first name
    POINT pt;
    BOOL fNC;
    BOOL fWide;
};
#pragma pack(pop)

// Builds the block that NamesOfDrop reads. The caller owns the result, and null means the
// allocation failed.
HDROP MakeDrop(const std::vector<std::string>& names, POINT pt)
{
    // The extra byte is the empty name that closes the list: for "a" and "bc" the size is the
    // header plus 1 + 2 + 3.
    std::size_t size = sizeof(DropFilesHeader) + 1;
    for (const std::string& n : names)
        size += n.size() + 1;
    // GHND fills the block with zeros, and the name terminators rely on that because the loop
    // below copies the characters alone.
    HGLOBAL block = GlobalAlloc(GHND, size);
    if (!block)
        return nullptr;
    auto* p = static_cast<BYTE*>(GlobalLock(block));
    DropFilesHeader h{static_cast<DWORD>(sizeof(DropFilesHeader)), pt, FALSE, FALSE};
    std::memcpy(p, &h, sizeof(h));
    std::size_t at = sizeof(h);
    for (const std::string& n : names) {
        std::memcpy(p + at, n.data(), n.size());
        at += n.size() + 1; // zero from GHND
    }
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

// The names of a drop, read without trusting its offsets.
std::vector<std::string> NamesOfDrop(HDROP hDrop, POINT* pt)
{
    std::vector<std::string> names;
    // The size comes from the heap and not from the block's contents, so it bounds every read
    // below. On an early return *pt is left untouched.
    const std::size_t size = GlobalSize(hDrop);
    if (size < sizeof(DropFilesHeader))
        return names;
    const auto* p = static_cast<const BYTE*>(GlobalLock(hDrop));
    if (!p)
        return names;
    DropFilesHeader h;
    std::memcpy(&h, p, sizeof(h));
    if (pt)
        *pt = h.pt;
    // An offset at or past the end of the block skips the loop and gives an empty list.
    std::size_t at = h.pFiles;
    while (at < size && p[at] != 0) {
        // The search stops at the block's end; a last name without a terminator is left out and
        // ends the list.
        const void* end = std::memchr(p + at, 0, size - at);
        if (!end)
            break;
        const std::size_t len = static_cast<const BYTE*>(end) - (p + at);
        names.emplace_back(reinterpret_cast<const char*>(p + at), len);
        at += len + 1;
    }
    GlobalUnlock(hDrop);
    return names;
}

// The engine's drop events on a window: to its drop target when it has one, else, when it
// takes files, as WM_DROPFILES.
class VlWindowDropFilter : public QObject {
public:
    VlWindowDropFilter(HWND hWnd, QObject* parent) : QObject(parent), m_hWnd(hWnd) {}
    bool m_acceptFiles = false;

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The drop target's handlers are the program's code: what they let out is
        // reported here, as the message dispatch does for handlers of messages.
        try {
            switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove:
            // The enter and move events derive from QDropEvent, so one handler serves all three
            // and tells them apart by type.
            case QEvent::Drop: return Handle(static_cast<QDropEvent*>(event));
            case QEvent::DragLeave:
                // The target hears of a leave only after an enter and before a drop, so its enter
                // and leave calls stay paired.
                if (COleDropTarget* t = COleDropTarget::FromWindow(m_hWnd); t && m_entered)
                    t->OnDragLeave(CWnd::FromHandle(m_hWnd));
                m_entered = false;
                return true;
            default: return false;
            }
        } catch (...) {
            // Cleared so that a later leave event is not passed to a target whose handler has just
            // failed.
            m_entered = false;
            VlReportCaughtException();
            return true;
        }
    }

private:
    bool Handle(QDropEvent* e)
    {
        CWnd* wnd = CWnd::FromHandle(m_hWnd);
        // Returning false lets the event go on to the widget; true stops it here.
        if (!wnd)
            return false;
        // The event's point is relative to the widget, while handlers expect client coordinates.
        // With the client origin at (2, 20), the widget point (12, 30) becomes (10, 10).
        const QPoint widgetPoint = e->position().toPoint();
        const QPoint origin = VlClientOrigin(m_hWnd);
        const CPoint client(widgetPoint.x() - origin.x(), widgetPoint.y() - origin.y());
        const DWORD keys = KeyStateOf(e->buttons(), e->modifiers());
        if (COleDropTarget* t = COleDropTarget::FromWindow(m_hWnd)) {
            // Built anew for each event and gone when it has been handled, so a target must not
            // keep the pointer it is given.
            COleDataObject data;
            data.AttachData(std::make_shared<const VlFormatData>(VlFormatsFromMime(e->mimeData())));
            const DROPEFFECT allowed = EffectsOf(e->possibleActions());
            DROPEFFECT effect = DROPEFFECT_NONE;
            if (e->type() == QEvent::DragEnter) {
                m_entered = true;
                effect = t->OnDragEnter(wnd, &data, keys, client);
            } else if (e->type() == QEvent::DragMove) {
                effect = t->OnDragScroll(wnd, keys, client);
                // A scroll answer holding copy, move or link stands as the effect; one that is
                // empty or has just the scroll bit leaves the decision to OnDragOver.
                if (!(effect & ~DROPEFFECT_SCROLL))
                    effect = t->OnDragOver(wnd, &data, keys, client);
            } else {
                m_entered = false;
                // The drop uses the target's answer to the last enter or move, cut down to what
                // this event offers. When nothing is left, the target gets a leave in place of a
                // drop.
                effect = m_lastEffect & allowed;
                if (effect) {
                    DROPEFFECT done = t->OnDropEx(wnd, &data, effect, allowed, client);
                    // The value -1 means OnDropEx did not handle the drop, so OnDrop decides: TRUE
                    // counts as the whole proposed effect, FALSE as none.
                    if (done == static_cast<DROPEFFECT>(-1))
                        done = t->OnDrop(wnd, &data, effect, client) ? effect : DROPEFFECT_NONE;
                    effect = done;
                } else {
                    t->OnDragLeave(wnd);
                }
            }
            // Removes the scroll bit and any effect the source does not offer before the answer is
            // kept for the next event.
            effect &= allowed;
            m_lastEffect = effect;
            // An enter is accepted even with no effect, because the engine sends no move events
            // after a refused enter and the target could then never change its answer.
            if (e->type() == QEvent::DragEnter || effect) {
                e->setDropAction(ActionOf(effect));
                e->accept();
            } else {
                e->ignore();
            }
            return true;
        }
        // Reached only when the window has no drop target, so a registered target takes precedence
        // over WM_DROPFILES.
        if (!m_acceptFiles || !e->mimeData() || !e->mimeData()->hasUrls())
            return false;
        std::vector<std::string> names;
        // Addresses that are not local files are left out; if none remain the event is refused,
        // yet still kept from the widget.
        for (const QUrl& url : e->mimeData()->urls())
            if (url.isLocalFile())
                names.push_back(VlFromNativePath(LocalFileBytes(url).toStdString()).GetString());
        if (names.empty()) {
            e->ignore();
            return true;
        }
        e->setDropAction(Qt::CopyAction);
        e->accept();
        if (e->type() == QEvent::Drop)
            if (HDROP drop = MakeDrop(names, POINT{client.x, client.y}))
                if (!::PostMessage(m_hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0))
                    DragFinish(drop);
        return true;
    }

    HWND m_hWnd;
    bool m_entered = false;
    // What the target last agreed to, limited to the offered effects; the drop is made with this
    // value.
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
};

// The widget owns its filter and deletes it on destruction. QPointer then reads as null, so a
// stale entry cannot be mistaken for a live filter.
std::map<HWND, QPointer<VlWindowDropFilter>>& Filters()
{
    static std::map<HWND, QPointer<VlWindowDropFilter>> filters;
    return filters;
}

// Returns the live filter of a window, and makes one only when create is set. Null means there is
// no filter and none was made, or the handle has no widget.
VlWindowDropFilter* FilterFor(HWND hWnd, bool create)
{
    auto it = Filters().find(hWnd);
    if (it != Filters().end() && it->second)
        return it->second;
    QWidget* w = VlWidgetFromHandle(hWnd);
    if (!w || !create)
        return nullptr;
    auto* f = new VlWindowDropFilter(hWnd, w);
    w->installEventFilter(f);
    // Without this the engine delivers no drop events to the widget, and the filter would see
    // nothing.
    w->setAcceptDrops(true);
    Filters()[hWnd] = f;
    return f;
}

void DropFilterUnused(HWND hWnd)
{
    VlWindowDropFilter* f = FilterFor(hWnd, false);
    // The filter stays while files are accepted or a target is registered. Callers must therefore
    // clear their flag or map entry before calling.
    if (!f || f->m_acceptFiles || Targets().count(hWnd))
        return;
    if (QWidget* w = VlWidgetFromHandle(hWnd))
        w->setAcceptDrops(false);
    Filters().erase(hWnd);
    delete f;
}

// ---------------------------------------------------------------- the program's own drag

class DragLoop : public QObject {
public:
    DragLoop(std::shared_ptr<const VlFormatData> data, DWORD allowed, LPCRECT startRect)
        : m_allowed(allowed & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK))
    {
        m_object.AttachData(std::move(data));
        // The rectangle is compared with global pointer positions, so it is in screen coordinates.
        // Without one, the drag begins at the first mouse move.
        if (startRect) {
            m_hasStart = true;
            m_start = *startRect;
        }
    }

    DROPEFFECT Run()
    {
        if (!m_allowed)
            return DROPEFFECT_NONE;
        QEventLoop loop;
        m_loop = &loop;
        // Installed on the application, the filter sees input for whichever window it is sent to,
        // ahead of that window.
        qApp->installEventFilter(this);
        // Move only changes the override cursor, so one must be set first; it shows "forbidden"
        // until a target agrees.
        QGuiApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
        // Blocks here while events are processed, until Finish stores the result and quits the
        // loop.
        loop.exec();
        QGuiApplication::restoreOverrideCursor();
        qApp->removeEventFilter(this);
        m_loop = nullptr;
        return m_result;
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // A drop target's handler that fails is reported and ends the drag, with nothing
        // dropped; the program goes on.
        try {
            return Filter(event);
        } catch (...) {
            VlReportCaughtException();
            // Forgotten first, so that Finish does not call OnDragLeave on the target that has
            // just failed.
            m_target = nullptr;
            Finish(DROPEFFECT_NONE, true);
            return true;
        }
    }

private:
    // Mouse and key input is swallowed so that windows do not react to it during the drag; other
    // events, such as painting and timers, pass through.
    bool Filter(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            Move(me->globalPosition().toPoint(), KeyStateOf(me->buttons(), me->modifiers()));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            // Releasing the left or the right button ends the drag; releasing the middle one has
            // no effect.
            if (me->button() == Qt::LeftButton || me->button() == Qt::RightButton)
                Drop(me->globalPosition().toPoint(), KeyStateOf(me->buttons(), me->modifiers()));
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (event->type() == QEvent::KeyPress && ke->key() == Qt::Key_Escape) {
                Finish(DROPEFFECT_NONE, true);
                return true;
            }
            // A change of Ctrl or Shift changes the effect where the pointer rests.
            Qt::KeyboardModifiers mods = ke->modifiers();
            // A key event may carry the modifiers as they were before it, so the bit of the key
            // itself is set from press or release. Pressing Ctrl thus counts as Ctrl down at once.
            const bool down = event->type() == QEvent::KeyPress;
            if (ke->key() == Qt::Key_Control)
                mods.setFlag(Qt::ControlModifier, down);
            if (ke->key() == Qt::Key_Shift)
                mods.setFlag(Qt::ShiftModifier, down);
            if (ke->key() == Qt::Key_Alt)
                mods.setFlag(Qt::AltModifier, down);
            // Key events do not tell the mouse buttons, so those bits are kept from the last
            // state.
            const DWORD keys = (m_keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) | KeyStateOf(Qt::NoButton, mods);
            // Auto-repeat leaves the state as it was, so holding a key does not ask the target
            // again and again.
            if (keys != m_keys && m_started)
                Move(m_last, keys);
            return true;
        }
        default: return false;
        }
    }

    // Finds the target at the point and brings it up to date: a leave for the old target and an
    // enter for a new one, or a scroll and over call when it is unchanged.
    void Move(QPoint global, DWORD keys)
    {
        m_last = global;
        m_keys = keys;
        if (!m_started) {
            // The pointer must leave the start rectangle once; after that, returning into it does
            // not stop the drag.
            if (m_hasStart && CRect(m_start).PtInRect(CPoint(global.x(), global.y())))
                return;
            m_started = true;
        }
        HWND where = nullptr;
        COleDropTarget* target = TargetAt(global, &where);
        if (target != m_target || where != m_where) {
            Leave();
            m_target = target;
            m_where = where;
            m_effect = DROPEFFECT_NONE;
            if (target)
                m_effect = target->OnDragEnter(CWnd::FromHandle(where), &m_object, keys, ClientPointOf(where, global));
        } else if (target) {
            CWnd* wnd = CWnd::FromHandle(where);
            const CPoint client = ClientPointOf(where, global);
            DROPEFFECT e = target->OnDragScroll(wnd, keys, client);
            if (!(e & ~DROPEFFECT_SCROLL))
                e = target->OnDragOver(wnd, &m_object, keys, client);
            m_effect = e;
        }
        // A target may only choose among the effects the source allows.
        if (m_effect & ~(m_allowed | DROPEFFECT_SCROLL))
            m_effect = DROPEFFECT_NONE;
        QGuiApplication::changeOverrideCursor(QCursor(CursorOf(m_effect & m_allowed)));
    }

    void Leave()
    {
        // A window can be destroyed during the drag, so the target is called only while its window
        // exists; the pointers are cleared either way.
        if (m_target && IsWindow(m_where))
            m_target->OnDragLeave(CWnd::FromHandle(m_where));
        m_target = nullptr;
        m_where = nullptr;
    }

    void Drop(QPoint global, DWORD keys)
    {
        if (!m_started) { // released before the pointer left the start area: no drag
            Finish(DROPEFFECT_NONE, false);
            return;
        }
        // The release itself is no move: only a new place asks the target again.
        if (global != m_last)
            Move(global, keys | (m_keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)));
        DROPEFFECT result = DROPEFFECT_NONE;
        const DROPEFFECT effect = m_effect & m_allowed;
        if (m_target && IsWindow(m_where) && effect) {
            CWnd* wnd = CWnd::FromHandle(m_where);
            const CPoint client = ClientPointOf(m_where, global);
            COleDropTarget* target = m_target;
            // Cleared before the handlers run: a target that takes the drop must get no leave from
            // Finish, even if it throws. When no drop is made it stays set, and Finish sends the
            // leave.
            m_target = nullptr;
            result = target->OnDropEx(wnd, &m_object, effect, m_allowed, client);
            if (result == static_cast<DROPEFFECT>(-1))
                result = target->OnDrop(wnd, &m_object, effect, client) ? effect : DROPEFFECT_NONE;
            result &= m_allowed;
        }
        Finish(result, true);
    }

    // Ends Run with this result. leave is false for a release before the drag began, when no
    // target has been entered.
    void Finish(DROPEFFECT result, bool leave)
    {
        if (leave)
            Leave();
        m_result = result;
        if (m_loop)
            m_loop->quit();
    }

    COleDataObject m_object;
    DWORD m_allowed;
    bool m_hasStart = false;
    RECT m_start{};
    // Set by the first move that counts and never cleared; until then a release is no drop and
    // modifier keys are not passed on.
    bool m_started = false;
    QPoint m_last;
    DWORD m_keys = MK_LBUTTON;
    COleDropTarget* m_target = nullptr;
    HWND m_where = nullptr;
    // The current target's last answer, possibly with the scroll bit, which is masked off for the
    // cursor and the drop.
    DROPEFFECT m_effect = DROPEFFECT_NONE;
    DROPEFFECT m_result = DROPEFFECT_NONE;
    QEventLoop* m_loop = nullptr;
};

} // namespace

// ---------------------------------------------------------------- drop targets

COleDropTarget::COleDropTarget() = default;

// The map holds plain pointers, so a target must take itself out before it dies.
COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    // The last test refuses a target that is already registered, even if its window has since
    // gone; it must be revoked first.
    if (!pWnd || !IsWindow(pWnd->GetSafeHwnd()) || m_hWnd)
        return FALSE;
    HWND h = pWnd->GetSafeHwnd();
    if (FromWindow(h))
        return FALSE;
    Targets()[h] = this;
    m_pWnd = pWnd;
    m_hWnd = h;
    FilterFor(h, true);
    return TRUE;
}

// Does nothing when the target is not registered, so calling it twice does no harm.
void COleDropTarget::Revoke()
{
    if (!m_hWnd)
        return;
    auto it = Targets().find(m_hWnd);
    // FromWindow may have removed the entry already, and another target may have registered under
    // the same handle, so only an entry that is this target's own is erased.
    if (it != Targets().end() && it->second == this)
        Targets().erase(it);
    // Must follow the erase, since an entry still in the map would keep the filter in place.
    DropFilterUnused(m_hWnd);
    m_hWnd = nullptr;
    m_pWnd = nullptr;
}

COleDropTarget* COleDropTarget::FromWindow(HWND hWnd)
{
    auto it = Targets().find(hWnd);
    if (it == Targets().end())
        return nullptr;
    if (!IsWindow(hWnd)) { // the window went without revoking
        Targets().erase(it);
        return nullptr;
    }
    return it->second;
}

// These defaults refuse everything, so a target that overrides nothing never accepts a drop;
// OnDropEx answers -1 to pass the drop on to OnDrop.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return static_cast<DROPEFFECT>(-1);
}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }

// ---------------------------------------------------------------- data source drag

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource*)
{
    // The loop installs its filter on the application object, which must therefore exist first.
    VlEnsureGuiEngine();
    DragLoop loop(std::make_shared<const VlFormatData>(m_data), dwEffects, lpRectStartDrag);
    return loop.Run();
}

// ---------------------------------------------------------------- files

void DragAcceptFiles(HWND hWnd, BOOL bAccept)
{
    if (!IsWindow(hWnd))
        return;
    if (bAccept) {
        if (VlWindowDropFilter* f = FilterFor(hWnd, true))
            f->m_acceptFiles = true;
    } else if (VlWindowDropFilter* f = FilterFor(hWnd, false)) {
        // The flag goes first, because DropFilterUnused keeps a filter that still accepts files. A
        // registered target keeps the filter alive all the same.
        f->m_acceptFiles = false;
        DropFilterUnused(hWnd);
    }
}

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch)
{
    const std::vector<std::string> names = NamesOfDrop(hDrop, nullptr);
    if (iFile == 0xFFFFFFFFu)
        return static_cast<UINT>(names.size());
    if (iFile >= names.size())
        return 0;
    const std::string& n = names[iFile];
    if (!lpszFile)
        return static_cast<UINT>(n.size());
    // Needed before the subtraction below, where a zero cch would wrap to a huge count.
    if (cch == 0)
        return 0;
    // A long name is cut to fit: "abcdef" with cch 4 stores "abc" and a zero, and returns 3.
    const std::size_t count = std::min<std::size_t>(n.size(), cch - 1);
    std::memcpy(lpszFile, n.data(), count);
    lpszFile[count] = 0;
    return static_cast<UINT>(count);
}

BOOL DragQueryPoint(HDROP hDrop, POINT* ppt)
{
    // Stays (0, 0) if the block has room for a header but cannot be locked.
    POINT pt{0, 0};
    if (GlobalSize(hDrop) < sizeof(DropFilesHeader))
        return FALSE;
    NamesOfDrop(hDrop, &pt);
    if (ppt)
        *ppt = pt;
    return TRUE;
}

void DragFinish(HDROP hDrop) { GlobalFree(hDrop); }

// ---------------------------------------------------------------- test drivers

void VlQueueDragInput(CWnd* pWnd, CPoint client, VlDragInput input, DWORD keyState)
{
    QWidget* w = pWnd ? VlWidgetFromHandle(pWnd->GetSafeHwnd()) : nullptr;
    if (!w)
        return;
    // Adds the client origin to get a widget point, the opposite of the step in the drop filter.
    const QPoint local = QPoint(client.x, client.y) + VlClientOrigin(pWnd->GetSafeHwnd());
    const QPointF global = w->mapToGlobal(QPointF(local));
    // The event is made when it is delivered: the engine keeps one current point per
    // pointing device, which later events would otherwise move under a waiting one.
    QPointer<QWidget> target(w);
    // Queued, so a test can line up its input before DoDragDrop blocks; the drag's own loop then
    // delivers it in order.
    QMetaObject::invokeMethod(
        w,
        [target, local, global, input, keyState]() {
            if (!target)
                return;
            if (input == VlDragInput::Escape) {
                QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, ModifiersOf(keyState));
                QApplication::sendEvent(target, &e);
            } else if (input == VlDragInput::Move) {
                QMouseEvent e(QEvent::MouseMove, QPointF(local), global, Qt::NoButton, ButtonsOf(keyState),
                              ModifiersOf(keyState));
                QApplication::sendEvent(target, &e);
            } else {
                // The engine reports the buttons still held after a release, so the left one is
                // taken out of the set.
                QMouseEvent e(QEvent::MouseButtonRelease, QPointF(local), global, Qt::LeftButton,
                              ButtonsOf(keyState) & ~Qt::LeftButton, ModifiersOf(keyState));
                QApplication::sendEvent(target, &e);
            }
        },
        Qt::QueuedConnection);
}

namespace {

// Plays enter, move and drop in the order the engine sends them, stopping at the first refusal. It
// takes ownership of mime and deletes it on every path.
DROPEFFECT SendDesktopDrop(CWnd* pWnd, QMimeData* mime, CPoint client, DROPEFFECT offered, DWORD keys)
{
    QWidget* w = pWnd ? VlWidgetFromHandle(pWnd->GetSafeHwnd()) : nullptr;
    if (!w) {
        delete mime;
        return DROPEFFECT_NONE;
    }
    const QPoint local = QPoint(client.x, client.y) + VlClientOrigin(pWnd->GetSafeHwnd());
    const Qt::DropActions actions = ActionsOf(offered);
    const Qt::MouseButtons buttons = ButtonsOf(keys | MK_LBUTTON);
    const Qt::KeyboardModifiers mods = ModifiersOf(keys);
    QDragEnterEvent enter(local, actions, mime, buttons, mods);
    QApplication::sendEvent(w, &enter);
    DROPEFFECT result = DROPEFFECT_NONE;
    // A refused enter ends the sequence without a leave, since nothing was entered.
    if (enter.isAccepted()) {
        QDragMoveEvent move(local, actions, mime, buttons, mods);
        QApplication::sendEvent(w, &move);
        if (move.isAccepted()) {
            QDropEvent drop(QPointF(local), actions, mime, buttons, mods);
            QApplication::sendEvent(w, &drop);
            if (drop.isAccepted())
                result = EffectsOf(drop.dropAction());
        } else {
            // The enter was accepted but the move refused, so a leave closes the sequence and the
            // target can undo what it did on entering.
            QDragLeaveEvent leave;
            QApplication::sendEvent(w, &leave);
        }
    }
    // The events refer to this object without owning it, so it must outlive the last one sent.
    delete mime;
    return result;
}

} // namespace

BOOL VlDropFilesFromDesktop(CWnd* pWnd, const std::vector<CString>& paths, CPoint client)
{
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const CString& p : paths)
        urls.push_back(LocalFileUrl(p));
    mime->setUrls(urls);
    // Only a copy is offered, so a target that answers nothing but move ends up with no effect and
    // the result is FALSE.
    return SendDesktopDrop(pWnd, mime, client, DROPEFFECT_COPY, 0) != DROPEFFECT_NONE;
}

DROPEFFECT VlDropDataFromDesktop(CWnd* pWnd, const VlFormatData& data, CPoint client, DROPEFFECT offered,
                                 DWORD keyState)
{
    return SendDesktopDrop(pWnd, VlMimeFromFormats(data), client, offered, keyState);
}
