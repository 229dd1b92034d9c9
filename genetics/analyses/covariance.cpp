/*
 * Computes means, variances, covariance and correlation over samples of two values, a sample being
 * either a pair of related animals or one animal with two traits. Pairs of relatives pass through
 * two temporary files, losing repeats on the way, before they are loaded together and turned into
 * trait values. Both analyses store sample i as a bit in a bit array and as elements 2i and 2i+1
 * of a paged array, and the statistics read those elements only where the bit is set. Failures and
 * cancelling come back as the report text.
 */
#include "genetics/analyses/covariance.h"

#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "core/containers/bit_array.h"
#include "core/containers/paged_array.h"
#include "core/files/file_types.h"
#include "core/files/text_files.h"
#include "core/text/value_text.h"
#include "genetics/analyses/analysis_genotypes.h"
#include "genetics/analyses/analysis_progress.h"
#include "genetics/rules/allele_pairs.h"
#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_condition.h"
#include "genetics/rules/genotype_description.h"
#include "genetics/rules/rules_section.h"
#include "platform/base/exceptions.h"
#include "platform/files/file.h"
#include "records/common/record_scope.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "values/dates/date_value.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the pair files are little-endian");

namespace {

// A standard deviation up to this size counts as zero, which keeps it from being used as a
// divisor. Where a variance is tested instead, the limit is the square, 2.5e-15.
constexpr double kZero = 5e-8;
constexpr DWORD kValueBlockBytes = 65536;

CString Number(double value)
{
    return FormatDoubleTrimmed(value, 0);
}

// The array must have been sized by MakeSampleSet, since the element is read as a double. The
// reference can be written through even though the array is const; SetSample and the statistics
// share this one accessor.
double& ValueAt(const CPagedArray& values, DWORD element)
{
    return *reinterpret_cast<double*>(values.ElementAt(element));
}

CString InsufficientMemory(unsigned long long bytes)
{
    return GeneticsMessage("Insufficient memory (%llu)\n", bytes);
}

// A pair file: a fresh private temporary file, removed when this goes, however the analysis
// ends. The file is closed before it is removed.
class PairFile {
public:
    CString Path() const { return m_temp.GetName(); }
    // Creates the file (it must not exist yet) for writing.
    BOOL Create()
    {
        m_temp.SetName("tmp");
        return m_file.Open(m_temp.GetName(), CFile::modeCreateNew | CFile::modeWrite | CFile::typeBinary);
    }
    BOOL OpenForReading() { return m_file.Open(m_temp.GetName(), CFile::modeRead | CFile::typeBinary); }
    // FALSE when the bytes could not all be written.
    BOOL Write(const CRecordPair* pairs, std::size_t count)
    {
        // CFile reports a failed write by throwing. The exception ends here as FALSE, so that the
        // analysis can close its files and return a message. Writing in chunks also keeps each
        // byte count within a UINT.
        try {
            while (count > 0) {
                const std::size_t n = std::min<std::size_t>(count, kRecordPairChunk);
                m_file.Write(pairs, UINT(n * sizeof(CRecordPair)));
                pairs += n;
                count -= n;
            }
            return TRUE;
        } catch (const CException&) {
            return FALSE;
        }
    }
    // FALSE unless exactly count pairs were read.
    BOOL Read(CRecordPair* pairs, std::size_t count)
    {
        try {
            while (count > 0) {
                const std::size_t n = std::min<std::size_t>(count, kRecordPairChunk);
                const UINT bytes = UINT(n * sizeof(CRecordPair));
                // Reading past the end of a file does not throw but returns fewer bytes, so a file
                // that is too short is caught by this comparison.
                if (m_file.Read(pairs, bytes) != bytes)
                    return FALSE;
                pairs += n;
                count -= n;
            }
            return TRUE;
        } catch (const CException&) {
            return FALSE;
        }
    }
    BOOL Close()
    {
        try {
            m_file.Close();
            return TRUE;
        } catch (const CException&) {
            // Abort closes the handle without throwing, so the object can be destroyed and its
            // file removed even after a failed Close.
            m_file.Abort();
            return FALSE;
        }
    }
    void Abort() { m_file.Abort(); }

private:
    CTempFile m_temp; // declared first: the file is closed before its name is removed
    CFile m_file;
};

// The codes passed in this file are 1 for opening to read, 2 for creating, 4 for closing, 5 for
// reading and 6 for writing.
CString FileFailure(int code, const PairFile& file)
{
    return FileErrorText(code, file.Path(), 0) + "\n";
}

// The polygene a trait names: 0 for an empty name, an unknown one or a discrete gene.
int ResolveTraitGene(const CGeneRulesSection& genes, const char* polygene, ExpressionNode* expression)
{
    // An expression takes precedence over a polygene name. With neither, the gene stays 0,
    // GetTraitValue then finds no value for any animal, and the analysis ends with too few
    // samples.
    if (expression || !polygene || !*polygene)
        return 0;
    const int gene = genes.FindGene(polygene);
    const CGeneDefinition* definition = gene > 0 ? genes.GetGene(gene) : nullptr;
    return definition && definition->m_bPolygene ? gene : 0;
}

// An animal that cannot be loaded, a parent field that is not set and a negative number all come
// out as kNoAnimal, so callers have one value to test for.
DWORD ParentOf(CRecordRegister& animals, DWORD record, int field)
{
    CRecord* animal = LoadGeneticsAnimal(&animals, record);
    if (!animal || animal->IsFieldNotSet(field))
        return kNoAnimal;
    const LONG n = animal->GetIntOr(field, LONG(kNoAnimal));
    return n < 0 ? kNoAnimal : DWORD(n);
}

void CollectRelatives(CRecordRegister& animals, DWORD record, int relation, CRecordNumberArray& relatives)
{
    // The caller reuses one array for the whole scope, so the relatives of the previous record
    // must go first.
    relatives.RemoveAll();
    if (relation == RelationChildren) {
        CollectOffspring(relatives, &animals, record);
        return;
    }
    const DWORD father = ParentOf(animals, record, kAnimalFieldFather);
    const DWORD mother = ParentOf(animals, record, kAnimalFieldMother);
    CollectSiblings(relatives, &animals, father, mother, DateValue(), relation);
}

// One trait value per animal, each animal's genotype read once.
class TraitValues {
public:
    TraitValues(const CGeneRulesSection& genes, CRecordRegister& animals, int sexFilter, BOOL includeAssumed, int gene,
                ExpressionNode* expression)
        : m_genes(genes), m_genotypes(genes, animals, sexFilter, includeAssumed), m_gene(gene), m_expression(expression)
    {
    }
    // Animals recur from pair to pair: three full siblings make three pairs, hence up to six
    // calls, but each genotype is evaluated once. An animal without a value is remembered as well,
    // with present FALSE.
    BOOL Get(DWORD record, double& value)
    {
        const auto known = m_cache.find(record);
        if (known != m_cache.end()) {
            value = known->second.value;
            return known->second.present;
        }
        Entry entry;
        int sex = 2;
        if (m_genotypes.Get(record, m_list, sex))
            entry.present = GetTraitValue(m_genes, m_list, m_gene, m_expression, entry.value);
        m_cache.emplace(record, entry);
        value = entry.value;
        return entry.present;
    }

private:
    struct Entry {
        BOOL present = FALSE;
        double value = 0;
    };
    const CGeneRulesSection& m_genes;
    CAnalysisGenotypes m_genotypes;
    int m_gene;
    ExpressionNode* m_expression;
    CAllelePairList m_list;
    std::unordered_map<DWORD, Entry> m_cache;
};

// The sample set of T samples: FALSE when it cannot be held.
BOOL MakeSampleSet(std::size_t count, CBitArray& samples, CPagedArray& values)
{
    // Each sample takes two elements and the index is a DWORD, so at most 2147483647 samples fit,
    // using 4294967294 elements.
    if (count > std::size_t(std::numeric_limits<DWORD>::max() / 2))
        return FALSE;
    samples.SetSize(DWORD(count));
    values.SetSize(sizeof(double), DWORD(count * 2), kValueBlockBytes, TRUE);
    return TRUE;
}

// Sample i is marked only when both values are known. A slot never set still counts in the total
// but enters no sum.
void SetSample(CBitArray& samples, CPagedArray& values, DWORD i, double a, double b)
{
    samples.SetBit(i, TRUE);
    ValueAt(values, 2 * i) = a;
    ValueAt(values, 2 * i + 1) = b;
}

} // namespace

// Ordering by first and then by second puts equal pairs next to each other, which
// RemoveDuplicateRecordPairs relies on.
void SortRecordPairs(CRecordPair* pairs, std::size_t count)
{
    std::sort(pairs, pairs + count, [](const CRecordPair& x, const CRecordPair& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
}

// The pairs must already be sorted, because only neighbours are compared. From (1,2), (1,2), (1,5)
// it leaves (1,2), (1,5) and returns 2; what lies beyond the returned count must not be used.
std::size_t RemoveDuplicateRecordPairs(CRecordPair* pairs, std::size_t count)
{
    const CRecordPair* end = std::unique(pairs, pairs + count, [](const CRecordPair& x, const CRecordPair& y) {
        return x.first == y.first && x.second == y.second;
    });
    return std::size_t(end - pairs);
}

BOOL GetTraitValue(const CGeneRulesSection& genes, const CAllelePairList& genotype, int gene,
                   ExpressionNode* expression, double& value)
{
    if (expression) {
        // An expression yields 100 or 0 and so is never missing. The mean of such a trait is a
        // percentage: if three of four animals satisfy it, the mean is 75.
        value = EvaluateGenotypeCondition(expression, genes, genotype) ? 100.0 : 0.0;
        return TRUE;
    }
    const CAllelePair* pair = gene > 0 ? genotype.FindPair(UINT(gene)) : nullptr;
    if (!pair || !IsPolygeneEntry(*pair))
        return FALSE;
    value = PairMidValue(*pair);
    return TRUE;
}

// Works in two passes, first the means and then the deviations from them. For A = 1, 2, 3 and B =
// 2, 4, 6 the means are 2 and 4, the sums of squares 2 and 8 and the sum of products 4; dividing
// by 2 gives variances 1 and 4 and covariance 2, and the correlation is 2 / (1 * 2) = 1. The
// optional results are zeroed first, so they are defined on the early return too.
CString WriteSampleStatistics(const CBitArray& samples, const CPagedArray& values, double* covariance,
                              double* correlation, BOOL* correlationComputed)
{
    if (covariance)
        *covariance = 0.0;
    if (correlation)
        *correlation = 0.0;
    if (correlationComputed)
        *correlationComputed = FALSE;
    const DWORD total = samples.m_nSize;
    const DWORD v = DWORD(samples.CountSetBits());
    // The variances divide by v - 1, so fewer than two samples give an empty text, which callers
    // turn into their own message.
    if (v < 2)
        return CString();
    double sumA = 0, sumB = 0;
    for (DWORD i = 0; i < total; ++i)
        if (samples.GetBit(i)) {
            sumA += ValueAt(values, 2 * i);
            sumB += ValueAt(values, 2 * i + 1);
        }
    const double meanA = sumA / v, meanB = sumB / v;
    double ssA = 0, ssB = 0, sp = 0;
    for (DWORD i = 0; i < total; ++i)
        if (samples.GetBit(i)) {
            const double a = ValueAt(values, 2 * i) - meanA, b = ValueAt(values, 2 * i + 1) - meanB;
            ssA += a * a;
            ssB += b * b;
            sp += a * b;
        }
    const double varA = ssA / (v - 1), varB = ssB / (v - 1);
    const double sdA = std::sqrt(varA), sdB = std::sqrt(varB);
    const double cov = sp / (v - 1);
    // A trait that does not vary has no correlation; the covariance is still reported.
    const bool computed = std::fabs(sdA) > kZero && std::fabs(sdB) > kZero;
    const double r = computed ? cov / (sdA * sdB) : 0.0;

    CString text =
        GeneticsMessage("Sample size: %lu/%lu (%s)\n", static_cast<unsigned long>(v), static_cast<unsigned long>(total),
                        FormatProbabilityText(double(v) / double(total), 2).GetString());
    text += "Mean A: " + Number(meanA) + "\n";
    text += "Variance A: " + Number(varA) + "\n";
    text += "Standard Deviation A: " + Number(sdA) + "\n";
    text += "Mean B: " + Number(meanB) + "\n";
    text += "Variance B: " + Number(varB) + "\n";
    text += "Standard Deviation B: " + Number(sdB) + "\n";
    text += "Covariance: " + Number(cov) + "\n";
    text += "Correlation coefficient: " + (computed ? Number(r) : CString("cannot be computed")) + "\n";
    if (covariance)
        *covariance = cov;
    if (correlation)
        *correlation = r;
    if (correlationComputed)
        *correlationComputed = computed ? TRUE : FALSE;
    return text;
}

// Measures both members of a pair against one common mean, so swapping them changes nothing. For
// the pairs (1,2) and (3,4) the mean is 2.5, cross is 2 * 0.75 + 2 * 0.75 = 3 and squares is 2.5 +
// 2.5 = 5, which gives 0.6.
BOOL IntraclassCorrelation(const CBitArray& samples, const CPagedArray& values, double& correlation)
{
    correlation = 0.0;
    double sum = 0;
    DWORD v = 0;
    for (DWORD i = 0; i < samples.m_nSize; ++i)
        if (samples.GetBit(i)) {
            sum += ValueAt(values, 2 * i) + ValueAt(values, 2 * i + 1);
            ++v;
        }
    if (v < 2)
        return FALSE;
    const double mean = sum / (2.0 * v);
    double cross = 0, squares = 0;
    for (DWORD i = 0; i < samples.m_nSize; ++i)
        if (samples.GetBit(i)) {
            const double a = ValueAt(values, 2 * i) - mean, b = ValueAt(values, 2 * i + 1) - mean;
            cross += 2 * a * b;
            squares += a * a + b * b;
        }
    // The variance here is that of all 2v values about the common mean, hence the divisor 2v - 1.
    // Values that are practically equal leave no correlation to compute.
    if (squares / (2.0 * v - 1) <= kZero * kZero)
        return FALSE;
    correlation = cross / squares;
    return TRUE;
}

// Goes from the scope to a file of raw pairs, to a second file reduced chunk by chunk, to one
// sorted array in memory, and then to samples. The first reduction keeps the final array smaller,
// since that one must hold all remaining pairs at once. The PairFile objects remove their files on
// each return.
CString CovarianceBetweenRelatives(const CGeneRulesSection& genes, CRecordRegister& animals,
                                   const CRecordScope& scopeIn, int sexFilter, BOOL includeAssumed, int relation,
                                   const char* polygene, ExpressionNode* expression, CProgressWnd* progressWnd)
{
    const CString unavailable = GetCurrentGeneticsUnavailableText();
    if (!unavailable.IsEmpty())
        return unavailable;
    // A relation outside the known range is treated as children rather than refused.
    if (relation < RelationChildren || relation > RelationHalfSiblings)
        relation = RelationChildren;
    const int gene = ResolveTraitGene(genes, polygene, expression);
    CRecordScope scope(scopeIn);
    CAnalysisProgress progress(progressWnd, "Identifying Relatives...", int(scope.GetCount()));

    // Every relative of every record of the scope, to a file: they can far outnumber the
    // animals.
    PairFile found;
    if (!found.Create())
        return FileFailure(2, found);
    unsigned long long written = 0;
    {
        std::vector<CRecordPair> buffer;
        buffer.reserve(kRecordPairChunk);
        CRecordNumberArray relatives;
        for (LONG r = scope.First(); r != CRecordScope::kNoRecord; r = scope.Next()) {
            if (progress.Step()) {
                found.Abort();
                return "Cancelled\n";
            }
            CollectRelatives(animals, DWORD(r), relation, relatives);
            for (DWORD i = 0; i < relatives.GetCount(); ++i) {
                const uint32_t x = relatives.GetAt(i), self = uint32_t(r);
                // A sibling search may return the animal itself, and such a pair would agree
                // perfectly and raise the correlation.
                if (x == self)
                    continue;
                // A parent stays before its child; siblings have no order, so the smaller
                // number goes first and each pair is found the same way from both sides.
                if (relation == RelationChildren)
                    buffer.push_back({self, x});
                else
                    buffer.push_back({std::min(x, self), std::max(x, self)});
                ++written;
                if (buffer.size() == kRecordPairChunk) {
                    if (!found.Write(buffer.data(), buffer.size())) {
                        found.Abort();
                        return FileFailure(6, found);
                    }
                    buffer.clear();
                }
            }
            // By now the relatives of this record are held as plain numbers, so trimming the
            // register leaves nothing here pointing at a loaded record.
            animals.TrimLoadedRecords(FALSE);
        }
        // The last buffer is seldom exactly full; without this write its pairs would be counted in
        // written but absent from the file.
        if (!buffer.empty() && !found.Write(buffer.data(), buffer.size())) {
            found.Abort();
            return FileFailure(6, found);
        }
    }
    if (!found.Close())
        return FileFailure(4, found);
    // Repeats are still counted here: two full siblings both in the scope give written = 2 for a
    // single pair. They pass this test and are stopped later by the sample count.
    if (written <= 1)
        return "Insufficient samples\n";

    // Reduce by chunks: sorted and without repeats, each chunk to the second file.
    progress.SetText("Sorting...");
    std::unique_ptr<CRecordPair[]> chunk(new (std::nothrow) CRecordPair[kRecordPairChunk]);
    if (!chunk)
        return InsufficientMemory(kRecordPairChunk * sizeof(CRecordPair));
    PairFile reduced;
    if (!reduced.Create())
        return FileFailure(2, reduced);
    if (!found.OpenForReading()) {
        reduced.Abort();
        return FileFailure(1, found);
    }
    unsigned long long kept = 0;
    // The last chunk may be shorter: 10 pairs with room for 4 would be read as 4, 4 and 2. Repeats
    // that fall into different chunks survive this pass.
    for (unsigned long long left = written; left > 0;) {
        const std::size_t n = std::size_t(std::min<unsigned long long>(left, kRecordPairChunk));
        if (!found.Read(chunk.get(), n)) {
            found.Abort();
            reduced.Abort();
            return FileFailure(5, found);
        }
        SortRecordPairs(chunk.get(), n);
        const std::size_t unique = RemoveDuplicateRecordPairs(chunk.get(), n);
        if (!reduced.Write(chunk.get(), unique)) {
            found.Abort();
            reduced.Abort();
            return FileFailure(6, reduced);
        }
        kept += unique;
        left -= n;
    }
    // The chunk is released before the array for all remaining pairs is allocated, so the two are
    // not held together.
    chunk.reset();
    found.Abort();
    if (!reduced.Close())
        return FileFailure(4, reduced);

    // All the reduced pairs at once, sorted again: each pair of relatives once.
    if (kept > std::numeric_limits<std::size_t>::max() / sizeof(CRecordPair))
        return InsufficientMemory(std::numeric_limits<unsigned long long>::max());
    const unsigned long long bytes = kept * sizeof(CRecordPair);
    std::unique_ptr<CRecordPair[]> pairs(new (std::nothrow) CRecordPair[std::size_t(kept)]);
    if (!pairs)
        return InsufficientMemory(bytes);
    if (!reduced.OpenForReading())
        return FileFailure(1, reduced);
    if (!reduced.Read(pairs.get(), std::size_t(kept))) {
        reduced.Abort();
        return FileFailure(5, reduced);
    }
    reduced.Abort();
    // A pair kept once in each of two chunks becomes adjacent only after this sort over
    // everything, so the second removal is what makes the pairs unique.
    SortRecordPairs(pairs.get(), std::size_t(kept));
    const std::size_t count = RemoveDuplicateRecordPairs(pairs.get(), std::size_t(kept));

    CBitArray samples;
    CPagedArray values;
    if (!MakeSampleSet(count, samples, values))
        return InsufficientMemory(bytes);
    // One step for each pair and one for the analysis after them, limited to what the int range of
    // the bar can hold.
    progress.SetRange(int(std::min<std::size_t>(count + 1, std::size_t(std::numeric_limits<int>::max()))));
    progress.SetText("Preparing Data...");
    TraitValues traits(genes, animals, sexFilter, includeAssumed, gene, expression);
    for (std::size_t i = 0; i < count; ++i) {
        progress.Step();
        double a = 0, b = 0;
        // Both animals need a value, and both must pass the sex filter: with a filter on one sex,
        // a parent and a child of different sexes make no sample.
        if (traits.Get(pairs[i].first, a) && traits.Get(pairs[i].second, b))
            SetSample(samples, values, DWORD(i), a, b);
        animals.TrimLoadedRecords(FALSE);
    }
    pairs.reset();
    progress.SetText("Analysing...");
    progress.Step();

    double r = 0;
    BOOL computed = FALSE;
    // For children, A describes the parents and B their offspring; for siblings, A is merely the
    // animal with the smaller record number.
    CString text = WriteSampleStatistics(samples, values, nullptr, &r, &computed);
    if (text.IsEmpty())
        return "Insufficient samples to compute covariance\n";
    if (relation != RelationChildren) {
        // Siblings have no first and second: the correlation the heritability rests on is
        // taken over both orders of every pair, so the estimate does not depend on which of
        // two siblings was entered first.
        computed = IntraclassCorrelation(samples, values, r);
        text += "Intraclass correlation coefficient: " + (computed ? Number(r) : CString("cannot be computed")) + "\n";
    }
    const char* heritability = relation == RelationChildren || relation >= RelationFatherSideSiblings
        ? "Narrow-sense heritability estimate h2"
        : relation == RelationFullSiblings ? "Broad-sense heritability estimate H2"
                                           : nullptr;
    if (heritability) {
        // Parent and child, like full siblings, share half their genes on average, half siblings a
        // quarter, so the correlation is multiplied by 2 or by 4. A correlation of 0.2 gives 0.4
        // for children and 0.8 for half siblings.
        const double factor = relation == RelationChildren || relation == RelationFullSiblings ? 2.0 : 4.0;
        text += heritability;
        text += computed ? "=" + Number(factor * r) : CString(": cannot be computed");
        text += "\n";
    }
    return text;
}

// Here a sample is one record of the scope, with trait 1 as A and trait 2 as B. Both values come
// from a single reading of the genotype.
CString CovarianceBetweenTraits(const CGeneRulesSection& genes, CRecordRegister& animals, const CRecordScope& scopeIn,
                                int sexFilter, BOOL includeAssumed, const char* polygene1, ExpressionNode* expression1,
                                const char* polygene2, ExpressionNode* expression2, CProgressWnd* progressWnd)
{
    const CString unavailable = GetCurrentGeneticsUnavailableText();
    if (!unavailable.IsEmpty())
        return unavailable;
    CRecordScope scope(scopeIn);
    const LONG total = scope.GetCount();
    CBitArray samples;
    CPagedArray values;
    if (!MakeSampleSet(std::size_t(std::max<LONG>(total, 0)), samples, values))
        return InsufficientMemory(std::size_t(total) * 16);
    const int gene1 = ResolveTraitGene(genes, polygene1, expression1);
    const int gene2 = ResolveTraitGene(genes, polygene2, expression2);
    CAnalysisProgress progress(progressWnd, "Preparing Data...", int(total) + 1);
    CAllelePairList list;
    CAnalysisGenotypes genotypes(genes, animals, sexFilter, includeAssumed);
    DWORD i = 0;
    // The slots were made for total records, so the walk stops there even if the scope yields
    // more. The index also advances past records without values: with 7 usable animals out of 10,
    // the report says 7/10.
    for (LONG r = scope.First(); r != CRecordScope::kNoRecord && i < DWORD(total); r = scope.Next(), ++i) {
        if (progress.Step())
            return "Cancelled\n";
        int sex = 2;
        double a = 0, b = 0;
        // An animal lacking either trait is left out altogether, so both means are taken over the
        // same animals.
        if (genotypes.Get(DWORD(r), list, sex) && GetTraitValue(genes, list, gene1, expression1, a) &&
            GetTraitValue(genes, list, gene2, expression2, b))
            SetSample(samples, values, i, a, b);
        animals.TrimLoadedRecords(FALSE);
    }
    progress.SetText("Analysing...");
    progress.Step();
    const CString text = WriteSampleStatistics(samples, values, nullptr, nullptr);
    return text.IsEmpty() ? CString("Insufficient samples to compute covariance\n") : text;
}
