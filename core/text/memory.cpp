/*
 * Wraps malloc and realloc so that a failure throws instead of returning null; a size of 0 gives
 * null without a throw. Blocks are released with std::free.
 */
#include "core/text/memory.h"

#include "platform/base/exceptions.h"

#include <cstdlib>
#include <cstring>

void* AllocOrThrow(std::size_t size)
{
    if (size == 0)
        return nullptr;
    void* block = std::malloc(size);
    if (!block)
        AfxThrowMemoryException();
    return block;
}

void* AllocZeroedOrThrow(std::size_t size)
{
    void* block = AllocOrThrow(size);
    if (block)
        std::memset(block, 0, size);
    return block;
}

void* ReallocOrThrow(void* block, std::size_t size)
{
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    void* grown = std::realloc(block, size);
    if (!grown)
        AfxThrowMemoryException(); // realloc leaves the old block untouched on failure
    return grown;
}

void* AllocCopyOrThrow(const void* source, std::size_t size, long long count)
{
    void* block = AllocOrThrow(size);
    // A negative count copies the full size; with a smaller count the bytes after it stay
    // uninitialised.
    std::size_t n = count < 0 ? size : static_cast<std::size_t>(count);
    if (n > size)
        n = size; // never copy past the block we were asked for
    if (n > 0 && source)
        std::memcpy(block, source, n);
    return block;
}
