// The saved form of CGrowBuffer, the "flex memory buffer" of the database file.
#include "core/storage/archive_checksum.h"
#include "core/storage/deferred_bytes.h"
#include "core/storage/database_exception.h"
#include "core/text/byte_buffer.h"
#include "core/text/memory.h"
#include "platform/files/archive.h"

#include <cstdlib>

namespace {

constexpr WORD kFlexBufferMarker = 0xFD04;
constexpr WORD kFlexBufferVersion = 0;
// The three codes keep failures apart: a wrong marker, an unknown version, and damage, which
// covers an oversized count, a short read or a checksum mismatch.
constexpr int kFlexBufferExpected = 8048;
constexpr int kFlexBufferUnsupported = 8091;
constexpr int kFlexBufferDamaged = 8013;

} // namespace

// Marker and version stand outside the checksummed block, which holds the length and then the
// bytes. Loading passes no deferral, so the bytes are read at once.
void CGrowBuffer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kFlexBufferMarker << kFlexBufferVersion;
        BeginChecksumBlock(ar);
        ar << m_nLength;
        if (m_nLength)
            ar.Write(m_pData, m_nLength);
        EndChecksumBlockAndCheck(ar, kFlexBufferDamaged, 19);
        return;
    }

    SerializeOrDefer(ar, nullptr);
}

// TRUE means that the bytes stayed in the file: the buffer is then empty until LoadDeferred fills
// it. FALSE means that the call is complete, and storing always ends so.
BOOL CGrowBuffer::SerializeOrDefer(CArchive& ar, CDeferredBytes* deferred)
{
    if (ar.IsStoring()) {
        Serialize(ar);
        return FALSE;
    }
    if (deferred)
        deferred->Forget();
    // The old contents go before anything is read, so a load that throws leaves an empty buffer.
    std::free(m_pData);
    m_pData = nullptr;
    m_nLength = m_nCapacity = 0;

    WORD marker = 0, version = 0;
    ar >> marker;
    if (marker != kFlexBufferMarker)
        ThrowDatabaseException(kFlexBufferExpected, 15);
    ar >> version;
    if (version != kFlexBufferVersion)
        ThrowDatabaseException(kFlexBufferUnsupported, 16);

    BeginChecksumBlock(ar);
    DWORD count = 0;
    ar >> count;
    // A count beyond what the file holds is damage: refuse it before allocating.
    if (ULONGLONG(count) > GetArchiveLoadLimit(ar))
        ThrowDatabaseException(kFlexBufferDamaged, 19);
    if (deferred && deferred->Begin(ar, count)) {
        deferred->End(ar);
        return TRUE;
    }
    BYTE* block = static_cast<BYTE*>(AllocOrThrow(count));
    // The block stays local until its checksum has passed; a throw before that frees it here and
    // the members never point at unchecked bytes.
    try {
        if (count && ar.Read(block, count) != count)
            ThrowDatabaseException(kFlexBufferDamaged, 19);
        EndChecksumBlockAndCheck(ar, kFlexBufferDamaged, 19);
    } catch (...) {
        std::free(block);
        throw;
    }
    m_pData = block;
    m_nLength = m_nCapacity = count;
    return FALSE;
}

// Does nothing unless a load is pending. The old bytes are freed only after the new ones pass
// their check.
void CGrowBuffer::LoadDeferred(CDeferredBytes& deferred)
{
    if (!deferred.IsPending())
        return;
    BYTE* block = static_cast<BYTE*>(AllocOrThrow(deferred.length));
    if (!deferred.ReadChecked(block)) {
        std::free(block);
        ThrowDatabaseException(kFlexBufferDamaged, 19);
    }
    std::free(m_pData);
    m_pData = block;
    m_nLength = m_nCapacity = deferred.length;
    deferred.Forget();
}
