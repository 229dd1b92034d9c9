/*
 * Checks the system level, the memory figure and the performance tier derived from it, and two
 * shared texts. The edit limit depends on the global g_nWindowsLevel, so the first test saves that
 * value and puts it back.
 */
#include "core/process/globals.h"
#include "core/desktop/machine_checks.h"

#include <gtest/gtest.h>

TEST(PlatformChecksTest, LinuxCountsAsTheHighestLevel)
{
    // Nothing below uses ASSERT, so the line that restores the level is reached even if a check
    // fails.
    int saved = g_nWindowsLevel;
    g_nWindowsLevel = 0;
    CheckWindowsVersion();
    EXPECT_EQ(g_nWindowsLevel, 7);
    ExitIfUnsupportedWindows(); // returns: nothing is refused
    EXPECT_EQ(GetMaxEditTextLength(), 4194304);
    g_nWindowsLevel = 4;
    EXPECT_EQ(GetMaxEditTextLength(), 65535);
    g_nWindowsLevel = 5;
    EXPECT_EQ(GetMaxEditTextLength(), 4194304);
    g_nWindowsLevel = saved;
}

TEST(PlatformChecksTest, MemoryFigure)
{
    // Bytes are rounded up to whole megabytes and capped at 4096: one byte over 256 MB gives 257,
    // and 16 GB still gives 4096.
    EXPECT_EQ(PhysicalMemoryMBFromBytes(4294967295ull), 4096);
    EXPECT_EQ(PhysicalMemoryMBFromBytes(16ull << 30), 4096);
    EXPECT_EQ(PhysicalMemoryMBFromBytes(256ull << 20), 256);
    EXPECT_EQ(PhysicalMemoryMBFromBytes((256ull << 20) + 1), 257);
    EXPECT_EQ(PhysicalMemoryMBFromBytes(4294967294ull), 4096);
    // The real figure depends on the machine, so it need just be positive and the same when asked
    // again.
    int first = GetPhysicalMemoryMB();
    EXPECT_GT(first, 0);
    EXPECT_EQ(GetPhysicalMemoryMB(), first);
    EXPECT_EQ(IsSlowMachine(), 0);
}

TEST(PlatformChecksTest, PerformanceTiers)
{
    // Each limit belongs to the lower tier: 64 gives 1 and 65 gives 2. On a slow machine tier 2
    // falls to 0 and tiers 3 and 4 to 2, while tier 1 stays, so 64 MB ranks above 65 there.
    struct Case {
        int mb;
        int tier;
        int slowTier;
    } cases[] = {
        {16, 0, 0}, {32, 0, 0}, {33, 1, 1}, {48, 1, 1}, {64, 1, 1}, {65, 2, 0}, {100, 2, 0}, {128, 2, 0},
        {256, 2, 0}, {257, 3, 2}, {512, 3, 2}, {513, 4, 2}, {4096, 4, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PerformanceTierFor(c.mb, 0), c.tier) << c.mb;
        EXPECT_EQ(PerformanceTierFor(c.mb, 1), c.slowTier) << c.mb;
    }
}

TEST(GlobalsTest, SharedTextsHoldTheirValues)
{
    EXPECT_STREQ(g_strDefault, "Default");
    EXPECT_EQ(g_strWordSeparators.GetLength(), 13);
}
