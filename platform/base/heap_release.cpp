#include "platform/base/heap_release.h"

#include <cstdio>
#include <malloc.h>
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
