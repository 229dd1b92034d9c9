// The Record Details of an animal: its fields in sections (general, breed, genetics,
// health, transfer, admin), the sets that combine them (all details, notes, user-defined
// fields) and its four pictures, each as a text with field references that the form
// fills when it prints.
#pragma once

#include "platform/base/cstring.h"

class CRecordDetailsBuilder;

// The sections by number: the form sets of the animal's Record Details forms.
enum AnimalDetailsSection {
    kAnimalDetailsGeneral = 0,
    kAnimalDetailsBreed = 1,
    kAnimalDetailsGenetics = 2,
    kAnimalDetailsHealth = 3,
    kAnimalDetailsTransfer = 4,
    kAnimalDetailsAdmin = 5,
    kAnimalDetailsAll = 6,
    kAnimalDetailsNotes = 7,
    kAnimalDetailsUserFields = 8,
    kAnimalDetailsPicture1 = 9, // to picture #4 at 12
    kAnimalDetailsAllPictures = 13,
};

// Fills the nine builders of sections 0 to 8 (all details, then general to admin, notes,
// user fields) with the animal's fields.
void BuildAnimalDetailsSections(CRecordDetailsBuilder& all, CRecordDetailsBuilder& general,
                                CRecordDetailsBuilder& breed, CRecordDetailsBuilder& genetics,
                                CRecordDetailsBuilder& health, CRecordDetailsBuilder& transfer,
                                CRecordDetailsBuilder& admin, CRecordDetailsBuilder& notes,
                                CRecordDetailsBuilder& userFields);

// The text of a section in the markup of the form kind (0 document forms, 1 text forms),
// its term placeholders expanded; empty for a section above 13.
CString GetAnimalPictureTexts(int formKind, int section);
