/*
 * Tests records against a list of wanted field values: Matches requires every condition to hold
 * through ValuesEqual, and GetFieldRange turns the condition on an index key's field into search
 * bounds.
 */
#include "store/changes/equal_values_criteria.h"

#include "store/fields/field_values.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/records/record.h"

CEqualValuesCriteria::CEqualValuesCriteria(const CEqualValuesCriteria& other)
{
    for (const auto& value : other.m_values)
        m_values.emplace_back(value->Clone());
}

void CEqualValuesCriteria::AddEqualCondition(const CFieldValue& value)
{
    m_values.emplace_back(value.Clone());
}

// Null and unset count alike: null against unset gives TRUE, either against a set value gives
// FALSE.
BOOL CEqualValuesCriteria::ValuesEqual(const CFieldValue* a, const CFieldValue* b)
{
    const bool setA = a && a->IsSet();
    const bool setB = b && b->IsSet();
    if (!setA || !setB)
        return setA == setB;
    // Must precede the casts below, since only a's kind is tested there.
    if (a->GetKind() != b->GetKind())
        return FALSE;
    if (a->GetKind() == FieldKindText) {
        // The text kind's own rule: accents and case count for nothing.
        const CString& textA = static_cast<const CTextFieldValue*>(a)->m_strText;
        const CString& textB = static_cast<const CTextFieldValue*>(b)->m_strText;
        return CompareKeyTexts(textA, textA.GetLength(), textB, textB.GetLength(), 0) == 0;
    }
    return a->IsEqual(*b);
}

BOOL CEqualValuesCriteria::Matches(CRecord& record, int variant) const
{
    // Without this, the loop would run zero times and every record would match.
    if (m_values.empty())
        return FALSE;
    for (const auto& value : m_values)
        if (!ValuesEqual(record.PeekField(value->m_nFieldId, variant), value.get()))
            return FALSE;
    return TRUE;
}

BOOL CEqualValuesCriteria::GetFieldRange(const CIndexSortOrder& order, int key, std::unique_ptr<CFieldSortKey>&,
                                         std::unique_ptr<CFieldValue>& lower, std::unique_ptr<CFieldValue>& upper) const
{
    const int fieldId = order.GetKeyField(key);
    // The first condition on the field supplies the bounds; Matches still tests any later one.
    for (const auto& value : m_values) {
        if (value->m_nFieldId != fieldId)
            continue;
        // "No value" is no range of values: the search walks the whole index.
        if (!value->IsSet())
            return FALSE;
        // Equal bounds make a one-value range; each pointer owns its own clone.
        lower.reset(value->Clone());
        upper.reset(value->Clone());
        return TRUE;
    }
    return FALSE;
}
