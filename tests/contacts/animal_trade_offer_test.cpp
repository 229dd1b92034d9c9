// The accounting record a purchase or a sale with a price offers: after the trade is stored
// the user is asked whether to add it and whether it is paid; confirmed in its entry window
// it holds the trade (income for a sale, expense for a purchase, the other party, the user's
// side, the ~animal~, the price as its net amount); declined at the question or cancelled in
// the window, nothing is stored in the accounts while the trade itself is kept. A trade
// without a price offers nothing.
#include "animals/animal_record.h"
#include "animals/transfer/animal_transfer.h"
#include "animals/transfer/animal_transfer_dlgs.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/accounts/accounts_install.h"
#include "contacts/accounts/entry/accounting_sheet.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "tests/shell/app_fixture.h"
#include "tests/support/typing.h"
#include "ui/messages/message_box_dlg.h"

#include <functional>
#include <string>

using namespace vl::testing;

namespace {

constexpr DWORD N = 0x100000;

std::function<void(CDialog*)> Answer(int answer, const char* expected)
{
    return [answer, expected](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        ASSERT_NE(box, nullptr) << expected;
        EXPECT_NE(std::string(box->m_strText.GetString()).find(expected), std::string::npos) << box->m_strText;
        box->EndDialog(answer);
    };
}

class AnimalTradeOffer : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact, {RegisterContactKind, [] { return &GetContactFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAcct,
                                  {RegisterAccountingKindWithForms, [] { return &GetAccountingFieldTable(); }, nullptr});
        ASSERT_TRUE(Start());
        VlPumpPendingMessages();
        InstallAccountsServices();
        m_me = AddContact("Hartley");
        m_lomax = AddContact("Lomax");
    }
    CMainDatabaseDoc& Doc() { return *GetMainDatabaseDoc(); }
    CRecordRegister& Animals() { return Doc().GetMainRegister(kRegAnimal); }
    CRecordRegister& Contacts() { return Doc().GetMainRegister(kRegContact); }
    CRecordRegister& Accounts() { return Doc().GetMainRegister(kRegAcct); }
    DWORD AddContact(const char* surname)
    {
        CRecord* r = Contacts().AddNewRecord();
        r->SetTextField(kContactFieldSurname, surname);
        return DWORD(r->m_nRecordNumber);
    }
    LONG AddAnimal(const char* name, DWORD owner)
    {
        CRecord* r = Animals().AddNewRecord();
        r->SetTextField(kAnimalFieldName, name);
        r->SetFlagField(kAnimalFieldSex, kSexFemale);
        r->SetLink(kAnimalFieldOwner, owner);
        return r->m_nRecordNumber;
    }
    DWORD Link(const CRecord& r, int field)
    {
        const CFieldValue* v = r.PeekField(field);
        return v && v->IsSet() ? v->GetValueWord() : N;
    }
    std::string Money(const CRecord& r, int field)
    {
        if (r.IsFieldNotSet(field))
            return "-";
        return r.GetCurrencyOr(field, CurrencyValue()).Format("X.Y", "-X.Y").GetString();
    }
    // The one accounting record there is; null when there is none or more than one.
    const CRecord* OnlyAccount()
    {
        if (Accounts().m_allocated.GetCount() != 1)
            return nullptr;
        return Accounts().GetRecord(Accounts().m_allocated.FindNext(0));
    }
    // The trade dialog of either kind: the other party, a price, OK.
    std::function<void(CDialog*)> Trade(DWORD party, const char* price, int priceId)
    {
        return [party, price, priceId](CDialog* d) {
            auto* dlg = dynamic_cast<CAnimalTradeDlg*>(d);
            ASSERT_NE(dlg, nullptr);
            dlg->SetDlgItemText(priceId, price);
            dlg->m_buyer.SetRecord(party);
            dlg->SendMessage(WM_COMMAND, IDOK, 0);
        };
    }
    void Check(VlDialogScript& script)
    {
        EXPECT_TRUE(script.Done());
        for (const std::string& e : script.Errors())
            ADD_FAILURE() << e;
    }

    DWORD m_me = N, m_lomax = N;
};

TEST_F(AnimalTradeOffer, AConfirmedSaleIsAPaidIncomeFromTheBuyer)
{
    const LONG kessa = AddAnimal("Kessa", m_me);
    VlDialogScript script;
    script.OnDialog(Trade(m_lomax, "250.00", IDC_SALE_PRICE));
    script.OnDialog(Answer(IDYES, "Do you want to add an accounting record for this sale?"));
    script.OnDialog(Answer(IDYES, "Has payment been made for this"));
    script.OnDialog([](CDialog* d) { Click(d, IDOK); });
    // An accepted income offers its invoice, and being paid its receipt.
    script.OnDialog(Answer(IDNO, "invoice"));
    script.OnDialog(Answer(IDNO, "receipt"));
    RecordAnimalSale(Animals().GetRecord(kessa), nullptr);
    Check(script);

    EXPECT_EQ(Link(*Animals().GetRecord(kessa), kAnimalFieldOwner), m_lomax);
    const CRecord* r = OnlyAccount();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetIntOr(kAcctFieldIsExpense, -1), 0);
    EXPECT_EQ(Link(*r, kAcctFieldContact), m_lomax);
    EXPECT_EQ(Link(*r, kAcctFieldUser), m_me);
    EXPECT_EQ(Link(*r, kAcctFieldAnimal), DWORD(kessa));
    EXPECT_STREQ(r->GetTextOr(kAcctFieldCategory, "").GetString(), "Baby/Vivezud Sale");
    EXPECT_STREQ(r->GetTextOr(kAcctFieldDescription, "").GetString(), "Sale Of Kessa");
    // VAT is off in a new database: gross is the net price.
    EXPECT_EQ(Money(*r, kAcctFieldNetIncome), "250.00");
    EXPECT_EQ(Money(*r, kAcctFieldGrossIncome), "250.00");
    EXPECT_EQ(Money(*r, kAcctFieldNetExpense), "-");
    DateValue today;
    today.SetToday();
    EXPECT_EQ(r->GetDateOr(kAcctFieldDate, DateValue()).Compare(today), 0);
    EXPECT_EQ(r->GetDateOr(kAcctFieldDatePaid, DateValue()).Compare(today), 0);
}

// The record a paid sale offers opens with the keyboard in the transaction's date, the
// first field of the page as it reads (its kind is fixed, so the kind's fields are greyed):
// Tab goes on to its number. The payment's date stood first and took the keyboard, and Tab
// went up from it to the transaction's date, selected, where what was typed replaced it.
TEST_F(AnimalTradeOffer, TheOfferedRecordOpensOnTheTransactionAndTakesTypingInOrder)
{
    const LONG kessa = AddAnimal("Kessa", m_me);
    int opensOn = 0;
    VlDialogScript script;
    script.OnDialog(Trade(m_lomax, "250.00", IDC_SALE_PRICE));
    script.OnDialog(Answer(IDYES, "Do you want to add an accounting record for this sale?"));
    script.OnDialog(Answer(IDYES, "Has payment been made for this"));
    script.OnDialog([&](CDialog* d) {
        // The window manager makes the new window the active one.
        VlSendWindowActivation(d);
        VlPumpPendingMessages();
        opensOn = FocusId(static_cast<CPropertySheet*>(d)->GetActivePage());
        TypeKeys(d, "\t777");
        Click(d, IDOK);
    });
    script.OnDialog(Answer(IDNO, "invoice"));
    script.OnDialog(Answer(IDNO, "receipt"));
    RecordAnimalSale(Animals().GetRecord(kessa), nullptr);
    Check(script);
    EXPECT_EQ(opensOn, CAccountingGeneralPage::IDC_DATE);
    const CRecord* r = OnlyAccount();
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->GetTextOr(kAcctFieldNum, "").GetString(), "777");
    DateValue today;
    today.SetToday();
    EXPECT_EQ(r->GetDateOr(kAcctFieldDate, DateValue()).Compare(today), 0);
    EXPECT_EQ(r->GetDateOr(kAcctFieldDatePaid, DateValue()).Compare(today), 0);
}

TEST_F(AnimalTradeOffer, AConfirmedPurchaseIsAnUnpaidExpenseToTheSeller)
{
    const LONG kessa = AddAnimal("Kessa", m_lomax);
    VlDialogScript script;
    script.OnDialog(Trade(m_me, "80.50", IDC_PURCHASE_PRICE));
    script.OnDialog(Answer(IDYES, "Do you want to add an accounting record for this purchase?"));
    script.OnDialog(Answer(IDNO, "Has payment been made for this"));
    script.OnDialog([](CDialog* d) { Click(d, IDOK); });
    RecordAnimalPurchase(Animals().GetRecord(kessa), nullptr);
    Check(script);

    const CRecord* r = OnlyAccount();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetIntOr(kAcctFieldIsExpense, -1), 1);
    EXPECT_EQ(Link(*r, kAcctFieldContact), m_lomax);
    EXPECT_EQ(Link(*r, kAcctFieldUser), m_me);
    EXPECT_STREQ(r->GetTextOr(kAcctFieldCategory, "").GetString(), "Baby/Vivezud Purchase");
    EXPECT_STREQ(r->GetTextOr(kAcctFieldDescription, "").GetString(), "Purchase Of Kessa");
    EXPECT_EQ(Money(*r, kAcctFieldNetExpense), "80.50");
    EXPECT_EQ(Money(*r, kAcctFieldNetIncome), "-");
    EXPECT_TRUE(r->IsFieldNotSet(kAcctFieldDatePaid));
}

// Declined at the question, or cancelled in the entry window: the trade is stored, the
// accounts are not touched.
TEST_F(AnimalTradeOffer, DeclinedOrCancelledStoresNothingInTheAccounts)
{
    for (const bool atTheQuestion : {true, false}) {
        SCOPED_TRACE(atTheQuestion ? "declined" : "cancelled");
        const LONG kessa = AddAnimal(atTheQuestion ? "Kessa" : "Tansy", m_me);
        VlDialogScript script;
        script.OnDialog(Trade(m_lomax, "250.00", IDC_SALE_PRICE));
        if (atTheQuestion) {
            script.OnDialog(Answer(IDNO, "Do you want to add an accounting record for this sale?"));
        } else {
            script.OnDialog(Answer(IDYES, "Do you want to add an accounting record for this sale?"));
            script.OnDialog(Answer(IDYES, "Has payment been made for this"));
            script.OnDialog([](CDialog* d) { d->EndDialog(IDCANCEL); });
        }
        RecordAnimalSale(Animals().GetRecord(kessa), nullptr);
        Check(script);
        EXPECT_EQ(Link(*Animals().GetRecord(kessa), kAnimalFieldSoldTo), m_lomax);
        EXPECT_EQ(Accounts().m_allocated.GetCount(), 0);
    }
}

TEST_F(AnimalTradeOffer, ATradeWithoutAPriceOffersNothing)
{
    const LONG kessa = AddAnimal("Kessa", m_me);
    VlDialogScript script;
    script.OnDialog(Trade(m_lomax, "", IDC_SALE_PRICE));
    // The missing price is confirmed; then no accounting question follows.
    script.OnDialog(Answer(IDYES, "You have not entered a sale price."));
    RecordAnimalSale(Animals().GetRecord(kessa), nullptr);
    Check(script);
    EXPECT_EQ(Link(*Animals().GetRecord(kessa), kAnimalFieldSoldTo), m_lomax);
    EXPECT_EQ(Accounts().m_allocated.GetCount(), 0);
}

} // namespace
