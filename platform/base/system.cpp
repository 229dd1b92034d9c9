/*
 * Answers the program's questions about its process and machine with POSIX calls, and reports in
 * the Win32 manner: a return value plus a last-error code kept for each thread. Paths and
 * environment values arrive as system bytes and go through PathFromSystem just before they are
 * handed out, so the file calls here work on the untouched bytes. User and computer names take the
 * plain code page conversion instead and share one helper that copies them into the caller's
 * buffer.
 */
#include "platform/base/system.h"

#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace {
// One code per thread, so a call that fails on one thread cannot overwrite what another is about
// to read.
thread_local DWORD t_lastError = ERROR_SUCCESS;

// An empty result means readlink failed. GetModuleFileName then reads errno, so nothing that may
// change errno belongs between the two.
std::string ExecutablePathUtf8()
{
    std::vector<char> buf(4096);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return std::string();
        // readlink neither terminates the text nor tells when it cut it. A result that fills the
        // buffer may be cut, so 4096 bytes read into 4096 lead to another try with 8192.
        if (static_cast<std::size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<std::size_t>(n));
        buf.resize(buf.size() * 2);
    }
}
} // namespace

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD error) { t_lastError = error; }

// Several errno values share one code (EACCES, EPERM and EISDIR all mean access denied), so the
// mapping cannot be turned back.
DWORD VlErrnoToLastError(int e)
{
    switch (e) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBUSY: return ERROR_BUSY;
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case ENOSYS:
    case EOPNOTSUPP: return ERROR_NOT_SUPPORTED;
    default: return ERROR_GEN_FAILURE;
    }
}

DWORD GetModuleFileName(HMODULE, char* buffer, DWORD size)
{
    std::string path = ExecutablePathUtf8();
    if (path.empty()) {
        SetLastError(VlErrnoToLastError(errno));
        return 0;
    }
    std::string text = vl::PathFromSystem(path);
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The terminator needs a byte too: 10 characters with a size of 10 give 9 characters, the
    // terminator and a return of 10. A full copy returns at most size - 1, so a return equal to
    // size marks a cut path.
    if (text.size() + 1 > size) {
        std::memcpy(buffer, text.data(), size - 1);
        buffer[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(text.size());
}

CString VlGetProgramFolder()
{
    std::string path = ExecutablePathUtf8();
    std::size_t slash = path.find_last_of('/');
    // The cut keeps the slash: "/opt/app/bin" gives "/opt/app/". Without any slash, as when the
    // path could not be read, the current folder stands in.
    std::string folder = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    std::string text = vl::PathFromSystem(folder);
    return CString(text.data(), static_cast<int>(text.size()));
}

CString VlGetUserDataFolder()
{
    std::string base;
    // A relative XDG_DATA_HOME is ignored, since its meaning would change with the current folder.
    // HOME, then the password entry, are held to the same rule.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || home[0] != '/')
            return CString();
        base = std::string(home) + "/.local/share";
    }
    // Each level is made in turn; one that exists already is fine.
    std::string folder;
    std::string rest = base + "/vellory";
    std::size_t pos = 0;
    // Each round takes a longer prefix: "/home", "/home/a" and so on. Searching from pos + 1 skips
    // the slash found before; at the last level find gives npos, substr takes the whole path and
    // the loop ends.
    while (pos != std::string::npos) {
        std::size_t next = rest.find('/', pos + 1);
        folder = rest.substr(0, next);
        if (!folder.empty() && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return CString();
        pos = next;
    }
    // EEXIST is also what mkdir reports when a plain file has the name, so the last level is
    // checked to be a folder.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return CString();
    std::string text = vl::PathFromSystem(folder + "/");
    return CString(text.data(), static_cast<int>(text.size()));
}

bool VlIsFolderWritable(const char* folder)
{
    if (!folder || !*folder)
        return false;
    std::string native = vl::PathToSystem(folder);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // Making a file in a folder takes search permission (X_OK) as well as write permission.
    return ::access(native.c_str(), W_OK | X_OK) == 0;
}

DWORD GetEnvironmentVariable(const char* name, char* buffer, DWORD size)
{
    const char* value = name ? std::getenv(vl::Cp1252ToUtf8(name).c_str()) : nullptr;
    if (!value) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    // The values the program reads are folders (HOME, TMPDIR…): escaped like paths.
    std::string text = vl::PathFromSystem(value);
    // Nothing is copied when the value does not fit. "/tmp" with a size of 4 returns 5; with a
    // size of 5 it is copied and returns 4, so a return not below size means a larger buffer is
    // needed.
    if (!buffer || text.size() + 1 > size)
        return static_cast<DWORD>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

namespace {
// Both name calls end here and differ only in the count they report and the error for a small
// buffer. For "anna" the buffer must hold 5 bytes; on success *size becomes 5 with countTerminator
// and 4 without.
BOOL CopyName(const std::string& utf8, char* buffer, DWORD* size, bool countTerminator, DWORD tooSmall)
{
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string text = vl::Utf8ToCp1252(utf8);
    DWORD needed = static_cast<DWORD>(text.size() + 1);
    if (!buffer || *size < needed) {
        *size = needed;
        SetLastError(tooSmall);
        return FALSE;
    }
    std::memcpy(buffer, text.c_str(), needed);
    *size = countTerminator ? needed : needed - 1;
    return TRUE;
}
} // namespace

BOOL GetComputerName(char* buffer, DWORD* size)
{
    char host[256];
    if (::gethostname(host, sizeof host) != 0) {
        SetLastError(VlErrnoToLastError(errno));
        return FALSE;
    }
    // gethostname may leave a name that it had to cut without a terminator.
    host[sizeof host - 1] = '\0';
    return CopyName(host, buffer, size, false, ERROR_BUFFER_OVERFLOW);
}

BOOL GetUserName(char* buffer, DWORD* size)
{
    std::string name;
    struct passwd pw;
    struct passwd* found = nullptr;
    std::vector<char> scratch(16384);
    // getpwuid_r also returns 0 when the user has no entry, and then leaves found null. pw_name
    // points into scratch, so the name is copied out while scratch lives.
    if (::getpwuid_r(::geteuid(), &pw, scratch.data(), scratch.size(), &found) == 0 && found && found->pw_name)
        name = found->pw_name;
    if (name.empty()) {
        const char* env = std::getenv("USER");
        if (!env || !*env)
            env = std::getenv("LOGNAME");
        if (env)
            name = env;
    }
    if (name.empty()) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    return CopyName(name, buffer, size, true, ERROR_INSUFFICIENT_BUFFER);
}

BOOL VlCreateGuid(GUID* guid)
{
    if (!guid)
        return FALSE;
    BYTE bytes[sizeof(GUID)];
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked for or be interrupted by a signal, so the loop
    // goes on from what is already filled.
    while (filled < sizeof(bytes)) {
        const ssize_t got = getrandom(bytes + filled, sizeof(bytes) - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            SetLastError(VlErrnoToLastError(errno));
            return FALSE;
        }
        filled += std::size_t(got);
    }
    // The version in the high nibble of the third word, the variant in the top bits of the
    // first of the eight bytes.
    GUID made;
    std::memcpy(&made, bytes, sizeof(made));
    // The masks clear the bits before setting them: a Data3 of 0xABCD becomes 0x4BCD, and a first
    // byte of 0xFF becomes 0xBF.
    made.Data3 = WORD((made.Data3 & 0x0FFF) | 0x4000);
    made.Data4[0] = BYTE((made.Data4[0] & 0x3F) | 0x80);
    *guid = made;
    return TRUE;
}
