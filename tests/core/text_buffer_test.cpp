/*
 * Pins down when the text and byte buffers move between their inline store and the heap, and the
 * exact capacity each growth step gives. The tests read the buffers' public length, capacity and
 * pointer members directly, so a change of growth policy shows up here even when the text
 * survives. The allocation helpers beneath are tested for zero sizes, for partial copies and for
 * failure, where the old block has to outlive the exception.
 */
#include "core/text/byte_buffer.h"
#include "core/text/memory.h"
#include "core/text/text_buffer.h"
#include "platform/base/exceptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#ifdef __SANITIZE_ADDRESS__
// The allocation failure tests need malloc to answer null rather than abort the run.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {
std::string Fill(int n, char c = 'x') { return std::string(static_cast<std::size_t>(n), c); }

// SetLength may move the text to another store, so the character is written through the pointer it
// returns and at the length read beforehand.
template <typename Buffer> void AppendChar(Buffer& buffer, char c)
{
    int old = buffer.m_nLength;
    char* p = buffer.SetLength(old + 1);
    p[old] = c;
}
} // namespace

TEST(TextBufferTest, StaysInlineUpToItsLimitAndMovesBackWhenItShrinks)
{
    CTextBuffer buffer;
    EXPECT_EQ(buffer.m_nLength, 0);
    EXPECT_EQ(buffer.m_nCapacity, 100);
    EXPECT_STREQ(buffer.GetText(), "");

    // Capacity counts characters without the terminator: exactly 100 still fit inline.
    buffer.Assign(Fill(100).c_str());
    EXPECT_EQ(buffer.m_pHeap, nullptr);
    EXPECT_EQ(buffer.GetText(), buffer.m_szInline);

    // Character 101 forces the move, and the new block is sized at twice the new length, 2 * 101 =
    // 202.
    AppendChar(buffer, 'y');
    EXPECT_EQ(buffer.m_nLength, 101);
    EXPECT_EQ(buffer.m_nCapacity, 202);
    ASSERT_NE(buffer.m_pHeap, nullptr);
    EXPECT_EQ(buffer.GetText(), buffer.m_pHeap);
    EXPECT_EQ(std::string(buffer.GetText()), Fill(100) + "y");

    // Going back to the inline limit gives the heap block up, so a pointer taken from GetText
    // before this call must not be used after it.
    buffer.SetLength(100);
    EXPECT_EQ(buffer.m_pHeap, nullptr);
    EXPECT_EQ(buffer.m_nCapacity, 100);
    EXPECT_EQ(std::string(buffer.GetText()), Fill(100));
}

TEST(TextBufferTest, LargeBufferRegrowsToAtLeastTenThousand)
{
    CLargeTextBuffer buffer;
    EXPECT_EQ(buffer.m_nCapacity, 2000);
    buffer.SetLength(2001);
    EXPECT_EQ(buffer.m_nCapacity, 4002);
    // This growth starts from a heap block, where a floor applies: 2 * 4003 = 8006 is below 10000,
    // so 10000 is taken. The first move above had no floor and gave 4002.
    buffer.SetLength(4003);
    EXPECT_EQ(buffer.m_nCapacity, 10000);
    char* before = buffer.m_pHeap;
    // 6000 is over the inline limit and within the capacity, so the same block stays in use.
    buffer.SetLength(6000);
    EXPECT_EQ(buffer.m_nCapacity, 10000);
    EXPECT_EQ(buffer.m_pHeap, before);
    // Twice 10001 is above the floor, so doubling decides again.
    buffer.SetLength(10001);
    EXPECT_EQ(buffer.m_nCapacity, 20002);
    EXPECT_EQ(buffer.GetText()[10001], 0);
}

TEST(TextBufferTest, SmallBufferRegrowsToTwiceTheLength)
{
    CTextBuffer buffer;
    buffer.SetLength(101);
    // 203 is one more than the 202 the first step gave. This buffer has no floor, so the result is
    // plainly 2 * 203.
    buffer.SetLength(203);
    EXPECT_EQ(buffer.m_nCapacity, 406);
}

TEST(TextBufferTest, AppendingKeepsTheTextAcrossTheMoveToTheHeap)
{
    CLargeTextBuffer buffer;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        char piece[2] = {static_cast<char>('a' + i % 26), 0};
        buffer.Append(piece);
        expected += piece;
    }
    EXPECT_EQ(std::string(buffer.GetText()), expected);
    EXPECT_EQ(buffer.m_nLength, 5000);
}

TEST(TextBufferTest, AppendingNothingChangesNothing)
{
    CTextBuffer buffer;
    buffer.Assign("abc");
    // Null counts as an empty text here, and neither may trigger a growth step.
    buffer.AppendText(nullptr);
    buffer.AppendText("");
    EXPECT_EQ(buffer.m_nLength, 3);
    EXPECT_EQ(buffer.m_nCapacity, 100);
    CLargeTextBuffer large;
    large.Append(nullptr);
    large.Append("");
    EXPECT_EQ(large.m_nLength, 0);
    EXPECT_EQ(large.m_nCapacity, 2000);
}

TEST(TextBufferTest, AssignReleasesTheHeapAndSizesByTheText)
{
    CTextBuffer buffer;
    buffer.Assign(Fill(150).c_str());
    EXPECT_EQ(buffer.m_nCapacity, 300);
    EXPECT_EQ(std::string(buffer.GetText()), Fill(150));

    buffer.Assign(nullptr);
    EXPECT_EQ(buffer.m_nLength, 0);
    EXPECT_EQ(buffer.m_nCapacity, 100);
    EXPECT_EQ(buffer.m_pHeap, nullptr);

    // The 400 characters put the text on the heap first, so that the empty assignment has a block
    // to release.
    buffer.Assign(Fill(400).c_str());
    buffer.Assign("");
    EXPECT_EQ(buffer.m_pHeap, nullptr);
    EXPECT_STREQ(buffer.GetText(), "");

    buffer.AssignString(CString("hello"));
    EXPECT_STREQ(buffer.GetText(), "hello");

    CLargeTextBuffer large;
    large.Assign(Fill(3000).c_str());
    // Assigning counts as a first move from the inline store: 2 * 3000, without the floor of
    // 10000.
    EXPECT_EQ(large.m_nCapacity, 6000);
    large.Assign(nullptr);
    EXPECT_EQ(large.m_nCapacity, 2000);
}

TEST(TextBufferTest, AppendingItsOwnTextIsSafe)
{
    CTextBuffer buffer;
    buffer.Assign(Fill(80, 'q').c_str());
    buffer.AppendText(buffer.GetText()); // moves to the heap while reading from the inline store
    EXPECT_EQ(std::string(buffer.GetText()), Fill(160, 'q'));
    // The source lies inside the heap block that the assignment replaces, so the last 160 - 150 =
    // 10 characters have to be copied before that block goes.
    buffer.Assign(buffer.GetText() + 150);
    EXPECT_EQ(std::string(buffer.GetText()), Fill(10, 'q'));
}

TEST(TextBufferTest, FillFormOfTheLargeBuffer)
{
    // Filling with the zero character gives an empty text, whatever the count.
    CLargeTextBuffer empty('\0', 50);
    EXPECT_EQ(empty.m_nLength, 0);
    EXPECT_EQ(empty.m_nCapacity, 2000);

    CLargeTextBuffer one('a', 1);
    EXPECT_STREQ(one.GetText(), "a");

    CLargeTextBuffer many('z', 2500);
    EXPECT_EQ(many.m_nCapacity, 5000);
    EXPECT_EQ(std::string(many.GetText()), Fill(2500, 'z'));
}

TEST(AllocationTest, ZeroSizesGiveNullAndReallocToZeroFrees)
{
    EXPECT_EQ(AllocOrThrow(0), nullptr);
    EXPECT_EQ(AllocZeroedOrThrow(0), nullptr);
    void* block = AllocOrThrow(16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(ReallocOrThrow(block, 0), nullptr); // the sanitizer build proves the free
    EXPECT_EQ(ReallocOrThrow(nullptr, 0), nullptr);

    unsigned char* zeroed = static_cast<unsigned char*>(AllocZeroedOrThrow(64));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(zeroed[i], 0);
    std::free(zeroed);

    const char source[] = "abcdef";
    // A copy length of -1 takes the whole block size, here six letters and the terminator.
    char* copy = static_cast<char*>(AllocCopyOrThrow(source, 7, -1));
    EXPECT_STREQ(copy, "abcdef");
    std::free(copy);
    // Eight bytes are allocated and three copied. No terminator is among them, so the result is
    // compared by length.
    copy = static_cast<char*>(AllocCopyOrThrow(source, 8, 3));
    EXPECT_EQ(std::string(copy, 3), "abc");
    std::free(copy);
}

TEST(AllocationTest, FailureRaisesTheMemoryExceptionAndKeepsTheOldBlock)
{
    // Half the address range is more than malloc can supply, so it answers null and the helper has
    // to throw.
    EXPECT_THROW(AllocOrThrow(static_cast<std::size_t>(-1) / 2), CMemoryException);
    char* block = static_cast<char*>(AllocOrThrow(4));
    std::memcpy(block, "abc", 4);
    // The throw comes before the assignment, so block still points to the old memory, which a
    // failed realloc leaves allocated and unchanged.
    EXPECT_THROW(block = static_cast<char*>(ReallocOrThrow(block, static_cast<std::size_t>(-1) / 2)), CMemoryException);
    EXPECT_STREQ(block, "abc");
    std::free(block);
}

// The argument is the room wanted beyond m_nLength. The cases fit one rule: grow by the largest of
// the room wanted, 128, and the present capacity capped at 65536.
TEST(GrowBufferTest, ReserveFollowsTheGrowthSteps)
{
    CGrowBuffer empty;
    EXPECT_EQ(empty.m_pData, nullptr);
    empty.Reserve(10);
    EXPECT_EQ(empty.m_nCapacity, 128u);

    CGrowBuffer doubling;
    doubling.Reserve(200);
    doubling.m_nLength = 200;
    ASSERT_EQ(doubling.m_nCapacity, 200u);
    // 250 bytes would do, but the capacity of 200 is doubled.
    doubling.Reserve(50);
    EXPECT_EQ(doubling.m_nCapacity, 400u);

    CGrowBuffer big;
    big.Reserve(100000);
    big.m_nLength = 100000;
    // Doubling stops at a step of 65536, so large buffers grow by a fixed amount.
    big.Reserve(10);
    EXPECT_EQ(big.m_nCapacity, 100000u + 65536u);

    CGrowBuffer exact;
    exact.Reserve(100000);
    exact.m_nLength = 100000;
    // The 70000 wanted exceed the 65536 step, so the block gets just what is needed.
    exact.Reserve(70000);
    EXPECT_EQ(exact.m_nCapacity, 170000u);
}

TEST(GrowBufferTest, ReserveKeepsTheBytes)
{
    CGrowBuffer buffer;
    for (int i = 0; i < 1000; ++i) {
        if (buffer.m_nLength + 1 > buffer.m_nCapacity)
            buffer.Reserve(1);
        buffer.m_pData[buffer.m_nLength++] = static_cast<BYTE>(i);
    }
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(buffer.m_pData[i], static_cast<BYTE>(i));
}

TEST(GrowBufferTest, CopyGetsAnExactBlockOfItsOwn)
{
    CGrowBuffer source;
    source.Reserve(16);
    std::memcpy(source.m_pData, "0123456789", 10);
    source.m_nLength = 10;
    CGrowBuffer copy(source);
    EXPECT_EQ(copy.m_nLength, 10u);
    // The copy is sized by the 10 bytes in use and not by the source's larger reserve.
    EXPECT_EQ(copy.m_nCapacity, 10u);
    EXPECT_NE(copy.m_pData, source.m_pData);
    EXPECT_EQ(std::memcmp(copy.m_pData, "0123456789", 10), 0);

    CGrowBuffer blockless;
    blockless.m_nLength = 0;
    CGrowBuffer copy2(blockless);
    EXPECT_EQ(copy2.m_pData, nullptr);
    EXPECT_EQ(copy2.m_nCapacity, 0u);
}

TEST(GrowBufferTest, ReplaceWordReadsWholeWordsOnly)
{
    CGrowBuffer buffer;
    buffer.Reserve(8);
    DWORD words[2] = {7, 7};
    std::memcpy(buffer.m_pData, words, 8);
    buffer.m_nLength = 7; // only the first word is whole
    // The second 7 has only three of its four bytes inside the length and must stay; the next call
    // therefore finds nothing.
    EXPECT_EQ(buffer.ReplaceWord(7, 9), 1);
    EXPECT_EQ(buffer.ReplaceWord(7, 9), 0);
    buffer.m_nLength = 8;
    EXPECT_EQ(buffer.ReplaceWord(7, 0), 1);
    DWORD after[2];
    std::memcpy(after, buffer.m_pData, 8);
    EXPECT_EQ(after[0], 9u);
    EXPECT_EQ(after[1], 0u);

    CGrowBuffer tiny;
    tiny.Reserve(3);
    std::memset(tiny.m_pData, 0, 3);
    tiny.m_nLength = 3;
    // Three zero bytes agree with the start of the word 0 but do not make a whole one.
    EXPECT_EQ(tiny.ReplaceWord(0, 1), 0);
}

TEST(GrowBufferTest, ReplaceWordChangesOnlyTheFirstMatch)
{
    CGrowBuffer buffer;
    buffer.Reserve(12);
    DWORD words[3] = {1, 5, 5};
    std::memcpy(buffer.m_pData, words, 12);
    buffer.m_nLength = 12;
    EXPECT_EQ(buffer.ReplaceWord(5, 6), 1);
    DWORD after[3];
    std::memcpy(after, buffer.m_pData, 12);
    EXPECT_EQ(after[1], 6u);
    EXPECT_EQ(after[2], 5u);
}

TEST(GrowBufferTest, CopyRangeAndTakeFrom)
{
    CGrowBuffer source;
    source.Reserve(10);
    std::memcpy(source.m_pData, "abcdefghij", 10);
    source.m_nLength = 10;

    CGrowBuffer destination;
    destination.Reserve(500);
    destination.m_nLength = 3;
    // Bytes 2 to 6 are copied. The destination's 500-byte block is replaced by one of the minimum
    // size, not reused.
    source.CopyRangeTo(destination, 2, 5);
    EXPECT_EQ(destination.m_nLength, 5u);
    EXPECT_EQ(destination.m_nCapacity, 128u);
    EXPECT_EQ(std::memcmp(destination.m_pData, "cdefg", 5), 0);

    // A start equal to the length is valid with a count of 0, and leaves the destination without a
    // block; 8 + 3 = 11 is past the 10 bytes and throws.
    source.CopyRangeTo(destination, 10, 0);
    EXPECT_EQ(destination.m_pData, nullptr);
    EXPECT_EQ(destination.m_nLength, 0u);
    EXPECT_THROW(source.CopyRangeTo(destination, 8, 3), CInvalidArgException);

    CGrowBuffer taker;
    taker.Reserve(4);
    BYTE* block = source.m_pData;
    // The block changes owner without a copy. The source must forget it, or both destructors would
    // free the same memory.
    taker.TakeFrom(source);
    EXPECT_EQ(taker.m_pData, block);
    EXPECT_EQ(taker.m_nLength, 10u);
    EXPECT_EQ(source.m_pData, nullptr);
    EXPECT_EQ(source.m_nLength, 0u);
    EXPECT_EQ(source.m_nCapacity, 0u);
}

TEST(InlineBufferTest, GrowsByFixedStepsKeepingTheBytes)
{
    CInlineBuffer buffer;
    EXPECT_EQ(buffer.m_nCapacity, 64);
    EXPECT_EQ(buffer.m_pData, buffer.m_inline);
    for (int i = 0; i < 1500; ++i) {
        // Grow moves the bytes, so it also has to re-aim m_pCursor at the same position in the new
        // block.
        if (buffer.m_nUsed == buffer.m_nCapacity)
            buffer.Grow();
        *buffer.m_pCursor++ = static_cast<BYTE>(i * 7);
        ++buffer.m_nUsed;
        // The steps are 64, then 64 + 1024 = 1088, then 2112; byte 64 is the first written after a
        // growth.
        int expected = i < 64 ? 64 : (i < 1088 ? 1088 : 2112);
        ASSERT_EQ(buffer.m_nCapacity, expected) << i;
    }
    EXPECT_EQ(buffer.m_pCursor, buffer.m_pData + buffer.m_nUsed);
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(buffer.m_pData[i], static_cast<BYTE>(i * 7));

    // Bit-writing state is dirtied by hand so that Reset has something to clear besides the
    // storage.
    buffer.m_nBitCount = 17;
    buffer.m_nBitPos = 3;
    buffer.m_byPending = 0x5A;
    buffer.Reset();
    EXPECT_EQ(buffer.m_nCapacity, 64);
    EXPECT_EQ(buffer.m_pData, buffer.m_inline);
    EXPECT_EQ(buffer.m_pCursor, buffer.m_inline);
    EXPECT_EQ(buffer.m_nUsed, 0);
    EXPECT_EQ(buffer.m_nBitCount, 0);
    EXPECT_EQ(buffer.m_nBitPos, 0);
    EXPECT_EQ(buffer.m_byPending, 0);
}
