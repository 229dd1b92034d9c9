/*
 * Checks the currency kind's free functions: order and conditions, the range a condition gives,
 * test-and-replace, and the texts written and read. The tests build amounts from signed hundredths
 * with Amount and read them back with Cents, so expected values are plain integers and don't lean
 * on the code under test. Most tests run a table of cases through one function, while the range
 * test draws random amounts and checks two functions against each other. Texts depend on
 * preferences, so those tests run under a fixture that installs them first; the order, condition
 * and replace tests need none.
 */
#include "store/kinds/currency/currency_conditions.h"
#include "store/kinds/currency/currency_texts.h"
#include "tests/store/support/kind_preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

// An amount of the test's own from hundredths.
CurrencyValue Amount(long long cents, DWORD given = 1)
{
    // Units go in the low 24 bits, hundredths from bit 24 and the sign in the top bit. For -501
    // the magnitude is 501, so units 5 and hundredths 1 give 0x81000005. The magnitude is taken
    // before dividing, so that neither part is negative when it is shifted into place.
    CurrencyValue value;
    long long magnitude = cents < 0 ? -cents : cents;
    value.packed = DWORD(magnitude / 100) | (DWORD(magnitude % 100) << 24) | (cents < 0 ? 0x80000000u : 0u);
    value.given = given;
    return value;
}

// The test's own reading of an amount back into hundredths.
long long Cents(const CurrencyValue& value)
{
    // The given mark plays no part, so Amount(0, 0) and Amount(0) both read back as 0.
    long long magnitude = (long long)(value.packed & 0xFFFFFF) * 100 + ((value.packed >> 24) & 0x7F);
    return (value.packed & 0x80000000u) ? -magnitude : magnitude;
}

// Tests that format or parse amounts use this fixture, because the patterns come from the
// preferences.
class CurrencyFixture : public ::testing::Test {
protected:
    void SetUp() override { KindPreferences::Install(); }
    void TearDown() override { KindPreferences::Remove(); }
};

using CurrencyConditions = CurrencyFixture;

TEST(CurrencyOrder, SignThenUnitsThenHundredths)
{
    // Neighbours here differ in one part at a time: -501 and -500 in hundredths, 99 and 100 across
    // a whole unit, -1 and 0 with no units at all. Among negatives the larger magnitude comes
    // first. Pairing the list with itself also covers equal amounts and both directions.
    const long long ordered[] = {-100000, -501, -500, -1, 0, 1, 99, 100, 12345, 999999999};
    for (long long a : ordered)
        for (long long b : ordered)
            EXPECT_EQ(CurrencyOrder(Amount(a), Amount(b)), a < b ? -1 : a > b ? 1 : 0) << a << " " << b;
    // The order ignores whether an amount is given, but SameAmount does not: 5.00 not given and
    // 5.00 given tie in the order and still count as different.
    EXPECT_EQ(CurrencyOrder(Amount(500, 0), Amount(500, 1)), 0);
    EXPECT_TRUE(SameAmount(Amount(500), Amount(500)));
    EXPECT_FALSE(SameAmount(Amount(500, 0), Amount(500)));
    EXPECT_FALSE(SameAmount(Amount(500), Amount(501)));
}

TEST(CurrencyConditionsTable, SixOperators)
{
    // Most rows sit on the boundary, where the strict and the inclusive operators part. The last
    // two use operators outside 0 to 5, which must fail even though the amounts are equal.
    struct Case {
        long long value;
        int op;
        long long condition;
        BOOL meets;
    } cases[] = {
        {-500, OperatorLess, 0, TRUE},
        {0, OperatorLess, 0, FALSE},
        {0, OperatorLessOrEqual, 0, TRUE},
        {1, OperatorLessOrEqual, 0, FALSE},
        {1, OperatorGreater, 0, TRUE},
        {0, OperatorGreater, 0, FALSE},
        {0, OperatorGreaterOrEqual, 0, TRUE},
        {-1, OperatorGreaterOrEqual, 0, FALSE},
        {1000, OperatorEqual, 1000, TRUE},
        {1001, OperatorEqual, 1000, FALSE},
        {1001, OperatorNotEqual, 1000, TRUE},
        {1000, OperatorNotEqual, 1000, FALSE},
        {1000, 6, 1000, FALSE},
        {1000, -1, 1000, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountMeetsCondition(Amount(c.value), c.op, Amount(c.condition)), c.meets)
            << c.value << " op " << c.op << " " << c.condition;
}

TEST(CurrencyConditionRange, NeverShutsOutAMatchingAmount)
{
    // The fixed seed makes a failure repeatable. Amounts run from -20.00 to 20.00, as do the
    // conditions, so that bounds often fall among them.
    std::mt19937 random(1234);
    std::vector<long long> amounts;
    for (int i = 0; i < 300; ++i)
        amounts.push_back(static_cast<long long>(random() % 4001) - 2000);
    CurrencyRange range;
    // "Not equal" accepts amounts on both sides of the condition, so no single range can narrow it
    // and the answer is FALSE.
    EXPECT_FALSE(GetCurrencyConditionRange(OperatorNotEqual, Amount(5), range));
    ASSERT_TRUE(GetCurrencyConditionRange(OperatorGreaterOrEqual, Amount(1000), range));
    EXPECT_TRUE(range.hasLow);
    EXPECT_FALSE(range.hasHigh);
    EXPECT_EQ(Cents(range.low), 1000);
    for (int trial = 0; trial < 500; ++trial) {
        // Conditions with and without a given amount: both compare by the amount.
        CurrencyValue condition = Amount(static_cast<long long>(random() % 4001) - 2000, random() % 4 ? 1 : 0);
        int op = int(random() % 6);
        BOOL hasRange = GetCurrencyConditionRange(op, condition, range);
        for (long long cents : amounts) {
            CurrencyValue amount = Amount(cents);
            // The check goes one way only. An amount the condition accepts must lie in the range,
            // but a rejected amount may lie there too, since the range only narrows a search.
            if (!AmountMeetsCondition(amount, op, condition) || !hasRange)
                continue;
            // A low bound has to be a given amount, even when the condition it was made from was
            // not.
            EXPECT_TRUE(range.low.given || !range.hasLow);
            if (range.hasLow) {
                EXPECT_GE(CurrencyOrder(amount, range.low), 0) << cents;
            }
            if (range.hasHigh) {
                EXPECT_LE(CurrencyOrder(amount, range.high), 0) << cents;
            }
        }
    }
}

TEST(CurrencyReplace, TestAndReplaceTable)
{
    // Mode 0 tests the operator and condition, mode 1 takes any set value and mode 2 a value that
    // is not set. The result and the report are separate answers: for "no amount on a set value"
    // the result is FALSE, the report is ReplaceMakesNotSet and the amount stays 3.00, so the
    // caller has to do the clearing.
    struct Case {
        const char* name;
        int mode;
        BOOL clear;
        int op;
        CurrencyValue condition, replacement;
        BOOL notSet;
        CurrencyValue amount;
        BOOL result;
        ReplaceReport report;
        long long after;
    } cases[] = {
        {"holds the replacement", 0, FALSE, 0, Amount(500), Amount(500), FALSE, Amount(500), FALSE, ReplaceKeepsState,
         500},
        {"matches", 0, FALSE, 0, Amount(500), Amount(750), FALSE, Amount(500), TRUE, ReplaceMakesSet, 750},
        {"less than 0 on a negative", 0, FALSE, OperatorLess, Amount(0), Amount(1), FALSE, Amount(-1), TRUE,
         ReplaceMakesSet, 1},
        {"less than 0 on zero", 0, FALSE, OperatorLess, Amount(0), Amount(1), FALSE, Amount(0), FALSE,
         ReplaceKeepsState, 0},
        {"no amount on a set value", 1, TRUE, 0, Amount(0), Amount(1), FALSE, Amount(300), FALSE, ReplaceMakesNotSet,
         300},
        {"is not set, this amount", 2, FALSE, 0, Amount(0), Amount(250), TRUE, Amount(0, 0), TRUE, ReplaceMakesSet,
         250},
        {"is not set on a set value", 2, FALSE, 0, Amount(0), Amount(250), FALSE, Amount(10), FALSE, ReplaceKeepsState,
         10},
        {"any amount on a value without one", 1, FALSE, 0, Amount(0), Amount(250), TRUE, Amount(0, 0), FALSE,
         ReplaceKeepsState, 0},
        {"no amount given to a value without one", 2, FALSE, 0, Amount(0), Amount(0, 0), TRUE, Amount(0, 0), FALSE,
         ReplaceKeepsState, 0},
    };
    for (const Case& c : cases) {
        // The function writes the new amount into its argument, so each row works on a copy and
        // c.amount stays as the table has it.
        CurrencyValue amount = c.amount;
        ReplaceReport report = ReplaceKeepsState;
        EXPECT_EQ(CurrencyTestAndReplace(c.mode, c.clear, c.op, c.condition, c.replacement, c.notSet, amount, report),
                  c.result)
            << c.name;
        EXPECT_EQ(report, c.report) << c.name;
        EXPECT_EQ(Cents(amount), c.after) << c.name;
    }
}

TEST_F(CurrencyConditions, TextsByThePatternPairs)
{
    EXPECT_EQ(CurrencyDisplayText(Amount(-500)), "-5.00");
    EXPECT_EQ(CurrencyDisplayText(Amount(123456)), "1,234.56");
    // A COLORREF holds red in its lowest byte, so 0x0000FF is red, used for the negative amount.
    EXPECT_EQ(CurrencyListColour(Amount(-500)), COLORREF(0x0000FF));
    EXPECT_EQ(CurrencyListColour(Amount(500)), COLORREF(0xFF000000));
    // Below one unit the sign and the leading zero must both survive: -5 hundredths is "-0.05",
    // although its units are 0.
    EXPECT_EQ(CurrencyOutputText(Amount(-5)), "-0.05");
    EXPECT_EQ(CurrencyKeyText(Amount(-123456)), "-1,234.56");
    EXPECT_EQ(DescribeCurrencyCondition(OperatorLess, Amount(0)), "less than 0.00");
    EXPECT_EQ(DescribeCurrencyCondition(OperatorGreaterOrEqual, Amount(1000)), "greater than or equal to 10.00");
    EXPECT_STREQ(g_szCurrencyXmlAttribute, "format='%a.%b'");
}

TEST_F(CurrencyConditions, RenderOptions)
{
    // The pound sign stands in a literal of its own because a hex escape takes in every hex digit
    // after it, so "\xA312" would be read as one character. Option names match in either case and
    // the last of a repeated name wins: "POSFMT=X.Y" then "posfmt=SX" gives the sign and 12. An
    // empty pattern gives empty text, and a name that isn't known is passed over. In mode 1 the
    // negfmt option has no effect.
    struct Case {
        long long cents;
        std::vector<const char*> options;
        int mode;
        const char* expected;
    } cases[] = {
        {1250,
         {},
         0,
         "\xA3"
         "12.50"},
        {-1250,
         {},
         0,
         "(\xA3"
         "12.50)"},
        {1250, {"posfmt=X.YS"}, 0, "12.50\xA3"},
        {-1250,
         {"posfmt=X.YS"},
         0,
         "(\xA3"
         "12.50)"},
        {-1250, {"NEGFMT=-X.Y"}, 0, "-12.50"},
        {1250,
         {"POSFMT=X.Y", "posfmt=SX"},
         0,
         "\xA3"
         "12"},
        {1250,
         {"negfmt=-X.Y"},
         2,
         "\xA3"
         "12.50"},
        {-1250, {"negfmt=-X.Y"}, 1, "12.50-"},
        {1250, {"posfmt="}, 0, ""},
        {1250,
         {"posfm", "other=X"},
         0,
         "\xA3"
         "12.50"},
    };
    for (const Case& c : cases) {
        CStringArray options;
        for (const char* option : c.options)
            options.Add(option);
        EXPECT_EQ(RenderCurrency(Amount(c.cents), options, c.mode), c.expected)
            << (c.options.empty() ? "" : c.options[0]) << " mode " << c.mode;
    }
}

TEST_F(CurrencyConditions, ImportByTheImportPatterns)
{
    // Brackets make the amount negative, and the currency sign may be left out.
    struct Case {
        const char* text;
        BOOL ok;
        long long cents;
    } cases[] = {
        {"\xA3"
         "12.50",
         TRUE, 1250},
        {"(\xA3"
         "12.50)",
         TRUE, -1250},
        {"12.50", TRUE, 1250},
        {"twelve", FALSE, 0},
    };
    for (const Case& c : cases) {
        CurrencyValue amount;
        EXPECT_EQ(ImportCurrencyText(c.text, amount), c.ok) << c.text;
        // The amount is looked at only after a successful import; what a refused text leaves in it
        // is not laid down here.
        if (c.ok) {
            EXPECT_EQ(Cents(amount), c.cents) << c.text;
            EXPECT_TRUE(amount.IsGiven());
        }
    }
}

} // namespace
