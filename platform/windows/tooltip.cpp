#include "platform/windows/tooltip.h"

#include "platform/windows/cursor.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/sysmetrics.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
// While a hint shows, its tool is looked at now and then: a page changed from the keyboard
// hides the tool without a mouse message that would put the hint away.
constexpr UINT_PTR kWatchTimer = 3;
constexpr UINT kWatchInterval = 250;
constexpr int kMargin = 4;
} // namespace

CToolTipCtrl::CToolTipCtrl() = default;
CToolTipCtrl::~CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, nullptr, WS_POPUP | WS_BORDER | dwStyle, 0, 0, 0,
                    0, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

int CToolTipCtrl::FindTool(HWND hwnd, UINT_PTR id) const
{
    for (size_t i = 0; i < m_tools.size(); ++i)
        if (m_tools[i].hwnd == hwnd && m_tools[i].uId == id)
            return static_cast<int>(i);
    // Tools named by their window are found by that window alone.
    for (size_t i = 0; i < m_tools.size(); ++i)
        if ((m_tools[i].uFlags & TTF_IDISHWND) && m_tools[i].uId == id)
            return static_cast<int>(i);
    return -1;
}

int CToolTipCtrl::ToolAt(HWND hwnd, POINT client) const
{
    for (size_t i = 0; i < m_tools.size(); ++i) {
        const Tool& t = m_tools[i];
        if (t.uFlags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(t.uId) == hwnd)
                return static_cast<int>(i);
        } else if (t.hwnd == hwnd && CRect(t.rect).PtInRect(client)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

LRESULT CToolTipCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TTM_ADDTOOL:
    case TTM_UPDATETIPTEXT: {
        const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
        if (!ti)
            return FALSE;
        const int at = FindTool(ti->hwnd, ti->uId);
        if (message == TTM_UPDATETIPTEXT) {
            if (at < 0)
                return FALSE;
            m_tools[static_cast<size_t>(at)].text = ti->lpszText ? ti->lpszText : "";
            if (at == m_hot && !m_shownText.IsEmpty())
                Show();
            return TRUE;
        }
        Tool t{ti->uFlags, ti->hwnd, ti->uId, ti->rect, ti->lpszText ? ti->lpszText : ""};
        if (at >= 0)
            m_tools[static_cast<size_t>(at)] = t;
        else
            m_tools.push_back(t);
        return TRUE;
    }
    case TTM_DELTOOL: {
        const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
        const int at = ti ? FindTool(ti->hwnd, ti->uId) : -1;
        if (at >= 0) {
            if (at == m_hot)
                Hide();
            m_tools.erase(m_tools.begin() + at);
            if (m_hot > at)
                --m_hot;
        }
        return 0;
    }
    case TTM_GETTOOLINFO:
    case TTM_GETTEXT: {
        auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
        const int at = ti ? FindTool(ti->hwnd, ti->uId) : -1;
        if (at < 0)
            return FALSE;
        const Tool& t = m_tools[static_cast<size_t>(at)];
        ti->uFlags = t.uFlags;
        ti->rect = t.rect;
        // The caller's buffer: text up to its stated size (wParam for TTM_GETTEXT).
        if (ti->lpszText && message == TTM_GETTEXT && wParam > 0) {
            const int n = vl_min(t.text.GetLength(), static_cast<int>(wParam) - 1);
            for (int i = 0; i < n; ++i)
                ti->lpszText[i] = t.text[i];
            ti->lpszText[n] = 0;
        }
        return TRUE;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(m_tools.size());
    case TTM_ACTIVATE:
        m_bActive = wParam != 0;
        if (!m_bActive)
            Hide();
        return 0;
    case TTM_SETDELAYTIME: {
        const int ms = static_cast<int>(static_cast<short>(LOWORD(static_cast<UINT_PTR>(lParam))));
        if (wParam == TTDT_INITIAL)
            m_initial = ms < 0 ? 500 : static_cast<UINT>(ms);
        else if (wParam == TTDT_AUTOPOP)
            m_autoPop = ms < 0 ? 5000 : static_cast<UINT>(ms);
        else if (wParam == TTDT_AUTOMATIC) {
            m_initial = ms < 0 ? 500 : static_cast<UINT>(ms);
            m_autoPop = m_initial * 10;
        }
        return 0;
    }
    case TTM_SETMAXTIPWIDTH: {
        const int old = m_maxWidth;
        m_maxWidth = static_cast<int>(lParam);
        return old;
    }
    case TTM_GETMAXTIPWIDTH: return m_maxWidth;
    case TTM_POP: Hide(); return 0;
    case TTM_WINDOWFROMPOINT: {
        const auto* pt = reinterpret_cast<const POINT*>(lParam);
        CWnd* w = pt ? CWnd::WindowFromPoint(*pt) : nullptr;
        return reinterpret_cast<LRESULT>(w ? w->GetSafeHwnd() : nullptr);
    }
    case TTM_RELAYEVENT: {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (!msg)
            return 0;
        if (msg->message == WM_MOUSEMOVE) {
            const int tool = ToolAt(msg->hwnd, CPoint(msg->lParam));
            if (tool != m_hot) {
                Hide();
                m_hot = tool;
                if (tool >= 0 && m_bActive)
                    SetTimer(kShowTimer, m_initial, nullptr);
            }
            m_lastScreen = CPoint(msg->pt);
        } else if (msg->message >= WM_LBUTTONDOWN && msg->message <= WM_MBUTTONDBLCLK) {
            // A click puts the tip away until the mouse comes back to a tool.
            Hide();
            m_hot = -2;
        }
        return 0;
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CToolTipCtrl::Show()
{
    KillTimer(kShowTimer);
    if (m_hot < 0 || m_hot >= static_cast<int>(m_tools.size()) || !m_bActive)
        return;
    // The tool may have gone from the screen while the hint waited (its page of a sheet was
    // changed, its window closed): a hint never shows for what nobody can see.
    const Tool& tool = m_tools[static_cast<size_t>(m_hot)];
    if (!IsToolOnScreen(m_hot)) {
        m_hot = -1;
        return;
    }
    m_shownText = tool.text;
    if (m_shownText.IsEmpty())
        return;
    // Measure the text wrapped at the maximum width.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    CRect r(0, 0, m_maxWidth > 0 ? m_maxWidth : 2000, 0);
    const UINT fmt = DT_CALCRECT | DT_NOPREFIX | (m_maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    dc.DrawText(m_shownText, &r, fmt);
    dc.SelectObject(old);
    CPoint at = m_lastScreen;
    at.Offset(0, 20);
    SetWindowPos(nullptr, at.x, at.y, r.Width() + 2 * kMargin + 2, r.Height() + 2 * kMargin + 2,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
    if (m_autoPop > 0)
        SetTimer(kPopTimer, m_autoPop, nullptr);
    SetTimer(kWatchTimer, kWatchInterval, nullptr);
}

BOOL CToolTipCtrl::IsToolOnScreen(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_tools.size()))
        return FALSE;
    const Tool& tool = m_tools[static_cast<size_t>(index)];
    const HWND toolWnd = (tool.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.uId) : tool.hwnd;
    CWnd* shownOn = toolWnd && IsWindow(toolWnd) ? CWnd::FromHandle(toolWnd) : nullptr;
    return shownOn && shownOn->IsWindowVisible();
}

void CToolTipCtrl::Hide()
{
    KillTimer(kShowTimer);
    KillTimer(kPopTimer);
    KillTimer(kWatchTimer);
    m_shownText.Empty();
    if (GetSafeHwnd() && IsWindowVisible())
        ShowWindow(SW_HIDE);
}

void CToolTipCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kShowTimer)
        Show();
    else if (nIDEvent == kPopTimer)
        Hide();
    else if (nIDEvent == kWatchTimer && !IsToolOnScreen(m_hot)) {
        Hide();
        m_hot = -1;
    }
}

void CToolTipCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_INFOBK));
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    client.DeflateRect(kMargin, kMargin);
    dc.DrawText(m_shownText, &client, DT_NOPREFIX | (m_maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    dc.SelectObject(old);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!pWnd)
        return FALSE;
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    if (lpRectTool) {
        ti.hwnd = pWnd->GetSafeHwnd();
        ti.uId = nIDTool;
        ti.rect = *lpRectTool;
    } else {
        ti.uFlags = TTF_IDISHWND;
        ti.hwnd = pWnd->GetParent() ? pWnd->GetParent()->GetSafeHwnd() : pWnd->GetSafeHwnd();
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->GetSafeHwnd());
    }
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!pWnd)
        return;
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = pWnd->GetSafeHwnd();
    ti.uId = nIDTool ? nIDTool : reinterpret_cast<UINT_PTR>(pWnd->GetSafeHwnd());
    SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!pWnd)
        return;
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = pWnd->GetSafeHwnd();
    ti.uId = nIDTool ? nIDTool : reinterpret_cast<UINT_PTR>(pWnd->GetSafeHwnd());
    ti.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    str.Empty();
    if (!pWnd)
        return;
    const int at = FindTool(pWnd->GetSafeHwnd(), nIDTool ? nIDTool : reinterpret_cast<UINT_PTR>(pWnd->GetSafeHwnd()));
    if (at >= 0)
        str = m_tools[static_cast<size_t>(at)].text;
}

void CToolTipCtrl::Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, bActivate); }

void CToolTipCtrl::RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }
