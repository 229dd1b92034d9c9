// The records a list has noted to take in later (CRecordIndex::InsertRecordWhenRead), each
// with the first key's image it goes in by, kept small: a million records noted by a name
// take their numbers and the bytes of their images, not the 12 bytes a record number and
// the pages of a key cache sized for every number of the register.
//
// A record whose image another list keeps (the list of every record by the same key, which
// took it in the same moment) is noted without one: a list of males noted by name costs
// two bytes a record, not a second copy of each name.
//
// The records are kept in the order they came, in pages of bytes that never move: per
// record a head byte (the image's rank, whether it has a number, whether its image waits
// elsewhere instead, and a length below 15), the distance from the number
// before it (7 bits a byte, zig-zag), a longer length, the image's bytes, then its number
// (7 bits a byte, zig-zag). A set of the numbers tells whether one is noted.
#pragma once

#include "platform/base/types.h"
#include "store/indexes/index_key_cache.h"
#include "store/records/record_bitset.h"

#include <cstddef>
#include <memory>
#include <vector>

class CNotedRecords {
public:
    // Where a noted record's image is: with the record here, in the list's own key cache,
    // or with the list that lends it.
    enum class Where : BYTE { Here, KeyCache, Lender };

    // Notes record n with its image, or (image null) one the key cache keeps for it.
    void Note(DWORD n, const CIndexKeyCache::Image* image);
    // Notes record n whose image the lending list keeps.
    void NoteLent(DWORD n);
    BOOL Contains(LONG n) const { return m_nCount && m_numbers.IsSet(n); }
    LONG GetCount() const { return m_nCount; }
    // Whether the record noted last is n, noted with image itself.
    bool LastIs(DWORD n, const CIndexKeyCache::Image& image) const;
    // Whether the record noted last is n, its image waiting in the key cache.
    bool LastIsKept(DWORD n) const;
    void Clear();

    // Reads the records in the order they came; false after the last. The image is filled
    // only for a record noted with its own. A reader that takes the records lets go of
    // each page once it has read it: the records are then to be cleared.
    class CReader {
    public:
        explicit CReader(CNotedRecords& records, bool take = false) : m_records(records), m_bTake(take) {}
        bool Next(DWORD& n, CIndexKeyCache::Image& image, Where& where);

    private:
        CNotedRecords& m_records;
        bool m_bTake;
        std::size_t m_nPage = 0, m_nAt = 0;
        LONG m_nRead = 0;
        LONGLONG m_nLast = 0;
    };

private:
    static constexpr std::size_t kPageBytes = std::size_t(1) << 18;
    static constexpr std::size_t kFirstPageBytes = 256;
    // A page of kPageBytes or more is taken straight from the system and given back to it
    // when let go of: a list taking in a million noted records lets go of their pages as it
    // reads them while its key cache takes as much again in blocks of its own. Pages freed
    // into the heap among the records stayed resident beside those blocks, and set the
    // peak of a million-animal GEDCOM import's commit, up to 132 MB where the import's
    // pass peaks at 110. The first, smaller pages come from the heap.
    struct CPageFree {
        std::size_t size = 0;
        void operator()(BYTE* page) const;
    };
    using CPage = std::unique_ptr<BYTE[], CPageFree>;
    static CPage MakePage(std::size_t size);
    std::vector<CPage> m_pages;
    // The bytes used of each page (a record never runs over into the next).
    std::vector<std::size_t> m_used;
    std::size_t m_nLastPageSize = 0;
    // Where the last record's bytes begin in the last page.
    std::size_t m_nLastAt = 0;
    CRecordBitset m_numbers;
    LONG m_nCount = 0;
    LONGLONG m_nLast = 0;
};
