// The searches for an animal's relatives and for the records about it: which register's
// index is searched, with which conditions, and what the search is called. Every search
// finds records by the name of the linked animal (the whole name, case ignored), through an
// index sorted by that link, so only the matching range of the index is visited.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <initializer_list>

class CAnimalRecord;
class CRecordIndex;
class CRecordNumberArray;
class CSelectionCriteria;

// The related-list kinds, in the order of the animal's Search and Tag submenus' table.
enum AnimalRelatedKind {
    kRelatedDescendants = 0,
    kRelatedFatherSide = 1,
    kRelatedMotherSide = 2,
    kRelatedFullSiblings = 3,
    kRelatedLitterSiblings = 4,
    kRelatedShowRecords = 5,
    kRelatedVaccinations = 6,
    kRelatedVetRecords = 7,
    kRelatedMatings = 8,
    kRelatedTrialMatings = 9,
    kRelatedAppointments = 10,
    kRelatedAccounting = 11,
    kRelatedKindCount = 12,
};

// Where a related search runs and what it is called.
struct AnimalRelatedSearch {
    int registerIndex = -1; // the document's register (kRegAnimal, kRegShowing ...)
    CString indexKey;       // the index of that register to search
    CString title;          // terms expanded, the animal's title put in
};

// Fills the criteria (emptied first, restrictive) and the search of the kind for the animal.
// TRUE when every condition could be built: the animal's sex where the kind needs it, named
// parents, a date of birth for litter siblings. It does not look at the register or its
// index: the caller finds them (a record type not in the database leaves the search
// unavailable).
BOOL GetAnimalRelatedLists(CAnimalRecord& animal, int kind, CSelectionCriteria& criteria,
                           AnimalRelatedSearch& search);

// The title of a related list: the template with its terms expanded and its "%s" places
// filled with the texts in order. The texts are data (a name may hold "~" or "%"): they go
// in after the expansion and are never read as a format.
CString FillRelatedListTitle(const char* titleTemplate, std::initializer_list<CString> texts);

// The records of the index that meet the criteria, in index order: only the range of the
// index that the criteria's first keys allow is visited. Returns how many were appended.
DWORD CollectIndexMatches(CRecordIndex& index, const CSelectionCriteria& criteria, CRecordNumberArray& out);
