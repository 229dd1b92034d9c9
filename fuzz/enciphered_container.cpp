// The enciphered container: the enciphered length, the expanded length and a CRC over the
// whole file, then the deflate stream enciphered in blocks of eight with key feedback. The
// input is read from a file, as the program reads containers:
//   'F' + file      the file as it stands, and again with its CRC fixed up;
//   'E' + expanded length (4) + stream   the stream enciphered and framed here, so that the
//                   fuzzer's own deflate streams reach the inflater;
//   'Z' + text      the text compressed, enciphered and framed: a sound container.
#include "fuzz/fuzz_support.h"

#include "core/crypto/checksums.h"
#include "core/crypto/owned_block.h"

#include <cstring>
#include <fstream>
#include <zlib.h>

namespace {

constexpr DWORD kKeyWord = 0x1234;
// The enciphered length, the expanded length and the CRC, four bytes each.
constexpr DWORD kContainerHeaderBytes = 12;

void PutLe32(FuzzBytes& bytes, std::size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = BYTE(value >> (8 * i));
}

// The container of an enciphered stream, as the outside tool frames it.
FuzzBytes Frame(const FuzzBytes& stream, DWORD expanded)
{
    const DWORD length = DWORD(stream.size());
    const DWORD blocks = (length + 7) / 8;
    FuzzBytes file(kContainerHeaderBytes + 8 * std::size_t(blocks), 0);
    PutLe32(file, 0, length);
    PutLe32(file, 4, expanded);
    DWORD key[4];
    GetContainerKeyWords(key);
    key[3] = kKeyWord;
    for (DWORD b = 0; b < blocks; ++b) {
        BYTE plainBytes[8] = {};
        for (DWORD i = 0; i < 8 && b * 8 + i < length; ++i)
            plainBytes[i] = stream[b * 8 + i];
        DWORD plain[2], cipher[2];
        std::memcpy(plain, plainBytes, 8); // little-endian words
        TeaEncrypt(plain, cipher, key);
        key[0] ^= plain[0];
        PutLe32(file, kContainerHeaderBytes + 8 * b, cipher[0]);
        PutLe32(file, kContainerHeaderBytes + 8 * b + 4, cipher[1]);
    }
    PutLe32(file, 8, Crc32Update(file.data(), DWORD(file.size())));
    return file;
}

FuzzBytes Compressed(const std::string& text)
{
    uLongf size = compressBound(uLong(text.size()));
    FuzzBytes out(size);
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()));
    out.resize(size);
    return out;
}

bool Read(const FuzzBytes& file, COwnedBlock& block)
{
    const std::string path = FuzzTempFolder() + "/container.bin";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    bool read = false;
    FuzzGuard("reading the container", [&] { read = block.ReadEncipheredContainer(path.c_str(), kKeyWord); });
    return read;
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    const std::string text = "Champion Blue Moon of Quenmar\r\nBest in Show, 2019\r\n";
    seeds.push_back({"text", FuzzBytes{'Z'}});
    seeds.back().bytes.insert(seeds.back().bytes.end(), text.begin(), text.end());
    FuzzBytes file = Frame(Compressed(text), DWORD(text.size()));
    file.insert(file.begin(), 'F');
    seeds.push_back({"container", file});
    FuzzBytes stream = Compressed(text);
    FuzzBytes e = {'E', BYTE(text.size()), 0, 0, 0};
    e.insert(e.end(), stream.begin(), stream.end());
    seeds.push_back({"stream", e});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size == 0)
        return 0;
    FuzzInput in(data + 1, size - 1);
    COwnedBlock block;
    switch (data[0]) {
    case 'F': {
        FuzzBytes file(data + 1, data + size);
        if (!Read(file, block) && file.size() >= kContainerHeaderBytes) {
            // The CRC fixed up, so that the fuzzer reaches the decipher and the inflater.
            PutLe32(file, 8, 0);
            PutLe32(file, 8, Crc32Update(file.data(), DWORD(file.size())));
            Read(file, block);
        }
        break;
    }
    case 'E': {
        const DWORD expanded = in.Number(0xFFFFFFFFu);
        const std::string rest = in.Rest();
        const FuzzBytes stream(rest.begin(), rest.end());
        const bool read = Read(Frame(stream, expanded), block);
        if (read && block.m_nSize != expanded)
            FuzzFault("a container read to another length than it states");
        break;
    }
    case 'Z': {
        const std::string text = in.Rest();
        if (!Read(Frame(Compressed(text), DWORD(text.size())), block) || block.m_nSize != text.size() ||
            (!text.empty() && std::memcmp(block.m_pData, text.data(), text.size()) != 0))
            FuzzFault("a sound container does not read back as its text");
        break;
    }
    default: break;
    }
    return 0;
}
