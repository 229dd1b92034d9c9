/*
 * Runs the base dialog's checks on the typed text first, and has it read as a percentage only when
 * they pass.
 */
#include "ui/dialogs/percent_input_dlg.h"

IMPLEMENT_DYNAMIC(CPercentInputDlg, CInputTextDlg)

CPercentInputDlg::CPercentInputDlg(CWnd* parent) : CInputTextDlg(IDD_INPUT_VALUE, parent) {}

CString CPercentInputDlg::ValidateText(const CString& text)
{
    CString refusal = CInputTextDlg::ValidateText(text);
    if (refusal.IsEmpty())
        refusal = ValidatePercentText(text, m_value);
    return refusal;
}
