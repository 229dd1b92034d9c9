// The accounting record type: one money transaction of the breeder, an income (a sale, a
// stud fee received, prize money) or an expense (a purchase, a vet fee, supplies), with
// its date, category, description, invoice number, the net, VAT and gross amounts of its
// side, the VAT code and rate, whether and when it was paid, and links to an animal, to
// the other party (a contact) and to the contact that stands for the user. The kind's
// field table is filled once at start-up; the record class answers the store's and the
// user interface's questions about accounting records.
#pragma once

#include "records/common/record_commands.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"

class CMainDatabaseDoc;
class CNamedStringMap;

// Field ids of the accounting type.
constexpr int kAcctFieldDate = 298;
constexpr int kAcctFieldContact = 299;
constexpr int kAcctFieldAnimal = 300;
constexpr int kAcctFieldCategory = 301;
constexpr int kAcctFieldNum = 302;
constexpr int kAcctFieldDescription = 303;
constexpr int kAcctFieldGrossExpense = 304;
constexpr int kAcctFieldNetExpense = 305;
constexpr int kAcctFieldVatExpense = 306;
constexpr int kAcctFieldGrossIncome = 307;
constexpr int kAcctFieldNetIncome = 308;
constexpr int kAcctFieldVatIncome = 309;
constexpr int kAcctFieldIsExpense = 310;
constexpr int kAcctFieldDatePaid = 311;
constexpr int kAcctFieldPaid = 312;
constexpr int kAcctFieldVatCode = 313;
constexpr int kAcctFieldVatRate = 314;
constexpr int kAcctFieldDateEntered = 315;
constexpr int kAcctFieldTimeEntered = 316;
constexpr int kAcctFieldUser = 317;
constexpr int kAcctFieldNotes = 5;

// The back-reference link types of the three links.
constexpr int kAcctLinkAnimal = 22;
constexpr int kAcctLinkContact = 23;
constexpr int kAcctLinkUser = 31;

constexpr BYTE kAcctRecordTypeByte = 0xA0;
constexpr BYTE kAcctCurrentLayout = 3;
constexpr BYTE kAcctFlagByteLimit = 1;
constexpr int kAcctListImage = 29;
constexpr UINT kGoToAccounts = 35224;

// The commands over the records related to an accounting record.
constexpr UINT kCmdAcctSearchSameAnimal = 35000;
constexpr UINT kCmdAcctSearchSameContact = 35001;
constexpr UINT kCmdAcctTagSameAnimal = 35002;
constexpr UINT kCmdAcctTagSameContact = 35003;

// Creation flags of the entry sheet: what the caller has fixed.
constexpr DWORD kAcctLockAnimal = 0x1;
constexpr DWORD kAcctLockContact = 0x2;
constexpr DWORD kAcctLockUser = 0x4;
constexpr DWORD kAcctLockKind = 0x8;
constexpr DWORD kAcctNumberNotAuto = 0x10;

// The free texts whose earlier values are offered while typing.
inline constexpr int kAcctWordListFields[] = {kAcctFieldCategory, kAcctFieldDescription, 2, 3, 4, 376, 377};

// The accounting kind; empty until RegisterAccountingKind has filled it.
CFieldTable& GetAccountingFieldTable();
// Fills the accounting kind once at start-up, after the animal and contact kinds (whose
// names the link aliases take over); later calls change nothing. Its report layouts, form
// types and export layouts follow (RegisterAccountingForms).
void RegisterAccountingKind();
// The same with the linked kinds given (null: the shell's table of record types).
void RegisterAccountingKindWith(const CFieldTable* animalKind, const CFieldTable* contactKind);
// The kind with its forms: what the table of record types calls.
void RegisterAccountingKindWithForms();
CFieldTable* AccountingFieldTable();
// The 20 sample records of a new sample database.
void AddSampleAccountingRecords(CMainDatabaseDoc& doc, CNamedStringMap& terms);

class CAccountingRecord : public CRecord, public CRelatedRecordsSource {
    DECLARE_DYNCREATE(CAccountingRecord)
public:
    CAccountingRecord();

    // The values the creator preset, then unpaid, an expense, entered now.
    void InitNewRecord(const COwningPtrArray& values, DWORD flags) override;
    void GetInitialisedFieldIds(DWORD flags, CFieldIdList& ids) const override;
    CString GetSummaryTemplate() const override;
    // The kind follows the net income, the paid state the paid date, and the entry stamp
    // is filled in, whatever wrote the record.
    void OnAdded(DWORD stamp) override;
    void OnStored(DWORD stamp) override;
    void RecomputeDerivedFields() override;

    CWnd* CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int) override;
    BOOL HasEntryWindow() const override { return TRUE; }

    // The field lists of the entries of layouts 0 to 2 (accounting_layouts.cpp).
    CFieldIdList GetLayoutFlagFields(BYTE layout) const override;
    CFieldIdList GetLayoutTextFields(BYTE layout) const override;
    CFieldIdList GetLayoutDateFields(BYTE layout) const override;
    CFieldIdList GetLayoutTimeFields(BYTE layout) const override;
    CFieldIdList GetLayoutCurrencyFields(BYTE layout) const override;
    CFieldIdList GetLayoutLinkFields(BYTE layout) const override;
    CFieldIdList GetLayoutIntFields(BYTE layout) const override;

    // The register's standard indexes it does not hold yet (accounting_list_views.cpp).
    void CreateStandardIndexes(CRecordRegister* reg) override;
    // The related lists: 0 the records of the same animal, 1 of the same contact.
    BOOL GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
                           CString& caption) override;


    // The related-records commands and where they appear (accounting_commands.cpp).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table) override;
    void AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table) override;
    void AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;

    // The invoice forms' texts and the letter sample (accounting_forms.cpp).
    CString GetDocumentSample(int formKind, int formSet, const char* data) const override;
    CString GetLetterSample(int formKind, int formSet, const char* data) const override;
    CString GetDetailsFormText(int kind, int variant, int) const override;

    // The balances a report prints in its last column: those the lists run down their rows
    // (gross, net, VAT), summed as the report goes (accounting_amounts.cpp).
    int GetMaxBalanceKind() const override;
    int GetBalanceStateSize() const override;
    void StartBalance(int kind, BYTE* state, CRecordRegister* reg, LONG n) override;
    void AddToBalance(int kind, const BYTE* previous, BYTE* state, CRecordRegister* reg, LONG n) override;
    CString GetBalanceHeading(int kind) const override;
    CString FormatBalance(int kind, const BYTE* state, CRecordRegister* reg) const override;
};

// The report layout a first report of the accounts starts on: "Main Details (Tax)" when the
// database handles tax, else "Main Details (Non-Tax)" (with "VAT" for "Tax" as the word is
// chosen), so that it shows the amounts the user keeps (accounting_forms.cpp).
CString AccountingDefaultReportLayout(CRecordRegister& reg);

// The derived fields: IsExpense from NetIncome (not set or zero: an expense), Paid from
// DatePaid, and the entry date and time when not set.
void UpdateAccountingDerivedFields(CRecord& record);
