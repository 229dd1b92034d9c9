// Check and repair of the registers of a document damaged in each way the repair knows,
// and the clearing of History fields.
#include "core/files/text_files.h"
#include "platform/collections/coll_arrays.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/store/support/unique_index.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum : int { kName = 20, kNotes = 21, kBorn = 30, kSire = 60, kOwner = 61 };
enum : int { kAnimals = 0, kContacts = 1 };
enum : int { kLinkSire = 11, kLinkOwner = 12 };

int g_nRebuilds = 0;

class CCountingHandler : public CRecordEditHandler {
public:
    using CRecordEditHandler::CRecordEditHandler;
    void Rebuild() override { ++g_nRebuilds; }
};

const CFieldTable& AnimalTable();
const CFieldTable& ContactTable();

class CRepairAnimal : public CRecord {
    DECLARE_DYNCREATE(CRepairAnimal)
public:
    CRepairAnimal() { m_pFieldTable = &AnimalTable(); }
    CRecordEditHandler* CreateEditHandler(CRecordRegister* reg) const override { return new CCountingHandler(reg); }
};
IMPLEMENT_DYNCREATE(CRepairAnimal, CRecord)

class CRepairContact : public CRecord {
    DECLARE_DYNCREATE(CRepairContact)
public:
    CRepairContact() { m_pFieldTable = &ContactTable(); }
};
IMPLEMENT_DYNCREATE(CRepairContact, CRecord)

// Animals: a required name and a required date of birth, notes with a default text, the
// history field, a sire (another animal) and an owner (a contact).
const CFieldTable& AnimalTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CRepairAnimal);
        t->m_strTypeKey = "Animal";
        t->m_strSingular = "vivezud";
        t->m_strPlural = "vivezuds";
        t->m_byRecordType = 0xD1;
        t->m_byCurrentLayout = 1;
        t->m_byFlagByteLimit = 1;
        t->AddField(kName, FieldKindText, kFieldFlagRequired);
        t->AddField(kNotes, FieldKindText, 0, "none");
        t->AddField(kFieldHistory, FieldKindText);
        t->AddField(kBorn, FieldKindDate, kFieldFlagRequired);
        t->AddField(kSire, FieldKindLink);
        t->AddField(kOwner, FieldKindLink);
        t->AddFieldLabel(kName, "t_str_Name", "Name\nName\nNm\nName\n20");
        t->AddFieldLabel(kBorn, "t_dat_Born", "Date of birth\nBorn\nDOB\nBorn\n10");
        t->AddLinkField(kLinkSire, kSire, kAnimals, 0, "Sire");
        t->AddLinkField(kLinkOwner, kOwner, kContacts, 0, "Owner");
        t->m_strTitleTemplate = "<Name>";
        t->Complete();
        return t;
    }();
    return *table;
}

const CFieldTable& ContactTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CRepairContact);
        t->m_strTypeKey = "Contact";
        t->m_strSingular = "contact";
        t->m_strPlural = "contacts";
        t->m_byRecordType = 0xD2;
        t->m_byCurrentLayout = 1;
        t->m_byFlagByteLimit = 1;
        t->AddField(kName, FieldKindText, kFieldFlagRequired | kFieldFlagUnique);
        t->AddFieldLabel(kName, "t_str_Name", "Name\nName\nNm\nName\n20");
        t->m_strTitleTemplate = "<Name>";
        t->Complete();
        return t;
    }();
    return *table;
}

class CRepairDocument : public CRegisterSet {
public:
    CRepairDocument()
    {
        m_regs[kAnimals].Attach(this, &AnimalTable(), AddRegister(&m_regs[kAnimals]));
        m_regs[kContacts].Attach(this, &ContactTable(), AddRegister(&m_regs[kContacts]));
        for (auto& reg : m_regs)
            reg.m_nHighWater = 100000;
    }
    ~CRepairDocument() override
    {
        for (auto& reg : m_regs)
            reg.Reset();
    }
    CRecordRegister& Reg(int i) { return m_regs[i]; }

    // A record with its name, a date of birth, and links with their back-references.
    LONG AddAnimal(const char* name, LONG sire = -1, LONG owner = -1)
    {
        CRecord* r = m_regs[kAnimals].AddNewRecord();
        r->SetTextField(kName, name);
        r->SetDate(kBorn, DateValue(2020, 5, 17));
        if (sire >= 0)
            r->SetLink(kSire, DWORD(sire));
        if (owner >= 0)
            r->SetLink(kOwner, DWORD(owner));
        r->UpdateLinkBackReferences(CRecord::kBackRefAdd);
        return r->m_nRecordNumber;
    }
    LONG AddContact(const char* name)
    {
        CRecord* r = m_regs[kContacts].AddNewRecord();
        r->SetTextField(kName, name);
        return r->m_nRecordNumber;
    }

private:
    CRecordRegister m_regs[2];
};

std::vector<std::string> Lines(const CStringArray& log)
{
    std::vector<std::string> lines;
    for (int i = 0; i < log.GetSize(); ++i)
        lines.push_back(log.GetAt(i).GetString());
    return lines;
}

class RepairTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "repair";
        fs::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_previousProc = SetPromptMessageBoxProc(Refuse);
        g_nRebuilds = 0;
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previousProc);
        m_doc.reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }
    static int Refuse(const char*, const char*, UINT, UINT, UINT, UINT, const char*) { return IDNO; }

    CRecordRegister& Animals() { return m_doc->Reg(kAnimals); }
    CRecordRegister& Contacts() { return m_doc->Reg(kContacts); }

    std::vector<std::string> Repair()
    {
        CStringArray log;
        EXPECT_TRUE(m_doc->RepairAllRegisters(nullptr, log));
        return Lines(log);
    }

    // Packs everything, as a saved and reopened file would be.
    void PackAll()
    {
        for (int i = 0; i < 2; ++i)
            m_doc->Reg(i).PackChangedClusters();
    }

    std::vector<LONG> Allocated(CRecordRegister& reg)
    {
        std::vector<LONG> numbers;
        for (LONG n = reg.m_allocated.FindNext(0); n < 0x100000; n = reg.m_allocated.FindNext(n + 1))
            numbers.push_back(n);
        return numbers;
    }

    // Every back-reference word of every record is one of a link that points to it, and
    // every set link points to an allocated record.
    void ExpectConsistent()
    {
        std::map<std::pair<int, LONG>, std::vector<DWORD>> expected;
        for (LONG n : Allocated(Animals())) {
            CRecord* rec = Animals().GetRecord(n);
            ASSERT_NE(rec, nullptr);
            for (const CFieldTable::LinkDef& link : AnimalTable().GetLinks()) {
                const CFieldValue* v = rec->PeekField(link.fieldId);
                if (!v || !v->IsSet())
                    continue;
                const LONG t = LONG(v->GetValueWord());
                ASSERT_TRUE(m_doc->Reg(link.targetRegister).IsAllocated(t)) << n << " links to " << t;
                expected[{link.targetRegister, t}].push_back((DWORD(kAnimals) << 20) | DWORD(n) |
                                                             (DWORD(link.linkNumber) << 24));
            }
        }
        for (int reg = 0; reg < 2; ++reg)
            for (LONG n : Allocated(m_doc->Reg(reg))) {
                CRecord* rec = m_doc->Reg(reg).GetRecord(n);
                std::vector<DWORD> actual;
                for (DWORD i = 0; i < rec->GetBackRefWordCount(); ++i)
                    if (rec->GetBackRefWord(i))
                        actual.push_back(rec->GetBackRefWord(i));
                std::vector<DWORD> want = expected[{reg, n}];
                std::sort(actual.begin(), actual.end());
                std::sort(want.begin(), want.end());
                EXPECT_EQ(actual, want) << reg << ":" << n;
                EXPECT_EQ(rec->m_nBackRefs, DWORD(want.size())) << reg << ":" << n;
            }
    }

    std::unique_ptr<CRepairDocument> m_doc = std::make_unique<CRepairDocument>();
    PromptMessageBoxProc m_previousProc = nullptr;
};

TEST_F(RepairTest, SoundDatabaseLogsNothingAndKeepsEverything)
{
    const LONG owner = m_doc->AddContact("Owner");
    const LONG sire = m_doc->AddAnimal("Sire", -1, owner);
    const LONG a = m_doc->AddAnimal("A", sire, owner);
    Animals().SetTagged(a, TRUE);
    testindex::AddUniqueIndex(Animals(), kName);
    PackAll();

    EXPECT_TRUE(Repair().empty());
    EXPECT_EQ(Allocated(Animals()), (std::vector<LONG>{sire, a}));
    EXPECT_EQ(Allocated(Contacts()), (std::vector<LONG>{owner}));
    EXPECT_EQ(Animals().GetRecord(a)->GetField(kSire)->GetValueWord(), DWORD(sire));
    EXPECT_TRUE(Animals().m_tagged.IsSet(a));
    CRecordIndex* index = Animals().FindIndex("d-uniq");
    ASSERT_EQ(index->GetCount(), 2);
    EXPECT_EQ(index->GetAt(0), DWORD(a));
    EXPECT_EQ(index->GetAt(1), DWORD(sire));
    EXPECT_EQ(g_nRebuilds, 1) << "the edit handler rebuilt once";
    ExpectConsistent();
}

TEST_F(RepairTest, EveryKindOfDamageIsLoggedAndMended)
{
    // Animals 0..69 and a contact; number 70 sits in cluster 2 with 64..69.
    const LONG owner = m_doc->AddContact("Owner");
    std::vector<LONG> animals;
    for (int i = 0; i <= 70; ++i)
        animals.push_back(m_doc->AddAnimal(("A" + std::to_string(i)).c_str(), i > 0 ? 0 : -1, owner));
    // Animal 5 names number 70 as its sire; 70 will lose its cluster.
    Animals().GetRecord(5)->ClearField(kSire);
    Animals().GetRecord(5)->SetLink(kSire, 70);
    // A sire link to a number never used, and an owner link to a free contact number.
    Animals().GetRecord(6)->SetLink(kSire, 900);
    Animals().GetRecord(7)->SetLink(kOwner, 40);
    // A field with a default text that lost it.
    Animals().GetRecord(3)->ClearField(kNotes);
    // Required fields left empty.
    Animals().GetRecord(8)->ClearField(kName);
    Animals().GetRecord(9)->ClearField(kBorn);
    // Back-references that are wrong: one record claims words that no link gives.
    Animals().GetRecord(10)->ChangeBackReference(&Animals(), 11, kLinkSire, CRecord::kBackRefAdd);
    // Five tags on free numbers.
    for (LONG n : {300, 301, 302, 500, 600})
        Animals().m_tagged.Set(n);
    testindex::AddUniqueIndex(Animals(), kName);
    PackAll();

    // Cluster 2 (numbers 64 to 70) is gone.
    delete Animals().m_ppClusters[2];
    Animals().m_ppClusters[2] = nullptr;
    // Number 12 is no longer allocated although its entry is sound.
    Animals().m_allocated.Reset(12);
    // The entry of number 20 has lost its back-reference area: it no longer decodes.
    CRecordCluster* c0 = Animals().GetCluster(0);
    c0->m_offsets[2 * 20 + 1] = c0->m_offsets[2 * 20] + 2;
    // An index entry that names a free number.
    Animals().FindIndex("d-uniq")->m_numbers.Add(800);

    const std::vector<std::string> lines = Repair();
    // Nothing of record 20 decoded, so it has no name to show.
    std::vector<std::string> expected = {"EVivezuds register: unallocated record 12 removed",
                                         "EVivezuds register: record 20() damaged - removed"};
    for (LONG n = 64; n <= 70; ++n)
        expected.push_back("EVivezuds register: missing cluster for record " + std::to_string(n) + " - removed");
    const std::vector<std::string> expectRest = {
        "EVivezuds: record 5(A5) had invalid Sire link - cleared",
        "EVivezuds: record 6(A6) had invalid Sire link - cleared",
        "EVivezuds: record 7(A7) had invalid Owner link - cleared",
        "EVivezuds: record 8() had missing/empty 'Name' field which may not be missing/empty - set to '(missing)'",
        "EVivezuds: record 9(A9) had missing/empty 'Born' field which may not be missing/empty - set to '",
        "EVivezuds: 5 invalid tag(s) seen; fixed",
    };
    expected.insert(expected.end(), expectRest.begin(), expectRest.end());
    ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (expected[i].back() == '\'') // today's date follows in the line
            EXPECT_EQ(lines[i].substr(0, expected[i].size()), expected[i]);
        else
            EXPECT_EQ(lines[i], expected[i]);
    }

    // No record was lost for an empty field: both are kept with a placeholder.
    EXPECT_TRUE(Animals().IsAllocated(8));
    EXPECT_EQ(std::string(Animals().GetRecord(8)->GetFieldText(kName).GetString()), "(missing)");
    EXPECT_TRUE(Animals().IsAllocated(9));
    EXPECT_FALSE(Animals().GetRecord(9)->IsFieldNotSet(kBorn));
    // Only the unreadable and missing records are gone.
    std::vector<LONG> kept;
    for (LONG n = 0; n < 64; ++n)
        if (n != 12 && n != 20)
            kept.push_back(n);
    EXPECT_EQ(Allocated(Animals()), kept);
    // Defaults reached the fields that lacked them.
    EXPECT_EQ(std::string(Animals().GetRecord(3)->GetFieldText(kNotes).GetString()), "none");
    // The index holds exactly the records, in name order.
    CRecordIndex* index = Animals().FindIndex("d-uniq");
    EXPECT_EQ(index->GetCount(), LONG(kept.size()));
    for (LONG p = 0; p < index->GetCount(); ++p)
        EXPECT_TRUE(Animals().IsAllocated(LONG(index->GetAt(p))));
    for (LONG n : {300, 301, 302, 500, 600})
        EXPECT_FALSE(Animals().m_tagged.IsSet(n));
    ExpectConsistent();

    // A second check finds nothing: the register passes.
    PackAll();
    EXPECT_EQ(Repair(), std::vector<std::string>{});
    EXPECT_EQ(Allocated(Animals()), kept);
    ExpectConsistent();
}

// A contact's name is required and unique: each name the repair fills in is one that no other
// contact holds, compared without regard to case or accents.
TEST_F(RepairTest, EachFilledInUniqueFieldGetsItsOwnPlaceholder)
{
    m_doc->AddContact("(missing)");
    m_doc->AddContact("(MISS\xCDNG 2)");
    std::vector<LONG> empty;
    for (int i = 0; i < 3; ++i) {
        empty.push_back(m_doc->AddContact("x"));
        Contacts().GetRecord(empty.back())->ClearField(kName);
    }
    m_doc->AddContact("(missing 4)");
    PackAll();

    const std::vector<std::string> lines = Repair();
    const char* given[] = {"(missing 3)", "(missing 5)", "(missing 6)"};
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[std::size_t(i)], "EContacts: record " + std::to_string(empty[std::size_t(i)]) +
                                             "() had missing/empty 'Name' field which may not be missing/empty - "
                                             "set to '" + given[i] + "'");
        EXPECT_EQ(std::string(Contacts().GetRecord(empty[std::size_t(i)])->GetFieldText(kName).GetString()),
                  given[i]);
    }
    // An animal's name is not unique: it gets the plain placeholder, whatever the contacts hold.
    const LONG nameless = m_doc->AddAnimal("x");
    Animals().GetRecord(nameless)->ClearField(kName);
    PackAll();
    const std::vector<std::string> again = Repair();
    ASSERT_EQ(again.size(), 1u) << ::testing::PrintToString(again);
    EXPECT_EQ(std::string(Animals().GetRecord(nameless)->GetFieldText(kName).GetString()), "(missing)");
}

TEST_F(RepairTest, ProgressAmountsFollowTheRecordsAndIndexes)
{
    for (int i = 0; i < 10; ++i)
        m_doc->AddAnimal("A");
    testindex::AddUniqueIndex(Animals(), kName);
    LONG before = -1, total = -1;
    // Steps 0 to 2: 10 each; step 3: one index times 11; step 4: 1.
    Animals().CountRepairWork(0, &before, &total);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(total, 42);
    Animals().CountRepairWork(3, &before, &total);
    EXPECT_EQ(before, 30);
    Animals().CountRepairWork(4, &before, &total);
    EXPECT_EQ(before, 41);
    EXPECT_STREQ(CRecordRegister::GetRepairStepText(0), "Checking for damaged records...");
    EXPECT_STREQ(CRecordRegister::GetRepairStepText(4), "Final adjustments...");
}

TEST_F(RepairTest, ClearingHistoryFieldsEmptiesOnlyWhatIsThere)
{
    const LONG a = m_doc->AddAnimal("A");
    const LONG b = m_doc->AddAnimal("B");
    PackAll();
    m_doc->SetModifiedFlag(FALSE);
    EXPECT_TRUE(m_doc->ClearAllHistoryFields(nullptr));
    EXPECT_FALSE(m_doc->IsModified()) << "nothing to clear changes nothing";

    Animals().GetRecord(a)->SetTextField(kFieldHistory, "1 Jan 2024 10:00 Name changed");
    PackAll();
    EXPECT_TRUE(m_doc->ClearAllHistoryFields(nullptr));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(Animals().GetRecord(a)->IsFieldNotSet(kFieldHistory));
    EXPECT_EQ(std::string(Animals().GetRecord(b)->GetFieldText(kName).GetString()), "B");
    PackAll();
    EXPECT_TRUE(Animals().GetRecord(a)->IsFieldNotSet(kFieldHistory)) << "the cleared field was packed";
}

} // namespace
