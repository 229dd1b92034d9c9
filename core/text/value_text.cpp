/*
 * Converts numbers, colours and small codes to text and back, and works out the colour depth for
 * output. Readers parse into locals and write the result only once the text is accepted. Integer
 * readers share ReadInteger and integer writers share DigitsToText, while the named codes are
 * positions in constant tables that one lookup searches. ResolveOutputColourDepth builds on
 * ColourModeBitsPerPixel, whose automatic mode also depends on the performance tier and the global
 * screen depth.
 */
#include "core/text/value_text.h"

#include "core/process/globals.h"
#include "core/desktop/machine_checks.h"
#include "core/process/services.h"
#include "core/text/string_helpers.h"
#include "platform/base/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {
// A fixed set of characters, so the result does not depend on the locale or on the sign of char.
inline bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the strict integer form; allowMinus is false for the unsigned reader.
BOOL ReadInteger(const char* text, bool allowMinus, UINT* magnitude, bool* negative)
{
    if (!text || !*text)
        return FALSE;
    if (IsDigit(text[0]) && text[1] == 0) {
        *magnitude = static_cast<UINT>(text[0] - '0');
        *negative = false;
        return TRUE;
    }
    bool minusSeen = false;
    bool digitSeen = false;
    UINT value = 0; // wraps around modulo 2^32 by design: no overflow check
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if (IsWhite(c)) {
            // White space before the number is skipped, after a digit it ends the reading, and
            // between the sign and the digits it is an error: "12 abc" gives 12, "- 5" is refused.
            if (digitSeen)
                break;
            if (minusSeen)
                return FALSE;
        } else if (c == '-' && allowMinus) {
            if (minusSeen || digitSeen)
                return FALSE;
            minusSeen = true;
        } else if (IsDigit(c)) {
            // "4294967297" comes out as 1.
            value = value * 10u + static_cast<UINT>(c - '0');
            digitSeen = true;
        } else {
            return FALSE;
        }
    }
    *magnitude = value;
    *negative = minusSeen;
    return TRUE;
}

const char* const kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Fills the buffer from its end towards the front, so no reversal is needed. The sign's place is
// counted before padding: -5 at width 3 gets one zero and becomes "-05". The width limit keeps the
// padding inside the 40 characters.
CString DigitsToText(unsigned long long magnitude, bool negative, int width)
{
    if (width >= 40)
        return CString();
    char buffer[40];
    int pos = 40;
    // The test comes last so that zero still yields one digit.
    do {
        buffer[--pos] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    int length = (40 - pos) + (negative ? 1 : 0);
    while (width > 0 && length < width) {
        buffer[--pos] = '0';
        ++length;
    }
    if (negative)
        buffer[--pos] = '-';
    return CString(buffer + pos, 40 - pos);
}

// Maps '0' to 0, and both 'A' (65 - 55) and 'a' (97 - 87) to 10. The character is not checked, so
// callers must pass a hex digit; 'G' would give 16.
int HexNibble(char ch)
{
    int c = static_cast<unsigned char>(ch);
    if (c > 96)
        return c - 87;
    if (c > 64)
        return c - 55;
    return c - 48;
}

// In these tables the index is the numeric code, so the order must match the codes listed in the
// header. Reordering an entry changes what existing texts and numbers mean.
const char* const kCompassNames[9] = {"c", "n", "s", "e", "w", "ne", "nw", "se", "sw"};
const char* const kCompassSuffixes[9] = {"_centred", "_n", "_s", "_e", "_w", "_ne", "_nw", "_se", "_sw"};
const char* const kTilingLetters[3] = {"n", "w", "t"};
const char* const kColourModeLetters[6] = {"1", "4", "8", "f", "d", "a"};

// Matches the whole text against the names, ignoring case, and gives the index of the match.
// Without a match *out keeps its value.
BOOL ParseName(const char* text, const char* const* names, int count, int* out)
{
    if (!text || !*text)
        return FALSE;
    CString candidate(text);
    for (int i = 0; i < count; ++i) {
        if (candidate.CompareNoCase(names[i]) == 0) {
            *out = i;
            return TRUE;
        }
    }
    return FALSE;
}
} // namespace

// Negation is done on the unsigned value, so "-2147483648" works although its magnitude does not
// fit an int.
BOOL TextToInt(const char* text, int* value)
{
    UINT magnitude;
    bool negative;
    if (!ReadInteger(text, true, &magnitude, &negative))
        return FALSE;
    *value = static_cast<int>(negative ? 0u - magnitude : magnitude);
    return TRUE;
}

BOOL TextToUInt(const char* text, UINT* value)
{
    UINT magnitude;
    bool negative;
    if (!ReadInteger(text, false, &magnitude, &negative))
        return FALSE;
    *value = magnitude;
    return TRUE;
}

CString IntToText(int value, int width)
{
    if (value >= 0 && value <= 9 && width < 0)
        return CString(kDigits[value]);
    bool negative = value < 0;
    // Widened before the negation, because the magnitude of the smallest int, 2147483648, does not
    // fit an int.
    unsigned long long magnitude = negative ? 0ull - static_cast<long long>(value) : static_cast<unsigned long long>(value);
    return DigitsToText(magnitude, negative, width);
}

CString UIntToText(UINT value, int width)
{
    if (value <= 9 && width < 0)
        return CString(kDigits[value]);
    return DigitsToText(value, false, width);
}

BOOL ReadTypedWholeNumber(const char* text, long long* value)
{
    if (!text)
        return FALSE;
    const char* p = text;
    while (IsWhite(*p))
        ++p;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // Held at 10^18 rather than wrapped round: a long number never comes back small.
    const long long limit = 1000000000000000000LL;
    long long magnitude = 0;
    int digits = 0;
    // The test against limit / 10 comes before the multiplication, so nothing overflows. Numbers
    // of up to 18 digits stay exact; a 19-digit one such as 1234567890123456789 becomes 10^18.
    for (; IsDigit(*p); ++p, ++digits)
        magnitude = magnitude >= limit / 10 ? limit : magnitude * 10 + (*p - '0');
    while (IsWhite(*p))
        ++p;
    // Counting digits tells "0" from a lone "-", which also leaves the magnitude at zero.
    if (digits == 0 || *p)
        return FALSE;
    *value = negative ? -magnitude : magnitude;
    return TRUE;
}

BOOL ReadTypedDecimalPrefix(const char* text, double* value, const char** end)
{
    if (!text)
        return FALSE;
    const char* p = text;
    while (IsWhite(*p))
        ++p;
    const char* start = p;
    if (*p == '-')
        ++p;
    int digits = 0;
    bool point = false;
    // A second point ends the run instead of failing: "1.2.3" stops before ".3", and the caller
    // decides about the rest.
    for (; IsDigit(*p) || (*p == '.' && !point); ++p) {
        if (*p == '.')
            point = true;
        else
            ++digits;
    }
    // Refuses "." and "-", while ".5" and "5." pass this test.
    if (digits == 0)
        return FALSE;
    double parsed = 0;
    const std::string run(start, std::size_t(p - start));
    // The run holds only a sign, digits and one point, so the reader takes all of it.
    if (vl::ReadDouble(run, &parsed) != run.size())
        return FALSE;
    *value = parsed;
    if (end)
        *end = p;
    return TRUE;
}

BOOL ReadTypedDecimal(const char* text, double* value)
{
    double parsed = 0;
    const char* end = nullptr;
    // Reads into a local first, so that trailing text found later, as in "5 kg", leaves *value
    // untouched.
    if (!ReadTypedDecimalPrefix(text, &parsed, &end))
        return FALSE;
    while (IsWhite(*end))
        ++end;
    if (*end)
        return FALSE;
    *value = parsed;
    return TRUE;
}

BOOL ParseHex64(const char* text, ULONGLONG* value)
{
    if (!text || !*text)
        return FALSE;
    unsigned long long parsed = 0;
    // sscanf skips leading white space, takes an optional 0x and stops at the first character that
    // is not a hex digit, so "1Fzz" gives 31.
    if (std::sscanf(text, "%llX", &parsed) != 1)
        return FALSE;
    *value = parsed;
    return TRUE;
}

CString FormatHex64(ULONGLONG value)
{
    CString text;
    text.Format("%llX", static_cast<unsigned long long>(value));
    return text;
}

BOOL TextToDouble(const char* text, double* value)
{
    if (!text || !*text)
        return FALSE;
    double parsed = 0;
    // Only a text with no number at its start fails; characters after the number are not looked
    // at, unlike in ReadTypedDecimal.
    if (vl::ReadDouble(text, &parsed) == 0)
        return FALSE;
    *value = parsed;
    return TRUE;
}

CString FormatDoubleTrimmed(double value, int decimals)
{
    // The sign of decimals only selects the trimming: 1.5 gives "1.5" for 2 and "1.50" for -2.
    // Zero means six decimals before trimming, so 2.5 with 0 still gives "2.5".
    int n = decimals < 0 ? -decimals : decimals;
    if (n > 99)
        n = 99;
    // Large magnitudes need more than the usual 40 characters: the buffer holds the
    // longest fixed-point text a double can give (309 digits, a sign, 99 decimals).
    // Written as printf's "%.*f" writes it in the "C" locale, whatever the user's locale.
    const int precision = n == 0 ? 6 : n;
    char buffer[512];
    std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (written.ec != std::errc())
        return CString();
    std::string text(buffer, written.ptr);

    std::size_t point = text.find('.');
    // Infinities and NaN have no point and pass through untrimmed.
    if (point != std::string::npos && point > 0) {
        std::size_t keep = decimals < 0 ? static_cast<std::size_t>(n) : 0;
        while (text.size() - point - 1 > keep && text.back() == '0')
            text.pop_back();
        // When all decimals were zeros the point goes as well: "3.00" ends as "3".
        if (text.back() == '.')
            text.pop_back();
    }
    return CString(std::string_view(text));
}

// Works on the absolute value and puts the sign back at the end, so both signs round alike. For
// 31.25 to one decimal, 312.5 has the floor 312, is raised to 313 and gives 31.3.
double RoundHalfAwayFromZero(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const int n = decimals < 0 ? 0 : decimals > 15 ? 15 : decimals;
    const double scale = std::pow(10.0, n);
    const double scaled = std::fabs(value) * scale;
    // Scaling can overflow for a huge value, which is then returned as it is.
    if (!std::isfinite(scaled))
        return value;
    double whole = std::floor(scaled);
    // A relative allowance of a few units in the last place of the scaled value.
    if (scaled - whole >= 0.5 - 8 * std::numeric_limits<double>::epsilon() * std::max(scaled, 1.0))
        whole += 1;
    const double rounded = whole / scale;
    return value < 0 ? -rounded : rounded;
}

BOOL TextToTriState(const char* text, int* value)
{
    // Exactly one character is accepted, so "true" is refused.
    if (!text || !text[0] || text[1])
        return FALSE;
    switch (text[0]) {
    case '0': case 'F': case 'N': case 'f': case 'n':
        *value = 0;
        return TRUE;
    case '1': case 'T': case 'Y': case 't': case 'y':
        *value = 1;
        return TRUE;
    case '2': case 'I': case 'U': case 'i': case 'u':
        *value = 2;
        return TRUE;
    default:
        return FALSE;
    }
}

const char* TriStateLetter(int value)
{
    if (value == 0)
        return "f";
    if (value == 1)
        return "t";
    return "i";
}

BOOL ParseColourHex(const char* text, COLORREF* colour)
{
    if (!text || !*text)
        return FALSE;
    if (g_strDefault.CompareNoCase(text) == 0) {
        *colour = COLOUR_DEFAULT;
        return TRUE;
    }
    if (text[0] != '#')
        return FALSE;
    // Stops at the first NUL, so text[7] is read only when the seven characters before it exist.
    // "#ff8000" gives red 255, green 128, blue 0.
    for (int i = 1; i < 7; ++i)
        if (!text[i])
            return FALSE;
    if (text[7])
        return FALSE;
    BYTE red = HexPairToByte(text[1], text[2]);
    BYTE green = HexPairToByte(text[3], text[4]);
    BYTE blue = HexPairToByte(text[5], text[6]);
    *colour = RGB(red, green, blue);
    return TRUE;
}

CString FormatColourHex(COLORREF colour)
{
    if (colour == COLOUR_DEFAULT)
        return g_strDefault;
    CString text;
    text.Format("#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// HTML output has no word for the default colour, so it becomes black, "000000". The digits are
// upper case and carry no "#".
CString FormatHtmlColour(COLORREF colour)
{
    if (colour == COLOUR_DEFAULT)
        colour = 0;
    else if (colour == 0xFFFFFFFF)
        colour = 0xFFFFFF;
    CString text;
    text.Format("%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

void ByteToHexPair(BYTE value, char* high, char* low)
{
    static const char kHex[] = "0123456789abcdef";
    *high = kHex[value >> 4];
    *low = kHex[value & 0x0F];
}

BYTE HexPairToByte(char high, char low) { return static_cast<BYTE>((16 * HexNibble(high) + HexNibble(low)) & 0xFF); }

const char* CompassPositionName(int position)
{
    return position >= 0 && position <= 8 ? kCompassNames[position] : "c";
}

BOOL ParseCompassPosition(const char* text, int* position) { return ParseName(text, kCompassNames, 9, position); }

// An unknown position falls back to "_nw" here, but to the centre in CompassPositionName.
const char* CompassPositionSuffix(int position)
{
    return position >= 0 && position <= 8 ? kCompassSuffixes[position] : "_nw";
}

const char* TilingModeLetter(int mode) { return mode >= 0 && mode <= 2 ? kTilingLetters[mode] : "n"; }

BOOL ParseTilingMode(const char* text, int* mode) { return ParseName(text, kTilingLetters, 3, mode); }

const char* ColourModeLetter(int mode) { return mode >= 0 && mode <= 5 ? kColourModeLetters[mode] : "1"; }

BOOL ParseColourMode(const char* text, int* mode) { return ParseName(text, kColourModeLetters, 6, mode); }

CString ColourModeName(int mode)
{
    const char* names = vl::services::AmericanEnglish()
                            ? "Black + White,16 Colors,256 Colors,Full Color,Device,Auto"
                            : "Black + White,16 Colours,256 Colours,Full Colour,Device,Auto";
    // The list order must follow the mode numbers, and no name may contain a comma. Only commas
    // split, so "Black + White" stays one item.
    CStringArray items;
    SplitStringAtChar(names, items, ',', SPLIT_TRIM, -1, '(', ')');
    if (mode < 0 || mode >= items.GetSize())
        return CString();
    return items[mode];
}

// Tests the deepest first and takes the next lower mode for depths in between: 16 bits give mode
// 2.
int ColourModeFromBitsPerPixel(int bits)
{
    if (bits >= 24)
        return 3;
    if (bits >= 8)
        return 2;
    if (bits >= 4)
        return 1;
    return 0;
}

int ColourModeBitsPerPixel(int mode, BOOL forPrinting, int dpi, BOOL smoothing)
{
    switch (mode) {
    case 1:
        return 4;
    case 2:
        return 8;
    case 3:
        return 24;
    // Only the automatic mode goes on below the switch.
    case 5:
        break;
    default:
        return 1; // black and white, the device (callers put its depth in) and anything else
    }
    int tier = GetPerformanceTier();
    if (tier <= 1)
        return 1;
    if (tier <= 3 && !smoothing)
        return 1;
    // Full colour up to this resolution, 256 colours up to twice it, black and white beyond. Tier
    // 3 with smoothing prints at 300 dpi in 24 bits, at 400 in 8 and at 700 in 1.
    int fullLimit = tier == 2 ? 150 : (tier == 3 ? 300 : 600);
    int paletteLimit = fullLimit * 2;
    int bits;
    if (dpi <= fullLimit) {
        if (forPrinting)
            bits = 24;
        else
            bits = (g_nScreenColorBits == 16 || g_nScreenColorBits == 32) ? 24 : g_nScreenColorBits;
    } else if (dpi <= paletteLimit) {
        bits = 8;
    } else {
        bits = 1;
    }
    // Matters for the 8 bits of the middle range: a 4-bit screen gets 4.
    if (!forPrinting && g_nScreenColorBits < 16 && bits > g_nScreenColorBits)
        bits = g_nScreenColorBits;
    return bits;
}

void ResolveOutputColourDepth(BOOL forPrinting, int dpi, int mode, BOOL smoothing, int deviceBits, int* outBits,
                              BOOL* outSmoothing)
{
    // Mode 4 must be handled here, since ColourModeBitsPerPixel answers 1 for it.
    int bits = mode == 4 ? deviceBits : ColourModeBitsPerPixel(mode, forPrinting, dpi, smoothing);
    if (bits == 16)
        bits = 8;
    else if (bits == 32)
        bits = 24;
    // Full colour on an 8-bit device comes down to 8. A 16-bit device is not capped, so mode 3
    // keeps 24 there while mode 4 gives 8.
    if (deviceBits < 16 && bits > deviceBits)
        bits = deviceBits;
    if (outBits)
        *outBits = bits;
    // Smoothing needs at least 8 bits; below that it is switched off whatever the caller asked
    // for.
    if (outSmoothing)
        *outSmoothing = bits >= 8 ? smoothing : FALSE;
}
