// How times of day of time fields meet conditions and are replaced, and the index range of
// a condition.
#pragma once

#include "platform/base/types.h"
#include "store/roles/compare_operators.h"

inline BOOL IsTimeOfDayMinutes(int minutes)
{
    return minutes >= 0 && minutes <= 1439;
}
// -1, 0 or 1 for two numbers of minutes.
inline int CompareMinutes(int a, int b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}
// The operator applied to the value's minutes against the condition's, as plain numbers
// (a condition time of -1 is earlier than every time).
BOOL TimeMeetsCondition(int minutes, int op, int condition);

// The inclusive bounds, in minutes, between which every time that meets a condition lies.
// No range for "not equal to", nor for a condition without a valid time (its bound would be
// a value without a time, which sorts after every time and so would shut every time out of
// "later than").
struct TimeRange {
    BOOL hasLow = FALSE;
    BOOL hasHigh = FALSE;
    int low = -1;
    int high = -1;
};
BOOL GetTimeConditionRange(int op, int condition, TimeRange& range);

// The Find + Replace step on a time: whether the rule applies to the value and
// what it becomes. True when the value changed (its minutes, or its not-set state).
// "No value" marks a set value not set; a new time outside 0..1439 leaves the value not
// set; a value that would stay as it was answers false.
BOOL TimeApplyReplace(int mode, BOOL clear, int op, int condition, int newTime, BOOL& notSet, int& minutes);
