// A genotype as the genetics code holds it: a list of allele pairs, one per gene, where a
// pair is either the two alleles of a gene (the mother's copy first) or the value or range
// of a polygene. Lists of up to 16 pairs live inside the list object, so the evaluation of
// a mating can copy genotypes without touching the heap.
#pragma once

#include "platform/base/types.h"

// Bits of CAllelePair::flags; bits 4 and up hold a polygene's decimal places.
enum { PAIR_SET = 1, PAIR_VALUE = 2, PAIR_RANGE = 4 };

struct CAllelePair {
    UINT gene = 0;     // gene index in its section (1 and up)
    UINT maternal = 0; // symbol code of the copy from the mother
    UINT paternal = 0; // symbol code of the copy from the father
    UINT flags = 0;
    double low = 0;  // a polygene's value, or the lower bound of its range
    double high = 0; // the upper bound of a polygene range
};

inline bool IsPolygeneEntry(const CAllelePair& pair)
{
    return (pair.flags & (PAIR_VALUE | PAIR_RANGE)) != 0;
}
// The places of a polygene entry as its comparisons use them: 10 and more count as 9.
inline int PairPlaces(const CAllelePair& pair)
{
    const UINT places = pair.flags >> 4;
    return places > 9 ? 9 : static_cast<int>(places);
}
// The value of a polygene entry, a range by its midpoint.
inline double PairMidValue(const CAllelePair& pair)
{
    return (pair.flags & PAIR_RANGE) ? (pair.low + pair.high) / 2 : pair.low;
}

class CAllelePairList {
public:
    static constexpr int kInlineCapacity = 16;
    static constexpr int kFirstBlock = 20;
    static constexpr int kBlockStep = 4;

    CAllelePairList() = default;
    CAllelePairList(const CAllelePairList& other) { Assign(other); }
    CAllelePairList& operator=(const CAllelePairList& other)
    {
        if (this != &other)
            Assign(other);
        return *this;
    }
    virtual ~CAllelePairList();

    // Empties the list and frees its block.
    void Clear();
    int GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    CAllelePair* GetItems() { return m_pBlock ? m_pBlock : m_inline; }
    const CAllelePair* GetItems() const { return m_pBlock ? m_pBlock : m_inline; }
    const CAllelePair& operator[](int i) const { return GetItems()[i]; }

    // Appends a copy; the list counts as unsorted once it holds more than one pair.
    void Add(const CAllelePair& pair);
    void Assign(const CAllelePairList& other);
    // For each pair of other, in its order: the first pair of the same gene goes, the
    // pair is appended.
    void ReplaceFrom(const CAllelePairList& other);
    // Removes the first pair of the gene, the rest keeping their order.
    BOOL RemoveGene(UINT gene);
    void RemoveAt(int index);
    const CAllelePair* FindPair(UINT gene) const;
    CAllelePair* FindPair(UINT gene);
    // By gene index (not stable), when anything was appended since the last sort.
    void Sort();

    BOOL IsUnsorted() const { return m_bUnsorted; }
    // Where the pairs live: inside the object, or in a heap block of this many pairs.
    BOOL IsInline() const { return m_pBlock == nullptr; }
    int GetCapacity() const { return m_pBlock ? m_nCapacity : kInlineCapacity; }

private:
    BOOL m_bUnsorted = FALSE;
    int m_nCount = 0;
    CAllelePair m_inline[kInlineCapacity];
    CAllelePair* m_pBlock = nullptr;
    int m_nCapacity = 0;
};

// Same gene, alleles and flags; polygene values (and range ends) equal within the
// tolerance of the entry's places.
BOOL EqualAllelePairs(const CAllelePair& a, const CAllelePair& b);

// Bits of MatchGenotype.
enum {
    MATCH_UNKNOWN_IN_PATTERN = 1,       // an unknown allele of the pattern matches any real allele
    MATCH_UNKNOWN_IN_GENOTYPE = 2,      // an unknown allele of the genotype matches any real allele
    MATCH_ANY_ALLELE = 4,               // the any-allele code matches anything, on either side
    MATCH_POLYGENE_MIDVALUES = 8,       // polygenes compare by their (mid)values
    MATCH_SKIP_MISSING_GENES = 0x10000, // a gene of the pattern the genotype lacks is passed over
    MATCH_SKIP_POLYGENES = 0x20000,     // polygene entries of the pattern are passed over
};

// Whether every pair of the pattern matches the genotype's pair of the same gene.
BOOL MatchGenotype(const CAllelePairList& pattern, const CAllelePairList& genotype, int matchBits);
// A polygene entry of a pattern against the genotype's entry of the same polygene.
BOOL PolygeneMatches(const CAllelePair& pattern, const CAllelePair& genotype, int matchBits);
