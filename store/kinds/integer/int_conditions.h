// Whole numbers of integer fields: their range, reading an imported number, how they meet
// conditions and are replaced, and the index range of a condition.
#pragma once

#include "platform/base/types.h"
#include "store/roles/compare_operators.h"
#include "values/numbers/decimal_value.h"

// A set number lies in -999999999..999999999; kNoIntValue (1000000000) stands for no number
// wherever a number travels outside a value.
constexpr int kIntFieldMinimum = -999999999;
constexpr int kIntFieldMaximum = 999999999;
inline BOOL IsIntFieldNumber(int number)
{
    return number >= kIntFieldMinimum && number <= kIntFieldMaximum;
}

inline int CompareInts(int a, int b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}
BOOL IntMeetsCondition(int number, int op, int operand);

// The inclusive bounds between which every number that meets a condition lies; no range for
// "not equal to", nor for the operand kNoIntValue (its bound would be a value without a
// number, which sorts after every number).
struct IntRange {
    BOOL hasLow = FALSE;
    BOOL hasHigh = FALSE;
    int low = 0;
    int high = 0;
};
BOOL GetIntConditionRange(int op, int operand, IntRange& range);

// Reads a whole number: digits with one optional leading "-" and blanks around them, and
// nothing else ("9 6" and "12a" are no numbers). Exact up to 18 digits and held at plus or
// minus 10^18 beyond, never wrapped round. False when the text is not such a number.
BOOL ReadWholeNumber(const char* text, long long* value);

// Reads an imported number: decimal digits with one optional leading "-" and blanks around
// them. False when the text is not such a number. A number outside the field's range,
// however many digits it has, gives *number = kNoIntValue.
BOOL ImportIntText(const char* text, int* number);

// The Find + Replace step on a number: whether the rule applies to the value and
// what it becomes. True when the value changed (its number, or its not-set state). "No
// value" marks a set value not set; a replacement outside the field's range leaves the value
// not set; a value that would stay as it was answers false.
BOOL IntApplyReplace(int mode, BOOL clear, int op, int operand, int replacement, BOOL& notSet, int& number);
