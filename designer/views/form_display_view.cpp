#include "designer/views/form_display_view.h"

#include "designer/views/document_form_view.h"
#include "designer/views/text_form_views.h"
#include "platform/docview/docview.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CFormDisplayView, CRecordPagesWnd)

CFormDisplayView::CFormDisplayView() = default;
CFormDisplayView::~CFormDisplayView() = default;

void CFormDisplayView::GetPageRect(LPRECT lpRect)
{
    CRect client;
    GetClientRect(&client);
    client.top = std::min<LONG>(client.bottom, m_nStripHeight);
    *lpRect = client;
}

BOOL CFormDisplayView::CreateControls()
{
    // "&" in a form's name shows as it is.
    if (!m_caption.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, CRect(0, 0, 10, 10), this,
                          IDC_FORM_DISPLAY_CAPTION))
        return FALSE;
    CFont* font = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    m_caption.SetFont(font);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(font);
    const int textHeight = std::max<int>(dc.GetTextExtent(CString(" Display ")).cy, 15);
    dc.SelectObject(old);
    m_nStripHeight = textHeight + 8 + 4;
    return TRUE;
}

void CFormDisplayView::RepositionPages()
{
    if (m_caption.GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont* old = dc.SelectObject(m_caption.GetFont());
        const int height = dc.GetTextExtent(CString("Xy")).cy;
        dc.SelectObject(old);
        const int x = 4;
        m_caption.MoveWindow(x, std::max(0, (m_nStripHeight - height) / 2), std::max<int>(client.Width() - x, 0), height);
    }
    CRecordPagesWnd::RepositionPages();
}

void CFormDisplayView::AddInitialPages(void* pContext)
{
    if (CTabPage* page = AddPage(-1, "Document", RUNTIME_CLASS(CDocumentFormView), pContext))
        page->m_strTooltip = "Click here to display 'Document' forms, suitable for high quality printout.";
    AddTextualFormPages(*this, pContext);
}

void CFormDisplayView::OnPageChanged(int, int)
{
    RefreshCaption();
}

void CFormDisplayView::SetRecord(CRecordRegister* reg, CRecordIndex* index, DWORD record)
{
    CRecordPagesWnd::SetRecord(reg, index, record);
    RefreshCaption();
}

CDocumentFormView* CFormDisplayView::GetDocumentView() const
{
    return dynamic_cast<CDocumentFormView*>(GetPageWnd(0));
}

CRect CFormDisplayView::GetCaptionRect() const
{
    CRect r;
    if (!m_caption.GetSafeHwnd())
        return r;
    m_caption.GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
}

void CFormDisplayView::RefreshCaption()
{
    auto* view = dynamic_cast<CFormViewBase*>(GetActivePageWnd());
    if (!m_caption.GetSafeHwnd() || !view)
        return;
    CString text = view->m_strFormName;
    if (!view->m_recordContext.IsRecordValid())
        text += " (no record to display)";
    m_caption.SetWindowText(text);
}
