// The reminder group: loading picks the mode, the radios switch the halves on and off, and
// saving works out and checks the moment against the appointment.
#include "controls/reminder_control.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/controls/template_items.h"
#include "tests/ui/messages/box_driver.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/hint_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vl::testing;

// Make builds one child for each id. CReminderHost hands nine of them to the reminder; the date
// button and the OK button are not among them, yet the tests expect the date button to go on and
// off with the date edit.
enum {
    IDC_EXACT = 39058,
    IDC_DATE = 39055,
    IDC_DATE_BUTTON = 39059,
    IDC_AT = 39053,
    IDC_TIME = 39052,
    IDC_RELATIVE = 39056,
    IDC_NUMBER = 39050,
    IDC_UNITS = 39051,
    IDC_BEFORE = 39054,
    IDC_NONE = 39057,
    IDC_AFTER_GROUP = 1,
};

// UpdateData calls DoDataExchange for loading and for saving alike, and each call passes the
// host's present reference date, time and past flag. A test can therefore change these fields at
// any point before an exchange and the reminder will work with the new values.
class CReminderHost : public CDialog {
public:
    CReminderHost(BOOL before, const char* name)
        : reminder(before, name, "appointment/task", IDC_EXACT, IDC_RELATIVE, IDC_NONE, IDC_DATE, IDC_TIME, IDC_AT,
                   IDC_UNITS, IDC_NUMBER, IDC_BEFORE)
    {
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        reminder.DoDataExchange(pDX, referenceDate, referenceTime, pastAllowed);
    }
    CDateTimeReminder reminder;
    // The relative cases count back from this day, so two days before it is 8 March 2099. A new
    // value here means new expected dates in the tests.
    DateValue referenceDate{2099, 3, 10};
    TimeOfDay referenceTime;
    // With TRUE as the default, only a case that clears the flag can meet the message about the
    // past.
    BOOL pastAllowed = TRUE;
};

// The result holds minutes since midnight, so Time(9, 30) compares equal to 570 in its minutes
// field.
TimeOfDay Time(int h, int m)
{
    TimeOfDay t;
    t.Set(h, m);
    return t;
}

class ReminderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // The entry format is shared by the whole program, so the old value is kept for TearDown
        // to put back. The typed dates rely on the day coming first: "10/03/2099" has to be read
        // as 10 March.
        savedFormat = DataEntryDateFormat;
        DataEntryDateFormat = "dd/mm/yyyy";
    }
    void TearDown() override
    {
        // The host is null if Make never ran, and it has no window when a test's loop has already
        // destroyed it, so both are checked.
        if (host && host->GetSafeHwnd())
            host->DestroyWindow();
        // The fixture frees the host object only after TearDown, so messages still waiting are
        // handled while that object exists.
        VlPumpPendingMessages();
        DataEntryDateFormat = savedFormat;
    }
    // Builds a fresh host with its window, but loads nothing: the caller sets its fields and then
    // calls UpdateData(FALSE). The next Make frees the previous host, so a returned reference must
    // not be kept across calls.
    CReminderHost& Make(BOOL before, const char* name)
    {
        host = std::make_unique<CReminderHost>(before, name);
        host->referenceTime = Time(14, 30);
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.cx = 260, t.cy = 80;
        const DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
        // Only the first radio carries WS_GROUP, and the next control that has it is the OK
        // button. The three radios thus form one group although edits and labels stand between
        // them, and clicking one clears the other two.
        t.items = {Item("On", IDC_EXACT, 0x80, radio | WS_GROUP, 5, 5, 30, 10),
                   Item("", IDC_DATE, 0x81, WS_BORDER | WS_TABSTOP, 40, 5, 60, 12),
                   Item("", IDC_DATE_BUTTON, 0x80, BS_OWNERDRAW | WS_TABSTOP, 100, 5, 14, 12),
                   Item("at", IDC_AT, 0x82, 0, 118, 6, 12, 8),
                   Item("", IDC_TIME, 0x81, WS_BORDER | WS_TABSTOP, 132, 5, 40, 12),
                   Item("", IDC_RELATIVE, 0x80, radio, 5, 22, 30, 10),
                   Item("", IDC_NUMBER, 0x81, WS_BORDER | WS_TABSTOP, 40, 21, 30, 12),
                   Item("", IDC_UNITS, 0x85, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 74, 21, 50, 60),
                   Item("  before", IDC_BEFORE, 0x82, 0, 128, 22, 40, 8),
                   Item("Don't remind me", IDC_NONE, 0x80, radio, 5, 38, 80, 10),
                   Item("OK", IDC_AFTER_GROUP, 0x80, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 200, 60, 50, 14)};
        // A fatal ASSERT can only be used in a function returning void, so a failed creation is
        // recorded here and the test goes on.
        EXPECT_TRUE(host->CreateIndirect(VlBuildDialogTemplate(t)));
        return *host;
    }
    bool Enabled(int id) { return host->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // CheckDlgButton changes just the button it names, so all three are set to leave exactly one
    // checked. It is not a click and sends no notification, so tests using it depend on the saving
    // exchange to read the radios themselves.
    void Check(int id)
    {
        for (int radio : {IDC_EXACT, IDC_RELATIVE, IDC_NONE})
            host->CheckDlgButton(radio, radio == id ? BST_CHECKED : BST_UNCHECKED);
    }
    // Saves; the text of the message shown, or "" when the exchange passed.
    std::string Save()
    {
        // The platform's own range check shows the platform's box; the rest the program's.
        VlDialogScript platformBoxes;
        // Both recorders have to exist before the exchange starts, because the boxes come up
        // inside UpdateData.
        CBoxDriver boxes;
        const BOOL ok = host->UpdateData(TRUE);
        // The two counts are added so that a refusal must show exactly one box, whichever side
        // shows it.
        const std::size_t shown = boxes.seen.size() + platformBoxes.Seen().size();
        if (ok) {
            // An exchange that passes must also be silent; a box shown along with success fails
            // the test.
            EXPECT_EQ(shown, 0u);
            return "";
        }
        EXPECT_EQ(shown, 1u);
        if (!boxes.seen.empty())
            return boxes.seen[0].text;
        // "?" marks a refusal without any box. It equals neither "" nor contains an expected
        // message, so the caller's own check fails as well.
        return platformBoxes.Seen().empty() ? "?" : platformBoxes.Seen()[0];
    }

    std::unique_ptr<CReminderHost> host;
    CString savedFormat;
};

TEST_F(ReminderTest, LoadingChoosesTheModeFromTheMoment)
{
    struct Case {
        DateValue date;
        // Both are minutes since midnight, where -1 is no valid time and 0 is midnight, which is
        // valid. That is why a default of 0 rescues the third case and -1 does not rescue the
        // second.
        int time, defaultTime;
        int wantMode;
    };
    const Case cases[] = {
        {{2099, 3, 8}, 9 * 60, -1, CDateTimeReminder::Exact},
        {{2099, 3, 8}, -1, -1, CDateTimeReminder::None},      // a date without a valid time
        {{2099, 3, 8}, -1, 0, CDateTimeReminder::Exact},      // ... unless the default time is valid
        {{}, 9 * 60, -1, CDateTimeReminder::None},
    };
    for (const Case& c : cases) {
        CReminderHost& h = Make(TRUE, "reminder");
        h.reminder.m_date = c.date;
        h.reminder.m_time.minutes = c.time;
        h.reminder.m_defaultTime.minutes = c.defaultTime;
        ASSERT_TRUE(h.UpdateData(FALSE));
        EXPECT_EQ(h.reminder.m_nMode, c.wantMode) << c.time << " " << c.defaultTime;
        // The cases expect only Exact or None, so "not exact" can stand for None in the checks
        // below.
        const bool exact = c.wantMode == CDateTimeReminder::Exact;
        EXPECT_EQ(h.IsDlgButtonChecked(IDC_EXACT) == BST_CHECKED, exact);
        EXPECT_EQ(h.IsDlgButtonChecked(IDC_NONE) == BST_CHECKED, !exact);
        EXPECT_EQ(Enabled(IDC_DATE), exact);
        EXPECT_EQ(Enabled(IDC_TIME), exact);
        EXPECT_FALSE(Enabled(IDC_NUMBER));
        host->DestroyWindow();
    }
}

TEST_F(ReminderTest, TheRadiosSwitchTheHalves)
{
    CReminderHost& h = Make(TRUE, "reminder");
    ASSERT_TRUE(h.UpdateData(FALSE));
    // The click alone must change the mode and the enabled state; no UpdateData follows it.
    Click(&h, IDC_RELATIVE);
    EXPECT_EQ(h.reminder.m_nMode, CDateTimeReminder::Relative);
    EXPECT_TRUE(Enabled(IDC_NUMBER));
    EXPECT_TRUE(Enabled(IDC_UNITS));
    EXPECT_TRUE(Enabled(IDC_BEFORE));
    EXPECT_FALSE(Enabled(IDC_DATE));
    EXPECT_FALSE(Enabled(IDC_DATE_BUTTON));
    Click(&h, IDC_EXACT);
    EXPECT_TRUE(Enabled(IDC_DATE));
    EXPECT_TRUE(Enabled(IDC_DATE_BUTTON));
    EXPECT_TRUE(Enabled(IDC_AT));
    EXPECT_FALSE(Enabled(IDC_NUMBER));
    Click(&h, IDC_NONE);
    for (int id : {IDC_DATE, IDC_DATE_BUTTON, IDC_AT, IDC_TIME, IDC_NUMBER, IDC_UNITS, IDC_BEFORE})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(ReminderTest, RelativeMomentsCountFromTheAppointment)
{
    struct Case {
        // The units value is used both as the reminder's enumerator and as the index in the units
        // list, so the two orders must agree.
        int refHours, refMinutes, number, units;
        DateValue wantDate;
        int wantMinutes;
    };
    // Counting in days gives a time of 0, not the appointment's 14:30. Hours and minutes keep the
    // clock: 14:30 less 3 hours is 690 minutes, while 0:10 less 30 minutes is -20, which becomes
    // 1440 - 20 = 1420, or 23:40 on the day before.
    const Case cases[] = {
        {14, 30, 2, CDateTimeReminder::Days, {2099, 3, 8}, 0},
        {14, 30, 3, CDateTimeReminder::Hours, {2099, 3, 10}, 11 * 60 + 30},
        {0, 10, 30, CDateTimeReminder::Minutes, {2099, 3, 9}, 23 * 60 + 40},
    };
    for (const Case& c : cases) {
        CReminderHost& h = Make(TRUE, "reminder");
        h.referenceTime = Time(c.refHours, c.refMinutes);
        ASSERT_TRUE(h.UpdateData(FALSE));
        Check(IDC_RELATIVE);
        h.SetDlgItemInt(IDC_NUMBER, c.number);
        // The template gives the list no strings, so the loading exchange has to come first to
        // fill it; there is nothing to select in an empty list.
        h.SendDlgItemMessage(IDC_UNITS, CB_SETCURSEL, c.units);
        EXPECT_EQ(Save(), "");
        EXPECT_EQ(h.reminder.m_date, c.wantDate) << c.number;
        EXPECT_EQ(h.reminder.m_time.minutes, c.wantMinutes) << c.number;
        host->DestroyWindow();
    }
}

TEST_F(ReminderTest, RefusedMoments)
{
    struct Case {
        BOOL before;
        const char* name;
        int mode;
        const char* date;
        const char* time;
        int number;
        BOOL pastAllowed;
        const char* message;
    };
    // The numbers 0 and 1001 lie just outside the range. A moment equal to the appointment, 9:30
    // on 10 March, is refused both for "before" and for "after". In the last case 9:00 is an
    // earlier hour than 9:30, but the date is a day later and decides.
    const Case cases[] = {
        {TRUE, "reminder", IDC_RELATIVE, "", "", 0, TRUE, "between 1 and 1000"},
        {TRUE, "reminder", IDC_RELATIVE, "", "", 1001, TRUE, "between 1 and 1000"},
        {TRUE, "reminder", IDC_EXACT, "10/03/2099", "9:30", 0, TRUE,
         "The reminder must be set prior to the appointment/task."},
        {FALSE, "autodelete date+time", IDC_EXACT, "10/03/2099", "9:30", 0, TRUE,
         "The autodelete date+time must be set after the appointment/task."},
        {TRUE, "reminder", IDC_EXACT, "", "9:30", 0, TRUE, "You need to enter the date for the reminder"},
        {TRUE, "reminder", IDC_EXACT, "01/01/2001", "", 0, TRUE, "You need to enter the time for the reminder"},
        {TRUE, "reminder", IDC_EXACT, "01/01/2001", "09:00", 0, FALSE, "You may not set the reminder to be in the past."},
        {TRUE, "reminder", IDC_EXACT, "01/01/2001", "09:00", 0, TRUE, ""},
        {FALSE, "autodelete date+time", IDC_EXACT, "11/03/2099", "9:00", 0, TRUE, ""},
    };
    for (const Case& c : cases) {
        CReminderHost& h = Make(c.before, c.name);
        h.referenceTime = Time(9, 30); // typed the same with either clock
        h.pastAllowed = c.pastAllowed;
        ASSERT_TRUE(h.UpdateData(FALSE));
        Check(c.mode);
        h.SetDlgItemText(IDC_DATE, c.date);
        h.SetDlgItemText(IDC_TIME, c.time);
        // The exact cases put 0 here too, and two of them pass, so the range check must apply in
        // relative mode only.
        h.SetDlgItemInt(IDC_NUMBER, c.number);
        const std::string shown = Save();
        // Accepted moments need their own branch, because searching for an empty text succeeds in
        // any string and would hide an unexpected message.
        if (*c.message == 0) {
            EXPECT_EQ(shown, "") << c.date << " " << c.time;
        } else {
            EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
        }
        host->DestroyWindow();
    }
}

TEST_F(ReminderTest, AnEmptyTimeTakesTheDefaultAndNoneClearsTheMoment)
{
    CReminderHost& h = Make(TRUE, "reminder");
    h.reminder.m_defaultTime = Time(8, 0);
    ASSERT_TRUE(h.UpdateData(FALSE));
    Check(IDC_EXACT);
    h.SetDlgItemText(IDC_DATE, "01/03/2099");
    h.SetDlgItemText(IDC_TIME, "");
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(h.reminder.m_date, DateValue(2099, 3, 1));
    EXPECT_EQ(h.reminder.m_time.minutes, 8 * 60);

    // The edits still hold the date typed above and the reminder still holds 1 March, so it is the
    // mode alone that must clear both values.
    Check(IDC_NONE);
    EXPECT_EQ(Save(), "");
    EXPECT_FALSE(h.reminder.m_date.IsGiven());
    EXPECT_FALSE(h.reminder.m_time.IsGiven());
}

TEST_F(ReminderTest, HintsNameThePhraseAndPreposition)
{
    CReminderHost& h = Make(TRUE, "reminder");
    CHintManager hints(&h);
    // The thing's name ends the hint for switching it off, while the phrase and the preposition
    // are worked into the hint for the relative radio.
    h.reminder.SetHints(&hints, &h, "reminder", "you will be reminded of the appointment/task", "before");
    EXPECT_STREQ(hints.GetHint(h.GetDlgItem(IDC_RELATIVE)),
                 "Click here to select the number of days/hours/minutes before which you will be reminded of the "
                 "appointment/task.");
    EXPECT_STREQ(hints.GetHint(h.GetDlgItem(IDC_NONE)), "Click here to disable the reminder.");
    // Find must return 0, so the hint has to begin with these words; the rest of it is left open.
    EXPECT_EQ(CString(hints.GetHint(h.GetDlgItem(IDC_TIME))).Find("Enter the time at which you will be reminded"), 0);
}

} // namespace
