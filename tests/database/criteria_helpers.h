// Sort keys and match conditions of the test record type's text and integer fields, for
// building sort orders and criteria in tests.
#pragma once

#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "store/fields/field_modes.h"
#include "store/kinds/integer/int_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/roles/compare_operators.h"

#include <initializer_list>
#include <utility>

namespace testcriteria {

inline CFieldSortKey* TextKey(int fieldId, BOOL ascending = TRUE)
{
    auto* key = new CTextSortKey(fieldId);
    key->SetAscending(ascending);
    return key;
}

inline CFieldSortKey* IntKey(int fieldId, BOOL ascending = TRUE)
{
    auto* key = new CIntSortKey(fieldId);
    key->SetAscending(ascending);
    return key;
}

// A sort order of the keys given, most significant first.
inline CSortOrder OrderOf(std::initializer_list<CFieldSortKey*> keys)
{
    CSortOrder order;
    for (CFieldSortKey* key : keys)
        order.AddKey(key);
    return order;
}

inline CFieldMatch* IntCondition(int fieldId, int op, int operand)
{
    auto* match = new CIntMatch(fieldId);
    match->m_nMode = kModeSpecific;
    match->m_nOperator = op;
    match->m_nOperand = operand;
    return match;
}

// Exact (whole-text) match without regard to case unless flags say otherwise.
inline CFieldMatch* TextCondition(int fieldId, const char* pattern,
                                  DWORD flags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE)
{
    auto* match = new CTextMatch(fieldId);
    match->m_nMode = kModeSpecific;
    match->m_strPattern = pattern;
    match->m_nFlags = flags;
    return match;
}

// "Any Value" (kModeAnyValue) or "No Value" (kModeNoValue) of an integer or text field.
inline CFieldMatch* ModeCondition(int fieldId, int mode, bool text)
{
    CFieldMatch* match =
        text ? static_cast<CFieldMatch*>(new CTextMatch(fieldId)) : static_cast<CFieldMatch*>(new CIntMatch(fieldId));
    match->m_nMode = mode;
    return match;
}

inline CSelectionCriteria CriteriaOf(int mode, std::initializer_list<CFieldMatch*> conditions)
{
    CSelectionCriteria criteria;
    criteria.m_nMode = mode;
    for (CFieldMatch* match : conditions)
        criteria.AddCondition(match);
    return criteria;
}

} // namespace testcriteria

namespace testcriteria {

// Relaxed criteria without conditions: every record.
inline CSelectionCriteria Every()
{
    CSelectionCriteria criteria;
    criteria.m_nMode = CSelectionCriteria::kRelaxed;
    return criteria;
}

} // namespace testcriteria
