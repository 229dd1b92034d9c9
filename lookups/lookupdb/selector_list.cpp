#include "lookups/lookupdb/selector_list.h"

#include "lookups/lookupdb/lookup_data_doc.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "store/roles/field_match.h"

BOOL GetSelectorListDefinition(CLookupDataDoc& doc, SelectorListDefinition& out)
{
    CRecordIndex* index = doc.m_register.GetIndex("");
    if (!index)
        return FALSE;
    const auto* criteria = dynamic_cast<const CSelectionCriteria*>(&index->GetCriteria());
    const auto* order = dynamic_cast<const CSortOrder*>(&index->GetSortOrder());
    out.criteria = criteria ? *criteria : CSelectionCriteria();
    out.sortOrder = order ? *order : CSortOrder();
    out.columns = index->m_columns;
    return TRUE;
}

BOOL SelectorListChanged(const SelectorListDefinition& before, const SelectorListDefinition& after)
{
    const int count = before.criteria.GetConditionCount();
    if (count != after.criteria.GetConditionCount())
        return TRUE;
    for (int i = 0; i < count; ++i) {
        const CFieldMatch* a = before.criteria.GetCondition(i);
        const CFieldMatch* b = after.criteria.GetCondition(i);
        if (!a || !b || !a->IsEqual(b))
            return TRUE;
    }
    if ((before.criteria.m_nMode != 0) != (after.criteria.m_nMode != 0))
        return TRUE;
    if (!before.sortOrder.IsEqual(after.sortOrder))
        return TRUE;
    return !before.columns.IsEqual(after.columns);
}

BOOL ApplySelectorListDefinition(CLookupDataDoc& doc, const SelectorListDefinition& edited)
{
    SelectorListDefinition current;
    if (!GetSelectorListDefinition(doc, current))
        return FALSE;
    BOOL changed = FALSE;
    if (SelectorListChanged(current, edited)) {
        CRecordIndex* index = doc.m_register.GetIndex("");
        doc.SetModifiedFlag(TRUE);
        index->Redefine(edited.sortOrder, edited.criteria, nullptr);
        index->m_columns = edited.columns;
        changed = TRUE;
    }
    doc.m_register.TrimLoadedRecords(FALSE);
    return changed;
}
