/*
 * Loads small gene configurations from text and compares the meiosis patterns found in the
 * section's linkage groups, for the mother's and the father's side separately. Groups 0 and 1
 * belong to the X-linked and Y-linked genes and exist even when empty; the autosomal groups follow
 * from 2. Genes are numbered from 1 in the order of their statements, and a minus sign marks a
 * gene taken from the other chromosome copy than the group's first gene. Faulty linkage shows as
 * an error text from loading, so each test looks at that text before it reads any group.
 */
#include "genetics/rules/linkage_groups.h"
#include "tests/genetics/genetics_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Expected {
    std::vector<int> genes;
    double probability;
};

// The order of the patterns counts, not just their content. The size check ends this helper early,
// so the loop does not index past the shorter list.
void ExpectPatterns(const std::vector<CMeiosisPattern>& patterns, const std::vector<Expected>& expected)
{
    ASSERT_EQ(patterns.size(), expected.size());
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(patterns[i].genes, expected[i].genes);
        EXPECT_NEAR(patterns[i].probability, expected[i].probability, 1e-12);
    }
}

// Loading has already happened when the object was constructed; this only fetches the error text,
// which is empty on success.
std::string Load(LoadedGenetics& genetics)
{
    return genetics.error.GetString();
}

TEST(LinkageGroups, UnlinkedGenesAreGroupsOfOne)
{
    LoadedGenetics genetics("[genes G]\ngene A A,a\ngene B B,b\npolygene W ranges=0,S,1\n");
    ASSERT_EQ(Load(genetics), "");
    const CLinkageGroups& groups = genetics.Section().m_linkage;
    ASSERT_EQ(groups.GetGroupCount(), 4); // two empty sex groups, A, B
    EXPECT_EQ(groups.GetSlotCount(), 3);
    // An empty sex group still holds one pattern, without genes and with probability 1. The
    // polygene W gets no group of its own.
    ExpectPatterns(groups.female[0], {{{}, 1.0}});
    ExpectPatterns(groups.male[1], {{{}, 1.0}});
    ExpectPatterns(groups.female[2], {{{1}, 1.0}});
    ExpectPatterns(groups.male[3], {{{2}, 1.0}});
    EXPECT_EQ(genetics.Section().m_evaluation.motherCopies[0].size(), 4u); // genes 0..3
    EXPECT_EQ(genetics.Section().m_evaluation.fixedSlots.size(), 3u);
}

TEST(LinkageGroups, AChainOfThreeGivesItsPatternsInOrder)
{
    // a, b, c with h1 = 0.1 (a to b) and h2 = 0.2 (b to c) in female meiosis; the male
    // crossovers are 0.3 and 0.2.
    LoadedGenetics genetics("[genes G]\ngene a A1,a1\ngene b B1,b1\ngene c C1,c1\nlink a b 10 30\nlink b c 20\n");
    ASSERT_EQ(Load(genetics), "");
    const CLinkageGroups& groups = genetics.Section().m_linkage;
    ASSERT_EQ(groups.GetGroupCount(), 3);
    const double h1 = 0.1, h2 = 0.2;
    // Each of the two gaps is crossed or not, which gives four patterns. The gap a to b changes
    // fastest, and two crossovers bring c back to the first copy, hence the positive 3. The
    // probabilities are 0.72, 0.08, 0.18 and 0.02, adding up to 1.
    ExpectPatterns(groups.female[2],
                   {{{1, 2, 3}, (1 - h1) * (1 - h2)},
                    {{1, -2, -3}, h1 * (1 - h2)},
                    {{1, 2, -3}, (1 - h1) * h2},
                    {{1, -2, 3}, h1 * h2}});
    // The second number of a link is the male percentage; "link b c 20" has only one, which serves
    // both sexes.
    const double m1 = 0.3;
    ExpectPatterns(groups.male[2],
                   {{{1, 2, 3}, (1 - m1) * (1 - h2)},
                    {{1, -2, -3}, m1 * (1 - h2)},
                    {{1, 2, -3}, (1 - m1) * h2},
                    {{1, -2, 3}, m1 * h2}});
}

TEST(LinkageGroups, ALinkedPairFromTheTestConfiguration)
{
    LoadedGenetics genetics(GeneticsDataFile("linked_pair.txt"));
    ASSERT_EQ(Load(genetics), "");
    const CGeneRulesSection& s = genetics.Section();
    const CGeneDefinition* c = s.FindGeneDefinition("C");
    ASSERT_NE(c, nullptr);
    // The link is stored with the first gene named, C, while E is only marked as a target.
    EXPECT_EQ(c->m_nLinkedGene, s.FindGene("E"));
    EXPECT_DOUBLE_EQ(c->m_dFemaleCrossover, 0.125);
    EXPECT_DOUBLE_EQ(c->m_dMaleCrossover, 0.125);
    EXPECT_TRUE(s.FindGeneDefinition("E")->m_bLinkTarget);
    const CLinkageGroups& groups = s.m_linkage;
    ASSERT_EQ(groups.GetGroupCount(), 4); // C-E and F
    ExpectPatterns(groups.female[2], {{{1, 2}, 0.875}, {{1, -2}, 0.125}});
    ExpectPatterns(groups.female[3], {{{3}, 1.0}});
}

TEST(LinkageGroups, CrossoversOutsideZeroToOneAreClamped)
{
    LoadedGenetics genetics("[genes G]\ngene a A1,a1\ngene b B1,b1\ngene c C1,c1\ngene d D1,d1\n"
                            "link a b 150\nlink c d -20\n");
    ASSERT_EQ(Load(genetics), "");
    const CLinkageGroups& groups = genetics.Section().m_linkage;
    // 150 percent counts as 1 and -20 as 0, without an error. A pattern of probability 0 stays in
    // the list.
    ExpectPatterns(groups.female[2], {{{1, 2}, 0.0}, {{1, -2}, 1.0}});
    ExpectPatterns(groups.female[3], {{{3, 4}, 1.0}, {{3, -4}, 0.0}});
}

TEST(LinkageGroups, ChainsOfOneSexLinkageShareAGroupJoinedWithoutCrossover)
{
    // X-linked a to b with h, and c alone: one group a, b, c with crossovers (h, 0).
    LoadedGenetics genetics("[genes G]\ngene a A1,a1\ngene b B1,b1\ngene c C1,c1\ngene d D1,d1\n"
                            "link a b 25\nX-link a b c\nY-link d\n");
    ASSERT_EQ(Load(genetics), "");
    const CLinkageGroups& groups = genetics.Section().m_linkage;
    ASSERT_EQ(groups.GetGroupCount(), 2);
    // Joining c with crossover 0 still doubles the patterns: the two in which c changes copy have
    // probability 0.
    ExpectPatterns(groups.female[0], {{{1, 2, 3}, 0.75}, {{1, -2, -3}, 0.25}, {{1, 2, -3}, 0.0}, {{1, -2, 3}, 0.0}});
    ExpectPatterns(groups.female[1], {{{4}, 1.0}});
}

TEST(LinkageGroups, LinkageErrors)
{
    struct Case {
        const char* statements;
        const char* error;
    };
    // A gene may be the target of one link only, and a chain must have a beginning, so a circle or
    // a link to itself is refused. When the genes are sex-linked, the message names that linkage
    // instead.
    const Case cases[] = {
        {"link a c 10\nlink b c 10\n", "gene linkage error"},
        {"link a b 10\nlink b c 10\nlink c a 10\n", "gene linkage error"},
        {"link a a 10\n", "gene linkage error"},
        {"link a c 10\nlink b c 10\nX-link a b c\n", "error in shared sex gene linkage"},
        {"link a c 10\nlink b c 10\nY-link a b c\n", "error in unshared sex gene linkage(2)"},
        // a circle of sex-linked genes is as faulty as an autosomal one
        {"link a b 10\nlink b a 10\nX-link a b\n", "error in shared sex gene linkage"},
        {"link a b 10\nlink b c 10\nlink c a 10\nY-link a b c\n", "error in unshared sex gene linkage(2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statements);
        LoadedGenetics genetics(std::string("[genes G]\ngene a A1,a1\ngene b B1,b1\ngene c C1,c1\n") + c.statements);
        EXPECT_EQ(Load(genetics), c.error);
    }
}

TEST(LinkageGroups, AGroupLongerThanTheLimitIsRefused)
{
    std::string text = "[genes G]\n";
    // The loop runs to the limit inclusive, so there is one gene more than a group may hold; g16
    // stays unlinked in the first configuration.
    for (int i = 0; i <= kMaxLinkageGroupGenes; ++i)
        text += "gene g" + std::to_string(i) + " A" + std::to_string(i) + ",a" + std::to_string(i) + "\n";
    std::string xlink = "X-link";
    for (int i = 0; i < kMaxLinkageGroupGenes; ++i)
        xlink += " g" + std::to_string(i);
    LoadedGenetics sixteen(text + xlink + "\n");
    EXPECT_EQ(Load(sixteen), "");
    // Sixteen genes have 15 gaps with two choices each, which makes 32768 patterns.
    EXPECT_EQ(sixteen.Section().m_linkage.female[0].size(), 1u << (kMaxLinkageGroupGenes - 1));
    LoadedGenetics seventeen(text + xlink + " g16\n");
    EXPECT_EQ(Load(seventeen),
              "gene linkage error: 17 genes are passed on together with gene 'g0', more than the 16 allowed");
}

} // namespace
