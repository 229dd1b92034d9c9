/*
 * Turns the words of one "selectgenotype" line into an element at the end of the section's
 * selector list. ParseSelectGenotypeLine picks the class from the second word and hands the
 * remaining words to its Parse. The Parse overrides here call their base class first and then
 * remove the option tokens they know, so a token passes from the general class to the special one.
 * Flag letters travel the same way through m_strUnknownFlags. Tokens or letters that nobody took
 * by the end make the line an error, and the element is then dropped.
 */
#include "genetics/config/selector_elements.h"

#include "controls/prompts/prompt_controls.h"
#include "core/text/sorting.h"
#include "core/text/string_helpers.h"
#include "genetics/config/selector_actions.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "values/terms_service.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>

// Each macro names the direct base, and DYNAMIC_DOWNCAST follows that chain.
// ParseSelectGenotypeLine depends on it to reach m_strUnknownFlags: with a wrong base here the
// cast would give null and unknown letters would go unreported.
IMPLEMENT_DYNAMIC(CGenotypeSelectorElement, CConfigItemBase)
IMPLEMENT_DYNAMIC(CSelectorTabElement, CGenotypeSelectorElement)
IMPLEMENT_DYNAMIC(CSelectorPromptElement, CGenotypeSelectorElement)
IMPLEMENT_DYNAMIC(CSelectorGenotypePane, CSelectorPromptElement)
IMPLEMENT_DYNAMIC(CSelectorPhenotypePane, CSelectorPromptElement)
IMPLEMENT_DYNAMIC(CSelectorAssumedPane, CSelectorPromptElement)
IMPLEMENT_DYNAMIC(CSelectorLabelledElement, CSelectorPromptElement)
IMPLEMENT_DYNAMIC(CSelectorChoiceElement, CSelectorLabelledElement)

namespace {

// Texts of the configuration may hold term placeholders; they are expanded as they are read.
CString ExpandConfigText(const CString& text)
{
    return ExpandedTerms(text);
}

} // namespace

void SplitOption(const char* token, const char* separator, CString& key, CString& value)
{
    // A null token counts as empty text. Quotes go before the trimming, so white space just inside
    // them is trimmed as well.
    CString text(token ? token : "");
    text.Remove('"');
    text.Trim();
    // A null or empty separator is treated as not found, which puts the whole text into value.
    // Only the first separator cuts: "label=a=b" gives the key "label" and the value "a=b".
    const int at = separator && *separator ? text.Find(separator) : -1;
    if (at < 0) {
        key.Empty();
        value = text;
        return;
    }
    key = text.Left(at);
    value = text.Mid(at + static_cast<int>(std::strlen(separator)));
    key.Trim();
    value.Trim();
}

void TakeSelectorOptions(CStringArray& tokens, const std::function<bool(const CString&, const CString&)>& take)
{
    // The index moves on only when the token stays, because RemoveAt brings the next token down
    // into the same place; stepping on after a removal would skip that one.
    for (int i = 0; i < tokens.GetSize();) {
        CString key, value;
        SplitOption(tokens[i], "=", key, value);
        if (take(key, value))
            tokens.RemoveAt(i);
        else
            ++i;
    }
}

// Takes no token and reports success; it ends the chain of base calls that the derived classes
// begin with.
CString CGenotypeSelectorElement::Parse(const CGeneRulesSection&, CStringArray&)
{
    return CString();
}

CString CSelectorTabElement::Parse(const CGeneRulesSection& section, CStringArray& tokens)
{
    CString error = CGenotypeSelectorElement::Parse(section, tokens);
    if (!error.IsEmpty())
        return error;
    TakeSelectorOptions(tokens, [this](const CString& key, const CString& value) {
        if (key.CompareNoCase("label") == 0)
            m_strLabel = ExpandConfigText(value);
        else if (key.CompareNoCase("group") == 0)
            m_strGroup = ExpandConfigText(value);
        else
            return false;
        return true;
    });
    return CString();
}

// Reads the options shared by elements that make a control, then turns the flag letters into
// prompt bits. Letters without a meaning here are kept for the derived class, so a derived class
// can never receive a letter that this switch already handles.
CString CSelectorPromptElement::Parse(const CGeneRulesSection& section, CStringArray& tokens)
{
    CString error = CGenotypeSelectorElement::Parse(section, tokens);
    if (!error.IsEmpty())
        return error;
    // The letters are only collected while the tokens are read and are applied afterwards. A
    // second "flags" option replaces the first instead of adding to it.
    CString letters;
    TakeSelectorOptions(tokens, [this, &letters](const CString& key, const CString& value) {
        if (key.CompareNoCase("flags") == 0) {
            letters = value;
        } else if (key.CompareNoCase("help") == 0) {
            m_strHelp = ExpandConfigText(value);
        } else if (key.CompareNoCase("group") == 0) {
            m_strGroup = ExpandConfigText(value);
            // Naming a group is enough to begin one; no flag letter is needed.
            m_nPromptFlags |= PROMPT_GROUP_START;
        } else {
            return false;
        }
        return true;
    });
    for (int i = 0; i < letters.GetLength(); ++i) {
        switch (letters[i]) {
        case 'a':
            m_nPromptFlags |= PROMPT_LABEL_ABOVE;
            break;
        case 'c':
            m_nPromptFlags |= PROMPT_NEW_COLUMN;
            break;
        case 'n':
            m_nPromptFlags |= PROMPT_NEW_LINE;
            break;
        case 'd':
            m_nPromptFlags |= PROMPT_SEPARATOR;
            break;
        case 'e':
            m_nPromptFlags |= PROMPT_GROUP_END;
            break;
        case 'v':
            m_nPromptFlags |= PROMPT_LINE_UP_LABEL;
            break;
        case 'x':
            m_nPromptFlags |= PROMPT_ROWS;
            break;
        case 'y':
            // Clears the bit that 'x' sets. Letters work from left to right, so "xy" ends with the
            // bit off and "yx" with it on.
            m_nPromptFlags &= ~UINT(PROMPT_ROWS);
            break;
        case 'X':
            m_nPromptFlags |= PROMPT_GROUP_ROWS;
            break;
        case 'Y':
            m_nPromptFlags &= ~UINT(PROMPT_GROUP_ROWS);
            break;
        default:
            m_strUnknownFlags += letters[i];
            break;
        }
    }
    return CString();
}

CString CSelectorLabelledElement::Parse(const CGeneRulesSection& section, CStringArray& tokens)
{
    CString error = CSelectorPromptElement::Parse(section, tokens);
    if (!error.IsEmpty())
        return error;
    TakeSelectorOptions(tokens, [this](const CString& key, const CString& value) {
        if (key.CompareNoCase("label") != 0)
            return false;
        m_strLabel = ExpandConfigText(value);
        return true;
    });
    // The letters left by the base class are moved to a copy and the member is emptied, so that
    // the loop can put back just those unknown here too. With "cFq" the base class takes 'c' and
    // leaves "Fq"; this loop takes 'F' and leaves "q". Without the emptying, 'F' would still be
    // reported as unknown.
    const CString letters = m_strUnknownFlags;
    m_strUnknownFlags.Empty();
    for (int i = 0; i < letters.GetLength(); ++i) {
        switch (letters[i]) {
        case 'F':
            m_bOnlyFemales = TRUE;
            break;
        case 'M':
            m_bOnlyMales = TRUE;
            break;
        case 'f':
            m_bGreyedForMales = TRUE;
            break;
        case 'm':
            m_bGreyedForFemales = TRUE;
            break;
        default:
            m_strUnknownFlags += letters[i];
            break;
        }
    }
    return CString();
}

// Written out because CStringArray has no copy constructor; m_names starts empty and is filled by
// Copy. A field added to the class must be added to this list as well, or a clone gets its default
// value instead of the element's.
CSelectorChoiceElement::CSelectorChoiceElement(const CSelectorChoiceElement& other)
    : CSelectorLabelledElement(other), m_bAddAssumedChoice(other.m_bAddAssumedChoice),
      m_bShowGenotypes(other.m_bShowGenotypes), m_choices(other.m_choices), m_nDefaultChoice(other.m_nDefaultChoice),
      m_nAssumedChoice(other.m_nAssumedChoice), m_bCheckBoxMode(other.m_bCheckBoxMode),
      m_bRadioMode(other.m_bRadioMode), m_bListMode(other.m_bListMode), m_bOtherValue(other.m_bOtherValue),
      m_strOtherHelp(other.m_strOtherHelp), m_genes(other.m_genes), m_bSinglePolygene(other.m_bSinglePolygene),
      m_nSex(other.m_nSex)
{
    // The value last typed into the box belongs to the element it was typed into.
    m_names.Copy(other.m_names);
}

// Reads choices parted by "|", each an optional name, a colon and alternatives parted by ";".
// "Red*:x;y|Black:z" gives two choices, the first with two alternatives and marked as the default,
// so m_nDefaultChoice is 0. On an error the choices read before it stay in the element, which the
// caller then discards.
CString CSelectorChoiceElement::ParseChoices(const CGeneRulesSection& section, const CString& value)
{
    m_nDefaultChoice = -1;
    CStringArray pieces;
    SplitString(value, pieces, "|", SPLIT_TRIM);
    for (int p = 0; p < pieces.GetSize(); ++p) {
        CString name, alternatives;
        // A piece without a colon comes back with an empty name and its whole text as
        // alternatives, which is how unnamed choices are written.
        SplitOption(pieces[p], ":", name, alternatives);
        name = ExpandConfigText(name);
        // The star is looked for after the terms are expanded and is cut off before the duplicate
        // test, so "Red*" and "Red" count as the same name. A lone "*" marks an unnamed choice as
        // the default.
        if (!name.IsEmpty() && name[name.GetLength() - 1] == '*') {
            if (m_nDefaultChoice >= 0)
                return "default choice multiply defined";
            m_nDefaultChoice = static_cast<int>(m_choices.size());
            name = name.Left(name.GetLength() - 1);
        }
        if (!name.IsEmpty() && FindString(m_names, name, FALSE) >= 0)
            return GeneticsMessage("duplicate choice '%s' seen", name.GetString());
        CStringArray texts;
        SplitString(alternatives, texts, ";", SPLIT_TRIM);
        // Guarantees at least one alternative in a choice, which lets Parse read element 0 of it
        // without a test.
        if (texts.IsEmpty())
            return GeneticsMessage("missing alleles for choice #%d", p + 1);
        CGenotypeChoice choice(std::size_t(texts.GetSize()));
        for (int a = 0; a < texts.GetSize(); ++a) {
            const CString error =
                ParseAllelePairList(choice[std::size_t(a)], section, texts[a], kGeneticsEitherSex, PAIRLIST_RANGES);
            if (!error.IsEmpty())
                return error;
        }
        // Choice and name are added together, and only once all alternatives have been read, so
        // the two arrays stay parallel.
        m_choices.push_back(std::move(choice));
        m_names.Add(name);
    }
    return CString();
}

// Sorts a list of indices and then rebuilds both arrays from it, so names and choices move
// together. It must run before the assumed choice is added, since m_nAssumedChoice is not adjusted
// here.
void CSelectorChoiceElement::SortChoices()
{
    // Names in ascending order without regard to case; choices of equal names (two without
    // a name, say) keep their written order, so no choice is lost or doubled.
    std::vector<int> order(m_choices.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return CompareStringArrayItems(&m_names, a, b, STRING_ORDER_NOCASE) < 0; });
    std::vector<CGenotypeChoice> choices;
    CStringArray names;
    int defaultChoice = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        choices.push_back(std::move(m_choices[std::size_t(order[i])]));
        names.Add(m_names[order[i]]);
        // The default follows its choice to the new place. For "red", "Black", "bay" with default
        // 0 the order is 2, 1, 0, so the default becomes 2. A default of -1 equals no index and
        // stays -1.
        if (order[i] == m_nDefaultChoice)
            defaultChoice = static_cast<int>(i);
    }
    m_choices = std::move(choices);
    m_names.Copy(names);
    m_nDefaultChoice = defaultChoice;
}

// The steps after the options build on each other: the kind of control comes from the choices as
// written, then the letters may override it, then genotypes join the names, then the sort uses
// those names, and last the assumed choice is placed where the sort cannot move it.
CString CSelectorChoiceElement::Parse(const CGeneRulesSection& section, CStringArray& tokens)
{
    CString error = CSelectorLabelledElement::Parse(section, tokens);
    if (!error.IsEmpty())
        return error;
    TakeSelectorOptions(tokens, [&](const CString& key, const CString& value) {
        // Once a choice list has failed, the remaining tokens are refused untouched, so that a
        // later "choices" option cannot overwrite the first error.
        if (!error.IsEmpty())
            return false;
        if (key.CompareNoCase("otherhelp") == 0)
            m_strOtherHelp = ExpandConfigText(value);
        else if (key.CompareNoCase("choices") == 0)
            error = ParseChoices(section, value);
        else
            return false;
        return error.IsEmpty();
    });
    if (!error.IsEmpty())
        return error;
    if (m_choices.size() < 2)
        return "at least 2 choices are required";
    m_bCheckBoxMode = m_bRadioMode = FALSE;
    m_bListMode = TRUE;
    // Two choices without names become a check box, two with at least one name become radio
    // buttons, and three or more become a list. This has to precede the 'g' and 'u' steps, which
    // fill in names and add a choice.
    if (m_choices.size() == 2) {
        m_bListMode = FALSE;
        if (m_names[0].IsEmpty() && m_names[1].IsEmpty())
            m_bCheckBoxMode = TRUE;
        else
            m_bRadioMode = TRUE;
    }
    BOOL sort = FALSE;
    const CString letters = m_strUnknownFlags;
    m_strUnknownFlags.Empty();
    for (int i = 0; i < letters.GetLength(); ++i) {
        switch (letters[i]) {
        case 'R':
            m_nPromptFlags |= PROMPT_RADIO_ROW;
            // 'R' is 'r' plus the row bit. Exactly one of the three modes is on after either case,
            // and when several mode letters are given the last one decides.
            [[fallthrough]];
        case 'r':
            m_bRadioMode = TRUE;
            m_bCheckBoxMode = m_bListMode = FALSE;
            break;
        case 'l':
            m_bListMode = TRUE;
            m_bCheckBoxMode = m_bRadioMode = FALSE;
            break;
        case 'g':
            m_bShowGenotypes = TRUE;
            break;
        case 'o':
            m_bOtherValue = TRUE;
            break;
        case 's':
            sort = TRUE;
            break;
        case 'u':
            // Tested against the names as written, because the genotype text of 'g' is appended
            // only after this loop.
            if (FindString(m_names, "assumed", FALSE) >= 0)
                return "when 'u' flag given, you may not explicitly add an 'assumed' choice";
            m_bAddAssumedChoice = TRUE;
            break;
        default:
            m_strUnknownFlags += letters[i];
            break;
        }
    }
    if (m_bShowGenotypes) {
        const CGeneRulesSection& genes = *section.GetGenesSection();
        // Copies not carried get their own format bit only for an element without a sex letter.
        // The text shows the first alternative alone.
        const int format = HasSexLetter() ? FORMAT_NO_NAME | FORMAT_NO_RANGE_SYMBOL
                                          : FORMAT_NO_NAME | FORMAT_NO_RANGE_SYMBOL | FORMAT_NOT_CARRIED;
        for (std::size_t i = 0; i < m_choices.size(); ++i)
            m_names[int(i)] += " (" + FormatGenotype(m_choices[i][0], genes, format) + ")";
    }
    if (sort && !m_bCheckBoxMode)
        SortChoices();
    if (m_bAddAssumedChoice) {
        const CGenotypeChoice assumed(1);
        if (m_bListMode) {
            // In a list the assumed choice goes first, so all indices move up by one: a default of
            // 1 becomes 2. The entry for the other value goes last, with the same placeholder in
            // m_choices to keep it parallel to m_names.
            m_choices.insert(m_choices.begin(), assumed);
            m_names.InsertAt(0, "Assumed");
            m_nAssumedChoice = 0;
            if (m_nDefaultChoice >= 0)
                ++m_nDefaultChoice;
            if (m_bOtherValue) {
                m_choices.push_back(assumed);
                m_names.Add("Other Value:");
            }
        } else {
            // Outside a list it is appended, so the existing indices and the default stay valid;
            // with two written choices it gets index 2.
            m_choices.push_back(assumed);
            m_names.Add("Assumed");
            m_nAssumedChoice = static_cast<int>(m_choices.size()) - 1;
        }
    }
    return CString();
}

CString ParseSelectGenotypeLine(CGeneRulesSection& section, CStringArray& words, const CString& location)
{
    if (words.GetSize() < 2)
        return GeneticsMessage("%s, insufficient arguments for 'selectgenotype' line", location.GetString());
    const CString type = words[1];
    std::unique_ptr<CGenotypeSelectorElement> element;
    if (type.CompareNoCase("genes") == 0)
        element = std::make_unique<CSelectorChoiceElement>();
    else if (type.CompareNoCase("button") == 0)
        element = std::make_unique<CSelectorButtonElement>();
    else if (type.CompareNoCase("menu") == 0)
        element = std::make_unique<CSelectorMenuElement>();
    else if (type.CompareNoCase("genotype") == 0)
        element = std::make_unique<CSelectorGenotypePane>();
    else if (type.CompareNoCase("phenotype") == 0)
        element = std::make_unique<CSelectorPhenotypePane>();
    else if (type.CompareNoCase("assumedalleles") == 0)
        element = std::make_unique<CSelectorAssumedPane>();
    else if (type.CompareNoCase("tab") == 0)
        element = std::make_unique<CSelectorTabElement>();
    else
        return GeneticsMessage("%s, unknown element type '%s' for 'selectgenotype' line", location.GetString(),
                               type.GetString());
    // Drops the keyword and the type, leaving just the options for Parse.
    words.RemoveAt(0, 2);
    CString error = element->Parse(section, words);
    if (error.IsEmpty()) {
        // The cast gives null for a tab, which has no flag letters. A "flags" option on a tab is
        // therefore taken by nobody and is reported as an unknown option below.
        const CSelectorPromptElement* prompt = DYNAMIC_DOWNCAST(CSelectorPromptElement, element.get());
        if (prompt && !prompt->m_strUnknownFlags.IsEmpty())
            error = GeneticsMessage("unknown flag characters: '%s'", prompt->m_strUnknownFlags.GetString());
        else if (!words.IsEmpty())
            error = GeneticsMessage("unknown option(s): '%s'", words[0].GetString());
    }
    if (!error.IsEmpty())
        return GeneticsMessage("%s, error in 'selectgenotype' line: %s", location.GetString(), error.GetString());
    // The section is changed only here, after every check has passed; on an earlier return the
    // unique_ptr deletes the element.
    section.m_selector.push_back(std::move(element));
    return CString();
}
