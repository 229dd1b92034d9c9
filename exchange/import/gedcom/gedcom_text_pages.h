// Texts numbered from 0 in the order they come, kept one after another in pages of a
// megabyte that never move. The GEDCOM reader keeps a million names and twice as many
// identifiers this way: a text that doubles as it grows holds, at each step, its old
// block and one twice as large, and keeps up to half of the last one unused.
//
// A text starts where the last one ended, or, when it does not fit in the rest of that
// page, at the start of the next page (a text longer than a page has pages of its own, one
// block): where each text ends is then all that is kept of its place, four bytes a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CGedcomTextPages {
public:
    static constexpr int kPageBits = 20;
    static constexpr std::size_t kPageBytes = std::size_t(1) << kPageBits;
    // The texts together, with what their pages leave unused, stay below this.
    static constexpr std::uint64_t kMostBytes = std::uint64_t(1) << 32;

    CGedcomTextPages() = default;
    CGedcomTextPages(const CGedcomTextPages&) = delete;
    CGedcomTextPages& operator=(const CGedcomTextPages&) = delete;

    std::uint32_t Count() const { return m_nCount; }
    std::string_view Text(std::uint32_t i) const;
    // The next number's text; false (and nothing kept) when the pages would pass
    // kMostBytes.
    bool Add(std::string_view text);
    // Lets go of every text and page.
    void Clear();

private:
    static constexpr int kEndBits = 16;
    static constexpr std::uint32_t kEndMask = (std::uint32_t(1) << kEndBits) - 1;
    std::uint32_t EndOf(std::uint32_t i) const { return m_ends[i >> kEndBits][i & kEndMask]; }

    // The blocks of pages: one page, or as many as a text longer than a page takes.
    std::vector<std::unique_ptr<char[]>> m_blocks;
    // Where each page starts, in its block.
    std::vector<char*> m_pageStarts;
    // Where each text ends, 65,536 to a block.
    std::vector<std::unique_ptr<std::uint32_t[]>> m_ends;
    std::uint32_t m_nCount = 0;
    // Where the next text may start: the end of the last one.
    std::uint64_t m_nUsed = 0;
};
