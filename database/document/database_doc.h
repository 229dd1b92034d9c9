// The base of every record-database document: the registers of its record types, the
// document-held item lists, the per-database settings, the autocompletion terms, change
// transactions over all registers, idle work and the body of the database file, which it
// reads and writes (database_body.cpp). Subclasses add their registers, further lists
// and their own file header around the body.
//
// Every document enters the process-wide list of open databases when it is made and
// leaves it when it is destroyed; the application's idle handler walks that list.
#pragma once

#include "core/containers/bit_array.h"
#include "database/document/document_lists.h"
#include "lists/items/title_highlight_style.h"
#include "database/navigation/navigation_history.h"
#include "platform/base/cstring.h"
#include "platform/collections/containers.h"
#include "platform/docview/docview.h"
#include "store/registers/register_set.h"

#include <memory>
#include <vector>

class CColumnDefList;
class CDocSettings;
class CFieldFormatList;
class CFieldTable;
class CRecordIndex;
class CRecordListHost;
class CRecordRegister;
class CSelectionCriteria;
class CSortOrder;

// The Go Back and Go Forward commands (and the lists of places their drop-downs offer).
constexpr UINT kCmdGoBack = 33212;
constexpr UINT kCmdGoBackList = 33213;
constexpr UINT kCmdGoForward = 33218;
constexpr UINT kCmdGoForwardList = 33219;

// Checks the printer/paper configurations of a database that was just opened. The
// printing subsystem installs one at start-up; without one nothing is checked.
class CPrinterConfigCheck {
public:
    virtual ~CPrinterConfigCheck() = default;
    // The configuration's settings text: FALSE when it does not load (it is then passed
    // over). Otherwise *valid tells whether its printer can be reached; an invalid one
    // gets in *repaired the settings text of the same configuration reset to the system
    // default printer (its paper kind, the paper's text and its closing option kept).
    virtual BOOL CheckConfig(const char* settings, BOOL* valid, CString* repaired) = 0;
};
CPrinterConfigCheck* SetPrinterConfigCheck(CPrinterConfigCheck* check);
// Whether the command line asked for the printer configurations to be reset; the
// application sets it once from its command line. An open with the reset asked empties
// the database's configurations for the built-in ones; while the program has no built-in
// ones, it keeps them, tells the user and clears the request.
void SetResetPrintersRequested(BOOL reset);
BOOL IsResetPrintersRequested();

class CDatabaseDoc : public CDocument, public CRegisterSet {
    DECLARE_DYNAMIC(CDatabaseDoc)
public:
    // The body's marker and the version written.
    static constexpr WORD kBodyMarker = 0xFD0C;
    static constexpr WORD kBodyVersion = 6;
    // Body flag bit: the writer leaves the document-held lists out.
    static constexpr DWORD kBodyFlagNoLists = 8;
    CDatabaseDoc();
    ~CDatabaseDoc() override;

    // The documents open now, in the order they were made.
    static const std::vector<CDatabaseDoc*>& GetOpenDatabases();

    // --- Registers (not owned; the subclass embeds them). AddRegister stores the
    // register's position in it and appends it; AttachRegister also ties the register
    // to its record type and to this document.
    int AddRegister(CRecordRegister* reg);
    int AttachRegister(CRecordRegister& reg, const CFieldTable& table);

    // --- Document-held lists (owned), in the order added; the owner becomes this document.
    void AddDocItemList(CDocItemList* list);
    int GetDocItemListCount() const { return int(m_docItemLists.size()); }
    CDocItemList* GetDocItemList(int i) const;
    CLabelSheetTypeList& GetLabelSheetTypes() const { return *m_pLabelSheetTypes; }
    CPrinterPaperConfigList& GetPrinterPaperConfigs() const { return *m_pPrinterPaperConfigs; }
    CTextStyleList& GetTextStyles() const { return *m_pTextStyles; }
    CTitleHighlightStyleList& GetTitleHighlightStyles() const { return *m_pTitleHighlightStyles; }

    // "$" references: an empty name gives an empty text, any other is the global merge
    // field of that name (global_fields.h).
    CString GetGlobalFieldValue(const char* name, const CStringArray& options, int flag) override;

    // A database opened only to take records or configuration from: registers keep at
    // most 100 unpacked records (trimmed back to 50), nothing is checked or completed.
    void SetImportSource(BOOL importSource);
    BOOL IsImportSource() const { return m_bImportSource; }

    // --- Contents.
    void DeleteContents() override;
    virtual void FreeContents();
    void AddBuiltInContents();
    void CreateStandardIndexes();
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    // The archive of every open and save gets the running checksum the saved forms use.
    void SerializeFile(CArchive& ar) override;
    void Serialize(CArchive& ar) override;
    // A data block of length 0 (writing); any block, its bytes dropped (reading).
    static void SerializeEmptyBlock(CArchive& ar);
    void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) override;

    // --- Modified flag: one flag for the document and its registers.
    void SetModifiedFlag(BOOL modified = TRUE) override;
    BOOL IsModified() override { return CDocument::m_bModified; }
    BOOL IsModified() const override { return CDocument::m_bModified; }
    void UpdateViewsQuietly() override;

    // --- Navigation (database_navigation.cpp). The lists of the registers are views of
    // this document; each list is a page of the register-view container.
    // The list that shows the register, or null.
    CRecordListHost* FindListView(CRecordRegister* reg);
    // The position of the register whose list is the container's current page; -1 when
    // none is shown.
    int GetActiveRegisterIndex();
    // Brings the register's list to the front.
    BOOL ShowRegisterView(int reg);
    // Makes record n (0x100000: none) current in the register's list, in the named index
    // or the list's own; a record the index does not take switches to the index of all
    // records, asking first (unless the search results are shown).
    BOOL GoToRecordInList(CRecordRegister& reg, const char* indexName, LONG n);
    void GoToRecord(int reg, const char* indexName, LONG n) override;
    BOOL CanGoToRecords() const override { return TRUE; }
    // Shows the records that meet the criteria as the register's search results.
    BOOL ShowRelatedRecords(CRecordRegister& reg, const CSelectionCriteria& criteria, const CSortOrder& order,
                            const CColumnDefList& columns, CRecordIndex* source, const char* title);
    // Tags the records of the index that meet the criteria; false when none was tagged.
    BOOL TagRelatedRecords(CRecordRegister& reg, const CSelectionCriteria& criteria, CRecordIndex* index);

    // --- Navigation and maintenance. The record store tells the history when records go.
    void ForgetNavigationPoints(int reg, LONG n) override { m_navigation.ForgetRecordPoints(reg, n); }
    void ForgetRegisterNavigationPoints(int reg) override { m_navigation.ForgetRegisterPoints(reg); }
    void ForgetSubsetNavigationPoints(int reg) override { m_navigation.ForgetSubsetPoints(reg); }
    // The check and repair of every register (see RunDatabaseRepair): true when it ran.
    // An automatic repair the user declines sets *declined; the opener then refuses the
    // file instead of the program closing.
    BOOL RepairDatabase(BOOL automatic, BOOL* declined = nullptr);
    // Empties the History field of every record after a confirmation.
    void ClearHistoryFields();

    // --- Counting and tagging over all registers.
    int CountTaggedRecords() const;
    void SetAllTagged(BOOL tagged);

    // --- Bulk changes (the record store's bulk deletions).
    void BeginBulkChange();
    void DetachChangedRecords();
    void EndBulkChange();
    int GetBulkChangeDepth() const { return m_nBulkChangeDepth; }

    // --- Transactions: the registers' transaction with a redraw deferral around it; a
    // commit asks for a new background check pass.
    void BeginChanges(DWORD mode) override;
    void CommitChanges(BOOL commit, CProgressWnd* progress = nullptr) override;
    // The scratch file of the open transaction, made on first use; null when it cannot be.
    CFile* GetTransactionFile() { return GetPagingFile(); }

    // --- Idle: the registers' idle steps at most once per wall-clock second (an idle
    // count of 0 or less always runs). True when any register did work.
    virtual BOOL IdleProcess(LONG idleCount);

    // --- What subclasses answer.
    virtual CFieldFormatList* GetFormatListForField(int fieldId);
    virtual CFieldFormatList* FindFormatListForField(int fieldId);
    // The caption of file error messages.
    virtual CString GetFileTypeName() const;

    // --- Settings kept in the registry for this database file.
    CDocSettings* GetSettings() const { return m_pSettings.get(); }
    void LoadDocSettings(const char* path);
    void SaveDocSettings();
    // The record store keeps its index positions and view settings in the settings object.
    void StoreIndexPosition(int reg, const char* indexName, LONG n) override;
    LONG LoadIndexPosition(int reg, const char* indexName) const override;
    void SetViewSetting(const char* list, int reg, const char* text) override;
    CString GetViewSetting(const char* list, int reg) const override;

    // --- Data of the body.
    CStringArray m_autoCompletionTerms;
    DWORD m_dwBodyFlags = 0;
    CNamedStringMap m_namedTexts;
    // The number of lists a body of version 0 holds without storing their count.
    int m_nVersion0ListCount = 4;
    // FALSE while reading a file whose lists are in their oldest saved form; the main
    // database sets it from its header before the body is read.
    BOOL m_bModernListForm = TRUE;
    // The length of the file last read or written through the body and the records of
    // all registers at that moment; both 0 until then.
    DWORD m_nFileSize = 0;
    LONG m_nTotalRecords = 0;
    // The register the background check looks at next; -1 asks for a new pass.
    int m_nBackgroundCheckCursor = 8;
    // Set when the opened document counts as modified (an old body was converted).
    BOOL m_bModifiedAfterOpen = 0;
    // The Go Back / Go Forward history; it starts empty with every new or opened database.
    CNavigationHistory m_navigation;
    // The second of the last idle pass with an idle count above 0.
    LONGLONG m_nLastIdleSecond = 0;

protected:
    // The outermost redraw deferral ended: the shown list is repainted.
    void OnRedrawResumed() override;
    // Writes or reads one register in the body; subclasses may pass their keys.
    virtual void SerializeRegister(CArchive& ar, CRecordRegister& reg);
    // The current calendar time in whole seconds.
    virtual LONGLONG GetCurrentSecond() const;
    // The printer check of an opened database (see CPrinterConfigCheck).
    void CheckPrinterConfigs();
    // The reset the command line asked for: the printer/paper configurations emptied, for
    // the built-in ones to take their place.
    void ResetPrinterConfigs();

    std::unique_ptr<CDocSettings> m_pSettings;

private:
    // What the navigation history asks of the document.
    class CNavigationDocHost : public CNavigationHost {
    public:
        explicit CNavigationDocHost(CDatabaseDoc* doc) : m_pDoc(doc) {}
        BOOL GetShownPlace(CRecordHistoryElement& place) override;
        BOOL IsRecordInUse(int reg, LONG n) override;
        int GetRegisterCount() override;
        BOOL GoToRecord(int reg, const char* indexName, LONG n) override;
        void RefusalBeep() override;
        int ChooseFromList(const std::vector<CString>& texts) override;
        CString GetPointText(const CRecordHistoryElement& point) override;
        CDatabaseDoc* m_pDoc;
    };
    // The first and last steps of the operations that show a register's list: the list,
    // which must be a page of the register-view container, and its page.
    BOOL BeginListStep(CRecordRegister& reg, CRecordListHost*& view, int& page);
    void EndListStep(CRecordListHost* view, int page);
    void MapNavigationCommands();

    CNavigationDocHost m_navigationHost{this};

    void WriteBody(CArchive& ar);
    void ReadBody(CArchive& ar);
    // The rebuild question of a body of version 0 or 1: FALSE when the user declined.
    BOOL ConvertOldBody(const char* fileName);
    void RecordFileSizeAndTotal(CArchive& ar);

    int m_nBulkChangeDepth = 0;
    BOOL m_bImportSource = 0;
    std::vector<std::unique_ptr<CDocItemList>> m_docItemLists;
    CLabelSheetTypeList* m_pLabelSheetTypes = nullptr;
    CPrinterPaperConfigList* m_pPrinterPaperConfigs = nullptr;
    CTextStyleList* m_pTextStyles = nullptr;
    CTitleHighlightStyleList* m_pTitleHighlightStyles = nullptr;
};

// The colour in which a record's name shows where records are chosen (record selectors and
// drop-down record lists): for an animal whose title highlight style names a style of its
// database's list, that style's colour; 0xFF000000 (no colour) for everything else.
COLORREF GetRecordNameColour(CRecordRegister* reg, LONG record);
