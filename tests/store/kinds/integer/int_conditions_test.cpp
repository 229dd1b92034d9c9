/*
 * Tests the functions behind whole-number conditions with tables of cases and one randomized
 * comparison. Text import, the six operators, the range drawn from a condition and Find + Replace
 * are checked apart. The range test takes IntMeetsCondition as its reference, so it relies on the
 * operators checked just before it. In the import, range and replace cases kNoIntValue stands for
 * a number that is out of range or absent.
 */
#include "store/kinds/integer/int_conditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

TEST(IntConditions, ImportTexts)
{
    struct Case {
        const char* text;
        BOOL ok;
        int number;
    } cases[] = {
        {"999999999", TRUE, 999999999},
        {"-999999999", TRUE, -999999999},
        {"1000000000", TRUE, kNoIntValue},
        {"-1000000000", TRUE, kNoIntValue},
        {"4294967297", TRUE, kNoIntValue}, // wraps to 1 in 32 bits: still out of range
        {"0000000000012", TRUE, 12},
        {" 12 ", TRUE, 12},
        {"-5", TRUE, -5},
        {"+5", FALSE, 0},
        {"1,000", FALSE, 0},
        {"12a", FALSE, 0},
        // The whole text is the number: not the first of two, nor a sign alone.
        {"9 6", FALSE, 0},
        {"1 000", FALSE, 0},
        {"-", FALSE, 0},
        {"- 5", FALSE, 0},
        {"1.5", FALSE, 0},
        {"99999999999999999999999", TRUE, kNoIntValue}, // too long to be exact: still out of range
        {"", FALSE, 0},
    };
    for (const Case& c : cases) {
        // A refused text must leave the caller's number alone: "12a" answers FALSE and number is
        // still 77, a value that no accepted case gives.
        int number = 77;
        EXPECT_EQ(ImportIntText(c.text, &number), c.ok) << c.text;
        EXPECT_EQ(number, c.ok ? c.number : 77) << c.text;
    }
}

TEST(IntConditions, SixOperatorsAtTheEdges)
{
    // The last case passes operator 9, which is none of the six, and expects FALSE rather than
    // some default comparison.
    struct Case {
        int number, op, operand;
        BOOL meets;
    } cases[] = {
        {-999999999, OperatorLess, -999999999, FALSE},
        {-999999999, OperatorGreaterOrEqual, -999999999, TRUE},
        {999999999, OperatorGreaterOrEqual, -999999999, TRUE},
        {7, OperatorEqual, 7, TRUE},
        {-7, OperatorEqual, 7, FALSE},
        {-7, OperatorNotEqual, 7, TRUE},
        {-5, OperatorGreaterOrEqual, -5, TRUE},
        {-6, OperatorGreaterOrEqual, -5, FALSE},
        {3, OperatorLessOrEqual, 3, TRUE},
        {4, OperatorGreater, 3, TRUE},
        {4, 9, 3, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntMeetsCondition(c.number, c.op, c.operand), c.meets)
            << c.number << " op " << c.op << " " << c.operand;
}

TEST(IntConditions, RangeNeverShutsOutAMatchingNumber)
{
    IntRange range;
    // Both 9 and 11 differ from 10, so no single range can narrow this condition.
    EXPECT_FALSE(GetIntConditionRange(OperatorNotEqual, 10, range));
    ASSERT_TRUE(GetIntConditionRange(OperatorLess, 10, range));
    EXPECT_FALSE(range.hasLow);
    // A range may hold numbers that fail the condition, here 10 for less than 10. What it may not
    // do is leave out a match.
    EXPECT_EQ(range.high, 10);
    EXPECT_FALSE(GetIntConditionRange(OperatorGreaterOrEqual, kNoIntValue, range));

    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 random(11);
    std::vector<int> numbers;
    // Numbers run from -100 to 100 and operands from -110 to 110, so some operands lie beyond all
    // of these numbers; the two field limits are added by hand.
    for (int i = 0; i < 300; ++i)
        numbers.push_back(int(random() % 201) - 100);
    numbers.push_back(kIntFieldMinimum);
    numbers.push_back(kIntFieldMaximum);
    for (int trial = 0; trial < 400; ++trial) {
        int op = int(random() % 6);
        // Trials 0, 50, 100 and so on, eight of the 400, use an operand without a number.
        int operand = trial % 50 == 0 ? kNoIntValue : int(random() % 221) - 110;
        BOOL hasRange = GetIntConditionRange(op, operand, range);
        for (int number : numbers) {
            // Nothing can be shut out without a range, and a number that fails the condition may
            // lie on either side of a bound, so both are skipped.
            if (!hasRange || !IntMeetsCondition(number, op, operand))
                continue;
            EXPECT_TRUE(!range.hasLow || number >= range.low) << number << " op " << op << " " << operand;
            EXPECT_TRUE(!range.hasHigh || number <= range.high) << number << " op " << op << " " << operand;
        }
    }
}

TEST(IntReplace, Table)
{
    // Mode 0 compares by the operator, 1 takes a set number and 2 takes a value that is not set.
    // The result is TRUE only for a real change: replacing 5 by 5 answers FALSE. Clearing leaves
    // the old 4 beside the not-set mark, while a replacement without a number stores kNoIntValue
    // too.
    struct Case {
        const char* name;
        int mode;
        BOOL clear;
        int op, operand, replacement;
        BOOL notSet;
        int number;
        BOOL result, notSetAfter;
        int numberAfter;
    } cases[] = {
        {"is not set, this value 5", 2, FALSE, 0, 0, 5, TRUE, 0, TRUE, FALSE, 5},
        {"no value on a value without a number", 2, TRUE, 0, 0, 5, TRUE, 0, FALSE, TRUE, 0},
        {"holds the replacement", 1, FALSE, 0, 0, 5, FALSE, 5, FALSE, FALSE, 5},
        {"matches greater than", 0, FALSE, OperatorGreater, 3, 9, FALSE, 4, TRUE, FALSE, 9},
        {"fails greater than", 0, FALSE, OperatorGreater, 3, 9, FALSE, 3, FALSE, FALSE, 3},
        {"no value on a set number", 1, TRUE, 0, 0, 9, FALSE, 4, TRUE, TRUE, 4},
        {"replacement without a number on a set number", 1, FALSE, 0, 0, kNoIntValue, FALSE, 4, TRUE, TRUE,
         kNoIntValue},
        {"replacement without a number changes nothing", 2, FALSE, 0, 0, kNoIntValue, TRUE, 0, FALSE, TRUE, 0},
    };
    for (const Case& c : cases) {
        BOOL notSet = c.notSet;
        int number = c.number;
        EXPECT_EQ(IntApplyReplace(c.mode, c.clear, c.op, c.operand, c.replacement, notSet, number), c.result) << c.name;
        EXPECT_EQ(notSet, c.notSetAfter) << c.name;
        EXPECT_EQ(number, c.numberAfter) << c.name;
    }
}

} // namespace
