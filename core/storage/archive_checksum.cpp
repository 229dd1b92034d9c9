#include "core/storage/archive_checksum.h"

#include "core/storage/database_exception.h"
#include "platform/files/file.h"

#include <array>

namespace {

constexpr WORD kNibbles[16] = {0x0000, 0x1189, 0x2312, 0x329B, 0x4624, 0x57AD, 0x6536, 0x74BF,
                               0x8C48, 0x9DC1, 0xAF5A, 0xBED3, 0xCA6C, 0xDBE5, 0xE97E, 0xF8F7};

constexpr WORD Rotl16By4(WORD v)
{
    return WORD((v << 4) | (v >> 12));
}

// Only the first 16 entries agree with the CRC-16 table; every stored checksum of the
// database file is made with this table, so it must stay exactly as built here.
constexpr std::array<WORD, 256> MakeTable()
{
    std::array<WORD, 256> table{};
    for (int x = 0; x < 256; ++x)
        table[x] = WORD(kNibbles[x & 15] ^ Rotl16By4(kNibbles[x >> 4]));
    return table;
}

constexpr std::array<WORD, 256> kTable = MakeTable();

// The fold is linear over the bits of the sum and the bytes, so eight bytes fold at once:
// byte j of a run of eight contributes its table entry carried through the 7 - j bytes
// after it, and the sum's two bytes enter as the first two. kSliced[k][x] is the entry of
// x followed by k zero bytes.
constexpr std::array<std::array<WORD, 256>, 8> MakeSlicedTables()
{
    std::array<std::array<WORD, 256>, 8> sliced{};
    sliced[0] = kTable;
    for (int k = 1; k < 8; ++k)
        for (int x = 0; x < 256; ++x) {
            const WORD previous = sliced[std::size_t(k - 1)][std::size_t(x)];
            sliced[std::size_t(k)][std::size_t(x)] = WORD((previous >> 8) ^ kTable[previous & 0xFF]);
        }
    return sliced;
}

constexpr std::array<std::array<WORD, 256>, 8> kSliced = MakeSlicedTables();

ArchiveChecksum& Require(const CArchive& ar)
{
    ArchiveChecksum* checksum = ArchiveChecksum::Find(ar);
    if (!checksum)
        AfxThrowArchiveException(CArchiveException::genericException);
    return *checksum;
}

} // namespace

const WORD* ArchiveChecksum::Table()
{
    return kTable.data();
}

void ArchiveChecksum::Attach(CArchive& ar)
{
    Detach();
    m_previousSink = ar.GetChecksumSink();
    ar.SetChecksumSink(this);
    m_archive = &ar;
    m_depth = 0;
    m_sum = 0;
}

void ArchiveChecksum::Detach()
{
    if (m_archive && m_archive->GetChecksumSink() == this)
        m_archive->SetChecksumSink(m_previousSink);
    m_archive = nullptr;
    m_previousSink = nullptr;
}

void ArchiveChecksum::FoldBytes(const BYTE* bytes, UINT count)
{
    if (m_depth <= 0)
        return;
    m_sum = FoldRun(m_sum, bytes, count);
}

WORD ArchiveChecksum::FoldRun(WORD sum, const BYTE* bytes, UINT count)
{
    UINT i = 0;
    for (; i + 8 <= count; i += 8) {
        const BYTE* b = bytes + i;
        sum = WORD(kSliced[7][BYTE(sum ^ b[0])] ^ kSliced[6][BYTE((sum >> 8) ^ b[1])] ^ kSliced[5][b[2]] ^
                   kSliced[4][b[3]] ^ kSliced[3][b[4]] ^ kSliced[2][b[5]] ^ kSliced[1][b[6]] ^ kSliced[0][b[7]]);
    }
    for (; i < count; ++i)
        sum = FoldByteInto(sum, bytes[i]);
    return sum;
}

void ArchiveChecksum::FoldWord(WORD w)
{
    FoldByte(BYTE(w >> 8));
    FoldByte(BYTE(w));
}

void ArchiveChecksum::FoldDword(DWORD d)
{
    FoldByte(BYTE(d >> 24));
    FoldByte(BYTE(d >> 16));
    FoldByte(BYTE(d >> 8));
    FoldByte(BYTE(d));
}

void ArchiveChecksum::BeginBlock()
{
    if (m_depth >= kMaxDepth)
        ThrowDatabaseException(kChecksumDepthErrorCode, kChecksumDepthErrorSubcode);
    m_saved[m_depth] = m_sum;
    ++m_depth;
    m_sum = 0;
}

WORD ArchiveChecksum::EndBlock()
{
    // Closing more blocks than were opened is a fault of the saved form's code, never of
    // a file; refuse it rather than index below the stack.
    if (m_depth <= 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    const WORD blockSum = m_sum;
    --m_depth;
    m_sum = m_saved[m_depth];
    return blockSum;
}

ArchiveChecksum* ArchiveChecksum::Find(const CArchive& ar)
{
    return dynamic_cast<ArchiveChecksum*>(ar.GetChecksumSink());
}

void BeginChecksumBlock(CArchive& ar)
{
    Require(ar).BeginBlock();
}

WORD EndChecksumBlock(CArchive& ar)
{
    return Require(ar).EndBlock();
}

void UpdateChecksumByte(CArchive& ar, BYTE b)
{
    Require(ar).FoldByte(b);
}

void UpdateChecksumWord(CArchive& ar, WORD w)
{
    Require(ar).FoldWord(w);
}

void UpdateChecksumDword(CArchive& ar, DWORD d)
{
    Require(ar).FoldDword(d);
}

void ReadWordChecked(CArchive& ar, WORD& w)
{
    ar >> w;
}

void ReadDwordChecked(CArchive& ar, DWORD& d)
{
    ar >> d;
}

bool IsChecksumBlockOpen(const CArchive& ar)
{
    const ArchiveChecksum* checksum = ArchiveChecksum::Find(ar);
    return checksum && checksum->GetDepth() > 0;
}

void EndChecksumBlockAndCheck(CArchive& ar, int code, int subcode)
{
    const WORD blockSum = EndChecksumBlock(ar);
    if (ar.IsStoring()) {
        ar << blockSum;
        return;
    }
    WORD stored = 0;
    ReadWordChecked(ar, stored);
    if (stored != blockSum)
        ThrowDatabaseException(code, subcode);
}

ULONGLONG GetArchiveLoadLimit(CArchive& ar)
{
    CFile* file = ar.GetFile();
    if (!file)
        return ~ULONGLONG(0);
    return file->GetLength();
}
