/*
 * Checks the stored bytes of a flag's match part and sort key part. SerializeFlagMatchPart is run
 * in both directions: saving fills a byte vector that is compared whole, and loading is fed a
 * table of good and damaged rows. A damaged row must end in a CDatabaseException, and its code and
 * subcode tell which byte was refused.
 */
#include "store/kinds/flag/flag_archive.h"

#include "core/storage/database_exception.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <vector>

TEST(FlagArchive, MatchPartBytesAndValues)
{
    int value = 1;
    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { SerializeFlagMatchPart(ar, value); });
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x8B, 0x00, 0x01}));
    EXPECT_EQ(SaveToBytes([](CArchive& ar) { SerializeFlagSortKeyPart(ar); }), (std::vector<BYTE>{0x86, 0x00}));

    const struct {
        std::vector<BYTE> bytes;
        int value; // the value loaded; -1 when the load fails
        // A changed first byte gives 8031 with subcode 1, a changed second byte gives 8072 with 2,
        // and a value byte of 3 or 0xFF gives 8031 with 3.
        int code, subcode;
    } cases[] = {
        {{0x8B, 0x00, 0x00}, 0, 0, 0},     {{0x8B, 0x00, 0x01}, 1, 0, 0},
        {{0x8B, 0x00, 0x02}, 2, 0, 0}, // "Don't Care" of older files
        {{0x8B, 0x00, 0x03}, -1, 8031, 3}, {{0x8B, 0x00, 0xFF}, -1, 8031, 3},
        {{0x8C, 0x00, 0x01}, -1, 8031, 1}, {{0x8B, 0x01, 0x01}, -1, 8072, 2},
    };
    for (const auto& c : cases) {
        // No row expects 7, so finding 0 after a failure proves that the load wrote it.
        int loaded = 7;
        try {
            LoadFromBytes(c.bytes, [&](CArchive& ar) { SerializeFlagMatchPart(ar, loaded); });
            EXPECT_EQ(loaded, c.value);
            EXPECT_NE(c.value, -1) << "expected a failure";
        } catch (CDatabaseException& e) {
            EXPECT_EQ(c.value, -1) << "unexpected failure " << e.m_nCode;
            EXPECT_EQ(e.m_nCode, c.code);
            EXPECT_EQ(e.m_nSubCode, c.subcode);
            EXPECT_EQ(loaded, 0) << "a failed load leaves the value 0";
        }
    }
    try {
        LoadFromBytes({0x87, 0x00}, [](CArchive& ar) { SerializeFlagSortKeyPart(ar); });
        ADD_FAILURE() << "a wrong marker loads";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8030);
        EXPECT_EQ(e.m_nSubCode, 1);
    }
}
