// The value of a counted field: the number of back-references of chosen link types.
#pragma once

#include "store/field_value.h"

class CCountFieldValue : public CFieldValue {
public:
    explicit CCountFieldValue(int fieldId) : CFieldValue(fieldId) { }
    FieldKind GetKind() const override { return FieldKindCount; }
    // The caller owns the copy.
    CFieldValue* Clone() const override { return new CCountFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    DWORD GetValueWord() const override { return m_nCount; }
    // A count of 0 also clears the not-set mark, unlike a currency value with no given word or a
    // date without a year, so "no back-references" remains a value that can be shown.
    void SetCount(DWORD count)
    {
        m_nCount = count;
        m_bNotSet = 0;
    }
    DWORD m_nCount = 0;

    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
