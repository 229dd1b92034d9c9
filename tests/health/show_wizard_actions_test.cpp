// What the Show Records Wizard does to the show records, over hand-made records: the shows
// and classes it finds, renaming, merging and deleting shows and classes, with every
// record counted before and after; and which records belong to a show or class when names
// differ only in letter case or accents, a class has no type or a record no show date.
#include "core/containers/owning_array.h"
#include "health/show_wizard/show_class_records.h"
#include "health/show_wizard/show_wizard_actions.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/kinds/link/link_field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "tests/health/show_wizard_fixture.h"

#include <algorithm>

using namespace wizardtest;

namespace {

const DateValue kSpring{2025, 4, 12};
const DateValue kSummer{2025, 7, 5};
const DateValue kAutumn{2025, 10, 18};

ShowInfo Show(const char* name, const DateValue& date)
{
    ShowInfo show;
    show.name = name;
    show.showDate = date;
    return show;
}

ClassInfo Class(const char* name, const char* type = "", LONG sex = ClassInfo::kEither)
{
    ClassInfo cls;
    cls.name = name;
    cls.type = type;
    cls.sex = sex;
    return cls;
}

using Counts = std::map<std::pair<std::string, std::string>, int>;

} // namespace

// Which records are the records of a show, and of a class of it: the cases where a search
// that ignores case would find too much.
TEST_F(ShowWizardRecordsTest, ARecordBelongsToAShowAndClassByItsExactNamesTypeSexAndDate)
{
    struct Case {
        WizardEntry record;
        bool inShow;  // of "Summer Show" on 5 July 2025
        bool inClass; // of its class "Pups", no type, either sex
    };
    const Case cases[] = {
        {{"Summer Show", kSummer, "Pups"}, true, true},
        {{"summer show", kSummer, "Pups"}, false, false},    // letter case
        {{"Summer Sh\xF3w", kSummer, "Pups"}, false, false},    // an accent
        {{"Summer Show", kAutumn, "Pups"}, false, false},    // another date
        {{"Summer Show", DateValue(), "Pups"}, false, false}, // no date
        {{"Summer Show", kSummer, "pups"}, true, false},      // the class name's case
        {{"Summer Show", kSummer, "Pups", "Open"}, true, false},
        {{"Summer Show", kSummer, "Pups", "", 1}, true, false},
        {{"Summer Show", kSummer, "Pups", "", 0}, true, false},
    };
    std::vector<LONG> numbers;
    for (const Case& c : cases)
        numbers.push_back(Add(c.record));
    std::vector<LONG> inShow, inClass;
    CollectShowRecords(Shows(), CShowClassCriteria(Show("Summer Show", kSummer)), inShow);
    CollectShowRecords(Shows(), CShowClassCriteria(Show("Summer Show", kSummer), Class("Pups")), inClass);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const LONG n = numbers[i];
        EXPECT_EQ(std::count(inShow.begin(), inShow.end(), n), cases[i].inShow ? 1 : 0);
        EXPECT_EQ(std::count(inClass.begin(), inClass.end(), n), cases[i].inClass ? 1 : 0);
    }
}

TEST_F(ShowWizardRecordsTest, TheShowListHoldsEachShowOnceLatestFirstWithItsFirstRecordsDetails)
{
    Add({"Spring Show", kSpring, "Open", "", 2, "Town Hall"});
    Add({"Autumn Show", kAutumn, "Open"});
    Add({"Spring Show", kSpring, "Pups", "", 2, "Village Hall"});
    Add({"Cafe Show", kSummer, "Open"});
    Add({"Caf\xE9 Show", kSummer, "Open"});
    Add({"cafe show", kSummer, "Open"});
    Add({"Undated Show", DateValue(), "Open"});
    std::vector<ShowInfo> shows;
    CollectShows(Shows(), shows);
    std::vector<std::string> names;
    for (const ShowInfo& s : shows)
        names.push_back(std::string(s.name));
    // Latest first; on one date by name with accents ignored and case kept ("C" before
    // "c"), the accented name after the plain one.
    EXPECT_EQ(names, (std::vector<std::string>{"Autumn Show", "Cafe Show", "Caf\xE9 Show", "cafe show", "Spring Show"}));
    EXPECT_EQ(shows.back().location, "Town Hall");
    // "Cafe Show" is found as itself, never as the accented one; a show not listed gives its
    // place in the list.
    EXPECT_EQ(FindShowInList(shows, Show("Cafe Show", kSummer)), 1);
    EXPECT_EQ(FindShowInList(shows, Show("Caf\xE9 Show", kSummer)), 2);
    EXPECT_EQ(FindShowInList(shows, Show("Bake Show", kSummer)), -1 - 1);
}

TEST_F(ShowWizardRecordsTest, TheClassListHoldsEachClassOfTheShowOnceMaleFemaleEither)
{
    Add({"Spring Show", kSpring, "Open", "", 2});
    Add({"Spring Show", kSpring, "Open", "", 0});
    Add({"Spring Show", kSpring, "Open", "", 1});
    Add({"Spring Show", kSpring, "Open", "", 1});
    Add({"Spring Show", kSpring, "Junior", "Club"});
    Add({"spring show", kSpring, "Veteran"});
    std::vector<ClassInfo> classes;
    CollectClasses(Shows(), Show("Spring Show", kSpring), classes);
    std::vector<std::pair<std::string, int>> seen;
    for (const ClassInfo& c : classes)
        seen.emplace_back(std::string(c.name), int(c.sex));
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"Junior", 2}, {"Open", 1}, {"Open", 0}, {"Open", 2}}));
}

TEST_F(ShowWizardRecordsTest, RenamingAShowChangesEveryRecordOfItAndNoOther)
{
    // Enough records that renaming moves them past many others in the index by show name.
    for (int i = 0; i < 40; ++i)
        Add({"Spring Show", kSpring, i % 2 ? "Open" : "Pups"});
    for (int i = 0; i < 30; ++i)
        Add({"Summer Show", kSpring, "Open"});
    Add({"spring show", kSpring, "Open"});
    Add({"Spring Show", kAutumn, "Open"});
    ASSERT_EQ(Count(), 72);
    ShowInfo renamed = Show("Zebra Show", kSpring);
    renamed.location = "Riverside";
    EXPECT_EQ(ApplyShowDetails(Shows(), Show("Spring Show", kSpring), renamed), 40);
    EXPECT_EQ(Count(), 72);
    EXPECT_EQ(Census(), (Counts{{{"Zebra Show", "Pups"}, 20},
                                {{"Zebra Show", "Open"}, 20},
                                {{"Summer Show", "Open"}, 30},
                                {{"spring show", "Open"}, 1},
                                {{"Spring Show", "Open"}, 1}}));
    std::vector<LONG> zebra;
    CollectShowRecords(Shows(), CShowClassCriteria(renamed), zebra);
    ASSERT_EQ(zebra.size(), 40u);
    for (LONG n : zebra)
        EXPECT_EQ(Text(n, kShowFieldLocation), "Riverside");
}

TEST_F(ShowWizardRecordsTest, RenamingAShowIntoAnotherMergesTheirRecords)
{
    Add({"Spring Show", kSpring, "Open"});
    Add({"Spring Show", kSpring, "Open"});
    Add({"Spring Open Show", kSpring, "Open"});
    Add({"Spring Open Show", kSpring, "Pups"});
    EXPECT_EQ(ApplyShowDetails(Shows(), Show("Spring Show", kSpring), Show("Spring Open Show", kSpring)), 2);
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(Census(), (Counts{{{"Spring Open Show", "Open"}, 3}, {{"Spring Open Show", "Pups"}, 1}}));
    std::vector<ShowInfo> shows;
    CollectShows(Shows(), shows);
    ASSERT_EQ(shows.size(), 1u);
    std::vector<ClassInfo> classes;
    CollectClasses(Shows(), shows[0], classes);
    EXPECT_EQ(classes.size(), 2u);
}

TEST_F(ShowWizardRecordsTest, DeletingAShowKeepsTheShowWhoseNameDiffersOnlyInCase)
{
    Add({"Summer Show", kSummer, "Open"});
    Add({"Summer Show", kSummer, "Pups"});
    Add({"summer show", kSummer, "Open"});
    Add({"Summer Show", kAutumn, "Open"});
    EXPECT_EQ(DeleteShowRecordsOf(Shows(), Show("Summer Show", kSummer)), 2);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Census(), (Counts{{{"summer show", "Open"}, 1}, {{"Summer Show", "Open"}, 1}}));
    std::vector<ShowInfo> shows;
    CollectShows(Shows(), shows);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].showDate, kAutumn);
    EXPECT_EQ(shows[1].name, "summer show");
}

TEST_F(ShowWizardRecordsTest, ClassDetailsAndDeletionReachExactlyTheClassOfTheShow)
{
    Add({"Spring Show", kSpring, "Pups"});
    Add({"Spring Show", kSpring, "Pups"});
    Add({"Spring Show", kSpring, "Pups", "Open"});
    Add({"Spring Show", kSpring, "Pups", "", 1});
    Add({"Autumn Show", kAutumn, "Pups"});
    const ShowInfo spring = Show("Spring Show", kSpring);
    ClassInfo renamed = Class("Babies", "Club", ClassInfo::kFemale);
    renamed.number = "12";
    EXPECT_EQ(ApplyClassDetails(Shows(), spring, Class("Pups"), renamed), 2);
    EXPECT_EQ(Count(), 5);
    std::vector<ClassInfo> classes;
    CollectClasses(Shows(), spring, classes);
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[0].name, "Babies");
    EXPECT_EQ(classes[0].type, "Club");
    EXPECT_EQ(classes[0].sex, ClassInfo::kFemale);
    EXPECT_EQ(classes[0].number, "12");
    // The class with the type, and the class for males, are untouched; so is the other show.
    EXPECT_EQ(Census(), (Counts{{{"Spring Show", "Babies"}, 2}, {{"Spring Show", "Pups"}, 2},
                                {{"Autumn Show", "Pups"}, 1}}));

    EXPECT_EQ(DeleteClassRecordsOf(Shows(), spring, Class("Pups", "Open")), 1);
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(Census(), (Counts{{{"Spring Show", "Babies"}, 2}, {{"Spring Show", "Pups"}, 1},
                                {{"Autumn Show", "Pups"}, 1}}));
}

// What a new entry of a class starts with: the show's and the class's given details only.
TEST_F(ShowWizardRecordsTest, ANewEntryStartsWithTheGivenDetailsOfTheShowAndClass)
{
    ShowInfo show = Show("Spring Show", kSpring);
    COwningPtrArray values;
    AddShowFieldValues(show, values);
    ASSERT_EQ(values.GetSize(), 2);
    show.location = "Town Hall";
    show.organisingBody = 4;
    values.DeleteAll();
    AddShowFieldValues(show, values);
    ASSERT_EQ(values.GetSize(), 4);
    EXPECT_EQ(static_cast<CTextFieldValue*>(values.GetAt(2))->m_strText, "Town Hall");
    EXPECT_EQ(static_cast<CLinkFieldValue*>(values.GetAt(3))->GetValueWord(), 4u);

    values.DeleteAll();
    AddClassFieldValues(Class("Pups"), values);
    ASSERT_EQ(values.GetSize(), 1);
    AddClassFieldValues(Class("Open", "Club", ClassInfo::kFemale), values);
    ASSERT_EQ(values.GetSize(), 4);
    EXPECT_EQ(static_cast<CFieldValue*>(values.GetAt(3))->m_nFieldId, kShowFieldSex);
    EXPECT_EQ(static_cast<CFlagFieldValue*>(values.GetAt(3))->GetValueWord(), 0u);
}
