// An array of plain items for one piece of work over many records (a sort's entries, a
// build's key store). Its memory is one block that reads as zero when first taken, large
// blocks in the system's large pages: an array of a million items is otherwise faulted in
// a page of 4 KB at a time, which costs more than the work done on it. A grown array copies
// its items once into a block twice as large.
#pragma once

#include "platform/base/exceptions.h"
#include "platform/base/heap_release.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

template <typename T> class CWorkArray {
    static_assert(std::is_trivially_copyable_v<T>, "the items are moved as bytes");

public:
    CWorkArray() = default;
    CWorkArray(const CWorkArray&) = delete;
    CWorkArray& operator=(const CWorkArray&) = delete;
    CWorkArray(CWorkArray&& other) noexcept { Take(other); }
    CWorkArray& operator=(CWorkArray&& other) noexcept
    {
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }
    ~CWorkArray() { Release(); }

    // n items whose bytes are all zero; what the array held is gone.
    void AssignZeroed(std::size_t n)
    {
        Release();
        if (n) {
            m_items = static_cast<T*>(Allocate(n));
            m_capacity = n;
        }
        m_size = n;
    }

    // Room for n items without another block; the items stay.
    void Reserve(std::size_t n)
    {
        if (n <= m_capacity)
            return;
        T* items = static_cast<T*>(Allocate(n));
        if (m_size)
            std::memcpy(static_cast<void*>(items), m_items, m_size * sizeof(T));
        Release(m_size);
        m_items = items;
        m_capacity = n;
    }

    T& PushBack(const T& item)
    {
        Grow(1);
        m_items[m_size] = item;
        return m_items[m_size++];
    }

    // The n items at source appended; the array's own items may not be the source.
    void Append(const T* source, std::size_t n)
    {
        if (!n)
            return;
        Grow(n);
        std::memcpy(static_cast<void*>(m_items + m_size), source, n * sizeof(T));
        m_size += n;
    }

    // Empties the array and gives its block back.
    void Clear() { Release(); }

    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_items; }
    const T* data() const { return m_items; }
    T* begin() { return m_items; }
    T* end() { return m_items + m_size; }
    T& operator[](std::size_t i) { return m_items[i]; }
    const T& operator[](std::size_t i) const { return m_items[i]; }

private:
    static void* Allocate(std::size_t n)
    {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
            AfxThrowMemoryException();
        void* block = VlAllocateWorkBlock(n * sizeof(T));
        if (!block)
            AfxThrowMemoryException();
        return block;
    }

    void Grow(std::size_t more)
    {
        if (more > std::numeric_limits<std::size_t>::max() - m_size)
            AfxThrowMemoryException();
        const std::size_t need = m_size + more;
        if (need <= m_capacity)
            return;
        const std::size_t doubled = m_capacity > std::numeric_limits<std::size_t>::max() / 2 ? need : m_capacity * 2;
        Reserve(need > doubled ? need : doubled);
    }

    // Gives the block back; `keep` only says the size is being replaced by the caller.
    void Release(std::size_t keep = 0)
    {
        if (m_items)
            VlFreeWorkBlock(m_items, m_capacity * sizeof(T));
        m_items = nullptr;
        m_capacity = 0;
        m_size = keep;
    }

    void Take(CWorkArray& other)
    {
        m_items = std::exchange(other.m_items, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }

    T* m_items = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
