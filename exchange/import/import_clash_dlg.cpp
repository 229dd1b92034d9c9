/*
 * Carries the answer to one clash between the dialog's members and its controls. The members fill
 * the controls when the dialog opens and are written back on OK, while the check box's enabling
 * follows the radio buttons as they are clicked.
 */
#include "exchange/import/import_clash_dlg.h"

#include "exchange/import/import_ids.h"
#include "exchange/import/importing_dlg.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"

#include <algorithm>

CString FormatClashMessage(const CString& existingName)
{
    CString text;
    text.Format("The import record matches the existing record '%s'. What do you want to do with it?",
                existingName.GetString());
    return text;
}

CImportClashDlg::CImportClashDlg(CImportingDlg* engine) : CMyDialog(IDD_IMPORTING_CLASH, engine)
{
}

BOOL CImportClashDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    SetDlgItemText(IDC_CLASH_MESSAGE, m_message);
    // Comes after the base class has filled the controls, since it reads the radio button and not
    // m_nChoice.
    ApplyEnabling();
    return result;
}

void CImportClashDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    int index = std::clamp(m_nChoice, 2, 6) - 2;
    DDX_Radio(pDX, IDC_CLASH_FIRST_CHOICE, index);
    // Choices 2 to 6 are button indexes 0 to 4; an index of -1, no button chosen, becomes 0 and so
    // choice 2.
    if (pDX->m_bSaveAndValidate)
        m_nChoice = 2 + std::clamp(index, 0, 4);
    int same = m_bSameForAll ? 1 : 0;
    DDX_Check(pDX, IDC_CLASH_SAME_FOR_ALL, same);
    m_bSameForAll = same;
}

BOOL CImportClashDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const BOOL handled = CMyDialog::OnCommand(wParam, lParam);
    if (id >= IDC_CLASH_FIRST_CHOICE && id <= IDC_CLASH_EXAMINE && HIWORD(wParam) == BN_CLICKED)
        ApplyEnabling();
    return handled;
}

void CImportClashDlg::ApplyEnabling()
{
    auto* examine = static_cast<CButton*>(GetDlgItem(IDC_CLASH_EXAMINE));
    if (CWnd* same = GetDlgItem(IDC_CLASH_SAME_FOR_ALL))
        same->EnableWindow(!(examine && examine->GetCheck() == BST_CHECKED));
}

void CImportClashDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Disabling the box does not untick it, so a tick made before examining was chosen is dropped
    // here.
    if (m_nChoice == ClashExamine)
        m_bSameForAll = 0;
    EndDialog(IDOK);
}
