// The Linked Records submenu of a pairing (a mating or a trial mating): the father, then
// his breeders and owners, a separator, and the same of the mother. The simplified animal
// sheet keeps one breeder and one owner, and so does this menu; the full sheet three of
// each.
#pragma once

#include "platform/base/types.h"
#include "records/common/record_menus.h"

#include <vector>

std::vector<LinkedRecordsEntry> ParentLinkedRecords(int fatherField, int motherField, BOOL simplified);
