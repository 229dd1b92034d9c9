/*
 * Checks the list of field ids with and without its index, its saved bytes, and the set that
 * counts new ids. The index must follow each change to the list, so the tests change an indexed
 * list step by step and compare each answer with a plain search. Ids are passed as arguments or
 * arrays ended by 0. Loading is tested with good bytes and with damaged ones, which must leave an
 * empty list without an index.
 */
#include "core/storage/database_exception.h"
#include "store/fields/field_id_list.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> IdsOf(const CFieldIdList& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.GetAt(i));
    return ids;
}

// The index must answer what a search of the list answers for every id it holds (the
// latest position of a duplicate) and -1 for every id it does not.
void ExpectIndexTrue(const CFieldIdList& list)
{
    ASSERT_TRUE(list.HasIndex());
    // Id 0 is asked for as well; as the end mark it is in none of these lists, so the index must
    // answer -1.
    for (int id = 0; id <= kMaxFieldId; ++id) {
        int last = -1;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetAt(i) == id)
                last = i;
        EXPECT_EQ(list.IndexOf(id), last) << "id " << id;
    }
}

TEST(FieldIdList, ADuplicateIsFoundFirstBySearchAndLastByTheIndex)
{
    CFieldIdList list;
    MakeFieldIdList(list, 15, 40, 15, 0);
    EXPECT_EQ(list.IndexOf(15), 0);
    list.BuildIndex();
    EXPECT_EQ(list.IndexOf(15), 2);
    EXPECT_EQ(list.IndexOf(40), 1);
    EXPECT_EQ(list.IndexOf(41), -1);
}

TEST(FieldIdList, TheIndexStaysTrueThroughEveryChange)
{
    CFieldIdList list;
    MakeFieldIdList(list, 15, 40, 15, 96, 0);
    list.BuildIndex();
    // The index entry for 40 has to move from position 1 to the new last position, 4.
    list.Add(40);
    ExpectIndexTrue(list);
    // Taking out position 2 makes the index fall back to the 15 at position 0, and the ids behind
    // it move down: 96 from 3 to 2, the later 40 from 4 to 3.
    EXPECT_TRUE(list.RemoveId(15)); // the indexed position: the later 15
    EXPECT_EQ(IdsOf(list), (std::vector<int>{15, 40, 96, 40}));
    ExpectIndexTrue(list);
    list.AppendIds(2, 3, 0);
    ExpectIndexTrue(list);
    CFieldIdList other;
    MakeFieldIdList(other, 3, 4, 4, 0);
    list.AppendMissing(other);
    EXPECT_EQ(IdsOf(list), (std::vector<int>{15, 40, 96, 40, 2, 3, 4}));
    ExpectIndexTrue(list);
    // Counts removals, not ids asked for: 3 and 4 go, and the second 4 in other finds nothing
    // more.
    EXPECT_EQ(list.RemoveIds(other), 2);
    ExpectIndexTrue(list);
    list.SetIds(7, 8, 0);
    EXPECT_EQ(IdsOf(list), (std::vector<int>{7, 8}));
    ExpectIndexTrue(list);
    // Unlike AppendMissing, this adds a 7 that is already there, so its index entry moves from 0
    // to 3.
    const int more[] = {9, 7, 0};
    list.AppendIdArray(more);
    ExpectIndexTrue(list);
}

TEST(FieldIdList, RemovingWhatIsNotThereChangesNothing)
{
    CFieldIdList list;
    MakeFieldIdList(list, 15, 40, 0);
    EXPECT_FALSE(list.RemoveId(41));
    EXPECT_EQ(IdsOf(list), (std::vector<int>{15, 40}));
    CFieldIdList other;
    MakeFieldIdList(other, 40, 41, 42, 0);
    EXPECT_EQ(list.RemoveIds(other), 1);
    EXPECT_EQ(IdsOf(list), (std::vector<int>{15}));
}

TEST(FieldIdList, AppendMissingTakesADuplicateOnce)
{
    CFieldIdList list, other;
    MakeFieldIdList(other, 5, 5, 0);
    list.AppendMissing(other);
    EXPECT_EQ(IdsOf(list), (std::vector<int>{5}));
}

TEST(FieldIdList, CopiesAreNotIndexed)
{
    CFieldIdList list;
    MakeFieldIdList(list, 15, 40, 15, 0);
    list.BuildIndex();
    CFieldIdList copy(list);
    EXPECT_FALSE(copy.HasIndex());
    EXPECT_EQ(copy.IndexOf(15), 0);
    CFieldIdList assigned;
    // The target has an index of its own before the assignment, and must lose it.
    assigned.BuildIndex();
    assigned = list;
    EXPECT_FALSE(assigned.HasIndex());
    EXPECT_EQ(IdsOf(assigned), IdsOf(list));
    EXPECT_EQ(EmptyFieldIdList().GetCount(), 0);
}

TEST(FieldIdList, SavedForm)
{
    CFieldIdList empty;
    EXPECT_EQ(SaveToBytes([&](CArchive& ar) { empty.Serialize(ar, 8015); }), (std::vector<BYTE>{1, 0, 0, 0, 0}));
    CFieldIdList list;
    MakeFieldIdList(list, 15, 480, 0);
    list.BuildIndex();
    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { list.Serialize(ar, 8015); });
    // A version byte, the count, then the ids as two bytes each, low byte first: 480 is 0x1E0,
    // saved as E0 01. The last two bytes are 1 0 here and 0 0 for the unindexed list above;
    // loading these brings the index back.
    EXPECT_EQ(bytes, (std::vector<BYTE>{1, 2, 0, 15, 0, 0xE0, 1, 1, 0}));
    CFieldIdList loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar, 8015); });
    EXPECT_EQ(IdsOf(loaded), (std::vector<int>{15, 480}));
    EXPECT_TRUE(loaded.HasIndex());
    EXPECT_EQ(loaded.IndexOf(480), 1);
}

TEST(FieldIdList, DamageLeavesTheListEmptyAndRaisesTheCorruptFileError)
{
    struct Case {
        std::vector<BYTE> bytes;
        int subcode;
    };
    const Case cases[] = {
        {{2, 0, 0, 0, 0}, 11},                 // version
        {{1, 0xFF, 0xFF, 15, 0}, 12},          // a count the file cannot hold
        {{1, 2, 0, 15, 0, 0xE1, 1, 0, 0}, 13}, // id 481
    };
    for (const Case& c : cases) {
        CFieldIdList list;
        // The list starts filled and indexed so that the emptying shows. In the third case the id
        // 15 is read before 481 fails, and it must not stay either.
        MakeFieldIdList(list, 2, 0);
        list.BuildIndex();
        try {
            LoadFromBytes(c.bytes, [&](CArchive& ar) { list.Serialize(ar, 8015); });
            ADD_FAILURE() << "no error";
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, 8015);
            EXPECT_EQ(e.m_nSubCode, c.subcode);
        }
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_FALSE(list.HasIndex());
    }
}

TEST(FieldIdSet, CountsOnlyNewIds)
{
    CFieldIdSet set;
    EXPECT_EQ(set.AddIds(5, 5, 0), 1);
    EXPECT_EQ(set.GetCount(), 1);
    EXPECT_EQ(set.AddIds(0), 0);
    const int more[] = {480, 5, 0};
    // The first argument is itself an id, not a count: 1 and 480 are new and 5 is known, which
    // gives 2.
    EXPECT_EQ(set.AddIdArray(1, more), 2);
    EXPECT_EQ(set.GetCount(), 3);
    EXPECT_TRUE(set.Contains(480));
    EXPECT_TRUE(set.Contains(1));
    EXPECT_FALSE(set.Contains(2));
}

} // namespace
