// Second names for files and syncing a folder's names: what a safe save builds
// on.
#include "platform/files/file.h"
#include "platform/files/process.h"
#include "platform/files/safe_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

class SafeFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* root = std::getenv("VELLORY_TEST_TMP");
        m_folder = VlMakePrivateFolder(root ? root : "/tmp", "links-").GetString();
        ASSERT_FALSE(m_folder.empty());
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    std::string Path(const char* name) const { return m_folder + "/" + name; }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::string m_folder;
};

TEST_F(SafeFiles, AHardLinkIsASecondNameThatOutlivesAReplace)
{
    std::ofstream(Path("Stud.abc")) << "old";
    ASSERT_TRUE(VlMakeHardLink(Path("Stud.abc").c_str(), Path("Stud.ab1").c_str()));
    EXPECT_EQ(Read(Path("Stud.ab1")), "old");
    std::ofstream(Path("new")) << "new";
    ASSERT_TRUE(VlReplaceFileByRename(Path("new").c_str(), Path("Stud.abc").c_str()));
    EXPECT_EQ(Read(Path("Stud.abc")), "new");
    EXPECT_EQ(Read(Path("Stud.ab1")), "old");
}

TEST_F(SafeFiles, AHardLinkNeverReplacesAName)
{
    std::ofstream(Path("a")) << "a";
    std::ofstream(Path("b")) << "b";
    EXPECT_FALSE(VlMakeHardLink(Path("a").c_str(), Path("b").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(Read(Path("b")), "b");
    EXPECT_FALSE(VlMakeHardLink(Path("missing").c_str(), Path("c").c_str()));
    EXPECT_FALSE(VlMakeHardLink("", Path("c").c_str()));
    EXPECT_FALSE(std::filesystem::exists(Path("c")));
}

TEST_F(SafeFiles, SyncsAFolderButNotAMissingOne)
{
    EXPECT_TRUE(VlSyncFolder(m_folder.c_str()));
    EXPECT_FALSE(VlSyncFolder(Path("missing").c_str()));
}

unsigned ModeOf(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0xFFFFu;
}

// Sets the process's file-creation mask for one test and puts the old one back.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) { }
    ~UmaskScope() { ::umask(m_old); }

private:
    mode_t m_old;
};

// A file written privately (0600, as every safe save writes its new content) takes the
// place of the old one: the saved name keeps the old file's permissions, and a name that
// held nothing gets what a new file of the user's gets.
TEST_F(SafeFiles, AReplacedFileKeepsItsModeAndANewOneGetsTheUsersDefault)
{
    struct Case {
        const char* what;
        int oldMode; // -1: no file at the name yet
        mode_t umask;
        unsigned expected;
    } cases[] = {
        {"shared for reading", 0644, 077, 0644},
        {"shared with the group", 0640, 022, 0640},
        {"group may write", 0664, 022, 0664},
        {"kept private", 0600, 022, 0600},
        {"new under umask 022", -1, 022, 0644},
        {"new under umask 002", -1, 002, 0664},
        {"new under umask 077", -1, 077, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UmaskScope mask(c.umask);
        EXPECT_EQ(VlCurrentUmask(), unsigned(c.umask));
        const std::string target = Path("Stud.abc");
        std::filesystem::remove(target);
        if (c.oldMode >= 0) {
            std::ofstream(target) << "old";
            ASSERT_EQ(::chmod(target.c_str(), mode_t(c.oldMode)), 0);
        }
        const std::string fresh = Path("fresh");
        ASSERT_TRUE(VlCreateNewFile(fresh.c_str()));
        ASSERT_EQ(ModeOf(fresh), 0600u);
        std::ofstream(fresh) << "new";
        ASSERT_TRUE(VlReplaceFileByRename(fresh.c_str(), target.c_str()));
        EXPECT_EQ(Read(target), "new");
        EXPECT_EQ(ModeOf(target), c.expected) << std::oct << ModeOf(target);
    }
}

} // namespace

TEST_F(SafeFiles, ACopyIsNeverMoreReadableThanItsSource)
{
    const struct {
        mode_t source;
        bool replaces;
        mode_t replaced;
        mode_t expected;
    } cases[] = {
        {0600, false, 0, 0600},   // a private source stays private under a 022 mask
        {0644, false, 0, 0644},   // the mask's default, the source allowing as much
        {0640, false, 0, 0640},   // same group: the group keeps its reading
        {0644, true, 0600, 0600}, // the file replaced was private: so is its replacement
        {0600, true, 0644, 0600}, // replacing an open file does not open the copy
        {0444, false, 0, 0444},   // a read-only source gives a read-only copy
    };
    const mode_t oldMask = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        std::filesystem::remove(Path("target"));
        std::ofstream(Path("source")) << "data";
        ::chmod(Path("source").c_str(), c.source);
        if (c.replaces) {
            std::ofstream(Path("target")) << "old";
            ::chmod(Path("target").c_str(), c.replaced);
        }
        ASSERT_TRUE(VlCreateNewFile(Path("copy").c_str()));
        ASSERT_TRUE(VlReplaceCopyByRename(Path("copy").c_str(), Path("target").c_str(), Path("source").c_str()));
        EXPECT_EQ(ModeOf(Path("target")), c.expected);
        ::chmod(Path("source").c_str(), 0600);
    }
    ::umask(oldMask);
    // Without a readable source nothing is renamed.
    ASSERT_TRUE(VlCreateNewFile(Path("copy").c_str()));
    EXPECT_FALSE(VlReplaceCopyByRename(Path("copy").c_str(), Path("target").c_str(), Path("missing").c_str()));
    EXPECT_TRUE(std::filesystem::exists(Path("copy")));
}

TEST_F(SafeFiles, OnlyAbandonedFilesOfTheNameAreRemoved)
{
    std::ofstream(Path(".Stud.bak.copying-1a2b3c4d")) << "left by a killed copy";
    std::ofstream(Path(".Stud.bak.copying")) << "left by an older version";
    std::ofstream(Path(".Other.bak.copying-00000000")) << "another destination's";
    std::ofstream(Path("in use")) << "";
    std::filesystem::create_directory(Path(".Stud.bak.copying-folder"));
    std::filesystem::create_symlink(Path("in use"), Path(".Stud.bak.copying-link"));
    CFile writing;
    ASSERT_TRUE(writing.Open(Path(".Stud.bak.copying-beingmade").c_str(), CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(VlMarkFileInUse(writing));
    EXPECT_EQ(VlRemoveAbandonedFiles(m_folder.c_str(), ".Stud.bak.copying"), 2);
    EXPECT_FALSE(std::filesystem::exists(Path(".Stud.bak.copying-1a2b3c4d")));
    EXPECT_FALSE(std::filesystem::exists(Path(".Stud.bak.copying")));
    EXPECT_TRUE(std::filesystem::exists(Path(".Other.bak.copying-00000000")));
    EXPECT_TRUE(std::filesystem::exists(Path(".Stud.bak.copying-beingmade")));
    EXPECT_TRUE(std::filesystem::is_directory(Path(".Stud.bak.copying-folder")));
    EXPECT_TRUE(std::filesystem::is_symlink(Path(".Stud.bak.copying-link")));
    writing.Close();
    // Once its writer has let go, it counts as abandoned too.
    EXPECT_EQ(VlRemoveAbandonedFiles(m_folder.c_str(), ".Stud.bak.copying"), 1);
}

TEST_F(SafeFiles, TheCacheFolderIsShutToEveryoneButTheUser)
{
    const char* old = std::getenv("XDG_CACHE_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_CACHE_HOME", m_folder.c_str(), 1);
    // Made earlier open to all (0755), as an older version or a user could leave them.
    std::filesystem::create_directories(Path("vellory/pdf-pages"));
    ::chmod(Path("vellory").c_str(), 0755);
    ::chmod(Path("vellory/pdf-pages").c_str(), 0755);
    EXPECT_EQ(std::string(VlPrivateCacheFolder("pdf-pages").GetString()), Path("vellory/pdf-pages"));
    EXPECT_EQ(ModeOf(Path("vellory")), 0700u);
    EXPECT_EQ(ModeOf(Path("vellory/pdf-pages")), 0700u);
    // A link in the folder's place is never used.
    std::filesystem::create_directory(Path("elsewhere"));
    std::filesystem::create_directory_symlink(Path("elsewhere"), Path("vellory/linked"));
    EXPECT_TRUE(VlPrivateCacheFolder("linked").IsEmpty());
    if (old)
        ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}
