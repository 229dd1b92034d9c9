/*
 * Packs the keys one behind another into one heap buffer and finds each through a table of offsets
 * indexed by entry number. StoreKey first checks the final size, then widens the offsets, converts
 * the lengths if either is needed, and only then appends. GetKey reads whichever layout is
 * current. Its pointer leads into the buffer, so it holds only until the next StoreKey or Finish,
 * which may move the block.
 */
#include "store/kinds/text/text_key_store.h"

#include "core/text/memory.h"
#include "platform/base/exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kFirstCapacity = 1024;
constexpr DWORD kSmallestGrowth = 16384;
constexpr DWORD kLargestGrowth = 1048576;
constexpr ULONGLONG kLargestBuffer = 0xFFFFFFF0ull;

// Goes byte by byte, lowest first, because a length may start at any address in the packed buffer.
void WriteDword(BYTE* p, DWORD d)
{
    p[0] = BYTE(d);
    p[1] = BYTE(d >> 8);
    p[2] = BYTE(d >> 16);
    p[3] = BYTE(d >> 24);
}

DWORD ReadDword(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

} // namespace

CTextKeyStore::~CTextKeyStore()
{
    std::free(m_pOffsets16);
    std::free(m_pOffsets32);
    std::free(m_pData);
}

DWORD CTextKeyStore::OffsetOf(int n) const
{
    if (m_pOffsets32)
        return m_pOffsets32[n];
    return m_pOffsets16 ? m_pOffsets16[n] : 0;
}

void CTextKeyStore::SetOffset(int n, DWORD offset)
{
    if (m_pOffsets32)
        m_pOffsets32[n] = offset;
    else
        m_pOffsets16[n] = WORD(offset);
}

void CTextKeyStore::WidenOffsets()
{
    // The new table is complete before the old one is freed, so a failed allocation leaves the
    // store readable.
    auto* wide = static_cast<DWORD*>(AllocZeroedOrThrow(std::size_t(m_nCount) * sizeof(DWORD)));
    for (int i = 0; i < m_nCount; ++i)
        wide[i] = m_pOffsets16[i];
    std::free(m_pOffsets16);
    m_pOffsets16 = nullptr;
    m_pOffsets32 = wide;
}

// Small buffers grow by 16 KB, larger ones double, and no step passes 1 MB unless more is
// missing at once.
void CTextKeyStore::Reserve(DWORD bytes)
{
    const DWORD free = m_nCapacity - m_nUsed;
    if (free >= bytes)
        return;
    const DWORD missing = bytes - free;
    // With capacity 1024, 1000 bytes used and 100 wanted, 76 are missing; the step is 16384 and
    // the new capacity 17408.
    const DWORD step = std::max(missing, std::clamp(m_nCapacity, kSmallestGrowth, kLargestGrowth));
    const ULONGLONG capacity = ULONGLONG(m_nCapacity) + step;
    if (capacity > kLargestBuffer)
        AfxThrowMemoryException();
    m_pData = static_cast<BYTE*>(ReallocOrThrow(m_pData, std::size_t(capacity)));
    m_nCapacity = DWORD(capacity);
}

// Every stored key gets a 32-bit length: its text moves up by three bytes for itself and
// for each key stored below it, so the keys are moved from the highest down.
void CTextKeyStore::ConvertToLongLengths(DWORD extra)
{
    Reserve(extra);
    std::vector<std::pair<DWORD, int>> keys;
    keys.reserve(std::size_t(m_nStored));
    for (int i = 0; i < m_nCount; ++i)
        if (DWORD offset = OffsetOf(i))
            keys.emplace_back(offset, i);
    // Entries may be stored in any order, but the moves must follow the position in the buffer.
    std::sort(keys.begin(), keys.end());
    for (std::size_t k = keys.size(); k-- > 0;) {
        const DWORD from = keys[k].first;
        const DWORD length = m_pData[from];
        const DWORD to = from + DWORD(3 * k);
        // The text moves before the length is written, since the four length bytes cover its old
        // place. With "ab" at 1 and "c" at 5, "c" goes to 8 first, then "ab" stays at 1 with its
        // text moved from 2 to 5, ending just below 8.
        std::memmove(m_pData + to + 4, m_pData + from + 1, length + 1);
        WriteDword(m_pData + to, length);
        SetOffset(keys[k].second, to);
    }
    m_nUsed += DWORD(3 * keys.size());
}

BOOL CTextKeyStore::StoreKey(int n, const char* text, int length)
{
    if (n < 0 || n >= m_nCount)
        return FALSE;
    if (!text)
        text = "";
    if (length < 0)
        length = int(std::strlen(text));
    // The first key creates both blocks. Use starts at byte 1, which keeps offset 0 free to mean
    // "no key".
    if (!m_pData) {
        m_pOffsets16 = static_cast<WORD*>(AllocZeroedOrThrow(std::size_t(m_nCount) * sizeof(WORD)));
        m_pData = static_cast<BYTE*>(AllocOrThrow(kFirstCapacity));
        m_nCapacity = kFirstCapacity;
        m_nUsed = 1;
    }
    const bool longKey = length >= 256;
    const ULONGLONG size = ULONGLONG(length) + ((m_bShortLengths && !longKey) ? 2 : 5);
    const ULONGLONG extra = (m_bShortLengths && longKey && m_nStored > 0) ? ULONGLONG(m_nStored) * 3 : 0;
    // Summed in 64 bits before any stored key is touched, so the DWORD casts below lose nothing. A
    // 256-character key arriving after three short ones needs 261 bytes plus 9 for their longer
    // lengths.
    if (ULONGLONG(m_nUsed) + size + extra > kLargestBuffer)
        AfxThrowMemoryException();
    // Must precede the conversion, which writes raised offsets that a 16-bit table would cut off.
    if (!m_pOffsets32 && ULONGLONG(m_nUsed) + size + extra > 0xFFFF)
        WidenOffsets();
    if (m_bShortLengths && longKey) {
        if (m_nStored > 0)
            ConvertToLongLengths(DWORD(extra));
        m_bShortLengths = FALSE;
    }
    Reserve(DWORD(size));
    // Taken after Reserve, because growing may move the buffer.
    BYTE* p = m_pData + m_nUsed;
    if (m_bShortLengths) {
        *p++ = BYTE(length);
    } else {
        WriteDword(p, DWORD(length));
        p += 4;
    }
    std::memcpy(p, text, std::size_t(length));
    p[length] = 0;
    SetOffset(n, m_nUsed);
    m_nUsed += DWORD(size);
    ++m_nStored;
    m_nLastEntry = n;
    return TRUE;
}

const char* CTextKeyStore::GetKey(int n, int* length) const
{
    const DWORD offset = (n >= 0 && n < m_nCount) ? OffsetOf(n) : 0;
    if (!offset) {
        *length = 0;
        return "";
    }
    const BYTE* p = m_pData + offset;
    if (m_bShortLengths) {
        *length = p[0];
        return reinterpret_cast<const char*>(p + 1);
    }
    *length = int(ReadDword(p));
    return reinterpret_cast<const char*>(p + 4);
}

void CTextKeyStore::Finish()
{
    if (!m_pData || m_nUsed == m_nCapacity)
        return;
    m_pData = static_cast<BYTE*>(ReallocOrThrow(m_pData, m_nUsed));
    m_nCapacity = m_nUsed;
}
