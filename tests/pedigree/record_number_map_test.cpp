// The map of record numbers the linkage table keeps what a change set re-read in: values
// found, replaced, given only once and erased, every entry walked in the order it came,
// and numbers that would crowd one place of the table (runs and strides of a power of
// two) all found after the table has grown many times.
#include "pedigree/record_number_map.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Links {
    DWORD mother = 0, father = 0;
};

std::vector<std::pair<DWORD, DWORD>> Walk(CRecordNumberMap<Links>& map)
{
    std::vector<std::pair<DWORD, DWORD>> seen;
    map.ForEach([&](DWORD n, const Links& links) { seen.emplace_back(n, links.mother); });
    return seen;
}

TEST(RecordNumberMap, FindReplaceEmplaceAndEraseInTheOrderTheyCame)
{
    CRecordNumberMap<Links> map;
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(map.Find(7), nullptr);
    map[7] = Links{8, 9};
    map[0] = Links{1, 0};
    map[0xFFFFF] = Links{3, 4};
    ASSERT_NE(map.Find(7), nullptr);
    EXPECT_EQ(map.Find(7)->mother, 8u);
    EXPECT_EQ(map.Find(0xFFFFF)->father, 4u);
    EXPECT_EQ(map.Find(8), nullptr);
    // Replacing keeps the entry's place in the walk.
    map[7] = Links{5, 5};
    EXPECT_EQ(Walk(map), (std::vector<std::pair<DWORD, DWORD>>{{7, 5}, {0, 1}, {0xFFFFF, 3}}));
    // A number given a value keeps it.
    EXPECT_FALSE(map.Emplace(0, Links{6, 6}));
    EXPECT_EQ(map.Find(0)->mother, 1u);
    EXPECT_TRUE(map.Emplace(12, Links{2, 2}));
    EXPECT_EQ(map.Size(), 4u);
    // Erased: gone from finds and the walk; given again, it comes last.
    map.Erase(7);
    map.Erase(99);
    EXPECT_EQ(map.Find(7), nullptr);
    EXPECT_EQ(map.Size(), 3u);
    map[7] = Links{10, 0};
    EXPECT_EQ(Walk(map), (std::vector<std::pair<DWORD, DWORD>>{{0, 1}, {0xFFFFF, 3}, {12, 2}, {7, 10}}));
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(map.Find(0), nullptr);
    EXPECT_TRUE(Walk(map).empty());
}

TEST(RecordNumberMap, RunsAndStridesAreAllFoundAfterManyGrowths)
{
    for (DWORD stride : {1u, 2u, 4096u, 65536u, 1000u}) {
        CRecordNumberMap<Links> map;
        const DWORD count = stride >= 1000 ? 1048576 / stride : 20000;
        for (DWORD i = 0; i < count; ++i)
            map[i * stride] = Links{i + 1, 0};
        // Every other one erased, then all looked for.
        for (DWORD i = 0; i < count; i += 2)
            map.Erase(i * stride);
        ASSERT_EQ(map.Size(), std::size_t(count / 2)) << stride;
        for (DWORD i = 0; i < count; ++i) {
            const Links* links = map.Find(i * stride);
            if (i % 2 == 0)
                EXPECT_EQ(links, nullptr) << stride << " " << i;
            else
                ASSERT_TRUE(links && links->mother == i + 1) << stride << " " << i;
        }
        // Numbers between the stride's are not there.
        if (stride > 1) {
            EXPECT_EQ(map.Find(stride + 1), nullptr);
        }
        // Growing past the erased entries keeps the live ones in their order.
        for (DWORD i = 0; i < count; ++i)
            map.Emplace(0x100000 - 1 - i, Links{0, 0});
        DWORD previous = 0;
        bool first = true, inOrder = true;
        std::size_t walked = 0;
        map.ForEach([&](DWORD n, const Links& links) {
            ++walked;
            if (links.mother) {
                inOrder = inOrder && (first || n > previous);
                previous = n;
                first = false;
            }
        });
        EXPECT_TRUE(inOrder) << stride;
        EXPECT_EQ(walked, map.Size()) << stride;
        // Emptied after growing large, the map takes new numbers as a fresh one.
        map.Clear();
        EXPECT_EQ(map.Find(stride), nullptr) << stride;
        map[stride] = Links{42, 0};
        map[3] = Links{43, 0};
        EXPECT_EQ(Walk(map), (std::vector<std::pair<DWORD, DWORD>>{{stride, 42}, {3, 43}})) << stride;
    }
}

} // namespace
