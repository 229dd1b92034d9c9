// Command targets and windows. A CWnd is backed by a widget of the GUI engine; every
// message reaches it through one path (WindowProc), whether it comes from SendMessage,
// from the posted-message queue or from the engine's own events.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/windows/messages.h"
#include "platform/base/object.h"
#include "platform/base/types.h"

#include <functional>
#include <memory>
#include <vector>

class CCmdUI;
class CDC;
class CMenu;
class CWnd;
class CScrollBar;
typedef int* LPINT;

// Codes of OnCmdMsg.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
constexpr int CN_NOTIFY = 0x004E;

struct AFX_CMDHANDLERINFO {
    class CCmdTarget* pTarget;
};

// Tables of command handlers stand where other class libraries use macros: a target
// registers its handlers (usually in its constructor) and OnCmdMsg looks them up.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Made inline: every field value of a record is a command target, and a record's
    // values are made and copied by the hundred thousand (an import, an unpacked list);
    // most never map a handler, so making or copying one is a pointer.
    CCmdTarget() = default;
    ~CCmdTarget() override;
    // Copies take the handler table with them, as a member table would.
    CCmdTarget(const CCmdTarget& other)
        : CObject(other), m_pHandlers(other.m_pHandlers ? CopyHandlers(*other.m_pHandlers) : nullptr)
    {
    }
    CCmdTarget& operator=(const CCmdTarget& other);

    // Command (CN_COMMAND) or update request (CN_UPDATE_COMMAND_UI, pExtra = CCmdUI*).
    // Returns TRUE when a handler of this target took it. With pHandlerInfo only asks.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void MapCommand(UINT nID, std::function<void()> handler);
    void MapCommandRange(UINT nFirst, UINT nLast, std::function<void(UINT)> handler);
    // A handler that answers FALSE lets routing continue past this target.
    void MapCommandEx(UINT nID, std::function<BOOL(UINT)> handler);
    void MapUpdateCommandUI(UINT nID, std::function<void(CCmdUI*)> handler);
    void MapUpdateCommandUIRange(UINT nFirst, UINT nLast, std::function<void(CCmdUI*)> handler);
    void UnmapCommand(UINT nID);

    // Wait cursor for the length of a long operation.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

private:
    struct Entry {
        UINT first;
        UINT last;
        bool update;
        std::function<BOOL(UINT)> command;
        std::function<void(CCmdUI*)> updater;
    };
    // Made with the first handler: most targets (a record's field values among them, by
    // the hundred thousand) never map one, and an empty pointer is a third of an empty
    // table's size.
    std::unique_ptr<std::vector<Entry>> m_pHandlers;
    std::vector<Entry>& Handlers();
    static std::unique_ptr<std::vector<Entry>> CopyHandlers(const std::vector<Entry>& handlers);
};

// The user-interface element of one command during an update: a menu item or a window.
class CCmdUI {
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks the target's routing to update this element. With bDisableIfNoHndler, an
    // element nobody updated is enabled only when some handler would take the command.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID;
    UINT m_nIndex;
    CMenu* m_pMenu;
    CMenu* m_pSubMenu;
    CMenu* m_pParentMenu;
    CWnd* m_pOther;
    BOOL m_bEnableChanged;
    BOOL m_bContinueRouting;
    UINT m_nIndexMax;
};

// Text the menu item of an update gets passes this filter first (the terminology layer
// installs one that expands its placeholders); none by default.
extern void (*g_pfnCmdUITextFilter)(CString& text);

class CWndImpl; // the engine side, see platform/windows/wnd_qt.h

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd) { return FromHandle(hWnd); }

    // Creation. Class names other than registered control classes make a plain window.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL DestroyWindow();
    virtual void PostNcDestroy();

    // The one message path.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A child's notification handed back to it by its parent (WM_COMMAND, WM_NOTIFY,
    // WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR..., WM_HSCROLL/WM_VSCROLL of scroll bar controls).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification this window handles itself when its parent hands it back: message
    // is WM_COMMAND (code = notification code), WM_NOTIFY (code = NMHDR code), or
    // WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR..., WM_HSCROLL, WM_VSCROLL (code ignored).
    // A handler answering FALSE lets the parent handle it too.
    void MapReflect(UINT message, UINT code, std::function<BOOL(WPARAM, LPARAM, LRESULT*)> handler);
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    const MSG* GetCurrentMessage() const;

    // Modal loop of dialogs and other modal windows: sends WM_KICKIDLE while idle.
    int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);
    BOOL IsInModalLoop() const;

    // Relations.
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetParentOwner() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetTopLevelOwner() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    CWnd* GetTopWindow() const;
    CWnd* GetDlgItem(int nID) const;
    BOOL IsChild(const CWnd* pWnd) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void SetDlgItemText(int nID, LPCSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    static CWnd* GetFocus();
    CWnd* SetFocus();
    static CWnd* GetActiveWindow();
    CWnd* SetActiveWindow();
    static CWnd* GetForegroundWindow();
    BOOL SetForegroundWindow();
    static CWnd* GetCapture();
    CWnd* SetCapture();
    static CWnd* GetDesktopWindow();
    static CWnd* WindowFromPoint(POINT point);
    CWnd* ChildWindowFromPoint(POINT point) const;

    // Text.
    void SetWindowText(LPCSTR lpszString);
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

    // Styles.
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    LONG GetWindowLong(int nIndex) const;
    LONG SetWindowLong(int nIndex, LONG value);

    // Geometry.
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL ShowWindow(int nCmdShow);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    BOOL BringWindowToTop();

    // State.
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void SetRedraw(BOOL bRedraw = TRUE);

    // Painting.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) const;

    // Scrolling.
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    int GetScrollLimit(int nBar) const;
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = 0);
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);

    // A rectangle of the client area shown inverted over whatever the window paints, until
    // the same rectangle is inverted again (the tracking lines of drags: drawing one twice
    // at the same place removes it). Overlapping rectangles cancel where they meet.
    void InvertOverlayRect(LPCRECT lpRect);
    // How many overlay rectangles are shown now.
    int GetOverlayRectCount() const;

    // Timers: WM_TIMER arrives through the queue when the queue is otherwise idle.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (*lpfnTimer)(HWND, UINT, UINT_PTR, DWORD));
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Menus and fonts (the menu bar and font are kept; their drawing belongs to their layers).
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    void SetFont(class CFont* pFont, BOOL bRedraw = TRUE);
    class CFont* GetFont() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);

    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // Typed handlers: the base versions do what the window would do without them.
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnClose();
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnMButtonDown(UINT nFlags, CPoint point);
    virtual void OnMButtonUp(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
    virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    virtual void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    virtual BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    virtual void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    virtual void OnShowWindow(BOOL bShow, UINT nStatus);
    virtual void OnEnable(BOOL bEnable);
    virtual UINT OnGetDlgCode();

    // The engine side; used by the platform only.
    CWndImpl* GetImpl() const { return m_pImpl; }

protected:
    CWndImpl* m_pImpl;
    struct Reflect {
        UINT message;
        UINT code;
        std::function<BOOL(WPARAM, LPARAM, LRESULT*)> handler;
    };
    std::vector<Reflect> m_reflects;
    int m_nModalResult;
    int m_nFlags;
    friend class CWndImpl;
};

inline constexpr UINT MLF_NOIDLEMSG = 0x0001;
inline constexpr UINT MLF_NOKICKIDLE = 0x0002;
inline constexpr UINT MLF_SHOWONIDLE = 0x0004;

// CtlColor kinds (WM_CTLCOLORxxx - WM_CTLCOLORMSGBOX).
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// Window classes of the program's own windows. A window made with such a class name is a
// plain window that paints through WM_PAINT; the class procedure, when given, sees the
// window's first message (WM_NCCREATE) before the window's object does, and may attach an
// object of its own to the window there (VlAttachWindow); every later message goes the one
// message path to the window's object. Its answer is not used. hbrBackground is a brush or
// a system colour index + 1, used to erase; hCursor the cursor over the client area (null:
// the arrow).
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
typedef WNDCLASS* LPWNDCLASS;
constexpr UINT CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008;
// 0 when the name is missing or already registered.
ATOM RegisterClass(const WNDCLASS* lpWndClass);
// FALSE when no class of that name was registered with RegisterClass.
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpszClassName, LPWNDCLASS lpWndClass);

// Window classes that controls register: the platform creates their widget when a window
// of that class name is created. See platform/windows/wnd_qt.h.
BOOL VlIsRegisteredWindowClass(LPCSTR lpszClassName);

// Asks a top-level window for its WM_GETMINMAXINFO again and holds the user's resizing to
// the answer. The window asks once when it is created; one whose limits change later (a
// dialog that learns its own during initialisation) calls this.
void VlRefreshTrackSizes(HWND hWnd);

BOOL ReleaseCapture();
HWND GetFocus();
HWND SetFocus(HWND hWnd);
