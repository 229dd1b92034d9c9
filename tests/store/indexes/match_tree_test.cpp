// A tree of matches merges sorted runs all at once: the items come out in order, equal
// items in the order of their runs, whatever the number of runs (a power of two or not),
// with empty runs and runs that end early among them.
#include "store/indexes/match_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The runs merged through the tree, each item written as value and run ("4b": a 4 of
// run b).
std::string Merge(const std::vector<std::vector<int>>& runs)
{
    std::vector<std::size_t> next(runs.size(), 0);
    auto more = [&](std::size_t r) { return next[r] < runs[r].size(); };
    auto before = [&](std::size_t a, std::size_t b) {
        if (!more(a) || !more(b))
            return more(a) && !more(b);
        const int x = runs[a][next[a]], y = runs[b][next[b]];
        return x != y ? x < y : a < b;
    };
    CMatchTree<decltype(before)> tree(runs.size(), before);
    std::string out;
    while (!runs.empty() && more(tree.Winner())) {
        const std::size_t r = tree.Winner();
        out += (out.empty() ? "" : " ") + std::to_string(runs[r][next[r]++]) + char('a' + r);
        tree.Replay(r);
    }
    return out;
}

TEST(MatchTreeTest, MergesRunsInOrderEqualItemsByRun)
{
    struct Case {
        std::vector<std::vector<int>> runs;
        const char* merged;
    };
    const Case cases[] = {
        {{}, ""},
        {{{3, 5, 8}}, "3a 5a 8a"},
        {{{1, 4}, {2, 3}}, "1a 2b 3b 4a"},
        // Five runs, one empty, one of a single item, equal items in three runs.
        {{{1, 4, 9}, {2, 4, 10}, {}, {4, 5}, {0}}, "0e 1a 2b 4a 4b 4d 5d 9a 10b"},
        // Equal items only: run by run.
        {{{7, 7}, {7}, {7, 7}}, "7a 7a 7b 7c 7c"},
        // Seven runs of which the later hold the smaller items.
        {{{60}, {50}, {40}, {30}, {20}, {10}, {0, 70}}, "0g 10f 20e 30d 40c 50b 60a 70g"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Merge(c.runs), c.merged) << c.merged;
}

} // namespace
