#include "platform/base/number_text.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace vl {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether a number that the reader found out of range was too large rather than too
// small: the sign of its order of magnitude, from the place of its first significant digit
// and its exponent. Only the side it fell off matters, not its size.
bool TooLarge(std::string_view number, bool hex)
{
    const char mark = hex ? 'p' : 'e';
    std::size_t i = 0;
    long long wholeDigits = 0;   // digits before the point, from the first significant one
    long long leadingZeros = 0;  // zeros after the point before the first significant digit
    bool significant = false;
    for (; i < number.size() && number[i] != '.' && number[i] != mark && number[i] != mark - 32; ++i) {
        significant = significant || number[i] != '0';
        if (significant)
            ++wholeDigits;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && number[i] != mark && number[i] != mark - 32; ++i) {
            if (!significant && number[i] == '0')
                ++leadingZeros;
            else
                significant = true;
        }
    }
    long long exponent = 0;
    if (i < number.size()) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            negative = number[i++] == '-';
        for (; i < number.size() && IsDigit(number[i]); ++i)
            if (exponent < 1000000000)
                exponent = exponent * 10 + (number[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    // Hexadecimal digits count four binary places each, and its exponent is binary.
    const long long order = wholeDigits > 0 ? wholeDigits - 1 : -(leadingZeros + 1);
    return (hex ? order * 4 : order) + exponent > 0;
}

} // namespace

std::size_t ReadDouble(std::string_view text, double* value, bool* outOfRange)
{
    if (outOfRange)
        *outOfRange = false;
    std::size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    // The sign is taken here: the number that follows must not carry one of its own.
    if (pos >= text.size() || text[pos] == '+' || text[pos] == '-')
        return 0;

    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    bool hex = false;
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')
        && (IsHexDigit(first[2]) || (first[2] == '.' && last - first > 3 && IsHexDigit(first[3])))) {
        hex = true;
        first += 2;
    }
    double parsed = 0;
    std::from_chars_result result =
        std::from_chars(first, last, parsed, hex ? std::chars_format::hex : std::chars_format::general);
    if (result.ptr == first)
        return 0;
    if (result.ec == std::errc::result_out_of_range) {
        if (outOfRange)
            *outOfRange = true;
        parsed = TooLarge(std::string_view(first, static_cast<std::size_t>(result.ptr - first)), hex)
                     ? std::numeric_limits<double>::infinity()
                     : 0.0;
    } else if (result.ec != std::errc()) {
        return 0;
    }
    *value = negative ? -parsed : parsed;
    return static_cast<std::size_t>(result.ptr - text.data());
}

} // namespace vl
