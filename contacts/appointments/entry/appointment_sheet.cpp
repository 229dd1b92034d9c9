/*
 * Edits one appointment in a sheet of four pages that share the same record, and does the checking
 * and converting that the general page needs. When the page loads, values go from the record to
 * the controls and the two date and time choosers; when it saves, they come back, and a refused
 * value stops the save by way of the data exchange's Fail. The steps of the exchange depend on one
 * another: the appointment's date and time come before the choosers, which are given them, and the
 * repeat count comes before the repeat period. The period is stored in minutes and shown as an
 * amount with a unit. The rule for what counts as past is the background check's own, so sheet and
 * check agree on TakenPlace.
 */
#include "contacts/appointments/entry/appointment_sheet.h"

#include "contacts/appointments/appointment_record.h"
#include "controls/combo_functions.h"
#include "controls/control_ddx.h"
#include "platform/controls/updown.h"
#include "platform/dialogs/ddx.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/message_prompts.h"
#include "values/terms_service.h"

#include <charconv>
#include <string>

IMPLEMENT_DYNAMIC(CAppointmentGeneralPage, CRecordPage)
IMPLEMENT_DYNAMIC(CAppointmentSheet, CRecordSheet)

namespace {

const int kShownFields[] = {275, 276, 268, 269, 270, 441, 443, 444, 445};

// The selectors: details and adding offered.
constexpr DWORD kSelectorOptions = kSelectorDetails | kSelectorCanAdd;
// Equal to kApptRepeatForever: the background check hands a count of 999 on unchanged, while 998
// becomes 997 in the next copy.
constexpr LONG kMaxRepeatCount = 999;
// Bounds the spin control only. A stored period of 1441 minutes is still shown as 1441 Minutes.
constexpr int kMaxInterval = 400;

// Goes through ExpandedTerms before it is shown, so keep the tildes paired when changing the
// wording.
const char kAnimalHint[] =
    "Click here to optionally select ~aanimal~. You should do this if the appointment/task is associated with a "
    "specific ~animal~ e.g. an upcoming vet visit.\r\n\r\nTIP: By filling in this field you can easily display lists "
    "of appointments/tasks relating to any particular ~animal~. To see such a list, first display the record for "
    "the ~animal~ concerned (switch to ~Animal~ Records), then right-click over the name of the ~animal~ in the "
    "record list, then select Search For Associated Records, and then Appointments/Tasks. This option will be "
    "disabled (~greyed~ out) if there are no appointments/tasks associated with this ~animal~.";
const char kContactHint[] =
    "Click here to select a contact with which this appointment/task is associated e.g. an expected visitor."
    "\r\n\r\nTIP: You can easily display lists of appointments/tasks associated with any particular contact. To see "
    "such a list, first display the record for the contact concerned (switch to Contact Records), then right-click "
    "over the contact's name in the record list, then select Search For Associated Records, and then "
    "Appointments/Tasks Concerning. This option will be disabled (~greyed~ out) if there are no appointments/tasks "
    "associated with this contact.";

// The order has to match the unit numbers below, because the combo's choice is exchanged as one of
// them.
const char kUnits[] = "Days,Hours,Minutes";
enum { kUnitDays = 0, kUnitHours = 1, kUnitMinutes = 2 };

// A whole number above 0, in the repeat count's box.
bool IsPositiveWholeNumber(const CString& text)
{
    // Only blanks at the two ends are skipped. The whole remainder must be digits: "12 " passes,
    // while "1 2" leaves the parser short of the end and "+3" is not accepted by from_chars at
    // all. A number too large for a long comes back as an error, and so as false.
    const std::string s(text.GetString());
    std::size_t start = s.find_first_not_of(' ');
    std::size_t end = s.find_last_not_of(' ');
    if (start == std::string::npos)
        return false;
    long value = 0;
    const char* first = s.data() + start;
    const char* last = s.data() + end + 1;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last && value > 0;
}

} // namespace

// Picks the largest unit that divides the period without remainder, so no minutes are lost: 2880
// gives 2 days, 120 gives 2 hours, 90 stays 90 minutes. Days are tested first because every
// multiple of 1440 is also a multiple of 60. Zero or less is shown as 0 days.
void SplitRepeatPeriod(LONG minutes, int& amount, int& unit)
{
    if (minutes <= 0) {
        amount = 0;
        unit = kUnitDays;
    } else if (minutes % 1440 == 0) {
        amount = int(minutes / 1440);
        unit = kUnitDays;
    } else if (minutes % 60 != 0) {
        amount = int(minutes);
        unit = kUnitMinutes;
    } else {
        amount = int(minutes / 60);
        unit = kUnitHours;
    }
}

// The reverse of SplitRepeatPeriod in length, though not always in unit: 24 hours is stored as
// 1440 and comes back as 1 day. A unit other than days or hours is taken as minutes.
LONG JoinRepeatPeriod(int amount, int unit)
{
    switch (unit) {
    case kUnitDays: return LONG(amount) * 1440;
    case kUnitHours: return LONG(amount) * 60;
    default: return LONG(amount);
    }
}

CAppointmentGeneralPage::CAppointmentGeneralPage(CRecord* record)
    : CRecordPage(record, IDD_APPOINTMENT_PAGE, 0u),
      m_reminder(TRUE, "reminder", "appointment/task", 39058, 39056, 39057, 39055, 39052, 39053, 39051, 39050, 39054),
      m_autoDelete(FALSE, "autodelete date+time", "appointment/task", 39043, 39041, 39042, 39040, 39038, 39039, 39037,
                   39036, 39035)
{
    for (int id : kShownFields)
        m_fieldsOwned.AddIds(id, 0);
    // A reminder or deletion given by its date alone falls at midnight.
    m_reminder.m_defaultTime.minutes = 0;
    m_autoDelete.m_defaultTime.minutes = 0;
}

// The sheet's flags win when the page sits in one; the page's own copy, set by the sheet's
// constructor, serves otherwise.
DWORD CAppointmentGeneralPage::EntryFlags() const
{
    return GetRecordSheet() ? GetRecordSheet()->m_nEntryFlags : m_nEntryFlags;
}

BOOL CAppointmentGeneralPage::OnInitDialog()
{
    // Setting the text of the count box sends EN_CHANGE, which OnCommand passes to
    // OnRepeatCountChanged. The flag holds that off until the set-up is through.
    m_bInitialised = false;
    m_animal.m_strHintText = ExpandedTerms(kAnimalHint);
    MarkLinkField(this, IDC_ANIMAL, kApptFieldAnimal, &m_animal, kSelectorOptions, 0, 0, nullptr, "d-uniq", nullptr);
    m_contact.m_strHintText = ExpandedTerms(kContactHint);
    MarkLinkField(this, IDC_CONTACT, kApptFieldContact, &m_contact, kSelectorOptions, 0, 0, nullptr, "d-uniq",
                  nullptr);
    MarkDateField(this, IDC_DATE, kApptFieldDate, &m_dateButton);
    MarkTimeField(this, IDC_TIME, kApptFieldTime);
    MarkTextField(this, IDC_DESCRIPTION, kApptFieldDescription, &m_description, nullptr);
    MarkIntField(this, IDC_REPEAT_COUNT, kApptFieldRepeatCount, 0, kMaxRepeatCount);
    MarkCheckField(this, IDC_DONE, kApptFieldDone);
    MarkCheckField(this, IDC_ONLY_DELETE_WHEN_DONE, kApptFieldOnlyAutoDeleteWhenDone);
    MarkCheckField(this, IDC_ONLY_REMIND_WHEN_NOT_DONE, kApptFieldOnlyRemindWhenNotDone);
    const BOOL result = CRecordPage::OnInitDialog();
    LabelLinkField(this, IDC_ANIMAL, kApptFieldAnimal, &m_animal);
    LabelLinkField(this, IDC_CONTACT, kApptFieldContact, &m_contact);
    LabelDateField(this, IDC_DATE, kApptFieldDate, &m_dateButton);
    LabelTimeField(this, IDC_TIME, kApptFieldTime);
    LabelTextField(this, IDC_DESCRIPTION, kApptFieldDescription, &m_description, nullptr);
    LabelIntField(this, IDC_REPEAT_COUNT, kApptFieldRepeatCount, 0, kMaxRepeatCount);
    // The three check boxes keep the page's own words ("Completed" ...).

    // A caller that made the appointment for a given animal, contact or date fixes it.
    const DWORD flags = EntryFlags();
    if (CWnd* animal = GetDlgItem(IDC_ANIMAL))
        animal->EnableWindow(!(flags & kApptLockAnimal));
    if (CWnd* contact = GetDlgItem(IDC_CONTACT))
        contact->EnableWindow(!(flags & kApptLockContact));
    // The label and the date button are disabled along with the box, so that the date cannot be
    // changed through the button. The time stays open to the user.
    if (flags & kApptLockDate) {
        for (int id : {IDC_DATE, IDC_DATE_LABEL})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(FALSE);
        if (m_dateButton.GetSafeHwnd())
            m_dateButton.EnableWithBuddy(FALSE);
    }
    // The range starts at 0 because an appointment that does not repeat may have no interval;
    // ExchangeRepeatPeriod refuses 0 once there is a repeat count.
    if (CWnd* spin = GetDlgItem(IDC_INTERVAL_SPIN))
        spin->SendMessage(UDM_SETRANGE32, 0, kMaxInterval);
    m_reminder.SetHints(&m_hints, this, "reminder", "you will be reminded of the appointment/task", "before");
    m_autoDelete.SetHints(&m_hints, this, "autodelete", "the reminder will be automatically deleted", "after");
    m_bInitialised = true;
    // Changes during set-up were ignored, so the interval controls are brought into line with the
    // loaded count here.
    OnRepeatCountChanged();
    return result;
}

// Greys the interval controls unless the count box holds a number above 0. It reads the box and
// not the record, which does not have the typed count until the page is saved: "3" enables them,
// while "0" or an empty box disables them.
void CAppointmentGeneralPage::OnRepeatCountChanged()
{
    if (!m_bInitialised)
        return;
    CString text;
    if (CWnd* count = GetDlgItem(IDC_REPEAT_COUNT))
        count->GetWindowText(text);
    const BOOL repeats = IsPositiveWholeNumber(text) ? TRUE : FALSE;
    for (int id : {IDC_INTERVAL, IDC_INTERVAL_SPIN, IDC_INTERVAL_UNITS, IDC_INTERVAL_LABEL})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(repeats);
}

void CAppointmentGeneralPage::ExchangeRepeatPeriod(CDataExchange* pDX)
{
    // These defaults are what a record without a period shows: 0 days. On saving, the exchange
    // below replaces them with the user's entries.
    int amount = 0;
    int unit = kUnitDays;
    if (!pDX->m_bSaveAndValidate)
        SplitRepeatPeriod(m_pRecord->IsFieldNotSet(kApptFieldRepeatPeriod)
                              ? 0
                              : m_pRecord->GetIntOr(kApptFieldRepeatPeriod, 0),
                          amount, unit);
    DDX_Text(pDX, IDC_INTERVAL, amount);
    DDX_ComboChoice(0, 2, pDX, IDC_INTERVAL_UNITS, unit, kUnits);
    if (!pDX->m_bSaveAndValidate)
        return;
    // An amount of 2 with Hours gives 120. The count is read from the record, where DoDataExchange
    // has just stored it.
    const LONG period = JoinRepeatPeriod(amount, unit);
    const LONG count = m_pRecord->IsFieldNotSet(kApptFieldRepeatCount) ? 0 : m_pRecord->GetIntOr(kApptFieldRepeatCount, 0);
    // A repeat needs a period of at least a minute: a period of 0 or less would put every
    // copy at (or before) the occurrence it repeats.
    if (count > 0 && period < 1) {
        // The message has to come before Fail, which throws and does not return. The stored period
        // is therefore left as it was, but fields exchanged earlier have already been written to
        // the record.
        pDX->PrepareEditCtrl(IDC_INTERVAL);
        ErrorBox(nullptr, 0, "%s", "Please enter a valid repeat interval");
        pDX->Fail();
    }
    // The interval stays with an appointment whose repeats have run out (the repeat rule
    // leaves its last copy a count of 0): it is greyed, not given up.
    if (period != 0)
        m_pRecord->SetInt(kApptFieldRepeatPeriod, period);
    else if (!m_pRecord->IsFieldNotSet(kApptFieldRepeatPeriod))
        m_pRecord->ClearField(kApptFieldRepeatPeriod);
}

void CAppointmentGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPage::DoDataExchange(pDX);
    DDX_ControlDlgFont(pDX, IDC_INTERVAL_UNITS, m_intervalUnits);
    ExchangeLinkField(pDX, IDC_ANIMAL, kApptFieldAnimal, &m_animal);
    ExchangeLinkField(pDX, IDC_CONTACT, kApptFieldContact, &m_contact);
    ExchangeDateField(pDX, IDC_DATE, kApptFieldDate, &m_dateButton);
    ExchangeTimeField(pDX, IDC_TIME, kApptFieldTime);
    ExchangeTextField(pDX, IDC_DESCRIPTION, kApptFieldDescription, &m_description, nullptr);

    // Read back from the record after the exchanges above, so that loading and saving both work
    // with the stored values. The choosers below are given this date and time.
    DateValue date = m_pRecord->IsFieldNotSet(kApptFieldDate) ? DateValue() : m_pRecord->GetDateOr(kApptFieldDate, {});
    TimeOfDay time;
    time.minutes = m_pRecord->IsFieldNotSet(kApptFieldTime) ? -1 : int(m_pRecord->GetTimeOr(kApptFieldTime, -1));
    BOOL past = FALSE;
    if (pDX->m_bSaveAndValidate) {
        // A saved appointment always has a time: none is midnight.
        if (!time.IsGiven()) {
            // Has to happen before IsApptDue, which counts a missing time as due: an appointment
            // for next year without a time would be taken as past. With midnight filled in, one
            // dated today is still past, as 00:00 today is not later than now.
            time.minutes = 0;
            m_pRecord->SetTime(kApptFieldTime, 0);
        }
        if (!date.IsGiven()) {
            pDX->PrepareEditCtrl(IDC_DATE);
            ErrorBox(nullptr, 0, "%s", "You need to set the date, and optionally the time.");
            pDX->Fail();
        }
        // A moment equal to now is past as well. Both values are given by this point, so the
        // answer rests on the clock alone.
        past = IsApptDue(date, time);
        // Only a new record is questioned; an existing appointment whose time has passed can be
        // edited without the warning.
        if (m_bNewRecord && past) {
            int remembered = 0;
            // Looked up before the question is put, so it reflects the prompt's state before this
            // answer. A No stops the save only if this lookup returned TRUE; otherwise saving goes
            // on.
            const BOOL shown = LookupMessagePrompt("WarnOnApptInPast", &remembered);
            if (!AskYesNoDefaultNo("WarnOnApptInPast", 0, "%s",
                                   "The date/time you have entered places this appointment/task in the past.\n\n"
                                   "Did you mean to do this?") &&
                shown) {
                pDX->PrepareEditCtrl(IDC_DATE);
                pDX->Fail();
            }
        }
        // Writes the flag only when it is unset or differs, as UpdateTakenPlace does. The fallback
        // of -1 matches neither 0 nor 1.
        if (m_pRecord->IsFieldNotSet(kApptFieldTakenPlace) ||
            m_pRecord->GetIntOr(kApptFieldTakenPlace, -1) != (past ? 1 : 0))
            m_pRecord->SetFlagField(kApptFieldTakenPlace, past ? 1 : 0);
    } else {
        // Only loading fills the choosers from the record. On saving they take their values from
        // the controls, and the write step below stores them.
        m_reminder.m_date = m_pRecord->IsFieldNotSet(kApptFieldReminderDate)
            ? DateValue()
            : m_pRecord->GetDateOr(kApptFieldReminderDate, {});
        m_reminder.m_time.minutes = int(m_pRecord->GetTimeOr(kApptFieldReminderTime, -1));
        m_autoDelete.m_date = m_pRecord->IsFieldNotSet(kApptFieldAutoDeleteDate)
            ? DateValue()
            : m_pRecord->GetDateOr(kApptFieldAutoDeleteDate, {});
        m_autoDelete.m_time.minutes = int(m_pRecord->GetTimeOr(kApptFieldAutoDeleteTime, -1));
    }
    // A reminder in the past is allowed only for an appointment that is past itself; a
    // deletion in the past never.
    m_reminder.DoDataExchange(pDX, date, time, past);
    m_autoDelete.DoDataExchange(pDX, date, time, FALSE);
    if (pDX->m_bSaveAndValidate) {
        // Date and time are stored or cleared separately, so a choice of no reminder removes the
        // old one. A field that is already unset is not cleared again.
        const auto write = [this](int dateField, int timeField, const CDateTimeReminder& chooser) {
            if (chooser.m_date.IsGiven())
                m_pRecord->SetDate(dateField, chooser.m_date);
            else if (!m_pRecord->IsFieldNotSet(dateField))
                m_pRecord->ClearField(dateField);
            if (chooser.m_time.IsGiven())
                m_pRecord->SetTime(timeField, chooser.m_time.minutes);
            else if (!m_pRecord->IsFieldNotSet(timeField))
                m_pRecord->ClearField(timeField);
        };
        write(kApptFieldReminderDate, kApptFieldReminderTime, m_reminder);
        write(kApptFieldAutoDeleteDate, kApptFieldAutoDeleteTime, m_autoDelete);
    }
    ExchangeIntField(pDX, IDC_REPEAT_COUNT, kApptFieldRepeatCount, 0, kMaxRepeatCount);
    // Must follow the count's exchange: a newly typed count of 3 with an interval of 0 would
    // otherwise be judged by the old count.
    ExchangeRepeatPeriod(pDX);
    ExchangeCheckField(pDX, IDC_DONE, kApptFieldDone);
    ExchangeCheckField(pDX, IDC_ONLY_DELETE_WHEN_DONE, kApptFieldOnlyAutoDeleteWhenDone);
    ExchangeCheckField(pDX, IDC_ONLY_REMIND_WHEN_NOT_DONE, kApptFieldOnlyRemindWhenNotDone);
}

BOOL CAppointmentGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class still gets the message afterwards, so its own handling of the change is kept.
    if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == IDC_REPEAT_COUNT)
        OnRepeatCountChanged();
    return CRecordPage::OnCommand(wParam, lParam);
}

// ---- The sheet --------------------------------------------------------------------------

CAppointmentSheet::CAppointmentSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption,
                                     CWnd* parent)
    : CRecordSheet(record, newRecord, entryFlags, caption, parent), m_generalPage(record), m_notesPage(record),
      m_userFieldsPage(record), m_adminPage(record)
{
    // The pages are members of the sheet and live as long as it does. The flags are set before the
    // page is added, so EntryFlags has them even without a sheet to ask.
    m_generalPage.m_nEntryFlags = entryFlags;
    AddRecordPage(&m_generalPage);
    AddRecordPage(&m_notesPage);
    AddRecordPage(&m_userFieldsPage);
    AddRecordPage(&m_adminPage);
}

CAppointmentSheet::~CAppointmentSheet() = default;

CWnd* CAppointmentRecord::CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int)
{
    // The sheet edits this record object itself, not a copy made here, so what the pages save is
    // written straight into it.
    return new CAppointmentSheet(this, isNew, options, title, parent);
}
