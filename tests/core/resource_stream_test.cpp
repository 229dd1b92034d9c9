/*
 * Checks that a file split over several numbered resources reads as one stream, and that item ids
 * load from toolbar resources. Fixture builds the resources as byte vectors and keeps them
 * registered while it lives, so each test creates one before it looks anything up by number.
 */
#include "core/files/resource_stream.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Parts of 60,002 and 8,993 bytes behind index 950; each byte tells its part and place.
struct Fixture {
    Fixture()
    {
        part1.resize(60004); // longer than listed: the extra bytes are never read
        for (std::size_t i = 0; i < part1.size(); ++i)
            part1[i] = static_cast<BYTE>(i % 251);
        part2.resize(8993);
        for (std::size_t i = 0; i < part2.size(); ++i)
            part2[i] = static_cast<BYTE>(200 - i % 97);
        // Little-endian words: the count of parts, then a size and a resource id for each. 0x62,
        // 0xEA is 0xEA62, or 60,002; 0x21, 0x23 is 0x2321, or 8,993.
        index = {2, 0, 0x62, 0xEA, 951 & 0xFF, 951 >> 8, 0x21, 0x23, 952 & 0xFF, 952 >> 8};
        badIndex = {1, 0, 4, 0}; // too short for one part
        // The fourth word counts the three items that follow: 100, 0 and 101, where 0 is a
        // separator.
        toolbar = {1, 0, 16, 0, 15, 0, 3, 0, 100, 0, 0, 0, 101, 0};
        // The first word is 2 instead of 1, and the load must refuse it.
        oldToolbar = {2, 0, 16, 0, 15, 0, 1, 0, 100, 0};
        entries = {
            {nullptr, 10, nullptr, 950, 0x0409, index.data(), index.size()},
            {nullptr, 10, nullptr, 951, 0x0409, part1.data(), part1.size()},
            {nullptr, 10, nullptr, 952, 0x0409, part2.data(), part2.size()},
            {nullptr, 10, nullptr, 953, 0x0409, badIndex.data(), badIndex.size()},
            {nullptr, 241, nullptr, 960, 0x0409, toolbar.data(), toolbar.size()},
            {nullptr, 241, nullptr, 961, 0x0409, oldToolbar.data(), oldToolbar.size()},
        };
        // The entries point into the vectors, so no vector may be resized from here until the
        // table is unregistered.
        VlRegisterResourceTable(entries.data(), entries.size());
    }
    ~Fixture() { VlUnregisterResourceTable(entries.data()); }
    std::vector<BYTE> part1, part2, index, badIndex, toolbar, oldToolbar;
    std::vector<VlResourceEntry> entries;
};

TEST(ResourceStream, PartsReadAsOneFile)
{
    Fixture f;
    CResourceStreamFile file;
    ASSERT_TRUE(file.OpenResources(nullptr, 950));
    EXPECT_EQ(file.GetLength(), 68995u);
    // This is 52 bytes before the end of the first part, so a read of 100 takes 52 bytes from it
    // and 48 from the second.
    ASSERT_EQ(file.Seek(59950, CFile::begin), 59950u);
    BYTE buffer[100];
    ASSERT_EQ(file.Read(buffer, 100), 100u);
    for (int i = 0; i < 52; ++i)
        ASSERT_EQ(buffer[i], f.part1[59950 + i]) << i;
    for (int i = 0; i < 48; ++i)
        ASSERT_EQ(buffer[52 + i], f.part2[i]) << i;
    // From the end, the offset counts backwards: 1 is the last byte, at 68994, and 0 is refused.
    EXPECT_EQ(file.Seek(0, CFile::end), static_cast<ULONGLONG>(-1));
    EXPECT_EQ(file.Seek(1, CFile::end), 68994u);
    EXPECT_EQ(file.Read(buffer, 100), 1u);
    // A refused seek leaves the position where the last read ended.
    EXPECT_EQ(file.Seek(-1, CFile::begin), static_cast<ULONGLONG>(-1));
    EXPECT_EQ(file.GetPosition(), 68995u);
    file.Close();
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_FALSE(file.OpenResources(nullptr, 953));
    EXPECT_FALSE(file.OpenResources(nullptr, 999));
}

TEST(ResourceStream, ToolbarIds)
{
    Fixture f;
    CPtrArray ids;
    ASSERT_TRUE(LoadToolbarItemIds(ids, MAKEINTRESOURCE(960), TRUE));
    ASSERT_EQ(ids.GetSize(), 2);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(ids[1]), 101u);
    ASSERT_TRUE(LoadToolbarItemIds(ids, MAKEINTRESOURCE(960), FALSE));
    ASSERT_EQ(ids.GetSize(), 3);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(ids[1]), 0u);
    EXPECT_FALSE(LoadToolbarItemIds(ids, MAKEINTRESOURCE(961), FALSE));
    // A failed load empties the array, which still held three ids from the call before.
    EXPECT_EQ(ids.GetSize(), 0);
    EXPECT_FALSE(LoadToolbarItemIds(ids, MAKEINTRESOURCE(962), FALSE));
}

} // namespace
