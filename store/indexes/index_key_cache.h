// The first sort key's images of the records an index lists, kept by record number, so
// that a search or an insertion orders records by comparing images instead of reading
// each probed record's field. An image is the one a record was listed by: made when the
// record is inserted (from the values it is inserted by), or, when the index comes to
// the cache already filled, from the record's present values, as a comparison would
// have read them. Only keys whose images come from the record's own value are kept (a
// link ordered by its linked record's value changes when that record does).
#pragma once

#include "platform/base/types.h"

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CFieldValue;
class CIndexSortOrder;
class CRecordRegister;
struct CIndexKeyImage;

class CIndexKeyCache {
public:
    // What a value's image is, in the order of the ranks: 0 an ordinary image, 1 an
    // empty text, 2 a link whose record has no value, 3 no value at all. The last three
    // come after every ordinary image whichever the direction.
    static constexpr BYTE kNoValue = 3;

    struct Image {
        BYTE rank = kNoValue;
        std::string bytes;
        LONGLONG number = 0;
        // The first 8 bytes as one number, the first byte highest, missing bytes 0: two
        // images whose leads differ are ordered by them as by their bytes.
        ULONGLONG lead = 0;
    };
    static ULONGLONG LeadOf(std::string_view bytes)
    {
        // The bytes read as one big-endian number, from a copy padded with zeros when short.
        BYTE first[8] = {};
        const BYTE* from = reinterpret_cast<const BYTE*>(bytes.data());
        if (bytes.size() < 8) {
            if (!bytes.empty())
                std::memcpy(first, bytes.data(), bytes.size());
            from = first;
        }
        ULONGLONG lead;
        std::memcpy(&lead, from, 8);
        if constexpr (std::endian::native == std::endian::little)
            lead = __builtin_bswap64(lead);
        return lead;
    }

    // The image of a value of the order's first key; false when the key has none for it
    // (or the value is a link, whose image may come from another record).
    static BOOL MakeImage(const CIndexSortOrder& order, const CFieldValue* value, CRecordRegister* reg, int variant,
                          Image& image);

    // Orders two images in the key's direction, as the order's comparison of their values.
    static int Compare(BYTE rankA, std::string_view bytesA, LONGLONG numberA, const Image& b, BOOL ascending);

    BOOL IsValid() const { return m_bValid; }
    // Drops every image; the cache is invalid until filled again.
    void Invalidate();
    // Starts filling: every record unknown, room for numbers up to highest.
    void Start(LONG highest);
    void MarkValid(ULONGLONG stamp)
    {
        m_bValid = TRUE;
        m_nStamp = stamp;
    }
    ULONGLONG GetStamp() const { return m_nStamp; }
    void SetStamp(ULONGLONG stamp) { m_nStamp = stamp; }

    void Keep(LONG n, const Image& image);
    // Room for record numbers up to highest at once (never less than there is): a list
    // taking in a million records grows its arrays once, where doubling them twenty times
    // held each old pair beside its new one and left the heap that much larger.
    void MakeRoomFor(LONG highest);
    // The bytes the kept tails take (images longer than 8 bytes), live and dead.
    std::size_t GetTailBytes() const { return m_nTailBytes; }
    BOOL Has(LONG n) const { return n >= 0 && std::size_t(n) < m_words.size() && m_words[std::size_t(n)] != kNoImage; }
    // Orders record n's kept image (which must be there) against b.
    int CompareKept(LONG n, const Image& b, BOOL ascending) const
    {
        const std::size_t i = std::size_t(n);
        if (b.rank == 0 && RankOfWord(m_words[i]) == 0 && m_leads[i] != b.lead) {
            const int c = m_leads[i] < b.lead ? -1 : 1;
            return ascending ? c : -c;
        }
        return CompareKeptSlowly(i, b, ascending);
    }

    // Orders record a's kept image against record b's (both must be there).
    int CompareKeptPair(LONG a, LONG b, BOOL ascending) const;
    // The rank and the lead of record n's kept image (which must be there).
    BYTE RankOf(LONG n) const { return RankOfWord(m_words[std::size_t(n)]); }
    ULONGLONG LeadOfKept(LONG n) const { return m_leads[std::size_t(n)]; }
    // The 8 bytes after the lead of record n's kept image as one number, as LeadOf makes
    // it (0 for an image of 8 bytes or fewer): two kept images of equal leads whose second
    // leads differ are ordered by them as by their bytes.
    ULONGLONG SecondLeadOfKept(LONG n) const { return LeadOf(TailOf(std::size_t(n))); }
    // Record n's kept image (which must be there) as an image of its own.
    void GetKept(LONG n, Image& image) const;
    // Record n's image is kept no more (its record has left the list).
    void Forget(LONG n);

    // Searches made without the cache since it was last dropped, counted in records read:
    // when they come to as many as filling it would read, it is filled.
    LONG m_nUncachedReads = 0;

private:
    // The rest of CompareKept: a rank, equal leads.
    int CompareKeptSlowly(std::size_t i, const Image& b, BOOL ascending) const;
    // Makes room for record numbers up to i.
    void Grow(std::size_t i);
    // Moves the tails of every kept image together, dropping those of images kept over.
    void PackTails();

    // Per record number, beside the lead (the image's first 8 bytes), one word tells the
    // rest of its image: kNoImage, none; with kTailBit, an ordinary image longer than 8
    // bytes whose tail waits in the pages at the place in the other bits (the page in the
    // top ones, the place in it in the others); else an ordinary image's length, 0 to 8,
    // or 8 plus the rank of an image of rank 1 to 3. A tail is the length of the bytes
    // past the lead, 7 bits a byte, then those bytes. The numbers have their own array,
    // made with the first image that needs one: the images of names and of dates cost 12
    // bytes a record and no allocation of their own. The pages never move: a million
    // names' tails grow a page at a time, not a block that doubles and is copied (for a
    // while both the old block and one twice its size).
    // (No tail has kNoImage's place: the last byte of a page has no room for one.)
    static constexpr DWORD kNoImage = 0xFFFFFFFF;
    static constexpr DWORD kTailBit = 0x80000000;
    static BYTE RankOfWord(DWORD word) { return (word & kTailBit) || word <= 8 ? 0 : BYTE(word - 8); }
    // The image's length in bytes; the tail's bytes, when it has one.
    std::size_t LengthOf(std::size_t i) const;
    std::string_view TailOf(std::size_t i) const;
    // Where a tail lies in its page, and what it takes there (its length and bytes).
    const BYTE* TailItem(DWORD word) const
    {
        const DWORD start = word & ~kTailBit;
        return reinterpret_cast<const BYTE*>(m_tailPages[start >> kTailOffsetBits].get()) + (start & kTailOffsetMask);
    }
    // The length of the tail at item, and the bytes that length takes before it.
    static std::size_t TailLength(const BYTE* item, std::size_t& headBytes);
    static std::size_t TailItemBytes(const BYTE* item);
    // Keeps the bytes as image i's tail, at the end of the last page or on a new one; false
    // when no more pages can be addressed.
    bool KeepTail(std::size_t i, const char* bytes, std::size_t length);

    BOOL m_bValid = FALSE;
    ULONGLONG m_nStamp = 0;
    std::vector<ULONGLONG> m_leads;
    std::vector<DWORD> m_words;
    std::vector<LONGLONG> m_numbers;
    // A page holds up to kTailPageBytes, or one tail longer than that alone.
    static constexpr int kTailOffsetBits = 20;
    static constexpr DWORD kTailOffsetMask = (DWORD(1) << kTailOffsetBits) - 1;
    static constexpr std::size_t kTailPageBytes = std::size_t(1) << kTailOffsetBits;
    static constexpr std::size_t kFirstTailPageBytes = 1024;
    static constexpr std::size_t kMostTailPages = std::size_t(1) << (31 - kTailOffsetBits);
    std::vector<std::unique_ptr<char[]>> m_tailPages;
    // Bytes used of the last page, and its size.
    std::size_t m_nTailPageUsed = 0;
    std::size_t m_nTailPageSize = 0;
    // Bytes the tails take in the pages, and those of them no kept image uses any more.
    std::size_t m_nTailBytes = 0;
    std::size_t m_nDeadTailBytes = 0;
};
