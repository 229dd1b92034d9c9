#include "core/containers/slab_chunks.h"
#include "core/containers/slab_pool.h"
#include "platform/base/heap_release.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <random>
#include <vector>

namespace {

TEST(SlabPool, SlotSizesRoundUpToSixteenBytes)
{
    struct Case {
        std::size_t asked;
        std::size_t slot;
    };
    for (const Case& c : {Case{1, 16}, Case{16, 16}, Case{17, 32}, Case{40, 48}, Case{48, 48}, Case{200, 208}}) {
        CSlabPool pool(c.asked);
        EXPECT_EQ(pool.GetSlotBytes(), c.slot) << c.asked;
        // A 64 KiB slab less its 64-byte head.
        EXPECT_EQ(pool.GetSlotsPerSlab(), (65536u - 64u) / c.slot) << c.asked;
    }
    EXPECT_THROW(CSlabPool(20000), std::bad_alloc) << "slots larger than a quarter slab are refused";
}

TEST(SlabPool, SlotsAreAlignedDistinctAndFillWholeSlabs)
{
    CSlabPool pool(48);
    const std::size_t perSlab = pool.GetSlotsPerSlab(); // 1364
    std::vector<unsigned char*> slots;
    for (std::size_t i = 0; i < 2 * perSlab + 1; ++i) {
        auto* p = static_cast<unsigned char*>(pool.Allocate());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        std::memset(p, int(i & 0xFF), 48);
        slots.push_back(p);
    }
    EXPECT_EQ(pool.GetSlabCount(), 3u);
    EXPECT_EQ(pool.GetLiveCount(), 2 * perSlab + 1);
    // No two slots overlap: sorted, each begins at least a slot after the one before.
    std::vector<unsigned char*> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_GE(sorted[i] - sorted[i - 1], 48);
    // Every slot still holds what was written into it.
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (int b = 0; b < 48; ++b)
            ASSERT_EQ(slots[i][b], (unsigned char)(i & 0xFF)) << i;
    for (unsigned char* p : slots)
        pool.Free(p);
    EXPECT_EQ(pool.GetLiveCount(), 0u);
    EXPECT_EQ(pool.GetSlabCount(), 3u) << "emptied slabs are kept for a while";
    EXPECT_EQ(pool.GetEmptySlabCount(), 3u);
    EXPECT_EQ(pool.ReleaseEmptySlabs(), 3u);
    EXPECT_EQ(pool.GetSlabCount(), 0u);
}

TEST(SlabPool, EmptiedSlabsAreTakenAgainBeforeNewOnes)
{
    CSlabPool pool(64);
    const std::size_t perSlab = pool.GetSlotsPerSlab();
    std::vector<void*> slots;
    for (std::size_t i = 0; i < 10 * perSlab; ++i)
        slots.push_back(pool.Allocate());
    EXPECT_EQ(pool.GetSlabCount(), 10u);
    std::mt19937 random(15);
    std::shuffle(slots.begin(), slots.end(), random);
    // Half freed in a random order: slabs are only partly emptied, and the slots made
    // next fill their gaps rather than new slabs.
    for (std::size_t i = 0; i < slots.size() / 2; ++i)
        pool.Free(slots[i]);
    EXPECT_EQ(pool.GetLiveCount(), 5 * perSlab);
    for (std::size_t i = 0; i < slots.size() / 2; ++i)
        slots[i] = pool.Allocate();
    EXPECT_EQ(pool.GetSlabCount(), 10u);
    // All freed, then all made again: the kept slabs serve, none is added.
    for (void* p : slots)
        pool.Free(p);
    EXPECT_EQ(pool.GetEmptySlabCount(), 10u);
    for (void*& p : slots)
        p = pool.Allocate();
    EXPECT_EQ(pool.GetSlabCount(), 10u);
    EXPECT_EQ(pool.GetEmptySlabCount(), 0u);
    for (void* p : slots)
        pool.Free(p);
    EXPECT_EQ(pool.ReleaseEmptySlabs(), 10u);
}

// A slab whose every slot was freed, in whatever order, hands its slots out again from
// its first in address order, one slot after another, as a new slab does.
TEST(SlabPool, AnEmptiedSlabHandsOutItsSlotsInAddressOrderAgain)
{
    CSlabPool pool(48);
    const std::size_t perSlab = pool.GetSlotsPerSlab();
    std::vector<unsigned char*> slots;
    for (std::size_t i = 0; i < perSlab; ++i)
        slots.push_back(static_cast<unsigned char*>(pool.Allocate()));
    ASSERT_EQ(pool.GetSlabCount(), 1u);
    unsigned char* const first = *std::min_element(slots.begin(), slots.end());
    std::mt19937 random(7);
    std::shuffle(slots.begin(), slots.end(), random);
    for (unsigned char* p : slots)
        pool.Free(p);
    ASSERT_EQ(pool.GetEmptySlabCount(), 1u);
    for (std::size_t i = 0; i < perSlab; ++i) {
        auto* p = static_cast<unsigned char*>(pool.Allocate());
        ASSERT_EQ(p, first + 48 * i) << "slot " << i;
        slots[i] = p;
    }
    EXPECT_EQ(pool.GetSlabCount(), 1u);
    // Freed again, all but one: the slab is not empty, so its freed slots are taken
    // again, the last freed first.
    for (std::size_t i = 1; i < perSlab; ++i)
        pool.Free(slots[i]);
    EXPECT_EQ(pool.Allocate(), slots[perSlab - 1]);
    EXPECT_EQ(pool.Allocate(), slots[perSlab - 2]);
    pool.Free(slots[0]);
    pool.Free(slots[perSlab - 1]);
    pool.Free(slots[perSlab - 2]);
    EXPECT_EQ(pool.GetLiveCount(), 0u);
    EXPECT_EQ(pool.ReleaseEmptySlabs(), 1u);
}

// Empty slabs go back when they stayed unused from one release call to the next: a
// count that drops and comes back between two calls keeps its slabs, one that drops
// and stays down gives them back.
TEST(SlabPool, SlabsUnusedBetweenTwoReleaseCallsGoBack)
{
    CSlabPool pool(32);
    const std::size_t perSlab = pool.GetSlotsPerSlab();
    auto make = [&](std::vector<void*>& slots, std::size_t count) {
        while (slots.size() < count)
            slots.push_back(pool.Allocate());
    };
    auto drop = [&](std::vector<void*>& slots, std::size_t count) {
        while (slots.size() > count) {
            pool.Free(slots.back());
            slots.pop_back();
        }
    };
    std::vector<void*> slots;
    make(slots, 8 * perSlab);
    EXPECT_EQ(pool.ReleaseUnusedSlabs(), 0u) << "nothing is empty";
    // Down to two slabs' worth and back up again before the next call: all stay.
    drop(slots, 2 * perSlab);
    EXPECT_EQ(pool.GetEmptySlabCount(), 6u);
    make(slots, 8 * perSlab);
    EXPECT_EQ(pool.ReleaseUnusedSlabs(), 0u);
    EXPECT_EQ(pool.GetSlabCount(), 8u);
    // Down to three slabs' worth and left there: the first call after the drop keeps the
    // slabs (they might be taken again at once), the next gives back the five unused.
    drop(slots, 3 * perSlab);
    EXPECT_EQ(pool.ReleaseUnusedSlabs(), 0u);
    EXPECT_EQ(pool.GetSlabCount(), 8u);
    EXPECT_EQ(pool.ReleaseUnusedSlabs(), 5u);
    EXPECT_EQ(pool.GetSlabCount(), 3u);
    // Two taken again from the kept ones in between: only the rest goes.
    drop(slots, 0);
    EXPECT_EQ(pool.ReleaseUnusedSlabs(), 0u);
    make(slots, 2 * perSlab);
    drop(slots, 0);
    EXPECT_EQ(pool.ReleaseUnusedSlabs(), 1u);
    EXPECT_EQ(pool.ReleaseUnusedSlabs(), 2u);
    EXPECT_EQ(pool.GetSlabCount(), 0u);
}

// Random makes and frees against a model that remembers what each live slot holds.
TEST(SlabPool, RandomUseKeepsEverySlotsContents)
{
    CSlabPool pool(24);
    std::map<std::uint32_t*, std::uint32_t> live;
    std::mt19937 random(1234);
    std::size_t mostSlabs = 0;
    for (std::uint32_t step = 0; step < 200000; ++step) {
        // Grow for the first half, shrink for the second.
        const bool make = live.empty() || (random() % 100) < (step < 100000 ? 60u : 35u);
        if (make) {
            auto* p = static_cast<std::uint32_t*>(pool.Allocate());
            ASSERT_EQ(live.count(p), 0u) << "a live slot was handed out again";
            for (int w = 0; w < 6; ++w)
                p[w] = step;
            live[p] = step;
        } else {
            auto it = live.begin();
            std::advance(it, long(random() % live.size()));
            for (int w = 0; w < 6; ++w)
                ASSERT_EQ(it->first[w], it->second);
            pool.Free(it->first);
            live.erase(it);
        }
        mostSlabs = std::max(mostSlabs, pool.GetSlabCount());
        ASSERT_EQ(pool.GetLiveCount(), live.size());
    }
    for (auto& [p, value] : live) {
        for (int w = 0; w < 6; ++w)
            ASSERT_EQ(p[w], value);
        pool.Free(p);
    }
    EXPECT_GT(mostSlabs, 3u);
    EXPECT_EQ(pool.GetSlabCount(), pool.GetEmptySlabCount());
    EXPECT_LE(pool.GetSlabCount(), mostSlabs);
    pool.ReleaseEmptySlabs();
    EXPECT_EQ(pool.GetSlabCount(), 0u);
}

// Two pools whose slabs come from the same chunks: one gives all its slabs back, the other
// takes them again and more, across chunk boundaries, and every slot keeps what was
// written into it. The chunks made for them go back when both are done.
TEST(SlabPool, PoolsShareChunksAndTakeGivenBackSlabsAgain)
{
    const std::size_t chunksBefore = GetSmallObjectChunkCount();
    struct Slot {
        std::uint32_t* p;
        std::uint32_t mark;
    };
    // 4096-byte slots: 15 a slab, 960 a 4 MiB chunk of 64 slabs.
    CSlabPool first(4096), second(4096);
    const std::size_t perSlab = first.GetSlotsPerSlab();
    ASSERT_EQ(perSlab, 15u);
    std::vector<Slot> a, b;
    std::uint32_t mark = 1;
    auto make = [&](CSlabPool& pool, std::vector<Slot>& slots, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            auto* p = static_cast<std::uint32_t*>(pool.Allocate());
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
            for (int w = 0; w < 1024; w += 97)
                p[w] = mark;
            slots.push_back({p, mark++});
        }
    };
    auto check = [](const std::vector<Slot>& slots) {
        for (const Slot& s : slots)
            for (int w = 0; w < 1024; w += 97)
                ASSERT_EQ(s.p[w], s.mark);
    };
    // Slabs taken in turns: 70 each, 140 in all, more than two chunks.
    for (int turn = 0; turn < 70; ++turn) {
        make(first, a, perSlab);
        make(second, b, perSlab);
    }
    EXPECT_EQ(first.GetSlabCount(), 70u);
    EXPECT_EQ(second.GetSlabCount(), 70u);
    EXPECT_GE(GetSmallObjectChunkCount(), chunksBefore + 2);
    check(a);
    check(b);
    // The first pool's slabs all go back; the second takes as many again, and 30 more.
    for (const Slot& s : a)
        first.Free(s.p);
    a.clear();
    EXPECT_EQ(first.ReleaseEmptySlabs(), 70u);
    const std::size_t chunksHalf = GetSmallObjectChunkCount();
    make(second, b, 70 * perSlab);
    EXPECT_EQ(second.GetSlabCount(), 140u);
    EXPECT_EQ(GetSmallObjectChunkCount(), chunksHalf) << "slabs given back are taken again before a new chunk is made";
    make(second, b, 30 * perSlab);
    check(b);
    // No two slots of the second pool overlap.
    std::vector<std::uint32_t*> sorted;
    for (const Slot& s : b)
        sorted.push_back(s.p);
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i)
        ASSERT_GE(reinterpret_cast<char*>(sorted[i]) - reinterpret_cast<char*>(sorted[i - 1]), 4096);
    for (const Slot& s : b)
        second.Free(s.p);
    EXPECT_EQ(second.ReleaseEmptySlabs(), 170u);
    EXPECT_EQ(GetSmallObjectChunkCount(), chunksBefore) << "chunks with no slab in use go back";
}

// A slab that goes back gives its memory back to the system at once, whether or not the
// rest of its chunk is in use.
TEST(SlabPool, ReleasedSlabsLeaveTheResidentMemory)
{
    if (VlResidentMemoryBytes() == 0)
        GTEST_SKIP() << "the resident memory cannot be read here";
    CSlabPool keeper(4096), pool(4096);
    // One slab kept in use, so that the chunk stays and only the slabs' pages can go back.
    void* kept = keeper.Allocate();
    std::vector<void*> slots;
    const std::size_t perSlab = pool.GetSlotsPerSlab();
    for (std::size_t i = 0; i < 48 * perSlab; ++i) {
        void* p = pool.Allocate();
        std::memset(p, 0x77, 4096);
        slots.push_back(p);
    }
    const std::size_t filled = VlResidentMemoryBytes();
    for (void* p : slots)
        pool.Free(p);
    EXPECT_EQ(pool.ReleaseEmptySlabs(), 48u);
    const std::size_t released = VlResidentMemoryBytes();
    // 48 slabs are 3 MiB: at least 2 MiB of them must have left.
    EXPECT_GE(filled, released + (std::size_t(2) << 20)) << filled << " then " << released;
    keeper.Free(kept);
    keeper.ReleaseEmptySlabs();
}

TEST(SmallObjectPools, EverySizeComesBackAndTheSlabsGoBack)
{
    ReleaseUnusedSmallObjectSlabs();
    ReleaseUnusedSmallObjectSlabs();
    const SmallObjectPoolUsage before = GetSmallObjectPoolUsage();
    std::vector<std::pair<void*, std::size_t>> blocks;
    for (int round = 0; round < 200; ++round)
        for (std::size_t bytes = 1; bytes <= kLargestPooledObject + 64; bytes += 7) {
            void* p = SmallObjectAllocate(bytes);
            std::memset(p, 0x5A, bytes);
            blocks.emplace_back(p, bytes);
        }
    const SmallObjectPoolUsage during = GetSmallObjectPoolUsage();
    if (SmallObjectPoolsEnabled()) {
        EXPECT_GT(during.slabs, before.slabs);
        EXPECT_EQ(during.live, before.live + 200 * ((kLargestPooledObject - 1) / 7 + 1));
    } else {
        EXPECT_EQ(during.slabs, before.slabs) << "without the pools, objects come from the global allocator";
    }
    for (auto& [p, bytes] : blocks)
        SmallObjectFree(p, bytes);
    EXPECT_EQ(GetSmallObjectPoolUsage().live, before.live);
    ReleaseUnusedSmallObjectSlabs();
    ReleaseUnusedSmallObjectSlabs();
    EXPECT_LE(GetSmallObjectPoolUsage().slabs, before.slabs);
}

} // namespace
