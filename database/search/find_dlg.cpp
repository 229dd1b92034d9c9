/*
 * Runs one Find from the dialog to the record. RunFindCommand fills CFindDlg from the register's
 * CRegisterSearches, shows it, keeps the confirmed condition there and searches the index with
 * criteria built from that kept copy. The outcome, with any position and record, comes back in a
 * FindResult; moving to the record is left to the caller.
 */
#include "database/search/find_dlg.h"

#include "core/desktop/shared_drawing.h"
#include "database/search/record_search.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "store/roles/field_match.h"

#include <memory>

CFindDlg::CFindDlg(CWnd* parent) : CFieldSearchDlg(kFindTemplate, parent)
{
}

void CFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CFieldSearchDlg::DoDataExchange(pDX);
    // The exchanges of the kind's controls alone leave the check box be.
    if (m_nGuard == 0 && m_nDataMode == 0)
        DDX_Check(pDX, IDC_SEARCH_START_AT_TOP, m_bStartAtTop);
}

FindResult RunFindCommand(CRecordRegister& reg, CRecordIndex& index, LONG currentRecord, CWnd* parent,
                          BOOL askBeforeLongSearch)
{
    FindResult result;
    CRegisterSearches& searches = CRegisterSearches::Of(reg);
    CFindDlg dialog(parent);
    dialog.m_pRegister = &reg;
    // A kept condition on a field this type no longer offers for Find is not shown; the
    // dialog starts on its first field instead.
    const CFieldMatch* last = searches.m_pLastSearchMatch.get();
    // The dialog is given a clone, so Cancel leaves the register's kept condition as it was.
    if (last && reg.m_pFieldTable && reg.m_pFieldTable->m_findFields.Contains(last->m_nFieldId))
        dialog.SetCondition(last->Clone());
    if (dialog.DoModal() != IDOK)
        return result;
    std::unique_ptr<CFieldMatch> condition(dialog.TakeCondition());
    if (!condition)
        return result;
    // Keeping comes before the search because MakeFindCriteria reads the kept condition, not the
    // dialog's.
    searches.KeepFindCondition(reg, *condition);

    const LONG position =
        FindNextInIndex(index, searches.MakeFindCriteria(), currentRecord, dialog.m_bStartAtTop ? TRUE : FALSE,
                        askBeforeLongSearch);
    // A refused search is told apart before the test for negative positions, so it ends as
    // Declined without a beep.
    if (position == CRecordIndex::kSearchRefused) {
        result.outcome = FindResult::Declined;
        return result;
    }
    if (position < 0) {
        RefusalBeep();
        result.outcome = FindResult::NotFound;
        return result;
    }
    result.outcome = FindResult::Found;
    result.position = position;
    result.record = LONG(index.GetAt(position));
    return result;
}
