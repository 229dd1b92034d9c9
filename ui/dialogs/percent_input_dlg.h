// The one-line input dialog asking for a percentage (the scale of all merge fields): the
// typed text must read as a decimal number, which the dialog keeps as its value.
#pragma once

#include "ui/dialogs/input_text_dlg.h"
#include "values/numbers/decimal_value.h"

class CPercentInputDlg : public CInputTextDlg {
    DECLARE_DYNAMIC(CPercentInputDlg)
public:
    explicit CPercentInputDlg(CWnd* parent = nullptr);

    // The base rules first; then a text that does not read as a decimal is refused with
    // "Invalid percentage". An accepted text leaves its number in m_value.
    CString ValidateText(const CString& text) override;

    DecimalValue m_value;
};
