// Building the linkage groups of a section once its statements are read.
#include "genetics/rules/linkage_groups.h"

#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/rules_section.h"

namespace {

// The genes of one group in chain order, with the crossover probabilities of the gaps
// between neighbours (0 where two chains of one sex linkage are joined).
struct ChainList {
    std::vector<int> genes;
    // Entry i is the gap between genes i and i + 1, so a finished list of n genes has n - 1
    // entries in each table. MakePatterns relies on this.
    std::vector<double> female;
    std::vector<double> male;
    void Clear()
    {
        genes.clear();
        female.clear();
        male.clear();
    }
};

// The genes already placed in a group, with the number of unplaced genes that link to each
// gene, so that a chain's head (a gene nothing unplaced links to) is found at once.
class LinkageMarks {
public:
    // Genes are numbered from 1, so both tables have one entry more than there are genes. The
    // links of all genes are counted up front and withdrawn again as genes are marked.
    explicit LinkageMarks(const CGeneRulesSection& section) : m_section(section)
    {
        const int count = section.GetGeneCount();
        m_marked.assign(std::size_t(count) + 1, false);
        m_linkedFrom.assign(std::size_t(count) + 1, 0);
        for (int i = 1; i <= count; ++i)
            Count(i, 1);
    }
    bool IsMarked(int gene) const { return m_marked[std::size_t(gene)]; }
    void Mark(int gene)
    {
        // Marking twice must not withdraw the gene's link twice, or its target would look like a
        // chain head too early.
        if (m_marked[std::size_t(gene)])
            return;
        m_marked[std::size_t(gene)] = true;
        Count(gene, -1);
    }
    bool IsLinkedTo(int gene) const { return m_linkedFrom[std::size_t(gene)] > 0; }

private:
    // Links from a gene to itself are not counted, so such a gene still shows up as a head;
    // WalkLinkageChain then meets it a second time and reports the fault. A target outside the
    // gene range is left out because it has no entry in the table.
    void Count(int gene, int step)
    {
        const CGeneDefinition* definition = m_section.GetGene(gene);
        const int target = definition->m_nLinkedGene;
        if (!definition->m_bPolygene && target != gene && target > 0 && target <= m_section.GetGeneCount())
            m_linkedFrom[std::size_t(target)] += step;
    }
    const CGeneRulesSection& m_section;
    std::vector<bool> m_marked;
    std::vector<int> m_linkedFrom;
};

// Genes before `from` are all placed already (marks are only ever added).
int FindLinkageChainHead(const CGeneRulesSection& section, const LinkageMarks& marks, int sexLinkage, int from = 1)
{
    for (int i = from; i <= section.GetGeneCount(); ++i) {
        const CGeneDefinition* gene = section.GetGene(i);
        if (!marks.IsMarked(i) && !gene->m_bPolygene && gene->m_nSexLinkage == sexLinkage && !marks.IsLinkedTo(i))
            return i;
    }
    return 0;
}

// Follows the links from the head until a gene with link 0, appending to whatever the list holds.
// If gene 1 links to 2 and 2 has no link, the genes are 1, 2 with one gap, whose crossovers come
// from gene 1. After a false result the list is incomplete and the callers give up on it.
bool WalkLinkageChain(const CGeneRulesSection& section, int head, ChainList& chain, LinkageMarks& marks)
{
    // The gap that joins a new chain to the earlier ones gets probability 0, so the chains are
    // passed on together without a crossover between them.
    if (!chain.genes.empty()) {
        chain.female.push_back(0.0);
        chain.male.push_back(0.0);
    }
    for (int gene = head;;) {
        // A gene already placed means that two genes link to it or that the links run in a circle;
        // without this test a circle would never end.
        if (gene <= 0 || gene > section.GetGeneCount() || marks.IsMarked(gene))
            return false;
        chain.genes.push_back(gene);
        marks.Mark(gene);
        const CGeneDefinition* definition = section.GetGene(gene);
        if (definition->m_nLinkedGene == 0)
            return true;
        chain.female.push_back(definition->m_dFemaleCrossover);
        chain.male.push_back(definition->m_dMaleCrossover);
        gene = definition->m_nLinkedGene;
    }
}

// Every chain of genes of the sex linkage, joined into one list. A gene of that linkage
// left out (the genes of a circle of links) makes the linkage as faulty as two genes
// linked to one.
bool CollectLinkageChains(const CGeneRulesSection& section, int sexLinkage, ChainList& chain)
{
    // The marks are fresh for each call, so one linkage does not see what was placed for another.
    LinkageMarks marks(section);
    for (int head = 1; (head = FindLinkageChainHead(section, marks, sexLinkage, head)) != 0;)
        if (!WalkLinkageChain(section, head, chain, marks))
            return false;
    for (int i = 1; i <= section.GetGeneCount(); ++i) {
        const CGeneDefinition* gene = section.GetGene(i);
        if (!gene->m_bPolygene && gene->m_nSexLinkage == sexLinkage && !marks.IsMarked(i))
            return false;
    }
    return true;
}

// Keeps both h and 1 - h within 0 to 1, so no pattern gets a negative probability.
double Clamped(double h)
{
    return h < 0 ? 0 : h > 1 ? 1 : h;
}

// Each gap doubles the list: without a crossover the pattern stays, with one the genes after the
// gap change sign. Genes 1, 2, 3 with gaps 0.1 and 0.2 give (1, 2, 3) 0.72, (1, -2, -3) 0.08, (1,
// 2, -3) 0.18 and (1, -2, 3) 0.02. Patterns of probability 0 are kept, so the female and male
// tables stay in step. An empty gene list gives one empty pattern of probability 1.
std::vector<CMeiosisPattern> MakePatterns(const std::vector<int>& genes, const std::vector<double>& crossovers)
{
    std::vector<CMeiosisPattern> patterns(1);
    patterns[0].genes = genes;
    patterns[0].probability = 1.0;
    for (std::size_t p = 0; p < crossovers.size(); ++p) {
        const double h = Clamped(crossovers[p]);
        // The count is taken before the loop, since the loop appends to the list it reads.
        const std::size_t present = patterns.size();
        for (std::size_t i = 0; i < present; ++i) {
            // This has to be a copy made before the original is scaled by 1 - h; a reference could
            // also dangle once push_back moves the list.
            CMeiosisPattern copy = patterns[i];
            copy.probability *= h;
            for (std::size_t g = p + 1; g < copy.genes.size(); ++g)
                copy.genes[g] = -copy.genes[g];
            patterns[i].probability *= 1 - h;
            patterns.push_back(std::move(copy));
        }
    }
    return patterns;
}

bool AddLinkageGroup(CLinkageGroups& groups, const ChainList& chain)
{
    // The length is tested before the patterns are built because their number doubles with each
    // gene: 16 genes already make 32768 patterns per table.
    if (static_cast<int>(chain.genes.size()) > kMaxLinkageGroupGenes)
        return false;
    groups.female.push_back(MakePatterns(chain.genes, chain.female));
    groups.male.push_back(MakePatterns(chain.genes, chain.male));
    return true;
}

CString TooLong(const ChainList& chain, const CGeneRulesSection& section)
{
    // Taking the first gene is valid because a chain that is too long cannot be empty.
    return GeneticsMessage("gene linkage error: %d genes are passed on together with gene '%s', more than the %d "
                           "allowed",
                           static_cast<int>(chain.genes.size()), section.GetGeneName(chain.genes.front()).GetString(),
                           kMaxLinkageGroupGenes);
}

} // namespace

// The order of the steps fixes the group numbers: shared, unshared, then autosomal. The first two
// groups are added even when they have no genes, so autosomal groups start at 2. An error text
// leaves the tables partly built.
CString CGeneRulesSection::BuildLinkageGroups()
{
    m_linkage.Clear();
    ChainList chain;
    if (!CollectLinkageChains(*this, kSharedSexChromosome, chain))
        return "error in shared sex gene linkage";
    if (!AddLinkageGroup(m_linkage, chain))
        return TooLong(chain, *this);
    // Without this, the unshared genes would be appended to the shared ones.
    chain.Clear();
    if (!CollectLinkageChains(*this, kUnsharedSexChromosome, chain))
        return "error in unshared sex gene linkage(2)";
    if (!AddLinkageGroup(m_linkage, chain))
        return TooLong(chain, *this);

    // Polygenes and sex-linked genes are marked beforehand, so that the search below comes to its
    // end once the autosomal genes are placed.
    LinkageMarks marks(*this);
    for (int i = 1; i <= GetGeneCount(); ++i) {
        const CGeneDefinition* gene = GetGene(i);
        if (gene->m_bPolygene || gene->m_nSexLinkage == kSharedSexChromosome ||
            gene->m_nSexLinkage == kUnsharedSexChromosome)
            marks.Mark(i);
    }
    for (int next = 1;;) {
        while (next <= GetGeneCount() && marks.IsMarked(next))
            ++next;
        if (next > GetGeneCount())
            break;
        // The head may lie after `next`: if gene 5 links to gene 1, the chain starts at 5 and
        // places 1 on the way. No head while a gene is still unplaced points to a circle of links.
        const int head = FindLinkageChainHead(*this, marks, kAutosomal, next);
        if (head == 0)
            return "gene linkage error";
        chain.Clear();
        if (!WalkLinkageChain(*this, head, chain, marks))
            return "gene linkage error";
        if (!AddLinkageGroup(m_linkage, chain))
            return TooLong(chain, *this);
    }

    // The evaluation's tables: one entry per gene index (0 included), one per slot.
    const std::size_t genes = std::size_t(GetGeneCount()) + 1;
    const std::size_t slots = std::size_t(m_linkage.GetSlotCount());
    // The tables are replaced as a whole and sized from the groups just built, so this must come
    // after the last group has been added.
    m_evaluation = CEvaluationTables();
    for (int copy = 0; copy < 2; ++copy) {
        m_evaluation.motherCopies[copy].assign(genes, 0);
        m_evaluation.fatherCopies[copy].assign(genes, 0);
        m_evaluation.offspringCopies[copy].assign(genes, 0);
    }
    m_evaluation.fixedAlleles.assign(genes, 0);
    for (std::vector<int>* table :
         {&m_evaluation.motherGroup, &m_evaluation.fatherGroup, &m_evaluation.motherStrand, &m_evaluation.fatherStrand,
          &m_evaluation.motherPattern, &m_evaluation.fatherPattern, &m_evaluation.fixedSlots})
        table->assign(slots, 0);
    return CString();
}
