// The value objects of one field of one record: the field id, the not-set flag and the
// value of the field's kind. The record store creates, copies, packs and unpacks them;
// the field kinds' output, sorting and matching build on these classes.
//
// Dates, times and currency amounts are held as the program's value types (DateValue,
// TimeOfDay, CurrencyValue), so that the field kinds' formatting and arithmetic apply to
// them directly.
#pragma once

#include "core/containers/owning_array.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "values/dates/date_value.h"
#include "values/dates/time_of_day.h"
#include "values/numbers/currency_value.h"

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
    explicit CFieldValue(int fieldId) : m_nFieldId(fieldId) {}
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
    // of the reference. Texts as they stand, numbers in decimal, dates in the output date
    // format, times on the chosen clock, amounts in the currency pattern.
    virtual CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const;

    int m_nFieldId;
    int m_bNotSet = 1;

protected:
    CFieldValue(const CFieldValue&) = default;
    CFieldValue& operator=(const CFieldValue&) = default;
    virtual BOOL IsEqualValue(const CFieldValue& other) const = 0;
};

class CFlagFieldValue : public CFieldValue {
public:
    explicit CFlagFieldValue(int fieldId) : CFieldValue(fieldId) {}
    FieldKind GetKind() const override { return FieldKindFlag; }
    CFieldValue* Clone() const override { return new CFlagFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    DWORD GetValueWord() const override { return m_nFlag; }
    void SetFlag(DWORD flag)
    {
        m_nFlag = flag ? 1 : 0;
        m_bNotSet = 0;
    }
    DWORD m_nFlag = 0;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};

class CTextFieldValue : public CFieldValue {
public:
    explicit CTextFieldValue(int fieldId) : CFieldValue(fieldId) {}
    FieldKind GetKind() const override { return FieldKindText; }
    CFieldValue* Clone() const override { return new CTextFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    void SetTextValue(const CString& text)
    {
        m_strText = text;
        m_bNotSet = 0;
    }
    CString m_strText;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};

class CDateFieldValue : public CFieldValue {
public:
    explicit CDateFieldValue(int fieldId) : CFieldValue(fieldId) {}
    FieldKind GetKind() const override { return FieldKindDate; }
    CFieldValue* Clone() const override { return new CDateFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    BOOL IsSet() const override { return !m_bNotSet && m_date.year != 0; }
    // Not set when the year is 0.
    void SetDate(const DateValue& date)
    {
        m_date = date;
        m_bNotSet = date.year == 0;
    }
    DateValue m_date;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};

class CTimeFieldValue : public CFieldValue {
public:
    explicit CTimeFieldValue(int fieldId) : CFieldValue(fieldId) {}
    FieldKind GetKind() const override { return FieldKindTime; }
    CFieldValue* Clone() const override { return new CTimeFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    BOOL IsSet() const override { return !m_bNotSet && m_time.IsGiven(); }
    DWORD GetValueWord() const override { return DWORD(m_time.minutes); }
    // Not set unless 0 to 1439.
    void SetTime(LONG minutes)
    {
        m_time.minutes = int(minutes);
        m_bNotSet = !m_time.IsGiven();
    }
    TimeOfDay m_time;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};

class CCurrencyFieldValue : public CFieldValue {
public:
    explicit CCurrencyFieldValue(int fieldId) : CFieldValue(fieldId) {}
    FieldKind GetKind() const override { return FieldKindCurrency; }
    CFieldValue* Clone() const override { return new CCurrencyFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    BOOL IsSet() const override { return !m_bNotSet && m_amount.given != 0; }
    DWORD GetValueWord() const override { return m_amount.packed; }
    // Not set when the given word is 0.
    void SetAmount(const CurrencyValue& amount)
    {
        m_amount = amount;
        m_bNotSet = amount.given == 0;
    }
    CurrencyValue m_amount;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};

class CLinkFieldValue : public CFieldValue {
public:
    explicit CLinkFieldValue(int fieldId) : CFieldValue(fieldId) {}
    FieldKind GetKind() const override { return FieldKindLink; }
    CFieldValue* Clone() const override { return new CLinkFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    BOOL IsSet() const override { return !m_bNotSet && m_nRecord < 0x100000; }
    DWORD GetValueWord() const override { return m_nRecord; }
    // Not set for 0x100000 (no record).
    void SetLink(DWORD record)
    {
        m_nRecord = record;
        m_bNotSet = record >= 0x100000;
    }
    DWORD m_nRecord = 0x100000;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};

class CIntFieldValue : public CFieldValue {
public:
    explicit CIntFieldValue(int fieldId) : CFieldValue(fieldId) {}
    FieldKind GetKind() const override { return FieldKindInt; }
    CFieldValue* Clone() const override { return new CIntFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    BOOL IsSet() const override { return !m_bNotSet && m_nValue != kIntNotSet; }
    DWORD GetValueWord() const override { return DWORD(m_nValue); }
    // Not set when the value is 1000000000.
    void SetValue(LONG value)
    {
        m_nValue = value;
        m_bNotSet = value == kIntNotSet;
    }
    LONG m_nValue = kIntNotSet;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};

// The value of a counted field: the number of back-references of chosen link types.
class CCountFieldValue : public CFieldValue {
public:
    explicit CCountFieldValue(int fieldId) : CFieldValue(fieldId) {}
    FieldKind GetKind() const override { return FieldKindCount; }
    CFieldValue* Clone() const override { return new CCountFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    DWORD GetValueWord() const override { return m_nCount; }
    void SetCount(DWORD count)
    {
        m_nCount = count;
        m_bNotSet = 0;
    }
    DWORD m_nCount = 0;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};

// A new value object of a kind, carrying the field id and marked not set; null for
// FieldKindNone.
CFieldValue* CreateFieldValueOfKind(FieldKind kind, int fieldId);

// Element i of an owning array of value objects (null for an empty slot).
inline CFieldValue* FieldValueAt(const CObArray& values, int i)
{
    return static_cast<CFieldValue*>(values.GetAt(i));
}

// The first value object at or after *start (0 when start is null) whose field id is id,
// or null; *start receives its position, -1 when there is none.
CFieldValue* FindFieldObject(const CObArray& values, int id, int* start = nullptr);
