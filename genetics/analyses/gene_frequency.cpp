/*
 * Counts alleles and genotypes over a record scope in one pass, then writes the whole report from
 * the counters. The genes are chosen first and every genotype a report line can show gets a
 * numbered slot, because the counter tables are sized from those slots before any animal is read.
 * Each animal's pairs are put into the slot map's order and added to the group of its sex and to
 * the combined group. The report walks the same allele lists in the same order and looks the slots
 * up again, so the map builder, the ordering function and the report lines have to agree.
 */
#include "genetics/analyses/gene_frequency.h"

#include "genetics/analyses/analysis_genotypes.h"
#include "genetics/analyses/analysis_progress.h"
#include "genetics/rules/allele_pairs.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_description.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "records/common/record_scope.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace {

// One counter per sex group: 0 females, 1 males, 2 both sexes together.
using Counts = std::array<unsigned, 3>;

bool IsSexLinked(const CGeneDefinition& gene)
{
    return gene.m_nSexLinkage == kSharedSexChromosome || gene.m_nSexLinkage == kUnsharedSexChromosome;
}

// An empty whole gives 0 instead of a division by zero.
CString Percent(unsigned part, unsigned whole)
{
    return FormatProbabilityText(whole ? double(part) / double(whole) : 0.0, 4);
}

// The chosen genes in the order of their names (then their indexes).
std::vector<int> ChooseGenes(const CGeneRulesSection& genes, int category, const std::vector<int>& given)
{
    std::vector<int> chosen;
    // Accepts an index from 1 to the gene count whose gene exists and is not a polygene. Later
    // code dereferences GetGene for the chosen genes without a null check and relies on this test.
    auto discrete = [&](int g) {
        const CGeneDefinition* gene = genes.GetGene(g);
        return g >= 1 && g <= genes.GetGeneCount() && gene && !gene->m_bPolygene;
    };
    // A given list takes precedence over the category. Repeats in it are dropped, since a gene
    // chosen twice would get a second set of slots and a second section in the report.
    if (!given.empty()) {
        for (int g : given)
            if (discrete(g) && std::find(chosen.begin(), chosen.end(), g) == chosen.end())
                chosen.push_back(g);
    } else if (category >= 1 && category <= 7) {
        // Category 1 takes every discrete gene, so the field matters only for 2 to 7. A category
        // outside 1 to 7 without a given list leaves the choice empty, which the caller answers
        // with a message.
        const int field = GetGeneCategoryField(category);
        for (int g = 1; g <= genes.GetGeneCount(); ++g)
            if (discrete(g) && (category == 1 || genes.GetGene(g)->m_nCategory == field))
                chosen.push_back(g);
    }
    // The key puts the name before the index, so genes that share a name still get a fixed order
    // from one run to the next.
    std::vector<std::pair<std::string, int>> keyed;
    for (int g : chosen)
        keyed.emplace_back(std::string(genes.GetGeneName(g).GetString()) + "#" + std::to_string(g), g);
    std::sort(keyed.begin(), keyed.end());
    chosen.clear();
    for (const auto& k : keyed)
        chosen.push_back(k.second);
    return chosen;
}

// Turns the finished counters into text. It holds references only, so the tables and the map must
// outlive it. The group index k is the one of Counts: 0, 1 or 2.
class Report {
public:
    Report(const CGeneRulesSection& genes, const std::vector<Counts>& seen, const std::vector<Counts>& alleles,
           const std::vector<Counts>& slots, const CGenotypeSlotMap& map)
        : m_genes(genes), m_seen(seen), m_alleles(alleles), m_slots(slots), m_map(map)
    {
    }

    // The lines of one gene's genotypes for group k: observed (with counts) or expected.
    void GenotypeLines(int gene, int k, bool observed, CString& text) const
    {
        // Follows the order of AddGenePairsToMap. With alleles A and B the observed lines are AA,
        // AB, A with unknown, BB, B with unknown, then for a sex-linked gene A alone and B alone.
        // The expected lines leave out the unknown ones, as an unknown allele has no frequency to
        // calculate with.
        const CGeneDefinition& definition = *m_genes.GetGene(gene);
        const std::vector<UINT>& symbols = definition.m_alleles;
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            for (std::size_t j = i; j < symbols.size(); ++j)
                Line(gene, k, observed, symbols[i], symbols[j], text);
            if (observed)
                Line(gene, k, observed, symbols[i], kUnknownAllele, text);
        }
        if (IsSexLinked(definition))
            for (UINT s : symbols)
                Line(gene, k, observed, s, kNotCarriedAllele, text);
    }

    // The allele frequencies of the gene in group k, unknown alleles ignored.
    double Frequency(int gene, int k, UINT symbol) const
    {
        // The test on the symbol comes before the lookup, so only a real allele's code is used as
        // an index into m_alleles.
        const unsigned known = Known(gene, k);
        return known && IsRealAllele(symbol) ? double(m_alleles[symbol][std::size_t(k)]) / double(known) : 0.0;
    }

    // The number of known allele copies, not of animals: an animal with two known alleles of the
    // gene adds two, one with a known and an unknown allele adds one. It is the denominator of the
    // frequencies that ignore unknown alleles.
    unsigned Known(int gene, int k) const
    {
        unsigned known = 0;
        for (UINT s : m_genes.GetGene(gene)->m_alleles)
            known += m_alleles[s][std::size_t(k)];
        return known;
    }

private:
    // Adds one genotype's line, or nothing when the genotype belongs to the other sex or was not
    // observed in the group. Expected lines are written even when their value is 0.
    void Line(int gene, int k, bool observed, UINT a, UINT b, CString& text) const
    {
        CAllelePair pair;
        pair.gene = UINT(gene);
        pair.maternal = a;
        pair.paternal = b;
        pair.flags = PAIR_SET;
        CString line = "   " + FormatAllelePair(pair, m_genes, 0);
        CString description;
        int sex = kGeneticsEitherSex;
        m_genes.FindGenotypeDescription(pair, &description, &sex);
        if (!description.IsEmpty())
            line += " - " + description;
        // A genotype tied to one sex is marked with that sex in the combined group and left out of
        // the other sex's group. The sex code is compared directly with k, so kGeneticsFemale and
        // kGeneticsMale have to equal the group numbers 0 and 1.
        if (sex == kGeneticsFemale || sex == kGeneticsMale) {
            if (k == 2)
                line += sex == kGeneticsFemale ? " (~females~)" : " (~males~)";
            else if (sex != k)
                return;
        }
        if (observed) {
            const auto slot = m_map.find(GenotypeKey(a, b));
            const unsigned c = slot == m_map.end() ? 0 : m_slots[std::size_t(slot->second)][std::size_t(k)];
            if (c == 0)
                return;
            // The denominator here is the number of pairs seen for the gene, those with unknown
            // alleles included, and not the number of allele copies.
            const unsigned n = m_seen[std::size_t(gene)][std::size_t(k)];
            line += GeneticsMessage(": %u/%u = %s", c, n, Percent(c, n).GetString());
        } else {
            const double fa = Frequency(gene, k, a);
            // With frequencies 0.7 for A and 0.3 for B, AA gives 0.49, AB gives 2 * 0.7 * 0.3 =
            // 0.42 and BB gives 0.09, together 1. The factor 2 is there because AB stands for both
            // orders of the two alleles. A single copy has just the allele's own frequency, so A
            // alone gives 0.7.
            const double e = b == kNotCarriedAllele ? fa : a == b ? fa * fa : 2.0 * fa * Frequency(gene, k, b);
            line += ": " + FormatProbabilityText(e, 4);
        }
        text += line + "\n";
    }

    const CGeneRulesSection& m_genes;
    const std::vector<Counts>& m_seen;
    const std::vector<Counts>& m_alleles;
    const std::vector<Counts>& m_slots;
    const CGenotypeSlotMap& m_map;
};

CString SymbolLabel(const CGeneRulesSection& genes, UINT symbol)
{
    CString label = genes.GetSymbolName(symbol);
    const CString description = genes.GetSymbolDescription(symbol);
    if (!description.IsEmpty())
        label += " - " + description;
    return label;
}

} // namespace

// The key depends on the order of the two symbols: 3 and 5 give 3 * 65536 + 5 = 196613, while 5
// and 3 give another key. The next slot advances even when a key is replaced, so it stays one
// above the highest slot handed out and can size the counter table.
void AddAllelePairToMap(CGenotypeSlotMap& map, int& nextSlot, UINT first, UINT second)
{
    map[GenotypeKey(first, second)] = nextSlot++;
}

// Three alleles take 6 slots for the known pairs and 3 for those with the unknown allele, 9 in
// all, or 12 when the gene is sex-linked. The key holds no gene number, so the counts rely on each
// allele symbol belonging to one gene.
void AddGenePairsToMap(CGenotypeSlotMap& map, int& nextSlot, const CGeneRulesSection& genes, int gene)
{
    const CGeneDefinition* definition = genes.GetGene(gene);
    // Such a gene adds no slots. When this holds for all chosen genes, the analysis stops with its
    // message about missing alleles.
    if (!definition || definition->m_alleles.empty())
        return;
    const std::vector<UINT>& symbols = definition->m_alleles;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        for (std::size_t j = i; j < symbols.size(); ++j)
            AddAllelePairToMap(map, nextSlot, symbols[i], symbols[j]);
        AddAllelePairToMap(map, nextSlot, symbols[i], kUnknownAllele);
    }
    if (IsSexLinked(*definition))
        for (UINT s : symbols)
            AddAllelePairToMap(map, nextSlot, s, kNotCarriedAllele);
}

// Ranks both codes and swaps them when the second ranks lower. For a gene listing 7 and then 4,
// the pair 4, 7 becomes 7, 4, and unknown, 4 becomes 4, unknown. Equal ranks are left as they are.
void NormaliseAllelePairOrder(const CGeneRulesSection& genes, int gene, UINT& first, UINT& second)
{
    const CGeneDefinition* definition = genes.GetGene(gene);
    // Real alleles by their place in the gene's list, then the unknown allele, then the
    // absent copy (whose code is the smaller of the two special codes).
    auto rank = [&](UINT code) -> std::size_t {
        // Negative numbers cast to size_t wrap to the largest values, which puts these cases
        // behind any list position: an allele not in the list first, then the unknown one, then
        // the absent copy.
        if (code == kNotCarriedAllele)
            return std::size_t(-1);
        if (code == kUnknownAllele || !definition)
            return std::size_t(-2);
        const auto at = std::find(definition->m_alleles.begin(), definition->m_alleles.end(), code);
        return at == definition->m_alleles.end() ? std::size_t(-3) : std::size_t(at - definition->m_alleles.begin());
    };
    if (rank(second) < rank(first))
        std::swap(first, second);
}

// The checks run from the genetics to the genes, the slots and the scope, and each returns its own
// line before any record is read. Counting and writing are separate, as every percentage needs the
// final totals.
CString DoGeneFrequencyAnalysis(const CGeneRulesSection& genes, CRecordRegister& animals, const CRecordScope& scopeIn,
                                int sexFilter, BOOL includeAssumed, int category, const std::vector<int>& geneIndexes,
                                CProgressWnd* progressWnd)
{
    const CString unavailable = GetCurrentGeneticsUnavailableText();
    if (!unavailable.IsEmpty())
        return unavailable;
    const std::vector<int> chosen = ChooseGenes(genes, category, geneIndexes);
    if (chosen.empty())
        return "No genes available in selected category";

    CGenotypeSlotMap map;
    int slots = 0;
    for (int g : chosen)
        AddGenePairsToMap(map, slots, genes, g);
    if (slots == 0)
        return "No alleles identified for analysis";

    CRecordScope scope(scopeIn);
    const LONG total = scope.GetCount();
    if (total <= 0)
        return "No data to analyse";

    // Tables are indexed by gene number, which starts at 1, so they have one row more than there
    // are genes and row 0 stays unused.
    const std::size_t geneRows = std::size_t(genes.GetGeneCount()) + 1;
    std::vector<bool> isChosen(geneRows, false);
    for (int g : chosen)
        isChosen[std::size_t(g)] = true;
    Counts genotyped{};
    std::vector<Counts> seen(geneRows, Counts{}), unknown(geneRows, Counts{});
    std::vector<Counts> alleleCounts(std::size_t(genes.GetSymbolCount()) + 1, Counts{});
    std::vector<Counts> slotCounts(std::size_t(slots), Counts{});
    {
        CAnalysisProgress progress(progressWnd, "Analysing Data...", int(total));
        CAllelePairList list;
        CAnalysisGenotypes genotypes(genes, animals, sexFilter, includeAssumed);
        for (LONG r = scope.First(); r != CRecordScope::kNoRecord; r = scope.Next()) {
            // A cancel drops all counts gathered so far; no partial report is written.
            if (progress.Step())
                return "Cancelled\n";
            // The counting relies on Get setting the sex to 0 or 1 when it succeeds, because the
            // value picks the group that is raised beside the combined group 2. Animals for which
            // Get fails still belong to the total but to no group.
            int sex = 2;
            if (genotypes.Get(DWORD(r), list, sex)) {
                const std::size_t s = std::size_t(sex);
                ++genotyped[s];
                ++genotyped[2];
                for (int i = 0; i < list.GetSize(); ++i) {
                    const CAllelePair& pair = list[i];
                    // The bound is tested first because the gene number then indexes isChosen.
                    // Polygene entries are skipped, as their values are not allele symbols to be
                    // counted.
                    if (pair.gene >= geneRows || !isChosen[pair.gene] || IsPolygeneEntry(pair))
                        continue;
                    ++seen[pair.gene][s];
                    ++seen[pair.gene][2];
                    UINT a = pair.maternal, b = pair.paternal;
                    // Without this step a pair stored as B, A would miss the slot that was made
                    // for A, B.
                    NormaliseAllelePairOrder(genes, int(pair.gene), a, b);
                    // Both copies are counted, so a homozygous pair adds two to its allele, while
                    // the genotype slot below is raised by one for the pair.
                    for (UINT code : {a, b}) {
                        if (code == kUnknownAllele) {
                            ++unknown[pair.gene][s];
                            ++unknown[pair.gene][2];
                        } else if (code < alleleCounts.size()) {
                            ++alleleCounts[code][s];
                            ++alleleCounts[code][2];
                        }
                    }
                    const auto slot = map.find(GenotypeKey(a, b));
                    if (slot != map.end()) {
                        ++slotCounts[std::size_t(slot->second)][s];
                        ++slotCounts[std::size_t(slot->second)][2];
                    }
                }
            }
            animals.TrimLoadedRecords(FALSE);
        }
    }

    static const char* const kSexWords[] = {"~females~", "~males~", "~animals~"};
    CString text =
        GeneticsMessage("%d %s in sample", int(total), kSexWords[sexFilter >= 0 && sexFilter <= 2 ? sexFilter : 2]);
    if (genotyped[2] < unsigned(total))
        text += GeneticsMessage(", of which %u have ~genotypes~ (%s)", genotyped[2],
                                Percent(genotyped[2], unsigned(total)).GetString());
    text += "\n";
    // The sentence built so far is dropped, and the message alone is returned.
    if (genotyped[2] == 0)
        return "No data to analyse";
    // The split by sex is written only when both sexes were asked for.
    if (sexFilter == 2) {
        text += GeneticsMessage("%u of which are ~females~ (%s)\n", genotyped[0],
                                Percent(genotyped[0], genotyped[2]).GetString());
        text += GeneticsMessage("%u of which are ~males~ (%s)\n", genotyped[1],
                                Percent(genotyped[1], genotyped[2]).GetString());
    }

    static const char* const kFirstLabels[] = {"~females~", "~males~", "~animals~ of both sexes combined"};
    static const char* const kSecondLabels[] = {"~females~", "~males~", "~animals~ of either sex"};
    const Report report(genes, seen, alleleCounts, slotCounts, map);
    for (int g : chosen) {
        const CString name = genes.GetGeneName(g);
        CString heading = name;
        const CString description = genes.GetGeneDescription(g);
        if (!description.IsEmpty())
            heading += " - " + description;
        text += "\nGENE " + heading + ":\n";
        const std::vector<UINT>& symbols = genes.GetGene(g)->m_alleles;
        // The combined group comes first, so a gene seen in no animal gets a single line and the
        // loop ends. A gene missing in one sex only gets its line there, and the other sex is
        // still reported.
        for (int k = 2; k >= 0; --k) {
            const std::size_t kk = std::size_t(k);
            const unsigned n = seen[std::size_t(g)][kk];
            if (!(k == 2 && n == 0))
                text += CString("\nStatistics for ") + kFirstLabels[k] + ":\n";
            if (n == 0) {
                text += CString("- this gene is not seen in ") + kSecondLabels[k] + "\n";
                if (k == 2)
                    break;
                continue;
            }
            text += GeneticsMessage("- gene %s is seen in %u %s", name.GetString(), n, kFirstLabels[k]);
            text += " (" + Percent(n, genotyped[kk]) + " of those with ~genotypes~)\n";
            const unsigned known = report.Known(g, k);
            const unsigned unknownCount = unknown[std::size_t(g)][kk];
            // Here the gene was seen with no countable allele of its own, so there are no
            // frequencies to give. Leaving now also keeps the genotype lines out.
            if (known == 0) {
                text += "- not seen\n";
                continue;
            }
            text += CString("- allele frequencies amongst ") + kFirstLabels[k];
            if (unknownCount > 0)
                text += ", ignoring '?/-' - the 'unknown' allele";
            text += ":\n";
            for (UINT s : symbols)
                text += GeneticsMessage("   %s: %u/%u = %s\n", SymbolLabel(genes, s).GetString(), alleleCounts[s][kk],
                                        known, Percent(alleleCounts[s][kk], known).GetString());
            // Unknown alleles change the denominator, so the list is given a second time. With 6
            // copies of A, 2 of B and 2 unknown, A is 6/8 = 75% in the first list and 6/10 = 60%
            // in this one.
            if (unknownCount > 0) {
                const unsigned all = known + unknownCount;
                text += CString("- allele frequencies amongst ") + kFirstLabels[k] +
                    ", including '?/-' - the 'unknown' allele:\n";
                for (UINT s : symbols)
                    text += GeneticsMessage("   %s: %u/%u = %s\n", SymbolLabel(genes, s).GetString(),
                                            alleleCounts[s][kk], all, Percent(alleleCounts[s][kk], all).GetString());
                text += GeneticsMessage("   ? - Don't know: %u/%u = %s\n", unknownCount, all,
                                        Percent(unknownCount, all).GetString());
            }
            text += CString("- observed ~genotype~ frequencies amongst ") + kFirstLabels[k] + ":\n";
            report.GenotypeLines(g, k, true, text);
            // Expected frequencies are given only for the combined group and use the allele
            // frequencies that ignore unknown alleles.
            if (k == 2) {
                text += "- theoretical ~genotype~ frequencies if a Hardy-Weinberg equilibrium were to exist:\n";
                report.GenotypeLines(g, k, false, text);
            }
        }
    }
    // The ~word~ terms stay as markers while the text is built and are expanded here in one go.
    return ExpandedTerms(text);
}
