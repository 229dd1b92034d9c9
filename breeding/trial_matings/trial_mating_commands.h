// The trial mating's commands: the father's and mother's Set/Change, Details and Go To, the
// Search and Tag commands of its related records, Tag Ancestors and Tag Descendants of the
// trial matings chosen in the list (the relatives of their pairs), Gene Probability
// Analysis, and Add Mating With Same Parents, which opens a new mating of the pair. Each
// command id builds a small command object with the trial mating as owner, for running it
// as for greying its menu item.
#pragma once

#include "platform/base/types.h"
#include "ui/commands/command_object.h"

#include <memory>

class CTrialMatingRecord;

// The command object of the id for the trial mating; null for an id that is not the trial
// mating's (and for Gene Probability Analysis while no genetics offers it).
std::unique_ptr<CCommandObject> MakeTrialMatingCommand(CTrialMatingRecord* trial, UINT id);

// Opens the New Mating sheet with the trial mating's father and mother filled and fixed,
// and nothing else of it; TRUE when the user added the mating (its number in *added).
BOOL AddMatingWithSameParents(CTrialMatingRecord& trial, LONG* added);
