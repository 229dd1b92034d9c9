#include "core/containers/slab_pool.h"
#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "platform/base/exceptions.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "store/records/field_ref.h"
#include "store/records/packed_entry.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/registers/record_register.h"
#include "tests/core/archive_bytes.h"
#include "tests/store/support/test_record_type.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace testtype;

namespace {

class RegisterTest : public ::testing::Test {
protected:
    void SetUp() override { m_reg.Attach(nullptr, &Table()); }

    // Adds a record with every field kind filled from n.
    CRecord* AddFilled(int n)
    {
        CRecord* r = m_reg.AddNewRecord();
        Fill(*r, n);
        return r;
    }

    static void Fill(CRecord& r, int n)
    {
        r.SetFlagField(kFlagA, n % 2);
        if (n % 3)
            r.SetFlagField(kFlagB, n % 5 == 0);
        r.SetTextField(kTextName, ("Animal " + std::to_string(n)).c_str());
        if (n % 4 == 0)
            r.SetTextField(kTextNotes, std::string(std::size_t(n % 300), char('a' + n % 26)).c_str());
        static const char* colours[] = {"Black", "Chocolate  Tan", "Blue\tFawn", "", "Red Smoke Point"};
        r.SetTextField(kTextColour, colours[n % 5]);
        if (n % 7)
            r.SetDate(kDate, DateValue(1990 + n % 30, 1 + n % 12, 1 + n % 28));
        r.SetTime(kTime, (n * 37) % 1440);
        if (n % 2)
            r.SetCurrency(kMoney, Amount(DWORD(n) * 101, 1));
        if (n > 0)
            r.SetLink(kLinkSire, DWORD(n - 1));
        r.SetInt(kIntA, (n % 2 ? -1 : 1) * n * 13);
        if (n % 5)
            r.SetInt(kIntB, n % 32);
    }

    // Slot i's field bytes as its cluster holds them.
    static std::vector<BYTE> FieldBytes(const CRecordCluster& cluster, int i)
    {
        const BYTE* data = nullptr;
        DWORD length = 0;
        if (!cluster.GetFieldBytes(i, &data, &length))
            return {};
        return std::vector<BYTE>(data, data + length);
    }

    ScopedTestServices m_services;
    CRecordRegister m_reg;
};

// An object made by name as records are, that is not a record.
class CRegisterTestPlainObject : public CObject {
    DECLARE_DYNCREATE(CRegisterTestPlainObject)
};

IMPLEMENT_DYNCREATE(CRegisterTestPlainObject, CObject)

// A record class whose factory makes something else is refused every time it is asked,
// also once records of another class have been made.
TEST_F(RegisterTest, ARecordClassThatMakesNoRecordsIsRefused)
{
    for (LONG n : {3, 4}) {
        CRecord* made = m_reg.CreateRecordObject(n);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->m_nRecordNumber, n);
        delete made;
    }
    m_reg.m_pRecordClass = RUNTIME_CLASS(CRegisterTestPlainObject);
    EXPECT_THROW(m_reg.CreateRecordObject(5), CNotSupportedException);
    EXPECT_THROW(m_reg.CreateRecordObject(6), CNotSupportedException) << "asked again";
    m_reg.m_pRecordClass = RUNTIME_CLASS(CTestRecord);
    CRecord* made = m_reg.CreateRecordObject(7);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_pFieldTable, &Table());
    delete made;
}

TEST_F(RegisterTest, NewRegisterAllocatesFromZeroAndGrowsItsClusterTable)
{
    EXPECT_EQ(m_reg.m_nLastCluster, -1);
    EXPECT_EQ(m_reg.m_allocated.GetCount(), 0);
    CRecord* first = m_reg.AddNewRecord();
    EXPECT_EQ(first->m_nRecordNumber, 0);
    EXPECT_EQ(m_reg.m_nLastCluster, 511);
    EXPECT_EQ(first->GetIntOr(kFlagC, -1), 1) << "defaults applied";
    EXPECT_STREQ(first->GetTextOr(kTextNotes, "").GetString(), "none");
    EXPECT_EQ(m_reg.m_nUnpacked, 1);
    EXPECT_EQ(m_reg.m_pMruCluster, m_reg.GetCluster(0));

    CRecord* far = m_reg.CreateRecordObject(70000);
    m_reg.m_allocated.Set(70000);
    m_reg.PlaceRecord(1, 70000, far);
    EXPECT_EQ(m_reg.m_nLastCluster, 2187 + 0) << "70000 / 32 is more than 512 entries away";
    CRecord* near = m_reg.CreateRecordObject(2188 * 32);
    m_reg.m_allocated.Set(2188 * 32);
    m_reg.PlaceRecord(1, 2188 * 32, near);
    EXPECT_EQ(m_reg.m_nLastCluster, 2187 + 512);
    CRecord* top = m_reg.CreateRecordObject(0xFFFFF);
    m_reg.m_allocated.Set(0xFFFFF);
    m_reg.PlaceRecord(1, 0xFFFFF, top);
    EXPECT_EQ(m_reg.m_nLastCluster, 0x7FFF);
    EXPECT_EQ(m_reg.GetCluster(0x7FFF)->m_nFirstRecord, 0xFFFE0u);
}

TEST_F(RegisterTest, FreedNumbersAreReusedAndOnlyNumbersInUseAreFreed)
{
    for (int i = 0; i < 10; ++i)
        m_reg.AddNewRecord();
    m_reg.m_tagged.Set(4);
    EXPECT_TRUE(m_reg.FreeRecordNumber(4));
    EXPECT_FALSE(m_reg.m_tagged.IsSet(4));
    EXPECT_EQ(m_reg.m_allocated.GetCount(), 9);
    EXPECT_EQ(m_reg.AllocateRecordNumber(), 4) << "the number freed last comes first";
    EXPECT_EQ(m_reg.AllocateRecordNumber(), 10);

    const LONG cursor = m_reg.m_allocated.m_nCursor;
    for (LONG bad : {-1L, 0x100000L, 0x7FFFFFFFL, 500L}) {
        EXPECT_FALSE(m_reg.FreeRecordNumber(bad)) << bad;
        EXPECT_EQ(m_reg.m_allocated.GetCount(), 11) << bad;
        EXPECT_EQ(m_reg.m_allocated.m_nCursor, cursor) << bad;
    }
    EXPECT_TRUE(m_reg.FreeRecordNumber(7));
    EXPECT_FALSE(m_reg.FreeRecordNumber(7)) << "a second release changes nothing";
    EXPECT_EQ(m_reg.m_allocated.GetCount(), 10);
}

TEST_F(RegisterTest, ClusterPacksChangedSlotsAndUnpacksLazily)
{
    for (int i = 0; i < 40; ++i)
        AddFilled(i);
    EXPECT_EQ(m_reg.m_nUnpacked, 40);
    m_reg.PackChangedClusters();
    EXPECT_EQ(m_reg.m_nUnpacked, 0);
    EXPECT_EQ(m_reg.m_pMruCluster, nullptr);

    CRecordCluster* c0 = m_reg.GetCluster(0);
    CRecordCluster* c1 = m_reg.GetCluster(1);
    ASSERT_TRUE(c0 && c1);
    EXPECT_TRUE(c0->IsValid());
    EXPECT_EQ(c0->m_offsets[0], 0u);
    EXPECT_EQ(c0->m_offsets[64], c0->m_buffer.m_nLength);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(c0->m_offsets[2 * i + 1] - c0->m_offsets[2 * i], 4u) << "a count and no back-references";
        EXPECT_EQ(c0->m_buffer.m_pData[c0->m_offsets[2 * i + 1]], kRecordTypeByte);
    }
    for (int i = 8; i < 32; ++i)
        EXPECT_EQ(c1->m_offsets[2 * i], c1->m_offsets[64]) << "unallocated slots are empty entries";

    EXPECT_EQ(m_reg.PeekRecord(63 - 23), nullptr);
    CRecord* r = m_reg.GetRecord(39);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->m_nRecordNumber, 39);
    EXPECT_EQ(m_reg.m_nUnpacked, 1);
    EXPECT_EQ(m_reg.GetRecord(39), r) << "a second access returns the same object";
    EXPECT_EQ(m_reg.m_nUnpacked, 1);
    EXPECT_TRUE(c1->IsLoaded(7));
    EXPECT_FALSE(c1->IsLoaded(6));
    EXPECT_STREQ(r->GetTextOr(kTextName, "").GetString(), "Animal 39");
    EXPECT_EQ(m_reg.m_pMruCluster, c1);
    m_reg.GetRecord(3);
    EXPECT_EQ(m_reg.m_pMruCluster, c0);
    EXPECT_EQ(m_reg.m_pLruCluster, c1);

    // Unloading drops unchanged records only.
    r->SetInt(kIntB, 3);
    delete m_reg.PlaceRecord(0, 39, r->Clone()); // the old object comes back to the caller
    m_reg.GetRecord(38);
    c1->Unload();
    EXPECT_TRUE(c1->GetSlot(7));
    EXPECT_FALSE(c1->GetSlot(6));
    EXPECT_EQ(m_reg.m_nUnpacked, 2);
}

// Words given to packed entries: record 1 holds A, a free place and B (two counted), record
// 3 holds C. Record 1 takes D in its free place and E after B; record 2 takes F as its first;
// record 3 takes G after C. Unpacked, each record has those words and counts, and its fields
// read as they were written; record 0, given nothing, is as it was. A list naming a slot
// whose record is unpacked, an empty (unallocated) slot, or slots out of order is refused
// with the buffer as it was.
TEST_F(RegisterTest, PackedEntriesTakeWordsInTheirFreePlacesThenAfterTheirWords)
{
    constexpr DWORD A = 0x01000005, B = 0x01000007, C = 0x02000009, D = 0x0100000B, E = 0x0100000D, F = 0x0200000F,
                    G = 0x01000011;
    auto give = [](CRecord* r, std::vector<DWORD> words, DWORD counted) {
        r->m_backRefs.Reserve(DWORD(4 * words.size()));
        std::memcpy(r->m_backRefs.m_pData, words.data(), 4 * words.size());
        r->m_backRefs.m_nLength = DWORD(4 * words.size());
        r->m_nBackRefs = counted;
    };
    for (int i = 0; i < 5; ++i)
        AddFilled(i);
    give(m_reg.GetRecord(1), {A, 0, B}, 2);
    give(m_reg.GetRecord(3), {C}, 1);
    m_reg.PackChangedClusters();
    CRecordCluster* c0 = m_reg.GetCluster(0);
    ASSERT_TRUE(c0 && c0->m_dwLoaded == 0);
    auto bytes = [&] { return std::vector<BYTE>(c0->m_buffer.m_pData, c0->m_buffer.m_pData + c0->m_buffer.m_nLength); };
    const std::vector<BYTE> before = bytes();
    std::vector<std::vector<BYTE>> fields;
    for (int i = 0; i < 5; ++i)
        fields.push_back(FieldBytes(*c0, i));
    auto unchanged = [&] { return bytes() == before; };
    EXPECT_FALSE(c0->AddPackedBackReferences({{1, D}, {9, E}})) << "slot 9 holds no record";
    EXPECT_TRUE(unchanged());
    EXPECT_FALSE(c0->AddPackedBackReferences({{3, D}, {1, E}})) << "slots out of order";
    EXPECT_TRUE(unchanged());

    ASSERT_TRUE(c0->AddPackedBackReferences({{1, D}, {1, E}, {2, F}, {3, G}}));
    EXPECT_TRUE(c0->IsValid());
    const struct {
        LONG n;
        std::vector<DWORD> words;
        DWORD counted;
    } expected[] = {{0, {}, 0}, {1, {A, D, B, E}, 4}, {2, {F}, 1}, {3, {C, G}, 2}, {4, {}, 0}};
    for (const auto& e : expected) {
        SCOPED_TRACE("record " + std::to_string(e.n));
        const CRecord* r = m_reg.GetRecord(e.n);
        ASSERT_TRUE(r);
        std::vector<DWORD> words;
        for (DWORD i = 0; i < r->GetBackRefWordCount(); ++i)
            words.push_back(r->GetBackRefWord(i));
        EXPECT_EQ(words, e.words);
        EXPECT_EQ(r->m_nBackRefs, e.counted);
        EXPECT_EQ(FieldBytes(*c0, int(e.n)), fields[std::size_t(e.n)]);
        EXPECT_STREQ(r->GetTextOr(kTextName, "").GetString(), ("Animal " + std::to_string(e.n)).c_str());
    }
    const std::vector<BYTE> after = bytes();
    EXPECT_FALSE(c0->AddPackedBackReferences({{2, A}})) << "record 2 is unpacked";
    EXPECT_EQ(bytes(), after);
}

// A cluster lets go of its slots with its last unpacked record, and takes records again
// after that: unloaded to none, a record reads back unpacked again; taken out as the only
// one, a record put back in its slot is the one held.
TEST_F(RegisterTest, AClusterWhoseLastUnpackedRecordWentTakesRecordsAgain)
{
    for (int i = 0; i < 40; ++i)
        AddFilled(i);
    m_reg.PackChangedClusters();
    CRecordCluster* c0 = m_reg.GetCluster(0);
    ASSERT_TRUE(c0);
    ASSERT_TRUE(m_reg.GetRecord(3) && m_reg.GetRecord(5));
    EXPECT_EQ(m_reg.m_nUnpacked, 2);
    c0->Unload();
    EXPECT_EQ(m_reg.m_nUnpacked, 0);
    EXPECT_EQ(m_reg.m_pMruCluster, nullptr);
    for (int i = 0; i < kClusterSlots; ++i)
        EXPECT_FALSE(c0->GetSlot(i)) << i;

    CRecord* five = m_reg.GetRecord(5);
    ASSERT_TRUE(five);
    EXPECT_STREQ(five->GetTextOr(kTextName, "").GetString(), "Animal 5");
    EXPECT_EQ(c0->GetSlot(5), five);
    EXPECT_EQ(m_reg.m_nUnpacked, 1);
    EXPECT_EQ(m_reg.m_pMruCluster, c0);

    std::unique_ptr<CRecord> taken(c0->TakeRecord(5));
    EXPECT_EQ(taken.get(), five);
    EXPECT_EQ(m_reg.m_nUnpacked, 0);
    EXPECT_EQ(m_reg.m_pMruCluster, nullptr);
    EXPECT_FALSE(c0->GetSlot(5));
    c0->PutRecord(5, taken.release());
    EXPECT_EQ(c0->GetSlot(5), five);
    EXPECT_EQ(m_reg.m_nUnpacked, 1);
    EXPECT_EQ(m_reg.GetRecord(5), five);
    EXPECT_STREQ(m_reg.GetRecord(5)->GetTextOr(kTextName, "").GetString(), "Animal 5");
}

// Records added in one transaction stay unpacked until it is committed; the trim after the
// commit packs them, and each reads back with the values it was given and its defaults.
TEST_F(RegisterTest, RecordsAddedInOneTransactionReadBackAfterTheTrimPacksThem)
{
    m_reg.m_nHighWater = 64;
    m_reg.m_nLowWater = 0;
    m_reg.BeginChanges(7);
    for (int i = 0; i < 300; ++i) {
        CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->m_nRecordNumber, i);
        Fill(*r, i);
        m_reg.ApplyRecordChange(r);
    }
    m_reg.TrimLoadedRecords(FALSE);
    EXPECT_EQ(m_reg.m_nUnpacked, 300) << "nothing is packed inside the transaction";
    for (int phase = 0; phase <= 5; ++phase)
        m_reg.CommitChanges(TRUE, phase, nullptr);
    m_reg.TrimLoadedRecords(FALSE);
    EXPECT_EQ(m_reg.m_nUnpacked, 0);

    // An empty text reads back as no text: texts are compared by what they read.
    const std::vector<int> ids = {kFlagA, kFlagB, kFlagC, kDate, kTime, kMoney, kLinkSire, kLinkDam, kIntA, kIntB};
    for (int i = 0; i < 300; ++i) {
        std::unique_ptr<CRecord> expected(m_reg.CreateRecordObject(-1));
        expected->ApplyFieldDefaults();
        Fill(*expected, i);
        CRecord* read = m_reg.GetRecord(i);
        ASSERT_NE(read, nullptr) << i;
        for (int id : {kTextName, kTextNotes, kTextColour})
            ASSERT_STREQ(read->GetTextOr(id, "").GetString(), expected->GetTextOr(id, "").GetString())
                << "record " << i << " field " << id;
        for (int id : ids) {
            const CFieldValue* want = expected->PeekField(id);
            const CFieldValue* got = read->PeekField(id);
            const bool wantSet = want && want->IsSet();
            ASSERT_EQ(got && got->IsSet(), wantSet) << "record " << i << " field " << id;
            if (wantSet) {
                ASSERT_TRUE(got->IsEqual(*want)) << "record " << i << " field " << id;
            }
        }
        EXPECT_EQ(read->GetIntOr(kFlagC, -1), 1) << "the default yes";
        EXPECT_STREQ(read->GetTextOr(kTextNotes, "").GetString(),
                     i % 4 ? "none" : std::string(std::size_t(i % 300), char('a' + i % 26)).c_str())
            << i;
    }
}

TEST_F(RegisterTest, OffsetWidthFollowsTheBufferLength)
{
    const struct {
        DWORD length;
        BYTE code;
    } cases[] = {{255, 0}, {256, 1}, {65535, 1}, {65536, 2}};
    for (const auto& c : cases) {
        CRecordCluster cluster(&m_reg, 0);
        cluster.m_buffer.Reserve(c.length);
        std::memset(cluster.m_buffer.m_pData, 0, c.length);
        cluster.m_buffer.m_nLength = c.length;
        for (int i = 2; i < kClusterOffsets; ++i)
            cluster.m_offsets[i] = c.length;
        const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { cluster.Serialize(ar, FALSE, 0, 0); });
        EXPECT_EQ(bytes[4], c.code) << c.length;
        CRecordCluster loaded(&m_reg, 0);
        LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar, FALSE, 0, 0); });
        EXPECT_EQ(loaded.m_offsets[64], c.length);
        EXPECT_EQ(loaded.m_buffer.m_nLength, c.length);
    }
}

// Opened from a file of the disk, a cluster's entries stay in the file until a record
// of it is first read; they come back unscrambled and whole, and damage found then
// raises the database exception of a damaged buffer without leaving a record behind.
TEST_F(RegisterTest, AClusterOfAFileReadsItsEntriesOnFirstUse)
{
    for (int i = 0; i < 32; ++i)
        AddFilled(i);
    m_reg.PackChangedClusters();
    CRecordCluster* cluster = m_reg.GetCluster(0);
    ASSERT_GT(cluster->m_buffer.m_nLength, 1024u);
    const std::string path = std::string(std::getenv("VELLORY_TEST_TMP")) + "/cluster-on-disk.bin";
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::store);
        ArchiveChecksum checksum(ar);
        cluster->Serialize(ar, TRUE, 0x1234, 0x5678);
        ar.Close();
    }
    auto load = [&](CRecordCluster& into) {
        CFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        ArchiveChecksum checksum(ar);
        into.Serialize(ar, TRUE, 0x1234, 0x5678);
    };

    CRecordCluster loaded(&m_reg, 0);
    load(loaded);
    EXPECT_TRUE(loaded.IsBufferDeferred());
    EXPECT_EQ(loaded.m_buffer.m_nLength, 0u);
    const BYTE* fields = nullptr;
    DWORD length = 0;
    ASSERT_TRUE(loaded.GetFieldBytes(5, &fields, &length));
    EXPECT_FALSE(loaded.IsBufferDeferred());
    ASSERT_EQ(loaded.m_buffer.m_nLength, cluster->m_buffer.m_nLength);
    EXPECT_EQ(std::memcmp(loaded.m_buffer.m_pData, cluster->m_buffer.m_pData, loaded.m_buffer.m_nLength), 0);

    // One byte of the entries changes in the file after the open.
    CRecordCluster damaged(&m_reg, 0);
    load(damaged);
    ASSERT_TRUE(damaged.IsBufferDeferred());
    {
        CFile file(path.c_str(), CFile::modeReadWrite | CFile::typeBinary);
        file.Seek(LONGLONG(file.GetLength() - 40), CFile::begin);
        BYTE b = 0;
        file.Read(&b, 1);
        b ^= 0x10;
        file.Seek(-1, CFile::current);
        file.Write(&b, 1);
    }
    try {
        damaged.UnpackSlot(3, TRUE);
        ADD_FAILURE() << "the damage went unnoticed";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8013);
        EXPECT_EQ(e.m_nSubCode, 19);
    }
    EXPECT_FALSE(damaged.IsLoaded(3));
    EXPECT_EQ(damaged.GetSlot(3), nullptr);
}

TEST_F(RegisterTest, ClusterLoadChecksAndVersionZero)
{
    for (int i = 0; i < 5; ++i)
        AddFilled(i);
    m_reg.GetRecord(2)->m_wSlotWord = 0xBEEF;
    m_reg.PackChangedClusters();
    CRecordCluster* cluster = m_reg.GetCluster(0);
    const std::vector<BYTE> good = SaveToBytes([&](CArchive& ar) { cluster->Serialize(ar, TRUE, 0x1234, 0x5678); });

    CRecordCluster loaded(&m_reg, 0);
    LoadFromBytes(good, [&](CArchive& ar) { loaded.Serialize(ar, TRUE, 0x1234, 0x5678); });
    ASSERT_EQ(loaded.m_buffer.m_nLength, cluster->m_buffer.m_nLength);
    EXPECT_EQ(std::memcmp(loaded.m_buffer.m_pData, cluster->m_buffer.m_pData, loaded.m_buffer.m_nLength), 0);
    EXPECT_EQ(loaded.m_slotWords[2], 0xBEEF);

    // Version 0 has no slot words.
    std::vector<BYTE> v0(good.begin(), good.begin() + 5 + 65);
    v0[2] = 0;
    CRecordCluster plain(&m_reg, 0);
    const std::vector<BYTE> unscrambled = SaveToBytes([&](CArchive& ar) { cluster->Serialize(ar, FALSE, 0, 0); });
    v0.insert(v0.end(), unscrambled.begin() + 5 + 65 + 64, unscrambled.end());
    // The block sum over the shorter content differs: recompute it by saving through a block.
    {
        std::vector<BYTE> block(v0.begin() + 4, v0.begin() + 5 + 65);
        const std::vector<BYTE> sum = SaveToBytes([&](CArchive& ar) {
            BeginChecksumBlock(ar);
            ar.Write(block.data(), UINT(block.size()));
            ar << EndChecksumBlock(ar);
        });
        v0[5 + 65] = sum[sum.size() - 2];
        v0[5 + 65 + 1] = sum[sum.size() - 1];
    }
    LoadFromBytes(v0, [&](CArchive& ar) { plain.Serialize(ar, FALSE, 0, 0); });
    EXPECT_EQ(plain.m_slotWords[2], 0);
    EXPECT_EQ(plain.m_buffer.m_nLength, cluster->m_buffer.m_nLength);

    auto expectError = [&](std::vector<BYTE> bytes, int code, int subcode, const char* what) {
        CRecordCluster c(&m_reg, 0);
        try {
            LoadFromBytes(bytes, [&](CArchive& ar) { c.Serialize(ar, FALSE, 0, 0); });
            ADD_FAILURE() << what;
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, code) << what;
            EXPECT_EQ(e.m_nSubCode, subcode) << what;
        }
        EXPECT_EQ(c.m_buffer.m_nLength, 0u) << what;
    };
    std::vector<BYTE> bytes = unscrambled;
    bytes[0] = 0x08;
    expectError(bytes, 8032, 1, "marker");
    bytes = unscrambled;
    bytes[2] = 2;
    expectError(bytes, 8073, 2, "version");
    bytes = unscrambled;
    bytes[4] = 3;
    expectError(bytes, 8007, 6, "width code");
    bytes = unscrambled;
    bytes[10] ^= 0x40;
    expectError(bytes, 8007, 7, "offset byte flipped");
    bytes = unscrambled;
    bytes[5 + 65 + 3] ^= 0x01;
    expectError(bytes, 8007, 7, "slot word flipped");
    bytes = unscrambled;
    bytes[bytes.size() - 5] ^= 0x01;
    expectError(bytes, 8013, 19, "buffer byte flipped");
}

// A cluster whose buffer goes to a file of added clusters. Each allocated slot's entry is
// a back-reference count of 0 and field bytes all equal to the slot's number, the sizes
// given by fieldBytes (-1 leaves the slot unallocated: an empty entry).
class PagedClusterTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        m_path = std::string(std::getenv("VELLORY_TEST_TMP")) + "/paged-clusters.bin";
        m_file.Open(m_path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
        // A copy never starts the file: whatever precedes it must not count.
        static const BYTE lead[7] = {1, 2, 3, 4, 5, 6, 7};
        m_file.Write(lead, sizeof lead);
        m_kept = CKeptFile::Keep(m_file);
        ASSERT_NE(m_kept, nullptr);
    }

    static void Fill(CRecordCluster& cluster, const std::vector<int>& fieldBytes)
    {
        DWORD length = 0;
        for (std::size_t i = 0; i < fieldBytes.size(); ++i)
            length += fieldBytes[i] < 0 ? 0 : 4 + DWORD(fieldBytes[i]);
        cluster.m_buffer.Reserve(length);
        DWORD at = 0;
        for (int i = 0; i < kClusterSlots; ++i) {
            cluster.m_offsets[2 * i] = at;
            const int bytes = std::size_t(i) < fieldBytes.size() ? fieldBytes[std::size_t(i)] : -1;
            if (bytes >= 0) {
                std::memset(cluster.m_buffer.m_pData + at, 0, 4);
                at += 4;
            }
            cluster.m_offsets[2 * i + 1] = at;
            if (bytes > 0) {
                std::memset(cluster.m_buffer.m_pData + at, i, std::size_t(bytes));
                at += DWORD(bytes);
            }
        }
        cluster.m_offsets[kClusterOffsets - 1] = at;
        cluster.m_buffer.m_nLength = at;
    }

    // Checks slot i's field bytes as Fill made them.
    static void ExpectFields(const CRecordCluster& cluster, int i, int bytes)
    {
        const BYTE* data = nullptr;
        DWORD length = 0;
        if (bytes < 0) {
            EXPECT_FALSE(cluster.GetFieldBytes(i, &data, &length)) << "slot " << i;
            return;
        }
        ASSERT_TRUE(cluster.GetFieldBytes(i, &data, &length)) << "slot " << i;
        ASSERT_EQ(length, DWORD(bytes)) << "slot " << i;
        for (DWORD k = 0; k < length; ++k)
            ASSERT_EQ(data[k], BYTE(i)) << "slot " << i << " byte " << k;
    }

    // Changes one byte of the file at `at` (from its end when negative).
    void FlipByte(LONGLONG at)
    {
        m_file.Seek(at, at < 0 ? CFile::end : CFile::begin);
        BYTE b = 0;
        ASSERT_EQ(m_file.Read(&b, 1), 1u);
        b ^= 0x21;
        m_file.Seek(-1, CFile::current);
        m_file.Write(&b, 1);
    }

    std::string m_path;
    CFile m_file;
    std::shared_ptr<CKeptFile> m_kept;
};

// Paged out, a cluster keeps neither its buffer nor its offsets; read back, every entry is
// the one written, whatever width its offsets would take in a saved file (up to 255, up to
// 65,535 and beyond), and again after the buffer is let go a second time. The copy is the
// buffer and its 65 offsets of 4 bytes: 260 bytes more than the buffer.
TEST_F(PagedClusterTest, APagedOutClusterReadsBackEveryEntryWithItsOffsets)
{
    const struct {
        const char* name;
        std::vector<int> fieldBytes;
        DWORD length;
    } cases[] = {
        // 4 + 1, 4 + 0, none, 4 + 30 and 4 + 200: 247 bytes.
        {"small", {1, 0, -1, 30, 200}, 247},
        // 31 entries of 4 + 1,000 and one of 4 + 30,000 in the middle: 61,128 bytes.
        {"medium", [] {
             std::vector<int> v(32, 1000);
             v[16] = 30000;
             return v;
         }(),
         32 * 1004 + 29000},
        // Slot 0 unallocated, slot 1 with 70,000 bytes, slot 31 with 3: 70,011 bytes.
        {"large", [] {
             std::vector<int> v(32, -1);
             v[1] = 70000;
             v[31] = 3;
             return v;
         }(),
         70004 + 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordCluster cluster(&m_reg, 0);
        Fill(cluster, c.fieldBytes);
        ASSERT_EQ(cluster.m_buffer.m_nLength, c.length);
        cluster.m_slotWords[3] = 0xBEEF;
        const ULONGLONG before = m_file.GetLength();
        ASSERT_TRUE(cluster.PageOut(m_kept));
        // The copy waits with the kept file until a block of copies has gathered.
        EXPECT_EQ(m_file.GetLength(), before);
        EXPECT_EQ(m_kept->GetAppendedWaiting(), c.length + 260);
        ASSERT_TRUE(m_kept->FlushAppended());
        EXPECT_EQ(m_file.GetLength(), before + c.length + 260);
        EXPECT_TRUE(cluster.IsBufferDeferred());
        EXPECT_TRUE(cluster.HasPagedCopy());
        EXPECT_FALSE(cluster.m_offsets.IsHeld());
        EXPECT_EQ(cluster.m_buffer.m_pData, nullptr);
        EXPECT_EQ(std::as_const(cluster).m_slotWords[3], 0xBEEF) << "the slot words stay";

        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < kClusterSlots; ++i)
                ExpectFields(cluster, i, std::size_t(i) < c.fieldBytes.size() ? c.fieldBytes[std::size_t(i)] : -1);
            EXPECT_FALSE(cluster.IsBufferDeferred());
            EXPECT_EQ(cluster.m_buffer.m_nLength, c.length);
            EXPECT_EQ(std::as_const(cluster).m_offsets[kClusterOffsets - 1], c.length);
            EXPECT_TRUE(cluster.IsValid());
            EXPECT_EQ(std::as_const(cluster).m_slotWords[3], 0xBEEF);
            ASSERT_TRUE(cluster.LetGoOfPagedBuffer());
            EXPECT_FALSE(cluster.m_offsets.IsHeld());
        }
    }
}

// A copy that reads back other than it was written raises the database exception and
// leaves the cluster as it was, waiting for the copy: once the file is right again, every
// entry reads back. Damage in the offsets is caught as in the entries; so is a copy cut
// short; offsets that do not fit the buffer they came with are refused.
TEST_F(PagedClusterTest, ADamagedOrShortPagedCopyIsReportedAndLosesNothing)
{
    const std::vector<int> fieldBytes{10, -1, 300, 7};
    const DWORD length = 14 + 304 + 11;
    const struct {
        const char* name;
        LONGLONG at;   // the byte changed, from the end of the file
        bool cut;      // the file cut short by one byte instead
    } cases[] = {
        {"an entry byte", -LONGLONG(260 + 20), false},
        {"an offset byte", -LONGLONG(260 - 8), false},
        {"the last offset byte", -1, false},
        {"the copy cut short", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordCluster cluster(&m_reg, 0);
        Fill(cluster, fieldBytes);
        ASSERT_EQ(cluster.m_buffer.m_nLength, length);
        ASSERT_TRUE(cluster.PageOut(m_kept));
        ASSERT_TRUE(m_kept->FlushAppended());
        const ULONGLONG end = m_file.GetLength();
        if (c.cut)
            m_file.SetLength(end - 1);
        else
            FlipByte(c.at);
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                cluster.UnpackSlot(2, TRUE);
                ADD_FAILURE() << "the damage went unnoticed";
            } catch (CDatabaseException& e) {
                EXPECT_EQ(e.m_nCode, 8013);
                EXPECT_EQ(e.m_nSubCode, 19);
            }
            EXPECT_TRUE(cluster.IsBufferDeferred());
            EXPECT_FALSE(cluster.IsLoaded(2));
            EXPECT_EQ(cluster.GetSlot(2), nullptr);
        }
        if (c.cut) {
            // The byte put back is 0, as was the high byte of the last offset (329).
            m_file.SetLength(end);
        } else {
            FlipByte(c.at);
        }
        for (int i = 0; i < 4; ++i)
            ExpectFields(cluster, i, fieldBytes[std::size_t(i)]);
    }

    // Offsets that end before the buffer does: the copy's sum holds, the offsets do not.
    CRecordCluster cluster(&m_reg, 0);
    Fill(cluster, fieldBytes);
    cluster.m_offsets[kClusterOffsets - 1] = length - 1;
    ASSERT_TRUE(cluster.PageOut(m_kept));
    try {
        cluster.UnpackSlot(0, TRUE);
        ADD_FAILURE() << "the offsets were taken";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, kClusterDamaged);
        EXPECT_EQ(e.m_nSubCode, kClusterSubcodePagedTables);
    }
    EXPECT_TRUE(cluster.IsBufferDeferred());
    EXPECT_EQ(cluster.GetSlot(0), nullptr);
}

TEST_F(RegisterTest, InvalidOffsetTablesFailTheLoad)
{
    auto offsetsBroken = [&](auto breakIt) {
        CRecordCluster cluster(&m_reg, 0);
        cluster.m_buffer.Reserve(16);
        std::memset(cluster.m_buffer.m_pData, 0, 16);
        cluster.m_buffer.m_nLength = 16;
        for (int i = 0; i < kClusterOffsets; ++i)
            cluster.m_offsets[i] = i < 2 ? 0 : 16;
        breakIt(cluster);
        return SaveToBytes([&](CArchive& ar) { cluster.Serialize(ar, FALSE, 0, 0); });
    };
    const std::vector<std::vector<BYTE>> broken = {
        offsetsBroken([](CRecordCluster& c) { c.m_offsets[0] = 1; }),
        offsetsBroken([](CRecordCluster& c) { c.m_offsets[64] = 15; }),
        offsetsBroken([](CRecordCluster& c) { c.m_offsets[10] = 3; }),
    };
    for (const auto& bytes : broken) {
        CRecordCluster c(&m_reg, 0);
        try {
            LoadFromBytes(bytes, [&](CArchive& ar) { c.Serialize(ar, FALSE, 0, 0); });
            ADD_FAILURE();
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, 8007);
            EXPECT_EQ(e.m_nSubCode, 8);
        }
    }
}

TEST_F(RegisterTest, DamagedEntryRaisesTheDatabaseErrorAndKeepsThePartialRecord)
{
    for (int i = 0; i < 3; ++i)
        AddFilled(i);
    m_reg.PackChangedClusters();
    CRecordCluster* cluster = m_reg.GetCluster(0);
    // Make the field bytes of slot 1 one byte too long: they no longer decode.
    cluster->m_buffer.m_pData[cluster->m_offsets[3]] = 0x81;
    try {
        m_reg.GetRecord(1);
        ADD_FAILURE();
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, kClusterDamaged);
        EXPECT_EQ(e.m_nSubCode, kClusterSubcodeEntryFields);
    }
    EXPECT_TRUE(cluster->IsLoaded(1));
    EXPECT_TRUE(cluster->GetSlot(1));
    EXPECT_EQ(cluster->UnpackSlot(1, FALSE), FALSE) << "without the report flag: false";

    // An entry with no room for its count.
    cluster->m_offsets[5] = cluster->m_offsets[4] + 2;
    EXPECT_FALSE(cluster->UnpackSlot(2, FALSE));
    try {
        cluster->CountBackReferences(2, {1});
        ADD_FAILURE();
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nSubCode, kClusterSubcodeBackRefBounds);
    }
    CFieldRef ref;
    try {
        m_reg.GetRecordField(ref, 0, kIntA, 0);
        SUCCEED();
    } catch (CDatabaseException&) {
        ADD_FAILURE() << "record 0 is intact";
    }
}

TEST_F(RegisterTest, FieldAccessWithoutUnpacking)
{
    for (int i = 0; i < 40; ++i)
        AddFilled(i);
    // Record 5 gets two back-references of the counted type and one of another.
    CRecord* r5 = m_reg.GetRecord(5);
    const DWORD refs[] = {DWORD(kCountedLinkType) << 24 | 7, 0, DWORD(kCountedLinkType) << 24 | (1 << 20) | 9, 3u << 24 | 2};
    AppendBytes(r5->m_backRefs, refs, sizeof refs);
    r5->m_nBackRefs = 3;
    m_reg.PackChangedClusters();

    {
        CFieldRef name(&m_reg, 12, kTextName);
        EXPECT_TRUE(name.m_bOwned);
        EXPECT_STREQ(name.GetTextOr("x").GetString(), "Animal 12");
        CFieldRef notes(&m_reg, 13, kTextColour);
        EXPECT_STREQ(notes.GetTextOr("x").GetString(), "x");
        CFieldRef empty(&m_reg, 13, kTextColour);
        EXPECT_STREQ(empty.GetTextOr("").GetString(), "");
        CFieldRef colour(&m_reg, 11, kTextColour);
        EXPECT_STREQ(colour.GetTextOr("").GetString(), "Chocolate  Tan");
        CFieldRef money(&m_reg, 13, kMoney);
        EXPECT_EQ(money.GetPairOr(0, 0).packed, 1313u);
        CFieldRef count(&m_reg, 5, kCounted);
        EXPECT_EQ(count.GetIntOr(-1), 2);
        CFieldRef none(&m_reg, 6, kCounted);
        EXPECT_EQ(none.GetIntOr(-1), 0);
        count.Release();
        m_reg.GetRecordField(count, 12, kIntA, 0);
        EXPECT_EQ(count.GetIntOr(0), 12 * 13);
    }
    EXPECT_EQ(m_reg.m_nUnpacked, 0) << "nothing was unpacked for the reads";

    {
        CFieldRef pre(&m_reg, 12, kTextName, VariantPreEdit);
        EXPECT_FALSE(pre.m_bOwned) << "variant 1 unpacks and reads the record's own value";
        EXPECT_EQ(m_reg.m_nUnpacked, 1);
        CFieldRef current(&m_reg, 12, kTextName);
        EXPECT_EQ(current.m_pValue, m_reg.GetRecord(12)->PeekField(kTextName));
        CFieldRef neverSet(&m_reg, 14, kMoney, VariantPreEdit);
        EXPECT_TRUE(neverSet.m_bOwned);
        EXPECT_TRUE(neverSet.m_pValue->m_bNotSet);
        CFieldRef count(&m_reg, 5, kCounted, VariantPreEdit);
        EXPECT_EQ(count.GetIntOr(-1), 2);
    }
    EXPECT_TRUE(m_reg.GetRecord(12)->PeekField(kTextName)) << "the reference left the record's value alone";
}

std::vector<BYTE> SaveRegister(CRecordRegister& reg, BOOL scrambled = FALSE)
{
    return SaveToBytes([&](CArchive& ar) { reg.Serialize(ar, scrambled, 0xCAFEF00D, 0x12345678); });
}

void ExpectSameRecords(CRecordRegister& a, CRecordRegister& b)
{
    ASSERT_EQ(a.m_allocated.GetCount(), b.m_allocated.GetCount());
    const CFieldIdList& ids = Table().m_fieldIds;
    for (LONG n = 0; (n = a.m_allocated.FindNext(n)) < 0x100000; ++n) {
        ASSERT_TRUE(b.IsAllocated(n)) << n;
        CRecord* x = a.GetRecord(n);
        CRecord* y = b.GetRecord(n);
        ASSERT_TRUE(x && y) << n;
        for (int i = 0; i < ids.GetCount(); ++i) {
            const int id = ids.GetAt(i);
            if (id == kCounted)
                continue;
            const CFieldValue* vx = x->PeekField(id);
            const CFieldValue* vy = y->PeekField(id);
            const bool setX = vx && vx->IsSet(), setY = vy && vy->IsSet();
            ASSERT_EQ(setX, setY) << "record " << n << " field " << id;
            if (setX) {
                ASSERT_TRUE(vx->IsEqual(*vy)) << "record " << n << " field " << id;
            }
        }
        ASSERT_EQ(x->m_nBackRefs, y->m_nBackRefs);
        ASSERT_EQ(x->m_wSlotWord, y->m_wSlotWord);
    }
}

TEST_F(RegisterTest, ThousandsOfRecordsSaveAndLoadBackIdentical)
{
    for (int i = 0; i < 3000; ++i)
        AddFilled(i);
    for (LONG n : {17L, 500L, 2999L})
        m_reg.FreeRecordNumber(n);
    m_reg.m_tagged.Set(3);
    m_reg.m_tagged.Set(2000);
    m_reg.GetRecord(100)->m_wSlotWord = 0x4242;
    m_reg.m_settings.SetAt("Key", "Value");
    m_reg.m_fieldLabels.SetAt("a_str_name", "Name\nName\nName\nName\n20");
    m_services.m_parts.m_lastSearch = "last";

    for (BOOL scrambled : {FALSE, TRUE}) {
        const std::vector<BYTE> bytes = SaveRegister(m_reg, scrambled);
        CRecordRegister loaded;
        loaded.Attach(nullptr, &Table());
        LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar, scrambled, 0xCAFEF00D, 0x12345678); });
        EXPECT_EQ(loaded.m_nUnpacked, 0);
        EXPECT_EQ(loaded.m_pMruCluster, nullptr);
        EXPECT_EQ(loaded.m_tagged.GetCount(), 2);
        CString value;
        EXPECT_TRUE(loaded.m_settings.Lookup("Key", value));
        EXPECT_TRUE(loaded.m_fieldLabels.Lookup("a_str_name", value));
        ExpectSameRecords(m_reg, loaded);
        ASSERT_TRUE(loaded.GetTokenStore(kTextColour));
        EXPECT_GT(loaded.GetTokenStore(kTextColour)->GetCount(), 0u);
        EXPECT_EQ(loaded.GetTokenStore(kTextColour)->GetCount(), m_reg.GetTokenStore(kTextColour)->GetCount());
        EXPECT_EQ(loaded.GetTokenStore(kTextName), nullptr) << "an untokenised field has no token store";
        EXPECT_EQ(loaded.AllocateRecordNumber(), 2999) << "the cursor was saved";
    }
}

// The records a register unpacks and their field values come from the small-object
// pools; resetting the register (as every load does) gives them all back, unpacking again
// takes the kept slabs rather than new ones, and the slabs themselves go back once they
// stay unused between two release calls (the program's idle time).
TEST_F(RegisterTest, ResetRegistersGiveTheirRecordsMemoryBack)
{
    for (int i = 0; i < 3000; ++i)
        AddFilled(i);
    const std::vector<BYTE> bytes = SaveRegister(m_reg);
    m_reg.Reset();
    CRecordRegister reg;
    reg.Attach(nullptr, &Table());
    ReleaseUnusedSmallObjectSlabs();
    ReleaseUnusedSmallObjectSlabs();
    const SmallObjectPoolUsage start = GetSmallObjectPoolUsage();

    std::size_t firstPeak = 0;
    for (int cycle = 0; cycle < 4; ++cycle) {
        LoadFromBytes(bytes, [&](CArchive& ar) { reg.Serialize(ar); });
        EXPECT_EQ(GetSmallObjectPoolUsage().live, start.live) << "loading dropped every unpacked record";
        for (LONG n = 0; n < 3000; ++n)
            ASSERT_TRUE(reg.GetRecord(n));
        const SmallObjectPoolUsage loaded = GetSmallObjectPoolUsage();
        if (!SmallObjectPoolsEnabled())
            continue;
        // One record object and a value for nearly every field of each record.
        EXPECT_GT(loaded.live, start.live + 3000 * 10);
        if (cycle == 0)
            firstPeak = loaded.slabs;
        else
            EXPECT_EQ(loaded.slabs, firstPeak) << "cycle " << cycle << " took new slabs";
    }
    reg.Reset();
    EXPECT_EQ(GetSmallObjectPoolUsage().live, start.live);
    ReleaseUnusedSmallObjectSlabs();
    ReleaseUnusedSmallObjectSlabs();
    EXPECT_LE(GetSmallObjectPoolUsage().slabs, start.slabs);
}

TEST_F(RegisterTest, EmptyRegisterRoundTrips)
{
    const std::vector<BYTE> bytes = SaveRegister(m_reg);
    EXPECT_EQ(bytes[0], 0x05);
    EXPECT_EQ(bytes[1], 0xFD);
    EXPECT_EQ(bytes[2], 5);
    CRecordRegister loaded;
    loaded.Attach(nullptr, &Table());
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_allocated.GetCount(), 0);
    EXPECT_EQ(loaded.m_nLastCluster, -1);
    EXPECT_TRUE(loaded.m_pEditHandler);
}

// Positions of the saved parts, found by their markers.
std::size_t FindMarker(const std::vector<BYTE>& bytes, std::size_t from, std::initializer_list<BYTE> marker)
{
    for (std::size_t i = from; i + marker.size() <= bytes.size(); ++i)
        if (std::equal(marker.begin(), marker.end(), bytes.begin() + long(i)))
            return i;
    return std::string::npos;
}

TEST_F(RegisterTest, OneFlippedByteInEachSavedPartRaisesThatPartsError)
{
    for (int i = 0; i < 41; ++i)
        AddFilled(i);
    const std::vector<BYTE> good = SaveRegister(m_reg);
    // Register header: marker, version, reserved; then the two bit sets.
    const std::size_t allocMap = 8;
    const std::size_t tagSet = FindMarker(good, allocMap + 1, {0x8E, 0x00});
    const std::size_t cluster0Index = FindMarker(good, tagSet + 2, {0x00, 0x00, 0x00, 0x00, 0x07, 0xFD});
    const std::size_t cluster0 = cluster0Index + 4;
    const std::size_t buffer0 = FindMarker(good, cluster0, {0x04, 0xFD, 0x00, 0x00});
    const std::size_t cluster1Index = FindMarker(good, buffer0, {0x01, 0x00, 0x00, 0x00, 0x07, 0xFD});
    const std::size_t tokenStore = FindMarker(good, cluster1Index, {0x02, 0xFD, 0x01, 0x00});
    ASSERT_NE(tagSet, std::string::npos);
    ASSERT_NE(cluster1Index, std::string::npos);
    ASSERT_NE(tokenStore, std::string::npos);
    // The token store's third item vector holds its words; its items follow a header of
    // 34 bytes.
    std::size_t words = tokenStore;
    for (int k = 0; k < 3 && words != std::string::npos; ++k)
        words = FindMarker(good, words + 2, {0x01, 0xFD, 0x00, 0x00});
    ASSERT_NE(words, std::string::npos);

    const struct {
        const char* what;
        std::size_t at;
        BYTE mask;
        int code, subcode;
    } cases[] = {
        {"register marker", 0, 0x01, 8055, 1},
        {"register version", 2, 0x08, 8098, 2},
        {"allocation map marker", allocMap, 0x01, 8060, 1},
        {"allocation map words", allocMap + 20, 0x10, 8018, 9},
        {"tag set count", tagSet + 2, 0x01, 8018, 9},
        {"cluster index", cluster1Index, 0x02, 8015, 3},
        {"cluster marker", cluster0, 0x01, 8032, 1},
        {"cluster offsets", cluster0 + 7, 0x01, 8007, 7},
        {"cluster buffer", buffer0 + 12, 0x01, 8013, 19},
        {"token store marker", tokenStore, 0x01, 8067, 1},
        {"token store words", words + 35, 0x01, 8014, 5},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> bytes = good;
        bytes[c.at] ^= c.mask;
        CRecordRegister loaded;
        loaded.Attach(nullptr, &Table());
        try {
            LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
            ADD_FAILURE() << c.what;
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, c.code) << c.what;
            EXPECT_EQ(e.m_nSubCode, c.subcode) << c.what;
        }
        EXPECT_EQ(loaded.m_allocated.GetCount(), 0) << c.what;
        EXPECT_EQ(loaded.m_nLastCluster, -1) << c.what << ": a failed load leaves the register empty";
    }
}

TEST_F(RegisterTest, TokenFieldListNamingAnUntokenisedFieldFails)
{
    const std::vector<BYTE> good = SaveRegister(m_reg);
    // The token field list: version 1, count 1, id 22, flag 1.
    std::vector<BYTE> bytes = good;
    const std::size_t at = FindMarker(bytes, 0, {0x01, 0x01, 0x00, kTextColour, 0x00});
    ASSERT_NE(at, std::string::npos);
    bytes[at + 3] = kTextName;
    CRecordRegister loaded;
    loaded.Attach(nullptr, &Table());
    try {
        LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        ADD_FAILURE();
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8015);
        EXPECT_EQ(e.m_nSubCode, 4);
    }
}

TEST(RecordCacheLimits, PreferenceOrMachineTier)
{
    LONG high = 0, low = 0;
    GetRecordCacheLimits(3, 4, &high, &low);
    EXPECT_EQ(high, 3000);
    EXPECT_EQ(low, 1500);
    GetRecordCacheLimits(0, 4, &high, &low);
    EXPECT_EQ(high, 20000);
    EXPECT_EQ(low, 10000);
    GetRecordCacheLimits(0, 1, &high, &low);
    EXPECT_EQ(high, 1000);
    GetRecordCacheLimits(-1, 7, &high, &low);
    EXPECT_EQ(high, 5000);
}

} // namespace

namespace {

// Every single-byte change and every truncation of a saved register either loads or is
// refused as a damaged file (the database exception, or the archive's for bytes that end
// early or make no sense), and a refused load leaves nothing of itself behind: the same
// register then loads the sound bytes in full. The records of a register that loaded read
// without harm or raise the database exception.
TEST_F(RegisterTest, DamagedSavedRegisterNeverCrashes)
{
    for (int i = 0; i < 6; ++i)
        AddFilled(i * 5 + 1);
    m_reg.m_settings.SetAt("Key", "Value");
    const std::vector<BYTE> good = SaveRegister(m_reg);
    CRecordRegister loaded;
    loaded.Attach(nullptr, &Table());
    auto expectEmpty = [&](const std::string& what) {
        EXPECT_EQ(loaded.m_allocated.GetCount(), 0) << what;
        EXPECT_EQ(loaded.m_tagged.GetCount(), 0) << what;
        EXPECT_EQ(loaded.m_ppClusters, nullptr) << what;
        EXPECT_EQ(loaded.m_nLastCluster, -1) << what;
        EXPECT_EQ(loaded.m_settings.GetCount(), 0) << what;
        EXPECT_EQ(loaded.m_fieldLabels.GetCount(), 0) << what;
        ASSERT_NE(loaded.GetTokenStore(kTextColour), nullptr) << what;
        EXPECT_EQ(loaded.GetTokenStore(kTextColour)->GetCount(), 0u) << what;
    };
    // Loads the bytes; true when they loaded.
    auto load = [&](const std::vector<BYTE>& bytes, const std::string& what) {
        try {
            LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        } catch (CDatabaseException&) {
            expectEmpty(what);
            return false;
        } catch (CArchiveException&) {
            expectEmpty(what);
            return false;
        } catch (CException& e) {
            ADD_FAILURE() << what << ": refused with " << e.GetRuntimeClass()->m_lpszClassName
                          << ", not as a damaged file";
            return false;
        }
        for (LONG n = 0; (n = loaded.m_allocated.FindNext(n)) < 0x100000; ++n) {
            try {
                CFieldRef ref(&loaded, n, kTextName);
                loaded.GetRecord(n);
            } catch (CDatabaseException&) {
            }
        }
        return true;
    };
    int refused = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::vector<BYTE> bytes = good;
        bytes[i] ^= 0xA5;
        if (!load(bytes, "byte " + std::to_string(i) + " changed"))
            ++refused;
    }
    EXPECT_GT(refused, 0);
    for (std::size_t cut = 0; cut < good.size(); cut += 7)
        EXPECT_FALSE(load(std::vector<BYTE>(good.begin(), good.begin() + long(cut)),
                          "cut to " + std::to_string(cut) + " bytes"))
            << "a register cut short never loads";
    ASSERT_TRUE(load(good, "sound"));
    ExpectSameRecords(m_reg, loaded);
    CString value;
    EXPECT_TRUE(loaded.m_settings.Lookup("Key", value));
}

// A saved register written to a file of the disk, then opened from there as a database
// is: through a file archive with its checksum.
std::string WriteRegisterFile(const std::vector<BYTE>& bytes, const std::string& name)
{
    const std::string path = std::string(std::getenv("VELLORY_TEST_TMP")) + "/" + name;
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    if (!bytes.empty())
        file.Write(bytes.data(), UINT(bytes.size()));
    file.Close();
    return path;
}

void LoadRegisterFile(const std::string& path, CRecordRegister& reg, BOOL scrambled = FALSE)
{
    CFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    ArchiveChecksum checksum(ar);
    reg.Serialize(ar, scrambled, 0xCAFEF00D, 0x12345678);
}

// Opened from a file of the disk, a register notes where its clusters lie and makes each
// one when a record of it is first read: nothing of the records is made at the open, what
// follows the clusters (settings, token stores) is read where it lies, and every record
// reads back as it was saved, scrambled or not.
TEST_F(RegisterTest, ClustersOfAFileAreMadeWhenTheirRecordsAreFirstRead)
{
    for (int i = 0; i < 3000; ++i)
        AddFilled(i);
    for (LONG n : {17L, 500L, 2999L})
        m_reg.FreeRecordNumber(n);
    m_reg.m_settings.SetAt("Key", "Value");

    for (BOOL scrambled : {FALSE, TRUE}) {
        const std::string path = WriteRegisterFile(SaveRegister(m_reg, scrambled), "register-on-disk.bin");
        CRecordRegister loaded;
        loaded.Attach(nullptr, &Table());
        LoadRegisterFile(path, loaded, scrambled);
        // 3,000 numbers make clusters 0 to 93 (the last one holds 2,976 to 2,998).
        EXPECT_GE(loaded.m_nLastCluster, 93);
        EXPECT_EQ(loaded.CountClustersInFile(), 94);
        for (LONG c = 0; c <= 93; ++c)
            ASSERT_EQ(loaded.m_ppClusters[c], nullptr) << "cluster " << c << " was made at the open";
        CString value;
        EXPECT_TRUE(loaded.m_settings.Lookup("Key", value));
        EXPECT_EQ(value, "Value");
        ASSERT_TRUE(loaded.GetTokenStore(kTextColour));
        EXPECT_EQ(loaded.GetTokenStore(kTextColour)->GetCount(), m_reg.GetTokenStore(kTextColour)->GetCount());

        // Record 100 lies in cluster 3 (96 to 127).
        CRecord* record = loaded.GetRecord(100);
        ASSERT_TRUE(record);
        EXPECT_STREQ(record->GetTextOr(kTextName, "").GetString(), "Animal 100");
        EXPECT_NE(loaded.m_ppClusters[3], nullptr);
        EXPECT_EQ(loaded.CountClustersInFile(), 93);
        EXPECT_FALSE(loaded.IsAllocated(17)) << "a freed number stays free";

        ExpectSameRecords(m_reg, loaded);
        EXPECT_EQ(loaded.CountClustersInFile(), 0);
        EXPECT_EQ(loaded.AllocateRecordNumber(), 2999) << "the cursor was saved";
    }
}

// A record added where a cluster still waits in the file joins that cluster: the saved
// records beside it stay.
TEST_F(RegisterTest, ARecordAddedBesideRecordsStillInTheFileKeepsThem)
{
    for (int i = 0; i < 100; ++i)
        AddFilled(i);
    m_reg.FreeRecordNumber(70);
    const std::string path = WriteRegisterFile(SaveRegister(m_reg), "register-add-beside.bin");
    CRecordRegister loaded;
    loaded.Attach(nullptr, &Table());
    LoadRegisterFile(path, loaded);
    ASSERT_EQ(loaded.CountClustersInFile(), 4);

    // The new record takes the freed 70 (cluster 2, 64 to 95) or the next number, 100
    // (cluster 3, with 96 to 99): either way a cluster still in the file.
    CRecord* added = loaded.AddNewRecord();
    ASSERT_TRUE(added);
    const LONG number = added->m_nRecordNumber;
    ASSERT_TRUE(number == 70 || number == 100) << number;
    added->SetTextField(kTextName, "Newcomer");
    for (LONG n = 0; n < 100; ++n) {
        if (n == 70)
            continue;
        CRecord* r = loaded.GetRecord(n);
        ASSERT_TRUE(r) << n;
        EXPECT_EQ(std::string(r->GetTextOr(kTextName, "").GetString()), "Animal " + std::to_string(n)) << n;
    }
    EXPECT_STREQ(loaded.GetRecord(number)->GetTextOr(kTextName, "").GetString(), "Newcomer");
}

// The clusters a register opened from a file made in a pass over every record.
LONG ClustersMade(const CRecordRegister& reg)
{
    LONG made = 0;
    for (LONG c = 0; c <= reg.m_nLastCluster; ++c)
        made += reg.m_ppClusters[c] != nullptr;
    return made;
}

// Reads every record's name as a pass over the records does, trimming every hundred.
void PassOverEveryRecord(CRecordRegister& reg)
{
    LONG handled = 0;
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1)) {
        ASSERT_TRUE(reg.GetRecord(n)) << n;
        if (++handled % 100 == 0)
            reg.TrimLoadedRecords(FALSE);
    }
    reg.TrimLoadedRecords(FALSE);
}

// A pass over every record of a register opened from a file trims as it goes: the
// clusters it made from the file go back to the file beyond the number the trimming keeps
// (those of the records still unpacked stay), and are made again from it when their
// records are read once more, reading back as saved, scrambled or not. A cluster with a
// changed record never goes back, and the change is saved; in a change transaction none
// goes back.
TEST_F(RegisterTest, ClustersOfAFileGoBackToItAfterAPassAndComeBackAsSaved)
{
    for (int i = 0; i < 3000; ++i)
        AddFilled(i);
    for (BOOL scrambled : {FALSE, TRUE}) {
        const std::string path = WriteRegisterFile(SaveRegister(m_reg, scrambled), "register-passes.bin");
        CRecordRegister loaded;
        loaded.Attach(nullptr, &Table());
        LoadRegisterFile(path, loaded, scrambled);
        loaded.m_nHighWater = 100;
        loaded.m_nLowWater = 50;
        loaded.m_nClustersKeptFromFile = 8;
        ASSERT_EQ(loaded.CountClustersInFile(), 94);

        // No more than the kept 8 and the (at most 4) clusters of the 100 records still
        // unpacked are left; the rest are in the file again.
        PassOverEveryRecord(loaded);
        EXPECT_LE(ClustersMade(loaded), 12);
        EXPECT_EQ(loaded.CountClustersInFile(), 94 - ClustersMade(loaded));
        ExpectSameRecords(m_reg, loaded);

        // Record 40 changed (cluster 1) and packed: its cluster stays through passes and
        // trims.
        CRecord* changed = loaded.GetRecord(40)->Clone();
        changed->SetTextField(kTextName, "Renamed");
        delete loaded.PlaceRecord(0, 40, changed);
        loaded.PackChangedClusters();
        PassOverEveryRecord(loaded);
        PassOverEveryRecord(loaded);
        EXPECT_NE(loaded.m_ppClusters[1], nullptr);
        EXPECT_STREQ(loaded.GetRecord(40)->GetTextOr(kTextName, "").GetString(), "Renamed");
        const std::string again = WriteRegisterFile(SaveRegister(loaded, scrambled), "register-passes-again.bin");
        CRecordRegister reopened;
        reopened.Attach(nullptr, &Table());
        LoadRegisterFile(again, reopened, scrambled);
        EXPECT_STREQ(reopened.GetRecord(40)->GetTextOr(kTextName, "").GetString(), "Renamed");
        EXPECT_STREQ(reopened.GetRecord(41)->GetTextOr(kTextName, "").GetString(), "Animal 41");
    }

    // In a change transaction every cluster made stays, even through a forced trim.
    const std::string path = WriteRegisterFile(SaveRegister(m_reg), "register-passes-changes.bin");
    CRecordRegister loaded;
    loaded.Attach(nullptr, &Table());
    LoadRegisterFile(path, loaded);
    loaded.m_nHighWater = 100;
    loaded.m_nLowWater = 50;
    loaded.m_nClustersKeptFromFile = 8;
    loaded.BeginChanges(3);
    for (LONG n = 0; n < 3000; ++n)
        ASSERT_STREQ(CFieldRef(&loaded, n, kTextName).GetTextOr("").GetString(),
                     ("Animal " + std::to_string(n)).c_str());
    loaded.TrimLoadedRecords(TRUE);
    EXPECT_EQ(ClustersMade(loaded), 94);
    PassOverEveryRecord(loaded);
    EXPECT_EQ(ClustersMade(loaded), 94);
    for (int phase = 0; phase <= 5; ++phase)
        loaded.CommitChanges(TRUE, phase, nullptr);
    loaded.TrimLoadedRecords(FALSE);
    EXPECT_LE(ClustersMade(loaded), 8 + 4);
}

// A file cut short anywhere in its clusters is refused at the open, as the whole read
// refused it, and the register stays empty; damage inside one cluster's header or entries
// is found when a record of that cluster is first read, raises the database exception of
// that part each time it is asked, and leaves the other clusters readable.
TEST_F(RegisterTest, DamageInAClusterOfAFileIsReportedAtTheOpenOrAtFirstUse)
{
    for (int i = 0; i < 41; ++i)
        AddFilled(i);
    const std::vector<BYTE> good = SaveRegister(m_reg);
    const std::size_t tagSet = FindMarker(good, 9, {0x8E, 0x00});
    const std::size_t cluster0Index = FindMarker(good, tagSet + 2, {0x00, 0x00, 0x00, 0x00, 0x07, 0xFD});
    const std::size_t buffer0 = FindMarker(good, cluster0Index + 4, {0x04, 0xFD, 0x00, 0x00});
    const std::size_t cluster1Index = FindMarker(good, buffer0, {0x01, 0x00, 0x00, 0x00, 0x07, 0xFD});
    const std::size_t cluster1 = cluster1Index + 4;
    const std::size_t buffer1 = FindMarker(good, cluster1, {0x04, 0xFD, 0x00, 0x00});
    ASSERT_NE(buffer1, std::string::npos);
    // The last cluster's buffer ends with its saved sum; the index count follows.
    const DWORD length1 = DWORD(good[buffer1 + 4]) | DWORD(good[buffer1 + 5]) << 8 | DWORD(good[buffer1 + 6]) << 16 |
        DWORD(good[buffer1 + 7]) << 24;
    const std::size_t end1 = buffer1 + 8 + length1 + 2;

    auto refused = [&](const std::vector<BYTE>& bytes, const std::string& what, int code, int subcode) {
        const std::string path = WriteRegisterFile(bytes, "register-damaged.bin");
        CRecordRegister loaded;
        loaded.Attach(nullptr, &Table());
        try {
            LoadRegisterFile(path, loaded);
            ADD_FAILURE() << what << ": opened";
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, code) << what;
            EXPECT_EQ(e.m_nSubCode, subcode) << what;
        } catch (CArchiveException& e) {
            EXPECT_EQ(code, 0) << what << ": cut short, not damaged";
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << what;
        }
        EXPECT_EQ(loaded.m_allocated.GetCount(), 0) << what;
        EXPECT_EQ(loaded.m_nLastCluster, -1) << what;
        EXPECT_EQ(loaded.CountClustersInFile(), 0) << what;
    };
    // Cut short: code 0 stands for the archive's end of file.
    refused(std::vector<BYTE>(good.begin(), good.begin() + long(cluster1Index + 2)), "cut in a cluster's number", 0, 0);
    refused(std::vector<BYTE>(good.begin(), good.begin() + long(cluster1 + 3)), "cut in a cluster's frame", 0, 0);
    refused(std::vector<BYTE>(good.begin(), good.begin() + long(cluster1 + 40)), "cut in a cluster's offsets", 8007, 4);
    refused(std::vector<BYTE>(good.begin(), good.begin() + long(buffer1 + 100)), "cut in a cluster's entries", 0, 0);
    refused(std::vector<BYTE>(good.begin(), good.begin() + long(end1 - 1)), "cut in the last sum", 0, 0);
    // Damage the open still finds: the frames that say where the next part lies.
    std::vector<BYTE> bytes = good;
    bytes[cluster1Index] ^= 0x02;
    refused(bytes, "a cluster's number", 8015, 3);
    bytes = good;
    bytes[cluster1] ^= 0x01;
    refused(bytes, "a cluster's marker", 8032, 1);
    bytes = good;
    bytes[buffer1] ^= 0x01;
    refused(bytes, "a buffer's marker", 8048, 15);

    // Damage found at first use: cluster 1 holds records 32 to 40.
    const struct {
        const char* what;
        std::size_t at;
        int code, subcode;
    } later[] = {
        {"cluster offsets", cluster1 + 7, 8007, 7},
        {"cluster entries", buffer1 + 12, 8013, 19},
        {"cluster entries' sum", end1 - 1, 8013, 19},
    };
    for (const auto& c : later) {
        bytes = good;
        bytes[c.at] ^= 0x01;
        const std::string path = WriteRegisterFile(bytes, "register-damaged-later.bin");
        CRecordRegister loaded;
        loaded.Attach(nullptr, &Table());
        LoadRegisterFile(path, loaded);
        EXPECT_EQ(loaded.m_allocated.GetCount(), 41) << c.what;
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                CRecord* record = loaded.GetRecord(35);
                if (record)
                    record->GetTextOr(kTextName, "");
                ADD_FAILURE() << c.what << ": the damage went unnoticed";
            } catch (CDatabaseException& e) {
                EXPECT_EQ(e.m_nCode, c.code) << c.what;
                EXPECT_EQ(e.m_nSubCode, c.subcode) << c.what;
            }
        }
        CRecord* sound = loaded.GetRecord(5);
        ASSERT_TRUE(sound) << c.what;
        EXPECT_STREQ(sound->GetTextOr(kTextName, "").GetString(), "Animal 5") << c.what;
    }
}

} // namespace
