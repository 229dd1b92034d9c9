#include "store/records/record_number_array.h"
#include "tests/core/archive_bytes.h"
#include "tests/store/support/test_record_type.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

CIdList ListOf(DWORD first, DWORD count)
{
    CIdList list;
    for (DWORD i = 0; i < count; ++i)
        list.Add(first + i * 7 % count);
    return list;
}

TEST(IdList, SmallListsStayUnsortedAndLargeOnesAreSorted)
{
    CIdList small;
    for (DWORD i = 0; i < 100; ++i)
        small.Add(1000 - i);
    small.Merge(FALSE);
    EXPECT_FALSE(small.IsSorted());
    EXPECT_EQ(small.Find(1000), 0);
    EXPECT_EQ(small.Find(901), 99);

    CIdList large;
    for (DWORD i = 0; i < 129; ++i)
        large.Add(1000 - i);
    large.Merge(FALSE);
    EXPECT_TRUE(large.IsSorted());
    for (LONG p = 1; p < large.GetCount(); ++p)
        EXPECT_LT(large.GetAt(p - 1), large.GetAt(p));
    EXPECT_EQ(large.Find(872), 0);
    EXPECT_EQ(large.Find(1000), 128);
}

TEST(IdList, AdditionsAfterAMergeWaitInThePendingPart)
{
    CIdList list = ListOf(0, 200);
    list.Merge(FALSE);
    ASSERT_TRUE(list.IsSorted());
    for (DWORD n : {5000u, 5001u, 5002u, 5003u, 5004u})
        list.Add(n);
    EXPECT_EQ(list.m_pending.GetCount(), 5u);
    EXPECT_EQ(list.Find(5002), 202);
    EXPECT_EQ(list.Remove(5002), 1);
    EXPECT_EQ(list.m_main.GetCount(), 200u);
    EXPECT_EQ(list.m_pending.GetCount(), 4u);
    EXPECT_EQ(list.GetCount(), 204);
    EXPECT_EQ(list.Find(5003), 202);
}

TEST(IdList, MergeWaitsForMoreThanFifteenHundredPendingNumbers)
{
    CIdList list = ListOf(0, 200);
    list.Merge(FALSE);
    for (DWORD i = 0; i < 1500; ++i)
        list.Add(100000 - i);
    list.Merge(FALSE);
    EXPECT_EQ(list.m_pending.GetCount(), 1500u);
    list.Add(7);
    list.Merge(FALSE);
    EXPECT_EQ(list.m_pending.GetCount(), 0u);
    EXPECT_EQ(list.m_main.GetCount(), 1701u);
    for (DWORD p = 1; p < list.m_main.GetCount(); ++p)
        ASSERT_LE(list.m_main.GetAt(p - 1), list.m_main.GetAt(p));
}

// A sorted list held as runs of consecutive numbers (100-199 with 150 twice, then 500-600)
// finds each number at its first position, and nothing in the gaps or past the ends; a
// number added since the merge is found after them all.
TEST(IdList, ASortedListHeldAsRunsFindsTheFirstPositionOfEachNumber)
{
    CIdList list;
    for (DWORD n = 500; n <= 600; ++n)
        list.Add(n);
    for (DWORD n = 100; n <= 199; ++n)
        list.Add(n);
    list.Add(150);
    list.Merge(TRUE);
    ASSERT_TRUE(list.IsSorted());
    ASSERT_TRUE(list.m_main.IsKeptAsRuns());
    list.Add(700);
    const struct {
        DWORD n;
        LONG at;
    } cases[] = {{100, 0}, {149, 49}, {150, 50}, {151, 52}, {199, 100}, {500, 101}, {600, 201}, {700, 202},
                 {99, -1},  {200, -1}, {499, -1}, {601, -1}, {0, -1},   {699, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(list.Find(c.n), c.at) << c.n;
    // The first 150 taken out, the other is found in its place.
    EXPECT_EQ(list.Remove(150), 1);
    EXPECT_EQ(list.Find(150), 50);
    EXPECT_EQ(list.Find(151), 51);
    EXPECT_EQ(list.Find(600), 200);
}

TEST(IdList, DuplicatesFindTheFirstAndRemoveTakesOne)
{
    CIdList list = ListOf(0, 300);
    list.Add(150);
    list.Merge(TRUE);
    const LONG first = list.Find(150);
    ASSERT_GE(first, 0);
    EXPECT_EQ(list.GetAt(first + 1), 150u);
    EXPECT_TRUE(first == 0 || list.GetAt(first - 1) != 150u);
    EXPECT_EQ(list.Remove(150), 1);
    EXPECT_EQ(list.Find(150), first);
    EXPECT_EQ(list.Remove(99999), 0);
    EXPECT_EQ(list.GetCount(), 300);
}

TEST(IdList, SortMatchesAStandardSortOnRandomNumbers)
{
    std::mt19937 random(42);
    CIdList list;
    std::vector<DWORD> expected;
    for (int i = 0; i < 5000; ++i) {
        const DWORD n = random() % 3000;
        list.Add(n);
        expected.push_back(n);
    }
    list.Merge(TRUE);
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(list.m_main.GetCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(list.m_main.GetAt(DWORD(i)), expected[i]);
    EXPECT_EQ(list.AddAll(list), 5000);
    EXPECT_EQ(list.GetCount(), 10000);
}

// Lists of new records arrive in the order their numbers were handed out. A list in order
// (equal neighbours too) is sorted as it stands; one number out of place, at the start, in
// the middle or at the end (past the first block of 1,024 numbers), still moves to its place.
TEST(IdList, ListsInOrderOrWithOneNumberOutOfPlaceSort)
{
    const struct {
        const char* name;
        DWORD stray;    // a number placed at position `at` among 0, 2, 4, ...
        DWORD at;
    } cases[] = {
        {"in order", 0, ~0u},
        {"a smaller number at the end", 1, 2999},
        {"a larger number at the start", 5001, 0},
        {"a smaller number in the middle", 3, 1500},
        {"an equal neighbour", 2000, 1001},
    };
    for (const auto& c : cases) {
        CIdList list;
        std::vector<DWORD> expected;
        for (DWORD i = 0; i < 3000; ++i) {
            const DWORD n = i == c.at ? c.stray : 2 * i;
            list.Add(n);
            expected.push_back(n);
        }
        list.Merge(TRUE);
        std::sort(expected.begin(), expected.end());
        EXPECT_TRUE(list.IsSorted()) << c.name;
        ASSERT_EQ(list.m_main.GetCount(), expected.size()) << c.name;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(list.m_main.GetAt(DWORD(i)), expected[i]) << c.name << " at " << i;
        EXPECT_EQ(list.Find(expected[2345]), std::find(expected.begin(), expected.end(), expected[2345]) -
                                                 expected.begin())
            << c.name;
    }
}

// The numbers 10 to 19 and 30 to 39 given in order: two runs, at positions 0 to 9 and 10
// to 19. Each case removes one position; the rest read in the order given.
TEST(RecordNumberRuns, RemovalsFromTheStartMiddleAndEndOfARun)
{
    const struct {
        const char* name;
        DWORD position;
        std::vector<DWORD> expected;
    } cases[] = {
        {"the first of the first run", 0, {11, 12, 13, 14, 15, 16, 17, 18, 19, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
        {"the last of the first run", 9, {10, 11, 12, 13, 14, 15, 16, 17, 18, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
        {"one in the middle", 4, {10, 11, 12, 13, 15, 16, 17, 18, 19, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
        {"the first of the second run", 10, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
        {"the last of all", 19, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 30, 31, 32, 33, 34, 35, 36, 37, 38}},
        {"past the end: nothing", 20, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordNumberRuns runs;
        for (DWORD n = 10; n < 20; ++n)
            runs.Add(n);
        for (DWORD n = 30; n < 40; ++n)
            runs.Add(n);
        runs.RemoveAt(c.position);
        EXPECT_TRUE(runs.IsKeptAsRuns());
        ASSERT_EQ(runs.GetCount(), c.expected.size());
        // Read backwards, then forwards, then each number found where it is.
        for (DWORD i = runs.GetCount(); i-- > 0;)
            ASSERT_EQ(runs.GetAt(i), c.expected[i]) << i;
        for (DWORD i = 0; i < runs.GetCount(); ++i) {
            ASSERT_EQ(runs.GetAt(i), c.expected[i]) << i;
            ASSERT_EQ(runs.Find(c.expected[i]), LONG(i));
        }
        EXPECT_EQ(runs.GetAt(runs.GetCount()), 0u);
        for (DWORD n : {9u, 20u, 29u, 40u})
            EXPECT_EQ(runs.Find(n), -1) << n;
    }

    // A lone number between two runs that meet once it goes: 10 11 12, 50, 13 14 15.
    CRecordNumberRuns runs;
    for (DWORD n : {10u, 11u, 12u, 50u, 13u, 14u, 15u})
        runs.Add(n);
    runs.RemoveAt(3);
    ASSERT_EQ(runs.GetCount(), 6u);
    for (DWORD i = 0; i < 6; ++i)
        EXPECT_EQ(runs.GetAt(i), 10 + i);
    EXPECT_EQ(runs.Find(50), -1);
    runs.Add(16);
    EXPECT_EQ(runs.Find(16), 6);
}

// Numbers that come apart (every other one) are kept one by one once their runs would take
// more room; sorting numbers that come back in runs keeps runs again. Duplicates stay.
TEST(RecordNumberRuns, ScatteredNumbersAreKeptOneByOneAndSortedRunsAsRuns)
{
    CRecordNumberRuns scattered;
    for (DWORD i = 0; i < 300; ++i)
        scattered.Add(1000 - 2 * i);
    EXPECT_FALSE(scattered.IsKeptAsRuns());
    ASSERT_EQ(scattered.GetCount(), 300u);
    EXPECT_EQ(scattered.GetAt(0), 1000u);
    EXPECT_EQ(scattered.GetAt(299), 402u);
    EXPECT_EQ(scattered.Find(500), 250);
    scattered.RemoveAt(0);
    EXPECT_EQ(scattered.GetAt(0), 998u);
    scattered.Sort();
    EXPECT_FALSE(scattered.IsKeptAsRuns());
    EXPECT_EQ(scattered.GetAt(0), 402u);
    EXPECT_EQ(scattered.GetAt(298), 998u);
    scattered.RemoveAll();
    EXPECT_TRUE(scattered.IsKeptAsRuns());
    EXPECT_EQ(scattered.GetCount(), 0u);

    // 100 to 199, then 0 to 99, then 150 again: sorted, 0 to 150, 150 twice, then to 199.
    CRecordNumberRuns halves;
    for (DWORD n = 100; n < 200; ++n)
        halves.Add(n);
    for (DWORD n = 0; n < 100; ++n)
        halves.Add(n);
    halves.Add(150);
    EXPECT_EQ(halves.Find(150), 50);
    halves.Sort();
    EXPECT_TRUE(halves.IsKeptAsRuns());
    ASSERT_EQ(halves.GetCount(), 201u);
    for (DWORD i = 0; i <= 150; ++i)
        ASSERT_EQ(halves.GetAt(i), i);
    for (DWORD i = 151; i < 201; ++i)
        ASSERT_EQ(halves.GetAt(i), i - 1);
    EXPECT_EQ(halves.Find(150), 150);

    // Numbers near the top of the range do not run on past it.
    CRecordNumberRuns top;
    for (DWORD n : {0xFFFFFFFEu, 0xFFFFFFFFu, 0u, 1u})
        top.Add(n);
    top.Sort();
    EXPECT_EQ(top.GetAt(0), 0u);
    EXPECT_EQ(top.GetAt(1), 1u);
    EXPECT_EQ(top.GetAt(3), 0xFFFFFFFFu);
}

// A large import's list of added records: a million numbers in order, merged and sorted,
// stays one run, found by halving and read at either end; one record taken out splits it.
TEST(IdList, AMillionNumbersInOrderStayOneRun)
{
    CIdList added;
    for (DWORD n = 1; n <= 1000000; ++n)
        added.Add(n);
    added.Merge(TRUE);
    EXPECT_TRUE(added.IsSorted());
    EXPECT_TRUE(added.m_main.IsKeptAsRuns());
    EXPECT_EQ(added.GetAt(0), 1u);
    EXPECT_EQ(added.GetAt(999999), 1000000u);
    EXPECT_EQ(added.Find(654321), 654320);
    EXPECT_EQ(added.Remove(500000), 1);
    added.Add(2000000);
    EXPECT_EQ(added.m_pending.GetCount(), 1u);
    EXPECT_EQ(added.Find(500001), 499999);
    EXPECT_EQ(added.Find(2000000), 999999);
    const CIdList copy = added;
    EXPECT_EQ(copy.GetCount(), 1000000);
    EXPECT_EQ(copy.GetAt(999999), 2000000u);
}

TEST(RecordNumberArray, InsertFindRemoveAcrossBlocks)
{
    CRecordNumberArray a;
    for (DWORD i = 0; i < 3000; ++i)
        a.Add(i);
    a.InsertAt(1024, 77777);
    EXPECT_EQ(a.GetCount(), 3001u);
    EXPECT_EQ(a.GetAt(1023), 1023u);
    EXPECT_EQ(a.GetAt(1024), 77777u);
    EXPECT_EQ(a.GetAt(1025), 1024u);
    EXPECT_EQ(a.GetAt(3000), 2999u);
    EXPECT_EQ(a.Find(77777), 1024);
    a.RemoveAt(1024);
    EXPECT_EQ(a.Find(77777), -1);
    EXPECT_EQ(a.GetAt(2048), 2048u);
    CRecordNumberArray copy;
    copy = a;
    const auto& sameCopy = copy; // through a reference, as self-assignment happens in real code
    copy = sameCopy;
    EXPECT_EQ(copy.GetCount(), 3000u);
    EXPECT_EQ(copy.GetAt(2999), 2999u);
}

// Numbers added and taken off at the end over a block's edge (1,024 numbers a block), also
// after an insertion near the front has turned the later blocks: every number stays in
// its place, each change gives the array a new stamp, and the saved form holds the numbers.
TEST(RecordNumberArray, EndAdditionsAndRemovalsOverBlockEdges)
{
    CRecordNumberArray a;
    std::vector<DWORD> want;
    auto add = [&](DWORD n) {
        const ULONGLONG stamp = a.GetChangeStamp();
        a.Add(n);
        want.push_back(n);
        EXPECT_NE(a.GetChangeStamp(), stamp);
    };
    auto removeLast = [&] {
        const ULONGLONG stamp = a.GetChangeStamp();
        a.RemoveAt(a.GetCount() - 1);
        want.pop_back();
        EXPECT_NE(a.GetChangeStamp(), stamp);
    };
    auto same = [&](const char* after) {
        ASSERT_EQ(a.GetCount(), want.size()) << after;
        for (std::size_t i = 0; i < want.size(); ++i)
            ASSERT_EQ(a.GetAt(DWORD(i)), want[i]) << after << ", number " << i;
    };
    for (DWORD i = 0; i < 2050; ++i)
        add(i * 3);
    same("2,050 added");
    // Down over the edges at 2,048 and 1,024, to one number, to none, and up again.
    while (want.size() > 1020)
        removeLast();
    same("down to 1,020");
    while (!want.empty())
        removeLast();
    same("emptied");
    for (DWORD i = 0; i < 1030; ++i)
        add(i + 5);
    same("1,030 added again");
    // The insertion turns the second block by one place; the end comes and goes after it.
    a.InsertAt(3, 99999);
    want.insert(want.begin() + 3, 99999);
    same("one inserted at 3");
    for (DWORD i = 0; i < 1030; ++i)
        add(700000 + i);
    same("1,030 added after the insertion");
    for (int i = 0; i < 1040; ++i)
        removeLast();
    same("1,040 taken off the end");
    a.RemoveAt(0);
    want.erase(want.begin());
    same("the first removed");

    const std::vector<BYTE> saved = SaveToBytes([&](CArchive& ar) { a.SerializeChecked(ar); });
    CRecordNumberArray loaded;
    LoadFromBytes(saved, [&](CArchive& ar) { loaded.SerializeChecked(ar); });
    ASSERT_EQ(loaded.GetCount(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        ASSERT_EQ(loaded.GetAt(DWORD(i)), want[i]) << "loaded number " << i;
}

std::vector<BYTE> SavedArray(const std::vector<DWORD>& numbers)
{
    CRecordNumberArray a;
    for (DWORD n : numbers)
        a.Add(n);
    return SaveToBytes([&](CArchive& ar) { a.SerializeChecked(ar); });
}

TEST(RecordNumberArray, RoundTripAndLoadErrors)
{
    const std::vector<BYTE> saved = SavedArray({1, 5, 0xFFFFF});
    ASSERT_EQ(saved[0], 0x09);
    ASSERT_EQ(saved[1], 0xFD);
    CRecordNumberArray loaded;
    LoadFromBytes(saved, [&](CArchive& ar) { loaded.SerializeChecked(ar); });
    ASSERT_EQ(loaded.GetCount(), 3u);
    EXPECT_EQ(loaded.GetAt(2), 0xFFFFFu);

    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        int code, subcode;
    };
    std::vector<BYTE> wrongMarker = saved;
    PutWordLe(wrongMarker, 0, 0xFD01);
    std::vector<BYTE> version1 = saved;
    PutWordLe(version1, 2, 1);
    const Case cases[] = {
        {"marker 0xFD01", wrongMarker, 8041, 1},
        {"version 1", version1, 8084, 2},
        {"number 0x100000", SavedArray({1, 0x100000}), 8000, 3},
    };
    for (const Case& c : cases) {
        CRecordNumberArray a;
        a.Add(9);
        try {
            LoadFromBytes(c.bytes, [&](CArchive& ar) { a.SerializeChecked(ar); });
            ADD_FAILURE() << c.what;
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, c.code) << c.what;
            EXPECT_EQ(e.m_nSubCode, c.subcode) << c.what;
        }
        EXPECT_EQ(a.GetCount(), 0u) << c.what;
    }
}

TEST(RecordPtrList, DetachTakesTheFirstOfTwoWithTheSameNumber)
{
    CRecordPtrList list;
    auto* a = new testtype::CTestRecord;
    auto* b = new testtype::CTestRecord;
    auto* c = new testtype::CTestRecord;
    a->m_nRecordNumber = 3;
    b->m_nRecordNumber = 4;
    c->m_nRecordNumber = 4;
    list.Add(a);
    list.Add(nullptr);
    list.Add(b);
    list.Add(c);
    EXPECT_EQ(list.Detach(4), b);
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetAt(2), c);
    EXPECT_EQ(list.Detach(99), nullptr);
    delete b;
    list.DeleteAll();
    EXPECT_EQ(list.GetCount(), 0u);
}

} // namespace
