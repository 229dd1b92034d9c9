// The small "Edit Field" dialog that alters one whole number: an edit with an up-down
// control, held to the limits the caller gives.
#pragma once

#include "ui/windows/my_dialog.h"

class CCriteriaValueDlg : public CMyDialog {
public:
    enum { IDD = 550 };
    CCriteriaValueDlg(CWnd* parent, int lower, int upper);

    // The number shown and typed; kNoIntValue (1000000000) for an empty edit, which the
    // dialog accepts as "no number".
    int m_nValue;
    int m_nLower;
    int m_nUpper;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
