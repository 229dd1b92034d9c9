/*
 * Checks genotype conditions from text to verdict: Parse turns text into an expression tree, and
 * Holds evaluates the latest tree against a genotype read with the same section. A call of Holds
 * therefore needs a successful Parse before it, which the tests assert. The other tests write
 * leaves back as text, evaluate a copied tree, and probe the limits on condition length and on
 * nested 'means' names.
 */
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_condition.h"
#include "tests/genetics/genetics_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ConditionLeaves : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(std::string(genetics.error.GetString()), ""); }
    const CGeneRulesSection& S() const { return genetics.Section(); }

    // The parse error, or "" with the condition kept for Holds.
    std::string Parse(const char* text, int options = PAIRLIST_ANY_ALLELE | PAIRLIST_RANGES)
    {
        CGenotypeConditionContext context;
        context.section = &S();
        context.sex = 2;
        context.options = options;
        ExpressionNode* root = nullptr;
        const CString error = ParseGenotypeCondition(text, root, context);
        // The fixture takes ownership of the root and frees the tree of the preceding Parse, so
        // one test can parse many conditions in turn.
        condition.reset(root);
        return error.GetString();
    }
    bool Holds(const char* genotype)
    {
        CAllelePairList list;
        EXPECT_EQ(Read(list, S(), genotype), "") << genotype;
        return EvaluateGenotypeCondition(condition.get(), S(), list);
    }

    // Both is defined through Agouti, so testing it follows one name into another. Declared before
    // condition, the section outlives the tree.
    LoadedGenetics genetics{kMixedGenes + std::string("A,- means Agouti\nAgouti and B,- means Both\n")};
    std::unique_ptr<ExpressionNode> condition;
};

TEST_F(ConditionLeaves, ConstantsNamesAndPatterns)
{
    ASSERT_EQ(Parse("TRUE"), "");
    EXPECT_TRUE(Holds("aa"));
    ASSERT_EQ(Parse("False"), "");
    EXPECT_FALSE(Holds("aa"));
    EXPECT_EQ(Parse("truth"), "unknown allele or range symbol 'truth'");

    ASSERT_EQ(Parse("A,-"), "");
    EXPECT_TRUE(Holds("Aa"));
    EXPECT_TRUE(Holds("AA"));
    EXPECT_TRUE(Holds("aA"));
    EXPECT_FALSE(Holds("aa"));
    EXPECT_FALSE(Holds("Bb")); // the genotype lacks the pattern's gene

    ASSERT_EQ(Parse("Both"), "");
    EXPECT_TRUE(Holds("Aa Bb"));
    EXPECT_FALSE(Holds("Aa bb"));
    // "not" binds tighter than "or": for "AA bb" this is (not Agouti) or bb, false or true.
    // Negating the whole "or" would give false there.
    ASSERT_EQ(Parse("not Agouti or bb"), "");
    EXPECT_TRUE(Holds("aa BB"));
    EXPECT_TRUE(Holds("AA bb"));
    EXPECT_FALSE(Holds("AA Bb"));
    // Names are exact: "agouti" is read as a pattern.
    EXPECT_EQ(Parse("agouti"), "unknown allele or range symbol 'agouti'");

    ASSERT_EQ(Parse("Weight=0-9"), "");
    EXPECT_TRUE(Holds("Weight=4"));
    EXPECT_FALSE(Holds("Weight=14"));
}

TEST_F(ConditionLeaves, LeavesWrittenBack)
{
    ASSERT_EQ(Parse("(A,- and not Both) or true or XB,!", PAIRLIST_ANY_ALLELE), "");
    std::vector<std::string> leaves;
    std::vector<const ExpressionNode*> stack = {condition.get()};
    while (!stack.empty()) {
        const ExpressionNode* node = stack.back();
        stack.pop_back();
        if (node->kind == ExpressionNode::kLeaf) {
            leaves.push_back(
                const_cast<ExpressionNode*>(node)->LeafText(const_cast<CGeneRulesSection*>(&S())).GetString());
            continue;
        }
        // The right child goes on the stack first so that the left is popped first, which lists
        // the leaves in the order of the text.
        if (node->right)
            stack.push_back(node->right);
        if (node->left)
            stack.push_back(node->left);
    }
    EXPECT_EQ(leaves, (std::vector<std::string>{"A-", "Both", "true", "XB!"}));
}

TEST_F(ConditionLeaves, ACopyTestsAsTheOriginal)
{
    ASSERT_EQ(Parse("Agouti and not bb"), "");
    std::unique_ptr<ExpressionNode> copy(CopyConditionTree(condition.get()));
    // The original is destroyed before the copy is evaluated, so a copy that shared nodes with it
    // would fail here.
    condition.reset();
    CAllelePairList genotype;
    ASSERT_EQ(Read(genotype, S(), "Aa Bb"), "");
    EXPECT_TRUE(EvaluateGenotypeCondition(copy.get(), S(), genotype));
    ASSERT_EQ(Read(genotype, S(), "Aa bb"), "");
    EXPECT_FALSE(EvaluateGenotypeCondition(copy.get(), S(), genotype));
}

TEST_F(ConditionLeaves, ConditionsAreBoundedInLengthAndNesting)
{
    std::string text = "Aa";
    // With the limit of 500, the loop runs 249 times and gives 1 + 2 * 249 = 499 words; the four
    // words added below make 503.
    for (int i = 1; i < kMaxConditionWords / 2; ++i)
        text += " or Aa";
    EXPECT_EQ(Parse(text.c_str()), "");
    text += " or Aa or Aa";
    EXPECT_EQ(Parse(text.c_str()), "condition has more than 500 words");

    std::string chain = kMixedGenes + std::string("Aa means N0\n");
    for (int i = 1; i <= kMaxMeansNesting; ++i)
        chain += "N" + std::to_string(i - 1) + " means N" + std::to_string(i) + "\n";
    LoadedGenetics deepest(chain);
    EXPECT_EQ(std::string(deepest.error.GetString()), "");
    LoadedGenetics deeper(chain + "N32 means N33\n");
    // N32 is the deepest name accepted, and one more definition on top of it is refused. The line
    // number also counts the lines of kMixedGenes, so a line added there shifts it.
    EXPECT_EQ(std::string(deeper.error.GetString()),
              "line 45, invalid expression 'N32' on 'means' line - 'N32' names 'means' definitions nested more "
              "than 32 deep");
}

} // namespace
