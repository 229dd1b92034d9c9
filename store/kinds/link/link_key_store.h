// The key store of the record-number link key, and of a link key whose links point into
// the register being indexed: one linked record number per record number of the register.
#pragma once

#include "platform/base/types.h"
#include "store/records/record_number_array.h"

class CLinkRecordKeyStore {
public:
    // Every entry starts as "no record". A store that cannot be allocated raises the
    // memory exception.
    explicit CLinkRecordKeyStore(int count);
    ~CLinkRecordKeyStore();
    CLinkRecordKeyStore(const CLinkRecordKeyStore&) = delete;
    CLinkRecordKeyStore& operator=(const CLinkRecordKeyStore&) = delete;

    // Entries outside the store are ignored, and read as "no record".
    void StoreKey(int n, DWORD record);
    DWORD GetKey(int n) const;
    // The entries as signed numbers: -1, 0 or 1, ascending.
    int CompareKeys(int a, int b) const;
    int GetCount() const { return m_nCount; }

private:
    int m_nCount;
    DWORD* m_pEntries = nullptr;
};
