/*
 * Checks conditions, search ranges and Find + Replace for times held as minutes of the day, 0 to
 * 1439, with -1 for no time. The condition check serves as the measure for the ranges: a time that
 * meets a condition must lie inside the range built from it. The replace table follows a value's
 * "not set" mark and its minutes separately, since one can change without the other.
 */
#include "store/kinds/time/time_conditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

TEST(TimeConditions, SixOperators)
{
    // No time is less than 0, and each is at least 0. A condition of -1 is compared as a plain
    // number, so 0 is greater than it. Operator 6 is outside the six and fails even on equal
    // times.
    struct Case {
        int minutes, op, condition;
        BOOL meets;
    } cases[] = {
        {0, OperatorLess, 0, FALSE},          {1439, OperatorLess, 0, FALSE},
        {0, OperatorGreaterOrEqual, 0, TRUE}, {1439, OperatorGreaterOrEqual, 0, TRUE},
        {600, OperatorEqual, 600, TRUE},      {601, OperatorEqual, 600, FALSE},
        {601, OperatorNotEqual, 600, TRUE},   {599, OperatorLessOrEqual, 600, TRUE},
        {601, OperatorGreater, 600, TRUE},    {600, OperatorGreater, 600, FALSE},
        {0, OperatorGreater, -1, TRUE},       {600, 6, 600, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeMeetsCondition(c.minutes, c.op, c.condition), c.meets)
            << c.minutes << " op " << c.op << " " << c.condition;
}

TEST(TimeConditions, RangeNeverShutsOutAMatchingTime)
{
    TimeRange range;
    EXPECT_FALSE(GetTimeConditionRange(OperatorNotEqual, 720, range));
    ASSERT_TRUE(GetTimeConditionRange(OperatorLess, 720, range));
    EXPECT_FALSE(range.hasLow);
    EXPECT_TRUE(range.hasHigh);
    // The bound is 720 itself although "less than 720" excludes it: a range may let in too much,
    // never too little.
    EXPECT_EQ(range.high, 720);
    // A condition without a time would give a bound that sorts after every time.
    EXPECT_FALSE(GetTimeConditionRange(OperatorGreater, -1, range));

    // The fixed seed gives the same 400 trials on every run.
    std::mt19937 random(31);
    for (int trial = 0; trial < 400; ++trial) {
        int op = int(random() % 6);
        int condition = int(random() % 1442) - 1; // -1 .. 1440
        BOOL hasRange = GetTimeConditionRange(op, condition, range);
        for (int minutes = 0; minutes < 1440; minutes += 7) {
            if (!hasRange || !TimeMeetsCondition(minutes, op, condition))
                continue;
            EXPECT_TRUE(!range.hasLow || minutes >= range.low) << minutes << " op " << op << " " << condition;
            EXPECT_TRUE(!range.hasHigh || minutes <= range.high) << minutes << " op " << op << " " << condition;
        }
    }
}

TEST(TimeReplace, Table)
{
    // Mode 0 tests the condition, 1 takes any set time and 2 a value without one. Clearing a set
    // time marks it not set but leaves its minutes at 30. A new time of 1440 is stored, yet the
    // value ends up not set.
    struct Case {
        const char* name;
        int mode;
        BOOL clear;
        int op, condition, newTime;
        BOOL notSet;
        int minutes;
        BOOL result, notSetAfter;
        int minutesAfter;
    } cases[] = {
        {"holds the new time", 1, FALSE, 0, 0, 600, FALSE, 600, FALSE, FALSE, 600},
        {"no value on a value without a time", 2, TRUE, 0, 0, 600, TRUE, -1, FALSE, TRUE, -1},
        {"is not set, new time", 2, FALSE, 0, 0, 600, TRUE, -1, TRUE, FALSE, 600},
        {"no value on a set time", 0, TRUE, OperatorLess, 720, 600, FALSE, 30, TRUE, TRUE, 30},
        {"condition fails", 0, FALSE, OperatorLess, 720, 600, FALSE, 800, FALSE, FALSE, 800},
        {"new time outside the day", 1, FALSE, 0, 0, 1440, FALSE, 30, TRUE, TRUE, 1440},
        {"no time for a value without one", 2, FALSE, 0, 0, -1, TRUE, -1, FALSE, TRUE, -1},
        {"any value, not set", 1, FALSE, 0, 0, 600, TRUE, -1, FALSE, TRUE, -1},
    };
    for (const Case& c : cases) {
        // TimeApplyReplace changes both arguments in place, so it works on copies of the row's
        // start values.
        BOOL notSet = c.notSet;
        int minutes = c.minutes;
        EXPECT_EQ(TimeApplyReplace(c.mode, c.clear, c.op, c.condition, c.newTime, notSet, minutes), c.result) << c.name;
        EXPECT_EQ(notSet, c.notSetAfter) << c.name;
        EXPECT_EQ(minutes, c.minutesAfter) << c.name;
    }
}

} // namespace
