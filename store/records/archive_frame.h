// The frame every persisted object of the database file opens with: a marker that names
// the class and a version of the same width, then the body under nested checksum blocks
// (the running checksum itself is core/storage/archive_checksum.h).
#pragma once

#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "platform/base/types.h"
#include "platform/files/archive.h"

// A marker in use, with the codes its class raises for a wrong marker and for a version
// newer than the class knows.
struct ArchiveMarkerInfo {
    WORD marker;      // a byte 0x83..0xA5, or a word 0xFDxx
    bool isWord;      // containers use 16-bit markers and versions
    const char* name; // the class, for diagnostics
    int wrongMarkerCode;
    int tooNewCode;
};

// The table of markers; null when the marker is not one of the program's.
const ArchiveMarkerInfo* FindArchiveMarker(WORD marker, bool isWord);
const ArchiveMarkerInfo* GetArchiveMarkers(int* count);

// Saving: the marker and the version, folded into any open block.
void WriteFrameByte(CArchive& ar, BYTE marker, BYTE version);
void WriteFrameWord(CArchive& ar, WORD marker, WORD version);

// Loading: a marker other than expected raises wrongMarkerCode with subcode 1; a version
// above newestVersion raises tooNewCode with subcode 2. Returns the version read.
BYTE ReadFrameByte(CArchive& ar, BYTE marker, BYTE newestVersion, int wrongMarkerCode, int tooNewCode);
WORD ReadFrameWord(CArchive& ar, WORD marker, WORD newestVersion, int wrongMarkerCode, int tooNewCode);

// The same, with the codes taken from the table of markers.
BYTE ReadFrameByte(CArchive& ar, BYTE marker, BYTE newestVersion);
WORD ReadFrameWord(CArchive& ar, WORD marker, WORD newestVersion);
