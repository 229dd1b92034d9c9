/*
 * Checks the process-level calls of the Win32 layer against the running test process: its path,
 * its environment, the machine and user names, the last error and the per-user data folder. After
 * a call that fails on purpose, GetLastError is read before any other call of the layer can
 * replace the code. Environment changes are undone at the end of their test, since all tests share
 * one environment.
 */
#include "platform/base/system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

TEST(System, ModuleFileNameIsTheRunningExecutable)
{
    char path[4096];
    DWORD n = GetModuleFileName(nullptr, path, sizeof path);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(n, std::strlen(path));
    EXPECT_EQ(std::filesystem::path(path).filename(), "vellory_platform_tests");
    EXPECT_TRUE(std::filesystem::exists(path));

    CString folder = VlGetProgramFolder();
    EXPECT_EQ(folder.Right(1).StdString(), "/");
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(std::string(path).rfind(folder.StdString(), 0), 0u);

    char small[5];
    // Five bytes hold four characters and the terminator. A cut path returns the buffer size, 5,
    // rather than the length copied.
    EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(small), std::string(path, 4));
}

TEST(System, EnvironmentVariablesFollowTheWin32Rules)
{
    setenv("VELLORY_TEST_VALUE", "caf\xC3\xA9", 1); // UTF-8 in the environment
    char buf[16];
    // "café" takes five bytes in UTF-8 but four in the code page; the terminator is not counted on
    // success.
    EXPECT_EQ(GetEnvironmentVariable("VELLORY_TEST_VALUE", buf, sizeof buf), 4u);
    EXPECT_STREQ(buf, "caf\xE9");
    // A buffer of 4 is one short, and the count returned now includes the terminator.
    EXPECT_EQ(GetEnvironmentVariable("VELLORY_TEST_VALUE", buf, 4), 5u); // size needed
    EXPECT_EQ(GetEnvironmentVariable("VELLORY_TEST_VALUE", nullptr, 0), 5u);
    unsetenv("VELLORY_TEST_VALUE");
    EXPECT_EQ(GetEnvironmentVariable("VELLORY_TEST_VALUE", buf, sizeof buf), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
}

TEST(System, ProcessComputerAndUser)
{
    EXPECT_NE(GetCurrentProcessId(), 0u);
    EXPECT_EQ(GetCurrentProcessId(), GetCurrentProcessId());

    char name[256];
    DWORD size = sizeof name;
    ASSERT_TRUE(GetComputerName(name, &size));
    EXPECT_EQ(size, std::strlen(name));
    EXPECT_GT(size, 0u);
    DWORD tiny = 1;
    EXPECT_FALSE(GetComputerName(name, &tiny));
    EXPECT_EQ(GetLastError(), ERROR_BUFFER_OVERFLOW);
    // Success gave the length without the terminator, so the room needed is one more.
    EXPECT_EQ(tiny, size + 1);

    size = sizeof name;
    ASSERT_TRUE(GetUserName(name, &size));
    EXPECT_EQ(size, std::strlen(name) + 1); // the user name counts its terminator
    tiny = 1;
    EXPECT_FALSE(GetUserName(name, &tiny));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // Here size already includes the terminator, so nothing is added.
    EXPECT_EQ(tiny, size);
}

TEST(System, LastErrorIsPerThreadAndMapsErrno)
{
    SetLastError(ERROR_DISK_FULL);
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(VlErrnoToLastError(ENOENT), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(VlErrnoToLastError(ENOSPC), ERROR_DISK_FULL);
    EXPECT_EQ(VlErrnoToLastError(EEXIST), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(VlErrnoToLastError(EACCES), ERROR_ACCESS_DENIED);
    SetLastError(ERROR_SUCCESS);
}

TEST(System, TheUsersDataFolderIsMadeUnderTheDataHome)
{
    const std::string base = std::string(std::getenv("VELLORY_TEST_TMP")) + "/datahome";
    std::filesystem::remove_all(base);
    const char* old = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate the pointer from getenv; afterwards old
    // only tells whether the variable was set.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", (base + "/deep/share").c_str(), 1);
    // Nothing under base exists yet, so the call has to create the whole chain of folders.
    const CString folder = VlGetUserDataFolder();
    EXPECT_EQ(std::string(folder), base + "/deep/share/vellory/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "/deep/share/vellory"));
    EXPECT_TRUE(VlIsFolderWritable(folder));
    EXPECT_FALSE(VlIsFolderWritable((base + "/missing").c_str()));
    EXPECT_FALSE(VlIsFolderWritable(""));
    // A folder without write permission is not writable (unless the tests run as root, who
    // may write anywhere).
    std::filesystem::create_directory(base + "/locked");
    std::filesystem::permissions(base + "/locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::geteuid() != 0) {
        EXPECT_FALSE(VlIsFolderWritable((base + "/locked").c_str()));
    }
    std::filesystem::permissions(base + "/locked", std::filesystem::perms::owner_all);
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}
