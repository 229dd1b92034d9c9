/*
 * Writes and reads currency amounts by small text patterns, and offers the lists of patterns to
 * choose from. A pattern is walked one character at a time: formatting appends a piece for each
 * character, parsing moves through the typed text in step with it. Symbol, separators and group
 * size are fetched from the locale settings at each call, while the two pattern lists are shared
 * and filled on first use. The exchange function at the end joins both directions for a data entry
 * field and returns a message when an entry is refused.
 */
#include "values/numbers/currency_pattern.h"

#include "core/text/value_text.h"
#include "values/locale/locale_settings.h"
#include "values/locale/value_preferences.h"

#include <cstring>

namespace {

// The positive and the negative currency patterns, filled on first use.
CStringArray g_saCurrencyFormats[2];

// S stands for the currency symbol, X for the units, the point for the decimal separator, Y for
// two hundredths digits and y for the same digits left out when they are zero. A colour word may
// follow "#"; other characters stand for themselves.
const char* const kPositive[] = {
    "SX.Y",      "SX.y",      "S X.Y",      "S X.y",      "X.Y",      "X.y",      "X.YS",      "X.yS",
    "XS",        "S X",       "X",          "SX",         "X.YS#blue", "X.yS#blue", "S X.Y#blue", "S X.y#blue",
    "X.Y#blue",  "X.y#blue",  "SX.Y#blue",  "SX.y#blue",  "XS#blue",  "S X#blue", "X#blue",    "SX#blue",
};

// The sign or the parentheses must be part of the pattern, since Format writes the digits without
// a sign of its own.
const char* const kNegative[] = {
    "-SX.Y",       "-SX.y",       "S-X.Y",       "S-X.y",       "SX.Y-",       "SX.y-",       "(X.YS)",
    "(X.yS)",      "-X.YS",       "-X.yS",       "X.Y-S",       "X.y-S",       "X.YS-",       "X.yS-",
    "-X.Y S",      "-X.y S",      "-S X.Y",      "-S X.y",      "S X.Y-",      "S X.y-",      "(SX.Y)",
    "(SX.y)",      "-SX",         "S-X",         "SX-",         "(XS)",        "-XS",         "X-S",
    "XS-",         "-X S",        "-S X",        "S X-",        "(SX)",        "-SX.Y#red",   "-SX.y#red",
    "S-X.Y#red",   "S-X.y#red",   "SX.Y-#red",   "SX.y-#red",   "(X.YS)#red",  "(X.yS)#red",  "-X.YS#red",
    "-X.yS#red",   "X.Y-S#red",   "X.y-S#red",   "X.YS-#red",   "X.yS-#red",   "-X.Y S#red",  "-X.y S#red",
    "-S X.Y#red",  "-S X.y#red",  "S X.Y-#red",  "S X.y-#red",  "(SX.Y)#red",  "(SX.y)#red",  "-SX#red",
    "S-X#red",     "SX-#red",     "(XS)#red",    "-XS#red",     "X-S#red",     "XS-#red",     "-X S#red",
    "-S X#red",    "S X-#red",    "(SX)#red",    "-X.Y",        "-X.y",        "X.Y-",        "X.y-",
    "(X.Y)",       "(X.y)",       "-X",          "X-",          "(X)",         "-X.Y#red",    "-X.y#red",
    "X.Y-#red",    "X.y-#red",    "(X.Y)#red",   "(X.y)#red",   "-X#red",      "X-#red",      "(X)#red",
};

void EnsureLists()
{
    if (g_saCurrencyFormats[0].GetSize() == 0 || g_saCurrencyFormats[1].GetSize() == 0)
        InitCurrencyPatternLists();
}

// An empty prefix never matches. The digit loop of ParseWithPattern relies on this: with an empty
// group separator it would otherwise step forward by nothing and never end.
bool StartsWith(const char* text, const CString& prefix)
{
    return !prefix.IsEmpty() && std::strncmp(text, prefix, static_cast<std::size_t>(prefix.GetLength())) == 0;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

CString WithoutSpaces(const char* text)
{
    CString result(text ? text : "");
    result.Remove(' ');
    return result;
}

} // namespace

// Both lists are emptied first, so a repeated call does not double the entries. The list getters
// return references to these same arrays, so a call also refills what their callers hold.
void InitCurrencyPatternLists()
{
    g_saCurrencyFormats[0].RemoveAll();
    g_saCurrencyFormats[1].RemoveAll();
    for (const char* pattern : kPositive)
        g_saCurrencyFormats[0].Add(pattern);
    for (const char* pattern : kNegative)
        g_saCurrencyFormats[1].Add(pattern);
}

const CStringArray& PositiveCurrencyPatterns()
{
    EnsureLists();
    return g_saCurrencyFormats[0];
}

const CStringArray& NegativeCurrencyPatterns()
{
    EnsureLists();
    return g_saCurrencyFormats[1];
}

// Only the symbol and the decimal separator are replaced. X, Y and a colour suffix stay visible:
// with "$" and a comma, "SX.Y#red" becomes "$X,Y#red".
CString ExpandCurrencyPattern(const char* pattern)
{
    CString result;
    if (!pattern)
        return result;
    CString symbol = GetCurrencySymbol();
    CString decimal = GetCurrencyDecimalSeparator();
    for (const char* p = pattern; *p; ++p) {
        if (*p == 'S')
            result += symbol;
        else if (*p == '.')
            result += decimal;
        else
            result += *p;
    }
    return result;
}

COLORREF CurrencyPatternColour(const char* pattern)
{
    const char* hash = pattern ? std::strchr(pattern, '#') : nullptr;
    // This value serves for a null pattern, one without "#" and an unknown colour word. RGB leaves
    // the top byte zero, so it cannot be mistaken for one of the colours below. The words are
    // compared with their case.
    if (!hash)
        return 0xFF000000;
    if (std::strcmp(hash + 1, "red") == 0)
        return RGB(255, 0, 0);
    if (std::strcmp(hash + 1, "blue") == 0)
        return RGB(0, 0, 255);
    if (std::strcmp(hash + 1, "green") == 0)
        return RGB(0, 147, 0);
    return 0xFF000000;
}

// Matches the whole text against one pattern. The sign comes from the positive argument, not from
// the characters matched. With "$", comma and point, "-$1,234.5" against "-SX.Y" passes the minus
// and the symbol, collects 1234, skips the point, reads 50 hundredths and gives -1234.50 when
// positive is FALSE. The members are set only once the text has matched, so a FALSE result leaves
// the value as it was.
BOOL CurrencyValue::ParseWithPattern(const char* text, const char* pattern, BOOL positive)
{
    // Blanks are taken out of text and pattern alike, so "S X.Y" and "SX.Y" read the same entries,
    // and blanks typed between groups of digits do no harm.
    CString input = WithoutSpaces(text);
    input.Trim();
    if (input.IsEmpty()) {
        // An empty entry is a valid one: it means that no amount is given, which differs from a
        // given zero.
        given = 0;
        return TRUE;
    }
    CString shape = WithoutSpaces(pattern);
    const CString symbol = GetCurrencySymbol();
    const CString decimal = GetCurrencyDecimalSeparator();
    const CString group = GetCurrencyGroupSeparator();
    // Units beyond the clamp of the amount are held there rather than wrapping.
    const unsigned long long unitLimit = 99999999ull;
    unsigned long long units = 0;
    unsigned hundredths = 0;
    bool decimalRead = false;
    const char* t = input.GetString();
    for (const char* p = shape.GetString(); *p && *p != '#'; ++p) {
        switch (*p) {
        case 'S':
            // An empty symbol is always there: a pattern such as "S-X" or "(XS)" then reads
            // the text just as it writes it ("-16", "(16)").
            if (symbol.IsEmpty())
                break;
            if (StartsWith(t, symbol))
                t += symbol.GetLength();
            else if (*t && !IsDigit(*t) && !StartsWith(t, decimal))
                return FALSE;
            break;
        case 'X':
        case 'x':
            while (*t) {
                if (IsDigit(*t)) {
                    // The limit is applied after each digit, so the product stays small however
                    // many digits follow.
                    units = units * 10 + static_cast<unsigned>(*t - '0');
                    if (units > unitLimit)
                        units = unitLimit;
                    ++t;
                } else if (StartsWith(t, group)) {
                    // Group separators are skipped wherever they stand among the digits; the group
                    // sizes are not checked.
                    t += group.GetLength();
                } else {
                    break;
                }
            }
            break;
        case '.':
            // The decimal part is optional. The flag tells the Y step whether the digits that
            // follow belong to it.
            if (StartsWith(t, decimal)) {
                t += decimal.GetLength();
                decimalRead = true;
            }
            break;
        case 'Y':
        case 'y':
            if (decimalRead) {
                int count = 0;
                unsigned digits = 0;
                while (IsDigit(*t)) {
                    if (count < 2)
                        digits = digits * 10 + static_cast<unsigned>(*t - '0');
                    ++count;
                    ++t;
                }
                // One digit counts tenths: ".5" is 50. From the third digit on they are passed
                // over without rounding, so ".567" is 56.
                hundredths = count == 1 ? digits * 10 : digits;
            }
            break;
        default:
            if (*t != *p)
                return FALSE;
            ++t;
            break;
        }
    }
    // Text left over is a mismatch: "12.50" fails a pattern without a decimal part, such as "SX".
    if (*t)
        return FALSE;
    CString number;
    number.Format("%llu.%02u", units, hundredths);
    double amount = 0;
    if (!TextToDouble(number, &amount))
        return FALSE;
    FromDouble(positive ? amount : -amount);
    given = 1;
    return TRUE;
}

BOOL CurrencyValue::Parse(const char* text, const char* positivePattern, const char* negativePattern)
{
    const char* positive = positivePattern && *positivePattern ? positivePattern : GetLocalePositiveCurrencyPattern();
    const char* negative = negativePattern && *negativePattern ? negativePattern : GetLocaleNegativeCurrencyPattern();
    // The positive pattern goes first, so an entry that fits both is read as positive. Null or
    // empty patterns are replaced by those of the locale. The work is done on a copy, and this
    // value changes only on success.
    CurrencyValue attempt = *this;
    if (attempt.ParseWithPattern(text, positive, TRUE) || attempt.ParseWithPattern(text, negative, FALSE)) {
        *this = attempt;
        return TRUE;
    }
    return FALSE;
}

CString CurrencyValue::Format(const char* positivePattern, const char* negativePattern) const
{
    CString result;
    if (!given)
        return result;
    // Unlike Parse, this has no locale pattern to fall back on: a null or empty pattern gives an
    // empty text, as does a value that is not given.
    const char* pattern = IsNegative() ? negativePattern : positivePattern;
    if (!pattern || !*pattern)
        return result;
    const CString symbol = GetCurrencySymbol();
    const CString decimal = GetCurrencyDecimalSeparator();
    const CString group = GetCurrencyGroupSeparator();
    const int groupSize = GetCurrencyGroupDigitsCount();
    DWORD normal = NormaliseCurrencyAmount(packed);
    // The units lie in the low 24 bits and the hundredths in the seven bits above them. Both are
    // printed unsigned, and a pattern without Y or y drops the hundredths without rounding.
    DWORD units = normal & 0x00FFFFFFu;
    DWORD hundredths = (normal >> 24) & 0x7Fu;
    char previous = 0;
    for (const char* p = pattern; *p && *p != '#'; previous = *p, ++p) {
        switch (*p) {
        case 'S': result += symbol; break;
        case '.': result += decimal; break;
        case 'Y': {
            CString digits;
            digits.Format("%02u", static_cast<unsigned>(hundredths));
            result += digits;
            break;
        }
        case 'y':
            if (hundredths != 0) {
                CString digits;
                digits.Format("%02u", static_cast<unsigned>(hundredths));
                // The decimal separator was already written for the point just before, so it is
                // taken back: 12.00 with "SX.y" becomes "$12", not "$12.".
                result += digits;
            } else if (previous == '.' && result.GetLength() >= decimal.GetLength()) {
                result = result.Left(result.GetLength() - decimal.GetLength());
            }
            break;
        case 'X':
        case 'x': {
            CString digits;
            digits.Format("%u", static_cast<unsigned>(units));
            if (groupSize > 1 && digits.GetLength() > groupSize) {
                CString grouped;
                // The first group takes the digits left over, or a full group when the length
                // divides evenly. For groups of three, 1234567 starts with 1 and gives
                // "1,234,567", while 123456 starts with 123.
                int first = digits.GetLength() % groupSize;
                if (first == 0)
                    first = groupSize;
                grouped = digits.Left(first);
                for (int i = first; i < digits.GetLength(); i += groupSize)
                    grouped += group + digits.Mid(i, groupSize);
                digits = grouped;
            }
            result += digits;
            break;
        }
        default: result += *p; break;
        }
    }
    return result;
}

void BuildCurrencyPatternChoices(const CStringArray& patterns, CStringArray& items)
{
    CurrencyValue example = CurrencyValue::GivenZero();
    example.FromDouble(1234567.89);
    items.RemoveAll();
    // The same pattern is passed for both signs, so the positive example also shows the negative
    // patterns with their signs or parentheses.
    for (int i = 0; i < patterns.GetSize(); ++i)
        items.Add(ExpandCurrencyPattern(patterns[i]) + ", e.g. " + example.Format(patterns[i], patterns[i]));
}

// When not saving, the value is written into the text; when saving, the text is read into the
// value. An empty result means that the entry was accepted.
CString ExchangeCurrencyText(BOOL saving, CString& text, CurrencyValue& value, int flags)
{
    CString positive = GetValuePreferenceString("PositiveDataEntryCurrencyFormat", GetLocalePositiveCurrencyPattern());
    CString negative = GetValuePreferenceString("NegativeDataEntryCurrencyFormat", GetLocaleNegativeCurrencyPattern());
    if (!saving) {
        text = value.Format(positive, negative);
        return CString();
    }
    BOOL parsed = value.Parse(text, positive, negative);
    // Flag 2 turns off the checks and their messages; a text that does not parse then leaves the
    // value unchanged.
    if (!(flags & 2)) {
        if (!parsed) {
            CurrencyValue example = CurrencyValue::GivenZero();
            example.FromDouble(10.25);
            CString message;
            message.Format("Invalid amount. The format for currency entry is currently %s (or %s for negative "
                           "amounts). E.g. %s",
                           ExpandCurrencyPattern(positive).GetString(), ExpandCurrencyPattern(negative).GetString(),
                           example.Format(positive, negative).GetString());
            return message;
        }
        // Flag 4 refuses amounts that are not negative, flag 8 negative ones and flag 1 an empty
        // entry. The value already holds the amount read when one of these messages is returned.
        if (value.IsGiven() && (flags & 4) && !value.IsNegative())
            return "A positive amount is not allowed here";
        if (value.IsGiven() && (flags & 8) && value.IsNegative())
            return "A negative amount is not allowed here";
        if (!value.IsGiven() && (flags & 1))
            return "A currency value is required here";
    }
    // A value that is not given formats as an empty text, so blanks typed into the field are
    // cleared. A given amount keeps the text as typed.
    if (!value.IsGiven())
        text = value.Format(positive, negative);
    return CString();
}
