// The cage card: its two built-in forms on the labels configuration (the boxes laid out on
// a label and measured against hand-worked rectangles), the form sets the animal's
// registration makes of them, the labels reminder and the wizard's details on a loaded
// card, and the two-page wizard driven as a user would.
#include "database/document/database_doc.h"
#include "forms/boxes/picture_box.h"
#include "forms/types/document_form_type.h"
#include "forms/model/document_form.h"
#include "forms/printing/printer_paper_config.h"
#include "pedigree_reports/details/cage_card_form_type.h"
#include "pedigree_reports/details/cover_sheet_wizard.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/output_options.h"
#include "pedigree_reports/options/subject_codes.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "tests/forms/dialog_probes.h"
#include "tests/forms/forms_fixture.h"
#include "tests/pedigree_reports/details/built_in_form_layout.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vl::testing;
using namespace form_dialog_probes;
using namespace builtinforms;

// Checks the cage card form type at two levels: its built-in form texts, read and laid out through
// Load and LayOut, and the forms the type makes from a choice of details, by direct call or
// through the wizard. The tests share a field table, a document and a register that points at
// both; registration puts the type in the table, and "type" is borrowed from there. The register,
// the box kinds and the table must be ready before a form is made, so SetUp does all of that.
class CageCardTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        InstallPrinterPaperConfigs();
        // The cage card's forms hold a details box and, in one of them, a picture box. Both kinds
        // are registered before any form text is read, since the tests cast the boxes they get
        // back to the real classes.
        RegisterPictureBoxKind();
        RegisterDetailsBoxKind();
        doc = std::make_unique<CDatabaseDoc>();
        doc->AddBuiltInContents();
        // The register is given plain addresses of fixture members and owns neither, which is why
        // TearDown has to clear them.
        reg.m_pFieldTable = &table;
        reg.m_pDocument = doc.get();
        RegisterAnimalCageCardFormType(table);
        // The cast gives null both when the table has no such type and when it is of another
        // class. A fatal failure in SetUp makes gtest skip the test body, so the tests use "type"
        // without checking it.
        type = dynamic_cast<CCageCardFormType*>(table.FindFormType(0, "Cage Card"));
        ASSERT_NE(type, nullptr);
    }
    void TearDown() override
    {
        // The register lets go of the table and the document before the document is destroyed, so
        // it does not hold a dangling pointer in between.
        reg.m_pFieldTable = nullptr;
        reg.m_pDocument = nullptr;
        doc.reset();
        // SetUp changed the registered box kinds for the whole program, so the test kinds are
        // registered again before the base fixture is torn down.
        RegisterTestBoxKinds();
        FormsTest::TearDown();
    }

    std::vector<std::string> Entry(const char* caption)
    {
        // "first" and "second" are there to fill the call's parameters and are not returned. A
        // caption that is not found gives the single string "(none)", which can't be mistaken for
        // an entry with an empty label, as that has two strings.
        CString formName, first, second, label;
        if (!table.FindStandardForm(0, caption, nullptr, &formName, nullptr, &first, nullptr, &second, &label))
            return {"(none)"};
        return {formName.GetString(), label.GetString()};
    }
    std::vector<std::string> FormsOfSet(const char* setName)
    {
        // The closing " - " keeps sets apart whose names begin alike: "Cage Card - Variety - "
        // does not match "Cage Card - Variety + Inbreeding - Details". The forms come back in
        // table order, so callers sort them.
        const CString prefix = CString("Cage Card - ") + setName + " - ";
        std::vector<std::string> forms;
        for (int i = 0; i < table.GetStandardFormCount(0); ++i) {
            CString caption, formName;
            table.GetStandardForm(0, i, &caption, nullptr, &formName, nullptr, nullptr, nullptr, nullptr, nullptr);
            if (caption.Find(prefix) == 0)
                forms.emplace_back(formName.GetString());
        }
        return forms;
    }

    // Declared first, so it is constructed before the document, table and register and destroyed
    // after them.
    ScopedDefaultVocabulary vocabulary;
    std::unique_ptr<CDatabaseDoc> doc;
    CFieldTable table;
    CRecordRegister reg;
    CCageCardFormType* type = nullptr;
};

} // namespace

// The numbers fixed here come back further down: 98 as the category of a made form, 1 as its form
// option, and 3 as the subject code of the details box and of the default style.
TEST_F(CageCardTest, TheTypeIsNamedAndNumberedAsACageCard)
{
    EXPECT_EQ(type->GetFormTypeName(), "Cage Card");
    EXPECT_EQ(type->m_strMenuCaption, "Cage Card");
    EXPECT_EQ(type->m_nCategory, 98);
    EXPECT_EQ(type->m_nFormOption, 1);
    EXPECT_EQ(type->m_strSingular, "Cage Card");
    EXPECT_EQ(type->m_strPlural, "Cage Cards");
    EXPECT_EQ(type->m_nFormSubjectCode, 3);
    EXPECT_EQ(type->GetWizardTitle(TRUE), "Cage Card Wizard");
    EXPECT_EQ(type->GetWizardTitle(FALSE), "Cage Card Template Wizard");
    EXPECT_EQ(type->GetDefaultFormName(), "Details");
    CStringArray names;
    CDWordArray allSets;
    // Fills two parallel arrays, names and flags. Both cards carry flag 1, which fits the form set
    // test below, where an included variant offers both.
    type->ListFlaggedBuiltInForms(names, allSets);
    EXPECT_EQ(Sorted(names), (std::vector<std::string>{"Details", "Details+Picture"}));
    for (int i = 0; i < allSets.GetSize(); ++i)
        EXPECT_EQ(allSets[i], 1u);
    EXPECT_EQ(RegisterAnimalCageCardFormType(table), nullptr) << "registered once";
}

TEST_F(CageCardTest, BothFormsPrintOnTheLabelsConfigurationWithAnUnlinedDetailsBox)
{
    for (const char* name : {"Details", "Details+Picture"}) {
        SCOPED_TRACE(name);
        CDocumentForm form;
        ASSERT_TRUE(Load(*type, name, form));
        EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Labels");
        // The details box comes first in both forms; a picture, where there is one, follows it.
        auto* details = dynamic_cast<CDetailsBox*>(form.GetBox(0));
        ASSERT_NE(details, nullptr);
        EXPECT_STREQ(details->m_props.m_strName, "Details");
        EXPECT_EQ(details->m_textSettings.m_nFormSubjectCode, 3);
        const CFrameStyle& frame = details->m_props.m_frame;
        // The four flags are joined with "or", so one edge line switched on is enough to fail.
        EXPECT_FALSE(frame.m_bTop || frame.m_bLeft || frame.m_bRight || frame.m_bBottom);
        EXPECT_DOUBLE_EQ(frame.m_padH.ToDouble(), 0.02);
        EXPECT_DOUBLE_EQ(frame.m_padV.ToDouble(), 0.02);
    }
}

// On a label of 1000 x 500 units: "Details" fills it; in "Details+Picture" the details take
// 50 % from the left margin (0..500), the picture 48 % against the right margin
// (520..1000), leaving a 2 % gap of 20 units.
TEST_F(CageCardTest, TheCardsLaidOutOnALabelAsWorkedOut)
{
    // "true" asks for the 1000 x 500 page. The box's padding of 0.02 inch, 2 units here, lies
    // inside the rectangle, so the edges still fall on 0 and 1000.
    const std::vector<Placed> details = LayOut(*type, "Details", true);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].rect, CRect(0, 0, 1000, 500));
    const std::vector<Placed> both = LayOut(*type, "Details+Picture", true);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].name, "Details");
    EXPECT_EQ(both[0].rect, CRect(0, 0, 500, 500));
    EXPECT_EQ(both[1].rect, CRect(520, 0, 1000, 500));
    EXPECT_EQ(both[1].rect.left - both[0].rect.right, 20);
}

TEST_F(CageCardTest, EveryIncludedVariantOffersBothCardsAndTheDefaultVariantCaptionsThem)
{
    CDWordArray codes;
    CStringArray names;
    table.GetFormSetsOfType(type, codes, names);
    // Eight counts the sets without forms too, such as the full breed one checked below.
    ASSERT_EQ(codes.GetSize(), 8);
    const std::vector<std::string> both = {"Details", "Details+Picture"};
    EXPECT_EQ(Sorted(FormsOfSet("Variety")), both);
    EXPECT_EQ(Sorted(FormsOfSet("Variety + Inbreeding")), both);
    EXPECT_TRUE(FormsOfSet(GetDetailVariantName(DETAIL_FULL_BREED)).empty());
    EXPECT_EQ(Entry("Cage Card - Variety - Details"), (std::vector<std::string>{"Details", "Cage Card - Details"}));
    EXPECT_EQ(Entry("Cage Card - Variety - Details+Picture"),
              (std::vector<std::string>{"Details+Picture", "Cage Card - Details, Picture"}));
    // An empty label means the entry exists but has no caption of its own; a missing entry would
    // give "(none)".
    EXPECT_EQ(Entry("Cage Card - Variety + Inbreeding - Details"), (std::vector<std::string>{"Details", ""}));
}

TEST_F(CageCardTest, ALoadedCardCarriesTheLabelsReminderAndTheChosenDetails)
{
    CWizardDetailsStyle details;
    // Two options are switched on so that the style differs from a blank one; otherwise the
    // comparison below could pass with nothing carried over.
    details.m_style.SetOption(kIncludeFieldLabelsOption);
    details.m_style.SetOption(0);
    CFormPageSettings paper;
    paper.Reset();
    paper.m_strPrinterConfig = "Default-Labels";
    CDocumentForm form;
    form.ResetForm();
    type->LoadFormWithDetails(0, &reg, form, CFormChoice("Details+Picture", DETAIL_VARIETY), paper, details, nullptr);
    EXPECT_EQ(form.GetBoxCount(), 2);
    EXPECT_STREQ(form.m_pageSettings.m_strNoteKey, kLabelsFormPromptKey);
    EXPECT_EQ(form.m_pageSettings.m_strNote, CDocumentFormType::GetLabelsNotice());
    EXPECT_EQ(form.m_nFormOption, 1);
    auto* box = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_textSettings.m_bUseCustomText, 0);
    // The box is expected to hold the chosen style with its position set to 0, so the expectation
    // is a copy with that one field forced.
    DisplayStyle centred = details.m_style;
    centred.m_position = 0;
    EXPECT_EQ(box->m_textSettings.m_details, centred);

    // Another printer/paper configuration: no reminder.
    paper.m_strPrinterConfig = "Default-Portrait";
    // The built-in "Details" form itself names the labels configuration, as tested above. That no
    // reminder appears here shows that the paper passed in decides, not the form's own setting.
    CDocumentForm plain;
    plain.ResetForm();
    type->LoadFormWithDetails(0, &reg, plain, CFormChoice("Details", DETAIL_VARIETY), paper, details, nullptr);
    EXPECT_TRUE(plain.m_pageSettings.m_strNoteKey.IsEmpty());
    EXPECT_EQ(plain.GetCategory(), 98);
}

TEST_F(CageCardTest, TheWizardAsAUserWalksIt)
{
    // A variant of -1 names no variant, leaving the style to be picked in the wizard. The sheet
    // below is the same object seen as its real class, still owned by this pointer.
    std::unique_ptr<CFormConfigureDialog> dialog(
        type->CreateConfigureDialog(&reg, type->GetDefaultFormName(), -1, nullptr, TRUE));
    auto* sheet = dynamic_cast<CCoverSheetWizardSheet*>(dialog.get());
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->GetDetailsPage(), nullptr);
    std::vector<std::string> layouts, styles;
    std::string inbreedingSummary, changedSummary, afterResetSummary, afterStyleSummary, hint, layoutTitle,
        detailsTitle;
    VlDialogScript script;
    // DoModal does not return until the dialog is closed, so the script has to be in place
    // beforehand. It copies texts into the strings outside, to be checked once the dialog has
    // closed.
    script.OnDialog([&](CDialog* d) {
        CPropertySheet* s = SheetOf(d);
        CWnd* layout = sheet->GetLayoutPage();
        layouts = Items(layout, IDC_CONFIGURE_LAYOUT);
        styles = Items(layout, IDC_CONFIGURE_STYLE);
        Choose(layout, IDC_CONFIGURE_LAYOUT, "Details+Picture");
        Choose(layout, IDC_CONFIGURE_STYLE, "Variety + Inbreeding");
        s->SetActivePage(1);
        CWnd* details = sheet->GetDetailsPage();
        inbreedingSummary = GetText(details, IDC_COVER_DETAILS_DESCRIPTION).GetString();
        hint = GetWindowHintSource(details)
                   ? GetWindowHintSource(details)->GetHint(details->GetDlgItem(IDC_COVER_DETAILS_DESCRIPTION)).GetString()
                   : "";
        {
            // The Change button opens a second modal dialog inside the click, so its script must
            // exist before the click. Done() then confirms that the chooser really came up.
            VlDialogScript chooser;
            chooser.OnDialog([&](CDialog* c) {
                Click(SheetOf(c)->GetActivePage(), 100);
                Click(c, IDOK);
            });
            Click(details, IDC_COVER_DETAILS_CHANGE);
            EXPECT_TRUE(chooser.Done());
        }
        changedSummary = GetText(details, IDC_COVER_DETAILS_DESCRIPTION).GetString();
        // Reset has its own control id on the cage card's page, while the description and the
        // Change button use the cover sheet's ids.
        Click(details, IDC_CAGE_CARD_DETAILS_RESET);
        afterResetSummary = GetText(details, IDC_COVER_DETAILS_DESCRIPTION).GetString();
        s->SetActivePage(0);
        Choose(layout, IDC_CONFIGURE_STYLE, "Variety");
        s->SetActivePage(1);
        afterStyleSummary = GetText(details, IDC_COVER_DETAILS_DESCRIPTION).GetString();
        Click(d, IDOK);
        // Keeps DoModal from waiting for ever if OK did not close the wizard; the script's errors
        // are reported after it.
        EndIfStillOpen(d);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    EXPECT_EQ(Sorted(layouts), (std::vector<std::string>{"Details", "Details+Picture"}));
    EXPECT_EQ(styles.size(), 8u);
    EXPECT_NE(inbreedingSummary.find("Inbreeding"), std::string::npos) << inbreedingSummary;
    EXPECT_NE(changedSummary, inbreedingSummary);
    // Reset returns to the defaults of the overall style in force, here the one with inbreeding,
    // and not to those the wizard opened with.
    EXPECT_EQ(afterResetSummary, inbreedingSummary);
    EXPECT_EQ(afterStyleSummary.find("Inbreeding"), std::string::npos) << afterStyleSummary;
    // Position 0 means the hint starts with this sentence. With no hint source the string is
    // empty, find gives npos, and the check fails.
    EXPECT_EQ(hint.find("These are the details that will be displayed."), 0u) << hint;

    // What the wizard ends with: the chosen card with the Variety details.
    CString text;
    LONG category = -1;
    // The choices are read from the dialog object after it has closed, so it must outlive DoModal.
    // The category starts at -1, so 98 can only come from this call.
    type->MakeFormText(0, &reg, dialog.get(), text, category, nullptr);
    EXPECT_EQ(category, 98);
    CDocumentForm form;
    form.ResetForm();
    ASSERT_TRUE(form.SetFromSettingsString(text));
    EXPECT_EQ(form.GetBoxCount(), 2);
    auto* box = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"));
    ASSERT_NE(box, nullptr);
    DisplayStyle expected;
    // The expected style is built apart from the wizard, from the defaults of subject code 3. The
    // earlier tick in the chooser must leave no trace, as Reset and the change of style came after
    // it.
    SetDefaultSubjectStyle(3, DETAIL_VARIETY, expected);
    expected.m_position = 0;
    EXPECT_EQ(box->m_textSettings.m_details, expected);
}
