// The one code-page table: Windows-1252 bytes to Unicode and back, and UTF-8 at the
// boundary (screen, file names, clipboard). The five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value,
// so every byte survives a round trip.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vl {

// The Unicode code point of a Windows-1252 byte.
char32_t Cp1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or `replacement` when there is none.
unsigned char UnicodeToCp1252(char32_t cp, unsigned char replacement = '?');

// Letter case in Windows-1252, accented letters included (unlike CString's ASCII-only
// mapping): for names typed by people and for file-name matching.
unsigned char Cp1252ToUpper(unsigned char c);
unsigned char Cp1252ToLower(unsigned char c);

// Whole texts. In UTF-8 a byte that does not begin a valid sequence (a stray continuation
// byte, a cut sequence, an overlong form, a surrogate, a code point past U+10FFFF) gives
// `replacement`, as does a character that Windows-1252 lacks.
std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view utf8, unsigned char replacement = '?');
std::u16string Cp1252ToUtf16(std::string_view text);
std::string Utf16ToCp1252(std::u16string_view text, unsigned char replacement = '?');

} // namespace vl
