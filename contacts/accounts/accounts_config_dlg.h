// The Accounts Configuration dialog (Configure > Accounts > Setup): automatic invoice
// numbering with the next number, VAT on or off with the user's VAT number. It edits a copy
// of the database's accounting settings.
#pragma once

#include "shell/file_header.h"
#include "ui/windows/my_dialog.h"

class CMainDatabaseDoc;

constexpr UINT IDD_ACCOUNTS_CONFIG = 800;

class CAccountsConfigDlg : public CMyDialog {
    DECLARE_DYNAMIC(CAccountsConfigDlg)
public:
    static constexpr int IDC_AUTO_NUMBER = 41000;
    static constexpr int IDC_NEXT_NUMBER = 41001;
    static constexpr int IDC_VAT_ENABLE = 41002;
    static constexpr int IDC_VAT_NUMBER = 41003;

    explicit CAccountsConfigDlg(CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The next-number edit follows its box, the VAT-number edit its box.
    void OnOptionClicked();

    AccountingSettings m_settings;
};

// Runs the dialog over the document's settings; a changed copy goes back, the document
// is marked modified and its views are shown again. TRUE when something changed.
BOOL RunAccountsConfiguration(CMainDatabaseDoc& doc, CWnd* parent);
