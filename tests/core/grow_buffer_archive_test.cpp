/*
 * Checks the form in which CGrowBuffer is saved to an archive and read back. SaveBuffer turns a
 * text into saved bytes, and the tests load these, intact or with one byte changed, into another
 * buffer. Loading replaces what the buffer held, and damage raises a CDatabaseException and leaves
 * it empty.
 */
#include "core/storage/database_exception.h"
#include "core/text/byte_buffer.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<BYTE> SaveBuffer(const char* text)
{
    CGrowBuffer b;
    const DWORD n = DWORD(std::strlen(text));
    // An empty text skips Reserve, so the buffer is saved in its initial state, without a block.
    if (n) {
        b.Reserve(n);
        std::memcpy(b.m_pData, text, n);
        b.m_nLength = n;
    }
    return SaveToBytes([&](CArchive& ar) { b.Serialize(ar); });
}

} // namespace

TEST(FlexBuffer, EmptyBufferForm)
{
    std::vector<BYTE> bytes = SaveBuffer("");
    const std::vector<BYTE> expected = {0x04, 0xFD, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
    CGrowBuffer back;
    LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.m_pData, nullptr);
    EXPECT_EQ(back.m_nLength, 0u);
}

TEST(FlexBuffer, RoundTripTakesExactCapacity)
{
    std::vector<BYTE> bytes = SaveBuffer("packed records");
    CGrowBuffer back;
    // The loaded buffer starts with far more room than needed. A capacity of 14 afterwards shows
    // that the old block was not simply reused.
    back.Reserve(1000);
    LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.m_nLength, 14u);
    EXPECT_EQ(back.m_nCapacity, 14u);
    EXPECT_EQ(std::memcmp(back.m_pData, "packed records", 14), 0);
}

TEST(FlexBuffer, DamageRaisesItsCodesAndLeavesTheBufferEmpty)
{
    const std::vector<BYTE> good = SaveBuffer("abcdef");
    struct Case {
        std::size_t at;
        BYTE value;
        int code, subcode;
    };
    for (const Case& c : {Case{0, 0x07, 8048, 15}, Case{2, 0x01, 8091, 16}, Case{9, 'x', 8013, 19},
                          Case{6, 0xFF, 8013, 19}}) {
        // A new copy for each case, so exactly one byte differs from the good form.
        std::vector<BYTE> bad = good;
        bad[c.at] = c.value;
        CGrowBuffer back;
        try {
            LoadFromBytes(bad, [&](CArchive& ar) { back.Serialize(ar); });
            // Unlike FAIL, this records the failure and lets the remaining cases run.
            ADD_FAILURE() << c.at;
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, c.code) << c.at;
            EXPECT_EQ(e.m_nSubCode, c.subcode) << c.at;
        }
        // The buffer lives outside the try block so that its state after the exception can be
        // checked: no half-read content, length or capacity may remain.
        EXPECT_EQ(back.m_pData, nullptr);
        EXPECT_EQ(back.m_nLength, 0u);
        EXPECT_EQ(back.m_nCapacity, 0u);
    }
}
