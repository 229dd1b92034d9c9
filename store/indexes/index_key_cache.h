// The first sort key's images of the records an index lists, kept by record number, so
// that a search or an insertion orders records by comparing images instead of reading
// each probed record's field. An image is the one a record was listed by: made when the
// record is inserted (from the values it is inserted by), or, when the index comes to
// the cache already filled, from the record's present values, as a comparison would
// have read them. Only keys whose images come from the record's own value are kept (a
// link ordered by its linked record's value changes when that record does).
#pragma once

#include "platform/base/types.h"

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
    static constexpr BYTE kUnknown = 0xFF;

    struct Image {
        BYTE rank = kNoValue;
        std::string bytes;
        LONGLONG number = 0;
        // The first 8 bytes as one number, the first byte highest, missing bytes 0: two
        // images whose leads differ are ordered by them as by their bytes.
        ULONGLONG lead = 0;
    };
    static ULONGLONG LeadOf(std::string_view bytes);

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
    BOOL Has(LONG n) const { return n >= 0 && std::size_t(n) < m_ranks.size() && m_ranks[std::size_t(n)] != kUnknown; }
    // Orders record n's kept image (which must be there) against b.
    int CompareKept(LONG n, const Image& b, BOOL ascending) const
    {
        const std::size_t i = std::size_t(n);
        if (m_ranks[i] == 0 && b.rank == 0 && m_leads[i] != b.lead) {
            const int c = m_leads[i] < b.lead ? -1 : 1;
            return ascending ? c : -c;
        }
        return CompareKeptSlowly(i, b, ascending);
    }

    // Orders record a's kept image against record b's (both must be there).
    int CompareKeptPair(LONG a, LONG b, BOOL ascending) const;
    // The rank and the lead of record n's kept image (which must be there).
    BYTE RankOf(LONG n) const { return m_ranks[std::size_t(n)]; }
    ULONGLONG LeadOfKept(LONG n) const { return m_leads[std::size_t(n)]; }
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
    // Moves the bytes past the lead of every kept image together, dropping those of
    // images kept over.
    void PackTails();

    // Where the bytes past the lead of image i begin.
    const char* TailOf(std::size_t i) const
    {
        const DWORD start = m_tailStarts[i];
        return m_tailPages[start >> kTailOffsetBits].get() + (start & kTailOffsetMask);
    }
    // Keeps the bytes as a tail, at the end of the last page or on a new one; false when
    // no more pages can be addressed.
    bool KeepTail(std::size_t i, const char* bytes, std::size_t length);

    BOOL m_bValid = FALSE;
    ULONGLONG m_nStamp = 0;
    // Per record number: the rank, the lead (the image's first 8 bytes) and the image's
    // length in bytes. The bytes past the lead wait in pages (from m_tailStarts: the page
    // in the top bits, the place in it in the others), and the numbers in their own array:
    // both are made with the first image that needs them, so that the images of short
    // names and of dates cost 13 bytes a record and no allocation of their own. The pages
    // never move: a million names' tails grow a page at a time, not a block that doubles
    // and is copied (for a while both the old block and one twice its size).
    std::vector<BYTE> m_ranks;
    std::vector<ULONGLONG> m_leads;
    std::vector<DWORD> m_lengths;
    std::vector<LONGLONG> m_numbers;
    std::vector<DWORD> m_tailStarts;
    // A page holds up to kTailPageBytes, or one tail longer than that alone.
    static constexpr int kTailOffsetBits = 20;
    static constexpr DWORD kTailOffsetMask = (DWORD(1) << kTailOffsetBits) - 1;
    static constexpr std::size_t kTailPageBytes = std::size_t(1) << kTailOffsetBits;
    static constexpr std::size_t kFirstTailPageBytes = 1024;
    static constexpr std::size_t kMostTailPages = std::size_t(1) << (32 - kTailOffsetBits);
    std::vector<std::unique_ptr<char[]>> m_tailPages;
    // Bytes used of the last page, and its size.
    std::size_t m_nTailPageUsed = 0;
    std::size_t m_nTailPageSize = 0;
    // Bytes of tails kept, and of those no kept image uses any more.
    std::size_t m_nTailBytes = 0;
    std::size_t m_nDeadTailBytes = 0;
};
