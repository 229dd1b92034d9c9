// Buttons and menus of the Select Genotype pages: a click runs a list of actions that set
// the allele pair of a gene (or a polygene's value) or clear a gene, in clauses that may
// carry an "if" condition. Conditions are tested against the genotype as it was when the
// button was clicked, so an action never changes what a later clause sees.
#pragma once

#include "genetics/config/selector_elements.h"
#include "genetics/rules/allele_pairs.h"
#include "platform/base/cstring.h"

#include <vector>

class CGeneRulesSection;
class CWnd;
class ExpressionNode;

class CGenotypeAction {
public:
    // An error text, empty on success: "~" and a gene name clears the gene; an allele pair
    // or a polygene value sets it.
    CString Parse(const CGeneRulesSection& section, const char* text);
    void Apply(CAllelePairList& genotype) const;

    int m_nKind = 1;    // 0 clears a gene, 1 sets a pair
    CAllelePair m_pair; // what kind 1 sets
    UINT m_nGene = 0;   // what kind 0 clears
};

class CGenotypeActionClause {
public:
    CGenotypeActionClause() = default;
    CGenotypeActionClause(const CGenotypeActionClause& other);
    CGenotypeActionClause& operator=(const CGenotypeActionClause& other);
    ~CGenotypeActionClause();

    // "actions" or "actions if condition"; an error text.
    CString Parse(const CGeneRulesSection& section, const char* text);
    void Execute(const CGeneRulesSection& section, const CAllelePairList& snapshot, CAllelePairList& genotype) const;

    std::vector<CGenotypeAction> m_actions;
    ExpressionNode* m_pCondition = nullptr; // owned; none: always
};

class CGenotypeActionList {
public:
    // "clause;clause..." or, named, "name:clause;clause..."; an error text.
    CString Parse(const CGeneRulesSection& section, const char* text, BOOL named);
    void Execute(const CGeneRulesSection& section, const CAllelePairList& snapshot, CAllelePairList& genotype) const;

    std::vector<CGenotypeActionClause> m_clauses;
    CString m_strName;
};

// The base of the elements that show a command button.
class CSelectorCommandElement : public CSelectorLabelledElement {
    DECLARE_DYNAMIC(CSelectorCommandElement)
public:
    int CreateControl(const CGeneRulesSection& section, CPromptList& prompts, int sex, CAllelePairList& genotype,
                      std::vector<UINT>& pageGenes, const CString& defaultGroup) override;
    // The page's answer to a click on the element's button (control id within the page):
    // changes the genotype; snapshot is the genotype as it was before the click.
    virtual void OnClick(const CGeneRulesSection& section, CWnd* page, UINT controlId, const CAllelePairList& snapshot,
                         CAllelePairList& genotype) = 0;
};

class CSelectorButtonElement : public CSelectorCommandElement {
    DECLARE_DYNAMIC(CSelectorButtonElement)
public:
    CConfigItemBase* Clone() const override { return new CSelectorButtonElement(*this); }
    CString Parse(const CGeneRulesSection& section, CStringArray& tokens) override;
    void OnClick(const CGeneRulesSection& section, CWnd* page, UINT controlId, const CAllelePairList& snapshot,
                 CAllelePairList& genotype) override;

    CGenotypeActionList m_onClick;
};

class CSelectorMenuElement : public CSelectorCommandElement {
    DECLARE_DYNAMIC(CSelectorMenuElement)
public:
    CConfigItemBase* Clone() const override { return new CSelectorMenuElement(*this); }
    CString Parse(const CGeneRulesSection& section, CStringArray& tokens) override;
    // Pops up the named lists beside the button and runs the one chosen.
    void OnClick(const CGeneRulesSection& section, CWnd* page, UINT controlId, const CAllelePairList& snapshot,
                 CAllelePairList& genotype) override;

    std::vector<CGenotypeActionList> m_items;
};

// The menu text of a list's name: an ampersand shows as itself and marks no access key.
CString MenuTextOfName(const char* name);
