// The mating record type: one pairing of a father and a mother from the animal register,
// with the dates on which it took place, the fee and costs charged for it and what came of
// it (the litter's date of birth, the numbers born, died and surviving, its registration
// number, birth weights, the mother's diet, the days after which the young may leave). The
// kind's field table is filled once at start-up; the record class answers the store's and
// the user interface's questions about matings.
#pragma once

#include "records/common/record_commands.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "values/dates/date_value.h"

class CMainDatabaseDoc;
class CNamedStringMap;
class CSelectionCriteria;
class CRecordIndex;

// Field ids of the mating type.
constexpr int kMatingFieldStartDate = 126;
constexpr int kMatingFieldEndDate = 127;
constexpr int kMatingFieldDateOfBirth = 128;
constexpr int kMatingFieldFather = 130;
constexpr int kMatingFieldMother = 131;
constexpr int kMatingFieldTag = 132;
constexpr int kMatingFieldFee = 133;
constexpr int kMatingFieldCosts = 134;
constexpr int kMatingFieldReasonForCosts = 135;
constexpr int kMatingFieldLitterRegNo = 136;
constexpr int kMatingFieldNumberLive = 137;
constexpr int kMatingFieldNumberDiedInNesting = 139;
constexpr int kMatingFieldDiet = 140;
constexpr int kMatingFieldAvgBirthWeight = 142;
constexpr int kMatingFieldBirthWeightRange = 143;
constexpr int kMatingFieldReadyIn = 144;
constexpr int kMatingFieldStudFeeDealtWith = 145;
constexpr int kMatingFieldSurvivingMales = 147;
constexpr int kMatingFieldSurvivingFemales = 148;

// The back-reference link types of the two parent links, as the animals count them.
constexpr int kMatingLinkFather = 9;
constexpr int kMatingLinkMother = 10;

constexpr BYTE kMatingRecordTypeByte = 0x95;
constexpr BYTE kMatingCurrentLayout = 4;
constexpr BYTE kMatingFlagByteLimit = 1;

// Creation flags of a new mating's entry sheet: the caller already fixed a parent.
constexpr DWORD kMatingLockFather = 0x1;
constexpr DWORD kMatingLockMother = 0x2;

// The mating commands.
constexpr UINT kCmdMatingLitterMates = 35234;

// The text fields kept through word stores: the reason for costs, the diet and the user
// texts.
inline constexpr int kMatingWordListFields[] = {kMatingFieldReasonForCosts, kMatingFieldDiet, 2, 3, 4, 376, 377};
// The picture of mating lists among the browse buttons' pictures.
constexpr int kMatingListImage = 22;

// The mating kind; empty until RegisterMatingKind has filled it.
CFieldTable& GetMatingFieldTable();
// Fills the mating kind once at start-up, after the animal kind (whose names the father
// and mother aliases take over); later calls change nothing. The kind's fields, aliases,
// title and old layouts are described here; its report and form registrations follow
// separately (RegisterMatingForms), so that the forms can be added to without touching the
// fields.
void RegisterMatingKind();
// The same with the animal kind given (null: the shell's table of record types).
void RegisterMatingKindWith(const CFieldTable* animalKind);
// The three sample matings of a new sample database, their texts expanded against the
// sample terms; the parents are named by name.
void AddSampleMatings(CMainDatabaseDoc& doc, CNamedStringMap& terms);

class CMatingRecord : public CRecord, public CRelatedRecordsSource {
    DECLARE_DYNCREATE(CMatingRecord)
public:
    CMatingRecord();

    // A duplicated mating may offer its stud-fee record again: the flag is set to No.
    void AfterCopy() override;
    // A merge form chosen as "n pages" (page count n - 1) keeps its first n boxes.
    void AdjustMergeForm(CObject* form, int pageCount, int) override;
    // Four indented lines: father, mother, start date, due date.
    CString GetSummaryTemplate() const override;
    // The entry sheet (entry/mating_sheet.cpp).
    CWnd* CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int) override;
    BOOL HasEntryWindow() const override { return TRUE; }

    // The field lists of each group in the entries of layouts 0 to 3 (mating_layouts.cpp);
    // layout 4 and later have none.
    CFieldIdList GetLayoutFlagFields(BYTE layout) const override;
    CFieldIdList GetLayoutTextFields(BYTE layout) const override;
    CFieldIdList GetLayoutDateFields(BYTE layout) const override;
    CFieldIdList GetLayoutTimeFields(BYTE layout) const override;
    CFieldIdList GetLayoutCurrencyFields(BYTE layout) const override;
    CFieldIdList GetLayoutLinkFields(BYTE layout) const override;
    CFieldIdList GetLayoutIntFields(BYTE layout) const override;

    // The register's standard indexes that it does not hold yet (mating_list_views.cpp).
    void CreateStandardIndexes(CRecordRegister* reg) override;
    // The related list of that number (MatingRelatedList).
    BOOL GetRelatedSearch(int kind, CSelectionCriteria* criteria, CRecordIndex*& index,
                          CString* title) const override;
    // The related-records commands' relations: the children, then the matings of the same
    // father, mother and pair, then the trial matings of the same father and mother.
    BOOL GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
                           CString& caption) override;

    // "LitterMate<n>" and "RegLitterMate<n>" lead to the n-th animal of the litter
    // (litter_mates.cpp).
    BOOL RedirectFieldReference(LONG n, CString& reference, LONG* record, CRecordRegister** reg) const override;

    // The "Mating Predictions" forms' text for the form set (predictions/mating_predictions.cpp).
    CString GetPredictionsFormText(int kind, int variant, int further) const override;

    // ---- The texts of the mating's forms (forms/mating_form_texts.cpp). The letter sample
    // of form set 0 ("" for any other); the ancestor and descendants reports titled with
    // the pair; the gene probability and polygenic familial forms of a prospective
    // offspring of the pair.
    CString GetLetterSample(int formKind, int formSet, const char* data) const override;
    CString GetAncestorsFormText(int formKind, int layoutCode, int generations, int formGenerations) const override;
    CString GetDescendantsFormText(int formKind, int layoutCode, int generations,
                                   int formGenerations) const override;
    CString GetGeneProbabilitiesFormText(int formKind, int index, int generations) const override;
    CString GetPolygenicFormText(int formKind, int index, int) const override;
    // The Record Details text of the variant and the pair's breedings form text
    // (forms/mating_record_details.cpp).
    CString GetDetailsFormText(int kind, int variant, int) const override;
    CString GetBreedingsFormText(int formKind, int formSet, int) const override;

    // ---- Computed fields (mating_computed_fields.cpp). Render mode 1 writes dates in the
    // export date format, any other in the output date format.
    BOOL GetComputedField(const char* name, const CStringArray& options, int flag, CString& out) override;
    // The reports about the pair are written in markup.
    BOOL IsComputedFieldMarkup(const char* name) const override;
    // The mother's gestation period in days as typed; the preferred days when there is no
    // mother or her text is not a plain number.
    int GetGestationDays() const;
    // The days of "Ready after" as typed; -1 when empty or not a plain number.
    int GetReadyWhenDays() const;
    CString GetExpectedDateOfBirthText(int renderMode) const;
    CString GetReadyWhenDateText(int renderMode) const;
    CString FormatMatingDates(int renderMode) const;
    CString GetTotalChargeText() const;
    CRecordRegister* GetAnimalRegister() const;
    // The date of a date field; the not-given date when it is not set.
    DateValue GetDateIfSet(int field) const;

    // ---- Commands (commands/mating_commands.cpp) and where they appear
    // (commands/mating_menus.cpp).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The context menu: Litter Mates; the Search, Tag and Linked Records submenus.
    void AppendTypeCommands(CMenu& menu, CContextCommandTable* table) override;
    void AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table) override;
    // The Record menu: the father's and mother's submenus, Search and Linked Records.
    void AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table) override;
    // The Tag menu: the Tag submenu; Tag Ancestors and Tag Descendants under Advanced.
    void AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;
    // The Tools menu: Litter Mates; Gene Probability Analysis under Advanced.
    void AppendReportMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;

    // The parent a link holds; 0x100000 when it is not set.
    DWORD GetParent(int linkField) const;

    // The stud-fee handler (stud_fee_handler.cpp).
    CRecordEditHandler* CreateEditHandler(CRecordRegister* reg) const override;
};
