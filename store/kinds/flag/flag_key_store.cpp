/*
 * Stores one bit per entry in a bit array that the object owns, sized for all entries at the first
 * valid StoreKey; until then GetKey answers FALSE.
 */
#include "store/kinds/flag/flag_key_store.h"

#include "core/containers/bit_array.h"

CFlagKeyStore::~CFlagKeyStore()
{
    delete m_pBits;
}

void CFlagKeyStore::StoreKey(int n, BOOL value)
{
    if (n < 0 || n >= m_nCount)
        return;
    if (!m_pBits) {
        m_pBits = new CBitArray;
        m_pBits->SetSize(DWORD(m_nCount));
    }
    m_pBits->SetBit(DWORD(n), value ? TRUE : FALSE);
}

BOOL CFlagKeyStore::GetKey(int n) const
{
    return (m_pBits && n >= 0 && n < m_nCount) ? m_pBits->GetBit(DWORD(n)) : FALSE;
}

int CFlagKeyStore::CompareKeys(int a, int b) const
{
    // An entry outside the store reads as FALSE and so equals a stored FALSE.
    const BOOL bitA = GetKey(a);
    const BOOL bitB = GetKey(b);
    if (bitA == bitB)
        return 0;
    return bitA ? 1 : -1;
}
