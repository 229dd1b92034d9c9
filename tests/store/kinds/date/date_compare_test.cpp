/*
 * Checks how dates that may lack a day or month are ordered, compared with conditions, turned into
 * search ranges and replaced. Two comparisons run side by side: the exact order, which puts a
 * missing part first, and the partial one, which treats a missing part as matching whatever the
 * other date has there. Ranges are measured in the exact order while conditions are judged by the
 * partial one, so a range must be wide enough to bridge the two. Fixed tables pin down the single
 * cases, and a random test then checks that no matching date falls outside its range.
 */
#include "store/kinds/date/date_compare.h"
#include "store/roles/compare_operators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <tuple>
#include <vector>

namespace {

// Indexed by operator number, so the order must follow the operators' values 0 to 5. The names
// appear only in failure messages.
const char* const kOperatorNames[6] = {"equal", "not equal", "earlier", "earlier or equal", "later", "later or equal"};

// A date of the test's own: any of year alone, year and month, or a whole date, from a few
// years so that equal parts are common.
DateValue RandomDate(std::mt19937& random, int firstYear, int years)
{
    // A 0 stands for a missing part. One date in four is a year alone, one in four a year and
    // month, and half are whole. The day is limited by DaysInMonth, so 31 February never comes up.
    int year = firstYear + int(random() % unsigned(years));
    switch (random() % 4) {
    case 0:
        return DateValue(year, 0, 0);
    case 1:
        return DateValue(year, 1 + int(random() % 12), 0);
    default: {
        int month = 1 + int(random() % 12);
        return DateValue(year, month, 1 + int(random() % unsigned(DaysInMonth(year, month))));
    }
    }
}

TEST(DateComparison, ExactOrderPutsMissingPartsFirst)
{
    // A missing part counts as 0 and so sorts before 1: May 2004 comes before 1 May 2004, and 2004
    // alone before May 2004. Each pair is also tried the other way round, where the sign must
    // flip.
    struct Case {
        DateValue a, b;
        int order;
    } cases[] = {
        {{2004, 0, 0}, {2004, 5, 12}, -1},  {{2004, 5, 0}, {2004, 5, 1}, -1}, {{2004, 5, 12}, {2004, 5, 12}, 0},
        {{2004, 12, 31}, {2005, 0, 0}, -1}, {{2004, 6, 1}, {2004, 5, 31}, 1}, {{2004, 5, 0}, {2004, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExactDateOrder(c.a, c.b), c.order) << c.a.year << "-" << c.a.month << "-" << c.a.day;
        EXPECT_EQ(ExactDateOrder(c.b, c.a), -c.order);
    }
}

// The same pairs under the six operators: the exact order (how sorting sees them) and the
// partial comparison (how conditions see them) part exactly where a part is missing.
TEST(DateComparison, ExactAgainstPartialUnderEveryOperator)
{
    struct Case {
        DateValue value, condition;
        int exact;   // ExactDateOrder(value, condition)
        int partial; // PartialDateCompare(value, condition)
    } cases[] = {
        {{2004, 0, 0}, {2004, 5, 12}, -1, 0},  // a year alone is "equal to" every day of it
        {{2004, 5, 12}, {2004, 0, 0}, 1, 0},   // and a condition of a year is met by every day
        {{2004, 5, 31}, {2004, 5, 0}, 1, 0},   // May 2004 is met by the 31st
        {{2004, 6, 1}, {2004, 5, 0}, 1, 1},    // but not by 1 June
        {{2004, 4, 30}, {2004, 5, 0}, -1, -1}, // nor by 30 April
        {{2004, 5, 0}, {2004, 5, 12}, -1, 0},  {{2003, 12, 31}, {2004, 0, 0}, -1, -1},
        {{2004, 5, 12}, {2004, 5, 12}, 0, 0},  {{2004, 5, 13}, {2004, 5, 12}, 1, 1},
    };
    // Which operators hold for an order of -1, 0 and +1.
    const bool holds[6][3] = {
        {false, true, false}, {true, false, true},  {true, false, false},
        {true, true, false},  {false, false, true}, {false, true, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ExactDateOrder(c.value, c.condition), c.exact);
        ASSERT_EQ(PartialDateCompare(c.value, c.condition), c.partial);
        // Adding 1 turns an order of -1, 0 or 1 into a column of the table. 2004 against 12 May
        // 2004 compares as 0, so column 1 applies: "equal", "earlier or equal" and "later or
        // equal" hold, although the exact order is -1.
        for (int op = 0; op < 6; ++op)
            EXPECT_EQ(DateMeetsCondition(c.value, op, c.condition) != FALSE, holds[op][c.partial + 1])
                << kOperatorNames[op] << " " << c.value.year << "-" << c.value.month << "-" << c.value.day;
    }
    // Numbers just outside the six operators fail even when the two dates are the same.
    EXPECT_FALSE(DateMeetsCondition(DateValue(2004, 5, 12), 6, DateValue(2004, 5, 12)));
    EXPECT_FALSE(DateMeetsCondition(DateValue(2004, 5, 12), -1, DateValue(2004, 5, 12)));
}

TEST(DateComparison, ConditionOfMayLaterThan)
{
    // Each day of May compares as equal to the month, so none of them is later than it; the first
    // date that is later is 1 June.
    const DateValue may(2004, 5, 0);
    for (int day = 1; day <= 31; ++day)
        EXPECT_FALSE(DateMeetsCondition(DateValue(2004, 5, day), OperatorGreater, may)) << day;
    EXPECT_TRUE(DateMeetsCondition(DateValue(2004, 6, 1), OperatorGreater, may));
}

// Both ends are inclusive and a missing bound lets everything through on that side. The test uses
// the exact order, because partial comparison would let in dates that sort outside the bounds.
bool InRange(const DateRange& range, const DateValue& date)
{
    return (!range.hasLow || ExactDateOrder(date, range.low) >= 0) &&
        (!range.hasHigh || ExactDateOrder(date, range.high) <= 0);
}

TEST(DateConditionRange, Bounds)
{
    // One range is reused throughout, so each check speaks of the call just before it. "Later than
    // 1 June" gives 1 June itself as its low bound, so the range holds a date the condition
    // rejects, and the condition still has to be tested on what a search finds.
    DateRange range;
    ASSERT_TRUE(GetDateConditionRange(OperatorGreater, DateValue(2004, 6, 1), range));
    EXPECT_TRUE(range.hasLow);
    EXPECT_FALSE(range.hasHigh);
    EXPECT_EQ(range.low, DateValue(2004, 6, 1));
    EXPECT_FALSE(GetDateConditionRange(OperatorNotEqual, DateValue(2004, 6, 1), range));
    // An empty date gives no range, whatever the operator.
    EXPECT_FALSE(GetDateConditionRange(OperatorEqual, DateValue(), range));
    EXPECT_FALSE(GetDateConditionRange(OperatorGreater, DateValue(), range));

    // The two cases where the condition date itself would shut out a matching date.
    ASSERT_TRUE(GetDateConditionRange(OperatorEqual, DateValue(2004, 0, 0), range));
    // 12 May 2004 meets the condition "2004" but sorts after it, so the high bound must reach the
    // end of the year and still stop short of 2005.
    EXPECT_TRUE(InRange(range, DateValue(2004, 5, 12)));
    EXPECT_FALSE(InRange(range, DateValue(2005, 0, 0)));
    EXPECT_FALSE(InRange(range, DateValue(2003, 12, 31)));
    ASSERT_TRUE(GetDateConditionRange(OperatorEqual, DateValue(2004, 5, 12), range));
    // Here the low bound has to move. 2004 alone and May 2004 both meet 12 May 2004, yet both sort
    // before it.
    EXPECT_TRUE(InRange(range, DateValue(2004, 0, 0)));
    EXPECT_TRUE(InRange(range, DateValue(2004, 5, 0)));
}

// Every date that a condition accepts lies inside the condition's range, over random dates
// and conditions, whole and partial.
TEST(DateConditionRange, NeverShutsOutAMatchingDate)
{
    std::mt19937 random(20041205);
    std::vector<DateValue> dates;
    for (int i = 0; i < 400; ++i)
        dates.push_back(RandomDate(random, 2002, 4));
    int matched = 0;
    for (int trial = 0; trial < 600; ++trial) {
        // Conditions span 2001 to 2006 and the dates only 2002 to 2005, so some conditions lie
        // wholly before or after the dates.
        DateValue condition = RandomDate(random, 2001, 6);
        int op = int(random() % 6);
        DateRange range;
        BOOL hasRange = GetDateConditionRange(op, condition, range);
        // Random conditions always have a year, so "not equal" is the only reason left for having
        // no range.
        EXPECT_EQ(hasRange != FALSE, op != OperatorNotEqual);
        for (const DateValue& date : dates) {
            if (!DateMeetsCondition(date, op, condition))
                continue;
            ++matched;
            if (hasRange) {
                EXPECT_TRUE(InRange(range, date))
                    << kOperatorNames[op] << " " << condition.year << "-" << condition.month << "-" << condition.day
                    << " shuts out " << date.year << "-" << date.month << "-" << date.day;
            }
        }
    }
    // Guards against a test that passes because hardly any date met its condition.
    EXPECT_GT(matched, 1000);
}

TEST(DateReplace, TestAndReplaceTable)
{
    const DateValue may12(2004, 5, 12);
    const DateValue june1(2004, 6, 1);
    // A missing part follows the partial comparison here too: 12 May is not earlier than May 2004,
    // and 2004 alone meets 12 May. A value that is not set fails mode 0 even under "not equal".
    // Two rows end in ReplaceMakesNotSet by different routes: with clear set the result is FALSE
    // and the date is left alone, while an empty replacement is written into the date and the
    // result is TRUE.
    struct Case {
        const char* name;
        int mode;
        BOOL clear;
        int op;
        DateValue condition;
        DateValue replacement;
        BOOL notSet;
        DateValue date;
        BOOL result;
        ReplaceReport report;
        DateValue after;
    } cases[] = {
        {"not set, is not set, this date", 2, FALSE, 0, {}, june1, TRUE, {}, TRUE, ReplaceMakesSet, june1},
        {"set, is not set", 2, FALSE, 0, {}, june1, FALSE, may12, FALSE, ReplaceKeepsState, may12},
        {"not set, no date", 2, TRUE, 0, {}, june1, TRUE, {}, FALSE, ReplaceMakesNotSet, {}},
        {"any date, no date", 1, TRUE, 0, {}, june1, FALSE, may12, FALSE, ReplaceMakesNotSet, may12},
        {"any date, not set", 1, FALSE, 0, {}, june1, TRUE, {}, FALSE, ReplaceKeepsState, {}},
        {"matches, holds replacement", 0, FALSE, 0, may12, may12, FALSE, may12, FALSE, ReplaceKeepsState, may12},
        {"matches May", 0, FALSE, 0, {2004, 5, 0}, june1, FALSE, may12, TRUE, ReplaceMakesSet, june1},
        {"earlier than May fails", 0, FALSE, 2, {2004, 5, 0}, june1, FALSE, may12, FALSE, ReplaceKeepsState, may12},
        {"year alone meets the day", 0, FALSE, 0, may12, june1, FALSE, {2004, 0, 0}, TRUE, ReplaceMakesSet, june1},
        {"matches, not set", 0, FALSE, 1, may12, june1, TRUE, {}, FALSE, ReplaceKeepsState, {}},
        {"no replacement date on a set value", 1, FALSE, 0, {}, {}, FALSE, may12, TRUE, ReplaceMakesNotSet, {}},
        {"no replacement date on a value without one", 2, FALSE, 0, {}, {}, TRUE, {}, FALSE, ReplaceKeepsState, {}},
    };
    for (const Case& c : cases) {
        // The date is changed in place, so each row starts from its own copy.
        DateValue date = c.date;
        ReplaceReport report = ReplaceKeepsState;
        EXPECT_EQ(DateTestAndReplace(c.mode, c.clear, c.op, c.condition, c.replacement, c.notSet, date, report),
                  c.result)
            << c.name;
        EXPECT_EQ(report, c.report) << c.name;
        EXPECT_EQ(date, c.after) << c.name;
    }
}

} // namespace
