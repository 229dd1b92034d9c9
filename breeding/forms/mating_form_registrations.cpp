/*
 * Declares as constant tables what can be printed and exported for a mating, and passes them to
 * the form registry. The registering functions add forms in menu order, and the last one looks
 * some up by name, so the types it captions have to be there before it runs. The custom form
 * wizard knows its elements by position: the order in which FillBreedingWizardElements adds them
 * fixes the bit masks, the father and mother partners and both conflict tests.
 */
#include "breeding/forms/mating_form_registrations.h"
#include "forms/types/merge_form_registration.h"

#include "animals/animal_record.h"
#include "breeding/forms/mating_form_templates.h"
#include "breeding/mating_record.h"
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

#include <iterator>

// Phone, fax, email and web are each a conditional that starts with its own line break, so a
// missing one leaves neither a label nor a blank line. The [m...] around terms and values keeps
// their commas from ending the conditional.
const char kMatingLetterAddressMarkup[] =
    "[\r\nj<FatherOwnerFullName>\r\n<FatherOwnerAddress>[e,\r\n[m~Phone~]: ,[m<FatherOwnerPhone>]][e,\r\n[m~Fax~]: "
    ",[m<FatherOwnerFax>]][e,\r\n[m~Email~]: ,[m[u<FatherOwnerEmail>]]][e,\r\n[m~Web~]: ,[m[u<FatherOwnerWebsite>]]]]";

namespace {

struct ReportLayout {
    const char* name;
    const char* printerConfig;
    const StandardReportColumn* columns;
    int count;
};

const StandardReportColumn kMainDetailsColumns[] = {
    {"FatherShortTitledName", 2.0},
    {"MotherShortTitledName", 2.0},
    {"StartDate", 0.75},
    {"Fee", 0.5},
    {"DateOfBirth", 0.75},
    {"NumberLive", 0.5},
};
const StandardReportColumn kNotesColumns[] = {
    {"FatherShortTitledName", 2.0}, {"MotherShortTitledName", 2.0}, {"StartDate", 0.75}, {"Notes", 3.75}};
const StandardReportColumn kUserFieldsColumns[] = {
    {"FatherShortTitledName", 2.0},
    {"MotherShortTitledName", 2.0},
    {"StartDate", 0.75},
    {"User1", 1.5},
    {"User2", 1.5},
    {"User3", 1.5},
};

const ReportLayout kReportLayouts[] = {
    {"Main Details", "Default-Portrait", kMainDetailsColumns, int(std::size(kMainDetailsColumns))},
    {"Notes", "Default-Landscape", kNotesColumns, int(std::size(kNotesColumns))},
    {"User Fields", "Default-Landscape", kUserFieldsColumns, int(std::size(kUserFieldsColumns))},
};

struct Grouping {
    const char* label; // null: not grouped
    const char* field;
};
// The null pair is a real entry and not an end mark: the loop in RegisterMatingLayouts turns it
// into the ungrouped layouts.
const Grouping kGroupings[] = {
    {"Sire", "FatherShortTitledName"}, {"Dam", "MotherShortTitledName"}, {"Fee", "Fee"}, {nullptr, nullptr}};

// Order matters here and in the custom sample below: the import columns in RegisterMatingLayouts
// match the six fields of each by position.
const char* const kSampleExportFields[] = {
    "FatherShortTitledName", "MotherShortTitledName", "StartDate", "Fee", "DateOfBirth", "NumberLive"};
const char kCustomSampleExport[] =
    "<FatherName>,<MotherName>,<StartDate>,<EndDate>,<MotherGestationPeriodDescription>,<ExpectedDateOfBirth>";

// The numbers are the variants that BuildMatingRecordDetailsText takes, and "All Details" is named
// again where the default is captioned.
const RecordDetailsFormSet kRecordDetailsSets[] = {
    {0, "Admin"}, {1, "All Details"}, {2, "Notes"}, {3, "User Defined Fields"}};

} // namespace

// Bit n is element n: 0x880 covers the two ancestors tables (7 and 11), 0x1100 the two circular
// charts (8 and 12), 0x1980 all four, and 0x10 the pair's ancestors (4). The father's table with
// the mother's chart, 0x1080, gives 1; both tables, 0x880, give 0. MatingWizardChoiceConflicts
// states the same rule and has to change with it.
int RejectBreedingCombination(DWORD mask)
{
    return ((mask & 0x880) && (mask & 0x1100)) || ((mask & 0x1980) && (mask & 0x10)) ? 1 : 0;
}

// The position in defs is the element number used further down, so an element inserted or moved
// shifts the masks, the partners and the rejection test.
void FillBreedingWizardElements(CCustomDocumentFormType& type, const char* recordName, int detailsKind)
{
    const CString details = CString(recordName) + " Details";
    const CString ancestors = CString(recordName) + " Ancestors";
    CStringArray defs;
    defs.Add(BuildLogoElementDef("Logo", "Logo", TRUE, 1, 1));
    defs.Add(BuildDetailsElementDef(details, details, TRUE, 1, 1, detailsKind, nullptr));
    defs.Add(BuildTextElementDef("Text", "Text", TRUE, 1, 1, "Normal", 6, nullptr));
    defs.Add(BuildMultipartTextElementDef("Multipart Text", "Multipart Text", TRUE, 1, 1, "Normal"));
    defs.Add(BuildAncestorsElementDef(ancestors, ancestors, TRUE, 1, 1, 3, nullptr, "Father", nullptr, "Mother"));
    // Each pass adds details, picture, table and circular chart in that order, giving the father 5
    // to 8 and the mother 9 to 12.
    for (const char* parent : {"Father", "Mother"}) {
        const CString term = CString("~") + parent + "~'s ";
        defs.Add(BuildDetailsElementDef(term + "Details", term + "Details", TRUE, 1, 1, 4, parent));
        defs.Add(BuildPictureElementDef(term + "Picture", term + "Picture", TRUE, 1, 1, parent, 1));
        defs.Add(BuildAncestorsElementDef(term + "Ancestors", term + "Ancestors", TRUE, 1, 1, 3, parent, parent, parent,
                                          parent));
        defs.Add(BuildCircularAncestorsElementDef(term + "Ancestors", term + "Ancestors (Circular)", TRUE, 1, 1, 3,
                                                  parent, parent, parent, parent));
    }
    type.SetElements(defs);
    // Among the thirteen elements 0x1FFF is all, 0x1FFB all but Text (bit 2), 1 the Logo alone,
    // and 0x1FF8 everything from Multipart Text on.
    type.m_headerOnceMask = 0x1FFF;
    type.m_bodyOnceMask = 0x1FFB;
    type.m_exclusiveMask = 0x1FFF;
    type.m_noBodyMask = 1;
    type.m_noHeaderMask = 0x1FF8;
    const DWORD slots[4] = {15, 14, 14, 14};
    for (int i = 0; i < 4; ++i)
        type.m_headerSlotMasks[i] = slots[i];
    // Partners are set in both directions, 5 with 9 up to 8 with 12, the same pairs that
    // MatingWizardCounterpart works out.
    for (int i = 0; i < 4; ++i) {
        type.SetPartners(5 + i, 9 + i);
        type.SetPartners(9 + i, 5 + i);
    }
    type.m_pfnRejectCombination = RejectBreedingCombination;
}

void FillMatingWizardElements(CCustomDocumentFormType& type)
{
    FillBreedingWizardElements(type, "Mating", 6);
}

void RegisterMatingLayouts(CRecordTypeForms& forms)
{
    // Grouping is the outer loop, so all three layouts by sire are added before the first by dam.
    for (const Grouping& grouping : kGroupings)
        for (const ReportLayout& layout : kReportLayouts)
            forms.AddStandardReportLayout(
                layout.name, grouping.label,
                MakeStandardReportLayout(layout.columns, layout.count, grouping.field, layout.printerConfig), TRUE,
                FALSE);
    // The gestation period and the due date are worked out from the mother and the start:
    // nothing to import.
    constexpr int kIgnore = CRecordTypeForms::kIgnoreColumn;
    // The sample writes titled names and reads the parents back by them, while the custom sample
    // uses plain names and kAnimalFieldName. Its fifth and sixth columns are the two to ignore.
    AddStandardTextLayouts(forms, kSampleExportFields, int(std::size(kSampleExportFields)),
                           {{kMatingFieldFather, kImportTitledAnimalName},
                            {kMatingFieldMother, kImportTitledAnimalName},
                            {kMatingFieldStartDate},
                            {kMatingFieldFee},
                            {kMatingFieldDateOfBirth},
                            {kMatingFieldNumberLive}},
                           kCustomSampleExport,
                           {{kMatingFieldFather, kAnimalFieldName},
                            {kMatingFieldMother, kAnimalFieldName},
                            {kMatingFieldStartDate},
                            {kMatingFieldEndDate},
                            {kIgnore},
                            {kIgnore}});
}

void RegisterMatingCoverSheet(CRecordTypeForms& forms)
{
    // The cover sheet type knows a litter's subject by its code; its mating layouts come
    // with it.
    RegisterCoverSheetFormType(forms, FORM_SUBJECT_LITTER_COVER);
}

void RegisterMatingLetterAndReportForms(CFieldTable& table, const char* textFormTitle)
{
    // The Record Details come right after the litter pedigree among the document forms and
    // right after the text pedigree among the text forms.
    RegisterRecordDetailsDocumentForms(table, kRecordDetailsSets, int(std::size(kRecordDetailsSets)));
    RegisterAddressedLetterFormType(table, kMatingLetterAddressMarkup, LetterParentPictures);
    // The custom document forms, generated from the mating's elements, and the merge forms
    // follow the letter.
    RegisterCustomDocumentFormType(table, FillMatingWizardElements);
    RegisterMergeFormTypeFor(table, 0);
    RegisterTextPedigreeFormType(table, FORM_SUBJECT_LITTER_PEDIGREE);
    RegisterRecordDetailsTextForms(table, textFormTitle, kRecordDetailsSets, int(std::size(kRecordDetailsSets)));
    // Kind 1 means the text forms. The lookup keeps a second "Custom Form" from being added when
    // the table already has one.
    if (!table.FindFormType(1, "Custom Form"))
        table.AddFormSetToCategory(new CCustomTextFormType(textFormTitle));
    RegisterAncestorReports(table, textFormTitle);
    RegisterDescendantsForms(table, textFormTitle);
    RegisterBreedingsFormSets(table, textFormTitle);
}

// Has to run after RegisterMatingLetterAndReportForms, which brings in the record details and
// letter types captioned at the end; a type that is not found is passed over without a message.
void RegisterMatingGeneticsAndTemplateForms(CFieldTable& table, const char* textFormTitle)
{
    RegisterGeneProbabilityForms(table, textFormTitle);
    RegisterPolygenicFamilialForms(table, textFormTitle, FALSE);
    RegisterMatingFormTemplates(table);
    RegisterHtmlPedigreeFormType(table, FORM_SUBJECT_LITTER_PEDIGREE);
    // "All Details" is what a mating's Record Details print unless the user picks another.
    for (const int kind : {0, 1})
        if (CRecordFormType* type = table.FindFormType(kind, "Record Details"))
            table.SetFormSetCaption(type, "Record Details - All Details", "All Details", TRUE);
    if (CRecordFormType* letter = table.FindFormType(0, "Letter"))
        table.SetFormSetCaption(letter, "Letter - Sample", "Sample Letter", FALSE);
}

// Details and pictures never conflict: those of both parents together, 0x660, touch none of the
// masks. The mother's table with the mating's own ancestors, 0x810, does.
BOOL MatingWizardChoiceConflicts(DWORD chosen)
{
    const bool parentTable = (chosen & 0x880) != 0;     // the father's or mother's ancestors table
    const bool parentCircular = (chosen & 0x1100) != 0; // the father's or mother's circular pedigree
    const bool parentAncestors = (chosen & 0x1980) != 0;
    const bool matingAncestors = (chosen & 0x10) != 0;
    return (parentTable && parentCircular) || (parentAncestors && matingAncestors);
}

int MatingWizardCounterpart(int element)
{
    // The range test comes first, because the branch for the mother takes every number from 9 up
    // and would turn 13 into 9. So 6 gives 10, 12 gives 8, 3 stays 3, and applying the function
    // twice leads back to the start.
    if (element < 0 || element >= kMatingWizardElementCount)
        return -1;
    if (element >= 5 && element <= 8)
        return element + 4;
    if (element >= 9)
        return element - 4;
    return element;
}
