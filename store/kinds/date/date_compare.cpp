#include "store/kinds/date/date_compare.h"

#include "store/roles/compare_operators.h"

namespace {
int Sign(int a, int b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

// Above every month and day that a record can hold (both are stored as bytes), so that
// an upper bound with a missing part covers damaged values too.
constexpr int kAboveEveryPart = 255;
} // namespace

int ExactDateOrder(const DateValue& a, const DateValue& b)
{
    if (a.year != b.year)
        return Sign(a.year, b.year);
    if (a.month != b.month)
        return Sign(a.month, b.month);
    return Sign(a.day, b.day);
}

int PartialDateCompare(const DateValue& value, const DateValue& condition)
{
    if (value.year != condition.year)
        return Sign(value.year, condition.year);
    if (value.month == 0 || condition.month == 0)
        return 0;
    if (value.month != condition.month)
        return Sign(value.month, condition.month);
    if (value.day == 0 || condition.day == 0)
        return 0;
    return Sign(value.day, condition.day);
}

BOOL DateMeetsCondition(const DateValue& value, int op, const DateValue& condition)
{
    return OperatorHolds(op, PartialDateCompare(value, condition));
}

BOOL GetDateConditionRange(int op, const DateValue& condition, DateRange& range)
{
    range = DateRange();
    // A condition without a date is met by no date ("equal to") or by every one ("later
    // than"); either way the index cannot narrow by it.
    if (condition.year == 0 || op == OperatorNotEqual)
        return FALSE;
    // Every date that the partial comparison finds equal to the condition: the dates of the
    // condition's year whose month is missing or the condition's, and whose day is missing
    // or the condition's. In the exact order they lie between the year alone and the
    // condition date with its missing parts raised to the top.
    const DateValue equalLow(condition.year, 0, 0);
    const DateValue equalHigh(condition.year, condition.month ? condition.month : kAboveEveryPart,
                              condition.month && condition.day ? condition.day : kAboveEveryPart);
    switch (op) {
    case OperatorLess:
        // Only dates that are earlier in a part both sides give; all lie before the date.
        range.hasHigh = TRUE;
        range.high = condition;
        break;
    case OperatorLessOrEqual:
        range.hasHigh = TRUE;
        range.high = equalHigh;
        break;
    case OperatorGreater:
        range.hasLow = TRUE;
        range.low = condition;
        break;
    case OperatorGreaterOrEqual:
        range.hasLow = TRUE;
        range.low = equalLow;
        break;
    default:
        range.hasLow = range.hasHigh = TRUE;
        range.low = equalLow;
        range.high = equalHigh;
        break;
    }
    return TRUE;
}

BOOL DateTestAndReplace(int mode, BOOL clear, int op, const DateValue& condition, const DateValue& replacement,
                        BOOL notSet, DateValue& date, ReplaceReport& report)
{
    report = ReplaceKeepsState;
    if (!ReplaceConditionTakes(mode, notSet, [&] { return DateMeetsCondition(date, op, condition); }))
        return FALSE;
    if (clear) {
        report = ReplaceMakesNotSet;
        return FALSE;
    }
    if (!notSet && SameDateParts(date, replacement))
        return FALSE;
    if (notSet && replacement.year == 0)
        return FALSE;
    date = replacement;
    report = replacement.year != 0 ? ReplaceMakesSet : ReplaceMakesNotSet;
    return TRUE;
}
