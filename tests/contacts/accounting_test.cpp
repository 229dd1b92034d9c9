// Accounting records: the VAT worked out from a net amount and a rate, the completion of a
// record another part made (kind, invoice number, VAT code, gross), the one rule that makes
// a record an income or an expense, the balances, and the entries older versions wrote.
#include "animals/animal_record.h"
#include "contacts/accounts/accounting_amounts.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"
#include "store/indexes/running_balance.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "lists/items/vat_code.h"
#include "shell/file_header.h"
#include "store/fields/field_table.h"
#include "tests/core/archive_bytes.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A step that answers the program's message box, after checking what it says.
std::function<void(CDialog*)> Answer(int answer, const char* expected, const char* absent = nullptr)
{
    // The step captures the bare pointers, so the texts passed in must outlive the script; string
    // literals do. The fatal checks leave just this step, not the test that queued it.
    return [answer, expected, absent](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        ASSERT_NE(box, nullptr) << expected;
        const std::string text = box->m_strText.GetString();
        EXPECT_NE(text.find(expected), std::string::npos) << text;
        if (absent) {
            EXPECT_EQ(text.find(absent), std::string::npos) << text;
        }
        // Ending the box comes last because the modal call that raised it returns to the code
        // under test with this answer.
        box->EndDialog(answer);
    };
}

using Bytes = std::vector<BYTE>;

// The static initialiser runs once per process, however many tests ask for the table. Animals and
// contacts are registered before accounting, whose registration takes the addresses of both their
// tables.
const CFieldTable& Kind()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        RegisterAnimalKind();
        RegisterContactKind();
        RegisterAccountingKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
        return true;
    }();
    (void)done;
    return GetAccountingFieldTable();
}

// Makes a record that belongs to no register or document, enough for the tests of amounts and
// layouts. The type is registered before the record is constructed, and its field slots are set up
// before a field is touched.
std::unique_ptr<CAccountingRecord> NewRecord()
{
    Kind();
    auto record = std::make_unique<CAccountingRecord>();
    record->InitFieldSlots();
    return record;
}

// Turns a literal such as "-10.00" into an amount. The given mark is set by hand, so that "0.00"
// counts as an entered zero and not as an absent value. A text that does not parse fails the test
// but still returns a value.
CurrencyValue Amount(const char* text)
{
    CurrencyValue value;
    EXPECT_TRUE(value.Parse(text, "X.Y", "-X.Y")) << text;
    value.given = 1;
    return value;
}

// Keeps an amount that is not given apart from a zero, which prints as "0.00".
std::string Text(const CurrencyValue& value)
{
    return value.IsGiven() ? std::string(value.Format("X.Y", "-X.Y").GetString()) : std::string("(not set)");
}

// Asks the record first, since GetCurrencyOr would hide an unset field behind its default. The
// tests depend on the difference: a zero-rated VAT column reads "0.00", a cleared one "(not set)".
std::string Column(CRecord& record, int id)
{
    if (record.IsFieldNotSet(id))
        return "(not set)";
    return Text(record.GetCurrencyOr(id, CurrencyValue()));
}

// A database's accounting settings and VAT codes, as the completion sees them.
struct Books {
    AccountingSettings settings;
    CVatCodeList codes;
    int numbersTaken = 0;
    // The context points into this object and copies nothing, so the Books must outlive it, and a
    // number taken during completion shows up in settings.nextNumber. The callback captures
    // nothing; it finds its Books again through the owner pointer.
    AccountingContext Context()
    {
        AccountingContext context;
        context.settings = &settings;
        context.vatCodes = &codes;
        context.owner = this;
        context.numberTaken = [](void* owner) { ++static_cast<Books*>(owner)->numbersTaken; };
        return context;
    }
    // The default codes supply what the tests expect later: "S" at 17.5%, "N" at 0%, and the item
    // named "Standard" that one test removes.
    Books() { codes.FillDefaults(nullptr); }
};

// Checks the rounding of CalculateVatAmount alone, without a record or settings.
TEST(AccountingVat, WorkedOutFromTheNetAmount)
{
    struct Case {
        const char* net;
        const char* rate;
        const char* vat;
    };
    // The 0.03 row is the one that needs the added half: 15% of 0.03 is 0.0045 and would round to
    // 0.00, while 0.00525 rounds to 0.01. The 0.02 row stays under the limit even with it, as
    // 17.5% of 0.025 is 0.004375.
    const Case cases[] = {
        {"10.00", "17.5", "1.75"},
        // Half a hundredth goes on the net amount first: 15% of 0.035 is 0.00525.
        {"0.03", "15", "0.01"},
        {"-10.00", "17.5", "-1.75"},
        // 17.5% of 5.695 is 0.996625: 100 hundredths carry into the units.
        {"5.69", "17.5", "1.00"},
        {"0.02", "17.5", "0.00"},
        {"100.00", "0", "0.00"},
        {"200.00", "20", "40.00"},
    };
    for (const Case& c : cases) {
        DecimalValue rate;
        ASSERT_TRUE(rate.Parse(c.rate));
        const CurrencyValue vat = CalculateVatAmount(Amount(c.net), rate);
        EXPECT_EQ(Text(vat), c.vat) << c.net << " at " << c.rate;
    }
    DecimalValue rate;
    rate.Parse("17.5");
    // The result is a given zero; an amount that was not given would print as "(not set)" here.
    EXPECT_EQ(Text(CalculateVatAmount(CurrencyValue(), rate)), "0.00") << "a net amount not given counts as nothing";
}

// Completes two incomes against the same Books, so the second also shows whether the counter left
// by the first is disturbed.
TEST(AccountingVat, CompletingAnIncomeWithVat)
{
    Books books;
    // This flag switches VAT on; the tests that leave it alone get the treatment without VAT.
    // Automatic numbering is not set here, so the test also relies on it being on by default.
    books.settings.flag = TRUE;
    books.settings.nextNumber = 41;
    auto r = NewRecord();
    r->SetCurrency(kAcctFieldNetIncome, Amount("5.69"));
    r->SetTextField(kAcctFieldNum, "old");
    RecalculateAccountingAmounts(*r, 0, books.Context());
    // VAT on 5.69 is 1.00, as in the table of the first test, and gross is net plus VAT: 5.69 +
    // 1.00 = 6.69.
    EXPECT_EQ(Column(*r, kAcctFieldVatIncome), "1.00");
    EXPECT_EQ(Column(*r, kAcctFieldGrossIncome), "6.69");
    EXPECT_EQ(r->GetIntOr(kAcctFieldIsExpense, -1), 0);
    EXPECT_STREQ(r->GetTextOr(kAcctFieldVatCode, "").GetString(), "S");
    EXPECT_STREQ(r->GetTextOr(kAcctFieldVatRate, "").GetString(), "17.5%");
    EXPECT_STREQ(r->GetTextOr(kAcctFieldNum, "").GetString(), "41") << "a fresh number replaces the old";
    // The record gets the number that was next, 41, and the counter then moves on by one. The
    // callback fires once for it, which is how an owner learns that its settings have changed.
    EXPECT_EQ(books.settings.nextNumber, 42);
    EXPECT_EQ(books.numbersTaken, 1);
    // No date paid was set, so the completion writes an explicit 0 and does not leave the field
    // unset.
    EXPECT_EQ(r->GetIntOr(kAcctFieldPaid, -1), 0);

    // The prize money's way: no number, the "Not Registered" code.
    auto prize = NewRecord();
    prize->SetCurrency(kAcctFieldNetIncome, Amount("10.00"));
    prize->SetDate(kAcctFieldDatePaid, DateValue(2025, 3, 1));
    // The two flags are independent bits: one holds back the number, the other picks code "N"
    // although VAT is on. VAT is still worked out at that code's rate, which gives a set 0.00 and
    // a gross equal to net.
    RecalculateAccountingAmounts(*prize, kRecalcNoInvoiceNumber | kRecalcNotRegisteredCode, books.Context());
    EXPECT_STREQ(prize->GetTextOr(kAcctFieldVatCode, "").GetString(), "N");
    EXPECT_EQ(Column(*prize, kAcctFieldVatIncome), "0.00");
    EXPECT_EQ(Column(*prize, kAcctFieldGrossIncome), "10.00");
    EXPECT_TRUE(prize->IsFieldNotSet(kAcctFieldNum));
    EXPECT_EQ(books.settings.nextNumber, 42);
    EXPECT_EQ(prize->GetIntOr(kAcctFieldPaid, -1), 1);
}

// The sign of the net amount carries through to VAT and gross: -10.00 gives -1.75 and -11.75. A
// negative net expense is still an expense, because the kind hangs on net income, which is not set
// here.
TEST(AccountingVat, AnExpenseWithNegativeNet)
{
    Books books;
    books.settings.flag = TRUE;
    auto r = NewRecord();
    r->SetCurrency(kAcctFieldNetExpense, Amount("-10.00"));
    RecalculateAccountingAmounts(*r, 0, books.Context());
    EXPECT_EQ(Column(*r, kAcctFieldVatExpense), "-1.75");
    EXPECT_EQ(Column(*r, kAcctFieldGrossExpense), "-11.75");
    EXPECT_EQ(r->GetIntOr(kAcctFieldIsExpense, -1), 1);
    EXPECT_TRUE(r->IsFieldNotSet(kAcctFieldNum)) << "an expense takes no invoice number";
    // The counter starts at 1 by default and an expense leaves it there.
    EXPECT_EQ(books.settings.nextNumber, 1);
}

// The record starts with a stale VAT of 3.00. Gross must come out as 50.00 and not 53.00, and the
// old VAT must be cleared, not set to zero.
TEST(AccountingVat, WithVatOffGrossIsNetAndTheCodeIsN)
{
    Books books;
    auto r = NewRecord();
    r->SetCurrency(kAcctFieldNetIncome, Amount("50.00"));
    r->SetCurrency(kAcctFieldVatIncome, Amount("3.00"));
    RecalculateAccountingAmounts(*r, 0, books.Context());
    EXPECT_EQ(Column(*r, kAcctFieldGrossIncome), "50.00");
    EXPECT_EQ(Column(*r, kAcctFieldVatIncome), "(not set)");
    EXPECT_STREQ(r->GetTextOr(kAcctFieldVatCode, "").GetString(), "N");
    EXPECT_STREQ(r->GetTextOr(kAcctFieldVatRate, "").GetString(), "0%");
}

// VAT is on but the code it would use by default is gone. The completion reports this in a message
// box and carries on, with gross taken from net and VAT left unset.
TEST(AccountingVat, AMissingStandardCodeLeavesGrossAsNet)
{
    Books books;
    books.settings.flag = TRUE;
    books.codes.RemoveItem("Standard");
    auto r = NewRecord();
    r->SetCurrency(kAcctFieldNetExpense, Amount("20.00"));
    VlEnsureGuiEngine();
    VlDialogScript script;
    // The answer has to be queued before the completion runs, since the message box is modal and
    // would otherwise wait with nobody to close it.
    script.OnDialog(Answer(IDOK, "Cannot find default VAT code"));
    RecalculateAccountingAmounts(*r, 0, books.Context());
    // The streamed front() is evaluated only when the check fails, so an empty error list is never
    // read.
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done()) << "reported once";
    EXPECT_EQ(Column(*r, kAcctFieldGrossExpense), "20.00");
    EXPECT_EQ(Column(*r, kAcctFieldVatExpense), "(not set)");
}

// Amounts left over from an earlier net must not survive once the net is gone; both columns become
// unset and not zero.
TEST(AccountingVat, NoNetAmountClearsGrossAndVat)
{
    Books books;
    books.settings.flag = TRUE;
    auto r = NewRecord();
    r->SetCurrency(kAcctFieldGrossExpense, Amount("20.00"));
    r->SetCurrency(kAcctFieldVatExpense, Amount("2.00"));
    RecalculateAccountingAmounts(*r, 0, books.Context());
    EXPECT_EQ(Column(*r, kAcctFieldGrossExpense), "(not set)");
    EXPECT_EQ(Column(*r, kAcctFieldVatExpense), "(not set)");
}

// One rule everywhere: a net income that is not set, or is zero, makes an expense.
TEST(AccountingKindRule, NetIncomeDecidesTheKind)
{
    struct Case {
        const char* netIncome; // null: not set
        int isExpense;
    };
    // The test is against zero and not for a positive sign, so -5.00 is still an income, while an
    // entered 0.00 counts like no amount at all.
    const Case cases[] = {{nullptr, 1}, {"0.00", 1}, {"0.01", 0}, {"-5.00", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.netIncome ? c.netIncome : "not set");
        // Through the derived fields a stored record keeps.
        auto r = NewRecord();
        // The flag starts at the wrong value, so the check passes only if the update really
        // overwrites it.
        r->SetFlagField(kAcctFieldIsExpense, 1 - c.isExpense);
        if (c.netIncome)
            r->SetCurrency(kAcctFieldNetIncome, Amount(c.netIncome));
        UpdateAccountingDerivedFields(*r);
        EXPECT_EQ(r->GetIntOr(kAcctFieldIsExpense, -1), c.isExpense);
        // Through the completion, which also gives incomes their numbers.
        Books books;
        auto s = NewRecord();
        if (c.netIncome)
            s->SetCurrency(kAcctFieldNetIncome, Amount(c.netIncome));
        RecalculateAccountingAmounts(*s, 0, books.Context());
        EXPECT_EQ(s->GetIntOr(kAcctFieldIsExpense, -1), c.isExpense);
        // Both sides are booleans: the number must be missing for an expense and present for an
        // income.
        EXPECT_EQ(s->IsFieldNotSet(kAcctFieldNum), c.isExpense == 1);
    }
}

// The paid flag cannot be set on its own, as each update derives it again from the date paid. The
// entry date is filled in only while it is unset.
TEST(AccountingKindRule, PaidFollowsTheDatePaidAndTheEntryIsStamped)
{
    auto r = NewRecord();
    r->SetFlagField(kAcctFieldPaid, 1);
    UpdateAccountingDerivedFields(*r);
    EXPECT_EQ(r->GetIntOr(kAcctFieldPaid, -1), 0) << "paid without a date";
    EXPECT_FALSE(r->IsFieldNotSet(kAcctFieldDateEntered));
    r->SetDate(kAcctFieldDatePaid, DateValue(2025, 2, 17));
    UpdateAccountingDerivedFields(*r);
    EXPECT_EQ(r->GetIntOr(kAcctFieldPaid, -1), 1);
    // A date well in the past makes a second stamping visible, since the current date would
    // replace it.
    r->SetDate(kAcctFieldDateEntered, DateValue(2020, 1, 1));
    UpdateAccountingDerivedFields(*r);
    EXPECT_EQ(r->GetDateOr(kAcctFieldDateEntered, DateValue()).Compare(DateValue(2020, 1, 1)), 0)
        << "a set entry date stays";
}

// A number is taken only when the setting is on and the flag does not forbid it. Then "kept" gives
// way to "7" and the counter goes to 8; in the other two rows both the text and the counter stay
// as they were.
TEST(AccountingNumbering, OnAndOff)
{
    struct Case {
        BOOL autoNumber;
        int flags;
        const char* num;
        LONG next;
    };
    const Case cases[] = {
        {TRUE, 0, "7", 8},
        {TRUE, kRecalcNoInvoiceNumber, "kept", 7},
        {FALSE, 0, "kept", 7},
    };
    for (const Case& c : cases) {
        Books books;
        books.settings.autoNumber = c.autoNumber;
        books.settings.nextNumber = 7;
        auto r = NewRecord();
        r->SetCurrency(kAcctFieldNetIncome, Amount("1.00"));
        r->SetTextField(kAcctFieldNum, "kept");
        RecalculateAccountingAmounts(*r, c.flags, books.Context());
        EXPECT_STREQ(r->GetTextOr(kAcctFieldNum, "").GetString(), c.num);
        EXPECT_EQ(books.settings.nextNumber, c.next);
    }
}

// Incomes of 75.00 and 70.00 and an expense of 200.00 run to 75.00, 145.00, -55.00.
TEST(AccountingBalances, IncomeLessExpensePerRecord)
{
    // No derived fields are updated on these records, so the balances have to come from the amount
    // columns and not from the income or expense flag.
    auto a = NewRecord();
    a->SetCurrency(kAcctFieldGrossIncome, Amount("75.00"));
    a->SetCurrency(kAcctFieldNetIncome, Amount("70.00"));
    auto b = NewRecord();
    b->SetCurrency(kAcctFieldGrossIncome, Amount("70.00"));
    auto c = NewRecord();
    c->SetCurrency(kAcctFieldGrossExpense, Amount("200.00"));
    c->SetCurrency(kAcctFieldVatExpense, Amount("29.79"));
    CurrencyValue running = CurrencyValue::GivenZero();
    std::vector<std::string> shown;
    for (CRecord* r : {static_cast<CRecord*>(a.get()), static_cast<CRecord*>(b.get()), static_cast<CRecord*>(c.get())}) {
        running = AddCurrencyAmounts(running, GetAccountingBalance(*r, kAcctBalanceGross));
        shown.push_back(Text(running));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"75.00", "145.00", "-55.00"}));
    EXPECT_EQ(Text(GetAccountingBalance(*a, kAcctBalanceNet)), "70.00");
    // An expense counts against the balance: nothing on the income side less 29.79 gives -29.79.
    EXPECT_EQ(Text(GetAccountingBalance(*c, kAcctBalanceVat)), "-29.79");
    EXPECT_EQ(Text(GetAccountingBalance(*b, kAcctBalanceVat)), "0.00") << "unset columns read as nothing";
    EXPECT_STREQ(AccountingBalanceName(kAcctBalanceGross).GetString(), "GrossBalance");
    EXPECT_STREQ(AccountingBalanceName(2).GetString(), "VATBalance");
    // A kind past the last one gives an empty name.
    EXPECT_STREQ(AccountingBalanceName(3).GetString(), "");
    EXPECT_STREQ(AccountingBalanceCaption(kAcctBalanceNet).GetString(), "Net Balance");
}

// Several of these values are relied on elsewhere in the tests: the record type is the first byte
// of every readable hand-built entry, layout 3 being current makes 0 to 2 the older ones, and
// register index 7 fixes where the test document attaches its accounts.
TEST(AccountingKind, SettingsOfTheType)
{
    const CFieldTable& t = Kind();
    EXPECT_STREQ(t.m_strTypeKey.GetString(), "Acct");
    EXPECT_EQ(t.m_byRecordType, 0xA0);
    EXPECT_EQ(t.m_byCurrentLayout, 3);
    EXPECT_EQ(t.m_byFlagByteLimit, 1);
    EXPECT_EQ(t.m_nRegisterIndex, 7);
    EXPECT_EQ(t.m_nReferenceField, 301);
    EXPECT_EQ(t.m_nIconId, 1550u);
    EXPECT_EQ(t.m_nGoToCommand, 35224u);
    EXPECT_STREQ(t.m_strSingular.GetString(), "accounting record");
    EXPECT_STREQ(t.m_strPlural.GetString(), "accounting records");
    CString caption;
    for (const char* name : {"VivezudShortTitledName", "ContactFullName", "LicUserFullName", "LicUserAddress",
                             "NetIncome", "VATCode", "DatePaid"})
        EXPECT_TRUE(t.m_fieldCaptions.Lookup(name, caption)) << name;
}

// Copies a field list into a vector, so that one comparison covers both members and order and a
// failure prints them.
std::vector<int> Ids(const CFieldIdList& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetAt(i));
    return out;
}

// Order matters as much as membership, because an entry stores presence bits and values by
// position. A changed list would make old entries read into the wrong fields. The current layout
// and unknown ones give empty lists here.
TEST(AccountingLayouts, FieldListsOfTheOlderLayouts)
{
    auto r = NewRecord();
    EXPECT_EQ(Ids(r->GetLayoutLinkFields(0)), (std::vector<int>{299, 300}));
    EXPECT_EQ(Ids(r->GetLayoutLinkFields(1)), (std::vector<int>{299, 300, 317}));
    EXPECT_EQ(Ids(r->GetLayoutFlagFields(2)), (std::vector<int>{310, 312, 383, 384, 385, 386, 387}));
    EXPECT_EQ(Ids(r->GetLayoutTextFields(1)), (std::vector<int>{301, 303, 302, 313, 314, 2, 3, 4, 5}));
    EXPECT_EQ(Ids(r->GetLayoutTextFields(2)), (std::vector<int>{301, 303, 302, 313, 314, 2, 3, 4, 5, 376, 377}));
    EXPECT_EQ(Ids(r->GetLayoutTimeFields(0)), (std::vector<int>{316}));
    EXPECT_EQ(Ids(r->GetLayoutCurrencyFields(2)),
              (std::vector<int>{304, 305, 306, 307, 308, 309, 388, 389, 390, 391, 392}));
    EXPECT_EQ(Ids(r->GetLayoutIntFields(1)), std::vector<int>{});
    EXPECT_EQ(Ids(r->GetLayoutIntFields(2)), (std::vector<int>{393, 394, 395, 396, 397}));
    for (int layout : {3, 4, 255})
        EXPECT_EQ(r->GetLayoutTextFields(BYTE(layout)).GetCount(), 0) << layout;
}

// Entries made byte by byte. Groups in order: flags (two bits each: 10 yes, 01 no), then
// per group a presence bit a field and the present values; layout 2 and later carry a
// flag byte after the layout and an integer group.
TEST(AccountingLayouts, HandBuiltEntriesOfEachOlderLayout)
{
    // Layout 0: IsExpense yes, Paid no; 9 texts, 3 dates, 1 time, 6 amounts, 2 links, all absent.
    const Bytes v0 = {0xA0, 0x00, 0x90, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Nine bytes: type, layout and flags, then two for the texts and one each for dates, time,
    // amounts and links. The flag byte 0x90 begins with the pairs 10 and 01, so the first flag is
    // yes and the second no.
    auto r0 = NewRecord();
    ASSERT_TRUE(r0->UnpackEntry(nullptr, v0.data(), DWORD(v0.size())));
    EXPECT_EQ(r0->GetIntOr(kAcctFieldIsExpense, -1), 1);
    EXPECT_EQ(r0->GetIntOr(kAcctFieldPaid, -1), 0);
    EXPECT_TRUE(r0->IsFieldNotSet(kAcctFieldUser));

    // Layout 1: the same with three links; layout 0's bytes are one short for it.
    const Bytes v1 = {0xA0, 0x01, 0x60, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // 0x60 begins with the pairs 01 and 10, the reverse of the entry above, so a reader that
    // ignored the bits could not pass both.
    auto r1 = NewRecord();
    ASSERT_TRUE(r1->UnpackEntry(nullptr, v1.data(), DWORD(v1.size())));
    EXPECT_EQ(r1->GetIntOr(kAcctFieldIsExpense, -1), 0);
    EXPECT_EQ(r1->GetIntOr(kAcctFieldPaid, -1), 1);
    EXPECT_TRUE(r1->IsFieldNotSet(383)) << "no user flags before layout 2";

    // Layout 2: flag byte; seven flags (two bytes), the first user flag yes; 11 texts (two
    // bytes), 8 dates, 1 time, 11 amounts (two bytes), 3 links, 5 counts with the first 9.
    const Bytes v2 = {0xA0, 0x02, 0x01, 0xA8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x09};
    // 0xA8 begins with three pairs of 10: the two flags known from before and then field 383. In
    // the integer group 0x80 marks the first field, 393, as present and 0x09 is its value.
    auto r2 = NewRecord();
    ASSERT_TRUE(r2->UnpackEntry(nullptr, v2.data(), DWORD(v2.size())));
    EXPECT_EQ(r2->GetIntOr(kAcctFieldIsExpense, -1), 1);
    EXPECT_EQ(r2->GetIntOr(kAcctFieldPaid, -1), 1);
    EXPECT_EQ(r2->GetIntOr(383, -1), 1);
    EXPECT_EQ(r2->GetIntOr(393, -1), 9);

    // Cut short, or read as a later layout, they do not read.
    for (const Bytes& bad : {Bytes(v0.begin(), v0.end() - 1), Bytes{0xA0, 0x05, 0x01, 0x00}, Bytes{0xA1, 0x00}}) {
        // Each bad entry gets a new record, so nothing a failed read leaves behind can affect the
        // next. The three cases are a missing last byte, a layout above the current one and a
        // different type byte.
        auto r = NewRecord();
        EXPECT_FALSE(r->UnpackEntry(nullptr, bad.data(), DWORD(bad.size())));
    }
}

// A database of the registers the accounting views reach: contacts, animals and, at its
// place, the accounting register.
class CBooksDoc : public CDatabaseDoc {
public:
    // Without the standard indexes the registers are to be read from a saved form.
    explicit CBooksDoc(bool standardIndexes = true)
    {
        // The tables used below must be registered before this constructor runs; the fixture calls
        // Kind() first for that.
        InstallRegisterPartsPersistence();
        AttachRegister(m_contacts, GetContactFieldTable());
        AttachRegister(m_animals, GetAnimalFieldTable());
        // Registers take their places in the order they are attached. Contacts and animals come
        // first and five fillers follow, so the accounts land at index 7, the one their field
        // table names.
        for (CRecordRegister& reg : m_unused)
            AttachRegister(reg, GetContactFieldTable());
        AttachRegister(m_accounts, GetAccountingFieldTable());
        // Skipped when a saved register is to be loaded, so that the views found afterwards can
        // only come from the saved form.
        if (standardIndexes)
            CreateStandardIndexes();
    }
    // The destructor body runs before the members are destroyed, so the paging file is closed
    // while the registers still exist.
    ~CBooksDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Books Test File"; }
    CRecordRegister m_contacts, m_animals;
    CRecordRegister m_unused[5];
    CRecordRegister m_accounts;
};

// Runs the balance tests on a new document for each test. Add enters records through the
// document's change cycle, and Balances reads a view back as text, top to bottom.
class AccountingListTest : public ::testing::Test {
protected:
    // The directory exists and TEMP points to it before the document is made, so temporary files
    // that follow TEMP go under the tests' own directory.
    void SetUp() override
    {
        Kind();
        VlEnsureGuiEngine();
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "books";
        std::filesystem::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        doc = std::make_unique<CBooksDoc>();
    }
    void TearDown() override
    {
        // The document goes first, while TEMP is still set as it was during its life.
        doc.reset();
        unsetenv("TEMP");
    }
    // One record on that day: gross, net and VAT of its side (null: not set).
    DWORD Add(int day, bool income, const char* gross, const char* net = nullptr, const char* vat = nullptr)
    {
        // Each record is entered in a change of its own, so the views are up to date after every
        // call. A null net takes the gross amount; only a null VAT leaves its column unset.
        doc->BeginChanges(kChangeInteractive);
        CRecord* r = doc->m_accounts.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetDate(kAcctFieldDate, DateValue(2025, 1, day));
        r->SetCurrency(income ? kAcctFieldGrossIncome : kAcctFieldGrossExpense, Amount(gross));
        r->SetCurrency(income ? kAcctFieldNetIncome : kAcctFieldNetExpense, Amount(net ? net : gross));
        if (vat)
            r->SetCurrency(income ? kAcctFieldVatIncome : kAcctFieldVatExpense, Amount(vat));
        // The number is read before the record is handed to ApplyRecordChange, and the pointer is
        // not used after that.
        const DWORD n = DWORD(r->m_nRecordNumber);
        doc->m_accounts.ApplyRecordChange(r);
        doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // A missing view gives an empty list, which fails the caller's comparison instead of stopping
    // the run. A position without a balance shows as "none", so it cannot pass for zero.
    std::vector<std::string> Balances(const char* key)
    {
        CRecordIndex* index = doc->m_accounts.GetIndex(key);
        std::vector<std::string> out;
        if (!index)
            return out;
        for (LONG p = 0; p < index->GetCount(); ++p) {
            CurrencyValue value;
            out.push_back(GetRunningBalance(*index, p, value) ? Text(value) : "none");
        }
        return out;
    }
    std::unique_ptr<CBooksDoc> doc;
};

// The records are entered out of date order on purpose: days 10, 2 and 5 must still read 75.00,
// 145.00, -55.00.
TEST_F(AccountingListTest, TheGrossBalanceRunsDownTheDateOrder)
{
    Add(10, false, "200.00");
    Add(2, true, "75.00");
    Add(5, true, "70.00");
    EXPECT_EQ(Balances(""), (std::vector<std::string>{"75.00", "145.00", "-55.00"}));
    CurrencyValue last;
    ASSERT_TRUE(GetRunningBalance(*doc->m_accounts.GetIndex(""), 2, last));
    EXPECT_TRUE(last.IsNegative());
    // A record entered above the others moves every balance below it.
    Add(1, true, "6.69", "5.69", "1.00");
    // The new first record adds its own amount to each later balance: 75.00 becomes 81.69 in gross
    // and 80.69 in net. It is the only one with VAT, so the VAT column stays at 1.00 all the way
    // down.
    EXPECT_EQ(Balances(""), (std::vector<std::string>{"6.69", "81.69", "151.69", "-48.31"}));
    EXPECT_EQ(Balances("bydatenet"), (std::vector<std::string>{"5.69", "80.69", "150.69", "-49.31"}));
    EXPECT_EQ(Balances("bydatevat"), (std::vector<std::string>{"1.00", "1.00", "1.00", "1.00"}));
}

// Each of the twelve views ends on the register's own total of its balance, summed by hand.
TEST_F(AccountingListTest, EveryViewEndsOnTheHandSummedTotal)
{
    Add(3, true, "117.50", "100.00", "17.50");
    Add(4, false, "11.75", "10.00", "1.75");
    Add(7, true, "45.00");
    Add(9, false, "232.20");
    Add(12, false, "0.35", "0.30", "0.05");
    // Gross: 117.50 - 11.75 + 45.00 - 232.20 - 0.35 = -81.80
    // Net:   100.00 - 10.00 + 45.00 - 232.20 - 0.30 = -97.50
    // VAT:    17.50 -  1.75 - 0.05                 =  15.70
    const struct {
        // A null total marks the view whose rows are not checked, only the kind of its balance.
        const char* key;
        const char* total;
    } views[] = {{"", "-81.80"},           {"bydatenet", "-97.50"},        {"bydatevat", "15.70"},
                 {"bypaiddatevat", "15.70"}, {"byanimal", "-97.50"},         {"bypayee", "-97.50"},
                 {"bycategory", "-97.50"}, {"subset", nullptr},            {"s-ac-all-byanimal", "-81.80"},
                 {"s-ac-all-bypayee", "-81.80"}, {"bycreationdate", "-97.50"}, {"byupdatedate", "-97.50"}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.key);
        CRecordIndex* index = doc->m_accounts.GetIndex(view.key);
        ASSERT_NE(index, nullptr);
        if (!view.total) {
            EXPECT_EQ(GetIndexBalanceKind(*index), kAcctBalanceGross);
            continue;
        }
        const std::vector<std::string> balances = Balances(view.key);
        // Every view with a total must hold all five records, though none has an animal, payee,
        // category or date paid. The size is checked before back(), which needs a list that is not
        // empty.
        ASSERT_EQ(balances.size(), 5u);
        // The last balance does not depend on the order of the rows, so one hand-made sum serves
        // views sorted in different ways.
        EXPECT_EQ(balances.back(), view.total);
    }
}

// Each view's balance is saved with it and read back with it: a register opened from its
// saved form shows the same balances, though no standard view was made for it.
TEST_F(AccountingListTest, TheBalanceOfEachViewIsReadBackWithIt)
{
    Add(3, true, "117.50", "100.00", "17.50");
    Add(4, false, "11.75", "10.00", "1.75");
    Add(7, true, "45.00");
    // Only the accounting register is saved, not the whole document, and the same call reads it
    // back below.
    const std::vector<BYTE> saved = SaveToBytes([&](CArchive& ar) { doc->m_accounts.Serialize(ar); });
    doc.reset();

    // Made without standard views, so a balance that was not saved with its view could not appear
    // here.
    doc = std::make_unique<CBooksDoc>(false);
    LoadFromBytes(saved, [&](CArchive& ar) { doc->m_accounts.Serialize(ar); });
    // Gross: 117.50, 117.50 - 11.75 = 105.75, + 45.00 = 150.75; net: 100.00, 90.00, 135.00;
    // VAT: 17.50, 17.50 - 1.75 = 15.75, 15.75.
    EXPECT_EQ(Balances(""), (std::vector<std::string>{"117.50", "105.75", "150.75"}));
    EXPECT_EQ(Balances("bydatenet"), (std::vector<std::string>{"100.00", "90.00", "135.00"}));
    EXPECT_EQ(Balances("bydatevat"), (std::vector<std::string>{"17.50", "15.75", "15.75"}));
    // A later view keeps its own balance too.
    CRecordIndex* created = doc->m_accounts.GetIndex("bycreationdate");
    ASSERT_NE(created, nullptr);
    // This view runs on net while the main one runs on gross, so a reader that gave every view the
    // same kind would be caught.
    EXPECT_EQ(GetIndexBalanceKind(*created), kAcctBalanceNet);
}

} // namespace
