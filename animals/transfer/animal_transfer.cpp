/*
 * Stores an animal's change of ownership and runs the dialog and change transaction around it.
 * RunTrade opens the transaction, shows the dialog, hands its values to StoreAnimalPurchase or
 * StoreAnimalSale, offers an accounting record and closes the transaction, keeping the changes
 * when the store step returned TRUE. Both store functions work through StoreTrade and MarkContact
 * and differ in the other party: the owner so far for a purchase, the buyer for a sale. StoreTrade
 * overwrites the owner link, so code that needs the previous owner reads it first. The last
 * functions are separate from trades and keep form names in the database's settings.
 */
#include "animals/transfer/animal_transfer.h"

#include "animals/animal_record.h"
#include "animals/transfer/animal_transfer_dlgs.h"
#include "database/document/database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/record_types.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "store/registers/accounting_offer.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "store/registers/register_set.h"
#include "values/locale/locale_settings.h"
#include "values/terms_service.h"

namespace {

// Stands for "no record": usable record numbers lie below it. Tests compare with < and >= instead
// of ==, so larger values count as no record too.
constexpr DWORD kNone = 0x100000;
// The payment's accounting entry: the animal, the other party and the kind are fixed.
constexpr DWORD kTradeAccountingEntryFlags = 0xb;

// An absent field and an unset one both give kNone, so callers need a single range test.
DWORD LinkOf(const CRecord& record, int field)
{
    const CFieldValue* value = record.PeekField(field);
    return value && value->IsSet() ? value->GetValueWord() : kNone;
}

// The range is tested before the cast, so a large DWORD cannot turn into a negative LONG on its
// way to IsAllocated.
BOOL IsRecordOf(const CRecordRegister& reg, DWORD n)
{
    return n < kNone && reg.IsAllocated(LONG(n));
}

void ClearIfSet(CRecord& record, int field)
{
    if (!record.IsFieldNotSet(field))
        record.ClearField(field);
}

// The country of a contact; empty when it is no record or has none.
CString CountryOf(CRecordRegister& contacts, DWORD contact)
{
    if (!IsRecordOf(contacts, contact))
        return CString();
    const CRecord* record = contacts.GetRecord(LONG(contact));
    return record ? record->GetTextOr(kTradeContactCountry, "") : CString();
}

// The changes both trades make to the animal: the new owner as its only owner, the other
// party, the date, the price and the country the animal came from or went to.
struct TradeFields {
    // Field ids, filled by position in the two store functions. All four are ints, so a swapped
    // pair would still compile and write to the wrong field.
    int party, date, price, country;
};

// Replaces the whole trade of this direction: a value not given clears its field, so an earlier
// trade's date, price or country cannot stay beside the new party. With the home country "France",
// a party in "France" or without a country clears the country field, while "france" is stored.
void StoreTrade(CRecordRegister& animals, LONG n, const TradeFields& f, DWORD party, const AnimalTransfer& values,
                const CString& partyCountry, const CString& homeCountry)
{
    // The edits go to a clone, and EndRecordChange below hands it back to the register. Without a
    // clone there is nothing to edit or end.
    CRecord* clone = animals.BeginRecordChange(n);
    if (!clone)
        return;
    clone->SetLink(f.party, party);
    // The buyer becomes the owner in both directions; f.party above holds the seller for a
    // purchase and this same buyer for a sale.
    clone->SetLink(kAnimalFieldOwner, values.buyer);
    ClearIfSet(*clone, kAnimalFieldAdditionalOwner2);
    ClearIfSet(*clone, kAnimalFieldAdditionalOwner3);
    if (values.date.year != 0)
        clone->SetDate(f.date, values.date);
    else
        ClearIfSet(*clone, f.date);
    if (values.price.IsGiven())
        clone->SetCurrency(f.price, values.price);
    else
        ClearIfSet(*clone, f.price);
    // Exact case: a country written differently from the home country's own name is kept.
    if (!partyCountry.IsEmpty() && partyCountry != homeCountry)
        clone->SetTextFieldString(f.country, partyCountry);
    else
        ClearIfSet(*clone, f.country);
    clone->StampLastUpdated();
    animals.EndRecordChange(clone, TRUE);
}

// Does nothing for a contact number that is no allocated record, so a dangling owner link does not
// stop a trade.
void MarkContact(CRecordRegister& contacts, DWORD contact, int flag)
{
    if (!IsRecordOf(contacts, contact))
        return;
    CRecord* clone = contacts.BeginRecordChange(LONG(contact));
    if (!clone)
        return;
    clone->SetFlagField(flag, 1);
    clone->StampLastUpdated();
    contacts.EndRecordChange(clone, TRUE);
}

struct TradeRegisters {
    CRegisterSet* doc = nullptr;
    CRecordRegister* animals = nullptr;
    CRecordRegister* contacts = nullptr;
};

// Follows the animal to its register, then to the document and the contact register. A missing
// step leaves null pointers, which RunTrade tests before it starts.
TradeRegisters RegistersOf(const CRecord* animal)
{
    TradeRegisters r;
    r.animals = animal ? animal->m_pRegister : nullptr;
    r.doc = r.animals ? r.animals->m_pDocument : nullptr;
    r.contacts = GetRegisterOfType(r.doc, kRegContact);
    return r;
}

// After a trade with a price: the accounting record of the payment, when the user wants
// one and the accounts are there to make it. The animal and the contact are stored first,
// so declining keeps the trade.
void OfferTradeAccountingRecord(const TradeRegisters& r, LONG n, const AnimalTransfer& values, DWORD previousOwner,
                                bool sale, CWnd* parent)
{
    // A price given as zero also counts as no price. The mask drops the top bit, so a packed
    // 0x80000000 gives 0 and ends here, while 0x80000005 gives 5 and goes on.
    const bool noPrice = !values.price.IsGiven() || (values.price.packed & 0x7FFFFFFFu) == 0;
    if (noPrice || !HasAccountingOfferMaker() || !GetRegisterOfType(r.doc, kRegAcct))
        return;
    if (!AskYesNo(nullptr, 0, "%s",
                  sale ? "Do you want to add an accounting record for this sale?"
                       : "Do you want to add an accounting record for this purchase?"))
        return;
    // The expanded text is passed as an argument to "%s", so a percent sign in a user's term is
    // not read as a format.
    const BOOL paid = AskYesNo(nullptr, 0, "%s", ExpandedTerms("Has payment been made for this ~animal~?").GetString());
    CString name;
    if (const CRecord* animal = r.animals->GetRecord(n))
        name = static_cast<const CAnimalRecord*>(animal)->GetShortTitledName();
    AccountingOffer offer;
    offer.income = sale;
    offer.animal = DWORD(n);
    // The contact is the other party and the user is the near side. When record 12 sells to 40,
    // contact is 40 and user 12; when 40 buys from 12, contact is 12 and user 40.
    offer.contact = sale ? values.buyer : previousOwner;
    offer.user = sale ? previousOwner : values.buyer;
    offer.category = sale ? "~Child~/~Animal~ Sale" : "~Child~/~Animal~ Purchase";
    // The terms are expanded before the name goes in, so a "~" inside the animal's name stays as
    // it is.
    CString description = ExpandedTerms(sale ? "~SaleOf~ %s" : "~PurchaseOf~ %s");
    description.Replace("%s", name);
    offer.description = description;
    offer.net = values.price;
    offer.date = values.date;
    if (paid)
        offer.datePaid = values.date;
    offer.entryFlags = kTradeAccountingEntryFlags;
    MakeOfferedAccountingRecord(*r.doc, offer, parent);
}

// Runs one trade: the dialog inside a change transaction, then the store step, then the
// offer of the payment's accounting record.
template <typename Dialog, typename Store>
void RunTrade(CRecord* animal, CWnd* parent, Store store, bool sale)
{
    // Checked before BeginChanges, so returning here leaves no transaction open.
    const TradeRegisters r = RegistersOf(animal);
    if (!r.doc || !r.animals || !r.contacts)
        return;
    const LONG n = animal->m_nRecordNumber;
    r.doc->BeginChanges(kChangeInteractive);
    BOOL stored = FALSE;
    // Each way out ends the transaction once: an exception, even one from the accounting offer,
    // ends it with FALSE and is passed on. Cancel and kNoOwnerResult are not IDOK, so stored stays
    // FALSE for them.
    try {
        Dialog dialog(animal, parent);
        if (dialog.DoModal() == IDOK) {
            CDeferRedraw deferral(r.doc);
            // Must be read before the store step, which puts the buyer into this field.
            const DWORD previousOwner = LinkOf(*animal, kAnimalFieldOwner);
            const AnimalTransfer values = dialog.Values();
            stored = store(*r.animals, *r.contacts, n, values, GetCountryTermFromLocale());
            if (stored)
                OfferTradeAccountingRecord(r, n, values, previousOwner, sale, parent);
        }
    } catch (...) {
        r.doc->CommitChanges(FALSE, nullptr);
        throw;
    }
    r.doc->CommitChanges(stored, nullptr);
}

} // namespace

BOOL CanRecordAnimalPurchase(const CRecord& animal)
{
    return LinkOf(animal, kAnimalFieldOwner) < kNone;
}

BOOL CanRecordAnimalSale(const CRecord& animal)
{
    return LinkOf(animal, kAnimalFieldOwner) < kNone;
}

BOOL StoreAnimalPurchase(CRecordRegister& animals, CRecordRegister& contacts, LONG n, const AnimalTransfer& values,
                         const CString& homeCountry)
{
    if (!animals.IsAllocated(n))
        return FALSE;
    // The seller is the owner before the change; after StoreTrade the same field would give the
    // buyer.
    const DWORD seller = LinkOf(*animals.GetRecord(n), kAnimalFieldOwner);
    if (seller >= kNone)
        return FALSE;
    const CString country = CountryOf(contacts, seller);
    StoreTrade(animals, n, {kAnimalFieldBoughtFrom, kAnimalFieldBoughtOnDate, kAnimalFieldPurchasePrice,
                            kAnimalFieldImportFromCountry},
               seller, values, country, homeCountry);
    MarkContact(contacts, seller, kTradeContactBoughtFromThem);
    return TRUE;
}

BOOL StoreAnimalSale(CRecordRegister& animals, CRecordRegister& contacts, LONG n, const AnimalTransfer& values,
                     const CString& homeCountry)
{
    // The owner must exist although its number is not used further here. All tests come before the
    // first write, so FALSE means neither record was touched.
    if (!animals.IsAllocated(n) || LinkOf(*animals.GetRecord(n), kAnimalFieldOwner) >= kNone ||
        values.buyer >= kNone)
        return FALSE;
    const CString country = CountryOf(contacts, values.buyer);
    StoreTrade(animals, n, {kAnimalFieldSoldTo, kAnimalFieldSoldOnDate, kAnimalFieldSalePrice,
                            kAnimalFieldExportToCountry},
               values.buyer, values, country, homeCountry);
    MarkContact(contacts, values.buyer, kTradeContactBoughtFromYou);
    return TRUE;
}

void RecordAnimalPurchase(CRecord* animal, CWnd* parent)
{
    RunTrade<CAnimalPurchaseDlg>(animal, parent, StoreAnimalPurchase, false);
}

void RecordAnimalSale(CRecord* animal, CWnd* parent)
{
    RunTrade<CAnimalSaleDlg>(animal, parent, StoreAnimalSale, true);
}

namespace {

CMainDocSettings* SettingsOf(const CRecord& animal)
{
    // Both casts give null for a document or settings object of another type; the getters then
    // fall back to the default name and the setters do nothing.
    auto* doc = animal.m_pRegister ? dynamic_cast<CDatabaseDoc*>(animal.m_pRegister->m_pDocument) : nullptr;
    return doc ? dynamic_cast<CMainDocSettings*>(doc->GetSettings()) : nullptr;
}

} // namespace

CString GetRememberedPedigreeFormName(const CRecord& animal)
{
    const CMainDocSettings* settings = SettingsOf(animal);
    if (settings && !settings->m_strLastPedigreeForm.IsEmpty())
        return settings->m_strLastPedigreeForm;
    return kDefaultPedigreeFormName;
}

void SetRememberedPedigreeFormName(const CRecord& animal, const CString& name)
{
    CMainDocSettings* settings = SettingsOf(animal);
    if (settings && !name.IsEmpty())
        settings->m_strLastPedigreeForm = name;
}

CString GetRememberedSaleAgreementFormName(const CRecord& animal)
{
    const CMainDocSettings* settings = SettingsOf(animal);
    if (settings && !settings->m_strLastSaleAgreementForm.IsEmpty())
        return settings->m_strLastSaleAgreementForm;
    // The default holds terms to expand, unlike a remembered name, which is returned exactly as it
    // was stored.
    return ExpandedTerms(kDefaultSaleAgreementFormName);
}

void SetRememberedSaleAgreementFormName(const CRecord& animal, const CString& name)
{
    CMainDocSettings* settings = SettingsOf(animal);
    if (settings && !name.IsEmpty())
        settings->m_strLastSaleAgreementForm = name;
}
