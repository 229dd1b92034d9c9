// How often each allele and each genotype of a set of discrete genes occurs among the animals
// of a record scope, for females, males and both sexes together, beside the genotype
// frequencies a Hardy-Weinberg equilibrium would give.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CGeneRulesSection;
class CProgressWnd;
class CRecordRegister;
class CRecordScope;

// The slot of each genotype a report line can show, keyed by first symbol * 65536 + second.
using CGenotypeSlotMap = std::unordered_map<uint32_t, int>;

inline uint32_t GenotypeKey(UINT first, UINT second)
{
    return (uint32_t(first & 0xFFFF) << 16) | uint32_t(second & 0xFFFF);
}
// Stores the next slot under the pair's key (replacing an earlier slot of the key) and
// advances the next slot.
void AddAllelePairToMap(CGenotypeSlotMap& map, int& nextSlot, UINT first, UINT second);
// The gene's genotypes in report order: for each allele, its pairs with itself and every
// later allele, then with the unknown allele; for a sex-linked gene then each allele with no
// second copy. With the pairs in this order (NormaliseAllelePairOrder) every pair a genotype
// text can give has its slot: a gene is known only from an allele of its own.
void AddGenePairsToMap(CGenotypeSlotMap& map, int& nextSlot, const CGeneRulesSection& genes, int gene);
// The two alleles of a discrete pair in the order of the map: the allele listed first by the
// gene before the other, real alleles before the unknown one, the absent copy last.
void NormaliseAllelePairOrder(const CGeneRulesSection& genes, int gene, UINT& first, UINT& second);

// sexFilter: 0 females, 1 males, 2 both. category 1..7 (1 all genes, 2 breed ... 7 disease)
// picks the genes when geneIndexes is empty. The report with its terms expanded, or one line
// saying why there is none ("Cancelled\n" when the user cancelled). progress: a window the
// caller already shows, or null for the analysis's own.
CString DoGeneFrequencyAnalysis(const CGeneRulesSection& genes, CRecordRegister& animals, const CRecordScope& scope,
                                int sexFilter, BOOL includeAssumed, int category, const std::vector<int>& geneIndexes,
                                CProgressWnd* progress = nullptr);
