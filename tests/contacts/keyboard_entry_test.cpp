// A new appointment typed in with the keyboard alone, as Record > Add Record opens it: the
// date, Tab, the time, Tab, what it is; each lands in its own field and OK stores them. The
// repeat count, a box for digits, stood next in the Tab order and took the description,
// which was dropped without a sign.
#include "animals/animal_record.h"
#include "contacts/appointments/appointment_record.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "records/listview/record_changes.h"
#include "store/registers/record_register.h"
#include "tests/shell/app_fixture.h"
#include "tests/support/typing.h"

#include <string>

using namespace vl::testing;

namespace {

class KeyboardEntry : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact, {RegisterContactKind, [] { return &GetContactFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAppt, {RegisterAppointmentKindWithForms, AppointmentFieldTable, nullptr});
        ASSERT_TRUE(Start());
        // What start-up shows on the way (the tip of the day) comes and goes first.
        VlPumpPendingMessages();
    }
    CRecordRegister& Appointments() { return GetMainDatabaseDoc()->GetMainRegister(kRegAppt); }
};

TEST_F(KeyboardEntry, ANewAppointmentsDateTimeAndDescriptionTypedWithTabLandInTheirFields)
{
    int opensOn = 0;
    VlDialogScript script;
    script.OnDialog([&](CDialog* sheet) {
        // The window manager makes the new window the active one.
        VlSendWindowActivation(sheet);
        VlPumpPendingMessages();
        opensOn = FocusId(static_cast<CPropertySheet*>(sheet)->GetActivePage());
        TypeKeys(sheet, "06/06/2031\t10:00am\tVet check");
        Click(sheet, IDOK);
    });
    const LONG n = AddRecordFromList(Appointments(), nullptr, nullptr, 0, nullptr, nullptr);
    EXPECT_TRUE(script.Done());
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    EXPECT_EQ(opensOn, 39044) << "the date";
    ASSERT_TRUE(Appointments().IsAllocated(n));
    const CRecord* stored = Appointments().GetRecord(n);
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->GetTextOr(kApptFieldDescription, "").GetString(), "Vet check");
    EXPECT_EQ(stored->GetDateOr(kApptFieldDate, DateValue()).Compare(DateValue(2031, 6, 6)), 0);
    EXPECT_EQ(stored->GetTimeOr(kApptFieldTime, -1), 10 * 60);
    EXPECT_TRUE(stored->IsFieldNotSet(kApptFieldRepeatCount) || stored->GetIntOr(kApptFieldRepeatCount, 0) == 0);
}

} // namespace
