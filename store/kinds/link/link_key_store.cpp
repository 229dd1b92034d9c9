/*
 * Keeps one linked record number per index in a plain array and orders two indexes by the numbers
 * stored there.
 */
#include "store/kinds/link/link_key_store.h"

#include "core/text/memory.h"

#include <cstdlib>

CLinkRecordKeyStore::CLinkRecordKeyStore(int count) : m_nCount(count > 0 ? count : 0)
{
    m_pEntries = static_cast<DWORD*>(AllocOrThrow(std::size_t(m_nCount) * sizeof(DWORD)));
    for (int i = 0; i < m_nCount; ++i)
        m_pEntries[i] = kNoRecord;
}

CLinkRecordKeyStore::~CLinkRecordKeyStore()
{
    std::free(m_pEntries);
}

void CLinkRecordKeyStore::StoreKey(int n, DWORD record)
{
    if (n >= 0 && n < m_nCount)
        m_pEntries[n] = record;
}

DWORD CLinkRecordKeyStore::GetKey(int n) const
{
    return (n >= 0 && n < m_nCount) ? m_pEntries[n] : kNoRecord;
}

// Reads through GetKey, so an index outside the store compares as kNoRecord. As signed numbers,
// 0xFFFFFFFF counts as -1 and comes before 0.
int CLinkRecordKeyStore::CompareKeys(int a, int b) const
{
    const LONG ka = LONG(GetKey(a));
    const LONG kb = LONG(GetKey(b));
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
}
