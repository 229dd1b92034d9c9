/*
 * Turns a finished mating prediction into lines of text, each a probability followed by what it
 * applies to. ExpectedOffspringText is the full path from two parents: it has the prediction
 * filled, then passes it to GetPredictionText, which picks a listing by kind and joins its lines.
 * The listings either build a text per outcome and merge equal ones, or print a summary row as it
 * stands in the prediction. The prediction is only read here, so it must be filled and sorted
 * beforehand.
 */
#include "genetics/rules/prediction_texts.h"

#include "core/text/string_helpers.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_description.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/mating_prediction.h"
#include "genetics/rules/rules_section.h"
#include "values/terms_service.h"

#include <algorithm>
#include <vector>

namespace {

// The pair returned belongs to the outcome and is valid only as long as the outcome's lists are
// unchanged. Null means that neither list has the gene.
const CAllelePair* FindEntry(const CPredictedOffspring& outcome, UINT gene)
{
    if (const CAllelePair* pair = outcome.genotype.FindPair(gene))
        return pair;
    return outcome.polygenes.FindPair(gene);
}

// The genes whose pair is the same in every outcome.
CUIntArray CommonGenes(const CMatingPrediction& prediction)
{
    std::vector<UINT> genes;
    for (int i = 0; i < prediction.GetOutcomeCount(); ++i) {
        const CPredictedOffspring& o = prediction.GetOutcome(i);
        for (const CAllelePairList* list : {&o.genotype, &o.polygenes})
            for (int p = 0; p < list->GetSize(); ++p)
                genes.push_back((*list)[p].gene);
    }
    // Sorting first brings equal gene numbers together, since unique drops only neighbouring
    // duplicates.
    std::sort(genes.begin(), genes.end());
    genes.erase(std::unique(genes.begin(), genes.end()), genes.end());
    CUIntArray common;
    for (UINT gene : genes) {
        // Comparing with the first outcome is enough, as equality to it covers all the others. A
        // gene absent from any outcome, the first included, is not common.
        const CAllelePair* first = prediction.GetOutcomeCount() ? FindEntry(prediction.GetOutcome(0), gene) : nullptr;
        bool same = first != nullptr;
        for (int i = 1; i < prediction.GetOutcomeCount() && same; ++i) {
            const CAllelePair* other = FindEntry(prediction.GetOutcome(i), gene);
            same = other && EqualAllelePairs(*first, *other);
        }
        if (same)
            common.Add(gene);
    }
    return common;
}

// An outcome on its way to becoming a line. The reached section, probability and sex stay apart
// from the text so that equal outcomes can be found and added up before anything is appended.
struct Line {
    CString text;
    CString reached;
    double probability;
    int sex;
};

} // namespace

CString GetGenotypeText(const CPredictedOffspring& outcome, const CUIntArray& geneFilter)
{
    // The assumed alleles are applied to a copy, which leaves the outcome as predicted.
    CAllelePairList copy(outcome.genotype);
    copy.ReplaceFrom(outcome.polygenes);
    copy.Sort();
    // Counted before the assumed alleles are applied, so the fallback text below depends on the
    // outcome's own pairs: default if it had some, unknown if it had none.
    const int count = copy.GetSize();
    if (outcome.reachedSection)
        outcome.reachedSection->ApplyAssumedAlleles(copy, outcome.sex, TRUE, nullptr, &geneFilter);
    CString text = outcome.section ? FormatGenotype(copy, *outcome.section, 0) : CString();
    if (text.IsEmpty())
        text = ExpandedTerms(count > 0 ? "[~Default~]" : "~Unknown~ ~genotype~");
    return text;
}

void ListPredictedOffspring(const CMatingPrediction& prediction, CStringArray& lines, BOOL genotypesOnly)
{
    lines.RemoveAll();
    const CUIntArray common = CommonGenes(prediction);
    const CGeneticsConfiguration* configuration =
        prediction.m_pSection ? prediction.m_pSection->m_pConfiguration : nullptr;
    // The name of the section where the description ended tells the reader something only when
    // there are several to choose from.
    const bool manySections = configuration && configuration->CountRulesSections() > 1;
    std::vector<Line> built;
    for (int i = 0; i < prediction.GetOutcomeCount(); ++i) {
        const CPredictedOffspring& o = prediction.GetOutcome(i);
        CString text = GetGenotypeText(o, common);
        if (!genotypesOnly) {
            CAllelePairList working(o.genotype);
            working.ReplaceFrom(o.polygenes);
            working.Sort();
            CString ended;
            CString description =
                prediction.m_pSection ? DescribeGenotype(*prediction.m_pSection, working, 1, &ended) : CString();
            if (description.IsEmpty())
                description = ExpandedTerms("~Unknown~ ~phenotype~");
            else if (manySections)
                description += " (" + ended + ")";
            text += " - " + description;
        }
        built.push_back({text, o.reachedSectionName, o.probability, o.sex});
    }
    // Outcomes with the same text and reached section become one line at the place of the first. A
    // female at 0.25 and a male at 0.25 with equal texts give one line at 0.5 for either sex. Once
    // a line stands for either sex, further merging cannot narrow it again.
    for (std::size_t i = 0; i + 1 < built.size(); ++i)
        for (std::size_t j = i + 1; j < built.size();) {
            if (built[j].text != built[i].text || built[j].reached != built[i].reached) {
                ++j;
                continue;
            }
            built[i].probability += built[j].probability;
            if (built[i].sex != built[j].sex)
                built[i].sex = kGeneticsEitherSex;
            // j stays put after the removal, because the next line has moved into its position.
            built.erase(built.begin() + std::ptrdiff_t(j));
        }
    for (const Line& line : built) {
        CString text = line.text;
        if (prediction.m_bMixedSections)
            text += " [" + line.reached + "]";
        // Added only after merging, as a sex suffix in the text would have kept female and male
        // lines apart.
        text = AppendGeneticsSexSuffix(text, line.sex);
        lines.Add(FormatProbabilityText(line.probability, 2) + " " + text);
    }
}

void ListSummaryRow(const CMatingPrediction& prediction, int row, CStringArray& lines)
{
    lines.RemoveAll();
    // Keeps the index within the three rows; any other row yields an empty list.
    if (row < 0 || row > 2)
        return;
    for (const CPredictionSummaryEntry& entry : prediction.GetRow(row))
        lines.Add(FormatProbabilityText(entry.probability, 2) + " " + entry.text);
}

// Kind 1 lists genotypes with descriptions, 4 genotypes alone, 3 and 5 the summary rows 1 and 2,
// and any other value row 0. A caller that passes a list also gets the single lines in it,
// replacing what it held.
CString GetPredictionText(const CMatingPrediction& prediction, int kind, int separatorKind, CStringArray* given)
{
    CStringArray local;
    CStringArray& lines = given ? *given : local;
    switch (kind) {
    case 1:
        ListPredictedOffspring(prediction, lines, FALSE);
        break;
    case 4:
        ListPredictedOffspring(prediction, lines, TRUE);
        break;
    case 3:
        ListSummaryRow(prediction, 1, lines);
        break;
    case 5:
        ListSummaryRow(prediction, 2, lines);
        break;
    default:
        ListSummaryRow(prediction, 0, lines);
        break;
    }
    const char* separator = separatorKind == 1 ? "\n" : separatorKind == 3 ? "; " : ", ";
    return JoinStrings(lines, separator);
}

CString ExpectedOffspringText(CRecordRegister* animals, DWORD mother, DWORD father, int kind, int separatorKind)
{
    CMatingPrediction prediction;
    // Must come before the text is built, since this call fills the prediction. A non-empty reason
    // means there is nothing to list.
    const CString reason = CheckParentsGeneRules(animals, mother, father, prediction);
    if (!reason.IsEmpty())
        return GeneticsMessage("unavailable - %s", reason.GetString());
    return GetPredictionText(prediction, kind, separatorKind);
}
