// The cross-reference identifiers of a GEDCOM file as numbers from 0, in the order they
// first come, each kept once: the reader's first pass keeps a million individuals' and
// families' this way.
//
// Most files number their records: an identifier that is "@", a letter, a number of up to
// eight digits without leading zeros below 2^26, and "@" ("@I123@") is kept as its letter
// and number alone, found in a table by its number: four bytes for the identifier and,
// where its letter's numbers come close together, about four for its place in the table.
// Any other identifier ("@I0123@", "@FAMILY_1@", "@12@") is kept as its text, found
// through a hash table. A table of numbers takes room in blocks of 4,096 numbers, and only
// while the blocks stay filled on average to a quarter or more: numbers spread wider are
// kept as texts. A file may mix both kinds; a text gives the same number whichever way it
// is kept.
#pragma once

#include "exchange/import/gedcom/gedcom_tables.h"
#include "exchange/import/gedcom/gedcom_text_pages.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CGedcomIdentifiers {
public:
    // Numbers from 2^26 up, and letters beyond the 32nd a file uses, are kept as texts.
    static constexpr int kNumberBits = 26;
    static constexpr std::size_t kMostLetters = 32;
    static constexpr int kBlockBits = 12;

    CGedcomIdentifiers() = default;
    CGedcomIdentifiers(const CGedcomIdentifiers&) = delete;
    CGedcomIdentifiers& operator=(const CGedcomIdentifiers&) = delete;

    std::uint32_t Count() const { return std::uint32_t(m_codes.size()); }
    // The identifier's number, given the next one when it is new.
    std::uint32_t Add(std::string_view text);
    // The text of an identifier's number.
    std::string Text(std::uint32_t id) const;
    // The identifiers kept as a letter and number, and the blocks of their tables.
    std::uint32_t NumberedCount() const { return m_nNumbered; }
    std::size_t BlockCount() const { return m_nBlocks; }
    // Lets go of every identifier.
    void Clear();

private:
    static constexpr std::uint32_t kTextCode = 0x80000000u;
    static constexpr std::size_t kBlockSlots = std::size_t(1) << kBlockBits;

    // The slot of the letter's number; null when its block has no room yet and may not be
    // given any (make: whether a block may be made for it).
    std::uint32_t* Slot(std::size_t letter, std::uint32_t number, bool make);
    // The letter's place among the letters used, added when new; kMostLetters when there
    // is no room for another.
    std::size_t LetterIndex(char letter);

    // Each identifier's code: kTextCode with its place among the texts, or its letter's
    // place shifted by kNumberBits with its number.
    CGedcomPagedItems<std::uint32_t> m_codes;
    // The letters used, and by each letter's place, the blocks of slots by number (a slot
    // holds the identifier's number plus one, 0 when none).
    std::vector<char> m_letters;
    std::vector<std::vector<std::unique_ptr<std::uint32_t[]>>> m_blocks;
    std::size_t m_nBlocks = 0;
    std::uint32_t m_nNumbered = 0;
    // The identifiers kept as texts.
    CGedcomTextPages m_texts;
    CGedcomTextSet<GedcomExactText> m_set{
        [this](std::uint32_t id) { return m_texts.Text(m_codes[id] & ~kTextCode); }};
};
