// An integer field's value; 1000000000 stands for no number.
#pragma once

#include "store/fields/field_value.h"

// Holds one integer field's number beside the inherited not-set flag and answers the general field
// interface for it. SetValue keeps number and flag in step; code that writes m_nValue directly
// must set m_bNotSet as well. Comparing and matching work with the key and condition classes that
// the Create methods hand out.
class CIntFieldValue : public CFieldValue {
public:
    explicit CIntFieldValue(int fieldId) : CFieldValue(fieldId) { }
    FieldKind GetKind() const override { return FieldKindInt; }
    CFieldValue* Clone() const override { return new CIntFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    // Both tests are needed: the flag may be set while an old number remains, and the number may
    // itself be the one for no value.
    BOOL IsSet() const override { return !m_bNotSet && m_nValue != kIntNotSet; }
    // Gives the bare number, set or not; a negative one wraps, so -1 becomes 0xFFFFFFFF.
    DWORD GetValueWord() const override { return DWORD(m_nValue); }
    // Not set when the value is 1000000000.
    void SetValue(LONG value)
    {
        m_nValue = value;
        // Derived anew each time, so SetValue(5) also clears a flag left from before.
        m_bNotSet = value == kIntNotSet;
    }
    // With this start a new value is not set, whatever the flag holds.
    LONG m_nValue = kIntNotSet;

    int Compare(const CFieldValue& other, CRecordRegister* reg, const CFieldSortKey& key, int variant) const override;
    BOOL Matches(CRecordRegister* reg, const CFieldMatch& match, int variant) const override;
    CFieldSortKey* CreateSortKey(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    CFieldMatch* CreateMatch(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    void AddMatchFor(CMatchArray& conditions, CRecordRegister* reg) const override;
    CFieldReplace* CreateReplace(int fieldId, CRecordRegister* reg, int spare) const override;
    CString GetText(CRecordRegister* reg) const override;
    CString GetOutputText(CRecordRegister* reg) const override;
    int Import(CRecordRegister* reg, const char* text, const char* settings, CFieldObjectArray& values) const override;
    BOOL EditValue(CRecordRegister* reg, CWnd* parent) override;
    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;
    CString GetKeyText() const override;
    CString GetXmlTypeName(CString& attribute) const override;
    CString GetXmlValue(CRecord* record, CString& attribute) const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
