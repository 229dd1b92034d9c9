/*
 * Checks how printer device strings are split and shown, how global memory blocks are copied,
 * compared and turned into text, and how print times are put together. The profile tests get an
 * empty configuration folder of their own, because the default printer is read from the stored
 * "windows" section. The block and time tests need no fixture.
 */
#include "core/desktop/printer_helpers.h"
#include "platform/base/global_memory.h"
#include "platform/files/profile.h"
#include "platform/files/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class PrinterProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        std::string config = std::string(std::getenv("VELLORY_TEST_TMP")) + "/printer-" + std::to_string(++counter);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        // The reload has to follow the change of variable, so that the store is read from the new
        // folder.
        VlRegistryReload();
    }
    void TearDown() override { VlRegistryReload(); }
};

TEST_F(PrinterProfileTest, DeviceStringsAndDisplayNames)
{
    CString driver = "x", name = "x", port = "x";
    // The string runs printer, driver, port, but the outputs are driver, name, port. Only the
    // first two commas split, so the port keeps "port,extra".
    EXPECT_TRUE(SplitPrinterDeviceString("printer,driver,port,extra", &driver, &name, &port));
    EXPECT_STREQ(name, "printer");
    EXPECT_STREQ(driver, "driver");
    EXPECT_STREQ(port, "port,extra");

    WriteProfileString("windows", "device", "Kennel Laser,cups,ipp://host/q");
    EXPECT_TRUE(GetDefaultPrinter(&driver, &name, &port));
    EXPECT_STREQ(name, "Kennel Laser");
    EXPECT_STREQ(GetPrinterDisplayName(nullptr, "Office", "lp0"), "Office on lp0");
    // An empty port makes the given name incomplete, and the default printer is shown in its
    // place.
    EXPECT_STREQ(GetPrinterDisplayName(nullptr, "Office", ""), "Kennel Laser on ipp://host/q (default)");

    // One comma gives two parts of the three needed. The call fails and clears the name, and the
    // display name has no default left to use.
    WriteProfileString("windows", "device", "one,comma");
    name = "kept";
    EXPECT_FALSE(GetDefaultPrinter(nullptr, &name, nullptr));
    EXPECT_STREQ(name, "");
    EXPECT_STREQ(GetPrinterDisplayName(nullptr, nullptr, nullptr), "'printer not set'");
}

TEST(GlobalBlocks, TextFormRoundTripsAndRefusesDamage)
{
    const BYTE bytes[] = {0x01, 0xAB, 0xFF};
    HGLOBAL block = GlobalAllocCopy(bytes, 3);
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(GlobalBlockToText(nullptr, block, ':'), "3:01abff");
    HGLOBAL back = TextToGlobalBlock("3:01ABff", GHND, ':');
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SameGlobalContents(block, back));
    HGLOBAL copy = DuplicateGlobalHandle(block);
    // If the duplicate shared memory with the original, this change would show in both and they
    // would still compare equal.
    static_cast<BYTE*>(GlobalLock(copy))[2] = 0xFE;
    GlobalUnlock(copy);
    EXPECT_FALSE(SameGlobalContents(block, copy));
    EXPECT_TRUE(SameGlobalContents(nullptr, nullptr));
    EXPECT_FALSE(SameGlobalContents(block, nullptr));
    // In turn: too few bytes, too many, a count that is no number, a digit that is not hex, no
    // separator, a negative count, and 2^32, which would wrap to 0 in 32 bits.
    for (const char* bad : {"2:0a", "2:0a0b0c", "x:0a", "1:0g", "10a", "-1:", "4294967296:00"})
        EXPECT_EQ(TextToGlobalBlock(bad, GHND, ':'), nullptr) << bad;
    EXPECT_STREQ(GlobalBlockToText(nullptr, nullptr, ':'), "");
    FreeGlobalHandle(&block);
    FreeGlobalHandle(&back);
    FreeGlobalHandle(&copy);
    EXPECT_EQ(block, nullptr);
}

TEST(GlobalBlocks, PrinterSettingsBlock)
{
    HGLOBAL dm = GetPrinterDevMode("PDF");
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(std::memcmp(GlobalLock(dm), "VLDM", 4), 0);
    GlobalUnlock(dm);
    FreeGlobalHandle(&dm);
    EXPECT_EQ(GetPrinterDevMode("No Such Printer"), nullptr);
}

TEST(PrintTime, Pieces)
{
    // Bit 0x01 adds the weekday, counted from Sunday as 0, so 3 is Wed; months count from 1. The
    // 33 seconds appear in none of the forms.
    EXPECT_STREQ(FormatPrintTime(0x08, 3, 1, 5, 14, 7, 33, 2005), "14:07");
    EXPECT_STREQ(FormatPrintTime(0x1E, 3, 1, 5, 14, 7, 33, 2005), "Jan 05 2005, 14:07");
    EXPECT_STREQ(FormatPrintTime(0x1F, 3, 1, 5, 14, 7, 33, 2005), "Wed Jan 05 2005, 14:07");
    // Only the length of "HH:MM" is checked, because the clock supplies the digits.
    EXPECT_EQ(FormatCurrentTime(nullptr, 0x08).GetLength(), 5);
}

} // namespace
