// The animal kind's "Pedigree" form type: an Ancestors table under the built-in headers
// and footers, with its wizard layouts of 3, 4 and 5 generations on landscape paper.
#pragma once

#include "pedigree_reports/ancestors_table/pedigree_form_type.h"

class CRecordTypeForms;

// The entries the animal kind adds to the wizard layouts, with their Form-menu captions.
const std::vector<PedigreeWizardExtra>& AnimalPedigreeWizardExtras();

// Registers the type with the animal kind's forms; a second call on the same forms does
// nothing.
void RegisterAnimalPedigreeFormType(CRecordTypeForms& animalForms);
// Puts that registration in the animal form types' first row; start-up calls it once.
void InstallAnimalPedigreeFormType();
