// The form types of the animal kind, registered in one fixed order: the order in which the
// Select Form Type dialog and the form lists offer them. Each row belongs to the folder
// that builds its type; a row whose type lives above the forms engine is installed once at
// start-up by its owner, and a row nobody installed registers nothing.
#pragma once

#include "platform/base/types.h"

class CRecordTypeForms;

enum AnimalFormTypeRow {
    kAnimalPedigreeRow = 1,
    kAnimalCircularPedigreeRow = 2,
    kAnimalCoverSheetRow = 3,
    kAnimalCageCardRow = 4,
    kAnimalRecordDetailsRow = 5,
    kAnimalAgreementRow = 6, // registers the letter (row 7) with it
    kAnimalLetterRow = 7,
    kAnimalCustomFormRow = 8,
    kAnimalMergeRow = 9,
    kAnimalTextPedigreeRow = 10,
    kAnimalRecordDetailsTextRow = 11,
    kAnimalCustomTextRow = 12,
    kAnimalHtmlPedigreeRow = 13,
    kAnimalFormTypeRowCount = 13,
};

using AnimalFormTypeRegistration = void (*)(CRecordTypeForms& animalForms);

// Installs a row's registration; FALSE for a row out of range or one that holds another
// registration (the forms engine's own rows are installed from the start).
BOOL SetAnimalFormTypeRegistration(int row, AnimalFormTypeRegistration registration);
// The registration of a row; null when none is installed.
AnimalFormTypeRegistration GetAnimalFormTypeRegistration(int row);
// Runs the rows' registrations in order, once each, on the animal kind's forms.
void RegisterAnimalFormTypes(CRecordTypeForms& animalForms);
