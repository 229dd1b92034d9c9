/*
 * Runs the path, folder and file helpers against literal strings and against real files. The plain
 * tests compare returned text only, while the FolderTest tests first build files, links or folders
 * with std::filesystem and then ask the helpers about them. The fixture gives each test a numbered
 * folder below the directory named by VELLORY_TEST_TMP, which must be set before the fixture runs,
 * and removes that folder afterwards. Out-parameters are often preset to odd values, so the checks
 * show whether a failing helper clears them or leaves them alone.
 */
#include "core/files/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(Paths, NormalisePath)
{
    // Only one trailing slash goes, so "a//" keeps "a/". A path that is just a slash or a
    // backslash stays as the root "/" instead of becoming empty.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{" /data/ ", "/data"}, {"/", "/"},          {"\\", "/"},          {"\\data\\dogs\\", "/data/dogs"},
                 {"a//", "a/"},          {"  ", ""},          {"pics/a.jpg", "pics/a.jpg"}, {"\t/x\n", "/x"}};
    for (const Case& c : cases)
        EXPECT_STREQ(NormalisePath(c.in), c.out) << c.in;
    EXPECT_STREQ(NormalisePath(nullptr), "");
}

TEST(Paths, JoinPath)
{
    // A slash is added only when the folder is not empty and does not already end in one. An empty
    // folder adds nothing, because "/x.db" would turn a relative name into an absolute one.
    EXPECT_STREQ(JoinPath("/", "x.db"), "/x.db");
    EXPECT_STREQ(JoinPath("/data/", "x.db"), "/data/x.db");
    EXPECT_STREQ(JoinPath("", "x.db"), "x.db");
    // An empty name still gets the slash, and a name that starts with one keeps it, so "/data" and
    // "/x.db" give a double slash.
    EXPECT_STREQ(JoinPath("/data", ""), "/data/");
    EXPECT_STREQ(JoinPath("/data", "/x.db"), "/data//x.db");
    EXPECT_STREQ(JoinPath("\\data", "dogs\\x.db"), "/data/dogs/x.db");
}

TEST(Paths, RelativeAndRoot)
{
    EXPECT_TRUE(IsRelativePath("pics/a.jpg"));
    EXPECT_TRUE(IsRelativePath("pics\\a.jpg"));
    // The text is judged untrimmed: the leading blank makes this relative, although NormalisePath
    // would turn it into "/pics".
    EXPECT_TRUE(IsRelativePath(" /pics"));
    EXPECT_FALSE(IsRelativePath("/pics"));
    EXPECT_FALSE(IsRelativePath("\\pics"));
    // Empty and null are not relative, so a FALSE result does not prove that a path is absolute.
    EXPECT_FALSE(IsRelativePath(""));
    EXPECT_FALSE(IsRelativePath(nullptr));
    char letter = 0;
    EXPECT_TRUE(IsDriveRoot("/", &letter));
    EXPECT_EQ(letter, '/');
    EXPECT_FALSE(IsDriveRoot("/a"));
    EXPECT_FALSE(IsDriveAvailable('C'));
}

TEST(Paths, SplitPathParts)
{
    CString folder = "x", name = "y";
    EXPECT_TRUE(SplitPathParts("/data/x.db", &folder, &name));
    EXPECT_STREQ(folder, "/data");
    EXPECT_STREQ(name, "x.db");
    // A file directly in the root gives "/" as its folder, which keeps it apart from a bare name,
    // whose folder is empty.
    EXPECT_TRUE(SplitPathParts("/x.db", &folder, &name));
    EXPECT_STREQ(folder, "/");
    EXPECT_TRUE(SplitPathParts("x.db", &folder, &name));
    EXPECT_STREQ(folder, "");
    EXPECT_STREQ(name, "x.db");
    // Backslashes separate the parts but are not converted: the folder comes back as "old\data".
    EXPECT_TRUE(SplitPathParts("old\\data\\x.db", &folder, &name));
    EXPECT_STREQ(folder, "old\\data");
    // Failure clears both outputs, so earlier results cannot be mistaken for new ones.
    EXPECT_FALSE(SplitPathParts("", &folder, &name));
    EXPECT_TRUE(folder.IsEmpty() && name.IsEmpty());
    EXPECT_STREQ(PathFileNamePart("/a/b.txt"), "b.txt");
    EXPECT_STREQ(PathFolderPart("/a/b.txt"), "/a");
}

TEST(Paths, ExtensionsSplitAtTheLastDotOfTheFileName)
{
    CString base, extension;
    EXPECT_TRUE(SplitFileExtension("my.file.txt", &base, &extension));
    EXPECT_STREQ(base, "my.file");
    EXPECT_STREQ(extension, "txt");
    // Unlike SplitPathParts, a failed extension split leaves its outputs as they were. The dot in
    // "/my.dir" does not count, since only the file name is searched.
    base = "kept";
    EXPECT_FALSE(SplitFileExtension("/my.dir/readme", &base, &extension));
    EXPECT_STREQ(base, "kept");
    EXPECT_FALSE(SplitFileExtension("readme", &base, &extension));
    EXPECT_STREQ(ChangeFileExtension("/data/club.dat", "txt"), "/data/club.txt");
    EXPECT_STREQ(ChangeFileExtension("/v1.2/club.dat", "txt"), "/v1.2/club.txt");
    // Without an extension to replace, the result is an empty string and not the unchanged path,
    // so callers must check for it.
    EXPECT_STREQ(ChangeFileExtension("/v1.2/club", "txt"), "");
    EXPECT_STREQ(ChangeFileExtension("readme", "txt"), "");
}

TEST(Paths, FoldersAndSearchLists)
{
    EXPECT_TRUE(IsPathInFolder("/pics/a.jpg", "/pics"));
    // The match has to end at a separator; a bare prefix test would put "/pics2" inside "/pics".
    // Case counts as well, and a folder is not inside itself.
    EXPECT_FALSE(IsPathInFolder("/pics2/a.jpg", "/pics"));
    EXPECT_FALSE(IsPathInFolder("/Pics/a.jpg", "/pics"));
    EXPECT_TRUE(IsPathInFolder("/a.jpg", "/"));
    EXPECT_FALSE(IsPathInFolder("/pics", "/pics"));
    EXPECT_TRUE(IsPathInFolder("", ""));
    EXPECT_FALSE(IsPathInFolder("/x", ""));
    EXPECT_STREQ(StripFolderPrefix("/a.jpg", "/"), "a.jpg");
    // "/x" does not match, so the search moves on to "/pics" and strips that plus its slash. A
    // path under none of the folders comes back unchanged.
    EXPECT_STREQ(MakePathRelativeToSearchList("/pics/dogs/a.jpg", "/x;/pics"), "dogs/a.jpg");
    EXPECT_STREQ(MakePathRelativeToSearchList("/other/a.jpg", "/x;/pics"), "/other/a.jpg");
    EXPECT_STREQ(MakePathRelativeToSearchList("dogs/a.jpg", "/pics"), "dogs/a.jpg");
}

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter is shared by the tests of one run, which gives paths-1, paths-2 and so on.
        static int counter = 0;
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / ("paths-" + std::to_string(++counter));
        fs::create_directories(m_root);
    }
    void TearDown() override
    {
        // With an error code remove_all reports trouble without throwing, so a failed clean-up
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    void Write(const fs::path& p, const std::string& text = "x")
    {
        // An ofstream does not create folders, so the parents come first. The temporary stream
        // closes at the end of its statement, which puts the text in the file before a helper
        // looks at it.
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Passes the native bytes on unescaped; names outside the code page need VlFromNativePath
    // instead.
    CString P(const fs::path& p) { return CString(p.string().c_str()); }
    fs::path m_root;
};

TEST_F(FolderTest, ResolveInSearchList)
{
    Write(m_root / "pics" / "dogs" / "a.jpg");
    // The first folder is never created, so a hit proves that the search goes on past a missing
    // entry.
    const CString list = P(m_root / "x") + ";" + P(m_root / "pics");
    EXPECT_STREQ(ResolvePathInSearchList("dogs/a.jpg", list), P(m_root / "pics" / "dogs" / "a.jpg"));
    EXPECT_STREQ(ResolvePathInSearchList("dogs/b.jpg", list), "dogs/b.jpg");
    EXPECT_STREQ(ResolvePathInSearchList("", list), "");
}

TEST_F(FolderTest, ExistenceAndSizes)
{
    Write(m_root / "file.txt", "12345");
    Write(m_root / ".hidden", "h");
    Write(m_root / "readonly.txt", "r");
    fs::permissions(m_root / "readonly.txt", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_TRUE(FileExists(P(m_root / "file.txt")));
    EXPECT_TRUE(FileExists(P(m_root / "readonly.txt")));
    // Names that start with a dot count as absent, as do folders; a read-only file still counts as
    // present.
    EXPECT_FALSE(FileExists(P(m_root / ".hidden")));
    EXPECT_FALSE(FileExists(P(m_root)));
    EXPECT_FALSE(FileExists(P(m_root / "none")));
    EXPECT_TRUE(FolderExists(P(m_root)));
    EXPECT_FALSE(FolderExists(P(m_root / "file.txt")));
    EXPECT_FALSE(FolderExists(nullptr));
    DWORD size = 77;
    EXPECT_TRUE(QueryFileSize(P(m_root / "file.txt"), &size));
    EXPECT_EQ(size, 5u);
    size = 77;
    EXPECT_FALSE(QueryFileSize(P(m_root), &size));
    EXPECT_EQ(size, 77u);
}

TEST_F(FolderTest, FileTimesRoundTrip)
{
    Write(m_root / "t.txt");
    // A FILETIME counts steps of 100 nanoseconds, 10,000,000 to the second, so this is
    // 1,000,000,000 whole seconds after the Unix epoch. Whole seconds also survive a file system
    // that stores no fractions.
    FILETIME time = VlTicksToFileTime(kVlFileTimeUnixEpoch + 1'000'000'000ULL * 10'000'000ULL);
    ASSERT_TRUE(SetFileTimes(P(m_root / "t.txt"), time));
    FILETIME back{};
    ASSERT_TRUE(GetFileWriteTime(P(m_root / "t.txt"), &back));
    EXPECT_EQ(VlFileTimeToTicks(back), VlFileTimeToTicks(time));
    EXPECT_FALSE(GetFileWriteTime(P(m_root / "none"), &back));
    EXPECT_FALSE(FormatFileTime(time).IsEmpty());
}

TEST_F(FolderTest, ListingSkipsDotNames)
{
    Write(m_root / "data" / "a.db");
    Write(m_root / "data" / ".settings");
    fs::create_directories(m_root / "data" / "sub");
    CFileFindList list;
    // "*.*" has the Windows meaning of every name, so "sub" matches without a dot. The index
    // checks below also rely on a.db being listed before sub.
    ASSERT_TRUE(FindFilesInFolder(list, P(m_root / "data" / "*.*")));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_STREQ(list[0].cFileName, "a.db");
    EXPECT_STREQ(list[1].cFileName, "sub");
    // A failed search leaves the earlier two entries in the list, so callers must go by the return
    // value and not by the count.
    EXPECT_FALSE(FindFilesInFolder(list, P(m_root / "missing" / "*.*")));
    EXPECT_EQ(list.GetCount(), 2);
}

// Paths with names the code page lacks (Мария, 写真, Жук.jpg) travel escaped; the helpers
// split, join, change and compare them as they stand, and the results still reach the files.
TEST_F(FolderTest, HelpersKeepEscapedNamesWhole)
{
    const std::string maria = "\xD0\x9C\xD0\xB0\xD1\x80\xD0\xB8\xD1\x8F";
    const std::string photos = "\xE5\x86\x99\xE7\x9C\x9F";
    const std::string beetle = "\xD0\x96\xD1\x83\xD0\xBA";
    Write(m_root / maria / photos / (beetle + ".jpg"), "12345");
    Write(m_root / maria / photos / (beetle + ".png"));
    const CString esc = VlFromNativePath(maria);
    const CString escPhotos = VlFromNativePath(photos);
    const CString escBeetle = VlFromNativePath(beetle);
    // The escape holds the code points in hex, joined by hyphens between two 0x81 bytes: D0 96 is
    // U+0416 and becomes 416. The literal is split because \x would otherwise take the digits 416
    // as part of the same character.
    ASSERT_STREQ(escBeetle, "\x81" "416-443-43A\x81");

    // As older settings stored it, with "\\" between the names.
    const CString stored = P(m_root) + "\\" + esc + "\\" + escPhotos + "\\";
    const CString folder = NormalisePath(stored);
    EXPECT_STREQ(folder, VlFromNativePath((m_root / maria / photos).string()));
    EXPECT_TRUE(FolderExists(folder));
    const CString path = JoinPath(folder, escBeetle + ".jpg");
    EXPECT_TRUE(FileExists(path));
    DWORD size = 0;
    EXPECT_TRUE(QueryFileSize(path, &size));
    EXPECT_EQ(size, 5u);

    CString folderPart, namePart;
    ASSERT_TRUE(SplitPathParts(path, &folderPart, &namePart));
    EXPECT_STREQ(folderPart, folder);
    EXPECT_STREQ(namePart, escBeetle + ".jpg");
    CString base, extension;
    // The escape contains only hex digits, hyphens and its marks, so no dot or slash inside it can
    // mislead the splitting.
    ASSERT_TRUE(SplitFileExtension(namePart, &base, &extension));
    EXPECT_STREQ(base, escBeetle);
    EXPECT_STREQ(extension, "jpg");
    const CString png = ChangeFileExtension(path, "png");
    EXPECT_STREQ(png, JoinPath(folder, escBeetle + ".png"));
    EXPECT_TRUE(FileExists(png));
    EXPECT_TRUE(IsPathInFolder(path, folder));
    EXPECT_STREQ(StripFolderPrefix(path, folder), escBeetle + ".jpg");

    // A case change touches only the letters the code page has: the escape still reads.
    CString lower = path;
    lower.MakeLower();
    CString upper = path;
    upper.MakeUpper();
    EXPECT_EQ(lower.CompareNoCase(upper), 0);
    EXPECT_EQ(path.CompareNoCase(lower), 0);
    // Folding case does not reach inside an escape: the small letter is code point 436, not 416,
    // so the two names differ.
    EXPECT_NE(path.CompareNoCase(JoinPath(folder, VlFromNativePath("\xD0\xB6\xD1\x83\xD0\xBA.jpg"))), 0); // жук
    std::string nativeLower = (m_root / maria / photos / (beetle + ".jpg")).string();
    // Lowers ASCII letters only. The UTF-8 bytes of the other names lie outside A to Z, so the
    // beetle keeps its capital, as it must in the lowered escape.
    for (char& c : nativeLower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    EXPECT_EQ(VlToNativePath(lower.View()), nativeLower);

    // Search lists of folders and listings.
    const CString list = P(m_root / "none") + ";" + P(m_root) + "/" + esc;
    const CString relative = escPhotos + "/" + escBeetle + ".jpg";
    EXPECT_STREQ(ResolvePathInSearchList(relative, list), path);
    EXPECT_STREQ(MakePathRelativeToSearchList(path, list), relative);
    CFileFindList found;
    ASSERT_TRUE(FindFilesInFolder(found, folder + "/*.jpg"));
    ASSERT_EQ(found.GetCount(), 1);
    EXPECT_STREQ(found[0].cFileName, escBeetle + ".jpg");

    DeleteFolderTree(P(m_root) + "/" + esc);
    EXPECT_FALSE(fs::exists(m_root / maria));
}

TEST(FileFindList, CapacityGrowth)
{
    CFileFindList list;
    for (int i = 0; i < 33; ++i)
        list.Add(new WIN32_FIND_DATA{});
    // The 33rd item takes the capacity to 64 and the 65th takes it to 128.
    EXPECT_EQ(list.m_nCapacity, 64);
    for (int i = 33; i < 65; ++i)
        list.Add(new WIN32_FIND_DATA{});
    EXPECT_EQ(list.m_nCapacity, 128);
}

TEST_F(FolderTest, DeleteFolderTreeNeverFollowsLinks)
{
    Write(m_root / "outside" / "keep.txt", "precious");
    Write(m_root / "tree" / "a.txt");
    Write(m_root / "tree" / "sub" / "b.txt");
    // Both links lead out of the tree. Descending through this one would delete keep.txt, while
    // removing just the link leaves it in place.
    fs::create_directory_symlink(m_root / "outside", m_root / "tree" / "sub" / "link");
    fs::create_symlink(m_root / "outside" / "keep.txt", m_root / "tree" / "filelink");
    DeleteFolderTree(P(m_root / "tree"));
    EXPECT_FALSE(fs::exists(m_root / "tree"));
    EXPECT_TRUE(fs::exists(m_root / "outside" / "keep.txt"));
    // The text is read back because a check for existence alone would miss a file that had been
    // emptied.
    std::ifstream in(m_root / "outside" / "keep.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "precious");
}

TEST(Paths, FormatByteSize)
{
    // Kilobytes round up, so 1025 gives 2Kb and 1048575 gives 1024Kb. Megabytes round up to a
    // tenth that stops at 9: 1048577 gives 1.1Mb, but 2097151 gives 1.9Mb and not 2.0Mb. Flags
    // override the unit that the size would select, as 500 with flags 3 gives 0.1Mb.
    struct Case {
        DWORD bytes;
        int flags;
        const char* text;
    } cases[] = {{0, 0, "0 bytes"},         {1023, 0, "1023 bytes"},    {1024, 0, "1Kb"},      {1025, 0, "2Kb"},
                 {1048575, 0, "1024Kb"},    {1048576, 0, "1.0Mb"},      {1048577, 0, "1.1Mb"}, {2097151, 0, "1.9Mb"},
                 {0, 1, "0Kb"},             {500, 2, "500 bytes"},      {500, 3, "0.1Mb"},
                 {0xFFFFFFFFu, 0, "4095.9Mb"}};
    for (const Case& c : cases)
        EXPECT_STREQ(FormatByteSize(c.bytes, c.flags), c.text) << c.bytes << " " << c.flags;
}

} // namespace
