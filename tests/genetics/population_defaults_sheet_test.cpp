// The Population Defaults sheet as the breeder drives it: the configuration's values and the
// overrides of "Genetics.Dat" shown on both pages, overrides set and removed with the radio
// buttons and the edit, OK writing the file and putting the values into the configuration,
// Cancel changing nothing, and overrides that cannot be used refused with a message.
#include "genetics/config/population_defaults_sheet.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/gene_definition.h"
#include "genetics/rules/genetics_files.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/genetics/genetics_fixture.h"
#include "ui/messages/message_functions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using vl::testing::Click;
using vl::testing::GetText;
using vl::testing::TypeInto;

namespace {

// The texts of the message boxes shown, each answered with OK.
std::vector<std::string> g_messages;

// Stores the text in g_messages, a null one as an empty string, and ignores the caption. Answering
// at once lets a refused OK or row change return to the test script.
int CaptureMessage(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_messages.push_back(text ? text : "");
    return IDOK;
}

// The vivezud's coat: B at 75 % black, E at 30 %, and a polygene; the first gene and the
// brown allele have descriptions.
const char kCoat[] = "[genes Coat]\n"
                     "colourgene B B:75%,b\n"
                     "gene E E:30%,e\n"
                     "polygene Weight places=1 default=15\n"
                     "describe gene B Black or brown pigment\n"
                     "describe allele b brown\n";

// Rows of the allele page: B, b, E, e.
constexpr int kRowB = 0, kRowSmallB = 1, kRowSmallE = 3;

// Gives each test its own program and user folders, the kCoat configuration as the current one and
// a message box that only records. The sheet reads and writes Genetics.Dat in the user folder.
class PopulationDefaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // VELLORY_TEST_TMP must be set in the environment, since a path cannot be made from a null
        // pointer. Whatever an earlier run left in the folder is removed first, so a test starts
        // without a data file.
        m_base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "population-defaults";
        std::filesystem::remove_all(m_base);
        std::filesystem::create_directories(m_base / "program");
        std::filesystem::create_directories(m_base / "user");
        SetGeneticsFolders((m_base / "program").c_str(), (m_base / "user").c_str());
        // The unique_ptr owns the configuration until its text has been read without error; a
        // failed ASSERT frees it. After release() it belongs to the current genetics, and TearDown
        // deletes it there.
        auto configuration = std::make_unique<CGeneticsConfiguration>();
        const CString error = ReadGeneticsText(*configuration, kCoat);
        ASSERT_EQ(std::string(error.GetString()), "");
        SetCurrentGeneticsConfiguration(configuration.release());
        // The list is global and outlives a test, so it is emptied before the new box procedure is
        // installed.
        g_messages.clear();
        m_oldBox = SetPromptMessageBoxProc(CaptureMessage);
    }
    // Undoes SetUp: the box procedure found there is put back, the configuration deleted and the
    // folders unset before the directory is removed.
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_oldBox);
        DeleteCurrentGeneticsConfiguration();
        SetGeneticsFolders(nullptr, nullptr);
        std::filesystem::remove_all(m_base);
    }

    std::filesystem::path DataFile() const { return m_base / "user" / "Genetics.Dat"; }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the sheet reads it.
    void WriteDataFile(const char* text) const { std::ofstream(DataFile()) << text; }
    // A missing file gives an empty text, the same as an empty file, so a test of deletion must
    // ask for the file's existence instead.
    std::string DataFileText() const
    {
        std::ostringstream text;
        text << std::ifstream(DataFile()).rdbuf();
        return text.str();
    }
    // Looked up on each call rather than kept, so the checks after the dialog read the
    // configuration that is current then.
    const CGeneRulesSection& Section() const { return *GetCurrentGeneticsConfiguration()->GetSection(0); }
    // Case matters in the names: "B" and "b" are two alleles of one gene. A failed lookup is
    // reported by the expectation and gives 0.
    UINT Symbol(const char* name) const
    {
        UINT symbol = 0;
        EXPECT_EQ(std::string(Section().LookupSymbol(name, 0, &symbol).GetString()), "");
        return symbol;
    }

    std::filesystem::path m_base;
    PromptMessageBoxProc m_oldBox = nullptr;
};

// The dialog must be the Population Defaults sheet; the cast is dereferenced without a check.
CPopulationDefaultsSheet& Sheet(CDialog* d) { return *dynamic_cast<CPopulationDefaultsSheet*>(d); }

// Reads a cell as the page supplies it to its list. The optional flag receives whether the cell is
// shown in blue, the mark of an override.
std::string CellText(CPopulationDefaultsPage& page, int row, int column, BOOL* customised = nullptr)
{
    CString text;
    BOOL blue = FALSE;
    page.GetItemText(row, column, text, blue);
    if (customised)
        *customised = blue;
    return text.GetString();
}

// A click on the row, as the user makes it.
void ClickRow(CPopulationDefaultsPage& page, int row)
{
    CRect rect;
    ASSERT_TRUE(page.m_list.GetItemRect(rect, row, FALSE));
    VlSendMouseClick(&page.m_list, rect.CenterPoint());
}

bool Checked(CPopulationDefaultsPage& page, int id) { return page.IsDlgButtonChecked(id) != 0; }

bool Enabled(CPopulationDefaultsPage& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != 0; }

TEST_F(PopulationDefaults, ThePagesShowTheConfiguredValuesAndTheFilesOverridesInBlue)
{
    // The file overrides e and Weight. B and b are left out of it and must show the configured
    // values.
    WriteDataFile("alleledistribution e 10\npolygenedefault Weight 12.5\n");
    VlDialogScript script;
    std::string caption;
    // The script's function runs while EditPopulationDefaults below has the sheet open. Results
    // needed afterwards, such as the caption, are therefore kept in variables outside it.
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        CPopulationDefaultsPage& alleles = Sheet(d).m_allelePage;
        ASSERT_EQ(alleles.GetRowCount(), 4);
        BOOL blue = TRUE;
        EXPECT_EQ(CellText(alleles, kRowB, 0, &blue), "B");
        EXPECT_FALSE(blue);
        EXPECT_EQ(CellText(alleles, kRowB, 1), "75.00% ");
        EXPECT_EQ(CellText(alleles, kRowSmallB, 0), "b - brown");
        // The configuration gives b no percentage, so it gets what B leaves: 100 - 75 = 25. In the
        // same way e has 100 - 30 = 70, which the file's 10 replaces.
        EXPECT_EQ(CellText(alleles, kRowSmallB, 1), "25.00% ");
        EXPECT_EQ(CellText(alleles, kRowSmallE, 1, &blue), "10.00% ");
        EXPECT_TRUE(blue);
        EXPECT_EQ(CellText(alleles, kRowSmallE, 0, &blue), "e");
        EXPECT_TRUE(blue) << "the whole row of an override is blue";

        // The first row is chosen when the page opens.
        EXPECT_EQ(std::string(GetText(&alleles, IDC_POPULATION_USE_DEFAULT).GetString()), "Use default (75.00% )");
        EXPECT_TRUE(Checked(alleles, IDC_POPULATION_USE_DEFAULT));
        EXPECT_FALSE(Checked(alleles, IDC_POPULATION_USE_OVERRIDE));
        EXPECT_FALSE(Enabled(alleles, IDC_POPULATION_OVERRIDE));
        EXPECT_EQ(std::string(GetText(&alleles, IDC_POPULATION_DESCRIPTION).GetString()),
                  "Gene B\r\nBlack or brown pigment");

        ClickRow(alleles, kRowSmallE);
        EXPECT_EQ(alleles.GetLastSelection(), kRowSmallE);
        // The default button keeps showing the configured 70, not the override, so the user sees
        // what removing the override would bring back.
        EXPECT_EQ(std::string(GetText(&alleles, IDC_POPULATION_USE_DEFAULT).GetString()), "Use default (70.00% )");
        EXPECT_TRUE(Checked(alleles, IDC_POPULATION_USE_OVERRIDE));
        EXPECT_TRUE(Enabled(alleles, IDC_POPULATION_OVERRIDE));
        EXPECT_EQ(std::string(GetText(&alleles, IDC_POPULATION_OVERRIDE).GetString()), "10.00% ");
        // An allele row shows the description of its gene. E has none, so only the heading line is
        // left.
        EXPECT_EQ(std::string(GetText(&alleles, IDC_POPULATION_DESCRIPTION).GetString()), "Gene E\r\n");

        ASSERT_TRUE(Sheet(d).SetActivePage(1));
        CPopulationDefaultsPage& polygenes = Sheet(d).m_polygenePage;
        ASSERT_EQ(polygenes.GetRowCount(), 1);
        EXPECT_EQ(CellText(polygenes, 0, 0), "Weight");
        EXPECT_EQ(CellText(polygenes, 0, 1, &blue), "12.5");
        EXPECT_TRUE(blue);
        EXPECT_EQ(std::string(GetText(&polygenes, IDC_POPULATION_USE_DEFAULT).GetString()), "Use default (15)");
        EXPECT_EQ(std::string(GetText(&polygenes, IDC_POPULATION_OVERRIDE).GetString()), "12.5");
        // Weight is not described in kCoat, and on this page no heading takes the place of the
        // text.
        EXPECT_EQ(std::string(GetText(&polygenes, IDC_POPULATION_DESCRIPTION).GetString()), "");
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(EditPopulationDefaults(nullptr));
    // Done shows that the scripted dialog did open; without it the checks inside the function
    // could be skipped unnoticed.
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "Population Defaults");
}

TEST_F(PopulationDefaults, OkWritesTheChangesAndTheConfigurationTakesThem)
{
    // Only the file holds the override of e at this point. The configuration, read from kCoat
    // alone, still has 0.7 for it.
    WriteDataFile("# the breeder's own\nalleledistribution e 10\n");
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CPopulationDefaultsPage& alleles = Sheet(d).m_allelePage;
        ClickRow(alleles, kRowSmallB);
        Click(&alleles, IDC_POPULATION_USE_OVERRIDE);
        // Chosen and not yet typed: 0 until something is.
        BOOL blue = FALSE;
        EXPECT_EQ(CellText(alleles, kRowSmallB, 1, &blue), "0.00%  ");
        EXPECT_TRUE(blue);
        TypeInto(&alleles, IDC_POPULATION_OVERRIDE, "40");
        EXPECT_EQ(CellText(alleles, kRowSmallB, 1), "40.00% ");

        ASSERT_TRUE(Sheet(d).SetActivePage(1));
        CPopulationDefaultsPage& polygenes = Sheet(d).m_polygenePage;
        Click(&polygenes, IDC_POPULATION_USE_OVERRIDE);
        // Polygene defaults may be negative and need not be whole, unlike the percentages of the
        // allele page, which have limits.
        TypeInto(&polygenes, IDC_POPULATION_OVERRIDE, "-2.25");
        Click(d, IDOK);
    });
    EXPECT_TRUE(EditPopulationDefaults(nullptr));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    // The file keeps the order in which values were first set; its comment is not kept.
    EXPECT_EQ(DataFileText(), "alleledistribution e 10\nalleledistribution b 40\npolygenedefault Weight -2.25\n");
    // The file and the edit hold percentages, the configuration fractions: 40 becomes 0.4. The
    // override of e takes effect too, although its row was not touched here, and B keeps 0.75
    // rather than being adjusted to the new b.
    EXPECT_DOUBLE_EQ(Section().GetSymbolDistribution(Symbol("b")), 0.4);
    EXPECT_DOUBLE_EQ(Section().GetSymbolDistribution(Symbol("e")), 0.1);
    EXPECT_DOUBLE_EQ(Section().GetSymbolDistribution(Symbol("B")), 0.75);
    const CGeneDefinition* weight = Section().FindGeneDefinition("Weight");
    ASSERT_TRUE(weight);
    // The override is stored in a field of its own with a flag to say that it is set.
    EXPECT_TRUE(weight->m_bUserDefaultSet);
    EXPECT_DOUBLE_EQ(weight->m_dUserDefault, -2.25);
}

TEST_F(PopulationDefaults, CancelWritesNothingAndLeavesTheConfigurationAlone)
{
    WriteDataFile("alleledistribution e 10\n");
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CPopulationDefaultsPage& alleles = Sheet(d).m_allelePage;
        ClickRow(alleles, kRowSmallE);
        Click(&alleles, IDC_POPULATION_USE_DEFAULT);
        BOOL blue = TRUE;
        // The cell changes as soon as the button is clicked, before OK: the configured 70 is back
        // and the blue is gone.
        EXPECT_EQ(CellText(alleles, kRowSmallE, 1, &blue), "70.00% ");
        EXPECT_FALSE(blue);
        ClickRow(alleles, kRowB);
        Click(&alleles, IDC_POPULATION_USE_OVERRIDE);
        // A second, valid change is left pending in the edit when the sheet is cancelled, so that
        // must be dropped as well.
        TypeInto(&alleles, IDC_POPULATION_OVERRIDE, "5");
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(EditPopulationDefaults(nullptr));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(DataFileText(), "alleledistribution e 10\n");
    EXPECT_DOUBLE_EQ(Section().GetSymbolDistribution(Symbol("B")), 0.75);
    // The configured 0.7, not the file's 10: this test never applied the file to the
    // configuration, and cancelling the sheet does not do so either.
    EXPECT_DOUBLE_EQ(Section().GetSymbolDistribution(Symbol("e")), 0.7);
}

TEST_F(PopulationDefaults, RemovingEveryOverrideDeletesTheFileAndTheConfiguredValuesComeBack)
{
    WriteDataFile("alleledistribution e 10\n");
    // The values of the file as a load puts them in.
    CGeneticsUserData loaded;
    loaded.Load(*GetCurrentGeneticsConfiguration());
    loaded.Apply(*GetCurrentGeneticsConfiguration());
    ASSERT_DOUBLE_EQ(Section().GetSymbolDistribution(Symbol("e")), 0.1);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CPopulationDefaultsPage& alleles = Sheet(d).m_allelePage;
        ClickRow(alleles, kRowSmallE);
        Click(&alleles, IDC_POPULATION_USE_DEFAULT);
        EXPECT_FALSE(Enabled(alleles, IDC_POPULATION_OVERRIDE));
        Click(d, IDOK);
    });
    EXPECT_TRUE(EditPopulationDefaults(nullptr));
    // With no override left, the file is removed rather than written empty.
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
    EXPECT_DOUBLE_EQ(Section().GetSymbolDistribution(Symbol("e")), 0.7);
}

TEST_F(PopulationDefaults, OverridesThatCannotBeUsedAreRefusedWithAMessage)
{
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CPopulationDefaultsPage& alleles = Sheet(d).m_allelePage;
        ClickRow(alleles, kRowSmallB);
        Click(&alleles, IDC_POPULATION_USE_OVERRIDE);
        // Each refusal below adds one message: 150 with OK, "many" with a click on another row,
        // and "many" again with a change of page. The fourth comes from "heavy" on the polygene
        // page.
        TypeInto(&alleles, IDC_POPULATION_OVERRIDE, "150");
        // OK refuses, and the sheet stays open on the row.
        Click(d, IDOK);
        // A window handle that is still there means that OK did not close the sheet.
        ASSERT_TRUE(d->GetSafeHwnd());
        // Neither may another row be chosen with letters in the edit.
        TypeInto(&alleles, IDC_POPULATION_OVERRIDE, "many");
        ClickRow(alleles, kRowB);
        EXPECT_EQ(alleles.GetLastSelection(), kRowSmallB);
        // Nor another page.
        EXPECT_FALSE(Sheet(d).SetActivePage(1));
        // 100 is a percentage.
        TypeInto(&alleles, IDC_POPULATION_OVERRIDE, "100");
        ASSERT_TRUE(Sheet(d).SetActivePage(1));
        CPopulationDefaultsPage& polygenes = Sheet(d).m_polygenePage;
        Click(&polygenes, IDC_POPULATION_USE_OVERRIDE);
        TypeInto(&polygenes, IDC_POPULATION_OVERRIDE, "heavy");
        Click(d, IDOK);
        ASSERT_TRUE(d->GetSafeHwnd());
        TypeInto(&polygenes, IDC_POPULATION_OVERRIDE, "18");
        Click(d, IDOK);
    });
    EXPECT_TRUE(EditPopulationDefaults(nullptr));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    const std::string allele = "The distribution of the allele b must be a percentage from 0 to 100. Type one, or "
                               "choose \"Use default\".";
    EXPECT_EQ(g_messages, (std::vector<std::string>{allele, allele, allele,
                                                    "The default value of the polygene Weight must be a number. "
                                                    "Type one, or choose \"Use default\"."}));
    // There was no file at first. The one written holds the corrected values and nothing of the
    // refused ones.
    EXPECT_EQ(DataFileText(), "alleledistribution b 100\npolygenedefault Weight 18\n");
}

TEST_F(PopulationDefaults, NothingToEditWithoutAConfiguration)
{
    // Removes what SetUp installed; TearDown makes the same call once more, with no configuration
    // left to delete.
    DeleteCurrentGeneticsConfiguration();
    VlDialogScript script;
    EXPECT_FALSE(EditPopulationDefaults(nullptr));
    // No dialog is scripted, and none may be seen: the call must return FALSE without opening the
    // sheet.
    EXPECT_TRUE(script.Seen().empty());
}

} // namespace
