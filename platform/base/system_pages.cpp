/*
 * Reports the page size and hands ranges of pages back to the kernel with madvise, leaving them
 * mapped.
 */
#include "platform/base/system_pages.h"

#include <sys/mman.h>
#include <unistd.h>

std::size_t VlSystemPageBytes()
{
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? std::size_t(page) : 4096;
}

bool VlDiscardPages(void* block, std::size_t bytes)
{
    // An empty range has nothing to give back and counts as success.
    if (!block || !bytes)
        return true;
    return madvise(block, bytes, MADV_DONTNEED) == 0;
}
