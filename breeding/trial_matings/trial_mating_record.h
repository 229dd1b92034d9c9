// The trial mating record type: a pairing the breeder is considering, a father and a mother
// from the animal register with notes, the shared user fields and the history fields, and
// nothing else of its own. It is kept so that the pairing can be judged before it happens
// (the coefficients of the prospective offspring, the pair's ancestry, breeding and
// genetics reports), printed as a trial pedigree, and turned into a real mating. The
// kind's field table is filled once at start-up; the record class answers the store's
// and the user interface's questions about trial matings.
#pragma once

#include "records/common/record_commands.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_edit_handler.h"

class CMainDatabaseDoc;
class CNamedStringMap;
class CRecordIndex;
class CSelectionCriteria;

// Field ids of the trial mating type (289 to 297 are kept free for it).
constexpr int kTrialMatingFieldFather = 287;
constexpr int kTrialMatingFieldMother = 288;

// The back-reference link types of the two parent links, as the animals count them.
constexpr int kTrialMatingLinkFather = 18;
constexpr int kTrialMatingLinkMother = 19;

constexpr BYTE kTrialMatingRecordTypeByte = 0x9C;
constexpr BYTE kTrialMatingCurrentLayout = 2;
// Entries of every layout above 0 carry the flag byte.
constexpr BYTE kTrialMatingFlagByteLimit = 0;

// Creation flags of a trial mating's entry sheet: the caller already fixed a parent.
constexpr DWORD kTrialMatingLockFather = 0x1;
constexpr DWORD kTrialMatingLockMother = 0x2;

// The picture of trial mating lists among the browse buttons' pictures.
constexpr int kTrialMatingListImage = 27;
// The user texts keep their earlier values for typing.
inline constexpr int kTrialMatingWordListFields[] = {2, 3, 4, 376, 377};
// A number the type keeps in its table and nothing reads.
constexpr int kTrialMatingTypeSetting = 40;

// The trial mating's own commands.
constexpr UINT kCmdAddMatingWithSameParents = 35303;
constexpr UINT kCmdTrialMatingTagAncestors = 35261;
constexpr UINT kCmdTrialMatingTagDescendants = 35262;
constexpr UINT kCmdTrialMatingGeneProbability = 35289;

// The heading of a trial mating's text forms and the title of its report forms.
extern const char kTrialMatingTextFormTitle[];

// The trial mating kind; empty until RegisterTrialMatingKind has filled it.
CFieldTable& GetTrialMatingFieldTable();
// Fills the kind once at start-up, after the animal kind (whose names the father and
// mother aliases take over); later calls change nothing. Its report and form registrations
// follow separately (trial_mating_forms.h).
void RegisterTrialMatingKind();
// The same with the animal kind given (null: the shell's table of record types).
void RegisterTrialMatingKindWith(const CFieldTable* animalKind);
// The five sample trial matings of a new sample database (two of them the same pair), the
// parents named by the sample terms.
void AddSampleTrialMatings(CMainDatabaseDoc& doc, CNamedStringMap& terms);

// The trial mating register's observer of changes: it keeps nothing of its own, and is a
// class of its own so that the saved register names it.
class CTrialMatingEditHandler : public CRecordEditHandler {
    DECLARE_DYNAMIC(CTrialMatingEditHandler)
public:
    explicit CTrialMatingEditHandler(CRecordRegister* reg = nullptr) : CRecordEditHandler(reg) { }
};

class CTrialMatingRecord : public CRecord, public CRelatedRecordsSource {
    DECLARE_DYNCREATE(CTrialMatingRecord)
public:
    CTrialMatingRecord();

    // Three indented lines: father, mother, the father's date of birth.
    CString GetSummaryTemplate() const override;
    // The entry sheet (trial_mating_sheet.cpp).
    CWnd* CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int) override;
    BOOL HasEntryWindow() const override { return TRUE; }
    CRecordEditHandler* CreateEditHandler(CRecordRegister* reg) const override;

    // The field lists of each group in the entries of layouts 0 and 1
    // (trial_mating_layouts.cpp); layout 2 and later have none.
    CFieldIdList GetLayoutFlagFields(BYTE layout) const override;
    CFieldIdList GetLayoutTextFields(BYTE layout) const override;
    CFieldIdList GetLayoutDateFields(BYTE layout) const override;
    CFieldIdList GetLayoutTimeFields(BYTE layout) const override;
    CFieldIdList GetLayoutCurrencyFields(BYTE layout) const override;
    CFieldIdList GetLayoutLinkFields(BYTE layout) const override;
    CFieldIdList GetLayoutIntFields(BYTE layout) const override;

    // ---- Computed fields (trial_mating_computed_fields.cpp): the reports about the pair
    // and the coefficients of their prospective offspring.
    BOOL GetComputedField(const char* name, const CStringArray& options, int flag, CString& out) override;
    BOOL IsComputedFieldMarkup(const char* name) const override;
    CRecordRegister* GetAnimalRegister() const;

    // ---- List views and related lists (trial_mating_list_views.cpp).
    void CreateStandardIndexes(CRecordRegister* reg) override;
    BOOL GetRelatedSearch(int kind, CSelectionCriteria* criteria, CRecordIndex*& index, CString* title) const override;
    // The related-records commands' relations, numbered as the related lists: the pair's
    // matings, the father's and the mother's matings, the father's and the mother's trial
    // matings.
    BOOL GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index, CString& caption) override;

    // ---- The texts of the trial mating's forms (trial_mating_form_texts.cpp).
    CString GetDetailsFormText(int kind, int formSet, int) const override;
    CString GetDocumentSample(int formKind, int formSet, const char* data) const override;
    CString GetAncestorsFormText(int formKind, int layoutCode, int generations, int formGenerations) const override;
    CString GetDescendantsFormText(int formKind, int layoutCode, int generations, int formGenerations) const override;
    CString GetBreedingsFormText(int formKind, int formSet, int) const override;
    CString GetPredictionsFormText(int kind, int variant, int further) const override;
    CString GetGeneProbabilitiesFormText(int formKind, int index, int generations) const override;
    CString GetPolygenicFormText(int formKind, int index, int) const override;

    // ---- Commands (trial_mating_commands.cpp) and where they appear
    // (trial_mating_menus.cpp).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The context menu: Add Mating With Same Parents; the Search, Tag and Linked Records
    // submenus.
    void AppendTypeCommands(CMenu& menu, CContextCommandTable* table) override;
    void AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table) override;
    // The Record menu: the father's and mother's submenus, Search and Linked Records.
    void AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table) override;
    // The Tag menu: the Tag submenu; Tag Ancestors and Tag Descendants under Advanced.
    void AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;
    // The Tools menu: nothing of its own; Gene Probability Analysis under Advanced.
    void AppendReportMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;

    // The parent a link holds; 0x100000 when it is not set.
    DWORD GetParent(int linkField) const;
};
