#include "values/numbers/currency_value.h"

#include "core/storage/database_exception.h"
#include "platform/files/archive.h"

#include <cmath>

DWORD NormaliseCurrencyAmount(DWORD packed)
{
    DWORD units = packed & 0x00FFFFFFu;
    DWORD hundredths = (packed >> 24) & 0x7Fu;
    DWORD sign = packed & 0x80000000u;
    if (hundredths >= 100) {
        units += hundredths / 100;
        hundredths %= 100;
    }
    if (units > CurrencyValue::kMaxUnits) {
        units = CurrencyValue::kMaxUnits;
        hundredths = 99;
    }
    if (units == 0 && hundredths == 0)
        sign = 0;
    return units | (hundredths << 24) | sign;
}

double CurrencyValue::ToDouble() const
{
    double value = static_cast<double>(Units()) + static_cast<double>(Hundredths()) / 100.0;
    return IsNegative() ? -value : value;
}

void CurrencyValue::FromDouble(double value)
{
    const double c = 0.005;
    bool negative = false;
    double magnitude = 0;
    if (value < -c) {
        negative = true;
        magnitude = -value;
    } else if (value > c) {
        magnitude = value;
    } else {
        packed = 0; // not-a-number lands here too
        return;
    }
    // Whatever rounds to more than the largest amount becomes the largest amount, so a
    // larger double never gives a smaller amount. The clamp comes before any conversion to
    // an integer: a double beyond an integer's range has no defined conversion.
    const DWORD sign = negative ? 0x80000000u : 0;
    if (magnitude >= static_cast<double>(kMaxUnits) + 0.995) {
        packed = kMaxUnits | (99u << 24) | sign;
        return;
    }
    const double whole = std::trunc(magnitude);
    DWORD units = static_cast<DWORD>(whole);
    DWORD hundredths = static_cast<DWORD>((magnitude - whole + c) * 100.0);
    if (hundredths >= 100) {
        units += 1;
        hundredths -= 100;
    }
    if (units > kMaxUnits) {
        units = kMaxUnits;
        hundredths = 99;
    }
    packed = units | (hundredths << 24) | sign;
}

int CurrencyValue::Compare(const CurrencyValue& other) const
{
    if (packed == other.packed)
        return 0;
    if (IsNegative() == other.IsNegative()) {
        bool smaller = Units() < other.Units() || (Units() == other.Units() && Hundredths() < other.Hundredths());
        if (smaller)
            return IsNegative() ? 1 : -1;
        return IsNegative() ? -1 : 1;
    }
    return IsNegative() ? -1 : 1;
}

void CurrencyValue::Add(const CurrencyValue& other) { FromDouble(ToDouble() + other.ToDouble()); }

DWORD AddCurrencyValues(const CurrencyValue& a, const CurrencyValue& b)
{
    CurrencyValue sum;
    sum.FromDouble(a.ToDouble() + b.ToDouble());
    return sum.packed;
}

DWORD SubtractCurrencyValues(const CurrencyValue& a, const CurrencyValue& b)
{
    CurrencyValue difference;
    difference.FromDouble(a.ToDouble() - b.ToDouble());
    return difference.packed;
}

CurrencyValue AddCurrencyAmounts(const CurrencyValue& a, const CurrencyValue& b)
{
    CurrencyValue result = CurrencyValue::GivenZero();
    result.packed = AddCurrencyValues(a, b);
    return result;
}

CurrencyValue SubtractCurrencyAmounts(const CurrencyValue& a, const CurrencyValue& b)
{
    CurrencyValue result = CurrencyValue::GivenZero();
    result.packed = SubtractCurrencyValues(a, b);
    return result;
}

void WriteCurrencyAmount(CArchive& ar, DWORD packed) { ar << static_cast<UINT>(packed); }

void ReadCurrencyAmount(CArchive& ar, DWORD& packed)
{
    UINT stored = 0;
    ar >> stored;
    packed = NormaliseCurrencyAmount(stored);
}

void WriteCurrencyValue(CArchive& ar, const CurrencyValue& value)
{
    ar << static_cast<BYTE>(0) << static_cast<BYTE>(value.given ? 1 : 0);
    if (value.given)
        WriteCurrencyAmount(ar, value.packed);
}

void ReadCurrencyValue(CArchive& ar, CurrencyValue& value)
{
    BYTE version = 0;
    ar >> version;
    if (version != 0)
        ThrowDatabaseException(8074, 0);
    BYTE given = 0;
    ar >> given;
    if (given > 1)
        ThrowDatabaseException(8074, 1);
    if (given == 0) {
        value.given = 0;
        return;
    }
    ReadCurrencyAmount(ar, value.packed);
    value.given = 1;
}
