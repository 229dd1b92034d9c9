/*
 * Lets the user edit a copy of the accounting settings and writes it back only when OK was pressed
 * and something differs. DoDataExchange moves the values between the copy and the controls, and
 * OnOptionClicked enables each edit only while its box is checked.
 */
#include "contacts/accounts/accounts_config_dlg.h"

#include "core/desktop/ddx_helpers.h"
#include "platform/dialogs/ddx.h"
#include "shell/main_database_doc.h"

IMPLEMENT_DYNAMIC(CAccountsConfigDlg, CMyDialog)

CAccountsConfigDlg::CAccountsConfigDlg(CWnd* parent) : CMyDialog(IDD_ACCOUNTS_CONFIG, parent) {}

BOOL CAccountsConfigDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    // Must follow the base call, which loads the check boxes whose state is read here.
    OnOptionClicked();
    return result;
}

void CAccountsConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    int autoNumber = m_settings.autoNumber ? 1 : 0;
    int vat = m_settings.IsVatEnabled() ? 1 : 0;
    DDX_Check(pDX, IDC_AUTO_NUMBER, autoNumber);
    DDX_Check(pDX, IDC_VAT_ENABLE, vat);
    // An option that is off keeps the value of its field as it was stored.
    if (!pDX->m_bSaveAndValidate || autoNumber) {
        int next = int(m_settings.nextNumber);
        DDX_Text(pDX, IDC_NEXT_NUMBER, next);
        m_settings.nextNumber = LONG(next);
    }
    if (!pDX->m_bSaveAndValidate || vat)
        DDX_TrimmedText(pDX, IDC_VAT_NUMBER, m_settings.vatNumber, 0, 32767);
    if (pDX->m_bSaveAndValidate) {
        // A flag that was on keeps its stored value, so an unchanged dialog changes nothing.
        if ((m_settings.autoNumber != 0) != (autoNumber != 0))
            m_settings.autoNumber = autoNumber;
        if (m_settings.IsVatEnabled() != (vat != 0))
            m_settings.flag = vat;
    }
}

void CAccountsConfigDlg::OnOptionClicked()
{
    auto checked = [this](int id) {
        CWnd* box = GetDlgItem(id);
        return box && box->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    if (CWnd* next = GetDlgItem(IDC_NEXT_NUMBER))
        next->EnableWindow(checked(IDC_AUTO_NUMBER) ? TRUE : FALSE);
    if (CWnd* number = GetDlgItem(IDC_VAT_NUMBER))
        number->EnableWindow(checked(IDC_VAT_ENABLE) ? TRUE : FALSE);
}

BOOL CAccountsConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDC_AUTO_NUMBER || LOWORD(wParam) == IDC_VAT_ENABLE))
        OnOptionClicked();
    return CMyDialog::OnCommand(wParam, lParam);
}

BOOL RunAccountsConfiguration(CMainDatabaseDoc& doc, CWnd* parent)
{
    CAccountsConfigDlg dialog(parent);
    dialog.m_settings = doc.m_accounting;
    // OK without a change counts as no change: the document is not marked modified and its views
    // stay as they are.
    if (dialog.DoModal() != IDOK || dialog.m_settings.IsEqual(doc.m_accounting))
        return FALSE;
    doc.m_accounting = dialog.m_settings;
    doc.SetModifiedFlag(TRUE);
    doc.UpdateViewsQuietly();
    return TRUE;
}
