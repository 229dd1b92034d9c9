// The Select Genotype window: the genotype of one individual picked with the check boxes,
// radio buttons, lists, buttons and menus a rules section describes in its "selectgenotype"
// lines. One page of controls is a dialog; several (one per tab, more than 13 elements of a
// tab continuing on further pages) a property sheet. Every page ends with the specified
// genotype, the assumed alleles and the computed phenotype, kept up to date as the user
// clicks; the genotype goes back to the caller only on OK.
#pragma once

#include "controls/prompts/prompt_dialogs.h"
#include "genetics/rules/allele_pairs.h"
#include "platform/base/cstring.h"

#include <vector>

class CGeneRulesSection;
class CGenotypeSelectorElement;

// A page of a sheet takes at most this many applicable elements; the next starts a
// continuation page.
constexpr int kSelectGenotypePageElements = 13;

// The controls of one page and the selector elements that made them.
class CGenotypePromptSet {
public:
    void Init(int sex, const CGeneRulesSection* ruleSet, const CGeneRulesSection* genes, CWnd* owner,
              CAllelePairList* working, CAllelePairList* otherGenes);

    void AddElementControl(CPromptList& prompts, CGenotypeSelectorElement* element, const CString& defaultGroup);
    // Once per page after its last element: the panes the page lacks, and its genes taken
    // out of the other genes genotype.
    void AddStandardPanes(CPromptList& prompts);
    // The working genotype as the page's enabled choices show it.
    void GatherGenotype(const CPromptList& prompts);
    void UpdatePanes(CPromptList& prompts);
    void OnPromptChanged(CPromptList& prompts, int index);

    int m_nSex = 0;
    const CGeneRulesSection* m_pRuleSet = nullptr;
    const CGeneRulesSection* m_pGenes = nullptr;
    CWnd* m_pOwner = nullptr;
    CAllelePairList* m_pWorking = nullptr;
    CAllelePairList* m_pOtherGenes = nullptr;
    std::vector<int> m_controls;
    std::vector<CGenotypeSelectorElement*> m_elements;
    int m_nSpecifiedPane = -1, m_nComputedPane = -1, m_nAssumedPane = -1;
    std::vector<UINT> m_pageGenes;
};

class CSelectGenotypeDlg : public CPromptDlg {
public:
    explicit CSelectGenotypeDlg(CWnd* parent);
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnPromptChanged(int index) override;
    // The page's controls, before its windows are made.
    void BuildControls();

    CGenotypePromptSet m_set;
    CAllelePairList m_working, m_otherGenes;
    int m_nSex = 0;
    const CGeneRulesSection* m_pRuleSet = nullptr;
    const CGeneRulesSection* m_pGenes = nullptr;
    CString m_strCaption;
    int m_nBuilt = 0;
};

class CSelectGenotypePage : public CPromptPage {
public:
    CSelectGenotypePage(UINT templateId, UINT captionId) : CPromptPage(templateId, captionId) { }
    BOOL OnSetActive() override;
    void OnPromptChanged(int index) override;

    CGenotypePromptSet m_set;
};

class CSelectGenotypeSheet : public CPromptSheet {
public:
    CSelectGenotypeSheet(const char* caption, CWnd* parent) : CPromptSheet(caption, parent) { }
    INT_PTR DoModal() override;
    CPromptPage* CreatePage(UINT templateId, UINT captionId) override;
    // Lays the applicable elements out on pages (tabs, continuation pages); the number made.
    int BuildPages();
    CSelectGenotypePage* GetPage(int index) const { return static_cast<CSelectGenotypePage*>(GetPromptPage(index)); }

    CAllelePairList m_working, m_otherGenes;
    int m_nSex = 0;
    const CGeneRulesSection* m_pRuleSet = nullptr;
    const CGeneRulesSection* m_pGenes = nullptr;
    const CPromptMetrics* m_pMetrics = nullptr;
    int m_nBuilt = 0;
};

// How many pages the rule set's elements make for the sex: a tab counts when an element
// after it applies; elements before the first tab make a page "General".
int CountSelectGenotypePages(const CGeneRulesSection& ruleSet, int sex);

class CSelectGenotypeLauncher {
public:
    explicit CSelectGenotypeLauncher(CWnd* parent);
    // 1 when the user chose with OK (m_genotype then holds the choice); 0 on Cancel or when
    // the rule set describes no page (after saying so).
    int ShowSelectGenotype();

    int m_nSex = 0;
    const CGeneRulesSection* m_pRuleSet = nullptr;
    const CGeneRulesSection* m_pGenes = nullptr;
    CAllelePairList m_genotype;
    CString m_strCaption;
    CWnd* m_pParent = nullptr;
    // Measures for the pages' layout in place of the system's (tests).
    const CPromptMetrics* m_pMetrics = nullptr;
};
