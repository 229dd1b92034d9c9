/*
 * Checks how texts are split into lines, joined, converted between line ends, turned into one-line
 * lists and wrapped to a width. The three splitters follow different rules on what ends a line and
 * on empty lines at the end, so they are not interchangeable. Each function replaces what its
 * output held, which lets the tests use one array or string again and again.
 */
#include "core/text/lines.h"
#include "core/text/text_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using List = std::vector<std::string>;
List Items(const CStringArray& array)
{
    List out;
    for (int i = 0; i < array.GetSize(); ++i)
        out.push_back(array[i].StdString());
    return out;
}
CStringArray Strings(const List& items)
{
    CStringArray array;
    for (const auto& item : items)
        array.Add(CString(std::string_view(item)));
    return array;
}
} // namespace

TEST(LinesTest, ThreeSplittersThreeRules)
{
    CStringArray lines;
    // Here \r, \n and \r\n each end a line, so \n\r counts as two ends with an empty line between.
    // A line end at the close gives an empty last line.
    EXPECT_EQ(ReadTextLines(lines, "a\r\nb"), 2);
    EXPECT_EQ(Items(lines), (List{"a", "b"}));
    ReadTextLines(lines, "a\n");
    EXPECT_EQ(Items(lines), (List{"a", ""}));
    ReadTextLines(lines, "a\n\rb");
    EXPECT_EQ(Items(lines), (List{"a", "", "b"}));
    ReadTextLines(lines, "x\ry");
    EXPECT_EQ(Items(lines), (List{"x", "y"}));
    EXPECT_EQ(ReadTextLines(lines, ""), 0);
    EXPECT_TRUE(lines.IsEmpty());

    // Once the text holds a \r\n, that alone splits and a single \n stays inside its line;
    // otherwise \n splits. Empty lines at the end are dropped, those at the start are kept.
    SplitTextLines("a\nb\r\nc", lines);
    EXPECT_EQ(Items(lines), (List{"a\nb", "c"}));
    SplitTextLines("a\nb\n\n", lines);
    EXPECT_EQ(Items(lines), (List{"a", "b"}));
    SplitTextLines("\n\na", lines);
    EXPECT_EQ(Items(lines), (List{"", "", "a"}));
    SplitTextLines("a\rb\nc", lines);
    EXPECT_EQ(Items(lines), (List{"a\rb", "c"}));
    SplitTextLines(nullptr, lines);
    EXPECT_TRUE(lines.IsEmpty());

    // This one splits at \r\n alone and, unlike SplitTextLines, keeps the empty last line.
    SplitLinesCrLf(lines, "a\r\n");
    EXPECT_EQ(Items(lines), (List{"a", ""}));
    SplitLinesCrLf(lines, "a\rb");
    EXPECT_EQ(Items(lines), (List{"a\rb"}));
    SplitLinesCrLf(lines, "");
    EXPECT_TRUE(lines.IsEmpty());
}

TEST(LinesTest, JoiningAndConverting)
{
    EXPECT_STREQ(JoinLines(Strings({"a", "b"})), "a\nb");
    EXPECT_STREQ(JoinLines(CStringArray()), "");
    CString result("old");
    JoinLinesCrLf(result, Strings({"x"}));
    EXPECT_STREQ(result, "x");
    JoinLinesCrLf(result, Strings({"x", "y"}));
    EXPECT_STREQ(result, "x\r\ny");
    JoinLinesCrLf(result, CStringArray());
    EXPECT_STREQ(result, "");

    // Every \n gets a \r, even one that already has it, so the input should use plain \n.
    LfToCrLf(result, "a\r\nb");
    EXPECT_STREQ(result, "a\r\r\nb");
    LfToCrLf(result, "a\n");
    EXPECT_STREQ(result, "a\r\n");
    LfToCrLf(result, "");
    EXPECT_STREQ(result, "");
    // The source points into the result's own buffer, so it must be read before that buffer is
    // overwritten or released.
    result = "p\nq";
    LfToCrLf(result, result); // its own contents
    EXPECT_STREQ(result, "p\r\nq");

    // One \r goes with each \n; a further \r before it, or one standing alone, stays.
    CrLfToLf(result, "a\r\r\nb");
    EXPECT_STREQ(result, "a\r\nb");
    CrLfToLf(result, "a\rb");
    EXPECT_STREQ(result, "a\rb");
    result = "x\r\ny\r\n";
    CrLfToLf(result, result);
    EXPECT_STREQ(result, "x\ny\n");
    CrLfToLf(result, nullptr);
    EXPECT_STREQ(result, "");

    CLargeTextBuffer buffer;
    // The long text comes first so that the buffer can be on the heap; the short one must leave no
    // heap block behind.
    buffer.Assign(std::string(3000, 'z').c_str());
    AssignCrLfToLf(buffer, "one\r\ntwo");
    EXPECT_STREQ(buffer.GetText(), "one\ntwo");
    EXPECT_EQ(buffer.m_pHeap, nullptr);
}

TEST(LinesTest, LinesToList)
{
    CString result;
    // A null separator means ", ". A comma that already ends a line is not doubled, and an empty
    // line still takes its place in the list.
    LinesToList(result, "1 High St,\nTown,\nCounty", nullptr);
    EXPECT_STREQ(result, "1 High St, Town, County");
    LinesToList(result, "a\n\nb", nullptr);
    EXPECT_STREQ(result, "a, , b");
    // The blanks around a are trimmed and its own semicolon is dropped before "; " is put in.
    LinesToList(result, " a ;\r\nb", "; ");
    EXPECT_STREQ(result, "a; b");
}

TEST(LinesTest, WordWrap)
{
    // A line may fill the width exactly, as "a b" does at 3. "the quick" has 9 characters and fits
    // 10, but brown would make 15. A word longer than the width stays whole, and width 0 turns
    // wrapping off. Existing line ends are kept, and a line that fits keeps its closing blank.
    struct Case {
        const char* text;
        int width;
        List expected;
    } cases[] = {
        {"the quick brown fox", 10, {"the quick", "brown fox"}},
        {"abcdef gh", 3, {"abcdef", "gh"}},
        {"   ", 5, {"   "}},
        {"   ", 2, {""}},
        {"the quick brown fox", 0, {"the quick brown fox"}},
        {"  ab cd ef", 8, {"  ab cd", "ef"}},
        {"short \r\nthe quick brown fox\r\nend", 10, {"short ", "the quick", "brown fox", "end"}},
        {"a b c d e f", 3, {"a b", "c d", "e f"}},
    };
    for (const Case& c : cases) {
        CStringArray lines;
        WrapTextLines(lines, c.text, c.width);
        EXPECT_EQ(Items(lines), c.expected) << c.text << " @" << c.width;
    }
}
