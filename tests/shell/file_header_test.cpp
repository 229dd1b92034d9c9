// The head of the main database file: the bytes a new database starts with,
// every older format version read back, and each refusal of a file the program
// cannot read.
#include "shell/file_header.h"

#include "core/storage/database_exception.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A header laid out by hand, field by field, as a file of the given version
// holds it.
struct HandHeader {
    // The defaults form a readable current header, so a test changes just the field it is about.
    // The accounting values and options differ from those of a new MainFileHeader (auto number 0
    // against 1, next number 731 against 1), so a field that was never read shows up as a
    // mismatch.
    WORD magic = 0xFD13;
    WORD version = 11;
    std::string species = "vivezud";
    DWORD build = 465;
    WORD accountingVersion = 0;
    BYTE autoNumber = 0;
    DWORD nextNumber = 731;
    BYTE accountingFlag = 1;
    std::string vat = "GB 123";
    BYTE optionA = 5;
    BYTE optionB = 6;
    std::string text = "dropped";
    BYTE hasTerms = 1;
    std::vector<std::pair<std::string, std::string>> terms{{"breed", "Kind"}};

    // Built without CArchive or the header's own writer, so a mistake made alike in reading and
    // writing cannot cancel itself out. The version decides which fields are present, while the
    // order stays the same for all of them.
    std::vector<BYTE> Bytes() const
    {
        std::vector<BYTE> b;
        // Low byte first: 0xFD13 becomes 13 FD. A DWORD is its low word and then its high word, so
        // 465 becomes D1 01 00 00.
        auto word = [&](WORD w) { b.push_back(BYTE(w)), b.push_back(BYTE(w >> 8)); };
        auto dword = [&](DWORD d) { word(WORD(d)), word(WORD(d >> 16)); };
        // The length is cut to one byte, so this suits only short strings; "vivezud" becomes 07
        // and its seven letters.
        auto string = [&](const std::string& s) { b.push_back(BYTE(s.size())), b.insert(b.end(), s.begin(), s.end()); };
        word(magic);
        word(version);
        string(species);
        if (version >= 1)
            dword(build);
        word(accountingVersion);
        b.push_back(autoNumber);
        dword(nextNumber);
        b.push_back(accountingFlag);
        string(vat);
        if (version >= 2)
            b.push_back(optionA), b.push_back(optionB);
        if (version >= 3)
            string(text);
        if (version >= 4) {
            b.push_back(hasTerms);
            if (hasTerms) {
                word(WORD(terms.size()));
                for (const auto& [name, value] : terms)
                    string(name), string(value);
            }
        }
        // A marker rather than a header field: a reader that takes one byte too many or too few
        // gets another value here, which also covers fields no test looks at, such as the text.
        word(0xFD0C); // where the body begins
        return b;
    }
};

// Reads a header from bytes and then the body's first word, which must follow
// at once.
WORD ReadHeader(const std::vector<BYTE>& bytes, MainFileHeader& header)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Writing leaves the position at the end of the file, where loading would find nothing.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    ReadMainFileHeader(ar, header);
    WORD body = 0;
    ar >> body;
    return body;
}

std::vector<BYTE> WriteHeader(MainFileHeader& header)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        WriteMainFileHeader(ar, header);
        // The archive buffers what it stores; until it is closed, the file's length and contents
        // below could be incomplete.
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

TEST(MainFileHeader, NewDatabaseStartsWithTheDocumentedBytes)
{
    MainFileHeader header;
    // The nine accounting bytes are the version word 0, auto number 1, next number 1 as a DWORD,
    // flag 0 and an empty VAT number of length 0.
    const std::vector<BYTE> expected{0x13, 0xFD, 0x0B, 0x00,                               // magic, version 11
                                     0x07, 0x76, 0x69, 0x76, 0x65, 0x7A, 0x75, 0x64,       // "vivezud"
                                     0xD1, 0x01, 0x00, 0x00,                               // build 465
                                     0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, // accounting
                                     0x00, 0x00,                                           // options A and B
                                     0x00,                                                 // empty text
                                     0x00};                                                // no stored terminology
    EXPECT_EQ(WriteHeader(header), expected);
}

// The parameter is the format version of the file being read.
class MainFileHeaderVersions : public ::testing::TestWithParam<int> { };

TEST_P(MainFileHeaderVersions, ReadsEachFieldTheVersionHolds)
{
    HandHeader hand;
    hand.version = WORD(GetParam());
    // Older than 465 and different from 302, so the check below can tell a build taken from the
    // file from the one assumed for version 0, which stores none.
    hand.build = 400;
    MainFileHeader header;
    ASSERT_EQ(ReadHeader(hand.Bytes(), header), 0xFD0C);
    const int v = GetParam();
    EXPECT_EQ(header.formatVersion, v);
    EXPECT_EQ(header.buildNumber, v == 0 ? 302u : 400u);
    // No field of the file holds this; it follows from the version alone.
    EXPECT_EQ(header.objectSchema, v >= 2 ? 1 : 0);
    EXPECT_FALSE(header.accounting.autoNumber);
    EXPECT_EQ(header.accounting.nextNumber, 731);
    EXPECT_TRUE(header.accounting.flag);
    EXPECT_STREQ(header.accounting.vatNumber.GetString(), "GB 123");
    EXPECT_EQ(header.optionA, v >= 2 ? 5 : 0);
    EXPECT_EQ(header.optionB, v >= 2 ? 6 : 0);
    EXPECT_EQ(header.hasStoredTerms, v >= 4 ? TRUE : FALSE);
    CString kind;
    EXPECT_EQ(header.storedTerms.Lookup("breed", kind) != FALSE, v >= 4);
    if (v >= 4) {
        EXPECT_STREQ(kind.GetString(), "Kind");
    }
}

TEST_P(MainFileHeaderVersions, AFileOfAnyVersionIsSavedInTheCurrentFormatKeepingItsOptions)
{
    HandHeader hand;
    hand.version = WORD(GetParam());
    // With the flag set, the saved bytes would also hold the program's current terms, which a
    // hand-made header cannot predict.
    hand.hasTerms = 0;
    MainFileHeader header;
    ReadHeader(hand.Bytes(), header);
    const std::vector<BYTE> saved = WriteHeader(header);

    // Starts from the file's own values, so the accounting fields must survive the save; only what
    // saving renews is replaced below. The text is read but written back empty.
    HandHeader current = hand;
    current.version = 11;
    current.build = 465;
    current.text.clear();
    // Files before version 2 have no options, so the 5 and 6 set by hand never reach the bytes and
    // zeros are saved.
    if (GetParam() < 2)
        current.optionA = current.optionB = 0;
    std::vector<BYTE> expected = current.Bytes();
    expected.resize(expected.size() - 2); // no body here
    EXPECT_EQ(saved, expected);

    std::vector<BYTE> withBody = saved;
    withBody.push_back(0x0C), withBody.push_back(0xFD);
    MainFileHeader again;
    ASSERT_EQ(ReadHeader(withBody, again), 0xFD0C);
    EXPECT_EQ(WriteHeader(again), saved); // saving twice writes the same bytes
}

// Each refusal, for every version that holds the failing field.
TEST_P(MainFileHeaderVersions, RefusesWhatItCannotReadAndLeavesTheHeaderAlone)
{
    const WORD version = WORD(GetParam());
    struct Refusal {
        const char* what;
        void (*spoil)(HandHeader&);
        int code;
        int subcode;
        // Version 0 stores no build, so spoiling it would change no byte and the file would be
        // read without a refusal.
        bool needsBuild;
    };
    // Each row spoils one field, some by the smallest step: 0xFD12 for 0xFD13, build 466 for 465.
    // The species must match exactly, in case and in length.
    const Refusal refusals[] = {
        {"magic", [](HandHeader& h) { h.magic = 0xFD12; }, 8029, 1, false},
        {"capital V", [](HandHeader& h) { h.species = "Vivezud"; }, 8070, 2, false},
        {"other species", [](HandHeader& h) { h.species = "vivezu"; }, 8070, 2, false},
        {"later build", [](HandHeader& h) { h.build = 466; }, 8114, 1, true},
        {"accounting version", [](HandHeader& h) { h.accountingVersion = 1; }, 10008, 1, false},
    };
    for (const Refusal& r : refusals) {
        if (r.needsBuild && version == 0)
            continue;
        SCOPED_TRACE(r.what);
        HandHeader hand;
        hand.version = version;
        r.spoil(hand);
        MainFileHeader header;
        // Neither the default 0 nor the 5 in the file, so a header reset or partly filled before
        // the refusal would be noticed.
        header.optionA = 77;
        try {
            ReadHeader(hand.Bytes(), header);
            // Not fatal, so the remaining rows still run.
            ADD_FAILURE() << "read without complaint";
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, r.code);
            EXPECT_EQ(e.m_nSubCode, r.subcode);
        }
        EXPECT_EQ(header.optionA, 77);
    }
    // A file that ends inside its header.
    HandHeader hand;
    hand.version = version;
    std::vector<BYTE> bytes = hand.Bytes();
    // Two of the five bytes are the body's word, so the header itself loses three: version 3 ends
    // in "drop" instead of "dropped". From version 3 on the options come before the cut, so they
    // have been read when the exception comes and must still not reach the caller's header.
    bytes.resize(bytes.size() - 5);
    MainFileHeader header;
    header.optionA = 77;
    EXPECT_THROW(ReadHeader(bytes, header), CArchiveException);
    EXPECT_EQ(header.optionA, 77);
}

// The end of the range is excluded: versions 0 to 11 run, and 12 has its own test below.
INSTANTIATE_TEST_SUITE_P(Version, MainFileHeaderVersions, ::testing::Range(0, 12));

// Both fields are wrong here, and both refusals carry code 8070. Subcode 1 instead of the species'
// 2 shows which check came first.
TEST(MainFileHeader, LaterVersionIsRefusedBeforeTheSpeciesWord)
{
    HandHeader hand;
    hand.version = 12;
    hand.species = "garbage";
    MainFileHeader header;
    try {
        ReadHeader(hand.Bytes(), header);
        FAIL() << "read without complaint";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8070);
        EXPECT_EQ(e.m_nSubCode, 1);
    }
}

TEST(MainFileHeader, RefusalsShowTheirTexts)
{
    EXPECT_STREQ(CDatabaseException(10008, 1).GetMessageText().GetString(),
                 "Corrupt file (unsupported accounting config data format) (1)");
    // Only the 13 characters of the shared beginning are compared, including the space.
    EXPECT_STREQ(CDatabaseException(8070, 2).GetMessageText().Left(13).GetString(), "Corrupt file ");
}

// Writing keeps the flag but takes the terms from the program, not from the header's map, so an
// entry present only in the map is gone when the file is read back.
TEST(MainFileHeader, StoredTermsAreTheTermsOfTheMomentOfSaving)
{
    MainFileHeader header;
    header.hasStoredTerms = TRUE;
    header.storedTerms.SetAt("stale", "from the file that was opened");
    MainFileHeader read;
    std::vector<BYTE> bytes = WriteHeader(header);
    bytes.push_back(0x0C), bytes.push_back(0xFD);
    ASSERT_EQ(ReadHeader(bytes, read), 0xFD0C);
    EXPECT_TRUE(read.hasStoredTerms);
    CString value;
    EXPECT_FALSE(read.storedTerms.Lookup("stale", value));
}

TEST(MainFileHeader, ConversionOfOlderFiles)
{
    struct Case {
        WORD version;
        DWORD build;
        bool rebuild, notice, repair, clearKeys;
    };
    // The rows sit on both sides of each limit: repair applies to version 9 but not 10, and
    // clearing sort keys to build 304 but not 305. Version 0 gets no notice although its build is
    // old, and it alone rebuilds the indexes.
    const Case cases[] = {
        {0, 302, true, false, true, true},   // version 0: everything
        {1, 304, false, true, true, true},   // old build, old format
        {9, 465, false, false, true, false}, // check and repair only
        {10, 465, false, false, false, false}, {11, 465, false, false, false, false},
        {11, 305, false, true, false, false},  {11, 304, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " build " << c.build);
        const MainFileConversion conversion = ConversionForMainFile(c.version, c.build);
        EXPECT_EQ(conversion.rebuildIndexes, c.rebuild);
        EXPECT_EQ(conversion.oldBuildNotice, c.notice);
        EXPECT_EQ(conversion.checkAndRepair, c.repair);
        EXPECT_EQ(conversion.clearSortKeyCaches, c.clearKeys);
        // One step is enough: version 11 with build 305 needs only the notice, yet counts as a
        // conversion, while version 11 with build 465 needs none.
        EXPECT_EQ(conversion.Any(), c.rebuild || c.notice || c.repair || c.clearKeys);
    }
}

} // namespace
