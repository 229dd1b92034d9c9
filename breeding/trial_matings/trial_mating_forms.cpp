/*
 * Fills the trial mating kind's field table with its report layouts, export layouts and form
 * types. RegisterTrialMatingKindWithForms is the entry point and runs the steps in a fixed order:
 * the kind's fields, then the layouts that refer to those fields by name or id, then the forms.
 * The layouts come from constant tables that are crossed with each other. The form types are
 * mostly registered as names and set numbers, and those numbers come back to the trial mating
 * record when a form needs its text, so both sides must agree on them.
 */
#include "breeding/trial_matings/trial_mating_forms.h"
#include "forms/types/merge_form_registration.h"

#include "animals/animal_record.h"
#include "breeding/certificates/mating_certificate_forms.h"
#include "breeding/forms/mating_form_registrations.h"
#include "breeding/forms/mating_form_templates.h"
#include "breeding/predictions/mating_predictions.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "forms/types/custom_form_type.h"
#include "forms/types/letter_form_types.h"
#include "forms/types/record_details_form_types.h"
#include "forms/types/text/text_form.h"
#include "genetics/analyses/gene_probability_forms.h"
#include "genetics/analyses/polygenic_familial.h"
#include "pedigree_reports/ancestry_reports/ancestry_form_types.h"
#include "pedigree_reports/breedings/breedings_form_types.h"
#include "pedigree_reports/details/cover_sheet_form_type.h"
#include "pedigree_reports/html_pedigree/html_pedigree_form_type.h"
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/text_pedigree/text_pedigree_form_type.h"
#include "store/fields/field_table.h"
#include "store/fields/report_layout_settings.h"
#include "store/fields/standard_text_layouts.h"
#include "values/terms_service.h"

#include <iterator>

// The first bracket stays open through the whole letterhead and is closed by the very last one. Of
// the four brackets at the end, the first three close the u, m and e groups of the website line. A
// further contact line has to go in before the final bracket, or it falls outside the outer group.
const char kTrialMatingLetterhead[] =
    "[\r\nj<$LicencedUserFullName>\r\n<$LicencedUserAddress>[e,\r\n[m~Phone~]: ,[m<$LicencedUserPhone>]][e,\r\n"
    "[m~Fax~]: ,[m<$LicencedUserFax>]][e,\r\n[m~Email~]: ,[m[u<$LicencedUserEmail>]]][e,\r\n[m~Web~]: "
    ",[m[u<$LicencedUserWebsite>]]]]";

namespace {

// The columns are held as a pointer, which does not know the length of its array, so the count has
// to travel beside it.
struct ReportLayout {
    const char* name;
    const char* printerConfig;
    const StandardReportColumn* columns;
    int count;
};

const StandardReportColumn kMainDetailsColumns[] = {
    {"FatherShortTitledName", 3.0}, {"MotherShortTitledName", 3.0}, {"InbreedingCoefficient", 0.75}};
const StandardReportColumn kNotesColumns[] = {
    {"FatherShortTitledName", 2.0}, {"MotherShortTitledName", 2.0}, {"InbreedingCoefficient", 0.75}, {"Notes", 4.5}};
const StandardReportColumn kUserFieldsColumns[] = {
    {"FatherShortTitledName", 2.0},
    {"MotherShortTitledName", 2.0},
    {"InbreedingCoefficient", 0.75},
    {"User1", 1.5},
    {"User2", 1.5},
    {"User3", 1.5},
};

// Each count is taken from its array with std::size, so a column can be added above without a
// second edit here.
const ReportLayout kReportLayouts[] = {
    {"Main Details", "Default-Portrait", kMainDetailsColumns, int(std::size(kMainDetailsColumns))},
    {"Notes", "Default-Landscape", kNotesColumns, int(std::size(kNotesColumns))},
    {"User Fields", "Default-Landscape", kUserFieldsColumns, int(std::size(kUserFieldsColumns))},
};

struct Grouping {
    const char* label; // null: not grouped
    const char* field;
};
// The row of nulls is a real entry, not an end mark: it produces the ungrouped version of each
// layout.
const Grouping kGroupings[] = {{"Sire", "FatherShortTitledName"}, {"Dam", "MotherShortTitledName"}, {nullptr, nullptr}};

// The order matters: RegisterTrialMatingLayouts gives one import entry per field by position, so a
// field added or moved here needs the same change there.
const char* const kSampleExportFields[] = {"FatherShortTitledName", "MotherShortTitledName", "InbreedingCoefficient"};
const char kCustomSampleExport[] = "<FatherName>,<MotherName>";

// The Record Details sections, numbered as the trial mating writes them.
const RecordDetailsFormSet kDetailsSets[] = {
    {kTrialMatingDetailsAdmin, "Admin"},
    {kTrialMatingDetailsAll, "All Details"},
    {kTrialMatingDetailsNotes, "Notes"},
    {kTrialMatingDetailsUserFields, "User Defined Fields"},
};

// The plain letter type: its body is the trial mating's document sample, its heading the
// database owner's own letterhead with both parents' pictures.
void RegisterTrialMatingLetter(CFieldTable& table)
{
    // An existing letter type is left as it is, so a second call on the same table adds neither
    // another type nor more form sets.
    if (table.FindFormType(0, "Letter"))
        return;
    // The new type is handed to the table below and is not deleted here.
    auto* letter = new CLetterFormType("Letter", kTrialMatingLetterhead, LetterParentPictures);
    letter->m_strMenuCaption = "Letter";
    letter->m_strSingular = "Letter";
    letter->m_strPlural = "Letters";
    table.AddFormSetToCategory(letter);
    // The numbers, not the names, decide the body: GetDocumentSample answers set 1 with the sample
    // text and set 0 with an empty one. The sample is added first although its number is higher.
    table.AddFormSet(letter, kTrialMatingLetterSample, "Sample", "");
    table.AddFormSet(letter, kTrialMatingLetterBlank, "Blank", "");
}

void RegisterTrialMatingTemplates(CRecordTypeForms& forms)
{
    // The forms hold these templates once they were handed over.
    if (forms.CountBuiltInFormTemplates(0) > 0)
        return;
    GetTrialMatingFormTemplates().HandTo(forms);
}

} // namespace

void RegisterTrialMatingLayouts(CRecordTypeForms& forms)
{
    // The grouping is the outer loop, so the three layouts by sire come first, then the three by
    // dam, then the three ungrouped ones, nine in all. The layout name repeats across groupings,
    // and the label tells the entries apart.
    for (const Grouping& grouping : kGroupings)
        for (const ReportLayout& layout : kReportLayouts)
            forms.AddStandardReportLayout(
                layout.name, grouping.label,
                MakeStandardReportLayout(layout.columns, layout.count, grouping.field, layout.printerConfig), TRUE,
                FALSE);
    // The inbreeding coefficient is worked out from the pair: nothing to import.
    AddStandardTextLayouts(forms, kSampleExportFields, int(std::size(kSampleExportFields)),
                           {{kTrialMatingFieldFather, kImportTitledAnimalName},
                            {kTrialMatingFieldMother, kImportTitledAnimalName},
                            {CRecordTypeForms::kIgnoreColumn}},
                           kCustomSampleExport,
                           {{kTrialMatingFieldFather, kAnimalFieldName}, {kTrialMatingFieldMother, kAnimalFieldName}});
}

void RegisterTrialMatingForms(CFieldTable& table, const char* textFormTitle)
{
    RegisterBreedingPedigreeFormType(table, FORM_SUBJECT_TRIAL_MATING_PEDIGREE);
    RegisterCoverSheetFormType(table, FORM_SUBJECT_TRIAL_MATING_COVER);
    // Document and text forms share kDetailsSets, so a set number such as 2 means Notes in both,
    // and GetTrialMatingDetailsText can serve them with one switch.
    RegisterRecordDetailsDocumentForms(table, kDetailsSets, int(std::size(kDetailsSets)));
    RegisterTrialMatingLetter(table);
    // The custom document forms, generated from the trial mating's elements.
    RegisterCustomDocumentFormType(table, [](CCustomDocumentFormType& type) {
        FillBreedingWizardElements(type, "Trial Mating", 11);
    });
    // The merge forms, their pages trimmed by the page count chosen.
    RegisterMergeFormTypeFor(table, 0);
    RegisterTextPedigreeFormType(table, FORM_SUBJECT_TRIAL_MATING_PEDIGREE);
    RegisterRecordDetailsTextForms(table, textFormTitle, kDetailsSets, int(std::size(kDetailsSets)));
    // The custom text type is created only when the table has none under this name, so a repeated
    // call does not add a second one.
    if (!table.FindFormType(1, "Custom Form"))
        table.AddFormSetToCategory(new CCustomTextFormType(textFormTitle));
    RegisterHtmlPedigreeFormType(table, FORM_SUBJECT_TRIAL_MATING_PEDIGREE);
    RegisterAncestorReports(table, textFormTitle);
    RegisterDescendantsForms(table, textFormTitle);
    RegisterBreedingsFormSets(table, textFormTitle);
    RegisterMatingPredictionsForms(table, textFormTitle);
    RegisterGeneProbabilityForms(table, textFormTitle);
    RegisterPolygenicFamilialForms(table, textFormTitle, FALSE);
    RegisterTrialMatingTemplates(table);
    // This has to follow RegisterTrialMatingLetter. The type is looked up again because that
    // function returns nothing and may have kept a type that was already there; if none is found,
    // the caption is left alone.
    if (CRecordFormType* letter = table.FindFormType(0, "Letter"))
        table.SetFormSetCaption(letter, "Letter - Sample", "Sample Letter", FALSE);
}

void RegisterTrialMatingKindWithForms()
{
    static bool registered = false;
    if (registered)
        return;
    // The flag is set before the work starts, so a call that arrives during registration returns
    // at once instead of starting it again.
    registered = true;
    RegisterTrialMatingKind();
    CFieldTable& table = GetTrialMatingFieldTable();
    // The heading of a trial mating's text forms, its terms expanded once.
    static const CString textFormTitle = ExpandedTerms(kTrialMatingTextFormTitle);
    RegisterTrialMatingLayouts(table);
    // The title is passed as a pointer into the static string above. That string lasts until the
    // process ends, so the pointer stays valid after this function returns.
    RegisterTrialMatingForms(table, textFormTitle);
}

// The address is that of a static object and is never null. Asking for it registers nothing:
// before RegisterTrialMatingKindWithForms or RegisterTrialMatingKind has run, the table is there
// but has no trial mating fields.
CFieldTable* TrialMatingFieldTable()
{
    return &GetTrialMatingFieldTable();
}
