/*
 * Predicts the offspring of two parents by going through the ways each can pass on its chromosomes
 * and adding up the probabilities of equal results. CheckParentsGeneRules reads the two genotypes
 * and hands them to EvaluateParentRules, which runs a ParentEvaluation that fills the prediction's
 * outcome list. The outcomes are then cleared of lethal and negligible ones, merged across the
 * sexes, scaled to a total of 1, described in words and summed up in three rows. These steps build
 * on each other, so their order matters. The prediction keeps pointers to the genes section, which
 * therefore has to outlive it.
 */
#include "genetics/rules/mating_prediction.h"

#include "genetics/rules/animal_gene_rules.h"
#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_description.h"
#include "genetics/rules/rules_section.h"
#include "values/terms_service.h"

#include <algorithm>

namespace {

// A probability this small counts as none.
constexpr double kNegligible = 0.00000005;

// The choices in force for one slot: which group each parent passes on, starting from which of its
// two copies (0 maternal, 1 paternal), and which entry of the group's pattern list. The
// enumeration overwrites them at each step and Leaf reads them.
struct SlotState {
    int motherGroup = 0;
    int fatherGroup = 0;
    int motherStrand = 0;
    int fatherStrand = 0;
    int motherPattern = 0;
    int fatherPattern = 0;
    // A fixed slot is left out of the enumeration; its alleles come from m_fixed.
    bool fixed = false;
};

// One evaluation's working tables; every leaf of the enumeration adds to the prediction.
class ParentEvaluation {
public:
    // The tables are indexed by gene number, with entry 0 unused. In m_fixed a 0 means that the
    // gene is not fixed, which is what Leaf tests for.
    ParentEvaluation(const CGeneRulesSection& section, CMatingPrediction& prediction)
        : m_section(section), m_prediction(prediction), m_linkage(section.m_linkage)
    {
        const std::size_t genes = std::size_t(section.GetGeneCount()) + 1;
        for (int copy = 0; copy < 2; ++copy) {
            m_mother[copy].assign(genes, kUnknownAllele);
            m_father[copy].assign(genes, kUnknownAllele);
            m_offspring[copy].assign(genes, kUnknownAllele);
        }
        m_fixed.assign(genes, 0);
        m_slots.assign(std::size_t(std::max(m_linkage.GetSlotCount(), 0)), SlotState());
    }

    // FixSlots compares the copies that SetParent fills in, so both parents must be set first, and
    // all of this must precede Enumerate.
    void SetParents(const CAllelePairList& mother, const CAllelePairList& father)
    {
        SetParent(mother, kGeneticsFemale, m_mother);
        SetParent(father, kGeneticsMale, m_father);
        FixSlots();
        MidParentValues(mother, father);
    }

    void Enumerate()
    {
        if (!m_slots.empty())
            EnumerateStrands(0);
    }

private:
    void SetParent(const CAllelePairList& genotype, int sex, std::vector<UINT> (&copies)[2])
    {
        // The defaults come first and the genotype then overwrites them. A gene the genotype does
        // not mention thus counts as unknown, or as not carried where the parent's sex has no such
        // copy.
        for (int gene = 1; gene <= m_section.GetGeneCount(); ++gene) {
            const CGeneDefinition* definition = m_section.GetGene(gene);
            if (!definition || definition->m_bPolygene)
                continue;
            for (int copy = 0; copy < 2; ++copy)
                copies[copy][std::size_t(gene)] =
                    m_section.IsAlleleCopyCarried(gene, sex, copy) ? kUnknownAllele : kNotCarriedAllele;
        }
        for (int i = 0; i < genotype.GetSize(); ++i) {
            const CAllelePair& pair = genotype[i];
            // Polygene values have no copies to pass on, and a gene number outside the tables must
            // not be used as an index.
            if (IsPolygeneEntry(pair) || pair.gene == 0 || pair.gene >= copies[0].size())
                continue;
            copies[0][pair.gene] = pair.maternal;
            copies[1][pair.gene] = pair.paternal;
        }
    }

    // A slot whose genes all four parental copies agree on passes on that allele only.
    void FixSlots()
    {
        // Starts at 1 because slot 0 decides the offspring's sex and has to be enumerated even
        // when its alleles are equal.
        for (std::size_t u = 1; u < m_slots.size(); ++u) {
            const auto& patterns = m_linkage.female[u + 1];
            if (patterns.empty())
                continue;
            bool fixed = true;
            // The first pattern will do, since the patterns of a group list the same genes and
            // differ only in sign. One gene with differing copies keeps the whole slot open, as
            // its genes are passed on together.
            for (int entry : patterns.front().genes) {
                const std::size_t gene = std::size_t(entry < 0 ? -entry : entry);
                const UINT value = m_mother[0][gene];
                fixed = fixed && m_mother[1][gene] == value && m_father[0][gene] == value && m_father[1][gene] == value;
            }
            m_slots[u].fixed = fixed;
            if (!fixed)
                continue;
            for (int entry : patterns.front().genes) {
                const std::size_t gene = std::size_t(entry < 0 ? -entry : entry);
                // Skipping the slot does not change the result: its combinations would all give
                // this allele and their probabilities add up to 1. For a group of three genes it
                // saves a factor of 64, from 4 strand choices times 4 by 4 patterns.
                m_fixed[gene] = m_mother[0][gene];
            }
        }
    }

    // A polygene counts only if both parents have a value for it; one known for a single parent is
    // left out.
    void MidParentValues(const CAllelePairList& mother, const CAllelePairList& father)
    {
        m_midParent.Clear();
        for (int i = 0; i < father.GetSize(); ++i) {
            const CAllelePair& paternal = father[i];
            if (!IsPolygeneEntry(paternal))
                continue;
            const CAllelePair* maternal = nullptr;
            for (int j = 0; j < mother.GetSize() && !maternal; ++j)
                if (mother[j].gene == paternal.gene)
                    maternal = &mother[j];
            if (!maternal)
                continue;
            const CGeneDefinition* gene = m_section.GetGene(int(paternal.gene));
            const int places = gene ? gene->m_nPlaces : 0;
            CAllelePair entry;
            entry.gene = paternal.gene;
            entry.flags = 3 + 16 * UINT(places);
            // Parents at 10 and 14 give an expected value of 12, the same for each outcome.
            entry.low = (PairMidValue(paternal) + PairMidValue(*maternal)) / 2;
            m_midParent.Add(entry);
        }
    }

    // Picks for each slot in turn the copy each parent starts from, four combinations per slot,
    // and goes on to the patterns after the last slot. Nothing has to be restored on the way back,
    // because each level sets its own slot again before going deeper.
    void EnumerateStrands(std::size_t slot)
    {
        if (slot == m_slots.size()) {
            EnumeratePatterns(0);
            return;
        }
        SlotState& state = m_slots[slot];
        if (slot == 0) {
            const bool xy = m_section.m_nSexSystem == kSexSystemXY;
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b) {
                    // The homogametic parent passes on group 0 from either copy. The other
                    // parent's strand decides the group as well: an XY father gives the shared
                    // chromosome from copy 0 and the unshared one from copy 1. In the other system
                    // the mother gives the unshared one from copy 0 and the shared one from copy
                    // 1.
                    state.motherGroup = xy ? 0 : (a == 0 ? 1 : 0);
                    state.fatherGroup = xy ? b : 0;
                    state.motherStrand = a;
                    state.fatherStrand = b;
                    EnumerateStrands(slot + 1);
                }
            return;
        }
        if (state.fixed) {
            EnumerateStrands(slot + 1);
            return;
        }
        state.motherGroup = state.fatherGroup = int(slot) + 1;
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b) {
                state.motherStrand = a;
                state.fatherStrand = b;
                EnumerateStrands(slot + 1);
            }
    }

    // Runs after the strands of all slots are chosen, because the groups picked in slot 0 decide
    // which pattern lists apply.
    void EnumeratePatterns(std::size_t slot)
    {
        if (slot == m_slots.size()) {
            Leaf();
            return;
        }
        SlotState& state = m_slots[slot];
        if (state.fixed) {
            EnumeratePatterns(slot + 1);
            return;
        }
        // A group without genes still has one empty pattern, so these loops run at least once and
        // the enumeration reaches its leaves.
        const std::size_t motherPatterns = m_linkage.female[std::size_t(state.motherGroup)].size();
        const std::size_t fatherPatterns = m_linkage.male[std::size_t(state.fatherGroup)].size();
        for (std::size_t m = 0; m < motherPatterns; ++m)
            for (std::size_t f = 0; f < fatherPatterns; ++f) {
                state.motherPattern = int(m);
                state.fatherPattern = int(f);
                EnumeratePatterns(slot + 1);
            }
    }

    // Turns one complete set of choices into an offspring with its probability, and adds it to an
    // equal outcome or appends a new one.
    void Leaf()
    {
        const bool xy = m_section.m_nSexSystem == kSexSystemXY;
        const int homogametic = xy ? kGeneticsFemale : kGeneticsMale;
        // Equal groups mean two shared chromosomes, hence the homogametic sex; different groups
        // mean the other one.
        const int sex = m_slots[0].motherGroup == m_slots[0].fatherGroup ? homogametic : 1 - homogametic;
        const int heterogameticParent = xy ? 1 : 0;
        for (int gene = 1; gene <= m_section.GetGeneCount(); ++gene) {
            const CGeneDefinition* definition = m_section.GetGene(gene);
            if (!definition || definition->m_bPolygene)
                continue;
            // The table is reused from leaf to leaf, so it is reset here. The loop below writes
            // only genes of the groups passed on; in an XY daughter the unshared genes keep this
            // default, and without it they would show values of an earlier leaf.
            for (int copy = 0; copy < 2; ++copy)
                m_offspring[copy][std::size_t(gene)] =
                    m_section.IsAlleleCopyCarried(gene, sex, copy) ? kUnknownAllele : kNotCarriedAllele;
            if (m_fixed[std::size_t(gene)] != 0)
                m_offspring[0][std::size_t(gene)] = m_offspring[1][std::size_t(gene)] = m_fixed[std::size_t(gene)];
        }
        double probability = 1.0;
        for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
            const SlotState& state = m_slots[slot];
            if (state.fixed)
                continue;
            for (int parent = 0; parent < 2; ++parent) {
                const bool mother = parent == 0;
                const CMeiosisPattern& pattern =
                    mother ? m_linkage.female[std::size_t(state.motherGroup)][std::size_t(state.motherPattern)]
                           : m_linkage.male[std::size_t(state.fatherGroup)][std::size_t(state.fatherPattern)];
                const int strand = mother ? state.motherStrand : state.fatherStrand;
                const std::vector<UINT>(&copies)[2] = mother ? m_mother : m_father;
                // No crossing-over between the two different sex chromosomes.
                const bool noSwitch = slot == 0 && parent == heterogameticParent;
                probability *= pattern.probability;
                for (int entry : pattern.genes) {
                    const std::size_t gene = std::size_t(entry < 0 ? -entry : entry);
                    // With strand 0, the entry 2 takes copy 0 and the entry -2 takes copy 1. Where
                    // switching is barred both take copy 0; the patterns then give the same
                    // alleles and their probabilities add up again in one outcome.
                    const int copy = (entry < 0 && !noSwitch) ? 1 - strand : strand;
                    m_offspring[parent][gene] = copies[copy][gene];
                }
            }
            // The four strand combinations of a slot are equally likely.
            probability /= 4;
        }
        CAllelePairList genotype;
        for (int gene = 1; gene <= m_section.GetGeneCount(); ++gene) {
            const CGeneDefinition* definition = m_section.GetGene(gene);
            if (!definition || definition->m_bPolygene)
                continue;
            const UINT first = m_offspring[0][std::size_t(gene)];
            const UINT second = m_offspring[1][std::size_t(gene)];
            // The special codes lie at kNotCarriedAllele and above. A gene with no real allele in
            // either copy says nothing about the offspring and is left out.
            if (first >= kNotCarriedAllele && second >= kNotCarriedAllele)
                continue;
            CAllelePair pair;
            pair.gene = UINT(gene);
            pair.maternal = first;
            pair.paternal = second;
            pair.flags = PAIR_SET;
            genotype.Add(pair);
        }
        for (auto& outcome : m_prediction.m_outcomes)
            if (outcome->sex == sex && EqualAllelePairLists(outcome->genotype, genotype)) {
                // Adding up here keeps the list as short as the number of different offspring,
                // however many leaves there are. For Aa by Aa without sex-linked genes, AA sons
                // come from two leaves of 1/16 each and end at 1/8.
                outcome->probability += probability;
                return;
            }
        auto outcome = std::make_unique<CPredictedOffspring>();
        outcome->probability = probability;
        outcome->sex = sex;
        outcome->genotype = genotype;
        outcome->polygenes = m_midParent;
        outcome->section = &m_section;
        m_prediction.m_outcomes.push_back(std::move(outcome));
    }

    const CGeneRulesSection& m_section;
    CMatingPrediction& m_prediction;
    // Refers to the section's own tables, so BuildLinkageGroups must have succeeded before and
    // must not run again during an evaluation.
    const CLinkageGroups& m_linkage;
    std::vector<UINT> m_mother[2];
    std::vector<UINT> m_father[2];
    std::vector<UINT> m_offspring[2];
    std::vector<UINT> m_fixed;
    std::vector<SlotState> m_slots;
    CAllelePairList m_midParent;
};

// Removes the suffix from the end of a longer text.
bool StripSuffix(CString& text, const CString& suffix)
{
    // A text that consists of the suffix alone is kept, so stripping never leaves an empty
    // description.
    if (suffix.IsEmpty() || text.GetLength() <= suffix.GetLength() || text.Right(suffix.GetLength()) != suffix)
        return false;
    text = text.Left(text.GetLength() - suffix.GetLength());
    return true;
}

CString WithoutSexSuffix(const CString& text)
{
    CString stripped = text;
    StripSuffix(stripped, GetGeneticsSexSuffix(kGeneticsMale));
    StripSuffix(stripped, GetGeneticsSexSuffix(kGeneticsFemale));
    return stripped;
}

// Adds up the outcomes that read the same in this row. It uses the probabilities and texts as they
// stand, so both must be final.
void BuildSummaryRow(CMatingPrediction& prediction, int row)
{
    std::vector<CPredictionSummaryEntry>& entries = prediction.m_rows[row];
    entries.clear();
    for (const auto& outcome : prediction.m_outcomes) {
        const CString text = AppendGeneticsSexSuffix(outcome->GetRowText(row), outcome->sex);
        auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const CPredictionSummaryEntry& entry) { return entry.text == text; });
        if (found != entries.end())
            found->probability += outcome->probability;
        else
            entries.push_back({outcome->probability, text});
    }
    // Entries that differ only in their sex suffix are one description: each entry takes in
    // every later one that equals it without the suffix.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // If "black" stands at 0.25 with the male suffix and at 0.25 with the female one, a single
        // "black" of 0.5 remains. A description found for one sex only keeps its suffix. The index
        // does not advance after an erase, since the next entry has moved up.
        for (std::size_t j = i + 1; j < entries.size();) {
            const CString first = WithoutSexSuffix(entries[i].text);
            if (first != WithoutSexSuffix(entries[j].text)) {
                ++j;
                continue;
            }
            entries[i].probability += entries[j].probability;
            entries[i].text = first;
            entries.erase(entries.begin() + std::ptrdiff_t(j));
        }
    }
}

} // namespace

// An empty row 2 is shown as the "none" term, so in the summary the offspring without carried
// traits form an entry of their own.
CString CPredictedOffspring::GetRowText(int row) const
{
    if (row < 0 || row > 2)
        return CString();
    if (row == 2 && rowText[2].IsEmpty())
        return ExpandedTerms("~None~");
    return rowText[row];
}

// Lets one prediction object be used again; without it the outcomes of the next evaluation would
// be added to those of the last.
void CMatingPrediction::Reset()
{
    m_outcomes.clear();
    for (auto& row : m_rows)
        row.clear();
    m_pSection = nullptr;
    m_bMixedSections = FALSE;
}

void CMatingPrediction::Sort()
{
    // The most probable come first, and the stable sort keeps equally probable ones in the order
    // they were found.
    std::stable_sort(m_outcomes.begin(), m_outcomes.end(),
                     [](const auto& a, const auto& b) { return a->probability > b->probability; });
    for (auto& row : m_rows)
        std::stable_sort(row.begin(), row.end(), [](const CPredictionSummaryEntry& a, const CPredictionSummaryEntry& b) {
            return a.probability > b.probability;
        });
}

BOOL EqualAllelePairLists(const CAllelePairList& a, const CAllelePairList& b)
{
    if (a.GetSize() != b.GetSize())
        return FALSE;
    // Sorting copies makes the comparison independent of the order of the pairs and leaves the
    // callers' lists as they are.
    CAllelePairList left(a);
    CAllelePairList right(b);
    left.Sort();
    right.Sort();
    for (int i = 0; i < left.GetSize(); ++i)
        if (!EqualAllelePairs(left[i], right[i]))
            return FALSE;
    return TRUE;
}

void EvaluateParentRules(const CGeneRulesSection& genesSection, CMatingPrediction& prediction,
                         const CAllelePairList& mother, const CAllelePairList& father)
{
    prediction.Reset();
    prediction.m_pSection = &genesSection;
    {
        ParentEvaluation evaluation(genesSection, prediction);
        evaluation.SetParents(mother, father);
        evaluation.Enumerate();
    }
    auto& outcomes = prediction.m_outcomes;
    // Lethal outcomes go before the scaling, so the result describes the surviving offspring. For
    // Aa by Aa with AA lethal, 0.25 drops out, and aa rises from 0.25 to 0.25 / 0.75, a third.
    outcomes.erase(std::remove_if(outcomes.begin(), outcomes.end(),
                                  [&](const auto& outcome) {
                                      return IsLethalGenotype(genesSection, outcome->genotype) ||
                                          outcome->probability <= kNegligible;
                                  }),
                   outcomes.end());
    for (auto& outcome : outcomes)
        outcome->section = &genesSection;
    // The enumeration keeps the sexes apart. Where a son and a daughter have the same genotype
    // they become one outcome for either sex, holding the sum of both probabilities.
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        for (std::size_t j = i + 1; j < outcomes.size();) {
            if (!EqualAllelePairLists(outcomes[i]->genotype, outcomes[j]->genotype)) {
                ++j;
                continue;
            }
            outcomes[i]->probability += outcomes[j]->probability;
            if (outcomes[i]->sex != outcomes[j]->sex)
                outcomes[i]->sex = kGeneticsEitherSex;
            outcomes.erase(outcomes.begin() + std::ptrdiff_t(j));
        }
    double total = 0;
    for (const auto& outcome : outcomes)
        total += outcome->probability;
    // If no outcome survives, the total is 0 and there is nothing to divide.
    if (total > kNegligible)
        for (auto& outcome : outcomes)
            outcome->probability /= total;

    CString reference;
    for (auto& outcome : outcomes) {
        // The polygene values join a working copy for the descriptions only, so outcome->genotype
        // keeps just the allele pairs.
        CAllelePairList working(outcome->genotype);
        for (int i = 0; i < outcome->polygenes.GetSize(); ++i)
            working.Add(outcome->polygenes[i]);
        working.Sort();
        CString reached;
        outcome->rowText[0] = DescribeGenotype(genesSection, working, 0, &reached);
        outcome->rowText[1] = DescribeGenotype(genesSection, working, 1);
        outcome->rowText[2] = DescribeGenotype(genesSection, working, 2);
        outcome->reachedSectionName = reached;
        outcome->reachedSection = (reached.IsEmpty() || !genesSection.m_pConfiguration)
            ? nullptr
            : genesSection.m_pConfiguration->FindSection(reached);
        if (reached.IsEmpty())
            continue;
        // The first section name met is the yardstick; a single outcome described by another
        // section sets the flag. Outcomes that reached no section are passed over.
        if (reference.IsEmpty())
            reference = reached;
        else if (reached != reference)
            prediction.m_bMixedSections = TRUE;
    }
    // The rows can be built only now that probabilities and texts are settled, and the sort
    // follows because it orders the rows as well.
    for (int row = 0; row < 3; ++row)
        BuildSummaryRow(prediction, row);
    prediction.Sort();
}

// Returns an empty text on success. Each error return comes before the evaluation, so the
// prediction then still holds whatever it held before and must not be taken for a result.
CString CheckParentsGeneRules(CRecordRegister* animals, DWORD mother, DWORD father, CMatingPrediction& prediction)
{
    const CString unavailable = GetCurrentGeneticsUnavailableText();
    if (!unavailable.IsEmpty())
        return unavailable;
    const CRecord* motherRecord = mother == kNoAnimal ? nullptr : LoadGeneticsAnimal(animals, mother);
    if (!motherRecord)
        return ExpandedTerms("~mother~ not defined");
    const CRecord* fatherRecord = father == kNoAnimal ? nullptr : LoadGeneticsAnimal(animals, father);
    if (!fatherRecord)
        return ExpandedTerms("~father~ not defined");
    const int flags = GENE_RULES_NAME_PARENT | GENE_RULES_ASSUME | GENE_RULES_ALLOW_EMPTY;
    CString text, error;
    CAllelePairList motherList, fatherList;
    const CGeneRulesSection* motherGenes = nullptr;
    const CGeneRulesSection* fatherGenes = nullptr;
    if (!GetAnimalGeneRules(*motherRecord, kGeneticsFemale, text, motherList, nullptr, &motherGenes, nullptr, error,
                            nullptr, flags))
        return error;
    if (!GetAnimalGeneRules(*fatherRecord, kGeneticsMale, text, fatherList, nullptr, &fatherGenes, nullptr, error,
                            nullptr, flags))
        return error;
    // Gene numbers and linkage groups belong to one genes section, so two genotypes can be
    // combined only if both were read against the same one.
    if (motherGenes != fatherGenes)
        return ExpandedTerms("~mother~ and ~father~ use different genetic rules");
    EvaluateParentRules(*motherGenes, prediction, motherList, fatherList);
    return CString();
}
