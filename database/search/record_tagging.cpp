/*
 * Tags the records of an index that meet given criteria and reports how many, and registers the
 * prompts for that report and for going to a record outside the active index.
 */
#include "database/search/record_tagging.h"

#include "platform/windows/cursor.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/message_prompts.h"

#include <memory>

BOOL TagMatchingRecords(CRecordRegister& reg, CRecordIndex& index, const CIndexCriteria& criteria, LONG* tagged)
{
    if (tagged)
        *tagged = 0;
    LONG first = 0, last = index.GetCount() - 1;
    if (!index.NarrowRange(criteria, first, last, VariantCurrent) || last < first)
        return FALSE;
    std::unique_ptr<CWaitCursor> wait;
    // Positions 0 to 199 differ by 199 and show no cursor; it takes 201 positions, 0 to 200. The
    // unique_ptr holds the cursor until the function returns.
    if (last - first >= kTagWaitCursorRange)
        wait = std::make_unique<CWaitCursor>();
    LONG count = 0;
    for (LONG p = first; p <= last; ++p) {
        const LONG n = LONG(index.GetAt(p));
        CRecord* record = reg.GetRecord(n);
        if (record && criteria.Matches(*record, VariantCurrent)) {
            // The offer to untag is made at the first match only, while count is still 0, so a
            // search that matches nothing never asks.
            if (count == 0 && !reg.OfferUntagAll())
                return FALSE;
            reg.SetTagged(n, TRUE);
            ++count;
        }
        // Trimming follows the 100th, 200th and so on position counted from first, matched or not,
        // once the record pointer is no longer needed.
        if ((p - first + 1) % 100 == 0)
            reg.TrimLoadedRecords(FALSE);
    }
    reg.TrimLoadedRecords(FALSE);
    if (count == 0)
        return FALSE;
    if (tagged)
        *tagged = count;
    reg.m_bModified = 1;
    if (reg.m_pDocument)
        reg.m_pDocument->SetModifiedFlag(TRUE);
    const CFieldTable* table = reg.m_pFieldTable;
    const CString noun = table ? (count == 1 ? table->m_strSingular : table->m_strPlural) : CString();
    InfoBox("PromptTagsAdded", 0, "%d %s tagged.", int(count), noun.GetString());
    return TRUE;
}

void RegisterNavigationPrompts()
{
    RegisterMessagePrompt("PromptGotoNonActiveIndex",
                          "This is the prompt you see when you attempt to go to a record that is not included in the "
                          "active index for that record type\nGo to Non-active index prompt",
                          MB_YESNO | MB_ICONQUESTION);
    // TagMatchingRecords passes this same name to InfoBox, so a rename has to change both.
    RegisterMessagePrompt("PromptTagsAdded",
                          "This is the prompt you see that summarises the number of records that have just been "
                          "tagged\nTags added summary prompt",
                          MB_OK | MB_ICONINFORMATION);
}
