// Parts of a saved file that a load leaves in the file until they are first needed: a
// large paged array and a byte buffer read through a file of the disk come back with
// their count at once and their bytes on first use, checked then against the saved sum;
// a file replaced by rename keeps giving the bytes that were opened; a memory file, or a
// part inside an enclosing checksum block, is read at once as before.
#include "core/containers/paged_array.h"
#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "core/storage/deferred_bytes.h"
#include "core/text/byte_buffer.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr DWORD kItems = 3000;

fs::path Folder()
{
    const fs::path folder = fs::path(std::getenv("VELLORY_TEST_TMP")) / "deferred-load";
    fs::create_directories(folder);
    return folder;
}

// An array of kItems 4-byte items, item i holding i * 7 + first.
void Fill(CPagedArray& a, DWORD first)
{
    a.SetSize(4, kItems, 4096, TRUE);
    for (DWORD i = 0; i < kItems; ++i) {
        const DWORD v = i * 7 + first;
        std::memcpy(a.ElementAt(i), &v, 4);
    }
}

DWORD Item(const CPagedArray& a, DWORD i)
{
    DWORD v = 0;
    std::memcpy(&v, a.ElementAt(i), 4);
    return v;
}

// The array saved into a file of the disk after a byte of its own, as a database file
// holds it among other parts.
void SaveFile(const fs::path& path, CPagedArray& a)
{
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    CArchive ar(&file, CArchive::store);
    ArchiveChecksum checksum(ar);
    ar << BYTE(0x5A);
    a.Serialize(ar);
    ar << BYTE(0xA5);
    ar.Close();
}

// Loads from the file through the archive as a database opens, checking the parts after it.
void LoadFile(const fs::path& path, CPagedArray& a, const std::function<void(CArchive&)>& around = {})
{
    CFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    ArchiveChecksum checksum(ar);
    BYTE first = 0, last = 0;
    ar >> first;
    if (around)
        around(ar);
    else
        a.Serialize(ar);
    ar >> last;
    EXPECT_EQ(first, 0x5A);
    EXPECT_EQ(last, 0xA5);
}

} // namespace

TEST(DeferredLoad, AnArrayOfAFileComesBackOnFirstUseAndOutlivesTheFileBeingReplaced)
{
    const fs::path path = Folder() / "array.bin";
    CPagedArray saved;
    Fill(saved, 11);
    SaveFile(path, saved);

    CPagedArray loaded;
    loaded.m_bLoadWhenNeeded = TRUE;
    LoadFile(path, loaded);
    EXPECT_TRUE(loaded.IsWaitingInFile());
    EXPECT_EQ(loaded.GetCount(), kItems);
    EXPECT_EQ(loaded.GetItemsPerBlock(), 1024u);

    // A save puts a new file in the old one's place by rename.
    CPagedArray other;
    Fill(other, 99);
    SaveFile(Folder() / "array.new", other);
    fs::rename(Folder() / "array.new", path);

    EXPECT_EQ(Item(loaded, 0), 11u);
    EXPECT_FALSE(loaded.IsWaitingInFile());
    for (DWORD i = 0; i < kItems; i += 97)
        EXPECT_EQ(Item(loaded, i), i * 7 + 11) << i;
    EXPECT_EQ(Item(loaded, kItems - 1), (kItems - 1) * 7 + 11);
}

TEST(DeferredLoad, DamageInTheFileIsFoundOnFirstUseAndLeavesTheArrayEmpty)
{
    const fs::path path = Folder() / "damaged.bin";
    CPagedArray saved;
    Fill(saved, 5);
    SaveFile(path, saved);
    CPagedArray loaded;
    loaded.m_bLoadWhenNeeded = TRUE;
    LoadFile(path, loaded);
    ASSERT_TRUE(loaded.IsWaitingInFile());
    {
        // One byte of the items changes in the file itself, after it was opened.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(1500);
        f.put(char(0x33));
    }
    try {
        Item(loaded, 0);
        ADD_FAILURE() << "the damage went unnoticed";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8014);
        EXPECT_EQ(e.m_nSubCode, 5);
    }
    EXPECT_FALSE(loaded.IsWaitingInFile());
    EXPECT_EQ(loaded.GetCount(), 0u);
    EXPECT_EQ(loaded.ElementAt(0), nullptr);
}

TEST(DeferredLoad, EmptiedBeforeUseItsItemsAreNeverRead)
{
    const fs::path path = Folder() / "emptied.bin";
    CPagedArray saved;
    Fill(saved, 1);
    SaveFile(path, saved);
    CPagedArray loaded;
    loaded.m_bLoadWhenNeeded = TRUE;
    LoadFile(path, loaded);
    fs::remove(path);
    loaded.SetSize(4, 0, 4096, TRUE);
    EXPECT_FALSE(loaded.IsWaitingInFile());
    EXPECT_EQ(loaded.GetCount(), 0u);
    loaded.SetSize(4, 2, 4096, TRUE);
    EXPECT_EQ(Item(loaded, 1), 0u);
}

TEST(DeferredLoad, MemoryFilesAndEnclosedBlocksAreReadAtOnce)
{
    CPagedArray saved;
    Fill(saved, 3);
    {
        // A memory file has nothing to read later from.
        const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { saved.Serialize(ar); });
        CPagedArray loaded;
        loaded.m_bLoadWhenNeeded = TRUE;
        LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_FALSE(loaded.IsWaitingInFile());
        EXPECT_EQ(Item(loaded, 2999), 2999u * 7 + 3);
    }
    {
        // Inside a block of its caller the items decide that block's sum too.
        const fs::path path = Folder() / "enclosed.bin";
        {
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
            CArchive ar(&file, CArchive::store);
            ArchiveChecksum checksum(ar);
            ar << BYTE(0x5A);
            BeginChecksumBlock(ar);
            saved.Serialize(ar);
            EndChecksumBlockAndCheck(ar, 9999, 1);
            ar << BYTE(0xA5);
            ar.Close();
        }
        CPagedArray loaded;
        loaded.m_bLoadWhenNeeded = TRUE;
        LoadFile(path, loaded, [&](CArchive& ar) {
            BeginChecksumBlock(ar);
            loaded.Serialize(ar);
            EndChecksumBlockAndCheck(ar, 9999, 1);
        });
        EXPECT_FALSE(loaded.IsWaitingInFile());
        EXPECT_EQ(Item(loaded, 1000), 1000u * 7 + 3);
    }
}

TEST(DeferredLoad, AByteBufferOfAFileIsReadOnFirstUse)
{
    const fs::path path = Folder() / "buffer.bin";
    CGrowBuffer saved;
    saved.Reserve(5000);
    for (DWORD i = 0; i < 5000; ++i)
        saved.m_pData[i] = BYTE(i * 13);
    saved.m_nLength = 5000;
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::store);
        ArchiveChecksum checksum(ar);
        saved.Serialize(ar);
        ar << BYTE(0xA5);
        ar.Close();
    }
    CFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    ArchiveChecksum checksum(ar);
    CGrowBuffer loaded;
    CDeferredBytes deferred;
    EXPECT_TRUE(loaded.SerializeOrDefer(ar, &deferred));
    BYTE last = 0;
    ar >> last;
    EXPECT_EQ(last, 0xA5);
    EXPECT_EQ(loaded.m_nLength, 0u);
    EXPECT_EQ(deferred.length, 5000u);
    loaded.LoadDeferred(deferred);
    ASSERT_EQ(loaded.m_nLength, 5000u);
    EXPECT_EQ(std::memcmp(loaded.m_pData, saved.m_pData, 5000), 0);
    EXPECT_FALSE(deferred.IsPending());
}
