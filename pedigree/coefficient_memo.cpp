/*
 * Answers are kept in two stores: numbered entries found through an open-addressed table of
 * places, and a hash map for whatever an entry cannot hold. Add picks the store by testing key and
 * result together, while Find has only the key, so it tries the places first and then the map.
 * Both stores hash through Mix. The number of places stays a power of two and at least half of
 * them stay free, which the probing relies on.
 */
#include "pedigree/coefficient_memo.h"

#include <limits>

namespace {

template <typename Small> bool InRange(long long v)
{
    return v >= std::numeric_limits<Small>::min() && v <= std::numeric_limits<Small>::max();
}

} // namespace

uint64_t CCoefficientMemo::Mix(const CoefficientKey& key)
{
    uint64_t h = (uint64_t(key.animal) << 32 | key.mother) * 0x9E3779B97F4A7C15ull;
    // Overlapping bits here cost at most extra probes, since lookups compare the whole key.
    h ^= (uint64_t(key.father) << 32 | uint64_t(key.generations) << 16 | (key.method & 0xFFFF)) + (h >> 29);
    h *= 0xBF58476D1CE4E5B9ull;
    // The high bits are folded down because PlaceOf takes its start from the low bits alone.
    return h ^ (h >> 31);
}

std::size_t CCoefficientMemo::KeyHash::operator()(const CoefficientKey& k) const noexcept
{
    return std::size_t(Mix(k));
}

// An entry has no room for a text, and its small fields end at 255: 255 generations fit, 256 send
// the answer to the map.
bool CCoefficientMemo::Fits(const CoefficientKey& key, const CCoefficientResult& r)
{
    return key.generations <= 0xFF && key.method <= 0xFF && r.m_text.IsEmpty() && InRange<uint8_t>(r.m_nGenerations) &&
        InRange<uint8_t>(r.m_nGenerationsFound) && InRange<uint8_t>(r.m_nFullGenerations) &&
        InRange<uint8_t>(r.m_nCircularityFrom) && InRange<uint8_t>(r.m_nCircularityTo) &&
        InRange<uint8_t>(r.m_bTooManyAncestors);
}

// Needs a non-empty table, as the mask of zero places would be all ones. With 64 places a probe
// starting at 63 goes on at 0, and it ends because free places remain.
std::size_t CCoefficientMemo::PlaceOf(const CoefficientKey& key) const
{
    const std::size_t mask = m_places.size() - 1;
    for (std::size_t p = std::size_t(Mix(key)) & mask;; p = (p + 1) & mask) {
        const uint32_t e = m_places[p];
        if (!e)
            return p;
        const Entry& x = At(e - 1);
        if (x.animal == key.animal && x.mother == key.mother && x.father == key.father &&
            x.generations == key.generations && x.method == key.method)
            return p;
    }
}

bool CCoefficientMemo::Find(const CoefficientKey& key, CCoefficientResult& result) const
{
    // A non-zero count also guarantees that the places exist.
    if (m_nCompact && key.generations <= 0xFF && key.method <= 0xFF) {
        if (const uint32_t e = m_places[PlaceOf(key)]) {
            const Entry& x = At(e - 1);
            result = CCoefficientResult();
            result.m_coefficient = x.coefficient;
            result.m_nGenerations = x.nGenerations;
            result.m_nGenerationsFound = x.nGenerationsFound;
            result.m_nFullGenerations = x.nFullGenerations;
            result.m_nTheoreticalAncestors = x.theoreticalAncestors;
            result.m_nAncestorsFound = x.ancestorsFound;
            result.m_nUniqueAncestors = x.uniqueAncestors;
            result.m_nCommonAncestors = x.commonAncestors;
            result.m_nDuplicateAncestors = x.duplicateAncestors;
            result.m_nTime = x.time;
            result.m_nCircularityFrom = x.circularityFrom;
            result.m_nCircularityTo = x.circularityTo;
            result.m_bTooManyAncestors = x.tooMany;
            return true;
        }
    }
    // Even a key with small numbers can be here, when its result did not fit.
    if (m_wide.empty())
        return false;
    const auto it = m_wide.find(key);
    if (it == m_wide.end())
        return false;
    result = it->second;
    return true;
}

void CCoefficientMemo::Add(const CoefficientKey& key, const CCoefficientResult& result)
{
    // The places hold an entry's number + 1 in 32 bits.
    if (!Fits(key, result) || m_nCompact >= std::numeric_limits<uint32_t>::max() - 1) {
        CCoefficientResult kept;
        if (!Find(key, kept))
            m_wide.emplace(key, result);
        return;
    }
    // Grown before the place is looked up, since growing moves the places. With 64 places the 33rd
    // entry gives 66 > 64 and doubles them.
    if ((m_nCompact + 1) * 2 > m_places.size())
        Grow();
    const std::size_t p = PlaceOf(key);
    if (m_places[p])
        return;
    // Entries 0, 1024, 2048 and so on open a new block; earlier entries never move.
    if ((m_nCompact & (kBlockSize - 1)) == 0)
        m_blocks.push_back(std::make_unique<Entry[]>(kBlockSize));
    Entry& x = At(m_nCompact);
    x.animal = key.animal;
    x.mother = key.mother;
    x.father = key.father;
    x.generations = uint8_t(key.generations);
    x.method = uint8_t(key.method);
    x.nGenerations = uint8_t(result.m_nGenerations);
    x.nGenerationsFound = uint8_t(result.m_nGenerationsFound);
    x.nFullGenerations = uint8_t(result.m_nFullGenerations);
    x.circularityFrom = uint8_t(result.m_nCircularityFrom);
    x.circularityTo = uint8_t(result.m_nCircularityTo);
    x.tooMany = uint8_t(result.m_bTooManyAncestors);
    x.time = result.m_nTime;
    x.coefficient = result.m_coefficient;
    x.theoreticalAncestors = result.m_nTheoreticalAncestors;
    x.ancestorsFound = result.m_nAncestorsFound;
    x.uniqueAncestors = result.m_nUniqueAncestors;
    x.commonAncestors = result.m_nCommonAncestors;
    x.duplicateAncestors = result.m_nDuplicateAncestors;
    // The raised count is the entry's index + 1, so entry 0 is stored as 1 and 0 still means free.
    m_places[p] = uint32_t(++m_nCompact);
}

void CCoefficientMemo::Grow()
{
    std::vector<uint32_t> places(m_places.empty() ? 64 : m_places.size() * 2, 0);
    m_places.swap(places);
    const std::size_t mask = m_places.size() - 1;
    // The entries are distinct, so each takes the first free place without comparing keys.
    for (std::size_t i = 0; i < m_nCompact; ++i) {
        const Entry& x = At(i);
        const CoefficientKey key{x.animal, x.mother, x.father, x.generations, x.method};
        std::size_t p = std::size_t(Mix(key)) & mask;
        while (m_places[p])
            p = (p + 1) & mask;
        m_places[p] = uint32_t(i + 1);
    }
}

void CCoefficientMemo::Clear()
{
    if (Empty())
        return;
    // Swapping with an empty vector releases the capacity, which clear() would keep.
    std::vector<std::unique_ptr<Entry[]>>().swap(m_blocks);
    std::vector<uint32_t>().swap(m_places);
    m_nCompact = 0;
    m_wide = {};
}
