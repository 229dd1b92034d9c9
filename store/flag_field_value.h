// A flag field's value: 0 for no or false, 1 for yes or true.
#pragma once

#include "store/field_value.h"

class CFlagFieldValue : public CFieldValue {
public:
    explicit CFlagFieldValue(int fieldId) : CFieldValue(fieldId) { }
    FieldKind GetKind() const override { return FieldKindFlag; }
    CFieldValue* Clone() const override { return new CFlagFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    DWORD GetValueWord() const override { return m_nFlag; }
    void SetFlag(DWORD flag)
    {
        // Any non-zero input is stored as 1, so flags set from 5 and from 1 are equal in
        // IsEqualValue.
        m_nFlag = flag ? 1 : 0;
        // Setting 0 also clears the mark, so a definite no stays distinct from no answer and
        // Render prints it.
        m_bNotSet = 0;
    }
    DWORD m_nFlag = 0;

    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
