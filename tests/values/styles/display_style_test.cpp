// Display styles and option settings through their stored text forms, and the
// option list their owners build.
#include "core/text/compact_list.h"
#include "values/styles/display_style.h"

#include <gtest/gtest.h>

namespace {

// Splits one level of a stored list. The check is EXPECT_TRUE because the ASSERT macros cannot be
// used in a function that returns a value; after a failed decode the caller therefore still gets
// an array, and should check its size before indexing.
CStringArray Parts(const CString& text)
{
    CStringArray parts;
    EXPECT_TRUE(DecodeStringList(text, parts, 100)) << text.GetString();
    return parts;
}

// The seven parts are the letter "a", four masks, the field list and the position. The text opens
// with "a7,", where 7 is the number of parts, and position 8 is written as "sw".
TEST(DisplayStyleText, AnEmptyStyleWritesItsSevenParts)
{
    DisplayStyle style;
    style.m_position = 8;
    CString text = style.ToText();
    EXPECT_EQ(text.Left(3), "a7,");
    CStringArray parts = Parts(text);
    ASSERT_EQ(parts.GetSize(), 7);
    // The null entry skips the field list, which is itself an encoded list inside one part and is
    // decoded separately below.
    const char* expected[] = {"a", "0", "0", "0", "0", nullptr, "sw"};
    for (int i = 0; i < 7; ++i)
        if (expected[i]) {
            EXPECT_STREQ(parts[i], expected[i]) << i;
        }
    CStringArray fields;
    EXPECT_TRUE(DecodeStringList(parts[5], fields, 100));
    EXPECT_EQ(fields.GetSize(), 0);
    DisplayStyle read;
    // Starts at a position other than the 8 that was written, so the comparison shows that
    // FromText sets it.
    read.m_position = 0;
    ASSERT_TRUE(read.FromText(text));
    EXPECT_TRUE(read == style);
}

TEST(DisplayStyleText, EveryOptionBitRoundTrips)
{
    // Option numbers run from 0 to 255 over four 64-bit masks: number / 64 picks the mask and
    // number % 64 the bit in it. Option 130 is thus bit 2 of mask 2, the value 4. The position
    // cycles through 0 to 8 alongside.
    for (int bit = 0; bit < 256; ++bit) {
        DisplayStyle style;
        style.SetOption(bit);
        style.m_position = bit % 9;
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(style.m_masks[static_cast<std::size_t>(m)], m == bit / 64 ? 1ULL << (bit % 64) : 0ULL);
        CString text = style.ToText();
        // Upper-case hexadecimal without leading zeros.
        CStringArray parts = Parts(text);
        ASSERT_EQ(parts.GetSize(), 7);
        DisplayStyle read;
        ASSERT_TRUE(read.FromText(text)) << bit;
        EXPECT_TRUE(read == style) << bit;
        EXPECT_TRUE(read.HasOption(bit));
        // The neighbouring option must stay off; the remainder wraps 255 round to 0 so that the
        // number asked for stays in range.
        EXPECT_FALSE(read.HasOption((bit + 1) % 256));
    }
    DisplayStyle style;
    style.SetOption(64);
    EXPECT_EQ(style.m_masks[1], 1ULL);
    EXPECT_EQ(style.m_masks[0] | style.m_masks[2] | style.m_masks[3], 0ULL);
    // Part 0 is the letter, so mask m stands in part m + 1.
    EXPECT_STREQ(Parts(style.ToText())[2], "1");
    style.SetOption(0);
    style.SetOption(63);
    // Options 0 and 63 are the lowest and highest bits of the first mask, which makes 1 +
    // 8000000000000000 in hexadecimal and uses all sixteen digits.
    EXPECT_STREQ(Parts(style.ToText())[1], "8000000000000001");
}

// The field names include a comma and a colon, which the list encoding uses for itself, and an
// empty name, which must still count as a field.
TEST(DisplayStyleText, FieldsAndPositionsRoundTrip)
{
    DisplayStyle style;
    style.m_fields.Add("Colour");
    style.m_fields.Add("a,b:c");
    style.m_fields.Add("");
    for (int position = 0; position <= 8; ++position) {
        style.m_position = position;
        DisplayStyle read;
        ASSERT_TRUE(read.FromText(style.ToText()));
        EXPECT_TRUE(read == style) << position;
    }
    // Any other position is written as the centre.
    style.m_position = 12;
    DisplayStyle read;
    ASSERT_TRUE(read.FromText(style.ToText()));
    // Position 0 is the centre, so an out-of-range 12 does not survive the round trip.
    EXPECT_EQ(read.m_position, 0);
}

// The lists built here each depart from a readable style in one respect: a part too few, another
// first letter, an unknown position, a mask that is not hexadecimal, a part too many. Two plain
// strings that are not such lists are refused as well.
TEST(DisplayStyleText, BadTextsAreRefused)
{
    CStringArray six;
    for (const char* p : {"a", "0", "0", "0", "0", "a0,"})
        six.Add(p);
    CStringArray wrongFirst;
    for (const char* p : {"b", "0", "0", "0", "0", "a0,", "sw"})
        wrongFirst.Add(p);
    CStringArray badPosition;
    for (const char* p : {"a", "0", "0", "0", "0", "a0,", "north"})
        badPosition.Add(p);
    CStringArray badMask;
    for (const char* p : {"a", "0", "zz", "0", "0", "a0,", "sw"})
        badMask.Add(p);
    CStringArray eight;
    for (const char* p : {"a", "0", "0", "0", "0", "a0,", "sw", "sw"})
        eight.Add(p);
    for (const CString& text : {EncodeStringList(six), EncodeStringList(wrongFirst), EncodeStringList(badPosition),
                                EncodeStringList(badMask), EncodeStringList(eight), CString("not a list"),
                                CString("")}) {
        DisplayStyle style;
        EXPECT_FALSE(style.FromText(text)) << text.GetString();
    }
    // Lower-case digits and position letters in any case are read.
    CStringArray lower;
    // The masks are stored lowest first: "ff" fills the low eight bits of mask 0, and the "1" in
    // the fourth mask is option 192. "NE" is position 5.
    for (const char* p : {"a", "ff", "0", "0", "1", "a0,", "NE"})
        lower.Add(p);
    DisplayStyle style;
    ASSERT_TRUE(style.FromText(EncodeStringList(lower)));
    EXPECT_EQ(style.m_masks[0], 0xFFULL);
    EXPECT_EQ(style.m_masks[3], 1ULL);
    EXPECT_EQ(style.m_position, 5);
}

// A stored field list of a few bytes that announces four million repeated fields gives the
// style the most fields it keeps, 256, and no more.
TEST(DisplayStyleText, AFieldListAnnouncingMillionsKeepsTheMostAStyleHolds)
{
    CStringArray parts;
    // In the field part, "r4194304" announces the repeats and "4,Name" carries the one name with
    // its length. The mask before it and the position after it are ordinary.
    for (const char* p : {"a", "1", "0", "0", "0", "r4194304,1,4194304:4,Name", "n"})
        parts.Add(p);
    DisplayStyle style;
    ASSERT_TRUE(style.FromText(EncodeStringList(parts)));
    ASSERT_EQ(style.m_fields.GetSize(), 256);
    EXPECT_STREQ(style.m_fields[255], "Name");
    // The position comes after the field list, so reading it as 1 shows that cutting the list to
    // 256 does not upset the parts that follow.
    EXPECT_EQ(style.m_position, 1);
}

// Three other readers fill the same style: a decimal number, a single hexadecimal number, and four
// hexadecimal masks given lowest first. Each successful read replaces mask 0 instead of adding to
// it: after 4294967295, reading "1F" leaves exactly 0x1F.
TEST(DisplayStyleText, OlderForms)
{
    DisplayStyle style;
    // A field left from earlier use must vanish, since the number form stands for a whole style
    // without fields.
    style.m_fields.Add("gone");
    ASSERT_TRUE(style.FromNumberText("4294967295"));
    EXPECT_EQ(style.m_masks[0], 0xFFFFFFFFULL);
    EXPECT_EQ(style.m_fields.GetSize(), 0);
    ASSERT_TRUE(style.FromHexText("1F"));
    EXPECT_EQ(style.m_masks[0], 0x1FULL);
    ASSERT_TRUE(style.FromHexParts("1", "2", "3", "80000000000000"));
    // Fourteen digits starting with 8 set bit 55 of mask 3, which is option 3 * 64 + 55 = 247. A
    // mask therefore has to be read as a full 64-bit value.
    EXPECT_EQ(style.m_masks[3], 0x80000000000000ULL);
    EXPECT_FALSE(style.FromNumberText("twelve"));
}

// A setting has six parts: the letter "a", the option number, the text, the position and the two
// switches. The text holds a comma so that a reader splitting at plain commas would fail.
TEST(OptionSettingText, EveryOptionRoundTrips)
{
    for (int option = 0; option < 256; ++option) {
        DisplayStyleOptionSetting setting;
        setting.m_option = option;
        setting.m_text = "Text, with | marks";
        setting.m_position = option % 9;
        setting.m_switch1 = option % 3;
        // Keeps the two switches different in each pass, so exchanging them would show. Option 4
        // has position 4, first switch 1 and second switch 2.
        setting.m_switch2 = (option + 1) % 3;
        CString text = setting.ToText();
        EXPECT_EQ(text.Left(3), "a6,");
        DisplayStyleOptionSetting read;
        ASSERT_TRUE(read.FromText(text)) << option;
        EXPECT_EQ(read.m_option, option);
        EXPECT_EQ(read.m_text, setting.m_text);
        EXPECT_EQ(read.m_position, setting.m_position);
        EXPECT_EQ(read.m_switch1, setting.m_switch1);
        EXPECT_EQ(read.m_switch2, setting.m_switch2);
    }
    DisplayStyleOptionSetting setting;
    setting.Clear();
    // Clear leaves -1 as the option, which means none, and 8, written "sw", as the position.
    EXPECT_EQ(setting.m_option, -1);
    EXPECT_EQ(setting.m_position, 8);
    setting.m_option = 3;
    setting.m_switch1 = 7; // any other value is undecided
    CStringArray parts = Parts(setting.ToText());
    // Part 4 is the first switch, whose 7 is written as "i"; part 5 is the second, which Clear
    // left at the value written as "f".
    EXPECT_STREQ(parts[4], "i");
    EXPECT_STREQ(parts[5], "f");
    EXPECT_STREQ(parts[3], "sw");
}

TEST(OptionSettingText, SwitchesAndBadTexts)
{
    // Varies the four parts under test and holds the letter and the text fixed, so a refusal can
    // be traced to the one argument that differs.
    auto make = [](const char* option, const char* position, const char* s1, const char* s2) {
        CStringArray parts;
        for (const char* p : {"a", option, "x", position, s1, s2})
            parts.Add(p);
        return EncodeStringList(parts);
    };
    DisplayStyleOptionSetting setting;
    ASSERT_TRUE(setting.FromText(make("7", "n", "Y", "n")));
    EXPECT_EQ(setting.m_switch1, 1);
    EXPECT_EQ(setting.m_switch2, 0);
    // Both "U" and "2" are read as 2, the undecided state, while "Y" gives 1 and "n" gives 0,
    // whatever the case of the letter.
    ASSERT_TRUE(setting.FromText(make("7", "n", "U", "2")));
    EXPECT_EQ(setting.m_switch1, 2);
    EXPECT_EQ(setting.m_switch2, 2);
    // 256 is one past the last option. "-1" is refused too, although Clear puts -1 in m_option, so
    // a cleared setting cannot be read back from its text. A switch is a single character: "yes"
    // fails where "Y" passes.
    for (const CString& bad : {make("256", "n", "t", "t"), make("-1", "n", "t", "t"), make("x", "n", "t", "t"),
                               make("7", "up", "t", "t"), make("7", "n", "yes", "t"), make("7", "n", "t", "q")})
        EXPECT_FALSE(setting.FromText(bad)) << bad.GetString();
}

// Five options shared by the tests below. The four numbers after the labels are the option's
// masks, lowest first, and the flags follow. Name, Colour and Breed are listed; Sex and Owner are
// not and belong to the listed option before them.
class OptionList : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* texts[6] = {"one", nullptr, "three", nullptr, nullptr, "six"};
        list.AddOption("Name", "Name label", "Group A", 1, 0, 0, 0, 0,
                       texts); // listed anyway: first
        list.AddOption("Sex", "Sex label", "", 2, 0, 0, 0, STYLE_OPTION_NOT_KIND1);
        list.AddOption("Colour", "Colour label", "Group B", 0, 1, 0, 0, STYLE_OPTION_LISTED | STYLE_OPTION_GROUP);
        list.AddOption("Breed", "Breed label", "", 0, 0, 0, 0x10, STYLE_OPTION_LISTED | STYLE_OPTION_NOT_KIND2);
        list.AddOption("Owner", "Owner label", "", 0, 0, 4, 0, 0);
    }
    CStyleOptionList list;
};

TEST_F(OptionList, BitsLabelsAndAvailability)
{
    EXPECT_EQ(list.GetOptionBit(0), 0);
    EXPECT_EQ(list.GetOptionBit(1), 1);
    EXPECT_EQ(list.GetOptionBit(2), 64);
    // Breed has 0x10 in the fourth mask: 3 * 64 + 4 = 196. Owner has 4 in the third: 2 * 64 + 2 =
    // 130. Bits thus need not rise with the index.
    EXPECT_EQ(list.GetOptionBit(3), 196);
    EXPECT_EQ(list.GetOptionBit(4), 130);
    CString label;
    EXPECT_TRUE(list.GetOptionLabel(0, &label));
    EXPECT_EQ(label, "Name label");
    // An unlisted option gives FALSE even though Sex was added with a label. The label pointer may
    // be left out when only the answer matters.
    EXPECT_FALSE(list.GetOptionLabel(1));
    EXPECT_TRUE(list.GetOptionSecondLabel(2, &label));
    EXPECT_EQ(label, "Group B");
    // Name has "Group A" as its second label but lacks STYLE_OPTION_GROUP, and the flag decides.
    EXPECT_FALSE(list.GetOptionSecondLabel(0));
    // The second argument is the kind: Sex is barred from kind 1 and Breed from kind 2, and each
    // stays available for another kind.
    EXPECT_TRUE(list.IsOptionAvailable(1, 0));
    EXPECT_FALSE(list.IsOptionAvailable(1, 1));
    EXPECT_FALSE(list.IsOptionAvailable(3, 2));
    EXPECT_TRUE(list.IsOptionAvailable(3, 1));
    EXPECT_EQ(list.GetOption(0).texts[0], "one");
    // A null in the text array is stored as an empty string.
    EXPECT_EQ(list.GetOption(0).texts[1], "");
    EXPECT_EQ(list.GetOption(0).texts[5], "six");
}

TEST_F(OptionList, VisibleEntriesCarryTheUnlistedOptionsAfterThem)
{
    CUIntArray counts;
    CStringArray labels;
    list.BuildVisibleList(counts, &labels);
    // One count for each listed option, holding that option and the unlisted ones after it: 2 + 1
    // + 2 covers all five. Labels run parallel to the counts.
    ASSERT_EQ(counts.GetSize(), 3);
    EXPECT_EQ(counts[0], 2u); // Name and the unlisted Sex
    EXPECT_EQ(counts[1], 1u);
    EXPECT_EQ(counts[2], 2u); // Breed and Owner
    EXPECT_EQ(labels[1], "Colour label");
}

TEST_F(OptionList, PagesStartAtListedOptionsAndTakeTheirTitles)
{
    const std::vector<CStyleOptionList::Page> pages = list.GetPages();
    ASSERT_EQ(pages.size(), 3u);
    const struct {
        // Both ends are inclusive indexes into the option list, so a page with one option has
        // first equal to last.
        int first, last;
        const char* title;
    } expected[] = {{0, 1, "Name label"}, {2, 2, "Colour label"}, {3, 4, "Breed label"}};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].first, expected[i].first) << i;
        EXPECT_EQ(pages[i].last, expected[i].last) << i;
        EXPECT_EQ(pages[i].title, expected[i].title) << i;
    }
    EXPECT_TRUE(CStyleOptionList().GetPages().empty());
}

// An exclusive group is marked only at its ends: the middle option carries neither mark and
// belongs to the group by its place between them. Reordering the AddOption calls would change the
// group.
TEST(OptionListMarks, GroupsExclusiveMarksFieldAndHintTexts)
{
    CStyleOptionList list;
    const char* field[6] = {"Breeder", nullptr, nullptr, nullptr, nullptr, nullptr};
    list.AddOption("Breeder", "Contacts", "", 1, 0, 0, 0, STYLE_OPTION_EXCLUSIVE_FIRST, field, "Shows the breeder");
    list.AddOption("Breeder & Phone", "", "", 2, 0, 0, 0, 0);
    list.AddOption("Breeder - Full Details", "", "", 4, 0, 0, 0, STYLE_OPTION_EXCLUSIVE_LAST);
    list.AddOption("Colour", "", "Looks", 8, 0, 0, 0, STYLE_OPTION_GROUP);
    const struct {
        BOOL group, first, last;
        const char* field;
        const char* hint;
    } expected[] = {{FALSE, TRUE, FALSE, "Breeder", "Shows the breeder"},
                    {FALSE, FALSE, FALSE, "", ""},
                    {FALSE, FALSE, TRUE, "", ""},
                    {TRUE, FALSE, FALSE, "", ""}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.StartsGroup(i), expected[i].group) << i;
        EXPECT_EQ(list.StartsExclusiveGroup(i), expected[i].first) << i;
        EXPECT_EQ(list.EndsExclusiveGroup(i), expected[i].last) << i;
        EXPECT_EQ(list.GetFieldText(i), expected[i].field) << i;
        EXPECT_EQ(list.GetHintText(i), expected[i].hint) << i;
    }
}

TEST_F(OptionList, ChosenOptionsAreNamedInListOrder)
{
    DisplayStyle style;
    EXPECT_EQ(list.DescribeChosenOptions(style), "");
    // Set in an order other than the list's, so the names can come out right only if the list is
    // walked and the style asked for each bit.
    style.SetOption(196);
    style.SetOption(1);
    style.SetOption(64);
    EXPECT_EQ(list.DescribeChosenOptions(style), "Sex, Colour, Breed");
}

TEST_F(OptionList, SettingsAreFoundByTheOptionsBit)
{
    DisplayStyleOptionSetting mine;
    mine.m_option = 64;
    mine.m_text = "for colour";
    mine.m_position = 3;
    DisplayStyleOptionSetting other;
    other.m_option = 0;
    CStringArray settings;
    // Not a readable setting; the search must pass over it and go on to the later entries.
    settings.Add("damaged");
    settings.Add(other.ToText());
    settings.Add(mine.ToText());
    DisplayStyleOptionSetting found;
    // The 2 is an index in the list. Colour's bit there is 64, and that is matched against
    // m_option, so a setting stays attached to its option when the list is rearranged.
    list.FindOptionSetting(2, settings, found);
    EXPECT_EQ(found.m_option, 64);
    EXPECT_EQ(found.m_text, "for colour");
    EXPECT_EQ(found.m_position, 3);
    // None for Owner: cleared, its bit, its position kept.
    found.m_position = 5;
    found.m_text = "old";
    list.FindOptionSetting(4, settings, found);
    EXPECT_EQ(found.m_option, 130);
    EXPECT_EQ(found.m_text, "");
    EXPECT_EQ(found.m_position, 5);
}

// Counts its own destruction through a pointer to the test's counter, which must outlive the
// block.
class Block : public CObject {
public:
    explicit Block(int* deaths) : m_deaths(deaths) {}
    ~Block() override { ++*m_deaths; }
    int* m_deaths;
};

TEST(OptionListOwnership, RemoveAllEmptiesAndFreesTheBlock)
{
    // Declared before the list, so it is still alive when the list's destructor runs.
    int deaths = 0;
    CStyleOptionList list;
    list.AddOption("A", "a", "", 1, 0, 0, 0, 0);
    list.SetOwnedBlock(std::make_unique<Block>(&deaths));
    list.RemoveAll();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetOwnedBlock(), nullptr);
    // With no bit set the answer is 256, one past the last valid bit.
    EXPECT_EQ(LowestSetBit256({0, 0, 0, 0}), 256);
    EXPECT_EQ(LowestSetBit64(0x8000000000000000ULL), 63);
}

} // namespace
