// Dialog data exchange of the value types: percentages, measurements, whole numbers with
// limits, times of day and amounts in edit controls; the choice of a currency pattern or
// a date format in a drop-down list. A refused value shows its message (exclamation box)
// and fails the exchange, so the dialog stays open with the focus on the control.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "values/dates/time_of_day.h"
#include "values/numbers/currency_value.h"
#include "values/numbers/decimal_value.h"

class CDataExchange;

// Flags: 1 a text that does not read is refused (otherwise the value stays as it was);
// measurements also 4 positive only, 8 not negative. In both directions the control then
// shows the value in its normal form.
void DDX_Percentage(CDataExchange* pDX, int nIDC, DecimalValue& value, int flags);
void DDX_Measurement(CDataExchange* pDX, int nIDC, DecimalValue& value, int flags);
// The comparison of the value with the range (-1 below, 1 above, else the comparison
// with the minimum); outside the range when saving the user is told and the exchange fails.
int DDV_PercentageRange(CDataExchange* pDX, const DecimalValue& value, const DecimalValue& minimum,
                        const DecimalValue& maximum);
int DDV_MeasurementRange(CDataExchange* pDX, const DecimalValue& value, const DecimalValue& minimum,
                         const DecimalValue& maximum);

// A whole number between limits; kNoIntValue (an empty text) stands for no number.
// Flags: 1 no checks, 2 a number is required. Loading brings the value into the range.
void DDX_IntRange(CDataExchange* pDX, int nIDC, int& value, int minimum, int maximum, int flags);

// Flags: 1 a time is required, 2 no checks.
void DDX_TimeOfDay(CDataExchange* pDX, int nIDC, TimeOfDay& value, int flags);
// Through the data-entry patterns. Flags: 1 an amount is required, 2 no checks, 4 positive
// amounts (zero included) refused, 8 negative amounts refused.
void DDX_Currency(CDataExchange* pDX, int nIDC, CurrencyValue& value, int flags);

// Drop-down lists, filled on the first exchange: each pattern shown expanded with an
// example amount, each date format by its label with today's date as the example. A value
// that is not in the list selects the first entry.
void DDX_CurrencyPatternCombo(CDataExchange* pDX, int nIDC, CString& pattern, const CStringArray& patterns);
void DDX_DateFormatCombo(CDataExchange* pDX, int nIDC, CString& format, const CStringArray& formats,
                         const CStringArray& labels);
