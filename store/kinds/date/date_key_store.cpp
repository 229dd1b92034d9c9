/*
 * Packs dates into one integer per record slot and unpacks them again for comparison. No array
 * exists until the first key is stored; the first date outside the compact window moves the whole
 * store to 32-bit keys, and it never goes back. Between calls at most one of the two arrays
 * exists. In both, 0 marks a slot without a key, which is why the encoders add 1.
 */
#include "store/kinds/date/date_key_store.h"

#include "core/text/memory.h"
#include "store/kinds/date/date_compare.h"

#include <cstdlib>

namespace {
// The compact key holds (year - base) * 13 + month in units of 32 days, so 157 years fit
// below 65536 with room for the "no key" zero.
constexpr int kCompactYears = 156;
} // namespace

CDateKeyStore::CDateKeyStore(int count, int baseYear) : m_nCount(count > 0 ? count : 0), m_nBaseYear(baseYear)
{
}

CDateKeyStore::~CDateKeyStore()
{
    std::free(m_pCompact);
    std::free(m_pFull);
}

int CDateKeyStore::TodaysBaseYear()
{
    DateValue today;
    today.SetToday();
    return today.year - 100;
}

BOOL CDateKeyStore::FitsCompact(const DateValue& date) const
{
    return date.year >= m_nBaseYear && date.year <= m_nBaseYear + kCompactYears && date.month >= 0 &&
        date.month <= 12 && date.day >= 0 && date.day <= 31;
}

std::uint16_t CDateKeyStore::EncodeCompact(const DateValue& date) const
{
    // With base year 1925, 1 April 1966 gives (41 * 13 + 4) * 32 + 1 + 1 = 17186. The largest key,
    // for 31 December of the window's last year, is 65312. Month and day may be 0.
    return std::uint16_t(((date.year - m_nBaseYear) * 13 + date.month) * 32 + date.day + 1);
}

DateValue CDateKeyStore::DecodeCompact(std::uint16_t key) const
{
    // Undoes EncodeCompact from the day upwards: 17186 becomes 17185, which leaves day 1, then
    // month 4, then 41 years after the base.
    int v = int(key) - 1;
    int day = v % 32;
    v /= 32;
    int month = v % 13;
    return DateValue(v / 13 + m_nBaseYear, month, day);
}

std::uint32_t CDateKeyStore::EncodeFull(const DateValue& date)
{
    // Parts beyond their bytes cannot come from a record; they are held at the edge so
    // that no key wraps round into another date's or into the "no key" zero (the last
    // year a record can hold, 65535, would).
    auto clamp = [](int value, int top) { return std::uint32_t(value < 0 ? 0 : value > top ? top : value); };
    std::uint32_t key = clamp(date.year, 65534) * 65536u + clamp(date.month, 255) * 256u + clamp(date.day, 255);
    return key + 1;
}

DateValue CDateKeyStore::DecodeFull(std::uint32_t key)
{
    std::uint32_t v = key - 1;
    return DateValue(int(v / 65536), int((v / 256) % 256), int(v % 256));
}

void CDateKeyStore::ConvertToFull()
{
    // Allocated before the compact array is touched, so a throw here leaves the existing keys
    // intact.
    auto* full = static_cast<std::uint32_t*>(AllocZeroedOrThrow(std::size_t(m_nCount) * sizeof(std::uint32_t)));
    if (m_pCompact) {
        for (int i = 0; i < m_nCount; ++i) {
            // An empty slot has to be skipped: decoding 0 would still yield a date and so give the
            // record a key.
            if (m_pCompact[i] != 0)
                full[i] = EncodeFull(DecodeCompact(m_pCompact[i]));
        }
        std::free(m_pCompact);
        m_pCompact = nullptr;
    }
    m_pFull = full;
}

void CDateKeyStore::StoreKey(int n, const DateValue& date)
{
    if (n < 0 || n >= m_nCount)
        return;
    // Once the 32-bit array exists, even dates that would fit the window go there, since GetKey
    // then reads no other.
    if (!m_pFull && FitsCompact(date)) {
        if (!m_pCompact)
            m_pCompact = static_cast<std::uint16_t*>(AllocZeroedOrThrow(std::size_t(m_nCount) * sizeof(std::uint16_t)));
        m_pCompact[n] = EncodeCompact(date);
        return;
    }
    if (!m_pFull)
        ConvertToFull();
    m_pFull[n] = EncodeFull(date);
}

BOOL CDateKeyStore::GetKey(int n, DateValue& date) const
{
    if (n < 0 || n >= m_nCount)
        return FALSE;
    if (m_pFull) {
        if (m_pFull[n] == 0)
            return FALSE;
        date = DecodeFull(m_pFull[n]);
        return TRUE;
    }
    if (m_pCompact && m_pCompact[n] != 0) {
        date = DecodeCompact(m_pCompact[n]);
        return TRUE;
    }
    return FALSE;
}

int CDateKeyStore::CompareKeys(int a, int b, BOOL ascending) const
{
    DateValue first;
    DateValue second;
    BOOL hasFirst = GetKey(a, first);
    BOOL hasSecond = GetKey(b, second);
    if (!hasFirst)
        return hasSecond ? 1 : 0;
    if (!hasSecond)
        return -1;
    int order = ExactDateOrder(first, second);
    return ascending ? order : -order;
}
