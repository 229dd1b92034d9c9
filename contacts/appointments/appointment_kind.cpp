// The appointment kind's fields, names and title, the record's own answers (its summary,
// its computed field, its edit handler) and the sample appointments.
#include "contacts/appointments/appointment_record.h"

#include "shell/main_database_doc.h"
#include "shell/record_kind.h"
#include "shell/record_types.h"
#include "store/changes/records_from_texts.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "values/terms_service.h"

#include <iterator>

IMPLEMENT_DYNCREATE(CAppointmentRecord, CRecord)
IMPLEMENT_DYNAMIC(CAppointmentEditHandler, CRecordEditHandler)

namespace {

constexpr UINT kGoToAnimals = 33180;
constexpr UINT kGoToContacts = 33182;
// A number the type keeps in its table and nothing reads.
constexpr int kApptTypeSetting = 65;

// The order of registration fixes the per-kind field lists of the current layout.
void AddAppointmentFields(CFieldTable& t)
{
    static const FlagFieldWords yesNo = MakeYesNoFlagWords();
    t.AddTextField(kApptFieldDescription, 0x50E, "~Description~\n~Description~\n~Description~\nDescription\n20");
    t.AddUserTextFields1To3();
    t.AddTextField(kApptFieldNotes, 0x1040C, "~Notes~\n~Notes~\n~Notes~\nNotes\n0");
    t.AddDateField(kApptFieldDate, 0x51E, "~Date~\n~Date~\n~Date~\nDate\n10");
    t.AddDateField(kApptFieldReminderDate, 0x50E,
                   "~Reminder~ ~Date~\n~Reminder~ ~Date~\n~Reminder~ ~Date~\nReminderDate\n10");
    t.AddDateField(kApptFieldAutoDeleteDate, 0x50E,
                   "~Autodelete~ ~Date~\n~Autodelete~ ~Date~\n~Autodelete~ ~Date~\nAutoDeleteDate\n10");
    t.AddFlagField(kApptFieldTakenPlace, 0x7, "Taken Place\nTaken Place\nTaken Place\nTakenPlace\n4", &yesNo.display,
                   &yesNo.input, -1, -1, -1);
    t.AddTimeField(kApptFieldTime, 0x51E, "~Time~\n~Time~\n~Time~\nTime\n8");
    t.AddTimeField(kApptFieldReminderTime, 0x50E,
                   "~Reminder~ ~Time~\n~Reminder~ ~Time~\n~Reminder~ ~Time~\nReminderTime\n8");
    t.AddTimeField(kApptFieldAutoDeleteTime, 0x50E,
                   "~Autodelete~ ~Time~\n~Autodelete~ ~Time~\n~Autodelete~ ~Time~\nAutoDeleteTime\n8");
    t.AddLinkField(kApptFieldAnimal, 0xE, "~Animal~\n~Animal~\n~Animal~\nVivezud\n28", kRegAnimal,
                   kApptLinkAnimal - 1, "~animal~", nullptr, 0, kGoToAnimals);
    t.AddLinkField(kApptFieldContact, 0xE, "~Contact~\n~Contact~\n~Contact~\nContact\n20", kRegContact,
                   kApptLinkContact - 1, "contact", nullptr, 0, kGoToContacts);
    AddLaterUserFields(t);
    t.AddHistoryFields();
    t.AddIntField(kApptFieldRepeatCount, 0x50E,
                  "~Repeat~ ~Count~\n~Repeat~ ~Count~\n~Repeat~ ~Count~\nRepeatCount\n8");
    t.AddIntField(kApptFieldRepeatPeriod, 0x50E,
                  "~Repeat~ ~Period~\n~Repeat~ ~Period~\n~Repeat~ ~Period~\nRepeatPeriod\n8");
    t.AddFlagField(kApptFieldDone, 0x50E, "~Done~\n~Done~\n~Done~\nDone\n4", &yesNo.display, &yesNo.input, -1, -1, -1);
    t.AddFlagField(kApptFieldOnlyAutoDeleteWhenDone, 0x50E,
                   "Only Autodelete When ~Done~\nOnly Autodelete When ~Done~\nOnly Autodelete When ~Done~\n"
                   "OnlyAutoDeleteWhenDone\n4",
                   &yesNo.display, &yesNo.input, -1, -1, -1);
    t.AddFlagField(kApptFieldOnlyRemindWhenNotDone, 0x4050E,
                   "Only Remind When Not ~Done~\nOnly Remind When Not ~Done~\nOnly Remind When Not ~Done~\n"
                   "OnlyRemindWhenNotDone\n4",
                   &yesNo.display, &yesNo.input, -1, -1, -1);
}

const LinkedFieldNames kApptLinkedNames[] = {{kRegAnimal, "~Animal~", "Vivezud"},
                                             {kRegContact, "~Contact~", "Contact"}};
const KindFieldAlias kApptAliases[] = {{"Descriptive ~Repeat~ ~Period~", "PrettyRepeatPeriod", TRUE}};

CRecordKind& AppointmentKind()
{
    static CRecordKind kind({
        .typeKey = "Appt",
        .recordClass = RUNTIME_CLASS(CAppointmentRecord),
        .registerIndex = kRegAppt,
        .addFields = AddAppointmentFields,
        .singular = "appointment/task",
        .plural = "appointments/tasks",
        .listImage = kApptListImage,
        .wordListFields = kApptWordListFields,
        .currentLayout = kApptCurrentLayout,
        .flagByteLimit = kApptFlagByteLimit,
        .typeSetting = kApptTypeSetting,
        // Links to an appointment sort by its description.
        .referenceField = kApptFieldDescription,
        .iconId = kApptIcon,
        .goToCommand = kGoToAppointments,
        .recordTypeByte = kApptRecordTypeByte,
        .nameTemplate = "<Date>, <Time>: <Description>",
        .nameCaption = "~Date~, ~Time~, ~Description~",
        .linkedNames = kApptLinkedNames,
        .aliases = kApptAliases,
        // The item texts and icons of the appointment's menus.
        .menuId = kApptMenu,
        .registerForms = RegisterAppointmentForms,
    });
    return kind;
}

} // namespace

CFieldTable& GetAppointmentFieldTable()
{
    return AppointmentKind().Table();
}

CFieldTable* AppointmentFieldTable()
{
    return &AppointmentKind().Table();
}

void RegisterAppointmentKind()
{
    AppointmentKind().Register();
}

void RegisterAppointmentKindWith(const CFieldTable* animalKind, const CFieldTable* contactKind)
{
    AppointmentKind().Register(animalKind, contactKind);
}

void RegisterAppointmentKindWithForms()
{
    AppointmentKind().RegisterWithForms();
}

// ---- The record -------------------------------------------------------------------------

CAppointmentRecord::CAppointmentRecord()
{
    m_pFieldTable = &GetAppointmentFieldTable();
}

CString CAppointmentRecord::GetSummaryTemplate() const
{
    return ExpandedTerms("    ~Date~: <Date>\n    ~Time~: <Time>\n    ~Contact~: <ContactFullName>\n"
                         "    ~Description~: <Description>\n");
}

// Done not set counts as not done; it is stored as No, so that the appointment is listed
// among the uncompleted ones (whose condition is "Done is No") wherever it came from.
static void SetDoneIfUnset(CRecord& record)
{
    if (record.IsFieldNotSet(kApptFieldDone))
        record.SetFlagField(kApptFieldDone, 0);
}

void CAppointmentRecord::OnAdded(DWORD)
{
    SetDoneIfUnset(*this);
    UpdateTakenPlace(*this);
}

void CAppointmentRecord::OnStored(DWORD)
{
    SetDoneIfUnset(*this);
    UpdateTakenPlace(*this);
}

void CAppointmentRecord::RecomputeDerivedFields()
{
    SetDoneIfUnset(*this);
    UpdateTakenPlace(*this);
}

CRecordEditHandler* CAppointmentRecord::CreateEditHandler(CRecordRegister* reg) const
{
    return new CAppointmentEditHandler(reg);
}

CString PrettyRepeatPeriod(LONG minutes, BOOL set)
{
    const LONG period = set ? minutes : 0;
    CString text;
    if (period <= 0)
        text = "not set";
    else if (period % 1440 == 0)
        text.Format("%d day(s)", int(period / 1440));
    else if (period % 60 != 0)
        text.Format("%d minute(s)", int(period));
    else
        text.Format("%d hours(s)", int(period / 60));
    return text;
}

BOOL CAppointmentRecord::GetComputedField(const char* name, const CStringArray& options, int flag, CString& out)
{
    if (name && CString(name).CompareNoCase("PrettyRepeatPeriod") == 0) {
        out = PrettyRepeatPeriod(GetIntOr(kApptFieldRepeatPeriod, 0), !IsFieldNotSet(kApptFieldRepeatPeriod));
        return TRUE;
    }
    return CRecord::GetComputedField(name, options, flag, out);
}

void AddSampleAppointments(CMainDatabaseDoc& doc, CNamedStringMap& terms)
{
    CRecordRegister* reg = GetRegisterOfType(&doc, kRegAppt);
    if (!reg)
        return;
    static const DWORD fields[] = {kApptFieldDate, kApptFieldTime, kApptFieldDescription, kApptFieldAnimal,
                                   kApptFieldContact};
    static const char* const rows[] = {
        "28/02/~Y1~", "4:30pm", "Vaccination", "~animal11name~", "~Vet1Name~",
        "28/01/~Y1~", "9:10am", "Vaccination", "~animal11name~", "~Vet1Name~",
        "29/01/~Y1~", "9:10am", "Vaccination", "~animal8name~", "~Vet2Name~",
        "17/01/~Y1~", "4:30pm", "Minor teeth operation - scaling etc", "~animal11name~", "~Vet1Name~",
        "08/03/~Y1~", "9:10am", "Investigation of lump in neck", "~animal11name~", "~Vet1Name~",
        "09/03/~Y1~", "7:30pm", "Out to dinner with John", "", "~DomesticBreeder2Name~",
        "19/11/~Y2~", "7:00am", "Show: ~Child~town ~Animal~ Show, 19/11/~Y2~", "~animal11name~", "~Club2Name~",
        "03/01/~Y1~", "7:00am", "Show: Mainshire ~Animal~ Show, 03/01/~Y1~", "~animal11name~", "~Club3Name~",
    };
    constexpr int columns = int(std::size(fields));
    static_assert(std::size(rows) % columns == 0, "every sample row has every column");
    AddRecordFromFieldTexts(*reg, &terms, fields, columns, rows, int(std::size(rows)) / columns);
}
