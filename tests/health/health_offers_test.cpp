// What the health records offer after they are stored: the usual vet of the animal, a vet
// record for a vaccination, an accounting record for a vet fee and a follow-up appointment
// for a vet record. Each offer is asked on its own, its flag is set only when its record is
// stored, a changed record is asked again with a note and No preselected, and bulk changes
// ask nothing. The answers are scripted; the entry windows are the program's own.
#include "contacts/accounts/accounts_install.h"
#include "contacts/appointments/entry/appointment_sheet.h"
#include "contacts/accounts/entry/accounting_sheet.h"
#include "health/vet_visits/vet_visit_sheet.h"
#include "store/registers/accounting_offer.h"
#include "tests/health/health_fixture.h"

#include <string>
#include <vector>

using namespace health;
using namespace vl::testing;

namespace {

// Each text is only part of its box: the diary test below finds a box by its note and then finds
// the question in the same text. A change of wording in the program must be made here too.
const char kFeeQuestion[] = "Do you want to add an accounting record for this vet fee?";
const char kFeeNote[] = "Note: you may not want to do this, as you appear to have already entered such an accounting "
                        "record in the past.";
const char kFeeCleared[] = "You have cleared the vet fee field, for which you added an accounting record in the past.";
const char kDiaryQuestion[] =
    "Do you want to add a follow up appointment to the appointments/tasks diary for this vet record?";
const char kDiaryNote[] = "Note: you may not want to do this, as you appear to have already entered such an entry in "
                          "the past.";
const char kVetRecordQuestion[] = "Do you want to add a vet record for this vaccination?";

// Filled by RecordOffer and emptied in SetUp, so each test sees only its own offers. It is a
// global because the maker is installed as a plain function pointer, which can't capture the
// fixture.
std::vector<AccountingOffer> g_offers;

// Stands in for the entry window of the accounting record. It keeps a copy of the offer and stores
// no record.
BOOL RecordOffer(CRegisterSet&, const AccountingOffer& offer, CWnd*)
{
    g_offers.push_back(offer);
    // TRUE tells the caller that the record was stored, and so an accepted fee offer sets the
    // visit's accounting flag.
    return TRUE;
}

// Runs each test with a recording accounting maker, a vet, and an animal that already has that vet
// as its usual one. Tests that need the usual vet question add an animal of their own without one.
class HealthOfferTest : public HealthTest {
protected:
    void SetUp() override
    {
        HealthTest::SetUp();
        g_offers.clear();
        // Installed anew for each test. The chain test puts the real accounting service in its
        // place by calling InstallAccountsServices.
        SetAccountingOfferMaker(&RecordOffer);
        // The vet is added first, because the animal's usual vet is a link to this record's
        // number.
        m_vet = AddContact("Pelham");
        // Animals with their usual vet ask nothing about it.
        m_fred = AddAnimal("Fred", m_vet);
    }
    void TearDown() override
    {
        // Takes the pointer to RecordOffer out again, so that it doesn't stay installed after the
        // test.
        SetAccountingOfferMaker(nullptr);
        HealthTest::TearDown();
    }

    // A vet record of Fred with the vet, stored in a bulk change (which asks nothing).
    DWORD AddVisit(const char* fee, LONG accountingFlag, LONG appointmentFlag)
    {
        // Gives a stored visit in a chosen state without using up scripted answers. The date is 1
        // March 2025 and the summary "Check-up" in each, so only the fee and the two flags vary.
        return Add(
            Vets(),
            [&](CRecord& r) {
                r.SetLink(kVetFieldAnimal, m_fred);
                r.SetLink(kVetFieldVet, m_vet);
                r.SetDate(kVetFieldVisitDate, DateValue(2025, 3, 1));
                r.SetTextField(kVetFieldSummary, "Check-up");
                // Null leaves the fee not set, which differs from "0": that stores a fee of zero.
                if (fee)
                    r.SetCurrency(kVetFieldFee, Money(fee));
                // A negative flag leaves the field alone, while 0 and 1 are both written. So -1
                // gives a record on which the flag was never set by the test.
                if (accountingFlag >= 0)
                    r.SetFlagField(kVetFieldHasAddedAccountingRecord, accountingFlag);
                if (appointmentFlag >= 0)
                    r.SetFlagField(kVetFieldHasAddedAppointmentRecord, appointmentFlag);
            },
            kChangeBulk);
    }

    DWORD m_vet = N, m_fred = N;
};

// What the fee step of a commit shows.
enum class Fee { Nothing, Question, QuestionWithNote, Information };

// Runs one commit for each row and checks which fee box comes up. The rows share one database, but
// each adds its own visit, so the flags of one row don't reach the next.
TEST_F(HealthOfferTest, TheFeeOfferFollowsTheRecordItsFeeAndItsFlag)
{
    const struct {
        const char* name;
        // True adds the record in the commit under test, and feeBefore and accountingFlag are then
        // not used. False stores a visit first and changes it.
        bool added;
        const char* feeBefore; // a changed record's stored fee (null: not set)
        const char* feeAfter;  // the fee committed (null: not set)
        LONG accountingFlag;   // a changed record's flag (-1: not set)
        DWORD kind;
        Fee expected;
    } cases[] = {
        {"a new record with a fee", true, nullptr, "30", -1, kChangeInteractive, Fee::Question},
        {"a new record without a fee", true, nullptr, nullptr, -1, kChangeInteractive, Fee::Nothing},
        {"a new record with a zero fee", true, nullptr, "0", -1, kChangeInteractive, Fee::Nothing},
        {"a new record in a bulk change", true, nullptr, "30", -1, kChangeBulk, Fee::Nothing},
        {"a changed fee, nothing added before", false, "10", "30", 0, kChangeInteractive, Fee::Question},
        {"a fee given for the first time", false, nullptr, "30", 0, kChangeInteractive, Fee::Question},
        {"a changed fee, a record added before", false, "10", "30", 1, kChangeInteractive, Fee::QuestionWithNote},
        {"a fee cleared, a record added before", false, "30", nullptr, 1, kChangeInteractive, Fee::Information},
        {"a fee set to zero, a record added before", false, "30", "0", 1, kChangeInteractive, Fee::Information},
        {"a fee cleared, nothing added before", false, "30", nullptr, 0, kChangeInteractive, Fee::Nothing},
        {"the fee unchanged", false, "30", "30", 0, kChangeInteractive, Fee::Nothing},
        {"a changed fee in a bulk change", false, "10", "30", 0, kChangeBulk, Fee::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier visit is stored before the script exists and in bulk, so it shows no box.
        // Its appointment flag is 0, which keeps the diary question free of its note in each
        // interactive row.
        const DWORD before = c.added ? N : AddVisit(c.feeBefore, c.accountingFlag, 0);
        VlDialogScript script;
        BoxSeen fee;
        // The fee answer is scripted before the diary answer, in the order in which the commit
        // shows the boxes. Questions are answered No, so no row goes on to a further window; the
        // information box has only to be acknowledged.
        switch (c.expected) {
        case Fee::Question:
            script.OnDialog(Answer(IDNO, kFeeQuestion, &fee, "Note:"));
            break;
        case Fee::QuestionWithNote:
            script.OnDialog(Answer(IDNO, kFeeNote, &fee));
            break;
        case Fee::Information:
            script.OnDialog(Answer(IDOK, kFeeCleared, &fee));
            break;
        case Fee::Nothing:
            break;
        }
        // The appointment is offered on its own whatever the fee step did.
        if (c.kind == kChangeInteractive)
            script.OnDialog(Answer(IDNO, kDiaryQuestion, nullptr, "Note:"));
        // Makes the same edit for an added and a changed record. With feeAfter null it clears a
        // stored fee, as in the row from "30" to not set, and leaves a fee that isn't set
        // untouched.
        const auto setFee = [&](CRecord& r) {
            if (c.feeAfter)
                r.SetCurrency(kVetFieldFee, Money(c.feeAfter));
            else if (!r.IsFieldNotSet(kVetFieldFee))
                r.ClearField(kVetFieldFee);
            // Changes the notes as well, so the commit has a real change even where the fee goes
            // from "30" to "30". That row still expects the diary question.
            r.SetTextField(5, "seen again");
        };
        if (c.added)
            Add(Vets(),
                [&](CRecord& r) {
                    r.SetLink(kVetFieldAnimal, m_fred);
                    r.SetLink(kVetFieldVet, m_vet);
                    r.SetDate(kVetFieldVisitDate, DateValue(2025, 3, 1));
                    setFee(r);
                },
                c.kind);
        else
            Change(Vets(), before, setFee, c.kind);
        // The message after << is evaluated only when the check fails, so front() isn't called on
        // an empty list.
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        // Fails if a scripted box never came up, for example if the diary question were left out
        // after a fee box.
        EXPECT_TRUE(script.Done());
        // The preselected button is what separates the two questions for a hurried user: Yes on
        // the plain one, No on the one with the note. The box is looked at only in rows where one
        // was scripted.
        if (c.expected == Fee::Question) {
            EXPECT_EQ(fee.defaultId, IDYES);
        }
        if (c.expected == Fee::QuestionWithNote) {
            EXPECT_EQ(fee.defaultId, IDNO);
        }
        // Nothing was accepted, so nothing was made.
        EXPECT_TRUE(g_offers.empty());
    }
}

TEST_F(HealthOfferTest, TheAppointmentOfferIsAskedAgainWithANoteOnceOneWasAdded)
{
    // The accounting flag is 0, so a change of the fee would bring up the fee question. Leaving
    // the fee at 30 is what keeps it away.
    const DWORD visit = AddVisit("30", 0, 1);
    VlDialogScript script;
    BoxSeen diary;
    // Only the notes changed: no fee question; the appointment with the note, No first.
    script.OnDialog(Answer(IDNO, kDiaryNote, &diary));
    Change(Vets(), visit, [](CRecord& r) { r.SetTextField(5, "only the notes"); });
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done());
    // The box was found by its note, so this checks that the question itself stands in the same
    // box.
    EXPECT_NE(diary.text.find(kDiaryQuestion), std::string::npos);
    EXPECT_EQ(diary.defaultId, IDNO);
}

// Follows an accepted fee offer up to the maker and back to the flag. The question whether the fee
// is paid comes between the fee question and the diary question, so the answers are scripted in
// that order.
TEST_F(HealthOfferTest, AcceptedFeeOfferDescribesTheVisitAndSetsOnlyItsOwnFlag)
{
    VlDialogScript script;
    script.OnDialog(Answer(IDYES, kFeeQuestion));
    script.OnDialog(Answer(IDNO, "Have you paid this vet fee?"));
    script.OnDialog(Answer(IDNO, kDiaryQuestion));
    // No kind of change is given here, and the commit asks its questions. The tests that want
    // silence pass kChangeBulk.
    const DWORD visit = Add(Vets(), [&](CRecord& r) {
        r.SetLink(kVetFieldAnimal, m_fred);
        r.SetLink(kVetFieldVet, m_vet);
        r.SetDate(kVetFieldVisitDate, DateValue(2025, 3, 1));
        r.SetTextField(kVetFieldSummary, "Lump on ear");
        r.SetCurrency(kVetFieldFee, Money("11.50"));
    });
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done());
    // Stops the test here if no offer was made, as the next line takes the first element.
    ASSERT_EQ(g_offers.size(), 1u);
    const AccountingOffer& offer = g_offers[0];
    EXPECT_FALSE(offer.income);
    // The offer's fields come from the visit: the vet becomes the contact and the summary becomes
    // the description.
    EXPECT_EQ(offer.contact, m_vet);
    EXPECT_EQ(offer.animal, m_fred);
    EXPECT_STREQ(offer.category.GetString(), "Vet Fee");
    EXPECT_STREQ(offer.description.GetString(), "Lump on ear");
    EXPECT_EQ(offer.net.Compare(Money("11.50")), 0);
    EXPECT_EQ(offer.date.Compare(DateValue(2025, 3, 1)), 0);
    // Not paid: no date paid.
    EXPECT_EQ(offer.datePaid.year, 0);
    // The accounting flag is 1 because RecordOffer returned TRUE. The diary question was answered
    // No, so its flag stays 0: accepting one offer must not mark the other.
    EXPECT_EQ(IntOf(Vets(), visit, kVetFieldHasAddedAccountingRecord), 1);
    EXPECT_EQ(IntOf(Vets(), visit, kVetFieldHasAddedAppointmentRecord), 0);
}

// An empty summary drops the brackets too, not only the text in them. The percent sign checks that
// the summary is put in as a value and not read as a format.
TEST_F(HealthOfferTest, AFollowUpDescriptionNamesTheSummaryWhenThereIsOne)
{
    EXPECT_STREQ(VetFollowUpDescription("Lump on ear").GetString(), "Follow up consultation (Lump on ear)");
    EXPECT_STREQ(VetFollowUpDescription("").GetString(), "Follow up consultation");
    EXPECT_STREQ(VetFollowUpDescription("100% better").GetString(), "Follow up consultation (100% better)");
}

TEST_F(HealthOfferTest, TheUsualVetIsOfferedWithTheNamesAsWrittenAndSetOnYes)
{
    // Both names hold a percent sign, which would be garbled if a name were used as a format text.
    const DWORD vet = AddContact("50% Pelham");
    const DWORD animal = AddAnimal("100% Fred");
    // The order matters, as both passes use the same animal. No leaves the usual vet not set (-1),
    // so the second pass is asked again; after a Yes there would be nothing left to ask.
    const struct {
        int answer;
        LONG usualVet;
    } cases[] = {{IDNO, -1}, {IDYES, LONG(vet)}};
    for (const auto& c : cases) {
        VlDialogScript script;
        BoxSeen usual;
        script.OnDialog(Answer(c.answer, "100% Fred does not have its usual vet field set up.", &usual));
        // The vet record is offered after either answer, so it is scripted in both passes.
        script.OnDialog(Answer(IDNO, kVetRecordQuestion));
        Add(Jabs(), [&](CRecord& r) {
            r.SetLink(kJabFieldAnimal, animal);
            r.SetLink(kJabFieldVet, vet);
            r.SetDate(kJabFieldDate, DateValue(2025, 3, 1));
        });
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Done());
        EXPECT_NE(usual.text.find("If 50% Pelham is the usual vet for this vivezud"), std::string::npos) << usual.text;
        EXPECT_NE(usual.text.find("Do you want Vellory to do this for you now?"), std::string::npos) << usual.text;
        EXPECT_EQ(usual.defaultId, IDYES);
        EXPECT_EQ(IntOf(Animals(), animal, kAnimalFieldUsualVet), c.usualVet);
    }
}

// Each pass leaves out one field: 0 the animal, 1 the vet, 2 the date. Bramble has no usual vet,
// so a silent pass shows that both the usual vet question and the vet record question need all
// three fields.
TEST_F(HealthOfferTest, AVaccinationWithoutAnAnimalVetOrDateAsksNothing)
{
    const DWORD animal = AddAnimal("Bramble");
    for (int missing = 0; missing < 3; ++missing) {
        VlDialogScript script;
        Add(Jabs(), [&](CRecord& r) {
            if (missing != 0)
                r.SetLink(kJabFieldAnimal, animal);
            if (missing != 1)
                r.SetLink(kJabFieldVet, m_vet);
            if (missing != 2)
                r.SetDate(kJabFieldDate, DateValue(2025, 3, 1));
        });
        EXPECT_TRUE(script.Seen().empty()) << missing;
    }
}

TEST_F(HealthOfferTest, ABulkChangeOfVaccinationsAsksNothing)
{
    // The animal has no usual vet and the vaccination below is complete, so an interactive commit
    // would ask both questions. Only the kind of change keeps them away.
    const DWORD animal = AddAnimal("Bramble");
    VlDialogScript script;
    const DWORD jab = Add(
        Jabs(),
        [&](CRecord& r) {
            r.SetLink(kJabFieldAnimal, animal);
            r.SetLink(kJabFieldVet, m_vet);
            r.SetDate(kJabFieldDate, DateValue(2025, 3, 1));
        },
        kChangeBulk);
    EXPECT_TRUE(script.Seen().empty());
    EXPECT_EQ(Vets().m_allocated.GetCount(), 0);
    // A link that isn't set reads as -1, while the flag of a new vaccination reads as 0.
    EXPECT_EQ(IntOf(Animals(), animal, kAnimalFieldUsualVet), -1);
    EXPECT_EQ(IntOf(Jabs(), jab, kJabFieldHasAddedVetRecord), 0);
}

TEST_F(HealthOfferTest, AChangedVaccinationWithItsVetRecordIsAskedWithTheNote)
{
    // Stored in bulk so that the flag can be set beforehand without a question. Fred has his usual
    // vet, which leaves the vet record question as the only box to script.
    const DWORD jab = Add(
        Jabs(),
        [&](CRecord& r) {
            r.SetLink(kJabFieldAnimal, m_fred);
            r.SetLink(kJabFieldVet, m_vet);
            r.SetDate(kJabFieldDate, DateValue(2025, 3, 1));
            r.SetFlagField(kJabFieldHasAddedVetRecord, 1);
        },
        kChangeBulk);
    VlDialogScript script;
    BoxSeen question;
    script.OnDialog(Answer(IDNO, "Note: you may not want to do this, as you appear to have already entered such an "
                                 "entry in the past. If, instead, you want to update that record",
                           &question));
    // A change of the notes alone is enough to be asked again; the animal, vet and date stay as
    // they were.
    Change(Jabs(), jab, [](CRecord& r) { r.SetTextField(5, "only the notes"); });
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done());
    EXPECT_NE(question.text.find(kVetRecordQuestion), std::string::npos);
    EXPECT_EQ(question.defaultId, IDNO);
    EXPECT_EQ(Vets().m_allocated.GetCount(), 0);
}

// One commit leads from a vaccination to its vet record, and from the vet record to the
// fee's accounting record and a follow-up appointment, each confirmed in its own window.
TEST_F(HealthOfferTest, OneCommitChainsTheVetRecordTheFeeAndTheAppointment)
{
    // Replaces the recording maker from SetUp, so that accepting the fee offer opens the real
    // accounting window and stores a record.
    InstallAccountsServices();
    // Added without a usual vet, so that the chain begins with that question.
    const DWORD animal = AddAnimal("Zarno Fred");
    DateValue today;
    today.SetToday();
    VlDialogScript script;
    // Holds what the window showed, since the window is gone when the checks run. The starting
    // values differ from the expected ones, so a handler that never ran can't pass.
    struct {
        bool animalEnabled = true, vetEnabled = true;
        DWORD animal = N, vet = N;
        std::string summary;
    } visitSheet;
    script.OnDialog(Answer(IDYES, "Zarno Fred does not have its usual vet field set up."));
    script.OnDialog(Answer(IDYES, kVetRecordQuestion, nullptr, "Note:"));
    // ASSERT_NE leaves only this lambda and not the test, so the values are copied out here and
    // compared after the commit.
    script.OnDialog([&](CDialog* d) {
        auto* sheet = dynamic_cast<CVetVisitSheet*>(d);
        ASSERT_NE(sheet, nullptr);
        CVetVisitPage& page = sheet->m_generalPage;
        visitSheet.animalEnabled = page.GetDlgItem(CVetVisitPage::IDC_ANIMAL)->IsWindowEnabled();
        visitSheet.vetEnabled = page.GetDlgItem(CVetVisitPage::IDC_VET)->IsWindowEnabled();
        visitSheet.animal = page.m_animal.m_nRecord;
        visitSheet.vet = page.m_vet.m_nRecord;
        CString summary;
        page.GetDlgItem(CVetVisitPage::IDC_SUMMARY)->GetWindowText(summary);
        visitSheet.summary = summary.GetString();
        // A vaccination has no fee to hand on. Typing one here is what brings up the fee question
        // when this window's record is stored.
        page.GetDlgItem(CVetVisitPage::IDC_FEE)->SetWindowText("30.00");
        sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    script.OnDialog(Answer(IDYES, kFeeQuestion));
    script.OnDialog(Answer(IDYES, "Have you paid this vet fee?"));
    // Accepted as it opens, so the accounting values checked at the end were all filled in from
    // the offer.
    script.OnDialog([](CDialog* d) {
        auto* sheet = dynamic_cast<CAccountingSheet*>(d);
        ASSERT_NE(sheet, nullptr);
        sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    // The accounting record's own check: the user's contact is not set up in this database.
    script.OnDialog(Answer(IDYES, "You have not set up the user field."));
    script.OnDialog(Answer(IDYES, kDiaryQuestion));
    script.OnDialog([](CDialog* d) {
        auto* sheet = dynamic_cast<CAppointmentSheet*>(d);
        ASSERT_NE(sheet, nullptr);
        // Only the date is typed. The description, animal and contact checked at the end were
        // already in the window.
        sheet->m_generalPage.GetDlgItem(CAppointmentGeneralPage::IDC_DATE)->SetWindowText("01/06/2099");
        sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    // The whole chain runs inside this call, so each answer must be scripted before it. When it
    // returns, all the records and flags can be read.
    const DWORD jab = Add(Jabs(), [&](CRecord& r) {
        r.SetLink(kJabFieldAnimal, animal);
        r.SetLink(kJabFieldVet, m_vet);
        r.SetDate(kJabFieldDate, DateValue(2025, 3, 1));
        r.SetTextField(JabTypeField(0), "Ringworm");
        r.SetTextField(JabTypeField(1), "Scurvy");
    });
    for (const std::string& error : script.Errors())
        ADD_FAILURE() << error;
    EXPECT_TRUE(script.Done());

    // The vet record, opened with the animal and vet fixed.
    EXPECT_FALSE(visitSheet.animalEnabled);
    EXPECT_FALSE(visitSheet.vetEnabled);
    EXPECT_EQ(visitSheet.animal, animal);
    EXPECT_EQ(visitSheet.vet, m_vet);
    // The types reach the vet record as the vaccination's summary, sorted and joined with commas.
    // This text is then carried on to the accounting record and the appointment.
    EXPECT_EQ(visitSheet.summary, "Vaccination for Ringworm, Scurvy");
    ASSERT_EQ(Vets().m_allocated.GetCount(), 1);
    // With exactly one record allocated, the first number found from 0 is the new visit.
    const DWORD visit = DWORD(Vets().m_allocated.FindNext(0));
    EXPECT_EQ(IntOf(Vets(), visit, kVetFieldAnimal), LONG(animal));
    EXPECT_EQ(IntOf(Vets(), visit, kVetFieldVet), LONG(m_vet));
    const CRecord* v = Vets().GetRecord(LONG(visit));
    ASSERT_NE(v, nullptr);
    // The visit takes the vaccination's date and not today's. The accounting record below has the
    // same date, and only its date paid is today.
    EXPECT_EQ(v->GetDateOr(kVetFieldVisitDate, {}).Compare(DateValue(2025, 3, 1)), 0);
    EXPECT_EQ(v->GetCurrencyOr(kVetFieldFee, {}).Compare(Money("30")), 0);
    // Each flag set because its record was stored.
    EXPECT_EQ(IntOf(Jabs(), jab, kJabFieldHasAddedVetRecord), 1);
    EXPECT_EQ(IntOf(Vets(), visit, kVetFieldHasAddedAccountingRecord), 1);
    EXPECT_EQ(IntOf(Vets(), visit, kVetFieldHasAddedAppointmentRecord), 1);
    EXPECT_EQ(IntOf(Animals(), animal, kAnimalFieldUsualVet), LONG(m_vet));

    // The fee as an expense, paid today.
    ASSERT_EQ(Accounts().m_allocated.GetCount(), 1);
    const CRecord* a = Accounts().GetRecord(LONG(Accounts().m_allocated.FindNext(0)));
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->GetTextOr(kAcctFieldCategory, "").GetString(), "Vet Fee");
    EXPECT_EQ(a->GetCurrencyOr(kAcctFieldNetExpense, {}).Compare(Money("30")), 0);
    EXPECT_EQ(a->GetDateOr(kAcctFieldDatePaid, {}).Compare(today), 0);
    EXPECT_EQ(a->GetDateOr(kAcctFieldDate, {}).Compare(DateValue(2025, 3, 1)), 0);
    EXPECT_EQ(a->GetIntOr(kAcctFieldContact, -1), LONG(m_vet));
    EXPECT_EQ(a->GetIntOr(kAcctFieldAnimal, -1), LONG(animal));
    EXPECT_STREQ(a->GetTextOr(kAcctFieldDescription, "").GetString(), "Vaccination for Ringworm, Scurvy");

    // The appointment.
    ASSERT_EQ(Appts().m_allocated.GetCount(), 1);
    const CRecord* p = Appts().GetRecord(LONG(Appts().m_allocated.FindNext(0)));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetTextOr(kApptFieldDescription, "").GetString(),
                 "Follow up consultation (Vaccination for Ringworm, Scurvy)");
    EXPECT_EQ(p->GetIntOr(kApptFieldAnimal, -1), LONG(animal));
    EXPECT_EQ(p->GetIntOr(kApptFieldContact, -1), LONG(m_vet));
}

// Yes to the question isn't enough to set the flag: the vet record must be stored. The animal has
// its usual vet, so the vet record question comes first.
TEST_F(HealthOfferTest, ACancelledVetRecordLeavesTheVaccinationUnflagged)
{
    const DWORD animal = AddAnimal("Bramble", m_vet);
    VlDialogScript script;
    script.OnDialog(Answer(IDYES, kVetRecordQuestion));
    script.OnDialog([](CDialog* d) {
        ASSERT_NE(dynamic_cast<CVetVisitSheet*>(d), nullptr);
        // Closes the entry window as Cancel does, so nothing is stored and the vaccination's flag
        // stays 0.
        d->EndDialog(IDCANCEL);
    });
    const DWORD jab = Add(Jabs(), [&](CRecord& r) {
        r.SetLink(kJabFieldAnimal, animal);
        r.SetLink(kJabFieldVet, m_vet);
        r.SetDate(kJabFieldDate, DateValue(2025, 3, 1));
    });
    for (const std::string& error : script.Errors())
        ADD_FAILURE() << error;
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Vets().m_allocated.GetCount(), 0);
    EXPECT_EQ(IntOf(Jabs(), jab, kJabFieldHasAddedVetRecord), 0);
}

} // namespace
