/*
 * Takes a record through its entry window and then tries to bring the list to it. Adding and
 * updating both leave the editing to the register, and go on to ShowChangedRecordInIndex only when
 * it reports success. That last step either saves the record as the index's position or shows the
 * prompt, and its outcome does not change what the caller gets back.
 */
#include "records/listview/record_changes.h"

#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

CString FormatNotInIndexMessage(CRecordRegister& reg, CRecordIndex* index, BOOL added)
{
    // Without a field table the noun falls back to "record"; without an index the quotes in the
    // message stay empty.
    const CString singular = reg.m_pFieldTable ? reg.m_pFieldTable->m_strSingular : CString("record");
    const CString indexName = index ? index->m_strDescription : CString();
    CString text;
    if (added)
        text.Format("This %s does not meet the inclusion criteria for the active index('%s').\n\nTo see this %s in "
                    "the list, you will need to switch to a different index.",
                    singular.GetString(), indexName.GetString(), singular.GetString());
    else
        text.Format("Following the changes you have made, this %s no longer meets the inclusion criteria for the "
                    "active index('%s').\n\nTo see this %s in the list, you will need to switch to a different index.",
                    singular.GetString(), indexName.GetString(), singular.GetString());
    return text;
}

BOOL ShowChangedRecordInIndex(CRecordIndex* index, LONG n, const char* message)
{
    if (!index)
        return FALSE;
    if (index->FindRecordPosition(n, VariantCurrent) < 0) {
        // The text is passed as an argument of "%s", so a percent sign in a record type or index
        // name is not read as a format.
        InfoBox(kPromptNotInIndex, 0, "%s", message ? message : "");
        return FALSE;
    }
    index->SavePosition(n);
    return TRUE;
}

LONG AddRecordFromList(CRecordRegister& reg, CRecordIndex* active, const CRecord* copyFrom, DWORD entryFlags,
                       CWnd* parent, CDeferRedraw** guard)
{
    LONG n = LONG(CRecord::kNoRecord);
    if (!reg.NewRecordBasedOn(copyFrom, nullptr, 0, entryFlags, parent, guard, &n))
        return LONG(CRecord::kNoRecord);
    // n starts as kNoRecord, so a success that never set it ends here too, as does a number the
    // register does not hold.
    if (n < 0 || DWORD(n) >= CRecord::kNoRecord || !reg.IsAllocated(n))
        return LONG(CRecord::kNoRecord);
    ShowChangedRecordInIndex(active, n, FormatNotInIndexMessage(reg, active, TRUE));
    return n;
}

BOOL UpdateRecordFromList(CRecordRegister& reg, CRecordIndex* active, LONG n, DWORD entryFlags, CWnd* parent,
                          CDeferRedraw** guard)
{
    if (n < 0 || DWORD(n) >= CRecord::kNoRecord || !reg.IsAllocated(n))
        return FALSE;
    if (!reg.EditRecord(n, entryFlags, parent, guard, nullptr))
        return FALSE;
    ShowChangedRecordInIndex(active, n, FormatNotInIndexMessage(reg, active, FALSE));
    return TRUE;
}
