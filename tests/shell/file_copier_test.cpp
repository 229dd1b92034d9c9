// The file copier: every pair checked and every question asked before a byte is written,
// the copies exact (across the 32 KB chunk boundary too) with their sources' time stamps,
// and each failure reported in words that name the file.
#include "app_fixture.h"
#include "backup_fixture.h"

#include "platform/files/file.h"
#include "platform/files/safe_files.h"
#include "platform/testing/child_process.h"
#include "shell/file_copier.h"
#include "shell/temp_save.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using backuptest::BoxScript;
using backuptest::Bytes;
using backuptest::FileTimeTicks;
using backuptest::Put;
using backuptest::Snapshot;

class FileCopierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        apptest::InstallServicesOnce();
        const char* root = std::getenv("VELLORY_TEST_TMP");
        m_folder = VlMakePrivateFolder(root ? root : "/tmp", "copier-").GetString();
        ASSERT_FALSE(m_folder.empty());
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    std::string P(const char* name) const { return (fs::path(m_folder) / name).string(); }

    // A file of n bytes whose every byte depends on its place, dated 1 March 2001.
    std::string MakeSource(const char* name, std::size_t n)
    {
        std::string bytes(n, '\0');
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = char((i * 7 + i / 251) & 0xFF);
        Put(P(name), bytes);
        fs::last_write_time(P(name), kOldTime);
        return bytes;
    }

    const fs::file_time_type kOldTime = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20);
    std::string m_folder;
};

TEST_F(FileCopierTest, CopiesExactBytesAcrossTheChunkBoundaryWithTheSourceTime)
{
    // 0 bytes, one chunk exactly, one byte more than a chunk, several chunks.
    const struct {
        const char* name;
        std::size_t size;
    } cases[] = {{"empty.dat", 0}, {"one.dat", 32768}, {"two.dat", 32769}, {"many.dat", 100000}};
    BoxScript script;
    CFileCopier copier;
    for (const auto& c : cases) {
        MakeSource(c.name, c.size);
        copier.AddFile(P(c.name).c_str(), (P(c.name) + ".bak").c_str());
    }
    ASSERT_TRUE(copier.CopyFileWithPrompts(nullptr, "Backup Database", 1501));
    EXPECT_TRUE(script.boxes.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string copy = P(c.name) + ".bak";
        ASSERT_TRUE(fs::exists(copy));
        EXPECT_EQ(fs::file_size(copy), c.size);
        EXPECT_EQ(Bytes(copy), Bytes(P(c.name)));
        EXPECT_EQ(FileTimeTicks(copy), FileTimeTicks(P(c.name)));
    }
    // Nothing is left beside the copies.
    EXPECT_EQ(Snapshot(m_folder).size(), 8u);
}

TEST_F(FileCopierTest, AMissingSourceRefusesTheWholeJobBeforeAnythingIsWritten)
{
    MakeSource("first.dat", 10);
    BoxScript script;
    script.answers = {IDOK};
    CFileCopier copier;
    copier.AddFile(P("first.dat").c_str(), P("first.bak").c_str());
    copier.AddFile(P("missing.dat").c_str(), P("missing.bak").c_str());
    EXPECT_FALSE(copier.CopyFileWithPrompts(nullptr, "Backup Database", 1501));
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0],
              "Can't access source file " + P("missing.dat") + " - it either doesn't exist or is not a normal file.");
    EXPECT_FALSE(fs::exists(P("first.bak")));
}

TEST_F(FileCopierTest, FoldersAreNotNormalFiles)
{
    MakeSource("a.dat", 10);
    fs::create_directory(P("folder"));
    {
        BoxScript script;
        script.answers = {IDOK};
        CFileCopier copier;
        copier.AddFile(P("folder").c_str(), P("copy.bak").c_str());
        EXPECT_FALSE(copier.CopyFileWithPrompts(nullptr, "Backup Database", 1501));
        ASSERT_EQ(script.boxes.size(), 1u);
        EXPECT_NE(script.boxes[0].find("Can't access source file"), std::string::npos);
    }
    {
        BoxScript script;
        script.answers = {IDOK};
        CFileCopier copier;
        copier.AddFile(P("a.dat").c_str(), P("folder").c_str());
        EXPECT_FALSE(copier.CopyFileWithPrompts(nullptr, "Backup Database", 1501));
        ASSERT_EQ(script.boxes.size(), 1u);
        EXPECT_EQ(script.boxes[0], P("folder") + " exists but is not a normal file.");
    }
    EXPECT_TRUE(fs::is_directory(P("folder")));
}

TEST_F(FileCopierTest, EveryOverwriteIsAskedBeforeAnythingIsCopied)
{
    MakeSource("a.dat", 100);
    MakeSource("b.dat", 200);
    Put(P("a.bak"), "old a");
    Put(P("b.bak"), "old b");

    // Yes to the first, No to the second: neither is touched.
    {
        BoxScript script;
        script.answers = {IDYES, IDNO};
        CFileCopier copier;
        copier.AddFile(P("a.dat").c_str(), P("a.bak").c_str());
        copier.AddFile(P("b.dat").c_str(), P("b.bak").c_str());
        EXPECT_FALSE(copier.CopyFileWithPrompts(nullptr, "Backup Database", 1501));
        ASSERT_EQ(script.boxes.size(), 2u);
        EXPECT_EQ(script.boxes[0], P("a.bak") + " already exists.\n\nDo you want to overwrite it?");
        EXPECT_EQ(script.boxes[1], P("b.bak") + " already exists.\n\nDo you want to overwrite it?");
        EXPECT_EQ(Bytes(P("a.bak")), "old a");
        EXPECT_EQ(Bytes(P("b.bak")), "old b");
    }
    // Without the warning both are replaced and nothing is asked.
    {
        BoxScript script;
        CFileCopier copier;
        copier.m_bWarnBeforeOverwrite = FALSE;
        copier.AddFile(P("a.dat").c_str(), P("a.bak").c_str());
        copier.AddFile(P("b.dat").c_str(), P("b.bak").c_str());
        EXPECT_TRUE(copier.CopyFileWithPrompts(nullptr, "Backup Database", 1501));
        EXPECT_TRUE(script.boxes.empty());
        EXPECT_EQ(Bytes(P("a.bak")), Bytes(P("a.dat")));
        EXPECT_EQ(Bytes(P("b.bak")), Bytes(P("b.dat")));
    }
}

TEST_F(FileCopierTest, AnEmptyJobFailsWithoutAMessage)
{
    BoxScript script;
    CFileCopier copier;
    EXPECT_FALSE(copier.CopyFileWithPrompts(nullptr, "Backup Database", 1501));
    EXPECT_TRUE(script.boxes.empty());
}

TEST_F(FileCopierTest, AFailureDeletesTheCompletedCopiesWhenAskedTo)
{
    MakeSource("a.dat", 10);
    MakeSource("b.dat", 20);
    MakeSource("c.dat", 30);
    for (const BOOL deleteCopies : {FALSE, TRUE}) {
        SCOPED_TRACE(deleteCopies ? "delete copies" : "keep copies");
        fs::remove(P("a.bak"));
        fs::remove(P("b.bak"));
        BoxScript script;
        script.answers = {IDOK};
        CFileCopier copier;
        copier.m_bDeleteCopiesOnFailure = deleteCopies;
        copier.AddFile(P("a.dat").c_str(), P("a.bak").c_str());
        copier.AddFile(P("b.dat").c_str(), P("b.bak").c_str());
        // The third destination's folder does not exist: its file cannot be made.
        const std::string third = P("no such folder/c.bak");
        copier.AddFile(P("c.dat").c_str(), third.c_str());
        EXPECT_FALSE(copier.CopyFileWithPrompts(nullptr, "Restore Database", 1508));
        ASSERT_EQ(script.boxes.size(), 1u);
        EXPECT_NE(script.boxes[0].find(third), std::string::npos) << script.boxes[0];
        // The cause is the one the system gives, not a guess at a full disk.
        EXPECT_NE(script.boxes[0].find("for write access - The system cannot find the path specified."),
                  std::string::npos)
            << script.boxes[0];
        EXPECT_EQ(fs::exists(P("a.bak")), !deleteCopies);
        EXPECT_EQ(fs::exists(P("b.bak")), !deleteCopies);
    }
}

TEST_F(FileCopierTest, AFailedCopyLeavesTheOldDestinationWhole)
{
    // The disk takes no more than 10 bytes of any file (a child process's file size limit,
    // which fails a write as a full disk does): the destination being replaced stays as it
    // was, and nothing is left beside it.
    MakeSource("new.dat", 50);
    Put(P("old.bak"), "the backup from before");
    const std::string boxFile = P("box.txt");
    const VlChildEnd end = VlRunChildToEnd(
        [&] {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t before = limit.rlim_cur;
            limit.rlim_cur = 10;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            BoxScript script;
            script.answers = {IDOK};
            CFileCopier copier;
            copier.m_bWarnBeforeOverwrite = FALSE;
            copier.AddFile(P("new.dat").c_str(), P("old.bak").c_str());
            const BOOL copied = copier.CopyFileWithPrompts(nullptr, "Backup Database", 1501);
            limit.rlim_cur = before;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            Put(boxFile, script.boxes.empty() ? std::string() : script.boxes[0]);
            ::_exit(copied ? 1 : 0);
        },
        10000);
    ASSERT_EQ(end.kind, VlChildEnd::Exited);
    EXPECT_EQ(end.code, 0);
    const std::string box = Bytes(boxFile);
    EXPECT_NE(box.find(P("old.bak")), std::string::npos) << box;
    EXPECT_NE(box.find("Failed to write to file"), std::string::npos) << box;
    EXPECT_NE(box.find(" - is this disk full?"), std::string::npos) << box;
    EXPECT_EQ(Bytes(P("old.bak")), "the backup from before");
    fs::remove(boxFile);
    EXPECT_EQ(Snapshot(m_folder).size(), 2u);
}

TEST_F(FileCopierTest, AFolderThatRefusesNewFilesIsNamedAsTheCause)
{
    // The system's own folder of kernel settings takes no new file, not even from root.
    const std::string refusing = "/sys/kernel";
    if (!fs::is_directory(refusing))
        GTEST_SKIP() << "no folder that refuses new files here";
    MakeSource("Stud.dat", 50);
    BoxScript script;
    script.answers = {IDOK};
    CFileCopier copier;
    const std::string destination = refusing + "/Stud.bak";
    copier.AddFile(P("Stud.dat").c_str(), destination.c_str());
    EXPECT_FALSE(copier.CopyFileWithPrompts(nullptr, "Backup Database", 1501));
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0], "Failed to open file " + destination + " for write access - Access is denied.");
}

TEST_F(FileCopierTest, ALinkPlantedWhereTheCopyIsMadeIsNeverWrittenThrough)
{
    // Someone sharing the backup folder links the names a copy could be written under to a
    // file of the user's: the name the copier once used, and one like its new names.
    MakeSource("Stud.dat", 5000);
    Put(P("victim"), "the user's other file");
    fs::create_symlink(P("victim"), P(".Stud.bak.copying"));
    fs::create_symlink(P("victim"), P(".Stud.bak.copying-00000000"));
    BoxScript script;
    CFileCopier copier;
    copier.AddFile(P("Stud.dat").c_str(), P("Stud.bak").c_str());
    ASSERT_TRUE(copier.CopyFileWithPrompts(nullptr, "Backup Database", 1501));
    EXPECT_TRUE(script.boxes.empty());
    EXPECT_EQ(Bytes(P("victim")), "the user's other file");
    EXPECT_FALSE(fs::is_symlink(P("Stud.bak")));
    EXPECT_EQ(Bytes(P("Stud.bak")), Bytes(P("Stud.dat")));
    // The links are not the copier's to remove.
    EXPECT_TRUE(fs::is_symlink(P(".Stud.bak.copying")));
}

TEST_F(FileCopierTest, APartialCopyLeftByAKillIsRemovedByTheNextCopy)
{
    MakeSource("Stud.dat", 100);
    // A copy killed part-way leaves its working file, which no process holds any more.
    const VlChildOutcome killed = VlRunChildKilledAt(
        [&](const std::function<void()>& checkpoint) {
            CFile partial;
            CString path;
            if (!CreateFileWithRandomName(m_folder.c_str(), ".Stud.bak.copying-", partial, path, nullptr))
                return;
            VlMarkFileInUse(partial);
            partial.Write("half", 4);
            checkpoint();
        },
        1);
    ASSERT_EQ(killed, VlChildOutcome::KilledAtCheckpoint);
    ASSERT_EQ(Snapshot(m_folder).size(), 2u);
    BoxScript script;
    CFileCopier copier;
    copier.AddFile(P("Stud.dat").c_str(), P("Stud.bak").c_str());
    ASSERT_TRUE(copier.CopyFileWithPrompts(nullptr, "Backup Database", 1501));
    EXPECT_EQ(Snapshot(m_folder).size(), 2u); // the source and its copy, nothing else
}

TEST_F(FileCopierTest, APrivateDatabaseIsBackedUpPrivate)
{
    const mode_t oldMask = ::umask(022);
    MakeSource("Stud.dat", 100);
    ::chmod(P("Stud.dat").c_str(), 0600);
    MakeSource("Open.dat", 100);
    ::chmod(P("Open.dat").c_str(), 0644);
    BoxScript script;
    CFileCopier copier;
    copier.AddFile(P("Stud.dat").c_str(), P("Stud.bak").c_str());
    copier.AddFile(P("Open.dat").c_str(), P("Open.bak").c_str());
    ASSERT_TRUE(copier.CopyFileWithPrompts(nullptr, "Backup Database", 1501));
    ::umask(oldMask);
    EXPECT_EQ(fs::status(P("Stud.bak")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(P("Open.bak")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

} // namespace
