// Working arrays: zero when first read whether their block comes from the heap or straight
// from the system, their items kept when they grow, and handed over whole when moved.
#include "core/containers/work_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(WorkArray, SmallAndLargeBlocksReadAsZero)
{
    // 1,000 items come from the heap; 3,000,000 four-byte items (12 MB) straight from the
    // system.
    for (std::size_t count : {std::size_t(1000), std::size_t(3000000)}) {
        CWorkArray<std::uint32_t> a;
        a.AssignZeroed(count);
        ASSERT_EQ(a.size(), count);
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < count; i += 997)
            sum += a[i];
        EXPECT_EQ(sum, 0u) << count;
        EXPECT_EQ(a[count - 1], 0u) << count;
        a[count - 1] = 7;
        EXPECT_EQ(a[count - 1], 7u);
        // Made again: zero again.
        a.AssignZeroed(count);
        EXPECT_EQ(a[count - 1], 0u) << count;
    }
}

TEST(WorkArray, GrowingPastTheLargeBlockSizeKeepsEveryItem)
{
    CWorkArray<std::uint32_t> a;
    a.Reserve(3);
    for (std::uint32_t i = 0; i < 2000000; ++i)
        a.PushBack(i * 3);
    ASSERT_EQ(a.size(), 2000000u);
    EXPECT_GE(a.capacity(), a.size());
    EXPECT_EQ(a[0], 0u);
    EXPECT_EQ(a[1], 3u);
    EXPECT_EQ(a[1048576], 3145728u);
    EXPECT_EQ(a[1999999], 5999997u);

    CWorkArray<char> bytes;
    const std::string run = "vivezud";
    for (int i = 0; i < 3; ++i)
        bytes.Append(run.data(), run.size());
    EXPECT_EQ(std::string(bytes.data(), bytes.size()), "vivezudvivezudvivezud");
    bytes.Append(run.data(), 0);
    EXPECT_EQ(bytes.size(), 21u);

    CWorkArray<std::uint32_t> moved(std::move(a));
    EXPECT_EQ(moved.size(), 2000000u);
    EXPECT_EQ(moved[1999999], 5999997u);
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.data(), nullptr);
    moved.Clear();
    EXPECT_TRUE(moved.empty());
}

} // namespace
