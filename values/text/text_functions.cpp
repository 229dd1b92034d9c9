#include "values/text/text_functions.h"

#include "core/text/lines.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "values/locale/locale_settings.h"
#include "values/locale/value_preferences.h"
#include "values/numbers/currency_value.h"
#include "values/text/char_case.h"
#include "values/text/text_utilities.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

bool IsAsciiLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

char ParameterOr(const CString& parameters, int index, char fallback)
{
    return index < parameters.GetLength() ? parameters[index] : fallback;
}

// Part splitting: empty parts kept, no splitting inside nested brackets, the last part
// takes the rest; exactly `count` parts or failure.
bool SplitParts(const char* text, char separator, int count, CStringArray& parts)
{
    parts.RemoveAll();
    return SplitStringAtChar(text, parts, separator, SPLIT_KEEP_EMPTY, count, '[', ']') == count;
}

// Item splitting: trimmed, empty items dropped, no splitting inside "(" ")".
void SplitItems(const char* text, char separator, CStringArray& items)
{
    items.RemoveAll();
    SplitStringAtChar(text, items, separator, SPLIT_TRIM, -1, '(', ')');
    for (int i = items.GetSize() - 1; i >= 0; --i) {
        items[i].Trim();
        if (items[i].IsEmpty())
            items.RemoveAt(i);
    }
}

CString OutputPositivePattern()
{
    return GetValuePreferenceString("PositiveOutputCurrencyFormat", GetLocalePositiveCurrencyPattern());
}

CString OutputNegativePattern()
{
    return GetValuePreferenceString("NegativeOutputCurrencyFormat", GetLocaleNegativeCurrencyPattern());
}

bool ReadAmount(const char* item, CurrencyValue& amount)
{
    CurrencyValue read = CurrencyValue::GivenZero();
    if (read.Parse(item, OutputPositivePattern(), OutputNegativePattern()) && read.IsGiven()) {
        amount = read;
        return true;
    }
    double number = 0;
    int whole = 0;
    if (TextToDouble(item, &number)) {
        amount = CurrencyValue::GivenZero();
        amount.FromDouble(number);
        return true;
    }
    if (TextToInt32(item, &whole)) {
        amount = CurrencyValue::GivenZero();
        amount.FromDouble(whole);
        return true;
    }
    return false;
}

CString Arithmetic(const CString& parameters, const char* rest)
{
    char operation = rest[0];
    char type = operation ? rest[1] : 0;
    if ((operation != 's' && operation != 'p') || !type || !std::strchr("cdfgno", type))
        return CString();
    CStringArray items;
    SplitItems(EvaluateTextFunctions(rest + 2), ParameterOr(parameters, 0, ' '), items);
    const bool currency = type == 'c' || type == 'd';
    const bool decimal = type == 'f' || type == 'g';
    CurrencyValue amount = CurrencyValue::GivenZero();
    double number = 0;
    long long whole = 0;
    if (operation == 's') {
        for (int i = 0; i < items.GetSize(); ++i) {
            if (currency) {
                CurrencyValue item;
                if (ReadAmount(items[i], item))
                    amount.Add(item);
            } else if (decimal) {
                double item = 0;
                if (TextToDouble(items[i], &item))
                    number += item;
            } else {
                int item = 0;
                if (TextToInt32(items[i], &item))
                    whole += item;
            }
        }
    } else if (items.GetSize() == 2) {
        double factor = 0;
        if (TextToDouble(items[0], &factor)) {
            if (currency) {
                CurrencyValue item;
                if (ReadAmount(items[1], item))
                    amount.FromDouble(item.ToDouble() * factor);
            } else if (decimal) {
                double item = 0;
                if (TextToDouble(items[1], &item))
                    number = item * factor;
            } else {
                int item = 0;
                // Nearest whole number, halves upwards: 2.5 x -3 is -7, 1.2 x -2 is -2.
                if (TextToInt32(items[1], &item))
                    whole = static_cast<long long>(std::floor(static_cast<double>(item) * factor + 0.5));
            }
        }
    }
    CString result;
    if (currency) {
        if (type == 'd' || amount.packed != 0)
            result = amount.Format(OutputPositivePattern(), OutputNegativePattern());
    } else if (decimal) {
        if (type == 'g' || std::fabs(number) >= 0.00001)
            result = FormatDoubleTrimmed(number, 6);
    } else if (type == 'o' || whole != 0) {
        result.Format("%lld", whole);
    }
    return result;
}

CString Conditional(const CString& parameters, const char* rest)
{
    char separator = ParameterOr(parameters, 0, ',');
    char placeholder = ParameterOr(parameters, 1, '%');
    bool noAppend = ParameterOr(parameters, 2, 0) == '!';
    CStringArray parts;
    if (!SplitParts(rest, separator, 3, parts))
        return CString();
    CString value = EvaluateTextFunctions(parts[2]);
    if (value.IsEmpty())
        return EvaluateTextFunctions(parts[0]);
    const CString& then = parts[1];
    if (then.IsEmpty())
        return value;
    CString result;
    int depth = 0;
    int segmentStart = 0;
    bool placed = false;
    for (int i = 0; i < then.GetLength(); ++i) {
        char ch = then[i];
        if (ch == '[')
            ++depth;
        else if (ch == ']' && depth > 0)
            --depth;
        else if (ch == placeholder && depth == 0) {
            result += EvaluateTextFunctions(then.Mid(segmentStart, i - segmentStart));
            result += value;
            segmentStart = i + 1;
            placed = true;
        }
    }
    result += EvaluateTextFunctions(then.Mid(segmentStart));
    if (!placed && !noAppend)
        result += value;
    return result;
}

CString JoinLinesFunction(const CString& parameters, const char* rest)
{
    CString joiner = parameters.IsEmpty() ? CString(", ") : parameters;
    CStringArray lines;
    ReadTextLines(lines, EvaluateTextFunctions(rest));
    CStringArray kept;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        for (char ch : {',', ';', ':'}) {
            if (joiner.Find(ch) >= 0)
                line.TrimRight(ch);
        }
        if (!line.IsEmpty())
            kept.Add(line);
    }
    return JoinStrings(kept, joiner);
}

CString Pad(const CString& parameters, const char* rest, bool left)
{
    int width = 1;
    if (!TextToInt32(parameters, &width) || width < 1)
        width = 1;
    CString text = EvaluateTextFunctions(rest);
    if (text.GetLength() < width) {
        CString blanks(' ', width - text.GetLength());
        text = left ? blanks + text : text + blanks;
    }
    return text;
}

CString Compare(const CString& parameters, const char* rest)
{
    CStringArray parts;
    if (!SplitParts(rest, ParameterOr(parameters, 0, ','), 4, parts))
        return CString();
    bool equal = EvaluateTextFunctions(parts[0]) == EvaluateTextFunctions(parts[1]);
    return EvaluateTextFunctions(equal ? parts[2] : parts[3]);
}

// "count<separator>text" with a count above 0 and the separator not first.
bool ReadCountPrefix(const CString& text, char separator, int& count, CString& rest)
{
    int at = text.Find(separator);
    if (at <= 0)
        return false;
    if (!TextToInt32(text.Left(at), &count) || count <= 0)
        return false;
    rest = text.Mid(at + 1);
    return true;
}

CString Extended(const CString& parameters, const char* rest)
{
    char sub = rest[0];
    if (!sub)
        return CString();
    const char* argument = rest + 1;
    CString result;
    switch (sub) {
    case 'a':
    case 'd':
    case 'n':
        for (const char* p = argument; *p; ++p) {
            bool letter = VlIsLetter(*p);
            bool digit = *p >= '0' && *p <= '9';
            if ((sub == 'a' && letter) || (sub == 'd' && digit) || (sub == 'n' && (letter || digit)))
                result += *p;
        }
        return result;
    case 'i': {
        CStringArray items;
        SplitItems(EvaluateTextFunctions(argument), ParameterOr(parameters, 0, ' '), items);
        for (int i = 0; i < items.GetSize(); ++i)
            result += items[i][0];
        return result;
    }
    case 'l':
    case 'r': {
        int count = 0;
        CString text;
        if (!ReadCountPrefix(EvaluateTextFunctions(argument), ParameterOr(parameters, 0, ','), count, text))
            return CString();
        return sub == 'l' ? text.Left(count) : text.Right(count);
    }
    case 'm': {
        char separator = ParameterOr(parameters, 0, ',');
        int start = 0;
        int count = 0;
        CString afterStart;
        CString text;
        if (!ReadCountPrefix(EvaluateTextFunctions(argument), separator, start, afterStart) ||
            !ReadCountPrefix(afterStart, separator, count, text))
            return CString();
        if (start > text.GetLength())
            return CString();
        return text.Mid(start - 1, count);
    }
    case 's': {
        CStringArray parts;
        if (!SplitParts(argument, ParameterOr(parameters, 0, ','), 3, parts))
            return CString();
        CString text = EvaluateTextFunctions(parts[1]);
        CString prefix = EvaluateTextFunctions(parts[2]);
        if (text.GetLength() >= prefix.GetLength() && text.Left(prefix.GetLength()) == prefix)
            text = text.Mid(prefix.GetLength());
        return EvaluateTextFunctions(text);
    }
    default: return CString();
    }
}

} // namespace

char UnprotectedCharacter(char c)
{
    switch (c) {
    case kProtectedUnderscore:
        return '_';
    case kProtectedComma:
        return ',';
    case kProtectedOpenBrace:
        return '{';
    case kProtectedCloseBrace:
        return '}';
    case kProtectedOpenBracket:
        return '[';
    case kProtectedCloseBracket:
        return ']';
    case kProtectedBackslash:
        return '\\';
    case kProtectedBar:
        return '|';
    case kProtectedLessThan:
        return '<';
    default:
        return c;
    }
}

bool HasMarkupCharacters(const char* text)
{
    return text && std::strpbrk(text, "_,{}[]\\|<");
}

CString ProtectMarkupText(const char* text)
{
    if (!text || !*text)
        return CString();
    if (!HasMarkupCharacters(text))
        return text;
    std::string out(text);
    for (char& c : out) {
        switch (c) {
        case '_':
            c = kProtectedUnderscore;
            break;
        case ',':
            c = kProtectedComma;
            break;
        case '{':
            c = kProtectedOpenBrace;
            break;
        case '}':
            c = kProtectedCloseBrace;
            break;
        case '[':
            c = kProtectedOpenBracket;
            break;
        case ']':
            c = kProtectedCloseBracket;
            break;
        case '\\':
            c = kProtectedBackslash;
            break;
        case '|':
            c = kProtectedBar;
            break;
        case '<':
            c = kProtectedLessThan;
            break;
        default:
            break;
        }
    }
    return CString(std::string_view(out));
}

void UnprotectText(CString& text)
{
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        const char plain = UnprotectedCharacter(c);
        if (plain != c)
            text.SetAt(i, plain);
    }
}

CString EvaluateTextFunctions(const char* text)
{
    if (!text || !*text)
        return CString();
    if (!std::strchr(text, '['))
        return text;
    std::string output;
    std::string function;
    int depth = 0;
    for (const char* p = text; *p; ++p) {
        // The plain characters up to the next bracket go in at once: outside a function all
        // but "[", inside one all but "[" and "]".
        const char* stop = depth == 0 ? std::strchr(p, '[') : std::strpbrk(p, "[]");
        if (!stop)
            stop = p + std::strlen(p);
        if (stop != p) {
            (depth == 0 ? output : function).append(p, static_cast<std::size_t>(stop - p));
            p = stop;
            if (!*p)
                break;
        }
        const char ch = *p;
        const char previous = p > text ? p[-1] : 0;
        if (ch == '[' && previous == '\\') {
            if (depth == 0) {
                if (!output.empty())
                    output.pop_back();
                output += '[';
            } else {
                // Kept escaped for the evaluation of the part that holds it.
                function += '[';
            }
            continue;
        }
        if (ch == '[') {
            if (++depth == 1)
                function.clear();
            else
                function += ch;
        } else if (--depth > 0) {
            function += ch;
        } else if (!function.empty()) {
            CString result = EvaluateTextFunction(function.c_str());
            output.append(result.GetString(), static_cast<std::size_t>(result.GetLength()));
        }
    }
    return CString(std::string_view(output));
}

CString EvaluateTextFunction(const char* function)
{
    if (!function || !*function)
        return CString();
    const int length = static_cast<int>(std::strlen(function));
    CString parameters;
    int position = 0;
    int braces = 0;
    while (position < length - 1) {
        char ch = function[position];
        if (ch == '{')
            ++braces;
        else if (ch == '}')
            --braces;
        else if (IsAsciiLetter(ch) && braces <= 0)
            break;
        parameters += ch;
        ++position;
    }
    char command = function[position];
    const char* rest = function + position + 1;
    switch (command) {
    case 'a': return Arithmetic(parameters, rest);
    case 'c': {
        static const char modes[] = "ulst";
        const char* mode = *rest ? std::strchr(modes, rest[0]) : nullptr;
        if (!mode)
            return CString();
        return ChangeCase(EvaluateTextFunctions(rest + 1), static_cast<unsigned>(mode - modes) + 1);
    }
    case 'e': return Conditional(parameters, rest);
    case 'j': return JoinLinesFunction(parameters, rest);
    case 'l': return Pad(parameters, rest, true);
    case 'r': return Pad(parameters, rest, false);
    case 'm': {
        CString result = EvaluateTextFunctions(rest);
        result.Replace(',', kProtectedComma);
        return result;
    }
    case 'u': {
        CString result = EvaluateTextFunctions(rest);
        result.Replace('_', kProtectedUnderscore);
        return result;
    }
    case 's': return Compare(parameters, rest);
    case 'x': return Extended(parameters, rest);
    default: return CString();
    }
}
