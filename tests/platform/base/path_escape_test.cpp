#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string M = "\x81"; // the escape's mark, spelled out so the expectations read as written

struct NameCase {
    const char* label;
    std::string system; // the bytes on disk
    std::string text;   // the program's text, worked out by hand from the code points
};

// Code points: Ж U+0416 у U+0443 к U+043A; А U+0391 θ U+03B8 ή U+03AE ν U+03BD α U+03B1;
// 写 U+5199 真 U+771F; 🐕 U+1F415; U+0081 is the mark's own character.
const NameCase kNames[] = {
    {"Cyrillic", "\xD0\x96\xD1\x83\xD0\xBA.jpg", M + "416-443-43A" + M + ".jpg"},
    {"Greek", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", M + "391-3B8-3AE-3BD-3B1" + M},
    {"CJK", "\xE5\x86\x99\xE7\x9C\x9F 2024.png", M + "5199-771F" + M + " 2024.png"},
    {"emoji", "dog \xF0\x9F\x90\x95.db", "dog " + M + "1F415" + M + ".db"},
    {"mixed runs", "a\xD0\x96" "b\xD0\x96", "a" + M + "416" + M + "b" + M + "416" + M},
    {"accent next to Cyrillic", "\xC3\xA9\xD0\x96\xC3\xA9", "\xE9" + M + "416" + M + "\xE9"},
    {"U+0081 on disk", "a\xC2\x81" "b", "a" + M + "81" + M + "b"},
    {"bytes that are not UTF-8", "\xFF\xFEname", M + "DCFF-DCFE" + M + "name"},
    {"overlong slash", "x\xC0\xAFy", "x" + M + "DCC0-DCAF" + M + "y"},
    {"cut sequence", "end\xE4\xB8", "end" + M + "DCE4-DCB8" + M},
    {"encoded surrogate", "\xED\xA0\x80", M + "DCED-DCA0-DC80" + M},
};

TEST(PathEscape, NamesTheCodePageLacksAreEscapedAndComeBackByteForByte)
{
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(vl::PathFromSystem(c.system), c.text);
        EXPECT_EQ(vl::PathToSystem(c.text), c.system);
        EXPECT_TRUE(vl::HasPathEscape(c.text));
    }
}

TEST(PathEscape, NamesTheCodePageSpellsAreLeftAsTheyAre)
{
    const std::pair<std::string, std::string> names[] = {
        {"Caf\xC3\xA9.db", "Caf\xE9.db"},
        {"M\xC3\xBCller \xC3\x9F", "M\xFCller \xDF"},
        {"\xE2\x82\xAC 100.txt", "\x80 100.txt"},
        {"It\xE2\x80\x99s \xE2\x80\x93 ok", "It\x92s \x96 ok"},
        {"C:\\old\\path/with spaces/*.?", "C:\\old\\path/with spaces/*.?"},
    };
    for (const auto& [utf8, cp1252] : names) {
        EXPECT_EQ(vl::PathFromSystem(utf8), cp1252);
        EXPECT_EQ(vl::PathToSystem(cp1252), utf8);
        EXPECT_EQ(vl::TextToScreenUtf8(cp1252), utf8);
        EXPECT_FALSE(vl::HasPathEscape(cp1252));
    }
}

// Every character of the basic plane and a spread over the others (each step lands on a
// new last digit), alone and between letters: the text round-trips, and an escape never
// holds a separator, a dot, a blank, a wildcard or the terminology's "~".
TEST(PathEscape, EveryCodePointRoundTripsAndItsEscapeHoldsNoSeparatorOrDot)
{
    for (char32_t cp = 1; cp <= 0x10FFFF; cp += cp < 0x10000 ? 1 : 0x101) {
        if (cp >= 0xD800 && cp < 0xE000)
            continue;
        std::string utf8;
        if (cp < 0x80) {
            utf8 = std::string(1, static_cast<char>(cp));
        } else if (cp < 0x800) {
            utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        } else if (cp < 0x10000) {
            utf8 = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (cp & 0x3F))};
        } else {
            utf8 = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                    static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        }
        const std::string text = vl::PathFromSystem(utf8);
        ASSERT_EQ(vl::PathToSystem(text), utf8) << std::hex << static_cast<unsigned>(cp);
        ASSERT_EQ(vl::PathToSystem("a" + text + "b"), "a" + utf8 + "b");
        if (text.size() > 1) {
            ASSERT_EQ(text.find_first_of("/\\. *?~:"), std::string::npos) << std::hex << static_cast<unsigned>(cp);
        }
    }
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string raw(1, static_cast<char>(b));
        ASSERT_EQ(vl::PathToSystem(vl::PathFromSystem(raw)), raw);
    }
}

// A text that only looks like an escape is taken byte by byte (its 0x81 as U+0081), and an
// escape never decodes to a character the code page has, so it cannot smuggle in a "/",
// a NUL or a plain letter.
TEST(PathEscape, OnlyWhatTheEncoderWritesIsReadAsAnEscape)
{
    const std::string notEscapes[] = {
        M + "2F" + M,          // "/"
        M + "5C" + M,          // "\"
        M + "0" + M,           // NUL
        M + "41" + M,          // "A": the code page has it
        M + "E9" + M,          // "é": so has this
        M + "0416" + M,        // a leading zero
        M + "416",             // no closing mark
        M + "416-" + M,        // an empty code point
        M + M,                 // nothing inside
        M + "416 443" + M,     // a blank inside
        M + "1234567" + M,     // seven digits
        M + "110000" + M,      // beyond Unicode
        M + "D800" + M,        // a surrogate that is not a carried byte
        M + "DC41" + M,        // a carried byte below 0x80 is never written
    };
    for (const std::string& text : notEscapes) {
        SCOPED_TRACE(vl::Cp1252ToUtf8(text));
        EXPECT_FALSE(vl::HasPathEscape(text));
        EXPECT_EQ(vl::PathToSystem(text), vl::Cp1252ToUtf8(text));
    }
    // Lower-case digits (a text that went through a case change) still read.
    EXPECT_EQ(vl::PathToSystem(M + "43a-dcff" + M), "\xD0\xBA\xFF");
    // A lone mark typed into a name reaches the system as U+0081; that file lists escaped,
    // and the escaped name leads to it again.
    EXPECT_EQ(vl::PathToSystem("a" + M + "b"), "a\xC2\x81" "b");
    EXPECT_EQ(vl::PathToSystem(vl::PathFromSystem(vl::PathToSystem("a" + M + "b"))), "a\xC2\x81" "b");
}

TEST(PathEscape, TheScreenShowsTheRealCharacters)
{
    EXPECT_EQ(vl::TextToScreenUtf8("Open " + M + "416-443-43A" + M + ".jpg?"), "Open \xD0\x96\xD1\x83\xD0\xBA.jpg?");
    EXPECT_EQ(vl::TextToScreenUtf16(M + "1F415" + M + "\x80"), std::u16string(u"\U0001F415\u20AC"));
    // A byte that is no character shows as the replacement character.
    EXPECT_EQ(vl::TextToScreenUtf8("x" + M + "DCFF" + M), "x\xEF\xBF\xBD");
    // What the screen gives back comes escaped: a shown path read back is the same path.
    for (const NameCase& c : kNames) {
        if (c.text.find("DC") == std::string::npos) {
            EXPECT_EQ(vl::TextFromScreenUtf8(vl::TextToScreenUtf8(c.text)), c.text) << c.label;
        }
    }
}

TEST(PathEscape, EscapeLengthCoversTheWholeRun)
{
    const std::string text = "ab" + M + "416-443" + M + ".jpg";
    EXPECT_EQ(vl::PathEscapeLength(text, 0), 0u);
    EXPECT_EQ(vl::PathEscapeLength(text, 2), 9u);
    EXPECT_EQ(vl::PathEscapeLength(text, 11), 0u);
    EXPECT_EQ(vl::PathEscapeLength(M + "41" + M, 0), 0u);
    EXPECT_EQ(vl::PathCodePoints(text), std::u32string(U"ab\u0416\u0443.jpg"));
}

} // namespace
