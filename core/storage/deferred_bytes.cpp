#include "core/storage/deferred_bytes.h"

#include "core/storage/archive_checksum.h"
#include "core/storage/scratch_sum.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"

BOOL CDeferredBytes::Begin(CArchive& ar, DWORD count)
{
    const ArchiveChecksum* checksum = ArchiveChecksum::Find(ar);
    if (count < kLeastLength || !checksum || checksum->GetDepth() != 1)
        return FALSE;
    std::shared_ptr<CKeptFile> kept = ar.GetKeptFile();
    if (!kept)
        return FALSE;
    const ULONGLONG at = ar.GetLoadPosition();
    ar.SkipLoad(count);
    file = std::move(kept);
    offset = at;
    length = count;
    seed = checksum->GetRunningSum();
    scratch = false;
    return TRUE;
}

void CDeferredBytes::End(CArchive& ar)
{
    EndChecksumBlock(ar);
    WORD saved = 0;
    ar >> saved;
    stored = saved;
}

BOOL CDeferredBytes::ReadPart(DWORD at, void* out, DWORD count, WORD& sum) const
{
    if (scratch || !file || at > length || count > length - at || !file->ReadAt(offset + at, out, count))
        return FALSE;
    sum = ArchiveChecksum::FoldRun(sum, static_cast<const BYTE*>(out), count);
    return TRUE;
}

BOOL CDeferredBytes::ReadChecked(void* out) const
{
    if (!file || !file->ReadAt(offset, out, length))
        return FALSE;
    if (scratch)
        return ScratchSumOf(out, length) == scratchSum;
    return ArchiveChecksum::FoldRun(seed, static_cast<const BYTE*>(out), length) == stored;
}
