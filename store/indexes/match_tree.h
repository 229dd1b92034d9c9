// A tree of matches among the first items of a number of sorted runs, for merging them
// all at once: Winner() is the run whose item goes first; once that item is taken (and
// its run moved on, or marked taken whole), Replay(run) plays the run's new first item
// up the tree again. A merge of k runs so compares about log2(k) times an item, where
// looking through every run compares k - 1 times, and merging them two at a time reads
// each item log2(k) times over.
//
// before(a, b) tells whether run a's first item goes before run b's; it must be a strict
// order of the runs (a run taken whole after every other, equal items by run, the earlier
// first, where the merge is to keep the order they came in).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

template <typename Before> class CMatchTree {
public:
    CMatchTree(std::size_t runs, Before before) : m_before(std::move(before)), m_losers(runs, kNone)
    {
        // Each run plays up from its leaf; the first of a match's two to come waits there
        // for the other, whose coming plays the match.
        for (std::size_t k = 0; k < runs; ++k) {
            std::size_t winner = k;
            std::size_t node = (runs + k) / 2;
            for (; node > 0; node /= 2) {
                if (m_losers[node] == kNone) {
                    m_losers[node] = winner;
                    break;
                }
                if (m_before(m_losers[node], winner))
                    std::swap(m_losers[node], winner);
            }
            if (node == 0 && runs > 0)
                m_losers[0] = winner;
        }
    }

    // The run whose first item goes first (a tree of one run at least).
    std::size_t Winner() const { return m_losers[0]; }

    // The run's first item changed (the winner's, taken): its matches are played again.
    void Replay(std::size_t run)
    {
        std::size_t winner = run;
        for (std::size_t node = (m_losers.size() + run) / 2; node > 0; node /= 2)
            if (m_before(m_losers[node], winner))
                std::swap(m_losers[node], winner);
        m_losers[0] = winner;
    }

private:
    static constexpr std::size_t kNone = std::size_t(-1);
    Before m_before;
    // m_losers[m] the loser of the match at inner node m (1 to runs - 1; run k is leaf
    // runs + k, node m's parent m / 2), m_losers[0] the winner of them all.
    std::vector<std::size_t> m_losers;
};
