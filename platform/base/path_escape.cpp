#include "platform/base/path_escape.h"

#include "platform/base/codepage.h"

#include <cstdint>

namespace vl {
namespace {

constexpr char32_t kRawByteBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kMaxHexDigits = 6; // U+10FFFF

bool IsRawByte(char32_t cp) { return cp >= kRawByteBase + 0x80 && cp <= kRawByteBase + 0xFF; }

// Whether a code point is written as an escape: the characters the code page lacks, the
// mark itself, and raw bytes. Everything else keeps its Windows-1252 byte.
bool NeedsEscape(char32_t cp)
{
    if (IsRawByte(cp) || cp == static_cast<unsigned char>(kPathEscapeMark))
        return true;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
        return false; // not a character: never written, so never read either
    return UnicodeToCp1252(cp, '?') == '?' && cp != U'?';
}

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

// The next character of UTF-8 bytes at i, advancing i. Overlong forms, surrogates, values
// above U+10FFFF and cut sequences are not UTF-8: their first byte comes back as a raw byte
// and decoding resumes at the next one, so every byte string has exactly one reading.
char32_t NextFromUtf8(std::string_view s, std::size_t& i)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // Lead bytes C0, C1 and F5..FF never start a shortest form; the smallest value of each
    // length catches the remaining overlong forms after decoding.
    int extra = 0;
    char32_t least = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        least = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        least = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        least = 0x10000;
    } else {
        ++i;
        return kRawByteBase + c;
    }
    char32_t cp = c & (0x3F >> extra);
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return kRawByteBase + c;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return kRawByteBase + c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
        ++i;
        return kRawByteBase + c;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads the escape that starts at text[i] (the mark) into cps; the index after its closing
// mark, or 0 when what follows the mark is not an escape the encoder could have written.
std::size_t ReadEscape(std::string_view text, std::size_t i, std::u32string& cps)
{
    cps.clear();
    std::size_t j = i + 1;
    for (;;) {
        char32_t cp = 0;
        int digits = 0;
        while (j < text.size() && digits <= kMaxHexDigits) {
            const int v = HexValue(text[j]);
            if (v < 0)
                break;
            if (digits == 0 && v == 0)
                return 0; // leading zero: not written by the encoder
            cp = cp * 16 + static_cast<char32_t>(v);
            ++digits;
            ++j;
        }
        if (digits == 0 || digits > kMaxHexDigits || !NeedsEscape(cp))
            return 0;
        cps.push_back(cp);
        if (j >= text.size())
            return 0;
        if (text[j] == kPathEscapeMark)
            return j + 1;
        if (text[j] != kPathEscapeSeparator)
            return 0;
        ++j;
    }
}

enum class RawBytes { Restore, Replace };

// The text's characters, escapes decoded, handed one by one to emit(code point, raw byte?).
template <typename Emit>
void Decode(std::string_view text, Emit emit)
{
    std::u32string cps;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == kPathEscapeMark) {
            if (const std::size_t next = ReadEscape(text, i, cps)) {
                for (char32_t cp : cps)
                    emit(cp);
                i = next;
                continue;
            }
        }
        emit(Cp1252ToUnicode(static_cast<unsigned char>(text[i])));
        ++i;
    }
}

void AppendHex(std::string& out, char32_t cp)
{
    char digits[8];
    int n = 0;
    do {
        digits[n++] = "0123456789ABCDEF"[cp & 0xF];
        cp >>= 4;
    } while (cp);
    while (n)
        out.push_back(digits[--n]);
}

std::string Escape(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    bool inRun = false;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = NextFromUtf8(utf8, i);
        if (NeedsEscape(cp)) {
            out.push_back(inRun ? kPathEscapeSeparator : kPathEscapeMark);
            AppendHex(out, cp);
            inRun = true;
            continue;
        }
        if (inRun) {
            out.push_back(kPathEscapeMark);
            inRun = false;
        }
        out.push_back(static_cast<char>(UnicodeToCp1252(cp)));
    }
    if (inRun)
        out.push_back(kPathEscapeMark);
    return out;
}

} // namespace

std::string PathToSystem(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    Decode(text, [&out](char32_t cp) {
        if (IsRawByte(cp))
            out.push_back(static_cast<char>(cp - kRawByteBase));
        else
            AppendUtf8(out, cp);
    });
    return out;
}

std::string PathFromSystem(std::string_view bytes) { return Escape(bytes); }

std::string TextToScreenUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    Decode(text, [&out](char32_t cp) { AppendUtf8(out, IsRawByte(cp) ? kReplacement : cp); });
    return out;
}

std::u16string TextToScreenUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    Decode(text, [&out](char32_t cp) {
        if (IsRawByte(cp))
            cp = kReplacement;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    });
    return out;
}

std::string TextFromScreenUtf8(std::string_view utf8) { return Escape(utf8); }

std::u32string PathCodePoints(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    Decode(text, [&out](char32_t cp) { out.push_back(cp); });
    return out;
}

std::size_t PathEscapeLength(std::string_view text, std::size_t i)
{
    if (i >= text.size() || text[i] != kPathEscapeMark)
        return 0;
    std::u32string cps;
    const std::size_t next = ReadEscape(text, i, cps);
    return next ? next - i : 0;
}

bool HasPathEscape(std::string_view text)
{
    std::u32string cps;
    for (std::size_t i = text.find(kPathEscapeMark); i != std::string_view::npos;
         i = text.find(kPathEscapeMark, i + 1))
        if (ReadEscape(text, i, cps))
            return true;
    return false;
}

} // namespace vl
