/*
 * Builds the status text from the index's count, the register's allocated and tagged numbers and
 * the index's search title.
 */
#include "records/listview/record_counts.h"

#include "records/common/record_scope.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

CString FormatRecordCounts(CRecordIndex* index)
{
    CRecordRegister* reg = index ? index->m_pRegister : nullptr;
    if (!reg)
        return CString();
    const LONG listed = index->GetCount();
    const LONG total = reg->m_allocated.GetCount();
    const LONG tagged = reg->m_tagged.GetCount();
    CString text, part;
    if (listed == total)
        text.Format(" %d", int(listed));
    else
        text.Format(" %d/%d", int(listed), int(total));
    const CFieldTable* table = reg->m_pFieldTable;
    // The noun follows the total, not the listed count: 0 of 1 record reads " 0/1 " and the
    // singular.
    text += " ";
    if (table)
        text += total == 1 ? table->m_strSingular : table->m_strPlural;
    if (tagged > 0) {
        if (listed == total)
            part.Format(" (%d tagged)", int(tagged));
        else
            part.Format(" (%d/%d tagged)", int(CRecordScope::CountTaggedInIndex(*index)), int(tagged));
        text += part;
    }
    if (!index->m_strSearchTitle.IsEmpty())
        text += ": " + ExpandedTerms(index->m_strSearchTitle);
    return text;
}
