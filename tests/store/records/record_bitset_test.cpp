/*
 * Checks a set of record numbers from 0 to 0xFFFFF kept as bits: handing out free numbers from a
 * cursor, finding members, combining sets and passing them through an archive. The tests also read
 * members such as m_nCursor and m_nHighestNumber, because the count alone would not show a wrong
 * state. For damaged forms, Saved writes a set to a byte vector, one value in it is altered, and
 * the result is loaded into a set that already holds a number, which the failed load must leave
 * empty.
 */
#include "core/storage/database_exception.h"
#include "store/records/record_bitset.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordBitset, AllocationReusesTheNumberFreedLast)
{
    CRecordBitset set;
    EXPECT_EQ(set.AllocateNext(), 0);
    EXPECT_EQ(set.AllocateNext(), 1);
    EXPECT_EQ(set.AllocateNext(), 2);
    // Freeing 1 brings the cursor back to it, so the next call gives 1; the call after that passes
    // 2, still taken, and gives 3.
    set.Reset(1);
    EXPECT_EQ(set.AllocateNext(), 1);
    EXPECT_EQ(set.AllocateNext(), 3);
    EXPECT_EQ(set.GetCount(), 4);
    // m_nCapacity is the index of the last word, one less than the number of words.
    EXPECT_EQ(set.m_nCapacity, 2047) << "the first growth gives 2048 words";
}

TEST(RecordBitset, AllocationWrapsAtTheTopAndStopsWhenFull)
{
    CRecordBitset set;
    set.m_nCursor = 0xFFFFF;
    EXPECT_EQ(set.AllocateNext(), 0xFFFFF);
    EXPECT_EQ(set.AllocateNext(), 0);

    CRecordBitset full;
    for (LONG i = 0; i < CRecordBitset::kNumberCount; ++i)
        ASSERT_EQ(full.AllocateNext(), i);
    // With all 0x100000 numbers taken the search ends with -1, and one freed number is enough to
    // make allocation work again.
    EXPECT_EQ(full.AllocateNext(), -1);
    full.Reset(777);
    EXPECT_EQ(full.AllocateNext(), 777);
}

TEST(RecordBitset, FindNextAndMembership)
{
    CRecordBitset set;
    // 0x100000, one past the highest number, is the answer for "no member from here on".
    EXPECT_EQ(set.FindNext(0), 0x100000);
    set.Set(5);
    set.Set(70);
    set.Set(70);
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.FindNext(6), 70);
    EXPECT_EQ(set.FindNext(71), 0x100000);
    const LONG cursor = set.m_nCursor;
    set.Reset(6);
    EXPECT_EQ(set.m_nCursor, cursor) << "freeing a non-member leaves the cursor";
    set.Reset(70);
    // Removing a member does not lower the highest number: it stays 70 although no member from 6
    // upwards is left.
    EXPECT_EQ(set.m_nHighestNumber, 70);
    EXPECT_EQ(set.FindNext(6), 0x100000);
    EXPECT_FALSE(set.IsSet(-1));
    EXPECT_FALSE(set.IsSet(0x100000));
}

TEST(RecordBitset, IntersectAndUnion)
{
    CRecordBitset a, b;
    for (LONG n : {1, 40, 100000})
        a.Set(n);
    for (LONG n : {40, 100001, 3})
        b.Set(n);
    CRecordBitset both = a;
    both.IntersectWith(b);
    EXPECT_EQ(both.GetCount(), 1);
    EXPECT_TRUE(both.IsSet(40));
    CRecordBitset either = a;
    either.UnionWith(b);
    // The union is 1, 3, 40, 100000 and 100001; the shared 40 counts once.
    EXPECT_EQ(either.GetCount(), 5);
    EXPECT_EQ(either.FindNext(100000), 100000);
    EXPECT_EQ(either.FindNext(100001), 100001);
    either.UnionWith(either);
    EXPECT_EQ(either.GetCount(), 5);
}

std::vector<BYTE> Saved(CRecordBitset& set)
{
    return SaveToBytes([&](CArchive& ar) { set.Serialize(ar); });
}

TEST(RecordBitset, SavedFormRoundTrips)
{
    CRecordBitset empty;
    const std::vector<BYTE> emptyBytes = Saved(empty);
    // marker, version, count 0, cursor 0, -1, -1, checksum.
    ASSERT_EQ(emptyBytes.size(), 2u + 16 + 2);
    EXPECT_EQ(emptyBytes[0], 0x8E);
    CRecordBitset loaded;
    loaded.Set(3);
    LoadFromBytes(emptyBytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetCount(), 0);
    EXPECT_EQ(loaded.m_nHighestWord, -1);

    CRecordBitset set;
    for (LONG n : {0, 31, 32, 9999, 70000})
        set.Set(n);
    set.Reset(31);
    LoadFromBytes(Saved(set), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetCount(), 4);
    EXPECT_EQ(loaded.m_nCursor, 31);
    EXPECT_EQ(loaded.m_nHighestNumber, 70000);
    // FindNext may return its own argument, so n must step past each hit or the loop would stay on
    // it.
    for (LONG n = 0, found = 0; (n = loaded.FindNext(n)) < 0x100000; ++n, ++found)
        EXPECT_TRUE(set.IsSet(n)) << n;
}

TEST(RecordBitset, DamagedSavedFormsRaiseTheirCodesAndLeaveTheSetEmpty)
{
    CRecordBitset set;
    set.Set(40);
    set.Set(41);
    const std::vector<BYTE> good = Saved(set);
    // The DWORD offsets follow the one-byte marker and version: count at 2, cursor at 6, highest
    // word at 10, highest number at 14, words from 18.
    auto with = [&](std::size_t at, DWORD value) {
        std::vector<BYTE> bytes = good;
        PutDwordLe(bytes, at, value);
        return bytes;
    };
    std::vector<BYTE> flipped = good;
    flipped[20] ^= 0x01; // inside the words
    std::vector<BYTE> marker = good;
    marker[0] = 0x8D;
    std::vector<BYTE> version = good;
    version[1] = 1;
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
        int code, subcode;
    } cases[] = {
        {"marker", marker, 8060, 1},
        {"version", version, 8103, 2},
        {"count 0x100001", with(2, 0x100001), 8001, 3},
        {"cursor 0x100000", with(6, 0x100000), 8001, 4},
        {"highest word -2", with(10, DWORD(-2)), 8018, 5},
        {"highest word 0x8000", with(10, 0x8000), 8001, 6},
        {"highest number -2", with(14, DWORD(-2)), 8018, 7},
        {"highest number 0x100000", with(14, 0x100000), 8001, 8},
        {"flipped word bit", flipped, 8018, 9},
    };
    for (const auto& c : cases) {
        CRecordBitset loaded;
        loaded.Set(7);
        try {
            LoadFromBytes(c.bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
            ADD_FAILURE() << c.what;
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, c.code) << c.what;
            EXPECT_EQ(e.m_nSubCode, c.subcode) << c.what;
        }
        EXPECT_EQ(loaded.GetCount(), 0) << c.what;
        EXPECT_EQ(loaded.m_pWords, nullptr) << c.what;
    }
}

TEST(RecordBitset, StoredCountThatDisagreesWithTheBitsFailsTheConsistencyTest)
{
    // A set whose stored count is wrong but whose checksum was made over that count.
    CRecordBitset set;
    set.Set(40);
    // The set holds one number, so the bits disagree with this 5 while the checksum still matches;
    // only the final comparison can fail, with subcode 10.
    set.m_nCount = 5;
    const std::vector<BYTE> bytes = Saved(set);
    CRecordBitset loaded;
    try {
        LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        ADD_FAILURE();
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8018);
        EXPECT_EQ(e.m_nSubCode, 10);
    }
    EXPECT_EQ(loaded.GetCount(), 0);
}

} // namespace
