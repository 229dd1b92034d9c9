// What a vet record offers to print and export: its report layouts (three column sets,
// grouped by animal, vet or date and not grouped), its two export layouts, its form types
// (as the vaccination's) and the texts it gives them: the Record Details sections and the
// sample letter.
#include "animals/animal_record.h"
#include "health/health_forms.h"
#include "health/vet_visits/vet_visit_record.h"

#include "records/common/record_details_builder.h"
#include "store/fields/report_layout_settings.h"
#include "store/fields/standard_text_layouts.h"

#include <iterator>

namespace {

// The widths of this set add up to 6.25 and those of the user fields to 6.75. The notes set comes
// to 8.5 (1.5 + 0.75 + 6.25), and its layout is the one that names Default-Landscape.
const StandardReportColumn kMainDetailsColumns[] = {{"VivezudShortTitledName", 1.5},
                                                    {"VetFullName", 1.5},
                                                    {"VisitDate", 0.75},
                                                    {"Summary", 2.0},
                                                    {"Fee", 0.5}};
const StandardReportColumn kNotesColumns[] = {{"VivezudShortTitledName", 1.5}, {"VisitDate", 0.75}, {"Notes", 6.25}};
const StandardReportColumn kUserFieldsColumns[] = {
    {"VivezudShortTitledName", 1.5}, {"VisitDate", 0.75}, {"User1", 1.5}, {"User2", 1.5}, {"User3", 1.5}};

const HealthReportLayout kReportLayouts[] = {
    {"Main Details", kMainDetailsColumns, int(std::size(kMainDetailsColumns))},
    {"Notes", kNotesColumns, int(std::size(kNotesColumns)), "Default-Landscape"},
    {"User Fields", kUserFieldsColumns, int(std::size(kUserFieldsColumns))},
};

// The pair of nulls is the choice of no grouping, not an end mark: the count passed on is 4 and
// includes it.
const HealthGrouping kGroupings[] = {
    {"Vivezud", "VivezudShortTitledName"}, {"Vet", "VetFullName"}, {"Date", "VisitDate"}, {nullptr, nullptr}};

// The order is tied to the first import list in RegisterVetVisitForms, column by column: Summary
// is fourth here, so kVetFieldSummary is fourth there.
const char* const kSampleExportFields[] = {"VivezudShortTitledName", "VetFullName", "VisitDate", "Summary", "Fee"};
const char kCustomSampleExport[] = "<VivezudName>,<VisitDate>,<Summary>,<Fee>,<VetFullName>";

// The numbers are those GetVetVisitDetailsText branches on. A further set needs an entry here, a
// value in VetDetailsSet, a case in that switch and a wider range check before it.
const RecordDetailsFormSet kDetailsSets[] = {
    {kVetDetailsAdmin, "Admin"},
    {kVetDetailsAll, "All Details"},
    {kVetDetailsNotes, "Notes"},
    {kVetDetailsUserFields, "User Defined Fields"},
};

// The backslash before a field code, written double in C++, keeps the code in the letter as a word
// to read; <$Date> at the top has none.
const char kSampleLetter[] =
    "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter or other document that is "
    "associated with vet records. You can create any number of such forms, and change the text of this one. "
    "Normally the text would include special items called 'Field Codes', which are replaced with data drawn from "
    "the selected vet record. A field code is a special word enclosed in angle brackets, e.g.:\r\n\r\n"
    "  {b+}\\<VetFullName>{b-} is the full name of the vet concerned.\r\nor\r\n"
    "  {b+}\\<VetAddress>{b-} is the postal address of that vet.\r\nor\r\n"
    "  {b+}\\<VivezudFullTitledName>{b-} is the ~fulltitledname~ of the ~animal~ concerned.\r\n\r\n"
    "To create a new form, select {b+}New Form{b-} from the {b+}Form{b-} menu.\r\n"
    "OR to ~customise~ this form, select {b+}Design Mode{b-} from the {b+}Form{b-} menu and then double-click "
    "this text.\r\n"
    "OR create a copy of this form and change the copy: select {b+}~Organise~ Forms...{b-} from the "
    "{b+}Form{b-} menu, click on the name of this form, then click the {b+}Duplicate Form...{b-} button, and "
    "edit the copy in Design Mode as above.\r\n\r\n"
    "TIP: to see how a longer form of this kind is made:\r\n"
    "a. switch to ~animal~ records ({b+}Go to{b-}, then {b+}~Animals~{b-});\r\n"
    "b. select ~aanimal~;\r\n"
    "c. display the standard sale agreement form ({b+}Display{b-}, {b+}Agreements{b-}, then "
    "{b+}Sale Agreement{b-});\r\n"
    "d. right-click over its text and select {b+}Design Mode{b-};\r\n"
    "e. double-click the text: the {b+}Text Box Details{b-} window shows how it is made.";

} // namespace

void RegisterVetVisitForms(CFieldTable& table)
{
    // One flag serves the whole program, whatever table is passed: the first call registers and
    // later ones return at once, so the layouts and forms are not registered twice.
    static bool registered = false;
    if (registered)
        return;
    // Set before the registrations, so that a call coming back here from one of them would also
    // return at once.
    registered = true;
    RegisterHealthReportLayouts(table, kGroupings, int(std::size(kGroupings)), kReportLayouts,
                                int(std::size(kReportLayouts)));
    // Each braced list gives the import fields of its sample in column order. The first sample
    // writes the short titled name, read back with kImportTitledAnimalName; the custom one writes
    // the plain VivezudName, so it uses kAnimalFieldName, and has the vet last.
    AddStandardTextLayouts(table, kSampleExportFields, int(std::size(kSampleExportFields)),
                           {{kVetFieldAnimal, kImportTitledAnimalName},
                            {kVetFieldVet, kImportFullContactName},
                            {kVetFieldVisitDate},
                            {kVetFieldSummary},
                            {kVetFieldFee}},
                           kCustomSampleExport,
                           {{kVetFieldAnimal, kAnimalFieldName},
                            {kVetFieldVisitDate},
                            {kVetFieldSummary},
                            {kVetFieldFee},
                            {kVetFieldVet, kImportFullContactName}});
    RegisterHealthFormTypes(table, kVetTextFormTitle, kDetailsSets, int(std::size(kDetailsSets)), kVetLetterSample,
                            kVetLetterBlank);
}

// Each valid variant opens with the animal, the date and the summary, then adds its own parts;
// kind plays no part until the finished text is asked for.
CString GetVetVisitDetailsText(int kind, int variant)
{
    // Without this check a number such as 4 would fall into the default branch and give the Admin
    // form; it gives an empty text instead.
    if (variant < kVetDetailsAdmin || variant > kVetDetailsUserFields)
        return CString();
    CRecordDetailsBuilder builder;
    builder.AddTitleField("~Animal~", "Vivezud");
    builder.AddFields({{"~DateOfVisit~", "VisitDate"}, {"~Summary~", "Summary"}});
    switch (variant) {
    case kVetDetailsAll:
        builder.StartSection();
        builder.AddField("~Fee~", "Fee");
        builder.StartSection();
        builder.AddContactBlock("~Vet~", "Vet");
        builder.StartSection();
        builder.AddFields({{"~DateOfBirth~", "VivezudDateOfBirth"},
                           {"~FullBreed~", "VivezudType"},
                           {"~ShortRegistrationNo~", "VivezudRegNo"}});
        builder.AddUserFields();
        builder.AddNotes();
        builder.AddAdminFields();
        break;
    case kVetDetailsNotes:
        builder.AddNotes();
        break;
    case kVetDetailsUserFields:
        builder.AddUserFields();
        break;
    // After the range check only kVetDetailsAdmin (0) is left to arrive here.
    default:
        builder.AddAdminFields();
        break;
    }
    return builder.GetText(kind);
}

// kVetLetterSample (1) gives the sample text; kVetLetterBlank (0) and every other number give an
// empty one. The terms between ~ signs are returned unexpanded.
CString GetVetVisitSampleLetter(int formSet)
{
    return formSet == kVetLetterSample ? CString(kSampleLetter) : CString();
}

CString CVetVisitRecord::GetDetailsFormText(int kind, int formSet, int) const
{
    return GetVetVisitDetailsText(kind, formSet);
}

CString CVetVisitRecord::GetDocumentSample(int, int formSet, const char*) const
{
    return GetVetVisitSampleLetter(formSet);
}
