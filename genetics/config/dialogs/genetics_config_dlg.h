// The Genetics Configuration window: the rule sets of the current configuration, a test
// female and male whose typed genotypes show their phenotypes at once, and the predicted
// litter of the two as a report to copy or print; its buttons reload the configuration,
// edit "Genetics.Txt", show its notes, install a standard configuration, edit the
// background population defaults and pick a test genotype in the Select Genotype window.
#pragma once

#include "forms/printing/text_display_dlg.h"
#include "genetics/rules/allele_pairs.h"

class CGeneRulesSection;

constexpr UINT IDD_GENETICS_CONFIGURATION = 842;
enum : int {
    IDC_GENETICS_SELECT_FEMALE = 41431,
    IDC_GENETICS_SELECT_MALE = 41432,
    IDC_GENETICS_EDIT = 41434,
    IDC_GENETICS_FEMALE_GENOTYPE = 41435,
    IDC_GENETICS_MALE_GENOTYPE = 41436,
    IDC_GENETICS_RULE_SETS = 41437,
    IDC_GENETICS_PREDICT = 41438,
    IDC_GENETICS_FEMALE_PHENOTYPE = 41439,
    IDC_GENETICS_MALE_PHENOTYPE = 41440,
    IDC_GENETICS_POPULATION_DEFAULTS = 41441,
    IDC_GENETICS_RELOAD = 41442,
    IDC_GENETICS_NOTES = 41443,
    IDC_GENETICS_STANDARD = 41444,
};

class CGeneticsConfigDlg : public CTextDisplayDlg {
public:
    CGeneticsConfigDlg(CDatabaseDoc* document, CWnd* parent);

    // 0 without opening when the user declined the standard configuration offered first;
    // otherwise the dialog's result.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateControlsUI() override;

    void RefillRuleSets();
    // The selected rule set, none without a configuration or a selection.
    const CGeneRulesSection* SelectedRuleSet() const;
    void Recompute(int sex);
    // The report of mating the test female with the test male, LF line ends.
    CString BuildTestMatingReport();
    void WriteTestMatingReport();
    void SelectTestGenotype(int sex);
    void EditConfiguration();
    void ShowNotes();
    void ChooseStandard();
    void EditPopulationDefaultsCommand();
    void Reload();

    int m_nSuppress = 0;
    int m_valid[2] = {0, 0};
    CString m_entered[2], m_phenotype[2], m_assumed[2];
    CAllelePairList m_test[2];
};

// What Configure > Genetics... and the animal's Configure Genetics button open.
void RunGeneticsConfiguration(CDatabaseDoc* document, CWnd* parent);
