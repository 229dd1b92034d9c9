#include "platform/files/output_path.h"

#include "platform/files/file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BOOL VlIsWritableFilePath(const char* path)
{
    if (!path || !*path)
        return FALSE;
    const std::string native = VlToNativePath(path);
    if (native.empty() || native.back() == '/')
        return FALSE;
    struct stat st;
    if (::stat(native.c_str(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

int VlOpenRegularFileToRead(const char* path)
{
    const std::string native = VlToNativePath(path ? path : "");
    if (native.empty()) {
        errno = ENOENT;
        return -1;
    }
    // What the name holds now: anything but a regular file is refused without being opened
    // at all (opening a pipe would let a writer waiting on it go on; opening some devices
    // does something).
    struct stat st;
    if (::stat(native.c_str(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        return -1;
    }
    int fd;
    do {
        fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    // Something else may have taken the name since: the open file's own status decides.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        ::close(fd);
        errno = error;
        return -1;
    }
    // Reads of a regular file never wait anyway; the flag goes so that the descriptor
    // behaves as any other.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

FILE* VlOpenRegularStreamToRead(const char* path)
{
    const int fd = VlOpenRegularFileToRead(path);
    if (fd < 0)
        return nullptr;
    FILE* stream = ::fdopen(fd, "r");
    if (!stream) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return stream;
}

BOOL VlIsRegularFileToRead(const char* path)
{
    if (!path || !*path)
        return FALSE;
    const int fd = VlOpenRegularFileToRead(path);
    if (fd < 0)
        return FALSE;
    ::close(fd);
    return TRUE;
}

VlSpecialFileKind VlGetSpecialFileKind(const char* path)
{
    const std::string native = VlToNativePath(path ? path : "");
    struct stat st;
    // stat never waits on what it looks at.
    if (native.empty() || ::stat(native.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return VlNotSpecial;
    if (S_ISDIR(st.st_mode))
        return VlSpecialFolder;
    if (S_ISFIFO(st.st_mode))
        return VlSpecialPipe;
    if (S_ISSOCK(st.st_mode))
        return VlSpecialSocket;
    return VlSpecialDevice;
}

const char* VlSpecialFileKindWords(VlSpecialFileKind kind)
{
    switch (kind) {
    case VlSpecialFolder:
        return "a folder";
    case VlSpecialPipe:
        return "a pipe";
    case VlSpecialDevice:
        return "a device";
    case VlSpecialSocket:
        return "a socket";
    case VlNotSpecial:
        break;
    }
    return nullptr;
}

CString VlNotOrdinaryFileReason(const char* path)
{
    const char* what = VlSpecialFileKindWords(VlGetSpecialFileKind(path));
    return what ? CString("Only an ordinary file can be read, and this is ") + what + "." : CString();
}
