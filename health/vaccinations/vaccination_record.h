// The vaccination record type: one animal given up to eight vaccines (each a type, a brand
// and batch numbers) on one date by one vet, with notes, the shared user fields, the
// history fields and the flag that remembers that a vet record was added for it. The
// kind's field table is filled once at start-up; the record class answers the store's and
// the user interface's questions about vaccinations (its summary of the types given, its
// entry sheet, lists, related lists, menus, forms and sample records), and its edit
// handler offers the usual vet and a vet record after a vaccination is stored.
#pragma once

#include "records/common/record_commands.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_edit_handler.h"

#include <vector>

class CMainDatabaseDoc;
class CNamedStringMap;
class CRecordIndex;
struct HealthTypeDesc;

// Field ids of the vaccination type.
constexpr int kJabFieldAnimal = 229;
constexpr int kJabFieldVet = 230;
constexpr int kJabFieldDate = 231;
constexpr int kJabFieldHasAddedVetRecord = 342;
constexpr int kJabRowCount = 8;
// The rows' fields: the type is the row's base id, the brand base + 1, the batch numbers
// base + 2.
inline constexpr int kJabRowBase[kJabRowCount] = {232, 235, 238, 241, 446, 449, 452, 455};
constexpr int JabTypeField(int row) { return kJabRowBase[row]; }
constexpr int JabBrandField(int row) { return kJabRowBase[row] + 1; }
constexpr int JabBatchField(int row) { return kJabRowBase[row] + 2; }

// The back-reference link types of the two links, as the animals and contacts count them.
constexpr int kJabLinkAnimal = 17;
constexpr int kJabLinkVet = 16;

constexpr BYTE kJabRecordTypeByte = 0xA1;
constexpr BYTE kJabCurrentLayout = 4;
// Entries of layouts up to this one carry no flag byte.
constexpr BYTE kJabFlagByteLimit = 2;

// The vaccination's commands.
constexpr UINT kCmdJabSearchSameAnimal = 35230;
constexpr UINT kCmdJabSearchSameVet = 35231;
constexpr UINT kCmdJabTagSameAnimal = 35232;
constexpr UINT kCmdJabTagSameVet = 35233;

// The Record Details sections and the letter's form sets.
enum JabDetailsSet { kJabDetailsAdmin = 0, kJabDetailsAll = 1, kJabDetailsNotes = 2, kJabDetailsUserFields = 3 };
enum JabLetterSet { kJabLetterBlank = 0, kJabLetterSample = 1 };

// The heading of the vaccination's Record Details and custom text forms.
extern const char kJabTextFormTitle[];

// The description of the type for what it shares with the vet visits.
const HealthTypeDesc& VaccinationTypeDesc();

// The vaccination kind; empty until RegisterVaccinationKind has filled it.
CFieldTable& GetVaccinationFieldTable();
CFieldTable* VaccinationFieldTable();
// Fills the kind once at start-up, after the animal and contact kinds (whose names the
// link aliases take over); later calls change nothing.
void RegisterVaccinationKind();
// The same with the linked kinds given (null: the shell's table of record types).
void RegisterVaccinationKindWith(const CFieldTable* animalKind, const CFieldTable* contactKind);
// The kind with its report and export layouts and its forms: what the table of record
// types calls.
void RegisterVaccinationKindWithForms();
// The report, export and form registrations (vaccination_forms.cpp).
void RegisterVaccinationForms(CFieldTable& table);
// The three sample vaccinations of a new sample database.
void AddSampleVaccinations(CMainDatabaseDoc& doc, CNamedStringMap& terms);

// The types of the rows that are set and not empty, sorted ignoring accents and case, each
// once (the first after the sort stands for those equal to it), joined with ", ".
CString MakeVaccinationSummary(const std::vector<CString>& types);

// The vaccination register's observer of changes: after an interactive commit it offers,
// for each vaccination added or changed that names an animal, a vet and a date, to make the
// vet the animal's usual vet and to add a vet record for the vaccination.
class CVaccinationEditHandler : public CRecordEditHandler {
    DECLARE_DYNAMIC(CVaccinationEditHandler)
public:
    explicit CVaccinationEditHandler(CRecordRegister* reg = nullptr) : CRecordEditHandler(reg) {}

    void OnCommitChanges(DWORD kind, const CIdList& added, const CIdList& changed) override;
    void OnPropagateChanges(DWORD kind, const CIdList& added, const CIdList& changed) override;

    // The vaccinations for which a vet record was stored in this commit.
    const std::vector<LONG>& GetHandled() const { return m_handled; }

private:
    void OfferFor(LONG n, BOOL isNew);

    std::vector<LONG> m_added;
    std::vector<LONG> m_changed;
    std::vector<LONG> m_handled;
};

class CVaccinationRecord : public CRecord, public CRelatedRecordsSource {
    DECLARE_DYNCREATE(CVaccinationRecord)
public:
    CVaccinationRecord();

    CString GetSummaryTemplate() const override;
    // A copy is a new vaccination for which no vet record was added yet.
    void AfterCopy() override;
    CRecordEditHandler* CreateEditHandler(CRecordRegister* reg) const override;

    // The entry sheet (vaccination_sheet.cpp).
    CWnd* CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int) override;
    BOOL HasEntryWindow() const override { return TRUE; }

    // "Summary".
    BOOL GetComputedField(const char* name, const CStringArray& options, int flag, CString& out) override;
    CString GetSummary() const;

    // The field lists of the entries of layouts 0 to 3 (vaccination_layouts.cpp).
    CFieldIdList GetLayoutFlagFields(BYTE layout) const override;
    CFieldIdList GetLayoutTextFields(BYTE layout) const override;
    CFieldIdList GetLayoutDateFields(BYTE layout) const override;
    CFieldIdList GetLayoutTimeFields(BYTE layout) const override;
    CFieldIdList GetLayoutCurrencyFields(BYTE layout) const override;
    CFieldIdList GetLayoutLinkFields(BYTE layout) const override;
    CFieldIdList GetLayoutIntFields(BYTE layout) const override;

    // The register's standard indexes and the related lists: 0 the vaccinations of the
    // same animal, 1 of the same vet (vaccination_list_views.cpp).
    void CreateStandardIndexes(CRecordRegister* reg) override;
    BOOL GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
                           CString& caption) override;

    // The commands and where they appear (vaccination_list_views.cpp).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table) override;
    void AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table) override;
    void AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;

    // The Record Details sections and the sample letter (vaccination_forms.cpp).
    CString GetDetailsFormText(int kind, int formSet, int) const override;
    CString GetDocumentSample(int formKind, int formSet, const char* data) const override;
};

// The Record Details text of a section (JabDetailsSet) for a document (0) or text (1)
// form; empty for any other section.
CString GetVaccinationDetailsText(int kind, int variant);
// The letter's text of a form set: the sample letter for "Sample", else empty.
CString GetVaccinationSampleLetter(int formSet);
