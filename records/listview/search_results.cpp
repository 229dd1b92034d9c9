/*
 * Keeps one index per register for search results and changes it only as far as a new search
 * needs. PutSearchIntoSubset looks it up, asks SubsetHoldsSearch whether the search differs, then
 * compares the columns separately.
 */
#include "records/listview/search_results.h"

#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

BOOL SubsetHoldsSearch(CRecordIndex& subset, const CSelectionCriteria& criteria, const CSortOrder& order)
{
    // A criteria or sort order object of another class casts to null and counts as a different
    // search, so the caller redefines the index.
    const auto* heldCriteria = dynamic_cast<const CSelectionCriteria*>(&subset.GetCriteria());
    const auto* heldOrder = dynamic_cast<const CSortOrder*>(&subset.GetSortOrder());
    return heldCriteria && heldOrder && heldCriteria->IsEqual(criteria) && heldOrder->IsEqual(order);
}

CRecordIndex* PutSearchIntoSubset(CRecordRegister& reg, const CSelectionCriteria& criteria, const CSortOrder& order,
                                  const CColumnDefList& columns)
{
    CRecordIndex* subset = reg.GetIndex(kSubsetIndexName);
    if (!subset)
        return nullptr;
    if (!SubsetHoldsSearch(*subset, criteria, order)) {
        subset->Redefine(order, criteria, nullptr);
        if (reg.m_pDocument) {
            reg.m_pDocument->ForgetSubsetNavigationPoints(int(reg.m_nIndex));
            reg.m_pDocument->SetModifiedFlag(TRUE);
        }
    }
    // Tested apart from the search, so a change of columns alone is stored without a rebuild.
    if (!subset->m_columns.IsEqual(columns)) {
        subset->m_columns = columns;
        if (reg.m_pDocument)
            reg.m_pDocument->SetModifiedFlag(TRUE);
    }
    return subset;
}
