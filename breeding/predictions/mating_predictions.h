// The "Mating Predictions" forms of a mating, a document form and a text form: the
// father's and mother's genetic details followed by one or all of the expected-offspring
// sections, chosen by the form set.
#pragma once

#include "forms/types/analysis_form_types.h"

class CFieldTable;

// The heading template of a mating's text forms: start date, parents, date of birth.
extern const char* const kMatingTextFormTitle;

class CMatingPredictionsFormType : public CAnalysisDocumentFormType {
    DECLARE_DYNAMIC(CMatingPredictionsFormType)
public:
    CMatingPredictionsFormType();
    // Puts the predictions text of the chosen form set into the form's text box.
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
};

class CMatingPredictionsTextFormType : public CAnalysisTextFormType {
    DECLARE_DYNAMIC(CMatingPredictionsTextFormType)
public:
    explicit CMatingPredictionsTextFormType(const char* textFormTitle);
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
};

// Creates both form types, adds them to the table's categories with the six form sets
// (0 genotypes, 4 genotypes with associated phenotypes, 1 phenotypes, 2 phenotypes with
// carried traits, 3 carried traits, 5 all information) and their captions.
void RegisterMatingPredictionsForms(CFieldTable& table, const char* textFormTitle);

// The predictions text of a mating with its terms expanded: the father's and mother's
// details, then the expected sections of the variant (the form set; above 5 none). The
// field references in it are resolved when the form is filled for the mating.
CString WriteMatingPredictionsText(int variant);
