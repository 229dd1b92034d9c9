#include "ui/windows/combo_page_wnd.h"

#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CComboPageWnd, CTabContainerWnd)

namespace {
constexpr int kHeaderMargin = 3;
constexpr int kCaptionGap = 4;
} // namespace

CComboPageWnd::CComboPageWnd() = default;
CComboPageWnd::~CComboPageWnd() = default;

int CComboPageWnd::GetHeaderHeight() const
{
    CRect r;
    if (m_combo.GetSafeHwnd())
        m_combo.GetWindowRect(&r);
    return std::max(r.Height(), 20) + 2 * kHeaderMargin;
}

BOOL CComboPageWnd::CreateControls()
{
    CFont* font = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    if (!m_caption.Create(m_strCaption, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 10, 10), this))
        return FALSE;
    if (!m_combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), this,
                        IDC_PAGE_COMBO))
        return FALSE;
    m_caption.SetFont(font);
    m_combo.SetFont(font);
    return TRUE;
}

void CComboPageWnd::GetPageRect(LPRECT lpRect)
{
    CRect client;
    GetClientRect(&client);
    client.top = std::min(client.bottom, static_cast<LONG>(GetHeaderHeight()));
    *lpRect = client;
}

void CComboPageWnd::RepositionPages()
{
    if (m_caption.GetSafeHwnd() && m_combo.GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        // Measured on a memory context: a window's own context exists only while it paints.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont* old = dc.SelectObject(m_caption.GetFont());
        const int captionWidth =
            std::max(dc.GetTextExtent(m_strCaption).cx, dc.GetTextExtent(CString(" View:")).cx) + kCaptionGap;
        const int textHeight = dc.GetTextExtent(CString("Xy")).cy;
        dc.SelectObject(old);
        CRect combo;
        m_combo.GetWindowRect(&combo);
        const int comboHeight = std::max(combo.Height(), 20);
        const int header = comboHeight + 2 * kHeaderMargin;
        m_caption.MoveWindow(0, (header - textHeight) / 2, captionWidth, textHeight);
        const int left = captionWidth + kCaptionGap;
        m_combo.MoveWindow(left, kHeaderMargin, std::max<int>(client.right - left, 20), comboHeight);
    }
    CTabContainerWnd::RepositionPages();
}

CTabPage* CComboPageWnd::AddComboPage(int nData, LPCSTR lpszTitle, const CRuntimeClass* pWndClass, void* pContext)
{
    CTabPage* page = AddPage(nData, lpszTitle, pWndClass, pContext);
    if (!page)
        return nullptr;
    m_combo.AddString(lpszTitle ? lpszTitle : "");
    if (GetPageCount() == 1)
        ShowComboEntry(0);
    return page;
}

void CComboPageWnd::ShowComboEntry(int nIndex)
{
    const BOOL saved = m_bSettingSelection;
    m_bSettingSelection = TRUE;
    m_combo.SetCurSel(nIndex);
    m_bSettingSelection = saved;
}

BOOL CComboPageWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PAGE_COMBO && HIWORD(wParam) == CBN_SELCHANGE) {
        if (!m_bSettingSelection) {
            const int chosen = m_combo.GetCurSel();
            if (!SelectPage(chosen))
                ShowComboEntry(GetCurrentPage());
        }
        return TRUE;
    }
    return CTabContainerWnd::OnCommand(wParam, lParam);
}
