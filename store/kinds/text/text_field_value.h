// A text field's value: the text as entered, compared byte by byte. Lines of a multi-line
// value are separated by CR LF.
#pragma once

#include "store/fields/field_value.h"

class CFieldTable;

class CTextFieldValue : public CFieldValue {
public:
    explicit CTextFieldValue(int fieldId) : CFieldValue(fieldId) { }
    // Final: a value of the text kind is a text value (callers cast on the kind alone).
    FieldKind GetKind() const final { return FieldKindText; }
    CFieldValue* Clone() const override { return new CTextFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    void SetTextValue(const CString& text)
    {
        m_strText = text;
        m_bNotSet = 0;
    }
    CString m_strText;

    // The text of a field reference. Without options the text itself; the first option may
    // name a rendition ("titlehighlight", "htmlcolour", "htmleffectson", "htmleffectsoff",
    // "filename", "htmlimagefilename", "htmlimagepath"); otherwise "mask=" or "element="
    // takes one element out of the text by the record's Format for the field ("nosep":
    // no separator between the elements). What goes into HTML is escaped.
    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;
    // The title highlight rendition is made of the style's markup codes.
    BOOL RendersMarkup(const CStringArray& options) const override;

    // The text in lists: a text with line feeds has its lines joined with ", ", empty
    // lines dropped; empty when not set.
    CString GetText(CRecordRegister* reg) const override;
    // The plain output: up to the first CR LF, then "...".
    CString GetOutputText(CRecordRegister* reg) const override;
    CString GetKeyText() const override { return m_strText; }

    // Set texts order by the key's comparison (case and accents ignored, empty texts last).
    int Compare(const CFieldValue& other, CRecordRegister* reg, const CFieldSortKey& key, int variant) const override;
    // The specific condition: the text meets the pattern at the condition's position.
    BOOL Matches(CRecordRegister* reg, const CFieldMatch& match, int variant) const override;
    CFieldSortKey* CreateSortKey(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    // Left match, ignoring case, of an empty pattern.
    CFieldMatch* CreateMatch(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    // Not set: "No Value"; set: an exact match of the text, ignoring case.
    void AddMatchFor(CMatchArray& conditions, CRecordRegister* reg) const override;
    // "is empty", ignoring case, with empty texts.
    CFieldReplace* CreateReplace(int fieldId, CRecordRegister* reg, int spare) const override;
    CString GetXmlTypeName(CString& attribute) const override;
    // Each line break one LF, escaped for XML.
    CString GetXmlValue(CRecord* record, CString& attribute) const override;

    // Imports: "0,," (no conversion, no split character, no lookup table).
    CString GetDefaultImportSettings(CRecordRegister* reg) const override;
    // The "Import Text Field" dialog, told whether the field is multi-line.
    CImportFieldDlg* CreateImportSettingsDlg(CWnd* parent, CRecordRegister* reg) const override;
    CString DescribeImportSettings(const char* settings, CRecordRegister* reg) const override;
    // One value of this field, set with the converted text or not set when that is empty;
    // never fails, so always answers 1.
    int Import(CRecordRegister* reg, const char* text, const char* settings, CFieldObjectArray& values) const override;
    // The "Edit Field" dialog: OK stores the trimmed text (not set when empty).
    BOOL EditValue(CRecordRegister* reg, CWnd* parent) override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};

// The value of a computed name field (the titled name of an animal, the full name of a
// contact): a text composed from other fields. It keeps its class when copied and creates
// no match conditions and no Find + Replace specifications of its own.
class CCompositeTextFieldValue : public CTextFieldValue {
public:
    explicit CCompositeTextFieldValue(int fieldId) : CTextFieldValue(fieldId) { }
    CFieldValue* Clone() const override { return new CCompositeTextFieldValue(*this); }
    CFieldMatch* CreateMatch(int, CRecordRegister*, BOOL) const override { return nullptr; }
    void AddMatchFor(CMatchArray&, CRecordRegister*) const override { }
    CFieldReplace* CreateReplace(int, CRecordRegister*, int) const override { return nullptr; }
};

// Whether the field of the register's type is multi-line (false without a register).
bool IsMultiLineTextField(const CRecordRegister* reg, int fieldId);

// Whether a text field is edited and imported as several lines: registered as multi-line
// and not one of the type's computed name fields.
BOOL IsMultiLineTextField(const CFieldTable& table, int fieldId);
