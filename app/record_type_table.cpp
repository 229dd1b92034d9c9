#include "app/record_type_table.h"

#include "animals/animal_record.h"
#include "animals/animal_samples.h"
#include "contacts/contact_record.h"
#include "shell/record_types.h"

namespace {

CFieldTable* AnimalFieldTable()
{
    return &GetAnimalFieldTable();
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
    SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, AnimalFieldTable, AddSampleAnimals});
}
