// The bytes the GEDCOM reader keeps between its passes: read back in the order written, as
// often as rewound, whatever the sizes of the writes and reads against the pages; past a
// few pages they wait in a temporary file that no name in the folder shows. A read never
// passes the end; a disk that fills keeps the rest in memory; a page that cannot be read
// back ends the reading.
#include "exchange/import/gedcom/gedcom_spool.h"

#include "core/files/text_files.h"
#include "tests/support/failing_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPage = CGedcomSpool::kPageBytes;

void MakeTemporaryFolder()
{
    if (TempFilesFolder().IsEmpty()) {
        GetTempFilesFolder();
        std::atexit(FreeTempFileTable);
    }
}

// Writes of every size that matters against the pages: none, one byte, one that ends a
// page exactly, ones that run over a page end, and ones of several pages; 48 rounds of
// them pass the pages held in memory several times over. Each byte tells where it lies.
std::vector<std::string> Writes()
{
    const std::vector<std::size_t> sizes = {0, 1, kPage - 1, 2, kPage + 3, 7, 3 * kPage, 4096};
    std::vector<std::string> writes;
    std::size_t at = 0;
    for (int round = 0; round < 12; ++round)
        for (const std::size_t size : sizes) {
            std::string bytes(size, '\0');
            for (char& c : bytes)
                c = char((at++ * 131) >> 3);
            writes.push_back(bytes);
        }
    return writes;
}

void WriteAll(CGedcomSpool& spool, const std::vector<std::string>& writes)
{
    for (const std::string& bytes : writes)
        spool.Write(bytes.data(), bytes.size());
}

// Reads the writes back in reads of other sizes (a fixed step that never meets the writes'
// ends); how many bytes read back as written, in order, before the first that did not.
std::size_t ReadBack(CGedcomSpool& spool, const std::vector<std::string>& writes)
{
    std::string all;
    for (const std::string& bytes : writes)
        all += bytes;
    std::size_t at = 0;
    std::string got;
    while (at < all.size()) {
        const std::size_t step = std::min<std::size_t>(all.size() - at, 5000 + at % 70001);
        got.assign(step, '\0');
        if (!spool.Read(got.data(), step))
            break;
        if (got != all.substr(at, step))
            return at;
        at += step;
    }
    return at;
}

std::size_t TotalBytes(const std::vector<std::string>& writes)
{
    std::size_t total = 0;
    for (const std::string& bytes : writes)
        total += bytes.size();
    return total;
}

// With the folder of temporary files, all but the last pages wait in a file the folder
// shows no name of, memory holding no more than the pages not yet sent and the page being
// read; the bytes read back as written, and again after a rewind. Without a file they all
// stay in memory and read back the same.
TEST(GedcomSpool, BytesReadBackAsWrittenFromFileOrMemory)
{
    MakeTemporaryFolder();
    const std::vector<std::string> writes = Writes();
    const std::size_t total = TotalBytes(writes);
    {
        CGedcomSpool spool;
        WriteAll(spool, writes);
        EXPECT_GT(spool.PagesOnFile(), 2 * CGedcomSpool::kPagesHeld);
        EXPECT_LE(spool.PagesInMemory(), CGedcomSpool::kPagesHeld + 1);
        for (const auto& item : fs::directory_iterator(TempFilesFolder().GetString()))
            EXPECT_NE(item.path().extension(), ".ged") << "the folder shows " << item.path();
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(spool.Remaining(), total);
            EXPECT_EQ(ReadBack(spool, writes), total) << "pass " << pass;
            EXPECT_LE(spool.PagesInMemory(), CGedcomSpool::kPagesHeld + 1);
            EXPECT_FALSE(spool.ReadFailed());
            spool.RewindReading();
        }
    }
    CGedcomSpool inMemory([] { return std::unique_ptr<CFile>(); });
    WriteAll(inMemory, writes);
    EXPECT_EQ(inMemory.PagesOnFile(), 0u);
    EXPECT_EQ(inMemory.PagesInMemory(), (total + kPage - 1) / kPage);
    EXPECT_EQ(ReadBack(inMemory, writes), total);
}

// A read of more than remains reads nothing and leaves the place where it was: the bytes
// that do remain are still read.
TEST(GedcomSpool, AReadPastTheEndReadsNothing)
{
    CGedcomSpool spool([] { return std::unique_ptr<CFile>(); });
    spool.Write("Bruno", 5);
    char got[8] = {};
    ASSERT_TRUE(spool.Read(got, 2));
    EXPECT_FALSE(spool.Read(got, 4));
    EXPECT_EQ(spool.Remaining(), 3u);
    ASSERT_TRUE(spool.Read(got, 3));
    EXPECT_EQ(std::string(got, 3), "uno");
    EXPECT_FALSE(spool.Read(got, 1));
    EXPECT_FALSE(spool.ReadFailed());
    EXPECT_TRUE(spool.Read(got, 0));
}

// A disk that fills after three pages: those three wait in the file, every later page stays
// in memory, and all read back as written.
TEST(GedcomSpool, PagesTheFileCannotTakeStayInMemory)
{
    MakeTemporaryFolder();
    const std::vector<std::string> writes = Writes();
    CGedcomSpool spool([] { return std::make_unique<CFailingFile>(3, 1000, kPage); });
    WriteAll(spool, writes);
    EXPECT_EQ(spool.PagesOnFile(), 3u);
    EXPECT_EQ(ReadBack(spool, writes), TotalBytes(writes));
    EXPECT_FALSE(spool.ReadFailed());
}

// A page that cannot be read back: the bytes before it read as written, then the reading
// stops and says so; a read that the page cuts reads nothing, and nothing after it reads.
TEST(GedcomSpool, APageThatCannotBeReadBackEndsTheReading)
{
    MakeTemporaryFolder();
    const std::vector<std::string> writes = Writes();
    CGedcomSpool spool([] { return std::make_unique<CFailingFile>(1000, 5, kPage); });
    WriteAll(spool, writes);
    ASSERT_GT(spool.PagesOnFile(), 5u);
    const std::size_t read = ReadBack(spool, writes);
    EXPECT_TRUE(spool.ReadFailed());
    EXPECT_LE(read, 5 * kPage);
    EXPECT_GT(read, 5 * kPage - 80000);
    char byte = 0;
    EXPECT_FALSE(spool.Read(&byte, 1));
    // Read again from the start, the pages before it still read.
    spool.RewindReading();
    std::string first(4 * kPage, '\0');
    EXPECT_TRUE(spool.Read(first.data(), first.size()));
    EXPECT_FALSE(spool.Read(first.data(), 2 * kPage));
}

} // namespace
