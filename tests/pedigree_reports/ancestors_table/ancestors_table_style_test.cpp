// The Ancestors table style: defaults, default widths, copies, comparison and its
// settings string.
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "pedigree_reports/ancestors_table/ancestors_table_style.h"

#include <gtest/gtest.h>

namespace {
// EXPECT_TRUE records a failed decoding without stopping, and the list is returned whatever it
// holds, so a caller that goes on to index it should first assert its size, as the seven-element
// test does.
CStringArray Split(const CString& text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 1000));
    return list;
}

// The reverse of Split. An element that is itself an encoded list, such as the pedigree style
// string, goes in as one element and comes back as one.
CString Join(const CStringArray& list)
{
    return EncodeStringList(list);
}

// A pedigree style string of `count` generations, as the pedigree style writes it.
CString PedigreeStyleOfCount(int count)
{
    CPedigreeStyle style;
    style.m_nGenerationCount = count;
    return style.GetSettingsString();
}

// The three elements that versions "a", "b" and "c" begin with. They are a complete "a" string as
// they stand; "b" needs the sideways columns as a fourth, and "c" needs that, the line thickness,
// the spacing and the line colour, seven in all.
CStringArray TableList(const char* version, int count, const char* grid)
{
    CStringArray list;
    list.Add(version);
    list.Add(PedigreeStyleOfCount(count));
    list.Add(grid);
    return list;
}
} // namespace

TEST(AncestorsTableStyle, DefaultsAreThreeGenerationTable)
{
    CAncestorsTableStyle style;
    EXPECT_EQ(style.m_nGenerationCount, 3);
    EXPECT_EQ(style.m_gridKind, kGridTable);
    EXPECT_EQ(style.m_nSidewaysColumns, 0);
    EXPECT_DOUBLE_EQ(style.m_lineThickness.ToDouble(), 0.005);
    EXPECT_DOUBLE_EQ(style.m_spacing.ToDouble(), 0.0025);
    EXPECT_EQ(style.m_lineColour, COLOUR_DEFAULT);
    EXPECT_STREQ(style.m_shares[0].FormatPercent(), "20%");
    EXPECT_STREQ(style.m_shares[1].FormatPercent(), "30%");
    EXPECT_STREQ(style.m_shares[2].FormatPercent(), "50%");
}

TEST(AncestorsTableStyle, DefaultWidthsOfEveryCountAddUpToAHundred)
{
    // The table of default shares, row by row.
    const int expected[6][8] = {
        {20, 30, 50},
        {21, 22, 25, 32},
        {15, 15, 20, 25, 25},
        {13, 15, 17, 17, 18, 20},
        {12, 13, 14, 15, 15, 15, 16},
        {10, 11, 12, 13, 13, 13, 14, 14},
    };
    // Row n - 3 holds the shares for n generations, so n = 4 reads 21, 22, 25, 32. The zeros that
    // fill up the shorter rows are not compared, because g stops at n.
    for (int n = 3; n <= 8; ++n) {
        CAncestorsTableStyle style;
        style.m_nGenerationCount = n;
        // With n at 8 this writes index 8, so the test relies on the share array having at least
        // nine entries.
        style.m_shares[n].FromDouble(7); // beyond the count: left alone
        style.SetDefaultWidths();
        int sum = 0;
        for (int g = 0; g < n; ++g) {
            // The message runs the two numbers together: "43" means four generations, column index
            // 3, where 32 is expected.
            EXPECT_DOUBLE_EQ(style.m_shares[static_cast<std::size_t>(g)].ToDouble(), expected[n - 3][g]) << n << g;
            sum += expected[n - 3][g];
        }
        // This sums the expected row, not the style; with each share already compared to that row,
        // it follows that the style's shares add up to 100.
        EXPECT_EQ(sum, 100) << n;
        EXPECT_DOUBLE_EQ(style.m_shares[static_cast<std::size_t>(n)].ToDouble(), 7) << n;
    }
}

// Setting the count does not recompute the widths: the fourth column has 0% until SetDefaultWidths
// is called, so code that raises the count has to see to the shares as well.
TEST(AncestorsTableStyle, ChangingTheCountAloneKeepsTheShares)
{
    CAncestorsTableStyle style;
    style.m_nGenerationCount = 4;
    EXPECT_STREQ(style.m_shares[0].FormatPercent(), "20%");
    EXPECT_STREQ(style.m_shares[3].FormatPercent(), "0%");
}

TEST(AncestorsTableStyle, SettingsStringHasSevenElementsAndRoundTrips)
{
    CAncestorsTableStyle style;
    style.m_nGenerationCount = 5;
    style.SetDefaultWidths();
    style.m_gridKind = kGridBracketed;
    style.m_nSidewaysColumns = 2;
    style.m_lineColour = RGB(0x12, 0x34, 0x56);
    style.m_lineThickness.FromDouble(0.01);
    style.m_bGenderCoded = 1;

    const CString text = style.GetSettingsString();
    const CStringArray list = Split(text);
    ASSERT_EQ(list.GetSize(), 7);
    EXPECT_STREQ(list[0], "c");
    // The cast selects the base class's GetSettingsString, which works because the method is not
    // virtual; a virtual call would return the whole seven-element string here.
    EXPECT_EQ(list[1], static_cast<const CPedigreeStyle&>(style).GetSettingsString());
    EXPECT_STREQ(list[2], "k");
    EXPECT_STREQ(list[3], "2");
    EXPECT_STREQ(list[4], "0.01 in");
    EXPECT_STREQ(list[5], "0.0025 in");
    // RGB keeps red in the lowest byte, so the stored number is 0x563412, yet the text has the
    // usual red, green, blue order.
    EXPECT_STREQ(list[6], "#123456");

    CAncestorsTableStyle back;
    ASSERT_TRUE(back.SetFromSettingsString(text));
    EXPECT_TRUE(back.IsEqual(style));
    EXPECT_EQ(back.GetSettingsString(), text);
}

TEST(AncestorsTableStyle, GridLettersReadAndWrite)
{
    struct Case {
        const char* letter;
        int grid;
    };
    // Each letter is checked both ways, read into a grid kind and written back from it, so the two
    // mappings cannot drift apart.
    for (const Case& c :
         {Case{"b", kGridBoxes}, Case{"f", kGridTable}, Case{"v", kGridVariableTable}, Case{"k", kGridBracketed}}) {
        CAncestorsTableStyle style;
        ASSERT_TRUE(style.SetFromSettingsString(Join(TableList("a", 3, c.letter)))) << c.letter;
        EXPECT_EQ(style.m_gridKind, c.grid);
        EXPECT_STREQ(AncestorsGridLetter(c.grid), c.letter);
    }
    // The wizard's "t" for Table is not a settings letter.
    CAncestorsTableStyle style;
    EXPECT_FALSE(style.SetFromSettingsString(Join(TableList("a", 3, "t"))));
    EXPECT_FALSE(style.SetFromSettingsString(Join(TableList("a", 3, "x"))));
}

TEST(AncestorsTableStyle, VersionsNeedTheirElementCounts)
{
    CAncestorsTableStyle style;
    CStringArray a = TableList("a", 4, "v");
    EXPECT_TRUE(style.SetFromSettingsString(Join(a)));
    EXPECT_EQ(style.m_nGenerationCount, 4);
    EXPECT_EQ(style.m_nSidewaysColumns, 0);
    a.Add("1");
    EXPECT_FALSE(style.SetFromSettingsString(Join(a))); // "a" with 4

    CStringArray b = TableList("b", 4, "v");
    b.Add("3");
    ASSERT_TRUE(style.SetFromSettingsString(Join(b)));
    EXPECT_EQ(style.m_nSidewaysColumns, 3);
    // Version "b" keeps the default lines.
    EXPECT_DOUBLE_EQ(style.m_lineThickness.ToDouble(), 0.005);

    CStringArray c = TableList("c", 4, "v");
    c.Add("0");
    c.Add("0.5 mm");
    c.Add("2 pt");
    // Six elements are refused, and adding the seventh makes the same list valid. The colour may
    // be the word "Default" in place of a "#" value.
    EXPECT_FALSE(style.SetFromSettingsString(Join(c))); // "c" with 6
    c.Add("Default");
    ASSERT_TRUE(style.SetFromSettingsString(Join(c)));
    // Lengths are held in inches whatever unit the text uses: 0.5 mm becomes about 0.0197 and 2 pt
    // about 0.0278.
    EXPECT_NEAR(style.m_lineThickness.ToDouble(), 0.5 / 25.4, 1e-8);
    EXPECT_NEAR(style.m_spacing.ToDouble(), 2.0 / 72, 1e-8);

    // Three elements would do for version "a", so it is the unknown letter that gets this list
    // refused.
    CStringArray d = TableList("d", 4, "v");
    EXPECT_FALSE(style.SetFromSettingsString(Join(d)));
    EXPECT_FALSE(style.SetFromSettingsString("not a list"));
}

TEST(AncestorsTableStyle, GenerationCountsOutsideThreeToEightAreRefused)
{
    // The count sits inside the nested pedigree style string, and a count out of range makes the
    // whole table string fail. The loop after this one covers both ends of the accepted range, 3
    // and 8.
    for (int count : {0, 1, 2, 9, 32}) {
        CAncestorsTableStyle style;
        EXPECT_FALSE(style.SetFromSettingsString(Join(TableList("a", count, "f")))) << count;
    }
    for (int count : {3, 8}) {
        CAncestorsTableStyle style;
        EXPECT_TRUE(style.SetFromSettingsString(Join(TableList("a", count, "f")))) << count;
    }
}

TEST(AncestorsTableStyle, SidewaysColumnsAreReadAsStored)
{
    // A stored count is not held to the generations: a form keeps what it was saved with.
    struct Case {
        const char* text;
        int expected;
    };
    // A negative count is raised to 0 and the string still accepted, while 9 is kept although the
    // table has three generations.
    for (const Case& c : {Case{"9", 9}, Case{"3", 3}, Case{"-2", 0}, Case{"1", 1}}) {
        CStringArray b = TableList("b", 3, "f");
        b.Add(c.text);
        CAncestorsTableStyle style;
        ASSERT_TRUE(style.SetFromSettingsString(Join(b))) << c.text;
        EXPECT_EQ(style.m_nSidewaysColumns, c.expected) << c.text;
    }
    {
        // Three generations with five sideways columns read back and are written unchanged.
        CAncestorsTableStyle written;
        written.m_nSidewaysColumns = 5;
        const CString text = written.GetSettingsString();
        CAncestorsTableStyle read;
        ASSERT_TRUE(read.SetFromSettingsString(text));
        EXPECT_EQ(read.m_nGenerationCount, 3);
        EXPECT_EQ(read.m_nSidewaysColumns, 5);
        EXPECT_STREQ(Split(read.GetSettingsString())[3], "5");
        EXPECT_TRUE(read.IsEqual(written));
    }
    CStringArray b = TableList("b", 3, "f");
    // Text that is not a number refuses the string; it is not taken as 0.
    b.Add("two");
    CAncestorsTableStyle style;
    EXPECT_FALSE(style.SetFromSettingsString(Join(b)));
}

TEST(AncestorsTableStyle, NegativeThicknessOrSpacingIsRefused)
{
    // Each pair has one negative length and one valid one, so both checks are exercised
    // separately. Deduction turns the literals into const char*, which gives the pairs the single
    // type the list needs.
    for (const auto& pair : {std::pair{"-0.01 in", "0.0025 in"}, std::pair{"0.005 in", "-1 mm"}}) {
        CStringArray c = TableList("c", 3, "f");
        c.Add("0");
        c.Add(pair.first);
        c.Add(pair.second);
        c.Add("#000000");
        CAncestorsTableStyle style;
        EXPECT_FALSE(style.SetFromSettingsString(Join(c))) << pair.first << pair.second;
    }
}

TEST(AncestorsTableStyle, EqualityAndCopyCoverTheTableMembers)
{
    CAncestorsTableStyle a;
    CAncestorsTableStyle b;
    EXPECT_TRUE(a.IsEqual(b));
    b.m_spacing.FromDouble(0.01);
    EXPECT_FALSE(a.IsEqual(b));
    // The spacing is the one difference at this point, so equality afterwards shows that
    // CopyTableFrom carries it over.
    a.CopyTableFrom(b);
    EXPECT_TRUE(a.IsEqual(b));
    b.m_lineColour = RGB(1, 2, 3);
    EXPECT_FALSE(a.IsEqual(b));
    b.m_bGenderCoded = 1;
    // By now b differs from a default style in spacing, line colour and gender coding, and both
    // the copy constructor and the assignment have to reproduce that.
    CAncestorsTableStyle copy(b);
    EXPECT_TRUE(copy.IsEqual(b));
    a = b;
    EXPECT_TRUE(a.IsEqual(b));
}
