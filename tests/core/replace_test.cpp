/*
 * Checks the text replacement functions and the tidying functions beside them, mostly with tables
 * of literal inputs and results. ReplaceAll is also run over generated texts for many pairs of
 * lengths and compared with Reference, a replacement plain enough to verify by reading. Functions
 * that edit in place get a CString that is read back afterwards, while those that return a text
 * are compared directly. Null pointers, empty search texts and explicit source lengths have cases
 * of their own.
 */
#include "core/text/replace.h"
#include "core/text/text_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The plain left-to-right replacement that every path of ReplaceAll must agree with.
std::string Reference(const std::string& source, const std::string& search, const std::string& replacement)
{
    // An empty search text would match at every position and move i by nothing, so the loop below
    // would never end.
    if (search.empty())
        return source;
    std::string out;
    std::size_t i = 0;
    // The lengths are added, not subtracted: with a source shorter than the search text, the
    // unsigned difference would wrap to a huge number.
    while (i + search.size() <= source.size()) {
        if (source.compare(i, search.size(), search) == 0) {
            out += replacement;
            // The whole match is skipped, so matches never overlap: "xxx" with "xx" to "y" gives
            // "y" and then the left-over "x".
            i += search.size();
        } else {
            out += source[i++];
        }
    }
    // Fewer characters remain than the search text has, so they cannot match and are copied as
    // they are.
    out.append(source, i, std::string::npos);
    return out;
}
} // namespace

TEST(ReplaceAllTest, WorkedCases)
{
    // "abcab" with "ab" to "abab" shows that inserted text is not searched again. The "xxab" and
    // "xxa" rows put a whole match and a cut-off match at the very end.
    struct Case {
        const char* source;
        const char* search;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"hello", "xyz", "abc", "hello"},
        {"ab", "abc", "Z", "ab"},
        {"xxab", "ab", "Q", "xxQ"},
        {"xxa", "ab", "Q", "xxa"},
        {"xxx", "xx", "y", "yx"},
        {"xxxx", "xx", "y", "yy"},
        {"abcab", "ab", "abab", "ababcabab"},
        {"a--b--c", "--", "", "abc"},
        {"a\r\nb\r\n", "\r\n", "\n", "a\nb\n"},
        {"one two", "two", "six", "one six"},
        {"", "ab", "cd", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ReplaceAll(c.source, c.search, c.replacement), c.expected) << c.source << "/" << c.search;
}

TEST(ReplaceAllTest, GivenLengthLimitsTheSource)
{
    // Four characters leave "abca" as the source, with one whole match at index 1: "a", "X", "a".
    EXPECT_STREQ(ReplaceAll("abcabc", "bc", "X", 4), "aXa");
    EXPECT_STREQ(ReplaceAll("abcdef", "zz", "y", 3), "abc");
    // An empty search text replaces nothing, but the given length still cuts the result.
    EXPECT_STREQ(ReplaceAll("abcdef", "", "y", 2), "ab");
    EXPECT_STREQ(ReplaceAll("abcdef", "", "y"), "abcdef");
    EXPECT_STREQ(ReplaceAll("abcbc", "bc", "XY", 4), "aXYb"); // the cut-off match is not seen
}

TEST(ReplaceAllTest, EveryLengthPairAgreesWithThePlainReplacement)
{
    // The pairs cover replacements that are empty, shorter than, as long as and longer than the
    // search text.
    for (int s = 1; s <= 21; ++s) {
        for (int r = 0; r <= 21; ++r) {
            std::string search;
            // The letters repeat after seven, so from length 8 on the start of the search text
            // occurs again inside it.
            for (int k = 0; k < s; ++k)
                search += static_cast<char>('a' + k % 7);
            std::string replacement(static_cast<std::size_t>(r), 'R');
            // A last character unlike the others shows a replacement that was cut short or
            // shifted; for length 3 it is "RRE".
            if (r > 0)
                replacement.back() = 'E';
            // A true match, near misses in every position (the last included), and a
            // partial match at the end.
            std::string source = "<" + search + ">";
            for (int k = 0; k < s; ++k) {
                std::string miss = search;
                miss[static_cast<std::size_t>(k)] = '#';
                source += miss + "|";
            }
            // Two matches with nothing between them, then all but the last character of a third;
            // for length 1 that remainder is empty.
            source += search + search + search.substr(0, static_cast<std::size_t>(s - 1));
            EXPECT_EQ(ReplaceAll(source.c_str(), search.c_str(), replacement.c_str()).StdString(),
                      Reference(source, search, replacement))
                << "search " << s << " replacement " << r;
        }
    }
}

TEST(ReplaceAllTest, OneCharacterSearchIsTheCharacterReplacement)
{
    const char* source = "a/b/c//";
    EXPECT_EQ(ReplaceAll(source, "/", "\\"), ReplaceCharWithText(source, '/', "\\"));
    EXPECT_EQ(ReplaceAll(source, "/", "::"), ReplaceCharWithText(source, '/', "::"));
    EXPECT_STREQ(ReplaceAll(source, "/", ""), "abc");
}

TEST(ReplaceCharWithTextTest, DoublesRemovesAndReplaces)
{
    // The inserted "&&" must not be examined again, or the doubling would never end.
    EXPECT_STREQ(ReplaceCharWithText("Save & Close", '&', "&&"), "Save && Close");
    EXPECT_STREQ(ReplaceCharWithText("a\nb\nc", '\n', " "), "a b c");
    EXPECT_STREQ(ReplaceCharWithText("a\nb\nc", '\n', ""), "abc");
    EXPECT_STREQ(ReplaceCharWithText("a\nb\nc", '\n', "", 3), "ab");
    EXPECT_STREQ(ReplaceCharWithText("", 'x', "yy"), "");
    // The result is twice as long as the source, which tests growth well beyond the short literals
    // above.
    std::string big(3000, 'x');
    std::string doubled(6000, 'x');
    EXPECT_EQ(ReplaceCharWithText(big.c_str(), 'x', "xx").StdString(), doubled);
}

TEST(ReplaceUntilAbsentTest, ReplacesWhatReplacementsForm)
{
    // The first replacement turns "\r\r\n" into "\r\n", a new match that the second turns into
    // "\n"; hence the count of 2.
    CString text("\r\r\n");
    EXPECT_EQ(ReplaceUntilAbsent(text, "\r\n", "\n"), 2);
    EXPECT_STREQ(text, "\n");

    // Each replacement removes one space, so going from five spaces to one takes four. A single
    // pass would leave three.
    CString spaces("a     b");
    EXPECT_EQ(ReplaceUntilAbsent(spaces, "  ", " "), 4);
    EXPECT_STREQ(spaces, "a b");
}

TEST(ReplaceUntilAbsentTest, CallsThatCannotFinishChangeNothing)
{
    CString text("abcab");
    EXPECT_EQ(ReplaceUntilAbsent(text, "ab", "ab"), 0);
    EXPECT_STREQ(text, "abcab");
    // The replacement holds the search text: every search would find it again.
    EXPECT_EQ(ReplaceUntilAbsent(text, "ab", "xaby"), 0);
    EXPECT_STREQ(text, "abcab");
    EXPECT_EQ(ReplaceUntilAbsent(text, "", "x"), 0);
    EXPECT_EQ(ReplaceUntilAbsent(nullptr, "a", "b"), 0);
    EXPECT_EQ(ReplaceUntilAbsent(&text, nullptr, "b"), 0);
    // A null replacement counts as an empty one: the "c" is removed and "abcab" becomes "abab".
    EXPECT_EQ(ReplaceUntilAbsent(text, "c", nullptr), 1);
    EXPECT_STREQ(text, "abab");
}

TEST(TidyingTest, CollapseBlankLines)
{
    // Runs of "\n" shrink to one blank line, and those at the start and the end go entirely. The
    // "\r\n" row is unchanged because no two "\n" stand side by side in it.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"\n\nA\n\n\nB\n", "A\n\nB"}, {"A\nB", "A\nB"}, {"\n\n\n", ""}, {"A\n\n\n\n\nB\n\n\n\nC", "A\n\nB\n\nC"},
        {"A\r\n\r\n\r\nB", "A\r\n\r\n\r\nB"}, {"", ""},
    };
    for (const Case& c : cases) {
        CString s(c.in);
        CollapseBlankLines(s);
        EXPECT_STREQ(s, c.out);
    }
    CollapseBlankLines(nullptr);
}

TEST(TidyingTest, ToggleCaseTouchesOnlyAsciiLetters)
{
    // The two bytes above 127 must come back unchanged, whatever letters a code page makes of
    // them.
    CString s("Hello, World 42 \xE9\xC9!");
    ToggleCase(s);
    EXPECT_STREQ(s, "hELLO, wORLD 42 \xE9\xC9!");
    ToggleCase(nullptr);
}

TEST(TidyingTest, MakeSentence)
{
    // Outer white space is trimmed and a first ASCII letter is raised. A full stop and a space
    // follow only where no end mark stands already, and white space alone gives an empty text.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"file not found", "File not found. "},
        {"  Are you sure?\n", "Are you sure?"},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {" \t\r\n ", ""},
        {"\xE9t\xE9", "\xE9t\xE9. "},
        {"1 record", "1 record. "},
    };
    for (const Case& c : cases) {
        CString s(c.in);
        MakeSentence(s);
        EXPECT_STREQ(s, c.out) << c.in;
    }
    MakeSentence(nullptr);
}

TEST(ReplaceCopies, ReplaceAllCopyLeavesTheGivenTextAlone)
{
    const CString text = "<%sRegNo>, <%sRegBody> (100%%)";
    EXPECT_STREQ(ReplaceAllCopy(text, "%s", ""), "<RegNo>, <RegBody> (100%%)");
    EXPECT_STREQ(ReplaceAllCopy(text, "%%", "%"), "<%sRegNo>, <%sRegBody> (100%)");
    EXPECT_STREQ(text, "<%sRegNo>, <%sRegBody> (100%%)");
    // A search text that does not occur: an equal copy.
    EXPECT_STREQ(ReplaceAllCopy(text, "Owner", "Breeder"), text);
}

TEST(ReplaceCopies, ReplaceCharInBufferTurnsEverySpace)
{
    CLargeTextBuffer buffer;
    buffer.Assign("Include Field Labels ");
    EXPECT_STREQ(ReplaceCharInBuffer(buffer, ' ', '_'), "Include_Field_Labels_");
    // The result is a separate text: the buffer keeps its spaces.
    EXPECT_STREQ(buffer.GetText(), "Include Field Labels ");
    CLargeTextBuffer empty;
    EXPECT_STREQ(ReplaceCharInBuffer(empty, ' ', '_'), "");
}

TEST(ReplaceCopies, FieldPlaceholder)
{
    EXPECT_STREQ(MakeFieldPlaceholder("DateOfBirth"), "<DateOfBirth>");
    EXPECT_STREQ(MakeFieldPlaceholder(""), "<>");
    EXPECT_STREQ(MakeFieldPlaceholder(nullptr), "<>");
}
