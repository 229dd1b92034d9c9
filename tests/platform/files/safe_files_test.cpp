// Second names for files and syncing a folder's names: what a safe save builds
// on.
#include "platform/files/file.h"
#include "platform/files/safe_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

} // namespace
