// The table of all records of one record type in a database: the clusters of packed
// records, the map of allocated record numbers, the tag set, the change lists, the token
// stores of tokenised text fields and the register's own settings.
#pragma once

#include "core/containers/bit_array.h"
#include "core/containers/token_store.h"
#include "platform/base/cstring.h"
#include "platform/base/exceptions.h"
#include "platform/base/object.h"
#include "platform/base/types.h"
#include "platform/windows/wnd.h"
#include "store/fields/field_id_list.h"
#include "store/indexes/index_definition.h"
#include "store/records/record_bitset.h"
#include "store/records/record_number_array.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class CArchive;
class CFile;
class CKeptFile;
class CRegisterSet;
class CDeferRedraw;
class CProgressWnd;
class CStringArray;
class COwningPtrArray;
class CFieldTable;
class CFieldValue;
class CRecord;
class CRecordCluster;
struct CSavedClusters;
class CRecordEditHandler;
class CRecordIndex;
class CIndexCriteria;
class CIndexSortOrder;
class CSortKeyArray;
class CColumnDefList;
// A bit of the flag of ExpandRecordTemplate and FormatFieldReference: the values go into a
// markup text. The other bits are the renderings' own (1: an export).
constexpr int kExpandForMarkup = 0x100;

class CRecordRegister;

class CFieldRef;
class CFieldReplace;
class CMenu;
class CContextCommandTable;

// The parts of a register's saved form that belong to the subsystems above the record
// store: its indexes, the last search, the saved searches and the item lists. The
// document installs one implementation for all its registers.
class CRegisterPartsPersistence {
public:
    virtual ~CRegisterPartsPersistence() = default;
    // The u16 index count and the indexes.
    virtual void SerializeIndexes(CArchive& ar, CRecordRegister& reg) = 0;
    // The last search criteria and the optional last search condition.
    virtual void SerializeLastSearch(CArchive& ar, CRecordRegister& reg) = 0;
    // The two counted lists of saved searches (format versions 3 and later).
    virtual void SerializeSavedSearches(CArchive& ar, CRecordRegister& reg) = 0;
    // The item lists after the flag byte: the u16 count (none for format version 0,
    // which holds five lists) and each list.
    virtual void SerializeItemLists(CArchive& ar, CRecordRegister& reg, WORD version) = 0;
    // Empties what the register keeps of these parts.
    virtual void ResetParts(CRecordRegister& reg) = 0;
    // After the document was opened or created: the item lists add their standard items
    // and the cache of form types is cleared.
    virtual void AfterOpen(CRecordRegister& /*reg*/) {}
    // True while the register's document defers redrawing (no commands reach records).
    virtual BOOL IsRedrawDeferred(const CRecordRegister& /*reg*/) const { return FALSE; }
    // A sort order of the layer's own class holding clones of the keys, and criteria that
    // take every record, for the indexes the store builds itself; null where the layer
    // makes none.
    virtual std::unique_ptr<CIndexSortOrder> MakeSortOrder(const CSortKeyArray& /*keys*/) const { return nullptr; }
    virtual std::unique_ptr<CIndexCriteria> MakeEveryRecordCriteria() const { return nullptr; }
    // The definition text of the register's own form of a kind (0 document, 1 text, 2
    // HTML) and name, from the second set of its form lists; false when it has none.
    virtual BOOL LookupFormText(CRecordRegister& /*reg*/, int /*kind*/, const char* /*name*/, CString& /*text*/) const
    {
        return FALSE;
    }
};

// Installs the implementation (none by default); returns the previous one.
CRegisterPartsPersistence* SetRegisterPartsPersistence(CRegisterPartsPersistence* parts);
CRegisterPartsPersistence* GetRegisterPartsPersistence();

// The register's trim marks: the preference "MaxCacheSize" times 1000 when positive,
// else by the machine's performance tier; the low mark is half the high one.
void GetRecordCacheLimits(int maxCacheSize, int performanceTier, LONG* highWater, LONG* lowWater);

// Lets the user choose a record of a register, for example the record that takes over
// the links of a record being removed. The record lists implement it with their record
// selection dialog.
class CRecordChooser {
public:
    virtual ~CRecordChooser() = default;
    // True with *chosen set when the user chose a record other than excluded.
    virtual BOOL ChooseReplacement(CWnd* parent, CRecordRegister& reg, LONG excluded, const char* caption,
                                   const char* prompt, LONG* chosen) = 0;
};

// What a layer above the store keeps with each register (its searches); made by that
// layer on first use, owned by the register and emptied when the register is reset.
class CRegisterAttachment {
public:
    virtual ~CRegisterAttachment() = default;
    virtual void Reset() = 0;
};

// The attachment of class T in a register's slot, made there on first use.
template <typename T> T& AttachmentIn(std::unique_ptr<CRegisterAttachment>& slot)
{
    auto* attached = dynamic_cast<T*>(slot.get());
    if (!attached) {
        auto made = std::make_unique<T>();
        attached = made.get();
        slot = std::move(made);
    }
    return *attached;
}

// A record the register will not keep, with the reason the user is shown. Thrown before
// anything changes: the record stays as it was.
class CRecordRefusedException : public CException {
    DECLARE_DYNAMIC(CRecordRefusedException)
public:
    explicit CRecordRefusedException(const CString& message = CString()) : m_strMessage(message) {}
    BOOL GetErrorMessage(char* buf, UINT max, UINT* helpId = nullptr) const override;

    CString m_strMessage;
};

class CRecordRegister : public CObject {
    DECLARE_DYNAMIC(CRecordRegister)
public:
    CRecordRegister();
    ~CRecordRegister() override;
    CRecordRegister(const CRecordRegister&) = delete;
    CRecordRegister& operator=(const CRecordRegister&) = delete;

    // Attaches the register to its record type; the result is the register's position.
    // Without a document the position is 0.
    int Attach(CRegisterSet* doc, const CFieldTable* table, int position = 0);
    void Reset();

    CRecord* GetRecord(LONG n);
    CRecord* PeekRecord(LONG n) const;
    // Field id f of record n straight from its packed entry, as a new value (or decoded into
    // `into`, see UnpackFieldAt, and returned); null on damage.
    CFieldValue* GetPackedField(LONG n, int fieldId, CFieldValue* into = nullptr) const;
    DWORD CountBackReferences(LONG n, const std::vector<int>& linkTypes) const;
    // Operation 0 replaces the slot's record object (the old one is returned), 1 inserts a
    // new record, 2 takes the record object out of its slot (and returns it).
    CRecord* PlaceRecord(int operation, LONG n, CRecord* record);
    // Releases n when it is a number in use; an out-of-range or free number changes
    // nothing. True when n was released.
    BOOL FreeRecordNumber(LONG n);
    // Takes a new number from the allocation map: -1 when every number is in use.
    LONG AllocateRecordNumber();
    // A new record object of the type, numbered n, registered here, not in a cluster.
    CRecord* CreateRecordObject(LONG n) const;
    // Whether records of the type have a window to be added or changed in.
    BOOL HasEntryWindow() const;
    // Adds a new record of the type with the next free number: the record object is made,
    // given the type's defaults and placed into its slot. Null when no number is free.
    CRecord* AddNewRecord();

    // Record n's value of the field: the unpacked record's own value, or one decoded from the
    // packed entry, which ref then owns, or (given into, a value of the field's kind that a
    // pass over many records keeps) decodes into `into`, which ref then refers to.
    CFieldValue* GetRecordField(CFieldRef& ref, LONG n, int fieldId, int variant, CFieldValue* into = nullptr);
    // The dictionary of a tokenised text field; null for other fields.
    CTokenStore* GetTokenStore(int fieldId) const;
    // The cluster of records 32*clusterIndex on; null where none is allocated. A cluster of
    // an opened file is made from its saved form on first use, and a damaged one raises
    // the database exception then.
    CRecordCluster* GetCluster(LONG clusterIndex) const
    {
        if (clusterIndex < 0 || clusterIndex > m_nLastCluster || !m_ppClusters)
            return nullptr;
        CRecordCluster* cluster = m_ppClusters[clusterIndex];
        return (cluster || !m_pSavedClusters) ? cluster : ClusterFromFile(clusterIndex);
    }
    // Clusters of the opened file not made yet.
    LONG CountClustersInFile() const;
    // Lets go of a cluster made from the opened file that is still as saved (none of its
    // records unpacked, nothing changed): it is made again from the file when next needed.
    // False when it cannot be (also while a change transaction is open).
    BOOL LetGoOfCluster(LONG clusterIndex);
    // Lets go of the clusters made from the opened file, the earliest made first, until no
    // more than `kept` of them are left; those in use or changed stay.
    void LetGoOfClustersMadeBefore(std::size_t kept);

    BOOL IsAllocated(LONG n) const { return m_allocated.IsSet(n); }

    // The saved form; the scramble flag and the key words pass to clusters and token stores.
    void Serialize(CArchive& ar, BOOL scrambled, DWORD keyA, DWORD keyB);
    void Serialize(CArchive& ar) override { Serialize(ar, FALSE, 0, 0); }

    // After a document was opened or created: the type's record detail pages, the item
    // lists' standard items, a fresh form-type cache.
    void AfterOpen();
    // Offers a command to record n, or to the prototype record; false when not handled,
    // and always while a change transaction is open or redrawing is deferred.
    BOOL RouteRecordCommand(LONG n, UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);
    BOOL RouteTypeCommand(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);
    // A record's context menu: the record's own items (when given), the type's items, a
    // separator when the menu has items, then Add Record.
    void BuildRecordMenu(CRecord* record, CMenu& menu, CContextCommandTable* table);
    // Keeps a clone of the record (the previous one is deleted); null keeps none.
    void SetFindReplaceRecord(const CRecord* record);
    CRecord* GetFindReplaceRecord() const { return m_pFindReplaceRecord; }

    // --- The change cycle. A new record is numbered and placed by AddRecord; an existing
    // one is changed on a clone between BeginRecordChange and StoreRecord (kept) or
    // DiscardRecordChange (dropped), inside a transaction opened by BeginChanges.
    //
    // A new record from a template (its links' back-references and transaction values
    // dropped) or from the type's initial values; null when every number is taken, with
    // the refusal in errorText when given. Without defaults the new record is given none of
    // the type's default values: its maker puts its own values in first and then applies the
    // defaults (CRecord::ApplyFieldDefaults) to the fields still empty, so that no default
    // is made only to be replaced.
    CRecord* AddRecord(const CRecord* templ, const COwningPtrArray* values, DWORD flags, CString* errorText,
                       BOOL defaults = TRUE);
    // The editable clone of record n, now in n's slot. n must be allocated and not open.
    CRecord* BeginRecordChange(LONG n);
    void EndRecordChange(CRecord* clone, BOOL keep);
    // Refuses (CTextTooLongException, nothing stored or changed) a record whose tokenised
    // text fields hold a text longer than the tokenised form keeps, and (CRecordRefusedException)
    // one whose links to its own register would lead back to it.
    void StoreRecord(CRecord* clone);
    void CheckStorableTexts(const CRecord& record) const;
    // Both checks every kept record passes, before anything changes: its texts, and its own
    // links (those given that differ from before's, all of them without before).
    // beforeAdded: before is the record as it was added in the open transaction.
    // beforeLinks, when given in place of before: the record's own links as they were.
    struct OwnLinksBefore;
    void CheckStorable(const CRecord& record, const CRecord* before, BOOL beforeAdded = FALSE,
                       const OwnLinksBefore* beforeLinks = nullptr);
    // Whether record n is the one record of the register open for a change, with none
    // being added.
    BOOL IsLoneChange(LONG n) const;

    // --- Links between records of this register (an animal's father and mother). They
    // describe descent, so no chain of them may lead from a record back to itself.
    //
    // The link fields of the type that point at records of this register.
    std::vector<int> GetOwnLinkFieldIds() const;
    // Whether target is from itself or is reached from it through the own links as the
    // records hold them now, at any depth. Each record is visited once, so a damaged chain
    // that loops still ends; a record that cannot be read ends its branch.
    BOOL LeadsThroughOwnLinks(DWORD from, DWORD target);
    // The refusal text when one of the record's own links (those that differ from before's
    // when before is given) leads back to the record; empty when none does. With
    // `unreferenced` (no record links to this one) only a link to the record itself can.
    // beforeLinks stands for before where the change kept no object of the record as it was.
    CString FindOwnLinkCycle(const CRecord& record, const CRecord* before, BOOL unreferenced = FALSE,
                             const OwnLinksBefore* beforeLinks = nullptr);
    void DiscardRecordChange(CRecord* clone);
    void BeginChanges(DWORD stamp);

    // --- The links of added records, noted as they are packed. A large transaction keeps
    // its added records packed in the file of added clusters; the commit would read every
    // one back to learn where its links point. Instead each record added in the open
    // transaction notes its links whenever its cluster packs it, and the commit takes a
    // record's last note for a record still packed, reading only the others back. The
    // notes wait in the file of added clusters too, m_nLinkNotesKept at a time, so that an
    // import holds no more memory for them than that, and the commit reads them back from
    // there a run at a time.
    //
    // Notes the links of a record just packed, when it was added in the open transaction.
    void NoteAddedLinks(const CRecord& record);
    // The notes handed over: the runs that wait in the file of added clusters, each with
    // its sum, and the notes made since the last of them, still in memory.
    struct CLinkNoteRun {
        ULONGLONG at = 0;
        DWORD count = 0;
        std::uint32_t sum = 0;
    };
    struct CAddedLinkNotes {
        std::vector<CLinkNoteRun> runs;
        std::vector<std::uint64_t> latest;
    };
    // Hands the notes over and stops noting until the next transaction. The runs stay in
    // the file, to be read back (and checked against their sums) as they are needed.
    CAddedLinkNotes TakeAddedLinkNotes();
    // Lets the notes go and stops noting.
    void ForgetAddedLinkNotes();
    // One note a link: the record (20 bits from kNoteRecordShift), the link's place in the
    // type's links (12 bits from kNoteLinkShift, kNoteNoLink for a record with none set)
    // and the target record (the low 20 bits); kNoteFirst marks the first note of a
    // record's group, the later group of the same record replacing the earlier.
    static constexpr int kNoteLinkShift = 20;
    static constexpr int kNoteRecordShift = 32;
    static constexpr std::uint64_t kNoteNoLink = 0xFFF;
    static constexpr std::uint64_t kNoteFirst = std::uint64_t(1) << 63;

    // Runs record n's entry window inside a transaction of its own; true when the
    // document committed changes. *guard receives a redraw deferral for the caller.
    BOOL EditRecord(LONG n, DWORD options, CWnd* parent, CDeferRedraw** guard, const char* titleSuffix);

    // --- New records: confirmed (added to the transaction) or taken back.
    void ApplyRecordChange(CRecord* record);
    void CancelNewRecord(CRecord* record);
    void FinishNewRecord(CRecord* record, BOOL keep);
    // A new record through its entry window, in a transaction of its own.
    int NewRecordBasedOn(const CRecord* templ, const COwningPtrArray* values, DWORD flags, DWORD options,
                         CWnd* parent, CDeferRedraw** guard, LONG* number);
    // A new record from values through its entry window, in the caller's transaction.
    int NewRecordFromValues(const COwningPtrArray* values, DWORD flags, DWORD options, CWnd* parent,
                            CDeferRedraw** guard, LONG* number);
    // The entry of a record the caller has just added, in the caller's transaction.
    int NewRecordDialog(CRecord* record, DWORD options, CWnd* parent, CDeferRedraw** guard, LONG* number);
    // One phase (0 to 5) of the document's commit or rollback.
    void CommitChanges(BOOL commit, int phase, CProgressWnd* progress);
    void RemovePendingFromIndexes(CProgressWnd* progress);
    void ReinsertPendingIntoIndexes(CProgressWnd* progress);
    void ClearReindexSets();
    // The history field of a committed record: one line per field changed in the
    // transaction, when the preference keeps it and the type has the field.
    BOOL IsHistoryKept() const;
    void WriteChangeHistory(CRecord& record);
    // Today's date, the time, and the rest of a history line.
    static CString HistoryLine(const char* rest);
    // Rebuilds every index but the selector indexes in one pass over the records.
    void RebuildOtherIndexes(CProgressWnd* progress);
    // Reads back the pre-change copy paged out at offset; the caller owns it. A short
    // read or a copy that does not decode raises the database exception.
    CRecord* ReadPagedBackup(DWORD offset);

    // --- Removal, at once and never inside a change transaction (refused there: the
    // result is 0 or false and nothing changes). Replacement kNoRecord (0x100000) clears
    // the links to the removed record and deletes the records whose cascade links point
    // to it; a record number re-points the links to that record.
    int DeleteRecord(CRecord* record, DWORD replacement);
    int DeleteRecordByNumber(LONG n, DWORD replacement);
    // The Delete Record command: asks about record n and its links (offering the chooser
    // for a replacement). *guard receives a redraw deferral once deleting begins.
    BOOL RemoveRecordWithLinks(CWnd* parent, CDeferRedraw** guard, LONG n, CRecordChooser* chooser);
    // Deletes the records of a scope, in the order given, after one confirmation; a
    // scope of one record goes through RemoveRecordWithLinks.
    BOOL DeleteRecords(CWnd* parent, CDeferRedraw** guard, const CRecordNumberArray& scope, CRecordChooser* chooser);
    // --- Bulk edits of one field over a scope of records (in the order given), in one
    // change transaction that is committed, or rolled back when the user cancels. The
    // caller's dialog chose the scope and what to do. The result is the number of records
    // changed, -1 when the run was cancelled.
    int FindReplaceRecords(CWnd* parent, const CRecordNumberArray& scope, const CFieldReplace& rule);
    int ChangeCaseRecords(CWnd* parent, const CRecordNumberArray& scope, int fieldId, int mode);
    int TransferFieldRecords(CWnd* parent, const CRecordNumberArray& scope, int source, int destination, BOOL copy,
                             BOOL always);
    // The rule of the last Find + Replace run; null before the first.
    const CFieldReplace* GetLastReplace() const { return m_pLastReplace.get(); }
    std::shared_ptr<CFieldReplace> m_pLastReplace;

    // Appends the associated record types that go as well and the closing question.
    void ConfirmDeleteAssociated(CString& text);
    void DeleteAllRecords();
    BOOL IsRemovalBlocked() const;

    // --- Indexes, in the order they were added. Names are looked up without regard to
    // case.
    static constexpr DWORD kIndexNoBuild = 1;
    static constexpr DWORD kIndexNoModify = 2;
    LONG AddIndex(std::unique_ptr<CRecordIndex> index, DWORD flags);
    // Builds and adds the selector index "d-uniq": every record, ordered by the type's
    // unique fields in their order, with the columns given followed by one per unique
    // field. Needs the installed parts' sort orders (not supported without them).
    LONG CreateUniqueFieldsIndex(const CColumnDefList& columns);
    // The prototype record's value of a field of the type (made on first use); null
    // without a prototype or for a field the type does not have.
    CFieldValue* GetPrototypeValue(int fieldId);
    // A new sort key of the field's own kind in the direction given, owned by the caller;
    // null when the field has none.
    CFieldSortKey* CreateFieldSortKey(int fieldId, BOOL ascending);
    // The definition text of the form of a kind and name: the database's own form, else
    // the record type's built-in template of that kind and name, else empty.
    CString LookupItemText(int kind, const char* name);
    CString MakeUniqueIndexName() const;
    CRecordIndex* FindIndex(const char* name) const;
    CRecordIndex* GetIndex(const char* name) const { return FindIndex(name); }
    CRecordIndex* FindIndexByDescription(const char* description, const CRecordIndex* skip) const;
    BOOL SetIndexDescription(const char* name, const char* description);
    BOOL RemoveIndex(const char* name, BOOL mark);
    void DeleteAllIndexes();
    // The index (with the selector flag, without conditions of its own) whose range for
    // the criteria is smallest: the best source for building an index with them.
    CRecordIndex* FindNarrowestIndex(BOOL selector, const CIndexCriteria& criteria, LONG* size, int variant) const;
    enum IndexGroup { AllIndexes = 2, SelectorIndexes = 3, OtherIndexes = 4 };
    // IndexMove follows an edit: out by the variant's values, back in by the present ones;
    // a list whose keys and criteria read nothing the edit changed keeps the record where
    // it is.
    enum IndexOperation { IndexInsert = 0, IndexRemove = 1, IndexMove = 2 };
    void NotifyIndexes(LONG n, int which, int operation, int variant);
    // Every index takes in the records it noted to list later (at the end of a change set).
    void TakeInNotedIndexRecords();
    BOOL ResetIndexCheck();
    BOOL StepIndexCheck(BOOL* rebuild);
    // The document's view settings of this register.
    void SaveActiveIndexName(const char* name);
    CString GetActiveIndexName() const;
    void SetLastFormName(int kind, const char* name);
    CString GetLastFormName(int kind) const;

    // --- Names of records and fields.
    // The template with every field reference ("<Name>") replaced for record n
    // (0x100000: no record). Prefix texts start each reference ("^" takes the
    // alternative one); "\\<" is a literal "<". With kExpandForMarkup in the flag the
    // template is a markup text: each value goes in protected (ProtectMarkupText), so that
    // it prints as itself, unless it is markup by design (a title highlight style's codes,
    // a report written in markup).
    void ExpandRecordTemplate(CString& out, LONG n, const char* templ, const char* prefix, const char* alternative,
                              int flag);
    // The text of one reference: a field's internal name with options.
    void FormatFieldReference(CString& out, LONG n, const char* text, int flag);
    void GetRecordName(CString& out, LONG n);
    void GetRecordListName(CString& out, LONG n);
    // Field-name forms "(@,0)" to "(@,4)": long, medium and short label, internal name,
    // display width; the database's own labels come before the record type's.
    void GetFieldNameForm(CString& out, int id, const char* form);
    CString GetFieldLongName(int id);
    CString GetFieldName(int id);
    CString GetFieldShortName(int id);
    CString GetFieldInternalName(int id);
    int GetFieldWidth(int id);
    int FindFieldIdByName(const char* name) const;
    // "A, B and C fields".
    CString FormatFieldList(const std::vector<int>& ids);

    // --- Tags, mirrored by every index that keeps tag bits.
    void SetTagged(LONG n, BOOL tagged);
    void TagAll(BOOL tagged);
    void InvertTags();
    // Reverses the tag of each listed record once (a number listed again is passed over),
    // and every index that keeps tag bits follows; answers how many tags changed. Many
    // records at once are found in an index by one pass over its positions, a few by
    // their sort keys.
    LONG ReverseTags(const std::vector<LONG>& numbers);
    // "There are already 12 tagged animals" and the like.
    CString FormatTaggedCount();
    // Before tagging more: offers to untag what is tagged; false when the user cancels.
    BOOL OfferUntagAll();

    // --- Trimming of unpacked records above the high-water mark, down to the low one, then
    // of the clusters made from the opened file beyond m_nClustersKeptFromFile; held off in a
    // change transaction unless forced (the clusters always are).
    void TrimLoadedRecords(BOOL force);
    // In an open change transaction, above the high-water mark: packs the clusters whose
    // changed records were all added in it (and are not open for editing), and drops
    // their record objects, down to the low-water mark. A transaction that adds many
    // records (an import) keeps them in their packed form as it goes; a rollback still
    // finds and takes them back, and records that existed before it are left as they are.
    void PackAddedRecords();
    // The same for one cluster, whatever the count unpacked: a pass that is done with the
    // records of a cluster lets them go at once rather than holding them to the mark.
    void PackAddedCluster(LONG clusterIndex);
    // The commit's back-reference words for the records of one cluster (slots and words,
    // the slots in rising order; the list is used up). A record not unpacked takes its
    // words in its packed entry, without being unpacked and packed again; an unpacked one
    // takes them itself. The cluster is then left as PackAddedCluster leaves it.
    void AddBackReferencesInCluster(LONG clusterIndex, std::vector<std::pair<int, DWORD>>& words);
    // The packed clusters of a large transaction's added records wait in a temporary file
    // (the register's file of added clusters, made when first needed and closed with the
    // transaction; the clusters keep reading it) rather than in memory. A cluster read back
    // from there is noted, and the trims let go of the buffers read back beyond the last
    // kept of them (none while a pointer into one may be held: between records).
    void NotePagedBufferRead(LONG clusterIndex);
    void LetGoOfPagedBuffers(std::size_t kept);
    static constexpr std::size_t kPagedBuffersKept = 256;
    // Makes the file when the transaction has none yet; false (tried once a transaction)
    // when it cannot be made.
    BOOL OpenAddedClustersFile();
    void CloseAddedClustersFile();
    // One background step: the record type's check, then trimming.
    BOOL IdleStep(int argument);

    // Packs every cluster with changed slots (as saving does).
    void PackChangedClusters();

    // --- Check and repair, in five steps over all registers of the document, each step
    // run by every register before the next: 0 damaged records, 1 references and
    // required fields, 2 back-references, 3 indexes and tags, 4 the edit handler. Each
    // problem met adds one line, beginning with "E", to the log.
    static constexpr int kRepairStepCount = 5;
    // The step's text in the progress window.
    static const char* GetRepairStepText(int step);
    void ShowRepairStep(int step, CProgressWnd* progress);
    // The register's share of the progress: the amounts of the steps below step, and of
    // all five.
    void CountRepairWork(int step, LONG* before, LONG* total);
    // Runs one step. *proceed is set (no step stops the repair); *repeat is set when the
    // step must run again over all registers.
    void RunRepairStep(int step, CProgressWnd* progress, BOOL* proceed, BOOL* repeat, CStringArray& log);
    void RepairDamagedRecords(CProgressWnd* progress, CStringArray& log);
    void RepairReferences(CProgressWnd* progress, BOOL* repeat, CStringArray& log);
    void RepairRelink(CProgressWnd* progress);
    void RepairIndexesAndTags(CProgressWnd* progress, CStringArray& log);
    void RepairEditHandler(CProgressWnd* progress);
    // The text a required field receives when a repair finds it empty.
    static constexpr const char* kRequiredPlaceholderText = "(missing)";
    // Empties the History field of every record; false when the progress was cancelled.
    BOOL ClearHistoryField(CProgressWnd* progress);

    static constexpr WORD kFormatVersion = 5;

    const CFieldTable* m_pFieldTable = nullptr;
    CRecordEditHandler* m_pEditHandler = nullptr;
    CString m_strTypeTitle;
    CString m_strTypeKey;
    LONG m_nIndex = -1;
    BOOL m_bModified = 0;
    CRegisterSet* m_pDocument = nullptr;
    const CRuntimeClass* m_pRecordClass = nullptr;
    CRecord* m_pPrototype = nullptr;
    CRecordCluster** m_ppClusters = nullptr;
    LONG m_nLastCluster = -1;
    // Where the clusters of the opened file lie that are not made yet.
    std::unique_ptr<CSavedClusters> m_pSavedClusters;
    CRecordBitset m_allocated;
    CRecordBitset m_tagged;
    LONG m_nUnpacked = 0;
    CRecordCluster* m_pMruCluster = nullptr;
    CRecordCluster* m_pLruCluster = nullptr;
    LONG m_nHighWater = 0;
    LONG m_nLowWater = 0;
    // How many clusters made from the opened file the trimming of loaded records keeps: a
    // pass over every record of a large register opened from a file leaves no more of its
    // clusters in memory than this (and those of its unpacked records).
    std::size_t m_nClustersKeptFromFile = 1024;
    BOOL m_bInChanges = 0;
    DWORD m_nChangeStamp = 0;
    CIdList m_newRecords;
    CIdList m_addedRecords;
    CIdList m_lastAdded;
    CIdList m_editedRecords;
    CIdList m_changedRecords;
    CIdList m_lastChanged;
    CRecordPtrList m_editBackups;
    // The own links of a record as they were when its change began.
    struct OwnLinksBefore {
        static constexpr int kMost = 8;
        int count = 0;
        int ids[kMost];
        DWORD words[kMost];
        bool set[kMost];
    };
    // A change begun on a record added in the open transaction whose slot held only its
    // packed entry: the record unpacked from it is the one edited, with no clone made of
    // it, and what it was is kept as that entry's bytes (for a discard) and its own links
    // (for the loop check) in place of a backup object in m_editBackups.
    struct PackedEditBackup {
        LONG n = -1;
        WORD slotWord = 0;
        // The entry: its back references (their count first), then its fields.
        DWORD backRefBytes = 0;
        std::vector<BYTE> entry;
        OwnLinksBefore links;
    };
    std::vector<PackedEditBackup> m_packedEditBackups;
    // The packed backup of record n's open change; null when it has none.
    PackedEditBackup* FindPackedEditBackup(LONG n);
    // Begins the change of record n on the record unpacked from its packed entry, when n was
    // added in the open transaction and its slot holds only that entry; null otherwise.
    CRecord* BeginChangeOfPackedRecord(LONG n);
    CRecordPtrList m_changeBackups;
    std::vector<DWORD> m_pagedBackups;
    // The file of added clusters while the transaction is open: written through the
    // first, read through the second, which the paged clusters share; the name is removed
    // at once, so nothing of it is left behind whatever happens to the program.
    std::unique_ptr<CFile> m_pAddedClustersWriter;
    std::shared_ptr<CKeptFile> m_pAddedClusters;
    BOOL m_bAddedClustersFailed = 0;
    // The clusters whose buffers were read back from their paged copies, the earliest first.
    std::deque<LONG> m_pagedBuffersRead;
    CRecordBitset m_allocatedSnapshot;
    CRecordBitset m_taggedSnapshot;
    // The added records' links noted as their clusters were packed (NoteAddedLinks), while
    // m_bNotingAddedLinks; eight bytes a link. The earlier ones wait in the file of added
    // clusters, in runs of m_nLinkNotesKept, each with its sum.
    std::vector<std::uint64_t> m_addedLinkNotes;
    std::vector<CLinkNoteRun> m_addedLinkNoteRuns;
    std::size_t m_nLinkNotesKept = 8192;
    // How many back-reference words the commit holds at once, give or take a quarter as
    // many again (eight bytes each): AddLinkBackReferences adds them in passes, each over
    // the next range of targets, reading every note back in each. A million animals with
    // a father and a mother take two passes. In one, the 20 MB held set the peak of their
    // GEDCOM import's commit, up to 2.5 MB above the peak of its pass; in four, reading the
    // notes back again cost their import about 1.7 % more work.
    std::size_t m_nLinkWordsPerPass = std::size_t(1) << 20;
    BOOL m_bNotingAddedLinks = 0;
    CRecordBitset m_reindexPending;
    CRecordBitset m_reindexDone;
    // Every record an own link points at in a record stored in the open transaction; links
    // enter the back references only when their transaction commits. The commit and the
    // rollback both end with it empty.
    CRecordBitset m_ownLinkTargets;
    CNamedStringMap m_fieldLabels;
    // Upper-cased, term-expanded internal field names to field ids.
    CMap<CString, const char*, int, int> m_fieldIdsByName;
    BOOL m_bIndexesModified = 0;
    // Set when an index is added, removed or renamed: the record list refills its choice of
    // indexes at its next update and clears it.
    BOOL m_bIndexListChanged = 1;
    int m_nImageX = -1;
    int m_nImageY = -1;
    CFieldIdList m_tokenFieldIds;
    std::vector<std::unique_ptr<CTokenStore>> m_pTokenStores;
    LONG m_nDefaultListCount = 5;
    CNamedStringMap m_settings;
    LONG m_nIndexCursor = -1;
    BOOL m_bRebuildIndexes = 0;
    int m_nChangeCaseField = 0;
    int m_nChangeCaseMode = 1;
    CRecord* m_pFindReplaceRecord = nullptr;
    std::vector<std::unique_ptr<CRecordIndex>> m_indexes;
    // The last searches and the saved searches, kept by the database layer.
    std::unique_ptr<CRegisterAttachment> m_pSearches;
    // The register's item lists (layouts and form lists), kept by the database layer.
    std::unique_ptr<CRegisterAttachment> m_pItemLists;

    static constexpr LONG kClusterTableStep = 512;
    static constexpr LONG kMaxClusterIndex = 0x7FFF;

    // The code and subcodes of a pre-change copy that cannot be read back.
    static constexpr int kPagedCopyDamaged = 8007;
    static constexpr int kPagedCopyShort = 13;
    static constexpr int kPagedCopyUndecodable = 14;

private:
    // Appends the backup to the paging file; false (nothing recorded) when that fails.
    BOOL PageOutBackup(const CRecord* backup);
    // Keeps the transaction-start copy of a record stored for the first time.
    void KeepChangeBackup(CRecord* backup);
    void ReportPagingFailure(const char* what, const CString& detail);
    void GrowClusterTable(LONG c);
    CRecordCluster* ClusterForInsert(LONG n);
    void TrimUnpackedRecords();
    // Packs the cluster when its changed records may be (see PackAddedRecords); the lists
    // of new and edited records merged by the caller.
    void PackAddedCluster(CRecordCluster& cluster);
    void DiscardClusters();
    CRecordCluster* ClusterFromFile(LONG clusterIndex) const;
    // Opening from a file of the disk: notes where each cluster lies and passes over them
    // all; false (the archive as it was) where the clusters must be read in turn.
    BOOL NoteSavedClusters(CArchive& ar, BOOL scrambled, DWORD keyA, DWORD keyB);
    void BuildFieldNameMap();
    void Load(CArchive& ar, BOOL scrambled, DWORD keyA, DWORD keyB);
    void Save(CArchive& ar, BOOL scrambled, DWORD keyA, DWORD keyB);
};
