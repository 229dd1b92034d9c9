// Helpers for tests: run windows headless, feed them input as the user would, let the
// queue drain, and grab what a window shows into a PNG file.
#pragma once

#include "platform/base/geometry.h"
#include "platform/menus/menu.h"
#include "platform/windows/wnd.h"

#include <functional>
#include <string>
#include <vector>

// How long a test waits at most for what it waits for. A busy machine delivers late, so the
// bound is generous: a wait ends as soon as what it waits for is there, and only a fault
// waits the whole time (and fails rather than hangs).
constexpr int kVlGenerousWaitMilliseconds = 20000;

// Delivers what is waiting (engine events and posted messages) without blocking, until
// nothing is left. The bound is for a queue that never empties (a handler that posts again
// whatever it delivers); a queue that empties returns as soon as it is empty, however busy
// the machine, so the bound is seconds: a loaded machine takes that long over what one at
// rest delivers in milliseconds.
constexpr int kVlDrainMilliseconds = 5000;
void VlPumpPendingMessages(int maxMilliseconds = kVlDrainMilliseconds);
// Delivers messages as they come (waiting for them when none is left) until the condition
// holds; false when it still does not after the time given. For what arrives after the
// queue has drained: a command a closing menu posts, a tip its timer shows, another
// thread's result.
bool VlPumpMessagesUntil(const std::function<bool()>& condition, int maxMilliseconds = kVlGenerousWaitMilliseconds);

// Mouse input in the window's client coordinates; the window gets it through its engine
// events (so pre-translation, capture and focus apply as for real input).
void VlSendMouseClick(CWnd* pWnd, CPoint client, bool right = false, bool doubleClick = false);
// The same as the window system delivers it: to the innermost engine widget under the
// point (the editing widget inside an edit control, say), not to the window's own widget.
void VlSendEngineMouseClick(CWnd* pWnd, CPoint client, bool right = false, bool doubleClick = false);
void VlSendMouseMove(CWnd* pWnd, CPoint client, bool leftHeld = false);
// The left button alone pressed (down) or let go at a client point.
void VlSendMouseButton(CWnd* pWnd, CPoint client, bool down);
// A turn of the mouse wheel over a client point: delta in 120ths of a notch, positive away
// from the user, as the engine reports it (parts of a notch included).
void VlSendMouseWheel(CWnd* pWnd, CPoint client, int delta, bool shift = false, bool ctrl = false);
// Drags the scroll box of the window's own bar (SB_HORZ, SB_VERT) to a position and lets
// go, as the user would with the mouse. FALSE when the bar is not shown.
BOOL VlDragScrollThumb(CWnd* pWnd, int bar, int position);
// A key press and release; text is what the key types (may be empty).
void VlSendKey(CWnd* pWnd, UINT vk, const char* text = "", bool shift = false, bool ctrl = false, bool alt = false);

// Input as the window system delivers it (the path a real mouse and keyboard take): mouse
// input at a screen point goes to the window under it, or to the open menu while one holds
// the pointer; a key goes to the window with the keyboard focus (the open menu while one
// is shown) of pWnd's top-level window. Modifiers are pressed before the key and let go
// after it, so none stays held.
enum class VlMouseAction { Press, Move, Release };
void VlSendSystemMouse(VlMouseAction action, POINT screen, bool leftHeld);
void VlSendSystemKey(CWnd* pWnd, UINT vk, const char* text = "", bool shift = false, bool ctrl = false,
                     bool alt = false);
// The same for a shown top-level window of the engine that has no window object of the
// program's (the help window), found by its title; no modifiers. FALSE when none is shown.
BOOL VlSendSystemKeyToWindowTitled(const char* title, UINT vk);

// The menus shown now (a menu bar's drop-down, TrackPopupMenu's popup and their open
// submenus), outermost first: the menu, where it shows on the screen, its highlighted item
// (-1 for none) and its items' rectangles in the popup.
struct VlShownMenu {
    HMENU menu;
    RECT screen;
    int hot;
    std::vector<RECT> items;
};
std::vector<VlShownMenu> VlShownMenus();
// What the shown menu at that level shows, as COLORREF pixels row by row from its top.
BOOL VlGrabShownMenu(int level, int& width, int& height, std::vector<COLORREF>& pixels);

// What a click on a top-level window does under a window manager before the click itself:
// the toolkit asks for the window to be made active (whether or not a modal window blocks
// it), and the window system makes it so.
void VlSendWindowActivation(CWnd* pWnd);

// A key for the menu being tracked (TrackPopupMenu); FALSE when no menu is open.
BOOL VlSendKeyToMenu(UINT vk, const char* text = "");

// The text the window system shows for the window, in UTF-8: an edit's or a button's
// text, else the window's title.
std::string VlShownText(CWnd* pWnd);

// How the window system shows a window: inside another window (not top-level), as a
// top-level window the window manager frames with its title bar and buttons, as a top-level
// window it manages without a frame, or as a popup it never touches (placed exactly where
// the program puts it and never decorated: menus, drop-down lists, tips).
enum class VlShownWindowKind { Child, Framed, Frameless, Popup };
VlShownWindowKind VlShownKindOfWindow(CWnd* pWnd);
// The top-level window the window system keeps this top-level window above (its transient
// parent), or nullptr for none.
HWND VlShownOwnerWindow(CWnd* pWnd);

// Paints the window (children included) into a picture held for the next call, as the
// screen would show it: what a repaint of the whole window costs, for timing.
BOOL VlRenderWindow(CWnd* pWnd);
// Renders the window (children included) and writes it as a PNG file.
BOOL VlGrabWindowToPng(CWnd* pWnd, const char* path);
// The largest picture of the icon the window system shows for a top-level window; 0 x 0
// for none.
SIZE VlShownWindowIconSize(CWnd* pWnd);
// Builds the popup of a menu for the owner (as TrackPopupMenu shows it), renders it to
// a PNG file and closes it. FALSE for an empty menu.
BOOL VlGrabMenuToPng(CMenu* pMenu, CWnd* pOwner, const char* path);

// Writes a bitmap's pixels as a PNG file (for looking at what a test drew).
BOOL VlSaveBitmapToPng(HBITMAP bitmap, const char* path);
// Reads a PNG file back as COLORREF pixels, row by row from the top.
BOOL VlReadPng(const char* path, int& width, int& height, std::vector<COLORREF>& pixels);

// What the window manager sends when the user closes a top-level window from its title
// bar. TRUE when the window let the toolkit close it.
BOOL VlSendCloseRequest(CWnd* pWnd);
// Maximises (SW_SHOWMAXIMIZED), minimises (SW_SHOWMINIMIZED) or restores (SW_RESTORE) a
// top-level window as its title bar's buttons do: through the toolkit, not ShowWindow.
void VlSetWindowStateFromTitleBar(CWnd* pWnd, int showCmd);
// The toolkit's own modal dialog running now (a message box, file or colour dialog, the
// toolbar's customise dialog): whether there is one, its owner window, and closing it as
// its Cancel or Close button would. VlCloseToolkitDialog answers FALSE when none runs.
BOOL VlToolkitDialogIsRunning();
HWND VlToolkitDialogOwner();
BOOL VlCloseToolkitDialog();
// A safety net for tests that expect their own code to close a toolkit dialog: after the
// time given, any toolkit dialog still running is closed, so a fault fails the test
// instead of hanging it. Zero takes the net away again.
void VlCloseToolkitDialogsAfter(int milliseconds);
// The window the toolkit treats as the modal one now (input to the windows it blocks is
// refused); null for none or for a toolkit dialog of its own.
HWND VlActiveModalWindow();
// The cursor a window shows now: the size of its picture and its hot spot. FALSE when the
// window shows a standard shape (or none of its own).
BOOL VlShownCursor(CWnd* pWnd, SIZE& size, POINT& hotSpot);
// What the window (children included) shows, as COLORREF pixels row by row from the top, in
// the window's client coordinates; FALSE when it cannot be rendered.
BOOL VlGrabWindowPixels(CWnd* pWnd, int& width, int& height, std::vector<COLORREF>& pixels);
// What the screen shows of the window's client area now, after the paints that are due:
// the pixels its window holds, not a fresh rendering (a window that paints nothing keeps
// what it showed before).
BOOL VlGrabShownPixels(CWnd* pWnd, int& width, int& height, std::vector<COLORREF>& pixels);

class CWinThread;
// Makes a window the application's main window (with no active window) for as long as the
// object lives, as the program's frame would be; the previous ones come back afterwards.
class VlScopedMainWindow {
public:
    explicit VlScopedMainWindow(CWnd* main);
    ~VlScopedMainWindow();
    VlScopedMainWindow(const VlScopedMainWindow&) = delete;
    VlScopedMainWindow& operator=(const VlScopedMainWindow&) = delete;

private:
    CWinThread* m_pOwnThread;
    CWinThread* m_pThread;
    CWnd* m_pOldMain;
    CWnd* m_pOldActive;
};
