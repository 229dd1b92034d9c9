/*
 * Stores and looks up packed parent links in pages indexed directly by record number. Set makes a
 * missing page, while Find and Erase take a missing page or a word without the kHeld bit as no
 * entry. Pack sets that bit in every word, so a record given no parents still differs from one
 * never given. The live count changes only when the bit does, so replacing links leaves it alone.
 */
#include "pedigree/pending_parents.h"

std::uint64_t CPendingParents::Pack(const Links& links)
{
    const std::uint64_t mother = links.mother <= kMostEntry ? links.mother : 0;
    const std::uint64_t father = links.father <= kMostEntry ? links.father : 0;
    return kHeld | mother | (father << kEntryBits) | (std::uint64_t(links.locked) << (2 * kEntryBits)) |
        (std::uint64_t(links.sex) << (2 * kEntryBits + 1));
}

CPendingParents::Links CPendingParents::Unpack(std::uint64_t word)
{
    Links links;
    links.mother = DWORD(word & kEntryMask);
    links.father = DWORD((word >> kEntryBits) & kEntryMask);
    links.locked = ((word >> (2 * kEntryBits)) & 1) != 0;
    links.sex = uint8_t(word >> (2 * kEntryBits + 1));
    return links;
}

bool CPendingParents::Find(DWORD n, Links& links) const
{
    // The high bits pick the page and the low nine the word: record 1000 is word 488 of page 1.
    const std::size_t p = std::size_t(n) >> kPageBits;
    if (p >= m_pages.size() || !m_pages[p])
        return false;
    const std::uint64_t word = m_pages[p][n & (kPageSize - 1)];
    if (!(word & kHeld))
        return false;
    links = Unpack(word);
    return true;
}

void CPendingParents::Set(DWORD n, const Links& links)
{
    if (n > kMaxRecordNumber)
        return;
    const std::size_t p = std::size_t(n) >> kPageBits;
    if (p >= m_pages.size())
        m_pages.resize(p + 1);
    if (!m_pages[p])
        m_pages[p] = std::make_unique<std::uint64_t[]>(kPageSize);
    std::uint64_t& word = m_pages[p][n & (kPageSize - 1)];
    if (!(word & kHeld))
        ++m_nLive;
    word = Pack(links);
}

void CPendingParents::Erase(DWORD n)
{
    const std::size_t p = std::size_t(n) >> kPageBits;
    if (p >= m_pages.size() || !m_pages[p])
        return;
    std::uint64_t& word = m_pages[p][n & (kPageSize - 1)];
    if (word & kHeld) {
        word = 0;
        --m_nLive;
    }
}

void CPendingParents::Clear()
{
    std::vector<std::unique_ptr<std::uint64_t[]>>().swap(m_pages);
    m_nLive = 0;
}
