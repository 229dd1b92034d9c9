/*
 * Estimates allele probabilities and polygene values from recorded pedigrees. Both public
 * functions settle on one genes section shared by the subject and its parents, then build an
 * InheritanceContext, which reads the subject's genotype and loads each parent's ancestry into a
 * separate PedigreeSide. The arithmetic then works on that loaded data, recursing from a parent
 * towards its ancestors until a recorded value or the background figure ends the line. The chances
 * of the subject's two copies are finally combined into the measure asked for, returned as one
 * number or laid out as text.
 */
#include "genetics/rules/gene_inheritance.h"

#include "animals/animal_record.h"
#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "store/records/record.h"
#include "values/terms_service.h"

#include <cmath>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

struct Parents {
    DWORD father = kNoAnimal;
    DWORD mother = kNoAnimal;
};

// An unset field and a negative number both come back as kNoAnimal, so callers have a single value
// to test. The sign is checked before the cast, because a negative LONG turned into a DWORD would
// look like a large animal number.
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
        // The walk goes breadth first, so an animal standing at several places in the pedigree is
        // reached at its lowest level. Depth first, it could be met at the depth limit, marked as
        // seen and left without parents although a nearer place calls for them.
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
            // The genotype is collected before this test, so animals on the last level still
            // contribute theirs; only their parents stay unknown.
            if (level >= depth)
                continue;
            Parents parents{ParentField(*record, kAnimalFieldFather), ParentField(*record, kAnimalFieldMother)};
            m_parents[animal] = parents;
            for (const auto& [parent, sex] : {std::pair<DWORD, int>{parents.father, 1}, {parents.mother, 0}}) {
                if (parent == kNoAnimal || seen.count(parent))
                    continue;
                // Marked when queued, not when taken out, so two children cannot both queue the
                // same parent. This also ends the walk on a pedigree that loops.
                seen[parent] = sex;
                queue.push_back({parent, level + 1});
            }
        }
    }

    // Null means that no usable genotype is recorded. The list belongs to the side, so the pointer
    // must not outlive it.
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
        // The parser answers with an error text, empty on success. A list that fails to parse is
        // dropped whole, so the animal counts as having no recorded genotype and its parents stand
        // in for it.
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

    // Works out the two copies separately and takes their mean, since either is passed on with
    // equal chance. A recorded copy gives 1 or 0, an unrecorded one the answer for the parent it
    // came from, or the frequency when that parent is not known. With the maternal copy recorded
    // as the allele, no father known and a frequency of 0.2, the result is (1 + 0.2) / 2 = 0.6.
    double Of(DWORD animal, int sex)
    {
        const bool c0 = m_section.IsAlleleCopyCarried(int(m_gene), sex, 0) != 0;
        const bool c1 = m_section.IsAlleleCopyCarried(int(m_gene), sex, 1) != 0;
        if (!c0 && !c1)
            return 0;
        // The sex takes the lowest bit: animal 5 gives key 10 as a female and 11 as a male.
        // Widening before the shift keeps the top bit of the number.
        const std::uint64_t key = (std::uint64_t(animal) << 1) | std::uint64_t(sex & 1);
        if (animal != kNoAnimal) {
            const auto found = m_memo.find(key);
            // A negative entry is the mark set below for an animal still being worked out. Meeting
            // it means that the walk has come back to an animal on its current line, and the
            // frequency ends the recursion.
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
        // Only a carried copy can be passed on, so where the sex has just one, its probability
        // stands alone instead of being halved.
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

// The expected value of a polygene: the middle of the animal's own entry, or else the mean of its
// parents' estimates, with the default where the known ancestry ends. Sex plays no part here, so
// the animal number alone is the memo key. With a mother whose entry has the middle value 8, an
// unknown father and a default of 4, the estimate is 6.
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
    // Every animal given must load and match a rules section, and the genes sections they lead to
    // must be the same object. Gene and allele numbers are looked up in that one section, so
    // genotypes read under another could not be compared with them.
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

// The subject's own genotype and both sides of its pedigree, read once for every item.
struct InheritanceContext {
    // The subject's own genotype is read for ownSex, the sex the subject is known by: a text
    // split into groups of daughters and sons still reads it as the animal's record has it.
    InheritanceContext(CRecordRegister& animals, const CGeneRulesSection& genes, const GeneInheritanceSubject& s,
                       int ownSex)
        : section(genes), subject(s), maternal(animals, genes), paternal(animals, genes)
    {
        if (subject.animal != kNoAnimal)
            if (const CRecord* record = LoadGeneticsAnimal(&animals, subject.animal)) {
                const CString text = GetGenotypeFieldsText(*record);
                // An empty text or one that does not parse leaves ownRead false, and own is then
                // not consulted; the estimate rests on the parents.
                ownRead = !text.IsEmpty() && ParseAllelePairList(own, genes, text, ownSex, 0).IsEmpty();
            }
        // The parents are generation 1 but level 0 of Load, hence the 1 taken off. With
        // generations 3 the depth is 2, which reads the genotypes of parents, grandparents and
        // great-grandparents.
        const int depth = subject.generations - 1;
        paternal.Load(subject.father, 1, depth);
        maternal.Load(subject.mother, 0, depth);
    }

    // The chances that the subject's copies 0 and 1 carry the allele, for a sex.
    void Copies(UINT gene, UINT allele, int sex, double& p0, double& p1) const
    {
        const CAllelePair* ownPair = ownRead ? own.FindPair(gene) : nullptr;
        const double frequency = section.GetSymbolDistribution(allele);
        // Copy 0 comes from the mother's side, copy 1 from the father's.
        const auto copy = [&](int which, UINT known, DWORD parent, const PedigreeSide& side) {
            // The tests run from certain to estimated. A copy the sex does not carry is 0 whatever
            // the genotype records; then come the subject's own recorded allele, the background
            // frequency when the parent is not given, and last the parent's ancestry.
            if (!section.IsAlleleCopyCarried(int(gene), sex, which))
                return 0.0;
            if (ownPair && known != kUnknownAllele)
                return known == allele ? 1.0 : 0.0;
            if (parent == kNoAnimal)
                return frequency;
            // The copy number doubles as the parent's sex: copy 0 comes from the mother, sex 0,
            // and copy 1 from the father, sex 1. Each call makes a fresh Transmission because its
            // memo is keyed by animal and sex, not by allele.
            return Transmission(side, section, gene, allele, frequency).Of(parent, which);
        };
        p0 = copy(0, ownPair ? ownPair->maternal : kUnknownAllele, subject.mother, maternal);
        p1 = copy(1, ownPair ? ownPair->paternal : kUnknownAllele, subject.father, paternal);
    }

    // The subject's own entry settles the value without a look at the parents. The gene must be a
    // valid number of the section, since its definition is used untested.
    double Polygene(UINT gene) const
    {
        const CGeneDefinition* definition = section.GetGene(int(gene));
        const double fallback = definition->m_bUserDefaultSet ? definition->m_dUserDefault : definition->m_dDefault;
        if (const CAllelePair* ownPair = ownRead ? own.FindPair(gene) : nullptr)
            return PairMidValue(*ownPair);
        PolygeneEstimate fromMother(maternal, gene, fallback);
        PolygeneEstimate fromFather(paternal, gene, fallback);
        return (fromMother.Of(subject.mother) + fromFather.Of(subject.father)) / 2;
    }

    const CGeneRulesSection& section;
    GeneInheritanceSubject subject;
    CAllelePairList own;
    bool ownRead = false;
    PedigreeSide maternal;
    PedigreeSide paternal;
};

// Treats the two copies as independent. With p0 0.5 and p1 0.2, present is 0.7 - 0.1 = 0.6,
// homozygous 0.1 and heterozygous 0.7 - 0.2 = 0.5, so present is the sum of the other two. A copy
// that is not carried comes in as 0, which makes homozygous 0 as well.
double Measure(double p0, double p1, int measure)
{
    switch (measure) {
    case GENE_PRESENT:
        return p0 + p1 - p0 * p1;
    case GENE_HOMOZYGOUS:
        return p0 * p1;
    case GENE_HETEROZYGOUS:
        return p0 + p1 - 2 * p0 * p1;
    default:
        return 0;
    }
}

// Answers for one definite sex; ComputeGeneProbability resolves an unknown one beforehand. Names
// and measure are checked before the context is built, so a request that fails them does not walk
// the pedigree.
double ForSex(CRecordRegister& animals, const GeneInheritanceSubject& subject, const char* geneName,
              const char* alleleName, int measure)
{
    const CGeneRulesSection* section = FindInheritanceSection(animals, subject);
    if (!section)
        return 0;
    // An empty allele name selects the polygene route, where geneName counts and measure is
    // ignored. Otherwise the gene follows from the allele and geneName is not looked at.
    const bool polygene = !alleleName || !*alleleName;
    UINT gene = 0;
    UINT allele = 0;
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
        if (measure != GENE_PRESENT && measure != GENE_HOMOZYGOUS && measure != GENE_HETEROZYGOUS)
            return 0;
    }
    const InheritanceContext context(animals, *section, subject, subject.sex);
    if (polygene)
        return context.Polygene(gene);
    double p0 = 0, p1 = 0;
    context.Copies(gene, allele, subject.sex, p0, p1);
    return Measure(p0, p1, measure);
}

} // namespace

double ComputeGeneProbability(CRecordRegister& animals, const GeneInheritanceSubject& subject, const char* geneName,
                              const char* alleleName, int measure)
{
    if (!GetCurrentGeneticsUnavailableText().IsEmpty())
        return 0;
    if (subject.sex != 0 && subject.sex != 1) {
        // Each sex is computed in full and the results averaged, because the sexes may carry
        // different copies: 0.5 for a female and 0 for a male give 0.25.
        GeneInheritanceSubject female = subject, male = subject;
        female.sex = 0;
        male.sex = 1;
        return (ForSex(animals, female, geneName, alleleName, measure) +
                ForSex(animals, male, geneName, alleleName, measure)) /
            2;
    }
    return ForSex(animals, subject, geneName, alleleName, measure);
}

namespace {


CString TitleOf(CRecordRegister& animals, DWORD number)
{
    CRecord* record = LoadGeneticsAnimal(&animals, number);
    return record ? record->GetTitle() : CString();
}

// The genes section, or the message that says why there is none.
const CGeneRulesSection* SectionOrMessage(CRecordRegister& animals, const GeneInheritanceSubject& subject,
                                          CString& message)
{
    // Relies on the caller having found GetCurrentGeneticsUnavailableText empty first, as
    // PredictOffspringGenetics does.
    const CGeneticsConfiguration& configuration = *GetCurrentGeneticsConfiguration();
    const CString motherWord = ExpandedTerms("~mother~");
    const CString fatherWord = ExpandedTerms("~father~");
    const CGeneRulesSection* found[3] = {nullptr, nullptr, nullptr};
    const DWORD numbers[3] = {subject.animal, subject.mother, subject.father};
    for (int i = 0; i < 3; ++i) {
        if (numbers[i] == kNoAnimal)
            continue;
        CRecord* record = LoadGeneticsAnimal(&animals, numbers[i]);
        const CGeneRulesSection* rules = record ? configuration.FindRulesSection(record) : nullptr;
        if (!rules) {
            const CString title = TitleOf(animals, numbers[i]);
            message = GeneticsMessage("unable to determine gene rules for %s, %s",
                                      (i == 0 ? title : i == 1 ? motherWord : fatherWord).GetString(),
                                      title.GetString());
            return nullptr;
        }
        found[i] = rules->GetGenesSection();
    }
    // Reached when no animal is given, or when none of the rules sections found leads to a genes
    // section.
    if (!found[0] && !found[1] && !found[2]) {
        message = subject.animal == kNoAnimal
            ? GeneticsMessage("unable to determine gene rules as neither %s nor %s is known", motherWord.GetString(),
                              fatherWord.GetString())
            : CString("unable to determine gene rules");
        return nullptr;
    }
    const CGeneRulesSection* section = nullptr;
    for (const CGeneRulesSection* s : found) {
        if (s && section && s != section) {
            message = GeneticsMessage("%s and %s use different gene rules", motherWord.GetString(),
                                      fatherWord.GetString());
            return nullptr;
        }
        if (s && !section)
            section = s;
    }
    // All the sections found are the same one by now, so the order of preference here cannot
    // change the answer.
    return found[1] ? found[1] : found[2] ? found[2] : found[0];
}

struct Item {
    UINT gene;
    UINT allele; // 0 for a polygene
};

} // namespace

// Turns the selection into items, divides these into groups by sex, then writes each group from
// its own context. The first name that cannot be resolved ends the call with a message, so no
// partial report is returned.
CString PredictOffspringGenetics(CRecordRegister& animals, const GeneInheritanceSubject& subject, int category,
                                 const char* geneNames, int selection, const char* alleleNames, int measure)
{
    const CString unavailable = GetCurrentGeneticsUnavailableText();
    if (!unavailable.IsEmpty())
        return unavailable;
    CString message;
    const CGeneRulesSection* found = SectionOrMessage(animals, subject, message);
    if (!found)
        return message;
    const CGeneRulesSection& section = *found;

    std::vector<Item> items;
    // Alleles named directly determine their genes, so category and geneNames are ignored on this
    // path.
    if (selection == GENE_SELECT_ALLELES) {
        CStringArray names;
        SplitStringAtChar(alleleNames ? alleleNames : "", names, ' ', 0);
        for (int i = 0; i < names.GetSize(); ++i) {
            UINT symbol = 0;
            const CString error = section.LookupSymbol(names[i], 0, &symbol);
            if (!error.IsEmpty())
                return error;
            const int gene = section.GetSymbolGene(symbol);
            if (section.GetGene(gene)->m_bPolygene)
                return GeneticsMessage("allele %s is a polygenic range symbol", names[i].GetString());
            items.push_back({UINT(gene), symbol});
        }
    } else {
        std::vector<int> genes;
        if (category == 0) {
            CStringArray names;
            SplitStringAtChar(geneNames ? geneNames : "", names, ' ', 0);
            for (int i = 0; i < names.GetSize(); ++i) {
                const int gene = section.FindGene(names[i]);
                if (gene <= 0)
                    return GeneticsMessage("unknown gene '%s'", names[i].GetString());
                genes.push_back(gene);
            }
        } else if (category >= 1 && category <= 7) {
            for (int g = 1; g <= section.GetGeneCount(); ++g)
                if (category == 1 || section.GetGene(g)->m_nCategory == GetGeneCategoryField(category))
                    genes.push_back(g);
        }
        for (int gene : genes) {
            const CGeneDefinition* definition = section.GetGene(gene);
            // A gene whose kind the selection does not ask for is passed over silently, even when
            // it was named, so valid names can still leave no items.
            if (definition->m_bPolygene) {
                if (selection == GENE_SELECT_POLYGENES || selection == GENE_SELECT_BOTH)
                    items.push_back({UINT(gene), 0});
            } else if (selection == GENE_SELECT_GENES || selection == GENE_SELECT_BOTH) {
                for (UINT symbol : definition->m_alleles)
                    items.push_back({UINT(gene), symbol});
            }
        }
    }
    if (items.empty())
        return "no applicable genes found";

    GeneInheritanceSubject own = subject;
    bool split = false;
    // Daughters and sons need separate figures only when the sex is open and at least one item
    // belongs to a sex-linked gene.
    if (subject.sex != 0 && subject.sex != 1)
        for (const Item& item : items)
            split = split || section.GetGene(int(item.gene))->m_nSexLinkage != kAutosomal;
    struct Group {
        int sex;
        const char* header;
    };
    std::vector<Group> groups;
    // Group 2 holds the items that are not split by sex, 0 and 1 the sex-linked genes. Without a
    // split, one group with no header takes everything, computed as female unless the subject is
    // male.
    if (split)
        groups = {{2, "~all~ ~children~:\n"}, {0, "~female~ ~children~:\n"}, {1, "~male~ ~children~:\n"}};
    else
        groups = {{subject.sex == 1 ? 1 : 0, nullptr}};
    const char* indent = split ? "  " : "";

    CString text;
    // Indexed by gene number, which starts at 1, hence the extra place. It is kept across the
    // groups, so a linked gene headed among the daughters is not headed again among the sons.
    std::vector<bool> headed(std::size_t(section.GetGeneCount()) + 1, false);
    for (const Group& group : groups) {
        if (group.header) {
            // Expanded ahead of the rest of the text, so that the capitals apply to the finished
            // words and not to the marked terms.
            CString header = ExpandedTerms(group.header);
            header.MakeUpper();
            text += header;
        }
        own.sex = group.sex == 2 ? 0 : group.sex;
        const InheritanceContext context(animals, section, own, subject.sex);
        for (const Item& item : items) {
            const CGeneDefinition& gene = *section.GetGene(int(item.gene));
            const CString name = section.GetGeneName(int(item.gene));
            const CString description = section.GetGeneDescription(int(item.gene));
            if (item.allele == 0) {
                if (split && group.sex != 2)
                    continue;
                const double fallback = gene.m_bUserDefaultSet ? gene.m_dUserDefault : gene.m_dDefault;
                text += GeneticsMessage("\n%s~Polygene~ %s - ", indent, name.GetString());
                if (!description.IsEmpty())
                    text += description + " - ";
                text += GeneticsMessage(" (~default~ %s):\n", FormatDoubleTrimmed(fallback, 0).GetString());
                CString estimate = FormatDoubleTrimmed(context.Polygene(item.gene), 0);
                // Pads short figures to seven characters so that the words after them line up:
                // 12.5 gets three spaces, while a longer figure is left whole.
                while (estimate.GetLength() < 7)
                    estimate += ' ';
                text += GeneticsMessage("%s%s ~estimate~ ~of~ %s\n", indent, estimate.GetString(), name.GetString());
                continue;
            }
            const bool linked = gene.m_nSexLinkage != kAutosomal;
            // In a split text an autosomal allele is reported once, in the first group, and a
            // linked one twice, once for each sex.
            if (split && (linked ? group.sex == 2 : group.sex != 2))
                continue;
            if (!headed[item.gene]) {
                headed[item.gene] = true;
                text += GeneticsMessage("\n%s~Gene~ %s", indent, name.GetString());
                if (!description.IsEmpty())
                    text += " - " + description;
                text += CString("\n") + indent + "(";
                for (std::size_t a = 0; a < gene.m_alleles.size(); ++a) {
                    if (a > 0)
                        text += ", ";
                    text += section.GetSymbolName(gene.m_alleles[a]);
                    const CString alleleDescription = section.GetSymbolDescription(gene.m_alleles[a]);
                    if (!alleleDescription.IsEmpty())
                        text += "- " + alleleDescription;
                }
                text += GeneticsMessage(")\n%s~Assumed~ ~background~ ~allele~ ~frequencies~:", indent);
                text += " " + gene.GetDefaultsText(section) + "\n";
            }
            double p0 = 0, p1 = 0;
            context.Copies(item.gene, item.allele, own.sex, p0, p1);
            const double frequency = section.GetSymbolDistribution(item.allele);
            const CString allele = section.GetSymbolName(item.allele);
            static const char* const kWords[] = {"~present~", "~homozygous~", "~heterozygous~"};
            // The three measures must keep consecutive values from 1, as m - 1 also picks the
            // word.
            for (int m = GENE_PRESENT; m <= GENE_HETEROZYGOUS; ++m) {
                if (measure != GENE_ALL_MEASURES && measure != m)
                    continue;
                const double value = Measure(p0, p1, m);
                // A line is dropped only when both figures are practically zero. An allele with a
                // background frequency of 0.1 and a probability of 0 is still listed, so the
                // reader sees that it is ruled out.
                if (std::fabs(value) <= 0.00000005 && std::fabs(frequency) <= 0.00000005)
                    continue;
                text += GeneticsMessage("%s%s ~probability~ ~of~ %s %s\n", indent,
                                        FormatProbabilityText(value, 2).GetString(), allele.GetString(), kWords[m - 1]);
            }
        }
    }
    return ExpandedTerms(text);
}
