#include "core/crypto/checksums.h"
#include "core/crypto/owned_block.h"
#include "tests/core/archive_bytes.h"
#include "tests/core/enciphered_container_maker.h"
// After the file headers: the registry's result codes are guarded macros, the system
// header's are constants.
#include "platform/files/registry.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using containertest::MakeContainer;
using containertest::PutLe32;

std::string TempPath(const char* name)
{
    const char* root = std::getenv("VELLORY_TEST_TMP");
    return std::string(root ? root : "/tmp") + "/" + name;
}

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace

TEST(OwnedBlock, SetSizeGrowsExactlyAndNeverShrinks)
{
    COwnedBlock b;
    b.SetSize(10);
    EXPECT_EQ(b.m_nCapacity, 10u);
    b.SetSize(4);
    EXPECT_EQ(b.m_nSize, 4u);
    EXPECT_EQ(b.m_nCapacity, 10u);
    COwnedBlock copy(b);
    EXPECT_EQ(copy.m_nCapacity, 4u);
}

TEST(OwnedBlock, LoadFile)
{
    const std::string path = TempPath("owned_block_load.bin");
    WriteFile(path, {1, 2, 3});
    COwnedBlock b;
    EXPECT_TRUE(b.LoadFile(path.c_str()));
    EXPECT_EQ(b.m_nSize, 3u);
    EXPECT_EQ(b.m_pData[2], 3);
    EXPECT_FALSE(b.LoadFile(TempPath("no_such_file.bin").c_str()));
    EXPECT_EQ(b.m_pData, nullptr);
    EXPECT_EQ(b.m_nSize, 0u);
}

TEST(OwnedBlock, ConvertCrLfToLf)
{
    struct Case {
        std::string in, out;
        bool converted;
    };
    for (const Case& c : {Case{"a\r\nb", "a\nb", true}, Case{"\r\r\n", "\r\n", true}, Case{"a\rb\n", "a\rb\n", false},
                          Case{"end\r\n", "end\n", true}}) {
        COwnedBlock b;
        b.SetSize(DWORD(c.in.size()));
        std::memcpy(b.m_pData, c.in.data(), c.in.size());
        EXPECT_EQ(b.ConvertCrLfToLf(), c.converted);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(b.m_pData), b.m_nSize), c.out);
    }
    COwnedBlock empty;
    EXPECT_FALSE(empty.ConvertCrLfToLf());
}

TEST(OwnedBlock, SavedFormRoundTripAndErrors)
{
    COwnedBlock b;
    b.SetSize(5);
    std::memcpy(b.m_pData, "hello", 5);
    std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { b.Serialize(ar); });
    ASSERT_EQ(bytes.size(), 10u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 5);
    COwnedBlock back;
    LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back.m_pData), back.m_nSize), "hello");

    std::vector<BYTE> bad = bytes;
    bad[0] = 2;
    EXPECT_THROW(LoadFromBytes(bad, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException);
    bad = bytes;
    PutDwordLe(bad, 1, 0xFFFFFF00u);
    EXPECT_THROW(LoadFromBytes(bad, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException);
}

TEST(EncipheredContainer, ReadsOneMadeHere)
{
    const std::string text = "[Genes]\r\nB: Black, brown\r\n" + std::string(500, 'x');
    const std::string path = TempPath("container.gen");
    WriteFile(path, MakeContainer(text, 0x1234));
    COwnedBlock b;
    ASSERT_TRUE(b.ReadEncipheredContainer(path.c_str(), 0x1234));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b.m_pData), b.m_nSize), text);
    // Another caller word is another key: decompression fails and the block stays.
    COwnedBlock other;
    other.SetSize(3);
    EXPECT_FALSE(other.ReadEncipheredContainer(path.c_str(), 0x4321));
    EXPECT_EQ(other.m_nSize, 3u);
}

TEST(EncipheredContainer, RefusesDamagedFiles)
{
    const std::vector<BYTE> good = MakeContainer("some text to pack", 7);
    const std::string path = TempPath("damaged.gen");
    COwnedBlock b;
    auto refused = [&](const std::vector<BYTE>& bytes) {
        WriteFile(path, bytes);
        return !b.ReadEncipheredContainer(path.c_str(), 7);
    };
    EXPECT_FALSE(refused(good));
    EXPECT_TRUE(refused(std::vector<BYTE>(good.begin(), good.begin() + 11)));
    std::vector<BYTE> odd = good;
    odd.push_back(0); // payload not a multiple of 8
    EXPECT_TRUE(refused(odd));
    std::vector<BYTE> crc = good;
    crc[8] ^= 1;
    EXPECT_TRUE(refused(crc));
    // An empty container passes the checks but zlib refuses empty input.
    std::vector<BYTE> empty(12, 0);
    PutLe32(empty, 8, Crc32Update(empty.data(), 12));
    EXPECT_TRUE(refused(empty));
    // An expanded size no deflate stream of this length can give is refused before any
    // allocation, even with a correct CRC.
    std::vector<BYTE> huge = good;
    PutLe32(huge, 8, 0);
    PutLe32(huge, 4, 0xFFFFFFF0u);
    PutLe32(huge, 8, Crc32Update(huge.data(), DWORD(huge.size())));
    EXPECT_TRUE(refused(huge));
}

// A container whose header declares another expanded size, with its CRC made again.
std::vector<BYTE> Redeclared(std::vector<BYTE> file, DWORD expanded)
{
    PutLe32(file, 4, expanded);
    PutLe32(file, 8, 0);
    PutLe32(file, 8, Crc32Update(file.data(), DWORD(file.size())));
    return file;
}

// Varied text that deflate packs to a fraction of its size.
std::string LongText(std::size_t size)
{
    std::string text;
    for (unsigned i = 0; text.size() < size; ++i)
        text += "Line " + std::to_string(i * 7919u % 100003u) + ": dam, sire, litter\r\n";
    text.resize(size);
    return text;
}

// The process's largest address space so far, in kB.
long PeakVirtualKb()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmPeak:", 7) == 0)
            kb = std::strtol(line + 7, nullptr, 10);
    std::fclose(f);
    return kb;
}

TEST(EncipheredContainer, ALargeContentGrowsToItsExactSize)
{
    const std::string text = LongText(1'000'003); // many times the first room
    const std::string path = TempPath("large.gen");
    const std::vector<BYTE> file = MakeContainer(text, 5);
    WriteFile(path, file);
    COwnedBlock b;
    ASSERT_TRUE(b.ReadEncipheredContainer(path.c_str(), 5));
    ASSERT_EQ(b.m_nSize, text.size());
    EXPECT_EQ(std::memcmp(b.m_pData, text.data(), text.size()), 0);

    // One byte more or less than the stream gives is damage, and the block stays as it was.
    for (DWORD declared : {DWORD(text.size() - 1), DWORD(text.size() + 1)}) {
        WriteFile(path, Redeclared(file, declared));
        EXPECT_FALSE(b.ReadEncipheredContainer(path.c_str(), 5)) << declared;
        EXPECT_EQ(b.m_nSize, text.size());
    }
    // The same at the first room's edge, where the room first grows.
    const std::string edge = LongText(64 * 1024);
    const std::vector<BYTE> edgeFile = MakeContainer(edge, 5);
    WriteFile(path, edgeFile);
    ASSERT_TRUE(b.ReadEncipheredContainer(path.c_str(), 5));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b.m_pData), b.m_nSize), edge);
    for (DWORD declared : {DWORD(edge.size() - 1), DWORD(edge.size() + 1)}) {
        WriteFile(path, Redeclared(edgeFile, declared));
        EXPECT_FALSE(b.ReadEncipheredContainer(path.c_str(), 5)) << declared;
    }
}

// A damaged header may declare up to 1,032 times the payload; the room grows with what the
// stream really gives instead of being taken whole before inflating.
TEST(EncipheredContainer, TheDeclaredSizeIsNotReservedBeforeInflating)
{
    // About a megabyte that deflate cannot shrink, declared as a gigabyte.
    std::string noise(1 << 20, '\0');
    DWORD x = 2463534242u;
    for (char& c : noise) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        c = char(x);
    }
    std::vector<BYTE> file = MakeContainer(noise, 9);
    const DWORD enciphered = DWORD(file[0]) | DWORD(file[1]) << 8 | DWORD(file[2]) << 16 | DWORD(file[3]) << 24;
    file = Redeclared(file, enciphered * kMaxInflateRatio);
    const std::string path = TempPath("overdeclared.gen");
    WriteFile(path, file);
    const long before = PeakVirtualKb();
    ASSERT_GT(before, 0);
    COwnedBlock b;
    EXPECT_FALSE(b.ReadEncipheredContainer(path.c_str(), 9));
    EXPECT_LT(PeakVirtualKb() - before, 256 * 1024); // far below the gigabyte declared
}

TEST(EncipheredContainer, KeyWordsComeFromTheSetting)
{
    DWORD defaults[3];
    GetContainerKeyWords(defaults);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Quenmar\\Vellory\\Config", &key), ERROR_SUCCESS);
    const BYTE words[12] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    ASSERT_EQ(RegSetValueEx(key, "ContainerKeyWords", 0, REG_BINARY, words, sizeof words), ERROR_SUCCESS);
    DWORD fromSetting[3];
    GetContainerKeyWords(fromSetting);
    EXPECT_EQ(fromSetting[0], 1u);
    EXPECT_EQ(fromSetting[2], 3u);
    RegDeleteValue(key, "ContainerKeyWords");
    RegCloseKey(key);
    DWORD again[3];
    GetContainerKeyWords(again);
    EXPECT_EQ(again[0], defaults[0]);
}
