// A flag field's value: 0 for no or false, 1 for yes or true.
#pragma once

#include "store/fields/field_value.h"

class CFlagFieldValue : public CFieldValue {
public:
    explicit CFlagFieldValue(int fieldId) : CFieldValue(fieldId) { }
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

    // With options, the first for 0 and the second for 1 where given; otherwise the word.
    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;
    // The field's word for the value, without '&'; empty when not set.
    CString GetText(CRecordRegister* reg) const override;
    CString GetOutputText(CRecordRegister* reg) const override;
    // "f" or "t".
    CString GetKeyText() const override;

    // Set values: 0 before 1.
    int Compare(const CFieldValue& other, CRecordRegister* reg, const CFieldSortKey& key, int variant) const override;
    BOOL Matches(CRecordRegister* reg, const CFieldMatch& match, int variant) const override;
    CFieldSortKey* CreateSortKey(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    // Mode specific, value 0.
    CFieldMatch* CreateMatch(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    void AddMatchFor(CMatchArray& conditions, CRecordRegister* reg) const override;
    // "No Value" when not set, else the condition equal to this value; replacement 0.
    CFieldReplace* CreateReplace(int fieldId, CRecordRegister* reg, int spare) const override;
    CString GetXmlTypeName(CString& attribute) const override;
    CString GetXmlValue(CRecord* record, CString& attribute) const override;
    // The field's import words: "words for 0:words for 1[:words for no value]".
    CString GetDefaultImportSettings(CRecordRegister* reg) const override;
    CString DescribeImportSettings(const char* settings, CRecordRegister* reg) const override;
    // "Import Field" with the patterns of each value.
    CImportFieldDlg* CreateImportSettingsDlg(CWnd* parent, CRecordRegister* reg) const override;
    // "Edit Field": one button per word of the field and one for no value; TRUE on OK.
    BOOL EditValue(CRecordRegister* reg, CWnd* parent) override;
    // One value: 0 or 1, or not set for the third part's words and the empty text; 0 (and
    // no value) for a text no part names.
    int Import(CRecordRegister* reg, const char* text, const char* settings, CFieldObjectArray& values) const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
