#include "ui/windows/hint_manager.h"

#include "core/process/services.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/sysmetrics.h"
#include "ui/preferences/preferences.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CHintManager, CToolTipCtrl)

const char kHintLongFooter[] =
    "\r\n\r\nTIPS:\r\n(1) for further information, use the ? button in the upper right corner of the window: click "
    "the ? button and then click over the field for which you want help;\r\n(2) to turn off hints like this, select "
    "Preferences from the Configure menu, click onto the User Interface tab and clear the 'Enable popup help' "
    "option.";
const char kHintShortFooter[] =
    "\r\n\r\nTIP: to turn off hints like this, select Preferences from the Configure menu, click onto the User "
    "Interface tab and clear the 'Enable popup help' option.";

namespace {
std::vector<CHintManager*> g_managers;
std::function<void(POINT, CWnd*, const CString&)> g_popupFactory;

CString Expand(const CString& s)
{
    CString out;
    vl::services::ExpandTerms(s, out);
    return out;
}
} // namespace

void SetHintPopupFactory(std::function<void(POINT, CWnd*, const CString&)> factory)
{
    g_popupFactory = std::move(factory);
}

CString MakeHintTipText(const CString& hint)
{
    int p = hint.Find('\r');
    if (p < 0)
        p = hint.Find('\n');
    if (p < 0)
        return hint + kHintShortFooter;
    return hint.Left(p) + kHintLongFooter;
}

CHintManager::CHintManager(CWnd* pOwner) : m_pOwner(pOwner) { g_managers.push_back(this); }

CHintManager::~CHintManager()
{
    auto it = std::find(g_managers.begin(), g_managers.end(), this);
    if (it != g_managers.end())
        g_managers.erase(it);
    m_hints.clear();
    DestroyWindow();
}

BOOL CHintManager::EnsureTooltip()
{
    if (GetSafeHwnd())
        return TRUE;
    if (!m_pOwner || !m_pOwner->GetSafeHwnd())
        return FALSE;
    if (!Create(m_pOwner, TTS_NOPREFIX))
        return FALSE;
    SetFont(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))), FALSE);
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    SetMaxTipWidth((work.right - work.left) / 3);
    SetDelayTime(TTDT_AUTOPOP, 30000);
    return GetSafeHwnd() != nullptr;
}

void CHintManager::Store(HWND hWnd, LPCSTR lpszText, bool update)
{
    if (!lpszText || !*lpszText || !EnsureTooltip())
        return;
    const CString expanded = Expand(CString(lpszText));
    m_hints[hWnd] = expanded;
    const CString tip = MakeHintTipText(expanded);
    CWnd* control = CWnd::FromHandle(hWnd);
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_IDISHWND;
    CWnd* parent = control ? control->GetParent() : nullptr;
    ti.hwnd = parent ? parent->GetSafeHwnd() : hWnd;
    ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    ti.lpszText = const_cast<LPSTR>(tip.GetString());
    SendMessage(update ? TTM_UPDATETIPTEXT : TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CHintManager::SetHint(CWnd* pControl, LPCSTR lpszText)
{
    if (pControl)
        Store(pControl->GetSafeHwnd(), lpszText, false);
}

void CHintManager::SetHintHwnd(HWND hWnd, LPCSTR lpszText) { Store(hWnd, lpszText, false); }

void CHintManager::SetHintById(CWnd* pDialog, int nID, LPCSTR lpszText)
{
    if (CWnd* c = pDialog ? pDialog->GetDlgItem(nID) : nullptr)
        SetHint(c, lpszText);
}

void CHintManager::UpdateHint(LPCSTR lpszText, CWnd* pControl)
{
    if (pControl)
        Store(pControl->GetSafeHwnd(), lpszText, true);
}

void CHintManager::AppendHint(CWnd* pControl, LPCSTR lpszText)
{
    if (!pControl || !lpszText || !*lpszText || !EnsureTooltip())
        return;
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = pControl->GetParent() ? pControl->GetParent()->GetSafeHwnd() : pControl->GetSafeHwnd();
    ti.uId = reinterpret_cast<UINT_PTR>(pControl->GetSafeHwnd());
    if (!SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti))) {
        SetHintHwnd(pControl->GetSafeHwnd(), lpszText);
        return;
    }
    CString text = GetHint(pControl);
    if (!text.IsEmpty())
        text += "\r\n\r\n";
    text += lpszText;
    UpdateHint(text, pControl);
}

void CHintManager::AppendHintById(CWnd* pDialog, int nID, LPCSTR lpszText)
{
    if (CWnd* c = pDialog ? pDialog->GetDlgItem(nID) : nullptr)
        AppendHint(c, lpszText);
}

void CHintManager::RemoveHint(CWnd* pControl, UINT_PTR nToolId)
{
    if (!pControl)
        return;
    m_hints.erase(pControl->GetSafeHwnd());
    if (GetSafeHwnd()) {
        TOOLINFO ti{};
        ti.cbSize = sizeof(ti);
        ti.hwnd = pControl->GetSafeHwnd();
        ti.uId = nToolId ? nToolId : reinterpret_cast<UINT_PTR>(pControl->GetSafeHwnd());
        SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

CString CHintManager::GetHint(CWnd* pControl) const { return pControl ? GetHintHwnd(pControl->GetSafeHwnd()) : CString(); }

CString CHintManager::GetHintHwnd(HWND hWnd) const
{
    if (!IsWindow(hWnd))
        return CString();
    auto it = m_hints.find(hWnd);
    return it == m_hints.end() ? CString() : it->second;
}

CString CHintManager::GetHintById(CWnd* pDialog, int nID) const
{
    return pDialog ? GetHint(pDialog->GetDlgItem(nID)) : CString();
}

void CHintManager::SpreadHintToRadioGroup(CWnd* pDialog, int nID)
{
    if (!pDialog || !EnsureTooltip())
        return;
    CWnd* first = pDialog->GetDlgItem(nID);
    const CString hint = GetHint(first);
    if (hint.IsEmpty())
        return;
    for (CWnd* w = first; w; w = w->GetWindow(GW_HWNDNEXT)) {
        if (w != first && (w->GetStyle() & WS_GROUP))
            break;
        if (w->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON)
            SetHintHwnd(w->GetSafeHwnd(), hint);
    }
}

void CHintManager::ApplyTipsEnabled()
{
    m_nTipsEnabled = ToolTipsEnabled ? 1 : 0;
    if (GetSafeHwnd())
        SendMessage(TTM_ACTIVATE, m_nTipsEnabled);
}

void ApplyTipsEnabledToAll()
{
    for (CHintManager* m : g_managers)
        m->ApplyTipsEnabled();
}

void HideShownHints()
{
    for (CHintManager* m : g_managers)
        if (m->GetSafeHwnd())
            m->Pop();
}

void RelayHintMessage(CHintManager* pHints, MSG* pMsg)
{
    if (!pHints || !pMsg || !pHints->GetSafeHwnd())
        return;
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: break;
    default: return;
    }
    pHints->ApplyTipsEnabled();
    MSG copy = *pMsg;
    POINT pt = copy.pt;
    const HWND under = reinterpret_cast<HWND>(pHints->SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&pt)));
    copy.hwnd = under;
    if (CWnd* w = CWnd::FromHandle(under)) {
        w->ScreenToClient(&pt);
        copy.lParam = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    }
    pHints->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
}

BOOL ShowContextHelpHint(CHintManager* pHints, HELPINFO* pHelpInfo)
{
    if (!pHints || !pHelpInfo || pHelpInfo->iContextType != HELPINFO_WINDOW)
        return TRUE;
    const CString hint = pHints->GetHintHwnd(static_cast<HWND>(pHelpInfo->hItemHandle));
    if (hint.IsEmpty()) {
        MessageBeep(static_cast<UINT>(-1));
        return TRUE;
    }
    if (g_popupFactory)
        g_popupFactory(pHelpInfo->MousePos, pHints, hint);
    return TRUE;
}
