/*
 * Saves and checks a frame followed by the sum of a checksum block with nothing in it. Loading
 * repeats the saving order and raises an archive exception when the sums differ.
 */
#include "store/record_edit_handler.h"

#include "core/storage/archive_checksum.h"
#include "platform/files/archive.h"
#include "platform/base/exceptions.h"
#include "store/archive_frame.h"

IMPLEMENT_DYNAMIC(CRecordEditHandler, CObject)

namespace {

constexpr BYTE kEditHandlerMarker = 0xA4;
constexpr BYTE kEditHandlerVersion = 0;

} // namespace

void CRecordEditHandler::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteFrameByte(ar, kEditHandlerMarker, kEditHandlerVersion);
        BeginChecksumBlock(ar);
        ar << EndChecksumBlock(ar);
        return;
    }
    ReadFrameByte(ar, kEditHandlerMarker, kEditHandlerVersion, 8061, 8104);
    BeginChecksumBlock(ar);
    // The block is closed before the stored sum is read, so that sum stays out of its own
    // calculation.
    const WORD sum = EndChecksumBlock(ar);
    WORD stored = 0;
    ar >> stored;
    if (stored != sum)
        AfxThrowArchiveException(CArchiveException::genericException);
}
