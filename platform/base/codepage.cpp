/*
 * Converts text between Windows-1252 bytes and Unicode in both directions and changes letter case
 * in place of the byte. One 32-entry table serves both ways: indexed by the byte going to Unicode,
 * searched by value coming back. The whole-text functions are loops over these single-character
 * conversions, with the UTF-8 and UTF-16 decoding done around them. No function here keeps state
 * between calls.
 */
#include "platform/base/codepage.h"

namespace vl {
namespace {

// 0x80..0x9F: the only range where Windows-1252 differs from Latin-1.
constexpr char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Picks the shortest form that holds the code point, then emits six bits per continuation byte,
// highest bits first. U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

char32_t Cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighTable[byte - 0x80];
    return byte;
}

unsigned char UnicodeToCp1252(char32_t cp, unsigned char replacement)
{
    // Outside 0x80..0x9F byte and code point are equal, so only the rest needs the table search.
    // U+0081 is found there and returns as 0x81, but U+0080 has no entry, since byte 0x80 is the
    // euro sign, and gives the replacement.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighTable[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return replacement;
}

unsigned char Cp1252ToUpper(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 32);
    // The capitals lie 32 below, except that 0xF7 is the division sign and would turn into the
    // multiplication sign 0xD7. 0xFF stays out of the range because 32 less is 0xDF, the sharp s;
    // its capital is in the switch.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A: return 0x8A; // s caron
    case 0x9C: return 0x8C; // oe
    case 0x9E: return 0x8E; // z caron
    case 0xFF: return 0x9F; // y diaeresis
    default: return c;
    }
}

unsigned char Cp1252ToLower(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    // Mirror of the upper-case range: 0xD7 is a sign, not a letter, and 0xDF, the sharp s, is left
    // as it is.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (unsigned char c : text)
        AppendUtf8(out, Cp1252ToUnicode(c));
    return out;
}

std::string Utf8ToCp1252(std::string_view s, unsigned char replacement)
{
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            // The lead byte's top bits give the number of continuation bytes, and its low bits
            // start the code point. Bytes 80..BF and F8..FF match no pattern and are replaced
            // singly.
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(static_cast<char>(replacement));
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= n) {
                ok = false;
                break;
            }
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // A code point written with more bytes than it needs (C0 AF for "/", C0 80 for a
        // NUL) would let a text slip past checks made on its bytes, and surrogates and code
        // points beyond U+10FFFF are not characters: each is an invalid sequence.
        static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kSmallest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        if (!ok) {
            out.push_back(static_cast<char>(replacement));
            // Only the lead byte is skipped, so a good character right after a broken sequence is
            // kept: E2 82 41 gives two replacements and then "A".
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(UnicodeToCp1252(cp, replacement)));
        i += extra + 1;
    }
    return out;
}

std::u16string Cp1252ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        out.push_back(static_cast<char16_t>(Cp1252ToUnicode(c)));
    return out;
}

std::string Utf16ToCp1252(std::u16string_view text, unsigned char replacement)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate followed by a low one is joined and both units are consumed, so D83D
        // DE00 becomes U+1F600 and yields one replacement, not two. An unpaired surrogate goes on
        // as it stands and is replaced, as the table has no such value.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out.push_back(static_cast<char>(UnicodeToCp1252(cp, replacement)));
    }
    return out;
}

} // namespace vl
