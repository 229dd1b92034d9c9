// The parents one change set re-read, by record number, until it ends: each record's
// mother, father, lock and sex packed in one 8-byte word, in pages of 512 numbers that are
// made when a number of theirs is first given. A change set that adds a million animals
// notes a million records with numbers one after another: 8 bytes each and no table of
// places beside them (a map from number to entry held about 24). A change set of a few
// records scattered over a large register costs a 4 KB page for each; the most it can cost
// is 8 bytes for every number up to the highest it gave, as much as the committed table
// itself holds.
#pragma once

#include "platform/base/types.h"
#include "store/records/record_number_array.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CPendingParents {
public:
    // Mother and father as the committed table holds them: the parent's record number + 1,
    // 0 for none; the sex as the table keeps it (0xFF: not read).
    struct Links {
        DWORD mother = 0, father = 0;
        bool locked = false;
        uint8_t sex = 0xFF;
    };
    // The highest parent entry: the last record's.
    static constexpr DWORD kMostEntry = kMaxRecordNumber + 1;

    // n's links into links; false (links left as they were) when n has none.
    bool Find(DWORD n, Links& links) const;
    // Gives n the links (replacing any it had). A number above kMaxRecordNumber is not
    // kept; a parent entry above kMostEntry is kept as none.
    void Set(DWORD n, const Links& links);
    void Erase(DWORD n);
    // Empties the table and gives its pages back.
    void Clear();
    bool Empty() const { return m_nLive == 0; }
    std::size_t Size() const { return m_nLive; }

    // f(n, links) for every record, in record order.
    template <typename F> void ForEach(F f) const
    {
        for (std::size_t p = 0; p < m_pages.size(); ++p)
            if (const std::uint64_t* page = m_pages[p].get())
                for (std::size_t i = 0; i < kPageSize; ++i)
                    if (page[i] & kHeld)
                        f(DWORD((p << kPageBits) | i), Unpack(page[i]));
    }
    // f(links) for every record, in record order, each changed as f leaves it.
    template <typename F> void Update(F f)
    {
        for (std::unique_ptr<std::uint64_t[]>& page : m_pages)
            if (page)
                for (std::size_t i = 0; i < kPageSize; ++i)
                    if (page[i] & kHeld) {
                        Links links = Unpack(page[i]);
                        f(links);
                        page[i] = Pack(links);
                    }
    }

private:
    static constexpr int kPageBits = 9;
    static constexpr std::size_t kPageSize = std::size_t(1) << kPageBits;
    // A word: the mother in bits 0-20, the father in 21-41, the lock in 42, the sex in
    // 43-50 and, in 63, that the record has links here at all.
    static constexpr int kEntryBits = 21;
    static constexpr std::uint64_t kEntryMask = (std::uint64_t(1) << kEntryBits) - 1;
    static constexpr std::uint64_t kHeld = std::uint64_t(1) << 63;
    static_assert(kMostEntry <= kEntryMask, "a parent entry fits its bits");
    static std::uint64_t Pack(const Links& links);
    static Links Unpack(std::uint64_t word);

    std::vector<std::unique_ptr<std::uint64_t[]>> m_pages;
    std::size_t m_nLive = 0;
};
