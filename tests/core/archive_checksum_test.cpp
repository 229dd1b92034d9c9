/*
 * Checks the 16-bit checksum from its table upwards: single bytes, then runs of bytes, then blocks
 * on an archive. FoldByteInto serves as the reference for the bulk fold, so the fixed sums of the
 * worked examples support the run tests too. Most archive tests go through SaveToBytes and
 * LoadFromBytes, which attach the checksum that the free block functions need. A block is opened,
 * data is streamed, and closing it yields the sum of what was folded in between.
 */
#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Starts from 0, the sum of an empty block, and carries each result into the next step, so the
// order of the bytes matters.
WORD FoldAll(std::initializer_list<BYTE> bytes)
{
    WORD sum = 0;
    for (BYTE b : bytes)
        sum = ArchiveChecksum::FoldByteInto(sum, b);
    return sum;
}

} // namespace

TEST(ArchiveChecksumTable, EntriesDifferFromCrc16BeyondTheNibbles)
{
    const WORD* t = ArchiveChecksum::Table();
    EXPECT_EQ(t[0x00], 0x0000);
    EXPECT_EQ(t[0x01], 0x1189);
    EXPECT_EQ(t[0x0F], 0xF8F7);
    EXPECT_EQ(t[0x10], 0x1891);
    // 0x11 is 0x01 ^ 0x10, and its entry is likewise 0x1189 ^ 0x1891 = 0x0918. The loops below
    // check the same rule on a sample of pairs.
    EXPECT_EQ(t[0x11], 0x0918);
    EXPECT_EQ(t[0x80], 0xC488);
    EXPECT_EQ(t[0xFF], 0x7788);
    // Linear over XOR.
    for (int a = 0; a < 256; a += 7)
        for (int b = 0; b < 256; b += 11)
            ASSERT_EQ(t[a ^ b], t[a] ^ t[b]);
}

TEST(ArchiveChecksum, WorkedExamples)
{
    EXPECT_EQ(FoldAll({'a', 'b', 'c'}), 0xA837);
    // 0xFD07 as a value folds high byte first; as a run in stored (little-endian) order.
    EXPECT_EQ(FoldAll({0xFD, 0x07}), 0x07A8);
    EXPECT_EQ(FoldAll({0x07, 0xFD}), 0x4122);
}

// Runs fold several bytes at a time; every length and alignment, after any running sum,
// must give what the byte-by-byte step gives.
TEST(ArchiveChecksum, RunsOfEveryLengthFoldAsByteByByte)
{
    std::vector<BYTE> bytes(67);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    WORD seed = 0x5A3C;
    for (BYTE& b : bytes) {
        seed = WORD(seed * 25173u + 13849u);
        // Takes bits 7 to 14, because the lowest bits of such a generator repeat after a few
        // steps.
        b = BYTE(seed >> 7);
    }
    for (BYTE lead : {BYTE(0x00), BYTE(0x07), BYTE(0xFD)})
        for (std::size_t from = 0; from < 3; ++from)
            for (std::size_t count = 0; from + count <= bytes.size(); ++count) {
                // The lead byte gives the run a running sum to start from, so a bulk fold that
                // ignored the earlier sum would be caught.
                WORD expected = ArchiveChecksum::FoldByteInto(0, lead);
                for (std::size_t i = 0; i < count; ++i)
                    expected = ArchiveChecksum::FoldByteInto(expected, bytes[from + i]);
                ArchiveChecksum run;
                run.BeginBlock();
                run.FoldByte(lead);
                // With a count of 0 the sum must stay as the lead byte left it.
                run.FoldBytes(bytes.data() + from, UINT(count));
                ASSERT_EQ(run.EndBlock(), expected) << "lead " << int(lead) << " from " << from << " count " << count;
            }
    // The worked example as one run.
    ArchiveChecksum abc;
    // The count of 12 leaves out the literal's closing zero, which would otherwise change the sum.
    abc.BeginBlock();
    abc.FoldBytes(reinterpret_cast<const BYTE*>("abcabcabcabc"), 12);
    EXPECT_EQ(abc.EndBlock(), FoldAll({'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c'}));
}

TEST(ArchiveChecksum, ValuesFoldHighByteFirstAndRunsInStoredOrder)
{
    WORD asValue = 0, asRun = 0;
    SaveToBytes([&](CArchive& ar) {
        BeginChecksumBlock(ar);
        ar << WORD(0xFD07);
        asValue = EndChecksumBlock(ar);
        BeginChecksumBlock(ar);
        // These are the bytes that WORD(0xFD07) is stored as, yet the sums differ: what counts is
        // whether they were written as a value or as a run.
        const BYTE run[2] = {0x07, 0xFD};
        ar.Write(run, 2);
        asRun = EndChecksumBlock(ar);
    });
    EXPECT_EQ(asValue, 0x07A8);
    EXPECT_EQ(asRun, 0x4122);
}

TEST(ArchiveChecksum, NothingFoldsOutsideABlockAndAnEmptyBlockIsZero)
{
    // Starts non-zero so that the 0 expected below must come from EndChecksumBlock.
    WORD empty = 0xFFFF;
    std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) {
        ArchiveChecksum* checksum = ArchiveChecksum::Find(ar);
        // A failed ASSERT leaves only the lambda. The test itself goes on, and the size check
        // below then fails as well.
        ASSERT_NE(checksum, nullptr);
        ar << DWORD(0x12345678) << WORD(7);
        EXPECT_EQ(checksum->GetRunningSum(), 0);
        BeginChecksumBlock(ar);
        empty = EndChecksumBlock(ar);
        ar << empty;
    });
    EXPECT_EQ(empty, 0);
    // 4 + 2 + 2 bytes: opening and closing a block write nothing themselves, so the stored sum
    // sits at offset 6.
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes[6], 0);
    EXPECT_EQ(bytes[7], 0);
}

TEST(ArchiveChecksum, EnclosingBlockCoversNestedSumsNotNestedContents)
{
    WORD outer1 = 0, outer2 = 0;
    auto save = [](BYTE inner, WORD& outer) {
        return SaveToBytes([&](CArchive& ar) {
            BeginChecksumBlock(ar);
            ar << BYTE(1);
            BeginChecksumBlock(ar);
            ar << inner;
            // The returned inner sum is dropped, not written. Streaming it here would fold it into
            // the outer block, and the outer sums for 5 and 6 would no longer agree.
            EndChecksumBlock(ar);
            outer = EndChecksumBlock(ar);
        });
    };
    save(5, outer1);
    save(6, outer2);
    EXPECT_EQ(outer1, outer2);
}

TEST(ArchiveChecksum, TwentyBlocksNestAndTheTwentyFirstRaises)
{
    SaveToBytes([](CArchive& ar) {
        for (int i = 0; i < 20; ++i)
            BeginChecksumBlock(ar);
        EXPECT_EQ(ArchiveChecksum::Find(ar)->GetDepth(), 20);
        try {
            BeginChecksumBlock(ar);
            ADD_FAILURE() << "a 21st block opened";
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, kChecksumDepthErrorCode);
            EXPECT_EQ(e.m_nSubCode, kChecksumDepthErrorSubcode);
        }
        // Twenty closings must bring the depth back to 0, so the refused opening may not have
        // counted as a level.
        for (int i = 0; i < 20; ++i)
            EndChecksumBlock(ar);
        EXPECT_EQ(ArchiveChecksum::Find(ar)->GetDepth(), 0);
    });
}

TEST(ArchiveChecksum, BlockOperationsNeedAnAttachedChecksum)
{
    CMemFile file;
    // No ArchiveChecksum is attached to this archive. Opening a block then throws, while asking
    // whether one is open just answers no.
    CArchive ar(&file, CArchive::store);
    EXPECT_THROW(BeginChecksumBlock(ar), CArchiveException);
    EXPECT_FALSE(IsChecksumBlockOpen(ar));
    ar.Close();
}

TEST(ArchiveChecksum, StoredSumIsCheckedOnLoad)
{
    std::vector<BYTE> bytes = SaveToBytes([](CArchive& ar) {
        BeginChecksumBlock(ar);
        ar << DWORD(0xCAFEF00D) << CString("hello");
        // The same call serves both directions: on saving it stores the sum, on loading it
        // compares. The two numbers come back as the code and subcode of the exception.
        EndChecksumBlockAndCheck(ar, 8014, 5);
    });
    auto load = [](const std::vector<BYTE>& b) {
        LoadFromBytes(b, [](CArchive& ar) {
            DWORD d;
            CString s;
            BeginChecksumBlock(ar);
            ar >> d >> s;
            EndChecksumBlockAndCheck(ar, 8014, 5);
        });
    };
    EXPECT_NO_THROW(load(bytes));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::vector<BYTE> tampered = bytes;
        // Flips one bit in each byte in turn, the stored sum included. For the string's length
        // byte 5 becomes 4, so one letter fewer is read and the bytes taken for the sum are the
        // wrong ones.
        tampered[i] ^= 0x01;
        try {
            load(tampered);
            ADD_FAILURE() << "byte " << i << " changed without an error";
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, 8014);
            EXPECT_EQ(e.m_nSubCode, 5);
        } catch (CArchiveException&) {
        }
    }
}
