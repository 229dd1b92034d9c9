/*
 * Tests the registry store through its Win32-style calls and through the text files behind it. The
 * fixture gives a test its own folder, and VlRegistryReload plays the part of a program restart:
 * it drops the keys in memory and invalidates open handles, so the next call reads the file again.
 * Many tests therefore write, reload, reopen the key and compare. Others write a store file by
 * hand, or set a fail point, to see what survives damage or an interrupted save. Handles have to
 * be reopened after a reload, before they are used again.
 */
#include "platform/files/registry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test gets a store folder of its own and starts from an empty store.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        const char* tmp = std::getenv("VELLORY_TEST_TMP");
        ASSERT_NE(tmp, nullptr);
        m_config = std::string(tmp) + "/registry-" + std::to_string(++counter);
        setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
        // The environment variable is set first, so that the folder is taken from it when the
        // store is next loaded.
        VlRegistryReload();
        VlRegistrySetFailPoint(VlRegistryFailPoint::None);
    }
    void TearDown() override
    {
        // The fail point outlives the test that set it, so a test stopped early by an ASSERT would
        // otherwise make the saves of the next one fail.
        VlRegistrySetFailPoint(VlRegistryFailPoint::None);
        VlRegistryReload();
    }

    // This is the file of HKEY_CURRENT_USER; the other root keys have files of their own in the
    // same folder.
    std::string StoreFile() const { return m_config + "/vellory/current-user.reg"; }

    // Binary mode keeps the bytes exactly as stored. A file that cannot be opened reads as an
    // empty string, so callers that compare two reads need a file that exists.
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteFile(const std::string& path, const std::string& content)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
    }
    std::vector<std::string> StoreFolderEntries() const
    {
        std::vector<std::string> names;
        // With an error code a folder that does not exist yet gives an empty list and no
        // exception.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_config + "/vellory", ec))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // The caller closes the handle. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value, so after a failure the test goes on with a null handle.
    static HKEY Create(HKEY parent, const char* path)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                 nullptr),
                  ERROR_SUCCESS);
        return key;
    }
    // The result includes the stored terminating zero, which is why callers compare with
    // std::string("one", 4) and not with "one". A failed query, whatever its reason, gives
    // "<missing>".
    static std::string QueryString(HKEY key, const char* name)
    {
        char buffer[256] = {};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
            return "<missing>";
        return std::string(buffer, size);
    }
    static void SetString(HKEY key, const char* name, const char* text)
    {
        // The size counts the terminating zero, so "two" is stored as 4 bytes. A failed ASSERT
        // here leaves this helper but not the test that called it.
        ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                static_cast<DWORD>(std::strlen(text) + 1)),
                  ERROR_SUCCESS);
    }

    std::string m_config;
};

TEST_F(RegistryTest, ValuesOfEveryTypeRoundTripWithWin32SizeRules)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Test\\Values");
    // The text mixes a byte above 127, quotes, a percent sign and a backslash, so it has to come
    // through the escaping of the store file unchanged.
    const char text[] = "Caf\xE9 \"quoted\" 100%\\path";
    const BYTE binary[] = {0, 1, 0, 0xFF, '\n', ' ', '%', 0};
    const DWORD number = 0xDEADBEEF;
    ASSERT_EQ(RegSetValueEx(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Bytes", 0, REG_BINARY, binary, sizeof binary), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Nothing", 0, REG_NONE, nullptr, 0), ERROR_SUCCESS);
    // A null name addresses the key's default value. An empty name reaches the same one, as the
    // query with "" further down shows.
    ASSERT_EQ(RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("default"), 8), ERROR_SUCCESS);

    // Size query without a buffer; the text's size counts its terminating zero.
    DWORD type = 0, size = 0;
    ASSERT_EQ(RegQueryValueEx(key, "Text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, sizeof text);

    // A buffer one byte short: ERROR_MORE_DATA and the size needed.
    char small[sizeof text - 1];
    size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, "Text", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, sizeof text);
    // A buffer without a size pointer is refused, because the call could not know how much it may
    // write.
    EXPECT_EQ(RegQueryValueEx(key, "Text", nullptr, &type, reinterpret_cast<BYTE*>(small), nullptr),
              ERROR_INVALID_PARAMETER);

    BYTE out[64];
    size = sizeof out;
    ASSERT_EQ(RegQueryValueEx(key, "bytes", nullptr, &type, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    ASSERT_EQ(size, sizeof binary);
    EXPECT_EQ(std::memcmp(out, binary, sizeof binary), 0);

    DWORD got = 0;
    size = 4;
    ASSERT_EQ(RegQueryValueEx(key, "NUMBER", nullptr, &type, reinterpret_cast<BYTE*>(&got), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(got, number);

    // 99 is a value the call has to overwrite: an empty value succeeds and sets the size to 0.
    size = 99;
    ASSERT_EQ(RegQueryValueEx(key, "Nothing", nullptr, &type, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_NONE);
    EXPECT_EQ(size, 0u);

    EXPECT_EQ(QueryString(key, ""), std::string("default", 8));
    EXPECT_EQ(RegQueryValueEx(key, "Absent", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);

    // The same content after a restart, read from the file.
    RegCloseKey(key);
    VlRegistryReload();
    // The whole path is spelled in another case, so this checks that lookup still ignores case
    // once the names come from the file.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\TEST\\values", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "Text"), std::string(text, sizeof text));
    size = sizeof out;
    ASSERT_EQ(RegQueryValueEx(key, "Bytes", nullptr, &type, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), size),
              std::string(reinterpret_cast<const char*>(binary), sizeof binary));
    size = 4;
    ASSERT_EQ(RegQueryValueEx(key, "Number", nullptr, &type, reinterpret_cast<BYTE*>(&got), &size), ERROR_SUCCESS);
    EXPECT_EQ(got, number);
    ASSERT_EQ(RegQueryValueEx(key, "Nothing", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_NONE);
    EXPECT_EQ(QueryString(key, nullptr), std::string("default", 8));
    RegCloseKey(key);
}

TEST_F(RegistryTest, EveryByteValueSurvivesTheStoreFileInNamesAndData)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // Bytes 1 to 255 plus a second backslash make 256 characters, more than a key name may have.
    std::string valueName = all.substr(1) + "\\"; // value names may hold anything but a zero
    // One "k", bytes 01 to 5B (91) and bytes 5D to FF (163) make 255 characters, the longest key
    // name accepted: 256 are refused in HandleAndAccessErrors.
    std::string keyName = "k" + all.substr(1, 0x5B) + all.substr(0x5D); // key names: no zero, no "\"
    HKEY key = Create(HKEY_LOCAL_MACHINE, keyName.c_str());
    // The type is a made-up number, to show that the store keeps the type as given even when it is
    // none of the known ones.
    ASSERT_EQ(RegSetValueEx(key, valueName.c_str(), 0, 0x12345678, reinterpret_cast<const BYTE*>(all.data()), 256),
              ERROR_SUCCESS);
    RegCloseKey(key);
    VlRegistryReload();

    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyName.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    // The name needs 257 bytes with its zero and the data 256, so 300 holds either.
    char name[300];
    DWORD nameLength = sizeof name, type = 0, size = 300;
    BYTE data[300];
    ASSERT_EQ(RegEnumValue(key, 0, name, &nameLength, nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(name, nameLength), valueName);
    EXPECT_EQ(type, 0x12345678u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), all);
    RegCloseKey(key);
}

TEST_F(RegistryTest, KeysAreCaseInsensitiveAndKeepTheirFirstSpelling)
{
    HKEY a = Create(HKEY_CURRENT_USER, "Software\\MixedCase");
    DWORD disposition = 0;
    HKEY b = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\mixedcase", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &b,
                             &disposition),
              ERROR_SUCCESS);
    // The second spelling finds the existing key and creates none, so a and b are two handles to
    // one key.
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    SetString(a, "Name", "one");
    EXPECT_EQ(QueryString(b, "NAME"), std::string("one", 4));
    SetString(b, "NAME", "two"); // same value, new spelling of its name
    DWORD count = 0;
    // A count of 1 shows that writing "NAME" replaced "Name" and added no second value.
    ASSERT_EQ(RegQueryInfoKey(a, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                              nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(count, 1u);

    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "software", &software), ERROR_SUCCESS);
    char name[64];
    DWORD length = sizeof name;
    ASSERT_EQ(RegEnumKeyEx(software, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "MixedCase");
    // The length returned leaves out the terminating zero, unlike the size on the way in, which
    // has to include room for it.
    EXPECT_EQ(length, 9u);
    // Doubled, leading and trailing separators name the same key.
    HKEY c = nullptr;
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "\\Software\\\\MIXEDCASE\\", &c), ERROR_SUCCESS);
    RegCloseKey(c);
    RegCloseKey(software);
    RegCloseKey(a);
    RegCloseKey(b);
}

TEST_F(RegistryTest, EnumerationIsInCaseInsensitiveNameOrderWithWin32BufferRules)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Order");
    // The names are added out of order and in mixed case. Plain byte order would put "Delta"
    // before "beta"; the expected order ignores case.
    for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2", "Delta"}) {
        HKEY sub = Create(key, name);
        RegCloseKey(sub);
        SetString(key, name, name);
    }
    std::vector<std::string> keys, values;
    char name[64];
    DWORD length = 0;
    for (DWORD i = 0;; ++i) {
        // The length is both input and output, so it has to be set again for every call. After
        // "beta" it holds 4, which would be too small for "Delta".
        length = sizeof name;
        LONG rc = RegEnumKeyEx(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(rc, ERROR_SUCCESS);
        keys.push_back(name);
    }
    for (DWORD i = 0;; ++i) {
        length = sizeof name;
        DWORD size = 0;
        LONG rc = RegEnumValue(key, i, name, &length, nullptr, nullptr, nullptr, &size);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(rc, ERROR_SUCCESS);
        // Values were stored with their own name as text, so the size reported without a data
        // buffer must be the name's length plus its zero.
        EXPECT_EQ(size, std::strlen(name) + 1);
        values.push_back(name);
    }
    const std::vector<std::string> expected = {"Alpha", "ALPHA2", "beta", "Delta", "gamma"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(values, expected);

    // A name buffer without room for the terminating zero.
    length = 5;
    EXPECT_EQ(RegEnumKeyEx(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    // "Alpha" has 5 characters, so 6 is the smallest size that works and 5 gives ERROR_MORE_DATA.
    length = 6;
    EXPECT_EQ(RegEnumKeyEx(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // A data buffer too small reports the size needed.
    BYTE data[2];
    DWORD size = sizeof data;
    length = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 0, name, &length, nullptr, nullptr, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);

    DWORD subKeys = 0, maxKey = 0, valueCount = 0, maxName = 0, maxData = 0;
    ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, &maxKey, nullptr, &valueCount, &maxName,
                              &maxData, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 5u);
    // Name lengths are counted without the zero and data sizes with it: "ALPHA2" gives 6 as a name
    // and 7 as data.
    EXPECT_EQ(maxKey, 6u);
    EXPECT_EQ(valueCount, 5u);
    EXPECT_EQ(maxName, 6u);
    EXPECT_EQ(maxData, 7u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeleteSemantics)
{
    HKEY parent = Create(HKEY_CURRENT_USER, "Del\\Parent");
    HKEY child = Create(parent, "Child");
    SetString(child, "v", "x");

    // RegDeleteKey takes only a key without sub-keys; the same call succeeds further down, once
    // Child is gone.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Del\\Parent"), ERROR_ACCESS_DENIED); // has a sub-key
    EXPECT_EQ(RegDeleteKey(parent, "Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(parent, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteValue(child, "nope"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(child, "V"), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(child, "v"), "<missing>");

    EXPECT_EQ(RegDeleteKey(parent, "CHILD"), ERROR_SUCCESS);
    // The handle to the deleted key no longer works, but still closes.
    EXPECT_EQ(RegSetValueEx(child, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("y"), 2), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(child), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Del\\Parent"), ERROR_SUCCESS);
    HKEY again = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Del\\Parent", 0, KEY_READ, &again), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(again, nullptr);
    RegCloseKey(parent);

    // A whole tree goes at once; the root keys themselves never do.
    HKEY deep = Create(HKEY_CURRENT_USER, "Tree\\A\\B\\C");
    RegCloseKey(deep);
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "tree"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Tree", &again), ERROR_FILE_NOT_FOUND);
    // An empty path names the root key itself, which cannot be deleted.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);

    VlRegistryReload();
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Del\\Parent", &again), ERROR_FILE_NOT_FOUND);
    // Deleting Del\Parent leaves Del in place: a parent that becomes empty is not removed with its
    // last sub-key.
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Del", &again), ERROR_SUCCESS);
    RegCloseKey(again);
}

TEST_F(RegistryTest, HandleAndAccessErrors)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Access");
    RegCloseKey(key);
    HKEY readOnly = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Access", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(readOnly, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_ACCESS_DENIED);
    // The key has no value "v", yet the answer is access denied and not "not found", so the rights
    // of the handle are checked before the name.
    EXPECT_EQ(RegDeleteValue(readOnly, "v"), ERROR_ACCESS_DENIED);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyEx(readOnly, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              ERROR_ACCESS_DENIED);
    RegCloseKey(readOnly);

    HKEY bogus = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x7777));
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(bogus, "v", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(bogus), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
    // Closing a root key succeeds and leaves it usable; the next lines go on using it.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    // No data together with a size of 3 is refused, whereas no data with size 0 stores an empty
    // value.
    EXPECT_EQ(RegSetValueEx(HKEY_CURRENT_USER, "v", 0, REG_BINARY, nullptr, 3), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, std::string(256, 'x').c_str(), &sub), ERROR_INVALID_PARAMETER);

    // A restart invalidates handles from before it.
    key = Create(HKEY_CURRENT_USER, "Access");
    VlRegistryReload();
    // The key itself was saved and could be opened again; it is the old handle that has become
    // invalid.
    EXPECT_EQ(RegQueryValueEx(key, "v", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, RootsAreSeparateFiles)
{
    SetString(HKEY_CURRENT_USER, "Where", "user");
    SetString(HKEY_LOCAL_MACHINE, "Where", "machine");
    SetString(HKEY_CLASSES_ROOT, "Where", "classes");
    // Without the reload the answers below could come from memory and would say nothing about the
    // files.
    VlRegistryReload();
    EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "where"), std::string("user", 5));
    EXPECT_EQ(QueryString(HKEY_LOCAL_MACHINE, "where"), std::string("machine", 8));
    EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, "where"), std::string("classes", 8));
    EXPECT_EQ(VlRegistryStoreFolder(), m_config + "/vellory");
    auto entries = StoreFolderEntries();
    // One file for each of the three roots, and no temporary file left behind by the saves.
    EXPECT_EQ(entries.size(), 3u);
}

// The store is saved through a private temporary file and a rename: the file keeps the
// permissions it had, and a store made for the first time gets the user's default.
TEST_F(RegistryTest, SavingTheStoreKeepsItsPermissions)
{
    // The mask is fixed so that the expected mode does not depend on the user running the test:
    // 0666 without 022 is 0644.
    const mode_t oldMask = ::umask(022);
    SetString(HKEY_CURRENT_USER, "First", "1");
    struct stat st {};
    ASSERT_EQ(::stat(StoreFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u) << std::oct << (st.st_mode & 07777);

    // A new file made under mask 022 would have 0644, which is none of these modes, so a save that
    // did not carry the old permissions over would fail in every round.
    for (const mode_t mode : {mode_t(0640), mode_t(0600), mode_t(0664)}) {
        ASSERT_EQ(::chmod(StoreFile().c_str(), mode), 0);
        SetString(HKEY_CURRENT_USER, "Next", "2");
        ASSERT_EQ(::stat(StoreFile().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << (st.st_mode & 07777);
    }
    ::umask(oldMask);
}

TEST_F(RegistryTest, AnEmptyKeyPersists)
{
    // Neither key has a value, so the file has to record the key itself and not merely the keys
    // that hold something.
    HKEY key = Create(HKEY_CURRENT_USER, "Empty\\Leaf");
    RegCloseKey(key);
    VlRegistryReload();
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "empty\\leaf", &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ACrashBetweenWritingAndRenamingKeepsTheOldStore)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Crash");
    SetString(key, "Value", "old");
    std::string before = ReadFile(StoreFile());

    // Stops the save after the temporary file is written and before it takes the place of the
    // store, as a crash at that moment would.
    VlRegistrySetFailPoint(VlRegistryFailPoint::BeforeRename);
    EXPECT_EQ(RegSetValueEx(key, "Value", 0, REG_SZ, reinterpret_cast<const BYTE*>("new"), 4), ERROR_WRITE_FAULT);
    // The complete new content sits in a temporary file beside the untouched store.
    EXPECT_EQ(ReadFile(StoreFile()), before);
    std::string temporary;
    for (const std::string& name : StoreFolderEntries())
        if (name.rfind("current-user.reg.tmp.", 0) == 0)
            temporary = name;
    ASSERT_FALSE(temporary.empty());
    // The file spells the terminating zero as %00, so finding it after "new" shows that the value
    // was written to its end.
    EXPECT_NE(ReadFile(m_config + "/vellory/" + temporary).find("=new%00"), std::string::npos);

    // The "restarted" program reads the old store and ignores the leftover.
    VlRegistrySetFailPoint(VlRegistryFailPoint::None);
    VlRegistryReload();
    // The reload made the old handle invalid, so the key is opened again before it is read.
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Crash", &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "Value"), std::string("old", 4));
    // The next save goes through as usual.
    SetString(key, "Value", "newer");
    RegCloseKey(key);
    VlRegistryReload();
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Crash", &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "Value"), std::string("newer", 6));
    RegCloseKey(key);

    // A leftover from long ago is cleared when the store is next read; a recent one may
    // belong to another process's save in progress and stays.
    std::string leftover = m_config + "/vellory/" + temporary;
    ASSERT_TRUE(std::filesystem::exists(leftover));
    VlRegistryReload();
    // The store is loaded on first use, so this query is what triggers the clearing; its result
    // does not matter.
    QueryString(HKEY_CURRENT_USER, "x");
    EXPECT_TRUE(std::filesystem::exists(leftover));
    // Age is judged by the file's modification time, so setting it back one hour stands in for
    // waiting.
    std::filesystem::last_write_time(leftover,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    VlRegistryReload();
    QueryString(HKEY_CURRENT_USER, "x");
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST_F(RegistryTest, ABatchWritesTheFileOnceWhenItEnds)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Batch");
    SetString(key, "First", "1");
    const std::string before = ReadFile(StoreFile());
    {
        // Batches nest. The end of the inner one writes nothing, and its changes go out together
        // with those of the outer one.
        VlRegistryBatch outer;
        SetString(key, "First", "one");
        {
            VlRegistryBatch inner;
            SetString(key, "Second", "two");
        }
        // Nothing reaches the file until the outermost batch ends, but reads see it all.
        EXPECT_EQ(ReadFile(StoreFile()), before);
        EXPECT_EQ(QueryString(key, "Second"), std::string("two", 4));
    }
    EXPECT_NE(ReadFile(StoreFile()).find("=one%00"), std::string::npos);
    RegCloseKey(key);
    VlRegistryReload();
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Batch", &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "First"), std::string("one", 4));
    EXPECT_EQ(QueryString(key, "Second"), std::string("two", 4));

    // A failed write at the end of a batch is reported by its end, and the store on disk
    // keeps its last good content.
    const std::string good = ReadFile(StoreFile());
    // The explicit pair is used here in place of the scoped object because the test needs the
    // result of VlRegistryEndBatch.
    VlRegistryBeginBatch();
    // This succeeds although the text is lost in the end, since inside a batch a write changes
    // only the memory; the fail point set next acts on the save in VlRegistryEndBatch.
    SetString(key, "First", "lost");
    VlRegistrySetFailPoint(VlRegistryFailPoint::BeforeRename);
    EXPECT_FALSE(VlRegistryEndBatch());
    VlRegistrySetFailPoint(VlRegistryFailPoint::None);
    EXPECT_EQ(ReadFile(StoreFile()), good);
    // An end without a beginning changes nothing.
    EXPECT_TRUE(VlRegistryEndBatch());
    RegCloseKey(key);
}

TEST_F(RegistryTest, ADamagedStoreLoadsWhatItCanAndKeepsACopy)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Good");
    SetString(key, "A", "1");
    SetString(key, "B", "2");
    RegCloseKey(key);
    key = Create(HKEY_CURRENT_USER, "Other");
    SetString(key, "C", "3");
    RegCloseKey(key);
    std::string intact = ReadFile(StoreFile());
    // Drops the loaded store, so that later calls work from the files written below and not from
    // memory.
    VlRegistryReload();

    struct Case {
        const char* what;
        std::string content;
        const char* survivor; // a value of "Good" that must still read, or null
        const char* survivorText;
    };
    // Keeping 2 characters from "=3%00" leaves "=3", so the last value lacks its zero and the END
    // line is missing as well.
    std::string cut = intact.substr(0, intact.find("=3%00") + 2); // cut short inside the last value
    std::string mangled = intact;
    // The replacement has the same 6 characters in length and damages only the type field, so the
    // lines around it stay intact.
    mangled.replace(mangled.find("V 1 =B"), 6, "V x =B"); // one bad record among good ones
    // After the header a K line opens a key, and the V lines below it carry type, name and data of
    // its values; END closes the file. Every row breaks some of this. In "bad escape" %0 is cut
    // off and %ZZ is not hexadecimal, so value A is damaged and B must survive.
    const Case cases[] = {
        {"cut short", cut, "B", "2"},
        {"bad record", mangled, "A", "1"},
        {"bad escape", "VELLORY-REGISTRY 1\nK =Good\nV 1 =A =1%0\nV 1 =B =2%00\nK =Bad%ZZ\nV 1 =C =3%00\nEND\n", "B",
         "2"},
        {"no header, stray lines", "garbage\n\nK =Good\nV 1 =A\nV 1 =B =2%00\nwhatever\xFF\n", "B", "2"},
        {"binary noise", std::string("\0\x01\x02\n\xFF\xFE", 6), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(StoreFile(), c.content);
        VlRegistryReload();
        DWORD subKeys = 99;
        ASSERT_EQ(RegQueryInfoKey(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr),
                  ERROR_SUCCESS); // loads the store
        HKEY good = nullptr;
        if (c.survivor) {
            ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Good", &good), ERROR_SUCCESS);
            EXPECT_EQ(QueryString(good, c.survivor), std::string(c.survivorText, 2));
            RegCloseKey(good);
        }
        // The damaged file is kept as found before anything overwrites it.
        bool copied = false;
        // The content is compared too, because copies from earlier rows are still in the folder
        // and a matching name alone would prove nothing.
        for (const std::string& name : StoreFolderEntries())
            if (name.rfind("current-user.reg.damaged-", 0) == 0 && ReadFile(m_config + "/vellory/" + name) == c.content)
                copied = true;
        EXPECT_TRUE(copied);
        // And the store stays usable.
        SetString(HKEY_CURRENT_USER, "After", "ok");
    }

    // Each good case kept everything it could reach.
    WriteFile(StoreFile(), mangled);
    VlRegistryReload();
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Good", &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "A"), std::string("1", 2));
    // Only the damaged record is lost: A before it and the key Other after it still load.
    EXPECT_EQ(QueryString(key, "B"), "<missing>");
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Other", &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "C"), std::string("3", 2));
    RegCloseKey(key);
}

TEST_F(RegistryTest, AnIntactStoreIsNotReportedDamaged)
{
    SetString(HKEY_CURRENT_USER, "x", "y");
    VlRegistryReload();
    EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "x"), std::string("y", 2));
    // The part ".damaged" marks the copies made of a broken store, so none may appear for a file
    // the store wrote itself.
    for (const std::string& name : StoreFolderEntries())
        EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
}

// A path of `depth` keys, each named `name`.
std::string DeepPath(int depth, const char* name)
{
    std::string path;
    for (int i = 0; i < depth; ++i) {
        // The separator goes between names, not before the first, so DeepPath(3, "d") is d\d\d and
        // depth 0 gives an empty path.
        if (i)
            path += '\\';
        path += name;
    }
    return path;
}

TEST_F(RegistryTest, KeysNestAtMostFiveHundredTwelveDeep)
{
    const std::string deepest = DeepPath(512, "d");
    HKEY key = Create(HKEY_CURRENT_USER, deepest.c_str());
    SetString(key, "At", "512");
    // One more level, from the root or through the deepest key's handle, is refused.
    HKEY refused = nullptr;
    EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, DeepPath(513, "d").c_str(), &refused), ERROR_INVALID_PARAMETER);
    // Through the handle the path is one name long, so the limit has to count the levels above the
    // handle too: 512 + 1 is refused.
    EXPECT_EQ(RegCreateKey(key, "more", &refused), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(refused, nullptr);
    RegCloseKey(key);

    // The deepest key survives the file; a line one level deeper is damage, refused whole.
    const std::string saved = ReadFile(StoreFile());
    const std::string tooDeep = "K =" + DeepPath(513, "x") + "\nV 1 =At =513%00\n";
    std::string content = saved;
    // The line goes in before END, so that the file is well formed except for its depth.
    content.insert(content.find("END\n"), tooDeep);
    WriteFile(StoreFile(), content);
    VlRegistryReload();
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, deepest.c_str(), &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "At"), std::string("512", 4));
    RegCloseKey(key);
    // The first level, x, must not exist either: a path that is too deep is dropped as a whole and
    // not cut to 512 levels.
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "x", &key), ERROR_FILE_NOT_FOUND);
    bool copied = false;
    for (const std::string& name : StoreFolderEntries())
        copied = copied || name.rfind("current-user.reg.damaged-", 0) == 0;
    EXPECT_TRUE(copied);
}

// A 200 KB line of 100,000 nested names: once enough to overflow the stack on save, on
// reload and at exit; a 40 KB one made one save write 400 MB.
TEST_F(RegistryTest, AHugelyDeepKeyInTheFileIsRefusedAndTheRestStaysUsable)
{
    // No save has run yet in this test, so the folder has to be made before a file can be written
    // there.
    std::filesystem::create_directories(m_config + "/vellory");
    for (int depth : {20'000, 100'000}) {
        SCOPED_TRACE(depth);
        const std::string content = "VELLORY-REGISTRY 1\nK =" + DeepPath(depth, "a") +
                                    "\nV 1 =Lost =1%00\nK =Good\nV 1 =Kept =2%00\nEND\n";
        WriteFile(StoreFile(), content);
        VlRegistryReload();
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Good", &key), ERROR_SUCCESS);
        EXPECT_EQ(QueryString(key, "Kept"), std::string("2", 2));
        SetString(key, "New", "3"); // a save
        RegCloseKey(key);
        // The saved file holds just Good and its two values. Had any large part of the deep path
        // stayed in memory, it would have been written back and gone far past 200 bytes.
        EXPECT_LT(ReadFile(StoreFile()).size(), 200u);
        EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "a", &key), ERROR_FILE_NOT_FOUND);
        VlRegistryReload();
        ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Good", &key), ERROR_SUCCESS);
        EXPECT_EQ(QueryString(key, "New"), std::string("3", 2));
        RegCloseKey(key);
    }
}

// Deep trees that the store itself made save, reload, delete and go away at exit.
TEST_F(RegistryTest, ADeepTreeSavesReloadsAndDeletes)
{
    {
        VlRegistryBatch batch; // one save for the lot
        for (const char* branch : {"Deep1\\", "Deep2\\"}) {
            // The branch name is one level and DeepPath adds 511, which makes exactly the 512
            // allowed.
            HKEY key = Create(HKEY_CURRENT_USER, (branch + DeepPath(511, "n")).c_str());
            SetString(key, "Leaf", "y");
            RegCloseKey(key);
        }
    }
    VlRegistryReload();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, ("Deep1\\" + DeepPath(511, "N")).c_str(), &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "Leaf"), std::string("y", 2));
    // A handle deep inside a deleted tree answers that its key is gone.
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Deep1"), ERROR_SUCCESS);
    // The tree was deleted from its top, yet the handle 511 levels below has to learn of it, so
    // the deletion marks the keys inside as well.
    EXPECT_EQ(RegQueryValueEx(key, "Leaf", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    RegCloseKey(key);
    VlRegistryReload();
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Deep1", &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, ("Deep2\\" + DeepPath(511, "n")).c_str(), &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

// Names no call can reach: a key named with a zero opened its own parent, one with "\"
// could never be opened, and a value name with a zero could never be asked for.
TEST_F(RegistryTest, NamesWithAZeroOrABackslashInTheFileAreRefused)
{
    // %00 stands for a zero byte and %5C for a backslash. The escapes themselves are valid, so the
    // refusal has to look at the decoded name.
    const char* const badLines[] = {
        "K =Good\\%00\nV 1 =In =1%00\n",
        "K =Good\\a%00b\n",
        "K =Good\\a%5Cb\n",
        "K =Good\\%5C\n",
        "K =%00\n",
    };
    std::filesystem::create_directories(m_config + "/vellory");
    for (const char* bad : badLines) {
        SCOPED_TRACE(bad);
        WriteFile(StoreFile(), std::string("VELLORY-REGISTRY 1\nK =Good\nV 1 =Kept =2%00\n") + bad +
                                   "K =Other\nV 1 =Also =3%00\nEND\n");
        VlRegistryReload();
        DWORD subKeys = 99;
        ASSERT_EQ(RegQueryInfoKey(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr),
                  ERROR_SUCCESS);
        // Good and Other are the only two keys expected, so the refused line added none at the top
        // level.
        EXPECT_EQ(subKeys, 2u);
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Good", &key), ERROR_SUCCESS);
        subKeys = 99;
        DWORD values = 99;
        ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                                  nullptr, nullptr, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(subKeys, 0u);
        // In the first row a value follows the refused key line. A count of 1 shows that it was
        // dropped too and did not end up in Good, the key opened before it.
        EXPECT_EQ(values, 1u);
        EXPECT_EQ(QueryString(key, "Kept"), std::string("2", 2));
        RegCloseKey(key);
        ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Other", &key), ERROR_SUCCESS);
        EXPECT_EQ(QueryString(key, "Also"), std::string("3", 2));
        RegCloseKey(key);
    }
    // Here the value name holds the zero, at its start or in the middle. The key stays, and the
    // one record is left out.
    for (const char* badValue : {"V 1 =%00 =1%00\n", "V 1 =a%00b =1%00\n"}) {
        SCOPED_TRACE(badValue);
        WriteFile(StoreFile(), std::string("VELLORY-REGISTRY 1\nK =Good\nV 1 =Kept =2%00\n") + badValue + "END\n");
        VlRegistryReload();
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Good", &key), ERROR_SUCCESS);
        DWORD values = 99;
        ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                                  nullptr, nullptr, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(values, 1u);
        EXPECT_EQ(QueryString(key, "Kept"), std::string("2", 2));
        RegCloseKey(key);
    }
}

} // namespace
