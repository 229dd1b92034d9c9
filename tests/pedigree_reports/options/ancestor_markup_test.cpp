// The markup of one ancestor: its name line and its details in each layout.
#include "pedigree_reports/options/ancestor_markup.h"
#include "pedigree_reports/options/subject_codes.h"
#include "core/text/text_buffer.h"
#include "tests/pedigree_reports/display_style_builders.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {
using pedtest::AddSetting;
using pedtest::S;
using pedtest::StyleWith;

// Terms expand bare here ("~DOB~" reads "DOB").
struct AncestorMarkupTest : ::testing::Test {
    // The terms are shared by the whole program. Clearing them before and after each test keeps
    // terms set elsewhere out of the expected texts and leaves none behind.
    void SetUp() override { ClearTerms(); }
    void TearDown() override { ClearTerms(); }
};
} // namespace

TEST_F(AncestorMarkupTest, NameLineWithMissingTestHighlightAndAfterTitles)
{
    // Each flag adds one part. The missing test wraps the line so that an unknown ancestor shows
    // the replacement text, the highlight puts the name between {k+} and {k-}, and the last flag
    // adds the further titles. The "^" goes before ShowMissingAncestorsAs only, not before the
    // ancestor's own fields.
    EXPECT_EQ(S(BuildNameMarkup(NAME_MISSING_TEST | NAME_HIGHLIGHT_TITLES | NAME_AFTER_TITLES, "", "^", nullptr, 0, 0,
                                nullptr)),
              "[s[m<ShortTitledName>],,[m<^ShowMissingAncestorsAs>],[m{k+}<TitleHighlightStyle><ShortTitledName>{k-}"
              "[e, {k+}<AdditionalTitlesHighlightStyle>%{k-},[m[j<AdditionalTitles>]]]]]");
    // Nothing but the name itself, with its prefix.
    EXPECT_EQ(S(BuildNameMarkup(0, "MotherFather", nullptr, nullptr, 0, 0, nullptr)), "<MotherFatherShortTitledName>");
}

TEST_F(AncestorMarkupTest, AncestorNameLineTakesTheStyleOptions)
{
    // Full title with the breeder's name stripped, and of two pictures the lower-numbered.
    const DisplayStyle style = StyleWith({232, 230, 229, 227});
    // The name prefix is null here, and the fields are written without one, just as for an empty
    // prefix. Option 232 gives the full title, and 227 gives PictureFileName2 although 229 is
    // chosen too.
    EXPECT_EQ(S(BuildAncestorNameMarkup(style, 3, nullptr, "^", 0, 0, FALSE, nullptr)),
              "[s[m<FullTitledName>],,[m<^ShowMissingAncestorsAs>],[m"
              "[e,{p%|||s}\r\n,[u[m<PictureFileName2>]]]"
              "{k+}<AncestorBkEscape>{k+}<TitleHighlightStyle>"
              "[xs,[m<FullTitledName>],[m<$LicencedUserFullName>] ]"
              "{k-}{k-}]]");
    EXPECT_STREQ(AncestorPictureField(style), "PictureFileName2");
    // Option 231 is no picture option. The answer is then an empty string and not null, so it can
    // be compared as text.
    EXPECT_STREQ(AncestorPictureField(StyleWith({231})), "");
    // Without options an ancestor's line still carries its background; flags above the
    // caller's eight bits are not the caller's to give.
    EXPECT_EQ(S(BuildAncestorNameMarkup(StyleWith({}), 0x2000, "Father", "^", 0, 0, FALSE, nullptr)),
              "{k+}<FatherAncestorBkEscape><FatherShortTitledName>{k-}");
}

TEST_F(AncestorMarkupTest, HtmlNameLineWithPictureFromTheUrlPrefix)
{
    // In HTML the highlight is switched by fields with htmleffectson and htmleffectsoff in place
    // of {k+} and {k-}. Option 226 brings the first picture and 231 the further titles, though the
    // caller's flags do not ask for them. The 80 becomes the width attribute, while the 0 after it
    // writes none. The prefix "FatherMother" stands before each field of the ancestor.
    EXPECT_EQ(S(BuildAncestorNameMarkup(StyleWith({226, 231}), NAME_MISSING_TEST | NAME_HTML | NAME_HIGHLIGHT_TITLES,
                                        "FatherMother", "^", 80, 0, TRUE, "http://example.org/p/")),
              "[s[m<FatherMotherShortTitledName>],,[m<^ShowMissingAncestorsAs>],[m"
              "[e&nbsp;,[m\\<img src=\"http://example.org/p/]%\" width=\"80\">[m],"
              "[u[m<FatherMotherPictureFileName1,htmlimagefilename>]]]\\<br>"
              "<FatherMotherAncestorBkHTMLOn>"
              "<FatherMotherTitleHighlightStyle,htmleffectson><FatherMotherShortTitledName>"
              "<FatherMotherTitleHighlightStyle,htmleffectsoff>"
              "[e, <FatherMotherAdditionalTitlesHighlightStyle,htmleffectson>%"
              "<FatherMotherAdditionalTitlesHighlightStyle,htmleffectsoff>,[m[j<FatherMotherAdditionalTitles>]]]"
              "<FatherMotherAncestorBkHTMLOff>]]");
}

TEST_F(AncestorMarkupTest, SubjectNameLineReadsTheOptionsOfItsTable)
{
    // The litter table numbers the title options 232 and 231; the animal's table 224 and 223.
    const DisplayStyle litter = StyleWith({232, 231});
    // In the litter table 232 chooses the full title and 231 the further titles. The caller's
    // NAME_BACKGROUND leaves no background field in the line.
    EXPECT_EQ(S(BuildSubjectNameMarkup(litter, FORM_SUBJECT_LITTER_PEDIGREE, NAME_MISSING_TEST | NAME_BACKGROUND,
                                       "Father", "^")),
              "[s[m<FatherFullTitledName>],,[m<^ShowMissingAncestorsAs>],[m<FatherFullTitledName>"
              "[e, %,[m[j<FatherAdditionalTitles>]]]]]");
    // The same style under the animal's table chooses nothing, since 232 and 231 are not its title
    // options, so the short title comes out.
    EXPECT_EQ(S(BuildSubjectNameMarkup(litter, FORM_SUBJECT_ANIMAL_PEDIGREE, 0, "", "^")), "<ShortTitledName>");
    const DisplayStyle animal = StyleWith({224, 222, 206});
    // A trial mating reads its options as an animal does: 224 is the full title and 222 strips the
    // breeder's name. Option 206 leaves no trace in the line; it is the one asked about below.
    EXPECT_EQ(S(BuildSubjectNameMarkup(animal, FORM_SUBJECT_TRIAL_MATING_PEDIGREE, 0, "Mother", "^")),
              "[xs,[m<MotherFullTitledName>],[m<$LicencedUserFullName>] ]");
    // Whether a pedigree is included also depends on the table. The animal's option is 206 and the
    // litter certificate's is 200, so 206 says nothing for a litter.
    EXPECT_TRUE(SubjectIncludesPedigreeOf(animal, FORM_SUBJECT_ANIMAL_PEDIGREE));
    EXPECT_FALSE(SubjectIncludesPedigreeOf(animal, FORM_SUBJECT_LITTER_PEDIGREE));
    EXPECT_TRUE(SubjectIncludesPedigreeOf(StyleWith({200}), FORM_SUBJECT_LITTER_CERTIFICATE));
}

TEST_F(AncestorMarkupTest, DetailsOnePerLineWithHardSpaces)
{
    // Option 31 is no detail itself but switches the labels on. Option 9 is the date of birth and
    // 10 the registration number.
    const DisplayStyle style = StyleWith({31, 9, 10});
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(style, DETAILS_TABLE_LINES, FALSE, 0, "Father", nullptr, 0)),
              "[\r\nj[e,[mDOB:_]%\r\n,[m<FatherDateOfBirth>]][e,[mShortRegistrationNo:_]%\r\n,[m<FatherRegNo>]]]");
    // Literal text of a markup gets hard spaces too; "%%" reads "%".
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(StyleWith({12}), DETAILS_CIRCULAR_COMPACT, FALSE, 0, "", nullptr, 0)),
              "[j[e,[m]%\r\n,[m[m<RegNo>][,%!e,[,%!e[m<RegBody>],_([m<RegBody>]),[m<RegNo>]],[m<RegBody>]]]]]");
    // The same in the text pedigree's compact form keeps its spaces.
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(style, DETAILS_TEXT_COMPACT, FALSE, 0, "Mother", nullptr, 1)),
              "[j[e,[mDOB: ]%\r\n,[m<MotherDateOfBirth>]][e,[mShortRegistrationNo: ]%\r\n,[m<MotherRegNo>]]]");
}

TEST_F(AncestorMarkupTest, SettingsOrderLabelAndAlwaysShow)
{
    // The two settings put 10 and 42 first, and 9 follows from the table. Option 10 is always
    // shown, so it stands outside the [e test that drops an empty value. Option 42 takes the label
    // "Gender" in place of its own.
    DisplayStyle style = StyleWith({31, 9, 10, 42});
    AddSetting(style, 10, 8, nullptr, true);
    AddSetting(style, 42, 8, "Gender", false);
    // The settings' options first in their order, the rest in table order; the shown-always
    // detail is written whatever its value.
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(style, DETAILS_TABLE_COMPACT, FALSE, 0, "", nullptr, 0)),
              "[jShortRegistrationNo:_<RegNo>\r\n[e,[mGender:_]%\r\n,[m<Sex>]][e,[mDOB:_]%\r\n,[m<DateOfBirth>]]]");
    // An empty custom label leaves no label part.
    DisplayStyle blank = StyleWith({31, 9});
    // An empty label is not the same as none. AddSetting marks the label as custom for "" but not
    // for a null pointer, and with null the detail keeps its usual label.
    AddSetting(blank, 9, 8, "", false);
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(blank, DETAILS_TABLE_COMPACT, FALSE, 0, "", nullptr, 0)),
              "[j[e,[m]%\r\n,[m<DateOfBirth>]]]");
}

TEST_F(AncestorMarkupTest, PositionFilterOnlyInTheTableLayouts)
{
    // Option 31 is not chosen, so the label part [m] is empty throughout this test.
    DisplayStyle style = StyleWith({9, 10});
    style.m_position = 8;
    AddSetting(style, 10, 7, nullptr, false);
    // Option 10 has a setting at position 7, so position 7 gives the registration number alone.
    // The date of birth stands at the style's position, 8, and is left out here.
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(style, DETAILS_TABLE_LINES, TRUE, 7, "", nullptr, 0)),
              "[\r\nj[e,[m]%\r\n,[m<RegNo>]]]");
    // A detail without a setting stands at the style's own position.
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(style, DETAILS_TABLE_COMPACT, TRUE, 8, "", nullptr, 0)),
              "[j[e,[m]%\r\n,[m<DateOfBirth>]]]");
    // Nothing stands at position 3, and the result is an empty text without even the list's frame.
    // The circular layout below gets the same position but ignores it and lists both details, the
    // one with a setting first.
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(style, DETAILS_TABLE_LINES, TRUE, 3, "", nullptr, 0)), "");
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(style, DETAILS_CIRCULAR_LINES, TRUE, 3, "", nullptr, 0)),
              "[\r\nj[e,[m]%\r\n,[m<RegNo>]][e,[m]%\r\n,[m<DateOfBirth>]]]");
}

TEST_F(AncestorMarkupTest, TextPedigreeImportableAndHtmlLayouts)
{
    DisplayStyle style = StyleWith({31, 9, 12});
    AddSetting(style, 12, 8, nullptr, true);
    // In the text pedigree the given line break and indent come before each detail. For the detail
    // that is always shown, break and label are written in any case; for the date of birth they
    // sit inside the test, so an empty date leaves no blank line.
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(style, DETAILS_TEXT_LINES, FALSE, 0, "Mother", "\r\n    ", 0)),
              "\r\n    ShortRegistrationNo: [m<MotherRegNo>][,%!e,[,%!e[m<MotherRegBody>], ([m<MotherRegBody>]),"
              "[m<MotherRegNo>]],[m<MotherRegBody>]][e,[m\r\n    DOB: ],[m<MotherDateOfBirth>]]");
    // The importable list: simple markups, the always flag ignored, present only when the
    // ancestor has a name; the subject lists its sex though the style does not choose it.
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(style, DETAILS_IMPORTABLE, FALSE, 0, "Father", nullptr, 0)),
              "[;%!e;[mShortRegistrationNo: <FatherRegNo>, <FatherRegBody>, DOB: <FatherDateOfBirth>];"
              "[m<FatherName>]]");
    // The last argument tells whose list this is. With -1, the subject, the sex comes first; with
    // 0 the same style gives the date of birth alone.
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(StyleWith({9}), DETAILS_IMPORTABLE, FALSE, 0, "", nullptr, -1)),
              "[;%!e;[m<Sex>, <DateOfBirth>];[m<Name>]]");
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(StyleWith({9}), DETAILS_IMPORTABLE, FALSE, 0, "", nullptr, 0)),
              "[;%!e;[m<DateOfBirth>];[m<Name>]]");
    // HTML puts the break and the small italic label inside the test, so an ancestor without a
    // date adds nothing to the cell. The label's blank becomes &nbsp; here.
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(StyleWith({31, 9}), DETAILS_HTML, FALSE, 0, "Father", nullptr, 0)),
              "[e,\\<br>\\<font size=\"-1\">\\<i>[mDOB:&nbsp;]%\\</i>\\</font>,[m<FatherDateOfBirth>]]");
}

TEST_F(AncestorMarkupTest, NothingChosenGivesNothing)
{
    // These options switch labels, choose the full title and choose a picture, but none is a
    // detail. Each of the eight layouts must then give an empty text, though an indent is passed,
    // and no empty frame.
    const DisplayStyle settingsOnly = StyleWith({31, 232, 226});
    for (int layout = 0; layout <= 7; ++layout)
        EXPECT_EQ(S(BuildAncestorDetailsMarkup(settingsOnly, layout, FALSE, 0, "", "  ", 0)), "") << layout;
    // Here a detail is chosen but the layout is out of range on either side of 0 to 7, and the
    // result is again empty.
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(StyleWith({9}), 8, FALSE, 0, "", nullptr, 0)), "");
    EXPECT_EQ(S(BuildAncestorDetailsMarkup(StyleWith({9}), -1, FALSE, 0, "", nullptr, 0)), "");
}

TEST_F(AncestorMarkupTest, ImportableFieldElementsAndLookup)
{
    CLargeTextBuffer subject;
    // For the subject the sex is put first without being chosen. Option 12 is one choice but gives
    // two elements, the number and its body. Option 18 has no field to import, so its place is
    // held by _Ignore.
    ListImportableFieldElements(-1, StyleWith({12, 18}), subject);
    EXPECT_STREQ(subject.GetText(), ", _Sex-*-0-0, _RegNo-*-0-0, _RegBody-*-0-0, _Ignore-*-0-0");
    CLargeTextBuffer ancestor;
    // An ancestor gets no sex element, and 31 adds none either, being only the label switch.
    ListImportableFieldElements(2, StyleWith({31, 9}), ancestor);
    EXPECT_STREQ(ancestor.GetText(), ", _DateOfBirth-*-0-0");

    struct Case {
        const char* name;
        BOOL found;
        DWORD id, link;
    };
    // The names are matched with their case, so "regno" is not found. "Ignore" and the joined
    // "RegNo,RegBody" are found with id 0, so a found name does not always mean a single field.
    // BreederFullName gives field 25 with the link 332.
    for (const Case c : {Case{"RegNo", TRUE, 40, 0}, Case{"BreederFullName", TRUE, 25, 332}, Case{"Ignore", TRUE, 0, 0},
                         Case{"Sex", TRUE, 17, 0}, Case{"regno", FALSE, 7, 7}, Case{"RegNo,RegBody", TRUE, 0, 0}}) {
        // Both start at 7, a value no found name gives. This tells an output set to 0 from one
        // left alone, and a name that is not found must leave both at 7.
        DWORD id = 7, link = 7;
        EXPECT_EQ(FindImportableField(c.name, id, link), c.found) << c.name;
        EXPECT_EQ(id, c.id) << c.name;
        EXPECT_EQ(link, c.link) << c.name;
    }
}
