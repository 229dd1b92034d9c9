/*
 * Edits where an import finds one field: a column and width, or a tag, as the bits of m_nFlags
 * choose. The flags and values must be set before the dialog opens, because OnInitDialog reshapes
 * the controls by them and DoDataExchange uses them to decide which members it moves.
 * IsImportPositionValid applies the same bounds to a position without a dialog.
 */
#include "store/fields/import_field_dlg.h"

#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "ui/messages/message_functions.h"

IMPLEMENT_DYNAMIC(CImportFieldDlg, CMyDialog)

BOOL IsImportPositionValid(int column, int width)
{
    // Widened before adding, so that huge values read from a layout cannot wrap.
    return column >= 1 && width >= 1 && width <= kImportMaxWidth &&
        static_cast<long long>(column) + width <= kImportLineLimit;
}

CImportFieldDlg::CImportFieldDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent)
{
}

BOOL CImportFieldDlg::OnInitDialog()
{
    if (m_nFlags & kImportFieldEditTag) {
        // The tag takes the place of both numbers: the column's edit grows to where the
        // width's edit ends and loses its numbers-only style.
        SetDlgItemText(IDC_IMPORT_COLUMN_LABEL, "GEDCOM Tag:");
        CWnd* edit = GetDlgItem(IDC_IMPORT_COLUMN);
        CWnd* widthEdit = GetDlgItem(IDC_IMPORT_WIDTH);
        if (edit && widthEdit) {
            CRect own, other;
            edit->GetWindowRect(&own);
            widthEdit->GetWindowRect(&other);
            own.right = other.right;
            // GetWindowRect gives screen coordinates, but MoveWindow places a child control in its
            // parent's client coordinates.
            ScreenToClient(&own);
            edit->MoveWindow(&own);
            edit->ModifyStyle(ES_NUMBER, 0);
        }
        for (int id : {IDC_IMPORT_COLUMN_SPIN, IDC_IMPORT_WIDTH_LABEL, IDC_IMPORT_WIDTH, IDC_IMPORT_WIDTH_SPIN})
            if (CWnd* control = GetDlgItem(id))
                control->DestroyWindow();
    }
    const BOOL result = CMyDialog::OnInitDialog();
    if (!(m_nFlags & kImportFieldEditTag))
        EnableDialogControls(this, (m_nFlags & kImportFieldEditPosition) != 0, IDC_IMPORT_COLUMN,
                             IDC_IMPORT_COLUMN_LABEL, IDC_IMPORT_COLUMN_SPIN, IDC_IMPORT_WIDTH, IDC_IMPORT_WIDTH_LABEL,
                             IDC_IMPORT_WIDTH_SPIN, 0);
    return result;
}

void CImportFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (m_nFlags & kImportFieldEditPosition) {
        SetSpinRange(pDX, IDC_IMPORT_COLUMN, 1, kImportLineLimit - 1);
        DDX_Text(pDX, IDC_IMPORT_COLUMN, m_nColumn);
        DDV_MinMaxInt(pDX, m_nColumn, 1, kImportLineLimit - 1);
        SetSpinRange(pDX, IDC_IMPORT_WIDTH, 1, kImportMaxWidth);
        DDX_Text(pDX, IDC_IMPORT_WIDTH, m_nWidth);
        DDV_MinMaxInt(pDX, m_nWidth, 1, kImportMaxWidth);
        // Each number can pass its own check while the pair does not: column 2000 with width 100
        // gives 2100, past 2048. The checks above have already bounded both numbers when saving,
        // so the sum is at most 2047 + 1024 and cannot overflow.
        if (pDX->m_bSaveAndValidate && m_nColumn + m_nWidth > kImportLineLimit) {
            ErrorBox(nullptr, 0, "This field extends beyond the maximum line length of %d", kImportLineLimit);
            // Fail throws, so the width must be named first for the focus to return to it.
            pDX->PrepareEditCtrl(IDC_IMPORT_WIDTH);
            pDX->Fail();
        }
    }
    if (m_nFlags & kImportFieldEditTag)
        DDX_TrimmedText(pDX, IDC_IMPORT_COLUMN, m_strTag, 1, 32767);
}
