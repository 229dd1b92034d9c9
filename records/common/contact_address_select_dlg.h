// The choice of one contact from a list of contacts, for Send Mail Message (template 608,
// the contacts with an e-mail address) and Visit Website (652, those with a web site). The
// caller gives the index and the prefix under which the list remembers its column widths,
// may preselect a row, and reads the chosen record after IDOK. An index that is missing or
// lists nobody ends the dialog at once with IDABORT, before anything is shown.
#pragma once

#include "records/listview/record_list_wnd.h"
#include "ui/windows/my_dialog.h"

class CRecordIndex;

constexpr UINT IDD_SEND_MAIL_MESSAGE = 608;
constexpr UINT IDD_VISIT_WEBSITE = 652;
constexpr int IDC_CONTACT_ADDRESS_LIST = 40041;

class CContactAddressSelectDlg : public CMyDialog {
    DECLARE_DYNAMIC(CContactAddressSelectDlg)
public:
    static constexpr LONG kNoRecord = 0x100000;

    CContactAddressSelectDlg(UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The row to show as chosen (-1 for none).
    void SetSelectedRow(int row);
    // The list's current row while it is shown, else the row stored.
    int GetSelectedRow() const;
    // The record at the selected row, or 0x100000 when no row is selected.
    LONG GetSelectedRecord() const;

    CRecordListWnd m_list;
    CRecordIndex* m_pIndex = nullptr;
    int m_nSelectedRow = -1;
    CString m_strKeyPrefix;

private:
    void ShowRow(int row);
};
