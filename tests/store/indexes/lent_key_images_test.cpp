// Lists that pick some records (by a value of another field) note the records a change set
// adds without copies of their names when the register's list of every record by name keeps
// those names already. Whatever happens before they are read (reads in the middle, edits,
// removals, the list of every record letting go of its names or going, a rollback), each
// list holds the records in the order one insertion after another would have given: names
// compared without regard to case, equal ones in the order they came after those listed
// before, empty names and then records without a name last.
#include "store/fields/field_values.h"
#include "store/indexes/index_definition.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/store/support/test_record_type.h"
#include "tests/store/support/unique_index.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

using namespace testtype;

namespace {

// Names (or another text field) without regard to case; an empty name after every other,
// a record without one last.
class CFoldedNameOrder : public CIndexSortOrder {
public:
    explicit CFoldedNameOrder(BOOL ascending, int field = kTextName) : m_bAscending(ascending), m_nField(field) { }
    std::unique_ptr<CIndexSortOrder> CloneOrder() const override
    {
        return std::make_unique<CFoldedNameOrder>(m_bAscending, m_nField);
    }
    int GetKeyCount() const override { return 1; }
    int GetKeyField(int) const override { return m_nField; }
    BOOL IsKeyAscending(int) const override { return m_bAscending; }
    int CompareKeyValues(int, const CFieldValue* a, const CFieldValue* b, CRecordRegister*, int) const override
    {
        const int rankA = Rank(a), rankB = Rank(b);
        if (rankA || rankB)
            return rankA == rankB ? 0 : (rankA < rankB ? -1 : 1);
        const int c = Folded(a).compare(Folded(b));
        const int sign = c == 0 ? 0 : (c < 0 ? -1 : 1);
        return m_bAscending ? sign : -sign;
    }
    BOOL MakeKeyImage(int, const CFieldValue& value, CRecordRegister*, int, CIndexKeyImage& image) const override
    {
        image.number = 0;
        image.last = BYTE(Rank(&value));
        image.bytes = image.last ? std::string() : Folded(&value);
        return TRUE;
    }

private:
    static std::string Folded(const CFieldValue* value)
    {
        std::string text = static_cast<const CTextFieldValue*>(value)->m_strText.GetString();
        for (char& c : text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    // 0 a name, 1 an empty one, 2 none.
    static int Rank(const CFieldValue* value)
    {
        if (!value || !value->IsSet())
            return 2;
        return static_cast<const CTextFieldValue*>(value)->m_strText.IsEmpty() ? 1 : 0;
    }
    BOOL m_bAscending;
    int m_nField;
};

// The records whose whole number is the one given (1 a male, 2 a female, 0 neither).
class CIntIs : public CIndexCriteria {
public:
    explicit CIntIs(LONG value) : m_nValue(value) { }
    std::unique_ptr<CIndexCriteria> CloneCriteria() const override { return std::make_unique<CIntIs>(m_nValue); }
    int GetConditionCount() const override { return 1; }
    BOOL IsInclusive() const override { return FALSE; }
    BOOL Matches(CRecord& record, int variant) const override { return record.GetIntOr(kIntA, 0, variant) == m_nValue; }
    BOOL GetFieldRange(const CIndexSortOrder&, int, std::unique_ptr<CFieldSortKey>&, std::unique_ptr<CFieldValue>&,
                       std::unique_ptr<CFieldValue>&) const override
    {
        return FALSE;
    }

private:
    LONG m_nValue;
};

constexpr LONG kMale = 1, kFemale = 2, kNeither = 0;

class LentKeyImagesTest : public ::testing::Test {
protected:
    LentKeyImagesTest()
    {
        m_reg.Attach(&m_doc, &Table(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
    }
    ~LentKeyImagesTest() override
    {
        m_doc.ClosePagingFile();
        m_reg.Reset();
    }

    // The list of every record by name, then the males and the females by name (the
    // females in the order given).
    void AddLists(BOOL femalesAscending = TRUE)
    {
        m_all = AddIndex("d-all", CFoldedNameOrder(TRUE), testindex::CEveryRecord());
        m_males = AddIndex("d-males", CFoldedNameOrder(TRUE), CIntIs(kMale));
        m_females = AddIndex("d-females", CFoldedNameOrder(femalesAscending), CIntIs(kFemale));
    }
    CRecordIndex* AddIndex(const char* name, const CIndexSortOrder& order, const CIndexCriteria& criteria)
    {
        auto index = std::make_unique<CRecordIndex>(name, name, &m_reg, order, criteria, TRUE, FALSE, 35);
        CRecordIndex* p = index.get();
        m_reg.AddIndex(std::move(index), 0);
        return p;
    }

    // Gives the record the name (none when null) and the sex; its number.
    static LONG Fill(CRecord& record, const char* name, LONG sex)
    {
        if (name)
            record.SetTextField(kTextName, name);
        record.SetInt(kIntA, sex);
        return record.m_nRecordNumber;
    }
    // A record added outside any change set.
    LONG AddListed(const char* name, LONG sex) { return Fill(*m_reg.AddNewRecord(), name, sex); }
    // A record added as the program adds one (inside the open change set), with notes
    // when given.
    LONG Add(const char* name, LONG sex, const char* notes = nullptr)
    {
        CRecord* added = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
        Fill(*added, name, sex);
        if (notes)
            added->SetTextField(kTextNotes, notes);
        m_reg.ApplyRecordChange(added);
        return added->m_nRecordNumber;
    }
    // Record n stored again with the name (its own when null) and the sex.
    void Store(LONG n, const char* name, LONG sex)
    {
        CRecord* clone = m_reg.BeginRecordChange(n);
        Fill(*clone, name, sex);
        m_reg.StoreRecord(clone);
    }
    // Records 0 to 9 of the change set, their images all lent by the list of every record:
    // males Bella 0, bella 3, Amber 6, "" 8, (none) 9; females Cody 1, BELLA 4, Amber 7;
    // neither: Bella 2, Amber 5.
    void AddTen()
    {
        Add("Bella", kMale);    // 0
        Add("Cody", kFemale);   // 1
        Add("Bella", kNeither); // 2
        Add("bella", kMale);    // 3
        Add("BELLA", kFemale);  // 4
        Add("Amber", kNeither); // 5
        Add("Amber", kMale);    // 6
        Add("Amber", kFemale);  // 7
        Add("", kMale);         // 8
        Add(nullptr, kMale);    // 9
    }

    static std::string Numbers(CRecordIndex& index)
    {
        std::string s;
        for (LONG p = 0; p < index.GetCount(); ++p)
            s += (p ? "," : "") + std::to_string(index.GetAt(p));
        return s;
    }

    CRegisterSet m_doc;
    ScopedTestServices m_services;
    CRecordRegister m_reg;
    CRecordIndex* m_all = nullptr;
    CRecordIndex* m_males = nullptr;
    CRecordIndex* m_females = nullptr;
};

// Read at the end of the change set, in either direction; then read again after more.
TEST_F(LentKeyImagesTest, NotedWithLentImagesTheListsKeepTheOrderOfOneInsertionAfterAnother)
{
    AddLists(FALSE);
    m_doc.BeginChanges(1);
    AddTen();
    EXPECT_EQ(m_males->GetLentCount(), 5) << "no male's name is copied";
    EXPECT_EQ(m_females->GetLentCount(), 3);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Numbers(*m_all), "5,6,7,0,2,3,4,1,8,9");
    EXPECT_EQ(Numbers(*m_males), "6,0,3,8,9");
    // Descending: Cody, Bella, Amber.
    EXPECT_EQ(Numbers(*m_females), "1,4,7");
    EXPECT_EQ(m_males->GetLentCount(), 0);

    m_doc.BeginChanges(2);
    const LONG amber = Add("AMBER", kMale); // 10
    const LONG zed = Add("Zed", kFemale);   // 11
    const LONG blank = Add("", kMale);      // 12
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Numbers(*m_males), "6," + std::to_string(amber) + ",0,3,8," + std::to_string(blank) + ",9");
    EXPECT_EQ(Numbers(*m_females), std::to_string(zed) + ",1,4,7");
}

// A list read in the middle of the change set takes in what was noted so far, whether the
// list of every record took in its own then or not; the rest follows at the end.
TEST_F(LentKeyImagesTest, ListsReadInTheMiddleOfTheChangeSet)
{
    AddListed("Bella", kMale);   // 0
    AddListed("Bella", kFemale); // 1
    AddLists();
    m_doc.BeginChanges(1);
    Add("Amber", kMale);   // 2
    Add("bella", kMale);   // 3
    Add("BELLA", kFemale); // 4
    ASSERT_GT(m_males->GetLentCount(), 0);
    // The males read while the list of every record still waits to take in its own.
    EXPECT_EQ(Numbers(*m_males), "2,0,3");
    Add("Bella", kMale);   // 5
    Add("Amber", kFemale); // 6
    // The list of every record read first, then the females.
    EXPECT_EQ(Numbers(*m_all), "2,6,0,1,3,4,5");
    EXPECT_EQ(Numbers(*m_females), "6,1,4");
    Add("ambeR", kMale); // 7
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Numbers(*m_males), "2,7,0,3,5");
    EXPECT_EQ(Numbers(*m_females), "6,1,4");
}

// Edits before the lists are read: one that keeps every place (the same name in other
// letters), one that moves a male, one that makes a record female, and a removal.
TEST_F(LentKeyImagesTest, RecordsEditedOrRemovedBeforeTheListIsRead)
{
    AddListed("Cody", kMale); // 0
    AddLists();
    m_doc.BeginChanges(1);
    const LONG bella = Add("Bella", kMale);    // 1
    const LONG amber = Add("Amber", kMale);    // 2
    const LONG dusty = Add("Dusty", kNeither); // 3
    Add("bella", kMale);                       // 4
    Store(bella, "BELLA", kMale);
    EXPECT_EQ(m_males->GetNotedCount(), 3) << "an edit that keeps every place leaves them waiting";
    Store(amber, "Zed", kMale);
    Store(dusty, nullptr, kFemale);
    Add("Ash", kMale); // 5
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Numbers(*m_males), "5,1,4,0,2");
    EXPECT_EQ(Numbers(*m_females), "3");
    EXPECT_EQ(Numbers(*m_all), "5,1,4,0,3,2");

    // A male added and made female in one change set.
    m_doc.BeginChanges(2);
    const LONG bea = Add("Bea", kMale); // 6
    Add("Ace", kFemale);                // 7
    Store(bea, nullptr, kFemale);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Numbers(*m_males), "5,1,4,0,2");
    EXPECT_EQ(Numbers(*m_females), "7,6,3");
}

TEST_F(LentKeyImagesTest, ARollbackLeavesTheListsAsTheyWere)
{
    AddListed("Bella", kMale);  // 0
    AddListed("Cody", kFemale); // 1
    AddLists();
    m_doc.BeginChanges(1);
    AddTen();
    ASSERT_GT(m_males->GetLentCount(), 0);
    m_doc.CommitChanges(FALSE, nullptr);
    EXPECT_EQ(Numbers(*m_males), "0");
    EXPECT_EQ(Numbers(*m_females), "1");
    EXPECT_EQ(Numbers(*m_all), "0,1");
}

// The list of every record lets go of its names (as a large commit has it do first) while
// the other lists still wait: they take in their records by the names it had.
TEST_F(LentKeyImagesTest, TheLendingListLetsGoOfItsNamesFirst)
{
    AddLists();
    m_doc.BeginChanges(1);
    AddTen();
    m_all->LetGoOfKeyImages();
    m_males->LetGoOfKeyImages();
    EXPECT_EQ(Numbers(*m_males), "6,0,3,8,9");
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Numbers(*m_females), "7,4,1");
}

// The list of every record goes while the others wait, one of them listing records from
// before: the new ones go in among those by the names they were noted with.
TEST_F(LentKeyImagesTest, TheLendingListGoesFirst)
{
    AddListed("Bella", kFemale); // 0
    AddListed("Cody", kFemale);  // 1
    AddLists();
    m_doc.BeginChanges(1);
    Add("bella", kFemale); // 2
    Add("Ace", kFemale);   // 3
    Add("Bea", kMale);     // 4
    ASSERT_EQ(m_females->GetLentCount(), 2);
    ASSERT_TRUE(m_reg.RemoveIndex("d-all", FALSE));
    m_all = nullptr;
    m_females->LetGoOfKeyImages();
    EXPECT_EQ(Numbers(*m_females), "3,0,2,1");
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Numbers(*m_males), "4");
}

// A list of every record by another field, heard of each record between the list of every
// record by name and the males: the males are noted by the names lent them, never by the
// other list's notes; and the same once the list by name itself is ordered by the notes
// in the middle of the change set, when the males and females note their own names.
TEST_F(LentKeyImagesTest, OnlyTheListThatLendsTheNamesGivesTheMalesTheirImages)
{
    m_all = AddIndex("d-all", CFoldedNameOrder(TRUE), testindex::CEveryRecord());
    CRecordIndex* byNotes = AddIndex("d-notes", CFoldedNameOrder(TRUE, kTextNotes), testindex::CEveryRecord());
    m_males = AddIndex("d-males", CFoldedNameOrder(TRUE), CIntIs(kMale));
    m_females = AddIndex("d-females", CFoldedNameOrder(FALSE), CIntIs(kFemale));
    m_doc.BeginChanges(1);
    Add("Cody", kMale, "a");    // 0
    Add("Bella", kMale, "b");   // 1
    Add("Amber", kFemale, "c"); // 2
    Add("Dusty", kMale, "d");   // 3
    Add("Ash", kFemale, "e");   // 4
    EXPECT_EQ(m_males->GetLentCount(), 3);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Numbers(*m_males), "1,0,3");
    EXPECT_EQ(Numbers(*m_females), "4,2");
    EXPECT_EQ(Numbers(*byNotes), "0,1,2,3,4");

    m_doc.BeginChanges(2);
    Add("Zed", kMale, "f");  // 5
    Add("Abe", kMale, "g");  // 6
    Add("Bo", kFemale, "h"); // 7
    ASSERT_GT(m_males->GetLentCount(), 0);
    m_all->ChangeSortOrder(CFoldedNameOrder(TRUE, kTextNotes), nullptr);
    Add("Al", kMale, "z");   // 8
    Add("Bob", kMale, "y");  // 9
    Add("Cy", kFemale, "x"); // 10
    Add("Ann", kMale, "w");  // 11
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Numbers(*m_males), "6,8,11,1,9,0,3,5");
    EXPECT_EQ(Numbers(*m_females), "10,7,4,2");
    EXPECT_EQ(Numbers(*m_all), "0,1,2,3,4,5,6,7,11,10,9,8");
}

} // namespace

namespace {

// A commit large enough to build the other lists again has the lists let go of their
// names first, the list of every record before those it lends to: the males and females,
// none listed before, list their records by the names lent them, equal names in the order
// they came, after those of the list of every record listed before. A list of every record
// by name that is built again after the commit holds only the record from before until
// then.
TEST_F(LentKeyImagesTest, ALargeCommitListsTheMalesAndFemalesByTheNamesLentThem)
{
    auto rebuilt = std::make_unique<CRecordIndex>("all", "all", &m_reg, CFoldedNameOrder(TRUE),
                                                  testindex::CEveryRecord(), FALSE, FALSE, 35);
    CRecordIndex& all = *rebuilt;
    m_reg.AddIndex(std::move(rebuilt), 0);
    AddListed("Bella", kNeither); // 0
    AddLists();
    m_doc.BeginChanges(1);
    Add("bella", kMale);   // 1
    Add("BELLA", kFemale); // 2
    Add("Bella", kMale);   // 3
    // "Dog 25" (4, male) to "Dog 00" (29, female), males and females by turns.
    for (int k = 0; k < 26; ++k) {
        const std::string name = "Dog " + std::string(25 - k < 10 ? "0" : "") + std::to_string(25 - k);
        Add(name.c_str(), k % 2 ? kFemale : kMale);
    }
    m_doc.CommitChanges(TRUE, nullptr);
    const std::string everyRecord = "0,1,2,3,29,28,27,26,25,24,23,22,21,20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4";
    EXPECT_EQ(Numbers(*m_all), everyRecord);
    EXPECT_EQ(Numbers(all), everyRecord);
    EXPECT_EQ(Numbers(*m_males), "1,3,28,26,24,22,20,18,16,14,12,10,8,6,4");
    EXPECT_EQ(Numbers(*m_females), "2,29,27,25,23,21,19,17,15,13,11,9,7,5");
    EXPECT_FALSE(m_all->KeepsKeyImages());
    EXPECT_FALSE(m_males->KeepsKeyImages());
}

} // namespace
