/*
 * Moves scalars, texts and object graphs between memory and a CFile through one buffer that serves
 * a single direction, chosen by the mode. Scalars, prefixes, texts and blocks first pass a mode
 * check, then go to the checksum sink and the raw buffer routines, which alone count the bytes
 * exchanged with the file. Prefixes are built from the scalar operators, and objects from
 * prefixes, tags and the object's own Serialize, which calls back into the same archive. Storing
 * and loading number objects in the same order, so back references match. A storing archive must
 * be closed, flushed or destroyed before its last bytes reach the file.
 */
#include "platform/files/archive.h"

#include "platform/base/codepage.h"
#include "platform/files/file.h"

#include <cstring>
#include <string>

namespace {
// Texts longer than this are read a piece at a time, so a damaged length costs no more
// memory than the bytes that really follow it.
constexpr UINT kTextChunk = 64 * 1024;
// The word that opens every object record. ReadObject refuses any value other than these three.
constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewObjectTag = 0xFFFF;
constexpr WORD kObjectRefTag = 0xFFFE;
} // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void* buffer)
    : m_pFile(file), m_nMode(mode)
{
    // At least 16 bytes, for negative sizes too, so a scalar of up to 8 bytes is smaller than the
    // buffer and goes through it.
    if (bufferSize < 16)
        bufferSize = 16;
    m_nBufSize = static_cast<UINT>(bufferSize);
    if (buffer) {
        // A buffer passed in stays the caller's: it must outlive the archive, and the destructor
        // leaves it alone.
        m_pBuffer = static_cast<BYTE*>(buffer);
        m_bOwnBuffer = false;
    } else {
        m_pBuffer = new BYTE[m_nBufSize];
        m_bOwnBuffer = true;
    }
}

CArchive::~CArchive()
{
    // Only a storing archive that was neither closed nor aborted still has bytes to write; a
    // loading one just drops what it read ahead.
    if (!m_bClosed && IsStoring() && !(m_nMode & bNoFlushOnDelete) && m_pFile) {
        try {
            FlushBuffer();
        } catch (...) {
            // A destructor cannot report; callers that care call Close().
        }
    }
    if (m_bOwnBuffer)
        delete[] m_pBuffer;
}

CString CArchive::FileNameForErrors() const { return m_pFile ? m_pFile->GetFilePath() : CString(); }

void CArchive::ThrowEndOfFile() const { AfxThrowArchiveException(CArchiveException::endOfFile, FileNameForErrors()); }

void CArchive::CheckLoading() const
{
    // A closed archive has no file left, so this test comes before the mode test, and the
    // exception then carries an empty file name.
    if (m_bClosed || !m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException, FileNameForErrors());
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, FileNameForErrors());
}

void CArchive::CheckStoring() const
{
    if (m_bClosed || !m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException, FileNameForErrors());
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, FileNameForErrors());
}

void CArchive::Close()
{
    if (m_bClosed)
        return;
    // If this flush throws, the archive stays unclosed but its buffer is already marked empty, so
    // the destructor writes nothing more. When loading, the file stays where the last read ahead
    // left it; call Flush first if someone else is to read on from the archive's position.
    if (IsStoring() && m_pFile)
        FlushBuffer();
    m_bClosed = true;
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_nBufPos = m_nBufLen = 0;
    m_bClosed = true;
    m_pFile = nullptr;
}

void CArchive::Flush()
{
    if (m_bClosed || !m_pFile)
        return;
    if (IsStoring()) {
        FlushBuffer();
    } else if (m_nBufLen > m_nBufPos) {
        // Widened before the minus sign: negating the unsigned difference would give a large
        // forward move. With 4096 bytes buffered and 100 used, the file moves back by 3996.
        m_pFile->Seek(-static_cast<LONGLONG>(m_nBufLen - m_nBufPos), CFile::current);
        m_nBufPos = m_nBufLen = 0;
    }
}

void CArchive::FlushBuffer()
{
    if (m_nBufPos > 0) {
        UINT n = m_nBufPos;
        // Emptied before the write, so that a write that throws is not repeated by a later flush
        // or by the destructor.
        m_nBufPos = 0;
        if (!m_bCountOnly)
            m_pFile->Write(m_pBuffer, n);
        CountTransfer(n);
    }
}

void CArchive::CountTransfer(ULONGLONG n)
{
    m_transferred += n;
    if (m_bProgressStarted && m_transferred >= m_progressNext) {
        // Moves the threshold past the count however far one transfer jumped, so a transfer gives
        // at most one update. With steps of 2000, a first transfer of 4096 bytes moves it from
        // 2000 to 6000. The step must not be 0, or this would not end.
        while (m_progressNext <= m_transferred)
            m_progressNext += m_progressStep;
        UpdateProgress(m_transferred, m_progressTotal);
    }
}

// Runs the object's Serialize for real against a second archive, so Serialize must give the same
// bytes each time it is called and must write through the archive, not through its file. The
// counter has no checksum sink and reports no progress.
ULONGLONG CArchive::CountStoredBytes(CObject& object)
{
    CArchive counter(m_pFile, store, int(m_nBufSize));
    counter.m_bCountOnly = true;
    // Handed on so that a Serialize that consults the document takes the same path as in the real
    // store.
    counter.m_pDocument = m_pDocument;
    object.Serialize(counter);
    // Closing flushes the counter; bytes still in its buffer are not in m_transferred until then.
    counter.Close();
    return counter.m_transferred;
}

void CArchive::StartProgress(CObject& object)
{
    ULONGLONG total = 0;
    if (IsStoring()) {
        total = CountStoredBytes(object);
    } else if (m_pFile) {
        const ULONGLONG length = m_pFile->GetLength();
        const ULONGLONG at = GetLoadPosition();
        total = length > at ? length - at : 0;
    }
    m_transferred = 0;
    m_progressTotal = total;
    // At least 1, which CountTransfer's loop relies on: a total of 1,000,000 gives steps of 2000,
    // a total of 300 steps of 1.
    m_progressStep = total / 500 > 0 ? total / 500 : 1;
    m_progressNext = m_progressStep;
    m_bProgressStarted = true;
    BeginProgress(0, total);
}

void CArchive::Fold(const BYTE* bytes, UINT count) const
{
    // A counting archive only measures: the sum of what it would write is never used.
    if (m_pSink && count > 0 && !m_bCountOnly)
        m_pSink->FoldBytes(bytes, count);
}

// Takes what is buffered first, then refills or reads directly until count is reached. A short
// read from the file is followed by another; only a read of 0 bytes ends the loop early, so a
// result below count means the end of the file.
UINT CArchive::ReadRaw(BYTE* out, UINT count)
{
    UINT done = 0;
    while (done < count) {
        if (m_nBufPos < m_nBufLen) {
            UINT n = vl_min(count - done, m_nBufLen - m_nBufPos);
            std::memcpy(out + done, m_pBuffer + m_nBufPos, n);
            m_nBufPos += n;
            done += n;
            continue;
        }
        UINT left = count - done;
        if (left >= m_nBufSize) {
            // Large blocks go straight to the caller.
            UINT n = m_pFile->Read(out + done, left);
            if (n == 0)
                break;
            done += n;
            CountTransfer(n);
        } else {
            m_nBufPos = 0;
            m_nBufLen = m_pFile->Read(m_pBuffer, m_nBufSize);
            if (m_nBufLen == 0)
                break;
            // Counted when the buffer is filled, not when its bytes are handed out, so the count
            // can run ahead of what the caller has received.
            CountTransfer(m_nBufLen);
        }
    }
    return done;
}

// Does not fold: callers fold the bytes themselves, after a complete read and in the order the sum
// needs.
void CArchive::ReadExact(void* out, UINT count)
{
    CheckLoading();
    if (ReadRaw(static_cast<BYTE*>(out), count) != count)
        ThrowEndOfFile();
}

void CArchive::WriteRaw(const BYTE* data, UINT count)
{
    if (count >= m_nBufSize) {
        // What is already buffered precedes this block, so it must reach the file first.
        FlushBuffer();
        if (!m_bCountOnly)
            m_pFile->Write(data, count);
        CountTransfer(count);
        return;
    }
    while (count > 0) {
        // A full buffer is written only when another byte arrives. With 4090 of 4096 bytes used, a
        // write of 10 puts 6 in the buffer, flushes, and leaves 4 in it.
        if (m_nBufPos == m_nBufSize)
            FlushBuffer();
        UINT n = vl_min(count, m_nBufSize - m_nBufPos);
        std::memcpy(m_pBuffer + m_nBufPos, data, n);
        m_nBufPos += n;
        data += n;
        count -= n;
    }
}

UINT CArchive::Read(void* buffer, UINT count)
{
    CheckLoading();
    UINT n = ReadRaw(static_cast<BYTE*>(buffer), count);
    // Folds the bytes that arrived, which near the end of the file may be fewer than asked.
    Fold(static_cast<const BYTE*>(buffer), n);
    return n;
}

ULONGLONG CArchive::GetLoadPosition() const
{
    CheckLoading();
    // The file stands at the end of what was read ahead, so the unread rest is taken off: file at
    // 4096, 100 of 4096 buffered bytes used, gives 100.
    return m_pFile->GetPosition() - (m_nBufLen - m_nBufPos);
}

void CArchive::SkipLoad(ULONGLONG count)
{
    CheckLoading();
    // Buffered bytes are used up first and were counted when read. What remains after this is
    // skipped in the file with the buffer empty, so the next read refills from the new position.
    const UINT buffered = UINT(vl_min(ULONGLONG(m_nBufLen - m_nBufPos), count));
    m_nBufPos += buffered;
    count -= buffered;
    if (count == 0)
        return;
    // One move and a check of where it landed: a load skips every buffer it defers.
    const ULONGLONG length = m_pFile->GetLength();
    // Also keeps the count small enough for the signed offset of the seek.
    if (count > length)
        ThrowEndOfFile();
    const ULONGLONG to = m_pFile->Seek(LONGLONG(count), CFile::current);
    // A seek may land beyond the end without failing, so the position is compared and the file
    // moved back before the throw.
    if (to > length) {
        m_pFile->Seek(-LONGLONG(count), CFile::current);
        ThrowEndOfFile();
    }
    CountTransfer(count); // passed over, but part of the way through the file
}

std::shared_ptr<CKeptFile> CArchive::GetKeptFile()
{
    if (!m_bKeptFileTried && IsLoading() && m_pFile) {
        // Set before the attempt, so a null result is remembered as well and the file is not tried
        // again.
        m_bKeptFileTried = true;
        m_keptFile = CKeptFile::Keep(*m_pFile);
    }
    return m_keptFile;
}

void CArchive::Write(const void* buffer, UINT count)
{
    CheckStoring();
    Fold(static_cast<const BYTE*>(buffer), count);
    WriteRaw(static_cast<const BYTE*>(buffer), count);
}

// Builds two byte orders: the file gets the lowest byte first, the checksum the highest first. The
// word 0x1234 is written as 34 12 and folded as 12 34.
void CArchive::WriteScalar(ULONGLONG value, int size)
{
    CheckStoring();
    BYTE stored[8];
    BYTE folded[8];
    for (int i = 0; i < size; ++i) {
        stored[i] = static_cast<BYTE>(value >> (8 * i));
        folded[size - 1 - i] = stored[i];
    }
    Fold(folded, static_cast<UINT>(size));
    WriteRaw(stored, static_cast<UINT>(size));
}

// Rebuilds the value from its lowest byte up and folds it reversed, as WriteScalar did, so both
// directions give the same sum. At the end of the file it throws before anything is folded, and
// the target of the calling operator keeps its value.
ULONGLONG CArchive::ReadScalar(int size)
{
    BYTE stored[8];
    ReadExact(stored, static_cast<UINT>(size));
    BYTE folded[8];
    ULONGLONG value = 0;
    for (int i = 0; i < size; ++i) {
        value |= static_cast<ULONGLONG>(stored[i]) << (8 * i);
        folded[size - 1 - i] = stored[i];
    }
    Fold(folded, static_cast<UINT>(size));
    return value;
}

CArchive& CArchive::operator<<(BYTE value)
{
    WriteScalar(value, 1);
    return *this;
}
CArchive& CArchive::operator<<(WORD value)
{
    WriteScalar(value, 2);
    return *this;
}
CArchive& CArchive::operator<<(UINT value)
{
    WriteScalar(value, 4);
    return *this;
}
CArchive& CArchive::operator<<(ULONGLONG value)
{
    WriteScalar(value, 8);
    return *this;
}
// The bit pattern is stored, not a converted number: 1.0f is 0x3F800000 and is written as 00 00 80
// 3F.
CArchive& CArchive::operator<<(float value)
{
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    WriteScalar(bits, 4);
    return *this;
}
CArchive& CArchive::operator<<(double value)
{
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    WriteScalar(bits, 8);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value)
{
    value = static_cast<BYTE>(ReadScalar(1));
    return *this;
}
CArchive& CArchive::operator>>(char& value)
{
    value = static_cast<char>(ReadScalar(1));
    return *this;
}
CArchive& CArchive::operator>>(signed char& value)
{
    value = static_cast<signed char>(ReadScalar(1));
    return *this;
}
CArchive& CArchive::operator>>(bool& value)
{
    // Any byte other than 0 loads as true, though storing writes only 0 or 1.
    value = ReadScalar(1) != 0;
    return *this;
}
CArchive& CArchive::operator>>(WORD& value)
{
    value = static_cast<WORD>(ReadScalar(2));
    return *this;
}
CArchive& CArchive::operator>>(short& value)
{
    value = static_cast<short>(ReadScalar(2));
    return *this;
}
CArchive& CArchive::operator>>(UINT& value)
{
    value = static_cast<UINT>(ReadScalar(4));
    return *this;
}
CArchive& CArchive::operator>>(int& value)
{
    value = static_cast<int>(static_cast<UINT>(ReadScalar(4)));
    return *this;
}
CArchive& CArchive::operator>>(ULONGLONG& value)
{
    value = ReadScalar(8);
    return *this;
}
CArchive& CArchive::operator>>(LONGLONG& value)
{
    value = static_cast<LONGLONG>(ReadScalar(8));
    return *this;
}
CArchive& CArchive::operator>>(float& value)
{
    std::uint32_t bits = static_cast<std::uint32_t>(ReadScalar(4));
    std::memcpy(&value, &bits, sizeof bits);
    return *this;
}
CArchive& CArchive::operator>>(double& value)
{
    std::uint64_t bits = ReadScalar(8);
    std::memcpy(&value, &bits, sizeof bits);
    return *this;
}

void CArchive::WriteCount(DWORD_PTR count)
{
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else {
        // Checked before the marker goes out, so a count that does not fit 32 bits leaves nothing
        // half written.
        if (count > 0xFFFFFFFFu)
            AfxThrowArchiveException(CArchiveException::genericException, FileNameForErrors());
        *this << static_cast<WORD>(0xFFFF);
        *this << static_cast<UINT>(count);
    }
}

DWORD_PTR CArchive::ReadCount()
{
    WORD small;
    *this >> small;
    // 0xFFFF is the marker and never a count in itself; a count of exactly 65535 therefore comes
    // in the long form. The result is as the file gave it, so callers must not size memory by it
    // unchecked.
    if (small != 0xFFFF)
        return small;
    UINT large;
    *this >> large;
    return large;
}

CArchive& CArchive::operator<<(const CString& text)
{
    CheckStoring();
    UINT length = static_cast<UINT>(text.GetLength());
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else {
        *this << static_cast<BYTE>(0xFF);
        // 0xFFFE as a word would announce UTF-16 text, so a length of 65534 already takes the
        // 32-bit form. Length 254 needs one prefix byte, 255 needs three, 65534 needs seven.
        if (length < 0xFFFE) {
            *this << static_cast<WORD>(length);
        } else {
            *this << static_cast<WORD>(0xFFFF);
            *this << length;
        }
    }
    Write(text.GetString(), length);
    return *this;
}

// The length prefix of the string form; 0xFFFFFFFE stands for the UTF-16 announcement.
DWORD CArchive::ReadLength()
{
    BYTE b;
    *this >> b;
    if (b < 0xFF)
        return b;
    WORD w;
    *this >> w;
    // Tested before the plain word lengths, since it would otherwise pass as a length of 65534.
    if (w == 0xFFFE)
        return 0xFFFFFFFEu;
    if (w < 0xFFFF)
        return w;
    UINT l;
    *this >> l;
    return l;
}

// Grows the text by one piece at a time, each read in full before the next is allocated. For
// 200,000 bytes that is three pieces of 65,536 and one of 3,392; if the file ends after 70,000, it
// throws with only two pieces allocated.
void CArchive::ReadTextBytes(std::string& out, ULONGLONG byteCount)
{
    out.clear();
    if (byteCount <= kTextChunk)
        out.reserve(static_cast<std::size_t>(byteCount));
    while (byteCount > 0) {
        UINT piece = static_cast<UINT>(vl_min<ULONGLONG>(byteCount, kTextChunk));
        std::size_t at = out.size();
        out.resize(at + piece);
        ReadExact(out.data() + at, piece);
        Fold(reinterpret_cast<const BYTE*>(out.data() + at), piece);
        byteCount -= piece;
    }
}

CArchive& CArchive::operator>>(CString& text)
{
    ReadString(text, 0xFFFFFFFFu);
    return *this;
}

// On FALSE the text is unchanged, but the length prefix has been consumed and the archive stands
// at the first character. For UTF-16 text the limit applies to the 16-bit units.
BOOL CArchive::ReadString(CString& text, DWORD maxLength)
{
    CheckLoading();
    DWORD length = ReadLength();
    if (length != 0xFFFFFFFEu && length > maxLength)
        return FALSE;
    std::string bytes;
    if (length == 0xFFFFFFFEu) {
        DWORD units = ReadLength();
        // The second prefix must be a real length; a repeated announcement is refused.
        if (units == 0xFFFFFFFEu)
            AfxThrowArchiveException(CArchiveException::genericException, FileNameForErrors());
        if (units > maxLength)
            return FALSE;
        // Doubled in 64 bits, because two bytes per unit can exceed the 32-bit range.
        ReadTextBytes(bytes, static_cast<ULONGLONG>(units) * 2);
        std::u16string wide(units, u'\0');
        // Low byte first, going through BYTE so that a signed char does not spill its sign into
        // the high bits: AC 20 becomes 0x20AC.
        for (DWORD i = 0; i < units; ++i)
            wide[i] = static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) |
                                            (static_cast<BYTE>(bytes[2 * i + 1]) << 8));
        std::string narrow = vl::Utf16ToCp1252(wide);
        text = CString(narrow.data(), static_cast<int>(narrow.size()));
    } else {
        ReadTextBytes(bytes, length);
        // CString takes its length as an int.
        if (bytes.size() > 0x7FFFFFFF)
            AfxThrowMemoryException();
        text = CString(bytes.data(), static_cast<int>(bytes.size()));
    }
    return TRUE;
}

void CArchive::WriteObject(const CObject* object)
{
    CheckStoring();
    if (!object) {
        *this << kNullTag;
        return;
    }
    auto known = m_storedObjects.find(object);
    if (known != m_storedObjects.end()) {
        *this << kObjectRefTag;
        *this << static_cast<UINT>(known->second);
        return;
    }
    const CRuntimeClass* cls = object->GetRuntimeClass();
    // Tested before the tag is written, so an object that could not be loaded again leaves no
    // trace in the file.
    if (!cls || cls->m_wSchema == 0xFFFF || !cls->m_pfnCreateObject)
        AfxThrowArchiveException(CArchiveException::badClass, FileNameForErrors());
    // Registered before its own data is stored, so a reference back to it from inside becomes a
    // number instead of endless recursion. The number relies on the right side being evaluated
    // before the map inserts, as C++17 guarantees: the first object finds size 0 and gets 1.
    m_storedObjects[object] = static_cast<DWORD>(m_storedObjects.size() + 1);
    *this << kNewObjectTag;
    *this << CString(cls->m_lpszClassName);
    *this << static_cast<WORD>(cls->m_wSchema);
    // Serialize serves both directions and so is not const.
    const_cast<CObject*>(object)->Serialize(*this);
}

// A new object passes to the caller; the archive keeps only a plain pointer for later references
// and does not delete it once loaded.
CObject* CArchive::ReadObject(const CRuntimeClass* expected)
{
    CheckLoading();
    WORD tag;
    *this >> tag;
    if (tag == kNullTag)
        return nullptr;
    if (tag == kObjectRefTag) {
        UINT index;
        *this >> index;
        if (index == 0 || index > m_loadedObjects.size())
            AfxThrowArchiveException(CArchiveException::badIndex, FileNameForErrors());
        // Numbers start at 1, slots at 0. The object may be one whose Serialize is still running,
        // hence only partly filled, and the same pointer is returned for every reference, so it
        // must be deleted only once.
        CObject* object = m_loadedObjects[index - 1];
        if (expected && !object->IsKindOf(expected))
            AfxThrowArchiveException(CArchiveException::badClass, FileNameForErrors());
        return object;
    }
    if (tag != kNewObjectTag)
        AfxThrowArchiveException(CArchiveException::badIndex, FileNameForErrors());
    CString name;
    *this >> name;
    WORD schema;
    *this >> schema;
    const CRuntimeClass* cls = CRuntimeClass::FromName(name);
    if (!cls || cls->m_wSchema == 0xFFFF || !cls->m_pfnCreateObject ||
        (expected && !cls->IsDerivedFrom(expected)))
        AfxThrowArchiveException(CArchiveException::badClass, FileNameForErrors());
    if (schema > cls->m_wSchema)
        AfxThrowArchiveException(CArchiveException::badSchema, FileNameForErrors());
    CObject* object = cls->CreateObject();
    if (!object)
        AfxThrowMemoryException();
    std::size_t slot = m_loadedObjects.size();
    // Takes its slot before its contents are read, matching the numbering in WriteObject: if A
    // holds B and B refers back to A, A is 1, B is 2 and the reference 1 finds A.
    m_loadedObjects.push_back(object);
    try {
        object->Serialize(*this);
    } catch (...) {
        // Objects read inside it belong to it now and go with it.
        m_loadedObjects.resize(slot);
        delete object;
        throw;
    }
    return object;
}

void CArchive::SetProgressCallback(void (*callback)(void*, ULONGLONG), void* context)
{
    m_pfnProgress = callback;
    m_pProgressContext = context;
}

// A tally kept apart from m_transferred: it grows only by what callers report here, not by the
// archive's own writes. Ignored when loading.
void CArchive::AddProgressBytes(ULONGLONG n)
{
    if (!IsStoring())
        return;
    m_progressBytes += n;
    if (m_pfnProgress)
        m_pfnProgress(m_pProgressContext, m_progressBytes);
}
