// The main of every test executable: runs headless, and points the registry store
// and the data folders at a private temporary folder so no test touches the user's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
std::string g_tempRoot;
} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char pattern[] = "/tmp/vellory-test-XXXXXX";
    if (char* dir = mkdtemp(pattern)) {
        g_tempRoot = dir;
        std::string config = g_tempRoot + "/config";
        std::string data = g_tempRoot + "/data";
        std::string cache = g_tempRoot + "/cache";
        std::filesystem::create_directories(config);
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(cache);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        setenv("VELLORY_TEST_TMP", g_tempRoot.c_str(), 1);
        // The program's own temporary folders go inside the root too, so that a test which
        // opens one and never closes it leaves nothing behind in the system's folder. The
        // pictures tests grab for a person to look at stay where they always were.
        const char* grabs = std::getenv("TMPDIR");
        setenv("TEST_TMPDIR", grabs && *grabs ? grabs : "/tmp", 0);
        std::string temp = g_tempRoot + "/temp";
        std::filesystem::create_directories(temp);
        setenv("TMPDIR", temp.c_str(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Removed here rather than by a test environment, which does not run when the tests
    // are only listed (as the build does to learn their names).
    std::error_code ec;
    if (!g_tempRoot.empty())
        std::filesystem::remove_all(g_tempRoot, ec);
    return result;
}

// Under LeakSanitizer: fontconfig keeps caches alive for the life of the process and
// frees none of them at exit; those are not our leaks.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libfreetype\n";
}
