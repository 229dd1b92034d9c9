/*
 * Keeps a list of allele pairs and compares genotypes held in such lists. Up to kInlineCapacity
 * pairs live inside the object and a larger number in a heap block; Add, Assign, RemoveAt and
 * Clear keep to the rule that a block exists exactly while the count is above that limit. Lookups
 * scan for the gene and need no order, while Sort works only when m_bUnsorted is set.
 * MatchGenotype looks up each pattern gene in the genotype and leaves polygene values to
 * PolygeneMatches.
 */
#include "genetics/rules/allele_pairs.h"

#include "core/text/sorting.h"
#include "genetics/rules/genetics_tables.h"

#include <algorithm>
#include <cstring>

namespace {

// Rounds up to the sizes that Add reaches by growing. If the first block were 8 and the step 4, 11
// pairs would need 8 + (3 + 3) / 4 * 4 = 12.
int CapacityFor(int count)
{
    if (count <= CAllelePairList::kFirstBlock)
        return CAllelePairList::kFirstBlock;
    const int over = count - CAllelePairList::kFirstBlock;
    return CAllelePairList::kFirstBlock +
        (over + CAllelePairList::kBlockStep - 1) / CAllelePairList::kBlockStep * CAllelePairList::kBlockStep;
}

int ComparePairGenes(void* collection, int i, int j, DWORD)
{
    const CAllelePair* pairs = static_cast<const CAllelePair*>(collection);
    // Compared rather than subtracted, since the difference of two unsigned gene numbers would
    // wrap.
    return pairs[i].gene < pairs[j].gene ? -1 : pairs[i].gene > pairs[j].gene ? 1 : 0;
}

void SwapPairs(void* collection, int i, int j)
{
    CAllelePair* pairs = static_cast<CAllelePair*>(collection);
    std::swap(pairs[i], pairs[j]);
}

// The sides are not interchangeable: a comes from the pattern and b from the genotype, and each
// unknown bit covers one side. An unknown allele stands in only for a real one, whereas the any
// allele counts on both sides under its own bit.
bool AlleleMatches(UINT a, UINT b, int bits)
{
    if (a == b)
        return true;
    if ((bits & MATCH_UNKNOWN_IN_PATTERN) && a == kUnknownAllele && IsRealAllele(b))
        return true;
    if ((bits & MATCH_UNKNOWN_IN_GENOTYPE) && b == kUnknownAllele && IsRealAllele(a))
        return true;
    return (bits & MATCH_ANY_ALLELE) && (a == kAnyAllele || b == kAnyAllele);
}

// Whether v lies within low..high, allowing the tolerance at both ends.
bool WithinRange(double v, double low, double high, int places)
{
    return !AlmostLess(v, low, places) && !AlmostGreater(v, high, places);
}

} // namespace

CAllelePairList::~CAllelePairList()
{
    delete[] m_pBlock;
}

void CAllelePairList::Clear()
{
    delete[] m_pBlock;
    m_pBlock = nullptr;
    m_nCapacity = 0;
    m_nCount = 0;
    m_bUnsorted = FALSE;
}

// Appends without looking for the gene, so avoiding duplicates is up to the caller, as ReplaceFrom
// does.
void CAllelePairList::Add(const CAllelePair& pair)
{
    if (m_nCount == kInlineCapacity && !m_pBlock) {
        CAllelePair* block = new CAllelePair[kFirstBlock];
        std::copy(m_inline, m_inline + m_nCount, block);
        m_pBlock = block;
        m_nCapacity = kFirstBlock;
    } else if (m_pBlock && m_nCount == m_nCapacity) {
        CAllelePair* block = new CAllelePair[m_nCapacity + kBlockStep];
        std::copy(m_pBlock, m_pBlock + m_nCount, block);
        delete[] m_pBlock;
        m_pBlock = block;
        m_nCapacity += kBlockStep;
    }
    // GetItems has to be called after the growing above, because the pairs may just have moved to
    // a new block.
    GetItems()[m_nCount++] = pair;
    if (m_nCount > 1)
        m_bUnsorted = TRUE;
}

void CAllelePairList::Assign(const CAllelePairList& other)
{
    // Clear would otherwise destroy the pairs about to be copied.
    if (this == &other)
        return;
    Clear();
    if (other.m_nCount > kInlineCapacity) {
        m_nCapacity = CapacityFor(other.m_nCount);
        m_pBlock = new CAllelePair[m_nCapacity];
    }
    std::copy(other.GetItems(), other.GetItems() + other.m_nCount, GetItems());
    m_nCount = other.m_nCount;
    m_bUnsorted = other.m_bUnsorted;
}

// Pairs of other genes stay. A replaced pair moves to the end, and if the source holds a gene
// twice, its later pair wins.
void CAllelePairList::ReplaceFrom(const CAllelePairList& other)
{
    const CAllelePairList copy(other); // other may be this list
    for (int i = 0; i < copy.GetSize(); ++i) {
        RemoveGene(copy[i].gene);
        Add(copy[i]);
    }
}

void CAllelePairList::RemoveAt(int index)
{
    if (index < 0 || index >= m_nCount)
        return;
    CAllelePair* items = GetItems();
    // Closing the gap keeps the order of the rest, so a sorted list stays sorted.
    std::copy(items + index + 1, items + m_nCount, items + index);
    --m_nCount;
    // Moves the pairs back inside the object as soon as they fit. Pointers into the list, such as
    // those from FindPair, are invalid afterwards.
    if (m_pBlock && m_nCount == kInlineCapacity) {
        std::copy(m_pBlock, m_pBlock + m_nCount, m_inline);
        delete[] m_pBlock;
        m_pBlock = nullptr;
        m_nCapacity = 0;
    }
}

BOOL CAllelePairList::RemoveGene(UINT gene)
{
    const CAllelePair* items = GetItems();
    for (int i = 0; i < m_nCount; ++i) {
        if (items[i].gene == gene) {
            // Returns at once, because RemoveAt may have freed the block that items points to.
            // Only the first pair of the gene is removed.
            RemoveAt(i);
            return TRUE;
        }
    }
    return FALSE;
}

const CAllelePair* CAllelePairList::FindPair(UINT gene) const
{
    const CAllelePair* items = GetItems();
    for (int i = 0; i < m_nCount; ++i)
        if (items[i].gene == gene)
            return items + i;
    return nullptr;
}

CAllelePair* CAllelePairList::FindPair(UINT gene)
{
    return const_cast<CAllelePair*>(static_cast<const CAllelePairList*>(this)->FindPair(gene));
}

void CAllelePairList::Sort()
{
    if (!m_bUnsorted)
        return;
    QuickSortArray(GetItems(), m_nCount, ComparePairGenes, SwapPairs, 0);
    m_bUnsorted = FALSE;
}

BOOL EqualAllelePairs(const CAllelePair& a, const CAllelePair& b)
{
    if (a.gene != b.gene || a.maternal != b.maternal || a.paternal != b.paternal || a.flags != b.flags)
        return FALSE;
    if (!IsPolygeneEntry(a))
        return TRUE;
    // The flags are equal by now, so those of the first pair speak for both. The upper end is
    // compared only for ranges.
    const int places = PairPlaces(a);
    if (!AlmostEqual(a.low, b.low, places))
        return FALSE;
    return !(a.flags & PAIR_RANGE) || AlmostEqual(a.high, b.high, places);
}

// Expects a polygene pattern and takes the tolerance from it; a genotype entry that is no polygene
// never matches.
BOOL PolygeneMatches(const CAllelePair& pattern, const CAllelePair& genotype, int matchBits)
{
    if (!IsPolygeneEntry(genotype))
        return FALSE;
    const int places = PairPlaces(pattern);
    if (matchBits & MATCH_POLYGENE_MIDVALUES)
        return AlmostEqual(PairMidValue(pattern), PairMidValue(genotype), places);
    const bool patternRange = (pattern.flags & PAIR_RANGE) != 0;
    const bool genotypeRange = (genotype.flags & PAIR_RANGE) != 0;
    if (!patternRange && !genotypeRange)
        return AlmostEqual(pattern.low, genotype.low, places);
    if (patternRange && !genotypeRange)
        return WithinRange(genotype.low, pattern.low, pattern.high, places);
    if (!patternRange)
        return WithinRange(pattern.low, genotype.low, genotype.high, places);
    // Two ranges overlap when the low end of one lies in the other. 2..5 and 4..8 match because 4
    // lies in 2..5; 2..5 and 6..8 fail both tests.
    return WithinRange(genotype.low, pattern.low, pattern.high, places) ||
        WithinRange(pattern.low, genotype.low, genotype.high, places);
}

// Only the pattern's genes count: further genes in the genotype are ignored, and an empty pattern
// matches everything.
BOOL MatchGenotype(const CAllelePairList& pattern, const CAllelePairList& genotype, int matchBits)
{
    for (int i = 0; i < pattern.GetSize(); ++i) {
        const CAllelePair& wanted = pattern[i];
        const CAllelePair* found = genotype.FindPair(wanted.gene);
        if (!found) {
            if (matchBits & MATCH_SKIP_MISSING_GENES)
                continue;
            return FALSE;
        }
        if (IsPolygeneEntry(wanted)) {
            // Reached only when the gene was found, so a missing polygene still fails unless
            // MATCH_SKIP_MISSING_GENES is set.
            if (matchBits & MATCH_SKIP_POLYGENES)
                continue;
            if (!PolygeneMatches(wanted, *found, matchBits))
                return FALSE;
            continue;
        }
        // Both alleles must match in the same arrangement. A wanted A/B accepts B/A through the
        // swapped test, but a wanted A/A rejects A/B, as one allele fails either way round.
        const bool straight = AlleleMatches(wanted.maternal, found->maternal, matchBits) &&
            AlleleMatches(wanted.paternal, found->paternal, matchBits);
        const bool swapped = AlleleMatches(wanted.maternal, found->paternal, matchBits) &&
            AlleleMatches(wanted.paternal, found->maternal, matchBits);
        if (!straight && !swapped)
            return FALSE;
    }
    return TRUE;
}
