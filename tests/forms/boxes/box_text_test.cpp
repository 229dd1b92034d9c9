// The settings of a box's text and of its nine text areas: what reads, what is refused,
// and what the areas' editing operations make of a definition.
#include "core/text/compact_list.h"
#include "forms/boxes/box_text.h"
#include "forms/boxes/box_text_areas.h"
#include "tests/forms/forms_fixture.h"
#include "values/terms_service.h"

#include <string>
#include <vector>

namespace {

// Encodes the elements as they are given, without judging them. A case can therefore put a bad
// version or number into a well-formed list, and the refusal has to come from the settings reader
// rather than from the list decoder.
CString ListOf(const std::vector<std::string>& items)
{
    CStringArray list;
    for (const std::string& item : items)
        list.Add(item.c_str());
    return EncodeStringList(list);
}

class BoxTextTest : public FormsTest { };

// The string expected at the end can be worked out by hand: 7 elements with the lengths 1, 0, 7
// and then four times 1, shortened to "4:1", followed by the 12 characters they take up together.
// The empty text shows only as the length 0.
TEST_F(BoxTextTest, DefaultsOfABoxText)
{
    CBoxText text;
    EXPECT_EQ(text.m_nPosition, 6);
    EXPECT_STREQ(text.m_strStyleName, "Default");
    EXPECT_STREQ(text.m_strText, "");
    EXPECT_EQ(text.m_nJustification, 0);
    EXPECT_EQ(text.m_nTidyBlankLines, 0);
    EXPECT_EQ(text.m_nSideways, 0);
    // Written by hand: "c", empty text, "Default", "0", "6", "f", "f".
    EXPECT_STREQ(text.GetSettingsString(), "a7,1,0,7,4:1,cDefault06ff");
}

// The version letter fixes the exact number of elements: "a" has five, "b" adds the tidy flag as a
// sixth and "c" the sideways flag as a seventh. One element too many is refused just as one too
// few is, so a new setting needs a new letter.
TEST_F(BoxTextTest, BoxTextVersionsAndDamage)
{
    struct Case {
        const char* what;
        std::vector<std::string> items;
        bool reads;
        // Rows that are refused leave these at 0, as the loop moves on before it compares them.
        int justification, position, tidy, sideways;
    };
    // Flags have three states: in the tri-state row "i" reads as 2 and "Y" as 1, while "q" refuses
    // the whole list. Justification runs from 0 to 2 and position from 0 to 8, so the rows with 3,
    // 9 and -1 sit just outside the limits.
    const Case cases[] = {
        {"version a", {"a", "Hello <Name>", "Letter", "2", "8"}, true, 2, 8, 0, 0},
        {"version b", {"b", "x", "Letter", "1", "0", "t"}, true, 1, 0, 1, 0},
        {"version c", {"c", "x", "Letter", "0", "6", "f", "t"}, true, 0, 6, 0, 1},
        {"blanks around numbers", {"c", "x", "Letter", " 1 ", " 3 ", "f", "f"}, true, 1, 3, 0, 0},
        {"tri-state letters", {"c", "x", "Letter", "0", "6", "i", "Y"}, true, 0, 6, 2, 1},
        {"a with six elements", {"a", "x", "Letter", "0", "6", "t"}, false, 0, 0, 0, 0},
        {"b with five elements", {"b", "x", "Letter", "0", "6"}, false, 0, 0, 0, 0},
        {"b with seven elements", {"b", "x", "Letter", "0", "6", "t", "t"}, false, 0, 0, 0, 0},
        {"c with six elements", {"c", "x", "Letter", "0", "6", "t"}, false, 0, 0, 0, 0},
        {"c with eight elements", {"c", "x", "Letter", "0", "6", "t", "t", "t"}, false, 0, 0, 0, 0},
        {"unknown version", {"d", "x", "Letter", "0", "6", "t", "t"}, false, 0, 0, 0, 0},
        {"upper-case version", {"C", "x", "Letter", "0", "6", "t", "t"}, false, 0, 0, 0, 0},
        {"justification 3", {"c", "x", "Letter", "3", "6", "f", "f"}, false, 0, 0, 0, 0},
        {"justification -1", {"c", "x", "Letter", "-1", "6", "f", "f"}, false, 0, 0, 0, 0},
        {"justification not a number", {"c", "x", "Letter", "1x", "6", "f", "f"}, false, 0, 0, 0, 0},
        {"position 9", {"c", "x", "Letter", "0", "9", "f", "f"}, false, 0, 0, 0, 0},
        {"position -1", {"c", "x", "Letter", "0", "-1", "f", "f"}, false, 0, 0, 0, 0},
        {"empty position", {"c", "x", "Letter", "0", "", "f", "f"}, false, 0, 0, 0, 0},
        {"tidy flag unreadable", {"c", "x", "Letter", "0", "6", "q", "f"}, false, 0, 0, 0, 0},
        {"sideways flag unreadable", {"c", "x", "Letter", "0", "6", "f", "q"}, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CBoxText text;
        // Lists of version a and b carry no sideways flag, so their rows pass only if the read
        // puts this 1 back to 0.
        text.m_nSideways = 1; // a read starts from the defaults
        const BOOL ok = text.SetFromSettingsString(ListOf(c.items));
        EXPECT_EQ(ok != FALSE, c.reads) << c.what;
        // A row that should read but does not is reported once by the check above, not again for
        // each value.
        if (!c.reads || !ok)
            continue;
        EXPECT_STREQ(text.m_strText, c.items[1].c_str()) << c.what;
        EXPECT_STREQ(text.m_strStyleName, "Letter") << c.what;
        EXPECT_EQ(text.m_nJustification, c.justification) << c.what;
        EXPECT_EQ(text.m_nPosition, c.position) << c.what;
        EXPECT_EQ(text.m_nTidyBlankLines, c.tidy) << c.what;
        EXPECT_EQ(text.m_nSideways, c.sideways) << c.what;
    }
    // Texts that are no list at all.
    for (const char* damaged : {"", "x", "a7,1,0,7,4:1,cDefault06f", "a99,1,cDefault06ff", "a-1,"}) {
        // The third text announces 12 characters but holds 11, the fourth claims 99 elements and
        // gives one length, and the last has a negative count. All of them have to be turned down
        // by the decoder before any setting is looked at.
        CBoxText text;
        EXPECT_FALSE(text.SetFromSettingsString(damaged)) << damaged;
    }
    // A null pointer is refused like an empty text, so callers need no check of their own.
    EXPECT_FALSE(CBoxText().SetFromSettingsString(nullptr));
}

TEST_F(BoxTextTest, BoxTextWritesVersionCAndReadsBackEqual)
{
    CBoxText text;
    // The text holds commas, which also separate the lengths in the list's header, and a line
    // break. They come through unchanged because elements are cut out by length, not by searching
    // for a separator.
    text.m_strText = "{b+}<Name>{b-}\r\n[e,x,<Sire>]";
    text.m_strStyleName = "Letter";
    text.m_nJustification = 2;
    text.m_nPosition = 3;
    text.m_nTidyBlankLines = 2; // written as "i", equal as a boolean
    text.m_nSideways = 1;
    CStringArray list;
    ASSERT_TRUE(DecodeStringList(text.GetSettingsString(), list, 10));
    ASSERT_EQ(list.GetSize(), 7);
    EXPECT_STREQ(list[0], "c");
    EXPECT_STREQ(list[3], "2");
    EXPECT_STREQ(list[4], "3");
    EXPECT_STREQ(list[5], "i");
    EXPECT_STREQ(list[6], "t");
    CBoxText back;
    ASSERT_TRUE(back.SetFromSettingsString(text.GetSettingsString()));
    EXPECT_TRUE(back.IsEqual(text));
    // Going from 2 to 1 makes no difference to IsEqual, but 0 against 2 does. Code that must tell
    // 1 from 2 has to compare the member itself.
    back.m_nTidyBlankLines = 1;
    EXPECT_TRUE(back.IsEqual(text));
    back.m_nTidyBlankLines = 0;
    EXPECT_FALSE(back.IsEqual(text));
    // Copying everything back first leaves the style name as the one difference in the last
    // comparison.
    back.CopyFrom(text);
    back.m_strStyleName = "letter"; // names compare with case
    EXPECT_FALSE(back.IsEqual(text));
}

// The 29 elements of an areas string with one of them replaced.
std::vector<std::string> AreaItems()
{
    // Positions in the list: 0 is the version, 1 the line break spacing, 2 to 10 the texts, 11 to
    // 19 the justifications and 20 to 28 the style names. The damage table further down addresses
    // elements by these numbers, so a change of order here has to be carried over there.
    std::vector<std::string> items = {"a", "4"};
    for (int i = 0; i < 9; ++i)
        items.push_back("text " + std::to_string(i));
    for (int i = 0; i < 9; ++i)
        items.push_back(std::to_string(i % 3));
    for (int i = 0; i < 9; ++i)
        items.push_back("style " + std::to_string(i));
    return items;
}

TEST_F(BoxTextTest, AreasDefaultsAndRows)
{
    CBoxTextAreas areas;
    EXPECT_EQ(areas.m_nLineBreakSpacing, 0);
    // Areas 0, 1 and 2 start with justification 1. By the row table below they are the middle
    // areas of the middle, top and bottom rows; the left and right ones start with 0.
    const int justifications[9] = {1, 1, 1, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_STREQ(areas.m_strStyleNames[i], "Default") << i;
        EXPECT_STREQ(areas.m_strTexts[i], "") << i;
        EXPECT_EQ(areas.m_nJustifications[i], justifications[i]) << i;
    }
    EXPECT_TRUE(areas.IsEmpty());
    // Middle, left, right of the top, middle and bottom rows.
    const int rows[3][3] = {{1, 6, 5}, {0, 4, 3}, {2, 8, 7}};
    for (int row = 0; row < 3; ++row) {
        int codes[3] = {};
        // The codes come in the order middle, left, right, not from left to right: row 0 gives 1,
        // 6, 5. Code that walks a row has to keep to that order.
        ASSERT_TRUE(GetAreaRow(row, codes));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(codes[k], rows[row][k]) << row << " " << k;
    }
    // Rows outside 0 to 2 return false. The array can stay unset, since nothing reads it after a
    // refusal.
    int codes[3];
    EXPECT_FALSE(GetAreaRow(3, codes));
    EXPECT_FALSE(GetAreaRow(-1, codes));
}

TEST_F(BoxTextTest, AreasStringReadsAndIsRefusedWhenDamaged)
{
    CBoxTextAreas areas;
    ASSERT_TRUE(areas.SetFromSettingsString(ListOf(AreaItems())));
    EXPECT_EQ(areas.m_nLineBreakSpacing, 4);
    EXPECT_STREQ(areas.m_strTexts[0], "text 0");
    EXPECT_STREQ(areas.m_strTexts[8], "text 8");
    // The justifications were built as i % 3, so area 4 holds 1 and area 8 holds 2.
    EXPECT_EQ(areas.m_nJustifications[4], 1);
    EXPECT_EQ(areas.m_nJustifications[8], 2);
    EXPECT_STREQ(areas.m_strStyleNames[5], "style 5");
    // Written back element for element.
    EXPECT_STREQ(areas.GetSettingsString(), ListOf(AreaItems()));

    struct Damage {
        const char* what;
        // Values from 0 up replace that element of the 29. Here 11, 15 and 19 hit the first, the
        // fifth and the last justification, so a range check that missed either end would be
        // noticed.
        int index; // -1: drop the last element, -2: add one
        const char* value;
    };
    const Damage damages[] = {
        {"28 elements", -1, ""},      {"30 elements", -2, ""},        {"version b", 0, "b"},
        {"empty version", 0, ""},     {"negative spacing", 1, "-1"},  {"spacing not a number", 1, "4pt"},
        {"justification 3", 11, "3"}, {"justification -1", 19, "-1"}, {"empty justification", 15, ""},
    };
    for (const Damage& d : damages) {
        // Each row starts from a fresh, readable list and changes one thing, so the refusal can
        // only come from that change.
        std::vector<std::string> items = AreaItems();
        if (d.index == -1)
            items.pop_back();
        else if (d.index == -2)
            items.push_back("x");
        else
            items[std::size_t(d.index)] = d.value;
        CBoxTextAreas damaged;
        EXPECT_FALSE(damaged.SetFromSettingsString(ListOf(items))) << d.what;
    }
    EXPECT_FALSE(CBoxTextAreas().SetFromSettingsString(""));
    EXPECT_FALSE(CBoxTextAreas().SetFromSettingsString("a1,"));
}

TEST_F(BoxTextTest, MultipartSettingsWrapTheAreas)
{
    // The areas string is itself a list and travels as one element of the outer list. Its own
    // commas do no harm there, because the outer list cuts by length.
    CBoxTextSettings settings;
    settings.m_areas.m_strTexts[3] = "East";
    settings.m_areas.m_nJustifications[3] = 2;
    const CString text = settings.GetSettingsString();
    CStringArray list;
    ASSERT_TRUE(DecodeStringList(text, list, 5));
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_STREQ(list[0], "a");
    EXPECT_STREQ(list[1], settings.m_areas.GetSettingsString());

    CBoxTextSettings back;
    // Area 0 is empty in the settings that were written, so the comparison below holds only if
    // reading replaces texts that were there before.
    back.m_areas.m_strTexts[0] = "left over";
    ASSERT_TRUE(back.SetFromSettingsString(text));
    EXPECT_TRUE(back.m_areas.IsEqual(settings.m_areas));

    // Refused: wrong count, wrong version, damaged areas; the areas are reset first.
    const std::vector<std::vector<std::string>> damaged = {
        {"a"},
        {"a", settings.m_areas.GetSettingsString().GetString(), "x"},
        {"b", settings.m_areas.GetSettingsString().GetString()},
        {"a", "a1,x"},
    };
    for (const auto& items : damaged) {
        CBoxTextSettings s;
        // A refused read is not without effect: the earlier text is gone afterwards. A caller that
        // wants to keep its settings on failure has to read into another object first.
        s.m_areas.m_strTexts[0] = "left over";
        EXPECT_FALSE(s.SetFromSettingsString(ListOf(items)));
        EXPECT_STREQ(s.m_areas.m_strTexts[0], "");
    }
}

TEST_F(BoxTextTest, AreasCompareEveryPart)
{
    // Between the changes b is copied from a again, so each comparison can fail on one part only:
    // spacing, style name, justification or text.
    CBoxTextAreas a, b;
    EXPECT_TRUE(a.IsEqual(b));
    b.m_nLineBreakSpacing = 1;
    EXPECT_FALSE(a.IsEqual(b));
    b.Copy(a);
    b.m_strStyleNames[7] = "default";
    EXPECT_FALSE(a.IsEqual(b));
    b.Copy(a);
    // Area 2 starts with justification 1, so 0 is a real change here; in area 5, which starts with
    // 0, it would be none.
    b.m_nJustifications[2] = 0;
    EXPECT_FALSE(a.IsEqual(b));
    b.Copy(a);
    b.m_strTexts[8] = "x";
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_FALSE(b.IsEmpty());
    // Empty is about texts only.
    CBoxTextAreas styled;
    styled.m_strStyleNames[0] = "Heading";
    styled.m_nJustifications[5] = 2;
    styled.m_nLineBreakSpacing = 12;
    EXPECT_TRUE(styled.IsEmpty());
}

TEST_F(BoxTextTest, FieldPrefixSkipsEscapedReferences)
{
    struct Case {
        const char* text;
        const char* prefix;
        const char* expected;
    };
    // The prefix goes directly behind the opening bracket and leaves options such as ",cnv=1"
    // alone. A backslash covers only the one bracket after it: in "\<<Name>" the first is plain
    // text and the second still opens a reference, which gives "\<<SName>".
    const Case cases[] = {
        {"<Name> and \\<Name>", "Father", "<FatherName> and \\<Name>"},
        {"<Name,cnv=1> of <Breed>", "Dam", "<DamName,cnv=1> of <DamBreed>"},
        {"no references", "Father", "no references"},
        {"<Name>", "", "<Name>"},
        {"\\<<Name>", "S", "\\<<SName>"},
        // Global fields belong to no record: the date of printing stays as written.
        {"<Name> printed <$PrintDate>", "Father", "<FatherName> printed <$PrintDate>"},
        {"<$PrintDate,cnv=2><Breed>", "Dam", "<$PrintDate,cnv=2><DamBreed>"},
        {"", "Father", ""},
    };
    for (const Case& c : cases) {
        CBoxTextAreas areas;
        // Two areas hold the same text, so an operation that stopped after the first area it
        // changed would be noticed.
        areas.m_strTexts[4] = c.text;
        areas.m_strTexts[6] = c.text;
        areas.AddFieldPrefix(c.prefix);
        EXPECT_STREQ(areas.m_strTexts[4], c.expected) << c.text;
        EXPECT_STREQ(areas.m_strTexts[6], c.expected) << c.text;
    }
    CBoxTextAreas areas;
    areas.m_strTexts[0] = "<Name>";
    // A null prefix leaves the text alone, as the empty one does in the table.
    areas.AddFieldPrefix(nullptr);
    EXPECT_STREQ(areas.m_strTexts[0], "<Name>");
}

TEST_F(BoxTextTest, SetAreaExpandsTermsAndEmptiesMissingParts)
{
    // Terms are registered for the whole program, not for one object, which is why the test clears
    // them at its end.
    RegisterTerm("Animal", "Vivezud");
    CBoxTextAreas areas;
    // The term is replaced when the area is set, so the stored text already holds "Vivezud" and no
    // longer the "~Animal~" mark.
    areas.SetArea(5, "Heading", "The ~Animal~'s name");
    EXPECT_STREQ(areas.m_strTexts[5], "The Vivezud's name");
    EXPECT_STREQ(areas.m_strStyleNames[5], "Heading");
    // A missing style name becomes empty; it does not fall back to "Default".
    areas.SetArea(5, nullptr, nullptr);
    EXPECT_STREQ(areas.m_strTexts[5], "");
    EXPECT_STREQ(areas.m_strStyleNames[5], "");
    areas.SetAreaText(2, "~Animal~");
    EXPECT_STREQ(areas.m_strTexts[2], "~Animal~"); // taken as it stands
    areas.SetAreaText(2, nullptr);
    EXPECT_STREQ(areas.m_strTexts[2], "");
    // Codes outside the nine are ignored.
    CBoxTextAreas before;
    before.Copy(areas);
    areas.SetArea(9, "x", "y");
    areas.SetArea(-1, "x", "y");
    areas.SetAreaText(9, "y");
    EXPECT_TRUE(areas.IsEqual(before));
    // Only EXPECT checks are used above, which do not leave the test, so this line is reached even
    // after one has failed.
    ClearTerms();
}

} // namespace
