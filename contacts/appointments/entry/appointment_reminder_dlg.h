// The "Appointment/Task Reminder" dialog: the appointment's date, time, animal, contact and
// description, and the choice of being reminded again (at a date and time, or so long before the
// appointment) or not. The background check opens it for a due reminder and acts on what
// the user chose.
#pragma once

#include "contacts/appointments/appointment_record.h"
#include "controls/reminder_control.h"
#include "ui/windows/my_dialog.h"

class CRecordRegister;

constexpr UINT IDD_APPOINTMENT_REMINDER = 405;

class CAppointmentReminderDlg : public CMyDialog {
public:
    static constexpr int IDC_DATE_TEXT = 39022;
    static constexpr int IDC_TIME_TEXT = 39034;
    // The animal and the contact the appointment is about (empty when it names none).
    static constexpr int IDC_ANIMAL_TEXT = 47400;
    static constexpr int IDC_CONTACT_TEXT = 47401;
    static constexpr int IDC_DESCRIPTION = 39023;
    static constexpr int IDC_DONT_REMIND = 39031;

    CAppointmentReminderDlg();

    // Set by the caller before the dialog runs.
    CRecordRegister* m_pRegister = nullptr;
    LONG m_nRecord = -1;
    // Read by the caller after OK.
    ApptReminderAnswer m_answer;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    DateValue m_apptDate;
    TimeOfDay m_apptTime;
    CDateTimeReminder m_chooser;
};

// Shows the dialog for record n; TRUE after OK, with the answer filled in.
BOOL ShowAppointmentReminder(CRecordRegister& reg, LONG n, ApptReminderAnswer& answer);
