/*
 * Exercises the callback table and the typed exchange functions beneath the preferences. Callbacks
 * are registered once, then ExchangeAllSettings runs them for a load or a save, and the test
 * callbacks log each call in order. The exchange functions work between a variable and a page
 * field if a field is given, and between the variable and the registry if it is null. Setters
 * report a change through their result and can also raise the shared changed flag, which the
 * fixture clears around each test.
 */
#include "core/storage/profile_storage.h"
#include "tests/ui/preferences/settings_fixture.h"
#include "ui/preferences/settings_exchange.h"

#include <vector>

namespace {
// The callbacks are plain functions without a context argument, so they reach the running test's
// log through this pointer. It is valid only while that test's fixture exists, and TearDown
// empties the callback table so that no later pass can use it.
std::vector<std::pair<int, BOOL>>* g_calls = nullptr;
// Each N makes a separate function, so the log shows which registration was called.
template <int N> BOOL Callback(CWnd* window, BOOL load)
{
    EXPECT_EQ(window, nullptr);
    g_calls->push_back({N, load});
    return FALSE;
}

class SettingsExchangeTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        // The callback table is shared by the process. Anything left registered would be called
        // too and would take up a slot.
        ResetSettingsCallbacks();
        SetSettingsChanged(FALSE);
        g_calls = &calls;
    }
    void TearDown() override
    {
        ResetSettingsCallbacks();
        SetSettingsChanged(FALSE);
        SettingsStoreTest::TearDown();
    }
    std::vector<std::pair<int, BOOL>> calls;
};
} // namespace

TEST_F(SettingsExchangeTest, LoadPassesLoadEachCallbackOnceAndSavePassesCallAll)
{
    ASSERT_TRUE(RegisterSettingsCallback(Callback<1>));
    ASSERT_TRUE(RegisterSettingsCallback(Callback<2>));
    ExchangeAllSettings(TRUE);
    ExchangeAllSettings(TRUE);
    // Two load passes, but one call for each callback: the second pass finds nothing that is still
    // to be loaded.
    EXPECT_EQ(calls, (std::vector<std::pair<int, BOOL>>{{1, TRUE}, {2, TRUE}}));
    calls.clear();
    // A callback registered after a load still gets its own load at the next pass, and the earlier
    // two are not called again.
    RegisterSettingsCallback(Callback<3>);
    ExchangeAllSettings(TRUE);
    EXPECT_EQ(calls, (std::vector<std::pair<int, BOOL>>{{3, TRUE}}));
    calls.clear();
    // Saving has no such memory, so two passes give six calls, in the order of registration.
    ExchangeAllSettings(FALSE);
    ExchangeAllSettings(FALSE);
    EXPECT_EQ(calls, (std::vector<std::pair<int, BOOL>>{{1, FALSE}, {2, FALSE}, {3, FALSE}, {1, FALSE}, {2, FALSE},
                                                        {3, FALSE}}));
}

TEST_F(SettingsExchangeTest, TheTableHoldsFortyThreeCallbacks)
{
    // The same function is registered every time. Duplicates are accepted and each takes a slot,
    // so this fills the table.
    for (int i = 0; i < kMaxSettingsCallbacks; ++i)
        ASSERT_TRUE(RegisterSettingsCallback(Callback<1>));
    // A full table refuses the callback with FALSE and keeps its count.
    EXPECT_FALSE(RegisterSettingsCallback(Callback<2>));
    EXPECT_EQ(GetSettingsCallbackCount(), kMaxSettingsCallbacks);
}

TEST_F(SettingsExchangeTest, PageFieldsChangeVariablesThroughTheSetters)
{
    int variable = 5, field = 0;
    BOOL changed = FALSE;
    // With a field present, loading copies the variable to the field. The result is 5, the
    // variable's value, and not the default 1.
    ExchangeIntSetting(&changed, TRUE, "S", "K", 1, &variable, &field);
    EXPECT_EQ(field, 5);
    // The field still equals the variable, so saving reports no change and leaves the flag alone.
    ExchangeIntSetting(&changed, FALSE, "S", "K", 1, &variable, &field);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(AreSettingsChanged());

    field = 7;
    // The null key is the one difference from the save further down: the variable and the result
    // change, but the shared flag stays clear.
    ExchangeIntSetting(&changed, FALSE, "S", nullptr, 1, &variable, &field);
    EXPECT_EQ(variable, 7);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(AreSettingsChanged()); // no key: not persisted

    // Has to be cleared by hand, since the exchange only ever raises it.
    changed = FALSE;
    field = 8;
    ExchangeIntSetting(&changed, FALSE, "S", "K", 1, &variable, &field);
    EXPECT_EQ(variable, 8);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(AreSettingsChanged());
    // Nothing reaches the registry before a save pass.
    EXPECT_STREQ(Raw("S", "K"), "<none>");

    // The result is never reset to 0.
    ExchangeIntSetting(&changed, FALSE, "S", "K", 1, &variable, &field);
    // Field and variable are both 8 by now, so this call changed nothing and the TRUE is left from
    // before. That allows one result variable to collect changes over a series of exchanges.
    EXPECT_TRUE(changed);
}

TEST_F(SettingsExchangeTest, StringSetterTreatsNullAsEmptyAndCaseAsAChange)
{
    CString s;
    // Null counts as the empty string, which s already is, so this is no change.
    EXPECT_FALSE(SetStringSetting(&s, nullptr, TRUE));
    EXPECT_FALSE(AreSettingsChanged());
    // The last argument decides whether the shared flag is raised. With FALSE the change shows in
    // the return value alone.
    EXPECT_TRUE(SetStringSetting(&s, "Abc", FALSE));
    EXPECT_FALSE(AreSettingsChanged());
    EXPECT_TRUE(SetStringSetting(&s, "abc", TRUE));
    EXPECT_TRUE(AreSettingsChanged());
    EXPECT_STREQ(s, "abc");
}

TEST_F(SettingsExchangeTest, ArrayAndMapSettersCompareWholeValues)
{
    CStringArray a, b;
    a.Add("x");
    b.Add("x");
    // Two separate arrays with equal items count as the same value, so nothing is assigned.
    EXPECT_FALSE(SetStringArraySetting(&a, b, TRUE));
    b.Add("y");
    EXPECT_TRUE(SetStringArraySetting(&a, b, TRUE));
    EXPECT_EQ(a.GetSize(), 2);

    CMapStringToPtr m, n;
    // The maps hold pointers, and IntMapSlot and IntMapValue carry a number in that pointer.
    m.SetAt("k", IntMapSlot(1));
    n.SetAt("k", IntMapSlot(1));
    EXPECT_FALSE(SetMapSetting(&m, n, TRUE));
    n.SetAt("k", IntMapSlot(2));
    EXPECT_TRUE(SetMapSetting(&m, n, TRUE));
    void* slot = nullptr;
    ASSERT_TRUE(m.Lookup("k", slot));
    EXPECT_EQ(IntMapValue(slot), 2);
    // Same size and same number under another key still counts as a change. The map is replaced
    // and not merged, so "k" is gone afterwards.
    n.RemoveAll();
    n.SetAt("j", IntMapSlot(2));
    EXPECT_TRUE(SetMapSetting(&m, n, TRUE));
    EXPECT_FALSE(m.Lookup("k", slot));
}

TEST_F(SettingsExchangeTest, RegistryFormsRoundTrip)
{
    int number = 42;
    // Null for the field selects the registry, and null for the result is accepted when the caller
    // does not need it.
    ExchangeIntSetting(nullptr, FALSE, "Sec", "Number", 0, &number, nullptr);
    // Cleared between save and load, here and below, so that the value can come only from the
    // registry.
    number = 0;
    ExchangeIntSetting(nullptr, TRUE, "Sec", "Number", 0, &number, nullptr);
    EXPECT_EQ(number, 42);
    // A negative default for a missing entry arrives unchanged.
    ExchangeIntSetting(nullptr, TRUE, "Sec", "Missing", -3, &number, nullptr);
    EXPECT_EQ(number, -3);

    // The top bit is set, so the text must be written and read as unsigned: 0xFF000000 is
    // 4278190080.
    COLORREF colour = 0xFF000000;
    ExchangeIntTextSetting(nullptr, FALSE, "Sec", "Colour", COLORREF(0), &colour, nullptr);
    EXPECT_STREQ(Raw("Sec", "Colour"), "4278190080");
    colour = 0;
    ExchangeIntTextSetting(nullptr, TRUE, "Sec", "Colour", COLORREF(0), &colour, nullptr);
    EXPECT_EQ(colour, 0xFF000000u);

    CString text = "hello";
    ExchangeStringSetting(nullptr, FALSE, "Sec", "Text", "", &text, nullptr);
    text.Empty();
    ExchangeStringSetting(nullptr, TRUE, "Sec", "Text", "", &text, nullptr);
    EXPECT_STREQ(text, "hello");
    ExchangeStringSetting(nullptr, TRUE, "Sec", "Nothing", "dflt", &text, nullptr);
    EXPECT_STREQ(text, "dflt");

    CMapStringToPtr map;
    map.SetAt("SlowSearch", IntMapSlot(7));
    ExchangeMapSetting(nullptr, FALSE, "Settings", "MessageBoxes", nullptr, &map, nullptr);
    EXPECT_STREQ(GetProfileLongString("Settings", "MessageBoxes", ""), "1,SlowSearch=7");
    map.RemoveAll();
    ExchangeMapSetting(nullptr, TRUE, "Settings", "MessageBoxes", nullptr, &map, nullptr);
    void* slot = nullptr;
    ASSERT_TRUE(map.Lookup("SlowSearch", slot));
    EXPECT_EQ(IntMapValue(slot), 7);
}

TEST_F(SettingsExchangeTest, UnusableIntTextsGiveTheDefault)
{
    // A letter directly after the digits, a minus sign and an empty text each make the whole value
    // unusable. The variable starts at 0, so the 99 must have been assigned as the default.
    for (const char* stored : {"12a", "-5", ""}) {
        m_app.WriteProfileString("Sec", "Colour", stored);
        int value = 0;
        ExchangeIntTextSetting(nullptr, TRUE, "Sec", "Colour", 99, &value, nullptr);
        EXPECT_EQ(value, 99) << stored;
    }
    // A space ends the number, so the text after it does no harm and 12 is used, unlike "12a"
    // above.
    m_app.WriteProfileString("Sec", "Colour", "12 trailing");
    int value = 0;
    ExchangeIntTextSetting(nullptr, TRUE, "Sec", "Colour", 99, &value, nullptr);
    EXPECT_EQ(value, 12);
}

namespace {
CString Upper(const char* s)
{
    CString t(s);
    t.MakeUpper();
    return t;
}
CString Lower(const char* s)
{
    CString t(s);
    t.MakeLower();
    return t;
}
} // namespace

TEST_F(SettingsExchangeTest, StringArraysPassItemsThroughTheCodecs)
{
    CStringArray list, dflt;
    list.Add("one");
    list.Add("Two");
    // Upper is applied to the items on the way to the registry and Lower on the way back. The 10
    // is the largest number of items.
    ExchangeStringArraySetting(nullptr, FALSE, "Sec", "List", nullptr, &list, nullptr, 10, Upper, Lower);
    CStringArray raw;
    // Reads the list without the codecs to see its stored form: "Two" was written as "TWO".
    GetProfileStringList("Sec", "List", nullptr, raw, 10);
    ASSERT_EQ(raw.GetSize(), 2);
    EXPECT_STREQ(raw[1], "TWO");
    list.RemoveAll();
    ExchangeStringArraySetting(nullptr, TRUE, "Sec", "List", nullptr, &list, nullptr, 10, Upper, Lower);
    ASSERT_EQ(list.GetSize(), 2);
    // Back as "two" and not the original "Two", which shows that Lower ran on the stored item.
    EXPECT_STREQ(list[1], "two");

    dflt.Add("Keep Me");
    ExchangeStringArraySetting(nullptr, TRUE, "Sec", "Absent", &dflt, &list, nullptr, 10, Upper, Lower);
    ASSERT_EQ(list.GetSize(), 1);
    // The default bypasses the codecs, otherwise it would have come back in lower case.
    EXPECT_STREQ(list[0], "Keep Me");

    // A setting that holds more than it may loads its first items, not the default.
    ExchangeStringArraySetting(nullptr, TRUE, "Sec", "List", &dflt, &list, nullptr, 1, Upper, Lower);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_STREQ(list[0], "one");
}
