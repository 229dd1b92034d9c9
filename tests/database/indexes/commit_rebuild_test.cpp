// The lists after a commit of many new records (which rebuilds them and packs the new
// records) are the lists a build from scratch makes and the order worked out by hand:
// names that repeat, records without a name or an owner, fathers added after their
// offspring, and a transaction rolled back before. The selector list, kept record by
// record through the transaction for the searches that match records, lets go of its
// kept images for the commit and still finds every record by name after it.
#include "database/indexes/sort_order.h"
#include "store/changes/equal_values_criteria.h"
#include "store/fields/field_values.h"
#include "store/indexes/record_index.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/record.h"
#include "tests/database/criteria_helpers.h"
#include "tests/store/support/linked_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace linked;

namespace {

class CommitRebuildTest : public ::testing::Test {
protected:
    CRecordRegister& Animals() { return m_doc.Reg(kAnimals); }

    // The orders the test's lists keep: by name; by owner's name then name; by father's
    // name then name.
    static std::vector<CSortOrder> Orders()
    {
        using testcriteria::TextKey;
        std::vector<CSortOrder> orders(3);
        orders[0].AddKey(TextKey(kName));
        orders[1].AddKey(new CLinkSortKey(kOwner, new CTextSortKey(kName)));
        orders[1].AddKey(TextKey(kName));
        orders[2].AddKey(new CLinkSortKey(kSire, new CTextSortKey(kName)));
        orders[2].AddKey(TextKey(kName));
        return orders;
    }

    // The lists, added empty and kept up to date by every commit from then on.
    std::vector<CRecordIndex*> AddKeptLists(const char* prefix)
    {
        std::vector<CRecordIndex*> lists;
        int i = 0;
        for (const CSortOrder& order : Orders()) {
            const std::string name = prefix + std::to_string(++i);
            auto index = std::make_unique<CRecordIndex>(name.c_str(), name.c_str(), &Animals(), order,
                                                        testcriteria::Every(), FALSE, FALSE, 35);
            lists.push_back(index.get());
            Animals().AddIndex(std::move(index), CRecordRegister::kIndexNoBuild);
        }
        return lists;
    }

    // An animal added inside the open transaction; an empty name is no name.
    LONG Add(const std::string& name, LONG owner)
    {
        CRecord* a = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
        EXPECT_NE(a, nullptr);
        if (!a)
            return -1;
        if (!name.empty())
            a->SetTextField(kName, name.c_str());
        if (owner >= 0)
            a->SetLink(kOwner, DWORD(owner));
        Animals().ApplyRecordChange(a);
        return a->m_nRecordNumber;
    }

    // Owners "OWNER 3" .. "OWNER 1" (their names sort the other way to their numbers), and
    // the kept lists, built empty. The trim after a commit packs every new record.
    std::vector<CRecordIndex*> AddOwnersAndKeptLists(std::vector<LONG>& owners)
    {
        for (int i = 3; i >= 1; --i)
            owners.push_back(m_doc.AddContact("OWNER " + std::to_string(i)));
        const std::vector<CRecordIndex*> kept = AddKeptLists("kept ");
        CRecordIndex::RebuildAllThroughFiles(kept, nullptr, VariantCurrent);
        Animals().m_nHighWater = 64;
        Animals().m_nLowWater = 0;
        return kept;
    }

    // The first record the list finds by that name; -1 when none.
    LONG FindByName(CRecordIndex& list, const std::string& name)
    {
        CTextFieldValue value(kName);
        value.SetTextValue(name.c_str());
        CEqualValuesCriteria criteria;
        criteria.AddEqualCondition(value);
        const LONG p = list.Search(criteria, 0, -1, 0, VariantCurrent);
        return p >= 0 ? LONG(list.GetAt(p)) : -1;
    }

    std::vector<DWORD> Numbers(const CRecordIndex& list)
    {
        std::vector<DWORD> numbers;
        for (LONG p = 0; p < list.GetCount(); ++p)
            numbers.push_back(list.GetAt(p));
        return numbers;
    }

    CLinkedDocument m_doc;
};

TEST_F(CommitRebuildTest, TheSelectorListLetsGoOfItsImagesForALargeCommitAndStillFindsEveryName)
{
    auto selector =
        std::make_unique<CRecordIndex>("d-uniq", "", &Animals(), Orders()[0], testcriteria::Every(), TRUE, FALSE, -1);
    CRecordIndex& unique = *selector;
    Animals().AddIndex(std::move(selector), 0);
    std::vector<LONG> owners;
    const std::vector<CRecordIndex*> kept = AddOwnersAndKeptLists(owners);

    // Rolled back: what the selector list found during the transaction is gone after it,
    // and every list is empty as before.
    m_doc.BeginChanges(1);
    for (int i = 0; i < 300; ++i)
        Add("GONE " + std::to_string(i), owners[std::size_t(i % 3)]);
    const LONG gone = FindByName(unique, "gone 7");
    EXPECT_GE(gone, 0);
    m_doc.CommitChanges(FALSE, nullptr);
    EXPECT_EQ(FindByName(unique, "GONE 7"), -1);
    EXPECT_EQ(unique.GetCount(), 0);
    for (CRecordIndex* list : kept)
        EXPECT_EQ(list->GetCount(), 0);

    // 300 animals, names from 40 texts ("NAME 117" for the 2nd, 42nd, 82nd ...), every
    // ninth without one, every fifth without an owner.
    constexpr int kRows = 300;
    std::vector<LONG> added(kRows);
    std::vector<std::string> names(kRows);
    m_doc.BeginChanges(2);
    for (int i = 0; i < kRows; ++i) {
        names[std::size_t(i)] = i % 9 == 4 ? std::string() : "NAME " + std::to_string(100 + (i * 17) % 40);
        added[std::size_t(i)] = Add(names[std::size_t(i)], i % 5 == 2 ? -1 : owners[std::size_t(i % 3)]);
        // The import matches each record by name as it comes: one added a moment ago is found.
        if (i == 150) {
            EXPECT_EQ(FindByName(unique, "name 117"), added[1]);
        }
    }
    m_doc.CommitChanges(TRUE, nullptr);

    // The selector list holds every animal once, by name with the nameless last and equal
    // names in the order they came, as a list built from scratch holds them.
    std::vector<int> byHand(kRows);
    for (int i = 0; i < kRows; ++i)
        byHand[std::size_t(i)] = i;
    std::stable_sort(byHand.begin(), byHand.end(), [&](int a, int b) {
        const std::string &x = names[std::size_t(a)], &y = names[std::size_t(b)];
        return x.empty() != y.empty() ? y.empty() : x < y;
    });
    const std::vector<CRecordIndex*> fresh = AddKeptLists("fresh ");
    CRecordIndex::RebuildAllThroughFiles(fresh, nullptr, VariantCurrent);
    ASSERT_EQ(unique.GetCount(), kRows);
    for (LONG p = 0; p < kRows; ++p)
        ASSERT_EQ(unique.GetAt(p), DWORD(added[std::size_t(byHand[std::size_t(p)])])) << "position " << p;
    EXPECT_EQ(Numbers(unique), Numbers(*fresh[0]));
    for (std::size_t l = 0; l < kept.size(); ++l)
        EXPECT_EQ(Numbers(*kept[l]), Numbers(*fresh[l])) << "list " << l;

    // Each owner names 80 of the animals (4 of every 15 rows), none of those rolled back.
    for (LONG owner : owners) {
        CRecord* contact = m_doc.Reg(kContacts).GetRecord(owner);
        ASSERT_NE(contact, nullptr);
        EXPECT_EQ(std::string(contact->FormatAssociatedCount(kClients).GetString()), "80");
    }

    // Its images were let go with the commit; names are found by reading the records, and
    // once the searches have read as many records as the list holds, by images made again.
    EXPECT_FALSE(unique.KeepsKeyImages());
    EXPECT_EQ(FindByName(unique, "NAME 117"), added[1]);
    EXPECT_EQ(FindByName(unique, "NAME 99"), -1);
    for (int i = 0; i < 300 && !unique.KeepsKeyImages(); ++i)
        FindByName(unique, "NAME " + std::to_string(100 + i % 40));
    EXPECT_TRUE(unique.KeepsKeyImages());
    EXPECT_EQ(FindByName(unique, "name 117"), added[1]);
    // 17 x 7 = 119, the first name ending in 39 once the 40 texts wrap round.
    EXPECT_EQ(FindByName(unique, "NAME 139"), added[7]);
}

TEST_F(CommitRebuildTest, ListsAfterACommitOfManyNewRecordsAreThoseBuiltFromScratch)
{
    std::vector<LONG> owners;
    const std::vector<CRecordIndex*> kept = AddOwnersAndKeptLists(owners);

    // A transaction that is rolled back leaves nothing in the lists.
    m_doc.BeginChanges(1);
    for (int i = 0; i < 400; ++i)
        Add("GONE " + std::to_string(i), owners[std::size_t(i % 3)]);
    m_doc.CommitChanges(FALSE, nullptr);
    for (CRecordIndex* list : kept)
        ASSERT_EQ(list->GetCount(), 0);

    // 700 animals in one transaction: names from 40 texts, every ninth without a name,
    // every fifth without an owner; the animals from the 51st to the 650th have one of the
    // first 50 as their father, and most of the first 50 have fathers among the last 50
    // (added after their offspring), which have none.
    struct Row {
        std::string name;
        int owner; // -1: none
        int sire;  // the row of the father; -1: none
        LONG n = -1;
    };
    constexpr int kRows = 700;
    std::vector<Row> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        Row& r = rows[std::size_t(i)];
        r.name = i % 9 == 4 ? std::string() : "NAME " + std::to_string(100 + (i * 17) % 40);
        r.owner = i % 5 == 2 ? -1 : i % 3;
        r.sire = i >= 650 ? -1 : i >= 50 ? (i * 7) % 50 : (i % 4 == 0 ? -1 : kRows - 1 - i);
    }
    m_doc.BeginChanges(2);
    for (Row& r : rows)
        r.n = Add(r.name, r.owner >= 0 ? owners[std::size_t(r.owner)] : -1);
    // The fathers linked once every animal is there.
    for (const Row& r : rows)
        if (r.sire >= 0) {
            CRecord* clone = Animals().BeginRecordChange(r.n);
            ASSERT_NE(clone, nullptr);
            clone->SetLink(kSire, DWORD(rows[std::size_t(r.sire)].n));
            Animals().StoreRecord(clone);
        }
    m_doc.CommitChanges(TRUE, nullptr);

    // The order by hand: records without a value last, equal keys by record number.
    auto byName = [&](const Row& a, const Row& b) {
        if (a.name.empty() != b.name.empty())
            return b.name.empty();
        return a.name != b.name ? a.name < b.name : a.n < b.n;
    };
    auto ownerName = [](int owner) { return "OWNER " + std::to_string(3 - owner); };
    std::vector<Row> sortedByName = rows, sortedByOwner = rows, sortedBySire = rows;
    std::sort(sortedByName.begin(), sortedByName.end(), byName);
    std::sort(sortedByOwner.begin(), sortedByOwner.end(), [&](const Row& a, const Row& b) {
        if ((a.owner < 0) != (b.owner < 0))
            return b.owner < 0;
        if (a.owner >= 0 && a.owner != b.owner)
            return ownerName(a.owner) < ownerName(b.owner);
        return byName(a, b);
    });
    // A father without a name sorts after the named ones and before no father at all.
    auto sireRank = [&](const Row& r) { return r.sire < 0 ? 2 : rows[std::size_t(r.sire)].name.empty() ? 1 : 0; };
    std::sort(sortedBySire.begin(), sortedBySire.end(), [&](const Row& a, const Row& b) {
        if (sireRank(a) != sireRank(b))
            return sireRank(a) < sireRank(b);
        if (sireRank(a) == 0 && rows[std::size_t(a.sire)].name != rows[std::size_t(b.sire)].name)
            return rows[std::size_t(a.sire)].name < rows[std::size_t(b.sire)].name;
        return byName(a, b);
    });
    const std::vector<const std::vector<Row>*> byHand = {&sortedByName, &sortedByOwner, &sortedBySire};

    // The same lists built from scratch over the committed records, which are packed by now.
    EXPECT_EQ(Animals().m_nUnpacked, 0);
    const std::vector<CRecordIndex*> fresh = AddKeptLists("fresh ");
    CRecordIndex::RebuildAllThroughFiles(fresh, nullptr, VariantCurrent);

    for (std::size_t l = 0; l < kept.size(); ++l) {
        ASSERT_EQ(kept[l]->GetCount(), kRows) << "list " << l;
        ASSERT_EQ(fresh[l]->GetCount(), kRows) << "list " << l;
        for (LONG p = 0; p < kRows; ++p) {
            ASSERT_EQ(kept[l]->GetAt(p), DWORD((*byHand[l])[std::size_t(p)].n)) << "list " << l << " position " << p;
            ASSERT_EQ(fresh[l]->GetAt(p), kept[l]->GetAt(p)) << "list " << l << " position " << p;
        }
    }
}

} // namespace
