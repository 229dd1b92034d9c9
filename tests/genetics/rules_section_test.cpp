/*
 * Queries parsed genetics sections and compares the answers: symbol lookup, the alleles each sex
 * can carry and from which parent, assumed genotypes, the choice of a section for an animal and
 * the writing of its genotype fields. Configurations are short texts or data files read by
 * LoadedGenetics, whose error is normally asserted empty before a query, because answers from a
 * half-read configuration would mean nothing. Checks that can fail return their message, so an
 * empty string stands for success. Sex is passed as 0 for female, 1 for male and 2 for unknown.
 */
#include "animals/animal_record.h"
#include "genetics/rules/genetics_tables.h"
#include "tests/genetics/genetics_fixture.h"
#include "tests/values/vocabulary_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The result is a copy of the characters, so it stays valid after a temporary CString passed in is
// gone.
std::string S(const CString& text)
{
    return text.GetString();
}

class RulesSection : public testing::Test {
protected:
    // The genetics member is built, and its text parsed, before SetUp runs. A parse error is fatal
    // here, so gtest skips the test body.
    void SetUp() override { ASSERT_EQ(S(genetics.error), ""); }
    const CGeneRulesSection& Mixed() const { return genetics.Section(); }
    LoadedGenetics genetics{kMixedGenes};
};

TEST_F(RulesSection, LookUpSymbolsBySpecialNamesAndFlags)
{
    struct Case {
        const char* name;
        int flags;
        UINT symbol;
        const char* error;
    };
    // The flags are bits that admit the special names: 1 lets "-" mean any allele, 2 admits "!",
    // and 4 admits "?" and lets "-" mean unknown. For "-" bit 1 wins over bit 4, so 5 gives
    // kAnyAllele while 6 gives kUnknownAllele. Ordinary names need no bit, and an empty name fails
    // even with 7.
    const Case cases[] = {
        {"-", 1, kAnyAllele, ""},
        {"-", 4, kUnknownAllele, ""},
        {"-", 5, kAnyAllele, ""},
        {"-", 6, kUnknownAllele, ""},
        {"-", 0, 0, "unknown allele or range symbol '-'"},
        {"-", 2, 0, "unknown allele or range symbol '-'"},
        {"?", 4, kUnknownAllele, ""},
        {"?", 3, 0, "unknown allele or range symbol '?'"},
        {"!", 2, kNotCarriedAllele, ""},
        {"!", 5, 0, "unknown allele or range symbol '!'"},
        {"", 7, 0, "empty allele or range symbol name"},
        {"A", 0, 1, ""},
        {"a", 0, 2, ""},
        {"xb", 0, 0, "unknown allele or range symbol 'xb'"}, // exact case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.name << "' with " << c.flags);
        UINT symbol = 0;
        EXPECT_EQ(S(Mixed().LookupSymbol(c.name, c.flags, &symbol)), c.error);
        // The symbol is compared on success alone; a failed lookup promises nothing about it here.
        if (!*c.error) {
            EXPECT_EQ(symbol, c.symbol);
        }
    }
    // With flag 1 "-" is taken by any allele, so unknown has to be written "?"; without the flag
    // unknown is "-" itself.
    EXPECT_EQ(S(Mixed().GetSymbolName(kUnknownAllele, 1)), "?");
    EXPECT_EQ(S(Mixed().GetSymbolName(kUnknownAllele)), "-");
    EXPECT_EQ(S(Mixed().GetSymbolName(kAnyAllele, 1)), "-");
    EXPECT_EQ(S(Mixed().GetSymbolName(kNotCarriedAllele)), "!");
    EXPECT_EQ(Mixed().FindGene("a"), 0); // gene A, symbol a
    EXPECT_EQ(Mixed().FindGene("A"), 1);
    EXPECT_EQ(Mixed().FindGene(""), 0);
}

TEST_F(RulesSection, SymbolsAreUniqueAcrossGenes)
{
    CGeneRulesSection section;
    UINT symbol = 0;
    // Numbers start at 1, which leaves 0 free for "no symbol". The second call names gene 2 and
    // still fails, because genotype text gives an allele without its gene and a shared symbol
    // would be ambiguous. A blank separates pairs in that text, so "A b" cannot be a name.
    EXPECT_EQ(S(section.DefineSymbol("A", 1, 0.5, &symbol)), "");
    EXPECT_EQ(symbol, 1u);
    EXPECT_EQ(S(section.DefineSymbol("A", 2, 0.5, &symbol)), "allele or range symbol 'A' already defined");
    EXPECT_EQ(S(section.DefineSymbol("", 2, 0.5, &symbol)), "empty allele or range symbol name");
    EXPECT_EQ(S(section.DefineSymbol("A b", 2, 0.5, &symbol)),
              "'A b' is not a valid name for an allele or range symbol");
}

TEST_F(RulesSection, AllelesFitTheCopiesOfEachSex)
{
    struct Case {
        const char* symbol;
        int sex;
        BOOL fromFather;
        const char* error;
    };
    // A son gets his Y from his father, so an X-linked allele cannot reach him that way, and a
    // Y-linked one cannot come from his mother. With sex 2 even a maternal Yb passes. S names a
    // range of a polygene and is no allele at all.
    const Case xy[] = {
        {"XB", 1, TRUE, "allele 'XB' cannot be paternal in the heterogametic sex"},
        {"XB", 1, FALSE, ""},
        {"XB", 0, TRUE, ""},
        {"Yb", 0, TRUE, "allele 'Yb' cannot be present in the homogametic sex"},
        {"Yb", 1, FALSE, "allele 'Yb' can only be paternal"},
        {"Yb", 1, TRUE, ""},
        {"Yb", 2, FALSE, ""},
        {"S", 0, FALSE, "allele name is the same as a polygenic range symbol"},
    };
    for (const Case& c : xy) {
        SCOPED_TRACE(testing::Message() << c.symbol << " sex " << c.sex << (c.fromFather ? " paternal" : " maternal"));
        UINT symbol = 0;
        ASSERT_EQ(S(Mixed().LookupSymbol(c.symbol, 0, &symbol)), "");
        int gene = 0;
        EXPECT_EQ(S(Mixed().ValidateAllele(symbol, c.sex, c.fromFather, &gene)), c.error);
    }
    int gene = 0;
    // Symbol 1 is allele A of a discrete gene, so the range check refuses it, just as the allele
    // check refuses the range symbol S above.
    EXPECT_EQ(S(Mixed().ValidateAllele(0, 2, FALSE, &gene)), "invalid allele");
    EXPECT_EQ(S(Mixed().ValidateRangeSymbol(1, &gene)),
              "range symbol is the same as an allele name of a discrete (non-polygenic) gene");

    // Under "zw" the parents change places.
    LoadedGenetics zw("[genes Z]\nsexsystem zw\ngene O O,o\ngene W Wb,Wn\nX-link O\nY-link W\n");
    ASSERT_EQ(S(zw.error), "");
    // The female now has the two different sex chromosomes: a daughter gets her W from her mother
    // and her one copy of O from her father. X-link and Y-link keep their names but follow the
    // changed system.
    const Case cases[] = {
        {"O", 0, FALSE, "allele 'O' cannot be maternal in the heterogametic sex"},
        {"O", 0, TRUE, ""},
        {"Wb", 1, FALSE, "allele 'Wb' cannot be present in the homogametic sex"},
        {"Wb", 0, TRUE, "allele 'Wb' can only be maternal"},
        {"Wb", 0, FALSE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        UINT symbol = 0;
        ASSERT_EQ(S(zw.Section().LookupSymbol(c.symbol, 0, &symbol)), "");
        EXPECT_EQ(S(zw.Section().ValidateAllele(symbol, c.sex, c.fromFather, &gene)), c.error);
    }
}

TEST_F(RulesSection, WhichCopiesEachSexCarries)
{
    // gene, sex, copy from mother, copy from father
    struct Case {
        const char* gene;
        int sex;
        int mother, father;
    };
    // For example X with sex 1 gives 1, 0: a son has his mother's copy and none from his father. Y
    // with sex 0 gives 0, 0.
    const Case cases[] = {
        {"A", 0, 1, 1}, {"A", 1, 1, 1}, {"X", 0, 1, 1}, {"X", 1, 1, 0}, {"Y", 0, 0, 0}, {"Y", 1, 0, 1},
    };
    for (const Case& c : cases) {
        const int gene = Mixed().FindGene(c.gene);
        EXPECT_EQ(Mixed().IsAlleleCopyCarried(gene, c.sex, 0), c.mother) << c.gene << c.sex;
        EXPECT_EQ(Mixed().IsAlleleCopyCarried(gene, c.sex, 1), c.father) << c.gene << c.sex;
    }
}

TEST(AssumedAlleles, TheSectionsOwnRulesComeBeforeItsBases)
{
    // C has no assumption in either section, so Cc passes through the calls below unchanged. B is
    // assumed differently for each sex, and A is assumed both as AA in G and as aa in R.
    LoadedGenetics genetics("[genes G]\ngene A A,a\ngene B B,b\ngene C C,c\npolygene W places=1 ranges=0,S,10\n"
                            "AA assumed\nW=7.0 assumed\n"
                            "[rules R]\nbaseon G\nusefor all\nBB assumediffemale\nbb assumedifmale\naa assumed\n");
    ASSERT_EQ(S(genetics.error), "");
    const CGeneRulesSection& r = genetics.Section(1);
    CAllelePairList list;
    ASSERT_EQ(Read(list, r, "Cc"), "");
    CAllelePairList applied;
    EXPECT_EQ(r.ApplyAssumedAlleles(list, 0, FALSE, &applied), 3);
    // A: the inherited rule came first in the table; B for a female; W from the base.
    EXPECT_EQ(Written(list, r), "AA BB Cc W=7.0");
    EXPECT_EQ(Written(applied, r), "AA BB W=7.0");

    ASSERT_EQ(Read(list, r, "Cc"), "");
    EXPECT_EQ(r.ApplyAssumedAlleles(list, 1, FALSE), 3);
    EXPECT_EQ(Written(list, r), "AA bb Cc W=7.0");
    // Nothing is added for a gene the list has.
    ASSERT_EQ(Read(list, r, "aa Cc"), "");
    // Sex 2 meets neither assumediffemale nor assumedifmale, so B stays absent. The list already
    // has aa, which leaves W as the one addition.
    EXPECT_EQ(r.ApplyAssumedAlleles(list, 2, FALSE), 1);
    EXPECT_EQ(Written(list, r), "aa Cc W=7.0");
    // The remove form takes away what equals an assumed pair, a polygene within its places.
    ASSERT_EQ(Read(list, r, "AA BB Cc W=7.04"), "");
    // W has places=1, so 7.04 counts as 7.0. BB goes because sex 0 makes it the assumed pair.
    EXPECT_EQ(r.ApplyAssumedAlleles(list, 0, TRUE), 3);
    EXPECT_EQ(Written(list, r), "Cc");
    // A gene filter.
    CUIntArray filter;
    filter.Add(UINT(r.FindGene("B")));
    ASSERT_EQ(Read(list, r, "Cc"), "");
    // The count is 3 while applied holds just BB, so under a filter the count is not the size of
    // applied.
    EXPECT_EQ(r.ApplyAssumedAlleles(list, 0, FALSE, &applied, &filter), 1 + 2); // the base's run unfiltered
    EXPECT_EQ(Written(applied, r), "BB");

    CAllelePair pair;
    ASSERT_TRUE(r.FindAssumedAllelePair(pair, r.FindGene("B"), 1));
    EXPECT_EQ(S(FormatAllelePair(pair, r, 0)), "bb");
    EXPECT_FALSE(r.FindAssumedAllelePair(pair, r.FindGene("B"), 2));
    EXPECT_FALSE(r.FindAssumedAllelePair(pair, r.FindGene("C"), 0));
}

class UseforConditions : public testing::Test {
protected:
    // Runs once, before the suite's first test and so before Animal() builds a record.
    static void SetUpTestSuite()
    {
        InstallDefaultVocabulary();
        RegisterAnimalKind();
    }
    // The fixture owns the record and replaces it at each call, so a pointer from an earlier call
    // must not be used again. A null argument leaves that field unset.
    CAnimalRecord* Animal(const char* breed, const char* colour)
    {
        animal = std::make_unique<CAnimalRecord>();
        animal->InitFieldSlots();
        if (breed)
            animal->SetText(66, breed);
        if (colour)
            animal->SetText(72, colour);
        return animal.get();
    }
    std::unique_ptr<CAnimalRecord> animal;
};

TEST_F(UseforConditions, PatternsOfTheFieldTexts)
{
    // Any accepts every animal and stands last. Rows that expect Standard or Rex match it too, so
    // they show that it does not displace the earlier section.
    LoadedGenetics genetics(GeneticsDataFile("two_genes.txt") +
                            "[rules Rex]\nbaseon Coat\nusefor Breed=*rex*, Colour=Black\n"
                            "[rules Any]\nbaseon Coat\nusefor all\n");
    ASSERT_EQ(S(genetics.error), "");
    const CGeneticsConfiguration& c = genetics.configuration;
    struct Case {
        const char* breed;
        const char* colour;
        const char* section;
    };
    // The BLUE literal is split after \xDC because a hex escape takes every hex digit that
    // follows; joined, the E would become part of the escape.
    const Case cases[] = {
        {"Standard", nullptr, "Standard"}, // begins with
        {"standard longhair", nullptr, "Standard"},
        {nullptr, "Pale Blue", "Standard"}, // ends with, either usefor line
        {nullptr,
         "Pale BL\xDC"
         "E",
         "Standard"}, // accents and case are ignored
        {nullptr, "Pale bleu", "Any"},
        {"Curly Rex Cross", "black", "Rex"}, // contains, and both items hold
        {"Curly Rex Cross", "Brown", "Any"},
        {nullptr, nullptr, "Any"}, // no field set
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.breed ? k.breed : "-") << " / " << (k.colour ? k.colour : "-"));
        CGeneRulesSection* found = c.FindRulesSection(Animal(k.breed, k.colour));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(S(found->m_strName), k.section);
    }
    LoadedGenetics none(GeneticsDataFile("two_genes.txt"));
    // Without a catch-all section an animal can match nothing, and callers get null.
    EXPECT_EQ(none.configuration.FindRulesSection(Animal("Rex", nullptr)), nullptr);
}

TEST_F(UseforConditions, GenotypeFieldsWrittenFromAList)
{
    LoadedGenetics genetics("[genes G]\ngene A A,a\ncolourgene C C,c\ncolourgene D D,d\n"
                            "breedgene R R,r\ndiseasegene P P,p\nX-link D\n");
    ASSERT_EQ(S(genetics.error), "");
    const CGeneRulesSection& s = genetics.Section();
    CAllelePairList list;
    // A single D is accepted because the gene is X-linked.
    ASSERT_EQ(Read(list, s, "D Cc Aa Rr", 2), "");
    CAnimalRecord* a = Animal(nullptr, nullptr);
    // Leftover text shows that writing also clears fields, rather than just filling those with
    // pairs.
    a->SetText(435, "old text");
    s.WriteGenotypeFields(list, a, 0);
    EXPECT_EQ(S(a->GetTextOr(67, "")), "Aa");
    EXPECT_EQ(S(a->GetTextOr(73, "")), "Cc D");
    EXPECT_EQ(S(a->GetTextOr(464, "")), "Rr");
    EXPECT_TRUE(a->IsFieldNotSet(435)); // a genotype field without pairs becomes not set
    // With 2 the copy that is not carried is written as "!"; with 0 it was left out.
    s.WriteGenotypeFields(list, a, 2);
    EXPECT_EQ(S(a->GetTextOr(73, "")), "Cc D!");
}

} // namespace
