/*
 * Checks the packed bit vector: its layout in 32-bit words, searches for runs of set bits,
 * shifting and copying, resizing, and the saved form. Create sets the size first, and the other
 * operations work within it. Several tests look straight into m_pWords, because stray bits beyond
 * the size do not show through GetBit until the vector grows. Bits turns the contents into text,
 * bit 0 first, so that whole vectors can be compared.
 */
#include "core/containers/paged_array.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void SetBits(CBitVector& v, std::initializer_list<DWORD> bits)
{
    for (DWORD b : bits)
        v.SetBit(b, TRUE);
}

std::string Bits(const CBitVector& v)
{
    std::string s;
    for (DWORD k = 0; k < v.m_nSize; ++k)
        s += v.GetBit(k) ? '1' : '0';
    return s;
}

} // namespace

TEST(BitVector, CreateMasksAndReservesSlack)
{
    CBitVector v;
    v.Create(40, TRUE);
    EXPECT_EQ(v.m_nWordCount, 2u);
    // 40 bits fill one word and 8 bits of the second, so the mask for the last word is 0xFF.
    EXPECT_EQ(v.m_nLastMask, 0xFFu);
    EXPECT_EQ(v.m_nCapacity, 2u + 128u);
    v.SetAll();
    // SetAll must apply that mask too, or bits beyond the size would be set.
    EXPECT_EQ(v.m_pWords[1], 0xFFu);
    v.Create(0, TRUE);
    EXPECT_EQ(v.m_pWords, nullptr);
    EXPECT_EQ(v.m_nCapacity, 0u);
}

TEST(BitVector, FindRuns)
{
    CBitVector v;
    v.Create(8, TRUE);
    SetBits(v, {0, 1, 5, 6, 7});
    DWORD first, last;
    // Both ends of a run are inclusive, so 5 to 7 is three bits.
    EXPECT_TRUE(v.FindNextRun(5, &first, &last));
    EXPECT_EQ(first, 5u);
    EXPECT_EQ(last, 7u);
    EXPECT_TRUE(v.FindNextRun(2, &first, &last));
    EXPECT_EQ(first, 5u);
    EXPECT_TRUE(v.FindPrevRun(4, &first, &last));
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(last, 1u);
    EXPECT_FALSE(v.FindNextRun(8, &first, &last));

    CBitVector w;
    // Bits 30 to 169 start in word 0 and end in word 5, with four full words between, so the
    // search has to join a run across words from both directions.
    w.Create(200, TRUE);
    for (DWORD k = 30; k < 170; ++k)
        w.SetBit(k, TRUE);
    EXPECT_TRUE(w.FindNextRun(0, &first, &last));
    EXPECT_EQ(first, 30u);
    EXPECT_EQ(last, 169u);
    EXPECT_TRUE(w.FindPrevRun(199, &first, &last));
    EXPECT_EQ(first, 30u);
    EXPECT_EQ(last, 169u);
}

TEST(BitVector, InsertAndDeleteBits)
{
    CBitVector v;
    v.Create(10, TRUE);
    v.SetAll();
    // The size stays 10: three clear bits enter at position 2 and the top three bits fall off the
    // end.
    v.InsertBits(2, 3);
    EXPECT_EQ(Bits(v), "1100011111");

    CBitVector w;
    w.Create(10, TRUE);
    SetBits(w, {0, 1, 2, 3, 4});
    // Bits 2 to 4 go, the later ones move down and clear bits fill the end.
    w.DeleteBits(2, 3);
    EXPECT_EQ(Bits(w), "1100000000");
}

TEST(BitVector, OverlappingCopyActsThroughATemporary)
{
    for (DWORD src : {3u, 40u}) {
        CBitVector v;
        v.Create(100, TRUE);
        for (DWORD k = 0; k < 100; k += 3)
            v.SetBit(k, TRUE);
        std::string before = Bits(v);
        // Source and target overlap in both directions: 3..52 goes up to 20..69, and 40..89 goes
        // down to 10..59. A plain copy in one fixed direction would overwrite source bits before
        // reading them in one of the cases.
        const DWORD dst = src == 3 ? 20 : 10;
        v.CopyBits(dst, 50, v, src);
        std::string expected = before;
        for (DWORD i = 0; i < 50; ++i)
            expected[dst + i] = before[src + i];
        EXPECT_EQ(Bits(v), expected) << src;
    }
}

TEST(BitVector, ResizeWithinCapacityClearsGainedBits)
{
    CBitVector v;
    v.Create(40, TRUE);
    v.SetAll();
    // Create(40) uses words 0 and 1 but reserves 130, so these writes stay inside the allocation.
    v.m_pWords[2] = 0xFFFFFFFFu; // stale words beyond the ones in use
    v.m_pWords[3] = 0xFFFFFFFFu;
    v.Resize(100);
    for (DWORD k = 40; k < 100; ++k)
        ASSERT_FALSE(v.GetBit(k)) << k;
    EXPECT_TRUE(v.GetBit(39));
    // 10000 bits need 313 words, more than the 130 reserved by Create, so the bits must survive a
    // move to larger storage.
    v.Resize(10000);
    EXPECT_FALSE(v.GetBit(9999));
    EXPECT_TRUE(v.GetBit(0));
}

TEST(BitVector, SavedFormRoundTripsAndChecksItsSum)
{
    CBitVector v;
    v.Create(70, TRUE);
    SetBits(v, {0, 33, 69});
    std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { v.Serialize(ar); });
    // A leading byte, the size, the slack of 128 words, three words for 70 bits, and the 16-bit
    // sum.
    ASSERT_EQ(bytes.size(), 1u + 4 + 4 + 3 * 4 + 2);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 70);
    EXPECT_EQ(bytes[5], 128);
    CBitVector back;
    LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(Bits(back), Bits(v));

    std::vector<BYTE> bad = bytes;
    // The words start at offset 9, so this changes the first word and leaves the stored sum as it
    // was.
    bad[10] ^= 1;
    EXPECT_THROW(LoadFromBytes(bad, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException);
    // The vector held good bits from the load above; a failed load must leave it empty, not half
    // filled.
    EXPECT_EQ(back.m_pWords, nullptr);
    bad = bytes;
    bad[0] = 2;
    EXPECT_THROW(LoadFromBytes(bad, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException);
    bad = bytes;
    // It would take 134217728 words. Rounding up by adding 31 in 32 bits would wrap to 15 and give
    // no words at all.
    PutDwordLe(bad, 1, 0xFFFFFFF0u); // a size whose words the file cannot hold
    EXPECT_THROW(LoadFromBytes(bad, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException);
}
