#include "app/record_type_table.h"

#include "animals/animal_record.h"
#include "animals/animal_samples.h"
#include "breeding/mating_kind.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/appointments/appointment_record.h"
#include "breeding/trial_matings/trial_mating_forms.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "pedigree_reports/animal_forms/animal_form_templates.h"
#include "forms/types/animal_form_types.h"
#include "genetics/analyses/genetics_reports_install.h"
#include "health/shows/show_record.h"
#include "pedigree_reports/ancestry_reports/ancestry_install.h"
#include "pedigree_reports/breedings/breedings_form_types.h"
#include "shell/record_types.h"

namespace {

CFieldTable* AnimalFieldTable()
{
    return &GetAnimalFieldTable();
}

// The animal kind describes its fields; then its form types (pedigrees, agreements,
// letters, free text forms ...) are registered in their order, and the forms engine hands
// it the built-in form templates and its form categories: the kind lives below the forms
// engine and the pedigree reports and cannot reach them itself.
void RegisterAnimalKindWithTemplates()
{
    RegisterAnimalKind();
    RegisterAnimalFormTypes(GetAnimalFieldTable());
    RegisterBuiltInFormTemplates(GetAnimalFieldTable());
    // Its ancestor and descendants reports, which live above the forms engine.
    RegisterAnimalAncestryReports(GetAnimalFieldTable());
    // Its breedings report, from the pedigree reports.
    RegisterAnimalBreedingsForms(GetAnimalFieldTable());
    // Its gene probabilities and polygenic familial analysis forms, from the genetics.
    RegisterAnimalGeneticsForms(GetAnimalFieldTable());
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
    SetRecordTypeRegistration(kRegContact, {RegisterContactKindWithForms, ContactFieldTable, AddSampleContacts});
    SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKindWithTemplates, AnimalFieldTable, AddSampleAnimals});
    SetRecordTypeRegistration(kRegMating, {RegisterMatingKindWithForms, MatingFieldTable, AddSampleMatings});
    SetRecordTypeRegistration(kRegAcct,
                              {RegisterAccountingKindWithForms, AccountingFieldTable, AddSampleAccountingRecords});
    SetRecordTypeRegistration(kRegAppt,
                              {RegisterAppointmentKindWithForms, AppointmentFieldTable, AddSampleAppointments});
    SetRecordTypeRegistration(kRegTrialMating,
                              {RegisterTrialMatingKindWithForms, TrialMatingFieldTable, AddSampleTrialMatings});
    SetRecordTypeRegistration(kRegShowing, {RegisterShowRecordKindWithForms, ShowFieldTable, AddSampleShowRecords});
}
