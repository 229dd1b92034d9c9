#include "app/record_type_table.h"

#include "animals/animal_record.h"
#include "animals/animal_samples.h"
#include "contacts/contact_record.h"
#include "forms/templates/form_templates.h"
#include "forms/types/letter_form_types.h"
#include "forms/types/text/text_form.h"
#include "pedigree_reports/html_pedigree/html_pedigree_form_type.h"
#include "pedigree_reports/text_pedigree/text_pedigree_form_type.h"
#include "shell/record_types.h"

namespace {

CFieldTable* AnimalFieldTable()
{
    return &GetAnimalFieldTable();
}

// The animal kind describes its fields, then the forms engine hands it the built-in form
// templates and its form categories: the kind lives below the forms engine and cannot
// reach the templates itself.
void RegisterAnimalKindWithTemplates()
{
    RegisterAnimalKind();
    RegisterBuiltInFormTemplates(GetAnimalFieldTable());
    // Its letters and agreements, which are the forms engine's form types, likewise, and
    // its free text forms ("Custom Form").
    RegisterAnimalLetterFormTypes(GetAnimalFieldTable());
    RegisterAnimalCustomTextFormType(GetAnimalFieldTable());
    // Its text pedigrees, a form type of the pedigree reports.
    RegisterAnimalTextPedigreeFormType(GetAnimalFieldTable());
    // Its HTML pedigrees, likewise.
    RegisterAnimalHtmlPedigreeFormType(GetAnimalFieldTable());
}

CFieldTable* ContactFieldTable()
{
    return &GetContactFieldTable();
}

} // namespace

// Each record type adds one line here, with its register number, the function that
// describes its fields and its field table. The types are added as their folders are written.
void FillRecordTypeTable()
{
    SetRecordTypeRegistration(kRegContact, {RegisterContactKind, ContactFieldTable, AddSampleContacts});
    SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKindWithTemplates, AnimalFieldTable, AddSampleAnimals});
}
