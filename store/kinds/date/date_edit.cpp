/*
 * Runs the date dialog on its own copy of the date and writes back only after OK, taking year 0 as
 * no date.
 */
#include "store/kinds/date/date_edit.h"

#include "controls/date_button.h"

BOOL EditDateValue(CWnd* parent, BOOL allowPartial, int& notSet, DateValue& date)
{
    CDateDlg dlg(parent, allowPartial);
    dlg.SetDialogCaption("Edit Field");
    if (!notSet)
        dlg.m_date = date;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    if (dlg.m_date.year != 0) {
        date = dlg.m_date;
        notSet = 0;
    } else {
        // The caller's date keeps its former content; only the flag changes.
        notSet = 1;
    }
    return TRUE;
}
