/*
 * Checks how an option string becomes a case mode and a line-joining mode, what these do to a
 * text, and where an associated count shows its number. The conversion cases run through one
 * helper that parses, then applies to a copy of the text.
 */
#include "store/fields/text_conversion_option.h"
#include "store/kinds/count/count_field_value.h"

#include <gtest/gtest.h>

namespace {

CString Converted(const char* option, const char* text)
{
    CTextConversionOption conversion;
    // Default options replace whatever a failed Parse may have stored, so "1;z" leaves "Rex" as it
    // is.
    if (!conversion.Parse(option))
        conversion = CTextConversionOption();
    CString result(text);
    conversion.Apply(result);
    return result;
}

TEST(TextConversionOption, ParsesCaseModeAndJoin)
{
    // One object takes every parse in turn, so "4" after "1;y" must also set the join mode back
    // from 1 to 0.
    CTextConversionOption option;
    EXPECT_TRUE(option.Parse("1;y"));
    EXPECT_EQ(option.m_nCaseMode, 1);
    EXPECT_EQ(option.m_nJoinLines, 1);
    EXPECT_TRUE(option.Parse("4"));
    EXPECT_EQ(option.m_nCaseMode, 4);
    EXPECT_EQ(option.m_nJoinLines, 0);
    EXPECT_TRUE(option.Parse(""));
    EXPECT_EQ(option.m_nCaseMode, 0);
    EXPECT_TRUE(option.Parse("0;u;whatever"));
    EXPECT_EQ(option.m_nJoinLines, 2);
    // A second part that merely begins with "y" is refused.
    for (const char* bad : {"9", "x", "-1", "1;yes", "1;q"})
        EXPECT_FALSE(option.Parse(bad)) << bad;
}

TEST(TextConversionOption, ConvertsOrLeavesTheText)
{
    const struct {
        const char* option;
        const char* text;
        const char* result;
    } cases[] = {
        {"1", "Rex of Ashby", "REX OF ASHBY"},
        {"2;0", "Rex of Ashby", "rex of ashby"},
        // Case mode 0 with "y" only joins the lines, each trimmed, one trailing comma gone.
        {"0;y", "12 High Street,\r\n  Ashby ,\r\nLE65 1AA\r\n\r\n", "12 High Street, Ashby, LE65 1AA"},
        {"0;Y", "one\ntwo", "one, two"},
        {"0;n", "one\ntwo", "one\ntwo"},
        // Options that do not parse convert nothing.
        {"9", "Rex\nAshby", "Rex\nAshby"},
        {"up", "Rex", "Rex"},
        {"1;z", "Rex", "Rex"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Converted(c.option, c.text), c.result) << c.option;
}

TEST(AssociatedCountValue, ShowsInCellsButNotInReferences)
{
    CAssociatedCountFieldValue count(398);
    count.SetCount(3);
    EXPECT_EQ(count.GetText(nullptr), "3");
    // The count is still 3 here, so the empty results don't come from a zero count.
    CStringArray options;
    EXPECT_EQ(count.Render(nullptr, 0, options, 0), "");
    EXPECT_EQ(count.GetKeyText(), "");
    EXPECT_EQ(count.GetOutputText(nullptr), "");
    count.SetCount(0);
    EXPECT_EQ(count.GetText(nullptr), "");
    CFieldObjectArray values;
    // Import must empty an array that already holds a value, besides returning 0.
    values.Add(new CAssociatedCountFieldValue(398));
    EXPECT_EQ(count.Import(nullptr, "4", "", values), 0);
    EXPECT_EQ(values.GetSize(), 0);
}

} // namespace
