#include "ui/commands/custom_toolbar.h"

#include "platform/docview/docview.h"
#include "platform/windows/winapp.h"
#include "ui/commands/menu_ex.h"

#include <algorithm>
#include <cstring>

int RemoveExtraSeparatorsFrom(int nCount, const std::function<UINT(int)>& commandAt,
                              const std::function<void(int)>& deleteAt)
{
    int i = 0;
    while (i < nCount - 1) {
        const bool separator = commandAt(i) == 0;
        if (!separator || (i != 0 && commandAt(i + 1) != 0)) {
            ++i;
        } else {
            deleteAt(i);
            --nCount;
        }
    }
    return nCount;
}

void GetToolButtonName(UINT nCommand, LPSTR lpszBuffer, int cchBuffer)
{
    if (!lpszBuffer || cchBuffer <= 0)
        return;
    CString text;
    if (!GetRegisteredMenuItemText(nCommand, text))
        text.Empty();
    const int tab = text.Find('\t');
    if (tab >= 0)
        text = text.Left(tab);
    text.Remove('&');
    const int n = std::min(text.GetLength(), cchBuffer - 1);
    std::memcpy(lpszBuffer, text.GetString(), static_cast<size_t>(n));
    lpszBuffer[n] = '\0';
}

int SplitterPositionKey::Set(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    strSection = lpszSection ? lpszSection : "";
    strEntry = lpszEntry ? lpszEntry : "";
    nDefaultPosition = nDefault > 0 ? nDefault : 20;
    int stored = -1;
    if (CWinApp* app = AfxGetApp(); app && !strSection.IsEmpty() && !strEntry.IsEmpty())
        stored = static_cast<int>(app->GetProfileInt(strSection, strEntry, -1));
    nPosition = stored > 0 ? stored : nDefaultPosition;
    return nPosition;
}

BOOL SplitterPositionKey::SaveIfChanged(int nWidth)
{
    if (strSection.IsEmpty() || strEntry.IsEmpty() || nWidth == nPosition)
        return FALSE;
    nPosition = nWidth;
    CWinApp* app = AfxGetApp();
    return app && app->WriteProfileInt(strSection, strEntry, nWidth);
}

// ---------------------------------------------------------------- CCustomToolBar

void CCustomToolBar::SetButtonDefinitions(const TOOLBUTTONDEF* pDefs, int nCount)
{
    m_buttons.clear();
    if (!pDefs || nCount <= 0)
        return;
    int image = 0;
    for (int i = 0; i < nCount; ++i) {
        const TOOLBUTTONDEF& def = pDefs[i];
        const BYTE style = static_cast<BYTE>(def.dwStyle & 0xFF);
        const bool separator = (style & kToolButtonSeparator) != 0;
        const bool dropDown = (style & kToolButtonDropDown) != 0;
        TBBUTTON b{};
        b.iBitmap = separator ? 0 : image++;
        b.idCommand = static_cast<int>(def.nCommand);
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = style;
        b.dwData = dropDown ? def.nDropDown : 0;
        b.iString = -1;
        m_buttons.push_back(b);

        if (dropDown && GetSafeHwnd()) {
            TBBUTTONINFO info{};
            info.cbSize = sizeof(info);
            info.dwMask = TBIF_STYLE | TBIF_LPARAM;
            if (CToolBarCtrl::GetButtonInfo(def.nCommand, &info) >= 0) {
                info.fsStyle |= TBSTYLE_DROPDOWN;
                info.lParam = def.nDropDown;
                CToolBarCtrl::SetButtonInfo(def.nCommand, &info);
            }
        }
    }
}

void CCustomToolBar::SetHiddenButtons(const UINT* pIDs, int nCount)
{
    m_hidden.clear();
    for (int i = 0; pIDs && i < nCount; ++i)
        if (pIDs[i] != 0)
            m_hidden.push_back(pIDs[i]);
}

void CCustomToolBar::RemoveHiddenButtons()
{
    if (!GetSafeHwnd())
        return;
    for (int i = GetButtonCount() - 1; i >= 0; --i) {
        TBBUTTON b{};
        if (GetButton(i, &b) && b.idCommand != 0 &&
            std::find(m_hidden.begin(), m_hidden.end(), static_cast<UINT>(b.idCommand)) != m_hidden.end())
            DeleteButton(i);
    }
    RemoveExtraSeparators();
}

void CCustomToolBar::RemoveExtraSeparators()
{
    if (!GetSafeHwnd())
        return;
    RemoveExtraSeparatorsFrom(
        GetButtonCount(),
        [this](int i) {
            TBBUTTON b{};
            return GetButton(i, &b) ? static_cast<UINT>(b.idCommand) : 0u;
        },
        [this](int i) { DeleteButton(i); });
}

void CCustomToolBar::SetStateKey(LPCSTR lpszSubKey, LPCSTR lpszValueName, HKEY hKeyRoot)
{
    m_hKeyRoot = hKeyRoot;
    m_strSubKey = lpszSubKey ? lpszSubKey : "";
    m_strValueName = lpszValueName ? lpszValueName : "";
}

void CCustomToolBar::RestoreState()
{
    if (!m_strSubKey.IsEmpty() && GetSafeHwnd())
        CToolBarCtrl::RestoreState(m_hKeyRoot, m_strSubKey, m_strValueName);
}

void CCustomToolBar::OnDestroy()
{
    if (!m_strSubKey.IsEmpty())
        CToolBarCtrl::SaveState(m_hKeyRoot, m_strSubKey, m_strValueName);
    CToolBar::OnDestroy();
}

void CCustomToolBar::ToolbarChanged()
{
    if (CFrameWnd* frame = VlGetParentFrame(this))
        frame->RecalcLayout();
    AutoSize();
    Invalidate();
}

BOOL CCustomToolBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_NOTIFY || !lParam)
        return CToolBar::OnChildNotify(message, wParam, lParam, pResult);
    auto* nm = reinterpret_cast<NMTOOLBAR*>(lParam);
    LRESULT result = 0;
    switch (nm->hdr.code) {
    case TBN_GETBUTTONINFO:
        if (nm->iItem >= 0 && nm->iItem < static_cast<int>(m_buttons.size())) {
            nm->tbButton = m_buttons[static_cast<size_t>(nm->iItem)];
            GetToolButtonName(static_cast<UINT>(nm->tbButton.idCommand), nm->pszText, nm->cchText);
            result = TRUE;
        }
        break;
    case TBN_QUERYINSERT:
    case TBN_QUERYDELETE: result = IsFloating() ? FALSE : TRUE; break;
    case TBN_TOOLBARCHANGE: ToolbarChanged(); break;
    case TBN_ENDADJUST:
        RemoveExtraSeparators();
        ToolbarChanged();
        break;
    case TBN_RESET:
        while (GetButtonCount() > 0)
            DeleteButton(0);
        if (!m_buttons.empty())
            AddButtons(static_cast<int>(m_buttons.size()), m_buttons.data());
        RemoveHiddenButtons();
        ToolbarChanged();
        break;
    case TBN_BEGINDRAG:
    case TBN_ENDDRAG:
    case TBN_BEGINADJUST:
    case TBN_CUSTHELP: break;
    default: return CToolBar::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}
