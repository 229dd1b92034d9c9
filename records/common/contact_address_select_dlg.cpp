/*
 * Shows an index as a list and turns the chosen row into a record number. The list gets its index
 * before the base class's initialisation, so the loading exchange can already select a row. The
 * saving exchange copies the current row into m_nSelectedRow, which serves once the list window is
 * gone.
 */
#include "records/common/contact_address_select_dlg.h"

#include "lists/listwnd/list_wnd.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "store/indexes/record_index.h"

IMPLEMENT_DYNAMIC(CContactAddressSelectDlg, CMyDialog)

CContactAddressSelectDlg::CContactAddressSelectDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent)
{
    RegisterListWnd(&m_list, IDC_CONTACT_ADDRESS_LIST);
}

void CContactAddressSelectDlg::ShowRow(int row)
{
    if (!m_list.GetSafeHwnd() || !m_pIndex)
        return;
    // A row outside the index leaves the list's selection alone; the list is still redrawn.
    if (row >= 0 && row < m_pIndex->GetCount())
        m_list.SelectRecord(LONG(m_pIndex->GetAt(row)));
    m_list.Refresh(FALSE);
    m_list.Invalidate();
}

void CContactAddressSelectDlg::SetSelectedRow(int row)
{
    // Before the window exists ShowRow does nothing, and the stored row waits for the loading
    // exchange.
    m_nSelectedRow = row;
    ShowRow(row);
}

int CContactAddressSelectDlg::GetSelectedRow() const
{
    return m_list.GetSafeHwnd() ? m_list.GetCurrent() : m_nSelectedRow;
}

LONG CContactAddressSelectDlg::GetSelectedRecord() const
{
    const int row = GetSelectedRow();
    if (!m_pIndex || row < 0 || row >= m_pIndex->GetCount())
        return kNoRecord;
    return LONG(m_pIndex->GetAt(row));
}

BOOL CContactAddressSelectDlg::OnInitDialog()
{
    if (!m_pIndex || m_pIndex->GetCount() == 0) {
        EndDialog(IDABORT);
        return FALSE;
    }
    if (m_list.GetSafeHwnd()) {
        m_list.SetIndex(m_pIndex, m_strKeyPrefix);
        m_list.Refresh(FALSE);
    }
    CMyDialog::OnInitDialog();
    if (m_list.GetSafeHwnd())
        m_list.SetFocus();
    return FALSE; // the focus is set
}

void CContactAddressSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (!m_list.GetSafeHwnd())
        return;
    if (pDX->m_bSaveAndValidate) {
        m_nSelectedRow = m_list.GetCurrent();
        return;
    }
    // With no stored row (-1) the first contact is selected, so OK has a choice to return.
    int row = m_nSelectedRow;
    if (row < 0 && m_list.GetItemCount() > 0)
        row = 0;
    ShowRow(row);
}

BOOL CContactAddressSelectDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The command is posted rather than sent, so the dialog closes only after the list has
    // finished its notification.
    if (header && header->idFrom == UINT_PTR(IDC_CONTACT_ADDRESS_LIST) && header->code == LWN_ITEMACTIVATE) {
        // A double click or Enter on a contact is the default button.
        PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    return CMyDialog::OnNotify(wParam, lParam, pResult);
}
