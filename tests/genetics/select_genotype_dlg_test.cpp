// The Select Genotype window: how a section's elements are laid out on pages (13 to a page,
// continuation pages titled with the tab and a number, tabs with nothing for the sex left
// out), the panes every page ends with, and the genotype handed back on OK or kept on Cancel.
#include "database/document/register_parts.h"
#include "genetics/config/dialogs/genetics_windows.h"
#include "genetics/config/dialogs/select_genotype_dlg.h"
#include "genetics/config/selector_elements.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/genetics/genetics_animals_fixture.h"
#include "tests/genetics/genetics_fixture.h"
#include "tests/genetics/message_recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace vl::testing;

// Measures worked by hand: every character 6 by 8 pixels.
CPromptMetrics HandMetrics()
{
    CPromptMetrics m;
    m.unit = 8;
    m.groupMargins = CRect(6, 12, 6, 6);
    m.labelOffset = 2;
    m.baseUnitX = 4;
    m.baseUnitY = 8;
    m.measureText = [](const CString& text) { return CSize(6 * text.GetLength(), 8); };
    m.averageChar = CSize(6, 8);
    return m;
}

// A lead element before any tab, a "Coat" tab of 14 genes, and an "Eyes" tab for females.
std::string ManyGenes(bool withEyes, bool withLead)
{
    std::string text = "[genes Many]\ngene E E,e\n";
    for (int g = 1; g <= 14; ++g)
        text += "gene G" + std::to_string(g) + " P" + std::to_string(g) + ",p" + std::to_string(g) + "\n";
    if (withLead)
        text += "selectgenotype genes label=Lead choices=Dark:E,E|Light:e,e\n";
    text += "selectgenotype tab label=Coat group=Pigment\n";
    for (int g = 1; g <= 14; ++g) {
        const std::string n = std::to_string(g);
        text += "selectgenotype genes label=G" + n + " choices=:P" + n + ",P" + n + "|:p" + n + ",p" + n + "\n";
    }
    if (withEyes)
        text += "selectgenotype tab label=Eyes\nselectgenotype genes label=Eye flags=F choices=Dark:E,E|Light:e,e\n";
    return text;
}

// The labels of a page's prompts, and the group of each one that begins a group box.
std::vector<std::string> Labels(const CPromptList& prompts)
{
    std::vector<std::string> labels;
    for (int i = 0; i < prompts.GetCount(); ++i) {
        const CPromptControl* p = prompts.GetPrompt(i);
        std::string label = p->m_strLabel.GetString();
        if (p->m_nFlags & PROMPT_GROUP_START)
            label += " [" + std::string(p->m_strGroup.GetString()) + "]";
        labels.push_back(label);
    }
    return labels;
}

TEST(SelectGenotype, PagesCountedForTheSex)
{
    LoadedGenetics many(ManyGenes(true, true));
    ASSERT_EQ(many.error, "");
    struct Case {
        int sex;
        int pages;
    };
    // General, Coat and, for a female only, Eyes; continuation pages never count.
    for (const Case& c : {Case{0, 3}, Case{1, 2}, Case{2, 2}})
        EXPECT_EQ(CountSelectGenotypePages(many.Section(), c.sex), c.pages) << "sex " << c.sex;
    LoadedGenetics coatOnly(ManyGenes(false, false));
    EXPECT_EQ(CountSelectGenotypePages(coatOnly.Section(), 1), 1);
    LoadedGenetics none("[genes Plain]\ngene A A,a\nselectgenotype tab label=Empty\n"
                        "selectgenotype genes flags=M label=A choices=Dark:A,A|Light:a,a\n");
    EXPECT_EQ(CountSelectGenotypePages(none.Section(), 0), 0);
    EXPECT_EQ(CountSelectGenotypePages(none.Section(), 1), 1);
}

TEST(SelectGenotype, ThirteenElementsToAPageThenAContinuationPage)
{
    VlEnsureGuiEngine();
    LoadedGenetics many(ManyGenes(true, true));
    ASSERT_EQ(many.error, "");
    CSelectGenotypeSheet sheet("Select Genotype", nullptr);
    sheet.m_nSex = kGeneticsMale; // the Eyes tab is for females: no page
    sheet.m_pRuleSet = &many.Section();
    sheet.m_pGenes = &many.Section();
    const CPromptMetrics metrics = HandMetrics();
    sheet.m_pMetrics = &metrics;
    ASSERT_EQ(sheet.BuildPages(), 3);
    const std::vector<std::string> titles = {sheet.GetPage(0)->m_strTitle.GetString(),
                                             sheet.GetPage(1)->m_strTitle.GetString(),
                                             sheet.GetPage(2)->m_strTitle.GetString()};
    EXPECT_EQ(titles, (std::vector<std::string>{"General", "Coat", "Coat 2"}));
    const std::vector<std::string> panes = {"Specified genotype:", "Assumed genotype:", "Computed phenotype:"};
    auto withPanes = [&](std::vector<std::string> labels) {
        labels.insert(labels.end(), panes.begin(), panes.end());
        return labels;
    };
    // The first element of every page begins the page's group box.
    EXPECT_EQ(Labels(sheet.GetPage(0)->m_prompts), withPanes({"Lead [Genes]"}));
    std::vector<std::string> coat = {"G1 [Pigment]"};
    for (int g = 2; g <= 13; ++g)
        coat.push_back("G" + std::to_string(g));
    EXPECT_EQ(Labels(sheet.GetPage(1)->m_prompts), withPanes(coat));
    EXPECT_EQ(Labels(sheet.GetPage(2)->m_prompts), withPanes({"G14 [Pigment]"}));

    // Shown as a sheet, each page has its tab.
    VlDialogScript script;
    CString tab2;
    script.OnDialog([&](CDialog* d) {
        tab2 = static_cast<CPropertySheet*>(d)->GetTabText(2);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_STREQ(tab2, "Coat 2");
}

TEST(SelectGenotype, OneTabMakesOneDialogWithEveryControl)
{
    VlEnsureGuiEngine();
    LoadedGenetics coatOnly(ManyGenes(false, false));
    ASSERT_EQ(coatOnly.error, "");
    CSelectGenotypeDlg dlg(nullptr);
    dlg.m_pRuleSet = &coatOnly.Section();
    dlg.m_pGenes = &coatOnly.Section();
    dlg.BuildControls();
    // 14 check boxes and the three panes; the tab's group goes to the first.
    const std::vector<std::string> labels = Labels(dlg.m_prompts);
    ASSERT_EQ(labels.size(), 17u);
    EXPECT_EQ(labels[0], "G1 [Pigment]");
    EXPECT_EQ(labels[13], "G14");
    EXPECT_EQ(labels[16], "Computed phenotype:");
}

// A rules section whose page shows the colour gene B as a list, the dilution gene D as a
// check box of three states and a button that makes the colour brown; W is on no page. The
// genes section leads every genotype to the rules section.
const char kStandard[] = "[genes Coat]\n"
                         "colourgene B B,b\n"
                         "colourgene D D,d\n"
                         "gene W W,w\n"
                         "colourgene X XO,Xo\n"
                         "X-link X\n"
                         "always goto Standard\n"
                         "[rules Standard]\n"
                         "baseon Coat\n"
                         "B,- means Black\n"
                         "b,b means Brown\n"
                         "Black and D,- say Black\n"
                         "Black and d,d say Blue\n"
                         "Brown and D,- say Chocolate\n"
                         "Brown and d,d say Lilac\n"
                         "D,D assumed\n"
                         "selectgenotype genes label=Colour choices=Black:B,B|Carrier:B,b|Brown:b,b\n"
                         "selectgenotype genes label=Dilute flags=u choices=:D,D;D,d|:d,d\n"
                         "selectgenotype genes label=Orange flags=luo choices=Orange:XO,XO|Plain:Xo,Xo\n"
                         "selectgenotype button label=Brown onclick=b,b\n";

struct StandardWindow {
    StandardWindow() : genetics(kStandard)
    {
        EXPECT_EQ(genetics.error, "");
        rules = genetics.configuration.FindSection("Standard");
    }
    CAllelePairList Genotype(const char* text, int sex)
    {
        CAllelePairList list;
        EXPECT_EQ(Read(list, *rules, text, sex), "");
        return list;
    }
    LoadedGenetics genetics;
    const CGeneRulesSection* rules = nullptr;
};

TEST(SelectGenotype, PanesFollowTheClicksAndOkHandsTheGenotypeBack)
{
    VlEnsureGuiEngine();
    StandardWindow w;
    ASSERT_NE(w.rules, nullptr);
    CSelectGenotypeLauncher launcher(nullptr);
    launcher.m_nSex = kGeneticsFemale;
    launcher.m_pRuleSet = w.rules;
    launcher.m_pGenes = w.rules->GetGenesSection();
    launcher.m_genotype = w.Genotype("Bb Ww", kGeneticsFemale);
    const CPromptMetrics metrics = HandMetrics();
    launcher.m_pMetrics = &metrics;
    VlDialogScript script;
    std::string colour, specified, assumed, computed, afterSpecified, afterComputed, afterColour;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = static_cast<CSelectGenotypeDlg*>(d);
        CPromptList& p = dlg->m_prompts;
        colour = p.GetChoiceValue(dlg->m_set.m_controls[0]).GetString();
        specified = p.GetText(dlg->m_set.m_nSpecifiedPane).GetString();
        assumed = p.GetText(dlg->m_set.m_nAssumedPane).GetString();
        computed = p.GetText(dlg->m_set.m_nComputedPane).GetString();
        Click(d, p.GetButtonId(dlg->m_set.m_controls[3]));
        VlPumpPendingMessages();
        afterColour = p.GetChoiceValue(dlg->m_set.m_controls[0]).GetString();
        afterSpecified = p.GetText(dlg->m_set.m_nSpecifiedPane).GetString();
        afterComputed = p.GetText(dlg->m_set.m_nComputedPane).GetString();
        Click(d, IDOK);
    });
    EXPECT_EQ(launcher.ShowSelectGenotype(), 1);
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    EXPECT_EQ(colour, "Carrier");
    // B from the list, no D (the check box shows Assumed), W on no page in parentheses.
    EXPECT_EQ(specified, "Bb (Ww)");
    EXPECT_EQ(assumed, "DD");
    EXPECT_EQ(computed, "Black");
    EXPECT_EQ(afterColour, "Brown");
    EXPECT_EQ(afterSpecified, "bb (Ww)");
    EXPECT_EQ(afterComputed, "Chocolate");
    // W comes back as it went in.
    EXPECT_EQ(Written(launcher.m_genotype, *w.rules), "bb Ww");
}

// The computed phenotype is the one a mating's offspring of that genotype would be given:
// the genes section sends brown animals to a rule set of their own, which names them.
TEST(SelectGenotype, TheComputedPhenotypeComesFromTheRuleSetTheGenesSectionLeadsTo)
{
    VlEnsureGuiEngine();
    LoadedGenetics genetics("[genes Coat]\ncolourgene B B,b\nb,b goto Brownish\nalways goto Standard\n"
                            "[rules Brownish]\nbaseon Coat\nb,b say Chocolate\n"
                            "[rules Standard]\nbaseon Coat\nB,- say Black\n"
                            "selectgenotype button label=Brown onclick=b,b\n");
    ASSERT_EQ(genetics.error, "");
    const CGeneRulesSection* rules = genetics.configuration.FindSection("Standard");
    ASSERT_NE(rules, nullptr);
    CSelectGenotypeLauncher launcher(nullptr);
    launcher.m_nSex = kGeneticsFemale;
    launcher.m_pRuleSet = rules;
    launcher.m_pGenes = rules->GetGenesSection();
    ASSERT_EQ(Read(launcher.m_genotype, *rules, "Bb", kGeneticsFemale), "");
    const CPromptMetrics metrics = HandMetrics();
    launcher.m_pMetrics = &metrics;
    VlDialogScript script;
    std::string before, after;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = static_cast<CSelectGenotypeDlg*>(d);
        CPromptList& p = dlg->m_prompts;
        before = p.GetText(dlg->m_set.m_nComputedPane).GetString();
        Click(d, p.GetButtonId(dlg->m_set.m_controls[0]));
        VlPumpMessagesUntil([&] { return p.GetText(dlg->m_set.m_nComputedPane) != before.c_str(); });
        after = p.GetText(dlg->m_set.m_nComputedPane).GetString();
        Click(d, IDCANCEL);
    });
    launcher.ShowSelectGenotype();
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    EXPECT_EQ(before, "Black");
    EXPECT_EQ(after, "Chocolate");
}

// Waits for the popup menu a menu element tracks: notes where it shows, then chooses its first
// item with Down and Return, and closes it with Escape if that left it open (greyed items).
class CMenuChooser : public CWnd {
public:
    void OnTimer(UINT_PTR) override
    {
        const std::vector<VlShownMenu> shown = VlShownMenus();
        if (shown.empty())
            return;
        if (!chose) {
            where = shown[0].screen;
            chose = true;
            VlSendKeyToMenu(VK_DOWN);
            VlSendKeyToMenu(VK_RETURN);
        } else {
            VlSendKeyToMenu(VK_ESCAPE);
        }
    }
    bool chose = false;
    RECT where{};
};

// Two tabs make a sheet. The Presets menu on its first page pops up at the top right corner
// of its button and offers its lists to be chosen: its first, "Brown", makes the colour b,b.
TEST(SelectGenotype, AMenuOnAPageOfTheSheetOffersItsListsBesideItsButton)
{
    VlEnsureGuiEngine();
    LoadedGenetics genetics("[genes Coat]\ncolourgene B B,b\ngene W W,w\n"
                            "[rules Standard]\nbaseon Coat\n"
                            "selectgenotype tab label=Colour\n"
                            "selectgenotype genes label=Colour choices=Black:B,B|Carrier:B,b|Brown:b,b\n"
                            "selectgenotype menu label=Presets items=\"Brown:b,b|Black:B,B\"\n"
                            "selectgenotype tab label=White\n"
                            "selectgenotype genes label=White choices=:W,W|:w,w\n");
    ASSERT_EQ(genetics.error, "");
    const CGeneRulesSection* rules = genetics.configuration.FindSection("Standard");
    ASSERT_NE(rules, nullptr);
    CSelectGenotypeLauncher launcher(nullptr);
    launcher.m_nSex = kGeneticsFemale;
    launcher.m_pRuleSet = rules;
    launcher.m_pGenes = rules->GetGenesSection();
    ASSERT_EQ(Read(launcher.m_genotype, *rules, "BB ww", kGeneticsFemale), "");
    const CPromptMetrics metrics = HandMetrics();
    launcher.m_pMetrics = &metrics;
    CMenuChooser chooser;
    ASSERT_TRUE(chooser.CreateEx(0, "T", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CRect button;
    std::string colour;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* page = static_cast<CSelectGenotypePage*>(static_cast<CPropertySheet*>(d)->GetActivePage());
        const int presets = page->m_prompts.GetButtonId(page->m_set.m_controls[1]);
        page->GetDlgItem(presets)->GetWindowRect(&button);
        chooser.SetTimer(1, 10, nullptr);
        Click(page, presets); // the page hears of the click once the messages posted run
        VlPumpPendingMessages();
        chooser.KillTimer(1);
        colour = page->m_prompts.GetChoiceValue(page->m_set.m_controls[0]).GetString();
        Click(d, IDOK);
    });
    EXPECT_EQ(launcher.ShowSelectGenotype(), 1);
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    chooser.DestroyWindow();
    ASSERT_TRUE(chooser.chose);
    EXPECT_EQ(chooser.where.left, button.right);
    EXPECT_EQ(chooser.where.top, button.top);
    EXPECT_EQ(colour, "Brown");
    EXPECT_EQ(Written(launcher.m_genotype, *rules), "bb ww");
}

TEST(SelectGenotype, CancelKeepsTheGenotypeAndUnknownSexWritesNotCarried)
{
    VlEnsureGuiEngine();
    StandardWindow w;
    ASSERT_NE(w.rules, nullptr);
    CSelectGenotypeLauncher launcher(nullptr);
    launcher.m_nSex = kGeneticsEitherSex;
    launcher.m_pRuleSet = w.rules;
    launcher.m_pGenes = w.rules->GetGenesSection();
    launcher.m_genotype = w.Genotype("BB XO", kGeneticsMale);
    VlDialogScript script;
    std::string specified;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = static_cast<CSelectGenotypeDlg*>(d);
        specified = dlg->m_prompts.GetText(dlg->m_set.m_nSpecifiedPane).GetString();
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(launcher.ShowSelectGenotype(), 0);
    EXPECT_TRUE(script.Errors().empty());
    // The male's one X copy matches no choice: the other value's box keeps it, and the
    // pane writes the copy he lacks as "!".
    EXPECT_EQ(specified, "BB XO!");
    EXPECT_EQ(Written(launcher.m_genotype, *w.rules), "BB XO");
}

// The specified genotype pane takes a genotype of any length: a limit of 60 characters would
// refuse OK for a genotype of many genes.
TEST(SelectGenotype, ALongGenotypeIsShownWholeAndOkStillCloses)
{
    VlEnsureGuiEngine();
    LoadedGenetics coatOnly(ManyGenes(false, false));
    ASSERT_EQ(coatOnly.error, "");
    CSelectGenotypeLauncher launcher(nullptr);
    launcher.m_nSex = kGeneticsFemale;
    launcher.m_pRuleSet = &coatOnly.Section();
    launcher.m_pGenes = &coatOnly.Section();
    std::string typed;
    for (int g = 1; g <= 14; ++g)
        typed += (g > 1 ? " P" : "P") + std::to_string(g) + ",P" + std::to_string(g);
    ASSERT_EQ(Read(launcher.m_genotype, coatOnly.Section(), typed.c_str(), kGeneticsFemale), "");
    VlDialogScript script;
    std::string shown;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = static_cast<CSelectGenotypeDlg*>(d);
        shown = dlg->m_prompts.GetText(dlg->m_set.m_nSpecifiedPane).GetString();
        Click(d, IDOK);
        if (d->ContinueModal()) {
            ADD_FAILURE() << "OK was refused";
            d->EndDialog(IDCANCEL);
        }
    });
    EXPECT_EQ(launcher.ShowSelectGenotype(), 1);
    EXPECT_GT(shown.size(), 60u);
    EXPECT_EQ(shown, Written(launcher.m_genotype, coatOnly.Section()));
}

TEST(SelectGenotype, NoPageExplainsAndOpensNothing)
{
    VlEnsureGuiEngine();
    LoadedGenetics none("[genes Plain]\ngene A A,a\nselectgenotype genes flags=M label=A choices=Dark:A,A|Light:a,a\n");
    ASSERT_EQ(none.error, "");
    CSelectGenotypeLauncher launcher(nullptr);
    launcher.m_nSex = kGeneticsFemale;
    launcher.m_pRuleSet = &none.Section();
    launcher.m_pGenes = &none.Section();
    MessageRecorder boxes;
    EXPECT_EQ(launcher.ShowSelectGenotype(), 0);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(boxes.Saw("does not allow for the genotype of")) << boxes.Texts()[0];
    // A plain configuration can be changed: the window says how.
    EXPECT_TRUE(boxes.Saw("To customise the genetics configuration")) << boxes.Texts()[0];
}

// The animal's Genotype page: the window of the animal's rules section starts from the
// genotype in its fields, and OK writes the choice back (a colour gene into the colour
// genotype field, the rest staying in the other genotype field).
TEST_F(GeneticsAnimals, SelectGenotypeWritesTheAnimalsGenotypeFields)
{
    VlEnsureGuiEngine();
    std::string text = kStandard;
    text.insert(text.find("B,- means Black"), "usefor Breed=Standard\n");
    ASSERT_EQ(UseConfiguration(text), "");
    const DWORD female = Add(0, "Bb Ww", "Standard");
    VlDialogScript script;
    std::string colour;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = static_cast<CSelectGenotypeDlg*>(d);
        colour = dlg->m_prompts.GetChoiceValue(dlg->m_set.m_controls[0]).GetString();
        Click(d, dlg->m_prompts.GetButtonId(dlg->m_set.m_controls[3]));
        VlPumpPendingMessages();
        Click(d, IDOK);
    });
    EXPECT_TRUE(SelectAnimalGenotype(Animal(female), nullptr));
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    EXPECT_EQ(colour, "Carrier");
    EXPECT_STREQ(Animal(female).GetTextOr(kAnimalFieldCoatColourGenotype, ""), "bb");
    EXPECT_STREQ(Animal(female).GetTextOr(kAnimalFieldOtherGenotype, ""), "Ww");

    // Cancel changes nothing.
    VlDialogScript cancel;
    cancel.OnDialog([](CDialog* d) { Click(d, IDCANCEL); });
    EXPECT_FALSE(SelectAnimalGenotype(Animal(female), nullptr));
    EXPECT_STREQ(Animal(female).GetTextOr(kAnimalFieldCoatColourGenotype, ""), "bb");
}

} // namespace

namespace {

// One breed record in a fresh breed database of the test's own folder.
struct BreedRecordFixture {
    BreedRecordFixture(const char* group)
        : folder(std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "breed-genotype" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        InstallRegisterPartsPersistence();
        RegisterBreedRecordType();
        doc = std::make_unique<CBreedDatabaseDoc>(folder.string().c_str(), folder.string().c_str());
        doc->OnNewDocument();
        doc->BeginChanges(0);
        record = doc->m_register.AddRecord(nullptr, nullptr, 0, nullptr);
        record->SetText(kBreedFullName, "Standard Vivezud");
        record->SetText(kBreedGroup, group);
    }
    ~BreedRecordFixture()
    {
        doc->m_register.CancelNewRecord(record);
        doc->CommitChanges(FALSE, nullptr);
    }
    std::filesystem::path folder;
    std::unique_ptr<CBreedDatabaseDoc> doc;
    CRecord* record = nullptr;
};

} // namespace

// A breed's Genotype page: the window of the rules that apply to the breed starts from the
// column's genotype and OK writes the choice into the breed's common genotype fields.
TEST_F(GeneticsAnimals, SelectGenotypeForABreedWritesItsCommonGenotypeFields)
{
    VlEnsureGuiEngine();
    std::string text = kStandard;
    text.insert(text.find("B,- means Black"), "usefor Breed=Standard\n");
    ASSERT_EQ(UseConfiguration(text), "");
    BreedRecordFixture breed("Standard");
    VlDialogScript script;
    std::string colour, caption;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = static_cast<CSelectGenotypeDlg*>(d);
        CString title;
        d->GetWindowText(title);
        caption = title.GetString();
        colour = dlg->m_prompts.GetChoiceValue(dlg->m_set.m_controls[0]).GetString();
        Click(d, dlg->m_prompts.GetButtonId(dlg->m_set.m_controls[3]));
        VlPumpPendingMessages();
        Click(d, IDOK);
    });
    EXPECT_TRUE(SelectBreedGenotype(*breed.record, kGeneticsEitherSex, "Select Genotype", "Bb Ww", nullptr));
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    EXPECT_EQ(caption, "Select Genotype");
    EXPECT_EQ(colour, "Carrier");
    EXPECT_STREQ(breed.record->GetTextOr(kBreedCoatColourGenotype, ""), "bb");
    EXPECT_STREQ(breed.record->GetTextOr(kBreedOtherGenotype, ""), "Ww");
}

// A breed no rules apply to, and a column text that does not read, are reported with the
// page's caption; nothing opens and nothing changes.
TEST_F(GeneticsAnimals, SelectGenotypeForABreedReportsMissingRulesAndBadText)
{
    VlEnsureGuiEngine();
    std::string text = kStandard;
    text.insert(text.find("B,- means Black"), "usefor Breed=Standard\n");
    ASSERT_EQ(UseConfiguration(text), "");
    struct Case {
        const char* group;
        const char* current;
        const char* expected;
    };
    const Case cases[] = {
        {"Rex", "", "Unable to determine gene rules. You may need to set up other fields e.g. Breed fields"},
        {"Standard", "Bq", "Error in genotype 'Bq' - "},
    };
    for (const Case& c : cases) {
        BreedRecordFixture breed(c.group);
        breed.record->SetText(kBreedCoatColourGenotype, "BB");
        MessageRecorder boxes;
        VlDialogScript script;
        bool opened = false;
        script.OnDialog([&](CDialog* d) {
            opened = true;
            d->EndDialog(IDCANCEL);
        });
        EXPECT_FALSE(SelectBreedGenotype(*breed.record, kGeneticsMale, "Select Male Genotype", c.current, nullptr));
        EXPECT_FALSE(opened) << c.group;
        ASSERT_EQ(boxes.Texts().size(), 1u) << c.group;
        EXPECT_TRUE(boxes.Saw(c.expected)) << boxes.Texts()[0];
        EXPECT_STREQ(breed.record->GetTextOr(kBreedCoatColourGenotype, ""), "BB");
    }
}
