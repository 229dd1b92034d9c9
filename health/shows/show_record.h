// The show record type: one animal's entry in one class of one show, with the show's
// details (name, date, location, status, kind, closing date, show manager, organising
// body, best-in-show judge), the class's (name, number, type, sex, judge, sponsor, numbers
// entered and shown), the entry (date entered, entry fee, catalogue number) and the
// results (placing, award flags, other awards, points, prize money, the judge's comments).
// Shows and classes have no records of their own: every record repeats the show and class
// fields, and the records that share a show (ShowInfo) or a class (ClassInfo) are edited
// together. The kind's field table is filled once at start-up; the record class answers
// the store's and the user interface's questions about show records; its edit handler
// keeps the names in use, offers the follow-up records and checks the shows' consistency.
#pragma once

#include "records/common/record_commands.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_edit_handler.h"
#include "values/dates/date_value.h"
#include "values/numbers/currency_value.h"

#include <functional>
#include <vector>

class CMainDatabaseDoc;
class CNamedStringMap;
class CRecordIndex;

// Field ids of the show type.
constexpr int kShowFieldAnimal = 154;
constexpr int kShowFieldShowName = 155;
constexpr int kShowFieldShowDate = 156;
constexpr int kShowFieldClassName = 157;
constexpr int kShowFieldClassNumber = 158;
constexpr int kShowFieldCatalogueNumber = 159;
constexpr int kShowFieldPlacing = 160;
constexpr int kShowFieldOtherAwards = 161;
constexpr int kShowFieldJudge = 162;
constexpr int kShowFieldNumberEntered = 163;
constexpr int kShowFieldNumberShown = 164;
constexpr int kShowFieldComments = 165;
constexpr int kShowFieldCC = 166;
constexpr int kShowFieldCCWithheld = 167;
constexpr int kShowFieldGCC = 168;
constexpr int kShowFieldGCCReserve = 169;
constexpr int kShowFieldPC = 170;
constexpr int kShowFieldPCWithheld = 171;
constexpr int kShowFieldGPC = 172;
constexpr int kShowFieldGPCReserve = 173;
constexpr int kShowFieldBIS = 176;
constexpr int kShowFieldBOS = 190;
constexpr int kShowFieldSponsor = 193;
constexpr int kShowFieldEntryFee = 194;
constexpr int kShowFieldEnteredDate = 195;
constexpr int kShowFieldPrizeMoney = 196;
constexpr int kShowFieldClosingDate = 198;
constexpr int kShowFieldPoints = 199;
constexpr int kShowFieldLocation = 200;
constexpr int kShowFieldShowManager = 201;
constexpr int kShowFieldOrganisingBody = 202;
constexpr int kShowFieldAddedPrizeMoneyAcct = 203;
constexpr int kShowFieldAddedEntryFeeAcct = 204;
constexpr int kShowFieldAddedAppt = 205;
constexpr int kShowFieldBISJudge = 208;
constexpr int kShowFieldSex = 211;
constexpr int kShowFieldType = 212;
constexpr int kShowFieldBV = 222;
constexpr int kShowFieldRBIS = 224;
constexpr int kShowFieldRBV = 226;
constexpr int kShowFieldBISBaby = 228;
constexpr int kShowFieldStatus = 352;
constexpr int kShowFieldKind = 353;
constexpr int kShowFieldShadowPoints = 359;
constexpr int kShowFieldNotes = 5;

// The back-reference link types of the five links (the slot given at registration + 1),
// each the program's own: an animal counts its show records by link type 11, and a
// contact's vet records (14) are not the classes it judged (13).
constexpr int kShowLinkAnimal = 11;
constexpr int kShowLinkJudge = 13;
constexpr int kShowLinkShowManager = 24;
constexpr int kShowLinkOrganisingBody = 25;
constexpr int kShowLinkBISJudge = 28;

constexpr BYTE kShowRecordTypeByte = 0x96;
constexpr BYTE kShowCurrentLayout = 10;
constexpr BYTE kShowFlagByteLimit = 7;
constexpr UINT kGoToShows = 35227;
constexpr UINT kShowIcon = 1556;
constexpr UINT kShowMenu = 203;

// The check bit of the show records check among the document's consistency checks.
constexpr DWORD kShowCheckBit = 0x20;

// The show record's commands: the five related searches, the five related tags, the
// Show Records Wizard and the three advanced data entry commands of the simplified sheet.
constexpr UINT kCmdShowSearchSameAnimal = 35249;
constexpr UINT kCmdShowSearchSameAnimalAndJudge = 35250;
constexpr UINT kCmdShowSearchSameJudge = 35252;
constexpr UINT kCmdShowSearchSameShow = 35253;
constexpr UINT kCmdShowSearchSameShowAndClass = 35254;
constexpr UINT kCmdShowTagSameAnimal = 35255;
constexpr UINT kCmdShowTagSameAnimalAndJudge = 35256;
constexpr UINT kCmdShowTagSameJudge = 35258;
constexpr UINT kCmdShowTagSameShow = 35259;
constexpr UINT kCmdShowTagSameShowAndClass = 35260;
constexpr UINT kCmdShowRecordsWizard = 35302;
constexpr UINT kCmdAdvancedDuplicateRecord = 34467;
constexpr UINT kCmdAdvancedAddRecord = 34468;
constexpr UINT kCmdAdvancedUpdateRecord = 34469;

// The related lists, numbered as the show record's pairs of search and tag commands stand
// in the table of related-records commands (the menus' order).
enum ShowRelatedList {
    kShowRelatedSameAnimal = 0,
    kShowRelatedSameJudge = 1,
    kShowRelatedSameAnimalAndJudge = 2,
    kShowRelatedSameShow = 3,
    kShowRelatedSameShowAndClass = 4,
};

// The option word of the entry sheet. The bits 0x7000000 choose the sheet; 0x2000000 is
// the simplified one. The low 21 bits lock single show and class fields (ShowLockBit).
constexpr DWORD kShowSheetVariantBits = 0x7000000;
constexpr DWORD kShowSheetSimplified = 0x2000000;
enum ShowLockBit : DWORD {
    kShowLockShowName = 0x1,
    kShowLockShowDate = 0x2,
    kShowLockLocation = 0x4,
    kShowLockClosingDate = 0x8,
    kShowLockShowManager = 0x10,
    kShowLockOrganisingBody = 0x20,
    kShowLockBISJudge = 0x80,
    kShowLockClassName = 0x100,
    kShowLockClassNumber = 0x200,
    kShowLockNumberEntered = 0x400,
    kShowLockNumberShown = 0x800,
    kShowLockSponsor = 0x1000,
    kShowLockJudge = 0x2000,
    kShowLockSex = 0x40000,
    kShowLockType = 0x80000,
    kShowLockAnimal = 0x100000,
};
// Every show and class field locked, the animal left free.
constexpr DWORD kShowLockShowAndClass = 0xFFFFF;

// The Record Details sections (form sets).
enum ShowDetailsSet {
    kShowDetailsAdmin = 0,
    kShowDetailsAll = 1,
    kShowDetailsResults = 2,
    kShowDetailsNotes = 3,
    kShowDetailsUserFields = 4,
};
enum ShowLetterSet { kShowLetterBlank = 0, kShowLetterSample = 1 };

// The free texts whose earlier values are offered while typing.
inline constexpr int kShowWordListFields[] = {155, 165, 157, 160, 200, 193, 2, 3, 4, 376, 377};

// The hidden indexes of the related searches and the show check.
constexpr const char* kShowIndexByAnimal = "s-s-all-byanimal";
constexpr const char* kShowIndexByJudge = "s-s-all-byjudge";
constexpr const char* kShowIndexByShowName = "s-s-all-byshowname";

// The show kind; empty until RegisterShowRecordKind has filled it.
CFieldTable& GetShowFieldTable();
CFieldTable* ShowFieldTable();
// Fills the kind once at start-up, after the animal and contact kinds (whose names the
// link aliases take over); later calls change nothing.
void RegisterShowRecordKind();
// The same with the linked kinds given (null: the shell's table of record types).
void RegisterShowRecordKindWith(const CFieldTable* animalKind, const CFieldTable* contactKind);
// The kind with its report and export layouts and its forms: what the table of record
// types calls.
void RegisterShowRecordKindWithForms();
// The report, export and form registrations (show_forms.cpp).
void RegisterShowRecordForms(CFieldTable& table);
// The nine sample show records of a new sample database. A show manager named "0" or
// " " in a sample row leaves the link unset.
void AddSampleShowRecords(CMainDatabaseDoc& doc, CNamedStringMap& terms);

// The awards of a record: the medium names of the award flags set to Yes, in the order
// BIS, RBIS, CC, CCWithheld, GCC, GCCReserve, PC, PCWithheld, GPC, GPCReserve, BOS, BV,
// RBV, BISBaby, then the other awards' text, joined with ", ".
CString GetShowAwardsText(const CRecord& record);
// The Record Details text of a section (ShowDetailsSet) for a document (0) or text (1)
// form; empty for any other section.
CString GetShowDetailsText(int kind, int formSet);
// The letter's text of a form set: the sample letter for "Sample", else empty.
CString GetShowSampleLetter(int formSet);
// The show description of the follow-up records: "Show: <name>, <date>", the date in the
// output date format.
CString MakeShowDescription(const CString& showName, const DateValue& showDate);

// ---- The edit handler (show_edit_handler.cpp) ------------------------------------------

// What the follow-up offers need of the world beyond the show register: the choice of the
// organising body, the entry windows of the offered accounting record and appointment. The
// program's own open the record selector and the entry windows; tests put in theirs.
struct ShowOfferServices {
    // Chooses a contact as organising body: its number, or 0x100000 when none was chosen.
    std::function<DWORD(CRecordRegister& contacts)> chooseOrganisingBody;
    // Shows a record just added to its register (the offered appointment) in its entry
    // window with the creation flags, and keeps or takes it back (FinishNewRecord); TRUE
    // when the user stored it.
    std::function<BOOL(CRecordRegister& reg, CRecord* record, DWORD flags)> showNewRecord;
};
// The services in use; the previous ones are returned. Empty functions fall back to the
// record selection dialog and the record's own entry window.
ShowOfferServices SetShowOfferServices(const ShowOfferServices& services);

class CShowRecordEditHandler : public CRecordEditHandler {
    DECLARE_DYNAMIC(CShowRecordEditHandler)
public:
    explicit CShowRecordEditHandler(CRecordRegister* reg = nullptr) : CRecordEditHandler(reg) { }

    void OnBeginChanges(DWORD stamp) override;
    void OnCommitChanges(DWORD stamp, const CIdList& added, const CIdList& changed) override;
    void OnPropagateChanges(DWORD stamp, const CIdList& added, const CIdList& changed) override;
    void OnRecordAdded(LONG n) override;
    void OnRecordStored(LONG n) override;
    void ListChecks(RecordCheckList& checks) override;
    BOOL RunCheck(CProgressWnd* progress, DWORD selected, CStringArray& problems) override;

    // The show names and class names in use, trimmed and title-cased, sorted with accents
    // ignored; filled from every record when both are empty.
    void FillNameLists();
    void AddNames(LONG n);
    const CStringArray& GetShowNames() const { return m_showNames; }
    const CStringArray& GetClassNames() const { return m_classNames; }

    // The show records check: its problem lines; FALSE when the user cancelled.
    BOOL CheckShowRecords(CProgressWnd* progress, CStringArray& problems);

    // The offers for one record (isNew: from the added list), with the amount marks of
    // a changed record.
    void OfferFollowUps(LONG n, BOOL isNew, BOOL entryFeeChanged, BOOL prizeMoneyChanged);

private:
    void Capture(const CIdList& added, const CIdList& changed);
    BOOL IsHandled(LONG n) const;
    void MarkHandled(LONG n);
    void SetFollowUpFlag(LONG n, int fieldId);
    DWORD ChooseOrganisingBody(LONG n, DWORD payee, BOOL& asked);
    BOOL OfferAmount(LONG n, BOOL isNew, BOOL changed, int amountField, int flagField, const char* word, BOOL income,
                     DWORD& payee, BOOL& asked, const CString& description);

    CStringArray m_showNames;
    CStringArray m_classNames;
    std::vector<LONG> m_handled;
    std::vector<LONG> m_added;
    std::vector<LONG> m_changed;
    std::vector<bool> m_prizeMoneyChanged;
    std::vector<bool> m_entryFeeChanged;
};

// ---- The record ----------------------------------------------------------------------------

class CShowRecord : public CRecord, public CRelatedRecordsSource {
    DECLARE_DYNCREATE(CShowRecord)
public:
    CShowRecord();

    CString GetSummaryTemplate() const override;
    CRecordEditHandler* CreateEditHandler(CRecordRegister* reg) const override;
    // A new record made from another: the three follow-up flags back to No.
    void AfterCopy() override;

    // The entry sheet (entry/show_sheet.cpp).
    CWnd* CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int) override;
    BOOL HasEntryWindow() const override { return TRUE; }

    // "Awards".
    BOOL GetComputedField(const char* name, const CStringArray& options, int flag, CString& out) override;

    // The field lists of the entries of layouts 0 to 9 (show_layouts.cpp).
    CFieldIdList GetLayoutFlagFields(BYTE layout) const override;
    CFieldIdList GetLayoutTextFields(BYTE layout) const override;
    CFieldIdList GetLayoutDateFields(BYTE layout) const override;
    CFieldIdList GetLayoutTimeFields(BYTE layout) const override;
    CFieldIdList GetLayoutCurrencyFields(BYTE layout) const override;
    CFieldIdList GetLayoutLinkFields(BYTE layout) const override;
    CFieldIdList GetLayoutIntFields(BYTE layout) const override;

    // The register's standard list views (show_list_views.cpp).
    void CreateStandardIndexes(CRecordRegister* reg) override;
    // The five related searches (ShowRelatedList).
    BOOL GetRelatedSearch(int kind, CSelectionCriteria* criteria, CRecordIndex*& index, CString* title) const override;
    BOOL GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index, CString& caption) override;

    // The commands and where they appear (show_commands.cpp).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void AppendTypeCommands(CMenu& menu, CContextCommandTable* table) override;
    void AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table) override;
    void AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table) override;
    void AppendDataEntryMenuCommands(CMenu& menu) override;
    void AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;
    void AppendReportMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;

    // The Record Details sections and the sample letter (show_forms.cpp).
    CString GetDetailsFormText(int kind, int formSet, int) const override;
    CString GetDocumentSample(int formKind, int formSet, const char* data) const override;
    CString GetTextFormSample() const override;
};

// The entry window of a show record: the option word as the sheet receives it (the
// simplified bit added when the caller chose no variant and the preference asks for it).
DWORD ShowSheetOptions(DWORD options);
