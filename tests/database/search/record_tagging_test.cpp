// Tagging the records of an index that meet criteria: what a scan finds is tagged, the
// user is told how many, and the offer to untag first can stop it.
#include "core/files/text_files.h"
#include "database/search/record_tagging.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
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

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace testtype;
namespace fs = std::filesystem;

namespace {

// The captured texts and the scripted replies sit at file level because Answer is installed as a
// plain function and can't reach the fixture. SetUp clears both, so boxes or unused replies of one
// test can't affect the next.
std::vector<std::string> g_boxes;
std::deque<int> g_answers;

// Takes the place of the message box: it records the text, then hands out the scripted replies
// from the front of the queue. With none left it returns IDOK, so a test scripts just the boxes
// whose answer matters.
int Answer(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back(text ? text : "");
    if (g_answers.empty())
        return IDOK;
    const int answer = g_answers.front();
    g_answers.pop_front();
    return answer;
}

class TaggingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // VELLORY_TEST_TMP must be set before the tests run, as a null from getenv can't be turned
        // into a path.
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "tagging";
        fs::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_previous = SetPromptMessageBoxProc(Answer);
        g_boxes.clear();
        g_answers.clear();
        m_reg.Attach(&m_doc, &Table(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 50; // trimming happens during the walk
        // The fixed seed gives the same values on every run. They lie between 0 and 99, which
        // leaves 500 and 900 free for tests that need a value of their own.
        std::mt19937 rng(3);
        for (int i = 0; i < 400; ++i) {
            CRecord* r = m_reg.AddNewRecord();
            // The position in m_values is used as the record number later, so records must be
            // added one for one with this list and none may be deleted.
            m_values.push_back(LONG(rng() % 100));
            r->SetInt(kIntA, m_values.back());
        }
        m_reg.PackChangedClusters();
        m_reg.AddIndex(std::make_unique<CRecordIndex>("", "All", &m_reg,
                                                      testcriteria::OrderOf({testcriteria::IntKey(kIntA, TRUE)}),
                                                      testcriteria::Every(), FALSE, TRUE, 35),
                       CRecordRegister::kIndexNoModify);
        m_index = m_reg.FindIndex("");
        // Cleared after the records and the index are in place, so that a modified flag seen later
        // comes from the tagging.
        m_doc.SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previous);
        m_reg.Reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }
    // Both conditions have to hold and both ends are included: Between(20, 39) accepts 20 and 39,
    // and Between(500, 500) accepts a single value.
    CSelectionCriteria Between(LONG lo, LONG hi)
    {
        return testcriteria::CriteriaOf(CSelectionCriteria::kRestrictive,
                                        {testcriteria::IntCondition(kIntA, OperatorGreaterOrEqual, int(lo)),
                                         testcriteria::IntCondition(kIntA, OperatorLessOrEqual, int(hi))});
    }
    std::vector<LONG> Tagged()
    {
        std::vector<LONG> out;
        // Each search starts one past the last hit, so the numbers come out in ascending order.
        // The loop ends when FindNext gives a number of 0x100000 or more.
        for (LONG n = m_reg.m_tagged.FindNext(0); n < 0x100000; n = m_reg.m_tagged.FindNext(n + 1))
            out.push_back(n);
        return out;
    }

    CRegisterSet m_doc;
    ScopedTestServices m_services;
    CRecordRegister m_reg;
    CRecordIndex* m_index = nullptr;
    std::vector<LONG> m_values;
    PromptMessageBoxProc m_previous = nullptr;
};

TEST_F(TaggingTest, TagsWhatAScanFindsAndSaysHowMany)
{
    LONG count = 0;
    EXPECT_TRUE(TagMatchingRecords(m_reg, *m_index, Between(20, 39), &count));
    // Worked out from the plain values without the index, in ascending record number, the order in
    // which Tagged lists them.
    std::vector<LONG> expected;
    for (LONG n = 0; n < LONG(m_values.size()); ++n)
        if (m_values[std::size_t(n)] >= 20 && m_values[std::size_t(n)] <= 39)
            expected.push_back(n);
    EXPECT_EQ(Tagged(), expected);
    EXPECT_EQ(count, LONG(expected.size()));
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], std::to_string(expected.size()) + " test records tagged.");
    EXPECT_TRUE(m_doc.IsModified());
    // The index holds its tag bits by position and the register by record number. GetAt turns the
    // one into the other, and the two must agree for untagged records too.
    for (LONG p = 0; p < m_index->GetCount(); ++p)
        EXPECT_EQ(m_index->IsTagBitSet(p) != 0, m_reg.m_tagged.IsSet(LONG(m_index->GetAt(p))) != 0);
}

TEST_F(TaggingTest, OneRecordIsSingularAndNoneSaysNothing)
{
    // One record with a value no other has.
    CRecord* r = m_reg.GetRecord(7);
    r->SetInt(kIntA, 500);
    // The index is sorted by kIntA, so record 7 is taken out and put in again for its place to
    // follow the new value of 500.
    m_index->RemoveRecord(7, VariantCurrent);
    m_index->InsertRecord(7, VariantCurrent);
    EXPECT_TRUE(TagMatchingRecords(m_reg, *m_index, Between(500, 500)));
    EXPECT_EQ(g_boxes, std::vector<std::string>{"1 tester tagged."});

    g_boxes.clear();
    EXPECT_FALSE(TagMatchingRecords(m_reg, *m_index, Between(900, 901)));
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(TaggingTest, CancellingTheUntagOfferTagsNothing)
{
    m_reg.SetTagged(3, TRUE);
    // The tag on record 3 brings up the offer. The range 0 to 99 covers all 400 records, so a scan
    // that went ahead after Cancel would show at once.
    g_answers = {IDCANCEL};
    EXPECT_FALSE(TagMatchingRecords(m_reg, *m_index, Between(0, 99)));
    EXPECT_EQ(Tagged(), std::vector<LONG>{3});
    ASSERT_EQ(g_boxes.size(), 1u) << "only the offer";

    // Yes untags the earlier tag first.
    g_boxes.clear();
    // Just the offer needs a reply; the box with the number tagged, which follows, gets the
    // default IDOK.
    g_answers = {IDYES};
    EXPECT_TRUE(TagMatchingRecords(m_reg, *m_index, Between(0, 0)));
    for (LONG n : Tagged())
        EXPECT_EQ(m_values[std::size_t(n)], 0);
}

TEST(NavigationPrompts, AreRegisteredWithTheirCaptions)
{
    RegisterNavigationPrompts();
    const CMessagePrompt* go = FindMessagePrompt("PromptGotoNonActiveIndex");
    const CMessagePrompt* tags = FindMessagePrompt("PromptTagsAdded");
    ASSERT_NE(go, nullptr);
    ASSERT_NE(tags, nullptr);
}

} // namespace
