// The show kind's fields, names and title, the record's own answers (its summary, its
// computed Awards field, its edit handler, a copy's follow-up flags) and the sample shows.
#include "health/shows/show_record.h"

#include "core/process/shared_objects.h"
#include "forms/model/document_form.h"
#include "shell/main_database_doc.h"
#include "shell/record_kind.h"
#include "shell/record_types.h"
#include "store/changes/records_from_texts.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <iterator>
#include <vector>

// Gives the class the run-time information that RUNTIME_CLASS in ShowKind refers to and lets
// records be created from it, which needs the constructor without arguments.
IMPLEMENT_DYNCREATE(CShowRecord, CRecord)

namespace {

// The commands that go with the link fields: this one is passed for the animal, and kGoToContacts
// for the judges, the show manager and the organising body.
constexpr UINT kGoToAnimals = 33180;
constexpr UINT kGoToContacts = 33182;
// A number the type keeps in its table and nothing reads.
constexpr int kShowTypeSetting = 65;

// The award flags in the order the awards text names them.
constexpr int kAwardOrder[] = {kShowFieldBIS, kShowFieldRBIS,       kShowFieldCC,  kShowFieldCCWithheld,
                               kShowFieldGCC, kShowFieldGCCReserve, kShowFieldPC,  kShowFieldPCWithheld,
                               kShowFieldGPC, kShowFieldGPCReserve, kShowFieldBOS, kShowFieldBV,
                               kShowFieldRBV, kShowFieldBISBaby};

// One row of the table below, which the loop in AddShowFields turns into a yes/no field.
struct AwardFlag {
    int id;
    // Several texts in one string, separated by line breaks. The fourth is the field name that
    // layouts and form texts use, such as BIS; the ones before it are captions with terms between
    // tildes.
    const char* label;
};
// The award flags in registration order, between the follow-up flags and Sex as listed.
const AwardFlag kAwardFlagsFirst[] = {
    {kShowFieldCC, "~CC~\n~CC~\n~CC~\nCC\n4"},
    {kShowFieldCCWithheld, "~CCwithheld~\n~CCwithheld~\n~CCwithheld~\nCCWithheld\n4"},
    {kShowFieldGCC, "~GCC~\n~GCC~\n~GCC~\nGCC\n4"},
    {kShowFieldGCCReserve, "~GCCwithheld~\n~GCCwithheld~\n~GCCwithheld~\nGCCReserve\n4"},
    {kShowFieldPC, "~PC~\n~PC~\n~PC~\nPC\n4"},
    {kShowFieldPCWithheld, "~PCwithheld~\n~PCwithheld~\n~PCwithheld~\nPCWithheld\n4"},
    {kShowFieldGPC, "~GPC~\n~GPC~\n~GPC~\nGPC\n4"},
    {kShowFieldGPCReserve, "~GPCwithheld~\n~GPCwithheld~\n~GPCwithheld~\nGPCReserve\n4"},
    {kShowFieldBIS, "~BestInShow~\n~BestInShow~\n~BIS~\nBIS\n4"},
};

// The order of registration fixes the per-kind field lists of the current layout.
void AddShowFields(CFieldTable& t)
{
    // AddFlagField receives pointers into these two objects. They are static so that the pointers
    // stay valid after this function returns.
    static const FlagFieldWords yesNo = MakeYesNoFlagWords();
    // A class is for female animals (No), male animals (Yes) or both (not set).
    static const FlagFieldWords sexes = MakeFlagFieldWords("~Femaleanimals~", "~Maleanimals~", "~Both~", "F", "M");
    // The animal is the one link into the animal register; the other four lead to contacts. For
    // all five the link constant is passed less one, so kShowLinkAnimal - 1 and its fellows must
    // stay in step with the constants.
    t.AddLinkField(kShowFieldAnimal, 0x1E, "~Animal~\n~Animal~\n~Animal~\nVivezud\n28", kRegAnimal, kShowLinkAnimal - 1,
                   "~animal~", nullptr, 0, kGoToAnimals);
    t.AddDateField(kShowFieldShowDate, 0x8051E, "~Show~ ~Date~\n~Show~ ~Date~\n~Date~\nShowDate\n10");
    t.AddTextField(kShowFieldShowName, 0x51E, "~Show~ ~Name~\n~Show~ ~Name~\n~Show~\nShowName\n20");
    t.AddTextField(kShowFieldClassName, 0x51E, "~Class~ ~Name~\n~Class~ ~Name~\n~Class~\nClassName\n20");
    t.AddLinkField(kShowFieldJudge, 0xE, "~Judge~\n~Judge~\n~Judge~\nJudge\n20", kRegContact, kShowLinkJudge - 1,
                   "judge", nullptr, 2, kGoToContacts);
    // The field name is ShowSecretary although the id and the captions say show manager. Form
    // texts and layouts must use the field name, as GetShowDetailsText does for its contact block.
    t.AddLinkField(kShowFieldShowManager, 0xE, "~ShowManager~\n~ShowManager~\n~ShowManager~\nShowSecretary\n20",
                   kRegContact, kShowLinkShowManager - 1, "~showmanager~", nullptr, 8, kGoToContacts);
    t.AddLinkField(kShowFieldOrganisingBody, 0xE,
                   "~Organising~ ~Body~\n~Organising~ ~Body~\n~Organising~ ~Body~\nOrganisingBody\n20", kRegContact,
                   kShowLinkOrganisingBody - 1, "~organising~ body", nullptr, 16, kGoToContacts);
    t.AddLinkField(kShowFieldBISJudge, 0xE, "~BIS~ ~Judge~\n~BIS~ ~Judge~\n~BIS~ ~Judge~\nBISJudge\n20", kRegContact,
                   kShowLinkBISJudge - 1, "BIS judge", nullptr, 2, kGoToContacts);
    t.AddTextField(kShowFieldPlacing, 0x50E, "~Placing~\n~Placing~\n~Placing~\nPlacing\n0");
    t.AddTextField(kShowFieldOtherAwards, 0x50E,
                   "~Other~ ~Awards~\n~Other~ ~Awards~\n~Other~ ~Awards~\nOtherAwards\n0");
    t.AddUserTextFields1To3();
    t.AddTextField(kShowFieldClassNumber, 0x50E,
                   "~Class~ ~ShortNumber~\n~Class~ ~ShortNumber~\n~Class~ ~ShortNumber~\nClassNumber\n0");
    t.AddTextField(kShowFieldComments, 0x1040C, "~JudgesComments~\n~JudgesComments~\n~JudgesComments~\nComments\n0");
    // Here too the name differs from the id: CtlogNumber is what a form has to ask for.
    t.AddTextField(kShowFieldCatalogueNumber, 0x50E,
                   "~Catalogue~ ~ShortNumber~\n~Catalogue~ ~ShortNumber~\n~Catalogue~.\nCtlogNumber\n0");
    t.AddTextField(kShowFieldNumberEntered, 0x50E, "#~Entered~\n#~Entered~\n#~Entered~\nNumberEntered\n0");
    t.AddTextField(kShowFieldNumberShown, 0x50E, "#~Shown~\n#~Shown~\n#~Shown~\nNumberShown\n0");
    t.AddTextField(kShowFieldSponsor, 0x70E, "~Sponsor~\n~Sponsor~\n~Sponsor~\nSponsor\n0");
    t.AddTextField(kShowFieldPoints, 0x50E, "~Points~\n~Points~\n~Points~\nPoints\n0");
    t.AddTextField(kShowFieldNotes, 0x1000C, "~Notes~\n~Notes~\n~Notes~\nNotes\n0");
    t.AddTextField(kShowFieldLocation, 0x1020C, "~Show~ ~Location~\n~Show~ ~Location~\n~Location~\nShowLocation\n0");
    // Type belongs to the class and takes part in IsSameClass, while Status and Kind below belong
    // to the show and are carried by ShowInfo.
    t.AddTextField(kShowFieldType, 0x50E, "~Class~ ~Type~\n~Class~ ~Type~\n~Type~\nType\n8");
    t.AddTextField(kShowFieldStatus, 0x50E, "~ShowStatus~\n~ShowStatus~\n~ShowStatus~\nStatus\n8");
    t.AddTextField(kShowFieldKind, 0x50E, "~ShowKind~\n~ShowKind~\n~ShowKind~\nKind\n8");
    t.AddDateField(kShowFieldEnteredDate, 0x8050E,
                   "~Date~ ~Entered~\n~Date~ ~Entered~\n~Date~ ~Entered~\nEnteredDate\n10");
    t.AddDateField(kShowFieldClosingDate, 0x8050E, "~ClosingDate~\n~ClosingDate~\n~ClosingDate~\nClosingDate\n10");
    t.AddCurrencyField(kShowFieldEntryFee, 0x50E, "~EntryFee~\n~EntryFee~\n~EntryFee~\nEntryFee\n8");
    t.AddCurrencyField(kShowFieldPrizeMoney, 0x50E, "~PrizeMoney~\n~PrizeMoney~\n~PrizeMoney~\nPrizeMoney\n8");
    // Only nine of the fourteen award flags are registered here. BOS, BV, RBV, RBIS and BISBaby
    // follow one by one after the follow-up flags, because moving them into this table would
    // change the order of registration.
    for (const AwardFlag& flag : kAwardFlagsFirst)
        t.AddFlagField(flag.id, 0x2050E, flag.label, &yesNo.display, &yesNo.input, -1, -1, -1);
    // This and the next two flags note that a follow-up record has been made for the show record.
    // AfterCopy sets the same three back to 0, so a further flag of this sort belongs in its list
    // as well.
    t.AddFlagField(kShowFieldAddedPrizeMoneyAcct, 0x20001,
                   "Has Added Prize Money Accounting Record\nHas Added Prize Money Accounting Record\n"
                   "Has Added Prize Money Accounting Record\nHasAddedPrizeMoneyAccountingRecord\n4",
                   &yesNo.display, &yesNo.input, -1, -1, -1);
    t.AddFlagField(kShowFieldAddedEntryFeeAcct, 0x20001,
                   "Has Added Entry Fee Accounting Record\nHas Added Entry Fee Accounting Record\n"
                   "Has Added Entry Fee Accounting Record\nHasAddedEntryFeeAccountingRecord\n4",
                   &yesNo.display, &yesNo.input, -1, -1, -1);
    t.AddFlagField(kShowFieldAddedAppt, 0x20001,
                   "Has Added Appointment/Task Record\nHas Added Appointment/Task Record\n"
                   "Has Added Appointment/Task Record\nHasAddedAppointmentRecord\n4",
                   &yesNo.display, &yesNo.input, -1, -1, -1);
    t.AddFlagField(kShowFieldBOS, 0x2050E, "~BestOppositeSex~\n~BestOppositeSex~\n~BOS~\nBOS\n4", &yesNo.display,
                   &yesNo.input, -1, -1, -1);
    // The stored numbers are 0 for female and 1 for male, the same as ClassInfo::kFemale and
    // kMale. "Both" has no number of its own in the record: the field is left unset, and ClassInfo
    // reads that as kEither.
    t.AddFlagField(kShowFieldSex, 0x50E, "~Sex~\n~Sex~\n~Sex~\nSex\n8", &sexes.display, &sexes.input, -1, -1, -1);
    t.AddFlagField(kShowFieldBV, 0x2050E, "~BestVeteran~\n~BestVeteran~\n~BV~\nBV\n4", &yesNo.display, &yesNo.input, -1,
                   -1, -1);
    t.AddFlagField(kShowFieldRBV, 0x2050E, "~ReserveBestVeteran~\n~ReserveBestVeteran~\n~RBV~\nRBV\n4", &yesNo.display,
                   &yesNo.input, -1, -1, -1);
    t.AddFlagField(kShowFieldRBIS, 0x2050E, "~ReserveBestInShow~\n~ReserveBestInShow~\n~RBIS~\nRBIS\n4", &yesNo.display,
                   &yesNo.input, -1, -1, -1);
    t.AddFlagField(kShowFieldBISBaby, 0x2050E, "~BestInShow~ ~Child~\n~BestInShow~ ~Child~\n~BIS~ ~Child~\nBISBaby\n4",
                   &yesNo.display, &yesNo.input, -1, -1, -1);
    // Stays behind the flags for the sake of the registration order; the first three user fields
    // were added much earlier, after OtherAwards.
    AddLaterUserFields(t);
    t.AddTextField(kShowFieldShadowPoints, 0x1, "Shadow Points\nShadow Points\nShadow Points\nShadowPoints\n0");
    t.AddHistoryFields();
}

// Lists the five links of AddShowFields. The last text of an entry must equal the field name of
// its link, for it is the front part of names such as JudgeFullName or BISJudgeFullName.
const LinkedFieldNames kShowLinkedNames[] = {
    {kRegAnimal, "~Animal~", "Vivezud"},
    {kRegContact, "~Judge~", "Judge"},
    {kRegContact, "~BIS~ ~Judge~", "BISJudge"},
    {kRegContact, "~ShowManager~", "ShowSecretary"},
    {kRegContact, "~Organising~ ~Body~", "OrganisingBody"},
};
// Makes Awards a name that forms and reports can ask for although it has no field id. Its value
// comes from CShowRecord::GetComputedField, so the name has to be spelt the same in both places.
const KindFieldAlias kShowAliases[] = {{"~Awards~", "Awards", TRUE}};

// The single description of this kind. It is built on the first call, and the functions below and
// the record's constructor all go through it, so they share one field table.
CRecordKind& ShowKind()
{
    // Designated initialisers must follow the order in which the members are declared, so an entry
    // cannot be moved freely within this list.
    static CRecordKind kind({
        .typeKey = "Showing",
        .recordClass = RUNTIME_CLASS(CShowRecord),
        .registerIndex = kRegShowing,
        .addFields = AddShowFields,
        .singular = "show record",
        .plural = "show records",
        .wordListFields = kShowWordListFields,
        .currentLayout = kShowCurrentLayout,
        .flagByteLimit = kShowFlagByteLimit,
        .typeSetting = kShowTypeSetting,
        // Links to a show record sort and match by its show name.
        .referenceField = kShowFieldShowName,
        .iconId = kShowIcon,
        .goToCommand = kGoToShows,
        .recordTypeByte = kShowRecordTypeByte,
        .nameTemplate = "<VivezudShortTitledName>, <ShowName>, <ShowDate>, <ClassName>",
        .nameCaption = "~Name~, ~Show~ ~Name~, ~Show~ ~Date~, ~Class~",
        .linkedNames = kShowLinkedNames,
        .aliases = kShowAliases,
        // The item texts and icons of the show record's menus.
        .menuId = kShowMenu,
        .registerForms = RegisterShowRecordForms,
    });
    return kind;
}

} // namespace

CFieldTable& GetShowFieldTable()
{
    return ShowKind().Table();
}

// The same table as GetShowFieldTable gives, as a pointer for places that need a function of this
// form.
CFieldTable* ShowFieldTable()
{
    return &ShowKind().Table();
}

void RegisterShowRecordKind()
{
    ShowKind().Register();
}

// Takes the tables of the two kinds that the link fields of a show record lead to, animals and
// contacts.
void RegisterShowRecordKindWith(const CFieldTable* animalKind, const CFieldTable* contactKind)
{
    ShowKind().Register(animalKind, contactKind);
}

// The forms come from RegisterShowRecordForms, which is named in the description above and does
// its work only once.
void RegisterShowRecordKindWithForms()
{
    ShowKind().RegisterWithForms();
}

// ---- The record -------------------------------------------------------------------------

CShowRecord::CShowRecord()
{
    // A new record thus knows its fields before it belongs to a register; the first one created
    // also builds the kind if nothing has done so before.
    m_pFieldTable = &GetShowFieldTable();
}

CString CShowRecord::GetSummaryTemplate() const
{
    // Only the terms between tildes are replaced here. The codes in angle brackets stay in the
    // text, to be filled from a record later.
    return ExpandedTerms("    ~Show~ ~Date~: <ShowDate>\n    ~Animal~: <VivezudFullTitledName>\n"
                         "    ~Judge~: <JudgeFullName>\n");
}

CString CShowRecord::GetTextFormSample() const
{
    return GetSummaryTemplate();
}

CRecordEditHandler* CShowRecord::CreateEditHandler(CRecordRegister* reg) const
{
    return new CShowRecordEditHandler(reg);
}

// Sets the flags to 0, which is "No", rather than clearing them. The award flags and the placing
// are not changed here.
void CShowRecord::AfterCopy()
{
    // The copy is a new entry: none of its follow-up records has been made yet.
    for (int id : {kShowFieldAddedPrizeMoneyAcct, kShowFieldAddedEntryFeeAcct, kShowFieldAddedAppt})
        SetFlagField(id, 0);
}

// Builds the text in the order of kAwardOrder, not in the order of registration, and puts
// OtherAwards last. With the CC and BIS flags set and "Best Head" in OtherAwards the result is the
// name of BIS, the name of CC, then "Best Head", joined with ", ". A record without awards gives
// an empty string.
CString GetShowAwardsText(const CRecord& record)
{
    CStringArray parts;
    // The medium names as this database labels the fields.
    CRecordRegister* reg = record.m_pRegister;
    for (int id : kAwardOrder) {
        // Only a flag with the value 1 is named: one that is unset and one that is answered with
        // No are both left out.
        if (record.IsFieldNotSet(id) || record.GetIntOr(id, 0) != 1)
            continue;
        parts.Add(reg ? reg->GetFieldName(id) : CString());
    }
    if (!record.IsFieldNotSet(kShowFieldOtherAwards)) {
        const CString other = record.GetTextOr(kShowFieldOtherAwards, "");
        if (!other.IsEmpty())
            parts.Add(other);
    }
    CString text;
    // The separator goes in front of each part but the first, so the text neither starts nor ends
    // with a comma.
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
        if (i)
            text += ", ";
        text += parts[i];
    }
    return text;
}

BOOL CShowRecord::GetComputedField(const char* name, const CStringArray& options, int flag, CString& out)
{
    // The name is matched without regard to case, so "awards" works too. A null name skips the
    // test and goes to the base class, as do all other names; the options and the flag have no
    // effect on the awards text.
    if (name && CString(name).CompareNoCase("Awards") == 0) {
        out = GetShowAwardsText(*this);
        return TRUE;
    }
    return CRecord::GetComputedField(name, options, flag, out);
}

CWnd* CreateShowSheet(CRecord* record, BOOL isNew, DWORD options, const char* title, CWnd* parent);

DWORD ShowSheetOptions(DWORD options)
{
    // Options that already carry a variant bit win over the user's preference. The simplified
    // sheet is added only when the caller has left the choice open.
    if (!(options & kShowSheetVariantBits) && UseSimplifiedShowingEntSheet)
        options |= kShowSheetSimplified;
    return options;
}

CWnd* CShowRecord::CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int)
{
    return CreateShowSheet(this, isNew, ShowSheetOptions(options), title, parent);
}

void AddSampleShowRecords(CMainDatabaseDoc& doc, CNamedStringMap& terms)
{
    // A database without a register of show records gets no samples, and that is not treated as an
    // error.
    CRecordRegister* reg = GetRegisterOfType(&doc, kRegShowing);
    if (!reg)
        return;
    // The order of the columns in the sample rows, eighteen in all. The four t or f texts of a row
    // answer CC, CCWithheld, BIS and RBIS in that order.
    static const DWORD fields[] = {
        kShowFieldShowName, kShowFieldShowDate,    kShowFieldShowManager, kShowFieldOrganisingBody,
        kShowFieldEntryFee, kShowFieldEnteredDate, kShowFieldClassName,   kShowFieldType,
        kShowFieldAnimal,   kShowFieldPlacing,     kShowFieldCC,          kShowFieldCCWithheld,
        kShowFieldBIS,      kShowFieldRBIS,        kShowFieldOtherAwards, kShowFieldPrizeMoney,
        kShowFieldJudge,    kShowFieldComments};
    constexpr int columns = int(std::size(fields));
// Stands for the first four columns, from show name to organising body. Rows of one show share the
// macro so that name and date agree byte for byte, as IsSameShow demands.
#define SHOW1 "~Child~town ~Animal~ Show", "19/11/~Y2~", "~ShowManager1Name~", "~Club2Name~"
#define SHOW2 "~Animal~shire ~Animal~ and ~Child~ Show", "03/12/~Y2~", "~ShowManager2Name~", "~Club1Name~"
    // Words between tildes are placeholders for which the terms map is passed along; ~Y1~ and ~Y2~
    // stand in the year position of the dates. The list is flat, so only the count of texts shows
    // where a row ends.
    static const char* const rows[] = {
        SHOW1,
        "18",
        "18/9/~Y2~",
        "~animal11breed~",
        "Open",
        "~animal11name~",
        "1st",
        "t",
        "f",
        "t",
        "f",
        "",
        "15",
        "~Judge1Name~",
        "Nice ~animal~, long body, big nose. I really liked him. Mind, he bit me.",
        SHOW1,
        "18",
        "18/9/~Y2~",
        "~animal14breed~",
        "Open",
        "~animal14name~",
        "2nd",
        "f",
        "t",
        "f",
        "f",
        "",
        "0",
        "~Judge1Name~",
        "Not quite so keen on this one. Very similar characteristics as the winner of this class, but in poorer "
        "condition. ",
        SHOW1,
        "0",
        "18/9/~Y2~",
        "~animal21breed~",
        "Open",
        "~animal21name~",
        "3rd",
        "f",
        "f",
        "f",
        "f",
        "",
        "0",
        "~Judge1Name~",
        "Big head, but good overall shape. ",
        SHOW1,
        "0",
        "18/9/~Y2~",
        "~Child~town Friendliest ~Animal~",
        "Club",
        "~animal14name~",
        "2nd",
        "f",
        "f",
        "f",
        "f",
        "",
        "0",
        "~DomesticBreeder3Name~",
        "",
        SHOW1,
        "0",
        "18/9/~Y2~",
        "~Child~town Friendliest ~Animal~",
        "Club",
        "~animal21name~",
        "1st",
        "f",
        "f",
        "f",
        "f",
        "",
        "0",
        "~DomesticBreeder3Name~",
        "",
        SHOW2,
        "16",
        "18/10/~Y2~",
        "~animal11breed~",
        "Open",
        "~animal11name~",
        "2nd",
        "f",
        "f",
        "f",
        "f",
        "",
        "0",
        "~Judge1Name~",
        "Nice ~animal~, long body, big nose. Not in good condition today. Bad tempered",
        SHOW2,
        "16",
        "18/10/~Y2~",
        "~animal14breed~",
        "Open",
        "~animal14name~",
        "1st",
        "f",
        "t",
        "f",
        "f",
        "",
        "0",
        "~Judge1Name~",
        "Excellent shape, though perhaps a bit long in the body.",
        "Mainshire ~Animal~ Show",
        "03/01/~Y1~",
        "0",
        "~Club3Name~",
        "14.50",
        "22/11/~Y2~",
        "~animal11breed~",
        "Open",
        "~animal11name~",
        "1st",
        "t",
        "f",
        "f",
        "t",
        "",
        "45",
        "~DomesticBreeder3Name~",
        "Nice ~animal~, slightly long in the body, nose oversized. This ~animal~ has a problematic temperament, "
        "though otherwise a fine specimen.",
        "Mainshire ~Animal~ Show",
        "03/01/~Y1~",
        " ",
        "~Club3Name~",
        "0",
        "22/11/~Y2~",
        "~animal21breed~",
        "Open",
        "~animal21name~",
        "2nd",
        "f",
        "f",
        "f",
        "f",
        "",
        "0",
        "~DomesticBreeder3Name~",
        "Another fine specimen, in prime show condition. Not quite good enough on the day given the competition.",
    };
#undef SHOW1
#undef SHOW2
    // Nine rows of eighteen make 162 texts. One text left out, or a comma forgotten so that two
    // literals join, leaves 161, and 161 % 18 is 17, so the build stops. Two texts swapped within
    // a row are not noticed.
    static_assert(std::size(rows) % columns == 0, "every sample row has every column");
    constexpr int rowCount = int(std::size(rows)) / columns;
    // A show manager given as "0" or " " stands for none: the link stays unset rather than
    // naming a contact called "0".
    std::vector<const char*> texts(std::begin(rows), std::end(rows));
    for (int r = 0; r < rowCount; ++r) {
        // Column 2 is kShowFieldShowManager in the list of fields, so this number must change if
        // that field moves. It is a reference into the copied vector, which lets the text be
        // replaced while the constant rows stay as they are. For r = 7 the index is 128, which
        // holds "0"; for r = 8 it is 146, which holds " ".
        const char*& manager = texts[std::size_t(r * columns + 2)];
        CString name(manager);
        // Trims a copy, so a real name goes on to the register exactly as it was written above.
        name.Trim();
        if (name.IsEmpty() || name == "0")
            manager = "";
    }
    // The register, the terms and the texts go over in one call for all rows; columns and rowCount
    // tell it how to cut up the flat list.
    AddRecordFromFieldTexts(*reg, &terms, fields, columns, texts.data(), rowCount);
}
