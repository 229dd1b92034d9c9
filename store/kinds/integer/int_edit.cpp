#include "store/kinds/integer/int_edit.h"

#include "store/kinds/integer/int_conditions.h"
#include "store/roles/criteria_value_dlg.h"

BOOL EditIntValue(CWnd* parent, int& notSet, int& number)
{
    // The field's own range: a limit of 0..1000 here would refuse numbers that the field
    // holds and imports, and an edit that cannot be emptied could never take a number away.
    CCriteriaValueDlg dlg(parent, kIntFieldMinimum, kIntFieldMaximum);
    dlg.SetDialogCaption("Edit Field");
    dlg.m_nValue = notSet ? kNoIntValue : number;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    if (IsIntFieldNumber(dlg.m_nValue)) {
        number = dlg.m_nValue;
        notSet = 0;
    } else {
        notSet = 1;
    }
    return TRUE;
}
