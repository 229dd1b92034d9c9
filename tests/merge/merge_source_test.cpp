// The frame shared by every merge data source and rendition: their settings strings, the Id
// rule and the alternate record codes.
#include "core/text/compact_list.h"
#include "merge/merge_source.h"
#include "tests/merge/merge_test_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using mergetest::CPlainSource;

namespace {

// The encoded list is itself a text and can be an item of another list; this is how the interface
// string sits inside the longer settings strings.
CString List(const std::vector<std::string>& items)
{
    CStringArray list;
    for (const auto& item : items)
        list.Add(item.c_str());
    return EncodeStringList(list);
}

// A text that does not decode marks the test as failed here, but the test runs on with whatever
// was read.
std::vector<std::string> Items(const CString& text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 100));
    std::vector<std::string> items;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        items.push_back(list[i].GetString());
    return items;
}

class CPlainRendition : public CMergeRendition {
public:
    CPropertyPage* CreatePage(CWnd*) override { return nullptr; }
};

TEST(MergeDataSource, InterfaceStringIsTheOneElementListA)
{
    CPlainRendition r;
    // The qualified call bypasses virtual dispatch and reaches the interface's own string; a plain
    // call would run the rendition's longer version.
    EXPECT_EQ(Items(r.CMergeDataSource::GetSettingsString()), std::vector<std::string>{"a"});
    EXPECT_TRUE(r.CMergeDataSource::SetFromSettingsString(List({"a"})));
    EXPECT_FALSE(r.CMergeDataSource::SetFromSettingsString(List({"b"})));
    // The count must be exact: even one empty item after the "a" is refused.
    EXPECT_FALSE(r.CMergeDataSource::SetFromSettingsString(List({"a", ""})));
    EXPECT_FALSE(r.CMergeDataSource::SetFromSettingsString("not a list"));
}

TEST(MergeRendition, WritesVersionBWithTheReservedWord)
{
    CPlainRendition r;
    // 4000000000 is above 2147483647, the largest signed 32-bit number, so it survives only if the
    // word is both written and read as unsigned.
    r.m_nReserved = 4000000000u;
    EXPECT_EQ(Items(r.GetSettingsString()), (std::vector<std::string>{"b", List({"a"}).GetString(), "4000000000"}));
    CPlainRendition back;
    EXPECT_TRUE(back.SetFromSettingsString(r.GetSettingsString()));
    EXPECT_EQ(back.m_nReserved, 4000000000u);
}

TEST(MergeRendition, ReadsVersionsByLetterAndExactCount)
{
    const std::string a = List({"a"}).GetString();
    struct Case {
        std::vector<std::string> items;
        bool ok;
        DWORD reserved;
    } cases[] = {
        {{"a", a}, true, 0},
        {{"b", a, "7"}, true, 7},
        {{"a", a, "7"}, false, 0},       // "a" has no word
        {{"b", a}, false, 0},            // "b" needs it
        {{"c", a, "7"}, false, 0},       // unknown version
        {{"b", a, "-1"}, false, 0},      // not unsigned
        {{"b", a, "7x"}, false, 0},      // not strictly a number
        {{"b", List({"b"}).GetString(), "7"}, false, 0}, // nested interface string refused
    };
    for (const Case& c : cases) {
        CPlainRendition r;
        // A leftover value, to show that version "a", which carries no word, sets it to 0 and does
        // not leave 99. After a refused string the word is not checked.
        r.m_nReserved = 99;
        EXPECT_EQ(bool(r.SetFromSettingsString(List(c.items))), c.ok) << c.items[0] << " " << c.items.size();
        if (c.ok) {
            EXPECT_EQ(r.m_nReserved, c.reserved);
        }
    }
}

TEST(MergeDataSourceBase, DefaultsAndTheirString)
{
    CPlainSource s;
    EXPECT_EQ(s.m_nFlags, 0x2004u);
    EXPECT_EQ(s.m_strPrompt, "** replace with question **");
    EXPECT_EQ(s.m_nAlternateRecord, 0);
    // Ten items in the order of version "b": letter, interface string, flags, prompt, popup help,
    // remember key, group name, format element, record code and list-by. The flags are in decimal:
    // 0x2004 is 8192 + 4 = 8196.
    EXPECT_EQ(Items(s.GetSettingsString()),
              (std::vector<std::string>{"b", List({"a"}).GetString(), "8196", "** replace with question **", "", "", "",
                                        "", "0", ""}));
}

TEST(MergeDataSourceBase, RoundTripsEveryMember)
{
    CPlainSource s;
    // The seventeen lowest bits all set, so a flag lost on the way makes the comparison fail. The
    // other members get distinct values, so that two swapped items show as well.
    s.m_nFlags = 0x1FFFF;
    s.m_strPrompt = "Sire's name?";
    s.m_strPopupHelp = "As registered";
    s.m_strRememberKey = "<Name>";
    s.m_strGroupName = "Parents";
    s.m_strFormatElement = "Town";
    s.m_nAlternateRecord = 179;
    s.m_strListBy = "By Name";
    CPlainSource back;
    ASSERT_TRUE(back.SetFromSettingsString(s.GetSettingsString()));
    EXPECT_TRUE(back.IsEqual(s));
    // The comparison heeds case: "by name" is not "By Name".
    back.m_strListBy = "by name";
    EXPECT_FALSE(back.IsEqual(s));
}

// The letter fixes the count: "a" has nine items and "b" ten, the extra one being the popup help
// after the prompt. Each bad row departs from a good one in one respect, so its refusal points to
// one check.
TEST(MergeDataSourceBase, ReadsVersionsAndRefusesBadValues)
{
    const std::string a = List({"a"}).GetString();
    struct Case {
        std::vector<std::string> items;
        bool ok;
    } cases[] = {
        {{"a", a, "1", "Q", "key", "grp", "fmt", "25", "idx"}, true},
        {{"b", a, "1", "Q", "help", "key", "grp", "fmt", "25", "idx"}, true},
        {{"a", a, "1", "Q", "help", "key", "grp", "fmt", "25", "idx"}, false}, // "a" with 10
        {{"b", a, "1", "Q", "key", "grp", "fmt", "25", "idx"}, false},         // "b" with 9
        {{"c", a, "1", "Q", "help", "key", "grp", "fmt", "25", "idx"}, false},
        {{"b", "x", "1", "Q", "help", "key", "grp", "fmt", "25", "idx"}, false},  // interface string
        {{"b", a, "-1", "Q", "help", "key", "grp", "fmt", "25", "idx"}, false},   // flags unsigned
        {{"b", a, "1.5", "Q", "help", "key", "grp", "fmt", "25", "idx"}, false},
        {{"b", a, "1", "Q", "help", "key", "grp", "fmt", "180", "idx"}, false},   // record code 0..179
        {{"b", a, "1", "Q", "help", "key", "grp", "fmt", "-1", "idx"}, false},
        {{"b", a, "1", "Q", "help", "key", "grp", "fmt", "179", "idx"}, true},
        {{"b", a, "1", "Q", "help", "key", "grp", "fmt", "x", "idx"}, false},
    };
    for (const Case& c : cases) {
        CPlainSource s;
        // The message shows the flags, third in both versions, and the record code, last but one
        // in both, because rows with the same letter and count differ there.
        EXPECT_EQ(bool(s.SetFromSettingsString(List(c.items))), c.ok) << c.items[0] << " " << c.items.size() << " "
                                                                        << c.items[2] << " " << c.items[c.items.size() - 2];
    }
}

TEST(MergeDataSourceBase, VersionAHasNoPopupHelp)
{
    const std::string a = List({"a"}).GetString();
    CPlainSource s;
    // Version "a" has no item for this member, so reading it must empty the member; otherwise help
    // from an earlier question would stay with the new one.
    s.m_strPopupHelp = "left over";
    ASSERT_TRUE(s.SetFromSettingsString(List({"a", a, "3", "Q", "key", "grp", "fmt", "25", "idx"})));
    EXPECT_EQ(s.m_nFlags, 3u);
    EXPECT_EQ(s.m_strPrompt, "Q");
    EXPECT_EQ(s.m_strPopupHelp, "");
    EXPECT_EQ(s.m_strRememberKey, "key");
    EXPECT_EQ(s.m_strGroupName, "grp");
    EXPECT_EQ(s.m_strFormatElement, "fmt");
    EXPECT_EQ(s.m_nAlternateRecord, 25);
    EXPECT_EQ(s.m_strListBy, "idx");
}

TEST(MergeDataSourceBase, CapabilitiesAreNotSettings)
{
    CPlainSource s;
    s.m_bAsks = TRUE;
    s.m_bReadsField = TRUE;
    s.m_nFlags |= kMergeAlternateRecord;
    // Two things are needed: the flag, which is a setting, and m_bReadsField, which says what the
    // source can do. Each of the two refusals below takes away just one of them.
    EXPECT_TRUE(s.UsesAlternateRecord());
    // Only settings go back to their defaults. The capabilities must survive, or a source would
    // stop asking or reading fields after a reset.
    s.SetDefaults();
    EXPECT_TRUE(s.m_bAsks);
    EXPECT_TRUE(s.m_bReadsField);
    EXPECT_FALSE(s.UsesAlternateRecord()); // the flag went back to its default
    s.m_nFlags |= kMergeAlternateRecord;
    s.m_bReadsField = FALSE;
    EXPECT_FALSE(s.UsesAlternateRecord());
}

// The two sets of bits are numbered independently, so no single shift converts them: 0x4 stays
// 0x4, 0x8 becomes 0x1 and 0x8000 becomes 0x800000. Each layout flag is tried alone, so a wrong
// pairing cannot hide behind another bit.
TEST(MergeDataSourceBase, PromptLayoutFlags)
{
    struct Case {
        DWORD flags;
        DWORD prompt;
    } cases[] = {
        {0x4, 0x4},        {0x8, 0x1},        {0x10, 0x2},        {0x20, 0x8},   {0x40, 0x10},
        {0x80, 0x20},      {0x800, 0x40},     {0x2000, 0x4000},   {0x4000, 0x8000}, {0x8000, 0x800000},
        // Remember, share, remember-by, alternate, wide, global and narrow are no layout.
        {0x1 | 0x2 | 0x100 | 0x200 | 0x400 | 0x1000 | 0x10000, 0},
    };
    for (const Case& c : cases) {
        CPlainSource s;
        s.m_nFlags = c.flags;
        EXPECT_EQ(s.GetPromptLayoutFlags(), c.prompt) << std::hex << c.flags;
    }
}

// A letter or "_" comes first, then letters, digits or "_". Null and empty are refused alike. As
// "$" is not allowed, a field cannot take the Id "$print" and clash with the special reference.
TEST(MergeFieldId, Rule)
{
    EXPECT_TRUE(IsValidMergeFieldId("Name"));
    EXPECT_TRUE(IsValidMergeFieldId("_x9"));
    EXPECT_TRUE(IsValidMergeFieldId("a_1_B"));
    EXPECT_FALSE(IsValidMergeFieldId(""));
    EXPECT_FALSE(IsValidMergeFieldId(nullptr));
    EXPECT_FALSE(IsValidMergeFieldId("9lives"));
    EXPECT_FALSE(IsValidMergeFieldId("two words"));
    EXPECT_FALSE(IsValidMergeFieldId("dash-ed"));
    EXPECT_FALSE(IsValidMergeFieldId("$print"));
}

// Codes run in nine blocks of twenty: the block gives the type and the remainder gives n. For 179
// that is 8 * 20 + 19, the block of type 6 with n = 19. The types do not follow the blocks in
// order: 0 to 19 is type 1, 20 to 39 is type 0, and the block at 120 is type 7.
TEST(MergeRecordLink, Decode)
{
    struct Case {
        int code, type, n;
        bool ok;
    } cases[] = {
        {0, 1, 0, true},    {19, 1, 19, true},  {20, 0, 0, true},   {25, 0, 5, true},  {40, 2, 0, true},
        {60, 3, 0, true},   {80, 4, 0, true},   {100, 5, 0, true},  {120, 7, 0, true}, {140, 8, 0, true},
        {160, 6, 0, true},  {179, 6, 19, true}, {180, 0, 0, false}, {-1, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Starting from -5 shows that a refused code also writes both results, as 0.
        int type = -5, n = -5;
        EXPECT_EQ(bool(DecodeRecordLink(c.code, &type, &n)), c.ok) << c.code;
        EXPECT_EQ(type, c.type) << c.code;
        EXPECT_EQ(n, c.n) << c.code;
    }
}

} // namespace
