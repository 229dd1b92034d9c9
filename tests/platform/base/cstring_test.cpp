#include "platform/base/codepage.h"
#include "platform/base/cstring.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(CStringFormat, CommonConversionsWidthsAndFlags)
{
    struct Case {
        CString actual;
        const char* expected;
    };
// Each format stays a literal at its call, so the compiler checks it.
#define format(...)                                                                                                    \
    ([&] {                                                                                                             \
        CString s;                                                                                                     \
        s.Format(__VA_ARGS__);                                                                                         \
        return s;                                                                                                      \
    }())
    const Case cases[] = {
        {format("%d|%5d|%-5d|%05d|%+d", 42, -7, 3, 12, 9), "42|   -7|3    |00012|+9"},
        {format("%s/%.2s/%c/%x/%X/%o/%u", "abc", "xyz", 'Q', 255, 255, 8, 4000000000u), "abc/xy/Q/ff/FF/10/4000000000"},
        {format("%.3f|%10.2f|%e|%g|%%", 3.14159, -2.5, 12345.678, 0.0001), "3.142|     -2.50|1.234568e+04|0.0001|%"},
        {format("%g|%g|%.0f|%.1f", 1e20, 100000.0, 2.5, 0.05), "1e+20|100000|2|0.1"},
        {format("[%*d|%-*s]", 4, 7, 3, "a"), "[   7|a  ]"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.actual.GetString(), c.expected);
#undef format
}

TEST(CStringFormat, LongOutputIsNotTruncated)
{
    std::string longText(3000, 'x');
    CString s;
    s.Format("[%s]", longText.c_str());
    EXPECT_EQ(s.GetLength(), 3002);
    s.AppendFormat("%d", 5);
    EXPECT_EQ(s.Right(3), "x]5");
}

TEST(CString, ExtractionClampsOutOfRange)
{
    CString s("Hello world");
    EXPECT_EQ(s.Mid(6), "world");
    EXPECT_EQ(s.Mid(6, 100), "world");
    EXPECT_EQ(s.Mid(-3, 2), "He");
    EXPECT_EQ(s.Mid(50), "");
    EXPECT_EQ(s.Left(5), "Hello");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(5), "world");
    EXPECT_EQ(s.Right(99), "Hello world");
    EXPECT_EQ(s.SpanIncluding("Hel"), "Hell");
    EXPECT_EQ(s.SpanExcluding(" "), "Hello");
}

TEST(CString, SearchAndReplace)
{
    CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find("b.c"), 2);
    EXPECT_EQ(s.Find("zz"), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s.Replace(".", "::"), 2);
    EXPECT_EQ(s, "a::b::c");
    EXPECT_EQ(s.Replace("::", ""), 2);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(s.Replace('b', 'B'), 1);
    EXPECT_EQ(s, "aBc");
    EXPECT_EQ(s.Remove('a'), 1);
    EXPECT_EQ(s, "Bc");
    s.Insert(1, "xy");
    EXPECT_EQ(s, "Bxyc");
    s.Delete(0, 2);
    EXPECT_EQ(s, "yc");
}

TEST(CString, TrimAndAsciiOnlyCaseMapping)
{
    CString s(" \t\r\n text \v\f");
    s.Trim();
    EXPECT_EQ(s, "text");
    CString t("xxabcxx");
    t.Trim('x');
    EXPECT_EQ(t, "abc");
    // Accented capitals (0xC9 = E acute) stay as they are: only A-Z and a-z change.
    CString accented("\xC9t\xE9 Abc");
    accented.MakeUpper();
    EXPECT_EQ(accented, "\xC9T\xE9 ABC");
    accented.MakeLower();
    EXPECT_EQ(accented, "\xC9t\xE9 abc");
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    EXPECT_NE(CString("\xC9").CompareNoCase("\xE9"), 0);
    EXPECT_LT(CString("a").Compare("\xE9"), 0); // bytes compare unsigned
}

TEST(CString, CopiesShareUntilWritten)
{
    CString a("shared");
    CString b(a);
    EXPECT_EQ(a.GetString(), b.GetString());
    b.SetAt(0, 'S');
    EXPECT_EQ(a, "shared");
    EXPECT_EQ(b, "Shared");
    a += a; // appending a string to itself
    EXPECT_EQ(a, "sharedshared");
}

TEST(CString, LengthAndCharactersOfEmptySharedAndChangedTexts)
{
    CString empty;
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(empty.GetAt(0), 0);
    EXPECT_EQ(CString("").GetLength(), 0);
    CString text("breeder");
    const CString copy(text);
    for (int index : {-1, 7, 8, 1 << 30})
        EXPECT_EQ(text.GetAt(index), 0) << index;
    EXPECT_EQ(text.GetAt(0), 'b');
    EXPECT_EQ(text[6], 'r');
    text += " of note";
    EXPECT_EQ(text.GetLength(), 15);
    EXPECT_EQ(copy.GetLength(), 7) << "the shared copy keeps its own length";
    text.Empty();
    EXPECT_EQ(text.GetLength(), 0);
    EXPECT_EQ(text.GetAt(0), 0);
}

TEST(CString, GetBufferAndReleaseBuffer)
{
    CString s;
    char* p = s.GetBuffer(10);
    std::snprintf(p, 11, "%s", "abc");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(s.GetLength(), 3);
    p = s.GetBuffer(0);
    p[1] = 'X';
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "aX");
    p = s.GetBufferSetLength(4);
    p[2] = 'y';
    p[3] = 'z';
    s.ReleaseBuffer(4);
    EXPECT_EQ(s, "aXyz");
    CString copy(s);
    s.GetBuffer(0)[0] = 'Q'; // a private copy: the other string keeps its text
    s.ReleaseBuffer();
    EXPECT_EQ(copy, "aXyz");
    EXPECT_EQ(s, "QXyz");
}

TEST(CodePage, AllBytesRoundTripThroughUtf8AndUtf16)
{
    std::string all;
    for (int i = 1; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    EXPECT_EQ(vl::Utf8ToCp1252(vl::Cp1252ToUtf8(all)), all);
    EXPECT_EQ(vl::Utf16ToCp1252(vl::Cp1252ToUtf16(all)), all);
    CString s(all.c_str());
    EXPECT_EQ(CString::FromUtf8(s.ToUtf8()), s);
    EXPECT_EQ(vl::Cp1252ToUnicode(0), 0u);
}

TEST(CodePage, KnownMappings)
{
    EXPECT_EQ(vl::Cp1252ToUnicode(0x80), 0x20ACu); // euro sign
    EXPECT_EQ(vl::Cp1252ToUnicode(0x9F), 0x178u);
    EXPECT_EQ(vl::Cp1252ToUnicode(0xE9), 0xE9u);
    for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(vl::Cp1252ToUnicode(undefined), static_cast<char32_t>(undefined));
    EXPECT_EQ(vl::Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(vl::Utf8ToCp1252("\xE2\x82\xAC"), "\x80");
    // Characters with no place in the code page, and broken UTF-8, become '?'.
    EXPECT_EQ(vl::Utf8ToCp1252("\xE4\xB8\xAD"), "?");
    EXPECT_EQ(vl::Utf8ToCp1252("a\xC3"), "a?");
    EXPECT_EQ(vl::Utf8ToCp1252("\xFF" "b"), "?b");
}

// A code point written with more bytes than it needs is not UTF-8 (RFC 3629): read as a
// character it would smuggle "/" or a NUL past a check made on the bytes. Each byte that
// cannot begin a character becomes the replacement, like any other broken sequence.
TEST(CodePage, OverlongAndOutOfRangeSequencesAreRefused)
{
    struct Case {
        std::string utf8;
        std::string expected;
    } cases[] = {
        {"\xC0\xAF", "??"},                     // "/" in two bytes
        {std::string("a\xC0\x80" "b"), "a??b"}, // NUL in two bytes: no NUL comes out
        {"\xC1\xBF", "??"},                     // U+007F in two bytes
        {"\xE0\x80\xAF", "???"},                // "/" in three bytes
        {"\xE0\x9F\xBF", "???"},                // U+07FF in three bytes
        {"\xF0\x80\x80\xAF", "????"},           // "/" in four bytes
        {"\xF0\x8F\xBF\xBF", "????"},           // U+FFFF in four bytes
        {"\xED\xA0\x80", "???"},                // a surrogate
        {"\xF4\x90\x80\x80", "????"},           // past U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::Utf8ToCp1252(c.utf8), c.expected) << "case " << (&c - cases);
    // The shortest forms at each boundary are characters.
    EXPECT_EQ(vl::Utf8ToCp1252("\xC2\xA0"), "\xA0");            // U+00A0, the first two-byte Latin-1
    EXPECT_EQ(vl::Utf8ToCp1252("\xE0\xA0\x80"), "?");            // U+0800: one character, not in the code page
    EXPECT_EQ(vl::Utf8ToCp1252("\xE2\x80\x99"), "\x92");        // U+2019, right single quotation mark
    EXPECT_EQ(vl::Utf8ToCp1252("\xF0\x90\x80\x80"), "?");        // U+10000: one character
    EXPECT_EQ(vl::Utf8ToCp1252("\xF4\x8F\xBF\xBF"), "?");        // U+10FFFF, the last one
    EXPECT_EQ(CString::FromUtf8("\xC0\xAF").GetLength(), 2);
}

TEST(MulDiv, RoundsAndRejects)
{
    EXPECT_EQ(MulDiv(10, 3, 4), 8);   // 7.5 rounds away from zero
    EXPECT_EQ(MulDiv(-10, 3, 4), -8);
    EXPECT_EQ(MulDiv(7, 1, 0), -1);
    EXPECT_EQ(MulDiv(0x40000000, 4, 1), -1);
    EXPECT_EQ(MulDiv(0x40000000, 4, 8), 0x20000000);
}

TEST(CodePage, LetterCaseIncludesAccentedLetters)
{
    EXPECT_EQ(vl::Cp1252ToUpper(0xE9), 0xC9); // e acute
    EXPECT_EQ(vl::Cp1252ToLower(0xC9), 0xE9);
    EXPECT_EQ(vl::Cp1252ToUpper(0xFF), 0x9F); // y diaeresis has its capital in the 0x80 row
    EXPECT_EQ(vl::Cp1252ToLower(0x8A), 0x9A); // S caron
    EXPECT_EQ(vl::Cp1252ToUpper(0xF7), 0xF7); // division sign is not a letter
    EXPECT_EQ(vl::Cp1252ToLower(0xD7), 0xD7); // nor is the multiplication sign
    EXPECT_EQ(vl::Cp1252ToUpper(0xDF), 0xDF); // sharp s has no single capital
}
