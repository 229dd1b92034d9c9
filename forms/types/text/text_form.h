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
    // The longest line length a form may have; 0 turns wrapping off.
    static constexpr int kMaxLineLength = 1024;

    void Reset();
    BOOL IsEqual(const CTextFormSettings& other) const;
    CString GetSettingsString() const;
    BOOL SetFromSettingsString(const char* text);

    CString m_strTitle;
    int m_nMaxLineLength = 80;
    int m_nFileType = kPlainTextFileType;
};

class CTextForm : public CFormBase {
    DECLARE_DYNCREATE(CTextForm)
public:
    CTextForm() { ResetForm(); }

    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override { ResetForm(); }
    void SaveToString(CString& text) override { text = GetSettingsString(); }
    BOOL LoadFromString(const char* text) override { return SetFromSettingsString(text); }
    int GetFormKind() const override { return 1; }
    // The text form's properties dialog on a copy: title, text and line length; OK copies
    // them back. The caption given replaces the dialog's own ("Form Properties", or
    // "Template Properties" for a template).
    BOOL EditFormProperties(CWnd* parent, const char* caption, CObject* context, BOOL forForm,
                            DWORD_PTR flags) override;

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

class CTextFormChooser;

// The form type of text forms: its one built-in form "Fixed" and its Configure Form dialog
// (the style, the printed title and the line length). Record Details, the reports with a
// generation count, the analyses and the text pedigrees derive their types from it.
class CTextFormType : public CFormType {
public:
    static constexpr UINT kConfigureDialogId = 638;

    // Registers the built-in form "Fixed": a text form with that title and an empty text.
    CTextFormType(int category, const char* fixedTitle);

    CFormBase* CreateForm() const override { return new CTextForm; }
    int GetFormKind() const override { return 1; }
    // The Configure Form dialog on the type's template, preset to the form and form set.
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet, CWnd* parent,
                                                BOOL forForm) override;
    // Loads the built-in form chosen in a text form's Configure Form dialog, or in the
    // chooser page of a Configure Form sheet; any other dialog leaves the form untouched.
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override;
    // Loads the chosen built-in form; then, unless flags bit 0 asks for the category only,
    // the title, line length and file type typed in the dialog replace the form's.
    void LoadBuiltInTextForm(int flags, CRecordRegister* owner, CFormBase* form, const CTextFormChooser& chooser,
                             const char* data);
    // A type named after itself: the name, the caption (unless one is set) and the wizard
    // title "<name> %sWizard".
    void NameAfter(const char* name);
    // The chooser of a dialog or sheet this type's forms are configured in; null for any
    // other.
    static const CTextFormChooser* FindTextChooser(CFormConfigureDialog* dialog);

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

// The animal record type's text "Custom Form" type, whose title names the animal. The
// program's composition root calls it once, after the animal kind described its fields; a
// second call on the same forms does nothing.
void RegisterAnimalCustomTextFormType(CRecordTypeForms& animalForms);
