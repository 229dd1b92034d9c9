// The archive: buffered binary storing and loading of objects over a CFile. Scalars are
// little-endian on disk. Counts and texts have compact forms:
//   count:  u16 n when n < 0xFFFF, else the word 0xFFFF and u32 n;
//   string: length L as a byte when L < 255, else 0xFF and u16 L when L < 0xFFFE,
//           else 0xFF, 0xFFFF and u32 L; then L Windows-1252 bytes. On loading, 0xFF
//           followed by the word 0xFFFE announces UTF-16 text: its length follows again in
//           the same form, then 2*L bytes of UTF-16LE, converted to Windows-1252.
// Readers never trust a stored length: running out of bytes throws
// CArchiveException(endOfFile), and memory grows only as bytes actually arrive.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/exceptions.h"
#include "platform/base/object.h"
#include "platform/base/types.h"

#include <map>
#include <memory>
#include <vector>

class CFile;
class CKeptFile;

// The one place every transferred byte can be folded into a running sum.
class CArchiveChecksumSink {
public:
    virtual ~CArchiveChecksumSink() = default;
    virtual void FoldBytes(const BYTE* bytes, UINT count) = 0;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    virtual ~CArchive(); // flushes when storing (unless aborted, closed or bNoFlushOnDelete)

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    // Close writes what is buffered and detaches the file (which stays open); Abort drops
    // the buffer. Flush writes the buffer when storing, and when loading moves the file
    // back to the archive's position, dropping what was read ahead.
    void Close();
    void Abort();
    void Flush();

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }

    // Returns fewer bytes than asked only at the end of the file.
    UINT Read(void* buffer, UINT count);
    // Loading: the position in the file of the next byte the archive gives.
    ULONGLONG GetLoadPosition() const;
    // Loading: passes over count bytes without reading them, so none reaches the
    // checksum sink; throws endOfFile when the file holds fewer.
    void SkipLoad(ULONGLONG count);
    // Loading from a file of the disk: that file kept open for reading parts of it later
    // (the same object for every call on this archive); null for a memory file.
    std::shared_ptr<CKeptFile> GetKeptFile();
    void Write(const void* buffer, UINT count);

    CArchive& operator<<(BYTE value);
    CArchive& operator<<(char value) { return *this << static_cast<BYTE>(value); }
    CArchive& operator<<(signed char value) { return *this << static_cast<BYTE>(value); }
    CArchive& operator<<(bool value) { return *this << static_cast<BYTE>(value ? 1 : 0); }
    CArchive& operator<<(WORD value);
    CArchive& operator<<(short value) { return *this << static_cast<WORD>(value); }
    CArchive& operator<<(UINT value); // DWORD too
    CArchive& operator<<(int value) { return *this << static_cast<UINT>(value); } // LONG too
    CArchive& operator<<(ULONGLONG value);
    CArchive& operator<<(LONGLONG value) { return *this << static_cast<ULONGLONG>(value); }
    CArchive& operator<<(float value);
    CArchive& operator<<(double value);

    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(char& value);
    CArchive& operator>>(signed char& value);
    CArchive& operator>>(bool& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(short& value);
    CArchive& operator>>(UINT& value);
    CArchive& operator>>(int& value);
    CArchive& operator>>(ULONGLONG& value);
    CArchive& operator>>(LONGLONG& value);
    CArchive& operator>>(float& value);
    CArchive& operator>>(double& value);

    CArchive& operator<<(const CString& text);
    CArchive& operator>>(CString& text);
    // Reads a string whose stored length (in characters) must not exceed maxLength: FALSE,
    // with nothing of the characters read, when the length prefix announces more.
    BOOL ReadString(CString& text, DWORD maxLength);

    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR count);

    // Objects: a null pointer is the word 0x0000; a new object is the word 0xFFFF, its
    // class name in the string form, its class's schema as a word and then its own data;
    // an object already written to this archive is the word 0xFFFE and its u32 number
    // (1 for the first object). Loading refuses a class that is not registered, cannot be
    // made, or is not derived from expected (badClass), a schema newer than the class's
    // (badSchema) and a reference to an object not yet read (badIndex).
    void WriteObject(const CObject* object);
    CObject* ReadObject(const CRuntimeClass* expected);

    // Every byte written or read is passed to the sink (when set): blocks in order,
    // multi-byte scalars (and the length/count prefixes) most significant byte first.
    void SetChecksumSink(CArchiveChecksumSink* sink) { m_pSink = sink; }
    CArchiveChecksumSink* GetChecksumSink() const { return m_pSink; }

    // Bytes counted while storing; the callback hears the running total on every addition.
    void SetProgressCallback(void (*callback)(void* context, ULONGLONG bytesSoFar), void* context);
    void AddProgressBytes(ULONGLONG n);
    ULONGLONG GetProgressBytes() const { return m_progressBytes; }

    CObject* m_pDocument = nullptr;

    // Progress of a long transfer, for an archive that shows it: the bytes that pass
    // between the archive and its file are counted, and a transfer started with
    // StartProgress hears BeginProgress (0, total) and then UpdateProgress (count, total)
    // each time the count passes the next of about 500 steps. Sizes are 64-bit. Here the
    // five operations do nothing.
    virtual void SetProgressSubTextId(UINT /*stringId*/) {}
    virtual void SetProgressSubText(const char* /*text*/) {}
    virtual void BeginProgress(ULONGLONG /*position*/, ULONGLONG /*maximum*/) {}
    virtual void UpdateProgress(ULONGLONG /*position*/, ULONGLONG /*maximum*/) {}
    virtual void EndProgress() {}
    // Starts the count for a transfer of the object. Storing: the object is first stored
    // into a counting archive that writes nothing, and what it counted is the total;
    // loading: the total is what the file holds from the archive's position on.
    void StartProgress(CObject& object);
    // The bytes the object writes when stored, written nowhere.
    ULONGLONG CountStoredBytes(CObject& object);
    ULONGLONG GetProgressTotal() const { return m_progressTotal; }
    ULONGLONG GetTransferredBytes() const { return m_transferred; }

private:
    void CountTransfer(ULONGLONG n);
    void CheckLoading() const;
    void CheckStoring() const;
    [[noreturn]] void ThrowEndOfFile() const;
    void FlushBuffer();
    UINT ReadRaw(BYTE* out, UINT count); // no sink
    void ReadExact(void* out, UINT count); // throws at the end; no sink
    void WriteRaw(const BYTE* data, UINT count); // no sink
    void WriteScalar(ULONGLONG value, int size);
    ULONGLONG ReadScalar(int size);
    void Fold(const BYTE* bytes, UINT count) const;
    DWORD ReadLength();
    void ReadTextBytes(std::string& out, ULONGLONG byteCount);
    CString FileNameForErrors() const;

    CFile* m_pFile;
    UINT m_nMode;
    BYTE* m_pBuffer;
    UINT m_nBufSize;
    bool m_bOwnBuffer;
    UINT m_nBufPos = 0; // next byte to read or write
    UINT m_nBufLen = 0; // loading: bytes in the buffer
    std::shared_ptr<CKeptFile> m_keptFile;
    bool m_bKeptFileTried = false;
    bool m_bClosed = false;
    CArchiveChecksumSink* m_pSink = nullptr;
    void (*m_pfnProgress)(void*, ULONGLONG) = nullptr;
    void* m_pProgressContext = nullptr;
    ULONGLONG m_progressBytes = 0;
    ULONGLONG m_transferred = 0;   // bytes moved between the archive and its file
    ULONGLONG m_progressTotal = 0;
    ULONGLONG m_progressStep = 0;
    ULONGLONG m_progressNext = 0;
    bool m_bProgressStarted = false;
    bool m_bCountOnly = false;     // a counting archive: nothing reaches the file
    std::map<const CObject*, DWORD> m_storedObjects;
    std::vector<CObject*> m_loadedObjects;
};
