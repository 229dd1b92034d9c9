// Linkage groups: the genes a parent passes on together, and every way a mother or a father
// can pass each group on (the meiosis patterns) with its probability. Group 0 holds the genes
// on the shared sex chromosome, group 1 those on the unshared one, each group after that
// one chain of autosomal genes joined by "link" statements (or one unlinked gene).
#pragma once

#include <vector>

struct CMeiosisPattern {
    // The genes of the group in chain order: positive when the gene comes from the same
    // copy as the group's first gene, negative when from the other copy.
    std::vector<int> genes;
    double probability = 0;
};

struct CLinkageGroups {
    // Entry g is the list of patterns of group g; both tables have the same genes in the
    // same order and differ only in their probabilities.
    std::vector<std::vector<CMeiosisPattern>> female; // used for mothers
    std::vector<std::vector<CMeiosisPattern>> male;   // used for fathers

    int GetGroupCount() const { return static_cast<int>(female.size()); }
    // Slot 0 is the pair of sex chromosomes, slot u >= 1 the group u + 1.
    int GetSlotCount() const { return female.empty() ? 0 : GetGroupCount() - 1; }
    void Clear()
    {
        female.clear();
        male.clear();
    }
};

// A group of n genes has 2^(n-1) patterns in each table, and every evaluation multiplies the
// pattern counts of the groups: a longer group is refused when the section is read.
constexpr int kMaxLinkageGroupGenes = 16;
