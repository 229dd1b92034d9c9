// The walk down the offspring links that the descendants reports count with: every
// descendant of an animal (or of a list of animals) within a number of generations, with
// one occurrence per line of descent, found through each animal's children by its sex (an
// animal whose sex is not set has none).
#pragma once

#include "pedigree/descendant_entries.h"

#include <vector>

class CRecordRegister;

// The descendants of the animal; its children are generation index `generation`. New
// entries go at the end of the list. With a map, the animals it already holds add to
// their entries there, and the new entries are added to it; without one every animal
// reached gets a new entry.
void CollectDescendants(CRecordRegister* reg, DWORD animal, int generation, int generations,
                        CDescendantEntryList& list, CDescendantMap& map);
void CollectDescendants(CRecordRegister* reg, DWORD animal, int generation, int generations,
                        CDescendantEntryList& list);
// The listed animals are generation index `generation` themselves, their children the next.
void CollectDescendantsOfList(CRecordRegister* reg, const std::vector<DWORD>& animals, int generation,
                              int generations, CDescendantEntryList& list, CDescendantMap& map);
void CollectDescendantsOfList(CRecordRegister* reg, const std::vector<DWORD>& animals, int generation,
                              int generations, CDescendantEntryList& list);
