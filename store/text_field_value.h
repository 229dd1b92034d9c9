// A text field's value: the text as entered, compared byte by byte. Lines of a multi-line
// value are separated by CR LF.
#pragma once

#include "store/field_value.h"

class CFieldTable;

class CTextFieldValue : public CFieldValue {
public:
    explicit CTextFieldValue(int fieldId) : CFieldValue(fieldId) { }
    FieldKind GetKind() const override { return FieldKindText; }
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

    // The text in lists: lines joined with ", ", empty lines dropped.
    CString GetText() const;
    // The plain output: up to the first CR LF, then "...".
    CString GetOutputText() const;
    CString GetKeyText() const { return m_strText; }
    static const char* GetXmlTypeName() { return "string"; }
    // Each line break one LF, escaped for XML.
    CString GetXmlValue() const;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};

// Whether a text field is edited and imported as several lines: registered as multi-line
// and not one of the type's computed name fields.
BOOL IsMultiLineTextField(const CFieldTable& table, int fieldId);
constexpr DWORD kFieldFlagMultiLine = 0x10000;
