// The linkage table's memo of coefficient answers, kept until the pedigree changes. A
// list's column asks one answer per animal, so at a large register the memo holds one
// per animal: each is kept in a compact entry of 56 bytes in blocks (no node, no
// allocation of its own) found through a table of 4-byte places, rather than as a hash
// node holding the whole result. An answer that does not fit the compact form (a
// circularity text, a count beyond its field) is kept whole beside them; every answer
// reads back exactly as it was given.
#pragma once

#include "pedigree/coefficient_result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CCoefficientMemo {
public:
    // The answer kept for the key into result; false (result untouched) when there is none.
    bool Find(const CoefficientKey& key, CCoefficientResult& result) const;
    // Keeps the answer for the key unless one is kept already.
    void Add(const CoefficientKey& key, const CCoefficientResult& result);
    std::size_t Size() const { return m_nCompact + m_wide.size(); }
    bool Empty() const { return Size() == 0; }
    // Forgets every answer and gives the memory back.
    void Clear();

private:
    struct Entry {
        DWORD animal, mother, father;
        uint8_t generations, method;
        uint8_t nGenerations, nGenerationsFound, nFullGenerations;
        uint8_t circularityFrom, circularityTo, tooMany;
        int32_t time;
        double coefficient;
        LONGLONG theoreticalAncestors;
        int32_t ancestorsFound, uniqueAncestors, commonAncestors, duplicateAncestors;
    };
    static_assert(sizeof(Entry) == 56, "the memo's entries stay compact");
    static constexpr std::size_t kBlockBits = 10;
    static constexpr std::size_t kBlockSize = std::size_t(1) << kBlockBits;

    struct KeyHash {
        std::size_t operator()(const CoefficientKey& k) const noexcept;
    };
    static uint64_t Mix(const CoefficientKey& key);
    static bool Fits(const CoefficientKey& key, const CCoefficientResult& result);
    Entry& At(std::size_t i) { return m_blocks[i >> kBlockBits][i & (kBlockSize - 1)]; }
    const Entry& At(std::size_t i) const { return m_blocks[i >> kBlockBits][i & (kBlockSize - 1)]; }
    // The place of the key: the entry's number + 1 there, or 0 where it would go.
    std::size_t PlaceOf(const CoefficientKey& key) const;
    void Grow();

    std::vector<std::unique_ptr<Entry[]>> m_blocks;
    std::size_t m_nCompact = 0;
    std::vector<uint32_t> m_places;
    std::unordered_map<CoefficientKey, CCoefficientResult, KeyHash> m_wide;
};
