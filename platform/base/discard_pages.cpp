/*
 * Lets the kernel take back the pages of a page-aligned block, whose addresses stay mapped, and
 * tells the page size.
 */
#include "platform/base/discard_pages.h"

#include <sys/mman.h>
#include <unistd.h>

bool VlDiscardPages(void* block, std::size_t bytes)
{
    if (!block || !bytes)
        return true;
    return madvise(block, bytes, MADV_DONTNEED) == 0;
}

std::size_t VlSystemPageBytes()
{
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? std::size_t(page) : 4096;
}
