// Money amounts: whole units (bits 0-23) and hundredths (bits 24-30) with the sign in bit
// 31, packed into 32 bits, beside a word that says whether there is an amount at all.
#pragma once

#include "platform/base/cstring.h"

class CArchive;

struct CurrencyValue {
    DWORD packed = 0;
    DWORD given = 0;

    static constexpr DWORD kMaxUnits = 9999999;

    CurrencyValue() = default;
    static CurrencyValue GivenZero() { CurrencyValue v; v.given = 1; return v; }

    bool IsGiven() const { return given != 0; }
    bool IsNegative() const { return (packed & 0x80000000u) != 0; }
    DWORD Units() const { return packed & 0x00FFFFFFu; }
    DWORD Hundredths() const { return (packed >> 24) & 0x7Fu; }

    double ToDouble() const;
    // Rounds to hundredths half up; a carry goes into the units; an amount that would round
    // above 9999999.99 (infinity included) becomes 9999999.99, so a larger double never gives
    // a smaller amount. Not-a-number gives 0. The given word is not touched.
    void FromDouble(double value);
    int Compare(const CurrencyValue& other) const;
    void Add(const CurrencyValue& other);

    // Text by currency patterns (currency_pattern.cpp). Empty patterns mean the regional
    // default patterns.
    BOOL Parse(const char* text, const char* positivePattern, const char* negativePattern);
    BOOL ParseWithPattern(const char* text, const char* pattern, BOOL positive);
    CString Format(const char* positivePattern, const char* negativePattern) const;
};

// Packs units and hundredths; hundredths of 100 or more (a damaged or old file) are
// carried into the units within the clamp, and what lies beyond it reads as 9999999.99.
DWORD NormaliseCurrencyAmount(DWORD packed);

DWORD AddCurrencyValues(const CurrencyValue& a, const CurrencyValue& b);
DWORD SubtractCurrencyValues(const CurrencyValue& a, const CurrencyValue& b);
CurrencyValue AddCurrencyAmounts(const CurrencyValue& a, const CurrencyValue& b);
CurrencyValue SubtractCurrencyAmounts(const CurrencyValue& a, const CurrencyValue& b);
inline void CopyCurrencyAmount(CurrencyValue& to, const CurrencyValue& from) { to = from; }
inline void ClearCurrencyAmount(CurrencyValue& value) { value.packed = value.given = 0; }
inline void InitCurrencyAmountValid(CurrencyValue& value) { value.packed = 0; value.given = 1; }

void WriteCurrencyAmount(CArchive& ar, DWORD packed);
void ReadCurrencyAmount(CArchive& ar, DWORD& packed);
void WriteCurrencyValue(CArchive& ar, const CurrencyValue& value);
void ReadCurrencyValue(CArchive& ar, CurrencyValue& value);
