/*
 * Checks a Win32/MFC-style file layer against the real file system: opening, reading, line
 * handling, searching, copying, moving, attributes, times, paths and files kept open for later
 * reads. Tests that need a disk run in a folder named after the test, which the fixture empties
 * before and removes after. Contents are usually planted and inspected with standard streams, so
 * that a mistake in the layer cannot hide itself by being made both ways. Failures are checked by
 * cause as well as by result: exceptions for the classes, GetLastError for the free functions. The
 * error code has to be read straight after the failing call, before another call can change it.
 */
#include "platform/files/file.h"
#include "platform/files/output_path.h"

#include "tests/support/blocked_fifo_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh folder per test under the test run's private temporary folder.
class FileTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test works without the
    // temporary root. The folder name joins suite and test, as in FileTest_MoveFileNeverReplaces,
    // which keeps tests apart under the one root.
    void SetUp() override
    {
        const char* root = std::getenv("VELLORY_TEST_TMP");
        ASSERT_NE(root, nullptr);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::string(root) + "/" + info->test_suite_name() + "_" + info->name();
        // Clears what an interrupted earlier run may have left. Tests that count entries or expect
        // a name to be free depend on starting empty.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // Errors from these calls go into ec and are not looked at: a test that has already given
        // its result should not fail because of its cleanup.
        std::error_code ec;
        // Tests take rights away from files, so the owner's are given back before the removal; a
        // folder without them could not be listed or emptied.
        for (auto& entry : fs::recursive_directory_iterator(m_dir, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }
    // Joins by plain text, so the name may also hold subfolders, backslashes, wildcards or
    // Windows-1252 bytes, which reach the tested code exactly as written.
    CString Path(const char* name) const { return CString((m_dir + "/" + name).c_str()); }
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file when this returns. Existing content is replaced, and a subfolder in the name must
    // already exist.
    void WriteRaw(const char* name, const std::string& bytes) const
    {
        std::ofstream(m_dir + "/" + name, std::ios::binary) << bytes;
    }
    // Binary mode keeps carriage returns visible. A missing file gives an empty string just as an
    // empty file does, so tests that care about existence ask the file system separately.
    std::string ReadRaw(const char* name) const
    {
        std::ifstream in(m_dir + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string m_dir;
};

// Turns a CString into a type that the test library can print and that standard containers can
// compare.
std::string Text(const CString& s) { return s.StdString(); }

} // namespace

TEST_F(FileTest, OpenFailuresFillTheExceptionOrThrow)
{
    CFile file;
    CFileException error;
    // The same error object serves several failing opens in a row, so each of them has to
    // overwrite the cause left by the one before.
    EXPECT_FALSE(file.Open(Path("missing.dat"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_TRUE(error.m_strFileName == Path("missing.dat"));
    EXPECT_NE(error.GetMessageText().Find("missing.dat"), -1);

    // modeCreate makes the file but not its folders: with no/such absent the cause is badPath, not
    // fileNotFound.
    EXPECT_FALSE(file.Open(Path("no/such/folder.dat"), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);

    // A folder exists but cannot be opened as a file, and that counts as denied access rather than
    // as a missing name.
    EXPECT_FALSE(file.Open(CString(m_dir.c_str()), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);

    // The constructor has no result to return, so the failure that Open reports through its
    // argument arrives here as an exception, with the system's errno kept beside the portable
    // cause.
    try {
        CFile thrown(Path("missing.dat"), CFile::modeRead);
        FAIL() << "opened a missing file";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_lOsError, ENOENT);
    }
}

// A file opened (not made) is read only when it is a regular one: a pipe that nobody writes
// to would hold the open for ever and a device would never end. Each is refused at once,
// through a link as well, and a regular file behind a link opens and reads as usual.
TEST_F(FileTest, OnlyRegularFilesOpenWithoutBeingMade)
{
    WriteRaw("real.dat", "bytes");
    ASSERT_EQ(::mkfifo((m_dir + "/pipe.dat").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", m_dir + "/zero.dat");
    fs::create_symlink(m_dir + "/real.dat", m_dir + "/link.dat");
    // The pipe stands under its own name, the device under its own name and behind a link, and the
    // regular file both ways, so a check that looked only at the link itself would give a wrong
    // answer in some row.
    const struct {
        CString path;
        bool opens;
    } cases[] = {{Path("pipe.dat"), false},
                 {Path("zero.dat"), false},
                 {"/dev/zero", false},
                 {Path("real.dat"), true},
                 {Path("link.dat"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.path));
        // Neither mode carries modeCreate, so both must find an existing file. Reading and writing
        // is tried too because opening a pipe that way can succeed at once on some systems instead
        // of waiting.
        for (const UINT mode : {UINT(CFile::modeRead), UINT(CFile::modeReadWrite)}) {
            CFile file;
            CFileException error;
            EXPECT_EQ(file.Open(c.path, mode, &error) != FALSE, c.opens);
            if (!c.opens) {
                // ENODEV marks the deliberate refusal and tells it apart from a missing file or a
                // lack of rights.
                EXPECT_EQ(error.m_lOsError, ENODEV);
            }
        }
        // Gives a plain descriptor, negative on refusal, that the caller has to close.
        const int fd = VlOpenRegularFileToRead(c.path);
        EXPECT_EQ(fd >= 0, c.opens);
        if (fd >= 0) {
            // Blocking again, as any descriptor: the whole file comes in one read.
            char bytes[8] = {};
            // Eight bytes are asked for and five come, the length of the content. The zeroed array
            // leaves a terminator after them for the text comparison.
            EXPECT_EQ(::read(fd, bytes, sizeof bytes), 5);
            EXPECT_STREQ(bytes, "bytes");
            ::close(fd);
        }
        EXPECT_EQ(VlIsRegularFileToRead(c.path) != FALSE, c.opens);
        // The stream belongs to the caller, who closes it. Null is the refusal, so each branch
        // checks that the table expected it.
        if (FILE* stream = VlOpenRegularStreamToRead(c.path)) {
            EXPECT_TRUE(c.opens);
            std::fclose(stream);
        } else {
            EXPECT_FALSE(c.opens);
        }
    }
    // What the refusal message says each thing is.
    EXPECT_EQ(VlGetSpecialFileKind(Path("pipe.dat")), VlSpecialPipe);
    EXPECT_EQ(VlGetSpecialFileKind(Path("zero.dat")), VlSpecialDevice);
    EXPECT_EQ(VlGetSpecialFileKind(CString(m_dir.c_str())), VlSpecialFolder);
    // A link is judged by what it leads to. A missing name gives the same answer as a regular
    // file, so VlNotSpecial does not mean that something exists there.
    EXPECT_EQ(VlGetSpecialFileKind(Path("link.dat")), VlNotSpecial);
    EXPECT_EQ(VlGetSpecialFileKind(Path("missing.dat")), VlNotSpecial);
    // Writing still makes files where nothing is.
    CFile made;
    EXPECT_TRUE(made.Open(Path("new.dat"), CFile::modeCreate | CFile::modeWrite));
}

// A pipe is refused before anything opens it: a writer waiting on it is never let go by the
// refusal (opening a pipe for reading, even without waiting and even to close it at once,
// lets a waiting writer go on into a pipe nobody reads). Each way of opening a file to read
// meets a pipe of its own, named directly and through a link.
TEST_F(FileTest, APipeIsRefusedWithoutLettingAWaitingWriterGo)
{
    // Each entry wraps one way of opening in a function that returns true when the pipe was
    // refused, which lets calls with different result types share the loop below.
    const struct {
        const char* name;
        std::function<bool(const CString&)> refuses;
    } opens[] = {
        {"CFile::Open to read",
         [](const CString& path) {
             CFile file;
             CFileException error;
             return !file.Open(path, CFile::modeRead, &error) && error.m_lOsError == ENODEV;
         }},
        {"CFile::Open to read and write",
         [](const CString& path) {
             CFile file;
             return !file.Open(path, CFile::modeReadWrite);
         }},
        {"VlOpenRegularFileToRead", [](const CString& path) { return VlOpenRegularFileToRead(path) < 0; }},
        {"VlOpenRegularStreamToRead", [](const CString& path) { return VlOpenRegularStreamToRead(path) == nullptr; }},
        {"VlIsRegularFileToRead", [](const CString& path) { return !VlIsRegularFileToRead(path); }},
    };
    // Counts across both loops, so every case gets a new pipe. The direct case of the first entry
    // uses pipe1.dat and its linked case uses link2.dat leading to pipe2.dat; a writer released in
    // one case cannot affect the next.
    int n = 0;
    for (const auto& open : opens)
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(std::string(open.name) + (throughLink ? " through a link" : ""));
            const std::string pipe = m_dir + "/pipe" + std::to_string(++n) + ".dat";
            ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
            std::string named = pipe;
            if (throughLink) {
                named = m_dir + "/link" + std::to_string(n) + ".dat";
                fs::create_symlink(pipe, named);
            }
            vl::testing::BlockedFifoWriter writer(pipe);
            // The writer must really be blocked before the refusal is tried. Otherwise the check
            // afterwards could pass merely because the writer had not reached the pipe yet.
            ASSERT_TRUE(writer.WaitUntilWaiting());
            EXPECT_TRUE(open.refuses(named.c_str()));
            EXPECT_TRUE(writer.StillWaiting()) << "the refusal opened the pipe";
        }
    // What the writer shows once something has opened the pipe: the test lets one go itself.
    const std::string pipe = m_dir + "/opened.dat";
    // Without this counter-check the loop above would prove little: StillWaiting could be
    // returning true whatever happened to the pipe.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    vl::testing::BlockedFifoWriter writer(pipe);
    ASSERT_TRUE(writer.WaitUntilWaiting());
    // With O_NONBLOCK a pipe opens for reading at once, writer or not. Having a reader, even
    // briefly, is what lets a blocked open for writing complete.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ::close(reader);
    EXPECT_FALSE(writer.StillWaiting());
}

TEST_F(FileTest, ReadWriteSeekAndLength)
{
    CFile file(Path("data.bin"), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.GetPosition(), 10u);
    // Seek returns the new position from the start: 4 back from the end of 10 bytes is 6.
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    char buf[16] = {};
    // A read near the end returns the bytes there are, here 4 of the 16 asked for, and the next
    // one returns 0. Reaching the end is not an error.
    EXPECT_EQ(file.Read(buf, 16), 4u);
    EXPECT_STREQ(buf, "6789");
    EXPECT_EQ(file.Read(buf, 16), 0u);
    EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
    // Relative to the position just set: 2 + 3 = 5.
    EXPECT_EQ(file.Seek(3, CFile::current), 5u);
    // Overwrites bytes 5 and 6 without inserting, so the length found by SeekToEnd below is still
    // 10.
    file.Write("xy", 2);
    file.SeekToBegin();
    EXPECT_EQ(file.SeekToEnd(), 10u);
    // Cuts off everything from byte 4 on, including the xy just written, which is why the file
    // ends up as 0123.
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    try {
        // A position before the start is an exception, not a clamp to 0. The file stays usable, as
        // the flush and close after it show.
        file.Seek(-1, CFile::begin);
        FAIL() << "seek before the start";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
    file.Flush();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    file.Close(); // closing twice is harmless
    EXPECT_EQ(ReadRaw("data.bin"), "0123");
    // Stays open while the file is rewritten and opened again below, so an open for reading must
    // not lock others out.
    CFile reading(Path("data.bin"), CFile::modeRead);
    try {
        reading.Write("x", 1);
        FAIL() << "wrote to a file opened for reading";
    } catch (CFileException& e) {
        // The access mode is enforced on the write itself: opening went well, and only this call
        // is denied.
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    }
    // The length must come from the file as it is now, 10 bytes, and not from the 4 that it had
    // when it was last opened.
    WriteRaw("data.bin", "0123456789");
    CFile again(Path("data.bin"), CFile::modeRead);
    EXPECT_EQ(again.GetLength(), 10u);
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate)
{
    WriteRaw("keep.txt", "old content");
    {
        // With modeNoTruncate the old bytes stay and writing starts at 0, so NEW covers only the
        // first three of them. The inner scope closes the file before it is read back.
        CFile f(Path("keep.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        f.Write("NEW", 3);
    }
    EXPECT_EQ(ReadRaw("keep.txt"), "NEW content");
    {
        // Without modeNoTruncate the old content goes at opening, so one written byte is the whole
        // file. The share flag must not disturb that.
        CFile f(Path("keep.txt"), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone);
        f.Write("x", 1);
    }
    EXPECT_EQ(ReadRaw("keep.txt"), "x");
}

TEST_F(FileTest, CreateNewMakesAPrivateFileAndNeverTakesOverAName)
{
    {
        CFile f;
        // modeCreateNew needs the name to be free; reading back through the same object shows that
        // the new file is open both ways.
        ASSERT_TRUE(f.Open(Path("new.tmp"), CFile::modeReadWrite | CFile::modeCreateNew));
        f.Write("abc", 3);
        f.SeekToBegin();
        char back[3] = {};
        EXPECT_EQ(f.Read(back, 3), 3u);
        EXPECT_EQ(std::string(back, 3), "abc");
    }
    // Compares the full set of permission bits, so any right for group or others fails the test,
    // not only a missing right for the owner.
    EXPECT_EQ(fs::status(m_dir + "/new.tmp").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    CFile again;
    CFileException error;
    EXPECT_FALSE(again.Open(Path("new.tmp"), CFile::modeReadWrite | CFile::modeCreateNew, &error));
    EXPECT_EQ(ReadRaw("new.tmp"), "abc") << "an existing file is left alone";
    // A link planted under the name is refused, and what it points to is untouched.
    WriteRaw("target.txt", "keep");
    fs::create_symlink(m_dir + "/target.txt", m_dir + "/planted.tmp");
    EXPECT_FALSE(again.Open(Path("planted.tmp"), CFile::modeWrite | CFile::modeCreateNew));
    // Now the link leads nowhere. An open that followed it would find no file and make target.txt
    // at the far end, which the last check rules out.
    fs::remove(m_dir + "/target.txt");
    EXPECT_FALSE(again.Open(Path("planted.tmp"), CFile::modeWrite | CFile::modeCreateNew))
        << "a dangling link is refused too";
    EXPECT_FALSE(fs::exists(m_dir + "/target.txt"));
}

TEST_F(FileTest, NamesComeBackAsFullPathsWithForwardSlashes)
{
    WriteRaw("Pedigree.Report.txt", "x");
    CString backslashed = Path("Pedigree.Report.txt");
    // Turns every separator in the full path, not just the last one, so the whole name has to be
    // converted before the system can find it.
    backslashed.Replace('/', '\\');
    CString relative = CString(m_dir.c_str()) + "/./sub/../Pedigree.Report.txt";
    // The second name passes through sub, which has to exist if the system itself resolves the
    // path, since it looks up each part before going back by the two dots.
    fs::create_directories(m_dir + "/sub");
    for (const CString& name : {backslashed, relative}) {
        CFile f(name, CFile::modeRead);
        EXPECT_TRUE(f.GetFilePath() == Path("Pedigree.Report.txt")) << Text(f.GetFilePath());
        EXPECT_EQ(Text(f.GetFileName()), "Pedigree.Report.txt");
        // The title loses only the last extension: Pedigree.Report.txt gives Pedigree.Report,
        // inner dot included.
        EXPECT_EQ(Text(f.GetFileTitle()), "Pedigree.Report");
    }
}

TEST_F(FileTest, Windows1252NamesAreUtf8OnDisk)
{
    // Each of the two special characters is one byte here but longer on disk: E9 becomes C3 A9,
    // and 80 becomes E2 82 AC.
    CString name = Path("Caf\xE9 \x80.txt"); // e acute and the euro sign
    {
        CFile f(name, CFile::modeCreate | CFile::modeWrite);
        f.Write("1", 1);
    }
    EXPECT_TRUE(fs::exists(m_dir + "/Caf\xC3\xA9 \xE2\x82\xAC.txt"));
    WIN32_FIND_DATA data;
    // The search has to convert names back from disk, so the caller gets the same single-byte text
    // that made the file. The lower-case pattern finds the capital C as well.
    HANDLE h = FindFirstFile(Path("caf*"), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "Caf\xE9 \x80.txt");
    FindClose(h);
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(name, status));
    EXPECT_STREQ(status.m_szFullName, name.GetString());
}

TEST_F(FileTest, GetStatusReportsSizeTimesAndAttributes)
{
    WriteRaw("plain.txt", "12345");
    WriteRaw(".hidden", "");
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(Path("plain.txt"), status));
    EXPECT_EQ(status.m_size, 5u);
    // An ordinary writable file has no attribute bits set, so the later checks for single bits
    // start from a clean zero.
    EXPECT_EQ(status.m_attribute, 0);
    // The absolute value allows the file's clock and the current time to differ either way; a
    // minute is far more than the test needs, yet catches a wrong time zone or epoch.
    CTimeSpan age = CTime::GetCurrentTime() - status.m_mtime;
    EXPECT_LE(std::abs(age.GetTotalSeconds()), 60);

    ASSERT_TRUE(CFile::GetStatus(CString(m_dir.c_str()), status));
    EXPECT_TRUE(status.m_attribute & CFile::directory);
    ASSERT_TRUE(CFile::GetStatus(Path(".hidden"), status));
    EXPECT_TRUE(status.m_attribute & CFile::hidden);
    // Read-only is derived from the permission bits. All three write bits are taken away here,
    // after which the attribute is exactly readOnly.
    fs::permissions(m_dir + "/plain.txt", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ASSERT_TRUE(CFile::GetStatus(Path("plain.txt"), status));
    EXPECT_EQ(status.m_attribute, CFile::readOnly);
    EXPECT_FALSE(CFile::GetStatus(Path("absent"), status));

    CFile open(Path("plain.txt"), CFile::modeRead);
    // An open file answers for itself with the same size and full path that the lookup by name
    // gives.
    ASSERT_TRUE(open.GetStatus(status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_STREQ(status.m_szFullName, Path("plain.txt").GetString());
}

TEST_F(FileTest, RenameRefusesToReplaceAndRemoveReportsMissingFiles)
{
    WriteRaw("a", "A");
    WriteRaw("b", "B");
    // Rename will not take over an existing name, and both files survive the attempt: b keeps its
    // content and a is still there to be renamed next.
    EXPECT_THROW(CFile::Rename(Path("a"), Path("b")), CFileException);
    EXPECT_EQ(ReadRaw("b"), "B");
    CFile::Rename(Path("a"), Path("c"));
    EXPECT_EQ(ReadRaw("c"), "A");
    EXPECT_FALSE(fs::exists(m_dir + "/a"));
    CFile::Remove(Path("c"));
    try {
        CFile::Remove(Path("c"));
        FAIL() << "removed a missing file";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
    // Unlike Rename, this accepts a target that exists. It is tried first with d absent and then
    // with d present, where the new content wins.
    EXPECT_TRUE(VlReplaceFileByRename(Path("b"), Path("d")));
    WriteRaw("e", "E");
    EXPECT_TRUE(VlReplaceFileByRename(Path("e"), Path("d")));
    EXPECT_EQ(ReadRaw("d"), "E");
}

// ---- CStdioFile ----

TEST_F(FileTest, StdioReadsLinesOfAnyLengthWithEitherLineEnd)
{
    // Far longer than any ordinary line buffer, so ReadString must go on collecting until it meets
    // the line end.
    std::string longLine(200000, 'L');
    WriteRaw("lines.txt", "one\r\ntwo\n\nthree\r\n" + longLine + "\nlast");
    CStdioFile f(Path("lines.txt"), CFile::modeRead | CFile::typeText);
    std::vector<std::string> lines;
    CString line;
    while (f.ReadString(line))
        lines.push_back(Text(line));
    // The empty string is a real line between two line feeds and must not end the loop. The final
    // line counts although no line end follows it.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "three", longLine, "last"}));
    // At the end the result is FALSE and the string is emptied, so a caller cannot take the
    // previous line for a new one.
    EXPECT_FALSE(f.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
}

TEST_F(FileTest, StdioBufferReadKeepsTheLineFeedAndSplitsLongLines)
{
    WriteRaw("lines.txt", "abc\r\ndefghij\n");
    CStdioFile f(Path("lines.txt"), CFile::modeRead);
    // Room for four characters and the terminator. The line abc with its line feed just fits;
    // defghij is longer and comes as defg and then hij with the line feed.
    char buf[5];
    EXPECT_STREQ(f.ReadString(buf, sizeof buf), "abc\n");
    // The position counts bytes in the file: three letters, a carriage return and a line feed make
    // 5, although the caller received only 4 characters.
    EXPECT_EQ(f.GetPosition(), 5u);
    EXPECT_STREQ(f.ReadString(buf, sizeof buf), "defg");
    EXPECT_STREQ(f.ReadString(buf, sizeof buf), "hij\n");
    EXPECT_EQ(f.ReadString(buf, sizeof buf), nullptr);
}

TEST_F(FileTest, StdioWritesCrLfInTextModeOnly)
{
    {
        // With neither typeText nor typeBinary given, text mode applies, so each line feed is
        // written as two bytes.
        CStdioFile f(Path("text.txt"), CFile::modeCreate | CFile::modeWrite);
        f.WriteString("a\nb\n");
        // Four characters become 6 bytes. Position and length must both count the added carriage
        // returns, and do so while the file is still open, whatever is yet to be written out.
        EXPECT_EQ(f.GetPosition(), 6u);
        EXPECT_EQ(f.GetLength(), 6u);
    }
    EXPECT_EQ(ReadRaw("text.txt"), "a\r\nb\r\n");
    {
        CStdioFile f(Path("bin.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.WriteString("a\nb\n");
        f.Close();
    }
    EXPECT_EQ(ReadRaw("bin.txt"), "a\nb\n");
}

TEST_F(FileTest, StdioMixesReadingSeekingAndWriting)
{
    WriteRaw("mix.txt", "first\r\nsecond\r\n");
    CStdioFile f(Path("mix.txt"), CFile::modeReadWrite);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    // The position is the end of the line handed out, 5 letters and 2 line-end bytes, even if more
    // was read ahead from the file. The write below depends on this to land at the start of the
    // second line.
    EXPECT_EQ(f.GetPosition(), 7u);
    f.WriteString("SECOND\n"); // replaces the second line in place
    // Standard streams need a reposition between writing and reading; here it also goes back so
    // that both lines are read again.
    f.SeekToBegin();
    ASSERT_TRUE(f.ReadString(line));
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(Text(line), "SECOND");
    EXPECT_FALSE(f.ReadString(line));
    f.Close();
    EXPECT_EQ(ReadRaw("mix.txt"), "first\r\nSECOND\r\n");
}

// ---- CMemFile ----

TEST(CMemFile, GrowsSeeksAndReads)
{
    // Begins with a small figure so that the 100 bytes written next force the memory to grow.
    CMemFile f(16);
    std::string data(100, 'd');
    f.Write(data.data(), 100);
    EXPECT_EQ(f.GetLength(), 100u);
    // Seeking past the end is allowed. Writing one byte at 110 makes the length 111 and leaves a
    // gap from 100 to 109 that must read as zeros.
    f.Seek(110, CFile::begin);
    f.Write("z", 1);
    EXPECT_EQ(f.GetLength(), 111u);
    // 111 - 11 = 100, the start of the gap, so the read gives ten zero bytes and then z.
    f.Seek(-11, CFile::end);
    char buf[20];
    EXPECT_EQ(f.Read(buf, 20), 11u);
    EXPECT_EQ(std::string(buf, 11), std::string(10, '\0') + "z");
    EXPECT_EQ(f.Read(buf, 20), 0u);
    EXPECT_THROW(f.Seek(-1, CFile::begin), CFileException);
    f.SetLength(3);
    EXPECT_EQ(f.GetLength(), 3u);
    // Detach hands the memory to the caller, who releases it with std::free, and leaves the object
    // empty. Releasing it with delete would not match how it must have been allocated.
    BYTE* owned = f.Detach();
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned[0], 'd');
    std::free(owned);
    EXPECT_EQ(f.GetLength(), 0u);
}

TEST(CMemFile, AttachedFixedBufferIsReadableAndBounded)
{
    BYTE buffer[4] = {'a', 'b', 'c', 'd'};
    // The attached bytes count as content at once, so all four can be read without a write. The
    // array belongs to the caller and has to outlive its use by the file.
    CMemFile f(buffer, 4);
    char out[8];
    EXPECT_EQ(f.Read(out, 8), 4u);
    f.SeekToBegin();
    f.Write("XY", 2);
    EXPECT_EQ(buffer[0], 'X');
    f.Seek(3, CFile::begin);
    // Two bytes at position 3 would need 5, and a borrowed array of 4 cannot grow. The write
    // throws and the length stays 4.
    EXPECT_THROW(f.Write("12", 2), CMemoryException);
    EXPECT_EQ(f.GetLength(), 4u);
    // Returns the caller's own array, which must not be freed here because it lies on the stack.
    EXPECT_EQ(f.Detach(), buffer);
}

// ---- find ----

TEST_F(FileTest, FindFirstFileMatchesWildcardsWithoutCase)
{
    WriteRaw("a.txt", "1");
    WriteRaw("B.TxT", "22");
    WriteRaw("c.dat", "333");
    WriteRaw("noext", "");
    fs::create_directories(m_dir + "/folder.txt");
    // FindFirstFile already delivers the first entry, so the loop takes a name before asking for
    // the next. It ends on FALSE, and the error code checked after it tells a finished search from
    // a broken one.
    auto list = [&](const char* pattern) {
        std::vector<std::string> names;
        WIN32_FIND_DATA data;
        HANDLE h = FindFirstFile(Path(pattern), &data);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        do
            names.push_back(data.cFileName);
        while (FindNextFile(h, &data));
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        EXPECT_TRUE(FindClose(h));
        return names;
    };
    // Names come in byte order, capitals before small letters: B is 66 and a is 97. Folders are
    // matched like files.
    EXPECT_EQ(list("*.txt"), (std::vector<std::string>{"B.TxT", "a.txt", "folder.txt"}));
    // The question mark stands for exactly one character, which leaves out folder.txt.
    EXPECT_EQ(list("?.TXT"), (std::vector<std::string>{"B.TxT", "a.txt"}));
    // By the Windows rule this pattern means everything, so noext matches without a dot, and the
    // two dot entries are listed too.
    EXPECT_EQ(list("*.*"), (std::vector<std::string>{".", "..", "B.TxT", "a.txt", "c.dat", "folder.txt", "noext"}));
    EXPECT_EQ(list("C.DAT"), (std::vector<std::string>{"c.dat"}));

    WIN32_FIND_DATA data;
    // Clears the code left by the searches above, so the one checked next must come from this
    // call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(FindFirstFile(Path("*.xyz"), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A missing folder is a different error from a folder in which nothing matches.
    EXPECT_EQ(FindFirstFile(Path("nowhere/*.*"), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    HANDLE h = FindFirstFile(Path("c.dat"), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 3u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    FindClose(h);
    h = FindFirstFile(Path("folder.*"), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    FindClose(h);
    // The handle was closed just before. A second close has to be noticed and reported, not
    // repeated on memory already released.
    EXPECT_FALSE(FindClose(h));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FileTest, CFileFindWalksAFolder)
{
    WriteRaw("one.txt", "1");
    WriteRaw("two.txt", "22");
    fs::create_directories(m_dir + "/sub");
    CFileFind finder;
    CString pattern = CString(m_dir.c_str()) + "\\*.*";
    // FindFile only starts the search. The first entry becomes current with the first
    // FindNextFile, so no getter is used before that call.
    BOOL more = finder.FindFile(pattern);
    ASSERT_TRUE(more);
    std::set<std::string> files, folders;
    int dots = 0;
    while (more) {
        // The result says whether another entry follows, not whether this one is valid. The last
        // entry arrives together with FALSE, so the body still has to handle it before the loop
        // ends.
        more = finder.FindNextFile();
        if (finder.IsDots()) {
            ++dots;
            continue;
        }
        EXPECT_TRUE(finder.GetFilePath() == Path(finder.GetFileName()));
        if (finder.IsDirectory()) {
            folders.insert(Text(finder.GetFileName()));
        } else {
            files.insert(Text(finder.GetFileName()));
            EXPECT_EQ(finder.GetLength(), Text(finder.GetFileName()) == "one.txt" ? 1u : 2u);
            CTime written;
            ASSERT_TRUE(finder.GetLastWriteTime(written));
            EXPECT_LE(std::abs((CTime::GetCurrentTime() - written).GetTotalSeconds()), 60);
        }
    }
    EXPECT_EQ(dots, 2);
    EXPECT_EQ(files, (std::set<std::string>{"one.txt", "two.txt"}));
    EXPECT_EQ(folders, (std::set<std::string>{"sub"}));
    EXPECT_FALSE(finder.FindNextFile());
    // The same object begins a new search without an explicit close, and finding nothing is a
    // plain FALSE.
    EXPECT_FALSE(finder.FindFile(Path("*.none")));
}

// ---- file operations ----

TEST_F(FileTest, DeleteFileReportsWhyItFailed)
{
    WriteRaw("gone.txt", "x");
    EXPECT_TRUE(DeleteFile(Path("gone.txt")));
    EXPECT_FALSE(fs::exists(m_dir + "/gone.txt"));
    EXPECT_FALSE(DeleteFile(Path("gone.txt")));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(DeleteFile(Path("nofolder/gone.txt")));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // DeleteFile is for files only; a folder is refused with denied access and stays.
    EXPECT_FALSE(DeleteFile(CString(m_dir.c_str())));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    WriteRaw("locked.txt", "x");
    // On a POSIX system a file's own write bit does not prevent its removal, which depends on the
    // folder. The refusal therefore has to come from a check in DeleteFile.
    ASSERT_TRUE(SetFileAttributes(Path("locked.txt"), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(DeleteFile(Path("locked.txt")));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(fs::exists(m_dir + "/locked.txt"));
}

TEST_F(FileTest, CopyFileKeepsTimeAndRespectsFailIfExists)
{
    WriteRaw("src.bin", std::string(300000, 's'));
    WriteRaw("dst.bin", "existing");
    // A FILETIME counts units of 100 nanoseconds, ten million to the second, so a billion seconds
    // are scaled by that and added to the Unix epoch. A time far in the past cannot be mistaken
    // for the moment of copying.
    FILETIME old = VlTicksToFileTime(kVlFileTimeUnixEpoch + 1000000000ULL * 10000000ULL); // 2001-09-09
    {
        CFile f(Path("src.bin"), CFile::modeReadWrite);
        ASSERT_TRUE(SetFileTime(f, nullptr, nullptr, &old));
    }
    // TRUE asks for failure when the target exists, and the target must keep its content.
    EXPECT_FALSE(CopyFile(Path("src.bin"), Path("dst.bin"), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(ReadRaw("dst.bin"), "existing");

    // Replacing has to give the whole new content; the size also makes it likely that the copy
    // takes more than one block.
    EXPECT_TRUE(CopyFile(Path("src.bin"), Path("dst.bin"), FALSE));
    EXPECT_EQ(ReadRaw("dst.bin"), std::string(300000, 's'));
    EXPECT_TRUE(CopyFile(Path("src.bin"), Path("new.bin"), TRUE));
    CFile copy(Path("new.bin"), CFile::modeRead);
    FILETIME written;
    ASSERT_TRUE(GetFileTime(copy, nullptr, nullptr, &written));
    // Equal to the tick: the copy carries the source's time, not its own.
    EXPECT_EQ(CompareFileTime(&written, &old), 0);

    EXPECT_FALSE(CopyFile(Path("absent.bin"), Path("x.bin"), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // No temporary copies are left behind.
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(m_dir))
        ++entries;
    // These are src.bin, dst.bin and new.bin. The failed copy must not have made x.bin either.
    EXPECT_EQ(entries, 3);
}

// A pipe nobody writes to, a device and a link to one are not copied, at once (opening the
// pipe to read it would wait for ever), and nothing is made at the target.
TEST_F(FileTest, CopyFileRefusesPipesAndDevicesAtOnce)
{
    ASSERT_EQ(::mkfifo((m_dir + "/pipe.bin").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", m_dir + "/zero.bin");
    for (const CString& source : {Path("pipe.bin"), Path("zero.bin"), CString("/dev/zero")}) {
        SCOPED_TRACE(Text(source));
        const auto start = std::chrono::steady_clock::now();
        // Reported as denied access, unlike the ENODEV that CFile::Open gives for the same kinds
        // of file.
        EXPECT_FALSE(CopyFile(source, Path("copy.bin"), FALSE));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        // Reading either would not end: a generous bound tells that from an answer.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 30.0);
        EXPECT_FALSE(fs::exists(m_dir + "/copy.bin"));
    }
}

TEST_F(FileTest, MoveFileNeverReplaces)
{
    WriteRaw("a", "A");
    WriteRaw("b", "B");
    EXPECT_FALSE(MoveFile(Path("a"), Path("b")));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ReadRaw("b"), "B");
    fs::create_directories(m_dir + "/sub");
    // The backslash is taken as a separator. Otherwise a file with a backslash in its name would
    // appear beside sub.
    EXPECT_TRUE(MoveFile(Path("a"), Path("sub\\a2")));
    EXPECT_EQ(ReadRaw("sub/a2"), "A");
    EXPECT_FALSE(MoveFile(Path("a"), Path("c")));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileTest, DirectoriesAndAttributes)
{
    EXPECT_TRUE(CreateDirectory(Path("new")));
    EXPECT_FALSE(CreateDirectory(Path("new")));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Makes one level only: a and b are missing, so the path is reported as not found and nothing
    // is made on the way.
    EXPECT_FALSE(CreateDirectory(Path("a/b/c")));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(GetFileAttributes(Path("new")), FILE_ATTRIBUTE_DIRECTORY);
    // A trailing slash must not change the answer for a folder.
    EXPECT_EQ(GetFileAttributes(Path("new/")), FILE_ATTRIBUTE_DIRECTORY);
    WriteRaw("new/f", "x");
    WriteRaw(".dot", "x");
    // A folder goes only when empty, so the file inside has to be deleted before the second try
    // below.
    EXPECT_FALSE(RemoveDirectory(Path("new")));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_EQ(GetFileAttributes(Path("new/f")), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributes(Path(".dot")), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(GetFileAttributes(Path("missing")), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    EXPECT_TRUE(SetFileAttributes(Path("new/f"), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(Path("new/f")), FILE_ATTRIBUTE_READONLY);
    CFile f;
    CFileException error;
    // Both outcomes are accepted, since a user such as root may write in spite of the permission
    // bits. If the open fails, it must be for denied access.
    if (f.Open(Path("new/f"), CFile::modeWrite, &error)) {
        f.Close();
    } else {
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    }
    // Setting NORMAL takes the read-only mark away again; DeleteFile would refuse the file
    // otherwise.
    EXPECT_TRUE(SetFileAttributes(Path("new/f"), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes(Path("new/f")), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(DeleteFile(Path("new/f")));
    EXPECT_TRUE(RemoveDirectory(Path("new")));
    EXPECT_FALSE(fs::exists(m_dir + "/new"));
}

TEST_F(FileTest, FileTimesRoundTripToTheTick)
{
    WriteRaw("t.txt", "x");
    // The order is year, month, day of the week, day, then the time. The zero in third place is
    // ignored by the conversion, which is why it need not match the date.
    SYSTEMTIME st = {2001, 2, 0, 3, 4, 5, 6, 789};
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    {
        CFile f(Path("t.txt"), CFile::modeReadWrite);
        // A null pointer leaves that time out, here the creation time. Comparing ticks afterwards
        // shows that the 789 milliseconds survive and are not rounded to seconds.
        ASSERT_TRUE(SetFileTime(f, nullptr, &ft, &ft));
        FILETIME access, write;
        ASSERT_TRUE(GetFileTime(f, nullptr, &access, &write));
        EXPECT_EQ(VlFileTimeToTicks(write), VlFileTimeToTicks(ft));
        EXPECT_EQ(VlFileTimeToTicks(access), VlFileTimeToTicks(ft));
    }
    // Reads the time independently of the tested functions and in whole seconds, which would show
    // an error in the epoch that a round trip cancels out.
    auto onDisk = fs::last_write_time(m_dir + "/t.txt");
    auto unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::file_clock::to_sys(onDisk).time_since_epoch())
                           .count();
    EXPECT_EQ(unixSeconds, 981173106); // 2001-02-03 04:05:06 UTC
    // A file in memory has no file behind it to take times from, so the call fails.
    CMemFile memory;
    FILETIME none;
    EXPECT_FALSE(GetFileTime(memory, nullptr, nullptr, &none));
}

TEST_F(FileTest, TempCurrentAndFullPaths)
{
    const char* saved = std::getenv("TMPDIR");
    // Copied at once, because the pointer from getenv need not stay valid after the variable is
    // changed.
    std::string savedValue = saved ? saved : "";
    setenv("TMPDIR", m_dir.c_str(), 1);
    char buf[512];
    DWORD n = GetTempPath(sizeof buf, buf);
    EXPECT_EQ(std::string(buf), m_dir + "/");
    // On success the result is the length without the terminator: the folder name and the added
    // slash.
    EXPECT_EQ(n, m_dir.size() + 1);
    // When the buffer is too small the result is the size needed, terminator included, and so one
    // more than the length above.
    EXPECT_EQ(GetTempPath(3, buf), m_dir.size() + 2);
    unsetenv("TMPDIR");
    GetTempPath(sizeof buf, buf);
    EXPECT_STREQ(buf, "/tmp/");
    // If the variable was not set to begin with, it is left unset, as the test found it.
    if (saved)
        setenv("TMPDIR", savedValue.c_str(), 1);

    // The current folder belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    char before[1024];
    ASSERT_GT(GetCurrentDirectory(sizeof before, before), 0u);
    fs::create_directories(m_dir + "/here");
    ASSERT_TRUE(SetCurrentDirectory(Path("here")));
    char now[1024];
    GetCurrentDirectory(sizeof now, now);
    EXPECT_EQ(std::string(now), m_dir + "/here");
    char* filePart = nullptr;
    // The name is resolved as text against the current folder: a was never made, yet going into it
    // and back out cancels. filePart points into buf, at the last part of the name.
    n = GetFullPathName("a\\..\\b/./c.txt", sizeof buf, buf, &filePart);
    EXPECT_EQ(std::string(buf), m_dir + "/here/b/c.txt");
    EXPECT_EQ(n, std::strlen(buf));
    ASSERT_NE(filePart, nullptr);
    EXPECT_STREQ(filePart, "c.txt");
    // Going up from the root stays at the root, so the result is /y. Its 2 characters and
    // terminator need 3, more than the 2 offered, and that size is returned.
    EXPECT_EQ(GetFullPathName("/x/../../y", 2, buf, nullptr), 3u);
    EXPECT_FALSE(SetCurrentDirectory(Path("missing")));
    ASSERT_TRUE(SetCurrentDirectory(before));
}

// Bytes appended to a kept file read back the same whether they still wait in memory, have
// gone to the file, or lie partly in each: three pieces of 100,000 bytes after a file of 10
// bytes, the third starting a second block (the first two fit in one of 256 KB). Byte i of
// the whole (file and pieces) is (11i + 5) mod 256. Past the last byte appended nothing reads.
TEST_F(FileTest, BytesAppendedToAKeptFileReadBackWhereverTheyWait)
{
    auto byteAt = [](std::size_t i) { return char((11 * i + 5) % 256); };
    std::string whole(10 + 3 * 100000, '\0');
    for (std::size_t i = 0; i < whole.size(); ++i)
        whole[i] = byteAt(i);
    WriteRaw("appended.dat", whole.substr(0, 10));
    CFile file;
    ASSERT_TRUE(file.Open(Path("appended.dat"), CFile::modeReadWrite));
    const std::shared_ptr<CKeptFile> kept = CKeptFile::Keep(file);
    ASSERT_NE(kept, nullptr);
    // The filler shows up any byte that a successful read left unwritten. A refused read gives a
    // marker text, so it can be compared like a result.
    auto readBack = [&](ULONGLONG offset, DWORD count) {
        std::string out(count, '\x55');
        return kept->ReadAt(offset, out.data(), count) ? out : std::string("(no read)");
    };
    // Append returns the offset in the whole where the piece begins. The file's own 10 bytes come
    // first, so the pieces start at 10, 100010 and 200010.
    EXPECT_EQ(kept->Append(whole.data() + 10, 100000), 10u);
    EXPECT_EQ(kept->Append(whole.data() + 100010, 100000), 100010u);
    EXPECT_EQ(ReadRaw("appended.dat").size(), 10u) << "both pieces wait in one block";
    // Takes bytes 5 to 9 from the file and the other 95 from memory in a single read.
    EXPECT_EQ(readBack(5, 100), whole.substr(5, 100)) << "from the file into the waiting bytes";
    EXPECT_EQ(readBack(150000, 50010), whole.substr(150000, 50010)) << "up to the last byte appended";
    // 150000 + 50011 is one byte past the end at 200010, and the whole read is refused instead of
    // being cut short.
    EXPECT_EQ(readBack(150000, 50011), "(no read)");
    // 200,000 bytes are waiting, and 100,000 more would pass the 262,144 of a block, so the
    // waiting ones are written out first.
    EXPECT_EQ(kept->Append(whole.data() + 200010, 100000), 200010u);
    EXPECT_EQ(ReadRaw("appended.dat"), whole.substr(0, 200010)) << "the first block went to the file whole";
    EXPECT_EQ(readBack(0, DWORD(whole.size())), whole);
    // Crosses the new border between file and memory at 200010, with ten bytes on each side.
    EXPECT_EQ(readBack(200000, 20), whole.substr(200000, 20));
    ASSERT_TRUE(kept->FlushAppended());
    EXPECT_EQ(ReadRaw("appended.dat"), whole);
    EXPECT_EQ(readBack(299990, 20), whole.substr(299990, 20));
    EXPECT_EQ(readBack(299990, 21), "(no read)");

    // A file that takes no writes (opened for reading only) keeps what is appended to it in
    // memory, read back from there: nothing is lost.
    CFile readOnly;
    ASSERT_TRUE(readOnly.Open(Path("appended.dat"), CFile::modeRead));
    const std::shared_ptr<CKeptFile> unwritable = CKeptFile::Keep(readOnly);
    ASSERT_NE(unwritable, nullptr);
    EXPECT_EQ(unwritable->Append("more", 4), whole.size());
    // FALSE says that the bytes did not reach the file. They must still be readable, as the reads
    // below check.
    EXPECT_FALSE(unwritable->FlushAppended());
    // 700,000 bytes fill more than two blocks, so the case of a full block that cannot be written
    // arises repeatedly.
    for (int i = 0; i < 70; ++i)
        unwritable->Append(whole.data(), 10000);
    char tail[4] = {};
    EXPECT_TRUE(unwritable->ReadAt(whole.size(), tail, 4));
    EXPECT_EQ(std::string(tail, 4), "more");
    std::string last(10000, '\0');
    // The last of the 70 pieces: it lies after the file, the 4 bytes of the first append and 69
    // pieces of 10,000.
    EXPECT_TRUE(unwritable->ReadAt(whole.size() + 4 + 69 * 10000, last.data(), 10000));
    EXPECT_EQ(last, whole.substr(0, 10000));
    EXPECT_EQ(ReadRaw("appended.dat"), whole) << "the file is as it was";
}

// A kept file reading ahead in windows of 64 bytes answers every read, in order or not,
// inside a window, across its end, larger than it, or up to or past the file's end, with
// the bytes a plain read gives. The file holds 1,000 bytes, byte i being (7i + 3) mod 256.
TEST_F(FileTest, AKeptFileReadingAheadGivesTheFilesOwnBytes)
{
    std::string bytes(1000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char((7 * i + 3) % 256);
    WriteRaw("kept.dat", bytes);
    CFile file;
    ASSERT_TRUE(file.Open(Path("kept.dat"), CFile::modeRead));
    const std::shared_ptr<CKeptFile> kept = CKeptFile::Keep(file);
    ASSERT_NE(kept, nullptr);
    kept->SetReadAhead(64);
    // One request and whether it should succeed. A range may end exactly at byte 1000 but not
    // beyond: 990 + 10 is answered, 995 + 10 is refused whole.
    struct Read {
        ULONGLONG offset;
        DWORD count;
        bool ok;
    };
    // In turn: each read finds the window the reads before it left.
    const Read reads[] = {
        {0, 10, true},    // the first window, 0 to 64
        {10, 50, true},   // inside it
        {60, 10, true},   // across its end: a window from 60
        {5, 20, true},    // before it
        {100, 64, true},  // as large as a window: read as asked
        {100, 200, true}, // larger
        {990, 10, true},  // up to the file's end: the window holds the last 10 bytes
        {995, 10, false}, // past the end
        {996, 2, true},   // a window of the last 4 bytes after the failure
        {998, 2, true},   // inside that window
        {1000, 1, false}, // at the end
        {500, 0, true},   // nothing asked
        {936, 64, true},  // the last 64 bytes, as large as a window
    };
    // All reads go to the same object, so their order matters: moving or removing a row changes
    // which window the later ones meet.
    for (const Read& read : reads) {
        SCOPED_TRACE(std::to_string(read.offset) + "+" + std::to_string(read.count));
        std::string out(read.count, '\x55');
        EXPECT_EQ(kept->ReadAt(read.offset, out.data(), read.count), read.ok ? TRUE : FALSE);
        if (read.ok) {
            EXPECT_EQ(out, bytes.substr(std::size_t(read.offset), read.count));
        }
    }
    file.Close();
}
