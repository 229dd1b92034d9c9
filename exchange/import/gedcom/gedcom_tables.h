// The tables the GEDCOM reader's first pass builds as it reads: items in pages that never
// move, and sets of numbered texts found by their text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// No number: what a set gives for a text it does not hold.
inline constexpr std::uint32_t kNoGedcomNumber = 0xFFFFFFFFu;

// Items kept in pages of 65,536 that never move. The first pass's tables grow to a million
// items and more, one at a time: a vector that doubles holds its old block and one twice
// as large at each step, and keeps up to half of the last one unused.
template <class T> class CGedcomPagedItems {
public:
    static constexpr std::size_t kShift = 16;
    static constexpr std::size_t kMask = (std::size_t(1) << kShift) - 1;
    std::size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    T& operator[](std::size_t i) { return m_pages[i >> kShift][i & kMask]; }
    const T& operator[](std::size_t i) const { return m_pages[i >> kShift][i & kMask]; }
    T& back() { return (*this)[m_nSize - 1]; }
    void push_back(const T& item)
    {
        if ((m_nSize >> kShift) == m_pages.size())
            m_pages.push_back(std::make_unique<T[]>(kMask + 1));
        (*this)[m_nSize++] = item;
    }
    // Lets go of every item and page.
    void Clear()
    {
        std::vector<std::unique_ptr<T[]>>().swap(m_pages);
        m_nSize = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> m_pages;
    std::size_t m_nSize = 0;
};

inline std::uint32_t GedcomHashBytes(std::string_view bytes, std::uint32_t hash = 2166136261u)
{
    for (char ch : bytes)
        hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    return hash;
}

// A set of numbered texts, each found by its text: open addressing, at most half full, a
// slot holding a number plus one (0: none). The texts stay where they are kept; textOf
// gives the text of a number. Compare (GedcomExactText, or the reader's folded names) says
// when two texts are one.
template <class Compare> class CGedcomTextSet {
public:
    explicit CGedcomTextSet(std::function<std::string_view(std::uint32_t)> textOf) : m_textOf(std::move(textOf)) { }
    bool Empty() const { return m_nCount == 0; }
    // The number whose text it is; kNoGedcomNumber when none.
    std::uint32_t Find(std::string_view text) const
    {
        if (m_slots.empty())
            return kNoGedcomNumber;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = Compare::Hash(text) & mask;; at = (at + 1) & mask) {
            if (m_slots[at] == 0)
                return kNoGedcomNumber;
            if (Compare::Same(m_textOf(m_slots[at] - 1), text))
                return m_slots[at] - 1;
        }
    }
    // A number whose text the set does not hold yet.
    void Add(std::uint32_t number)
    {
        if ((m_nCount + 1) * 2 > m_slots.size()) {
            std::vector<std::uint32_t> old(std::max<std::size_t>(64, m_slots.size() * 2), 0);
            old.swap(m_slots);
            for (std::uint32_t slot : old)
                if (slot != 0)
                    Place(slot - 1);
        }
        Place(number);
        ++m_nCount;
    }
    // Lets go of every number (their texts stay where they are kept).
    void Clear()
    {
        std::vector<std::uint32_t>().swap(m_slots);
        m_nCount = 0;
    }

private:
    void Place(std::uint32_t number)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t at = Compare::Hash(m_textOf(number)) & mask;
        while (m_slots[at] != 0)
            at = (at + 1) & mask;
        m_slots[at] = number + 1;
    }
    std::function<std::string_view(std::uint32_t)> m_textOf;
    std::vector<std::uint32_t> m_slots;
    std::size_t m_nCount = 0;
};

// Texts alike to the letter: identifiers.
struct GedcomExactText {
    static std::uint32_t Hash(std::string_view text) { return GedcomHashBytes(text); }
    static bool Same(std::string_view a, std::string_view b) { return a == b; }
};
