// The genetics of one animal as its record type shows it: its rules, its assumed genotype,
// its phenotype texts, its sex system and its two genetics checks (its phenotype fields
// against the rules, its genotype against its parents').
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

class CAnimalRecord;
class CMatingPrediction;

// The animal's rules with their outputs as texts (flags of GetAnimalGeneRules).
BOOL AnimalGeneRulesTexts(const CAnimalRecord& animal, int sex, CString& genotype, CString* formatted,
                          CString* assumed, CString& error, int flags);
CString AnimalAssumedGenotypeText(const CAnimalRecord& animal);
// Mode 1 the phenotype, 2 with the carried traits, 3 the carried traits; quiet gives "" in
// place of an explanation.
CString AnimalPhenotypeText(const CAnimalRecord& animal, int mode, BOOL quiet);
// 0 xy, 1 zw, 2 when no rules apply.
int AnimalSexSystem(const CAnimalRecord& animal);
void CheckAnimalAgainstGenetics(CAnimalRecord& animal, CStringArray& problems, CStringArray* consistent);
// force 0 passes silently over an animal whose parents or genotypes are missing; the
// prediction (when given) keeps the offspring the parents can have.
void CheckAnimalAgainstParents(CAnimalRecord& animal, int force, CStringArray& problems,
                               CMatingPrediction* prediction = nullptr);
