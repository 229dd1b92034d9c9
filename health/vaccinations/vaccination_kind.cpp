// The vaccination kind's fields, names and title, the record's own answers (its summary of
// the types given, the copy's follow-up flag, its edit handler) and the sample
// vaccinations.
#include "health/vaccinations/vaccination_record.h"

#include "breeding/mating_record.h"
#include "core/text/folding.h"
#include "forms/model/document_form.h"
#include "health/health_common.h"
#include "shell/main_database_doc.h"
#include "shell/record_kind.h"
#include "shell/record_types.h"
#include "store/changes/records_from_texts.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "values/terms_service.h"

#include <algorithm>
#include <array>
#include <iterator>

// Creation through the runtime class, which VaccinationKind hands over as recordClass, needs this
// macro and the constructor without arguments.
IMPLEMENT_DYNCREATE(CVaccinationRecord, CRecord)

const char kJabTextFormTitle[] = "<Date>, <VivezudShortTitledName>, <Type>";

namespace {

constexpr UINT kGoToAnimals = 33180;
constexpr UINT kGoToContacts = 33182;
constexpr UINT kGoToVaccinations = 35225;
constexpr UINT kJabIcon = 1553;
constexpr UINT kJabMenu = 201;
constexpr int kJabListImage = 25;
// A number the type keeps in its table and nothing reads.
constexpr int kJabTypeSetting = 5;

// The row's labels: "~VaccineBrand~ (n)" and so on, the internal names carrying the row's
// number from the second row on. Every row's type is a list column 20 characters wide.
struct RowDefinitions {
    CString brand, batch, type;
};

// The row counts from 0 and the labels from 1. Row 0 gives the label ~VaccineBrand~ (1) and the
// internal name VaccineBrand; row 1 gives ~VaccineBrand~ (2) and VaccineBrand2. The exports and
// the Record Details build the same names by themselves, so a change of name here must be made
// there too.
RowDefinitions RowLabels(int row)
{
    const int number = row + 1;
    CString suffix;
    if (number > 1)
        suffix.Format("%d", number);
    RowDefinitions d;
    d.brand.Format("~VaccineBrand~ (%d)\n~VaccineBrand~ (%d)\n~VaccineBrand~ (%d)\nVaccineBrand%s\n0", number, number,
                   number, suffix.GetString());
    d.batch.Format("~VaccineBatchNos~ (%d)\n~VaccineBatchNos~ (%d)\n~VaccineBatchNos~ (%d)\nBatchNumbers%s\n0", number,
                   number, number, suffix.GetString());
    d.type.Format("~VaccineType~ (%d)\n~VaccineType~ (%d)\n~VaccineType~ (%d)\nType%s\n20", number, number, number,
                  suffix.GetString());
    return d;
}

void AddRow(CFieldTable& t, int row)
{
    // Kept for the life of the program: the table keeps the definitions by pointer.
    static std::vector<RowDefinitions> rows(kJabRowCount);
    // The vector has its full size from the start and does not grow, so the strings stay where
    // they are. The row must be filled before its fields are added, and filling it again later
    // would replace texts that the table still points to.
    rows[row] = RowLabels(row);
    t.AddTextField(JabBrandField(row), 0x50E, rows[row].brand);
    t.AddTextField(JabBatchField(row), 0x50E, rows[row].batch);
    t.AddTextField(JabTypeField(row), 0x50E, rows[row].type);
}

// The single-line texts keep their earlier values for typing (the notes do not): the rows'
// texts, then the user texts.
constexpr auto kJabWordListFields = [] {
    // The 5 counts the user texts listed in the second loop. A sixth id there without a larger
    // size would stop the compilation, since the array is built at compile time; a size too large
    // would compile and leave zeros at the end as field ids.
    std::array<int, kJabRowCount * 3 + 5> ids{};
    std::size_t n = 0;
    for (int row = 0; row < kJabRowCount; ++row)
        for (int id : {JabTypeField(row), JabBrandField(row), JabBatchField(row)})
            ids[n++] = id;
    for (int id : {2, 3, 4, 376, 377})
        ids[n++] = id;
    return ids;
}();

// The order of registration fixes the per-kind field lists of the current layout.
void AddVaccinationFields(CFieldTable& t)
{
    // Static because the flag field below is given the addresses of its two members, which must
    // stay valid after this function returns.
    static const FlagFieldWords yesNo = MakeYesNoFlagWords();
    // The link constant is passed less one, here and for the vet, whereas VaccinationTypeDesc
    // hands on the constants as they are.
    t.AddLinkField(kJabFieldAnimal, 0x1E, "~Animal~\n~Animal~\n~Animal~\nVivezud\n28", kRegAnimal, kJabLinkAnimal - 1,
                   "~animal~", nullptr, 0, kGoToAnimals);
    t.AddDateField(kJabFieldDate, 0x8051E, "~Date~\n~Date~\n~Date~\nDate\n10");
    t.AddLinkField(kJabFieldVet, 0x1E, "~Vet~\n~Vet~\n~Vet~\nVet\n20", kRegContact, kJabLinkVet - 1, "vet", nullptr,
                   int(kHealthVetRole), kGoToContacts);
    AddRow(t, 0);
    t.AddUserTextFields1To3();
    t.AddTextField(5, 0x1040C, "~Notes~\n~Notes~\n~Notes~\nNotes\n10");
    // The rows are registered in three groups: row 0 above, rows 1 to 3 here, and the rest after
    // the history fields. The fixed 4 in both loops keeps that order, and a larger kJabRowCount
    // adds its rows at the very end without moving the fields before them.
    for (int row = 1; row < 4; ++row)
        AddRow(t, row);
    t.AddFlagField(kJabFieldHasAddedVetRecord, 0x20001,
                   "Has Added Vet Record\nHas Added Vet Record\nHas Added Vet Record\nHasAddedVetRecord\n4",
                   &yesNo.display, &yesNo.input, -1, -1, -1);
    AddLaterUserFields(t);
    t.AddHistoryFields();
    for (int row = 4; row < kJabRowCount; ++row)
        AddRow(t, row);
}

// Summary has no field in the table; the name is answered by GetComputedField.
const KindFieldAlias kJabAliases[] = {{"~Summary~", "Summary", TRUE}};

// The one kind object, built on first use and shared by the functions below that register it or
// return its table. Nothing that runs while it is being built may create a CVaccinationRecord,
// because that constructor asks for the table and would enter this initialisation again.
CRecordKind& VaccinationKind()
{
    static CRecordKind kind({
        .typeKey = "JabRec",
        .recordClass = RUNTIME_CLASS(CVaccinationRecord),
        .registerIndex = kRegJabRec,
        .addFields = AddVaccinationFields,
        .singular = "vaccination record",
        .plural = "vaccination records",
        .listImage = kJabListImage,
        .wordListFields = kJabWordListFields,
        .currentLayout = kJabCurrentLayout,
        .flagByteLimit = kJabFlagByteLimit,
        .typeSetting = kJabTypeSetting,
        // Links to a vaccination sort by its date.
        .referenceField = kJabFieldDate,
        .iconId = kJabIcon,
        .goToCommand = kGoToVaccinations,
        .recordTypeByte = kJabRecordTypeByte,
        .nameTemplate = "<VivezudShortTitledName>, <Date>, <Summary>",
        .nameCaption = "~Name~, ~Date~, ~Summary~",
        .linkedNames = kHealthLinkedNames,
        .aliases = kJabAliases,
        // The item texts and icons of the vaccination's menus.
        .menuId = kJabMenu,
        .registerForms = RegisterVaccinationForms,
    });
    return kind;
}

} // namespace

CFieldTable& GetVaccinationFieldTable()
{
    return VaccinationKind().Table();
}

CFieldTable* VaccinationFieldTable()
{
    return &VaccinationKind().Table();
}

const HealthTypeDesc& VaccinationTypeDesc()
{
    // Filled by position, so the order must follow the members of HealthTypeDesc. Exchanging two
    // neighbours of the same type, such as the animal and vet fields, would still compile.
    static const HealthTypeDesc desc = {kRegJabRec,
                                        kJabFieldAnimal,
                                        kJabFieldVet,
                                        kJabFieldDate,
                                        kJabLinkAnimal,
                                        kJabLinkVet,
                                        "s-j-all-byanimal",
                                        "s-j-all-byvet",
                                        "Vaccination records",
                                        kCmdJabSearchSameAnimal,
                                        kCmdJabSearchSameVet,
                                        kCmdJabTagSameAnimal,
                                        kCmdJabTagSameVet};
    return desc;
}

void RegisterVaccinationKind()
{
    VaccinationKind().Register();
}

void RegisterVaccinationKindWith(const CFieldTable* animalKind, const CFieldTable* contactKind)
{
    VaccinationKind().Register(animalKind, contactKind);
}

void RegisterVaccinationKindWithForms()
{
    VaccinationKind().RegisterWithForms();
}

// ---- The record -------------------------------------------------------------------------

CVaccinationRecord::CVaccinationRecord()
{
    // All vaccination records point to the same table, and the first record made builds the kind
    // if nothing has done so before.
    m_pFieldTable = &GetVaccinationFieldTable();
}

CString CVaccinationRecord::GetSummaryTemplate() const
{
    return ExpandedTerms("    ~Date~: <Date>\n    ~Animal~: <VivezudFullTitledName>\n    ~Summary~: <Summary>\n");
}

void CVaccinationRecord::AfterCopy()
{
    // The edit handler sets this flag once a vet record has been stored for a vaccination. A copy
    // has had none made for it, so it must not carry the mark over.
    SetFlagField(kJabFieldHasAddedVetRecord, 0);
}

CRecordEditHandler* CVaccinationRecord::CreateEditHandler(CRecordRegister* reg) const
{
    return new CVaccinationEditHandler(reg);
}

// Lists the different types in alphabetical order, without regard to case. The types tetanus, an
// empty text, Flu and Tetanus give "Flu, tetanus": the empty one is dropped, sorting yields Flu,
// tetanus, Tetanus, and the last is skipped as a repeat. No types give an empty text.
CString MakeVaccinationSummary(const std::vector<CString>& types)
{
    std::vector<CString> sorted;
    for (const CString& type : types)
        if (!type.IsEmpty())
            sorted.push_back(type);
    // The stable sort keeps types that differ only in case in the order of their rows, so the
    // spelling of the earliest row is the one shown.
    std::stable_sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) {
        return FoldedCompareNoCase(a.GetString(), b.GetString()) < 0;
    });
    CString summary;
    const CString* last = nullptr;
    for (const CString& type : sorted) {
        // Sorting has put equal types next to each other, so comparing with the last one written
        // finds all repeats. It must use the same comparison as the sort. The pointer goes into
        // sorted, which is not changed after this point.
        if (last && FoldedCompareNoCase(last->GetString(), type.GetString()) == 0)
            continue;
        if (!summary.IsEmpty())
            summary += ", ";
        summary += type;
        last = &type;
    }
    return summary;
}

CString CVaccinationRecord::GetSummary() const
{
    std::vector<CString> types;
    // Row order matters, as it decides which spelling MakeVaccinationSummary keeps.
    for (int row = 0; row < kJabRowCount; ++row)
        if (!IsFieldNotSet(JabTypeField(row)))
            types.push_back(GetTextOr(JabTypeField(row), ""));
    return MakeVaccinationSummary(types);
}

BOOL CVaccinationRecord::GetComputedField(const char* name, const CStringArray& options, int flag, CString& out)
{
    // A null name goes on to the base class, as do all names but Summary, whose case does not
    // matter. TRUE says the name was recognised, even when the summary is empty because no type is
    // set.
    if (name && CString(name).CompareNoCase("Summary") == 0) {
        out = GetSummary();
        return TRUE;
    }
    return CRecord::GetComputedField(name, options, flag, out);
}

void AddSampleVaccinations(CMainDatabaseDoc& doc, CNamedStringMap& terms)
{
    CRecordRegister* reg = GetRegisterOfType(&doc, kRegJabRec);
    if (!reg)
        return;
    // Each sample record is nine texts in this order, covering the first two vaccine rows. The
    // static_assert below catches a text left out or added, but not two that have changed places.
    static const DWORD fields[] = {kJabFieldAnimal, kJabFieldVet,     kJabFieldDate,
                                   DWORD(JabTypeField(0)), DWORD(JabBrandField(0)), DWORD(JabBatchField(0)),
                                   DWORD(JabTypeField(1)), DWORD(JabBrandField(1)), DWORD(JabBatchField(1))};
    // The first record leaves its second vaccine row blank. The dates are day first, and 28
    // February exists in any year that ~Y1~ may stand for.
    static const char* const rows[] = {
        "~animal11name~", "~Vet1Name~", "28/02/~Y1~", "~whatfor1~", "~vacctype1~", "876876",   "",           "",
        "",
        "~animal11name~", "~Vet1Name~", "28/01/~Y1~", "~whatfor2~", "~vacctype2~", "1234xy",   "~whatfor3~", "~vacctype3~",
        "LKJ876543",
        "~animal8name~",  "~Vet2Name~", "29/01/~Y1~", "~whatfor1~", "~vacctype1~", "098765DF", "~whatfor2~", "~vacctype2~",
        "LKJ545664433",
    };
    constexpr int columns = int(std::size(fields));
    static_assert(std::size(rows) % columns == 0, "every sample row has every column");
    // The 27 texts divided by 9 columns give 3 records. The terms go along because names, types
    // and years are still placeholders between tildes.
    AddRecordFromFieldTexts(*reg, &terms, fields, columns, rows, int(std::size(rows)) / columns);
}
