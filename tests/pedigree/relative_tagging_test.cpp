// Combining the relatives of several subjects, and the summary of a tagging run.
#include "pedigree/relative_tagging.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

CRecordBitset Set(std::initializer_list<LONG> members)
{
    CRecordBitset set;
    for (LONG n : members)
        set.Set(n);
    return set;
}

std::vector<LONG> Members(CRecordBitset& set)
{
    std::vector<LONG> out;
    // The search includes the number it starts from, hence n + 1 to step past the one just found.
    // A result of kNumberCount or more ends the walk. Members come out ascending, so the expected
    // lists must be written in that order.
    for (LONG n = set.FindNext(0); n < CRecordBitset::kNumberCount; n = set.FindNext(n + 1))
        out.push_back(n);
    return out;
}

TEST(RelativeTagging, WhichRelativesAreKept)
{
    // Three subjects' relatives: 5 is shared by all, 2 and 7 by two of them.
    const struct {
        int which;
        std::vector<LONG> kept;
    } cases[] = {
        {TagAllLocated, {1, 2, 3, 5, 7, 9}},
        {TagSharedByTwoOrMore, {2, 5, 7}},
        {TagSharedByAll, {5}},
    };
    for (const auto& c : cases) {
        // A fresh combiner for each rule, as the sets added build up inside it.
        CRelativesCombiner combiner(c.which);
        combiner.Add(Set({1, 2, 5}));
        combiner.Add(Set({2, 3, 5, 7}));
        combiner.Add(Set({5, 7, 9}));
        EXPECT_EQ(Members(combiner.GetResult()), c.kept) << "which " << c.which;
    }
    // One subject shares nothing with another.
    CRelativesCombiner alone(TagSharedByTwoOrMore);
    // After a single Add no number has been seen twice, so the result is empty rather than the
    // subject's own relatives.
    alone.Add(Set({1, 2}));
    EXPECT_TRUE(Members(alone.GetResult()).empty());
    CRelativesCombiner apart(TagSharedByAll);
    apart.Add(Set({1, 2}));
    apart.Add(Set({3}));
    EXPECT_TRUE(Members(apart.GetResult()).empty());
}

TEST(RelativeTagging, Summary)
{
    // The number shown is added plus already, 3 + 2 = 5 in the last case, and it also picks the
    // noun: 1 takes the singular, 0 the plural. The part in brackets appears only when already is
    // not 0.
    const struct {
        LONG added, already;
        const char* text;
    } cases[] = {
        {0, 0, "0 vivezuds tagged."},
        {1, 0, "1 vivezud tagged."},
        {0, 1, "1 vivezud tagged. (1 were already tagged; 0 new)."},
        {3, 2, "5 vivezuds tagged. (2 were already tagged; 3 new)."},
    };
    for (const auto& c : cases) {
        TagCounts counts;
        counts.added = c.added;
        counts.already = c.already;
        EXPECT_EQ(FormatTaggedSummary(counts, "vivezud", "vivezuds"), c.text);
    }
}

} // namespace
