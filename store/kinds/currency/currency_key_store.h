// The amounts of one index rebuild ordered by a currency field, one per record slot.
#pragma once

#include "platform/base/types.h"
#include "values/numbers/currency_value.h"

class CCurrencyKeyStore {
public:
    // No array at all for a count of 0.
    explicit CCurrencyKeyStore(int count);
    ~CCurrencyKeyStore();
    CCurrencyKeyStore(const CCurrencyKeyStore&) = delete;
    CCurrencyKeyStore& operator=(const CCurrencyKeyStore&) = delete;

    // Record numbers outside the store are ignored.
    void StoreKey(int n, const CurrencyValue& amount);
    // The amount order of records a and b, negated when descending. A record whose entry
    // holds no amount (none was stored for it) comes after every amount in both directions.
    int CompareKeys(int a, int b, BOOL ascending) const;

    int GetCount() const { return m_nCount; }
    BOOL HasArray() const { return m_pAmounts != nullptr; }

private:
    const CurrencyValue* Entry(int n) const;

    CurrencyValue* m_pAmounts = nullptr;
    int m_nCount;
};
