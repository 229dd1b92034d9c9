/*
 * Carries out file steps in which the kind of folder entry, its mode or its lock matters, using
 * POSIX calls directly. Most functions take a path in the program's form and turn it into a native
 * one with VlToNativePath; VlGiveReplacedFileMode expects native paths already. The functions lean
 * on each other in two places: VlReplaceCopyByRename starts from the bits VlGiveReplacedFileMode
 * sets, and VlRemoveAbandonedFiles passes over files locked through VlMarkFileInUse. Where the
 * last error is set, it is taken from errno before another call can change it.
 */
#include "platform/files/safe_files.h"

#include "platform/files/file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

BOOL VlIsSymbolicLink(const char* path)
{
    if (!path || !*path)
        return FALSE;
    std::string native = VlToNativePath(path);
    // With a trailing slash lstat would look at the folder behind the link, so "/tmp/link/" is cut
    // to "/tmp/link". A lone "/" stays.
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    struct stat st;
    return ::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

CString VlMakePrivateFolder(const char* parent, const char* prefix)
{
    std::string pattern = VlToNativePath(parent ? parent : "");
    // Without this stop a null or empty parent would turn into "/" below, and the folder would be
    // made in the root.
    if (pattern.empty())
        return CString();
    if (pattern.back() != '/')
        pattern += '/';
    pattern += prefix ? prefix : "";
    pattern += "XXXXXX";
    // mkdtemp writes the unique ending over the six X in place, so it needs a writable buffer with
    // its own terminating zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        SetLastError(VlErrnoToLastError(errno));
        return CString();
    }
    return VlFromNativePath(buffer.data());
}

BOOL VlCreateNewFile(const char* path)
{
    if (!path || !*path)
        return FALSE;
    std::string native = VlToNativePath(path);
    // O_CREAT with O_EXCL makes the test for an existing name and the creation one step, so no
    // other process can slip a file in between.
    int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetLastError(VlErrnoToLastError(errno));
        return FALSE;
    }
    ::close(fd);
    return TRUE;
}

BOOL VlMakeHardLink(const char* existing, const char* newName)
{
    if (!existing || !*existing || !newName || !*newName)
        return FALSE;
    const std::string from = VlToNativePath(existing);
    const std::string to = VlToNativePath(newName);
    // The flag 0 leaves out AT_SYMLINK_FOLLOW: when the old name is a link, the link itself gets
    // the second name, not the file behind it.
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0) {
        SetLastError(VlErrnoToLastError(errno));
        return FALSE;
    }
    return TRUE;
}

BOOL VlSyncFolder(const char* folder)
{
    std::string native = VlToNativePath(folder && *folder ? folder : ".");
    int fd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        SetLastError(VlErrnoToLastError(errno));
        return FALSE;
    }
    // Some file systems cannot sync a folder; that is no failure of the caller's work.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    // Kept because close may overwrite errno before it is turned into the last error.
    const int err = errno;
    ::close(fd);
    if (!ok)
        SetLastError(VlErrnoToLastError(err));
    return ok ? TRUE : FALSE;
}

unsigned VlCurrentUmask()
{
    // The kernel reports the mask in the process status; setting it to read it back would
    // change it for a moment for every thread.
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        // The mask is printed in octal: a line giving 0022 is read as 022.
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return mask & 0777;
    }
    // Reached when the status file cannot be opened or has no such line. umask can only be read by
    // setting it, so the old mask goes straight back.
    const mode_t old = ::umask(022);
    ::umask(old);
    return unsigned(old) & 0777;
}

bool VlGiveReplacedFileMode(const std::string& nativeNewFile, const std::string& nativeTarget)
{
    struct stat target;
    mode_t mode;
    // A folder or device at target counts as nothing to replace. The new file then gets the
    // default bits: 0644 under a umask of 022.
    bool replaces = ::stat(nativeTarget.c_str(), &target) == 0 && S_ISREG(target.st_mode);
    if (replaces)
        mode = target.st_mode & 07777;
    else
        mode = 0666 & ~mode_t(VlCurrentUmask());
    if (replaces) {
        // The group first: changing it may clear the set-group bit, which the mode below
        // puts back. When the user is not in the old file's group the new file keeps its own
        // group, which gets none of the old group's rights: a save never lets in readers the
        // old file kept out.
        struct stat fresh;
        // uid_t(-1) leaves the owner alone. If the old file is 0640 and its group cannot be given,
        // the new file ends as 0600.
        if (::stat(nativeNewFile.c_str(), &fresh) == 0 && fresh.st_gid != target.st_gid &&
            ::chown(nativeNewFile.c_str(), uid_t(-1), target.st_gid) != 0)
            mode &= ~mode_t(S_IRWXG | S_ISGID);
    }
    if (::chmod(nativeNewFile.c_str(), mode) != 0) {
        SetLastError(VlErrnoToLastError(errno));
        return false;
    }
    return true;
}

BOOL VlMarkFileInUse(CFile& file)
{
    if (file.m_hFile == CFile::hFileNull)
        return FALSE;
    // LOCK_NB makes a file already locked through another open fail at once instead of waiting.
    if (::flock(file.m_hFile, LOCK_EX | LOCK_NB) != 0) {
        SetLastError(VlErrnoToLastError(errno));
        return FALSE;
    }
    return TRUE;
}

int VlRemoveAbandonedFiles(const char* folder, const char* prefix, bool (*isOwnName)(const char* name))
{
    if (!folder || !*folder || !prefix || !*prefix)
        return 0;
    const std::string nativeFolder = VlToNativePath(folder);
    const std::string nativePrefix = VlToNativePath(prefix);
    const int dirFd = ::open(nativeFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    // On success the stream owns dirFd and closedir closes it, so dirFd is closed by hand only
    // when fdopendir fails.
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return 0;
    }
    // Names are gathered first, so that deleting does not disturb the folder listing while it is
    // being read.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (std::strncmp(entry->d_name, nativePrefix.c_str(), nativePrefix.size()) == 0 &&
            (!isOwnName || isOwnName(entry->d_name)))
            names.push_back(entry->d_name);
    int removed = 0;
    for (const std::string& name : names) {
        // Opened without following a link and without waiting on a pipe; only a regular
        // file of this user that nobody holds marked goes.
        const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        // The tests run left to right and the deletion comes last, so a file is unlinked only
        // while this process holds its lock.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(dirFd, name.c_str(), 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

BOOL VlReplaceCopyByRename(const char* copy, const char* target, const char* source)
{
    const std::string nativeCopy = VlToNativePath(copy ? copy : "");
    const std::string nativeTarget = VlToNativePath(target ? target : "");
    const std::string nativeSource = VlToNativePath(source ? source : "");
    struct stat from, made;
    if (::stat(nativeSource.c_str(), &from) != 0) {
        SetLastError(VlErrnoToLastError(errno));
        return FALSE;
    }
    VlGiveReplacedFileMode(nativeCopy, nativeTarget);
    // Reads back the bits and group the copy really has now; the narrowing below starts from
    // these.
    if (::stat(nativeCopy.c_str(), &made) != 0) {
        SetLastError(VlErrnoToLastError(errno));
        return FALSE;
    }
    // A copy at 0644 made from a source at 0600 ends as 0600.
    mode_t mode = made.st_mode & from.st_mode & 07777;
    if (made.st_gid != from.st_gid)
        mode &= ~mode_t(S_IRWXG | S_ISGID);
    // The bits are set before the rename, so the target name never shows the new file with wider
    // rights.
    if (::chmod(nativeCopy.c_str(), mode) != 0 || ::rename(nativeCopy.c_str(), nativeTarget.c_str()) != 0) {
        SetLastError(VlErrnoToLastError(errno));
        return FALSE;
    }
    return TRUE;
}
