/*
 * Runs the text file, text table, environment and temporary file helpers against real files in a
 * scratch folder. Each fixture test gets its own folder below the one named by an environment
 * variable, writes exact bytes there and reads them back through the helpers. Failed reads must
 * leave an empty result together with a message, never earlier contents. The temporary file test
 * goes through a whole life cycle in order: choose the folder, take slots, create, delete, and
 * remove the folder last.
 */
#include "core/files/paths.h"
#include "core/files/text_files.h"
#include "platform/base/system.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own, so names such as pipe.txt can be used again. The
// environment variable must be set, since a path cannot be built from the null pointer getenv
// returns otherwise.
class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, because gtest makes a new fixture object for each test; the folders are text-1,
        // text-2 and so on.
        static int counter = 0;
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / ("text-" + std::to_string(++counter));
        fs::create_directories(m_root);
    }
    CString Write(const char* name, const std::string& bytes)
    {
        // Binary mode keeps line ends and zeros as given. The temporary stream closes at the end
        // of the statement, so the bytes are in the file before its path is returned.
        std::ofstream(m_root / name, std::ios::binary) << bytes;
        return CString((m_root / name).string().c_str());
    }
    fs::path m_root;
};

TEST_F(TextFileTest, LongLinesAreReadWhole)
{
    const std::string l255(255, 'a'), l300(300, 'b'), l10000(10000, 'c');
    const CString path = Write("lines.txt", l255 + "\n" + l300 + "\r\n" + l10000 + "\nlast");
    CStringArray lines;
    CString error;
    ASSERT_TRUE(ReadTextFileLines(lines, path, 16, 10, FALSE, &error));
    ASSERT_EQ(lines.GetSize(), 4);
    EXPECT_EQ(lines[0].GetLength(), 255);
    // Both characters of the "\r\n" are gone, or the length would be 301.
    EXPECT_EQ(lines[1].GetLength(), 300);
    EXPECT_EQ(lines[2].GetLength(), 10000);
    // Text after the last line end counts as a line too.
    EXPECT_STREQ(lines[3], "last");
}

TEST_F(TextFileTest, MissingFileGivesTheErrorText)
{
    CStringArray lines;
    // An old entry shows that a failed read empties the array and does not just leave it alone.
    lines.Add("old");
    CString error;
    const CString path = CString((m_root / "x.txt").string().c_str());
    EXPECT_FALSE(ReadTextFileLines(lines, path, 16, 256, TRUE, &error));
    EXPECT_EQ(lines.GetSize(), 0);
    EXPECT_STREQ(error, "Failed to open text file " + path + " for read access. ");
    EXPECT_EQ(OpenPathFile("", "rt"), nullptr);
    // The folder "no" does not exist, so the file cannot be created in it.
    EXPECT_FALSE(WriteTextFileLines(lines, CString((m_root / "no" / "x.txt").string().c_str()), 16, &error));
    EXPECT_EQ(error.Find("Failed to open text file "), 0);
}

// A pipe, a device and a link to one are refused before anything is read, with the file's
// message and what it is; a file of zero bytes is read to its end, every byte counted
// against the limit, the zeros dropped.
TEST_F(TextFileTest, OnlyOrdinaryFilesAreReadAndEveryByteCounts)
{
    const fs::path pipe = m_root / "pipe.txt";
    // Opening a pipe for reading normally waits for a writer, so a check made only after a plain
    // open would hang here.
    ASSERT_EQ(mkfifo(pipe.string().c_str(), 0600), 0);
    // The link is judged by what it leads to: the message says "a device". Reading /dev/zero would
    // never reach an end.
    fs::create_symlink("/dev/zero", m_root / "zero.txt");
    const struct {
        std::string path;
        const char* what;
    } refused[] = {{pipe.string(), "a pipe"},
                   {(m_root / "zero.txt").string(), "a device"},
                   {"/dev/zero", "a device"},
                   {m_root.string(), "a folder"}};
    for (const auto& r : refused) {
        CStringArray lines;
        CString error;
        EXPECT_FALSE(ReadTextFileLines(lines, r.path.c_str(), 16, 0, FALSE, &error));
        EXPECT_EQ(error.StdString(),
                  "Failed to open text file " + r.path +
                      " for read access.\n\nOnly an ordinary file can be read, and this is " + r.what + ".");
        EXPECT_EQ(OpenPathFile(r.path.c_str(), "rb"), nullptr);
    }
    // Ten bytes of which four are zeros: "ab", "cd" and "e" with their line ends.
    const CString zeros = Write("zeros.txt", std::string("a\0b\ncd\0\0\ne\0", 10));
    CStringArray lines;
    CString error;
    // The limit is inclusive: ten bytes pass a limit of 10.
    ASSERT_TRUE(ReadTextFileLines(lines, zeros, 16, 0, FALSE, &error, 10));
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_STREQ(lines[0], "ab");
    EXPECT_STREQ(lines[1], "cd");
    EXPECT_STREQ(lines[2], "e");
    // One byte more than the limit, zeros though they are: too large.
    EXPECT_FALSE(ReadTextFileLines(lines, zeros, 16, 0, FALSE, &error, 9));
    // The three lines from the read before are dropped as well.
    EXPECT_EQ(lines.GetSize(), 0);
    EXPECT_EQ(error.StdString(),
              "The text file " + std::string(zeros.GetString()) +
                  " is larger than 9 bytes, which is more than is read of it.");
}

TEST_F(TextFileTest, WriteAndReadBack)
{
    CStringArray lines, back;
    lines.Add("  Sire  ");
    lines.Add("");
    lines.Add("Dam");
    const CString path = CString((m_root / "w.txt").string().c_str());
    ASSERT_TRUE(WriteTextFileLines(lines, path, 16, nullptr));
    ASSERT_TRUE(ReadTextFileLines(back, path, 16, 256, FALSE, nullptr));
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_STREQ(back[0], "  Sire  ");
    // With TRUE the blanks at both ends go. The array is refilled and not added to, so the trimmed
    // line is again at index 0.
    ASSERT_TRUE(ReadTextFileLines(back, path, 16, 256, TRUE, nullptr));
    EXPECT_STREQ(back[0], "Sire");
}

TEST(TextBlocks, SplitBlockIntoLines)
{
    CStringArray lines;
    // The block has no terminating zero; its size alone ends the reading. The two adjacent line
    // ends enclose an empty line.
    const BYTE a[] = {'a', '\n', '\n', 'b'};
    SplitBlockIntoLines(lines, a, sizeof(a), FALSE);
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_STREQ(lines[1], "");
    const BYTE b[] = {'a', '\r', '\n', 'b', '\n'};
    SplitBlockIntoLines(lines, b, sizeof(b), FALSE);
    // A line end at the very end does not open a third, empty line.
    ASSERT_EQ(lines.GetSize(), 2);
    // Only '\n' divides lines. The '\r' before it stays unless blanks are trimmed.
    EXPECT_STREQ(lines[0], "a\r");
    SplitBlockIntoLines(lines, b, sizeof(b), TRUE);
    EXPECT_STREQ(lines[0], "a");
    const int table[] = {44, 1, 49, 1};
    // The value 1 stands at 1 and 3, and the first index is given.
    EXPECT_EQ(FindIntInTable(table, 4, 1), 1);
    EXPECT_EQ(FindIntInTable(table, 4, 7), -1);
}

TEST_F(TextFileTest, ReadTextLineKeepsToItsBuffer)
{
    const CString path = Write("one.txt", std::string(20, 'x') + "\n  pad  \n");
    FILE* f = OpenPathFile(path, "rt");
    ASSERT_NE(f, nullptr);
    char buffer[10];
    // Ten bytes of buffer take eight characters of the line, and the next call goes on from there.
    ASSERT_TRUE(ReadTextLine(f, buffer, 10, 1));
    EXPECT_EQ(std::string(buffer), std::string(8, 'x'));
    char big[64];
    ASSERT_TRUE(ReadTextLine(f, big, 64, 1)); // the rest of the long line
    // Flag 2 takes the leading blanks off; the trailing ones stay.
    ASSERT_TRUE(ReadTextLine(f, big, 64, 1 | 2));
    EXPECT_STREQ(big, "pad  ");
    EXPECT_FALSE(ReadTextLine(f, big, 64, 1));
    EXPECT_EQ(ClosePathFile(f), 0);
}

TEST_F(TextFileTest, TextTablesWithSeparatorLines)
{
    const CString path = Write("table.txt", "Red, R\n;SEP=\nLight blue = LB, pale\n\n; comment\nx\n;SEP\n;SEPXY\n"
                                            "=novalue\n;SEP|\nTan|T=x\n" + std::string(5000, 'k') + "|long\n");
    CTextTable table;
    ASSERT_TRUE(LoadTextTable(table, path, ','));
    // The 5000-character line is longer than a table line may be: it is skipped whole.
    EXPECT_EQ(table.m_entries.GetSize(), 4);
    int index = 99;
    EXPECT_STREQ(LookupTextTable(table, "RED", &index), "R");
    EXPECT_GE(index, 0);
    EXPECT_STREQ(LookupTextTable(table, "light blue"), "LB, pale");
    // A key without a value gives an empty text, whereas an unknown key gives null, so callers can
    // tell them apart.
    EXPECT_STREQ(LookupTextTable(table, "x"), "");
    EXPECT_STREQ(LookupTextTable(table, "Tan"), "T=x");
    EXPECT_EQ(LookupTextTable(table, "y", &index), nullptr);
    EXPECT_EQ(index, -1);
    // No piece of the over-long line became a key of its own.
    EXPECT_EQ(LookupTextTable(table, CString('k', 5000)), nullptr);
    EXPECT_EQ(LookupTextTable(table, CString('k', 2048)), nullptr);
    EXPECT_EQ(LookupTextTable(table, "kkkk"), nullptr);
}

TEST_F(TextFileTest, TextTablesReadOnlyRegularFiles)
{
    // A pipe would block the reader until somebody wrote to it, a folder has no lines: both
    // are refused with the file's message, and the table is empty.
    VlEnsureGuiEngine();
    const fs::path pipe = m_root / "pipe.txt";
    ASSERT_EQ(mkfifo(pipe.string().c_str(), 0600), 0);
    fs::create_directories(m_root / "folder.txt");
    for (const fs::path& path : {pipe, m_root / "folder.txt", m_root / "missing.txt"}) {
        CTextTable table;
        // The entry is not deleted here: it passes to the table, which the failed load has to
        // empty.
        auto* entry = new CTextTableEntry;
        entry->m_strKey = "old";
        table.m_entries.Add(entry);
        VlDialogScript script;
        // The failure is reported in a message box. The script answers it, and Done below shows
        // that it did appear.
        script.AnswerMessageBox(IDOK, "Failed to open");
        EXPECT_FALSE(LoadTextTable(table, path.string().c_str(), ','));
        EXPECT_EQ(table.m_entries.GetSize(), 0);
        EXPECT_TRUE(script.Done()) << path;
    }
}

TEST(Environment, VariableOrDefault)
{
    setenv("VELLORY_TEST_VAR", "value", 1);
    EXPECT_STREQ(GetEnvironmentVariableOr("VELLORY_TEST_VAR", "d"), "value");
    // A variable set to nothing still counts as set; the default is only for an unset or unnamed
    // one.
    setenv("VELLORY_TEST_VAR", "", 1);
    EXPECT_STREQ(GetEnvironmentVariableOr("VELLORY_TEST_VAR", "d"), "");
    unsetenv("VELLORY_TEST_VAR");
    EXPECT_STREQ(GetEnvironmentVariableOr("VELLORY_TEST_VAR", "d"), "d");
    EXPECT_STREQ(GetEnvironmentVariableOr("", "d"), "d");
}

TEST(TempFiles, PrivateFolderSlotsAndSafeRemoval)
{
    const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "temp-base";
    fs::create_directories(base);
    // TEMP has to be set before the folder is asked for, so that the private folder is made below
    // this base.
    setenv("TEMP", base.string().c_str(), 1);
    ASSERT_TRUE(GetTempFilesFolder());
    const CString folder = TempFilesFolder();
    ASSERT_TRUE(IsPathInFolder(folder, CString(base.string().c_str())));
    EXPECT_EQ(fs::status(folder.GetString()).permissions() & fs::perms::all, fs::perms::owner_all);

    const int pid = static_cast<int>(GetCurrentProcessId());
    CString expected;
    {
        CTempFile a, b;
        // The objects hold slots 0 and 1, and the slot number becomes part of the name.
        a.SetName();
        b.SetName("html");
        expected.Format("%s/_vl%d_0.tmp", folder.GetString(), pid);
        EXPECT_STREQ(a.GetName(), expected);
        expected.Format("%s/_vl%d_1.html", folder.GetString(), pid);
        EXPECT_STREQ(b.GetName(), expected);
        // The first name sticks: a second SetName does not change the extension.
        b.SetName("txt");
        EXPECT_STREQ(b.GetName(), expected);
        ASSERT_TRUE(a.Create());
        EXPECT_FALSE(a.Create()); // never reuses what already has the name
        EXPECT_TRUE(FileExists(a.GetName()));
    }
    {
        CTempFile* files[9];
        // The two objects above have left their scope, so numbering starts at slot 0 again.
        for (CTempFile*& f : files)
            f = new CTempFile;
        EXPECT_EQ(TempFileSlotCount(), 16);
        EXPECT_EQ(files[0]->m_nSlot, 0);
        delete files[0];
        // The slot just freed is taken before any unused higher one.
        CTempFile again;
        EXPECT_EQ(again.m_nSlot, 0);
        for (int i = 1; i < 9; ++i)
            delete files[i];
    }
    // A link planted under a temporary file's name is removed, its target kept.
    std::ofstream(base / "target.txt") << "keep";
    {
        CTempFile link;
        link.SetName("lnk");
        // The link occupies the name, so Create must refuse and not write through it into
        // target.txt.
        fs::create_symlink(base / "target.txt", link.GetName().GetString());
        EXPECT_FALSE(link.Create());
    }
    EXPECT_TRUE(fs::exists(base / "target.txt"));
    // Called last, when no temporary file object is alive, since it also removes the folder.
    FreeTempFileTable();
    EXPECT_FALSE(fs::exists(folder.GetString()));
    unsetenv("TEMP");
}

} // namespace
