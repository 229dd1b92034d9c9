#include "values/numbers/decimal_value.h"

#include "core/text/value_text.h"
#include "values/locale/value_preferences.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

double PowerOfTen(DWORD n)
{
    double p = 1;
    for (DWORD i = 0; i < n; ++i)
        p *= 10;
    return p;
}

CString LeadingNumberRun(const char* text)
{
    CString run;
    if (!text)
        return run;
    for (const char* p = text; *p == '-' || *p == '.' || (*p >= '0' && *p <= '9'); ++p)
        run += *p;
    return run;
}

// Whether FromDouble can hold the number at the given decimals without clamping it: the
// whole part is a 32-bit count, and a number that rounds past its largest value would be
// silently replaced by another.
bool FitsDecimalValue(double number, DWORD decimals)
{
    const double c = 5.0 / (PowerOfTen(decimals) * 10.0);
    const double magnitude = number < 0 ? -number : number;
    return magnitude + c < 4294967296.0;
}

struct Unit {
    double factor;
    const char* suffix;
};
const Unit kUnits[4] = {{1, " in"}, {25.4, " mm"}, {2.54, " cm"}, {72, " pt"}};

} // namespace

double DecimalValue::ToDouble() const
{
    double value = static_cast<double>(whole) + static_cast<double>(fraction) / PowerOfTen(decimals);
    return negative ? -value : value;
}

void DecimalValue::FromDouble(double value)
{
    const double scale = PowerOfTen(decimals);
    const double c = 5.0 / (scale * 10.0);
    double magnitude = 0;
    DWORD sign = 0;
    if (value < -c) {
        magnitude = -value;
        sign = 1;
    } else if (value > c) {
        magnitude = value;
    } else {
        whole = fraction = negative = 0;
        return;
    }
    if (!FitsDecimalValue(magnitude, decimals)) {
        // Held at the largest value, so that a larger number never gives a smaller value.
        const double largestFraction = scale - 1;
        whole = 4294967295u;
        fraction = largestFraction < 4294967295.0 ? static_cast<DWORD>(largestFraction) : 4294967295u;
        negative = sign;
        return;
    }
    double wholePart = std::trunc(magnitude);
    double scaled = std::trunc((magnitude - wholePart + c) * scale);
    if (scaled >= scale && wholePart < 4294967295.0) {
        wholePart += 1;
        scaled -= scale;
    } else if (scaled >= scale) {
        scaled = scale - 1;
    }
    whole = static_cast<DWORD>(wholePart);
    fraction = static_cast<DWORD>(scaled);
    negative = sign;
}

void DecimalValue::SetDecimals(int n)
{
    if (n < 0)
        n = 0;
    DWORD target = static_cast<DWORD>(n);
    while (decimals < target) {
        fraction *= 10;
        ++decimals;
    }
    while (decimals > target) {
        fraction /= 10;
        --decimals;
    }
}

int DecimalValue::Compare(const DecimalValue& other) const
{
    if (decimals != other.decimals) {
        if (decimals < other.decimals) {
            DecimalValue copy = *this;
            copy.SetDecimals(static_cast<int>(other.decimals));
            return copy.Compare(other);
        }
        DecimalValue copy = other;
        copy.SetDecimals(static_cast<int>(decimals));
        return Compare(copy);
    }
    if (whole == other.whole && fraction == other.fraction && negative == other.negative)
        return 0;
    if (negative == other.negative) {
        bool smaller = whole < other.whole || (whole == other.whole && fraction < other.fraction);
        if (smaller)
            return negative ? 1 : -1;
        return negative ? -1 : 1;
    }
    return negative ? -1 : 1;
}

void DecimalValue::Add(const DecimalValue& other) { FromDouble(ToDouble() + other.ToDouble()); }

DecimalValue SubtractDecimalValues(const DecimalValue& a, const DecimalValue& b)
{
    DecimalValue result(static_cast<int>(a.decimals > b.decimals ? a.decimals : b.decimals));
    result.FromDouble(a.ToDouble() - b.ToDouble());
    return result;
}

CString DecimalValue::ToText() const
{
    // Written digit by digit: form definitions hold many of these. The library's
    // formatting serves only a count of decimals no stored value has.
    if (decimals <= 30) {
        char buffer[64];
        char* out = buffer;
        if (negative)
            *out++ = '-';
        auto put = [&out](unsigned value, int width) {
            char digits[12];
            int count = 0;
            do {
                digits[count++] = static_cast<char>('0' + value % 10);
                value /= 10;
            } while (value);
            for (int pad = count; pad < width; ++pad)
                *out++ = '0';
            while (count)
                *out++ = digits[--count];
        };
        put(static_cast<unsigned>(whole), 0);
        if (decimals > 0) {
            char* const point = out;
            *out++ = '.';
            put(static_cast<unsigned>(fraction), static_cast<int>(decimals));
            // Only the fraction's zeros go; the point goes with them when nothing is left.
            while (out > point + 1 && out[-1] == '0')
                --out;
            if (out == point + 1)
                out = point;
        }
        return CString(buffer, static_cast<int>(out - buffer));
    }
    CString text;
    if (decimals == 0) {
        text.Format("%s%u", negative ? "-" : "", static_cast<unsigned>(whole));
        return text;
    }
    text.Format("%s%u.%0*u", negative ? "-" : "", static_cast<unsigned>(whole), static_cast<int>(decimals),
                static_cast<unsigned>(fraction));
    // Only the fraction's zeros go; the point goes with them when nothing is left after it.
    text.TrimRight('0');
    text.TrimRight('.');
    return text;
}

BOOL DecimalValue::Parse(const char* text)
{
    CString run = LeadingNumberRun(text);
    if (run.IsEmpty()) {
        whole = fraction = negative = 0;
        return TRUE;
    }
    double number = 0;
    if (!TextToDouble(run, &number) || !FitsDecimalValue(number, decimals))
        return FALSE;
    FromDouble(number);
    return TRUE;
}

namespace {

std::vector<DecimalValue>& WholeNumbers()
{
    static std::vector<DecimalValue> numbers;
    return numbers;
}

} // namespace

void InitDecimalWholeNumbers()
{
    std::vector<DecimalValue>& numbers = WholeNumbers();
    numbers.assign(501, DecimalValue(5));
    for (int i = 0; i <= 500; ++i)
        numbers[static_cast<std::size_t>(i)].whole = static_cast<DWORD>(i);
}

const DecimalValue& DecimalWholeNumber(int n)
{
    if (WholeNumbers().empty())
        InitDecimalWholeNumbers();
    if (n < 0)
        n = 0;
    if (n > 500)
        n = 500;
    return WholeNumbers()[static_cast<std::size_t>(n)];
}

int GetMeasurementUnits()
{
    int units = GetValuePreferenceInt("MeasurementUnits", 0);
    return units < 0 ? 0 : units > 3 ? 3 : units;
}

CString FormatMeasurement(const DecimalValue& inches)
{
    const Unit& unit = kUnits[GetMeasurementUnits()];
    int decimals = inches.decimals ? static_cast<int>(inches.decimals) : 6;
    return FormatDoubleTrimmed(inches.ToDouble() * unit.factor, decimals) + unit.suffix;
}

namespace {

// A number in the unit named (CM, MM, PT or IN in any case; none: the preferred unit)
// turned into inches. FALSE, the number left as it was, for any other unit.
BOOL ConvertToInches(double& number, CString unit)
{
    unit.MakeUpper();
    if (unit == "CM")
        number /= 2.54;
    else if (unit == "MM")
        number /= 25.4;
    else if (unit == "PT")
        number /= 72;
    else if (unit.IsEmpty())
        number /= kUnits[GetMeasurementUnits()].factor;
    else if (unit != "IN")
        return FALSE;
    return TRUE;
}

} // namespace

BOOL ParseMeasurement(const char* text, DecimalValue& inches)
{
    CString run = LeadingNumberRun(text);
    double number = 0;
    if (!run.IsEmpty() && !TextToDouble(run, &number))
        return FALSE;
    CString rest = text ? CString(text + run.GetLength()) : CString();
    rest.Trim();
    ConvertToInches(number, rest); // any other unit is taken as inches here
    if (!FitsDecimalValue(number, inches.decimals))
        return FALSE;
    inches.FromDouble(number);
    return TRUE;
}

namespace {

// The rest of a typed text after its number, without the blanks around it.
CString TypedRest(const char* rest)
{
    CString text = rest ? rest : "";
    text.Trim();
    return text;
}

bool IsBlankText(const char* text)
{
    CString trimmed = text ? text : "";
    trimmed.Trim();
    return trimmed.IsEmpty();
}

// The typed number and what follows it (a sign or a unit, blanks trimmed). An empty text
// is 0: value is cleared and FALSE comes back with number untouched and rest empty, so the
// caller has nothing more to read. *ok tells a refusal from that.
BOOL ReadTypedNumberAndRest(const char* text, DecimalValue& value, double& number, CString& rest, BOOL* ok)
{
    *ok = TRUE;
    if (IsBlankText(text)) {
        value.whole = value.fraction = value.negative = 0;
        return FALSE;
    }
    const char* end = nullptr;
    if (!ReadTypedDecimalPrefix(text, &number, &end)) {
        *ok = FALSE;
        return FALSE;
    }
    rest = TypedRest(end);
    return TRUE;
}

} // namespace

BOOL ParseTypedPercentage(const char* text, DecimalValue& value)
{
    double number = 0;
    CString rest;
    BOOL ok = TRUE;
    if (!ReadTypedNumberAndRest(text, value, number, rest, &ok))
        return ok;
    if ((!rest.IsEmpty() && rest != "%") || !FitsDecimalValue(number, value.decimals))
        return FALSE;
    value.FromDouble(number);
    return TRUE;
}

BOOL ParseTypedMeasurement(const char* text, DecimalValue& inches)
{
    double number = 0;
    CString unit;
    BOOL ok = TRUE;
    if (!ReadTypedNumberAndRest(text, inches, number, unit, &ok))
        return ok;
    if (!ConvertToInches(number, unit))
        return FALSE;
    if (!FitsDecimalValue(number, inches.decimals))
        return FALSE;
    inches.FromDouble(number);
    return TRUE;
}

CString ExchangePercentageText(BOOL saving, CString& text, DecimalValue& value, int flags)
{
    if (saving) {
        DecimalValue read = value;
        if (ParseTypedPercentage(text, read))
            value = read;
        else if (flags & 1)
            return "Invalid percentage";
    }
    text = value.FormatPercent();
    return CString();
}

CString ExchangeMeasurementText(BOOL saving, CString& text, DecimalValue& value, int flags)
{
    if (saving) {
        DecimalValue read = value;
        if (ParseTypedMeasurement(text, read)) {
            if ((flags & 4) && read.Compare(DecimalValue(static_cast<int>(read.decimals))) <= 0)
                return "A positive measurement is expected here.";
            if ((flags & 8) && read.negative)
                return "A non-negative measurement is expected here.";
            value = read;
        } else if (flags & 1) {
            return "Invalid measurement";
        }
    }
    text = FormatMeasurement(value);
    return CString();
}

namespace {

int CheckRange(BOOL saving, const DecimalValue& value, const DecimalValue& minimum, const DecimalValue& maximum,
               CString& message, const char* what, CString (*describe)(const DecimalValue&))
{
    message.Empty();
    int result = value.Compare(minimum);
    if (result >= 0) {
        int above = value.Compare(maximum);
        if (above <= 0)
            return result;
        result = above;
    }
    if (saving)
        message.Format("%s between %s and %s is expected", what, describe(minimum).GetString(),
                       describe(maximum).GetString());
    return result;
}

CString DescribePercent(const DecimalValue& value) { return value.FormatPercent(); }

} // namespace

int CheckPercentageRange(BOOL saving, const DecimalValue& value, const DecimalValue& minimum,
                         const DecimalValue& maximum, CString& message)
{
    return CheckRange(saving, value, minimum, maximum, message, "a percentage",
                      DescribePercent);
}

int CheckMeasurementRange(BOOL saving, const DecimalValue& value, const DecimalValue& minimum,
                          const DecimalValue& maximum, CString& message)
{
    return CheckRange(saving, value, minimum, maximum, message, "a measurement",
                      FormatMeasurement);
}

CString ExchangeIntRangeText(BOOL saving, CString& text, int& value, int minimum, int maximum, int flags)
{
    if (!saving) {
        if (value != kNoIntValue) {
            if (value > maximum)
                value = maximum;
            if (value < minimum)
                value = minimum;
            text.Format("%d", value);
        } else {
            text.Empty();
        }
        return CString();
    }
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty()) {
        if ((flags & 2) && !(flags & 1))
            return "A number is expected here";
        value = kNoIntValue;
        return CString();
    }
    long long read = 0;
    const BOOL ok = ReadTypedWholeNumber(trimmed, &read);
    if (ok)
        value = int(std::clamp<long long>(read, INT_MIN, INT_MAX));
    if (flags & 1)
        return CString();
    CString message;
    if (!ok)
        return "A number is expected here";
    if (read > maximum)
        message.Format("The maximum value you may enter here is %d", maximum);
    else if (read < minimum)
        message.Format("The minimum value you may enter here is %d", minimum);
    return message;
}

CString ValidatePercentText(const char* text, DecimalValue& value)
{
    if (!ParseTypedPercentage(text, value))
        return "Invalid percentage";
    return CString();
}
