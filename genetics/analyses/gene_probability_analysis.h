// The gene probability analysis: for each animal, mating or trial mating of a set, how
// likely it is (or the offspring of the pair is) to have an allele present, homozygous or
// heterozygous, judged from its own genotype and its pedigree; or, for a polygene, the
// estimate of its value. The records are listed by that number, greatest first unless
// ascending order is asked for, under a progress window whose Cancel stops the analysis.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CProgressWnd;
class CRecordRegister;
class CRecordScope;

// reg: the register of the scope's record type (animals, matings or trial matings).
// sex: 0 female, 1 male, 2 both; animals of the other sex (or of no sex) are left out when
// a sex is chosen, while for a mating it is the sex of the offspring, 2 the mean of both.
// mode: GENE_PRESENT, GENE_HOMOZYGOUS or GENE_HETEROZYGOUS (gene_inheritance.h).
// One of polygene and allele is given: a polygene name gives estimates, an allele symbol
// probabilities. generations: 1 to 16, the parents being generation 1.
//
// Returns the report with its terms expanded; while no genetics configuration is loaded,
// the explanation of why there is none; an empty text when the user cancelled. With a
// progress window given (already begun) the analysis reports through it instead of
// opening its own.
CString GeneProbabilityAnalysis(CRecordRegister& reg, const CRecordScope& scope, int sex, int mode,
                                const char* polygene, const char* allele, int generations, BOOL ascending,
                                CProgressWnd* progress = nullptr);
