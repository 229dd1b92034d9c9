/*
 * Runs the amount dialog on a copy, so the caller's value changes only after OK.
 */
#include "store/kinds/currency/currency_edit.h"

#include "controls/calculator_button.h"

BOOL EditCurrencyValue(CWnd* parent, int& notSet, CurrencyValue& amount)
{
    CAmountDlg dlg(parent);
    dlg.SetDialogCaption("Edit Field");
    if (!notSet)
        dlg.m_amount = amount;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    if (dlg.m_amount.IsGiven()) {
        amount = dlg.m_amount;
        notSet = 0;
    } else {
        // The old amount stays in place; notSet alone marks it void.
        notSet = 1;
    }
    return TRUE;
}
