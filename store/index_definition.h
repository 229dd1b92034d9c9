// What a record index needs of its sort order and its selection criteria. Both belong to
// the database layer above the store, which derives its sort orders and criteria from
// these bases; the store sorts, filters and narrows through them alone.
#pragma once

#include "platform/base/types.h"

#include <memory>
#include <string>

class CFieldValue;
class CRecord;

// A field value turned into something that orders by plain comparison, ascending: the
// bytes first (as unsigned characters), then the number.
struct CIndexKeyImage {
    std::string bytes;
    LONGLONG number = 0;
};

class CIndexSortOrder {
public:
    virtual ~CIndexSortOrder() = default;
    virtual std::unique_ptr<CIndexSortOrder> CloneOrder() const = 0;

    virtual int GetKeyCount() const = 0;
    virtual int GetKeyField(int key) const = 0;
    virtual BOOL IsKeyAscending(int key) const = 0;
    // Orders two field values of key's field in the key's direction; a value that is
    // null or not set comes after every set value, whatever the direction.
    virtual int CompareKeyValues(int key, const CFieldValue* a, const CFieldValue* b) const = 0;
    // The image of a set value of key's field that orders as CompareKeyValues does in
    // ascending order; false when the key has none (its values are then compared). A
    // rebuild sorts by images to avoid comparing value objects.
    virtual BOOL MakeKeyImage(int /*key*/, const CFieldValue& /*value*/, CIndexKeyImage& /*image*/) const
    {
        return FALSE;
    }
};

class CIndexCriteria {
public:
    virtual ~CIndexCriteria() = default;
    virtual std::unique_ptr<CIndexCriteria> CloneCriteria() const = 0;

    virtual int GetConditionCount() const = 0;
    // Set: a record matches when any condition holds (and criteria without conditions
    // match every record); clear: every condition must hold (and none matches nothing).
    virtual BOOL IsInclusive() const = 0;
    virtual BOOL Matches(CRecord& record, int variant) const = 0;
    // The value range that the first condition on a specific value of the field allows,
    // in ascending order: each bound, when there is one, as a new value the caller owns.
    // False when no condition offers a range for the field.
    virtual BOOL GetFieldRange(int fieldId, std::unique_ptr<CFieldValue>& lower,
                               std::unique_ptr<CFieldValue>& upper) const = 0;
};

// The comparison of two records by a sort order, key by key, each record read with its
// own value variant.
int CompareRecordsBySortOrder(const CIndexSortOrder& order, CRecord& a, int variantA, CRecord& b, int variantB);
