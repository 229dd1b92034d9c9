// The registers of one database and what the record store needs of the document
// that owns them: the change transaction over all registers (begin, commit in
// phases with propagation rounds, rollback), the count of pending records, the
// deferred index updates and the paging file that holds pre-change copies of
// records. The database document derives from it.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CFile;
class CProgressWnd;
class CRecordRegister;
class CTempFile;
class CStringArray;

class CRegisterSet {
public:
    // Nested deferral of list repainting; the outermost end repaints once.
    void BeginDeferRedraw() { ++m_nRedrawDeferral; }
    void EndDeferRedraw()
    {
        if (m_nRedrawDeferral > 0 && --m_nRedrawDeferral == 0)
            OnRedrawResumed();
    }
    BOOL IsRedrawDeferred() const { return m_nRedrawDeferral > 0; }
    int m_nRedrawDeferral = 0;

    CRegisterSet();
    virtual ~CRegisterSet();
    CRegisterSet(const CRegisterSet&) = delete;
    CRegisterSet& operator=(const CRegisterSet&) = delete;

    // Appends a register (not owned); the result is its position.
    int AddRegister(CRecordRegister* reg);
    int GetRegisterCount() const { return int(m_registers.size()); }
    CRecordRegister* GetRegister(int i) const
    {
        return (i >= 0 && i < GetRegisterCount()) ? m_registers[std::size_t(i)] : nullptr;
    }

    // Opens a change transaction on every register and its edit handler. Opened while
    // one is open (an entry window run from another's selector, say), it joins that one:
    // what it changes is committed or rolled back with the transaction around it, so that
    // cancelling the outer window takes back what was made for it.
    virtual void BeginChanges(DWORD stamp);
    // Commits (with propagation rounds for the follow-up records of the edit
    // handlers) or rolls back the open transaction in phases over all registers.
    // The rounds are bounded: edit handlers that keep changing each other's records
    // are stopped after kMaxFollowUpRounds rounds, and what they changed so far is
    // committed. A joined transaction only closes: its changes wait for the outermost.
    virtual void CommitChanges(BOOL commit, CProgressWnd* progress);
    // How many transactions are open, the joined ones counted.
    int GetChangeDepth() const { return m_nChangeDepth; }
    // The kind the open (or last) transaction was begun with: kChangeInteractive or
    // kChangeBulk (record_edit_handler.h).
    DWORD GetChangeKind() const { return m_nChangeStamp; }
    static constexpr int kMaxFollowUpRounds = 1000;
    // The rounds the last commit ran, and whether it hit the bound.
    int m_nLastFollowUpRounds = 0;
    BOOL m_bFollowUpStopped = 0;
    // Records added or changed in the open transaction, over all registers.
    LONG CountPendingRecords() const;

    // The text of a document-wide field named by a "$" reference; empty when the
    // document has no such field.
    virtual CString GetGlobalFieldValue(const char* /*name*/, const CStringArray& /*options*/, int /*flag*/)
    {
        return CString();
    }

    // Has every register trim its unpacked records.
    void TrimAllRegisters(BOOL force);
    // Has every register pack the records added in the open transaction
    // (CRecordRegister::PackAddedRecords).
    void PackAddedRecords();

    // The check and repair of every register: the five steps in order, each run by every
    // register and repeated while one asks for it. Problems go to the log, one line each.
    // False when a register stopped the repair.
    BOOL RepairAllRegisters(CProgressWnd* progress, CStringArray& log);
    // Empties the History field of every record of every register; false when the
    // progress was cancelled. The document is marked modified when anything changed.
    BOOL ClearAllHistoryFields(CProgressWnd* progress);
    // The number of records in use over all registers.
    LONG CountAllRecords() const;

    // Nested deferral of the re-insertion of pending records into the indexes.
    void BeginIndexUpdate();
    void EndIndexUpdate();
    void RemovePendingIndexEntries();

    // The paging file, made on first use in the private temporary folder; null
    // when it cannot be made. It lives until the end of a committed transaction.
    CFile* GetPagingFile();
    BOOL HasPagingFile() const { return m_pPagingFile != nullptr; }
    // The paging file's name, empty when there is none.
    CString GetPagingFileName() const;
    void ClosePagingFile();

    // The record each index's list showed last, under "<register>_<index name>";
    // 0x100000 when none was kept.
    virtual void StoreIndexPosition(int reg, const char* indexName, LONG n);
    virtual LONG LoadIndexPosition(int reg, const char* indexName) const;

    // The view settings: one text per register under "Indexes" (its active index) and
    // under "Form_0" to "Form_2" (its last form of each kind). Reading beyond a list's
    // end gives the empty text; writing grows the list.
    virtual void SetViewSetting(const char* list, int reg, const char* text);
    virtual CString GetViewSetting(const char* list, int reg) const;

    // Opens a work file of the record store in the private temporary folder: created new
    // for reading and writing, or an existing one for reading. Null when that fails.
    virtual std::unique_ptr<CFile> OpenWorkFile(const char* name, BOOL create);

    // A removed record, or every record of a register, leaves the document's back and
    // forward navigation history.
    virtual void ForgetNavigationPoints(int /*reg*/, LONG /*n*/) {}
    virtual void ForgetRegisterNavigationPoints(int /*reg*/) {}
    // A register's search results got new contents: the points that show them go.
    virtual void ForgetSubsetNavigationPoints(int /*reg*/) {}
    // Shows record n of a register in its list (by the named index, or the list's own).
    virtual void GoToRecord(int /*reg*/, const char* /*indexName*/, LONG /*n*/) {}
    // Whether GoToRecord can show a record: only a document whose registers are shown in
    // record lists can. Until then a record's Go To command is offered greyed.
    virtual BOOL CanGoToRecords() const { return FALSE; }
    // Repaints the lists after a change made outside them, without moving their selection.
    virtual void UpdateViewsQuietly() {}

    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    virtual BOOL IsModified() const { return m_bModified; }

    // Stores of records since the document was made or emptied.
    DWORD m_nStoredRecords = 0;
    BOOL m_bInChanges = 0;
    DWORD m_nChangeStamp = 0;
    BOOL m_bModifiedAtBegin = 0;
    int m_nIndexUpdateNesting = 0;

protected:
    // The outermost redraw deferral ended: the document repaints its active list.
    virtual void OnRedrawResumed() {}
    // Opens a newly created file of the given name for reading and writing. A
    // file system that fails is met here; the default is a plain file.
    virtual std::unique_ptr<CFile> OpenPagingFile(const char* name);

private:
    BOOL m_bModified = 0;
    int m_nChangeDepth = 0;
    std::map<std::string, LONG> m_indexPositions;
    std::map<std::string, std::vector<CString>> m_viewSettings;
    std::vector<CRecordRegister*> m_registers;
    std::unique_ptr<CTempFile> m_pPagingName;
    std::unique_ptr<CFile> m_pPagingFile;
};

// Defers the repainting of the document's record lists while it lives.
class CDeferRedraw {
public:
    explicit CDeferRedraw(CRegisterSet* doc) : m_pDoc(doc)
    {
        if (m_pDoc)
            m_pDoc->BeginDeferRedraw();
    }
    ~CDeferRedraw()
    {
        if (m_pDoc)
            m_pDoc->EndDeferRedraw();
    }
    CDeferRedraw(const CDeferRedraw&) = delete;
    CDeferRedraw& operator=(const CDeferRedraw&) = delete;

private:
    CRegisterSet* m_pDoc;
};
