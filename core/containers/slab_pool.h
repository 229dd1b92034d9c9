// Pools for the many small objects a register makes and drops in bulk (the value objects
// of every unpacked record, the record objects themselves): slots of one size carved from
// 64 KiB slabs, so that making or dropping an object is a few instructions and a register
// of 100,000 records does not ask the C library for a million blocks one by one.
//
// Memory goes back in whole slabs. A slab whose last slot is freed is kept empty for a
// while, because what a register drops (a reset before a load, records trimmed from the
// cache) it usually makes again at once, and memory handed back to the system has to be
// faulted in page by page when it is taken again. The slabs that stayed empty the whole
// time between two calls of ReleaseUnusedSlabs go back then; the program makes that call
// from its idle time (ReleaseUnusedSmallObjectSlabsAtIdle), so a register that is reset
// or closed returns its memory within a second or two of idle time. Without idle time the
// pools never hold more slabs than they had in use at their peak.
//
// Threads: the pools have no lock. Every object that uses them is made and destroyed on
// the program's one user-interface thread; code that runs on another thread must not make
// or destroy such objects.
#pragma once

#include <cstddef>
#include <cstdint>

class CSlabPool {
public:
    static constexpr std::size_t kSlabBytes = 64 * 1024;
    static constexpr std::size_t kSlotAlign = 16;

    // slotBytes is rounded up to a multiple of 16; at most a quarter of a slab.
    explicit CSlabPool(std::size_t slotBytes);
    // Frees every slab: no slot may be in use any more.
    ~CSlabPool();
    CSlabPool(const CSlabPool&) = delete;
    CSlabPool& operator=(const CSlabPool&) = delete;

    // A free slot, 16-byte aligned; throws std::bad_alloc when no slab can be had.
    void* Allocate();
    // Gives back a slot this pool handed out.
    void Free(void* slot);

    // Frees the empty slabs that no allocation has taken since the previous call (all of
    // them at the first call); answers how many.
    std::size_t ReleaseUnusedSlabs();
    // Frees every empty slab at once.
    std::size_t ReleaseEmptySlabs();

    std::size_t GetSlotBytes() const { return m_slotBytes; }
    std::size_t GetSlotsPerSlab() const { return m_slotsPerSlab; }
    // Slabs held, the empty ones included; the empty ones; slots in use.
    std::size_t GetSlabCount() const { return m_slabs; }
    std::size_t GetEmptySlabCount() const { return m_emptyCount; }
    std::size_t GetLiveCount() const { return m_live; }

private:
    struct Slab;
    Slab* NewSlab();
    static void Push(Slab*& list, Slab* slab);
    static void Remove(Slab*& list, Slab* slab);
    void Release(Slab* slab);
    std::size_t ReleaseEmpty(std::size_t count);

    std::size_t m_slotBytes;
    std::size_t m_slotsPerSlab;
    Slab* m_partial = nullptr; // slabs with slots both in use and free, the one to use first at the head
    Slab* m_empty = nullptr;   // slabs with no slot in use, the most recently emptied first
    std::size_t m_slabs = 0;
    std::size_t m_emptyCount = 0;
    std::size_t m_leastEmpty = 0; // the fewest empty slabs since the last ReleaseUnusedSlabs
    std::size_t m_live = 0;
};

// The pools of small objects, one per size step of 16 bytes up to kLargestPooledObject;
// larger objects, and every object in a build with AddressSanitizer (so that it still
// sees each object's overflows, use after free and leaks), go to the global allocator.
// A class takes part by declaring
//     static void* operator new(std::size_t bytes) { return SmallObjectAllocate(bytes); }
//     static void operator delete(void* p, std::size_t bytes) { SmallObjectFree(p, bytes); }
// which needs a virtual destructor in a class hierarchy, so that the size handed to
// delete is the size of the object made.
constexpr std::size_t kLargestPooledObject = 512;
void* SmallObjectAllocate(std::size_t bytes);
void SmallObjectFree(void* p, std::size_t bytes) noexcept;
// Whether the small-object pools are in use in this build.
bool SmallObjectPoolsEnabled();
// ReleaseUnusedSlabs of every pool; answers the slabs freed.
std::size_t ReleaseUnusedSmallObjectSlabs();
// The same at most once a second, for the program's idle time.
void ReleaseUnusedSmallObjectSlabsAtIdle();
// Slabs (the empty ones among them) and live slots of all the pools together.
struct SmallObjectPoolUsage {
    std::size_t slabs = 0;
    std::size_t emptySlabs = 0;
    std::size_t live = 0;
};
SmallObjectPoolUsage GetSmallObjectPoolUsage();
