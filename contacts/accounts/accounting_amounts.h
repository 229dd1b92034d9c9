// The money of an accounting record: the VAT worked out from a net amount and a rate, the
// completion of a record that another part of the program made (net amount set, the rest
// worked out from the database's accounting settings and VAT codes), and the balances the
// accounting lists run down their rows.
#pragma once

#include "values/numbers/currency_value.h"
#include "values/numbers/decimal_value.h"

#include "platform/base/cstring.h"

class CFieldTable;
class CRecord;
class CRecordRegister;
struct AccountingSettings;
class CNamedItemList;

// The VAT on a net amount at a rate in per cent: half a hundredth is added to the net
// amount before the rate is applied, and the result rounds half up to hundredths (100
// hundredths carry into the units). A net amount that is not given counts as zero; the
// result is always given and has the net amount's sign.
CurrencyValue CalculateVatAmount(const CurrencyValue& net, const DecimalValue& rate);

// Flags of RecalculateAccountingAmounts.
constexpr int kRecalcNoInvoiceNumber = 1;
constexpr int kRecalcNotRegisteredCode = 2;

// What the completion needs of the database: its accounting settings (whose invoice
// counter moves on) and its VAT code list. RecalculateAccountingAmounts finds them through
// the record's register; the tests hand them in.
struct AccountingContext {
    AccountingSettings* settings = nullptr;
    const CNamedItemList* vatCodes = nullptr;
    // Called when an invoice number was taken, so the database is marked modified.
    void (*numberTaken)(void* owner) = nullptr;
    void* owner = nullptr;
};

// Completes a record whose net amount the caller set (NetIncome for an income, NetExpense
// for an expense): the kind, an invoice number for an income while numbering is on (not
// with kRecalcNoInvoiceNumber), the VAT code "Standard" (or "Not Registered" with
// kRecalcNotRegisteredCode) with its rate, the VAT and gross columns, and the paid state.
// A missing default code is reported once and leaves gross = net without VAT.
void RecalculateAccountingAmounts(CRecord& record, int flags);
void RecalculateAccountingAmounts(CRecord& record, int flags, const AccountingContext& context);
// The database context of a record's register; empty members when it has none.
AccountingContext AccountingContextOf(const CRecord& record);

// Income minus expense of one column pair, unset columns read as zero: kind 0 gross,
// 1 net, 2 VAT. Always given.
CurrencyValue GetAccountingBalance(const CRecord& record, int kind);

// The three running balances of the accounting lists.
constexpr int kAcctBalanceGross = 0;
constexpr int kAcctBalanceNet = 1;
constexpr int kAcctBalanceVat = 2;
constexpr int kAcctLastBalanceKind = 2;
// "Gross Balance", "Net Balance", "VAT Balance" (terms expanded); "" for another kind.
CString AccountingBalanceCaption(int kind);
// "GrossBalance", "NetBalance", "VATBalance"; "" for another kind.
CString AccountingBalanceName(int kind);
// A balance as the lists show it, by the program's list currency patterns, and its colour
// (the negative pattern's for a negative balance).
CString AccountingBalanceText(const CurrencyValue& value);
COLORREF AccountingBalanceColour(const CurrencyValue& value);
// What record n of an accounting register adds to a balance, read without loading it.
CurrencyValue AccountingBalanceOfRecord(CRecordRegister& reg, LONG n, int kind);
// Lets the accounting lists run the three balances (once, at registration).
void RegisterAccountingBalances(const CFieldTable& table);
