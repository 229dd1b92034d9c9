// The parents a change set re-read, kept by record number in packed words: every part of
// the links comes back as given at the edges of its range (record 0 and the last record,
// as a record and as a parent; a sex not read), numbers in different pages and beside a
// page's edge are walked in record order, and a removed parent is taken out of every
// child's links.
#include "pedigree/pending_parents.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Links = CPendingParents::Links;

// Each record with its mother, father, lock and sex, in the order the walk gives them.
using Row = std::tuple<DWORD, DWORD, DWORD, bool, int>;

std::vector<Row> Walk(const CPendingParents& table)
{
    std::vector<Row> rows;
    table.ForEach([&](DWORD n, const Links& l) { rows.emplace_back(n, l.mother, l.father, l.locked, int(l.sex)); });
    return rows;
}

// Gives each record its row's links, in the order of the rows.
void Give(CPendingParents& table, const std::vector<Row>& rows)
{
    for (const auto& [n, mother, father, locked, sex] : rows)
        table.Set(n, Links{mother, father, locked, uint8_t(sex)});
}

TEST(PendingParents, EveryPartOfTheLinksComesBackAtTheEdgesOfItsRange)
{
    struct Case {
        DWORD n;
        Links links;
    };
    // Entries are the parent's number + 1: 0x100000 is the last record (0xFFFFF) as a
    // parent, 1 is record 0. The sex: 0 female, 1 male, 2 not set, 0xFF not read.
    const Case cases[] = {
        {0, {1, 0x100000, false, 0}}, {0xFFFFF, {0x100000, 1, true, 1}},          {511, {0, 0, true, 2}},
        {512, {7, 9, false, 0xFF}},   {300000, {0x0AAAAA, 0x055555, true, 0xFF}},
    };
    CPendingParents table;
    EXPECT_TRUE(table.Empty());
    for (const Case& c : cases)
        table.Set(c.n, c.links);
    EXPECT_EQ(table.Size(), 5u);
    for (const Case& c : cases) {
        Links got;
        ASSERT_TRUE(table.Find(c.n, got)) << c.n;
        EXPECT_EQ(got.mother, c.links.mother) << c.n;
        EXPECT_EQ(got.father, c.links.father) << c.n;
        EXPECT_EQ(got.locked, c.links.locked) << c.n;
        EXPECT_EQ(got.sex, c.links.sex) << c.n;
    }
    // Numbers beside those given, and far beyond the pages made, hold nothing; a miss
    // leaves what it was given as it was.
    for (DWORD n : {1u, 510u, 513u, 299999u, 300001u, 0xFFFFEu}) {
        Links untouched{3, 4, true, 1};
        EXPECT_FALSE(table.Find(n, untouched)) << n;
        EXPECT_EQ(untouched.mother, 3u);
    }
    // Beyond the last record: not kept. A parent entry beyond the last record's: none.
    table.Set(0x100000, Links{1, 1, false, 0});
    table.Set(5, Links{0x100001, 0xFFFFFFFF, false, 1});
    Links five;
    ASSERT_TRUE(table.Find(5, five));
    EXPECT_EQ(five.mother, 0u);
    EXPECT_EQ(five.father, 0u);
    EXPECT_EQ(five.sex, 1);
    EXPECT_EQ(table.Size(), 6u);
    Links none;
    EXPECT_FALSE(table.Find(0x100000, none));
}

TEST(PendingParents, ReplacedErasedAndWalkedInRecordOrder)
{
    CPendingParents table;
    // Given out of order, across three pages (512 numbers each) and at a page's edges.
    Give(table, {{1000, 1, 2, false, 0}, {3, 4, 0, false, 1}, {512, 0, 5, true, 2}, {511, 6, 7, false, 0xFF}});
    // Replaced: the record is still one of them.
    table.Set(3, Links{8, 9, true, 0});
    EXPECT_EQ(table.Size(), 4u);
    std::vector<Row> want{
        {3, 8, 9, true, 0},
        {511, 6, 7, false, 0xFF},
        {512, 0, 5, true, 2},
        {1000, 1, 2, false, 0},
    };
    EXPECT_EQ(Walk(table), want);
    // Erased, and erased again, or never given: only the record given goes.
    table.Erase(511);
    table.Erase(511);
    table.Erase(40000);
    table.Erase(4);
    EXPECT_EQ(table.Size(), 3u);
    want.erase(want.begin() + 1);
    EXPECT_EQ(Walk(table), want);
    // Given again after its erasure, it counts once more.
    table.Set(511, Links{0, 0, false, 1});
    EXPECT_EQ(table.Size(), 4u);
    table.Clear();
    EXPECT_TRUE(table.Empty());
    Links none;
    EXPECT_FALSE(table.Find(3, none));
    EXPECT_TRUE(Walk(table).empty());
}

TEST(PendingParents, ARemovedParentIsTakenOutOfEveryChildsLinks)
{
    CPendingParents table;
    // Record 7 (entry 8) is the mother of 20 and 600 and the father of 9000; 21's parents
    // are others.
    Give(table, {{20, 8, 3, false, 0}, {21, 4, 3, true, 1}, {600, 8, 8, false, 2}, {9000, 2, 8, true, 0xFF}});
    table.Update([](Links& l) {
        if (l.mother == 8)
            l.mother = 0;
        if (l.father == 8)
            l.father = 0;
    });
    EXPECT_EQ(Walk(table),
              (std::vector<Row>{
                  {20, 0, 3, false, 0},
                  {21, 4, 3, true, 1},
                  {600, 0, 0, false, 2},
                  {9000, 2, 0, true, 0xFF},
              }));
    EXPECT_EQ(table.Size(), 4u);
}

} // namespace
