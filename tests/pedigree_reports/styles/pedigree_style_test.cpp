// The pedigree layout and style: defaults, copies, comparison and the settings strings.
#include "core/text/compact_list.h"
#include "pedigree_reports/styles/pedigree_style.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Encodes the parts as one list string, the form in which settings are stored. A part may itself
// be an encoded list, as the layout is inside a style string.
CString Join(std::initializer_list<const char*> parts)
{
    CStringArray list;
    for (const char* part : parts)
        list.Add(part);
    return EncodeStringList(list);
}

// The reverse of Join. A string that cannot be decoded fails the test but does not stop it, so
// callers that index the result check its size first where it matters.
CStringArray Split(const CString& text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 1000));
    return list;
}

// A layout string of `count` generations in version d, every share and detail given.
CString LayoutOfCount(int count, const char* share = "0%")
{
    // The list holds the version, the count, a share and details for each generation, and the main
    // share: 2 * count + 3 elements, so 5 for one generation and 67 for 32.
    CStringArray list;
    list.Add("d");
    list.Add(std::to_string(count).c_str());
    const CString details = DisplayStyle().ToText();
    for (int i = 0; i < count; ++i) {
        list.Add(share);
        list.Add(details);
    }
    // The main share always closes the list.
    list.Add("0%");
    return EncodeStringList(list);
}
} // namespace

TEST(PedigreeLayout, DefaultsAndTheirString)
{
    CPedigreeLayout layout;
    EXPECT_EQ(layout.m_nGenerationCount, 4);
    // The default variant: titles for the near generations, the variety for all four.
    EXPECT_TRUE(layout.m_details[0].HasOption(232));
    // Option 231 takes the place of 232 from one near generation to a farther one, so both are
    // checked.
    EXPECT_TRUE(layout.m_details[2].HasOption(231));
    EXPECT_FALSE(layout.m_details[2].HasOption(232));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(layout.m_details[static_cast<std::size_t>(i)].HasOption(68)) << i;
    // Generation 4 is the first beyond the count; the defaults leave it as a plain DisplayStyle.
    EXPECT_EQ(layout.m_details[4], DisplayStyle());
    EXPECT_EQ(layout.m_details[4].m_position, 8);

    const CStringArray list = Split(layout.GetSettingsString());
    // Version, count, four pairs and the main share: 2 + 2 * 4 + 1 = 11.
    ASSERT_EQ(list.GetSize(), 11);
    EXPECT_STREQ(list[0], "d");
    EXPECT_STREQ(list[1], "4");
    for (int i = 0; i < 4; ++i) {
        // Generation i has its share at 2 + 2i and its details at 3 + 2i, so generation 3 ends at
        // 9 and the main share follows at 10.
        EXPECT_STREQ(list[2 + 2 * i], "0%");
        EXPECT_EQ(list[3 + 2 * i], layout.m_details[static_cast<std::size_t>(i)].ToText());
    }
    EXPECT_STREQ(list[10], "0%");
}

TEST(PedigreeLayout, GenerationCounts)
{
    CPedigreeLayout layout;
    // Count 0: three elements, no generation in use.
    ASSERT_TRUE(layout.SetFromSettingsString(Join({"d", "0", "12%"})));
    EXPECT_EQ(layout.m_nGenerationCount, 0);
    EXPECT_EQ(layout.GetUsedGenerationCount(), 0);
    EXPECT_EQ(Split(layout.GetSettingsString()).GetSize(), 3);
    layout.ApplyDefaultDetails(0x21); // nothing to do, nothing indexed below zero

    // 32 is the largest count accepted; 33 is refused below.
    ASSERT_TRUE(layout.SetFromSettingsString(LayoutOfCount(32)));
    EXPECT_EQ(Split(LayoutOfCount(32)).GetSize(), 67);
    EXPECT_EQ(layout.m_nGenerationCount, 32);
    layout.ApplyDefaultDetails(2);
    // The default details do not reach the last of 32 generations, whose option masks stay empty
    // of any additions.
    EXPECT_TRUE(layout.m_details[31].m_masks == DisplayStyle().m_masks);

    // The count must be plain digits from 0 to 32: no sign, no space before or after, no trailing
    // letter, and not empty.
    for (const char* count : {"33", "-1", "+4", " 4", "4 ", "04x", "", "100"}) {
        CStringArray list;
        list.Add("d");
        list.Add(count);
        // Three elements are what a count of 0 needs, so a reader that took the empty text for 0
        // would wrongly find this list complete.
        list.Add("0%");
        EXPECT_FALSE(layout.SetFromSettingsString(EncodeStringList(list))) << "'" << count << "'";
        // A refused string may already have changed the count, so what matters is that the number
        // used as a bound stays within the 32 generations.
        EXPECT_LE(layout.GetUsedGenerationCount(), 32);
    }
    // A count that reads but an element count that does not fit.
    EXPECT_FALSE(layout.SetFromSettingsString(Join({"d", "2", "0%"})));
    // A count of 2 needs seven elements and three are given, so the read fails after the count has
    // been stored.
    EXPECT_EQ(layout.m_nGenerationCount, 2); // stored at once, as the reader found it
    // The element count is right for 0 generations here; the unknown version letter alone causes
    // the refusal.
    EXPECT_FALSE(layout.SetFromSettingsString(Join({"e", "0", "0%"})));
    EXPECT_FALSE(layout.SetFromSettingsString(Join({"d"})));
    EXPECT_FALSE(layout.SetFromSettingsString(""));
}

TEST(PedigreeLayout, OlderVersions)
{
    CPedigreeLayout layout;
    // "a": a decimal 32-bit mask; "b": one hex mask; "c": four hex masks.
    ASSERT_TRUE(layout.SetFromSettingsString(Join({"a", "1", "10%", "513", "5%"})));
    // 513 is 512 + 1, so bits 9 and 0 are set. Option 68 lies beyond the one mask this version has
    // and stays off.
    EXPECT_TRUE(layout.m_details[0].HasOption(0));
    EXPECT_TRUE(layout.m_details[0].HasOption(9));
    EXPECT_FALSE(layout.m_details[0].HasOption(68));
    EXPECT_EQ(layout.m_shares[0].whole, 10u);
    EXPECT_EQ(layout.m_mainShare.whole, 5u);
    ASSERT_TRUE(layout.SetFromSettingsString(Join({"b", "1", "0%", "8000000000000001", "0%"})));
    // The highest and lowest bits of a 64-bit mask: the leading 8 gives option 63 and the final 1
    // option 0.
    EXPECT_TRUE(layout.m_details[0].HasOption(63));
    EXPECT_TRUE(layout.m_details[0].HasOption(0));

    const CString c = Join({"c", "2", "50%", "1", "0", "0", "10", "25%", "0", "2", "0", "0", "0%"});
    // Version c has a share and four masks for each generation: 2 + 5 * 2 + 1 = 13 elements.
    EXPECT_EQ(Split(c).GetSize(), 13);
    ASSERT_TRUE(layout.SetFromSettingsString(c));
    EXPECT_TRUE(layout.m_details[0].HasOption(0));
    // Each mask covers 64 options. The fourth mask of the first generation is hexadecimal 10, bit
    // 4, which makes option 3 * 64 + 4 = 196.
    EXPECT_TRUE(layout.m_details[0].HasOption(196));
    // Bit 1 of the second mask: 64 + 1 = 65.
    EXPECT_TRUE(layout.m_details[1].HasOption(65));
    EXPECT_EQ(layout.m_shares[1].whole, 25u);
    // Seven elements are a version d count of 2, not a version c one.
    EXPECT_FALSE(layout.SetFromSettingsString(Join({"c", "2", "50%", "1", "25%", "2", "0%"})));
    // A mask that is not a number fails the whole string, unlike the share "abc" in the next test,
    // which reads as 0.
    EXPECT_FALSE(layout.SetFromSettingsString(Join({"a", "1", "10%", "x", "5%"})));
}

TEST(PedigreeLayout, Shares)
{
    CPedigreeLayout layout;
    ASSERT_TRUE(layout.SetFromSettingsString(LayoutOfCount(1, "33.33333%")));
    EXPECT_EQ(layout.m_shares[0].whole, 33u);
    // The fraction is held in hundred-thousandths, so .33333 is 33333.
    EXPECT_EQ(layout.m_shares[0].fraction, 33333u);
    EXPECT_STREQ(Split(layout.GetSettingsString())[2], "33.33333%");

    // Text without any number is accepted as a share of 0 and is written back as "0%", not as it
    // was given.
    ASSERT_TRUE(layout.SetFromSettingsString(LayoutOfCount(1, "abc")));
    EXPECT_EQ(layout.m_shares[0].whole, 0u);
    EXPECT_EQ(layout.m_shares[0].fraction, 0u);
    EXPECT_STREQ(Split(layout.GetSettingsString())[2], "0%");

    ASSERT_TRUE(layout.SetFromSettingsString(LayoutOfCount(1, "1.2.3")));
    EXPECT_EQ(layout.m_shares[0].whole, 1u);
    // Reading stops at the second point. The .2 before it becomes 20000 hundred-thousandths, and
    // the zeros are dropped again when it is written.
    EXPECT_EQ(layout.m_shares[0].fraction, 20000u);
    EXPECT_STREQ(Split(layout.GetSettingsString())[2], "1.2%");

    // A lone sign or a lone point is refused, where letters are taken as 0.
    EXPECT_FALSE(layout.SetFromSettingsString(LayoutOfCount(1, "-")));
    EXPECT_FALSE(layout.SetFromSettingsString(LayoutOfCount(1, ".")));

    CPedigreeLayout quarter;
    quarter.m_shares[0].FromDouble(25.0);
    // A whole share is written without a decimal point.
    EXPECT_STREQ(Split(quarter.GetSettingsString())[2], "25%");
}

TEST(PedigreeLayout, CopyAndCompare)
{
    CPedigreeLayout a, b;
    EXPECT_TRUE(a.IsEqual(b));
    // A difference beyond the generation count still counts.
    b.m_details[10].SetOption(5);
    EXPECT_FALSE(a.IsEqual(b));
    a = b;
    EXPECT_TRUE(a.IsEqual(b));
    // Shares compare by value whatever their decimals.
    DecimalValue two(2);
    two.whole = 50;
    a.m_shares[0] = two;
    b.m_shares[0].FromDouble(50.0);
    EXPECT_TRUE(a.IsEqual(b));
    // The main share belongs to the comparison as the shares of the generations do.
    b.m_mainShare.FromDouble(1.0);
    EXPECT_FALSE(a.IsEqual(b));
    CPedigreeLayout copy(b);
    EXPECT_TRUE(copy.IsEqual(b));
    // Source and target are the same object here, and the assignment must leave its contents as
    // they were.
    const CPedigreeLayout& self = copy;
    copy = self;
    EXPECT_TRUE(copy.IsEqual(b));
}

TEST(PedigreeStyle, DefaultStringAndCopies)
{
    CPedigreeStyle style;
    const CStringArray list = Split(style.GetSettingsString());
    ASSERT_EQ(list.GetSize(), 9);
    EXPECT_STREQ(list[0], "b");
    // The whole layout string is a single element of the style string: a list inside a list, which
    // the outer decoding leaves encoded.
    EXPECT_EQ(list[1], style.CPedigreeLayout::GetSettingsString());
    // In order: titles flag, title background, gender coding, male, female and ancestor colours,
    // title text colour. The reader relies on these positions.
    const char* tail[] = {"t", "Default", "f", "#7d9ec0", "#ffc0cb", "Default", "Default"};
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ(list[2 + i], tail[i]) << i;

    CPedigreeStyle changed;
    changed.m_nGenerationCount = 6;
    changed.m_bGenderCoded = 1;
    changed.m_maleBackground = RGB(1, 2, 3);
    CPedigreeStyle copy(changed);
    EXPECT_TRUE(copy.IsEqual(changed));
    EXPECT_EQ(copy.m_nGenerationCount, 6);
    // CopyStyleFrom takes the style members only.
    CPedigreeStyle styleOnly;
    styleOnly.CopyStyleFrom(changed);
    EXPECT_EQ(styleOnly.m_maleBackground, RGB(1, 2, 3));
    // The count stays at the default 4 while the source has 6, so the two still differ although
    // their style members agree.
    EXPECT_EQ(styleOnly.m_nGenerationCount, 4);
    EXPECT_FALSE(styleOnly.IsEqual(changed));
}

TEST(PedigreeStyle, ReadsFlagsAndColours)
{
    const CString layout = CPedigreeLayout().GetSettingsString();
    CPedigreeStyle style;
    // Version a: eight elements, no label text colour.
    ASSERT_TRUE(style.SetFromSettingsString(
        Join({"a", layout, "F", "default", "i", "#C09E7D", "#ffc0cb", "DEFAULT"})));
    EXPECT_EQ(style.m_bGenerationLabels, 0);
    // Gender coding keeps the third state, 2, apart from 1; the flag is not reduced to on or off
    // when read.
    EXPECT_EQ(style.m_bGenderCoded, 2);
    EXPECT_EQ(style.m_maleBackground, RGB(0xc0, 0x9e, 0x7d));
    // "Default" is recognised in any case and is held as 0xFF000000, a value no RGB colour has.
    // The title text colour, absent from version a, ends up the same.
    EXPECT_EQ(style.m_generationLabelBackground, 0xFF000000u);
    EXPECT_EQ(style.m_ancestorBackground, 0xFF000000u);
    EXPECT_EQ(style.m_generationLabelTextColour, 0xFF000000u);
    // Gender coding of 2 is written "i" and is on, as 1 is.
    const CStringArray written = Split(style.GetSettingsString());
    // Element 4 is the gender coding, after the version, the layout, the titles flag and the title
    // background.
    EXPECT_STREQ(written[4], "i");
    CPedigreeStyle one;
    ASSERT_TRUE(one.SetFromSettingsString(style.GetSettingsString()));
    // The comparison asks only whether gender coding is on, so 1 and 2 are equal to it even though
    // they are written differently.
    one.m_bGenderCoded = 1;
    EXPECT_TRUE(one.IsEqual(style));

    CPedigreeStyle lower;
    ASSERT_TRUE(lower.SetFromSettingsString(
        Join({"b", layout, "t", "Default", "f", "#c09e7d", "#ffc0cb", "Default", "#010203"})));
    // Hexadecimal digits may be in either case: #C09E7D above and #c09e7d here give one colour.
    EXPECT_EQ(lower.m_maleBackground, style.m_maleBackground);
    EXPECT_EQ(lower.m_generationLabelTextColour, RGB(1, 2, 3));

    // Every tri-state letter.
    struct Flag {
        const char* text;
        int value;
    };
    // Each state has a digit and letters in both cases: three spellings of off, on and the third
    // state beyond their capitals' lower-case forms.
    for (const Flag f : {Flag{"0", 0}, Flag{"F", 0}, Flag{"N", 0}, Flag{"f", 0}, Flag{"n", 0}, Flag{"1", 1},
                         Flag{"T", 1}, Flag{"Y", 1}, Flag{"t", 1}, Flag{"y", 1}, Flag{"2", 2}, Flag{"I", 2},
                         Flag{"U", 2}, Flag{"i", 2}, Flag{"u", 2}}) {
        CPedigreeStyle s;
        ASSERT_TRUE(s.SetFromSettingsString(Join({"b", layout, f.text, "Default", "f", "#000000", "#000000",
                                                  "Default", "Default"})))
            << f.text;
        EXPECT_EQ(s.m_bGenerationLabels, f.value) << f.text;
    }

    // Each entry departs from an acceptable string in one respect, and "why" names it when the
    // test fails. The first two have the element count of the other version: a takes 8 and b takes
    // 9.
    const struct {
        CString text;
        const char* why;
    } bad[] = {
        {Join({"a", layout, "t", "Default", "f", "#c09e7d", "#ffc0cb", "Default", "Default"}), "a with 9"},
        {Join({"b", layout, "t", "Default", "f", "#c09e7d", "#ffc0cb", "Default"}), "b with 8"},
        {Join({"b", layout, "t", "Default", "f", "#c09e7", "#ffc0cb", "Default", "Default"}), "six characters"},
        {Join({"b", layout, "t", "Default", "f", "#c09e7dd", "#ffc0cb", "Default", "Default"}), "eight characters"},
        {Join({"b", layout, "t", "Default", "f", "#c09e7g", "#ffc0cb", "Default", "Default"}), "not hexadecimal"},
        {Join({"b", layout, "t", "Default", "f", "c09e7d", "#ffc0cb", "Default", "Default"}), "no #"},
        {Join({"b", layout, "x", "Default", "f", "#c09e7d", "#ffc0cb", "Default", "Default"}), "flag x"},
        {Join({"b", layout, "tt", "Default", "f", "#c09e7d", "#ffc0cb", "Default", "Default"}), "flag tt"},
        {Join({"b", "x", "t", "Default", "f", "#c09e7d", "#ffc0cb", "Default", "Default"}), "layout"},
        {Join({"c", layout, "t", "Default", "f", "#c09e7d", "#ffc0cb", "Default", "Default"}), "version c"},
    };
    for (const auto& b : bad) {
        // A new style for each entry, since a failed read leaves partial values behind.
        CPedigreeStyle s;
        EXPECT_FALSE(s.SetFromSettingsString(b.text)) << b.why;
    }
    // What was read before a failure stays.
    CPedigreeStyle partial;
    EXPECT_FALSE(partial.SetFromSettingsString(
        Join({"b", layout, "f", "#010101", "t", "#zz0000", "#ffc0cb", "Default", "Default"})));
    // Elements are stored as they are read, so the titles flag, the title background and the
    // gender coding are kept although the male colour "#zz0000" then fails. A caller that must
    // keep its old style on failure has to read into another object.
    EXPECT_EQ(partial.m_bGenerationLabels, 0);
    EXPECT_EQ(partial.m_generationLabelBackground, RGB(1, 1, 1));
    EXPECT_EQ(partial.m_bGenderCoded, 1);
}

TEST(PedigreeStyle, WrittenStyleReadsBackEqual)
{
    CPedigreeStyle style;
    style.m_nGenerationCount = 5;
    // The count is set first, because the default details depend on it.
    style.ApplyDefaultDetails(0x61);
    // A third of 100 has no exact decimal form. The share must therefore already be held in the
    // decimals the string can carry, or it would not read back equal.
    style.m_shares[2].FromDouble(100.0 / 3.0);
    style.m_generationLabelTextColour = RGB(10, 20, 30);
    CPedigreeStyle read;
    ASSERT_TRUE(read.SetFromSettingsString(style.GetSettingsString()));
    EXPECT_TRUE(read.IsEqual(style));
    // Comparing the strings as well catches what IsEqual passes over, such as a gender coding of 1
    // against 2.
    EXPECT_EQ(read.GetSettingsString(), style.GetSettingsString());
}
