// Appointments act by themselves while the program is idle: a reminder whose time has come
// is shown, an appointment whose time has passed is marked as taken place and, when it
// repeats, its next occurrence is added, and an appointment whose deletion time has come
// is deleted. Each call of the check reads the heads of three hidden indexes, soonest
// first, through the register's field access (no record is unpacked to look at it), and
// handles at most one reminder, one passed appointment and one deletion; the rest wait
// for the next call, about a second later.
#include "contacts/appointments/appointment_record.h"

#include "controls/time_dlg.h"
#include "store/indexes/record_index.h"
#include "store/records/field_ref.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

#include <memory>

namespace {

AppointmentCheckServices& Services()
{
    static AppointmentCheckServices services;
    return services;
}

// Set while a reminder is on the screen: its dialog runs a message loop of its own, and
// no second reminder (nor anything else of the check) may start from inside it.
bool g_reminderShowing = false;

struct ReminderShowing {
    ReminderShowing() { g_reminderShowing = true; }
    ~ReminderShowing() { g_reminderShowing = false; }
    ReminderShowing(const ReminderShowing&) = delete;
    ReminderShowing& operator=(const ReminderShowing&) = delete;
};

DateValue ReadDate(CRecordRegister& reg, LONG n, int field)
{
    CFieldRef ref;
    reg.GetRecordField(ref, n, field, VariantCurrent);
    return ref.GetDateOr(0, 0, 0);
}

TimeOfDay ReadTime(CRecordRegister& reg, LONG n, int field)
{
    CFieldRef ref;
    reg.GetRecordField(ref, n, field, VariantCurrent);
    TimeOfDay time;
    time.minutes = int(ref.GetTimeOr(-1));
    return time;
}

LONG ReadInt(CRecordRegister& reg, LONG n, int field, LONG otherwise)
{
    CFieldRef ref;
    reg.GetRecordField(ref, n, field, VariantCurrent);
    return ref.GetIntOr(otherwise);
}

BOOL IsYes(CRecordRegister& reg, LONG n, int field)
{
    return ReadInt(reg, n, field, 0) == 1;
}

BOOL IsValid(const DateValue& date, const TimeOfDay& time)
{
    return date.IsGiven() && time.IsGiven();
}

void ClearIfSet(CRecord& record, int field)
{
    if (!record.IsFieldNotSet(field))
        record.ClearField(field);
}

void SetDateTimeOrClear(CRecord& record, int dateField, int timeField, const DateValue& date, const TimeOfDay& time)
{
    if (date.IsGiven())
        record.SetDate(dateField, date);
    else
        ClearIfSet(record, dateField);
    if (time.IsGiven())
        record.SetTime(timeField, time.minutes);
    else
        ClearIfSet(record, timeField);
}

// A set reminder or deletion of a repeat moves with its occurrence: a weekly appointment
// reminded an hour before is reminded an hour before next week's too, and one deleted a
// day after it took place is deleted a day after the next. (Kept as it was, the moment
// would already lie in the past, and each copy would be deleted the moment it took place.)
void ShiftWithOccurrence(CRecord& copy, int dateField, int timeField, int minutes)
{
    if (copy.IsFieldNotSet(dateField))
        return;
    DateValue date = copy.GetDateOr(dateField, DateValue());
    TimeOfDay time;
    time.minutes = int(copy.GetTimeOr(timeField, -1));
    if (!time.IsGiven())
        return;
    AddMinutes(date, time, minutes);
    SetDateTimeOrClear(copy, dateField, timeField, date, time);
}

// The guard that keeps the lists from repainting while the check changes records; made
// once per call, at the first change.
class CCheckRedraw {
public:
    explicit CCheckRedraw(CRegisterSet* doc) : m_pDoc(doc) {}
    void Begin()
    {
        if (!m_guard)
            m_guard = std::make_unique<CDeferRedraw>(m_pDoc);
    }
    BOOL Made() const { return m_guard != nullptr; }
    void End() { m_guard.reset(); }

private:
    CRegisterSet* m_pDoc;
    std::unique_ptr<CDeferRedraw> m_guard;
};

// Stores the opened record, or takes it back when the store refuses it; the transaction
// is committed when the record was stored.
void StoreAndCommit(CRegisterSet& doc, CRecordRegister& reg, CRecord* clone)
{
    BOOL stored = FALSE;
    if (clone) {
        try {
            reg.StoreRecord(clone);
            stored = TRUE;
        } catch (...) {
            reg.DiscardRecordChange(clone);
            doc.CommitChanges(FALSE, nullptr);
            throw;
        }
    }
    doc.CommitChanges(stored, nullptr);
}

LONG HandleReminder(CRegisterSet& doc, CRecordRegister& reg, CRecordIndex& index, CCheckRedraw& redraw)
{
    for (LONG p = 0; p < index.GetCount(); ++p) {
        const LONG n = LONG(index.GetAt(p));
        if (!reg.IsAllocated(n))
            continue;
        const DateValue date = ReadDate(reg, n, kApptFieldReminderDate);
        const TimeOfDay time = ReadTime(reg, n, kApptFieldReminderTime);
        if (!IsApptDue(date, time))
            return -1;
        // A done appointment that is only to be reminded while not done keeps its reminder
        // pending; the next one behind it may be shown.
        if (IsYes(reg, n, kApptFieldOnlyRemindWhenNotDone) && IsYes(reg, n, kApptFieldDone))
            continue;
        ApptReminderAnswer answer;
        // A reminder without a valid time is cleared without being shown.
        if (IsValid(date, time) && Services().showReminder) {
            ReminderShowing showing;
            if (!Services().showReminder(reg, n, answer))
                answer = ApptReminderAnswer();
        }
        const BOOL remindAgain = answer.remindAgain && IsValid(answer.date, answer.time);
        // The dialog's own loop may have let the record go meanwhile.
        if (!reg.IsAllocated(n))
            return -1;
        redraw.Begin();
        doc.BeginChanges(kChangeBulk);
        CRecord* clone = reg.BeginRecordChange(n);
        if (clone) {
            if (remindAgain) {
                clone->SetDate(kApptFieldReminderDate, answer.date);
                clone->SetTime(kApptFieldReminderTime, answer.time.minutes);
            } else {
                ClearIfSet(*clone, kApptFieldReminderDate);
                ClearIfSet(*clone, kApptFieldReminderTime);
            }
            clone->StampLastUpdated();
        }
        StoreAndCommit(doc, reg, clone);
        return clone ? n : -1;
    }
    return -1;
}

void HandlePassed(CRegisterSet& doc, CRecordRegister& reg, CRecordIndex& index, CCheckRedraw& redraw,
                  ApptCheckResult& result)
{
    if (index.GetCount() == 0)
        return;
    const LONG n = LONG(index.GetAt(0));
    if (!reg.IsAllocated(n) ||
        !IsApptDue(ReadDate(reg, n, kApptFieldDate), ReadTime(reg, n, kApptFieldTime)))
        return;
    redraw.Begin();
    doc.BeginChanges(kChangeBulk);
    CRecord* clone = reg.BeginRecordChange(n);
    if (clone) {
        const LONG count = clone->IsFieldNotSet(kApptFieldRepeatCount) ? 0 : clone->GetIntOr(kApptFieldRepeatCount, 0);
        if (count > 0) {
            CString error;
            if (CRecord* copy = reg.AddRecord(clone, nullptr, 0, &error)) {
                DateValue date;
                TimeOfDay time;
                AppointmentNow(date, time);
                if (!clone->IsFieldNotSet(kApptFieldDate))
                    date = clone->GetDateOr(kApptFieldDate, date);
                if (!clone->IsFieldNotSet(kApptFieldTime))
                    time.minutes = int(clone->GetTimeOr(kApptFieldTime, time.minutes));
                // Old records may hold a period of 0 or less: they advance by a minute.
                LONG period = clone->IsFieldNotSet(kApptFieldRepeatPeriod)
                    ? 1
                    : clone->GetIntOr(kApptFieldRepeatPeriod, 1);
                if (period < 2)
                    period = 1;
                AddMinutes(date, time, int(period));
                SetDateTimeOrClear(*copy, kApptFieldDate, kApptFieldTime, date, time);
                copy->SetInt(kApptFieldRepeatCount, count >= kApptRepeatForever ? count : count - 1);
                ShiftWithOccurrence(*copy, kApptFieldReminderDate, kApptFieldReminderTime, int(period));
                ShiftWithOccurrence(*copy, kApptFieldAutoDeleteDate, kApptFieldAutoDeleteTime, int(period));
                copy->StampEntered();
                result.repeated = copy->m_nRecordNumber;
                reg.ApplyRecordChange(copy);
            }
        }
        clone->SetFlagField(kApptFieldTakenPlace, 1);
        clone->StampLastUpdated();
        result.passed = n;
    }
    StoreAndCommit(doc, reg, clone);
}

LONG HandleDeletion(CRecordRegister& reg, CRecordIndex& index, CCheckRedraw& redraw)
{
    for (LONG p = 0; p < index.GetCount(); ++p) {
        const LONG n = LONG(index.GetAt(p));
        if (!reg.IsAllocated(n))
            continue;
        if (!IsApptDue(ReadDate(reg, n, kApptFieldAutoDeleteDate), ReadTime(reg, n, kApptFieldAutoDeleteTime)))
            return -1;
        if (IsYes(reg, n, kApptFieldOnlyAutoDeleteWhenDone) && !IsYes(reg, n, kApptFieldDone))
            continue;
        redraw.Begin();
        return reg.DeleteRecordByNumber(n, CRecord::kNoRecord) ? n : -1;
    }
    return -1;
}

} // namespace

AppointmentCheckServices SetAppointmentCheckServices(const AppointmentCheckServices& services)
{
    AppointmentCheckServices previous = Services();
    Services() = services;
    return previous;
}

const AppointmentCheckServices& GetAppointmentCheckServices()
{
    return Services();
}

void AppointmentNow(DateValue& date, TimeOfDay& time)
{
    if (Services().now) {
        Services().now(date, time);
        return;
    }
    date.SetToday();
    time.SetNow();
}

BOOL IsApptDue(const DateValue& date, const TimeOfDay& time)
{
    if (!IsValid(date, time))
        return TRUE;
    DateValue today;
    TimeOfDay now;
    AppointmentNow(today, now);
    return CompareDateAndTime(date, time, today, now) <= 0;
}

void UpdateTakenPlace(CRecord& record)
{
    if (record.IsFieldNotSet(kApptFieldDate) || record.IsFieldNotSet(kApptFieldTime))
        return;
    TimeOfDay time;
    time.minutes = int(record.GetTimeOr(kApptFieldTime, -1));
    const LONG taken = IsApptDue(record.GetDateOr(kApptFieldDate, DateValue()), time) ? 1 : 0;
    if (record.IsFieldNotSet(kApptFieldTakenPlace) || record.GetIntOr(kApptFieldTakenPlace, -1) != taken)
        record.SetFlagField(kApptFieldTakenPlace, taken);
}

ApptCheckResult RunAppointmentBackgroundCheck(CRecordRegister& reg)
{
    ApptCheckResult result;
    CRegisterSet* doc = reg.m_pDocument;
    if (!doc || g_reminderShowing || doc->GetChangeDepth() > 0 || doc->m_bInChanges || doc->IsRedrawDeferred())
        return result;
    CRecordIndex* reminders = reg.FindIndex(kApptReminderIndex);
    CRecordIndex* pending = reg.FindIndex(kApptPendingIndex);
    CRecordIndex* deletions = reg.FindIndex(kApptAutoDeleteIndex);
    if (!reminders || !pending || !deletions)
        return result;
    CCheckRedraw redraw(doc);
    result.reminded = HandleReminder(*doc, reg, *reminders, redraw);
    // The indexes are the register's own: a commit may have rebuilt them.
    if ((pending = reg.FindIndex(kApptPendingIndex)) != nullptr)
        HandlePassed(*doc, reg, *pending, redraw, result);
    if ((deletions = reg.FindIndex(kApptAutoDeleteIndex)) != nullptr)
        result.deleted = HandleDeletion(reg, *deletions, redraw);
    if (redraw.Made())
        doc->UpdateViewsQuietly();
    redraw.End();
    return result;
}

BOOL CAppointmentRecord::RunBackgroundCheck(CRecordRegister* reg, int)
{
    if (reg)
        RunAppointmentBackgroundCheck(*reg);
    // No further idle time is asked for: the next call comes with the next second.
    return FALSE;
}
