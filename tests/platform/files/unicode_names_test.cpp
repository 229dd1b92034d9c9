// Files and folders whose names Windows-1252 cannot spell, reached through the program's
// own file calls: the names come from the system (as a listing or a dialog gives them),
// travel as the program's text and lead back to the same files.
#include "platform/base/path_escape.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "platform/files/registry.h"
#include "platform/files/safe_files.h"
#include "platform/files/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Script {
    const char* label;
    std::string folder; // UTF-8 (or raw bytes) as on disk
    std::string file;
    std::string renamed;
};

const Script kScripts[] = {
    {"Cyrillic", "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B", // Документы
     "\xD0\x96\xD1\x83\xD0\xBA.jpg", "\xD0\x96\xD1\x83\xD0\xBA 2.jpg"},                      // Жук.jpg
    {"Greek", "\xCE\xA6\xCF\x89\xCF\x84\xCE\xBF", // Φωτο
     "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1.db", "\xCE\xB1.db"},
    {"CJK", "\xE5\x86\x99\xE7\x9C\x9F",                                   // 写真
     "\xE7\x8A\xAC\xE3\x81\xAE\xE8\xA8\x98\xE9\x8C\xB2.vdb", "\xE7\x8A\xAC.vdb"}, // 犬の記録.vdb, 犬.vdb
    {"emoji", "\xF0\x9F\x90\x95 Dogs", "\xF0\x9F\x90\x95.txt", "Caf\xC3\xA9 \xF0\x9F\x90\x88.txt"},
    {"not UTF-8", "raw \xFF\xFE", "\xE9t\xE9.txt", "x\xC0\xAF.txt"},
};

std::string Text(const CString& s) { return s.StdString(); }

// The program's text for a name on disk, as a listing would give it.
CString FromSystem(const std::string& bytes) { return VlFromNativePath(bytes); }

class UnicodeNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* root = std::getenv("VELLORY_TEST_TMP");
        ASSERT_NE(root, nullptr);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::string(root) + "/" + info->test_suite_name() + "_" + info->name();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    static void WriteRaw(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadRaw(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The names in a folder, as the program lists them (dots left out).
    static std::vector<std::string> Listed(const CString& folder)
    {
        std::vector<std::string> names;
        CFileFind find;
        BOOL more = find.FindFile(folder + "/*.*");
        while (more) {
            more = find.FindNextFile();
            if (!find.IsDots())
                names.push_back(Text(find.GetFileName()));
        }
        return names;
    }
    static std::string ReadWhole(const CString& path)
    {
        CFile file;
        if (!file.Open(path, CFile::modeRead))
            return "<cannot open>";
        std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    std::string m_dir;
};

TEST_F(UnicodeNamesTest, FoldersAndFilesAreCreatedListedOpenedSavedRenamedAndDeleted)
{
    for (const Script& s : kScripts) {
        SCOPED_TRACE(s.label);
        const CString base = FromSystem(m_dir);
        ASSERT_FALSE(vl::HasPathEscape(base.View()));

        // A folder made by the program from a name a dialog gave it.
        const CString folder = base + "/" + FromSystem(s.folder);
        ASSERT_TRUE(vl::HasPathEscape(folder.View()));
        ASSERT_TRUE(CreateDirectory(folder));
        EXPECT_TRUE(fs::is_directory(m_dir + "/" + s.folder));
        EXPECT_EQ(GetFileAttributes(folder) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);

        // Listed by the program: the listed name is the escaped one, and leads back.
        const std::vector<std::string> top = Listed(base);
        ASSERT_EQ(top.size(), 1u);
        EXPECT_EQ(top[0], Text(FromSystem(s.folder)));

        // Saved under the listed folder's name: the file on disk has the exact bytes.
        const CString listedFolder = base + "/" + CString(top[0].c_str());
        const CString file = listedFolder + "/" + FromSystem(s.file);
        {
            CFile out(file, CFile::modeCreate | CFile::modeWrite);
            out.Write("record", 6);
            EXPECT_EQ(Text(out.GetFilePath()), Text(file));
            EXPECT_EQ(Text(out.GetFileName()), Text(FromSystem(s.file)));
            out.Close();
        }
        EXPECT_EQ(ReadRaw(m_dir + "/" + s.folder + "/" + s.file), "record");

        // A file another program left there is listed and opened.
        WriteRaw(m_dir + "/" + s.folder + "/" + s.renamed + ".old", "theirs");
        std::vector<std::string> inside = Listed(listedFolder);
        std::sort(inside.begin(), inside.end());
        std::vector<std::string> expected{Text(FromSystem(s.file)), Text(FromSystem(s.renamed + ".old"))};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(inside, expected);
        EXPECT_EQ(ReadWhole(listedFolder + "/" + FromSystem(s.renamed + ".old")), "theirs");
        WIN32_FIND_DATA data;
        HANDLE h = FindFirstFile(file, &data);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(std::string(data.cFileName), Text(FromSystem(s.file)));
        EXPECT_EQ(data.nFileSizeLow, 6u);
        FindClose(h);

        CFileStatus status;
        ASSERT_TRUE(CFile::GetStatus(file, status));
        EXPECT_EQ(std::string(status.m_szFullName), Text(file));
        EXPECT_EQ(status.m_size, 6u);
        char full[1024];
        char* namePart = nullptr;
        ASSERT_GT(GetFullPathName(file, sizeof full, full, &namePart), 0u);
        EXPECT_EQ(std::string(full), Text(file));
        ASSERT_NE(namePart, nullptr);
        EXPECT_EQ(std::string(namePart), Text(FromSystem(s.file)));

        // Saved again by replacing: written beside, then renamed over.
        const CString temp = listedFolder + "/" + FromSystem(s.file + ".new");
        {
            CFile out(temp, CFile::modeCreate | CFile::modeWrite);
            out.Write("record 2", 8);
        }
        ASSERT_TRUE(VlReplaceFileByRename(temp, file));
        EXPECT_EQ(ReadWhole(file), "record 2");

        // Renamed and copied to other names the code page lacks.
        const CString renamed = listedFolder + "/" + FromSystem(s.renamed);
        CFile::Rename(file, renamed);
        EXPECT_FALSE(fs::exists(m_dir + "/" + s.folder + "/" + s.file));
        EXPECT_EQ(ReadRaw(m_dir + "/" + s.folder + "/" + s.renamed), "record 2");
        ASSERT_TRUE(CopyFile(renamed, file, TRUE));
        EXPECT_EQ(ReadRaw(m_dir + "/" + s.folder + "/" + s.file), "record 2");

        // Deleted, and the folder with them.
        EXPECT_TRUE(DeleteFile(file));
        CFile::Remove(renamed);
        EXPECT_TRUE(DeleteFile(listedFolder + "/" + FromSystem(s.renamed + ".old")));
        EXPECT_EQ(GetFileAttributes(file), INVALID_FILE_ATTRIBUTES);
        const CString moved = base + "/" + FromSystem(s.folder + " moved");
        ASSERT_TRUE(MoveFile(listedFolder, moved));
        EXPECT_TRUE(fs::is_directory(m_dir + "/" + s.folder + " moved"));
        EXPECT_TRUE(RemoveDirectory(moved));
        EXPECT_TRUE(fs::is_empty(m_dir));
    }
}

// Masks match characters, not the escaped text: a mask whose letters end before a wildcard
// still matches longer names, and "?" stands for one character however it is spelled.
TEST_F(UnicodeNamesTest, MasksMatchNamesByTheirCharacters)
{
    const std::string photo = "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE"; // Фото
    const std::string photoLower = "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE"; // фото: another name here
    for (const std::string& name : {photo + "\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xB1\xD0\xBE\xD0\xBC.jpg", photo + ".png",
                                    photoLower + ".JPG", std::string("\xE7\x8A\xAC.txt"), std::string("ab.txt")})
        WriteRaw(m_dir + "/" + name, "x");
    const CString base = FromSystem(m_dir);

    auto names = [&](const CString& mask) {
        std::vector<std::string> out;
        WIN32_FIND_DATA data;
        HANDLE h = FindFirstFile(base + "/" + mask, &data);
        if (h == INVALID_HANDLE_VALUE)
            return out;
        do
            out.push_back(vl::PathToSystem(data.cFileName));
        while (FindNextFile(h, &data));
        FindClose(h);
        return out;
    };
    EXPECT_EQ(names(FromSystem(photo) + "*.jpg"),
              std::vector<std::string>{photo + "\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xB1\xD0\xBE\xD0\xBC.jpg"});
    EXPECT_EQ(names(FromSystem(photo) + ".*").size(), 1u);
    EXPECT_EQ(names("*.jpg").size(), 2u); // the extension without case: ".JPG" too
    EXPECT_EQ(names("?.txt"), std::vector<std::string>{"\xE7\x8A\xAC.txt"});
    EXPECT_EQ(names("??.txt"), std::vector<std::string>{"ab.txt"});
}

// A database file keeps the paths it refers to as archive strings; the settings keep them as
// texts. Both come back after a reload and still open the file, and the settings file itself
// lives under a configuration folder named in Cyrillic.
TEST_F(UnicodeNamesTest, StoredPathsSurviveAReloadAndStillOpenTheFile)
{
    const std::string pictureFolder = m_dir + "/\xE5\x86\x99\xE7\x9C\x9F";          // 写真
    const std::string picture = pictureFolder + "/\xF0\x9F\x90\x95 \xCE\xB1.png"; // 🐕 α.png
    fs::create_directories(pictureFolder);
    WriteRaw(picture, "picture");
    const CString picturePath = FromSystem(picture);

    // The database file, itself in a Greek-named folder.
    const std::string dbFolder = m_dir + "/\xCE\x92\xCE\xAC\xCF\x83\xCE\xB7"; // Βάση
    fs::create_directories(dbFolder);
    const CString dbPath = FromSystem(dbFolder + "/\xD0\x9F\xD0\xB5\xD1\x81.vdb"); // Пес.vdb
    {
        CFile file(dbPath, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << picturePath;
        ar.Close();
    }
    CString reread;
    {
        CFile file(dbPath, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        ar >> reread;
    }
    EXPECT_EQ(Text(reread), Text(picturePath));
    EXPECT_EQ(ReadWhole(reread), "picture");

    // The settings, in a store under a Cyrillic configuration folder.
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string keep = oldConfig ? oldConfig : "";
    // настройки
    const std::string config = m_dir + "/\xD0\xBD\xD0\xB0\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xB9\xD0\xBA\xD0\xB8";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    VlRegistryReload();
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Vellory\\Pictures", 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Last", 0, REG_SZ, reinterpret_cast<const BYTE*>(picturePath.GetString()),
                            static_cast<DWORD>(picturePath.GetLength() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(fs::is_regular_file(config + "/vellory/current-user.reg"));
    VlRegistryReload();
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Vellory\\Pictures", 0, KEY_READ, &key), ERROR_SUCCESS);
    char buffer[512] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueEx(key, "Last", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(std::string(buffer), Text(picturePath));
    EXPECT_EQ(ReadWhole(buffer), "picture");
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    VlRegistryReload();
}

// Temporary files go to the folder TMPDIR names, whatever its name; folders the program
// reads from the environment come escaped like every other path.
TEST_F(UnicodeNamesTest, TemporaryFolderAndEnvironmentPathsWorkUnderForeignNames)
{
    // Πρόσκαιρα
    const std::string temp = m_dir + "/\xCE\xA0\xCF\x81\xCF\x8C\xCF\x83\xCE\xBA\xCE\xB1\xCE\xB9\xCF\x81\xCE\xB1";
    fs::create_directories(temp);
    const char* old = std::getenv("TMPDIR");
    const std::string keep = old ? old : "";
    setenv("TMPDIR", temp.c_str(), 1);
    char buffer[1024];
    const DWORD n = GetTempPath(sizeof buffer, buffer);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(std::string(buffer), Text(FromSystem(temp + "/")));
    const CString folder = VlMakePrivateFolder(buffer, "vl-");
    ASSERT_FALSE(folder.IsEmpty());
    const CString scratch = folder + "/" + FromSystem("\xE6\x97\xA5\xE8\xAE\xB0.tmp"); // 日记.tmp
    EXPECT_TRUE(VlCreateNewFile(scratch));
    EXPECT_EQ(GetFileAttributes(scratch), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(fs::is_regular_file(vl::PathToSystem(scratch.View())));

    char env[1024];
    ASSERT_GT(GetEnvironmentVariable("TMPDIR", env, sizeof env), 0u);
    EXPECT_EQ(std::string(env), Text(FromSystem(temp)));
    EXPECT_EQ(GetFileAttributes(env) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    if (old)
        setenv("TMPDIR", keep.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

std::string g_openedUrl;
bool RecordUrl(const char* url)
{
    g_openedUrl = url;
    return true;
}

// The desktop's opener gets the file's real bytes, percent-encoded.
TEST_F(UnicodeNamesTest, ShellOpenHandsTheDesktopTheRealName)
{
    WriteRaw(m_dir + "/\xD0\x96\xD1\x83\xD0\xBA.jpg", "x");
    WriteRaw(m_dir + "/raw\xFF.txt", "x");
    VlOpenUrlProc old = VlSetOpenUrlProc(&RecordUrl);
    const CString base = FromSystem(m_dir);
    const auto opened = [&](const std::string& name) {
        g_openedUrl.clear();
        const CString path = base + "/" + FromSystem(name);
        const INT_PTR r = reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", path, nullptr, nullptr, 1));
        EXPECT_GT(r, 32);
        return g_openedUrl;
    };
    EXPECT_EQ(opened("\xD0\x96\xD1\x83\xD0\xBA.jpg"), "file://" + m_dir + "/%D0%96%D1%83%D0%BA.jpg");
    EXPECT_EQ(opened("raw\xFF.txt"), "file://" + m_dir + "/raw%FF.txt");
    VlSetOpenUrlProc(old);
}

} // namespace
