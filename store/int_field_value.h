// An integer field's value; 1000000000 stands for no number.
#pragma once

#include "store/field_value.h"

class CIntFieldValue : public CFieldValue {
public:
    explicit CIntFieldValue(int fieldId) : CFieldValue(fieldId) { }
    FieldKind GetKind() const override { return FieldKindInt; }
    CFieldValue* Clone() const override { return new CIntFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    // The flag alone is not enough: m_nValue is public and can be given kIntNotSet without going
    // through SetValue.
    BOOL IsSet() const override { return !m_bNotSet && m_nValue != kIntNotSet; }
    // The conversion wraps a negative number, so -1 comes out as 0xFFFFFFFF; Render casts the word
    // back to int to get -1 again.
    DWORD GetValueWord() const override { return DWORD(m_nValue); }
    // Not set when the value is 1000000000.
    void SetValue(LONG value)
    {
        m_nValue = value;
        m_bNotSet = value == kIntNotSet;
    }
    LONG m_nValue = kIntNotSet;

    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
