// How likely an animal, or the offspring of a mother and a father, is to carry an allele,
// estimated from the genotypes recorded in its pedigree: where an ancestor's allele is not
// known, its own parents stand in, and beyond the generations looked at (or where no
// parent is recorded) the background frequency of the allele does. For a polygene the
// expected value is estimated the same way, with its default in place of the background.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CRecordRegister;

// Measures of an allele.
enum { GENE_PRESENT = 1, GENE_HOMOZYGOUS = 2, GENE_HETEROZYGOUS = 3, GENE_ALL_MEASURES = 4 };

struct GeneInheritanceSubject {
    int sex = 2;               // 0 female, 1 male, 2 not known (either)
    DWORD animal = 0x100000;   // none for the offspring of a mating
    DWORD mother = 0x100000;
    DWORD father = 0x100000;
    int generations = 1;       // the parents are generation 1
};

// The probability (0 to 1) of the measure for the allele, or with an empty allele name the
// estimate of the polygene named; 0 whenever it cannot be answered. Sex 2 is the mean of
// the answers for a female and for a male.
double ComputeGeneProbability(CRecordRegister& animals, const GeneInheritanceSubject& subject, const char* geneName,
                              const char* alleleName, int measure);

// Selections of PredictOffspringGenetics.
enum { GENE_SELECT_ALLELES = 0, GENE_SELECT_GENES = 1, GENE_SELECT_POLYGENES = 2, GENE_SELECT_BOTH = 3 };

// The text of the "Gene Probabilities" forms and the computed field: for each allele
// chosen, the probabilities of the measure (all three with GENE_ALL_MEASURES), each
// gene's alleles and background frequencies, and polygene estimates; or the message that
// says why there is none. category: 0 the genes named in geneNames, 1 every gene, 2 to 7
// those of one genotype field. selection GENE_SELECT_ALLELES takes the alleles named in
// alleleNames.
CString PredictOffspringGenetics(CRecordRegister& animals, const GeneInheritanceSubject& subject, int category,
                                 const char* geneNames, int selection, const char* alleleNames, int measure);
