// The remembered column widths: their stored text under "ListWindows"/"Extents", read back
// whole, and damaged texts.
#include "core/storage/profile_storage.h"
#include "lists/listwnd/column_list_wnd.h"
#include "tests/ui/preferences/settings_fixture.h"
#include "ui/preferences/settings_exchange.h"

namespace {
// Drives the map of remembered widths through its stored text and back: Save writes the map to the
// profile, Store plants a text of the test's own, and Load empties the map before reading, so a
// width found afterwards can only come from the text. The map and the changed flag outlive a
// single test, so both are reset before and after each one.
class ListExtentsTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        ResetListWndExtents();
        SetSettingsChanged(FALSE);
    }
    void TearDown() override
    {
        ResetListWndExtents();
        SetSettingsChanged(FALSE);
        SettingsStoreTest::TearDown();
    }
    void Store(const char* text) { WriteProfileLongString("ListWindows", "Extents", text, &m_app); }
    void Save() { ExchangeListWndExtents(nullptr, FALSE); }
    void Load()
    {
        ResetListWndExtents();
        ExchangeListWndExtents(nullptr, TRUE);
    }
};
} // namespace

TEST_F(ListExtentsTest, OneWidthIsStoredAsTheCountThenKeyEqualsValue)
{
    SetListWndExtent("K", 120);
    Save();
    EXPECT_EQ(GetProfileLongString("ListWindows", "Extents", "<none>", &m_app), CString("1,K=120"));
    Load();
    EXPECT_EQ(GetListWndExtent("K"), 120);
    EXPECT_EQ(GetListWndExtent("k"), 0); // keys are case-sensitive
}

// Separators inside a key must survive the trip: "a=b" holds the sign that ends a key, "Name,
// first" the one that ends an entry, and "100%" the escape character itself.
TEST_F(ListExtentsTest, KeysHoldingCommasOrEqualSignsReadBackWithTheOtherWidths)
{
    SetListWndExtent("Name, first", 80);
    SetListWndExtent("a=b", 33);
    SetListWndExtent("100%", 7);
    SetListWndExtent("Sex", 40);
    Save();
    Load();
    EXPECT_EQ(GetListWndExtent("Name, first"), 80);
    EXPECT_EQ(GetListWndExtent("a=b"), 33);
    EXPECT_EQ(GetListWndExtent("100%"), 7);
    EXPECT_EQ(GetListWndExtent("Sex"), 40);
    // Escaped keys meet no plain key.
    EXPECT_EQ(GetListWndExtent("Name%2C first"), 0);
}

TEST_F(ListExtentsTest, ADamagedTextGivesAnEmptyMap)
{
    for (const char* text : {"x,K=1", "", "2,K=1", "2,K=1,L", "1,K=one"}) {
        // The old width shows that a damaged text clears the map instead of leaving it as it was.
        // K stays 0 even for "2,K=1,L", whose first entry is sound: one bad entry drops them all.
        SetListWndExtent("Old", 5);
        Store(text);
        ExchangeListWndExtents(nullptr, TRUE);
        EXPECT_EQ(GetListWndExtent("Old"), 0) << text;
        EXPECT_EQ(GetListWndExtent("K"), 0) << text;
    }
    // Entries beyond the announced count are not read.
    Store("1,K=1,L=2");
    ExchangeListWndExtents(nullptr, TRUE);
    EXPECT_EQ(GetListWndExtent("K"), 1);
    EXPECT_EQ(GetListWndExtent("L"), 0);
}

TEST_F(ListExtentsTest, OnlyAChangedValueMarksTheSettingsChanged)
{
    SetListWndExtent("K", 0); // nothing stored counts as 0
    EXPECT_FALSE(AreSettingsChanged());
    SetListWndExtent("K", 90);
    EXPECT_TRUE(AreSettingsChanged());
    SetSettingsChanged(FALSE);
    // Storing the same 90 again must leave the flag alone, which is why it was cleared just
    // before.
    SetListWndExtent("K", 90);
    EXPECT_FALSE(AreSettingsChanged());
}
