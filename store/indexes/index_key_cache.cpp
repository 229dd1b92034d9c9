#include "store/indexes/index_key_cache.h"

#include "store/fields/field_value.h"
#include "store/indexes/index_definition.h"
#include "store/records/record_number_array.h"

#include <algorithm>
#include <cstring>

BOOL CIndexKeyCache::MakeImage(const CIndexSortOrder& order, const CFieldValue* value, CRecordRegister* reg,
                               int variant, Image& image)
{
    image.bytes.clear();
    image.number = 0;
    image.lead = 0;
    if (!value || !value->IsSet()) {
        image.rank = kNoValue;
        return TRUE;
    }
    if (value->GetKind() == FieldKindLink)
        return FALSE;
    CIndexKeyImage made;
    made.bytes.swap(image.bytes);
    if (!order.MakeKeyImage(0, *value, reg, variant, made)) {
        made.bytes.swap(image.bytes);
        return FALSE;
    }
    image.rank = BYTE(std::min<BYTE>(made.last, 2));
    image.bytes.swap(made.bytes);
    image.number = made.number;
    if (image.rank) {
        image.bytes.clear();
        image.number = 0;
    }
    image.lead = LeadOf(image.bytes);
    return TRUE;
}

int CIndexKeyCache::Compare(BYTE rankA, std::string_view bytesA, LONGLONG numberA, const Image& b, BOOL ascending)
{
    if (rankA || b.rank)
        return rankA == b.rank ? 0 : (rankA < b.rank ? -1 : 1);
    int c = bytesA.compare(b.bytes);
    if (c == 0)
        c = numberA < b.number ? -1 : (b.number < numberA ? 1 : 0);
    else
        c = c < 0 ? -1 : 1;
    return ascending ? c : -c;
}

std::size_t CIndexKeyCache::TailLength(const BYTE* item, std::size_t& headBytes)
{
    std::size_t length = 0;
    headBytes = 0;
    for (int shift = 0;; shift += 7) {
        const BYTE b = item[headBytes++];
        length |= std::size_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return length;
    }
}

std::size_t CIndexKeyCache::TailItemBytes(const BYTE* item)
{
    std::size_t headBytes = 0;
    const std::size_t length = TailLength(item, headBytes);
    return headBytes + length;
}

std::size_t CIndexKeyCache::LengthOf(std::size_t i) const
{
    const DWORD word = m_words[i];
    if (!(word & kTailBit))
        return word <= 8 ? word : 0;
    return 8 + TailOf(i).size();
}

std::string_view CIndexKeyCache::TailOf(std::size_t i) const
{
    const DWORD word = m_words[i];
    if (word == kNoImage || !(word & kTailBit))
        return {};
    const BYTE* item = TailItem(word);
    std::size_t headBytes = 0;
    const std::size_t length = TailLength(item, headBytes);
    return {reinterpret_cast<const char*>(item + headBytes), length};
}

int CIndexKeyCache::CompareKeptSlowly(std::size_t i, const Image& b, BOOL ascending) const
{
    const BYTE rank = RankOfWord(m_words[i]);
    if (rank || b.rank)
        return rank == b.rank ? 0 : (rank < b.rank ? -1 : 1);
    int c = 0;
    if (m_leads[i] != b.lead) {
        c = m_leads[i] < b.lead ? -1 : 1;
    } else {
        // The first 8 bytes agree, where the shorter image has any: an image of 8 bytes or
        // fewer is the other's beginning (the lead pads it with zeros), and the shorter
        // comes first; two longer ones are told by the bytes after the lead.
        const std::size_t a = LengthOf(i), bl = b.bytes.size();
        if (a <= 8 || bl <= 8) {
            c = a == bl ? 0 : (a < bl ? -1 : 1);
        } else {
            const int t = TailOf(i).compare(std::string_view(b.bytes).substr(8));
            c = t == 0 ? 0 : (t < 0 ? -1 : 1);
        }
    }
    if (c == 0) {
        const LONGLONG number = i < m_numbers.size() ? m_numbers[i] : 0;
        c = number < b.number ? -1 : (b.number < number ? 1 : 0);
    }
    return ascending ? c : -c;
}

int CIndexKeyCache::CompareKeptPair(LONG a, LONG b, BOOL ascending) const
{
    const std::size_t i = std::size_t(a), j = std::size_t(b);
    const BYTE rankA = RankOfWord(m_words[i]), rankB = RankOfWord(m_words[j]);
    if (rankA || rankB)
        return rankA == rankB ? 0 : (rankA < rankB ? -1 : 1);
    int c = 0;
    if (m_leads[i] != m_leads[j]) {
        c = m_leads[i] < m_leads[j] ? -1 : 1;
    } else {
        // Equal leads, as in CompareKeptSlowly: the shorter image first unless both go on.
        const std::size_t la = LengthOf(i), lb = LengthOf(j);
        if (la <= 8 || lb <= 8) {
            c = la == lb ? 0 : (la < lb ? -1 : 1);
        } else {
            const int t = TailOf(i).compare(TailOf(j));
            c = t == 0 ? 0 : (t < 0 ? -1 : 1);
        }
    }
    if (c == 0) {
        const LONGLONG na = i < m_numbers.size() ? m_numbers[i] : 0;
        const LONGLONG nb = j < m_numbers.size() ? m_numbers[j] : 0;
        c = na < nb ? -1 : (nb < na ? 1 : 0);
    }
    return ascending ? c : -c;
}

void CIndexKeyCache::GetKept(LONG n, Image& image) const
{
    const std::size_t i = std::size_t(n);
    image.rank = RankOfWord(m_words[i]);
    image.lead = m_leads[i];
    image.number = i < m_numbers.size() ? m_numbers[i] : 0;
    image.bytes.clear();
    if (image.rank)
        return;
    const std::size_t length = LengthOf(i);
    for (std::size_t k = 0; k < std::min<std::size_t>(length, 8); ++k)
        image.bytes.push_back(char(BYTE(image.lead >> (56 - 8 * k))));
    if (length > 8)
        image.bytes.append(TailOf(i));
}

void CIndexKeyCache::Forget(LONG n)
{
    if (!Has(n))
        return;
    const std::size_t i = std::size_t(n);
    if (m_words[i] & kTailBit)
        m_nDeadTailBytes += TailItemBytes(TailItem(m_words[i]));
    m_words[i] = kNoImage;
}

void CIndexKeyCache::Invalidate()
{
    m_bValid = FALSE;
    m_nStamp = 0;
    m_nUncachedReads = 0;
    m_leads.clear();
    m_leads.shrink_to_fit();
    m_words.clear();
    m_words.shrink_to_fit();
    m_numbers.clear();
    m_numbers.shrink_to_fit();
    std::vector<std::unique_ptr<char[]>>().swap(m_tailPages);
    m_nTailPageUsed = m_nTailPageSize = 0;
    m_nTailBytes = 0;
    m_nDeadTailBytes = 0;
}

void CIndexKeyCache::Start(LONG highest)
{
    Invalidate();
    const std::size_t size = highest >= 0 ? std::size_t(highest) + 1 : 0;
    m_leads.assign(size, 0);
    m_words.assign(size, kNoImage);
}

void CIndexKeyCache::MakeRoomFor(LONG highest)
{
    if (highest < 0 || std::size_t(highest) < m_words.size())
        return;
    const std::size_t size = std::min<std::size_t>(kMaxRecordNumber + 1, std::size_t(highest) + 1);
    m_leads.resize(size, 0);
    m_words.resize(size, kNoImage);
    if (!m_numbers.empty())
        m_numbers.resize(size, 0);
}

void CIndexKeyCache::Grow(std::size_t i)
{
    // Room for the numbers after this one too, twice what there was, so that records
    // added one after another do not grow the arrays each time.
    const std::size_t size =
        std::max(i + 1, std::min<std::size_t>(kMaxRecordNumber + 1, std::max<std::size_t>(m_words.size() * 2, 1024)));
    m_leads.resize(size, 0);
    m_words.resize(size, kNoImage);
    if (!m_numbers.empty())
        m_numbers.resize(size, 0);
}

bool CIndexKeyCache::KeepTail(std::size_t i, const char* bytes, std::size_t length)
{
    BYTE head[10];
    std::size_t headBytes = 0;
    for (std::size_t rest = length;; rest >>= 7) {
        head[headBytes++] = rest >= 0x80 ? BYTE(rest | 0x80) : BYTE(rest);
        if (rest < 0x80)
            break;
    }
    const std::size_t bytesTaken = headBytes + length;
    if (m_tailPages.empty() || m_nTailPageSize - m_nTailPageUsed < bytesTaken) {
        if (m_tailPages.size() >= kMostTailPages)
            return false;
        // The first pages are small (a list of a few records keeps a few bytes), each
        // twice the last, up to kTailPageBytes.
        const std::size_t next =
            m_tailPages.empty() ? kFirstTailPageBytes : std::min(kTailPageBytes, 2 * m_nTailPageSize);
        m_nTailPageSize = std::max(next, bytesTaken);
        m_tailPages.push_back(std::make_unique_for_overwrite<char[]>(m_nTailPageSize));
        m_nTailPageUsed = 0;
    }
    char* at = m_tailPages.back().get() + m_nTailPageUsed;
    std::memcpy(at, head, headBytes);
    std::memcpy(at + headBytes, bytes, length);
    m_words[i] = kTailBit | DWORD((m_tailPages.size() - 1) << kTailOffsetBits) | DWORD(m_nTailPageUsed);
    m_nTailPageUsed += bytesTaken;
    m_nTailBytes += bytesTaken;
    return true;
}

void CIndexKeyCache::PackTails()
{
    std::vector<std::unique_ptr<char[]>> pages;
    pages.swap(m_tailPages);
    m_nTailPageUsed = m_nTailPageSize = 0;
    m_nTailBytes = 0;
    m_nDeadTailBytes = 0;
    // The live tails go again, in number order, into new pages; each old page goes once the
    // last tail on it has moved (the tails of one page are kept in the order they came,
    // which is not the order of the numbers, so the old pages are let go of at the end).
    for (std::size_t i = 0; i < m_words.size(); ++i) {
        const DWORD word = m_words[i];
        if (word == kNoImage || !(word & kTailBit))
            continue;
        const DWORD start = word & ~kTailBit;
        const BYTE* item =
            reinterpret_cast<const BYTE*>(pages[start >> kTailOffsetBits].get()) + (start & kTailOffsetMask);
        std::size_t headBytes = 0;
        const std::size_t length = TailLength(item, headBytes);
        if (!KeepTail(i, reinterpret_cast<const char*>(item + headBytes), length)) {
            // No room for it (a cache of 2 GB of tails): the image is not kept.
            m_words[i] = kNoImage;
        }
    }
}

void CIndexKeyCache::Keep(LONG n, const Image& image)
{
    // No record has a number beyond the last: such an entry is compared by its values.
    if (n < 0 || DWORD(n) > kMaxRecordNumber)
        return;
    const std::size_t i = std::size_t(n);
    // The same image kept again (a record stored over with its key unchanged, as when its
    // parents are linked) changes nothing: its tail is not written again beside the old
    // one, which would only be dead bytes for the next packing to move.
    if (i < m_words.size() && m_words[i] != kNoImage && CompareKept(n, image, TRUE) == 0)
        return;
    if (i >= m_words.size())
        Grow(i);
    if (m_words[i] != kNoImage && (m_words[i] & kTailBit))
        m_nDeadTailBytes += TailItemBytes(TailItem(m_words[i]));
    m_leads[i] = image.lead;
    if (image.number && m_numbers.empty())
        m_numbers.assign(m_words.size(), 0);
    if (!m_numbers.empty())
        m_numbers[i] = image.number;
    const std::size_t length = image.bytes.size();
    if (image.rank) {
        m_words[i] = 8 + std::min<BYTE>(image.rank, kNoValue);
        return;
    }
    if (length <= 8) {
        m_words[i] = DWORD(length);
        return;
    }
    // Bytes past the 2 GB the pages of tails can address are not kept: the record is then
    // compared by its values, as one without a kept image is.
    if (!KeepTail(i, image.bytes.data() + 8, length - 8)) {
        m_words[i] = kNoImage;
        return;
    }
    if (m_nDeadTailBytes > 4096 && m_nDeadTailBytes > m_nTailBytes / 2)
        PackTails();
}
