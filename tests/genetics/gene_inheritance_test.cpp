// Gene inheritance probabilities on small pedigrees worked by hand: the background
// frequency where nothing is known, an animal's own genotype, grandparents standing in for
// a parent without a genotype, the generations looked at, X-linked genes in a male,
// polygene estimates, and a damaged pedigree that loops.
#include "genetics/rules/gene_inheritance.h"
#include "genetics/rules/genetics_user_data.h"
#include "tests/genetics/genetics_animals_fixture.h"

namespace {

// A is a quarter of the background population's alleles.
const char kPedigreeGenes[] = "[genes G]\nsexsystem xy\ngene A A:25%,a\ncolourgene O O:10%,o\nX-link O\n"
                              "polygene Weight places=1 default=15\n"
                              "[rules R]\nbaseon G\nusefor all\n";

class GeneInheritance : public GeneticsAnimals {
protected:
    void SetUp() override
    {
        GeneticsAnimals::SetUp();
        ASSERT_EQ(UseConfiguration(kPedigreeGenes), "");
    }
    double P(DWORD animal, DWORD mother, DWORD father, int sex, int generations, const char* allele, int measure,
             const char* gene = "")
    {
        GeneInheritanceSubject s;
        s.sex = sex;
        s.animal = animal;
        s.mother = mother;
        s.father = father;
        s.generations = generations;
        return ComputeGeneProbability(Register(), s, gene, allele, measure);
    }
};

TEST_F(GeneInheritance, UnknownParentsPassTheBackgroundFrequency)
{
    const DWORD mother = Add(0, "");
    const DWORD father = Add(1, "");
    // f = 0.25: present 2f - f^2, homozygous f^2, heterozygous 2f - 2f^2.
    EXPECT_NEAR(P(0x100000, mother, father, 0, 4, "A", GENE_PRESENT), 0.4375, 1e-12);
    EXPECT_NEAR(P(0x100000, mother, father, 0, 4, "A", GENE_HOMOZYGOUS), 0.0625, 1e-12);
    EXPECT_NEAR(P(0x100000, mother, father, 0, 4, "A", GENE_HETEROZYGOUS), 0.375, 1e-12);
    EXPECT_EQ(P(0x100000, 0x100000, 0x100000, 0, 4, "A", GENE_PRESENT), 0.0);
    EXPECT_EQ(P(0x100000, mother, father, 0, 4, "Q", GENE_PRESENT), 0.0);
    EXPECT_EQ(P(0x100000, mother, father, 0, 4, "A", 7), 0.0);
}

TEST_F(GeneInheritance, AnOwnKnownPairIgnoresThePedigree)
{
    const DWORD mother = Add(0, "A,A");
    const DWORD father = Add(1, "A,A");
    const DWORD child = Add(0, "a,a", nullptr, mother, father);
    EXPECT_EQ(P(child, mother, father, 0, 4, "A", GENE_PRESENT), 0.0);
    const DWORD other = Add(0, "A,a", nullptr, mother, father);
    EXPECT_EQ(P(other, mother, father, 0, 4, "A", GENE_PRESENT), 1.0);
    EXPECT_EQ(P(other, mother, father, 0, 4, "A", GENE_HOMOZYGOUS), 0.0);
}

TEST_F(GeneInheritance, GrandparentsStandInWithinTheGenerationsLookedAt)
{
    const DWORD grandmother = Add(0, "A,A");
    const DWORD grandfather = Add(1, "a,a");
    const DWORD mother = Add(0, "", nullptr, grandmother, grandfather);
    const DWORD father = Add(1, "A,a");
    // Two generations: the mother passes A with (1 + 0) / 2, the father with (1 + 0) / 2.
    EXPECT_NEAR(P(0x100000, mother, father, 0, 2, "A", GENE_PRESENT), 0.75, 1e-12);
    EXPECT_NEAR(P(0x100000, mother, father, 0, 2, "A", GENE_HOMOZYGOUS), 0.25, 1e-12);
    EXPECT_NEAR(P(0x100000, mother, father, 0, 2, "A", GENE_HETEROZYGOUS), 0.5, 1e-12);
    // One generation: the mother's unknown copies are the background, 0.25.
    EXPECT_NEAR(P(0x100000, mother, father, 0, 1, "A", GENE_PRESENT), 0.25 + 0.5 - 0.125, 1e-12);
    // Sex 2 is the mean of a daughter and a son, alike for an autosomal gene.
    EXPECT_NEAR(P(0x100000, mother, father, 2, 2, "A", GENE_PRESENT), 0.75, 1e-12);
}

TEST_F(GeneInheritance, AnUnknownCopyOfOneParentWithAKnownOther)
{
    // The father's second copy is unknown: his own father stands in for it.
    const DWORD grandfather = Add(1, "a,a");
    const DWORD father = Add(1, "A,?", nullptr, 0x100000, grandfather);
    const DWORD mother = Add(0, "a,a");
    // Father passes A with (1 + 0) / 2; the mother never.
    EXPECT_NEAR(P(0x100000, mother, father, 1, 3, "A", GENE_PRESENT), 0.5, 1e-12);
}

TEST_F(GeneInheritance, AMaleHasNoSecondCopyOfAnXLinkedGene)
{
    const DWORD mother = Add(0, "O,o");
    const DWORD father = Add(1, "O");
    // A son: his X from the mother only, O with 0.5; no second copy.
    EXPECT_NEAR(P(0x100000, mother, father, 1, 2, "O", GENE_PRESENT), 0.5, 1e-12);
    EXPECT_NEAR(P(0x100000, mother, father, 1, 2, "O", GENE_HOMOZYGOUS), 0.0, 1e-12);
    EXPECT_NEAR(P(0x100000, mother, father, 1, 2, "O", GENE_HETEROZYGOUS), 0.5, 1e-12);
    // A daughter: the father's X always carries O.
    EXPECT_NEAR(P(0x100000, mother, father, 0, 2, "O", GENE_HOMOZYGOUS), 0.5, 1e-12);
}

TEST_F(GeneInheritance, PolygeneEstimatesAverageTheParents)
{
    const DWORD mother = Add(0, "Weight=10");
    const DWORD grandmother = Add(0, "Weight=30");
    const DWORD father = Add(1, "", nullptr, grandmother);
    // The father: (30 + default 15) / 2 = 22.5; the offspring (10 + 22.5) / 2.
    EXPECT_NEAR(P(0x100000, mother, father, 0, 3, "", 0, "Weight"), 16.25, 1e-12);
    const DWORD child = Add(0, "Weight=11.5", nullptr, mother, father);
    EXPECT_NEAR(P(child, mother, father, 0, 3, "", 0, "Weight"), 11.5, 1e-12);
    EXPECT_EQ(P(0x100000, mother, father, 0, 3, "", 0, "A"), 0.0);

    CGeneticsUserData data;
    data.SetPolygeneDefault(3, 25);
    data.Apply(*GetCurrentGeneticsConfiguration());
    EXPECT_NEAR(P(0x100000, mother, father, 0, 3, "", 0, "Weight"), (10 + (30 + 25) / 2.0) / 2, 1e-12);
}

TEST_F(GeneInheritance, APedigreeThatLoopsStillEnds)
{
    const DWORD a = Add(0, "");
    const DWORD b = Add(0, "", nullptr, a);
    Animal(a).SetLink(kAnimalFieldMother, b);
    const DWORD father = Add(1, "a,a");
    // The mother's line never reaches a known allele: the background stands in.
    EXPECT_NEAR(P(0x100000, b, father, 0, 16, "A", GENE_PRESENT), 0.25, 1e-12);
}

} // namespace

namespace {

TEST_F(GeneInheritance, TheTextOfTheGeneProbabilities)
{
    const DWORD mother = Add(0, "");
    const DWORD father = Add(1, "A,A");
    GeneInheritanceSubject s;
    s.sex = 0;
    s.mother = mother;
    s.father = father;
    s.generations = 2;
    // The daughter: the father always passes A, the mother A with 0.25 and a with 0.75.
    const std::string text = PredictOffspringGenetics(Register(), s, 0, "A", GENE_SELECT_GENES, "", GENE_PRESENT)
                                 .GetString();
    const std::string expected = std::string(ExpandedTerms("\n~Gene~ A\n(A, a)\n~Assumed~ ~background~ ~allele~ "
                                                           "~frequencies~: A=25.00%  a=75.00% \n"
                                                           "100.00% ~probability~ ~of~ A ~present~\n"
                                                           "75.00%  ~probability~ ~of~ a ~present~\n")
                                                 .GetString());
    EXPECT_EQ(text, expected);
}

TEST_F(GeneInheritance, TheTextsMessages)
{
    GeneInheritanceSubject none;
    none.generations = 2;
    EXPECT_EQ(std::string(PredictOffspringGenetics(Register(), none, 1, "", GENE_SELECT_BOTH, "", 4).GetString()),
              std::string("unable to determine gene rules as neither ") + ExpandedTerms("~mother~").GetString() +
                  " nor " + ExpandedTerms("~father~").GetString() + " is known");
    GeneInheritanceSubject s = none;
    s.mother = Add(0, "");
    struct Case {
        int category;
        const char* genes;
        int selection;
        const char* alleles;
        const char* message;
    };
    const Case cases[] = {
        {0, "Q", GENE_SELECT_GENES, "", "unknown gene 'Q'"},
        {0, "", GENE_SELECT_ALLELES, "A Weight", "unknown allele or range symbol 'Weight'"},
        {4, "", GENE_SELECT_GENES, "", "no applicable genes found"},
        {0, "Weight", GENE_SELECT_GENES, "", "no applicable genes found"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(PredictOffspringGenetics(Register(), s, c.category, c.genes, c.selection, c.alleles, 4)
                                  .GetString()),
                  c.message);
}

} // namespace
