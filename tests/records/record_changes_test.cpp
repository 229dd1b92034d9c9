// Adding and updating records from a list: a record the active index takes becomes its
// remembered record; one it does not take brings the not-in-index message and the list
// stays where it was.
#include "records/listview/record_changes.h"
#include "store/registers/register_set.h"
#include "tests/records/register_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testtype;

namespace {

// Each entry is the box's key, a bar and its text, so one comparison checks both.
std::vector<std::string> g_boxes;

int Capture(const char* text, const char*, UINT, UINT, UINT, UINT, const char* key)
{
    // A null key or text becomes an empty string; a box without a key is kept as "|" followed by
    // its text.
    g_boxes.push_back(std::string(key ? key : "") + "|" + (text ? text : ""));
    return IDOK;
}

class ChangesTest : public recordtest::RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        SetPromptMessageBoxProc(Capture);
        g_boxes.clear();
        AddNamed("Alder");
        AddNamed("Birch");
        // Matches names beginning with "a" in either case. Of the two records added above only
        // Alder qualifies, so the index starts with a single entry at position 0.
        CSelectionCriteria startsA;
        startsA.AddCondition(
            testcriteria::TextCondition(kTextName, "a", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
        m_reg.AddIndex(std::make_unique<CRecordIndex>("a", "Names with A", &m_reg,
                                                      testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                      startsA, FALSE, FALSE, -1),
                       0);
        // The register owns the index; this pointer is only borrowed for the tests.
        m_index = m_reg.GetIndex("a");
        // Stands in for the person at the entry dialog: it types m_typed, reports a change and
        // answers with m_answer. Both members are read when the entry runs, so a test sets them
        // just before.
        m_script.user = [this](CRecord& record, BOOL& changed) {
            record.SetTextField(kTextName, m_typed.c_str());
            changed = TRUE;
            return m_answer;
        };
        g_pEntryScript = &m_script;
    }
    void TearDown() override
    {
        // The script is a member of this fixture and its lambda holds this, so the global pointer
        // must be cleared before the fixture goes.
        g_pEntryScript = nullptr;
        RegisterTest::TearDown();
    }

    // Returns the new record's number, or 0x100000 when the entry was cancelled.
    LONG Add(const char* typed, const CRecord* copy = nullptr)
    {
        m_typed = typed;
        // The call may hand back a redraw guard through this pointer, and the caller must delete
        // it. Starting from null keeps the delete harmless when none was made.
        CDeferRedraw* guard = nullptr;
        const LONG n = AddRecordFromList(m_reg, m_index, copy, ENTRY_QUICK, nullptr, &guard);
        delete guard;
        return n;
    }

    EntryScript m_script;
    std::string m_typed;
    // 1 accepts the entry and 0 cancels it.
    int m_answer = 1;
    CRecordIndex* m_index = nullptr;
};

TEST_F(ChangesTest, ARecordOutsideTheActiveIndexAsksTheNotInIndexQuestion)
{
    const LONG alder = LONG(m_index->GetAt(0));
    // Gives the index a known remembered record, so that the check after adding Bramble can tell
    // an unmoved list from one that was never positioned.
    m_index->SavePosition(alder);

    const LONG bramble = Add("Bramble");
    ASSERT_NE(bramble, 0x100000);
    EXPECT_TRUE(m_reg.IsAllocated(bramble)) << "the record is kept all the same";
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "AddOrUpdateRecordNotInIndex|This tester does not meet the inclusion criteria for the "
                          "active index('Names with A').\n\nTo see this tester in the list, you will need to switch "
                          "to a different index.");
    EXPECT_EQ(m_index->LoadPosition(), alder) << "the list stays where it was";
    EXPECT_EQ(m_script.titles.back(), "New Tester");

    const LONG ash = Add("Ash");
    // The count is still 1 from Bramble, as g_boxes is not cleared between the two additions.
    EXPECT_EQ(g_boxes.size(), 1u) << "a record the index takes asks nothing";
    EXPECT_EQ(m_index->LoadPosition(), ash) << "the list moves to it";
    EXPECT_GE(m_index->FindRecordPosition(ash, VariantCurrent), 0);
}

TEST_F(ChangesTest, DuplicatesAndUpdatesTellTheirOwnWay)
{
    const LONG alder = LONG(m_index->GetAt(0));
    // The typed name replaces the copied one and still begins with A, so the index takes the
    // duplicate and no box appears.
    const LONG copy = Add("Alder II", m_reg.GetRecord(alder));
    EXPECT_EQ(m_script.titles.back(), "New Tester (based on Alder)");
    EXPECT_EQ(m_index->LoadPosition(), copy);

    // Renaming the duplicate from "Alder II" to "Zelkova" takes it out of an index it was in,
    // which brings a different wording from that for a new record.
    m_typed = "Zelkova";
    CDeferRedraw* guard = nullptr;
    EXPECT_TRUE(UpdateRecordFromList(m_reg, m_index, copy, 0, nullptr, &guard));
    delete guard;
    ASSERT_EQ(g_boxes.size(), 1u);
    // rfind with position 0 matches only at the very start, so this compares the beginning of the
    // message and leaves its ending open.
    EXPECT_EQ(g_boxes[0].rfind("AddOrUpdateRecordNotInIndex|Following the changes you have made, this tester no "
                               "longer meets the inclusion criteria for the active index('Names with A').",
                               0),
              0u)
        << g_boxes[0];

    // A cancelled entry adds nothing and asks nothing.
    m_answer = 0;
    // Counted after the earlier additions, so the comparison shows only what the cancelled entry
    // did.
    const LONG before = m_reg.m_allocated.GetCount();
    EXPECT_EQ(Add("Aspen"), 0x100000);
    EXPECT_EQ(m_reg.m_allocated.GetCount(), before);
    EXPECT_EQ(g_boxes.size(), 1u);
}

} // namespace
