// Unicode texts from other programs (import files, the clipboard) in the program's code page,
// Windows-1252, with the letters it lacks written as near as it can: a letter the code page
// has stays as it is (a letter and its combining accents are taken together, so "e" with a
// combining acute is "é"); a letter it lacks becomes its base letter, keeping an accent
// where the code page has the letter with that accent ("ř" is "r", "ǖ" is "ü"), or a letter
// from a short table for those with no decomposition ("Ł" is "L", "đ" is "d", "ı" is "i");
// anything else (Greek, Cyrillic, symbols) becomes the replacement mark. The same letter
// folds the same way whatever the file's encoding.
//
// Also the checks that tell an encoding from the bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// What a conversion changed.
struct LetterFolding {
    // Characters written as a near letter (base letter or table).
    long folded = 0;
    // Characters written as the replacement mark (no form in the code page), ill-formed
    // sequences included.
    long replaced = 0;
    bool Changed() const { return folded != 0 || replaced != 0; }
    void Add(const LetterFolding& other)
    {
        folded += other.folded;
        replaced += other.replaced;
    }
};

// Converts UTF-8 (a byte that does not begin a well-formed sequence gives one replacement
// mark), UTF-16 (an unpaired surrogate gives one) or a list of code points. counts, when
// given, adds up what was changed; changedAt, when given, receives the position in the
// result of each character written as a near letter or a mark, in order.
std::string Utf8ToCp1252Folded(std::string_view utf8, LetterFolding* counts = nullptr,
                               std::vector<std::size_t>* changedAt = nullptr, char replacement = '?');
std::string Utf16ToCp1252Folded(std::u16string_view utf16, LetterFolding* counts = nullptr,
                                std::vector<std::size_t>* changedAt = nullptr, char replacement = '?');
std::string CodePointsToCp1252Folded(std::u32string_view text, LetterFolding* counts = nullptr,
                                     std::vector<std::size_t>* changedAt = nullptr, char replacement = '?');
// ISO-8859-1: the same bytes as Windows-1252 except 0x80 to 0x9F, which are control
// characters there and become the replacement mark.
std::string Latin1ToCp1252(std::string_view latin1, LetterFolding* counts = nullptr,
                           std::vector<std::size_t>* changedAt = nullptr, char replacement = '?');

// UTF-16 as UTF-8, an unpaired surrogate as U+FFFD; zero units are left out.
std::string Utf16ToUtf8(std::u16string_view utf16);

// The Windows-1252 form of one character, or of a letter with the combining marks that
// follow it: empty when it has none (the caller writes the replacement mark). folded is
// set when the result is a near letter rather than the character itself.
std::string FoldCharacterToCp1252(std::u32string_view cluster, bool* folded = nullptr);

// Tells whether bytes are well-formed UTF-8, fed in pieces of any size (a sequence may be
// cut between two pieces).
class CUtf8Check {
public:
    void Feed(std::string_view bytes);
    // Every byte fed so far was well formed, and the last sequence is complete.
    bool IsValid() const { return m_bValid && m_nPending == 0; }
    // Some byte fed so far was not well formed (a sequence cut at the end of the last
    // piece is not, yet).
    bool HasFailed() const { return !m_bValid; }
    // Some byte from 0x80 up was fed.
    bool HasHighBytes() const { return m_bHigh; }

private:
    bool m_bValid = true;
    bool m_bHigh = false;
    // Continuation bytes still expected, and the bounds of the first of them (to refuse
    // overlong forms, surrogates and code points past U+10FFFF).
    int m_nPending = 0;
    unsigned char m_lower = 0x80;
    unsigned char m_upper = 0xBF;
};

// Well-formed UTF-8 holding at least one byte from 0x80 up: a text that is most likely
// UTF-8 (a Windows-1252 text with accented letters almost never is).
bool IsUtf8WithHighBytes(std::string_view bytes);

} // namespace vl
