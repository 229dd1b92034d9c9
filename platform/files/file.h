// Files: CFile over a POSIX descriptor, CStdioFile for text lines, CMemFile in memory,
// and the Win32 file calls the program uses (find, copy, move, delete, attributes, file
// times, folders). Every name passed in is Windows-1252 and may use "\" as a separator;
// it becomes UTF-8 with "/" at the system boundary and names coming back are converted
// the other way, characters the code page lacks through the path escape (path_escape.h).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/exceptions.h"
#include "platform/base/object.h"
#include "platform/base/system.h"
#include "platform/base/time.h"
#include "platform/base/types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A Windows-1252 path as the system takes it: "\" becomes "/", text becomes UTF-8 and the
// escapes of platform/base/path_escape.h become the characters (or bytes) they stand for.
std::string VlToNativePath(std::string_view path);
// A path from the system as the program's text: what Windows-1252 lacks comes escaped, so
// VlToNativePath gives back exactly the bytes that came in.
CString VlFromNativePath(std::string_view nativePath);

// Room for the text of any one file name: a POSIX name holds at most 255 bytes, and each
// byte is at worst written as five characters of an escape ("DC80-"), plus the two marks.
constexpr int VL_MAX_FILE_NAME_TEXT = 255 * 5 + 3;

struct CFileStatus {
    CTime m_ctime; // status change time (POSIX keeps no creation time everywhere)
    CTime m_mtime;
    CTime m_atime;
    ULONGLONG m_size;
    BYTE m_attribute; // CFile::Attribute bits
    BYTE m_padding;
    char m_szFullName[1024];
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        // Creates the file, which must not exist yet (a link in its place included),
        // readable and writable only by the user: for temporary files that no one else may
        // have prepared or may read.
        modeCreateNew = 0x0100,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile();
    // Opens the file and throws CFileException when it cannot.
    CFile(const char* fileName, UINT openFlags);
    ~CFile() override; // closes quietly

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE (with *error filled when given) when the file cannot be opened. Sharing flags
    // have no effect: POSIX has no mandatory sharing modes.
    virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
    // Number of bytes read; fewer than asked only at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG newLength);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors.
    virtual void Abort();

    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    CString GetFileTitle() const; // the name without its extension
    void SetFilePath(const char* path);
    BOOL IsOpen() const { return m_hFile != hFileNull; }

    BOOL GetStatus(CFileStatus& status) const;
    static BOOL GetStatus(const char* fileName, CFileStatus& status);
    static void Rename(const char* oldName, const char* newName);
    static void Remove(const char* fileName);

    int m_hFile; // the descriptor, hFileNull when closed

protected:
    [[noreturn]] void ThrowErrno(int err) const;
    CString m_strFileName; // the full path, "/" separators
    UINT m_openFlags = 0;
};

// A file kept open for reading parts of it later. A database opened from a file reads
// some of its parts only when they are first needed; a save replaces the file by rename,
// so the kept descriptor goes on reading the bytes that were opened, whatever the name
// holds by then.
class CKeptFile {
public:
    explicit CKeptFile(int descriptor) : m_hFile(descriptor) {}
    ~CKeptFile();
    CKeptFile(const CKeptFile&) = delete;
    CKeptFile& operator=(const CKeptFile&) = delete;

    // count bytes from the offset; FALSE when the file holds fewer or cannot be read.
    BOOL ReadAt(ULONGLONG offset, void* out, DWORD count) const;
    // From now on a read of fewer than windowBytes bytes is served from a window of that
    // many bytes read from the file at once, starting where the read starts, so that a
    // reader going through the file in order in small pieces asks the system once a window
    // rather than once a piece. 0 reads every piece from the file again.
    void SetReadAhead(DWORD windowBytes);
    // A kept copy of a plain file open for reading; null for any other (a memory file).
    static std::shared_ptr<CKeptFile> Keep(const CFile& file);

    // Appends count bytes after the file's end (as it was at the first append, moved on by
    // each one) and answers where they start. A file of copies written one small piece at
    // a time (a cluster of records, a run of notes) takes them in blocks: the bytes wait
    // here until kAppendBlock of them have gathered and go to the file in one write, and
    // ReadAt reads them from here until then. Bytes that cannot be written stay here and
    // are read from here, so nothing appended is lost (nothing more is then written: the
    // rest stays here too). Throws CFileException when the file's end cannot be found.
    ULONGLONG Append(const void* data, DWORD count);
    // Writes the bytes waiting; FALSE when they could not be written (they stay here).
    BOOL FlushAppended();
    // How many appended bytes wait here.
    std::size_t GetAppendedWaiting() const { return m_appended.size(); }
    static constexpr std::size_t kAppendBlock = 256 * 1024;

private:
    // Up to count bytes from the offset, fewer where the file ends; -1 when it cannot be read.
    LONGLONG ReadSome(ULONGLONG offset, void* out, DWORD count) const;
    // ReadAt of bytes that are all in the file.
    BOOL ReadFromFile(ULONGLONG offset, void* out, DWORD count) const;

    int m_hFile;
    DWORD m_nReadAhead = 0;
    mutable std::unique_ptr<BYTE[]> m_window;
    mutable ULONGLONG m_nWindowAt = 0;
    mutable DWORD m_nWindowLength = 0;
    // The bytes appended and not written yet, and where in the file the first of them goes.
    std::vector<BYTE> m_appended;
    ULONGLONG m_nAppendedAt = 0;
    bool m_bEndKnown = false;
    bool m_bAppendFailed = false;
};

// A file read and written as text lines. In text mode (the default unless typeBinary is
// given) "\r\n" in the file reads as "\n" and every "\n" written becomes "\r\n".
class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    CStdioFile(const char* fileName, UINT openFlags);
    ~CStdioFile() override;

    BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG newLength) override;
    ULONGLONG GetPosition() const override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // Reads the next line of any length into text without its line end; FALSE at the
    // end of the file when nothing was read.
    BOOL ReadString(CString& text);
    // Reads at most max - 1 bytes, stopping after a line feed (kept, as "\n"); returns
    // buffer, or null at the end of the file.
    char* ReadString(char* buffer, UINT max);
    void WriteString(const char* text);

private:
    void FlushWriteBuffer();
    void DropReadBuffer();
    BOOL FillReadBuffer();
    int PeekByte();
    int NextByte();
    BOOL IsText() const { return (m_openFlags & typeBinary) == 0; }

    std::vector<char> m_readBuf;
    std::size_t m_readPos = 0;
    std::vector<char> m_writeBuf;
};

// A file in memory. Memory the file allocates itself comes from malloc: a buffer handed
// out by Detach is released with free().
class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT growBytes = 1024);
    CMemFile(BYTE* buffer, UINT size, UINT growBytes = 0);
    ~CMemFile() override;

    // With growBytes 0 the buffer stays the caller's: it is the file's content and
    // writing beyond its size throws CMemoryException. With growBytes above 0 the buffer
    // must come from malloc and the file takes it over (empty, growable).
    void Attach(BYTE* buffer, UINT size, UINT growBytes = 0);
    // Hands the buffer to the caller and leaves the file empty.
    BYTE* Detach();

    BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG newLength) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

    const BYTE* GetBuffer() const { return m_lpBuffer; }

private:
    void GrowTo(ULONGLONG newSize);
    void FreeBuffer();

    UINT m_nGrowBytes;
    std::size_t m_nPosition = 0;
    std::size_t m_nBufferSize = 0;
    std::size_t m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    bool m_bAutoDelete = true;
};

// ---- Win32 file calls ----

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    char cFileName[VL_MAX_FILE_NAME_TEXT]; // larger than MAX_PATH: escaped names are longer
    char cAlternateFileName[14];
};
typedef WIN32_FIND_DATA* LPWIN32_FIND_DATA;

// Lists the entries of a folder whose names match the last part of the pattern ("*" and
// "?" wildcards, letters compared without case; "*.*" matches every name), "." and ".."
// included, in name order. INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing
// matches, ERROR_PATH_NOT_FOUND when the folder does not exist.
HANDLE FindFirstFile(const char* pattern, WIN32_FIND_DATA* data);
BOOL FindNextFile(HANDLE find, WIN32_FIND_DATA* data); // FALSE + ERROR_NO_MORE_FILES at the end
BOOL FindClose(HANDLE find);

BOOL DeleteFile(const char* fileName);
// The copy keeps the source's last-write time and permissions; an existing target is
// replaced by rename, so it is never left half written.
BOOL CopyFile(const char* source, const char* target, BOOL failIfExists);
// Fails with ERROR_ALREADY_EXISTS when the target exists; moves files across file systems.
BOOL MoveFile(const char* source, const char* target);
BOOL CreateDirectory(const char* path, void* securityAttributes = nullptr);
BOOL RemoveDirectory(const char* path);
// DIRECTORY, READONLY (no owner write permission), HIDDEN (names starting with "."),
// NORMAL when none of them applies; INVALID_FILE_ATTRIBUTES when the entry is missing.
DWORD GetFileAttributes(const char* fileName);
// Only READONLY has an effect: it clears or restores the write permissions.
BOOL SetFileAttributes(const char* fileName, DWORD attributes);

// File times of an open file; the creation time is the status change time. Setting
// ignores the creation time; a null pointer leaves that time alone.
BOOL GetFileTime(const CFile& file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
BOOL SetFileTime(CFile& file, const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite);

// The folder for temporary files (TMPDIR, else "/tmp"), ending in "/". Returns the length
// copied, or the size needed including the terminator when the buffer is too small.
DWORD GetTempPath(DWORD size, char* buffer);
DWORD GetCurrentDirectory(DWORD size, char* buffer);
BOOL SetCurrentDirectory(const char* path);
// The absolute form of a path ("." and ".." resolved by text, "/" separators); *filePart
// (when given) points at the name inside buffer. Same return rule as GetTempPath.
DWORD GetFullPathName(const char* fileName, DWORD size, char* buffer, char** filePart);

// Walks a folder listing the way the class library's finder does: FindFile, then
// FindNextFile before each entry; FindNextFile returns FALSE for the last entry.
class CFileFind : public CObject {
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind();
    ~CFileFind() override;
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    BOOL FindFile(const char* pattern = nullptr, DWORD unused = 0); // default "*.*"
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    CString GetRoot() const { return m_strRoot; }
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(FILETIME* time) const;
    BOOL GetLastWriteTime(CTime& time) const;
    BOOL GetCreationTime(CTime& time) const;
    BOOL GetLastAccessTime(CTime& time) const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
    BOOL IsDots() const;
    BOOL MatchesMask(DWORD mask) const;

private:
    HANDLE m_hFind = nullptr;
    bool m_hasNext = false;
    bool m_hasCurrent = false;
    WIN32_FIND_DATA m_next{};
    WIN32_FIND_DATA m_current{};
    CString m_strRoot; // the pattern's folder, ending in "/" (empty for the current folder)
};

// Replaces target with source in one step (both in the same file system): the way saved
// files take the place of the old ones, so a failure never leaves a half-written file.
BOOL VlReplaceFileByRename(const char* source, const char* target);
