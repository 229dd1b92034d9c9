// What a mating offers to print and export, registered with the mating kind's field table
// once at start-up, after its fields: the standard report and export layouts, and the
// form types of its Form menus in their order (the pedigree cover sheet; the record
// details; the letter; the text pedigree; the custom text forms; the ancestor, descendants
// and breedings reports; the gene probability and polygenic familial forms; the built-in
// templates with the litter registration category; the HTML pedigree). The texts of these forms come from the
// mating record (mating_form_texts.cpp).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CCustomDocumentFormType;
class CFieldTable;
class CRecordTypeForms;

// The elements of a mating's or trial mating's custom document forms: logo, the record's
// details (details kind 6 for a mating, 11 for a trial mating), text, multipart text, the
// pair's ancestors, and the father's and mother's details, picture and pedigrees, which
// swap as a pair. recordName names the record's own elements ("Mating Details").
void FillBreedingWizardElements(CCustomDocumentFormType& type, const char* recordName, int detailsKind);
void FillMatingWizardElements(CCustomDocumentFormType& type);
// Rejects a parent's ancestors table with a parent's circular chart, and any parent's
// pedigree with the pair's ancestors.
int RejectBreedingCombination(DWORD mask);

// The twelve standard report layouts ("Main Details", "Notes" and "User Fields", grouped
// by sire, by dam, by fee and not grouped) and the export layouts "Sample" and
// "CustomSample".
void RegisterMatingLayouts(CRecordTypeForms& forms);

// The pedigree cover sheet of a litter, with the mating's own layouts.
void RegisterMatingCoverSheet(CRecordTypeForms& forms);

// The Record Details document forms, the letter to the father's owner, the custom and
// merge forms, the text pedigree, the Record Details text forms, the custom text forms,
// the ancestor and descendants reports and the breedings forms of the pair, in that order;
// the Record Details with the form sets "Admin", "All Details", "Notes" and "User Defined
// Fields". textFormTitle heads the mating's text forms.
void RegisterMatingLetterAndReportForms(CFieldTable& table, const char* textFormTitle);

// The gene probability and polygenic familial forms, the built-in templates with the
// litter registration category, the HTML pedigree, and last the captions of the form sets
// ("All Details" the default Record Details of each kind, the sample letter).
void RegisterMatingGeneticsAndTemplateForms(CFieldTable& table, const char* textFormTitle);

// The mating's Record Details text of a variant (0 "Admin", 1 "All Details", 2 "Notes",
// 3 "User Defined Fields") in the document (0) or text form (1) dialect, its terms
// expanded; empty for any other variant (mating_record_details.cpp).
CString BuildMatingRecordDetailsText(int kind, int variant);

// The address block of a mating's letters: the father's owner.
extern const char kMatingLetterAddressMarkup[];

// The new-form wizard of a mating's custom forms offers thirteen elements: 0 "Logo", 1
// "Mating Details", 2 "Text", 3 "Multipart Text", 4 "Mating Ancestors", then the father's
// details, picture, ancestors and circular ancestors (5 to 8) and the mother's (9 to 12).
constexpr int kMatingWizardElementCount = 13;
// The elements as bits (bit n = element n).
constexpr DWORD kMatingWizardAllElements = 0x1FFF;
constexpr DWORD kMatingWizardAllButText = 0x1FFB;
constexpr DWORD kMatingWizardFromMultipartText = 0x1FF8;
// A choice conflicts when it holds a parent's ancestors table with a circular pedigree, or
// a parent's ancestors of either kind with the mating's own ancestors.
BOOL MatingWizardChoiceConflicts(DWORD chosen);
// The element that stands for the other parent: the father's and the mother's elements
// change places, every other element is its own counterpart; -1 outside 0..12.
int MatingWizardCounterpart(int element);
