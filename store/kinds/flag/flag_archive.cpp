#include "store/kinds/flag/flag_archive.h"

#include "core/storage/database_exception.h"
#include "store/records/archive_frame.h"

namespace {

constexpr BYTE kSortKeyMarker = 0x86;
constexpr BYTE kMatchMarker = 0x8B;
// The largest condition value a saved record can hold.
constexpr BYTE kLargestMatchValue = 2;
// Subcode of a condition value that no version of the record holds.
constexpr int kBadValueSubcode = 3;

} // namespace

void SerializeFlagSortKeyPart(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteFrameByte(ar, kSortKeyMarker, 0);
        return;
    }
    ReadFrameByte(ar, kSortKeyMarker, 0, kFlagSortKeyMarkerError, kFlagSortKeyVersionError);
}

void SerializeFlagMatchPart(CArchive& ar, int& value)
{
    if (ar.IsStoring()) {
        WriteFrameByte(ar, kMatchMarker, 0);
        ar << BYTE(value);
        return;
    }
    try {
        ReadFrameByte(ar, kMatchMarker, 0, kFlagMatchMarkerError, kFlagMatchVersionError);
        BYTE stored = 0;
        ar >> stored;
        if (stored > kLargestMatchValue)
            ThrowDatabaseException(kFlagMatchMarkerError, kBadValueSubcode);
        value = stored;
    } catch (...) {
        value = 0;
        throw;
    }
}
