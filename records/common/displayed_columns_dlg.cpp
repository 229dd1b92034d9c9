/*
 * Hands the register and the dialog itself to the column chooser before the base initialisation,
 * fills the chooser after it, and passes data exchange on to it.
 */
#include "records/common/displayed_columns_dlg.h"

CDisplayedColumnsDlg::CDisplayedColumnsDlg(CWnd* parent, UINT templateId) : CMyDialog(templateId, parent) {}

BOOL CDisplayedColumnsDlg::OnInitDialog()
{
    m_chooser.m_pRegister = m_pRegister;
    m_chooser.m_pParent = this;
    CMyDialog::OnInitDialog();
    m_chooser.Fill(this);
    return FALSE; // the available list has the focus
}

void CDisplayedColumnsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    m_chooser.DoDataExchange(pDX);
}
