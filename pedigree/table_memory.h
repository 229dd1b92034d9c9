// Memory for the pedigree's tables by record. CZeroedArray: a growable array of plain
// values that reads as zeros without having been written: its storage is fresh pages of
// the system, zeroed when first touched, so a walk through a few ancestors of a million
// animals costs the pages of those few, not a pass over every entry. CLargeTableAllocator: the blocks of a parent
// table, in the system's large pages where it offers them.
#pragma once

#include "platform/base/heap_release.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

template <typename T> class CZeroedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    CZeroedArray() = default;
    explicit CZeroedArray(size_t count) { GrowTo(count); }
    CZeroedArray(const CZeroedArray&) = delete;
    CZeroedArray& operator=(const CZeroedArray&) = delete;
    ~CZeroedArray() { VlFreeZeroedPages(m_pValues, m_nCount * sizeof(T)); }

    // Grows to count values, keeping those held; the new ones are zero. Never shrinks.
    void GrowTo(size_t count)
    {
        if (count <= m_nCount)
            return;
        if (count > size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        T* grown = static_cast<T*>(VlAllocateZeroedPages(count * sizeof(T)));
        if (!grown)
            throw std::bad_alloc();
        if (m_nCount)
            std::memcpy(grown, m_pValues, m_nCount * sizeof(T));
        VlFreeZeroedPages(m_pValues, m_nCount * sizeof(T));
        m_pValues = grown;
        m_nCount = count;
    }

    size_t size() const { return m_nCount; }
    T* data() { return m_pValues; }
    const T* data() const { return m_pValues; }
    T& operator[](size_t i) { return m_pValues[i]; }
    const T& operator[](size_t i) const { return m_pValues[i]; }
    T* begin() { return m_pValues; }
    T* end() { return m_pValues + m_nCount; }
    const T* begin() const { return m_pValues; }
    const T* end() const { return m_pValues + m_nCount; }

private:
    T* m_pValues = nullptr;
    size_t m_nCount = 0;
};

// An allocator for the large tables by record (a register's parents): each block from the
// system's large pages where it offers them, so that a table of a million entries is not
// faulted in 4 KB at a time when it is loaded or copied.
template <typename T> struct CLargeTableAllocator {
    using value_type = T;
    CLargeTableAllocator() = default;
    template <typename U> CLargeTableAllocator(const CLargeTableAllocator<U>&) {}
    T* allocate(size_t n)
    {
        if (n > size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        void* block = VlAllocateWorkBlock(BlockBytes(n));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t n) { VlFreeWorkBlock(block, BlockBytes(n)); }
    // A table of a megabyte or more asks for a block of at least 4 MB, the size from which
    // work blocks come in large pages; the part it does not use is never touched.
    static size_t BlockBytes(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        return bytes >= kLargeFrom && bytes < kLargeBlock ? kLargeBlock : bytes;
    }
    static constexpr size_t kLargeFrom = size_t(1) << 20, kLargeBlock = size_t(4) << 20;
    template <typename U> bool operator==(const CLargeTableAllocator<U>&) const { return true; }
};
