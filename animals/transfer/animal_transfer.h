// Recording that an animal changed hands: bought from its current owner, or sold to a new
// one. A dialog asks for the date, the price and the other party; the animal then gets its
// new owner (as its only owner) and the trade, and the other party's contact is marked as
// having traded with the user.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "values/dates/date_value.h"
#include "values/numbers/currency_value.h"

class CRecord;
class CRecordRegister;
class CWnd;

// The contact fields a trade marks and reads.
constexpr int kTradeContactCountry = 103;
constexpr int kTradeContactBoughtFromYou = 366;
constexpr int kTradeContactBoughtFromThem = 367;

// What the purchase or sale dialog collected.
struct AnimalTransfer {
    DateValue date;       // year 0: no date
    CurrencyValue price;  // not given: no price
    DWORD buyer = 0x100000;
};

// Whether the animal can be bought or sold: it has an owner to trade with.
BOOL CanRecordAnimalPurchase(const CRecord& animal);
BOOL CanRecordAnimalSale(const CRecord& animal);

// Stores a purchase the user confirmed, inside the caller's change transaction: the animal
// (record n of the animal register) is bought from its owner by the buyer, and the seller
// is marked as one the user bought from. The home country decides whether the seller's
// country is stored as the country imported from (compared with exact case). FALSE,
// nothing changed, when the animal has no owner.
BOOL StoreAnimalPurchase(CRecordRegister& animals, CRecordRegister& contacts, LONG n, const AnimalTransfer& values,
                         const CString& homeCountry);
// The same for a sale to the buyer, who is marked as one who bought from the user.
BOOL StoreAnimalSale(CRecordRegister& animals, CRecordRegister& contacts, LONG n, const AnimalTransfer& values,
                     const CString& homeCountry);

// The whole flow: a change transaction, the dialog, then the changes; Cancel leaves the
// database as it was.
void RecordAnimalPurchase(CRecord* animal, CWnd* parent);
void RecordAnimalSale(CRecord* animal, CWnd* parent);

// The forms last printed from the litter-mates dialog, kept with the database's own
// settings: the pedigree and the sale agreement. Reading gives the usual form while none is
// remembered (or the animal's database keeps no such settings); an empty name is never
// remembered.
CString GetRememberedPedigreeFormName(const CRecord& animal);
void SetRememberedPedigreeFormName(const CRecord& animal, const CString& name);
CString GetRememberedSaleAgreementFormName(const CRecord& animal);
void SetRememberedSaleAgreementFormName(const CRecord& animal, const CString& name);
constexpr const char* kDefaultPedigreeFormName = "Pedigree - 3 G Grid, Logo, Inbreeding";
constexpr const char* kDefaultSaleAgreementFormName = "Agreements - Sale Agreement";
