// The texts of the genetics forms an animal, a mating or a trial mating prints: the gene
// probabilities forms (a record's father and mother with their genetics, then the table of
// inheritance probabilities) and the polygenic familial analysis forms (the parents, then
// the polygene statistics of a family group). Each text is a form template: its merge
// fields and conditional lines are filled when the form is printed, and the genetics
// folder writes the two computed fields at its end. The texts live here, below the
// genetics, because the record classes give them (CRecord::GetGeneProbabilitiesFormText).
#pragma once

#include "platform/base/cstring.h"

// Gene categories of the analyses and their forms: 1 all genes, 2 breed, 3 coat colour,
// 4 coat pattern, 5 eye colour, 6 other, 7 disease (0: a list of gene names instead).
// Computed-field references carry them as tag codes: 1 all, 2 coat colour, 3 coat
// pattern, 4 eye colour, 5 disease, 6 other, 7 breed.
int CategoryToTagCode(int category); // 1 for any number outside 2..7
// FALSE, category untouched, for a code outside 1..7.
BOOL TagCodeToCategory(int tagCode, int* category);

// A strict decimal integer: the whole text, blanks allowed around it and one leading "-";
// FALSE for anything else, a number out of the int range included.
BOOL ReadFormArgumentInteger(const char* text, int* value);

// ---- Gene probabilities: 42 entries, category = index / 6, content = index % 6.
constexpr int kGeneProbabilityEntryCount = 42;
// The entry's caption: category caption and content caption, terms unexpanded
// ("~CoatColour~ ~Genes~ - Homozygous Alleles" for index 7).
CString GeneProbabilitiesEntryCaption(int index);
// The template for the subject reference ("<FullTitledName>", or the expanded word of a
// pair record type), the entry index and the number of generations (the entry's data text
// read by GeneProbabilitiesEntryGenerations); terms expanded. The form kind takes no part.
CString BuildGeneProbabilitiesFormText(const char* subject, int formKind, int index, int generations);
// The number of generations an entry's data text holds: a strict decimal integer, else the
// computed field's default of 3.
int GeneProbabilitiesEntryGenerations(const char* data);

// ---- Polygenic familial analysis: 35 entries, relation = index % 5 (codes 1 full, 2 all,
// 3 father-side, 4 mother-side, 5 half siblings), category = index / 5.
constexpr int kPolygenicFamilialEntryCount = 35;
// The entry's caption, terms unexpanded: the relation in the animals' words ("~All~
// ~Siblings~") with siblingWording, else as the children of a pair ("~Children~ of ~Father~
// or ~Mother~"), then the category suffix (" - ~CoatColour~ ~Polygenes~").
CString PolygenicFamilialEntryCaption(int index, BOOL siblingWording);
// The relation caption of a relation code 1..5 in either wording.
CString PolygenicFamilialRelationCaption(int relation, BOOL siblingWording);
// The template for the subject reference and entry index; the form kind takes no part.
// Terms expanded.
CString BuildPolygenicFamilialFormText(const char* subject, int formKind, int index);
