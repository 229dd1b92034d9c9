// A set of record numbers kept as one bit per number: the register's map of allocated
// numbers, its tag set and their snapshots (the "register allocation map" of the file).
#pragma once

#include "platform/base/object.h"
#include "platform/base/types.h"

class CArchive;

class CRecordBitset : public CObject {
    DECLARE_DYNAMIC(CRecordBitset)
public:
    CRecordBitset();
    CRecordBitset(const CRecordBitset& other);
    CRecordBitset& operator=(const CRecordBitset& other);
    ~CRecordBitset() override;

    // With bFree the words are freed; without it they are zeroed and kept.
    void Clear(BOOL bFree);
    BOOL IsSet(LONG n) const
    {
        if (n < 0 || n >= kNumberCount || n > m_nHighestNumber)
            return FALSE;
        return (m_pWords[n >> 5] >> (n & 31)) & 1;
    }
    void Set(LONG n);
    void Reset(LONG n);
    // A new member, taken at or after the cursor (wrapping), or -1 when all are taken.
    LONG AllocateNext();
    // The lowest member at or above n, or 0x100000.
    LONG FindNext(LONG n) const;
    LONG GetCount();
    LONG CountBits();
    void Grow(LONG wordIndex);
    void CopyFrom(const CRecordBitset& other);
    void IntersectWith(const CRecordBitset& other);
    void UnionWith(const CRecordBitset& other);
    BOOL IsValid() const;
    void Serialize(CArchive& ar) override;

    // The 32 bits of records 32i to 32i + 31; 0 beyond the allocation.
    DWORD GetWord(LONG i) const { return (i >= 0 && i <= m_nCapacity) ? m_pWords[i] : 0; }

    static constexpr LONG kNumberCount = 0x100000;
    static constexpr LONG kMaxWordIndex = 0x7FFF;
    static constexpr LONG kGrowWords = 2048;

    DWORD* m_pWords = nullptr;
    LONG m_nCursor = 0;
    LONG m_nCount = 0;
    LONG m_nHighestWord = -1;
    LONG m_nHighestNumber = -1;
    LONG m_nCapacity = -1;

private:
    void Combine(const CRecordBitset& other, bool intersect);
};
