/*
 * Checks the evaluator of bracketed text functions and the helpers that change case, reflow
 * paragraphs, strip comments and resolve program paths. The function tests need a fixture with
 * fixed preferences, because amounts are written in the configured currency format. The helper
 * tests take their input as arguments, apart from the program folder, which is set first and then
 * used for each path.
 */
#include "tests/values/value_fixture.h"
#include "values/text/text_functions.h"
#include "values/text/text_utilities.h"
#include "values/terms/term_tables.h"

#include "platform/collections/containers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TextFunctions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Install empties the preference maps, so the currency formats have to be set after it.
        TestPreferences::Install();
        TestPreferences::strings["PositiveOutputCurrencyFormat"] = "SX.Y";
        TestPreferences::strings["NegativeOutputCurrencyFormat"] = "-SX.Y";
    }
    void TearDown() override { TestPreferences::Remove(); }
};

struct Case {
    const char* text;
    const char* expected;
};

TEST_F(TextFunctions, Examples)
{
    // "as" adds and "ap" multiplies; the next letter sets the form of the result. Whole numbers
    // round halves upwards: 2.5 x 3 = 7.5 gives 8, but -7.5 gives -7. Punctuation before the
    // function name replaces the comma or space as separator. "m" turns a comma into \x02 so that
    // an enclosing function does not split the text there. Literals such as "\xA3" "3.50" are in
    // two pieces because a hex escape would swallow the digits that follow.
    const Case cases[] = {
        {"\\[not a function]", "[not a function]"},
        // An escaped bracket inside a function stays escaped for the part that holds it.
        {"[cua\\[b]c", "A[Bc"},
        {"a]b", "a]b"},
        {"x[cuabc", "x"},
        {"[]", ""},
        {"[cuabc]", "ABC"},
        {"[ctmid-sized cage]", "Mid-Sized Cage"},
        {"[clABC Def]", "abc def"},
        {"[csHELLO there]", "Hello there"},
        {"[cxabc]", ""},
        {"[Qabc]", ""},
        {"[5lab]", "   ab"},
        {"[5rab]", "ab   "},
        {"[1lLonger]", "Longer"},
        {"[lLonger]", "Longer"},
        {"[asn1 2 x 3]", "6"},
        {"[asn]", ""},
        {"[aso]", "0"},
        {"[apn2.5 3]", "8"},
        {"[apn2.5 -3]", "-7"},
        {"[apn1.2 -2]", "-2"},
        {"[apf2 1.5]", "3"},
        {"[asg0.000001]", "0.000001"},
        {"[asf0.000001]", ""},
        {"[asx1 2]", ""},
        {"[asc1.00 2.50]", "\xA3" "3.50"},
        {"[asc\xA3" "1.00 7]", "\xA3" "8.00"},
        {"[asc]", ""},
        {"[asd]", "\xA3" "0.00"},
        {"[apc2 \xA3" "1.25]", "\xA3" "2.50"},
        {"[;asn1;2;3]", "6"},
        {"[eno,yes,]", "no"},
        {"[eno,yes,v]", "yesv"},
        {"[eno,(%),v]", "(v)"},
        {"[eno,,v]", "v"},
        {"[;%!eno;yes;v]", "yes"},
        {"[e,a]", ""},
        {"[e, - ,123]", " - 123"},
        {"[e, - ,]", ""},
        {"[sa,a,same,different]", "same"},
        {"[sa,A,same,different]", "different"},
        {"[sa,b,c]", ""},
        {"[xdA1-B2]", "12"},
        {"[xnA1-B2]", "A1B2"},
        {"[xaA1-B2]", "AB"},
        {"[xiJohn  Henry Smith]", "JHS"},
        {"[xl3,abcdef]", "abc"},
        {"[xr2,abcdef]", "ef"},
        {"[xl0,abc]", ""},
        {"[xl,abc]", ""},
        {"[xm2,3,abcdef]", "bcd"},
        {"[xm5,9,abcdef]", "ef"},
        {"[xm9,3,abc]", ""},
        {"[xs,Reraze Jo,Reraze ]", "Jo"},
        {"[xs,Jo,Reraze ]", "Jo"},
        {"[xq,abc]", ""},
        {"[mA, B]", "A\x02 B"},
        {"[ua_b]", "a\x01" "b"},
        {"[e,[mA, B],x]", "A\x02 Bx"},
        {"[e,[cu%],x]", "%x"},
        {"[{t}cuabc]", "ABC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EvaluateTextFunctions(c.text), c.expected) << c.text;
    EXPECT_EQ(EvaluateTextFunctions(nullptr), "");
}

TEST_F(TextFunctions, JoinedLines)
{
    // Blank parts drop out and line breaks around the others are trimmed, so the pieces end up on
    // one line; blank lines alone give an empty text.
    EXPECT_EQ(EvaluateTextFunctions("[j a,\n\n b,\n c]"), "a, b, c");
    EXPECT_EQ(EvaluateTextFunctions("[; jx;\ny]"), "x; y");
    EXPECT_EQ(EvaluateTextFunctions("[j\n \n]"), "");
}

TEST_F(TextFunctions, BreederBlockLeavesOutMissingLines)
{
    // Each "e" part writes its label only if its value is not empty. The phone gives "\nPhone:
    // 0123", while the empty fax takes its line break and label away with it.
    const char* block = "[\nj<Name>\n<Address>[e,\n[mPhone]: ,[m<Phone>]][e,\n[mFax]: ,[m<Fax>]]]";
    // The field references are filled before the functions are evaluated.
    CString filled(block);
    filled.Replace("<Name>", "A Breeder");
    filled.Replace("<Address>", "1 Street");
    filled.Replace("<Phone>", "0123");
    filled.Replace("<Fax>", "");
    EXPECT_EQ(EvaluateTextFunctions(filled), "A Breeder\n1 Street\nPhone: 0123");
}

// Text utilities ----------------------------------------------------------------------

TEST(TextUtilities, ChangeCase)
{
    const char* text = "hello WORLD. bye";
    // Mode 0 leaves the text alone and 5 swaps the case of each letter; a mode out of range gives
    // an empty text.
    EXPECT_EQ(ChangeCase(text, 0), text);
    EXPECT_EQ(ChangeCase(text, 1), "HELLO WORLD. BYE");
    EXPECT_EQ(ChangeCase(text, 2), "hello world. bye");
    // Sentence case raises only the first character of the whole text, so "bye" after the full
    // stop stays small and a leading digit leaves nothing to raise.
    EXPECT_EQ(ChangeCase(text, 3), "Hello world. bye");
    EXPECT_EQ(ChangeCase(text, 4), "Hello World. Bye");
    EXPECT_EQ(ChangeCase(text, 5), "HELLO world. BYE");
    EXPECT_EQ(ChangeCase("3 cats", 3), "3 cats");
    EXPECT_EQ(ChangeCase(text, 6), "");
    // Accented letters are single bytes here, and they change case too.
    EXPECT_EQ(ChangeCase("\xE9t\xE9", 1), "\xC9T\xC9");
    EXPECT_EQ(CaseConversionName(0), "");
    EXPECT_EQ(CaseConversionName(6), "");
    EXPECT_EQ(CaseConversionName(3), "make Sentence case.");
    EXPECT_EQ(TitleCaseText("o'neil and 'tis"), "O'neil And 'Tis");
}

TEST(TextUtilities, ReflowParagraphs)
{
    // A single break is only a wrapped line and becomes a space. A run of two to four breaks loses
    // one, and "\r\n" counts as one break.
    EXPECT_EQ(ReflowParagraphs("one\ntwo"), "one two");
    EXPECT_EQ(ReflowParagraphs("one\n\ntwo"), "one\r\ntwo");
    EXPECT_EQ(ReflowParagraphs("one\r\n\r\n\r\ntwo"), "one\r\n\r\ntwo");
    EXPECT_EQ(ReflowParagraphs("one\n\n\n\ntwo"), "one\r\n\r\n\r\ntwo");
    // Four breaks are the longest run taken together: they give three line ends, and the fifth
    // break is treated as a single one, hence the space before "two".
    EXPECT_EQ(ReflowParagraphs("one\n\n\n\n\ntwo"), "one\r\n\r\n\r\n two");
    // Words that look like the old marker words come through as they are.
    EXPECT_EQ(ReflowParagraphs("PlUgH XyZzY\nPoPlKo\x1E"), "PlUgH XyZzY PoPlKo\x1E");
    EXPECT_EQ(ReflowParagraphs(nullptr), "");
}

// A configuration's rules section of many comment lines: the kept lines close up in one
// pass, with their numbers, instead of each comment line moving every later line on its
// own way out (some five billion moves here).
TEST(TextUtilities, StripFromCharacterClosesUpManyCommentLinesAtOnce)
{
    constexpr int pairs = 100000;
    CStringArray lines;
    CUIntArray numbers;
    // Pair i holds a comment numbered 2i + 1 and a kept line numbered 2i + 2, so the last kept
    // line, i = 99999, carries 200000.
    for (int i = 0; i < pairs; ++i) {
        lines.Add("# comment");
        lines.Add(CString("gene G") + CString(std::to_string(i).c_str()));
        numbers.Add(UINT(2 * i + 1));
        numbers.Add(UINT(2 * i + 2));
    }
    numbers.Add(999u); // an entry past the lines stays, after the kept ones
    // The counter keeps running across calls, so only its difference measures this one.
    const long long before = VlArrayElementsMoved();
    StripFromCharacter(lines, '#', &numbers);
    EXPECT_LT(VlArrayElementsMoved() - before, 2LL * pairs);
    ASSERT_EQ(lines.GetSize(), pairs);
    ASSERT_EQ(numbers.GetSize(), pairs + 1);
    EXPECT_EQ(lines[0], "gene G0");
    EXPECT_EQ(numbers[0], 2u);
    EXPECT_EQ(lines[pairs - 1], "gene G99999");
    EXPECT_EQ(numbers[pairs - 1], 200000u);
    EXPECT_EQ(numbers[pairs], 999u);
}

TEST(TextUtilities, StripFromCharacterAndSurround)
{
    CStringArray lines;
    lines.Add("gene A # note");
    lines.Add("gene B");
    lines.Add("# comment");
    lines.Add("gene C");
    CStringArray copy;
    // Stripping edits the array in place, so the second run needs its own copy of the original
    // lines.
    copy.Copy(lines);
    CUIntArray numbers;
    for (UINT n : {1u, 2u, 3u, 4u})
        numbers.Add(n);
    StripFromCharacter(lines, '#', &numbers);
    ASSERT_EQ(lines.GetSize(), 3);
    // The cut is made exactly at the character, and the space before it stays.
    EXPECT_EQ(lines[0], "gene A ");
    EXPECT_EQ(lines[1], "gene B");
    EXPECT_EQ(lines[2], "gene C");
    ASSERT_EQ(numbers.GetSize(), 3);
    EXPECT_EQ(numbers[2], 4u);
    // Without a number array the emptied line is kept, so each index still matches its original
    // line.
    StripFromCharacter(copy, '#');
    ASSERT_EQ(copy.GetSize(), 4);
    EXPECT_EQ(copy[2], "");

    EXPECT_EQ(SurroundText('<', "Breed", '>'), "<Breed>");
    // A zero closing character means none is added.
    EXPECT_EQ(SurroundText('<', "Breed", 0), "<Breed");
    EXPECT_EQ(SurroundText('<', "", '>'), "<>");
}

TEST(TextUtilities, ProgramPaths)
{
    SetProgramFolder("/opt/vellory");
    // A relative path is joined to the program folder and its backslashes become slashes. Paths
    // with a drive or a server name are absolute and come back unchanged.
    EXPECT_EQ(ResolveProgramPath("Forms\\a.pdf"), "/opt/vellory/Forms/a.pdf");
    EXPECT_EQ(ResolveProgramPath("C:\\x.pdf"), "C:\\x.pdf");
    EXPECT_EQ(ResolveProgramPath("\\\\server\\x.pdf"), "\\\\server\\x.pdf");
    EXPECT_EQ(GetShortPath("/no/such/file/here"), "");
}

} // namespace
