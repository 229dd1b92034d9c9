/*
 * A form view carries a drop-down selector with an optional label in a bar along its top. The data
 * exchange binds both and matches the label to the list once; LayoutTopBar then stretches the list
 * to the right edge and reports where the content below may begin.
 */
#include "controls/view_selector_form_view.h"

#include "controls/control_ddx.h"
#include "platform/dialogs/ddx.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CViewSelectorFormView, CStatusBarFormView)

CViewSelectorFormView::CViewSelectorFormView(UINT nIDTemplate) : CStatusBarFormView(nIDTemplate) { }

CViewSelectorFormView::~CViewSelectorFormView() = default;

void CViewSelectorFormView::DoDataExchange(CDataExchange* pDX)
{
    CStatusBarFormView::DoDataExchange(pDX);
    // Read before the label is bound, so that it is adjusted at its first binding and not at later
    // exchanges.
    const BOOL first = !m_selectorLabel.GetSafeHwnd();
    DDX_ControlDlgFont(pDX, IDC_VIEW_SELECTOR, m_selector);
    if (first && GetDlgItem(IDC_VIEW_LABEL))
        DDX_Control(pDX, IDC_VIEW_LABEL, m_selectorLabel);
    if (first && m_selectorLabel.GetSafeHwnd() && m_selector.GetSafeHwnd()) {
        CRect label, list;
        m_selectorLabel.GetWindowRect(&label);
        m_selector.GetWindowRect(&list);
        ScreenToClient(&label);
        ScreenToClient(&list);
        m_selectorLabel.MoveWindow(label.left, list.top, label.Width(), list.Height());
        // Centred in the list's height, its text stands level with the list's.
        m_selectorLabel.ModifyStyle(0, SS_CENTERIMAGE);
        m_selectorLabel.SetFont(m_selector.GetFont());
    }
}

int CViewSelectorFormView::GetSelectorLeft(int left, int)
{
    CRect list;
    if (!m_selector.GetSafeHwnd())
        return left;
    m_selector.GetWindowRect(&list);
    ScreenToClient(&list);
    return list.left;
}

BOOL CViewSelectorFormView::LayoutTopBar(int left, int top, int right, int& contentTop)
{
    // Without a selector there is no bar, and contentTop keeps the caller's value.
    if (!m_selector.GetSafeHwnd())
        return FALSE;
    CRect list;
    m_selector.GetWindowRect(&list);
    ScreenToClient(&list);
    const int listLeft = GetSelectorLeft(left, right);
    const int listTop = top + 1;
    // A drop-down list's height includes its dropped part: the window keeps the field's.
    CRect dropped;
    m_selector.GetDroppedControlRect(&dropped);
    const int droppedHeight = std::max<int>(dropped.Height(), list.Height());
    // With listLeft 80, a right edge of 300 gives a width of 218, and one of 90 gives the minimum
    // of 20.
    m_selector.MoveWindow(listLeft, listTop, std::max(right - listLeft - 2, 20), droppedHeight);
    // Read again because the control sets its closed height itself, and contentTop must follow
    // that and not droppedHeight.
    m_selector.GetWindowRect(&list);
    ScreenToClient(&list);
    if (CWnd* label = m_selector.GetWindow(GW_HWNDPREV)) {
        CRect place;
        label->GetWindowRect(&place);
        ScreenToClient(&place);
        // The label ends one pixel before the list: with the list at 80 and the label at 10 it is
        // 69 wide. The width does not go below zero.
        label->MoveWindow(place.left, place.top, std::max<int>(list.left - 1 - place.left, 0), place.Height());
    }
    contentTop = list.bottom + 2;
    return TRUE;
}
