#include "core/crypto/checksums.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(Crc32Update, StartsFromZeroWithoutFinalInversion)
{
    EXPECT_EQ(Crc32Update("123456789", 9), 0x2DFD2D88u);
    EXPECT_EQ(Crc32Update("", 0), 0u);
    const BYTE zeros[16] = {};
    EXPECT_EQ(Crc32Update(zeros, sizeof zeros), 0u);
    // Leading zero bytes never change the value.
    const BYTE padded[] = {0, 0, 0, '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Crc32Update(padded, sizeof padded), 0x2DFD2D88u);
}

TEST(Crc32Table, IsTheReflectedPolynomialTable)
{
    const DWORD* t = GetCrc32Table();
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[1], 0x77073096u);
    EXPECT_EQ(t[128], 0xEDB88320u);
    EXPECT_EQ(t[255], 0x2D02EF8Du);
}

TEST(Tea, PublishedVectorsAndRoundTrip)
{
    // Published TEA vectors: key 0 and block 0 give 41EA3A0A 94BAA940.
    const DWORD zeroKey[4] = {0, 0, 0, 0};
    DWORD block[2] = {0, 0};
    TeaEncrypt(block, block, zeroKey);
    EXPECT_EQ(block[0], 0x41EA3A0Au);
    EXPECT_EQ(block[1], 0x94BAA940u);
    TeaDecrypt(block, block, zeroKey);
    EXPECT_EQ(block[0], 0u);
    EXPECT_EQ(block[1], 0u);

    const DWORD key[4] = {0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u};
    const DWORD plain[2] = {0xDEADBEEFu, 0x0BADF00Du};
    DWORD cipher[2], back[2];
    TeaEncrypt(plain, cipher, key);
    EXPECT_FALSE(cipher[0] == plain[0] && cipher[1] == plain[1]);
    TeaDecrypt(cipher, back, key);
    EXPECT_EQ(back[0], plain[0]);
    EXPECT_EQ(back[1], plain[1]);
}

TEST(Tea, Encrypt64UsesOnlyHighHalvesOfTheKeys)
{
    const ULONGLONG value = 0x0123456789ABCDEFull;
    const ULONGLONG r1 = TeaEncrypt64(value, 0x1111111122222222ull, 0x3333333344444444ull);
    const ULONGLONG r2 = TeaEncrypt64(value, 0x11111111FFFFFFFFull, 0x3333333300000000ull);
    EXPECT_EQ(r1, r2);
    // It is TEA on (high, low) under (A.high, A.high, B.high, B.high).
    const DWORD key[4] = {0x11111111u, 0x11111111u, 0x33333333u, 0x33333333u};
    const DWORD in[2] = {0x01234567u, 0x89ABCDEFu};
    DWORD out[2];
    TeaEncrypt(in, out, key);
    EXPECT_EQ(r1, (ULONGLONG(out[0]) << 32) | out[1]);
}

TEST(ScrambleBuffer, TwiceRestoresAnyLength)
{
    for (DWORD length : {0u, 1u, 3u, 7u, 8u, 9u, 100u, 1024u, 1031u, 3000u}) {
        std::vector<BYTE> data(length);
        for (DWORD i = 0; i < length; ++i)
            data[i] = BYTE(i * 37 + 5);
        std::vector<BYTE> copy = data;
        ScrambleBuffer(copy.data(), length, 0xCAFEBABEu, 0x13572468u);
        if (length >= 8) {
            EXPECT_NE(copy, data) << length;
        }
        ScrambleBuffer(copy.data(), length, 0xCAFEBABEu, 0x13572468u);
        EXPECT_EQ(copy, data) << length;
    }
}

// Zero bytes scrambled are the key stream itself. Worked by hand with A = 11223344 and
// B = 55667788 and the CRC table's first entries T[0..7] = 0, 77073096, EE0E612C, 990951BA,
// 076DC419, 706AF48F, E963A535, 9E6495A3:
//   group 1: A, B little-endian;
//   group 2: A ^ T[1] = 662503D2, B ^ T[0] = 55667788;
//   tail:    low bytes of A ^ T[1] ^ T[3] = FF2C5268, then ^ T[5] = 8F46A6E7, then ^ T[7] = 11223344.
TEST(ScrambleBuffer, KeyStreamOfTwoGroupsAndATail)
{
    const BYTE expected[19] = {0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55, 0xD2, 0x03,
                               0x25, 0x66, 0x88, 0x77, 0x66, 0x55, 0x68, 0xE7, 0x44};
    BYTE stream[19] = {};
    ScrambleBuffer(stream, sizeof stream, 0x11223344u, 0x55667788u);
    EXPECT_EQ(std::vector<BYTE>(stream, stream + 19), std::vector<BYTE>(expected, expected + 19));
}

// The CRC table is linear (T[i ^ j] = T[i] ^ T[j]), so any four consecutive odd entries
// from a multiple of 8 cancel out (T[8m+1] ^ T[8m+3] = T[2] = T[8m+5] ^ T[8m+7]), and so do
// the even ones: every fourth group is scrambled by the starting keys again. After 128
// groups the table index wraps, so group 129 is scrambled as group 1 was.
TEST(ScrambleBuffer, KeyStreamComesBackEveryFourGroupsAndWrapsAfter128)
{
    std::vector<BYTE> big(130 * 8, 0);
    ScrambleBuffer(big.data(), DWORD(big.size()), 0x11223344u, 0x55667788u);
    auto group = [&big](int g) { return std::vector<BYTE>(big.begin() + g * 8, big.begin() + g * 8 + 8); };
    for (int g = 4; g < 130; g += 4)
        EXPECT_EQ(group(g), group(0)) << g;
    EXPECT_EQ(group(129), group(1));
    EXPECT_NE(group(5), group(1)); // the fifth group's keys moved on by T[9] and T[8]
}

TEST(UnscrambleString, XorsBlockWithPad)
{
    const BYTE pad[] = {0x10, 0x20, 0x30, 0x00};
    const BYTE block[] = {'H' ^ 0x10, 'i' ^ 0x20, '!' ^ 0x30, 0x00};
    CString s = UnscrambleString(pad, block, 3);
    EXPECT_EQ(s, "Hi!");
    EXPECT_TRUE(UnscrambleString(pad, block, 0).IsEmpty());
    // The result keeps exactly length characters, a zero character included.
    EXPECT_EQ(UnscrambleString(pad, block, 4).GetLength(), 4);
}
