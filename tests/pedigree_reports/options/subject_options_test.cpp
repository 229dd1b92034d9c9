// The subject option tables (an animal's pedigree, a litter's, a trial mating's) and the
// lists built from them.
#include "pedigree_reports/options/output_options.h"
#include "pedigree_reports/options/subject_codes.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
struct SubjectOptionsTest : ::testing::Test {
    // The term is registered before the lists are filled, as the help texts are expanded while
    // filling. The lists are filled here and not fetched from BuildPedigreeOptionList and the
    // like, which keep one list for all callers and so the words of whichever test asked first.
    void SetUp() override
    {
        ClearTerms();
        RegisterTerm("animal", "vivezud");
        FillSubjectOptionList(pedigree, PedigreeOptionRows());
        FillSubjectOptionList(litter, LitterPedigreeOptionRows());
        FillSubjectOptionList(trial, TrialMatingPedigreeOptionRows());
    }
    void TearDown() override { ClearTerms(); }

    // Takes the list as a parameter because a bit has a meaning only within its table: 24 is
    // "Owner & Phone" for an animal and "Owner" for a trial mating. Returns -1 if no option of
    // that list has the bit.
    static int IndexOfBit(const CStyleOptionList& list, int bit)
    {
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetOptionBit(i) == bit)
                return i;
        return -1;
    }
    // A missing bit is recorded as a failure and the first option stands in, so that the
    // comparisons that follow do not index with -1.
    static const CStyleOptionList::Option& Of(const CStyleOptionList& list, int bit)
    {
        const int index = IndexOfBit(list, bit);
        EXPECT_GE(index, 0) << bit;
        return list.GetOption(index < 0 ? 0 : index);
    }

    CStyleOptionList pedigree, litter, trial;
};

// Lets one pass over a table report its size and its validity together, so that the three tables
// are judged by the same rules.
struct TableShape {
    std::size_t rows = 0;
    int options = 0;
    bool uniqueBits = true;
};

TableShape ShapeOf(std::span<const SubjectOptionRow> rows)
{
    TableShape shape;
    shape.rows = rows.size();
    std::set<int> bits;
    for (const SubjectOptionRow& row : rows) {
        // Rows with a negative bit, such as tab headers, count as rows but not as options.
        if (row.bit < 0)
            continue;
        ++shape.options;
        // Once false, the result stays false, and the short circuit then skips the insertion too.
        // A bit therefore enters the set only while all rows before it were good; a bit of 256 or
        // more, a null markup or a repeated bit each turn the result false.
        shape.uniqueBits = shape.uniqueBits && row.bit < 256 && row.markup && bits.insert(row.bit).second;
    }
    return shape;
}
} // namespace

TEST_F(SubjectOptionsTest, TablesHoldTheirRowsAndEachBitOnce)
{
    const TableShape p = ShapeOf(PedigreeOptionRows());
    const TableShape l = ShapeOf(LitterPedigreeOptionRows());
    const TableShape t = ShapeOf(TrialMatingPedigreeOptionRows());
    // The row totals are fixed numbers, while the option counts are only compared with the built
    // lists. A row added to a table must change its total here; the list then has to grow by one
    // only if that row has a bit.
    EXPECT_EQ(p.rows, 194u);
    EXPECT_EQ(l.rows, 258u);
    EXPECT_EQ(t.rows, 199u);
    EXPECT_TRUE(p.uniqueBits);
    EXPECT_TRUE(l.uniqueBits);
    EXPECT_TRUE(t.uniqueBits);
    EXPECT_EQ(pedigree.GetCount(), p.options);
    EXPECT_EQ(litter.GetCount(), l.options);
    EXPECT_EQ(trial.GetCount(), t.options);
    for (const CStyleOptionList* list : {&pedigree, &litter, &trial}) {
        // The labels option is bit 31 everywhere, and the first option starts a page.
        EXPECT_EQ(list->GetOptionBit(0), kIncludeFieldLabelsOption);
        EXPECT_TRUE(list->GetOption(0).flags & STYLE_OPTION_LISTED);
        for (int i = 0; i < list->GetCount(); ++i) {
            // Counted over all masks together, so an option with no bit fails as well as one with
            // two.
            int set = 0;
            for (ULONGLONG mask : list->GetOption(i).mask)
                set += __builtin_popcountll(mask);
            EXPECT_EQ(set, 1) << i;
        }
    }
}

TEST_F(SubjectOptionsTest, TabNames)
{
    // Bit 31 opens the first tab in each table, but the tab has its own name: "General" for an
    // animal and "Mating" for a litter.
    EXPECT_STREQ(Of(pedigree, 31).label, "General");
    EXPECT_STREQ(Of(litter, 31).label, "Mating");
    EXPECT_STREQ(Of(litter, 77).label, "Litter Mates");
    EXPECT_STREQ(Of(litter, 232).label, "Parents");
    EXPECT_STREQ(Of(trial, 29).label, "Predictions");
    EXPECT_STREQ(Of(pedigree, 230).label, "Br/Own");
    // The trial mating User tab stands twice, the second header unnamed: the name holds.
    EXPECT_STREQ(Of(trial, 16).label, "User");
    // The flag shows that bit 16 itself opens a page, which goes with the name it carries; bit 236
    // has none.
    EXPECT_TRUE(Of(trial, 16).flags & STYLE_OPTION_LISTED);
    EXPECT_STREQ(Of(trial, 236).label, "");
}

TEST_F(SubjectOptionsTest, ParentOptionsCarryThePlaceholderMatingOptionsDoNot)
{
    // The list is part of each case because the same bit is used differently: 64 is the variety
    // for an animal, while a trial mating has it at 65.
    struct Case {
        const CStyleOptionList* list;
        int bit;
        const char* name;
        const char* fieldLabel;
        const char* markup;
    };
    // An animal's markup names its field directly, as in <Sex>. In the mating tables %s marks a
    // field that is read for each parent, as in <%sPetName>, while a field of the mating itself
    // has none, as in <InbreedingCoefficient>. A literal percent sign follows the same split: bit
    // 15 of the animal has "(%)", bit 14 of the litter "(%%)", since %% reads as % in a text with
    // placeholders.
    const Case cases[] = {
        {&pedigree, 8, "Sex", "Sex", "<Sex>"},
        {&pedigree, 9, "DateOfBirth", "DOB", "<DateOfBirth>"},
        {&pedigree, 15, "ShortRegistrationNo & Body", "ShortRegistrationNo", "<RegNo>[e, (%),[m<RegBody>]]"},
        {&pedigree, 64, "Variety", "Variety", "[s<Var>,Standard,,<Var>]"},
        {&pedigree, 26, "InbreedingCoefficient", "ShortInbreedingCoefficient", "<InbreedingCoefficient>"},
        {&pedigree, 20, "Breeder", "Breeder", "<BreederFullName>"},
        {&litter, 72, "PetName", "PetName", "<%sPetName>"},
        {&litter, 19, "InbreedingCoefficient", "ShortInbreedingCoefficient", "<InbreedingCoefficient>"},
        {&litter, 14, "ShortRegistrationNo & Body", "ShortRegistrationNo", "<%sRegNo>[e, (%%),[m<%sRegBody>]]"},
        {&litter, 96, "Actual DateOfBirth", "Actual DOB", "<DateOfBirth>"},
        {&litter, 91, "Child 15", "Child 15", "<LitterMate15ShortTitledName>"},
        {&litter, 128, "Child For Registration 1", "Child For Registration 1", "<RegLitterMate1ShortTitledName>"},
        {&litter, 25, "Expected Litter Phenotypes & CarriedTraits", "Expected Phenotypes & CarriedTraits",
         "<ExpectedOffspring,3,2>"},
        {&litter, 209, "Breeder", "Breeder", "<%sBreederFullName>"},
        {&litter, 16, "<User1,name>", "<User1,name>", "<User1>"},
        {&trial, 2, "BreedGroup", "Group", "<%sBreed>"},
        {&trial, 65, "Variety", "Variety", "[s<%sVar>,Standard,,<%sVar>]"},
        {&trial, 33, "RelationshipCoefficient", "ShortRelationshipCoefficient", "<RelationshipCoefficient>"},
        {&trial, 76, "LossOfHeterozygosity", "ShortLossOfHeterozygosity", "<InbreedingCoefficient,11>"},
        {&trial, 43, "Computed CarriedTraits", "CarriedTraits", "<%sCarriedTraits>"},
    };
    for (const Case& c : cases) {
        const CStyleOptionList::Option& o = Of(*c.list, c.bit);
        EXPECT_STREQ(o.name, c.name) << c.bit;
        EXPECT_STREQ(o.texts[0], c.fieldLabel) << c.bit;
        EXPECT_STREQ(o.texts[1], c.markup) << c.bit;
        // A single option has no simple markup and no second field.
        EXPECT_STREQ(o.texts[2], "") << c.bit;
        EXPECT_STREQ(o.texts[3], "") << c.bit;
        EXPECT_STREQ(o.texts[4], "") << c.bit;
    }
    // The settings of the General and Parents tabs emit nothing themselves.
    for (int bit : {31, 206, 224, 223, 222})
        EXPECT_STREQ(Of(trial, bit).texts[1], "!") << bit;
    // These three have no label of their own in the litter table. In the animal's table the same
    // numbers are ordinary options, 230 and 231 being the breeder and owner pair.
    for (int bit : {232, 231, 230})
        EXPECT_STREQ(Of(litter, bit).texts[0], "") << bit;
}

TEST_F(SubjectOptionsTest, BreederAndOwnerTogetherIsATwoFieldOption)
{
    for (const CStyleOptionList* list : {&pedigree, &litter, &trial}) {
        // A two-field option fills all six texts: label, markup and simple markup of the breeder
        // in 0 to 2, and the same for the owner in 3 to 5. Bit 229 is the same option in all three
        // tables.
        const CStyleOptionList::Option& all = Of(*list, 229);
        EXPECT_STREQ(all.name, "All Breeders/Owners");
        EXPECT_STREQ(all.texts[0], "BreederOrBreeders");
        EXPECT_STREQ(all.texts[3], "OwnerOrOwners");
        // Only the animal's table goes without the placeholder, so one expected text serves all
        // three: "<AllBreeders>" there and "<%sAllBreeders>" in the mating tables.
        const std::string p = list == &pedigree ? "" : "%s";
        EXPECT_EQ(std::string(all.texts[1].GetString()), "<" + p + "AllBreeders>");
        EXPECT_EQ(std::string(all.texts[2].GetString()), "<" + p + "AllBreeders>");
        EXPECT_EQ(std::string(all.texts[4].GetString()), "<" + p + "AllOwners>");
        EXPECT_EQ(std::string(all.texts[5].GetString()), "<" + p + "AllOwners>");
    }
    // Variant 2 of the pair in the pedigree table: the breeder's and the owner's phone markups.
    const CStyleOptionList::Option& phone = Of(pedigree, 231);
    EXPECT_STREQ(phone.name, "Breeder/Owner & Phone");
    // Here the markup and the simple markup differ: the first appends the phone on a line of its
    // own, the second keeps to the name alone.
    EXPECT_STREQ(phone.texts[1], "[j<BreederFullName>[e,\r\n[m~Phone~]: ,[m<BreederPhone>]]]");
    EXPECT_STREQ(phone.texts[2], "<BreederFullName>");
    EXPECT_STREQ(phone.texts[3], "Owner");
    EXPECT_STREQ(phone.texts[4], "[j<OwnerFullName>[e,\r\n[m~Phone~]: ,[m<OwnerPhone>]]]");
    EXPECT_STREQ(phone.texts[5], "<OwnerFullName>");
    const CStyleOptionList::Option& second = Of(litter, 160);
    EXPECT_STREQ(second.name, "Breeder/Owner #2");
    EXPECT_STREQ(second.texts[2], "<%sAdditionalBreeder2FullName>");
    EXPECT_STREQ(second.texts[5], "<%sAdditionalOwner2FullName>");
    // The two flags mark the ends of a family of options that exclude each other. In the litter
    // table bit 160 opens the family of the second breeder and owner, and bit 167 closes it.
    EXPECT_TRUE(second.flags & STYLE_OPTION_EXCLUSIVE_FIRST);
    EXPECT_TRUE(Of(litter, 167).flags & STYLE_OPTION_EXCLUSIVE_LAST);
}

TEST_F(SubjectOptionsTest, PrimaryOwnerFamilyListsAddressAndNetBeforePhone)
{
    struct Expect {
        int bit;
        const char* name;
    };
    // The bits are written in the order the chooser must show, which is the order of the table
    // rows and not of the numbers: for an animal it runs 23, 207, 208, 24, 25.
    const std::vector<std::pair<const CStyleOptionList*, std::vector<Expect>>> tables = {
        {&pedigree, {{23, "Owner"}, {207, "Owner & Address"}, {208, "Owner & Net"}, {24, "Owner & Phone"},
                     {25, "Owner & Address & Phone"}, {211, "Owner - Full Details"}}},
        {&litter, {{201, "Owner"}, {203, "Owner & Address"}, {204, "Owner & Net"}, {202, "Owner & Phone"},
                   {205, "Owner & Address & Phone"}, {208, "Owner - Full Details"}}},
        {&trial, {{24, "Owner"}, {207, "Owner & Address"}, {208, "Owner & Net"}, {25, "Owner & Phone"},
                  {26, "Owner & Address & Phone"}, {211, "Owner - Full Details"}}},
    };
    for (const auto& [list, expects] : tables) {
        const int first = IndexOfBit(*list, expects.front().bit);
        // Every later position is counted from this index, so the test cannot go on if the first
        // option is missing.
        ASSERT_GE(first, 0);
        for (std::size_t k = 0; k < expects.size(); ++k) {
            const int index = IndexOfBit(*list, expects[k].bit);
            EXPECT_STREQ(list->GetOption(index).name, expects[k].name);
            // Only the first five must stand directly one after another. The sixth entry, the full
            // details, is checked by name alone, wherever it stands in the family.
            if (k < 5) {
                EXPECT_EQ(index, first + static_cast<int>(k)) << expects[k].name;
            }
        }
        EXPECT_TRUE(list->GetOption(first).flags & STYLE_OPTION_EXCLUSIVE_FIRST);
        // The family is eight options long, so its last one is seven after the first. Inserting or
        // removing a variant shifts this end and has to be matched here.
        EXPECT_TRUE(list->GetOption(first + 7).flags & STYLE_OPTION_EXCLUSIVE_LAST);
        EXPECT_STREQ(list->GetOption(first).label, "Owner");
    }
    // The address variant of the primary owner in a mating table reads each parent's.
    EXPECT_STREQ(Of(litter, 203).texts[1], "[j<%sOwnerFullName>\r\n<%sOwnerAddress>]");
}

TEST_F(SubjectOptionsTest, AdditionalContactsOnlyInTheAnimalAndTrialMatingTables)
{
    // Searches by name because the question is whether the option exists at all in a table, under
    // whatever bit.
    auto hasName = [](const CStyleOptionList& list, const char* name) {
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetOption(i).name == name)
                return true;
        return false;
    };
    for (const char* name : {"AdditionalBreeders", "AdditionalOwners"}) {
        EXPECT_FALSE(hasName(litter, name)) << name;
        EXPECT_TRUE(hasName(trial, name)) << name;
        EXPECT_TRUE(hasName(pedigree, name)) << name;
    }
}

TEST_F(SubjectOptionsTest, HelpTexts)
{
    // The same fixed pieces as in the ancestor help, joined without separators: sentence and tab
    // each begin with the full stop that ends the text before them, and mode ends in a line break
    // so that the instruction starts a new line.
    const std::string sentence = ". If the 'Include Field Labels' option (on the General tab) is turned on, this will be "
                                 "displayed with a label to the left";
    const std::string tab = ".\n\nClick the Advanced tab to alter the label or the positioning of this field.";
    const std::string mode = "\n\nAdvanced Customisation Mode: you can achieve the same effect as this option by using "
                             "the following formatting instructions:\n";
    // Two fields: both labels as the default, no instruction.
    EXPECT_EQ(std::string(Of(pedigree, 230).thirdLabel.GetString()),
              "Causes the vivezud's (primary) breeder/owner to be included" + sentence +
                  "; by default this is 'Breeder/Owner'" + tab);
    EXPECT_EQ(std::string(Of(pedigree, 6).thirdLabel.GetString()),
              "Causes the vivezud's coatcolour to be included" + sentence + "; by default this is 'CoatColour'" + tab +
                  mode + "<CoatColour>");
    // A parent option: the instruction loses the placeholder.
    EXPECT_EQ(std::string(Of(litter, 6).thirdLabel.GetString()),
              "Causes the coatcolour of each parent to be included" + sentence + "; by default this is 'CoatColour'" +
                  tab + mode + "<CoatColour>");
    // The total cost belongs to the mating, so its help does not say "of each parent", and its
    // markup has no placeholder to lose.
    EXPECT_EQ(std::string(Of(litter, 105).thirdLabel.GetString()),
              "Causes the total cost to be included" + sentence + "; by default this is 'Total'" + tab + mode +
                  "<TotalCharge>");
    // The remark in parentheses is moved behind "included" and stands before the full stop that
    // opens the label sentence.
    EXPECT_EQ(std::string(Of(litter, 19).thirdLabel.GetString()),
              "Causes the inbreedingcoefficient to be included (computed to the #generations set in the Preferences "
              "window)" +
                  sentence + "; by default this is 'ShortInbreedingCoefficient'" + tab + mode +
                  "<InbreedingCoefficient>");
    // The help writes "child #2" but the default label is "Child 2". Bit 78 is child 2 and bit 91,
    // in the markup test, is child 15: both lie 76 above the number of the child.
    EXPECT_EQ(std::string(Of(litter, 78).thirdLabel.GetString()),
              "Causes the short titled name of child #2 to be included" + sentence + "; by default this is 'Child 2'" +
                  tab + mode + "<LitterMate2ShortTitledName>");
    // A setting's help is its own sentence, terms expanded when the chooser's list is built.
    EXPECT_STREQ(Of(litter, 200).thirdLabel,
                 "Causes the text 'LitterPedigree Of' to be included before the parents' names. This style is used on "
                 "most litter pedigree layouts.");
}

TEST(SubjectOptionList, ChosenByTheKindOfTheFormSubject)
{
    const CStyleOptionList& animal = BuildPedigreeOptionList();
    const CStyleOptionList& litter = BuildLitterPedigreeOptionList();
    const CStyleOptionList& trial = BuildTrialMatingPedigreeOptionList();
    // Comparing addresses shows that the selection returns the kept list itself and not an equal
    // copy. Several codes share a list: code 0 gets the animal's, and the mating details get the
    // same one as the litter pedigree.
    EXPECT_EQ(&GetSubjectOptionList(FORM_SUBJECT_ANIMAL_PEDIGREE), &animal);
    EXPECT_EQ(&GetSubjectOptionList(0), &animal);
    EXPECT_EQ(&GetSubjectOptionList(FORM_SUBJECT_MATING_DETAILS), &litter);
    EXPECT_EQ(&GetSubjectOptionList(FORM_SUBJECT_LITTER_PEDIGREE), &litter);
    EXPECT_EQ(&GetSubjectOptionList(FORM_SUBJECT_TRIAL_MATING_PEDIGREE), &trial);
    EXPECT_EQ(&GetSubjectOptionList(FORM_SUBJECT_TRIAL_MATING_COVER), &trial);
    // Built once: asking again adds nothing.
    const int count = litter.GetCount();
    EXPECT_EQ(BuildLitterPedigreeOptionList().GetCount(), count);
    EXPECT_NE(animal.GetCount(), litter.GetCount());
}
