#include "ui/windows/combo_tab_container.h"

#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CComboTabContainerWnd, CTabContainerWnd)

namespace {

constexpr int kListGap = 4;
// The drop-down shows this many entries.
constexpr int kDroppedEntries = 20;

CFont* GuiFont()
{
    return CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

} // namespace

CComboTabContainerWnd::CComboTabContainerWnd() = default;
CComboTabContainerWnd::~CComboTabContainerWnd() = default;

BOOL CComboTabContainerWnd::CreateControls()
{
    if (!m_caption.Create(m_strCaption, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 10, 10), this))
        return FALSE;
    if (!m_combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), this,
                        IDC_PAGE_COMBO))
        return FALSE;
    m_combo.SetFont(GuiFont());
    m_caption.SetFont(m_combo.GetFont());
    CRect label, list;
    m_caption.GetWindowRect(&label);
    m_combo.GetWindowRect(&list);
    ScreenToClient(&label);
    ScreenToClient(&list);
    m_nHeaderHeight = std::max(label.bottom, list.bottom);
    return TRUE;
}

void CComboTabContainerWnd::GetPageRect(LPRECT lpRect)
{
    CRect client;
    GetClientRect(&client);
    client.top = std::min<LONG>(client.bottom, m_nHeaderHeight);
    *lpRect = client;
}

void CComboTabContainerWnd::RepositionPages()
{
    if (m_caption.GetSafeHwnd() && m_combo.GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        // Measured on a memory context: a window's own context exists only while it paints.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont* font = m_caption.GetFont();
        CFont* old = dc.SelectObject(font ? font : GuiFont());
        const CSize caption = dc.GetTextExtent(m_strCaption);
        const CSize view = dc.GetTextExtent(CString(" View:"));
        dc.SelectObject(old);
        const int width = std::max(caption.cx, view.cx);
        const int height = std::max(caption.cy, view.cy);
        m_caption.MoveWindow(0, (m_nHeaderHeight - height) / 2, width, height);
        const int left = width + kListGap;
        CRect list;
        m_combo.GetWindowRect(&list);
        const int dropped = list.Height() + m_combo.GetItemHeight(0) * kDroppedEntries;
        m_combo.MoveWindow(left, 0, std::max<int>(client.right - left, 0), dropped);
        m_caption.Invalidate();
        m_combo.Invalidate();
    }
    CTabContainerWnd::RepositionPages();
}

CTabPage* CComboTabContainerWnd::AddComboPage(int nData, LPCSTR lpszTitle, const CRuntimeClass* pWndClass,
                                              void* pContext)
{
    CTabPage* page = AddPage(nData, lpszTitle, pWndClass, pContext);
    if (!page)
        return nullptr;
    const BOOL saved = m_bSettingSelection;
    m_bSettingSelection = TRUE;
    m_combo.AddString(lpszTitle ? lpszTitle : "");
    if (m_combo.GetCount() == 1)
        m_combo.SetCurSel(0);
    m_bSettingSelection = saved;
    return page;
}

void CComboTabContainerWnd::ShowComboEntry(int nIndex)
{
    const BOOL saved = m_bSettingSelection;
    m_bSettingSelection = TRUE;
    m_combo.SetCurSel(nIndex);
    m_bSettingSelection = saved;
}

void CComboTabContainerWnd::OnPageChanged(int nOldIndex, int nNewIndex)
{
    ShowComboEntry(nNewIndex);
    CTabContainerWnd::OnPageChanged(nOldIndex, nNewIndex);
}

CRect CComboTabContainerWnd::GetListRect() const
{
    CRect r;
    if (!m_combo.GetSafeHwnd())
        return r;
    m_combo.GetWindowRect(&r);
    if (CWnd* parent = m_combo.GetParent())
        parent->ScreenToClient(&r);
    return r;
}

BOOL CComboTabContainerWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PAGE_COMBO && HIWORD(wParam) == CBN_SELCHANGE) {
        if (!m_bSettingSelection) {
            const int chosen = m_combo.GetCurSel();
            if (chosen != GetCurrentPage() && !SelectPage(chosen))
                ShowComboEntry(GetCurrentPage());
        }
        return TRUE;
    }
    return CTabContainerWnd::OnCommand(wParam, lParam);
}
