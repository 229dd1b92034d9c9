// The record scope of operations over a set of records: which kind a request becomes, the
// entries offered with their counts, and the records each kind walks through.
#include "records/common/record_scope.h"
#include "store/records/record_bitset.h"
#include "store/records/record_number_array.h"
#include "tests/records/register_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testtype;

namespace {

// Puts six named records in a register and builds an index holding three of them, so that a scope
// over the list and one over the register give different results. Each test builds a CRecordScope
// from an index, a selected record and a requested kind, then compares the kind it settled on, its
// count, its labels or its walk with known values. The kind is settled during construction, so
// tags must be set before the scope is built.
class ScopeTest : public recordtest::RegisterTest {
protected:
    // Six records: Ash, Birch, Cedar, Elm, Fir, Oak; the list shows those after "B" by name.
    void SetUp() override
    {
        // The base attaches m_reg to its set and table, so it has to run before records or indexes
        // are added.
        RegisterTest::SetUp();
        // Added out of name order, so a walk by record number (Oak, Ash, Fir...) cannot pass for
        // one in index order (Ash, Birch, Cedar...).
        for (const char* name : {"Oak", "Ash", "Fir", "Birch", "Elm", "Cedar"})
            m_numbers.push_back(AddNamed(name));
        CSelectionCriteria afterB;
        afterB.AddCondition(testcriteria::TextCondition(kTextName, "B", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
        afterB.AddCondition(testcriteria::TextCondition(kTextName, "C", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
        afterB.AddCondition(testcriteria::TextCondition(kTextName, "E", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
        // Relaxed lets one matching condition suffice. No name begins with B, C and E at once, yet
        // Birch, Cedar and Elm each meet one condition, which gives the three rows asserted below.
        afterB.m_nMode = CSelectionCriteria::kRelaxed;
        m_reg.AddIndex(std::make_unique<CRecordIndex>("bce", "B & C & E", &m_reg,
                                                      testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                      afterB, FALSE, FALSE, -1),
                       0);
        m_index = m_reg.GetIndex("bce");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a wrong
        // list.
        ASSERT_EQ(m_index->GetCount(), 3);
    }

    // The direction is given to First alone; Next continues from the position the scope keeps.
    // Every walk therefore starts over with First, and one scope can be walked repeatedly.
    std::vector<std::string> Walk(CRecordScope& scope, BOOL backwards = FALSE)
    {
        std::vector<std::string> names;
        for (LONG n = scope.First(backwards); n != CRecordScope::kNoRecord; n = scope.Next()) {
            names.push_back(m_reg.GetRecord(n)->GetFieldText(kTextName).GetString());
            // Ends a walk that never reaches kNoRecord after 101 names, so the comparison fails
            // instead of the test hanging.
            if (names.size() > 100)
                break;
        }
        return names;
    }

    // Adds to the tags already set and clears none. A name that matches no record changes nothing.
    void Tag(const char* name)
    {
        for (LONG n : m_numbers)
            if (m_reg.GetRecord(n)->GetFieldText(kTextName) == name)
                m_reg.SetTagged(n, TRUE);
    }

    // Record numbers in the order of adding: 0 Oak, 1 Ash, 2 Fir, 3 Birch, 4 Elm, 5 Cedar.
    std::vector<LONG> m_numbers;
    // Borrowed: ownership went to the register with the unique_ptr.
    CRecordIndex* m_index = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ScopeTest, EveryKindCountsAndWalksItsRecords)
{
    Tag("Cedar"); // listed
    Tag("Oak");   // not listed
    const LONG birch = m_numbers[3];
    struct Case {
        int kind;
        LONG count;
        Names forwards;
        Names backwards;
    };
    const Case cases[] = {
        {CRecordScope::kCurrent, 1, {"Birch"}, {"Birch"}},
        {CRecordScope::kTaggedInIndex, 1, {"Cedar"}, {"Cedar"}},
        {CRecordScope::kAllInIndex, 3, {"Birch", "Cedar", "Elm"}, {"Elm", "Cedar", "Birch"}},
        // Kinds of the register walk by record number and ignore the direction.
        {CRecordScope::kTaggedInRegister, 2, {"Oak", "Cedar"}, {"Oak", "Cedar"}},
        {CRecordScope::kAllInRegister, 6, {"Oak", "Ash", "Fir", "Birch", "Elm", "Cedar"},
         {"Oak", "Ash", "Fir", "Birch", "Elm", "Cedar"}},
    };
    for (const Case& c : cases) {
        CRecordScope scope(m_index, birch, c.kind);
        // With a tag both inside and outside the list, no requested kind has to fall back, so each
        // must be kept as given.
        EXPECT_EQ(scope.m_nKind, c.kind);
        EXPECT_EQ(scope.GetCount(), c.count) << c.kind;
        EXPECT_EQ(Walk(scope), c.forwards) << c.kind;
        EXPECT_EQ(Walk(scope, TRUE), c.backwards) << c.kind;
    }

    CRecordBitset set;
    // Elm is set before Ash, but a bitset keeps no order of insertion: the walk gives Ash first,
    // as its record number is lower.
    set.Set(m_numbers[4]);
    set.Set(m_numbers[1]);
    CRecordScope ofSet(&set);
    // This constructor receives only the set, so the register is supplied separately.
    ofSet.m_pRegister = &m_reg;
    EXPECT_EQ(ofSet.GetCount(), 2);
    EXPECT_EQ(Walk(ofSet), (Names{"Ash", "Elm"}));

    CRecordNumberArray array;
    // Cedar goes in before Oak although its record number is higher, which shows that an array is
    // walked in its own order.
    array.Add(DWORD(m_numbers[5]));
    array.Add(DWORD(m_numbers[0]));
    CRecordScope ofArray(&m_reg, &array);
    EXPECT_EQ(ofArray.GetCount(), 2);
    EXPECT_EQ(Walk(ofArray), (Names{"Cedar", "Oak"}));

    // Without a selected record the scope of the current record still counts one, and
    // walks none.
    CRecordScope none(m_index, CRecordScope::kNoRecord, CRecordScope::kCurrent);
    EXPECT_EQ(none.GetCount(), 1);
    EXPECT_EQ(none.First(), CRecordScope::kNoRecord);
}

TEST_F(ScopeTest, RequestedKindsBecomeWhatTheTagsAllow)
{
    // Birch stays selected and untagged throughout. Tags accumulate from step to step, so the
    // order of the blocks matters.
    const LONG birch = m_numbers[3];
    EXPECT_EQ(CRecordScope(m_index, birch, CRecordScope::kDefault).m_nKind, CRecordScope::kCurrent);
    // No tag anywhere: the tagged kinds fall back to the current record, automatic to the list.
    EXPECT_EQ(CRecordScope(m_index, birch, CRecordScope::kTaggedInIndex).m_nKind, CRecordScope::kCurrent);
    EXPECT_EQ(CRecordScope(m_index, birch, CRecordScope::kTaggedInRegister).m_nKind, CRecordScope::kCurrent);
    EXPECT_EQ(CRecordScope(m_index, birch, CRecordScope::kAutomatic).m_nKind, CRecordScope::kAllInIndex);
    // A tag outside the list: automatic takes the register's tagged records.
    Tag("Oak");
    EXPECT_EQ(CRecordScope(m_index, birch, CRecordScope::kAutomatic).m_nKind, CRecordScope::kTaggedInRegister);
    EXPECT_EQ(CRecordScope(m_index, birch, CRecordScope::kTaggedInIndex).m_nKind, CRecordScope::kCurrent);
    // A tag in the list: automatic takes the tagged records listed.
    Tag("Elm");
    // Oak is still tagged, so this also shows that listed tags take precedence over those
    // elsewhere in the register.
    EXPECT_EQ(CRecordScope(m_index, birch, CRecordScope::kAutomatic).m_nKind, CRecordScope::kTaggedInIndex);
}

TEST_F(ScopeTest, AnEmptyListMakesTheAutomaticChoiceTheWholeRegister)
{
    CSelectionCriteria nothing; // restrictive without conditions takes nothing
    m_reg.AddIndex(std::make_unique<CRecordIndex>("none", "None", &m_reg,
                                                  testcriteria::OrderOf({testcriteria::TextKey(kTextName)}), nothing,
                                                  FALSE, FALSE, -1),
                   0);
    CRecordIndex* empty = m_reg.GetIndex("none");
    ASSERT_EQ(empty->GetCount(), 0);
    EXPECT_EQ(CRecordScope(empty, CRecordScope::kNoRecord, CRecordScope::kAutomatic).m_nKind,
              CRecordScope::kAllInRegister);
}

TEST_F(ScopeTest, TheChoicesNameTheRecordsWithTheirCounts)
{
    const LONG birch = m_numbers[3];
    CRecordScope plain(m_index, birch, CRecordScope::kAutomatic);
    plain.AddChoices();
    ASSERT_EQ(plain.m_labels.GetSize(), 3) << "without tags: the record, the list and the database";
    // The index is titled "B & C & E"; the label doubles each ampersand, since Windows controls
    // take a single one as the mark of a mnemonic.
    EXPECT_EQ(std::string(plain.m_labels[1].GetString()), "All test records currently listed (in the index 'B && C && E' - 3)");
    EXPECT_EQ(std::string(plain.m_labels[2].GetString()), "All test records in the current database (6)");
    // Runs parallel to m_labels: entry i is the kind that label i stands for. The missing 3 and 5
    // are the tagged kinds, which appear once tags exist.
    EXPECT_EQ(plain.m_labelKinds, (std::vector<int>{2, 4, 6}));

    // One tag in the list and one outside make the two tagged counts differ, 1 and 2.
    Tag("Cedar");
    Tag("Oak");
    CRecordScope tagged(m_index, birch, CRecordScope::kAutomatic);
    tagged.AddChoices();
    ASSERT_EQ(tagged.m_labels.GetSize(), 5);
    // Compares just the first 35 characters, the length of the expected text.
    EXPECT_EQ(std::string(tagged.m_labels[0].Left(35).GetString()), "The currently selected tester, only");
    EXPECT_EQ(std::string(tagged.m_labels[1].GetString()),
              "Tagged test records currently listed (in the index 'B && C && E') (1)");
    EXPECT_EQ(std::string(tagged.m_labels[3].GetString()), "Tagged test records in the current database (2)");
    EXPECT_EQ(tagged.m_labelKinds, (std::vector<int>{2, 3, 4, 5, 6}));
}

} // namespace
