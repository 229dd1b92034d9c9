// The circular pedigree form type: the form sets and Form-menu entries the animal's
// registration makes, the wizard's choices and an entry's generations applied to a loaded
// form, and the two-page wizard driven as a user would.
#include "database/document/database_doc.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/printing/printer_paper_config.h"
#include "pedigree_reports/circular/circular_pedigree_box.h"
#include "pedigree_reports/circular/circular_pedigree_form_type.h"
#include "pedigree_reports/circular/circular_pedigree_wizard.h"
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

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vl::testing;
using namespace form_dialog_probes;

// The subject option of a pedigree's heading that shows the registration number.
constexpr int kSubjectRegNo = 13;

// Lists the centre's share first, then one share per used ring, each as a whole per cent. The list
// has one entry more than the generation count, so comparing it with an expected list also checks
// the count: 3 generations give four numbers, as in 47, 25, 16, 12.
std::vector<int> Sizes(const CCircularPedigreeStyle& style)
{
    // Adding 0.5 before the cast rounds a share to the nearest whole number, where the cast alone
    // would cut 46.99 down to 46. This holds for shares that are not negative.
    std::vector<int> sizes{int(style.m_mainShare.ToDouble() + 0.5)};
    for (int g = 0; g < style.m_nGenerationCount; ++g)
        sizes.push_back(int(style.m_shares[std::size_t(g)].ToDouble() + 0.5));
    return sizes;
}

TEST(CircularPedigreeFormType, WizardTitleByFormSubject)
{
    EXPECT_STREQ(CCircularPedigreeFormType(2).GetWizardTitle(TRUE), "Circular Pedigree Wizard");
    EXPECT_STREQ(CCircularPedigreeFormType(1).GetWizardTitle(FALSE), "Circular Pedigree Template Wizard");
    // Code 5 gets the general title although the flag is TRUE as it is for code 2, so the flag
    // alone does not decide the title.
    EXPECT_STREQ(CCircularPedigreeFormType(5).GetWizardTitle(TRUE), "Form Wizard");
    CCircularPedigreeFormType type(2);
    EXPECT_EQ(type.m_style.m_nGenerationCount, 3);
    EXPECT_EQ(Sizes(type.m_style), (std::vector<int>{47, 25, 16, 12}));
    // A type built directly starts with a heading selection equal to an empty DisplayStyle,
    // although its ring count and sizes are already set.
    EXPECT_EQ(type.m_style.m_headingDetails, DisplayStyle());
}

// Builds a field table, a document and a register that point at each other, then registers the
// form type as the animal's table would have it. The order in SetUp matters: the box kinds come
// first, the register is wired next, and the type is looked up only after its registration.
class CircularFormTypeTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        InstallPrinterPaperConfigs();
        // The tests turn settings text back into a form and then look for boxes of these classes,
        // so the kinds have to be registered before a test body runs.
        RegisterTextBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        RegisterDetailsBoxKind();
        RegisterCircularPedigreeBoxKind();
        doc = std::make_unique<CDatabaseDoc>();
        doc->AddBuiltInContents();
        // The register holds plain pointers to the fixture's own table and document. It owns
        // neither, which is why TearDown has to clear them.
        reg.m_pFieldTable = &table;
        reg.m_pDocument = doc.get();
        RegisterAnimalCircularPedigreeFormType(table);
        // The cast gives null both when the table has no type of that name and when the type found
        // is of another class. The fatal check after it then keeps the test body from running with
        // a null type; TearDown still runs.
        type = dynamic_cast<CCircularPedigreeFormType*>(table.FindFormType(0, "Circular Pedigree"));
        ASSERT_NE(type, nullptr);
    }
    void TearDown() override
    {
        // The register's pointers are cleared before the document is destroyed, so that it is not
        // left pointing at a deleted document.
        reg.m_pFieldTable = nullptr;
        reg.m_pDocument = nullptr;
        doc.reset();
        FormsTest::TearDown();
    }
    // The standard entry of that caption: form, printer/paper, generations and label.
    std::vector<std::string> Entry(const char* caption)
    {
        CString formName, first, second, label;
        // Null is passed for the outputs that are not wanted. A missing entry gives a list of one
        // item and a found one a list of four, so the two can't compare equal by chance.
        if (!table.FindStandardForm(0, caption, nullptr, &formName, nullptr, &first, nullptr, &second, &label))
            return {"(none)"};
        return {formName.GetString(), first.GetString(), second.GetString(), label.GetString()};
    }
    int EntriesOfSet(const char* setName)
    {
        // The closing " - " keeps sets apart whose names begin alike: the prefix for "Variety"
        // does not match a caption that goes on with "Variety + Inbreeding".
        const CString prefix = CString("Circular Pedigree - ") + setName + " - ";
        int n = 0;
        for (int i = 0; i < table.GetStandardFormCount(0); ++i) {
            CString caption;
            table.GetStandardForm(0, i, &caption, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            // Position 0 means that the caption begins with the prefix; a match further on, or -1
            // for none, is not counted.
            if (caption.Find(prefix) == 0)
                ++n;
        }
        return n;
    }

    // Members are built in this order and destroyed in reverse, so the vocabulary is in place
    // before the document and the table are made and outlives both.
    ScopedDefaultVocabulary vocabulary;
    std::unique_ptr<CDatabaseDoc> doc;
    CFieldTable table;
    CRecordRegister reg;
    CCircularPedigreeFormType* type = nullptr;
};

} // namespace

TEST_F(CircularFormTypeTest, TheAnimalTypeAndItsFormSets)
{
    EXPECT_EQ(type->m_nCategory, 40);
    EXPECT_STREQ(type->m_strMenuCaption, "Pedigree - Circular Pedigree");
    EXPECT_STREQ(type->m_strSingular, "Pedigree Layout");
    EXPECT_EQ(type->m_nFormSubjectCode, 2);
    EXPECT_EQ(type->GetBuiltInFormCount(), 31);
    CDWordArray codes;
    CStringArray names;
    // The two arrays run in parallel: names[i] is the set whose detail code is codes[i].
    table.GetFormSetsOfType(type, codes, names);
    // Every detail variant has its set; those without entries (the full breed's) get one
    // named after the variant alone.
    ASSERT_EQ(codes.GetSize(), 8);
    for (int i = 0; i < codes.GetSize(); ++i) {
        // The full breed variants have no entries to count. For the others the check is a lower
        // bound, because a set may hold an extra entry beside the nine shared ones; the exact
        // counts follow below.
        if (!(codes[i] & DETAIL_FULL_BREED)) {
            EXPECT_GE(EntriesOfSet(names[i]), 9) << names[i].GetString();
        }
    }
    // Nine listed forms with a value make nine entries of 3 generations in every set; each
    // extra adds one to its own set only.
    EXPECT_EQ(EntriesOfSet("Variety"), 10);
    EXPECT_EQ(EntriesOfSet("Variety + Reg. No.s & Inbreeding"), 9);
    EXPECT_EQ(EntriesOfSet("Variety + Reg. No.s"), 9);
    EXPECT_EQ(EntriesOfSet("Variety + Inbreeding"), 10);
    // The captions begin with the type's menu caption, "Pedigree - Circular Pedigree".
    EXPECT_EQ(Entry("Circular Pedigree - Variety + Inbreeding - Details+Picture - 4 G"),
              (std::vector<std::string>{"Details+Picture", "Default-Portrait", "4",
                                        "Pedigree - Circular Pedigree - 4 G Picture, Inbreeding"}));
    EXPECT_EQ(Entry("Circular Pedigree - Variety - No header boxes - 5 G"),
              (std::vector<std::string>{"No header boxes", "Default-Portrait", "5",
                                        "Pedigree - Circular Pedigree - 5 G No Header"}));
    // The same two extras asked for in each other's set: a 4 G entry under plain Variety or a 5 G
    // entry under Inbreeding would mean that an extra had spread beyond its own set.
    EXPECT_EQ(Entry("Circular Pedigree - Variety - Details+Picture - 4 G"), std::vector<std::string>{"(none)"});
    EXPECT_EQ(Entry("Circular Pedigree - Variety + Inbreeding - No header boxes - 5 G"),
              std::vector<std::string>{"(none)"});
    // An ordinary 3 G entry has an empty label, whereas the two extras above bring their own menu
    // text.
    EXPECT_EQ(Entry("Circular Pedigree - Variety - Details+Picture - 3 G"),
              (std::vector<std::string>{"Details+Picture", "Default-Portrait", "3", ""}));
    // The nine shared layouts and the two extras make 11. The wizard's list is not split by set,
    // so both extras appear in it together.
    EXPECT_EQ(type->m_wizardLayouts.size(), 11u);
    ASSERT_NE(type->FindWizardLayout("No header boxes - 5 G"), nullptr);
    EXPECT_EQ(type->FindWizardLayout("No header boxes - 5 G")->generations, 5);
}

TEST_F(CircularFormTypeTest, WizardChoicesAndAnEntrysGenerationsReachTheBoxes)
{
    CCircularPedigreeWizardStyle style;
    style.SetDefaults();
    style.m_bGenderCoded = 1;
    style.m_lineColour = RGB(0, 0, 128);
    // The style is filled for variant 0x22 while the form choice below says 0x42. The difference
    // is deliberate: it lets the checks tell which of the two supplied each box's details.
    style.ApplyDefaultDetails(0x22, 2);
    CFormPageSettings paper;
    paper.Reset();
    paper.m_strPrinterConfig = "Default-Portrait";

    CDocumentForm form;
    form.ResetForm();
    // Mode 0 applies everything. The option "4" replaces the style's own count of 3 and brings the
    // default sizes for four rings, 38 + 18 + 16 + 16 + 12 = 100, while the colours chosen in the
    // wizard are kept.
    type->ApplyWizardChoices(0, &reg, form, CFormChoice("Details+Picture", 0x42), paper, style, "4");
    auto* ancestors = dynamic_cast<CCircularPedigreeBox*>(form.FindBoxByName("Ancestors"));
    ASSERT_NE(ancestors, nullptr);
    EXPECT_EQ(ancestors->m_style.m_nGenerationCount, 4);
    EXPECT_EQ(Sizes(ancestors->m_style), (std::vector<int>{38, 18, 16, 16, 12}));
    EXPECT_EQ(ancestors->m_style.m_bGenderCoded, 1);
    EXPECT_EQ(ancestors->m_style.m_lineColour, RGB(0, 0, 128));
    // The details of the entry's variant, whatever the Details page held.
    CCircularPedigreeStyle inbreeding;
    // The expected details come from a fresh style with the count set before the defaults are
    // applied, so that they are made for a chart of four rings. Ring details are indexed from 0,
    // so m_details[3] belongs to ring 4.
    inbreeding.m_nGenerationCount = 4;
    inbreeding.ApplyDefaultDetails(0x42);
    EXPECT_EQ(ancestors->m_style.m_details[3], inbreeding.m_details[3]);
    EXPECT_EQ(ancestors->m_style.m_centreDetails, inbreeding.m_centreDetails);
    auto* details = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->m_textSettings.m_bUseCustomText, 0);
    // The heading box takes its details from the wizard's style, filled for 0x22, and not from the
    // entry's variant as the rings do. That is why the registration number shows here.
    EXPECT_EQ(details->m_textSettings.m_details, style.m_headingDetails);
    EXPECT_TRUE(details->m_textSettings.m_details.HasOption(kSubjectRegNo));

    // Option texts that are no count of 3 to 8 leave the Details page's choices.
    for (const char* option : {"9", "2", "x", ""}) {
        // Each option gets a fresh form, so a box left by an earlier round can't satisfy the
        // lookup.
        CDocumentForm other;
        other.ResetForm();
        type->ApplyWizardChoices(0, &reg, other, CFormChoice("Details+Picture", 0x42), paper, style, option);
        auto* box = dynamic_cast<CCircularPedigreeBox*>(other.FindBoxByName("Ancestors"));
        ASSERT_NE(box, nullptr) << option;
        EXPECT_EQ(box->m_style.m_nGenerationCount, 3) << option;
        // With no usable count the rings keep the 0x22 details too, although the choice still says
        // 0x42: the variant's details replace the page's only along with a valid count.
        EXPECT_EQ(box->m_style.m_details[0], style.m_details[0]) << option;
    }

    // Mode bit 0: the category only, nothing applied.
    CDocumentForm category;
    category.ResetForm();
    // The arguments are those of the first call apart from the mode, so the missing boxes can be
    // put down to bit 0 alone.
    type->ApplyWizardChoices(1, &reg, category, CFormChoice("Details+Picture", 0x42), paper, style, "4");
    EXPECT_EQ(category.GetBoxCount(), 0);
    EXPECT_EQ(category.GetCategory(), 40);
}

TEST_F(CircularFormTypeTest, AFormMenuEntryMakesItsChartWithoutTheWizardShown)
{
    // The dialog is created but DoModal is not called. MakeFormText has to work from the state the
    // dialog was created with, plus the option "5".
    std::unique_ptr<CFormConfigureDialog> dialog(
        type->CreateConfigureDialog(&reg, "No header boxes", 0x2, nullptr, TRUE));
    CString text;
    LONG category = -1;
    type->MakeFormText(0, &reg, dialog.get(), text, category, "5");
    CDocumentForm form;
    form.ResetForm();
    // The chart is checked on a form read back from the text, so the settings must survive being
    // written and read as well as being chosen correctly.
    ASSERT_TRUE(form.SetFromSettingsString(text));
    auto* ancestors = dynamic_cast<CCircularPedigreeBox*>(form.FindBoxByName("Ancestors"));
    ASSERT_NE(ancestors, nullptr);
    EXPECT_EQ(ancestors->m_style.m_nGenerationCount, 5);
    EXPECT_EQ(Sizes(ancestors->m_style), (std::vector<int>{36, 16, 15, 13, 11, 9}));
    // This layout has no heading, so the lookup by name must find nothing.
    EXPECT_EQ(form.FindBoxByName("Details"), nullptr);
    EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Portrait");
}

TEST_F(CircularFormTypeTest, TheWizardsResetCommandsFollowTheCount)
{
    std::unique_ptr<CFormConfigureDialog> dialog(
        type->CreateConfigureDialog(&reg, type->m_defaultChoice.m_strName, -1, nullptr, TRUE));
    auto* sheet = dynamic_cast<CCircularPedigreeWizardSheet*>(dialog.get());
    ASSERT_NE(sheet, nullptr);
    std::vector<std::string> states;
    VlDialogScript script;
    // The handler is handed over before DoModal, since DoModal does not return until the dialog
    // closes. What it records is compared afterwards.
    script.OnDialog([&](CDialog* d) {
        SheetOf(d)->SetActivePage(1);
        CWnd* details = &sheet->GetDetailsPage();
        // The count 12 lies outside 3 to 8 and must disable both commands; the second "4" shows
        // that they come back once the count is usable again.
        for (const char* typed : {"4", "12", "4"}) {
            SetText(details, IDC_GENERATION_COUNT, typed);
            states.push_back(std::string(Enabled(details, IDC_CIRCULAR_DETAILS_RESET_STYLES) ? "S" : "-") +
                             (Enabled(details, IDC_CIRCULAR_DETAILS_RESET_SIZES) ? "Z" : "-"));
        }
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    dialog->DoModal();
    EXPECT_EQ(states, (std::vector<std::string>{"SZ", "--", "SZ"}));
}

TEST_F(CircularFormTypeTest, TheWizardAsAUserWalksIt)
{
    std::unique_ptr<CFormConfigureDialog> dialog(
        type->CreateConfigureDialog(&reg, type->m_defaultChoice.m_strName, -1, nullptr, TRUE));
    auto* sheet = dynamic_cast<CCircularPedigreeWizardSheet*>(dialog.get());
    ASSERT_NE(sheet, nullptr);
    std::vector<std::string> layouts;
    std::string headingBefore, headingAfter, count, centreSize;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CPropertySheet* s = SheetOf(d);
        CWnd* layout = &sheet->GetLayoutPage();
        layouts = Items(layout, IDC_CONFIGURE_LAYOUT);
        // Choosing a layout on the first page carries its 5 generations over to the count on the
        // second page, which is read a few lines below.
        Choose(layout, IDC_CONFIGURE_LAYOUT, "No header boxes - 5 G");
        s->SetActivePage(1);
        CWnd* details = &sheet->GetDetailsPage();
        count = GetText(details, IDC_GENERATION_COUNT).GetString();
        headingBefore = GetText(details, IDC_CIRCULAR_HEADING_DETAILS).GetString();
        // Sizes and colours the user set stay when the overall style changes.
        SetText(details, IDC_PEDIGREE_MAIN_SHARE, "35");
        // Rows are numbered from 0, so row 4 is the fifth ring. The centre goes from 36 to 35 and
        // this ring from 9 to 10, which keeps the total at 100: 35 + 16 + 15 + 13 + 11 + 10.
        SetText(details, PedigreeRowShareId(4), "10");
        s->SetActivePage(0);
        // The new overall style must rewrite the heading and ring details but leave the typed
        // sizes alone. The heading text is read before and after to show the change.
        Choose(layout, IDC_CONFIGURE_STYLE, "Variety + Reg. No.s");
        s->SetActivePage(1);
        headingAfter = GetText(details, IDC_CIRCULAR_HEADING_DETAILS).GetString();
        centreSize = GetText(details, IDC_PEDIGREE_MAIN_SHARE).GetString();
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    // Errors gathered while the dialog was open are reported here one by one, each as a failure of
    // its own.
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    for (const char* wanted : {"Details+Picture - 4 G", "No header boxes - 5 G", "Details+Picture - 3 G"})
        EXPECT_NE(std::find(layouts.begin(), layouts.end(), wanted), layouts.end()) << wanted;
    EXPECT_EQ(count, "5");
    EXPECT_EQ(headingBefore.find("Reg"), std::string::npos) << headingBefore;
    EXPECT_NE(headingAfter.find("Reg"), std::string::npos) << headingAfter;
    EXPECT_EQ(centreSize, "35%");

    CString text;
    LONG category = -1;
    // The null option names no generation count, so the count of 5 comes from the wizard's page,
    // and so do the sizes typed there.
    type->MakeFormText(0, &reg, dialog.get(), text, category, nullptr);
    CDocumentForm form;
    form.ResetForm();
    ASSERT_TRUE(form.SetFromSettingsString(text));
    EXPECT_EQ(category, 40);
    auto* ancestors = dynamic_cast<CCircularPedigreeBox*>(form.FindBoxByName("Ancestors"));
    ASSERT_NE(ancestors, nullptr);
    EXPECT_EQ(ancestors->m_style.m_nGenerationCount, 5);
    EXPECT_EQ(Sizes(ancestors->m_style), (std::vector<int>{35, 16, 15, 13, 11, 10}));
    // The yardstick is a fresh style of five generations with the 0x22 details; the fifth ring
    // must match it after the switch to "Variety + Reg. No.s".
    CCircularPedigreeStyle regNos;
    regNos.m_nGenerationCount = 5;
    regNos.ApplyDefaultDetails(0x22);
    EXPECT_EQ(ancestors->m_style.m_details[4], regNos.m_details[4]);
}
