#include "contacts/appointments/entry/appointment_reminder_dlg.h"

#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/preferences/preferences.h"

namespace {

// The name of the record a link field of the appointment points to; empty when it points to none.
CString LinkedName(CRecord& record, int field, int type)
{
    if (record.IsFieldNotSet(field) || !record.m_pRegister)
        return CString();
    const LONG target = record.GetIntOr(field, LONG(CRecord::kNoRecord));
    CRegisterSet* doc = record.m_pRegister->m_pDocument;
    CRecordRegister* linked = doc ? GetRegisterOfType(doc, type) : nullptr;
    if (!linked || target < 0 || DWORD(target) >= CRecord::kNoRecord || !linked->IsAllocated(target))
        return CString();
    CString name;
    linked->GetRecordName(name, target);
    return name;
}

} // namespace

CAppointmentReminderDlg::CAppointmentReminderDlg()
    : CMyDialog(IDD_APPOINTMENT_REMINDER, nullptr),
      m_chooser(TRUE, "reminder", "appointment/task", 39032, 39030, 39031, 39029, 39026, 39027, 39025, 39024, 39028)
{
    // The chooser opens with "Don't remind me again": no new reminder until one is chosen.
    m_chooser.m_defaultTime.minutes = 0;
}

BOOL CAppointmentReminderDlg::OnInitDialog()
{
    CRecord* record = m_pRegister && m_pRegister->IsAllocated(m_nRecord) ? m_pRegister->GetRecord(m_nRecord) : nullptr;
    m_apptDate = DateValue();
    m_apptTime = TimeOfDay();
    CString description, animal, contact;
    if (record) {
        if (!record->IsFieldNotSet(kApptFieldDate))
            m_apptDate = record->GetDateOr(kApptFieldDate, DateValue());
        m_apptTime.minutes = int(record->GetTimeOr(kApptFieldTime, -1));
        description = record->GetTextOr(kApptFieldDescription, "");
        // A reminder of "Vet visit" says little without the animal and the person it is about.
        animal = LinkedName(*record, kApptFieldAnimal, kRegAnimal);
        contact = LinkedName(*record, kApptFieldContact, kRegContact);
    }
    CMyDialog::OnInitDialog();
    SetDlgItemText(IDC_DATE_TEXT, m_apptDate.IsGiven() ? m_apptDate.Format(OutputDateFormat) : CString());
    SetDlgItemText(IDC_TIME_TEXT, m_apptTime.IsGiven() ? m_apptTime.Format() : CString());
    // The description is shown as it stands: plain text, never markup or a format.
    SetDlgItemText(IDC_DESCRIPTION, description);
    SetDlgItemText(IDC_ANIMAL_TEXT, animal);
    SetDlgItemText(IDC_CONTACT_TEXT, contact);
    MessageBeep(0);
    if (CWnd* dontRemind = GetDlgItem(IDC_DONT_REMIND))
        GotoDlgCtrl(dontRemind);
    return FALSE;
}

void CAppointmentReminderDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        m_chooser.m_date = m_answer.date;
        m_chooser.m_time = m_answer.time;
    }
    m_chooser.DoDataExchange(pDX, m_apptDate, m_apptTime, FALSE);
    if (pDX->m_bSaveAndValidate) {
        m_answer.date = m_chooser.m_date;
        m_answer.time = m_chooser.m_time;
        m_answer.remindAgain = m_answer.date.IsGiven() && m_answer.time.IsGiven();
    }
}

BOOL ShowAppointmentReminder(CRecordRegister& reg, LONG n, ApptReminderAnswer& answer)
{
    CAppointmentReminderDlg dialog;
    dialog.m_pRegister = &reg;
    dialog.m_nRecord = n;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    answer = dialog.m_answer;
    return TRUE;
}
