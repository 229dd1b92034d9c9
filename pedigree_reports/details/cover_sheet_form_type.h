// The pedigree cover sheet: a document form that goes in front of a printed pedigree, with
// the subject's name and details in a details box, optionally a logo and pictures, either on
// a whole portrait page ("Unfolded") or on the right half of a landscape page folded in two
// ("Folded"), whose left half may carry a framed "Reverse" box. The form type builds its
// built-in forms, every combination of logo, fold, pictures and reverse, when it is made;
// a record type registers which of them each detail variant offers. A new cover sheet is
// made in a two-page wizard: the layout, overall style and paper, then the details.
#pragma once

#include "forms/types/document_form_type.h"
#include "pedigree_reports/options/layout_registration.h"
#include "values/styles/display_style.h"

#include <vector>

class CDocumentForm;
class CRecordTypeForms;

// The details a cover sheet's wizard edits: one display style over the subject options of
// the form subject code.
class CWizardDetailsStyle {
public:
    CWizardDetailsStyle() = default;
    virtual ~CWizardDetailsStyle() = default;
    CWizardDetailsStyle(const CWizardDetailsStyle&) = default;
    CWizardDetailsStyle& operator=(const CWizardDetailsStyle&) = default;

    void Clear() { m_style.Clear(); }
    // The default subject details of the code under the detail variant.
    void SetDefaults(int variant, int formSubjectCode);

    DisplayStyle m_style;
};

// The wizard's Layout page template, and the Details page's.
constexpr UINT IDD_COVER_SHEET_DETAILS_PAGE = 837;
// The category of the cover sheets.
constexpr LONG kCoverSheetCategory = 42;
// The picture of the "Fixed Picture" box, relative to the program's folder.
constexpr char kCoverSheetFixedPicture[] = "SamplePictures\\SampleWatermark.qgf";

// A document form type whose forms show one details box, made in a two-page wizard: the
// layout, overall style and paper, then the details the box shows (the pedigree cover sheet
// and the cage card). Its form sets are the detail variants.
class CDetailsWizardFormType : public CDocumentFormType {
    DECLARE_DYNAMIC(CDetailsWizardFormType)
public:
    // The wizard's page templates, the Reset command of its Details page, the hint of its
    // "Details:" summary, and the text position the loaded details box takes (-1: the one
    // the chosen details give).
    struct WizardPages {
        UINT layoutTemplate;
        UINT detailsTemplate;
        UINT resetCommand;
        const char* detailsHint;
        int detailsPosition;
    };
    CDetailsWizardFormType(int formSubjectCode, const WizardPages& pages);

    // The wizard, not shown: its Layout page preset to the form and detail variant, and its
    // Details page on the variant's default details.
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet, CWnd* parent,
                                                BOOL forForm) override;
    // From the wizard: the chosen form with the Details page's details. Another dialog is
    // read as the plain Configure Form dialog of document forms.
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override;
    // Loads the chosen built-in form with its notices; unless mode bit 0 is set, the
    // "Details" box prints the given details (custom text off). A form without that box
    // is left as loaded.
    void LoadFormWithDetails(int mode, CRecordRegister* owner, CDocumentForm& form, const CFormChoice& choice,
                             const CFormPageSettings& pageSettings, const CWizardDetailsStyle& details,
                             const char* data);

    CWizardDetailsStyle m_defaultDetails;
    int m_nFormSubjectCode;
    WizardPages m_pages;
};

class CCoverSheetFormType : public CDetailsWizardFormType {
    DECLARE_DYNAMIC(CCoverSheetFormType)
public:
    // The form subject code: 5 an animal's cover sheet, 9 a litter's, 13 a trial mating's.
    // Builds the built-in forms.
    CCoverSheetFormType(const char* name, int formSubjectCode);
};

// An entry a record type adds to the forms of one detail variant (its name is the form's),
// with its Form-menu caption and default flag.
using CoverSheetExtra = PedigreeExtraLayout;

// Adds the type to the record type's form types and makes one form set per detail variant:
// the built-in forms offered to every variant whose standard forms are included, or named
// for the variant by an extra entry; then the extra entries' captions.
void RegisterCoverSheetForms(CRecordTypeForms& forms, CDetailsWizardFormType* type, const CUIntArray& variantCodes,
                             const CStringArray& variantNames, const CUIntArray& standardIncluded,
                             const std::vector<CoverSheetExtra>& extras);

// The cover sheet form type of an animal (5), a litter (9) or a trial mating (13) with its
// forms registered, owned by the record type's forms; null for another code or when the
// forms hold a cover sheet type already.
CCoverSheetFormType* RegisterCoverSheetFormType(CRecordTypeForms& forms, int formSubjectCode);

// The animal record type's cover sheet.
void RegisterAnimalCoverSheetFormType(CRecordTypeForms& animalForms);
// Puts that registration in its row of the animal kind's form types, once at start-up.
void InstallAnimalCoverSheetFormType();
