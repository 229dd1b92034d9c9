#include "core/containers/slab_pool.h"

#include "core/containers/slab_chunks.h"

#include "platform/base/heap_release.h"
#include "platform/base/system_pages.h"
#include "platform/base/time.h"

#include <algorithm>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VL_POOLS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VL_POOLS_UNDER_ASAN 1
#endif
#endif

// The head of every slab, at its start; the slab is aligned to its size, so a slot's slab
// is its address with the low bits cleared.
struct CSlabPool::Slab {
    enum List : unsigned char { None, Partial, Empty };
    CSlabPool* pool;
    Slab* prev;
    Slab* next;
    void* freeSlots;   // freed slots, each holding the next one's address
    std::size_t live;  // slots in use
    std::size_t fresh; // slots never handed out begin at this index
    List list;         // the pool's list that holds the slab; None while every slot is in use
};

namespace {

constexpr std::size_t RoundUp(std::size_t n, std::size_t step)
{
    return (n + step - 1) / step * step;
}

// The slots begin after the head, on a 64-byte boundary.
constexpr std::size_t kFirstSlot = 64;

// No release has been asked for yet: every empty slab counts as unused.
constexpr std::size_t kNoReleaseYet = ~std::size_t(0);

unsigned char* SlotArea(void* slab)
{
    return static_cast<unsigned char*>(slab) + kFirstSlot;
}

// --- Where slabs come from (see slab_chunks.h) ------------------------------------------
//
// A chunk starts on a large page's boundary, so each slab in it is aligned to its own size.
class CSlabSource {
public:
    static constexpr std::size_t kChunkBytes = std::size_t(4) << 20;
    static constexpr std::size_t kSlabsPerChunk = kChunkBytes / CSlabPool::kSlabBytes;
    static_assert(kSlabsPerChunk == 64, "a chunk's given-back slabs fit one 64-bit mask");

    void* Take()
    {
        // The chunk made last first: its untouched slabs lie in pages already faulted in.
        if (!m_chunks.empty()) {
            Chunk& last = m_chunks[m_newest];
            if (last.fresh < kSlabsPerChunk) {
                ++last.inUse;
                return last.base + CSlabPool::kSlabBytes * last.fresh++;
            }
        }
        for (Chunk& chunk : m_chunks)
            if (chunk.givenBack) {
                const int slab = __builtin_ctzll(chunk.givenBack);
                chunk.givenBack &= chunk.givenBack - 1;
                ++chunk.inUse;
                return chunk.base + CSlabPool::kSlabBytes * std::size_t(slab);
            }
        auto* base = static_cast<unsigned char*>(VlAllocateWorkBlock(kChunkBytes));
        if (!base)
            throw std::bad_alloc();
        try {
            // Kept in address order, so that a slab's chunk is found by a binary search.
            const auto at = std::upper_bound(m_chunks.begin(), m_chunks.end(), base,
                                             [](unsigned char* p, const Chunk& c) { return p < c.base; });
            const auto inserted = m_chunks.insert(at, Chunk{base, 0, 1, 1});
            m_newest = std::size_t(inserted - m_chunks.begin());
        } catch (...) {
            VlFreeWorkBlock(base, kChunkBytes);
            throw;
        }
        return base;
    }

    void Give(void* slab)
    {
        auto* p = static_cast<unsigned char*>(slab);
        auto it = std::upper_bound(m_chunks.begin(), m_chunks.end(), p,
                                   [](unsigned char* q, const Chunk& c) { return q < c.base; });
        // The chunk that holds the slab is the last one starting at or before it.
        Chunk& chunk = *(it - 1);
        if (--chunk.inUse == 0) {
            const std::size_t index = std::size_t(&chunk - m_chunks.data());
            VlFreeWorkBlock(chunk.base, kChunkBytes);
            m_chunks.erase(m_chunks.begin() + std::ptrdiff_t(index));
            if (m_newest > index)
                --m_newest;
            else if (m_newest == index)
                m_newest = m_chunks.empty() ? 0 : m_chunks.size() - 1;
            return;
        }
        const std::size_t slabIndex = std::size_t(p - chunk.base) / CSlabPool::kSlabBytes;
        VlDiscardPages(p, CSlabPool::kSlabBytes);
        chunk.givenBack |= std::uint64_t(1) << slabIndex;
    }

    std::size_t GetChunkCount() const { return m_chunks.size(); }

private:
    struct Chunk {
        unsigned char* base;
        std::uint64_t givenBack; // slabs handed out once and given back, by bit
        std::size_t fresh;       // slabs never handed out begin at this index
        std::size_t inUse;       // slabs handed out and not given back
    };
    std::vector<Chunk> m_chunks;
    std::size_t m_newest = 0;
};

// Made on first use and never destroyed, as the pools (below) are.
CSlabSource& SlabSource()
{
    static CSlabSource* source = new CSlabSource;
    return *source;
}

} // namespace

CSlabPool::CSlabPool(std::size_t slotBytes)
    : m_slotBytes(RoundUp(slotBytes < sizeof(void*) ? sizeof(void*) : slotBytes, kSlotAlign)),
      m_leastEmpty(kNoReleaseYet)
{
    static_assert(sizeof(Slab) <= kFirstSlot, "the slab's head fits before its first slot");
    if (m_slotBytes > (kSlabBytes - kFirstSlot) / 4)
        throw std::bad_alloc();
    m_slotsPerSlab = (kSlabBytes - kFirstSlot) / m_slotBytes;
}

CSlabPool::~CSlabPool()
{
    ReleaseEmptySlabs();
    while (m_partial)
        Release(m_partial);
}

CSlabPool::Slab* CSlabPool::NewSlab()
{
    void* block = SlabSource().Take();
    Slab* slab = new (block) Slab{this, nullptr, nullptr, nullptr, 0, 0, Slab::None};
    ++m_slabs;
    return slab;
}

void CSlabPool::Push(Slab*& list, Slab* slab)
{
    slab->prev = nullptr;
    slab->next = list;
    if (list)
        list->prev = slab;
    list = slab;
}

void CSlabPool::Remove(Slab*& list, Slab* slab)
{
    if (slab->prev)
        slab->prev->next = slab->next;
    else
        list = slab->next;
    if (slab->next)
        slab->next->prev = slab->prev;
    slab->prev = slab->next = nullptr;
}

void CSlabPool::Release(Slab* slab)
{
    if (slab->list == Slab::Partial) {
        Remove(m_partial, slab);
    } else if (slab->list == Slab::Empty) {
        Remove(m_empty, slab);
        --m_emptyCount;
    }
    --m_slabs;
    slab->~Slab();
    SlabSource().Give(slab);
}

void* CSlabPool::Allocate()
{
    // A slab in use first, so that empty slabs stay empty and can go back.
    Slab* slab = m_partial;
    if (!slab) {
        if (m_empty) {
            slab = m_empty;
            Remove(m_empty, slab);
            --m_emptyCount;
            if (m_emptyCount < m_leastEmpty)
                m_leastEmpty = m_emptyCount;
        } else {
            slab = NewSlab();
        }
        Push(m_partial, slab);
        slab->list = Slab::Partial;
    }
    void* slot;
    if (slab->freeSlots) {
        slot = slab->freeSlots;
        slab->freeSlots = *static_cast<void**>(slot);
        // A freed slot is usually long out of the cache (a register drops its records well
        // after it made them): the next one is fetched now, while the caller fills this one,
        // so that reading where it points does not stall the next allocation.
        if (slab->freeSlots)
            __builtin_prefetch(slab->freeSlots, 1);
    } else {
        slot = SlotArea(slab) + slab->fresh * m_slotBytes;
        ++slab->fresh;
    }
    ++slab->live;
    ++m_live;
    if (slab->live == m_slotsPerSlab) {
        Remove(m_partial, slab);
        slab->list = Slab::None;
    }
    return slot;
}

void CSlabPool::Free(void* slot)
{
    if (!slot)
        return;
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(slot) & ~std::uintptr_t(kSlabBytes - 1));
    *static_cast<void**>(slot) = slab->freeSlots;
    slab->freeSlots = slot;
    --slab->live;
    --m_live;
    if (slab->live == 0) {
        // Handed out again from its first slot on, in address order, not in the order its
        // slots happened to be freed: a walk the processor can see coming.
        slab->freeSlots = nullptr;
        slab->fresh = 0;
        if (slab->list == Slab::Partial)
            Remove(m_partial, slab);
        Push(m_empty, slab);
        slab->list = Slab::Empty;
        ++m_emptyCount;
    } else if (slab->list == Slab::None) {
        Push(m_partial, slab);
        slab->list = Slab::Partial;
    }
}

std::size_t CSlabPool::ReleaseEmpty(std::size_t count)
{
    // The least recently emptied go first: they are the furthest from any cache.
    Slab* tail = m_empty;
    while (tail && tail->next)
        tail = tail->next;
    std::size_t released = 0;
    while (tail && released < count) {
        Slab* before = tail->prev;
        Release(tail);
        tail = before;
        ++released;
    }
    return released;
}

std::size_t CSlabPool::ReleaseUnusedSlabs()
{
    const std::size_t released = ReleaseEmpty(m_leastEmpty < m_emptyCount ? m_leastEmpty : m_emptyCount);
    m_leastEmpty = m_emptyCount;
    return released;
}

std::size_t CSlabPool::ReleaseEmptySlabs()
{
    const std::size_t released = ReleaseEmpty(m_emptyCount);
    m_leastEmpty = 0;
    return released;
}

// --- The pools of small objects ----------------------------------------------------------

namespace {

constexpr std::size_t kPoolCount = kLargestPooledObject / CSlabPool::kSlotAlign;

// Made on first use and never destroyed: objects may be freed during the program's exit,
// after the destructors of static objects have run.
CSlabPool* g_pools[kPoolCount] = {};

[[maybe_unused]] CSlabPool& PoolFor(std::size_t bytes)
{
    const std::size_t index = (bytes + CSlabPool::kSlotAlign - 1) / CSlabPool::kSlotAlign - 1;
    CSlabPool*& pool = g_pools[index];
    if (!pool)
        pool = new CSlabPool((index + 1) * CSlabPool::kSlotAlign);
    return *pool;
}

} // namespace

bool SmallObjectPoolsEnabled()
{
#if defined(VL_POOLS_UNDER_ASAN)
    return false;
#else
    return true;
#endif
}

void* SmallObjectAllocate(std::size_t bytes)
{
#if !defined(VL_POOLS_UNDER_ASAN)
    if (bytes && bytes <= kLargestPooledObject)
        return PoolFor(bytes).Allocate();
#endif
    return ::operator new(bytes);
}

void SmallObjectFree(void* p, [[maybe_unused]] std::size_t bytes) noexcept
{
    if (!p)
        return;
#if !defined(VL_POOLS_UNDER_ASAN)
    if (bytes && bytes <= kLargestPooledObject) {
        PoolFor(bytes).Free(p);
        return;
    }
#endif
    ::operator delete(p);
}

std::size_t ReleaseUnusedSmallObjectSlabs()
{
    std::size_t released = 0;
    for (CSlabPool* pool : g_pools)
        if (pool)
            released += pool->ReleaseUnusedSlabs();
    // Slabs freed go to the C library's heap, which keeps them when other blocks sit
    // between them and the heap's end; it is asked to hand its free memory back to the
    // system, so that a register that was reset, closed or trimmed after a pass over
    // every record leaves the process smaller.
    if (released > 0)
        VlReturnFreeHeapToSystem();
    return released;
}

void ReleaseUnusedSmallObjectSlabsAtIdle()
{
    static ULONGLONG last = 0;
    const ULONGLONG now = GetTickCount64();
    if (last && now - last < 1000)
        return;
    last = now;
    ReleaseUnusedSmallObjectSlabs();
}

SmallObjectPoolUsage GetSmallObjectPoolUsage()
{
    SmallObjectPoolUsage usage;
    for (const CSlabPool* pool : g_pools)
        if (pool) {
            usage.slabs += pool->GetSlabCount();
            usage.emptySlabs += pool->GetEmptySlabCount();
            usage.live += pool->GetLiveCount();
        }
    return usage;
}

std::size_t GetSmallObjectChunkCount()
{
    return SlabSource().GetChunkCount();
}
