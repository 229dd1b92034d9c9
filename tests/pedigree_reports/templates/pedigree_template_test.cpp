// The subject details block of pedigree outputs in its six layouts.
#include "pedigree_reports/templates/pedigree_template.h"
#include "pedigree_reports/options/output_options.h"
#include "pedigree_reports/options/subject_codes.h"
#include "tests/pedigree_reports/display_style_builders.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {
using pedtest::AddSetting;
using pedtest::S;
using pedtest::StyleWith;

// The lists are built with bare terms ("~Legs~" reads "Legs", "~Father~" "Father").
struct PedigreeTemplateTest : ::testing::Test {
    // The terms are cleared before the lists are filled, which is what gives the options their
    // bare labels. Both lists are filled afresh for each test.
    void SetUp() override
    {
        ClearTerms();
        FillSubjectOptionList(animal, PedigreeOptionRows());
        FillSubjectOptionList(litter, LitterPedigreeOptionRows());
    }
    // The terms live outside the fixture, so they are cleared again and no later test inherits
    // them.
    void TearDown() override { ClearTerms(); }

    // Labels are switched on by option 31 in the style itself, so a test asks for them with
    // StyleWith({31, ...}). The 0 and the four null pointers at the end are the label column's
    // percentage and the markup around label and value, which only the HTML test supplies.
    CString Animal(const DisplayStyle& style, int layout, int sections = 0, BOOL filter = FALSE, int position = 0)
    {
        return BuildPedigreeTemplateText(sections, style, style.HasOption(31), animal, layout, filter, position, 0,
                                         nullptr, nullptr, nullptr, nullptr);
    }
    // Sections has no default here, so each caller names the parents or the mating it wants. The
    // position filter stays off.
    CString Litter(const DisplayStyle& style, int layout, int sections)
    {
        return BuildPedigreeTemplateText(sections, style, style.HasOption(31), litter, layout, FALSE, 0, 0, nullptr,
                                         nullptr, nullptr, nullptr);
    }

    CStyleOptionList animal, litter;
};

// The first two arguments of "[s" are the two names. The third writes one line under the joint
// label with the breeder's name, and the fourth writes a line of its own for each of the two. Each
// label carries {L19}, so this text fits only a template whose tab stop is 19.
const char kBreederOwnerTabbed[] =
    "[s[m<BreederFullName>],[m<OwnerFullName>],[m[e,[m{L19}Breeder/Owner:_{t}]%{L0}\r\n,[m<BreederFullName>]]],"
    "[m[e,[m{L19}Breeder:_{t}]%{L0}\r\n,[m<BreederFullName>]][e,[m{L19}Owner:_{t}]%{L0}\r\n,[m<OwnerFullName>]]]]";
} // namespace

TEST_F(PedigreeTemplateTest, TabbedLayoutOfTheLegsAndOfABreederAndOwner)
{
    // "Legs" has 4 characters, so the stop is 4 * 12 / 10 + 4 = 8 in whole numbers. The same 8
    // appears in the leading {T8} and in the label's {L8}.
    EXPECT_EQ(S(BuildPedigreeTemplate(0, FORM_SUBJECT_ANIMAL_PEDIGREE, StyleWith({31, 67}), TEMPLATE_TABBED, FALSE, 0)),
              "{T8}[\r\nj[m[e,[m{L8}Legs:_{t}]%{L0}\r\n,[m<Legs>]]]]");
    // "Breeder/Owner", 13 characters, is the longest label: the tab stop is 13 * 12 / 10 + 4.
    EXPECT_EQ(S(Animal(StyleWith({31, 230}), TEMPLATE_TABBED)), std::string("{T19}[\r\nj") + kBreederOwnerTabbed + "]");
}

TEST_F(PedigreeTemplateTest, TabStopFollowsTheLongestLabel)
{
    DisplayStyle style = StyleWith({31, 9, 67});
    // The custom label counts for the width, not the option's own: 13 * 12 / 10 = 15, plus 4 gives
    // 19, while "Legs" alone would give 8.
    AddSetting(style, 9, 8, "Date of birth", false); // 13 characters
    const std::string text = S(Animal(style, TEMPLATE_TABBED));
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the tab stop.
    EXPECT_EQ(text.rfind("{T19}", 0), 0u) << text;
    // Blanks in a label are written as underscores, and the label's {L19} repeats the stop set at
    // the start.
    EXPECT_NE(text.find("[e,[m{L19}Date_of_birth:_{t}]%{L0}\r\n,[m<DateOfBirth>]]"), std::string::npos) << text;
    // A detail shown always is written as it stands.
    DisplayStyle always = StyleWith({31, 67});
    AddSetting(always, 67, 8, nullptr, true);
    // The null label keeps the option's own "Legs". Being always shown, the line has no "[e," test
    // around it, and the field follows its label directly.
    EXPECT_EQ(S(Animal(always, TEMPLATE_TABBED)), "{T8}[\r\nj[m{L8}Legs:_{t}<Legs>{L0}\r\n]]");
    // Without labels no tab codes at all.
    EXPECT_EQ(S(Animal(StyleWith({67}), TEMPLATE_TABBED)), "[\r\nj[m[e,[m]%\r\n,[m<Legs>]]]]");
}

TEST_F(PedigreeTemplateTest, LinesOneLineAndAlwaysShown)
{
    // Option 67 is given before 9, so the date of birth can lead the expected texts only because
    // of its setting.
    DisplayStyle style = StyleWith({31, 67, 9});
    AddSetting(style, 9, 8, nullptr, true);
    // The setting's option comes first; layout 0 ignores the always flag, layout 3 honours it.
    EXPECT_EQ(S(Animal(style, TEMPLATE_LINES)),
              "[\r\nj[m[e,[mDOB:_]%\r\n,[m<DateOfBirth>]]][m[e,[mLegs:_]%\r\n,[m<Legs>]]]]");
    // Only option 9 has the always flag. The legs keep their "[e," test even in this layout.
    EXPECT_EQ(S(Animal(style, TEMPLATE_LINES_ALWAYS)),
              "[\r\nj[mDOB:_<DateOfBirth>\r\n][m[e,[mLegs:_]%\r\n,[m<Legs>]]]]");
    // Against the layout above only the joining text changes, from a line break to a comma and a
    // blank. The items themselves are the same and the always flag still counts.
    EXPECT_EQ(S(Animal(style, TEMPLATE_ONE_LINE)), "[,_j[mDOB:_<DateOfBirth>\r\n][m[e,[mLegs:_]%\r\n,[m<Legs>]]]]");
}

TEST_F(PedigreeTemplateTest, PlainTextPadsLabelsToOneWidth)
{
    // "Breeder/Owner" (13) sets the width: every label column is 15 characters.
    const std::string text = S(Animal(StyleWith({31, 67, 230}), TEMPLATE_PLAIN_TEXT));
    // The 15 columns are the 13 characters of the longest label, a colon and one blank. "Legs:"
    // takes 5 and gets 10 blanks, "Breeder:" takes 8 and gets 7, "Owner:" takes 6 and gets 9. The
    // joint label sets the width even though the two single labels are shorter.
    EXPECT_EQ(text, "[\r\nj[m[e,[mLegs:          ]%\r\n,[m<Legs>]]]"
                    "[s[m<BreederFullName>],[m<OwnerFullName>],[m[e,[mBreeder/Owner: ]%\r\n,[m<BreederFullName>]]],"
                    "[m[e,[mBreeder:       ]%\r\n,[m<BreederFullName>]][e,[mOwner:         ]%\r\n,[m<OwnerFullName>]]]]"
                    "]");
    // Without option 31 there is no label to pad, so the label part stays an empty "[m]".
    EXPECT_EQ(S(Animal(StyleWith({67}), TEMPLATE_PLAIN_TEXT)), "[\r\nj[m[e,[m]%\r\n,[m<Legs>]]]]");
}

TEST_F(PedigreeTemplateTest, LitterListsEachParentThenTheMating)
{
    // 72 is each parent's pet name, 19 the mating's own inbreeding coefficient.
    const DisplayStyle style = StyleWith({31, 72, 19});
    // The order is fixed by section: the father's items, the mother's items, then the mating's
    // own.
    const std::string expected = "[\r\nj[m[e,[mFather_PetName:_]%\r\n,[m<FatherPetName>]]]"
                                 "[m[e,[mMother_PetName:_]%\r\n,[m<MotherPetName>]]]"
                                 "[m[e,[mShortInbreedingCoefficient:_]%\r\n,[m<InbreedingCoefficient>]]]]";
    // Sections 0 gives a litter the same text as the three flags spelled out in the next check.
    EXPECT_EQ(S(BuildPedigreeTemplate(0, FORM_SUBJECT_LITTER_PEDIGREE, style, TEMPLATE_LINES, FALSE, 0)), expected);
    EXPECT_EQ(S(Litter(style, TEMPLATE_LINES, TEMPLATE_SIRE_LABELLED | TEMPLATE_DAM_LABELLED | TEMPLATE_SUBJECT)),
              expected);
    // Unlabelled sections keep the plain labels; a parent's section never lists the mating's own.
    EXPECT_EQ(S(Litter(style, TEMPLATE_LINES, TEMPLATE_SIRE)), "[\r\nj[m[e,[mPetName:_]%\r\n,[m<FatherPetName>]]]]");
    // The reverse also holds: the mating's own section leaves out option 72, which belongs to the
    // parents.
    EXPECT_EQ(S(Litter(style, TEMPLATE_LINES, TEMPLATE_SUBJECT)),
              "[\r\nj[m[e,[mShortInbreedingCoefficient:_]%\r\n,[m<InbreedingCoefficient>]]]]");
    // "%%" of a parent option reads as one "%".
    EXPECT_EQ(S(Litter(StyleWith({14}), TEMPLATE_LINES, TEMPLATE_DAM)),
              "[\r\nj[m[e,[m]%\r\n,[m<MotherRegNo>[e,_(%),[m<MotherRegBody>]]]]]]");
}

TEST_F(PedigreeTemplateTest, SettingMovesOnlyTheSiresItemForward)
{
    // Option 31 is missing, so every label is an empty "[m]" and only the order of the fields
    // differs.
    DisplayStyle style = StyleWith({72, 8});
    AddSetting(style, 8, 8, nullptr, false);
    // The setting for option 8 puts the father's date of birth ahead of his pet name. The mother's
    // items keep the pet name first, although the same style serves both sections.
    EXPECT_EQ(S(Litter(style, TEMPLATE_LINES, TEMPLATE_SIRE | TEMPLATE_DAM)),
              "[\r\nj[m[e,[m]%\r\n,[m<FatherDateOfBirth>]]][m[e,[m]%\r\n,[m<FatherPetName>]]]"
              "[m[e,[m]%\r\n,[m<MotherPetName>]]][m[e,[m]%\r\n,[m<MotherDateOfBirth>]]]]");
}

TEST_F(PedigreeTemplateTest, CustomLabelsOfTwoFieldAndOneFieldOptions)
{
    DisplayStyle style = StyleWith({31, 230, 67});
    // For an option with two fields the comma splits the label: "Bred by" goes to the breeder,
    // "Kept by" to the owner, and the joint line gets both with a slash between them.
    AddSetting(style, 230, 8, "Bred by,Kept by", false);
    // An option with one field does not split its label, so this comma has to come through as part
    // of the text.
    AddSetting(style, 67, 8, "Legs, total", false);
    EXPECT_EQ(S(Animal(style, TEMPLATE_LINES)),
              "[\r\nj[s[m<BreederFullName>],[m<OwnerFullName>],[m[e,[mBred_by/Kept_by:_]%\r\n,[m<BreederFullName>]]],"
              "[m[e,[mBred_by:_]%\r\n,[m<BreederFullName>]][e,[mKept_by:_]%\r\n,[m<OwnerFullName>]]]]"
              "[m[e,[mLegs,_total:_]%\r\n,[m<Legs>]]]]");
    // In a labelled parent section the parent's term leads all three labels of the pair.
    DisplayStyle pair = StyleWith({31, 217});
    // No setting marks option 217 as always shown, so even this layout keeps the "[e," tests of
    // the pair.
    EXPECT_EQ(S(Litter(pair, TEMPLATE_LINES_ALWAYS, TEMPLATE_DAM_LABELLED)),
              "[\r\nj[s[m<MotherBreederFullName>],[m<MotherOwnerFullName>],"
              "[m[e,[mMother_Breeder/Owner:_]%\r\n,[m<MotherBreederFullName>]]],"
              "[m[e,[mMother_Breeder:_]%\r\n,[m<MotherBreederFullName>]][e,[mMother_Owner:_]%\r\n,[m<MotherOwnerFullName>]]]]]");
}

TEST_F(PedigreeTemplateTest, PositionFilterInTheFirstThreeLayoutsOnly)
{
    DisplayStyle style;
    // The positions come from the default settings filled in here. A style from StyleWith alone
    // has no setting that places its options.
    SetDefaultSubjectStyle(FORM_SUBJECT_ANIMAL_PEDIGREE, GetDefaultDetailVariant(), style);
    // The default animal details put GC# and the legs in the south-east corner.
    EXPECT_EQ(S(Animal(style, TEMPLATE_LINES, 0, TRUE, 7)),
              "[\r\nj[m[e,[mGC#:_]%\r\n,[m<GCNumber>]]][m[e,[mLegs:_]%\r\n,[m<Legs>]]]]");
    // Option 67 has no setting that puts it at position 3, so the filter leaves nothing, not even
    // the joining brackets.
    EXPECT_EQ(S(Animal(StyleWith({67}), TEMPLATE_ONE_LINE, 0, TRUE, 3)), "");
    // The same option, filter and position as above, but this layout does not look at the filter
    // and writes the legs.
    EXPECT_EQ(S(Animal(StyleWith({67}), TEMPLATE_LINES_ALWAYS, 0, TRUE, 3)), "[\r\nj[m[e,[m]%\r\n,[m<Legs>]]]]");
}

TEST_F(PedigreeTemplateTest, HtmlRows)
{
    // The 20 is the label cell's share of the width and the value cell gets the rest, 100 - 20 =
    // 80. The first pair of markup strings goes round the label, the second round the value.
    const std::string text = S(BuildPedigreeTemplateText(0, StyleWith({31, 67}), TRUE, animal, TEMPLATE_HTML_ROWS,
                                                         FALSE, 0, 20, "<b>", "</b>", "", ""));
    EXPECT_EQ(text, "[,!e,[m\\<tr>\\<td width=\"20%\"><b>Legs</b>\\</td>\\<td width=\"80%\">]![m\\</td>\\</tr>],"
                    "[m<Legs>]]\r\n");
    // An empty label still makes the row; the writer shows a non-breaking space for it.
    DisplayStyle blank = StyleWith({31, 67});
    AddSetting(blank, 67, 8, "", true);
    // The always flag drops the "[,!e," test, so the row is written outright. The widths follow
    // the argument again: 30 and 100 - 30 = 70.
    EXPECT_EQ(S(BuildPedigreeTemplateText(0, blank, TRUE, animal, TEMPLATE_HTML_ROWS, FALSE, 0, 30, "", "", "", "")),
              "\\<tr>\\<td width=\"30%\">&nbsp;\\</td>\\<td width=\"70%\"><Legs>\\</td>\\</tr>\r\n");
    // Without labels the row is a single cell of full width, whatever percentage is passed. It has
    // no "[,!e," test and no closing line break.
    EXPECT_EQ(S(BuildPedigreeTemplateText(0, StyleWith({67}), FALSE, animal, TEMPLATE_HTML_ROWS, FALSE, 0, 20, "", "",
                                          "<i>", "</i>")),
              "\\<tr>\\<td width=\"100%\"><i><Legs></i>\\</td>\\</tr>");
}

TEST_F(PedigreeTemplateTest, NothingChosenGivesNothing)
{
    // The settings alone are no details.
    const DisplayStyle settings = StyleWith({31, 206, 224});
    // 0 to 5 are the six valid layouts, and each must return an empty text rather than empty
    // brackets or an empty row.
    for (int layout = 0; layout <= 5; ++layout)
        EXPECT_EQ(S(Animal(settings, layout)), "") << layout;
    // A real detail is chosen here, so the empty result comes from the layout number alone: 6 and
    // -1 lie just outside the range.
    EXPECT_EQ(S(Animal(StyleWith({67}), 6)), "");
    EXPECT_EQ(S(Animal(StyleWith({67}), -1)), "");
}
