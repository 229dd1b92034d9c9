// What the rest of the program asks of animal records: coefficients and checks
// through the animal register's linkage table, the sex letter, and the walks over
// offspring, siblings, descendants and ancestors.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "values/dates/date_value.h"

class CCoefficientResult;
class CLinkageTable;
class CRecord;
class CRecordBitset;
class CRecordNumberArray;
class CRecordRegister;
class CStringArray;

// The register's linkage table; null when its edit handler is none.
CLinkageTable* GetAnimalLinkageTable(CRecordRegister* reg);

// The inbreeding coefficient of an existing animal. FALSE, the result left as it
// was, when the register has no linkage table.
BOOL ComputeAnimalInbreeding(CRecordRegister* reg, DWORD animal, int generations, int method,
                             CCoefficientResult& result);
// The coefficient of the offspring of a prospective mating.
BOOL ComputeOffspringInbreeding(CRecordRegister* reg, DWORD mother, DWORD father, int generations, int method,
                                CCoefficientResult& result);
// The problem text of the animal's pedigree (a loop, too many ancestors); empty
// when there is none or the register has no linkage table.
CString CheckAnimalCircularity(CRecordRegister* reg, DWORD animal, int generations);

// The female or male letter, "?" when the sex is not set.
void GetSexLetter(CRecord& animal, CString& out);
// The same two read from the register a field at a time, without loading the whole record
// (the listings print them for hundreds of ancestors): the short titled name is empty and
// the letter "?" for a number the register does not hold. The name is in animal_names.cpp.
void GetSexLetter(CRecordRegister* reg, DWORD animal, CString& out);
void GetShortTitledName(CRecordRegister* reg, DWORD animal, CString& out);

// Appends the children of the animal: the records that link to it as mother when
// it is female, as father when male, none when its sex is not set. Returns the
// number appended.
DWORD CollectOffspring(CRecordNumberArray& list, CRecordRegister* reg, DWORD animal);

// Sibling kinds of CollectSiblings.
enum SiblingKind {
    SiblingsFull = 1,       // children of both
    SiblingsAll = 2,        // the father's children, then the mother's
    SiblingsFatherSide = 3, // the father's children
    SiblingsMotherSide = 4, // the mother's children
    SiblingsHalf = 5,       // children of exactly one of them, the father's first
};
// Appends the children of the father and/or mother by kind; a date filter that is
// given keeps only children born on that date (kinds 1, 3 and 4). Returns the
// number appended.
DWORD CollectSiblings(CRecordNumberArray& list, CRecordRegister* reg, DWORD father, DWORD mother,
                      const DateValue& dateFilter, int kind);

// Adds the animal's descendants over the generations to the set, found through
// each parent's offspring by its sex; the walk stops at an animal whose sex is not
// set. depth is the generation index of the animal's children. Each animal's children
// are looked up once, however many lines of descent reach it.
void CollectDescendantsInto(CRecordRegister* reg, DWORD animal, int depth, int generations, CRecordBitset& set);

// Adds all, or the common, ancestors of the animal (or, for kNoRecord, of a
// mating of mother and father) to the set: the number added, negative on a
// circular pedigree or too many ancestors, or when the register has no linkage
// table.
int CollectAncestorsInto(CRecordRegister* reg, DWORD animal, DWORD mother, DWORD father, int generations,
                         CRecordBitset& set);
int CollectCommonAncestorsInto(CRecordRegister* reg, DWORD animal, DWORD mother, DWORD father, int generations,
                               CRecordBitset& set);

// The first entry of the list, in list order, that occurs anywhere inside the text,
// compared without regard to case; empty when the text is empty or none occurs. An empty
// entry names nothing and is passed over (else it would be found in every text, and a
// registration number would seem to name a blank registering body).
CString FindListEntryInText(const char* text, const CStringArray& entries);
