/*
 * Treats times as plain minutes and leaves the operators and the replacement step to shared
 * helpers.
 */
#include "store/kinds/time/time_conditions.h"

BOOL TimeMeetsCondition(int minutes, int op, int condition)
{
    return OperatorHolds(op, CompareMinutes(minutes, condition));
}

BOOL GetTimeConditionRange(int op, int condition, TimeRange& range)
{
    // Cleared first, so a FALSE answer never leaves bounds from an earlier call in the caller's
    // range.
    range = TimeRange();
    if (op == OperatorNotEqual || !IsTimeOfDayMinutes(condition))
        return FALSE;
    SetOperatorBounds(op, condition, range);
    return TRUE;
}

BOOL TimeApplyReplace(int mode, BOOL clear, int op, int condition, int newTime, BOOL& notSet, int& minutes)
{
    return ApplyWholeNumberReplace(mode, clear, newTime, IsTimeOfDayMinutes(newTime), notSet, minutes,
                                   [&] { return TimeMeetsCondition(minutes, op, condition); });
}
