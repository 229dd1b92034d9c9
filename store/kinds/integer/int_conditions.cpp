#include "store/kinds/integer/int_conditions.h"

#include "core/text/value_text.h"

BOOL IntMeetsCondition(int number, int op, int operand)
{
    return OperatorHolds(op, CompareInts(number, operand));
}

BOOL GetIntConditionRange(int op, int operand, IntRange& range)
{
    range = IntRange();
    if (op == OperatorNotEqual || operand == kNoIntValue)
        return FALSE;
    switch (op) {
    case OperatorLess:
    case OperatorLessOrEqual:
        range.hasHigh = TRUE;
        range.high = operand;
        break;
    case OperatorGreater:
    case OperatorGreaterOrEqual:
        range.hasLow = TRUE;
        range.low = operand;
        break;
    default:
        range.hasLow = range.hasHigh = TRUE;
        range.low = range.high = operand;
        break;
    }
    return TRUE;
}

BOOL ReadWholeNumber(const char* text, long long* value)
{
    int parsed = 0;
    if (!TextToInt32(text, &parsed))
        return FALSE;
    // The reader above decides what is a number; the digits are read again here because it
    // wraps round past 32 bits, so a long number could come back as a small one.
    const long long limit = 1000000000000000000LL;
    bool negative = false;
    long long magnitude = 0;
    const char* p = text;
    while (*p && (*p < '0' || *p > '9')) {
        negative = negative || *p == '-';
        ++p;
    }
    for (; *p >= '0' && *p <= '9'; ++p)
        magnitude = magnitude >= limit / 10 ? limit : magnitude * 10 + (*p - '0');
    *value = negative ? -magnitude : magnitude;
    return TRUE;
}

BOOL ImportIntText(const char* text, int* number)
{
    long long value = 0;
    if (!ReadWholeNumber(text, &value))
        return FALSE;
    *number = value >= kIntFieldMinimum && value <= kIntFieldMaximum ? int(value) : kNoIntValue;
    return TRUE;
}

BOOL IntApplyReplace(int mode, BOOL clear, int op, int operand, int replacement, BOOL& notSet, int& number)
{
    if (!ReplaceConditionTakes(mode, notSet, [&] { return IntMeetsCondition(number, op, operand); }))
        return FALSE;
    if (clear) {
        if (notSet)
            return FALSE;
        notSet = TRUE;
        return TRUE;
    }
    BOOL becomesSet = IsIntFieldNumber(replacement);
    if (!notSet && number == replacement)
        return FALSE;
    if (notSet && !becomesSet)
        return FALSE;
    number = replacement;
    notSet = !becomesSet;
    return TRUE;
}
