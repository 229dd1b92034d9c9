// The gene frequency analysis: the worked example of three vivezuds AA, Aa and aa, pairs
// written in either order and with unknown alleles, a scope with an animal that has no
// genotype, sex-linked genes with a description limited to males, genes nobody lists, the
// order of the genotype slots and of the genes, and the one-line answers.
#include "genetics/analyses/gene_frequency.h"
#include "tests/genetics/analyses/analyses_fixture.h"
#include "ui/messages/progress_wnd.h"

namespace {

const char kCoat[] = "[genes Coat]\n"
                     "gene A A,a\n"
                     "gene b X,Y\n"
                     "gene B B,bb\n"
                     "polygene Weight places=0\n"
                     "[rules Any]\nbaseon Coat\nusefor all\n";

const char kOrange[] = "[genes Orange]\n"
                       "sexsystem xy\n"
                       "colourgene O O,o\n"
                       "X-link O\n"
                       "describe genotype O orange male\n"
                       "[rules Any]\nbaseon Orange\nusefor all\n";

class GeneFrequency : public GeneticAnalyses {
protected:
    int Gene(const char* name) { return Genes().FindGene(name); }
    std::string Run(const CRecordScope& scope, int sexFilter, std::vector<int> genes, int category = 1)
    {
        return DoGeneFrequencyAnalysis(Genes(), Register(), scope, sexFilter, FALSE, category, genes).GetString();
    }
};

// Two females AA and Aa and a male aa: each genotype a third of those seen, each allele half,
// and Hardy-Weinberg gives 1/4, 2 x 1/2 x 1/2 = 1/2 and 1/4.
TEST_F(GeneFrequency, ThreeAnimalsWorkedByHand)
{
    ASSERT_EQ(UseConfiguration(kCoat), "");
    const CRecordScope scope = Scope({Add(0, "AA"), Add(0, "Aa"), Add(1, "aa")});
    EXPECT_EQ(Run(scope, 2, {Gene("A")}),
              Terms("3 ~animals~ in sample\n"
                    "2 of which are ~females~ (66.6667%)\n"
                    "1 of which are ~males~ (33.3333%)\n"
                    "\nGENE A:\n"
                    "\nStatistics for ~animals~ of both sexes combined:\n"
                    "- gene A is seen in 3 ~animals~ of both sexes combined (100.0000% of those with ~genotypes~)\n"
                    "- allele frequencies amongst ~animals~ of both sexes combined:\n"
                    "   A: 3/6 = 50.0000%\n"
                    "   a: 3/6 = 50.0000%\n"
                    "- observed ~genotype~ frequencies amongst ~animals~ of both sexes combined:\n"
                    "   AA: 1/3 = 33.3333%\n"
                    "   Aa: 1/3 = 33.3333%\n"
                    "   aa: 1/3 = 33.3333%\n"
                    "- theoretical ~genotype~ frequencies if a Hardy-Weinberg equilibrium were to exist:\n"
                    "   AA: 25.0000%\n"
                    "   Aa: 50.0000%\n"
                    "   aa: 25.0000%\n"
                    "\nStatistics for ~males~:\n"
                    "- gene A is seen in 1 ~males~ (100.0000% of those with ~genotypes~)\n"
                    "- allele frequencies amongst ~males~:\n"
                    "   A: 0/2 = 0.0000%\n"
                    "   a: 2/2 = 100.0000%\n"
                    "- observed ~genotype~ frequencies amongst ~males~:\n"
                    "   aa: 1/1 = 100.0000%\n"
                    "\nStatistics for ~females~:\n"
                    "- gene A is seen in 2 ~females~ (100.0000% of those with ~genotypes~)\n"
                    "- allele frequencies amongst ~females~:\n"
                    "   A: 3/4 = 75.0000%\n"
                    "   a: 1/4 = 25.0000%\n"
                    "- observed ~genotype~ frequencies amongst ~females~:\n"
                    "   AA: 1/2 = 50.0000%\n"
                    "   Aa: 1/2 = 50.0000%\n"));
}

// A scope of four of which three have genotypes; "aA" counts as Aa; "-" alleles are counted
// apart, so the frequencies are given without and with them; every pair seen gets its line.
TEST_F(GeneFrequency, PairsInEitherOrderAndUnknownAllelesAreCounted)
{
    ASSERT_EQ(UseConfiguration(kCoat), "");
    const CRecordScope scope = Scope({Add(0, "aA"), Add(0, "-A"), Add(0, "A-"), Add(0, "")});
    const std::string report = Run(scope, 0, {Gene("A")});
    EXPECT_EQ(report.rfind(Terms("4 ~females~ in sample, of which 3 have ~genotypes~ (75.0000%)\n\nGENE A:\n"), 0), 0u)
        << report;
    // Alleles: A three times, a once, two unknown. Without the unknown: 3/4 and 1/4; with it
    // over 6: 3/6, 1/6 and 2/6. Hardy-Weinberg over 3/4 and 1/4: 9/16, 6/16, 1/16.
    const std::string both = Terms("~animals~ of both sexes combined");
    EXPECT_NE(report.find("- allele frequencies amongst " + both +
                          ", ignoring '?/-' - the 'unknown' allele:\n"
                          "   A: 3/4 = 75.0000%\n"
                          "   a: 1/4 = 25.0000%\n"
                          "- allele frequencies amongst " +
                          both +
                          ", including '?/-' - the 'unknown' allele:\n"
                          "   A: 3/6 = 50.0000%\n"
                          "   a: 1/6 = 16.6667%\n"
                          "   ? - Don't know: 2/6 = 33.3333%\n"
                          "- observed " +
                          Terms("~genotype~") + " frequencies amongst " + both +
                          ":\n"
                          "   Aa: 1/3 = 33.3333%\n"
                          "   A-: 2/3 = 66.6667%\n"
                          "- theoretical " +
                          Terms("~genotype~") +
                          " frequencies if a Hardy-Weinberg equilibrium were "
                          "to exist:\n"
                          "   AA: 56.2500%\n"
                          "   Aa: 37.5000%\n"
                          "   aa: 6.2500%\n"),
              std::string::npos)
        << report;
    // Only females were asked for: the males' section says the gene is not seen in them.
    EXPECT_NE(report.find(Terms("\nStatistics for ~males~:\n- this gene is not seen in ~males~\n\nStatistics for "
                                "~females~:\n")),
              std::string::npos)
        << report;
}

// Every genotype seen has its line whatever the order it was typed in, so the observed lines
// add up to the genes seen: "-O" is O with an unknown allele, "oO" is Oo, and a male's one
// copy of a gene on the X chromosome is a genotype of its own.
TEST_F(GeneFrequency, ObservedLinesAddUpToTheGenesSeen)
{
    ASSERT_EQ(UseConfiguration(kOrange), "");
    const CRecordScope scope = Scope({Add(0, "-O"), Add(0, "oO"), Add(1, "O"), Add(1, "o")});
    const std::string report = Run(scope, 2, {});
    const std::string both = Terms("~animals~ of both sexes combined");
    EXPECT_NE(report.find("- observed " + Terms("~genotype~") + " frequencies amongst " + both +
                          ":\n"
                          "   Oo: 1/4 = 25.0000%\n"
                          "   O-: 1/4 = 25.0000%\n"
                          "   O - orange male" +
                          Terms(" (~males~)") +
                          ": 1/4 = 25.0000%\n"
                          "   o: 1/4 = 25.0000%\n"
                          "- theoretical"),
              std::string::npos)
        << report;
}

// A sex-linked gene: (allele, no second copy) lines in both tables, the expected one the
// allele's own frequency; the description limited to males marks the line in the combined
// group and keeps it out of the females'.
TEST_F(GeneFrequency, SexLinkedGeneWithAMaleDescription)
{
    ASSERT_EQ(UseConfiguration(kOrange), "");
    const CRecordScope scope = Scope({Add(0, "OO"), Add(0, "Oo"), Add(1, "O"), Add(1, "o")});
    const std::string report = Run(scope, 2, {});
    // O: 2 + 1 + 1 = 4 of 6 copies, o: 2 of 6.
    const std::string males = Terms(" (~males~)");
    EXPECT_NE(report.find("   OO: 1/4 = 25.0000%\n"
                          "   Oo: 1/4 = 25.0000%\n"
                          "   O - orange male" +
                          males +
                          ": 1/4 = 25.0000%\n"
                          "   o: 1/4 = 25.0000%\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("   OO: 44.4444%\n"
                          "   Oo: 44.4444%\n"
                          "   oo: 11.1111%\n"
                          "   O - orange male" +
                          males +
                          ": 66.6667%\n"
                          "   o: 33.3333%\n"),
              std::string::npos)
        << report;
    const std::size_t females = report.find(Terms("\nStatistics for ~females~:\n"));
    ASSERT_NE(females, std::string::npos);
    EXPECT_EQ(report.find("orange male", females), std::string::npos) << report;
    const std::size_t malesAt = report.find(Terms("\nStatistics for ~males~:\n"));
    EXPECT_NE(report.find("   O - orange male: 1/2 = 50.0000%\n", malesAt), std::string::npos) << report;
}

// Genes come in the order of their names, byte by byte (capitals first); a gene nobody lists
// has only its heading and one line.
TEST_F(GeneFrequency, GenesInNameOrderAndAGeneNotSeen)
{
    ASSERT_EQ(UseConfiguration(kCoat), "");
    const CRecordScope scope = Scope({Add(1, "AA B,bb")});
    const std::string report = Run(scope, 2, {Gene("b"), Gene("B"), Gene("A")});
    const std::size_t a = report.find("\nGENE A:\n"), upper = report.find("\nGENE B:\n"),
                      lower = report.find("\nGENE b:\n");
    ASSERT_NE(lower, std::string::npos) << report;
    EXPECT_LT(a, upper);
    EXPECT_LT(upper, lower);
    EXPECT_EQ(report.substr(lower), Terms("\nGENE b:\n- this gene is not seen in ~animals~ of either sex\n"));
    // "B" and "bb" run together without doubt.
    EXPECT_NE(report.find("   Bbb: 1/1 = 100.0000%\n"), std::string::npos) << report;
    // Category 1 takes every discrete gene, never the polygene.
    const std::string all = Run(scope, 2, {}, 1);
    EXPECT_EQ(all.find("GENE Weight"), std::string::npos);
    EXPECT_NE(all.find("\nGENE b:\n"), std::string::npos);
}

// The slots of a gene's genotypes: each allele with itself and the later ones, then with the
// unknown allele; a sex-linked gene's single copies last.
TEST_F(GeneFrequency, GenotypeSlotsInReportOrder)
{
    ASSERT_EQ(UseConfiguration(kOrange), "");
    const CGeneRulesSection& genes = Genes();
    UINT big = 0, small = 0;
    ASSERT_EQ(genes.LookupSymbol("O", 0, &big), "");
    ASSERT_EQ(genes.LookupSymbol("o", 0, &small), "");
    CGenotypeSlotMap map;
    int next = 0;
    AddGenePairsToMap(map, next, genes, genes.FindGene("O"));
    const std::pair<std::pair<UINT, UINT>, int> expected[] = {
        {{big, big}, 0},
        {{big, small}, 1},
        {{big, kUnknownAllele}, 2},
        {{small, small}, 3},
        {{small, kUnknownAllele}, 4},
        {{big, kNotCarriedAllele}, 5},
        {{small, kNotCarriedAllele}, 6},
    };
    EXPECT_EQ(next, 7);
    for (const auto& e : expected)
        EXPECT_EQ(map.at(GenotypeKey(e.first.first, e.first.second)), e.second) << e.second;
    EXPECT_EQ(GenotypeKey(3, 0xFFFE), 0x3FFFEu);
    // A key stored again takes the new slot.
    AddAllelePairToMap(map, next, big, big);
    EXPECT_EQ(map.at(GenotypeKey(big, big)), 7);

    UINT first = small, second = big;
    NormaliseAllelePairOrder(genes, genes.FindGene("O"), first, second);
    EXPECT_EQ(std::make_pair(first, second), std::make_pair(big, small));
    first = kNotCarriedAllele, second = kUnknownAllele;
    NormaliseAllelePairOrder(genes, genes.FindGene("O"), first, second);
    EXPECT_EQ(std::make_pair(first, second), std::make_pair(kUnknownAllele, kNotCarriedAllele));
}

TEST_F(GeneFrequency, OneLineAnswers)
{
    const LoadedGenetics loaded(kCoat);
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(DoGeneFrequencyAnalysis(loaded.Section(), Register(), CRecordScope(), 2, FALSE, 1, {}),
              GetCurrentGeneticsUnavailableText());
    EXPECT_FALSE(GetCurrentGeneticsUnavailableText().IsEmpty());
    ASSERT_EQ(UseConfiguration(kCoat), "");
    const DWORD bare = Add(0, "");
    const DWORD male = Add(1, "AA");
    EXPECT_EQ(Run(Scope({male}), 2, {}, 7), "No genes available in selected category");
    EXPECT_EQ(Run(Scope({male}), 2, {}, 9), "No genes available in selected category");
    EXPECT_EQ(Run(Scope({}), 2, {}, 1), "No data to analyse");
    EXPECT_EQ(Run(Scope({bare}), 2, {}, 1), "No data to analyse");
    EXPECT_EQ(Run(Scope({male}), 0, {}, 1), "No data to analyse"); // the filter leaves him out

    CProgressWnd progress;
    ASSERT_TRUE(progress.Begin(nullptr, IDI_PROGRESS, nullptr, "", PWO_BAR | PWO_CANCEL));
    progress.m_bCancelled = TRUE;
    EXPECT_EQ(std::string(
                  DoGeneFrequencyAnalysis(Genes(), Register(), Scope({male}), 2, FALSE, 1, {}, &progress).GetString()),
              "Cancelled\n");
    progress.End();
}

} // namespace
