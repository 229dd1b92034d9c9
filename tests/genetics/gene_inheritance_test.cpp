// Gene inheritance probabilities on small pedigrees worked by hand: the background
// frequency where nothing is known, an animal's own genotype, grandparents standing in for
// a parent without a genotype, the generations looked at, X-linked genes in a male,
// polygene estimates, and a damaged pedigree that loops.
#include "genetics/rules/gene_inheritance.h"
#include "genetics/rules/genetics_user_data.h"
#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "tests/genetics/genetics_animals_fixture.h"

#include <map>
#include <set>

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

namespace {

// The transmission probability as the plain walk gives it: every path through the parents
// walked again, nothing remembered. Parents are known for animals fewer than depth
// generations above the side's root (the nearest way up counts).
class PlainWalk {
public:
    PlainWalk(CRecordRegister& animals, const CGeneRulesSection& section, DWORD root, int depth, UINT gene, UINT allele)
        : m_animals(animals), m_section(section), m_gene(gene), m_allele(allele)
    {
        std::vector<std::pair<DWORD, int>> queue = {{root, 0}};
        std::map<DWORD, int> level = {{root, 0}};
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const auto [animal, at] = queue[i];
            if (at >= depth)
                continue;
            m_known.insert(animal);
            for (DWORD parent : {Parent(animal, kAnimalFieldFather), Parent(animal, kAnimalFieldMother)})
                if (parent != 0x100000 && !level.count(parent)) {
                    level[parent] = at + 1;
                    queue.push_back({parent, at + 1});
                }
        }
    }
    double Of(DWORD animal, int sex)
    {
        const double f = m_section.GetSymbolDistribution(m_allele);
        CAllelePairList list;
        const CAllelePair* pair = nullptr;
        const CString text = GetGenotypeFieldsText(*m_animals.GetRecord(LONG(animal)));
        if (!text.IsEmpty() && ParseAllelePairList(list, m_section, text, sex, 0).IsEmpty())
            pair = list.FindPair(m_gene);
        const bool known = m_known.count(animal) != 0;
        const DWORD mother = known ? Parent(animal, kAnimalFieldMother) : 0x100000;
        const DWORD father = known ? Parent(animal, kAnimalFieldFather) : 0x100000;
        const double p0 = pair && pair->maternal != kUnknownAllele ? (pair->maternal == m_allele ? 1.0 : 0.0)
            : mother != 0x100000                                   ? Of(mother, 0)
                                                                   : f;
        const double p1 = pair && pair->paternal != kUnknownAllele ? (pair->paternal == m_allele ? 1.0 : 0.0)
            : father != 0x100000                                   ? Of(father, 1)
                                                                   : f;
        return (p0 + p1) / 2;
    }

private:
    DWORD Parent(DWORD animal, int field)
    {
        const CRecord* r = m_animals.GetRecord(LONG(animal));
        return r->IsFieldNotSet(field) ? 0x100000 : DWORD(r->GetIntOr(field, 0x100000));
    }
    CRecordRegister& m_animals;
    const CGeneRulesSection& m_section;
    UINT m_gene;
    UINT m_allele;
    std::set<DWORD> m_known;
};

TEST_F(GeneInheritance, RememberedTransmissionsGiveThePlainWalksValues)
{
    // A small closed herd over eight generations: every animal's parents are two of the
    // generation before, so lines cross again and again.
    std::vector<std::vector<DWORD>> generations(1);
    const char* const genotypes[] = {"A,a", "a,a", "A,A", "", "A,?", "", "?,a"};
    unsigned seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 6; ++i)
        generations[0].push_back(Add(i % 2, genotypes[next() % 7]));
    for (int g = 1; g < 8; ++g) {
        generations.emplace_back();
        const auto& before = generations[std::size_t(g) - 1];
        for (int i = 0; i < 6; ++i) {
            const DWORD mother = before[2 * (next() % 3)];
            const DWORD father = before[2 * (next() % 3) + 1];
            generations.back().push_back(Add(i % 2, g < 6 ? genotypes[next() % 7] : "", nullptr, mother, father));
        }
    }
    const CGeneRulesSection& section = *GetCurrentGeneticsConfiguration()->GetSection(0);
    UINT allele = 0;
    ASSERT_EQ(std::string(section.LookupSymbol("A", 0, &allele).GetString()), "");
    for (int depth : {1, 3, 6}) {
        for (int i = 0; i < 6; i += 2) {
            const DWORD mother = generations.back()[std::size_t(i)];
            const DWORD father = generations.back()[std::size_t(i) + 1];
            const double p0 = PlainWalk(Register(), section, mother, depth - 1, 1, allele).Of(mother, 0);
            const double p1 = PlainWalk(Register(), section, father, depth - 1, 1, allele).Of(father, 1);
            EXPECT_NEAR(P(0x100000, mother, father, 0, depth, "A", GENE_HOMOZYGOUS), p0 * p1, 1e-12) << depth;
            EXPECT_NEAR(P(0x100000, mother, father, 0, depth, "A", GENE_PRESENT), p0 + p1 - p0 * p1, 1e-12) << depth;
        }
    }
}

} // namespace
