/*
 * Tests the profile calls in two forms: the CWinApp members, which keep entries under a Software
 * key in the registry store, and the global WIN.INI functions, which lay stored values over
 * defaults worked out from the locale. The fixture points the store at a new folder and pins the
 * locale variables before a test runs, because both decide what is read. Some tests call
 * VlRegistryReload between writing and reading, so that the answer has to come from the file. The
 * conversion from locale facts is tested with hand-made facts and needs no installed locale.
 */
#include "platform/files/profile.h"
#include "platform/files/registry.h"
#include "platform/windows/winapp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A private store folder and a known locale for each test; the environment is put back
// afterwards.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter is static because gtest builds a new fixture object for each test; it gives
        // profile-1, profile-2 and so on within one run.
        static int counter = 0;
        const char* tmp = std::getenv("VELLORY_TEST_TMP");
        ASSERT_NE(tmp, nullptr);
        std::string config = std::string(tmp) + "/profile-" + std::to_string(++counter);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        // The reload has to follow setenv, so that the store is next read from the new folder and
        // not from the one the previous test used.
        VlRegistryReload();
        for (const char* name : {"LC_ALL", "LC_MONETARY", "LANG"}) {
            const char* value = std::getenv(name);
            // The text is copied because a later setenv or unsetenv may invalidate the pointer
            // from getenv. A null entry records that the variable was not set, which differs from
            // set but empty.
            m_saved.emplace_back(name, value ? std::make_unique<std::string>(value) : nullptr);
        }
        SetLocale("C");
    }
    void TearDown() override
    {
        for (auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        VlRegistryReload();
    }
    // LC_ALL alone outranks the other two; they are removed so that a test which later clears
    // LC_ALL does not pick up a value from the machine's own environment.
    static void SetLocale(const char* name)
    {
        setenv("LC_ALL", name, 1);
        unsetenv("LC_MONETARY");
        unsetenv("LANG");
    }
    // Returns the value as text and checks on the way that the count leaves out the terminating
    // zero: for "ENU" it must be 3.
    static std::string Read(const char* section, const char* key, const char* def = "<default>")
    {
        char buffer[1024];
        DWORD n = GetProfileString(section, key, def, buffer, sizeof buffer);
        EXPECT_EQ(n, std::strlen(buffer));
        return buffer;
    }
    // A null key asks for the names in the section, and a null section for the section names, as
    // one run of zero-terminated strings closed by an empty one.
    static std::vector<std::string> ReadList(const char* section)
    {
        char buffer[4096];
        DWORD n = GetProfileString(section, nullptr, "", buffer, sizeof buffer);
        std::vector<std::string> names;
        // For "a\0bc\0\0" p steps from 0 to 2 to 5 and stops there on the empty string.
        for (const char* p = buffer; *p && p < buffer + n; p += std::strlen(p) + 1)
            names.emplace_back(p);
        return names;
    }
    static std::string Value(const std::vector<std::pair<std::string, std::string>>& values, const char* key)
    {
        for (const auto& [name, value] : values)
            if (name == key)
                return value;
        return "<none>";
    }

    std::vector<std::pair<const char*, std::unique_ptr<std::string>>> m_saved;
};

// ---- the application object's profile ----------------------------------------------

TEST_F(ProfileTest, TheProfileLivesUnderSoftwareRegistryKeyProfileName)
{
    CWinApp app("Breeder");
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_STREQ(AfxGetAppName(), "Breeder");
    EXPECT_STREQ(app.m_pszProfileName, "Breeder");
    EXPECT_EQ(app.m_pszRegistryKey, nullptr);

    struct Case {
        const char* key;
        const char* profile;
        const char* path;
    };
    // A null or empty profile name falls back to the application name, so the first two rows share
    // one path. The third replaces both parts, which also shows that SetRegistryKey may be called
    // again.
    const Case cases[] = {
        {"Maker", nullptr, "Software\\Maker\\Breeder\\Section"},
        {"Maker", "", "Software\\Maker\\Breeder\\Section"},
        {"Other Maker", "Custom", "Software\\Other Maker\\Custom\\Section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        app.SetRegistryKey(c.key, c.profile);
        EXPECT_STREQ(app.m_pszRegistryKey, c.key);
        ASSERT_TRUE(app.WriteProfileString("Section", "Entry", "text"));
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, c.path, 0, KEY_READ, &key), ERROR_SUCCESS);
        char data[16];
        DWORD type = 0, size = sizeof data;
        ASSERT_EQ(RegQueryValueEx(key, "Entry", nullptr, &type, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
        EXPECT_EQ(type, REG_SZ);
        EXPECT_EQ(size, 5u); // the text and its terminating zero
        RegCloseKey(key);
    }

    // The test owns both handles and closes them below. GetSectionKey creates the missing levels,
    // so New\Nested exists afterwards and can be opened relative to the application key.
    HKEY appKey = app.GetAppRegistryKey();
    HKEY sectionKey = app.GetSectionKey("New\\Nested");
    ASSERT_NE(appKey, nullptr);
    ASSERT_NE(sectionKey, nullptr);
    HKEY check = nullptr;
    EXPECT_EQ(RegOpenKey(appKey, "new\\nested", &check), ERROR_SUCCESS);
    RegCloseKey(check);
    RegCloseKey(sectionKey);
    RegCloseKey(appKey);
}

TEST_F(ProfileTest, ValuesRoundTripAndSurviveARestart)
{
    CWinApp app("Breeder");
    app.SetRegistryKey("Maker");
    // Zeros at the start, inside and at the end, together with a newline, would be lost if the
    // bytes were handled as text or written as unescaped lines.
    const BYTE blob[] = {0, 0xFF, 0, 7, '\n', 0};
    ASSERT_TRUE(app.WriteProfileString("Settings", "Name", "Caf\xE9"));
    ASSERT_TRUE(app.WriteProfileString("Settings", "Empty", ""));
    ASSERT_TRUE(app.WriteProfileInt("Settings", "Count", -5));
    ASSERT_TRUE(app.WriteProfileInt("Settings", "Big", 0x7FFFFFFF));
    ASSERT_TRUE(app.WriteProfileBinary("Settings", "Blob", blob, sizeof blob));
    ASSERT_TRUE(app.WriteProfileBinary("Settings", "NoBytes", nullptr, 0));

    VlRegistryReload();
    EXPECT_EQ(app.GetProfileString("settings", "NAME", "x"), CString("Caf\xE9"));
    EXPECT_EQ(app.GetProfileString("Settings", "Empty", "x"), CString(""));
    // The getter returns UINT, so -5 comes back as 4294967291 and needs the cast to compare as a
    // signed number.
    EXPECT_EQ(static_cast<int>(app.GetProfileInt("Settings", "Count", 0)), -5);
    EXPECT_EQ(app.GetProfileInt("Settings", "Big", 0), 0x7FFFFFFFu);
    BYTE* data = nullptr;
    UINT bytes = 99;
    ASSERT_TRUE(app.GetProfileBinary("Settings", "Blob", &data, &bytes));
    ASSERT_EQ(bytes, sizeof blob);
    EXPECT_EQ(std::memcmp(data, blob, sizeof blob), 0);
    // The caller owns the array that GetProfileBinary hands out and frees it with delete[], also
    // when it holds no bytes.
    delete[] data;
    ASSERT_TRUE(app.GetProfileBinary("Settings", "NoBytes", &data, &bytes));
    EXPECT_EQ(bytes, 0u);
    delete[] data;

    // Missing values and values of another type give the default.
    EXPECT_EQ(app.GetProfileString("Settings", "Missing", "dflt"), CString("dflt"));
    EXPECT_EQ(app.GetProfileString("Settings", "Missing"), CString(""));
    // Types are not converted: Count is a number and does not read as "-5", and Name is text and
    // gives the integer default.
    EXPECT_EQ(app.GetProfileString("Settings", "Count", "dflt"), CString("dflt"));
    EXPECT_EQ(app.GetProfileInt("Settings", "Name", 42), 42u);
    EXPECT_EQ(app.GetProfileInt("NoSuchSection", "Count", 3), 3u);
    EXPECT_FALSE(app.GetProfileBinary("Settings", "Name", &data, &bytes));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(bytes, 0u);
}

TEST_F(ProfileTest, TextsStoredWithoutTheirZeroReadWhole)
{
    CWinApp app("Breeder");
    app.SetRegistryKey("Maker");
    HKEY key = app.GetSectionKey("Raw");
    ASSERT_EQ(RegSetValueEx(key, "NoZero", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3), ERROR_SUCCESS);
    // Six bytes hold a, b, zero, c, d, zero; the text read back ends at the first zero.
    ASSERT_EQ(RegSetValueEx(key, "Inner", 0, REG_SZ, reinterpret_cast<const BYTE*>("ab\0cd"), 6), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(app.GetProfileString("Raw", "NoZero"), CString("abc"));
    EXPECT_EQ(app.GetProfileString("Raw", "Inner"), CString("ab"));
}

TEST_F(ProfileTest, NullValueDeletesTheEntryNullEntryTheSection)
{
    CWinApp app("Breeder");
    app.SetRegistryKey("Maker");
    ASSERT_TRUE(app.WriteProfileString("Sec", "A", "1"));
    ASSERT_TRUE(app.WriteProfileString("Sec", "B", "2"));
    // Sec\Sub is a key below Sec, so it shows that deleting the section takes nested sections with
    // it.
    ASSERT_TRUE(app.WriteProfileString("Sec\\Sub", "C", "3"));
    ASSERT_TRUE(app.WriteProfileString("Keep", "D", "4"));

    EXPECT_TRUE(app.WriteProfileString("Sec", "A", nullptr));
    EXPECT_EQ(app.GetProfileString("Sec", "A", "gone"), CString("gone"));
    EXPECT_EQ(app.GetProfileString("Sec", "B"), CString("2"));
    EXPECT_TRUE(app.WriteProfileString("Sec", "A", nullptr)); // already gone

    EXPECT_TRUE(app.WriteProfileString("Sec", nullptr, nullptr));
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Maker\\Breeder\\Sec", &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(app.GetProfileString("Sec\\Sub", "C", "gone"), CString("gone"));
    EXPECT_EQ(app.GetProfileString("Keep", "D"), CString("4"));
    EXPECT_TRUE(app.WriteProfileString("Sec", nullptr, nullptr)); // already gone

    // Reading never creates keys.
    EXPECT_EQ(app.GetProfileString("Unread", "X", "d"), CString("d"));
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Maker\\Breeder\\Unread", &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(ProfileTest, TheNewestApplicationObjectIsTheApplication)
{
    // This holds only if the CWinApp objects of tests that ran earlier withdrew themselves on
    // destruction.
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(AfxGetAppName(), nullptr);
    {
        CWinApp unnamed;
        EXPECT_EQ(AfxGetApp(), &unnamed);
        // Without a name the program's file name stands in.
        EXPECT_STREQ(unnamed.m_pszAppName, "vellory_platform_tests");
        EXPECT_TRUE(unnamed.IsKindOf(RUNTIME_CLASS(CWinApp)));
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

// ---- WIN.INI ------------------------------------------------------------------------

TEST_F(ProfileTest, WithoutARegionalLocaleIntlHasAmericanSettings)
{
    const std::map<std::string, std::string> expected = {
        {"sLanguage", "ENU"}, {"iCountry", "1"},   {"sCurrency", "$"},  {"sDecimal", "."},
        {"sThousand", ","},   {"iCurrency", "0"},  {"iNegCurr", "0"},   {"iDate", "0"},
        {"sShortDate", "M/d/yyyy"}, {"sDate", "/"}, {"sTime", ":"},     {"iTime", "0"},
        {"s1159", "AM"},      {"s2359", "PM"},
    };
    for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        SetLocale(locale);
        for (const auto& [key, value] : expected)
            EXPECT_EQ(Read("intl", key.c_str()), value) << key;
        EXPECT_EQ(GetProfileInt("intl", "iCountry", 44), 1u);
        EXPECT_EQ(Read("INTL", "SDECIMAL"), ".");
    }
    std::vector<std::string> keys = ReadList("intl");
    EXPECT_EQ(keys.size(), expected.size());
    EXPECT_EQ(keys.front(), "sLanguage");
    EXPECT_EQ(Read("intl", "sNoSuchKey"), "<default>");
    EXPECT_EQ(GetProfileInt("intl", "iNoSuchKey", -1), static_cast<UINT>(-1));
}

TEST_F(ProfileTest, LanguageAndCountryFollowTheLocaleName)
{
    // These hold whether or not the locale is installed here.
    struct Case {
        const char* locale;
        const char* language;
        int country;
    };
    // en_GB gives ENG and 44. xx_GB has an unknown language, so its code is XX plus the first
    // letter of the country, while GB still gives 44. en_CA has no encoding and de_AT has both an
    // encoding and a modifier, so neither suffix may affect the lookup.
    const Case cases[] = {
        {"en_GB.UTF-8", "ENG", 44}, {"en_US.UTF-8", "ENU", 1}, {"en_CA", "ENC", 2},     {"fr_CA.UTF-8", "FRC", 2},
        {"de_AT.UTF-8@euro", "DEA", 43}, {"da_DK.UTF-8", "DAN", 45}, {"pt_BR.UTF-8", "PTB", 1}, {"xx_GB", "XXG", 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        SetLocale(c.locale);
        EXPECT_EQ(Read("intl", "sLanguage"), c.language);
        EXPECT_EQ(static_cast<int>(GetProfileInt("intl", "iCountry", -1)), c.country);
    }
    // LC_ALL first, then LC_MONETARY, then LANG.
    unsetenv("LC_ALL");
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("LC_MONETARY", "en_GB.UTF-8", 1);
    // With LC_ALL gone, en_GB in LC_MONETARY wins over en_US in LANG and gives 44; removing it
    // lets LANG give 1.
    EXPECT_EQ(GetProfileInt("intl", "iCountry", -1), 44u);
    unsetenv("LC_MONETARY");
    EXPECT_EQ(GetProfileInt("intl", "iCountry", -1), 1u);
}

TEST_F(ProfileTest, IntlValuesAreWorkedOutFromTheLocale)
{
    VlLocaleFacts gb;
    gb.name = "en_GB.UTF-8";
    gb.available = true;
    gb.decimalPoint = ".";
    gb.thousandsSep = ",";
    gb.currencySymbol = "\xC2\xA3";
    gb.pCsPrecedes = 1;
    gb.pSepBySpace = 0;
    gb.nCsPrecedes = 1;
    gb.nSepBySpace = 0;
    gb.nSignPosn = 1;
    gb.dateFormat = "%d/%m/%y";
    gb.timeFormat = "%T";
    gb.am = "am";
    gb.pm = "pm";

    // The sets are built as copies: a change to gb reaches the other four, and a change to de also
    // reaches se and fr.
    VlLocaleFacts de = gb;
    de.name = "de_DE.UTF-8";
    de.decimalPoint = ",";
    de.thousandsSep = ".";
    de.currencySymbol = "\xE2\x82\xAC";
    de.pCsPrecedes = 0;
    de.pSepBySpace = 1;
    de.nCsPrecedes = 0;
    de.nSepBySpace = 1;
    de.dateFormat = "%d.%m.%Y";
    de.am = de.pm = "";

    VlLocaleFacts us = gb;
    us.name = "en_US.UTF-8";
    us.currencySymbol = "$";
    // %D stands for %m/%d/%y, so it is expected as MM/dd/yy with iDate 0; %r is a 12-hour clock
    // and gives iTime 0.
    us.dateFormat = "%D";
    us.timeFormat = "%r";
    us.am = "AM";
    us.pm = "PM";

    VlLocaleFacts se = de;
    se.name = "sv_SE.ISO-8859-1";
    // The texts of this set are single-byte already, so 0xA0 passes through. In the UTF-8 sets the
    // pound sign C2 A3 has to become A3, and the euro sign E2 82 AC becomes 80, its place in
    // Windows-1252.
    se.utf8 = false;
    se.thousandsSep = "\xA0";
    se.currencySymbol = "kr";
    se.nSignPosn = 0;
    se.dateFormat = "%Y-%m-%d";
    se.timeFormat = "%H.%M.%S";

    VlLocaleFacts fr = de;
    fr.name = "fr_FR.UTF-8";
    // Windows-1252 has no such character, so the ordinary no-break space A0 is expected in its
    // place.
    fr.thousandsSep = "\xE2\x80\xAF"; // narrow no-break space
    fr.nSignPosn = 2;
    fr.dateFormat = "%e/%m/%Y";
    fr.timeFormat = "%l:%M %p";

    struct Case {
        const VlLocaleFacts* facts;
        std::map<std::string, std::string> expected;
    };
    // iCurrency adds 1 when the symbol follows the amount and 2 when a space separates them: gb
    // gives 0, de gives 1 + 2 = 3. iNegCurr also depends on nSignPosn. With the layout of de,
    // position 1 gives 8 as in "-1.1 $", position 0 gives 15 as in "(1.1 $)" and position 2 gives
    // 10 as in "1.1 $-".
    const Case cases[] = {
        {&gb,
         {{"sLanguage", "ENG"}, {"iCountry", "44"}, {"sCurrency", "\xA3"}, {"sDecimal", "."}, {"sThousand", ","},
          {"iCurrency", "0"}, {"iNegCurr", "1"}, {"iDate", "1"}, {"sShortDate", "dd/MM/yy"}, {"sDate", "/"},
          {"sTime", ":"}, {"iTime", "1"}, {"s1159", "am"}, {"s2359", "pm"}}},
        {&de,
         {{"sLanguage", "DEU"}, {"iCountry", "49"}, {"sCurrency", "\x80"}, {"sDecimal", ","}, {"sThousand", "."},
          {"iCurrency", "3"}, {"iNegCurr", "8"}, {"iDate", "1"}, {"sShortDate", "dd.MM.yyyy"}, {"sDate", "."},
          {"s1159", ""}, {"s2359", ""}}},
        {&us,
         {{"sLanguage", "ENU"}, {"iCountry", "1"}, {"sCurrency", "$"}, {"iCurrency", "0"}, {"iNegCurr", "1"},
          {"iDate", "0"}, {"sShortDate", "MM/dd/yy"}, {"iTime", "0"}, {"sTime", ":"}}},
        {&se,
         {{"sLanguage", "SVE"}, {"iCountry", "46"}, {"sCurrency", "kr"}, {"sThousand", "\xA0"}, {"iCurrency", "3"},
          {"iNegCurr", "15"}, {"iDate", "2"}, {"sShortDate", "yyyy-MM-dd"}, {"sDate", "-"}, {"sTime", "."},
          {"iTime", "1"}}},
        {&fr,
         {{"sThousand", "\xA0"}, {"iNegCurr", "10"}, {"iDate", "1"}, {"sShortDate", "d/MM/yyyy"}, {"iTime", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facts->name);
        auto values = VlIntlValuesFromLocale(*c.facts);
        EXPECT_EQ(values.size(), 14u);
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(Value(values, key.c_str()), value) << key;
    }

    // A locale that is named but not installed: only its name speaks.
    VlLocaleFacts missing;
    missing.name = "en_GB.UTF-8";
    auto values = VlIntlValuesFromLocale(missing);
    // 44 comes from the GB in the name, while currency and date order keep the American defaults
    // because no facts back them up.
    EXPECT_EQ(Value(values, "iCountry"), "44");
    EXPECT_EQ(Value(values, "sCurrency"), "$");
    EXPECT_EQ(Value(values, "iDate"), "0");
}

TEST_F(ProfileTest, StoredValuesOverrideTheLocaleUntilRemoved)
{
    EXPECT_TRUE(WriteProfileString("intl", "sCurrency", "\x80"));
    EXPECT_TRUE(WriteProfileString("Intl", "iDate", "2"));
    EXPECT_TRUE(WriteProfileString("intl", "sExtra", "x"));
    EXPECT_EQ(Read("INTL", "scurrency"), "\x80");
    EXPECT_EQ(GetProfileInt("intl", "iDate", -1), 2u);
    EXPECT_EQ(Read("intl", "sDecimal"), "."); // others still from the locale
    std::vector<std::string> keys = ReadList("intl");
    // The 14 built-in keys plus sExtra make 15; sCurrency and iDate replace their built-in entries
    // and are not listed twice.
    EXPECT_EQ(keys.size(), 15u);
    EXPECT_EQ(keys.back(), "sExtra");

    // Kept in the store, across a restart.
    VlRegistryReload();
    EXPECT_EQ(Read("intl", "sCurrency"), "\x80");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "WinIni\\intl", &key), ERROR_SUCCESS);
    DWORD number = 3;
    ASSERT_EQ(RegSetValueEx(key, "iTime", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(Read("intl", "iTime"), "3");

    EXPECT_TRUE(WriteProfileString("intl", "sCurrency", nullptr));
    // Deleting a stored value uncovers the one from the locale, here $ under C, and does not leave
    // the key empty.
    EXPECT_EQ(Read("intl", "sCurrency"), "$");
    EXPECT_TRUE(WriteProfileString("intl", nullptr, nullptr));
    EXPECT_EQ(GetProfileInt("intl", "iDate", -1), 0u);
    EXPECT_EQ(Read("intl", "sExtra"), "<default>");

    // Sections of our own, and names the store cannot hold.
    EXPECT_TRUE(WriteProfileString("Mine", "k", "v"));
    EXPECT_EQ(Read("mine", "K"), "v");
    std::vector<std::string> sections = ReadList(nullptr);
    // intl and windows come first although nothing is stored for either at this point; stored
    // sections without a built-in counterpart follow.
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0], "intl");
    EXPECT_EQ(sections[1], "windows");
    EXPECT_EQ(sections[2], "Mine");
    EXPECT_FALSE(WriteProfileString("a\\b", "k", "v"));
    EXPECT_FALSE(WriteProfileString("", "k", "v"));
    EXPECT_EQ(Read("a\\b", "k"), "<default>");
}

TEST_F(ProfileTest, IntegerReadingAndBufferLimits)
{
    struct Case {
        const char* stored;
        int expected;
    };
    // Parsing skips leading blanks, takes a sign and stops at the first character that is no
    // digit, so "  -12abc" is -12. A stored text without digits gives 0, not the default 99.
    // 4294967295 wraps to -1 in 32 bits.
    const Case cases[] = {{"42", 42}, {"  -12abc", -12}, {"+7", 7}, {"abc", 0}, {"", 0}, {"4294967295", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(WriteProfileString("Numbers", "n", c.stored));
        EXPECT_EQ(static_cast<int>(GetProfileInt("Numbers", "n", 99)), c.expected);
    }
    EXPECT_EQ(GetProfileInt("Numbers", "missing", 99), 99u);

    ASSERT_TRUE(WriteProfileString("Texts", "long", "abcdef"));
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetProfileString("Texts", "long", "", buffer, 4), 3u);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(GetProfileString("Texts", "long", "", buffer, 0), 0u);
    EXPECT_EQ(GetProfileString("Texts", "missing", "dflt  ", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "dflt"); // trailing blanks of the default go
    EXPECT_EQ(GetProfileString("Texts", "missing", nullptr, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");

    // A list that does not fit still ends with two zeros.
    ASSERT_TRUE(WriteProfileString("Texts", "second", "x"));
    // Of the 7 bytes two are kept for the closing zeros, which leaves 5 for "long" and its own
    // zero; nothing of "second" is written.
    EXPECT_EQ(GetProfileString("Texts", nullptr, "", buffer, 7), 5u);
    EXPECT_EQ(std::string(buffer, 7), std::string("long\0\0\0", 7));
}

TEST_F(ProfileTest, TheDefaultPrinterIsNameDriverPort)
{
    std::string device = Read("windows", "device", "");
    ASSERT_FALSE(device.empty());
    std::size_t first = device.find(',');
    ASSERT_NE(first, std::string::npos);
    EXPECT_GT(first, 0u);
    EXPECT_NE(device.find(',', first + 1), std::string::npos);

    EXPECT_TRUE(WriteProfileString("windows", "device", "Office Laser,CUPS,ipp://office"));
    EXPECT_EQ(Read("windows", "device"), "Office Laser,CUPS,ipp://office");
    EXPECT_EQ(ReadList("windows"), std::vector<std::string>{"device"});
}

} // namespace
