// Restrictive criteria that ask for records whose fields hold given values: a set value
// asks for an equal value (texts compared without regard to case or accents, as the
// text kind compares them), a value that is not set asks for no value. Criteria without conditions match
// nothing. The checks for unique fields search with them.
#pragma once

#include "store/indexes/index_definition.h"

#include <memory>
#include <vector>

class CFieldValue;

class CEqualValuesCriteria : public CIndexCriteria {
public:
    CEqualValuesCriteria() = default;
    CEqualValuesCriteria(const CEqualValuesCriteria& other);
    CEqualValuesCriteria& operator=(const CEqualValuesCriteria&) = delete;

    // Adds the condition that the value's field equals the value (a copy is kept).
    void AddEqualCondition(const CFieldValue& value);

    std::unique_ptr<CIndexCriteria> CloneCriteria() const override
    {
        return std::make_unique<CEqualValuesCriteria>(*this);
    }
    int GetConditionCount() const override { return int(m_values.size()); }
    BOOL IsInclusive() const override { return FALSE; }
    BOOL Matches(CRecord& record, int variant) const override;
    BOOL GetFieldRange(const CIndexSortOrder& order, int key, std::unique_ptr<CFieldSortKey>& rangeKey,
                       std::unique_ptr<CFieldValue>& lower, std::unique_ptr<CFieldValue>& upper) const override;

    // Whether two values of one field count as equal here.
    static BOOL ValuesEqual(const CFieldValue* a, const CFieldValue* b);

private:
    std::vector<std::unique_ptr<CFieldValue>> m_values;
};
