// HTML forms: one template of HTML in which field references, text functions and markup
// codes stand where a record's values go (the '<' that opens a tag written "\<"). Expanded
// for a record it gives the HTML, wrapped at 80 columns between words; the values put in
// are escaped for HTML, the template's own text stays as written.
//
// Definition text: a compact list of four texts: "a", the item-level element, the
// settings (a compact list of the one element "a") and the template as it stands.
#pragma once

#include "forms/types/form_base.h"

#include <functional>

class CRecordRegister;

// The settings of an HTML form: none yet, written as their own element so that later
// settings read beside the old ones.
class CHtmlFormSettings {
public:
    virtual ~CHtmlFormSettings() = default;
    static CString GetSettingsString();
    static BOOL SetFromSettingsString(const char* text);
};

class CHtmlForm : public CFormBase {
    DECLARE_DYNCREATE(CHtmlForm)
public:
    static constexpr int kFormKind = 2;

    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // Empties the text; the category is kept.
    void Reset() override { m_strText.Empty(); }
    void SaveToString(CString& text) override { text = GetSettingsString(); }
    BOOL LoadFromString(const char* text) override { return SetFromSettingsString(text); }
    int GetFormKind() const override { return kFormKind; }
    // An HTML form has nothing to edit beside its template: TRUE, nothing changes.
    BOOL EditFormProperties(CWnd* parent, const char* caption, CObject* context, BOOL forForm,
                            DWORD_PTR flags) override;

    CString GetSettingsString() const;
    // Empties the text, then reads; FALSE at the first part that does not read.
    BOOL SetFromSettingsString(const char* text);

    CHtmlFormSettings m_settings;
    CString m_strText;
};

// "&", "<", ">" and '"' as HTML character references.
CString EscapeHtmlText(const char* text);

// The template with each field reference replaced by what lookup gives for it ("<Name>",
// with its brackets), escaped for HTML; "\<" gives a literal '<'.
CString SubstituteHtmlFieldValues(const char* templ, const std::function<CString(const char*)>& lookup);

// The HTML of a template once its values are in: text functions evaluated, markup removed,
// lines at CR LF, each longer than 80 characters wrapped between words.
void FinishHtmlLines(const char* substituted, CStringArray& lines);

// The HTML lines of the form's template for record n of the register.
void ExpandHtmlForm(const CHtmlForm& form, CRecordRegister* reg, LONG n, CStringArray& lines);
