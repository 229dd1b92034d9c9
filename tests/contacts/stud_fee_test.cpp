// The stud-fee offer after a mating is stored: when it is made (a new mating with a fee, a
// changed fee, the user's animal on one side), when it is not (no fee, no owner of the
// user's, a bulk change, an unchanged fee), what the offered record holds, the contacts'
// stud marks, and the accounting record itself: kept when accepted, nothing stored when
// declined.
#include "animals/animal_record.h"
#include "breeding/mating_record.h"
#include "breeding/stud_fee_handler.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/accounts/accounts_install.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/registers/accounting_offer.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

// A step that answers the program's message box, after checking what it says.
std::function<void(CDialog*)> Answer(int answer, const char* expected, const char* absent = nullptr)
{
    // The step runs later, when the box opens, and holds only the pointers it was given, so the
    // texts must outlive the script; the callers pass literals.
    return [answer, expected, absent](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        // A failed ASSERT leaves only this step, not the test, so callers also look at the script
        // or at what was stored.
        ASSERT_NE(box, nullptr) << expected;
        const std::string text = box->m_strText.GetString();
        EXPECT_NE(text.find(expected), std::string::npos) << text;
        // A text given as absent must not occur in the box, which tells the short form of a
        // question from the longer one.
        if (absent) {
            EXPECT_EQ(text.find(absent), std::string::npos) << text;
        }
        box->EndDialog(answer);
    };
}

// The number used here for no record: AddAnimal sets no owner when given it, and the fixture's
// record numbers start with it.
constexpr DWORD N = 0x100000;

// A small document with the registers that a stud fee involves: contacts, animals, matings and
// accounts. The registers are members, so they live exactly as long as the document.
class CStudFeeDoc : public CDatabaseDoc {
public:
    CStudFeeDoc()
    {
        InstallRegisterPartsPersistence();
        // In register order, so that the types find each other by number.
        AttachRegister(m_contacts, GetContactFieldTable());
        AttachRegister(m_animals, GetAnimalFieldTable());
        AttachRegister(m_matings, GetMatingFieldTable());
        // These four only take up places. After three registers they fill the fourth to the
        // seventh, so that the accounts come eighth; without them the accounts would be found
        // under the wrong number. The contact table serves merely because each register needs one.
        for (CRecordRegister& reg : m_unused)
            AttachRegister(reg, GetContactFieldTable());
        AttachRegister(m_accounts, GetAccountingFieldTable());
        CreateStandardIndexes();
    }
    // The paging file is closed here because the body of this destructor runs before the register
    // members are destroyed.
    ~CStudFeeDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Stud Fee Test File"; }

    CRecordRegister m_contacts, m_animals, m_matings;
    CRecordRegister m_unused[4];
    CRecordRegister m_accounts;
};

std::vector<AccountingOffer> g_offers;
// What RecordOffer answers. FALSE plays a user who cancels the entry of the accounting record;
// SetUp puts it back to TRUE.
BOOL g_accept = TRUE;

// Stands in for the maker of accounting records: it keeps a copy of the offer and shows no dialog.
// The answer decides whether the mating is then marked as dealt with.
BOOL RecordOffer(CRegisterSet&, const AccountingOffer& offer, CWnd*)
{
    g_offers.push_back(offer);
    return g_accept;
}

// Turns a text such as "5.69" into an amount. The given mark is set whatever the text says, so "0"
// also makes an amount that counts as given, unlike a fee that is never set.
CurrencyValue Money(const char* text)
{
    CurrencyValue v;
    v.Parse(text, "X.Y", "-X.Y");
    v.given = 1;
    return v;
}

// Gives each test a new document with two owners, one of them the user, and a male and a female
// animal for each, so that any pairing of the user's and the other's animals can be mated.
class StudFeeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The kinds are registered once for the whole run, as the tables are shared by all tests.
        // Contacts and animals come first because the matings and the accounts are given their
        // tables.
        static const bool registered = [] {
            InstallDefaultVocabulary();
            RegisterContactKind();
            RegisterAnimalKind();
            RegisterMatingKindWith(&GetAnimalFieldTable());
            RegisterAccountingKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
            return true;
        }();
        (void)registered;
        VlEnsureGuiEngine();
        // VELLORY_TEST_TMP must be set for these tests, as there is no other directory to fall
        // back on. TEMP is pointed below it before the document is made.
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "studfee";
        std::filesystem::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        g_offers.clear();
        g_accept = TRUE;
        // Set before any mating is stored, so that an offer ends in g_offers and not in an entry
        // dialog.
        SetAccountingOfferMaker(&RecordOffer);
        m_doc = std::make_unique<CStudFeeDoc>();
        // The contacts come before the animals, which link to them by record number. The 1 marks
        // Hartley as the user; Lomax is the other party.
        me = AddContact("Hartley", 1);
        other = AddContact("Lomax", 0);
        myMale = AddAnimal("Jasper", 0, me);
        myFemale = AddAnimal("Bramble", 1, me);
        theirMale = AddAnimal("Rufus", 0, other);
        theirFemale = AddAnimal("Poppy", 1, other);
    }
    void TearDown() override
    {
        // The document goes first, while TEMP and the offer maker are still as they were when it
        // was in use.
        m_doc.reset();
        SetAccountingOfferMaker(nullptr);
        unsetenv("TEMP");
    }

    DWORD AddContact(const char* surname, LONG isUser)
    {
        m_doc->BeginChanges(kChangeInteractive);
        CRecord* r = m_doc->m_contacts.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kContactFieldSurname, surname);
        r->SetFlagField(kContactFieldIsUserContact, isUser);
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_doc->m_contacts.ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // Stores an animal and returns its number. Sex is 0 for a male and 1 for a female, as the
    // calls in SetUp show.
    DWORD AddAnimal(const char* name, LONG sex, DWORD owner)
    {
        m_doc->BeginChanges(kChangeInteractive);
        CRecord* r = m_doc->m_animals.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        r->SetFlagField(kAnimalFieldSex, sex);
        if (owner != N)
            r->SetLink(kAnimalFieldOwner, owner);
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_doc->m_animals.ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // Stores a mating and returns its number. The questions about the fee come up within this
    // call, so a test sets up its script first. A null fee or costs leaves the field unset, and
    // the kind of change is passed on because a bulk change must make no offer.
    DWORD AddMating(DWORD father, DWORD mother, const char* fee, const char* costs, DWORD kind = kChangeInteractive)
    {
        m_doc->BeginChanges(kind);
        CRecord* r = m_doc->m_matings.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetLink(kMatingFieldFather, father);
        r->SetLink(kMatingFieldMother, mother);
        r->SetDate(kMatingFieldStartDate, DateValue(2025, 3, 1));
        // The tag comes back at the end of the offer's description, as in "Mating with Poppy;
        // 2nd".
        r->SetTextField(kMatingFieldTag, "2nd");
        if (fee)
            r->SetCurrency(kMatingFieldFee, Money(fee));
        if (costs)
            r->SetCurrency(kMatingFieldCosts, Money(costs));
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_doc->m_matings.ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // Changes a stored mating. With a null fee it writes another field instead, so that there is a
    // real change to store while the charge stays the same.
    void ChangeFee(DWORD n, const char* fee, DWORD kind = kChangeInteractive)
    {
        m_doc->BeginChanges(kind);
        CRecord* clone = m_doc->m_matings.BeginRecordChange(LONG(n));
        if (fee)
            clone->SetCurrency(kMatingFieldFee, Money(fee));
        else
            clone->SetTextField(kMatingFieldReasonForCosts, "touched");
        m_doc->m_matings.StoreRecord(clone);
        m_doc->CommitChanges(TRUE, nullptr);
    }
    // Reads a number from a stored record: -1 means that the field has no value and -2 that there
    // is no such record. Neither can be taken for a mark of 0 or 1.
    LONG Flag(CRecordRegister& reg, DWORD n, int field)
    {
        const CRecord* r = reg.GetRecord(LONG(n));
        return r ? r->GetIntOr(field, -1) : -2;
    }

    std::unique_ptr<CStudFeeDoc> m_doc;
    DWORD me = N, other = N, myMale = N, myFemale = N, theirMale = N, theirFemale = N;
};

TEST_F(StudFeeTest, TheUsersMaleWithAFeeOffersAnIncomeOnce)
{
    VlDialogScript script;
    // The steps are used in the order given: first whether to add a record, then whether the fee
    // has been paid. Each text is looked for anywhere in the message.
    script.OnDialog(Answer(IDYES, "Do you want to add an accounting record for this stud fee income?"));
    script.OnDialog(Answer(IDYES, "Have you been paid for this mating?"));
    const DWORD m = AddMating(myMale, theirFemale, "120", nullptr);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(g_offers.size(), 1u);
    const AccountingOffer& offer = g_offers[0];
    EXPECT_TRUE(offer.income);
    // The contact is the owner of the other parent and the user the owner of the male, while the
    // animal is the user's own. The description names the other one, Poppy.
    EXPECT_EQ(offer.contact, other);
    EXPECT_EQ(offer.user, me);
    EXPECT_EQ(offer.animal, myMale);
    EXPECT_STREQ(offer.category.GetString(), "Stud Fee Income");
    EXPECT_STREQ(offer.description.GetString(), "Mating with Poppy; 2nd");
    EXPECT_STREQ(offer.net.Format("X.Y", "-X.Y").GetString(), "120.00");
    // The test only requires the date to be set, without saying which day. Yes to the second
    // question must give the same day as the date of payment; No leaves its year at 0, as the next
    // test checks.
    EXPECT_NE(offer.date.year, 0);
    EXPECT_EQ(offer.datePaid.Compare(offer.date), 0);
    EXPECT_EQ(offer.entryFlags, 0xbu);
    EXPECT_EQ(Flag(m_doc->m_matings, m, kMatingFieldStudFeeDealtWith), 1);
    // The mark is put on the other contact, whose female was mated to the user's male.
    EXPECT_EQ(Flag(m_doc->m_contacts, other, kContactFieldUsedYourStuds), 1);

    // A change that leaves the charge alone asks nothing.
    VlDialogScript quiet;
    // The script has no steps, and an empty Seen shows that storing this change opened no dialog.
    ChangeFee(m, nullptr);
    EXPECT_TRUE(quiet.Seen().empty());
    EXPECT_TRUE(quiet.Errors().empty()) << quiet.Errors().front();
    EXPECT_EQ(g_offers.size(), 1u);

    // A raised fee asks again, with the warning and No as the default.
    VlDialogScript again;
    // The mating is marked as dealt with by now, so the question is the one that warns of an
    // earlier record. No ends the matter, so no step for the payment follows.
    again.OnDialog(Answer(IDNO, "appear to have already entered such an accounting record"));
    ChangeFee(m, "130");
    EXPECT_TRUE(again.Errors().empty()) << again.Errors().front();
    EXPECT_TRUE(again.Done());
    EXPECT_EQ(g_offers.size(), 1u) << "a No makes no record";
}

// The decision table: who owns which parent, the charge, and the kind of the change.
TEST_F(StudFeeTest, WhenAnOfferIsMade)
{
    // One row of the table. The parents are pointers to the fixture's members and are followed
    // only when the mating is stored.
    struct Case {
        const char* what;
        DWORD* father;
        DWORD* mother;
        const char* fee;
        const char* costs;
        DWORD kind;
        int offers; // 0 none, 1 income, 2 expense
    };
    const Case cases[] = {
        {"user's male, fee", &myMale, &theirFemale, "50", nullptr, kChangeInteractive, 1},
        {"user's female, costs only", &theirMale, &myFemale, nullptr, "20", kChangeInteractive, 2},
        {"both the user's: income", &myMale, &myFemale, "10", nullptr, kChangeInteractive, 1},
        {"neither the user's", &theirMale, &theirFemale, "10", nullptr, kChangeInteractive, 0},
        {"no fee or costs", &myMale, &theirFemale, nullptr, nullptr, kChangeInteractive, 0},
        {"a zero fee", &myMale, &theirFemale, "0", nullptr, kChangeInteractive, 0},
        {"a bulk change", &myMale, &theirFemale, "50", nullptr, kChangeBulk, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All the cases add their matings to the same document, so the offers are emptied each
        // time to count those of one case alone.
        g_offers.clear();
        VlDialogScript script;
        // A case without an offer gets no steps, so Done holds for it from the start.
        if (c.offers) {
            script.OnDialog(Answer(IDYES, c.offers == 1 ? "stud fee income" : "stud fee expense"));
            // No here does not withdraw the offer; it only leaves the date of payment empty.
            script.OnDialog(Answer(IDNO, c.offers == 1 ? "Have you been paid" : "Have you paid"));
        }
        AddMating(*c.father, *c.mother, c.fee, c.costs, c.kind);
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Done());
        // An ASSERT, because the lines below read the first offer and need it to exist.
        ASSERT_EQ(g_offers.size(), c.offers ? 1u : 0u);
        if (c.offers) {
            EXPECT_EQ(g_offers[0].income, c.offers == 1);
            EXPECT_EQ(g_offers[0].datePaid.year, 0) << "not paid";
            EXPECT_STREQ(g_offers[0].category.GetString(), c.offers == 1 ? "Stud Fee Income" : "Stud Fee Expense");
        }
    }
    // The owners' marks are set even where no offer was made.
    EXPECT_EQ(Flag(m_doc->m_contacts, other, kContactFieldUsedYourStuds), 1);
    // Both marks are on Lomax. Jasper with Poppy, the first case, accounts for the mark above, and
    // Rufus with Bramble, the second, for this one.
    EXPECT_EQ(Flag(m_doc->m_contacts, other, kContactFieldUsedTheirStuds), 1);
}

TEST_F(StudFeeTest, ADeclinedEntryLeavesTheMatingUnmarkedAndAsksAgainOnAChange)
{
    // Both questions are answered Yes below, so the refusal can only come from the maker, as if
    // the entry itself had been cancelled.
    g_accept = FALSE;
    VlDialogScript script;
    script.OnDialog(Answer(IDYES, "stud fee expense"));
    script.OnDialog(Answer(IDYES, "Have you paid"));
    const DWORD m = AddMating(theirMale, myFemale, "75", nullptr);
    EXPECT_TRUE(script.Done());
    // Compared with 1 and not with 0, because a mark that was never set reads as -1.
    EXPECT_NE(Flag(m_doc->m_matings, m, kMatingFieldStudFeeDealtWith), 1);
    ASSERT_EQ(g_offers.size(), 1u);
    EXPECT_STREQ(g_offers[0].description.GetString(), "Mating with Rufus; 2nd");
    // Not dealt with: the short question, Yes as its default.
    VlDialogScript again;
    // The third text must be absent: a declined entry leaves no mark, so the warning about an
    // earlier record would be wrong here.
    again.OnDialog(Answer(IDNO, "Do you want to add an accounting record for this stud fee expense?",
                          "already entered"));
    // The answer No comes before the maker is asked, so g_accept, still FALSE, plays no part in
    // this change.
    ChangeFee(m, "80");
    EXPECT_TRUE(again.Errors().empty()) << again.Errors().front();
    EXPECT_TRUE(again.Done());
}

// The accounts' own maker: the record it offers is kept when its entry is confirmed and
// nothing is stored when it is cancelled.
TEST_F(StudFeeTest, TheOfferedRecordIsKeptOnlyWhenConfirmed)
{
    // This puts the accounts' own maker in place of RecordOffer, so the test looks at the accounts
    // register and not at g_offers.
    InstallAccountsServices();
    // Cancelling comes first: as it stores nothing, the confirmed pass starts with an empty
    // accounts register and its record is the only one to be found.
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer == IDOK ? "confirmed" : "cancelled");
        VlDialogScript script;
        script.OnDialog(Answer(IDYES, "stud fee income"));
        script.OnDialog(Answer(IDNO, "Have you been paid"));
        // The third dialog is the entry of the record itself. OK is clicked as a user would, so
        // that the dialog's own handling stores the record; cancelling simply ends it.
        script.OnDialog([answer](CDialog* d) {
            if (answer == IDOK)
                Click(d, IDOK);
            else
                d->EndDialog(IDCANCEL);
        });
        // The question about an invoice follows only a confirmed entry. Scripted for the cancelled
        // pass too, it would never be used and Done would fail.
        if (answer == IDOK)
            script.OnDialog(Answer(IDNO, "print an invoice"));
        const LONG before = m_doc->m_accounts.m_allocated.GetCount();
        const DWORD m = AddMating(myMale, theirFemale, "5.69", nullptr);
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(m_doc->m_accounts.m_allocated.GetCount(), before + (answer == IDOK ? 1 : 0));
        // The mark on the mating follows the entry: set when the record was kept, not set when it
        // was cancelled.
        EXPECT_EQ(Flag(m_doc->m_matings, m, kMatingFieldStudFeeDealtWith) == 1, answer == IDOK);
        if (answer == IDOK) {
            const CRecord* r = nullptr;
            // The number of the new record is not handed back, so the first allocated one among
            // the lowest sixteen is taken.
            for (LONG n = 0; n < 16 && !r; ++n)
                if (m_doc->m_accounts.IsAllocated(n))
                    r = m_doc->m_accounts.GetRecord(n);
            ASSERT_NE(r, nullptr);
            EXPECT_STREQ(r->GetTextOr(kAcctFieldCategory, "").GetString(), "Stud Fee Income");
            EXPECT_EQ(r->GetIntOr(kAcctFieldIsExpense, -1), 0);
            EXPECT_EQ(r->GetIntOr(kAcctFieldContact, -1), LONG(other));
            EXPECT_EQ(r->GetIntOr(kAcctFieldUser, -1), LONG(me));
            EXPECT_STREQ(r->GetTextOr(kAcctFieldVatCode, "").GetString(), "N") << "VAT is off in a new database";
        }
    }
    // RecordOffer is put back in place of the accounts' maker before TearDown clears the setting.
    SetAccountingOfferMaker(&RecordOffer);
}

} // namespace
