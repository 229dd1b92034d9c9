#include "core/text/compact_list.h"
#include "core/text/value_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {
using List = std::vector<std::string>;
// A reader that takes whatever the text holds.
constexpr int kAll = INT_MAX;

CStringArray Strings(const List& items)
{
    CStringArray array;
    for (const std::string& item : items)
        array.Add(CString(std::string_view(item)));
    return array;
}

List Items(const CStringArray& array)
{
    List out;
    for (int i = 0; i < array.GetSize(); ++i)
        out.push_back(array[i].StdString());
    return out;
}

std::vector<UINT> Values(const CUIntArray& array)
{
    std::vector<UINT> out;
    for (int i = 0; i < array.GetSize(); ++i)
        out.push_back(array[i]);
    return out;
}
} // namespace

TEST(CompactListTest, WorkedExamplesEncodeAndDecode)
{
    struct Case {
        List items;
        const char* text;
    } cases[] = {
        {{"ab", "cd", "e"}, "a3,2:2,1,abcde"},
        {{"Red", "Red", "Red", "Red", "Blue", "Blue"}, "r6,2,4:3,2:4,RedBlue"},
        {{"Red", "Red", "Red", "Blue", "Blue"}, "a5,3:3,2:4,RedRedRedBlueBlue"},
        {{""}, "a1,0,"},
        {{}, "a0,"},
        {{"a1,1,x", "b", "yz"}, "a3,6,1,2,a1,1,xbyz"},
        {{"x", "x", "x", "x"}, "r4,1,4:1,x"},
        {{"x", "x", "x"}, "a3,3:1,xxx"},
        {{"", "", "", ""}, "r4,1,4:0,"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(EncodeStringList(Strings(c.items)), c.text);
        CStringArray decoded = Strings({"stale"});
        EXPECT_TRUE(DecodeStringList(c.text, decoded, kAll)) << c.text;
        EXPECT_EQ(Items(decoded), c.items) << c.text;
    }
}

// Views encode as the same items in an array do; lengths and counts of two digits, and a
// list longer than the writer keeps at hand, are written whole.
TEST(CompactListTest, ViewsEncodeAsTheirItems)
{
    const std::string_view pair[2] = {"abcdefghij", "abcdefghijk"};
    EXPECT_STREQ(EncodeStringViews(pair, 2), "a2,10,11,abcdefghijabcdefghijk");
    const std::string_view twelve[12] = {"abcdefghij", "abcdefghij", "abcdefghij", "abcdefghij",
                                         "abcdefghij", "abcdefghij", "abcdefghij", "abcdefghij",
                                         "abcdefghij", "abcdefghij", "abcdefghij", "abcdefghij"};
    EXPECT_STREQ(EncodeStringViews(twelve, 12), "r12,1,12:10,abcdefghij");
    EXPECT_STREQ(EncodeStringViews(nullptr, 0), "a0,");
    const std::string_view mixed[3] = {"ab", "cd", "e"};
    EXPECT_STREQ(EncodeStringViews(mixed, 3), "a3,2:2,1,abcde");

    // "0" to "39": ten items of one character, thirty of two.
    List numbers;
    std::string digits;
    for (int i = 0; i < 40; ++i) {
        numbers.push_back(std::to_string(i));
        digits += std::to_string(i);
    }
    EXPECT_EQ(std::string(EncodeStringList(Strings(numbers))), "a40,10:1,30:2," + digits);
}

TEST(CompactListTest, AwkwardItemsSurviveTheRoundTrip)
{
    CStringArray inner = Strings({"a,b", "c:d", "12", ""});
    CStringArray outer = Strings({EncodeStringList(inner).StdString(), "1:2,3", ",,,", "\xE9\xFF", "99", "99",
                                  "99", "99", "99", "99", "99", "99", "99"});
    CString text = EncodeStringList(outer);
    EXPECT_EQ(text[0], 'r');
    CStringArray back;
    ASSERT_TRUE(DecodeStringList(text, back, kAll));
    EXPECT_EQ(Items(back), Items(outer));
    CStringArray innerBack;
    ASSERT_TRUE(DecodeStringList(back[0], innerBack, kAll));
    EXPECT_EQ(Items(innerBack), Items(inner));

    List many;
    for (int i = 0; i < 250; ++i)
        many.push_back(std::string(static_cast<std::size_t>(i % 17), static_cast<char>('a' + i % 26)));
    CStringArray big = Strings(many);
    CStringArray bigBack;
    ASSERT_TRUE(DecodeStringList(EncodeStringList(big), bigBack, kAll));
    EXPECT_EQ(Items(bigBack), many);
}

TEST(CompactListTest, AcceptedOddities)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList("a0,xyz", list, kAll));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(DecodeStringList("a2,2:1,xy", list, kAll));
    EXPECT_EQ(Items(list), (List{"x", "y"}));
    EXPECT_TRUE(DecodeStringList("r0,", list, kAll));
    EXPECT_TRUE(list.IsEmpty());
}

TEST(CompactListTest, MustFailTextsLeaveTheListEmpty)
{
    const char* texts[] = {
        nullptr, "", "A1,1,x", "a1;1,x", "a-1,", "a1,x", "a1,1:1,x", "a2,5:1,xxxxx", "a2,2:1,xyz", "a2,2:1,x",
        "a1", "x1,1,a", "a2,1,1,ab,", "a1,-1,", "r2,0,", "r2,1,1:1,x", "r2,x", "r4,1,4:1,", "a3,2:1,1,xy",
        "a2147483647,2147483647:2147483647,2147483647:2147483647,x", "r3,2,9999999999:1,1,x",
    };
    for (const char* text : texts) {
        CStringArray list = Strings({"stale"});
        EXPECT_FALSE(DecodeStringList(text, list, kAll)) << (text ? text : "(null)");
        EXPECT_TRUE(list.IsEmpty()) << (text ? text : "(null)");
    }
}

TEST(CompactListTest, RunsThatPassTheCountFailAtOnce)
{
    // Fewer items than announced: refused, with what the runs gave left in the list.
    CStringArray shortList;
    EXPECT_FALSE(DecodeStringList("r3,1,2:1,x", shortList, kAll));
    EXPECT_EQ(Items(shortList), (List{"x", "x"}));

    // More: refused as soon as the running total passes the count, before any item is made.
    CStringArray longList;
    EXPECT_FALSE(DecodeStringList("r2,2,2:1,2:1,xy", longList, kAll));
    EXPECT_TRUE(longList.IsEmpty());
    EXPECT_FALSE(DecodeStringList("r2,1,2000000000:1,x", longList, kAll));
    EXPECT_TRUE(longList.IsEmpty());
}

TEST(IntListTest, EncodeAndDecode)
{
    CUIntArray values;
    values.Add(5);
    values.Add(0);
    values.Add(12);
    EXPECT_STREQ(EncodeIntList(values), "3,5,0,12");
    EXPECT_STREQ(EncodeIntList(CUIntArray()), "0");
    CUIntArray big;
    big.Add(4294967295u);
    EXPECT_STREQ(EncodeIntList(big), "1,4294967295");

    CUIntArray list;
    EXPECT_TRUE(DecodeIntList("3,5,,0,12", list, kAll));
    EXPECT_EQ(Values(list), (std::vector<UINT>{5, 0, 12}));
    EXPECT_TRUE(DecodeIntList("0", list, kAll));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(DecodeIntList("2,7,8,9", list, kAll));
    EXPECT_EQ(Values(list), (std::vector<UINT>{7, 8}));
    EXPECT_TRUE(DecodeIntList("1,4294967295", list, kAll));
    EXPECT_EQ(Values(list), (std::vector<UINT>{4294967295u}));

    for (const char* bad : {"3,5,0", "2,5,-1", "", "-1", "x,1", "2,1,x", "2000000000,1"}) {
        CUIntArray failed;
        failed.Add(1);
        EXPECT_FALSE(DecodeIntList(bad, failed, kAll)) << bad;
        EXPECT_TRUE(failed.IsEmpty()) << bad;
    }
    CUIntArray untouched;
    EXPECT_FALSE(DecodeIntList(nullptr, untouched, kAll));
}

// Texts of a few bytes that announce millions of items: a damaged form "a" text is refused,
// with the list left empty; a sound form "r" text of repeated items gives no more than the
// reader takes, however many it announces. (How long they take is measured by the huge-input
// benchmark.)
TEST(CompactListTest, HugeDeclaredCountsCostNoMoreThanTheReaderTakes)
{
    for (const char* text :
         {"a2000000000,2000000000:0,", "a2147483647,0,", "a1000,1000:0,", "r2147483647,2147483647,2:0,"}) {
        CStringArray list = Strings({"stale"});
        EXPECT_FALSE(DecodeStringList(text, list, kAll)) << text;
        EXPECT_TRUE(list.IsEmpty()) << text;
    }
    struct Case {
        const char* text;
        int maxItems;
        List items;
    } cases[] = {
        // 21 bytes announcing 4,194,304 empty items, read by a list of nine.
        {"r4194304,1,4194304:0,", 9, List(9, "")},
        {"r2000000000,1,2000000000:0,", 3, List(3, "")},
        {"r2000000000,2,1999999999:5,5,HelloWorld", 2, List(2, "Hello")},
        {"r2000000000,2,1999999999:0,5,World", 0, {}},
    };
    for (const Case& c : cases) {
        CStringArray list = Strings({"stale"});
        EXPECT_TRUE(DecodeStringList(c.text, list, c.maxItems)) << c.text;
        EXPECT_EQ(Items(list), c.items) << c.text;
    }
    CUIntArray values;
    EXPECT_FALSE(DecodeIntList("2000000000,1,2,3", values, kAll));
    EXPECT_TRUE(values.IsEmpty());
}

// A sound text longer than the reader takes gives its first items (what the caller can hold
// is kept rather than lost to its defaults); a damaged text is refused whatever the maximum.
TEST(CompactListTest, ReadersTakeTheFirstItemsOfALongerText)
{
    struct Case {
        const char* text;
        int maxItems;
        bool ok;
        List items;
    } cases[] = {
        {"a3,2:2,1,abcde", 2, true, {"ab", "cd"}},
        {"a3,2:2,1,abcde", 3, true, {"ab", "cd", "e"}},
        {"a3,2:2,1,abcde", 0, true, {}},
        {"a3,2:2,1,abcde", -5, true, {}},
        {"r6,2,4:3,2:4,RedBlue", 5, true, {"Red", "Red", "Red", "Red", "Blue"}},
        {"r6,2,4:3,2:4,RedBlue", 3, true, {"Red", "Red", "Red"}},
        // The rest of the text is still checked.
        {"a2,2:1,xyz", 1, false, {}},
        {"a3,2:2,1,abcd", 1, false, {}},
        {"r3,2,2:1,1,x", 1, false, {}},
        // Fewer items than announced: refused, with what the runs gave up to the maximum.
        {"r3,1,2:1,x", 1, false, {"x"}},
    };
    for (const Case& c : cases) {
        CStringArray list = Strings({"stale"});
        EXPECT_EQ(DecodeStringList(c.text, list, c.maxItems), c.ok ? TRUE : FALSE) << c.text << " " << c.maxItems;
        EXPECT_EQ(Items(list), c.items) << c.text << " " << c.maxItems;
    }

    CUIntArray values;
    EXPECT_TRUE(DecodeIntList("3,5,0,12", values, 2));
    EXPECT_EQ(Values(values), (std::vector<UINT>{5, 0}));
    EXPECT_FALSE(DecodeIntList("3,5,0,x", values, 2));
    EXPECT_TRUE(values.IsEmpty());
}

// Every text the writer makes is still read, however many empty or repeated items it
// holds: the count is bounded by what the writer can produce, not by the item bytes.
TEST(CompactListTest, ListsOfEmptyAndRepeatedItemsStillRead)
{
    const List shapes[] = {
        {"", "", ""},                                // form a: 3 items, no text at all
        {"", "x", "", "y", "", "z", ""},              // empty items between others
        {"", "", "", "x", "y", "z"},                  // two runs in six items: form a
        List(5000, ""),                              // form r
        List(5000, "Red"),
    };
    for (const List& items : shapes) {
        CString text = EncodeStringList(Strings(items));
        CStringArray back;
        EXPECT_TRUE(DecodeStringList(text, back, kAll)) << text.Left(40).GetString();
        EXPECT_EQ(Items(back), items) << text.Left(40).GetString();
    }
}

// Long lists come back item for item. (That they read in time proportional to their length
// is measured by the huge-input benchmark.)
namespace {
void RoundTrip(int n)
{
    CStringArray list;
    list.SetSize(n);
    for (int i = 0; i < n; ++i)
        list[i] = IntToText(i % 1000) + (i % 3 ? "" : ",:");
    CUIntArray values;
    values.SetSize(n);
    for (int i = 0; i < n; ++i)
        values[i] = static_cast<UINT>(i) * 7919u;

    CString text = EncodeStringList(list);
    CStringArray back;
    EXPECT_TRUE(DecodeStringList(text, back, kAll));
    CUIntArray valuesBack;
    EXPECT_TRUE(DecodeIntList(EncodeIntList(values), valuesBack, kAll));
    EXPECT_EQ(back.GetSize(), n);
    EXPECT_EQ(valuesBack.GetSize(), n);
    int differing = 0;
    for (int i = 0; i < n && i < back.GetSize() && i < valuesBack.GetSize(); ++i)
        differing += back[i] != list[i] || valuesBack[i] != values[i];
    EXPECT_EQ(differing, 0) << n << " items";
}
} // namespace

TEST(CompactListTest, LargeListsRoundTrip)
{
    RoundTrip(20000);
    RoundTrip(200000);
}
