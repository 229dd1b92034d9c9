#include "values/text/char_case.h"

namespace {

unsigned char Byte(char ch) { return static_cast<unsigned char>(ch); }

} // namespace

bool VlIsUpper(char ch)
{
    unsigned char c = Byte(ch);
    if (c >= 'A' && c <= 'Z')
        return true;
    if (c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F)
        return true;
    return c >= 0xC0 && c <= 0xDE && c != 0xD7;
}

bool VlIsLower(char ch)
{
    unsigned char c = Byte(ch);
    if (c >= 'a' && c <= 'z')
        return true;
    if (c == 0x9A || c == 0x9C || c == 0x9E || c == 0x83 || c == 0xAA || c == 0xB5 || c == 0xBA)
        return true;
    return c >= 0xDF && c != 0xF7;
}

bool VlIsLetter(char ch) { return VlIsUpper(ch) || VlIsLower(ch); }

char VlToUpper(char ch)
{
    unsigned char c = Byte(ch);
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 32);
    switch (c) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: break;
    }
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char>(c - 32);
    return ch;
}

char VlToLower(char ch)
{
    unsigned char c = Byte(ch);
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c + 32);
    switch (c) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: break;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<char>(c + 32);
    return ch;
}

CString VlUpperText(const char* text)
{
    CString result(text ? text : "");
    for (int i = 0; i < result.GetLength(); ++i)
        result.SetAt(i, VlToUpper(result[i]));
    return result;
}

CString VlLowerText(const char* text)
{
    CString result(text ? text : "");
    for (int i = 0; i < result.GetLength(); ++i)
        result.SetAt(i, VlToLower(result[i]));
    return result;
}

int VlCompareNoCase(const char* a, const char* b)
{
    const char* x = a ? a : "";
    const char* y = b ? b : "";
    for (;; ++x, ++y) {
        const unsigned char cx = Byte(VlToLower(*x));
        const unsigned char cy = Byte(VlToLower(*y));
        if (cx != cy)
            return cx < cy ? -1 : 1;
        if (!cx)
            return 0;
    }
}
