#include "core/crypto/checksums.h"

#include <array>

namespace {

constexpr DWORD kTeaDelta = 0x9E3779B9u;
constexpr DWORD kTeaDecryptSum = 0xC6EF3720u; // 32 * delta, modulo 2^32

constexpr std::array<DWORD, 256> MakeCrc32Table()
{
    std::array<DWORD, 256> table{};
    for (DWORD i = 0; i < 256; ++i) {
        DWORD r = i;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 1) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
        table[i] = r;
    }
    return table;
}

constexpr std::array<DWORD, 256> kCrc32Table = MakeCrc32Table();

DWORD ReadLe32(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

void WriteLe32(BYTE* p, DWORD v)
{
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
    p[2] = BYTE(v >> 16);
    p[3] = BYTE(v >> 24);
}

} // namespace

const DWORD* GetCrc32Table()
{
    return kCrc32Table.data();
}

DWORD Crc32Update(const void* data, DWORD length)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    DWORD r = 0;
    for (DWORD i = 0; i < length; ++i)
        r = (r >> 8) ^ kCrc32Table[(r ^ p[i]) & 0xFF];
    return r;
}

void TeaEncrypt(const DWORD* in, DWORD* out, const DWORD* key)
{
    DWORD y = in[0], z = in[1], sum = 0;
    for (int i = 0; i < 32; ++i) {
        sum += kTeaDelta;
        y += ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
        z += ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
    }
    out[0] = y;
    out[1] = z;
}

void TeaDecrypt(const DWORD* in, DWORD* out, const DWORD* key)
{
    DWORD y = in[0], z = in[1], sum = kTeaDecryptSum;
    for (int i = 0; i < 32; ++i) {
        z -= ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
        y -= ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
        sum -= kTeaDelta;
    }
    out[0] = y;
    out[1] = z;
}

ULONGLONG TeaEncrypt64(ULONGLONG value, ULONGLONG keyA, ULONGLONG keyB)
{
    const DWORD block[2] = {DWORD(value >> 32), DWORD(value)};
    const DWORD highA = DWORD(keyA >> 32), highB = DWORD(keyB >> 32);
    const DWORD key[4] = {highA, highA, highB, highB};
    DWORD out[2];
    TeaEncrypt(block, out, key);
    return (ULONGLONG(out[0]) << 32) | out[1];
}

void ScrambleBuffer(void* buffer, DWORD length, DWORD keyA, DWORD keyB)
{
    BYTE* p = static_cast<BYTE*>(buffer);
    DWORD a = keyA, b = keyB;
    unsigned n = 0;
    auto advance = [&]() {
        a ^= kCrc32Table[n + 1];
        b ^= kCrc32Table[n];
        n = (n + 2) & 0xFF;
    };
    DWORD groups = length / 8;
    for (DWORD g = 0; g < groups; ++g, p += 8) {
        WriteLe32(p, ReadLe32(p) ^ a);
        WriteLe32(p + 4, ReadLe32(p + 4) ^ b);
        advance();
    }
    for (DWORD i = 0; i < length % 8; ++i, ++p) {
        *p ^= BYTE(a);
        advance();
    }
}

CString UnscrambleString(const BYTE* pad, const BYTE* block, int length)
{
    if (length <= 0)
        return CString();
    CString result;
    char* out = result.GetBufferSetLength(length);
    for (int i = 0; i < length; ++i)
        out[i] = char(block[i] ^ pad[i]);
    result.ReleaseBuffer(length);
    return result;
}
