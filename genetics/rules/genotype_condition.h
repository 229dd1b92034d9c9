// Conditions over a genotype, as rules and the genotype selector's "if" clauses write them:
// "not", "and", "or" and brackets over leaves. A leaf is "true", "false", the name of an
// earlier "means" rule (standing for its condition) or a genotype pattern, which holds when
// the individual's genotype matches it.
#pragma once

#include "genetics/rules/allele_pairs.h"
#include "platform/base/cstring.h"
#include "values/text/selection_expression.h"

class CGeneRulesSection;

// What the leaves of one condition are read against.
struct CGenotypeConditionContext {
    const CGeneRulesSection* section = nullptr;
    int sex = 2;     // the sex patterns are read for
    int options = 0; // the options of ParseAllelePairList
};

class CGenotypeCondition : public ExpressionNode {
public:
    CGenotypeCondition() = default;

    // context: a CGenotypeConditionContext.
    CString ParseLeaf(const char* token, void* context) override;
    // context: the CGeneRulesSection.
    CString LeafText(void* context) override;
    // context: the CGeneRulesSection; object: the CAllelePairList of the genotype.
    BOOL TestLeaf(void* context, void* object) override;

    // A copy of the leaf's own data (not its operands).
    CGenotypeCondition* CloneLeaf() const;

    CAllelePairList m_pattern;
    CString m_strMeansName;
    BOOL m_bConstant = FALSE;
    int m_nConstantValue = 0;
    // For a name: how deeply "means" names nest beneath it, this one included.
    int m_nMeansDepth = 0;
};

// The leaf factory of the expression parser.
ExpressionNode* CreateRuleConditionLeaf();

// A condition is at most this many words, and "means" names nest at most this deep, so that
// no condition can exhaust the stack when it is copied, tested or deleted.
constexpr int kMaxConditionWords = 500;
constexpr int kMaxMeansNesting = 32;

// Parses a condition; an error text, empty when root holds the tree (owned by the caller).
CString ParseGenotypeCondition(const char* text, ExpressionNode*& root, const CGenotypeConditionContext& context);
// How deeply the tree's "means" names nest (0 when it names none).
int GetConditionMeansDepth(const ExpressionNode* node);
// A deep copy of a condition tree (null for null).
ExpressionNode* CopyConditionTree(const ExpressionNode* node);
// Whether the condition holds for the genotype.
BOOL EvaluateGenotypeCondition(ExpressionNode* condition, const CGeneRulesSection& section,
                               const CAllelePairList& genotype);
