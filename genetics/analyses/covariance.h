// Quantitative genetics over a record scope: how strongly relatives share a trait (with the
// heritability estimate the relation gives) and how strongly two traits of the same animals
// go together. A trait is a polygene's value, or 100 / 0 for whether the genotype satisfies a
// genetic expression.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <cstddef>
#include <cstdint>

class CAllelePairList;
class CBitArray;
class CGeneRulesSection;
class CPagedArray;
class CProgressWnd;
class CRecordRegister;
class CRecordScope;
class ExpressionNode;

// The relations of CovarianceBetweenRelatives, in the order of the dialog's list.
enum RelativesRelation {
    RelationChildren = 0,
    RelationFullSiblings = 1,
    RelationAllSiblings = 2,
    RelationFatherSideSiblings = 3,
    RelationMotherSideSiblings = 4,
    RelationHalfSiblings = 5,
};

// Two record numbers, as the pair files hold them (8 bytes, little-endian): for children the
// parent first, for siblings the smaller number first.
struct CRecordPair {
    uint32_t first;
    uint32_t second;
};
static_assert(sizeof(CRecordPair) == 8);

// Ascending by the first number, then the second.
void SortRecordPairs(CRecordPair* pairs, std::size_t count);
// Drops each pair equal to the one before it; the new count.
std::size_t RemoveDuplicateRecordPairs(CRecordPair* pairs, std::size_t count);
// The pairs of relatives are reduced in chunks of this many before all are loaded.
constexpr std::size_t kRecordPairChunk = 50000;

// The trait's value in the genotype: with an expression 100 or 0 (always a value); else the
// polygene entry of the gene (a range by its midpoint); FALSE when the list has none.
BOOL GetTraitValue(const CGeneRulesSection& genes, const CAllelePairList& genotype, int gene,
                   ExpressionNode* expression, double& value);

// The statistics of the samples whose bit is set, A of sample i at element 2i of values and B
// at 2i + 1 (doubles): size, means, variances, standard deviations, covariance and
// correlation. Empty with fewer than two samples. When a standard deviation is 0 the
// correlation cannot be computed: the text says so and *correlationComputed is FALSE.
CString WriteSampleStatistics(const CBitArray& samples, const CPagedArray& values, double* covariance,
                              double* correlation, BOOL* correlationComputed = nullptr);

// The correlation of unordered pairs that does not depend on which member comes first: every
// pair taken in both orders (the intraclass correlation). FALSE when the values do not vary.
BOOL IntraclassCorrelation(const CBitArray& samples, const CPagedArray& values, double& correlation);

// The trait is the expression when one is given, else the polygene named (none when the name
// is empty or names no polygene). The report, or one line saying why there is none.
CString CovarianceBetweenRelatives(const CGeneRulesSection& genes, CRecordRegister& animals, const CRecordScope& scope,
                                   int sexFilter, BOOL includeAssumed, int relation, const char* polygene,
                                   ExpressionNode* expression, CProgressWnd* progress = nullptr);
CString CovarianceBetweenTraits(const CGeneRulesSection& genes, CRecordRegister& animals, const CRecordScope& scope,
                                int sexFilter, BOOL includeAssumed, const char* polygene1, ExpressionNode* expression1,
                                const char* polygene2, ExpressionNode* expression2, CProgressWnd* progress = nullptr);
