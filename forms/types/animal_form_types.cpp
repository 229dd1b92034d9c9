#include "forms/types/animal_form_types.h"

#include "forms/types/custom_form_type.h"
#include "forms/types/letter_form_types.h"
#include "forms/types/record_details_form_types.h"
#include "forms/types/text/text_form.h"

namespace {

AnimalFormTypeRegistration* Rows()
{
    // The forms engine's own rows: Record Details as a document and as a text form, the
    // agreement with the letter, the custom document form and the custom text form.
    static AnimalFormTypeRegistration rows[kAnimalFormTypeRowCount + 1] = {
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        RegisterAnimalRecordDetailsForms,
        RegisterAnimalLetterFormTypes,
        nullptr,
        RegisterAnimalCustomDocumentFormType,
        nullptr,
        nullptr,
        RegisterAnimalRecordDetailsTextForms,
        RegisterAnimalCustomTextFormType,
        nullptr,
    };
    return rows;
}

} // namespace

BOOL SetAnimalFormTypeRegistration(int row, AnimalFormTypeRegistration registration)
{
    if (row < 1 || row > kAnimalFormTypeRowCount || !registration)
        return FALSE;
    if (Rows()[row])
        return Rows()[row] == registration;
    Rows()[row] = registration;
    return TRUE;
}

AnimalFormTypeRegistration GetAnimalFormTypeRegistration(int row)
{
    return row >= 1 && row <= kAnimalFormTypeRowCount ? Rows()[row] : nullptr;
}

void RegisterAnimalFormTypes(CRecordTypeForms& animalForms)
{
    for (int row = 1; row <= kAnimalFormTypeRowCount; ++row)
        if (AnimalFormTypeRegistration registration = Rows()[row])
            registration(animalForms);
}
