/*
 * Tests, imports and replaces the numbers of integer fields, leaving operators, digit reading and
 * the replace steps to shared helpers and adding the field's own range.
 */
#include "store/kinds/integer/int_conditions.h"

#include "core/text/value_text.h"

BOOL IntMeetsCondition(int number, int op, int operand)
{
    return OperatorHolds(op, CompareInts(number, operand));
}

BOOL GetIntConditionRange(int op, int operand, IntRange& range)
{
    // Reset first, so that a FALSE answer leaves no old bounds behind.
    range = IntRange();
    if (op == OperatorNotEqual || operand == kNoIntValue)
        return FALSE;
    SetOperatorBounds(op, operand, range);
    return TRUE;
}

BOOL ReadWholeNumber(const char* text, long long* value)
{
    // The whole text is the number, as in every field a user types into.
    return ReadTypedWholeNumber(text, value);
}

BOOL ImportIntText(const char* text, int* number)
{
    long long value = 0;
    // On failure *number stays untouched; "1000000001" succeeds and gives kNoIntValue.
    if (!ReadWholeNumber(text, &value))
        return FALSE;
    *number = value >= kIntFieldMinimum && value <= kIntFieldMaximum ? int(value) : kNoIntValue;
    return TRUE;
}

BOOL IntApplyReplace(int mode, BOOL clear, int op, int operand, int replacement, BOOL& notSet, int& number)
{
    // The condition is passed as a function, evaluated only if the helper calls it.
    return ApplyWholeNumberReplace(mode, clear, replacement, IsIntFieldNumber(replacement), notSet, number,
                                   [&] { return IntMeetsCondition(number, op, operand); });
}
