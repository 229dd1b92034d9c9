/*
 * Gives each identifier a number in the order of first appearance and turns that number back into
 * the text. Add sends a letter with a number to a slot in a table of blocks, and anything else to
 * the text pages, searched through m_set. Both ways append one code to m_codes, whose position is
 * the identifier's number and from which Text works backwards.
 */
#include "exchange/import/gedcom/gedcom_identifiers.h"

#include <charconv>

namespace {

// The letter and number of an identifier of the numbered form; false for any other.
bool ReadNumbered(std::string_view text, char& letter, std::uint32_t& number)
{
    // Four to eleven characters are two "@", a letter and one to eight digits. Eight digits make
    // at most 99,999,999, so value cannot overflow before it is compared with 2^26.
    if (text.size() < 4 || text.size() > 11 || text.front() != '@' || text.back() != '@')
        return false;
    letter = text[1];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')))
        return false;
    const std::string_view digits = text.substr(2, text.size() - 3);
    // Text writes a number without leading zeros, so "@I0123@" kept as a number would come back as
    // "@I123@".
    if (digits.front() < '1' || digits.front() > '9')
        return false;
    std::uint32_t value = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9')
            return false;
        value = value * 10 + std::uint32_t(ch - '0');
    }
    if (value >> CGedcomIdentifiers::kNumberBits)
        return false;
    number = value;
    return true;
}

} // namespace

std::size_t CGedcomIdentifiers::LetterIndex(char letter)
{
    for (std::size_t i = 0; i < m_letters.size(); ++i)
        if (m_letters[i] == letter)
            return i;
    // A place must fit in the five bits between the 26 of the number and kTextCode.
    if (m_letters.size() == kMostLetters)
        return kMostLetters;
    m_letters.push_back(letter);
    m_blocks.emplace_back();
    return m_letters.size() - 1;
}

std::uint32_t* CGedcomIdentifiers::Slot(std::size_t letter, std::uint32_t number, bool make)
{
    auto& blocks = m_blocks[letter];
    // Number 5000 lies in block 5000 >> 12 = 1, at slot 5000 & 4095 = 904.
    const std::size_t block = number >> kBlockBits;
    if (block >= blocks.size() || !blocks[block]) {
        // A block for every 1,024 identifiers kept as numbers (a quarter of its slots),
        // beside a few to start.
        if (!make || m_nBlocks >= 16 + m_nNumbered / (kBlockSlots / 4))
            return nullptr;
        if (block >= blocks.size())
            blocks.resize(block + 1);
        // make_unique sets the slots to 0, which means no identifier.
        blocks[block] = std::make_unique<std::uint32_t[]>(kBlockSlots);
        ++m_nBlocks;
    }
    return &blocks[block][number & (kBlockSlots - 1)];
}

std::uint32_t CGedcomIdentifiers::Add(std::string_view text)
{
    const auto next = std::uint32_t(m_codes.size());
    char letterChar = 0;
    std::uint32_t number = 0;
    if (ReadNumbered(text, letterChar, number)) {
        if (const std::size_t letter = LetterIndex(letterChar); letter < kMostLetters) {
            std::uint32_t* slot = Slot(letter, number, false);
            if (slot && *slot != 0)
                return *slot - 1;
            // Kept as a text while its numbers had no block.
            if (!m_set.Empty())
                if (const std::uint32_t found = m_set.Find(text); found != kNoGedcomNumber)
                    return found;
            if (!slot)
                slot = Slot(letter, number, true);
            if (slot) {
                *slot = next + 1;
                m_codes.push_back(std::uint32_t(letter << kNumberBits) | number);
                ++m_nNumbered;
                return next;
            }
        }
    }
    if (const std::uint32_t found = m_set.Find(text); found != kNoGedcomNumber)
        return found;
    // The count before the text is added is the place the text gets. Code and text must both be in
    // before m_set.Add, since the set reads a text through them.
    m_codes.push_back(kTextCode | m_texts.Count());
    (void)m_texts.Add(text);
    m_set.Add(next);
    return next;
}

std::string CGedcomIdentifiers::Text(std::uint32_t id) const
{
    const std::uint32_t code = m_codes[id];
    if (code & kTextCode)
        return std::string(m_texts.Text(code & ~kTextCode));
    char text[16] = {'@', m_letters[code >> kNumberBits]};
    const auto [end, error] = std::to_chars(text + 2, text + sizeof text - 1, code & ((1u << kNumberBits) - 1));
    (void)error;
    *end = '@';
    return std::string(text, std::size_t(end + 1 - text));
}

void CGedcomIdentifiers::Clear()
{
    m_set.Clear();
    m_texts.Clear();
    m_codes.Clear();
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<char>().swap(m_letters);
    std::vector<std::vector<std::unique_ptr<std::uint32_t[]>>>().swap(m_blocks);
    m_nBlocks = 0;
    m_nNumbered = 0;
}
