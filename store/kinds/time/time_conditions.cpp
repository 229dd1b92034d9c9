#include "store/kinds/time/time_conditions.h"

BOOL TimeMeetsCondition(int minutes, int op, int condition)
{
    return OperatorHolds(op, CompareMinutes(minutes, condition));
}

BOOL GetTimeConditionRange(int op, int condition, TimeRange& range)
{
    range = TimeRange();
    if (op == OperatorNotEqual || !IsTimeOfDayMinutes(condition))
        return FALSE;
    switch (op) {
    case OperatorLess:
    case OperatorLessOrEqual:
        range.hasHigh = TRUE;
        range.high = condition;
        break;
    case OperatorGreater:
    case OperatorGreaterOrEqual:
        range.hasLow = TRUE;
        range.low = condition;
        break;
    default:
        range.hasLow = range.hasHigh = TRUE;
        range.low = range.high = condition;
        break;
    }
    return TRUE;
}

BOOL TimeApplyReplace(int mode, BOOL clear, int op, int condition, int newTime, BOOL& notSet, int& minutes)
{
    if (!ReplaceConditionTakes(mode, notSet, [&] { return TimeMeetsCondition(minutes, op, condition); }))
        return FALSE;
    if (clear) {
        if (notSet)
            return FALSE;
        notSet = TRUE;
        return TRUE;
    }
    BOOL becomesSet = IsTimeOfDayMinutes(newTime);
    if (!notSet && minutes == newTime)
        return FALSE;
    if (notSet && !becomesSet)
        return FALSE;
    minutes = newTime;
    notSet = !becomesSet;
    return TRUE;
}
