// The appointment record type: one dated appointment or task of the breeder (a vet visit,
// a vaccination due, a show, a visitor) with its date and time, a description and notes,
// the animal and the contact it concerns, a reminder and an automatic deletion (each a
// date and a time), a repeat count and period, the Done flag and the two flags that make
// the reminder and the deletion depend on it, and TakenPlace, which the program keeps set
// exactly when the appointment's date and time have passed. The kind's field table is
// filled once at start-up; the record class answers the store's and the user interface's
// questions about appointments, and its background check raises the reminders, repeats
// the appointments that passed and deletes the finished ones while the program is idle.
#pragma once

#include "records/common/record_commands.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_edit_handler.h"
#include "values/dates/date_value.h"
#include "values/dates/time_of_day.h"

#include <functional>

class CMainDatabaseDoc;
class CNamedStringMap;
class CRecordIndex;

// Field ids of the appointment type.
constexpr int kApptFieldDate = 268;
constexpr int kApptFieldTime = 269;
constexpr int kApptFieldDescription = 270;
constexpr int kApptFieldReminderDate = 271;
constexpr int kApptFieldReminderTime = 272;
constexpr int kApptFieldAutoDeleteDate = 273;
constexpr int kApptFieldAutoDeleteTime = 274;
constexpr int kApptFieldAnimal = 275;
constexpr int kApptFieldContact = 276;
constexpr int kApptFieldTakenPlace = 277;
constexpr int kApptFieldRepeatCount = 441;
constexpr int kApptFieldRepeatPeriod = 442;
constexpr int kApptFieldDone = 443;
constexpr int kApptFieldOnlyAutoDeleteWhenDone = 444;
constexpr int kApptFieldOnlyRemindWhenNotDone = 445;
constexpr int kApptFieldNotes = 5;

// The back-reference link types of the two links.
constexpr int kApptLinkAnimal = 20;
constexpr int kApptLinkContact = 21;

constexpr BYTE kApptRecordTypeByte = 0x9F;
constexpr BYTE kApptCurrentLayout = 2;
// Entries of every layout above 0 carry the flag byte.
constexpr BYTE kApptFlagByteLimit = 0;
constexpr int kApptListImage = 28;
constexpr UINT kGoToAppointments = 33181;
constexpr UINT kApptIcon = 1500;
constexpr UINT kApptMenu = 101;

// A repeat count of this or more repeats for ever.
constexpr LONG kApptRepeatForever = 999;

// The appointment's commands.
constexpr UINT kCmdApptMarkComplete = 33105;
constexpr UINT kCmdApptSearchSameAnimal = 33106;
constexpr UINT kCmdApptSearchSameContact = 33107;
constexpr UINT kCmdApptTagSameAnimal = 33108;
constexpr UINT kCmdApptTagSameContact = 33109;

// Creation flags of the entry sheet: what the caller has fixed.
constexpr DWORD kApptLockAnimal = 0x1;
constexpr DWORD kApptLockContact = 0x2;
constexpr DWORD kApptLockDate = 0x4;

// The Record Details sections.
enum ApptDetailsSet { kApptDetailsAdmin = 0, kApptDetailsAll = 1, kApptDetailsNotes = 2, kApptDetailsUserFields = 3 };
// The letter's form sets.
enum ApptLetterSet { kApptLetterBlank = 0, kApptLetterSample = 1 };

// The free texts whose earlier values are offered while typing.
inline constexpr int kApptWordListFields[] = {kApptFieldDescription, 2, 3, 4, 376, 377};

// The hidden indexes the background check reads: the pending reminders, the appointments
// still to come and the deletions of those that took place, each soonest first.
constexpr const char* kApptReminderIndex = "s-ap-all-byremindertime";
constexpr const char* kApptPendingIndex = "s-ap-all-byappttime";
constexpr const char* kApptAutoDeleteIndex = "s-ap-all-byautodeletetime";

// The appointment kind; empty until RegisterAppointmentKind has filled it.
CFieldTable& GetAppointmentFieldTable();
CFieldTable* AppointmentFieldTable();
// Fills the kind once at start-up, after the animal and contact kinds (whose names the
// link aliases take over); later calls change nothing.
void RegisterAppointmentKind();
// The same with the linked kinds given (null: the shell's table of record types).
void RegisterAppointmentKindWith(const CFieldTable* animalKind, const CFieldTable* contactKind);
// The kind with its report and export layouts and its forms: what the table of record
// types calls.
void RegisterAppointmentKindWithForms();
// The report, export and form registrations (appointment_forms.cpp).
void RegisterAppointmentForms(CFieldTable& table);
// The eight sample appointments of a new sample database.
void AddSampleAppointments(CMainDatabaseDoc& doc, CNamedStringMap& terms);

// The repeat period in words: "not set", "%d day(s)", "%d minute(s)" or "%d hours(s)".
CString PrettyRepeatPeriod(LONG minutes, BOOL set);

// The appointment register's observer of changes: it keeps nothing of its own, and is a
// class of its own so that the saved register names it.
class CAppointmentEditHandler : public CRecordEditHandler {
    DECLARE_DYNAMIC(CAppointmentEditHandler)
public:
    explicit CAppointmentEditHandler(CRecordRegister* reg = nullptr) : CRecordEditHandler(reg) { }
};

class CAppointmentRecord : public CRecord, public CRelatedRecordsSource {
    DECLARE_DYNCREATE(CAppointmentRecord)
public:
    CAppointmentRecord();

    CString GetSummaryTemplate() const override;
    // TakenPlace follows the date and time whatever wrote the record.
    void OnAdded(DWORD stamp) override;
    void OnStored(DWORD stamp) override;
    void RecomputeDerivedFields() override;
    CRecordEditHandler* CreateEditHandler(CRecordRegister* reg) const override;
    // Reminders, repeats and automatic deletion (appointment_reminders.cpp).
    BOOL RunBackgroundCheck(CRecordRegister* reg, int) override;

    // The entry sheet (entry/appointment_sheet.cpp).
    CWnd* CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int) override;
    BOOL HasEntryWindow() const override { return TRUE; }

    // "PrettyRepeatPeriod".
    BOOL GetComputedField(const char* name, const CStringArray& options, int flag, CString& out) override;

    // The field lists of the entries of layouts 0 and 1 (appointment_layouts.cpp).
    CFieldIdList GetLayoutFlagFields(BYTE layout) const override;
    CFieldIdList GetLayoutTextFields(BYTE layout) const override;
    CFieldIdList GetLayoutDateFields(BYTE layout) const override;
    CFieldIdList GetLayoutTimeFields(BYTE layout) const override;
    CFieldIdList GetLayoutCurrencyFields(BYTE layout) const override;
    CFieldIdList GetLayoutLinkFields(BYTE layout) const override;
    CFieldIdList GetLayoutIntFields(BYTE layout) const override;

    // The register's standard indexes (appointment_list_views.cpp).
    void CreateStandardIndexes(CRecordRegister* reg) override;
    // The related lists: 0 the appointments of the same animal, 1 of the same contact.
    BOOL GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
                           CString& caption) override;
    // Not done rows in the colour of the preference "NotDoneApptEntColour".
    void GetListRowColour(CRecordRegister* reg, LONG record, int, COLORREF& colour, int) const override;

    // The commands and where they appear (appointment_commands.cpp).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void AppendTypeCommands(CMenu& menu, CContextCommandTable* table) override;
    void AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table) override;
    void AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table) override;
    void AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;
    void AppendReportMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;

    // The Record Details sections and the sample letter (appointment_forms.cpp).
    CString GetDetailsFormText(int kind, int formSet, int) const override;
    CString GetDocumentSample(int formKind, int formSet, const char* data) const override;
};

// Sets TakenPlace from the date and time: nothing when either is not set, else yes when
// they are not later than now, no when they are. The clock is the check's (below).
void UpdateTakenPlace(CRecord& record);

// Marks the appointment done: one change transaction, the list repainted at once.
// FALSE when the record could not be opened or is done already.
BOOL MarkAppointmentComplete(CRecordRegister& reg, LONG n);

// ---- The background check (appointment_reminders.cpp) ---------------------------------

// What the reminder dialog answers: whether to remind again, and when.
struct ApptReminderAnswer {
    BOOL remindAgain = FALSE;
    DateValue date;
    TimeOfDay time;
};

// The world the check runs in: the clock it reads "now" from, and the reminder dialog.
// The program's own shows the modal Appointment/Task Reminder dialog; tests put in theirs.
struct AppointmentCheckServices {
    // The present local date and time.
    std::function<void(DateValue& date, TimeOfDay& time)> now;
    // Shows the reminder of record n; TRUE when the user confirmed (OK) with the answer.
    std::function<BOOL(CRecordRegister& reg, LONG n, ApptReminderAnswer& answer)> showReminder;
};
// The services in use; the previous ones are returned. Empty functions fall back to the
// system clock and to no dialog (a reminder is then cleared as after Cancel).
AppointmentCheckServices SetAppointmentCheckServices(const AppointmentCheckServices& services);
const AppointmentCheckServices& GetAppointmentCheckServices();
// "Now" as the check sees it.
void AppointmentNow(DateValue& date, TimeOfDay& time);
// A date and time count as due unless both are valid and later than now.
BOOL IsApptDue(const DateValue& date, const TimeOfDay& time);

// What one call of the check did (each at most once).
struct ApptCheckResult {
    LONG reminded = -1;     // the record whose reminder was handled
    LONG passed = -1;       // the record marked as taken place
    LONG repeated = -1;     // the next occurrence added for it
    LONG deleted = -1;      // the record deleted
};
// One step of reminders, passed appointments with their repeats, and deletions over the
// appointment register. Nothing while a change transaction is open, a redraw is deferred
// or a reminder is on the screen.
ApptCheckResult RunAppointmentBackgroundCheck(CRecordRegister& reg);

// The Record Details text of a section (ApptDetailsSet) for a document (0) or text (1)
// form; empty for any other section.
CString GetAppointmentDetailsText(int kind, int variant);
// The letter's text of a form set: the sample letter for "Sample", else empty.
CString GetAppointmentSampleLetter(int formSet);
