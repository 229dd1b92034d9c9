// Records added inside a change set reach a list ordered by one key only when the list is
// next read: whatever reads it in the meantime (a count, a position, a search) sees every
// record added so far, in the places one insertion after another would have given them
// (equal names in the order they came, after those listed before), and a rollback leaves
// the list as it was.
#include "database/indexes/sort_order.h"
#include "store/changes/equal_values_criteria.h"
#include "store/fields/field_values.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/database/criteria_helpers.h"
#include "tests/store/support/test_record_type.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace testtype;

namespace {

class IndexInsertsInChangeSetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_reg.Attach(&m_doc, &Table(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
    }
    void TearDown() override
    {
        m_doc.ClosePagingFile();
        m_reg.Reset();
    }

    // A record added outside any change set.
    LONG AddNamed(const char* name, LONG value = 0)
    {
        CRecord* r = m_reg.AddNewRecord();
        r->SetTextField(kTextName, name);
        r->SetInt(kIntA, value);
        return r->m_nRecordNumber;
    }
    // A record added as the program adds one (inside the open change set).
    LONG Add(const char* name, LONG value = 0)
    {
        CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kTextName, name);
        r->SetInt(kIntA, value);
        m_reg.ApplyRecordChange(r);
        return r->m_nRecordNumber;
    }
    void Rename(LONG n, const char* name)
    {
        CRecord* clone = m_reg.BeginRecordChange(n);
        clone->SetTextField(kTextName, name);
        m_reg.StoreRecord(clone);
    }

    CRecordIndex* AddIndex(const char* name, const CSortOrder& order, BOOL selector,
                           const CSelectionCriteria& criteria = testcriteria::Every())
    {
        auto index = std::make_unique<CRecordIndex>(name, name, &m_reg, order, criteria, selector, FALSE, 35);
        CRecordIndex* p = index.get();
        m_reg.AddIndex(std::move(index), 0);
        return p;
    }
    CRecordIndex* ByName(BOOL ascending = TRUE)
    {
        return AddIndex(ascending ? "d-up" : "d-down",
                        testcriteria::OrderOf({testcriteria::TextKey(kTextName, ascending)}), TRUE);
    }

    // The record the look-up by name finds first; -1 when none.
    LONG FindByName(CRecordIndex& index, const char* name)
    {
        CTextFieldValue value(kTextName);
        value.SetTextValue(name);
        CEqualValuesCriteria criteria;
        criteria.AddEqualCondition(value);
        const LONG p = index.Search(criteria, 0, -1, 0, VariantCurrent);
        return p >= 0 ? LONG(index.GetAt(p)) : -1;
    }
    // The listed record numbers, in position order.
    static std::string Numbers(CRecordIndex& index)
    {
        std::string s;
        for (LONG p = 0; p < index.GetCount(); ++p)
            s += (p ? "," : "") + std::to_string(index.GetAt(p));
        return s;
    }
    // The listed names, in position order.
    std::string Names(CRecordIndex& index)
    {
        std::string s;
        for (LONG p = 0; p < index.GetCount(); ++p)
            s += (p ? "," : "") + std::string(m_reg.GetRecord(LONG(index.GetAt(p)))->GetTextOr(kTextName, "").GetString());
        return s;
    }

    CRegisterSet m_doc;
    ScopedTestServices m_services;
    CRecordRegister m_reg;
};

TEST_F(IndexInsertsInChangeSetsTest, ARecordAddedAMomentAgoIsFoundCountedAndPlaced)
{
    AddNamed("Bella");
    AddNamed("Dusty");
    CRecordIndex* index = ByName();
    m_doc.BeginChanges(1);
    const LONG cody = Add("Cody");
    EXPECT_EQ(index->GetNotedCount(), 1) << "the list has only noted the new record";
    EXPECT_EQ(FindByName(*index, "cody"), cody);
    EXPECT_EQ(index->GetNotedCount(), 0);
    const LONG alma = Add("Alma");
    EXPECT_EQ(index->GetCount(), 4);
    EXPECT_EQ(index->GetAt(0), DWORD(alma));
    const LONG eve = Add("Eve");
    EXPECT_EQ(index->FindRecordPosition(eve, VariantCurrent), 4);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Names(*index), "Alma,Bella,Cody,Dusty,Eve");
    EXPECT_EQ(index->GetNotedCount(), 0);
}

// Records noted in one change set are placed as one insertion after another would have
// placed them: names that compare equal (case counts for nothing) in the order they came,
// after the equal ones listed before, in either direction.
TEST_F(IndexInsertsInChangeSetsTest, EqualNamesKeepTheOrderTheyCameIn)
{
    AddNamed("Bella");  // 0
    AddNamed("Maple");  // 1
    AddNamed("bella");  // 2
    CRecordIndex* up = ByName(TRUE);
    CRecordIndex* down = ByName(FALSE);
    EXPECT_EQ(Numbers(*up), "0,2,1");
    EXPECT_EQ(Numbers(*down), "1,0,2");
    m_doc.BeginChanges(1);
    for (const char* name : {"Zinnia", "BELLA", "Amber", "maple", "Bella", "Cody", "Amber"})
        Add(name); // 3 .. 9
    EXPECT_EQ(up->GetNotedCount(), 7);
    m_doc.CommitChanges(TRUE, nullptr);
    // Ascending: Amber 5, 9; Bella 0, 2, then 4, 7; Cody 8; Maple 1, 6; Zinnia 3.
    EXPECT_EQ(Numbers(*up), "5,9,0,2,4,7,8,1,6,3");
    // Descending: Zinnia; Maple 1, 6; Cody; Bella 0, 2, 4, 7; Amber 5, 9.
    EXPECT_EQ(Numbers(*down), "3,1,6,8,0,2,4,7,5,9");
}

// A few records among many are each placed by a search; many among few are merged in:
// both give the order of the names.
TEST_F(IndexInsertsInChangeSetsTest, FewAmongManyAndManyAmongFew)
{
    for (int i = 0; i < 200; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Name %03d", i * 2);
        AddNamed(name);
    }
    CRecordIndex* index = ByName();
    m_doc.BeginChanges(1);
    const LONG a = Add("Name 101");
    const LONG b = Add("Name 001");
    m_doc.CommitChanges(TRUE, nullptr);
    // Name 000, then Name 001; Name 100 is at 50, so Name 101 goes to 52 (after 001 came in).
    EXPECT_EQ(index->GetAt(1), DWORD(b));
    EXPECT_EQ(index->GetAt(52), DWORD(a));
    EXPECT_EQ(index->GetCount(), 202);

    m_doc.BeginChanges(2);
    for (int i = 0; i < 150; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Name %03d", (i * 37) % 150 * 2 + 1);
        Add(name);
    }
    m_doc.CommitChanges(TRUE, nullptr);
    ASSERT_EQ(index->GetCount(), 352);
    // Every odd name below 300 once more besides 001 and 101, every even name below 400:
    // 000, 001, 001, 002, 003, 004, ... up to 299, then the even ones to 398.
    std::vector<std::string> expected;
    for (int v = 0; v < 400; ++v) {
        if (v % 2 == 1 && v >= 300)
            continue;
        char name[16];
        std::snprintf(name, sizeof name, "Name %03d", v);
        expected.push_back(name);
        if (v == 1 || v == 101)
            expected.push_back(name);
    }
    ASSERT_EQ(expected.size(), 352u);
    for (LONG p = 0; p < index->GetCount(); ++p)
        ASSERT_EQ(m_reg.GetRecord(LONG(index->GetAt(p)))->GetTextOr(kTextName, "").GetString(), expected[std::size_t(p)])
            << "position " << p;
    // Of the two Name 101s the one listed before the change set comes first: after the 51
    // even names to 100, the 50 odd ones to 099 and the second Name 001.
    EXPECT_EQ(index->GetAt(102), DWORD(a));
}

// Names that share their first eight letters are told by the rest, an empty name and a
// record without one come after every name (the empty one first, in either direction),
// each group in the order it came.
TEST_F(IndexInsertsInChangeSetsTest, LongNamesEmptyNamesAndNoNames)
{
    AddNamed("Vivezud Bramble"); // 0
    CRecordIndex* up = ByName(TRUE);
    CRecordIndex* down = ByName(FALSE);
    m_doc.BeginChanges(1);
    Add("Vivezud Clover");  // 1
    Add("");                // 2
    Add("Vivezud Amber");   // 3
    m_reg.ApplyRecordChange(m_reg.AddRecord(nullptr, nullptr, 0, nullptr)); // 4: no name
    Add("Vivezud");         // 5
    Add("vivezud bramble"); // 6
    Add("");                // 7
    Add("Vivezud Bramblex"); // 8
    Add("Ash");             // 9
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Numbers(*up), "9,5,3,0,6,8,1,2,7,4");
    EXPECT_EQ(Numbers(*down), "1,8,0,6,3,5,9,2,7,4");
}

TEST_F(IndexInsertsInChangeSetsTest, ARollbackLeavesPositionsAndCountsAsTheyWere)
{
    AddNamed("Bella");
    AddNamed("Dusty");
    AddNamed("Fern");
    CRecordIndex* index = ByName();
    const std::string before = Numbers(*index);
    m_doc.BeginChanges(1);
    for (const char* name : {"Cody", "Alma", "Eve", "Gus", "Bella"})
        Add(name);
    EXPECT_EQ(index->GetNotedCount(), 5);
    m_doc.CommitChanges(FALSE, nullptr);
    EXPECT_EQ(index->GetCount(), 3);
    EXPECT_EQ(Numbers(*index), before);
    EXPECT_EQ(FindByName(*index, "Cody"), -1);
    EXPECT_EQ(index->GetNotedCount(), 0);
    // Nothing noted is read after the rollback: a search by name reads no record gone.
    m_doc.BeginChanges(2);
    Add("Hazel");
    m_doc.CommitChanges(FALSE, nullptr);
    EXPECT_EQ(Names(*index), "Bella,Dusty,Fern");
}

// A record renamed in the change set that added it is listed once, by its last name; one
// that meets the list's criteria only after the rename joins it then.
TEST_F(IndexInsertsInChangeSetsTest, ARecordChangedAfterItWasNotedIsListedOnceByItsLastValues)
{
    AddNamed("Bella", 1);
    AddNamed("Dusty", 1);
    CRecordIndex* index = ByName();
    CRecordIndex* ones = AddIndex("d-ones", testcriteria::OrderOf({testcriteria::TextKey(kTextName)}), TRUE,
                                  testcriteria::CriteriaOf(CSelectionCriteria::kRestrictive, {testcriteria::IntCondition(kIntA, OperatorEqual, 1)}));
    EXPECT_EQ(ones->GetCount(), 2);
    m_doc.BeginChanges(1);
    const LONG zed = Add("Zed", 1);
    const LONG other = Add("Other", 2);
    Rename(zed, "Alma");
    CRecord* clone = m_reg.BeginRecordChange(other);
    clone->SetInt(kIntA, 1);
    m_reg.StoreRecord(clone);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Names(*index), "Alma,Bella,Dusty,Other");
    EXPECT_EQ(Names(*ones), "Alma,Bella,Dusty,Other");
    EXPECT_EQ(FindByName(*index, "Zed"), -1);
    EXPECT_EQ(FindByName(*index, "alma"), zed);
}

// A rollback puts changed records back in the order their copies were kept, which need not
// be the order of their numbers: records of equal names go back in that order, after the
// equal ones the list still holds.
TEST_F(IndexInsertsInChangeSetsTest, RecordsNotedOutOfNumberOrderKeepTheOrderTheyCameIn)
{
    AddNamed("Bella"); // 0
    AddNamed("Cody");  // 1
    AddNamed("Bella"); // 2
    AddNamed("Bella"); // 3
    CRecordIndex* index = ByName();
    EXPECT_EQ(Numbers(*index), "0,2,3,1");
    m_doc.BeginChanges(1);
    Rename(3, "Zed");
    Rename(2, "Zed");
    EXPECT_EQ(Numbers(*index), "0,1,3,2");
    m_doc.CommitChanges(FALSE, nullptr);
    // 3 was changed first, so its copy goes back first: Bella 0, then 3, then 2.
    EXPECT_EQ(Numbers(*index), "0,3,2,1");
}

// An edit that changes none of a list's keys nor what its criteria say of the record leaves
// the noted records waiting; one that moves a record takes them in first. Read at the end,
// the list holds each in its place.
TEST_F(IndexInsertsInChangeSetsTest, AnEditThatKeepsARecordsPlaceLeavesTheNotedRecordsWaiting)
{
    AddNamed("Bella");
    CRecordIndex* index = ByName();
    EXPECT_EQ(FindByName(*index, "Bella"), 0);
    m_doc.BeginChanges(1);
    const LONG cody = Add("Cody");
    const LONG alma = Add("Alma");
    ASSERT_EQ(index->GetNotedCount(), 2);
    CRecord* clone = m_reg.BeginRecordChange(cody);
    clone->SetInt(kIntA, 7);
    m_reg.StoreRecord(clone);
    Rename(alma, "ALMA"); // the same name to the list, which ignores case
    EXPECT_EQ(index->GetNotedCount(), 2);
    Rename(cody, "Ash");
    EXPECT_EQ(index->GetNotedCount(), 0) << "a record that moves takes them in";
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Names(*index), "ALMA,Ash,Bella");
    EXPECT_EQ(FindByName(*index, "alma"), alma);
}

// Lists that keep tag bits take their records in at once: the count of tagged records and
// each position's bit follow the records added in a change set.
TEST_F(IndexInsertsInChangeSetsTest, TaggedCountsFollowRecordsAddedInAChangeSet)
{
    AddNamed("Bella");
    AddNamed("Dusty");
    CRecordIndex* tracked = AddIndex("byname", testcriteria::OrderOf({testcriteria::TextKey(kTextName)}), FALSE);
    CRecordIndex* selector = ByName();
    ASSERT_TRUE(tracked->m_bTrackTags);
    m_reg.SetTagged(1, TRUE);
    EXPECT_EQ(tracked->m_nTagged, 1);
    m_doc.BeginChanges(1);
    const LONG alma = Add("Alma");
    Add("Cody");
    m_reg.SetTagged(alma, TRUE);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Names(*tracked), "Alma,Bella,Cody,Dusty");
    EXPECT_EQ(Names(*selector), "Alma,Bella,Cody,Dusty");
    EXPECT_EQ(tracked->m_nTagged, 2);
    EXPECT_TRUE(tracked->IsTagBitSet(0));
    EXPECT_FALSE(tracked->IsTagBitSet(1));
    EXPECT_FALSE(tracked->IsTagBitSet(2));
    EXPECT_TRUE(tracked->IsTagBitSet(3));
    EXPECT_EQ(tracked->NextTaggedPosition(1), 3);
}

// A list ordered by two keys places each record at once, as before.
TEST_F(IndexInsertsInChangeSetsTest, AListOfTwoKeysPlacesEachRecordAtOnce)
{
    AddNamed("Bella", 2);
    CRecordIndex* index = AddIndex(
        "d-two", testcriteria::OrderOf({testcriteria::TextKey(kTextName), testcriteria::IntKey(kIntA, FALSE)}), TRUE);
    m_doc.BeginChanges(1);
    const LONG b3 = Add("Bella", 3);
    const LONG b1 = Add("Bella", 1);
    EXPECT_EQ(index->GetNotedCount(), 0);
    EXPECT_EQ(Numbers(*index), std::to_string(b3) + ",0," + std::to_string(b1));
    m_doc.CommitChanges(TRUE, nullptr);
}

// Thousands of records noted in one change set, in the reverse of the list's order and each
// name twice, far apart, among records listed before it: both lists give every name's
// records together, those listed before first, then the two added in the order they came.
TEST_F(IndexInsertsInChangeSetsTest, ThousandsNotedInReverseAmongListedOnes)
{
    constexpr int kNames = 10000;
    // N00000 to N09999.
    auto name = [](int v) { return "N" + std::to_string(100000 + v).substr(1); };
    // Listed before: every third name (records 0 to 3333).
    std::vector<std::vector<LONG>> byValue(kNames);
    for (int v = 0; v < kNames; v += 3)
        byValue[std::size_t(v)].push_back(AddNamed(name(v).c_str()));
    CRecordIndex* up = ByName(TRUE);
    CRecordIndex* down = ByName(FALSE);
    m_doc.BeginChanges(1);
    // Every name from the last to the first, then all of them again.
    for (int i = 0; i < 2 * kNames; ++i) {
        const int v = kNames - 1 - i % kNames;
        byValue[std::size_t(v)].push_back(Add(name(v).c_str()));
    }
    // The first few hundred are placed at once, until searches have read enough records to
    // keep the images; the rest wait.
    EXPECT_GT(up->GetNotedCount(), kNames);
    EXPECT_GT(down->GetNotedCount(), kNames);
    m_doc.CommitChanges(TRUE, nullptr);

    std::vector<LONG> ascending, descending;
    for (int v = 0; v < kNames; ++v)
        ascending.insert(ascending.end(), byValue[std::size_t(v)].begin(), byValue[std::size_t(v)].end());
    for (int v = kNames - 1; v >= 0; --v)
        descending.insert(descending.end(), byValue[std::size_t(v)].begin(), byValue[std::size_t(v)].end());
    ASSERT_EQ(up->GetCount(), LONG(ascending.size()));
    ASSERT_EQ(down->GetCount(), LONG(descending.size()));
    for (LONG p = 0; p < up->GetCount(); ++p) {
        ASSERT_EQ(LONG(up->GetAt(p)), ascending[std::size_t(p)]) << "ascending, position " << p;
        ASSERT_EQ(LONG(down->GetAt(p)), descending[std::size_t(p)]) << "descending, position " << p;
    }
    // The name first in both orders is found, and is the record listed before.
    EXPECT_EQ(FindByName(*up, "N00000"), 0);
    EXPECT_EQ(FindByName(*down, "N09999"), 3333);
}

// Thousands of names that share their first eight letters, many their first sixteen, are
// told by the letters after them: equal names in the order they came, in either direction.
// The records are taken in a few thousand at a time and merged: 9,000 make two such pieces
// and a short third, 5,000 one and a short second.
class NamesSharingTheirFirstLettersTest : public IndexInsertsInChangeSetsTest {
protected:
    void Check(int records)
    {
        CRecordIndex* up = ByName(TRUE);
        CRecordIndex* down = ByName(FALSE);
        // "Vivezud 417", "Vivezud 417 of the Long Meadow", "Vivezud 417 of the Long Acre":
        // the last two share their first 24 letters; the first ends where the others go on.
        const char* const kSuffixes[] = {"", " of the Long Meadow", " of the Long Acre"};
        struct Added {
            std::string name;
            LONG n;
        };
        std::vector<Added> added;
        m_doc.BeginChanges(1);
        for (int i = 0; i < records; ++i) {
            const std::string name = "Vivezud " + std::to_string((i * 7919) % 2500) + kSuffixes[i % 3];
            added.push_back({name, Add(name.c_str())});
        }
        m_doc.CommitChanges(TRUE, nullptr);
        // Every name is written the same way, so the list's order is that of the letters;
        // the records were added in the order of their numbers.
        std::vector<Added> ascending = added, descending = added;
        std::stable_sort(ascending.begin(), ascending.end(),
                         [](const Added& a, const Added& b) { return a.name < b.name; });
        std::stable_sort(descending.begin(), descending.end(),
                         [](const Added& a, const Added& b) { return b.name < a.name; });
        // A spot check of the order worked by hand, where all four names are among the
        // records (from 7,500 on every name with every suffix): "Vivezud 1" < "Vivezud 1 of
        // the Long Acre" < "Vivezud 1 of the Long Meadow" < "Vivezud 10".
        auto at = [&](const std::vector<Added>& list, const std::string& name) {
            return std::find_if(list.begin(), list.end(), [&](const Added& a) { return a.name == name; }) -
                list.begin();
        };
        if (records >= 7500) {
            ASSERT_LT(at(ascending, "Vivezud 1"), at(ascending, "Vivezud 1 of the Long Acre"));
            ASSERT_LT(at(ascending, "Vivezud 1 of the Long Acre"), at(ascending, "Vivezud 1 of the Long Meadow"));
            ASSERT_LT(at(ascending, "Vivezud 1 of the Long Meadow"), at(ascending, "Vivezud 10"));
        }
        ASSERT_EQ(up->GetCount(), LONG(added.size()));
        ASSERT_EQ(down->GetCount(), LONG(added.size()));
        for (LONG p = 0; p < up->GetCount(); ++p) {
            ASSERT_EQ(LONG(up->GetAt(p)), ascending[std::size_t(p)].n) << "ascending, position " << p;
            ASSERT_EQ(LONG(down->GetAt(p)), descending[std::size_t(p)].n) << "descending, position " << p;
        }
    }
};

TEST_F(NamesSharingTheirFirstLettersTest, TwoPiecesAndAShortThird)
{
    Check(9000);
}

TEST_F(NamesSharingTheirFirstLettersTest, OnePieceAndAShortSecond)
{
    Check(5000);
}

} // namespace
