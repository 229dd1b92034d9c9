// A text field's value: the text as entered, compared byte by byte.
#pragma once

#include "store/field_value.h"

// Pairs a text with the inherited unset mark. SetTextValue and CopyValue update both together,
// whereas a direct write to m_strText leaves the mark as it was.
class CTextFieldValue : public CFieldValue {
public:
    explicit CTextFieldValue(int fieldId) : CFieldValue(fieldId) { }
    FieldKind GetKind() const override { return FieldKindText; }
    CFieldValue* Clone() const override { return new CTextFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    // Clears the mark even for an empty text.
    void SetTextValue(const CString& text)
    {
        m_strText = text;
        m_bNotSet = 0;
    }
    CString m_strText;

    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
