// The thread object's message loop: posted messages, idle time, timers' delivery,
// quitting, and the keyboard and message state the program's code asks about.
#pragma once

#include "platform/windows/wnd.h"

#include <functional>

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Pumps messages until WM_QUIT, calling OnIdle while the queue is empty.
    virtual int Run();
    // Called while no message waits, with a count that restarts after each message;
    // answering FALSE stops the calls until the next message.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Takes one message (waiting for it) and dispatches it; FALSE at WM_QUIT.
    virtual BOOL PumpMessage();
    // Messages after which idle processing starts again.
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd();

    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    MSG m_msgCur;
    int m_nExitCode;

private:
    CPoint m_ptCursorLast;
    UINT m_nMsgLast;
};

CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
BOOL AfxPumpMessage();
// Walks from the message's window up to pMainWnd asking each window's PreTranslateMessage.
BOOL AfxWalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

// Whether the program's own queue holds a message (posted, quit, or input seen) without
// asking the desktop for its events: a cheap test for a loop that lets the desktop's events
// through only every few milliseconds but must answer its own posted commands at once.
BOOL VlHasQueuedMessages();

// How many modal loops (dialogs, message boxes, common dialogs) run at the moment.
int VlModalLoopDepth();
// The window whose modal loop runs innermost and is still shown (a dialog or message box);
// null when none runs. The window a new message box belongs to: right after a nested
// dialog has closed, the desktop may not yet have handed activation back to the one beneath.
CWnd* VlInnermostModalWindow();

// What a modal window (a dialog, a message box, a toolkit dialog) leaves behind: taken before
// it shows, the window that was active and the control that had the keyboard; afterwards that
// window is active again and the control has the keyboard back, or, when it is gone, the
// window hands the keyboard to its own choice (a frame to its active view), as the desktop
// does for a modal window's owner.
struct VlModalReturn {
    HWND active = nullptr;
    HWND focus = nullptr;
};
VlModalReturn VlNoteModalReturn(HWND owner);
void VlApplyModalReturn(const VlModalReturn& back);

// Runs fn from the message loop once no modal loop runs: soon when none does, else after the
// outermost one has ended (a loop that starts meanwhile defers it again). Work
// that must not slip in under a dialog, such as opening a file handed over by a second
// start, goes through here.
void VlCallWhenNoModalLoop(std::function<void()> fn);
// Waits (at most timeoutMs) until the desktop shows the top-level window of wnd: showing a
// window only asks for it, so a dialog opened at once over a window just shown may come up
// over an empty screen. Afterwards the window is active and its keyboard focus where the
// window puts it (a frame: its active view). FALSE when it was not shown in time.
BOOL VlShowActiveAndWait(CWnd* wnd, int timeoutMs);
