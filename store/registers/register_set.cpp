/*
 * Runs one change transaction across a list of registers it does not own, and keeps the
 * document-side state that goes with it. BeginChanges opens the transaction. CommitChanges either
 * rolls it back or commits it, then lets the edit handlers react in rounds and commits those
 * reactions in a second pass. Beside this stand the nested index deferral, a paging file created
 * on demand, and small maps for list positions and view settings. A table outside the class counts
 * the commits of each set, and the destructor clears the set's entry there.
 */
#include "store/registers/register_set.h"
#include "store/registers/change_count.h"

#include <unordered_map>

#include "core/files/text_files.h"
#include "platform/files/file.h"
#include "store/fields/field_table.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"

CRegisterSet::CRegisterSet() = default;

CRegisterSet::~CRegisterSet()
{
    ClosePagingFile();
    ForgetRegisterSetChanges(this);
}

// The returned position is the number GetRegister takes. The pointer must not be null, since the
// transaction loops dereference it unchecked.
int CRegisterSet::AddRegister(CRecordRegister* reg)
{
    m_registers.push_back(reg);
    return int(m_registers.size()) - 1;
}

void CRegisterSet::BeginChanges(DWORD stamp)
{
    // Only the step from 0 to 1 does the work. A second call raises the depth to 2 and leaves the
    // stamp of the first in force.
    if (m_nChangeDepth++ > 0)
        return;
    // Handlers are told before any register opens its transaction and before m_bInChanges is set.
    for (CRecordRegister* reg : m_registers)
        if (reg->m_pEditHandler)
            reg->m_pEditHandler->OnBeginChanges(stamp);
    m_bInChanges = 1;
    m_nChangeStamp = stamp;
    for (CRecordRegister* reg : m_registers)
        reg->BeginChanges(stamp);
    // Kept for a rollback, which puts the flag back to this value, so a document already modified
    // before the transaction stays modified.
    m_bModifiedAtBegin = IsModified();
}

LONG CRegisterSet::CountPendingRecords() const
{
    LONG count = 0;
    for (const CRecordRegister* reg : m_registers)
        count += reg->m_addedRecords.GetCount() + reg->m_changedRecords.GetCount();
    return count;
}

void CRegisterSet::CommitChanges(BOOL commit, CProgressWnd* progress)
{
    // At depth 2 this only steps down to 1. The commit argument of a joined transaction is not
    // looked at; the outermost call decides for all.
    if (m_nChangeDepth > 1) {
        --m_nChangeDepth;
        return;
    }
    m_nChangeDepth = 0;
    // Handlers get the record lists here, before the phases below run on the registers.
    for (CRecordRegister* reg : m_registers) {
        if (!reg->m_pEditHandler)
            continue;
        if (commit)
            reg->m_pEditHandler->OnCommitChanges(m_nChangeStamp, reg->m_addedRecords, reg->m_changedRecords);
        else
            reg->m_pEditHandler->OnRollbackChanges(reg->m_addedRecords, reg->m_changedRecords);
    }
    // The phase is the outer loop, so every register has finished phase 0 before the first one
    // starts phase 1.
    for (int phase = 0; phase <= 5; ++phase)
        for (CRecordRegister* reg : m_registers)
            reg->CommitChanges(commit, phase, progress);
    // A rollback ends here: no follow-up rounds run and the change count does not move.
    if (!commit) {
        SetModifiedFlag(m_bModifiedAtBegin);
        m_bInChanges = 0;
        return;
    }

    // Follow-up changes: each round hands the edit handlers what was added and
    // changed since the last round (the first round's lists are empty: what the
    // commit itself brought, the handlers noted when told of it), until a round
    // brings nothing new.
    for (CRecordRegister* reg : m_registers) {
        // Each register is reopened directly, not through the set, so the depth stays 0. The
        // second run of phases below commits what the rounds add.
        reg->BeginChanges(m_nChangeStamp);
        reg->m_lastAdded = reg->m_addedRecords;
        reg->m_lastChanged = reg->m_changedRecords;
    }
    bool any;
    m_nLastFollowUpRounds = 0;
    m_bFollowUpStopped = 0;
    do {
        if (m_nLastFollowUpRounds >= kMaxFollowUpRounds) {
            // Handlers that answer each other's changes for ever would hold the program
            // here; what they changed so far is kept, the rest of the chain is not run.
            m_bFollowUpStopped = 1;
            // Emptied so that the unhandled remainder is not left behind in the lists when the
            // loop is abandoned.
            for (CRecordRegister* reg : m_registers) {
                reg->m_lastAdded.RemoveAll();
                reg->m_lastChanged.RemoveAll();
            }
            break;
        }
        ++m_nLastFollowUpRounds;
        for (CRecordRegister* reg : m_registers) {
            // The lists are copied and emptied before the call, so whatever they hold afterwards
            // is new. Changes a handler makes to a register later in this loop are still handed
            // over in the same round; those to an earlier one wait for the next.
            const CIdList added = reg->m_lastAdded;
            const CIdList changed = reg->m_lastChanged;
            reg->m_lastAdded.RemoveAll();
            reg->m_lastChanged.RemoveAll();
            if (reg->m_pEditHandler)
                reg->m_pEditHandler->OnPropagateChanges(m_nChangeStamp, added, changed);
        }
        any = false;
        for (const CRecordRegister* reg : m_registers)
            any = any || reg->m_lastAdded.GetCount() || reg->m_lastChanged.GetCount();
    } while (any);
    for (int phase = 0; phase <= 5; ++phase)
        for (CRecordRegister* reg : m_registers)
            reg->CommitChanges(TRUE, phase, progress);
    for (CRecordRegister* reg : m_registers)
        if (reg->m_pEditHandler)
            reg->m_pEditHandler->OnEndChanges(m_nChangeStamp);
    m_bInChanges = 0;
    CountRegisterSetChange(this);
    ClosePagingFile();
}

void CRegisterSet::TrimAllRegisters(BOOL force)
{
    for (CRecordRegister* reg : m_registers)
        reg->TrimLoadedRecords(force);
}

void CRegisterSet::PackAddedRecords()
{
    for (CRecordRegister* reg : m_registers)
        reg->PackAddedRecords();
}

void CRegisterSet::BeginIndexUpdate()
{
    ++m_nIndexUpdateNesting;
}

// After two begins, the first end goes from 2 to 1 and does nothing; the second reaches 0 and
// reinserts. An end without a begin is ignored.
void CRegisterSet::EndIndexUpdate()
{
    if (m_nIndexUpdateNesting > 0 && --m_nIndexUpdateNesting == 0)
        for (CRecordRegister* reg : m_registers)
            reg->ReinsertPendingIntoIndexes(nullptr);
}

void CRegisterSet::RemovePendingIndexEntries()
{
    for (CRecordRegister* reg : m_registers)
        reg->RemovePendingFromIndexes(nullptr);
}

std::unique_ptr<CFile> CRegisterSet::OpenPagingFile(const char* name)
{
    return OpenWorkFile(name, TRUE);
}

std::unique_ptr<CFile> CRegisterSet::OpenWorkFile(const char* name, BOOL create)
{
    auto file = std::make_unique<CFile>();
    const UINT mode = create ? CFile::modeReadWrite | CFile::modeCreateNew : CFile::modeRead | CFile::shareDenyWrite;
    if (!file->Open(name, mode | CFile::typeBinary))
        return nullptr;
    return file;
}

void CRegisterSet::StoreIndexPosition(int reg, const char* indexName, LONG n)
{
    // Register 2 with index "Name" is kept under "2_Name"; a null name gives "2_".
    m_indexPositions[std::to_string(reg) + "_" + (indexName ? indexName : "")] = n;
}

LONG CRegisterSet::LoadIndexPosition(int reg, const char* indexName) const
{
    const auto found = m_indexPositions.find(std::to_string(reg) + "_" + (indexName ? indexName : ""));
    return found == m_indexPositions.end() ? 0x100000 : found->second;
}

CFile* CRegisterSet::GetPagingFile()
{
    if (m_pPagingFile)
        return m_pPagingFile.get();
    // The name is only ever used by the call that creates the file: a file
    // already there under it is never taken over.
    if (TempFilesFolder().IsEmpty())
        return nullptr;
    auto name = std::make_unique<CTempFile>();
    name->SetName("pag");
    std::unique_ptr<CFile> file;
    try {
        // The open is virtual and may fail by throwing or by returning null; both end in the same
        // branch below. Nothing is stored then, so the next call tries again.
        file = OpenPagingFile(name->GetName());
    } catch (CException&) {
        file.reset();
    }
    if (!file) {
        // The name must not delete a file that is not ours.
        name->m_strName.Empty();
        return nullptr;
    }
    m_pPagingName = std::move(name);
    m_pPagingFile = std::move(file);
    return m_pPagingFile.get();
}

CString CRegisterSet::GetPagingFileName() const
{
    return m_pPagingName ? m_pPagingName->GetName() : CString();
}

// The file is closed before its name object goes, because that object deletes it from disk.
// Calling this with no file open does no harm.
void CRegisterSet::ClosePagingFile()
{
    if (m_pPagingFile) {
        try {
            // Close can throw when the last data cannot be written. The destructor also comes
            // through here, so the exception is caught and Abort gives up the handle instead.
            m_pPagingFile->Close();
        } catch (CException&) {
            m_pPagingFile->Abort();
        }
    }
    m_pPagingFile.reset();
    m_pPagingName.reset(); // deletes the file
}

void CRegisterSet::SetViewSetting(const char* list, int reg, const char* text)
{
    if (reg < 0)
        return;
    std::vector<CString>& entries = m_viewSettings[list ? list : ""];
    // Writing register 3 into an empty list makes four entries, with 0 to 2 left as empty texts.
    if (entries.size() <= std::size_t(reg))
        entries.resize(std::size_t(reg) + 1);
    entries[std::size_t(reg)] = text ? text : "";
}

CString CRegisterSet::GetViewSetting(const char* list, int reg) const
{
    const auto found = m_viewSettings.find(list ? list : "");
    if (reg < 0 || found == m_viewSettings.end() || found->second.size() <= std::size_t(reg))
        return CString();
    return found->second[std::size_t(reg)];
}

// The number recorded in the field table wins; a register without one goes by its own index.
int GetTypeNumberOfRegister(const CRecordRegister* reg)
{
    if (!reg)
        return -1;
    if (reg->m_pFieldTable && reg->m_pFieldTable->m_nRegisterIndex >= 0)
        return reg->m_pFieldTable->m_nRegisterIndex;
    return reg->m_nIndex;
}

// For type 2, a register whose table records 2 is found at any position. Failing that, the
// register at position 2 is taken, unless its table records another number such as 4.
CRecordRegister* GetRegisterOfType(const CRegisterSet* doc, int typeNumber)
{
    if (!doc)
        return nullptr;
    for (int i = 0; i < doc->GetRegisterCount(); ++i) {
        CRecordRegister* reg = doc->GetRegister(i);
        if (reg && reg->m_pFieldTable && reg->m_pFieldTable->m_nRegisterIndex == typeNumber)
            return reg;
    }
    CRecordRegister* atPosition = doc->GetRegister(typeNumber);
    // A register that records another type's number is not that type's.
    if (atPosition && atPosition->m_pFieldTable && atPosition->m_pFieldTable->m_nRegisterIndex >= 0 &&
        atPosition->m_pFieldTable->m_nRegisterIndex != typeNumber)
        return nullptr;
    return atPosition;
}

// ---------------------------------------------------------------- change counts

namespace {
// Created on first use and keyed by the set's address.
std::unordered_map<const CRegisterSet*, DWORD>& ChangeCounts()
{
    static std::unordered_map<const CRegisterSet*, DWORD> counts;
    return counts;
}
} // namespace

// Looks up without inserting, so asking about a set that never committed gives 0 and adds no
// entry.
DWORD RegisterSetChangeCount(const CRegisterSet* set)
{
    const auto& counts = ChangeCounts();
    const auto it = counts.find(set);
    return it == counts.end() ? 0 : it->second;
}

void CountRegisterSetChange(const CRegisterSet* set)
{
    if (set)
        ++ChangeCounts()[set];
}

// Without this, a new set allocated at the same address would start with the old one's count.
void ForgetRegisterSetChanges(const CRegisterSet* set)
{
    ChangeCounts().erase(set);
}
