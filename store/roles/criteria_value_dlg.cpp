/*
 * Shows one whole number in an edit and, on saving, turns the typed text back into a number within
 * the caller's limits. The same two limits feed the up-down control and the check of typed text,
 * since typing bypasses the control's range. A refused text stops the exchange and leaves m_nValue
 * as it was.
 */
#include "store/roles/criteria_value_dlg.h"

#include "core/process/services.h"
#include "core/text/value_text.h"
#include "platform/controls/updown.h"
#include "platform/dialogs/ddx.h"
#include "store/kinds/integer/int_conditions.h"

namespace {
constexpr int kValueEdit = 39803;

[[noreturn]] void Refuse(CDataExchange* pDX, const CString& message)
{
    vl::services::ErrorBox(nullptr, 0, "%s", message.GetString());
    // Fail does not return, so the code after a call to Refuse can rely on the check having
    // passed.
    pDX->Fail();
}
} // namespace

CCriteriaValueDlg::CCriteriaValueDlg(CWnd* parent, int lower, int upper)
    : CMyDialog(IDD, parent), m_nValue(0), m_nLower(lower), m_nUpper(upper)
{
}

BOOL CCriteriaValueDlg::OnInitDialog()
{
    BOOL result = CMyDialog::OnInitDialog();
    // The up-down control after the edit carries the whole range, which needs 32 bits.
    if (CWnd* edit = GetDlgItem(kValueEdit)) {
        if (CWnd* spin = edit->GetNextWindow(GW_HWNDNEXT))
            spin->SendMessage(UDM_SETRANGE32, WPARAM(m_nLower), LPARAM(m_nUpper));
    }
    return result;
}

void CCriteriaValueDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    CWnd* edit = CWnd::FromHandle(pDX->PrepareEditCtrl(kValueEdit));
    if (!edit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        edit->SetWindowText(m_nValue == kNoIntValue ? CString() : IntToText(m_nValue));
        return;
    }
    CString text;
    edit->GetWindowText(text);
    text.Trim();
    if (text.IsEmpty()) {
        m_nValue = kNoIntValue;
        return;
    }
    long long number = 0;
    if (!ReadWholeNumber(text, &number))
        Refuse(pDX, vl::ddx::kEnterInteger);
    // Compared as a 64-bit number before the narrowing to int: 3000000000 against an upper limit
    // of 100 is refused, not wrapped.
    if (number < m_nLower || number > m_nUpper)
        Refuse(pDX, "Please enter a whole number between " + IntToText(m_nLower) + " and " + IntToText(m_nUpper) + ".");
    m_nValue = int(number);
}
