// Raw blocks of the containers: C run-time heap, freed with std::free, and a failed
// allocation raises the memory exception. A size of 0 gives a null pointer.
#pragma once

#include "platform/exceptions.h"

#include <cstdlib>
#include <cstring>

namespace vl_blocks {

inline void* Alloc(std::size_t size)
{
    if (size == 0)
        return nullptr;
    void* p = std::malloc(size);
    if (!p)
        AfxThrowMemoryException();
    return p;
}

inline void* AllocZeroed(std::size_t size)
{
    void* p = Alloc(size);
    if (p)
        std::memset(p, 0, size);
    return p;
}

inline void* Realloc(void* block, std::size_t size)
{
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    void* p = std::realloc(block, size);
    if (!p)
        AfxThrowMemoryException();
    return p;
}

inline void* AllocCopy(const void* source, std::size_t size)
{
    void* p = Alloc(size);
    if (p && source)
        std::memcpy(p, source, size);
    return p;
}

} // namespace vl_blocks
