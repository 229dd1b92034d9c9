/*
 * Checks the stored byte form of string maps and bit arrays by writing archive bytes out by hand
 * and running them through the classes' own Serialize. The helpers build length-prefixed texts and
 * join them into one file image, which is then loaded into a fresh object. Damaged images must end
 * in an archive exception and not in a large allocation.
 */
#include "core/containers/bit_array.h"
#include "core/storage/archive_checksum.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// One length byte comes before the characters and no terminator after them, so "k" becomes 1, 'k'.
// Texts must stay under 255 characters, as 0xFF opens the longer forms.
std::vector<BYTE> Text(const char* s)
{
    const std::size_t n = std::strlen(s);
    std::vector<BYTE> bytes(1 + n);
    bytes[0] = BYTE(n);
    if (n)
        std::memcpy(bytes.data() + 1, s, n);
    return bytes;
}

std::vector<BYTE> Concat(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

TEST(StringMapArchive, ReadsSixteenBitTextsAndKeepsTheLastOfARepeatedKey)
{
    // Count 3: "k" = UTF-16 "é€", "d" = "one", "d" = "two".
    const std::vector<BYTE> wide = {0xFF, 0xFE, 0xFF, 2, 0xE9, 0x00, 0xAC, 0x20};
    const std::vector<BYTE> bytes =
        Concat({{3, 0}, Text("k"), wide, Text("d"), Text("one"), Text("d"), Text("two")});
    CNamedStringMap map;
    LoadFromBytes(bytes, [&](CArchive& ar) { map.Serialize(ar); });
    CString value;
    ASSERT_TRUE(map.Lookup("k", value));
    // U+00E9 is byte E9 in Windows-1252 and U+20AC is byte 80, so two UTF-16 units come back as
    // two characters.
    EXPECT_EQ(value, CString("\xE9\x80"));
    ASSERT_TRUE(map.Lookup("d", value));
    EXPECT_EQ(value, CString("two"));
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_FALSE(map.Lookup("D", value)) << "keys compare exactly";
}

TEST(StringMapArchive, AShortTextIsTheEndOfTheFileAndEarlierEntriesStay)
{
    const std::vector<BYTE> bytes = Concat({{2, 0}, Text("a"), Text("x"), Text("b"), {5, 'a', 'b'}});
    CMapEx map;
    try {
        LoadFromBytes(bytes, [&](CArchive& ar) { map.Serialize(ar); });
        FAIL() << "no error";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    CString value;
    EXPECT_TRUE(map.Lookup("a", value));
    EXPECT_FALSE(map.Lookup("b", value));

    // A damaged count asks for more entries than the file holds: the same error, and
    // nothing is allocated for the count.
    const std::vector<BYTE> huge = Concat({{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, Text("a"), Text("x")});
    // The count is a 0xFFFF word followed by a 32-bit value, FF FF FF 7F, which is 2,147,483,647.
    CMapEx other;
    EXPECT_THROW(LoadFromBytes(huge, [&](CArchive& ar) { other.Serialize(ar); }), CArchiveException);
}

TEST(BitArray, SavedBytesFoldIntoTheChecksumValuesMostSignificantByteFirst)
{
    CBitArray a;
    a.SetSize(12);
    a.SetBit(0, TRUE);
    a.SetBit(11, TRUE);
    WORD sum = 0;
    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) {
        BeginChecksumBlock(ar);
        a.Serialize(ar);
        sum = EndChecksumBlock(ar);
    });
    // Bit 11 is bit 3 of the second data byte, 0x08; the size 12 and the count 2 are stored low
    // byte first.
    const std::vector<BYTE> expectedBytes = {1, 12, 0, 0, 0, 0x01, 0x08, 2, 0, 0, 0};
    ASSERT_EQ(bytes, expectedBytes);
    // In folding order: the version, the size high byte first, the data, the count.
    WORD expected = 0;
    for (BYTE b : {1, 0, 0, 0, 12, 0x01, 0x08, 0, 0, 0, 2})
        expected = ArchiveChecksum::FoldByteInto(expected, BYTE(b));
    EXPECT_EQ(sum, expected);
}

TEST(BitArray, ASizeBeyondTheFileIsRefusedBeforeAllocating)
{
    const std::vector<BYTE> bytes = {1, 0xFF, 0xFF, 0xFF, 0xFF, 0xAA};
    CBitArray a;
    EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { a.Serialize(ar); }), CArchiveException);
}
