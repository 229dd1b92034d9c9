// How amounts of currency fields order, meet conditions and are replaced, and the index
// range of a condition.
#pragma once

#include "platform/base/types.h"
#include "store/roles/compare_operators.h"
#include "values/numbers/currency_value.h"

// Sign first, then units, then hundredths; the given flags take no part.
inline int CurrencyOrder(const CurrencyValue& a, const CurrencyValue& b)
{
    return a.Compare(b);
}
BOOL AmountMeetsCondition(const CurrencyValue& amount, int op, const CurrencyValue& condition);
// Given flags both set or both clear, and the amounts equal in the amount order.
BOOL SameAmount(const CurrencyValue& a, const CurrencyValue& b);

// The inclusive bounds between which every amount that meets a condition lies; no range
// for "not equal to". A condition amount marked not given still compares by its amount,
// so its bound is that amount, given.
struct CurrencyRange {
    BOOL hasLow = FALSE;
    BOOL hasHigh = FALSE;
    CurrencyValue low;
    CurrencyValue high;
};
BOOL GetCurrencyConditionRange(int op, const CurrencyValue& condition, CurrencyRange& range);

// The test-and-replace step of Find + Replace on an amount: whether the rule
// (mode 0 specific condition, 1 any value, 2 no value; clear; operator and condition
// amount; replacement) applies to the value, and if so what it becomes. True when the
// amount words were replaced; report says what happens to the not-set state. Nothing is
// replaced, and the answer is false, when the value would not change: a set value that
// already holds the replacement, or a value without an amount given no amount again.
BOOL CurrencyTestAndReplace(int mode, BOOL clear, int op, const CurrencyValue& condition,
                            const CurrencyValue& replacement, BOOL notSet, CurrencyValue& amount,
                            ReplaceReport& report);
