// A link field's value: the number of the linked record, 0x100000 for none.
#pragma once

#include "store/field_value.h"

class CLinkFieldValue : public CFieldValue {
public:
    explicit CLinkFieldValue(int fieldId) : CFieldValue(fieldId) { }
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

    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
