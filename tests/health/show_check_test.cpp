// The show records check of Detect Database Inconsistencies: one line for a show whose
// records disagree on the show's details (its classes then not checked), one for a class
// whose records disagree on the class's details, one per class holding animals of the
// wrong sex; shows and classes told apart by their identity, letter case included.
#include "tests/health/show_fixture.h"

#include "store/registers/record_edit_handler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace showtest;

namespace {

class ShowCheckTest : public ShowDocTest {
protected:
    std::vector<std::string> Check(DWORD selected = kShowCheckBit)
    {
        CStringArray problems;
        EXPECT_TRUE(m_doc->m_shows.m_pEditHandler->RunCheck(nullptr, selected, problems));
        std::vector<std::string> lines;
        for (INT_PTR i = 0; i < problems.GetSize(); ++i)
            lines.push_back(problems[i].GetString());
        return lines;
    }
};

std::string ShowLine(const char* caption)
{
    return std::string("Eone or more show records for the show '") + caption + "' have inconsistent show information";
}
std::string ClassLine(const char* description, const char* caption)
{
    return std::string("Eone or more show records for the class '") + description + "' in the show '" + caption +
        "' have inconsistent class information";
}
std::string SexLine(const char* description, const char* caption)
{
    return std::string("Eone or more show records for the class '") + description + "' in the show '" + caption +
        "' refer to vivezuds whose sex is inconsistent with the class";
}

TEST_F(ShowCheckTest, TheCheckIsOffered)
{
    RecordCheckList checks;
    m_doc->m_shows.m_pEditHandler->ListChecks(checks);
    ASSERT_EQ(checks.flags.size(), 1u);
    EXPECT_EQ(checks.flags[0], 0x20u);
    EXPECT_EQ(checks.labels[0], "Inconsistencies in show records");
}

TEST_F(ShowCheckTest, ConsistentShowsGiveNoLine)
{
    const DWORD male = AddAnimal("Jasper", 1), female = AddAnimal("Bramble", 0), unknown = AddAnimal("Pip", 2);
    Entry e;
    e.location = "Town Hall";
    e.animal = male;
    e.sex = 1;
    AddShowRecord(e);
    e.animal = unknown; // of unknown sex: never a sex line
    AddShowRecord(e);
    e.sex = 2; // a class open to either sex
    e.animal = female;
    AddShowRecord(e);
    e.animal = male;
    AddShowRecord(e);
    EXPECT_EQ(Check(), std::vector<std::string>{});
    // Not selected: nothing checked.
    Entry other = e;
    other.location = "Village Hall";
    AddShowRecord(other);
    EXPECT_EQ(Check(0x10), std::vector<std::string>{});
}

TEST_F(ShowCheckTest, ADifferentLocationGivesOneShowLineAndSkipsItsClasses)
{
    const DWORD male = AddAnimal("Jasper", 1);
    Entry e;
    e.animal = male;
    e.sex = 0; // a male in a class for females: not reported, the show is already wrong
    e.location = "Town Hall";
    AddShowRecord(e);
    e.location = "Village Hall";
    AddShowRecord(e);
    AddShowRecord(e);
    EXPECT_EQ(Check(), std::vector<std::string>{ShowLine("Spring Show, 04/05/2024")});
}

TEST_F(ShowCheckTest, ClassLinesAndSexLines)
{
    const DWORD m1 = AddAnimal("Jasper", 1), m2 = AddAnimal("Rufus", 1), f1 = AddAnimal("Bramble", 0);
    Entry e;
    // Two class numbers in one class: one class line.
    e.className = "Limit";
    e.animal = f1;
    e.classNumber = "12";
    AddShowRecord(e);
    e.classNumber = "13";
    AddShowRecord(e);
    // Two males in a class for females: one sex line for the class.
    Entry open;
    open.className = "Open";
    open.sex = 0;
    open.animal = m1;
    AddShowRecord(open);
    open.animal = m2;
    AddShowRecord(open);
    open.animal = f1;
    AddShowRecord(open);
    const std::vector<std::string> lines = Check();
    const std::vector<std::string> expected = {ClassLine("Limit, Both", "Spring Show, 04/05/2024"),
                                               SexLine("Open, Females", "Spring Show, 04/05/2024")};
    EXPECT_EQ(lines.size(), 2u);
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// Shows are told apart by their name byte for byte and their date: "summer show" is not
// "Summer Show", a show on another date is another show; and the records of one show are
// taken together however the list sorts their names.
TEST_F(ShowCheckTest, ShowsOfOtherCaseOrDateAreOtherShows)
{
    const DWORD f = AddAnimal("Bramble", 0);
    Entry e;
    e.animal = f;
    e.show = "Summer Show";
    e.location = "Town Hall";
    e.className = "Alpha";
    AddShowRecord(e);
    Entry lower = e;
    lower.show = "summer show";
    lower.location = "Village Hall";
    lower.className = "Beta";
    AddShowRecord(lower);
    Entry later = e;
    later.date = DateValue(2024, 6, 1);
    later.location = "Castle";
    AddShowRecord(later);
    EXPECT_EQ(Check(), std::vector<std::string>{});
    // A third class of "Summer Show" on the first date, at another location: that show is
    // inconsistent, and said once.
    Entry third = e;
    third.className = "Gamma";
    third.location = "Castle";
    AddShowRecord(third);
    EXPECT_EQ(Check(), std::vector<std::string>{ShowLine("Summer Show, 04/05/2024")});
}

} // namespace
