// The eighty built-in pedigree layouts of a litter and of a trial mating: their names in
// the order they are registered, which of them the wizard lists and with which value, the
// header boxes of every style with their widths and places, the heights of the table and
// the signature line worked out by hand, the two record types differing only in their
// details boxes, and every layout reading back unchanged and fitting one landscape page.
#include "breeding/certificates/pedigree_certificate_layouts.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/types/document_form_type.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/details/details_box.h"
#include "platform/drawing/dc.h"
#include "platform/windows/app.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The header part of each style's name, style 0 to 19.
const char* const kHeaderParts[kCertificateHeaderStyleCount] = {
    "Logo+Details",
    "Logo+Details+Name & Address",
    "Logo+Details+Sire Picture",
    "Logo+Details+Dam Picture",
    "Logo+Details+Sire Picture+Name & Address",
    "Logo+Details+Dam Picture+Name & Address",
    "Logo+Details+Sire Picture+Dam Picture",
    "Details+Sire Picture",
    "Details+Dam Picture",
    "Details+Sire Picture+Name & Address",
    "Details+Dam Picture+Name & Address",
    "Details+Sire Picture+Dam Picture",
    "Details",
    "Details+Name & Address",
    "No header boxes",
    "Blank header style A",
    "Blank header style B",
    "Blank header style C",
    "Blank header style D",
    "Blank header style E",
};

// What one generated layout ought to be, worked out without the generator. Tests pair these with
// the generated layouts by position, so entry i here has to describe layout i there.
struct Expected {
    std::string name;
    int style;
    bool deep;
    bool signature;
};

// Deep (no, yes), then the styles, then the signature line (yes, no).
std::vector<Expected> ExpectedOrder()
{
    // The three loops fix the position: 40 for a deep header, plus twice the style, plus 1 when
    // unsigned. "Details+Sire Picture+Signature (deep header)" is style 7, so it stands at 40 + 14
    // + 0 = 54. A change to the nesting or to the true/false order moves entries away from the
    // layouts they are compared with.
    std::vector<Expected> all;
    // The signature suffix comes before the deep header suffix, and either may be absent, so a
    // name with both ends in "+Signature (deep header)".
    for (bool deep : {false, true})
        for (int style = 0; style < kCertificateHeaderStyleCount; ++style)
            for (bool signature : {true, false})
                all.push_back({std::string(kHeaderParts[style]) + (signature ? "+Signature" : "") +
                                   (deep ? " (deep header)" : ""),
                               style, deep, signature});
    return all;
}

// Collects the layouts for one record type in the order the generator hands them out; the code is
// 10 for a litter and 12 for a trial mating.
std::vector<CertificateLayout> Generated(int code)
{
    std::vector<CertificateLayout> all;
    // The callback copies each layout into the list, so the result can be indexed, searched and
    // gone through more than once.
    ForEachCertificateLayout(code, [&all](const CertificateLayout& layout) { all.push_back(layout); });
    return all;
}

class PedigreeCertificateLayoutsTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so these registrations are repeated when several tests
    // share a process. The definitions are read into boxes of these six kinds, and the tests cast
    // to every one of them, so the kinds are registered before anything is loaded.
    void SetUp() override
    {
        RegisterTextBoxKind();
        RegisterMultipartTextBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        RegisterDetailsBoxKind();
        RegisterAncestorsTableBoxKind();
    }
    // Replaces the contents of a form with one definition. It returns void because ASSERT_TRUE
    // needs that; a failed read ends only this helper, and the calling test runs on with whatever
    // the form then holds.
    static void Load(const CString& definition, CDocumentForm& form)
    {
        // One form may be loaded several times in a test, so boxes of the layout before must not
        // be counted or found by name in the next one.
        form.ResetForm();
        ASSERT_TRUE(form.SetFromSettingsString(definition));
    }
    // A position holds a percentage and a length side by side, and its mode tells which applies.
    // Use this one with PercentOfPage and PercentOfBox, and Inches with FixedAmount.
    static double Percent(const CBoxPosition& position) { return position.m_percentage.ToDouble(); }
    static double Inches(const CBoxPosition& position) { return position.m_length.ToDouble(); }
    // Returns a reference into the list passed in, so the list must outlive the result: keep it in
    // a named variable, as the tests do, instead of passing the result of Generated directly.
    const CertificateLayout& Find(const std::vector<CertificateLayout>& all, const char* name)
    {
        for (const CertificateLayout& layout : all)
            if (layout.name == name)
                return layout;
        // ADD_FAILURE marks the test as failed but doesn't stop it, and a reference still has to
        // be returned. The first layout stands in, so checks that follow an unknown name are made
        // against the wrong layout; this needs a list that isn't empty.
        ADD_FAILURE() << "no layout " << name;
        return all.front();
    }

    // As a member it is constructed before SetUp runs and lives until the test is over, so
    // registration, generation and loading all happen while it exists.
    ScopedDefaultVocabulary m_vocabulary;
};

// A form type that holds nothing but what the builder gives it.
class EmptyType : public CDocumentFormType {
public:
    EmptyType() { m_strTypeName = "Litter Pedigree"; }
};

} // namespace

TEST_F(PedigreeCertificateLayoutsTest, EightyNamesInTheirOrderTheFirstBecomesTheDefault)
{
    // The names don't depend on the record type, so one list of 2 x 20 x 2 = 80 serves both codes.
    const std::vector<Expected> expected = ExpectedOrder();
    for (int code : {10, 12}) {
        const std::vector<CertificateLayout> all = Generated(code);
        // Stops here on a wrong count, because the loop uses the same index in both lists.
        ASSERT_EQ(all.size(), 80u);
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i].name.GetString(), expected[i].name) << i;
        EXPECT_STREQ(all.front().name, "Logo+Details+Signature");
        EXPECT_STREQ(all.back().name, "Blank header style E (deep header)");
    }
    // The same layouts now go through the builder into a form type, where they are looked up by
    // full name, suffixes included.
    EmptyType type;
    BuildLitterPedigreeLayouts(type);
    EXPECT_EQ(type.GetBuiltInFormCount(), 80);
    EXPECT_STREQ(type.m_defaultChoice.m_strName, "Logo+Details+Signature");
    CString text;
    EXPECT_TRUE(type.GetBuiltInText("Details+Dam Picture+Name & Address+Signature (deep header)", text));
    // Starts at a value other than the expected -1, so the check below passes only if the call
    // really writes the category.
    LONG category = 0;
    EXPECT_TRUE(type.GetBuiltInCategory("Details", category));
    EXPECT_EQ(category, -1);
}

// Listing and value are separate properties: styles 3, 8 and 14 are listed in some form but never
// carry the value 1, while every style that can carry it is also listed.
TEST_F(PedigreeCertificateLayoutsTest, WhichLayoutsTheWizardListsAndTheirValues)
{
    // Listed: not with a name and address box, not blank, and style 14 only unsigned.
    const std::set<int> unlisted = {1, 4, 5, 9, 10, 13, 15, 16, 17, 18, 19};
    // The value 1 goes with the shallow unsigned forms of these styles only.
    const std::set<int> valued = {0, 2, 6, 7, 11, 12};
    const std::vector<Expected> expected = ExpectedOrder();
    const std::vector<CertificateLayout> all = Generated(10);
    ASSERT_EQ(all.size(), expected.size());
    int listedCount = 0, valuedCount = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Expected& e = expected[i];
        // Adds the layout name to any failure inside the loop, which would otherwise show only
        // numbers.
        SCOPED_TRACE(e.name);
        // Style 14 depends on the signature: "No header boxes" gives 1 and "No header
        // boxes+Signature" gives 0, with a deep header or without.
        const int listed = unlisted.count(e.style) ? 0 : (e.style == 14 && e.signature ? 0 : 1);
        // All three conditions must hold. "Details" gives 1, while "Details+Signature" and
        // "Details (deep header)" give 0 though the style is the same.
        const int value = !e.deep && !e.signature && valued.count(e.style) ? 1 : 0;
        EXPECT_EQ(all[i].listed, listed);
        EXPECT_EQ(all[i].value, value);
        listedCount += all[i].listed;
        valuedCount += all[i].value;
    }
    // 8 listed styles in four forms, and style 14's two unsigned forms.
    EXPECT_EQ(listedCount, 34);
    // Six styles with one form each, the shallow unsigned one.
    EXPECT_EQ(valuedCount, 6);

    const CertificateLayout& blankB = Find(all, "Blank header style B");
    EXPECT_EQ(blankB.listed, 0);
    EXPECT_EQ(blankB.value, 0);
    // Listed but without a value, since style 14 isn't among the valued styles.
    const CertificateLayout& none = Find(all, "No header boxes");
    EXPECT_EQ(none.listed, 1);
    EXPECT_EQ(none.value, 0);
}

TEST_F(PedigreeCertificateLayoutsTest, HeaderBoxesOfEveryStyle)
{
    // One header box as expected, with its width in percent of the page. The letters 's' and 't'
    // are easily confused: 's' is the single text box of the name and address, 't' the multipart
    // box of the blank headers.
    struct Box {
        char letter;
        const char* name;
        int width;
        // Otherwise the distance from the box before, in percent. The first box of a row is
        // checked against the margins directly, so its 0 here isn't read.
        int gap;        // -1: anchored 0 in from the right margin
    };
    // Indexed by style, in the order of kHeaderParts. Where all boxes are chained, widths and gaps
    // add up to 100: style 4 has 19 + 1 + 39 + 1 + 19 + 1 + 20. Rows whose last box is anchored at
    // the right state no gap, and the rest is left between the boxes: 100 - 28 - 71 = 1 for style
    // 0, and 100 - 73 - 25 = 2 for style 7. Keep these sums when changing a width.
    const std::vector<std::vector<Box>> styles = {
        {{'l', "Logo", 28, 0}, {'d', "Details", 71, -1}},
        {{'l', "Logo", 28, 0}, {'d', "Details", 42, 1}, {'s', "Name & Address", 28, 1}},
        {{'l', "Logo", 28, 0}, {'d', "Details", 42, 1}, {'p', "Sire Picture", 28, 1}},
        {{'l', "Logo", 28, 0}, {'d', "Details", 42, 1}, {'p', "Dam Picture", 28, 1}},
        {{'l', "Logo", 19, 0}, {'d', "Details", 39, 1}, {'p', "Sire Picture", 19, 1}, {'s', "Name & Address", 20, 1}},
        {{'l', "Logo", 19, 0}, {'d', "Details", 39, 1}, {'p', "Dam Picture", 19, 1}, {'s', "Name & Address", 20, 1}},
        {{'l', "Logo", 20, 0}, {'d', "Details", 39, 1}, {'p', "Sire Picture", 19, 1}, {'p', "Dam Picture", 19, 1}},
        {{'d', "Details", 73, 0}, {'p', "Sire Picture", 25, -1}},
        {{'d', "Details", 73, 0}, {'p', "Dam Picture", 25, -1}},
        {{'d', "Details", 43, 0}, {'p', "Sire Picture", 27, 1}, {'s', "Name & Address", 28, 1}},
        {{'d', "Details", 43, 0}, {'p', "Dam Picture", 27, 1}, {'s', "Name & Address", 28, 1}},
        {{'d', "Details", 50, 0}, {'p', "Sire Picture", 24, 1}, {'p', "Dam Picture", 24, 1}},
        {{'d', "Details", 100, 0}},
        {{'d', "Details", 73, 0}, {'s', "Name & Address", 25, -1}},
        {},
        {{'t', "Header 1", 33, 0}, {'t', "Header 2", 32, 1}, {'t', "Header 3", 33, 1}},
        {{'t', "Header 1", 49, 0}, {'t', "Header 2", 49, 2}},
        {{'t', "Header 1", 33, 0}, {'t', "Header 2", 66, 1}},
        {{'t', "Header 1", 66, 0}, {'t', "Header 2", 33, 1}},
        {{'t', "Header 1", 100, 0}},
    };
    const std::vector<CertificateLayout> all = Generated(10);
    const std::vector<Expected> expected = ExpectedOrder();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        CDocumentForm form;
        Load(all[i].definition, form);
        EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Landscape");
        const std::vector<Box>& boxes = styles[std::size_t(e.style)];
        // The header boxes, the ancestors table and perhaps the signature:
        // "Logo+Details+Signature" has 2 + 1 + 1 = 4, an unsigned style 14 only the table. The
        // header boxes must come first in the form, as the loop below reads them from index 0.
        ASSERT_EQ(form.GetBoxCount(), int(boxes.size()) + 1 + (e.signature ? 1 : 0));
        // The 0 for style 14 is never compared, because that style has no header box for the loop
        // to visit.
        const int header = e.style == 14 ? 0 : (e.deep ? 32 : 25);
        const bool blank = e.style >= 15;
        // Set on the first pass of the loop and used by all later ones as the box they line up
        // with.
        int firstId = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            const CFormBox* box = form.GetBox(int(b));
            const CBoxCommonProperties& p = box->m_props;
            EXPECT_EQ(box->GetTypeLetter(), boxes[b].letter) << b;
            EXPECT_STREQ(p.m_strName, boxes[b].name);
            EXPECT_EQ(p.m_width.m_nMode, PercentOfPage);
            EXPECT_DOUBLE_EQ(Percent(p.m_width), boxes[b].width);
            // Only the first box has a height in percent of the page and a top measured from the
            // margin. The others refer to a box, so the change from 25 to 32 for a deep header is
            // made in one place.
            if (b == 0) {
                firstId = p.m_nId;
                EXPECT_EQ(p.m_horizontal.m_nCode, FromStartMargin);
                EXPECT_EQ(p.m_vertical.m_nCode, FromStartMargin);
                EXPECT_EQ(p.m_horizontal.m_spacing.m_nMode, FixedAmount);
                EXPECT_DOUBLE_EQ(Inches(p.m_horizontal.m_spacing), 0);
                EXPECT_DOUBLE_EQ(Inches(p.m_vertical.m_spacing), 0);
                EXPECT_EQ(p.m_height.m_nMode, PercentOfPage);
                EXPECT_DOUBLE_EQ(Percent(p.m_height), header);
                continue;
            }
            // References between boxes are by id and not by index, so the id of the neighbour is
            // fetched for the comparison.
            const int previousId = form.GetBox(int(b) - 1)->m_props.m_nId;
            if (boxes[b].gap < 0) {
                EXPECT_EQ(p.m_horizontal.m_nCode, FromEndMargin);
                EXPECT_EQ(p.m_horizontal.m_spacing.m_nMode, FixedAmount);
                EXPECT_DOUBLE_EQ(Inches(p.m_horizontal.m_spacing), 0);
            } else {
                EXPECT_EQ(p.m_horizontal.m_nCode, AfterBox);
                EXPECT_EQ(p.m_horizontal.m_nReferenceBox, previousId);
                EXPECT_DOUBLE_EQ(Percent(p.m_horizontal.m_spacing), boxes[b].gap);
            }
            // Tops and heights follow the first box, or the box before for blank texts.
            const int reference = blank ? previousId : firstId;
            // In style 4 the "Name & Address" box takes its left edge from "Sire Picture" but its
            // top and height from "Logo". In style 15 "Header 3" takes all of them from "Header
            // 2", which in turn follows "Header 1".
            EXPECT_EQ(p.m_vertical.m_nCode, AlignStarts);
            EXPECT_EQ(p.m_vertical.m_nReferenceBox, reference);
            EXPECT_DOUBLE_EQ(Inches(p.m_vertical.m_spacing), 0);
            EXPECT_EQ(p.m_height.m_nMode, PercentOfBox);
            EXPECT_EQ(p.m_height.m_nBoxId, reference);
            EXPECT_DOUBLE_EQ(Percent(p.m_height), 100);
        }
    }
}

TEST_F(PedigreeCertificateLayoutsTest, TableAndSignatureHeightsByHand)
{
    // The parts of a page add up to 100 percent. For "Logo+Details+Signature" that is 25 header, 1
    // gap, 67 table, 3 gap and 4 signature, so a change to one height has to be made good in the
    // table.
    struct Case {
        const char* name;
        int table; // percent of the page: 100 - header - gap - signature gap - signature
        // Also tells where the table is attached: 0 means there is no header and it starts at the
        // top margin, anything else that it follows the header row.
        int gap;
    };
    const Case cases[] = {
        {"Logo+Details+Signature", 67, 1},                 // 100 - 25 - 1 - 3 - 4
        {"Logo+Details", 74, 1},                           // 100 - 25 - 1
        {"Logo+Details+Signature (deep header)", 60, 1},   // 100 - 32 - 1 - 3 - 4
        {"Details (deep header)", 67, 1},                  // 100 - 32 - 1
        {"No header boxes+Signature", 93, 0},              // 100 - 3 - 4
        {"No header boxes (deep header)", 100, 0},
        {"Blank header style E+Signature (deep header)", 60, 1},
    };
    const std::vector<CertificateLayout> all = Generated(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDocumentForm form;
        Load(Find(all, c.name).definition, form);
        auto* table = dynamic_cast<CAncestorsTableBox*>(form.FindBoxByName("Ancestors"));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->m_props.m_horizontal.m_nCode, FromStartMargin);
        EXPECT_DOUBLE_EQ(Percent(table->m_props.m_width), 100);
        EXPECT_DOUBLE_EQ(Percent(table->m_props.m_height), c.table);
        if (c.gap) {
            EXPECT_EQ(table->m_props.m_vertical.m_nCode, AfterBox);
            // Following the first box is enough to clear the whole row, since the other header
            // boxes share its top and height.
            EXPECT_EQ(table->m_props.m_vertical.m_nReferenceBox, form.GetBox(0)->m_props.m_nId);
            EXPECT_DOUBLE_EQ(Percent(table->m_props.m_vertical.m_spacing), c.gap);
        } else {
            EXPECT_EQ(table->m_props.m_vertical.m_nCode, FromStartMargin);
            EXPECT_DOUBLE_EQ(Inches(table->m_props.m_vertical.m_spacing), 0);
        }
        // Each half of the table reads its own parent.
        EXPECT_STREQ(table->m_fatherPathPrefix, "");
        EXPECT_STREQ(table->m_fatherOwnPrefix, "Father");
        EXPECT_STREQ(table->m_motherPathPrefix, "");
        EXPECT_STREQ(table->m_motherOwnPrefix, "Mother");
        // The layouts leave the table style as a newly constructed box has it.
        EXPECT_TRUE(table->m_style.IsEqual(CAncestorsTableBox().m_style));

        auto* signature = dynamic_cast<CTextBox*>(form.FindBoxByName("Signature"));
        // The name decides whether a signature box is expected. Searching anywhere in it also
        // finds the signed deep layouts, where the suffix isn't at the end.
        if (std::string(c.name).find("+Signature") == std::string::npos) {
            EXPECT_EQ(signature, nullptr);
            continue;
        }
        ASSERT_NE(signature, nullptr);
        EXPECT_EQ(signature->m_props.m_vertical.m_nCode, AfterBox);
        // The signature hangs below the table and not from the bottom margin, so its place depends
        // on the table height checked above.
        EXPECT_EQ(signature->m_props.m_vertical.m_nReferenceBox, table->m_props.m_nId);
        EXPECT_DOUBLE_EQ(Percent(signature->m_props.m_vertical.m_spacing), 3);
        EXPECT_DOUBLE_EQ(Percent(signature->m_props.m_height), 4);
        EXPECT_DOUBLE_EQ(Percent(signature->m_props.m_width), 100);
        EXPECT_EQ(signature->m_text.m_nPosition, 0);
        EXPECT_STREQ(signature->m_text.m_strStyleName, "Pedigree - Signature");
        EXPECT_STREQ(signature->m_text.m_strText,
                     "I certify that this pedigree is correct to the best of my knowledge. "
                     "Signed...................................... Date..................");
    }
}

TEST_F(PedigreeCertificateLayoutsTest, ContentsOfTheHeaderBoxes)
{
    const std::vector<CertificateLayout> all = Generated(10);
    // The thin frame expected on the details, the name and address and the blank header boxes. The
    // logo and the dam picture are compared with a default CFrameStyle instead. Frames are
    // compared through their settings strings.
    CFrameStyle plain;
    DecimalValue line(8), pad(8);
    line.FromDouble(0.005);
    pad.FromDouble(0.02);
    plain.SetPlainFrame(line, pad, 0);

    CDocumentForm form;
    // This layout holds a logo, a details box, a picture and a text box at once, so one load
    // serves the four groups of checks.
    Load(Find(all, "Logo+Details+Sire Picture+Name & Address").definition, form);
    auto* logo = dynamic_cast<CLogoBox*>(form.FindBoxByName("Logo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->m_settings.m_nKind, LogoDefault);
    EXPECT_EQ(logo->m_props.m_frame.GetSettingsString(), CFrameStyle().GetSettingsString());

    auto* details = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->m_textSettings.m_nFormSubjectCode, 10);
    EXPECT_EQ(details->m_textSettings.m_bUseCustomText, 0);
    EXPECT_EQ(details->m_props.m_frame.GetSettingsString(), plain.GetSettingsString());

    auto* sire = dynamic_cast<CPictureBox*>(form.FindBoxByName("Sire Picture"));
    ASSERT_NE(sire, nullptr);
    EXPECT_STREQ(sire->m_strFieldPrefix, "Father");
    EXPECT_EQ(sire->m_source.m_nPictureNumber, 1);
    EXPECT_STREQ(sire->m_source.m_strLabel, "<ShortTitledName>");

    auto* address = dynamic_cast<CTextBox*>(form.FindBoxByName("Name & Address"));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->m_props.m_frame.GetSettingsString(), plain.GetSettingsString());
    // The style name is the same in a litter's layout, as here, and in a trial mating's: the test
    // that compares the two record types accepts no difference outside the details boxes.
    EXPECT_STREQ(address->m_text.m_strStyleName, "Trial Mating - Name & Address");
    EXPECT_EQ(address->m_text.m_nPosition, 0);
    EXPECT_EQ(address->m_text.m_nJustification, 0);
    const std::string text = address->m_text.m_strText.GetString();
    // A result of 0 means that the text begins with this passage; finding it further on, or not at
    // all, fails.
    EXPECT_EQ(text.find("{i+}Owner of Sire:{i-}\r\n<FatherOwnerFullName>\r\n<FatherOwnerAddress>[e,\r\n"), 0u)
        << text;
    EXPECT_NE(text.find("[e,\r\n[mWeb]: %,[m[u<FatherOwnerWebsite>]]]"), std::string::npos) << text;
    EXPECT_EQ(text.find('~'), std::string::npos) << text;

    // The same form is loaded again, so the box pointers taken from the layout before are not used
    // from here on.
    Load(Find(all, "Details+Dam Picture").definition, form);
    auto* dam = dynamic_cast<CPictureBox*>(form.FindBoxByName("Dam Picture"));
    ASSERT_NE(dam, nullptr);
    EXPECT_STREQ(dam->m_strFieldPrefix, "Mother");
    EXPECT_EQ(dam->m_props.m_frame.GetSettingsString(), CFrameStyle().GetSettingsString());

    // Blank header texts are empty and framed.
    Load(Find(all, "Blank header style A+Signature").definition, form);
    for (const char* name : {"Header 1", "Header 2", "Header 3"}) {
        auto* blank = dynamic_cast<CMultipartTextBox*>(form.FindBoxByName(name));
        ASSERT_NE(blank, nullptr) << name;
        // Compared with a newly constructed box, so the test needn't know how empty areas are
        // stored.
        EXPECT_TRUE(blank->m_settings.m_areas.IsEqual(CMultipartTextBox().m_settings.m_areas)) << name;
        EXPECT_EQ(blank->m_props.m_frame.GetSettingsString(), plain.GetSettingsString()) << name;
    }
}

TEST_F(PedigreeCertificateLayoutsTest, WithoutHeaderTheDeepLayoutIsTheSameForm)
{
    const std::vector<CertificateLayout> all = Generated(10);
    for (const char* signature : {"", "+Signature"}) {
        const std::string name = std::string("No header boxes") + signature;
        const CertificateLayout& normal = Find(all, name.c_str());
        const CertificateLayout& deep = Find(all, (name + " (deep header)").c_str());
        // The header height is carried by the first header box. With no such box nothing is left
        // to differ, and the table takes 100 percent, or 93 with a signature, either way. Both
        // names are still generated, which keeps the count at 80.
        EXPECT_EQ(normal.definition, deep.definition) << name;
    }
    // Elsewhere the deep header changes the form.
    EXPECT_NE(Find(all, "Details").definition, Find(all, "Details (deep header)").definition);
}

TEST_F(PedigreeCertificateLayoutsTest, ALitterAndATrialMatingDifferOnlyInTheirDetailsBoxes)
{
    const std::vector<CertificateLayout> litter = Generated(10), trial = Generated(12);
    ASSERT_EQ(litter.size(), trial.size());
    // Counted so that the test can't pass merely because the casts below found no details box.
    int detailsBoxes = 0;
    for (std::size_t i = 0; i < litter.size(); ++i) {
        SCOPED_TRACE(litter[i].name.GetString());
        EXPECT_EQ(litter[i].name, trial[i].name);
        EXPECT_EQ(litter[i].listed, trial[i].listed);
        EXPECT_EQ(litter[i].value, trial[i].value);
        CDocumentForm a, b;
        Load(litter[i].definition, a);
        Load(trial[i].definition, b);
        // Boxes are paired by index below, so the counts must agree before the loop starts.
        ASSERT_EQ(a.GetBoxCount(), b.GetBoxCount());
        for (int n = 0; n < b.GetBoxCount(); ++n) {
            auto* details = dynamic_cast<CDetailsBox*>(b.GetBox(n));
            if (!details)
                continue;
            ++detailsBoxes;
            EXPECT_EQ(details->m_textSettings.m_nFormSubjectCode, 12);
            EXPECT_EQ(dynamic_cast<CDetailsBox*>(a.GetBox(n))->m_textSettings.m_nFormSubjectCode, 10);
            // Evens out the one permitted difference in the loaded copy. It has to come after the
            // code has been checked and before the forms are compared; any other difference then
            // shows up in the settings strings.
            details->m_textSettings.m_nFormSubjectCode = 10;
        }
        EXPECT_EQ(a.GetSettingsString(), b.GetSettingsString());
    }
    // Styles 0 to 13 have one each, in four forms.
    EXPECT_EQ(detailsBoxes, 14 * 4);
}

// Read back and written again, every layout is its own definition; laid out on landscape
// paper of 11 x 8.5 in at 100 units an inch, it is one page with every box inside it.
TEST_F(PedigreeCertificateLayoutsTest, EveryLayoutReadsBackAndFitsOnePage)
{
    VlEnsureGuiEngine();
    CPresetResolutionDC dc;
    // At 100 units an inch the paper of 11 x 8.5 in becomes the 1100 x 850 passed to the layout
    // and used as limits for the boxes.
    ASSERT_TRUE(dc.Create(100, 100));
    // The loop keeps the temporary list alive until it ends, so the layout reference stays valid.
    for (const CertificateLayout& layout : Generated(12)) {
        SCOPED_TRACE(layout.name.GetString());
        CDocumentForm form;
        Load(layout.definition, form);
        // Compared before the form is laid out, so a difference can only come from reading and
        // writing the definition.
        EXPECT_EQ(form.GetSettingsString(), layout.definition);
        // The page count and the box rectangles are results of this call, so the test stops if it
        // fails.
        ASSERT_TRUE(form.LayOutPages(nullptr, &dc, 1100, 850, 0));
        EXPECT_EQ(form.m_nPageCount, 1);
        for (int i = 0; i < form.GetBoxCount(); ++i) {
            const CRect r = form.GetBox(i)->m_layout.rect;
            // Touching the edge is allowed: the right and bottom of a CRect lie just outside it,
            // so a box that ends at 1100 still fills only units 0 to 1099.
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1100 && r.bottom <= 850)
                << form.GetBox(i)->m_props.m_strName.GetString() << " " << r.left << "," << r.top << ","
                << r.right << "," << r.bottom;
        }
    }
}
