// Unicode text into the code page: letters it has stay, letters it lacks become their base
// letter (through Unicode's decomposition, or the short table), anything else "?"; the
// same letter the same way from UTF-8, UTF-16 and code points; and the UTF-8 check that
// tells a text's encoding.
#include "platform/base/letter_folding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LetterFolding, EachLetterBecomesTheNearestTheCodePageHas)
{
    struct Case {
        const char* utf8;
        std::string expected;
        long folded, replaced;
    };
    const Case cases[] = {
        {"Anton\xC3\xADn Dvo\xC5\x99\xC3\xA1k", "Anton\xEDn Dvor\xE1k", 1, 0},              // r caron
        {"\xC5\x81ucja \xC5\xBB\xC3\xB3\xC5\x82kiewska", "Lucja Z\xF3lkiewska", 3, 0},      // L stroke, Z dot, l stroke
        {"Erd\xC5\x91s", "Erdos", 1, 0},                                                    // o double acute
        {"\xC4\x90or\xC4\x91\x65", "Dorde", 2, 0},                                          // D and d stroke
        {"\xC4\xB1sm\xC4\xB1\x72", "ismir", 2, 0},                                          // dotless i
        {"Stra\xC3\x9F\x65 \xC5\x92uvre \xE2\x82\xAC", "Stra\xDF\x65 \x8Cuvre \x80", 0, 0}, // the code page has them
        {"e\xCC\x81t\xC3\xA9", "\xE9t\xE9", 0, 0},                        // e + combining acute is one letter
        {"Rene\xCC\x81 Dvo\xC5\x99\xC3\xA1k", "Ren\xE9 Dvor\xE1k", 1, 0}, // so after plain letters too
        {"\xC7\x96", "\xFC", 1, 0},                                       // u diaeresis macron keeps its diaeresis
        {"\xEF\xAC\x81n", "fin", 1, 0},                                   // the fi ligature
        {"\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7", "?????", 0, 5},      // Greek has no Latin form
        {"\xD0\x99", "?", 0, 1},                                          // Cyrillic short i
        {"a\xE4\xBD\xA0z", "a?z", 0, 1},
        {"\xC3(\xFF\x80", "?(??", 0, 3}, // bytes that begin no well-formed sequence
        {"\xED\xA0\x80", "???", 0, 3},   // a surrogate is no character
        {"\xE0\x80\xAF", "???", 0, 3},   // nor an overlong form
    };
    for (const Case& c : cases) {
        vl::LetterFolding counts;
        std::vector<std::size_t> at;
        EXPECT_EQ(vl::Utf8ToCp1252Folded(c.utf8, &counts, &at), c.expected) << c.utf8;
        EXPECT_EQ(counts.folded, c.folded) << c.utf8;
        EXPECT_EQ(counts.replaced, c.replaced) << c.utf8;
        EXPECT_EQ(long(at.size()), c.folded + c.replaced) << c.utf8;
    }
}

TEST(LetterFolding, ThePlacesOfTheChangedLettersAreGiven)
{
    std::vector<std::size_t> at;
    EXPECT_EQ(vl::Utf8ToCp1252Folded("ab\xC5\x99\x63\xCE\xB1", nullptr, &at), "abrc?");
    EXPECT_EQ(at, (std::vector<std::size_t>{2, 4}));
    at.clear();
    EXPECT_EQ(vl::Utf8ToCp1252Folded("Rene\xCC\x81 x\xC5\x99", nullptr, &at), "Ren\xE9 xr");
    EXPECT_EQ(at, (std::vector<std::size_t>{6}));
}

TEST(LetterFolding, TheSameLetterFoldsTheSameWayFromEveryForm)
{
    const std::u16string utf16 = u"Dvo\u0159\u00E1k \u0141\u00F3d\u017A \u03A3 \U0001F600";
    const std::u32string points = U"Dvo\u0159\u00E1k \u0141\u00F3d\u017A \u03A3 \U0001F600";
    const std::string utf8 = "Dvo\xC5\x99\xC3\xA1k \xC5\x81\xC3\xB3\x64\xC5\xBA \xCE\xA3 \xF0\x9F\x98\x80";
    const std::string expected = "Dvor\xE1k L\xF3\x64z ? ?";
    vl::LetterFolding a, b, c;
    EXPECT_EQ(vl::Utf8ToCp1252Folded(utf8, &a), expected);
    EXPECT_EQ(vl::Utf16ToCp1252Folded(utf16, &b), expected);
    EXPECT_EQ(vl::CodePointsToCp1252Folded(points, &c), expected);
    for (const vl::LetterFolding& f : {a, b, c}) {
        EXPECT_EQ(f.folded, 3);
        EXPECT_EQ(f.replaced, 2);
    }
    // An unpaired surrogate of UTF-16 is one mark.
    vl::LetterFolding lone;
    EXPECT_EQ(vl::Utf16ToCp1252Folded(std::u16string(u"a") + char16_t(0xD800) + u"b", &lone), "a?b");
    EXPECT_EQ(lone.replaced, 1);
    EXPECT_EQ(vl::Utf16ToUtf8(std::u16string(u"\u0159") + char16_t(0xDC00)), "\xC5\x99\xEF\xBF\xBD");
}

TEST(LetterFolding, Latin1HasControlsWhereWindows1252HasLetters)
{
    vl::LetterFolding counts;
    EXPECT_EQ(vl::Latin1ToCp1252("\xC9t\xE9 \x80\x9F", &counts), "\xC9t\xE9 ??");
    EXPECT_EQ(counts.replaced, 2);
}

TEST(LetterFolding, Utf8IsToldFromItsBytes)
{
    struct Case {
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"plain ASCII only", false},          // nothing tells it from Windows-1252
        {"\xC3\x89mile M\xC3\xBCller", true}, // well formed, with high bytes
        {"\xC9mile M\xFCller", false},        // Windows-1252
        {"caf\xC3", false},                   // a sequence cut at the end
        {"\xF4\x90\x80\x80", false},          // past U+10FFFF
        {"\xC0\x80", false},                  // overlong
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::IsUtf8WithHighBytes(c.bytes), c.utf8) << c.bytes;
    // Fed in pieces that cut a sequence, the check still knows it.
    vl::CUtf8Check check;
    check.Feed("Dvo\xC5");
    EXPECT_FALSE(check.IsValid());
    EXPECT_FALSE(check.HasFailed());
    check.Feed("\x99\xC3\xA1k");
    EXPECT_TRUE(check.IsValid());
    EXPECT_TRUE(check.HasHighBytes());
    check.Feed("\xFF");
    EXPECT_TRUE(check.HasFailed());
}

TEST(LetterFolding, Utf8IsToldWhereverInALongLineItsHighBytesStand)
{
    // A line of plain letters with one character in it at each place: the check reads runs
    // of plain letters several at a time, and must find the character wherever it stands.
    const std::string line = "Vivezud Nine, sire Vivezud Two";
    for (std::size_t at = 0; at <= line.size(); ++at) {
        const std::string before = line.substr(0, at), after = line.substr(at);
        EXPECT_TRUE(vl::IsUtf8WithHighBytes(before + "\xC3\xBC" + after)) << at;
        EXPECT_FALSE(vl::IsUtf8WithHighBytes(before + "\xFC" + after)) << at; // Windows-1252
        EXPECT_FALSE(vl::IsUtf8WithHighBytes(before + "\xC3" + after)) << at; // lead byte alone
        EXPECT_FALSE(vl::IsUtf8WithHighBytes(before + "\xE2\x82")) << at;     // cut at the end
        // Fed in two pieces cut inside the character.
        vl::CUtf8Check check;
        check.Feed(before + "\xE2\x82");
        EXPECT_FALSE(check.HasFailed()) << at;
        check.Feed("\xAC" + after);
        EXPECT_TRUE(check.IsValid()) << at;
    }
    EXPECT_FALSE(vl::IsUtf8WithHighBytes(line + line)); // no high byte at all
}

} // namespace
