// The Genetics Configuration window as a breeder uses it: the rule sets listed, test
// genotypes typed and their phenotypes shown at once, the predicted litter of a test mating
// checked against a Punnett square worked by hand, and the configuration edited in place
// without a long line being split.
#include "genetics/config/dialogs/genetics_config_dlg.h"
#include "genetics/config/genetics_loader.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_files.h"
#include "platform/controls/control_messages.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/core/enciphered_container_maker.h"
#include "tests/genetics/genetics_folders_fixture.h"
#include "tests/genetics/message_recorder.h"
#include "tests/values/vocabulary_fixture.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace vl::testing;

// One gene: black (B) over brown (b), the heterozygote carrying brown; the genes section
// leads every genotype to the one rule set.
const char kOneGene[] = "desc One gene\n"
                        "[genes Coat]\n"
                        "colourgene B B,b\n"
                        "always goto Standard\n"
                        "[rules Standard]\n"
                        "baseon Coat\n"
                        "usefor all\n"
                        "B,- say Black\n"
                        "b,b say Brown\n"
                        "B,b carries brown\n";

using GeneticsConfigWindow = GeneticsFolders;

TEST_F(GeneticsConfigWindow, TestGenotypesShowTheirPhenotypesAndTheLitterMatchesAPunnettSquare)
{
    PutUser("Genetics.Txt", kOneGene);
    MessageRecorder boxes;
    VlDialogScript script;
    std::vector<std::string> ruleSets;
    std::string female, male, bad, report;
    BOOL predictBefore = TRUE, predictAfterBad = TRUE;
    script.OnDialog([&](CDialog* d) {
        CListBox* list = static_cast<CListBox*>(d->GetDlgItem(IDC_GENETICS_RULE_SETS));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString name;
            list->GetText(i, name);
            ruleSets.push_back(name.GetString());
        }
        predictBefore = d->GetDlgItem(IDC_GENETICS_PREDICT)->IsWindowEnabled();
        SetText(d, IDC_GENETICS_MALE_GENOTYPE, "Bq");
        bad = GetText(d, IDC_GENETICS_MALE_PHENOTYPE).GetString();
        predictAfterBad = d->GetDlgItem(IDC_GENETICS_PREDICT)->IsWindowEnabled();
        SetText(d, IDC_GENETICS_FEMALE_GENOTYPE, "Bb");
        SetText(d, IDC_GENETICS_MALE_GENOTYPE, "  Bb ");
        female = GetText(d, IDC_GENETICS_FEMALE_PHENOTYPE).GetString();
        male = GetText(d, IDC_GENETICS_MALE_PHENOTYPE).GetString();
        Click(d, IDC_GENETICS_PREDICT);
        report = GetText(d, IDC_TEXT_DISPLAY_TEXT).GetString();
        Click(d, IDOK);
    });
    CGeneticsConfigDlg dlg(nullptr, nullptr);
    dlg.DoModal();
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(ruleSets, (std::vector<std::string>{"Standard"}));
    // Empty boxes read as the assumed genotype alone: Predict is there at once.
    EXPECT_TRUE(predictBefore);
    EXPECT_NE(bad.find("** Error: "), std::string::npos) << bad;
    EXPECT_FALSE(predictAfterBad);
    EXPECT_EQ(female, "Computed phenotype:\r\nBlack carrying brown");
    EXPECT_EQ(male, female);
    // Bb x Bb, worked by hand: BB 1/4, Bb 1/4 (B from the mother), bB 1/4, bb 1/4; so Black
    // 3/4 and Brown 1/4, carrying brown 1/2 and nothing carried 1/2. One rules section:
    // no "Rules section:" line.
    const std::string expected = "Maternal genotype specified: Bb\r\n"
                                 "Maternal phenotype:          Black carrying brown\r\n"
                                 "Paternal genotype specified: Bb\r\n"
                                 "Paternal phenotype:          Black carrying brown\r\n"
                                 "\r\n"
                                 "4 potential genotypes:\r\n"
                                 "25.00%  BB - Black\r\n"
                                 "25.00%  Bb - Black carrying brown\r\n"
                                 "25.00%  bB - Black carrying brown\r\n"
                                 "25.00%  bb - Brown\r\n"
                                 "\r\n"
                                 "2 potential phenotypes:\r\n"
                                 " 75.00%  Black\r\n"
                                 " 25.00%  Brown\r\n"
                                 "\r\n"
                                 "3 potential phenotypes with carried traits:\r\n"
                                 " 50.00%  Black carrying brown\r\n"
                                 " 25.00%  Black\r\n"
                                 " 25.00%  Brown\r\n"
                                 "\r\n"
                                 "2 potential carried traits:\r\n"
                                 " 50.00%  None\r\n"
                                 " 50.00%  brown\r\n";
    EXPECT_EQ(report, expected);
}

// Two rule sets, and the genes section sends brown animals (bb) to the one that names them
// and every other animal to the standard one.
const char kTwoRuleSets[] = "[genes Coat]\n"
                            "colourgene B B,b\n"
                            "b,b goto Chocolate\n"
                            "always goto Standard\n"
                            "[rules Chocolate]\n"
                            "baseon Coat\n"
                            "b,b say Chocolate\n"
                            "[rules Standard]\n"
                            "baseon Coat\n"
                            "usefor all\n"
                            "B,- say Black\n"
                            "B,b carries brown\n";

// The phenotype is the one a mating's offspring of that genotype would be given: the rule
// set the genes section leads to names it, and its name follows when it is not the selected
// rule set. The test mating is described the same way.
TEST_F(GeneticsConfigWindow, ThePhenotypeComesFromTheRuleSetTheGenesSectionLeadsTo)
{
    PutUser("Genetics.Txt", kTwoRuleSets);
    MessageRecorder boxes;
    VlDialogScript script;
    std::vector<std::string> ruleSets;
    std::string underFirst[2], underStandard[2], report;
    script.OnDialog([&](CDialog* d) {
        CListBox* list = static_cast<CListBox*>(d->GetDlgItem(IDC_GENETICS_RULE_SETS));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString name;
            list->GetText(i, name);
            ruleSets.push_back(name.GetString());
        }
        TypeInto(d, IDC_GENETICS_FEMALE_GENOTYPE, "Bb");
        TypeInto(d, IDC_GENETICS_MALE_GENOTYPE, "bb");
        underFirst[0] = GetText(d, IDC_GENETICS_FEMALE_PHENOTYPE).GetString();
        underFirst[1] = GetText(d, IDC_GENETICS_MALE_PHENOTYPE).GetString();
        // The user clicks the second rule set.
        CRect item;
        list->GetItemRect(1, &item);
        VlSendMouseClick(list, item.CenterPoint());
        VlPumpMessagesUntil([&] { return list->GetCurSel() == 1; });
        underStandard[0] = GetText(d, IDC_GENETICS_FEMALE_PHENOTYPE).GetString();
        underStandard[1] = GetText(d, IDC_GENETICS_MALE_PHENOTYPE).GetString();
        Click(d, IDC_GENETICS_PREDICT);
        report = GetText(d, IDC_TEXT_DISPLAY_TEXT).GetString();
        Click(d, IDOK);
    });
    CGeneticsConfigDlg dlg(nullptr, nullptr);
    dlg.DoModal();
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    EXPECT_TRUE(boxes.Texts().empty());
    ASSERT_EQ(ruleSets, (std::vector<std::string>{"Chocolate", "Standard"}));
    // Chocolate is selected first: Bb is led to Standard, bb to the selected set itself.
    EXPECT_EQ(underFirst[0], "Computed phenotype:\r\nBlack carrying brown (Standard)");
    EXPECT_EQ(underFirst[1], "Computed phenotype:\r\nChocolate");
    EXPECT_EQ(underStandard[0], "Computed phenotype:\r\nBlack carrying brown");
    EXPECT_EQ(underStandard[1], "Computed phenotype:\r\nChocolate (Chocolate)");
    // Bb by bb, worked by hand: B or b from the mother, b from the father, half each; with
    // two rule sets each description names its set, and the offspring are led to both.
    EXPECT_NE(report.find("Paternal phenotype:          Chocolate (Chocolate)\r\nRules section: Standard\r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\r\n2 potential genotypes:\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\r\n50.00%  Bb - Black carrying brown (Standard) [Standard]\r\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("\r\n50.00%  bb - Chocolate (Chocolate) [Chocolate]\r\n"), std::string::npos) << report;
}

// With no configuration file and nothing to install, the user is told how to set one up and
// the window still opens, with no rule set and no word about the failed load.
TEST_F(GeneticsConfigWindow, WithoutAConfigurationTheUserIsToldHowToSetOneUp)
{
    MessageRecorder boxes;
    VlDialogScript script;
    int ruleSets = -1;
    script.OnDialog([&](CDialog* d) {
        ruleSets = static_cast<CListBox*>(d->GetDlgItem(IDC_GENETICS_RULE_SETS))->GetCount();
        Click(d, IDOK);
    });
    CGeneticsConfigDlg dlg(nullptr, nullptr);
    dlg.DoModal();
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    EXPECT_EQ(ruleSets, 0);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    const std::string told = boxes.Texts()[0];
    EXPECT_EQ(told.substr(told.find(": ") + 2),
              ExpandedTerms("The genetics configuration is not currently set up. This needs to be done prior to using "
                            "some of the advanced genetics facilities such as genotype prediction.\n\nTo do this, "
                            "either:\na. Create a genetics.txt file in the ~AppName~ installation folder. Please "
                            "refer to the help file for details.\nb. Select a standard configuration, if available. "
                            "Some variants of ~AppName~, such as the dog and cat versions, include standard genetics "
                            "configurations for many breeds.")
                  .GetString());
}

// A line of 3,000 characters goes through the editor and comes back whole.
TEST_F(GeneticsConfigWindow, TheEditorNeverSplitsALongLine)
{
    const std::string longComment = "# " + std::string(2998, 'x');
    const std::string text = longComment + "\n" + kOneGene;
    PutUser("Genetics.Txt", text);
    MessageRecorder boxes;
    VlDialogScript script;
    std::string shownInEditor;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_GENETICS_EDIT);
        VlPumpPendingMessages();
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* editor) {
        shownInEditor = GetText(editor, 39904).GetString();
        Click(editor, IDOK);
    });
    CGeneticsConfigDlg dlg(nullptr, nullptr);
    dlg.DoModal();
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    std::string saved = User("Genetics.Txt");
    saved.erase(std::remove(saved.begin(), saved.end(), '\r'), saved.end());
    EXPECT_EQ(saved.substr(0, longComment.size() + 1), longComment + "\n");
    EXPECT_EQ(saved.find('\n'), longComment.size()) << "the long line stayed one line";
    // Saving reloaded the configuration.
    EXPECT_NE(GetCurrentGeneticsConfiguration(), nullptr);
}

// Reload of a configuration that has grown past what is read (1 MB) says so, with the
// limit, as the editor of the configuration does; the plain text and the enciphered form
// alike. The files are sparse: only their size counts.
TEST_F(GeneticsConfigWindow, ReloadOfAConfigurationOverTheLimitSaysTheLimit)
{
    const std::vector<BYTE> container = containertest::MakeContainer(kOneGene, kGeneticsContainerKeyWord);
    struct Case {
        fs::path file;
        std::string bytes;
        const char* kind;
    };
    const Case cases[] = {
        {base / "user" / "Genetics.Txt", kOneGene, "text"},
        {base / "program" / "Genetics.Gen", std::string(container.begin(), container.end()),
         "standard genetics configuration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        fs::remove(base / "user" / "Genetics.Txt");
        std::ofstream(c.file, std::ios::binary) << c.bytes;
        DeleteCurrentGeneticsConfiguration();
        MessageRecorder boxes;
        VlDialogScript script;
        std::vector<std::string> onReload;
        std::vector<std::string> ruleSetsAfter = {"not read"};
        script.OnDialog([&](CDialog* d) {
            // Read as the window opened; then the file grows past the limit.
            fs::resize_file(c.file, (1ull << 20) + 1);
            MessageRecorder::Texts().clear();
            Click(d, IDC_GENETICS_RELOAD);
            onReload = MessageRecorder::Texts();
            CListBox* list = static_cast<CListBox*>(d->GetDlgItem(IDC_GENETICS_RULE_SETS));
            ruleSetsAfter.clear();
            for (int i = 0; i < list->GetCount(); ++i) {
                CString name;
                list->GetText(i, name);
                ruleSetsAfter.push_back(name.GetString());
            }
            Click(d, IDOK);
        });
        CGeneticsConfigDlg dlg(nullptr, nullptr);
        dlg.DoModal();
        for (const std::string& e : script.Errors())
            ADD_FAILURE() << e;
        ASSERT_EQ(onReload.size(), 1u);
        EXPECT_NE(onReload[0].find(std::string("The ") + c.kind + " file " + c.file.string() +
                                   " is larger than 1 MB, which is more than is read of it."),
                  std::string::npos)
            << onReload[0];
        EXPECT_TRUE(ruleSetsAfter.empty());
        fs::remove(c.file);
    }
}

} // namespace
