// What a pedigree output describes (its form subject code, 0 to 13, written as one
// letter) and the detail variants its built-in layouts and wizards offer, with the
// default subject and ancestor details a variant gives.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"
#include "values/styles/display_style.h"

// Kinds of pedigree: an animal's, a litter's (a mating), a trial mating's.
constexpr int PEDIGREE_KIND_ANIMAL = 1;
constexpr int PEDIGREE_KIND_LITTER = 2;
constexpr int PEDIGREE_KIND_TRIAL_MATING = 4;

// Form subject codes the program's own form types carry.
constexpr int FORM_SUBJECT_ANIMAL_PEDIGREE = 2;
constexpr int FORM_SUBJECT_ANIMAL_CAGE_CARD = 3;
constexpr int FORM_SUBJECT_ANIMAL_DETAILS = 4;
constexpr int FORM_SUBJECT_ANIMAL_COVER = 5;
constexpr int FORM_SUBJECT_MATING_DETAILS = 6;
constexpr int FORM_SUBJECT_LITTER_CERTIFICATE = 8;
constexpr int FORM_SUBJECT_LITTER_COVER = 9;
constexpr int FORM_SUBJECT_LITTER_PEDIGREE = 10;
constexpr int FORM_SUBJECT_TRIAL_MATING_DETAILS = 11;
constexpr int FORM_SUBJECT_TRIAL_MATING_PEDIGREE = 12;
constexpr int FORM_SUBJECT_TRIAL_MATING_COVER = 13;

// Bits of a detail variant. Every variant but the importable one has exactly one of the
// two breed bits.
constexpr int DETAIL_FULL_BREED = 1;
constexpr int DETAIL_VARIETY = 2;
constexpr int DETAIL_IMPORTABLE = 4;
constexpr int DETAIL_PREDICTED_PHENOTYPES = 0x10;
constexpr int DETAIL_REGISTRATION = 0x20;
constexpr int DETAIL_INBREEDING = 0x40;

// Options of ListPedigreeDetailVariants.
constexpr int LIST_VARIANTS_PREDICTIONS = 1;
constexpr int LIST_VARIANTS_IMPORTABLE = 2;

int GetPedigreeKind(int code);
// The code's letter; empty for a code outside 0..13.
CString FormSubjectCodeToLetter(int code);
// TRUE and the code when the text is exactly one of the fourteen letters; else FALSE,
// the code unchanged.
BOOL FormSubjectCodeFromLetter(const char* text, int& code);
// "Father" for litter and trial mating pedigrees (a mating's form reads one animal's
// fields under it), empty otherwise.
CString GetSubjectFieldPrefix(int code);

constexpr int GetDefaultDetailVariant() { return DETAIL_VARIETY; }
// "Importable"; or the breed part followed by " + " and the other parts joined by " & ".
CString GetDetailVariantName(int variant);
// The variants a record type offers, the default first: codes, names and flags (1 for a
// variant with neither the full breed nor the predictions).
void ListPedigreeDetailVariants(CUIntArray& codes, CStringArray& names, CUIntArray& flags, int options = 0);

// The default details of ancestor generation `generation` (0 = the parents) under the
// variant, over the ancestor option table.
void ApplyDetailVariantToGeneration(int variant, int generation, int generationCount, DisplayStyle& style);
// Selects "Picture #1 Above Name" of an ancestor details style.
void SetPictureAboveName(DisplayStyle& style);
// The default details of the subject of a form subject code under the variant, over the
// subject option table of the code's kind; code 0 and unknown codes leave it empty.
void SetDefaultSubjectStyle(int code, int variant, DisplayStyle& style);
