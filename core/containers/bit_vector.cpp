#include "core/containers/paged_array.h"

#include "core/storage/archive_checksum.h"
#include "core/text/memory.h"
#include "platform/files/archive.h"
#include "platform/base/exceptions.h"

#include <cstdlib>
#include <cstring>

namespace {

DWORD WordCountFor(DWORD size)
{
    return size ? ((size - 1) / 32) + 1 : 0;
}

DWORD LastMaskFor(DWORD size)
{
    return (size % 32) ? (1u << (size % 32)) - 1 : 0xFFFFFFFFu;
}

} // namespace

void CBitVector::Init()
{
    m_bBorrowed = FALSE;
    m_pWords = nullptr;
    m_nSize = 0;
    m_nWordCount = 0;
    m_nLastMask = 0;
    m_nCapacity = 0;
    m_nSlack = kSlack;
}

void CBitVector::Free()
{
    if (!m_bBorrowed && m_pWords) {
        std::free(m_pWords);
        m_pWords = nullptr;
    }
}

void CBitVector::SetGeometry(DWORD size)
{
    m_nSize = size;
    m_nWordCount = WordCountFor(size);
    m_nLastMask = size ? LastMaskFor(size) : 0;
}

void CBitVector::Create(DWORD size, BOOL clear)
{
    Free();
    Init();
    if (size == 0)
        return;
    const DWORD words = WordCountFor(size);
    m_pWords = static_cast<DWORD*>(AllocOrThrow((std::size_t(words) + kSlack) * sizeof(DWORD)));
    m_nCapacity = words + kSlack;
    SetGeometry(size);
    if (clear)
        std::memset(m_pWords, 0, std::size_t(words) * sizeof(DWORD));
    MaskLast();
}

void CBitVector::Resize(DWORD size)
{
    if (m_nWordCount == 0) {
        Create(size, TRUE);
        return;
    }
    MaskLast();
    if (size == 0) {
        Free();
        m_pWords = nullptr;
        m_bBorrowed = FALSE;
        m_nCapacity = 0;
        SetGeometry(0);
        return;
    }
    const DWORD oldWords = m_nWordCount;
    const DWORD newWords = WordCountFor(size);
    if (newWords > m_nCapacity) {
        const DWORD capacity = newWords + m_nSlack;
        DWORD* words = static_cast<DWORD*>(AllocOrThrow(std::size_t(capacity) * sizeof(DWORD)));
        std::memcpy(words, m_pWords, std::size_t(oldWords) * sizeof(DWORD));
        std::memset(words + oldWords, 0, std::size_t(capacity - oldWords) * sizeof(DWORD));
        Free();
        m_pWords = words;
        m_bBorrowed = FALSE;
        m_nCapacity = capacity;
    } else if (newWords > oldWords) {
        std::memset(m_pWords + oldWords, 0, std::size_t(newWords - oldWords) * sizeof(DWORD));
    }
    SetGeometry(size);
    MaskLast();
}

void CBitVector::ClearAll()
{
    if (m_nWordCount)
        std::memset(m_pWords, 0, std::size_t(m_nWordCount) * sizeof(DWORD));
}

void CBitVector::SetAll()
{
    if (!m_nWordCount)
        return;
    std::memset(m_pWords, 0xFF, std::size_t(m_nWordCount) * sizeof(DWORD));
    MaskLast();
}

void CBitVector::ClearRange(DWORD first, DWORD last)
{
    for (DWORD k = first; k <= last && k < m_nSize; ++k) {
        if ((k & 31) == 0 && k + 31 <= last) {
            m_pWords[k >> 5] = 0;
            k += 31;
            continue;
        }
        SetBit(k, FALSE);
    }
}

BOOL CBitVector::FindNextRun(DWORD start, DWORD* first, DWORD* last) const
{
    *first = start;
    *last = start;
    if (start / 32 >= m_nWordCount)
        return FALSE;
    DWORD k = start;
    // Skip clear bits a word at a time where possible.
    while (k < m_nSize) {
        const DWORD word = m_pWords[k >> 5] >> (k & 31);
        if (word == 0) {
            k = (k | 31) + 1;
            continue;
        }
        if (word & 1)
            break;
        ++k;
    }
    if (k >= m_nSize)
        return FALSE;
    *first = k;
    while (k + 1 < m_nSize && GetBit(k + 1)) {
        const DWORD next = k + 1;
        if ((next & 31) == 0 && next + 31 < m_nSize && m_pWords[next >> 5] == 0xFFFFFFFFu) {
            k = next + 31;
            continue;
        }
        k = next;
    }
    *last = k;
    return TRUE;
}

BOOL CBitVector::FindPrevRun(DWORD start, DWORD* first, DWORD* last) const
{
    *first = start;
    *last = start;
    if (start / 32 >= m_nWordCount)
        return FALSE;
    DWORD k = start < m_nSize ? start : m_nSize - 1;
    for (;;) {
        if (GetBit(k))
            break;
        if (k == 0)
            return FALSE;
        --k;
    }
    *last = k;
    while (k > 0 && GetBit(k - 1))
        --k;
    *first = k;
    return TRUE;
}

void CBitVector::CopyBits(DWORD dest, DWORD count, const CBitVector& source, DWORD sourceBit)
{
    if (count == 0)
        return;
    if (&source == this && sourceBit < dest) {
        for (DWORD i = count; i-- > 0;)
            SetBit(dest + i, source.GetBit(sourceBit + i));
    } else {
        for (DWORD i = 0; i < count; ++i)
            SetBit(dest + i, source.GetBit(sourceBit + i));
    }
    MaskLast();
}

void CBitVector::InsertBits(DWORD at, DWORD n)
{
    if (n == 0 || at >= m_nSize)
        return;
    if (n < m_nSize - at)
        CopyBits(at + n, m_nSize - at - n, *this, at);
    const DWORD end = (n < m_nSize - at) ? at + n : m_nSize;
    ClearRange(at, end - 1);
}

void CBitVector::DeleteBits(DWORD at, DWORD n)
{
    if (n == 0 || at >= m_nSize)
        return;
    const DWORD removed = n < m_nSize - at ? n : m_nSize - at;
    if (removed < m_nSize - at)
        CopyBits(at, m_nSize - at - removed, *this, at + removed);
    ClearRange(m_nSize - removed, m_nSize - 1);
}

void CBitVector::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(1);
        BeginChecksumBlock(ar);
        ar << m_nSize << m_nSlack;
        for (DWORD i = 0; i < m_nWordCount; ++i)
            ar << m_pWords[i];
        ar << EndChecksumBlock(ar);
        return;
    }
    BYTE version = 0;
    ar >> version;
    if (version != 1)
        AfxThrowArchiveException(CArchiveException::genericException);
    Free();
    Init();
    try {
        BeginChecksumBlock(ar);
        DWORD size = 0, slack = 0;
        ar >> size >> slack;
        // A stored size whose words could not be in the file is damage, not a request
        // for memory.
        if (ULONGLONG(WordCountFor(size)) * 4 > GetArchiveLoadLimit(ar))
            AfxThrowArchiveException(CArchiveException::genericException);
        Create(size, FALSE);
        // The words are values: they fold most significant byte first, as they were written.
        try {
            for (DWORD i = 0; i < m_nWordCount; ++i)
                ar >> m_pWords[i];
        } catch (CArchiveException&) {
            AfxThrowArchiveException(CArchiveException::genericException);
        }
        const WORD sum = EndChecksumBlock(ar);
        WORD stored = 0;
        ReadWordChecked(ar, stored);
        if (stored != sum)
            AfxThrowArchiveException(CArchiveException::genericException);
    } catch (...) {
        Free();
        Init();
        throw;
    }
}
