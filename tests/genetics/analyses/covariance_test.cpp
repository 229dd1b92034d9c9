// Covariance between relatives and between traits: the statistics of hand-worked samples,
// the parent kept before the child, each pair of siblings once however often it is found
// (also across the chunks the pairs are reduced in), the correlation and heritability that
// cannot be computed when the values do not vary, and no temporary file left behind.
#include "core/containers/bit_array.h"
#include "core/containers/paged_array.h"
#include "core/files/text_files.h"
#include "genetics/analyses/covariance.h"
#include "genetics/rules/genotype_condition.h"
#include "tests/genetics/analyses/analyses_fixture.h"
#include "ui/messages/progress_wnd.h"

#include <filesystem>
#include <memory>

namespace {

const char kSizes[] = "[genes Size]\n"
                      "gene A A,a\n"
                      "polygene Weight places=0\n"
                      "polygene Length places=0\n"
                      "[rules Any]\nbaseon Size\nusefor all\n";

class Covariance : public GeneticAnalyses {
protected:
    void SetUp() override
    {
        GeneticAnalyses::SetUp();
        ASSERT_EQ(UseConfiguration(kSizes), "");
    }
    std::string Relatives(const CRecordScope& scope, int relation, const char* polygene = "Weight",
                          ExpressionNode* expression = nullptr, CProgressWnd* progress = nullptr)
    {
        return CovarianceBetweenRelatives(Genes(), Register(), scope, 2, FALSE, relation, polygene, expression,
                                          progress)
            .GetString();
    }
    // Files left in the private temporary folder.
    static int TemporaryFiles()
    {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(TempFilesFolder().GetString()))
            ++n;
        return n;
    }
};

// Ten records of which four have both polygenes: A 1, 2, 3, 4 and B 2, 1, 4, 3. Means 2.5;
// squares 5 and 5, products 3; over 3: variances 5/3, covariance 1, correlation 3/5.
TEST_F(Covariance, TraitsOfFourOfTenRecords)
{
    const CRecordScope scope = Scope({Add(0, "Weight=1 Length=2"), Add(1, "Weight=7"), Add(0, "Weight=2 Length=1"),
                                      Add(0, ""), Add(1, "Weight=3 Length=4"), Add(2, "Weight=5 Length=5"),
                                      Add(1, "Weight=4 Length=3"), Add(0, "Length=9"), Add(0, "A,a"), Add(1, "")});
    EXPECT_EQ(
        std::string(CovarianceBetweenTraits(Genes(), Register(), scope, 2, FALSE, "Weight", nullptr, "Length", nullptr)
                        .GetString()),
        "Sample size: 4/10 (40.00% )\n"
        "Mean A: 2.5\n"
        "Variance A: 1.666667\n"
        "Standard Deviation A: 1.290994\n"
        "Mean B: 2.5\n"
        "Variance B: 1.666667\n"
        "Standard Deviation B: 1.290994\n"
        "Covariance: 1\n"
        "Correlation coefficient: 0.6\n");
    // An unknown polygene gives no values at all.
    EXPECT_EQ(
        std::string(CovarianceBetweenTraits(Genes(), Register(), scope, 2, FALSE, "Weight", nullptr, "Girth", nullptr)
                        .GetString()),
        "Insufficient samples to compute covariance\n");
}

// An expression trait is 100 or 0: half of the animals carry A, so its mean reads 50.
TEST_F(Covariance, ExpressionTraitReadsAsAPercentage)
{
    ExpressionNode* root = nullptr;
    CGenotypeConditionContext context;
    context.section = &Genes();
    context.options = 3;
    ASSERT_EQ(ParseGenotypeCondition("A,-", root, context), "");
    std::unique_ptr<ExpressionNode> carriesA(root);
    const CRecordScope scope =
        Scope({Add(0, "A,a Weight=1"), Add(0, "a,a Weight=2"), Add(1, "A,A Weight=3"), Add(1, "a,a Weight=4")});
    const std::string report =
        CovarianceBetweenTraits(Genes(), Register(), scope, 2, FALSE, "", carriesA.get(), "Weight", nullptr)
            .GetString();
    EXPECT_EQ(report.rfind("Sample size: 4/4 (100.00%)\nMean A: 50\nVariance A: 3333.333333\n", 0), 0u) << report;
}

// Three pairs of parent and child: 10 with 12 and 14 (his), 20 with 18 (hers). The parent is
// A although the children were entered first and have the smaller numbers.
TEST_F(Covariance, ChildrenKeepTheParentFirst)
{
    const DWORD c1 = AddLinked(0, "Weight=12"), c2 = AddLinked(1, "Weight=14"), c3 = AddLinked(0, "Weight=18");
    const DWORD father = AddLinked(1, "Weight=10"), mother = AddLinked(0, "Weight=20"),
                unsexed = AddLinked(2, "Weight=30");
    SetParents(c1, 0x100000, father);
    SetParents(c2, 0x100000, father);
    SetParents(c3, mother, unsexed);
    const int before = TemporaryFiles();
    // Means 40/3 and 44/3; squares 200/3 and 56/3, products 100/3; over 2.
    EXPECT_EQ(Relatives(Scope({c1, father, c2, mother, c3, unsexed}), RelationChildren),
              "Sample size: 3/3 (100.00%)\n"
              "Mean A: 13.333333\n"
              "Variance A: 33.333333\n"
              "Standard Deviation A: 5.773503\n"
              "Mean B: 14.666667\n"
              "Variance B: 9.333333\n"
              "Standard Deviation B: 3.05505\n"
              "Covariance: 16.666667\n"
              "Correlation coefficient: 0.944911\n"
              "Narrow-sense heritability estimate h2=1.889822\n");
    EXPECT_EQ(TemporaryFiles(), before);
}

// Three full siblings of 10, 12 and 14: each finds the other two, yet each pair counts once.
// As listed the pairs (10,12), (10,14), (12,14) correlate at 0.5; taken both ways about the
// mean 12 the products add to -8 and the squares to 16, so the heritability rests on -0.5.
TEST_F(Covariance, SiblingPairsOnceWithTheIntraclassCorrelation)
{
    const DWORD father = AddLinked(1, "Weight=1"), mother = AddLinked(0, "Weight=1");
    const DWORD s1 = AddLinked(0, "Weight=10", mother, father);
    const DWORD s2 = AddLinked(1, "Weight=12", mother, father);
    const DWORD s3 = AddLinked(0, "Weight=14", mother, father);
    const std::string full = Relatives(Scope({s1, s2, s3}), RelationFullSiblings);
    EXPECT_EQ(full.rfind("Sample size: 3/3 (100.00%)\n", 0), 0u) << full;
    EXPECT_NE(full.find("Correlation coefficient: 0.5\n"
                        "Intraclass correlation coefficient: -0.5\n"
                        "Broad-sense heritability estimate H2=-1\n"),
              std::string::npos)
        << full;
    for (int relation : {RelationAllSiblings, RelationFatherSideSiblings, RelationMotherSideSiblings}) {
        const std::string report = Relatives(Scope({s1, s2, s3}), relation);
        EXPECT_EQ(report.rfind("Sample size: 3/3 (100.00%)\n", 0), 0u) << relation << report;
        EXPECT_EQ(report.find("Broad-sense"), std::string::npos);
        EXPECT_EQ(report.find("Narrow-sense") != std::string::npos, relation != RelationAllSiblings) << report;
    }
    EXPECT_NE(Relatives(Scope({s1, s2, s3}), RelationMotherSideSiblings).find("h2=-2\n"), std::string::npos);
    // Full siblings are no half siblings; and parents without children in the scope give none.
    EXPECT_EQ(Relatives(Scope({s1, s2, s3}), RelationHalfSiblings), "Insufficient samples\n");
    EXPECT_EQ(Relatives(Scope({father, mother}), RelationFullSiblings), "Insufficient samples\n");
}

// Equal values: no correlation and no heritability can be read from them.
TEST_F(Covariance, NoVariationCannotBeComputed)
{
    const DWORD father = AddLinked(1, "Weight=5");
    const DWORD a = AddLinked(0, "Weight=5", 0x100000, father), b = AddLinked(0, "Weight=5", 0x100000, father),
                c = AddLinked(1, "Weight=5", 0x100000, father);
    const std::string children = Relatives(Scope({father}), RelationChildren);
    EXPECT_NE(children.find("Standard Deviation A: 0\n"), std::string::npos) << children;
    EXPECT_NE(children.find("Covariance: 0\nCorrelation coefficient: cannot be computed\n"
                            "Narrow-sense heritability estimate h2: cannot be computed\n"),
              std::string::npos)
        << children;
    const std::string half = Relatives(Scope({a, b, c}), RelationFatherSideSiblings);
    EXPECT_EQ(half.find("h2="), std::string::npos) << half;
    EXPECT_NE(half.find("Narrow-sense heritability estimate h2: cannot be computed\n"), std::string::npos) << half;
}

// 300 children of one father: each finds 299 father-side siblings, 89,700 pairs written, so
// the two occurrences of a pair often fall into different chunks; 300 x 299 / 2 remain.
TEST_F(Covariance, PairsReducedAcrossChunks)
{
    const DWORD father = AddLinked(1, "");
    std::vector<DWORD> children;
    for (int i = 0; i < 300; ++i)
        children.push_back(AddLinked(i % 2, i % 3 ? "Weight=4" : "Weight=7", 0x100000, father));
    m_scopeRecords.RemoveAll();
    for (DWORD c : children)
        m_scopeRecords.Add(c);
    const std::string report = Relatives(CRecordScope(&Register(), &m_scopeRecords), RelationFatherSideSiblings);
    EXPECT_EQ(report.rfind("Sample size: 44850/44850 (100.00%)\n", 0), 0u) << report.substr(0, 200);
}

TEST_F(Covariance, CancelledWhileIdentifyingRelativesLeavesNoFile)
{
    const DWORD father = AddLinked(1, "Weight=1");
    AddLinked(0, "Weight=2", 0x100000, father);
    const int before = TemporaryFiles();
    CProgressWnd progress;
    ASSERT_TRUE(progress.Begin(nullptr, IDI_PROGRESS, nullptr, "", PWO_BAR | PWO_CANCEL));
    progress.m_bCancelled = TRUE;
    EXPECT_EQ(Relatives(Scope({father}), RelationChildren, "Weight", nullptr, &progress), "Cancelled\n");
    EXPECT_EQ(std::string(CovarianceBetweenTraits(Genes(), Register(), Scope({father}), 2, FALSE, "Weight", nullptr,
                                                  "Weight", nullptr, &progress)
                              .GetString()),
              "Cancelled\n");
    progress.End();
    EXPECT_EQ(TemporaryFiles(), before);
}

TEST(RecordPairs, SortedAsUnsignedNumbersAndRepeatsDropped)
{
    CRecordPair pairs[] = {{0x80000000u, 1}, {1, 2}, {1, 1}, {1, 2}, {0x80000000u, 1}, {2, 0}};
    SortRecordPairs(pairs, 6);
    const std::size_t n = RemoveDuplicateRecordPairs(pairs, 6);
    ASSERT_EQ(n, 4u);
    const CRecordPair expected[] = {{1, 1}, {1, 2}, {2, 0}, {0x80000000u, 1}};
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(pairs[i].first, expected[i].first) << i;
        EXPECT_EQ(pairs[i].second, expected[i].second) << i;
    }
}

// Pairs (1,3), (4,6), (2,2) both ways about the mean 3: products 2 x (0 + 3 + 1) = 8 over
// squares 4 + 10 + 2 = 16.
TEST(SampleStatistics, IntraclassCorrelationAndTooFewSamples)
{
    CBitArray samples;
    samples.SetSize(4);
    CPagedArray values;
    values.SetSize(sizeof(double), 8, 4096, TRUE);
    const double data[] = {1, 3, 4, 6, 2, 2, 99, 99};
    for (DWORD i = 0; i < 8; ++i)
        *reinterpret_cast<double*>(values.ElementAt(i)) = data[i];
    samples.SetBit(0, TRUE);
    double covariance = 7, correlation = 7;
    EXPECT_EQ(WriteSampleStatistics(samples, values, &covariance, &correlation), "");
    EXPECT_EQ(covariance, 0.0);
    EXPECT_EQ(correlation, 0.0);
    samples.SetBit(1, TRUE);
    samples.SetBit(2, TRUE);
    double r = 0;
    ASSERT_TRUE(IntraclassCorrelation(samples, values, r));
    EXPECT_DOUBLE_EQ(r, 0.5);
}

} // namespace
