// How dates of date fields order and how they meet conditions. Sorting uses the exact
// order, in which a missing month or day lies before every given one; conditions use the
// partial comparison, in which a missing part on either side equals anything, so that a
// condition of May 2004 is met by every day of that month.
#pragma once

#include "platform/base/types.h"
#include "store/roles/compare_operators.h"
#include "values/dates/date_value.h"

// -1, 0 or 1 by year, then month, then day, as numbers.
int ExactDateOrder(const DateValue& a, const DateValue& b);
// -1, 0 or 1 for a value's date against a condition's date; parts missing on either side
// end the comparison as equal.
int PartialDateCompare(const DateValue& value, const DateValue& condition);
// The operator (0 to 5) applied to the partial comparison.
BOOL DateMeetsCondition(const DateValue& value, int op, const DateValue& condition);
// Equal in year, month and day (a missing part equals only a missing part).
inline BOOL SameDateParts(const DateValue& a, const DateValue& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// The inclusive bounds, in the exact order, between which every date that meets a condition
// lies. A partial condition date, or a stored date with missing parts, meets dates that the
// exact order puts around the condition date, so the bounds reach out to the whole year or
// month that the partial comparison treats as equal. No range for "not equal to", for modes
// other than a specific condition, and for a condition without a date.
struct DateRange {
    BOOL hasLow = FALSE;
    BOOL hasHigh = FALSE;
    DateValue low;
    DateValue high;
};
BOOL GetDateConditionRange(int op, const DateValue& condition, DateRange& range);

// The test-and-replace step of Find + Replace on a date: whether the rule (mode 0
// specific condition, 1 any value, 2 no value; clear; operator and condition date;
// replacement date) applies to the value, and if so what it becomes. True when the date
// was replaced; report says what happens to the not-set state. Nothing is replaced, and the
// answer is false, when the value would not change: a set value that already holds the
// replacement date, or a value without a date given no date again.
BOOL DateTestAndReplace(int mode, BOOL clear, int op, const DateValue& condition, const DateValue& replacement,
                        BOOL notSet, DateValue& date, ReplaceReport& report);
