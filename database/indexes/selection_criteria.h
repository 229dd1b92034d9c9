// Selection criteria: the match conditions of one record type's fields, each the condition
// of its field's kind, and whether every condition must hold (restrictive matching) or
// one is enough (relaxed matching).
#pragma once

#include "platform/base/object.h"
#include "platform/base/types.h"
#include "store/indexes/index_definition.h"
#include "store/roles/field_role_arrays.h"

#include <memory>

class CArchive;
class CFieldValue;
class CRecordRegister;

class CSelectionCriteria : public CObject, public CIndexCriteria {
    DECLARE_DYNCREATE(CSelectionCriteria)
public:
    enum { kRestrictive = 0, kRelaxed = 1 };

    // No conditions, restrictive.
    CSelectionCriteria() = default;
    CSelectionCriteria(const CSelectionCriteria& other) : CObject(), CIndexCriteria() { *this = other; }
    // The conditions become clones of the other's (an empty slot stays empty); the mode is
    // copied.
    CSelectionCriteria& operator=(const CSelectionCriteria& other);
    ~CSelectionCriteria() override = default;

    // Takes the condition (owned from now on).
    void AddCondition(CFieldMatch* match) { m_conditions.Add(match); }
    // Deletes every condition; the mode stays.
    void RemoveAll() { m_conditions.DeleteAll(); }
    CFieldMatch* GetCondition(int i) const { return m_conditions.GetMatch(i); }
    // The same number of conditions, each pair equal, and both modes zero or both not.
    BOOL IsEqual(const CSelectionCriteria& other) const;

    // Marker 0xFD12, version 0, the condition array, the mode as 32 bits (its low 8 bits
    // written). A load that fails leaves no conditions.
    void Serialize(CArchive& ar) override;

    std::unique_ptr<CIndexCriteria> CloneCriteria() const override
    {
        return std::make_unique<CSelectionCriteria>(*this);
    }
    int GetConditionCount() const override { return int(m_conditions.GetSize()); }
    BOOL IsInclusive() const override { return m_nMode != 0; }
    BOOL Matches(CRecord& record, int variant) const override;
    BOOL GetFieldRange(const CIndexSortOrder& order, int key, std::unique_ptr<CFieldSortKey>& rangeKey,
                       std::unique_ptr<CFieldValue>& lower, std::unique_ptr<CFieldValue>& upper) const override;
    void SerializeCriteria(CArchive& ar) override { Serialize(ar); }

    static constexpr WORD kMarker = 0xFD12;

    CMatchArray m_conditions;
    // kRestrictive or kRelaxed.
    int m_nMode = kRestrictive;
};
