/*
 * Lets the user edit a copy of the register's last Power Find criteria, then stores the confirmed
 * ones and searches the index with them through FindNextInIndex.
 */
#include "database/search/power_find.h"

#include "core/desktop/shared_drawing.h"
#include "database/search/record_search.h"
#include "database/indexes/selection_criteria_editor.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"

LONG RunPowerFind(CRecordRegister& reg, CRecordIndex& index, LONG currentRecord, CWnd* parent, BOOL* startAtTop)
{
    CRegisterSearches& searches = CRegisterSearches::Of(reg);
    CPowerFindDlg dialog(parent, startAtTop ? *startAtTop : FALSE);
    dialog.m_editor.SetRegister(&reg);
    dialog.m_editor.m_criteria = searches.m_lastSearchCriteria;
    if (dialog.DoModal() != IDOK)
        return kPowerFindCancelled;
    // The caller's flag is written only after OK; Cancel has already returned.
    if (startAtTop)
        *startAtTop = dialog.m_bStartAtTop != 0;
    searches.KeepPowerFindCriteria(reg, dialog.m_editor.m_criteria);
    const LONG found = FindNextInIndex(index, searches.m_lastSearchCriteria, currentRecord, dialog.m_bStartAtTop != 0);
    // A declined search also comes back through found, but without the beep.
    if (found == CRecordIndex::kNotFound)
        RefusalBeep();
    return found;
}
