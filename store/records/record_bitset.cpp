/*
 * Keeps a bitmap that grows on demand, where number n is bit n & 31 of word n >> 5. The highest
 * word and highest number are upper marks that bound scans, copies and saves; removals and
 * intersections do not lower them. A negative count means unknown: combining two sets leaves it
 * so, and GetCount, AllocateNext and storing recount first. Words above the highest word stay
 * zero, which lets Clear, Grow and CopyFrom touch just part of the array. Loading checks the
 * marks, cursor and count against the words and leaves an empty set on failure.
 */
#include "store/records/record_bitset.h"

#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "core/text/memory.h"
#include "platform/files/archive.h"
#include "store/records/archive_frame.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CRecordBitset, CObject)

namespace {

constexpr BYTE kBitsetMarker = 0x8E;
constexpr BYTE kBitsetVersion = 0;
constexpr int kBitsetExpected = 8060;
constexpr int kBitsetUnsupported = 8103;
constexpr int kBitsetTooLarge = 8001;
constexpr int kBitsetInvalid = 8018;

LONG CountWords(const DWORD* words, LONG highestWord)
{
    LONG n = 0;
    for (LONG i = 0; i <= highestWord; ++i)
        n += std::popcount(words[i]);
    return n;
}

} // namespace

CRecordBitset::CRecordBitset()
{
    Clear(TRUE);
}

CRecordBitset::CRecordBitset(const CRecordBitset& other) : CObject()
{
    Clear(TRUE);
    CopyFrom(other);
}

CRecordBitset& CRecordBitset::operator=(const CRecordBitset& other)
{
    CopyFrom(other);
    return *this;
}

CRecordBitset::~CRecordBitset()
{
    std::free(m_pWords);
}

// Zeroing stops at the highest word because the words after it are already zero. The marks must
// still hold their old values here, so they are reset last.
void CRecordBitset::Clear(BOOL bFree)
{
    if (bFree) {
        std::free(m_pWords);
        m_pWords = nullptr;
        m_nCapacity = -1;
    } else if (m_pWords && m_nHighestWord >= 0) {
        std::memset(m_pWords, 0, std::size_t(m_nHighestWord + 1) * 4);
    }
    m_nCursor = 0;
    m_nCount = 0;
    m_nHighestWord = -1;
    m_nHighestNumber = -1;
}

void CRecordBitset::Set(LONG n)
{
    // A number already present must return here, or it would be counted twice.
    if (n < 0 || n >= kNumberCount || IsSet(n))
        return;
    Grow(n >> 5);
    // Number 70 goes to word 2 (70 >> 5) as bit 6 (70 & 31).
    m_pWords[n >> 5] |= 1u << (n & 31);
    // An unknown count of -1 must stay negative; raising it to 0 would make it pass for a real
    // count.
    if (m_nCount >= 0)
        ++m_nCount;
    m_nHighestNumber = std::max(m_nHighestNumber, n);
    m_nHighestWord = std::max(m_nHighestWord, n >> 5);
}

void CRecordBitset::Reset(LONG n)
{
    if (!IsSet(n))
        return;
    m_pWords[n >> 5] &= ~(1u << (n & 31));
    // The freed number becomes the next one AllocateNext tries.
    m_nCursor = n;
    if (m_nCount > 0)
        --m_nCount;
}

LONG CRecordBitset::AllocateNext()
{
    if (m_nCount < 0)
        CountBits();
    // A full set has to leave here, since the loop below ends only on a clear bit.
    if (m_nCount >= kNumberCount)
        return -1;
    LONG r;
    for (;;) {
        r = m_nCursor;
        // The cursor moves past each number tried, taken or not, and goes from 0xFFFFF back to 0.
        m_nCursor = r == kNumberCount - 1 ? 0 : r + 1;
        // The cursor may point beyond the allocated words, or there may be none yet, so room is
        // made before the bit is read.
        Grow(r >> 5);
        if (!((m_pWords[r >> 5] >> (r & 31)) & 1))
            break;
    }
    m_pWords[r >> 5] |= 1u << (r & 31);
    ++m_nCount;
    m_nHighestNumber = std::max(m_nHighestNumber, r);
    m_nHighestWord = std::max(m_nHighestWord, r >> 5);
    return r;
}

LONG CRecordBitset::FindNext(LONG n) const
{
    if (n < 0)
        n = 0;
    // This also covers the empty set, whose highest number is -1 and whose word pointer may be
    // null.
    if (n > m_nHighestNumber)
        return kNumberCount;
    LONG w = n >> 5;
    // Bits below n are masked off in the first word: for n = 70, word 2 loses bits 0 to 5, so 64
    // to 69 are not found.
    DWORD word = m_pWords[w] & (~0u << (n & 31));
    for (;;) {
        if (word) {
            const LONG found = (w << 5) + std::countr_zero(word);
            return found <= m_nHighestNumber ? found : kNumberCount;
        }
        if (++w > m_nHighestWord || (w << 5) > m_nHighestNumber)
            return kNumberCount;
        word = m_pWords[w];
    }
}

LONG CRecordBitset::GetCount()
{
    if (m_nCount < 0)
        CountBits();
    return m_nCount;
}

LONG CRecordBitset::CountBits()
{
    m_nCount = m_pWords ? CountWords(m_pWords, m_nHighestWord) : 0;
    return m_nCount;
}

void CRecordBitset::Grow(LONG i)
{
    if (m_nCapacity >= i)
        return;
    const LONG old = m_nCapacity;
    // Capacity is the last usable index, not a size. From -1, a request for word 0 gives 2047
    // (2048 words), and one for word 5000 gives 5000.
    const LONG capacity = std::min(old + std::max(kGrowWords, i - old), kMaxWordIndex);
    // The old array is released only after this succeeds, so an exception leaves the set
    // unchanged.
    DWORD* words = static_cast<DWORD*>(AllocZeroedOrThrow(std::size_t(capacity + 1) * 4));
    if (m_pWords && old >= 0)
        std::memcpy(words, m_pWords, std::size_t(old + 1) * 4);
    std::free(m_pWords);
    m_pWords = words;
    m_nCapacity = capacity;
}

void CRecordBitset::CopyFrom(const CRecordBitset& other)
{
    if (this == &other)
        return;
    if (other.m_nHighestWord >= 0)
        Grow(other.m_nHighestWord);
    m_nHighestWord = other.m_nHighestWord;
    m_nHighestNumber = other.m_nHighestNumber;
    if (m_nHighestWord >= 0)
        std::memcpy(m_pWords, other.m_pWords, std::size_t(m_nHighestWord + 1) * 4);
    // A larger array kept from before may hold old bits past the copied words; left there, they
    // would show up as members once the marks rise.
    if (m_pWords && m_nCapacity > m_nHighestWord)
        std::memset(m_pWords + m_nHighestWord + 1, 0, std::size_t(m_nCapacity - m_nHighestWord) * 4);
    m_nCursor = other.m_nCursor;
    m_nCount = other.m_nCount;
}

void CRecordBitset::Combine(const CRecordBitset& other, bool intersect)
{
    if (this == &other)
        return;
    if (other.m_nHighestWord >= 0)
        Grow(other.m_nHighestWord);
    m_nHighestWord = std::max(m_nHighestWord, other.m_nHighestWord);
    m_nHighestNumber = std::max(m_nHighestNumber, other.m_nHighestNumber);
    for (LONG i = 0; i <= m_nHighestWord; ++i) {
        // GetWord gives 0 past the other set's allocation, so an intersection clears those words
        // and a union keeps them.
        const DWORD theirs = other.GetWord(i);
        m_pWords[i] = intersect ? (m_pWords[i] & theirs) : (m_pWords[i] | theirs);
    }
    m_nCursor = 0;
    m_nCount = -1;
}

void CRecordBitset::IntersectWith(const CRecordBitset& other)
{
    Combine(other, true);
}

void CRecordBitset::UnionWith(const CRecordBitset& other)
{
    Combine(other, false);
}

BOOL CRecordBitset::IsValid() const
{
    if (m_nCount > kNumberCount || m_nCursor < 0 || m_nCursor >= kNumberCount)
        return FALSE;
    if (m_nHighestWord < -1 || m_nHighestWord > kMaxWordIndex)
        return FALSE;
    if (m_nHighestNumber < -1 || m_nHighestNumber >= kNumberCount || m_nCapacity < m_nHighestWord)
        return FALSE;
    // An unknown count has nothing to be compared with, so the bits are not counted.
    if (m_nCount < 0)
        return TRUE;
    return m_nCount == (m_pWords ? CountWords(m_pWords, m_nHighestWord) : 0);
}

void CRecordBitset::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A count of -1 would be stored as 0xFFFFFFFF, which loading rejects as too large.
        if (m_nCount < 0)
            CountBits();
        WriteFrameByte(ar, kBitsetMarker, kBitsetVersion);
        BeginChecksumBlock(ar);
        ar << DWORD(m_nCount) << DWORD(m_nCursor) << m_nHighestWord << m_nHighestNumber;
        if (m_nHighestWord >= 0)
            ar.Write(m_pWords, UINT(m_nHighestWord + 1) * 4);
        EndChecksumBlockAndCheck(ar, kBitsetInvalid, 9);
        return;
    }

    Clear(TRUE);
    try {
        ReadFrameByte(ar, kBitsetMarker, kBitsetVersion, kBitsetExpected, kBitsetUnsupported);
        BeginChecksumBlock(ar);
        DWORD count = 0, cursor = 0;
        LONG highestWord = 0, highestNumber = 0;
        ar >> count;
        if (count > DWORD(kNumberCount))
            ThrowDatabaseException(kBitsetTooLarge, 3);
        ar >> cursor;
        if (cursor >= DWORD(kNumberCount))
            ThrowDatabaseException(kBitsetTooLarge, 4);
        ar >> highestWord;
        if (highestWord < -1)
            ThrowDatabaseException(kBitsetInvalid, 5);
        // Checked before allocating, so a damaged index cannot ask for more than 0x8000 words.
        if (highestWord > kMaxWordIndex)
            ThrowDatabaseException(kBitsetTooLarge, 6);
        ar >> highestNumber;
        if (highestNumber < -1)
            ThrowDatabaseException(kBitsetInvalid, 7);
        if (highestNumber >= kNumberCount)
            ThrowDatabaseException(kBitsetTooLarge, 8);
        if (highestWord >= 0) {
            m_pWords = static_cast<DWORD*>(AllocZeroedOrThrow(std::size_t(highestWord + 1) * 4));
            m_nCapacity = highestWord;
            const UINT bytes = UINT(highestWord + 1) * 4;
            if (ar.Read(m_pWords, bytes) != bytes)
                AfxThrowArchiveException(CArchiveException::endOfFile);
        }
        EndChecksumBlockAndCheck(ar, kBitsetInvalid, 9);
        // The members are filled in before the last checks because IsValid reads them; a failure
        // there is undone by the Clear below.
        m_nCount = LONG(count);
        m_nCursor = LONG(cursor);
        m_nHighestWord = highestWord;
        m_nHighestNumber = highestNumber;
        // A member above the highest number or beyond the highest word would break the
        // set's invariants and is damage all the same.
        if (!IsValid() || (highestNumber >> 5) > highestWord)
            ThrowDatabaseException(kBitsetInvalid, 10);
        if (highestWord >= 0) {
            // No member may lie above the highest number.
            bool stray = false;
            for (LONG i = 0; !stray && i <= highestWord; ++i) {
                DWORD allowed = 0;
                // With highest number 70, words 0 and 1 may hold any bits, word 2 only bits 0 to 6
                // (mask 0x7F), and later words none.
                if (highestNumber >= 0 && i <= (highestNumber >> 5))
                    allowed = i < (highestNumber >> 5) || (highestNumber & 31) == 31 ? ~0u : ((2u << (highestNumber & 31)) - 1);
                stray = (m_pWords[i] & ~allowed) != 0;
            }
            if (stray)
                ThrowDatabaseException(kBitsetInvalid, 10);
        }
    } catch (...) {
        Clear(TRUE);
        throw;
    }
}
