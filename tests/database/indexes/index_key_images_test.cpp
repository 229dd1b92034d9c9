// Searches by name through an index that keeps its first key's images: the names found
// and not found are those the values themselves give (case and accents count for
// nothing, spaces and titles do), and the images follow every add, change, removal and
// rolled-back transaction, so a search never misses a record or finds a gone one.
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

#include <string>
#include <vector>

using namespace testtype;

namespace {

class IndexKeyImagesTest : public ::testing::Test {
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

    LONG AddNamed(const char* name, LONG value = 0)
    {
        CRecord* r = m_reg.AddNewRecord();
        r->SetTextField(kTextName, name);
        r->SetInt(kIntA, value);
        return r->m_nRecordNumber;
    }

    CRecordIndex* AddIndex(const CSortOrder& order, BOOL selector)
    {
        auto index = std::make_unique<CRecordIndex>("d-name", "d-name", &m_reg, order, testcriteria::Every(),
                                                    selector, FALSE, 35);
        CRecordIndex* p = index.get();
        m_reg.AddIndex(std::move(index), 0);
        return p;
    }

    // The record the import's look-up by name finds first; -1 when none.
    LONG FindByName(CRecordIndex& index, const char* name)
    {
        CTextFieldValue value(kTextName);
        value.SetTextValue(name);
        CEqualValuesCriteria criteria;
        criteria.AddEqualCondition(value);
        const LONG p = index.Search(criteria, 0, -1, 0, VariantCurrent);
        return p >= 0 ? LONG(index.GetAt(p)) : -1;
    }

    // Searches until the index has its images: as many records read by searches as it lists.
    void WarmUp(CRecordIndex& index)
    {
        for (int i = 0; i < 200 && !index.KeepsKeyImages(); ++i)
            FindByName(index, "warm-up");
        ASSERT_TRUE(index.KeepsKeyImages());
    }

    CRegisterSet m_doc;
    ScopedTestServices m_services;
    CRecordRegister m_reg;
};

TEST_F(IndexKeyImagesTest, NamesDifferingByCaseAccentsSpacesAndTitles)
{
    const LONG bella = AddNamed("Bella");
    const LONG emile = AddNamed("\xC9mile of Hartfield"); // É
    const LONG rose = AddNamed("Bella Rose");
    const LONG champion = AddNamed("Ch Dusty");
    const LONG zoe = AddNamed("Zo\xEB"); // ë
    for (int i = 0; i < 40; ++i)
        AddNamed(("Vivezud " + std::to_string(i)).c_str());
    for (BOOL ascending : {TRUE, FALSE}) {
        CRecordIndex* index = AddIndex(testcriteria::OrderOf({testcriteria::TextKey(kTextName, ascending)}), TRUE);
        struct Case {
            const char* name;
            LONG found;
        } cases[] = {
            {"Bella", bella},
            {"BELLA", bella},
            {"bElLa", bella},
            {"Bella ", -1},
            {" Bella", -1},
            {"Bell", -1},
            {"Bella Rose", rose},
            {"bella rose", rose},
            {"Bella  Rose", -1},
            {"BellaRose", -1},
            {"Emile of Hartfield", emile},
            {"\xC9MILE OF HARTFIELD", emile},
            {"\xE9mile of hartfield", emile},
            {"Emile", -1},
            {"Dusty", -1},
            {"Ch Dusty", champion},
            {"CH DUSTY", champion},
            {"Ch. Dusty", -1},
            {"Zoe", zoe},
            {"ZO\xCB", zoe},
            {"Vivezud 7", 7 + 5},
            {"vivezud 39", 39 + 5},
            {"Vivezud 40", -1},
            {"", -1},
        };
        // Read from the records, then through the images: the same answers.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1)
                WarmUp(*index);
            for (const Case& c : cases)
                EXPECT_EQ(FindByName(*index, c.name), c.found)
                    << "'" << c.name << "' pass " << pass << (ascending ? " ascending" : " descending");
        }
    }
}

// Narrowing by the images gives the run of equal names exactly, at either end and within
// part of the index, in an index whose second key orders each run.
TEST_F(IndexKeyImagesTest, RunsOfEqualNamesNarrowAsTheValuesDo)
{
    // Sorted by name, then value descending: A x1, B x3, C x2, then one "c" among the Cs.
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, LONG>>{{"B", 1}, {"C", 1}, {"A", 1}, {"b", 3}, {"B", 2}, {"c", 2}, {"C", 0}})
        AddNamed(name, value);
    CRecordIndex* index = AddIndex(
        testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE), testcriteria::IntKey(kIntA, FALSE)}), FALSE);
    // Records 2 (A), 3 (b 3), 4 (B 2), 0 (B 1), 5 (c 2), 1 (C 1), 6 (C 0).
    auto numbers = [&] {
        std::string s;
        for (LONG p = 0; p < index->GetCount(); ++p)
            s += (p ? "," : "") + std::to_string(index->GetAt(p));
        return s;
    };
    EXPECT_EQ(numbers(), "2,3,4,0,5,1,6");
    WarmUp(*index);
    struct Case {
        const char* name;
        LONG lo, hi;
    } cases[] = {{"a", 0, 0}, {"B", 1, 3}, {"c", 4, 6}};
    for (const Case& c : cases) {
        CTextFieldValue value(kTextName);
        value.SetTextValue(c.name);
        CEqualValuesCriteria criteria;
        criteria.AddEqualCondition(value);
        LONG lo = 0, hi = index->GetCount() - 1;
        ASSERT_TRUE(index->NarrowRange(criteria, lo, hi, VariantCurrent)) << c.name;
        EXPECT_EQ(lo, c.lo) << c.name;
        EXPECT_EQ(hi, c.hi) << c.name;
    }
    CTextFieldValue between(kTextName);
    between.SetTextValue("Bz");
    CEqualValuesCriteria none;
    none.AddEqualCondition(between);
    LONG lo = 0, hi = index->GetCount() - 1;
    EXPECT_FALSE(index->NarrowRange(none, lo, hi, VariantCurrent) && hi >= lo);
    // Inserted in the middle of a run by its second key: B with 2 goes after the B 2 there.
    CRecord* r = m_reg.AddNewRecord();
    r->SetTextField(kTextName, "b");
    r->SetInt(kIntA, 2);
    m_reg.NotifyIndexes(r->m_nRecordNumber, CRecordRegister::AllIndexes, CRecordRegister::IndexInsert,
                        VariantCurrent);
    EXPECT_EQ(numbers(), "2,3,4,7,0,5,1,6");
    EXPECT_TRUE(index->KeepsKeyImages());
}

TEST_F(IndexKeyImagesTest, AddsRenamesAndRemovalsAreSeenInAndAfterTransactions)
{
    const LONG bella = AddNamed("Bella");
    const LONG cody = AddNamed("Cody");
    for (int i = 0; i < 30; ++i)
        AddNamed(("Vivezud " + std::to_string(i)).c_str());
    CRecordIndex* index = AddIndex(testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), TRUE);
    WarmUp(*index);

    auto rename = [&](LONG n, const char* name) {
        CRecord* clone = m_reg.BeginRecordChange(n);
        clone->SetTextField(kTextName, name);
        m_reg.StoreRecord(clone);
    };
    auto add = [&](const char* name) {
        CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kTextName, name);
        m_reg.ApplyRecordChange(r);
        return r->m_nRecordNumber;
    };

    // Rolled back: the added record goes, the renamed one has its old name again.
    m_doc.BeginChanges(1);
    const LONG dora = add("Dora");
    rename(bella, "Bianca");
    EXPECT_EQ(FindByName(*index, "dora"), dora);
    EXPECT_EQ(FindByName(*index, "Bianca"), bella);
    EXPECT_EQ(FindByName(*index, "Bella"), -1);
    // A new record given up never reaches the index.
    CRecord* given = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
    given->SetTextField(kTextName, "Ghost");
    m_reg.CancelNewRecord(given);
    EXPECT_EQ(FindByName(*index, "Ghost"), -1);
    m_doc.CommitChanges(FALSE, nullptr);
    EXPECT_EQ(FindByName(*index, "Dora"), -1);
    EXPECT_EQ(FindByName(*index, "Bianca"), -1);
    EXPECT_EQ(FindByName(*index, "Bella"), bella);
    EXPECT_TRUE(index->KeepsKeyImages()) << "the images followed the rollback";

    // Committed: both stay; renamed twice in one transaction, the last name counts.
    m_doc.BeginChanges(2);
    const LONG eve = add("Eve");
    rename(cody, "Coco");
    rename(cody, "Cobalt");
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(FindByName(*index, "EVE"), eve);
    EXPECT_EQ(FindByName(*index, "cobalt"), cody);
    EXPECT_EQ(FindByName(*index, "Coco"), -1);
    EXPECT_EQ(FindByName(*index, "Cody"), -1);

    // Removed outside a transaction.
    EXPECT_TRUE(m_reg.DeleteRecordByNumber(eve, kNoRecord));
    EXPECT_EQ(FindByName(*index, "Eve"), -1);
    EXPECT_EQ(FindByName(*index, "Vivezud 29"), 31);
    EXPECT_TRUE(index->KeepsKeyImages());

    // Every name once, in order, after all that.
    std::vector<std::string> names;
    for (LONG p = 0; p < index->GetCount(); ++p)
        names.push_back(m_reg.GetRecord(LONG(index->GetAt(p)))->GetTextOr(kTextName, "").GetString());
    EXPECT_EQ(index->GetCount(), 32);
    EXPECT_EQ(names.front(), "Bella");
    EXPECT_EQ(names[1], "Cobalt");
    EXPECT_EQ(names.back(), "Vivezud 9");
}

} // namespace
