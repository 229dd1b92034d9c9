/*
 * Hands a time to a modal dialog, with -1 for "not set", and takes it back only on OK.
 */
#include "store/kinds/time/time_edit.h"

#include "controls/time_dlg.h"
#include "store/kinds/time/time_conditions.h"

BOOL EditTimeValue(CWnd* parent, int& notSet, int& minutes)
{
    CTimeDlg dlg(parent);
    dlg.SetDialogCaption("Edit Field");
    dlg.m_prompt = "Please alter the &time as required:";
    dlg.m_time.minutes = notSet ? -1 : minutes;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    minutes = dlg.m_time.minutes;
    // 600 counts as set, -1 as not set.
    notSet = !IsTimeOfDayMinutes(minutes);
    return TRUE;
}
