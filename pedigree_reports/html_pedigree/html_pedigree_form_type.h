// The form type through which a record type offers HTML pedigrees: HTML forms whose
// template the HTML pedigree writer makes once, from the HTML pedigree wizard or from one
// of the built-in layouts (five layout styles by number of generations, each an entry of
// a detail variant's form set whose writer options adjust a copy of the wizard's style).
#pragma once

#include "pedigree_reports/options/layout_registration.h"
#include "forms/types/html/html_form_type.h"
#include "pedigree_reports/html_pedigree/html_pedigree_style.h"

class CHtmlFormChooser;

class CHtmlPedigreeFormType : public CHtmlFormType {
    DECLARE_DYNAMIC(CHtmlPedigreeFormType)
public:
    static constexpr UINT kWizardDialogId = 808;

    CHtmlPedigreeFormType(int formTypeCode, int formSubjectCode);

    // The HTML pedigree wizard, not shown.
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet, CWnd* parent,
                                                BOOL forForm) override;
    // From the HTML pedigree wizard only; any other dialog leaves the form as created.
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override;
    // The built-in form, then (unless flags bit 0) the page written from a copy of the
    // style with the options applied, terms expanded.
    void WriteHtmlPedigree(int flags, CRecordRegister* owner, CFormBase* form, const CHtmlFormChooser& chooser,
                           const CHtmlPedigreeStyle& style, const char* options);

    using ExtraLayout = PedigreeExtraLayout;
    void RegisterLayouts(CRecordTypeForms& forms, const int* generationCounts, int defaultCount,
                         const CUIntArray& variants, const CStringArray& variantNames,
                         const CUIntArray& standardIncluded, const ExtraLayout* extras, int extraCount);

    CHtmlPedigreeStyle m_style;
    int m_nFormSubjectCode;
};

// The HTML pedigree form type of an animal's (2), a litter's (10) or a trial mating's (12)
// pedigree with its built-in layouts, registered with (and owned by) the record type's
// forms; null for another code or when the forms hold it already.
CHtmlPedigreeFormType* RegisterHtmlPedigreeFormType(CRecordTypeForms& forms, int formSubjectCode);

// The animal record type's HTML pedigree (form type 104).
void RegisterAnimalHtmlPedigreeFormType(CRecordTypeForms& animalForms);
// Puts that registration in its row of the animal kind's form types, once at start-up.
void InstallAnimalHtmlPedigreeFormType();
