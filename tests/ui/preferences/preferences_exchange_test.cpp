/*
 * Runs ExchangePreferences in both directions, with and without a page. With a null window, TRUE
 * loads the registry into the preference variables and FALSE writes them back; with a page, the
 * same flag moves values between those variables and the page's fields, and the registry waits for
 * a later null-window save. TestPage supplies the fields, and the fixture gives each test a fresh
 * store, real default sources and a record of message box texts. The variables and the changed
 * flag are shared by the process, so a test loads or sets what it relies on first.
 */
#include "tests/ui/messages/box_driver.h"
#include "core/text/compact_list.h"
#include "platform/dialogs/msgbox.h"
#include "tests/ui/preferences/settings_fixture.h"
#include "ui/preferences/custom_colours.h"
#include "ui/preferences/preferences_exchange.h"
#include "ui/preferences/settings_exchange.h"
#include "values/dates/date_format.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
// A preference page as the exchange sees it: one group and its fields by key.
class TestPage : public CWnd, public CPreferencePageFields {
public:
    explicit TestPage(PrefPage page) : m_page(page) {}
    PrefPage GetPreferencePage() const override { return m_page; }
    // The pointer is untyped, so each field needs the type its table entry implies: int for flags
    // and integers, COLORREF for colours. The keys offered belong to different groups, which lets
    // a test see whether a page receives a value from outside its own group.
    void* GetPreferenceField(const char* key) override
    {
        if (std::strcmp(key, "InbreedingOptimization") == 0)
            return &m_optimization;
        if (std::strcmp(key, "MaxCacheSize") == 0)
            return &m_cache;
        if (std::strcmp(key, "AmericanEnglish") == 0)
            return &m_american;
        if (std::strcmp(key, "EntColour") == 0)
            return &m_colour;
        // Null means that the page has no field for the key.
        return nullptr;
    }
    PrefPage m_page;
    int m_optimization = 0;
    int m_cache = 0;
    int m_american = 0;
    COLORREF m_colour = 0;
};

class PreferencesExchangeTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        // The base must run first: it points the store at a new folder, and without it the loads
        // below would read another test's values.
        SettingsStoreTest::SetUp();
        InstallPreferenceDefaultSources("/opt/vellory");
        // The changed flag outlives a test, so it is cleared here and again in TearDown.
        SetSettingsChanged(FALSE);
        // Records each box's text in the order shown, so a test can count the questions and tell
        // them apart.
        driver.inspect = [this](CMyMessageBoxDlg* box) { shown.push_back((const char*)box->m_strText); };
    }
    void TearDown() override
    {
        SetSettingsChanged(FALSE);
        SettingsStoreTest::TearDown();
    }
    CBoxDriver driver;
    std::vector<std::string> shown;
};
} // namespace

TEST_F(PreferencesExchangeTest, EmptyRegistryGivesDefaultsAndSavingWritesEveryKey)
{
    ExchangePreferences(nullptr, TRUE);
    int count = 0;
    const PreferenceInfo* table = GetPreferenceTable(&count);
    ASSERT_EQ(count, 81);
    for (int i = 0; i < count; ++i) {
        const PreferenceInfo& p = table[i];
        // Flags share the int storage of integers, so one cast serves both types.
        if (p.type == PrefType::Flag || p.type == PrefType::Integer) {
            EXPECT_EQ(*static_cast<int*>(p.variable), GetPreferenceDefaultNumber(p)) << p.key;
        } else if (p.type == PrefType::Colour) {
            // The default arrives as a signed LONG. The cast makes a colour with its top bit set,
            // such as 4278190080, compare as unsigned.
            EXPECT_EQ(*static_cast<COLORREF*>(p.variable), COLORREF(GetPreferenceDefaultNumber(p))) << p.key;
        } else if (std::strcmp(p.key, "Colours") != 0) {
            // Colours is left out because its text stands for the CustomColours array and not for
            // a CString variable; the round-trip test covers it.
            EXPECT_STREQ(*static_cast<CString*>(p.variable), GetPreferenceDefaultText(p)) << p.key;
        }
    }
    EXPECT_STREQ(NextAutoName, "A0001");
    EXPECT_EQ(InbreedingGens, 10);
    EXPECT_EQ(TaggedEntColour, 0x2068FFu);

    ExchangePreferences(nullptr, FALSE);
    for (int i = 0; i < count; ++i) {
        const char* key = table[i].key;
        // Values are stored either as numbers or as texts, so a key counts as written when at
        // least one getter returns something other than its fallback. GetProfileInt returns UINT,
        // hence the cast of the negative fallback.
        bool present = m_app.GetProfileString("Preferences", key, "<none>") != "<none>" ||
                       m_app.GetProfileInt("Preferences", key, -12345) != UINT(-12345);
        EXPECT_TRUE(present) << key;
    }
    // Colours are stored as unsigned decimal text: 0xFF000000 becomes 4278190080, not a negative
    // number.
    EXPECT_STREQ(Raw("Preferences", "EntBg"), "4278190080");
}

TEST_F(PreferencesExchangeTest, OutOfRangeOptimisationIsClampedOnTheWayOut)
{
    m_app.WriteProfileInt("Preferences", "InbreedingOptimization", 9);
    ExchangePreferences(nullptr, TRUE);
    // Loading from the registry does not apply the 1 to 4 limit. The stored 9 reaches the
    // variable, and the page then receives 4.
    EXPECT_EQ(InbreedingOptimization, 9);
    TestPage page(PrefPage::Inbreeding);
    ExchangePreferences(&page, TRUE);
    EXPECT_EQ(page.m_optimization, 4);
    // The save after the page load writes 4, so the stored 9 is replaced even though nobody edited
    // the page.
    ExchangePreferences(nullptr, FALSE);
    EXPECT_EQ(m_app.GetProfileInt("Preferences", "InbreedingOptimization", 0), 4u);
}

TEST_F(PreferencesExchangeTest, FormatsOutsideTheirListFallBackToTheDefault)
{
    // The lists have to be built before OutputDateFormats can supply an allowed entry.
    InitDateFormatLists();
    ASSERT_GT(OutputDateFormats().GetSize(), 0);
    CString allowed = OutputDateFormats()[0];
    m_app.WriteProfileString("Preferences", "OutputDateFormat", allowed);
    ExchangePreferences(nullptr, TRUE);
    EXPECT_STREQ(OutputDateFormat, allowed);

    // Asked from the table instead of written out, because this default depends on the locale
    // sources.
    CString defaultFormat = GetPreferenceDefaultText(*FindPreference("OutputDateFormat"));
    CString otherCase = allowed;
    otherCase.MakeUpper();
    // If upper case left the format unchanged, the second value below would be an allowed one and
    // the loop would prove nothing about case.
    ASSERT_NE(otherCase, allowed);
    // The list is matched with regard to case, so an allowed format in capitals is refused just
    // like nonsense. The cast gives both elements of the braced list the same type.
    for (const char* stored : {"not a format", (const char*)otherCase}) {
        m_app.WriteProfileString("Preferences", "OutputDateFormat", stored);
        ExchangePreferences(nullptr, TRUE);
        EXPECT_STREQ(OutputDateFormat, defaultFormat) << stored;
    }
}

TEST_F(PreferencesExchangeTest, CustomColoursRoundTripAndResetWhenDamaged)
{
    // Every entry gets different components, so a shifted or swapped colour shows: entry 5 must
    // come back as RGB(5, 10, 15).
    for (int i = 0; i < 16; ++i)
        CustomColours[i] = RGB(i, 2 * i, 3 * i);
    ExchangePreferences(nullptr, FALSE);
    // Wipes the array so that the values checked below can come only from the registry.
    ResetCustomColours(CustomColours);
    ExchangePreferences(nullptr, TRUE);
    EXPECT_EQ(CustomColours[5], RGB(5, 10, 15));

    CString good;
    CustomColoursToText(CustomColours, good);
    CStringArray items;
    // The text is a list of seventeen items, a leading mark and sixteen colours. With the mark "b"
    // it is refused, and with "a" the same colours are accepted.
    items.Add("b");
    for (int i = 0; i < 16; ++i)
        items.Add("#102030");
    COLORREF scratch[16];
    EXPECT_FALSE(CustomColoursFromText(scratch, EncodeStringList(items)));
    items[0] = "a";
    EXPECT_TRUE(CustomColoursFromText(scratch, EncodeStringList(items)));
    EXPECT_EQ(scratch[15], RGB(0x10, 0x20, 0x30));
    // Removes the last colour, leaving the mark and fifteen colours, which is too few.
    items.RemoveAt(16);
    EXPECT_FALSE(CustomColoursFromText(scratch, EncodeStringList(items)));
    // This good read leaves black in scratch[0], since entry 0 is RGB(0, 0, 0). The white found
    // after the next call therefore shows that a failed read resets the array instead of leaving
    // it alone.
    EXPECT_TRUE(CustomColoursFromText(scratch, good));
    EXPECT_FALSE(CustomColoursFromText(scratch, "nonsense"));
    EXPECT_EQ(scratch[0], 0xFFFFFFu);

    // The mark is right but there is one colour instead of sixteen. The whole array turns white;
    // the single black is not kept.
    m_app.WriteProfileString("Preferences", "Colours", "a,#000000");
    ExchangePreferences(nullptr, TRUE);
    for (COLORREF c : CustomColours)
        EXPECT_EQ(c, 0xFFFFFFu);
}

TEST_F(PreferencesExchangeTest, ColourTextsLoadAsNumbers)
{
    m_app.WriteProfileString("Preferences", "EntColour", "4278190080");
    // Digits followed directly by letters are no number, so the default is used and not 12.
    m_app.WriteProfileString("Preferences", "TaggedEntColour", "12ab");
    ExchangePreferences(nullptr, TRUE);
    EXPECT_EQ(EntColour, 0xFF000000u);
    EXPECT_EQ(TaggedEntColour, 0x2068FFu);
}

TEST_F(PreferencesExchangeTest, PagesExchangeOnlyTheirGroupAndAskForARestartOnce)
{
    ExchangePreferences(nullptr, TRUE);
    TestPage misc(PrefPage::Misc), ui(PrefPage::UserInterface), other(PrefPage::Date);
    ExchangePreferences(&misc, TRUE);
    ExchangePreferences(&ui, TRUE);
    EXPECT_EQ(misc.m_cache, MaxCacheSize);
    // InbreedingOptimization defaults to 4, so a 0 here shows that the field was not touched.
    EXPECT_EQ(misc.m_optimization, 0); // not its group

    misc.m_cache = 50;
    // Negating the current value makes this a change whatever the locale chose as default.
    ui.m_american = !AmericanEnglish;
    EXPECT_TRUE(ExchangePreferences(&misc, FALSE));
    EXPECT_TRUE(ExchangePreferences(&ui, FALSE));
    // The Date page offers none of its group's fields, so nothing can change and no box is shown.
    EXPECT_FALSE(ExchangePreferences(&other, FALSE));
    EXPECT_TRUE(AreSettingsChanged());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("cache size setting"), std::string::npos);
    EXPECT_NE(shown[1].find("American English setting"), std::string::npos);
    // The variable takes the page's value at once, while the registry keeps its state until a save
    // with a null window.
    EXPECT_EQ(MaxCacheSize, 50);
    // Nothing reached the registry yet.
    EXPECT_EQ(m_app.GetProfileInt("Preferences", "MaxCacheSize", -1), UINT(-1));

    // A plain window is no page.
    CWnd plain;
    EXPECT_FALSE(ExchangePreferences(&plain, FALSE));
}
