// The custom document form type: the element definitions its builders write, the boxes made
// from them, the arrangement of header and body boxes worked out by hand, and the
// enumeration of every combination for the records that refer to one animal (90 headers,
// 7,435 forms) with its exclusive, partner and rejection rules read off the generated names.
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/types/custom_form_type.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/circular/circular_pedigree_box.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/details/wizard_element_boxes.h"
#include "store/fields/field_table.h"
#include "tests/forms/forms_fixture.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A generated name split into its header elements, layout name and body elements.
struct NameParts {
    std::vector<std::string> header;
    std::string layout;
    std::vector<std::string> body;
};

std::vector<std::string> SplitPlus(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find('+', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

NameParts SplitName(const std::string& name)
{
    NameParts parts;
    const std::size_t body = name.find(" - Body-");
    const std::string head = name.substr(0, body);
    if (head != "No header")
        parts.header = SplitPlus(head.substr(std::string("Header-").size()));
    const std::string rest = name.substr(body + std::string(" - Body-").size());
    const std::size_t dash = rest.find(" - ");
    parts.layout = rest.substr(0, dash);
    parts.body = SplitPlus(rest.substr(dash + 3));
    return parts;
}

bool Holds(const std::vector<std::string>& list, const std::string& item)
{
    for (const std::string& s : list)
        if (s == item)
            return true;
    return false;
}

double Percent(const CBoxPosition& position)
{
    return position.m_percentage.ToDouble();
}

class CustomFormTypeTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        RegisterTextBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        RegisterMultipartTextBoxKind();
        RegisterDetailsBoxKind();
        RegisterAncestorsTableBoxKind();
        RegisterCircularPedigreeBoxKind();
        InstallWizardElementBoxes();
    }

    // A form built from definitions, read back from the definition it was registered with.
    std::unique_ptr<CDocumentForm> Built(CCustomDocumentFormType& type, const std::vector<CString>& header,
                                         int layout, const std::vector<CString>& body, CString* name = nullptr)
    {
        CString h[4], b[4];
        for (std::size_t i = 0; i < header.size(); ++i)
            h[i] = header[i];
        for (std::size_t i = 0; i < body.size(); ++i)
            b[i] = body[i];
        const CString made = type.BuildWizardLayouts(nullptr, 15, h, layout, b);
        if (name)
            *name = made;
        CString text;
        if (!type.GetBuiltInText(made, text))
            return nullptr;
        auto form = std::make_unique<CDocumentForm>();
        if (!form->SetFromSettingsString(text))
            return nullptr;
        return form;
    }

    ScopedDefaultVocabulary vocabulary;
    CString text = BuildTextElementDef("Text", "Text", TRUE, 1, 1, "Normal", 6, nullptr);
    CString logo = BuildLogoElementDef("Logo", "Logo", TRUE, 1, 1);
    CString picture = BuildPictureElementDef("Picture", "Picture", TRUE, 1, 1, nullptr, 1);
};

// The definitions hold the fields in the documented order, terms expanded, every separator
// written even for an empty text.
TEST_F(CustomFormTypeTest, ElementDefinitionsSpellTheirFields)
{
    struct Case {
        CString made;
        const char* expected;
    } cases[] = {
        {BuildLogoElementDef("Logo", "Logo", TRUE, 1, 1), "Logo;Logo;t;1;1;L"},
        {BuildTextElementDef("Text", "Text", TRUE, 1, 1, "Normal", 6, nullptr), "Text;Text;t;1;1;ST;Normal;nw;"},
        {BuildMultipartTextElementDef("Multipart Text", "Multipart Text", FALSE, 2, 3, "Normal"),
         "Multipart Text;Multipart Text;f;2;3;T;Normal"},
        {BuildDetailsElementDef("~Animal~'s Details", "~Animal~'s Details", TRUE, 1, 1, 4, "Vivezud"),
         "Vivezud's Details;Vivezud's Details;t;1;1;D;s;Vivezud"},
        {BuildPictureElementDef("~Animal~'s Picture", "~Animal~'s Picture", TRUE, 1, 1, "Vivezud", 1),
         "Vivezud's Picture;Vivezud's Picture;t;1;1;P;Vivezud;1"},
        {BuildAncestorsElementDef("~Father~'s Ancestors", "~Father~'s Ancestors", TRUE, 1, 1, 3, "Father", "Father",
                                  "Father", "Father"),
         "Sire's Ancestors;Sire's Ancestors;t;1;1;RA;3;Father;Father;Father;Father"},
        {BuildCircularAncestorsElementDef("Mating Ancestors", "", TRUE, 1, 1, 3, nullptr, "Father", nullptr, "Mother"),
         "Mating Ancestors;;t;1;1;CA;3;;Father;;Mother"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.made, c.expected);
}

// Each kind becomes its box: the id names it, the caption (or the id) names it in forms,
// defaults fill what the definition leaves out, and pedigrees are never framed.
TEST_F(CustomFormTypeTest, ElementsBecomeTheirBoxes)
{
    DecimalValue line(8);
    line.FromDouble(0.005);
    CString caption;

    std::unique_ptr<CFormBox> box(CreateWizardElementBox(text, line, &caption));
    auto* textBox = dynamic_cast<CTextBox*>(box.get());
    ASSERT_NE(textBox, nullptr);
    EXPECT_STREQ(textBox->m_props.m_strName, "Text");
    EXPECT_STREQ(textBox->m_text.m_strStyleName, "Normal");
    EXPECT_EQ(textBox->m_text.m_nPosition, 6);
    EXPECT_EQ(std::string(textBox->m_text.m_strText).rfind("To change this text, use Design Mode:\r\n", 0), 0u);
    EXPECT_TRUE(textBox->m_props.m_frame.m_bTop);

    box.reset(CreateWizardElementBox(BuildDetailsElementDef("Mating Details", "", TRUE, 1, 1, 6, nullptr), line,
                                     &caption));
    auto* details = dynamic_cast<CDetailsBox*>(box.get());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->m_textSettings.m_nFormSubjectCode, 6);
    EXPECT_STREQ(caption, "Mating Details");

    box.reset(CreateWizardElementBox(
        BuildAncestorsElementDef("Anc", "Anc", TRUE, 1, 1, 4, "Vivezud", "Father", "Vivezud", "Mother"), line, &caption));
    auto* table = dynamic_cast<CAncestorsTableBox*>(box.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_style.m_nGenerationCount, 4);
    EXPECT_STREQ(table->m_fatherOwnPrefix, "Father");
    EXPECT_STREQ(table->m_motherOwnPrefix, "Mother");
    // Marked "t", still no frame.
    EXPECT_FALSE(table->m_props.m_frame.m_bTop);

    box.reset(CreateWizardElementBox(picture, line, &caption));
    auto* pictureBox = dynamic_cast<CPictureBox*>(box.get());
    ASSERT_NE(pictureBox, nullptr);
    EXPECT_EQ(pictureBox->m_source.m_nPictureNumber, 1);
    EXPECT_STREQ(pictureBox->m_source.m_strLabel, "<ShortTitledName>");
}

// An element of no known kind, or a details letter that names no kind, is left out of the
// form and noted; a body of nothing else builds no form.
TEST_F(CustomFormTypeTest, UnknownKindsAndLettersAreLeftOutAndNoted)
{
    CCustomDocumentFormType type("Custom Form", 103);
    const CString unknown = "Odd;Odd;t;1;1;QQ";
    const CString badLetter = "Det;Det;t;1;1;D;?;";
    CString name;
    std::unique_ptr<CDocumentForm> form = Built(type, {unknown}, 1, {text, badLetter, picture}, &name);
    ASSERT_NE(form, nullptr);
    EXPECT_STREQ(name, "No header - Body-2 Boxes Horizontally - Text+Picture");
    EXPECT_EQ(form->GetBoxCount(), 2);
    ASSERT_EQ(type.m_skipped.GetSize(), 2);
    EXPECT_NE(std::string(type.m_skipped[0]).find("unknown element kind \"QQ\""), std::string::npos);
    EXPECT_NE(std::string(type.m_skipped[1]).find("\"D\""), std::string::npos);

    CString h[4], b[4];
    b[0] = unknown;
    EXPECT_STREQ(type.BuildWizardLayouts(nullptr, 15, h, 0, b), "");
    EXPECT_EQ(type.GetBuiltInFormCount(), 1);
}

// Widths and heights as the arrangements give them, worked out by hand: three equal header
// boxes share 102 - 6 = 96 percent; two body boxes side by side share 98 percent; with a
// header of 15 percent the body has 100 - 15 - 2 = 83 percent; stacked boxes share what
// remains after one gap.
TEST_F(CustomFormTypeTest, ArrangementsDivideThePageByTheWeights)
{
    CCustomDocumentFormType type("Custom Form", 103);
    const CString wide = BuildTextElementDef("Wide", "Wide", TRUE, 2, 3, "Normal", 6, "x");

    std::unique_ptr<CDocumentForm> form = Built(type, {logo, text, picture}, 0, {text});
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(Percent(form->GetBox(i)->m_props.m_width), 32) << i;
    EXPECT_DOUBLE_EQ(Percent(form->GetBox(0)->m_props.m_height), 15);
    EXPECT_EQ(form->GetBox(1)->m_props.m_horizontal.m_nCode, AfterBox);
    EXPECT_DOUBLE_EQ(Percent(form->GetBox(1)->m_props.m_horizontal.m_spacing), 2);
    EXPECT_EQ(form->GetBox(2)->m_props.m_height.m_nMode, PercentOfBox);
    EXPECT_DOUBLE_EQ(Percent(form->GetBox(3)->m_props.m_height), 83);
    EXPECT_EQ(form->GetBox(3)->m_props.m_vertical.m_nCode, AfterBox);

    struct Case {
        int layout;
        std::vector<CString> body;
        std::vector<double> widths;  // percent of the page; -1 for a share of another box
        std::vector<double> heights; // percent of the page; -1 for a share of another box
    } cases[] = {
        {0, {text}, {100}, {100}},
        {1, {text, picture}, {49, 49}, {100, -1}},
        {1, {wide, text}, {65.33333, 32.66667}, {100, -1}},
        {2, {text, picture}, {100, -1}, {49, 49}},
        {2, {wide, text}, {100, -1}, {73.5, 24.5}},
        {3, {text, picture, logo}, {100, 49, 49}, {49, 49, 49}},
        // t = 98 / (1 + max(1, 2)); s = 98 / (1 + 3).
        {4, {text, picture, wide}, {32.66667, 32.66667, 65.33333}, {100, 24.5, 73.5}},
        {5, {text, picture, logo, wide}, {49, 49, 32.66667, 65.33333}, {24.5, 24.5, 24.5, 73.5}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CDocumentForm> made = Built(type, {}, c.layout, c.body);
        ASSERT_NE(made, nullptr) << c.layout;
        ASSERT_EQ(made->GetBoxCount(), int(c.body.size())) << c.layout;
        for (int i = 0; i < made->GetBoxCount(); ++i) {
            const CBoxCommonProperties& p = made->GetBox(i)->m_props;
            if (c.widths[i] < 0)
                EXPECT_EQ(p.m_width.m_nMode, PercentOfBox) << c.layout << " box " << i;
            else
                EXPECT_NEAR(Percent(p.m_width), c.widths[i], 0.00001) << c.layout << " box " << i;
            if (c.heights[i] < 0)
                EXPECT_EQ(p.m_height.m_nMode, PercentOfBox) << c.layout << " box " << i;
            else
                EXPECT_NEAR(Percent(p.m_height), c.heights[i], 0.00001) << c.layout << " box " << i;
        }
    }
}

// The paper follows the layout, except that a header of four boxes needs landscape even
// over one box; repeated names are made unique; a caption holding "%" stays as it is.
TEST_F(CustomFormTypeTest, PaperNamesAndPercentSigns)
{
    CCustomDocumentFormType type("Custom Form", 103);
    struct Case {
        std::vector<CString> header;
        int layout;
        const char* printer;
    } cases[] = {
        {{}, 0, "Default-Portrait"},          {{}, 1, "Default-Landscape"},
        {{logo, text, picture}, 2, "Default-Portrait"},
        {{logo, text, picture, text}, 0, "Default-Landscape"},
        {{}, 5, "Default-Portrait"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CDocumentForm> form =
            Built(type, c.header, c.layout, {text, picture, text, picture});
        ASSERT_NE(form, nullptr);
        EXPECT_STREQ(form->m_pageSettings.m_strPrinterConfig, c.printer) << c.layout;
    }

    CString name;
    std::unique_ptr<CDocumentForm> twice = Built(type, {}, 2, {text, text}, &name);
    ASSERT_NE(twice, nullptr);
    EXPECT_STREQ(name, "No header - Body-2 Boxes Vertically - Text+Text");
    EXPECT_STREQ(twice->GetBox(0)->m_props.m_strName, "Text");
    EXPECT_STREQ(twice->GetBox(1)->m_props.m_strName, "Text(2)");

    const CString percent = BuildLogoElementDef("100% %s %d", "100% %s %d", TRUE, 1, 1);
    Built(type, {percent}, 0, {text}, &name);
    EXPECT_STREQ(name, "Header-100% %s %d - Body-1 Box - Text");
}

// With the text element in the exclusive mask no form has a text in both its header and its
// body, also where the body holds the text twice before other elements.
TEST_F(CustomFormTypeTest, AnExclusiveTextIsNeverInBothHeaderAndBody)
{
    CCustomDocumentFormType type("Custom Form", 103);
    CStringArray defs;
    defs.Add(logo);
    defs.Add(text);
    defs.Add(picture);
    type.SetElements(defs);
    type.m_headerOnceMask = 7;
    type.m_bodyOnceMask = 5; // the text may be in a body twice
    type.m_exclusiveMask = 7;
    type.m_noBodyMask = 1;
    for (DWORD& slot : type.m_headerSlotMasks)
        slot = 7;
    type.EnsureBuiltInForms();
    CStringArray names;
    type.ListBuiltInFormNames(names);
    int textTwice = 0, textInHeader = 0;
    for (int i = 0; i < names.GetSize(); ++i) {
        const NameParts parts = SplitName(names[i].GetString());
        if (parts.body.size() >= 2 && parts.body[0] == "Text" && parts.body[1] == "Text")
            ++textTwice;
        if (Holds(parts.header, "Text"))
            ++textInHeader;
        EXPECT_FALSE(Holds(parts.header, "Text") && Holds(parts.body, "Text")) << names[i].GetString();
    }
    EXPECT_GT(textTwice, 0);
    EXPECT_GT(textInHeader, 0);
}

// The records that refer to one animal: 90 headers, 7,435 forms, the first of them the
// default; no element twice across header and body, the two pedigrees never together, and
// a three-box body whose second box is the details always ends with the picture.
TEST_F(CustomFormTypeTest, TheAnimalLinkedEnumeration)
{
    CCustomDocumentFormType type("Custom Form", 103);
    BuildAnimalLinkedWizardElements(&type);
    EXPECT_EQ(type.m_nLastElementIndex, 6);
    type.EnsureBuiltInForms();
    EXPECT_EQ(type.m_nHeaderCount, 90);
    EXPECT_EQ(type.GetBuiltInFormCount(), 7435);
    EXPECT_EQ(type.m_nFormsBuilt, 7435);
    EXPECT_TRUE(type.m_skipped.IsEmpty());
    EXPECT_STREQ(type.GetDefaultFormName(), "No header - Body-1 Box - Text");

    CStringArray names;
    type.ListBuiltInFormNames(names);
    std::map<std::string, int> layouts;
    int threeWithDetailsSecond = 0;
    for (int i = 0; i < names.GetSize(); ++i) {
        const NameParts parts = SplitName(names[i].GetString());
        ++layouts[parts.layout];
        // The elements that may not be in both (all but the two texts).
        for (const std::string& element : parts.header)
            if (element != "Text" && element != "Multipart Text") {
                EXPECT_FALSE(Holds(parts.body, element)) << names[i].GetString();
            }
        std::vector<std::string> all = parts.header;
        all.insert(all.end(), parts.body.begin(), parts.body.end());
        EXPECT_FALSE(Holds(all, "Vivezud's Ancestors") && Holds(all, "Vivezud's Ancestors (Circular)"))
            << names[i].GetString();
        EXPECT_FALSE(Holds(parts.body, "Logo")) << names[i].GetString();
        if (parts.body.size() == 3 && parts.body[1] == "Vivezud's Details") {
            ++threeWithDetailsSecond;
            EXPECT_EQ(parts.body[2], "Vivezud's Picture") << names[i].GetString();
        }
    }
    EXPECT_GT(threeWithDetailsSecond, 0);
    EXPECT_EQ(layouts.size(), 6u);
}

// Every record type's custom type: its names, its dialog and its first form.
TEST_F(CustomFormTypeTest, RegistrationGivesTheTypeItsNames)
{
    CFieldTable table;
    CCustomDocumentFormType* type = RegisterAnimalLinkedCustomFormType(table);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(table.FindFormType(0, "Custom Form"), type);
    EXPECT_EQ(RegisterAnimalLinkedCustomFormType(table), nullptr);
    EXPECT_STREQ(type->GetDisplayNoun(), "Custom Forms");
    EXPECT_STREQ(type->m_strSingular, "Custom Form");
    EXPECT_STREQ(type->m_strPlural, "Custom Forms");
    EXPECT_EQ(type->m_nConfigureDialogId, 576u);
    EXPECT_STREQ(type->m_strWizardTitle, "Custom Form %sWizard");
    EXPECT_EQ(type->m_nCategory, 103);
    // Nothing is generated until it is needed.
    EXPECT_EQ(type->m_nFormsBuilt, 0);

    CFieldTable animals;
    RegisterAnimalCustomDocumentFormType(animals);
    auto* animal = dynamic_cast<CCustomDocumentFormType*>(animals.FindFormType(0, "Custom Form"));
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->m_nLastElementIndex, 14);
    EXPECT_STREQ(animal->m_elementDefs[1], "Vivezud's Details;Vivezud's Details;t;1;1;D;s;");
    EXPECT_EQ(animal->m_elementPartners[8], 12);
    EXPECT_EQ(animal->m_elementPartners[12], 8);
    EXPECT_EQ(animal->m_noHeaderMask, 0x7FF0u);
}

// The animal's rejection rule, from its worked cases.
TEST(CustomFormRules, TheAnimalPairingRule)
{
    struct Case {
        DWORD mask;
        int rejected;
    } cases[] = {{0x20, 0}, {0x2200, 0}, {0x60, 1}, {0x220, 1}, {0x600, 1}, {0x4400, 0}, {0x2400, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(RejectAnimalCombination(c.mask), c.rejected) << std::hex << c.mask;
    EXPECT_EQ(RejectAnimalLinkedCombination(0x60), 1);
    EXPECT_EQ(RejectAnimalLinkedCombination(0x20), 0);
}

} // namespace

// While the forms are generated each element's box is made once and its copies are placed
// again and again; every form must still be written as a form built on its own is. Built
// one by one, outside a generation, each box below is made afresh from its definition.
TEST_F(CustomFormTypeTest, GeneratedFormsAreWrittenAsFormsBuiltOnTheirOwn)
{
    CCustomDocumentFormType generated("Custom Form", 103);
    BuildAnimalLinkedWizardElements(&generated);
    generated.EnsureBuiltInForms();
    ASSERT_EQ(generated.GetBuiltInFormCount(), 7435);

    CCustomDocumentFormType single("Custom Form", 103);
    BuildAnimalLinkedWizardElements(&single);
    const CStringArray& e = single.m_elementDefs;
    // Element indices: 0 logo, 1 text, 2 multipart text, 3 details, 4 picture, 5 ancestors,
    // 6 circular ancestors.
    struct Case {
        std::vector<int> header;
        int layout;
        std::vector<int> body;
        const char* name;
    } cases[] = {
        {{}, 0, {1}, "No header - Body-1 Box - Text"},
        // The same element twice in one form: two copies at once, the second renamed.
        {{}, 1, {1, 1}, "No header - Body-2 Boxes Horizontally - Text+Text"},
        {{0, 2, 3, 1},
         5,
         {6, 2, 1, 2},
         "Header-Logo+Multipart Text+Vivezud's Details+Text - Body-4 Boxes - Vivezud's Ancestors (Circular)+Multipart "
         "Text+Text+Multipart Text"},
        {{3, 4, 1, 2},
         4,
         {6, 2, 2},
         "Header-Vivezud's Details+Vivezud's Picture+Text+Multipart Text - Body-3 Boxes Style B - Vivezud's Ancestors "
         "(Circular)+Multipart Text+Multipart Text"},
        {{0}, 3, {5, 3, 4}, "Header-Logo - Body-3 Boxes Style A - Vivezud's Ancestors+Vivezud's Details+Vivezud's Picture"},
    };
    for (const Case& c : cases) {
        CString header[4], body[4];
        for (std::size_t i = 0; i < c.header.size(); ++i)
            header[i] = e[c.header[i]];
        for (std::size_t i = 0; i < c.body.size(); ++i)
            body[i] = e[c.body[i]];
        const CString name = single.BuildWizardLayouts(nullptr, 15, header, c.layout, body);
        EXPECT_STREQ(name, c.name);
        CString alone, fromGeneration;
        ASSERT_TRUE(single.GetBuiltInText(name, alone)) << c.name;
        ASSERT_TRUE(generated.GetBuiltInText(name, fromGeneration)) << c.name;
        EXPECT_EQ(fromGeneration, alone) << c.name;
    }
    // The repeated text's second box is renamed in the generated form as well.
    CString twoTexts;
    ASSERT_TRUE(generated.GetBuiltInText("No header - Body-2 Boxes Horizontally - Text+Text", twoTexts));
    CDocumentForm form;
    ASSERT_TRUE(form.SetFromSettingsString(twoTexts));
    ASSERT_EQ(form.GetBoxCount(), 2);
    EXPECT_STREQ(form.GetBox(0)->m_props.m_strName, "Text");
    EXPECT_STREQ(form.GetBox(1)->m_props.m_strName, "Text(2)");
}
