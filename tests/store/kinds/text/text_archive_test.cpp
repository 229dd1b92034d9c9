/*
 * Saves the text kind's sort-key and match parts to bytes and loads them back through the same two
 * functions, which work in both directions. Saved match bytes are then patched to pose as other
 * record versions. A refused load must throw and leave its targets zero or empty.
 */
#include "store/kinds/text/text_archive.h"

#include "core/storage/database_exception.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TextArchive, SortKeyAndMatchParts)
{
    DWORD keyFlags = 0x18;
    EXPECT_EQ(SaveToBytes([&](CArchive& ar) { SerializeTextSortKeyPart(ar, keyFlags); }),
              (std::vector<BYTE>{0x84, 0x00, 0x18, 0x00, 0x00, 0x00}));
    DWORD flags = 5;
    CString pattern = "Sm";
    const std::vector<BYTE> match = SaveToBytes([&](CArchive& ar) { SerializeTextMatchPart(ar, flags, pattern); });
    ASSERT_GE(match.size(), 6u);
    EXPECT_EQ(std::vector<BYTE>(match.begin(), match.begin() + 6), (std::vector<BYTE>{0x89, 0x01, 0x05, 0, 0, 0}));
    DWORD loadedFlags = 0;
    CString loadedPattern;
    LoadFromBytes(match, [&](CArchive& ar) { SerializeTextMatchPart(ar, loadedFlags, loadedPattern); });
    EXPECT_EQ(loadedFlags, 5u);
    EXPECT_STREQ(loadedPattern.GetString(), "Sm");

    // Byte 1 holds the version and bytes 2 to 5 the flags, low byte first. With 1 stored there,
    // version 0 loads as 5: left match 1 plus the ignore-case bit 4.
    std::vector<BYTE> version0 = match;
    version0[1] = 0;
    version0[2] = 1; // left match, written before ignoring case was a choice
    LoadFromBytes(version0, [&](CArchive& ar) { SerializeTextMatchPart(ar, loadedFlags, loadedPattern); });
    EXPECT_EQ(loadedFlags, 5u) << "a version-0 record ignores case";

    std::vector<BYTE> version2 = match;
    version2[1] = 2;
    try {
        LoadFromBytes(version2, [&](CArchive& ar) { SerializeTextMatchPart(ar, loadedFlags, loadedPattern); });
        ADD_FAILURE() << "version 2 loads";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8108);
        EXPECT_EQ(e.m_nSubCode, 2);
        // Both targets still held 5 and "Sm" from the load before, so these checks prove that the
        // refused load cleared them.
        EXPECT_EQ(loadedFlags, 0u);
        EXPECT_TRUE(loadedPattern.IsEmpty());
    }
    DWORD loadedKey = 9;
    try {
        LoadFromBytes({0x85, 0x00, 0, 0, 0, 0}, [&](CArchive& ar) { SerializeTextSortKeyPart(ar, loadedKey); });
        ADD_FAILURE() << "a wrong marker loads";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8063);
        EXPECT_EQ(e.m_nSubCode, 1);
        EXPECT_EQ(loadedKey, 0u);
    }
}
