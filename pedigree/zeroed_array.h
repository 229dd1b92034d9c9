// A growable array of plain values that reads as zeros without having been written: its
// storage comes zeroed from the allocator, which for a large array hands out pages the
// system zeroes when they are first touched. A pedigree walk through a few ancestors of a
// million animals then costs the pages of those few, not a pass over every entry.
#pragma once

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
    ~CZeroedArray() { std::free(m_pValues); }

    // Grows to count values, keeping those held; the new ones are zero. Never shrinks.
    void GrowTo(size_t count)
    {
        if (count <= m_nCount)
            return;
        T* grown = static_cast<T*>(std::calloc(count, sizeof(T)));
        if (!grown)
            throw std::bad_alloc();
        if (m_nCount)
            std::memcpy(grown, m_pValues, m_nCount * sizeof(T));
        std::free(m_pValues);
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
