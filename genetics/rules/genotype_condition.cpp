/*
 * Builds, prints, copies and tests the condition trees that rules hang on. The expression parser
 * handles the operators and brackets and asks for a leaf through the factory; each leaf then
 * decides for itself whether it is a constant, a reference to a "means" rule or an allele pattern.
 * A reference keeps only the name, so testing it looks the rule's condition up in the section and
 * evaluates that tree in turn. The limits on words and nesting are enforced while parsing, which
 * bounds the recursion of the later walks.
 */
#include "genetics/rules/genotype_condition.h"

#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"

CString CGenotypeCondition::ParseLeaf(const char* token, void* context)
{
    const CGenotypeConditionContext& leafContext = *static_cast<const CGenotypeConditionContext*>(context);
    const CString text(token ? token : "");
    // LeafText and TestLeaf check the constant first, then the name, then the pattern, so both
    // marks must be reset before the token is classified.
    m_bConstant = FALSE;
    m_strMeansName.Empty();
    m_nMeansDepth = 0;
    if (text.CompareNoCase("true") == 0 || text.CompareNoCase("false") == 0) {
        m_bConstant = TRUE;
        m_nConstantValue = text.CompareNoCase("true") == 0 ? 1 : 0;
        return CString();
    }
    // Constants were tried before this, so a "means" rule called "true" could not be reached by
    // its name.
    if (const CGeneRule* rule = leafContext.section->FindMeansRule(text)) {
        // A rule of depth 31 gives this leaf depth 32, which is accepted; naming a rule of depth
        // 32 would give 33 and is refused.
        if (rule->meansDepth + 1 > kMaxMeansNesting)
            return GeneticsMessage("'%s' names 'means' definitions nested more than %d deep", text.GetString(),
                                   kMaxMeansNesting);
        m_strMeansName = text;
        m_nMeansDepth = rule->meansDepth + 1;
        return CString();
    }
    return ParseAllelePairList(m_pattern, *leafContext.section, text, leafContext.sex, leafContext.options);
}

CString CGenotypeCondition::LeafText(void* context)
{
    if (m_bConstant)
        return m_nConstantValue ? "true" : "false";
    if (!m_strMeansName.IsEmpty())
        return m_strMeansName;
    CAllelePairList pattern(m_pattern);
    return FormatGenotype(pattern, *static_cast<const CGeneRulesSection*>(context),
                          FORMAT_NOT_CARRIED | FORMAT_UNKNOWN_QUERY);
}

BOOL CGenotypeCondition::TestLeaf(void* context, void* object)
{
    if (m_bConstant)
        return m_nConstantValue;
    const CGeneRulesSection& section = *static_cast<const CGeneRulesSection*>(context);
    const CAllelePairList& genotype = *static_cast<const CAllelePairList*>(object);
    if (m_strMeansName.IsEmpty())
        return MatchGenotype(m_pattern, genotype, MATCH_ANY_ALLELE);
    ExpressionNode* condition = nullptr;
    // A name that yields no condition counts as holding, just as a null condition does in
    // EvaluateGenotypeCondition.
    if (!section.FindMeansCondition(m_strMeansName, &condition) || !condition)
        return TRUE;
    return EvaluateGenotypeCondition(condition, section, genotype);
}

CGenotypeCondition* CGenotypeCondition::CloneLeaf() const
{
    CGenotypeCondition* copy = new CGenotypeCondition;
    copy->m_pattern = m_pattern;
    copy->m_strMeansName = m_strMeansName;
    copy->m_bConstant = m_bConstant;
    copy->m_nConstantValue = m_nConstantValue;
    copy->m_nMeansDepth = m_nMeansDepth;
    return copy;
}

ExpressionNode* CreateRuleConditionLeaf()
{
    return new CGenotypeCondition;
}

CString ParseGenotypeCondition(const char* text, ExpressionNode*& root, const CGenotypeConditionContext& context)
{
    root = nullptr;
    int words = 0;
    bool inWord = false;
    // Each bracket counts as a word of its own, as does each run of other characters between
    // separators: "(Aa or not bb)" has 6.
    for (const char* p = text ? text : ""; *p; ++p) {
        const bool separator = *p == ' ' || (*p >= '\t' && *p <= '\r') || *p == '(' || *p == ')';
        if (*p == '(' || *p == ')')
            ++words;
        if (!separator && !inWord)
            ++words;
        inWord = !separator;
    }
    // The count comes before parsing, so an overlong condition never becomes a tree and root stays
    // null.
    if (words > kMaxConditionWords)
        return GeneticsMessage("condition has more than %d words", kMaxConditionWords);
    CGenotypeConditionContext leafContext = context;
    return ParseExpression(text ? text : "", root, &leafContext, CreateRuleConditionLeaf, '(', ')');
}

int GetConditionMeansDepth(const ExpressionNode* node)
{
    if (!node)
        return 0;
    // The type alone does not make a node a leaf; unless its kind says so too, its operands are
    // searched.
    if (const CGenotypeCondition* leaf = dynamic_cast<const CGenotypeCondition*>(node))
        if (node->kind == ExpressionNode::kLeaf)
            return leaf->m_nMeansDepth;
    const int left = GetConditionMeansDepth(node->left);
    const int right = GetConditionMeansDepth(node->right);
    return left > right ? left : right;
}

ExpressionNode* CopyConditionTree(const ExpressionNode* node)
{
    if (!node)
        return nullptr;
    const CGenotypeCondition* leaf = dynamic_cast<const CGenotypeCondition*>(node);
    ExpressionNode* copy = leaf ? leaf->CloneLeaf() : new ExpressionNode;
    // CloneLeaf leaves out the kind, the grouping and the operands, so they are set here for both
    // sorts of node.
    copy->kind = node->kind;
    copy->grouped = node->grouped;
    copy->left = CopyConditionTree(node->left);
    copy->right = CopyConditionTree(node->right);
    return copy;
}

BOOL EvaluateGenotypeCondition(ExpressionNode* condition, const CGeneRulesSection& section,
                               const CAllelePairList& genotype)
{
    if (!condition)
        return TRUE;
    // Evaluate takes untyped, non-const pointers, hence the casts; TestLeaf turns them back into
    // const references.
    return condition->Evaluate(const_cast<CGeneRulesSection*>(&section), const_cast<CAllelePairList*>(&genotype));
}
