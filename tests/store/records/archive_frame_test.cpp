/*
 * Checks the framing of stored objects: marker and version words, nested checksum blocks, the
 * marker table and the error texts. A matching pair of helpers writes and reads one nested sample
 * through in-memory bytes. The tests then damage those bytes and look at which error code and
 * subcode come back. The two helpers must stay in step, since the offsets used below follow from
 * the order of their writes.
 */
#include "core/storage/database_exception.h"
#include "store/records/archive_frame.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

namespace {

// A framed object with two nested checksum blocks, as a cluster or register writes them.
void SaveNested(CArchive& ar)
{
    WriteFrameWord(ar, 0xFD07, 3);
    BeginChecksumBlock(ar);
    ar << DWORD(0x01020304) << CString("outer");
    BeginChecksumBlock(ar);
    ar << WORD(0xBEEF);
    const BYTE run[5] = {9, 8, 7, 6, 5};
    ar.Write(run, 5);
    // Blocks close innermost first. The subcodes, 7 here and 8 for the outer block, are what tells
    // a reader which of the two failed, as both share code 8007.
    EndChecksumBlockAndCheck(ar, 8007, 7);
    ar << BYTE(0x42);
    EndChecksumBlockAndCheck(ar, 8007, 8);
}

void LoadNested(CArchive& ar)
{
    ReadFrameWord(ar, 0xFD07, 3);
    DWORD d;
    CString s;
    WORD w;
    BYTE run[5], b;
    BeginChecksumBlock(ar);
    ar >> d >> s;
    BeginChecksumBlock(ar);
    ar >> w;
    // Unlike the >> operators, Read reports a short read by its count instead of throwing, so the
    // helper raises the same end-of-file error itself.
    if (ar.Read(run, 5) != 5)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    EndChecksumBlockAndCheck(ar, 8007, 7);
    ar >> b;
    EndChecksumBlockAndCheck(ar, 8007, 8);
    // Reached only when both checks pass; a depth of 0 shows that each block opened was also
    // closed.
    EXPECT_EQ(ArchiveChecksum::Find(ar)->GetDepth(), 0);
}

} // namespace

TEST(ArchiveFrame, NestedBlocksCatchEveryChangedByte)
{
    const std::vector<BYTE> good = SaveToBytes(SaveNested);
    EXPECT_NO_THROW(LoadFromBytes(good, LoadNested));
    for (std::size_t i = 0; i < good.size(); ++i) {
        if (i == 2 || i == 3)
            continue; // the version: an older one is a valid version, read by its own layout
        // The lowest and highest bits are tried in turn. For the string's length byte, 5 becomes
        // 4, which shifts every later read by one, or 133, which asks for more bytes than remain.
        for (BYTE flip : {BYTE(0x01), BYTE(0x80)}) {
            std::vector<BYTE> bad = good;
            bad[i] ^= flip;
            try {
                LoadFromBytes(bad, LoadNested);
                ADD_FAILURE() << "byte " << i << " changed without an error";
            } catch (CDatabaseException& e) {
                // Bytes of the inner block fail the inner check, the rest the outer one or
                // the frame.
                EXPECT_TRUE(e.m_nCode == 8007 || e.m_nCode == 8032 || e.m_nCode == 8073) << i;
            } catch (CArchiveException& e) {
                // A changed string length runs off the end of the file.
                EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << i;
            }
        }
    }
}

TEST(ArchiveFrame, InnerDamageFailsTheInnerBlockOnly)
{
    std::vector<BYTE> bytes = SaveToBytes(SaveNested);
    // Marker 2, version 2, dword 4, string 1 + 5, then the inner block starts at 14.
    bytes[16] ^= 0x10;
    // Offsets 14 and 15 hold the WORD, so 16 is the first byte of the run, changed from 9 to 25.
    // The inner check throws before the outer one is reached, hence subcode 7.
    try {
        LoadFromBytes(bytes, LoadNested);
        ADD_FAILURE();
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8007);
        EXPECT_EQ(e.m_nSubCode, 7);
    }
}

TEST(ArchiveFrame, MarkerAndVersionChecks)
{
    const std::vector<BYTE> bytes = SaveToBytes([](CArchive& ar) { WriteFrameWord(ar, 0xFD07, 3); });
    LoadFromBytes(bytes, [](CArchive& ar) { EXPECT_EQ(ReadFrameWord(ar, 0xFD07, 3), 3); });
    try {
        // The last argument is the newest version accepted: the stored 3 passes a limit of 3 above
        // but not 2 here.
        LoadFromBytes(bytes, [](CArchive& ar) { ReadFrameWord(ar, 0xFD07, 2); });
        ADD_FAILURE();
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8073);
        EXPECT_EQ(e.m_nSubCode, 2);
    }
    try {
        // The limit of 9 rules out a version error, leaving the marker as the cause. Subcode 1
        // means a wrong marker, 2 a version too new.
        LoadFromBytes(bytes, [](CArchive& ar) { ReadFrameWord(ar, 0xFD05, 9); });
        ADD_FAILURE();
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8055);
        EXPECT_EQ(e.m_nSubCode, 1);
    }
    const std::vector<BYTE> small = SaveToBytes([](CArchive& ar) { WriteFrameByte(ar, 0x8E, 1); });
    EXPECT_EQ(small, (std::vector<BYTE>{0x8E, 0x01}));
    try {
        LoadFromBytes(small, [](CArchive& ar) { ReadFrameByte(ar, 0x8D, 1); });
        ADD_FAILURE();
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8058);
        EXPECT_EQ(e.m_nSubCode, 1);
    }
}

TEST(ArchiveFrame, MarkerTableIsUniqueAndInRange)
{
    int count = 0;
    const ArchiveMarkerInfo* markers = GetArchiveMarkers(&count);
    EXPECT_EQ(count, 39);
    for (int i = 0; i < count; ++i) {
        // Comparing addresses also catches duplicates: with two equal entries, the lookup could
        // match only one of them.
        EXPECT_EQ(FindArchiveMarker(markers[i].marker, markers[i].isWord), &markers[i]);
        EXPECT_GE(markers[i].wrongMarkerCode, 8000);
        EXPECT_LE(markers[i].tooNewCode, 8115);
    }
    EXPECT_EQ(FindArchiveMarker(0xFD03, true), nullptr);
}

TEST(DatabaseException, MessageText)
{
    EXPECT_EQ(CDatabaseException(8032, 1).GetMessageText("x.db"), "Corrupt file (cluster expected) (1)");
    EXPECT_EQ(CDatabaseException(8007, 0).GetMessageText("x.db"), "Corrupt file (invalid cluster) (0)");
    // A subcode of -1 leaves out the parenthesised number, whereas 0 is still printed.
    EXPECT_EQ(CDatabaseException(8007, -1).GetMessageText("x.db"), "Corrupt file (invalid cluster)");
    EXPECT_TRUE(CDatabaseException(8113, 4).GetMessageText("x.db").IsEmpty());
    try {
        ThrowDatabaseException(8014, 6);
    } catch (CException& e) {
        ASSERT_TRUE(e.IsKindOf(RUNTIME_CLASS(CDatabaseException)));
        EXPECT_EQ(e.GetMessageText(), "Corrupt file (invalid item vector data) (6)");
    }
}
