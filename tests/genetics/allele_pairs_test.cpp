/*
 * Checks the list of allele pairs that holds a genotype, the comparison of two pairs, and the
 * matching of a pattern list against a genotype list. The list tests build their pairs by number
 * and follow size, storage and order through adding, removing, sorting and merging. The matching
 * test reads both sides from text against one loaded genes section and runs a table of cases,
 * where option bits loosen the rules.
 */
#include "genetics/rules/allele_pairs.h"
#include "genetics/rules/genetics_tables.h"
#include "tests/genetics/genetics_fixture.h"

#include <gtest/gtest.h>

namespace {

// Both alleles are derived from the gene number, so a pair that lost its own alleles in a move
// would show: gene 17 has 34 and 35.
CAllelePair Pair(UINT gene)
{
    CAllelePair pair;
    pair.gene = gene;
    pair.maternal = gene * 2;
    pair.paternal = gene * 2 + 1;
    pair.flags = PAIR_SET;
    return pair;
}

TEST(AllelePairList, SixteenPairsStayInsideThenABlockOfTwentyGrowsByFourAndShrinksBack)
{
    CAllelePairList list;
    for (UINT gene = 1; gene <= 16; ++gene)
        list.Add(Pair(gene));
    EXPECT_TRUE(list.IsInline());
    EXPECT_EQ(list.GetCapacity(), 16);
    // The 17th pair no longer fits inside, so all move to a block of 16 + 4 = 20; the 21st makes
    // it 24.
    list.Add(Pair(17));
    EXPECT_FALSE(list.IsInline());
    EXPECT_EQ(list.GetCapacity(), 20);
    for (UINT gene = 18; gene <= 21; ++gene)
        list.Add(Pair(gene));
    EXPECT_EQ(list.GetSize(), 21);
    EXPECT_EQ(list.GetCapacity(), 24);

    // A copy holds the same pairs in its own block.
    CAllelePairList copy(list);
    EXPECT_EQ(copy.GetSize(), 21);
    EXPECT_NE(copy.GetItems(), list.GetItems());

    for (UINT gene = 21; gene >= 18; --gene)
        ASSERT_TRUE(list.RemoveGene(gene));
    EXPECT_FALSE(list.IsInline()); // 17 pairs
    // 17 pairs still need the block; this removal leaves 16, which go back inside. With gene 5
    // gone, index 4 holds gene 6 and index 15 gene 17.
    ASSERT_TRUE(list.RemoveGene(5));
    EXPECT_TRUE(list.IsInline());
    ASSERT_EQ(list.GetSize(), 16);
    // The rest keep their order and their alleles.
    EXPECT_EQ(list[3].gene, 4u);
    EXPECT_EQ(list[4].gene, 6u);
    EXPECT_EQ(list[15].maternal, 34u);
    for (int i = 0; i < copy.GetSize(); ++i)
        EXPECT_EQ(copy[i].gene, UINT(i + 1));
}

TEST(AllelePairList, SortsByGeneAndReplacesPairsOfTheSameGene)
{
    CAllelePairList list;
    list.Add(Pair(3));
    EXPECT_FALSE(list.IsUnsorted());
    list.Add(Pair(1));
    list.Add(Pair(2));
    EXPECT_TRUE(list.IsUnsorted());
    list.Sort();
    EXPECT_FALSE(list.IsUnsorted());
    EXPECT_EQ(list[0].gene, 1u);
    EXPECT_EQ(list[2].gene, 3u);

    CAllelePairList other;
    CAllelePair changed = Pair(1);
    changed.maternal = 99;
    other.Add(changed);
    other.Add(Pair(4));
    // Gene 1 is in both lists and takes the other's alleles; gene 4 is new and is added, so 3
    // pairs become 4.
    list.ReplaceFrom(other);
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list.FindPair(1)->maternal, 99u);
    EXPECT_EQ(list[3].gene, 4u);
    EXPECT_FALSE(list.RemoveGene(7));
    EXPECT_EQ(list.FindPair(7), nullptr);
}

TEST(AllelePairList, EqualityOfPolygeneEntriesUsesTheirPlaces)
{
    CAllelePair a;
    a.gene = 1;
    // The number of decimal places sits above the low four bits of the flags, here 1. Values count
    // as equal while they differ by less than half a unit of that place: 0.04 passes, 0.05 does
    // not.
    a.flags = 1 * 16 + (PAIR_SET | PAIR_VALUE);
    a.low = 12.5;
    CAllelePair b = a;
    b.low = 12.54;
    EXPECT_TRUE(EqualAllelePairs(a, b));
    b.low = 12.55;
    EXPECT_FALSE(EqualAllelePairs(a, b));
    b = a;
    // The values are the same again, but 2 places against 1 already makes the pairs differ.
    b.flags = 2 * 16 + (PAIR_SET | PAIR_VALUE);
    EXPECT_FALSE(EqualAllelePairs(a, b));
}

TEST(MatchGenotype, PatternsAgainstGenotypes)
{
    LoadedGenetics genetics(kMixedGenes);
    ASSERT_EQ(std::string(genetics.error.GetString()), "");
    const CGeneRulesSection& s = genetics.Section();
    struct Case {
        const char* pattern;
        int patternOptions;
        const char* genotype;
        int genotypeOptions;
        int bits;
        bool matches;
    };
    const int R = PAIRLIST_RANGES;
    // Several pairs of texts come twice, failing with no bits and matching with the one bit that
    // allows them. For the midvalue row, 6-8 counts as (6 + 8) / 2 = 7.
    const Case cases[] = {
        {"Aa", 0, "aA", 0, 0, true}, // the genotype's pair is also tried swapped
        {"Aa", 0, "AA", 0, 0, false},
        {"A,-", PAIRLIST_ANY_ALLELE, "Aa", 0, 0, false}, // the any-allele code needs match bit 4
        {"A,-", PAIRLIST_ANY_ALLELE, "Aa", 0, MATCH_ANY_ALLELE, true},
        {"A,?", 0, "Aa", 0, 0, false},
        {"A,?", 0, "Aa", 0, MATCH_UNKNOWN_IN_PATTERN, true},
        {"Aa", 0, "A?", 0, MATCH_UNKNOWN_IN_GENOTYPE, true},
        {"Aa Bb", 0, "Aa", 0, 0, false}, // a gene the genotype lacks
        {"Aa Bb", 0, "Aa", 0, MATCH_SKIP_MISSING_GENES, true},
        {"Weight=0-9", R, "Weight=7", 0, 0, true},
        {"Weight=0-9", R, "Weight=9.4", 0, 0, true}, // within the tolerance of 0 places
        {"Weight=0-9", R, "Weight=9.5", 0, 0, false},
        {"Weight=7", 0, "Weight=5-8", R, 0, true},
        {"Weight=0-5", R, "Weight=4-9", R, 0, true}, // ranges that overlap
        {"Weight=0-3", R, "Weight=5-9", R, 0, false},
        {"Weight=7", 0, "Weight=6-8", R, MATCH_POLYGENE_MIDVALUES, true},
        {"Weight=7", 0, "Weight=12", 0, 0, false},
        {"Weight=7", 0, "Weight=12", 0, MATCH_SKIP_POLYGENES, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " against " + c.genotype);
        CAllelePairList pattern, genotype;
        ASSERT_EQ(Read(pattern, s, c.pattern, 2, c.patternOptions), "");
        ASSERT_EQ(Read(genotype, s, c.genotype, 2, c.genotypeOptions), "");
        EXPECT_EQ(bool(MatchGenotype(pattern, genotype, c.bits)), c.matches);
    }
}

} // namespace
