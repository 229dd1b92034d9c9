/*
 * Tests amounts against a condition, turns a condition into bounds for an index, and decides what
 * a Find + Replace rule makes of an amount.
 */
#include "store/kinds/currency/currency_conditions.h"

BOOL AmountMeetsCondition(const CurrencyValue& amount, int op, const CurrencyValue& condition)
{
    return OperatorHolds(op, CurrencyOrder(amount, condition));
}

BOOL SameAmount(const CurrencyValue& a, const CurrencyValue& b)
{
    return (a.given != 0) == (b.given != 0) && CurrencyOrder(a, b) == 0;
}

BOOL GetCurrencyConditionRange(int op, const CurrencyValue& condition, CurrencyRange& range)
{
    range = CurrencyRange();
    // The amounts that meet it lie on both sides of the bound, so no single interval would narrow
    // them.
    if (op == OperatorNotEqual)
        return FALSE;
    CurrencyValue bound = condition;
    bound.given = 1;
    SetOperatorBounds(op, bound, range);
    return TRUE;
}

BOOL CurrencyTestAndReplace(int mode, BOOL clear, int op, const CurrencyValue& condition,
                            const CurrencyValue& replacement, BOOL notSet, CurrencyValue& amount, ReplaceReport& report)
{
    report = ReplaceKeepsState;
    if (!ReplaceConditionTakes(mode, notSet, [&] { return AmountMeetsCondition(amount, op, condition); }))
        return FALSE;
    if (clear) {
        // Clearing leaves the amount words alone, so the answer is FALSE and only report carries
        // the change.
        report = ReplaceMakesNotSet;
        return FALSE;
    }
    if (!notSet && replacement.given && CurrencyOrder(amount, replacement) == 0)
        return FALSE;
    if (notSet && !replacement.given)
        return FALSE;
    amount = replacement;
    report = replacement.given ? ReplaceMakesSet : ReplaceMakesNotSet;
    return TRUE;
}
