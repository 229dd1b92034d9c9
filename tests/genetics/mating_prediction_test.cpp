// The offspring of a mother and a father: the outcomes with their probabilities, sexes and
// genotypes (the mother's allele first), sex-linked genes under "xy" and "zw", linkage,
// lethal outcomes, the summary rows and the reasons why no prediction can be made.
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/mating_prediction.h"
#include "genetics/rules/rules_section.h"
#include "tests/genetics/genetics_animals_fixture.h"

#include <map>

namespace {

// "<sex>:<genotype>" of every outcome, with its probability.
std::map<std::string, double> Outcomes(const CMatingPrediction& prediction, const CGeneRulesSection& section)
{
    std::map<std::string, double> out;
    for (int i = 0; i < prediction.GetOutcomeCount(); ++i) {
        const CPredictedOffspring& o = prediction.GetOutcome(i);
        out[std::to_string(o.sex) + ":" + Written(o.genotype, section, FORMAT_NOT_CARRIED)] += o.probability;
    }
    return out;
}

CMatingPrediction Evaluate(const CGeneRulesSection& section, const char* mother, const char* father)
{
    CAllelePairList m, f;
    EXPECT_EQ(Read(m, section, mother, 0, PAIRLIST_RANGES), "");
    EXPECT_EQ(Read(f, section, father, 1, PAIRLIST_RANGES), "");
    CMatingPrediction prediction;
    EvaluateParentRules(section, prediction, m, f);
    return prediction;
}

TEST(MatingPrediction, TwoHeterozygotesGiveFourOrderedOutcomes)
{
    LoadedGenetics g("[genes G]\ngene A A,a\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    const CMatingPrediction p = Evaluate(g.Section(), "A,a", "A,a");
    const auto out = Outcomes(p, g.Section());
    ASSERT_EQ(out.size(), 4u);
    for (const char* genotype : {"2:AA", "2:Aa", "2:aA", "2:aa"}) {
        ASSERT_EQ(out.count(genotype), 1u) << genotype;
        EXPECT_NEAR(out.at(genotype), 0.25, 1e-12) << genotype;
    }
}

TEST(MatingPrediction, IdenticalHomozygousParentsGiveOneCertainOutcome)
{
    LoadedGenetics g("[genes G]\ngene A A,a\ngene B B,b\nlink A B 0.2\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    const CMatingPrediction p = Evaluate(g.Section(), "a,a B,B", "a,a B,B");
    ASSERT_EQ(p.GetOutcomeCount(), 1);
    EXPECT_EQ(p.GetOutcome(0).sex, 2);
    EXPECT_NEAR(p.GetOutcome(0).probability, 1.0, 1e-12);
    EXPECT_EQ(Written(p.GetOutcome(0).genotype, g.Section()), "aa BB");
}

TEST(MatingPrediction, XLinkedGenesFollowTheSexes)
{
    LoadedGenetics g("[genes G]\nsexsystem xy\ncolourgene O O,o\ngene Y Yb,Yn\nX-link O\nY-link Y\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    const CMatingPrediction p = Evaluate(g.Section(), "O,o", "o Yb");
    const auto out = Outcomes(p, g.Section());
    // Sons: the mother's X allele first, no second X copy, the father's Y; daughters one X each.
    const std::map<std::string, double> expected = {
        {"0:Oo", 0.25}, {"0:oo", 0.25}, {"1:O! !Yb", 0.25}, {"1:o! !Yb", 0.25}};
    ASSERT_EQ(out.size(), expected.size());
    for (const auto& [genotype, probability] : expected) {
        ASSERT_EQ(out.count(genotype), 1u) << genotype;
        EXPECT_NEAR(out.at(genotype), probability, 1e-12) << genotype;
    }
}

TEST(MatingPrediction, ZwSystemGivesDaughtersTheFathersZ)
{
    LoadedGenetics g("[genes G]\nsexsystem zw\ncolourgene O O,o\nX-link O\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    // Under zw the female has one Z copy (her second, from her father).
    const CMatingPrediction p = Evaluate(g.Section(), "O", "o,o");
    const auto out = Outcomes(p, g.Section());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(out.at("0:!o"), 0.5, 1e-12);
    EXPECT_NEAR(out.at("1:Oo"), 0.5, 1e-12);
}

TEST(MatingPrediction, LinkageWithoutCrossingOverPassesGenesTogether)
{
    LoadedGenetics tight("[genes G]\ngene A A,a\ngene B B,b\nlink A B 0\n");
    ASSERT_EQ(std::string(tight.error.GetString()), "");
    // The mother's chromosomes are A-B and a-b; the father gives a-b only.
    const auto together = Outcomes(Evaluate(tight.Section(), "A,a B,b", "a,a b,b"), tight.Section());
    ASSERT_EQ(together.size(), 2u);
    EXPECT_NEAR(together.at("2:Aa Bb"), 0.5, 1e-12);
    EXPECT_NEAR(together.at("2:aa bb"), 0.5, 1e-12);

    LoadedGenetics loose("[genes G]\ngene A A,a\ngene B B,b\nlink A B 50\n");
    ASSERT_EQ(std::string(loose.error.GetString()), "");
    const auto apart = Outcomes(Evaluate(loose.Section(), "A,a B,b", "a,a b,b"), loose.Section());
    ASSERT_EQ(apart.size(), 4u);
    for (const auto& [genotype, probability] : apart)
        EXPECT_NEAR(probability, 0.25, 1e-12) << genotype;
}

TEST(MatingPrediction, LethalOutcomesGoAndTheRestAddUpToOne)
{
    LoadedGenetics g("[genes G]\ngene A A,a\na,a lethal\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    const auto out = Outcomes(Evaluate(g.Section(), "A,a", "A,a"), g.Section());
    ASSERT_EQ(out.size(), 3u);
    for (const auto& [genotype, probability] : out)
        EXPECT_NEAR(probability, 1.0 / 3, 1e-12) << genotype;
}

TEST(MatingPrediction, PolygeneMidParentValueNeedsBothParents)
{
    LoadedGenetics g("[genes G]\ngene A A,a\npolygene Weight places=0 default=15 ranges=0,S,10,M,20\n"
                     "polygene Length places=1\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    const CMatingPrediction p = Evaluate(g.Section(), "A,A Weight=8-12 Length=3", "A,A Weight=14");
    ASSERT_EQ(p.GetOutcomeCount(), 1);
    const CAllelePairList& poly = p.GetOutcome(0).polygenes;
    ASSERT_EQ(poly.GetSize(), 1);
    // The range 8-12 counts as 10; the mean with 14 is 12.
    EXPECT_DOUBLE_EQ(poly[0].low, 12.0);
}

TEST(MatingPrediction, SummaryRowsMergeEveryEntryThatDiffersOnlyInTheSexSuffix)
{
    // Outcomes of both sexes that the rules describe alike merge into one summary entry,
    // however many there are.
    LoadedGenetics g("[genes G]\nsexsystem xy\ncolourgene O O,o\ngene A A,a\nX-link O\n"
                     "A,- goto Words\n"
                     "a,a goto Words\n"
                     "[rules Words]\nbaseon G\nalways say Plain\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    const CMatingPrediction p = Evaluate(g.Section(), "O,o A,a", "O A,a");
    const auto& row = p.GetRow(0);
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(std::string(row[0].text.GetString()), "Plain");
    EXPECT_NEAR(row[0].probability, 1.0, 1e-12);
}

// Three summary entries that differ only in a sex suffix, "Plain (F)", "Plain (M)" and
// "Plain", are one description: the first takes in both later ones, not only the next.
// The rules write the suffixes themselves here, on outcomes of either sex, so the three
// entries stand in that order: AA, then Aa and aA, then aa, a quarter, a half, a quarter.
TEST(MatingPrediction, SummaryRowsMergeEveryLaterEqualEntry)
{
    InstallDefaultVocabulary();
    RebuildGeneticsSexSuffixes();
    const std::string female = GetGeneticsSexSuffix(kGeneticsFemale).GetString();
    const std::string male = GetGeneticsSexSuffix(kGeneticsMale).GetString();
    ASSERT_EQ(female, " (F)");
    ASSERT_EQ(male, " (M)");
    LoadedGenetics g("[genes G]\ngene A A,a\nalways goto Words\n"
                     "[rules Words]\nbaseon G\n"
                     "A,A say Plain" +
                     female + "\n" + "A,a say Plain" + male + "\n" + "a,a say Plain\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    const CMatingPrediction p = Evaluate(g.Section(), "A,a", "A,a");
    const auto& row = p.GetRow(0);
    ASSERT_EQ(row.size(), 1u) << row.size() << " entries, the first " << row[0].text.GetString();
    EXPECT_EQ(std::string(row[0].text.GetString()), "Plain");
    EXPECT_NEAR(row[0].probability, 1.0, 1e-12);
}

class ParentsCheck : public GeneticsAnimals {};

TEST_F(ParentsCheck, ReasonsWhyNoPredictionIsMade)
{
    CMatingPrediction p;
    EXPECT_EQ(std::string(CheckParentsGeneRules(&Register(), 0x100000, 0x100000, p).GetString()),
              kGeneticsUnavailableText);
    ASSERT_EQ(UseConfiguration("[genes G]\ngene A A,a\n[rules Rex]\nbaseon G\nusefor Breed=Rex\n"
                               "[genes H]\ngene A A,a\n[rules Other]\nbaseon H\nusefor Breed=Other\n"),
              "");
    const DWORD rexMother = Add(0, "A,a", "Rex");
    const DWORD rexFather = Add(1, "a,a", "Rex");
    const DWORD otherFather = Add(1, "a,a", "Other");
    const DWORD strayFather = Add(1, "a,a", "Stray");
    EXPECT_EQ(std::string(CheckParentsGeneRules(&Register(), 0x100000, rexFather, p).GetString()),
              ExpandedTerms("~mother~ not defined").GetString());
    EXPECT_EQ(std::string(CheckParentsGeneRules(&Register(), rexMother, 0x100000, p).GetString()),
              ExpandedTerms("~father~ not defined").GetString());
    EXPECT_EQ(std::string(CheckParentsGeneRules(&Register(), rexMother, otherFather, p).GetString()),
              ExpandedTerms("~mother~ and ~father~ use different genetic rules").GetString());
    const std::string stray = CheckParentsGeneRules(&Register(), rexMother, strayFather, p).GetString();
    EXPECT_EQ(stray.rfind("unable to determine gene rules for " + std::string(ExpandedTerms("~father~")), 0), 0u)
        << stray;
    EXPECT_EQ(std::string(CheckParentsGeneRules(&Register(), rexMother, rexFather, p).GetString()), "");
    EXPECT_EQ(p.GetOutcomeCount(), 2);
}

} // namespace
