// The comparison of an animal's breed fields with the breed database when its Breed page is
// saved: the difference report and its three choices, the offer to add a missing breed,
// and the offer to add unknown values to the standard lists.
#include "animals/entry/animal_record_page.h"
#include "animals/entry/breed_comparison.h"
#include "controls/option_select_dlg.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/animals/entry/animal_entry_fixture.h"

using namespace animalentry;
using vl::testing::Click;
using vl::testing::GetText;

namespace {

// These ids address the same field in an animal and in a breed record: the tests pass them to both
// AddAnimal and OpenBreeds and read both kinds of record back with them.
constexpr int kVariety = 93;
constexpr int kCoatType = 86;
constexpr int kCoatPattern = 70;
constexpr int kCoatColour = 72;
constexpr int kEyeColour = 74;
constexpr int kSpecies = 79;

// Dutch has a value in each of the eight compared fields, so a test chooses its differences purely
// by what it gives the animal.
const FieldTexts kDutch = {
    {kBreedFullName, "Dutch"}, {kBreedShortName, "Du"}, {kBreedGroup, "Fancy"},          {kBreedGestation, "31"},
    {kVariety, "Blue"},        {kCoatType, "Normal"},   {kCoatPattern, "Dutch"},         {kCoatColour, "Blue"},
    {kEyeColour, "Blue Grey"}, {kSpecies, "Vivezud"},    {kBreedCoatColourGenotype, "aa"}};
// Of the compared fields Rex has just group and species. The empty ones matter to the copy test,
// where an empty breed field has to clear the animal's value.
const FieldTexts kRex = {{kBreedFullName, "Rex"}, {kBreedShortName, "Rx"}, {kBreedGroup, "Fur"}, {kSpecies, "Vivezud"}};

// Compare drives the page and leaves its traces in m_prompt and m_dialogShown, while message boxes
// are answered and recorded through Answers() and Boxes(). A result of 1 lets entry go on and 0
// keeps the user on the page.
class BreedComparison : public AnimalEntryTest {
protected:
    // Runs the comparison on the animal as its Breed page would; the option dialog, when it
    // opens, records its prompt and takes the choice (-1: Cancel).
    int Compare(CRecord* animal, BOOL updateLists, BOOL compareRecord, int choice = 2)
    {
        CAnimalRecordPage page(animal, 814, 0u);
        VlDialogScript script;
        // The handler has to be registered before CompareWithBreedDatabase is called, because the
        // dialog opens and closes inside that call.
        script.OnDialog([this, choice](CDialog* d) {
            m_prompt = GetText(d, COptionSelectDlg::IDC_PROMPT).GetString();
            // Cancel must return here: a choice of -1 cast to size_t below would index far outside
            // the three buttons.
            if (choice < 0) {
                Click(d, IDCANCEL);
                return;
            }
            // Choice 0 copies the breed's values to the animal, 1 writes the animal's values to
            // the breed, and 2 changes neither. The button is clicked first and takes effect with
            // OK.
            Click(d, std::vector<int>{40029, 40032, 40033}[std::size_t(choice)]);
            Click(d, IDOK);
        });
        const int result = page.CompareWithBreedDatabase(updateLists, compareRecord);
        // Whether the handler was used up tells whether the dialog opened, so this is read after
        // the page call has returned.
        m_dialogShown = script.Done();
        return result;
    }

    // Written only when the dialog opens, so it keeps the text of an earlier Compare in the same
    // test unless it is cleared.
    std::string m_prompt;
    bool m_dialogShown = false;
};

TEST_F(BreedComparison, WithBothPreferencesOffNothingIsAskedAndEntryGoesOn)
{
    OpenBreeds({kDutch});
    // The variety both differs from Dutch's 'Blue' and is missing from the lists, so either
    // preference would have had something to ask about.
    CAnimalRecord* animal = AddAnimal("Rex", 0, {{kBreedFullName, "Dutch"}, {kVariety, "Unheard Of"}});
    EXPECT_EQ(Compare(animal, FALSE, FALSE), 1);
    EXPECT_FALSE(m_dialogShown);
    EXPECT_TRUE(Boxes().empty());
}

// Variety, group, pattern, colour and species differ. The prompt spells out the first three in
// field order and folds colour and species into "etc.". The animal's 'dutch' still finds the Dutch
// record, so the name lookup ignores case although the comparison of values does not.
TEST_F(BreedComparison, FiveDifferencesShowThreeLinesAndEtc)
{
    OpenBreeds({kDutch});
    // Variety differs only in case (a difference), group and pattern differ, the coat
    // colour is empty, the species differs; the gestation period and fur type agree.
    CAnimalRecord* animal = AddAnimal("Bella", 0,
                                      {{kBreedFullName, "dutch"},
                                       {kBreedGestation, "31"},
                                       {kVariety, "blue"},
                                       {kBreedGroup, "Show"},
                                       {kCoatType, "Normal"},
                                       {kCoatPattern, "Broken"},
                                       {kEyeColour, "Blue Grey"},
                                       {kSpecies, "Cavy"}});
    EXPECT_EQ(Compare(animal, FALSE, TRUE, 2), 1);
    EXPECT_TRUE(m_dialogShown);
    // The breed's own spelling of the name, the table's field order.
    EXPECT_EQ(m_prompt,
              "The breed database entry for 'Dutch' differs from this vivezud in the following field(s):\n"
              "- Variety field: 'Blue' in breed database; in this vivezud it is 'blue'\n"
              "- Breed field: 'Fancy' in breed database; in this vivezud it is 'Show'\n"
              "- Pattern field: 'Dutch' in breed database; in this vivezud it is 'Broken'\n"
              "etc.");
    // Neither: the animal keeps its values.
    EXPECT_EQ(animal->GetTextOr(kVariety, ""), CString("blue"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(BreedComparison, AMaleIsNeverComparedOnItsGestationPeriod)
{
    OpenBreeds({kDutch});
    // Everything agrees with Dutch except the gestation period, 40 against 31, so a dialog can
    // have no other cause.
    const FieldTexts same = {{kBreedFullName, "Dutch"}, {kVariety, "Blue"},      {kBreedGroup, "Fancy"},
                             {kCoatType, "Normal"},     {kCoatPattern, "Dutch"}, {kCoatColour, "Blue"},
                             {kEyeColour, "Blue Grey"}, {kSpecies, "Vivezud"},    {kBreedGestation, "40"}};
    struct Case {
        LONG sex;
        bool asked;
    };
    // Sex 1 is the male, for whom the gestation period is skipped and no dialog opens. The values
    // 0 and -1 are both asked.
    for (const Case& c : {Case{1, false}, Case{0, true}, Case{-1, true}}) {
        // Without this a case whose dialog failed to open could still match the prompt left by the
        // case before it.
        m_prompt.clear();
        CAnimalRecord* animal = AddAnimal("Buck", c.sex, same);
        EXPECT_EQ(Compare(animal, FALSE, TRUE, 2), 1) << c.sex;
        EXPECT_EQ(m_dialogShown, c.asked) << c.sex;
        if (c.asked) {
            EXPECT_EQ(m_prompt,
                      "The breed database entry for 'Dutch' differs from this vivezud in the following "
                      "field(s):\n- Gestation Period field: '31' in breed database; in this vivezud it is "
                      "'40'")
                << c.sex;
        }
    }
}

TEST_F(BreedComparison, CopyingTheBreedSetsEveryComparedFieldAndClearsThoseTheBreedLeavesEmpty)
{
    OpenBreeds({kRex});
    // 'REX' finds Rex despite its case. Group then goes from 'Normal' to 'Fur', the unset species
    // is filled in, and variety and colour are emptied because Rex has neither.
    CAnimalRecord* animal = AddAnimal("Velvet", 0,
                                      {{kBreedFullName, "REX"},
                                       {kVariety, "Castor"},
                                       {kBreedGroup, "Normal"},
                                       {kCoatColour, "Brown"},
                                       {kBreedCoatColourGenotype, "AA"}});
    // The lists preference is on here, so that the absence of boxes at the end proves something.
    EXPECT_EQ(Compare(animal, TRUE, TRUE, 0), 1);
    EXPECT_TRUE(m_dialogShown);
    EXPECT_EQ(animal->GetTextOr(kBreedGroup, ""), CString("Fur"));
    EXPECT_EQ(animal->GetTextOr(kSpecies, ""), CString("Vivezud"));
    EXPECT_TRUE(animal->IsFieldNotSet(kVariety));
    EXPECT_TRUE(animal->IsFieldNotSet(kCoatColour));
    // Names and genotypes are not compared, so not copied.
    EXPECT_EQ(animal->GetTextOr(kBreedFullName, ""), CString("REX"));
    EXPECT_EQ(animal->GetTextOr(kBreedCoatColourGenotype, ""), CString("AA"));
    // A copy ends the check: the lists question is not asked.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(BreedComparison, UpdatingTheBreedWritesTheAnimalsValuesIntoTheBreedDatabase)
{
    OpenBreeds({kRex});
    CAnimalRecord* animal = AddAnimal(
        "Velvet", 0, {{kBreedFullName, "Rex"}, {kBreedGroup, "Normal"}, {kVariety, "Castor"}, {kSpecies, "Vivezud"}});
    EXPECT_EQ(Compare(animal, TRUE, TRUE, 1), 1);
    CRecord* rex = FindBreed("Rex");
    ASSERT_NE(rex, nullptr);
    EXPECT_EQ(rex->GetTextOr(kBreedGroup, ""), CString("Normal"));
    EXPECT_EQ(rex->GetTextOr(kVariety, ""), CString("Castor"));
    // The animal has no short name, yet the breed keeps 'Rx': the short name is not a compared
    // field, so the update leaves it alone.
    EXPECT_EQ(rex->GetTextOr(kBreedShortName, ""), CString("Rx"));
    // Kept in the file: a reopened database has it too.
    CloseBreedDatabase();
    OpenBreedDatabase();
    // Looked up afresh, since the earlier pointer belonged to the database that was closed.
    rex = FindBreed("Rex");
    ASSERT_NE(rex, nullptr);
    EXPECT_EQ(rex->GetTextOr(kVariety, ""), CString("Castor"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(BreedComparison, CancelInTheDifferenceDialogKeepsTheUserOnThePage)
{
    OpenBreeds({kRex});
    CAnimalRecord* animal = AddAnimal("Velvet", 0, {{kBreedFullName, "Rex"}, {kBreedGroup, "Normal"}});
    // Cancel returns 0 and writes in neither direction: the animal keeps 'Normal' and the breed
    // keeps 'Fur'.
    EXPECT_EQ(Compare(animal, TRUE, TRUE, -1), 0);
    EXPECT_EQ(animal->GetTextOr(kBreedGroup, ""), CString("Normal"));
    EXPECT_EQ(FindBreed("Rex")->GetTextOr(kBreedGroup, ""), CString("Fur"));
}

TEST_F(BreedComparison, AnUnknownBreedIsOfferedForAddition)
{
    // Compared as a prefix of the box's text, so anything the box adds after the question does not
    // matter.
    const std::string question =
        "There is no record in the breed database with full breed desc. 'Lionhead'.\n\nWould you like to add one, "
        "based on the data given here for this vivezud?";
    struct Case {
        const char* what;
        const char* shortBreed;
        int answer;
        // Yes gives 1 only if the record could be added. A missing or already used short name
        // gives 0, as Cancel does, while No lets entry go on with 1.
        int result;
        bool added;
        const char* error; // the second box, when one follows
    };
    const Case cases[] = {
        {"yes", "Lh", IDYES, 1, true, nullptr},
        {"yes without a short name", "", IDYES, 0, false,
         "You need to enter something in the short breed desc. field before a record can be added to the breed "
         "database."},
        {"yes with a short name in use", "Rx", IDYES, 0, false,
         "There is an existing record in the breed database which has the short breed desc. field set to 'Rx'."},
        {"no", "Lh", IDNO, 1, false, nullptr},
        {"cancel", "Lh", IDCANCEL, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        // Reopened with Rex alone for each case, so the Lionhead added by the first case cannot
        // satisfy the later lookups.
        OpenBreeds({kRex});
        Boxes().clear();
        Answers() = {c.answer};
        FieldTexts texts = {{kBreedFullName, "Lionhead"}, {kBreedGroup, "Mane"}, {kSpecies, "Vivezud"}};
        // For the empty case the field is left out altogether rather than set to an empty text.
        if (*c.shortBreed)
            texts.push_back({kBreedShortName, c.shortBreed});
        CAnimalRecord* animal = AddAnimal("Fluff", 0, texts);
        // The lists preference is off, which leaves the offer to add the breed and its refusals as
        // the only source of boxes.
        EXPECT_EQ(Compare(animal, FALSE, TRUE), c.result) << c.what;
        EXPECT_FALSE(m_dialogShown) << c.what;
        ASSERT_GE(Boxes().size(), 1u) << c.what;
        EXPECT_EQ(Boxes()[0].text.substr(0, question.size()), question) << c.what;
        EXPECT_EQ(Boxes().size(), c.error ? 2u : 1u) << c.what;
        // The size is tested again because a failed EXPECT does not stop the test, and Boxes()[1]
        // would then be out of range.
        if (c.error && Boxes().size() == 2) {
            EXPECT_EQ(Boxes()[1].text.substr(0, std::string(c.error).size()), c.error) << c.what;
        }
        CRecord* added = FindBreed("Lionhead");
        EXPECT_EQ(added != nullptr, c.added) << c.what;
        if (added) {
            EXPECT_EQ(added->GetTextOr(kBreedShortName, ""), CString("Lh"));
            EXPECT_EQ(added->GetTextOr(kBreedGroup, ""), CString("Mane"));
            EXPECT_EQ(added->GetTextOr(kSpecies, ""), CString("Vivezud"));
        }
    }
}

TEST_F(BreedComparison, NoToAddingTheBreedStillLeadsToTheListsQuestion)
{
    OpenBreeds({kRex});
    // Taken in order: the first No declines the new breed, the second declines adding 'Mane' to
    // the lists.
    Answers() = {IDNO, IDNO};
    CAnimalRecord* animal = AddAnimal("Fluff", 0, {{kBreedFullName, "Lionhead"}, {kBreedGroup, "Mane"}});
    EXPECT_EQ(Compare(animal, TRUE, TRUE), 1);
    ASSERT_EQ(Boxes().size(), 2u);
    const std::string expected =
        "The following field value(s) are not in the standard list(s):\n\nBreed field = 'Mane'\n\n";
    EXPECT_EQ(Boxes()[1].text.substr(0, expected.size()), expected);
}

TEST_F(BreedComparison, UnknownListValuesAreOfferedForTheStandardLists)
{
    // Values differing only in case are in the lists; empty values are not looked up.
    OpenBreeds({kDutch, kRex});
    const FieldTexts texts = {
        {kBreedGroup, "fancy"}, {kVariety, "Lilac"}, {kSpecies, "Hare"}, {kCoatType, ""}, {kEyeColour, "BLUE GREY"}};
    // 'fancy' and 'BLUE GREY' match Dutch's values and the empty fur type is skipped, which leaves
    // 'Lilac' and 'Hare'. They are named in the compared fields' order, not in the order of the
    // texts above.
    const std::string expected = "The following field value(s) are not in the standard list(s):\n\nVariety field = "
                                 "'Lilac', Species field = 'Hare'\n\nDo you want to add these to the standard field "
                                 "list(s)?";
    struct Case {
        int answer;
        int result;
        bool added;
    };
    for (const Case& c : {Case{IDYES, 1, true}, Case{IDNO, 1, false}, Case{IDCANCEL, 0, false}}) {
        // Opened again for each answer; otherwise 'Lilac', once added by the Yes case, would be
        // known and the later cases would see no question.
        OpenBreeds({kDutch, kRex});
        Boxes().clear();
        Answers() = {c.answer};
        // An empty full breed is never compared with a breed record, but its values are
        // still checked against the lists.
        CAnimalRecord* animal = AddAnimal("Patch", 0, texts);
        EXPECT_EQ(Compare(animal, TRUE, TRUE), c.result) << c.answer;
        EXPECT_FALSE(m_dialogShown);
        ASSERT_EQ(Boxes().size(), 1u) << c.answer;
        EXPECT_EQ(Boxes()[0].text.substr(0, expected.size()), expected) << c.answer;
        CStringArray varieties;
        // The values the breed database gives for the field show whether the lists took 'Lilac':
        // expected after Yes, absent after No and Cancel.
        g_breedDatabase->GetUsedValues(kVariety, varieties, TRUE);
        bool lilac = false;
        for (int i = 0; i < varieties.GetSize(); ++i)
            lilac = lilac || varieties[i] == "Lilac";
        EXPECT_EQ(lilac, c.added) << c.answer;
    }
}

TEST_F(BreedComparison, TheComparedFieldsAreTheLinkedOnesWithoutNamesAndGenotypes)
{
    OpenBreeds({kDutch});
    struct Case {
        LONG sex;
        std::vector<int> fields;
    };
    // The vectors are compared element by element, so the order counts too. It is the order in
    // which the difference report names its fields. The male's list is the same without the
    // gestation period.
    const Case cases[] = {
        {0, {kBreedGestation, kVariety, kBreedGroup, kCoatType, kCoatPattern, kCoatColour, kEyeColour, kSpecies}},
        {1, {kVariety, kBreedGroup, kCoatType, kCoatPattern, kCoatColour, kEyeColour, kSpecies}},
    };
    for (const Case& c : cases) {
        CAnimalRecord* animal = AddAnimal("Any", c.sex, {{kVariety, "Opal"}});
        std::vector<BreedFieldCopyRequest> requests;
        CollectComparedBreedFields(*g_breedDatabase, *animal, requests);
        std::vector<int> ids;
        for (const BreedFieldCopyRequest& r : requests) {
            ids.push_back(r.fieldId);
            // A field the animal has not set is still collected, with an empty text; that is how a
            // value present only in the breed can count as a difference.
            EXPECT_EQ(r.secondText, r.fieldId == kVariety ? CString("Opal") : CString()) << r.fieldId;
        }
        EXPECT_EQ(ids, c.fields) << c.sex;
    }
}

} // namespace
