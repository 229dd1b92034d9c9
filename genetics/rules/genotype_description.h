// What the rules of a section say about one genotype: whether it is lethal, the words of
// its phenotype and of the traits it carries, and whether an animal's phenotype fields
// agree with what the rules imply. The rules are taken in the order of the section's rule
// table (the base's rules first); "goto" rules hand the description to another section.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

class CAllelePairList;
class CGeneRulesSection;
class CRecord;
class CRecordRegister;

// True when a "lethal" rule of the section holds for the genotype.
BOOL IsLethalGenotype(const CGeneRulesSection& section, const CAllelePairList& genotype);

// Mode 0 the phenotype ("say" rules), 2 the carried traits ("carries" rules) joined by
// " + ", 1 both ("... carrying ..."); any other mode gives "". In modes 0 and 1 the name of
// the section whose "say" rules were used is written to reachedSection when given.
CString DescribeGenotype(const CGeneRulesSection& section, const CAllelePairList& genotype, int mode,
                         CString* reachedSection = nullptr);
// The collectors behind DescribeGenotype: one entry per rule that applies, after "goto".
void CollectSayTexts(const CGeneRulesSection& section, const CAllelePairList& genotype, CStringArray& texts,
                     CString& reachedSection);
void CollectCarriesTexts(const CGeneRulesSection& section, const CAllelePairList& genotype, CStringArray& texts);

// Compares the animal's phenotype fields with what the section's "implies" rules give for
// its genotype text and sex: an "E" line per field that disagrees (or one for a genotype
// text that does not read), and the names of the fields that agree.
void CheckRecordAgainstGenetics(const CGeneRulesSection& section, const char* genotypeText, CRecord& animal, int sex,
                                CStringArray& problems, CStringArray* verified);

// The animal's genotype read against the genes section, for the analyses: false for no
// record, an animal whose rules rest on another genes section, no genotype text, no sex, a
// sex the filter (0, 1, or 2 for either) leaves out, or a text that does not read.
BOOL GetAnimalGenotype(const CGeneRulesSection& genesSection, CRecordRegister& animals, DWORD record, int sexFilter,
                       BOOL applyAssumed, CAllelePairList& genotype, int& sex);
