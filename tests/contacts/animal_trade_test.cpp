// Buying and selling an animal: what the purchase and the sale store on the animal and on
// the other party's contact (the new owner as the only owner, the country it came from or
// went to, the price given or not), the dialogs' refusals, and Cancel changing nothing.
#include "animals/animal_record.h"
#include "animals/transfer/animal_transfer.h"
#include "animals/transfer/animal_transfer_dlgs.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "tests/shell/app_fixture.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/preferences/preferences.h"
#include "values/locale/locale_settings.h"

#include <functional>
#include <string>

namespace {

// Stands for "no record": Link returns it for a field that is absent or not set, so comparing with
// N asserts an empty link. The contact ids below hold it until SetUp has added the contacts.
constexpr DWORD N = 0x100000;

// The given mark is set by hand because a default CurrencyValue counts as no price. Amount(250)
// reads back as Units() 250, while storing CurrencyValue() leaves the price field not set.
CurrencyValue Amount(DWORD units)
{
    CurrencyValue v;
    v.packed = units;
    v.given = 1;
    return v;
}

// A step that answers the program's message box, after checking what it says.
std::function<void(CDialog*)> Answer(int answer, const char* expected)
{
    // The step runs later, when the box opens, and keeps only the pointer to the expected text, so
    // callers pass string literals.
    return [answer, expected](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        ASSERT_NE(box, nullptr) << expected;
        // A part of the message is enough, so a test can quote just the stretch that does not
        // depend on the animal or the price.
        EXPECT_NE(std::string(box->m_strText.GetString()).find(expected), std::string::npos) << box->m_strText;
        box->EndDialog(answer);
    };
}

class AnimalTrade : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact, {RegisterContactKind, [] { return &GetContactFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        // The record types are registered before the start. AddContact goes through Doc(), which
        // dereferences the main document unchecked, so the contacts come only after Start() has
        // succeeded; if it fails, SetUp ends here.
        ASSERT_TRUE(Start());
        // The start-up's own windows (the tip of the day ...) come and go before any script.
        VlPumpPendingMessages();
        // Only the seller gets a country. A purchase takes its import country from here, and a
        // test that needs a country for another contact sets it itself.
        m_seller = AddContact("Hartley", "Germany");
        m_buyer = AddContact("Lomax", "");
        m_other = AddContact("Vogel", "");
    }
    CMainDatabaseDoc& Doc() { return *GetMainDatabaseDoc(); }
    CRecordRegister& Animals() { return Doc().GetMainRegister(kRegAnimal); }
    CRecordRegister& Contacts() { return Doc().GetMainRegister(kRegContact); }
    DWORD AddContact(const char* surname, const char* country)
    {
        CRecord* r = Contacts().AddNewRecord();
        r->SetTextField(kContactFieldSurname, surname);
        // An empty country leaves the field not set instead of storing an empty text in it.
        if (*country)
            r->SetTextField(kContactFieldCountry, country);
        return DWORD(r->m_nRecordNumber);
    }
    // Kessa, owned by the seller with an additional owner, bought from Vogel years ago.
    LONG AddKessa()
    {
        // Each call adds another animal, so one test can trade several. The countries and prices
        // filled in here differ from what the tests store, which makes both overwriting and
        // clearing visible; the later buyer already stands among the additional owners.
        CRecord* r = Animals().AddNewRecord();
        r->SetTextField(kAnimalFieldName, "Kessa");
        r->SetFlagField(kAnimalFieldSex, kSexFemale);
        r->SetLink(kAnimalFieldOwner, m_seller);
        r->SetLink(kAnimalFieldAdditionalOwner2, m_other);
        r->SetLink(kAnimalFieldAdditionalOwner3, m_buyer);
        r->SetTextField(kAnimalFieldImportFromCountry, "Denmark");
        r->SetTextField(kAnimalFieldExportToCountry, "Norway");
        r->SetCurrency(kAnimalFieldPurchasePrice, Amount(80));
        r->SetCurrency(kAnimalFieldSalePrice, Amount(90));
        return r->m_nRecordNumber;
    }
    CRecord& Animal(LONG n) { return *Animals().GetRecord(n); }
    DWORD Link(CRecord& r, int field)
    {
        // A field the record does not hold and one that is held but not set both come out as N.
        const CFieldValue* v = r.PeekField(field);
        return v && v->IsSet() ? v->GetValueWord() : N;
    }
    std::string Text(CRecord& r, int field)
    {
        // The dash keeps a field that is not set apart from one that holds an empty text.
        return r.IsFieldNotSet(field) ? "-" : r.GetTextOr(field, "").GetString();
    }
    // A flag that was never set reads as 0 and so counts as false. The contact has to exist, since
    // the record is dereferenced unchecked.
    bool Flag(DWORD contact, int field) { return Contacts().GetRecord(LONG(contact))->GetIntOr(field, 0) == 1; }
    // Trades without the dialogs, by calling the storing functions directly. The result is handed
    // to CommitChanges and returned, so a refused trade closes its change bracket as well. The
    // home argument is the country that is not worth noting on the animal.
    BOOL Store(bool purchase, LONG n, const AnimalTransfer& values, const char* home)
    {
        Doc().BeginChanges(0);
        const BOOL stored = purchase ? StoreAnimalPurchase(Animals(), Contacts(), n, values, home)
                                     : StoreAnimalSale(Animals(), Contacts(), n, values, home);
        Doc().CommitChanges(stored, nullptr);
        return stored;
    }

    DWORD m_seller = N, m_buyer = N, m_other = N;
};

TEST_F(AnimalTrade, APurchaseMakesTheBuyerTheOnlyOwnerAndNotesTheSeller)
{
    const LONG kessa = AddKessa();
    // The values are the date, the price and the new owner. The seller is not passed: it is the
    // animal's owner at the time of the call, which is why the owner link must be set beforehand.
    ASSERT_TRUE(Store(true, kessa, {DateValue(2025, 3, 14), Amount(250), m_buyer}, "United Kingdom"));
    CRecord& a = Animal(kessa);
    EXPECT_EQ(Link(a, kAnimalFieldOwner), m_buyer);
    EXPECT_EQ(Link(a, kAnimalFieldBoughtFrom), m_seller);
    // The buyer was the third owner before the purchase; a slot left filled would list the same
    // contact twice.
    EXPECT_EQ(Link(a, kAnimalFieldAdditionalOwner2), N);
    EXPECT_EQ(Link(a, kAnimalFieldAdditionalOwner3), N);
    EXPECT_EQ(a.GetDateOr(kAnimalFieldBoughtOnDate, DateValue()).Compare(DateValue(2025, 3, 14)), 0);
    EXPECT_EQ(a.GetCurrencyOr(kAnimalFieldPurchasePrice, CurrencyValue()).Units(), 250u);
    // The seller's country replaces the earlier Denmark because it differs from the home country
    // passed in.
    EXPECT_EQ(Text(a, kAnimalFieldImportFromCountry), "Germany");
    EXPECT_EQ(Text(a, kAnimalFieldExportToCountry), "Norway") << "a purchase leaves the sale alone";
    EXPECT_TRUE(Flag(m_seller, kContactFieldBoughtFromThem));
    EXPECT_FALSE(Flag(m_seller, kContactFieldBoughtFromYou));
    EXPECT_FALSE(Flag(m_buyer, kContactFieldBoughtFromThem));
}

TEST_F(AnimalTrade, TheCountryIsKeptOnlyWhenItIsNotTheHomeCountryInExactCase)
{
    // The stored member is in the form Text returns, with a dash for a field that is not set.
    struct Case {
        const char* sellerCountry;
        const char* home;
        const char* stored;
    };
    // Every animal starts with Denmark, so a dash proves that the old country was cleared and not
    // merely left unwritten. The third row differs from home only in the case of its first letter
    // and is still kept.
    const Case cases[] = {
        {"", "United Kingdom", "-"},
        {"Germany", "Germany", "-"},
        {"germany", "Germany", "germany"},
        {"Germany", "United Kingdom", "Germany"},
    };
    for (const Case& c : cases) {
        // A fresh animal per row is needed: after a purchase the buyer owns the animal, and buying
        // it again would take the buyer for the seller. The seller's contact is shared by all
        // rows, so its country is set or cleared each time.
        const LONG kessa = AddKessa();
        CRecord* seller = Contacts().GetRecord(LONG(m_seller));
        if (*c.sellerCountry)
            seller->SetTextField(kContactFieldCountry, c.sellerCountry);
        else
            seller->ClearField(kContactFieldCountry);
        ASSERT_TRUE(Store(true, kessa, {DateValue(2025, 3, 14), Amount(250), m_buyer}, c.home));
        EXPECT_EQ(Text(Animal(kessa), kAnimalFieldImportFromCountry), c.stored) << c.sellerCountry << "/" << c.home;
    }
}

TEST_F(AnimalTrade, APriceOfZeroIsStoredAndNoPriceLeavesTheFieldNotSet)
{
    const LONG zero = AddKessa();
    ASSERT_TRUE(Store(true, zero, {DateValue(2025, 3, 14), CurrencyValue::GivenZero(), m_buyer}, "X"));
    EXPECT_FALSE(Animal(zero).IsFieldNotSet(kAnimalFieldPurchasePrice));
    // The fallback is 5, so a price that was not stored would read as 5 and could not pass for the
    // zero expected here.
    EXPECT_EQ(Animal(zero).GetCurrencyOr(kAnimalFieldPurchasePrice, Amount(5)).Units(), 0u);

    const LONG none = AddKessa();
    // Kessa comes with a sale price of 90, so this sale has to clear the field, not just skip it.
    ASSERT_TRUE(Store(false, none, {DateValue(), CurrencyValue(), m_buyer}, "X"));
    EXPECT_TRUE(Animal(none).IsFieldNotSet(kAnimalFieldSalePrice)) << "the earlier price is cleared";
    EXPECT_TRUE(Animal(none).IsFieldNotSet(kAnimalFieldSoldOnDate)) << "a date without a year";
}

TEST_F(AnimalTrade, ASaleMovesTheAnimalToTheBuyer)
{
    const LONG kessa = AddKessa();
    // This contact starts without a country. France is not the home country used below, so it must
    // replace the Norway that Kessa came with.
    Contacts().GetRecord(LONG(m_other))->SetTextField(kContactFieldCountry, "France");
    // The additional owner may buy it outright.
    ASSERT_TRUE(Store(false, kessa, {DateValue(2025, 6, 1), Amount(300), m_other}, "United Kingdom"));
    CRecord& a = Animal(kessa);
    EXPECT_EQ(Link(a, kAnimalFieldOwner), m_other);
    EXPECT_EQ(Link(a, kAnimalFieldSoldTo), m_other);
    EXPECT_EQ(Link(a, kAnimalFieldAdditionalOwner2), N);
    EXPECT_EQ(Link(a, kAnimalFieldAdditionalOwner3), N);
    EXPECT_EQ(a.GetCurrencyOr(kAnimalFieldSalePrice, CurrencyValue()).Units(), 300u);
    EXPECT_EQ(Text(a, kAnimalFieldExportToCountry), "France");
    EXPECT_TRUE(Flag(m_other, kContactFieldBoughtFromYou));
    // The mark belongs to the contact who bought, not to the one who gave the animal up.
    EXPECT_FALSE(Flag(m_seller, kContactFieldBoughtFromYou));
}

TEST_F(AnimalTrade, WithoutAnOwnerNothingCanBeTraded)
{
    CRecord* r = Animals().AddNewRecord();
    r->SetTextField(kAnimalFieldName, "Stray");
    const LONG stray = r->m_nRecordNumber;
    EXPECT_FALSE(CanRecordAnimalPurchase(Animal(stray)));
    EXPECT_FALSE(CanRecordAnimalSale(Animal(stray)));
    EXPECT_FALSE(Store(false, stray, {DateValue(2025, 6, 1), Amount(1), m_buyer}, "X"));
    // The counterpart: the same check passes for an animal with an owner, so the refusals above
    // come from the missing link.
    EXPECT_TRUE(CanRecordAnimalSale(Animal(AddKessa())));

    // The dialogs close at once.
    CAnimalSaleDlg sale(&Animal(stray), nullptr);
    // No script is waiting here to answer a dialog, so DoModal has to return by itself.
    EXPECT_EQ(sale.DoModal(), kNoOwnerResult);
    CAnimalPurchaseDlg purchase(&Animal(stray), nullptr);
    EXPECT_EQ(purchase.DoModal(), kNoOwnerResult);
}

TEST_F(AnimalTrade, TheSaleDialogRefusesNoBuyerAndTheOwnerAndCancelChangesNothing)
{
    const LONG kessa = AddKessa();
    Doc().SetModifiedFlag(FALSE);
    {
        VlDialogScript script;
        // SendMessage returns only after the message box it raised has been answered, so the two
        // Answer steps queued below run while this step is still in progress. The order of the
        // steps is therefore dialog, first box, second box.
        script.OnDialog([&](CDialog* d) {
            auto* dlg = dynamic_cast<CAnimalSaleDlg*>(d);
            ASSERT_NE(dlg, nullptr);
            // With a price in place the question about a missing price stays out of the way, and
            // both refusals are about the buyer alone.
            dlg->SetDlgItemText(IDC_SALE_PRICE, "250.00");
            dlg->SendMessage(WM_COMMAND, IDOK, 0); // no buyer
            dlg->m_buyer.SetRecord(m_seller);
            dlg->SendMessage(WM_COMMAND, IDOK, 0); // the owner
            // Price and buyer are now acceptable, so it is Cancel alone that keeps the sale from
            // being stored.
            dlg->m_buyer.SetRecord(m_buyer);
            dlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        script.OnDialog(Answer(IDOK, "You must specify to whom the"));
        script.OnDialog(Answer(IDOK, "You may not sell to the existing owner(s)!"));
        RecordAnimalSale(&Animal(kessa), nullptr);
        // Done also proves that both refusals appeared, since each has its own step in the script.
        EXPECT_TRUE(script.Done());
        for (const std::string& e : script.Errors())
            ADD_FAILURE() << e;
    }
    EXPECT_EQ(Link(Animal(kessa), kAnimalFieldOwner), m_seller);
    EXPECT_EQ(Link(Animal(kessa), kAnimalFieldSoldTo), N);
    EXPECT_FALSE(Flag(m_buyer, kContactFieldBoughtFromYou));
}

TEST_F(AnimalTrade, TheSaleDialogStoresTheSaleAndAMissingPriceIsConfirmed)
{
    const LONG kessa = AddKessa();
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = dynamic_cast<CAnimalSaleDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        dlg->SetDlgItemText(IDC_SALE_PRICE, "");
        dlg->m_buyer.SetRecord(m_buyer);
        dlg->SendMessage(WM_COMMAND, IDOK, 0); // No: the dialog stays
        dlg->SetDlgItemText(IDC_SALE_PRICE, "250.00");
        dlg->SendMessage(WM_COMMAND, IDOK, 0);
    });
    // One answer is enough: the second OK finds a price and raises no question. Answering No must
    // leave the dialog open, or the price could not be entered afterwards.
    script.OnDialog(Answer(IDNO, "You have not entered a sale price."));
    RecordAnimalSale(&Animal(kessa), nullptr);
    EXPECT_TRUE(script.Done());
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    CRecord& a = Animal(kessa);
    EXPECT_EQ(Link(a, kAnimalFieldOwner), m_buyer);
    EXPECT_EQ(Link(a, kAnimalFieldSoldTo), m_buyer);
    EXPECT_EQ(a.GetCurrencyOr(kAnimalFieldSalePrice, CurrencyValue()).Units(), 250u);
    EXPECT_TRUE(Flag(m_buyer, kContactFieldBoughtFromYou));
}

// Keys as the window system delivers them to the dialog's focused field: a letter or digit
// by its key, anything else by the character it types.
void Type(CWnd* dialog, const char* text)
{
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        // Letters share the key of their capital: 'a' gives 'a' - 'a' + 'A', that is 'A'. A slash
        // or a dot gets key 0 and is carried by the character string alone.
        const UINT vk = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ? UINT(c)
            : (c >= 'a' && c <= 'z')                                     ? UINT(c - 'a' + 'A')
                                                                         : 0;
        VlSendSystemKey(dialog, vk, std::string(1, c).c_str());
    }
}

// The user types the sale in: the date, Tab, the price. The price lands in the price and is
// stored; the date's calendar button takes no keys on the way.
TEST_F(AnimalTrade, ASaleTypedInWithTabStoresThePriceTyped)
{
    const LONG kessa = AddKessa();
    VlDialogScript script;
    std::string dateText, priceText;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = dynamic_cast<CAnimalSaleDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        CWnd* date = dlg->GetDlgItem(IDC_SALE_DATE);
        ASSERT_NE(date, nullptr);
        date->SetFocus();
        // Empties the field before typing, from its end backwards. Twelve strokes cover a date in
        // the form 12/05/2024, which has ten characters.
        VlSendSystemKey(dlg, VK_END);
        for (int i = 0; i < 12; ++i)
            VlSendSystemKey(dlg, VK_BACK);
        Type(dlg, "12/05/2024");
        VlSendSystemKey(dlg, VK_TAB);
        Type(dlg, "450.00");
        // Both texts are read while the dialog is still open; the checks on them follow after it
        // has closed.
        dateText = vl::testing::GetText(dlg, IDC_SALE_DATE).GetString();
        priceText = vl::testing::GetText(dlg, IDC_SALE_PRICE).GetString();
        dlg->m_buyer.SetRecord(m_buyer);
        dlg->SendMessage(WM_COMMAND, IDOK, 0);
        // A sale the dialog would not take (the price asked for again) ends here.
        if (dlg->ContinueModal())
            dlg->EndDialog(IDCANCEL);
    });
    // The format is shared by the whole program, so it is set before the dialog opens and emptied
    // after it closes. With the day first, 12/05/2024 is 12 May, and the last check expects day
    // 12; with the month first the day would be 5.
    DataEntryDateFormat = "dd/mm/yyyy";
    RecordAnimalSale(&Animal(kessa), nullptr);
    DataEntryDateFormat.Empty();
    EXPECT_TRUE(script.Done());
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    EXPECT_EQ(dateText, "12/05/2024");
    EXPECT_EQ(priceText, "450.00");
    CRecord& a = Animal(kessa);
    EXPECT_EQ(Link(a, kAnimalFieldSoldTo), m_buyer);
    EXPECT_EQ(a.GetCurrencyOr(kAnimalFieldSalePrice, CurrencyValue()).Units(), 450u);
    EXPECT_EQ(a.GetDateOr(kAnimalFieldSoldOnDate, DateValue()).day, 12);
}

} // namespace
