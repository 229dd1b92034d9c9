/*
 * Implements a Win32/MFC-style file layer on top of POSIX calls. Paths come in as the program's
 * text, are converted to the system's form before each system call, and are converted back when
 * names are handed out. Errors leave in two ways: the free functions return FALSE or a special
 * value and mostly set the last error, while the file classes mainly throw file exceptions. The
 * text file class keeps one read buffer and one write buffer over a single descriptor, so each
 * change of direction must first flush or rewind. Directory searches take a sorted snapshot of the
 * names at the start, then look up each entry's status as it is handed out. The kept file works on
 * its own duplicate descriptor, with a read window and a block of appended bytes waiting to be
 * written.
 */
#include "platform/files/file.h"

#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"
#include "platform/files/output_path.h"
#include "platform/files/safe_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <sys/types.h>
#include <typeinfo>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)
IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CFileFind, CObject)

// ---- paths ----

std::string VlToNativePath(std::string_view path)
{
    // Backslashes become slashes before the conversion, so the rest of the code has one separator
    // to look for. With "a\b.txt" the conversion already sees "a/b.txt".
    std::string slashed(path);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    return vl::PathToSystem(slashed);
}

CString VlFromNativePath(std::string_view nativePath)
{
    std::string text = vl::PathFromSystem(nativePath);
    return CString(text.data(), static_cast<int>(text.size()));
}

namespace {

std::string CurrentDirectoryNative()
{
    // PATH_MAX is just a first guess: getcwd reports ERANGE when the buffer is too small, and the
    // loop doubles it and tries again. On another failure, such as a current folder that was
    // removed, the root stands in, so callers still get an absolute path.
    std::vector<char> buf(PATH_MAX);
    for (;;) {
        if (getcwd(buf.data(), buf.size()))
            return std::string(buf.data());
        if (errno != ERANGE)
            return std::string("/");
        buf.resize(buf.size() * 2);
    }
}

// The absolute form of a native path, with "." and ".." resolved by text.
std::string AbsoluteNative(const std::string& path)
{
    // The text "/a/./b/../c/" gives the parts a, b, then a again after "..", then c, and comes
    // back as "/a/c/". Since this works on text alone, ".." after a symbolic link removes the
    // link's name instead of going to the parent of its target. The path need not exist.
    std::string full = (!path.empty() && path[0] == '/') ? path : CurrentDirectoryNative() + "/" + path;
    std::vector<std::string> parts;
    std::size_t i = 0;
    // The bound is inclusive: when no further slash is found, j is the full length and i becomes
    // one more than that, which ends the loop after the last part.
    while (i <= full.size()) {
        std::size_t j = full.find('/', i);
        if (j == std::string::npos)
            j = full.size();
        std::string part = full.substr(i, j - i);
        if (part == "..") {
            // A ".." at the root has nothing to remove and is dropped, so "/../x" becomes "/x".
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (const std::string& part : parts)
        out += "/" + part;
    if (out.empty())
        return "/";
    // A closing slash is kept because splitting into parts loses it; the root itself was already
    // returned above.
    if (path.size() > 1 && path.back() == '/')
        out += '/';
    return out;
}

std::string LastComponent(std::string_view path)
{
    std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ParentOf(const std::string& native)
{
    std::size_t slash = native.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return native.substr(0, slash);
}

bool IsDirectoryNative(const std::string& native)
{
    struct stat st;
    // stat follows links, so a link to a folder counts as a folder. A failed call also answers
    // false.
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The last error for a failed call on a path: a missing folder on the way is "path not
// found", a missing last part "file not found".
DWORD LastErrorForPath(int err, const std::string& native)
{
    // ENOENT does not say which part of the path is missing, so the parent is looked up as well.
    // For "/tmp/no/x" the missing "/tmp/no" gives the path error; if that folder existed, the
    // result would be the file error.
    if (err == ENOENT && !IsDirectoryNative(ParentOf(native)))
        return ERROR_PATH_NOT_FOUND;
    return VlErrnoToLastError(err);
}

BOOL Fail(int err, const std::string& native)
{
    SetLastError(LastErrorForPath(err, native));
    return FALSE;
}

BOOL FailWith(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

FILETIME ToFileTime(const struct timespec& ts)
{
    // Ticks are units of 100 nanoseconds, so 1.5 seconds after the Unix epoch adds 15,000,000 to
    // the epoch's offset. A time before the tick count's zero would wrap to a huge unsigned value
    // and is held at 0 instead.
    LONGLONG ticks = static_cast<LONGLONG>(ts.tv_sec) * 10000000LL + ts.tv_nsec / 100 +
                     static_cast<LONGLONG>(kVlFileTimeUnixEpoch);
    return VlTicksToFileTime(ticks < 0 ? 0 : static_cast<ULONGLONG>(ticks));
}

struct timespec ToTimespec(const FILETIME& ft)
{
    LONGLONG ticks = static_cast<LONGLONG>(VlFileTimeToTicks(ft)) - static_cast<LONGLONG>(kVlFileTimeUnixEpoch);
    LONGLONG sec = ticks / 10000000LL;
    LONGLONG rest = ticks % 10000000LL;
    // Division rounds toward zero, but tv_nsec must not be negative. One tick before the Unix
    // epoch gives sec 0 and rest -1, which becomes second -1 with 999,999,900 nanoseconds.
    if (rest < 0) {
        rest += 10000000LL;
        --sec;
    }
    struct timespec ts;
    ts.tv_sec = static_cast<time_t>(sec);
    ts.tv_nsec = static_cast<long>(rest * 100);
    return ts;
}

bool IsHiddenName(std::string_view name) { return !name.empty() && name[0] == '.' && name != "." && name != ".."; }

// Read-only is judged by the owner's write bit alone, not by what the current user may do, and
// hidden comes from the leading dot in the name. The name must therefore be a last component
// without a slash. FILE_ATTRIBUTE_NORMAL is returned just when no other attribute applies.
DWORD AttributesOf(const struct stat& st, std::string_view name)
{
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    if (IsHiddenName(name))
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

void CopyText(char* dest, std::size_t size, std::string_view text)
{
    if (size == 0)
        return;
    // Text that does not fit is cut without notice, with one byte kept for the terminator. Callers
    // for whom a cut name would be wrong must check the length first.
    std::size_t n = std::min(size - 1, text.size());
    std::memcpy(dest, text.data(), n);
    dest[n] = '\0';
}

// Win32's rule for calls that fill a buffer: the length copied, or the size needed.
DWORD CopyOrNeeded(const CString& text, char* buffer, DWORD size)
{
    DWORD length = static_cast<DWORD>(text.GetLength());
    // The two results differ in whether the terminator is counted. For a text of 10 characters a
    // size of 11 copies and returns 10, while a size of 10 copies nothing and returns 11.
    if (!buffer || length + 1 > size)
        return length + 1;
    std::memcpy(buffer, text.GetString(), length + 1);
    return length;
}

ssize_t ReadRetry(int fd, void* buf, std::size_t n)
{
    ssize_t r;
    do {
        r = ::read(fd, buf, n);
    } while (r < 0 && errno == EINTR);
    return r;
}

// Writes everything; false with errno set on failure (ENOSPC when nothing more fits).
bool WriteAll(int fd, const void* data, std::size_t n)
{
    const char* p = static_cast<const char*>(data);
    // write may accept just part of the data, so the loop moves on by what was taken. A result of
    // 0 would make it spin, so that is turned into ENOSPC.
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (w == 0) {
            errno = ENOSPC;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

} // namespace

// ---- CFile ----

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(const char* fileName, UINT openFlags) : m_hFile(hFileNull)
{
    // Open is called with the class name because a derived class's part does not exist yet while
    // this constructor runs. Failure is thrown, so a constructed object holds an open file.
    CFileException error;
    if (!CFile::Open(fileName, openFlags, &error))
        throw error;
}

CFile::~CFile()
{
    // A destructor must not throw, so the result of close is ignored. Whoever needs to know about
    // a late write error calls Close first.
    if (m_hFile != hFileNull)
        ::close(m_hFile);
}

void CFile::ThrowErrno(int err) const { CFileException::ThrowOsError(err, m_strFileName); }

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error)
{
    // Opening an object that is already open drops the earlier descriptor without reporting errors
    // from closing it.
    if (m_hFile != hFileNull)
        Abort();
    std::string native = VlToNativePath(fileName ? fileName : "");
    int flags = O_CLOEXEC;
    switch (openFlags & 3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    mode_t mode = 0666;
    // A file that is only opened (not made) must be a regular one: opening a pipe waits
    // until somebody writes to it and a device may never end. As VlOpenRegularFileToRead
    // does, anything else is refused before it is opened, the open does not wait, and the
    // descriptor's own status decides.
    const bool existing = !(openFlags & (modeCreateNew | modeCreate));
    if (existing) {
        struct stat named;
        // A failed stat is not reported here; the open below fails with its own error, which is
        // then passed on. This check by name exists to avoid opening a pipe or a device at all,
        // and the fstat after the open decides about what was really opened.
        if (::stat(native.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
            const int err = S_ISDIR(named.st_mode) ? EISDIR : ENODEV;
            if (error) {
                error->m_cause = CFileException::OsErrorToException(err);
                error->m_lOsError = err;
                error->m_strFileName = fileName ? fileName : "";
            }
            return FALSE;
        }
    }
    if (openFlags & modeCreateNew) {
        // O_EXCL makes the open fail if the name exists, so a new file cannot overwrite anything,
        // and the file starts out readable by its owner alone. The plain create below uses 0666
        // less the process's umask and truncates unless modeNoTruncate is given.
        flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
        mode = 0600;
    } else if (openFlags & modeCreate) {
        flags |= O_CREAT | ((openFlags & modeNoTruncate) ? 0 : O_TRUNC);
    } else {
        flags |= O_NONBLOCK | O_NOCTTY;
    }
    int fd;
    do {
        fd = ::open(native.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    // errno is saved at once because the calls that follow can change it. The value matters just
    // when the open failed.
    int err = errno;
    if (fd >= 0) {
        struct stat st;
        if (::fstat(fd, &st) == 0 && (S_ISDIR(st.st_mode) || (existing && !S_ISREG(st.st_mode)))) {
            ::close(fd);
            fd = -1;
            err = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        } else if (existing) {
            // O_NONBLOCK was needed so that the open itself could not wait. It is taken off again
            // so that reads and writes on the kept descriptor behave normally.
            const int status = ::fcntl(fd, F_GETFL);
            if (status >= 0)
                ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
        }
    }
    if (fd < 0) {
        if (error) {
            error->m_cause = CFileException::OsErrorToException(err);
            // This makes the same distinction as LastErrorForPath, but as an exception cause:
            // ENOENT with no parent folder is reported as a bad path rather than a missing file.
            if (err == ENOENT && !IsDirectoryNative(ParentOf(native)))
                error->m_cause = CFileException::badPath;
            error->m_lOsError = err;
            error->m_strFileName = fileName ? fileName : "";
        }
        return FALSE;
    }
    m_hFile = fd;
    m_openFlags = openFlags;
    // The name is stored in absolute form, so it still denotes the same file after the current
    // directory changes.
    m_strFileName = VlFromNativePath(AbsoluteNative(native));
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    UINT done = 0;
    // read may return less than asked before the end of the file, so the loop goes on until the
    // count is reached or a read returns 0. A result below count therefore means the end of the
    // file, and errors are thrown.
    while (done < count) {
        ssize_t r = ReadRetry(m_hFile, static_cast<char*>(buffer) + done, count - done);
        if (r < 0)
            ThrowErrno(errno);
        if (r == 0)
            break;
        done += static_cast<UINT>(r);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    if (!WriteAll(m_hFile, buffer, count)) {
        int err = errno;
        // Writing to a file opened only for reading.
        if (err == EBADF)
            AfxThrowFileException(CFileException::accessDenied, err, m_strFileName);
        ThrowErrno(err);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // Any value other than current or end counts from the beginning.
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t r = ::lseek(m_hFile, static_cast<off_t>(offset), whence);
    if (r < 0) {
        int err = errno;
        AfxThrowFileException(err == EINVAL ? CFileException::badSeek : CFileException::OsErrorToException(err), err,
                              m_strFileName);
    }
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const
{
    struct stat st;
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    if (::fstat(m_hFile, &st) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG newLength)
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    int r;
    do {
        r = ::ftruncate(m_hFile, static_cast<off_t>(newLength));
    } while (r != 0 && errno == EINTR);
    if (r != 0)
        ThrowErrno(errno);
}

ULONGLONG CFile::GetPosition() const
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    off_t r = ::lseek(m_hFile, 0, SEEK_CUR);
    if (r < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(r);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    // fsync reports EINVAL for descriptors that do not support syncing and EROFS on a read-only
    // file system. Both mean there is nothing to force to disk, so they do not count as failures.
    if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    int fd = m_hFile;
    // The handle is cleared before close is called, so the object is already closed if the error
    // is thrown. The destructor then does not close the same number a second time, which by then
    // could belong to another file.
    m_hFile = hFileNull;
    // On Linux the descriptor is gone even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull) {
        ::close(m_hFile);
        m_hFile = hFileNull;
    }
}

CString CFile::GetFileName() const
{
    int slash = m_strFileName.ReverseFind('/');
    return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // The comparison with 0 keeps names that start with their last dot whole: ".profile" stays as
    // it is, while "a.tar.gz" gives "a.tar".
    return dot <= 0 ? name : name.Left(dot);
}

void CFile::SetFilePath(const char* path)
{
    // This changes the remembered name alone; the open descriptor stays on the same file.
    // GetFileName, the exceptions and the status query by object use the new name from then on.
    m_strFileName = path ? path : "";
    m_strFileName.Replace('\\', '/');
}

namespace {
void FillStatus(const struct stat& st, const std::string& absoluteNative, CFileStatus& status)
{
    status.m_ctime = CTime(static_cast<LONGLONG>(st.st_ctime));
    status.m_mtime = CTime(static_cast<LONGLONG>(st.st_mtime));
    status.m_atime = CTime(static_cast<LONGLONG>(st.st_atime));
    // Folders report a size of 0 instead of the system's own figure for the directory.
    status.m_size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
    status.m_padding = 0;
    DWORD attributes = AttributesOf(st, LastComponent(absoluteNative));
    // This field expresses "no attributes" as 0, whereas AttributesOf expresses it as
    // FILE_ATTRIBUTE_NORMAL.
    status.m_attribute = static_cast<BYTE>(attributes == FILE_ATTRIBUTE_NORMAL ? 0 : attributes);
    CString full = VlFromNativePath(absoluteNative);
    CopyText(status.m_szFullName, sizeof status.m_szFullName, full.View());
}
} // namespace

BOOL CFile::GetStatus(CFileStatus& status) const
{
    struct stat st;
    // Times and size come from the descriptor, while the path and the hidden attribute come from
    // the remembered name. Text still waiting in a CStdioFile's write buffer is not part of the
    // size.
    if (m_hFile == hFileNull || ::fstat(m_hFile, &st) != 0)
        return FALSE;
    FillStatus(st, VlToNativePath(m_strFileName.View()), status);
    return TRUE;
}

BOOL CFile::GetStatus(const char* fileName, CFileStatus& status)
{
    if (!fileName || !*fileName)
        return FALSE;
    std::string native = VlToNativePath(fileName);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0)
        return Fail(errno, native);
    FillStatus(st, AbsoluteNative(native), status);
    return TRUE;
}

void CFile::Rename(const char* oldName, const char* newName)
{
    if (!MoveFile(oldName, newName)) {
        // MoveFile leaves its reason in the last error. A missing file and a missing folder keep
        // their own causes; the rest, including a target that already exists, is reported as
        // access denied.
        DWORD e = GetLastError();
        int cause = e == ERROR_FILE_NOT_FOUND   ? CFileException::fileNotFound
                    : e == ERROR_PATH_NOT_FOUND ? CFileException::badPath
                                                : CFileException::accessDenied;
        AfxThrowFileException(cause, static_cast<LONG>(e), oldName);
    }
}

void CFile::Remove(const char* fileName)
{
    std::string native = VlToNativePath(fileName ? fileName : "");
    // Unlike DeleteFile, this does not look at the file's write bit first, so a read-only file
    // goes as well if its folder allows it.
    if (::unlink(native.c_str()) != 0) {
        int err = errno;
        int cause = CFileException::OsErrorToException(err);
        if (err == ENOENT && !IsDirectoryNative(ParentOf(native)))
            cause = CFileException::badPath;
        AfxThrowFileException(cause, err, fileName);
    }
}

// ---- CStdioFile ----

namespace {
constexpr std::size_t kStdioBuffer = 64 * 1024;
}

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(const char* fileName, UINT openFlags)
{
    CFileException error;
    if (!CStdioFile::Open(fileName, openFlags, &error))
        throw error;
}

CStdioFile::~CStdioFile()
{
    // The write buffer must go out here, while the descriptor is still open: the base destructor
    // runs afterwards, closes it and knows nothing of the buffers.
    if (m_hFile != hFileNull && !m_writeBuf.empty()) {
        try {
            FlushWriteBuffer();
        } catch (CException&) {
            // A destructor cannot report; callers that care call Close().
        }
    }
}

BOOL CStdioFile::Open(const char* fileName, UINT openFlags, CFileException* error)
{
    // The buffers belong to the file that was open before and are emptied without being written.
    // Call Close first if that text is to be kept.
    m_readBuf.clear();
    m_readPos = 0;
    m_writeBuf.clear();
    return CFile::Open(fileName, openFlags, error);
}

void CStdioFile::FlushWriteBuffer()
{
    if (m_writeBuf.empty())
        return;
    std::vector<char> pending;
    // The bytes are taken out of the member before the write. If the write throws, the buffer is
    // already empty, and a later flush or the destructor does not write the same bytes again.
    pending.swap(m_writeBuf);
    CFile::Write(pending.data(), static_cast<UINT>(pending.size()));
}

void CStdioFile::DropReadBuffer()
{
    // The descriptor stands at the end of what was buffered, ahead of what the caller has
    // consumed. With 65,536 bytes buffered and 10 consumed it moves back by 65,526, so the next
    // write or length change starts where the caller believes the file to be.
    if (m_readPos < m_readBuf.size())
        CFile::Seek(-static_cast<LONGLONG>(m_readBuf.size() - m_readPos), current);
    m_readBuf.clear();
    m_readPos = 0;
}

BOOL CStdioFile::FillReadBuffer()
{
    FlushWriteBuffer();
    // Refilling overwrites the buffer, so it is done just when every buffered byte has been
    // consumed. Pending writes go out first, because both directions share one file position.
    m_readBuf.resize(kStdioBuffer);
    UINT n = CFile::Read(m_readBuf.data(), static_cast<UINT>(m_readBuf.size()));
    m_readBuf.resize(n);
    m_readPos = 0;
    return n > 0;
}

int CStdioFile::PeekByte()
{
    if (m_readPos >= m_readBuf.size() && !FillReadBuffer())
        return -1;
    // The cast to unsigned char keeps the byte 0xFF (255) apart from -1, which means the end of
    // the file.
    return static_cast<unsigned char>(m_readBuf[m_readPos]);
}

int CStdioFile::NextByte()
{
    int c = PeekByte();
    if (c >= 0)
        ++m_readPos;
    return c;
}

UINT CStdioFile::Read(void* buffer, UINT count)
{
    FlushWriteBuffer();
    char* out = static_cast<char*>(buffer);
    UINT done = 0;
    // Text mode goes byte by byte so that "\r\n" can be returned as a single '\n'; a '\r' followed
    // by anything else is kept. Count refers to bytes after this folding. The '\r' has been
    // consumed before the peek, so a pair split across two buffer fills is still recognised.
    if (IsText()) {
        while (done < count) {
            int c = NextByte();
            if (c < 0)
                break;
            if (c == '\r' && PeekByte() == '\n')
                c = NextByte();
            out[done++] = static_cast<char>(c);
        }
        return done;
    }
    // Binary mode first uses up what an earlier ReadString left in the buffer, then reads the
    // remainder directly into the caller's memory. Skipping the buffer would lose those bytes,
    // since the descriptor is already past them.
    std::size_t buffered = std::min<std::size_t>(count, m_readBuf.size() - m_readPos);
    std::memcpy(out, m_readBuf.data() + m_readPos, buffered);
    m_readPos += buffered;
    done = static_cast<UINT>(buffered);
    if (done < count)
        done += CFile::Read(out + done, count - done);
    return done;
}

void CStdioFile::Write(const void* buffer, UINT count)
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // The unread part is given back before anything is buffered for writing, so at most one of the
    // two buffers holds data. GetPosition and the flush rely on that.
    DropReadBuffer();
    const char* in = static_cast<const char*>(buffer);
    for (UINT i = 0; i < count; ++i) {
        // In text mode "a\nb" is stored as the four bytes a, \r, \n, b. The byte before the '\n'
        // is not examined, so callers pass plain '\n' line ends.
        if (in[i] == '\n' && IsText())
            m_writeBuf.push_back('\r');
        m_writeBuf.push_back(in[i]);
    }
    // The size is tested after the whole block is added, so the buffer can grow beyond 64 KB for
    // one large write. Write errors can therefore surface at a later Write, a Flush or Close.
    if (m_writeBuf.size() >= kStdioBuffer)
        FlushWriteBuffer();
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    FlushWriteBuffer();
    // A relative seek is meant from the caller's position, but the descriptor is ahead by the
    // unread bytes. With 100 unread, a seek of +20 becomes -80 on the descriptor. Absolute seeks
    // and those from the end need no correction.
    if (from == current)
        offset -= static_cast<LONGLONG>(m_readBuf.size() - m_readPos);
    m_readBuf.clear();
    m_readPos = 0;
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetLength() const
{
    ULONGLONG onDisk = CFile::GetLength();
    if (m_writeBuf.empty())
        return onDisk;
    // Waiting text may overwrite existing bytes or extend the file. With 1,000 bytes on disk, a
    // position of 990 and 30 waiting the length is 1,020; from position 100 it stays 1,000.
    return std::max(onDisk, CFile::GetPosition() + m_writeBuf.size());
}

void CStdioFile::SetLength(ULONGLONG newLength)
{
    FlushWriteBuffer();
    DropReadBuffer();
    CFile::SetLength(newLength);
}

ULONGLONG CStdioFile::GetPosition() const
{
    // Waiting output lies beyond the descriptor's position and unread input lies before it. The
    // result counts bytes in the file, so the '\r' added in text mode is included.
    return CFile::GetPosition() + m_writeBuf.size() - (m_readBuf.size() - m_readPos);
}

// This hands the buffered text to the system but does not call fsync as CFile::Flush does. Other
// programs can see the text, yet it may not be on the disk.
void CStdioFile::Flush() { FlushWriteBuffer(); }

void CStdioFile::Close()
{
    try {
        FlushWriteBuffer();
    } catch (CException&) {
        // When the last text cannot be written, the descriptor is still released and the object
        // ends up closed before the error goes on to the caller.
        m_readBuf.clear();
        m_readPos = 0;
        CFile::Abort();
        throw;
    }
    m_readBuf.clear();
    m_readPos = 0;
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_writeBuf.clear();
    m_readBuf.clear();
    m_readPos = 0;
    CFile::Abort();
}

BOOL CStdioFile::ReadString(CString& text)
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    FlushWriteBuffer();
    std::string line;
    // This tells an empty line from the end of the file: "\n" gives an empty text and TRUE, and no
    // bytes at all give FALSE. A last line without a line end still gives TRUE.
    bool any = false;
    for (;;) {
        int c = NextByte();
        if (c < 0)
            break;
        any = true;
        if (c == '\n')
            break;
        // The '\r' of a pair is dropped here in binary mode too, unlike in the version that fills
        // a buffer. A lone '\r' stays in the line.
        if (c == '\r' && PeekByte() == '\n') {
            NextByte();
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    text = CString(line.data(), static_cast<int>(line.size()));
    return any ? TRUE : FALSE;
}

char* CStdioFile::ReadString(char* buffer, UINT max)
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    if (!buffer || max == 0)
        return nullptr;
    FlushWriteBuffer();
    UINT n = 0;
    // One byte is reserved for the terminator, so at most max - 1 characters are stored. A longer
    // line is continued by the next call, and the missing '\n' shows that it was cut. The '\n' is
    // kept in the buffer, as fgets does.
    while (n + 1 < max) {
        int c = NextByte();
        if (c < 0)
            break;
        if (c == '\r' && IsText() && PeekByte() == '\n')
            c = NextByte();
        buffer[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    buffer[n] = '\0';
    // Null means that nothing was stored: the end of the file was reached, or max was 1 and left
    // room for the terminator alone.
    return n == 0 ? nullptr : buffer;
}

void CStdioFile::WriteString(const char* text)
{
    if (text)
        Write(text, static_cast<UINT>(std::strlen(text)));
}

// ---- CMemFile ----

CMemFile::CMemFile(UINT growBytes) : m_nGrowBytes(growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT size, UINT growBytes) : m_nGrowBytes(growBytes) { Attach(buffer, size, growBytes); }

CMemFile::~CMemFile() { FreeBuffer(); }

void CMemFile::FreeBuffer()
{
    // An owned buffer is released with std::free, and GrowTo uses realloc. A buffer handed over
    // for ownership must therefore come from malloc.
    if (m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = true;
}

void CMemFile::Attach(BYTE* buffer, UINT size, UINT growBytes)
{
    FreeBuffer();
    m_lpBuffer = buffer;
    m_nBufferSize = buffer ? size : 0;
    m_nGrowBytes = growBytes;
    // growBytes selects between two uses. With 0 the buffer is the caller's, has a fixed size and
    // its whole content counts as the file. Otherwise the object takes ownership, the file starts
    // empty and the buffer is merely room to write into.
    m_nFileSize = growBytes == 0 ? m_nBufferSize : 0;
    m_nPosition = 0;
    m_bAutoDelete = growBytes != 0;
}

BYTE* CMemFile::Detach()
{
    BYTE* buffer = m_lpBuffer;
    // The pointer is cleared before FreeBuffer runs, so that call resets the sizes and the
    // position without releasing the memory. The caller now owns the buffer.
    m_lpBuffer = nullptr;
    m_bAutoDelete = true;
    FreeBuffer();
    return buffer;
}

// A memory file has no name to open, so this fails every time and fills in the error if one was
// passed.
BOOL CMemFile::Open(const char* fileName, UINT, CFileException* error)
{
    if (error) {
        error->m_cause = CFileException::genericException;
        error->m_lOsError = -1;
        error->m_strFileName = fileName ? fileName : "";
    }
    return FALSE;
}

void CMemFile::GrowTo(ULONGLONG newSize)
{
    if (newSize <= m_nBufferSize)
        return;
    // A buffer that belongs to the caller cannot be reallocated, so writing past its end throws
    // instead of growing.
    if (m_nGrowBytes == 0 || !m_bAutoDelete || newSize > static_cast<ULONGLONG>(SIZE_MAX / 2))
        AfxThrowMemoryException();
    // Sizes are rounded up to a multiple of m_nGrowBytes: with 4,096, a need of 5,000 bytes
    // allocates 8,192. The old pointer is kept until realloc has succeeded, because a failed
    // realloc leaves the old block valid.
    ULONGLONG rounded = (newSize + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    void* grown = std::realloc(m_lpBuffer, static_cast<std::size_t>(rounded));
    if (!grown)
        AfxThrowMemoryException();
    m_lpBuffer = static_cast<BYTE*>(grown);
    m_nBufferSize = static_cast<std::size_t>(rounded);
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // The position may lie beyond the end after a Seek or a shortening SetLength. The check also
    // keeps the subtraction below from wrapping.
    if (m_nPosition >= m_nFileSize || count == 0)
        return 0;
    std::size_t n = std::min<std::size_t>(count, m_nFileSize - m_nPosition);
    std::memcpy(buffer, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    ULONGLONG end = static_cast<ULONGLONG>(m_nPosition) + count;
    // Growing comes first: if it throws, the content, the length and the position are unchanged.
    GrowTo(end);
    if (m_nPosition > m_nFileSize) // a write after seeking past the end leaves zeros between
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, buffer, count);
    m_nPosition = static_cast<std::size_t>(end);
    m_nFileSize = std::max(m_nFileSize, m_nPosition);
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = from == current ? static_cast<LONGLONG>(m_nPosition)
                    : from == end   ? static_cast<LONGLONG>(m_nFileSize)
                                    : 0;
    LONGLONG target = base + offset;
    if (target < 0 || (offset > 0 && target < base))
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    // A target beyond the end is accepted without growing anything; a later Write fills the gap
    // with zeros.
    m_nPosition = static_cast<std::size_t>(target);
    return static_cast<ULONGLONG>(target);
}

void CMemFile::SetLength(ULONGLONG newLength)
{
    GrowTo(newLength);
    // The added range is cleared because realloc does not initialise new memory and an earlier,
    // longer content may still be there. Shortening keeps the buffer and leaves the position where
    // it was.
    if (newLength > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, static_cast<std::size_t>(newLength) - m_nFileSize);
    m_nFileSize = static_cast<std::size_t>(newLength);
}

void CMemFile::Close() { FreeBuffer(); }

// ---- find ----

namespace {

struct FindState {
    std::string folderNative; // ends in "/" or is empty for the current folder
    std::vector<std::pair<std::string, std::string>> entries; // Windows-1252 name, native name
    std::size_t next = 0;
};

// Holds the handles that FindFirstFile gave out and FindClose has not yet taken back. Looking a
// handle up here before using it means a closed or foreign value gives an error instead of being
// dereferenced.
std::set<void*>& LiveFinds()
{
    static std::set<void*> finds;
    return finds;
}

// A name's characters with letter case folded the way the code page folds it; characters
// the code page lacks (escaped in the program's text) compare as they are.
std::u32string FoldedCodePoints(std::string_view text)
{
    std::u32string cps = vl::PathCodePoints(text);
    for (char32_t& cp : cps) {
        // The second argument is the value for characters the code page lacks, so 0 means there is
        // no byte to fold and the character stays as it is.
        const unsigned char byte = vl::UnicodeToCp1252(cp, 0);
        if (byte != 0 && cp != 0x81)
            cp = vl::Cp1252ToUnicode(vl::Cp1252ToLower(byte));
    }
    return cps;
}

// Matched by characters, not by the bytes of the text: a mask that ends an escaped run
// before a wildcard ("<Cyrillic>*") still matches names whose run goes on.
bool WildcardMatch(std::u32string_view mask, std::u32string_view name)
{
    // starM and starN remember the last '*' and where its match currently ends. On a mismatch that
    // star takes one more character and matching resumes after it. For "a*c" and "abcc" the star
    // first takes "b", the first c matches, a character is left over, so the star takes "bc" and
    // the last c matches. Going back to the latest star is enough, so no recursion is needed.
    std::size_t m = 0, n = 0, starM = std::u32string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == U'*') {
            starM = m++;
            starN = n;
        } else if (m < mask.size() && (mask[m] == U'?' || mask[m] == name[n])) {
            ++m;
            ++n;
        } else if (starM != std::u32string_view::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the mask may consist of nothing but stars, which
    // match the empty rest.
    while (m < mask.size() && mask[m] == U'*')
        ++m;
    return m == mask.size();
}

// "name.*" also matches "name" without an extension, so "*.*" matches every entry.
bool MaskMatches(std::u32string_view mask, std::u32string_view name)
{
    if (WildcardMatch(mask, name))
        return true;
    // For "readme" the mask "*.*" fails the first test because there is no dot. Here the ".*" is
    // cut off and "*" matches. Names that contain a dot do not get this second chance.
    if (mask.size() >= 2 && mask.substr(mask.size() - 2) == U".*" && name.find(U'.') == std::u32string_view::npos)
        return WildcardMatch(mask.substr(0, mask.size() - 2), name);
    return false;
}

// Fills data for the next entry that still exists; false at the end.
bool FillNext(FindState& state, WIN32_FIND_DATA* data)
{
    while (state.next < state.entries.size()) {
        const auto& [name, native] = state.entries[state.next++];
        std::string path = (state.folderNative.empty() ? std::string() : state.folderNative) + native;
        struct stat st;
        // stat describes what a link points to. lstat is the fallback for a link whose target is
        // missing, so it is still listed; an entry that was deleted since the snapshot fails both
        // and is skipped.
        if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0)
            continue;
        std::memset(data, 0, sizeof *data);
        data->dwFileAttributes = AttributesOf(st, name);
        data->ftCreationTime = ToFileTime(st.st_ctim);
        data->ftLastAccessTime = ToFileTime(st.st_atim);
        data->ftLastWriteTime = ToFileTime(st.st_mtim);
        ULONGLONG size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
        // The 64-bit size is split over two 32-bit fields, which CFileFind::GetLength joins again.
        // A size of 4,294,967,297 gives high 1 and low 1.
        data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
        CopyText(data->cFileName, sizeof data->cFileName, name);
        return true;
    }
    return false;
}

} // namespace

HANDLE FindFirstFile(const char* pattern, WIN32_FIND_DATA* data)
{
    std::string cpPattern(pattern ? pattern : "");
    std::replace(cpPattern.begin(), cpPattern.end(), '\\', '/');
    std::size_t slash = cpPattern.find_last_of('/');
    std::string mask = slash == std::string::npos ? cpPattern : cpPattern.substr(slash + 1);
    auto state = std::make_unique<FindState>();
    std::string folder;
    if (slash != std::string::npos) {
        state->folderNative = VlToNativePath(cpPattern.substr(0, slash + 1));
        folder = state->folderNative;
    } else {
        folder = ".";
    }
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        int err = errno;
        SetLastError(err == ENOENT || err == ENOTDIR ? ERROR_PATH_NOT_FOUND : VlErrnoToLastError(err));
        return INVALID_HANDLE_VALUE;
    }
    const std::u32string foldedMask = FoldedCodePoints(mask);
    while (struct dirent* entry = ::readdir(dir)) {
        std::string native(entry->d_name);
        std::string name = vl::PathFromSystem(native);
        // A name longer than the record holds is left out rather than cut: a cut name
        // would lead to another file, or to none.
        if (name.size() >= sizeof data->cFileName)
            continue;
        // An empty mask, from a pattern such as "dir/", matches nothing. The entries "." and ".."
        // are not filtered out here, which is why CFileFind has IsDots.
        if (!mask.empty() && MaskMatches(foldedMask, FoldedCodePoints(name)))
            state->entries.emplace_back(std::move(name), std::move(native));
    }
    ::closedir(dir);
    // readdir returns names in no particular order, so sorting makes the result repeatable. The
    // order is by byte value, so capital ASCII letters come before small ones.
    std::sort(state->entries.begin(), state->entries.end());
    // If nothing matches or no match still exists, the state is freed by its unique_ptr and no
    // handle is given out. On success, release passes ownership to the handle, and FindClose must
    // be called to free it.
    if (!FillNext(*state, data)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    void* handle = state.release();
    LiveFinds().insert(handle);
    return static_cast<HANDLE>(handle);
}

BOOL FindNextFile(HANDLE find, WIN32_FIND_DATA* data)
{
    if (!LiveFinds().count(find) || !data)
        return FailWith(ERROR_INVALID_HANDLE);
    if (!FillNext(*static_cast<FindState*>(find), data))
        return FailWith(ERROR_NO_MORE_FILES);
    return TRUE;
}

BOOL FindClose(HANDLE find)
{
    // erase reports whether the handle was known, so a second close of the same handle fails here
    // and does not reach the delete.
    if (!LiveFinds().erase(find))
        return FailWith(ERROR_INVALID_HANDLE);
    delete static_cast<FindState*>(find);
    return TRUE;
}

// ---- file operations ----

BOOL DeleteFile(const char* fileName)
{
    std::string native = VlToNativePath(fileName ? fileName : "");
    struct stat st;
    // lstat looks at the link itself, so a link to a folder can be deleted and its target stays
    // untouched.
    if (::lstat(native.c_str(), &st) != 0)
        return Fail(errno, native);
    // As on the system the program was made for, folders and read-only files stay.
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)))
        return FailWith(ERROR_ACCESS_DENIED);
    if (::unlink(native.c_str()) != 0)
        return Fail(errno, native);
    return TRUE;
}

namespace {

// Copies the open source into the open target and gives the target the source's
// permissions and times; false with errno set.
bool CopyContents(int from, int to, const struct stat& st)
{
    std::vector<char> buf(128 * 1024);
    for (;;) {
        ssize_t r = ReadRetry(from, buf.data(), buf.size());
        if (r < 0)
            return false;
        if (r == 0)
            break;
        if (!WriteAll(to, buf.data(), static_cast<std::size_t>(r)))
            return false;
    }
    // The permissions come after the data, replacing the 0600 the target was created with. The
    // times come last because each write moves the modification time.
    if (::fchmod(to, st.st_mode & 07777) != 0)
        return false;
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    return ::futimens(to, times) == 0;
}

} // namespace

BOOL CopyFile(const char* source, const char* target, BOOL failIfExists)
{
    std::string src = VlToNativePath(source ? source : "");
    std::string dst = VlToNativePath(target ? target : "");
    // Only a regular file is copied, and a pipe or a device is refused without waiting on it.
    int in = VlOpenRegularFileToRead(source ? source : "");
    if (in < 0) {
        if (errno == ENODEV || errno == EISDIR)
            return FailWith(ERROR_ACCESS_DENIED);
        return Fail(errno, src);
    }
    struct stat st;
    if (::fstat(in, &st) != 0) {
        ::close(in);
        return FailWith(ERROR_ACCESS_DENIED);
    }
    struct stat existing;
    bool exists = ::stat(dst.c_str(), &existing) == 0;
    if (exists && failIfExists) {
        ::close(in);
        return FailWith(ERROR_FILE_EXISTS);
    }
    if (exists && (S_ISDIR(existing.st_mode) || !(existing.st_mode & S_IWUSR))) {
        ::close(in);
        return FailWith(ERROR_ACCESS_DENIED);
    }
    std::string written = dst;
    int out;
    // When nothing may be replaced, O_EXCL makes the system refuse a target that appeared after
    // the check above. Otherwise the data goes into a temporary file in the target's own folder:
    // rename works within one file system, and the old target stays complete until the copy has
    // succeeded.
    if (failIfExists) {
        out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    } else {
        written = ParentOf(dst) + "/.vl-copy-XXXXXX";
        out = ::mkstemp(written.data());
    }
    if (out < 0) {
        int err = errno;
        ::close(in);
        if (err == EEXIST)
            return FailWith(ERROR_FILE_EXISTS);
        return Fail(err, dst);
    }
    bool ok = CopyContents(in, out, st);
    int err = errno;
    ::close(in);
    // close can report a write error that was held back until then, so it counts as a failed copy.
    // An earlier error is kept, being the actual cause.
    if (::close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && written != dst && ::rename(written.c_str(), dst.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    // In both modes the file removed here was created by this call: the temporary file, or the
    // target opened with O_EXCL.
    if (!ok) {
        ::unlink(written.c_str());
        return Fail(err, dst);
    }
    return TRUE;
}

BOOL MoveFile(const char* source, const char* target)
{
    std::string src = VlToNativePath(source ? source : "");
    std::string dst = VlToNativePath(target ? target : "");
    struct stat st;
    if (::lstat(src.c_str(), &st) != 0)
        return Fail(errno, src);
    // RENAME_NOREPLACE makes the check and the move one step, so an existing target is refused by
    // the system itself.
    int r = ::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // The file system cannot refuse to replace by itself.
        struct stat existing;
        if (::lstat(dst.c_str(), &existing) == 0)
            return FailWith(ERROR_ALREADY_EXISTS);
        r = ::rename(src.c_str(), dst.c_str());
    }
    if (r == 0)
        return TRUE;
    if (errno == EEXIST)
        return FailWith(ERROR_ALREADY_EXISTS);
    // EXDEV means that the target is on another file system, where rename cannot work. Just
    // regular files are then copied and removed; folders and links fail with the error. Passing
    // TRUE to the copy keeps the rule that an existing target is not replaced.
    if (errno == EXDEV && S_ISREG(st.st_mode)) {
        if (!CopyFile(source, target, TRUE))
            return FALSE;
        // If the source cannot be removed, the new copy is deleted again, so a failed move does
        // not leave two files.
        if (::unlink(src.c_str()) != 0) {
            int err = errno;
            ::unlink(dst.c_str());
            return Fail(err, src);
        }
        return TRUE;
    }
    return Fail(errno, dst);
}

BOOL VlReplaceFileByRename(const char* source, const char* target)
{
    std::string src = VlToNativePath(source ? source : "");
    std::string dst = VlToNativePath(target ? target : "");
    // The saved file keeps the permissions of the one it replaces (a new one gets the user's
    // default), whatever mode it was written under.
    VlGiveReplacedFileMode(src, dst);
    // The mode is settled before the rename, so the file does not appear under its final name with
    // the mode it was written under. Rename replaces an existing target in one step.
    if (::rename(src.c_str(), dst.c_str()) != 0)
        return Fail(errno, errno == ENOENT ? src : dst);
    return TRUE;
}

BOOL CreateDirectory(const char* path, void*)
{
    std::string native = VlToNativePath(path ? path : "");
    // Creates one level: a missing parent gives the path error through Fail. The process's umask
    // reduces the 0777.
    if (::mkdir(native.c_str(), 0777) != 0)
        return Fail(errno, native);
    return TRUE;
}

BOOL RemoveDirectory(const char* path)
{
    std::string native = VlToNativePath(path ? path : "");
    if (::rmdir(native.c_str()) != 0) {
        int err = errno;
        if (err == ENOTEMPTY || err == EEXIST)
            return FailWith(ERROR_DIR_NOT_EMPTY);
        if (err == ENOTDIR)
            return FailWith(ERROR_DIRECTORY);
        return Fail(err, native);
    }
    return TRUE;
}

DWORD GetFileAttributes(const char* fileName)
{
    std::string native = VlToNativePath(fileName ? fileName : "");
    struct stat st;
    if (native.empty() || ::stat(native.c_str(), &st) != 0) {
        Fail(native.empty() ? ENOENT : errno, native);
        return INVALID_FILE_ATTRIBUTES;
    }
    // With a closing slash the last component would be empty and the leading dot would go
    // unnoticed: "/home/.cfg/" has to be examined as ".cfg" to count as hidden.
    std::string trimmed = native;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    return AttributesOf(st, LastComponent(trimmed));
}

BOOL SetFileAttributes(const char* fileName, DWORD attributes)
{
    std::string native = VlToNativePath(fileName ? fileName : "");
    struct stat st;
    if (::stat(native.c_str(), &st) != 0)
        return Fail(errno, native);
    mode_t mode = st.st_mode & 07777;
    // The read-only flag is the one attribute that has an effect. Setting it removes the write
    // bits of owner, group and others, so 0664 becomes 0444; clearing it returns the owner's bit
    // alone, giving 0644.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= static_cast<mode_t>(~0222);
    else
        mode |= S_IWUSR;
    if (::chmod(native.c_str(), mode) != 0)
        return Fail(errno, native);
    return TRUE;
}

BOOL GetFileTime(const CFile& file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite)
{
    struct stat st;
    if (file.m_hFile == CFile::hFileNull || ::fstat(file.m_hFile, &st) != 0)
        return FailWith(ERROR_INVALID_HANDLE);
    if (creation)
        *creation = ToFileTime(st.st_ctim);
    if (lastAccess)
        *lastAccess = ToFileTime(st.st_atim);
    if (lastWrite)
        *lastWrite = ToFileTime(st.st_mtim);
    return TRUE;
}

BOOL SetFileTime(CFile& file, const FILETIME*, const FILETIME* lastAccess, const FILETIME* lastWrite)
{
    if (file.m_hFile == CFile::hFileNull)
        return FailWith(ERROR_INVALID_HANDLE);
    file.Flush(); // buffered text must land before the time is set, or writing it would move the time again
    struct timespec times[2];
    // UTIME_OMIT leaves a time as it is, so a null pointer means no change. The creation time
    // passed in is ignored, since futimens takes just the access and modification times.
    times[0] = lastAccess ? ToTimespec(*lastAccess) : timespec{0, UTIME_OMIT};
    times[1] = lastWrite ? ToTimespec(*lastWrite) : timespec{0, UTIME_OMIT};
    if (::futimens(file.m_hFile, times) != 0)
        return FailWith(VlErrnoToLastError(errno));
    return TRUE;
}

DWORD GetTempPath(DWORD size, char* buffer)
{
    const char* env = std::getenv("TMPDIR");
    std::string folder = env && *env ? env : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return CopyOrNeeded(VlFromNativePath(folder), buffer, size);
}

DWORD GetCurrentDirectory(DWORD size, char* buffer)
{
    return CopyOrNeeded(VlFromNativePath(CurrentDirectoryNative()), buffer, size);
}

BOOL SetCurrentDirectory(const char* path)
{
    std::string native = VlToNativePath(path ? path : "");
    if (::chdir(native.c_str()) != 0)
        return Fail(errno, native);
    return TRUE;
}

DWORD GetFullPathName(const char* fileName, DWORD size, char* buffer, char** filePart)
{
    if (filePart)
        *filePart = nullptr;
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    CString full = VlFromNativePath(AbsoluteNative(VlToNativePath(fileName)));
    DWORD r = CopyOrNeeded(full, buffer, size);
    if (r < size && filePart) {
        int slash = full.ReverseFind('/');
        // With a path that ends in a slash there is no file part, and the pointer stays null as
        // set at the start.
        if (slash + 1 < full.GetLength())
            *filePart = buffer + slash + 1;
    }
    return r;
}

// ---- CFileFind ----

CFileFind::CFileFind() = default;

CFileFind::~CFileFind() { Close(); }

void CFileFind::Close()
{
    if (m_hFind) {
        ::FindClose(m_hFind);
        m_hFind = nullptr;
    }
    m_hasNext = m_hasCurrent = false;
}

BOOL CFileFind::FindFile(const char* pattern, DWORD)
{
    Close();
    CString text = pattern ? pattern : "*.*";
    text.Replace('\\', '/');
    int slash = text.ReverseFind('/');
    m_strRoot = slash < 0 ? CString() : text.Left(slash + 1);
    HANDLE h = ::FindFirstFile(text, &m_next);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    m_hFind = h;
    // FindFile already holds the first match, but in m_next. The getters answer nothing until
    // FindNextFile has moved it to m_current.
    m_hasNext = true;
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_hasNext)
        return FALSE;
    // The search stays one entry ahead, so the result says whether another entry follows, not
    // whether this one is valid. With a single match the first call returns FALSE and still makes
    // that entry current, so callers must handle the current entry after each call, including the
    // last.
    m_current = m_next;
    m_hasCurrent = true;
    m_hasNext = ::FindNextFile(m_hFind, &m_next) != FALSE;
    return m_hasNext ? TRUE : FALSE;
}

CString CFileFind::GetFileName() const { return m_hasCurrent ? CString(m_current.cFileName) : CString(); }

CString CFileFind::GetFilePath() const { return m_hasCurrent ? m_strRoot + m_current.cFileName : CString(); }

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot <= 0 ? name : name.Left(dot);
}

ULONGLONG CFileFind::GetLength() const
{
    if (!m_hasCurrent)
        return 0;
    return (static_cast<ULONGLONG>(m_current.nFileSizeHigh) << 32) | m_current.nFileSizeLow;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* time) const
{
    if (!m_hasCurrent || !time)
        return FALSE;
    *time = m_current.ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& time) const
{
    if (!m_hasCurrent)
        return FALSE;
    time = CTime(m_current.ftLastWriteTime);
    return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& time) const
{
    if (!m_hasCurrent)
        return FALSE;
    time = CTime(m_current.ftCreationTime);
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& time) const
{
    if (!m_hasCurrent)
        return FALSE;
    time = CTime(m_current.ftLastAccessTime);
    return TRUE;
}

BOOL CFileFind::IsDots() const
{
    return m_hasCurrent && (std::strcmp(m_current.cFileName, ".") == 0 || std::strcmp(m_current.cFileName, "..") == 0);
}

BOOL CFileFind::MatchesMask(DWORD mask) const { return m_hasCurrent && (m_current.dwFileAttributes & mask) != 0; }

// --- CKeptFile

CKeptFile::~CKeptFile()
{
    // This releases the descriptor and nothing more. Bytes still waiting in m_appended are not
    // written here, so FlushAppended has to be called beforehand.
    if (m_hFile >= 0)
        ::close(m_hFile);
}

LONGLONG CKeptFile::ReadSome(ULONGLONG offset, void* out, DWORD count) const
{
    BYTE* at = static_cast<BYTE*>(out);
    DWORD done = 0;
    while (done < count) {
        // pread takes the offset with each call and leaves the descriptor's position alone. The
        // result is below count just at the end of the file, and -1 is an error.
        const ssize_t n = ::pread(m_hFile, at + done, count - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += DWORD(n);
    }
    return LONGLONG(done);
}

BOOL CKeptFile::ReadAt(ULONGLONG offset, void* out, DWORD count) const
{
    if (count == 0)
        return TRUE;
    // Bytes still waiting to be written are read where they wait; a read that starts in
    // the file and ends among them takes each part from where it is.
    if (!m_appended.empty() && offset + count > m_nAppendedAt) {
        const ULONGLONG waitingEnd = m_nAppendedAt + m_appended.size();
        // A read past the last waiting byte fails as a whole. Comparing count with the distance
        // left, instead of adding it to offset, keeps this test from overflowing.
        if (offset > waitingEnd || count > waitingEnd - offset)
            return FALSE;
        // With waiting bytes starting at 100 and 40 of them, a read of 30 at offset 90 takes 10
        // from the file and 20 from the start of m_appended.
        const DWORD inFile = offset < m_nAppendedAt ? DWORD(m_nAppendedAt - offset) : 0;
        if (inFile && !ReadFromFile(offset, out, inFile))
            return FALSE;
        const std::size_t from = std::size_t(offset + inFile - m_nAppendedAt);
        std::memcpy(static_cast<BYTE*>(out) + inFile, m_appended.data() + from, count - inFile);
        return TRUE;
    }
    return ReadFromFile(offset, out, count);
}

BOOL CKeptFile::ReadFromFile(ULONGLONG offset, void* out, DWORD count) const
{
    // A read as large as the window gains nothing from it and goes straight to the caller's
    // memory. With a read-ahead of 0 every read takes this way.
    if (count >= m_nReadAhead)
        return ReadSome(offset, out, count) == LONGLONG(count);
    // The whole range must lie in the window. For a window at 1,000 with 400 valid bytes, 100
    // bytes at 1,300 are served from memory, but 100 at 1,301 cause a new read. The tests run in
    // this order so that the subtractions cannot wrap.
    const bool inWindow = m_window && offset >= m_nWindowAt && offset - m_nWindowAt <= m_nWindowLength &&
        count <= m_nWindowLength - DWORD(offset - m_nWindowAt);
    if (!inWindow) {
        if (!m_window)
            m_window = std::make_unique<BYTE[]>(m_nReadAhead);
        // Emptied first: a window that cannot be read holds nothing.
        m_nWindowLength = 0;
        const LONGLONG got = ReadSome(offset, m_window.get(), m_nReadAhead);
        // Near the end of the file the window may be filled partly, which is fine as long as it
        // covers this request. Otherwise the length stays 0 and the next read starts afresh.
        if (got < LONGLONG(count))
            return FALSE;
        m_nWindowAt = offset;
        m_nWindowLength = DWORD(got);
    }
    std::memcpy(out, m_window.get() + (offset - m_nWindowAt), count);
    return TRUE;
}

ULONGLONG CKeptFile::Append(const void* data, DWORD count)
{
    if (!m_bEndKnown) {
        // The end is looked up once and tracked from then on, so the offsets hold as long as
        // nothing else makes the file longer.
        const off_t end = ::lseek(m_hFile, 0, SEEK_END);
        if (end < 0)
            AfxThrowFileException(CFileException::genericException, errno);
        m_nAppendedAt = ULONGLONG(end);
        m_bEndKnown = true;
    }
    // The waiting block is written out when the new bytes would push it over the limit. The result
    // can be ignored: after a failure the bytes stay in memory, ReadAt still finds them, and from
    // then on the block grows without further writes. Data larger than the limit is taken in
    // whole.
    if (!m_bAppendFailed && !m_appended.empty() && m_appended.size() + count > kAppendBlock)
        FlushAppended();
    // m_nAppendedAt plus the waiting size is the logical end, and flushing does not change that
    // sum. With 100 bytes in the file and 40 waiting, the new data is given offset 140 and keeps
    // it after it is written.
    const ULONGLONG at = m_nAppendedAt + m_appended.size();
    if (m_appended.capacity() == 0 && !m_bAppendFailed)
        m_appended.reserve(kAppendBlock);
    const BYTE* bytes = static_cast<const BYTE*>(data);
    m_appended.insert(m_appended.end(), bytes, bytes + count);
    return at;
}

BOOL CKeptFile::FlushAppended()
{
    if (m_appended.empty())
        return TRUE;
    if (m_bAppendFailed)
        return FALSE;
    std::size_t done = 0;
    while (done < m_appended.size()) {
        const ssize_t n =
            ::pwrite(m_hFile, m_appended.data() + done, m_appended.size() - done, off_t(m_nAppendedAt + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // What was written stays in the file; the rest waits here for good.
            m_bAppendFailed = true;
            // The written part is removed and the start moves on by the same amount, so each
            // remaining byte keeps the offset that Append returned for it.
            m_appended.erase(m_appended.begin(), m_appended.begin() + std::ptrdiff_t(done));
            m_nAppendedAt += done;
            return FALSE;
        }
        done += std::size_t(n);
    }
    m_nAppendedAt += done;
    // clear keeps the capacity, so the next block is collected without allocating again.
    m_appended.clear();
    return TRUE;
}

void CKeptFile::SetReadAhead(DWORD windowBytes)
{
    m_nReadAhead = windowBytes;
    // The window was allocated for the old size, so it is dropped and allocated anew at the next
    // read that needs it.
    m_window.reset();
    m_nWindowAt = 0;
    m_nWindowLength = 0;
}

std::shared_ptr<CKeptFile> CKeptFile::Keep(const CFile& file)
{
    // Only a file of the disk itself: a memory file has no descriptor, and a text file
    // reads through its own buffer.
    if (typeid(file) != typeid(CFile) || file.m_hFile == CFile::hFileNull)
        return nullptr;
    // The duplicate has a lifetime of its own: the caller may close the CFile, and the kept file
    // goes on working and closes its copy when the last shared_ptr goes. Null tells the caller
    // that the file cannot be kept.
    const int copy = ::fcntl(file.m_hFile, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return nullptr;
    return std::make_shared<CKeptFile>(copy);
}
