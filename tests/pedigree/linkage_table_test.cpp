#include "core/storage/database_exception.h"
#include "pedigree/ancestor_collection.h"
#include "pedigree/coefficient_fields.h"
#include "pedigree/linkage_table.h"
#include "platform/collections/coll_arrays.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/core/archive_bytes.h"
#include "tests/store/support/test_record_type.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace testtype;
namespace fs = std::filesystem;

namespace {

constexpr DWORD N = kNoRecord;

// A register of the test type whose edit handler is a linkage table reading the
// sire and dam links, flag A as the lock and flag B as the sex (yes male).
class LinkageStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "pedigree_paging";
        fs::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        m_reg.Attach(&m_doc, &Table(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
        delete m_reg.m_pEditHandler;
        m_table = new CLinkageTable(&m_reg, &m_links);
        m_reg.m_pEditHandler = m_table;
        m_precision = InbreedingPrecision;
        InbreedingPrecision = 4;
    }
    void TearDown() override
    {
        InbreedingPrecision = m_precision;
        m_doc.ClosePagingFile();
        m_reg.Reset();
        unsetenv("TEMP");
    }
    // Founders 0 and 1, their full-sib offspring 2 and 3, and 4 of 2 x 3.
    void AddFullSibPedigree()
    {
        for (int i = 0; i < 5; ++i)
            m_reg.AddNewRecord()->SetTextField(kTextName, ("Animal " + std::to_string(i)).c_str());
        m_doc.BeginChanges(1);
        SetParents(2, 0, 1);
        SetParents(3, 0, 1);
        SetParents(4, 2, 3);
        m_doc.CommitChanges(TRUE, nullptr);
    }
    void SetParents(LONG n, LONG father, LONG mother)
    {
        CRecord* clone = m_reg.BeginRecordChange(n);
        clone->SetLink(kLinkSire, DWORD(father));
        clone->SetLink(kLinkDam, DWORD(mother));
        m_reg.StoreRecord(clone);
    }

    CRegisterSet m_doc;
    CRecordRegister m_reg;
    CFieldParentLinks m_links{kLinkSire, kLinkDam, kFlagA, kFlagB};
    CLinkageTable* m_table = nullptr;
    int m_precision = 0;
};

// The parents, the lock and the sex read the same from a record in memory as from its
// packed entry, set or not: a father and mother, a lock, a male and a female, nothing.
TEST_F(LinkageStoreTest, ParentsReadTheSameFromARecordInMemoryAndFromItsEntry)
{
    const struct {
        LONG father, mother, lock, male;
        ParentLinks want;
    } cases[] = {
        {7, 9, 1, 1, {7, 9, TRUE, AnimalSex::Male}},
        {-1, 3, 0, 0, {N, 3, FALSE, AnimalSex::Female}},
        {-1, -1, -1, -1, {N, N, FALSE, AnimalSex::NotSet}},
        {12, -1, -1, 1, {12, N, FALSE, AnimalSex::Male}},
    };
    for (const auto& c : cases) {
        CRecord* r = m_reg.AddNewRecord();
        if (c.father >= 0)
            r->SetLink(kLinkSire, DWORD(c.father));
        if (c.mother >= 0)
            r->SetLink(kLinkDam, DWORD(c.mother));
        if (c.lock >= 0)
            r->SetFlagField(kFlagA, c.lock);
        if (c.male >= 0)
            r->SetFlagField(kFlagB, c.male);
    }
    auto expectCase = [&](LONG n, const char* where) {
        const ParentLinks want = cases[n].want;
        const ParentLinks got = m_links.ReadParents(m_reg, n);
        EXPECT_EQ(got.father, want.father) << where << " " << n;
        EXPECT_EQ(got.mother, want.mother) << where << " " << n;
        EXPECT_EQ(got.locked, want.locked) << where << " " << n;
        EXPECT_EQ(int(got.sex), int(want.sex)) << where << " " << n;
        EXPECT_EQ(int(m_links.ReadSex(m_reg, n)), int(want.sex)) << where << " " << n;
    };
    for (LONG n = 0; n < 4; ++n)
        expectCase(n, "in memory");
    m_reg.PackChangedClusters();
    ASSERT_EQ(m_reg.PeekRecord(0), nullptr);
    for (LONG n = 0; n < 4; ++n)
        expectCase(n, "packed");
}

TEST_F(LinkageStoreTest, ChangesReachTheTableThroughTheChangeCycle)
{
    AddFullSibPedigree();
    EXPECT_EQ(m_table->GetFather(4), 2u);
    EXPECT_EQ(m_table->GetMother(4), 3u);
    EXPECT_EQ(m_table->GetFather(0), N);
    CCoefficientResult r;
    m_table->ComputeForAnimal(4, 8, 4, r);
    EXPECT_NEAR(r.m_coefficient, 0.25, 1e-12);
    EXPECT_EQ(m_table->GetMemoSize(), 1u);

    // Inside a change set the readers see the pending copy, coefficient requests
    // answer empty and the memo stays; the rollback leaves everything as before.
    m_doc.BeginChanges(2);
    SetParents(3, N, 1);
    EXPECT_EQ(m_table->GetFather(3), N);
    m_table->ComputeForAnimal(4, 8, 4, r);
    EXPECT_EQ(r.m_nUniqueAncestors, 0);
    EXPECT_EQ(m_table->GetMemoSize(), 1u);
    m_doc.CommitChanges(FALSE, nullptr);
    EXPECT_EQ(m_table->GetFather(3), 0u);
    // Nor is a pending copy ever saved.
    const std::vector<BYTE> saved = SaveToBytes([&](CArchive& ar) { m_table->Serialize(ar); });
    m_doc.BeginChanges(4);
    SetParents(3, N, 1);
    EXPECT_EQ(SaveToBytes([&](CArchive& ar) { m_table->Serialize(ar); }), saved);
    m_doc.CommitChanges(FALSE, nullptr);
    m_table->ComputeForAnimal(4, 8, 4, r);
    EXPECT_NEAR(r.m_coefficient, 0.25, 1e-12);

    // The commit takes the pending copy over and empties the memo: 4 is now of
    // half sibs.
    m_doc.BeginChanges(3);
    CRecord* extra = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
    const LONG five = extra->m_nRecordNumber;
    m_reg.m_newRecords.Remove(DWORD(five));
    m_reg.m_addedRecords.Add(DWORD(five));
    SetParents(3, 0, five);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(m_table->GetMemoSize(), 0u);
    EXPECT_EQ(m_table->GetMother(3), DWORD(five));
    m_table->ComputeForAnimal(4, 8, 4, r);
    EXPECT_NEAR(r.m_coefficient, 0.125, 1e-12);
}

TEST_F(LinkageStoreTest, LockFlagAndRebuildFromTheRecords)
{
    AddFullSibPedigree();
    m_doc.BeginChanges(2);
    CRecord* clone = m_reg.BeginRecordChange(0);
    clone->SetFlagField(kFlagA, 1);
    m_reg.StoreRecord(clone);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_TRUE(m_table->IsInbreedingLocked(0));
    CCoefficientResult r;
    m_table->ComputeForAnimal(4, 8, 3, r);
    EXPECT_NEAR(r.m_coefficient, 0.125, 1e-12);

    // A repair rebuilds the table from the records alone.
    m_table->Clear();
    EXPECT_EQ(m_table->GetFather(4), N);
    m_table->Rebuild();
    EXPECT_EQ(m_table->GetFather(4), 2u);
    EXPECT_EQ(m_table->GetMother(2), 1u);
    EXPECT_TRUE(m_table->IsInbreedingLocked(0));
    EXPECT_EQ(m_table->GetMemoSize(), 0u);
    // A table that already has entries is not built again; an older register
    // builds it.
    std::vector<BYTE> none;
    LoadFromBytes(none, [&](CArchive& ar) {
        m_table->Clear();
        m_table->BuildIfNeeded(ar);
    });
    EXPECT_EQ(m_table->GetFather(4), 2u);
}

TEST_F(LinkageStoreTest, EditedParentsAreWrittenBackToTheRecords)
{
    AddFullSibPedigree();
    CRegisterAncestorSource records(&m_reg, kLinkSire, kLinkDam, kTextName, kFlagA);
    CAncestorCollection c(&records);
    c.Clear();
    c.m_subject = 4;
    c.LoadGenerations(4, 3);
    EXPECT_EQ(c.m_fathers.at(4), 2u);
    EXPECT_EQ(c.m_mothers.at(3), 1u);
    EXPECT_EQ(c.m_fathers.at(0), N);

    // An unchanged pedigree stores nothing.
    m_doc.BeginChanges(2);
    c.WriteParentsToRecords(records, 4, 3);
    EXPECT_EQ(m_reg.m_changedRecords.GetCount(), 0);
    m_doc.CommitChanges(FALSE, nullptr);

    // The user takes 3's sire away and gives 2 the sire 1 in place of 0.
    c.m_fathers[3] = N;
    c.m_fathers[2] = 1;
    m_doc.BeginChanges(3);
    c.WriteParentsToRecords(records, 4, 3);
    EXPECT_EQ(m_reg.m_changedRecords.GetCount(), 2);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(m_reg.GetRecord(3)->GetIntOr(kLinkSire, LONG(N)), LONG(N));
    EXPECT_EQ(m_reg.GetRecord(2)->GetIntOr(kLinkSire, LONG(N)), 1);
    // The linkage table followed the change cycle.
    EXPECT_EQ(m_table->GetFather(3), N);
    EXPECT_EQ(m_table->GetFather(2), 1u);
}

// A change set keeps the committed table as it was until it commits: its readers see the
// records it re-read, a rollback leaves every parent, lock and count as before, and only
// a commit that changed a parent or lock counts as a change to the pedigree.
TEST_F(LinkageStoreTest, ARolledBackChangeSetLeavesTheCommittedTableAsItWas)
{
    AddFullSibPedigree();
    const DWORD revision = m_table->GetRevision();
    auto children = [&](DWORD n, bool byFather) {
        std::vector<DWORD> list;
        for (DWORD c : m_table->GetChildren(n, byFather))
            list.push_back(c);
        return list;
    };

    // 4 made a third full sib of 2 and 3, 2 locked, and a new animal 5 of 4 x 3.
    m_doc.BeginChanges(2);
    SetParents(4, 0, 1);
    CRecord* lock = m_reg.BeginRecordChange(2);
    lock->SetFlagField(kFlagA, 1);
    m_reg.StoreRecord(lock);
    CRecord* extra = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
    const LONG five = extra->m_nRecordNumber;
    m_reg.m_newRecords.Remove(DWORD(five));
    m_reg.m_addedRecords.Add(DWORD(five));
    SetParents(five, 4, 3);
    EXPECT_EQ(m_table->GetFather(4), 0u);
    EXPECT_EQ(m_table->GetMother(4), 1u);
    EXPECT_TRUE(m_table->IsInbreedingLocked(2));
    EXPECT_EQ(m_table->GetFather(DWORD(five)), 4u);
    EXPECT_EQ(children(0, true), (std::vector<DWORD>{2, 3, 4}));
    EXPECT_EQ(children(3, false), (std::vector<DWORD>{DWORD(five)}));
    m_doc.CommitChanges(FALSE, nullptr);

    EXPECT_EQ(m_table->GetFather(4), 2u);
    EXPECT_EQ(m_table->GetMother(4), 3u);
    EXPECT_FALSE(m_table->IsInbreedingLocked(2));
    EXPECT_EQ(m_table->GetFather(DWORD(five)), N);
    EXPECT_EQ(children(0, true), (std::vector<DWORD>{2, 3}));
    EXPECT_EQ(children(2, true), (std::vector<DWORD>{4}));
    EXPECT_EQ(m_table->GetRevision(), revision);
    CCoefficientResult r;
    m_table->ComputeForAnimal(4, 8, 4, r);
    EXPECT_NEAR(r.m_coefficient, 0.25, 1e-12);

    // A committed change set that touched an animal but none of its parents or its lock
    // keeps the pedigree as it was.
    m_doc.BeginChanges(3);
    CRecord* renamed = m_reg.BeginRecordChange(4);
    renamed->SetTextField(kTextName, "Animal four");
    m_reg.StoreRecord(renamed);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(m_table->GetRevision(), revision);
    EXPECT_EQ(m_table->GetFather(4), 2u);

    // Committed, 4 is of the two unrelated founders: not inbred.
    m_doc.BeginChanges(4);
    SetParents(4, 0, 1);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_NE(m_table->GetRevision(), revision);
    EXPECT_EQ(m_table->GetFather(4), 0u);
    EXPECT_EQ(children(0, true), (std::vector<DWORD>{2, 3, 4}));
    m_table->ComputeForAnimal(4, 8, 4, r);
    EXPECT_NEAR(r.m_coefficient, 0.0, 1e-12);
}

// The walks down the offspring links take each animal's sex from the table: it
// follows every change, is pending inside a change set like the parents, and a
// table loaded from a file (which holds no sexes) reads them from the records.
TEST_F(LinkageStoreTest, SexesFollowTheRecords)
{
    using S = AnimalSex;
    AddFullSibPedigree();
    auto setSex = [&](LONG n, LONG flag) {
        CRecord* clone = m_reg.BeginRecordChange(n);
        if (flag < 0)
            clone->ClearField(kFlagB);
        else
            clone->SetFlagField(kFlagB, flag);
        m_reg.StoreRecord(clone);
    };
    m_doc.BeginChanges(2);
    setSex(0, 1);
    setSex(1, 0);
    setSex(2, 1);
    m_doc.CommitChanges(TRUE, nullptr);
    const std::vector<S> expected{S::Male, S::Female, S::Male, S::NotSet, S::NotSet};
    for (DWORD n = 0; n < 5; ++n)
        EXPECT_EQ(m_table->GetSex(n), expected[n]) << n;
    // Beyond the register: not set.
    EXPECT_EQ(m_table->GetSex(5), S::NotSet);
    const DWORD revision = m_table->GetRevision();

    // A father recorded as female: the change set shows it, the rollback undoes it.
    m_doc.BeginChanges(3);
    setSex(0, 0);
    EXPECT_EQ(m_table->GetSex(0), S::Female);
    m_doc.CommitChanges(FALSE, nullptr);
    EXPECT_EQ(m_table->GetSex(0), S::Male);
    // Committed, the change stays; a sex is no change to the pedigree's coefficients.
    m_doc.BeginChanges(4);
    setSex(0, 0);
    setSex(2, -1);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(m_table->GetSex(0), S::Female);
    EXPECT_EQ(m_table->GetSex(2), S::NotSet);
    EXPECT_EQ(m_table->GetRevision(), revision);

    // Saved and loaded into a new table on the same register; then a repair.
    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { m_table->Serialize(ar); });
    CLinkageTable loaded(&m_reg, &m_links);
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    const std::vector<S> now{S::Female, S::Female, S::NotSet, S::NotSet, S::NotSet};
    for (DWORD n = 0; n < 5; ++n)
        EXPECT_EQ(loaded.GetSex(n), now[n]) << n;
    m_table->Clear();
    m_table->Rebuild();
    for (DWORD n = 0; n < 5; ++n)
        EXPECT_EQ(m_table->GetSex(n), now[n]) << n;
}

} // namespace

TEST(LinkageTable, DeletingAParentClearsTheLinksOfItsChildren)
{
    CLinkageTable table;
    table.SetParents(0, N, N);
    table.SetParents(1, N, N);
    table.SetParents(2, 0, 1);
    table.SetParents(3, 0, 1);
    table.SetParents(4, 2, 3);
    CCoefficientResult r;
    table.ComputeForAnimal(4, 8, 3, r);
    table.OnBeforeRecordRemoved(0);
    table.OnRecordRemoved(0);
    EXPECT_EQ(table.GetMemoSize(), 0u);
    EXPECT_EQ(table.GetFather(2), N);
    EXPECT_EQ(table.GetFather(3), N);
    EXPECT_EQ(table.GetMother(3), 1u);
    table.ComputeForAnimal(4, 8, 3, r);
    EXPECT_NEAR(r.m_coefficient, 0.125, 1e-12);
    table.OnAllRecordsRemoved();
    EXPECT_EQ(table.GetMother(3), N);
}

TEST(LinkageTable, SavedTableReloadsEveryEntryIncludingTheHighestRecordNumber)
{
    CLinkageTable table;
    table.SetParents(kMaxRecordNumber, N, N);
    table.SetParents(5, kMaxRecordNumber, 3, TRUE);
    table.SetParents(3, N, N);
    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { table.Serialize(ar); });
    CLinkageTable loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    loaded.SetParents(kMaxRecordNumber, N,
                      N); // the fed record limit, as a register's would be
    EXPECT_EQ(loaded.GetFather(5), kMaxRecordNumber);
    EXPECT_EQ(loaded.GetMother(5), 3u);
    EXPECT_TRUE(loaded.IsInbreedingLocked(5));
    EXPECT_FALSE(loaded.IsInbreedingLocked(3));
}

TEST(LinkageTable, DamagedSavedTablesAreRefusedAndLeaveItEmpty)
{
    CLinkageTable table;
    table.SetParents(2, 0, 1);
    const std::vector<BYTE> good = SaveToBytes([&](CArchive& ar) { table.Serialize(ar); });
    // The base handler's frame is 4 bytes (marker, version, empty sum); the
    // table's marker follows. A failure inside the arrays leaves the table empty
    // for a later repair.
    auto codeOf = [](std::vector<BYTE> bytes, bool emptied = false) {
        CLinkageTable t;
        t.SetParents(9, 1, 1);
        try {
            LoadFromBytes(bytes, [&](CArchive& ar) { t.Serialize(ar); });
        } catch (CDatabaseException& e) {
            EXPECT_EQ(t.GetFather(9) == N, emptied);
            return e.m_nCode;
        } catch (CArchiveException&) {
            EXPECT_EQ(t.GetFather(9) == N, emptied);
            return -1;
        }
        return 0;
    };
    std::vector<BYTE> bad = good;
    bad[4] = 0xA4;
    EXPECT_EQ(codeOf(bad), 8028);
    bad = good;
    bad[5] = 1;
    EXPECT_EQ(codeOf(bad), 8069);
    bad = good;
    bad[bad.size() - 3] ^= 0x40; // inside the lock bits
    EXPECT_EQ(codeOf(bad, true), -1);
    bad = good;
    bad[6] = 0x08; // the mothers' marker
    EXPECT_EQ(codeOf(bad, true), 8041);
    EXPECT_EQ(codeOf(good), 0);
}

// A table of more entries than one block of the saved form holds is read straight into
// the table: every parent and lock comes back. Damage inside the saved parents is refused
// with the database's code, and the table is left empty for a repair.
TEST(LinkageTable, LargeSavedTableReloadsEveryEntryAndRefusesDamagedParents)
{
    constexpr DWORD kAnimals = 3000;
    CLinkageTable table;
    for (DWORD n = 0; n < kAnimals; ++n)
        table.SetParents(n, n >= 2 ? n - 1 : N, n >= 2 ? n - 2 : N, n % 5 == 0);
    const std::vector<BYTE> good = SaveToBytes([&](CArchive& ar) { table.Serialize(ar); });
    CLinkageTable loaded;
    LoadFromBytes(good, [&](CArchive& ar) { loaded.Serialize(ar); });
    loaded.SetParents(kAnimals - 1, kAnimals - 2, kAnimals - 3, FALSE); // the fed record limit
    int wrong = 0;
    for (DWORD n = 0; n + 1 < kAnimals; ++n) {
        const DWORD father = n >= 2 ? n - 1 : N, mother = n >= 2 ? n - 2 : N;
        if (loaded.GetFather(n) != father || loaded.GetMother(n) != mother ||
            bool(loaded.IsInbreedingLocked(n)) != (n % 5 == 0))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);

    // The handler's frame (4 bytes), the table's marker (2), the mothers' marker (4) and
    // the saved array's header (34) come before the first mother.
    constexpr size_t kFirstMother = 4 + 2 + 4 + 34;
    struct Damage {
        const char* what;
        size_t at;
        BYTE value;
    };
    const Damage cases[] = {
        {"a mother's entry", kFirstMother + 4 * 1000 + 1, 0x7F},
        {"the mothers' count", kFirstMother - 34 + 2 + 2 + 2 + 4 + 4, 0xFF},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        std::vector<BYTE> bad = good;
        ASSERT_LT(d.at, bad.size());
        bad[d.at] ^= d.value;
        CLinkageTable t;
        t.SetParents(9, 1, 1);
        try {
            LoadFromBytes(bad, [&](CArchive& ar) { t.Serialize(ar); });
            ADD_FAILURE() << "the damage was not noticed";
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, 8014);
        }
        EXPECT_EQ(t.GetFather(9), N);
    }
    // Cut inside the fathers: refused too.
    const std::vector<BYTE> cut(good.begin(), good.begin() + kFirstMother + 4 * kAnimals + 200);
    CLinkageTable t;
    EXPECT_THROW(LoadFromBytes(cut, [&](CArchive& ar) { t.Serialize(ar); }), CException);
    EXPECT_EQ(t.GetMother(5), N);
}

// The walk's working arrays grow with the table and read as cleared: the offspring of
// full siblings is 1/4 inbred before the table grows far beyond them and after, and a
// new animal of the same parents at the far end is too.
TEST(LinkageTable, CoefficientsHoldAsTheWalksArraysGrow)
{
    const int precision = InbreedingPrecision;
    InbreedingPrecision = 4;
    CLinkageTable table;
    table.SetParents(2, 0, 1);
    table.SetParents(3, 0, 1);
    table.SetParents(4, 2, 3);
    CCoefficientResult r;
    table.ComputeForAnimal(4, 8, 4, r);
    EXPECT_NEAR(r.m_coefficient, 0.25, 1e-12);
    table.SetParents(300000, 2, 3);
    table.ComputeForAnimal(300000, 8, 4, r);
    EXPECT_NEAR(r.m_coefficient, 0.25, 1e-12);
    table.ComputeForAnimal(4, 8, 4, r);
    EXPECT_NEAR(r.m_coefficient, 0.25, 1e-12);
    table.ComputeForAnimal(3, 8, 4, r);
    EXPECT_EQ(r.m_coefficient, 0);
    InbreedingPrecision = precision;
}

namespace {

struct Met {
    DWORD animal, slot;
    int generation;
    int64_t lines;
    bool operator==(const Met&) const = default;
};

struct VisitLog : CDescendantVisitor {
    std::vector<Met> visits;
    void Visit(DWORD animal, DWORD slot, int generation, int64_t lines) override
    {
        visits.push_back({animal, slot, generation, lines});
    }
};

std::vector<Met> WalkFrom(CLinkageTable& table, std::vector<DWORD> animals, int generations)
{
    VisitLog log;
    table.WalkDescendants(animals, generations, log);
    return log.visits;
}

} // namespace

// Sire 0 and dam 1 have son 2 and daughter 3; 2 x 3 have 4, and 2 x 1 have 5, whose sex
// is not set. From the sire, 4 is reached along two lines (through 2 and through 3).
TEST(LinkageTable, DescendantWalkFollowsEachAnimalsSexAndTheCurrentParents)
{
    using S = AnimalSex;
    CLinkageTable table;
    table.SetParents(0, N, N);
    table.SetParents(1, N, N);
    table.SetParents(2, 0, 1);
    table.SetParents(3, 0, 1);
    table.SetParents(4, 2, 3);
    table.SetParents(5, 2, 1);
    const S sexes[] = {S::Male, S::Female, S::Male, S::Female, S::Female, S::NotSet};
    for (DWORD n = 0; n < 6; ++n)
        table.SetSex(n, sexes[n]);
    EXPECT_EQ(WalkFrom(table, {0}, 3),
              (std::vector<Met>{{0, 0, 0, 1}, {2, 1, 1, 1}, {3, 2, 1, 1}, {4, 3, 2, 2}, {5, 4, 2, 1}}));
    // One generation is the listed animals alone; the dam reaches 2 and 3 through her
    // own link, and 5 through 2 only (5 names her as dam but 2 as sire).
    EXPECT_EQ(WalkFrom(table, {0, 1}, 1), (std::vector<Met>{{0, 0, 0, 1}, {1, 1, 0, 1}}));
    EXPECT_EQ(WalkFrom(table, {1}, 2), (std::vector<Met>{{1, 0, 0, 1}, {2, 1, 1, 1}, {3, 2, 1, 1}, {5, 3, 1, 1}}));

    // The children the walk keeps follow a parent changed after it: 5 becomes a child of
    // the daughter 3 as sire, which she is not, so 5 is met no more...
    table.SetParents(5, 3, 1);
    EXPECT_EQ(WalkFrom(table, {0}, 3), (std::vector<Met>{{0, 0, 0, 1}, {2, 1, 1, 1}, {3, 2, 1, 1}, {4, 3, 2, 2}}));
    // ... until 3 is recorded as male: then 4 through 2 only, and 5 through 3.
    table.SetSex(3, S::Male);
    EXPECT_EQ(WalkFrom(table, {0}, 3),
              (std::vector<Met>{{0, 0, 0, 1}, {2, 1, 1, 1}, {3, 2, 1, 1}, {4, 3, 2, 1}, {5, 4, 2, 1}}));
    // A removed parent takes its children with it.
    table.OnBeforeRecordRemoved(2);
    table.OnRecordRemoved(2);
    EXPECT_EQ(WalkFrom(table, {0}, 3), (std::vector<Met>{{0, 0, 0, 1}, {3, 1, 1, 1}, {5, 2, 2, 1}}));
    // Animals beyond the table are not walked.
    EXPECT_TRUE(WalkFrom(table, {7}, 3).empty());
}

TEST_F(LinkageStoreTest, AnAnimalAddedInTheSessionIsNotReadFromTheTableKeptBeforeIt)
{
    // 4 is of full sibs 2 x 3: F = 1/4. Added later, 5 = 4 x 2: a(4, 2) =
    // (a(2, 2) + a(3, 2)) / 2 = (1 + 1/2) / 2 = 3/4, F = 3/8.
    AddFullSibPedigree();
    CStringArray args;
    args.Add("0");
    args.Add("60");
    args.Add("4");
    ASSERT_TRUE(m_table->PrepareWholeTable(60, 4));
    EXPECT_EQ(ComputeAnimalCoefficientText(*m_table, 4, args), "25.0000%");

    m_doc.BeginChanges(5);
    CRecord* added = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
    const LONG five = added->m_nRecordNumber;
    m_reg.m_newRecords.Remove(DWORD(five));
    m_reg.m_addedRecords.Add(DWORD(five));
    SetParents(five, 4, 2);
    EXPECT_EQ(ComputeAnimalCoefficientText(*m_table, DWORD(five), args), kCoefficientNotAvailableNow);
    m_doc.CommitChanges(TRUE, nullptr);

    EXPECT_FALSE(m_table->HasWholeTable(60, 4));
    EXPECT_EQ(ComputeAnimalCoefficientText(*m_table, DWORD(five), args), "37.5000%");
    EXPECT_EQ(ComputeAnimalCoefficientText(*m_table, 4, args), "25.0000%");
    ASSERT_TRUE(m_table->PrepareWholeTable(60, 4));
    EXPECT_EQ(ComputeAnimalCoefficientText(*m_table, DWORD(five), args), "37.5000%");
}

// Thousands of animals added in one change set (more than the table keeps room for
// between change sets): each reads its own parents and sex while the set is open, a
// rollback forgets them all, and a commit keeps every one.
TEST_F(LinkageStoreTest, AChangeSetOfThousandsOfAnimals)
{
    constexpr std::size_t kCount = 6000;
    std::vector<DWORD> numbers;
    auto addAll = [&](DWORD stamp) {
        numbers.clear();
        m_doc.BeginChanges(stamp);
        for (std::size_t i = 0; i < kCount; ++i) {
            CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
            numbers.push_back(DWORD(r->m_nRecordNumber));
            // Animal i is of i - 2 and i - 1 (the first two are founders); odd ones are males.
            if (i >= 2) {
                r->SetLink(kLinkSire, numbers[i - 2]);
                r->SetLink(kLinkDam, numbers[i - 1]);
            }
            r->SetFlagField(kFlagB, i % 2);
            m_reg.ApplyRecordChange(r);
        }
    };
    addAll(1);
    EXPECT_EQ(m_table->GetFather(numbers[5999]), numbers[5997]);
    EXPECT_EQ(m_table->GetMother(numbers[5999]), numbers[5998]);
    EXPECT_EQ(m_table->GetFather(numbers[1]), N);
    EXPECT_EQ(m_table->GetSex(numbers[4001]), AnimalSex::Male);
    EXPECT_EQ(m_table->GetSex(numbers[4000]), AnimalSex::Female);
    const std::vector<DWORD> rolledBack = numbers;
    m_doc.CommitChanges(FALSE, nullptr);
    for (DWORD n : rolledBack) {
        ASSERT_EQ(m_table->GetFather(n), N) << n;
        ASSERT_EQ(m_table->GetMother(n), N) << n;
    }

    addAll(2);
    m_doc.CommitChanges(TRUE, nullptr);
    for (std::size_t i = 0; i < kCount; ++i) {
        const DWORD n = numbers[i];
        ASSERT_EQ(m_table->GetFather(n), i >= 2 ? numbers[i - 2] : N) << i;
        ASSERT_EQ(m_table->GetMother(n), i >= 2 ? numbers[i - 1] : N) << i;
        ASSERT_EQ(m_table->GetSex(n), i % 2 ? AnimalSex::Male : AnimalSex::Female) << i;
    }
}

namespace {

// The edit handler of a second register that, in the first follow-up round of a commit,
// notes the parents the table gives animal 4 and gives animal 3 new ones.
class CFollowUpHandler : public CRecordEditHandler {
public:
    CFollowUpHandler(CRecordRegister* reg, CRecordRegister* animals, CLinkageTable* table)
        : CRecordEditHandler(reg), m_pAnimals(animals), m_pTable(table)
    {
    }
    void OnPropagateChanges(DWORD, const CIdList&, const CIdList&) override
    {
        if (m_bDone)
            return;
        m_bDone = true;
        m_seenFather = m_pTable->GetFather(4);
        m_seenMother = m_pTable->GetMother(4);
        CRecord* clone = m_pAnimals->BeginRecordChange(3);
        clone->SetLink(kLinkSire, 0);
        clone->SetLink(kLinkDam, 2);
        m_pAnimals->StoreRecord(clone);
    }
    CRecordRegister* m_pAnimals;
    CLinkageTable* m_pTable;
    bool m_bDone = false;
    DWORD m_seenFather = 0, m_seenMother = 0;
};

// With a second register of the document, which outlives the fixture's tear-down.
class LinkageFollowUpTest : public LinkageStoreTest {
protected:
    CRecordRegister other;
};

} // namespace

// A committed change set's parents are the table's while the commit's follow-up rounds
// run, and the parents those rounds change are the table's once the set ends.
TEST_F(LinkageFollowUpTest, ParentsChangedByTheCommitsFollowUpRoundsAreKeptToo)
{
    AddFullSibPedigree();
    other.Attach(&m_doc, &Table(), m_doc.AddRegister(&other));
    delete other.m_pEditHandler;
    auto* handler = new CFollowUpHandler(&other, &m_reg, m_table);
    other.m_pEditHandler = handler;

    m_doc.BeginChanges(5);
    SetParents(4, 0, 1);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_TRUE(handler->m_bDone);
    EXPECT_EQ(handler->m_seenFather, 0u);
    EXPECT_EQ(handler->m_seenMother, 1u);
    EXPECT_EQ(m_table->GetFather(4), 0u);
    EXPECT_EQ(m_table->GetMother(4), 1u);
    EXPECT_EQ(m_table->GetFather(3), 0u);
    EXPECT_EQ(m_table->GetMother(3), 2u);
    // 3 is of 0 and 2, 2 of 0 and 1: the table's answers follow the records.
    CCoefficientResult r;
    m_table->ComputeForAnimal(3, 8, 4, r);
    EXPECT_NEAR(r.m_coefficient, 0.25, 1e-12);
}
