/*
 * Edits a copy of one column and hands it back through EditColumn when the user accepts.
 * Initialisation names the field or marks the column as custom, and the data exchange translates
 * between an empty label and the field's short name.
 */
#include "database/indexes/custom_column_dlg.h"

#include "core/desktop/ddx_helpers.h"
#include "platform/dialogs/ddx.h"
#include "store/registers/record_register.h"

CCustomColumnDlg::CCustomColumnDlg(const CColumnDef& column, CRecordRegister& reg, CWnd* parent)
    : CMyDialog(kTemplateId, parent), m_column(column), m_register(reg)
{
}

BOOL CCustomColumnDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    if (m_column.IsCustom()) {
        SetDlgItemText(IDC_COLUMN_FIELD, "Custom Column");
    } else {
        CString name;
        m_register.GetFieldNameForm(name, m_column.m_nFieldId, "(@,1)");
        CString text;
        text.Format("Field: %s", name.GetString());
        SetDlgItemText(IDC_COLUMN_FIELD, text);
        if (CWnd* edit = GetDlgItem(IDC_COLUMN_TEXT))
            edit->EnableWindow(FALSE);
    }
    return result;
}

// For a field whose short name is Birth, an empty label is shown as Birth. Saving Birth unchanged
// stores an empty label again, while Born is stored as typed.
void CCustomColumnDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    const BOOL fieldColumn = !m_column.IsCustom();
    if (!pDX->m_bSaveAndValidate && fieldColumn) {
        // A field column shows the heading it would have; it has no text of its own.
        if (m_column.m_strLabel.IsEmpty())
            m_column.m_strLabel = m_register.GetFieldShortName(m_column.m_nFieldId);
        m_column.m_strText.Empty();
    }
    DDX_TrimmedText(pDX, IDC_COLUMN_LABEL, m_column.m_strLabel, 1, 0x7fff);
    if (!fieldColumn)
        DDX_TrimmedText(pDX, IDC_COLUMN_TEXT, m_column.m_strText, 1, 0x7fff);
    // The field's own name is kept as no label, so the column follows a renamed field.
    if (pDX->m_bSaveAndValidate && fieldColumn &&
        m_column.m_strLabel == m_register.GetFieldShortName(m_column.m_nFieldId))
        m_column.m_strLabel.Empty();
}

BOOL EditColumn(CColumnDef& column, CRecordRegister& reg, CWnd* parent)
{
    CCustomColumnDlg dlg(column, reg, parent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // The caller's column is written here and nowhere else, so the dialog may change its own copy
    // freely, even while loading the controls.
    column = dlg.m_column;
    return TRUE;
}
