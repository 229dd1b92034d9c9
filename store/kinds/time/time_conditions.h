// How times of day of time fields meet conditions and are replaced, the index range of a
// condition, and the keys of an index rebuild ordered by a time field.
#pragma once

#include "platform/base/types.h"
#include "store/roles/compare_operators.h"

#include <cstdint>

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

// The keys of one index rebuild: minutes + 1 per record in 16 bits, 0 for a record without
// a time. The array is made with the first key.
class CTimeKeyStore {
public:
    explicit CTimeKeyStore(int count);
    ~CTimeKeyStore();
    CTimeKeyStore(const CTimeKeyStore&) = delete;
    CTimeKeyStore& operator=(const CTimeKeyStore&) = delete;

    // The raw minutes of record n's time; record numbers outside the store are ignored.
    void StoreKey(int n, int minutes);
    // The time order of records a and b, negated when descending; a record without a time
    // comes after every time in both directions, as it does when values are compared.
    int CompareKeys(int a, int b, BOOL ascending) const;

    int GetCount() const { return m_nCount; }
    BOOL HasArray() const { return m_pKeys != nullptr; }
    // The stored entry (minutes + 1, or 0).
    int GetEntry(int n) const { return m_pKeys && n >= 0 && n < m_nCount ? m_pKeys[n] : 0; }

private:
    std::uint16_t* m_pKeys = nullptr;
    int m_nCount;
};
