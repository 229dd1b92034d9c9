// Exact numbers with a fixed number of decimals: percentages, scale factors and the
// measurements of forms and pages (kept in inches, shown in the preferred unit).
#pragma once

#include "platform/base/cstring.h"

struct DecimalValue {
    DWORD whole = 0;
    DWORD fraction = 0; // units of 10^-decimals, below 10^decimals
    DWORD negative = 0;
    DWORD decimals = 5;

    DecimalValue() = default;
    explicit DecimalValue(int n) : decimals(static_cast<DWORD>(n)) {}

    double ToDouble() const;
    // Rounds half up to the value's decimals; a carry goes into the whole part.
    void FromDouble(double value);
    int Compare(const DecimalValue& other) const;
    void SetDecimals(int n);
    void Add(const DecimalValue& other);
    CString ToText() const;
    CString FormatPercent() const { return ToText() + "%"; }
    // Reads the leading run of "-", "." and digits; the rest of the text is ignored. A
    // number too large for the value (a whole part of 2^32 or more) is refused.
    BOOL Parse(const char* text);
};

DecimalValue SubtractDecimalValues(const DecimalValue& a, const DecimalValue& b);

// Whole numbers 0..500 with 5 decimals, ready-made range bounds.
void InitDecimalWholeNumbers();
const DecimalValue& DecimalWholeNumber(int n);

// The preference "MeasurementUnits": 0 inches, 1 millimetres, 2 centimetres, 3 points.
int GetMeasurementUnits();
CString FormatMeasurement(const DecimalValue& inches);
// The lenient reading of stored texts (forms, markup): a leading number, an empty one 0,
// and any unit but CM, MM and PT taken as inches.
BOOL ParseMeasurement(const char* text, DecimalValue& inches);

// What a user types into a percentage or a measurement field, read whole: the number
// (see ReadTypedDecimal), then for a percentage an optional "%", for a measurement an
// optional unit IN, CM, MM or PT in any case (none: the preferred unit). An empty text is
// 0; anything else that is not such a text ("1.2.3%", "cm", "4 furlongs") is refused
// (FALSE, the value as it was).
BOOL ParseTypedPercentage(const char* text, DecimalValue& value);
BOOL ParseTypedMeasurement(const char* text, DecimalValue& inches);

// The checks behind the dialog exchanges; each returns the message to show when the text
// is refused, empty when accepted. The text is then rewritten in the normalised form.
// Flags of measurements and percentages: 1 a text must read, 4 positive only,
// 8 not negative. DDX range checks: loading never complains.
CString ExchangePercentageText(BOOL saving, CString& text, DecimalValue& value, int flags);
CString ExchangeMeasurementText(BOOL saving, CString& text, DecimalValue& value, int flags);
// The comparison result of the range check and, when saving outside the range, the message.
int CheckPercentageRange(BOOL saving, const DecimalValue& value, const DecimalValue& minimum,
                         const DecimalValue& maximum, CString& message);
int CheckMeasurementRange(BOOL saving, const DecimalValue& value, const DecimalValue& minimum,
                          const DecimalValue& maximum, CString& message);
// Whole numbers between limits; 1000000000 stands for no number. Flags: 1 no checks,
// 2 a number is required.
constexpr int kNoIntValue = 1000000000;
CString ExchangeIntRangeText(BOOL saving, CString& text, int& value, int minimum, int maximum, int flags);
// The text check of the percentage input dialog.
CString ValidatePercentText(const char* text, DecimalValue& value);
