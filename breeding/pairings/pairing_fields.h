// What a mating and a trial mating share in their field tables: the father's and mother's
// links, the names of the parents' fields reached through them, and the computed names of
// the pair's prospective offspring. Each type keeps its own ids and link types and adds
// these in its own order.
#pragma once

#include "platform/base/types.h"

class CFieldTable;
class CRecord;

// The father's and mother's links to the animal register, each with its link type, noun and
// the popup command of its submenu.
void AddParentLinkFields(CFieldTable& table, int fatherField, int fatherLinkType, int motherField, int motherLinkType);
// The animal's names reached through either parent ("FatherShortTitledName"); nothing
// without the animal's field table.
void AddParentNameAliases(CFieldTable& table, const CFieldTable* animalKind);
// The computed names of the prospective offspring from the relationship coefficient on (the
// engine's analyses, the pedigree listings and the five genotype names), in their order; only
// the relationship coefficient is listed with the fields. A type adds its own names before
// them.
void AddPairingAnalysisAliases(CFieldTable& table);
// The record number a parent link holds; CRecord::kNoRecord when it is not set or out of
// range.
DWORD GetPairingParent(const CRecord& record, int linkField);
