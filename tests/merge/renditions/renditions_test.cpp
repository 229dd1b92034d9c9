// The renditions' settings strings in every version, element count and bad value; lengths
// in any unit; the case conversions with the not-given text; the multiline join; scaling.
#include "core/text/compact_list.h"
#include "merge/renditions/flag_graphic.h"
#include "merge/renditions/renditions.h"
#include "values/locale/value_preferences.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Builds the strings with the encoder the settings use, so a list can itself be an item of another
// list, as in kBase. The inner string is a temporary that lives until the end of the full
// expression, long enough for the outer call to read it.
CString List(std::initializer_list<const char*> items)
{
    CStringArray list;
    for (const char* item : items)
        list.Add(item);
    return EncodeStringList(list);
}

// The rendition base's string: "b", the interface's "a", the reserved word.
const CString kBase = List({"b", List({"a"}), "0"});

// The unit ReadUnits reports, looked up at each call, so a test can switch units after SetUp has
// installed the readers.
int g_units = 0;
int ReadUnits(const char* key, int defaultValue)
{
    return CString(key) == "MeasurementUnits" ? g_units : defaultValue;
}
CString ReadNoString(const char*, const char* defaultValue)
{
    return defaultValue;
}

class RenditionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset for each test, because one of them leaves the unit at centimetres and the expected
        // strings elsewhere are in inches.
        g_units = 0;
        SetValuePreferenceReaders({ReadUnits, ReadNoString});
    }
    void TearDown() override { SetValuePreferenceReaders({}); }
};

// The renditions hold lengths in inches whatever unit they were read in, so the tests can compare
// plain numbers.
double Inches(const DecimalValue& value)
{
    return value.ToDouble();
}

TEST_F(RenditionTest, FlagDefaultsDrawATickForTrueOnlyAndTheirStringReadsBack)
{
    CBoolRendition flag;
    // The order is version, base, then the marks for true, false and not given.
    EXPECT_EQ(List({"a", kBase, "0", "2", "2"}), flag.GetSettingsString());
    EXPECT_EQ(kFlagGraphicTick, flag.GraphicFor(1));
    EXPECT_EQ(kFlagGraphicNothing, flag.GraphicFor(0));
    // Only 1 and 0 count as true and false; any other value takes the not-given mark.
    for (int notGiven : {2, -1, 7})
        EXPECT_EQ(kFlagGraphicNothing, flag.GraphicFor(notGiven));

    // Codes 1, 3 and 5 are all different, so marks read in the wrong order would fail below. The
    // 17 shows that the base's reserved word is kept rather than replaced by 0.
    ASSERT_TRUE(flag.SetFromSettingsString(List({"a", List({"b", List({"a"}), "17"}), "1", "3", "5"})));
    EXPECT_EQ(17u, flag.m_nReserved);
    EXPECT_EQ(kFlagGraphicCross, flag.GraphicFor(1));
    EXPECT_EQ(kFlagGraphicStrikeout, flag.GraphicFor(0));
    EXPECT_EQ(kFlagGraphicBlackout, flag.GraphicFor(2));
    CBoolRendition copy;
    copy.CopyFrom(flag);
    EXPECT_TRUE(copy.IsEqual(flag));
    CBoolRendition again;
    ASSERT_TRUE(again.SetFromSettingsString(flag.GetSettingsString()));
    EXPECT_TRUE(again.IsEqual(flag));
}

TEST_F(RenditionTest, FlagStringsOfAnyOtherFormAreRefused)
{
    const char* const refused[] = {
        "",
        "not a list",
    };
    CBoolRendition flag;
    for (const char* text : refused)
        EXPECT_FALSE(flag.SetFromSettingsString(text)) << text;
    // Each entry differs from the valid default string in one respect, so a string that gets
    // accepted points straight at the check that let it through.
    const CString bad[] = {
        List({"a", kBase, "0", "2"}),                              // 4 elements
        List({"a", kBase, "0", "2", "2", "2"}),                    // 6
        List({"b", kBase, "0", "2", "2"}),                         // no version "b"
        List({"a", kBase, "6", "2", "2"}),                         // code above 5
        List({"a", kBase, "0", "-1", "2"}),                        // below 0
        List({"a", kBase, "0", "2", "x"}),                         // no number
        List({"a", List({"c", List({"a"}), "0"}), "0", "2", "2"}), // bad base
    };
    for (const CString& text : bad) {
        EXPECT_FALSE(flag.SetFromSettingsString(text)) << text.GetString();
    }
}

TEST_F(RenditionTest, TextDefaultsAndVersionsAAndB)
{
    CTextRendition text;
    EXPECT_EQ(List({"b", kBase, "0.25 in", "0.1 in", "", "0", "n"}), text.GetSettingsString());

    // "a" has no case letter: the case stays Unchanged.
    ASSERT_TRUE(text.SetFromSettingsString(List({"a", kBase, "0.5", "0.2 in", "n/a", "2147483648"})));
    EXPECT_DOUBLE_EQ(0.5, Inches(text.m_CellSize));
    EXPECT_DOUBLE_EQ(0.2, Inches(text.m_CellGap));
    EXPECT_EQ(CString("n/a"), text.m_strNotGiven);
    // 2147483648 is 2 to the power 31, one more than a signed 32-bit number holds, so the flags
    // have to be read as unsigned.
    EXPECT_EQ(kTextRenditionCells, text.m_nFlags);
    EXPECT_EQ(0, text.m_nCase);

    ASSERT_TRUE(text.SetFromSettingsString(List({"b", kBase, "6.35 mm", "0.1", "", "0", "T"})));
    EXPECT_DOUBLE_EQ(0.25, Inches(text.m_CellSize));
    EXPECT_EQ(4, text.m_nCase); // letters read in any case

    // Version "a" takes exactly 6 elements and "b" exactly 7; a wrong count is refused even when
    // each element could be read.
    const CString bad[] = {
        List({"a", kBase, "0.25", "0.1", "", "0", "n"}),  // "a" with 7
        List({"b", kBase, "0.25", "0.1", "", "0"}),       // "b" with 6
        List({"c", kBase, "0.25", "0.1", "", "0", "n"}),  // no "c"
        List({"b", kBase, "0.25", "0.1", "", "-1", "n"}), // flags not unsigned
        List({"b", kBase, "0.25", "0.1", "", "0", "q"}),  // no such case
        List({"b", kBase, "0.25", "0.1", "", "0", ""}),
    };
    for (const CString& s : bad)
        EXPECT_FALSE(text.SetFromSettingsString(s)) << s.GetString();
}

TEST_F(RenditionTest, LengthsReadInTheirOwnUnitOrTheCurrentOne)
{
    // Changes only lengths without a unit and the way lengths are written; "6.35 mm" and "0.25 in"
    // must still both read as a quarter inch.
    g_units = 2; // centimetres
    CTextRendition text;
    ASSERT_TRUE(text.SetFromSettingsString(List({"b", kBase, "6.35 mm", "0.25 in", "", "0", "n"})));
    EXPECT_DOUBLE_EQ(0.25, Inches(text.m_CellSize));
    EXPECT_DOUBLE_EQ(0.25, Inches(text.m_CellGap));
    ASSERT_TRUE(text.SetFromSettingsString(List({"b", kBase, "2.54", "18 PT", "", "0", "n"})));
    EXPECT_DOUBLE_EQ(1.0, Inches(text.m_CellSize)); // a bare number in the current unit
    // 18 points at 72 to the inch, with the unit in capitals. The same length is written back
    // below as 0.25 * 2.54 = 0.635 cm, so one rendition gives different strings under different
    // units.
    EXPECT_DOUBLE_EQ(0.25, Inches(text.m_CellGap));
    // Written in the current unit.
    EXPECT_EQ(List({"b", kBase, "2.54 cm", "0.635 cm", "", "0", "n"}), text.GetSettingsString());
}

TEST_F(RenditionTest, MultiTextVersionsKeepTheDefaultsOfWhatTheyLack)
{
    CMultiTextRendition multi;
    // After the base come cell width, horizontal gap, height, vertical gap, not-given text, flags,
    // join text and case letter.
    EXPECT_EQ(List({"c", kBase, "0.25 in", "0.1 in", "0.25 in", "0.2 in", "", "0", ", ", "n"}),
              multi.GetSettingsString());

    // Version "a" ends at the flags, so the join text and the case stay at their defaults. The
    // four lengths differ, so the height proves to be the third; 268435456 is 2 to the power 28,
    // the lined mark.
    ASSERT_TRUE(multi.SetFromSettingsString(List({"a", kBase, "1", "2", "3", "4", "x", "268435456"})));
    EXPECT_DOUBLE_EQ(3.0, Inches(multi.m_CellHeight));
    EXPECT_EQ(kMultiTextLined, multi.m_nFlags);
    EXPECT_EQ(CString(", "), multi.m_strJoinText);
    EXPECT_EQ(0, multi.m_nCase);

    // Version "b" adds the join text as its ninth element but has no case letter.
    ASSERT_TRUE(multi.SetFromSettingsString(List({"b", kBase, "1", "2", "3", "4", "", "0", " / "})));
    EXPECT_EQ(CString(" / "), multi.m_strJoinText);
    EXPECT_EQ(0, multi.m_nCase);

    ASSERT_TRUE(multi.SetFromSettingsString(List({"c", kBase, "1", "2", "3", "4", "", "0", "+", "o"})));
    EXPECT_EQ(5, multi.m_nCase);
    CMultiTextRendition again;
    ASSERT_TRUE(again.SetFromSettingsString(multi.GetSettingsString()));
    EXPECT_TRUE(again.IsEqual(multi));

    // The counts are 8 for "a", 9 for "b" and 10 for "c", so each of the first three strings has
    // the right count for a neighbouring version only.
    const CString bad[] = {
        List({"a", kBase, "1", "2", "3", "4", "", "0", ", "}),      // "a" with 9
        List({"b", kBase, "1", "2", "3", "4", "", "0"}),            // "b" with 8
        List({"c", kBase, "1", "2", "3", "4", "", "0", ", "}),      // "c" with 9
        List({"c", kBase, "1", "2", "3", "4", "", "0", ", ", "z"}), // bad case
        List({"c", kBase, "1", "2", "3", "4", "", "x", ", ", "n"}), // bad flags
    };
    for (const CString& s : bad)
        EXPECT_FALSE(multi.SetFromSettingsString(s)) << s.GetString();
}

TEST_F(RenditionTest, CaseConversionsApplyToTheNotGivenTextToo)
{
    CTextRendition text;
    // Code 4 raises the first letter of each word, where a hyphen starts a new word and an
    // apostrophe does not. Code 3 raises only the first letter of the whole text, even after a
    // full stop, and code 5 swaps the case of each letter.
    struct Case {
        int code;
        const char* value;
        const char* shown;
    } const cases[] = {
        {4, "mary-jane o'neil", "Mary-Jane O'neil"},
        {4, "don't", "Don't"},
        {3, "BLACK. WHITE", "Black. white"},
        {1, "", "N/A"}, // the not-given text n/a in upper case
        {0, "MiXeD", "MiXeD"},
        {2, "MiXeD", "mixed"},
        {5, "MiXeD 1", "mIxEd 1"},
    };
    text.m_strNotGiven = "n/a";
    for (const Case& c : cases) {
        text.m_nCase = c.code;
        EXPECT_EQ(CString(c.shown), text.PrepareText(c.value)) << c.value;
    }
}

TEST_F(RenditionTest, JoinedLinesMakeOneLineOutsideCellsMode)
{
    CMultiTextRendition multi;
    multi.m_nFlags = kMultiTextJoinLines;
    EXPECT_EQ(CString("12 High St, Leeds"), multi.PrepareText("12 High St\nLeeds\n"));
    // A carriage return and line feed count as one break, and the break at the end adds no
    // trailing separator.
    EXPECT_EQ(CString("12 High St, Leeds"), multi.PrepareText("12 High St\r\nLeeds\r\n"));
    // Without the join mark the text passes through untouched, its last line break included.
    multi.m_nFlags = 0;
    EXPECT_EQ(CString("12 High St\nLeeds\n"), multi.PrepareText("12 High St\nLeeds\n"));
    // In cells mode the cell painter joins them itself.
    multi.m_nFlags = kMultiTextJoinLines | kMultiTextCells;
    EXPECT_EQ(CString("12 High St\nLeeds\n"), multi.PrepareText("12 High St\nLeeds\n"));
}

TEST_F(RenditionTest, ScalingMultipliesWidthsByXAndHeightsByY)
{
    CTextRendition text;
    // In a single row of cells both lengths are widths, so 0.25 and 0.1 are doubled and the
    // vertical factor 3 leaves no trace.
    text.Scale(2, 3);
    EXPECT_DOUBLE_EQ(0.5, Inches(text.m_CellSize));
    EXPECT_DOUBLE_EQ(0.2, Inches(text.m_CellGap));
    CMultiTextRendition multi;
    // The factors differ, so a mixed-up axis shows: 0.25 and 0.1 times 2 across, 0.25 and 0.2
    // times 3 down.
    multi.Scale(2, 3);
    EXPECT_DOUBLE_EQ(0.5, Inches(multi.m_CellWidth));
    EXPECT_DOUBLE_EQ(0.2, Inches(multi.m_CellGapX));
    EXPECT_DOUBLE_EQ(0.75, Inches(multi.m_CellHeight));
    EXPECT_DOUBLE_EQ(0.6, Inches(multi.m_CellGapY));
    // Kept to 8 decimals: a third of a quarter inch.
    multi.Scale(1, 1.0 / 9);
    // 0.75 / 9 = 0.08333..., compared as text because a comparison of doubles would not show where
    // the decimals are cut.
    EXPECT_EQ(CString("0.08333333"), multi.m_CellHeight.ToText());
}

} // namespace
