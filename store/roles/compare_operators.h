// The six comparison operators that conditions on dates, times, amounts and numbers store
// (as an index 0 to 5), the bounds an index search may narrow to for each, and the report
// of a Find + Replace step about the not-set state of the value it changed.
#pragma once

#include "platform/base/types.h"

enum CompareOperator {
    OperatorEqual = 0,
    OperatorNotEqual = 1,
    OperatorLess = 2,
    OperatorLessOrEqual = 3,
    OperatorGreater = 4,
    OperatorGreaterOrEqual = 5,
};

// Whether an operator holds for the three-way order of a value against a condition's
// operand (negative, 0 or positive). An index outside 0 to 5 never holds.
BOOL OperatorHolds(int op, int order);

// The operator held to 0..5, as the radio groups of the condition editors show it.
inline int ClampOperator(int op)
{
    return op < 0 ? 0 : op > 5 ? 5 : op;
}

// The words of an operator in condition descriptions: "equal to", "not equal to", then
// "less than" ... for amounts and numbers or "earlier than" ... for dates and times.
// Empty for an index outside 0 to 5.
const char* NumberOperatorText(int op);
const char* TimeOperatorText(int op);

// What a test-and-replace step asks of the value's not-set state.
enum ReplaceReport {
    ReplaceKeepsState = 0,
    ReplaceMakesNotSet = 1,
    ReplaceMakesSet = 2,
};

// Whether a Find + Replace rule takes a value: condition mode 2 ("No Value") only
// a value not set, 1 ("Any Value") only a set value, otherwise a set value that meets the
// kind's own test (asked only then).
template <class Meets>
BOOL ReplaceConditionTakes(int mode, BOOL notSet, Meets meets)
{
    switch (mode) {
    case 2:
        return notSet;
    case 1:
        return !notSet;
    default:
        return !notSet && meets();
    }
}

// The bounds an index search may narrow to for "value <op> bound": the high side for "less
// than" and "less than or equal to", the low side for the two "greater" operators, both for
// "equal to". The caller refuses "not equal to" before asking.
template <class Range, class T>
void SetOperatorBounds(int op, const T& bound, Range& range)
{
    switch (op) {
    case OperatorLess:
    case OperatorLessOrEqual:
        range.hasHigh = TRUE;
        range.high = bound;
        break;
    case OperatorGreater:
    case OperatorGreaterOrEqual:
        range.hasLow = TRUE;
        range.low = bound;
        break;
    default:
        range.hasLow = range.hasHigh = TRUE;
        range.low = range.high = bound;
        break;
    }
}

// The Find + Replace step on a value held as one whole number (a time of day in minutes, an
// integer): whether the rule takes the value (meets() asks the kind's own condition), then
// clearing or replacing it. Answers whether the value changed; a replacement the kind cannot
// hold (becomesSet false) leaves a value not set, and a value already equal is left alone.
template <class Meets>
BOOL ApplyWholeNumberReplace(int mode, BOOL clear, int replacement, BOOL becomesSet, BOOL& notSet, int& value,
                             Meets meets)
{
    if (!ReplaceConditionTakes(mode, notSet, meets))
        return FALSE;
    if (clear) {
        if (notSet)
            return FALSE;
        notSet = TRUE;
        return TRUE;
    }
    if (!notSet && value == replacement)
        return FALSE;
    if (notSet && !becomesSet)
        return FALSE;
    value = replacement;
    notSet = !becomesSet;
    return TRUE;
}
