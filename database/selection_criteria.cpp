/*
 * Tests a record's field values against a list of conditions. Each CCriteriaCondition owns clones
 * of its bounds and judges one value; CSelectionCriteria fetches the values with PeekField and
 * combines the answers of its conditions by the mode in m_bInclusive. It can also hand out the
 * range set on one field and compare itself with other criteria.
 */
#include "database/selection_criteria.h"

#include "database/sort_order.h"
#include "store/field_values.h"
#include "store/record.h"

namespace {

std::unique_ptr<CFieldValue> CloneValue(const CFieldValue* value)
{
    // A null bound stays null, which Range reads as open on that side.
    return value ? std::unique_ptr<CFieldValue>(value->Clone()) : nullptr;
}

} // namespace

CCriteriaCondition::CCriteriaCondition(int fieldId, Kind kind, const CFieldValue* lower, const CFieldValue* upper)
    : m_nFieldId(fieldId), m_kind(kind), m_pLower(CloneValue(lower)), m_pUpper(CloneValue(upper))
{
}

CCriteriaCondition::CCriteriaCondition(const CCriteriaCondition& other)
    : m_nFieldId(other.m_nFieldId), m_kind(other.m_kind), m_pLower(CloneValue(other.m_pLower.get())),
      m_pUpper(CloneValue(other.m_pUpper.get()))
{
}

CCriteriaCondition& CCriteriaCondition::operator=(const CCriteriaCondition& other)
{
    if (this != &other) {
        m_nFieldId = other.m_nFieldId;
        m_kind = other.m_kind;
        m_pLower = CloneValue(other.m_pLower.get());
        m_pUpper = CloneValue(other.m_pUpper.get());
    }
    return *this;
}

// Deleting the bounds through unique_ptr needs the complete CFieldValue type, which this file
// includes.
CCriteriaCondition::~CCriteriaCondition() = default;

BOOL CCriteriaCondition::Matches(const CFieldValue* value) const
{
    const bool set = value && value->IsSet();
    switch (m_kind) {
    case AnyValue:
        return set;
    case NoValue:
        return !set;
    case Range:
    default:
        // An unset value is in no range, not even one without bounds. Both bounds belong to the
        // range: with 10 and 20, the values 10 and 20 match, 9 and 21 do not.
        if (!set)
            return FALSE;
        if (m_pLower && CompareFieldValues(*value, *m_pLower) < 0)
            return FALSE;
        if (m_pUpper && CompareFieldValues(*value, *m_pUpper) > 0)
            return FALSE;
        return TRUE;
    }
}

void CSelectionCriteria::AddCondition(const CCriteriaCondition& match)
{
    m_conditions.push_back(match);
    // Adding a condition puts the mode back to 0, so m_bInclusive has to be set after the last one
    // is added.
    m_bInclusive = 0;
}

void CSelectionCriteria::RemoveAll()
{
    m_conditions.clear();
    m_bInclusive = 0;
}

BOOL CSelectionCriteria::Matches(CRecord& record, int variant) const
{
    if (m_conditions.empty())
        return m_bInclusive;
    for (const CCriteriaCondition& match : m_conditions) {
        const bool holds = match.Matches(record.PeekField(match.m_nFieldId, variant));
        if (m_bInclusive && holds)
            return TRUE;
        if (!m_bInclusive && !holds)
            return FALSE;
    }
    // Reaching this point means no condition settled the answer early: none held when inclusive,
    // which gives FALSE, or none failed otherwise, which gives TRUE.
    return !m_bInclusive;
}

BOOL CSelectionCriteria::GetFieldRange(int fieldId, std::unique_ptr<CFieldValue>& lower,
                                       std::unique_ptr<CFieldValue>& upper) const
{
    for (const CCriteriaCondition& match : m_conditions) {
        if (match.m_nFieldId != fieldId || match.m_kind != CCriteriaCondition::Range)
            continue;
        // The first Range condition on the field decides, even if a later one has bounds. lower
        // and upper are written only on TRUE, and one of them may then be null.
        if (!match.m_pLower && !match.m_pUpper)
            return FALSE;
        lower = CloneValue(match.m_pLower.get());
        upper = CloneValue(match.m_pUpper.get());
        return TRUE;
    }
    return FALSE;
}

BOOL CCriteriaCondition::IsEqual(const CCriteriaCondition& other) const
{
    auto same = [](const std::unique_ptr<CFieldValue>& a, const std::unique_ptr<CFieldValue>& b) {
        return (!a && !b) || (a && b && a->IsEqual(*b));
    };
    return m_nFieldId == other.m_nFieldId && m_kind == other.m_kind && same(m_pLower, other.m_pLower) &&
        same(m_pUpper, other.m_pUpper);
}

BOOL CSelectionCriteria::IsEqual(const CSelectionCriteria& other) const
{
    if (m_conditions.size() != other.m_conditions.size() || (m_bInclusive != 0) != (other.m_bInclusive != 0))
        return FALSE;
    // Conditions are compared pair by pair, so the same ones in another order are not equal.
    for (std::size_t i = 0; i < m_conditions.size(); ++i)
        if (!m_conditions[i].IsEqual(other.m_conditions[i]))
            return FALSE;
    return TRUE;
}
