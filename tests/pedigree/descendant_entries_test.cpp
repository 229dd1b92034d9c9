// Descendant entries: their occurrences per generation, the sort orders and the split of a
// list into two columns.
#include "pedigree/descendant_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::unique_ptr<CDescendantEntry> Entry(const char* name, DateValue born = {}, int closest = 0, int occurrences = 1)
{
    auto e = std::make_unique<CDescendantEntry>();
    e->m_name = name;
    e->m_dateOfBirth = born;
    for (int i = 0; i < occurrences; ++i)
        e->AddOccurrence(closest);
    return e;
}

std::vector<std::string> Names(const CDescendantEntryList& list)
{
    std::vector<std::string> out;
    for (const auto& e : list)
        out.push_back(e->m_name.GetString());
    return out;
}

TEST(DescendantEntries, OccurrencesPerGeneration)
{
    CDescendantEntry e;
    EXPECT_EQ(e.m_closest, 100000);
    EXPECT_EQ(e.m_farthest, -1);
    // The lines at generation indexes 0 .. 6.
    auto counts = [&] {
        std::vector<int64_t> out;
        for (int g = 0; g <= 6; ++g)
            out.push_back(e.CountAt(g));
        return out;
    };
    e.AddOccurrence(3);
    EXPECT_EQ(counts(), (std::vector<int64_t>{0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(e.m_closest, 3);
    EXPECT_EQ(e.m_farthest, 3);
    // Reached again through a second child at the same depth, and once nearer.
    e.AddOccurrence(3);
    e.AddOccurrence(1);
    EXPECT_EQ(counts(), (std::vector<int64_t>{0, 1, 0, 2, 0, 0, 0}));
    EXPECT_EQ(e.m_occurrences, 3);
    EXPECT_EQ(e.m_closest, 1);
    // Four lines at once, farther than any before.
    e.AddOccurrence(5, 4);
    EXPECT_EQ(counts(), (std::vector<int64_t>{0, 1, 0, 2, 0, 4, 0}));
    EXPECT_EQ(e.m_occurrences, 7);
    EXPECT_EQ(e.m_farthest, 5);
    // Nothing is counted for a generation before the first or for no lines.
    e.AddOccurrence(-1);
    e.AddOccurrence(2, 0);
    EXPECT_EQ(counts(), (std::vector<int64_t>{0, 1, 0, 2, 0, 4, 0}));
    CDescendantEntry copy;
    copy = e;
    EXPECT_EQ(copy.CountAt(5), 4);
    EXPECT_EQ(copy.CountAt(3), 2);
    e.Reset();
    EXPECT_EQ(e.CountAt(3), 0);
    EXPECT_EQ(e.m_occurrences, 0);
    EXPECT_EQ(e.m_descendant, 0x100000u);
    EXPECT_EQ(e.m_sex, 2);
}

TEST(DescendantEntries, SortKinds)
{
    CDescendantEntryList list;
    list.push_back(Entry("Dora", {}, 2, 1));
    list.push_back(Entry("Amos", {2020, 5, 1}, 0, 2));
    list.push_back(Entry("Bea", {}, 1, 3));
    list.push_back(Entry("Cato", {2021, 1, 9}, 1, 2));
    const struct {
        int kind;
        std::vector<std::string> order;
    } cases[] = {
        {0, {"Amos", "Bea", "Cato", "Dora"}},
        // Newest first; the two without a date last, by name.
        {1, {"Cato", "Amos", "Bea", "Dora"}},
        {2, {"Amos", "Bea", "Cato", "Dora"}},
        // Most occurrences first; equal counts by name.
        {3, {"Bea", "Amos", "Cato", "Dora"}},
    };
    for (const auto& c : cases) {
        SortDescendantEntries(list, c.kind);
        EXPECT_EQ(Names(list), c.order) << "kind " << c.kind;
    }
    EXPECT_EQ(CDescendantEntry::Compare(*list[0], *list[1], 7), 0);
}

TEST(DescendantEntries, SplitIntoTwoHalves)
{
    const struct {
        int size;
        size_t first, second;
    } cases[] = {{5, 2, 3}, {1, 0, 1}, {0, 0, 0}, {4, 2, 2}};
    for (const auto& c : cases) {
        CDescendantEntryList list, first, second;
        for (int i = 0; i < c.size; ++i)
            list.push_back(Entry(std::to_string(i).c_str()));
        first.push_back(Entry("stale"));
        SplitDescendantEntries(list, first, second);
        EXPECT_EQ(first.size(), c.first) << c.size;
        EXPECT_EQ(second.size(), c.second) << c.size;
        EXPECT_EQ(list.size(), size_t(c.size));
        if (c.size == 5) {
            EXPECT_EQ(Names(first), (std::vector<std::string>{"0", "1"}));
            EXPECT_EQ(Names(second), (std::vector<std::string>{"2", "3", "4"}));
            // Copies, not the same entries.
            EXPECT_NE(first[0].get(), list[0].get());
        }
    }
}

} // namespace
