#include "core/files/text_files.h"
#include "core/storage/database_exception.h"
#include "platform/files/file.h"
#include "store/indexes/record_index.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "tests/core/archive_bytes.h"
#include "tests/store/support/linked_types.h"
#include "tests/store/support/test_record_type.h"
#include "tests/store/support/unique_index.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace linked;
namespace fs = std::filesystem;

namespace {

DWORD Word(int reg, LONG n, int linkType)
{
    return (DWORD(reg) << 20) | DWORD(n) | (DWORD(linkType) << 24);
}

std::vector<DWORD> Words(const CRecord* r)
{
    std::vector<DWORD> words;
    for (DWORD i = 0; i < r->GetBackRefWordCount(); ++i)
        words.push_back(r->GetBackRefWord(i));
    return words;
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "links";
        fs::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_previousProc = SetPromptMessageBoxProc(Refuse);
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previousProc);
        m_doc.reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }
    static int Refuse(const char*, const char*, UINT, UINT, UINT, UINT, const char*) { return IDNO; }

    CRecord* Rec(int reg, LONG n) { return m_doc->Reg(reg).GetRecord(n); }

    // Changes one link of record n through the change cycle, in the open
    // transaction.
    // The register refuses a link to its own kind that would lead back to the record (a
    // sire descended from the animal): the record keeps its links. TRUE when stored.
    bool SetLinkInTransaction(int reg, LONG n, int field, LONG target)
    {
        CRecordRegister& r = m_doc->Reg(reg);
        const std::vector<int> own = r.GetOwnLinkFieldIds();
        const bool loop = target >= 0 && std::find(own.begin(), own.end(), field) != own.end() &&
            r.LeadsThroughOwnLinks(DWORD(target), DWORD(n));
        CRecord* clone = r.BeginRecordChange(n);
        EXPECT_NE(clone, nullptr);
        if (!clone)
            return false;
        if (target < 0)
            clone->ClearField(field);
        else
            clone->SetLink(field, DWORD(target));
        try {
            r.StoreRecord(clone);
        } catch (CRecordRefusedException&) {
            EXPECT_TRUE(loop) << "refused without a loop";
            r.DiscardRecordChange(clone);
            return false;
        }
        EXPECT_FALSE(loop) << "a loop stored";
        return true;
    }
    // No animal descends from itself through the sire and dam links.
    void ExpectNoOwnLinkLoops()
    {
        CRecordRegister& r = m_doc->Reg(kAnimals);
        for (LONG n = r.m_allocated.FindNext(0); n < 0x100000; n = r.m_allocated.FindNext(n + 1))
            for (int field : {kSire, kDam}) {
                const CFieldValue* v = r.GetRecord(n)->PeekField(field);
                if (v && v->IsSet()) {
                    EXPECT_FALSE(r.LeadsThroughOwnLinks(v->GetValueWord(), DWORD(n))) << n;
                }
            }
    }

    // What the back-references must be: for every record, the words of every link
    // that points to it, found by walking every link of every record. Each
    // record's words (zeros left out) and its count must match.
    void ExpectBackReferencesMatchLinks()
    {
        std::map<std::pair<int, LONG>, std::vector<DWORD>> expected;
        for (int reg = 0; reg < kRegisterCount; ++reg) {
            CRecordRegister& r = m_doc->Reg(reg);
            for (LONG n = r.m_allocated.FindNext(0); n < 0x100000; n = r.m_allocated.FindNext(n + 1)) {
                CRecord* rec = r.GetRecord(n);
                ASSERT_NE(rec, nullptr) << reg << ":" << n;
                for (const CFieldTable::LinkDef& link : rec->m_pFieldTable->GetLinks()) {
                    const CFieldValue* v = rec->PeekField(link.fieldId);
                    if (!v || !v->IsSet())
                        continue;
                    const LONG t = LONG(static_cast<const CLinkFieldValue*>(v)->m_nRecord);
                    ASSERT_TRUE(m_doc->Reg(link.targetRegister).IsAllocated(t))
                        << "record " << reg << ":" << n << " links to a removed record " << t;
                    expected[{link.targetRegister, t}].push_back(Word(reg, n, link.linkNumber));
                }
            }
        }
        for (int reg = 0; reg < kRegisterCount; ++reg) {
            CRecordRegister& r = m_doc->Reg(reg);
            for (LONG n = r.m_allocated.FindNext(0); n < 0x100000; n = r.m_allocated.FindNext(n + 1)) {
                CRecord* rec = r.GetRecord(n);
                std::vector<DWORD> actual;
                for (DWORD w : Words(rec))
                    if (w)
                        actual.push_back(w);
                std::vector<DWORD> want = expected[{reg, n}];
                std::sort(actual.begin(), actual.end());
                std::sort(want.begin(), want.end());
                ASSERT_EQ(actual, want) << "back-references of " << reg << ":" << n;
                ASSERT_EQ(rec->m_nBackRefs, DWORD(want.size())) << "count of " << reg << ":" << n;
            }
        }
    }

    std::unique_ptr<CLinkedDocument> m_doc = std::make_unique<CLinkedDocument>();
    PromptMessageBoxProc m_previousProc = nullptr;
};

TEST_F(LinkTest, FreePlacesAreReusedAndAnAbsentWordLeavesTheCountAlone)
{
    const LONG sire = m_doc->AddAnimal("Sire");
    const LONG a = m_doc->AddAnimal("A");
    const LONG b = m_doc->AddAnimal("B");
    CRecord* s = Rec(kAnimals, sire);
    CRegisterSet* doc = m_doc.get();
    CRecordRegister* animals = doc->GetRegister(kAnimals);

    Rec(kAnimals, a)->ChangeBackReference(animals, DWORD(sire), kLinkSire, CRecord::kBackRefAdd);
    EXPECT_EQ(Words(s), (std::vector<DWORD>{Word(kAnimals, a, kLinkSire)}));
    EXPECT_EQ(s->m_nBackRefs, 1u);

    // Removing the only word leaves a free place and a count of 0.
    Rec(kAnimals, a)->ChangeBackReference(animals, DWORD(sire), kLinkSire, CRecord::kBackRefRemove);
    EXPECT_EQ(Words(s), (std::vector<DWORD>{0}));
    EXPECT_EQ(s->m_nBackRefs, 0u);

    // A word that is not there (never added, or removed twice) changes nothing.
    Rec(kAnimals, b)->ChangeBackReference(animals, DWORD(sire), kLinkDam, CRecord::kBackRefRemove);
    Rec(kAnimals, a)->ChangeBackReference(animals, DWORD(sire), kLinkSire, CRecord::kBackRefRemove);
    EXPECT_EQ(s->m_nBackRefs, 0u);

    // The free place is filled; the buffer does not grow.
    Rec(kAnimals, b)->ChangeBackReference(animals, DWORD(sire), kLinkDam, CRecord::kBackRefAdd);
    EXPECT_EQ(Words(s), (std::vector<DWORD>{Word(kAnimals, b, kLinkDam)}));
    EXPECT_EQ(s->m_nBackRefs, 1u);
    Rec(kAnimals, a)->ChangeBackReference(animals, DWORD(sire), kLinkSire, CRecord::kBackRefAdd);
    EXPECT_EQ(Words(s), (std::vector<DWORD>{Word(kAnimals, b, kLinkDam), Word(kAnimals, a, kLinkSire)}));

    // Other operations change nothing.
    Rec(kAnimals, a)->ChangeBackReference(animals, DWORD(sire), kLinkSire, 3);
    EXPECT_EQ(s->m_nBackRefs, 2u);
    // The target's slot is written again at the next pack.
    EXPECT_TRUE(s->m_pCluster->m_dwChanged & (1u << (sire & 31)));
}

TEST_F(LinkTest, ReadsAndCountsBackReferencesByKind)
{
    const LONG sire = m_doc->AddAnimal("Sire");
    const LONG dam = m_doc->AddAnimal("Dam");
    const LONG a = m_doc->AddAnimal("A", sire, dam);
    const LONG b = m_doc->AddAnimal("B", sire);
    const LONG c = m_doc->AddAnimal("C", dam, sire); // a record may name the same animal twice
    (void)c;

    CRecordNumberArray numbers;
    EXPECT_EQ(Rec(kAnimals, sire)->GetBackReferences(kLinkSire, numbers), 2u);
    EXPECT_EQ(numbers.GetAt(0), DWORD(a));
    EXPECT_EQ(numbers.GetAt(1), DWORD(b));
    EXPECT_EQ(Rec(kAnimals, sire)->GetBackReferencesOfTwo(kLinkSire, kLinkDam, numbers), 3u);
    EXPECT_EQ(Rec(kAnimals, sire)->GetBackReferences(kLinkOwner, numbers), 0u);
    EXPECT_EQ(numbers.GetCount(), 0u);

    // Two animals as sire and one as dam: keys 1*64+1 and 1*64+2.
    std::map<int, DWORD> kinds{{999, 5}};
    Rec(kAnimals, sire)->CountBackReferencesByKind(kinds);
    EXPECT_EQ(kinds, (std::map<int, DWORD>{{65, 2}, {66, 1}}));
    EXPECT_EQ(Rec(kAnimals, sire)->CountBackReferences({kLinkDam}), 1u);
}

TEST_F(LinkTest, RelinkFieldRepointsOrClears)
{
    const LONG old = m_doc->AddAnimal("Old");
    const LONG fresh = m_doc->AddAnimal("New");
    const LONG a = m_doc->AddAnimal("A", old);
    CRecordRegister* animals = &m_doc->Reg(kAnimals);
    CRecord* rec = Rec(kAnimals, a);

    EXPECT_FALSE(rec->RelinkField(animals, DWORD(fresh), kLinkSire, DWORD(old))) << "not pointing there";
    EXPECT_FALSE(rec->RelinkField(animals, DWORD(old), kLinkVisitVet, DWORD(fresh))) << "not a link of animals";
    EXPECT_TRUE(rec->RelinkField(animals, DWORD(old), kLinkSire, DWORD(fresh)));
    EXPECT_EQ(rec->GetField(kSire)->GetValueWord(), DWORD(fresh));
    EXPECT_EQ(Words(Rec(kAnimals, fresh)), (std::vector<DWORD>{Word(kAnimals, a, kLinkSire)}));

    // An animal cannot become its own sire: the link is cleared.
    EXPECT_TRUE(rec->RelinkField(animals, DWORD(fresh), kLinkSire, DWORD(a)));
    EXPECT_TRUE(rec->IsFieldNotSet(kSire));
}

TEST_F(LinkTest, CommitMovesBackReferencesAndRollbackLeavesThemAlone)
{
    const LONG x = m_doc->AddAnimal("X");
    const LONG y = m_doc->AddAnimal("Y");
    const LONG owner = m_doc->AddContact("Owner");
    const LONG a = m_doc->AddAnimal("A", x);

    m_doc->BeginChanges(1);
    SetLinkInTransaction(kAnimals, a, kSire, y);
    SetLinkInTransaction(kAnimals, a, kOwner, owner);
    // Until the commit the back-references describe the committed links.
    EXPECT_EQ(Rec(kAnimals, x)->m_nBackRefs, 1u);
    EXPECT_EQ(Rec(kAnimals, y)->m_nBackRefs, 0u);
    m_doc->CommitChanges(FALSE, nullptr);
    ExpectBackReferencesMatchLinks();
    EXPECT_EQ(Rec(kAnimals, a)->GetField(kSire)->GetValueWord(), DWORD(x));

    m_doc->BeginChanges(2);
    SetLinkInTransaction(kAnimals, a, kSire, y);
    SetLinkInTransaction(kAnimals, a, kOwner, owner);
    CRecord* added = m_doc->Reg(kVisits).AddRecord(nullptr, nullptr, 0, nullptr);
    added->SetLink(kVisitAnimal, DWORD(a));
    m_doc->Reg(kVisits).ApplyRecordChange(added);
    m_doc->CommitChanges(TRUE, nullptr);
    ExpectBackReferencesMatchLinks();
    EXPECT_EQ(Rec(kAnimals, x)->m_nBackRefs, 0u);
    EXPECT_EQ(Rec(kAnimals, y)->m_nBackRefs, 1u);
    EXPECT_EQ(Rec(kContacts, owner)->m_nBackRefs, 1u);
    EXPECT_EQ(Rec(kAnimals, a)->m_nBackRefs, 1u);
}

// Above the high-water mark the transaction-start copies go to the paging file; the
// commit reads them back to retire their links.
TEST_F(LinkTest, PagedCopiesLeaveTheLinkStructureToo)
{
    std::vector<LONG> sires, pups;
    for (int i = 0; i < 6; ++i)
        sires.push_back(m_doc->AddAnimal("Sire " + std::to_string(i)));
    for (int i = 0; i < 6; ++i)
        pups.push_back(m_doc->AddAnimal("Pup " + std::to_string(i), sires[std::size_t(i)]));
    m_doc->Reg(kAnimals).m_nHighWater = 2;

    m_doc->BeginChanges(1);
    for (int i = 0; i < 6; ++i)
        SetLinkInTransaction(kAnimals, pups[std::size_t(i)], kSire, sires[std::size_t(5 - i)]);
    EXPECT_FALSE(m_doc->Reg(kAnimals).m_pagedBackups.empty());
    m_doc->CommitChanges(TRUE, nullptr);
    ExpectBackReferencesMatchLinks();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Rec(kAnimals, pups[std::size_t(i)])->GetField(kSire)->GetValueWord(),
                  DWORD(sires[std::size_t(5 - i)]));

    m_doc->BeginChanges(2);
    for (int i = 0; i < 6; ++i)
        SetLinkInTransaction(kAnimals, pups[std::size_t(i)], kDam, sires[0]);
    m_doc->CommitChanges(FALSE, nullptr);
    ExpectBackReferencesMatchLinks();
    EXPECT_EQ(Rec(kAnimals, sires[0])->m_nBackRefs, 1u);
}

TEST_F(LinkTest, DeletingClearsRepointsOrCascades)
{
    const LONG vet = m_doc->AddContact("Vet");
    const LONG sire = m_doc->AddAnimal("Sire");
    const LONG other = m_doc->AddAnimal("Other");
    const LONG son = m_doc->AddAnimal("Son", sire, -1, -1);
    const LONG self = m_doc->AddAnimal("Self");
    const LONG visit = m_doc->AddVisit("Check-up", sire, vet);
    // A record that links to itself.
    Rec(kAnimals, self)->SetLink(kSire, DWORD(self));
    Rec(kAnimals, self)->UpdateLinkBackReferences(CRecord::kBackRefAdd);

    // With a replacement the links move, the cascade link too.
    EXPECT_EQ(m_doc->Reg(kAnimals).DeleteRecordByNumber(sire, DWORD(other)), 1);
    EXPECT_FALSE(m_doc->Reg(kAnimals).IsAllocated(sire));
    EXPECT_EQ(Rec(kAnimals, son)->GetField(kSire)->GetValueWord(), DWORD(other));
    EXPECT_EQ(Rec(kVisits, visit)->GetField(kVisitAnimal)->GetValueWord(), DWORD(other));
    ExpectBackReferencesMatchLinks();
    EXPECT_EQ(m_doc->m_forgotten, (std::vector<std::string>{"1:" + std::to_string(sire)}));

    // Without one the plain links are cleared and the visit goes with its animal.
    EXPECT_EQ(m_doc->Reg(kAnimals).DeleteRecordByNumber(other, CRecord::kNoRecord), 1);
    EXPECT_TRUE(Rec(kAnimals, son)->IsFieldNotSet(kSire));
    EXPECT_FALSE(m_doc->Reg(kVisits).IsAllocated(visit));
    EXPECT_EQ(Rec(kContacts, vet)->m_nBackRefs, 0u) << "the deleted visit's link to the vet is gone";
    ExpectBackReferencesMatchLinks();

    EXPECT_EQ(m_doc->Reg(kAnimals).DeleteRecordByNumber(self, CRecord::kNoRecord), 1);
    ExpectBackReferencesMatchLinks();
    // The number freed last is the next one handed out.
    EXPECT_EQ(m_doc->Reg(kAnimals).AllocateRecordNumber(), self);
}

// A delete inside an open transaction is refused: rolling the transaction back
// would put back copies of records whose links the delete had changed.
TEST_F(LinkTest, DeleteIsNotPartOfATransaction)
{
    const LONG sire = m_doc->AddAnimal("Sire");
    const LONG a = m_doc->AddAnimal("A", sire);
    const LONG visit = m_doc->AddVisit("Visit", sire);

    m_doc->BeginChanges(1);
    SetLinkInTransaction(kAnimals, a, kDam, sire);
    EXPECT_EQ(m_doc->Reg(kAnimals).DeleteRecordByNumber(sire, CRecord::kNoRecord), 0);
    m_doc->Reg(kAnimals).DeleteAllRecords();
    EXPECT_TRUE(m_doc->Reg(kAnimals).IsAllocated(sire));
    EXPECT_TRUE(m_doc->Reg(kVisits).IsAllocated(visit));
    m_doc->CommitChanges(FALSE, nullptr);
    ExpectBackReferencesMatchLinks();
    EXPECT_EQ(Rec(kAnimals, sire)->m_nBackRefs, 2u);

    EXPECT_EQ(m_doc->Reg(kAnimals).DeleteRecordByNumber(sire, CRecord::kNoRecord), 1);
    EXPECT_FALSE(m_doc->Reg(kVisits).IsAllocated(visit));
    ExpectBackReferencesMatchLinks();
}

TEST_F(LinkTest, DeleteAllRecordsEmptiesTheRegisterAndCascades)
{
    const LONG vet = m_doc->AddContact("Vet");
    const LONG a = m_doc->AddAnimal("A", -1, -1, vet);
    const LONG b = m_doc->AddAnimal("B", a, -1, vet);
    m_doc->AddAnimal("C", b, a);
    m_doc->AddVisit("Visit", b, vet);
    const LONG keep = m_doc->AddVisit("Vet only", -1, vet);

    m_doc->Reg(kAnimals).DeleteAllRecords();
    EXPECT_EQ(m_doc->Reg(kAnimals).m_allocated.GetCount(), 0);
    EXPECT_EQ(m_doc->Reg(kAnimals).m_ppClusters, nullptr);
    EXPECT_EQ(m_doc->Reg(kAnimals).m_nLastCluster, -1);
    EXPECT_EQ(m_doc->Reg(kVisits).m_allocated.GetCount(), 1);
    EXPECT_TRUE(m_doc->Reg(kVisits).IsAllocated(keep));
    ExpectBackReferencesMatchLinks();
    EXPECT_EQ(Rec(kContacts, vet)->m_nBackRefs, 1u);
    EXPECT_EQ(m_doc->Reg(kAnimals).AllocateRecordNumber(), 0);
}

// The lists' order of animals by their owner's name, then their own; an animal without
// an owner comes after those with one.
class COwnerThenName : public CIndexSortOrder {
public:
    std::unique_ptr<CIndexSortOrder> CloneOrder() const override { return std::make_unique<COwnerThenName>(); }
    int GetKeyCount() const override { return 2; }
    int GetKeyField(int key) const override { return key == 0 ? kOwner : kName; }
    BOOL IsKeyAscending(int) const override { return TRUE; }
    int CompareKeyValues(int key, const CFieldValue* a, const CFieldValue* b, CRecordRegister* reg, int) const override
    {
        const bool setA = a && a->IsSet(), setB = b && b->IsSet();
        if (!setA || !setB)
            return setA == setB ? 0 : (setA ? -1 : 1);
        CString textA, textB;
        if (key == 0) {
            CRecordRegister* owners = reg->m_pDocument->GetRegister(kContacts);
            textA = owners->GetRecord(LONG(static_cast<const CLinkFieldValue*>(a)->m_nRecord))->GetTextOr(kName, "");
            textB = owners->GetRecord(LONG(static_cast<const CLinkFieldValue*>(b)->m_nRecord))->GetTextOr(kName, "");
        } else {
            textA = static_cast<const CTextFieldValue*>(a)->m_strText;
            textB = static_cast<const CTextFieldValue*>(b)->m_strText;
        }
        return CompareKeyTexts(textA, textA.GetLength(), textB, textB.GetLength(), 0);
    }
};

// Two contacts owning four of five animals, and the animals listed by owner and name
// twice: in a choice list, kept current at each change, and in a list that catches up
// after each change.
class OwnerIndexTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        m_ann = m_doc->AddContact("Ann");
        m_bob = m_doc->AddContact("Bob");
        for (const auto& [name, owner] : {std::pair<const char*, LONG>{"Cleo", m_bob},
                                          {"Ajax", m_ann},
                                          {"Echo", m_ann},
                                          {"Dina", m_bob},
                                          {"Bree", -1}})
            m_animals[name] = m_doc->AddAnimal(name, -1, -1, owner);
        for (const BOOL selector : {TRUE, FALSE})
            m_doc->Reg(kAnimals).AddIndex(
                std::make_unique<CRecordIndex>(selector ? "choose" : "list", "By owner", &m_doc->Reg(kAnimals),
                                               COwnerThenName(), testindex::CEveryRecord(), selector, FALSE, -1),
                0);
    }
    // Each list's animals by name, in its order.
    void ExpectBothLists(const std::vector<std::string>& names)
    {
        for (const char* list : {"choose", "list"}) {
            CRecordIndex* index = m_doc->Reg(kAnimals).GetIndex(list);
            ASSERT_NE(index, nullptr);
            std::vector<std::string> listed;
            for (LONG p = 0; p < index->GetCount(); ++p)
                listed.push_back(Rec(kAnimals, LONG(index->GetAt(p)))->GetTextOr(kName, "").GetString());
            EXPECT_EQ(listed, names) << "the list \"" << list << "\"";
        }
    }
    LONG m_ann = -1, m_bob = -1;
    std::map<std::string, LONG> m_animals;
};

TEST_F(OwnerIndexTest, TheListsStartInOrder)
{
    ExpectBothLists({"Ajax", "Echo", "Cleo", "Dina", "Bree"});
}

// Emptying the contacts clears every owner: each animal is listed once, by name.
TEST_F(OwnerIndexTest, DeletingAllOwnersListsEachAnimalOnce)
{
    m_doc->Reg(kContacts).DeleteAllRecords();
    ExpectBothLists({"Ajax", "Bree", "Cleo", "Dina", "Echo"});
}

TEST_F(OwnerIndexTest, DeletingAnOwnerMovesItsAnimalsInEveryList)
{
    ASSERT_EQ(m_doc->Reg(kContacts).DeleteRecordByNumber(m_ann, CRecord::kNoRecord), 1);
    ExpectBothLists({"Cleo", "Dina", "Ajax", "Bree", "Echo"});

    // The next change of one of them leaves it listed once, at its new place.
    m_doc->BeginChanges(1);
    CRecord* clone = m_doc->Reg(kAnimals).BeginRecordChange(m_animals["Ajax"]);
    clone->SetTextField(kName, "Fury");
    m_doc->Reg(kAnimals).StoreRecord(clone);
    m_doc->CommitChanges(TRUE, nullptr);
    ExpectBothLists({"Cleo", "Dina", "Bree", "Echo", "Fury"});
}

TEST_F(OwnerIndexTest, ReplacingAnOwnerMovesItsAnimalsInEveryList)
{
    ASSERT_EQ(m_doc->Reg(kContacts).DeleteRecordByNumber(m_ann, DWORD(m_bob)), 1);
    ExpectBothLists({"Ajax", "Cleo", "Dina", "Echo", "Bree"});
}

// A random graph of 2,000 records and 5,000 operations: links set, changed and
// cleared through the change cycle (committed or rolled back in batches),
// records added, and records deleted with and without a replacement. The
// back-references always equal what a walk over all links finds.
// Many new animals in one transaction, as an import adds them: an animal that is its own
// sire, or whose dam is an animal already made its descendant in the same transaction, is
// refused with the reason and nothing of it is kept; the others are added and linked.
TEST_F(LinkTest, NewAnimalsInOneTransactionAreRefusedOnlyWhenTheirLinksLeadBackToThem)
{
    const LONG founder = m_doc->AddAnimal("Founder");
    CRecordRegister& animals = m_doc->Reg(kAnimals);
    m_doc->BeginChanges(3);
    LONG previous = founder;
    for (int i = 0; i < 50; ++i) {
        CRecord* added = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        ASSERT_NE(added, nullptr);
        added->SetTextField(kName, ("Pup " + std::to_string(i)).c_str());
        added->SetLink(kSire, DWORD(previous));
        animals.ApplyRecordChange(added);
        previous = added->m_nRecordNumber;
    }

    CRecord* own = animals.AddRecord(nullptr, nullptr, 0, nullptr);
    ASSERT_NE(own, nullptr);
    own->SetTextField(kName, "Selfsire");
    own->SetLink(kSire, DWORD(own->m_nRecordNumber));
    try {
        animals.ApplyRecordChange(own);
        ADD_FAILURE() << "an animal that is its own sire was kept";
    } catch (CRecordRefusedException& e) {
        EXPECT_NE(e.m_strMessage.Find("cannot be its own"), -1) << e.m_strMessage.GetString();
        animals.CancelNewRecord(own);
    }

    // The founder, committed before, takes a new animal as its sire; that animal's dam is
    // the last pup, a descendant of the founder: a loop.
    CRecord* newcomer = animals.AddRecord(nullptr, nullptr, 0, nullptr);
    ASSERT_NE(newcomer, nullptr);
    newcomer->SetTextField(kName, "Newcomer");
    const LONG newcomerNumber = newcomer->m_nRecordNumber;
    EXPECT_TRUE(SetLinkInTransaction(kAnimals, founder, kSire, newcomerNumber));
    newcomer->SetLink(kDam, DWORD(previous));
    try {
        animals.ApplyRecordChange(newcomer);
        ADD_FAILURE() << "an animal descended from itself was kept";
    } catch (CRecordRefusedException& e) {
        EXPECT_NE(e.m_strMessage.Find("descends from it"), -1) << e.m_strMessage.GetString();
        animals.CancelNewRecord(newcomer);
    }
    EXPECT_TRUE(SetLinkInTransaction(kAnimals, founder, kSire, -1));
    m_doc->CommitChanges(TRUE, nullptr);

    EXPECT_EQ(animals.m_allocated.GetCount(), 51);
    EXPECT_FALSE(animals.IsAllocated(newcomerNumber));
    ExpectNoOwnLinkLoops();
    ExpectBackReferencesMatchLinks();
}

// A walk up a deep pedigree meets each ancestor by many paths, and more ancestors than a
// short walk keeps in its list: a loop is found however far up it closes, and none is
// reported where there is none.
TEST_F(LinkTest, LoopsAreFoundThroughDeepPedigreesWithSharedAncestors)
{
    CRecordRegister& animals = m_doc->Reg(kAnimals);
    const LONG stranger = m_doc->AddAnimal("Stranger");
    std::vector<LONG> herd{m_doc->AddAnimal("Founder sire"), m_doc->AddAnimal("Founder dam")};
    m_doc->BeginChanges(3);
    // Each animal's sire and dam are the two born just before it.
    for (int i = 2; i < 202; ++i) {
        CRecord* added = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        ASSERT_NE(added, nullptr);
        added->SetTextField(kName, ("Calf " + std::to_string(i)).c_str());
        added->SetLink(kSire, DWORD(herd[std::size_t(i - 2)]));
        added->SetLink(kDam, DWORD(herd[std::size_t(i - 1)]));
        animals.ApplyRecordChange(added);
        herd.push_back(added->m_nRecordNumber);
    }
    m_doc->CommitChanges(TRUE, nullptr);

    EXPECT_TRUE(animals.LeadsThroughOwnLinks(DWORD(herd.back()), DWORD(herd[0])));
    EXPECT_TRUE(animals.LeadsThroughOwnLinks(DWORD(herd.back()), DWORD(herd[120])));
    EXPECT_FALSE(animals.LeadsThroughOwnLinks(DWORD(herd.back()), DWORD(stranger)));
    EXPECT_FALSE(animals.LeadsThroughOwnLinks(DWORD(herd[100]), DWORD(herd[150])));

    // The first founder given the last calf as its sire would descend from itself.
    m_doc->BeginChanges(3);
    EXPECT_FALSE(SetLinkInTransaction(kAnimals, herd[0], kSire, herd.back()));
    EXPECT_FALSE(SetLinkInTransaction(kAnimals, herd[1], kDam, herd[150]));
    EXPECT_TRUE(SetLinkInTransaction(kAnimals, herd[0], kSire, stranger));
    m_doc->CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Rec(kAnimals, herd[0])->GetIntOr(kSire, -1), stranger);
    EXPECT_TRUE(Rec(kAnimals, herd[1])->IsFieldNotSet(kDam));
    ExpectNoOwnLinkLoops();
}

// A walk up a line of forty dams, each with a sire of his own, leaves a sire waiting at
// every step: the last sire met, at the top of the line, is the son of the animal being
// given a father, and is still reached.
TEST_F(LinkTest, ALoopIsFoundThroughAParentLeftWaitingLongest)
{
    CRecordRegister& animals = m_doc->Reg(kAnimals);
    const LONG target = m_doc->AddAnimal("Target");
    m_doc->BeginChanges(3);
    LONG dam = -1;
    for (int i = 0; i < 40; ++i) {
        CRecord* sire = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        ASSERT_NE(sire, nullptr);
        sire->SetTextField(kName, ("Sire " + std::to_string(i)).c_str());
        if (i == 0)
            sire->SetLink(kSire, DWORD(target));
        animals.ApplyRecordChange(sire);
        CRecord* added = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        ASSERT_NE(added, nullptr);
        added->SetTextField(kName, ("Dam " + std::to_string(i)).c_str());
        added->SetLink(kSire, DWORD(sire->m_nRecordNumber));
        if (dam >= 0)
            added->SetLink(kDam, DWORD(dam));
        animals.ApplyRecordChange(added);
        dam = added->m_nRecordNumber;
    }
    m_doc->CommitChanges(TRUE, nullptr);

    m_doc->BeginChanges(3);
    CRecord* clone = animals.BeginRecordChange(target);
    clone->SetLink(kSire, DWORD(dam));
    EXPECT_THROW(animals.StoreRecord(clone), CRecordRefusedException);
    animals.DiscardRecordChange(clone);
    m_doc->CommitChanges(TRUE, nullptr);
    EXPECT_TRUE(Rec(kAnimals, target)->IsFieldNotSet(kSire));
    ExpectNoOwnLinkLoops();
}

// Forty new animals of one transaction fill a cluster and part of the next. Animal i has
// sire i / 2 (from 2 on), dam i - 3 (from 3 on) and, every fifth, the owner, a contact.
// The commit packs every changed cluster (the register keeps no record object); read back
// from the packed entries, each animal has its links and each parent the words of the
// links to it, in the order the children were added and, for one child, its links' order.
// A commit of thousands of animals, each with a sire among forty older ones and, from the
// sixth on, a dam among the new ones, and with the owner: every record linked to takes its
// new words in the order the animals were added, an animal's sire before its dam, after
// the words it had.
TEST_F(LinkTest, ALargeCommitGivesEachLinkedRecordItsWordsInTheOrderTheAnimalsCame)
{
    std::vector<LONG> sires;
    for (int i = 0; i < 40; ++i)
        sires.push_back(m_doc->AddAnimal("Sire " + std::to_string(i), i >= 2 ? sires[std::size_t(i - 2)] : -1));
    const LONG owner = m_doc->AddContact("Owner");
    std::map<LONG, std::vector<DWORD>> expected;
    for (const LONG sire : sires)
        expected[sire] = Words(Rec(kAnimals, sire));
    std::vector<DWORD> owned = Words(Rec(kContacts, owner));
    CRecordRegister& animals = m_doc->Reg(kAnimals);
    m_doc->BeginChanges(1);
    std::vector<LONG> added;
    for (int k = 0; k < 3000; ++k) {
        CRecord* r = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kName, ("New " + std::to_string(k)).c_str());
        const LONG sire = sires[std::size_t(k * 7919 % 40)];
        r->SetLink(kSire, DWORD(sire));
        const LONG n = r->m_nRecordNumber;
        expected[sire].push_back(Word(kAnimals, n, kLinkSire));
        if (k >= 5) {
            const LONG dam = added[std::size_t(k - 5 - k % 5)];
            r->SetLink(kDam, DWORD(dam));
            expected[dam].push_back(Word(kAnimals, n, kLinkDam));
        }
        r->SetLink(kOwner, DWORD(owner));
        owned.push_back(Word(kAnimals, n, kLinkOwner));
        animals.ApplyRecordChange(r);
        added.push_back(n);
        if (k % 64 == 63)
            m_doc->PackAddedRecords();
    }
    m_doc->CommitChanges(TRUE, nullptr);
    for (const auto& [n, words] : expected)
        EXPECT_EQ(Words(Rec(kAnimals, n)), words) << n;
    EXPECT_EQ(Words(Rec(kContacts, owner)), owned);
    ExpectBackReferencesMatchLinks();
}

TEST_F(LinkTest, NewRecordsPackedByTheCommitReadBackWithTheirLinksBothWays)
{
    const LONG owner = m_doc->AddContact("Owner");
    CRecordRegister& animals = m_doc->Reg(kAnimals);
    m_doc->BeginChanges(4);
    for (LONG i = 0; i < 40; ++i) {
        CRecord* added = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        ASSERT_NE(added, nullptr);
        ASSERT_EQ(added->m_nRecordNumber, i);
        added->SetTextField(kName, ("Pup " + std::to_string(i)).c_str());
        if (i >= 2)
            added->SetLink(kSire, DWORD(i / 2));
        if (i >= 3)
            added->SetLink(kDam, DWORD(i - 3));
        if (i % 5 == 0)
            added->SetLink(kOwner, DWORD(owner));
        animals.ApplyRecordChange(added);
    }
    animals.m_nHighWater = 0;
    animals.m_nLowWater = 0;
    m_doc->CommitChanges(TRUE, nullptr);
    ASSERT_EQ(animals.m_nUnpacked, 0) << "every new animal packed";

    const struct {
        LONG n;
        LONG sire, dam;
        std::vector<DWORD> words;
    } cases[] = {
        {0, -1, -1, {Word(kAnimals, 3, kLinkDam)}},
        {1, -1, -1, {Word(kAnimals, 2, kLinkSire), Word(kAnimals, 3, kLinkSire), Word(kAnimals, 4, kLinkDam)}},
        {3, 1, 0, {Word(kAnimals, 6, kLinkSire), Word(kAnimals, 6, kLinkDam), Word(kAnimals, 7, kLinkSire)}},
        // Children in the next cluster follow a child in its own.
        {16, 8, 13, {Word(kAnimals, 19, kLinkDam), Word(kAnimals, 32, kLinkSire), Word(kAnimals, 33, kLinkSire)}},
        {19, 9, 16, {Word(kAnimals, 22, kLinkDam), Word(kAnimals, 38, kLinkSire), Word(kAnimals, 39, kLinkSire)}},
        {31, 15, 28, {Word(kAnimals, 34, kLinkDam)}},
        {33, 16, 30, {Word(kAnimals, 36, kLinkDam)}},
        {39, 19, 36, {}},
    };
    for (const auto& c : cases) {
        const CRecord* r = Rec(kAnimals, c.n);
        ASSERT_NE(r, nullptr) << c.n;
        EXPECT_EQ(r->GetTextOr(kName, ""), CString(("Pup " + std::to_string(c.n)).c_str())) << c.n;
        EXPECT_EQ(r->GetIntOr(kSire, -1), c.sire) << c.n;
        EXPECT_EQ(r->GetIntOr(kDam, -1), c.dam) << c.n;
        EXPECT_EQ(r->GetIntOr(kOwner, -1), c.n % 5 == 0 ? owner : -1) << c.n;
        EXPECT_EQ(Words(r), c.words) << "back-references of " << c.n;
        EXPECT_EQ(r->m_nBackRefs, DWORD(c.words.size())) << c.n;
    }
    const std::vector<DWORD> owned = {Word(kAnimals, 0, kLinkOwner),  Word(kAnimals, 5, kLinkOwner),
                                      Word(kAnimals, 10, kLinkOwner), Word(kAnimals, 15, kLinkOwner),
                                      Word(kAnimals, 20, kLinkOwner), Word(kAnimals, 25, kLinkOwner),
                                      Word(kAnimals, 30, kLinkOwner), Word(kAnimals, 35, kLinkOwner)};
    EXPECT_EQ(Words(Rec(kContacts, owner)), owned);
    ExpectBackReferencesMatchLinks();
}

TEST_F(LinkTest, RandomGraphKeepsBackReferencesInStep)
{
    std::mt19937 rng(20261212);
    auto pick = [&](LONG n) { return LONG(rng() % DWORD(n)); };
    const LONG sizes[kRegisterCount] = {500, 1100, 400};
    for (LONG i = 0; i < sizes[kContacts]; ++i)
        m_doc->AddContact("C" + std::to_string(i));
    for (LONG i = 0; i < sizes[kAnimals]; ++i)
        m_doc->AddAnimal("A" + std::to_string(i), i > 0 && pick(3) ? pick(i) : -1, i > 0 && pick(3) ? pick(i) : -1,
                         pick(2) ? pick(sizes[kContacts]) : -1);
    for (LONG i = 0; i < sizes[kVisits]; ++i)
        m_doc->AddVisit("V" + std::to_string(i), pick(sizes[kAnimals]), pick(2) ? pick(sizes[kContacts]) : -1);
    ExpectBackReferencesMatchLinks();

    // A random record in use, -1 when none was found.
    auto live = [&](int reg) -> LONG {
        CRecordRegister& r = m_doc->Reg(reg);
        const LONG top = std::max<LONG>(1, r.m_allocated.m_nHighestNumber + 1);
        for (int tries = 0; tries < 50; ++tries) {
            const LONG n = pick(top);
            if (r.IsAllocated(n))
                return n;
        }
        return -1;
    };
    struct LinkChoice {
        int reg, field, target;
    };
    const LinkChoice choices[] = {{kAnimals, kSire, kAnimals},
                                  {kAnimals, kDam, kAnimals},
                                  {kAnimals, kOwner, kContacts},
                                  {kVisits, kVisitAnimal, kAnimals},
                                  {kVisits, kVisitVet, kContacts}};

    int operations = 0;
    int deletes = 0, cascades = 0, relinks = 0;
    while (operations < 5000) {
        const DWORD kind = rng() % 10;
        if (kind < 7) {
            // A batch of link changes and new records in one transaction.
            m_doc->BeginChanges(DWORD(operations));
            const int batch = 1 + pick(8);
            for (int i = 0; i < batch; ++i, ++operations) {
                const LinkChoice& c = choices[pick(5)];
                if (pick(6) == 0) {
                    CRecord* added = m_doc->Reg(c.reg).AddRecord(nullptr, nullptr, 0, nullptr);
                    ASSERT_NE(added, nullptr);
                    const LONG t = live(c.target);
                    if (t >= 0)
                        added->SetLink(c.field, DWORD(t));
                    try {
                        m_doc->Reg(c.reg).ApplyRecordChange(added);
                    } catch (CRecordRefusedException&) {
                        // Its own sire or dam: refused, the new record goes.
                        EXPECT_EQ(t, added->m_nRecordNumber);
                        m_doc->Reg(c.reg).CancelNewRecord(added);
                    }
                    continue;
                }
                const LONG n = live(c.reg);
                if (n < 0 || m_doc->Reg(c.reg).m_editedRecords.Find(DWORD(n)) >= 0)
                    continue;
                SetLinkInTransaction(c.reg, n, c.field, pick(5) ? live(c.target) : -1);
            }
            m_doc->CommitChanges(rng() % 5 != 0, nullptr);
        } else {
            // A delete: a contact or an animal with or without a replacement, or a
            // visit.
            const int reg = int(pick(kRegisterCount));
            const LONG n = live(reg);
            ++operations;
            if (n < 0)
                continue;
            LONG replacement = -1;
            if (reg != kVisits && pick(2)) {
                replacement = live(reg);
                if (replacement == n)
                    replacement = -1;
            }
            const LONG visitsBefore = m_doc->Reg(kVisits).m_allocated.GetCount();
            ASSERT_EQ(
                m_doc->Reg(reg).DeleteRecordByNumber(n, replacement < 0 ? CRecord::kNoRecord : DWORD(replacement)), 1);
            ++deletes;
            relinks += replacement >= 0;
            cascades += reg == kAnimals && m_doc->Reg(kVisits).m_allocated.GetCount() < visitsBefore;
        }
        if (operations % 1000 < 10)
            ExpectBackReferencesMatchLinks();
    }
    ExpectBackReferencesMatchLinks();
    ExpectNoOwnLinkLoops();
    // The run covered each way a delete treats the links that point at the
    // record.
    EXPECT_GT(deletes, 200);
    EXPECT_GT(relinks, 50);
    EXPECT_GT(cascades, 10);
}

// ---- Records added in a transaction, kept packed as it goes

// The saved form of every register of the document (with the register parts of the tests).
std::vector<std::vector<BYTE>> SavedRegisters(CLinkedDocument& doc)
{
    testtype::ScopedTestServices parts;
    std::vector<std::vector<BYTE>> saved;
    for (int reg = 0; reg < kRegisterCount; ++reg)
        saved.push_back(SaveToBytes([&](CArchive& ar) { doc.Reg(reg).Serialize(ar, FALSE, 0, 0); }));
    return saved;
}

// The test's document committed as the other did: the same saved bytes in every register
// and each back-reference word in the same place, every one matching a link.
class CommittedAlikeTest : public LinkTest {
protected:
    void ExpectCommittedAlike(CLinkedDocument& other)
    {
        EXPECT_EQ(SavedRegisters(*m_doc), SavedRegisters(other));
        for (int reg = 0; reg < kRegisterCount; ++reg)
            for (LONG n = m_doc->Reg(reg).m_allocated.FindNext(0); n < 0x100000;
                 n = m_doc->Reg(reg).m_allocated.FindNext(n + 1))
                EXPECT_EQ(Words(Rec(reg, n)), Words(other.Reg(reg).GetRecord(n))) << reg << ":" << n;
        ExpectBackReferencesMatchLinks();
    }
};

// A herd of six animals (3 and 4 with parents among the first three) and an owner,
// outside any transaction (MakeHerd); then in one open transaction herd animal 2 renamed and 150 animals added as an
// import adds them: animal k (from 0) named "New k" with the herd's sire k % 3, from the
// tenth on the dam "New k-7" (for k = 49, 99 and 149 the sire's own number), and the owner. With pack, above four
// unpacked records the added ones go back to their packed form after each addition, down to two; animal 0 is renamed
// again after all of them, as the import's links resolved at the end change its records.
void MakeHerd(CLinkedDocument& doc, int more = 0)
{
    for (int i = 0; i < 3; ++i)
        doc.AddAnimal("Herd " + std::to_string(i));
    doc.AddAnimal("Herd 3", 0, 1);
    doc.AddAnimal("Herd 4", 2, 1);
    doc.AddAnimal("Herd 5");
    doc.AddContact("Owner");
    for (int i = 0; i < more; ++i)
        doc.AddAnimal("Older " + std::to_string(i));
}

std::vector<LONG> AddInOneTransaction(CLinkedDocument& doc, bool pack)
{
    CRecordRegister& animals = doc.Reg(kAnimals);
    const LONG owner = 0;
    doc.BeginChanges(1);
    CRecord* renamed = animals.BeginRecordChange(2);
    renamed->SetTextField(kName, "Herd 2, renamed");
    animals.StoreRecord(renamed);
    animals.m_nHighWater = 4;
    animals.m_nLowWater = 2;
    std::vector<LONG> added;
    for (int k = 0; k < 150; ++k) {
        CRecord* r = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kName, ("New " + std::to_string(k)).c_str());
        r->SetLink(kSire, DWORD(k % 3));
        if (k % 50 == 49)
            r->SetLink(kDam, DWORD(k % 3));
        else if (k >= 10)
            r->SetLink(kDam, DWORD(added[std::size_t(k - 7)]));
        r->SetLink(kOwner, DWORD(owner));
        animals.ApplyRecordChange(r);
        added.push_back(r->m_nRecordNumber);
        if (pack)
            doc.PackAddedRecords();
    }
    CRecord* again = animals.BeginRecordChange(added[0]);
    again->SetTextField(kName, "New 0, renamed");
    animals.StoreRecord(again);
    return added;
}

// Kept packed, the added records commit as they would have unpacked: the same saved bytes
// in every register, each back-reference word in the same place; both when the lists are
// rebuilt after the commit (the new records are most of the register) and when each new
// record joins them (7,000 older animals first, every number after them one higher).
// Worked by hand: herd sire 0 has herd animal 3, then the 50 new animals k = 0, 3, ...
// 147, "New 99" twice (its sire, then its dam); "New 3" is the dam of "New 10" alone; the
// owner has all 150.
class PackedAdditions : public CommittedAlikeTest, public ::testing::WithParamInterface<int> { };

TEST_P(PackedAdditions, CommitAsTheyWouldUnpacked)
{
    CLinkedDocument unpacked;
    MakeHerd(*m_doc, GetParam());
    MakeHerd(unpacked, GetParam());
    const std::vector<LONG> added = AddInOneTransaction(*m_doc, true);
    EXPECT_EQ(AddInOneTransaction(unpacked, false), added);
    CRecordRegister& animals = m_doc->Reg(kAnimals);
    // The clusters of added records alone went back to their packed form; the first (the
    // herd and the first 26 new animals with no older ones), which holds the renamed herd
    // animal, kept its objects and its values from before.
    for (int k : {27, 100, 149})
        EXPECT_EQ(animals.PeekRecord(added[std::size_t(k)]), nullptr) << k;
    ASSERT_NE(animals.PeekRecord(2), nullptr);
    EXPECT_STREQ(animals.PeekRecord(2)->GetTextOr(kName, "", VariantSecond).GetString(), "Herd 2");
    EXPECT_EQ(animals.PeekRecord(added[25]) != nullptr, GetParam() == 0);
    EXPECT_LT(animals.m_nUnpacked, unpacked.Reg(kAnimals).m_nUnpacked - 100);

    m_doc->CommitChanges(TRUE, nullptr);
    unpacked.CommitChanges(TRUE, nullptr);
    ExpectCommittedAlike(unpacked);
    std::vector<DWORD> sire0{Word(kAnimals, 3, kLinkSire)};
    for (int k = 0; k < 150; k += 3) {
        sire0.push_back(Word(kAnimals, added[std::size_t(k)], kLinkSire));
        if (k == 99)
            sire0.push_back(Word(kAnimals, added[std::size_t(k)], kLinkDam));
    }
    EXPECT_EQ(Words(Rec(kAnimals, 0)), sire0);
    EXPECT_EQ(Words(Rec(kAnimals, added[3])), std::vector<DWORD>{Word(kAnimals, added[10], kLinkDam)});
    EXPECT_EQ(Rec(kContacts, 0)->m_nBackRefs, 150u);
    EXPECT_STREQ(Rec(kAnimals, added[0])->GetTextOr(kName, "").GetString(), "New 0, renamed");
    EXPECT_STREQ(Rec(kAnimals, added[77])->GetTextOr(kName, "").GetString(), "New 77");
    EXPECT_EQ(Rec(kAnimals, added[77])->GetIntOr(kDam, -1), added[70]);
}

INSTANTIATE_TEST_SUITE_P(Registers, PackedAdditions, ::testing::Values(0, 7000),
                         [](const auto& info) { return info.param ? "IntoALargeRegister" : "ListsRebuilt"; });

// Kept packed, the added records are taken back by a rollback as they would be unpacked:
// the registers save the bytes they saved before the transaction.
TEST_F(LinkTest, AddedRecordsKeptPackedRollBackToTheBytesOfBefore)
{
    MakeHerd(*m_doc);
    const std::vector<std::vector<BYTE>> before = SavedRegisters(*m_doc);
    const std::vector<LONG> added = AddInOneTransaction(*m_doc, true);
    EXPECT_EQ(m_doc->Reg(kAnimals).PeekRecord(added[40]), nullptr);
    m_doc->CommitChanges(FALSE, nullptr);
    EXPECT_EQ(SavedRegisters(*m_doc), before);
    EXPECT_EQ(m_doc->Reg(kAnimals).m_allocated.GetCount(), 6);
    EXPECT_STREQ(Rec(kAnimals, 2)->GetTextOr(kName, "").GetString(), "Herd 2");
    ExpectBackReferencesMatchLinks();
}

// The clusters of added records kept packed wait in the register's file of added
// clusters, not in memory: their buffers are read back (and let go again by a trim) when
// their records are read, in the transaction and after the commit, and the file's name is
// gone from the temporary folder at once, so that nothing is left of it whatever becomes
// of the program.
TEST_F(LinkTest, AddedClustersWaitInTheFileOfAddedClustersAndReadBack)
{
    MakeHerd(*m_doc);
    const std::vector<LONG> added = AddInOneTransaction(*m_doc, true);
    CRecordRegister& animals = m_doc->Reg(kAnimals);
    const CRecordCluster* cluster = animals.GetCluster(added[100] >> 5);
    ASSERT_NE(cluster, nullptr);
    EXPECT_TRUE(cluster->HasPagedCopy());
    EXPECT_TRUE(cluster->IsBufferDeferred());
    std::size_t left = 0;
    for (const auto& entry : fs::directory_iterator(TempFilesFolder().GetString()))
        left += entry.path().extension() == ".new";
    EXPECT_EQ(left, 0u);

    // Read back in the transaction: "New 100", dam "New 93", sire 100 % 3.
    EXPECT_STREQ(animals.GetRecord(added[100])->GetTextOr(kName, "").GetString(), "New 100");
    EXPECT_EQ(animals.GetRecord(added[100])->GetIntOr(kDam, -1), added[93]);
    EXPECT_FALSE(cluster->IsBufferDeferred());
    animals.TrimLoadedRecords(TRUE);
    animals.LetGoOfPagedBuffers(0);
    EXPECT_TRUE(animals.GetCluster(added[120] >> 5)->IsBufferDeferred());

    // The commit adds back-references to the dams among the added records (their clusters
    // are packed anew); every record reads as it was added.
    m_doc->CommitChanges(TRUE, nullptr);
    animals.TrimLoadedRecords(TRUE);
    animals.LetGoOfPagedBuffers(0);
    EXPECT_STREQ(Rec(kAnimals, added[120])->GetTextOr(kName, "").GetString(), "New 120");
    EXPECT_EQ(Rec(kAnimals, added[120])->GetIntOr(kSire, -1), 0);
    EXPECT_EQ(Rec(kAnimals, added[120])->GetIntOr(kDam, -1), added[113]);
    ExpectBackReferencesMatchLinks();
}

// A paged copy that reads back other than it was written is damage: the read raises the
// database exception rather than giving the record wrong values, and a rollback still takes
// every added record back (unread), the registers saving the bytes of before.
TEST_F(LinkTest, ADamagedPagedCopyOfAddedRecordsIsReportedNotReadAndRollsBack)
{
    MakeHerd(*m_doc);
    const std::vector<std::vector<BYTE>> before = SavedRegisters(*m_doc);
    const std::vector<LONG> added = AddInOneTransaction(*m_doc, true);
    CRecordRegister& animals = m_doc->Reg(kAnimals);
    ASSERT_TRUE(animals.GetCluster(added[100] >> 5)->IsBufferDeferred());
    ASSERT_NE(animals.m_pAddedClustersWriter, nullptr);
    // The copies waiting in memory go to the file first, where the damage is done.
    ASSERT_TRUE(animals.m_pAddedClusters->FlushAppended());
    CFile& file = *animals.m_pAddedClustersWriter;
    std::vector<BYTE> bytes(std::size_t(file.GetLength()));
    file.SeekToBegin();
    ASSERT_EQ(file.Read(bytes.data(), UINT(bytes.size())), bytes.size());
    for (BYTE& b : bytes)
        b ^= 0x5A;
    file.SeekToBegin();
    file.Write(bytes.data(), UINT(bytes.size()));
    EXPECT_THROW(animals.GetRecord(added[100]), CDatabaseException);
    m_doc->CommitChanges(FALSE, nullptr);
    EXPECT_EQ(animals.m_allocated.GetCount(), 6);
    EXPECT_EQ(SavedRegisters(*m_doc), before);
    EXPECT_STREQ(Rec(kAnimals, 2)->GetTextOr(kName, "").GetString(), "Herd 2");
    ExpectBackReferencesMatchLinks();
}

// A document whose temporary files cannot be made: the added clusters keep their buffers
// in memory, and the transaction commits as it would have unpacked.
class CNoWorkFilesDocument : public CLinkedDocument {
public:
    std::unique_ptr<CFile> OpenWorkFile(const char*, BOOL) override { return nullptr; }
};

TEST_F(LinkTest, WithoutTemporaryFilesAddedClustersStayInMemoryAndCommitAlike)
{
    m_doc = std::make_unique<CNoWorkFilesDocument>();
    CLinkedDocument unpacked;
    MakeHerd(*m_doc);
    MakeHerd(unpacked);
    const std::vector<LONG> added = AddInOneTransaction(*m_doc, true);
    EXPECT_EQ(AddInOneTransaction(unpacked, false), added);
    CRecordRegister& animals = m_doc->Reg(kAnimals);
    EXPECT_EQ(animals.PeekRecord(added[100]), nullptr);
    EXPECT_FALSE(animals.GetCluster(added[100] >> 5)->HasPagedCopy());
    EXPECT_FALSE(animals.GetCluster(added[100] >> 5)->IsBufferDeferred());
    m_doc->CommitChanges(TRUE, nullptr);
    unpacked.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(SavedRegisters(*m_doc), SavedRegisters(unpacked));
}

// ---- The links of added records noted as they are packed

// One transaction over the herd of MakeHerd with 26 older animals (numbers 0 to 31, so
// that every record added fills clusters of its own), its steps run twice: in this
// test's document with the added records packed after every step, as an import keeps
// them (their links then come from what was noted as they were packed), and in a twin
// whose records stay unpacked (their links read from the records). After the steps,
// GetParam() animals with no links follow, unpacked: 25 leave the list of added records
// in the order they came, 140 sort it by number. Both commit to the same saved bytes and
// the same back-references, word for word, which each test checks by hand besides.
class NotedLinks : public CommittedAlikeTest, public ::testing::WithParamInterface<int> {
protected:
    static constexpr LONG kFirstAdded = 32;

    static LONG Add(CLinkedDocument& doc, const std::string& name, LONG sire = -1, LONG dam = -1, LONG owner = -1)
    {
        CRecordRegister& animals = doc.Reg(kAnimals);
        CRecord* r = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        EXPECT_NE(r, nullptr);
        r->SetTextField(kName, name.c_str());
        if (sire >= 0)
            r->SetLink(kSire, DWORD(sire));
        if (dam >= 0)
            r->SetLink(kDam, DWORD(dam));
        if (owner >= 0)
            r->SetLink(kOwner, DWORD(owner));
        animals.ApplyRecordChange(r);
        return r->m_nRecordNumber;
    }
    // The link changed in the open transaction (-1 clears it).
    static void Relink(CLinkedDocument& doc, LONG n, int field, LONG target)
    {
        CRecordRegister& animals = doc.Reg(kAnimals);
        CRecord* clone = animals.BeginRecordChange(n);
        if (target < 0)
            clone->ClearField(field);
        else
            clone->SetLink(field, DWORD(target));
        animals.StoreRecord(clone);
    }

    // steps(doc, pack) with pack() packing the added records of the packed document.
    template <class Steps> void CommitBothWays(Steps steps)
    {
        CLinkedDocument unpacked;
        for (CLinkedDocument* doc : {m_doc.get(), &unpacked}) {
            const bool packed = doc == m_doc.get();
            MakeHerd(*doc, 26);
            doc->BeginChanges(1);
            CRecordRegister& animals = doc->Reg(kAnimals);
            animals.m_nHighWater = 0;
            animals.m_nLowWater = 0;
            auto pack = [&] {
                if (packed)
                    doc->PackAddedRecords();
            };
            if (packed && m_notesKept)
                animals.m_nLinkNotesKept = m_notesKept;
            if (packed && m_wordsPerPass)
                animals.m_nLinkWordsPerPass = m_wordsPerPass;
            steps(*doc, pack);
            for (int i = 0; i < GetParam(); ++i)
                Add(*doc, "Filler " + std::to_string(i));
            if (packed) {
                ASSERT_FALSE(animals.m_addedLinkNotes.empty() && animals.m_addedLinkNoteRuns.empty())
                    << "the packed records noted their links";
                if (m_beforeCommit)
                    m_beforeCommit(animals);
            }
            doc->CommitChanges(TRUE, nullptr);
            if (packed && m_afterCommit)
                m_afterCommit(animals);
            // The notes go with the commit.
            EXPECT_EQ(animals.m_addedLinkNotes.capacity(), 0u);
            EXPECT_TRUE(animals.m_addedLinkNoteRuns.empty());
        }
        ExpectCommittedAlike(unpacked);
    }

    // Notes kept in memory before they go on to the file (0: as the register keeps them).
    std::size_t m_notesKept = 0;
    // Words the commit adds from them in one pass (0: as the register takes them).
    std::size_t m_wordsPerPass = 0;
    // Run on the packed document's animals just before its commit, and just after it
    // (before anything reads its records back).
    std::function<void(CRecordRegister&)> m_beforeCommit;
    std::function<void(CRecordRegister&)> m_afterCommit;
};

// Herd 3 (sire 0, dam 1) and herd 4 (sire 2, dam 1) link to the herd before the
// transaction; those words stay as they were.
const std::vector<DWORD> kHerd0Words{Word(kAnimals, 3, kLinkSire)};
const std::vector<DWORD> kHerd1Words{Word(kAnimals, 3, kLinkDam), Word(kAnimals, 4, kLinkDam)};
const std::vector<DWORD> kHerd2Words{Word(kAnimals, 4, kLinkSire)};

// Animal 32 is added with sire 0 and packed, then given sire 1 instead: re-packed (its
// note made again) or left unpacked (read from the record). Sire 0 keeps herd 3 alone,
// sire 1 gains animal 32; animal 33, added with dam 0 after the change, is unaffected.
TEST_P(NotedLinks, ARecordChangedAfterItsNoteCommitsItsNewLinks)
{
    for (const bool repack : {true, false}) {
        SCOPED_TRACE(repack ? "packed again" : "left unpacked");
        m_doc = std::make_unique<CLinkedDocument>();
        CommitBothWays([&](CLinkedDocument& doc, auto pack) {
            EXPECT_EQ(Add(doc, "Changed", 0), kFirstAdded);
            pack();
            Relink(doc, kFirstAdded, kSire, 1);
            if (repack)
                pack();
            EXPECT_EQ(Add(doc, "After", -1, 0), kFirstAdded + 1);
            if (&doc == m_doc.get()) {
                EXPECT_EQ(doc.Reg(kAnimals).PeekRecord(kFirstAdded) == nullptr, repack);
            }
        });
        EXPECT_EQ(Words(Rec(kAnimals, 0)),
                  (std::vector<DWORD>{Word(kAnimals, 3, kLinkSire), Word(kAnimals, kFirstAdded + 1, kLinkDam)}));
        std::vector<DWORD> sire1 = kHerd1Words;
        sire1.push_back(Word(kAnimals, kFirstAdded, kLinkSire));
        EXPECT_EQ(Words(Rec(kAnimals, 1)), sire1);
        EXPECT_EQ(Rec(kAnimals, kFirstAdded)->GetIntOr(kSire, -1), 1);
    }
}

// As an import adds a father it meets after his offspring: animal 32 is added without a
// sire and packed, the father (33) after it, animal 34 with him as its sire from the
// start; then animal 32 is given its sire and packed again. The father has the words of
// both, in their numbers' order.
TEST_P(NotedLinks, AFatherAddedLaterReceivesTheWordsOfOffspringBeforeAndAfterHim)
{
    CommitBothWays([&](CLinkedDocument& doc, auto pack) {
        EXPECT_EQ(Add(doc, "Early pup"), kFirstAdded);
        pack();
        EXPECT_EQ(Add(doc, "Father"), kFirstAdded + 1);
        pack();
        EXPECT_EQ(Add(doc, "Late pup", kFirstAdded + 1, 2), kFirstAdded + 2);
        pack();
        Relink(doc, kFirstAdded, kSire, kFirstAdded + 1);
        pack();
    });
    EXPECT_EQ(Words(Rec(kAnimals, kFirstAdded + 1)),
              (std::vector<DWORD>{Word(kAnimals, kFirstAdded, kLinkSire), Word(kAnimals, kFirstAdded + 2, kLinkSire)}));
    EXPECT_EQ(Words(Rec(kAnimals, 2)),
              (std::vector<DWORD>{Word(kAnimals, 4, kLinkSire), Word(kAnimals, kFirstAdded + 2, kLinkDam)}));
    EXPECT_TRUE(Words(Rec(kAnimals, kFirstAdded)).empty());
}

// Animal 32 is added with sire 2 and dam 5 and packed, then its sire is cleared and it is
// packed again: sire 2 keeps herd 4 alone, dam 5 has animal 32. Animal 33's only link
// (sire 1) is cleared the same way, so that its last note holds no link at all.
TEST_P(NotedLinks, ALinkClearedAfterItWasSetLeavesNoWord)
{
    CommitBothWays([&](CLinkedDocument& doc, auto pack) {
        EXPECT_EQ(Add(doc, "Cleared sire", 2, 5), kFirstAdded);
        EXPECT_EQ(Add(doc, "Cleared only link", 1), kFirstAdded + 1);
        pack();
        Relink(doc, kFirstAdded, kSire, -1);
        Relink(doc, kFirstAdded + 1, kSire, -1);
        pack();
        if (&doc == m_doc.get()) {
            EXPECT_EQ(doc.Reg(kAnimals).PeekRecord(kFirstAdded), nullptr);
        }
    });
    EXPECT_EQ(Words(Rec(kAnimals, 2)), kHerd2Words);
    EXPECT_EQ(Words(Rec(kAnimals, 1)), kHerd1Words);
    EXPECT_EQ(Words(Rec(kAnimals, 5)), std::vector<DWORD>{Word(kAnimals, kFirstAdded, kLinkDam)});
    EXPECT_EQ(Rec(kAnimals, kFirstAdded)->GetIntOr(kSire, -1), -1);
    EXPECT_EQ(Rec(kAnimals, kFirstAdded)->GetIntOr(kDam, -1), 5);
}

// A transaction adds 40 animals with sire 0, packed, and is rolled back; the next one
// gives the same numbers to 40 animals with sire 5 (every third also with dam 1) and packs
// them. Nothing of the first is left: sire 0 keeps herd 3 alone, sire 5 has the 40.
TEST_P(NotedLinks, ARollbackLeavesNothingNotedToTheNextTransaction)
{
    CommitBothWays([&](CLinkedDocument& doc, auto pack) {
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(Add(doc, "Rolled back " + std::to_string(i), 0), kFirstAdded + i);
        pack();
        doc.CommitChanges(FALSE, nullptr);
        doc.BeginChanges(2);
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(Add(doc, "Kept " + std::to_string(i), 5, i % 3 == 0 ? 1 : -1), kFirstAdded + i);
        pack();
    });
    EXPECT_EQ(Words(Rec(kAnimals, 0)), kHerd0Words);
    std::vector<DWORD> sire5, dam1 = kHerd1Words;
    for (int i = 0; i < 40; ++i) {
        sire5.push_back(Word(kAnimals, kFirstAdded + i, kLinkSire));
        if (i % 3 == 0)
            dam1.push_back(Word(kAnimals, kFirstAdded + i, kLinkDam));
    }
    EXPECT_EQ(Words(Rec(kAnimals, 5)), sire5);
    EXPECT_EQ(Words(Rec(kAnimals, 1)), dam1);
    EXPECT_STREQ(Rec(kAnimals, kFirstAdded + 39)->GetTextOr(kName, "").GetString(), "Kept 39");
}

// Four notes at a time go on to the file of added clusters: a father (32) and 40 pups
// after him, pup i with him as sire and dam i % 3, packed after every eighth. Read back, the
// notes give the father the 40 pups' words and dams 0, 1 and 2 theirs. A run damaged in the
// file (one byte of a note's target changed) is not trusted: every record is read
// back instead, and the words are the same.
TEST_P(NotedLinks, NotesWaitingInTheFileReadBackOrAreNotTrustedWhenDamaged)
{
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "as written");
        m_doc = std::make_unique<CLinkedDocument>();
        m_notesKept = 4;
        m_beforeCommit = [&](CRecordRegister& animals) {
            ASSERT_FALSE(animals.m_addedLinkNoteRuns.empty());
            if (!damaged)
                return;
            ASSERT_TRUE(animals.m_pAddedClusters->FlushAppended());
            CFile& file = *animals.m_pAddedClustersWriter;
            // The second note, pup 0's sire (the first is the father's, who has no link).
            const LONGLONG at = LONGLONG(animals.m_addedLinkNoteRuns[0].at) + 8;
            BYTE target = 0;
            file.Seek(at, CFile::begin);
            ASSERT_EQ(file.Read(&target, 1), 1u);
            ASSERT_EQ(target, BYTE(kFirstAdded));
            target ^= 0x5A;
            file.Seek(at, CFile::begin);
            file.Write(&target, 1);
        };
        CommitBothWays([&](CLinkedDocument& doc, auto pack) {
            EXPECT_EQ(Add(doc, "Father"), kFirstAdded);
            for (int i = 0; i < 40; ++i) {
                EXPECT_EQ(Add(doc, "Pup " + std::to_string(i), kFirstAdded, i % 3), kFirstAdded + 1 + i);
                if (i % 8 == 7)
                    pack();
            }
        });
        std::vector<DWORD> father, dams[3] = {kHerd0Words, kHerd1Words, kHerd2Words};
        for (int i = 0; i < 40; ++i) {
            father.push_back(Word(kAnimals, kFirstAdded + 1 + i, kLinkSire));
            dams[i % 3].push_back(Word(kAnimals, kFirstAdded + 1 + i, kLinkDam));
        }
        EXPECT_EQ(Words(Rec(kAnimals, kFirstAdded)), father);
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(Words(Rec(kAnimals, d)), dams[d]) << d;
    }
}

// An animal record that tells when one is made, as the commit makes a packed record kept
// from before the transaction to give it words.
class CWatchedAnimalRecord : public CAnimalRecord {
    DECLARE_DYNCREATE(CWatchedAnimalRecord)
public:
    CWatchedAnimalRecord()
    {
        if (s_onMade)
            s_onMade();
    }
    static std::function<void()> s_onMade;
};
IMPLEMENT_DYNCREATE(CWatchedAnimalRecord, CAnimalRecord)
std::function<void()> CWatchedAnimalRecord::s_onMade;

// The commit adds the words four at a time, the file holding the notes four at a time too:
// a father (32) and twelve pups after him, pup i (33 + i) with him as sire, dam i % 3 and
// the owner, packed after every fourth; then pup 0 is given dam 5 and packed again (its
// second group is the one that counts), pup 1 sire 1 and left unpacked (read back in every
// pass), and a last animal (45) has pup 2 as its sire. Worked by hand, each record lists
// the records naming it in their numbers' order, one record's sire before its dam:
//   the owner: pups 33 to 44;   father 32: pups 33, 35 to 44;   animal 5: pup 33 (dam);
//   animal 0: herd 3 (sire), pups 36, 39, 42 (dam);
//   animal 1: herd 3 and 4 (dam), pup 34 (sire, then dam), pups 37, 40, 43 (dam);
//   animal 2: herd 4 (sire), pups 35, 38, 41, 44 (dam);   pup 35: animal 45 (sire).
// The words are the same when a run of notes in the file is damaged before the commit
// (every record is read back) and when one is damaged as the commit goes, after its first
// passes added the owner's words and before the father has his: those words stay and are
// not added again, and the later passes read every record back. A run whose count is more
// than a run can hold is not read at all (nothing is allocated for it): it is damage too.
TEST_P(NotedLinks, WordsAddedInPassesAreThoseOfOneReadingWhateverPassMeetsDamage)
{
    enum Damage { kNone, kBeforeCommit, kDuringCommit, kCountTooLarge };
    const std::map<Damage, const char*> names{{kNone, "as written"},
                                              {kBeforeCommit, "damaged before"},
                                              {kDuringCommit, "damaged during"},
                                              {kCountTooLarge, "count beyond a run"}};
    for (const auto& entry : names) {
        const Damage damage = entry.first;
        SCOPED_TRACE(entry.second);
        m_doc = std::make_unique<CLinkedDocument>();
        m_notesKept = 4;
        m_wordsPerPass = 4;
        const LONG father = kFirstAdded, owner = 0;
        DWORD ownerWordsWhenDamaged = 0, fatherWordsWhenDamaged = 0;
        bool damaged = false;
        std::vector<CRecordRegister::CLinkNoteRun> runs;
        // Pup 2's note of its sire, which counts (its only group): one byte of the target
        // changed in the file.
        auto damagePupNote = [&](CRecordRegister& animals) {
            ASSERT_TRUE(animals.m_pAddedClusters->FlushAppended());
            CFile& file = *animals.m_pAddedClustersWriter;
            const ULONGLONG was = file.GetPosition();
            for (const CRecordRegister::CLinkNoteRun& run : runs)
                for (DWORD j = 0; j < run.count && !damaged; ++j) {
                    std::uint64_t note = 0;
                    file.Seek(LONGLONG(run.at + 8 * j), CFile::begin);
                    ASSERT_EQ(file.Read(&note, 8), 8u);
                    if ((note >> CRecordRegister::kNoteRecordShift & 0xFFFFF) != std::uint64_t(father + 3) ||
                        (note & 0xFFFFF) != std::uint64_t(father))
                        continue;
                    note ^= 0x5A;
                    file.Seek(LONGLONG(run.at + 8 * j), CFile::begin);
                    file.Write(&note, 8);
                    damaged = true;
                }
            file.Seek(LONGLONG(was), CFile::begin);
            ASSERT_TRUE(damaged);
        };
        m_beforeCommit = [&](CRecordRegister& animals) {
            ASSERT_GT(animals.m_addedLinkNoteRuns.size(), 4u);
            runs = animals.m_addedLinkNoteRuns;
            if (damage == kBeforeCommit)
                damagePupNote(animals);
            if (damage == kCountTooLarge) {
                animals.m_addedLinkNoteRuns[1].count = 0xFFFFFFF0u;
                damaged = true;
            }
            if (damage != kDuringCommit)
                return;
            // The herd's records (0 to 31, all from before the transaction) are packed and
            // let go: the commit makes each of them again to give it its words, herd animal
            // 0 first, after the owner's words and before the father's.
            animals.GetCluster(0)->Pack(animals.m_allocated.GetWord(0));
            ASSERT_EQ(animals.PeekRecord(0), nullptr);
            animals.m_pRecordClass = RUNTIME_CLASS(CWatchedAnimalRecord);
            CWatchedAnimalRecord::s_onMade = [&] {
                const CRecord* o = m_doc->Reg(kContacts).PeekRecord(owner);
                if (damaged || !o || o->m_nBackRefs == 0)
                    return;
                const CRecord* f = animals.PeekRecord(father);
                ownerWordsWhenDamaged = o->m_nBackRefs;
                fatherWordsWhenDamaged = f ? f->m_nBackRefs : 0;
                damagePupNote(animals);
            };
        };
        CommitBothWays([&](CLinkedDocument& doc, auto pack) {
            EXPECT_EQ(Add(doc, "Father"), father);
            pack();
            for (int i = 0; i < 12; ++i) {
                EXPECT_EQ(Add(doc, "Pup " + std::to_string(i), father, i % 3, owner), father + 1 + i);
                if (i % 4 == 3)
                    pack();
            }
            Relink(doc, father + 1, kDam, 5);
            EXPECT_EQ(Add(doc, "Late", father + 3), father + 13);
            pack();
            Relink(doc, father + 2, kSire, 1);
            if (&doc == m_doc.get()) {
                EXPECT_EQ(doc.Reg(kAnimals).PeekRecord(father + 1), nullptr);
                EXPECT_NE(doc.Reg(kAnimals).PeekRecord(father + 2), nullptr);
            }
        });
        CWatchedAnimalRecord::s_onMade = nullptr;
        EXPECT_EQ(damaged, damage != kNone);
        if (damage == kDuringCommit) {
            EXPECT_GT(ownerWordsWhenDamaged, 0u);
            EXPECT_LT(fatherWordsWhenDamaged, 11u);
        }
        auto pups = [&](std::initializer_list<int> which, int linkType) {
            std::vector<DWORD> words;
            for (int i : which)
                words.push_back(Word(kAnimals, father + 1 + i, linkType));
            return words;
        };
        auto then = [](std::vector<DWORD> a, const std::vector<DWORD>& b) {
            a.insert(a.end(), b.begin(), b.end());
            return a;
        };
        EXPECT_EQ(Words(Rec(kContacts, owner)), pups({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, kLinkOwner));
        EXPECT_EQ(Words(Rec(kAnimals, father)), pups({0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, kLinkSire));
        EXPECT_EQ(Words(Rec(kAnimals, 5)), pups({0}, kLinkDam));
        EXPECT_EQ(Words(Rec(kAnimals, 0)), then(kHerd0Words, pups({3, 6, 9}, kLinkDam)));
        EXPECT_EQ(Words(Rec(kAnimals, 1)),
                  then(then(kHerd1Words, pups({1}, kLinkSire)), pups({1, 4, 7, 10}, kLinkDam)));
        EXPECT_EQ(Words(Rec(kAnimals, 2)), then(kHerd2Words, pups({2, 5, 8, 11}, kLinkDam)));
        EXPECT_EQ(Words(Rec(kAnimals, father + 3)), std::vector<DWORD>{Word(kAnimals, father + 13, kLinkSire)});
    }
}

// Sires added with their offspring, as an import adds them: 40 sires (animals 32 to 71),
// then 120 pups (72 to 191), pup 72 + j by sire 32 + j % 40 out of herd animal 1, all
// packed as they come. The marks are then raised past anything the commit unpacks, so
// that only the adding of the words could unpack records. Worked by hand: sire 32 + s has
// pups 72 + s, 112 + s and 152 + s; herd 1 has herd 3 and 4, then every pup in its number's
// order. Each sire takes his words in his packed entry, whether they come in one pass or are
// split between passes: no animal record is made to receive them, and none is left unpacked.
TEST_P(NotedLinks, SiresTakeTheirWordsWithoutBeingUnpacked)
{
    constexpr LONG kSires = 40, kPups = 120, firstPup = kFirstAdded + kSires;
    for (const std::size_t perPass : {std::size_t(0), std::size_t(50), std::size_t(7)}) {
        SCOPED_TRACE("words a pass: " + std::to_string(perPass));
        m_doc = std::make_unique<CLinkedDocument>();
        m_wordsPerPass = perPass;
        int made = 0;
        bool committing = false;
        CWatchedAnimalRecord::s_onMade = [&] { made += committing; };
        m_beforeCommit = [&](CRecordRegister& animals) {
            animals.m_nHighWater = 1 << 20;
            animals.m_nLowWater = 1 << 19;
            animals.m_pRecordClass = RUNTIME_CLASS(CWatchedAnimalRecord);
            committing = true;
        };
        m_afterCommit = [&](CRecordRegister& animals) {
            committing = false;
            EXPECT_EQ(made, 0) << "animal records made by the commit";
            for (LONG s = 0; s < kSires; ++s)
                EXPECT_EQ(animals.PeekRecord(kFirstAdded + s), nullptr) << "sire " << s;
        };
        CommitBothWays([&](CLinkedDocument& doc, auto pack) {
            for (LONG s = 0; s < kSires; ++s) {
                EXPECT_EQ(Add(doc, "Sire " + std::to_string(s)), kFirstAdded + s);
                pack();
            }
            for (LONG j = 0; j < kPups; ++j) {
                EXPECT_EQ(Add(doc, "Pup " + std::to_string(j), kFirstAdded + j % kSires, 1), firstPup + j);
                pack();
            }
        });
        CWatchedAnimalRecord::s_onMade = nullptr;
        for (LONG s : {0, 7, 31, 32, 39})
            EXPECT_EQ(Words(Rec(kAnimals, kFirstAdded + s)),
                      (std::vector<DWORD>{Word(kAnimals, firstPup + s, kLinkSire),
                                          Word(kAnimals, firstPup + kSires + s, kLinkSire),
                                          Word(kAnimals, firstPup + 2 * kSires + s, kLinkSire)}));
        std::vector<DWORD> dam = kHerd1Words;
        for (LONG j = 0; j < kPups; ++j)
            dam.push_back(Word(kAnimals, firstPup + j, kLinkDam));
        EXPECT_EQ(Words(Rec(kAnimals, 1)), dam);
    }
}

INSTANTIATE_TEST_SUITE_P(AddedLists, NotedLinks, ::testing::Values(25, 140),
                         [](const auto& info) { return info.param > 128 ? "Sorted" : "InTheirOrder"; });

} // namespace
