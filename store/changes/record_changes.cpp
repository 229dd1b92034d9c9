// The change cycle of a register: new records, edits on clones, the
// transaction-start copies of changed records (in memory, then in the
// document's paging file) and the phases of the commit and the rollback.
#include "core/containers/owning_array.h"
#include "core/containers/token_store.h"
#include "core/files/text_files.h"
#include "core/storage/database_exception.h"
#include "platform/base/exceptions.h"
#include "platform/base/heap_release.h"
#include "platform/files/file.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/indexes/record_index.h"
#include "store/records/packed_entry.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/records/record_prefetch.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "values/locale/value_preferences.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr DWORD kPagedHeaderSize = 20;

void PutDword(BYTE* p, DWORD v)
{
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
    p[2] = BYTE(v >> 16);
    p[3] = BYTE(v >> 24);
}

DWORD GetDword(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

BOOL IsListed(CIdList& list, DWORD n)
{
    list.Merge(FALSE);
    return list.Find(n) >= 0;
}

} // namespace

// --- Adding
// ----------------------------------------------------------------------------

CRecord* CRecordRegister::AddRecord(const CRecord* templ, const COwningPtrArray* values, DWORD flags,
                                    CString* errorText, BOOL defaults)
{
    if (errorText)
        errorText->Empty();
    CRecord* record = CreateRecordObject(-1);
    try {
        if (defaults)
            record->ApplyFieldDefaults();
        if (templ) {
            record->CopyFrom(*templ);
            record->m_nRecordNumber = -1;
            record->m_pRegister = this;
            record->AfterCopy();
            // The copy's links point to nothing yet: a template's incoming links are
            // not the new record's, and its transaction values belong to the
            // template.
            record->m_nBackRefs = 0;
            CGrowBuffer empty;
            record->m_backRefs.TakeFrom(empty);
            record->m_secondValues.DeleteAll();
            record->m_preEditValues.DeleteAll();
            record->m_bEditing = 0;
        } else {
            // One empty list for every record made without values (an import makes them by
            // the million): an array made and dropped each time is two calls for nothing.
            static const COwningPtrArray none;
            record->InitNewRecord(values ? *values : none, flags);
        }
    } catch (...) {
        delete record;
        throw;
    }
    const LONG n = m_allocated.AllocateNext();
    if (n < 0) {
        if (errorText)
            errorText->Format("No more %s can be added: every record number of this "
                              "database is in use.",
                              m_pFieldTable ? m_pFieldTable->m_strPlural.GetString() : "records");
        delete record;
        return nullptr;
    }
    record->m_nRecordNumber = n;
    if (m_tagged.IsSet(n))
        m_tagged.Reset(n);
    try {
        PlaceRecord(1, n, record);
    } catch (...) {
        delete record;
        m_allocated.Reset(n);
        throw;
    }
    m_newRecords.Add(DWORD(n));
    return record;
}

// --- Editing
// ---------------------------------------------------------------------------

CRecord* CRecordRegister::BeginRecordChange(LONG n)
{
    if (!m_allocated.IsSet(n) || IsListed(m_editedRecords, DWORD(n)))
        AfxThrowInvalidArgException();
    if (CRecord* unpacked = BeginChangeOfPackedRecord(n))
        return unpacked;
    CRecord* record = GetRecord(n);
    if (!record)
        AfxThrowInvalidArgException();
    CRecord* clone = record->Clone();
    clone->m_pCluster = record->m_pCluster;
    m_editBackups.Add(record);
    PlaceRecord(0, n, clone);
    m_editedRecords.Add(DWORD(n));
    clone->m_bEditing = 1;
    if (!IsListed(m_addedRecords, DWORD(n)) && !IsListed(m_changedRecords, DWORD(n)))
        clone->m_secondValues.CopyFrom(clone->m_values);
    return clone;
}

CRecord* CRecordRegister::BeginChangeOfPackedRecord(LONG n)
{
    // Only a record with no values from before the transaction: its change keeps no copy
    // for the commit, and a rollback takes it away whole.
    CRecordCluster* cluster = m_bInChanges ? GetCluster(n >> 5) : nullptr;
    const int slot = int(n & 31);
    if (!cluster || cluster->IsLoaded(slot) || ((cluster->m_dwChanged >> slot) & 1) || m_allocatedSnapshot.IsSet(n) ||
        !IsListed(m_addedRecords, DWORD(n)) || !m_pFieldTable)
        return nullptr;
    // The own links the loop check compares with; a type with more of them than are kept
    // here takes the clone.
    PackedEditBackup backup;
    backup.n = n;
    const int type = GetTypeNumberOfRegister(this);
    for (const CFieldTable::LinkDef& link : m_pFieldTable->GetLinks())
        if (link.targetRegister == type && ++backup.links.count > OwnLinksBefore::kMost)
            return nullptr;
    CRecord* record = GetRecord(n);
    if (!record)
        AfxThrowInvalidArgException();
    // The entry as it was unpacked: a discard makes the record from it again.
    const BYTE* fields = nullptr;
    DWORD fieldLength = 0;
    if (!cluster->GetFieldBytes(slot, &fields, &fieldLength) || !record->m_secondValues.IsEmpty() ||
        !record->m_preEditValues.IsEmpty())
        return nullptr;
    backup.slotWord = record->m_wSlotWord;
    backup.backRefBytes = 4 + record->m_backRefs.m_nLength;
    backup.entry.resize(backup.backRefBytes + fieldLength);
    std::memcpy(backup.entry.data(), &record->m_nBackRefs, 4);
    if (record->m_backRefs.m_nLength)
        std::memcpy(backup.entry.data() + 4, record->m_backRefs.m_pData, record->m_backRefs.m_nLength);
    if (fieldLength)
        std::memcpy(backup.entry.data() + backup.backRefBytes, fields, fieldLength);
    backup.links.count = 0;
    for (const CFieldTable::LinkDef& link : m_pFieldTable->GetLinks()) {
        if (link.targetRegister != type)
            continue;
        const int i = backup.links.count++;
        const CFieldValue* value = record->PeekField(link.fieldId);
        backup.links.ids[i] = link.fieldId;
        backup.links.set[i] = value && value->IsSet();
        backup.links.words[i] = backup.links.set[i] ? value->GetValueWord() : 0;
    }
    m_packedEditBackups.push_back(std::move(backup));
    // Changed, the slot keeps its record through every trim until the change ends, as a
    // clone placed there would be kept.
    cluster->m_dwChanged |= 1u << slot;
    m_editedRecords.Add(DWORD(n));
    record->m_bEditing = 1;
    return record;
}

CRecordRegister::PackedEditBackup* CRecordRegister::FindPackedEditBackup(LONG n)
{
    for (PackedEditBackup& backup : m_packedEditBackups)
        if (backup.n == n)
            return &backup;
    return nullptr;
}

void CRecordRegister::EndRecordChange(CRecord* clone, BOOL keep)
{
    if (keep)
        StoreRecord(clone);
    else
        DiscardRecordChange(clone);
}

void CRecordRegister::CheckStorableTexts(const CRecord& record) const
{
    // The record's own values are visited rather than every word-stored field: a record
    // holds a handful of values among many such fields, and only a text over the limit is
    // asked whether its field is one. Of several too long, the first in the word-stored
    // fields' order is reported.
    int first = -1;
    DWORD firstLength = 0;
    const CFieldSlots& values = record.m_values;
    for (int i = 0, held = values.GetHeldCount(); i < held; ++i) {
        // Only text values are CTextFieldValue objects: the kind tells, without a cast.
        const CFieldValue* value = values.GetHeldValue(i);
        if (!value || value->m_bNotSet || value->GetKind() != FieldKindText)
            continue;
        const CString& text = static_cast<const CTextFieldValue*>(value)->m_strText;
        // A text no longer than the limit is no longer once trimmed.
        if (DWORD(text.GetLength()) <= kMaxTokenisedTextLength)
            continue;
        const int place = m_tokenFieldIds.IndexOf(value->m_nFieldId);
        if (place < 0 || (first >= 0 && place > first) || record.PeekField(value->m_nFieldId) != value)
            continue;
        const DWORD length = TokenisedTextLength(text);
        if (length > kMaxTokenisedTextLength) {
            first = place;
            firstLength = length;
        }
    }
    if (first >= 0)
        throw CTextTooLongException(int(firstLength));
}

void CRecordRegister::CheckStorable(const CRecord& record, const CRecord* before, BOOL beforeAdded,
                                    const OwnLinksBefore* beforeLinks)
{
    CheckStorableTexts(record);
    // A loop through a record needs another record that links to it. A new record (no
    // before) is linked by committed records only through its back references, and by
    // records stored since then only through links noted in m_ownLinkTargets: with
    // neither, only a link to itself can close a loop, and the walk up through all its
    // ancestors, the whole pedigree when many animals are added at once, is spared.
    // The same holds for a change of a record added in the open transaction (an import's
    // young given their parents at the end of its pass), as long as no other record of
    // the register is open or still being added: the links such a record holds are in
    // neither place until it is stored, yet the walk would meet them.
    const LONG n = record.m_nRecordNumber;
    BOOL unreferenced = n >= 0 && DWORD(n) <= kMaxRecordNumber && !m_ownLinkTargets.IsSet(n) &&
        ((!before && !beforeLinks) || (beforeAdded && IsLoneChange(n)));
    for (DWORD i = 0; unreferenced && i < record.GetBackRefWordCount(); ++i)
        if (record.GetBackRefWord(i))
            unreferenced = FALSE;
    const CString cycle = FindOwnLinkCycle(record, before, unreferenced, beforeLinks);
    if (!cycle.IsEmpty())
        throw CRecordRefusedException(cycle);
    // The own links straight from the type's links: no list is made for every record stored.
    if (!m_pFieldTable)
        return;
    const int type = GetTypeNumberOfRegister(this);
    for (const CFieldTable::LinkDef& link : m_pFieldTable->GetLinks()) {
        if (link.targetRegister != type)
            continue;
        const CFieldValue* value = record.PeekField(link.fieldId);
        if (value && value->IsSet() && value->GetKind() == FieldKindLink && value->GetValueWord() <= kMaxRecordNumber)
            m_ownLinkTargets.Set(LONG(value->GetValueWord()));
    }
}

BOOL CRecordRegister::IsLoneChange(LONG n) const
{
    return m_newRecords.GetCount() == 0 && m_editedRecords.GetCount() == 1 && m_editedRecords.GetAt(0) == DWORD(n);
}

void CRecordRegister::StoreRecord(CRecord* clone)
{
    if (!clone)
        AfxThrowInvalidArgException();
    const LONG n = clone->m_nRecordNumber;
    // Only a record open for editing can be stored: its backup must be there, or
    // the transaction could neither roll it back nor compare its old values.
    if (!IsListed(m_editedRecords, DWORD(n)) || PeekRecord(n) != clone)
        AfxThrowInvalidArgException();
    // Checked before anything changes: a record is kept whole or not at all.
    const BOOL added = IsListed(m_addedRecords, DWORD(n));
    PackedEditBackup* packed = FindPackedEditBackup(n);
    if (packed)
        CheckStorable(*clone, nullptr, added, &packed->links);
    else
        CheckStorable(*clone, m_editBackups.Find(n), added);
    if (m_pDocument)
        ++m_pDocument->m_nStoredRecords;
    clone->OnStored(m_nChangeStamp);
    m_editedRecords.Remove(DWORD(n));
    CRecord* backup = nullptr;
    if (packed)
        m_packedEditBackups.erase(m_packedEditBackups.begin() + (packed - m_packedEditBackups.data()));
    else
        backup = m_editBackups.Detach(n);
    if (!added && !IsListed(m_changedRecords, DWORD(n))) {
        m_changedRecords.Add(DWORD(n));
        KeepChangeBackup(backup);
    } else {
        delete backup;
    }
    if (!IsListed(m_lastAdded, DWORD(n)) && !IsListed(m_lastChanged, DWORD(n)))
        m_lastChanged.Add(DWORD(n));
    // The choice lists follow every store that changes what they read; the other indexes
    // wait for the commit.
    NotifyIndexes(n, SelectorIndexes, IndexMove, VariantPreEdit);
    m_bModified = 1;
    if (m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
    if (clone->m_bEditing) {
        clone->m_bEditing = 0;
        clone->m_preEditValues.DeleteAll();
    }
    if (m_pEditHandler)
        m_pEditHandler->OnRecordStored(n);
}

void CRecordRegister::DiscardRecordChange(CRecord* clone)
{
    if (!clone)
        AfxThrowInvalidArgException();
    const LONG n = clone->m_nRecordNumber;
    if (!IsListed(m_editedRecords, DWORD(n)) || PeekRecord(n) != clone)
        AfxThrowInvalidArgException();
    if (PackedEditBackup* packed = FindPackedEditBackup(n)) {
        // The record as it was, made again from the entry it was unpacked from, as the
        // slot's cluster makes a record from its entry.
        CRecord* restored = CreateRecordObject(n);
        try {
            restored->m_wSlotWord = packed->slotWord;
            std::memcpy(&restored->m_nBackRefs, packed->entry.data(), 4);
            AppendBytes(restored->m_backRefs, packed->entry.data() + 4, packed->backRefBytes - 4);
            // The bytes decoded when the change began: they decode the same again.
            restored->UnpackEntry(this, packed->entry.data() + packed->backRefBytes,
                                  DWORD(packed->entry.size()) - packed->backRefBytes);
        } catch (...) {
            delete restored;
            throw;
        }
        m_editedRecords.Remove(DWORD(n));
        m_packedEditBackups.erase(m_packedEditBackups.begin() + (packed - m_packedEditBackups.data()));
        PlaceRecord(0, n, restored);
        delete clone;
        return;
    }
    m_editedRecords.Remove(DWORD(n));
    CRecord* backup = m_editBackups.Detach(n);
    PlaceRecord(0, n, backup);
    delete clone;
}

void CRecordRegister::BeginChanges(DWORD stamp)
{
    m_bInChanges = 1;
    m_nChangeStamp = stamp;
    m_allocatedSnapshot = m_allocated;
    m_taggedSnapshot = m_tagged;
    // Notes of an earlier transaction may name numbers this one gives to other records.
    ForgetAddedLinkNotes();
    m_bNotingAddedLinks = 1;
}

// --- Added records in their packed form

void CRecordRegister::PackAddedRecords()
{
    if (!m_bInChanges || m_nUnpacked <= m_nHighWater)
        return;
    m_newRecords.Merge(FALSE);
    m_editedRecords.Merge(FALSE);
    // Least recently used first, as a trim goes.
    for (CRecordCluster* c = m_pLruCluster; c && m_nUnpacked > m_nLowWater;) {
        CRecordCluster* next = c->m_pPrev;
        PackAddedCluster(*c);
        c = next;
    }
    LetGoOfPagedBuffers(kPagedBuffersKept);
}

void CRecordRegister::PackAddedCluster(LONG clusterIndex)
{
    // A cluster with no record unpacked has nothing to pack.
    if (!m_bInChanges || clusterIndex < 0 || clusterIndex > m_nLastCluster || !m_ppClusters ||
        !m_ppClusters[clusterIndex] || !m_ppClusters[clusterIndex]->m_pSlots)
        return;
    m_newRecords.Merge(FALSE);
    m_editedRecords.Merge(FALSE);
    PackAddedCluster(*m_ppClusters[clusterIndex]);
}

void CRecordRegister::PackAddedCluster(CRecordCluster& c)
{
    // A cluster is packed only when each of its changed slots holds a record added in this
    // transaction (a number not in use when it began) that is applied and not open for
    // editing: such a record has no values from before the transaction to keep, and the
    // rollback takes it back from its packed entry as from its object. Records that
    // existed before keep their objects, whose second values the commit still needs.
    for (DWORD bits = c.m_dwChanged; bits; bits &= bits - 1) {
        const int slot = std::countr_zero(bits);
        const LONG n = LONG(c.m_nFirstRecord) + slot;
        const CRecord* record = c.GetSlot(slot);
        if (!record || record->m_bEditing || !m_allocated.IsSet(n) || m_allocatedSnapshot.IsSet(n) ||
            !record->m_secondValues.IsEmpty() || m_newRecords.Find(DWORD(n)) >= 0 ||
            m_editedRecords.Find(DWORD(n)) >= 0)
            return;
    }
    try {
        const LONG index = LONG(c.m_nFirstRecord >> 5);
        c.Pack(m_allocated.GetWord(index));
        // Packed, the cluster's buffer goes on to the file of added clusters: at a
        // million added records the buffers alone held about 70 MB until the commit
        // and through it. Only a cluster of added records alone: a record kept from
        // before never depends on the temporary file. A cluster that cannot be
        // written keeps its buffer.
        if (m_allocatedSnapshot.GetWord(index) == 0 && OpenAddedClustersFile())
            c.PageOut(m_pAddedClusters);
    } catch (CTextTooLongException&) {
        // A text that the packed form cannot keep stays in its unpacked record;
        // the save that meets it says so.
    }
}

BOOL CRecordRegister::OpenAddedClustersFile()
{
    if (m_pAddedClustersWriter)
        return TRUE;
    if (m_bAddedClustersFailed || TempFilesFolder().IsEmpty())
        return FALSE;
    // Tried once a transaction: without the file the buffers stay in memory, as they did.
    m_bAddedClustersFailed = 1;
    CTempFile name;
    name.SetName("new");
    std::unique_ptr<CFile> file;
    try {
        if (m_pDocument) {
            file = m_pDocument->OpenWorkFile(name.GetName(), TRUE);
        } else {
            file = std::make_unique<CFile>();
            if (!file->Open(name.GetName(), CFile::modeReadWrite | CFile::modeCreateNew | CFile::typeBinary))
                file.reset();
        }
    } catch (CException&) {
        file.reset();
    }
    if (!file) {
        // The name must not delete a file that is not ours.
        name.m_strName.Empty();
        return FALSE;
    }
    std::shared_ptr<CKeptFile> kept = CKeptFile::Keep(*file);
    if (!kept)
        return FALSE;
    // Both descriptors keep the file; its name goes when `name` does, here.
    m_pAddedClustersWriter = std::move(file);
    m_pAddedClusters = std::move(kept);
    m_bAddedClustersFailed = 0;
    return TRUE;
}

void CRecordRegister::CloseAddedClustersFile()
{
    m_pAddedClustersWriter.reset();
    m_pAddedClusters.reset();
    m_bAddedClustersFailed = 0;
}

void CRecordRegister::NotePagedBufferRead(LONG clusterIndex)
{
    m_pagedBuffersRead.push_back(clusterIndex);
}

void CRecordRegister::LetGoOfPagedBuffers(std::size_t kept)
{
    while (m_pagedBuffersRead.size() > kept) {
        const LONG i = m_pagedBuffersRead.front();
        m_pagedBuffersRead.pop_front();
        // Only a cluster in memory: GetCluster would make one of the opened file.
        if (m_ppClusters && i >= 0 && i <= m_nLastCluster && m_ppClusters[i])
            m_ppClusters[i]->LetGoOfPagedBuffer();
    }
}

// --- Transaction-start copies
// ------------------------------------------------------------

void CRecordRegister::KeepChangeBackup(CRecord* backup)
{
    if (!backup)
        return;
    if (LONG(m_changeBackups.GetCount()) < m_nHighWater || !PageOutBackup(backup)) {
        // Below the high-water mark, or when the paging file failed: the copy stays
        // in memory, so that the rollback and the commit still have it.
        m_changeBackups.Add(backup);
        return;
    }
    delete backup;
}

BOOL CRecordRegister::PageOutBackup(const CRecord* backup)
{
    CFile* file = m_pDocument ? m_pDocument->GetPagingFile() : nullptr;
    if (!file) {
        ReportPagingFailure("The temporary file for the copies of changed records "
                            "could not be made.",
                            CString());
        return FALSE;
    }
    CGrowBuffer packed;
    backup->PackEntry(this, packed);
    const DWORD b = backup->m_backRefs.m_nLength;
    const DWORD p = packed.m_nLength;
    BYTE header[kPagedHeaderSize];
    PutDword(header, DWORD(backup->m_nRecordNumber));
    PutDword(header + 4, backup->m_nBackRefs);
    PutDword(header + 8, b);
    PutDword(header + 12, p);
    PutDword(header + 16, backup->m_wSlotWord);
    ULONGLONG offset = 0;
    try {
        offset = file->SeekToEnd();
        if (offset > 0xFFFFFFFFull - kPagedHeaderSize - b - p)
            AfxThrowFileException(CFileException::diskFull, 0, file->GetFilePath());
        file->Write(header, kPagedHeaderSize);
        if (b)
            file->Write(backup->m_backRefs.m_pData, b);
        if (p)
            file->Write(packed.m_pData, p);
    } catch (CException& e) {
        // A partly written copy is never listed; the next copy goes after it.
        ReportPagingFailure("A copy of a changed record could not be written to "
                            "the temporary file.",
                            e.GetMessageText());
        return FALSE;
    }
    m_pagedBackups.push_back(DWORD(offset));
    return TRUE;
}

CRecord* CRecordRegister::ReadPagedBackup(DWORD offset)
{
    CFile* file = m_pDocument ? m_pDocument->GetPagingFile() : nullptr;
    if (!file)
        ThrowDatabaseException(kPagedCopyDamaged, kPagedCopyShort);
    BYTE header[kPagedHeaderSize];
    ULONGLONG length = 0;
    try {
        length = file->GetLength();
        if (ULONGLONG(offset) + kPagedHeaderSize > length)
            ThrowDatabaseException(kPagedCopyDamaged, kPagedCopyShort);
        file->Seek(LONGLONG(offset), CFile::begin);
        if (file->Read(header, kPagedHeaderSize) != kPagedHeaderSize)
            ThrowDatabaseException(kPagedCopyDamaged, kPagedCopyShort);
    } catch (CDatabaseException&) {
        throw;
    } catch (CException&) {
        ThrowDatabaseException(kPagedCopyDamaged, kPagedCopyShort);
    }
    const DWORD n = GetDword(header);
    const DWORD count = GetDword(header + 4);
    const DWORD b = GetDword(header + 8);
    const DWORD p = GetDword(header + 12);
    const DWORD slotWord = GetDword(header + 16);
    // Every length is checked against what the file holds before anything is
    // allocated.
    const ULONGLONG rest = length - offset - kPagedHeaderSize;
    if (n > kMaxRecordNumber || b % 4 || count > b / 4 || slotWord > 0xFFFF || b > rest || p > rest - b)
        ThrowDatabaseException(kPagedCopyDamaged, kPagedCopyShort);

    CRecord* record = CreateRecordObject(LONG(n));
    try {
        record->m_pCluster = GetCluster(LONG(n) >> 5);
        record->m_wSlotWord = WORD(slotWord);
        record->m_nBackRefs = count;
        std::vector<BYTE> buffer(std::max(b, p));
        auto readExactly = [&](DWORD size) {
            try {
                if (file->Read(buffer.data(), size) != size)
                    ThrowDatabaseException(kPagedCopyDamaged, kPagedCopyShort);
            } catch (CDatabaseException&) {
                throw;
            } catch (CException&) {
                ThrowDatabaseException(kPagedCopyDamaged, kPagedCopyShort);
            }
        };
        if (b) {
            readExactly(b);
            record->m_backRefs.Reserve(b);
            std::memcpy(record->m_backRefs.m_pData, buffer.data(), b);
            record->m_backRefs.m_nLength = b;
        }
        if (p) {
            readExactly(p);
            if (!record->UnpackEntry(this, buffer.data(), p))
                ThrowDatabaseException(kPagedCopyDamaged, kPagedCopyUndecodable);
        } else {
            ThrowDatabaseException(kPagedCopyDamaged, kPagedCopyUndecodable);
        }
    } catch (...) {
        delete record;
        throw;
    }
    return record;
}

void CRecordRegister::ReportPagingFailure(const char* what, const CString& detail)
{
    if (detail.IsEmpty())
        ErrorBox(nullptr, 0, "%s", what);
    else
        ErrorBox(nullptr, 0, "%s\n\n%s", what, detail.GetString());
}

// --- History

BOOL CRecordRegister::IsHistoryKept() const
{
    return m_pFieldTable && m_pFieldTable->HasField(kFieldHistory) &&
        GetValuePreferenceInt("MaintainHistoryField", 0) != 0;
}

CString CRecordRegister::HistoryLine(const char* rest)
{
    DateValue today;
    today.SetToday();
    TimeOfDay now;
    now.SetNow();
    CString line = today.Format(GetValuePreferenceString("OutputDateFormat", "d mmm yyyy"));
    line += " ";
    line += now.Format();
    line += rest;
    return line;
}

namespace {

// Whether two set values of a field differ, by the comparison of the field's kind.
bool ValuesDiffer(const CFieldValue& a, const CFieldValue& b)
{
    switch (a.GetKind()) {
    case FieldKindText:
        return static_cast<const CTextFieldValue&>(a).m_strText != static_cast<const CTextFieldValue&>(b).m_strText;
    case FieldKindDate:
        return static_cast<const CDateFieldValue&>(a).m_date.Compare(static_cast<const CDateFieldValue&>(b).m_date) !=
            0;
    case FieldKindCurrency: {
        const CurrencyValue& x = static_cast<const CCurrencyFieldValue&>(a).m_amount;
        const CurrencyValue& y = static_cast<const CCurrencyFieldValue&>(b).m_amount;
        return x.IsGiven() != y.IsGiven() || x.Compare(y) != 0;
    }
    case FieldKindFlag:
    case FieldKindLink:
    case FieldKindInt:
    case FieldKindTime:
        return a.GetValueWord() != b.GetValueWord();
    default:
        return false;
    }
}

bool IsNeverCompared(const CFieldTable& table, int id)
{
    const FieldKind kind = table.GetFieldKind(id);
    return id == kFieldHistory || id == kFieldDateEntered || id == kFieldTimeEntered || id == kFieldDateUpdated ||
        id == kFieldTimeUpdated || (table.GetFieldFlags(id) & kFieldFlagNoHistory) != 0 || kind == FieldKindNone ||
        kind == FieldKindCount;
}

} // namespace

void CRecordRegister::WriteChangeHistory(CRecord& record)
{
    CString history = record.GetTextOr(kFieldHistory, "");
    bool appended = false;
    const CFieldIdList& ids = m_pFieldTable->m_fieldIds;
    for (int i = 0; i < ids.GetCount(); ++i) {
        const int id = ids.GetAt(i);
        if (IsNeverCompared(*m_pFieldTable, id))
            continue;
        const CFieldValue* before = record.PeekField(id, VariantSecond);
        const CFieldValue* after = record.PeekField(id, VariantCurrent);
        const bool a = before && before->IsSet();
        const bool b = after && after->IsSet();
        const char* word = nullptr;
        if (a && b)
            word = ValuesDiffer(*before, *after) ? "updated" : nullptr;
        else if (b)
            word = "added";
        else if (a)
            word = "deleted";
        if (!word)
            continue;
        CString rest = ": ";
        rest += GetFieldName(id);
        rest += " ";
        rest += word;
        if (!history.IsEmpty())
            history += "\r\n";
        history += HistoryLine(rest);
        appended = true;
    }
    if (!appended)
        return;
    CFieldValue* value = record.GetFieldForChange(kFieldHistory);
    if (value && value->GetKind() == FieldKindText)
        static_cast<CTextFieldValue*>(value)->SetTextValue(history);
}

// --- Commit and rollback
// ---------------------------------------------------------------

void CRecordRegister::RemovePendingFromIndexes(CProgressWnd*)
{
    for (LONG i = m_reindexPending.FindNext(0); i < CRecordBitset::kNumberCount; i = m_reindexPending.FindNext(i + 1)) {
        if (m_reindexDone.IsSet(i))
            continue;
        m_reindexDone.Set(i);
        NotifyIndexes(i, OtherIndexes, IndexRemove, VariantSecond);
    }
}

void CRecordRegister::ReinsertPendingIntoIndexes(CProgressWnd*)
{
    LONG done = 0;
    for (LONG i = m_reindexPending.FindNext(0); i < CRecordBitset::kNumberCount; i = m_reindexPending.FindNext(i + 1)) {
        if (!m_allocated.IsSet(i))
            continue;
        NotifyIndexes(i, OtherIndexes, IndexInsert, VariantCurrent);
        if (++done % 100 == 0 && m_pDocument)
            m_pDocument->TrimAllRegisters(FALSE);
    }
    ClearReindexSets();
}

void CRecordRegister::RebuildOtherIndexes(CProgressWnd* progress)
{
    std::vector<CRecordIndex*> list;
    for (const auto& index : m_indexes)
        if (!index->m_bSelector)
            list.push_back(index.get());
    CRecordIndex::RebuildAllThroughFiles(list, progress, VariantCurrent);
}

void CRecordRegister::ClearReindexSets()
{
    m_reindexPending.Clear(TRUE);
    m_reindexDone.Clear(TRUE);
}

void CRecordRegister::CommitChanges(BOOL commit, int phase, CProgressWnd* progress)
{
    switch (phase) {
    case 0: {
        if (!commit)
            return;
        // The transaction-start links leave the link structure before any register adds
        // the current ones (phase 2).
        for (DWORD i = 0; i < m_changeBackups.GetCount(); ++i)
            if (CRecord* copy = m_changeBackups.GetAt(i)) {
                copy->MarkReferrersForReindex();
                copy->UpdateLinkBackReferences(CRecord::kBackRefRemove);
                m_reindexPending.Set(copy->m_nRecordNumber);
            }
        int unreadable = 0;
        for (DWORD offset : m_pagedBackups) {
            try {
                CRecord* copy = ReadPagedBackup(offset);
                copy->MarkReferrersForReindex();
                copy->UpdateLinkBackReferences(CRecord::kBackRefRemove);
                m_reindexPending.Set(copy->m_nRecordNumber);
                delete copy;
            } catch (CDatabaseException&) {
                ++unreadable;
            }
        }
        if (unreadable) {
            // The records themselves hold their committed values; only what was
            // derived from the old copies is out of step, so every index is rebuilt.
            m_bRebuildIndexes = 1;
            m_changedRecords.Merge(TRUE);
            for (LONG i = 0; i < m_changedRecords.GetCount(); ++i)
                m_reindexPending.Set(LONG(m_changedRecords.GetAt(i)));
            ErrorBox(nullptr, 0,
                     "%d copies of changed %s could not be read back from the "
                     "temporary file. The changes are "
                     "kept; the lists of the records will be rebuilt.",
                     unreadable, m_pFieldTable ? m_pFieldTable->m_strPlural.GetString() : "records");
        }
        return;
    }
    case 1: {
        if (!commit)
            return;
        const LONG changes = m_addedRecords.GetCount() + m_reindexPending.GetCount();
        const BOOL forced = m_bRebuildIndexes;
        m_bRebuildIndexes = 0;
        if (changes > 20) {
            const LONG a = m_allocated.GetCount();
            m_bRebuildIndexes = a < m_nHighWater ? changes >= a / 10 : changes >= a / 40;
        }
        m_bRebuildIndexes = m_bRebuildIndexes || forced;
        if (!m_bRebuildIndexes)
            RemovePendingFromIndexes(progress);
        return;
    }
    case 2:
        if (commit) {
            if (m_bRebuildIndexes) {
                // The selector lists kept their first key's images through the change
                // set for the searches that match records as they come. Adding the new
                // records' links and building every other list again are where a large
                // commit needs the most memory: those images (tens of megabytes for a
                // million records) are let go before them, to be made again from the
                // records when searches need them, as after opening the database. The
                // lists take in their noted records first, their images gathered into
                // blocks of their own: what the edit handler's commit let go of among the
                // records goes back to the system before that.
                VlReturnFreeHeapToSystem();
                for (const auto& index : m_indexes)
                    if (index->m_bSelector)
                        index->LetGoOfKeyImages();
            }
            m_changedRecords.Merge(TRUE);
            const BOOL history = IsHistoryKept();
            for (LONG i = 0; i < m_changedRecords.GetCount(); ++i) {
                const LONG n = LONG(m_changedRecords.GetAt(i));
                if (CRecord* record = GetRecord(n)) {
                    record->UpdateLinkBackReferences(CRecord::kBackRefAdd);
                    if (history)
                        WriteChangeHistory(*record);
                    record->m_secondValues.DeleteAll();
                }
                if (!m_bRebuildIndexes && !m_reindexPending.IsSet(n))
                    NotifyIndexes(n, OtherIndexes, IndexInsert, VariantCurrent);
            }
            m_changedRecords.RemoveAll();
            m_lastChanged.RemoveAll();
            m_changeBackups.DeleteAll();
            m_pagedBackups.clear();
            m_addedRecords.Merge(TRUE);
            const LONG added = m_addedRecords.GetCount();
            if (m_bRebuildIndexes && !history) {
                // Every list is rebuilt from the records after this, so nothing reads a
                // record's back-references between two of them: they are added target by
                // target.
                CRecord::AddLinkBackReferences(*this, m_addedRecords);
            } else {
                ForgetAddedLinkNotes();
                // Many new records are read one after the other: their parts are asked
                // for some records ahead.
                auto ahead = [&](LONG i) { return i < added ? PeekRecord(LONG(m_addedRecords.GetAt(i))) : nullptr; };
                for (LONG i = 0; i < added; ++i) {
                    const LONG n = LONG(m_addedRecords.GetAt(i));
                    if (added > 64)
                        PrefetchRecordStages(ahead(i + 12), ahead(i + 8), ahead(i + 4));
                    if (CRecord* record = GetRecord(n)) {
                        record->UpdateLinkBackReferences(CRecord::kBackRefAdd);
                        if (history)
                            record->SetTextField(kFieldHistory, HistoryLine(": record created"));
                    }
                    if (!m_bRebuildIndexes)
                        NotifyIndexes(n, OtherIndexes, IndexInsert, VariantCurrent);
                    // The records of a large transaction go back to their packed form as
                    // they are done with, rather than all being held at once.
                    if ((i & 1023) == 1023)
                        PackAddedRecords();
                }
            }
            m_addedRecords.RemoveAll();
            m_lastAdded.RemoveAll();
            return;
        }
        {
            ForgetAddedLinkNotes();
            std::vector<CRecord*> copies;
            for (DWORD i = 0; i < m_changeBackups.GetCount(); ++i)
                if (CRecord* copy = m_changeBackups.GetAt(i))
                    copies.push_back(copy);
            // The list owned the copies, which are about to be the records again.
            m_changeBackups.ReleaseAll();
            int unreadable = 0;
            for (DWORD offset : m_pagedBackups) {
                try {
                    copies.push_back(ReadPagedBackup(offset));
                } catch (CDatabaseException&) {
                    ++unreadable;
                }
            }
            for (CRecord* copy : copies) {
                const LONG n = copy->m_nRecordNumber;
                if (!GetCluster(n >> 5)) {
                    delete copy;
                    continue;
                }
                NotifyIndexes(n, SelectorIndexes, IndexRemove, VariantCurrent);
                delete PlaceRecord(0, n, copy);
                NotifyIndexes(n, SelectorIndexes, IndexInsert, VariantCurrent);
            }
            m_changedRecords.RemoveAll();
            m_lastChanged.RemoveAll();
            m_pagedBackups.clear();
            m_addedRecords.Merge(TRUE);
            LONG unreadAdded = 0;
            for (LONG i = 0; i < m_addedRecords.GetCount(); ++i) {
                const LONG n = LONG(m_addedRecords.GetAt(i));
                try {
                    NotifyIndexes(n, SelectorIndexes, IndexRemove, VariantCurrent);
                    delete PlaceRecord(2, n, nullptr);
                } catch (CDatabaseException&) {
                    // Its packed entry could not be read back from the file of added
                    // clusters: the record goes all the same, unread, and the lists that
                    // held it are made again below.
                    ++unreadAdded;
                    if (CRecordCluster* cluster = GetCluster(n >> 5))
                        cluster->TakeOutUnread(int(n & 31));
                }
            }
            m_addedRecords.RemoveAll();
            m_lastAdded.RemoveAll();
            m_allocated = m_allocatedSnapshot;
            m_tagged = m_taggedSnapshot;
            if (unreadAdded)
                for (const auto& index : m_indexes)
                    if (index->m_bSelector)
                        index->Rebuild(nullptr, progress);
            if (unreadable) {
                // Those records keep their changed values, by which the other indexes do
                // not list them: the indexes are rebuilt from the records as they are.
                RebuildOtherIndexes(progress);
                ErrorBox(nullptr, 0,
                         "%d changed %s could not be put back as they were, because their copies could not be read "
                         "back from the temporary file. They keep their changes.",
                         unreadable, m_pFieldTable ? m_pFieldTable->m_strPlural.GetString() : "records");
            }
        }
        return;
    case 3:
        if (commit && m_bRebuildIndexes) {
            // What the commit let go of so far (the selector lists' images, the links'
            // words) was freed among the records: it would stay with the program while
            // the building takes large blocks of its own, so it goes back to the system.
            VlReturnFreeHeapToSystem();
            RebuildOtherIndexes(progress);
        }
        TakeInNotedIndexRecords();
        // No more clusters are written; those written go on reading the file.
        CloseAddedClustersFile();
        ForgetAddedLinkNotes();
        // The own-link targets noted as records were stored are the transaction's alone:
        // kept, their links are in the back references now (phase 2); rolled back, they
        // are gone, and their numbers go to the next records added. A mark left behind
        // would send each such record up through its whole ancestry when it is stored.
        m_ownLinkTargets.Clear(TRUE);
        LetGoOfPagedBuffers(kPagedBuffersKept);
        m_bInChanges = 0;
        if (!commit)
            m_bRebuildIndexes = 0;
        return;
    case 4:
        if (!commit)
            return;
        if (!m_bRebuildIndexes)
            ReinsertPendingIntoIndexes(progress);
        ClearReindexSets();
        m_bRebuildIndexes = 0;
        if (m_pDocument)
            m_pDocument->TrimAllRegisters(FALSE);
        return;
    default:
        return;
    }
}
