// A date field's value: year, month and day, any of them possibly not given. Sorting uses
// the exact date order; conditions and Find + Replace the partial comparison, in which a
// missing part equals anything (store/date_compare.h).
#pragma once

#include "store/fields/field_value.h"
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

    int Compare(const CFieldValue& other, CRecordRegister* reg, const CFieldSortKey& key, int variant) const override;
    BOOL Matches(CRecordRegister* reg, const CFieldMatch& match, int variant) const override;
    CFieldSortKey* CreateSortKey(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    CFieldMatch* CreateMatch(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    void AddMatchFor(CMatchArray& conditions, CRecordRegister* reg) const override;
    CFieldReplace* CreateReplace(int fieldId, CRecordRegister* reg, int spare) const override;
    CString GetText(CRecordRegister* reg) const override;
    CString GetDefaultImportSettings(CRecordRegister* reg) const override;
    CString DescribeImportSettings(const char* settings, CRecordRegister* reg) const override;
    // "Import Date Field": the column and width, and the format of the imported dates.
    CImportFieldDlg* CreateImportSettingsDlg(CWnd* parent, CRecordRegister* reg) const override;
    CString GetOutputText(CRecordRegister* reg) const override;
    int Import(CRecordRegister* reg, const char* text, const char* settings, CFieldObjectArray& values) const override;
    // Partial dates are accepted where the field is registered for them (flag 0x80000).
    BOOL EditValue(CRecordRegister* reg, CWnd* parent) override;
    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;
    CString GetKeyText() const override;
    CString GetXmlTypeName(CString& attribute) const override;
    CString GetXmlValue(CRecord* record, CString& attribute) const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
