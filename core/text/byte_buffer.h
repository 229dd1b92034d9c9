// Byte buffers: CGrowBuffer holds the packed records of a cluster and a record's list of
// back-references and can save itself (the "flex memory buffer"); CInlineBuffer is the
// bit-by-bit output of the record entry packers, with 64 bytes in place.
#pragma once

#include "platform/base/types.h"

class CArchive;

struct CDeferredBytes;

class CGrowBuffer {
public:
    CGrowBuffer() = default;
    CGrowBuffer(const CGrowBuffer& source);
    CGrowBuffer& operator=(const CGrowBuffer&) = delete;
    ~CGrowBuffer();

    // Grows the capacity so that n more bytes fit: doubling below 64 KB, then 64 KB at a
    // time, exactly what a larger request needs, and never by less than 128 bytes.
    void Reserve(DWORD n);
    // Replaces the first 32-bit word equal to oldWord; 1 when one was found, else 0.
    int ReplaceWord(DWORD oldWord, DWORD newWord);
    // Empties destination and gives it a copy of count bytes from offset.
    void CopyRangeTo(CGrowBuffer& destination, DWORD offset, DWORD count) const;
    // Takes over other's block; other is left empty.
    void TakeFrom(CGrowBuffer& other);
    // The saved form inside the database file.
    void Serialize(CArchive& ar);
    // Loading with deferred given, the bytes may be passed over (CDeferredBytes): TRUE
    // then, the buffer empty until LoadDeferred reads them.
    BOOL SerializeOrDefer(CArchive& ar, CDeferredBytes* deferred);
    // Reads passed-over bytes into the buffer; bytes that cannot be read or differ from
    // what was saved raise the database exception of a damaged buffer.
    void LoadDeferred(CDeferredBytes& deferred);

    BYTE* m_pData = nullptr;
    DWORD m_nLength = 0;
    DWORD m_nCapacity = 0;
};

class CInlineBuffer {
public:
    enum { InlineSize = 64, GrowStep = 1024 };

    CInlineBuffer();
    ~CInlineBuffer();
    CInlineBuffer(const CInlineBuffer&) = delete;
    CInlineBuffer& operator=(const CInlineBuffer&) = delete;

    // Back to the empty state with the inline store (frees a heap block).
    void Reset();
    // Adds 1024 bytes of room, keeping the used bytes.
    void Grow();

    BYTE* m_pData;
    BYTE* m_pCursor;
    int m_nBitCount;
    BYTE m_inline[InlineSize];
    int m_nUsed;
    int m_nCapacity;
    int m_nBitPos;
    BYTE m_byPending;
};
