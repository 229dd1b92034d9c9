// The tooltip control: tools are windows (or rectangles of a window) with a text; the
// owner relays mouse messages to it, and it shows the text of the tool under the mouse
// after a short rest, in a small popup, until the delay runs out or the mouse moves on.
#pragma once

#include "platform/windows/wnd.h"

#include <vector>

constexpr char TOOLTIPS_CLASS[] = "tooltips_class32";
constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;

constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_SUBCLASS = 0x0010;

constexpr UINT TTDT_AUTOMATIC = 0;
constexpr UINT TTDT_RESHOW = 1;
constexpr UINT TTDT_AUTOPOP = 2;
constexpr UINT TTDT_INITIAL = 3;

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_ADDTOOL = WM_USER + 4;
constexpr UINT TTM_DELTOOL = WM_USER + 5;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLINFO = WM_USER + 8;
constexpr UINT TTM_GETTEXT = WM_USER + 11;
constexpr UINT TTM_UPDATETIPTEXT = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_WINDOWFROMPOINT = WM_USER + 16;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
constexpr UINT TTM_POP = WM_USER + 28;

struct TOOLINFO {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;      // the window that holds the tool
    UINT_PTR uId;   // the tool's id; its window handle with TTF_IDISHWND
    RECT rect;      // the tool's area in hwnd's client coordinates, unless TTF_IDISHWND
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
};
typedef TOOLINFO* LPTOOLINFO;

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    BOOL AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void Activate(BOOL bActivate);
    void RelayEvent(LPMSG lpMsg);
    void SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, nDelay); }
    void SetDelayTime(DWORD dwDuration, int iTime) { SendMessage(TTM_SETDELAYTIME, dwDuration, iTime); }
    int SetMaxTipWidth(int iWidth) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth)); }
    int GetToolCount() const { return static_cast<int>(const_cast<CToolTipCtrl*>(this)->SendMessage(TTM_GETTOOLCOUNT)); }
    void Pop() { SendMessage(TTM_POP); }

    // What is on show: the tool's text, empty when no tip is shown.
    CString GetShownText() const { return m_shownText; }
    BOOL IsActive() const { return m_bActive; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    struct Tool {
        UINT uFlags;
        HWND hwnd;
        UINT_PTR uId;
        RECT rect;
        CString text;
    };
    std::vector<Tool> m_tools;
    BOOL m_bActive = TRUE;
    int m_maxWidth = -1;
    UINT m_initial = 500;
    UINT m_autoPop = 5000;
    int m_hot = -1;    // the tool under the mouse
    CString m_shownText;
    CPoint m_lastScreen;

    int FindTool(HWND hwnd, UINT_PTR id) const;
    int ToolAt(HWND hwnd, POINT client) const;
    void Show();
    void Hide();
    // TRUE while the tool of that index has a window that is shown.
    BOOL IsToolOnScreen(int index) const;

protected:
    // The base's other forms of Create are for derived classes only, as the own form hides them.
    using CWnd::Create;
};
