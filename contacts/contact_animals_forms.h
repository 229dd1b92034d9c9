// The forms that print the animals of a contact: a document form type and a text form type,
// both named after the animals, with twenty styles each, one per relation (sold to, bought
// from, owned by, bred by) and order (name, date of birth, father, mother, type). A form
// loaded in a style starts with that style's title and listing reference, which the
// contact answers when the form is printed for it.
#pragma once

#include "forms/types/document_form_type.h"
#include "forms/types/text/text_form.h"

class CRecordTypeForms;

// The type code of both types.
constexpr int kContactAnimalsFormTypeCode = 9;

class CContactAnimalsFormType : public CDocumentFormType {
    DECLARE_DYNAMIC(CContactAnimalsFormType)
public:
    // One built-in form, "Fixed": a single empty text box on "Default-Landscape"; the
    // Configure Form dialog chooses the style and the printer/paper configuration.
    CContactAnimalsFormType();
    // The style's text goes into the box "Text".
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
};

class CContactAnimalsTextFormType : public CTextFormType {
    DECLARE_DYNAMIC(CContactAnimalsTextFormType)
public:
    // fixedTitle: the printed title of the built-in text form "Fixed".
    explicit CContactAnimalsTextFormType(const char* fixedTitle);
    // The style, the printed title and (greyed: a listing has no generations) the count.
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                CWnd* parent, BOOL forForm) override;
    // The style's text becomes the form's text; its lines are never wrapped, so that the
    // columns of the listing stay aligned.
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override;
};

// Both types into the contact type's table with their twenty styles, and the short
// captions of the Owned By and Bred By listings by name.
void RegisterContactAnimalsFormTypes(CRecordTypeForms& table, const char* textFormTitle);
