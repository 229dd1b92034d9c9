// The built-in form templates of the two breeding record types: per type three pedigree
// samples (a page border with corner pieces, a text watermark, a picture watermark) and
// nine inbreeding-analysis sheets. They appear in the record type's list of document forms
// without the user making them, print as they are, and are the starting point the user
// copies and customises. Each definition is a document form definition text made from the
// forms engine's own boxes, so every one reads back into the boxes it was made from.
#pragma once

#include "forms/templates/form_templates.h"
#include "platform/base/cstring.h"

class CDocumentForm;
class CRecordTypeForms;

// The category codes the templates are filed under: a mating's "Litter Pedigree" form
// type and a trial mating's "Trial Mating Pedigree" form type (the analyses use
// kInbreedingAnalysisCategory, as the animal's do).
constexpr DWORD kLitterPedigreeCategory = 41;
constexpr DWORD kTrialMatingPedigreeCategory = 48;

// The two tables, built the first time they are asked for and kept until the process ends
// (the field tables they are handed to keep pointers to their columns).
const CFormTemplateTable& GetMatingFormTemplates();
const CFormTemplateTable& GetTrialMatingFormTemplates();

// The mating kind's part of its registration: hands the mating templates to its forms and
// registers the category "~Litter~ Registration Form" / "~Litter~ Registration Forms". A
// second call on the same forms does nothing.
void RegisterMatingFormTemplates(CRecordTypeForms& matingForms);

// ---- The pieces the tables are made of, for the tests and for whoever builds on them.

// The pedigree samples: 0 to 2 the mating's (Copperplate, With Text Watermark, With
// Watermark, 4 generations), 3 to 5 the trial mating's (With Text Watermark 4 G,
// Copperplate 5 G, With Watermark 5 G). Fills the form; FALSE for another number.
BOOL BuildBreedingPedigreeSample(int sample, CDocumentForm& form);

// The inbreeding-analysis sheets by kind.
enum InbreedingSheetKind {
    kSheetCoefficientTo = 0,     // generations 8, 16, 24 or 32
    kSheetCoefficientsTable = 1, // 8, 16, 24 and 32 side by side
    kSheetOptimization = 2,      // 2 to 10 or 2 to 16 generations
    kSheetRate = 3,              // 2 to 10 or 2 to 16 generations
};
// The sheet's text: the sire and dam lines, the mating's date lines unless forTrial, then
// the body of the kind for the generations.
CString BuildInbreedingSheetText(int kind, int generations, BOOL forTrial);
// The sheet as a one-page portrait form with one full-page text box "Text".
void BuildInbreedingSheet(int kind, int generations, BOOL forTrial, CDocumentForm& form);

// The markup of the details box of the samples: the parents' titled names as a heading
// (percentage 30 for matings, 20 for trial matings) and the parents' details lines.
CString BreedingPedigreeHeading(BOOL forTrial);
CString BreedingPedigreeDetails(BOOL forTrial);
