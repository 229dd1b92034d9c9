// What a record index needs of its sort order and its selection criteria. Both belong to
// the database layer above the store, which derives its sort orders and criteria from
// these bases; the store sorts, filters and narrows through them alone.
#pragma once

#include "platform/base/types.h"

#include <memory>
#include <string>

class CArchive;
class CFieldSortKey;
class CFieldValue;
class CRecord;
class CRecordRegister;

// A field value turned into something that orders by plain comparison, ascending: the
// bytes first (as unsigned characters), then the number.
struct CIndexKeyImage {
    std::string bytes;
    LONGLONG number = 0;
    // Set values that sort after every other set value but before the values not set,
    // whatever the direction; bytes and number are then not used. 1: an empty text; 2:
    // after those too, a link whose linked record has no value in the key's field.
    BYTE last = 0;
};

class CIndexSortOrder {
public:
    virtual ~CIndexSortOrder() = default;
    virtual std::unique_ptr<CIndexSortOrder> CloneOrder() const = 0;

    virtual int GetKeyCount() const = 0;
    virtual int GetKeyField(int key) const = 0;
    virtual BOOL IsKeyAscending(int key) const = 0;
    // Orders two field values of key's field in the key's direction; a value that is
    // null or not set comes after every set value, whatever the direction. The register
    // is the one the values belong to (a link orders by its linked records there).
    virtual int CompareKeyValues(int key, const CFieldValue* a, const CFieldValue* b, CRecordRegister* reg,
                                 int variant) const = 0;
    // Orders a record's value of key's field against a bound of a range the criteria
    // gave (GetFieldRange); by default as two values.
    virtual int CompareWithBound(int key, const CFieldValue* value, const CFieldValue* bound, CRecordRegister* reg,
                                 int variant) const
    {
        return CompareKeyValues(key, value, bound, reg, variant);
    }
    // The image of a set value of key's field that orders as CompareKeyValues does in
    // ascending order; false when the key has none (its values are then compared). A
    // rebuild sorts by images to avoid comparing value objects. The register and variant
    // are the value's (a link's image is made from its linked record there).
    virtual BOOL MakeKeyImage(int /*key*/, const CFieldValue& /*value*/, CRecordRegister* /*reg*/, int /*variant*/,
                              CIndexKeyImage& /*image*/) const
    {
        return FALSE;
    }
    // Whether key's images (or values) can serve otherKey of the other order in a rebuild
    // that reads each field once: the same field, ordered by the same rules whatever the
    // direction.
    virtual BOOL SharesKeyImages(int key, const CIndexSortOrder& other, int otherKey) const
    {
        return GetKeyField(key) == other.GetKeyField(otherKey);
    }
    // Whether key orders a link by a value of its linked record, and the image MakeKeyImage
    // makes of a link is the image otherKey of the other order makes of that value (the
    // same field, ordered by the same rules whatever the direction): a rebuild that has
    // read otherKey's images of the linked register's records takes a link's from there.
    // A linked record without a value gives the link an image of last = 2.
    virtual BOOL TakesLinkedImages(int /*key*/, const CIndexSortOrder& /*other*/, int /*otherKey*/) const
    {
        return FALSE;
    }
    // The saved form, where the order has one; the base has none.
    virtual void SerializeOrder(CArchive& ar);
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
    // The value range that the first condition on a specific value of key's field allows,
    // in the ascending order of the index's key: each bound, when there is one, as a new
    // value the caller owns, compared with the index's values by CompareWithBound. False
    // when no condition offers a range that the index's key can narrow.
    // The criteria may give the key through which a value is compared with the bounds (a
    // text prefix, say); without one the order's CompareWithBound compares.
    virtual BOOL GetFieldRange(const CIndexSortOrder& order, int key, std::unique_ptr<CFieldSortKey>& rangeKey,
                               std::unique_ptr<CFieldValue>& lower, std::unique_ptr<CFieldValue>& upper) const = 0;
    // The saved form, where the criteria have one; the base has none.
    virtual void SerializeCriteria(CArchive& ar);
};

// The comparison of two records by a sort order, key by key, each record read with its
// own value variant.
int CompareRecordsBySortOrder(const CIndexSortOrder& order, CRecordRegister* reg, CRecord& a, int variantA, CRecord& b,
                              int variantB);
