// The gene probability analysis over a set of vivezuds: probabilities worked by hand from
// their own genotypes and the background frequency, the order and its header, the sex
// filter with the singular name, polygene estimates as plain numbers, an empty set, no
// configuration, and Cancel.
#include "genetics/analyses/gene_probability_analysis.h"
#include "genetics/rules/gene_inheritance.h"
#include "records/common/record_scope.h"
#include "store/records/record_number_array.h"
#include "tests/genetics/genetics_animals_fixture.h"
#include "ui/messages/progress_wnd.h"
#include "values/terms_service.h"

namespace {

// A is a quarter of the background population's alleles.
const char kGenes[] = "[genes G]\ngene A A:25%,a\npolygene Weight places=1 default=15\n"
                      "[rules R]\nbaseon G\nusefor all\n";

class GeneProbabilityAnalysisTest : public GeneticsAnimals {
protected:
    DWORD Named(const char* name, int sex, const char* genotype, DWORD mother = 0x100000, DWORD father = 0x100000)
    {
        const DWORD n = Add(sex, genotype, nullptr, mother, father);
        Animal(n).SetTextField(kAnimalFieldName, name);
        return n;
    }
    std::string Run(const std::vector<DWORD>& records, int sex, int mode, const char* polygene, const char* allele,
                    BOOL ascending = FALSE, CProgressWnd* progress = nullptr)
    {
        m_list.RemoveAll();
        for (DWORD n : records)
            m_list.Add(n);
        CRecordScope scope(&Register(), &m_list);
        return GeneProbabilityAnalysis(Register(), scope, sex, mode, polygene, allele, 3, ascending, progress)
            .GetString();
    }
    static std::string Words(const char* terms) { return ExpandedTerms(terms).GetString(); }

    CRecordNumberArray m_list;
};

TEST_F(GeneProbabilityAnalysisTest, AllelePresentGreatestFirst)
{
    ASSERT_EQ(UseConfiguration(kGenes), "");
    const DWORD aa = Named("Ash", 0, "a,a");
    const DWORD unknown = Named("Birch", 1, "");
    const DWORD big = Named("Cedar", 0, "A,A");
    const DWORD het = Named("Elm", 1, "A,a");
    // Birch has no genotype and no parents: each copy is A with the background 1/4, so
    // present is 1/4 + 1/4 - 1/16 = 43.75%.
    EXPECT_EQ(Run({aa, unknown, big, het}, 2, GENE_PRESENT, "", "A"),
              Words("~GeneProbabilityAnalysis~") + "\n\n" + Words("~Allele~") + " 'A' " + Words("~present~") +
                  "\n4 " + Words("~animals~") + ", " + Words("~descendingorder~") +
                  "\n\n100.00% Cedar\n100.00% Elm\n43.75%  Birch\n0.00%   Ash\n");
}

TEST_F(GeneProbabilityAnalysisTest, HeterozygousSmallestFirstAndTheSexFilter)
{
    ASSERT_EQ(UseConfiguration(kGenes), "");
    const DWORD big = Named("Cedar", 0, "A,A");
    const DWORD het = Named("Elm", 1, "A,a");
    const DWORD unknown = Named("Birch", 2, "");
    // Heterozygous for Birch: 1/4 + 1/4 - 2/16 = 37.5%.
    EXPECT_EQ(Run({het, big, unknown}, 2, GENE_HETEROZYGOUS, "", "A", TRUE),
              Words("~GeneProbabilityAnalysis~") + "\n\n" + Words("~Allele~") + " 'A' " + Words("~heterozygous~") +
                  "\n3 " + Words("~animals~") + ", " + Words("~ascendingorder~") +
                  "\n\n0.00%   Cedar\n37.50%  Birch\n100.00% Elm\n");
    // Only the males: one animal, named in the singular; the animal without a sex is left
    // out as well as the female.
    const std::string males = Run({het, big, unknown}, 1, GENE_HOMOZYGOUS, "", "A");
    EXPECT_NE(males.find("\n1 " + Words("~animal~") + ", "), std::string::npos) << males;
    EXPECT_NE(males.find("\n\n0.00%   Elm\n"), std::string::npos) << males;
    EXPECT_EQ(males.find("Cedar"), std::string::npos) << males;
    EXPECT_EQ(males.find("Birch"), std::string::npos) << males;
}

TEST_F(GeneProbabilityAnalysisTest, PolygeneEstimatesArePlainNumbers)
{
    ASSERT_EQ(UseConfiguration(kGenes), "");
    const DWORD mother = Named("Dam", 0, "Weight=10");
    const DWORD father = Named("Sire", 1, "Weight=15");
    const DWORD child = Named("Kit", 0, "", mother, father);
    const DWORD small = Named("Runt", 0, "Weight=3");
    // Kit: the mean of her parents, 12.5; Runt's own 3 fills its seven places with blanks.
    EXPECT_EQ(Run({small, child, father, mother}, 2, GENE_PRESENT, "Weight", ""),
              Words("~GeneProbabilityAnalysis~") + "\n\n" + Words("~Polygene~") + " 'Weight'\n4 " +
                  Words("~animals~") + ", " + Words("~descendingorder~") +
                  "\n\n15      Sire\n12.5    Kit\n10      Dam\n3       Runt\n");
}

TEST_F(GeneProbabilityAnalysisTest, EmptySetNoConfigurationAndCancel)
{
    const DWORD one = Named("Ash", 0, "A,a");
    EXPECT_EQ(Run({one}, 2, GENE_PRESENT, "", "A"), kGeneticsUnavailableText);
    ASSERT_EQ(UseConfiguration(kGenes), "");
    EXPECT_EQ(Run({}, 2, GENE_PRESENT, "", "A"),
              Words("~GeneProbabilityAnalysis~") + "\n\n" + Words("~Allele~") + " 'A' " + Words("~present~") +
                  "\n0 " + Words("~animals~") + ", " + Words("~descendingorder~") + "\n\n");
    // A progress window already cancelled: nothing is reported.
    CProgressWnd progress;
    progress.Begin(nullptr, IDI_PROGRESS, nullptr, "Analysing...", PWO_CANCEL | PWO_BAR);
    progress.m_bCancelled = TRUE;
    EXPECT_EQ(Run({one}, 2, GENE_PRESENT, "", "A", FALSE, &progress), "");
    progress.End();
}

} // namespace
