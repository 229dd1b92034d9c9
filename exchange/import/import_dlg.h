// The base of every record import dialog. It owns what the imports share: the source (a
// file, or for the text imports the clipboard), automatic or manual mode, the Options...
// button, the warning before the dialog opens, and the import run that "&Import..."
// starts. Each reader supplies the seven reader operations; the run calls them in a fixed
// order and hands each record a reader produces to the engine of the pass (CImportingDlg),
// which matches it against the database, settles clashes and writes it. The whole run is
// one change transaction of the database: a run that is cancelled or fails takes back
// everything it wrote.
#pragma once

#include "controls/file_choosers.h"
#include "exchange/import/completion/lookup_completion.h"
#include "platform/collections/containers.h"
#include "store/fields/field_value.h"
#include "ui/windows/my_dialog.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

class CDatabaseDoc;
class CFieldValue;
class CImportField;
class CImportingDlg;
class CImportOptions;
class CImportOptionsDlg;
class CProgressWnd;
class CRecordRegister;
class CWaitCursor;

// Lines of an import's report, of which the first thousand are kept and the rest counted: a
// list of a million records (a file imported, or imported again and merged) is a count, not
// a million lines that nobody reads (and that the report's window would hold several times
// over).
struct CImportReportLines {
    static constexpr int kListed = 1000;
    std::string text;
    int count = 0;
    void Add(std::string_view line);
    void Clear();
    // The lines kept, each indented, then how many more there are.
    void AppendTo(CString& report) const;
};

// A name (or any value) as a message or report of the import quotes it: as far as anybody
// reads it, a longer one cut with "..." (a name of 32,000 characters would fill the report).
CString ShortenedForReport(const CString& text);
// A line of a message or report held to a length anybody reads: a longer one keeps its
// beginning and its end (where it says what is wrong), with " ... " between them.
CString BoundReportLine(const CString& line);

// What a run learns, over all its passes, of names records of its source share (for a reader
// whose records are each a record of their own, one given a name of its own because an
// earlier record had its name): the keys are the exact texts of their unique values, each
// as the source spelt it (see CImportingDlg::SpellingKeyOf).
struct CImportSharedNames {
    // By the name a record was given a name of its own for, as the source spelt it: the
    // record a link given by it exactly goes to (that record, or the earlier one where the two
    // are spelt alike).
    std::map<std::pair<const CRecordRegister*, std::string>, LONG> spelled;
    // The records whose names later records of the source had, each with the first of those
    // and how many there were, and whether one of them spelt it alike: a link made to such a
    // record by name may have meant the other.
    struct Shared {
        int others = 0;
        bool spelledAlike = false;
        CString otherId, otherOwn, otherGiven;
    };
    std::map<std::pair<const CRecordRegister*, LONG>, Shared> shared;
    // The links to such records that gave the record's own spelling exactly once its name was
    // shared, so could have meant no other: the linking register, record and link field.
    std::set<std::tuple<const CRecordRegister*, LONG, int>> certain;
    // The keys of the run's records whose names the source spelt otherwise than the code page
    // writes them, by type and record.
    std::map<std::pair<int, LONG>, std::string> recordSpellings;
    void Clear() { *this = CImportSharedNames(); }
};

class CImportDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportDlg)
public:
    CImportDlg(CDatabaseDoc* doc, UINT templateId, CWnd* parent);
    ~CImportDlg() override;

    // Shows the import warning, then the dialog.
    INT_PTR DoModal() override;

    // ---- The reader operations, called by the run in this order.
    // Saves the current options where the reader keeps them.
    virtual void StoreOptions() = 0;
    // A new options dialog on the heap, working on its own copy of the options.
    virtual CImportOptionsDlg* CreateOptionsDlg() = 0;
    // Copies every option of the source into the destination.
    virtual void CopyOptions(CImportOptions& destination, const CImportOptions& source) = 0;
    // Opens the source (null: the clipboard); an empty text when it is ready, else the
    // message the run shows.
    virtual CString OpenSource(const char* fileName) = 0;
    // Releases the source; harmless when it is already closed.
    virtual void CloseSource(const char* fileName) = 0;
    // Prepares pass n; FALSE when there is no such pass. The base has pass 0 only.
    virtual BOOL BeginPass(int pass);
    // Delivers the next source record to the engine through AddImportValue; FALSE when
    // none was delivered, with *failed 1 when the import must stop and 0 at the end of the
    // data.
    virtual BOOL ReadNextRecord(int* failed) = 0;

    // ---- What the engine tells the reader of the records it delivered.
    // How a delivered record ended: as a new record, merged into a record already held
    // (changed or not), or left out by the clash choice to ignore it. record: the record it
    // became or was merged into.
    enum RecordOutcome { RecordAdded, RecordMerged, RecordIgnored };
    virtual void RecordImported(RecordOutcome outcome, CRecordRegister* reg, LONG record);
    // A problem the engine meets while the run is automatic (text: what a box would say).
    // Nobody is there to answer a box: the problem goes into the run's end report, the
    // engine shows no box, and when refused (the current record cannot be imported) passes
    // the record over and goes on by itself. The base lists it in the report the run shows
    // when it ends; a reader that keeps a report of its own lists it there instead.
    virtual BOOL ReportProblem(const CString& text, BOOL refused);
    // How the engine's messages and questions name the current record before they say what
    // is wrong (a GEDCOM individual by its identifier in the file); empty when its values,
    // shown beside, say enough.
    virtual CString DescribeCurrentRecord() const;

    // Whether every record of the source is a record of its own: two records of the file
    // that give the same name (or names that the code page folds to the same text) are
    // then never merged into one, and the later is given a name of its own. Records of the
    // database already held are still matched by name. The base answers FALSE: its records
    // may name one record more than once.
    virtual BOOL KeepsSourceRecordsApart() const;
    // How a record given a name of its own is told apart in that name and in the report. The
    // base: the record type of the register it goes to and the engine's number of the record
    // in the pass ("contact 2").
    virtual CString IdentifyCurrentRecord(const CRecordRegister* reg, int recordNumber) const;
    // What the engines of the run tell the report at its end: a record given a name of its
    // own (its identifier, the name it had in the source and the name it was given), and a
    // record merged into a record already in the database (the identifier, that record).
    void NoteRenamedRecord(const CString& id, const CString& sourceName, const CString& givenName);
    void NoteMatchedRecord(const CString& id, const CString& existing);
    CImportReportLines m_renamedRecords;
    CImportReportLines m_matchedRecords;
    // Whether the reader tells the user of those itself (in a report of its own). The base
    // answers FALSE: the run's end report lists them.
    virtual BOOL TellsRunReport() const;

    // A value a reader read with letters the database's character set does not have
    // (written as their base letter, or "?"): where it is (record and field) and what it
    // became. A run that is kept tells how many there were, with the first few, unless the
    // reader tells of them itself (TellsChangedLetters).
    void NoteChangedLetters(const CString& where, const CString& value);
    virtual BOOL TellsChangedLetters() const;
    long m_nChangedValues = 0;
    // The first few, each where it is and what it became.
    CStringArray m_changedWhere;
    CStringArray m_changedValues;
    static constexpr int kChangedValuesListed = 10;
    // The message the run shows of them; empty when there were none.
    CString FormatChangedLetters() const;

    // The text of an import field of the current source record as the source spelt it, where
    // its letters were not all in the code page: the engine tells two texts that the code
    // page writes alike apart by it when it links to a record of the source by its name.
    void NoteSourceSpelling(const CImportField& field, const std::string& spelling);
    // A link given by a name that more than one record has (or has once its letters are
    // folded), with the record it was made to: listed in the run's end report.
    CImportReportLines m_sharedNameLinks;
    CImportSharedNames m_sharedNames;
    // Lists every link the run made to a record whose name a later record of the source had,
    // unless the link was certain; before the run's records are committed.
    void ReportLinksToSharedNames();

    // A text of the current source record that its field could not read, so that the field
    // was left empty, when nobody was asked about it (an automatic run, or after "Ignore
    // field error in all records"). The base lists it in the run's end report as the record
    // (IdentifyCurrentRecord), the field and the text; a reader that keeps a report of its
    // own lists it there instead.
    virtual void ReportUnreadField(const CString& field, const char* text);
    // A line of the end report's list of values left unread: where the value stands (its
    // record and field) and its text.
    void NoteUnreadValue(const CString& where, const char* text);
    CImportReportLines m_runUnread;

    // One value of the current source record, for the engine of the pass (which takes
    // ownership; without an engine the value is deleted).
    void AddImportValue(CRecordRegister* reg, CFieldValue* value, int linkFieldId);
    // Decodes the text of one field of the source record into values of the import record.
    // A text that does not decode is imported as not set, after asking the user in manual
    // mode; FALSE, with *failed 1, when the user cancels the import.
    BOOL DecodeImportField(CImportField& field, const char* text, int* failed);

    // The import run: the OK handler of "&Import...".
    void RunImport();

    // The end report of a run: what ReportProblem was told (the import records passed over
    // and the other problems), the values left unread, then the records kept apart and
    // merged, each list as far as its first lines, the rest counted.
    CImportReportLines m_runPassedOver;
    CImportReportLines m_runProblems;
    // The report's text, headed by the summary line; empty when nothing was reported.
    CString BuildRunReport(const CString& summary) const;
    // The end report the last run showed; empty when it showed none.
    CString m_strRunReport;

    // The run's waiting display: a progress window over parent with title and text, or,
    // for an empty text, only the wait cursor.
    void ShowRunProgress(const char* title, const char* text, CWnd* parent);
    void EndRunProgress();

    // The text shown while the indexes are brought up to date, by the number of records the
    // run added or changed; empty below 251.
    static const char* GetIndexWaitText(LONG pendingRecords);
    // More pending links than this show the "Linking" window.
    static constexpr int kLinkingWindowThreshold = 500;

    CImportOptions* m_pOptions = nullptr;
    CDatabaseDoc* m_pDoc;
    CDWordArray m_fileTypes;
    int m_nRegister = -1;
    CRecordRegister* m_pRegister = nullptr;
    CFileBrowseButton m_fileButton;
    BOOL m_bOfferClipboard = 0;
    CButton m_clipboardRadio;
    CButton m_fileRadio;
    CImportingDlg* m_pImporting = nullptr;
    BOOL m_bInitialising = 0;
    BOOL m_bWarnAddAll = 1;
    BOOL m_bShowSummary = 1;
    BOOL m_bAutomatic = 0;
    BOOL m_bIgnoreDecodeErrors = 0;
    // The values of the field being decoded, on their way to the engine: kept with its room
    // from field to field. In use while a field's values are handed over, so that a decoding
    // started meanwhile (from a message box's loop) uses an array of its own.
    CFieldObjectArray m_decodedValues;
    bool m_bDecodedValuesInUse = false;
    // The register each link field of the run decodes into, looked up on its first text:
    // the registers and their links stay as they are while the run lasts (it starts with
    // none known).
    struct DecodingRegister {
        const CRecordRegister* from;
        int linkFieldId;
        CRecordRegister* linked;
    };
    std::vector<DecodingRegister> m_decodingRegisters;
    CRecordRegister* DecodingRegisterOf(const CImportField& field);
    BOOL m_bImportedAny = 0;
    // The titles the run adds to the animal-title database, added only when it is kept.
    CImportTitleQueue m_newTitles;

    // What the last run ended with: 1 completed and kept, 0 taken back (cancelled, failed,
    // nothing imported), -1 not run or stopped before the transaction.
    int m_nLastRunResult = -1;
    // The waiting displays the last run showed, each its title and text (for the tests and
    // the logs: the windows themselves go as soon as their step is done).
    CStringArray m_runProgressShown;
    // The waiting window up now, null when there is none (or only the wait cursor).
    CProgressWnd* GetRunProgress() const { return m_pRunProgress.get(); }
    // Records the last run's passes added and updated.
    LONG m_nRunAdded = 0;
    LONG m_nRunUpdated = 0;
    LONG m_nRunDealtWith = 0;
    // The records the automatic "Add All" loops of the run processed, for the one summary
    // the run shows at its end; whether any such loop ran.
    int m_nRunAutoProcessed = 0;
    BOOL m_bRunAutoSummary = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The radio pair of the source.
    void OnSourceChoice();
    void OnOptions();
    // The register the run fills: element m_nRegister of the document's registers.
    CRecordRegister* LookUpRegister() const;

private:
    std::unique_ptr<CProgressWnd> m_pRunProgress;
    // One pass of the run; FALSE when the run must stop (cancelled, failed).
    BOOL RunPass(int pass, BOOL* passed);

    std::unique_ptr<CWaitCursor> m_pRunWait;
};

// The text of the warning shown before every import dialog.
const char* GetImportWarningText();
