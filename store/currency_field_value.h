// A currency field's value: the packed amount and its given word.
#pragma once

#include "store/field_value.h"
#include "values/numbers/currency_value.h"

class CCurrencyFieldValue : public CFieldValue {
public:
    explicit CCurrencyFieldValue(int fieldId) : CFieldValue(fieldId) { }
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

    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
