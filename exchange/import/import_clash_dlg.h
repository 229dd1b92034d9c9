// The Importing Clash dialog: what to do with an import record that matches an existing
// record (merge with priority to either side, ignore, overwrite, or examine it first),
// with "Same for all" holding the answer for the rest of the pass.
#pragma once

#include "ui/windows/my_dialog.h"

class CImportingDlg;

class CImportClashDlg : public CMyDialog {
public:
    explicit CImportClashDlg(CImportingDlg* engine);

    // The clash choice, 2 to 6 (ImportClashChoice).
    int m_nChoice = 6;
    BOOL m_bSameForAll = 0;
    CString m_message;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    // "&Same for all" is offered exactly when examining is not chosen: examining is always
    // a decision for the one record.
    void ApplyEnabling();
};

// The text at the top of the dialog, naming the existing record (a plain argument, never
// a format).
CString FormatClashMessage(const CString& existingName);
