// The vet visit record type: one visit of one animal to one vet on one date, with a
// one-line summary, notes, the fee, the shared user fields, the history fields and the two
// flags that remember that an accounting record for the fee and a follow-up appointment
// were added for it. The twin of the vaccination type: the kind's field table is filled
// once at start-up, the record class answers the store's and the user interface's
// questions, and the edit handler offers the usual vet, the fee's accounting record and a
// follow-up appointment after a vet record is stored.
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

// Field ids of the vet visit type.
constexpr int kVetFieldAnimal = 244;
constexpr int kVetFieldVet = 245;
constexpr int kVetFieldVisitDate = 246;
constexpr int kVetFieldSummary = 247;
constexpr int kVetFieldFee = 248;
constexpr int kVetFieldHasAddedAccountingRecord = 249;
constexpr int kVetFieldHasAddedAppointmentRecord = 250;

// The back-reference link types of the two links, as the animals and contacts count them.
constexpr int kVetLinkAnimal = 15;
constexpr int kVetLinkVet = 14;

constexpr BYTE kVetRecordTypeByte = 0x97;
constexpr BYTE kVetCurrentLayout = 3;
// Entries of layouts up to this one carry no flag byte.
constexpr BYTE kVetFlagByteLimit = 1;

// The vet visit's commands.
constexpr UINT kCmdVetSearchSameAnimal = 35314;
constexpr UINT kCmdVetSearchSameVet = 35315;
constexpr UINT kCmdVetTagSameAnimal = 35316;
constexpr UINT kCmdVetTagSameVet = 35317;

// The Record Details sections and the letter's form sets.
enum VetDetailsSet { kVetDetailsAdmin = 0, kVetDetailsAll = 1, kVetDetailsNotes = 2, kVetDetailsUserFields = 3 };
enum VetLetterSet { kVetLetterBlank = 0, kVetLetterSample = 1 };

// The heading of the vet visit's Record Details and custom text forms.
extern const char kVetTextFormTitle[];

// The description of the type for what it shares with the vaccinations.
const HealthTypeDesc& VetVisitTypeDesc();

// The vet visit kind; empty until RegisterVetVisitKind has filled it.
CFieldTable& GetVetVisitFieldTable();
CFieldTable* VetVisitFieldTable();
// Fills the kind once at start-up, after the animal and contact kinds; later calls change
// nothing.
void RegisterVetVisitKind();
// The same with the linked kinds given (null: the shell's table of record types).
void RegisterVetVisitKindWith(const CFieldTable* animalKind, const CFieldTable* contactKind);
// The kind with its report and export layouts and its forms: what the table of record
// types calls.
void RegisterVetVisitKindWithForms();
// The report, export and form registrations (vet_visit_forms.cpp).
void RegisterVetVisitForms(CFieldTable& table);
// The five sample vet records of a new sample database.
void AddSampleVetVisits(CMainDatabaseDoc& doc, CNamedStringMap& terms);

// The description of the follow-up appointment of a visit: "Follow up consultation", and
// the summary in brackets when there is one.
CString VetFollowUpDescription(const CString& summary);

// The vet visit register's observer of changes: after an interactive commit it offers,
// for each vet record added or changed that names an animal, a vet and a date, the usual
// vet, an accounting record for a new or changed fee and a follow-up appointment. The
// three offers are independent: No to one still asks the next.
class CVetVisitEditHandler : public CRecordEditHandler {
    DECLARE_DYNAMIC(CVetVisitEditHandler)
public:
    explicit CVetVisitEditHandler(CRecordRegister* reg = nullptr) : CRecordEditHandler(reg) {}

    void OnCommitChanges(DWORD kind, const CIdList& added, const CIdList& changed) override;
    void OnPropagateChanges(DWORD kind, const CIdList& added, const CIdList& changed) override;

private:
    // Notes a round's records, with whether each changed record's fee differs from the
    // fee it had when the transaction began.
    void Collect(const CIdList& added, const CIdList& changed);
    void OfferFor(LONG n, BOOL isNew, BOOL feeChanged);
    BOOL OfferAccounting(LONG n, BOOL isNew, BOOL feeChanged, DWORD animal, DWORD vet);
    BOOL OfferAppointment(LONG n, BOOL isNew, DWORD animal, DWORD vet);
    // Stores the visit with the follow-up flag set, and remembers it as handled.
    void MarkFollowUpAdded(LONG n, int flagField);

    std::vector<LONG> m_added;
    std::vector<LONG> m_changed;
    std::vector<bool> m_feeChanged;
    std::vector<LONG> m_handled;
};

class CVetVisitRecord : public CRecord, public CRelatedRecordsSource {
    DECLARE_DYNCREATE(CVetVisitRecord)
public:
    CVetVisitRecord();

    CString GetSummaryTemplate() const override;
    // A copy is a new visit for which no follow-up record was added yet.
    void AfterCopy() override;
    CRecordEditHandler* CreateEditHandler(CRecordRegister* reg) const override;

    // The entry sheet (vet_visit_sheet.cpp).
    CWnd* CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int) override;
    BOOL HasEntryWindow() const override { return TRUE; }

    // The field lists of the entries of layouts 0 to 2 (vet_visit_layouts.cpp).
    CFieldIdList GetLayoutFlagFields(BYTE layout) const override;
    CFieldIdList GetLayoutTextFields(BYTE layout) const override;
    CFieldIdList GetLayoutDateFields(BYTE layout) const override;
    CFieldIdList GetLayoutTimeFields(BYTE layout) const override;
    CFieldIdList GetLayoutCurrencyFields(BYTE layout) const override;
    CFieldIdList GetLayoutLinkFields(BYTE layout) const override;
    CFieldIdList GetLayoutIntFields(BYTE layout) const override;

    // The register's standard indexes and the related lists: 0 the vet records of the
    // same animal, 1 of the same vet (vet_visit_list_views.cpp).
    void CreateStandardIndexes(CRecordRegister* reg) override;
    BOOL GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
                           CString& caption) override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table) override;
    void AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table) override;
    void AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;

    // The Record Details sections and the sample letter (vet_visit_forms.cpp).
    CString GetDetailsFormText(int kind, int formSet, int) const override;
    CString GetDocumentSample(int formKind, int formSet, const char* data) const override;
};

CString GetVetVisitDetailsText(int kind, int variant);
CString GetVetVisitSampleLetter(int formSet);
