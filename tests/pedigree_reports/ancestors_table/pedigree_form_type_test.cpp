// The pedigree form type: its wizard layout codes, the form sets and Form-menu entries the
// animal's registration makes of its built-in forms, the wizard's choices applied to a
// loaded form, and the two-page wizard driven as a user would.
#include "database/document/database_doc.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/printing/printer_paper_config.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/ancestors_table/pedigree_wizard.h"
#include "pedigree_reports/animal_forms/animal_pedigree_form_type.h"
#include "pedigree_reports/animal_forms/animal_pedigree_forms.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/subject_codes.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "tests/forms/dialog_probes.h"
#include "tests/forms/forms_fixture.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vl::testing;
using namespace form_dialog_probes;

// The subject option of a pedigree's heading that shows the registration number.
constexpr int kSubjectRegNo = 13;

// The shares in use, as whole percentages. Adding 0.5 before the cut to int rounds to the nearest
// number, so 14.9999 compares as 15 and not 14. Shares past the generation count are left out, so
// the length of the result shows the count too.
std::vector<int> Shares(const CAncestorsTableStyle& style)
{
    std::vector<int> shares;
    for (int g = 0; g < style.m_nGenerationCount; ++g)
        shares.push_back(int(style.m_shares[std::size_t(g)].ToDouble() + 0.5));
    return shares;
}

TEST(PedigreeLayoutCode, GridAndGenerationsFromTheCode)
{
    struct Case {
        const char* code;
        int grid;
        int count;
        std::vector<int> shares;
    };
    // The style starts as a Variable Table of 4 generations with its default widths.
    const Case cases[] = {
        {"k6", kGridBracketed, 6, {13, 15, 17, 17, 18, 20}},
        {"t9", kGridTable, 4, {21, 22, 25, 32}}, // 9 is beyond the table
        {"t", kGridTable, 4, {21, 22, 25, 32}},
        {"b3", kGridVariableTable, 3, {20, 30, 50}}, // "b" is no wizard letter
        {"x5", kGridBoxes, 5, {15, 15, 20, 25, 25}},
        {"v3x", kGridVariableTable, 4, {21, 22, 25, 32}},
        {"", kGridVariableTable, 4, {21, 22, 25, 32}},
    };
    // The letter and the number take effect independently: "t9" sets the grid and leaves four
    // generations, while "b3" leaves the grid and sets three. An accepted number also brings that
    // count's default widths, as "k6" does; a number with text after it, as in "v3x", changes
    // neither count nor widths.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CAncestorsTableStyle style;
        style.m_gridKind = kGridVariableTable;
        style.m_nGenerationCount = 4;
        style.SetDefaultWidths();
        ApplyPedigreeLayoutCode(style, c.code, DETAIL_VARIETY);
        EXPECT_EQ(style.m_gridKind, c.grid);
        EXPECT_EQ(style.m_nGenerationCount, c.count);
        EXPECT_EQ(Shares(style), c.shares);
    }
}

TEST(PedigreeFormType, WizardTitleByFormSubject)
{
    // The title follows the subject code. Codes 1 and 2 share one title, and 5 shows the general
    // title given to a code without a wizard name of its own.
    const std::pair<int, const char*> cases[] = {
        {1, "Pedigree Wizard"},
        {2, "Pedigree Wizard"},
        {7, "Mating Certificate Wizard"},
        {8, "Litter Certificate Wizard"},
        {10, "Litter Pedigree Wizard"},
        {12, "Trial Mating Pedigree Wizard"},
        {5, "Form Wizard"},
    };
    for (const auto& [code, title] : cases) {
        CPedigreeFormType type(code);
        EXPECT_STREQ(type.GetWizardTitle(TRUE), title) << code;
    }
    CPedigreeFormType pedigree(2);
    // FALSE asks for the title used when a template is being edited rather than a new form made.
    EXPECT_STREQ(pedigree.GetWizardTitle(FALSE), "Pedigree Template Wizard");
    EXPECT_EQ(pedigree.m_style.m_nGenerationCount, 3);
    EXPECT_EQ(pedigree.m_style.m_headingDetails, DisplayStyle());
}

// Gives each test a document with its built-in contents, a field table holding the animal's
// pedigree form type, and a register that ties the two together. The register holds plain pointers
// to both, so SetUp connects them and TearDown has to disconnect them.
class PedigreeFormTypeTest : public FormsTest {
protected:
    // The box kinds must be registered before a test loads a form from its settings string,
    // because boxes are read back by kind and the tests then look them up by name. The final
    // assertion lets the tests use the type pointer unchecked: gtest does not run a test's body
    // after a fatal failure in SetUp.
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        InstallPrinterPaperConfigs();
        RegisterTextBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        RegisterDetailsBoxKind();
        RegisterAncestorsTableBoxKind();
        doc = std::make_unique<CDatabaseDoc>();
        doc->AddBuiltInContents();
        reg.m_pFieldTable = &table;
        reg.m_pDocument = doc.get();
        RegisterAnimalPedigreeFormType(table);
        type = dynamic_cast<CPedigreeFormType*>(table.FindFormType(0, "Pedigree"));
        ASSERT_NE(type, nullptr);
    }
    // The register outlives the document, so its pointers are cleared before the document is
    // destroyed and it is not left pointing at freed memory.
    void TearDown() override
    {
        reg.m_pFieldTable = nullptr;
        reg.m_pDocument = nullptr;
        doc.reset();
        FormsTest::TearDown();
    }
    // The standard entry of that caption: form, printer/paper, code and label.
    std::vector<std::string> Entry(const char* caption)
    {
        // An entry that is not found comes back as the single element "(none)". A found one has
        // four elements even when its label is empty, so the two cannot be confused.
        CString formName, first, second, label;
        if (!table.FindStandardForm(0, caption, nullptr, &formName, nullptr, &first, nullptr, &second, &label))
            return {"(none)"};
        return {formName.GetString(), first.GetString(), second.GetString(), label.GetString()};
    }
    int EntriesOfSet(const char* setName)
    {
        // The closing " - " matters: without it, counting "Variety" would take in the captions of
        // "Variety + Inbreeding" and the other longer set names. Find has to return 0, since a
        // match further along the caption is not a caption of this set.
        const CString prefix = CString("Pedigree - ") + setName + " - ";
        int n = 0;
        for (int i = 0; i < table.GetStandardFormCount(0); ++i) {
            CString caption;
            table.GetStandardForm(0, i, &caption, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            if (caption.Find(prefix) == 0)
                ++n;
        }
        return n;
    }

    // Declared first, so the default vocabulary is in place before the table and register are
    // constructed and is given up after they are destroyed.
    ScopedDefaultVocabulary vocabulary;
    std::unique_ptr<CDatabaseDoc> doc;
    CFieldTable table;
    CRecordRegister reg;
    // Borrowed from the table by SetUp; the fixture does not delete it, and it is good for as long
    // as the table is.
    CPedigreeFormType* type = nullptr;
};

} // namespace

TEST_F(PedigreeFormTypeTest, TheAnimalTypeAndItsFormSets)
{
    EXPECT_EQ(type->m_nCategory, 41);
    EXPECT_STREQ(type->m_strSingular, "Pedigree Layout");
    EXPECT_STREQ(type->m_strPlural, "Pedigree Layouts");
    EXPECT_STREQ(type->m_strMenuCaption, "Pedigree");
    EXPECT_EQ(type->m_nFormSubjectCode, 2);
    EXPECT_EQ(type->GetBuiltInFormCount(), 31);

    // Only the variants without the full breed have defaults; none of them has extras.
    CDWordArray codes;
    CStringArray names;
    table.GetFormSetsOfType(type, codes, names);
    ASSERT_EQ(codes.GetSize(), 4);
    // The codes combine bits: 0x2 is the variety, 0x20 adds the registration numbers and 0x40 the
    // inbreeding, so 0x62 has all three. The order of the sets is checked as well, since the
    // wizard lists its styles in the same order.
    const std::pair<DWORD, const char*> sets[] = {{0x2, "Variety"},
                                                  {0x62, "Variety + Reg. No.s & Inbreeding"},
                                                  {0x22, "Variety + Reg. No.s"},
                                                  {0x42, "Variety + Inbreeding"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(codes[i], sets[i].first) << i;
        EXPECT_STREQ(names[i], sets[i].second) << i;
    }
    // Nine listed forms with a value make nine Table layouts of 3 generations in every
    // set; the extras add one each to three sets.
    EXPECT_EQ(EntriesOfSet("Variety"), 10);
    EXPECT_EQ(EntriesOfSet("Variety + Reg. No.s & Inbreeding"), 9);
    EXPECT_EQ(EntriesOfSet("Variety + Reg. No.s"), 10);
    EXPECT_EQ(EntriesOfSet("Variety + Inbreeding"), 10);
    // The wizard lists a layout once however many sets use it: nine default layouts and the three
    // extras make 12, although the sets have 39 entries between them.
    EXPECT_EQ(type->m_wizardLayouts.size(), 12u);
}

// The captions begin with the type's menu caption, "Pedigree".
TEST_F(PedigreeFormTypeTest, EntriesNameTheirFormPaperCodeAndCaption)
{
    // A caption is made of the menu caption, the set, the layout and the number of generations.
    // The code repeats the last two in short form, a grid letter and a count: "t5" for a Table of
    // 5 G, and below it "k5" for Bracketed and "x4" for Boxed.
    EXPECT_EQ(Entry("Pedigree - Variety + Reg. No.s - Table, Logo+Details+Signature - 5 G"),
              (std::vector<std::string>{"Logo+Details+Signature", "Default-Landscape", "t5",
                                        "Pedigree - 5 G Grid, Logo, Signature, Reg. No.s"}));
    EXPECT_EQ(Entry("Pedigree - Variety + Inbreeding - Bracketed, Logo+Details - 5 G"),
              (std::vector<std::string>{"Logo+Details", "Default-Landscape", "k5",
                                        "Pedigree - 5 G Bracketed, Logo, Inbreeding"}));
    EXPECT_EQ(Entry("Pedigree - Variety - Boxed, Logo+Details+Picture - 4 G"),
              (std::vector<std::string>{"Logo+Details+Picture", "Default-Landscape", "x4",
                                        "Pedigree - 4 G Boxed, Logo, Picture"}));
    // A default layout without an extra has no caption of its own.
    EXPECT_EQ(Entry("Pedigree - Variety - Table, Details+Picture - 3 G"),
              (std::vector<std::string>{"Details+Picture", "Default-Landscape", "t3", ""}));
    // The forms without a value, and the other grids, make no default layouts.
    EXPECT_EQ(Entry("Pedigree - Variety - Table, No header boxes - 3 G"), std::vector<std::string>{"(none)"});
    EXPECT_EQ(Entry("Pedigree - Variety - Bracketed, Logo+Details - 3 G"), std::vector<std::string>{"(none)"});
    EXPECT_STREQ(table.GetDefaultFormLabel(0), "Pedigree - 3 G Grid, Logo, Inbreeding");
}

TEST_F(PedigreeFormTypeTest, WizardChoicesReachTheAncestorsAndDetailsBoxes)
{
    // The style is given a grid and a count that differ from those in the code "k6", so the
    // results show which of the two decides each setting.
    CPedigreeWizardStyle style;
    style.SetDefaults();
    style.m_gridKind = kGridVariableTable;
    style.m_nGenerationCount = 4;
    style.SetDefaultWidths();
    style.m_bGenderCoded = 1;
    style.ApplyLayoutOptions(0x22, 2);
    CFormPageSettings paper;
    paper.Reset();
    paper.m_strPrinterConfig = "Default-Portrait";

    CDocumentForm form;
    form.ResetForm();
    // The code overrides the grid, the count and the widths on the form's box, while the other
    // wizard options, such as gender coding, come through from the style.
    type->ApplyWizardChoices(0, &reg, form, CFormChoice("Logo+Details", 0x22), paper, style, "k6");
    EXPECT_EQ(form.GetBoxCount(), 3);
    EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Portrait");
    auto* ancestors = dynamic_cast<CAncestorsTableBox*>(form.FindBoxByName("Ancestors"));
    ASSERT_NE(ancestors, nullptr);
    EXPECT_EQ(ancestors->m_style.m_gridKind, kGridBracketed);
    EXPECT_EQ(ancestors->m_style.m_nGenerationCount, 6);
    EXPECT_EQ(Shares(ancestors->m_style), (std::vector<int>{13, 15, 17, 17, 18, 20}));
    EXPECT_EQ(ancestors->m_style.m_bGenderCoded, 1);
    // A reference built separately with six generations. Index 5 is the sixth generation, which
    // the wizard's style of four did not reach, so the match shows that rows opened by the code
    // get the details of the chosen set and are not left empty.
    CAncestorsTableStyle sixOfRegNos;
    sixOfRegNos.m_nGenerationCount = 6;
    sixOfRegNos.ApplyDefaultDetails(0x22);
    EXPECT_EQ(ancestors->m_style.m_details[5], sixOfRegNos.m_details[5]);
    auto* details = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->m_textSettings.m_bUseCustomText, 0);
    EXPECT_TRUE(details->m_textSettings.m_details.HasOption(kSubjectRegNo));
    EXPECT_EQ(details->m_textSettings.m_details, style.m_headingDetails);

    // A code beyond eight generations keeps the wizard style's count and widths.
    form.ResetForm();
    type->ApplyWizardChoices(0, &reg, form, CFormChoice("Logo+Details", 0x22), paper, style, "t9");
    // Looked up again because the earlier pointer belonged to the form as it was before the reset.
    ancestors = dynamic_cast<CAncestorsTableBox*>(form.FindBoxByName("Ancestors"));
    ASSERT_NE(ancestors, nullptr);
    EXPECT_EQ(ancestors->m_style.m_gridKind, kGridTable);
    // Four shares also show that the first call left the caller's style alone: had "k6" been
    // written into it, this call would have started from six generations.
    EXPECT_EQ(Shares(ancestors->m_style), (std::vector<int>{21, 22, 25, 32}));

    // Mode bit 0: the category only, no boxes and nothing applied.
    CDocumentForm category;
    category.ResetForm();
    type->ApplyWizardChoices(1, &reg, category, CFormChoice("Logo+Details", 0x22), paper, style, "k6");
    EXPECT_EQ(category.GetBoxCount(), 0);
    EXPECT_EQ(category.GetCategory(), 41);

    // A form without an "Ancestors" box stays as loaded.
    CDocumentForm blank;
    blank.ResetForm();
    type->ApplyWizardChoices(0, &reg, blank, CFormChoice("Blank header style E", 0x22), paper, style, "k6");
    // The named form has still been loaded; the missing box just means that there is nowhere to
    // put the table's choices.
    EXPECT_NE(blank.FindBoxByName("Header 1"), nullptr);
}

TEST_F(PedigreeFormTypeTest, AFormMenuEntryMakesItsLayoutWithoutTheWizardShown)
{
    // As the form lists make a standard entry: the type's dialog, never shown, with the
    // entry's form and set, and the entry's code as the data.
    std::unique_ptr<CFormConfigureDialog> dialog(
        type->CreateConfigureDialog(&reg, "Logo+Details+Signature", 0x22, nullptr, TRUE));
    // The text and the category are outputs of MakeFormText. Starting the category at -1 keeps an
    // untouched value distinct from a real one such as 41.
    CString text;
    LONG category = -1;
    type->MakeFormText(0, &reg, dialog.get(), text, category, "t5");
    CDocumentForm form;
    form.ResetForm();
    // The result is a settings string, so it is loaded into a fresh form to look at its boxes.
    // This fails if a kind of box used by the layout is not registered.
    ASSERT_TRUE(form.SetFromSettingsString(text));
    auto* ancestors = dynamic_cast<CAncestorsTableBox*>(form.FindBoxByName("Ancestors"));
    ASSERT_NE(ancestors, nullptr);
    EXPECT_EQ(ancestors->m_style.m_gridKind, kGridTable);
    // The five generations come from the code "t5", since the type's own style starts with three.
    EXPECT_EQ(ancestors->m_style.m_nGenerationCount, 5);
    EXPECT_NE(form.FindBoxByName("Signature"), nullptr);
    auto* details = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"));
    ASSERT_NE(details, nullptr);
    // The heading shows the set's registration numbers although no page was shown.
    EXPECT_TRUE(details->m_textSettings.m_details.HasOption(kSubjectRegNo));
}

TEST_F(PedigreeFormTypeTest, TheWizardsResetCommandsFollowTheCount)
{
    std::unique_ptr<CFormConfigureDialog> dialog(
        type->CreateConfigureDialog(&reg, type->m_defaultChoice.m_strName, -1, nullptr, TRUE));
    // The sheet is the same object as the dialog, seen as its own class to reach the pages; the
    // unique_ptr keeps ownership.
    auto* sheet = dynamic_cast<CPedigreeWizardSheet*>(dialog.get());
    ASSERT_NE(sheet, nullptr);
    std::vector<std::string> states;
    VlDialogScript script;
    // The script has to be in place before DoModal, which does not return until the dialog closes.
    // The steps run inside that call, so they can safely use the test's locals by reference.
    script.OnDialog([&](CDialog* d) {
        // The page is made active before its controls are used, because a property sheet creates a
        // page's controls when the page is first shown.
        SheetOf(d)->SetActivePage(1);
        CWnd* details = &sheet->GetDetailsPage();
        // Each entry typed adds two characters, S for the styles command and W for the widths
        // command, with a dash for one that is disabled. "four" is not a number and turns both
        // off, and typing "4" again has to bring both back.
        for (const char* typed : {"4", "four", "4"}) {
            SetText(details, IDC_GENERATION_COUNT, typed);
            states.push_back(std::string(Enabled(details, IDC_ANCESTORS_DETAILS_RESET_STYLES) ? "S" : "-") +
                             (Enabled(details, IDC_ANCESTORS_DETAILS_RESET_WIDTHS) ? "W" : "-"));
        }
        Click(d, IDCANCEL);
        // Ends the dialog if the click did not close it; otherwise DoModal would not return and
        // the test would hang.
        EndIfStillOpen(d);
    });
    dialog->DoModal();
    EXPECT_EQ(states, (std::vector<std::string>{"SW", "--", "SW"}));
}

TEST_F(PedigreeFormTypeTest, TheWizardAsAUserWalksIt)
{
    std::unique_ptr<CFormConfigureDialog> dialog(
        type->CreateConfigureDialog(&reg, type->m_defaultChoice.m_strName, -1, nullptr, TRUE));
    auto* sheet = dynamic_cast<CPedigreeWizardSheet*>(dialog.get());
    ASSERT_NE(sheet, nullptr);
    // What the controls show is copied into these locals during the script, because the windows
    // are gone once DoModal returns.
    std::vector<std::string> layouts, styles;
    std::string heading, fourthRow, note;
    int rowsEnabled = 0;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CPropertySheet* s = SheetOf(d);
        CWnd* layout = &sheet->GetLayoutPage();
        layouts = Items(layout, IDC_CONFIGURE_LAYOUT);
        note = GetText(layout, IDC_CONFIGURE_NOTE).GetString();
        styles = Items(layout, IDC_CONFIGURE_STYLE);
        // A first choice that the next line replaces: the finished form must show nothing of the
        // bracketed grid or its five generations.
        Choose(layout, IDC_CONFIGURE_LAYOUT, "Bracketed, Logo+Details - 5 G");
        Choose(layout, IDC_CONFIGURE_LAYOUT, "Table, Logo+Details - 3 G");
        Choose(layout, IDC_CONFIGURE_STYLE, "Variety + Reg. No.s");
        s->SetActivePage(1);
        CWnd* details = &sheet->GetDetailsPage();
        heading = GetText(details, IDC_ANCESTORS_HEADING_DETAILS).GetString();
        // The layout chosen above has three generations, so this raises the count by hand. The
        // reset that follows replaces the shares with the defaults for four, 21, 22, 25 and 32,
        // which are checked on the finished form.
        SetText(details, IDC_GENERATION_COUNT, "4");
        Click(details, IDC_ANCESTORS_DETAILS_RESET_WIDTHS);
        fourthRow = GetText(details, PedigreeRowDetailsId(3)).GetString();
        // Runs over the rows for the largest count, eight, so that rows past the fourth are seen
        // to be disabled.
        for (int row = 0; row < 8; ++row)
            rowsEnabled += Enabled(details, PedigreeRowShareId(row)) ? 1 : 0;
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    // A step that went wrong inside the script is kept there, and would go unnoticed if it were
    // not reported here.
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    EXPECT_EQ(layouts.size(), 12u);
    EXPECT_EQ(note,
              "After the new form has been created, you can then use design mode to make further changes if "
              "needed.");
    EXPECT_EQ(styles,
              (std::vector<std::string>{"Variety", "Variety + Reg. No.s & Inbreeding", "Variety + Reg. No.s",
                                        "Variety + Inbreeding"}));
    EXPECT_NE(heading.find("Reg"), std::string::npos) << heading;
    EXPECT_EQ(rowsEnabled, 4);
    // The row the raised count opened shows the chosen style's details, not none.
    EXPECT_NE(fourthRow.find("Reg"), std::string::npos) << fourthRow;

    CString text;
    LONG category = -1;
    // No layout code is passed this time, so the grid, count and widths are those left in the
    // wizard by the user.
    type->MakeFormText(0, &reg, dialog.get(), text, category, nullptr);
    CDocumentForm form;
    form.ResetForm();
    ASSERT_TRUE(form.SetFromSettingsString(text));
    EXPECT_EQ(category, 41);
    EXPECT_EQ(form.GetBoxCount(), 3); // logo, details, ancestors: "Logo+Details"
    auto* ancestors = dynamic_cast<CAncestorsTableBox*>(form.FindBoxByName("Ancestors"));
    ASSERT_NE(ancestors, nullptr);
    // The layout chose the Table; the user's four generations stand.
    EXPECT_EQ(ancestors->m_style.m_gridKind, kGridTable);
    EXPECT_EQ(ancestors->m_style.m_nGenerationCount, 4);
    EXPECT_EQ(Shares(ancestors->m_style), (std::vector<int>{21, 22, 25, 32}));
    // Built separately for the same set, 0x22, to compare the fourth generation: the details must
    // be the ones the set gives by default, not merely some text containing "Reg".
    CAncestorsTableStyle fourOfRegNos;
    fourOfRegNos.m_nGenerationCount = 4;
    fourOfRegNos.ApplyDefaultDetails(0x22);
    EXPECT_EQ(ancestors->m_style.m_details[3], fourOfRegNos.m_details[3]);
    auto* detailsBox = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"));
    ASSERT_NE(detailsBox, nullptr);
    EXPECT_TRUE(detailsBox->m_textSettings.m_details.HasOption(kSubjectRegNo));
    EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Landscape");
}

TEST_F(PedigreeFormTypeTest, ATypeWithoutStylesUsesTheDefaultVariant)
{
    // A record type that registered no wizard layouts: no styles to choose from, and the
    // built-in forms as the layouts.
    CFieldTable bare;
    // This register shares the fixture's document but has a field table of its own with no form
    // types registered, so no form sets can be found through it.
    CRecordRegister owner;
    owner.m_pFieldTable = &bare;
    owner.m_pDocument = doc.get();
    CPedigreeFormType plain(2);
    // Fills in the built-in forms directly, without the registration that would also add the sets
    // and the wizard layouts.
    BuildAnimalPedigreeForms(plain, CAncestorsTableBox());
    std::unique_ptr<CFormConfigureDialog> dialog(
        plain.CreateConfigureDialog(&owner, "Logo+Details", -1, nullptr, TRUE));
    // The dialog was created with -1 in place of a set and is not shown, so the details can come
    // from nothing but the default variant.
    CString text;
    LONG category = -1;
    plain.MakeFormText(0, &owner, dialog.get(), text, category, nullptr);
    // Disconnected as in TearDown; the document belongs to the fixture and the table is a local of
    // this test.
    owner.m_pFieldTable = nullptr;
    owner.m_pDocument = nullptr;
    CDocumentForm form;
    form.ResetForm();
    ASSERT_TRUE(form.SetFromSettingsString(text));
    auto* details = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"));
    ASSERT_NE(details, nullptr);
    DisplayStyle expected;
    // The expected details are computed from the default variant rather than written out, so the
    // test still holds if another variant becomes the default.
    SetDefaultSubjectStyle(2, GetDefaultDetailVariant(), expected);
    EXPECT_EQ(details->m_textSettings.m_details, expected);
    auto* ancestors = dynamic_cast<CAncestorsTableBox*>(form.FindBoxByName("Ancestors"));
    ASSERT_NE(ancestors, nullptr);
    CAncestorsTableStyle defaults;
    defaults.ApplyDefaultDetails(GetDefaultDetailVariant());
    EXPECT_EQ(ancestors->m_style.m_details[0], defaults.m_details[0]);
}
