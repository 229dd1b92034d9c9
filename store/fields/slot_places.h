// Where each slot's value goes in a packed entry of the current layout: its group and its
// place in the group's list. Packing a record then walks the few values it holds rather
// than every field of every group. Worked out from the table's decode steps on first use
// and again whenever the table works them out again (after any registration). Read on the
// user-interface thread only.
#pragma once

#include "platform/base/types.h"

#include <vector>

class CFieldTable;

struct CSlotPlace {
    signed char group = -1; // -1: the slot's field is in no group (an associated count)
    WORD index = 0;
};

// One place per slot of the table; empty when the lists do not allow packing by slot: a
// slot named by two places, or a group whose slots do not rise with its places.
const std::vector<CSlotPlace>& GetSlotPlaces(const CFieldTable& table);
