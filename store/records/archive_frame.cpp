/*
 * Writes and checks the marker and version that open a saved object, in a byte form and a word
 * form. One table ties each marker to its two error codes. The short readers look the codes up
 * there and pass them to the long readers, which do the reading and raise the errors.
 */
#include "store/records/archive_frame.h"

#include <iterator>

namespace {

// Callers of the long readers pass codes by hand, so these must agree: CRecordEditHandler gives
// 8061 and 8104, as the 0xA4 row does.
const ArchiveMarkerInfo kMarkers[] = {
    {0x83, false, "field sort key", 8042, 8085},
    {0x84, false, "text sort key", 8063, 8107},
    {0x85, false, "link sort key", 8053, 8096},
    {0x86, false, "flag sort key", 8030, 8071},
    {0x87, false, "sort key array", 8043, 8086},
    {0x88, false, "field match condition", 8045, 8088},
    {0x89, false, "text match condition", 8064, 8108},
    {0x8A, false, "link match condition", 8054, 8097},
    {0x8B, false, "flag match condition", 8031, 8072},
    {0x8C, false, "match condition array", 8046, 8089},
    {0x8D, false, "CRecordIndex", 8058, 8101},
    {0x8E, false, "CRecordBitset", 8060, 8103},
    {0x8F, false, "field match data prefix", 8047, 8090},
    {0x90, false, "field compare data prefix", 8044, 8087},
    {0x91, false, "date sort key", 8035, 8078},
    {0x92, false, "date match condition", 8036, 8079},
    {0x93, false, "currency sort key", 8033, 8075},
    {0x94, false, "currency match condition", 8034, 8076},
    {0x9A, false, "any-type link sort key", 8037, 8080},
    {0x9B, false, "any-type link match condition", 8038, 8081},
    {0x9D, false, "time sort key", 8065, 8109},
    {0x9E, false, "time match condition", 8066, 8110},
    {0xA2, false, "integer sort key", 8049, 8092},
    {0xA3, false, "integer match condition", 8050, 8093},
    {0xA4, false, "CRecordEditHandler", 8061, 8104},
    {0xA5, false, "CLinkageTable", 8028, 8069},
    {0xFD01, true, "CPagedArray", 8051, 8094},
    {0xFD02, true, "token store", 8067, 8111},
    {0xFD04, true, "CGrowBuffer", 8048, 8091},
    {0xFD05, true, "CRecordRegister", 8055, 8098},
    {0xFD07, true, "CRecordCluster", 8032, 8073},
    {0xFD09, true, "CRecordNumberArray", 8041, 8084},
    {0xFD0C, true, "CDatabaseDoc body", 8056, 8099},
    {0xFD11, true, "CSortOrder", 8039, 8082},
    {0xFD12, true, "CSelectionCriteria", 8040, 8083},
    {0xFD13, true, "main database header", 8029, 8070},
    {0xFD14, true, "lookup database file", 8052, 8095},
    {0xFD15, true, "record history element", 8057, 8100},
    {0xFD17, true, "index column definition", 8059, 8102},
};

const ArchiveMarkerInfo& RequireMarker(WORD marker, bool isWord)
{
    // The lookup comes before any reading, so an unknown marker raises its exception with the
    // archive not yet touched.
    const ArchiveMarkerInfo* info = FindArchiveMarker(marker, isWord);
    // Asking for an unknown marker is a fault of the calling class, not of a file.
    if (!info)
        AfxThrowInvalidArgException();
    return *info;
}

} // namespace

const ArchiveMarkerInfo* FindArchiveMarker(WORD marker, bool isWord)
{
    // Width is part of the key: 0xA4 is found as a byte marker, but asking for it as a word gives
    // null.
    for (const ArchiveMarkerInfo& info : kMarkers)
        if (info.marker == marker && info.isWord == isWord)
            return &info;
    return nullptr;
}

// The count is optional. The table is static, so the pointer stays good and the caller must not
// delete it.
const ArchiveMarkerInfo* GetArchiveMarkers(int* count)
{
    if (count)
        *count = int(std::size(kMarkers));
    return kMarkers;
}

void WriteFrameByte(CArchive& ar, BYTE marker, BYTE version)
{
    // The argument types fix the size on file: two bytes here, four in the word form. Widening
    // either one would change the format.
    ar << marker << version;
}

void WriteFrameWord(CArchive& ar, WORD marker, WORD version)
{
    ar << marker << version;
}

BYTE ReadFrameByte(CArchive& ar, BYTE marker, BYTE newestVersion, int wrongMarkerCode, int tooNewCode)
{
    BYTE stored = 0, version = 0;
    ar >> stored;
    // The marker is checked before the version is read, so data of another class is reported as a
    // wrong marker and not as a version too new.
    if (stored != marker)
        ThrowDatabaseException(wrongMarkerCode, 1);
    ar >> version;
    // Older versions pass and are returned for the caller to act on. With newestVersion 2, a
    // stored 0, 1 or 2 is accepted and 3 raises tooNewCode.
    if (version > newestVersion)
        ThrowDatabaseException(tooNewCode, 2);
    return version;
}

WORD ReadFrameWord(CArchive& ar, WORD marker, WORD newestVersion, int wrongMarkerCode, int tooNewCode)
{
    WORD stored = 0, version = 0;
    ar >> stored;
    if (stored != marker)
        ThrowDatabaseException(wrongMarkerCode, 1);
    ar >> version;
    if (version > newestVersion)
        ThrowDatabaseException(tooNewCode, 2);
    return version;
}

BYTE ReadFrameByte(CArchive& ar, BYTE marker, BYTE newestVersion)
{
    const ArchiveMarkerInfo& info = RequireMarker(marker, false);
    return ReadFrameByte(ar, marker, newestVersion, info.wrongMarkerCode, info.tooNewCode);
}

WORD ReadFrameWord(CArchive& ar, WORD marker, WORD newestVersion)
{
    // Passing true limits the search to word markers, matching the width ReadFrameWord reads.
    const ArchiveMarkerInfo& info = RequireMarker(marker, true);
    return ReadFrameWord(ar, marker, newestVersion, info.wrongMarkerCode, info.tooNewCode);
}
