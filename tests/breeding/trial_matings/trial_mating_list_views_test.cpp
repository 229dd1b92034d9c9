// The trial mating register's eight standard indexes (names, captions, columns, order,
// what a rebuild adds and resets) and the five related lists of a trial mating, each checked
// against a scan of the registers.
#include "breeding/trial_matings/trial_mating_related_lists.h"
#include "database/indexes/selection_criteria.h"
#include "store/indexes/record_index.h"
#include "tests/breeding/trial_matings/trial_mating_fixture.h"

#include <set>
#include <string>
#include <vector>

using namespace trials;

namespace {

// Gives each test two males and two females, so a test can build trial matings that share a
// father, a mother, both or neither. Names reads an index in its own order, while Scan works out
// the expected members without using an index, so a fault in an index cannot hide in the expected
// result.
class TrialMatingListsTest : public TrialMatingTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as AddAnimal writes to the registers it prepares.
        TrialMatingTest::SetUp();
        m_ajax = AddAnimal("Ajax", kSexMale);
        m_bruno = AddAnimal("Bruno", kSexMale);
        m_bella = AddAnimal("Bella", kSexFemale);
        m_cora = AddAnimal("Cora", kSexFemale);
    }
    // Gives the name of one parent for each entry, in index order. An index missing from the
    // register gives an empty list, so the comparison fails instead of the test crashing.
    std::vector<std::string> Names(const char* key, int field)
    {
        std::vector<std::string> names;
        CRecordIndex* index = Trials().GetIndex(key);
        for (LONG p = 0; index && p < index->GetCount(); ++p) {
            const DWORD animal = Trial(index->GetAt(p)).GetParent(field);
            CString name;
            Animals().GetRecordName(name, LONG(animal));
            names.push_back(name.GetString());
        }
        return names;
    }
    // The records of a register whose links hold the animals (N: any), found by reading
    // every record.
    std::set<DWORD> Scan(CRecordRegister& reg, int fatherField, DWORD father, int motherField, DWORD mother)
    {
        std::set<DWORD> found;
        // Only numbers 0 to 63 are read. A test that stores records above that range would have
        // them left out of the expected set.
        for (LONG n = 0; n < 64; ++n) {
            if (!reg.IsAllocated(n))
                continue;
            const CRecord* r = reg.GetRecord(n);
            auto holds = [&](int field, DWORD animal) {
                // N matches even a record whose parent is not set. For a real animal the field
                // must be set first, so the -1 fallback is never compared with an animal's number.
                return animal == N || (!r->IsFieldNotSet(field) && DWORD(r->GetIntOr(field, -1)) == animal);
            };
            if (holds(fatherField, father) && holds(motherField, mother))
                found.insert(DWORD(n));
        }
        return found;
    }

    DWORD m_ajax = N, m_bruno = N, m_bella = N, m_cora = N;
};

TEST_F(TrialMatingListsTest, TheEightStandardIndexesInTheirOrder)
{
    // Rows are compared by position, so a new index has to be entered here at the place where it
    // is created. The two s-tm-all indexes carry no caption; they are the bases of the related
    // lists of trial matings tested below.
    const struct {
        const char* name;
        const char* caption;
        bool standard;
        int columns;
    } expected[] = {
        {"", "By sire & dam", true, 2},
        {"mother", "By dam & sire", true, 2},
        {"subset", "Search Results", false, 2},
        {"s-tm-all-byfather", "", false, 2},
        {"s-tm-all-bymother", "", false, 2},
        {"bycreationdate", "By date of creation", true, 4},
        {"byupdatedate", "By date of last update", true, 4},
        {"byfatherandmotherwithinbreeding", "Inbreeding table", true, 10},
    };
    // The count must stop the test on a mismatch, because the loop uses the same position in both
    // lists.
    ASSERT_EQ(Trials().m_indexes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const CRecordIndex& index = *Trials().m_indexes[i];
        EXPECT_STREQ(index.m_strName.GetString(), expected[i].name) << i;
        EXPECT_STREQ(index.m_strDescription.GetString(), expected[i].caption) << i;
        EXPECT_EQ(bool(index.m_bStandard), expected[i].standard) << i;
        EXPECT_EQ(index.m_columns.GetSize(), expected[i].columns) << i;
    }
    // The inbreeding table: the parents, then the offspring's coefficients.
    const CRecordIndex* table = Trials().GetIndex("byfatherandmotherwithinbreeding");
    const char* const texts[] = {"<InbreedingCoefficient,0>", "<RelationshipCoefficient,0>",
                                 "<InbreedingCoefficient,1>", "<InbreedingCoefficient,2>",
                                 "<InbreedingCoefficient,4>", "<InbreedingCoefficient,5>",
                                 "<InbreedingCoefficient,6>", "<InbreedingCoefficient,8>"};
    // The padding spaces belong to the labels and are compared too.
    const char* const headings[] = {"F%     ",  "R%     ",   "#G Fnd",   "#G Full",
                                    "#Anc Fnd", "#Anc Uniq", "#Anc Cmn", "CPU"};
    // The first two columns are the parents, so text i belongs to column i + 2: the eight texts
    // cover columns 2 to 9 of the ten.
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(table->m_columns.GetAt(i + 2).m_strText.GetString(), texts[i]) << i;
        EXPECT_STREQ(table->m_columns.GetAt(i + 2).m_strLabel.GetString(), headings[i]) << i;
    }
}

// The trials are added in the reverse of the father order: the expected rows are Ajax x Bella
// (added third), Ajax x Cora (second), Bruno x Bella (first). An index that kept the order of
// adding would fail. By mother the rows become Bella with Ajax, Bella with Bruno, Cora with Ajax.
TEST_F(TrialMatingListsTest, IndexesSortByTheParentsNames)
{
    AddTrial(m_bruno, m_bella);
    AddTrial(m_ajax, m_cora);
    AddTrial(m_ajax, m_bella);
    EXPECT_EQ(Names("", kTrialMatingFieldFather), (std::vector<std::string>{"Ajax", "Ajax", "Bruno"}));
    EXPECT_EQ(Names("", kTrialMatingFieldMother), (std::vector<std::string>{"Bella", "Cora", "Bella"}));
    EXPECT_EQ(Names("mother", kTrialMatingFieldMother), (std::vector<std::string>{"Bella", "Bella", "Cora"}));
    EXPECT_EQ(Names("mother", kTrialMatingFieldFather), (std::vector<std::string>{"Ajax", "Bruno", "Ajax"}));
    // Bella, Cora, Bella is the father-first order; sorting by mother first would give Bella,
    // Bella, Cora as above.
    EXPECT_EQ(Names("byfatherandmotherwithinbreeding", kTrialMatingFieldMother),
              (std::vector<std::string>{"Bella", "Cora", "Bella"}));
}

TEST_F(TrialMatingListsTest, ARebuildAddsWhatIsMissingAndResetsTheSearchResultsCaption)
{
    // Seven indexes stay in place, so the count of eight after the rebuild shows that the missing
    // one came back and none of the others was added twice.
    ASSERT_TRUE(Trials().RemoveIndex("byfatherandmotherwithinbreeding", FALSE));
    Trials().GetIndex("subset")->m_strDescription = "Mine";
    Trials().GetIndex("mother")->m_strDescription = "My own";
    Trials().m_pPrototype->CreateStandardIndexes(&Trials());
    EXPECT_EQ(Trials().m_indexes.size(), 8u);
    EXPECT_TRUE(Trials().GetIndex("byfatherandmotherwithinbreeding"));
    EXPECT_STREQ(Trials().GetIndex("subset")->m_strDescription.GetString(), "Search Results");
    EXPECT_STREQ(Trials().GetIndex("mother")->m_strDescription.GetString(), "My own");
}

TEST_F(TrialMatingListsTest, EachRelatedListIsWhatAScanOfTheRegistersFinds)
{
    // The same pair is mated twice on purpose: for the trial Ajax x Bella the lists must hold 2
    // matings of the pair, 3 of Ajax, 3 of Bella, 2 trials of Ajax and 2 of Bella.
    AddMating(m_ajax, m_bella);
    AddMating(m_ajax, m_bella);
    AddMating(m_ajax, m_cora);
    AddMating(m_bruno, m_bella);
    const DWORD t1 = AddTrial(m_ajax, m_bella);
    AddTrial(m_ajax, m_cora);
    AddTrial(m_bruno, m_bella);
    const DWORD lonely = AddTrial(m_bruno, m_cora);

    for (DWORD t : {t1, lonely}) {
        const DWORD F = Trial(t).GetParent(kTrialMatingFieldFather);
        const DWORD M = Trial(t).GetParent(kTrialMatingFieldMother);
        // The order here is that of the list numbers 0 to 4, which index this array below.
        const std::set<DWORD> expected[] = {
            Scan(Matings(), kMatingFieldFather, F, kMatingFieldMother, M),
            Scan(Matings(), kMatingFieldFather, F, kMatingFieldMother, N),
            Scan(Matings(), kMatingFieldFather, N, kMatingFieldMother, M),
            Scan(Trials(), kTrialMatingFieldFather, F, kTrialMatingFieldMother, N),
            Scan(Trials(), kTrialMatingFieldFather, N, kTrialMatingFieldMother, M),
        };
        for (int list = 0; list < 5; ++list) {
            CRecordNumberArray related;
            CRecordIndex* index = nullptr;
            CString caption;
            // True means that the list applies, not that it has records: list 0 of the lonely pair
            // succeeds and is empty.
            ASSERT_TRUE(Trial(t).GetRelatedRecords(list, related, index, caption)) << t << " list " << list;
            // Sets compare membership only; the order of the related records is not checked here.
            std::set<DWORD> found;
            for (DWORD i = 0; i < related.GetCount(); ++i)
                found.insert(related.GetAt(i));
            EXPECT_EQ(found, expected[list]) << t << " list " << list;
            EXPECT_EQ(index->m_pRegister, list < 3 ? &Matings() : &Trials()) << list;
        }
    }
    // The lonely pair has never been mated; its own father's trial matings are itself and
    // one other.
    CRecordNumberArray related;
    CRecordIndex* index = nullptr;
    CString caption;
    Trial(lonely).GetRelatedRecords(kTrialMatingListMatingsOfPair, related, index, caption);
    EXPECT_EQ(related.GetCount(), 0u);
}

TEST_F(TrialMatingListsTest, CaptionsNameTheParentsInOrder)
{
    const DWORD t = AddTrial(m_ajax, m_bella);
    const std::string expected[] = {
        "Matings where Ajax is the sire and Bella is the dam",
        "Matings where Ajax is the sire",
        "Matings where Bella is the dam",
        "Trial matings where Ajax is the sire",
        "Trial matings where Bella is the dam",
    };
    // Lists 0 and 1 share a base index, so the base alone does not tell the pair's matings from
    // all those of the father.
    const char* const bases[] = {"s-m-all-byfather", "s-m-all-byfather", "s-m-all-bymother", "s-tm-all-byfather",
                                 "s-tm-all-bymother"};
    for (int list = 0; list < 5; ++list) {
        CSelectionCriteria criteria;
        CRecordIndex* base = nullptr;
        // Starting with text in the caption shows that the call replaces it and does not append to
        // it.
        CString caption = "left over";
        ASSERT_TRUE(GetTrialMatingRelatedLists(Trial(t), list, criteria, base, &caption)) << list;
        EXPECT_EQ(caption.GetString(), expected[list]) << list;
        ASSERT_TRUE(base);
        EXPECT_STREQ(base->m_strName.GetString(), bases[list]) << list;
        EXPECT_EQ(criteria.m_nMode, CSelectionCriteria::kRestrictive) << list;
    }
    // Any other number adds nothing.
    CSelectionCriteria criteria;
    CRecordIndex* base = nullptr;
    // 5 and -1 lie just outside the valid numbers 0 to 4. The caption may be null when only the
    // criteria are wanted.
    EXPECT_FALSE(GetTrialMatingRelatedLists(Trial(t), 5, criteria, base, nullptr));
    EXPECT_FALSE(GetTrialMatingRelatedLists(Trial(t), -1, criteria, base, nullptr));
}

TEST_F(TrialMatingListsTest, AListWhoseParentIsNotSetDoesNotApply)
{
    // N here leaves the father out, whereas in Scan it stands for any animal. The pair's list
    // needs both parents, so it drops out along with the father's two lists.
    const DWORD onlyMother = AddTrial(N, m_bella);
    CSelectionCriteria criteria;
    CRecordIndex* base = nullptr;
    for (int list : {kTrialMatingListMatingsOfPair, kTrialMatingListMatingsOfFather, kTrialMatingListTrialsOfFather})
        EXPECT_FALSE(GetTrialMatingRelatedLists(Trial(onlyMother), list, criteria, base, nullptr)) << list;
    for (int list : {kTrialMatingListMatingsOfMother, kTrialMatingListTrialsOfMother})
        EXPECT_TRUE(GetTrialMatingRelatedLists(Trial(onlyMother), list, criteria, base, nullptr)) << list;
}

} // namespace

#include "core/storage/database_exception.h"
#include "store/records/record_cluster.h"

namespace {

// A damaged entry raises the database error with its code, while the other trial matings
// still read; mended bytes read again.
TEST_F(TrialMatingListsTest, ADamagedEntryRaisesTheDatabaseErrorAndTheOthersStillRead)
{
    const char* notes[] = {"first", "second", "third"};
    DWORD numbers[3];
    for (int i = 0; i < 3; ++i)
        numbers[i] = AddTrial(m_ajax, m_bella, [&](CRecord& r) { r.SetTextField(5, notes[i]); });
    // The steps below use the literal record number 1 and a fixed offset, which hold only if the
    // three trials got the numbers 0, 1 and 2.
    ASSERT_EQ(numbers[2], 2u);
    // 0x03 is the first layout above the current 2, and 0xFF is the highest value the byte can
    // hold.
    for (const BYTE damaged : {BYTE(0x03), BYTE(0xFF)}) {
        // The new trials must be packed into the cluster's bytes before one of those bytes can be
        // altered.
        Trials().PackChangedClusters();
        CRecordCluster* cluster = Trials().GetCluster(0);
        ASSERT_NE(cluster, nullptr);
        // The entry of trial 1 starts with its type byte, and the layout is the byte after it. The
        // reference is written through again after the unloads and reads below, so it relies on
        // the buffer staying where it is.
        BYTE& layout = cluster->m_buffer.m_pData[cluster->m_offsets[3] + 1];
        const BYTE kept = layout;
        layout = damaged;
        // Without unloading, trial 1 could be served from what is already in memory and the
        // altered byte would never be read.
        cluster->Unload();
        try {
            Trials().GetRecord(1);
            // Reached only if the damaged entry was read without an exception.
            ADD_FAILURE() << int(damaged);
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, kClusterDamaged) << int(damaged);
        }
        // Trials 0 and 2 are read while the byte is still damaged, which shows that the error
        // stays with the one entry.
        for (int i : {0, 2})
            EXPECT_STREQ(Trials().GetRecord(LONG(numbers[i]))->GetTextOr(5, "").GetString(), notes[i]);
        // Putting the byte back and unloading once more makes trial 1 read from mended bytes, and
        // lets the second pass start from a sound entry.
        layout = kept;
        cluster->Unload();
        EXPECT_STREQ(Trials().GetRecord(1)->GetTextOr(5, "").GetString(), "second");
    }
}

} // namespace
