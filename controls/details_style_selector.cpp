#include "controls/details_style_selector.h"

#include "platform/dialogs/ddx.h"
#include "ui/windows/my_dialog.h"

CDetailsStyleSelector::CDetailsStyleSelector(int kind, const CStyleOptionList* list, DetailsStyleDefaults defaults,
                                             CWnd* hintOwner, int summaryId)
    : m_nKind(kind), m_pHintOwner(hintOwner), m_pList(list), m_pDefaults(defaults), m_nSummaryId(summaryId)
{
    // The sheet lets the user place each chosen detail.
    m_styleButton.m_nAlignment = 1;
}

// The members go in reverse order: the summary first, since the Change button writes into
// it while it lives.
CDetailsStyleSelector::~CDetailsStyleSelector() = default;

void CDetailsStyleSelector::DoDataExchange(CDataExchange* pDX, DisplayStyle& style)
{
    if (!pDX || !pDX->m_pDlgWnd)
        return;
    if (!m_summaryButton.GetSafeHwnd())
        DDX_ControlButton(pDX, m_nSummaryId, m_summaryButton);
    if (!m_styleButton.GetSafeHwnd() && m_summaryButton.GetSafeHwnd()) {
        CWnd* next = m_summaryButton.GetWindow(GW_HWNDNEXT);
        if (next && next->GetSafeHwnd())
            m_styleButton.Attach(GetWindowHintSource(m_pHintOwner ? m_pHintOwner : pDX->m_pDlgWnd), m_strHint,
                                 next->GetSafeHwnd(), m_pList, 0, nullptr);
    }
    DDX_DisplayStyle(pDX, m_nSummaryId, style);
}

void CDetailsStyleSelector::ApplyDefault(DisplayStyle& style, int extra)
{
    SetDefaultDetailsStyle(style, m_nKind, extra, m_pDefaults);
    UpdateSummary(style);
}

void CDetailsStyleSelector::UpdateSummary(const DisplayStyle& style)
{
    // The Change button keeps the style it opens the sheet on, and its description is the
    // summary; a page whose window is not made yet shows it when it is.
    m_styleButton.SetStyle(style);
    if (m_summaryButton.GetSafeHwnd()) {
        m_summaryButton.SetWindowText(DescribeStyle(style));
        m_summaryButton.Invalidate();
    }
}

CString CDetailsStyleSelector::DescribeStyle(const DisplayStyle& style) const
{
    return m_pList ? m_pList->DescribeChosenOptions(style) : CString();
}

void ClearDetailsStyle(DisplayStyle& style)
{
    style.Clear();
}

void SetDefaultDetailsStyle(DisplayStyle& style, int kind, int extra, DetailsStyleDefaults defaults)
{
    if (defaults)
        defaults(kind, extra, style);
    else
        style.Clear();
}
