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
    SetOperatorBounds(op, operand, range);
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
    return ApplyWholeNumberReplace(mode, clear, replacement, IsIntFieldNumber(replacement), notSet, number,
                                   [&] { return IntMeetsCondition(number, op, operand); });
}
