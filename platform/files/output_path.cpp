#include "platform/files/output_path.h"

#include "platform/files/file.h"

#include <cerrno>
#include <sys/stat.h>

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

BOOL VlIsRegularFileToRead(const char* path)
{
    if (!path || !*path)
        return FALSE;
    const std::string native = VlToNativePath(path);
    struct stat st;
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
