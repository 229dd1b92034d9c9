// The base of the value objects of one field of one record: the field id and the not-set
// flag. Each field kind derives its own value class (one file pair each); the record store
// creates, copies, packs and unpacks them, and the field kinds' output, sorting and
// matching build on this base.
#pragma once

#include "core/containers/owning_array.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CRecordRegister;
class CStringArray;

// Kind numbers, as written into archived arrays of sort keys and match conditions; the
// associated-record count has no stored form and takes a number of its own.
enum FieldKind {
    FieldKindNone = 0,
    FieldKindText = 1,
    FieldKindFlag = 2,
    FieldKindLink = 3,
    FieldKindCurrency = 4,
    FieldKindDate = 5,
    FieldKindTime = 6,
    FieldKindInt = 8,
    FieldKindCount = 9,
};

constexpr LONG kIntNotSet = 1000000000;
constexpr LONG kIntMax = 999999999;
constexpr LONG kTimeNotSet = -1;
constexpr LONG kMinutesPerDay = 1440;

// Value objects are configurable items, so that the owning arrays of records clone and
// compare them as they do every other item.
class CFieldValue : public CConfigItemBase {
    DECLARE_DYNAMIC(CFieldValue)
public:
    explicit CFieldValue(int fieldId) : m_nFieldId(fieldId) { }
    ~CFieldValue() override = default;

    virtual FieldKind GetKind() const = 0;
    CFieldValue* Clone() const override = 0;
    // Both not set, or both set with equal values (texts byte by byte).
    BOOL IsEqual(const CFieldValue& other) const;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // The not-set flag and the value of another value of the same kind; the id stays.
    virtual void CopyValue(const CFieldValue& other) = 0;
    // True when the value holds something: the not-set flag is clear and the value lies
    // in its kind's range.
    virtual BOOL IsSet() const { return !m_bNotSet; }
    // The 32-bit value word: a flag's 0 or 1, a link's record number, an integer, a
    // time's minutes, a count; 0 for the kinds without one.
    virtual DWORD GetValueWord() const { return 0; }
    // The value's display text for a field reference of a record; the options are those
    // of the reference. The base answers an empty text; each kind renders its own value
    // (texts as they stand, numbers in decimal, dates in the output date format, times on
    // the chosen clock, amounts in the currency pattern).
    virtual CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const;

    int m_nFieldId;
    int m_bNotSet = 1;

protected:
    CFieldValue(const CFieldValue&) = default;
    CFieldValue& operator=(const CFieldValue&) = default;
    virtual BOOL IsEqualValue(const CFieldValue& other) const = 0;
};

// Element i of an owning array of value objects (null for an empty slot).
inline CFieldValue* FieldValueAt(const CObArray& values, int i)
{
    return static_cast<CFieldValue*>(values.GetAt(i));
}

// The first value object at or after *start (0 when start is null) whose field id is id,
// or null; *start receives its position, -1 when there is none.
CFieldValue* FindFieldObject(const CObArray& values, int id, int* start = nullptr);
