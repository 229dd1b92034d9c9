/*
 * Turns the stored genotypes of a set of animals into a text report on how their polygene values
 * are spread. PolygeneAnalysis works in stages, and each needs the one before: it settles on one
 * genes section shared by all the animals, picks the genes, reads the values into a table of
 * animals by genes, then prints one block per gene. An early stage that fails returns a one-line
 * reason in place of the report. PolygeneRangeCounter sorts single values into the tally slots
 * that the report later labels.
 */
#include "genetics/rules/polygene_statistics.h"

#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "store/records/record.h"
#include "values/terms_service.h"

#include <cmath>

namespace {


CString Two(double value)
{
    return FormatDoubleTrimmed(value, -2);
}

} // namespace

// With bounds 0, 10, 20 and no decimal places there are two ranges: 4 gives 1, 10 gives 2 because
// a value on an inner bound belongs to the range above it, 20 still gives 2, and 25 gives 3. Fewer
// than two bounds make no range and give -1, which must not be used as an index.
int PolygeneRangeCounter(const std::vector<double>& bounds, int places, double value)
{
    const int ranges = int(bounds.size()) - 1;
    if (ranges <= 0)
        return -1;
    if (AlmostLess(value, bounds.front(), places))
        return 0;
    if (AlmostGreater(value, bounds.back(), places))
        return ranges + 1;
    // Only the inner bounds are tested here. The outer two were handled above, so a value that
    // passes them all lies in the last range.
    for (int k = 0; k + 1 < ranges; ++k)
        if (AlmostLess(value, bounds[std::size_t(k) + 1], places))
            return k + 1;
    return ranges;
}

CString PolygeneAnalysis(CRecordRegister& animals, const std::vector<DWORD>& records, int category,
                         const char* geneNames)
{
    const CString unavailable = GetCurrentGeneticsUnavailableText();
    if (!unavailable.IsEmpty())
        return unavailable;
    const CGeneticsConfiguration& configuration = *GetCurrentGeneticsConfiguration();
    const CString animalsWord = ExpandedTerms("~animals~");

    const CGeneRulesSection* genes = nullptr;
    CString firstTitle;
    // The first animal sets the genes section and every later one must match it, because the gene
    // numbers used below are positions in that one section.
    for (DWORD number : records) {
        CRecord* animal = LoadGeneticsAnimal(&animals, number);
        const CGeneRulesSection* rules = animal ? configuration.FindRulesSection(animal) : nullptr;
        const CString title = animal ? animal->GetTitle() : CString();
        // An animal that could not be loaded also ends up here, with an empty title in the
        // message.
        if (!rules)
            return GeneticsMessage("unable to determine genetic rules for '%s'", title.GetString());
        // The genes sections are compared, not the rules sections, so animals under different
        // rules can be analysed together if those rules share their genes.
        const CGeneRulesSection* own = rules->GetGenesSection();
        if (!genes) {
            genes = own;
            firstTitle = title;
        } else if (own != genes) {
            return GeneticsMessage("the same genetic rules must be used for all %s; e.g. '%s' and '%s' use different "
                                   "rules",
                                   animalsWord.GetString(), firstTitle.GetString(), title.GetString());
        }
    }
    // Reached only when the list of records is empty, so the number of animals is above zero from
    // here on.
    if (!genes)
        return "cannot identify genetic rules for this analysis";

    std::vector<int> chosen;
    if (category >= 1 && category <= 7) {
        for (int g = 1; g <= genes->GetGeneCount(); ++g) {
            const CGeneDefinition* gene = genes->GetGene(g);
            if (gene && gene->m_bPolygene && (category == 1 || gene->m_nCategory == GetGeneCategoryField(category)))
                chosen.push_back(g);
        }
    } else if (category == 0) {
        CStringArray names;
        SplitString(geneNames ? geneNames : "", names, " ", 0);
        for (int i = 0; i < names.GetSize(); ++i) {
            const int g = genes->FindGene(names[i]);
            if (g <= 0)
                return GeneticsMessage("unknown gene '%s'", names[i].GetString());
            if (!genes->GetGene(g)->m_bPolygene)
                return GeneticsMessage("gene '%s' is not polygenic", names[i].GetString());
            chosen.push_back(g);
        }
    }
    // A category outside 0 to 7 selects nothing and ends here too, as does an empty list of names.
    if (chosen.empty())
        return "no applicable genes found";

    const std::size_t n = records.size();
    const std::size_t columns = chosen.size();
    // One flat table with a row per animal: with 3 genes, animal 2 and gene 1 (both from 0) are at
    // 2 * 3 + 1 = 7. The separate flags are needed because 0 can be a real value.
    std::vector<double> values(n * columns, 0.0);
    std::vector<bool> present(n * columns, false);
    CStringArray titles;
    for (std::size_t a = 0; a < n; ++a) {
        CRecord* animal = LoadGeneticsAnimal(&animals, records[a]);
        titles.Add(animal ? animal->GetTitle() : CString());
        const CString text = animal ? GetGenotypeFieldsText(*animal) : CString();
        if (text.IsEmpty())
            continue;
        CAllelePairList list;
        // A non-empty result is an error text. Such an animal gives no values but still counts in
        // the total behind the percentages.
        if (!ParseAllelePairList(list, *genes, text, GetGeneticsSexCode(*animal), 0).IsEmpty())
            continue;
        for (std::size_t g = 0; g < columns; ++g)
            if (const CAllelePair* pair = list.FindPair(UINT(chosen[g]))) {
                values[a * columns + g] = PairMidValue(*pair);
                present[a * columns + g] = true;
            }
    }

    CString report;
    for (std::size_t g = 0; g < columns; ++g) {
        const CGeneDefinition& gene = *genes->GetGene(chosen[g]);
        report += "Polygene: " + genes->GetGeneName(chosen[g]) + "\n";
        const int ranges = gene.m_rangeBounds.size() > 1 ? int(gene.m_rangeBounds.size()) - 1 : 0;
        // Two slots more than there are ranges: slot 0 for values below the first bound and the
        // last slot for values above the last one.
        std::vector<int> tally(std::size_t(ranges) + 2, 0);
        std::size_t count = 0;
        double sum = 0;
        for (std::size_t a = 0; a < n; ++a) {
            if (!present[a * columns + g])
                continue;
            const double x = values[a * columns + g];
            ++count;
            sum += x;
            if (ranges > 0)
                ++tally[std::size_t(PolygeneRangeCounter(gene.m_rangeBounds, gene.m_nPlaces, x))];
        }
        if (count == 0) {
            report += " - no samples, analysis not possible\n\n";
            continue;
        }
        // The variance below divides by the count less one, which would be zero for a single
        // value.
        if (count == 1) {
            report += " - only 1 sample, analysis not possible\n\n";
            continue;
        }
        // For the values 2, 4 and 6 the mean is 4, the squares add up to 8, the variance is 8 / 2
        // = 4, the deviation 2, the coefficient 50% and the standard error 2 / sqrt(3), about
        // 1.15.
        const double mean = sum / double(count);
        double squares = 0;
        for (std::size_t a = 0; a < n; ++a)
            if (present[a * columns + g])
                squares += (values[a * columns + g] - mean) * (values[a * columns + g] - mean);
        const double variance = squares / double(count - 1);
        const double sd = std::sqrt(variance);
        // A mean of practically zero would make the quotient meaningless or infinite, so the
        // coefficient is reported as 0.
        const double cv = std::fabs(mean) > 5e-8 ? sd / mean : 0;
        const double se = sd / std::sqrt(double(count));
        report += GeneticsMessage("- %d %s with this gene specified, %s%% of sample\n", int(count),
                                  animalsWord.GetString(), Two(100.0 * double(count) / double(n)).GetString());
        report += "- mean " + Two(mean) + "\n";
        report += "- variance " + Two(variance) + "\n";
        report += "- standard deviation " + Two(sd) + "\n";
        report += "- coefficient of variation " + Two(100 * cv) + "%\n";
        report += "- standard error " + Two(se) + "\n";
        if (ranges > 0) {
            report += "- range analysis:";
            for (int k = 0; k <= ranges + 1; ++k) {
                const int counted = tally[std::size_t(k)];
                // The two outer slots are shown only when something fell in them, while a named
                // range is listed even with a count of 0.
                if (counted == 0 && (k == 0 || k == ranges + 1))
                    continue;
                // Slot k stands for the range from bound k - 1 to bound k, and its name is that of
                // allele k - 1. The gene therefore needs at least as many alleles as ranges.
                const CString label = k == 0 ? CString("< minimum")
                    : k == ranges + 1        ? CString("> maximum")
                                             : genes->GetSymbolName(gene.m_alleles[std::size_t(k) - 1]);
                report += " " + IntToTextPadded(counted, 0) + " " + label + ";";
            }
            report += "\n";
        }
        report += "\n";
    }
    CString upper = animalsWord;
    upper.MakeUpper();
    report += upper + " CONTRIBUTING TO THIS ANALYSIS:\n";
    for (int i = 0; i < titles.GetSize(); ++i)
        report += " - " + titles[i] + "\n";
    report += "\n";
    return report;
}
