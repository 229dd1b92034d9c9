// The import engine and its modeless "Importing" window. Every reader hands the records it
// reads, one at a time, to the engine of the pass: the window shows the import record
// beside the existing record it matches, and its commands decide what is imported ("&Add",
// "Add A&ll", "Add Range...", "&Skip", "S&kip All", "&Edit Field..."). In automatic mode the
// run posts "Add All" again and again, so an automatic import is the manual one with
// nobody pressing the buttons, until the engine needs the user and switches automatic mode
// off. The matching and writing of a record (ImportRecord), the links left until the end of
// the pass and the required-field check are in import_matching.cpp and
// import_required_fields.cpp.
#pragma once

#include "exchange/import/import_dlg.h"
#include "exchange/import/import_link_map.h"
#include "exchange/import/pending_link_log.h"
#include "platform/collections/containers.h"
#include "platform/controls/listbox.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_value.h"
#include "store/records/record_bitset.h"
#include "ui/windows/my_dialog.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDatabaseDoc;
class CFieldIdList;
class CRecordIndex;
class CImportDlg;
class CRecord;
class CRecordRegister;
class CTextFieldValue;

// The clash choice: what a matched import record does to the existing record.
enum ImportClashChoice {
    ClashNewRecord = 0, // nothing matched: a new record is added
    ClashMergeImportedFirst = 2,
    ClashMergeExistingFirst = 3,
    ClashIgnore = 4,
    ClashOverwrite = 5,
    ClashExamine = 6,
};

class CImportingDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportingDlg)
public:
    // Creates the modeless window over the owner and registers the engine with it.
    explicit CImportingDlg(CImportDlg* owner);
    ~CImportingDlg() override;

    // ---- For the run and the readers.
    // One value of the current source record; the engine owns it from now on.
    void AddImportValue(CRecordRegister* reg, CFieldValue* value, int linkFieldId);
    // The text value of that field (of the link, 0 for the record itself) of the current
    // source record as the source spelt it, where the code page lacks some of its letters.
    void NoteSourceSpelling(int linkFieldId, int fieldId, const std::string& spelling);
    // Shows the current import record (and the existing record it matched).
    void ShowCurrentRecord();
    // Ends the pass; completed: normally (the run then resolves the pending links).
    void EndImport(BOOL completed);
    int GetPendingLinkCount() const;
    // Makes or finds the linked records of the pending links and copies the pending values;
    // TRUE when every one succeeded.
    BOOL ResolvePendingLinks();
    LONG GetUpdatedCount() const;
    LONG GetAddedCount() const;
    BOOL HasChanges() const;
    // The counts line: per record type in register order, the updated count, then the
    // added count ("2 Animals updated, 1 Contact added").
    CString FormatCounts() const;
    // The summary of an "Add All" or "Add Range..." run.
    static CString FormatSummary(int processed);
    // The record count from which "Add All" advises importing in parts, by the machine's
    // memory in megabytes.
    static int GetLargeImportCount(ULONGLONG megabytes);

    // ---- Shared with the matching.
    BOOL ReadNextRecord(int* failed);
    void ClearRecord();
    // Matches the import record against the database and writes it: TRUE when it was dealt
    // with (added, updated, or left as it was by the clash choice), FALSE when the user is
    // to decide (automatic mode is then off).
    BOOL ImportRecord();
    // Brings the window up to date before the engine asks the user about the record (a
    // running "Add All" otherwise refreshes it only now and then).
    void ShowBeforeAsking();
    // Tells why the current record cannot be imported: in a box, or, in an automatic run
    // whose reader lists such problems (CImportDlg::ReportProblem), to the reader, which
    // passes the record over so that the run goes on.
    void TellRefusal(const CString& text);
    // A problem that does not stop the record (a link left empty, a text cut), told the same
    // way; showRecord FALSE when the window's record is not the one the text is about.
    void TellProblem(const CString& text, BOOL showRecord = TRUE);
    // The text, with the reader's name for the current record before it.
    CString AboutCurrentRecord(const CString& text) const;
    // The current record's refusal went to the reader, which passes the record over.
    BOOL m_bRefusalReported = 0;
    void CountUpdated(int type);
    void CountAdded(int type);
    CString FormatImportValue(const CFieldValue& value, int linkFieldId);
    // The longest text an imported value of a field that is not kept as words may have:
    // what the record editors take.
    static constexpr int kMaxImportedTextLength = 32767;
    // Cuts a text longer than its field holds (telling the user, once a pass) before the
    // value is shown anywhere.
    void CutTextToField(CTextFieldValue& value, int linkFieldId);
    // Whether a new record may be made: the main record (link 0) or the record linked
    // through linkFieldId, given the fields that count as present. Explains what is
    // missing and answers FALSE when not.
    BOOL CheckRequiredFields(int linkFieldId, const CFieldIdList& present);

    // ---- The commands.
    void OnAdd();
    void OnAddAll();
    void OnAddRange();
    void OnSkip();
    void OnSkipAll();
    void OnEditField();
    // The loop of "Add All" and "Add Range...".
    void RunAddAll();
    BOOL IsCommandEnabled() const { return m_bActive && !m_bRunning; }

    // The register of a record type (its position in the document), null when none.
    CRecordRegister* GetRegisterAt(int type) const;
    // The register a link field of the main record type leads to; null when none.
    CRecordRegister* GetLinkedRegister(int linkFieldId) const;

    BOOL m_bActive = 1;
    BOOL m_bSameForAll = 0;
    BOOL m_bCompleted = 0;
    CImportDlg* m_pOwner;
    CDatabaseDoc* m_pDoc;
    CRecordRegister* m_pRegister = nullptr;
    // By record type, a set of record numbers.
    using RecordsByType = std::vector<std::unique_ptr<CRecordBitset>>;
    RecordsByType m_createdRecords;
    // By record type, the records an import record of this pass became or was merged into:
    // a later import record that matches one of them is, for a reader that keeps its
    // source's records apart, another record of the source, given a name of its own.
    RecordsByType m_passRecords;
    // The current import record was given a name of its own: the name it had in the source,
    // for the report once it is written (kept until the record is cleared, so that a refused
    // record added again is told of as well).
    CString m_strRenamedFrom;
    // The text of the field it was renamed by, before (m_strRenamedFrom) and after.
    CString m_strRenamedTo;
    int m_nClashChoice = ClashExamine;
    CFieldObjectArray m_values;
    std::vector<int> m_linkIds;
    BOOL m_bRunning = 0;
    int m_nRangeStart = 0;
    int m_nRangeEnd = 0;
    int m_nRecordNumber = 1;
    CListBox m_importList;
    CListBox m_existingList;
    LONG m_nMatched = 0x100000;
    // Set when the import record gave unique values and no record held has them all: a
    // new record that keeps those values needs no second search of the unique index.
    BOOL m_bUniqueValuesUnmatched = 0;
    // Then the key of those values (see CImportLinkMap).
    CImportLinkMap::Key m_unmatchedKey;
    int m_nSimilarAnswer = 0;
    // Links to records of the main record type that did not exist yet when the record that
    // links was written, made (or found) when the pass has ended; each entry's values
    // identify the linked record.
    CPendingLinkLog m_pendingRecords;
    // Values of linked records that the import record gives but that do not identify them
    // (a father's date of birth), copied into those records when the pass has ended.
    CPendingLinkLog m_pendingValues;
    std::vector<LONG> m_updated;
    std::vector<LONG> m_added;
    std::map<CString, LONG> m_linkAnswers;
    // The number of the records "Add All" or "Add Range..." processed in its last run, and
    // the records of the pass dealt with in any way (added, updated, or matched and left
    // as they were).
    int m_nLastProcessed = 0;
    LONG m_nDealtWith = 0;
    // While set, the shown record and the counts line are left as they are (a loop that
    // brings them up to date itself now and then is running).
    BOOL m_bDeferDisplay = 0;
    // Whether this pass has told the user that a text too long for its field was cut.
    BOOL m_bToldTextCut = 0;
    // How often a running "Add All" brings the window up to date.
    static constexpr std::chrono::milliseconds kDisplayInterval{250};
    // How long a running Add All goes between letting messages through: short enough that
    // Cancel is answered at once, long enough that looking for messages costs nothing.
    static constexpr std::chrono::milliseconds kPumpInterval{10};

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

public:
    // How one link of the import record is resolved: 0 a new linked record is made, 1 the
    // import record gives nothing that identifies the linked record, 5 an existing record.
    struct LinkResolution {
        int link = 0;
        CRecordRegister* reg = nullptr;
        CRecordIndex* index = nullptr;
        int status = 1;
        LONG target = 0x100000;
        // The index searched is reg's unique-fields index (which lists every record).
        bool uniqueIndex = false;
        // A new linked record (status 0) whose values, the import record's own, were looked
        // for and held by no record then.
        bool noneHeld = false;
        // With uniqueIndex: the key of the values the import record gives for the linked
        // record.
        CImportLinkMap::Key givenKey;
    };
    // The first value of the import record for the link (0: the record itself) and field;
    // null when there is none.
    const CFieldValue* FindImportValue(int linkFieldId, int fieldId) const;

private:
    // Whether record n of the type is in the records' set of its type, and puts it there.
    static bool IsMarked(const RecordsByType& records, int type, LONG n);
    static void Mark(RecordsByType& records, int type, LONG n);
    // Gives the current import record a name of its own, by the first unique field it gives
    // a text for, that no record of the unique-fields index holds with the record's other
    // unique values; FALSE when it gives no such text. Except: when a record the pass has
    // not met holds the first such name (the file was imported before), the import record
    // takes that name and *earlier is that record, which it is then matched with. ownName and
    // givenName: the text of the field before and after.
    BOOL GiveNameOfItsOwn(CRecordIndex* uniqueIndex, const std::vector<const CFieldValue*>& searched, LONG* earlier,
                          CString* ownName, CString* givenName);
    // The writing step of ImportRecord; FALSE when the record was refused (nothing of it is
    // kept).
    BOOL WriteRecord(int choice, const std::vector<LinkResolution>& links);
    // A list whose room the dialog lends for one call (an import record's values, its
    // links): taken from the room when made and handed back to it emptied when gone, so that
    // a pass asks for the room once rather than once a record. A call made meanwhile (from a
    // box's message loop) finds the room taken and makes a list of its own.
    template <class T> struct LentList {
        explicit LentList(std::vector<T>& lender) : room(lender) { list.swap(room); }
        ~LentList()
        {
            list.clear();
            room.swap(list);
        }
        LentList(const LentList&) = delete;
        LentList& operator=(const LentList&) = delete;
        std::vector<T>& room;
        std::vector<T> list;
    };
    // The rooms: ImportRecord's values searched for, links, and values given for a link and
    // compared for it; WriteRecord's values a new record took over whole.
    std::vector<const CFieldValue*> m_searchedRoom;
    std::vector<LinkResolution> m_linksRoom;
    std::vector<const CFieldValue*> m_givenRoom;
    std::vector<const CFieldValue*> m_comparedRoom;
    std::vector<std::pair<int, int>> m_adoptedRoom;
    // Whether a new record keeps every unique value the first step's search did not find.
    BOOL KeepsUnmatchedUniqueValues(int choice, CRecord& record) const;
    void UpdateCountsText();
    // The value of the field of a record (created empty when the record holds none).
    CFieldValue* ExistingValueFor(const CFieldValue& value, int linkFieldId);
    // The links left until the end of the pass of one record, group[0] to group[count] (not
    // included), each of another link field, set in one change of the record where none is
    // refused, else each by itself as one alone is; place: the first entry's place in the
    // log. FALSE when a linked record could not be made (the links before it are set).
    BOOL CreatePendingLinkedRecords(const CPendingLinkLog::Entry* const* group, std::size_t count, std::size_t place);
    // At most this many links of one record are set in one change.
    static constexpr std::size_t kMostLinksInOneChange = 8;
    void ApplyPendingLinkValues(const CPendingLinkLog::Entry& entry);
    // The fields a record made in reg with the roles gets by itself, asked of the record
    // type once per pass.
    const CFieldIdList& InitialisedFieldIds(CRecordRegister& reg, DWORD roles);
    // ---- Links by name to the records of the source (see import_matching.cpp).
    // The exact texts of unique values (the first unique text fields given, in the record
    // type's order), each as the source spelt it where the reader noted a spelling, else as
    // it stands; empty when a value is no text. link: the values' link field (0: the record's
    // own), whose spellings are looked up.
    std::string SpellingKeyOf(int link, const std::vector<const CFieldValue*>& values) const;
    // The same of record n's values of those fields.
    std::string SpellingKeyOfRecord(CRecordRegister& reg, LONG n, const std::vector<const CFieldValue*>& like) const;
    // What the run has learnt of names the source's records share (the owner's, over every
    // pass; the engine's own without an owner).
    CImportSharedNames& Names() { return m_pOwner ? m_pOwner->m_sharedNames : m_ownNames; }
    const CImportSharedNames& Names() const { return m_pOwner ? m_pOwner->m_sharedNames : m_ownNames; }
    CImportSharedNames m_ownNames;
    // The links of the current import record that are certain (see CImportSharedNames).
    std::vector<int> m_certainLinkFields;
    // Whether the link (of reg's record through link) to target, given by the values with
    // that key, can only have meant target.
    bool IsCertainLink(CRecordRegister& targetReg, LONG target, const std::string& key,
                       const std::vector<const CFieldValue*>& given) const;

    // The key of the current record's own name where the source spelt it otherwise than the
    // code page writes it; when it was given a name of its own, that key (or its plain one),
    // the record whose name it shared and that record's key, for the record it is written as.
    std::string m_ownSpellingKey;
    std::string m_renamedKey, m_holderKey;
    LONG m_nRenameHolder = 0x100000;
    // Of the links of main-type records left until the end of the pass: the keys of those
    // given by such a spelling, by the entry's place in the log.
    std::map<std::size_t, std::string> m_pendingSpellings;
    // The link an import record names by a name that more than one record fits, told in the
    // report once the record is written.
    struct SharedNameLink {
        int link = 0;
        CString given;
        LONG target = 0x100000;
        CRecordRegister* reg = nullptr;
        CString others;
    };
    std::vector<SharedNameLink> m_sharedNameLinks;
    // The link of record n (of reg, through link) to target, given by the text given, fits
    // more records than the one chosen: told in the report.
    void TellSharedNameLink(CRecordRegister& reg, LONG n, const SharedNameLink& shared);
    // The record a link left until the end of the pass names, found or made; linked is null
    // when the link names no register.
    struct PendingLinkTarget {
        CRecordRegister* linked = nullptr;
        LONG target = 0x100000;
        // The names it was chosen among, told once the link is set (others empty: none).
        SharedNameLink shared;
        // The link can only have meant target (see CImportSharedNames).
        bool certain = false;
    };
    // Finds or makes the record of reg's entry's link; FALSE, with the reason, when it could
    // not be made.
    BOOL FindPendingLinkTarget(CRecordRegister& reg, const CPendingLinkLog::Entry& entry, std::size_t place,
                               PendingLinkTarget& found, CString& error);
    // Tells what the report gives of the link set: ownLink, where it is given and not empty,
    // is the link of the record to itself, left empty.
    void TellPendingLink(CRecordRegister& reg, const CPendingLinkLog::Entry& entry, const PendingLinkTarget& target,
                         const CString* ownLink);
    // Sets the link to target in rec (the record opened for change; null: opened here),
    // tells it and stores the record; a refusal leaves the link empty and is told.
    void StorePendingLink(CRecordRegister& reg, const CPendingLinkLog::Entry& entry, const PendingLinkTarget& target,
                          CRecord* rec);
    // Among the records of the matches from position pos on, the one whose values are the
    // given ones exactly (letter for letter), else the first; fits: how many there were.
    LONG ChooseAmongMatches(CRecordIndex* index, LONG pos, const std::vector<const CFieldValue*>& given,
                            const std::function<LONG(LONG)>& next, CString* others, int* fits) const;
    // The source's spellings of the current record's values.
    struct SourceSpelling {
        int link = 0;
        int field = 0;
        std::string text;
    };
    std::vector<SourceSpelling> m_spellings;

    // Empty values to fill the existing-record list's lines, owned here.
    CFieldObjectArray m_existingValues;
    // The records the pass's links led to, by the values that identify them.
    CImportLinkMap m_linkMap;
    std::map<std::pair<const CRecordRegister*, DWORD>, CFieldIdList> m_initialisedIds;
};
