#include "platform/files/shell.h"

#include "platform/windows/app.h"
#include "platform/files/file.h"

#include <QDesktopServices>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool OpenWithDesktop(const char* url)
{
    // QDesktopServices needs a Qt GUI application to exist first.
    VlEnsureGuiEngine();
    return QDesktopServices::openUrl(QUrl(QString::fromUtf8(url), QUrl::StrictMode));
}

VlOpenUrlProc g_openUrl = &OpenWithDesktop;

HINSTANCE Result(int code) { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(code)); }

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    return ::strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// A file that the system would run rather than show: a program or script with an
// execute permission, or a desktop launcher.
bool IsRunnable(const std::string& native, const struct stat& st)
{
    // A launcher is recognised by its last 8 characters alone, whatever its mode bits say.
    if (native.size() >= 8 && ::strcasecmp(native.c_str() + native.size() - 8, ".desktop") == 0)
        return true;
    if (!(st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)))
        return false;
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    // An executable that cannot be read cannot be judged by its first bytes, so it counts as a
    // program.
    if (fd < 0)
        return true;
    char head[4] = {};
    ssize_t n = ::read(fd, head, sizeof(head));
    ::close(fd);
    // The execute bit alone does not refuse a file: a text document with mode 0755 has neither
    // "#!" nor the ELF mark and is still opened. The byte counts keep short files from matching.
    return (n >= 2 && head[0] == '#' && head[1] == '!') || (n == 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0);
}

} // namespace

VlOpenUrlProc VlSetOpenUrlProc(VlOpenUrlProc proc)
{
    VlOpenUrlProc previous = g_openUrl;
    // Null brings the default opener back; the returned previous one lets a caller restore what
    // was there.
    g_openUrl = proc ? proc : &OpenWithDesktop;
    return previous;
}

HINSTANCE ShellExecute(HWND, const char* verb, const char* file, const char* parameters, const char* directory, int)
{
    if (verb && *verb && std::strcmp(verb, "open") != 0)
        return Result(SE_ERR_NOASSOC);
    if ((parameters && *parameters) || (directory && *directory) || !file || !*file)
        return Result(SE_ERR_ACCESSDENIED);

    // Addresses: the text is ASCII by the time it gets here (callers escape it).
    const std::string text = file;
    const std::size_t scheme = text.find("://");
    if (scheme != std::string::npos || StartsWithNoCase(text, "mailto:")) {
        if (!(StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://") ||
              StartsWithNoCase(text, "mailto:")))
            return Result(SE_ERR_ACCESSDENIED);
        for (unsigned char c : text)
            if (c <= 0x20 || c >= 0x7F)
                return Result(SE_ERR_ACCESSDENIED);
        // 42 stands for success here; it only has to be above 32.
        return Result(g_openUrl(text.c_str()) ? 42 : SE_ERR_NOASSOC);
    }

    std::string native = VlToNativePath(text);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) {
        std::size_t slash = native.rfind('/');
        // The folder decides between "file not found" and "path not found": "a/b.txt" tests "a",
        // "/b.txt" tests "/", and "b.txt" tests ".".
        std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
        struct stat fs;
        return Result(::stat(folder.c_str(), &fs) == 0 && S_ISDIR(fs.st_mode) ? SE_ERR_FNF : SE_ERR_PNF);
    }
    if (S_ISREG(st.st_mode) && IsRunnable(native, st))
        return Result(SE_ERR_ACCESSDENIED);
    // A file URL needs an absolute path, so a relative one is joined to the current folder.
    if (native[0] != '/') {
        char cwd[4096];
        if (!::getcwd(cwd, sizeof(cwd)))
            return Result(SE_ERR_PNF);
        native = std::string(cwd) + "/" + native;
    }
    // Built from the bytes, not from a decoded text, so a name that is not UTF-8 reaches
    // the opener as it is on disk.
    QByteArray url = QByteArray("file://") + QByteArray(native.data(), static_cast<qsizetype>(native.size()))
                                                  .toPercentEncoding("/");
    return Result(g_openUrl(url.constData()) ? 42 : SE_ERR_NOASSOC);
}
