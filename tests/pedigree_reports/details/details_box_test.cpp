// The details box: the texts it generates for the form subject codes, custom texts and
// the field prefix, and its two settings strings.
#include "core/text/compact_list.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/ancestor_markup.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Number of the option that puts "Pedigree Of" on a line of its own ahead of the subject's name;
// without it the name markup comes first.
constexpr int kPedigreeOfOption = 206;

class DetailsBoxTest : public ::testing::Test {
protected:
};

// Makes the expected name with the same builder for the same style, code and prefix, so the tests
// check where the name stands and what surrounds it, not how the name itself is marked up.
CString SubjectName(const DisplayStyle& style, int code, const char* prefix = "")
{
    return BuildSubjectNameMarkup(style, code, NAME_HIGHLIGHT_TITLES, prefix, "^");
}

CStringArray Split(const CString& text)
{
    CStringArray list;
    // An ASSERT cannot be used in a function that returns a value, so after a failed decode the
    // caller still gets whatever the list holds.
    EXPECT_TRUE(DecodeStringList(text, list, 100));
    return list;
}

} // namespace

TEST_F(DetailsBoxTest, CoverSheetWithNothingChosen)
{
    const DisplayStyle none;
    CBoxTextAreas areas;
    BuildCoverSheetLayout(areas, 5, none);
    // The whole text is compared: with no option set, area 0 is the name in its markup and three
    // line breaks, nothing more.
    EXPECT_EQ(areas.m_strTexts[0], "{s+}{h+20%}" + SubjectName(none, 5) + "{h-}{s-}\r\n\r\n\r\n");
    EXPECT_STREQ(areas.m_strStyleNames[0], "Pedigree Cover Sheet");
    for (int area = 1; area < kTextAreaCount; ++area) {
        EXPECT_TRUE(areas.m_strTexts[area].IsEmpty()) << area;
        EXPECT_STREQ(areas.m_strStyleNames[area], "Pedigree Cover Sheet - Details") << area;
    }
}

TEST_F(DetailsBoxTest, PedigreeOfLineWhenChosen)
{
    DisplayStyle of;
    of.SetOption(kPedigreeOfOption);
    CBoxTextAreas areas;
    BuildCoverSheetLayout(areas, 5, of);
    // Find gives a position, so 0 means the text starts with this and -1 that it is missing.
    EXPECT_EQ(areas.m_strTexts[0].Find("Pedigree Of\r\n{s+}{h+20%}"), 0) << areas.m_strTexts[0];

    // The animal pedigree's heading is larger without the line.
    BuildCoverSheetLayout(areas, 2, DisplayStyle());
    // Code 2 has its heading in area 1, where code 5 has it in area 0.
    EXPECT_EQ(areas.m_strTexts[1].Find("{h+40%}"), 0) << areas.m_strTexts[1];
    EXPECT_STREQ(areas.m_strStyleNames[1], "Pedigree - Name");
    // The same areas are filled again without being cleared, so the builder has to replace the
    // earlier heading: 40% without the line, 10% with it.
    BuildCoverSheetLayout(areas, 2, of);
    EXPECT_EQ(areas.m_strTexts[1].Find("Pedigree Of\r\n{h+10%}"), 0) << areas.m_strTexts[1];
}

TEST_F(DetailsBoxTest, MatingCertificateJoinsTheParents)
{
    const DisplayStyle none;
    CBoxTextAreas areas;
    BuildCoverSheetLayout(areas, 7, none);
    EXPECT_STREQ(areas.m_strTexts[6], "<Tag>");
    EXPECT_STREQ(areas.m_strStyleNames[6], "Mating Cert. - Details");
    EXPECT_STREQ(areas.m_strStyleNames[0], "Mating Cert. - Details");
    const CString& centre = areas.m_strTexts[0];
    const int father = centre.Find(SubjectName(none, 7, "Father"));
    const int mother = centre.Find(SubjectName(none, 7, "Mother"));
    ASSERT_NE(father, -1) << centre;
    // A missing mother gives -1, which is below the father's position, so this one check covers
    // both her presence and the order.
    ASSERT_GT(mother, father) << centre;
    EXPECT_EQ(centre.Find("{k+}{h+1}{b+}{s+}"), 0);
    EXPECT_NE(centre.Find("{v2}"), -1);
    // Areas 0 and 6 are left out because they hold the joined names and the tag.
    for (int area : {1, 2, 3, 4, 5, 7, 8})
        EXPECT_TRUE(areas.m_strTexts[area].IsEmpty()) << area;
}

TEST_F(DetailsBoxTest, CodesOutsideTheTableGiveNineEmptyAreas)
{
    for (int code : {0, 14, -1}) {
        CBoxTextAreas areas;
        // Text from an earlier use must be cleared even when the code has no layout.
        areas.m_strTexts[3] = "left over";
        BuildCoverSheetLayout(areas, code, DisplayStyle());
        for (int area = 0; area < kTextAreaCount; ++area) {
            EXPECT_TRUE(areas.m_strTexts[area].IsEmpty()) << code << " " << area;
            EXPECT_STREQ(areas.m_strStyleNames[area], "Default") << code << " " << area;
        }
    }
}

TEST_F(DetailsBoxTest, CustomTextAndFieldPrefix)
{
    CCoverSheetTextSettings settings(5);
    // Only the first bracket opens a field, so only it takes the prefix; the one after the
    // backslash is plain text and must come through unchanged.
    settings.m_customText.m_strTexts[2] = "<ShortTitledName> \\<not a field>";
    settings.m_bUseCustomText = 1;
    CBoxTextAreas areas;
    settings.FillTextAreas(areas, "Mother");
    EXPECT_STREQ(areas.m_strTexts[2], "<MotherShortTitledName> \\<not a field>");
    EXPECT_TRUE(areas.m_strTexts[0].IsEmpty());
    // A change of the details style changes nothing printed while custom text is on.
    settings.m_details.SetOption(kPedigreeOfOption);
    CBoxTextAreas again;
    settings.FillTextAreas(again, "Mother");
    EXPECT_TRUE(again.IsEqual(areas));
    // Off: the generated texts come back, prefixed too.
    settings.m_bUseCustomText = 0;
    settings.FillTextAreas(again, "Mother");
    EXPECT_NE(again.m_strTexts[0].Find("Pedigree Of"), -1);
    // The closing bracket is left out of the search so that a field with something after its name
    // is found too.
    EXPECT_EQ(again.m_strTexts[0].Find("<ShortTitledName"), -1);
}

TEST_F(DetailsBoxTest, TextSettingsStrings)
{
    CCoverSheetTextSettings settings(8);
    // 2 instead of 1 shows that the flag is kept as a number: it must be read back as 2, not as a
    // plain yes.
    settings.m_bUseCustomText = 2;
    settings.m_customText.m_strTexts[0] = "<Tag>";
    const CString text = settings.GetSettingsString();
    const CStringArray list = Split(text);
    // Element 0 is the version letter, 1 the letter of the code and 4 the custom text; the older
    // versions below reuse elements 1 and 4.
    ASSERT_EQ(list.GetSize(), 5);
    EXPECT_STREQ(list[0], "d");
    EXPECT_STREQ(list[3], "i");
    CCoverSheetTextSettings back;
    ASSERT_TRUE(back.SetFromSettingsString(text));
    EXPECT_EQ(back.m_bUseCustomText, 2);
    EXPECT_EQ(back.m_nFormSubjectCode, 8);
    EXPECT_TRUE(back.IsEqual(settings));
    EXPECT_EQ(back.GetSettingsString(), text);

    // Version "c" holds the four masks: 8 elements; "d" with 8 fails.
    CStringArray c;
    // In order: version, code letter, four masks, flag, custom text. Only the last mask is not
    // zero, and option 196 is expected from it; the flag "t" is read as 1.
    for (const char* e : {"c", list[1].GetString(), "0", "0", "0", "10", "t", list[4].GetString()})
        c.Add(e);
    ASSERT_TRUE(back.SetFromSettingsString(EncodeStringList(c)));
    EXPECT_TRUE(back.m_details.HasOption(196));
    EXPECT_EQ(back.m_bUseCustomText, 1);
    // Only the version letter changes, so the refusal comes from the form of the list and not from
    // its values.
    c[0] = "d";
    EXPECT_FALSE(back.SetFromSettingsString(EncodeStringList(c)));
    // A code letter of two characters is no code.
    CStringArray a;
    for (const char* e : {"a", "ab", "0", "f", list[4].GetString()})
        a.Add(e);
    EXPECT_FALSE(back.SetFromSettingsString(EncodeStringList(a)));
    // With just this element put right the same list is read, which shows that the two-character
    // code was the reason for the refusal.
    a[1] = list[1];
    EXPECT_TRUE(back.SetFromSettingsString(EncodeStringList(a)));

    // A code outside 0..13 is written as no letter, which no reader takes.
    CCoverSheetTextSettings stray(14);
    const CStringArray written = Split(stray.GetSettingsString());
    // The empty element keeps its place, so the string still decodes as a list; it is the settings
    // reader that refuses it.
    EXPECT_TRUE(written[1].IsEmpty());
    EXPECT_FALSE(back.SetFromSettingsString(stray.GetSettingsString()));
}

TEST_F(DetailsBoxTest, BoxSettingsStrings)
{
    CDetailsBox box(5);
    EXPECT_STREQ(box.m_props.m_strName, "Details");
    // This letter tells the box's kind and is separate from the version letter that starts the
    // settings string, "b" here.
    EXPECT_EQ(box.GetTypeLetter(), 'd');
    box.m_strFieldPrefix = "Father";
    box.m_textSettings.m_details.SetOption(kPedigreeOfOption);
    const CString text = box.GetSettingsString();
    const CStringArray list = Split(text);
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_STREQ(list[0], "b");
    EXPECT_STREQ(list[3], "Father");
    CDetailsBox back;
    ASSERT_TRUE(back.SetFromSettingsString(text));
    EXPECT_TRUE(back.IsEqual(&box));
    // The caller owns the clone, so it is held in a unique_ptr.
    std::unique_ptr<CConfigItemBase> clone(box.Clone());
    EXPECT_TRUE(clone->IsEqual(&box));

    CStringArray a;
    a.Add("a");
    a.Add(list[1]);
    a.Add(list[2]);
    // Version "a" ends before the field prefix. The box still holds "Father" from the read above,
    // so reading must empty the prefix, not leave it as it was.
    ASSERT_TRUE(back.SetFromSettingsString(EncodeStringList(a)));
    EXPECT_TRUE(back.m_strFieldPrefix.IsEmpty());
    a.Add("Father");
    // A fourth element under version "a" is an error and is not ignored.
    EXPECT_FALSE(back.SetFromSettingsString(EncodeStringList(a)));

    // A reset keeps only the code.
    box.Reset();
    EXPECT_EQ(box.m_textSettings.m_nFormSubjectCode, 5);
    EXPECT_TRUE(box.m_strFieldPrefix.IsEmpty());
    // The details become an empty style here, while the Reset button of the Details page takes the
    // default style of the code.
    EXPECT_EQ(box.m_textSettings.m_details, DisplayStyle());
}
