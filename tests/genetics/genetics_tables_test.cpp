/*
 * Checks the stateless helpers behind the genetics rules: comparing numbers with a tolerance,
 * writing percentages, reading numbers, naming error lines, and looking up rule keywords and
 * phenotype fields. Most tests run a table of inputs and expected results through one helper.
 * Lookups are also tried with values that match nothing, where 0 or an empty text is the expected
 * answer.
 */
#include "genetics/rules/genetics_tables.h"
#include "tests/support/comma_locale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string S(const CString& text)
{
    return text.GetString();
}

// The tolerance is half a unit of the last place, and a difference that reaches it counts. With
// places 0 it is 0.5, so 10.4 equals 10.0 but 10.5 is greater. Exactly one of the three results
// holds in each case.
TEST(GeneticsTables, ToleranceComparisonsByPlaces)
{
    struct Case {
        double a, b;
        int places;
        bool equal, less, greater;
    };
    const Case cases[] = {
        {1.04, 1.0, 1, true, false, false},
        {1.05, 1.0, 1, false, false, true},
        {1.0, 1.05, 1, false, true, false},
        {10.4, 10.0, 0, true, false, false},
        {10.5, 10.0, 0, false, false, true},
        // places 12 count as 9, -1 as 0
        {1.0000000004, 1.0, 12, true, false, false},
        {1.000000001, 1.0, 12, false, false, true},
        {10.4, 10.0, -1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b << " at " << c.places);
        EXPECT_EQ(bool(AlmostEqual(c.a, c.b, c.places)), c.equal);
        EXPECT_EQ(bool(AlmostLess(c.a, c.b, c.places)), c.less);
        EXPECT_EQ(bool(AlmostGreater(c.a, c.b, c.places)), c.greater);
    }
}

// Seven is a minimum width: "25.00%" gains one blank, while the eight characters of "12.5000%" are
// not cut. Decimals of 0 still give "12.5%".
TEST(GeneticsTables, ProbabilityTextsArePaddedToSevenCharacters)
{
    struct Case {
        double probability;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {1, 2, "100.00%"},      {0.25, 2, "25.00% "},  {0.05, 2, "5.00%  "},
        {0.125, 4, "12.5000%"}, {0.125, 0, "12.5%  "}, {0, 2, "0.00%  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(FormatProbabilityText(c.probability, c.decimals)), c.text) << c.probability;
}

TEST(GeneticsTables, NumbersReadAndWriteInTheCLocaleWhateverTheUsersLocale)
{
    CommaDecimalLocale comma;
    EXPECT_EQ(S(FormatProbabilityText(0.125, 4)), "12.5000%") << comma.Description();
    double value = 0;
    ASSERT_TRUE(ReadGeneticsNumber("12.5", &value));
    EXPECT_EQ(value, 12.5);
    // The C library's strtod accepts "nan" and "inf", so a reader built on it has to refuse them
    // itself.
    EXPECT_FALSE(ReadGeneticsNumber("nan", &value));
    EXPECT_FALSE(ReadGeneticsNumber("inf", &value));
    EXPECT_FALSE(ReadGeneticsNumber("", &value));
}

TEST(GeneticsTables, ErrorLocationsOfBothFiles)
{
    EXPECT_EQ(S(FormatGeneticsErrorLocation(0)), "line 0");
    EXPECT_EQ(S(FormatGeneticsErrorLocation(12)), "line 12");
    EXPECT_EQ(S(FormatGeneticsErrorLocation(-7)), "line 7 (genetics extension file)");
}

TEST(GeneticsTables, RuleKeywordsBothWays)
{
    EXPECT_STREQ(GetRuleKeyword(0), "");
    EXPECT_STREQ(GetRuleKeyword(11), "");
    const char* keywords[] = {"lethal",        "means",   "say",   "assumed", "assumediffemale",
                              "assumedifmale", "carries", "masks", "implies", "goto"};
    // Codes start at 1, hence the index code - 1. Case and surrounding blanks are ignored, but the
    // whole word must match, as "assumed" also begins two longer keywords.
    for (int code = 1; code <= 10; ++code) {
        EXPECT_STREQ(GetRuleKeyword(code), keywords[code - 1]);
        CString upper(keywords[code - 1]);
        upper.MakeUpper();
        EXPECT_EQ(FindRuleKeyword(" " + upper + " "), code);
    }
    EXPECT_EQ(FindRuleKeyword("lethally"), 0);
}

// Several names may share one id, as "Colour", "COLOR" and "CoatColour" all give 72.
TEST(GeneticsTables, PhenotypeFieldNames)
{
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {
        {"Type", 64},     {"abbrevtype", 65}, {"Breed", 66},      {"Pattern", 70},  {"CoatPattern", 70},
        {"Colour", 72},   {"COLOR", 72},      {"CoatColour", 72}, {"EyeColor", 74}, {"Species", 79},
        {"CoatType", 86}, {" Variety ", 93},  {"Sex", 0},         {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetPhenotypeFieldId(c.name), c.id) << c.name;
}

} // namespace
