// The record object: one record of one record type held in memory, with its field values
// by field id and value variant, its back-reference words and, while it is being changed,
// the values from before the change. One subclass per record type; the register asks the
// type-level questions of its prototype record.
#pragma once

#include "core/containers/owning_array.h"
#include "core/containers/slab_pool.h"
#include "core/text/byte_buffer.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/windows/wnd.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/records/field_slots.h"
#include "store/registers/context_command_table.h"

#include <map>
#include <vector>

class CIdList;
class CRecordNumberArray;
class CRecordCluster;
class CRecordRegister;
class CRecordEditHandler;
class CSelectionCriteria;
class CRecordIndex;
class CDatabaseDoc;
class CMenu;
class CMenuEx;
class CMapStringToString;
class CDWordArray;
class CStringArray;
class CZedeImportContext;
class CZedeRecordValues;
class CZedeWriter;
struct ZedeFieldEntry;
struct ZedeReadElement;

// Value variants of every read.
enum ValueVariant {
    VariantCurrent = 0,   // the present values
    VariantPreEdit = 1,   // as when the open edit began
    VariantSecond = 2,    // as when first opened for change in the open transaction
};

// Fields stamped with the creation and last-update date and time.
constexpr int kFieldDateEntered = 436;
constexpr int kFieldTimeEntered = 437;
constexpr int kFieldDateUpdated = 438;
constexpr int kFieldTimeUpdated = 439;
// The record's history of changes, kept when the preference asks for it.
constexpr int kFieldHistory = 463;

// Commands of a record's context menu.
constexpr UINT kCmdDuplicateRecord = 33210;
constexpr UINT kCmdAddRecord = 33211;
constexpr UINT kCmdDeleteRecord = 33215;
constexpr UINT kCmdUpdateRecordKey = 33229;
constexpr UINT kCmdTagRecordKey = 33241;
constexpr UINT kCmdGoToRecord = 33220;
constexpr UINT kCmdUpdateRecord = 33230;
constexpr UINT kCmdTagRecord = 33244;
constexpr UINT kCmdSearch = 33224;
constexpr UINT kCmdSearchAndTag = 33237;
constexpr UINT kCmdLinkedRecords = 33196;
// The user's own yes/no fields.
constexpr int kFirstUserFlagField = 383;
constexpr int kLastUserFlagField = 387;

// Appends a command item that shows the command's own menu text. The user interface
// installs its owner-drawn menus' version; without one, a plain item with the command's
// text is appended.
using RecordMenuCommandAppender = void (*)(CMenu& menu, UINT commandId);
RecordMenuCommandAppender SetRecordMenuCommandAppender(RecordMenuCommandAppender appender);
void AppendRecordMenuCommand(CMenu& menu, UINT commandId);

class CRecord : public CCmdTarget {
    DECLARE_DYNAMIC(CRecord)
public:
    CRecord();
    ~CRecord() override;
    CRecord(const CRecord&) = delete;
    CRecord& operator=(const CRecord&) = delete;

    // A register unpacks and drops records by the thousand: record objects come from the
    // small-object pools, as their value objects do (see core/containers/slab_pool.h).
    static void* operator new(std::size_t bytes) { return SmallObjectAllocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { SmallObjectFree(p, bytes); }

    // Gives the current values one empty slot per field of the field table.
    void InitFieldSlots();
    // The slot of a field id, -1 for an id the type does not have.
    int GetFieldSlot(int id) const;

    // --- Field access by field id and variant. A foreign id reads as not set and is
    // never stored.
    CFieldValue* GetField(int id, int variant = VariantCurrent);
    CFieldValue* PeekField(int id, int variant = VariantCurrent) const
    {
        // The current values are read most: their slot is the field's place in the table.
        if (variant == VariantCurrent && m_pFieldTable)
            return m_values.GetAt(m_pFieldTable->m_fieldIds.IndexOf(id));
        return const_cast<CRecord*>(this)->LookUp(id, variant, false);
    }
    BOOL IsFieldNotSet(int id, int variant = VariantCurrent) const;
    CFieldValue* GetFieldForChange(int id);
    // Takes the value object itself into its empty field (the value's field id) of a record
    // that is not open for editing, in place of a copy: TRUE when it did, the record then
    // owning the value. FALSE leaves the value with the caller and the record as it was: a
    // field that holds a value already (a copy into it costs less), a field the type keeps
    // no value of, or a value of another kind or class than the type makes for the field.
    // slotSteps: the type's steps by slot (m_pFieldTable->GetSlotSteps()) when the caller
    // holds them, as one that fills a new record with many values does; null: looked up.
    BOOL AdoptFieldValue(CFieldValue* value, const CFieldTable::FieldDecodeStep* slotSteps = nullptr);
    // Hands the field's value object over to the caller, the field then holding none; null
    // when it holds none.
    CFieldValue* ReleaseFieldValue(int id);
    CString GetFieldText(int id, int variant = VariantCurrent);
    // The amount's packed word and given word.
    CurrencyValue GetFieldPair(int id, int variant = VariantCurrent);
    DateValue GetDateFieldValue(int id, int variant = VariantCurrent);

    CString GetTextOr(int id, const char* defaultText, int variant = VariantCurrent) const;
    const char* GetTextPtrOr(int id, const char* defaultText, int variant = VariantCurrent) const;
    DateValue GetDateOr(int id, const DateValue& defaultDate, int variant = VariantCurrent) const;
    LONG GetTimeOr(int id, LONG defaultMinutes, int variant = VariantCurrent) const;
    CurrencyValue GetCurrencyOr(int id, const CurrencyValue& defaultAmount, int variant = VariantCurrent) const;
    LONG GetIntOr(int id, LONG defaultValue, int variant = VariantCurrent) const;

    // --- Setters, on the current values; each saves the pre-edit value first.
    void SetText(int id, const char* text);
    void SetTextField(int id, const char* text);
    void SetTextFieldString(int id, const CString& text);
    // The text with its term placeholders ("~Term~") expanded.
    void SetTextWithTerms(int id, const char* text);
    void SetFlag(int id, LONG value, LONG notSetValue);
    void SetFlagField(int id, LONG value);
    // slotSteps as for AdoptFieldValue.
    void SetLink(int id, DWORD record, const CFieldTable::FieldDecodeStep* slotSteps = nullptr);
    void SetDate(int id, const DateValue& date);
    void SetTime(int id, LONG minutes);
    void SetCurrency(int id, const CurrencyValue& amount);
    void SetInt(int id, LONG value);
    void ClearField(int id);
    void ClearAllFields();

    void StampEntered();
    void StampLastUpdated();

    // The back-references of this record whose link type (bits 24-29) is in the list.
    DWORD CountBackReferences(const std::vector<int>& linkTypes) const;

    // --- Back-references: one word per link that points to this record, naming the
    // referring record (bits 0-19), its register's position (bits 20-23) and the link type
    // (bits 24-29); a zero word is a free place, reused before the buffer grows.
    static constexpr int kBackRefAdd = 1;
    static constexpr int kBackRefRemove = 2;
    static constexpr DWORD kNoRecord = 0x100000;
    // The referring record numbers of one link type (or of either of two), in buffer
    // order; the array is emptied first. The result is the array's count.
    DWORD GetBackReferences(int linkType, CRecordNumberArray& out) const;
    DWORD GetBackReferencesOfTwo(int linkTypeA, int linkTypeB, CRecordNumberArray& out) const;
    // Key (register position * 64 + link type) to the number of such words; emptied first.
    void CountBackReferencesByKind(std::map<int, DWORD>& counts) const;
    // Adds (kBackRefAdd) or removes (kBackRefRemove) this record's word in record t of
    // the target register. Removing a word that is not there changes nothing.
    void ChangeBackReference(CRecordRegister* target, DWORD t, int linkType, int operation);
    // The same for every link of this record that is set.
    void UpdateLinkBackReferences(int operation);
    // UpdateLinkBackReferences(kBackRefAdd) for every record of reg in the list, in its
    // order, each target receiving its words in the same order. A packed record's links
    // are read from its entry without unpacking it, and the targets are visited one after
    // the other (the records added in the open transaction packed again as they are done)
    // rather than in the order the links name them.
    static void AddLinkBackReferences(CRecordRegister& reg, const CIdList& records);
    // When this record's link of that type points to the old target: re-points it to the
    // new one (which receives the back-reference) or clears it (kNoRecord, or the record
    // itself for a link to its own type). True when the link pointed to the old target.
    BOOL RelinkField(CRecordRegister* oldRegister, DWORD oldTarget, int linkType, DWORD newTarget);
    // Re-points, clears or (kNoRecord and a cascade link) deletes every record that links
    // here, then drops the back-references.
    void RelinkReferrers(DWORD newTarget);
    // Puts every referring record into its register's set of records to re-index.
    void MarkReferrersForReindex();
    // The words themselves, zeros included.
    DWORD GetBackRefWordCount() const { return m_backRefs.m_nLength / 4; }
    DWORD GetBackRefWord(DWORD i) const;

    // --- Checks before a record is kept; each gives its message, empty when it passes,
    // and changes nothing. The required fields that are not set go to missing (emptied
    // first) when given.
    CString CheckRequiredFields(CString& message, CFieldIdList* missing);
    // Another record of the type that agrees on every unique field, found through the
    // register's "d-uniq" index; its number (kNoRecord when none) goes to clash.
    CString CheckUniqueFields(CString& message, LONG* clash);

    // --- Commands and context menus. The record answers Go To Record, Update Record and
    // Tag Record (kCmdGoToRecord, kCmdUpdateRecord, kCmdTagRecord) itself.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The menu for a linked record. Flags: 1 captions naming the record, 2 Go To, 4 the
    // standard record commands, 8 Tag, 16 the type's commands, 32 the associated menus;
    // Update always.
    void BuildContextMenu(CMenuEx& menu, CContextCommandTable* table, DWORD flags);
    void AppendStandardRecordCommands(CMenu& menu, CContextCommandTable* table);
    // The popups of commands for associated records: ids in order, 0 a separator, -1 the end.
    void AppendAddAssociatedMenu(CMenuEx& menu, CContextCommandTable* table, const std::vector<int>& commands);
    void AppendSearchAssociatedMenu(CMenuEx& menu, CContextCommandTable* table, const std::vector<int>& commands);
    void AppendTagAssociatedMenu(CMenuEx& menu, CContextCommandTable* table, const std::vector<int>& commands);
    void AppendLinkedRecordsMenu(CMenuEx& menu, CMenuEx* popup);
    // One submenu per pair of link fields (f1 of this type, f2 0 or a link of the type f1
    // points to; f1 0 is a separator) for the record the links lead to.
    void AppendAssociatedRecordsMenu(CMenuEx& popup, CContextCommandTable* table, int count, const DWORD* pairs);
    // The entry of a new record of the record type with that number whose link field points
    // here; true when it was added.
    BOOL AddAssociatedRecord(int reg, int linkFieldId, DWORD options, const char* title, CWnd* parent);
    // The number of records that a counted field counts, as text; empty for none.
    CString FormatAssociatedCount(int countedFieldId);
    // The base computed fields: "UserAttributes"; any other name reads "!name".
    virtual CString GetComputedFieldText(const char* name, int, int);
    // The medium names of the set yes/no fields among ids, a final "?" dropped, joined with ", ".
    CString FormatUserAttributes(const std::vector<int>& ids);
    CString GetTitle();

    // --- The packed entry (field bytes only; the cluster keeps the back-references).
    // Appends the field bytes of the current layout.
    void PackEntry(const CRecordRegister* reg, CGrowBuffer& out) const;
    // Appends the field bytes as an earlier version wrote them in an older layout (the
    // fields that layout lacks left out). The program only ever writes the current layout;
    // this makes the entries of older files for the checks of the readers.
    void PackEntryInLayout(const CRecordRegister* reg, BYTE layout, CGrowBuffer& out) const;
    // Decodes field bytes into the record; true only when every group decodes and the
    // bytes are used exactly.
    BOOL UnpackEntry(const CRecordRegister* reg, const BYTE* data, DWORD length);
    // One field decoded from field bytes, as a new value the caller owns; null on damage
    // or when no group of the entry's layout holds the field.
    CFieldValue* UnpackField(const CRecordRegister* reg, const BYTE* data, DWORD length, int id) const;
    // The list of a group for a layout version: the field table's for the current
    // layout, else the layout operation's, filled into scratch.
    const CFieldIdList& GetLayoutFields(int group, BYTE layout, CFieldIdList& scratch) const;

    // --- Virtual operations of the record types.
    virtual CRecord* Clone() const;
    virtual void CopyFrom(const CRecord& other);
    virtual void InitNewRecord(const COwningPtrArray& values, DWORD flags);
    virtual void GetInitialisedFieldIds(DWORD flags, CFieldIdList& ids) const;
    // Whether the record can be named by a link whose linked records are made with these
    // flags (a link field's creation value: the father's place wants a male animal). FALSE
    // with the reason, in a few words about the record ("it is Female"), when it cannot.
    virtual BOOL CanTakeLinkRole(DWORD /*flags*/, CString* /*why*/) const { return TRUE; }
    virtual void AfterCopy() {}
    virtual int GetMaskFieldId(int /*id*/) const { return 0; }
    // The window in which the record is added or changed, or null when the type has none.
    // A type that makes one also answers HasEntryWindow, so that the commands that would
    // open it are greyed rather than doing nothing.
    virtual CWnd* CreateEntryWindow(BOOL /*isNew*/, DWORD /*options*/, const char* /*title*/, CWnd* /*parent*/, int)
    {
        return nullptr;
    }
    virtual BOOL HasEntryWindow() const { return FALSE; }
    virtual void AddSampleRecords(CDatabaseDoc* /*doc*/, const CMapStringToString* /*terms*/) {}
    // The built-in form texts of the type; empty when it has none.
    virtual CString GetDetailsFormText(int /*kind*/, int, int) const { return CString(); }
    virtual CString GetPredictionsFormText(int, int, int) const { return CString(); }
    virtual CString GetGeneProbabilitiesFormText(int, int, int) const { return CString(); }
    virtual CString GetPolygenicFormText(int, int, int) const { return CString(); }
    virtual CString GetSampleFormText() const { return CString(); }
    virtual CString GetSecondSampleFormText() const { return CString(); }
    // A few lines of a text form's content with field placeholders, which a new custom text
    // form shows once as written and once filled from the current record.
    virtual CString GetTextFormSample() const { return CString(); }
    // The starting body of a letter-style form (form kind, form-set index, the caller's
    // data): an agreement or invoice text, and a sample letter. Empty unless the type has one.
    virtual CString GetDocumentSample(int /*formKind*/, int /*formSet*/, const char* /*data*/) const
    {
        return CString();
    }
    virtual CString GetLetterSample(int /*formKind*/, int /*formSet*/, const char* /*data*/) const
    {
        return CString();
    }
    virtual CString GetAncestorsFormText(int, int, int, int) const { return CString(); }
    virtual CString GetDescendantsFormText(int, int, int, int) const { return CString(); }
    virtual CString GetBreedingsFormText(int, int, int) const { return CString(); }
    virtual CString GetRelatedAnimalsFormText(int, int, int) const { return CString(); }
    virtual void AdjustMergeForm(CObject* /*form*/, int /*pageCount*/, int) {}
    // Appends to the criteria a condition on the link field that holds for the records
    // linking to this record; FALSE, the criteria unchanged, when the type cannot.
    virtual BOOL AddLinkMatch(CSelectionCriteria* /*criteria*/, int /*linkFieldId*/) const { return FALSE; }
    // The search of the type's related list of that kind: the criteria filled, the index
    // (owned by its register) to search and, when asked for, the search's title. FALSE when
    // there is nothing to search (the data it needs is missing, or the index is not there).
    virtual BOOL GetRelatedSearch(int /*kind*/, CSelectionCriteria* /*criteria*/, CRecordIndex*& index,
                                  CString* title) const
    {
        index = nullptr;
        if (title)
            title->Empty();
        return FALSE;
    }
    // The body of a record's context menu: the type's commands, the associated-record
    // menus, then the standard record commands.
    virtual void AppendRecordCommands(CMenu& menu, CContextCommandTable* table);
    // Type-wide items after a record's own items.
    virtual void AppendTypeContextCommands(CMenu& /*menu*/) {}
    virtual void AppendTypeCommands(CMenu& /*menu*/, CContextCommandTable* /*table*/) {}
    virtual void AppendAssociatedMenus(CMenu& /*menu*/, CContextCommandTable* /*table*/) {}
    virtual void GetBackReferenceLinkTypes(int /*id*/, std::vector<int>& linkTypes) const { linkTypes.clear(); }
    // The type's commands and submenus in the record list's Record and Tag menus.
    virtual void AppendRecordMenuCommands(CMenu& /*recordMenu*/, CMenu* /*analysisMenu*/, int) {}
    virtual void AppendRecordMenuSubmenus(CMenu& /*menu*/, int, int, CContextCommandTable* /*table*/) {}
    // The type's items at the end of the Record menu's "More Data Entry Options" submenu.
    virtual void AppendDataEntryMenuCommands(CMenu& /*menu*/) { }
    virtual void AppendTagMenuCommands(CMenu& /*menu*/, CMenu& /*tagMenu*/, CContextCommandTable* /*table*/) {}
    // The type's report commands in the record list's Tools menu and its "Advanced" submenu.
    virtual void AppendReportMenuCommands(CMenu& /*menu*/, CMenu& /*advanced*/, CContextCommandTable* /*table*/) {}
    virtual CString GetSummaryTemplate() const { return CString(); }
    // --- Running balances printed in reports (the accounts keep them). A type that keeps
    // none answers -1 and 0; kinds run from 0 to GetMaxBalanceKind. The state is
    // GetBalanceStateSize bytes the report holds while it prints.
    virtual int GetMaxBalanceKind() const { return -1; }
    virtual int GetBalanceStateSize() const { return 0; }
    // Sets the state to record n's amount of the kind.
    virtual void StartBalance(int /*kind*/, BYTE* /*state*/, CRecordRegister* /*reg*/, LONG /*n*/) {}
    // Adds record n's amount of the kind to the previous state.
    virtual void AddToBalance(int /*kind*/, const BYTE* /*previous*/, BYTE* /*state*/, CRecordRegister* /*reg*/,
                              LONG /*n*/)
    {
    }
    virtual CString GetBalanceHeading(int /*kind*/) const { return CString(); }
    virtual CString FormatBalance(int /*kind*/, const BYTE* /*state*/, CRecordRegister* /*reg*/) const
    {
        return CString();
    }
    // The numbered fields of the exchange format: per field its number, its id, an extra
    // word and two names. With user fields, the five user fields of each kind come first.
    virtual void GetExchangeFields(CDWordArray& numbers, CDWordArray& ids, CDWordArray& extra, CStringArray& names,
                                   CStringArray& names2, BOOL withUserFields) const;
    // ---- The XML exchange format (store/records/zede_exchange.h), for the types that take
    // part in it. The exchanged fields: the common ones (the user fields when asked, the
    // source and the two date stamps), then the type's own.
    virtual void GetZedeFieldMap(std::vector<ZedeFieldEntry>& map, BOOL withUserFields) const;
    // The table's definitions of the values the map cannot express; FALSE at the first line
    // that could not be written.
    virtual BOOL WriteZedeFieldDefinitions(CZedeWriter& /*writer*/) const { return TRUE; }
    // This record's values that the map cannot express, after its mapped ones.
    virtual BOOL WriteZedeFieldValues(CZedeWriter& /*writer*/) { return TRUE; }
    // Reads those values back from the elements of one record (document order) into the
    // import record; FALSE drops the record.
    virtual BOOL ReadZedeFieldValues(CZedeImportContext& /*context*/, CZedeRecordValues& /*values*/,
                                     const std::vector<ZedeReadElement>& /*elements*/) const
    {
        return TRUE;
    }
    virtual void OnAdded(DWORD /*stamp*/) {}
    virtual void OnStored(DWORD /*stamp*/) {}
    // The type's observer of record changes, made at every register reset.
    virtual CRecordEditHandler* CreateEditHandler(CRecordRegister* reg) const;
    virtual BOOL RunBackgroundCheck(CRecordRegister* /*reg*/, int) { return FALSE; }
    virtual CFieldIdList GetLayoutFlagFields(BYTE /*layout*/) const { return {}; }
    virtual CFieldIdList GetLayoutTextFields(BYTE /*layout*/) const { return {}; }
    virtual CFieldIdList GetLayoutDateFields(BYTE /*layout*/) const { return {}; }
    virtual CFieldIdList GetLayoutTimeFields(BYTE /*layout*/) const { return {}; }
    virtual CFieldIdList GetLayoutCurrencyFields(BYTE /*layout*/) const { return {}; }
    virtual CFieldIdList GetLayoutLinkFields(BYTE /*layout*/) const { return {}; }
    virtual CFieldIdList GetLayoutIntFields(BYTE /*layout*/) const { return {}; }
    virtual void RebuildLookupIndexes(int, int) {}
    // Resolves a related-record name at the start of a field reference.
    virtual BOOL ResolveRecordReference(const char* /*text*/, int /*position*/, LONG* /*record*/,
                                        DWORD* /*registerFlags*/) const
    {
        return FALSE;
    }
    virtual void GetListRowColour(CRecordRegister* /*reg*/, LONG /*record*/, int, COLORREF& /*colour*/, int) const {}
    // The type's record detail pages for a register.
    virtual void AddDetailPages(CRecordRegister* /*reg*/) {}
    // Adds to the register the type's standard indexes that it does not hold yet (a new
    // database, or one just opened); the base type has none.
    virtual void CreateStandardIndexes(CRecordRegister* /*reg*/) {}
    virtual void RecomputeDerivedFields() {}
    // The text of a computed field that a field reference names; false when the type has
    // no field of that name.
    virtual BOOL GetComputedField(const char* /*name*/, const CStringArray& /*options*/, int /*flag*/,
                                  CString& /*out*/)
    {
        return FALSE;
    }
    // Whether the computed field of that name is written in markup by design (a report):
    // its text then goes into a markup text as it stands. The base type's are plain text.
    virtual BOOL IsComputedFieldMarkup(const char* /*name*/) const { return FALSE; }
    // A computed field that needs nothing of record n but its number (the animal's
    // inbreeding, which the register's linkage table works out), answered by the type's
    // prototype without record n being unpacked: a list column or a pass over every
    // record then makes no record objects. FALSE for every other name.
    virtual BOOL GetComputedFieldOfNumber(CRecordRegister* /*reg*/, LONG /*n*/, const char* /*name*/,
                                          const CStringArray& /*options*/, int /*flag*/, CString& /*out*/)
    {
        return FALSE;
    }
    // Whether a field reference of record n leads to another record (a litter mate, say):
    // then the record (kNoRecord when there is none) and its register, with the reference
    // moved past the part that led there. The base type leads nowhere.
    virtual BOOL RedirectFieldReference(LONG /*n*/, CString& /*reference*/, LONG* /*record*/,
                                        CRecordRegister** /*reg*/) const
    {
        return FALSE;
    }
    // Stores the configured default text or yes/no default in each unset field; true when
    // anything was set.
    virtual BOOL ApplyFieldDefaults();

    CRecordCluster* m_pCluster = nullptr;
    CRecordRegister* m_pRegister = nullptr;
    CGrowBuffer m_backRefs;
    DWORD m_nBackRefs = 0;
    LONG m_nRecordNumber = -1;
    const CFieldTable* m_pFieldTable = nullptr;
    // The current values, one slot per field of the table, only the held ones stored.
    CFieldSlots m_values;
    BOOL m_bEditing = 0;
    // The values from before the open edit, one per field changed in it.
    COwningPtrArray m_preEditValues;
    // The values as when first opened for change in the open transaction: no slots while
    // there are none.
    CFieldSlots m_secondValues;
    WORD m_wSlotWord = 0;

private:
    CFieldValue* LookUp(int id, int variant, bool create);
    const CFieldValue* LookUpConst(int id, int variant) const;
    // The saving rule: the first change of a field in an open edit keeps a clone of the
    // value from before it.
    void SaveBeforeChange(int id);
    CFieldValue* PrepareChange(int id);
    // The same, a new value made from the slot steps, which are looked up into slotSteps
    // when it is null and a value must be made: changes of several fields in a row share
    // one look-up.
    CFieldValue* PrepareChange(int id, const CFieldTable::FieldDecodeStep*& slotSteps);
    void MarkNotSet(int id);
    void Stamp(int dateId, int timeId);
};

// A holder of one record object, unpacked when needed; it does not own the record.
class CRecordRef {
public:
    CRecordRef() = default;
    CRecordRef(CRecordRegister* reg, LONG recordNumber);
    void Reset() { m_pRecord = nullptr; }
    CRecord* operator->() const { return m_pRecord; }
    CRecord* Get() const { return m_pRecord; }

    CRecord* m_pRecord = nullptr;
};
