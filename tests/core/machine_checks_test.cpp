#include "core/process/globals.h"
#include "core/desktop/machine_checks.h"

#include <gtest/gtest.h>

TEST(PlatformChecksTest, EditTextLimitFollowsTheLevel)
{
    const int saved = g_nWindowsLevel;
    // 65535 characters below level 5, 4194304 from it on.
    const int limits[8] = {65535, 65535, 65535, 65535, 65535, 4194304, 4194304, 4194304};
    for (int level = 0; level < 8; ++level) {
        g_nWindowsLevel = level;
        EXPECT_EQ(GetMaxEditTextLength(), limits[level]) << level;
    }
    // This machine is supported: the check at the end of the start-up lets the process go on.
    CheckWindowsVersion();
    ExitIfUnsupportedWindows();
    g_nWindowsLevel = saved;
}

TEST(PlatformChecksTest, MemoryFigure)
{
    // All 32 bits set is the system's answer for 4 GB and more; anything else is rounded up
    // to whole megabytes, and the figure never exceeds 4096.
    EXPECT_EQ(PhysicalMemoryMBFromBytes(4294967295ull), 4096);
    EXPECT_EQ(PhysicalMemoryMBFromBytes(16ull << 30), 4096);
    EXPECT_EQ(PhysicalMemoryMBFromBytes(256ull << 20), 256);
    EXPECT_EQ(PhysicalMemoryMBFromBytes((256ull << 20) + 1), 257);
    EXPECT_EQ(PhysicalMemoryMBFromBytes(4294967294ull), 4096);
    EXPECT_EQ(PhysicalMemoryMBFromBytes(1), 1);
    EXPECT_EQ(PhysicalMemoryMBFromBytes(0), 0);
}

TEST(PlatformChecksTest, MemoryFigureIsWorkedOutOnce)
{
    const int saved = g_nPhysicalMemoryMB;
    g_nPhysicalMemoryMB = 300; // as if worked out earlier in the process
    EXPECT_EQ(GetPhysicalMemoryMB(), 300);
    g_nPhysicalMemoryMB = saved;
}

TEST(PlatformChecksTest, PerformanceTiers)
{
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
