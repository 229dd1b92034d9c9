// The recent list: the order after adding, the limit, the three saved forms and the menu.
#include "controls/recent_list.h"
#include "core/storage/registry_key.h"
#include "core/text/compact_list.h"
#include "platform/files/registry.h"
#include "tests/core/archive_bytes.h"
#include "ui/commands/menu_ex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Copies the texts from index 0, the front of the list, so a single comparison covers the order,
// the count and the contents. The strings are copies, so they stay as they were when the list
// changes later.
std::vector<std::string> Items(const CRecentList& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.emplace_back(list.GetAt(i));
    return items;
}

using Strings = std::vector<std::string>;

// The newest item is at index 0. Adding a text already present moves it without growing the list,
// so only a truly new item can push out the last one.
TEST(RecentList, AddingMovesToTheFrontAndKeepsTheLimit)
{
    CRecentList list;
    list.m_nMaximum = 3;
    list.Add("c");
    list.Add("b");
    list.Add("a");
    EXPECT_EQ(Items(list), (Strings{"a", "b", "c"}));
    list.Add("b"); // second of three moves up; the others keep their order
    EXPECT_EQ(Items(list), (Strings{"b", "a", "c"}));
    list.Add("d"); // a new item in a full list drops the last one
    EXPECT_EQ(Items(list), (Strings{"d", "b", "a"}));
    // Empty and null texts are ignored. The list is full here, so if either were stored it would
    // push out "a".
    list.Add("");
    list.Add(nullptr);
    EXPECT_EQ(Items(list), (Strings{"d", "b", "a"}));
}

TEST(RecentList, TextsKeepTheirCasePathsAreNormalised)
{
    CRecentList texts;
    // In the default mode, texts that differ only in case are two separate items.
    texts.Add("Ann@example.org");
    texts.Add("ann@example.org");
    EXPECT_EQ(texts.GetCount(), 2);

    CRecentList paths;
    paths.m_nMode = CRecentList::PathsMode;
    paths.Add("/home/ann/kennel.vel");
    paths.Add("/home/ann/other.vel");
    // Backslashes become slashes and the two trailing blanks go before the comparison, so this
    // matches the first path. It moves back to the front in its normalised form and the count
    // stays at two.
    paths.Add("\\home\\ann\\kennel.vel  ");
    EXPECT_EQ(Items(paths), (Strings{"/home/ann/kennel.vel", "/home/ann/other.vel"}));
}

TEST(RecentList, RemoveAtIgnoresBadIndexes)
{
    CRecentList list;
    list.Add("b");
    list.Add("a");
    // With two items the valid indexes are 0 and 1, so -1 and 2 are the nearest bad ones on either
    // side.
    list.RemoveAt(-1);
    list.RemoveAt(2);
    EXPECT_EQ(list.GetCount(), 2);
    list.RemoveAt(0);
    EXPECT_EQ(Items(list), (Strings{"b"}));
}

TEST(RecentList, ACopyIsIndependentUntilAssignedBack)
{
    CRecentList source;
    source.m_nMaximum = 4;
    source.Add("x");
    CRecentList copy(source);
    copy.Add("y");
    copy.m_nMode = 1;
    // Changing the copy's items and mode must leave the source alone, so the two lists can't share
    // storage.
    EXPECT_EQ(Items(source), (Strings{"x"}));
    EXPECT_EQ(source.m_nMode, 0);
    source = copy;
    EXPECT_EQ(Items(source), (Strings{"y", "x"}));
    EXPECT_EQ(source.m_nMode, 1);
    EXPECT_EQ(source.m_nMaximum, 4);
    // Self-assignment has to keep the items; an assignment that emptied its target before reading
    // the source would lose both.
    source = source;
    EXPECT_EQ(source.GetCount(), 2);
}

// Gives each test a configuration directory of its own, so values saved by one test aren't read by
// another. The static counter numbers the directories within one process.
class RecentListRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        const char* tmp = std::getenv("VELLORY_TEST_TMP");
        // Must come before the path is built, because making a std::string from a null pointer is
        // undefined. A fatal failure here also keeps the test body from running.
        ASSERT_NE(tmp, nullptr);
        std::string config = std::string(tmp) + "/recent-list-" + std::to_string(++counter);
        // The variable is set before the reload, so that the registry is read again under the new
        // directory, and the key is opened only after that.
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        VlRegistryReload();
        SetRegistryRoot("Software\\Quenmar\\Vellory", HKEY_CURRENT_USER);
        ASSERT_TRUE(m_key.Open("\\MRU_Test", FALSE, KEY_READ | KEY_SET_VALUE));
    }
    void TearDown() override
    {
        m_key.Close();
        VlRegistryReload();
    }
    CRegistryKey m_key;
};

TEST_F(RecentListRegistry, SavesTheNamedValuesAndLoadsThemBack)
{
    CRecentList list;
    list.m_nMode = 1;
    list.m_nMaximum = 5;
    list.Add("/b");
    list.Add("/a");
    ASSERT_TRUE(list.Exchange(TRUE, m_key));

    DWORD value = 0;
    CString text;
    EXPECT_TRUE(m_key.QueryDword("Mode", value));
    EXPECT_EQ(value, 1u);
    EXPECT_TRUE(m_key.QueryDword("Max", value));
    EXPECT_EQ(value, 5u);
    EXPECT_TRUE(m_key.QueryDword("Count", value));
    EXPECT_EQ(value, 2u);
    // Item0 is the front of the list, so "/a", added last, is stored first and loading needs no
    // reordering.
    EXPECT_TRUE(m_key.QueryString("Item0", text));
    EXPECT_STREQ(text, "/a");
    EXPECT_TRUE(m_key.QueryString("Item1", text));
    EXPECT_STREQ(text, "/b");

    CRecentList loaded;
    EXPECT_TRUE(loaded.Exchange(FALSE, m_key));
    EXPECT_EQ(loaded.m_nMode, 1);
    EXPECT_EQ(loaded.m_nMaximum, 5);
    EXPECT_EQ(Items(loaded), (Strings{"/a", "/b"}));
}

TEST_F(RecentListRegistry, OutOfRangeValuesFallBackToTheirDefaults)
{
    struct Case {
        DWORD max, count;
        int wantMax, wantCount;
    };
    // Maxima 0 and 12 become 9 while the count of 2 is kept. A count of 5 over a maximum of 3
    // loads nothing, whereas 3 of 3 is just allowed.
    for (const Case& c : {Case{0, 2, 9, 2}, Case{12, 2, 9, 2}, Case{3, 5, 3, 0}, Case{3, 3, 3, 3}}) {
        m_key.SetDword("Max", c.max);
        m_key.SetDword("Count", c.count);
        m_key.SetString("Item0", "one");
        m_key.SetString("Item1", "two");
        m_key.DeleteValue("Item2");
        CRecentList list;
        // Loading replaces what the list held: this item must be gone even in the case that ends
        // with no items.
        list.Add("stale");
        list.Exchange(FALSE, m_key);
        EXPECT_EQ(list.m_nMaximum, c.wantMax) << c.max;
        // Fatal, because GetAt(2) below needs a third item.
        ASSERT_EQ(list.GetCount(), c.wantCount) << c.max << " " << c.count;
        if (c.wantCount == 3) {
            EXPECT_STREQ(list.GetAt(2), ""); // an absent item reads as empty
        }
    }
}

TEST(RecentListText, RoundTripsAndRefusesMalformedTexts)
{
    CRecentList list;
    list.m_nMaximum = 4;
    // The comma inside an item checks that the encoding doesn't take it for a separator.
    list.Add("b,c");
    list.Add("a");
    CString text;
    list.ToText(text);
    CRecentList back;
    ASSERT_TRUE(back.FromText(text));
    EXPECT_EQ(back.m_nMode, 0);
    EXPECT_EQ(back.m_nMaximum, 4);
    EXPECT_EQ(Items(back), (Strings{"a", "b,c"}));

    // Built with the same encoding, but breaking the form's own rules.
    auto encode = [](Strings parts) {
        CStringArray array;
        for (const std::string& p : parts)
            array.Add(p.c_str());
        return EncodeStringList(array);
    };
    CStringArray three;
    three.Add("x");
    three.Add("y");
    three.Add("z");
    // The items are an encoded list nested as the fourth part of the outer one.
    const CString items = EncodeStringList(three);
    // In order: the fourth part is absent, the first part is not "a", the second is an unknown
    // letter, the maximum is zero, and three items exceed a maximum of 2.
    for (const CString& bad : {encode({"a", "f", "9"}), encode({"b", "f", "9", ""}), encode({"a", "q", "9", ""}),
                               encode({"a", "f", "0", ""}), encode({"a", "f", "2", items.GetString()})}) {
        CRecentList target;
        EXPECT_FALSE(target.FromText(bad)) << bad.GetString();
    }
}

// A stored list of a few bytes that announces four million items is refused as longer than
// its maximum once its tenth item is read, not after making them all (a second and more:
// the huge-input benchmark measures it).
TEST(RecentListText, AListAnnouncingMillionsOfItemsIsRefusedAtOnce)
{
    auto encode = [](Strings parts) {
        CStringArray array;
        for (const std::string& p : parts)
            array.Add(p.c_str());
        return EncodeStringList(array);
    };
    CRecentList list;
    EXPECT_FALSE(list.FromText(encode({"a", "f", "9", "r4194304,1,4194304:13,a@example.org"})));
    // A refused text may leave items behind, so callers can't count on an empty list after a
    // failure; only the bound of ten is checked.
    EXPECT_LE(list.GetCount(), 10);

    // No list keeps more than nine items, as in the registry form: a larger stored maximum
    // reads as nine.
    CRecentList wide;
    ASSERT_TRUE(wide.FromText(encode({"a", "t", "12", "a2,1,1,xy"})));
    EXPECT_EQ(wide.m_nMaximum, 9);
    EXPECT_EQ(Items(wide), (Strings{"x", "y"}));
    CRecentList tooMany;
    // Ten items would fit the stored 12 but not the nine it is reduced to, so the limit is applied
    // after the reduction.
    EXPECT_FALSE(tooMany.FromText(encode({"a", "t", "12", "a10,10:1,0123456789"})));
}

TEST(RecentListArchive, WritesModeMaximumThenTheItems)
{
    CRecentList list;
    list.m_nMode = 1;
    list.m_nMaximum = 2;
    list.Add("/x");
    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { list.Serialize(ar); });
    // Mode and maximum as 32-bit values, the item count as a word, the text with its length byte.
    const std::vector<BYTE> expected = {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 2, '/', 'x'};
    EXPECT_EQ(bytes, expected);

    CRecentList back;
    LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.m_nMode, 1);
    EXPECT_EQ(back.m_nMaximum, 2);
    EXPECT_EQ(Items(back), (Strings{"/x"}));

    // More items than the stored maximum allows is damage.
    std::vector<BYTE> damaged = bytes;
    // Byte 4 is the low byte of the maximum, which turns 2 into 0 while the count still says one
    // item.
    damaged[4] = 0;
    CRecentList refused;
    EXPECT_THROW(LoadFromBytes(damaged, [&](CArchive& ar) { refused.Serialize(ar); }), CArchiveException);
}

TEST(RecentListMenu, ItemsGoToTheTopWithAmpersandsShownLiterally)
{
    CMenuEx menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendItem(MF_STRING, 500, "Clear List");
    CRecentList list;
    list.Add("Tom & Jerry");
    list.Add("first");
    // Item i gets the identifier 700 + i and position i, which moves the existing command from
    // position 0 to 2. No separator is added, hence exactly three entries.
    list.InsertIntoMenu(menu, 700);
    ASSERT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_EQ(menu.GetMenuItemID(0), 700u);
    EXPECT_EQ(menu.GetMenuItemID(1), 701u);
    EXPECT_EQ(menu.GetMenuItemID(2), 500u);
    CString text;
    menu.GetItemText(1, text, MF_BYPOSITION);
    // A single ampersand in a menu text marks the next character as the access key, so it is
    // doubled to be displayed.
    EXPECT_STREQ(text, "Tom && Jerry");

    CMenuEx empty;
    ASSERT_TRUE(empty.CreatePopupMenu());
    CRecentList none;
    // An empty list adds nothing to the menu, not even a placeholder.
    none.InsertIntoMenu(empty, 700);
    EXPECT_EQ(empty.GetMenuItemCount(), 0);
}

} // namespace
