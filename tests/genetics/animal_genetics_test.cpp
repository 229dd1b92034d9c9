// The genetics of an animal as its record type asks for it through the hooks the genetics
// installs: the phenotype texts, the sex system, and the checks against the rules and
// against the parents.
#include "animals/animal_checks.h"
#include "animals/entry/animal_breed_pages.h"
#include "animals/genetics_availability.h"
#include "controls/item_select_dlg.h"
#include "forms/printing/text_display_dlg.h"
#include "genetics/config/dialogs/genetics_config_dlg.h"
#include "genetics/config/genetics_loader.h"
#include "genetics/rules/genetics_files.h"
#include "platform/testing/testing_dialogs.h"
#include "records/entry/record_entry_windows.h"
#include "tests/genetics/genetics_animals_fixture.h"
#include "tests/genetics/message_recorder.h"
#include "ui/messages/problem_list_dlg.h"
#include "ui/preferences/preferences.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const char kVivezud[] = "[genes Coat]\n"
                        "colourgene B B,b\n"
                        "colourgene D D,d\n"
                        "B,- means Black\n"
                        "[rules Standard]\n"
                        "baseon Coat\n"
                        "usefor Breed=Standard\n"
                        "Black and D,- say Black\n"
                        "Black and d,d say Blue\n"
                        "b,b and D,- say Chocolate\n"
                        "B,b carries brown\n"
                        "D,D assumedifmale\n"
                        "d,d implies Colour Blue\n";

class AnimalGenetics : public GeneticsAnimals {
protected:
    void SetUp() override
    {
        GeneticsAnimals::SetUp();
        previous = SetAnimalGeneticsHooks(AnimalGeneticsHooks());
        InstallGeneticsServices();
    }
    void TearDown() override
    {
        SetAnimalGeneticsHooks(previous);
        GeneticsAnimals::TearDown();
    }
    AnimalGeneticsHooks previous;
};

TEST_F(AnimalGenetics, WithoutAConfigurationEveryTextExplains)
{
    const DWORD a = Add(0, "B,b", "Standard");
    EXPECT_EQ(std::string(GetGeneticsUnavailableText().GetString()), kGeneticsUnavailableText);
    EXPECT_EQ(std::string(Animal(a).GetPhenotype(FALSE).GetString()), kGeneticsUnavailableText);
    EXPECT_EQ(std::string(Animal(a).GetPhenotype(TRUE).GetString()), "");
    EXPECT_EQ(Animal(a).GetAnimalSexSystem(), 2);
}

TEST_F(AnimalGenetics, PhenotypeTextsUseTheRulesTheFieldsChoose)
{
    ASSERT_EQ(UseConfiguration(kVivezud), "");
    EXPECT_EQ(std::string(GetGeneticsUnavailableText().GetString()), "");
    const DWORD female = Add(0, "B,b d,d", "Standard");
    const DWORD male = Add(1, "B,b", "Standard");
    const DWORD unsexed = Add(2, "B,b", "Standard");
    const DWORD stray = Add(0, "B,b", "Other");
    EXPECT_EQ(std::string(Animal(female).GetPhenotype(FALSE).GetString()), "Blue");
    EXPECT_EQ(std::string(Animal(female).GetPhenotypeWithCarriedTraits(FALSE).GetString()), "Blue carrying brown");
    EXPECT_EQ(std::string(Animal(female).GetCarriedTraits(FALSE).GetString()), "brown");
    // A male is assumed D,D when his genotype does not say.
    EXPECT_EQ(std::string(Animal(male).GetPhenotype(FALSE).GetString()), "Black");
    EXPECT_EQ(std::string(Animal(unsexed).GetPhenotype(FALSE).GetString()), "unavailable - sex not specified");
    EXPECT_EQ(std::string(Animal(stray).GetPhenotype(FALSE).GetString()).rfind("unable to determine gene rules. ", 0),
              0u);
    EXPECT_EQ(Animal(male).GetAnimalSexSystem(), 0);
    EXPECT_EQ(Animal(stray).GetAnimalSexSystem(), 2);

    const int saved = DisplayAssumedGenotypes;
    DisplayAssumedGenotypes = 0;
    EXPECT_EQ(std::string(Animal(male).GetAssumedGenotypeText().GetString()), "");
    DisplayAssumedGenotypes = 1;
    EXPECT_EQ(std::string(Animal(male).GetAssumedGenotypeText().GetString()), "DD");
    DisplayAssumedGenotypes = saved;
}

TEST_F(AnimalGenetics, ChecksAgainstTheRulesAndTheParents)
{
    ASSERT_EQ(UseConfiguration(kVivezud), "");
    const DWORD mother = Add(0, "B,B D,D", "Standard");
    const DWORD father = Add(1, "B,b d,d", "Standard");
    CStringArray problems, consistent;

    const DWORD grey = Add(0, "B,B d,d", "Standard", mother, father, "Grey");
    CheckAnimalGeneRules(Animal(grey), problems, &consistent);
    ASSERT_EQ(problems.GetSize(), 1);
    EXPECT_NE(std::string(problems[0].GetString())
                  .find("is 'Grey', but the genetics configuration suggests it "
                        "should be 'Blue'"),
              std::string::npos);

    // The parents can give B,B or B,b and always D,d: d,d cannot come from them.
    problems.RemoveAll();
    CheckAnimalGenotype(Animal(grey), 1, problems);
    ASSERT_EQ(problems.GetSize(), 1);
    EXPECT_EQ(std::string(problems[0].GetString()),
              ExpandedTerms("Ethe ~genotype~ of this ~animal~ does not match any of the possible ~genotypes~ that can "
                            "arise according to the parent ~genotypes~")
                  .GetString());

    // A child whose second D allele is left open: every possible offspring fills it with d.
    const DWORD open = Add(0, "B,B D,?", "Standard", mother, father);
    problems.RemoveAll();
    CheckAnimalGenotype(Animal(open), 1, problems);
    ASSERT_EQ(problems.GetSize(), 1);
    EXPECT_EQ(std::string(problems[0].GetString()),
              ExpandedTerms("Wthe ~genotypes~ of the parents suggest that D- should be replaced with Dd").GetString());

    const DWORD fine = Add(1, "B,b D,d", "Standard", mother, father);
    problems.RemoveAll();
    CheckAnimalGenotype(Animal(fine), 1, problems);
    EXPECT_EQ(problems.GetSize(), 0);

    const DWORD orphan = Add(1, "B,b D,d", "Standard");
    problems.RemoveAll();
    CheckAnimalGenotype(Animal(orphan), 0, problems);
    EXPECT_EQ(problems.GetSize(), 0);
    CheckAnimalGenotype(Animal(orphan), 1, problems);
    ASSERT_EQ(problems.GetSize(), 1);
    EXPECT_EQ(std::string(problems[0].GetString()),
              "Eunable to determine genetic makeup of offspring that could be obtained from parents - " +
                  std::string(ExpandedTerms("~mother~ not defined").GetString()));
}

// The Genotype page on its own in a sheet, as the animal's entry window shows it.
class CGenotypeSheet : public CRecordSheet {
public:
    explicit CGenotypeSheet(CRecord* record) : CRecordSheet(record, FALSE, 0, "Vivezud Details", nullptr)
    {
        AddRecordPage(&m_page);
    }
    CAnimalGenotypePage m_page{m_pRecord};
};

// Verify Against Parents on the Genotype page: a genotype the parents cannot give rise to is
// reported, and the user is offered the genotypes they can; an animal without parents to
// compare with is not called inconsistent.
TEST_F(AnimalGenetics, VerifyAgainstParentsOffersTheGenotypesTheParentsCanGiveRiseTo)
{
    ASSERT_EQ(UseConfiguration(kVivezud), "");
    const DWORD mother = Add(0, "B,B D,D", "Standard");
    const DWORD father = Add(1, "B,b d,d", "Standard");
    const DWORD grey = Add(0, "B,B d,d", "Standard", mother, father);

    std::string message;
    std::vector<std::string> problems;
    std::string listCaption;
    std::set<std::string> possible;
    {
        CGenotypeSheet sheet(&Animal(grey));
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            vl::testing::Click(&sheet.m_page, CAnimalGenotypePage::IDC_VERIFY_AGAINST_PARENTS);
            // Closed without asking about the record's changes: the check is what is tried here.
            d->EndDialog(IDCANCEL);
        });
        script.OnDialog([&](CDialog* d) {
            auto* list = dynamic_cast<CProblemListDlg*>(d);
            ASSERT_NE(list, nullptr);
            message = list->m_strMessage.GetString();
            for (int i = 0; i < list->m_pLines->GetSize(); ++i)
                problems.push_back((*list->m_pLines)[i].GetString());
            vl::testing::Click(d, IDC_PROBLEM_YES);
            if (d->GetSafeHwnd() && d->ContinueModal()) {
                ADD_FAILURE() << "the problem list offers no Yes";
                d->EndDialog(IDCANCEL);
            }
        });
        script.OnDialog([&](CDialog* d) {
            auto* list = dynamic_cast<CSingleItemSelectDlg*>(d);
            ASSERT_NE(list, nullptr);
            CString caption;
            d->GetWindowText(caption);
            listCaption = caption.GetString();
            for (int i = 0; i < list->m_list.GetCount(); ++i) {
                CString line;
                list->m_list.GetText(i, line);
                possible.insert(line.GetString());
            }
            vl::testing::Click(d, IDOK);
        });
        sheet.RunEntry();
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(
        message,
        ExpandedTerms("Would you like to view the possible ~genotypes~ the parents can give rise to?").GetString());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("Error:\t", 0), 0u) << problems[0];
    EXPECT_EQ(listCaption, ExpandedTerms("Possible ~Genotypes~").GetString());
    // B,B D,D by B,b d,d: the mother always gives B and D, the father B or b, and always d,
    // so half the offspring are BB Dd and half Bb Dd.
    EXPECT_EQ(possible, (std::set<std::string>{"50.00%  BB Dd", "50.00%  Bb Dd"}));

    // Without parents there is nothing to compare with: no problem is reported.
    const DWORD orphan = Add(1, "B,b D,d", "Standard");
    {
        MessageRecorder boxes;
        CGenotypeSheet sheet(&Animal(orphan));
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            vl::testing::Click(&sheet.m_page, CAnimalGenotypePage::IDC_VERIFY_AGAINST_PARENTS);
            d->EndDialog(IDCANCEL);
        });
        sheet.RunEntry();
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Done());
        ASSERT_EQ(MessageRecorder::Texts().size(), 1u);
        EXPECT_EQ(MessageRecorder::Texts()[0].rfind("Verify Against Parents: ", 0), 0u) << MessageRecorder::Texts()[0];
        EXPECT_TRUE(boxes.Saw("appears to be consistent with the")) << MessageRecorder::Texts()[0];
    }
}

// Select Genotype on the Genotype page with a genotype that names a gene twice: the user is
// told what was found and may stop there, nothing changed.
TEST_F(AnimalGenetics, SelectGenotypeAsksAboutTheProblemsOfTheCurrentGenotype)
{
    ASSERT_EQ(UseConfiguration(kVivezud), "");
    const DWORD twice = Add(0, "B,B B,b", "Standard");
    {
        MessageRecorder boxes;
        boxes.Answer(IDNO);
        CGenotypeSheet sheet(&Animal(twice));
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            vl::testing::Click(&sheet.m_page, CAnimalGenotypePage::IDC_SELECT_GENOTYPE);
            d->EndDialog(IDCANCEL);
        });
        sheet.RunEntry();
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Done());
        ASSERT_EQ(MessageRecorder::Texts().size(), 1u);
        EXPECT_EQ(MessageRecorder::Texts()[0],
                  std::string(ExpandedTerms("Select ~Genotype~: The following problems/inconsistencies were found in "
                                            "the current ~genotypes~ for this ~animal~:\n\n- Alleles for gene 'B' "
                                            "are multiply defined\n\n\nDo you want to continue?")
                                  .GetString()));
    }
    EXPECT_EQ(std::string(Animal(twice).GetTextOr(kAnimalFieldOtherGenotype, "").GetString()), "B,B B,b");
}

// Configure Genetics on the Genotype page opens the Genetics Configuration window for the
// animal's database, over the entry window: its test mating report can be printed.
TEST_F(AnimalGenetics, ConfigureGeneticsOpensTheWindowForTheAnimalsDatabase)
{
    const std::filesystem::path base =
        std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "genetics-configure-from-animal";
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "program");
    std::filesystem::create_directories(base / "user");
    std::ofstream(base / "user" / "Genetics.Txt") << kVivezud;
    SetGeneticsFolders((base / "program").c_str(), (base / "user").c_str());
    ASSERT_TRUE(LoadGeneticsConfiguration(TRUE, FALSE));
    const DWORD a = Add(0, "B,b", "Standard");
    bool printShown = false;
    CDatabaseDoc* document = nullptr;
    HWND owner = nullptr, sheetWindow = nullptr;
    {
        MessageRecorder boxes;
        CGenotypeSheet sheet(&Animal(a));
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            sheetWindow = d->GetSafeHwnd();
            vl::testing::Click(&sheet.m_page, CAnimalGenotypePage::IDC_CONFIGURE_GENETICS);
            d->EndDialog(IDCANCEL);
        });
        script.OnDialog([&](CDialog* d) {
            auto* window = dynamic_cast<CGeneticsConfigDlg*>(d);
            ASSERT_NE(window, nullptr);
            document = window->m_pDocument;
            owner = VlShownOwnerWindow(d);
            CWnd* print = d->GetDlgItem(IDC_TEXT_DISPLAY_PRINT);
            printShown = print && print->IsWindowVisible();
            vl::testing::Click(d, IDOK);
        });
        sheet.RunEntry();
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Done());
        for (const std::string& t : boxes.Texts())
            ADD_FAILURE() << t;
    }
    SetGeneticsFolders(nullptr, nullptr);
    EXPECT_EQ(document, m_doc.get());
    EXPECT_EQ(owner, sheetWindow);
    EXPECT_TRUE(printShown) << "the report's Print Results button";
}

} // namespace
