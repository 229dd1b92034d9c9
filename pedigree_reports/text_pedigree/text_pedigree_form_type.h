// The form type through which a record type offers text pedigrees: text forms whose
// template is a pedigree tree, written once when the form is made from the text pedigree
// wizard or from one of the built-in layouts, and filled for each record when printed or
// saved. Each built-in layout is an entry of a detail variant's form set whose writer
// options ("c3", "ci4", "s2" ...) adjust a copy of the wizard's style.
#pragma once

#include "pedigree_reports/options/layout_registration.h"
#include "forms/types/text/text_form.h"
#include "pedigree_reports/text_pedigree/text_pedigree_style.h"

class CTextFormSettings;
class CFieldFormatList;

class CTextPedigreeFormType : public CTextFormType {
    DECLARE_DYNAMIC(CTextPedigreeFormType)
public:
    static constexpr UINT kWizardDialogId = 809;

    CTextPedigreeFormType(int formTypeCode, const char* fixedFormText, int formSubjectCode);

    // The text pedigree wizard, not shown.
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet, CWnd* parent,
                                                BOOL forForm) override;
    // From the text pedigree wizard only: the form's text written from the wizard's style;
    // any other dialog leaves the form as it was created.
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override;

    // The built-in "Fixed" form with the chooser's settings, then (unless flags bit 0) the
    // heading, the subject's details and the tree, never wrapped.
    void WriteTextPedigree(int flags, CRecordRegister* owner, CFormBase* form, const CTextFormChooser& chooser,
                           const CTextPedigreeStyle& style, const char* options);

    // The type's form sets: one per detail variant, each with the layouts of the variant.
    using ExtraLayout = PedigreeExtraLayout;
    void RegisterLayouts(CRecordTypeForms& forms, const int* generationCounts, int defaultCount,
                         const CUIntArray& variants, const CStringArray& variantNames,
                         const CUIntArray& standardIncluded, const ExtraLayout* extras, int extraCount);

    CTextPedigreeStyle m_style;
    int m_nFormSubjectCode;
};

// A text pedigree's template: the heading for the code, two line breaks, the subject's
// details, two line breaks and the tree, terms not yet expanded.
CString BuildTextPedigreeText(const CTextPedigreeStyle& style, int formSubjectCode);

// Writer options: leading letters ("c" compact, "s" spaced, "i" importable; others
// skipped), then a whole number 1 to 16 that sets the generation count and the variant's
// default details; any other number leaves count and details as they are.
void ApplyTextPedigreeOptions(CTextPedigreeStyle& style, const char* options, int variant, int formSubjectCode);

// Stores the decoding format of the style under the name; FALSE (nothing stored) when the
// list already holds a format of that name.
BOOL StoreTextPedigreeDecodingFormat(CFieldFormatList& formats, const char* name, const CTextPedigreeStyle& style);

// The text pedigree form type of an animal's (2), a litter's (10) or a trial mating's (12)
// pedigree, with its name, captions and built-in layouts, registered with the record
// type's forms, which own it; null (nothing registered) for another code or when the
// forms hold the type already.
CTextPedigreeFormType* RegisterTextPedigreeFormType(CRecordTypeForms& forms, int formSubjectCode);

// The animal record type's text pedigree (form type 105), with its built-in layouts. A
// second call on the same forms does nothing.
void RegisterAnimalTextPedigreeFormType(CRecordTypeForms& animalForms);
// Puts that registration in its row of the animal kind's form types, once at start-up.
void InstallAnimalTextPedigreeFormType();
