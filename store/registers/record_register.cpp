/*
 * Holds the records of one type in clusters of 32, which can be made from the saved file on demand
 * and let go again while they still match it. Attach binds the register to a field table and must
 * come first, since the prototype record it makes serves packed reads, the edit handler and
 * type-wide commands. Reset then empties what belongs to one database and keeps that binding.
 * Field reads go to the packed entry when the record is not unpacked, and otherwise to the record
 * object. Record numbers come from m_allocated, separately from the cluster slots, so adding a
 * record must update both.
 */
#include "store/registers/record_register.h"
#include "store/indexes/record_index.h"

#include "core/containers/token_store.h"
#include "core/desktop/machine_checks.h"
#include "core/storage/database_exception.h"
#include "platform/base/exceptions.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "platform/menus/menu.h"
#include "platform/windows/winapp.h"
#include "store/fields/field_table.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/records/packed_entry.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_read_scope.h"
#include "values/terms_service.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CRecordRegister, CObject)

namespace {

// One hook shared by all registers and not owned here; null means no parts are installed, so each
// use tests it first.
CRegisterPartsPersistence* g_pRegisterParts = nullptr;

} // namespace

// Hands back the previous hook so that a caller can restore it later.
CRegisterPartsPersistence* SetRegisterPartsPersistence(CRegisterPartsPersistence* parts)
{
    CRegisterPartsPersistence* previous = g_pRegisterParts;
    g_pRegisterParts = parts;
    return previous;
}

CRegisterPartsPersistence* GetRegisterPartsPersistence()
{
    return g_pRegisterParts;
}

// A configured size wins over the tier: 3 gives a high mark of 3000 and a low mark of 1500. With
// no size, tier 3 gives 10000 and 5000, while tier 2 and unlisted tiers share the default of 5000
// and 2500.
void GetRecordCacheLimits(int maxCacheSize, int tier, LONG* highWater, LONG* lowWater)
{
    LONG high;
    if (maxCacheSize > 0) {
        high = LONG(maxCacheSize) * 1000;
    } else {
        switch (tier) {
        case 0:
        case 1:
            high = 1000;
            break;
        case 3:
            high = 10000;
            break;
        case 4:
            high = 20000;
            break;
        default:
            high = 5000;
            break;
        }
    }
    *highWater = high;
    *lowWater = high / 2;
}

CRecordRegister::CRecordRegister()
{
    int maxCacheSize = 0;
    if (CWinApp* app = AfxGetApp())
        maxCacheSize = int(app->GetProfileInt("Preferences", "MaxCacheSize", 0));
    // The machine check runs only when no cache size is configured.
    GetRecordCacheLimits(maxCacheSize, maxCacheSize > 0 ? 0 : GetPerformanceTier(), &m_nHighWater, &m_nLowWater);
}

// Reset makes a new edit handler from the prototype, so the handler is deleted after that call,
// and the prototype has to outlive it. A register that was never attached has only clusters to
// drop.
CRecordRegister::~CRecordRegister()
{
    if (m_pPrototype)
        Reset();
    else
        DiscardClusters();
    delete m_pEditHandler;
    m_pEditHandler = nullptr;
    delete m_pPrototype;
    m_pPrototype = nullptr;
    delete m_pFindReplaceRecord;
    m_pFindReplaceRecord = nullptr;
}

// The field table and record class are set first because CreateRecordObject reads both, and Reset
// comes last because it needs the finished prototype to make the edit handler. The table is kept
// by pointer, so it must outlive the register's use of it.
int CRecordRegister::Attach(CRegisterSet* doc, const CFieldTable* table, int position)
{
    m_pFieldTable = table;
    m_pRecordClass = table->m_pRecordClass;
    m_nImageX = table->m_nImageX;
    m_nImageY = table->m_nImageY;

    m_tokenFieldIds = table->m_tokenFields;
    m_tokenFieldIds.BuildIndex();
    // The stores run parallel to m_tokenFieldIds: the store at position i serves the field id at
    // position i, which is how GetTokenStore finds it.
    m_pTokenStores.clear();
    for (int i = 0; i < m_tokenFieldIds.GetCount(); ++i)
        m_pTokenStores.push_back(std::make_unique<CTokenStore>());

    m_strTypeKey = table->m_strTypeKey;
    m_pDocument = doc;
    m_nIndex = position;

    delete m_pPrototype;
    // Cleared before the new prototype is made, because CreateRecordObject can throw and the
    // destructor would otherwise delete the old one a second time. The number -1 marks an object
    // that stands for no record.
    m_pPrototype = nullptr;
    m_pPrototype = CreateRecordObject(-1);

    m_strTypeTitle = table->m_strPlural;
    if (!m_strTypeTitle.IsEmpty()) {
        // Title case: the first letter of each word up, the rest down.
        bool start = true;
        // Only a space starts a new word, so "co-op MEMBERS" becomes "Co-op Members".
        for (int i = 0; i < m_strTypeTitle.GetLength(); ++i) {
            const char c = m_strTypeTitle[i];
            if (c == ' ') {
                start = true;
                continue;
            }
            const char cased = start ? char(toupper(BYTE(c))) : char(tolower(BYTE(c)));
            m_strTypeTitle.SetAt(i, cased);
            start = false;
        }
    }
    BuildFieldNameMap();
    Reset();
    return m_nIndex;
}

// Maps the expanded, upper-case field name to its id, so a lookup must use an upper-case key too.
// Computed-name and counted fields are left out, as are labels whose identifier matches no field.
void CRecordRegister::BuildFieldNameMap()
{
    m_fieldIdsByName.RemoveAll();
    m_fieldIdsByName.InitHashTable(17);
    const CFieldTable& table = *m_pFieldTable;
    // The ids by identifier, the lowest first, as FindFieldIdByIdentifier finds them (letters
    // compared without case): looked up once each, not by a walk over every id per label.
    auto folded = [](const CString& text) {
        std::string key(text.GetString(), std::size_t(text.GetLength()));
        for (char& c : key)
            c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        return key;
    };
    std::unordered_map<std::string, int> ids;
    // Runs downwards so that the lowest id is written last and wins: if ids 7 and 3 share an
    // identifier, 3 replaces 7.
    for (int id = kMaxFieldId; id >= 1; --id)
        if (const CString& own = table.GetIdentifier(id); !own.IsEmpty())
            ids[folded(own)] = id;
    POSITION pos = table.m_labels.GetStartPosition();
    while (pos) {
        CString identifier, label, name;
        table.m_labels.GetNextAssoc(pos, identifier, label);
        // The index counts from zero, so this takes the fourth line of the label; a label with
        // fewer lines has no name to map and is skipped.
        if (!ExtractSubString(name, label, 3, '\n'))
            continue;
        const auto found = identifier.IsEmpty() ? ids.end() : ids.find(folded(identifier));
        const int id = found == ids.end() ? 0 : found->second;
        if (id == 0 || table.m_computedNameFields.Contains(id) || table.m_countedFields.Contains(id))
            continue;
        CString key;
        ExpandTerms(name, key, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
        key.MakeUpper();
        m_fieldIdsByName.SetAt(key, id);
    }
}

// Drops all clusters without packing or saving them, so pointers to their records die here. The
// table comes from calloc and is therefore released with free, and a last index of -1 tells
// GrowClusterTable to start from nothing.
void CRecordRegister::DiscardClusters()
{
    m_pSavedClusters.reset();
    m_nUnpacked = 0;
    m_pMruCluster = m_pLruCluster = nullptr;
    if (m_ppClusters) {
        for (LONG c = 0; c <= m_nLastCluster; ++c)
            delete m_ppClusters[c];
        std::free(m_ppClusters);
    }
    m_ppClusters = nullptr;
    m_nLastCluster = -1;
}

// Empties the register for another database but keeps the field table, prototype, name map and
// token store objects, which are emptied rather than replaced. Clusters and backups go without
// being written anywhere.
void CRecordRegister::Reset()
{
    m_bIndexesModified = 1;
    m_bIndexListChanged = 1;
    m_allocated.Clear(TRUE);
    m_tagged.Clear(TRUE);
    m_ownLinkTargets.Clear(TRUE);
    DiscardClusters();
    m_bInChanges = 0;
    m_newRecords.RemoveAll();
    m_addedRecords.RemoveAll();
    m_lastAdded.RemoveAll();
    m_editedRecords.RemoveAll();
    m_changedRecords.RemoveAll();
    m_lastChanged.RemoveAll();
    m_editBackups.DeleteAll();
    m_packedEditBackups.clear();
    m_changeBackups.DeleteAll();
    m_pagedBackups.clear();
    CloseAddedClustersFile();
    ForgetAddedLinkNotes();
    m_pagedBuffersRead.clear();
    m_allocatedSnapshot.Clear(TRUE);
    m_taggedSnapshot.Clear(TRUE);
    m_reindexPending.Clear(TRUE);
    m_reindexDone.Clear(TRUE);
    m_bRebuildIndexes = 0;
    DeleteAllIndexes();
    m_nIndexCursor = -1;
    m_bModified = 0;
    m_fieldLabels.RemoveAll();
    m_settings.RemoveAll();
    for (auto& store : m_pTokenStores)
        if (store)
            store->Reset();
    delete m_pEditHandler;
    // Nulled before the new handler is made, so a throw from the prototype leaves no dangling
    // pointer behind.
    m_pEditHandler = nullptr;
    if (m_pPrototype)
        m_pEditHandler = m_pPrototype->CreateEditHandler(this);
    if (g_pRegisterParts)
        g_pRegisterParts->ResetParts(*this);
    if (m_pSearches)
        m_pSearches->Reset();
    if (m_pItemLists)
        m_pItemLists->Reset();
    // The last Find + Replace and Change Case were this database's: they are not offered
    // for the next one.
    m_pLastReplace.reset();
    m_nChangeCaseField = 0;
    m_nChangeCaseMode = 1;
}

BOOL CRecordRegister::HasEntryWindow() const
{
    return m_pPrototype && m_pPrototype->HasEntryWindow();
}

// The caller owns the result. A failed CreateObject also ends in the not-supported exception,
// since a null object takes the checked branch even for a proven class.
CRecord* CRecordRegister::CreateRecordObject(LONG n) const
{
    if (!m_pRecordClass)
        AfxThrowNotSupportedException();
    // A class's factory always makes an object of that class: once one of them has proved
    // to be a record, the next are taken as records without asking again.
    thread_local const CRuntimeClass* provenRecordClass = nullptr;
    CObject* object = m_pRecordClass->CreateObject();
    CRecord* record = nullptr;
    if (object && m_pRecordClass == provenRecordClass) {
        record = static_cast<CRecord*>(object);
    } else {
        record = dynamic_cast<CRecord*>(object);
        if (!record) {
            delete object;
            AfxThrowNotSupportedException();
        }
        provenRecordClass = m_pRecordClass;
    }
    record->m_pRegister = const_cast<CRecordRegister*>(this);
    // A record that already has a field table from its own construction keeps it.
    if (!record->m_pFieldTable)
        record->m_pFieldTable = m_pFieldTable;
    record->InitFieldSlots();
    record->m_nRecordNumber = n;
    return record;
}

// The upper bits of the number choose the cluster and the low five the slot: record 70 is in
// cluster 2, slot 6. A record still packed is unpacked here, which makes this dearer than
// PeekRecord.
CRecord* CRecordRegister::GetRecord(LONG n)
{
    CRecordCluster* cluster = GetCluster(n >> 5);
    if (n < 0 || n > LONG(kMaxRecordNumber) || !cluster)
        return nullptr;
    const int slot = int(n & 31);
    if (!cluster->IsLoaded(slot))
        cluster->UnpackSlot(slot, TRUE);
    return cluster->GetSlot(slot);
}

// Never unpacks the record, so null does not prove that the record is missing; GetRecordField
// takes it as a cue to read the packed entry.
CRecord* CRecordRegister::PeekRecord(LONG n) const
{
    if (n < 0 || n > LONG(kMaxRecordNumber))
        return nullptr;
    const CRecordCluster* cluster = GetCluster(n >> 5);
    return cluster ? cluster->GetSlot(int(n & 31)) : nullptr;
}

// Decodes one field without making a record object, with the prototype standing in for it. The
// cursor is null unless a CRecordReadScope for this record is live on the same thread. Null is
// returned when there is no cluster, prototype or entry to read.
CFieldValue* CRecordRegister::GetPackedField(LONG n, int fieldId, CFieldValue* into) const
{
    const CRecordCluster* cluster = (n >= 0 && n <= LONG(kMaxRecordNumber)) ? GetCluster(n >> 5) : nullptr;
    if (!cluster || !m_pPrototype)
        return nullptr;
    const BYTE* data = nullptr;
    DWORD length = 0;
    if (!cluster->GetFieldBytes(int(n & 31), &data, &length))
        return nullptr;
    return UnpackFieldAt(*m_pPrototype, this, data, length, fieldId, CRecordReadScope::CursorFor(this, n), into);
}

// A missing cluster throws instead of giving 0, which would pass for a record that nothing links
// to.
DWORD CRecordRegister::CountBackReferences(LONG n, const std::vector<int>& linkTypes) const
{
    const CRecordCluster* cluster = (n >= 0 && n <= LONG(kMaxRecordNumber)) ? GetCluster(n >> 5) : nullptr;
    if (!cluster)
        ThrowDatabaseException(kClusterDamaged, kClusterSubcodeBackRefBounds);
    return cluster->CountBackReferences(int(n & 31), linkTypes);
}

// m_nLastCluster is an index, not a count, hence the added ones. Growth is by at least
// kClusterTableStep entries, up to kMaxClusterIndex, to avoid a copy for each new cluster. The new
// table is allocated before the old one is freed, so running out of memory leaves the register as
// it was; calloc makes the added entries null.
void CRecordRegister::GrowClusterTable(LONG c)
{
    if (c <= m_nLastCluster)
        return;
    const LONG last = std::min(m_nLastCluster + std::max(c - m_nLastCluster, kClusterTableStep), kMaxClusterIndex);
    auto** table = static_cast<CRecordCluster**>(std::calloc(std::size_t(last + 1), sizeof(CRecordCluster*)));
    if (!table)
        AfxThrowMemoryException();
    if (m_ppClusters) {
        std::copy(m_ppClusters, m_ppClusters + m_nLastCluster + 1, table);
        std::free(m_ppClusters);
    }
    m_ppClusters = table;
    m_nLastCluster = last;
}

CRecordCluster* CRecordRegister::ClusterForInsert(LONG n)
{
    const LONG c = n >> 5;
    GrowClusterTable(c);
    // A cluster still in the file holds records: it is made, never replaced by an empty one.
    if (!m_ppClusters[c] && m_pSavedClusters)
        GetCluster(c);
    // The second argument is the cluster's first record number: cluster 2 starts at 64 and covers
    // 64 to 95.
    if (!m_ppClusters[c])
        m_ppClusters[c] = new CRecordCluster(this, DWORD(c) * 32);
    return m_ppClusters[c];
}

// Operation 0 replaces a record, 1 inserts and 2 takes out. Replacing needs an existing cluster
// and throws without one, inserting makes it, and taking out just returns null. The allocation
// bits are not touched, so the caller must keep them in step.
CRecord* CRecordRegister::PlaceRecord(int operation, LONG n, CRecord* record)
{
    if (n < 0 || n > LONG(kMaxRecordNumber))
        AfxThrowInvalidArgException();
    const int slot = int(n & 31);
    switch (operation) {
    case 0: {
        CRecordCluster* cluster = GetCluster(n >> 5);
        if (!cluster)
            AfxThrowInvalidArgException();
        return cluster->ReplaceRecord(slot, record);
    }
    case 1:
        ClusterForInsert(n)->PutRecord(slot, record);
        return nullptr;
    case 2: {
        CRecordCluster* cluster = GetCluster(n >> 5);
        return cluster ? cluster->TakeRecord(slot) : nullptr;
    }
    default:
        AfxThrowInvalidArgException();
    }
}

BOOL CRecordRegister::FreeRecordNumber(LONG n)
{
    // Only a number in use is released: a number out of range or already free would
    // otherwise move the cursor and lower the count of numbers in use.
    if (n < 0 || n > LONG(kMaxRecordNumber) || !m_allocated.IsSet(n))
        return FALSE;
    m_allocated.Reset(n);
    // The tag goes with the number, so a record that gets the number later does not start out
    // tagged.
    if (m_tagged.IsSet(n))
        m_tagged.Reset(n);
    return TRUE;
}

LONG CRecordRegister::AllocateRecordNumber()
{
    return m_allocated.AllocateNext();
}

// Returns null when no number can be allocated. The number is taken first because the record is
// built with it, and any later failure gives it back.
CRecord* CRecordRegister::AddNewRecord()
{
    const LONG n = AllocateRecordNumber();
    if (n < 0)
        return nullptr;
    CRecord* record = nullptr;
    try {
        record = CreateRecordObject(n);
        record->ApplyFieldDefaults();
        PlaceRecord(1, n, record);
    } catch (...) {
        // This relies on a failed PlaceRecord not having kept the record; after a successful one
        // the cluster holds it and nothing further here can throw.
        delete record;
        m_allocated.Reset(n);
        throw;
    }
    m_bModified = 1;
    return record;
}

CTokenStore* CRecordRegister::GetTokenStore(int fieldId) const
{
    if (!m_tokenFieldIds.GetCount())
        return nullptr;
    const int i = m_tokenFieldIds.IndexOf(fieldId);
    return i >= 0 && std::size_t(i) < m_pTokenStores.size() ? m_pTokenStores[std::size_t(i)].get() : nullptr;
}

// The value comes back through ref, which records whether it must free it. A nonzero variant or an
// already unpacked record goes through the record object; otherwise the packed entry is read,
// which avoids unpacking the whole record for one field.
CFieldValue* CRecordRegister::GetRecordField(CFieldRef& ref, LONG n, int fieldId, int variant, CFieldValue* into)
{
    ref.Release();
    std::vector<int> linkTypes;
    const bool counted = m_pFieldTable && m_pFieldTable->m_countedFields.Contains(fieldId);
    if (counted && m_pPrototype)
        m_pPrototype->GetBackReferenceLinkTypes(fieldId, linkTypes);

    if (variant == 0 && !PeekRecord(n)) {
        if (counted) {
            auto* value = new CAssociatedCountFieldValue(fieldId);
            // ref takes the value before the count is made, so it is not leaked if counting
            // throws.
            ref.Set(value, TRUE);
            value->SetCount(CountBackReferences(n, linkTypes));
            return ref.m_pValue;
        }
        CFieldValue* value = GetPackedField(n, fieldId, into);
        if (!value)
            ThrowDatabaseException(kClusterDamaged, kClusterSubcodeFieldDecode);
        // When the decoder filled the caller's own object, ref must not free it; a value made by
        // the decoder is owned by ref.
        ref.Set(value, value != into);
        return ref.m_pValue;
    }

    CRecord* record = GetRecord(n);
    if (!record)
        ThrowDatabaseException(kClusterDamaged, kClusterSubcodeFieldDecode);
    if (counted) {
        auto* value = new CAssociatedCountFieldValue(fieldId);
        ref.Set(value, TRUE);
        value->SetCount(record->CountBackReferences(linkTypes));
        return ref.m_pValue;
    }
    if (CFieldValue* value = record->PeekField(fieldId, variant)) {
        // This value belongs to the record, so ref only borrows it and it lasts no longer than the
        // record keeps it.
        ref.Set(value, FALSE);
        return value;
    }
    // The record holds no value for this field, so a new one from the field table stands in, owned
    // by ref.
    if (m_pFieldTable)
        ref.Set(m_pFieldTable->CreateFieldValue(fieldId), TRUE);
    return ref.m_pValue;
}

LONG CRecordRegister::CountClustersInFile() const
{
    return m_pSavedClusters ? m_pSavedClusters->waiting : 0;
}

// Needs m_pSavedClusters to be set and the table to reach this index. Null means there is nothing
// to make: no saved entry, or a cluster already in memory, which must not be replaced because it
// may hold changes.
CRecordCluster* CRecordRegister::ClusterFromFile(LONG clusterIndex) const
{
    CSavedClusters& saved = *m_pSavedClusters;
    if (std::size_t(clusterIndex) >= saved.entries.size() || !saved.entries[std::size_t(clusterIndex)].at ||
        m_ppClusters[clusterIndex])
        return nullptr;
    const CSavedClusters::Entry entry = saved.entries[std::size_t(clusterIndex)];
    BYTE lead[CRecordCluster::kMaxLeadBytes];
    // Near the end of the file fewer bytes remain than the buffer holds: with a length of 10000
    // and an entry at 9990, at most 10 are read. The inner min keeps the unsigned subtraction from
    // wrapping when an entry lies past the end, giving 0 instead.
    const DWORD available = DWORD(std::min<ULONGLONG>(sizeof lead, saved.fileLength - std::min(saved.fileLength, entry.at)));
    if (!saved.file->ReadAt(entry.at, lead, available))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    auto* self = const_cast<CRecordRegister*>(this);
    auto cluster = std::make_unique<CRecordCluster>(self, DWORD(clusterIndex) * 32);
    cluster->LoadSaved(lead, available, saved.fileLength, saved.file, entry.at, entry.bufferSum, saved.scrambled,
                       saved.keyA, saved.keyB);
    // Stored and counted only after LoadSaved succeeds; if that throws, the unique_ptr frees the
    // cluster and the entry still counts as waiting.
    m_ppClusters[clusterIndex] = cluster.release();
    --saved.waiting;
    saved.made.push_back(clusterIndex);
    return m_ppClusters[clusterIndex];
}

// Frees a cluster that can be made again from its saved entry, which stays in place for
// ClusterFromFile. Refused while changes are under way or when the cluster no longer matches the
// file. After TRUE, pointers into the cluster are invalid.
BOOL CRecordRegister::LetGoOfCluster(LONG clusterIndex)
{
    if (!m_pSavedClusters || m_bInChanges || clusterIndex < 0 || clusterIndex > m_nLastCluster)
        return FALSE;
    CSavedClusters& saved = *m_pSavedClusters;
    CRecordCluster* cluster = m_ppClusters[clusterIndex];
    if (!cluster || std::size_t(clusterIndex) >= saved.entries.size() || !saved.entries[std::size_t(clusterIndex)].at ||
        !cluster->IsAsSaved())
        return FALSE;
    // A cluster alone in the list has no neighbours, so comparing it with the head is what shows
    // that it is linked.
    if (cluster->m_pPrev || cluster->m_pNext || m_pMruCluster == cluster)
        cluster->Unlink(m_pMruCluster, m_pLruCluster);
    delete cluster;
    m_ppClusters[clusterIndex] = nullptr;
    ++saved.waiting;
    return TRUE;
}

// Shortens the list of clusters made from the file towards kept entries. With 4, 7, 9 listed, kept
// at 1 and 7 in use, 4 is freed, 7 moves behind 9, and 9 is freed, leaving 7. If all are in use
// the list stays longer than kept, and the looked count ends the loop.
void CRecordRegister::LetGoOfClustersMadeBefore(std::size_t kept)
{
    if (!m_pSavedClusters || m_bInChanges)
        return;
    std::deque<LONG>& made = m_pSavedClusters->made;
    // Each listed cluster is looked at once: one still in use goes to the back as the most
    // recently used, one changed since it was made (no longer as saved) leaves the list.
    for (std::size_t looked = made.size(); made.size() > kept && looked > 0; --looked) {
        const LONG c = made.front();
        made.pop_front();
        if (LetGoOfCluster(c) || !m_ppClusters[c])
            continue;
        if (m_ppClusters[c]->IsUnchanged())
            made.push_back(c);
    }
}

// Clusters without changes are passed over. Word c of the allocation bits goes with cluster c and
// tells Pack which numbers are in use.
void CRecordRegister::PackChangedClusters()
{
    for (LONG c = 0; c <= m_nLastCluster && m_ppClusters; ++c) {
        CRecordCluster* cluster = m_ppClusters[c];
        if (cluster && cluster->m_dwChanged)
            cluster->Pack(m_allocated.GetWord(c));
    }
}

void CRecordRegister::AfterOpen()
{
    if (m_pPrototype)
        m_pPrototype->AddDetailPages(this);
    if (g_pRegisterParts)
        g_pRegisterParts->AfterOpen(*this);
}

// The cheap refusals come first, since GetRecord may unpack the record. Commands are turned away
// during changes and while a redraw is deferred.
BOOL CRecordRegister::RouteRecordCommand(LONG n, UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (n < 0 || n > LONG(kMaxRecordNumber) || !m_allocated.IsSet(n) || m_bInChanges)
        return FALSE;
    if (g_pRegisterParts && g_pRegisterParts->IsRedrawDeferred(*this))
        return FALSE;
    CRecord* record = GetRecord(n);
    return record ? record->OnCmdMsg(id, code, extra, handlerInfo) : FALSE;
}

// Commands for the type as a whole have no record to go to, so the prototype answers them.
BOOL CRecordRegister::RouteTypeCommand(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (m_bInChanges || !m_pPrototype)
        return FALSE;
    return m_pPrototype->OnCmdMsg(id, code, extra, handlerInfo);
}

void CRecordRegister::BuildRecordMenu(CRecord* record, CMenu& menu, CContextCommandTable* table)
{
    if (record)
        record->AppendRecordCommands(menu, table);
    if (m_pPrototype)
        m_pPrototype->AppendTypeContextCommands(menu);
    // The separator is added only when commands already stand above it, so the add command never
    // follows a leading line.
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AppendRecordMenuCommand(menu, kCmdAddRecord);
}

void CRecordRegister::SetFindReplaceRecord(const CRecord* record)
{
    // Cloned before the old copy is deleted, so passing the record already held works and a failed
    // clone leaves it in place. The caller keeps its own record; null clears the stored one.
    CRecord* clone = record ? record->Clone() : nullptr;
    delete m_pFindReplaceRecord;
    m_pFindReplaceRecord = clone;
}
