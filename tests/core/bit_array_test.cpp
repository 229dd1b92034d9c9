/*
 * Checks that the bit array's running count stays equal to the bits really set, and that bit
 * arrays and string maps survive saving and loading. The count is kept in m_nSetCount alongside
 * the bits, so each way of changing bits or size has to adjust it. The saved forms are produced
 * and read in memory through SaveToBytes and LoadFromBytes.
 */
#include "core/containers/bit_array.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

TEST(BitArray, SetSizeClearsGainedBits)
{
    CBitArray a;
    a.SetSize(10);
    EXPECT_EQ(a.m_nSetCount, 0);
    a.SetBit(0, TRUE);
    a.SetBit(9, TRUE);
    a.SetSize(20);
    EXPECT_EQ(a.m_nSetCount, 2);
    a.SetBit(7, TRUE);
    // Bits 0, 7 and 9 are set; cutting to 5 drops the last two, so the count falls from 3 to 1.
    a.SetSize(5);
    EXPECT_EQ(a.m_nSetCount, 1);
    // Growing again must not bring bits 7 and 9 back.
    a.SetSize(12);
    for (DWORD i = 5; i < 12; ++i)
        EXPECT_FALSE(a.GetBit(i)) << i;
    EXPECT_EQ(a.m_nSetCount, 1);
    // Setting a bit that is already set must not count it twice.
    a.SetBit(0, TRUE);
    EXPECT_EQ(a.m_nSetCount, 1);
}

TEST(BitArray, SetRangeKeepsTheCountExact)
{
    CBitArray a;
    a.SetSize(32);
    // The second argument is a length: bits 3 to 22 are set.
    a.SetRange(3, 20, TRUE);
    EXPECT_EQ(a.m_nSetCount, 20);
    EXPECT_EQ(a.CountSetBits(), 20u);
    // Only 12 of these 32 bits are new, so the count must rise by 12.
    a.SetRange(0, 32, TRUE);
    EXPECT_EQ(a.m_nSetCount, 32);
    a.SetRange(10, 0, FALSE);
    // Clears bits 1 to 30, leaving 0 and 31.
    a.SetRange(1, 30, FALSE);
    EXPECT_EQ(a.m_nSetCount, 2);
}

TEST(BitArray, SavedForm)
{
    CBitArray empty;
    EXPECT_EQ(SaveToBytes([&](CArchive& ar) { empty.Serialize(ar); }), (std::vector<BYTE>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    CBitArray a;
    a.SetSize(12);
    a.SetBit(11, TRUE);
    std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { a.Serialize(ar); });
    CBitArray b;
    LoadFromBytes(bytes, [&](CArchive& ar) { b.Serialize(ar); });
    EXPECT_EQ(b.m_nSize, 12u);
    EXPECT_TRUE(b.GetBit(11));
    EXPECT_EQ(b.m_nSetCount, 1);
    // Any first byte tried here other than 1 is refused on loading.
    bytes[0] = 2;
    EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { b.Serialize(ar); }), CArchiveException);
}

TEST(StringMapArchive, SavesCountAndPairsAndMergesOnLoad)
{
    CMapEx map;
    map.SetAt("a", "");
    map.SetAt("b", CString('x', 300));
    std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { map.Serialize(ar); });
    // count; "a" and ""; "b" and 0xFF, the 16-bit length 300 and the text
    ASSERT_EQ(bytes.size(), 2u + (2 + 1) + (2 + 3 + 300));
    EXPECT_EQ(bytes[0], 2);
    CMapEx into;
    into.SetAt("a", "old");
    // Not among the saved keys, so loading must leave it; "a" is overwritten, even by an empty
    // text.
    into.SetAt("c", "kept");
    LoadFromBytes(bytes, [&](CArchive& ar) { into.Serialize(ar); });
    CString v;
    EXPECT_TRUE(into.Lookup("a", v));
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_TRUE(into.Lookup("c", v));
    EXPECT_EQ(v, "kept");
    EXPECT_TRUE(into.Lookup("b", v));
    EXPECT_EQ(v.GetLength(), 300);
    CNamedStringMap copy;
    copy = into;
    EXPECT_EQ(copy.GetCount(), 3);
}
