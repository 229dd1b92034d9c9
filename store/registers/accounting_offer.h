// The accounting record that another record type offers after a change: the stud fee of a
// mating, the price of an animal bought or sold. The types that offer one live below the
// accounts, so they describe the record here and the accounts, which install the maker at
// start-up, add it to the accounting register, work out its amounts and let the user
// confirm it in its entry window.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "values/dates/date_value.h"
#include "values/numbers/currency_value.h"

class CRegisterSet;
class CWnd;

struct AccountingOffer {
    static constexpr DWORD kNone = 0x100000;
    // An income (NetIncome) or an expense (NetExpense).
    bool income = false;
    DWORD contact = kNone; // the other party
    DWORD user = kNone;    // the contact that stands for the user
    DWORD animal = kNone;
    // The category as the program names it, its terms not yet expanded.
    CString category;
    CString description;
    CurrencyValue net;
    // A date whose year is 0 leaves its field not set.
    DateValue date;
    DateValue datePaid;
    // The entry window's creation flags (the accounting record's own).
    DWORD entryFlags = 0;
    // The options with which the accounts complete the record's amounts (their own flags:
    // an income that is not a sale, say, takes no invoice number).
    int recalcOptions = 0;
};

// Makes the offered record: TRUE when the user accepted it, FALSE when the entry was
// cancelled or no record could be made (nothing is then stored).
using AccountingOfferMaker = BOOL (*)(CRegisterSet& doc, const AccountingOffer& offer, CWnd* parent);
void SetAccountingOfferMaker(AccountingOfferMaker maker);
BOOL HasAccountingOfferMaker();
// Runs the installed maker. An offer made while another is open (the entry window of one
// offer leading to a change that would offer again) is refused: FALSE, nothing asked.
BOOL MakeOfferedAccountingRecord(CRegisterSet& doc, const AccountingOffer& offer, CWnd* parent);
// Whether an offer's entry window is open now.
BOOL IsAccountingOfferOpen();
