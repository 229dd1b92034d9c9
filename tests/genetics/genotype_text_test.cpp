#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_text.h"
#include "tests/genetics/genetics_fixture.h"

#include <gtest/gtest.h>

namespace {

class GenotypeText : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(std::string(genetics.error.GetString()), ""); }
    const CGeneRulesSection& S() const { return genetics.Section(); }
    LoadedGenetics genetics{kMixedGenes};
};

TEST_F(GenotypeText, ReadAndWrittenAgain)
{
    struct Case {
        const char* text;
        int sex;
        int options;
        const char* written; // with "!" and "?" written out
        int implied;
    };
    const int L = PAIRLIST_LENIENT;
    const Case cases[] = {
        {"Aa", 2, 0, "Aa", 2},
        {"A,a", 2, 0, "Aa", 2},
        {"a,A", 2, 0, "aA", 2},
        {" Aa ; B,b ", 2, 0, "Aa Bb", 2},
        // three items; C needs a separator, since "C" and "c" run together name a symbol
        {"Aa;B,b  C,!", 2, 0, "Aa Bb C,!", 2},
        {"A,a B,b C,c", 0, 0, "Aa Bb C,c", 0},
        {"Xb", 2, 0, "Xb!", 1}, // one X allele: a male, his copy from his mother
        {"Xb Aa", 2, 0, "Aa Xb!", 1},
        {"Aa Xb", 2, 0, "Aa Xb!", 1},
        {"XB,Xb", 2, 0, "XBXb", 0}, // two X alleles: a female
        {"Yb", 2, 0, "!Yb", 1},     // a Y allele: a male, from his father
        {"!,Yb", 2, 0, "!Yb", 1},
        {"A?", 2, 0, "A?", 2},
        {"A-", 2, 0, "A?", 2}, // run together, "-" is the unknown allele
        {"A,-", 2, PAIRLIST_ANY_ALLELE, "A-", 2},
        {"Weight=7", 2, 0, "Weight=7", 2},
        {"Weight=5", 2, 0, "S", 2},
        {"S", 2, 0, "S", 2},
        {"S", 2, PAIRLIST_RANGES, "S", 2},
        {"Weight=10-20", 2, PAIRLIST_RANGES, "M", 2},
        {"Length=12.5", 2, 0, "Length=12.5", 2},
        // lenient reading repairs
        {"Xb", 0, L, "XbXb", 0},
        {"Aa Aa", 2, L, "Aa", 2},
        {"c,C", 1, L, "c,!", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CAllelePairList list;
        int implied = -1;
        ASSERT_EQ(Read(list, S(), c.text, c.sex, c.options, &implied), "");
        EXPECT_EQ(Written(list, S(), FORMAT_NOT_CARRIED | FORMAT_UNKNOWN_QUERY), c.written);
        EXPECT_EQ(implied, c.implied);
    }
}

TEST_F(GenotypeText, WrittenWithoutCopiesThatAreNotCarried)
{
    CAllelePairList list;
    ASSERT_EQ(Read(list, S(), "Aa;B,b  C,!"), "");
    EXPECT_EQ(list.GetSize(), 3);
    EXPECT_EQ(Written(list, S()), "Aa Bb C");
    ASSERT_EQ(Read(list, S(), "A-"), "");
    EXPECT_EQ(Written(list, S()), "A-");
    ASSERT_EQ(Read(list, S(), "Weight=10-20", 2, PAIRLIST_RANGES), "");
    EXPECT_EQ(Written(list, S(), FORMAT_NO_RANGE_SYMBOL), "Weight=10-20");
    EXPECT_EQ(Written(list, S(), FORMAT_NO_RANGE_SYMBOL | FORMAT_NO_NAME), "10-20");
    EXPECT_EQ(Written(list, S(), FORMAT_MIDPOINT | FORMAT_NO_RANGE_SYMBOL), "Weight=15");
    EXPECT_EQ(Written(list, S(), FORMAT_MIDPOINT), "M");
}

TEST_F(GenotypeText, ErrorTexts)
{
    struct Case {
        const char* text;
        int sex;
        int options;
        const char* error;
    };
    const Case cases[] = {
        {"", 2, 0, "allele pair list empty"},
        {" ; ;", 2, 0, "allele pair list empty"},
        {"!,?", 2, 0, "cannot identify gene"},
        {"A,!", 2, 0, "paternal allele missing, yet maternal allele A is not sex linked"},
        {"!,A", 2, 0, "maternal allele missing, yet paternal allele A is not sex linked"},
        {"Aa Aa", 2, 0, "alleles/traits multiply defined"},
        {"AB", 2, 0, "unknown allele or range symbol 'AB'"},
        {"A,b", 2, 0, "alleles not from same gene"},
        {"A,a,A", 2, 0, "allele pair 'A,a,A' must have 2 alleles given (possibly 1 for sex linked genes)"},
        {"A", 2, 0, "only one allele 'A' for the 'A' gene present, yet this gene is not sex linked"},
        // "Cc" is a symbol of K, not C run together with c
        {"Cc", 2, 0, "only one allele 'Cc' for the 'K' gene present, yet this gene is not sex linked"},
        {"Xb", 0, 0,
         "only one allele 'Xb' for the 'X' gene present, yet this individual is known to be female and females "
         "should have 2 alleles for this gene"},
        {"Yb", 0, 0,
         "allele 'Yb' for the 'Y' gene present, yet this individual is known to be female, and females are "
         "homogametic and cannot carry this gene"},
        {"XB,Xb", 1, 0, "paternal allele Xb - allele 'Xb' cannot be paternal in the heterogametic sex"},
        {"Yb,!", 1, 0, "maternal allele Yb - allele 'Yb' can only be paternal"},
        {"Yn,Yb", 0, 0, "maternal allele Yn - allele 'Yn' cannot be present in the homogametic sex"},
        {"XB,XB Xb", 2, 0,
         "only one allele 'Xb' for the 'X' gene present, yet this individual is known to be female and females "
         "should have 2 alleles for this gene"},
        {"C,?", 1, 0, "'C,?' cannot be associated with the male sex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CAllelePairList list;
        EXPECT_EQ(Read(list, S(), c.text, c.sex, c.options), c.error);
    }
    // A polygene value that is neither a pair nor a value reports the pair reader's error.
    CAllelePairList list;
    EXPECT_EQ(Read(list, S(), "Weight=1-2"), "unknown allele or range symbol 'Weight=1-2'");
}

TEST_F(GenotypeText, LenientReadingReportsEachRepairOnce)
{
    CAllelePairList list;
    CStringArray messages;
    int implied = -1;
    ASSERT_EQ(Read(list, S(), "Aa Aa Aa Xb", 0, PAIRLIST_LENIENT, &implied, &messages), "");
    EXPECT_EQ(Written(list, S()), "Aa XbXb");
    ASSERT_EQ(messages.GetSize(), 2);
    EXPECT_EQ(std::string(messages[0].GetString()),
              "only one allele 'Xb' for the 'X' gene present, yet this individual is known to be female and females "
              "should have 2 alleles for this gene");
    EXPECT_EQ(std::string(messages[1].GetString()), "Alleles for gene 'A' are multiply defined");
    EXPECT_EQ(implied, 0);
}

TEST_F(GenotypeText, OnePairAndTheSexItShows)
{
    CAllelePair pair;
    int implied = -1;
    // Under "xy" the one X copy of a male is his mother's.
    ASSERT_EQ(std::string(ParseAllelePair(pair, S(), "Xb", 2, 0, &implied).GetString()), "");
    EXPECT_EQ(implied, 1);
    EXPECT_EQ(S().GetSymbolName(pair.maternal), "Xb");
    EXPECT_EQ(pair.paternal, kNotCarriedAllele);
    // An autosomal pair shows no sex; a failed read leaves the sex alone.
    implied = -1;
    ASSERT_EQ(std::string(ParseAllelePair(pair, S(), "Aa", 2, 0, &implied).GetString()), "");
    EXPECT_EQ(implied, 2);
    implied = -1;
    EXPECT_FALSE(ParseAllelePair(pair, S(), "Aq", 2, 0, &implied).IsEmpty());
    EXPECT_EQ(implied, -1);
    // A polygene value is not a pair.
    EXPECT_EQ(std::string(ParseAllelePair(pair, S(), "S", 2, 0).GetString()), "allele 'S' is a polygenic range symbol");
}

TEST(GenotypeTextZW, TheCopiesOfTheZChromosomeAreTheOtherWayRound)
{
    LoadedGenetics genetics(GeneticsDataFile("sex_linked_zw.txt"));
    ASSERT_EQ(std::string(genetics.error.GetString()), "");
    const CGeneRulesSection& s = genetics.Section();
    CAllelePair pair;
    int implied = -1;
    // One Z copy: a female (the heterogametic sex under "zw"), her copy from her father.
    ASSERT_EQ(std::string(ParseAllelePair(pair, s, "O", 2, 0, &implied).GetString()), "");
    EXPECT_EQ(implied, 0);
    EXPECT_EQ(pair.maternal, kNotCarriedAllele);
    EXPECT_EQ(s.GetSymbolName(pair.paternal), "O");
    // Two Z copies: a male.
    ASSERT_EQ(std::string(ParseAllelePair(pair, s, "Oo", 2, 0, &implied).GetString()), "");
    EXPECT_EQ(implied, 1);
    EXPECT_EQ(std::string(ParseAllelePair(pair, s, "O,o", 0, 0).GetString()),
              "maternal allele O - allele 'O' cannot be maternal in the heterogametic sex");
    // A missing copy of a Z gene shows no sex by itself.
    CAllelePairList list;
    ASSERT_EQ(Read(list, s, "O,!", 2, 0, &implied), "");
    EXPECT_EQ(implied, 2);
}

} // namespace
