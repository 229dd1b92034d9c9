// An animal's consistency checks. Each appends lines to a problem list: a severity letter
// ("E" error, "W" warning) followed by the message, except the generation-gap lines,
// which the callers ask about one by one.
#pragma once

#include "platform/collections/containers.h"

class CAnimalRecord;

// Empties both lists, then the lines about phenotype fields that disagree with the
// genotype under the genetics configuration (and the names of those that agree).
void CheckAnimalGeneRules(CAnimalRecord& animal, CStringArray& problems, CStringArray* consistent);
// Appends the lines about the animal's genotype against its parents'. With force 0 an
// animal without a genotype, parents with genotypes or a sex gives no line. possible, when
// given, is emptied and then holds one line per genotype the parents can give rise to
// (none when the parents could not be evaluated).
void CheckAnimalGenotype(CAnimalRecord& animal, int force, CStringArray& problems, CStringArray* possible = nullptr);
// Empties the list, then one line per parent born too few or too many months before the
// animal by the preferences "MinGenGap" and "MaxGenGap".
void CheckGenerationGap(CAnimalRecord& animal, CStringArray& problems);
