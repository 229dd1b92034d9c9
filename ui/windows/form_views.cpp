#include "ui/windows/form_views.h"

#include "platform/controls/control_messages.h"
#include "platform/drawing/dc.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/gdi.h"
#include "ui/commands/command_object.h"

IMPLEMENT_DYNAMIC(CMyFormView, CFormView)
IMPLEMENT_DYNAMIC(CStatusBarFormView, CMyFormView)

namespace {

constexpr UINT kStatusBarId = 1;

// The outermost frame of a window: the one whose help mode counts.
CFrameWnd* TopLevelFrameOf(CWnd* pWnd)
{
    CFrameWnd* top = nullptr;
    for (CFrameWnd* f = VlGetParentFrame(pWnd); f; f = VlGetParentFrame(f->GetParent()))
        top = f;
    return top;
}

// Buttons the user presses to run a command go grey when nobody takes the command;
// boxes and radio buttons that keep their own state do not.
bool DisabledWithoutHandler(CWnd* pControl)
{
    if (!(pControl->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON))
        return false;
    switch (pControl->GetStyle() & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
    case BS_AUTO3STATE:
    case BS_GROUPBOX:
    case BS_AUTORADIOBUTTON: return false;
    default: return true;
    }
}

} // namespace

// ================================================================ CMyFormView

CMyFormView::CMyFormView(UINT nIDTemplate) : CFormView(nIDTemplate), m_nIDTemplate(nIDTemplate), m_hints(nullptr) {}

CMyFormView::~CMyFormView() = default;

BOOL CMyFormView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID, void* pContext)
{
    if (dwStyle == 0)
        dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
    m_pCreateContext = static_cast<CCreateContext*>(pContext);
    // Built hidden: the frame bits and the place are settled before anyone sees it.
    const BOOL created =
        CFormView::Create(lpszClassName, lpszWindowName, (dwStyle & ~WS_VISIBLE) | WS_CHILD, rect, pParentWnd, nID,
                          pContext);
    if (!created)
        return FALSE; // a view whose window failed half-way has deleted itself with it
    m_pCreateContext = nullptr;

    // A view shows its border as a sunken client edge.
    const DWORD frameBits = WS_BORDER | WS_DLGFRAME | WS_CLIPSIBLINGS;
    const DWORD wanted = dwStyle & frameBits & ~WS_BORDER;
    ModifyStyle(frameBits & ~wanted, wanted);
    if (dwStyle & WS_BORDER)
        ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    else
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    SetDlgCtrlID(static_cast<int>(nID));
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

int CMyFormView::OnCreate(LPCREATESTRUCT lpcs)
{
    const int result = CFormView::OnCreate(lpcs);
    if (result != -1)
        m_hints.m_pOwner = this;
    return result;
}

BOOL CMyFormView::OnInitDialog()
{
    CFormView::OnInitDialog();
    return FALSE;
}

void CMyFormView::OnInitialUpdate()
{
    if (m_bDataNotShown) {
        UpdateData(FALSE);
        m_bDataNotShown = 0;
    }
    CView::OnInitialUpdate();
}

void CMyFormView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (m_bDataNotShown) {
        UpdateData(FALSE);
        m_bDataNotShown = 0;
    }
    CView::OnUpdate(pSender, lHint, pHint);
}

BOOL CMyFormView::SaveFocusControl()
{
    CWnd* focus = CWnd::GetFocus();
    if (!focus || focus == this || !IsChild(focus))
        return FALSE;
    m_hWndFocus = focus->GetSafeHwnd();
    return TRUE;
}

void CMyFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // With the focus already on one of our controls there is nothing to move.
    if (SaveFocusControl())
        return;
    CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CMyFormView::OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd)
{
    if (nState == WA_INACTIVE)
        SaveFocusControl();
    CFormView::OnActivateFrame(nState, pFrameWnd);
}

void CMyFormView::OnSetFocus(CWnd* pOldWnd)
{
    if (m_hWndFocus && ::IsWindow(m_hWndFocus)) {
        CWnd* target = CWnd::FromHandle(m_hWndFocus);
        if (target && IsChild(target)) {
            target->SetFocus();
            return;
        }
    }
    m_hWndFocus = nullptr;
    CFormView::OnSetFocus(pOldWnd);
}

BOOL CMyFormView::PreTranslateMessage(MSG* pMsg)
{
    RelayHintMessage(&m_hints, pMsg);
    if (CView::PreTranslateMessage(pMsg))
        return TRUE;
    // Shift+F1 help mode takes the next keys and clicks itself.
    if (CFrameWnd* top = TopLevelFrameOf(this); top && top->m_bHelpMode)
        return FALSE;
    // The frames' accelerators come before the dialog keys, innermost frame first.
    for (CFrameWnd* f = VlGetParentFrame(GetParent()); f; f = VlGetParentFrame(f->GetParent()))
        if (f->PreTranslateMessage(pMsg))
            return TRUE;
    if (!GetWindow(GW_CHILD))
        return FALSE;
    const bool keyboard = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    const bool mouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
    if (!keyboard && !mouse)
        return FALSE;
    return VlIsDialogMessage(this, pMsg);
}

// ================================================================ CStatusBarFormView

CStatusBarFormView::CStatusBarFormView(UINT nIDTemplate) : CMyFormView(nIDTemplate) {}

CStatusBarFormView::~CStatusBarFormView()
{
    if (m_wndStatusBar.GetSafeHwnd())
        m_wndStatusBar.DestroyWindow();
}

int CStatusBarFormView::PaneCount() const
{
    // The ids live in a fixed array: a count beyond it is a subclass's slip, not a reason
    // to read past the end.
    return m_nPanes < 0 ? 0 : (m_nPanes > kMaxPanes ? kMaxPanes : m_nPanes);
}

void CStatusBarFormView::DoDataExchange(CDataExchange* pDX)
{
    CMyFormView::DoDataExchange(pDX);
    CreateStatusBar();
    PostMessage(WM_FORMVIEW_RELAYOUT);
}

void CStatusBarFormView::CreateStatusBar()
{
    if (!m_bWantStatusBar || m_wndStatusBar.GetSafeHwnd())
        return;
    if (!m_wndStatusBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kStatusBarId))
        return;
    const int panes = PaneCount();
    if (panes > 0) {
        // A window's own DC exists only while it paints here; the screen's measures the same.
        CClientDC client(&m_wndStatusBar);
        CDC memory;
        CDC* dc = client.GetSafeHdc() ? static_cast<CDC*>(&client)
                                      : (memory.CreateCompatibleDC(nullptr) ? &memory : nullptr);
        if (dc && MeasurePanes(*dc, panes))
            return;
    }
    m_wndStatusBar.SetSimple(TRUE);
}

BOOL CStatusBarFormView::MeasurePanes(CDC& dc, int panes)
{
    CFont* font = m_wndStatusBar.GetFont();
    CFont* old = dc.SelectObject(font ? font : VlGetDialogFont());
    int edges[kMaxPanes + 1];
    int tallest = 0;
    for (int i = 0; i < panes; ++i) {
        CString text;
        text.LoadString(m_nPaneIds[i]);
        const CSize size = dc.GetTextExtent(text);
        edges[i] = size.cx + 4 + (i > 0 ? edges[i - 1] : 0);
        if (size.cy > tallest)
            tallest = size.cy;
    }
    edges[panes] = -1;
    if (old)
        dc.SelectObject(old);
    m_wndStatusBar.SetParts(panes + 1, edges);
    m_wndStatusBar.SetSimple(FALSE);
    m_wndStatusBar.SetMinHeight(tallest + 6);
    return TRUE;
}

void CStatusBarFormView::SetPaneText(UINT nStringId, LPCSTR lpszText)
{
    if (!m_wndStatusBar.GetSafeHwnd())
        return;
    const int panes = PaneCount();
    for (int i = 0; i < panes; ++i)
        if (m_nPaneIds[i] == nStringId) {
            m_wndStatusBar.SetText(lpszText, i, 0);
            return;
        }
}

void CStatusBarFormView::SetMessageText(LPCSTR lpszText)
{
    if (!m_wndStatusBar.GetSafeHwnd())
        return;
    const int panes = PaneCount();
    m_wndStatusBar.SetText(lpszText, panes > 0 ? panes : static_cast<int>(SB_SIMPLEID), SBT_NOBORDERS);
}

BOOL CStatusBarFormView::RecalcLayout()
{
    if (m_nPendingWidth <= 0 || m_nPendingHeight <= 0)
        return FALSE;
    CRect rect(0, 0, m_nPendingWidth, m_nPendingHeight);
    if (!LayoutStatusBar(rect) || !LayoutControls(rect.left, rect.top, rect.right, rect.bottom))
        return FALSE;
    m_nPendingWidth = 0;
    m_nPendingHeight = 0;
    return TRUE;
}

BOOL CStatusBarFormView::LayoutStatusBar(CRect& rect)
{
    if (!m_bWantStatusBar)
        return TRUE;
    if (!m_wndStatusBar.GetSafeHwnd())
        return FALSE;
    // The bar keeps the height its font and minimum ask for, as a status bar sizes itself.
    const int height = m_wndStatusBar.GetWantedHeight();
    m_wndStatusBar.MoveWindow(rect.left, rect.bottom - height, rect.Width(), height, TRUE);
    rect.bottom -= height;
    return TRUE;
}

BOOL CStatusBarFormView::LayoutControls(int, int, int, int) { return TRUE; }

void CStatusBarFormView::OnSize(UINT nType, int cx, int cy)
{
    CMyFormView::OnSize(nType, cx, cy);
    m_nPendingWidth = cx;
    m_nPendingHeight = cy;
    RecalcLayout();
}

void CStatusBarFormView::OnIdleUpdateCmdUI()
{
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CEditReadOnlyCmdUI ui;
        ui.m_bReadOnlyEdits = TRUE;
        ui.m_nID = static_cast<UINT>(child->GetDlgCtrlID());
        ui.m_pOther = child;
        ui.DoUpdate(this, DisabledWithoutHandler(child) ? TRUE : FALSE);
    }
}

LRESULT CStatusBarFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_FORMVIEW_RELAYOUT) {
        if (RecalcLayout())
            if (CDocument* doc = GetDocument())
                doc->UpdateAllViews(nullptr, 0, nullptr);
        return 1;
    }
    if (message == WM_IDLEUPDATECMDUI) {
        OnIdleUpdateCmdUI();
        return 0;
    }
    return CMyFormView::WindowProc(message, wParam, lParam);
}
