/*
 * Checks how a form's page settings turn into an encoded list of texts and back. The tests write
 * settings, decode the list, alter or shorten it, encode it again and read it into another object,
 * so positions in the list stand for fields throughout. The first element is a version letter
 * which fixes the element count. Lengths are written in the units in force at that moment, so
 * tests that look at them choose the units first.
 */
#include "core/text/compact_list.h"
#include "forms/model/page_settings.h"
#include "tests/forms/forms_fixture.h"

namespace {

// Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value; a
// failed decode is reported and the caller still gets the list.
CStringArray Decode(const CString& text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 100));
    return list;
}

// Settings with every field away from its default.
CFormPageSettings Busy()
{
    // The commas, tildes, angle brackets and line break in these texts must survive the list
    // encoding for the round trip to compare equal.
    CFormPageSettings s;
    s.m_strPrinterConfig = "Labels, 3 across";
    s.m_nWatermarkIsFile = 0;
    s.m_strWatermarkFile = "paws.png";
    s.m_strWatermarkField = "<PictureFileName1>";
    s.m_nMarginMode = 1;
    s.m_nAlignment = 7;
    s.m_nTiling = 1;
    s.m_nStretch = 0;
    s.m_nPrintColours = 3;
    s.m_nPrintSmoothing = 1;
    s.m_nScreenColours = 4;
    s.m_nScreenSmoothing = 0;
    s.m_nScreenUsesPrintSettings = 1;
    s.m_magnification.FromDouble(150.5);
    s.m_nDpi = 300;
    s.m_strPageNumbers = "2-4,7";
    s.m_shiftX.FromDouble(0.25);
    s.m_shiftY.FromDouble(-0.125);
    s.m_nBleed = 1;
    s.m_strNote = "Print on ~animal~ cards\r\nsecond line";
    s.m_strNoteKey = "Form_Watermark";
    s.m_border = *FindStandardFrameStyle("Frame - Double Line");
    s.m_fade.FromDouble(20);
    s.m_colour = RGB(0, 0, 255);
    s.m_nTransparent = 1;
    return s;
}

} // namespace

TEST_F(FormsTest, DefaultPageSettingsWriteTheirTwentyEightTexts)
{
    CFormPageSettings s;
    CStringArray list = Decode(s.GetSettingsString());
    const char* expected[28] = {"h", "",  "t", "",          "",   "0",  "c",       "n",  "t",    "",
                                "a", "f", "",  "a",         "t",  "f",  "100%",    "1-", "0 in", "0 in",
                                "f", "",  "",  "a2,2:1,d0", "72", "0%", "Default", "f"};
    // The size must hold before the loop indexes the list, so a mismatch ends the test here.
    ASSERT_EQ(list.GetSize(), 28);
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(list[i], expected[i]) << "element " << i;
}

TEST_F(FormsTest, PageSettingsReadBackEqualAcrossAChangeOfUnits)
{
    const CFormPageSettings busy = Busy();
    // Written in points and read under inches: 0.25 in becomes 18 pt and -0.125 in becomes -9 pt.
    // Each text carries its unit, so the later change of units does not alter the lengths.
    UseUnits(3);
    const CString text = busy.GetSettingsString();
    CStringArray list = Decode(text);
    EXPECT_EQ(list[18], "18 pt");
    EXPECT_EQ(list[19], "-9 pt");
    EXPECT_EQ(list[26], "#0000ff");
    EXPECT_EQ(list[6], "se");
    EXPECT_EQ(list[10], "f");
    EXPECT_EQ(list[13], "d");
    UseUnits(0);
    CFormPageSettings back;
    ASSERT_TRUE(back.SetFromSettingsString(text));
    EXPECT_TRUE(back.IsEqual(busy));
    EXPECT_EQ(back.m_colour, 0x00FF0000u);
    EXPECT_EQ(back.m_shiftY.ToDouble(), -0.125);
}

TEST_F(FormsTest, PageSettingsVersionsAreExactInTheirCounts)
{
    const CStringArray full = Decode(Busy().GetSettingsString());
    struct Version {
        char letter;
        int count;
    } versions[] = {{'a', 2}, {'b', 5}, {'c', 6}, {'d', 23}, {'e', 24}, {'f', 25}, {'g', 27}, {'h', 28}};
    // Each version is a prefix of the full list under its own letter. Element 23 is the border, so
    // 'd' with 23 elements (0 to 22) leaves it at the default and 'e' with 24 sets it.
    for (const Version& v : versions) {
        CStringArray list;
        list.Add(CString(v.letter));
        for (int i = 1; i < v.count; ++i)
            list.Add(full[i]);
        CFormPageSettings s;
        ASSERT_TRUE(s.SetFromSettingsString(EncodeStringList(list))) << v.letter;
        EXPECT_EQ(s.m_strPrinterConfig, "Labels, 3 across") << v.letter;
        // What the version does not hold keeps its default.
        EXPECT_EQ(s.m_strWatermarkFile, v.count > 3 ? "paws.png" : "") << v.letter;
        EXPECT_EQ(s.m_nMarginMode, v.count > 5 ? 1u : 0u) << v.letter;
        EXPECT_EQ(s.m_border.IsEqual(CFrameStyle()), v.count <= 23) << v.letter;
        EXPECT_EQ(s.m_nDpi, v.count > 24 ? 300 : 72) << v.letter;
        EXPECT_EQ(s.m_colour, v.count > 26 ? 0x00FF0000u : 0xFF000000u) << v.letter;
        EXPECT_EQ(s.m_nTransparent != 0, v.count > 27) << v.letter;
        // One element more is no version at all.
        list.Add("t");
        // Letter and count must agree: 'b' with six elements is refused although six is right for
        // 'c'. The count is judged before any field is stored, unlike a bad element.
        CFormPageSettings other;
        EXPECT_FALSE(other.SetFromSettingsString(EncodeStringList(list))) << v.letter;
        EXPECT_TRUE(other.IsEqual(CFormPageSettings())) << "left at the defaults";
    }
    CFormPageSettings s;
    CStringArray i = full;
    i[0] = "i";
    EXPECT_FALSE(s.SetFromSettingsString(EncodeStringList(i)));
    EXPECT_FALSE(s.SetFromSettingsString(""));
}

TEST_F(FormsTest, PageSettingsSkipTheRetiredElements)
{
    CStringArray list = Decode(CFormPageSettings().GetSettingsString());
    // Cut to the 23 elements of version 'd'; positions 9 and 12 then accept any of these texts
    // without failing the read.
    list.SetSize(23);
    list[0] = "d";
    list[9] = "a";
    list[12] = "anything";
    CFormPageSettings s;
    EXPECT_TRUE(s.SetFromSettingsString(EncodeStringList(list)));
}

TEST_F(FormsTest, PageSettingsKeepWhatWasReadBeforeABadElement)
{
    CStringArray list = Decode(Busy().GetSettingsString());
    // Fields are stored in list order, so elements 1 to 6 are already taken when the tiling code
    // at 7 fails, and the later ones keep their defaults.
    list[7] = "x";
    CFormPageSettings s;
    EXPECT_FALSE(s.SetFromSettingsString(EncodeStringList(list)));
    EXPECT_EQ(s.m_strPrinterConfig, "Labels, 3 across");
    EXPECT_EQ(s.m_nWatermarkIsFile, 0);
    EXPECT_EQ(s.m_nAlignment, 7);
    EXPECT_EQ(s.m_nTiling, 0) << "not read";
    EXPECT_EQ(s.m_nStretch, 1) << "not read";
    EXPECT_EQ(s.m_nDpi, 72) << "not read";

    list = Decode(Busy().GetSettingsString());
    // Letter codes and the default colour's word are read without regard to case.
    list[26] = "DEFAULT";
    list[6] = "SE";
    list[7] = "W";
    list[10] = "F";
    ASSERT_TRUE(s.SetFromSettingsString(EncodeStringList(list)));
    EXPECT_EQ(s.m_colour, 0xFF000000u);
    EXPECT_EQ(s.m_nAlignment, 7);
    EXPECT_EQ(s.m_nTiling, 1);
    EXPECT_EQ(s.m_nPrintColours, 3);
    for (int element : {5, 10, 24}) {
        CStringArray bad = Decode(Busy().GetSettingsString());
        bad[element] = "x";
        EXPECT_FALSE(s.SetFromSettingsString(EncodeStringList(bad))) << element;
    }
}

TEST_F(FormsTest, PageSettingsWriteOutOfRangeCodesAsTheFirstChoice)
{
    CFormPageSettings s;
    s.m_nTiling = 7;
    s.m_nAlignment = 12;
    // The fallback is the first choice, not the default: untouched print colours are written "a",
    // but 9 is written "1".
    s.m_nPrintColours = 9;
    CStringArray list = Decode(s.GetSettingsString());
    EXPECT_EQ(list[7], "n");
    EXPECT_EQ(list[6], "c");
    EXPECT_EQ(list[10], "1");
}

TEST_F(FormsTest, PageSettingsCompareFlagsAsBooleans)
{
    CFormPageSettings a, b;
    b.m_nMarginMode = 1;
    EXPECT_FALSE(a.IsEqual(b));
    b = a;
    // Any nonzero flag value counts as true, so 2 equals the default here.
    b.m_nWatermarkIsFile = 2;
    EXPECT_TRUE(a.IsEqual(b));
    b.m_strNote = "note";
    EXPECT_FALSE(a.IsEqual(b));
    b = Busy();
    b = b;
    EXPECT_TRUE(b.IsEqual(Busy()));
}
