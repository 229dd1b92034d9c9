// The base of the plain dialogs that let the user pick records through record selectors
// without editing a record: it paints the selectors with the dialog and keeps their
// controls' state in step with the dialog's. The derived dialog initialises each selector
// and appends it to the list in its own initialisation, before the base's.
#pragma once

#include "ui/windows/my_dialog.h"

#include <vector>

class CRecordSelectorField;

class CRecordSelectorDlg : public CMyDialog {
    DECLARE_DYNAMIC(CRecordSelectorDlg)
public:
    CRecordSelectorDlg(UINT templateId, CWnd* parent);
    ~CRecordSelectorDlg() override;

    void UpdateControlsUI() override;
    void OnPaint() override;

    // Not owned: the selectors are members of the derived dialog.
    std::vector<CRecordSelectorField*> m_selectors;
};
