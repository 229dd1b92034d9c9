/*
 * Checks how selection text becomes an expression tree and how that tree is evaluated. Parsed
 * hands a text to ParseExpression with MakeLeaf as the source of leaves, and Describe turns the
 * resulting tree into a string, so the table tests compare plain strings. The evaluation test
 * keeps the tree and passes a set of true letters as the object. The log of tested leaves is
 * static and shared between trees, so it is cleared before an evaluation whose order is checked.
 */
#include "values/text/selection_expression.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A leaf that names a letter; the object under test is the set of true letters. Every test
// of a leaf is logged, so short-circuiting shows.
struct LetterLeaf : ExpressionNode {
    CString name;
    static inline std::string tested;
    CString ParseLeaf(const char* token, void*) override
    {
        // A non-empty return is the leaf's error, and ParseExpression hands that message back to
        // its caller.
        if (CString(token) == "bad")
            return "no such test";
        name = token;
        return CString();
    }
    CString LeafText(void*) override { return name; }
    BOOL TestLeaf(void*, void* object) override
    {
        tested += name.GetString();
        return static_cast<std::set<std::string>*>(object)->count(name.GetString()) != 0;
    }
};

ExpressionNode* MakeLeaf() { return new LetterLeaf; }

// Recurses through the operands; a not node has its operand in left. The grouped mark goes in
// front, so "a(b)" gives "or(a, grouped b)".
std::string Describe(ExpressionNode* node)
{
    if (!node)
        return "null";
    std::string text;
    switch (node->kind) {
    case ExpressionNode::kLeaf: text = node->LeafText(nullptr).GetString(); break;
    case ExpressionNode::kNot: text = "not(" + Describe(node->left) + ")"; break;
    case ExpressionNode::kOr: text = "or(" + Describe(node->left) + ", " + Describe(node->right) + ")"; break;
    case ExpressionNode::kAnd: text = "and(" + Describe(node->left) + ", " + Describe(node->right) + ")"; break;
    }
    return node->grouped ? "grouped " + text : text;
}

std::string Parsed(const char* text, CString* error = nullptr)
{
    ExpressionNode* root = nullptr;
    CString message = ParseExpression(text, root, nullptr, MakeLeaf);
    if (error)
        *error = message;
    std::string description = Describe(root);
    delete root;
    return description;
}

TEST(SelectionExpressions, Trees)
{
    // The words and and or have equal rank and join from left to right: "a or b and c" becomes
    // and(or(a, b), c). Neighbours without a joining word are joined by or, but by and when the
    // second starts with not.
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a"},
        {"a b", "or(a, b)"},
        {"a not b", "and(a, not(b))"},
        {"not a or b", "or(not(a), b)"},
        {"a or b and c", "and(or(a, b), c)"},
        {"a (b c)", "or(a, grouped or(b, c))"},
        {"a AND b", "and(a, b)"},
        {"a And b", "and(a, b)"},
        {"a(b)", "or(a, grouped b)"},
        {"", "null"},
        {"   ", "null"},
    };
    for (const auto& c : cases) {
        CString error;
        EXPECT_EQ(Parsed(c.first, &error), c.second) << c.first;
        EXPECT_TRUE(error.IsEmpty()) << c.first;
    }
    EXPECT_EQ(Parsed(nullptr), "null");
}

TEST(SelectionExpressions, Errors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"not not a", "unexpected 'not' seen"}, {"and a", "unexpected 'and' seen"},
        {"a and", "operand expected"},         {"not", "operand expected"},
        {"a )", "unexpected ')' seen"},        {") a", "unexpected ')' seen"},
        {"(a", "unexpected '(' seen"},         {"a ( )", "unexpected '(' seen"},
        {"(a and)", "operand expected"},       {"a bad", "no such test"},
    };
    for (const auto& c : cases) {
        CString error;
        // A failed parse leaves a null root, even in "a bad", where a good leaf came first.
        EXPECT_EQ(Parsed(c.first, &error), "null") << c.first;
        EXPECT_EQ(error, c.second) << c.first;
    }
}

TEST(SelectionExpressions, EvaluationShortCircuits)
{
    std::set<std::string> truths{"a"};
    ExpressionNode* root = nullptr;
    ASSERT_TRUE(ParseExpression("a or b", root, nullptr, MakeLeaf).IsEmpty());
    LetterLeaf::tested.clear();
    EXPECT_TRUE(root->Evaluate(nullptr, &truths));
    EXPECT_EQ(LetterLeaf::tested, "a");
    delete root;

    ASSERT_TRUE(ParseExpression("b and a", root, nullptr, MakeLeaf).IsEmpty());
    LetterLeaf::tested.clear();
    EXPECT_FALSE(root->Evaluate(nullptr, &truths));
    EXPECT_EQ(LetterLeaf::tested, "b");
    delete root;

    ASSERT_TRUE(ParseExpression("a not (b or c)", root, nullptr, MakeLeaf).IsEmpty());
    // True because a is in the set and neither b nor c is. Adding c turns the same tree false
    // without parsing again.
    EXPECT_TRUE(root->Evaluate(nullptr, &truths));
    truths.insert("c");
    EXPECT_FALSE(root->Evaluate(nullptr, &truths));
    delete root;
}

} // namespace
