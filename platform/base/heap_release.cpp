#include "platform/base/heap_release.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;
// The heap's growing room: every growth of the heap is at least this much.
constexpr std::size_t kHeapRoom = std::size_t(64) << 20;
constexpr int kHeapBlocksUpTo = 32 << 20;
constexpr int kHeapKeepsFree = 64 << 20;
// The C library's own starting thresholds.
constexpr int kLibraryThreshold = 128 * 1024;

bool g_heapSetUp = false;
int g_largeBlockHolds = 0;
// The heap's room advised for large pages at the set-up, until the first return of free
// memory takes the advice back.
std::uintptr_t g_advisedFrom = 0;
std::uintptr_t g_advisedTo = 0;

void SetThresholds(bool large)
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, large ? kHeapBlocksUpTo : kLibraryThreshold);
    mallopt(M_TRIM_THRESHOLD, large ? kHeapKeepsFree : kLibraryThreshold);
#else
    (void)large;
#endif
}

// Makes the heap grow now, by its growing room, and advises that untouched room for
// large pages. A growth of the heap's end makes a new mapping that does not inherit
// the advice, so what the heap takes beyond this room comes in small pages; the room lasts
// a start-up and much more. FALSE when the heap could not be grown or the advice was
// refused.
bool AdviseHeapRoom()
{
#if defined(__GLIBC__)
    // The free block at the heap's end is taken whole and one step more, which the heap
    // can only serve by growing; freed again, that block becomes the growing room.
    const std::size_t atEnd = mallinfo2().keepcost;
    const std::size_t step = atEnd + 64 * 1024;
    if (step >= std::size_t(kHeapBlocksUpTo))
        return false;
    void* block = std::malloc(step);
    if (!block)
        return false;
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(4095);
    std::free(block);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (to <= from || to - from < kLargePage)
        return false;
    // Only the large pages wholly inside the room; the part before is in use already.
    const std::uintptr_t first = (from + kLargePage - 1) & ~std::uintptr_t(kLargePage - 1);
    if (first >= to)
        return false;
    if (madvise(reinterpret_cast<void*>(first), to - first, MADV_HUGEPAGE) != 0)
        return false;
    g_advisedFrom = first;
    g_advisedTo = to;
    return true;
#else
    return false;
#endif
}

// Takes the large-page advice off the heap's room. The free memory just returned lies in
// holes among the blocks still in use, and a large page's worth of such a hole would
// otherwise be made resident whole again by the touch of one byte (a small block put
// there), or by the system's gathering of scattered small pages into large ones. From then
// on the heap is faulted in small pages, as many as are touched; the large pages the room
// holds stay as they are.
void TakeBackHeapAdvice()
{
#if defined(__GLIBC__)
    if (g_advisedTo <= g_advisedFrom)
        return;
    const std::uintptr_t end = std::min(g_advisedTo, reinterpret_cast<std::uintptr_t>(sbrk(0)));
    if (end > g_advisedFrom)
        madvise(reinterpret_cast<void*>(g_advisedFrom), end - g_advisedFrom, MADV_NOHUGEPAGE);
    g_advisedFrom = g_advisedTo = 0;
#endif
}

} // namespace

bool VlSetUpProgramHeap()
{
#if defined(__GLIBC__)
    if (g_heapSetUp)
        return false;
    g_heapSetUp = true;
    // Setting the heap's growth step turns the library's adaptive thresholds off, so both
    // are set to where those would settle.
    SetThresholds(true);
    mallopt(M_TOP_PAD, int(kHeapRoom));
    return AdviseHeapRoom();
#else
    return false;
#endif
}

void VlHoldLargeHeapBlocks(bool hold)
{
    if (hold) {
        if (g_largeBlockHolds++ == 0)
            SetThresholds(true);
    } else if (g_largeBlockHolds > 0 && --g_largeBlockHolds == 0) {
        SetThresholds(g_heapSetUp);
        VlReturnFreeHeapToSystem();
    }
}

void VlReturnFreeHeapToSystem()
{
#if defined(__GLIBC__)
    malloc_trim(0);
    TakeBackHeapAdvice();
#endif
}

std::size_t VlResidentMemoryBytes()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    if (read != 2)
        return 0;
    const long page = sysconf(_SC_PAGESIZE);
    return std::size_t(resident) * std::size_t(page > 0 ? page : 4096);
}

namespace {

// Below this a block comes from the heap, whose pages are often in use already. A block of
// a million 4-byte entries (a list's record numbers, a build's offsets) is just below 4 MB:
// it is mapped, so that it goes back to the system when freed rather than staying with a
// heap that keeps what is freed.
constexpr std::size_t kMappedFrom = kLargePage;
constexpr std::size_t kSmallPage = 4096;

// A block is mapped in whole small pages; only the whole large pages inside it are held
// in large pages. A large page is made resident whole at its first touch, so a block whose
// end falls inside one (a million 24-byte entries end 1.1 MB into their twelfth) would cost
// up to 2 MB more than its own bytes.
std::size_t MappedLength(std::size_t bytes)
{
    return (bytes + kSmallPage - 1) / kSmallPage * kSmallPage;
}

} // namespace

void* VlAllocateWorkBlock(std::size_t bytes)
{
    if (bytes < kMappedFrom)
        return std::calloc(bytes ? bytes : 1, 1);
    const std::size_t length = MappedLength(bytes);
    if (length < bytes || length + kLargePage < length)
        return nullptr;
    // One large page more than needed, so that the block can start on a large page's
    // boundary; the parts before and after it are given back at once.
    void* mapped = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kLargePage - 1) & ~std::uintptr_t(kLargePage - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    const std::size_t after = (start + length + kLargePage) - (aligned + length);
    if (after)
        munmap(reinterpret_cast<void*>(aligned + length), after);
    // Only advice: where the system has no large pages the block works all the same.
    if (const std::size_t whole = bytes / kLargePage * kLargePage)
        madvise(reinterpret_cast<void*>(aligned), whole, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void VlFreeWorkBlock(void* block, std::size_t bytes)
{
    if (!block)
        return;
    if (bytes < kMappedFrom) {
        std::free(block);
        return;
    }
    munmap(block, MappedLength(bytes));
}

void* VlAllocateZeroedPages(std::size_t bytes)
{
    void* mapped = mmap(nullptr, bytes ? bytes : 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return mapped == MAP_FAILED ? nullptr : mapped;
}

void VlFreeZeroedPages(void* block, std::size_t bytes)
{
    if (block)
        munmap(block, bytes ? bytes : 1);
}
