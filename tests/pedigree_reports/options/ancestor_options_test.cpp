// The ancestor option table and the option list built from it: the bits styles store,
// what each option emits and the help the chooser shows.
#include "pedigree_reports/options/output_options.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {
// Terms expand bare ("~breed~" is "breed") except the few registered here.
struct AncestorOptionsTest : ::testing::Test {
    // Registered terms outlive a test, so they are cleared before and after each one. Both words
    // are registered before the list is filled because the help texts take in the expanded words
    // at that moment: bit 42 is expected to read "the vivezud's sex".
    void SetUp() override
    {
        ClearTerms();
        RegisterTerm("Animal", "Vivezud");
        RegisterTerm("animal", "vivezud");
        FillAncestorOptionList(list);
    }
    void TearDown() override { ClearTerms(); }

    // Translates a style bit into a position in the list by linear search, since the two are
    // unrelated: bit 31 stands at index 0. A bit that no option has gives -1.
    int IndexOfBit(int bit) const
    {
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetOptionBit(i) == bit)
                return i;
        return -1;
    }
    // A function that returns a value cannot use ASSERT_GE, so a missing bit is recorded as a
    // failure and the first option is returned in its place. The caller's comparisons then still
    // run on a valid index, provided the list is not empty.
    const CStyleOptionList::Option& OptionOfBit(int bit) const
    {
        const int index = IndexOfBit(bit);
        EXPECT_GE(index, 0) << bit;
        return list.GetOption(index < 0 ? 0 : index);
    }

    CStyleOptionList list;
};

// The help text is checked as pieces joined without separators. This one opens with the full stop
// that ends "... to be included", and stays open at its end so that "; by default this is '...'"
// can follow it.
const char kLabelSentence[] = ". If the 'Include Field Labels' option (on the General tab) is turned on, this will be "
                              "displayed with a label to the left";
// Opens with a full stop as well: it closes either the label sentence or the clause about the
// default label, whichever came last.
const char kAdvancedTab[] = ".\n\nClick the Advanced tab to alter the label or the positioning of this field.";
const char kAdvancedMode[] = "\n\nAdvanced Customisation Mode: you can achieve the same effect as this option by "
                             "using the following formatting instructions:\n";
} // namespace

TEST_F(AncestorOptionsTest, TableHoldsOneHundredAndSixtyEightRowsEachBitOnce)
{
    // The rows are the raw table, while the fixture's list holds only what was built from it, so
    // the two counts differ: 168 rows give 132 options.
    const auto rows = AncestorOptionRows();
    EXPECT_EQ(rows.size(), 168u);
    std::set<int> bits;
    int options = 0;
    for (const AncestorOptionRow& row : rows) {
        // A negative bit marks a row that is not an option, such as a tab header. 36 of the 168
        // rows are of this kind, and none of them reaches the list.
        if (row.bit < 0)
            continue;
        ++options;
        // Four masks of 64 bits each hold the choice, so 255 is the highest bit a style can store.
        EXPECT_LT(row.bit, 256);
        EXPECT_TRUE(bits.insert(row.bit).second) << "bit " << row.bit << " twice";
        ASSERT_NE(row.markup, nullptr) << row.bit;
        ASSERT_NE(row.fields, nullptr) << row.bit;
    }
    EXPECT_EQ(options, 132);
    EXPECT_EQ(list.GetCount(), 132);
    // Every option has exactly one bit of the four masks.
    for (int i = 0; i < list.GetCount(); ++i) {
        // Adding up the set bits over all the masks catches both an option with no bit and one
        // that has bits in two masks, which a check of a single mask would miss.
        int set = 0;
        for (ULONGLONG mask : list.GetOption(i).mask)
            set += __builtin_popcountll(mask);
        EXPECT_EQ(set, 1) << i;
    }
}

TEST_F(AncestorOptionsTest, TabsGroupsAndFamilyFlags)
{
    // The first option starts the first page although no header precedes it.
    EXPECT_EQ(list.GetOptionBit(0), kIncludeFieldLabelsOption);
    EXPECT_TRUE(list.GetOption(0).flags & STYLE_OPTION_LISTED);
    EXPECT_STREQ(list.GetOption(0).label, "General");
    // Flags are compared as a whole value, so a flag too many fails just like a missing one. A
    // label is expected only on an option that opens a tab; the others must have an empty one.
    struct Case {
        int bit;
        const char* tab;
        DWORD flags;
    };
    // Each case that names a tab, bits 38, 34, 32 and 14, also has 1 among its flags. Bit 135
    // closes nothing visible by name, so its label is empty even though the next case, 136, starts
    // with other flags.
    for (const Case c : {Case{226, "", STYLE_OPTION_GROUP | 0x10 | 0x40}, Case{227, "", 0x10}, Case{229, "", 0x10 | 0x80},
                         Case{42, "", STYLE_OPTION_GROUP}, Case{38, "Breeder", 1 | 2 | 0x40}, Case{135, "", 0x80},
                         Case{136, "", 2 | 0x40}, Case{34, "Owner", 1 | 2 | 0x40}, Case{32, "Health/Genetics", 1 | 2},
                         Case{14, "User", 1 | 2}, Case{236, "", 2}, Case{6, "", 2}, Case{9, "", 2}}) {
        const CStyleOptionList::Option& o = OptionOfBit(c.bit);
        EXPECT_STREQ(o.label, c.tab) << c.bit;
        EXPECT_EQ(o.flags, c.flags) << c.bit;
    }
    // The chooser hides the pictures for output context 1 only.
    EXPECT_FALSE(list.IsOptionAvailable(IndexOfBit(228), 1));
    EXPECT_TRUE(list.IsOptionAvailable(IndexOfBit(228), 0));
}

TEST_F(AncestorOptionsTest, TextsOfTheOptions)
{
    // The members a to e are compared with texts[0] to texts[4] in that order, and texts[5] must
    // be empty for every case. Here %s holds the place of the ancestor's prefix, and %% stands for
    // a single percent sign.
    struct Case {
        int bit;
        const char* name;
        const char* a;
        const char* b;
        const char* c;
        const char* d;
        const char* e;
    };
    // In these cases "Ignore" in d goes with "0:0" in e, but not the other way round: bits 12 and
    // 27 name fields and still have "0:0". The markup keeps ~Phone~ with its tildes, so that term
    // is not yet expanded when the list is built.
    const Case cases[] = {
        {31, "Include Field Labels", "", "!", "", "Ignore", "0:0"},
        {42, "Sex", "Sex", "<%sSex>", "<%sSex>", "Sex", "17:0"},
        {9, "DateOfBirth", "DOB", "<%sDateOfBirth>", "<%sDateOfBirth>", "DateOfBirth", "30:0"},
        {64, "FullAnimalTitle", "AnimalTitle", "<%sFullTitle>", "<%sFullTitle>", "FullTitle", "82:0"},
        {12, "ShortRegistrationNo & Body", "ShortRegistrationNo",
         "[m<%sRegNo>][,%%!e,[,%%!e[m<%sRegBody>], ([m<%sRegBody>]),[m<%sRegNo>]],[m<%sRegBody>]]",
         "<%sRegNo>, <%sRegBody>", "RegNo,RegBody", "0:0"},
        {18, "FullBreedWithoutBreedGroup", "Breed", "<%sVariety>", "<%sVariety>", "Ignore", "0:0"},
        {68, "Variety", "Variety", "[s<%sVar>,Standard,,<%sVar>]", "<%sVar>", "Var", "93:0"},
        {38, "Breeder", "Breeder", "<%sBreederFullName>", "<%sBreederFullName>", "BreederFullName", "25:332"},
        {39, "Breeder & Phone", "Breeder", "[j<%sBreederFullName>[e,\r\n[m~Phone~]: ,[m<%sBreederPhone>]]]",
         "[j<%sBreederFullName>[e,\r\n[m~Phone~]: ,[m<%sBreederPhone>]]]", "Ignore", "0:0"},
        {143, "Breeder #2 - Full Details", "Breeder #2",
         "[j<%sAdditionalBreeder2FullName>\r\n<%sAdditionalBreeder2Address>[e,\r\n[m~Phone~]: ,[m<%sAdditionalBreeder2Phone>]]"
         "[e,\r\n[m~Email~]: ,[u<%sAdditionalBreeder2Email>]][e,\r\n[m~Web~]: ,[u<%sAdditionalBreeder2Website>]]]",
         "[j<%sAdditionalBreeder2FullName>\r\n<%sAdditionalBreeder2Address>[e,\r\n[m~Phone~]: ,[m<%sAdditionalBreeder2Phone>]]"
         "[e,\r\n[m~Email~]: ,[u<%sAdditionalBreeder2Email>]][e,\r\n[m~Web~]: ,[u<%sAdditionalBreeder2Website>]]]",
         "Ignore", "0:0"},
        {34, "Owner", "Owner", "<%sOwnerFullName>", "<%sOwnerFullName>", "OwnerFullName", "24:332"},
        {160, "Owner #3", "Owner #3", "<%sAdditionalOwner3FullName>", "<%sAdditionalOwner3FullName>",
         "AdditionalOwner3FullName", "461:332"},
        {170, "All Breeders", "BreederOrBreeders", "<%sAllBreeders>", "<%sAllBreeders>", "Ignore", "0:0"},
        {79, "Maximum LossOfHeterozygosity", "Max. ShortLossOfHeterozygosity", "<%sInbreedingCoefficient,13>",
         "<%sInbreedingCoefficient,13>", "Ignore", "0:0"},
        {27, "AllGenotypes", "AllGenotypes", "<%sAllGenotypes>", "<%sAllGenotypes>", "Genotype", "0:0"},
        {255, "<UserCount5,name>", "<UserCount5,name>", "<%sUserCount5>", "<%sUserCount5>", "UserCount5", "397:0"},
    };
    for (const Case& c : cases) {
        const CStyleOptionList::Option& o = OptionOfBit(c.bit);
        EXPECT_STREQ(o.name, c.name) << c.bit;
        EXPECT_STREQ(o.texts[0], c.a) << c.bit;
        EXPECT_STREQ(o.texts[1], c.b) << c.bit;
        EXPECT_STREQ(o.texts[2], c.c) << c.bit;
        EXPECT_STREQ(o.texts[3], c.d) << c.bit;
        EXPECT_STREQ(o.texts[4], c.e) << c.bit;
        EXPECT_STREQ(o.texts[5], "") << c.bit;
    }
}

TEST_F(AncestorOptionsTest, HelpTextsFollowTheSentence)
{
    // A remark in parentheses follows the word "included"; the subject before it is trimmed.
    EXPECT_EQ(std::string(OptionOfBit(18).thirdLabel.GetString()),
              std::string("Causes the ancestor's full breed description, but with the breed removed, to be included "
                          "(i.e., typically, the colour/coatpattern part of the full breed description)") +
                  kLabelSentence + "; by default this is 'Breed'" + kAdvancedTab + kAdvancedMode + "<Variety>");
    // A plain field reference ends the help with itself, the prefix placeholder removed.
    EXPECT_EQ(std::string(OptionOfBit(9).thirdLabel.GetString()),
              std::string("Causes the ancestor's dateofbirth to be included") + kLabelSentence +
                  "; by default this is 'DOB'" + kAdvancedTab + kAdvancedMode + "<DateOfBirth>");
    // Square brackets show as parentheses.
    EXPECT_EQ(std::string(OptionOfBit(34).thirdLabel.GetString()),
              std::string("Causes the ancestor's (primary) owner to be included") + kLabelSentence +
                  "; by default this is 'Owner'" + kAdvancedTab + kAdvancedMode + "<OwnerFullName>");
    // A markup with a text function gets no Advanced part.
    EXPECT_EQ(std::string(OptionOfBit(68).thirdLabel.GetString()),
              std::string("Causes the ancestor's variety to be included") + kLabelSentence +
                  "; by default this is 'Variety'" + kAdvancedTab);
    EXPECT_EQ(std::string(OptionOfBit(37).thirdLabel.GetString()),
              std::string("Causes the ancestor's (primary) owner + email/website to be included") + kLabelSentence +
                  "; by default this is 'Owner'" + kAdvancedTab);
    // The subject of this help is written with a term, so the word registered in SetUp appears
    // where the other texts say "ancestor".
    EXPECT_EQ(std::string(OptionOfBit(42).thirdLabel.GetString()),
              std::string("Causes the vivezud's sex to be included") + kLabelSentence + "; by default this is 'Sex'" +
                  kAdvancedTab + kAdvancedMode + "<Sex>");
}

TEST(OutputOptionHelp, SettingsAndEmptyHelps)
{
    // This test has no fixture, so it empties the terms itself instead of relying on what ran
    // before it.
    ClearTerms();
    // A setting's help stands as written, placeholders kept for the chooser.
    EXPECT_STREQ(FormatOutputOptionHelp("!Strips your ~licence~ name.", "", "!"), "Strips your ~licence~ name.");
    // An empty or null help gives an empty result even though a label and a markup are passed; the
    // standard sentence is not wrapped around nothing.
    EXPECT_STREQ(FormatOutputOptionHelp("", "Sex", "<%sSex>"), "");
    EXPECT_STREQ(FormatOutputOptionHelp(nullptr, "Sex", "<%sSex>"), "");
    // No default label, no markup: only the sentence; "%%" of a markup reads "%".
    EXPECT_EQ(std::string(FormatOutputOptionHelp("the share", "", "").GetString()),
              std::string("Causes the share to be included") + kLabelSentence + kAdvancedTab);
    // The remark is cut off at the parenthesis and the two spaces before it are dropped, which
    // leaves "the share" as the subject. The remark then returns after "included", and "<%sShare>
    // %%" ends the text as "<Share> %".
    EXPECT_EQ(std::string(FormatOutputOptionHelp("the share  (in per cent)", "", "<%sShare> %%").GetString()),
              std::string("Causes the share to be included (in per cent)") + kLabelSentence + kAdvancedTab +
                  kAdvancedMode + "<Share> %");
}

TEST(AncestorOptionList, BuiltOnceAndKept)
{
    // Equal addresses show that one kept list is handed out, and the count of 132 that the second
    // call did not append the rows again. Its texts are not compared here: they hold the words
    // registered at the first build, which depends on the order of the tests.
    const CStyleOptionList& first = BuildAncestorOptionList();
    const CStyleOptionList& second = BuildAncestorOptionList();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.GetCount(), 132);
}
