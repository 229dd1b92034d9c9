// The Select Genotype pages as a section describes them in its "selectgenotype" lines: one
// element per line, in line order. Tabs begin pages; the three panes show the specified
// genotype, the assumed alleles and the computed phenotype; a "genes" element offers
// choices of alleles as a check box, radio buttons or a drop-down list; buttons and menus
// (selector_actions.h) change several alleles in one click.
#pragma once

#include "core/containers/owning_array.h"
#include "genetics/rules/allele_pairs.h"
#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

#include <functional>
#include <vector>

class CGeneRulesSection;
class CPromptList;

// Cuts an option token at the first separator: every double quote removed, white space
// trimmed, key and value trimmed again. Without a separator the key is empty.
void SplitOption(const char* token, const char* separator, CString& key, CString& value);
// Calls take(key, value) for each option token in order; a token it takes (answers true) is
// removed, the others stay for the classes further along.
void TakeSelectorOptions(CStringArray& tokens, const std::function<bool(const CString&, const CString&)>& take);

class CGenotypeSelectorElement : public CConfigItemBase {
    DECLARE_DYNAMIC(CGenotypeSelectorElement)
public:
    // Reads the element's options from the tokens, removing each token it takes; an error
    // text, empty on success.
    virtual CString Parse(const CGeneRulesSection& section, CStringArray& tokens);
    // Whether the element shows on a page for an individual of the sex (0, 1, or 2 for
    // not given).
    virtual BOOL IsApplicable(const CGeneRulesSection& section, int sex) const;
    // Adds the element's control to the page's prompts: the new prompt's index, or -1 when
    // it adds none. genotype is the page's working genotype, pageGenes the genes the page's
    // choices set (the element appends its own), defaultGroup the group the page's first
    // control begins when the element names none.
    virtual int CreateControl(const CGeneRulesSection& section, CPromptList& prompts, int sex,
                              CAllelePairList& genotype, std::vector<UINT>& pageGenes, const CString& defaultGroup);
    CGenotypeSelectorElement* CloneElement() const { return static_cast<CGenotypeSelectorElement*>(Clone()); }
};

class CSelectorTabElement : public CGenotypeSelectorElement {
    DECLARE_DYNAMIC(CSelectorTabElement)
public:
    CConfigItemBase* Clone() const override { return new CSelectorTabElement(*this); }
    CString Parse(const CGeneRulesSection& section, CStringArray& tokens) override;

    CString m_strLabel; // the page's title; an empty label begins no page
    CString m_strGroup; // the page's default group
};

// An element that makes one control on a page.
class CSelectorPromptElement : public CGenotypeSelectorElement {
    DECLARE_DYNAMIC(CSelectorPromptElement)
public:
    CString Parse(const CGeneRulesSection& section, CStringArray& tokens) override;
    BOOL IsApplicable(const CGeneRulesSection& section, int sex) const override;

    UINT m_nPromptFlags = 0;
    CString m_strHelp;
    CString m_strGroup;        // the title of a group box the control begins
    CString m_strUnknownFlags; // "flags" letters no class of the element knows
};

class CSelectorGenotypePane : public CSelectorPromptElement {
    DECLARE_DYNAMIC(CSelectorGenotypePane)
public:
    CConfigItemBase* Clone() const override { return new CSelectorGenotypePane(*this); }
    int CreateControl(const CGeneRulesSection& section, CPromptList& prompts, int sex, CAllelePairList& genotype,
                      std::vector<UINT>& pageGenes, const CString& defaultGroup) override;
};

class CSelectorPhenotypePane : public CSelectorPromptElement {
    DECLARE_DYNAMIC(CSelectorPhenotypePane)
public:
    CConfigItemBase* Clone() const override { return new CSelectorPhenotypePane(*this); }
    int CreateControl(const CGeneRulesSection& section, CPromptList& prompts, int sex, CAllelePairList& genotype,
                      std::vector<UINT>& pageGenes, const CString& defaultGroup) override;
};

class CSelectorAssumedPane : public CSelectorPromptElement {
    DECLARE_DYNAMIC(CSelectorAssumedPane)
public:
    CConfigItemBase* Clone() const override { return new CSelectorAssumedPane(*this); }
    int CreateControl(const CGeneRulesSection& section, CPromptList& prompts, int sex, CAllelePairList& genotype,
                      std::vector<UINT>& pageGenes, const CString& defaultGroup) override;
};

// An element with a label, shown to one sex only or greyed for one.
class CSelectorLabelledElement : public CSelectorPromptElement {
    DECLARE_DYNAMIC(CSelectorLabelledElement)
public:
    CString Parse(const CGeneRulesSection& section, CStringArray& tokens) override;
    BOOL HasSexLetter() const { return m_bGreyedForMales || m_bGreyedForFemales || m_bOnlyFemales || m_bOnlyMales; }
    BOOL IsApplicable(const CGeneRulesSection& section, int sex) const override;
    // The start every labelled control shares: -1 when the element does not apply to the
    // sex, else 0 with the prompt flags (greyed for the other sex) and the group to use.
    int BeginControl(const CGeneRulesSection& section, int sex, const CString& defaultGroup, DWORD& flags,
                     CString& group) const;

    CString m_strLabel;
    BOOL m_bGreyedForMales = FALSE;   // "f"
    BOOL m_bGreyedForFemales = FALSE; // "m"
    BOOL m_bOnlyFemales = FALSE;      // "F"
    BOOL m_bOnlyMales = FALSE;        // "M"
};

// One choice: its alternatives; the first is the choice's own alleles, the others only widen
// what the choice is recognised in.
using CGenotypeChoice = std::vector<CAllelePairList>;

class CSelectorChoiceElement : public CSelectorLabelledElement {
    DECLARE_DYNAMIC(CSelectorChoiceElement)
public:
    CSelectorChoiceElement() = default;
    CSelectorChoiceElement(const CSelectorChoiceElement& other);
    CConfigItemBase* Clone() const override { return new CSelectorChoiceElement(*this); }
    CString Parse(const CGeneRulesSection& section, CStringArray& tokens) override;
    int CreateControl(const CGeneRulesSection& section, CPromptList& prompts, int sex, CAllelePairList& genotype,
                      std::vector<UINT>& pageGenes, const CString& defaultGroup) override;

    // The choice the genotype shows: the first alternative all of whose pairs the genotype
    // holds, first as written, then with each pair's two alleles in either order; -1 when
    // none matches.
    int FindMatchingChoice(const CGeneRulesSection& section, const CAllelePairList& genotype) const;
    // Makes the control show the genotype; a genotype that matches no choice leaves it as it was.
    void UpdateControl(const CGeneRulesSection& section, const CAllelePairList& genotype, CPromptList& prompts,
                       int index) const;
    // The alleles of what the control shows: the chosen choice's first alternative, or the
    // value typed as the other value (no pairs when it cannot be read). The list is the
    // element's own.
    const CAllelePairList& GetChosenAlleles(const CPromptList& prompts, const CGeneRulesSection& section, int index);
    // The element's genes of the genotype as the other value's box writes them.
    CString FormatOtherValue(const CGeneRulesSection& section, const CAllelePairList& genotype) const;
    // The format bits of the value texts: a single polygene's bare value, not-carried copies
    // as "!" unless the element is for one sex.
    int OtherValueFormat() const;
    BOOL IsListWithOtherValue() const { return m_bListMode && m_bOtherValue; }

    BOOL m_bAddAssumedChoice = FALSE; // "u"
    BOOL m_bShowGenotypes = FALSE;    // "g"
    std::vector<CGenotypeChoice> m_choices;
    CStringArray m_names; // parallel to the choices; a name may be empty
    int m_nDefaultChoice = -1;
    int m_nAssumedChoice = -1;
    BOOL m_bCheckBoxMode = FALSE;
    BOOL m_bRadioMode = FALSE;
    BOOL m_bListMode = FALSE;
    BOOL m_bOtherValue = FALSE; // "o"
    CString m_strOtherHelp;
    std::vector<UINT> m_genes; // filled when a page is built with the element
    BOOL m_bSinglePolygene = FALSE;
    CAllelePairList m_otherValueAlleles;
    int m_nSex = 2;

private:
    CString ParseChoices(const CGeneRulesSection& section, const CString& value);
    void SortChoices();
};

// Reads one "selectgenotype" line (its words after the keyword) into a new element at the
// end of the section's list; an error text with the line's location, empty on success.
CString ParseSelectGenotypeLine(CGeneRulesSection& section, CStringArray& words, const CString& location);
