/*
 * Saves the link kind's sort key and condition parts and compares the bytes, then loads damaged
 * ones to see them refused. Each part is a marker byte and a zero byte, and the dynamic condition
 * adds its record number in four bytes, lowest first. A failed load of that condition must leave
 * kNoRecord in the caller's number.
 */
#include "store/kinds/link/link_archive.h"

#include "core/storage/database_exception.h"
#include "store/records/record_number_array.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LinkArchive, FramesAndRecordNumberCondition)
{
    EXPECT_EQ(SaveToBytes([](CArchive& ar) { SerializeLinkSortKeyFrame(ar); }), (std::vector<BYTE>{0x85, 0x00}));
    EXPECT_EQ(SaveToBytes([](CArchive& ar) { SerializeLinkMatchFrame(ar); }), (std::vector<BYTE>{0x8A, 0x00}));
    EXPECT_EQ(SaveToBytes([](CArchive& ar) { SerializeDynamicLinkSortKeyPart(ar); }), (std::vector<BYTE>{0x9A, 0x00}));
    DWORD record = 0x12345;
    EXPECT_EQ(SaveToBytes([&](CArchive& ar) { SerializeDynamicLinkMatchPart(ar, record); }),
              (std::vector<BYTE>{0x9B, 0x00, 0x45, 0x23, 0x01, 0x00}));

    // One byte is wrong in each case, first the marker and then the byte after it. The record
    // number is complete in both, so it cannot be the cause of the refusal.
    const struct {
        std::vector<BYTE> bytes;
        int code, subcode;
    } failures[] = {
        {{0x9C, 0x00, 1, 0, 0, 0}, 8038, 1},
        {{0x9B, 0x01, 1, 0, 0, 0}, 8081, 2},
    };
    for (const auto& f : failures) {
        // Set to 7 beforehand, so the kNoRecord checked below must come from the failed load.
        DWORD loaded = 7;
        try {
            LoadFromBytes(f.bytes, [&](CArchive& ar) { SerializeDynamicLinkMatchPart(ar, loaded); });
            ADD_FAILURE() << "damage loads";
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, f.code);
            EXPECT_EQ(e.m_nSubCode, f.subcode);
            EXPECT_EQ(loaded, kNoRecord) << "a failed load leaves no record";
        }
    }
    DWORD loaded = 0;
    try {
        LoadFromBytes({0x9B, 0x00, 1, 0}, [&](CArchive& ar) { SerializeDynamicLinkMatchPart(ar, loaded); });
        ADD_FAILURE() << "a short record loads";
    } catch (CException&) {
        // The record number breaks off after two of its four bytes, and even then no half-read
        // number may remain.
        EXPECT_EQ(loaded, kNoRecord);
    }
    try {
        LoadFromBytes({0x84, 0x00}, [](CArchive& ar) { SerializeLinkSortKeyFrame(ar); });
        ADD_FAILURE() << "a wrong marker loads";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8053);
    }
}
