// Selection criteria: conditions on field values and whether any or every one must hold.
#pragma once

#include "platform/base/types.h"
#include "store/index_definition.h"

#include <memory>
#include <vector>

class CFieldValue;

// One condition on one field: a value between two bounds (either may be absent; both
// equal asks for that value), any value, or no value.
class CCriteriaCondition {
public:
    enum Kind { Range, AnyValue, NoValue };

    CCriteriaCondition(int fieldId, Kind kind, const CFieldValue* lower = nullptr, const CFieldValue* upper = nullptr);
    CCriteriaCondition(const CCriteriaCondition& other);
    CCriteriaCondition& operator=(const CCriteriaCondition& other);
    ~CCriteriaCondition();

    BOOL Matches(const CFieldValue* value) const;
    // Same field, kind and bounds.
    BOOL IsEqual(const CCriteriaCondition& other) const;

    int m_nFieldId;
    Kind m_kind;
    std::unique_ptr<CFieldValue> m_pLower;
    std::unique_ptr<CFieldValue> m_pUpper;
};

class CSelectionCriteria : public CIndexCriteria {
public:
    // Made empty and inclusive: criteria without conditions match every record.
    CSelectionCriteria() = default;

    // Adding a condition makes the criteria restrictive: every condition must hold.
    void AddCondition(const CCriteriaCondition& match);
    void RemoveAll();
    // The same conditions in the same order, and both restrictive or both relaxed.
    BOOL IsEqual(const CSelectionCriteria& other) const;

    std::unique_ptr<CIndexCriteria> CloneCriteria() const override
    {
        return std::make_unique<CSelectionCriteria>(*this);
    }
    int GetConditionCount() const override { return int(m_conditions.size()); }
    BOOL IsInclusive() const override { return m_bInclusive; }
    BOOL Matches(CRecord& record, int variant) const override;
    BOOL GetFieldRange(int fieldId, std::unique_ptr<CFieldValue>& lower,
                       std::unique_ptr<CFieldValue>& upper) const override;

    std::vector<CCriteriaCondition> m_conditions;
    BOOL m_bInclusive = 1;
};
