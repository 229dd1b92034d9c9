// The keys of one index rebuild ordered by a date field: one 16-bit key per record while
// every date lies within 100 years before and 56 years after the current year, 32 bits per
// record once one does not. Keys compare in the exact date order without reading the
// records again.
#pragma once

#include "platform/base/types.h"
#include "values/dates/date_value.h"

#include <cstdint>

class CDateKeyStore {
public:
    // count record slots; the compact window starts at baseYear (today's year minus 100
    // when the sort key makes the store).
    CDateKeyStore(int count, int baseYear);
    ~CDateKeyStore();
    CDateKeyStore(const CDateKeyStore&) = delete;
    CDateKeyStore& operator=(const CDateKeyStore&) = delete;

    // Today's year minus 100.
    static int TodaysBaseYear();

    // Stores the key of a set date for record n; record numbers outside the store are
    // ignored.
    void StoreKey(int n, const DateValue& date);
    // The exact date order of the keys of records a and b, negated when descending. A
    // record without a key comes after every record with one, in both directions.
    int CompareKeys(int a, int b, BOOL ascending) const;

    int GetCount() const { return m_nCount; }
    int GetBaseYear() const { return m_nBaseYear; }
    BOOL HasCompactKeys() const { return m_pCompact != nullptr; }
    BOOL HasFullKeys() const { return m_pFull != nullptr; }
    // The date held for record n; false when it has no key.
    BOOL GetKey(int n, DateValue& date) const;

private:
    BOOL FitsCompact(const DateValue& date) const;
    std::uint16_t EncodeCompact(const DateValue& date) const;
    DateValue DecodeCompact(std::uint16_t key) const;
    static std::uint32_t EncodeFull(const DateValue& date);
    static DateValue DecodeFull(std::uint32_t key);
    void ConvertToFull();

    std::uint16_t* m_pCompact = nullptr;
    std::uint32_t* m_pFull = nullptr;
    int m_nCount;
    int m_nBaseYear;
};
