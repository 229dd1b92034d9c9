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

TEST(ScrambleBuffer, KeyStreamFollowsTheTable)
{
    const DWORD* t = GetCrc32Table();
    const DWORD a = 0x11223344u, b = 0x55667788u;

    // Eight bytes: the first word by A, the second by B.
    BYTE group[8] = {};
    ScrambleBuffer(group, 8, a, b);
    EXPECT_EQ(group[0], 0x44);
    EXPECT_EQ(group[3], 0x11);
    EXPECT_EQ(group[4], 0x88);
    EXPECT_EQ(group[7], 0x55);

    // Three tail bytes: each by the low byte of the evolving A.
    BYTE tail[3] = {};
    ScrambleBuffer(tail, 3, a, b);
    DWORD ea = a;
    EXPECT_EQ(tail[0], BYTE(ea));
    ea ^= t[1];
    EXPECT_EQ(tail[1], BYTE(ea));
    ea ^= t[3];
    EXPECT_EQ(tail[2], BYTE(ea));

    // The table index wraps after 128 groups: the 129th advance uses T[1] and T[0] again.
    std::vector<BYTE> big(130 * 8, 0);
    ScrambleBuffer(big.data(), DWORD(big.size()), a, b);
    DWORD ra = a, rb = b;
    unsigned n = 0;
    for (int g = 0; g < 129; ++g) {
        ra ^= t[n + 1];
        rb ^= t[n];
        n = (n + 2) & 0xFF;
    }
    const BYTE* last = &big[129 * 8];
    EXPECT_EQ(DWORD(last[0]) | DWORD(last[1]) << 8 | DWORD(last[2]) << 16 | DWORD(last[3]) << 24, ra);
    EXPECT_EQ(DWORD(last[4]) | DWORD(last[5]) << 8 | DWORD(last[6]) << 16 | DWORD(last[7]) << 24, rb);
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
