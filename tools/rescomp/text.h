// Text conversions the compiler needs: scripts are UTF-8, resource texts are
// Windows-1252, and the binary resource forms hold UTF-16.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rescomp {

// The Windows-1252 byte of a code point; false when it has none. The five bytes the
// code page leaves undefined stand for the C1 controls of the same value.
bool UnicodeToCp1252(char32_t cp, unsigned char& out);
char16_t Cp1252ToUtf16(unsigned char byte);

// Decodes one UTF-8 sequence at `pos` (advancing it); false on a malformed sequence.
bool DecodeUtf8(const std::string& text, std::size_t& pos, char32_t& cp);

// Little-endian writers over a byte vector.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value);
void PutDword(std::vector<std::uint8_t>& out, std::uint32_t value);
// A Windows-1252 text as zero-terminated UTF-16.
void PutText(std::vector<std::uint8_t>& out, const std::string& cp1252);
void AlignTo4(std::vector<std::uint8_t>& out);

} // namespace rescomp
