#include "platform/base/heap_release.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

void VlReturnFreeHeapToSystem()
{
#if defined(__GLIBC__)
    malloc_trim(0);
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

constexpr std::size_t kLargePage = std::size_t(2) << 20;
// Below this a block comes from the heap, whose pages are often in use already.
constexpr std::size_t kMappedFrom = std::size_t(4) << 20;

std::size_t MappedLength(std::size_t bytes)
{
    return (bytes + kLargePage - 1) / kLargePage * kLargePage;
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
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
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
