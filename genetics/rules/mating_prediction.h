// The offspring two parents can have: every way the mother and the father pass their
// chromosomes on (the sex chromosomes, each linkage group with its crossing-over), each
// resulting genotype with its probability and sex, lethal genotypes removed, equal
// outcomes merged, and the rules' descriptions of each outcome with three summary rows
// that add up the probabilities of equal descriptions.
#pragma once

#include "genetics/rules/allele_pairs.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <memory>
#include <vector>

class CGeneRulesSection;
class CRecordRegister;

struct CPredictedOffspring {
    double probability = 0;
    int sex = 2; // 0 female, 1 male, 2 either
    CAllelePairList genotype;  // allele pairs, the mother's allele first
    CAllelePairList polygenes; // the mid-parent polygene values
    const CGeneRulesSection* section = nullptr;
    const CGeneRulesSection* reachedSection = nullptr;
    CString reachedSectionName;
    CString rowText[3]; // the descriptions of modes 0, 1 and 2

    // The text of the outcome for a summary row ("~None~" for an empty row 2 text).
    CString GetRowText(int row) const;
};

struct CPredictionSummaryEntry {
    double probability = 0;
    CString text;
};

class CMatingPrediction {
public:
    void Reset();
    int GetOutcomeCount() const { return static_cast<int>(m_outcomes.size()); }
    const CPredictedOffspring& GetOutcome(int i) const { return *m_outcomes[std::size_t(i)]; }
    CPredictedOffspring& GetOutcome(int i) { return *m_outcomes[std::size_t(i)]; }
    const std::vector<CPredictionSummaryEntry>& GetRow(int row) const { return m_rows[row]; }
    // Outcomes and the three rows by probability, highest first.
    void Sort();

    std::vector<std::unique_ptr<CPredictedOffspring>> m_outcomes;
    std::vector<CPredictionSummaryEntry> m_rows[3];
    const CGeneRulesSection* m_pSection = nullptr;
    BOOL m_bMixedSections = FALSE;
};

// Same number of pairs and, in gene order, equal pairs (polygene values within the
// tolerance of their places).
BOOL EqualAllelePairLists(const CAllelePairList& a, const CAllelePairList& b);

// Fills the prediction from the two genotypes, read against the genes section. The
// probabilities add up to 1 unless every outcome is lethal.
void EvaluateParentRules(const CGeneRulesSection& genesSection, CMatingPrediction& prediction,
                         const CAllelePairList& mother, const CAllelePairList& father);

// Finds both parents' rules and evaluates them; empty when the prediction was filled,
// otherwise the reason why not.
CString CheckParentsGeneRules(CRecordRegister* animals, DWORD mother, DWORD father, CMatingPrediction& prediction);
