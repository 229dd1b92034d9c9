/*
 * Fills the field table that describes matings and implements the basic behaviour of the mating
 * record. RegisterMatingKind has to run once before matings are used: it adds the fields, then the
 * names reached through the parents, then the computed names, and completes the table last. All
 * mating records point to that one shared table, so a change to it affects each of them. The
 * sample matings at the end are built from texts whose columns follow a list of the same field
 * ids.
 */
#include "breeding/mating_record.h"
#include "breeding/stud_fee_handler.h"

#include "animals/animal_record.h"
#include "breeding/pairings/pairing_fields.h"
#include "forms/types/merge_form_registration.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/changes/records_from_texts.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "ui/commands/menu_ex.h"
#include "values/terms_service.h"

#include <iterator>

// Supplies the runtime class that the field table stores as its record class, through which MFC
// can create a mating by way of the default constructor.
IMPLEMENT_DYNCREATE(CMatingRecord, CRecord)

namespace {

// The position in display is the flag's value: 0 is No, 1 is Yes and 2 is Don't know. Each input
// entry joins the expanded word and a one-letter short form with a comma, such as "No,N".
struct FlagWords {
    CStringArray display;
    CStringArray input;
};

FlagWords MakeYesNoWords()
{
    FlagWords words;
    words.display.Add(ExpandedTerms("~No~"));
    words.display.Add(ExpandedTerms("~Yes~"));
    words.display.Add(ExpandedTerms("~DontKnow~"));
    // Built from the display words already expanded, so the typed words follow the user's terms.
    // Only No and Yes get an entry.
    words.input.Add(words.display[0] + ",N");
    words.input.Add(words.display[1] + ",Y");
    return words;
}

// The computed names a mating answers before those it shares with the trial mating
// (mating_computed_fields.cpp), with their captions and whether they are listed with the
// fields.
struct ComputedAlias {
    const char* caption;
    const char* name;
    BOOL listed;
};

// Templates refer to these names: the summary and the due date column of the list views both use
// ExpectedDateOfBirth, so a rename here must be carried through to them.
const ComputedAlias kOwnComputedAliases[] = {
    {"~DueDate~", "ExpectedDateOfBirth", TRUE},
    {"~MatingDates~", "MatingDates", TRUE},
    {"~NestingPeriod~", "ReadyWhenPeriod", TRUE},
    {"~ReadyBy~ ~Date~", "ReadyWhenDate", TRUE},
    {"~Expected~ ~Offspring~", "ExpectedOffspring", FALSE},
    {"~InbreedingCoefficient~", "InbreedingCoefficient", TRUE},
};

constexpr UINT kGoToMatings = 35226;

} // namespace

// The table is built on the first call, so other code can ask for it during start-up without
// depending on the order in which static objects are constructed. The reference stays valid until
// the program ends.
CFieldTable& GetMatingFieldTable()
{
    static CFieldTable table;
    return table;
}

void RegisterMatingKind()
{
    RegisterMatingKindWith(nullptr);
}

// Only the first call counts: a later call with another animal kind is ignored. The animal kind
// must be filled by then, because its names are taken over for both parents.
void RegisterMatingKindWith(const CFieldTable* animalKind)
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work begins, so a call made from within the registration returns at once.
    registered = true;
    if (!animalKind)
        animalKind = GetRecordTypeFieldTable(kRegAnimal);
    // Static because the flag field below is given the addresses of these arrays, which must stay
    // valid along with the table.
    static const FlagWords yesNo = MakeYesNoWords();

    // The pictures and the item texts the mating's menus take.
    RegisterMenuIconBitmap(202);
    RegisterMenuItemTexts(202);

    CFieldTable& t = GetMatingFieldTable();
    // The picture of the index chooser's browse button for mating lists, in either state.
    t.m_nImageX = kMatingListImage * 16;
    // Both values come to 22 * 16 = 352.
    t.m_nImageY = kMatingListImage * 16;
    t.m_strTypeKey = "Mating";
    t.m_pRecordClass = RUNTIME_CLASS(CMatingRecord);
    t.m_nRegisterIndex = kRegMating;
    // The free texts whose earlier values are offered again while typing, each kept
    // through a word store of the register, in the order their stores are saved.
    for (int id : kMatingWordListFields)
        t.m_tokenFields.Add(id);
    t.m_byCurrentLayout = kMatingCurrentLayout;
    t.m_byFlagByteLimit = kMatingFlagByteLimit;

    // The order of registration fixes the per-kind field lists of the current layout.
    AddParentLinkFields(t, kMatingFieldFather, kMatingLinkFather, kMatingFieldMother, kMatingLinkMother);
    // The text has five parts separated by line breaks: three captions, the name used in templates
    // such as <StartDate>, and a closing number. The other fields follow the same pattern, so a
    // part left out would shift those after it.
    t.AddDateField(kMatingFieldStartDate, 0x8051E, "~StartDate~\n~StartDate~\n~StartDate~\nStartDate\n10");
    t.AddUserTextFields1To3();
    t.AddTextField(5, 0x1000C, "~Notes~\n~Notes~\n~Notes~\nNotes\n0");
    t.AddTextField(kMatingFieldTag, 0x50E, "~Tag~\n~Tag~\n~Tag~\nTag\n0");
    t.AddTextField(kMatingFieldReasonForCosts, 0x50E,
                   "~ReasonForCosts~\n~ReasonForCosts~\n~ReasonForCosts~\nReasonForCosts\n0");
    t.AddTextField(kMatingFieldLitterRegNo, 0x70E,
                   "~Litter~ ~ShortRegistrationNo~\n~Litter~ ~ShortRegistrationNo~\n~Litter~ "
                   "~ShortRegistrationNo~\nLitterRegNo\n0");
    // This count and the number that died are text fields, so they may hold something other than a
    // plain number; the surviving males and females below are integer fields.
    t.AddTextField(kMatingFieldNumberLive, 0x70E, "#~NumberLive~\n#~NumberLive~\n#~NumberLive~\nNumberLive\n0");
    t.AddTextField(kMatingFieldNumberDiedInNesting, 0x70E,
                   "#~NumberDiedInNesting~\n#~NumberDiedInNesting~\n#~NumberDiedInNesting~\nNumberDiedInNesting\n0");
    // The template name differs from the caption here and in the next field: forms must write
    // AvgWeightAt4Weeks although the user reads a birth weight.
    t.AddTextField(kMatingFieldAvgBirthWeight, 0x70E,
                   "~Average~ ~BirthWeight~\n~Average~ ~BirthWeight~\n~Average~ ~BirthWeight~\nAvgWeightAt4Weeks\n0");
    t.AddTextField(kMatingFieldBirthWeightRange, 0x70E,
                   "~BirthWeight~ ~Range~\n~BirthWeight~ ~Range~\n~BirthWeight~ ~Range~\nWeightAt4WeeksRange\n0");
    t.AddTextField(kMatingFieldDiet, 0x1060C, "~Diet~\n~Diet~\n~Diet~\nDiet\n0");
    t.AddTextField(kMatingFieldReadyIn, 0x70E, "~ReadyAfter~\n~ReadyAfter~\n~ReadyAfter~\nReadyIn\n0");
    t.AddDateField(kMatingFieldEndDate, 0x8050E, "~EndDate~\n~EndDate~\n~EndDate~\nEndDate\n10");
    t.AddDateField(kMatingFieldDateOfBirth, 0x8050E, "~DateOfBirth~\n~DateOfBirth~\n~DOB~\nDateOfBirth\n10");
    t.AddCurrencyField(kMatingFieldFee, 0x50E, "~Fee~\n~Fee~\n~Fee~\nFee\n8");
    t.AddCurrencyField(kMatingFieldCosts, 0x50E, "~Costs~\n~Costs~\n~Costs~\nCosts\n8");
    // Starts again at 0 in a duplicated mating through AfterCopy.
    t.AddFlagField(kMatingFieldStudFeeDealtWith, 0x20001,
                   "Has Added Stud Fee And Costs Accounting Record\nHas Added Stud Fee And Costs Accounting "
                   "Record\nHas Added Stud Fee And Costs Accounting Record\nHasAddedStudFeeAndCostsAccountingRecord\n4",
                   &yesNo.display, &yesNo.input, -1, -1, -1);
    t.AddUserTextFields4To5();
    t.AddUserDateFields();
    t.AddUserFlagFields();
    t.AddUserCurrencyFields();
    t.AddUserCountFields();
    t.AddIntField(kMatingFieldSurvivingMales, 0x50E,
                  "#~SurvivingMales~\n#~SurvivingMales~\n#~SurvivingMales~\nSurvivingMales\n8");
    t.AddIntField(kMatingFieldSurvivingFemales, 0x50E,
                  "#~SurvivingFemales~\n#~SurvivingFemales~\n#~SurvivingFemales~\nSurvivingFemales\n8");
    t.AddHistoryFields();

    // Links to a mating sort by its start date.
    t.m_nReferenceField = kMatingFieldStartDate;
    t.m_nIconId = 1555;
    t.m_nGoToCommand = kGoToMatings;
    t.m_strSingular = "mating";
    t.m_strPlural = "matings";
    t.m_byRecordType = kMatingRecordTypeByte;
    // The two parent names in this template are not fields of the mating. They exist only through
    // the aliases added further down, which need the animal kind.
    t.SetRecordNameTemplate("<FatherShortTitledName> x <MotherShortTitledName>, <StartDate>");
    t.m_strRecordNameCaption = ExpandedTerms("~Father~ x ~Mother~, ~Date~");

    // The animal's names reach through either parent ("FatherShortTitledName").
    AddParentNameAliases(t, animalKind);
    for (const ComputedAlias& alias : kOwnComputedAliases)
        t.AddFieldAlias(alias.caption, alias.name, alias.listed);
    AddPairingAnalysisAliases(t);
    // Comes after the last field and alias, so it works on the full set; additions belong above
    // it.
    t.CompleteFieldTable();
}

// Stores only the address of the shared table, so a record made before the registration sees the
// fields once they are added.
CMatingRecord::CMatingRecord()
{
    m_pFieldTable = &GetMatingFieldTable();
}

void CMatingRecord::AfterCopy()
{
    // The copy is a new mating whose stud fee has not been dealt with yet.
    SetFlagField(kMatingFieldStudFeeDealtWith, 0);
}

void CMatingRecord::AdjustMergeForm(CObject* form, int pageCount, int)
{
    TrimMergeFormPages(form, pageCount);
}

// Returns a template, not finished text: the words between tildes are expanded here, while the
// names in angle brackets stay for the caller to fill from a record.
CString CMatingRecord::GetSummaryTemplate() const
{
    return ExpandedTerms("    ~Father~: <FatherFullTitledName>\n    ~Mother~: <MotherFullTitledName>\n"
                         "    ~StartDate~: <StartDate>\n    ~DueDate~: <ExpectedDateOfBirth>\n");
}

DWORD CMatingRecord::GetParent(int linkField) const
{
    return GetPairingParent(*this, linkField);
}

// Makes a new handler at each call and keeps no pointer to it.
CRecordEditHandler* CMatingRecord::CreateEditHandler(CRecordRegister* reg) const
{
    return new CStudFeeHandler(reg);
}

// Each record is a run of eight texts in rows, in the order of fields, spread over two source
// lines. A new field therefore needs a text in each of the three records, or the values after it
// slide into the wrong fields.
void AddSampleMatings(CMainDatabaseDoc& doc, CNamedStringMap& terms)
{
    CRecordRegister* reg = GetRegisterOfType(&doc, kRegMating);
    if (!reg)
        return;
    static const DWORD fields[] = {kMatingFieldFather, kMatingFieldMother, kMatingFieldStartDate,
                                   kMatingFieldFee,    kMatingFieldDateOfBirth, kMatingFieldCosts,
                                   kMatingFieldReasonForCosts, kMatingFieldTag};
    // An empty text stands for a field without a sample value. In "120~pricemultiplier~" the term
    // is joined on as text, so a term of "00" would give 12000 rather than a product.
    static const char* const rows[] = {
        "~animal11name~", "~animal8name~",  "01/01/~Y1~", "",
        "",               "",               "",           "",
        "~animal11name~", "~animal8name~",  "01/02/~Y1~", "",
        "07/04/~Y1~",     "",               "",           "2nd mating",
        "~animal11name~", "~animal21name~", "10/01/~Y1~", "120~pricemultiplier~",
        "17/03/~Y1~",     "10~pricemultiplier~", "Boarding", "",
    };
    constexpr int columns = int(std::size(fields));
    // The record count follows from the array: 24 texts / 8 columns = 3. The division drops a
    // remainder, so an incomplete last record would be left out silently.
    AddRecordFromFieldTexts(*reg, &terms, fields, columns, rows, int(std::size(rows)) / columns);
}
