// The value of an associated-record count field: the number of records of chosen link
// types that point to the record. The record store counts them each time the field is
// read; nothing stores or packs the value. A count shows in list cells (GetText) and
// gives an empty text in field references.
#pragma once

#include "store/fields/field_value.h"

class CAssociatedCountFieldValue : public CFieldValue {
public:
    explicit CAssociatedCountFieldValue(int fieldId) : CFieldValue(fieldId) { }
    FieldKind GetKind() const override { return FieldKindCount; }
    CFieldValue* Clone() const override { return new CAssociatedCountFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    DWORD GetValueWord() const override { return m_nCount; }
    void SetCount(DWORD count)
    {
        m_nCount = count;
        m_bNotSet = 0;
    }
    DWORD m_nCount = 0;

    // The count in decimal when above 0, else empty.
    CString GetText(CRecordRegister* reg) const override;
    // Counts cannot be imported: the array is emptied and nothing is made.
    int Import(CRecordRegister* reg, const char* text, const char* settings, CFieldObjectArray& values) const override;
    // Field references, output and keys give an empty text whatever the count.
    CString GetOutputText(CRecordRegister* reg) const override;
    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;
    CString GetKeyText() const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
