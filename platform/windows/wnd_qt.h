// The engine side of windows: shared by the platform's own .cpp files only.
#pragma once

#include "platform/windows/msgloop.h"
#include "platform/windows/wnd.h"

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <map>
#include <vector>

class QDialog;
class QPainter;
class QScrollBar;

// A window class whose windows are made of a particular widget (controls, tooltips).
class VlWindowClass {
public:
    virtual ~VlWindowClass() = default;
    // Makes the widget of a new window; parent may be null for a top-level window.
    virtual QWidget* CreateWidget(CWnd* pWnd, const CREATESTRUCT& cs, QWidget* parent) = 0;
    // The class's own answer where a plain window would use its default; false = not handled.
    virtual bool DefWindowProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
    {
        (void)pWnd, (void)message, (void)wParam, (void)lParam, (void)result;
        return false;
    }
    // Whether WS_HSCROLL and WS_VSCROLL give the window scroll bars of its own. A combo box
    // hands them to its list and shows none itself.
    virtual bool ScrollStylesShowBars() const { return true; }
    // Controls paint their own widget; windows of the program's own classes paint through
    // WM_PAINT as plain windows do.
    virtual bool PaintsItself() const { return true; }
    // The procedure that sees a new window's first message (RegisterClass), or none.
    virtual WNDPROC ClassProcedure() const { return nullptr; }
};
// The registry does not own the class objects; they are usually statics.
void VlRegisterWindowClass(const char* name, VlWindowClass* cls);

// The virtual-key code of an engine key; 0 for keys without one.
UINT VlVirtualKeyFromQt(int key);

class CWndImpl : public QObject {
public:
    explicit CWndImpl(CWnd* wnd) : m_wnd(wnd) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

    CWnd* m_wnd;
    QPointer<QWidget> m_widget;
    VlWindowClass* m_class = nullptr;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    int m_id = 0;
    LONG m_userData = 0;
    // A window procedure put in front of the class's own (GWL_WNDPROC); null: the class's.
    WNDPROC m_wndProc = nullptr;
    CWnd* m_owner = nullptr;
    // The control that had the keyboard when this top-level window was disabled (a modal
    // window opened over it): it gets the keyboard back when the window is active again.
    HWND m_focusWhenDisabled = nullptr;
    // A top-level window that is active and enabled again after a modal window took its
    // keyboard: back to that control, else to the window itself, which passes it on as it
    // chooses (WM_SETFOCUS). Nothing when no modal window took it, or when the keyboard is
    // in another window (a popup of this one's).
    void GiveKeyboardBack();
    CString m_text;
    CString m_className; // as given to CreateEx (empty for an ordinal or none)
    CMenu* m_menu = nullptr;
    QPointer<QWidget> m_menuBar; // shows m_menu on a top-level window (platform/menus/menubar.cpp)
    int m_menuBarHeight = 0;
    class CFont* m_font = nullptr;
    HICON m_icons[2] = {nullptr, nullptr};
    bool m_destroying = false;
    bool m_created = false;
    bool m_desktop = false; // the desktop window: no widget, the primary screen's geometry
    bool m_sizeKnown = false;
    QSize m_lastSize;
    QPoint m_lastPos;
    bool m_minimized = false;
    bool m_maximized = false;
    // The rectangle of a top-level window when neither minimised nor maximised, followed on
    // every move and resize in that state (and the ones before, latest first: see
    // WindowStateChange).
    QRect m_normalRect;
    QRect m_earlierNormalRects[3];
    bool m_redraw = true;
    QPainter* m_erasePainter = nullptr;
    // While WM_PAINT runs: the region being painted, and the painter a CPaintDC opened.
    bool m_inPaint = false;
    QRect m_paintRect;
    QPainter* m_paintPainter = nullptr;
    // The update region (widget coordinates) not yet handed to the engine: invalidation
    // collects here until the message loop next looks for work, so that ValidateRect can
    // still take parts of it back.
    QRegion m_pendingUpdate;
    void FlushPendingUpdate();
    // Modal loop.
    bool m_modal = false;
    bool m_continueModal = false;
    // Timers: our id -> engine id and procedure.
    struct Timer {
        int qtId;
        void (*proc)(HWND, UINT, UINT_PTR, DWORD);
    };
    std::map<UINT_PTR, Timer> m_timers;
    // Scroll bars SB_HORZ, SB_VERT.
    SCROLLINFO m_scroll[2] = {};
    QScrollBar* m_bars[2] = {nullptr, nullptr};
    bool m_barVisible[2] = {false, false};
    bool m_inScrollNotify = false;
    // Wheel turns smaller than a notch (fine-grained wheels and touchpads), kept until they
    // add up to whole notches.
    int m_wheelRest = 0;
    // Inverted overlay rectangles, client coordinates (InvertOverlayRect).
    std::vector<QRect> m_overlay;

    // Distance of the client area from the widget's top-left corner.
    QPoint ClientOrigin() const;
    QRect ClientRectInWidget() const;
    void LayoutScrollBars();
    void SendSizeIfChanged();
    void SendMoveIfChanged();
    void TrackNormalRect();
};

// Builds, rebuilds or removes the menu bar of a top-level window from its menu.
void VlUpdateMenuBar(CWnd* wnd);
// A menu key that reached a window's default handling: the character of Alt+character,
// or F10 (first = true: the first menu). Goes to the menu bar of the window's top-level
// window; false when that has no bar or no item answers.
bool VlMenuBarKey(CWnd* wnd, UINT ch, bool first);

// The cursor clip (ClipCursor): moves a screen point inside it; true when it was outside.
bool VlApplyCursorClip(QPoint& global);

QWidget* VlWidgetFromHandle(HWND hWnd);
HWND VlHandleFromWidget(const QWidget* widget);
// The object FromHandle answers for a window: the object bound to a control the platform
// made, from the moment it is bound.
void VlSetHandleObject(HWND hWnd, CWnd* object);
// The client-area origin in widget coordinates (border and scroll bars excluded).
QPoint VlClientOrigin(HWND hWnd);

// Hands every window's pending update region to the engine (the message loop calls it
// before it lets the engine deliver its events).
void VlFlushPendingUpdates();

// Message-loop hooks that the window layer calls (msgloop.cpp).
void VlQueuePost(const MSG& msg);
void VlQueueRemoveWindow(HWND hWnd);
bool VlQueueHasTimer(HWND hWnd, UINT_PTR id);
void VlQueueRemoveTimer(HWND hWnd, UINT_PTR id);
// An input message made from an engine event: pre-translated by the running thread
// object; true when that consumed it.
bool VlPreTranslateInput(MSG* msg);
void VlNoteDispatchedInput(const MSG& msg);
void VlSetKeyState(int vk, bool down);
// A key event a window of the program got: the key's state, and for any key but a modifier,
// the modifiers the event says are up are no longer held. A modifier let go where the
// program's windows do not see it (in a dialog of the system that its key combination
// opened) would otherwise stay down for every key that follows.
void VlNoteKeyEvent(UINT vk, bool down, Qt::KeyboardModifiers modifiers);
// Raised while a control hands a key on to the toolkit widget inside it: a key that widget
// does not take travels up to the control's own window, which must not take it for a new
// key press (it would hand it on again, without end).
void VlBeginKeyForwarding();
void VlEndKeyForwarding();
bool VlIsForwardingKey();
int VlWindowProcDepth();

// Runs a toolkit dialog (message box, file, colour or folder dialog, the toolbar's
// customise dialog) modally, as QDialog::exec would, but from the program's own loop: posted
// messages and timers keep being served while it runs. A quit request ends the dialog
// (rejected) and is left for the outer loop. Without a modality of its own the dialog is
// made modal to its parent's window, or to the application when it has none. Returns the
// dialog's result.
int VlExecToolkitDialog(QDialog& dialog);
// The top-level widget of a window, for parenting toolkit dialogs to their owner; null for
// none.
QWidget* VlOwnerWidget(HWND owner);
