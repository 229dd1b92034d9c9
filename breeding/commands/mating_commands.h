// The mating's commands: the father's and mother's Set/Change, Details and Go To, the Search
// and Tag commands of its related records, Tag Ancestors and Tag Descendants of the matings
// chosen in the mating list (the relatives of their pairs), Gene Probability Analysis and
// Litter Mates. Each command id builds a small command object with the mating as owner,
// for running it as for greying its menu item.
#pragma once

#include "platform/base/types.h"
#include "ui/commands/command_object.h"

#include <memory>

class CMatingRecord;

constexpr UINT kCmdMatingTagAncestors = 35261;
constexpr UINT kCmdMatingTagDescendants = 35262;
constexpr UINT kCmdMatingGeneProbability = 35289;

// The command object of the id for the mating; null for an id that is not the mating's
// (and for Gene Probability Analysis while no genetics offers it).
std::unique_ptr<CCommandObject> MakeMatingCommand(CMatingRecord* mating, UINT id);
