// The related lists of a trial mating, by number: the real matings of its pair, of its
// father and of its mother, and the trial matings of its father and of its mother. The
// related-records commands list and tag them.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CTrialMatingRecord;
class CRecordIndex;
class CSelectionCriteria;

enum TrialMatingRelatedList {
    kTrialMatingListMatingsOfPair = 0,   // matings of the same father and mother
    kTrialMatingListMatingsOfFather = 1, // matings of the same father
    kTrialMatingListMatingsOfMother = 2, // matings of the same mother
    kTrialMatingListTrialsOfFather = 3,  // trial matings of the same father, this one included
    kTrialMatingListTrialsOfMother = 4,  // trial matings of the same mother, this one included
    kTrialMatingRelatedListCount = 5,
};

// Fills the criteria (emptied first; every condition must hold) and finds the base index
// in the related register; the caption (emptied first) when asked for. TRUE only when
// every condition could be added and the base index exists. A list whose parent is not set,
// or whose parent's record cannot name itself, does not apply.
BOOL GetTrialMatingRelatedLists(const CTrialMatingRecord& trial, int list, CSelectionCriteria& criteria,
                                CRecordIndex*& baseIndex, CString* caption);
