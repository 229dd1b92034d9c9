// The option dialogs of the genetic analyses over a set of records. Each settles, before it
// shows anything, which genes section applies (from the current record, or a mating's
// father), fills its lists of genes, polygenes or alleles from that section, and keeps none of
// its choices between openings. OK stays grey while nothing to analyse is chosen.
#pragma once

#include "controls/item_boxes.h"
#include "platform/collections/containers.h"
#include "records/common/record_scope.h"
#include "values/text/selection_expression.h"

#include <memory>
#include <vector>

class CGeneRulesSection;
class ExpressionNode;

constexpr UINT IDD_GENE_FREQUENCY_ANALYSIS = 839;
constexpr UINT IDD_COVARIANCE_RELATIVES = 834;
constexpr UINT IDD_COVARIANCE_TRAITS = 835;
constexpr UINT IDD_GENE_PROBABILITY_ANALYSIS = 840;

constexpr int IDC_ANALYSIS_SEX = 41423;
constexpr int IDC_ANALYSIS_ASSUMED = 41424;
constexpr int IDC_ALL_GENES_IN_CATEGORY = 41410;
constexpr int IDC_GENE_CATEGORY = 41411;
constexpr int IDC_SPECIFIC_GENES_TEXT = 41412;
constexpr int IDC_SPECIFIC_GENES = 41413;
constexpr int IDC_SELECT_GENES = 41414;
constexpr int IDC_RELATION = 41354;
constexpr int IDC_ORDER_DESCENDING = 41415;
constexpr int IDC_ORDER_ASCENDING = 41416;
constexpr int IDC_ALLELE_LIST = 41417;
constexpr int IDC_DISCRETE_ALLELE = 41418;
constexpr int IDC_ALLELE_MODE = 41419;
constexpr int IDC_GENERATIONS = 41420;
constexpr int IDC_POLYGENE = 41421;
constexpr int IDC_POLYGENE_LIST = 41422;

// The dialog ended before it was shown: no genes section applies to its record.
constexpr int kAnalysisDialogNoRules = 3;

class CGeneAnalysisDlg : public CRecordScopeDlg {
public:
    CGeneAnalysisDlg(UINT templateId, CWnd* parent, CRecordIndex* index, LONG current, int kind);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Finds the genes section from the scope's current record (a mating's or trial mating's
    // father); nothing once one is kept. Whether one is kept.
    BOOL DetermineGenesSection();
    // Whether the controls name something to analyse; OK follows it.
    virtual BOOL HasChoice() { return TRUE; }
    void UpdateOkButton();

    int m_nSex = 2;
    int m_nIncludeAssumed = 0;
    const CGeneRulesSection* m_pGenesSection = nullptr;
    int m_nInitialising = 0;
    CString m_strRecordTitle;
    int m_bHasAssumedCheckBox = 1;

protected:
    // Called for a click on a button or a changed edit of the dialog (not while initialising).
    virtual void OnControlChanged(int) { }
};

// Splits the text at blanks and commas (a parenthesised part stays whole) and looks each name
// up as a discrete gene of the section, exactly: the indexes of those found, in the order
// written; the message naming the others, empty when there are none.
CString ParseGeneList(const CGeneRulesSection& genes, const char* text, std::vector<int>& indexes);

class CGeneFrequencyAnalysisDlg : public CGeneAnalysisDlg {
public:
    CGeneFrequencyAnalysisDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind = CRecordScope::kAutomatic);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL HasChoice() override;
    void OnGeneChoice();
    void OnSelectGenes();

    int m_nCategory = 1;
    CString m_strGeneNames;
    std::vector<int> m_geneIndexes;
    int m_nGeneChoice = 0;

protected:
    void OnControlChanged(int id) override;
};

// One trait of the covariance dialogs: a polygene, or whether the genotype satisfies a
// genetic expression.
struct CAnalysisTrait {
    int kind = 0; // 0 a polygene, 1 an expression
    CString polygene;
    CString expressionText;
    std::unique_ptr<ExpressionNode> expression;
    // The controls: the two radio buttons, the polygene list and the expression edit.
    int polygeneButton, expressionButton, list, edit;
};

class CGeneExpressionAnalysisDlg : public CGeneAnalysisDlg {
public:
    CGeneExpressionAnalysisDlg(UINT templateId, CWnd* parent, CRecordIndex* index, LONG current, int kind);
    ~CGeneExpressionAnalysisDlg() override;

    BOOL OnInitDialog() override;
    BOOL HasChoice() override;
    void ExchangeTrait(CDataExchange* pDX, CAnalysisTrait& trait);
    void OnTraitChoice(CAnalysisTrait& trait);

    CStringArray m_polygeneNames;
    CStringArray m_polygeneTexts;
    std::vector<CAnalysisTrait*> m_traits;

protected:
    void OnControlChanged(int id) override;
};

class CCovarianceRelativesDlg : public CGeneExpressionAnalysisDlg {
public:
    CCovarianceRelativesDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind = CRecordScope::kAutomatic);
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nRelation = 0;
    CAnalysisTrait m_trait;
};

class CCovarianceTraitsDlg : public CGeneExpressionAnalysisDlg {
public:
    CCovarianceTraitsDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind = CRecordScope::kAllInIndex);
    void DoDataExchange(CDataExchange* pDX) override;

    CAnalysisTrait m_trait1;
    CAnalysisTrait m_trait2;
};

// The records and what to estimate for each: the probability of a discrete allele (present,
// homozygous or heterozygous) or a polygene's value, from this many generations of ancestors.
class CGeneProbabilityAnalysisDlg : public CGeneAnalysisDlg {
public:
    CGeneProbabilityAnalysisDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind = CRecordScope::kAutomatic);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL HasChoice() override;
    void OnAlleleOrPolygene();

    int m_nMode = 1;
    int m_nAlleleOrPolygene = 0;
    CString m_strPolygene;
    CString m_strAllele;
    int m_nGenerations = 3;
    int m_nOrder = 0;
    CStringArray m_polygeneNames;
    CStringArray m_polygeneTexts;
    CStringArray m_alleleSymbols;
    CStringArray m_alleleTexts;

protected:
    void OnControlChanged(int id) override;
};

// The polygene lists' display text: the name, and " - " and the description when it has one.
CString GeneDisplayText(const CGeneRulesSection& genes, int gene);
