// The "Edit Field" dialog of one amount (template 448): an amount typed or worked out on the
// calculator, of either sign.
#pragma once

#include "platform/base/types.h"
#include "values/numbers/currency_value.h"

class CWnd;

// Starts with the amount when the value is set. On OK a given amount becomes the value and
// the value is set, an empty entry makes it not set, and the answer is TRUE; Cancel changes
// nothing and answers FALSE.
BOOL EditCurrencyValue(CWnd* parent, int& notSet, CurrencyValue& amount);
