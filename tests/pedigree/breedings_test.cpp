// Filing animals into breedings (litters by father, mother and date of birth) and the
// orders the breedings are listed in.
#include "pedigree/breedings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr DWORD N = kNoRecord;
constexpr DWORD kRex = 1, kBella = 2, kDora = 3, kAmos = 4;

const char* NameOf(DWORD n)
{
    switch (n) {
    case kRex: return "Rex";
    case kBella: return "Bella";
    case kDora: return "Dora";
    case kAmos: return "Amos";
    default: return "";
    }
}

void File(CBreedingLists& lists, DWORD animal, DWORD father, DWORD mother, DateValue born = {})
{
    const std::string name = "Pup" + std::to_string(animal);
    AddToBreedings(animal, name.c_str(), father, father == N ? "" : NameOf(father), mother,
                   mother == N ? "" : NameOf(mother), born, lists);
}

std::vector<std::vector<DWORD>> Litters(CBreedingLists& lists, int kind = 6)
{
    SortBreedings(lists.all, kind);
    std::vector<std::vector<DWORD>> out;
    for (const auto& b : lists.all)
        out.push_back(b->m_children);
    return out;
}

TEST(Breedings, LittersByParentsAndDate)
{
    CBreedingLists lists;
    ResetBreedingLists(lists);
    const DateValue spring(2021, 3, 5), summer(2021, 7, 1);
    File(lists, 10, kRex, kBella, spring);
    File(lists, 11, kRex, kBella, spring);
    File(lists, 12, kRex, kBella, summer);
    File(lists, 13, kRex, kBella, spring);
    File(lists, 14, kRex, kBella);
    File(lists, 15, kRex, kBella);
    File(lists, 16, N, kBella, spring);
    File(lists, 17, N, N, spring); // no parent: passed over
    FlushBreedings(lists);
    // Three littermates; the other date apart; the two without a date together, after the
    // dated ones; the mother-only animal never joins a pair. Littermates filed in one batch
    // join in the order the quick sort leaves them: on six entries it moves the greatest
    // (the first of equals) to the end each round, which takes the pending
    // 10, 11, 12, 13, 14, 15 to 11, 13, 10, 12, 15, 14 (worked by hand).
    EXPECT_EQ(Litters(lists), (std::vector<std::vector<DWORD>>{{11, 13, 10}, {12}, {15, 14}, {16}}));
    EXPECT_EQ(lists.all[0]->m_childNames[2], "Pup10");
    EXPECT_EQ(lists.bothSorted.size(), 3u);
    EXPECT_EQ(lists.motherSorted.size(), 1u);
    EXPECT_TRUE(lists.bothPending.empty());
}

TEST(Breedings, AYearOnlyDateIsTheSameLitterAsAnyDateThatYear)
{
    CBreedingLists lists;
    ResetBreedingLists(lists);
    File(lists, 20, kRex, kBella, DateValue(2021, 3, 5));
    FlushBreedings(lists);
    // Found in the sorted list at once.
    File(lists, 21, kRex, kBella, DateValue(2021, 0, 0));
    File(lists, 22, kRex, kBella, DateValue(2021, 3, 0));
    File(lists, 23, kRex, kBella, DateValue(2022, 3, 5));
    FlushBreedings(lists);
    EXPECT_EQ(Litters(lists), (std::vector<std::vector<DWORD>>{{20, 21, 22}, {23}}));
}

TEST(Breedings, TheDateOrderIsTotal)
{
    // A year-only date matches both 3 March and 7 July of its year as a litter, but the
    // order still puts every date in one place: year only, then by month and day, dates
    // not given last.
    const std::vector<DateValue> ordered = {{2020, 0, 0}, {2020, 3, 0}, {2020, 3, 7}, {2020, 7, 1}, {2021, 1, 1}, {}};
    for (size_t i = 0; i < ordered.size(); ++i)
        for (size_t j = 0; j < ordered.size(); ++j) {
            const int expected = i < j ? -1 : i > j ? 1 : 0;
            EXPECT_EQ(CBreeding::CompareDates(ordered[i], ordered[j]), expected) << i << "," << j;
        }
    CBreeding a, b, c;
    a.SetFather(kRex, "Rex");
    a.SetMother(kBella, "Bella");
    b = a;
    c = a;
    a.m_dateOfBirth = DateValue(2020, 0, 0);
    b.m_dateOfBirth = DateValue(2020, 3, 7);
    c.m_dateOfBirth = DateValue(2020, 7, 1);
    EXPECT_TRUE(CBreeding::IsSameLitter(a, b));
    EXPECT_TRUE(CBreeding::IsSameLitter(a, c));
    EXPECT_FALSE(CBreeding::IsSameLitter(b, c));
}

TEST(Breedings, OrderKindsOverNamesAndNumbers)
{
    CBreedingLists lists;
    ResetBreedingLists(lists);
    File(lists, 30, kRex, kDora, DateValue(2020, 1, 1));
    File(lists, 31, kAmos, kBella, DateValue(2019, 1, 1));
    File(lists, 32, N, kBella, DateValue(2018, 1, 1));
    File(lists, 33, kRex, kBella, DateValue(2021, 1, 1));
    FlushBreedings(lists);
    const struct {
        int kind;
        std::vector<DWORD> firstChildren;
    } cases[] = {
        // Father's name, mother's name, date: the unnamed father last.
        {0, {31, 33, 30, 32}},
        // Date first.
        {4, {32, 31, 30, 33}},
        // Mother's name, date, father's name.
        {2, {32, 31, 33, 30}},
        // Father number, mother number, date: no father (0x100000) last.
        {6, {33, 30, 31, 32}},
        // Mother number, father number.
        {9, {33, 31, 32, 30}},
    };
    for (const auto& c : cases) {
        SortBreedings(lists.all, c.kind);
        std::vector<DWORD> got;
        for (const auto& b : lists.all)
            got.push_back(b->m_children[0]);
        EXPECT_EQ(got, c.firstChildren) << "kind " << c.kind;
    }
    EXPECT_EQ(CBreeding::Compare(*lists.all[0], *lists.all[1], 12), 0);
}

TEST(Breedings, ManyNewBreedingsAreMergedWhileFiling)
{
    CBreedingLists lists;
    ResetBreedingLists(lists);
    // One pup of each of 10,001 fathers with the same mother: the pending list passes
    // the threshold on the last and is merged then.
    for (DWORD f = 0; f <= kBreedingMergeThreshold; ++f)
        File(lists, 100000 + f, 10 + f, kBella);
    EXPECT_TRUE(lists.bothPending.empty());
    EXPECT_EQ(lists.bothSorted.size(), kBreedingMergeThreshold + 1);
    // A later littermate goes straight to its breeding.
    File(lists, 200000, 10 + 5000, kBella);
    EXPECT_TRUE(lists.bothPending.empty());
    FlushBreedings(lists);
    EXPECT_EQ(lists.all.size(), kBreedingMergeThreshold + 1);
    const int at = FindBreeding(*lists.all[5000], lists.bothSorted, 6);
    ASSERT_GE(at, 0);
    EXPECT_EQ(lists.bothSorted[size_t(at)]->m_children, (std::vector<DWORD>{105000, 200000}));
}

// The first merge's litters are sorted as they come; a second merge's fall between them and
// are sorted in.
TEST(Breedings, ASecondMergeSortsItsLittersInAmongTheFirst)
{
    CBreedingLists lists;
    ResetBreedingLists(lists);
    // A pup of father 12, then pups of fathers 10, 12, 14, ..., 20010 and of fathers 11,
    // 13, ..., 20011, one each, all by Bella on one day. The 10,001st filed is merged with
    // the 10,000 before it (father 12's two pups join there); the next 10,001 are merged
    // into those, the last of them by the flush.
    const DWORD count = kBreedingMergeThreshold + 1;
    const DateValue born(2021, 5, 1);
    File(lists, 150000, 12, kBella, born);
    for (DWORD f = 0; f < count; ++f)
        File(lists, 100000 + f, 10 + 2 * f, kBella, born);
    ASSERT_EQ(lists.bothSorted.size(), count - 1);
    ASSERT_EQ(lists.bothPending.size(), 1u);
    for (DWORD f = 0; f < count; ++f)
        File(lists, 200000 + f, 11 + 2 * f, kBella, born);
    FlushBreedings(lists);
    ASSERT_EQ(lists.bothSorted.size(), 2 * count);
    size_t outOfPlace = 0;
    for (size_t i = 0; i < lists.bothSorted.size(); ++i)
        outOfPlace += lists.bothSorted[i]->m_father != DWORD(10 + i) ? 1 : 0;
    EXPECT_EQ(outOfPlace, 0u) << "fathers 10 to 20011 in order";
    std::vector<DWORD> twelve = lists.bothSorted[2]->m_children;
    std::sort(twelve.begin(), twelve.end());
    EXPECT_EQ(twelve, (std::vector<DWORD>{100001, 150000}));
    EXPECT_EQ(lists.bothSorted[1]->m_children, (std::vector<DWORD>{200000}));
    EXPECT_EQ(lists.bothSorted[2 * count - 1]->m_children, (std::vector<DWORD>{200000 + count - 1}));
    EXPECT_EQ(FindBreeding(*lists.bothSorted[7], lists.bothSorted, 6), 7);
}

} // namespace

TEST(Breedings, NameOrdersAreTotalThroughTheRecordNumbers)
{
    // Two fathers of one name, each with a litter by Bella on one date: every name order
    // finds them equal on its three keys and then takes the lower father number first,
    // whichever was filed first.
    CBreedingLists lists;
    ResetBreedingLists(lists);
    AddToBreedings(40, "Pup", 9, "Max", kBella, "Bella", DateValue(2021, 4, 4), lists);
    AddToBreedings(41, "Kit", 7, "Max", kBella, "Bella", DateValue(2021, 4, 4), lists);
    FlushBreedings(lists);
    for (int kind = 0; kind < 6; ++kind) {
        for (int round = 0; round < 2; ++round) {
            std::reverse(lists.all.begin(), lists.all.end());
            SortBreedings(lists.all, kind);
            ASSERT_EQ(lists.all.size(), 2u);
            EXPECT_EQ(lists.all[0]->m_father, 7u) << "kind " << kind;
        }
    }
}
