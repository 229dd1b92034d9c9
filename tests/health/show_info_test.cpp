// The identity of a show (its name byte for byte and its show date) and of a class (name
// and type byte for byte, and sex): letter case and accents make another show or class, a
// class without a type is not the class with one, a record without a show date is no
// show; also the list orders, the captions and the search conditions they give.
#include "tests/health/show_fixture.h"

#include "database/indexes/selection_criteria.h"
#include "health/shows/show_info.h"

#include <gtest/gtest.h>

using namespace showtest;

namespace {

// Sets the name and date only and leaves the rest as ShowInfo starts out, so two shows made with
// the same arguments are identical until a test changes a field.
ShowInfo Show(const char* name, DateValue date)
{
    ShowInfo info;
    info.name = name;
    info.showDate = date;
    return info;
}

// The sex is 1 for male, 0 for female and 2 for either. The class number keeps its starting value.
ClassInfo Class(const char* name, const char* type, LONG sex)
{
    ClassInfo info;
    info.name = name;
    info.type = type;
    info.sex = sex;
    return info;
}

TEST(ShowIdentity, SameShowByNameBytesAndDate)
{
    const DateValue may(2024, 5, 4), june(2024, 6, 1);
    const struct {
        const char* what;
        ShowInfo a, b;
        bool same;
    } cases[] = {
        {"identical", Show("Summer Show", may), Show("Summer Show", may), true},
        {"letter case", Show("Summer Show", may), Show("summer show", may), false},
        {"accent", Show("Cafe Show", may), Show("Caf\xE9 Show", may), false},
        {"trailing space", Show("Summer Show", may), Show("Summer Show ", may), false},
        {"another date", Show("Summer Show", may), Show("Summer Show", june), false},
        {"year only against a whole date", Show("Summer Show", DateValue(2024, 0, 0)), Show("Summer Show", may), false},
        {"no date on either", Show("Summer Show", DateValue()), Show("Summer Show", DateValue()), true},
    };
    for (const auto& c : cases) {
        // The answer is a BOOL, so it is compared with FALSE before it meets the bool of the case.
        // The next line asks the other way round, because sameness must not depend on which show
        // is asked.
        EXPECT_EQ(c.a.IsSameShow(c.b) != FALSE, c.same) << c.what;
        EXPECT_EQ(c.b.IsSameShow(c.a) != FALSE, c.same) << c.what;
    }
    // The same show with another location is the same show, but not identical.
    ShowInfo a = Show("Summer Show", may), b = a;
    b.location = "Town Hall";
    EXPECT_TRUE(a.IsSameShow(b));
    EXPECT_FALSE(a.IsIdentical(b));
    // The location goes back to empty before the body changes, so the next check fails on the body
    // alone.
    b.location.Empty();
    b.organisingBody = 4;
    EXPECT_FALSE(a.IsIdentical(b));
    // kNone is what Show() left in a, so with it both are identical again.
    b.organisingBody = ShowInfo::kNone;
    EXPECT_TRUE(a.IsIdentical(b));
}

TEST(ShowIdentity, SameClassByNameTypeAndSex)
{
    // The accented literal below is split after \xE9 because a hex escape takes in every hex digit
    // that follows, and the b of "butante" is one. In "Caf\xE9 Show" the space ends the escape.
    const struct {
        const char* what;
        ClassInfo a, b;
        bool same;
    } cases[] = {
        {"identical", Class("Open", "Open", 1), Class("Open", "Open", 1), true},
        {"letter case of the name", Class("Open", "", 2), Class("open", "", 2), false},
        {"accent of the name", Class("Debutante", "", 2),
         Class("D\xE9"
               "butante",
               "", 2),
         false},
        {"empty type against a type", Class("Pups", "", 2), Class("Pups", "Open", 2), false},
        {"letter case of the type", Class("Pups", "Open", 2), Class("Pups", "open", 2), false},
        {"male against female", Class("Open", "", 1), Class("Open", "", 0), false},
        {"either against female", Class("Open", "", 2), Class("Open", "", 0), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.IsSameClass(c.b) != FALSE, c.same) << c.what;
        EXPECT_EQ(c.b.IsSameClass(c.a) != FALSE, c.same) << c.what;
    }
    ClassInfo a = Class("Open", "", 2), b = a;
    // The number counts for IsIdentical but is no part of a class's identity.
    b.number = "12";
    EXPECT_TRUE(a.IsSameClass(b));
    EXPECT_FALSE(a.IsIdentical(b));
}

TEST(ShowIdentity, ListOrdersAndMessages)
{
    // The later show first; on one date by name, accents ignored.
    EXPECT_LT(Show("Zeta", DateValue(2024, 6, 1)).CompareForList(Show("Alpha", DateValue(2024, 5, 1))), 0);
    // Byte order would give the opposite result, since \xE9 is greater than e. With the accent
    // ignored the names first differ at B and C, so the accented one comes first.
    EXPECT_LT(Show("Caf\xE9 B", DateValue(2024, 5, 1)).CompareForList(Show("Cafe C", DateValue(2024, 5, 1))), 0);
    // Classes by name, type, then male, female, either.
    EXPECT_LT(Class("Open", "", 1).CompareForList(Class("Open", "", 0)), 0);
    // The order by sex is 1, 0, 2, so the stored values can't simply be compared as numbers.
    EXPECT_LT(Class("Open", "", 0).CompareForList(Class("Open", "", 2)), 0);
    EXPECT_LT(Class("Open", "", 1).CompareForList(Class("Open", "", 2)), 0);
    EXPECT_EQ(Class("Open", "", 2).CompareForList(Class("Open", "", 2)), 0);
    // The name decides before the type: Limit comes first although its type Z is after A.
    EXPECT_LT(Class("Limit", "Z", 1).CompareForList(Class("Open", "A", 1)), 0);

    CString message;
    EXPECT_FALSE(Show("", DateValue(2024, 5, 4)).Validate(message));
    EXPECT_EQ(message, "Show name must be given.");
    EXPECT_FALSE(Show("Spring Show", DateValue()).Validate(message));
    EXPECT_EQ(message, "Show date must be given.");
    // A year alone is enough of a date. The message still holds the text of the failed call above,
    // so a successful Validate has to empty it.
    EXPECT_TRUE(Show("Spring Show", DateValue(2024, 0, 0)).Validate(message));
    EXPECT_TRUE(message.IsEmpty());
    EXPECT_FALSE(Class("", "Open", 1).Validate(message));
    EXPECT_EQ(message, "Class name must be given.");
}

class ShowInfoRecords : public ShowDocTest { };

TEST_F(ShowInfoRecords, LoadingCaptionsAndDescriptions)
{
    InstallDefaultVocabulary();
    Entry e;
    e.animal = AddAnimal("Bramble", 1);
    e.type = "Open";
    e.sex = 0;
    e.location = "Town Hall";
    // No show name, date or class name is set above, so the values expected below for them are the
    // defaults of the fixture.
    const DWORD n = AddShowRecord(e);
    ShowInfo show;
    ASSERT_TRUE(show.LoadFromRecord(m_doc->m_shows, LONG(n)));
    EXPECT_EQ(show.name, "Spring Show");
    EXPECT_EQ(show.location, "Town Hall");
    EXPECT_EQ(show.showManager, ShowInfo::kNone);
    // The date is written day first, 4 May 2024. The caption joins name and date with a comma, the
    // list text with a tab.
    EXPECT_EQ(show.GetCaption(), "Spring Show, 04/05/2024");
    EXPECT_EQ(show.GetListText(), "Spring Show\t04/05/2024");
    ClassInfo cls;
    ASSERT_TRUE(cls.LoadFromRecord(m_doc->m_shows, LONG(n)));
    EXPECT_EQ(cls.sex, 0);
    // Name, type and the sex's word; without a type, two parts.
    EXPECT_EQ(cls.GetDescription(&m_doc->m_shows), "Open, Open, Females");
    cls.type.Empty();
    cls.sex = 2;
    EXPECT_EQ(cls.GetDescription(&m_doc->m_shows), "Open, Both");

    // A record without a show date is no show.
    m_doc->BeginChanges(kChangeBulk);
    CRecord* r = m_doc->m_shows.BeginRecordChange(LONG(n));
    r->ClearField(kShowFieldShowDate);
    m_doc->m_shows.StoreRecord(r);
    m_doc->CommitChanges(TRUE, nullptr);
    // Only the return value counts here, since show was already filled by the first load.
    EXPECT_FALSE(show.LoadFromRecord(m_doc->m_shows, LONG(n)));
}

TEST_F(ShowInfoRecords, StoringWritesEveryFieldEmptyOnesIncluded)
{
    Entry e;
    // Location, type and sex get values first, so that the checks at the end can tell a cleared
    // field from one that was never set.
    e.animal = AddAnimal("Bramble", 1);
    e.location = "Town Hall";
    e.type = "Open";
    e.sex = 1;
    const DWORD n = AddShowRecord(e);
    ShowInfo show = Show("Spring Open Show", DateValue(2024, 5, 5));
    ClassInfo cls = Class("Limit", "", 2);
    m_doc->BeginChanges(kChangeBulk);
    CRecord* r = m_doc->m_shows.BeginRecordChange(LONG(n));
    // Both parts write to the same record before it is stored. The show has no location and the
    // class no type, and storing them must remove the old "Town Hall" and "Open".
    show.StoreToRecord(*r);
    cls.StoreToRecord(*r);
    m_doc->m_shows.StoreRecord(r);
    m_doc->CommitChanges(TRUE, nullptr);
    const CRecord* back = m_doc->m_shows.GetRecord(LONG(n));
    EXPECT_EQ(back->GetTextOr(kShowFieldShowName, ""), "Spring Open Show");
    EXPECT_TRUE(back->IsFieldNotSet(kShowFieldLocation));
    EXPECT_TRUE(back->IsFieldNotSet(kShowFieldType));
    // Sex 2, either, is stored as a flag that is not set, so the old value 1 must go.
    EXPECT_TRUE(back->IsFieldNotSet(kShowFieldSex));
    EXPECT_EQ(back->GetTextOr(kShowFieldClassName, ""), "Limit");
}

} // namespace
