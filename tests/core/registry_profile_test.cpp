/*
 * Checks the settings store from single registry values up to the long strings, lists and maps
 * kept in profile entries, and the archiving of string maps. Each fixture test points
 * XDG_CONFIG_HOME at a new folder, reloads the store and then sets the registry root, in that
 * order, so it starts without values from other tests. The profile tests add an application object
 * and use it to look at, or damage, the raw text behind the helpers. The archive test works in
 * memory and needs no store.
 */
#include "core/storage/profile_storage.h"
#include "core/storage/registry_key.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "platform/files/registry.h"
#include "platform/windows/winapp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A private registry store per test.
class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        const char* tmp = std::getenv("VELLORY_TEST_TMP");
        ASSERT_NE(tmp, nullptr);
        std::string config = std::string(tmp) + "/core-registry-" + std::to_string(++counter);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        VlRegistryReload();
        SetRegistryRoot("Software\\Quenmar\\Vellory", HKEY_CURRENT_USER);
    }
    void TearDown() override { VlRegistryReload(); }

    // Writes a raw value under the root's sub-key "\Test".
    void SetRaw(const char* name, DWORD type, const void* data, DWORD size)
    {
        // Uses the registry calls directly, so a test can choose the type and the exact byte
        // count, such as text without its closing zero.
        HKEY key = nullptr;
        // A failed assertion ends only this helper; the calling test goes on.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quenmar\\Vellory\\Test", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
        RegCloseKey(key);
    }
};

TEST_F(RegistryStoreTest, RootIsOneObjectForTheWholeRun)
{
    const CString& a = GetRegistryRootPath();
    // The addresses are compared, not the text: each call must return the same object, so a
    // reference to it stays good.
    EXPECT_EQ(&a, &GetRegistryRootPath());
    EXPECT_STREQ(a, "Software\\Quenmar\\Vellory");
    EXPECT_EQ(GetRegistryRootKey(), HKEY_CURRENT_USER);
}

TEST_F(RegistryStoreTest, StringValuesReadBackAndWrongFormsFail)
{
    CRegistryKey key;
    ASSERT_TRUE(key.Open("\\Test", FALSE, KEY_READ | KEY_SET_VALUE));
    ASSERT_TRUE(key.SetString("Name", "Rex of Ashgrove"));
    CString value;
    EXPECT_TRUE(key.QueryString("Name", value));
    EXPECT_STREQ(value, "Rex of Ashgrove");

    // Three bytes without a closing zero still read as "abc", so the reader must end the text
    // itself.
    SetRaw("NoZero", REG_SZ, "abc", 3);
    EXPECT_TRUE(key.QueryString("NoZero", value));
    EXPECT_STREQ(value, "abc");

    value = "kept";
    // A value of zero bytes is a failure and not an empty string. Like the wrong type and the
    // missing name below, it leaves the output untouched.
    SetRaw("Empty", REG_SZ, "", 0);
    EXPECT_FALSE(key.QueryString("Empty", value));
    SetRaw("Expand", REG_EXPAND_SZ, "x\0", 2);
    EXPECT_FALSE(key.QueryString("Expand", value));
    EXPECT_FALSE(key.QueryString("Missing", value));
    EXPECT_STREQ(value, "kept");
}

TEST_F(RegistryStoreTest, QueryDwordReadsOnlyDwordValues)
{
    CRegistryKey key;
    ASSERT_TRUE(key.Open("\\Test", FALSE, KEY_READ | KEY_SET_VALUE));
    ASSERT_TRUE(key.SetDword("Count", 7));
    DWORD value = 0;
    EXPECT_TRUE(key.QueryDword("Count", value));
    EXPECT_EQ(value, 7u);

    SetRaw("Short", REG_SZ, "ab\0", 3);
    value = 99;
    EXPECT_FALSE(key.QueryDword("Short", value));
    EXPECT_EQ(value, 99u);

    int number = 0;
    // The exchange functions read when the flag is FALSE and write when it is TRUE, and accept
    // null for the status. The text value is not a DWORD, so the default 5 is used.
    ExchangeRegDword(nullptr, FALSE, key, "Short", number, 5);
    EXPECT_EQ(number, 5);
}

TEST_F(RegistryStoreTest, OpenOnlyFailsForMissingKeyAndCloseIsHarmless)
{
    CRegistryKey key;
    EXPECT_EQ(key.Close(), 0);
    // With TRUE, Open takes only an existing key and leaves the handle null on failure. With FALSE
    // it creates the key, which is why the same TRUE call succeeds two lines later.
    EXPECT_FALSE(key.Open("\\Nowhere", TRUE, KEY_READ));
    EXPECT_EQ(key.m_hKey, nullptr);
    EXPECT_TRUE(key.Open("\\Nowhere", FALSE, KEY_READ | KEY_SET_VALUE));
    EXPECT_TRUE(key.Open("\\Nowhere", TRUE, KEY_READ));
    EXPECT_EQ(key.Close(), 0);
    EXPECT_EQ(key.m_hKey, nullptr);
}

TEST_F(RegistryStoreTest, ExchangeInRangeFallsBackOutsideTheRange)
{
    CRegistryKey key;
    ASSERT_TRUE(key.Open("\\Test", FALSE, KEY_READ | KEY_SET_VALUE));
    // The range 1 to 9 includes both ends. A value outside it gives the default 4 and is not moved
    // to the nearest end: 10 gives 4, not 9. DWORD(-3) is out of range whether it is read as
    // signed or unsigned.
    struct Case {
        DWORD stored;
        int expected;
    } cases[] = {{0, 4}, {10, 4}, {1, 1}, {9, 9}, {DWORD(-3), 4}};
    for (const Case& c : cases) {
        key.SetDword("Level", c.stored);
        int value = 0;
        ExchangeRegDwordInRange(nullptr, FALSE, key, "Level", value, 1, 9, 4);
        EXPECT_EQ(value, c.expected) << c.stored;
    }
    CString text = "x";
    // A null default stands for an empty string, so the old "x" does not survive a missing value.
    ExchangeRegString(nullptr, FALSE, key, "Absent", text, nullptr);
    EXPECT_TRUE(text.IsEmpty());
    BOOL ok = TRUE;
    text = "Kennel";
    ExchangeRegString(&ok, TRUE, key, "Kennel", text, nullptr);
    EXPECT_TRUE(ok);
    text.Empty();
    ExchangeRegString(&ok, FALSE, key, "Kennel", text, "d");
    EXPECT_STREQ(text, "Kennel");
}

TEST_F(RegistryStoreTest, WindowPlacementRoundTrips)
{
    CRegistryKey key;
    ASSERT_TRUE(key.Open("\\Windows\\Main", FALSE, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE));
    CWindowPlacement saved;
    saved.m_rect = RECT{15, 25, 615, 425};
    saved.m_bIconized = TRUE;
    saved.m_bMaximized = TRUE;
    EXPECT_TRUE(SerializeWindowPlacement(saved, TRUE, key, 0));
    CString text;
    EXPECT_TRUE(key.QueryString("Rect", text));
    EXPECT_STREQ(text, "15 25 615 425");

    CWindowPlacement loaded;
    EXPECT_TRUE(SerializeWindowPlacement(loaded, FALSE, key, 0));
    EXPECT_EQ(loaded.m_rect.left, 15);
    EXPECT_EQ(loaded.m_rect.bottom, 425);
    EXPECT_TRUE(loaded.m_bIconized);
    EXPECT_TRUE(loaded.m_bMaximized);
    // Minimized without activation, restoring to maximized.
    EXPECT_EQ(ApplyWindowPlacement(loaded, nullptr, 0), 7);

    // Three numbers do not make a rectangle. All four sides return to the default 10, 10, 500, 400
    // instead of mixing stored and default ones, and the call still succeeds.
    key.SetString("Rect", "1 2 3");
    EXPECT_TRUE(SerializeWindowPlacement(loaded, FALSE, key, 0));
    EXPECT_EQ(loaded.m_rect.left, 10);
    EXPECT_EQ(loaded.m_rect.top, 10);
    EXPECT_EQ(loaded.m_rect.right, 500);
    EXPECT_EQ(loaded.m_rect.bottom, 400);

    // With 1 as the last argument only the top left corner is checked, and -1, -1 marks a corner
    // that was never stored.
    CWindowPlacement corner;
    EXPECT_TRUE(SerializeWindowPlacement(corner, FALSE, key, 1));
    EXPECT_EQ(corner.m_rect.left, -1);
    EXPECT_EQ(corner.m_rect.top, -1);
    corner.m_rect = RECT{40, 50, 0, 0};
    SerializeWindowPlacement(corner, TRUE, key, 1);
    CWindowPlacement back;
    SerializeWindowPlacement(back, FALSE, key, 1);
    EXPECT_EQ(back.m_rect.left, 40);
    EXPECT_EQ(back.m_rect.top, 50);
}

// ---- Profile storage ------------------------------------------------------------------

class ProfileStorageTest : public RegistryStoreTest {
protected:
    void SetUp() override
    {
        // The base class must run first: it gives the application a fresh store to work on.
        RegistryStoreTest::SetUp();
        m_app.SetRegistryKey("Quenmar", "Vellory");
    }
    CString Raw(const char* section, const char* entry) { return m_app.GetProfileString(section, entry, "<none>"); }
    CWinApp m_app{"Vellory"};
};

TEST_F(ProfileStorageTest, LongValueFormsAtTheirBoundaries)
{
    // Up to 80 characters the text follows its length and "b" in the entry itself. Longer text
    // leaves "length,a,2000" there and goes into numbered sections in pieces of 2000: 4500
    // characters make 2000, 2000 and 500. Empty text is stored as a bare "0".
    struct Case {
        int length;
        const char* main;
        int pieces;
    } cases[] = {{0, "0", 0}, {3, "3,b,", 0}, {80, "80,b,", 0}, {81, "81,a,2000", 1}, {2000, "2000,a,2000", 1},
                 {2001, "2001,a,2000", 2}, {4500, "4500,a,2000", 3}};
    for (const Case& c : cases) {
        CString text;
        // The alphabet repeats every 26 characters and 2000 is no multiple of 26, so the pieces
        // start with different letters (a, y, w) and a wrong order would show.
        for (int i = 0; i < c.length; ++i)
            text += static_cast<char>('a' + i % 26);
        ASSERT_TRUE(WriteProfileLongString("S", "E", text));
        const CString main = Raw("S", "E");
        if (c.length <= 80 && c.length > 0)
            EXPECT_STREQ(main, CString(c.main) + text);
        else
            EXPECT_STREQ(main, c.main);
        if (c.pieces == 3) {
            EXPECT_EQ(Raw("S_E_0", "value").GetLength(), 2000);
            EXPECT_EQ(Raw("S_E_2", "value").GetLength(), 500);
        }
        EXPECT_STREQ(GetProfileLongString("S", "E", "default"), text) << c.length;
    }
}

TEST_F(ProfileStorageTest, DamagedLongValuesGiveTheDefault)
{
    // A short value is returned even when its stated length is too big: "5,b,abc" gives "abc". A
    // zero or missing length, an unknown letter, a missing comma, or a piece size that is zero or
    // no number gives the default.
    struct Case {
        const char* stored;
        const char* expected;
    } cases[] = {{"5,b,abc", "abc"}, {"0,b,", "dflt"}, {",b,abc", "dflt"}, {"3,x,abc", "dflt"},
                 {"abc", "dflt"},     {"3,b", "dflt"},  {"9,a,0", "dflt"},   {"9,a,z", "dflt"}};
    for (const Case& c : cases) {
        m_app.WriteProfileString("S", "E", c.stored);
        EXPECT_STREQ(GetProfileLongString("S", "E", "dflt"), c.expected) << c.stored;
    }
    EXPECT_STREQ(GetProfileLongString("S", "Missing", "dflt"), "dflt");

    CString text('x', 4500);
    ASSERT_TRUE(WriteProfileLongString("S", "E", text));
    // A null entry name deletes the whole section, here the middle piece of three. The reader must
    // then give the default and not the text with a gap.
    m_app.WriteProfileString("S_E_1", nullptr, nullptr);
    EXPECT_STREQ(GetProfileLongString("S", "E", "dflt"), "dflt");
}

TEST_F(ProfileStorageTest, RewritingWithFewerPiecesIgnoresTheOldOnes)
{
    ASSERT_TRUE(WriteProfileLongString("S", "E", CString('a', 4500)));
    // 2100 characters need two pieces where the first text had three. The new length in the main
    // entry decides how much is read, so nothing of the old third piece may appear.
    ASSERT_TRUE(WriteProfileLongString("S", "E", CString('b', 2100)));
    EXPECT_STREQ(GetProfileLongString("S", "E", ""), CString('b', 2100));
}

TEST_F(ProfileStorageTest, FailedLongWriteNeverReadsAsAMixOfPieces)
{
    ASSERT_TRUE(WriteProfileLongString("S", "E", CString('a', 4500)));
    // The store refuses every change from now on, as a full disk would.
    VlRegistrySetFailPoint(VlRegistryFailPoint::BeforeRename);
    EXPECT_FALSE(WriteProfileLongString("S", "E", CString('b', 4500)));
    // The fail point is global and has to be cleared before the reload and later tests. Reloading
    // makes the read below see what reached the disk, not what was held in memory.
    VlRegistrySetFailPoint(VlRegistryFailPoint::None);
    VlRegistryReload();
    const CString read = GetProfileLongString("S", "E", "dflt");
    // The old text and the default are both acceptable; a mixture of old and new pieces is not.
    EXPECT_TRUE(read == CString('a', 4500) || read == "dflt");
}

TEST_F(ProfileStorageTest, StringListsRoundTripAndFallBack)
{
    CStringArray list, back, fallback;
    list.Add("Sable");
    // The empty item and the one with a comma show that items keep their place and their own
    // separators.
    list.Add("");
    list.Add("Blue, merle");
    ASSERT_TRUE(WriteProfileStringList("Lists", "Colours", list));
    GetProfileStringList("Lists", "Colours", nullptr, back, 3);
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_STREQ(back[2], "Blue, merle");
    // A reader that takes two items keeps the first two.
    GetProfileStringList("Lists", "Colours", &fallback, back, 2);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_STREQ(back[0], "Sable");
    EXPECT_STREQ(back[1], "");

    fallback.Add("One");
    // The fallback is copied at its own size, one item, even though three were asked for. Without
    // a fallback the output is emptied, so old items never remain.
    GetProfileStringList("Lists", "Missing", &fallback, back, 3);
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_STREQ(back[0], "One");
    GetProfileStringList("Lists", "Missing", nullptr, back, 3);
    EXPECT_EQ(back.GetSize(), 0);
}

TEST_F(ProfileStorageTest, IntMapsRoundTripAndRefusePartialValues)
{
    CMapStringToPtr map, back, fallback;
    // The number travels inside the pointer value itself, so the map's pointers must not be
    // followed or freed. The -3 checks that the sign survives.
    map.SetAt("Alpha", IntMapSlot(1));
    map.SetAt("Beta", IntMapSlot(-3));
    ASSERT_TRUE(WriteProfileIntMap("MessageBoxes", "Settings", map));
    GetProfileIntMap("MessageBoxes", "Settings", nullptr, back);
    ASSERT_EQ(back.GetCount(), 2);
    void* v = nullptr;
    ASSERT_TRUE(back.Lookup("Beta", v));
    EXPECT_EQ(IntMapValue(v), -3);

    fallback.SetAt("Default", IntMapSlot(9));
    // The leading number is the count of pairs. Fewer pairs than stated, or a value that is no
    // number, gives the whole default map. Extra pairs are ignored, empty pieces are skipped, and
    // "0" is a valid empty map that does not fall back.
    struct Case {
        const char* stored;
        int count; // -1: the default map
    } cases[] = {{"3,a=1,b=2", -1}, {"1,a=x", -1}, {"1,a=5,b=6", 1}, {"0", 0}, {"x", -1}, {"2,a=1,,b=2", 2}};
    for (const Case& c : cases) {
        WriteProfileLongString("M", "E", c.stored);
        GetProfileIntMap("M", "E", &fallback, back);
        if (c.count < 0) {
            EXPECT_EQ(back.GetCount(), 1) << c.stored;
            EXPECT_TRUE(back.Lookup("Default", v)) << c.stored;
        } else {
            EXPECT_EQ(back.GetCount(), c.count) << c.stored;
        }
    }
    WriteProfileLongString("M", "E", "1,a=5,b=6");
    GetProfileIntMap("M", "E", nullptr, back);
    ASSERT_TRUE(back.Lookup("a", v));
    EXPECT_EQ(IntMapValue(v), 5);
}

TEST_F(ProfileStorageTest, UnsignedTextValues)
{
    // 0xFF000000 is 4278190080, more than a signed 32-bit number holds, so both directions must
    // treat it as unsigned.
    ASSERT_TRUE(WriteProfileUIntText("Preferences", "Colour", 0xFF000000u));
    EXPECT_STREQ(Raw("Preferences", "Colour"), "4278190080");
    EXPECT_EQ(GetProfileUIntText("Preferences", "Colour", 5), 0xFF000000u);
    // Trailing characters spoil the whole value: "12x" gives the default 5, not 12.
    m_app.WriteProfileString("Preferences", "Bad", "12x");
    EXPECT_EQ(GetProfileUIntText("Preferences", "Bad", 5), 5u);
}

// Reversing twice restores the text, so this one function serves as both encoder and decoder.
CString Reverse(const char* text)
{
    CString s = text;
    s.MakeReverse();
    return s;
}

TEST(StringMapArchive, RoundTripsWithACodecAndAddsToExistingPairs)
{
    CMapStringToString map;
    map.SetAt("Sire", "Rex");
    map.SetAt("Dam", "Bella");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        SerializeStringMap(map, ar, &Reverse, &Reverse);
        // Closing flushes the archive's buffer into the file. The file position is then at the
        // end, so it has to be rewound before loading.
        ar.Close();
    }
    file.SeekToBegin();
    CMapStringToString back;
    back.SetAt("Other", "kept");
    // Loading merges into the map: "Sire" is replaced, "Dam" is added and "Other" stays, which
    // makes three pairs.
    back.SetAt("Sire", "old");
    {
        CArchive ar(&file, CArchive::load);
        SerializeStringMap(back, ar, &Reverse, &Reverse);
    }
    CString value;
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_TRUE(back.Lookup("Sire", value));
    EXPECT_STREQ(value, "Rex");
    EXPECT_TRUE(back.Lookup("Other", value));
    EXPECT_STREQ(value, "kept");
}

} // namespace
