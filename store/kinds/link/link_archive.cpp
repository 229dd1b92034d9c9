/*
 * Stores and loads the framed parts of link keys and conditions, each with its own marker, version
 * 0 and separate error codes for a wrong marker and a wrong version. It also counts how deeply
 * links are nested while they are read.
 */
#include "store/kinds/link/link_archive.h"

#include "core/storage/database_exception.h"
#include "store/records/archive_frame.h"
#include "store/records/record_number_array.h"

namespace {

constexpr BYTE kLinkSortKeyMarker = 0x85;
constexpr BYTE kLinkMatchMarker = 0x8A;
constexpr BYTE kDynamicSortKeyMarker = 0x9A;
constexpr BYTE kDynamicMatchMarker = 0x9B;

// The links being read now, one inside the other (the program reads on one thread).
thread_local int t_nLinkNesting = 0;

void SerializeFrame(CArchive& ar, BYTE marker, int markerError, int versionError)
{
    if (ar.IsStoring())
        WriteFrameByte(ar, marker, 0);
    else
        ReadFrameByte(ar, marker, 0, markerError, versionError);
}

} // namespace

void SerializeLinkSortKeyFrame(CArchive& ar)
{
    SerializeFrame(ar, kLinkSortKeyMarker, 8053, 8096);
}

void SerializeLinkMatchFrame(CArchive& ar)
{
    SerializeFrame(ar, kLinkMatchMarker, 8054, 8097);
}

void SerializeDynamicLinkSortKeyPart(CArchive& ar)
{
    SerializeFrame(ar, kDynamicSortKeyMarker, 8037, 8080);
}

void SerializeDynamicLinkMatchPart(CArchive& ar, DWORD& record)
{
    if (ar.IsStoring()) {
        WriteFrameByte(ar, kDynamicMatchMarker, 0);
        ar << UINT(record);
        return;
    }
    try {
        ReadFrameByte(ar, kDynamicMatchMarker, 0, 8038, 8081);
        UINT stored = 0;
        ar >> stored;
        record = stored;
    } catch (...) {
        // Reached by a bad frame as well as by a missing number, so no old record number survives
        // a failed load.
        record = kNoRecord;
        throw;
    }
}

CLinkNestingGuard::CLinkNestingGuard(int errorCode)
{
    // Checked before counting, because a constructor that throws gets no destructor call and the
    // count would stay too high. With a limit of 4, the fifth guard inside the others throws.
    if (t_nLinkNesting >= kMaxLinkNesting)
        ThrowDatabaseException(errorCode, 2);
    ++t_nLinkNesting;
}

CLinkNestingGuard::~CLinkNestingGuard()
{
    --t_nLinkNesting;
}
