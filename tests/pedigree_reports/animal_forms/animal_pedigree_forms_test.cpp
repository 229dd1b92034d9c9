// The animal's built-in pedigree forms: the 31 names in their order, which of them the
// wizard lists, the header, pedigree and footer boxes with their hand-worked heights and
// places, the circular prototype's taller pedigree on portrait paper, and every form
// reading back and writing itself again unchanged.
#include "forms/boxes/logo_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/types/document_form_type.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/animal_forms/animal_pedigree_forms.h"
#include "pedigree_reports/details/details_box.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "tests/forms/test_box_kinds.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// A stand-in circular pedigree box: only its type letter matters to the forms.
class CCircularStandIn : public CTestMarkerBox {
public:
    // The copy is made as a CCircularStandIn again, so it still answers 'c' after cloning; m_props
    // is carried over so that name, place and size survive as well.
    CConfigItemBase* Clone() const override
    {
        auto* copy = new CCircularStandIn;
        copy->m_props.Copy(m_props);
        return copy;
    }
    // The letter is what tells this box from the table prototype, which answers 'r'; the height
    // test checks both letters after reading the forms back.
    char GetTypeLetter() const override { return 'c'; }
};

// Box kinds are registered through free functions and not on a form, so what SetUp installs
// outlasts the test that needed it. TearDown therefore puts the shared test kinds back for the
// tests that run afterwards.
class AnimalPedigreeFormsTest : public ::testing::Test {
protected:
    // The tests turn form text back into boxes and then cast them to their real classes, so the
    // real kinds must be registered before a test body reads its first form.
    void SetUp() override
    {
        RegisterTextBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        RegisterDetailsBoxKind();
        RegisterAncestorsTableBoxKind();
    }
    void TearDown() override { RegisterTestBoxKinds(); }

    // The form's definition read into a document form.
    static bool Load(const CFormType& type, const char* name, CDocumentForm& form)
    {
        // Resetting first lets a test pass the same form in again and again, as
        // HeaderBoxesOfTheOtherStyles does; box pointers are looked up anew after each Load.
        CString text;
        form.ResetForm();
        // A name the type doesn't know ends here with false and its text is never parsed, so
        // callers wrap Load in ASSERT_TRUE before touching the boxes.
        return type.GetBuiltInText(name, text) && form.SetFromSettingsString(text);
    }
    // Reads the number alone and not what it is a percentage of. Where that matters, as with a
    // height taken from another box, the test checks m_nMode and m_nBoxId beside it.
    static double Percent(const CBoxPosition& position) { return position.m_percentage.ToDouble(); }

    // As a member it is constructed before SetUp and destroyed after TearDown, so the vocabulary
    // is in force for the whole test, including while the forms are built.
    ScopedDefaultVocabulary m_vocabulary;
};

const std::vector<std::string> kExpectedNames = {
    "Logo+Details+Signature",
    "Logo+Details",
    "Logo+Details+Name & Address+Signature",
    "Logo+Details+Name & Address",
    "Logo+Details+Picture+Signature",
    "Logo+Details+Picture",
    "Logo+Details+Picture+Name & Address+Signature",
    "Logo+Details+Picture+Name & Address",
    "Details+Signature",
    "Details",
    "Details+Name & Address+Signature",
    "Details+Name & Address",
    "Details+Picture+Signature",
    "Details+Picture",
    "Details+Picture+Name & Address+Signature",
    "Details+Picture+Name & Address",
    "No header boxes+Signature",
    "No header boxes",
    "Basic header+Signature",
    "Basic header",
    "Logo+Details+ByLine",
    "Blank header style A+Signature",
    "Blank header style A",
    "Blank header style B+Signature",
    "Blank header style B",
    "Blank header style C+Signature",
    "Blank header style C",
    "Blank header style D+Signature",
    "Blank header style D",
    "Blank header style E+Signature",
    "Blank header style E",
};

// A document form type with no built-in forms of its own.
class OrderedType : public CDocumentFormType {
public:
    OrderedType() { m_strTypeName = "Pedigree"; }
};

// The forms are built into the caller's type, which stays filled after the return; the first test
// goes on to read the default choice from it.
std::vector<std::string> RegisteredOrder(const CFormBox& prototype, CFormType& type)
{
    BuildAnimalPedigreeForms(type, prototype);
    CStringArray names;
    type.ListBuiltInFormNames(names);
    std::vector<std::string> all;
    for (int i = 0; i < names.GetSize(); ++i)
        all.emplace_back(names[i].GetString());
    return all;
}

} // namespace

TEST_F(AnimalPedigreeFormsTest, ThirtyOneFormsEachNameOnceTheFirstTheDefault)
{
    OrderedType type;
    const CAncestorsTableBox prototype;
    const std::vector<std::string> names = RegisteredOrder(prototype, type);
    // Size and set work together: a name registered twice would leave the set equal but raise the
    // size to 32, while a wrong name would keep the size and change the set.
    EXPECT_EQ(names.size(), 31u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              std::set<std::string>(kExpectedNames.begin(), kExpectedNames.end()));
    EXPECT_STREQ(type.m_defaultChoice.m_strName, "Logo+Details+Signature");
    // Style 10 gives no second "Logo+Details".
    EXPECT_EQ(std::count(names.begin(), names.end(), "Logo+Details"), 1);
}

TEST_F(AnimalPedigreeFormsTest, TheWizardListsTheseFormsWithTheseValues)
{
    OrderedType type;
    const CAncestorsTableBox prototype;
    BuildAnimalPedigreeForms(type, prototype);
    CStringArray names;
    CDWordArray values;
    // The two arrays run in parallel, values[i] belonging to names[i], which is why the loop below
    // joins them into pairs by index.
    type.ListFlaggedBuiltInForms(names, values);
    std::set<std::pair<std::string, int>> listed;
    for (int i = 0; i < names.GetSize(); ++i)
        listed.emplace(names[i].GetString(), int(values[i]));
    // Being listed with 0 differs from not being listed: "No header boxes" must appear with 0,
    // while "Details+Name & Address" must not appear at all. The set leaves the order open.
    const std::set<std::pair<std::string, int>> expected = {
        {"Logo+Details+Signature", 1},    {"Logo+Details", 1},      {"Logo+Details+Picture+Signature", 1},
        {"Logo+Details+Picture", 1},      {"Details+Signature", 1}, {"Details", 1},
        {"Details+Picture+Signature", 1}, {"Details+Picture", 1},   {"Logo+Details+ByLine", 1},
        {"No header boxes", 0},           {"Basic header", 0},
    };
    EXPECT_EQ(listed, expected);
}

TEST_F(AnimalPedigreeFormsTest, EveryFormReadsAndWritesBackUnchanged)
{
    OrderedType type;
    const CAncestorsTableBox prototype;
    BuildAnimalPedigreeForms(type, prototype);
    for (const std::string& name : kExpectedNames) {
        SCOPED_TRACE(name);
        CString text;
        // ASSERT leaves the whole test at the first form that can't be read, so later names aren't
        // tried; the trace above says which name it was.
        ASSERT_TRUE(type.GetBuiltInText(name.c_str(), text));
        CDocumentForm form;
        form.ResetForm();
        ASSERT_TRUE(form.SetFromSettingsString(text));
        // Compares the text exactly, so a setting that is dropped, reordered or formatted
        // differently on the way through the boxes shows up here.
        EXPECT_EQ(form.GetSettingsString(), text);
        EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Landscape");
        auto* ancestors = dynamic_cast<CAncestorsTableBox*>(form.FindBoxByName("Ancestors"));
        ASSERT_NE(ancestors, nullptr);
        // The style has been through the form's text by now, so equality shows both that the
        // builder took it from the prototype and that writing and reading kept it.
        EXPECT_TRUE(ancestors->m_style.IsEqual(prototype.m_style));
    }
}

TEST_F(AnimalPedigreeFormsTest, LogoDetailsSignatureByHand)
{
    OrderedType type;
    // The prototype is a temporary that is gone once this statement ends, so the type must not
    // hold on to it: the form's text is asked for only afterwards.
    BuildAnimalPedigreeForms(type, CAncestorsTableBox());
    CDocumentForm form;
    ASSERT_TRUE(Load(type, "Logo+Details+Signature", form));
    // Boxes come in the order header, pedigree, footer, and each reference checked below points to
    // an earlier box: details and pedigree to the logo, signature to the pedigree.
    ASSERT_EQ(form.GetBoxCount(), 4);
    auto* logo = dynamic_cast<CLogoBox*>(form.GetBox(0));
    auto* details = dynamic_cast<CDetailsBox*>(form.GetBox(1));
    auto* ancestors = dynamic_cast<CAncestorsTableBox*>(form.GetBox(2));
    auto* signature = dynamic_cast<CTextBox*>(form.GetBox(3));
    // The casts are checked before use, since a null pointer from a wrong box kind would crash the
    // test instead of failing it.
    ASSERT_TRUE(logo && details && ancestors && signature);

    // The logo: at the left and top margins (the heights fill the page, and the widths of
    // other rows), a third of the page wide, the header's 25 % high, no frame.
    EXPECT_EQ(logo->m_props.m_horizontal.m_nCode, FromStartMargin);
    EXPECT_DOUBLE_EQ(logo->m_props.m_horizontal.m_spacing.m_length.ToDouble(), 0);
    EXPECT_EQ(logo->m_props.m_vertical.m_nCode, FromStartMargin);
    EXPECT_DOUBLE_EQ(logo->m_props.m_vertical.m_spacing.m_length.ToDouble(), 0);
    EXPECT_DOUBLE_EQ(Percent(logo->m_props.m_width), 33);
    EXPECT_DOUBLE_EQ(Percent(logo->m_props.m_height), 25);
    EXPECT_EQ(logo->m_props.m_frame.GetSettingsString(), CFrameStyle().GetSettingsString());

    // The details: 66 % wide, 0.02 in from the right margin, top and height those of the
    // logo, framed with a 0.005 in black line and 0.02 in inside it.
    EXPECT_STREQ(details->m_props.m_strName, "Details");
    EXPECT_EQ(details->m_textSettings.m_nFormSubjectCode, 2);
    EXPECT_EQ(details->m_props.m_horizontal.m_nCode, FromEndMargin);
    EXPECT_DOUBLE_EQ(details->m_props.m_horizontal.m_spacing.m_length.ToDouble(), 0.02);
    EXPECT_DOUBLE_EQ(Percent(details->m_props.m_width), 66);
    EXPECT_EQ(details->m_props.m_vertical.m_nCode, AlignStarts);
    EXPECT_EQ(details->m_props.m_vertical.m_nReferenceBox, logo->m_props.m_nId);
    EXPECT_EQ(details->m_props.m_height.m_nMode, PercentOfBox);
    EXPECT_EQ(details->m_props.m_height.m_nBoxId, logo->m_props.m_nId);
    // 100 here means all of the logo's height, so 25 % of the page. Changing the logo's height
    // alone changes both header boxes.
    EXPECT_DOUBLE_EQ(Percent(details->m_props.m_height), 100);
    CFrameStyle framed;
    DecimalValue line(8), pad(8);
    line.FromDouble(0.005);
    pad.FromDouble(0.02);
    framed.SetPlainFrame(line, pad, 0);
    EXPECT_EQ(details->m_props.m_frame.GetSettingsString(), framed.GetSettingsString());

    // The pedigree: 1 % below the header, 100 - 25 - 1 - 4 - 3 = 67 % high.
    EXPECT_EQ(ancestors->m_props.m_vertical.m_nCode, AfterBox);
    EXPECT_EQ(ancestors->m_props.m_vertical.m_nReferenceBox, logo->m_props.m_nId);
    EXPECT_DOUBLE_EQ(Percent(ancestors->m_props.m_vertical.m_spacing), 1);
    // The parts fill the page exactly: the logo ends at 25, the pedigree runs from 26 to 93, and
    // the signature from 96 to 100. A change to one height or gap has to be made up in the
    // pedigree's height.
    EXPECT_DOUBLE_EQ(Percent(ancestors->m_props.m_height), 67);

    // The signature: 3 % below the pedigree, 4 % high, centred, its terms expanded.
    EXPECT_STREQ(signature->m_props.m_strName, "Signature");
    // The signature hangs from the pedigree and not from the page's bottom edge, so a taller
    // pedigree would push it down.
    EXPECT_EQ(signature->m_props.m_vertical.m_nReferenceBox, ancestors->m_props.m_nId);
    EXPECT_DOUBLE_EQ(Percent(signature->m_props.m_vertical.m_spacing), 3);
    EXPECT_DOUBLE_EQ(Percent(signature->m_props.m_height), 4);
    EXPECT_EQ(signature->m_text.m_nPosition, 0);
    EXPECT_STREQ(signature->m_text.m_strStyleName, "Pedigree - Signature");
    EXPECT_STREQ(signature->m_text.m_strText,
                 "I certify that this pedigree is correct to the best of my knowledge. "
                 "Signed...................................... Date..................");
}

TEST_F(AnimalPedigreeFormsTest, PedigreeHeightsByHeaderAndFooter)
{
    struct Case {
        const char* name;
        bool circular;
        double height; // percent of the page
    };
    // The circular header is 18 % high instead of 25, and the 7 points go to the pedigree: 81
    // against 74. A signature takes 4 + 3 = 7 back, so the circular form with a signature also
    // comes to 74.
    const Case cases[] = {
        {"Logo+Details", false, 74},          // 100 - 25 - 1
        {"Logo+Details+Signature", true, 74}, // 100 - 18 - 1 - 4 - 3
        {"Logo+Details", true, 81},           // 100 - 18 - 1
        {"No header boxes", false, 100},
        {"No header boxes", true, 100},
        {"No header boxes+Signature", false, 93}, // 100 - 4 - 3
    };
    // Two types are needed because both prototypes give forms of the same names.
    OrderedType table, circular;
    BuildAnimalPedigreeForms(table, CAncestorsTableBox());
    // These forms are built before the letter 'c' is registered; the registration has to be in
    // place when the loop reads their text back.
    BuildAnimalPedigreeForms(circular, CCircularStandIn());
    // The stand-in reads back under its letter for the test's own look.
    RegisterFormBoxKind('c', []() -> CFormBox* { return new CCircularStandIn; });
    for (const Case& c : cases) {
        // "Logo+Details" and "No header boxes" are tried with both prototypes, so the name alone
        // wouldn't tell which case failed.
        SCOPED_TRACE(std::string(c.name) + (c.circular ? " circular" : " table"));
        CString text;
        ASSERT_TRUE((c.circular ? circular : table).GetBuiltInText(c.name, text));
        CDocumentForm form;
        form.ResetForm();
        ASSERT_TRUE(form.SetFromSettingsString(text));
        EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, c.circular ? "Default-Portrait" : "Default-Landscape");
        const bool footer = std::string(c.name).find("+Signature") != std::string::npos;
        // The pedigree is the last box, or the last but one when a signature follows: with 4 boxes
        // and a footer that is index 2. The footer is recognised by "+Signature" in the name, so a
        // by-line case would need its own test here.
        CFormBox* pedigree = form.GetBox(form.GetBoxCount() - (footer ? 2 : 1));
        EXPECT_EQ(pedigree->GetTypeLetter(), c.circular ? 'c' : 'r');
        EXPECT_DOUBLE_EQ(Percent(pedigree->m_props.m_height), c.height);
        // rfind from position 0 asks whether the name starts with these words, so the form with a
        // signature is checked too.
        if (std::string(c.name).rfind("No header boxes", 0) == 0) {
            // No header: at the top margin, no gap above.
            EXPECT_EQ(pedigree->m_props.m_vertical.m_nCode, FromStartMargin);
            EXPECT_DOUBLE_EQ(pedigree->m_props.m_vertical.m_spacing.m_length.ToDouble(), 0);
        }
    }
}

TEST_F(AnimalPedigreeFormsTest, HeaderBoxesOfTheOtherStyles)
{
    OrderedType type;
    BuildAnimalPedigreeForms(type, CAncestorsTableBox());

    // Name and address beside the details, 1 % apart; its text names the breeder.
    CDocumentForm form;
    ASSERT_TRUE(Load(type, "Logo+Details+Name & Address", form));
    auto* address = dynamic_cast<CTextBox*>(form.FindBoxByName("Name & Address"));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->m_props.m_horizontal.m_nCode, AfterBox);
    EXPECT_EQ(address->m_props.m_horizontal.m_nReferenceBox, form.FindBoxByName("Details")->m_props.m_nId);
    EXPECT_DOUBLE_EQ(Percent(address->m_props.m_horizontal.m_spacing), 1);
    EXPECT_DOUBLE_EQ(Percent(address->m_props.m_width), 33);
    EXPECT_STREQ(address->m_text.m_strStyleName, "Pedigree - Name & Address");
    // Find returning 0 means the text begins with these lines; what follows them is left open.
    EXPECT_EQ(address->m_text.m_strText.Find("{i+}Breeder:{i-}\r\n<BreederFullName>\r\n<BreederAddress>"), 0);

    // The picture of the animal, named and without a file.
    ASSERT_TRUE(Load(type, "Details+Picture", form));
    auto* picture = dynamic_cast<CPictureBox*>(form.FindBoxByName("Picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->m_props.m_horizontal.m_nCode, FromEndMargin);
    EXPECT_DOUBLE_EQ(Percent(picture->m_props.m_width), 49);

    // Blank header texts take the box before them for their top and height.
    ASSERT_TRUE(Load(type, "Blank header style B", form));
    // Two header texts and the pedigree, with no footer box.
    ASSERT_EQ(form.GetBoxCount(), 3);
    CFormBox* first = form.FindBoxByName("Header 1");
    CFormBox* second = form.FindBoxByName("Header 2");
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(Percent(second->m_props.m_horizontal.m_spacing), 2);
    EXPECT_EQ(second->m_props.m_vertical.m_nReferenceBox, first->m_props.m_nId);
    EXPECT_EQ(second->m_props.m_height.m_nBoxId, first->m_props.m_nId);

    // The by-line: its own text on the left, below the pedigree.
    ASSERT_TRUE(Load(type, "Logo+Details+ByLine", form));
    auto* byLine = dynamic_cast<CTextBox*>(form.FindBoxByName("ByLine"));
    ASSERT_NE(byLine, nullptr);
    // The field code is still in the stored text here, unlike the signature's, which is compared
    // as finished wording.
    EXPECT_STREQ(byLine->m_text.m_strText, "Printed by <$LicencedUserFullName>");
    // Position 4 stands for the left, where the signature's 0 is centred.
    EXPECT_EQ(byLine->m_text.m_nPosition, 4);
}

// Laid out on landscape paper of 11 x 8.5 in at 100 units an inch, every form prints on one
// page with every box inside the printable page.
TEST_F(AnimalPedigreeFormsTest, EveryFormFitsOnePage)
{
    VlEnsureGuiEngine();
    CPresetResolutionDC dc;
    ASSERT_TRUE(dc.Create(100, 100));
    OrderedType type;
    BuildAnimalPedigreeForms(type, CAncestorsTableBox());
    for (const std::string& name : kExpectedNames) {
        SCOPED_TRACE(name);
        CDocumentForm form;
        ASSERT_TRUE(Load(type, name.c_str(), form));
        // The paper size is given in the device's units, 11 x 100 by 8.5 x 100. The page count and
        // the box rectangles read below are filled in by this call, so it has to succeed first.
        ASSERT_TRUE(form.LayOutPages(nullptr, &dc, 1100, 850, 0));
        EXPECT_EQ(form.m_nPageCount, 1);
        for (int i = 0; i < form.GetBoxCount(); ++i) {
            const CRect r = form.GetBox(i)->m_layout.rect;
            // Right and bottom may equal the page size because a CRect's far edges lie just
            // outside it. Heights that add up to 100 % leave no slack, so a box even one unit too
            // tall at the foot of the page would be reported, with its name and rectangle.
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1100 && r.bottom <= 850)
                << form.GetBox(i)->m_props.m_strName.GetString() << " " << r.left << "," << r.top << "," << r.right
                << "," << r.bottom;
        }
    }
}
