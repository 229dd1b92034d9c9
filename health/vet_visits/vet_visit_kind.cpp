// The vet visit kind's fields, names and title, the record's own answers (the copy's
// follow-up flags, its edit handler) and the sample vet records.
#include "health/vet_visits/vet_visit_record.h"

#include "breeding/mating_record.h"
#include "forms/model/document_form.h"
#include "health/health_common.h"
#include "shell/main_database_doc.h"
#include "shell/record_kind.h"
#include "shell/record_types.h"
#include "store/changes/records_from_texts.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "values/terms_service.h"

#include <iterator>

// Supplies the runtime class that VetVisitKind names as its recordClass, through which MFC can
// create a record without knowing its type. This needs the constructor without arguments.
IMPLEMENT_DYNCREATE(CVetVisitRecord, CRecord)

const char kVetTextFormTitle[] = "<VisitDate>, <VivezudShortTitledName>";

namespace {

constexpr UINT kGoToAnimals = 33180;
constexpr UINT kGoToContacts = 33182;
constexpr UINT kGoToVetVisits = 35229;
constexpr UINT kVetIcon = 1558;
constexpr UINT kVetMenu = 205;
constexpr int kVetListImage = 26;
// A number the type keeps in its table and nothing reads.
constexpr int kVetTypeSetting = 9;

// The order of registration fixes the per-kind field lists of the current layout.
void AddVetVisitFields(CFieldTable& t)
{
    // Both flag fields are given pointers into this object, so it is static and outlives the call.
    static const FlagFieldWords yesNo = MakeYesNoFlagWords();
    // The back-reference type is passed less one: 15 goes in as 14 here, and the vet's 14 as 13
    // below. The fourth part of the text is the stem of the names used in layouts and templates,
    // as in VivezudShortTitledName, so a change to it must be made there too.
    t.AddLinkField(kVetFieldAnimal, 0x1E, "~Animal~\n~Animal~\n~Animal~\nVivezud\n28", kRegAnimal, kVetLinkAnimal - 1,
                   "~animal~", nullptr, 0, kGoToAnimals);
    t.AddDateField(kVetFieldVisitDate, 0x8051E, "~DateOfVisit~\n~DateOfVisit~\n~Date~\nVisitDate\n10");
    t.AddLinkField(kVetFieldVet, 0x1E, "~Vet~\n~Vet~\n~Vet~\nVet\n20", kRegContact, kVetLinkVet - 1, "vet", nullptr,
                   int(kHealthVetRole), kGoToContacts);
    t.AddTextField(kVetFieldSummary, 0x50E, "~Summary~\n~Summary~\n~Summary~\nSummary\n40");
    // Standing between the summary and the notes, these keep the text order 247, 2, 3, 4, 5 that
    // the older layouts list as kTexts.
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
    // The later user fields and then the history fields come last, in the order in which layouts 2
    // and 3 brought them in.
    AddLaterUserFields(t);
    t.AddHistoryFields();
}

// The summary and the user texts keep their earlier values for typing.
constexpr int kVetWordListFields[] = {kVetFieldSummary, 2, 3, 4, 376, 377};

// The one vet visit kind, built when first asked for, so no other static object has to exist
// before it. The table accessors and the registration functions below all reach this same object.
CRecordKind& VetVisitKind()
{
    // AddVetVisitFields and RegisterVetVisitForms are handed over as functions for the kind to
    // call, so building it here adds no field or form yet. C++ wants the named members in the
    // order of their declaration.
    static CRecordKind kind({
        .typeKey = "VetRec",
        .recordClass = RUNTIME_CLASS(CVetVisitRecord),
        .registerIndex = kRegVetRec,
        .addFields = AddVetVisitFields,
        .singular = "vet record",
        .plural = "vet records",
        .listImage = kVetListImage,
        .wordListFields = kVetWordListFields,
        .currentLayout = kVetCurrentLayout,
        .flagByteLimit = kVetFlagByteLimit,
        .typeSetting = kVetTypeSetting,
        // Links to a vet record sort by its date.
        .referenceField = kVetFieldVisitDate,
        .iconId = kVetIcon,
        .goToCommand = kGoToVetVisits,
        .recordTypeByte = kVetRecordTypeByte,
        .nameTemplate = "<VivezudShortTitledName>, <VisitDate>",
        .nameCaption = "~Name~, ~Date~",
        .linkedNames = kHealthLinkedNames,
        .menuId = kVetMenu,
        .registerForms = RegisterVetVisitForms,
    });
    return kind;
}

} // namespace

CFieldTable& GetVetVisitFieldTable()
{
    return VetVisitKind().Table();
}

// The same table as a pointer, which is never null, even before the kind is registered.
CFieldTable* VetVisitFieldTable()
{
    return &VetVisitKind().Table();
}

// The values are matched by position, and the animal's comes before the vet's in each pair.
// Neighbours share a type, so a swapped pair would still compile while the list of the same
// animal's records went by the vet.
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

void RegisterVetVisitKind()
{
    VetVisitKind().Register();
}

void RegisterVetVisitKindWith(const CFieldTable* animalKind, const CFieldTable* contactKind)
{
    VetVisitKind().Register(animalKind, contactKind);
}

void RegisterVetVisitKindWithForms()
{
    VetVisitKind().RegisterWithForms();
}

// ---- The record -------------------------------------------------------------------------

CVetVisitRecord::CVetVisitRecord()
{
    // Each record points to the one table of the kind and does not own it. The fields it sees are
    // those registered by then.
    m_pFieldTable = &GetVetVisitFieldTable();
}

// The terms between ~ signs are expanded at each call; the field codes in angle brackets stay in
// the text for whoever fills in the template.
CString CVetVisitRecord::GetSummaryTemplate() const
{
    return ExpandedTerms(
        "    ~DateOfVisit~: <VisitDate>\n    ~Animal~: <VivezudFullTitledName>\n    ~Summary~: <Summary>\n");
}

void CVetVisitRecord::AfterCopy()
{
    // Without these two lines a copy of a visit whose fee was already entered in the accounts
    // would claim an accounting record, and likewise an appointment, that belongs to the visit it
    // was copied from.
    SetFlagField(kVetFieldHasAddedAccountingRecord, 0);
    SetFlagField(kVetFieldHasAddedAppointmentRecord, 0);
}

// The record keeps no pointer to the new handler, so it belongs to the caller.
CRecordEditHandler* CVetVisitRecord::CreateEditHandler(CRecordRegister* reg) const
{
    return new CVetVisitEditHandler(reg);
}

// A summary of "Lump on ear" gives "Follow up consultation (Lump on ear)"; an empty one leaves out
// the brackets as well.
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
    // A document without a vet record register gets no samples, and the caller is not told.
    if (!reg)
        return;
    // The columns of the rows below, in the same order. The rows are one flat run of strings, so a
    // text belongs to a field by its place alone.
    static const DWORD fields[] = {kVetFieldAnimal, kVetFieldVet, kVetFieldVisitDate, kVetFieldSummary, kVetFieldFee};
    static const char* const rows[] = {
        "~animal11name~", "~Vet1Name~", "28/02/~Y1~", "Vaccination for ~whatfor1~",             "25",
        "~animal11name~", "~Vet1Name~", "28/01/~Y1~", "Vaccination for ~whatfor2~, ~whatfor3~", "55",
        "~animal8name~",  "~Vet2Name~", "29/01/~Y1~", "Vaccination for ~whatfor1~, ~whatfor2~", "38.50",
        "~animal11name~", "~Vet1Name~", "17/01/~Y1~", "Minor teeth operation - scaling etc",    "52",
        "~animal11name~", "~Vet1Name~", "08/03/~Y1~", "Investigation of lump on ear",           "11.50",
    };
    constexpr int columns = int(std::size(fields));
    // The 25 strings make 25 / 5 = 5 records. A forgotten or extra string would shift every later
    // text into the wrong field, and with 24 or 26 strings this stops the build; two texts swapped
    // within a row pass unnoticed.
    static_assert(std::size(rows) % columns == 0, "every sample row has every column");
    AddRecordFromFieldTexts(*reg, &terms, fields, columns, rows, int(std::size(rows)) / columns);
}
