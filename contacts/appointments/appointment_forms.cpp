// What an appointment offers to print and export: its report layouts (three column sets,
// grouped by date, animal or contact and not grouped), its two export layouts, its form
// types (Record Details as document and text forms, the letter with the database owner's
// letterhead, custom text forms) and the texts it gives them: the Record Details sections
// and the sample letter.
#include "animals/animal_record.h"
#include "contacts/appointments/appointment_record.h"
#include "forms/types/merge_form_registration.h"

#include "forms/types/custom_form_type.h"
#include "forms/types/letter_form_types.h"
#include "forms/types/record_details_form_types.h"
#include "forms/types/text/text_form.h"
#include "records/common/record_details_builder.h"
#include "store/fields/report_layout_settings.h"
#include "store/fields/standard_text_layouts.h"

#include <iterator>

namespace {

const StandardReportColumn kMainDetailsColumns[] = {
    {"Date", 0.75}, {"Time", 0.75}, {"VivezudShortTitledName", 1.5}, {"ContactFullName", 1.2}, {"Description", 2.5}};
const StandardReportColumn kNotesColumns[] = {
    {"Date", 0.75}, {"Time", 0.75}, {"VivezudShortTitledName", 1.5}, {"ContactFullName", 1.2}, {"Notes", 4.75}};
const StandardReportColumn kUserFieldsColumns[] = {
    {"Date", 0.75}, {"Time", 0.75}, {"VivezudShortTitledName", 1.5}, {"ContactFullName", 1.2}, {"User1", 1.5},
    {"User2", 1.5}, {"User3", 1.5}};

// The layouts too wide for portrait paper print on landscape.
struct ReportLayout {
    const char* name;
    const StandardReportColumn* columns;
    int count;
    const char* printerConfig;
};
const ReportLayout kReportLayouts[] = {
    {"Main Details", kMainDetailsColumns, int(std::size(kMainDetailsColumns)), "Default-Portrait"},
    {"Notes", kNotesColumns, int(std::size(kNotesColumns)), "Default-Landscape"},
    {"User Fields", kUserFieldsColumns, int(std::size(kUserFieldsColumns)), "Default-Landscape"},
};

struct Grouping {
    const char* label; // null: not grouped
    const char* field;
};
const Grouping kGroupings[] = {
    {"Date", "Date"}, {"Vivezud", "VivezudShortTitledName"}, {"Contact", "ContactFullName"}, {nullptr, nullptr}};

const char* const kSampleExportFields[] = {"Date", "Time", "VivezudShortTitledName", "ContactFullName", "Description"};
// A link's name on its own ("<Contact>") writes nothing: the contact's full name is written.
const char kCustomSampleExport[] = "<Date>,<Time>,<Done>,<Description>,<ContactFullName>,<VivezudName>";

// The database owner's own name, address and numbers head the letter.
const char kLetterhead[] =
    "[\r\nj<$LicencedUserFullName>\r\n<$LicencedUserAddress>[e,\r\n[m~Phone~]: ,[m<$LicencedUserPhone>]][e,\r\n"
    "[m~Fax~]: ,[m<$LicencedUserFax>]][e,\r\n[m~Email~]: ,[m[u<$LicencedUserEmail>]]][e,\r\n[m~Web~]: "
    ",[m[u<$LicencedUserWebsite>]]]]";

// The heading of the appointment's text forms.
const char kTextFormTitle[] = "<Date> <Time>";

const RecordDetailsFormSet kDetailsSets[] = {
    {kApptDetailsAdmin, "Admin"},
    {kApptDetailsAll, "All Details"},
    {kApptDetailsNotes, "Notes"},
    {kApptDetailsUserFields, "User Defined Fields"},
};

const char kSampleLetter[] =
    "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter or other document that is "
    "associated with appointment/task records. You can create any number of such forms, and change the text of "
    "this one. Normally the text would include special items called 'Field Codes', which are replaced with data "
    "drawn from the selected appointment/task. A field code is a special word enclosed in angle brackets, "
    "e.g.:\r\n\r\n"
    "  {b+}\\<ContactFullName>{b-} is the full name of the contact the appointment/task concerns.\r\nor\r\n"
    "  {b+}\\<Description>{b-} is the description of the appointment/task.\r\nor\r\n"
    "  {b+}\\<VivezudFullTitledName>{b-} is the ~fulltitledname~ of the ~animal~ concerned.\r\n\r\n"
    "To create a new form, select {b+}New Form{b-} from the {b+}Form{b-} menu.\r\n"
    "OR to ~customise~ this form, select {b+}Design Mode{b-} from the {b+}Form{b-} menu and then double-click "
    "this text.\r\n"
    "OR create a copy of this form and change the copy: select {b+}~Organise~ Forms...{b-} from the "
    "{b+}Form{b-} menu, click on the name of this form, then click the {b+}Duplicate Form...{b-} button, and "
    "edit the copy in Design Mode as above.\r\n\r\n"
    "TIP: Letter and agreement-style forms are set up the same way for every record type. To see another one, "
    "switch to ~animal~ records ({b+}Go to{b-}, then {b+}~Animals~{b-}), display the standard sale agreement "
    "form ({b+}Display{b-}, {b+}Agreements{b-}, then {b+}Sale Agreement{b-}), right-click over its text, select "
    "{b+}Design Mode{b-} and double-click the text: the {b+}Text Box Details{b-} window shows how it is made.";

void RegisterLetter(CFieldTable& table)
{
    if (table.FindFormType(0, "Letter"))
        return;
    auto* letter = new CLetterFormType("Letter", kLetterhead, LetterNoPictures);
    letter->m_strMenuCaption = "Letter";
    letter->m_strSingular = "Letter";
    letter->m_strPlural = "Letters";
    table.AddFormSetToCategory(letter);
    table.AddFormSet(letter, kApptLetterSample, "Sample", "");
    table.AddFormSet(letter, kApptLetterBlank, "Blank", "");
    table.SetFormSetCaption(letter, "Letter - Sample", "Sample Letter", FALSE);
}

} // namespace

void RegisterAppointmentForms(CFieldTable& table)
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const Grouping& grouping : kGroupings)
        for (const ReportLayout& layout : kReportLayouts)
            table.AddStandardReportLayout(
                layout.name, grouping.label,
                MakeStandardReportLayout(layout.columns, layout.count, grouping.field, layout.printerConfig), TRUE,
                FALSE);
    AddStandardTextLayouts(table, kSampleExportFields, int(std::size(kSampleExportFields)),
                           {{kApptFieldDate},
                            {kApptFieldTime},
                            {kApptFieldAnimal, kImportTitledAnimalName},
                            {kApptFieldContact, kImportFullContactName},
                            {kApptFieldDescription}},
                           kCustomSampleExport,
                           {{kApptFieldDate},
                            {kApptFieldTime},
                            {kApptFieldDone},
                            {kApptFieldDescription},
                            {kApptFieldContact, kImportFullContactName},
                            {kApptFieldAnimal, kAnimalFieldName}});

    RegisterRecordDetailsDocumentForms(table, kDetailsSets, int(std::size(kDetailsSets)));
    RegisterLetter(table);
    // The custom document forms of a record about one animal.
    RegisterAnimalLinkedCustomFormType(table);
    // The merge forms, their pages trimmed by the page count chosen.
    RegisterMergeFormTypeFor(table, 0);
    RegisterRecordDetailsTextForms(table, kTextFormTitle, kDetailsSets, int(std::size(kDetailsSets)));
    if (!table.FindFormType(1, "Custom Form"))
        table.AddFormSetToCategory(new CCustomTextFormType(kTextFormTitle));
    // "All Details" is what Record Details shows first, as a document and as a text form.
    for (int kind : {0, 1})
        if (CRecordFormType* details = table.FindFormType(kind, "Record Details"))
            table.SetFormSetCaption(details, "Record Details - All Details", "All Details", TRUE);
}

// ---- The record's texts -------------------------------------------------------------------

CString GetAppointmentDetailsText(int kind, int variant)
{
    if (variant < kApptDetailsAdmin || variant > kApptDetailsUserFields)
        return CString();
    CRecordDetailsBuilder builder;
    builder.AddFields({{"~Date~", "Date"},
                       {"~Time~", "Time"},
                       {"~Repeat~ ~Count~", "RepeatCount"},
                       {"~Repeat~ ~Period~", "PrettyRepeatPeriod"}});
    builder.StartSection();
    builder.AddField("~Done~", "Done");
    builder.StartSection();
    builder.AddField("~Description~", "Description");
    builder.StartSection();
    builder.AddContactBlock("~Contact~", "Contact");
    switch (variant) {
    case kApptDetailsAll:
        builder.StartSection();
        builder.AddTitleField("~Animal~", "Vivezud");
        builder.AddFields({{"~DateOfBirth~", "VivezudDateOfBirth"},
                           {"~FullBreed~", "VivezudType"},
                           {"~ShortRegistrationNo~", "VivezudRegNo"}});
        builder.StartSection();
        builder.AddFields({{"~Reminder~ ~Date~", "ReminderDate"},
                           {"~Reminder~ ~Time~", "ReminderTime"},
                           {"Only Remind When Not ~Done~", "OnlyRemindWhenNotDone"}});
        builder.StartSection();
        builder.AddFields({{"~Autodelete~ ~Date~", "AutoDeleteDate"},
                           {"~Autodelete~ ~Time~", "AutoDeleteTime"},
                           {"Only Autodelete When ~Done~", "OnlyAutoDeleteWhenDone"}});
        builder.AddUserFields();
        builder.AddNotes();
        builder.AddAdminFields();
        break;
    case kApptDetailsNotes:
        builder.AddNotes();
        break;
    case kApptDetailsUserFields:
        builder.AddUserFields();
        break;
    default:
        builder.AddAdminFields();
        break;
    }
    return builder.GetText(kind);
}

CString GetAppointmentSampleLetter(int formSet)
{
    return formSet == kApptLetterSample ? CString(kSampleLetter) : CString();
}

CString CAppointmentRecord::GetDetailsFormText(int kind, int formSet, int) const
{
    return GetAppointmentDetailsText(kind, formSet);
}

CString CAppointmentRecord::GetDocumentSample(int, int formSet, const char*) const
{
    return GetAppointmentSampleLetter(formSet);
}
