// The texts of currency amounts under the five pairs of currency pattern preferences (list,
// data entry, output, export, import), and the fixed "X.Y" pair of keys and the exchange
// format.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"
#include "values/numbers/currency_value.h"

// "less than 0.00": the operator's words and the amount in the data entry patterns.
CString DescribeCurrencyCondition(int op, const CurrencyValue& condition);

// By the list patterns; the colour the list pattern of the amount's sign names after "#"
// (0xFF000000 for none).
CString CurrencyDisplayText(const CurrencyValue& amount);
COLORREF CurrencyListColour(const CurrencyValue& amount);
// By the data entry patterns.
CString CurrencyOutputText(const CurrencyValue& amount);
// By "X.Y" and "-X.Y".
CString CurrencyKeyText(const CurrencyValue& amount);
// The exchange format's amount: the units without grouping, ".", two digits of hundredths,
// a leading "-" when negative, whatever the regional settings (empty when not given).
CString CurrencyExchangeText(const CurrencyValue& amount);
// The attribute text of the exchange format.
extern const char* const g_szCurrencyXmlAttribute;

enum { CurrencyRenderExport = 1 };
// A field reference: mode 1 the export patterns; otherwise the output patterns, each
// replaced by a "posfmt=" or "negfmt=" option (the prefixes in any letter case).
CString RenderCurrency(const CurrencyValue& amount, const CStringArray& options, int mode);

// Reads an imported text by the import patterns, the positive one first. False when
// neither reads (the amount is then untouched); an empty text reads as no amount.
BOOL ImportCurrencyText(const char* text, CurrencyValue& amount);
