// The register's saved form inside the database file.
#include "core/containers/token_store.h"
#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "platform/base/exceptions.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "store/fields/field_table.h"
#include "store/records/archive_frame.h"
#include "store/records/record_cluster.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr WORD kRegisterMarker = 0xFD05;
constexpr int kRegisterExpected = 8055;
constexpr int kRegisterUnsupported = 8098;
constexpr int kRegisterInvalid = 8015;

CRegisterPartsPersistence& RequireParts()
{
    CRegisterPartsPersistence* parts = GetRegisterPartsPersistence();
    if (!parts)
        AfxThrowNotSupportedException();
    return *parts;
}

} // namespace

void CRecordRegister::Serialize(CArchive& ar, BOOL scrambled, DWORD keyA, DWORD keyB)
{
    if (ar.IsStoring())
        Save(ar, scrambled, keyA, keyB);
    else
        Load(ar, scrambled, keyA, keyB);
}

void CRecordRegister::Save(CArchive& ar, BOOL scrambled, DWORD keyA, DWORD keyB)
{
    CRegisterPartsPersistence& parts = RequireParts();
    WriteFrameWord(ar, kRegisterMarker, kFormatVersion);
    ar << DWORD(0);
    m_allocated.Serialize(ar);
    m_tagged.Serialize(ar);

    for (LONG i = 0; i <= m_allocated.m_nHighestWord; ++i) {
        const DWORD word = m_allocated.GetWord(i);
        if (!word)
            continue;
        CRecordCluster* cluster = GetCluster(i);
        if (!cluster) {
            // An allocated number without its cluster is damage that the repair mends;
            // save the numbers with an empty cluster so that the file stays readable.
            GrowClusterTable(i);
            cluster = m_ppClusters[i] = new CRecordCluster(this, DWORD(i) * 32);
        }
        ar << DWORD(i);
        if (cluster->m_dwChanged)
            cluster->Pack(word);
        cluster->Serialize(ar, scrambled, keyA, keyB);
        // A save of a million added records reads every paged buffer back once.
        LetGoOfPagedBuffers(kPagedBuffersKept);
    }

    parts.SerializeIndexes(ar, *this);
    m_fieldLabels.Serialize(ar);
    parts.SerializeLastSearch(ar, *this);
    parts.SerializeSavedSearches(ar, *this);

    m_tokenFieldIds.Serialize(ar, kRegisterInvalid);
    for (auto& store : m_pTokenStores)
        store->Serialize(ar, scrambled, keyA, keyB);

    ar << BYTE(1);
    parts.SerializeItemLists(ar, *this, kFormatVersion);
    m_settings.Serialize(ar);
    if (m_pEditHandler)
        m_pEditHandler->Serialize(ar);
    else
        CRecordEditHandler(this).Serialize(ar);
}

namespace {

WORD WordAt(const BYTE* bytes)
{
    return WORD(bytes[0] | (bytes[1] << 8));
}
DWORD DwordAt(const BYTE* bytes)
{
    return DWORD(WordAt(bytes)) | (DWORD(WordAt(bytes + 2)) << 16);
}

} // namespace

BOOL CRecordRegister::NoteSavedClusters(CArchive& ar, BOOL scrambled, DWORD keyA, DWORD keyB)
{
    // Every cluster is a checksum block of its own: with no block open around them, the
    // sums of what follows do not depend on them, and each is checked when it is made.
    const ArchiveChecksum* checksum = ArchiveChecksum::Find(ar);
    if (!checksum || checksum->GetDepth() != 0)
        return FALSE;
    std::shared_ptr<CKeptFile> file = ar.GetKeptFile();
    if (!file)
        return FALSE;
    auto saved = std::make_unique<CSavedClusters>();
    saved->file = file;
    saved->fileLength = GetArchiveLoadLimit(ar);
    saved->scrambled = scrambled;
    saved->keyA = keyA;
    saved->keyB = keyB;
    const LONG w = m_allocated.m_nHighestWord;
    saved->entries.resize(std::size_t(w + 1));

    // The file is read in windows of many clusters' worth; each cluster needs the sum
    // after the previous cluster's buffer, its own number and its lead, and its buffer is
    // passed over. A window starts where the next of these is needed.
    const ULONGLONG start = ar.GetLoadPosition();
    ULONGLONG at = start;
    LONG previous = -1;
    constexpr DWORD kWindowBytes = 64 * 1024;
    std::vector<BYTE> window(kWindowBytes);
    ULONGLONG windowAt = 0;
    DWORD windowLength = 0;
    // The bytes from at on, at least least of them and as many more as the window holds
    // (up to a whole lead); the archive's end of file where the file holds fewer.
    auto bytesAt = [&](DWORD least, DWORD* available) -> const BYTE* {
        constexpr DWORD kWanted = 2 + 4 + CRecordCluster::kMaxLeadBytes;
        const ULONGLONG left = saved->fileLength > at ? saved->fileLength - at : 0;
        const DWORD wanted = DWORD(std::min<ULONGLONG>(kWanted, left));
        if (wanted < least)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        if (at < windowAt || at + wanted > windowAt + windowLength) {
            windowAt = at;
            windowLength = DWORD(std::min<ULONGLONG>(kWindowBytes, left));
            if (!file->ReadAt(windowAt, window.data(), windowLength))
                AfxThrowArchiveException(CArchiveException::endOfFile);
        }
        *available = wanted;
        return window.data() + (at - windowAt);
    };
    for (LONG i = 0; i <= w; ++i) {
        if (!m_allocated.GetWord(i))
            continue;
        const DWORD skip = previous >= 0 ? 2 : 0;
        DWORD available = 0;
        const BYTE* bytes = bytesAt(skip + 4, &available);
        if (previous >= 0)
            saved->entries[std::size_t(previous)].bufferSum = WordAt(bytes);
        if (DwordAt(bytes + skip) != DWORD(i))
            ThrowDatabaseException(kRegisterInvalid, 3);
        DWORD lead = 0, length = 0;
        CRecordCluster::MeasureSaved(bytes + skip + 4, available - skip - 4, saved->fileLength, &lead, &length);
        const ULONGLONG frame = at + skip + 4;
        saved->entries[std::size_t(i)].at = frame;
        ++saved->waiting;
        at = frame + lead + length;
        previous = i;
    }
    if (previous >= 0) {
        DWORD available = 0;
        saved->entries[std::size_t(previous)].bufferSum = WordAt(bytesAt(2, &available));
        at += 2;
    }
    ar.SkipLoad(at - start);
    if (saved->waiting)
        m_pSavedClusters = std::move(saved);
    return TRUE;
}

void CRecordRegister::Load(CArchive& ar, BOOL scrambled, DWORD keyA, DWORD keyB)
{
    CRegisterPartsPersistence& parts = RequireParts();
    Reset();
    try {
        const WORD version = ReadFrameWord(ar, kRegisterMarker, kFormatVersion, kRegisterExpected, kRegisterUnsupported);
        DWORD reserved = 0;
        ar >> reserved;
        m_allocated.Serialize(ar);
        m_tagged.Serialize(ar);

        const LONG w = m_allocated.m_nHighestWord;
        if (w >= 0) {
            m_ppClusters = static_cast<CRecordCluster**>(std::calloc(std::size_t(w + 1), sizeof(CRecordCluster*)));
            if (!m_ppClusters)
                AfxThrowMemoryException();
            m_nLastCluster = w;
        }
        const BOOL noted = w >= 0 && NoteSavedClusters(ar, scrambled, keyA, keyB);
        for (LONG i = 0; i <= w && !noted; ++i) {
            if (!m_allocated.GetWord(i))
                continue;
            DWORD stored = 0;
            ar >> stored;
            if (stored != DWORD(i))
                ThrowDatabaseException(kRegisterInvalid, 3);
            auto cluster = std::make_unique<CRecordCluster>(this, DWORD(i) * 32);
            cluster->Serialize(ar, scrambled, keyA, keyB);
            m_ppClusters[i] = cluster.release();
        }

        parts.SerializeIndexes(ar, *this);
        m_fieldLabels.Serialize(ar);
        parts.SerializeLastSearch(ar, *this);
        if (version >= 3)
            parts.SerializeSavedSearches(ar, *this);

        CFieldIdList stored;
        stored.Serialize(ar, kRegisterInvalid);
        for (int k = 0; k < stored.GetCount(); ++k)
            if (m_tokenFieldIds.IndexOf(stored.GetAt(k)) < 0)
                ThrowDatabaseException(kRegisterInvalid, 4);
        for (int k = 0; k < stored.GetCount(); ++k) {
            const int at = m_tokenFieldIds.IndexOf(stored.GetAt(k));
            m_pTokenStores[std::size_t(at)]->Serialize(ar, scrambled, keyA, keyB);
        }

        BYTE flag = 1;
        if (version >= 5)
            ar >> flag;
        if (flag)
            parts.SerializeItemLists(ar, *this, version);
        if (version >= 2)
            m_settings.Serialize(ar);
        if (!m_pEditHandler)
            m_pEditHandler = new CRecordEditHandler(this);
        if (version >= 4)
            m_pEditHandler->Serialize(ar);
        else
            m_pEditHandler->BuildIfNeeded(ar);
    } catch (...) {
        Reset();
        throw;
    }
}
