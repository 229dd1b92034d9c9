/*
 * Edits a box's custom text areas by handing the working copy m_areas, with the database, to
 * m_controls on each data exchange.
 */
#include "forms/ui/custom_text_dlg.h"

IMPLEMENT_DYNAMIC(CCustomTextDlg, CMyDialog)

CCustomTextDlg::CCustomTextDlg(CObject* database, CWnd* parent)
    : CMyDialog(IDD_CUSTOM_TEXT, parent), m_pDatabase(database)
{
}

void CCustomTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    m_controls.DoDataExchange(m_pDatabase, pDX, m_areas);
}
