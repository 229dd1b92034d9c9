#include "core/containers/paged_array.h"
#include "core/containers/saved_items.h"
#include "core/storage/database_exception.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

DWORD Item(const CPagedArray& a, DWORD i)
{
    DWORD v = 0;
    std::memcpy(&v, a.ElementAt(i), a.GetItemSize() < 4 ? a.GetItemSize() : 4);
    return v;
}

void SetItem(CPagedArray& a, DWORD i, DWORD v)
{
    std::memcpy(a.ElementAt(i), &v, a.GetItemSize() < 4 ? a.GetItemSize() : 4);
}

void ExpectDatabaseError(const std::vector<BYTE>& bytes, int code, int subcode, CPagedArray& into)
{
    try {
        LoadFromBytes(bytes, [&](CArchive& ar) { into.Serialize(ar); });
        ADD_FAILURE() << "no error, expected " << code << "/" << subcode;
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, code);
        EXPECT_EQ(e.m_nSubCode, subcode);
    }
    EXPECT_EQ(into.GetCount(), 0u);
}

// Inserts v at p the way a sorted list does: one more item, a gap at p, v into it.
void InsertItem(CPagedArray& a, DWORD p, DWORD v)
{
    a.AddElement(TRUE);
    a.OpenGap(p);
    SetItem(a, p, v);
}

void RemoveItem(CPagedArray& a, DWORD p)
{
    a.CloseGap(p);
    a.SetSize(a.GetItemSize(), a.GetCount() - 1, a.GetBlockSize(), TRUE);
}

std::vector<DWORD> Items(const CPagedArray& a)
{
    std::vector<DWORD> items;
    for (DWORD i = 0; i < a.GetCount(); ++i)
        items.push_back(Item(a, i));
    return items;
}

// The same items written into a fresh array one by one, never moved.
void FillInOrder(CPagedArray& a, const std::vector<DWORD>& items, DWORD itemSize, DWORD blockSize)
{
    a.SetSize(itemSize, DWORD(items.size()), blockSize, TRUE);
    for (DWORD i = 0; i < DWORD(items.size()); ++i)
        SetItem(a, i, items[i]);
}

} // namespace

TEST(PagedArray, Geometry)
{
    CPagedArray a;
    a.SetSize(4, 1025, 4096, TRUE);
    EXPECT_EQ(a.GetItemsPerBlock(), 1024u);
    EXPECT_EQ(a.GetFullBlocks(), 1u);
    EXPECT_EQ(a.GetItemsInLastBlock(), 1u);
    EXPECT_EQ(a.GetBlockCount(), 2u);

    CPagedArray big;
    big.SetSize(5000, 3, 4096, TRUE);
    EXPECT_EQ(big.GetBlockSize(), 5000u);
    EXPECT_EQ(big.GetItemsPerBlock(), 1u);
    EXPECT_EQ(big.GetBlockCount(), 3u);
}

TEST(PagedArray, ShrinkKeepsItemsAndRegrowthClears)
{
    CPagedArray a;
    a.SetSize(4, 2048, 4096, TRUE);
    for (DWORD i = 0; i < 2048; ++i)
        SetItem(a, i, i + 1);
    a.SetSize(4, 1000, 4096, TRUE);
    EXPECT_EQ(a.GetBlockCount(), 1u);
    EXPECT_EQ(Item(a, 999), 1000u);
    a.SetSize(4, 1024, 4096, TRUE);
    for (DWORD i = 1000; i < 1024; ++i)
        ASSERT_EQ(Item(a, i), 0u) << i;
    EXPECT_EQ(Item(a, 0), 1u);
    a.SetSize(4, 3000, 4096, TRUE);
    EXPECT_EQ(Item(a, 2999), 0u);
    EXPECT_EQ(Item(a, 500), 501u);
}

// An array that empties gives its block back for the next one that grows: that block
// comes back cleared, whichever array takes it, and the items of both stay their own.
TEST(PagedArray, EmptiedBlocksComeBackCleared)
{
    CChunkedDWordArray first;
    first.SetSize(4, 1024, 4096, TRUE); // one whole block of 1,024 items
    for (DWORD i = 0; i < 1024; ++i)
        SetItem(first, i, 0xFFFFFFFFu - i);
    first.SetSize(4, 0, 4096, TRUE);
    EXPECT_EQ(first.GetBlockCount(), 0u);

    CChunkedDWordArray second;
    second.SetSize(4, 1024, 4096, TRUE);
    for (DWORD i = 0; i < 1024; ++i)
        ASSERT_EQ(Item(second, i), 0u) << i;
    first.SetSize(4, 3, 4096, TRUE);
    for (DWORD i = 0; i < 3; ++i)
        EXPECT_EQ(Item(first, i), 0u) << i;
    SetItem(first, 0, 7);
    SetItem(second, 0, 9);
    EXPECT_EQ(Item(first, 0), 7u);
    EXPECT_EQ(Item(second, 0), 9u);
}

TEST(PagedArray, ReblockingNarrowsAndWidensItems)
{
    CPagedArray a;
    a.SetSize(4, 3000, 4096, TRUE);
    for (DWORD i = 0; i < 3000; ++i)
        SetItem(a, i, 0xABCD0000u | i);
    CPagedArray narrow = a;
    narrow.SetSize(2, 3000, 4096, TRUE);
    EXPECT_EQ(narrow.GetItemsPerBlock(), 2048u);
    for (DWORD i = 0; i < 3000; ++i)
        ASSERT_EQ(Item(narrow, i), i) << i;

    CPagedArray wide = a;
    wide.SetSize(8, 3000, 4096, TRUE);
    for (DWORD i = 0; i < 3000; ++i) {
        ASSERT_EQ(Item(wide, i), 0xABCD0000u | i);
        DWORD high;
        std::memcpy(&high, wide.ElementAt(i) + 4, 4);
        ASSERT_EQ(high, 0u);
    }
}

TEST(PagedArray, AppendItemsStartsAFreshBlockAndStopsBelow65000)
{
    CPagedArray a;
    a.SetSize(1, 4090, 4096, TRUE);
    const BYTE source[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    BYTE* first = a.AppendItems(10, source);
    EXPECT_EQ(a.GetCount(), 4106u);
    EXPECT_EQ(first, a.ElementAt(4096));
    EXPECT_EQ(*a.ElementAt(4105), 10);

    CPagedArray full;
    full.SetSize(4, 64990, 4096, TRUE);
    EXPECT_EQ(full.AppendItems(10, nullptr), nullptr);
    EXPECT_EQ(full.GetCount(), 64990u);
    EXPECT_EQ(full.AppendItems(0, nullptr), nullptr);
}

TEST(PagedArray, GapsMoveItemsAcrossBlocks)
{
    CPagedArray a;
    a.SetSize(2, 10, 8, TRUE); // four items per block
    for (DWORD i = 0; i < 10; ++i)
        SetItem(a, i, i);
    a.AddElement(TRUE);
    a.OpenGap(2);
    SetItem(a, 2, 99);
    const DWORD expected[] = {0, 1, 99, 2, 3, 4, 5, 6, 7, 8, 9};
    for (DWORD i = 0; i < 11; ++i)
        ASSERT_EQ(Item(a, i), expected[i]) << i;
    a.CloseGap(2);
    a.SetSize(2, 10, 8, TRUE);
    for (DWORD i = 0; i < 10; ++i)
        ASSERT_EQ(Item(a, i), i) << i;
}

TEST(PagedArray, GapsByHandInBlocksOfFour)
{
    // Four items per block; the starting items are 1..10 (blocks 1-4, 5-8, 9-10).
    struct Case {
        const char* what;
        bool insert;
        DWORD at;
        std::vector<DWORD> expected;
    };
    const Case cases[] = {
        {"insert at the front", true, 0, {99, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"insert at a block's last place", true, 3, {1, 2, 3, 99, 4, 5, 6, 7, 8, 9, 10}},
        {"insert at a block's first place", true, 4, {1, 2, 3, 4, 99, 5, 6, 7, 8, 9, 10}},
        {"insert before the last", true, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 99, 10}},
        {"insert at the end", true, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99}},
        {"remove the first", false, 0, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"remove a block's last", false, 3, {1, 2, 3, 5, 6, 7, 8, 9, 10}},
        {"remove a block's first", false, 4, {1, 2, 3, 4, 6, 7, 8, 9, 10}},
        {"remove the last", false, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        CPagedArray a;
        FillInOrder(a, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4, 16);
        if (c.insert)
            InsertItem(a, c.at, 99);
        else
            RemoveItem(a, c.at);
        EXPECT_EQ(Items(a), c.expected) << c.what;
        // Twice more the same way, so that blocks turned once turn again.
        for (int round = 0; round < 2; ++round) {
            if (c.insert) {
                InsertItem(a, 0, 50 + round);
                RemoveItem(a, 0);
            } else {
                RemoveItem(a, 0);
                InsertItem(a, 0, c.expected[0]);
            }
        }
        EXPECT_EQ(Items(a), c.expected) << c.what << ", turned again";
    }
}

TEST(PagedArray, ShuffledInsertsAndRemovalsKeepEveryItemInPlace)
{
    // Sixteen items a block, so that the list spans many blocks; every change is mirrored
    // in a plain vector, and the two must agree throughout.
    CPagedArray a;
    a.SetSize(4, 0, 64, TRUE);
    std::vector<DWORD> model;
    std::mt19937 random(74);
    for (DWORD step = 0; step < 3000; ++step) {
        const bool remove = !model.empty() && random() % 3 == 0;
        if (remove) {
            const DWORD p = DWORD(random() % model.size());
            RemoveItem(a, p);
            model.erase(model.begin() + p);
        } else {
            const DWORD p = DWORD(random() % (model.size() + 1));
            InsertItem(a, p, step + 1);
            model.insert(model.begin() + p, step + 1);
        }
        if (step % 97 == 0) {
            ASSERT_EQ(Items(a), model) << "after step " << step;
        }
    }
    ASSERT_EQ(Items(a), model);
    ASSERT_GT(model.size(), 500u);

    // Each block read straight holds its items from its first byte on.
    for (DWORD b = 0; b < a.GetBlockCount(); ++b) {
        const BYTE* block = a.GetBlock(b);
        for (DWORD k = 0; k < a.ItemsInBlock(b); ++k) {
            DWORD v;
            std::memcpy(&v, block + 4 * k, 4);
            ASSERT_EQ(v, model[b * 16 + k]) << "block " << b << " item " << k;
        }
    }
}

TEST(PagedArray, MovedItemsSaveCopyAndResizeAsIfWrittenInOrder)
{
    CPagedArray moved;
    moved.SetSize(4, 0, 64, TRUE);
    std::vector<DWORD> model;
    std::mt19937 random(7);
    for (DWORD v = 1; v <= 200; ++v) {
        const DWORD p = DWORD(random() % (model.size() + 1));
        InsertItem(moved, p, v);
        model.insert(model.begin() + p, v);
    }
    CPagedArray plain;
    FillInOrder(plain, model, 4, 64);

    // The saved form is the same bytes, and loads back to the same items.
    const std::vector<BYTE> saved = SaveToBytes([&](CArchive& ar) { moved.Serialize(ar); });
    EXPECT_EQ(saved, SaveToBytes([&](CArchive& ar) { plain.Serialize(ar); }));
    CPagedArray loaded;
    LoadFromBytes(saved, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(Items(loaded), model);

    // Copies hold the same items, and are not tied to the original.
    for (int k = 0; k < 5; ++k)
        InsertItem(moved, DWORD(random() % (model.size() + 1)), 1000 + k), RemoveItem(moved, 0);
    model = Items(moved);
    CPagedArray copy(moved);
    EXPECT_EQ(Items(copy), model);
    SetItem(copy, 3, 4242);
    EXPECT_EQ(Item(moved, 3), model[3]);
    CPagedArray assigned;
    assigned = moved;
    EXPECT_EQ(Items(assigned), model);

    // Appended items follow the moved ones, one after another.
    const DWORD more[3] = {501, 502, 503};
    BYTE* first = moved.AppendItems(3, more);
    ASSERT_NE(first, nullptr);
    std::vector<DWORD> appended = model;
    appended.insert(appended.end(), {501, 502, 503});
    EXPECT_EQ(Items(moved), appended);

    // A shrink keeps the leading items; regrowth brings zeros.
    moved.SetSize(4, 37, 64, TRUE);
    moved.SetSize(4, 60, 64, TRUE);
    for (DWORD i = 0; i < 37; ++i)
        ASSERT_EQ(Item(moved, i), model[i]) << i;
    for (DWORD i = 37; i < 60; ++i)
        ASSERT_EQ(Item(moved, i), 0u) << i;

    // Re-blocking into items of 2 bytes keeps their low halves in order.
    moved.SetSize(2, 60, 64, TRUE);
    for (DWORD i = 0; i < 37; ++i)
        ASSERT_EQ(Item(moved, i), model[i] & 0xFFFF) << i;
}

TEST(PagedArray, HasNoDuplicates)
{
    CPagedArray a;
    a.SetSize(4, 5, 4096, TRUE);
    const DWORD values[] = {7, 3, 0xFFFFFFF0u, 9, 3};
    for (DWORD i = 0; i < 5; ++i)
        SetItem(a, i, values[i]);
    LONG dup = 0;
    // The largest value would ask for a 512 MB bitmap; the answer must come anyway.
    EXPECT_EQ(a.HasNoDuplicates(&dup), 0);
    EXPECT_EQ(dup, 4);
    SetItem(a, 4, 4);
    EXPECT_EQ(a.HasNoDuplicates(&dup), 1);
    EXPECT_EQ(dup, -1);
    SetItem(a, 2, 10);
    SetItem(a, 3, 7);
    EXPECT_EQ(a.HasNoDuplicates(&dup), 0);
    EXPECT_EQ(dup, 3);
}

TEST(PagedArray, EmptySavedForm)
{
    CPagedArray a;
    a.SetSize(4, 0, 4096, TRUE);
    std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { a.Serialize(ar); });
    const std::vector<BYTE> expected = {0x01, 0xFD, 0x00, 0x00, 0x00, 0x00, // marker, version, reserved
                                        0x00, 0x04, 0x00, 0x00,             // items per block 1024
                                        0x04, 0x00, 0x00, 0x00,             // item size
                                        0x00, 0x00, 0x00, 0x00,             // count
                                        0x00, 0x10, 0x00, 0x00,             // block size
                                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(bytes.size(), expected.size() + 2);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin()));
    // The checksum word covers the reserved word and the seven values.
    WORD sum = 0;
    auto fold = [&](BYTE b) { sum = ArchiveChecksum::FoldByteInto(sum, b); };
    fold(0), fold(0);
    for (DWORD v : {1024u, 4u, 0u, 4096u, 0u, 0u, 0u})
        for (int s = 24; s >= 0; s -= 8)
            fold(BYTE(v >> s));
    EXPECT_EQ(bytes[bytes.size() - 2] | bytes[bytes.size() - 1] << 8, sum);
}

TEST(PagedArray, RoundTripWithPartialLastBlock)
{
    CPagedArray a;
    a.SetSize(4, 5, 16, TRUE);
    for (DWORD i = 0; i < 5; ++i)
        SetItem(a, i, 100 + i);
    std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { a.Serialize(ar); });
    CPagedArray b;
    LoadFromBytes(bytes, [&](CArchive& ar) { b.Serialize(ar); });
    EXPECT_EQ(b.GetCount(), 5u);
    EXPECT_EQ(b.GetItemsPerBlock(), 4u);
    EXPECT_EQ(b.GetFullBlocks(), 1u);
    EXPECT_EQ(b.GetItemsInLastBlock(), 1u);
    EXPECT_EQ(b.GetBlockCount(), 2u);
    for (DWORD i = 0; i < 5; ++i)
        EXPECT_EQ(Item(b, i), 100 + i);
    // The unread rest of the partial last block is clear, so growth finds zeros.
    for (DWORD k = 1; k < 4; ++k) {
        DWORD v;
        std::memcpy(&v, b.GetBlock(1) + 4 * k, 4);
        EXPECT_EQ(v, 0u);
    }
}

TEST(PagedArray, LoadErrorsCarryTheirCodes)
{
    CPagedArray a;
    a.SetSize(4, 5, 16, TRUE);
    std::vector<BYTE> good = SaveToBytes([&](CArchive& ar) { a.Serialize(ar); });
    CPagedArray into;

    std::vector<BYTE> bad = good;
    bad[0] = 0x02;
    ExpectDatabaseError(bad, 8051, 1, into);
    bad = good;
    bad[2] = 1;
    ExpectDatabaseError(bad, 8094, 2, into);
    // Items in last block beyond items per block: the counts disagree.
    bad = good;
    PutDwordLe(bad, 26, 6);
    ExpectDatabaseError(bad, 8014, 3, into);
    // A count far beyond the file.
    bad = good;
    PutDwordLe(bad, 14, 0x40000000u);
    PutDwordLe(bad, 22, 0x10000000u);
    PutDwordLe(bad, 26, 0);
    PutDwordLe(bad, 30, 0x10000000u);
    ExpectDatabaseError(bad, 8014, 3, into);
    // A data byte changed: the block checksum.
    bad = good;
    bad[36] ^= 0x40;
    ExpectDatabaseError(bad, 8014, 5, into);
    // Cut inside the item data.
    bad.assign(good.begin(), good.begin() + 40);
    ExpectDatabaseError(bad, 8014, 6, into);
}

// The flat load reads the items of every block, the partial last one too, into the
// caller's storage, and refuses what the paged load refuses with the same codes.
TEST(PagedArray, FlatLoadReadsEveryBlockAndRefusesDamageAlike)
{
    CPagedArray a;
    a.SetSize(4, 11, 16, TRUE); // 4 items a block: 2 full blocks and 3 items
    for (DWORD i = 0; i < 11; ++i)
        SetItem(a, i, 0x01020300u + i);
    const std::vector<BYTE> good = SaveToBytes([&](CArchive& ar) { a.Serialize(ar); });
    std::vector<DWORD> flat;
    int asked = 0;
    auto load = [&](const std::vector<BYTE>& bytes, DWORD itemSize) {
        flat.clear();
        asked = 0;
        LoadFromBytes(bytes, [&](CArchive& ar) {
            LoadSavedPagedItems(ar, itemSize, [&](DWORD count) {
                ++asked;
                flat.resize(count);
                return reinterpret_cast<BYTE*>(flat.data());
            });
        });
    };
    load(good, 4);
    ASSERT_EQ(flat.size(), 11u);
    for (DWORD i = 0; i < 11; ++i)
        EXPECT_EQ(flat[i], 0x01020300u + i);
    EXPECT_EQ(asked, 1);

    CPagedArray empty;
    empty.SetSize(4, 0, 16, TRUE);
    load(SaveToBytes([&](CArchive& ar) { empty.Serialize(ar); }), 4);
    EXPECT_TRUE(flat.empty());

    struct Damage {
        const char* what;
        std::vector<BYTE> bytes;
        DWORD itemSize;
        int code, subcode;
        bool roomAsked;
    };
    std::vector<BYTE> marker = good, version = good, counts = good, data = good, items = good;
    marker[0] = 0x02;
    version[2] = 1;
    PutDwordLe(counts, 26, 6); // more items in the last block than a block holds
    data[40] ^= 0x40;          // an item's byte: the block checksum
    const std::vector<BYTE> cut(good.begin(), good.begin() + 60);
    const Damage cases[] = {
        {"marker", marker, 4, 8051, 1, false},
        {"version", version, 4, 8094, 2, false},
        {"counts", counts, 4, 8014, 3, false},
        {"item size", good, 2, 8014, 3, false},
        {"checksum", data, 4, 8014, 5, true},
        {"cut inside the items", cut, 4, 8014, 6, true},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        try {
            load(d.bytes, d.itemSize);
            ADD_FAILURE() << "no error";
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, d.code);
            EXPECT_EQ(e.m_nSubCode, d.subcode);
        }
        EXPECT_EQ(asked, d.roomAsked ? 1 : 0);
        // The paged load refuses the same bytes with the same code.
        if (d.itemSize == 4) {
            CPagedArray into;
            ExpectDatabaseError(d.bytes, d.code, d.subcode, into);
        }
    }
}

TEST(PagedArray, TypedVectorsCheckTheirItemSize)
{
    CChunkedWordArray words;
    words.SetSize(2, 3, 4096, TRUE);
    std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { words.Serialize(ar); });
    CChunkedDWordArray dwords;
    try {
        LoadFromBytes(bytes, [&](CArchive& ar) { dwords.Serialize(ar); });
        ADD_FAILURE();
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8021);
        EXPECT_EQ(e.m_nSubCode, 1);
    }
    CChunkedWordArray back;
    LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetCount(), 3u);
}

TEST(PagedArray, ScrambleBlocksTwiceRestores)
{
    CPagedArray a;
    a.SetSize(4, 1500, 4096, TRUE);
    for (DWORD i = 0; i < 1500; ++i)
        SetItem(a, i, i * 2654435761u);
    CPagedArray copy = a;
    a.ScrambleBlocks(1, 2);
    EXPECT_NE(Item(a, 0), Item(copy, 0));
    a.ScrambleBlocks(1, 2);
    for (DWORD i = 0; i < 1500; ++i)
        ASSERT_EQ(Item(a, i), Item(copy, i));
}

TEST(NthRoot, CubeRootOfEight)
{
    EXPECT_NEAR(NthRoot(3, 8.0), 2.0, 1e-12);
}
