#include "records/entry/record_selector_dlg.h"

#include "platform/drawing/dc.h"
#include "records/entry/record_selector_field.h"

IMPLEMENT_DYNAMIC(CRecordSelectorDlg, CMyDialog)

CRecordSelectorDlg::CRecordSelectorDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent)
{
}

CRecordSelectorDlg::~CRecordSelectorDlg()
{
    m_selectors.clear();
}

void CRecordSelectorDlg::UpdateControlsUI()
{
    CMyDialog::UpdateControlsUI();
    for (CRecordSelectorField* selector : m_selectors)
        selector->UpdateControls();
}

void CRecordSelectorDlg::OnPaint()
{
    CPaintDC dc(this);
    for (CRecordSelectorField* selector : m_selectors)
        selector->Paint(&dc);
}
