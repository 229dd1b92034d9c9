// Large arrays of fixed-size items kept in separately allocated blocks of a fixed byte
// size (the "item vector" of the database file), and the bit vector whose bits follow
// the positions of such an array.
//
// Every block but the last holds a full block's items, so item i lies in block i / d. A
// block may be rotated: its items start at some slot and wrap round to its beginning.
// Opening or closing a gap then moves items only within the gap's own block; each later
// block passes one item to its neighbour and turns by one slot. Whatever reads a block's
// memory directly (GetBlock, the saved form, the derived arrays' item hooks) sees it
// turned back, items from its first byte on.
#pragma once

#include "core/storage/deferred_bytes.h"
#include "platform/base/object.h"
#include "platform/base/types.h"

#include <memory>
#include <vector>

class CArchive;

class CPagedArray : public CObject {
public:
    CPagedArray() { Init(); }
    CPagedArray(const CPagedArray& other) : CObject() { Init(); CopyFrom(other); }
    CPagedArray& operator=(const CPagedArray& other);
    ~CPagedArray() override;

    void Init();
    // Releases and frees every block and the table; the fields stay as they were.
    void FreeBlocks();
    void CopyFrom(const CPagedArray& other);

    // Creates, grows, shrinks, empties or re-blocks the array.
    void SetSize(DWORD itemSize, DWORD count, DWORD blockSize, BOOL zero);
    void AddElement(BOOL zero) { SetSize(m_nItemSize, m_nCount + 1, m_nBlockSize, zero); }
    BYTE* ElementAt(DWORD i) const;
    // The first of n new items, starting a fresh block when the last one lacks room;
    // null for n = 0 or when the count would reach 65000.
    BYTE* AppendItems(DWORD n, const void* source);
    void OpenGap(DWORD i);
    void CloseGap(DWORD i);
    void ScrambleBlocks(DWORD keyA, DWORD keyB);
    // For 32-bit items: 1 when all differ; else 0 and the index of the first repeat.
    int HasNoDuplicates(LONG* firstDuplicate) const;

    void Serialize(CArchive& ar) override;
    virtual void ReportSavedSize(CArchive& ar);
    virtual void SerializeBlock(CArchive& ar, BYTE* block, DWORD items, DWORD itemSize);
    virtual void ReleaseItems(BYTE* block, DWORD items, DWORD itemSize);

    DWORD GetCount() const { return m_nCount; }
    DWORD GetItemSize() const { return m_nItemSize; }
    DWORD GetBlockSize() const { return m_nBlockSize; }
    DWORD GetItemsPerBlock() const { return m_nItemsPerBlock; }
    DWORD GetFullBlocks() const { return m_nFullBlocks; }
    DWORD GetItemsInLastBlock() const { return m_nItemsInLastBlock; }
    DWORD GetBlockCount() const { return m_nBlockCount; }
    // Block b with its items from its first byte on.
    BYTE* GetBlock(DWORD b) const
    {
        EnsureLoaded();
        if (b >= m_nBlockCount || !m_ppBlocks)
            return nullptr;
        Unrotate(b);
        return m_ppBlocks[b];
    }
    // Items held by block b: items per block, or items in last block for a partial last block.
    DWORD ItemsInBlock(DWORD b) const;

    // Largest block a loader accepts: far above any block the program makes.
    static constexpr DWORD kMaxLoadedBlockBytes = 16u << 20;
    static constexpr DWORD kMaxAppendCount = 65000;

    // Set by the owner of a large array read from a database file (an index's numbers):
    // a load from a file of the disk may then leave the items in the file until they are
    // first needed (CDeferredBytes). The count and the geometry are there at once.
    BOOL m_bLoadWhenNeeded = FALSE;
    // Whether the items still wait in the file.
    BOOL IsWaitingInFile() const { return m_pDeferred != nullptr; }
    // Reads items that wait in the file; ones that cannot be read or differ from what was
    // saved raise the database exception, and the array is then empty.
    void EnsureLoaded() const
    {
        if (m_pDeferred)
            const_cast<CPagedArray*>(this)->LoadDeferred();
    }

protected:
    // Called once the items of a load are in memory, at once or when read from the file:
    // a derived array checks them here and raises the database exception.
    virtual void CheckLoadedItems() {}

    DWORD m_nItemsPerBlock;
    DWORD m_nItemSize;
    DWORD m_nCount;
    DWORD m_nBlockSize;
    DWORD m_nFullBlocks;
    DWORD m_nItemsInLastBlock;
    DWORD m_nBlockCount;
    BYTE** m_ppBlocks;

private:
    void LoadDeferred();
    std::unique_ptr<CDeferredBytes> m_pDeferred;
    // The slot of each block's first item; empty while no block is rotated.
    mutable std::vector<DWORD> m_starts;
    BYTE* Slot(DWORD b, DWORD k) const
    {
        if (!m_starts.empty()) {
            k += m_starts[b];
            if (k >= m_nItemsPerBlock)
                k -= m_nItemsPerBlock;
        }
        return m_ppBlocks[b] + k * m_nItemSize;
    }
    // Turns block b (or every block) back so that its items start at its first byte.
    void Unrotate(DWORD b) const;
    void UnrotateAll() const;
    void ReleaseAndFree(BYTE* block, DWORD items, DWORD itemSize);
    void Reblock(DWORD itemSize, DWORD count, DWORD blockSize, BOOL zero);
    // Every field of the block layout at once.
    void SetLayout(DWORD perBlock, DWORD itemSize, DWORD count, DWORD blockSize, DWORD fullBlocks,
                   DWORD itemsInLastBlock, DWORD blockCount);
};

class CChunkedItemArray : public CPagedArray {};

// The "signed word vector": items of 2 bytes.
class CChunkedWordArray : public CChunkedItemArray {
public:
    CChunkedWordArray() { SetSize(2, 0, 4096, TRUE); }
    void Serialize(CArchive& ar) override;
    WORD& operator[](DWORD i) const { return *reinterpret_cast<WORD*>(ElementAt(i)); }
};

// The "signed dword vector": items of 4 bytes.
class CChunkedDWordArray : public CChunkedItemArray {
public:
    CChunkedDWordArray() { SetSize(4, 0, 4096, TRUE); }
    void Serialize(CArchive& ar) override;
    DWORD& operator[](DWORD i) const { return *reinterpret_cast<DWORD*>(ElementAt(i)); }
};

struct CBitVector {
    BOOL m_bBorrowed;
    DWORD* m_pWords;
    DWORD m_nSize;
    DWORD m_nWordCount;
    DWORD m_nLastMask;
    DWORD m_nCapacity;
    DWORD m_nSlack;

    static constexpr DWORD kSlack = 128;

    CBitVector() { Init(); }
    CBitVector(const CBitVector&) = delete;
    CBitVector& operator=(const CBitVector&) = delete;
    ~CBitVector() { Free(); }

    void Init();
    void Free();
    void Create(DWORD size, BOOL clear);
    void Resize(DWORD size);
    void ClearAll();
    void SetAll();
    void ClearRange(DWORD first, DWORD last);
    BOOL FindNextRun(DWORD start, DWORD* first, DWORD* last) const;
    BOOL FindPrevRun(DWORD start, DWORD* first, DWORD* last) const;
    void CopyBits(DWORD dest, DWORD count, const CBitVector& source, DWORD sourceBit);
    void InsertBits(DWORD at, DWORD n);
    void DeleteBits(DWORD at, DWORD n);
    void Serialize(CArchive& ar);

    BOOL GetBit(DWORD k) const { return (m_pWords[k >> 5] >> (k & 31)) & 1; }
    void SetBit(DWORD k, BOOL on)
    {
        if (on)
            m_pWords[k >> 5] |= 1u << (k & 31);
        else
            m_pWords[k >> 5] &= ~(1u << (k & 31));
    }

private:
    void SetGeometry(DWORD size);
    void MaskLast()
    {
        if (m_nWordCount)
            m_pWords[m_nWordCount - 1] &= m_nLastMask;
    }
};

// The n-th root of x as e^(ln x / n).
double NthRoot(int n, double x);
