// What a vaccination offers to print and export: its report layouts (three column sets,
// grouped by animal, vet, date or summary and not grouped), its two export layouts, its
// form types (Record Details as document and text forms, the letter with the database
// owner's letterhead, custom text forms) and the texts it gives them: the Record Details
// sections and the sample letter.
#include "animals/animal_record.h"
#include "health/health_forms.h"
#include "health/vaccinations/vaccination_record.h"

#include "records/common/record_details_builder.h"
#include "store/fields/report_layout_settings.h"
#include "store/fields/standard_text_layouts.h"

#include <iterator>
#include <utility>
#include <vector>

namespace {

// The widths here add up to 6.15, against 8.5 and 8.05 for the two sets below. Summary is no
// stored field: CVaccinationRecord::GetComputedField works it out from the types given.
const StandardReportColumn kMainDetailsColumns[] = {
    {"VivezudShortTitledName", 1.5}, {"VetFullName", 1.2}, {"Date", 0.75}, {"Summary", 2.7}};
const StandardReportColumn kNotesColumns[] = {
    {"VivezudShortTitledName", 1.5}, {"Date", 0.75}, {"Summary", 2.5}, {"Notes", 3.75}};
const StandardReportColumn kUserFieldsColumns[] = {{"VivezudShortTitledName", 1.5}, {"Date", 0.75}, {"Summary", 2.5},
                                                   {"User1", 1.1},                  {"User2", 1.1}, {"User3", 1.1}};

// The sizes are taken from the arrays, so a column added above needs no change here. The two wider
// sets are the ones that name a landscape layout; Main Details leaves that member at its default.
const HealthReportLayout kReportLayouts[] = {
    {"Main Details", kMainDetailsColumns, int(std::size(kMainDetailsColumns))},
    {"Notes", kNotesColumns, int(std::size(kNotesColumns)), "Default-Landscape"},
    {"User Fields", kUserFieldsColumns, int(std::size(kUserFieldsColumns)), "Default-Landscape"},
};

// The null pair is the ungrouped choice and not an end marker: std::size counts it, so 5 is passed
// on for four groupings by field. Dropping it would take that choice away.
const HealthGrouping kGroupings[] = {{"Vivezud", "VivezudShortTitledName"},
                                     {"Vet", "VetFullName"},
                                     {"Date", "Date"},
                                     {"Summary", "Summary"},
                                     {nullptr, nullptr}};

// The vet, whom a vaccination record needs, is written too, so that the file can be read
// back; the summary, which holds a comma when the record has several rows, comes last,
// where its extra commas cannot move the columns that are read back.
const char kCustomSampleExport[] = "<VivezudName>,<Date>,<Type>,<VaccineBrand>,<BatchNumbers>,<VetFullName>,<Summary>";

// The numbers double as the variants of GetVaccinationDetailsText, which accepts the range from
// kJabDetailsAdmin to kJabDetailsUserFields. A new set needs a value inside that range and a case
// in the switch there.
const RecordDetailsFormSet kDetailsSets[] = {
    {kJabDetailsAdmin, "Admin"},
    {kJabDetailsAll, "All Details"},
    {kJabDetailsNotes, "Notes"},
    {kJabDetailsUserFields, "User Defined Fields"},
};

// The doubled backslash leaves one backslash in front of the field codes quoted as examples,
// unlike <$Date> at the top. GetVaccinationSampleLetter returns the text as it stands, with the
// words between tildes not yet expanded.
const char kSampleLetter[] =
    "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter or other document that is "
    "associated with vaccination records. You can create any number of such forms, and change the text of this one. "
    "Normally the text would include special items called 'Field Codes', which are replaced with data drawn from "
    "the selected vaccination record. A field code is a special word enclosed in angle brackets, e.g.:\r\n\r\n"
    "  {b+}\\<VetFullName>{b-} is the full name of the vet who gave the vaccination.\r\nor\r\n"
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

// The vaccination kind is given this function as its registerForms callback. Only the first call
// has an effect, so a second table passed in later gets no layouts from here.
void RegisterVaccinationForms(CFieldTable& table)
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so that a call arriving while the layouts are being added
    // returns at once and adds nothing twice.
    registered = true;
    RegisterHealthReportLayouts(table, kGroupings, int(std::size(kGroupings)), kReportLayouts,
                                int(std::size(kReportLayouts)));
    // The sample export: the animal, the vet and the date, then each row's type, brand and
    // batch numbers.
    static std::vector<CString> names = [] {
        // The first row's names carry no number and the later ones do: Type, VaccineBrand,
        // BatchNumbers, then Type2, VaccineBrand2, BatchNumbers2. They have to match the internal
        // names that RowLabels gives the fields.
        std::vector<CString> list = {"VivezudShortTitledName", "VetFullName", "Date"};
        for (int row = 1; row <= kJabRowCount; ++row) {
            CString suffix;
            if (row > 1)
                suffix.Format("%d", row);
            for (const char* base : {"Type", "VaccineBrand", "BatchNumbers"})
                list.push_back(CString(base) + suffix);
        }
        return list;
    }();
    // These pointers borrow the buffers of the strings in names. That list is static and is not
    // changed once built, so the pointers outlast this call.
    std::vector<const char*> fields;
    for (const CString& name : names)
        fields.push_back(name.GetString());
    // The same columns in the same order as names, for reading the file back: animal, vet, date,
    // then type, brand and batch for each row. A column added to one list must go in the same
    // place in the other. Rows count from 0 here and from 1 above, so row 1 here is the one named
    // Type2.
    ImportColumns columns = {
        {kJabFieldAnimal, kImportTitledAnimalName}, {kJabFieldVet, kImportFullContactName}, {kJabFieldDate}};
    for (int row = 0; row < kJabRowCount; ++row)
        for (int field : {JabTypeField(row), JabBrandField(row), JabBatchField(row)})
            columns.push_back({field});
    // The braced list follows kCustomSampleExport position by position, seven entries for seven
    // field codes. Row 0 stands for the names without a number, and the last entry skips the
    // summary, which is computed and has no field to be read into.
    AddStandardTextLayouts(table, fields.data(), int(fields.size()), std::move(columns), kCustomSampleExport,
                           {{kJabFieldAnimal, kAnimalFieldName},
                            {kJabFieldDate},
                            {JabTypeField(0)},
                            {JabBrandField(0)},
                            {JabBatchField(0)},
                            {kJabFieldVet, kImportFullContactName},
                            {CRecordTypeForms::kIgnoreColumn}});
    RegisterHealthFormTypes(table, kJabTextFormTitle, kDetailsSets, int(std::size(kDetailsSets)), kJabLetterSample,
                            kJabLetterBlank);
}

// ---- The record's texts -------------------------------------------------------------------

CString GetVaccinationDetailsText(int kind, int variant)
{
    // Without this check an unknown variant would fall into the default branch below and come out
    // as the Admin form.
    if (variant < kJabDetailsAdmin || variant > kJabDetailsUserFields)
        return CString();
    CRecordDetailsBuilder builder;
    builder.AddTitleField("~Animal~", "Vivezud");
    builder.AddFields({{"~Date~", "Date"}, {"~Summary~", "Summary"}});
    switch (variant) {
    case kJabDetailsAll:
        // Each row gets its own section. Row 1 shows the label ~VaccineType~ (1) with the field
        // Type, row 2 the label ~VaccineType~ (2) with Type2: the label has a number from the
        // start, the field name only from the second row.
        for (int row = 1; row <= kJabRowCount; ++row) {
            CString suffix, type, brand, batch;
            if (row > 1)
                suffix.Format("%d", row);
            type.Format("~VaccineType~ (%d)", row);
            brand.Format("~VaccineBrand~ (%d)", row);
            batch.Format("~VaccineBatchNos~ (%d)", row);
            builder.StartSection();
            builder.AddField(type, CString("Type") + suffix);
            builder.AddField(brand, CString("VaccineBrand") + suffix);
            builder.AddField(batch, CString("BatchNumbers") + suffix);
        }
        builder.StartSection();
        builder.AddContactBlock("~Vet~", "Vet");
        builder.StartSection();
        // Vivezud is the internal name of the animal link, so these describe the linked animal and
        // not the vaccination.
        builder.AddFields({{"~DateOfBirth~", "VivezudDateOfBirth"},
                           {"~FullBreed~", "VivezudType"},
                           {"~ShortRegistrationNo~", "VivezudRegNo"}});
        builder.AddUserFields();
        builder.AddNotes();
        builder.AddAdminFields();
        break;
    case kJabDetailsNotes:
        builder.AddNotes();
        break;
    case kJabDetailsUserFields:
        builder.AddUserFields();
        break;
    // kJabDetailsAdmin arrives here, having no case of its own.
    default:
        builder.AddAdminFields();
        break;
    }
    // The kind matters only at this point; the choice and order of sections are the same whichever
    // kind is asked for.
    return builder.GetText(kind);
}

CString GetVaccinationSampleLetter(int formSet)
{
    // Any other form set, kJabLetterBlank among them, starts with an empty text.
    return formSet == kJabLetterSample ? CString(kSampleLetter) : CString();
}

CString CVaccinationRecord::GetDetailsFormText(int kind, int formSet, int) const
{
    // The form set number is the variant. Nothing is read from this record: the text names fields
    // and holds none of their values.
    return GetVaccinationDetailsText(kind, formSet);
}

CString CVaccinationRecord::GetDocumentSample(int, int formSet, const char*) const
{
    return GetVaccinationSampleLetter(formSet);
}
