// Record indexes with the database's sort orders and selection criteria: upkeep through
// the change cycle, tags, the background check, search, builds and the rebuild through
// temporary files.
#include "core/files/text_files.h"
#include "core/storage/scratch_sum.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "database/search/record_search.h"
#include "platform/files/file.h"
#include "platform/windows/cursor.h"
#include "store/fields/field_values.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/database/criteria_helpers.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/message_prompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace testtype;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_messages;
int g_answer = IDNO;

int CaptureMessage(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_messages.push_back(text ? text : "");
    return g_answer;
}

// A file whose reads fail, as a disk that went away does.
class CUnreadableFile : public CFile {
public:
    UINT Read(void*, UINT) override { AfxThrowFileException(CFileException::hardIO, 5, GetFilePath()); }
};

// A file whose reads fail after the first few, as a disk that goes away while it is read.
class CFailingLaterFile : public CFile {
public:
    explicit CFailingLaterFile(int goodReads) : m_nGoodReads(goodReads) {}
    UINT Read(void* buffer, UINT count) override
    {
        if (m_nGoodReads-- <= 0)
            AfxThrowFileException(CFileException::hardIO, 5, GetFilePath());
        return CFile::Read(buffer, count);
    }
    int m_nGoodReads;
};

// A file whose writes fail after its first block, as a disk that is full does.
class CFillingFile : public CFile {
public:
    void Write(const void* buffer, UINT count) override
    {
        if (m_bWritten)
            AfxThrowFileException(CFileException::diskFull, 28, GetFilePath());
        m_bWritten = true;
        CFile::Write(buffer, count);
    }
    bool m_bWritten = false;
};

// The lane of the scratch sum that words at 8 * (lane + 4 * k) feed, after the words of
// blocks 0 to `blocks` - 1: its starting value, then for each word the step the sum takes
// (the word mixed in, the product by its odd number, the turn by 29 bits). Written out here
// only to forge a match, as a program that meant to would.
std::uint64_t ScratchLaneAfter(const std::string& bytes, int lane, std::size_t blocks)
{
    constexpr std::uint64_t kStart[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                                         0x082EFA98EC4E6C89ull};
    std::uint64_t value = kStart[lane];
    for (std::size_t k = 0; k < blocks; ++k) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + 32 * k + 8 * std::size_t(lane), 8);
        value = (value ^ word) * 0x9E3779B97F4A7C15ull;
        value = (value << 29) | (value >> 35);
    }
    return value;
}

// Changes the first length byte 254 of the file (letters and digits never are 254) to 255,
// and the eight bytes that the same lane of the scratch sum takes in the next block, so
// that the lane, and with it the sum, ends as it was. 1 when the file was changed with its
// sum unchanged.
int AlterKeepingChecksum(const char* name)
{
    std::string bytes;
    {
        std::ifstream in(name, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t at = bytes.find(char(254));
    // The word that evens the lane out must lie within the file.
    if (at == std::string::npos || at / 8 * 8 + 40 > bytes.size())
        return 0;
    const std::uint32_t before = ScratchSumOf(bytes.data(), bytes.size());
    const int lane = int(at / 8 % 4);
    const std::size_t block = at / 32;
    const std::uint64_t lane0 = ScratchLaneAfter(bytes, lane, block + 1);
    bytes[at] = char(bytes[at] ^ 0x01);
    const std::uint64_t lane1 = ScratchLaneAfter(bytes, lane, block + 1);
    const std::size_t evenAt = at / 8 * 8 + 32;
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + evenAt, 8);
    word ^= lane0 ^ lane1;
    std::memcpy(bytes.data() + evenAt, &word, 8);
    const std::uint32_t after = ScratchSumOf(bytes.data(), bytes.size());
    std::ofstream(name, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return before == after ? 1 : 0;
}

class CIndexDocument : public CRegisterSet {
public:
    int m_nCreated = 0;
    int m_nReopened = 0;
    BOOL m_bRefuseCreate = FALSE;
    BOOL m_bFailReads = FALSE;
    BOOL m_bFillDisk = FALSE;
    // Key images waiting in a file are changed before they are read back, as another
    // program could change them, in a way that keeps the file's checksum: a run's length
    // byte 254 becomes 255, so that four bytes of letters after it read as a length.
    BOOL m_bAlterKeyFiles = FALSE;
    int m_nAltered = 0;
    // Files of sorted runs made, and when not negative, how many reads of such a file
    // opened again succeed before the rest fail.
    int m_nRunFiles = 0;
    int m_nRunReadsBeforeFailure = -1;
    // Key images' files opened again to be read, and when not negative, how many reads of
    // such a file succeed before the rest fail.
    int m_nKeyReopened = 0;
    int m_nKeyReadsBeforeFailure = -1;

    std::unique_ptr<CFile> OpenWorkFile(const char* name, BOOL create) override
    {
        if (!create && m_bAlterKeyFiles && std::string_view(name).ends_with(".key"))
            m_nAltered += AlterKeepingChecksum(name);
        const bool run = std::string_view(name).ends_with(".run");
        if (create) {
            if (m_bRefuseCreate)
                return nullptr;
            ++m_nCreated;
            m_nRunFiles += run ? 1 : 0;
            if (m_bFillDisk) {
                auto file = std::make_unique<CFillingFile>();
                if (!file->Open(name, CFile::modeReadWrite | CFile::modeCreateNew))
                    return nullptr;
                return file;
            }
            return CRegisterSet::OpenWorkFile(name, create);
        }
        ++m_nReopened;
        const bool key = std::string_view(name).ends_with(".key");
        m_nKeyReopened += key ? 1 : 0;
        if (key && m_nKeyReadsBeforeFailure >= 0) {
            auto file = std::make_unique<CFailingLaterFile>(m_nKeyReadsBeforeFailure);
            if (!file->Open(name, CFile::modeRead))
                return nullptr;
            return file;
        }
        if (run && m_nRunReadsBeforeFailure >= 0) {
            auto file = std::make_unique<CFailingLaterFile>(m_nRunReadsBeforeFailure);
            if (!file->Open(name, CFile::modeRead))
                return nullptr;
            return file;
        }
        if (!m_bFailReads)
            return CRegisterSet::OpenWorkFile(name, create);
        auto file = std::make_unique<CUnreadableFile>();
        if (!file->Open(name, CFile::modeRead))
            return nullptr;
        return file;
    }
};

CSelectionCriteria NameEquals(const char* name)
{
    return testcriteria::CriteriaOf(CSelectionCriteria::kRestrictive, {testcriteria::TextCondition(kTextName, name)});
}

CSelectionCriteria IntBetween(int id, LONG lo, LONG hi)
{
    return testcriteria::CriteriaOf(CSelectionCriteria::kRestrictive,
                                    {testcriteria::IntCondition(id, OperatorGreaterOrEqual, int(lo)),
                                     testcriteria::IntCondition(id, OperatorLessOrEqual, int(hi))});
}

class IndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "indexes";
        fs::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_previousProc = SetPromptMessageBoxProc(CaptureMessage);
        g_messages.clear();
        g_answer = IDNO;
        m_reg.Attach(&m_doc, &Table(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previousProc);
        m_doc.ClosePagingFile();
        m_reg.Reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }

    // Records whose names and integers are given; outside any transaction.
    void Populate(const std::vector<std::pair<std::string, LONG>>& rows)
    {
        for (const auto& [name, value] : rows) {
            CRecord* r = m_reg.AddNewRecord();
            if (!name.empty())
                r->SetTextField(kTextName, name.c_str());
            if (value != kIntNotSet)
                r->SetInt(kIntA, value);
        }
    }

    // count records with integers below 5000; each but every skip-th one (from the first)
    // gets a name made for it.
    template <typename MakeName> void PopulateAtRandom(std::mt19937& rng, int count, int skip, MakeName makeName)
    {
        for (int i = 0; i < count; ++i) {
            CRecord* r = m_reg.AddNewRecord();
            r->SetInt(kIntA, LONG(rng() % 5000));
            if (i % skip)
                r->SetTextField(kTextName, makeName().c_str());
        }
    }

    CRecordIndex* Add(const char* name, const CSortOrder& order, const CSelectionCriteria& criteria,
                      BOOL selector = FALSE, DWORD flags = 0)
    {
        auto index = std::make_unique<CRecordIndex>(name, name, &m_reg, order, criteria, selector, FALSE, 35);
        CRecordIndex* p = index.get();
        m_reg.AddIndex(std::move(index), flags);
        return p;
    }

    std::string Names(const CRecordIndex& index)
    {
        std::string s;
        for (LONG p = 0; p < index.GetCount(); ++p) {
            CRecord* r = m_reg.GetRecord(LONG(index.GetAt(p)));
            s += (p ? "," : "") + std::string(r->GetTextOr(kTextName, "-").GetString());
        }
        return s;
    }

    std::string Numbers(const CRecordIndex& index)
    {
        std::string s;
        for (LONG p = 0; p < index.GetCount(); ++p)
            s += (p ? "," : "") + std::to_string(index.GetAt(p));
        return s;
    }

    void Edit(LONG n, const char* name, LONG value)
    {
        CRecord* clone = m_reg.BeginRecordChange(n);
        clone->SetTextField(kTextName, name);
        clone->SetInt(kIntA, value);
        m_reg.StoreRecord(clone);
    }

    CIndexDocument m_doc;
    ScopedTestServices m_services;
    CRecordRegister m_reg;
    PromptMessageBoxProc m_previousProc = nullptr;
};

TEST_F(IndexTest, ConstructionDecidesDeletableAndTags)
{
    struct Case {
        const char* name;
        const char* description;
        BOOL selector;
        BOOL deletable;
        BOOL tracksTags;
    };
    const Case cases[] = {
        {"#0", "By colour", FALSE, TRUE, TRUE},
        {"subset", "Search results", FALSE, FALSE, TRUE},
        {"SUBSET", "Search results", FALSE, FALSE, TRUE},
        {"#1", "", FALSE, FALSE, TRUE},
        {"", "Nameless", FALSE, FALSE, TRUE},
        {"d-a-male-byname", "Males", TRUE, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        CRecordIndex index(c.name, c.description, &m_reg,
                           testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every(),
                           c.selector, FALSE, 35);
        EXPECT_EQ(index.m_bDeletable, c.deletable) << c.name;
        EXPECT_EQ(index.m_bTrackTags, c.tracksTags) << c.name;
        EXPECT_EQ(index.m_nImageIndex, 35);
        EXPECT_EQ(index.LoadPosition(), 0x100000) << "never saved";
    }
}

TEST_F(IndexTest, EqualKeysGoBehindTheirRunAndAreFoundInIt)
{
    Populate({{"Bella", 1}, {"Ace", 2}, {"Bella", 3}, {"Cody", 4}, {"Bella", 5}});
    CRecordIndex* byName =
        Add("#0", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    EXPECT_EQ(Names(*byName), "Ace,Bella,Bella,Bella,Cody");
    EXPECT_EQ(Numbers(*byName), "1,0,2,4,3") << "equal keys in record-number order after a build";
    CRecord* r = m_reg.AddNewRecord();
    r->SetTextField(kTextName, "bella");
    EXPECT_EQ(byName->InsertRecord(5, VariantCurrent), 4) << "behind the three with an equal key";
    for (LONG n : {0, 2, 4, 5})
        EXPECT_EQ(LONG(byName->GetAt(byName->FindRecordPosition(n, VariantCurrent))), n);
    for (LONG bad : {LONG(0x100000), LONG(-1), LONG(40)})
        EXPECT_EQ(byName->FindRecordPosition(bad, VariantCurrent), -1) << bad;
    EXPECT_EQ(byName->RemoveRecord(2, VariantCurrent), 1);
    EXPECT_EQ(byName->RemoveRecord(2, VariantCurrent), 0) << "gone already";
    EXPECT_EQ(Numbers(*byName), "1,0,4,5,3");
}

// Records added in the order of the key go at the end after one comparison; a record whose
// key equals the last goes behind it, one without a value after every named one, and a
// record that sorts before the last is still put in its place.
TEST_F(IndexTest, RecordsAddedInKeyOrderGoAtTheEndAndOthersInTheirPlace)
{
    CRecordIndex* byName =
        Add("#0", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    struct Step {
        const char* name;
        LONG position;
    };
    const std::vector<Step> steps = {
        {"Cody", 0}, // into an empty list
        {"cody", 1}, // equal to the last: behind it
        {"Dora", 2}, // after the last
        {"Ace", 0},  // before all
        {"", 4},     // no name: last
        {"Eve", 4},  // after every name, before the one without
        {"", 6},     // behind the other without a name
        {"Cody", 3}, // behind the run of its name, inside the list
    };
    LONG n = 0;
    for (const Step& step : steps) {
        CRecord* r = m_reg.AddNewRecord();
        if (*step.name)
            r->SetTextField(kTextName, step.name);
        EXPECT_EQ(byName->InsertRecord(n, VariantCurrent), step.position) << step.name;
        ++n;
    }
    EXPECT_EQ(Numbers(*byName), "3,0,1,7,2,5,4,6");
    for (LONG k = 0; k < n; ++k)
        EXPECT_EQ(LONG(byName->GetAt(byName->FindRecordPosition(k, VariantCurrent))), k);
}

TEST_F(IndexTest, RecordsFailingTheCriteriaAreNotInserted)
{
    Populate({{"A", 1}, {"B", 50}, {"C", 7}});
    CRecordIndex* small =
        Add("#0", testcriteria::OrderOf({testcriteria::IntKey(kIntA, FALSE)}), IntBetween(kIntA, 0, 10));
    EXPECT_EQ(Names(*small), "C,A") << "descending";
    EXPECT_EQ(small->InsertRecord(1, VariantCurrent), -1);
    EXPECT_EQ(small->GetCount(), 2);
}

TEST_F(IndexTest, RecordsWithoutAValueComeLastInBothDirections)
{
    Populate({{"", 3}, {"B", 1}, {"A", kIntNotSet}, {"C", 2}});
    CRecordIndex* up = Add("#0", testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}), testcriteria::Every());
    CRecordIndex* down = Add("#1", testcriteria::OrderOf({testcriteria::IntKey(kIntA, FALSE)}), testcriteria::Every());
    EXPECT_EQ(Numbers(*up), "1,3,0,2");
    EXPECT_EQ(Numbers(*down), "0,3,1,2");
    CRecordIndex* names =
        Add("#2", testcriteria::OrderOf({testcriteria::TextKey(kTextName, FALSE), testcriteria::IntKey(kIntA, TRUE)}),
            testcriteria::Every());
    EXPECT_EQ(Numbers(*names), "3,1,2,0");
}

TEST_F(IndexTest, TagCachesFollowInsertionsAndRemovals)
{
    std::vector<std::pair<std::string, LONG>> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back({"N" + std::to_string(10 + i), i});
    Populate(rows);
    m_reg.m_tagged.Set(4);
    m_reg.m_tagged.Set(9);
    CRecordIndex* index =
        Add("#0", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    EXPECT_EQ(index->m_nTagged, 2);
    index->FindFirstTagged();
    index->FindLastTagged();
    EXPECT_EQ(index->m_nFirstTagged, 4);
    EXPECT_EQ(index->m_nLastTagged, 9);
    CRecord* r = m_reg.AddNewRecord();
    r->SetTextField(kTextName, "N115"); // sorts between N11 and N12
    EXPECT_EQ(index->InsertRecord(12, VariantCurrent), 2);
    EXPECT_EQ(index->NextTaggedPosition(10), 10);
    EXPECT_EQ(index->PrevTaggedPosition(4), -1);
    EXPECT_EQ(index->PrevTaggedPosition(5), 5);
    EXPECT_EQ(index->NextTaggedPosition(index->GetCount()), -1);
    // Removing the first tagged record drops the cache; the next question recomputes it.
    EXPECT_EQ(index->RemoveRecord(4, VariantCurrent), 1);
    EXPECT_FALSE(index->m_bFirstTaggedKnown);
    EXPECT_EQ(index->m_nTagged, 1) << "still tagged in the register";
    EXPECT_EQ(index->PrevTaggedPosition(100), 9);
    index->SetTagAt(0, TRUE);
    EXPECT_EQ(index->m_nTagged, 2);
    EXPECT_EQ(index->NextTaggedPosition(0), 0);
    index->SetAllTagBits(FALSE);
    EXPECT_EQ(index->m_nTagged, 0);
    EXPECT_EQ(index->NextTaggedPosition(0), -1);
}

TEST_F(IndexTest, RegisterTagsReachEveryIndexThatKeepsTagBits)
{
    Populate({{"C", 1}, {"A", 2}, {"B", 3}});
    CRecordIndex* byName =
        Add("#0", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    CRecordIndex* byInt = Add("#1", testcriteria::OrderOf({testcriteria::IntKey(kIntA, FALSE)}), testcriteria::Every());
    CRecordIndex* selector =
        Add("d-x", testcriteria::OrderOf({testcriteria::IntKey(kIntA, FALSE)}), testcriteria::Every(), TRUE);
    m_reg.SetTagged(0, TRUE);
    EXPECT_TRUE(byName->IsTagBitSet(2));
    EXPECT_TRUE(byInt->IsTagBitSet(2));
    EXPECT_EQ(byName->m_nTagged, 1);
    m_reg.SetTagged(0, TRUE);
    EXPECT_EQ(byName->m_nTagged, 1) << "tagging twice changes nothing";
    EXPECT_EQ(selector->m_nTagged, 0) << "selector indexes keep no tag bits";
    m_reg.TagAll(TRUE);
    EXPECT_EQ(byName->m_nTagged, 3);
    EXPECT_EQ(byInt->NextTaggedPosition(0), 0);
    EXPECT_EQ(byInt->PrevTaggedPosition(2), 2);
    m_reg.TagAll(FALSE);
    EXPECT_EQ(byInt->m_nTagged, 0);
    m_reg.InvertTags();
    EXPECT_EQ(byInt->m_nTagged, 3);
    m_reg.SetTagged(1, FALSE);
    EXPECT_FALSE(byName->IsTagBitSet(0));
    EXPECT_EQ(byName->m_nTagged, 2);
}

TEST_F(IndexTest, ReversingTagsInOneBatchKeepsEveryIndexInStepWithTheRegister)
{
    // Names run against the record numbers; the integers repeat, so one index has runs
    // of equal keys, and it holds only the records whose integer is at most 3.
    std::vector<std::pair<std::string, LONG>> rows;
    for (LONG n = 0; n < 300; ++n)
        rows.push_back({"r" + std::to_string(1000 - n), n % 7});
    Populate(rows);
    CRecordIndex* byName =
        Add("#0", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    CRecordIndex* lowInts =
        Add("#1", testcriteria::OrderOf({testcriteria::IntKey(kIntA, FALSE)}), IntBetween(kIntA, 0, 3));
    CRecordIndex* selector =
        Add("d-x", testcriteria::OrderOf({testcriteria::IntKey(kIntA, FALSE)}), testcriteria::Every(), TRUE);
    ASSERT_EQ(byName->GetCount(), 300);
    ASSERT_EQ(lowInts->GetCount(), 42 * 4 + 4) << "n % 7 of 0 to 3: four in each full seven, and 294..297";

    std::vector<LONG> every(300);
    for (LONG n = 0; n < 300; ++n)
        every[std::size_t(n)] = n;
    struct Case {
        const char* what;
        std::vector<LONG> numbers;
        LONG changed;
    };
    const Case cases[] = {
        {"one record, found by its keys", {5}, 1},
        {"a number listed twice is reversed once", {5, 7, 5}, 2},
        {"numbers out of range are passed over", {-1, 0x100000, 12}, 1},
        {"every record, by a pass over the positions", every, 300},
        {"nothing", {}, 0},
    };
    std::vector<bool> model(300, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> seen(300, false);
        for (const LONG n : c.numbers)
            if (n >= 0 && n < 300 && !seen[std::size_t(n)]) {
                seen[std::size_t(n)] = true;
                model[std::size_t(n)] = !model[std::size_t(n)];
            }
        EXPECT_EQ(m_reg.ReverseTags(c.numbers), c.changed);
        LONG tagged = 0;
        for (LONG n = 0; n < 300; ++n) {
            EXPECT_EQ(m_reg.m_tagged.IsSet(n) != 0, model[std::size_t(n)]) << "record " << n;
            tagged += model[std::size_t(n)] ? 1 : 0;
        }
        EXPECT_EQ(m_reg.m_tagged.GetCount(), tagged);
        for (CRecordIndex* index : {byName, lowInts}) {
            LONG inIndex = 0, first = -1;
            for (LONG p = 0; p < index->GetCount(); ++p) {
                const bool want = model[std::size_t(index->GetAt(p))];
                EXPECT_EQ(index->IsTagBitSet(p) != 0, want) << index->m_strName.GetString() << " position " << p;
                if (want && first < 0)
                    first = p;
                inIndex += want ? 1 : 0;
            }
            EXPECT_EQ(index->m_nTagged, inIndex) << index->m_strName.GetString();
            EXPECT_EQ(index->NextTaggedPosition(0), first) << index->m_strName.GetString();
        }
        EXPECT_EQ(selector->m_nTagged, 0) << "selector indexes keep no tag bits";
    }
}

TEST_F(IndexTest, SavedPositionsAreKeptPerRegisterAndIndex)
{
    CRecordIndex* a =
        Add("By name", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    CRecordIndex* b = Add("#0", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    a->SavePosition(17);
    EXPECT_EQ(a->LoadPosition(), 17);
    EXPECT_EQ(b->LoadPosition(), 0x100000);
    EXPECT_EQ(m_doc.LoadIndexPosition(0, "By name"), 17);
}

TEST_F(IndexTest, BackgroundCheckStepsThroughFiveHundredEntriesAtATime)
{
    std::vector<std::pair<std::string, LONG>> rows(1200, {"x", 1});
    Populate(rows);
    CRecordIndex* index = Add("#0", testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}), testcriteria::Every());
    BOOL rebuild = FALSE;
    EXPECT_TRUE(index->RestartCheck());
    EXPECT_TRUE(index->CheckDuplicates(&rebuild));
    EXPECT_EQ(index->m_nCheckPos, 500);
    EXPECT_TRUE(index->CheckDuplicates(&rebuild));
    EXPECT_FALSE(index->CheckDuplicates(&rebuild));
    EXPECT_FALSE(rebuild);
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(IndexTest, DamagedIndexesAreRebuiltNeverAReasonToStop)
{
    std::vector<std::pair<std::string, LONG>> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back({"r" + std::to_string(i), i});
    Populate(rows);
    CRecordIndex* index = Add("#0", testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}), testcriteria::Every());
    const std::string good = Numbers(*index);

    // A duplicate in an index of exactly 1000 entries is found too.
    index->m_numbers.SetAt(999, 3);
    g_answer = IDNO;
    BOOL rebuild = FALSE;
    index->RestartCheck();
    while (index->CheckDuplicates(&rebuild)) { }
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].find("contains duplicates"), std::string::npos);
    EXPECT_NE(g_messages[0].find("ent=3, pos=999"), std::string::npos) << g_messages[0];
    EXPECT_FALSE(rebuild) << "No rebuilds this index alone";
    EXPECT_EQ(Numbers(*index), good);

    index->m_numbers.SetAt(10, 20);
    g_answer = IDYES;
    index->RestartCheck();
    while (index->CheckDuplicates(&rebuild)) { }
    EXPECT_TRUE(rebuild) << "Yes asks for the repair of the whole database";

    // An entry that is no record in use.
    index->Rebuild(nullptr, nullptr);
    m_reg.m_allocated.Reset(500);
    rebuild = FALSE;
    g_messages.clear();
    m_reg.ResetIndexCheck();
    while (m_reg.StepIndexCheck(&rebuild)) { }
    EXPECT_TRUE(rebuild);
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(IndexTest, SearchNarrowsBySortKeysBeforeScanning)
{
    Populate({{"Ace", 1}, {"Bella", 2}, {"Bella", 3}, {"Cody", 4}, {"Dora", 5}, {"Bella", 6}});
    CRecordIndex* byName =
        Add("#0", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE), testcriteria::IntKey(kIntA, FALSE)}),
            testcriteria::Every());
    EXPECT_EQ(Numbers(*byName), "0,5,2,1,3,4");
    LONG lo = 0, hi = byName->GetCount() - 1;
    EXPECT_TRUE(byName->NarrowRange(NameEquals("bella"), lo, hi, VariantCurrent)) << lo << " " << hi;
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 3);
    lo = 0, hi = 5;
    EXPECT_FALSE(byName->NarrowRange(NameEquals("Bertie"), lo, hi, VariantCurrent));

    // Both keys narrow while the first asks for one value; the second is descending.
    CSelectionCriteria both = NameEquals("Bella");
    both.AddCondition(testcriteria::IntCondition(kIntA, OperatorGreaterOrEqual, 3));
    both.AddCondition(testcriteria::IntCondition(kIntA, OperatorLessOrEqual, 6));
    lo = 0, hi = 5;
    EXPECT_TRUE(byName->NarrowRange(both, lo, hi, VariantCurrent));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 2);

    EXPECT_EQ(byName->Search(NameEquals("Bella"), 0, 0x100000, 0, VariantCurrent), 1);
    EXPECT_EQ(byName->Search(NameEquals("Bella"), 1, 5, 0, VariantCurrent), 2) << "the excluded record is passed";
    EXPECT_EQ(byName->Search(NameEquals("Bella"), 4, 0x100000, 0, VariantCurrent), CRecordIndex::kNotFound);
    EXPECT_EQ(byName->Search(NameEquals("Bella"), 6, 0x100000, 0, VariantCurrent), CRecordIndex::kNotFound);
    EXPECT_EQ(byName->Search(testcriteria::Every(), 3, 0x100000, 0, VariantCurrent), 3) << "relaxed, no conditions";
    CSelectionCriteria none;
    none.RemoveAll();
    EXPECT_EQ(byName->Search(none, 0, 0x100000, 0, VariantCurrent), CRecordIndex::kNotFound);

    // Inclusive criteria with two conditions are not narrowed.
    CSelectionCriteria either = NameEquals("Dora");
    either.AddCondition(testcriteria::IntCondition(kIntA, OperatorEqual, 1));
    either.m_nMode = CSelectionCriteria::kRelaxed;
    lo = 2, hi = 5;
    EXPECT_TRUE(byName->NarrowRange(either, lo, hi, VariantCurrent));
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 5);
    EXPECT_EQ(byName->Search(either, 0, 0x100000, 0, VariantCurrent), 0);
    EXPECT_EQ(byName->Search(either, 1, 0x100000, 0, VariantCurrent), 5);
}

// Runs of one name of every length, at the start, in the middle and at the end of the
// index: the range found is exactly the run, whatever its length.
TEST_F(IndexTest, NarrowingFindsRunsOfEveryLength)
{
    // Sorted by name: A x1, B x2, C x3, D x4, E x7, F x20, G x1 (positions counted by hand).
    const std::pair<const char*, int> runs[] = {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 7}, {"F", 20}, {"G", 1}};
    std::vector<std::pair<std::string, LONG>> rows;
    LONG a = 0;
    for (auto it = std::rbegin(runs); it != std::rend(runs); ++it)
        for (int i = 0; i < it->second; ++i)
            rows.push_back({it->first, a++});
    Populate(rows);
    CRecordIndex* byName =
        Add("#0", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    struct Case {
        const char* name;
        LONG lo, hi;
    } cases[] = {{"A", 0, 0}, {"B", 1, 2}, {"C", 3, 5}, {"D", 6, 9}, {"E", 10, 16}, {"F", 17, 36}, {"G", 37, 37}};
    for (const Case& c : cases) {
        LONG lo = 0, hi = byName->GetCount() - 1;
        EXPECT_TRUE(byName->NarrowRange(NameEquals(c.name), lo, hi, VariantCurrent)) << c.name;
        EXPECT_EQ(lo, c.lo) << c.name;
        EXPECT_EQ(hi, c.hi) << c.name;
    }
    // Between runs and past either end: nothing.
    for (const char* name : {"0", "Bb", "Ez", "H"}) {
        LONG lo = 0, hi = byName->GetCount() - 1;
        EXPECT_FALSE(byName->NarrowRange(NameEquals(name), lo, hi, VariantCurrent) && hi >= lo) << name;
    }
    // Within a part of the index only.
    LONG lo = 12, hi = 20;
    EXPECT_TRUE(byName->NarrowRange(NameEquals("F"), lo, hi, VariantCurrent));
    EXPECT_EQ(lo, 17);
    EXPECT_EQ(hi, 20);
}

TEST_F(IndexTest, DescendingKeysNarrowWithTheirBoundsSwapped)
{
    std::vector<std::pair<std::string, LONG>> rows;
    for (int i = 0; i < 50; ++i)
        rows.push_back({"r", (i * 37) % 50});
    Populate(rows);
    CRecordIndex* down = Add("#0", testcriteria::OrderOf({testcriteria::IntKey(kIntA, FALSE)}), testcriteria::Every());
    LONG lo = 0, hi = 49;
    // "At most 14" is an upper bound in ascending order; in this index it is where the
    // range starts, and it runs to the end.
    const CSelectionCriteria atMost14 = testcriteria::CriteriaOf(
        CSelectionCriteria::kRestrictive, {testcriteria::IntCondition(kIntA, OperatorLessOrEqual, 14)});
    ASSERT_TRUE(down->NarrowRange(atMost14, lo, hi, VariantCurrent));
    EXPECT_EQ(lo, 35) << "values 49 down to 15 come first";
    EXPECT_EQ(hi, 49);
    // Only the first condition on the key's field narrows (at least 10 here); the second
    // is left to the scan.
    lo = 0, hi = 49;
    ASSERT_TRUE(down->NarrowRange(IntBetween(kIntA, 10, 14), lo, hi, VariantCurrent));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 39);
    EXPECT_EQ(down->Search(IntBetween(kIntA, 10, 14), 0, 0x100000, 0, VariantCurrent), 35);
}

TEST_F(IndexTest, LengthySearchesAskFirstAndARefusalIsNotNotFound)
{
    std::vector<std::pair<std::string, LONG>> rows(2001, {"same", 1});
    rows.back().second = 2;
    Populate(rows);
    CRecordIndex* byName =
        Add("#0", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    const CSelectionCriteria wanted = IntBetween(kIntA, 2, 2);
    g_answer = IDNO;
    EXPECT_EQ(byName->Search(wanted, 0, 0x100000, CRecordIndex::kAskBeforeLongSearch, VariantCurrent),
              CRecordIndex::kSearchRefused);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].find("anything up to 2001 records"), std::string::npos);
    g_answer = IDYES;
    EXPECT_EQ(byName->Search(wanted, 0, 0x100000, CRecordIndex::kAskBeforeLongSearch, VariantCurrent), 2000);
    g_messages.clear();
    EXPECT_EQ(byName->Search(wanted, 1, 0x100000, CRecordIndex::kAskBeforeLongSearch, VariantCurrent), 2000);
    EXPECT_TRUE(g_messages.empty()) << "2000 records are searched without asking";
    EXPECT_EQ(byName->Search(wanted, 0, 0x100000, 0, VariantCurrent), 2000) << "without the flag nobody is asked";
    EXPECT_TRUE(g_messages.empty());

    // The user switched the question off after answering No: the search runs all the same.
    CMessagePrompt prompt;
    prompt.m_strKey = "WarnOnLengthySearch";
    StoreMessagePromptAnswer(GetMessagePromptAnswers(), prompt, FALSE, IDNO);
    g_answer = IDNO;
    const LONG found = byName->Search(wanted, 0, 0x100000, CRecordIndex::kAskBeforeLongSearch, VariantCurrent);
    GetMessagePromptAnswers().RemoveKey("WarnOnLengthySearch");
    EXPECT_EQ(found, 2000);
    EXPECT_TRUE(g_messages.empty());

    // A Find of the lookup databases never asks; the record lists' Find does.
    g_answer = IDNO;
    EXPECT_EQ(FindNextInIndex(*byName, wanted, -1, TRUE, FALSE), 2000);
    EXPECT_TRUE(g_messages.empty());
    EXPECT_EQ(FindNextInIndex(*byName, wanted, -1, TRUE), CRecordIndex::kSearchRefused);
    EXPECT_EQ(g_messages.size(), 1u);
}

// Criteria that note, each time a record is tested, whether the hourglass is up and the
// document holds the lists' repainting back.
struct CriteriaProbe {
    static inline int waitDepth = 0;
    static inline BOOL redrawDeferred = FALSE;
    static inline const CRegisterSet* doc = nullptr;
};

class CProbedCriteria : public CSelectionCriteria {
public:
    explicit CProbedCriteria(const CSelectionCriteria& criteria) : CSelectionCriteria(criteria) { }
    std::unique_ptr<CIndexCriteria> CloneCriteria() const override { return std::make_unique<CProbedCriteria>(*this); }
    BOOL Matches(CRecord& record, int variant) const override
    {
        CriteriaProbe::waitDepth = std::max(CriteriaProbe::waitDepth, VlWaitCursorDepth());
        if (CriteriaProbe::doc && CriteriaProbe::doc->IsRedrawDeferred())
            CriteriaProbe::redrawDeferred = TRUE;
        return CSelectionCriteria::Matches(record, variant);
    }
};

class CRepaintCountingDocument : public CIndexDocument {
public:
    void OnRedrawResumed() override { ++m_nRepaints; }
    int m_nRepaints = 0;
};

// A search that looks at more than a hundred records shows the hourglass while it looks,
// and a build from a source of two hundred records or more does too; a rebuild holds the
// lists' repainting back until the index is whole, then lets them paint once.
TEST(IndexBusyTest, LongSearchesAndBuildsShowTheHourglassAndRebuildsRepaintOnce)
{
    const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "indexes-busy";
    fs::create_directories(base);
    setenv("TEMP", base.string().c_str(), 1);
    GetTempFilesFolder();
    ScopedTestServices services;
    CRepaintCountingDocument doc;
    CRecordRegister reg;
    reg.Attach(&doc, &Table(), doc.AddRegister(&reg));
    for (int i = 0; i < 300; ++i)
        reg.AddNewRecord()->SetInt(kIntA, i);
    auto all = std::make_unique<CRecordIndex>("#0", "By name", &reg,
                                              testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}),
                                              testcriteria::Every(), FALSE, FALSE, 35);
    CRecordIndex* byName = all.get();
    reg.AddIndex(std::move(all), 0);
    ASSERT_EQ(byName->GetCount(), 300);
    CriteriaProbe::doc = &doc;
    const int before = VlWaitCursorDepth();

    // The names do not narrow a search by the integers: from position 199 it looks at
    // 101 records, one past the first hundred, with no hourglass; from 198 at 102.
    for (const auto& [start, wait] : {std::pair{199, 0}, std::pair{198, 1}}) {
        CriteriaProbe::waitDepth = before;
        EXPECT_EQ(byName->Search(CProbedCriteria(IntBetween(kIntA, 1000, 1000)), start, 0x100000, 0, VariantCurrent),
                  -1);
        EXPECT_EQ(CriteriaProbe::waitDepth, before + wait) << "search from " << start;
        EXPECT_EQ(VlWaitCursorDepth(), before) << "the hourglass goes with the search";
    }

    // The source, sorted by the integers, narrows to the records from the lowest wanted
    // on: 199 of them are read without the hourglass, 200 with it.
    auto source = std::make_unique<CRecordIndex>("#1", "By integer", &reg,
                                                 testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}),
                                                 testcriteria::Every(), FALSE, FALSE, 35);
    CRecordIndex* byInt = source.get();
    reg.AddIndex(std::move(source), 0);
    for (const auto& [count, wait] : {std::pair{199, 0}, std::pair{200, 1}}) {
        const CSelectionCriteria fromLowest = testcriteria::CriteriaOf(
            CSelectionCriteria::kRestrictive, {testcriteria::IntCondition(kIntA, OperatorGreaterOrEqual, 300 - count)});
        auto part = std::make_unique<CRecordIndex>("#2", "Part", &reg,
                                                   testcriteria::OrderOf({testcriteria::IntKey(kIntA, FALSE)}),
                                                   CProbedCriteria(fromLowest), FALSE, FALSE, 35);
        CRecordIndex* index = part.get();
        reg.AddIndex(std::move(part), CRecordRegister::kIndexNoBuild | CRecordRegister::kIndexNoModify);
        CriteriaProbe::waitDepth = before;
        CriteriaProbe::redrawDeferred = FALSE;
        doc.m_nRepaints = 0;
        index->Rebuild(byInt, nullptr);
        EXPECT_EQ(index->GetCount(), count);
        EXPECT_EQ(index->GetAt(0), 299u) << "descending";
        EXPECT_EQ(CriteriaProbe::waitDepth, before + wait) << "build from " << count << " records";
        EXPECT_TRUE(CriteriaProbe::redrawDeferred) << "no list paints the index while it is built";
        EXPECT_EQ(doc.m_nRepaints, 1) << "the lists paint once when it is whole";
        EXPECT_EQ(VlWaitCursorDepth(), before);
        reg.RemoveIndex("#2", FALSE);
    }

    // Inside a caller's own hold on repainting, the rebuild adds no repaint of its own.
    {
        CDeferRedraw held(&doc);
        doc.m_nRepaints = 0;
        byName->Rebuild(nullptr, nullptr);
        EXPECT_EQ(doc.m_nRepaints, 0);
    }
    EXPECT_EQ(doc.m_nRepaints, 1);
    reg.Reset();

    // Built from the whole register: 199 records without the hourglass, 200 with it.
    for (const auto& [count, wait] : {std::pair{199, 0}, std::pair{200, 1}}) {
        CIndexDocument wholeDoc;
        CRecordRegister whole;
        whole.Attach(&wholeDoc, &Table(), wholeDoc.AddRegister(&whole));
        for (int i = 0; i < count; ++i)
            whole.AddNewRecord()->SetInt(kIntA, i);
        auto index = std::make_unique<CRecordIndex>("#0", "Some", &whole,
                                                    testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}),
                                                    CProbedCriteria(IntBetween(kIntA, 10, 1000)), FALSE, FALSE, 35);
        CRecordIndex* some = index.get();
        whole.AddIndex(std::move(index), CRecordRegister::kIndexNoBuild | CRecordRegister::kIndexNoModify);
        CriteriaProbe::waitDepth = before;
        some->Rebuild(nullptr, nullptr);
        EXPECT_EQ(some->GetCount(), count - 10);
        EXPECT_EQ(CriteriaProbe::waitDepth, before + wait) << "rebuild of a register of " << count;
        EXPECT_EQ(VlWaitCursorDepth(), before);
        whole.Reset();
    }
    CriteriaProbe::doc = nullptr;
    FreeTempFileTable();
    unsetenv("TEMP");
}

TEST_F(IndexTest, BuildFromASourceAndRedefine)
{
    std::vector<std::pair<std::string, LONG>> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back({"r" + std::to_string(i % 7), i});
    Populate(rows);
    CRecordIndex* byInt = Add("#0", testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}), testcriteria::Every());
    CRecordIndex* byName =
        Add("#1", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    LONG size = -1;
    const CSelectionCriteria atMost2 = testcriteria::CriteriaOf(
        CSelectionCriteria::kRestrictive, {testcriteria::IntCondition(kIntA, OperatorLessOrEqual, 2)});
    EXPECT_EQ(m_reg.FindNarrowestIndex(FALSE, atMost2, &size, VariantCurrent), byInt);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(m_reg.FindNarrowestIndex(FALSE, testcriteria::Every(), &size, VariantCurrent), byInt)
        << "equal ranges: the earlier index";
    EXPECT_EQ(m_reg.FindNarrowestIndex(TRUE, testcriteria::Every(), &size, VariantCurrent), nullptr);
    EXPECT_EQ(size, 0);

    CRecordIndex* part =
        Add("#2", testcriteria::OrderOf({testcriteria::TextKey(kTextName, FALSE), testcriteria::IntKey(kIntA, TRUE)}),
            IntBetween(kIntA, 10, 20), FALSE, CRecordRegister::kIndexNoBuild | CRecordRegister::kIndexNoModify);
    EXPECT_EQ(part->GetCount(), 0) << "not built";
    part->BuildFrom(byInt, nullptr, VariantCurrent);
    EXPECT_EQ(Numbers(*part), "13,20,12,19,11,18,10,17,16,15,14");
    part->BuildFrom(nullptr, nullptr, VariantCurrent);
    EXPECT_EQ(Numbers(*part), "13,20,12,19,11,18,10,17,16,15,14") << "the same from the whole register";
    part->BuildFrom(byName, nullptr, VariantCurrent);
    EXPECT_EQ(Numbers(*part), "13,20,12,19,11,18,10,17,16,15,14");
    part->ChangeCriteria(IntBetween(kIntA, 100, 200), byInt);
    EXPECT_EQ(part->GetCount(), 0);
    part->ChangeSortOrder(testcriteria::OrderOf({testcriteria::IntKey(kIntA, FALSE)}), nullptr);
    EXPECT_EQ(part->GetCount(), 0);

    // An index whose criteria become empty is the best source for itself, and is then
    // built from the whole register instead.
    byInt->Redefine(testcriteria::OrderOf({testcriteria::IntKey(kIntA, FALSE)}), testcriteria::Every(), nullptr);
    EXPECT_EQ(byInt->GetCount(), 40);
    EXPECT_EQ(byInt->GetAt(0), 39u);
}

TEST_F(IndexTest, RegisterIndexSetByNameAndDescription)
{
    Add("#0", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    Add("#2", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    CRecordIndex* byName =
        Add("By name", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    EXPECT_STREQ(m_reg.MakeUniqueIndexName(), "#1");
    EXPECT_EQ(m_reg.FindIndex("BY NAME"), byName);
    EXPECT_EQ(m_reg.FindIndex("by names"), nullptr);
    EXPECT_TRUE(m_reg.SetIndexDescription("By name", "by name")) << "its own description in other case";
    EXPECT_STREQ(byName->m_strDescription, "by name");
    EXPECT_FALSE(m_reg.SetIndexDescription("By name", "#0")) << "held by another index";
    EXPECT_FALSE(m_reg.SetIndexDescription("By name", ""));
    m_doc.SetModifiedFlag(FALSE);
    m_reg.m_bIndexesModified = 0;
    CRecordIndex* quiet =
        Add("#3", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every(), FALSE,
            CRecordRegister::kIndexNoBuild | CRecordRegister::kIndexNoModify);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_FALSE(m_reg.m_bIndexesModified);
    EXPECT_TRUE(m_reg.RemoveIndex("#3", TRUE));
    EXPECT_FALSE(m_reg.RemoveIndex("#3", TRUE));
    EXPECT_TRUE(m_doc.IsModified());
    (void)quiet;
    m_reg.SaveActiveIndexName("By name");
    EXPECT_STREQ(m_reg.GetActiveIndexName(), "By name");
    EXPECT_STREQ(m_reg.GetLastFormName(1), "");
    m_reg.DeleteAllIndexes();
    m_reg.ResetIndexCheck();
    BOOL rebuild = FALSE;
    EXPECT_FALSE(m_reg.StepIndexCheck(&rebuild));
}

// Selector indexes follow every store; the others follow the commit; a rollback leaves
// every index as it was.
TEST_F(IndexTest, IndexesThroughTheChangeCycle)
{
    std::vector<std::pair<std::string, LONG>> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back({"n" + std::to_string(i), i});
    Populate(rows);
    CRecordIndex* selector =
        Add("d-byint", testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}), testcriteria::Every(), TRUE);
    CRecordIndex* other = Add("#0", testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}), testcriteria::Every());
    const std::string before = Numbers(*other);

    m_doc.BeginChanges(1);
    Edit(3, "moved", 100);
    EXPECT_EQ(selector->GetAt(9), 3u) << "the selector index at once";
    EXPECT_EQ(other->GetAt(3), 3u) << "the other index waits for the commit";
    CRecord* added = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
    added->SetInt(kIntA, -5);
    m_reg.ApplyRecordChange(added);
    EXPECT_EQ(selector->GetAt(0), 10u);
    EXPECT_EQ(other->GetCount(), 10);
    m_doc.CommitChanges(FALSE, nullptr);
    EXPECT_EQ(Numbers(*other), before);
    EXPECT_EQ(Numbers(*selector), before);

    m_doc.BeginChanges(2);
    Edit(3, "moved", 100);
    added = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
    added->SetInt(kIntA, -5);
    m_reg.ApplyRecordChange(added);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Numbers(*other), "10,0,1,2,4,5,6,7,8,9,3");
    EXPECT_EQ(Numbers(*selector), Numbers(*other));
}

// A choice list follows an edit only where the edit changes what the list reads: an edit
// of a field that is neither a key nor in the criteria leaves the list untouched, the
// record where it was among its equals; a changed key moves it; a change of membership
// takes it out or brings it in; a rollback puts every list back.
TEST_F(IndexTest, AChoiceListMovesARecordOnlyWhenTheEditChangesWhatTheListReads)
{
    // Three records of one name, then the others; the list holds those whose integer is
    // 0 to 499, by name.
    Populate({{"Bess", 10}, {"Bess", 20}, {"Bess", 30}, {"Ajax", 40}, {"Cleo", 600}, {"Dido", 50}});
    CRecordIndex* selector =
        Add("d-name", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), IntBetween(kIntA, 0, 499), TRUE);
    ASSERT_EQ(Numbers(*selector), "3,0,1,2,5");
    const std::string before = Numbers(*selector);

    struct Step {
        const char* what;
        LONG record;
        const char* name;
        LONG value;
        bool listChanges;
        const char* after;
    };
    const std::vector<Step> steps = {
        // The integer is no key, and 10 -> 25 keeps it a member: nothing moves, record 0
        // stays in front of its equals.
        {"an edit of no key", 0, "Bess", 25, false, "3,0,1,2,5"},
        // The same name in other letters compares equal: still no move.
        {"a key set to an equal value", 1, "BESS", 20, false, "3,0,1,2,5"},
        {"a changed key", 0, "Abel", 25, true, "0,3,1,2,5"},
        {"a change that takes it out", 2, "Bess", 700, true, "0,3,1,5"},
        {"a change that brings one in", 4, "Cleo", 5, true, "0,3,1,4,5"},
        {"an edit of a record that is no member and stays none", 2, "Bess", 800, false, "0,3,1,4,5"},
    };
    for (const bool commit : {false, true}) {
        m_doc.BeginChanges(commit ? 2 : 1);
        for (const Step& step : steps) {
            const ULONGLONG stamp = selector->m_numbers.GetChangeStamp();
            Edit(step.record, step.name, step.value);
            EXPECT_EQ(Numbers(*selector), step.after) << step.what;
            EXPECT_EQ(selector->m_numbers.GetChangeStamp() != stamp, step.listChanges) << step.what;
            // The list still finds each member by its name.
            for (LONG p = 0; p < selector->GetCount(); ++p)
                EXPECT_EQ(selector->FindRecordPosition(LONG(selector->GetAt(p)), VariantCurrent), p) << step.what;
        }
        m_doc.CommitChanges(commit, nullptr);
        if (!commit) {
            EXPECT_EQ(Numbers(*selector), before) << "rolled back";
            // Put back exactly: the names and integers as they were.
            EXPECT_EQ(Names(*selector), "Ajax,Bess,Bess,Bess,Dido");
        }
    }
    EXPECT_EQ(Names(*selector), "Abel,Ajax,BESS,Cleo,Dido");
}

// Thousands of records added in one transaction with their names in a shuffled order:
// the choice list follows every add, in name order, and finds a record added earlier in
// the run; a rollback leaves it as before the run; a commit brings the other list to the
// same order.
TEST_F(IndexTest, ShuffledAddsInOneRunKeepTheChoiceListInOrder)
{
    Populate({{"N1000000", 0}, {"N1004000", 0}, {"N1002000", 0}});
    CRecordIndex* selector =
        Add("d-name", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every(), TRUE);
    CRecordIndex* other =
        Add("#0", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}), testcriteria::Every());
    const std::string before = Numbers(*selector);
    ASSERT_EQ(before, "0,2,1");

    // 3,998 names, N1000001 to N1003999 less the one held, in a shuffled order: the list
    // spans several blocks of numbers.
    std::vector<int> order;
    for (int i = 1; i < 4000; ++i)
        if (i != 2000)
            order.push_back(1000000 + i);
    std::mt19937 rng(4000);
    std::shuffle(order.begin(), order.end(), rng);

    for (const bool commit : {false, true}) {
        m_doc.BeginChanges(commit ? 2 : 1);
        // The names listed, and their records, as the test keeps them.
        std::vector<std::pair<int, DWORD>> held = {{1000000, 0}, {1002000, 2}, {1004000, 1}};
        for (std::size_t i = 0; i < order.size(); ++i) {
            CRecord* added = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
            const std::string name = "N" + std::to_string(order[i]);
            added->SetTextField(kTextName, name.c_str());
            m_reg.ApplyRecordChange(added);
            held.insert(std::upper_bound(held.begin(), held.end(), std::make_pair(order[i], DWORD(0xFFFFFFFF))),
                        {order[i], DWORD(added->m_nRecordNumber)});
            if (i % 997 == 0 || i + 1 == order.size()) {
                ASSERT_EQ(selector->GetCount(), LONG(held.size())) << "after " << i + 1 << " adds";
                for (std::size_t p = 0; p < held.size(); ++p)
                    ASSERT_EQ(selector->GetAt(LONG(p)), held[p].second) << "position " << p << " after " << i + 1;
                // A record added earlier in the run is found by its name.
                const int earlier = order[i / 2];
                const auto at = std::lower_bound(held.begin(), held.end(), std::make_pair(earlier, DWORD(0)));
                const std::string wanted = "N" + std::to_string(earlier);
                EXPECT_EQ(selector->Search(NameEquals(wanted.c_str()), 0, 0x100000, 0, VariantCurrent),
                          LONG(at - held.begin()))
                    << wanted;
            }
        }
        EXPECT_EQ(other->GetCount(), 3) << "the other list waits for the commit";
        m_doc.CommitChanges(commit, nullptr);
        if (!commit) {
            EXPECT_EQ(Numbers(*selector), before) << "rolled back";
            EXPECT_EQ(Numbers(*other), before);
            EXPECT_EQ(selector->Search(NameEquals("N1000001"), 0, 0x100000, 0, VariantCurrent),
                      CRecordIndex::kNotFound);
            continue;
        }
        ASSERT_EQ(selector->GetCount(), 4001);
        EXPECT_EQ(Numbers(*other), Numbers(*selector));
        for (LONG p = 0; p < selector->GetCount(); ++p) {
            const std::string expected = "N" + std::to_string(1000000 + p);
            ASSERT_EQ(std::string(m_reg.GetRecord(LONG(selector->GetAt(p)))->GetTextOr(kTextName, "").GetString()),
                      expected);
        }
    }
}

// A long random sequence of adds, edits and deletions in transactions, committed or
// rolled back, with paging and rebuilds; after each transaction every index equals a
// copy sorted by the test.
TEST_F(IndexTest, RandomChangesKeepEveryIndexSortedAndComplete)
{
    std::mt19937 rng(1234);
    std::vector<LONG> values;
    for (int i = 0; i < 300; ++i) {
        values.push_back(LONG(rng() % 1000));
        CRecord* r = m_reg.AddNewRecord();
        r->SetInt(kIntA, values.back());
        r->SetTextField(kTextName, ("n" + std::to_string(rng() % 50)).c_str());
    }
    m_reg.m_nHighWater = 15;
    CRecordIndex* byInt = Add("#0", testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}), testcriteria::Every());
    CRecordIndex* selector = Add(
        "d-name", testcriteria::OrderOf({testcriteria::TextKey(kTextName, FALSE), testcriteria::IntKey(kIntA, TRUE)}),
        testcriteria::Every(), TRUE);
    CRecordIndex* small =
        Add("#1", testcriteria::OrderOf({testcriteria::IntKey(kIntA, FALSE)}), IntBetween(kIntA, 0, 499));

    auto expected = [&](const CRecordIndex& index, auto keep) {
        // The test's own sorted copy: the values of the members in key order.
        std::vector<std::pair<std::string, LONG>> keys;
        for (LONG n = m_reg.m_allocated.FindNext(0); n < 0x100000; n = m_reg.m_allocated.FindNext(n + 1)) {
            CRecord* r = m_reg.GetRecord(n);
            const LONG v = r->GetIntOr(kIntA, kIntNotSet);
            if (keep(v))
                keys.push_back({r->GetTextOr(kTextName, "").GetString(), v});
        }
        (void)index;
        return keys;
    };
    auto actual = [&](const CRecordIndex& index) {
        std::vector<std::pair<std::string, LONG>> keys;
        for (LONG p = 0; p < index.GetCount(); ++p) {
            CRecord* r = m_reg.GetRecord(LONG(index.GetAt(p)));
            keys.push_back({r->GetTextOr(kTextName, "").GetString(), r->GetIntOr(kIntA, kIntNotSet)});
        }
        return keys;
    };
    auto check = [&](const char* when) {
        auto all = expected(*byInt, [](LONG) { return true; });
        auto inInt = all;
        std::stable_sort(inInt.begin(), inInt.end(), [](auto& a, auto& b) { return a.second < b.second; });
        auto got = actual(*byInt);
        ASSERT_EQ(got.size(), inInt.size()) << when;
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i].second, inInt[i].second) << when << " at " << i;
        auto byNameDown = all;
        std::sort(byNameDown.begin(), byNameDown.end(),
                  [](auto& a, auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
        ASSERT_EQ(actual(*selector), byNameDown) << when;
        auto under = expected(*small, [](LONG v) { return v >= 0 && v <= 499; });
        std::sort(under.begin(), under.end(), [](auto& a, auto& b) { return a.second > b.second; });
        got = actual(*small);
        ASSERT_EQ(got.size(), under.size()) << when;
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i].second, under[i].second) << when << " at " << i;
        // Every number once.
        for (CRecordIndex* index : {byInt, selector, small}) {
            std::vector<DWORD> numbers;
            for (LONG p = 0; p < index->GetCount(); ++p)
                numbers.push_back(index->GetAt(p));
            std::sort(numbers.begin(), numbers.end());
            ASSERT_TRUE(std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end()) << when;
        }
    };

    int operations = 0;
    for (int t = 0; operations < 10000; ++t) {
        m_doc.BeginChanges(DWORD(t));
        const int size = int(rng() % 40) + 1; // some transactions pass the rebuild threshold
        for (int k = 0; k < size; ++k, ++operations) {
            const int what = int(rng() % 10);
            if (what < 2) {
                CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
                r->SetInt(kIntA, LONG(rng() % 1000));
                r->SetTextField(kTextName, ("n" + std::to_string(rng() % 50)).c_str());
                if (rng() % 4)
                    m_reg.ApplyRecordChange(r);
                else
                    m_reg.CancelNewRecord(r);
            } else {
                LONG n = m_reg.m_allocated.FindNext(LONG(rng() % 400));
                if (n >= 0x100000)
                    n = m_reg.m_allocated.FindNext(0);
                CRecord* clone = m_reg.BeginRecordChange(n);
                clone->SetInt(kIntA, LONG(rng() % 1000));
                if (rng() % 3 == 0)
                    clone->SetTextField(kTextName, ("n" + std::to_string(rng() % 50)).c_str());
                m_reg.EndRecordChange(clone, rng() % 8 != 0);
            }
        }
        m_doc.CommitChanges(rng() % 3 != 0, nullptr);
        check(("transaction " + std::to_string(t)).c_str());
        if (HasFatalFailure())
            return;
    }
    // A rebuild through temporary files gives what the upkeep gave.
    const std::string kept = Numbers(*byInt);
    const std::string keptSmall = Numbers(*small);
    CRecordIndex::RebuildAllThroughFiles({byInt, small, selector}, nullptr, VariantCurrent);
    check("after the rebuild");
    EXPECT_EQ(Numbers(*small).size(), keptSmall.size());
    EXPECT_EQ(Numbers(*byInt).size(), kept.size());
}

// Large indexes go out to temporary files and come back; when the files cannot be made
// or read, the rebuild still ends with every index complete.
TEST_F(IndexTest, RebuildThroughTemporaryFilesAndItsFailures)
{
    std::mt19937 rng(99);
    PopulateAtRandom(rng, 10000, 10, [&] { return "n" + std::to_string(rng() % 700); });
    // Tagged records on either side of a byte of the saved tag bits, and the first and last.
    const LONG tagged[] = {0, 77, 78, 9999};
    for (LONG n : tagged)
        m_reg.m_tagged.Set(n);
    CRecordIndex* all = Add("#0", testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}), testcriteria::Every(),
                            FALSE, CRecordRegister::kIndexNoBuild);
    CRecordIndex* part = Add("#1", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}),
                             IntBetween(kIntA, 0, 2499), FALSE, CRecordRegister::kIndexNoBuild);
    // The reference: built from the whole register by record-at-a-time upkeep.
    CRecordIndex refAll("r0", "r0", &m_reg, testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}),
                        testcriteria::Every(), FALSE, FALSE, 35);
    CRecordIndex refPart("r1", "r1", &m_reg, testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}),
                         IntBetween(kIntA, 0, 2499), FALSE, FALSE, 35);
    for (LONG n = 0; n < 10000; ++n) {
        refAll.InsertRecord(n, VariantCurrent);
        refPart.InsertRecord(n, VariantCurrent);
    }
    auto keys = [&](const CRecordIndex& index, int field) {
        std::vector<std::string> k;
        for (LONG p = 0; p < index.GetCount(); ++p) {
            CRecord* r = m_reg.GetRecord(LONG(index.GetAt(p)));
            k.push_back(field == kIntA ? std::to_string(r->GetIntOr(kIntA, -1))
                                       : std::string(r->GetTextOr(kTextName, "~none").GetString()));
        }
        return k;
    };
    auto same = [&](const char* when) {
        EXPECT_EQ(keys(*all, kIntA), keys(refAll, kIntA)) << when;
        EXPECT_EQ(keys(*part, kTextName), keys(refPart, kTextName)) << when;
        EXPECT_EQ(all->m_nTagged, LONG(std::size(tagged))) << when;
        for (LONG n : tagged)
            EXPECT_TRUE(all->IsTagBitSet(all->FindRecordPosition(n, VariantCurrent))) << when << ", record " << n;
        LONG bits = 0;
        for (LONG p = 0; p < all->GetCount(); ++p)
            bits += all->IsTagBitSet(p) ? 1 : 0;
        EXPECT_EQ(bits, LONG(std::size(tagged))) << when;
    };

    CRecordIndex::RebuildAllThroughFiles({all, part}, nullptr, VariantCurrent);
    // The first index's membership set is sorted at once and the last index has none
    // sorted after it: what waits in files is the second set and the first index.
    EXPECT_EQ(m_doc.m_nCreated, 2) << "the second membership set and the first index of 10,000 entries";
    EXPECT_EQ(m_doc.m_nReopened, 2);
    same("through files");
    EXPECT_TRUE(fs::is_empty(TempFilesFolder().GetString())) << "every temporary file removed";

    m_doc.m_bRefuseCreate = TRUE;
    CRecordIndex::RebuildAllThroughFiles({all, part}, nullptr, VariantCurrent);
    same("in memory");
    EXPECT_TRUE(g_messages.empty());

    m_doc.m_bRefuseCreate = FALSE;
    m_doc.m_bFailReads = TRUE;
    CRecordIndex::RebuildAllThroughFiles({all, part}, nullptr, VariantCurrent);
    same("after failed reads");
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].find("could not be read back"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(TempFilesFolder().GetString()));
}

// The names' images of a large rebuild (more than a block of them) wait in a temporary
// file while the records are read and come back for the list by name; when the file
// cannot be made, written or read, the names are read again and every list is still
// complete and in order.
TEST_F(IndexTest, ImagesThatWaitInAFileComeBackOrAreReadAgain)
{
    std::mt19937 rng(7);
    // About 260 letters a name: 3 MB of images.
    PopulateAtRandom(rng, 12000, 9,
                     [&] { return std::to_string(rng() % 100000) + std::string(250, char('a' + rng() % 26)); });
    CRecordIndex* byName = Add("#0", testcriteria::OrderOf({testcriteria::TextKey(kTextName, FALSE)}),
                               testcriteria::Every(), FALSE, CRecordRegister::kIndexNoBuild);
    CRecordIndex* byInt = Add("#1", testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}), testcriteria::Every(),
                              FALSE, CRecordRegister::kIndexNoBuild);
    CRecordIndex refName("r0", "r0", &m_reg, testcriteria::OrderOf({testcriteria::TextKey(kTextName, FALSE)}),
                         testcriteria::Every(), FALSE, FALSE, 35);
    CRecordIndex refInt("r1", "r1", &m_reg, testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}),
                        testcriteria::Every(), FALSE, FALSE, 35);
    for (LONG n = 0; n < 12000; ++n) {
        refName.InsertRecord(n, VariantCurrent);
        refInt.InsertRecord(n, VariantCurrent);
    }
    auto same = [&](const char* when) {
        EXPECT_EQ(Numbers(*byName), Numbers(refName)) << when;
        EXPECT_EQ(Numbers(*byInt), Numbers(refInt)) << when;
        EXPECT_TRUE(fs::is_empty(TempFilesFolder().GetString())) << when << ": every temporary file removed";
    };

    CRecordIndex::RebuildAllThroughFiles({byName, byInt}, nullptr, VariantCurrent);
    // The names' images and the list sorted first (the integers have no bytes to wait). The
    // names are read twice where they wait (their order, then their leads), and taken back
    // for the names that tie on their first eight letters.
    EXPECT_EQ(m_doc.m_nCreated, 2);
    EXPECT_EQ(m_doc.m_nReopened, 4);
    same("through files");
    EXPECT_TRUE(g_messages.empty());

    // A file that cannot be made or written costs nothing; one that cannot be read back is
    // told of once.
    struct Failure {
        const char* when;
        BOOL refuseCreate, fillDisk, failReads;
        bool told;
    };
    const Failure failures[] = {
        {"no file made", TRUE, FALSE, FALSE, false},
        {"on a full disk", FALSE, TRUE, FALSE, false},
        {"after failed reads", FALSE, FALSE, TRUE, true},
    };
    for (const Failure& f : failures) {
        m_doc.m_bRefuseCreate = f.refuseCreate;
        m_doc.m_bFillDisk = f.fillDisk;
        m_doc.m_bFailReads = f.failReads;
        g_messages.clear();
        CRecordIndex::RebuildAllThroughFiles({byName, byInt}, nullptr, VariantCurrent);
        same(f.when);
        ASSERT_EQ(g_messages.size(), f.told ? 1u : 0u) << f.when;
        if (f.told) {
            EXPECT_NE(g_messages[0].find("could not be read back"), std::string::npos);
        }
    }

    // Images changed while they waited, the checksum still right: a length that would
    // reach past the images read back is refused, and the names are read again.
    m_doc.m_bFailReads = FALSE;
    m_doc.m_bAlterKeyFiles = TRUE;
    g_messages.clear();
    CRecordIndex::RebuildAllThroughFiles({byName, byInt}, nullptr, VariantCurrent);
    // Changed where it waits, and again before it is taken back.
    EXPECT_EQ(m_doc.m_nAltered, 2) << "the change kept the file's checksum";
    same("after images were changed");
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].find("could not be read back"), std::string::npos);
}

// Lists by a key whose values are the same for many records before one differs (or never
// does, with records without a value among them), built together with a list by name; the
// orders worked out by hand.
struct RepeatedKeyCase {
    const char* what;
    std::vector<LONG> values;
    BOOL ascending;
    const char* order; // record numbers
};

class RepeatedKeyTest : public IndexTest, public ::testing::WithParamInterface<RepeatedKeyCase> { };

TEST_P(RepeatedKeyTest, OrdersAsByHand)
{
    const RepeatedKeyCase& c = GetParam();
    std::vector<std::pair<std::string, LONG>> rows;
    for (std::size_t i = 0; i < c.values.size(); ++i)
        rows.push_back({std::string(1, char('e' - i)), c.values[i]});
    Populate(rows);
    CRecordIndex* byInt = Add("#0", testcriteria::OrderOf({testcriteria::IntKey(kIntA, c.ascending)}),
                              testcriteria::Every(), FALSE, CRecordRegister::kIndexNoBuild);
    CRecordIndex* byName = Add("#1", testcriteria::OrderOf({testcriteria::TextKey(kTextName, TRUE)}),
                               testcriteria::Every(), FALSE, CRecordRegister::kIndexNoBuild);
    CRecordIndex::RebuildAllThroughFiles({byInt, byName}, nullptr, VariantCurrent);
    EXPECT_EQ(Numbers(*byInt), c.order) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    FirstValues, RepeatedKeyTest,
    ::testing::Values(
        RepeatedKeyCase{"the same until the last, which is smaller", {5, 5, 5, 5, 3}, TRUE, "4,0,1,2,3"},
        RepeatedKeyCase{"the same with records without one between", {5, kIntNotSet, 5, kIntNotSet}, TRUE, "0,2,1,3"},
        RepeatedKeyCase{"the same, descending, without one first", {kIntNotSet, 5, 5}, FALSE, "1,2,0"},
        RepeatedKeyCase{"without one first, then the same, then smaller", {kIntNotSet, 7, 7, 2}, TRUE, "3,1,2,0"},
        RepeatedKeyCase{"the same, then larger, descending", {5, 5, 9}, FALSE, "2,0,1"}));

// The first rebuild against a plain sort of the same keys made here: names of every length
// (many share their first sixteen characters, the longest go past them), mixed case,
// names and integers missing, both directions of the name; equal keys go in record-number
// order.
TEST_F(IndexTest, RebuildGivesThePlainSortedOrderOfAGeneratedSet)
{
    std::mt19937 rng(2026);
    static const char* const stems[] = {"Vivezud", "vivezud of the long hill", "VIVEZUD OF THE LONG HILL 7", "Ab", "ab",
                                        "Zeta",    "vivezud of the lo",        "Vivezud of the lon"};
    constexpr LONG kRecords = 20000;
    struct Row {
        bool named;
        std::string folded;
        bool valued;
        LONG value;
        DWORD n;
    };
    std::vector<Row> rows;
    for (LONG n = 0; n < kRecords; ++n) {
        CRecord* r = m_reg.AddNewRecord();
        Row row{false, {}, false, 0, DWORD(n)};
        if (n % 13) {
            std::string name = stems[rng() % 8];
            if (rng() % 2)
                name += " " + std::to_string(rng() % 40);
            r->SetTextField(kTextName, name.c_str());
            row.named = true;
            for (char c : name)
                row.folded += char(std::toupper(static_cast<unsigned char>(c)));
        }
        if (n % 7) {
            row.value = LONG(rng() % 30) - 10;
            r->SetInt(kIntA, row.value);
            row.valued = true;
        }
        rows.push_back(row);
    }
    for (BOOL ascending : {TRUE, FALSE}) {
        CRecordIndex* index =
            Add(ascending ? "#0" : "#1",
                testcriteria::OrderOf({testcriteria::TextKey(kTextName, ascending), testcriteria::IntKey(kIntA, TRUE)}),
                testcriteria::Every(), FALSE, CRecordRegister::kIndexNoBuild);
        CRecordIndex::RebuildAllThroughFiles({index}, nullptr, VariantCurrent);

        std::vector<Row> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [&](const Row& a, const Row& b) {
            if (a.named != b.named)
                return a.named; // no name last, in either direction
            if (a.named && a.folded != b.folded)
                return ascending ? a.folded < b.folded : a.folded > b.folded;
            if (a.valued != b.valued)
                return a.valued;
            if (a.valued && a.value != b.value)
                return a.value < b.value;
            return a.n < b.n;
        });
        ASSERT_EQ(index->GetCount(), kRecords);
        for (LONG p = 0; p < kRecords; ++p)
            ASSERT_EQ(index->GetAt(p), sorted[std::size_t(p)].n)
                << (ascending ? "ascending" : "descending") << " at position " << p;
    }
}

// The record numbers, comma-separated, in the order of a plain sort: by the values first
// when given, then named records by the text key's own comparison of their names, then
// those without a name; ties in record order.
std::string PlainOrder(const std::vector<std::string>& names, const std::vector<LONG>* values, DWORD flags,
                       BOOL ascending)
{
    CTextSortKey key(kTextName, flags);
    key.SetAscending(ascending);
    std::vector<CString> texts(names.begin(), names.end());
    std::vector<DWORD> order(names.size());
    std::iota(order.begin(), order.end(), DWORD(0));
    std::stable_sort(order.begin(), order.end(), [&](DWORD a, DWORD b) {
        if (values && (*values)[a] != (*values)[b])
            return (*values)[a] < (*values)[b];
        if (names[a].empty() || names[b].empty())
            return !names[a].empty() && names[b].empty();
        return key.CompareTexts(texts[a], texts[b]) < 0;
    });
    std::string s;
    for (const DWORD n : order)
        s += (s.empty() ? "" : ",") + std::to_string(n);
    return s;
}

// Lists of more members than the rebuild deals out at once: their sorted chunks of leads
// wait in a file and are merged as they are read back. Names read from their ends that tie
// on a long common ending, names of one letter, letters beyond ASCII and records without a
// name, in both directions, against a plain sort of the same names by the key's own
// comparison; and a list by integer then name, which takes its order from the list by
// name. A file that cannot be made or written costs nothing; one that fails as it is read,
// at once or in the middle of the merge, is told of once, and every list is still whole
// and in order.
TEST_F(IndexTest, ListsOfMoreMembersThanOneChunkMergeTheirLeadsFromAFile)
{
    constexpr LONG kRecords = 140000; // more than a chunk of 131,072 leads
    std::mt19937 rng(31);
    static const char* const endings[] = {" of the long hill kennels", " OF THE LONG HILL KENNELS",
                                          "ton of the long hill kennels", "s of the long hill kennels"};
    static const char* const accented[] = {"\xC9lodie", "\xE9lodie", "Zo\xEB", "zo\xCB",
                                           "Ren\xE9",   "rene",     "\xD8", "\xF8"};
    std::vector<std::string> names(kRecords);
    std::vector<LONG> values(kRecords);
    for (LONG n = 0; n < kRecords; ++n) {
        CRecord* r = m_reg.AddNewRecord();
        std::string& name = names[std::size_t(n)];
        switch (n % 7) {
        case 0:
            break; // no name
        case 1:
            name = std::string(1, char((rng() % 2 ? 'a' : 'A') + rng() % 26));
            break;
        case 2:
            name = std::to_string(rng() % 100) + accented[rng() % 8];
            break;
        default:
            name = std::to_string(rng() % 3000) + endings[rng() % 4];
            break;
        }
        if (!name.empty())
            r->SetTextField(kTextName, name.c_str());
        values[std::size_t(n)] = LONG(rng() % 50);
        r->SetInt(kIntA, values[std::size_t(n)]);
    }
    auto fromEnd = [](BOOL ascending) {
        auto* key = new CTextSortKey(kTextName, TEXT_KEY_FROM_END);
        key->SetAscending(ascending);
        return key;
    };
    using testcriteria::Every;
    using testcriteria::OrderOf;
    CRecordIndex* endUp = Add("#0", OrderOf({fromEnd(TRUE)}), Every(), FALSE, CRecordRegister::kIndexNoBuild);
    CRecordIndex* endDown = Add("#1", OrderOf({fromEnd(FALSE)}), Every(), FALSE, CRecordRegister::kIndexNoBuild);
    CRecordIndex* byName =
        Add("#2", OrderOf({testcriteria::TextKey(kTextName)}), Every(), FALSE, CRecordRegister::kIndexNoBuild);
    CRecordIndex* byValue =
        Add("#3", OrderOf({testcriteria::IntKey(kIntA), testcriteria::TextKey(kTextName)}), Every(), FALSE,
            CRecordRegister::kIndexNoBuild);

    auto expected = [&](DWORD flags, BOOL ascending, bool valueFirst) {
        return PlainOrder(names, valueFirst ? &values : nullptr, flags, ascending);
    };
    const std::string endUpOrder = expected(TEXT_KEY_FROM_END, TRUE, false);
    const std::string endDownOrder = expected(TEXT_KEY_FROM_END, FALSE, false);
    const std::string nameOrder = expected(0, TRUE, false);
    const std::string valueOrder = expected(0, TRUE, true);
    auto same = [&](const char* when) {
        EXPECT_EQ(Numbers(*endUp), endUpOrder) << when;
        EXPECT_EQ(Numbers(*endDown), endDownOrder) << when;
        EXPECT_EQ(Numbers(*byName), nameOrder) << when;
        EXPECT_EQ(Numbers(*byValue), valueOrder) << when;
        EXPECT_TRUE(fs::is_empty(TempFilesFolder().GetString())) << when << ": every temporary file removed";
    };

    CRecordIndex::RebuildAllThroughFiles({endUp, endDown, byName, byValue}, nullptr, VariantCurrent);
    EXPECT_GE(m_doc.m_nRunFiles, 2) << "each list by names read from their ends sorts its leads through a file";
    same("through files");
    EXPECT_TRUE(g_messages.empty());

    struct Failure {
        const char* when;
        BOOL refuseCreate, fillDisk;
        int runReadsBeforeFailure;
        bool told;
    };
    const Failure failures[] = {
        {"no file made", TRUE, FALSE, -1, false},
        {"on a full disk", FALSE, TRUE, -1, false},
        {"a file unreadable from the start", FALSE, FALSE, 0, true},
        // Two reads check the file, one a chunk starts the merge, and the next block of a
        // chunk fails.
        {"a file lost in the middle of the merge", FALSE, FALSE, 4, true},
    };
    for (const Failure& f : failures) {
        m_doc.m_bRefuseCreate = f.refuseCreate;
        m_doc.m_bFillDisk = f.fillDisk;
        m_doc.m_nRunReadsBeforeFailure = f.runReadsBeforeFailure;
        m_doc.m_nRunFiles = 0;
        g_messages.clear();
        CRecordIndex::RebuildAllThroughFiles({endUp, endDown, byName, byValue}, nullptr, VariantCurrent);
        same(f.when);
        if (!f.refuseCreate) {
            EXPECT_GE(m_doc.m_nRunFiles, 2) << f.when;
        }
        ASSERT_EQ(g_messages.size(), f.told ? 1u : 0u) << f.when;
        if (f.told) {
            EXPECT_NE(g_messages[0].find("could not be read back"), std::string::npos) << f.when;
        }
    }
}

// A list by names read from their ends built with a list by name (which sorts by images of
// its own): no later list reads the ends' images, so its leads are made as the images are
// read where they wait, more members than a chunk of leads. Names that tie on their leads
// (single letters in both cases) take the images back for the ties. Both directions, and
// when the images' file cannot be made, is filled, cannot be read, or fails in the middle of
// being read, the lists hold what a plain sort by the key's own comparison gives.
TEST_F(IndexTest, AListByNamesReadFromTheirEndsMakesItsLeadsFromTheirFile)
{
    constexpr LONG kRecords = 140000; // more than a chunk of 131,072 leads
    std::mt19937 rng(43);
    std::vector<std::string> names(kRecords);
    for (LONG n = 0; n < kRecords; ++n) {
        CRecord* r = m_reg.AddNewRecord();
        std::string& name = names[std::size_t(n)];
        if (n % 7 == 1)
            name = std::string(1, char((rng() % 2 ? 'a' : 'A') + rng() % 26));
        else if (n % 7 != 0) {
            // Seven digits read backwards tell the names apart in their first eight letters;
            // 28 letters a name, so that the images (3 MB) wait in a file.
            const std::string digits = std::to_string(1000000 + rng() % 9000000);
            name = "Vivezud of the long hill A" + digits;
        }
        if (!name.empty())
            r->SetTextField(kTextName, name.c_str());
    }
    auto fromEnd = [](BOOL ascending) {
        auto* key = new CTextSortKey(kTextName, TEXT_KEY_FROM_END);
        key->SetAscending(ascending);
        return key;
    };
    auto expected = [&](DWORD flags, BOOL ascending) { return PlainOrder(names, nullptr, flags, ascending); };
    using testcriteria::Every;
    using testcriteria::OrderOf;
    CRecordIndex* byName =
        Add("#n", OrderOf({testcriteria::TextKey(kTextName)}), Every(), FALSE, CRecordRegister::kIndexNoBuild);
    CRecordIndex* endUp = Add("#u", OrderOf({fromEnd(TRUE)}), Every(), FALSE, CRecordRegister::kIndexNoBuild);
    CRecordIndex* endDown = Add("#d", OrderOf({fromEnd(FALSE)}), Every(), FALSE, CRecordRegister::kIndexNoBuild);
    const std::string upOrder = expected(TEXT_KEY_FROM_END, TRUE), downOrder = expected(TEXT_KEY_FROM_END, FALSE);
    const std::string nameOrder = expected(0, TRUE);

    struct Case {
        const char* when;
        BOOL refuseCreate, fillDisk, failReads;
        int keyReadsBeforeFailure;
        bool told;
    };
    const Case cases[] = {
        {"through files", FALSE, FALSE, FALSE, -1, false},
        {"no file made", TRUE, FALSE, FALSE, -1, false},
        {"on a full disk", FALSE, TRUE, FALSE, -1, false},
        {"a file unreadable from the start", FALSE, FALSE, TRUE, -1, true},
        // One part read where the images wait, and one block of them taken back.
        {"a file lost in the middle of its reading", FALSE, FALSE, FALSE, 1, true},
    };
    for (const Case& c : cases)
        for (CRecordIndex* fromEndList : {endUp, endDown}) {
            m_doc.m_bRefuseCreate = c.refuseCreate;
            m_doc.m_bFillDisk = c.fillDisk;
            m_doc.m_bFailReads = c.failReads;
            m_doc.m_nKeyReadsBeforeFailure = c.keyReadsBeforeFailure;
            m_doc.m_nKeyReopened = 0;
            g_messages.clear();
            const std::string when = std::string(c.when) + (fromEndList == endUp ? ", ascending" : ", descending");
            CRecordIndex::RebuildAllThroughFiles({byName, fromEndList}, nullptr, VariantCurrent);
            EXPECT_EQ(Numbers(*fromEndList), fromEndList == endUp ? upOrder : downOrder) << when;
            EXPECT_EQ(Numbers(*byName), nameOrder) << when;
            EXPECT_TRUE(fs::is_empty(TempFilesFolder().GetString())) << when << ": every temporary file removed";
            if (!c.refuseCreate && !c.fillDisk && !c.failReads && c.keyReadsBeforeFailure < 0) {
                // Each list's images read twice where they wait (their order, then their
                // leads), then taken back for the single letters that tie.
                EXPECT_EQ(m_doc.m_nKeyReopened, 6) << when;
            }
            ASSERT_EQ(g_messages.size(), c.told ? 1u : 0u) << when;
            if (c.told) {
                EXPECT_NE(g_messages[0].find("could not be read back"), std::string::npos) << when;
            }
        }
}

// Names that all start with the same long text (one kennel's), more of them than wait in
// memory, come back from their file without it; they still order by every letter: those
// that are the shared text alone, those whose rest is longer than a one-byte length, and
// those that differ only after it, in both directions and after an integer, against a
// plain sort by the key's own comparison.
TEST_F(IndexTest, NamesSharingTheirStartComeBackFromTheirFileInOrder)
{
    constexpr LONG kRecords = 15000;
    const std::string kennel = "Vivezud of the long hill" + std::string(180, 'e');
    std::mt19937 rng(5);
    std::vector<std::string> names(kRecords);
    std::vector<LONG> values(kRecords);
    for (LONG n = 0; n < kRecords; ++n) {
        std::string& name = names[std::size_t(n)];
        switch (n % 5) {
        case 0:
            name = kennel;
            break;
        case 1:
            name = kennel + std::string(300 + rng() % 5, char('a' + rng() % 3)) + std::to_string(rng() % 7);
            break;
        default:
            name = kennel + " " + std::to_string(rng() % 4000);
            break;
        }
        CRecord* r = m_reg.AddNewRecord();
        r->SetTextField(kTextName, (rng() % 2 ? name : std::string(name).replace(0, 1, "v")).c_str());
        values[std::size_t(n)] = LONG(rng() % 9);
        r->SetInt(kIntA, values[std::size_t(n)]);
    }
    using testcriteria::Every;
    using testcriteria::OrderOf;
    CRecordIndex* up =
        Add("#0", OrderOf({testcriteria::TextKey(kTextName, TRUE)}), Every(), FALSE, CRecordRegister::kIndexNoBuild);
    CRecordIndex* down =
        Add("#1", OrderOf({testcriteria::TextKey(kTextName, FALSE)}), Every(), FALSE, CRecordRegister::kIndexNoBuild);
    CRecordIndex* byValue =
        Add("#2", OrderOf({testcriteria::IntKey(kIntA), testcriteria::TextKey(kTextName)}), Every(), FALSE,
            CRecordRegister::kIndexNoBuild);
    auto expected = [&](BOOL ascending, bool valueFirst) {
        CTextSortKey key(kTextName);
        key.SetAscending(ascending);
        std::vector<CString> texts;
        for (LONG n = 0; n < kRecords; ++n)
            texts.push_back(m_reg.GetRecord(n)->GetTextOr(kTextName, ""));
        std::vector<DWORD> order(names.size());
        std::iota(order.begin(), order.end(), DWORD(0));
        std::stable_sort(order.begin(), order.end(), [&](DWORD a, DWORD b) {
            if (valueFirst && values[a] != values[b])
                return values[a] < values[b];
            return key.CompareTexts(texts[a], texts[b]) < 0;
        });
        std::string s;
        for (const DWORD n : order)
            s += (s.empty() ? "" : ",") + std::to_string(n);
        return s;
    };
    CRecordIndex::RebuildAllThroughFiles({up, down, byValue}, nullptr, VariantCurrent);
    EXPECT_GE(m_doc.m_nReopened, 1) << "the names waited in a file";
    EXPECT_EQ(Numbers(*up), expected(TRUE, false));
    EXPECT_EQ(Numbers(*down), expected(FALSE, false));
    EXPECT_EQ(Numbers(*byValue), expected(TRUE, true));
    EXPECT_TRUE(g_messages.empty());
    EXPECT_TRUE(fs::is_empty(TempFilesFolder().GetString()));
}

} // namespace
