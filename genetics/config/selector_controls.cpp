// The controls the selector elements put on a Select Genotype page, and how a choices
// element ties its control to the genotype being edited: which choice a genotype shows,
// showing it, and reading back the alleles of what the user picked or typed.
#include "controls/prompts/prompt_list.h"
#include "core/text/string_helpers.h"
#include "genetics/config/selector_actions.h"
#include "genetics/config/selector_elements.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "values/terms_service.h"

#include <algorithm>

namespace {

// Read-only, lowered to line up with the edits, and allowed to stay empty.
constexpr DWORD kPaneFlags = PROMPT_READ_ONLY | PROMPT_LINE_UP_LABEL | PROMPT_OPTIONAL;
constexpr int kPaneWidth = 60;

// The pair of the gene in the genotype, the first one when there are several.
const CAllelePair* FirstPairOfGene(const CAllelePairList& genotype, UINT gene)
{
    // A null result means that the genotype holds no entry for the gene, which AlternativeMatches
    // takes as a mismatch.
    for (int i = 0; i < genotype.GetSize(); ++i)
        if (genotype[i].gene == gene)
            return &genotype[i];
    return nullptr;
}

bool PairsMatch(const CAllelePair& wanted, const CAllelePair& held)
{
    // The held entry decides how the two are compared: a polygene goes through the mid-value
    // match, anything else must be an equal allele pair.
    if (IsPolygeneEntry(held))
        return PolygeneMatches(wanted, held, MATCH_POLYGENE_MIDVALUES) != FALSE;
    return EqualAllelePairs(wanted, held) != FALSE;
}

bool AlternativeMatches(const CAllelePairList& alternative, const CAllelePairList& genotype)
{
    // Without this test an empty alternative would pass the loop below unchecked and match every
    // genotype.
    if (alternative.IsEmpty())
        return false;
    // Every pair of the alternative must be held, but further genes in the genotype do not count
    // against it: an alternative with only "B,b" also matches a genotype that holds "B,b" and
    // "C,c".
    for (int i = 0; i < alternative.GetSize(); ++i) {
        const CAllelePair* held = FirstPairOfGene(genotype, alternative[i].gene);
        if (!held || !PairsMatch(alternative[i], *held))
            return false;
    }
    return true;
}

// A copy with the two alleles of every allele pair in ascending order of their codes.
CAllelePairList WithOrderedAlleles(const CAllelePairList& list)
{
    CAllelePairList ordered;
    for (int i = 0; i < list.GetSize(); ++i) {
        CAllelePair pair = list[i];
        // Allele codes 7 and 3 become 3 and 7, so the order in which a pair was written no longer
        // matters. Polygene entries are copied unchanged.
        if (!IsPolygeneEntry(pair) && pair.maternal > pair.paternal)
            std::swap(pair.maternal, pair.paternal);
        ordered.Add(pair);
    }
    return ordered;
}

} // namespace

// ================================================================ applicability

BOOL CGenotypeSelectorElement::IsApplicable(const CGeneRulesSection&, int) const
{
    // The base element applies to no one and creates no control; a derived element that shows
    // something overrides both methods.
    return FALSE;
}

int CGenotypeSelectorElement::CreateControl(const CGeneRulesSection&, CPromptList&, int, CAllelePairList&,
                                            std::vector<UINT>&, const CString&)
{
    return -1;
}

BOOL CSelectorPromptElement::IsApplicable(const CGeneRulesSection&, int) const
{
    return TRUE;
}

BOOL CSelectorLabelledElement::IsApplicable(const CGeneRulesSection&, int sex) const
{
    // The two limits are tested separately, so an element limited to one sex does not apply when
    // the sex is given as either.
    if (m_bOnlyFemales && sex != kGeneticsFemale)
        return FALSE;
    if (m_bOnlyMales && sex != kGeneticsMale)
        return FALSE;
    return TRUE;
}

int CSelectorLabelledElement::BeginControl(const CGeneRulesSection& section, int sex, const CString& defaultGroup,
                                           DWORD& flags, CString& group) const
{
    // A result of -1 tells the caller to add no prompt, and flags and group are then left
    // untouched. On 0 both have been filled in.
    if (!IsApplicable(section, sex))
        return -1;
    flags = m_nPromptFlags;
    if ((m_bGreyedForMales && sex == kGeneticsMale) || (m_bGreyedForFemales && sex == kGeneticsFemale))
        flags |= PROMPT_DISABLED;
    // The element's own group takes precedence over the page's default, and the group flag is set
    // only when one of them gives a name.
    group = m_strGroup.IsEmpty() ? defaultGroup : m_strGroup;
    if (!group.IsEmpty())
        flags |= PROMPT_GROUP_START;
    return 0;
}

// ================================================================ the three panes

// The panes are as wide as 60 characters and take any length: a long genotype is shown
// whole rather than cut at the box's width.
int CSelectorGenotypePane::CreateControl(const CGeneRulesSection&, CPromptList& prompts, int, CAllelePairList&,
                                         std::vector<UINT>&, const CString&)
{
    // The panes do not go through BeginControl, so the limits by sex, the greying and the groups
    // that it handles have no effect on them.
    return prompts.AddTextPrompt(ExpandedTerms("Specified ~genotype~:"),
                                 ExpandedTerms("This is the ~genotype~ that will be selected when you click OK"),
                                 m_nPromptFlags | kPaneFlags, "", "", kPaneWidth, 0, 0);
}

int CSelectorPhenotypePane::CreateControl(const CGeneRulesSection&, CPromptList& prompts, int, CAllelePairList&,
                                          std::vector<UINT>&, const CString&)
{
    return prompts.AddMultiLineTextPrompt(
        ExpandedTerms("Computed ~phenotype~:"),
        ExpandedTerms("This is the ~phenotype~ that is deduced from the above ~genotype~ using the current genetics "
                      "configuration."),
        m_nPromptFlags | kPaneFlags, "", "", kPaneWidth, 3, -1, -1);
}

int CSelectorAssumedPane::CreateControl(const CGeneRulesSection&, CPromptList& prompts, int, CAllelePairList&,
                                        std::vector<UINT>&, const CString&)
{
    return prompts.AddMultiLineTextPrompt(
        ExpandedTerms("Assumed ~genotype~:"),
        ExpandedTerms("These are the assumed values for alleles that have not been explicitly specified"),
        m_nPromptFlags | kPaneFlags, "", "", kPaneWidth, 3, -1, -1);
}

// ================================================================ buttons and menus

int CSelectorCommandElement::CreateControl(const CGeneRulesSection& section, CPromptList& prompts, int sex,
                                           CAllelePairList&, std::vector<UINT>&, const CString& defaultGroup)
{
    DWORD flags = 0;
    CString group;
    // An element that does not apply to this sex adds no prompt. The genes that a button's actions
    // change are not reported in pageGenes either.
    if (BeginControl(section, sex, defaultGroup, flags, group) < 0)
        return -1;
    return prompts.AddButtonPrompt(m_strLabel, m_strHelp, flags, group);
}

// ================================================================ choices

int CSelectorChoiceElement::OtherValueFormat() const
{
    // A single polygene is shown as a bare value without its name; GetChosenAlleles puts the name
    // back in front when it reads the text. The answer depends on m_bSinglePolygene, which
    // CreateControl must have set first.
    if (m_bSinglePolygene)
        return FORMAT_MIDPOINT | FORMAT_NO_NAME | FORMAT_NO_RANGE_SYMBOL;
    return HasSexLetter() ? 0 : FORMAT_NOT_CARRIED;
}

int CSelectorChoiceElement::CreateControl(const CGeneRulesSection& section, CPromptList& prompts, int sex,
                                          CAllelePairList& genotype, std::vector<UINT>& pageGenes,
                                          const CString& defaultGroup)
{
    // The sex is kept because GetChosenAlleles needs it later to parse typed text.
    m_nSex = sex;
    DWORD flags = 0;
    CString group;
    if (BeginControl(section, sex, defaultGroup, flags, group) < 0)
        return -1;

    // The genes come from the first alternative of each choice, the one GetChosenAlleles hands
    // out. Sorting has to come before unique, which drops only neighbouring duplicates: 5, 2, 2,
    // 9, 5 ends up as 2, 5, 9.
    m_genes.clear();
    for (const CGenotypeChoice& choice : m_choices)
        if (!choice.empty())
            for (int i = 0; i < choice[0].GetSize(); ++i)
                m_genes.push_back(choice[0][i].gene);
    std::sort(m_genes.begin(), m_genes.end());
    m_genes.erase(std::unique(m_genes.begin(), m_genes.end()), m_genes.end());

    int current = genotype.IsEmpty() ? m_nDefaultChoice : FindMatchingChoice(section, genotype);
    // When nothing matches, the assumed choice is used, and choice 0 when there is none. With
    // current at -1 and an assumed choice of 2 the result is 2; with both at -1 it is 0.
    auto fallBack = [this](int choice) {
        if (choice < 0)
            choice = m_nAssumedChoice;
        return choice < 0 ? 0 : choice;
    };
    int index = -1;
    if (!IsListWithOtherValue()) {
        current = fallBack(current);
        // The choice number itself serves as the yes/no state: current goes in here, and
        // GetChosenAlleles uses the state it reads back as an index into m_choices.
        if (m_bCheckBoxMode) {
            if (m_choices.size() == 3)
                flags |= PROMPT_OPTIONAL;
            index = prompts.AddYesNoPrompt(m_strLabel, m_strHelp, flags, group, current, "", "", "");
        } else {
            flags |= m_bRadioMode ? PROMPT_CHOICE_RADIO : PROMPT_CHOICE_LIST;
            index = prompts.AddChoiceIndexPrompt(m_strLabel, m_strHelp, flags, group, m_names, &m_names, current, 0);
        }
    } else {
        // The polygene flag has to be settled before the format is asked for, and it holds only
        // when all the choices together set one single gene.
        const CGeneDefinition* only = m_genes.size() == 1 ? section.GetGene(static_cast<int>(m_genes[0])) : nullptr;
        m_bSinglePolygene = only && only->m_bPolygene;
        const int format = OtherValueFormat();
        CStringArray values;
        for (CGenotypeChoice& choice : m_choices) {
            // Each choice adds one entry, an empty one if it has no alleles, so that the values
            // stay in step with m_names.
            CAllelePairList first = choice.empty() ? CAllelePairList() : choice[0];
            values.Add(first.IsEmpty() ? CString() : FormatGenotype(first, section, format));
        }
        const int width = 5 * static_cast<int>(m_genes.size());
        // A genotype that matches no choice is shown as its own text. If that is empty too, as
        // when none of the element's genes is held, the index prompt below starts on the fallback
        // choice.
        const CString shown = current >= 0 ? m_names[current] : FormatOtherValue(section, genotype);
        if (!shown.IsEmpty())
            index = prompts.AddChoicePrompt(m_strLabel, m_strHelp, flags, group, m_names, &m_names, shown, 0, &values,
                                            width, m_strOtherHelp);
        else
            index = prompts.AddChoiceIndexPrompt(m_strLabel, m_strHelp, flags, group, m_names, &m_names,
                                                 fallBack(current), 0, &values, width, m_strOtherHelp);
    }
    pageGenes.insert(pageGenes.end(), m_genes.begin(), m_genes.end());
    return index;
}

int CSelectorChoiceElement::FindMatchingChoice(const CGeneRulesSection&, const CAllelePairList& genotype) const
{
    // Exact matches are looked for through all the choices before allele order is ignored. With
    // the choices "b,B" and "B,b", a genotype holding "B,b" gives 1 here, where the second pass
    // alone would stop at 0. Among equal matches the lowest index wins.
    for (std::size_t c = 0; c < m_choices.size(); ++c)
        for (const CAllelePairList& alternative : m_choices[c])
            if (AlternativeMatches(alternative, genotype))
                return static_cast<int>(c);
    // A choice written "b,B" is the genotype that holds "B,b", and the other way round.
    const CAllelePairList ordered = WithOrderedAlleles(genotype);
    for (std::size_t c = 0; c < m_choices.size(); ++c)
        for (const CAllelePairList& alternative : m_choices[c])
            if (AlternativeMatches(WithOrderedAlleles(alternative), ordered))
                return static_cast<int>(c);
    return -1;
}

void CSelectorChoiceElement::UpdateControl(const CGeneRulesSection& section, const CAllelePairList& genotype,
                                           CPromptList& prompts, int index) const
{
    int current = FindMatchingChoice(section, genotype);
    // Only a list that takes other values can show a genotype outside its choices; the other
    // controls go on to the assumed choice.
    if (IsListWithOtherValue() && current < 0) {
        const CString text = FormatOtherValue(section, genotype);
        if (!text.IsEmpty()) {
            prompts.SetChoiceValue(index, text);
            return;
        }
    }
    if (current < 0)
        current = m_nAssumedChoice;
    // Unlike CreateControl, this does not fall back to choice 0: with no match and no assumed
    // choice, the control keeps what it shows.
    if (current < 0)
        return;
    if (m_bCheckBoxMode && !IsListWithOtherValue())
        prompts.SetYesNo(index, current);
    else
        prompts.SetChoiceValue(index, m_names[current]);
}

const CAllelePairList& CSelectorChoiceElement::GetChosenAlleles(const CPromptList& prompts,
                                                                const CGeneRulesSection& section, int index)
{
    // The result refers either to a choice's own list or to m_otherValueAlleles, which a later
    // call may overwrite, so a caller that needs to keep it must copy it. The range test also
    // catches the negative index of a name that was not found.
    auto firstAlternative = [this](int choice) -> const CAllelePairList& {
        if (choice < 0 || choice >= static_cast<int>(m_choices.size()) || m_choices[std::size_t(choice)].empty()) {
            m_otherValueAlleles.Clear();
            return m_otherValueAlleles;
        }
        return m_choices[std::size_t(choice)][0];
    };
    if (!IsListWithOtherValue()) {
        if (m_bCheckBoxMode)
            return firstAlternative(prompts.GetYesNo(index));
        return firstAlternative(FindString(m_names, prompts.GetChoiceValue(index), FALSE));
    }
    const CString value = prompts.GetChoiceValue(index);
    // Names are tried first, so a typed text that equals a choice's name selects that choice and
    // is not parsed as alleles.
    const int named = FindString(m_names, value, FALSE);
    if (named >= 0)
        return firstAlternative(named);
    // Typed into the box beside the list.
    m_otherValueAlleles.Clear();
    // An empty error text means success. The list is cleared before each attempt and after the
    // last, so pairs left by a failed parse cannot reach the caller.
    if (ParseAllelePairList(m_otherValueAlleles, section, value, m_nSex, 0).IsEmpty())
        return m_otherValueAlleles;
    // For a polygene named Size, the typed text "40" is parsed again as "Size=40".
    if (m_bSinglePolygene && !m_genes.empty()) {
        // A bare value is enough for the one polygene the element sets.
        const CString withName = section.GetGeneName(static_cast<int>(m_genes[0])) + "=" + value;
        m_otherValueAlleles.Clear();
        if (ParseAllelePairList(m_otherValueAlleles, section, withName, m_nSex, 0).IsEmpty())
            return m_otherValueAlleles;
    }
    // Text that cannot be read gives an empty list, the same result as a choice without alleles,
    // so the caller cannot tell the two apart.
    m_otherValueAlleles.Clear();
    return m_otherValueAlleles;
}

CString CSelectorChoiceElement::FormatOtherValue(const CGeneRulesSection& section,
                                                 const CAllelePairList& genotype) const
{
    const int format = OtherValueFormat();
    CString text;
    // The text follows the order of m_genes, not that of the genotype: with genes 2 and 5, a
    // genotype holding 5, 9, 2 is written as 2 then 5, and 9 is left out. An empty result tells
    // CreateControl and UpdateControl that there is no other value to show.
    for (UINT gene : m_genes)
        for (int i = 0; i < genotype.GetSize(); ++i)
            if (genotype[i].gene == gene) {
                if (!text.IsEmpty())
                    text += ' ';
                text += FormatAllelePair(genotype[i], section, format);
            }
    return text;
}
