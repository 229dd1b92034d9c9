/*
 * Checks the built-in form templates of matings and trial matings in stages: the tables row by
 * row, lookup through a CRecordTypeForms, parsing of each definition into a CDocumentForm, then
 * layout and drawing for a mating record, and lastly the generated heading and sheet texts. Rows
 * are addressed by index throughout, so the order of both tables is part of what is tested. Tests
 * that parse definitions use a fixture which registers the box kinds first. Tests that draw load a
 * definition, bind the record, lay out the pages and only then draw, because drawing is given the
 * rectangles that layout stored in the boxes.
 */
#include "breeding/forms/mating_form_templates.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/details/details_box.h"
#include "pictures/dib_bitmap.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_services.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "ui/preferences/preferences.h"
#include "store/fields/record_type_forms.h"
#include "tests/breeding/mating_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using matings::MatingTest;
using matings::N;

// What one table row must hold. A row whose lookup name differs from its listed name has to spell
// out both, since null makes the comparison reuse the listed name.
struct ExpectedRow {
    const char* name;
    const char* lookupName; // null: the name
    DWORD category;
};

// Order matters: entry i is compared with row i of the table, and later tests pick the pedigree
// samples by the indexes 0 to 2. The lookup names of those three drop the "Custom - " part.
const ExpectedRow kMatingTable[] = {
    {"Pedigree - Custom - 4 G Copperplate", "Pedigree - 4 G Copperplate", 41},
    {"Pedigree - Custom - 4 G With Text Watermark", "Pedigree - 4 G With Text Watermark", 41},
    {"Pedigree - Custom - 4 G With Watermark", "Pedigree - 4 G With Watermark", 41},
    {"Inbreeding Analysis - Coefficient To 16 G", nullptr, 81},
    {"Inbreeding Analysis - Coefficient To 24 G", nullptr, 81},
    {"Inbreeding Analysis - Coefficient To 32 G", nullptr, 81},
    {"Inbreeding Analysis - Coefficients To 8 16 24 32 G", nullptr, 81},
    {"Inbreeding Analysis - Coefficient To 8 G", nullptr, 81},
    {"Inbreeding Analysis - Optimization Comparison 2 to 10 G", nullptr, 81},
    {"Inbreeding Analysis - Optimization Comparison 2 to 16 G", nullptr, 81},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 10 G", nullptr, 81},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 16 G", nullptr, 81},
};

// Not a copy of the mating table with other names: the pedigree samples come in another order
// under category 48, and the combined "8 16 24 32" sheet is last here but fourth of the analysis
// rows there.
const ExpectedRow kTrialTable[] = {
    {"Trial Mating Pedigree - Custom - 4 G With Text Watermark", "Pedigree - 4 G With Text Watermark", 48},
    {"Trial Mating Pedigree - Custom - 5 G Copperplate", "Pedigree - 5 G Copperplate", 48},
    {"Trial Mating Pedigree - Custom - 5 G With Watermark", "Pedigree - 5 G With Watermark", 48},
    {"Inbreeding Analysis - Coefficient To 16 G", nullptr, 81},
    {"Inbreeding Analysis - Coefficient To 24 G", nullptr, 81},
    {"Inbreeding Analysis - Coefficient To 32 G", nullptr, 81},
    {"Inbreeding Analysis - Coefficient To 8 G", nullptr, 81},
    {"Inbreeding Analysis - Optimization Comparison 2 to 10 G", nullptr, 81},
    {"Inbreeding Analysis - Optimization Comparison 2 to 16 G", nullptr, 81},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 10 G", nullptr, 81},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 16 G", nullptr, 81},
    {"Inbreeding Analysis - Coefficients To 8 16 24 32 G", nullptr, 81},
};

// Covers the four kinds of box the pedigree samples contain: text, logo, details and ancestors
// table. The fixture calls it before a definition is loaded; a sample that brings in another kind
// needs it added here.
void RegisterBoxKinds()
{
    RegisterTextBoxKind();
    RegisterLogoBoxKind();
    RegisterDetailsBoxKind();
    RegisterAncestorsTableBoxKind();
}

// Splits at each CR LF and drops the separators. The result has at least one entry: empty text
// gives one empty line, and "a\r\nb\r\n" gives "a", "b" and "", so a trailing break shows up as an
// empty last line.
std::vector<std::string> Lines(const CString& text)
{
    std::vector<std::string> lines;
    std::string all(text.GetString());
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = all.find("\r\n", start);
        // When the text ends with a separator, start equals the length here; substr allows that
        // and returns an empty string instead of throwing.
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return lines;
        // Steps over both characters of the separator: in "a\r\nb" it is found at 1, so the next
        // line starts at 3.
        start = end + 2;
    }
}

// Compares whole lines, not parts of them, so an expected text with anything before or after it in
// the sheet does not count as found.
bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    for (const std::string& l : lines)
        if (l == line)
            return true;
    return false;
}

// Reads the number without looking at the position's mode. A test that cares what the percentage
// is taken of must check m_nMode and m_nBoxId as well, as is done for the height of the details
// box.
double Percent(const CBoxPosition& position)
{
    return position.m_percentage.ToDouble();
}

TEST(MatingFormTemplates, BothTablesHoldTheirTwelveRowsInOrder)
{
    const struct {
        // A reference, so both tables are checked in place and not copied into the array.
        const CFormTemplateTable& table;
        const ExpectedRow* rows;
    } tables[] = {{GetMatingFormTemplates(), kMatingTable}, {GetTrialMatingFormTemplates(), kTrialTable}};
    for (const auto& t : tables) {
        // Fatal on purpose: the loop below reads twelve rows of the table and of the expected
        // array, and must not run with fewer.
        ASSERT_EQ(t.table.GetCount(), 12);
        // The six columns always have the same length.
        EXPECT_EQ(t.table.GetLookupNames().GetSize(), 12);
        EXPECT_EQ(t.table.GetDefinitions().GetSize(), 12);
        EXPECT_EQ(t.table.GetCategories().GetSize(), 12);
        EXPECT_EQ(t.table.GetFormKinds().GetSize(), 12);
        EXPECT_EQ(t.table.GetFlags().GetSize(), 12);
        for (int i = 0; i < 12; ++i) {
            const ExpectedRow& row = t.rows[i];
            SCOPED_TRACE(row.name);
            EXPECT_STREQ(t.table.GetNames()[i], row.name);
            EXPECT_STREQ(t.table.GetLookupNames()[i], row.lookupName ? row.lookupName : row.name);
            EXPECT_EQ(t.table.GetCategories()[i], row.category);
            // Every row has form kind 0, which agrees with the lookup test finding twelve
            // templates under kind 0 and none under 1 or 2.
            EXPECT_EQ(t.table.GetFormKinds()[i], 0u);
            EXPECT_EQ(t.table.GetFlags()[i], 0u);
            // Only a floor that catches an empty or badly truncated definition; the content is
            // covered by the tests that parse it.
            EXPECT_GT(t.table.GetDefinitions()[i].GetLength(), 100);
        }
    }
}

TEST(MatingFormTemplates, TheFieldTableFindsADefinitionByItsLookupNameOnly)
{
    CRecordTypeForms mating;
    RegisterMatingFormTemplates(mating);
    EXPECT_EQ(mating.CountBuiltInFormTemplates(0), 12);
    EXPECT_EQ(mating.CountBuiltInFormTemplates(1), 0);
    EXPECT_EQ(mating.CountBuiltInFormTemplates(2), 0);

    const CString copperplate = GetMatingFormTemplates().GetDefinitions()[0];
    // The result is a row index, so a match in the first row is 0 and has to be told apart from
    // -1, which means not found.
    EXPECT_EQ(mating.FindBuiltInFormTemplate(0, "Pedigree - 4 G Copperplate"), 0);
    EXPECT_EQ(mating.GetTemplateDefinition(0, "Pedigree - 4 G Copperplate"), copperplate);
    // The listed name is not a lookup name.
    EXPECT_EQ(mating.FindBuiltInFormTemplate(0, "Pedigree - Custom - 4 G Copperplate"), -1);
    // An unknown name yields an empty string, so a caller can test the definition without asking
    // for the index first.
    EXPECT_EQ(mating.GetTemplateDefinition(0, "Pedigree - Custom - 4 G Copperplate"), CString());
    // No template of the other kinds.
    EXPECT_EQ(mating.GetTemplateDefinition(1, "Pedigree - 4 G Copperplate"), CString());

    // The registration category comes with the templates, once.
    RegisterMatingFormTemplates(mating);
    // Registering again on the same object must not append: the count stays 12 and does not become
    // 24.
    EXPECT_EQ(mating.CountBuiltInFormTemplates(0), 12);
    ASSERT_EQ(mating.GetFormCategoryCount(), 1);
    CString singular, plural;
    mating.GetFormCategory(0, &singular, &plural, nullptr);
    EXPECT_STREQ(singular, "Litter Registration Form");
    EXPECT_STREQ(plural, "Litter Registration Forms");
}

// The trial table's text watermark sample has the mating's lookup name; each record type
// finds its own through its own field table.
TEST(MatingFormTemplates, EachRecordTypeFindsItsOwnSampleUnderASharedLookupName)
{
    CRecordTypeForms mating, trial;
    // Each object is handed one table only, which keeps the two sets of rows apart even where
    // their lookup names are equal.
    GetMatingFormTemplates().HandTo(mating);
    GetTrialMatingFormTemplates().HandTo(trial);
    const CString a = mating.GetTemplateDefinition(0, "Pedigree - 4 G With Text Watermark");
    const CString b = trial.GetTemplateDefinition(0, "Pedigree - 4 G With Text Watermark");
    EXPECT_EQ(a, GetMatingFormTemplates().GetDefinitions()[1]);
    EXPECT_EQ(b, GetTrialMatingFormTemplates().GetDefinitions()[0]);
    // Without this the two checks above could both pass if the tables held the same definition,
    // and nothing would show that each lookup reached its own table.
    EXPECT_NE(a, b);
    // This lookup name exists only in row 1 of the trial table, so finding nothing shows that no
    // trial row got into the mating's object.
    EXPECT_EQ(mating.FindBuiltInFormTemplate(0, "Pedigree - 5 G Copperplate"), -1);
}

// Adds the box kinds to MatingTest, which provides the animals and matings used below. SetUp runs
// before each test, so no test depends on another having registered the kinds.
class MatingFormDefinitions : public MatingTest {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it has to be called explicitly or the
        // record store of MatingTest would not be prepared.
        MatingTest::SetUp();
        RegisterBoxKinds();
    }
    // Resets the form before parsing, so nothing from an earlier definition can remain in it, and
    // turns the BOOL result into a bool. Callers assert the result, because the form's boxes are
    // used straight afterwards.
    static bool Load(const CString& definition, CDocumentForm& form)
    {
        form.ResetForm();
        return form.SetFromSettingsString(definition) != FALSE;
    }
};

// Every definition reads back into boxes that write the same definition again.
TEST_F(MatingFormDefinitions, EveryDefinitionReadsBackUnchanged)
{
    // Pointers, because a braced list of the tables themselves would copy them.
    for (const CFormTemplateTable* table : {&GetMatingFormTemplates(), &GetTrialMatingFormTemplates()}) {
        for (int i = 0; i < table->GetCount(); ++i) {
            SCOPED_TRACE(table->GetNames()[i].GetString());
            CDocumentForm form;
            ASSERT_TRUE(Load(table->GetDefinitions()[i], form));
            // Compares the full text, so a setting that gets lost or changed in parsing or writing
            // shows up here even if no other test looks at that setting.
            EXPECT_EQ(form.GetSettingsString(), table->GetDefinitions()[i]);
        }
    }
}

TEST_F(MatingFormDefinitions, TheCopperplateSampleHasItsBorderLogoDetailsAncestorsAndSignature)
{
    CDocumentForm form;
    ASSERT_TRUE(Load(GetMatingFormTemplates().GetDefinitions()[0], form));
    const CFormPageSettings& page = form.m_pageSettings;
    EXPECT_STREQ(page.m_strPrinterConfig, "Default-Landscape");
    EXPECT_STREQ(page.m_strNoteKey, "Mating_CopperplatePedigree");
    // A result of 0 means the note begins with this sentence; more text may follow it.
    EXPECT_EQ(page.m_strNote.Find("This is an example of a ~litter~ pedigree form that has been ~customised~ to "
                                  "include an ornate border and a special, decorative, form of the word 'Pedigree'."),
              0);
    EXPECT_STREQ(page.m_strWatermarkFile, "");
    // Four line layers, white and the default colour by turns, and the curly corners.
    const CFrameStyle& border = page.m_border;
    EXPECT_TRUE(border.m_bTop && border.m_bRight && border.m_bBottom && border.m_bLeft);
    const double widths[] = {0.06, 0.01, 0.02, 0.01};
    // 0xFF000000 is not the same value as RGB(0, 0, 0): RGB leaves the top byte zero, so the
    // default colour stays distinct from an explicit black.
    const COLORREF colours[] = {RGB(255, 255, 255), 0xFF000000, RGB(255, 255, 255), 0xFF000000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(border.m_lines[i].width.ToDouble(), widths[i]) << i;
        EXPECT_EQ(border.m_lines[i].colour, colours[i]) << i;
    }
    // The entry after the fourth has no width, which shows that the border stops at four layers.
    EXPECT_DOUBLE_EQ(border.m_lines[4].width.ToDouble(), 0);
    for (const CFrameStyle::Corner& corner : border.m_corners) {
        EXPECT_STREQ(corner.styleName, "Std-Corner-Curly");
        EXPECT_DOUBLE_EQ(corner.size.ToDouble(), 0.7);
        // Drawn with its white ground, clear of the page's content.
        EXPECT_FALSE(corner.transparent);
        // The expected inset matches the four line widths, 0.06 + 0.01 + 0.02 + 0.01 = 0.10, plus
        // the corner size of 0.7.
        EXPECT_DOUBLE_EQ(border.GetSideInset(4).ToDouble(), 0.8);
    }

    // Fatal, since the boxes are fetched by index and dereferenced right after.
    ASSERT_EQ(form.GetBoxCount(), 4);
    const char letters[] = "ldrs";
    const char* const names[] = {"Logo", "Details", "Ancestors", "Signature"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form.GetBox(i)->GetTypeLetter(), letters[i]);
        EXPECT_STREQ(form.GetBox(i)->m_props.m_strName, names[i]);
        // Ids start at 1 and follow the box order. The reference numbers checked below use them: 1
        // is the logo and 3 the ancestors table, not the indexes 1 and 3.
        EXPECT_EQ(form.GetBox(i)->m_props.m_nId, i + 1);
    }
    auto* logo = dynamic_cast<CLogoBox*>(form.GetBox(0));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->m_settings.m_nKind, int(LogoOtherPicture));
    EXPECT_STREQ(logo->m_settings.m_strPictureFile, "DecorativeText\\Pedigree\\Fancy-01.qgf");
    EXPECT_EQ(logo->m_props.m_horizontal.m_nCode, FromStartMargin);
    EXPECT_EQ(logo->m_props.m_vertical.m_nCode, FromStartMargin);
    // The logo's 28 and the details' 71 add up to 99, and one box starts from each margin, so 1
    // percent stays free between them. Changing one width calls for changing the other.
    EXPECT_DOUBLE_EQ(Percent(logo->m_props.m_width), 28);
    EXPECT_DOUBLE_EQ(Percent(logo->m_props.m_height), 25);

    auto* details = dynamic_cast<CDetailsBox*>(form.GetBox(1));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->m_props.m_horizontal.m_nCode, FromEndMargin);
    EXPECT_EQ(details->m_props.m_vertical.m_nCode, AlignStarts);
    EXPECT_EQ(details->m_props.m_vertical.m_nReferenceBox, 1);
    EXPECT_DOUBLE_EQ(Percent(details->m_props.m_width), 71);
    // The height is 100 percent of box 1 and not of the page, so the details follow the logo's
    // height if that changes.
    EXPECT_EQ(details->m_props.m_height.m_nMode, PercentOfBox);
    EXPECT_EQ(details->m_props.m_height.m_nBoxId, 1);
    EXPECT_DOUBLE_EQ(Percent(details->m_props.m_height), 100);
    EXPECT_TRUE(details->m_textSettings.m_bUseCustomText);
    EXPECT_STREQ(details->m_textSettings.m_customText.m_strStyleNames[1], "Litter Pedigree - Heading");
    EXPECT_STREQ(details->m_textSettings.m_customText.m_strStyleNames[8], "Litter Pedigree - Details");

    auto* ancestors = dynamic_cast<CAncestorsTableBox*>(form.GetBox(2));
    ASSERT_NE(ancestors, nullptr);
    EXPECT_EQ(ancestors->m_props.m_vertical.m_nCode, AfterBox);
    EXPECT_EQ(ancestors->m_props.m_vertical.m_nReferenceBox, 1);
    EXPECT_DOUBLE_EQ(Percent(ancestors->m_props.m_vertical.m_spacing), 1);
    EXPECT_DOUBLE_EQ(Percent(ancestors->m_props.m_width), 100);
    EXPECT_DOUBLE_EQ(Percent(ancestors->m_props.m_height), 67);
    EXPECT_EQ(ancestors->m_style.m_gridKind, int(kGridTable));
    EXPECT_EQ(ancestors->m_style.m_nGenerationCount, 4);
    // The widths of the four generations' columns, which add up to 100: 21 + 22 + 25 + 32.
    const double shares[] = {21, 22, 25, 32};
    for (int g = 0; g < 4; ++g)
        EXPECT_DOUBLE_EQ(ancestors->m_style.m_shares[std::size_t(g)].ToDouble(), shares[g]) << g;
    EXPECT_EQ(ancestors->m_style.m_femaleBackground, RGB(0xff, 0xc0, 0xcb));
    EXPECT_EQ(ancestors->m_style.m_maleBackground, RGB(0x7d, 0x9e, 0xc0));
    EXPECT_DOUBLE_EQ(ancestors->m_style.m_lineThickness.ToDouble(), 0.005);
    EXPECT_DOUBLE_EQ(ancestors->m_props.m_frame.m_lines[0].width.ToDouble(), 0.01);
    EXPECT_STREQ(ancestors->m_fatherPathPrefix, "");
    EXPECT_STREQ(ancestors->m_fatherOwnPrefix, "Father");
    EXPECT_STREQ(ancestors->m_motherPathPrefix, "");
    EXPECT_STREQ(ancestors->m_motherOwnPrefix, "Mother");

    auto* signature = dynamic_cast<CTextBox*>(form.GetBox(3));
    ASSERT_NE(signature, nullptr);
    EXPECT_EQ(signature->m_props.m_vertical.m_nReferenceBox, 3);
    EXPECT_DOUBLE_EQ(Percent(signature->m_props.m_vertical.m_spacing), 3);
    // Down the page the parts use all of the height: logo 25, gap 1, ancestors 67, gap 3 and
    // signature 4 make 100. Enlarging one of them means taking the space from another.
    EXPECT_DOUBLE_EQ(Percent(signature->m_props.m_height), 4);
    EXPECT_STREQ(signature->m_text.m_strStyleName, "Pedigree - Signature");
    EXPECT_STREQ(signature->m_text.m_strText,
                 "I certify that this pedigree is correct to the best of my knowledge. "
                 "Signed...................................... Date..................");
}

// The page of each sample: its sample name, watermark and border, and its boxes by letter.
TEST_F(MatingFormDefinitions, EverySampleHasItsPageAndBoxes)
{
    const struct {
        const CFormTemplateTable& table;
        int row;
        const char* sampleName;
        const char* watermark;
        // This and the next two values are compared only if the row names a watermark; in rows
        // with an empty name they have no effect.
        int tiling;
        double size, transparency;
        bool border;
        // One letter for each box, in box order. Its length is also the expected number of boxes,
        // so "drs" stands for a sample of three boxes without a logo.
        const char* letters;
        int generations;
        int grid;
        // 67 in the samples with a signature box and 74 in those without: the 7 is the signature's
        // height of 4 and the gap of 3 above it.
        double ancestorsHeight;
    } cases[] = {
        {GetMatingFormTemplates(), 0, "Mating_CopperplatePedigree", "", 0, 100, 0, true, "ldrs", 4, kGridTable, 67},
        {GetMatingFormTemplates(), 1, "Mating_TextTiledWatermark", "DecorativeText\\Pedigree\\Italic-01.qgf", 2, 25,
         95, false, "ldr", 4, kGridVariableTable, 74},
        {GetMatingFormTemplates(), 2, "Form_Watermark", "SamplePictures\\SampleWatermark2.qgf", 0, 100, 90, true,
         "drs", 4, kGridBracketed, 67},
        {GetTrialMatingFormTemplates(), 0, "TrialMating_TextWatermarkPedigree",
         "DecorativeText\\TrialPedigree\\TwoLine\\Italic-01.qgf", 2, 40, 95, false, "ldr", 4, kGridBracketed, 74},
        {GetTrialMatingFormTemplates(), 1, "TrialMating_CopperplatePedigree", "", 0, 100, 0, true, "ldr", 5,
         kGridTable, 74},
        {GetTrialMatingFormTemplates(), 2, "TrialMating_PedigreeWithWatermark", "SamplePictures\\SampleWatermark2.qgf",
         0, 100, 90, false, "ldr", 5, kGridVariableTable, 74},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sampleName);
        CDocumentForm form;
        ASSERT_TRUE(Load(c.table.GetDefinitions()[c.row], form));
        const CFormPageSettings& page = form.m_pageSettings;
        EXPECT_STREQ(page.m_strPrinterConfig, "Default-Landscape");
        EXPECT_STREQ(page.m_strNoteKey, c.sampleName);
        EXPECT_FALSE(page.m_strNote.IsEmpty());
        EXPECT_STREQ(page.m_strWatermarkFile, c.watermark);
        if (*c.watermark) {
            EXPECT_EQ(page.m_nTiling, c.tiling);
            EXPECT_DOUBLE_EQ(page.m_magnification.ToDouble(), c.size);
            EXPECT_DOUBLE_EQ(page.m_fade.ToDouble(), c.transparency);
        }
        // The top side stands for the whole border here. The comparison with FALSE makes a bool of
        // the BOOL, so any nonzero value counts as set.
        EXPECT_EQ(page.m_border.m_bTop != FALSE, c.border);
        ASSERT_EQ(form.GetBoxCount(), int(std::strlen(c.letters)));
        for (int i = 0; i < form.GetBoxCount(); ++i)
            EXPECT_EQ(form.GetBox(i)->GetTypeLetter(), c.letters[i]) << i;
        // Looked up by name because the index varies: 2 in "ldr" but 1 in "drs". Casting a null
        // pointer gives null again, so the assertion below catches both a missing box and one of
        // the wrong kind.
        auto* ancestors = dynamic_cast<CAncestorsTableBox*>(form.FindBoxByName("Ancestors"));
        ASSERT_NE(ancestors, nullptr);
        EXPECT_EQ(ancestors->m_style.m_nGenerationCount, c.generations);
        EXPECT_EQ(ancestors->m_style.m_gridKind, c.grid);
        EXPECT_DOUBLE_EQ(Percent(ancestors->m_props.m_height), c.ancestorsHeight);
        EXPECT_STREQ(ancestors->m_fatherOwnPrefix, "Father");
        EXPECT_STREQ(ancestors->m_motherOwnPrefix, "Mother");
    }
    // The trial's Copperplate: a wider logo with its own picture and five generations.
    CDocumentForm trial;
    ASSERT_TRUE(Load(GetTrialMatingFormTemplates().GetDefinitions()[1], trial));
    auto* logo = dynamic_cast<CLogoBox*>(trial.GetBox(0));
    ASSERT_NE(logo, nullptr);
    EXPECT_DOUBLE_EQ(Percent(logo->m_props.m_width), 38);
    EXPECT_STREQ(logo->m_settings.m_strPictureFile, "DecorativeText\\TrialPedigree\\TwoLine\\Fancy-01.qgf");
    // Again 99 together with the logo's 38, leaving the same 1 percent gap as in the mating's
    // sample.
    EXPECT_DOUBLE_EQ(Percent(trial.GetBox(1)->m_props.m_width), 61);
    // The trial's watermark sample: pictures at the details' sides.
    CDocumentForm sides;
    ASSERT_TRUE(Load(GetTrialMatingFormTemplates().GetDefinitions()[2], sides));
    // Box 1 is the details box, as the letters "ldr" of this sample show.
    const CFrameStyle& frame = sides.GetBox(1)->m_props.m_frame;
    EXPECT_TRUE(frame.m_bLeft && frame.m_bRight);
    EXPECT_STREQ(frame.m_corners[0].styleName, "Std-DogSilhouette1Left");
    EXPECT_STREQ(frame.m_corners[1].styleName, "Std-DogSilhouette1Right");
    EXPECT_DOUBLE_EQ(frame.m_corners[0].size.ToDouble(), 0.4);
}

// Every mating template laid out for a mating on its paper (landscape or portrait, 100
// units an inch) prints on one page with the parents' names in it; drawing every box and
// the page border finishes, whatever pictures are missing.
TEST_F(MatingFormDefinitions, EveryTemplatePrintsTheParentsOfAMating)
{
    // Done first in each of the tests that draw or acquire pictures.
    InstallPictureServices();
    const DWORD sire = AddAnimal("Elderflower Jack", kSexMale);
    const DWORD dam = AddAnimal("Thistle Down", kSexFemale);
    const DWORD mating = AddMating(sire, dam);

    CPresetResolutionDC dc;
    ASSERT_TRUE(dc.Create(100, 100));
    const CFormTemplateTable& table = GetMatingFormTemplates();
    for (int i = 0; i < table.GetCount(); ++i) {
        SCOPED_TRACE(table.GetNames()[i].GetString());
        CDocumentForm form;
        ASSERT_TRUE(Load(table.GetDefinitions()[i], form));
        const bool landscape = form.m_pageSettings.m_strPrinterConfig == "Default-Landscape";
        // Letter paper at 100 units an inch: 11 by 8.5 inches is 1100 by 850 in landscape, and the
        // two are swapped for portrait.
        const int width = landscape ? 1100 : 850, height = landscape ? 850 : 1100;
        // The record is bound before layout, because the texts read from the slots below must
        // already hold this mating's values.
        form.BindRecord(&Matings(), mating);
        ASSERT_TRUE(form.LayOutPages(&Matings(), &dc, width, height, 0));
        EXPECT_EQ(form.m_nPageCount, 1);

        std::string printed;
        for (int b = 0; b < form.GetBoxCount(); ++b) {
            CFormBox* box = form.GetBox(b);
            const CRect r = box->m_layout.rect;
            // The right and bottom edges of a CRect lie just outside it, so they may equal the
            // page's width and height.
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height)
                << box->m_props.m_strName.GetString();
            // Text sits in two places: a text area box has one set of areas, while the ancestors
            // table has a set for each of its slots. The line break after each area keeps
            // neighbouring texts from joining into a false match.
            if (auto* areas = dynamic_cast<CTextAreaBox*>(box))
                for (int a = 0; a < kTextAreaCount; ++a)
                    printed += std::string(areas->GetSlots().GetText(a).GetString()) + "\n";
            if (auto* ancestors = dynamic_cast<CAncestorsTableBox*>(box))
                for (int c = 0; c < ancestors->GetSlotCount(); ++c)
                    for (int a = 0; a < kTextAreaCount; ++a)
                        printed += std::string(ancestors->GetSlot(c)->GetText(a).GetString()) + "\n";
        }
        EXPECT_NE(printed.find("Elderflower Jack"), std::string::npos) << printed;
        EXPECT_NE(printed.find("Thistle Down"), std::string::npos) << printed;

        CBitmap page;
        // Drawing goes to a 32-bit bitmap of the page's size in memory, so no printer or window is
        // needed.
        ASSERT_TRUE(page.CreateBitmap(width, height, 1, 32, nullptr));
        CDC canvas;
        ASSERT_TRUE(canvas.CreateCompatibleDC(nullptr));
        // The previous bitmap is kept and selected again after drawing, since GDI does not delete
        // a bitmap that is still selected into a device context.
        CBitmap* old = canvas.SelectObject(&page);
        const CRect whole(0, 0, width, height);
        for (int b = 0; b < form.GetBoxCount(); ++b)
            form.GetBox(b)->Draw(&canvas, 0, 0, form.GetBox(b)->m_layout.rect, whole, kBoxDrawOutput | 1,
                                 BoxDrawExtras());
        // The page border belongs to the form and not to a box, so the loop above does not draw
        // it.
        form.DrawPageBorder(&canvas, CPoint(0, 0), whole, whole);
        canvas.SelectObject(old);
    }
}

// The pictures the samples name are looked for in the picture folders, the backslashes
// of their names read as folder separators; a name that is a folder or a pipe there is no
// picture (and is never opened, which would wait for a writer), so the form prints
// without it.
TEST_F(MatingFormDefinitions, APictureNameThatIsAFolderOrAPipePrintsWithoutThePicture)
{
    InstallPictureServices();
    // The test relies on VELLORY_TEST_TMP being set and works in a subfolder of its own, which it
    // deletes at the start and at the end.
    const std::filesystem::path folder =
        std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "mating-template-pictures";
    // Clears what an interrupted run may have left: mkfifo fails if its path already exists, and
    // that would stop the test.
    std::filesystem::remove_all(folder);
    // create_directories makes a directory of the last part too, so Fancy-01.qgf becomes a folder
    // in spite of its file name.
    std::filesystem::create_directories(folder / "DecorativeText" / "Pedigree" / "Fancy-01.qgf");
    std::filesystem::create_directories(folder / "SamplePictures");
    // Opening a pipe for reading waits until something opens it for writing, so code that did open
    // it would hang this test and not just fail it.
    ASSERT_EQ(mkfifo((folder / "SamplePictures" / "SampleWatermark2.qgf").c_str(), 0600), 0);
    // The picture folder is a global shared with other tests, so its value is kept here and put
    // back at the end.
    const CString saved = DefaultPictureFolder;
    DefaultPictureFolder = folder.c_str();

    // Three different cases: the first name is a folder, the second a pipe, and the third was not
    // created at all.
    for (const char* name : {"DecorativeText\\Pedigree\\Fancy-01.qgf", "SamplePictures\\SampleWatermark2.qgf",
                             "DecorativeText\\Pedigree\\Italic-01.qgf"}) {
        // A new cache for each name, so no result can come from the name before.
        PictureCache picture;
        EXPECT_FALSE(picture.Acquire(name, 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0)) << name;
    }

    const DWORD mating = AddMating(AddAnimal("Elderflower Jack", kSexMale), AddAnimal("Thistle Down", kSexFemale));
    CPresetResolutionDC dc;
    ASSERT_TRUE(dc.Create(100, 100));
    // Rows 0 and 2 are the samples that name the folder and the pipe made above. Both are
    // landscape, hence the fixed 1100 by 850.
    for (int sample : {0, 2}) {
        CDocumentForm form;
        ASSERT_TRUE(Load(GetMatingFormTemplates().GetDefinitions()[sample], form));
        form.BindRecord(&Matings(), mating);
        ASSERT_TRUE(form.LayOutPages(&Matings(), &dc, 1100, 850, 0));
        CBitmap page;
        ASSERT_TRUE(page.CreateBitmap(1100, 850, 1, 32, nullptr));
        CDC canvas;
        ASSERT_TRUE(canvas.CreateCompatibleDC(nullptr));
        CBitmap* old = canvas.SelectObject(&page);
        const CRect whole(0, 0, 1100, 850);
        // No pixels are examined here; the loop only has to finish.
        for (int b = 0; b < form.GetBoxCount(); ++b)
            form.GetBox(b)->Draw(&canvas, 0, 0, form.GetBox(b)->m_layout.rect, whole, kBoxDrawOutput | 1,
                                 BoxDrawExtras());
        canvas.SelectObject(old);
    }
    DefaultPictureFolder = saved;
    std::filesystem::remove_all(folder);
}

// The Copperplate sample's logo names a picture that is not there: on paper the logo
// stays blank, while the design view shows the error in its place.
TEST_F(MatingFormDefinitions, AMissingLogoPicturePrintsNothingInItsPlace)
{
    InstallPictureServices();
    const DWORD mating = AddMating(AddAnimal("Elderflower Jack", kSexMale), AddAnimal("Thistle Down", kSexFemale));
    CDocumentForm form;
    ASSERT_TRUE(Load(GetMatingFormTemplates().GetDefinitions()[0], form));
    form.BindRecord(&Matings(), mating);
    CPresetResolutionDC dc;
    ASSERT_TRUE(dc.Create(100, 100));
    ASSERT_TRUE(form.LayOutPages(&Matings(), &dc, 1100, 850, 0));
    CFormBox* logo = form.FindBoxByName("Logo");
    ASSERT_NE(logo, nullptr);
    const CRect r = logo->m_layout.rect;
    // With an empty rectangle the count below would be zero whatever was drawn, and the check for
    // a blank logo would prove nothing.
    ASSERT_FALSE(r.IsRectEmpty());

    // Draws only the logo on a fresh white page and counts the sampled pixels that are no longer
    // white. It uses EXPECT and not ASSERT, because ASSERT leaves through a plain return and the
    // lambda returns an int.
    auto inkIn = [&](int flags) {
        CBitmap page;
        EXPECT_TRUE(page.CreateBitmap(1100, 850, 1, 32, nullptr));
        CDC canvas;
        EXPECT_TRUE(canvas.CreateCompatibleDC(nullptr));
        CBitmap* old = canvas.SelectObject(&page);
        CBrush white;
        white.CreateSolidBrush(RGB(255, 255, 255));
        const CRect whole(0, 0, 1100, 850);
        // The page must start out white, because the contents of a new bitmap would otherwise be
        // counted as ink.
        canvas.FillRect(&whole, &white);
        logo->Draw(&canvas, 0, 0, r, whole, flags, BoxDrawExtras());
        int ink = 0;
        // Samples every second pixel both ways, about a quarter of the area: 25 pixels for a box
        // of 10 by 10. That is enough to tell blank from drawn, and GetPixel is slow.
        for (int y = r.top; y < r.bottom; y += 2)
            for (int x = r.left; x < r.right; x += 2)
                ink += canvas.GetPixel(x, y) != RGB(255, 255, 255);
        canvas.SelectObject(old);
        return ink;
    };
    EXPECT_EQ(inkIn(kBoxDrawOutput | 1), 0);
    // Also guards the check above: it shows that this box can leave marks in the same rectangle,
    // so zero on paper does not come from drawing that never happens.
    EXPECT_GT(inkIn(5), 0);
}

// The father's and mother's lines have the same structure and are separated by a line holding only
// "x". The markup is compared unexpanded, so even a changed space or bracket fails.
TEST(MatingFormTemplates, TheHeadingNamesBothParentsWithTheirTitles)
{
    EXPECT_STREQ(BreedingPedigreeHeading(FALSE),
                 "{h+30%}{k+}<FatherTitleHighlightStyle><FatherFullTitledName>{k-}[e, "
                 "{k+}<FatherAdditionalTitlesHighlightStyle>%{k-},[m[j<FatherAdditionalTitles>]]]{h-}\r\n"
                 "x\r\n"
                 "{h+30%}{k+}<MotherTitleHighlightStyle><MotherFullTitledName>{k-}[e, "
                 "{k+}<MotherAdditionalTitlesHighlightStyle>%{k-},[m[j<MotherAdditionalTitles>]]]{h-}");
    // Only the start is checked for TRUE: the heading opens with 20% where FALSE gives 30%.
    EXPECT_EQ(BreedingPedigreeHeading(TRUE).Find("{h+20%}"), 0);
}

// The sheets' texts line by line: the sire and dam first, the mating's dates only on the
// mating's sheets, the values of each kind, and the labels' separators.
TEST(MatingFormTemplates, InbreedingSheetTexts)
{
    // The generation count has to reach both the labels and the fields: for 16 the sheet says "Max
    // generations:{t}{b-}16" and asks for <InbreedingCoefficient,9,16>. The table sheet for 32
    // spreads it over the columns 8, 16, 24 and 32.
    const struct {
        int kind, generations;
        BOOL trial;
        std::vector<std::string> present;
        // Lines that must not occur, such as the mating's dates on a trial sheet, or a row for 11
        // generations on a sheet that ends at 10.
        std::vector<std::string> absent;
    } cases[] = {
        {kSheetCoefficientTo,
         16,
         FALSE,
         {"{T35}[e,{b+}Sire:{t}{b-}<FatherTitleHighlightStyle>%,[m<FatherShortTitledName>]]",
          "[e,{b+}Dam:{t}{b-}<MotherTitleHighlightStyle>%,[m<MotherShortTitledName>]]",
          "[e,{b+}Gestation Period:{t}{b-}%,[m<MotherGestationPeriodDescription>]]",
          "[e,{b+}Actual Date Of Birth:{t}{b-}%,[m<DateOfBirth>]]", "{b+}Max generations:{t}{b-}16",
          "[e,{b+}Rate of inbreeding:{t}{b-}%,[m<InbreedingCoefficient,10,16>]]",
          "[e,{b+}CPU time to calculate F:{t}{b-}%,[m<InbreedingCoefficient,8,16>]]", "<InbreedingCoefficient,9,16>"},
         {}},
        {kSheetCoefficientTo,
         8,
         TRUE,
         {"{b+}Max generations:{t}{b-}8", "<InbreedingCoefficient,9,8>"},
         {"[e,{b+}Start Date:{t}{b-}%,[m<StartDate>]]"}},
        {kSheetCoefficientsTable,
         32,
         FALSE,
         {"{b+}Max generations:{t}8{t}16{t}24{t}32{b-}",
          "{b+}Loss of Heterozygosity:{b-}{t}<InbreedingCoefficient,11,8>{t}<InbreedingCoefficient,11,16>{t}"
          "<InbreedingCoefficient,11,24>{t}<InbreedingCoefficient,11,32>",
          "<InbreedingCoefficient,9,32>"},
         {}},
        {kSheetOptimization,
         10,
         FALSE,
         {"{T8,28,48,68}[e,{b+}Sire: {b-}<FatherTitleHighlightStyle>%,[m<FatherShortTitledName>]]",
          "[e,{b+}Due Date: {b-}%,[m<ExpectedDateOfBirth>]]", "{b+}{t}F%{t}F%{t}F%{t}F%",
          "#G{t}CmnAnc F%{t}CmnAnc F%{t}Max F%{t}Max Speed{b-}",
          "2G:{t}<InbreedingCoefficient,0,2,1>{t}<InbreedingCoefficient,0,2,2>{t}<InbreedingCoefficient,0,2,3>{t}"
          "<InbreedingCoefficient,0,2,4>",
          "10G:{t}<InbreedingCoefficient,0,10,1>{t}<InbreedingCoefficient,0,10,2>{t}<InbreedingCoefficient,0,10,3>{t}"
          "<InbreedingCoefficient,0,10,4>"},
         {"11G:{t}<InbreedingCoefficient,0,11,1>{t}<InbreedingCoefficient,0,11,2>{t}<InbreedingCoefficient,0,11,3>{t}"
          "<InbreedingCoefficient,0,11,4>"}},
        {kSheetRate,
         16,
         TRUE,
         {"{T15,35,53}[e,{b+}Sire: {b-}<FatherTitleHighlightStyle>%,[m<FatherShortTitledName>]]",
          "{b+}#G{t}F%{t}Rate%{t}LOH%{b-}",
          "16G:{t}<InbreedingCoefficient,0,16>{t}<InbreedingCoefficient,10,16>{t}<InbreedingCoefficient,11,16>",
          "Max LOH:{t}{t}{t}<InbreedingCoefficient,13,16>", "<InbreedingCoefficient,9,16>"},
         {"[e,{b+}End Date: {b-}%,[m<EndDate>]]"}},
    };
    for (const auto& c : cases) {
        // Puts kind and generations into one number for the failure message. The counts stay below
        // 100, so the last two digits are the generations and the rest is the kind.
        SCOPED_TRACE(c.kind * 100 + c.generations);
        const std::vector<std::string> lines = Lines(BuildInbreedingSheetText(c.kind, c.generations, c.trial));
        for (const std::string& line : c.present)
            EXPECT_TRUE(HasLine(lines, line)) << line;
        for (const std::string& line : c.absent)
            EXPECT_FALSE(HasLine(lines, line)) << line;
        // The mating's sheets carry five date lines, the trial's none.
        int dates = 0;
        // The alternatives are joined by "or", so a line adds at most 1 however many of the date
        // fields it holds.
        for (const std::string& line : lines)
            dates += line.find("[m<StartDate>]") != std::string::npos ||
                line.find("[m<EndDate>]") != std::string::npos ||
                line.find("[m<MotherGestationPeriodDescription>]") != std::string::npos ||
                line.find("[m<ExpectedDateOfBirth>]") != std::string::npos ||
                line.find("[m<DateOfBirth>]") != std::string::npos;
        EXPECT_EQ(dates, c.trial ? 0 : 5);
    }
    // The rate sheet lists the generations 2 to N, one row each.
    const std::vector<std::string> rate = Lines(BuildInbreedingSheetText(kSheetRate, 10, FALSE));
    // Counts by the part that the generation rows share. The "#G" heading has no colon and the
    // "Max LOH:" line has more tabs before its field, so neither is counted; 2 to 10 makes nine
    // rows.
    int rows = 0;
    for (const std::string& line : rate)
        rows += line.size() > 3 && line.find("G:{t}<InbreedingCoefficient,0,") != std::string::npos;
    EXPECT_EQ(rows, 9);
    // Also shows that no line break follows the last field, since Lines would then return an empty
    // last entry.
    EXPECT_EQ(rate.back(), "<InbreedingCoefficient,9,10>");
    // A kind number without a sheet gives empty text.
    EXPECT_EQ(BuildInbreedingSheetText(7, 10, FALSE), CString());
}

} // namespace
