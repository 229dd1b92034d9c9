// The archive's running 16-bit checksum over nested checksum blocks.
//
// The platform's CArchive hands every byte it writes or reads to a checksum sink (values
// most significant byte first, runs of bytes in stored order). ArchiveChecksum is that
// sink: it folds only while a block is open, and keeps the stack of the enclosing blocks'
// sums. It lives here, at the bottom of the system, because the containers of core/
// already save themselves under checksum blocks; the record store builds its object frame
// on the same state (store/archive_frame.h).
//
// Whoever creates an archive for the database file attaches one ArchiveChecksum to it for
// the archive's lifetime:
//     CArchive ar(&file, CArchive::load);
//     ArchiveChecksum checksum(ar);
// The block operations below find it through the archive; on an archive without one they
// raise the archive exception (generic), since no saved form can be checked without it.
#pragma once

#include "platform/files/archive.h"
#include "platform/base/types.h"

class ArchiveChecksum : public CArchiveChecksumSink {
public:
    static constexpr int kMaxDepth = 20;

    ArchiveChecksum() = default;
    explicit ArchiveChecksum(CArchive& ar) { Attach(ar); }
    ~ArchiveChecksum() override { Detach(); }
    ArchiveChecksum(const ArchiveChecksum&) = delete;
    ArchiveChecksum& operator=(const ArchiveChecksum&) = delete;

    void Attach(CArchive& ar);
    void Detach();

    // The sink: folds the bytes while at least one block is open.
    void FoldBytes(const BYTE* bytes, UINT count) override;

    // Folding without a transfer; these fold unconditionally.
    void FoldByte(BYTE b) { m_sum = FoldByteInto(m_sum, b); }
    void FoldWord(WORD w);
    void FoldDword(DWORD d);

    // A 21st nested block raises the database exception: its saved sum has no place.
    void BeginBlock();
    // Closes the innermost block and returns its sum; the enclosing sum comes back.
    WORD EndBlock();

    int GetDepth() const { return m_depth; }
    WORD GetRunningSum() const { return m_sum; }

    // The constant 256-entry table and one fold step: s = (s >> 8) ^ T[(s ^ b) & 0xFF].
    static const WORD* Table();
    static WORD FoldByteInto(WORD sum, BYTE b) { return WORD((sum >> 8) ^ Table()[(sum ^ b) & 0xFF]); }
    // A run of bytes folded into sum.
    static WORD FoldRun(WORD sum, const BYTE* bytes, UINT count);

    // The checksum attached to ar, or null.
    static ArchiveChecksum* Find(const CArchive& ar);

private:
    CArchive* m_archive = nullptr;
    CArchiveChecksumSink* m_previousSink = nullptr;
    int m_depth = 0;
    WORD m_saved[kMaxDepth] = {};
    WORD m_sum = 0;
};

// Code and subcode raised when a 21st checksum block is opened.
constexpr int kChecksumDepthErrorCode = 8016;
constexpr int kChecksumDepthErrorSubcode = 21;

// The archive operations the saved forms use, on the checksum attached to ar.
void BeginChecksumBlock(CArchive& ar);
WORD EndChecksumBlock(CArchive& ar);
// Fold without transferring, unconditionally (callers fold only while a block is open).
void UpdateChecksumByte(CArchive& ar, BYTE b);
void UpdateChecksumWord(CArchive& ar, WORD w);
void UpdateChecksumDword(CArchive& ar, DWORD d);
// Read a value; the archive folds it (most significant byte first) while a block is open.
void ReadWordChecked(CArchive& ar, WORD& w);
void ReadDwordChecked(CArchive& ar, DWORD& d);
// True when a checksum is attached and at least one block is open.
bool IsChecksumBlockOpen(const CArchive& ar);

// Closes the innermost block and checks (loading) or writes (saving) its sum word.
// A difference raises the database exception with the given code and subcode.
void EndChecksumBlockAndCheck(CArchive& ar, int code, int subcode);

// The most bytes a load from ar can still deliver: the length of the archive's file.
// Loaders check stored counts against it before allocating anything for them.
ULONGLONG GetArchiveLoadLimit(CArchive& ar);
