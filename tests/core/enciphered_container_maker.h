// Enciphered containers made the way the outside tool makes them, for the readers' tests.
#pragma once

#include "core/crypto/checksums.h"
#include "core/crypto/owned_block.h"

#include <zlib.h>

#include <string>
#include <vector>

namespace containertest {

inline void PutLe32(std::vector<BYTE>& out, std::size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = BYTE(v >> (8 * i));
}

// Builds a container the way the outside tool makes them: compress, encipher with key
// feedback, then the CRC over the whole file with its own field zero.
inline std::vector<BYTE> MakeContainer(const std::string& text, DWORD keyWord)
{
    uLongf compressedSize = compressBound(uLong(text.size()));
    std::vector<BYTE> compressed(compressedSize);
    compress(compressed.data(), &compressedSize, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()));
    compressed.resize(compressedSize);
    const DWORD l = DWORD(compressed.size());
    const DWORD blocks = (l + 7) / 8;
    std::vector<BYTE> file(12 + 8 * blocks, 0);
    PutLe32(file, 0, l);
    PutLe32(file, 4, DWORD(text.size()));
    DWORD key[4];
    GetContainerKeyWords(key);
    key[3] = keyWord;
    for (DWORD b = 0; b < blocks; ++b) {
        BYTE plainBytes[8] = {};
        for (DWORD i = 0; i < 8 && b * 8 + i < l; ++i)
            plainBytes[i] = compressed[b * 8 + i];
        DWORD plain[2] = {DWORD(plainBytes[0]) | DWORD(plainBytes[1]) << 8 | DWORD(plainBytes[2]) << 16
                              | DWORD(plainBytes[3]) << 24,
                          DWORD(plainBytes[4]) | DWORD(plainBytes[5]) << 8 | DWORD(plainBytes[6]) << 16
                              | DWORD(plainBytes[7]) << 24};
        DWORD cipher[2];
        TeaEncrypt(plain, cipher, key);
        key[0] ^= plain[0];
        PutLe32(file, 12 + 8 * b, cipher[0]);
        PutLe32(file, 16 + 8 * b, cipher[1]);
    }
    PutLe32(file, 8, Crc32Update(file.data(), DWORD(file.size())));
    return file;
}

} // namespace containertest
