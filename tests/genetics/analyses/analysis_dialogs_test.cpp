// The genetic analysis dialogs: the specific-genes text read against the section, the gene
// frequency dialog's choices (the sorted category list still giving its number, OK grey while
// no gene is named), the Select Genes dialog, the covariance dialogs' traits (an expression
// forced when the section has no polygene, one that does not read keeps the dialog open), the
// dialog that cannot settle its genes section, and the scopes the commands start with.
#include "genetics/analyses/analysis_dialogs.h"

#include "animals/commands/analysis_commands.h"
#include "controls/item_select_dlg.h"
#include "genetics/analyses/analysis_runner.h"
#include "platform/testing/testing_dialogs.h"
#include "store/indexes/record_index.h"
#include "tests/database/criteria_helpers.h"
#include "tests/genetics/analyses/analyses_fixture.h"
#include "ui/messages/message_box_dlg.h"

namespace {

using namespace vl::testing;

// Three discrete genes, one of them a colour gene, and two polygenes, with a description on B and
// Weight so that lists can be checked with and without one. The rules apply to the breed
// "Standard" alone, so a test's animal needs that breed to get a genes section.
const char kGenes[] = "[genes Coat]\n"
                      "gene A A,a\n"
                      "gene B B,b\n"
                      "describe gene B Black or brown\n"
                      "colourgene C C,c\n"
                      "polygene Weight places=0\n"
                      "describe gene Weight Body weight\n"
                      "polygene Length places=0\n"
                      "[rules Standard]\nbaseon Coat\nusefor Breed=Standard\n";

// One discrete gene and no polygene; the rules are for all animals, so no breed has to be given.
const char kNoPolygenes[] = "[genes Plain]\ngene A A,a\n[rules Any]\nbaseon Plain\nusefor all\n";

class AnalysisDialogs : public GeneticAnalyses {
protected:
    // The dialog over all the animals, the first current.
    template <class Dialog> void Prepare(Dialog& dialog, DWORD current)
    {
        // Replaces the scope that the dialog's constructor chose. The record numbers live in the
        // fixture, whose address the scope is given, so they outlast the dialog; numbers below the
        // high water mark that are not allocated are passed over.
        dialog.m_pRegister = &Register();
        m_scopeRecords.RemoveAll();
        for (DWORD n = 0; n < DWORD(Register().m_nHighWater) && n < 64; ++n)
            if (Register().IsAllocated(LONG(n)))
                m_scopeRecords.Add(n);
        dialog.m_scope = CRecordScope(&Register(), &m_scopeRecords);
        dialog.m_scope.m_nCurrent = LONG(current);
    }
    static BOOL Enabled(CDialog* d, int id) { return d->GetDlgItem(id)->IsWindowEnabled(); }
    // Selects the combo box item that shows the text.
    static void Choose(CDialog* d, int id, const char* text)
    {
        CWnd* combo = d->GetDlgItem(id);
        // Searches from the top for the whole text, ignoring case. Two items that differ only in
        // case can't be told apart this way.
        const LRESULT at = combo->SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text));
        ASSERT_GE(at, 0) << text;
        combo->SendMessage(CB_SETCURSEL, WPARAM(at));
        // CB_SETCURSEL sends no notification to the parent, so the change is announced by hand;
        // without it the dialog would not react as it does to a user's choice.
        d->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo->GetSafeHwnd()));
    }
    int Gene(const char* name) { return Genes().FindGene(name); }
    // The next message box: its text as shown (a sentence) is recorded and it is closed with OK.
    void Box(VlDialogScript& script)
    {
        // Scripted handlers serve the dialogs in the order they open. A box that comes up while
        // another dialog's handler is running must therefore be queued after that handler.
        script.OnDialog([this](CDialog* d) {
            m_boxes.push_back(GetText(d, IDC_MSGBOX_TEXT).GetString());
            d->EndDialog(IDOK);
        });
    }
    std::vector<std::string> m_boxes;
};

TEST_F(AnalysisDialogs, SpecificGenesAreReadAsWrittenAndOthersNamed)
{
    ASSERT_EQ(UseConfiguration(kGenes), "");
    std::vector<int> genes;
    // A name, a comma, a parenthesised part holding a blank, a blank and a second name: three
    // items, the parenthesised one whole (and unknown); a polygene is no discrete gene.
    EXPECT_EQ(ParseGeneList(Genes(), "B,(A C) A", genes), "unknown discrete gene(s): (A C)");
    EXPECT_EQ(genes, (std::vector<int>{Gene("B"), Gene("A")}));
    // Names are case-sensitive, so 'b' is unknown although B exists. A name given twice is kept
    // twice, and unknown ones are collected while the known are still returned.
    EXPECT_EQ(ParseGeneList(Genes(), "C Weight b A A", genes), "unknown discrete gene(s): Weight, b");
    EXPECT_EQ(genes, (std::vector<int>{Gene("C"), Gene("A"), Gene("A")}));
    // The vector still holds the genes of the call before, so this also shows that it is emptied
    // first.
    EXPECT_EQ(ParseGeneList(Genes(), "  ", genes), "");
    EXPECT_TRUE(genes.empty());
}

TEST_F(AnalysisDialogs, GeneFrequencyChoices)
{
    ASSERT_EQ(UseConfiguration(kGenes), "");
    const DWORD star = Add(0, "AA", "Standard");
    CGeneFrequencyAnalysisDlg dialog(nullptr, nullptr, LONG(star));
    Prepare(dialog, star);
    // Each flag starts as the opposite of what is expected, so a handler that never ran can't pass
    // the test.
    BOOL okAtFirst = FALSE, okSpecificEmpty = TRUE, okNamed = FALSE, editAtFirst = TRUE;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        okAtFirst = Enabled(d, IDOK);
        editAtFirst = Enabled(d, IDC_SPECIFIC_GENES_TEXT);
        Choose(d, IDC_GENE_CATEGORY, ExpandedTerms("~Disease~ genes"));
        Click(d, IDC_SPECIFIC_GENES);
        okSpecificEmpty = Enabled(d, IDOK);
        TypeInto(d, IDC_SPECIFIC_GENES_TEXT, "B Length");
        okNamed = Enabled(d, IDOK);
        // The message box runs inside this click and is answered by the next handler in the
        // script; the click returns once the box is closed.
        Click(d, IDOK); // Length is a polygene: refused, the dialog stays
        SetText(d, IDC_SPECIFIC_GENES_TEXT, "B A");
        Click(d, IDOK);
    });
    Box(script);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(okAtFirst);
    EXPECT_FALSE(editAtFirst);
    EXPECT_FALSE(okSpecificEmpty);
    EXPECT_TRUE(okNamed);
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"Unknown discrete gene(s): Length. "}));
    EXPECT_EQ(dialog.m_nCategory, 7);
    EXPECT_EQ(dialog.m_nGeneChoice, 1);
    // The genes come in the order typed, not the section's, and the B of the refused first try is
    // not left in front of them.
    EXPECT_EQ(dialog.m_geneIndexes, (std::vector<int>{Gene("B"), Gene("A")}));
    EXPECT_EQ(dialog.m_pGenesSection, &Genes());
}

TEST_F(AnalysisDialogs, SelectGenesWritesTheChosenNames)
{
    ASSERT_EQ(UseConfiguration(kGenes), "");
    const DWORD star = Add(0, "AA", "Standard");
    CGeneFrequencyAnalysisDlg dialog(nullptr, nullptr, LONG(star));
    Prepare(dialog, star);
    std::vector<std::string> rows, preselected;
    CString written;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_SPECIFIC_GENES);
        SetText(d, IDC_SPECIFIC_GENES_TEXT, "Nothing B");
        // This click opens two dialogs in turn: the message naming what is unknown, then the
        // selection. The edit text is read after both have closed, when the new names have been
        // written into it.
        Click(d, IDC_SELECT_GENES);
        written = GetText(d, IDC_SPECIFIC_GENES_TEXT);
        Click(d, IDCANCEL);
    });
    Box(script);
    script.OnDialog([&](CDialog* d) {
        // The cast relies on the order of the script: the third dialog to open is the selection.
        auto* select = static_cast<CItemSelectDlg*>(d);
        for (int i = 0; i < select->m_saItems.GetSize(); ++i)
            rows.push_back(select->m_saItems[i].GetString());
        for (int i = 0; i < select->m_saSelectedTexts.GetSize(); ++i)
            preselected.push_back(select->m_saSelectedTexts[i].GetString());
        // Choose C and A instead.
        CWnd* list = d->GetDlgItem(IDC_MULTI_SELECT_LIST);
        // Index -1 with FALSE clears the whole selection, the preselected B included. Rows 0 and 2
        // are then A and C.
        list->SendMessage(LB_SETSEL, FALSE, LPARAM(-1));
        list->SendMessage(LB_SETSEL, TRUE, 0);
        list->SendMessage(LB_SETSEL, TRUE, 2);
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    // The polygenes Weight and Length are not offered. The rows show descriptions, but the names
    // alone go back into the edit: "A C".
    EXPECT_EQ(rows, (std::vector<std::string>{"A", "B - Black or brown", "C"}));
    EXPECT_EQ(preselected, (std::vector<std::string>{"B - Black or brown"}));
    EXPECT_EQ(written, "A C");
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"Unknown discrete gene(s): Nothing. "}));
}

TEST_F(AnalysisDialogs, NoRulesForTheRecordEndsTheDialogBeforeItShows)
{
    ASSERT_EQ(UseConfiguration(kGenes), "");
    // No rules in kGenes are for the breed "Other", so no genes section can be found for this
    // animal.
    const DWORD stray = Add(0, "AA", "Other");
    Animal(stray).SetTextField(kAnimalFieldName, "Stray");
    CGeneFrequencyAnalysisDlg dialog(nullptr, nullptr, LONG(stray));
    Prepare(dialog, stray);
    VlDialogScript script;
    // The message box is the one dialog scripted. Its recorded text and the finished script show
    // that it was the one that appeared.
    Box(script);
    // A return value of its own lets the caller tell this end from a cancelled dialog.
    EXPECT_EQ(dialog.DoModal(), kAnalysisDialogNoRules);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"Cannot determine gene rules for 'Stray'. "}));
}

TEST_F(AnalysisDialogs, RelativesTraitIsAnExpressionWithoutPolygenes)
{
    ASSERT_EQ(UseConfiguration(kNoPolygenes), "");
    const DWORD first = Add(0, "AA");
    CCovarianceRelativesDlg dialog(nullptr, nullptr, LONG(first));
    Prepare(dialog, first);
    BOOL polygeneButton = TRUE, okEmpty = TRUE, okTyped = FALSE;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        polygeneButton = Enabled(d, 41356);
        okEmpty = Enabled(d, IDOK);
        Choose(d, IDC_RELATION, "Half Siblings");
        TypeInto(d, 41352, "A,- and");
        // OK depends on there being some text, not on whether it reads: "A,- and" lacks its second
        // operand, yet OK is live and the expression is refused when it is clicked.
        okTyped = Enabled(d, IDOK);
        Click(d, IDOK); // does not read: stays
        SetText(d, 41352, "A,-");
        Click(d, IDOK);
    });
    Box(script);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_FALSE(polygeneButton);
    EXPECT_FALSE(okEmpty);
    EXPECT_TRUE(okTyped);
    ASSERT_EQ(m_boxes.size(), 1u);
    // A search from position 0 that must give 0 is a test of the beginning; the reason after the
    // dash is left open, so its wording may change.
    EXPECT_EQ(m_boxes[0].rfind("Invalid genetic expression 'A,- and' - ", 0), 0u) << m_boxes[0];
    EXPECT_EQ(dialog.m_nRelation, 5);
    EXPECT_EQ(dialog.m_trait.kind, 1);
    // Exactly one side of the trait is filled: an expression leaves the polygene name empty, and
    // in the next test a polygene leaves the expression empty.
    EXPECT_TRUE(dialog.m_trait.polygene.IsEmpty());
    ASSERT_TRUE(dialog.m_trait.expression);
}

TEST_F(AnalysisDialogs, TraitsStartOnTheFirstPolygene)
{
    ASSERT_EQ(UseConfiguration(kGenes), "");
    const DWORD star = Add(0, "AA", "Standard");
    CCovarianceTraitsDlg dialog(nullptr, nullptr, LONG(star));
    Prepare(dialog, star);
    CString shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        shown = GetText(d, 41359);
        // Length has no description, so its item is the bare name and an exact search finds it;
        // Weight would need "Weight - Body weight".
        Choose(d, 41360, "Length");
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, "Weight - Body weight");
    // The first trait was not touched, so it keeps what the dialog started with, stored as the
    // name without its description.
    EXPECT_EQ(dialog.m_trait1.polygene, "Weight");
    EXPECT_EQ(dialog.m_trait2.polygene, "Length");
    EXPECT_FALSE(dialog.m_trait1.expression);
}

// The commands start where the list stands: its tagged records, else the register's, else
// all listed; the traits always on all listed.
TEST_F(AnalysisDialogs, CommandsStartingScopes)
{
    ASSERT_EQ(UseConfiguration(kGenes), "");
    const DWORD a = Add(0, "AA", "Standard"), b = Add(1, "Aa", "Standard"), c = Add(0, "aa", "Standard");
    Animal(a).SetTextField(kAnimalFieldName, "Ash");
    Animal(b).SetTextField(kAnimalFieldName, "Birch");
    Animal(c).SetTextField(kAnimalFieldName, "Cedar");
    using namespace testcriteria;
    CSelectionCriteria ashOrBirch;
    ashOrBirch.AddCondition(TextCondition(kAnimalFieldName, "A", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
    ashOrBirch.AddCondition(TextCondition(kAnimalFieldName, "B", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
    // In this mode one condition is enough, so the index lists Ash and Birch and leaves Cedar out.
    ashOrBirch.m_nMode = CSelectionCriteria::kRelaxed;
    Register().AddIndex(std::make_unique<CRecordIndex>("ab", "A and B", &Register(),
                                                       OrderOf({TextKey(kAnimalFieldName)}), ashOrBirch, FALSE, FALSE,
                                                       -1),
                        0);
    CRecordIndex* index = Register().GetIndex("ab");
    ASSERT_NE(index, nullptr);
    // Builds the three dialogs anew on each call, because the constructor chooses the scope from
    // the tags as they stand; none of them has to be shown. The order is gene frequency,
    // relatives, traits.
    auto kinds = [&] {
        return std::vector<int>{CGeneFrequencyAnalysisDlg(nullptr, index, LONG(a)).m_scope.m_nKind,
                                CCovarianceRelativesDlg(nullptr, index, LONG(a)).m_scope.m_nKind,
                                CCovarianceTraitsDlg(nullptr, index, LONG(a)).m_scope.m_nKind};
    };
    EXPECT_EQ(kinds(),
              (std::vector<int>{CRecordScope::kAllInIndex, CRecordScope::kAllInIndex, CRecordScope::kAllInIndex}));
    ASSERT_EQ(index->GetCount(), 2);
    // Cedar is tagged but not in the index, so the index has no tagged record and the first two
    // dialogs fall back on the register's tags.
    Register().SetTagged(LONG(c), TRUE); // tagged, not listed
    EXPECT_EQ(kinds(),
              (std::vector<int>{CRecordScope::kTaggedInRegister, CRecordScope::kTaggedInRegister,
                                CRecordScope::kAllInIndex}));
    // Now Birch is tagged and listed, and the index's own tags win although Cedar is still tagged
    // in the register.
    Register().SetTagged(LONG(b), TRUE);
    EXPECT_EQ(
        kinds(),
        (std::vector<int>{CRecordScope::kTaggedInIndex, CRecordScope::kTaggedInIndex, CRecordScope::kAllInIndex}));
    EXPECT_EQ(GeneticAnalysisTitle(kCmdCovarianceTraits), "Covariance Analysis Between Traits");
    EXPECT_EQ(GeneticAnalysisTitle(kCmdGeneFrequencyAnalysis), "Gene Frequency Analysis");
}

} // namespace

namespace {

// The allele list holds every allele of every discrete gene; with no polygene in the section,
// choosing "Polygene:" leaves nothing to analyse and OK goes grey.
TEST_F(AnalysisDialogs, GeneProbabilityChoices)
{
    ASSERT_EQ(UseConfiguration(kNoPolygenes), "");
    const DWORD first = Add(0, "AA");
    CGeneProbabilityAnalysisDlg dialog(nullptr, nullptr, LONG(first));
    Prepare(dialog, first);
    CString shown;
    BOOL okAtFirst = FALSE, okPolygene = TRUE, polygeneList = TRUE, okBack = FALSE;
    int alleles = 0;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        shown = GetText(d, IDC_ALLELE_LIST);
        alleles = int(d->GetDlgItem(IDC_ALLELE_LIST)->SendMessage(CB_GETCOUNT));
        okAtFirst = Enabled(d, IDOK);
        // Choosing the polygene side greys its list as well as OK, and going back to the allele
        // side must make OK live again.
        Click(d, IDC_POLYGENE);
        okPolygene = Enabled(d, IDOK);
        polygeneList = Enabled(d, IDC_POLYGENE_LIST);
        Click(d, IDC_DISCRETE_ALLELE);
        okBack = Enabled(d, IDOK);
        // The list is in the gene's order, and finding an item's text ignores case: "a" by place.
        d->GetDlgItem(IDC_ALLELE_LIST)->SendMessage(CB_SETCURSEL, 1);
        Choose(d, IDC_ALLELE_MODE, "Allele Homozygous");
        Click(d, IDC_ORDER_ASCENDING);
        // One above the highest number allowed. The refusal must leave the dialog open, so that
        // the 5 can be entered and accepted.
        SetText(d, IDC_GENERATIONS, "17");
        Click(d, IDOK); // out of range: stays
        SetText(d, IDC_GENERATIONS, "5");
        Click(d, IDOK);
    });
    // Queued after the dialog's own handler because the box opens during its first click on OK.
    // Done() below then proves that the refusal was shown.
    script.AnswerMessageBox(IDOK, "between 1 and 16");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_EQ(shown, "A");
    EXPECT_EQ(alleles, 2);
    EXPECT_TRUE(okAtFirst);
    EXPECT_FALSE(okPolygene);
    EXPECT_FALSE(polygeneList);
    EXPECT_TRUE(okBack);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(dialog.m_strAllele, "a");
    EXPECT_TRUE(dialog.m_strPolygene.IsEmpty());
    EXPECT_EQ(dialog.m_nMode, 2);
    EXPECT_EQ(dialog.m_nOrder, 1);
    EXPECT_EQ(dialog.m_nGenerations, 5);
    // The script never touches the sex, so this is the value the dialog starts with.
    EXPECT_EQ(dialog.m_nSex, 2);
}

} // namespace
