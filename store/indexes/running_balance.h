// Running balances down a list: a record type whose records carry an amount (the
// accounting records' gross, net and VAT) lets its lists show, beside each row, the sum of
// that amount over the row and every row above it in the list's order. An index says which
// balance it shows by its row-data key (-1: none). The sums are kept per index in memory
// and filled lazily from the first row not yet summed up to the row asked for; an insert or
// removal makes the rows from its position on stale again, so a change costs only the rows
// below it, and only when they are shown.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "values/numbers/currency_value.h"

class CFieldTable;
class CRecordIndex;
class CRecordRegister;

struct RunningBalanceKind {
    // The balances are numbered 0 to lastKind.
    int lastKind = -1;
    // What record n adds to balance `kind` (given; zero when it adds nothing).
    CurrencyValue (*amountOf)(CRecordRegister& reg, LONG n, int kind) = nullptr;
    // The column's heading and its name as forms know it ("GrossBalance"); "" outside.
    CString (*caption)(int kind) = nullptr;
    // A balance as the column shows it, and its colour (0xFF000000: the list's own).
    CString (*text)(const CurrencyValue& value) = nullptr;
    COLORREF (*colour)(const CurrencyValue& value) = nullptr;
};

// Registered once at start-up by the record type, for its field table.
void SetRunningBalanceKind(const CFieldTable* table, const RunningBalanceKind& kind);
const RunningBalanceKind* GetRunningBalanceKind(const CFieldTable* table);

// The balance the index shows: its row-data key when the register's type has that balance,
// else -1.
int GetIndexBalanceKind(const CRecordIndex& index);
// The running balance of row p (0 <= p < count); FALSE when the index shows none or p is
// outside it.
BOOL GetRunningBalance(CRecordIndex& index, LONG p, CurrencyValue& out);
// Forgets what is kept for an index (it is being deleted).
void ForgetRunningBalances(const CRecordIndex* index);
