#include "breeding/mating_kind.h"

#include "breeding/certificates/mating_certificate_forms.h"
#include "breeding/forms/mating_form_registrations.h"
#include "breeding/mating_record.h"
#include "breeding/predictions/mating_predictions.h"
#include "pedigree_reports/options/subject_codes.h"
#include "values/terms_service.h"

void RegisterMatingKindWithForms()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterMatingKind();
    CFieldTable& table = GetMatingFieldTable();
    // The heading of a mating's text forms, its terms expanded once.
    static const CString textFormTitle = ExpandedTerms(kMatingTextFormTitle);
    // In the order the Form menus and the Select Form Type dialog offer them.
    RegisterMatingLayouts(table);
    RegisterLitterCertificateFormType(table);
    RegisterMatingCoverSheet(table);
    RegisterBreedingPedigreeFormType(table, FORM_SUBJECT_LITTER_PEDIGREE);
    RegisterMatingLetterAndReportForms(table, textFormTitle);
    RegisterMatingPredictionsForms(table, textFormTitle);
    RegisterMatingGeneticsAndTemplateForms(table, textFormTitle);
}

CFieldTable* MatingFieldTable()
{
    return &GetMatingFieldTable();
}
