// The pedigree cover sheet: its built-in forms (names, paper, the boxes laid out on a page
// and measured against hand-worked rectangles), the form sets the animal's registration
// makes of them, the wizard's details applied to a loaded form, and the two-page wizard
// driven as a user would.
#include "database/document/database_doc.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/printing/printer_paper_config.h"
#include "pedigree_reports/details/cover_sheet_form_type.h"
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

// Registers the box kinds that the cover sheet's built-in forms are made of: text, logo, picture,
// multipart text and details. Both fixtures below call it in SetUp, before any form text is read,
// because the tests find boxes by name and cast them to these classes. Each TearDown registers the
// test kinds again, as the registration outlasts a single test.
void RegisterCoverSheetBoxKinds()
{
    RegisterTextBoxKind();
    RegisterLogoBoxKind();
    RegisterPictureBoxKind();
    RegisterMultipartTextBoxKind();
    RegisterDetailsBoxKind();
}

// A litter's cover sheets laid out. The litter's option list is made once for the whole
// program with the words in force then, and the other tests of that list expect it made
// without the program's vocabulary: these tests install none.
class LitterCoverSheetTest : public FormsTest {
protected:
    // No table, document or register is set up: these tests make the form type directly and just
    // load and lay out its built-in forms.
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        RegisterCoverSheetBoxKinds();
    }
    void TearDown() override
    {
        RegisterTestBoxKinds();
        FormsTest::TearDown();
    }
};

// Sets up the animal's cover sheet type as an application would have it: registered in a field
// table, with a register that points at the table and at a document with its built-in contents.
// The tests read built-in forms through Load and LayOut, look up the standard entries that
// registration made, or have the type make a form text, whose details box DetailsOf then reads
// back.
class CoverSheetTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        InstallPrinterPaperConfigs();
        RegisterCoverSheetBoxKinds();
        doc = std::make_unique<CDatabaseDoc>();
        doc->AddBuiltInContents();
        // The register borrows the table and the document from the fixture; TearDown clears both
        // pointers before the document goes.
        reg.m_pFieldTable = &table;
        reg.m_pDocument = doc.get();
        RegisterAnimalCoverSheetFormType(table);
        // A missing type and one of another class both end as null here. The assertion below then
        // stops the test body from running, so the tests rely on "type" being set.
        type = dynamic_cast<CCoverSheetFormType*>(table.FindFormType(0, "Pedigree Cover Sheet"));
        ASSERT_NE(type, nullptr);
    }
    void TearDown() override
    {
        reg.m_pFieldTable = nullptr;
        reg.m_pDocument = nullptr;
        doc.reset();
        RegisterTestBoxKinds();
        FormsTest::TearDown();
    }

    // The standard entry of that caption: its form, first option and label.
    std::vector<std::string> Entry(const char* caption)
    {
        CString formName, first, second, label;
        // A caption that is not found gives one string instead of three, so it differs from an
        // entry whose option and label are merely empty.
        if (!table.FindStandardForm(0, caption, nullptr, &formName, nullptr, &first, nullptr, &second, &label))
            return {"(none)"};
        return {formName.GetString(), first.GetString(), label.GetString()};
    }
    std::vector<std::string> FormsOfSet(const char* setName)
    {
        // The prefix ends in " - " so that "Variety" does not also collect the forms of "Variety +
        // Inbreeding", whose captions go on with " + " at that point.
        const CString prefix = CString("Pedigree Cover Sheet - ") + setName + " - ";
        std::vector<std::string> forms;
        for (int i = 0; i < table.GetStandardFormCount(0); ++i) {
            CString caption, formName;
            table.GetStandardForm(0, i, &caption, nullptr, &formName, nullptr, nullptr, nullptr, nullptr, nullptr);
            // Find gives 0 for a match at the very start, -1 for none and a larger index further
            // in, so the comparison has to be with 0. A set without forms yields an empty list.
            if (caption.Find(prefix) == 0)
                forms.emplace_back(formName.GetString());
        }
        return Sorted(forms);
    }
    // The details a form made by the type for that choice prints.
    DisplayStyle DetailsOf(const CString& text)
    {
        CDocumentForm form;
        form.ResetForm();
        EXPECT_TRUE(form.SetFromSettingsString(text));
        auto* box = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"));
        // gtest's fatal assertions need a function returning void, so this one records the failure
        // and goes on; the return below then falls back to a blank style instead of using a null
        // box.
        EXPECT_NE(box, nullptr);
        return box ? box->m_textSettings.m_details : DisplayStyle();
    }

    // As the first member it is constructed before the document, the table and the register, and
    // is destroyed last.
    ScopedDefaultVocabulary vocabulary;
    std::unique_ptr<CDatabaseDoc> doc;
    CFieldTable table;
    CRecordRegister reg;
    CCoverSheetFormType* type = nullptr;
};

} // namespace

// Subject code 5 and category 42 turn up again below: 5 selects the default details that made
// forms are compared with, and 42 is the category those forms report.
TEST_F(CoverSheetTest, TheAnimalTypeOffersEighteenFormsWithItsOwnPicture)
{
    EXPECT_EQ(type->m_nFormSubjectCode, 5);
    EXPECT_EQ(type->m_nCategory, 42);
    EXPECT_STREQ(type->m_strMenuCaption, "Pedigree Cover Sheet");
    EXPECT_STREQ(type->m_strSingular, "Pedigree Cover Sheet");
    EXPECT_STREQ(type->m_strPlural, "Pedigree Cover Sheets");
    EXPECT_STREQ(type->GetWizardTitle(TRUE), "Pedigree Cover Sheet Wizard");
    EXPECT_STREQ(type->GetDefaultFormName(), "Unfolded");
    EXPECT_EQ(type->m_defaultDetails.m_style.m_position, 0);
    // The expected style is a blank one with its position set to 0, which the lambda builds in
    // place since there is no ready-made value for it.
    EXPECT_EQ(type->m_defaultDetails.m_style, [] {
        DisplayStyle none;
        none.m_position = 0;
        return none;
    }());

    CStringArray names;
    // The count is a product: 2 for the logo, 3 for unfolded, folded and folded with the reverse,
    // and 3 for the picture, so 2 x 3 x 3 = 18. A further choice in one of these groups multiplies
    // the total.
    type->ListBuiltInFormNames(names);
    // Logo without and with; unfolded, then folded with and without the reverse; no
    // picture, the fixed picture, the animal's picture.
    EXPECT_EQ(Sorted(names), Sorted({"Unfolded",
                                     "Unfolded+Fixed Picture",
                                     "Unfolded+Picture",
                                     "Folded",
                                     "Folded+Reverse",
                                     "Folded+Fixed Picture",
                                     "Folded+Fixed Picture+Reverse",
                                     "Folded+Picture",
                                     "Folded+Picture+Reverse",
                                     "Unfolded+Logo",
                                     "Unfolded+Logo+Fixed Picture",
                                     "Unfolded+Logo+Picture",
                                     "Folded+Logo",
                                     "Folded+Logo+Reverse",
                                     "Folded+Logo+Fixed Picture",
                                     "Folded+Logo+Fixed Picture+Reverse",
                                     "Folded+Logo+Picture",
                                     "Folded+Logo+Picture+Reverse"}));

    // Every form is listed; those offered to every variant have a logo, are folded and
    // carry the fixed or the animal's picture.
    CStringArray listed;
    CDWordArray values;
    type->ListFlaggedBuiltInForms(listed, values);
    ASSERT_EQ(listed.GetSize(), 18);
    std::vector<std::string> offered;
    // The two arrays run in parallel, and a value other than 0 marks the form as offered. Four
    // remain: 2 pictures, each with and without the reverse.
    for (int i = 0; i < listed.GetSize(); ++i)
        if (values[i])
            offered.emplace_back(listed[i].GetString());
    EXPECT_EQ(Sorted(offered), Sorted({"Folded+Logo+Fixed Picture", "Folded+Logo+Fixed Picture+Reverse",
                                       "Folded+Logo+Picture", "Folded+Logo+Picture+Reverse"}));

    // The fixed picture is a logo box showing the sample picture.
    CDocumentForm form;
    ASSERT_TRUE(Load(*type, "Unfolded+Fixed Picture", form));
    auto* fixed = dynamic_cast<CLogoBox*>(form.FindBoxByName("Fixed Picture"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->m_settings.m_nKind, LogoOtherPicture);
    EXPECT_STREQ(fixed->m_settings.m_strPictureFile, "SamplePictures\\SampleWatermark.qgf");
    // Load resets the form before reading the next one, so "fixed" belongs to the earlier contents
    // and is not used from here on.
    ASSERT_TRUE(Load(*type, "Folded+Picture", form));
    auto* picture = dynamic_cast<CPictureBox*>(form.FindBoxByName("Picture"));
    ASSERT_NE(picture, nullptr);
    // An empty prefix takes the picture from the animal's own fields. The litter's boxes in the
    // next test use "Father" and "Mother" instead.
    EXPECT_STREQ(picture->m_strFieldPrefix, "");
    EXPECT_EQ(picture->m_source.m_nPictureNumber, 1);
}

TEST_F(CoverSheetTest, AMatingsTypeOffersThirtyFormsWithTheParentsPictures)
{
    // The type is made on the spot and not registered in the table. Its forms are just loaded
    // here; laying out a litter's forms is left to the other fixture, which has no vocabulary
    // installed.
    CCoverSheetFormType litter("Pedigree Cover Sheet", FORM_SUBJECT_LITTER_COVER);
    // Logo or not and the three ways of folding make 2 x 3 = 6 arrangements, so 30 forms means
    // five picture choices for each.
    EXPECT_EQ(litter.GetBuiltInFormCount(), 30);
    CStringArray names;
    litter.ListBuiltInFormNames(names);
    int withBoth = 0;
    for (int i = 0; i < names.GetSize(); ++i) {
        SCOPED_TRACE(names[i].GetString());
        CDocumentForm form;
        // Going through every name also proves that each of the 30 texts can be read back into a
        // form, not just that it is listed.
        ASSERT_TRUE(Load(litter, names[i], form));
        // A litter has no picture of its own: the box named "Picture" belongs to the animal's
        // forms, and here the parents' boxes take its place.
        EXPECT_EQ(form.FindBoxByName("Picture"), nullptr);
        auto* details = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"));
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->m_textSettings.m_nFormSubjectCode, 9);
        // Showing both parents is one of the five picture choices, so it occurs once in each of
        // the 6 arrangements.
        if (form.FindBoxByName("Sire Picture") && form.FindBoxByName("Dam Picture"))
            ++withBoth;
    }
    // Both pictures: logo or not, unfolded or folded, folded with or without the reverse.
    EXPECT_EQ(withBoth, 6);

    CDocumentForm form;
    ASSERT_TRUE(Load(litter, "Folded+Logo+Sire Picture", form));
    auto* sire = dynamic_cast<CPictureBox*>(form.FindBoxByName("Sire Picture"));
    ASSERT_NE(sire, nullptr);
    EXPECT_STREQ(sire->m_strFieldPrefix, "Father");
    EXPECT_STREQ(sire->m_source.m_strLabel, "<ShortTitledName>");
    ASSERT_TRUE(Load(litter, "Unfolded+Dam Picture", form));
    auto* dam = dynamic_cast<CPictureBox*>(form.FindBoxByName("Dam Picture"));
    ASSERT_NE(dam, nullptr);
    EXPECT_STREQ(dam->m_strFieldPrefix, "Mother");
}

TEST_F(CoverSheetTest, UnfoldedIsOneDetailsBoxFillingAPortraitPage)
{
    CDocumentForm form;
    ASSERT_TRUE(Load(*type, "Unfolded", form));
    EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Portrait");
    ASSERT_EQ(form.GetBoxCount(), 1);
    auto* details = dynamic_cast<CDetailsBox*>(form.GetBox(0));
    ASSERT_NE(details, nullptr);
    EXPECT_STREQ(details->m_props.m_strName, "Details");
    EXPECT_EQ(details->m_textSettings.m_nFormSubjectCode, 5);
    // "false" asks for the upright page, 500 wide and 1000 high, in keeping with the portrait
    // configuration the form names.
    const std::vector<Placed> placed = LayOut(*type, "Unfolded", false);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].rect, CRect(0, 0, 500, 1000));
    // The form object is used again, so "details" is out of date after this line. Folding turns
    // the paper: the folded form names the landscape configuration.
    ASSERT_TRUE(Load(*type, "Folded", form));
    EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Landscape");
}

// On a landscape page of 1000 x 500: the front is the right 48 % (480 wide, from 520);
// the logo takes the top 20 % (100), the details start 21 % down (105) and take 28 %
// (140), and the picture the bottom half (250).
TEST_F(CoverSheetTest, TheFoldedFrontWithLogoDetailsAndPictureAsWorkedOut)
{
    // Widths are shares of 1000 and heights shares of 500. The details start at 105 and are 140
    // high, so they end at 245, which leaves 5 units (1 %) above the picture at 250, the same gap
    // as between logo and details.
    const std::vector<Placed> placed = LayOut(*type, "Folded+Logo+Picture", true);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].name, "Logo");
    EXPECT_EQ(placed[0].rect, CRect(520, 0, 1000, 100));
    EXPECT_EQ(placed[1].name, "Details");
    EXPECT_EQ(placed[1].rect, CRect(520, 105, 1000, 245));
    EXPECT_EQ(placed[2].name, "Picture");
    EXPECT_EQ(placed[2].rect, CRect(520, 250, 1000, 500));

    // The details' heights: 100, 79 with a logo, 49 with a picture, 28 with both.
    struct Case {
        const char* form;
        CRect details;
    };
    // On the upright page the percentages apply to a height of 1000. With a logo the details start
    // at 21 %, or 210; alone they run on to 1000 (79 %), and above a picture they stop at 490.
    // With both, 210 + 280 = 490, which is the 28 %.
    const Case cases[] = {
        {"Unfolded", CRect(0, 0, 500, 1000)},
        {"Unfolded+Logo", CRect(0, 210, 500, 1000)},
        {"Unfolded+Fixed Picture", CRect(0, 0, 500, 490)},
        {"Unfolded+Logo+Picture", CRect(0, 210, 500, 490)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        for (const Placed& box : LayOut(*type, c.form, false)) {
            // The loop picks the details box by name because its place in the list shifts: it is
            // first without a logo and second with one.
            if (box.name == "Details") {
                EXPECT_EQ(box.rect, c.details);
            }
        }
    }
}

TEST_F(LitterCoverSheetTest, BothParentsPicturesShareTheBottomHalfSideBySide)
{
    // Made without a table or a vocabulary, so that laying out its forms uses the litter's option
    // list in the state this fixture is meant to keep.
    CCoverSheetFormType litter("Pedigree Cover Sheet", FORM_SUBJECT_LITTER_COVER);
    // Upright 500 x 1000: 49 % is 245; the dam's ends at the right margin.
    std::vector<Placed> placed = LayOut(litter, "Unfolded+Sire Picture+Dam Picture", false);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1].name, "Sire Picture");
    // The sire's picture runs from 0 to 245, and the dam's starts at 500 - 245 = 255, so 10 units
    // stay free between them. Both begin halfway down, at 500.
    EXPECT_EQ(placed[1].rect, CRect(0, 500, 245, 1000));
    EXPECT_EQ(placed[2].name, "Dam Picture");
    EXPECT_EQ(placed[2].rect, CRect(255, 500, 500, 1000));
    // Folded 1000 x 500: 24 % each inside the right 48 %.
    placed = LayOut(litter, "Folded+Logo+Sire Picture+Dam Picture", true);
    ASSERT_EQ(placed.size(), 4u);
    // Index 2, as the logo and the details come first. 24 % of 1000 is 240, so the sire's picture
    // spans 520 to 760 and the dam's 760 to 1000: here the two touch, with no gap as on the
    // upright page.
    EXPECT_EQ(placed[2].rect, CRect(520, 250, 760, 500));
    EXPECT_EQ(placed[3].rect, CRect(760, 250, 1000, 500));
}

TEST_F(CoverSheetTest, TheReverseIsAFramedEmptyBoxOnTheLeftHalf)
{
    const std::vector<Placed> placed = LayOut(*type, "Folded+Logo+Fixed Picture+Reverse", true);
    ASSERT_EQ(placed.size(), 4u);
    // The reverse is the last box of the form, after the logo, the details and the picture, though
    // it lies on the left of the sheet.
    EXPECT_EQ(placed[3].name, "Reverse");
    // The reverse takes 48 % from the left margin, 0 to 480, and the front starts at 520. That
    // leaves 40 units in the middle of the sheet, 20 on each side of the fold at 500.
    EXPECT_EQ(placed[3].rect, CRect(0, 0, 480, 500));

    CDocumentForm form;
    ASSERT_TRUE(Load(*type, "Folded+Reverse", form));
    auto* reverse = dynamic_cast<CMultipartTextBox*>(form.FindBoxByName("Reverse"));
    ASSERT_NE(reverse, nullptr);
    // "Empty" means that all nine text areas of the box are blank; the box is there for its frame.
    for (int area = 0; area < 9; ++area)
        EXPECT_STREQ(reverse->m_settings.m_areas.m_strTexts[area], "") << area;
    // Line 0.005 in and pad 0.02 in on every side.
    for (int side = 1; side <= 4; ++side)
        EXPECT_DOUBLE_EQ(reverse->m_props.m_frame.GetSideInset(side).ToDouble(), 0.025) << side;
    // The frame belongs to the reverse alone: the details box of the same form has no line and no
    // padding on the side looked at.
    EXPECT_DOUBLE_EQ(form.FindBoxByName("Details")->m_props.m_frame.GetSideInset(1).ToDouble(), 0.0);
}

TEST_F(CoverSheetTest, TheAnimalsFormSetsAndTheirEntries)
{
    CDWordArray codes;
    CStringArray names;
    table.GetFormSetsOfType(type, codes, names);
    ASSERT_EQ(codes.GetSize(), 8); // every variant, those without forms too
    const std::vector<std::string> standard = {"Folded+Logo+Fixed Picture", "Folded+Logo+Fixed Picture+Reverse",
                                               "Folded+Logo+Picture", "Folded+Logo+Picture+Reverse"};
    // Takes the list by value, so adding the extra form leaves "standard" as it is for the
    // comparisons that follow.
    auto plus = [](std::vector<std::string> forms, const char* extra) {
        forms.emplace_back(extra);
        return Sorted(forms);
    };
    // The four standard forms are those flagged for every variant in the first test.
    // "Unfolded+Logo+Picture" is not among them and is in this set because Variety names it as an
    // extra.
    EXPECT_EQ(FormsOfSet("Variety"), plus(standard, "Unfolded+Logo+Picture"));
    EXPECT_EQ(FormsOfSet("Variety + Inbreeding"), Sorted(standard));
    EXPECT_EQ(FormsOfSet("Variety + Reg. No.s & Inbreeding"), Sorted(standard));
    EXPECT_EQ(FormsOfSet("Variety + Reg. No.s"), Sorted(standard));
    // The full breed variants include no standard forms and no extra names them.
    EXPECT_TRUE(FormsOfSet(GetDetailVariantName(DETAIL_FULL_BREED)).empty());
    EXPECT_TRUE(FormsOfSet(GetDetailVariantName(DETAIL_FULL_BREED | DETAIL_INBREEDING)).empty());

    // Here an extra names a form that is standard anyway. It adds no second form to the set, which
    // still holds four, but it gives the entry a caption.
    EXPECT_EQ(Entry("Pedigree Cover Sheet - Variety + Inbreeding - Folded+Logo+Picture"),
              (std::vector<std::string>{"Folded+Logo+Picture", "",
                                        "Pedigree Cover Sheet - Folded, Logo, Picture, Inbreeding"}));
    EXPECT_EQ(Entry("Pedigree Cover Sheet - Variety + Inbreeding - Folded+Logo+Fixed Picture"),
              (std::vector<std::string>{"Folded+Logo+Fixed Picture", "",
                                        "Pedigree Cover Sheet - Folded, Logo, Fixed Picture, Inbreeding"}));
    EXPECT_EQ(Entry("Pedigree Cover Sheet - Variety - Unfolded+Logo+Picture"),
              (std::vector<std::string>{"Unfolded+Logo+Picture", "", "Pedigree Cover Sheet - Unfolded, Logo, Picture"}));
    // The caption puts "Inbreeding" before "Reg. No.s", the reverse of the order in the set's own
    // name, so one can't be derived from the other by copying.
    EXPECT_EQ(Entry("Pedigree Cover Sheet - Variety + Reg. No.s & Inbreeding - Folded+Logo+Picture"),
              (std::vector<std::string>{"Folded+Logo+Picture", "",
                                        "Pedigree Cover Sheet - Folded, Logo, Picture, Inbreeding, Reg. No.s"}));
    // A standard entry without an extra has no caption of its own.
    EXPECT_EQ(Entry("Pedigree Cover Sheet - Variety - Folded+Logo+Picture+Reverse"),
              (std::vector<std::string>{"Folded+Logo+Picture+Reverse", "", ""}));

    // Registering again adds nothing.
    EXPECT_EQ(RegisterCoverSheetFormType(table, FORM_SUBJECT_ANIMAL_COVER), nullptr);
    // SetUp did not register this subject code, yet the result is null as well: asking for the
    // plain pedigree subject yields no cover sheet type.
    EXPECT_EQ(RegisterCoverSheetFormType(table, FORM_SUBJECT_ANIMAL_PEDIGREE), nullptr);
}

TEST_F(CoverSheetTest, TheWizardsDetailsGoIntoTheDetailsBox)
{
    CWizardDetailsStyle details;
    // With two options set the style is neither blank nor a variant's default by accident, so
    // finding it in the box shows that the wizard's details were put there.
    details.m_style.SetOption(kIncludeFieldLabelsOption);
    details.m_style.SetOption(0);
    CFormPageSettings paper;
    paper.Reset();
    // The built-in folded forms name the landscape configuration. Passing portrait on purpose lets
    // the check below show that the caller's paper replaces the form's own.
    paper.m_strPrinterConfig = "Default-Portrait";

    CDocumentForm form;
    form.ResetForm();
    type->LoadFormWithDetails(0, &reg, form, CFormChoice("Folded+Logo+Picture", 0x42), paper, details, nullptr);
    EXPECT_EQ(form.GetBoxCount(), 3);
    EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Portrait");
    auto* box = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_textSettings.m_bUseCustomText, 0);
    // The style arrives unchanged, and it wins over the defaults of the variant in the form
    // choice. The cage card's counterpart of this test sets the position to 0 first; here no field
    // is adjusted.
    EXPECT_EQ(box->m_textSettings.m_details, details.m_style);

    // Mode bit 0: the category only, nothing applied.
    CDocumentForm category;
    category.ResetForm();
    // With mode 1 the form gets its category, 42, but no boxes, so a caller that needs just the
    // category does not get a filled form.
    type->LoadFormWithDetails(1, &reg, category, CFormChoice("Folded+Logo+Picture", 0x42), paper, details, nullptr);
    EXPECT_EQ(category.GetBoxCount(), 0);
    EXPECT_EQ(category.GetCategory(), 42);
}

TEST_F(CoverSheetTest, AFormMenuEntryGetsItsVariantsDetailsWithoutTheWizardShown)
{
    for (const int variant : {0x42, DETAIL_VARIETY}) {
        SCOPED_TRACE(variant);
        // Giving a variant instead of -1 settles the style in advance. DoModal is not called, so
        // MakeFormText must find the right details in a dialog that was created but not shown.
        std::unique_ptr<CFormConfigureDialog> dialog(
            type->CreateConfigureDialog(&reg, "Folded+Logo+Picture", variant, nullptr, TRUE));
        CString text;
        LONG category = -1;
        type->MakeFormText(0, &reg, dialog.get(), text, category, nullptr);
        EXPECT_EQ(category, 42);
        DisplayStyle expected;
        // The expected details come straight from the defaults of subject code 5 for the same
        // variant. Two variants are tried so that a fixed style can't satisfy both.
        SetDefaultSubjectStyle(5, variant, expected);
        EXPECT_EQ(DetailsOf(text), expected);
    }
}

TEST_F(CoverSheetTest, TheWizardAsAUserWalksIt)
{
    std::unique_ptr<CFormConfigureDialog> dialog(
        type->CreateConfigureDialog(&reg, type->GetDefaultFormName(), -1, nullptr, TRUE));
    auto* sheet = dynamic_cast<CCoverSheetWizardSheet*>(dialog.get());
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->GetDetailsPage(), nullptr);
    std::vector<std::string> styles;
    // These are filled while the wizard is open and compared after it has closed, so a failed
    // comparison can't leave it standing open.
    std::string firstSummary, inbreedingSummary, changedSummary, afterStyleSummary, afterResetSummary, hint;
    bool instructions = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CPropertySheet* s = SheetOf(d);
        CWnd* layout = sheet->GetLayoutPage();
        styles = Items(layout, IDC_CONFIGURE_STYLE);
        // The instructions are looked for by their wording, so every child window of the page is
        // visited, from the first one along the sibling chain until it ends. Both phrases must be
        // in the same window.
        for (CWnd* child = layout->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            CString text;
            child->GetWindowText(text);
            if (text.Find("1. Select a Layout and Overall Style.") >= 0 && text.Find("Details.") >= 0)
                instructions = true;
        }
        Choose(layout, IDC_CONFIGURE_LAYOUT, "Folded+Logo+Picture");
        s->SetActivePage(1);
        CWnd* details = sheet->GetDetailsPage();
        // Read before a style has been picked, so it describes the details the wizard opens with;
        // they must not mention inbreeding.
        firstSummary = GetText(details, IDC_COVER_DETAILS_DESCRIPTION).GetString();
        s->SetActivePage(0);
        Choose(layout, IDC_CONFIGURE_STYLE, "Variety + Inbreeding");
        s->SetActivePage(1);
        inbreedingSummary = GetText(details, IDC_COVER_DETAILS_DESCRIPTION).GetString();
        hint = GetWindowHintSource(details)
                   ? GetWindowHintSource(details)->GetHint(details->GetDlgItem(IDC_COVER_DETAILS_DESCRIPTION)).GetString()
                   : "";
        // Change: tick the first option of the chooser's first page.
        {
            // The chooser runs as a modal dialog within the click on Change, so its script is set
            // up first. The inner block ends the script's life before the wizard's own steps go
            // on.
            VlDialogScript chooser;
            chooser.OnDialog([&](CDialog* c) {
                Click(SheetOf(c)->GetActivePage(), 100);
                Click(c, IDOK);
            });
            Click(details, IDC_COVER_DETAILS_CHANGE);
            EXPECT_TRUE(chooser.Done());
        }
        changedSummary = GetText(details, IDC_COVER_DETAILS_DESCRIPTION).GetString();
        // Another overall style drops the change.
        s->SetActivePage(0);
        // Goes to another style and back, so the style ends where it was and the summaries can be
        // compared directly. If the ticked option survived the detour, the text would still differ
        // from the one before the change.
        Choose(layout, IDC_CONFIGURE_STYLE, "Variety + Reg. No.s & Inbreeding");
        Choose(layout, IDC_CONFIGURE_STYLE, "Variety + Inbreeding");
        s->SetActivePage(1);
        afterStyleSummary = GetText(details, IDC_COVER_DETAILS_DESCRIPTION).GetString();
        // Change again, then Reset.
        {
            // A second change is made because the first is gone by now; without it, Reset would
            // have nothing to undo and the check would prove nothing.
            VlDialogScript chooser;
            chooser.OnDialog([&](CDialog* c) {
                Click(SheetOf(c)->GetActivePage(), 100);
                Click(c, IDOK);
            });
            Click(details, IDC_COVER_DETAILS_CHANGE);
        }
        Click(details, IDC_COVER_DETAILS_RESET);
        afterResetSummary = GetText(details, IDC_COVER_DETAILS_DESCRIPTION).GetString();
        Click(d, IDOK);
        // A wizard still open after OK would keep DoModal from returning, so it is closed here in
        // any case.
        EndIfStillOpen(d);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    // Problems met inside the callback are collected by the script and turned into test failures
    // here, after the dialog has ended.
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    EXPECT_TRUE(instructions);
    EXPECT_EQ(styles.size(), 8u);
    EXPECT_FALSE(firstSummary.empty());
    EXPECT_EQ(firstSummary.find("Inbreeding"), std::string::npos) << firstSummary;
    EXPECT_NE(inbreedingSummary.find("Inbreeding"), std::string::npos) << inbreedingSummary;
    // Shows that the tick took effect. Without this, the two equalities below would also hold if
    // Change did nothing at all.
    EXPECT_NE(changedSummary, inbreedingSummary);
    EXPECT_EQ(afterStyleSummary, inbreedingSummary);
    EXPECT_EQ(afterResetSummary, inbreedingSummary);
    EXPECT_EQ(hint,
              "These are the details that are shown on the pedigree cover sheet.\r\n\r\nTo change the style, click "
              "the 'Change' button.");

    CString text;
    LONG category = -1;
    // The sheet is closed but still exists, and the form text is made from the choices it holds.
    type->MakeFormText(0, &reg, dialog.get(), text, category, nullptr);
    CDocumentForm form;
    form.ResetForm();
    ASSERT_TRUE(form.SetFromSettingsString(text));
    EXPECT_EQ(form.GetBoxCount(), 3);
    // The layout chosen was a folded one, so the form has its landscape paper, although the wizard
    // was opened on the upright "Unfolded".
    EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Landscape");
    DisplayStyle expected;
    // 0x42 is the variant whose defaults the style "Variety + Inbreeding" must give. Both changes
    // were dropped along the way, so the form has to carry exactly these defaults.
    SetDefaultSubjectStyle(5, 0x42, expected);
    EXPECT_EQ(DetailsOf(text), expected);
}
