#include "ui/preferences/textcodec.h"

#include <zlib.h>

#include <vector>

namespace {

constexpr int kCompressThreshold = 100;
// zlib cannot expand data by more than about 1032 times; a stored text length beyond that
// (plus a little for tiny inputs) cannot be honest, so nothing that large is allocated.
constexpr unsigned long kMaxExpansion = 1032;
constexpr unsigned long kMaxTextLength = 256ul * 1024 * 1024;

CString Plain(const CString& text) { return CString("u") + text; }

// Parses digits from `pos` up to the next ',' (which must exist); 0 on any fault.
unsigned long ParseCount(const char* s, int length, int& pos)
{
    unsigned long value = 0;
    int start = pos;
    while (pos < length && s[pos] != ',') {
        if (s[pos] < '0' || s[pos] > '9')
            return 0;
        value = value * 10 + static_cast<unsigned long>(s[pos] - '0');
        if (value > kMaxTextLength)
            return 0;
        ++pos;
    }
    if (pos >= length || pos == start)
        return 0;
    ++pos; // the comma
    return value;
}

} // namespace

CString EncodeTextValue(const CString& text)
{
    const int n = text.GetLength();
    if (n == 0)
        return CString();
    if (n < kCompressThreshold)
        return Plain(text);
    // The terminating zero byte is compressed with the text.
    uLongf compressedLength = static_cast<uLongf>((static_cast<unsigned long>(n) + 1) * 101 / 100 + 14);
    std::vector<Bytef> compressed(compressedLength + 2, 0);
    if (compress(compressed.data(), &compressedLength, reinterpret_cast<const Bytef*>(text.GetString()),
                 static_cast<uLong>(n) + 1) != Z_OK)
        return Plain(text);
    const unsigned long c = compressedLength;
    const unsigned long groups = (c + 2) / 3;
    if (groups * 4 + 24 > static_cast<unsigned long>(n))
        return Plain(text);
    compressed[c] = 0;
    compressed[c + 1] = 0;
    CString out;
    out.Format("c%lu,%lu,", c, static_cast<unsigned long>(n) + 1);
    std::string encoded;
    encoded.reserve(groups * 4);
    for (unsigned long g = 0; g < groups; ++g) {
        unsigned long v = (static_cast<unsigned long>(compressed[g * 3]) << 16) |
                          (static_cast<unsigned long>(compressed[g * 3 + 1]) << 8) | compressed[g * 3 + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            encoded += static_cast<char>(((v >> shift) & 0x3F) + 33);
    }
    out.Append(encoded.data(), static_cast<int>(encoded.size()));
    return out;
}

CString DecodeTextValue(const CString& stored)
{
    const int length = stored.GetLength();
    const char* s = stored.GetString();
    if (length == 0)
        return CString();
    if (s[0] == 'u')
        return stored.Mid(1);
    if (s[0] != 'c')
        return CString();
    int pos = 1;
    const unsigned long c = ParseCount(s, length, pos);
    if (c == 0)
        return CString();
    const unsigned long storedLength = ParseCount(s, length, pos);
    if (storedLength == 0)
        return CString();
    const unsigned long groups = (c + 2) / 3;
    // The encoded part must be exactly as long as the compressed length says, which also
    // bounds the compressed length by the size of the value itself.
    if (static_cast<unsigned long>(length - pos) != groups * 4)
        return CString();
    if (storedLength > c * kMaxExpansion + 64)
        return CString();
    std::vector<Bytef> bytes(groups * 3);
    for (unsigned long g = 0; g < groups; ++g) {
        unsigned long v = 0;
        for (int k = 0; k < 4; ++k)
            v = (v << 6) | ((static_cast<unsigned char>(s[pos + g * 4 + k]) - 33u) & 0x3F);
        bytes[g * 3] = static_cast<Bytef>((v >> 16) & 0xFF);
        bytes[g * 3 + 1] = static_cast<Bytef>((v >> 8) & 0xFF);
        bytes[g * 3 + 2] = static_cast<Bytef>(v & 0xFF);
    }
    std::vector<Bytef> text(storedLength);
    uLongf textLength = static_cast<uLongf>(storedLength);
    if (uncompress(text.data(), &textLength, bytes.data(), static_cast<uLong>(c)) != Z_OK)
        return CString();
    // The real decompressed size counts, not the stored one; the terminating zero goes.
    unsigned long used = textLength;
    if (used > 0 && text[used - 1] == 0)
        --used;
    return CString(reinterpret_cast<const char*>(text.data()), static_cast<int>(used));
}
