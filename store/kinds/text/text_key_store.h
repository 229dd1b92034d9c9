// The key store of a text sort key: every record's text of one field, kept in one growing
// buffer for one index rebuild, so that the rebuild orders records by these stored texts
// instead of reading their values again.
//
// While every key is shorter than 256 characters a key is one length byte, the text and a
// zero byte; the first longer key turns every stored key into a 32-bit length, the text and
// a zero byte, in place, for good. Offsets into the buffer are 16-bit while the buffer stays
// within 64 KB and 32-bit beyond; offset 0 means that no key was stored for the entry.
#pragma once

#include "platform/base/types.h"

class CTextKeyStore {
public:
    explicit CTextKeyStore(int count) : m_nCount(count > 0 ? count : 0) { }
    ~CTextKeyStore();
    CTextKeyStore(const CTextKeyStore&) = delete;
    CTextKeyStore& operator=(const CTextKeyStore&) = delete;

    // Stores the text as the key of entry n; an entry outside the store is ignored
    // (answers FALSE). A buffer that cannot grow raises the memory exception.
    BOOL StoreKey(int n, const char* text, int length);
    // The stored text of entry n and its length; an entry without a key reads as the
    // empty text.
    const char* GetKey(int n, int* length) const;
    // Shrinks the buffer to the bytes in use once the last key is stored.
    void Finish();

    int GetCount() const { return m_nCount; }
    int GetStoredCount() const { return m_nStored; }
    BOOL IsShortLengthMode() const { return m_bShortLengths; }
    BOOL HasWideOffsets() const { return m_pOffsets32 != nullptr; }
    DWORD GetUsedSize() const { return m_nUsed; }
    DWORD GetCapacity() const { return m_nCapacity; }

private:
    DWORD OffsetOf(int n) const;
    void SetOffset(int n, DWORD offset);
    void WidenOffsets();
    void Reserve(DWORD bytes);
    void ConvertToLongLengths(DWORD extra);

    int m_nCount;
    WORD* m_pOffsets16 = nullptr;
    DWORD* m_pOffsets32 = nullptr;
    BYTE* m_pData = nullptr;
    DWORD m_nCapacity = 0;
    DWORD m_nUsed = 0;
    BOOL m_bShortLengths = TRUE;
    int m_nStored = 0;
    int m_nLastEntry = -1;
};
