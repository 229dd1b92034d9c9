// The circular pedigree form type: document forms built around a circular pedigree box
// named "Ancestors", usually under a "Details" box for the subject's heading. Its built-in
// forms are the pedigree forms' header layouts; its wizard layouts name one of them with a
// number of generations ("Details+Picture - 4 G"), offered in one form set per detail
// variant. A new form is made in a two-page wizard: the layout, the overall style (the
// detail variant) and the paper, then the details of the chart and of the heading.
#pragma once

#include "forms/types/document_form_type.h"
#include "pedigree_reports/circular/circular_pedigree_style.h"

#include <vector>

class CDocumentForm;
class CRecordTypeForms;

// What the wizard's Details page edits and the form type starts it from: a chart style with
// the details of the form's subject that its "Details" box shows.
class CCircularPedigreeWizardStyle : public CCircularPedigreeStyle {
public:
    CCircularPedigreeWizardStyle() { m_headingDetails.m_position = 8; }
    CCircularPedigreeWizardStyle(const CCircularPedigreeWizardStyle& other) : CCircularPedigreeStyle(other)
    {
        m_headingDetails = other.m_headingDetails;
    }
    CCircularPedigreeWizardStyle& operator=(const CCircularPedigreeWizardStyle& other)
    {
        CopyAllFrom(other);
        m_headingDetails = other.m_headingDetails;
        return *this;
    }

    // Three generations, no heading details, the default sizes of three generations.
    void SetDefaults();
    // Every ring's and the centre's details of the variant, and the heading's for the form
    // subject code.
    void ApplyDefaultDetails(int variant, int formSubjectCode);

    DisplayStyle m_headingDetails;
};

// One layout of the wizard: its name ("<form> - <n> G"), the built-in form and n.
struct CircularWizardLayout {
    CString name;
    CString formName;
    int generations = 3;
};

// An entry a record type adds to the layouts of one detail variant, with its Form-menu
// caption and value.
struct CircularPedigreeExtra {
    int variant;
    const char* name;
    const char* caption;
    int value;
};

class CCircularPedigreeFormType : public CDocumentFormType {
    DECLARE_DYNAMIC(CCircularPedigreeFormType)
public:
    explicit CCircularPedigreeFormType(int formSubjectCode);

    // The wizard: its Layout page and its Details page.
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet, CWnd* parent,
                                                BOOL forForm) override;
    // From the wizard: the chosen form with the Details page's choices applied; an option
    // text of 3 to 8 (a Form-menu entry's generations) sets the chart's generations with
    // their default sizes and the chosen variant's details. Any other dialog: nothing.
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override;

    // Loads the chosen built-in form (with its notices); unless mode bit 0 is set, the
    // "Ancestors" box takes the wizard style's chart and the "Details" box its heading.
    void ApplyWizardChoices(int mode, CRecordRegister* owner, CDocumentForm& form, const CFormChoice& choice,
                            const CFormPageSettings& pageSettings, const CCircularPedigreeWizardStyle& style,
                            const char* optionText);

    const CircularWizardLayout* FindWizardLayout(const char* name) const;

    CCircularPedigreeWizardStyle m_style;
    int m_nFormSubjectCode;
    // In the order they were registered, each name once.
    std::vector<CircularWizardLayout> m_wizardLayouts;
};

// Adds the type to the record type's form types and registers its form sets: for each
// detail variant, the entries "<form> - <n> G" of the type's listed built-in forms and the
// generation counts (a list ending in 0) that are either the variant's defaults (flag set,
// the default count, a form whose value is non-zero) or one of the variant's extra entries;
// then the extra entries' captions. The printer/paper configuration and the generation
// count go with every entry.
void RegisterCircularPedigreeForms(CRecordTypeForms& forms, CCircularPedigreeFormType* type,
                                   const int* generationCounts, int defaultCount, const char* printerConfig,
                                   const CUIntArray& variantCodes, const CStringArray& variantNames,
                                   const CUIntArray& variantFlags, const std::vector<CircularPedigreeExtra>& extras);

// The entries the animal kind adds beyond each variant's defaults.
const std::vector<CircularPedigreeExtra>& AnimalCircularPedigreeExtras();
// Registers the type with the animal kind's forms; a second call on the same forms does
// nothing.
void RegisterAnimalCircularPedigreeFormType(CRecordTypeForms& animalForms);
// Puts that registration in the animal form types' second row; start-up calls it once.
void InstallAnimalCircularPedigreeFormType();
