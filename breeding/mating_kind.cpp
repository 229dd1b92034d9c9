#include "breeding/mating_kind.h"

#include "breeding/certificates/mating_certificate_forms.h"
#include "breeding/mating_record.h"
#include "breeding/predictions/mating_predictions.h"
#include "values/terms_service.h"

void RegisterMatingKindWithForms()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterMatingKind();
    // The heading of a mating's text forms, its terms expanded once.
    static const CString textFormTitle = ExpandedTerms(kMatingTextFormTitle);
    RegisterMatingCertificateForms(GetMatingFieldTable());
    RegisterMatingPredictionsForms(GetMatingFieldTable(), textFormTitle);
}

CFieldTable* MatingFieldTable()
{
    return &GetMatingFieldTable();
}
