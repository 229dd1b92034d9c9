#include "store/kinds/time/time_conditions.h"

#include "core/text/memory.h"

#include <cstdlib>

BOOL TimeMeetsCondition(int minutes, int op, int condition)
{
    return OperatorHolds(op, CompareMinutes(minutes, condition));
}

BOOL GetTimeConditionRange(int op, int condition, TimeRange& range)
{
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

CTimeKeyStore::CTimeKeyStore(int count) : m_nCount(count > 0 ? count : 0)
{
}

CTimeKeyStore::~CTimeKeyStore()
{
    std::free(m_pKeys);
}

void CTimeKeyStore::StoreKey(int n, int minutes)
{
    if (n < 0 || n >= m_nCount)
        return;
    if (!m_pKeys)
        m_pKeys = static_cast<std::uint16_t*>(AllocZeroedOrThrow(std::size_t(m_nCount) * sizeof(std::uint16_t)));
    m_pKeys[n] = std::uint16_t(minutes + 1);
}

int CTimeKeyStore::CompareKeys(int a, int b, BOOL ascending) const
{
    // Only entries 1..1440 hold a time; 0 is a record that got no key, and anything above
    // came from a word outside the day.
    auto timeOf = [this](int n) {
        int entry = GetEntry(n);
        return entry >= 1 && entry <= 1440 ? entry - 1 : -1;
    };
    int first = timeOf(a);
    int second = timeOf(b);
    if (first < 0)
        return second < 0 ? 0 : 1;
    if (second < 0)
        return -1;
    int order = CompareMinutes(first, second);
    return ascending ? order : -order;
}
