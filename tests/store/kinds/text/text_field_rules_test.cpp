/*
 * Checks the text kind's rules for comparing, matching, describing, rendering and replacing as
 * plain calls on values, with no dialog or record involved. Larger sets of cases stand in tables
 * that one loop runs through, and each failure prints the row's inputs or name, because the rows
 * share one source line. Comparing and matching are steered by flags, while ApplyTextReplaceRule
 * edits its text in place and reports a change and a state separately. Accented letters are
 * written as single-byte escapes, so the inputs do not depend on how the source is encoded.
 */
#include "store/kinds/text/text_field_rules.h"

#include "platform/collections/containers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The order is carried by the sign of the comparison, so the tables hold -1, 0 or 1 and do not
// depend on how large the result is.
int Sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

CStringArray Options(std::initializer_list<const char*> items)
{
    CStringArray options;
    for (const char* item : items)
        options.Add(item);
    return options;
}

} // namespace

// Without flags, case and accents make no difference, and an empty text sorts after every other
// one: "" against "a" gives 1. With TEXT_KEY_PREFIX the second text is the bound, and what follows
// it in the first is ignored, so "Smithers" equals "Sm" and a whole range of texts can be found by
// one key.
TEST(TextSortOrder, KeyFlagsDecideCaseAccentsPrefixesAndEnds)
{
    // The literals are split after each escape because a hex escape takes in every hex digit that
    // follows. Joined to "clair", \xC9 would swallow the "c" as well and no longer fit a char.
    const struct {
        const char* a;
        const char* b;
        DWORD flags;
        int expected;
    } cases[] = {
        {"apple", "Banana", 0, -1},
        {"Banana",
         "\xC9"
         "clair",
         0, -1},
        {"\xC9"
         "clair",
         "eclair", 0, 0},
        {"\xC9"
         "CLAIR",
         "eclair", 0, 0},
        {"M"
         "\xFC"
         "ller",
         "Muller", 0, 0},
        {"Zo"
         "\xEB",
         "zoe", 0, 0},
        {"smith", "SMITH", 0, 0},
        {"Smith", "Smithers", 0, -1},
        {"", "a", 0, 1},
        {"a", "", 0, -1},
        {"", "", 0, 0},
        // A prefix key (left-match range): a text that begins with the bound equals it.
        {"Smithers", "Sm", TEXT_KEY_PREFIX, 0},
        {"SMALL", "sm", TEXT_KEY_PREFIX, 0},
        {"Asmith", "Sm", TEXT_KEY_PREFIX, -1},
        {"Tom", "Sm", TEXT_KEY_PREFIX, 1},
        // A key from the ends (right-match range).
        {"Smith", "TH", TEXT_KEY_PREFIX | TEXT_KEY_FROM_END, 0},
        {"Smith", "ith", TEXT_KEY_PREFIX | TEXT_KEY_FROM_END, 0},
        {"Smith", "son", TEXT_KEY_PREFIX | TEXT_KEY_FROM_END, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sign(CompareKeyTexts(c.a, -1, c.b, -1, c.flags)), c.expected)
            << c.a << " / " << c.b << " / " << c.flags;
}

// Accents are folded whatever the flags are, but case is folded on request: "Muller" matches its
// accented form without TEXT_MATCH_IGNORE_CASE, while "smith" does not match "Smith". An empty
// pattern equals an empty text, yet it is not found inside "Smith".
TEST(TextPatterns, PositionsCaseAndAccents)
{
    const struct {
        const char* text;
        const char* pattern;
        DWORD flags;
        bool expected;
    } cases[] = {
        {"", "", TEXT_MATCH_EXACT, true},
        {"Smith", "", TEXT_MATCH_ANYWHERE, false},
        {"Smith", "smith", TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE, true},
        {"SMITH", "smith", TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE, true},
        {"Smith", "smith", TEXT_MATCH_EXACT, false},
        {"M"
         "\xFC"
         "ller",
         "Muller", TEXT_MATCH_EXACT, true},
        {"M"
         "\xFC"
         "ller",
         "muller", TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE, true},
        {"Smith", "Sm", TEXT_MATCH_LEFT, true},
        {"Asmith", "Sm", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE, false},
        {"Smith", "th", TEXT_MATCH_RIGHT, true},
        {"Smith", "mit", TEXT_MATCH_ANYWHERE, true},
        {"Sm", "Smith", TEXT_MATCH_ANYWHERE, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bool(TextMatchesPattern(c.text, c.pattern, c.flags)), c.expected) << c.text << " / " << c.pattern;
}

// The flags are given as numbers to pin their stored meaning. The position is 0 exact, 1 left, 2
// right or 3 anywhere, and 4 adds ignoring case, so 5 is 4 + 1 and 7 is 4 + 3.
TEST(TextPatterns, Descriptions)
{
    EXPECT_STREQ(DescribeTextPattern("Smith", 5).GetString(), "'Smith', left match, ignore case");
    EXPECT_STREQ(DescribeTextPattern("x", 0).GetString(), "'x', exact match");
    EXPECT_STREQ(DescribeTextPattern("th", 2).GetString(), "'th', right match");
    EXPECT_STREQ(DescribeTextPattern("", 7).GetString(), "'', match anywhere, ignore case");
}

TEST(TextForms, DisplayOutputAndExchangeFormsOfLines)
{
    // The two CR LF pairs in a row enclose an empty line. Display drops it, output stops at the
    // first pair and marks the cut with dots, and the XML form keeps both breaks.
    const CString three = "Line 1\r\n\r\nLine 2";
    EXPECT_STREQ(TextForDisplay(three).GetString(), "Line 1, Line 2");
    EXPECT_STREQ(TextForOutput(three).GetString(), "Line 1...");
    // Each break is the reference a reader turns back into a break; a raw LF would read as
    // a blank.
    EXPECT_STREQ(TextForXml(three).GetString(), "Line 1&#013;&#013;Line 2");
    EXPECT_STREQ(TextForDisplay("a\rb").GetString(), "a\rb") << "a CR without LF is kept";
    // Here the CR does count as a break, unlike in the text before: the LF elsewhere in the text
    // makes the difference.
    EXPECT_STREQ(TextForDisplay("a\nb\rc").GetString(), "a, b, c");
    EXPECT_STREQ(TextForOutput("a\nb").GetString(), "a\nb") << "a lone LF does not cut";
    EXPECT_STREQ(TextForXml("a<b>&c\rd").GetString(), "a&#060;b&#062;&#038;c&#013;d");
    EXPECT_STREQ(TextForXml("a\nb").GetString(), "a&#013;b");
    EXPECT_STREQ(TextForXml("").GetString(), "");
}

TEST(TextRender, FileNamesElementOptionsAndSeparators)
{
    EXPECT_STREQ(FileNamePart("C:\\Pictures\\cage.jpg").GetString(), "cage.jpg");
    EXPECT_STREQ(FileNamePart("pictures/cage.jpg").GetString(), "cage.jpg");
    EXPECT_STREQ(FileNamePart("cage.jpg").GetString(), "cage.jpg");

    CString reference;
    EXPECT_TRUE(FindElementReference(Options({"MASK=TownOrCity"}), reference));
    EXPECT_STREQ(reference.GetString(), "TownOrCity");
    EXPECT_TRUE(FindElementReference(Options({"element=Street*", "nosep"}), reference));
    EXPECT_STREQ(reference.GetString(), "Street*");
    EXPECT_TRUE(FindElementReference(Options({"mask=A", "Element=B"}), reference));
    EXPECT_STREQ(reference.GetString(), "B") << "a later option replaces an earlier one";
    // An option with nothing after the "=" gives no reference, so the call reports false just as
    // it does for an unrelated option.
    EXPECT_FALSE(FindElementReference(Options({"element="}), reference));
    EXPECT_FALSE(FindElementReference(Options({"bold"}), reference));
    EXPECT_TRUE(HasNoSeparatorOption(Options({"element=x", "nosep"})));
    // The option names before "=" are found in either case, but "nosep" has to be in lower case.
    EXPECT_FALSE(HasNoSeparatorOption(Options({"element=x", "NOSEP"})));
}

// Backslashes become slashes, and characters with a meaning in HTML become references. A bare
// quote in a path would otherwise end the quoted attribute it is written into.
TEST(TextRender, PicturePathsForHtmlAreEscaped)
{
    EXPECT_STREQ(HtmlImagePath("C:\\Pictures\\cage.jpg", "").GetString(), "C:/Pictures/cage.jpg");
    EXPECT_STREQ(HtmlImagePath("/p/a\"onerror=\"x.jpg", "").GetString(), "/p/a&quot;onerror=&quot;x.jpg");
    EXPECT_STREQ(HtmlImagePath("/p/<b>&'.jpg", "").GetString(), "/p/&lt;b&gt;&amp;&#39;.jpg");
}

namespace {

// One row of the replace table. The members from mode to overwrite fill the rule, notSet and text
// are the value before, and the last three are what must come out. Rows are initialised by
// position, so a new member has to be added to every row at the same place.
struct ReplaceCase {
    const char* name;
    int mode;
    BOOL clear;
    DWORD flags;
    const char* match;
    BOOL part;
    const char* replacement;
    BOOL all;
    const char* overwrite;
    BOOL notSet;
    const char* text;
    BOOL changed;
    int state;
    const char* result;
};

} // namespace

TEST(TextReplace, RulesOnValues)
{
    // Mode 0 takes values that match, 1 any value that is set and 2 those without one. The change
    // result speaks of the text and the state of the value: with the clear flag "White" stays in
    // the text and the result is 0, yet the state is TEXT_STATE_NOT_SET. A caller that looks at
    // the result alone would miss the clearing.
    const ReplaceCase cases[] = {
        {"exact ignoring case", 0, 0, 4, "red", 1, "Red", 0, "", 0, "RED", 1, TEXT_STATE_SET, "Red"},
        {"the same bytes are no change", 0, 0, 4, "red", 1, "Red", 0, "", 0, "Red", 0, TEXT_STATE_UNCHANGED, "Red"},
        {"first occurrence", 0, 0, 3, "a", 1, "o", 0, "", 0, "banana", 1, TEXT_STATE_SET, "bonana"},
        {"every occurrence", 0, 0, 3, "a", 1, "o", 1, "", 0, "banana", 1, TEXT_STATE_SET, "bonono"},
        {"anywhere ignoring case and accents", 0, 0, 7, "e", 1, "i", 1, "", 0,
         "\xC9"
         "t"
         "\xC9",
         1, TEXT_STATE_SET, "iti"},
        {"left", 0, 0, 1, "Mr", 1, "Mister", 0, "", 0, "Mr Smith", 1, TEXT_STATE_SET, "Mister Smith"},
        {"right by nothing", 0, 0, 2, "Jr", 1, "", 0, "", 0, "Smith Jr", 1, TEXT_STATE_SET, "Smith "},
        {"not matching", 0, 0, 0, "Jones", 1, "x", 0, "", 0, "Smith", 0, TEXT_STATE_UNCHANGED, "Smith"},
        {"overwrite", 1, 0, 4, "", 0, "", 0, "Black", 0, "White", 1, TEXT_STATE_SET, "Black"},
        {"empty overwrite clears", 1, 0, 4, "", 0, "", 0, "", 0, "White", 1, TEXT_STATE_NOT_SET, ""},
        {"clear flag on a set value", 1, 1, 4, "", 0, "", 0, "", 0, "White", 0, TEXT_STATE_NOT_SET, "White"},
        {"clear flag on no value", 2, 1, 4, "", 0, "", 0, "", 1, "", 0, TEXT_STATE_NOT_SET, ""},
        {"fill a value", 2, 0, 4, "", 0, "", 0, "Unknown", 1, "", 1, TEXT_STATE_SET, "Unknown"},
        {"filling with nothing is no change", 2, 0, 4, "", 0, "", 0, "", 1, "", 0, TEXT_STATE_UNCHANGED, ""},
        {"any value skips no value", 1, 0, 4, "", 0, "", 0, "x", 1, "", 0, TEXT_STATE_UNCHANGED, ""},
        {"no value skips a set value", 2, 0, 4, "", 0, "", 0, "x", 0, "y", 0, TEXT_STATE_UNCHANGED, "y"},
        {"an empty match text never loops", 1, 0, 3, "", 1, "-", 1, "", 0, "ab", 1, TEXT_STATE_SET, "-ab"},
    };
    for (const auto& c : cases) {
        TextReplaceRule rule;
        rule.mode = c.mode;
        rule.clear = c.clear;
        rule.matchFlags = c.flags;
        rule.matchText = c.match;
        rule.replacePart = c.part;
        rule.replacementText = c.replacement;
        rule.allOccurrences = c.all;
        rule.overwriteText = c.overwrite;
        // The rule edits this copy in place, and rows without a change check that it comes back as
        // it went in.
        CString text = c.text;
        int state = 99;
        EXPECT_EQ(ApplyTextReplaceRule(rule, c.notSet, text, &state), c.changed) << c.name;
        EXPECT_EQ(state, c.state) << c.name;
        EXPECT_STREQ(text.GetString(), c.result) << c.name;
    }
}

// Each tag is kept or escaped as a whole: one attribute too many, an unquoted value or a missing
// ">" turns all of it into visible text. The decision is made tag by tag, so a font tag survives
// next to an escaped script tag. Text between tags is escaped too, as "x & y" shows.
TEST(TextRender, StyleTagsKeepOnlyPlainElements)
{
    const struct {
        const char* tags;
        const char* expected;
    } cases[] = {
        {"<b><i>", "<b><i>"},
        {"</i></b>", "</i></b>"},
        {"<font color=\"#FF0000\">", "<font color=\"#FF0000\">"},
        {"<font color=\"red\" onclick=\"x\">", "&lt;font color=&quot;red&quot; onclick=&quot;x&quot;&gt;"},
        {"<font color=\"red\"><script>", "<font color=\"red\">&lt;script&gt;"},
        {"<SPAN style=\"color:red\">", "<SPAN style=\"color:red\">"},
        {"<font color=\"a\"b\">", "&lt;font color=&quot;a&quot;b&quot;&gt;"},
        {"<font color=red>", "&lt;font color=red&gt;"},
        {"<b>x & y", "<b>x &amp; y"},
        {"<!-- c -->", "&lt;!-- c --&gt;"},
        {"<b", "&lt;b"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(KeepSimpleHtmlTags(c.tags).GetString(), c.expected) << c.tags;
}
