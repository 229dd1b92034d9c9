// The registers of one database and what the record store needs of the document
// that owns them: the change transaction over all registers (begin, commit in
// phases with propagation rounds, rollback), the count of pending records, the
// deferred index updates and the paging file that holds pre-change copies of
// records. The database document derives from it.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <memory>
#include <vector>

class CFile;
class CProgressWnd;
class CRecordRegister;
class CTempFile;

class CRegisterSet {
public:
  CRegisterSet();
  virtual ~CRegisterSet();
  CRegisterSet(const CRegisterSet &) = delete;
  CRegisterSet &operator=(const CRegisterSet &) = delete;

  // Appends a register (not owned); the result is its position.
  int AddRegister(CRecordRegister *reg);
  int GetRegisterCount() const { return int(m_registers.size()); }
  CRecordRegister *GetRegister(int i) const {
    return (i >= 0 && i < GetRegisterCount()) ? m_registers[std::size_t(i)]
                                              : nullptr;
  }

  // Opens a change transaction on every register and its edit handler.
  void BeginChanges(DWORD stamp);
  // Commits (with propagation rounds for the follow-up records of the edit
  // handlers) or rolls back the open transaction in phases over all registers.
  void CommitChanges(BOOL commit, CProgressWnd *progress);
  // Records added or changed in the open transaction, over all registers.
  LONG CountPendingRecords() const;

  // Nested deferral of the re-insertion of pending records into the indexes.
  void BeginIndexUpdate();
  void EndIndexUpdate();
  void RemovePendingIndexEntries();

  // The paging file, made on first use in the private temporary folder; null
  // when it cannot be made. It lives until the end of a committed transaction.
  CFile *GetPagingFile();
  BOOL HasPagingFile() const { return m_pPagingFile != nullptr; }
  // The paging file's name, empty when there is none.
  CString GetPagingFileName() const;
  void ClosePagingFile();

  virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
  virtual BOOL IsModified() const { return m_bModified; }

  // Stores of records since the document was made or emptied.
  DWORD m_nStoredRecords = 0;
  BOOL m_bInChanges = 0;
  DWORD m_nChangeStamp = 0;
  BOOL m_bModifiedAtBegin = 0;
  int m_nIndexUpdateNesting = 0;

protected:
  // Opens a newly created file of the given name for reading and writing. A
  // file system that fails is met here; the default is a plain file.
  virtual std::unique_ptr<CFile> OpenPagingFile(const char *name);

private:
  BOOL m_bModified = 0;
  std::vector<CRecordRegister *> m_registers;
  std::unique_ptr<CTempFile> m_pPagingName;
  std::unique_ptr<CFile> m_pPagingFile;
};
