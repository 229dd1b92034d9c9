// What a show record offers to print and export: its 28 report layouts (four column sets,
// grouped by animal, judge, entry fee, show, class or placing, and not grouped), its two
// export layouts, its form types (Record Details as document and text forms, the letter
// with the database owner's letterhead, custom text forms) and the texts it gives them: the
// Record Details sections and the sample letter.
#include "animals/animal_record.h"
#include "health/shows/show_record.h"

#include "forms/types/custom_form_type.h"
#include "forms/types/letter_form_types.h"
#include "forms/types/merge_form_registration.h"
#include "forms/types/record_details_form_types.h"
#include "forms/types/text/text_form.h"
#include "records/common/record_details_builder.h"
#include "store/fields/report_layout_settings.h"
#include "store/fields/standard_text_layouts.h"

#include <iterator>

namespace {

// The names are the field names AddShowFields registers, or a link's name with a suffix, such as
// JudgeFullName through the Judge link. The numbers are widths: here they add up to 8.9, in the
// notes and user fields sets also to 8.9, and in the results set to 7.4. Awards is no stored
// column but the text that CShowRecord::GetComputedField makes.
const StandardReportColumn kMainDetailsColumns[] = {{"VivezudShortTitledName", 1.2},
                                                    {"ShowName", 0.75},
                                                    {"ShowDate", 0.75},
                                                    {"ClassName", 0.75},
                                                    {"Type", 0.75},
                                                    {"Sex", 0.75},
                                                    {"Placing", 0.5},
                                                    {"Awards", 0.75},
                                                    {"JudgeFullName", 1.2},
                                                    {"Comments", 1.5}};
// Awards already ends with the text of OtherAwards, so a record that has such text shows it in
// both columns.
const StandardReportColumn kResultsColumns[] = {{"VivezudShortTitledName", 1.2},
                                                {"ShowName", 0.75},
                                                {"ShowDate", 0.75},
                                                {"ClassName", 0.5},
                                                {"JudgeFullName", 1.2},
                                                {"Placing", 0.5},
                                                {"Awards", 0.75},
                                                {"OtherAwards", 0.75},
                                                {"Points", 0.5},
                                                {"PrizeMoney", 0.5}};
const StandardReportColumn kNotesColumns[] = {
    {"VivezudShortTitledName", 1.2}, {"ShowName", 0.75}, {"ShowDate", 0.75}, {"ClassName", 0.5},
    {"JudgeFullName", 1.2},          {"Notes", 4.5}};
// The same five leading columns as for the notes, with the remaining 4.5 split into three columns
// of 1.5.
const StandardReportColumn kUserFieldsColumns[] = {
    {"VivezudShortTitledName", 1.2}, {"ShowName", 0.75}, {"ShowDate", 0.75}, {"ClassName", 0.5},
    {"JudgeFullName", 1.2},          {"User1", 1.5},     {"User2", 1.5},     {"User3", 1.5}};

// Every layout is wider than portrait paper: all print on landscape.
struct ReportLayout {
    const char* name;
    // Points at one of the constant arrays above, which last as long as the program; nothing is
    // owned here.
    const StandardReportColumn* columns;
    // Taken with std::size in the table below, so a column added to an array is counted without a
    // second edit.
    int count;
};
const ReportLayout kReportLayouts[] = {
    {"Main Details", kMainDetailsColumns, int(std::size(kMainDetailsColumns))},
    {"Results", kResultsColumns, int(std::size(kResultsColumns))},
    {"Notes", kNotesColumns, int(std::size(kNotesColumns))},
    {"User Fields", kUserFieldsColumns, int(std::size(kUserFieldsColumns))},
};

// Label and field are null together in the last entry of kGroupings. RegisterShowRecordForms
// passes both on unchanged, so the null pointers themselves tell the table that a layout is not
// grouped.
struct Grouping {
    const char* label; // null: not grouped
    // Need not be a column of the layout: EntryFee is in none of the four column sets, yet reports
    // can be grouped by it.
    const char* field;
};
// The outer loop of RegisterShowRecordForms follows this order, so the four ungrouped layouts are
// registered last.
const Grouping kGroupings[] = {{"Vivezud", "VivezudShortTitledName"},
                               {"Judge", "JudgeFullName"},
                               {"Entry Fee", "EntryFee"},
                               {"Show", "ShowName"},
                               {"Class", "ClassName"},
                               {"Placing", "Placing"},
                               {nullptr, nullptr}};

// Matched by position with the first list of import targets in RegisterShowRecordForms: ten names,
// ten targets. Awards is seventh here and meets kIgnoreColumn there, so a name moved, added or
// dropped here needs the same change in that list.
const char* const kSampleExportFields[] = {"VivezudShortTitledName",
                                           "ShowName",
                                           "ShowDate",
                                           "ClassName",
                                           "JudgeFullName",
                                           "Placing",
                                           "Awards",
                                           "OtherAwards",
                                           "Points",
                                           "PrizeMoney"};
// Matched by position with the second list of import targets in RegisterShowRecordForms, nine
// codes to nine targets. VivezudName and VivezudType both go through the animal link, so their
// targets name kShowFieldAnimal twice, with a different animal field each time.
const char kCustomSampleExport[] =
    "<VivezudName>,<VivezudType>,<ShowDate>,<ShowName>,<ClassName>,<Sex>,<Type>,<Placing>,<JudgeFullName>";

// The database owner's own name, address and numbers head the letter.
const char kLetterhead[] =
    "[\r\nj<$LicencedUserFullName>\r\n<$LicencedUserAddress>[e,\r\n[m~Phone~]: ,[m<$LicencedUserPhone>]][e,\r\n"
    "[m~Fax~]: ,[m<$LicencedUserFax>]][e,\r\n[m~Email~]: ,[m[u<$LicencedUserEmail>]]][e,\r\n[m~Web~]: "
    ",[m[u<$LicencedUserWebsite>]]]]";

// The heading of the show record's text forms.
const char kTextFormTitle[] = "<ShowDate>, <ShowName>, <VivezudShortTitledName>";

// Used twice, for the document forms and for the text forms, so both offer the same sets under the
// same names. GetShowDetailsText switches on these ids: a set added here also needs a case there
// and an id inside its range check.
const RecordDetailsFormSet kDetailsSets[] = {
    {kShowDetailsAdmin, "Admin"},
    {kShowDetailsAll, "All Details"},
    {kShowDetailsResults, "Results"},
    {kShowDetailsNotes, "Notes"},
    {kShowDetailsUserFields, "User Defined Fields"},
};

// The backslash before a code such as \<Comments> keeps the code itself readable in the letter
// instead of replacing it with data; the C++ literal has to double it. <$Date> at the top has no
// backslash, as there the value is wanted.
const char kSampleLetter[] =
    "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter or other document that is "
    "associated with show records. You can create any number of such forms, and ~customise~ this one. Normally the "
    "text would include special items called 'Field Codes', which are replaced with data drawn from the selected "
    "show record. A field code is a special word enclosed in angle brackets, e.g.:\r\n\r\n"
    "  {b+}\\<JudgeFullName>{b-} is the full name of the judge.\r\nor\r\n"
    "  {b+}\\<Comments>{b-} is the judge's critique or comments.\r\nor\r\n"
    "  {b+}\\<VivezudShortTitledName>{b-} is the normal titled name of the ~animal~ concerned.\r\n\r\n"
    "To create a new form, select {b+}New Form{b-} from the {b+}Form{b-} menu.\r\n"
    "OR to ~customise~ this form, select {b+}Design Mode{b-} from the {b+}Form{b-} menu and then double-click "
    "this text.\r\n"
    "OR create a copy of this form and change the copy: select {b+}~Organise~ Forms...{b-} from the "
    "{b+}Form{b-} menu, click on the name of this form, then click the {b+}Duplicate Form...{b-} button, and "
    "edit the copy in Design Mode as above.\r\n\r\n"
    "TIP: To see how a letter or agreement-style form is made, view the standard sale agreement form in Design "
    "Mode:\r\n"
    "  a. switch to ~animal~ records ({b+}Go to{b-}, then {b+}~Animals~{b-});\r\n"
    "  b. select ~aanimal~ in the record list;\r\n"
    "  c. display the standard sale agreement form ({b+}Display{b-}, {b+}Agreements{b-}, then {b+}Sale "
    "Agreement{b-});\r\n"
    "  d. right-click over its text and select {b+}Design Mode{b-};\r\n"
    "  e. double-click the text: the {b+}Text Box Details{b-} window shows how it is made.";

void RegisterLetter(CFieldTable& table)
{
    // Form kind 0 is the document forms and 1 the text forms. A table that already has a Letter
    // type keeps it, and neither the type nor its two sets are added again.
    if (table.FindFormType(0, "Letter"))
        return;
    auto* letter = new CLetterFormType("Letter", kLetterhead, LetterNoPictures);
    letter->m_strMenuCaption = "Letter";
    letter->m_strSingular = "Letter";
    letter->m_strPlural = "Letters";
    table.AddFormSetToCategory(letter);
    // The set ids come back in GetShowSampleLetter, which has text for kShowLetterSample only; the
    // Blank set therefore starts empty.
    table.AddFormSet(letter, kShowLetterSample, "Sample", "");
    table.AddFormSet(letter, kShowLetterBlank, "Blank", "");
    table.SetFormSetCaption(letter, "Letter - Sample", "Sample Letter", FALSE);
}

// The lines every section starts with: the animal, the show and the class, the result,
// then the judge.
void AddHeader(CRecordDetailsBuilder& builder)
{
    builder.AddTitleField("~Animal~", "Vivezud");
    // Awards is answered by CShowRecord::GetComputedField, since AddShowFields itself registers no
    // field of that name. The other names here are fields of the record, apart from VivezudType,
    // which is read through the animal link.
    builder.AddFields({{"~FullBreed~", "VivezudType"},
                       {"~Show~ ~Date~", "ShowDate"},
                       {"~Show~ ~Name~", "ShowName"},
                       {"~ShowKind~", "Kind"},
                       {"~ShowStatus~", "Status"},
                       {"~Class~ ~Name~", "ClassName"},
                       {"~Sex~", "Sex"},
                       {"~Class~ ~Type~", "Type"},
                       {"~Placing~", "Placing"},
                       {"~Awards~", "Awards"},
                       {"~Points~", "Points"}});
    // Sets the judge apart from the result lines above. The "All Details" set opens a new section
    // straight after this block, while the results set goes on with the prize money without
    // opening one.
    builder.StartSection();
    builder.AddContactBlock("~Judge~", "Judge");
}

} // namespace

// Fills the show table with its report layouts, export layouts and form types. ShowKind names this
// function as its registerForms callback. The order counts at the end: the captions are set on
// types looked up by name, so those types must have been registered by then.
void RegisterShowRecordForms(CFieldTable& table)
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a call that comes in while the forms are being registered
    // returns at once. The flag belongs to the function and not to the table: after the first call
    // nothing more is added, whichever table is passed.
    registered = true;
    // Runs through the layouts within one grouping before it takes the next: "Main Details" by
    // Vivezud comes first, "Results" by Vivezud second and "Main Details" by Judge fifth.
    for (const Grouping& grouping : kGroupings)
        for (const ReportLayout& layout : kReportLayouts)
            table.AddStandardReportLayout(
                layout.name, grouping.label,
                MakeStandardReportLayout(layout.columns, layout.count, grouping.field, "Default-Landscape"), TRUE,
                FALSE);
    // The awards column is made from the award flags: nothing to import.
    AddStandardTextLayouts(table, kSampleExportFields, int(std::size(kSampleExportFields)),
                           {{kShowFieldAnimal, kImportTitledAnimalName},
                            {kShowFieldShowName},
                            {kShowFieldShowDate},
                            {kShowFieldClassName},
                            {kShowFieldJudge, kImportFullContactName},
                            {kShowFieldPlacing},
                            {CRecordTypeForms::kIgnoreColumn},
                            {kShowFieldOtherAwards},
                            {kShowFieldPoints},
                            {kShowFieldPrizeMoney}},
                           kCustomSampleExport,
                           {{kShowFieldAnimal, kAnimalFieldName},
                            {kShowFieldAnimal, kAnimalFieldType},
                            {kShowFieldShowDate},
                            {kShowFieldShowName},
                            {kShowFieldClassName},
                            {kShowFieldSex},
                            {kShowFieldType},
                            {kShowFieldPlacing},
                            {kShowFieldJudge, kImportFullContactName}});

    // Has to come before the loop at the end of this function, which finds the "Record Details"
    // type of kind 0 to set its caption. The text forms registered further down serve the same
    // loop for kind 1, and a type that is not found is passed over silently.
    RegisterRecordDetailsDocumentForms(table, kDetailsSets, int(std::size(kDetailsSets)));
    RegisterLetter(table);
    // The custom document forms of a record about one animal; a show record's merge forms
    // number their page counts from 1.
    RegisterAnimalLinkedCustomFormType(table);
    RegisterMergeFormTypeFor(table, 1);
    RegisterRecordDetailsTextForms(table, kTextFormTitle, kDetailsSets, int(std::size(kDetailsSets)));
    // Tests for kind 1, the text forms, so the custom document forms registered above do not count
    // as a match.
    if (!table.FindFormType(1, "Custom Form"))
        table.AddFormSetToCategory(new CCustomTextFormType(kTextFormTitle));
    // "All Details" is what Record Details shows first, as a document and as a text form.
    for (int kind : {0, 1})
        if (CRecordFormType* details = table.FindFormType(kind, "Record Details"))
            table.SetFormSetCaption(details, "Record Details - All Details", "All Details", TRUE);
}

// ---- The record's texts -------------------------------------------------------------------

CString GetShowDetailsText(int kind, int formSet)
{
    // Relies on kShowDetailsAdmin being the lowest id and kShowDetailsUserFields the highest. A
    // new set with an id outside these bounds gives an empty text until the bounds are moved, even
    // when it has a case below.
    if (formSet < kShowDetailsAdmin || formSet > kShowDetailsUserFields)
        return CString();
    CRecordDetailsBuilder builder;
    AddHeader(builder);
    switch (formSet) {
    case kShowDetailsAll:
        builder.StartSection();
        // Both values are the animal's own, read through the link of the show record, and appear
        // in no other set.
        builder.AddFields({{"~DateOfBirth~", "VivezudDateOfBirth"}, {"~ShortRegistrationNo~", "VivezudRegNo"}});
        builder.StartSection();
        builder.AddFields({{"~Class~ ~ShortNumber~", "ClassNumber"},
                           {"~Catalogue~ ~ShortNumber~", "CtlogNumber"},
                           {"~Sponsor~", "Sponsor"},
                           {"~Date~ ~Entered~", "EnteredDate"},
                           {"~EntryFee~", "EntryFee"},
                           {"#~Entered~", "NumberEntered"},
                           {"#~Shown~", "NumberShown"},
                           {"~PrizeMoney~", "PrizeMoney"}});
        builder.AddMultilineField("~JudgesComments~", "Comments");
        builder.AddJoinedField("~Show~ ~Location~", "ShowLocation");
        builder.AddField("~ClosingDate~", "ClosingDate");
        builder.StartSection();
        builder.AddContactBlock("~ShowManager~", "ShowSecretary");
        builder.StartSection();
        builder.AddContactBlock("~Organising~ ~Body~", "OrganisingBody");
        builder.StartSection();
        builder.AddContactBlock("~BIS~ ~Judge~", "BISJudge");
        // The user fields, notes and admin blocks are those that the three smaller sets show one
        // at a time, so a change in one of these builder calls reaches "All Details" as well.
        builder.AddUserFields();
        builder.AddNotes();
        builder.AddAdminFields();
        break;
    case kShowDetailsResults:
        // Placing, awards and points are already in the header, so only the prize money, the
        // comments and the best in show judge are added here.
        builder.AddField("~PrizeMoney~", "PrizeMoney");
        builder.AddMultilineField("~JudgesComments~", "Comments");
        builder.StartSection();
        builder.AddContactBlock("~BIS~ ~Judge~", "BISJudge");
        break;
    case kShowDetailsNotes:
        builder.AddNotes();
        break;
    case kShowDetailsUserFields:
        builder.AddUserFields();
        break;
    // Serves kShowDetailsAdmin, which passes the range check but has no case of its own.
    default:
        builder.AddAdminFields();
        break;
    }
    // The kind plays no part until here: document and text forms get the same lines in the same
    // order, and only the finished text may differ.
    return builder.GetText(kind);
}

// An id other than kShowLetterSample gives an empty string, which is also how the Blank letter
// gets its empty page.
CString GetShowSampleLetter(int formSet)
{
    return formSet == kShowLetterSample ? CString(kSampleLetter) : CString();
}

CString CShowRecord::GetDetailsFormText(int kind, int formSet, int) const
{
    return GetShowDetailsText(kind, formSet);
}

// Kind and form name are not looked at: the set id alone picks the text.
CString CShowRecord::GetDocumentSample(int, int formSet, const char*) const
{
    return GetShowSampleLetter(formSet);
}
