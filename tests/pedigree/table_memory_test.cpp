// The pedigree's table memory: a zeroed array reads as zero everywhere, keeps its values
// when it grows, and costs the memory of the pages written only; a parent table in large
// blocks holds what is put in it.
#include "pedigree/table_memory.h"
#include "platform/base/heap_release.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(TableMemory, ZeroedArrayReadsZeroAndKeepsItsValuesAsItGrows)
{
    CZeroedArray<std::uint32_t> a(1000);
    ASSERT_EQ(a.size(), 1000u);
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], 0u) << i;
    a[0] = 11;
    a[999] = 13;
    a.GrowTo(300000);
    ASSERT_EQ(a.size(), 300000u);
    EXPECT_EQ(a[0], 11u);
    EXPECT_EQ(a[999], 13u);
    EXPECT_EQ(a[1000], 0u);
    EXPECT_EQ(a[299999], 0u);
    a.GrowTo(10); // never shrinks
    EXPECT_EQ(a.size(), 300000u);
    EXPECT_EQ(a[999], 13u);
}

TEST(TableMemory, UntouchedPagesOfAZeroedArrayTakeNoMemory)
{
    const std::size_t before = VlResidentMemoryBytes();
    if (before == 0)
        GTEST_SKIP() << "the resident memory cannot be read here";
    // 64 MB of which one value in each of 16 places is written.
    CZeroedArray<std::uint8_t> marks(std::size_t(64) << 20);
    for (std::size_t i = 0; i < 16; ++i)
        marks[i * (std::size_t(4) << 20)] = 1;
    const std::size_t after = VlResidentMemoryBytes();
    EXPECT_LT(after, before + (std::size_t(8) << 20)) << "the whole array was touched";
}

TEST(TableMemory, ParentTablesInLargeBlocksHoldTheirEntries)
{
    // A million entries (4 MB, large blocks) and a few (from the heap), grown and copied.
    for (std::size_t count : {std::size_t(5), std::size_t(1000000)}) {
        std::vector<std::uint32_t, CLargeTableAllocator<std::uint32_t>> entries(count);
        for (std::size_t i = 0; i < count; ++i)
            entries[i] = std::uint32_t(i * 3 + 1);
        entries.resize(count + 70000);
        std::vector<std::uint32_t, CLargeTableAllocator<std::uint32_t>> copy = entries;
        EXPECT_EQ(copy[count - 1], std::uint32_t((count - 1) * 3 + 1));
        EXPECT_EQ(copy[count], 0u);
        EXPECT_TRUE(copy == entries);
    }
}
