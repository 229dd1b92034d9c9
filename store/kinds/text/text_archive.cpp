#include "store/kinds/text/text_archive.h"

#include "store/kinds/text/text_field_rules.h"
#include "store/records/archive_frame.h"

namespace {

constexpr BYTE kSortKeyMarker = 0x84;
constexpr BYTE kMatchMarker = 0x89;
constexpr BYTE kMatchVersion = 1;

} // namespace

void SerializeTextSortKeyPart(CArchive& ar, DWORD& flags)
{
    if (ar.IsStoring()) {
        WriteFrameByte(ar, kSortKeyMarker, 0);
        ar << UINT(flags);
        return;
    }
    try {
        ReadFrameByte(ar, kSortKeyMarker, 0, kTextSortKeyMarkerError, kTextSortKeyVersionError);
        UINT stored = 0;
        ar >> stored;
        flags = stored;
    } catch (...) {
        flags = 0;
        throw;
    }
}

void SerializeTextMatchPart(CArchive& ar, DWORD& flags, CString& pattern)
{
    if (ar.IsStoring()) {
        WriteFrameByte(ar, kMatchMarker, kMatchVersion);
        ar << UINT(flags);
        ar << pattern;
        return;
    }
    try {
        const BYTE version =
            ReadFrameByte(ar, kMatchMarker, kMatchVersion, kTextMatchMarkerError, kTextMatchVersionError);
        UINT stored = 0;
        ar >> stored;
        if (version == 0)
            stored |= TEXT_MATCH_IGNORE_CASE;
        CString text;
        ar >> text;
        flags = stored;
        pattern = text;
    } catch (...) {
        flags = 0;
        pattern.Empty();
        throw;
    }
}
