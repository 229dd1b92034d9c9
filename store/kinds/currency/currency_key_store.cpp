/*
 * Holds one amount per record slot so that an index rebuild can compare records by number alone.
 * StoreKey fills the slots and CompareKeys reads them through Entry, which answers null for a slot
 * that is out of range or was never filled.
 */
#include "store/kinds/currency/currency_key_store.h"

#include "core/text/memory.h"
#include "store/kinds/currency/currency_conditions.h"

#include <cstdlib>

CCurrencyKeyStore::CCurrencyKeyStore(int count) : m_nCount(count > 0 ? count : 0)
{
    // Zero-filled entries are amount 0 with given flag 0: "no amount".
    if (m_nCount > 0)
        m_pAmounts = static_cast<CurrencyValue*>(AllocZeroedOrThrow(std::size_t(m_nCount) * sizeof(CurrencyValue)));
}

CCurrencyKeyStore::~CCurrencyKeyStore()
{
    std::free(m_pAmounts);
}

void CCurrencyKeyStore::StoreKey(int n, const CurrencyValue& amount)
{
    if (n < 0 || n >= m_nCount)
        return;
    m_pAmounts[n] = amount;
    // The given word doubles as the "slot filled" mark that Entry tests, so it is set whatever the
    // caller's amount holds.
    m_pAmounts[n].given = 1;
}

const CurrencyValue* CCurrencyKeyStore::Entry(int n) const
{
    if (n < 0 || n >= m_nCount || !m_pAmounts[n].given)
        return nullptr;
    return &m_pAmounts[n];
}

int CCurrencyKeyStore::CompareKeys(int a, int b, BOOL ascending) const
{
    const CurrencyValue* first = Entry(a);
    const CurrencyValue* second = Entry(b);
    // Missing amounts are settled before the direction is applied; negating these answers as well
    // would move such records to the front when descending.
    if (!first)
        return second ? 1 : 0;
    if (!second)
        return -1;
    int order = CurrencyOrder(*first, *second);
    return ascending ? order : -order;
}
