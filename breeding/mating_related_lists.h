// The related lists of a mating, by number: what the related-records commands list and
// tag, and what the litter-mate lists and counts are built from.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CMatingRecord;
class CRecordIndex;
class CSelectionCriteria;

enum MatingRelatedList {
    kMatingListLitter = 0,                 // the animals of the litter
    kMatingListLitterForRegistration = 1,  // those of them marked for registration documents
    kMatingListSameFather = 2,             // matings of the same father
    kMatingListSameMother = 3,             // matings of the same mother
    kMatingListSameParents = 4,            // matings of the pair, this one included
    kMatingListTrialSameFather = 5,        // trial matings of the same father
    kMatingListTrialSameMother = 6,        // trial matings of the same mother
};

// Fills the criteria (emptied first; every condition must hold) and finds the base index
// in the related register; the caption (emptied first) when asked for. TRUE only when
// every condition could be added and the base index exists. A list whose parents or litter
// date are not set, or a parent whose record cannot name itself, does not apply.
BOOL GetMatingRelatedLists(const CMatingRecord& mating, int list, CSelectionCriteria& criteria,
                           CRecordIndex*& baseIndex, CString* caption);
