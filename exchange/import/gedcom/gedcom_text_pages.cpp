/*
 * Packs texts into fixed pages and finds them again from their end offsets alone. Add chooses a
 * start but records only the end; Text works the start out again from two neighbouring ends, so
 * both must keep to the same placing rule.
 */
#include "exchange/import/gedcom/gedcom_text_pages.h"

#include <algorithm>
#include <cstring>

std::string_view CGedcomTextPages::Text(std::uint32_t i) const
{
    const std::uint64_t end = EndOf(i);
    const std::uint64_t last = i == 0 ? 0 : EndOf(i - 1);
    // The text began at the last one's end when it ends within that page, else at the start
    // of the next page.
    const std::uint64_t boundary = (last + kPageBytes - 1) & ~std::uint64_t(kPageBytes - 1);
    // With last at 1,048,000, a text of 1,000 bytes does not fit the 576 left in the page: it ends
    // at 1,049,576, past the boundary 1,048,576, so it started at the boundary.
    const std::uint64_t start = end <= boundary ? last : boundary;
    // An empty text may stand where no page exists yet.
    if (end == start)
        return {};
    return {m_pageStarts[start >> kPageBits] + (start & (kPageBytes - 1)), std::size_t(end - start)};
}

bool CGedcomTextPages::Add(std::string_view text)
{
    std::uint64_t start = m_nUsed;
    const std::uint64_t room = std::uint64_t(m_pageStarts.size()) * kPageBytes - m_nUsed;
    if (text.size() > room) {
        start = std::uint64_t(m_pageStarts.size()) * kPageBytes;
        const std::size_t pages = std::max<std::size_t>(1, (text.size() + kPageBytes - 1) >> kPageBits);
        // Tested before anything changes, and keeps every end within its 32 bits.
        if (start + std::uint64_t(pages) * kPageBytes >= kMostBytes)
            return false;
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(pages * kPageBytes));
        for (std::size_t p = 0; p < pages; ++p)
            m_pageStarts.push_back(m_blocks.back().get() + p * kPageBytes);
    }
    if ((m_nCount >> kEndBits) == m_ends.size())
        m_ends.push_back(std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t(kEndMask) + 1));
    if (!text.empty())
        std::memcpy(m_pageStarts[start >> kPageBits] + (start & (kPageBytes - 1)), text.data(), text.size());
    m_nUsed = start + text.size();
    m_ends[m_nCount >> kEndBits][m_nCount & kEndMask] = std::uint32_t(m_nUsed);
    ++m_nCount;
    return true;
}

void CGedcomTextPages::Clear()
{
    // Swapping with an empty vector gives up the capacity too; views from Text dangle afterwards.
    std::vector<std::unique_ptr<char[]>>().swap(m_blocks);
    std::vector<char*>().swap(m_pageStarts);
    std::vector<std::unique_ptr<std::uint32_t[]>>().swap(m_ends);
    m_nCount = 0;
    m_nUsed = 0;
}
