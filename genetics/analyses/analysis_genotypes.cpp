/*
 * Answers for one record at a time with its parsed allele pairs and sex. The checks on the animal,
 * its genes section, its sex and its text come first, and a record that passes them is looked up
 * by text and sex, so parsing happens on a miss alone. The cache belongs to one genes section and
 * one assumed-alleles choice, both fixed at construction.
 */
#include "genetics/analyses/analysis_genotypes.h"

#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "store/records/record.h"

namespace {

// Beyond this many distinct texts the cache is emptied and starts again.
constexpr std::size_t kMaxRemembered = 20000;

} // namespace

CAnalysisGenotypes::CAnalysisGenotypes(const CGeneRulesSection& genes, CRecordRegister& animals, int sexFilter,
                                       BOOL applyAssumed)
    : m_genes(genes), m_animals(animals), m_nSexFilter(sexFilter), m_bApplyAssumed(applyAssumed)
{
}

BOOL CAnalysisGenotypes::Get(DWORD record, CAllelePairList& genotype, int& sex)
{
    CRecord* animal = LoadGeneticsAnimal(&m_animals, record);
    const CGeneticsConfiguration* configuration = GetCurrentGeneticsConfiguration();
    if (!animal || !configuration)
        return FALSE;
    const CGeneRulesSection* section = configuration->FindRulesSection(animal);
    if (!section || section->GetGenesSection() != &m_genes)
        return FALSE;
    const int own = GetGeneticsSexCode(*animal);
    if (own != 0 && own != 1)
        return FALSE;
    if (m_nSexFilter != 2 && m_nSexFilter != own)
        return FALSE;
    const CString text = GetGenotypeFieldsText(*animal);
    if (text.IsEmpty())
        return FALSE;
    // Parsing and the assumed alleles both depend on the sex, so it goes into the key: one text is
    // held as text plus '0' and as text plus '1'.
    std::string key(text.GetString(), std::size_t(text.GetLength()));
    key += char('0' + own);
    auto found = m_read.find(key);
    if (found == m_read.end()) {
        if (m_read.size() >= kMaxRemembered)
            m_read.clear();
        Read read;
        // The parser's empty message means success. A text that fails is remembered too, with ok
        // FALSE, and is not parsed again while it stays cached.
        read.ok = ParseAllelePairList(read.list, m_genes, text, own, 0).IsEmpty();
        if (read.ok && m_bApplyAssumed)
            m_genes.ApplyAssumedAlleles(read.list, own, FALSE);
        found = m_read.emplace(std::move(key), std::move(read)).first;
    }
    if (!found->second.ok)
        return FALSE;
    genotype = found->second.list;
    sex = own;
    return TRUE;
}
