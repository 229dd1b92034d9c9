/*
 * Checks how Windows-1252 texts are compared, searched, folded to plain letters and converted to
 * other encodings. Comparing and searching map one byte to one byte, so sharp s counts as a single
 * s, while folding a text can write two letters and make it longer. Whole-text comparisons give
 * -1, 0 or 1, and counted ones from the start give the difference of the two mapped codes.
 * MatchText and CompareText offer the same rules through flags. The tests share no state and can
 * run in any order.
 */
#include "core/text/folding.h"
#include "core/text/text_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

// Texts are Windows-1252; the escapes below are its codes.
namespace {
// For results of which just the direction matters, as some comparisons give -1 or 1 and others a
// difference of codes.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
} // namespace

TEST(FoldingTest, WholeTextComparisons)
{
    EXPECT_EQ(FoldedCompare("M\xFCller", "Muller"), 0);
    // The codes differ by 69 - 101 = -32, but a whole-text comparison reduces that to -1.
    EXPECT_EQ(FoldedCompare("E", "e"), -1);
    EXPECT_EQ(FoldedCompareNoCase("\xE9lan", "ELAN"), 0);
    EXPECT_EQ(FoldedCompare("\xC6", "Ae"), -1); // counts as A, and the shorter sorts first
    // The literal is split because a hex escape takes in every hex digit after it: without the
    // break, the e would become part of the code.
    EXPECT_EQ(FoldedCompare("Stra\xDF" "e", "Strase"), 0);
    EXPECT_EQ(FoldedCompare("abc", "ab"), 1);
    EXPECT_EQ(FoldedCompare("", ""), 0);
}

// The capital keeps a code of its own in both maps while the small letter becomes c. Even without
// case the two forms of this letter therefore differ, and the capital does not sort as C.
TEST(FoldingTest, CedillaFoldsOnlyInLowerCase)
{
    EXPECT_NE(FoldedCompare("\xC7", "C"), 0);
    EXPECT_NE(FoldedCompareNoCase("\xC7", "C"), 0);
    EXPECT_EQ(FoldedCompare("\xE7", "c"), 0);
    EXPECT_NE(FoldedCompareNoCase("\xE7", "\xC7"), 0);
}

TEST(FoldingTest, PunctuationOrderUnderBothMaps)
{
    // The underscore, 95, lies between Z, 90, and a, 97. Z coming before it shows that case is
    // removed towards capitals: as z, 122, it would come after.
    EXPECT_LT(FoldedCompareNoCase("Z", "_"), 0);
    EXPECT_GT(FoldedCompare("_", "Z"), 0);
    EXPECT_LT(FoldedCompare("_", "a"), 0);
    EXPECT_GT(FoldedCompare("\xA9", "z"), 0); // unfolded high codes after all ASCII
}

TEST(FoldingTest, CountedComparisonGivesThePlainDifference)
{
    EXPECT_EQ(FoldedCompareN("abc", "abd", 2), 0);
    EXPECT_EQ(FoldedCompareN("abc", "abd", 3), -1);
    // 99 - 122 = -23, passed on as it is and not reduced to -1.
    EXPECT_EQ(FoldedCompareN("abc", "abz", 3), 'c' - 'z');
    EXPECT_EQ(FoldedCompareN("x", "y", 0), 0);
    EXPECT_EQ(FoldedCompareNNoCase("ABC", "abd", 2), 0);
    // The count of 5 exceeds both texts. Comparison ends where the first one does: its closing
    // zero against c gives 0 - 99.
    EXPECT_EQ(FoldedCompareN("ab", "abc", 5), -'c');
}

// Texts are read from the last character backwards, so they sort by their endings. All five
// letters of smith match the end of Whitsmith, and the shorter text then comes first. Bytes count
// as signed here, so 0xA9 sorts before the letters, whereas FoldedCompare puts it after z.
TEST(FoldingTest, ComparisonsFromTheEnds)
{
    EXPECT_EQ(FoldedCompareEnds("smith", "Whitsmith"), -1);
    EXPECT_EQ(FoldedCompareEnds("\xA9 x", "a x"), -1); // signed bytes: 0xA9 before 'a'
    EXPECT_EQ(FoldedCompareEnds("", ""), 0);
    EXPECT_EQ(FoldedCompareEnds("", "a"), -1);
    EXPECT_EQ(FoldedCompareEnds("a", ""), 1);
    EXPECT_EQ(FoldedCompareEndsNoCase("J\xD6NSSON", "jonsson"), 0);
    EXPECT_EQ(FoldedCompareEndsN("xxabc", "yyabc", 3), 0);
    // The fourth character from the end is the first to differ, x against y; a count of 3 stops
    // before it.
    EXPECT_EQ(FoldedCompareEndsN("xxabc", "yyabc", 4), -1);
    EXPECT_EQ(FoldedCompareEndsN("abc", "zzz", 0), 0);
    EXPECT_EQ(FoldedCompareEndsNNoCase("Mabc", "ABC", 3), 0);
    // Given lengths cut the texts.
    EXPECT_EQ(FoldedCompareEnds("abcX", "bc", 3, 2), 1);
    // Null counts as an empty text.
    EXPECT_EQ(FoldedCompareEnds(nullptr, nullptr), 0);
}

TEST(FoldingTest, SearchesThroughTheMaps)
{
    const char* text = "J\xE9r\xF4me";
    // As the map keeps one byte for one byte, a match in the folded text has the same place in the
    // original: r is at index 2, after J and the accented e.
    EXPECT_EQ(FoldedFind(text, "rom"), text + 2);
    EXPECT_EQ(FoldedFind(text, "ROM"), nullptr);
    EXPECT_EQ(FoldedFindNoCase(text, "ROM"), text + 2);
    // Compared as a string, because two equal literals need not share an address. An empty search
    // text is found at the start.
    EXPECT_EQ(FoldedFind("abc", ""), std::string("abc"));
    EXPECT_EQ(FoldedFind("abc", "cd"), nullptr);

    const char* plain = "Hello World";
    EXPECT_EQ(FindNoCase(plain, "WORLD"), plain + 6);
    EXPECT_EQ(FindNoCase(plain, ""), plain);
    // A null search text counts as empty and is found at the start; a null text to search gives
    // null.
    EXPECT_EQ(FindNoCase(plain, nullptr), plain);
    EXPECT_EQ(FindNoCase(nullptr, "a"), nullptr);
    EXPECT_EQ(FindNoCase("caf\xE9", "CAF\xC9"), nullptr); // no accent folding here
    // The match lies 5000 characters in, so a long text must be searched to its end and the
    // pointer must lead into the caller's text.
    std::string longText(5000, 'a');
    longText += "NEEDLE";
    EXPECT_EQ(FindNoCase(longText.c_str(), "needle"), longText.c_str() + 5000);
}

TEST(FoldingTest, LowerCaseTest)
{
    // The result is zero or nonzero, not necessarily 1, hence the comparisons with 0.
    EXPECT_NE(IsLowerCaseChar('a'), 0);
    EXPECT_EQ(IsLowerCaseChar('A'), 0);
    // A char has to be widened as unsigned by the caller: -5 is the signed form of 0xFB, a small u
    // with circumflex, but as a negative number it gives 0.
    EXPECT_EQ(IsLowerCaseChar(-5), 0);
    EXPECT_NE(IsLowerCaseChar(0xE9), 0);
    // 0xF7 is the division sign, yet it counts as lower case. Sharp s, 0xDF, and the micro sign,
    // 0xB5, below do not.
    EXPECT_NE(IsLowerCaseChar(0xF7), 0);
    EXPECT_NE(IsLowerCaseChar(0x9A), 0);
    EXPECT_NE(IsLowerCaseChar(0x1234), 0); // counts as 0xFF
    EXPECT_EQ(IsLowerCaseChar(0xC9), 0);
    EXPECT_EQ(IsLowerCaseChar(0x9E), 0);
    EXPECT_EQ(IsLowerCaseChar(0xDF), 0);
    EXPECT_EQ(IsLowerCaseChar(0xB5), 0);
}

TEST(FoldingTest, FoldingInPlace)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"\xC6sir", "Aesir"},
        {"\xDE\xF3r", "Thor"},
        {"Stra\xDF" "e", "Strasse"},
        {"\xC6r\xF8", "Aero"},
        {"\xC7" "a", "\xC7" "a"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // With TRUE the text can grow in place, so the caller must provide spare room: the sharp s
        // makes Strasse 7 characters out of 6.
        char room[32] = {};
        std::strcpy(room, c.in);
        FoldText(room, TRUE);
        EXPECT_STREQ(room, c.out) << c.in;
    }
    // With FALSE each letter gives one letter, so an array of exactly the text's size is enough:
    // AE becomes A, not Ae.
    char plain[] = "\xC6r\xF8";
    FoldText(plain, FALSE);
    EXPECT_STREQ(plain, "Aro");
    EXPECT_EQ(FoldChar('\xE9'), 'e');
    EXPECT_EQ(FoldChar('\xC9'), 'E');

    // A CString makes its own room: two of the 8 characters become pairs, which gives 10.
    CString s("Stra\xDF" "e \xC6");
    FoldString(s);
    EXPECT_STREQ(s, "Strasse Ae");
    EXPECT_EQ(s.GetLength(), 10);
}

TEST(FoldingTest, FoldingALargeBufferGrowsItByItsOwnRule)
{
    CLargeTextBuffer buffer;
    std::string text(1998, 'x');
    text += "\xDF\xDF";
    buffer.Assign(text.c_str());
    ASSERT_EQ(buffer.m_nLength, 2000);
    FoldLargeTextBuffer(buffer); // moves to the heap at twice the new length
    EXPECT_EQ(buffer.m_nLength, 2002);
    EXPECT_EQ(buffer.m_nCapacity, 4004);
    EXPECT_EQ(std::string(buffer.GetText()), std::string(1998, 'x') + "ssss");

    std::string longer(4000, 'y');
    longer += "\xE6\xE6\xE6\xE6\xE6";
    buffer.Assign(longer.c_str()); // capacity 8010
    buffer.SetLength(4005);
    // The 4005 characters present and these 4003 make 8008, which with the closing zero still fits
    // into 8010. The heap block is thus nearly full when folding starts.
    std::string more(4003, '\xFE');
    buffer.Append(more.c_str()); // 8008: fits
    ASSERT_EQ(buffer.m_nCapacity, 8010);
    FoldLargeTextBuffer(buffer); // a heap block regrows to at least 10000
    // Each of the 5 ae letters and 4003 thorns takes one more character: 8008 + 4008 = 12016, and
    // the capacity is twice that.
    EXPECT_EQ(buffer.m_nLength, 8008 + 4008);
    EXPECT_EQ(buffer.m_nCapacity, 2 * (8008 + 4008));
    // The 14 characters from 3998 span the seam: the last two y, five times ae, and the first th.
    EXPECT_EQ(std::string(buffer.GetText()).substr(3998, 14), "yyaeaeaeaeaeth");

    CLargeTextBuffer small;
    small.Assign("\xDE" "a");
    FoldLargeTextBuffer(small);
    EXPECT_STREQ(small.GetText(), "Tha");
}

TEST(FoldingTest, EncodingConversions)
{
    // The first eight codes are characters that the two sets place differently; the last two have
    // the same byte in both and must pass unchanged. Each conversion is one byte for one byte, so
    // it works in place.
    char text[] = "\x80\x8A\x9A\x8E\x9E\x8C\x9C\x9F\xE9\xC4";
    const std::string original = text;
    Windows1252ToIso885915(text);
    EXPECT_EQ(std::string(text), "\xA4\xA6\xA8\xB4\xB8\xBC\xBD\xBE\xE9\xC4");
    Iso885915ToWindows1252(text);
    EXPECT_EQ(std::string(text), original);

    char currency[] = "\xA4";
    Iso885915ToWindows1252(currency);
    EXPECT_EQ(std::string(currency), "\x80");

    EXPECT_EQ(UnicodeToWindows1252(0x00E9), 0xE9);
    EXPECT_EQ(UnicodeToWindows1252(0x20AC), 0x80);
    EXPECT_EQ(UnicodeToWindows1252(0x0178), 0x9F);
    // 0x85 is a control code in ISO 8859-15 and comes back as the replacement 0x00A1.
    EXPECT_EQ(Iso885915ToUnicode(0x85), 0x00A1);
    EXPECT_EQ(Iso885915ToUnicode(0xA4), 0x20AC);
    EXPECT_EQ(Iso885915ToUnicode(0x141), 0x41); // low 8 bits only
    EXPECT_EQ(Iso885915ToUnicode(0xE9), 0xE9);
}

TEST(FoldingTest, MatchTextModes)
{
    EXPECT_EQ(MatchText("", "", MATCH_WHOLE), 1);
    // An empty pattern matches an empty or null text but not "a", unlike FoldedFind, which finds
    // it at the start of any text shown here.
    EXPECT_EQ(MatchText("a", "", MATCH_CONTAINS), 0);
    EXPECT_EQ(MatchText(nullptr, nullptr, MATCH_START), 1);
    EXPECT_EQ(MatchText("J\xF6nsson", "son", MATCH_END), 1);
    EXPECT_EQ(MatchText("J", "Jo", MATCH_START), 0);
    EXPECT_EQ(MatchText("Jonsson", "Jo", MATCH_START), 1);
    EXPECT_EQ(MatchText("Jonsson", "jo", MATCH_START), 0);
    EXPECT_EQ(MatchText("Jonsson", "jo", MATCH_START | MATCH_NOCASE), 1);
    EXPECT_EQ(MatchText("M\xFCller", "muller", MATCH_WHOLE | MATCH_NOCASE), 1);
    EXPECT_EQ(MatchText("M\xFCller", "Mull", MATCH_WHOLE), 0);
    EXPECT_EQ(MatchText("Great Dane", "AT D", MATCH_CONTAINS | MATCH_NOCASE), 1);
    EXPECT_EQ(MatchText("Great Dane", "xx", MATCH_CONTAINS), 0);
}

TEST(FoldingTest, CompareTextFlags)
{
    EXPECT_EQ(CompareText("", "abc", 0), -1);
    // The flag moves empty texts behind all others, whichever side they are on. Two empty texts
    // stay equal under every combination of the five low flag bits, null included.
    EXPECT_EQ(CompareText("", "abc", COMPARE_EMPTY_LAST), 1);
    EXPECT_EQ(CompareText("abc", "", COMPARE_EMPTY_LAST), -1);
    for (int flags = 0; flags < 0x20; ++flags)
        EXPECT_EQ(CompareText("", nullptr, flags), 0) << flags;

    // The first text's length limits the comparison, so it works as a prefix test, and an empty
    // first text matches anything because no characters are compared.
    EXPECT_EQ(CompareText("abc", "abcdef", COMPARE_FIRST_LENGTH), 0);
    EXPECT_EQ(CompareText("", "xyz", COMPARE_FIRST_LENGTH), 0);
    EXPECT_EQ(CompareText("abcdef", "abc", COMPARE_SECOND_LENGTH), 0);
    // With both flags the shorter length, 3, applies and the counted rule holds: 99 - 120 = -21.
    EXPECT_EQ(CompareText("abcdef", "abx", COMPARE_FIRST_LENGTH | COMPARE_SECOND_LENGTH), 'c' - 'x');

    EXPECT_EQ(CompareText("smith", "Whitsmith", COMPARE_FROM_END), -1);
    EXPECT_EQ(CompareText("\xA9 x", "a x", COMPARE_FROM_END), -1);
    EXPECT_EQ(CompareText("SMITH", "whitsmith", COMPARE_FROM_END | COMPARE_NOCASE), -1);
    EXPECT_EQ(Sign(CompareText("b", "a", 0)), 1);
    EXPECT_EQ(CompareText("\xC9mile", "emile", COMPARE_NOCASE), 0);

    // An empty side is settled before any counting: the result is 1, not the code of a.
    EXPECT_EQ(CompareTextN("abc", "", 2, 0), 1);
    EXPECT_EQ(CompareTextN("abc", "", 2, COMPARE_EMPTY_LAST), -1);
    EXPECT_EQ(CompareTextN("xyabc", "zzabc", 3, COMPARE_FROM_END), 0);
}

TEST(FoldingTest, ThrowTextErrorThrowsTheFormattedText)
{
    // The exception is a CString object, so a handler must catch that type. FAIL is reached when
    // nothing was thrown.
    try {
        ThrowTextError("jpeg load failed: %s", "bad marker");
        FAIL();
    } catch (CString& text) {
        EXPECT_STREQ(text, "jpeg load failed: bad marker");
    }
}

// The characters that Windows-1252 places at 0x80-0x9F (the code page's published table):
// typed in another program and imported, they keep their bytes rather than becoming "\xA1".
TEST(FoldingTest, UnicodeToWindows1252KeepsTheTypographicCharacters)
{
    // 27 of the 32 codes are listed; 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code
    // page.
    const std::pair<WORD, BYTE> table[] = {
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
        {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
        {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
        {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
        {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
    };
    for (const auto& [code, byte] : table)
        EXPECT_EQ(UnicodeToWindows1252(code), byte) << std::hex << code;
    // Latin-1 letters are their own bytes; what the code page lacks is the replacement.
    EXPECT_EQ(UnicodeToWindows1252(0x00A0), 0xA0);
    EXPECT_EQ(UnicodeToWindows1252(0x00FF), 0xFF);
    EXPECT_EQ(UnicodeToWindows1252(0x0100), 0xA1); // A with macron
    EXPECT_EQ(UnicodeToWindows1252(0x4E2D), 0xA1); // a CJK ideograph
    EXPECT_EQ(UnicodeToWindows1252(0x0080), 0xA1); // a C1 control, not the euro sign at 0x80
    EXPECT_EQ(UnicodeToWindows1252(0x009F), 0xA1); // nor Y with diaeresis at 0x9F
}
