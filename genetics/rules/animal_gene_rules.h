// An animal's genetics as the rules see it: the rules section its fields choose, the genes
// section that rests under it, and its genotype text read for its sex.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

class CAllelePairList;
class CGeneRulesSection;
class CRecord;

// Bits of GetAnimalGeneRules.
enum {
    GENE_RULES_NAME_PARENT = 1, // messages name the parent ("~mother~", "~father~")
    GENE_RULES_ASSUME = 2,      // the section's assumed alleles are added
    GENE_RULES_ALLOW_EMPTY = 4, // an empty genotype text is read too
    GENE_RULES_LENIENT = 8,     // the genotype is read leniently, each repair a line of problems
};


// For the sex 0 (female, a mother) or 1 (male, a father): TRUE with the out values set, or
// FALSE with the reason in error. assumed, when given, receives the pairs the animal's own
// rules section assumed; problems the lenient reader's repairs.
BOOL GetAnimalGeneRules(const CRecord& animal, int sex, CString& genotypeText, CAllelePairList& list,
                        const CGeneRulesSection** rules, const CGeneRulesSection** genes, CAllelePairList* assumed,
                        CString& error, CStringArray* problems, int flags);
