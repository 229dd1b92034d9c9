/*
 * Keeps the tables of one genetics section and answers lookups against them: genes and symbols by
 * name or index, assumed pairs, named conditions, genotype descriptions, and whether an allele
 * fits a sex. The gene arrays run in parallel under one index and so do the symbol arrays, so
 * AddGene, DefineSymbol, Reset and CopyTablesFrom each change a whole set together. Filling goes
 * from Reset through CopyTablesFrom to the section's own genes and symbols, after which
 * SetPairSeparatorBits marks the genes whose pairs need a separator. Assumed alleles are instead
 * looked up along the chain of base sections, which GetBaseSection finds anew by name at each
 * step.
 */
#include "genetics/rules/rules_section.h"

#include "core/text/folding.h"
#include "core/text/sorting.h"
#include "core/text/string_helpers.h"
#include "genetics/config/selector_elements.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genotype_condition.h"
#include "genetics/rules/genotype_text.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"

IMPLEMENT_DYNAMIC(CGeneRulesSection, CObject)

namespace {

// The field ids the breed database marks as genotype fields, in its table's order.
CFieldIdList GenotypeFieldIds()
{
    if (g_breedDatabase)
        return g_breedDatabase->GetGenotypeFieldIds();
    CFieldIdList ids;
    for (const LookupFieldEntry* row = kBreedLookupTable; row->fieldId != 0; ++row)
        if (row->flags & kLookupGenotype)
            ids.Add(int(row->fieldId));
    return ids;
}

// A sex that is neither female nor male matches only RULE_ASSUMED, so pairs meant for one sex are
// not applied while the sex is open.
bool IsAssumedKindFor(int kind, int sex)
{
    return kind == RULE_ASSUMED || (kind == RULE_ASSUMED_IF_FEMALE && sex == kGeneticsFemale) ||
        (kind == RULE_ASSUMED_IF_MALE && sex == kGeneticsMale);
}

// Takes the section's own rules first and its base's after them. When adding, a pair goes in only
// while the list has none of that gene, so what is already there wins over the rules, and an own
// rule wins over the base's. When removing, a pair goes out only if it equals the assumed one. The
// result counts the pairs added or removed along the whole chain.
int ApplyAssumedAllelesOf(const CGeneRulesSection& section, CAllelePairList& list, int sex, BOOL remove,
                          CAllelePairList* applied, const CUIntArray* geneFilter, int depth)
{
    int count = 0;
    for (const auto& rule : section.m_rules) {
        if (!IsAssumedKindFor(rule->kind, sex) || !rule->alleles)
            continue;
        for (int i = 0; i < rule->alleles->GetSize(); ++i) {
            const CAllelePair& assumed = (*rule->alleles)[i];
            if (geneFilter && FindInt(*geneFilter, assumed.gene) < 0)
                continue;
            const CAllelePair* present = list.FindPair(assumed.gene);
            if (!remove && !present) {
                list.Add(assumed);
            } else if (remove && present && EqualAllelePairs(*present, assumed)) {
                list.RemoveGene(assumed.gene);
            } else {
                continue;
            }
            if (applied)
                applied->Add(assumed);
            ++count;
        }
    }
    // Bases are always sections read before this one, so the chain ends; the depth guard
    // only keeps a damaged table from looping.
    const CGeneRulesSection* base = section.GetBaseSection();
    if (base && depth < 1000)
        count += ApplyAssumedAllelesOf(*base, list, sex, remove, nullptr, nullptr, depth + 1);
    return count;
}

} // namespace

// Copies the condition tree and the pair list in depth: the destructor deletes the condition, so
// two rules sharing one tree would delete it twice. CopyTablesFrom relies on this when it takes
// over the base's rules.
CGeneRule::CGeneRule(const CGeneRule& other)
    : kind(other.kind), condition(CopyConditionTree(other.condition)),
      alleles(other.alleles ? std::make_unique<CAllelePairList>(*other.alleles) : nullptr), text(other.text),
      fieldId(other.fieldId), meansDepth(other.meansDepth)
{
}

CGeneRule::~CGeneRule()
{
    delete condition;
}

// Stops at the first test that fails. A field that is missing or not set fails whatever its
// pattern is.
BOOL CUseforCondition::Matches(CRecord* animal) const
{
    if (!animal)
        return FALSE;
    for (std::size_t i = 0; i < m_fieldIds.size(); ++i) {
        const CFieldValue* value = animal->PeekField(m_fieldIds[i]);
        if (!value || !value->IsSet())
            return FALSE;
        const CString text = animal->GetFieldText(m_fieldIds[i]);
        CString pattern = m_patterns[int(i)];
        // A star at either end is cut off and becomes a mode bit: '*ab' is compared as 'ab' with
        // MATCH_END, 'ab*' as 'ab' with MATCH_START, and '*ab*' with both. Cutting the first star
        // may leave nothing, hence the second test for an empty pattern before its last character
        // is read.
        int mode = MATCH_WHOLE;
        if (!pattern.IsEmpty() && pattern[0] == '*') {
            pattern = pattern.Mid(1);
            mode |= MATCH_END;
        }
        if (!pattern.IsEmpty() && pattern[pattern.GetLength() - 1] == '*') {
            pattern = pattern.Left(pattern.GetLength() - 1);
            mode |= MATCH_START;
        }
        if (!MatchText(text, pattern, mode | MATCH_NOCASE))
            return FALSE;
    }
    return TRUE;
}

CGeneRulesSection::CGeneRulesSection()
{
    Reset();
}

CGeneRulesSection::~CGeneRulesSection() = default;

// The gene arrays and the symbol arrays each get exactly one entry back, so the next AddGene or
// DefineSymbol lands on index 1 in all of them; an array added to either table needs its
// placeholder here too. The link to the configuration is left as it is.
void CGeneRulesSection::Reset()
{
    m_usefor.clear();
    m_bUseforAll = FALSE;
    m_strName.Empty();
    m_strBaseName.Empty();
    m_bGenesSection = FALSE;
    m_nSexSystem = kSexSystemXY;
    m_rules.clear();
    m_genes.clear();
    m_genes.push_back(nullptr);
    m_geneNames.RemoveAll();
    m_geneNames.Add("");
    m_geneDescriptions.RemoveAll();
    m_geneDescriptions.Add("");
    m_pairSeparator.assign(1, 0);
    m_geneIndex.clear();
    m_symbolNames.RemoveAll();
    m_symbolNames.Add("");
    m_symbolDescriptions.RemoveAll();
    m_symbolDescriptions.Add("");
    m_symbolGenes.assign(1, 0);
    m_symbolDistributions.assign(1, 0.0);
    m_symbolUserDistributionSet.assign(1, 0);
    m_symbolUserDistributions.assign(1, 0.0);
    m_symbolIndex.clear();
    m_nLongestSymbolName = 0;
    m_descriptionPairs.clear();
    m_descriptionTexts.RemoveAll();
    m_descriptionSexes.clear();
    m_selector.clear();
    m_linkage.Clear();
    m_evaluation = CEvaluationTables();
}

const CGeneRulesSection* CGeneRulesSection::GetBaseSection() const
{
    if (!m_pConfiguration || m_strBaseName.IsEmpty())
        return nullptr;
    const CGeneRulesSection* base = m_pConfiguration->FindSection(m_strBaseName);
    return base == this ? nullptr : base;
}

// Climbs until it meets a genes section. If the chain ends before that, the last section reached
// is returned, so the result is never null but need not be a genes section.
const CGeneRulesSection* CGeneRulesSection::GetGenesSection() const
{
    const CGeneRulesSection* section = this;
    for (int depth = 0; !section->m_bGenesSection && depth < 1000; ++depth) {
        const CGeneRulesSection* base = section->GetBaseSection();
        if (!base)
            break;
        section = base;
    }
    return section;
}

// One matching usefor line is enough, while within a line every test must hold. With 'usefor all'
// the animal is not looked at, so even a null one matches; a section without usefor lines matches
// none.
BOOL CGeneRulesSection::MatchesAnimal(CRecord* animal) const
{
    if (m_bUseforAll)
        return TRUE;
    for (const auto& condition : m_usefor)
        if (condition->Matches(animal))
            return TRUE;
    return FALSE;
}

// The index is the table size before the append, so the first gene after the placeholder gets 1.
// The name must be new: emplace keeps the older index for a name already present, and FindGene
// would not lead to the second gene.
int CGeneRulesSection::AddGene(const char* name, std::unique_ptr<CGeneDefinition> gene)
{
    const int index = static_cast<int>(m_genes.size());
    gene->m_nIndex = index;
    m_genes.push_back(std::move(gene));
    m_geneNames.Add(name);
    m_geneDescriptions.Add("");
    m_pairSeparator.push_back(0);
    m_geneIndex.emplace(name, index);
    return index;
}

int CGeneRulesSection::FindGene(const char* name) const
{
    if (!name || !*name)
        return 0;
    const auto found = m_geneIndex.find(name);
    return found == m_geneIndex.end() ? 0 : found->second;
}

const CGeneDefinition* CGeneRulesSection::GetGene(int index) const
{
    return index > 0 && index < static_cast<int>(m_genes.size()) ? m_genes[std::size_t(index)].get() : nullptr;
}

CGeneDefinition* CGeneRulesSection::GetGene(int index)
{
    return index > 0 && index < static_cast<int>(m_genes.size()) ? m_genes[std::size_t(index)].get() : nullptr;
}

const CGeneDefinition* CGeneRulesSection::FindGeneDefinition(const char* name) const
{
    return GetGene(FindGene(name));
}

CString CGeneRulesSection::GetGeneName(int index) const
{
    return index >= 0 && index < m_geneNames.GetSize() ? m_geneNames[index] : CString();
}

CString CGeneRulesSection::GetGeneDescription(int index) const
{
    return index >= 0 && index < m_geneDescriptions.GetSize() ? m_geneDescriptions[index] : CString();
}

BOOL CGeneRulesSection::IsPairSeparatorNeeded(int gene) const
{
    return gene >= 0 && gene < static_cast<int>(m_pairSeparator.size()) && m_pairSeparator[std::size_t(gene)];
}

// Symbol names are unique over the whole section, not just within a gene, as LookupSymbol is given
// only a name. All checks come before the first append, so an error leaves the tables and *index
// untouched.
CString CGeneRulesSection::DefineSymbol(const char* name, int gene, double distribution, UINT* index)
{
    const CString text(name ? name : "");
    if (text.IsEmpty())
        return "empty allele or range symbol name";
    if (!IsValidGeneticsName(text))
        return GeneticsMessage("'%s' is not a valid name for an allele or range symbol", text.GetString());
    UINT existing = 0;
    // LookupSymbol answers an empty text when it finds the name, so here its success is the error.
    if (LookupSymbol(text, 0, &existing).IsEmpty())
        return GeneticsMessage("allele or range symbol '%s' already defined", text.GetString());
    // The new index is the count plus one: with kMaxSymbols - 1 symbols defined the next one gets
    // kMaxSymbols, which is kNotCarriedAllele - 1.
    if (GetSymbolCount() >= kMaxSymbols)
        return GeneticsMessage("more than %d allele and range symbols defined", kMaxSymbols);
    const UINT symbol = static_cast<UINT>(m_symbolNames.GetSize());
    m_symbolNames.Add(text);
    m_symbolDescriptions.Add("");
    m_symbolGenes.push_back(gene);
    m_symbolDistributions.push_back(distribution);
    m_symbolUserDistributionSet.push_back(0);
    m_symbolUserDistributions.push_back(0.0);
    m_symbolIndex.emplace(text.GetString(), symbol);
    if (text.GetLength() > m_nLongestSymbolName)
        m_nLongestSymbolName = text.GetLength();
    *index = symbol;
    return CString();
}

CString CGeneRulesSection::LookupSymbol(const char* name, int flags, UINT* index) const
{
    const CString text(name ? name : "");
    if (text.IsEmpty())
        return "empty allele or range symbol name";
    if ((flags & SYMBOL_ANY_ALLELE) && text == "-") {
        *index = kAnyAllele;
        return CString();
    }
    if ((flags & SYMBOL_NOT_CARRIED) && text == "!") {
        *index = kNotCarriedAllele;
        return CString();
    }
    // The order of the tests decides what '-' means: with SYMBOL_ANY_ALLELE it was taken above,
    // and only without that flag may it stand for an unknown allele. '?' does not depend on that
    // flag.
    if ((flags & SYMBOL_UNKNOWN) && (text == "?" || (!(flags & SYMBOL_ANY_ALLELE) && text == "-"))) {
        *index = kUnknownAllele;
        return CString();
    }
    const auto found = m_symbolIndex.find(text.GetString());
    if (found == m_symbolIndex.end())
        return GeneticsMessage("unknown allele or range symbol '%s'", text.GetString());
    *index = found->second;
    return CString();
}

CString CGeneRulesSection::GetSymbolName(UINT symbol, int flags) const
{
    if (symbol == kNotCarriedAllele)
        return "!";
    if (symbol == kUnknownAllele)
        return (flags & 1) ? "?" : "-";
    if (symbol == kAnyAllele)
        return "-";
    return symbol < UINT(m_symbolNames.GetSize()) ? m_symbolNames[int(symbol)] : CString();
}

CString CGeneRulesSection::GetSymbolDescription(UINT symbol) const
{
    return symbol < UINT(m_symbolDescriptions.GetSize()) ? m_symbolDescriptions[int(symbol)] : CString();
}

int CGeneRulesSection::GetSymbolGene(UINT symbol) const
{
    return symbol < m_symbolGenes.size() ? m_symbolGenes[symbol] : 0;
}

double CGeneRulesSection::GetSymbolDistribution(UINT symbol) const
{
    if (symbol >= m_symbolDistributions.size())
        return 0;
    return m_symbolUserDistributionSet[symbol] ? m_symbolUserDistributions[symbol] : m_symbolDistributions[symbol];
}

// The sex rules are checked only for a definite sex; otherwise an allele just has to belong to a
// discrete gene. Symbol 0 has no gene and ends as 'invalid allele'. *gene is written only on
// success.
CString CGeneRulesSection::ValidateAllele(UINT symbol, int sex, BOOL fromFather, int* gene) const
{
    const int owner = GetSymbolGene(symbol);
    const CGeneDefinition* definition = GetGene(owner);
    if (!definition)
        return "invalid allele";
    if (definition->m_bPolygene)
        return "allele name is the same as a polygenic range symbol";
    if (sex == kGeneticsFemale || sex == kGeneticsMale) {
        const CString name = GetSymbolName(symbol);
        const bool heterogametic = sex == GetHeterogameticSex();
        const bool xy = m_nSexSystem == kSexSystemXY;
        if (definition->m_nSexLinkage == kSharedSexChromosome && heterogametic) {
            // The one copy comes from the mother under "xy", from the father under "zw".
            if (bool(fromFather) == xy)
                return GeneticsMessage("allele '%s' cannot be %s in the heterogametic sex", name.GetString(),
                                       fromFather ? "paternal" : "maternal");
        } else if (definition->m_nSexLinkage == kUnsharedSexChromosome) {
            // Only the heterogametic sex has this chromosome, and it comes from the parent that
            // also has it: the father under 'xy', the mother under 'zw'.
            if (!heterogametic)
                return GeneticsMessage("allele '%s' cannot be present in the homogametic sex", name.GetString());
            if (bool(fromFather) != xy)
                return GeneticsMessage("allele '%s' can only be %s", name.GetString(), xy ? "paternal" : "maternal");
        }
    }
    *gene = owner;
    return CString();
}

CString CGeneRulesSection::ValidateRangeSymbol(UINT symbol, int* gene) const
{
    const int owner = GetSymbolGene(symbol);
    const CGeneDefinition* definition = GetGene(owner);
    if (!definition)
        return "invalid range symbol";
    if (!definition->m_bPolygene)
        return "range symbol is the same as an allele name of a discrete (non-polygenic) gene";
    *gene = owner;
    return CString();
}

// Any sex other than the heterogametic one is treated as homogametic. Under 'xy' a male has copy 0
// but not copy 1 of a gene on the shared chromosome, and copy 1 but not copy 0 on the unshared
// one; under 'zw' the female takes that place with the copies swapped. An unknown gene gives 0.
int CGeneRulesSection::IsAlleleCopyCarried(int gene, int sex, int copy) const
{
    const CGeneDefinition* definition = GetGene(gene);
    if (!definition)
        return 0;
    const bool heterogametic = sex == GetHeterogameticSex();
    const bool xy = m_nSexSystem == kSexSystemXY;
    switch (definition->m_nSexLinkage) {
    case kAutosomal:
        return 1;
    case kSharedSexChromosome:
        if (!heterogametic)
            return 1;
        return copy == (xy ? 0 : 1) ? 1 : 0;
    case kUnsharedSexChromosome:
        if (!heterogametic)
            return 0;
        return copy == (xy ? 1 : 0) ? 1 : 0;
    default:
        return 0;
    }
}

int CGeneRulesSection::ApplyAssumedAlleles(CAllelePairList& list, int sex, BOOL remove, CAllelePairList* applied,
                                           const CUIntArray* geneFilter) const
{
    if (applied)
        applied->Clear();
    return ApplyAssumedAllelesOf(*this, list, sex, remove, applied, geneFilter, 0);
}

// Searches in the order in which ApplyAssumedAlleles applies, own rules before the base's. pair is
// left unchanged when no rule supplies the gene.
BOOL CGeneRulesSection::FindAssumedAllelePair(CAllelePair& pair, int gene, int sex) const
{
    const CGeneRulesSection* section = this;
    for (int depth = 0; section && depth < 1000; ++depth, section = section->GetBaseSection()) {
        for (const auto& rule : section->m_rules) {
            if (!IsAssumedKindFor(rule->kind, sex) || !rule->alleles)
                continue;
            if (const CAllelePair* found = rule->alleles->FindPair(UINT(gene))) {
                pair = *found;
                return TRUE;
            }
        }
    }
    return FALSE;
}

const CGeneRule* CGeneRulesSection::FindMeansRule(const char* name) const
{
    for (const auto& rule : m_rules)
        if (rule->kind == RULE_MEANS && rule->text == name)
            return rule.get();
    return nullptr;
}

BOOL CGeneRulesSection::FindMeansCondition(const char* name, ExpressionNode** condition) const
{
    const CGeneRule* rule = FindMeansRule(name);
    if (condition)
        *condition = rule ? rule->condition : nullptr;
    return rule != nullptr;
}

// The first entry for a pair wins, and entries copied from the base stand before the section's
// own. On failure text and sex are still written, as empty and either sex.
BOOL CGeneRulesSection::FindGenotypeDescription(const CAllelePair& pair, CString* text, int* sex) const
{
    for (std::size_t i = 0; i < m_descriptionPairs.size(); ++i) {
        if (EqualAllelePairs(m_descriptionPairs[i], pair)) {
            if (text)
                *text = m_descriptionTexts[int(i)];
            if (sex)
                *sex = m_descriptionSexes[i];
            return TRUE;
        }
    }
    if (text)
        text->Empty();
    if (sex)
        *sex = kGeneticsEitherSex;
    return FALSE;
}

void CGeneRulesSection::WriteGenotypeFields(CAllelePairList& list, CRecord* animal, int mode) const
{
    if (!animal)
        return;
    const CFieldIdList ids = GenotypeFieldIds();
    std::vector<CString> texts(std::size_t(ids.GetCount()));
    for (int i = 0; i < list.GetSize(); ++i) {
        const CGeneDefinition* gene = GetGene(int(list[i].gene));
        if (!gene)
            continue;
        for (int k = 0; k < ids.GetCount(); ++k) {
            if (ids[k] == gene->m_nCategory) {
                AppendWithSpace(texts[std::size_t(k)],
                                FormatAllelePair(list[i], *this, mode == 2 ? FORMAT_NOT_CARRIED : 0));
                break;
            }
        }
    }
    // Each genotype field is written, including those with no pairs, so that no text of an earlier
    // genotype stays behind in the record.
    for (int k = 0; k < ids.GetCount(); ++k)
        animal->SetText(ids[k], texts[std::size_t(k)]);
}

// Replaces the tables, so it has to run before anything of the section's own is added, and base
// must not be this section, whose tables are cleared before they would be read. Genes, selector
// elements and rules are cloned because each section owns and deletes its own. Linkage groups are
// not copied; ParseGeneRulesSection ends by building them anew.
void CGeneRulesSection::CopyTablesFrom(const CGeneRulesSection& base)
{
    m_nSexSystem = base.m_nSexSystem;
    m_genes.clear();
    m_genes.push_back(nullptr);
    for (std::size_t i = 1; i < base.m_genes.size(); ++i)
        m_genes.push_back(std::make_unique<CGeneDefinition>(*base.m_genes[i]));
    m_geneNames.Copy(base.m_geneNames);
    m_geneDescriptions.Copy(base.m_geneDescriptions);
    m_pairSeparator = base.m_pairSeparator;
    m_geneIndex = base.m_geneIndex;
    m_symbolNames.Copy(base.m_symbolNames);
    m_symbolDescriptions.Copy(base.m_symbolDescriptions);
    m_symbolGenes = base.m_symbolGenes;
    m_symbolDistributions = base.m_symbolDistributions;
    m_symbolUserDistributionSet = base.m_symbolUserDistributionSet;
    m_symbolUserDistributions = base.m_symbolUserDistributions;
    m_symbolIndex = base.m_symbolIndex;
    m_nLongestSymbolName = base.m_nLongestSymbolName;
    m_selector.clear();
    for (const auto& element : base.m_selector)
        if (CGenotypeSelectorElement* copy = element->CloneElement())
            m_selector.emplace_back(copy);
    m_descriptionPairs = base.m_descriptionPairs;
    m_descriptionTexts.Copy(base.m_descriptionTexts);
    m_descriptionSexes = base.m_descriptionSexes;
    // The base's rules go in first and the parser appends behind them. A rule of kind RULE_GOTO is
    // not inherited.
    m_rules.clear();
    for (const auto& rule : base.m_rules)
        if (rule->kind >= RULE_LETHAL && rule->kind < RULE_GOTO)
            m_rules.push_back(std::make_unique<CGeneRule>(*rule));
}

// Recomputes the bits from nothing, those copied from the base included, and so must run after the
// last symbol is defined.
void CGeneRulesSection::SetPairSeparatorBits()
{
    m_pairSeparator.assign(std::size_t(m_geneNames.GetSize()), 0);
    // A gene needs a separator when two of its allele names, run together, make the name
    // of a symbol: every symbol name is tried at every split point.
    for (int s = 1; s < m_symbolNames.GetSize(); ++s) {
        const CString& name = m_symbolNames[s];
        // If one gene has the alleles 'a' and 'b' and a symbol 'ab' exists, the split after 'a'
        // finds both halves in that gene, and 'ab' could mean the symbol or the pair; the gene
        // gets its bit. Halves of different genes do not count, as a pair holds two alleles of one
        // gene. A one-letter name has no split point.
        for (int k = 1; k < name.GetLength(); ++k) {
            UINT left = 0, right = 0;
            if (!LookupSymbol(name.Left(k), 0, &left).IsEmpty() || !LookupSymbol(name.Mid(k), 0, &right).IsEmpty())
                continue;
            const int gene = GetSymbolGene(left);
            const CGeneDefinition* definition = GetGene(gene);
            if (definition && gene == GetSymbolGene(right) && gene < static_cast<int>(m_pairSeparator.size()))
                m_pairSeparator[std::size_t(gene)] = 1;
        }
    }
}
