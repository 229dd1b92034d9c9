// The vet visit kind's fields, names and title, the record's own answers (the copy's
// follow-up flags, its edit handler) and the sample vet records.
#include "health/vet_visits/vet_visit_record.h"

#include "breeding/mating_record.h"
#include "forms/model/document_form.h"
#include "health/health_common.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/changes/records_from_texts.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "ui/commands/menu_ex.h"
#include "values/terms_service.h"

#include <iterator>

IMPLEMENT_DYNCREATE(CVetVisitRecord, CRecord)

const char kVetTextFormTitle[] = "<VisitDate>, <VivezudShortTitledName>";

namespace {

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
    words.input.Add(words.display[0] + ",N");
    words.input.Add(words.display[1] + ",Y");
    return words;
}

constexpr UINT kGoToAnimals = 33180;
constexpr UINT kGoToContacts = 33182;
constexpr UINT kGoToVetVisits = 35229;
constexpr UINT kVetIcon = 1558;
constexpr UINT kVetMenu = 205;
constexpr int kVetListImage = 26;
// A number the type keeps in its table and nothing reads.
constexpr int kVetTypeSetting = 9;

} // namespace

const HealthTypeDesc& VetVisitTypeDesc()
{
    static const HealthTypeDesc desc = {kRegVetRec,
                                        kVetFieldAnimal,
                                        kVetFieldVet,
                                        kVetFieldVisitDate,
                                        kVetLinkAnimal,
                                        kVetLinkVet,
                                        "s-v-all-byanimal",
                                        "s-v-all-byvet",
                                        "Vet records",
                                        kCmdVetSearchSameAnimal,
                                        kCmdVetSearchSameVet,
                                        kCmdVetTagSameAnimal,
                                        kCmdVetTagSameVet};
    return desc;
}

CFieldTable& GetVetVisitFieldTable()
{
    static CFieldTable table;
    return table;
}

CFieldTable* VetVisitFieldTable()
{
    return &GetVetVisitFieldTable();
}

void RegisterVetVisitKind()
{
    RegisterVetVisitKindWith(nullptr, nullptr);
}

void RegisterVetVisitKindWith(const CFieldTable* animalKind, const CFieldTable* contactKind)
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    if (!animalKind)
        animalKind = GetRecordTypeFieldTable(kRegAnimal);
    if (!contactKind)
        contactKind = GetRecordTypeFieldTable(kRegContact);
    static const FlagWords yesNo = MakeYesNoWords();

    CFieldTable& t = GetVetVisitFieldTable();
    t.m_nImageX = kVetListImage * 16;
    t.m_nImageY = kVetListImage * 16;
    t.m_strTypeKey = "VetRec";
    t.m_pRecordClass = RUNTIME_CLASS(CVetVisitRecord);
    t.m_nRegisterIndex = kRegVetRec;
    for (int id : {kVetFieldSummary, 2, 3, 4, 376, 377})
        t.m_tokenFields.Add(id);
    t.m_byCurrentLayout = kVetCurrentLayout;
    t.m_byFlagByteLimit = kVetFlagByteLimit;
    t.m_nTypeSetting = kVetTypeSetting;

    // The order of registration fixes the per-kind field lists of the current layout.
    t.AddLinkField(kVetFieldAnimal, 0x1E, "~Animal~\n~Animal~\n~Animal~\nVivezud\n28", kRegAnimal, kVetLinkAnimal - 1,
                   "~animal~", nullptr, 0, kGoToAnimals);
    t.AddDateField(kVetFieldVisitDate, 0x8051E, "~DateOfVisit~\n~DateOfVisit~\n~Date~\nVisitDate\n10");
    t.AddLinkField(kVetFieldVet, 0x1E, "~Vet~\n~Vet~\n~Vet~\nVet\n20", kRegContact, kVetLinkVet - 1, "vet", nullptr,
                   int(kHealthVetRole), kGoToContacts);
    t.AddTextField(kVetFieldSummary, 0x50E, "~Summary~\n~Summary~\n~Summary~\nSummary\n40");
    t.AddUserTextFields1To3();
    t.AddTextField(5, 0x1040C, "~Notes~\n~Notes~\n~Notes~\nNotes\n0");
    t.AddCurrencyField(kVetFieldFee, 0x50E, "~Fee~\n~Fee~\n~Fee~\nFee\n8");
    t.AddFlagField(kVetFieldHasAddedAccountingRecord, 0x20001,
                   "Has Added Accounting Record\nHas Added Accounting Record\nHas Added Accounting Record\n"
                   "HasAddedAccountingRecord\n4",
                   &yesNo.display, &yesNo.input, -1, -1, -1);
    t.AddFlagField(kVetFieldHasAddedAppointmentRecord, 0x20001,
                   "Has Added Appointment/Task Record\nHas Added Appointment/Task Record\nHas Added "
                   "Appointment/Task Record\nHasAddedAppointmentRecord\n4",
                   &yesNo.display, &yesNo.input, -1, -1, -1);
    t.AddUserTextFields4To5();
    t.AddUserDateFields();
    t.AddUserFlagFields();
    t.AddUserCurrencyFields();
    t.AddUserCountFields();
    t.AddHistoryFields();

    // Links to a vet record sort by its date.
    t.m_nReferenceField = kVetFieldVisitDate;
    t.m_nIconId = kVetIcon;
    t.m_nGoToCommand = kGoToVetVisits;
    t.m_strSingular = "vet record";
    t.m_strPlural = "vet records";
    t.m_byRecordType = kVetRecordTypeByte;
    t.SetRecordNameTemplate("<VivezudShortTitledName>, <VisitDate>");
    t.m_strRecordNameCaption = ExpandedTerms("~Name~, ~Date~");

    if (animalKind)
        t.AddLinkedFieldAliases(*animalKind, "~Animal~", "Vivezud");
    if (contactKind)
        t.AddLinkedFieldAliases(*contactKind, "~Vet~", "Vet");
    t.CompleteFieldTable();
    RegisterMenuItemTexts(kVetMenu);
}

void RegisterVetVisitKindWithForms()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterVetVisitKind();
    RegisterVetVisitForms(GetVetVisitFieldTable());
}

// ---- The record -------------------------------------------------------------------------

CVetVisitRecord::CVetVisitRecord()
{
    m_pFieldTable = &GetVetVisitFieldTable();
}

CString CVetVisitRecord::GetSummaryTemplate() const
{
    return ExpandedTerms(
        "    ~DateOfVisit~: <VisitDate>\n    ~Animal~: <VivezudFullTitledName>\n    ~Summary~: <Summary>\n");
}

void CVetVisitRecord::AfterCopy()
{
    SetFlagField(kVetFieldHasAddedAccountingRecord, 0);
    SetFlagField(kVetFieldHasAddedAppointmentRecord, 0);
}

CRecordEditHandler* CVetVisitRecord::CreateEditHandler(CRecordRegister* reg) const
{
    return new CVetVisitEditHandler(reg);
}

CString VetFollowUpDescription(const CString& summary)
{
    CString description = "Follow up consultation";
    if (!summary.IsEmpty()) {
        description += " (";
        description += summary;
        description += ")";
    }
    return description;
}

void AddSampleVetVisits(CMainDatabaseDoc& doc, CNamedStringMap& terms)
{
    CRecordRegister* reg = GetRegisterOfType(&doc, kRegVetRec);
    if (!reg)
        return;
    static const DWORD fields[] = {kVetFieldAnimal, kVetFieldVet, kVetFieldVisitDate, kVetFieldSummary, kVetFieldFee};
    static const char* const rows[] = {
        "~animal11name~", "~Vet1Name~", "28/02/~Y1~", "Vaccination for ~whatfor1~",             "25",
        "~animal11name~", "~Vet1Name~", "28/01/~Y1~", "Vaccination for ~whatfor2~, ~whatfor3~", "55",
        "~animal8name~",  "~Vet2Name~", "29/01/~Y1~", "Vaccination for ~whatfor1~, ~whatfor2~", "38.50",
        "~animal11name~", "~Vet1Name~", "17/01/~Y1~", "Minor teeth operation - scaling etc",    "52",
        "~animal11name~", "~Vet1Name~", "08/03/~Y1~", "Investigation of lump on ear",           "11.50",
    };
    constexpr int columns = int(std::size(fields));
    static_assert(std::size(rows) % columns == 0, "every sample row has every column");
    AddRecordFromFieldTexts(*reg, &terms, fields, columns, rows, int(std::size(rows)) / columns);
}
