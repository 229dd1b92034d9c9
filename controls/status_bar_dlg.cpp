/*
 * The status bar is created during a loading data exchange, after which OnInitDialog sets the
 * minimum size and raises m_bInitialised. From then on a WM_SIZE that is not nested in another
 * runs the base handling first, then RepositionBars, which moves the bar, takes its height off
 * m_freeArea and calls LayoutChildren. Idle messages take a separate path and refresh the
 * controls' states.
 */
#include "controls/status_bar_dlg.h"

#include "core/desktop/shared_drawing.h"
#include "platform/controls/toolbar.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusBarDlg, CMyDialog)

CStatusBarDlg::CStatusBarDlg(UINT templateId, CWnd* parent, const UINT* indicators, int count)
    : CMyDialog(templateId, parent)
{
    if (indicators && count > 0)
        m_indicators.assign(indicators, indicators + count);
}

CStatusBarDlg::~CStatusBarDlg() = default;

void CStatusBarDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate)
        return;
    GetClientRect(&m_freeArea);
    // Later loads keep the bar made by the first one.
    if (m_statusBar && m_statusBar->GetSafeHwnd())
        return;
    m_statusBar = std::make_unique<CStatusBar>();
    if (!m_statusBar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR)) {
        // A bar that could not be created is dropped, so the null tests below hold and the next
        // load tries again.
        m_statusBar.reset();
        return;
    }
    if (!m_indicators.empty()) {
        m_statusBar->SetIndicators(m_indicators.data(), static_cast<int>(m_indicators.size()));
        m_statusBar->SetPaneInfo(0, m_indicators[0], SBPS_STRETCH, 0);
    }
}

CSize CStatusBarDlg::MinimumTrackSize(CSize workArea, CSize initialSize)
{
    // Multiplying before dividing loses less to rounding. A work area of 1920 x 1040 gives 1280 x
    // 693; with an initial size of 800 x 900 the result is 1280 x 900.
    return CSize(std::max<LONG>(2 * workArea.cx / 3, initialSize.cx), std::max<LONG>(2 * workArea.cy / 3, initialSize.cy));
}

BOOL CStatusBarDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    const CRect work = GetWorkArea();
    const CSize minimum = MinimumTrackSize(work.Size(), m_sizeInitial);
    m_minMaxInfo.ptMinTrackSize = CPoint(minimum.cx, minimum.cy);
    m_bUseMinMaxInfo = TRUE;
    VlRefreshTrackSizes(GetSafeHwnd());
    // Raised last: a WM_SIZE that arrives earlier gets the base handling without any layout.
    m_bInitialised = TRUE;
    return result;
}

void CStatusBarDlg::RepositionBars()
{
    if (m_bRepositioning)
        return;
    m_bRepositioning = TRUE;
    GetClientRect(&m_freeArea);
    // A hidden bar takes no room. The bar's own style is tested, so it still counts while the
    // dialog itself is not yet shown.
    if (m_statusBar && m_statusBar->GetSafeHwnd() && (m_statusBar->GetStyle() & WS_VISIBLE)) {
        const int height = m_statusBar->GetWantedHeight();
        m_statusBar->MoveWindow(m_freeArea.left, m_freeArea.bottom - height, m_freeArea.Width(), height);
        // In a client area 15 high, a bar of 20 would put the bottom at -5; it stops at the top
        // and the area is empty.
        m_freeArea.bottom = std::max(m_freeArea.top, m_freeArea.bottom - height);
    }
    LayoutChildren();
    m_bRepositioning = FALSE;
}

void CStatusBarDlg::LayoutChildren() {}

void CStatusBarDlg::UpdateControlStates(CWnd*, BOOL) { UpdateControlsUI(); }

void CStatusBarDlg::SetStatusText(const char* text)
{
    if (!m_statusBar || !m_statusBar->GetSafeHwnd())
        return;
    // A bar made without indicators has no panes, so its text goes in directly.
    if (m_statusBar->GetCount() > 0)
        m_statusBar->SetPaneText(0, text ? text : "");
    else
        m_statusBar->SetText(text ? text : "", 0, 0);
    m_statusBar->UpdateWindow();
}

CString CStatusBarDlg::GetStatusText() const
{
    if (!m_statusBar || !m_statusBar->GetSafeHwnd())
        return CString();
    return m_statusBar->GetCount() > 0 ? m_statusBar->GetPaneText(0) : m_statusBar->GetText(0);
}

LRESULT CStatusBarDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        if (!m_bInitialised || m_bResizing)
            return CMyDialog::WindowProc(message, wParam, lParam);
        // Moving windows below can size the dialog again; the flag sends such a nested WM_SIZE to
        // the base alone.
        m_bResizing = TRUE;
        const LRESULT result = CMyDialog::WindowProc(message, wParam, lParam);
        RepositionBars();
        Invalidate(TRUE);
        m_bResizing = FALSE;
        return result;
    }
    case WM_IDLEUPDATECMDUI:
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1, 0, TRUE);
        UpdateControlStates(this, FALSE);
        return 0;
    case WM_KICKIDLE:
        UpdateControlStates(this, FALSE);
        return 0;
    default: break;
    }
    return CMyDialog::WindowProc(message, wParam, lParam);
}
