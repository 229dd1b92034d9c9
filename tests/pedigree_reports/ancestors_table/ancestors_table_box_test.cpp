// The Ancestors table box: its cells and their paths, the cell under a point reported to
// the form views as a link, the default text of a generation, its settings string with
// custom texts and older versions, and a three-generation pedigree printed to PDF.
#include "animals/animal_record.h"
#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "forms/model/document_form.h"
#include "forms/printing/print_job.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/options/ancestor_markup.h"
#include "platform/files/process.h"
#include "store/registers/record_register.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/store/support/test_record_type.h"
#include "tests/values/vocabulary_fixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

CStringArray Split(const CString& text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 1000));
    return list;
}

} // namespace

TEST(AncestorsTableBox, DefaultsAndCellsPerGeneration)
{
    CAncestorsTableBox box;
    EXPECT_STREQ(box.m_props.m_strName, "Ancestors");
    EXPECT_EQ(box.GetTypeLetter(), 'r');
    EXPECT_EQ(box.m_style.m_nGenerationCount, 3);
    EXPECT_EQ(box.m_style.m_gridKind, kGridTable);
    EXPECT_EQ(box.m_customTextMask, 0u);
    box.PrepareContent(nullptr, 0);
    EXPECT_EQ(box.GetSlotCount(), 14);
    box.m_style.m_nGenerationCount = 8;
    box.PrepareContent(nullptr, 0);
    EXPECT_EQ(box.GetSlotCount(), 510);
}

TEST(AncestorsTableBox, GenerationStyleNames)
{
    EXPECT_STREQ(CAncestorsTableBox::GenerationStyleName(4, 1, "Name"), "4G - G-Parents Name");
    EXPECT_STREQ(CAncestorsTableBox::GenerationStyleName(3, 0, "Label"), "3G - Parents Label");
    EXPECT_STREQ(CAncestorsTableBox::GenerationStyleName(8, 7, "Details"), "8G - GGGGGGG-P Details");
}

TEST(AncestorsTableBox, DefaultTextPlacesDetailsByGenerationAndGrid)
{
    // The variety, placed east.
    DisplayStyle details;
    details.SetOption(68);
    details.m_position = 3;
    const CString east = BuildAncestorDetailsMarkup(details, DETAILS_TABLE_LINES, TRUE, 3, "", "", 0);
    ASSERT_FALSE(east.IsEmpty());

    // The parents in a Table: a sex label north-west, the name in the centre, the detail east.
    const CBoxTextAreas parents = CAncestorsTableBox::BuildDefaultGenerationText(0, 4, details, kGridTable);
    EXPECT_STREQ(parents.m_strTexts[6], "<GenderAsAncestor>");
    EXPECT_STREQ(parents.m_strStyleNames[6], "4G - Parents Label");
    EXPECT_STREQ(parents.m_strStyleNames[0], "4G - Parents Name");
    EXPECT_EQ(
        parents.m_strTexts[0],
        BuildAncestorNameMarkup(details, NAME_MISSING_TEST | NAME_HIGHLIGHT_TITLES, "", "^", 0, 0, FALSE, nullptr));
    EXPECT_EQ(parents.m_strTexts[3], east);
    EXPECT_STREQ(parents.m_strStyleNames[3], "4G - Parents Details");

    // From the great grandparents on the detail follows the name on its line, after ", ".
    const CBoxTextAreas later = CAncestorsTableBox::BuildDefaultGenerationText(3, 4, details, kGridTable);
    EXPECT_TRUE(later.m_strTexts[3].IsEmpty());
    EXPECT_TRUE(later.m_strTexts[6].IsEmpty()); // no sex label beyond the third generation
    const CString compact = BuildAncestorDetailsMarkup(details, DETAILS_TABLE_COMPACT, TRUE, 3, "", "", 3);
    EXPECT_NE(later.m_strTexts[0].Find("[:e:, {f4G - GGG-P Details}:[m" + compact + "]]"), -1) << later.m_strTexts[0];

    // Bracketed: no sex label, every detail in the centre after the name, on a new line.
    const CBoxTextAreas bracketed = CAncestorsTableBox::BuildDefaultGenerationText(0, 4, details, kGridBracketed);
    for (int area = 1; area < kTextAreaCount; ++area)
        EXPECT_TRUE(bracketed.m_strTexts[area].IsEmpty()) << area;
    EXPECT_NE(bracketed.m_strTexts[0].Find("[e,{f4G - Parents Details}\r\n,[m" + east + "]]"), -1)
        << bracketed.m_strTexts[0];

    // A generation at or beyond the count gets nothing.
    const CBoxTextAreas beyond = CAncestorsTableBox::BuildDefaultGenerationText(4, 4, details, kGridTable);
    for (int area = 0; area < kTextAreaCount; ++area)
        EXPECT_TRUE(beyond.m_strTexts[area].IsEmpty()) << area;
}

// A print reads its form afresh for every animal, so boxes of other counts, grids and
// details follow one another; each gets the texts of its own style, whichever came before.
TEST(AncestorsTableBox, EachBoxGetsItsOwnGenerationTextsWhateverWasAskedBefore)
{
    struct Case {
        int generations;
        int grid;
        int position; // where the variety detail stands: 3 east, 4 west
        const char* nameStyle;
        bool sexLabel;
        int detailArea;
    };
    const Case cases[] = {
        {4, kGridTable, 3, "4G - Parents Name", true, 3},
        {3, kGridTable, 3, "3G - Parents Name", true, 3},
        {3, kGridTable, 4, "3G - Parents Name", true, 4},
        {3, kGridBracketed, 4, "3G - Parents Name", false, 0},
        {4, kGridTable, 4, "4G - Parents Name", true, 4},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < int(std::size(cases)); ++k) {
            const Case& c = cases[pass == 0 ? k : int(std::size(cases)) - 1 - k];
            CAncestorsTableBox box;
            box.m_style.m_nGenerationCount = c.generations;
            box.m_style.m_gridKind = c.grid;
            box.m_style.m_details[0].Clear();
            box.m_style.m_details[0].SetOption(68);
            box.m_style.m_details[0].m_position = c.position;
            const CBoxTextAreas parents = box.GetGenerationTextAreas(0);
            SCOPED_TRACE(std::string(c.nameStyle) + (c.grid == kGridBracketed ? " bracketed" : " table") +
                         " detail at " + std::to_string(c.position));
            EXPECT_STREQ(parents.m_strStyleNames[0], c.nameStyle);
            EXPECT_EQ(parents.m_strTexts[6] == "<GenderAsAncestor>", c.sexLabel) << parents.m_strTexts[6];
            for (const int area : {3, 4}) {
                const bool expected = area == c.detailArea;
                EXPECT_EQ(!parents.m_strTexts[area].IsEmpty(), expected) << area << ": " << parents.m_strTexts[area];
            }
            if (c.detailArea == 0)
                EXPECT_NE(parents.m_strTexts[0].Find("Details}"), -1) << parents.m_strTexts[0];
            else
                EXPECT_EQ(parents.m_strTexts[0].Find("Details}"), -1) << parents.m_strTexts[0];
        }
    }
}

TEST(AncestorsTableBox, SettingsStringWithCustomTexts)
{
    CAncestorsTableBox box;
    box.m_customTextMask = 5;
    box.m_customText[0].m_strTexts[0] = "<Name>";
    box.m_customText[2].m_strTexts[4] = "<DateOfBirth>";
    box.m_motherOwnPrefix = "Sire";
    const CString text = box.GetSettingsString();
    const CStringArray list = Split(text);
    ASSERT_EQ(list.GetSize(), 10);
    EXPECT_STREQ(list[0], "c");
    EXPECT_EQ(list[2], box.m_style.GetSettingsString());
    EXPECT_STREQ(list[6], "Sire");
    EXPECT_STREQ(list[7], "5");
    EXPECT_EQ(list[8], box.m_customText[0].GetSettingsString());

    CAncestorsTableBox back;
    ASSERT_TRUE(back.SetFromSettingsString(text));
    EXPECT_TRUE(back.IsEqual(&box));
    EXPECT_EQ(back.GetSettingsString(), text);
    std::unique_ptr<CConfigItemBase> clone(box.Clone());
    EXPECT_TRUE(clone->IsEqual(&box));
}

TEST(AncestorsTableBox, AStoredSidewaysCountReadsBackAsWritten)
{
    // A form saved with more sideways columns than generations keeps its text when it is
    // read and written again.
    CAncestorsTableBox box;
    box.m_style.m_nSidewaysColumns = 5;
    const CString text = box.GetSettingsString();
    CAncestorsTableBox back;
    ASSERT_TRUE(back.SetFromSettingsString(text));
    EXPECT_EQ(back.m_style.m_nSidewaysColumns, 5);
    EXPECT_EQ(back.GetSettingsString(), text);
    EXPECT_TRUE(back.IsEqual(&box));
}

TEST(AncestorsTableBox, MaskBitsBeyondTheCountAreDropped)
{
    CAncestorsTableBox box;
    box.m_style.m_nGenerationCount = 4;
    box.m_style.SetDefaultWidths();
    box.m_customTextMask = 0x80;
    const CString text = box.GetSettingsString();
    const CStringArray list = Split(text);
    ASSERT_EQ(list.GetSize(), 8);
    EXPECT_STREQ(list[7], "128");
    CAncestorsTableBox back;
    ASSERT_TRUE(back.SetFromSettingsString(text));
    EXPECT_EQ(back.m_customTextMask, 0u);
}

TEST(AncestorsTableBox, OlderVersionsAndRefusals)
{
    CAncestorsTableBox box;
    CStringArray a;
    a.Add("a");
    a.Add(box.CFormBox::GetSettingsString());
    a.Add(box.m_style.GetSettingsString());
    a.Add("0");
    CAncestorsTableBox read;
    EXPECT_TRUE(read.SetFromSettingsString(EncodeStringList(a)));
    a.Add("extra");
    EXPECT_FALSE(read.SetFromSettingsString(EncodeStringList(a)));

    // A style of nine generations is no table.
    CAncestorsTableStyle nine;
    nine.m_nGenerationCount = 9;
    CStringArray c = Split(box.GetSettingsString());
    c[2] = nine.GetSettingsString();
    EXPECT_FALSE(read.SetFromSettingsString(EncodeStringList(c)));
    EXPECT_FALSE(read.SetFromSettingsString("d"));
}

TEST(AncestorsTableBox, VersionBTakesTheLinesFromTheFrame)
{
    CAncestorsTableBox box;
    DecimalValue width(8);
    width.FromDouble(0.02);
    DecimalValue pad(8);
    pad.FromDouble(0.01);
    box.m_props.m_frame.SetPlainFrame(width, pad, RGB(10, 20, 30));
    CStringArray b = Split(box.GetSettingsString());
    b[0] = "b";
    CAncestorsTableBox read;
    ASSERT_TRUE(read.SetFromSettingsString(EncodeStringList(b)));
    EXPECT_DOUBLE_EQ(read.m_style.m_lineThickness.ToDouble(), 0.02);
    EXPECT_DOUBLE_EQ(read.m_style.m_spacing.ToDouble(), 0.01);
    EXPECT_EQ(read.m_style.m_lineColour, RGB(10, 20, 30));
    EXPECT_TRUE(read.m_props.m_frame.IsEqual(CFrameStyle()));
}

TEST(AncestorsTableBox, PathsOfTheCellsAndTheirPrefixes)
{
    CAncestorsTableBox box;
    box.m_fatherPathPrefix = "Father";
    box.m_motherPathPrefix = "Mother";
    box.m_customTextMask = 2; // the grandparents show their own text
    box.m_customText[1].m_strTexts[0] = "<Name>";
    box.PrepareContent(nullptr, 0);
    // Without a register the texts stay as written; the paths are the layout's.
    EXPECT_STREQ(box.GetSlot(4)->GetText(0), "<Name>");
    AncestorsTableLayoutInput input;
    CAncestorsTableLayout layout;
    input.style = &box.m_style;
    input.width = input.referenceWidth = 1000;
    input.height = input.referenceHeight = 1000;
    input.fatherPrefix = "Father";
    input.motherPrefix = "Mother";
    ASSERT_TRUE(layout.Compute(input));
    EXPECT_STREQ(layout.GetCellPath(0), "FatherFather");
    EXPECT_STREQ(layout.GetCellPath(4), "MotherMotherFather");
    EXPECT_STREQ(layout.GetCellPath(5), "MotherMotherMother");
}

TEST(AncestorsTableBox, ThePointOverAnAncestorsCellIsALinkToIt)
{
    // Three generations drawn 600 by 400 in the Table grid: the parents in the left
    // column (the father above the mother), the great-grandparents in the right one, eight
    // rows of them below the row of generation titles, father's side first.
    CAncestorsTableBox box;
    box.PrepareContent(nullptr, 0);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap target;
    ASSERT_TRUE(target.CreateBitmap(600, 400, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&target);
    CSize size(600, 400);
    box.MeasureContent(size, nullptr, nullptr, &dc, CSize(600, 400), 400, 400);
    const CRect content(0, 0, 600, 400);
    box.DrawContent(&dc, 0, 0, content, content, 0, BoxDrawExtras{});
    dc.SelectObject(old);
    ASSERT_TRUE(box.GetDrawingLayout().IsComputed());

    const struct {
        CPoint at;
        const char* link;
    } cases[] = {
        {{30, 130}, "Father"},
        {{30, 330}, "Mother"},
        {{570, 50}, "FatherFatherFather"},
        {{570, 390}, "MotherMotherMother"},
    };
    for (const auto& c : cases) {
        CString link = "stale", item;
        UINT cursor = 0;
        box.HitTestItem(c.at.x, c.at.y, 0, link, item, cursor);
        EXPECT_STREQ(link, c.link) << c.at.x << "," << c.at.y;
        // The form views turn this request into their link cursor.
        EXPECT_EQ(cursor, 1209u) << c.link;
    }
    // Outside the table nothing is reported.
    CString link, item;
    UINT cursor = 0;
    box.HitTestItem(700, 500, 0, link, item, cursor);
    EXPECT_TRUE(link.IsEmpty());
    EXPECT_EQ(cursor, 0u);
}
