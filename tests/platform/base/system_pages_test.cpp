#include "platform/base/system_pages.h"
#include "platform/base/heap_release.h"

#include <gtest/gtest.h>

#include <cstring>

// Pages given back read as zero again, the pages around them keep what they held, and a
// range that does not start on a page boundary is refused and keeps its contents.
TEST(DiscardPages, PagesGivenBackReadAsZeroAndTheirNeighboursKeepTheirBytes)
{
    const std::size_t page = VlSystemPageBytes();
    ASSERT_GE(page, 4096u);
    const std::size_t bytes = 8 * page;
    auto* block = static_cast<unsigned char*>(VlAllocateZeroedPages(bytes));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xA5, bytes);

    EXPECT_TRUE(VlDiscardPages(block + 2 * page, 3 * page));
    for (std::size_t i = 0; i < bytes; i += 512) {
        const bool given = i >= 2 * page && i < 5 * page;
        ASSERT_EQ(block[i], given ? 0 : 0xA5) << "byte " << i;
    }
    ASSERT_EQ(block[2 * page - 1], 0xA5);
    ASSERT_EQ(block[5 * page], 0xA5);

    EXPECT_FALSE(VlDiscardPages(block + 1, page)) << "not on a page boundary";
    EXPECT_EQ(block[1], 0xA5);
    EXPECT_TRUE(VlDiscardPages(nullptr, page));
    VlFreeZeroedPages(block, bytes);
}
