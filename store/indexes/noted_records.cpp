/*
 * Packs records, each a number with or without a key image, into a byte stream over growing pages
 * and reads them back in the order they were noted. Each record number is stored as its difference
 * from the one before, so CReader::Next decodes every record in turn and keeps a running number.
 * Note remembers where the last record starts, which lets NoteLent change its head and LastIs and
 * LastIsKept check it without a reader.
 */
#include "store/indexes/noted_records.h"

#include "platform/base/heap_release.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr BYTE kRankMask = 0x03;
constexpr BYTE kHasNumber = 0x04;
constexpr BYTE kKept = 0x08;
// A record without its image: in the key cache, or (with rank bits 1) with the lender.
constexpr BYTE kLent = kKept | 0x01;
// Lengths up to 14 fit in the head's upper four bits; 15 there says the length follows as a
// varint, so 20 bytes give 15 in the head and then 20.
constexpr BYTE kLongLength = 15;

// Folds the sign into the lowest bit so that small values of either sign stay short: 0, -1, 1, -2
// become 0, 1, 2, 3.
ULONGLONG ZigZag(LONGLONG v) { return (ULONGLONG(v) << 1) ^ ULONGLONG(v >> 63); }
LONGLONG UnZigZag(ULONGLONG v) { return LONGLONG(v >> 1) ^ -LONGLONG(v & 1); }

// Seven bits a byte, lowest first, the top bit set on all but the last: 300 becomes 0xAC 0x02.
std::size_t PutVarint(BYTE* at, ULONGLONG v)
{
    std::size_t k = 0;
    for (; v >= 0x80; v >>= 7)
        at[k++] = BYTE(v | 0x80);
    at[k++] = BYTE(v);
    return k;
}

ULONGLONG GetVarint(const BYTE* at, std::size_t& k)
{
    ULONGLONG v = 0;
    for (int shift = 0;; shift += 7) {
        const BYTE b = at[k++];
        v |= ULONGLONG(b & 0x7F) << shift;
        if (!(b & 0x80))
            return v;
    }
}

} // namespace

void CNotedRecords::CPageFree::operator()(BYTE* page) const
{
    // The size tells which allocator MakePage used, so both must test the same limit.
    if (size >= kPageBytes)
        VlFreeZeroedPages(page, size);
    else
        delete[] page;
}

CNotedRecords::CPage CNotedRecords::MakePage(std::size_t size)
{
    if (size < kPageBytes)
        return CPage(new BYTE[size], CPageFree{size});
    auto* page = static_cast<BYTE*>(VlAllocateZeroedPages(size));
    if (!page)
        throw std::bad_alloc();
    return CPage(page, CPageFree{size});
}

void CNotedRecords::Note(DWORD n, const CIndexKeyCache::Image* image)
{
    const std::size_t length = image && image->rank == 0 ? image->bytes.size() : 0;
    // A number of 0 is not written; without kHasNumber it reads back as 0.
    const bool number = image && image->rank == 0 && image->number != 0;
    // The head, three numbers of up to 10 bytes, and the bytes.
    const std::size_t most = 1 + 30 + length;
    if (m_pages.empty() || m_nLastPageSize - m_used.back() < most) {
        // The first pages are small (a few records noted take a few bytes), each twice the
        // last, up to kPageBytes; a record larger than that has a page of its own.
        const std::size_t next = m_pages.empty() ? kFirstPageBytes : std::min(kPageBytes, 2 * m_nLastPageSize);
        m_nLastPageSize = std::max(next, most);
        m_pages.push_back(MakePage(m_nLastPageSize));
        m_used.push_back(0);
    }
    BYTE* at = m_pages.back().get() + m_used.back();
    std::size_t k = 1;
    BYTE head = image ? BYTE(std::min<BYTE>(image->rank, 3)) : kKept;
    if (number)
        head |= kHasNumber;
    head |= BYTE(std::min<std::size_t>(length, kLongLength) << 4);
    at[0] = head;
    // Record 7 after 5 gives the difference 2, written as the single byte 4; a number lower than
    // the last works too.
    k += PutVarint(at + k, ZigZag(LONGLONG(n) - m_nLast));
    if (length >= kLongLength)
        k += PutVarint(at + k, length);
    if (length)
        std::memcpy(at + k, image->bytes.data(), length);
    k += length;
    if (number)
        k += PutVarint(at + k, ZigZag(image->number));
    m_nLastAt = m_used.back();
    m_used.back() += k;
    m_nLast = LONGLONG(n);
    m_numbers.Set(LONG(n));
    ++m_nCount;
}

void CNotedRecords::NoteLent(DWORD n)
{
    Note(n, nullptr);
    // Note left just kKept in the head, so replacing the whole byte loses nothing.
    m_pages.back()[m_nLastAt] = kLent;
}

bool CNotedRecords::LastIs(DWORD n, const CIndexKeyCache::Image& image) const
{
    if (!m_nCount || DWORD(m_nLast) != n)
        return false;
    const BYTE* at = m_pages.back().get() + m_nLastAt;
    const BYTE head = at[0];
    if (head & kKept)
        return false;
    if ((head & kRankMask) != std::min<BYTE>(image.rank, 3))
        return false;
    std::size_t k = 1;
    GetVarint(at, k);
    std::size_t length = head >> 4;
    if (length == kLongLength)
        length = std::size_t(GetVarint(at, k));
    // An image of another rank than 0 is noted without its bytes and number.
    if (image.rank != 0)
        return length == 0 && !(head & kHasNumber);
    if (length != image.bytes.size() || (length && std::memcmp(at + k, image.bytes.data(), length) != 0))
        return false;
    k += length;
    const LONGLONG number = (head & kHasNumber) ? UnZigZag(GetVarint(at, k)) : 0;
    return number == image.number;
}

bool CNotedRecords::LastIsKept(DWORD n) const
{
    // The whole head is compared, since a lent record has the kKept bit set too.
    return m_nCount && DWORD(m_nLast) == n && m_pages.back()[m_nLastAt] == kKept;
}

void CNotedRecords::Clear()
{
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<CPage>().swap(m_pages);
    std::vector<std::size_t>().swap(m_used);
    m_nLastPageSize = 0;
    m_nLastAt = 0;
    m_numbers.Clear(TRUE);
    m_nCount = 0;
    m_nLast = 0;
}

bool CNotedRecords::CReader::Next(DWORD& n, CIndexKeyCache::Image& image, Where& where)
{
    if (m_nRead >= m_records.m_nCount)
        return false;
    while (m_nAt >= m_records.m_used[m_nPage]) {
        // A taking reader frees each page as it moves past it, so those records cannot be read
        // again.
        if (m_bTake)
            m_records.m_pages[m_nPage].reset();
        ++m_nPage;
        m_nAt = 0;
    }
    const BYTE* at = m_records.m_pages[m_nPage].get() + m_nAt;
    std::size_t k = 1;
    const BYTE head = at[0];
    m_nLast += UnZigZag(GetVarint(at, k));
    n = DWORD(m_nLast);
    std::size_t length = head >> 4;
    if (length == kLongLength)
        length = std::size_t(GetVarint(at, k));
    where = head == kLent ? Where::Lender : (head & kKept) ? Where::KeyCache : Where::Here;
    // Tells a rank only for a record that is Here; a lent one gives 1 from its marker bits.
    image.rank = BYTE(head & kRankMask);
    image.bytes.assign(reinterpret_cast<const char*>(at + k), length);
    k += length;
    image.number = (head & kHasNumber) ? UnZigZag(GetVarint(at, k)) : 0;
    image.lead = CIndexKeyCache::LeadOf(image.bytes);
    m_nAt += k;
    ++m_nRead;
    return true;
}
