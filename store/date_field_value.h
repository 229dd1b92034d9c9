// A date field's value: year, month and day, any of them possibly not given.
#pragma once

#include "store/field_value.h"
#include "values/dates/date_value.h"

class CDateFieldValue : public CFieldValue {
public:
    explicit CDateFieldValue(int fieldId) : CFieldValue(fieldId) { }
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

    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
