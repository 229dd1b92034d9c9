// The genotypes an analysis over many animals reads: each animal's as GetAnimalGenotype
// gives it, with each distinct genotype text read only once per sex. Herds repeat the same
// few genotype texts over and over, and reading a text costs far more than finding it again.
#pragma once

#include "genetics/rules/allele_pairs.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <string>
#include <unordered_map>

class CGeneRulesSection;
class CRecordRegister;

class CAnalysisGenotypes {
public:
    CAnalysisGenotypes(const CGeneRulesSection& genes, CRecordRegister& animals, int sexFilter, BOOL applyAssumed);
    // As GetAnimalGenotype: FALSE for no animal, one whose rules rest on another genes
    // section, no genotype text, no sex or one the filter leaves out, or a text that does not
    // read.
    BOOL Get(DWORD record, CAllelePairList& genotype, int& sex);

private:
    struct Read {
        BOOL ok = FALSE;
        CAllelePairList list;
    };
    const CGeneRulesSection& m_genes;
    CRecordRegister& m_animals;
    int m_nSexFilter;
    BOOL m_bApplyAssumed;
    std::unordered_map<std::string, Read> m_read;
};
