/*
 * Builds an index from a spec, sort order, columns and criteria and moves it into the register;
 * titles go through ExpandedTerms both there and when set again later. The column and condition
 * helpers produce values for such calls.
 */
#include "database/indexes/standard_indexes.h"

#include "database/indexes/sort_order.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <memory>

CRecordIndex* AddStandardIndex(CRecordRegister& reg, const StandardIndexSpec& spec, const CSortOrder& order,
                               const CColumnDefList& columns, CSelectionCriteria criteria)
{
    // An index already under this key is returned untouched, so the spec, order, columns and
    // criteria passed in have no effect on it.
    if (CRecordIndex* existing = reg.GetIndex(spec.key))
        return existing;
    criteria.m_nMode = spec.relaxed ? CSelectionCriteria::kRelaxed : CSelectionCriteria::kRestrictive;
    auto index = std::make_unique<CRecordIndex>(spec.key, ExpandedTerms(spec.title), &reg, order, criteria,
                                                spec.selector, spec.standard, spec.kind, &columns);
    // Taken before the move, which leaves index null; it is the result when the lookup by key
    // finds nothing.
    CRecordIndex* added = index.get();
    reg.AddIndex(std::move(index), 0);
    return reg.GetIndex(spec.key) ? reg.GetIndex(spec.key) : added;
}

void SetStandardIndexTitle(CRecordRegister& reg, const char* key, const char* title)
{
    if (CRecordIndex* index = reg.GetIndex(key))
        index->m_strDescription = ExpandedTerms(title);
}

CColumnDefList ExistingFieldColumns(const CRecordRegister& reg, const std::vector<int>& ids)
{
    CColumnDefList columns;
    // Without a field table no id passes, and the list comes back empty.
    for (int id : ids)
        if (reg.m_pFieldTable && reg.m_pFieldTable->HasField(id))
            columns.Add(CColumnDef(id));
    return columns;
}

CSelectionCriteria FlagFieldIs(int field, int value)
{
    CSelectionCriteria criteria;
    auto* match = new CFlagMatch(field);
    match->m_nMode = kModeSpecific;
    match->m_nValue = value;
    criteria.AddCondition(match);
    return criteria;
}
