// The form type of HTML forms: its one built-in form "Fixed", whose template is empty (a
// deriving type, such as the HTML pedigrees, writes the template when the form is made),
// and its Configure Form dialog, which asks only for the style.
#pragma once

#include "forms/types/form_type.h"

class CHtmlFormChooser;

// What a deriving type adds to the look of its HTML; the plain type has nothing to add.
class CHtmlFormStyle {
public:
    virtual ~CHtmlFormStyle() = default;
};

class CHtmlFormType : public CFormType {
public:
    static constexpr UINT kConfigureDialogId = 526;

    // Registers the built-in form "Fixed": an HTML form with an empty template.
    explicit CHtmlFormType(int category);

    CFormBase* CreateForm() const override;
    int GetFormKind() const override;
    // The Configure Form dialog on the type's template, preset to the form and form set.
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet, CWnd* parent,
                                                BOOL forForm) override;
    // Loads the built-in form chosen in an HTML form's Configure Form dialog, or in the
    // chooser page of a Configure Form sheet; any other dialog leaves the form untouched.
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override;
    // The chosen built-in form's category, and unless flags bit 0 asks for the category
    // only, its template.
    void LoadBuiltInHtmlForm(int flags, CRecordRegister* owner, CFormBase* form, const CHtmlFormChooser& chooser,
                             const char* data);
    // The chooser of a dialog or sheet this type's forms are configured in; null for any
    // other.
    static const CHtmlFormChooser* FindHtmlChooser(CFormConfigureDialog* dialog);

    UINT m_nConfigureDialogId = kConfigureDialogId;
    CHtmlFormStyle m_style;
};
