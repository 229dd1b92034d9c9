/*
 * Puts a header with the size and lock count in front of each block's bytes. The handle is the
 * header's address, and GlobalLock returns the address just past it. The other calls first pass
 * the handle through HeaderOf, which turns null or a missing mark into null.
 */
#include "platform/base/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::uint32_t kMagic = 0x564C474Du; // "VLGM"

struct Header {
    std::uint32_t magic;
    int locks;
    std::size_t size;
};

Header* HeaderOf(HGLOBAL block)
{
    Header* h = static_cast<Header*>(block);
    return h && h->magic == kMagic ? h : nullptr;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes)
{
    // Keeps the sum with the header from wrapping round to a small allocation.
    if (bytes > static_cast<std::size_t>(-1) - sizeof(Header))
        return nullptr;
    void* memory = (flags & GMEM_ZEROINIT) ? std::calloc(1, sizeof(Header) + bytes) : std::malloc(sizeof(Header) + bytes);
    if (!memory)
        return nullptr;
    Header* h = static_cast<Header*>(memory);
    h->magic = kMagic;
    h->locks = 0;
    h->size = bytes;
    return h;
}

void* GlobalLock(HGLOBAL block)
{
    Header* h = HeaderOf(block);
    if (!h || h->size == 0)
        return nullptr;
    ++h->locks;
    return h + 1;
}

BOOL GlobalUnlock(HGLOBAL block)
{
    Header* h = HeaderOf(block);
    if (!h || h->locks == 0)
        return FALSE;
    // After two locks the first unlock returns TRUE and the second FALSE.
    return --h->locks > 0;
}

std::size_t GlobalSize(HGLOBAL block)
{
    Header* h = HeaderOf(block);
    return h ? h->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    Header* h = HeaderOf(block);
    if (!h)
        return block;
    h->magic = 0;
    std::free(h);
    return nullptr;
}
