// What a trial mating offers to print and export, registered with the trial mating kind's
// field table once at start-up, after its fields: the nine standard report layouts, the
// two export layouts, and the form types of its Form menus in their order (the trial
// mating pedigree and its cover sheet, Record Details, the letter, the text pedigree, the
// Record Details text forms, the custom text forms, the HTML pedigree, the ancestor,
// descendants, breedings, mating predictions, gene probability and polygenic familial
// forms, and the built-in templates). The texts of these forms come from the trial mating
// record (trial_mating_form_texts.cpp).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CFieldTable;
class CMainDatabaseDoc;
class CNamedStringMap;
class CRecordTypeForms;

// The fields of the trial mating kind, then its form registrations. Runs once.
void RegisterTrialMatingKindWithForms();
CFieldTable* TrialMatingFieldTable();

// "Main Details", "Notes" and "User Fields", grouped by sire, by dam and not grouped, and
// the export layouts "Sample" and "CustomSample".
void RegisterTrialMatingLayouts(CRecordTypeForms& forms);
// Every form type of the trial mating in its order; textFormTitle heads its text forms.
void RegisterTrialMatingForms(CFieldTable& table, const char* textFormTitle);

// The letterhead of a trial mating's letters: the database owner's own name and address.
extern const char kTrialMatingLetterhead[];
// The body of the sample letter.
extern const char kTrialMatingSampleLetter[];
// The letter's form sets.
constexpr int kTrialMatingLetterBlank = 0;
constexpr int kTrialMatingLetterSample = 1;

// The Record Details sections of a trial mating, by form set.
enum TrialMatingDetailsSection {
    kTrialMatingDetailsAdmin = 0,
    kTrialMatingDetailsAll = 1,
    kTrialMatingDetailsNotes = 2,
    kTrialMatingDetailsUserFields = 3,
};
// The Record Details text of a section for a document form (kind 0) or a text form (1);
// empty for any other section.
CString GetTrialMatingDetailsText(int kind, int section);
