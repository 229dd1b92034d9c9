// The program's heap settings: after the start-up's set-up, blocks below 32 MB come from
// the heap, and the heap's fresh room is advised for large pages (which the mapping's
// flags in /proc/self/smaps show as "hg") until free memory is first returned to the
// system. The settings change the whole process, so each case runs in a child process
// of its own.
#include "platform/base/heap_release.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Mapping {
    bool found = false;
    std::string name;
    std::string flags;
};

// The mapping of this process that holds the address, from /proc/self/smaps.
Mapping MappingOf(const void* p)
{
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p);
    std::ifstream smaps("/proc/self/smaps");
    Mapping m;
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            if (inside)
                break;
            inside = at >= from && at < to;
            if (inside) {
                m.found = true;
                std::string field;
                for (int i = 0; i < 4 && head >> field; ++i) {
                }
                std::getline(head >> std::ws, m.name);
            }
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            m.flags = line.substr(8);
    }
    return m;
}

bool AdvisedForLargePages(const Mapping& m)
{
    return m.flags.find(" hg") != std::string::npos;
}

// A fresh block of that many bytes, written through so that it is really taken.
void* TakeBlock(std::size_t bytes)
{
    void* block = std::malloc(bytes);
    if (block)
        std::memset(block, 1, bytes);
    return block;
}

// A sanitizer build brings its own allocator: the C library's heap and its settings are
// not the ones blocks come from, so there is nothing of them to look at.
#if defined(__SANITIZE_ADDRESS__)
#define VL_SKIP_WITHOUT_LIBRARY_HEAP() GTEST_SKIP() << "the sanitizer's allocator replaces the C library's heap"
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VL_SKIP_WITHOUT_LIBRARY_HEAP() GTEST_SKIP() << "the sanitizer's allocator replaces the C library's heap"
#endif
#endif
#ifndef VL_SKIP_WITHOUT_LIBRARY_HEAP
#define VL_SKIP_WITHOUT_LIBRARY_HEAP() (void)0
#endif

} // namespace

TEST(ProgramHeapDeathTest, BlocksBelow32MegabytesComeFromTheHeapInLargePageRoom)
{
    VL_SKIP_WITHOUT_LIBRARY_HEAP();
    EXPECT_EXIT(
        {
            VlSetUpProgramHeap();
            // 16 MB: far above the library's own 128 KB starting threshold.
            void* block = TakeBlock(std::size_t(16) << 20);
            const Mapping m = MappingOf(static_cast<char*>(block) + (std::size_t(8) << 20));
            const bool ok = block && m.found && m.name == "[heap]" && AdvisedForLargePages(m);
            if (!ok)
                std::fprintf(stderr, "mapping '%s' flags '%s'\n", m.name.c_str(), m.flags.c_str());
            std::free(block);
            // A second set-up changes nothing and says so.
            std::exit(ok && !VlSetUpProgramHeap() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Memory returned from holes among blocks still in use, then taken again by blocks of which
// a program touches little (a list's reserved room): each touch costs a small page, not
// the whole large page around it. Eight holes of 6 MB, each kept apart by a small block in
// use, hold 24 whole large pages; one byte in each megabyte of the blocks put there again
// touches 48 small pages (0.2 MB), where whole large pages would make up to 48 MB resident.
TEST(ProgramHeapDeathTest, MemoryReturnedFromHolesComesBackInSmallPagesAsTouched)
{
    VL_SKIP_WITHOUT_LIBRARY_HEAP();
    EXPECT_EXIT(
        {
            VlSetUpProgramHeap();
            constexpr std::size_t kHole = std::size_t(6) << 20;
            constexpr int kHoles = 8;
            void* large[kHoles] = {};
            void* between[kHoles] = {};
            bool ok = true;
            for (int i = 0; i < kHoles; ++i) {
                large[i] = TakeBlock(kHole);
                between[i] = TakeBlock(64);
                ok = ok && large[i] && between[i];
            }
            for (void* block : large)
                std::free(block);
            VlReturnFreeHeapToSystem();
            const std::size_t before = VlResidentMemoryBytes();
            char* again[kHoles] = {};
            for (char*& block : again) {
                block = static_cast<char*>(std::malloc(kHole));
                ok = ok && block;
                for (std::size_t at = 0; block && at < kHole; at += std::size_t(1) << 20)
                    block[at] = 1;
            }
            const std::size_t after = VlResidentMemoryBytes();
            // 4 MB: the 48 small pages touched and the library's own bookkeeping, with room
            // to spare; a single large page made whole for each hole would pass 16 MB.
            const bool small = before > 0 && after < before + (std::size_t(4) << 20);
            if (!ok || !small)
                std::fprintf(stderr, "resident grew from %zu to %zu bytes\n", before, after);
            for (char* block : again)
                std::free(block);
            for (void* block : between)
                std::free(block);
            std::exit(ok && small ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// What the heap takes after a return, beyond its first room, comes in small pages: the
// room's large pages are not made again over the heap's blocks.
TEST(ProgramHeapDeathTest, AReturnMakesNoLargePageRoomAgain)
{
    VL_SKIP_WITHOUT_LIBRARY_HEAP();
    EXPECT_EXIT(
        {
            VlSetUpProgramHeap();
            // More than the room, then freed: the heap grows past its advised room and
            // returning the free memory shrinks it again.
            void* a = TakeBlock(std::size_t(30) << 20);
            void* b = TakeBlock(std::size_t(30) << 20);
            void* c = TakeBlock(std::size_t(30) << 20);
            std::free(c);
            std::free(b);
            std::free(a);
            VlReturnFreeHeapToSystem();
            void* block = TakeBlock(std::size_t(16) << 20);
            const Mapping m = MappingOf(static_cast<char*>(block) + (std::size_t(8) << 20));
            const bool ok = a && b && c && block && m.name == "[heap]" && !AdvisedForLargePages(m);
            if (!ok)
                std::fprintf(stderr, "mapping '%s' flags '%s'\n", m.name.c_str(), m.flags.c_str());
            std::free(block);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ProgramHeapDeathTest, AHoldOfLargeBlocksEndsWithTheLibrarysOwnSettingsWhenNeverSetUp)
{
    VL_SKIP_WITHOUT_LIBRARY_HEAP();
    EXPECT_EXIT(
        {
            // Printing a PDF in a process that never set the heap up (a tool, a test).
            VlHoldLargeHeapBlocks(true);
            void* held = TakeBlock(std::size_t(1) << 20);
            const Mapping whileHeld = MappingOf(held);
            std::free(held);
            VlHoldLargeHeapBlocks(false);
            // 2 MB (more than any free block the heap holds now) is its own mapping again
            // once the hold ends.
            void* after = TakeBlock(std::size_t(2) << 20);
            const Mapping afterHold = MappingOf(after);
            const bool ok = whileHeld.name == "[heap]" && afterHold.found && afterHold.name != "[heap]";
            if (!ok)
                std::fprintf(stderr, "held '%s', after '%s'\n", whileHeld.name.c_str(), afterHold.name.c_str());
            std::free(after);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Work blocks, with the program's heap set up (which keeps blocks below 32 MB in the heap
// and what is freed there): a block of a million 4-byte entries (just below 4 MB) is a
// mapping of its own that is gone once freed; the whole large pages of a block are
// advised for large pages, the part after the last whole one is not, so that a block's
// end costs no more than its own small pages.
TEST(ProgramHeapDeathTest, WorkBlocksAreMappedAndHoldOnlyTheirWholeLargePagesInLargePages)
{
    EXPECT_EXIT(
        {
            VlSetUpProgramHeap();
            constexpr std::size_t kMillionEntries = 4000000;
            char* entries = static_cast<char*>(VlAllocateWorkBlock(kMillionEntries));
            const Mapping first = MappingOf(entries + 1000);
            const Mapping tail = MappingOf(entries + kMillionEntries - 1000);
            bool ok = entries && first.found && first.name.empty() && AdvisedForLargePages(first) && tail.found &&
                tail.name.empty() && !AdvisedForLargePages(tail) && entries[kMillionEntries - 1] == 0;
            if (!ok)
                std::fprintf(stderr, "first '%s' flags '%s'; tail '%s' flags '%s'\n", first.name.c_str(),
                             first.flags.c_str(), tail.name.c_str(), tail.flags.c_str());
            std::memset(entries, 1, kMillionEntries);
            VlFreeWorkBlock(entries, kMillionEntries);
            if (MappingOf(entries + 1000).found) {
                std::fprintf(stderr, "the freed block is still mapped\n");
                ok = false;
            }
            // Five large pages and a bit: the five advised, the bit not.
            constexpr std::size_t kFive = (std::size_t(10) << 20) + 4096;
            char* five = static_cast<char*>(VlAllocateWorkBlock(kFive));
            const Mapping fifth = MappingOf(five + (std::size_t(10) << 20) - 1);
            const Mapping after = MappingOf(five + (std::size_t(10) << 20));
            if (!five || !AdvisedForLargePages(fifth) || !after.found || AdvisedForLargePages(after)) {
                std::fprintf(stderr, "fifth flags '%s'; after flags '%s'\n", fifth.flags.c_str(), after.flags.c_str());
                ok = false;
            }
            VlFreeWorkBlock(five, kFive);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
