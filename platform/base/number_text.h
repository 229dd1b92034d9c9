// Reading the program's own number texts without the C library's locale. The GUI engine
// adopts the user's numeric locale when it starts; under a German or French locale the C
// library would then read "1.5" as 1 (its decimal point is ","), so number texts in
// settings, files and typed entries never go through strtod or scanf.
#pragma once

#include <cstddef>
#include <string_view>

namespace vl {

// Reads the floating-point number at the start of `text` the way the C library's "%lf"
// does in the "C" locale: leading white space, an optional sign, decimal digits with an
// optional "." and exponent, the hexadecimal form "0x1.8p3", "inf", "infinity" and "nan";
// reading stops at the first character that does not fit. Returns the number of characters
// read (white space included), 0 when the text does not begin with a number (`value` is
// then untouched). A magnitude beyond the range of a double gives an infinity, one below
// it zero, each with the text's sign, and sets `outOfRange` when given.
std::size_t ReadDouble(std::string_view text, double* value, bool* outOfRange = nullptr);

} // namespace vl
