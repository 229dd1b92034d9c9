// The sort that merges the runs entries arrive in: ascending runs kept, strictly
// descending runs turned round, equal entries always in the order they came, entries of a
// few keys dealt out by key, and entries in no order sorted all the same.
#include "store/indexes/run_merge_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A key and the order the entry came in, shown as "key.arrival".
struct Item {
    int key;
    int arrival;
};

std::vector<Item> Items(const std::vector<int>& keys)
{
    std::vector<Item> items;
    for (std::size_t i = 0; i < keys.size(); ++i)
        items.push_back({keys[i], int(i)});
    return items;
}

std::string Show(const std::vector<Item>& items)
{
    std::string text;
    for (const Item& item : items)
        text += (text.empty() ? "" : " ") + std::to_string(item.key) + "." + std::to_string(item.arrival);
    return text;
}

std::string SortedByKey(std::vector<int> keys)
{
    std::vector<Item> items = Items(keys);
    runsort::SortByRuns(items.data(), items.data() + items.size(),
                        [](const Item& a, const Item& b) { return a.key < b.key; });
    return Show(items);
}

TEST(RunMergeSort, RunsAndTheirTurnsGiveTheOrderWorkedOutByHand)
{
    struct Case {
        const char* what;
        std::vector<int> keys;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, ""},
        {"one entry", {7}, "7.0"},
        {"all equal keep their order", {4, 4, 4, 4, 4}, "4.0 4.1 4.2 4.3 4.4"},
        {"in order already", {1, 2, 2, 3}, "1.0 2.1 2.2 3.3"},
        {"strictly backwards", {5, 4, 3, 2, 1}, "1.4 2.3 3.2 4.1 5.0"},
        // 5 4 3 is one descending run, the second 3 starts the next: 3 2 1 descending too.
        // Turned round they are 3 4 5 and 1 2 3; merged, the earlier 3 stays first.
        {"descending runs with equal keys between them", {5, 4, 3, 3, 2, 1}, "1.5 2.4 3.2 3.3 4.1 5.0"},
        // Equal neighbours belong to an ascending run: 2 2 1 is the run 2 2, then 1.
        {"equal neighbours then a fall", {2, 2, 1}, "1.2 2.0 2.1"},
        // Each later run wholly before the earlier ones (newest first by blocks).
        {"blocks in reverse", {7, 8, 9, 4, 5, 6, 1, 2, 3}, "1.6 2.7 3.8 4.3 5.4 6.5 7.0 8.1 9.2"},
        // A long first run and a short second: the shorter is set aside and merged from the
        // end; then the reverse.
        {"a short run into a long one", {1, 3, 5, 7, 9, 11, 2, 4}, "1.0 2.6 3.1 4.7 5.2 7.3 9.4 11.5"},
        {"a long run into a short one", {2, 4, 1, 3, 5, 7, 9, 11}, "1.2 2.0 3.3 4.1 5.4 7.5 9.6 11.7"},
        // Equal keys across runs: the earlier run's entries first.
        {"equal keys across runs", {1, 3, 3, 5, 0, 3, 3, 6}, "0.4 1.0 3.1 3.2 3.5 3.6 5.3 6.7"},
        // Short runs of three keys: dealt out by key in the order they came.
        {"three keys in short runs", {2, 1, 2, 1, 2, 1, 3, 1, 2, 3}, "1.1 1.3 1.5 1.7 2.0 2.2 2.4 2.8 3.6 3.9"},
        // Short runs all through: sorted without the run merge, still stable.
        {"pairs backwards", {2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 2},
         "1.1 2.0 2.10 3.3 4.2 5.5 6.4 7.7 8.6 9.9 10.8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortedByKey(c.keys), c.expected) << c.what;
}

// Record numbers break ties, as the rebuild's comparison does: a list by creation time,
// newest first, whose records were made in number order, two or three a second.
TEST(RunMergeSort, NewestFirstWithRecordNumbersBreakingTies)
{
    struct Entry {
        int second;
        int n;
    };
    std::vector<Entry> entries = {{10, 0}, {10, 1}, {11, 2}, {11, 3}, {11, 4}, {12, 5}, {13, 6}, {13, 7}};
    runsort::SortByRuns(entries.data(), entries.data() + entries.size(), [](const Entry& a, const Entry& b) {
        return a.second != b.second ? a.second > b.second : a.n < b.n;
    });
    std::string order;
    for (const Entry& e : entries)
        order += std::to_string(e.n);
    EXPECT_EQ(order, "67523401");
}

// Long inputs of the shapes the lists meet, against the library's stable sort of the same
// entries.
TEST(RunMergeSort, LongInputsOfEveryShapeMatchAStableSort)
{
    std::mt19937 rng(74);
    struct Shape {
        const char* what;
        std::vector<int> keys;
    };
    std::vector<Shape> shapes;
    auto add = [&](const char* what, auto key) {
        std::vector<int> keys(20000);
        for (int i = 0; i < int(keys.size()); ++i)
            keys[std::size_t(i)] = key(i);
        shapes.push_back({what, keys});
    };
    add("random", [&](int) { return int(rng() % 5000); });
    add("three keys at random", [&](int) { return int(rng() % 3); });
    add("eight keys at random", [&](int) { return int(rng() % 8); });
    add("nine keys at random", [&](int) { return int(rng() % 9); });
    add("eight keys, then a ninth at the end", [&](int i) { return i == 19999 ? 100 : int(rng() % 8); });
    add("blocks of seconds, newest first", [](int i) { return -(i / 7000); });
    add("runs by father", [](int i) { return (i / 40) * 7919 % 1000; });
    add("ascending with a random entry now and then", [&](int i) { return i % 97 ? i : int(rng() % 20000); });
    add("sawtooth of length 10", [](int i) { return i % 10; });
    add("sawtooth of length 300, falling", [](int i) { return 300 - i % 300; });
    add("organ pipe", [](int i) { return i < 10000 ? i : 20000 - i; });
    for (const Shape& shape : shapes) {
        std::vector<Item> items = Items(shape.keys);
        std::vector<Item> expected = items;
        auto less = [](const Item& a, const Item& b) { return a.key < b.key; };
        std::stable_sort(expected.begin(), expected.end(), less);
        runsort::SortByRuns(items.data(), items.data() + items.size(), less);
        ASSERT_EQ(items.size(), expected.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            ASSERT_TRUE(items[i].key == expected[i].key && items[i].arrival == expected[i].arrival)
                << shape.what << " at " << i;
    }
}

} // namespace
