// The key store of a flag sort key: one bit per entry, so that an index rebuild orders the
// records of one flag field without reading their values again.
#pragma once

#include "platform/base/types.h"

class CBitArray;

// The bit set is made with the first key.
class CFlagKeyStore {
public:
    explicit CFlagKeyStore(int count) : m_nCount(count > 0 ? count : 0) { }
    ~CFlagKeyStore();
    CFlagKeyStore(const CFlagKeyStore&) = delete;
    CFlagKeyStore& operator=(const CFlagKeyStore&) = delete;

    // Entries outside the store are ignored.
    void StoreKey(int n, BOOL value);
    BOOL GetKey(int n) const;
    // 0 when both bits are equal, 1 when only a's is set, -1 when only b's; ascending.
    int CompareKeys(int a, int b) const;
    BOOL HasBits() const { return m_pBits != nullptr; }
    int GetCount() const { return m_nCount; }

private:
    int m_nCount;
    CBitArray* m_pBits = nullptr;
};
