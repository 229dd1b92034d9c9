// The appointment sheet as the record list opens it: the tips of its fields, and an
// appointment whose repeats have run out (the last copy the repeat rule adds has a count of
// 0) keeps its interval when it is opened and saved again.
#include "animals/animal_record.h"
#include "contacts/appointments/appointment_record.h"
#include "contacts/appointments/entry/appointment_sheet.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "records/listview/record_changes.h"
#include "store/registers/record_register.h"
#include "tests/shell/app_fixture.h"

#include <string>
#include <vector>

namespace {

class AppointmentSheet : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact, {RegisterContactKind, [] { return &GetContactFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAppt, {RegisterAppointmentKindWithForms, AppointmentFieldTable, nullptr});
        ASSERT_TRUE(Start());
        VlPumpPendingMessages();
    }
    CRecordRegister& Appointments() { return GetMainDatabaseDoc()->GetMainRegister(kRegAppt); }

    // A stored appointment a long way ahead, so that no question about the past comes up.
    LONG AddAppointment(LONG repeatCount, LONG repeatPeriod)
    {
        CMainDatabaseDoc* doc = GetMainDatabaseDoc();
        doc->BeginChanges(kChangeInteractive);
        CRecord* r = Appointments().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetDate(kApptFieldDate, DateValue(2060, 3, 1));
        r->SetTime(kApptFieldTime, 9 * 60);
        r->SetTextFieldString(kApptFieldDescription, "Worming");
        r->SetInt(kApptFieldRepeatCount, repeatCount);
        r->SetInt(kApptFieldRepeatPeriod, repeatPeriod);
        const LONG n = r->m_nRecordNumber;
        Appointments().FinishNewRecord(r, TRUE);
        doc->CommitChanges(TRUE, nullptr);
        return n;
    }

    // Opens appointment n as Update Record does, lets act look at the page, presses OK.
    BOOL Update(LONG n, const std::function<void(CAppointmentGeneralPage&)>& act = nullptr)
    {
        VlDialogScript script;
        script.OnDialog([&](CDialog* dialog) {
            auto* sheet = dynamic_cast<CAppointmentSheet*>(dialog);
            ASSERT_NE(sheet, nullptr);
            if (act)
                act(sheet->m_generalPage);
            sheet->SendMessage(WM_COMMAND, IDOK, 0);
        });
        const BOOL stored = UpdateRecordFromList(Appointments(), nullptr, n, 0, nullptr, nullptr);
        EXPECT_TRUE(script.Done());
        for (const std::string& e : script.Errors())
            ADD_FAILURE() << e;
        return stored;
    }
};

TEST_F(AppointmentSheet, TheFieldsTipsSayWhatEachFieldIsFor)
{
    const LONG n = AddAppointment(0, 0);
    std::vector<std::string> tips;
    Update(n, [&](CAppointmentGeneralPage& page) {
        for (int id : {CAppointmentGeneralPage::IDC_DESCRIPTION, CAppointmentGeneralPage::IDC_REPEAT_COUNT,
                       CAppointmentGeneralPage::IDC_DONE, CAppointmentGeneralPage::IDC_ONLY_REMIND_WHEN_NOT_DONE})
            tips.push_back(page.m_hints.GetHintById(&page, id).GetString());
    });
    EXPECT_EQ(tips,
              (std::vector<std::string>{
                  "Enter a summary for the appointment/task here. E.g. 'vet visit' etc. More detailed "
                  "information should go in the Notes field (click on the Notes tab).",
                  "The number of times this appointment/task is to be repeated. Use 999 for infinite repeat.",
                  "This is a checkbox you can tick to indicate whether you have completed the appointment/task.",
                  "Tick this box if you only want any reminder for this appointment/task to appear when the "
                  "'done' flag has not been ticked.",
              }));
}

// The interval stands greyed beside a count of 0; saving the appointment leaves it as it was.
TEST_F(AppointmentSheet, AnIntervalBesideACountOfNoneIsKeptOnSaving)
{
    const LONG n = AddAppointment(0, 1440);
    CString shown;
    BOOL enabled = TRUE;
    ASSERT_TRUE(Update(n, [&](CAppointmentGeneralPage& page) {
        page.GetDlgItemText(CAppointmentGeneralPage::IDC_INTERVAL, shown);
        enabled = page.GetDlgItem(CAppointmentGeneralPage::IDC_INTERVAL)->IsWindowEnabled();
        // Something else is changed, so that the record is stored.
        page.SetDlgItemText(CAppointmentGeneralPage::IDC_DESCRIPTION, "Worming, all of them");
    }));
    EXPECT_STREQ(shown, "1");
    EXPECT_FALSE(enabled);
    const CRecord* stored = Appointments().GetRecord(n);
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->GetTextOr(kApptFieldDescription, "").GetString(), "Worming, all of them");
    EXPECT_FALSE(stored->IsFieldNotSet(kApptFieldRepeatPeriod));
    EXPECT_EQ(stored->GetIntOr(kApptFieldRepeatPeriod, -1), 1440);

    // No interval and no repeat: the period is cleared.
    const LONG none = AddAppointment(0, 1440);
    ASSERT_TRUE(Update(
        none, [&](CAppointmentGeneralPage& page) { page.SetDlgItemText(CAppointmentGeneralPage::IDC_INTERVAL, "0"); }));
    EXPECT_TRUE(Appointments().GetRecord(none)->IsFieldNotSet(kApptFieldRepeatPeriod));
}

} // namespace
