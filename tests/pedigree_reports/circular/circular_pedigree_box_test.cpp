// The circular pedigree box: its geometry (the chart's square, the ring radii, the
// default sizes), the ancestor each sector names and the texts prepared for a hand-made
// pedigree, the generated ring texts, and the style's and box's settings strings with
// their older versions and the values they refuse.
#include "core/text/compact_list.h"
#include "pedigree_reports/circular/circular_geometry.h"
#include "pedigree_reports/circular/circular_pedigree_box.h"
#include "pedigree_reports/options/ancestor_markup.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

CStringArray Split(const CString& text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 1000));
    return list;
}

CString Join(const std::vector<CString>& parts)
{
    CStringArray list;
    for (const CString& part : parts)
        list.Add(part);
    return EncodeStringList(list);
}

CString PedigreeStyleString(int generations)
{
    CPedigreeStyle style;
    style.m_nGenerationCount = generations;
    return style.GetSettingsString();
}

} // namespace

TEST(CircularGeometry, ChartSquareOfABoxIsItsSmallerEvenSideCentred)
{
    EXPECT_EQ(circular::ChartSquare(601, 800), CRect(0, 100, 600, 700));
    EXPECT_EQ(circular::ChartSquare(800, 601), CRect(100, 0, 700, 600));
    EXPECT_EQ(circular::ChartSquare(500, 500), CRect(0, 0, 500, 500));
    EXPECT_EQ(circular::ChartSquare(0, 300), CRect(0, 150, 0, 150));
}

TEST(CircularGeometry, RadiiOfThreeGenerationsWithDefaultSizes)
{
    CCircularPedigreeStyle style;
    ASSERT_EQ(style.m_nGenerationCount, 3);
    int radii[9] = {};
    circular::ComputeRadii(300, style, 3, radii);
    // v starts at 100 - (25 + 16 + 12) = 47: 141, then 72 % and 88 %, then the whole 300.
    EXPECT_EQ(radii[0], 141);
    EXPECT_EQ(radii[1], 216);
    EXPECT_EQ(radii[2], 264);
    EXPECT_EQ(radii[3], 300);
}

TEST(CircularGeometry, DefaultSizesByGenerationCount)
{
    const std::map<int, std::vector<int>> table = {
        {3, {47, 25, 16, 12}},
        {4, {38, 18, 16, 16, 12}},
        {5, {36, 16, 15, 13, 11, 9}},
        {6, {35, 14, 13, 12, 10, 9, 7}},
        {7, {32, 13, 12, 11, 10, 9, 7, 6}},
        {8, {28, 12, 11, 11, 10, 9, 7, 6, 6}},
    };
    for (const auto& [n, shares] : table) {
        CCircularPedigreeStyle style;
        style.m_nGenerationCount = n;
        style.SetDefaultSizes();
        EXPECT_EQ(style.m_mainShare.ToDouble(), shares[0]) << n;
        for (int k = 1; k <= n; ++k)
            EXPECT_EQ(style.m_shares[std::size_t(k - 1)].ToDouble(), shares[std::size_t(k)]) << n << " ring " << k;
    }
    // The shares beyond the count stay as they were.
    CCircularPedigreeStyle style;
    style.m_shares[5].FromDouble(42);
    style.m_nGenerationCount = 4;
    style.SetDefaultSizes();
    EXPECT_EQ(style.m_shares[5].ToDouble(), 42);
}

TEST(CircularGeometry, SectorsNameTheirAncestorsFromTheFatherAt9OClock)
{
    EXPECT_STREQ(circular::SectorPath(1, 0), "Father");
    EXPECT_STREQ(circular::SectorPath(1, 1), "Mother");
    EXPECT_STREQ(circular::SectorPath(2, 1), "FatherMother");
    EXPECT_STREQ(circular::SectorPath(2, 2), "MotherFather");
    EXPECT_STREQ(circular::SectorPath(2, 3), "MotherMother");
    EXPECT_STREQ(circular::SectorPath(3, 6), "MotherMotherFather");
    EXPECT_EQ(circular::SectorTotal(3), 14);
    EXPECT_EQ(circular::SectorTotal(8), 510);
    // Outermost ring first: ring 3 of 3 starts at 0, ring 2 at 8, ring 1 at 12.
    EXPECT_EQ(circular::SectorIndex(3, 3, 0), 0);
    EXPECT_EQ(circular::SectorIndex(3, 2, 0), 8);
    EXPECT_EQ(circular::SectorIndex(3, 1, 1), 13);
    // Ring 1's father starts at 9 o'clock and the mother at 3 o'clock; in ring 2 the
    // father's father spans 9 to 12 o'clock.
    EXPECT_NEAR(circular::SectorStart(1, 0), -1.5707963, 1e-6);
    EXPECT_NEAR(circular::SectorStart(1, 1), 1.5707963, 1e-6);
    EXPECT_NEAR(circular::SectorStart(2, 1), 0.0, 1e-6);
}

TEST(CircularGeometry, BendPutsTheTextsTopAtTheOuterEdgeReadingClockwise)
{
    // Ring from radius 100 to 150 of a chart centred at (200, 200); the father's sector of
    // ring 1 (9 o'clock over 12 to 3), no free space, one outline unit per device unit.
    circular::SectorBend bend;
    bend.cx = 200;
    bend.cy = 200;
    bend.innerRadius = 100;
    bend.thickness = 50;
    bend.arc = 314.159265;
    bend.start = -1.57079632675;
    bend.step = 3.1415926535;
    bend.scale = 1;
    double x = 0, y = 0;
    bend.Map(0, 0, x, y); // top left: outer edge at 9 o'clock
    EXPECT_NEAR(x, 50, 1e-3);
    EXPECT_NEAR(y, 200, 1e-3);
    bend.Map(314.159265 / 2, 50, x, y); // bottom middle: inner edge at 12 o'clock
    EXPECT_NEAR(x, 200, 1e-3);
    EXPECT_NEAR(y, 100, 1e-3);
    bend.Map(314.159265, 25, x, y); // right, half down: radius 125 at 3 o'clock
    EXPECT_NEAR(x, 325, 1e-3);
    EXPECT_NEAR(y, 200, 1e-3);
}

TEST(CircularPedigreeBox, DefaultsAndRingTexts)
{
    CCircularPedigreeBox box;
    EXPECT_STREQ(box.m_props.m_strName, "Ancestors");
    EXPECT_EQ(box.GetTypeLetter(), 'c');
    EXPECT_EQ(box.m_style.m_nGenerationCount, 3);
    EXPECT_EQ(box.m_style.m_lineThickness.ToDouble(), 0.005);
    EXPECT_EQ(box.m_style.m_lineColour, COLORREF(0xFF000000));
    box.PrepareContent(nullptr, 0);
    EXPECT_EQ(box.GetSectorTexts().GetSize(), 14);
    box.m_style.m_nGenerationCount = 8;
    box.PrepareContent(nullptr, 0);
    EXPECT_EQ(box.GetSectorTexts().GetSize(), 510);

    CString text, style;
    box.m_style.m_nGenerationCount = 4;
    DisplayStyle details;
    details.SetOption(68); // the variety
    BuildCircularRingText(&text, &style, 2, 4, details);
    EXPECT_STREQ(style, "Circular - 4G G-Parents");
    const CString name =
        BuildAncestorNameMarkup(details, NAME_MISSING_TEST | NAME_HIGHLIGHT_TITLES, "", "^", 0, 0, FALSE, nullptr);
    const CString lines = BuildAncestorDetailsMarkup(details, DETAILS_CIRCULAR_LINES, FALSE, 0, "", "", 1);
    ASSERT_FALSE(lines.IsEmpty());
    // The grandparents' details on a line of their own, shown only when they give output.
    EXPECT_STREQ(text, name + "[e,\r\n,[m" + lines + "]]");
    BuildCircularRingText(&text, &style, 3, 4, details);
    EXPECT_STREQ(style, "Circular - 4G GG-P");
    const CString compact = BuildAncestorDetailsMarkup(details, DETAILS_CIRCULAR_COMPACT, FALSE, 0, "", "", 2);
    EXPECT_STREQ(text, name + "[:e:, :[m" + compact + "]]");
    BuildCircularRingText(&text, &style, 0, 4, DisplayStyle());
    EXPECT_STREQ(style, "Circular - Middle");
    EXPECT_EQ(text.Left(4), CString("[\r\nj"));
    BuildCircularRingText(&text, &style, 5, 4, details);
    EXPECT_TRUE(text.IsEmpty());
    BuildCircularRingText(&text, &style, 1, 5, details);
    EXPECT_STREQ(style, "Circular - 5G Parents");
}

TEST(CircularPedigreeBox, MeasuringA601By800BoxGivesTheSquareAndRadii)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CCircularPedigreeBox box;
    box.PrepareContent(nullptr, 0);
    CSize size;
    EXPECT_TRUE(box.MeasureContent(size, nullptr, nullptr, &dc, CSize(601, 800), -1, -1));
    EXPECT_EQ(size, CSize(600, 600));
    EXPECT_EQ(box.GetChartSquare(), CRect(0, 100, 600, 700));
    EXPECT_EQ(box.GetRadius(0), 141);
    EXPECT_EQ(box.GetRadius(1), 216);
    EXPECT_EQ(box.GetRadius(2), 264);
    EXPECT_EQ(box.GetRadius(3), 300);
    EXPECT_EQ(box.GetSectorLayoutCount(), 14);
    // The square inscribed in the central disc: 2 x 141 x sin 45 degrees = 199.4.
    EXPECT_EQ(box.GetCentreTextSide(), 199);
    // 0.005 inch at the context's 96 dots per inch, rounded.
    EXPECT_EQ(box.GetLineWidthX(), 0);
    // A height that follows the content makes the chart as high as it is wide.
    EXPECT_TRUE(box.MeasureContent(size, nullptr, nullptr, &dc, CSize(401, -1), -1, -1));
    EXPECT_EQ(size, CSize(400, 400));
    dc.DeleteDC();
}

namespace {
using namespace pedigree_printing;
class CircularPedigreeRecordsTest : public PedigreePrintTest {
protected:
    // An animal named after its path of initials from the subject ("FM" is the father's
    // mother), with parents down to the given depth.
    DWORD AddLine(const std::string& path, int depth, LONG sex)
    {
        DWORD father = N, mother = N;
        if (depth > 0) {
            father = AddLine(path + "F", depth - 1, kSexMale);
            mother = AddLine(path + "M", depth - 1, kSexFemale);
        }
        return Add(path.empty() ? "Kestrel" : path.c_str(), sex, father, mother);
    }
};
} // namespace

TEST_F(CircularPedigreeRecordsTest, EverySectorOfFourGenerationsReadsItsAncestor)
{
    const DWORD subject = AddLine("", 4, kSexMale);
    CCircularPedigreeBox box;
    box.m_style.m_nGenerationCount = 4;
    box.m_customTextMask = 0x1F;
    for (int k = 0; k <= 4; ++k) {
        box.m_customTexts[k] = "<FullTitledName>";
        box.m_customTextStyles[k] = "Default";
    }
    box.PrepareContent(&m_reg, subject);
    const std::vector<std::string> expected = {
        // ring 4
        "FFFF", "FFFM", "FFMF", "FFMM", "FMFF", "FMFM", "FMMF", "FMMM", "MFFF", "MFFM", "MFMF", "MFMM", "MMFF", "MMFM",
        "MMMF", "MMMM",
        // ring 3
        "FFF", "FFM", "FMF", "FMM", "MFF", "MFM", "MMF", "MMM",
        // ring 2
        "FF", "FM", "MF", "MM",
        // ring 1
        "F", "M"};
    const CStringArray& texts = box.GetSectorTexts();
    ASSERT_EQ(texts.GetSize(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_STREQ(texts[i], expected[std::size_t(i)].c_str()) << i;
    EXPECT_STREQ(box.GetCentreText(), "Kestrel");

    // Path prefixes go before every sector's path: the mother's half of a box whose
    // mother path is "Father" reads the father's line.
    box.m_motherPathPrefix = "Father";
    box.PrepareContent(&m_reg, subject);
    EXPECT_STREQ(box.GetSectorTexts()[28], "F");
    EXPECT_STREQ(box.GetSectorTexts()[29], "FM");
    EXPECT_STREQ(box.GetSectorTexts()[26], "FMF");
}

TEST(CircularPedigreeStyle, SettingsStringVersions)
{
    CCircularPedigreeStyle style;
    style.m_nGenerationCount = 5;
    style.SetDefaultSizes();
    style.m_centreDetails.SetOption(68);
    style.m_lineColour = RGB(255, 0, 0);
    style.m_lineThickness.FromDouble(0.01);
    const CString written = style.GetSettingsString();
    const CStringArray parts = Split(written);
    ASSERT_EQ(parts.GetSize(), 5);
    EXPECT_STREQ(parts[0], "e");
    EXPECT_STREQ(parts[4], "#ff0000");
    CCircularPedigreeStyle read;
    ASSERT_TRUE(read.SetFromSettingsString(written));
    EXPECT_TRUE(read.IsEqual(style));

    struct Case {
        std::vector<CString> parts;
        bool accepted;
        int centreBit; // an option the centre then holds, -1 none
    };
    const CString three = PedigreeStyleString(3);
    DisplayStyle compact;
    compact.SetOption(70);
    const std::vector<Case> cases = {
        {{"a", three, "5"}, true, 2},                  // decimal mask: bits 0 and 2
        {{"b", three, "10"}, true, 4},                 // one hexadecimal mask
        {{"c", three, "0", "1", "0", "0"}, true, 64},  // four masks: bit 0 of the second
        {{"d", three, compact.ToText()}, true, 70},    // compact form
        {{"e", three, compact.ToText(), "0.02", "Default"}, true, 70},
        {{"e", three, compact.ToText(), "0.02"}, false, -1},       // "e" has five elements
        {{"c", three, "0", "1", "0"}, false, -1},                   // "c" six
        {{"a", three, "5", "x"}, false, -1},                        // "a" three
        {{"f", three, "5"}, false, -1},                             // unknown version
        {{"d", PedigreeStyleString(2), compact.ToText()}, false, -1}, // below 3 generations
        {{"d", PedigreeStyleString(9), compact.ToText()}, false, -1}, // beyond 8
        {{"e", three, compact.ToText(), "-0.01", "Default"}, false, -1}, // negative lines
        {{"e", three, compact.ToText(), "0.02", "#12345"}, false, -1},
    };
    for (const Case& c : cases) {
        CCircularPedigreeStyle s;
        const CString text = Join(c.parts);
        EXPECT_EQ(bool(s.SetFromSettingsString(text)), c.accepted) << text.GetString();
        if (c.accepted && c.centreBit >= 0) {
            EXPECT_TRUE(s.m_centreDetails.HasOption(c.centreBit)) << text.GetString();
        }
    }
    // Older versions keep the default lines; "e" reads its own.
    CCircularPedigreeStyle lines;
    ASSERT_TRUE(lines.SetFromSettingsString(Join({"e", three, compact.ToText(), "0.5mm", "#00FF00"})));
    EXPECT_NEAR(lines.m_lineThickness.ToDouble(), 0.5 / 25.4, 1e-6);
    EXPECT_EQ(lines.m_lineColour, RGB(0, 255, 0));
    ASSERT_TRUE(lines.SetFromSettingsString(Join({"d", three, compact.ToText()})));
    EXPECT_EQ(lines.m_lineThickness.ToDouble(), 0.005);
}

TEST(CircularPedigreeBox, SettingsStringWithCustomTexts)
{
    CCircularPedigreeBox box;
    box.m_customTextMask = 5; // the centre and ring 2
    box.m_customTexts[0] = "<FullTitledName>";
    box.m_customTextStyles[0] = "Circular - Middle";
    box.m_customTexts[2] = "{b+}<FullTitledName>";
    box.m_customTextStyles[2] = "Default";
    box.m_fatherPathPrefix = "Father";
    box.m_motherOwnPrefix = "Dam";
    const CString written = box.GetSettingsString();
    const CStringArray parts = Split(written);
    ASSERT_EQ(parts.GetSize(), 12);
    EXPECT_STREQ(parts[0], "c");
    EXPECT_STREQ(parts[3], "Father");
    EXPECT_STREQ(parts[6], "Dam");
    EXPECT_STREQ(parts[7], "5");
    EXPECT_STREQ(parts[8], "<FullTitledName>");
    EXPECT_STREQ(parts[11], "Default");
    CCircularPedigreeBox read;
    ASSERT_TRUE(read.SetFromSettingsString(written));
    EXPECT_TRUE(read.IsEqual(&box));
    std::unique_ptr<CConfigItemBase> copy(box.Clone());
    EXPECT_TRUE(box.IsEqual(copy.get()));

    // A mask bit of a ring the chart no longer shows is written, but not its texts; the
    // reader clears it before counting.
    box.m_style.m_nGenerationCount = 4;
    box.m_customTextMask = 5 | 64;
    const CStringArray kept = Split(box.GetSettingsString());
    ASSERT_EQ(kept.GetSize(), 12);
    EXPECT_STREQ(kept[7], "69");
    ASSERT_TRUE(read.SetFromSettingsString(box.GetSettingsString()));
    EXPECT_EQ(read.m_customTextMask, 5u);
}

TEST(CircularPedigreeBox, OlderAndDamagedSettingsStrings)
{
    CCircularPedigreeBox plain;
    const CString common = plain.CFormBox::GetSettingsString();
    const CString style = plain.m_style.GetSettingsString();
    struct Case {
        std::vector<CString> parts;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {{"a", common, style, "0"}, true},
        {{"a", common, style, "0", "x"}, false},
        {{"a", common, style, "1", "<Name>", "Default"}, true},
        {{"b", common, style, "", "", "", "", "0"}, true},
        {{"c", common, style, "", "", "", "", "2", "<Name>"}, false}, // a text without its style
        {{"c", common, style, "", "", "", "", "-1"}, false},
        {{"c", common, style, "", "", "", "", "x"}, false},
        {{"c", common, style, "", "", "", ""}, false},
        {{"d", common, style, "", "", "", "", "0"}, false},
        {{"c", common, "garbage", "", "", "", "", "0"}, false},
    };
    for (const Case& c : cases) {
        CCircularPedigreeBox box;
        const CString text = Join(c.parts);
        EXPECT_EQ(bool(box.SetFromSettingsString(text)), c.accepted) << text.GetString();
    }

    // "a" and "b" kept the chart's lines in the frame: they come back as the style's lines
    // and the box without a frame.
    CCircularPedigreeBox framed;
    DecimalValue width(8), pad(8);
    width.FromDouble(0.02);
    framed.m_props.m_frame.SetPlainFrame(width, pad, RGB(0, 0, 255));
    const CString framedCommon = framed.CFormBox::GetSettingsString();
    for (const char* version : {"a", "b"}) {
        CCircularPedigreeBox box;
        const CString text = CString(version) == "a"
            ? Join({"a", framedCommon, style, "0"})
            : Join({"b", framedCommon, style, "", "", "", "", "0"});
        ASSERT_TRUE(box.SetFromSettingsString(text)) << version;
        EXPECT_EQ(box.m_style.m_lineThickness.ToDouble(), 0.02) << version;
        EXPECT_EQ(box.m_style.m_lineColour, RGB(0, 0, 255)) << version;
        EXPECT_EQ(box.m_props.m_frame.m_lines[0].width.ToDouble(), 0) << version;
    }
}
