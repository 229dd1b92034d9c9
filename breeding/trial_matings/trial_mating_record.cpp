#include "breeding/trial_matings/trial_mating_record.h"

#include "animals/animal_record.h"
#include "breeding/pairings/pairing_fields.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/changes/records_from_texts.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "ui/commands/menu_ex.h"
#include "values/terms_service.h"

#include <iterator>

IMPLEMENT_DYNCREATE(CTrialMatingRecord, CRecord)
IMPLEMENT_DYNAMIC(CTrialMatingEditHandler, CRecordEditHandler)

const char kTrialMatingTextFormTitle[] = "<FatherShortTitledName> x <MotherShortTitledName>";

namespace {

// The computed names a trial mating answers before those it shares with the mating
// (trial_mating_computed_fields.cpp); the five genotype names among the shared ones are
// offered for forms as the mating offers them; no report takes them.
struct ComputedAlias {
    const char* caption;
    const char* name;
    BOOL listed;
};

const ComputedAlias kOwnComputedAliases[] = {
    {"~InbreedingCoefficient~", "InbreedingCoefficient", TRUE},
    {"~Expected~ ~Offspring~", "ExpectedOffspring", FALSE},
};

constexpr UINT kGoToTrialMatings = 35228;
constexpr UINT kTrialMatingIcon = 1557;
constexpr UINT kTrialMatingMenu = 204;

} // namespace

CFieldTable& GetTrialMatingFieldTable()
{
    static CFieldTable table;
    return table;
}

void RegisterTrialMatingKind()
{
    RegisterTrialMatingKindWith(nullptr);
}

void RegisterTrialMatingKindWith(const CFieldTable* animalKind)
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    if (!animalKind)
        animalKind = GetRecordTypeFieldTable(kRegAnimal);

    // The pictures and the item texts the trial mating's menus take.
    RegisterMenuIconBitmap(kTrialMatingMenu);
    RegisterMenuItemTexts(kTrialMatingMenu);

    CFieldTable& t = GetTrialMatingFieldTable();
    // The picture of the index chooser's browse button for trial mating lists, in either
    // state (16 pixels a picture).
    t.m_nImageX = kTrialMatingListImage * 16;
    t.m_nImageY = kTrialMatingListImage * 16;
    t.m_strTypeKey = "TrialMating";
    t.m_pRecordClass = RUNTIME_CLASS(CTrialMatingRecord);
    t.m_nRegisterIndex = kRegTrialMating;
    for (int id : kTrialMatingWordListFields)
        t.m_tokenFields.Add(id);
    t.m_nTypeSetting = kTrialMatingTypeSetting;
    t.m_byCurrentLayout = kTrialMatingCurrentLayout;
    t.m_byFlagByteLimit = kTrialMatingFlagByteLimit;

    // The order of registration fixes the per-kind field lists of the current layout.
    // Both parents are required: a trial mating is nothing without its pair.
    AddParentLinkFields(t, kTrialMatingFieldFather, kTrialMatingLinkFather, kTrialMatingFieldMother,
                        kTrialMatingLinkMother);
    t.AddUserTextFields1To3();
    t.AddTextField(5, 0x1000C, "~Notes~\n~Notes~\n~Notes~\nNotes\n0");
    t.AddUserTextFields4To5();
    t.AddUserDateFields();
    t.AddUserFlagFields();
    t.AddUserCurrencyFields();
    t.AddUserCountFields();
    t.AddHistoryFields();

    // Links to a trial mating sort by its first user text.
    t.m_nReferenceField = 2;
    t.m_nIconId = kTrialMatingIcon;
    t.m_nGoToCommand = kGoToTrialMatings;
    t.m_strSingular = "trial mating";
    t.m_strPlural = "trial matings";
    t.m_byRecordType = kTrialMatingRecordTypeByte;
    t.SetRecordNameTemplate(ExpandedTerms(kTrialMatingTextFormTitle));
    t.m_strRecordNameCaption = ExpandedTerms("~Father~ x ~Mother~");

    for (const ComputedAlias& alias : kOwnComputedAliases)
        t.AddFieldAlias(alias.caption, alias.name, alias.listed);
    AddPairingAnalysisAliases(t);
    AddParentNameAliases(t, animalKind);
    t.CompleteFieldTable();
}

CTrialMatingRecord::CTrialMatingRecord()
{
    m_pFieldTable = &GetTrialMatingFieldTable();
}

CString CTrialMatingRecord::GetSummaryTemplate() const
{
    return ExpandedTerms("    ~Father~: <FatherFullTitledName>\n    ~Mother~: <MotherFullTitledName>\n"
                         "    ~OfTheFather~ ~DateOfBirth~: <FatherDateOfBirth>\n");
}

CRecordEditHandler* CTrialMatingRecord::CreateEditHandler(CRecordRegister* reg) const
{
    return new CTrialMatingEditHandler(reg);
}

DWORD CTrialMatingRecord::GetParent(int linkField) const
{
    return GetPairingParent(*this, linkField);
}

void AddSampleTrialMatings(CMainDatabaseDoc& doc, CNamedStringMap& terms)
{
    CRecordRegister* reg = GetRegisterOfType(&doc, kRegTrialMating);
    if (!reg)
        return;
    static const DWORD fields[] = {kTrialMatingFieldFather, kTrialMatingFieldMother};
    // The first two are the same pair: both are kept.
    static const char* const rows[] = {
        "~animal11name~", "~animal8name~",  "~animal11name~", "~animal8name~",  "~animal22name~",
        "~animal8name~",  "~animal15name~", "~animal10name~", "~animal11name~", "~animal10name~",
    };
    constexpr int columns = int(std::size(fields));
    AddRecordFromFieldTexts(*reg, &terms, fields, columns, rows, int(std::size(rows)) / columns);
}
