#include "genetics/rules/gene_inheritance.h"

#include "animals/animal_record.h"
#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "store/records/record.h"

#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

struct Parents {
    DWORD father = kNoAnimal;
    DWORD mother = kNoAnimal;
};

DWORD ParentField(const CRecord& animal, int field)
{
    if (animal.IsFieldNotSet(field))
        return kNoAnimal;
    const LONG n = animal.GetIntOr(field, LONG(kNoAnimal));
    return n < 0 ? kNoAnimal : DWORD(n);
}

// One side of the pedigree (the mother's or the father's): the parents of every animal
// within the generations looked at, and the genotypes recorded for them.
class PedigreeSide {
public:
    PedigreeSide(CRecordRegister& animals, const CGeneRulesSection& section) : m_animals(animals), m_section(section) {}

    // From the root (read with its sex) for the given depth: depth 0 reads the root's own
    // genotype only; each animal's parents are known when it stands less than depth
    // generations above the root.
    void Load(DWORD root, int rootSex, int depth)
    {
        if (root == kNoAnimal)
            return;
        std::deque<std::pair<DWORD, int>> queue;
        std::unordered_map<DWORD, int> seen;
        queue.push_back({root, 0});
        seen[root] = rootSex;
        while (!queue.empty()) {
            const auto [animal, level] = queue.front();
            queue.pop_front();
            const CRecord* record = LoadGeneticsAnimal(&m_animals, animal);
            if (!record)
                continue;
            Collect(animal, *record, seen[animal]);
            if (level >= depth)
                continue;
            Parents parents{ParentField(*record, kAnimalFieldFather), ParentField(*record, kAnimalFieldMother)};
            m_parents[animal] = parents;
            for (const auto& [parent, sex] : {std::pair<DWORD, int>{parents.father, 1}, {parents.mother, 0}}) {
                if (parent == kNoAnimal || seen.count(parent))
                    continue;
                seen[parent] = sex;
                queue.push_back({parent, level + 1});
            }
        }
    }

    const CAllelePairList* Genotype(DWORD animal) const
    {
        const auto found = m_genotypes.find(animal);
        return found == m_genotypes.end() ? nullptr : found->second.get();
    }

    // The parent the side knows, none beyond the generations loaded.
    DWORD Father(DWORD animal) const
    {
        const auto found = m_parents.find(animal);
        return found == m_parents.end() ? kNoAnimal : found->second.father;
    }
    DWORD Mother(DWORD animal) const
    {
        const auto found = m_parents.find(animal);
        return found == m_parents.end() ? kNoAnimal : found->second.mother;
    }

private:
    void Collect(DWORD animal, const CRecord& record, int sex)
    {
        const CString text = GetGenotypeFieldsText(record);
        if (text.IsEmpty())
            return;
        auto list = std::make_unique<CAllelePairList>();
        if (ParseAllelePairList(*list, m_section, text, sex, 0).IsEmpty())
            m_genotypes[animal] = std::move(list);
    }

    CRecordRegister& m_animals;
    const CGeneRulesSection& m_section;
    std::unordered_map<DWORD, Parents> m_parents;
    std::unordered_map<DWORD, std::unique_ptr<CAllelePairList>> m_genotypes;
};

// The probability that a gamete of an animal carries the allele. Each animal's answer
// depends only on the animal, the sex it is read with and the side's ancestry, so it is
// worked out once per animal and sex instead of once per path through the pedigree. An
// animal met again on its own line of ancestors (a damaged pedigree) counts as unknown.
class Transmission {
public:
    Transmission(const PedigreeSide& side, const CGeneRulesSection& section, UINT gene, UINT allele, double frequency)
        : m_side(side), m_section(section), m_gene(gene), m_allele(allele), m_frequency(frequency)
    {
    }

    double Of(DWORD animal, int sex)
    {
        const bool c0 = m_section.IsAlleleCopyCarried(int(m_gene), sex, 0) != 0;
        const bool c1 = m_section.IsAlleleCopyCarried(int(m_gene), sex, 1) != 0;
        if (!c0 && !c1)
            return 0;
        const std::uint64_t key = (std::uint64_t(animal) << 1) | std::uint64_t(sex & 1);
        if (animal != kNoAnimal) {
            const auto found = m_memo.find(key);
            if (found != m_memo.end())
                return found->second < 0 ? m_frequency : found->second;
            m_memo[key] = -1; // on the walk
        }
        const CAllelePair* pair = nullptr;
        if (animal != kNoAnimal)
            if (const CAllelePairList* genotype = m_side.Genotype(animal))
                pair = genotype->FindPair(m_gene);
        double p0 = 0, p1 = 0;
        if (c0) {
            if (pair && pair->maternal != kUnknownAllele)
                p0 = pair->maternal == m_allele ? 1 : 0;
            else {
                const DWORD mother = animal == kNoAnimal ? kNoAnimal : m_side.Mother(animal);
                p0 = mother != kNoAnimal ? Of(mother, 0) : m_frequency;
            }
        }
        if (c1) {
            if (pair && pair->paternal != kUnknownAllele)
                p1 = pair->paternal == m_allele ? 1 : 0;
            else {
                const DWORD father = animal == kNoAnimal ? kNoAnimal : m_side.Father(animal);
                p1 = father != kNoAnimal ? Of(father, 1) : m_frequency;
            }
        }
        const double result = !c1 ? p0 : !c0 ? p1 : (p0 + p1) / 2;
        if (animal != kNoAnimal)
            m_memo[key] = result;
        return result;
    }

private:
    const PedigreeSide& m_side;
    const CGeneRulesSection& m_section;
    UINT m_gene;
    UINT m_allele;
    double m_frequency;
    std::unordered_map<std::uint64_t, double> m_memo;
};

class PolygeneEstimate {
public:
    PolygeneEstimate(const PedigreeSide& side, UINT gene, double fallback)
        : m_side(side), m_gene(gene), m_default(fallback)
    {
    }
    double Of(DWORD animal)
    {
        if (animal == kNoAnimal)
            return m_default;
        const auto found = m_memo.find(animal);
        if (found != m_memo.end())
            return found->second;
        m_memo[animal] = m_default; // on the walk: a loop counts as unknown
        double value;
        const CAllelePairList* genotype = m_side.Genotype(animal);
        const CAllelePair* entry = genotype ? genotype->FindPair(m_gene) : nullptr;
        if (entry)
            value = PairMidValue(*entry);
        else
            value = (Of(m_side.Mother(animal)) + Of(m_side.Father(animal))) / 2;
        m_memo[animal] = value;
        return value;
    }

private:
    const PedigreeSide& m_side;
    UINT m_gene;
    double m_default;
    std::unordered_map<DWORD, double> m_memo;
};

// The genes section shared by the subject and its parents; none when there is none.
const CGeneRulesSection* FindInheritanceSection(CRecordRegister& animals, const GeneInheritanceSubject& subject)
{
    const CGeneticsConfiguration* configuration = GetCurrentGeneticsConfiguration();
    if (!configuration)
        return nullptr;
    const CGeneRulesSection* found[3] = {nullptr, nullptr, nullptr};
    const DWORD numbers[3] = {subject.animal, subject.mother, subject.father};
    for (int i = 0; i < 3; ++i) {
        if (numbers[i] == kNoAnimal)
            continue;
        CRecord* record = LoadGeneticsAnimal(&animals, numbers[i]);
        const CGeneRulesSection* rules = record ? configuration->FindRulesSection(record) : nullptr;
        if (!rules)
            return nullptr;
        found[i] = rules->GetGenesSection();
    }
    const CGeneRulesSection* section = nullptr;
    for (const CGeneRulesSection* s : found) {
        if (!s)
            continue;
        if (section && s != section)
            return nullptr;
        section = s;
    }
    return section;
}

double ForSex(CRecordRegister& animals, const GeneInheritanceSubject& subject, const char* geneName,
              const char* alleleName, int measure)
{
    const CGeneRulesSection* section = FindInheritanceSection(animals, subject);
    if (!section)
        return 0;
    UINT gene = 0;
    UINT allele = 0;
    const bool polygene = !alleleName || !*alleleName;
    if (polygene) {
        const int index = section->FindGene(geneName ? geneName : "");
        if (index <= 0 || !section->GetGene(index)->m_bPolygene)
            return 0;
        gene = UINT(index);
    } else {
        if (!section->LookupSymbol(alleleName, 0, &allele).IsEmpty())
            return 0;
        const int index = section->GetSymbolGene(allele);
        const CGeneDefinition* definition = section->GetGene(index);
        if (!definition || definition->m_bPolygene)
            return 0;
        gene = UINT(index);
    }
    if (!polygene && measure != GENE_PRESENT && measure != GENE_HOMOZYGOUS && measure != GENE_HETEROZYGOUS)
        return 0;

    CAllelePairList own;
    bool ownRead = false;
    if (subject.animal != kNoAnimal)
        if (const CRecord* record = LoadGeneticsAnimal(&animals, subject.animal)) {
            const CString text = GetGenotypeFieldsText(*record);
            ownRead = !text.IsEmpty() && ParseAllelePairList(own, *section, text, subject.sex, 0).IsEmpty();
        }
    const int depth = subject.generations - 1;
    PedigreeSide paternal(animals, *section);
    paternal.Load(subject.father, 1, depth);
    PedigreeSide maternal(animals, *section);
    maternal.Load(subject.mother, 0, depth);
    const CAllelePair* ownPair = ownRead ? own.FindPair(gene) : nullptr;

    if (polygene) {
        const CGeneDefinition* definition = section->GetGene(int(gene));
        const double fallback = definition->m_bUserDefaultSet ? definition->m_dUserDefault : definition->m_dDefault;
        if (ownPair)
            return PairMidValue(*ownPair);
        PolygeneEstimate fromMother(maternal, gene, fallback);
        PolygeneEstimate fromFather(paternal, gene, fallback);
        return (fromMother.Of(subject.mother) + fromFather.Of(subject.father)) / 2;
    }

    const double frequency = section->GetSymbolDistribution(allele);
    double p0 = 0, p1 = 0;
    if (section->IsAlleleCopyCarried(int(gene), subject.sex, 0)) {
        if (ownPair && ownPair->maternal != kUnknownAllele)
            p0 = ownPair->maternal == allele ? 1 : 0;
        else
            p0 = subject.mother == kNoAnimal ? frequency
                                             : Transmission(maternal, *section, gene, allele, frequency).Of(subject.mother, 0);
    }
    if (section->IsAlleleCopyCarried(int(gene), subject.sex, 1)) {
        if (ownPair && ownPair->paternal != kUnknownAllele)
            p1 = ownPair->paternal == allele ? 1 : 0;
        else
            p1 = subject.father == kNoAnimal ? frequency
                                             : Transmission(paternal, *section, gene, allele, frequency).Of(subject.father, 1);
    }
    switch (measure) {
    case GENE_PRESENT:
        return p0 + p1 - p0 * p1;
    case GENE_HOMOZYGOUS:
        return p0 * p1;
    default:
        return p0 + p1 - 2 * p0 * p1;
    }
}

} // namespace

double ComputeGeneProbability(CRecordRegister& animals, const GeneInheritanceSubject& subject, const char* geneName,
                              const char* alleleName, int measure)
{
    if (!GetCurrentGeneticsUnavailableText().IsEmpty())
        return 0;
    if (subject.sex != 0 && subject.sex != 1) {
        GeneInheritanceSubject female = subject, male = subject;
        female.sex = 0;
        male.sex = 1;
        return (ForSex(animals, female, geneName, alleleName, measure) +
                ForSex(animals, male, geneName, alleleName, measure)) /
            2;
    }
    return ForSex(animals, subject, geneName, alleleName, measure);
}
