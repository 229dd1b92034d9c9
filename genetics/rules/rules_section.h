// One section of a genetics configuration. A genes section defines genes, their alleles and
// range symbols, their linkage and descriptions; a rules section is based on another
// section and adds rules (lethal combinations, phenotype names, assumed alleles,
// implications) for the animals its usefor lines choose. The tables are indexed by gene
// index and symbol index; index 0 of each stands for no gene or no symbol, so real genes
// and symbols are numbered from 1 in the order the text defines them.
#pragma once

#include "genetics/rules/allele_pairs.h"
#include "genetics/rules/gene_definition.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/linkage_groups.h"
#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/collections/containers.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CGeneticsConfiguration;
class CGenotypeSelectorElement;
class CRecord;
class ExpressionNode;

// One "usefor" line: every (animal field, value pattern) test must hold.
class CUseforCondition {
public:
    virtual ~CUseforCondition() = default;
    BOOL Matches(CRecord* animal) const;

    std::vector<int> m_fieldIds;
    CStringArray m_patterns;
};

// One rule statement.
struct CGeneRule {
    CGeneRule() = default;
    CGeneRule(const CGeneRule& other);
    CGeneRule& operator=(const CGeneRule&) = delete;
    ~CGeneRule();

    int kind = 0;                             // RULE_LETHAL .. RULE_GOTO
    ExpressionNode* condition = nullptr;      // owned; none for "always" and the assumed kinds
    std::unique_ptr<CAllelePairList> alleles; // the assumed kinds' pairs
    CString text;                             // goto target, means name, say/carries text, masks genes, implies value
    int fieldId = 0;                          // the field an "implies" rule names
    int meansDepth = 0;                       // how deeply the condition's "means" names nest
};

// Scratch tables of one evaluation of two parents, sized when a section's parse ends.
struct CEvaluationTables {
    std::vector<UINT> motherCopies[2];
    std::vector<UINT> fatherCopies[2];
    std::vector<UINT> offspringCopies[2];
    std::vector<UINT> fixedAlleles;
    std::vector<int> motherGroup, fatherGroup;
    std::vector<int> motherStrand, fatherStrand;
    std::vector<int> motherPattern, fatherPattern;
    std::vector<int> fixedSlots;
    CAllelePairList midParentValues;
};

class CGeneRulesSection : public CObject {
    DECLARE_DYNAMIC(CGeneRulesSection)
public:
    CGeneRulesSection();
    ~CGeneRulesSection() override;
    CGeneRulesSection(const CGeneRulesSection&) = delete;
    CGeneRulesSection& operator=(const CGeneRulesSection&) = delete;

    // Empties every table and puts back the placeholders of gene 0 and symbol 0.
    void Reset();

    // Parses the statements of the section (its lines and their line numbers, negative for
    // lines of the extension file); an error text with its line, empty on success.
    CString ParseGeneRulesSection(const CStringArray& lines, const std::vector<int>& lineNumbers);

    // The genes section the section's genes come from: itself, or its base's, and so on.
    const CGeneRulesSection* GetGenesSection() const;
    // The section the base name names, none when there is none.
    const CGeneRulesSection* GetBaseSection() const;
    BOOL MatchesAnimal(CRecord* animal) const;

    // --- genes
    // Appends a gene with an empty description; its index.
    int AddGene(const char* name, std::unique_ptr<CGeneDefinition> gene);
    int FindGene(const char* name) const;
    const CGeneDefinition* GetGene(int index) const;
    CGeneDefinition* GetGene(int index);
    const CGeneDefinition* FindGeneDefinition(const char* name) const;
    CString GetGeneName(int index) const;
    CString GetGeneDescription(int index) const;
    int GetGeneCount() const { return static_cast<int>(m_genes.size()) - 1; }
    BOOL IsPairSeparatorNeeded(int gene) const;

    // --- symbols
    // Adds a symbol of the gene; an error text, empty when *index holds the new symbol.
    CString DefineSymbol(const char* name, int gene, double distribution, UINT* index);
    // Finds a symbol (exact case) or, with the flags, a special name; an error text.
    CString LookupSymbol(const char* name, int flags, UINT* index) const;
    CString GetSymbolName(UINT symbol, int flags = 0) const;
    CString GetSymbolDescription(UINT symbol) const;
    int GetSymbolGene(UINT symbol) const;
    int GetSymbolCount() const { return m_symbolNames.GetSize() - 1; }
    double GetSymbolDistribution(UINT symbol) const;
    // The length of the longest symbol name: no half of a run-together pair is longer.
    int GetLongestSymbolName() const { return m_nLongestSymbolName; }

    // Checks an allele offered for the mother's (fromFather FALSE) or the father's copy of
    // an individual of the sex; an error text, empty when *gene holds its gene.
    CString ValidateAllele(UINT symbol, int sex, BOOL fromFather, int* gene) const;
    CString ValidateRangeSymbol(UINT symbol, int* gene) const;
    // 1 when an individual of the sex has the copy (0 from the mother, 1 from the father).
    int IsAlleleCopyCarried(int gene, int sex, int copy) const;
    // The sex with two different sex chromosomes: male under "xy", female under "zw".
    int GetHeterogameticSex() const { return m_nSexSystem == kSexSystemXY ? kGeneticsMale : kGeneticsFemale; }
    static const char* GetSexChromosomeName(BOOL unshared) { return unshared ? "Y" : "X"; }

    // --- rules
    // Adds (or, with remove, takes away) the pairs the assumed rules give the sex; the own
    // rules come before the base's, so the first rule that supplies a gene wins.
    int ApplyAssumedAlleles(CAllelePairList& list, int sex, BOOL remove, CAllelePairList* applied = nullptr,
                            const CUIntArray* geneFilter = nullptr) const;
    BOOL FindAssumedAllelePair(CAllelePair& pair, int gene, int sex) const;
    // The first "means" rule of this name (exact case), none when there is none.
    const CGeneRule* FindMeansRule(const char* name) const;
    // Whether a "means" rule has this name; its condition (which may be none) when it has.
    BOOL FindMeansCondition(const char* name, ExpressionNode** condition = nullptr) const;
    BOOL FindGenotypeDescription(const CAllelePair& pair, CString* text, int* sex) const;
    // Writes the pairs of the list into the animal's genotype fields (mode 2 writes a copy
    // that is not carried as "!").
    void WriteGenotypeFields(CAllelePairList& list, CRecord* animal, int mode) const;

    // Copies the base's tables into this section, as a "baseon" statement does.
    void CopyTablesFrom(const CGeneRulesSection& base);
    // Builds the meiosis patterns of the linked and sex-linked genes; an error text.
    CString BuildLinkageGroups();

    // --- identity and applicability
    CGeneticsConfiguration* m_pConfiguration = nullptr;
    BOOL m_bGenesSection = FALSE;
    CString m_strName;
    CString m_strBaseName;
    std::vector<std::unique_ptr<CUseforCondition>> m_usefor;
    BOOL m_bUseforAll = FALSE;
    int m_nSexSystem = kSexSystemXY;

    // --- gene table (entry 0 the placeholder)
    std::vector<std::unique_ptr<CGeneDefinition>> m_genes;
    CStringArray m_geneNames;
    std::vector<BYTE> m_pairSeparator;
    CStringArray m_geneDescriptions;

    // --- symbol table (entry 0 the placeholder)
    CStringArray m_symbolNames;
    CStringArray m_symbolDescriptions;
    std::vector<double> m_symbolDistributions;
    std::vector<BYTE> m_symbolUserDistributionSet;
    std::vector<double> m_symbolUserDistributions;
    std::vector<int> m_symbolGenes;

    // --- genotype descriptions
    std::vector<CAllelePair> m_descriptionPairs;
    CStringArray m_descriptionTexts;
    std::vector<int> m_descriptionSexes;

    // --- rules, in text order after those of the base
    std::vector<std::unique_ptr<CGeneRule>> m_rules;

    // --- the Select Genotype pages
    std::vector<std::unique_ptr<CGenotypeSelectorElement>> m_selector;

    // --- linkage groups and evaluation tables
    CLinkageGroups m_linkage;
    CEvaluationTables m_evaluation;

    // The most symbols a section can hold: their codes stay below the special codes.
    static constexpr int kMaxSymbols = static_cast<int>(kNotCarriedAllele) - 1;

private:
    void SetPairSeparatorBits();
    // A word with its description references replaced.
    CString ReplaceDescriptionReferences(const CString& word) const;
    // One rule statement (the line's words) appended to the rule table; an error text.
    CString ParseRuleLine(const CStringArray& words, const CString& location);
    std::unordered_map<std::string, UINT> m_symbolIndex;
    std::unordered_map<std::string, int> m_geneIndex;
    int m_nLongestSymbolName = 0;
};
