/*
 * The tests run the text helpers on small literal inputs and compare whole results: splitting and
 * joining, removing and replacing characters, formatting times, and cleaning up, copying and
 * comparing string arrays. Most array clean-ups change the array they are given, so some checks
 * build on what an earlier call left behind. Null texts and null arrays are passed on purpose,
 * since the helpers have to accept them.
 */
#include "core/text/string_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
CStringArray Strings(std::initializer_list<const char*> items)
{
    CStringArray array;
    for (const char* item : items)
        array.Add(item);
    return array;
}

std::vector<std::string> Items(const CStringArray& array)
{
    std::vector<std::string> out;
    for (int i = 0; i < array.GetSize(); ++i)
        out.push_back(array[i].StdString());
    return out;
}

using List = std::vector<std::string>;
} // namespace

TEST(SplitStringTest, WorkedCases)
{
    // Each row is one call with round brackets as the protecting pair; separators inside them,
    // nested ones included, don't split. Empty text gives no pieces even with SPLIT_KEEP_EMPTY,
    // while blanks trimmed away leave one empty piece.
    struct Case {
        const char* text;
        // A set of characters, each of which splits by itself: with " ;" the text "  x ; y  " has
        // seven separators and so eight pieces.
        const char* separators;
        int flags;
        // -1 sets no limit. Otherwise the last piece takes the rest unsplit, and a dropped empty
        // piece still uses up a place: ",,x,y" with 2 loses its first piece and keeps ",x,y".
        int maximum;
        List expected;
    } cases[] = {
        {"a,b,,c", ",", SPLIT_TRIM, -1, {"a", "b", "c"}},
        {"a,b,,c", ",", SPLIT_TRIM | SPLIT_KEEP_EMPTY, -1, {"a", "b", "", "c"}},
        {"a,b", ",", SPLIT_KEEP_EMPTY, -1, {"a", "b"}},
        {"a,", ",", SPLIT_KEEP_EMPTY, -1, {"a", ""}},
        {"", ",", SPLIT_TRIM | SPLIT_KEEP_EMPTY, -1, {}},
        {"   ", ",", SPLIT_TRIM | SPLIT_KEEP_EMPTY, -1, {""}},
        {"a, (b, c), d", ",", SPLIT_TRIM, -1, {"a", "(b, c)", "d"}},
        {"a,b,c,d", ",", SPLIT_TRIM, 2, {"a", "b,c,d"}},
        {",,x,y", ",", SPLIT_TRIM, 2, {",x,y"}},
        {"a,b,c,d", ",", SPLIT_TRIM, 1, {"a,b,c,d"}},
        {"  x ; y  ", ";", SPLIT_TRIM, -1, {"x", "y"}},
        {"  x ; y  ", " ;", SPLIT_TRIM | SPLIT_KEEP_EMPTY, -1, {"", "", "x", "", "", "y", "", ""}},
        {"a) , b", ",", SPLIT_TRIM, -1, {"a)", "b"}}, // an unmatched close bracket still splits
        {"1/2/3", "/-", SPLIT_TRIM, -1, {"1", "2", "3"}},
        {"(a,(b,c)),d", ",", SPLIT_TRIM, -1, {"(a,(b,c))", "d"}},
    };
    for (const Case& c : cases) {
        CStringArray array;
        int n = SplitString(c.text, array, c.separators, c.flags, c.maximum, '(', ')');
        EXPECT_EQ(Items(array), c.expected) << "'" << c.text << "'";
        EXPECT_EQ(n, static_cast<int>(c.expected.size()));
    }
}

TEST(SplitStringTest, QuoteAsBothBracketsAndNoBrackets)
{
    CStringArray array;
    // With the same character opening and closing, the second quote has to end the protection, or
    // the comma before c wouldn't split.
    SplitStringAtChar("\"a,b\",c", array, ',', SPLIT_TRIM, -1, '"', '"');
    EXPECT_EQ(Items(array), (List{"\"a,b\"", "c"}));

    CStringArray dates;
    // Zeros switch bracket protection off, so the slash inside the round brackets splits as well.
    SplitStringAtChar("(1/2)/3", dates, '/', SPLIT_TRIM, -1, 0, 0);
    EXPECT_EQ(Items(dates), (List{"(1", "2)", "3"}));
}

TEST(SplitStringTest, AppendsToWhatTheArrayHolds)
{
    CStringArray array = Strings({"old"});
    // The result counts the pieces added, 2, and not the 3 strings the array then holds.
    EXPECT_EQ(SplitStringAtChar("x,y", array, ','), 2);
    EXPECT_EQ(Items(array), (List{"old", "x", "y"}));
    EXPECT_EQ(SplitStringAtChar(nullptr, array, ','), 0);
    EXPECT_EQ(array.GetSize(), 3);
}

TEST(JoiningTest, AppendAndJoin)
{
    CString s;
    // No separator goes in front of the first text, and adding empty or null text below leaves no
    // trailing one.
    AppendWithComma(s, "x");
    EXPECT_STREQ(s, "x");
    AppendWithComma(s, "y");
    EXPECT_STREQ(s, "x, y");
    AppendWithComma(s, "");
    AppendWithComma(s, nullptr);
    EXPECT_STREQ(s, "x, y");
    AppendWithSpace(s, "z");
    EXPECT_STREQ(s, "x, y z");
    AppendWithSeparator(s, "w", nullptr);
    EXPECT_STREQ(s, "x, y zw");

    EXPECT_STREQ(JoinWithSpaces("a", "", "c"), "a c");
    // Parts that are empty or null are skipped, but the blanks inside a part stay.
    EXPECT_STREQ(JoinWithSpaces(nullptr, " b ", nullptr), " b ");
    EXPECT_STREQ(JoinWithSpaces("", nullptr, ""), "");

    CStringArray abc = Strings({"a", "b", "c"});
    EXPECT_STREQ(JoinStrings(CStringArray(), "-"), "");
    EXPECT_STREQ(JoinStrings(abc, "-"), "a-b-c");
    // The two numbers are the first and last index, both included. Without a last index the join
    // runs to the end, and a first beyond the last gives an empty string.
    EXPECT_STREQ(JoinStrings(abc, "-", 1, 1), "b");
    EXPECT_STREQ(JoinStrings(abc, ", ", 1), "b, c");
    EXPECT_STREQ(JoinStrings(abc, nullptr), "abc");
    EXPECT_STREQ(JoinStrings(abc, "-", 2, 1), "");
    EXPECT_EQ(TotalLength(Strings({"ab", "", "cde"})), 5);
}

TEST(CharacterTest, FindCountRemoveReplace)
{
    EXPECT_EQ(FindFirstCharNotInSet("aab", "a"), 2);
    EXPECT_EQ(FindFirstCharNotInSet("aaa", "a"), -1);
    // With an empty set the very first character already lies outside it.
    EXPECT_EQ(FindFirstCharNotInSet("abc", ""), 0);
    EXPECT_EQ(FindFirstCharNotInSet("", "a"), -1);
    EXPECT_EQ(FindFirstCharNotInSet(nullptr, "a"), -1);

    EXPECT_EQ(CountChar("a&b&&c", '&'), 3);
    EXPECT_EQ(CountChar(nullptr, '&'), 0);

    CString s("&File && Save");
    // Both characters of the double ampersand go, which leaves the two blanks around it side by
    // side.
    RemoveChar(s, '&');
    EXPECT_STREQ(s, "File  Save");
    CString t("a1b2c3");
    RemoveCharsInSet(t, "123");
    EXPECT_STREQ(t, "abc");

    EXPECT_STREQ(ReplaceAllWithChar("Save && Close", "&&", '&'), "Save & Close");
    // The 4 limits the input to "a&&b"; what follows is dropped, not copied unchanged.
    EXPECT_STREQ(ReplaceAllWithChar("a&&b&&", "&&", '&', 4), "a&b");
}

TEST(CharacterTest, FormatSeconds)
{
    EXPECT_STREQ(FormatSeconds(1234), "1.23s");
    // Hundredths are cut off, not rounded: 4294967295 ms ends in .29, where rounding would give
    // .30.
    EXPECT_STREQ(FormatSeconds(5), "0.00s");
    EXPECT_STREQ(FormatSeconds(60000), "60.00s");
    EXPECT_STREQ(FormatSeconds(0xFFFFFFFFu), "4294967.29s");
}

TEST(StringArrayTest, FindAndCleanUps)
{
    CStringArray names = Strings({"Jones", "Smith"});
    EXPECT_EQ(FindString(names, "SMITH", FALSE), 1);
    EXPECT_EQ(FindString(names, "SMITH", TRUE), -1);
    EXPECT_EQ(FindString(names, nullptr, FALSE), -1);
    CStringArray accented = Strings({"\xC9"});
    // Ignoring case doesn't extend to accented letters: 0xC9 and 0xE9 are the two cases of one
    // letter in Latin-1, yet they don't match.
    EXPECT_EQ(FindString(accented, "\xE9", FALSE), -1);

    // The first spelling met survives, so "B" goes and "b" stays when case is ignored.
    CStringArray dup = Strings({"b", "a", "B", "a"});
    RemoveDuplicateStrings(&dup, FALSE);
    EXPECT_EQ(Items(dup), (List{"b", "a"}));
    CStringArray dupExact = Strings({"b", "a", "B", "a"});
    RemoveDuplicateStrings(&dupExact, TRUE);
    EXPECT_EQ(Items(dupExact), (List{"b", "a", "B"}));
    CStringArray folded = Strings({"Muller", "M\xFCller"});
    // TRUE makes case count, but the accent is still ignored, so the two names are duplicates.
    RemoveDuplicateStringsFolded(&folded, TRUE);
    EXPECT_EQ(Items(folded), (List{"Muller"}));
    CStringArray foldedCase = Strings({"muller", "M\xDCLLER", "x"});
    RemoveDuplicateStringsFolded(&foldedCase, FALSE);
    EXPECT_EQ(Items(foldedCase), (List{"muller", "x"}));

    CStringArray trimmed = Strings({" a ", "\tb\n", ""});
    TrimStringArray(&trimmed);
    EXPECT_EQ(Items(trimmed), (List{"a", "b", ""}));
    CStringArray right = Strings({" a ", "b\r\n"});
    TrimRightStringArray(&right);
    EXPECT_EQ(Items(right), (List{" a", "b"}));
    // Uses the array trimmed above, whose empty third string was still there, because trimming
    // alone removes no entries.
    EXPECT_EQ(Items(*RemoveEmptyStrings(&trimmed)), (List{"a", "b"}));

    TrimStringArray(nullptr);
    TrimRightStringArray(nullptr);
    EXPECT_EQ(RemoveEmptyStrings(nullptr), nullptr);
    RemoveDuplicateStrings(nullptr, TRUE);
    RemoveDuplicateStringsFolded(nullptr, TRUE);
}

TEST(StringArrayTest, CopyAndEquality)
{
    CStringArray a = Strings({"a"});
    CStringArray upper = Strings({"A"});
    EXPECT_FALSE(a == upper);
    EXPECT_FALSE(CStringArray() != CStringArray());
    CStringArray copy(a);
    EXPECT_TRUE(copy == a);
    copy = upper;
    EXPECT_TRUE(copy == upper);
    const auto& sameCopy = copy; // through a reference, as self-assignment happens in real code
    // Emptying the target before copying would lose the only string, so the size must still be 1.
    copy = sameCopy;
    EXPECT_EQ(copy.GetSize(), 1);
    EXPECT_TRUE(Strings({"a", "b"}) != Strings({"a"}));
}
