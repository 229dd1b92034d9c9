// Text forms: a title and a body written as templates with field references, expanded
// for a record into plain text with lines of at most a chosen length. The text form type
// is the form type whose forms they are, with its one built-in form "Fixed"; the custom
// text form type gives every record type its free "Custom Form" text forms, each of which
// starts as a self-explaining example.
//
// Definition text of a text form: a compact list of four texts: "a", the item-level
// element, the settings (a compact list: "a", title, maximum line length, file type code)
// and the body text as it stands.
#pragma once

#include "forms/types/form_type.h"

// How the text of a form is printed or saved: its title, the line length at which it is
// wrapped (0: never) and the file type a save offers first.
class CTextFormSettings {
public:
    static constexpr int kPlainTextFileType = 16;

    void Reset();
    BOOL IsEqual(const CTextFormSettings& other) const;
    CString GetSettingsString() const;
    BOOL SetFromSettingsString(const char* text);

    CString m_strTitle;
    int m_nMaxLineLength = 80;
    int m_nFileType = kPlainTextFileType;
};

class CTextForm : public CFormBase {
public:
    CTextForm() { ResetForm(); }

    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override { ResetForm(); }
    void SaveToString(CString& text) override { text = GetSettingsString(); }
    BOOL LoadFromString(const char* text) override { return SetFromSettingsString(text); }
    int GetFormKind() const override { return 1; }

    // Title and text emptied, line length 80, plain text; the category is kept.
    void ResetForm();
    CString GetSettingsString() const;
    // Resets, then reads; FALSE at the first part that does not read.
    BOOL SetFromSettingsString(const char* text);

    CTextFormSettings m_settings;
    CString m_strText;
};

// The letters that stand for the file types in a text form's settings; "?" for a number
// without one. FALSE for a letter that names no file type.
CString TextFormFileTypeCode(int fileType);
BOOL TextFormFileTypeFromCode(const char* code, int* fileType);

// The form type of text forms. Its Configure Form dialog belongs to the reports, so the
// types that offer one derive from this and create it themselves.
class CTextFormType : public CFormType {
public:
    static constexpr UINT kConfigureDialogId = 638;

    // Registers the built-in form "Fixed": a text form with that title and an empty text.
    CTextFormType(int category, const char* fixedTitle);

    CFormBase* CreateForm() const override { return new CTextForm; }
    int GetFormKind() const override { return 1; }

    UINT m_nConfigureDialogId = kConfigureDialogId;
};

// "Custom Form": text forms without a Configure Form dialog. A new one is the built-in
// "Fixed" form whose content explains, with the record type's own sample lines shown once
// as written and once live, how the placeholders of a text form work.
class CCustomTextFormType : public CTextFormType {
public:
    static constexpr int kCategory = 103;

    // content: the text of the built-in form "Fixed" (a record type passes a placeholder
    // for the record's name).
    explicit CCustomTextFormType(const char* content);

    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet, CWnd* parent,
                                                BOOL forForm) override;
    // Ignores the flags, the dialog and the data; never runs AfterLoadForm.
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override;

    // The explanatory content for the sample lines, terms expanded and with CR LF breaks.
    static CString BuildHelpText(const char* sampleLines);
};
