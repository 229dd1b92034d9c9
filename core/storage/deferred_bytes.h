// Bytes of a checksum block that a load passed over: where they lie in the kept file,
// the block's running sum where they begin and the sum saved after the block. They are
// read when first needed and checked against the saved sum then, as the load would have
// checked them. A load passes over bytes only where they alone decide the block's sum
// (the block is the only one open) and the archive reads a file of the disk, so that
// opening a large database reads what its first window needs and the rest when asked.
#pragma once

#include "platform/base/types.h"

#include <cstdint>
#include <memory>

class CArchive;
class CKeptFile;

struct CDeferredBytes {
    std::shared_ptr<CKeptFile> file;
    ULONGLONG offset = 0;
    DWORD length = 0;
    WORD seed = 0;
    WORD stored = 0;
    // Bytes this process wrote to its own scratch file (a paged copy): they are checked by
    // their scratch sum (core/storage/scratch_sum.h), not by the archive's; seed and
    // stored are not used.
    bool scratch = false;
    std::uint32_t scratchSum = 0;

    // Fewer bytes than this are read at once: passing over them gains nothing.
    static constexpr DWORD kLeastLength = 1024;

    bool IsPending() const { return file != nullptr; }
    // Passes over the next length bytes of the checksum block open on ar when they can
    // be read later: TRUE, the archive behind them. FALSE leaves the archive as it was.
    BOOL Begin(CArchive& ar, DWORD length);
    // Closes the block and reads the sum saved after it, in place of the check.
    void End(CArchive& ar);
    // count bytes from position at of the passed-over bytes, folded into sum (which
    // starts at seed); FALSE when they cannot be read.
    BOOL ReadPart(DWORD at, void* out, DWORD count, WORD& sum) const;
    // Every byte into out, checked against the sum they were kept with; FALSE when they
    // cannot be read or read back other than they were.
    BOOL ReadChecked(void* out) const;
    void Forget()
    {
        file.reset();
        scratch = false;
    }
};
