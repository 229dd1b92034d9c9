#include "platform/files/process.h"

#include "platform/files/file.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
bool IsExecutableFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string FindNative(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return IsExecutableFile(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string list = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        std::string folder = list.substr(start, end - start);
        if (!folder.empty()) {
            std::string candidate = folder + "/" + name;
            if (IsExecutableFile(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

void SetError(CString* error, const char* what, int code)
{
    if (error)
        error->Format("%s: %s", what, std::strerror(code));
}
} // namespace

CString VlFindProgram(const char* name)
{
    std::string found = FindNative(VlToNativePath(name ? name : ""));
    return found.empty() ? CString() : VlFromNativePath(found);
}

VlProgramOutcome VlRunProgram(const char* program, const CStringArray& args, const char* folder,
                              int timeoutMilliseconds, int* exitCode, CString* error)
{
    if (exitCode)
        *exitCode = -1;
    const std::string path = FindNative(VlToNativePath(program ? program : ""));
    if (path.empty()) {
        SetError(error, "cannot find the program", ENOENT);
        return VlProgramOutcome::NotStarted;
    }
    std::vector<std::string> storage;
    storage.reserve(static_cast<std::size_t>(args.GetSize()) + 1);
    if (args.GetSize() == 0)
        storage.push_back(path);
    for (int i = 0; i < args.GetSize(); ++i)
        storage.push_back(i == 0 ? std::string(args[i].GetString()) : VlToNativePath(args[i].GetString()));
    std::vector<char*> argv;
    for (std::string& a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string workFolder = folder && *folder ? VlToNativePath(folder) : std::string();
    if (!workFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
    // A group of its own, so that whatever it starts goes with it on a time-out.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        SetError(error, "cannot start the program", rc);
        return VlProgramOutcome::NotStarted;
    }

    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR) {
            SetError(error, "lost the program", errno);
            return VlProgramOutcome::Signalled;
        }
        auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        if (elapsed >= timeoutMilliseconds) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (error)
                *error = "the program did not finish in time";
            return VlProgramOutcome::TimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(elapsed < 50 ? 2 : 20));
    }
    if (WIFEXITED(status)) {
        if (exitCode)
            *exitCode = WEXITSTATUS(status);
        return VlProgramOutcome::Finished;
    }
    if (error)
        error->Format("the program ended with signal %d", WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return VlProgramOutcome::Signalled;
}

namespace {
// The folder is this user's own (not a link) and shut to everyone else: one that already
// exists with wider rights (made by an older version, or by hand) is shut first, as the
// cache holds pictures of the user's own files.
bool MakeFolderPrivate(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        return false;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) == 0;
}
} // namespace

CString VlPrivateCacheFolder(const char* name)
{
    std::string base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        base = std::string(home) + "/.cache";
    else
        return CString();
    ::mkdir(base.c_str(), 0700);
    std::string folder = base + "/vellory";
    ::mkdir(folder.c_str(), 0700);
    if (!MakeFolderPrivate(folder))
        return CString();
    if (name && *name) {
        folder += "/" + VlToNativePath(name);
        ::mkdir(folder.c_str(), 0700);
        if (!MakeFolderPrivate(folder))
            return CString();
    }
    return VlFromNativePath(folder);
}

bool VlIsPrivateFile(const char* path)
{
    struct stat st {};
    std::string native = VlToNativePath(path ? path : "");
    return !native.empty() && ::lstat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
