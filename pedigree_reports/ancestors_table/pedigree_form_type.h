// The pedigree form type: document forms built around an Ancestors table box, through
// which a record type prints pedigrees (and matings their certificates). Its built-in
// forms are whole layouts (header boxes, the "Ancestors" box, a footer); its wizard
// layouts name one of them with a grid and a number of generations ("Table,
// Logo+Details - 3 G"), offered in one form set per detail variant. A new form is made in
// a two-page wizard: the layout, the overall style (the detail variant) and the paper,
// then the details of the table and of the "Details" box.
#pragma once

#include "forms/types/document_form_type.h"
#include "pedigree_reports/ancestors_table/pedigree_wizard_style.h"

#include <vector>

class CDocumentForm;
class CRecordTypeForms;

// One layout of the wizard: its name, the built-in form it starts from and its code.
struct PedigreeWizardLayout {
    CString name;
    CString formName;
    CString code;
};

// An entry a record type adds to the wizard layouts of one detail variant, with the
// caption and default flag of its Form-menu entry.
struct PedigreeWizardExtra {
    int variant;
    const char* name;
    const char* caption;
    int value;
};

class CPedigreeFormType : public CDocumentFormType {
    DECLARE_DYNAMIC(CPedigreeFormType)
public:
    // The form subject code: 1 and 2 pedigrees, 7 mating certificates, 8 litter
    // certificates, 10 litter pedigrees, 12 trial mating pedigrees.
    explicit CPedigreeFormType(int formSubjectCode);

    // The wizard: its Layout page and its Details page.
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet, CWnd* parent,
                                                BOOL forForm) override;
    // From the wizard: the chosen form with the Details page's style applied. The layout
    // code is the writer's data when a Form-menu entry gives one; in the wizard the code of
    // the chosen layout went into the Details page already, where the user may have
    // changed it.
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override;

    // Loads the chosen built-in form (with its notices); unless mode bit 0 is set, the
    // "Ancestors" box takes the wizard style's table (after the layout code) and the
    // "Details" box its heading details.
    void ApplyWizardChoices(int mode, CRecordRegister* owner, CDocumentForm& form, const CFormChoice& choice,
                            const CFormPageSettings& pageSettings, const CPedigreeWizardStyle& style,
                            const char* layoutCode);

    // The wizard layout of that name; null when there is none.
    const PedigreeWizardLayout* FindWizardLayout(const char* name) const;

    CPedigreeWizardStyle m_style;
    int m_nFormSubjectCode;
    // In the order they were registered, each name once.
    std::vector<PedigreeWizardLayout> m_wizardLayouts;
};

// Adds the type to the record type's form types and registers its wizard layouts: for
// each detail variant, the layouts "<grid>, <form> - <n> G" of the type's listed built-in
// forms, the four grids and the generation counts (a list ending in 0) that are either
// the variant's defaults (flag set, default count, a form whose value is non-zero, the
// Table grid) or one of the extra entries of that variant; then the extra entries'
// captions. The printer/paper configuration goes with every entry.
void RegisterPedigreeWizardLayouts(CRecordTypeForms& forms, CPedigreeFormType* type, const int* generationCounts,
                                   int defaultCount, const char* printerConfig, const CUIntArray& variantCodes,
                                   const CStringArray& variantNames, const CUIntArray& variantFlags,
                                   const std::vector<PedigreeWizardExtra>& extras);
