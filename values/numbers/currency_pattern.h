// Currency patterns: "SX.Y" (symbol, units with group separators, decimal separator,
// hundredths), "-SX.Y#red" and the like; the lists the user chooses from.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "values/numbers/currency_value.h"

// "S" becomes the currency symbol and "." the decimal separator; everything else stays.
CString ExpandCurrencyPattern(const char* pattern);
// The colour named after "#": red, blue or dark green; 0xFF000000 for none.
COLORREF CurrencyPatternColour(const char* pattern);

void InitCurrencyPatternLists();
const CStringArray& PositiveCurrencyPatterns(); // 24
const CStringArray& NegativeCurrencyPatterns(); // 84

// Items of a pattern combo box: the expanded pattern, ", e.g. " and 1234567.89 in it.
void BuildCurrencyPatternChoices(const CStringArray& patterns, CStringArray& items);

// Exchanging an amount with an edit control's text through the data-entry patterns:
// the message to show when refused, empty when accepted. Flags: 1 an amount is required,
// 2 no checking, 4 positive amounts (zero included) refused, 8 negative amounts refused.
CString ExchangeCurrencyText(BOOL saving, CString& text, CurrencyValue& value, int flags);
