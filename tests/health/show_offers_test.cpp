// The follow-up offers after a show record is stored: an accounting record for the entry
// fee and for the prize money, an appointment for a show still to come; the organising
// body asked for when the record has none, and declining it ending the record's offers;
// nothing for bulk changes, nothing when the amount did not change, the note when the
// record was offered before, and the notice when an amount offered before is cleared.
#include "tests/health/show_fixture.h"

#include "platform/testing/testing_dialogs.h"
#include "store/registers/accounting_offer.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/preferences/preferences.h"
#include "values/locale/locale_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace showtest;
using namespace vl::testing;

namespace {

struct Asked {
    int answer;
    const char* text;
    bool defaultNo = false;
};

std::vector<AccountingOffer> g_offers;
BOOL g_acceptOffer = TRUE;

BOOL RecordOffer(CRegisterSet&, const AccountingOffer& offer, CWnd*)
{
    g_offers.push_back(offer);
    return g_acceptOffer;
}

class ShowOfferTest : public ShowDocTest {
protected:
    void SetUp() override
    {
        ShowDocTest::SetUp();
        OutputDateFormat = GetDefaultDateFormat(TRUE);
        g_offers.clear();
        g_acceptOffer = TRUE;
        SetAccountingOfferMaker(&RecordOffer);
        ShowOfferServices services;
        services.chooseOrganisingBody = [this](CRecordRegister&) {
            ++m_chooserShown;
            return m_chosen;
        };
        services.showNewRecord = [this](CRecordRegister& reg, CRecord* record, DWORD flags) {
            m_appointmentFlags = flags;
            m_appointmentDate = record->GetDateOr(kApptFieldDate, DateValue());
            m_appointmentText = record->GetTextOr(kApptFieldDescription, "");
            m_appointmentContact = DWORD(record->GetIntOr(kApptFieldContact, LONG(N)));
            reg.FinishNewRecord(record, m_acceptAppointment);
            ++m_appointmentsShown;
            return m_acceptAppointment;
        };
        m_previous = SetShowOfferServices(services);
        m_club = AddContact("Mainshire Club");
        m_animal = AddAnimal("Bramble", 0);
    }
    void TearDown() override
    {
        SetShowOfferServices(m_previous);
        SetAccountingOfferMaker(nullptr);
        ShowDocTest::TearDown();
    }

    // Runs the change with the questions answered in order; every question must come.
    void Expect(const std::vector<Asked>& questions, const std::function<void()>& change)
    {
        VlDialogScript script;
        for (const Asked& q : questions)
            script.OnDialog([q](CDialog* d) {
                auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
                ASSERT_NE(box, nullptr) << q.text;
                const std::string text = box->m_strText.GetString();
                EXPECT_NE(text.find(q.text), std::string::npos) << text;
                EXPECT_EQ((box->m_nStyle & 0x300) == 0x100, q.defaultNo) << text;
                box->EndDialog(q.answer);
            });
        change();
        EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors().front());
        EXPECT_TRUE(script.Done()) << "not every question was asked";
    }
    static DateValue Days(int n)
    {
        DateValue d;
        d.SetToday();
        d.AddDays(n);
        return d;
    }
    LONG Flag(DWORD n, int field) { return m_doc->m_shows.GetRecord(LONG(n))->GetIntOr(field, -1); }
    void ChangeRecord(DWORD n, const std::function<void(CRecord&)>& edit, DWORD kind = kChangeInteractive)
    {
        m_doc->BeginChanges(kind);
        CRecord* r = m_doc->m_shows.BeginRecordChange(LONG(n));
        edit(*r);
        m_doc->m_shows.StoreRecord(r);
        m_doc->CommitChanges(TRUE, nullptr);
    }

    ShowOfferServices m_previous;
    DWORD m_club = N, m_animal = N;
    DWORD m_chosen = N;
    int m_chooserShown = 0;
    BOOL m_acceptAppointment = TRUE;
    int m_appointmentsShown = 0;
    DWORD m_appointmentFlags = 0;
    DateValue m_appointmentDate;
    CString m_appointmentText;
    DWORD m_appointmentContact = N;
};

const char kFeeQuestion[] = "Do you want to add an accounting record for this entry fee?";
const char kPrizeQuestion[] = "Do you want to add an accounting record for this prize money?";
const char kFeePaid[] = "Have you paid this show entry fee?";
const char kPrizePaid[] = "Has this prize money been paid to you?";
const char kDiary[] = "Do you want to add an entry to the appointments/tasks diary for this show record?";
const char kNoBody[] = "You need to specify the organising body in order to do this.";
const char kBefore[] = "you appear to have already entered such";

// The table of what a new record is asked: a past show or one tomorrow, with or without
// an entry fee or prize money, all answered Yes.
TEST_F(ShowOfferTest, WhatANewRecordIsAsked)
{
    const struct {
        const char* what;
        int days;
        const char* fee;
        const char* prize;
        std::vector<Asked> questions;
        size_t offers;
        int appointments;
    } cases[] = {
        {"past, fee", -30, "5.00", nullptr, {{IDYES, kFeeQuestion}, {IDYES, kFeePaid}}, 1, 0},
        {"past, prize", -30, nullptr, "15.00", {{IDYES, kPrizeQuestion}, {IDNO, kPrizePaid}}, 1, 0},
        {"past, both",
         -30,
         "5.00",
         "15.00",
         {{IDYES, kFeeQuestion}, {IDNO, kFeePaid}, {IDYES, kPrizeQuestion}, {IDYES, kPrizePaid}},
         2,
         0},
        {"past, a fee of nothing", -30, "0.00", nullptr, {}, 0, 0},
        {"today, nothing", 0, nullptr, nullptr, {}, 0, 0},
        {"tomorrow, nothing", 1, nullptr, nullptr, {{IDYES, kDiary}}, 0, 1},
        {"tomorrow, fee", 1, "5.00", nullptr, {{IDYES, kFeeQuestion}, {IDYES, kFeePaid}, {IDYES, kDiary}}, 1, 1},
        {"tomorrow, fee declined", 1, "5.00", nullptr, {{IDNO, kFeeQuestion}, {IDNO, kDiary}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_offers.clear();
        m_appointmentsShown = 0;
        Entry e;
        e.animal = m_animal;
        e.organisingBody = m_club;
        e.date = Days(c.days);
        e.entryFee = c.fee;
        e.prizeMoney = c.prize;
        DWORD n = N;
        Expect(c.questions, [&] { n = AddShowRecord(e, kChangeInteractive); });
        EXPECT_EQ(g_offers.size(), c.offers);
        EXPECT_EQ(m_appointmentsShown, c.appointments);
        EXPECT_EQ(m_chooserShown, 0);
        // The records accepted are remembered on the show record.
        EXPECT_EQ(Flag(n, kShowFieldAddedAppt) == 1, c.appointments == 1);
    }
}

TEST_F(ShowOfferTest, TheOfferedRecordsHoldTheShow)
{
    Entry e;
    e.animal = m_animal;
    e.organisingBody = m_club;
    e.date = Days(1);
    e.entryFee = "5.00";
    e.prizeMoney = "15.00";
    DWORD n = N;
    Expect({{IDYES, kFeeQuestion}, {IDYES, kFeePaid}, {IDYES, kPrizeQuestion}, {IDNO, kPrizePaid}, {IDYES, kDiary}},
           [&] { n = AddShowRecord(e, kChangeInteractive); });
    const DateValue tomorrow = Days(1);
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", tomorrow.day, tomorrow.month, tomorrow.year);
    const std::string description = std::string("Show: Spring Show, ") + date;
    ASSERT_EQ(g_offers.size(), 2u);
    const AccountingOffer& fee = g_offers[0];
    EXPECT_FALSE(fee.income);
    EXPECT_EQ(fee.category, "Show Fee");
    EXPECT_EQ(fee.description, description.c_str());
    EXPECT_EQ(fee.net.Format("X.Y", "-X.Y"), "5.00");
    EXPECT_EQ(fee.contact, m_club);
    EXPECT_EQ(fee.animal, m_animal);
    EXPECT_TRUE(fee.date == tomorrow);
    DateValue today;
    today.SetToday();
    EXPECT_TRUE(fee.datePaid == today);
    EXPECT_EQ(fee.entryFlags, 11u);
    EXPECT_EQ(fee.recalcOptions, 0);
    const AccountingOffer& prize = g_offers[1];
    EXPECT_TRUE(prize.income);
    EXPECT_EQ(prize.category, "Prize Money");
    EXPECT_EQ(prize.net.Format("X.Y", "-X.Y"), "15.00");
    EXPECT_FALSE(prize.datePaid.IsGiven());
    EXPECT_EQ(prize.recalcOptions, 3);
    EXPECT_EQ(m_appointmentFlags, 7u);
    EXPECT_TRUE(m_appointmentDate == tomorrow);
    EXPECT_EQ(m_appointmentText, description.c_str());
    EXPECT_EQ(m_appointmentContact, m_club);
    EXPECT_EQ(m_doc->m_appointments.m_allocated.GetCount(), 1);
    for (int flag : {kShowFieldAddedEntryFeeAcct, kShowFieldAddedPrizeMoneyAcct, kShowFieldAddedAppt})
        EXPECT_EQ(Flag(n, flag), 1) << flag;
}

TEST_F(ShowOfferTest, TheOrganisingBodyIsAskedForAndDecliningItEndsTheOffers)
{
    Entry e;
    e.animal = m_animal;
    e.date = Days(1);
    e.entryFee = "5.00";
    e.prizeMoney = "15.00";
    // Chosen: it goes into the show record and pays the fee.
    m_chosen = m_club;
    DWORD n = N;
    Expect({{IDYES, kFeeQuestion}, {IDYES, kFeePaid}, {IDNO, kPrizeQuestion}, {IDNO, kDiary}},
           [&] { n = AddShowRecord(e, kChangeInteractive); });
    EXPECT_EQ(m_chooserShown, 1);
    ASSERT_EQ(g_offers.size(), 1u);
    EXPECT_EQ(g_offers[0].contact, m_club);
    EXPECT_EQ(DWORD(m_doc->m_shows.GetRecord(LONG(n))->GetIntOr(kShowFieldOrganisingBody, -1)), m_club);

    // Declined, then "No" to going on without it: the chooser again; declined and "Yes":
    // no accounting record, and neither the prize money nor the diary is offered.
    g_offers.clear();
    m_chooserShown = 0;
    m_chosen = N;
    Expect({{IDYES, kFeeQuestion}, {IDNO, kNoBody}, {IDYES, kNoBody}}, [&] { AddShowRecord(e, kChangeInteractive); });
    EXPECT_EQ(m_chooserShown, 2);
    EXPECT_TRUE(g_offers.empty());
    EXPECT_EQ(m_appointmentsShown, 0);
}

TEST_F(ShowOfferTest, ChangesAskOnlyAboutWhatChanged)
{
    Entry e;
    e.animal = m_animal;
    e.organisingBody = m_club;
    e.date = Days(-30);
    e.entryFee = "5.00";
    DWORD n = N;
    Expect({{IDYES, kFeeQuestion}, {IDYES, kFeePaid}}, [&] { n = AddShowRecord(e, kChangeInteractive); });
    ASSERT_EQ(Flag(n, kShowFieldAddedEntryFeeAcct), 1);
    // Only the notes: nothing.
    Expect({}, [&] { ChangeRecord(n, [](CRecord& r) { r.SetTextField(kShowFieldNotes, "A fine day"); }); });
    // A new fee after one was entered: asked with the note, No the default.
    Expect({{IDNO, kBefore, true}},
           [&] { ChangeRecord(n, [](CRecord& r) { r.SetCurrency(kShowFieldEntryFee, Money("6.00")); }); });
    // The fee cleared: told to remove the record, nothing offered.
    Expect({{IDOK, "You have cleared the entry fee field"}},
           [&] { ChangeRecord(n, [](CRecord& r) { r.ClearField(kShowFieldEntryFee); }); });
    EXPECT_EQ(g_offers.size(), 1u);
    // Prize money given later to a record never offered: the plain question.
    Expect({{IDYES, kPrizeQuestion}, {IDYES, kPrizePaid}},
           [&] { ChangeRecord(n, [](CRecord& r) { r.SetCurrency(kShowFieldPrizeMoney, Money("20.00")); }); });
    EXPECT_EQ(g_offers.size(), 2u);
    // A declined accounting entry leaves the flag as it was.
    g_acceptOffer = FALSE;
    Expect({{IDYES, kBefore, true}, {IDYES, kPrizePaid}},
           [&] { ChangeRecord(n, [](CRecord& r) { r.SetCurrency(kShowFieldPrizeMoney, Money("25.00")); }); });
    EXPECT_EQ(Flag(n, kShowFieldAddedPrizeMoneyAcct), 1);
}

TEST_F(ShowOfferTest, BulkChangesOfferNothing)
{
    Entry e;
    e.animal = m_animal;
    e.organisingBody = m_club;
    e.date = Days(1);
    e.entryFee = "5.00";
    e.prizeMoney = "15.00";
    DWORD n = N;
    Expect({}, [&] { n = AddShowRecord(e, kChangeBulk); });
    Expect({}, [&] {
        ChangeRecord(
            n, [](CRecord& r) { r.SetCurrency(kShowFieldEntryFee, Money("6.00")); }, kChangeBulk);
    });
    EXPECT_TRUE(g_offers.empty());
    // A record without an animal is offered nothing, even interactively.
    Entry none = e;
    none.animal = N;
    Expect({}, [&] { AddShowRecord(none, kChangeInteractive); });
    EXPECT_TRUE(g_offers.empty());
}

} // namespace
