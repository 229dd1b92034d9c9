// Tags and the trimming of unpacked records.
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testtype;

namespace {

std::vector<std::string> g_messages;
// SetUp empties g_messages but leaves this at whatever the last test chose, so a test that expects
// a prompt sets its answer first.
int g_answer = IDNO;

int CaptureMessage(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    // A null text is kept as "", since a std::string must not be built from a null pointer.
    g_messages.push_back(text ? text : "");
    return g_answer;
}

class TagsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousProc = SetPromptMessageBoxProc(CaptureMessage);
        g_messages.clear();
        m_reg.Attach(&m_doc, &Table(), m_doc.AddRegister(&m_reg));
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previousProc);
        m_reg.Reset();
    }
    // count records, packed, then every one unpacked again: clean record objects.
    void Unpacked(LONG count)
    {
        // The register is new, so numbers run from 0 and each record's kIntA equals its own
        // number; a later reread can be checked against that.
        for (LONG n = 0; n < count; ++n)
            m_reg.AddNewRecord()->SetInt(kIntA, n);
        m_reg.PackChangedClusters();
        for (LONG n = 0; n < count; ++n)
            m_reg.GetRecord(n);
    }

    // Members are destroyed in reverse order, so the services outlive both the register set and
    // the register.
    ScopedTestServices m_services;
    CRegisterSet m_doc;
    CRecordRegister m_reg;
    PromptMessageBoxProc m_previousProc = nullptr;
};

TEST_F(TagsTest, TaggingCountsOnceAndTagAllFollowsTheAllocationMap)
{
    for (int i = 0; i < 5; ++i)
        m_reg.AddNewRecord();
    m_reg.SetTagged(2, TRUE);
    m_reg.SetTagged(2, TRUE);
    EXPECT_EQ(m_reg.m_tagged.GetCount(), 1);
    // Record 3 was never tagged, so untagging it must not take 1 off the count.
    m_reg.SetTagged(3, FALSE);
    EXPECT_EQ(m_reg.m_tagged.GetCount(), 1);
    m_reg.TagAll(TRUE);
    EXPECT_EQ(m_reg.m_tagged.GetCount(), 5);
    m_reg.TagAll(FALSE);
    EXPECT_EQ(m_reg.m_tagged.GetCount(), 0);
    m_reg.SetTagged(4, TRUE);
    EXPECT_EQ(m_reg.m_tagged.GetCount(), 1) << "counted from 0 after untagging all";
    // Of records 0 to 4 only 4 is tagged, so inverting tags 0 to 3 and clears 4.
    m_reg.InvertTags();
    EXPECT_EQ(m_reg.m_tagged.GetCount(), 4);
    EXPECT_FALSE(m_reg.m_tagged.IsSet(4));
    EXPECT_STREQ(m_reg.FormatTaggedCount(), "There are already 4 tagged test records");
}

TEST_F(TagsTest, OfferUntagAllAsksOnlyWhenSomethingIsTagged)
{
    for (int i = 0; i < 3; ++i)
        m_reg.AddNewRecord();
    EXPECT_TRUE(m_reg.OfferUntagAll());
    EXPECT_TRUE(g_messages.empty());
    m_reg.SetTagged(1, TRUE);
    // The result tells whether the caller may go on, not whether tags were removed: Cancel gives
    // FALSE, No gives TRUE with the tag kept, Yes gives TRUE with the tag gone.
    g_answer = IDCANCEL;
    EXPECT_FALSE(m_reg.OfferUntagAll());
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0],
              "There is already 1 tagged tester.\n\nDo you want to untag the previously tagged tester first?");
    g_answer = IDNO;
    EXPECT_TRUE(m_reg.OfferUntagAll());
    EXPECT_EQ(m_reg.m_tagged.GetCount(), 1);
    g_answer = IDYES;
    EXPECT_TRUE(m_reg.OfferUntagAll());
    EXPECT_EQ(m_reg.m_tagged.GetCount(), 0);
}

TEST_F(TagsTest, TrimmingKeepsBetweenTheMarks)
{
    m_reg.m_nHighWater = 1000;
    m_reg.m_nLowWater = 500;
    Unpacked(1000);
    EXPECT_EQ(m_reg.m_nUnpacked, 1000);
    m_reg.TrimLoadedRecords(FALSE);
    EXPECT_EQ(m_reg.m_nUnpacked, 1000) << "at the high-water mark nothing is trimmed";
    // This record, number 1000, comes after the packing in Unpacked, so it is the one changed
    // record among 1000 clean ones. It also lifts the count to 1001, one past the mark, which
    // starts the trimming.
    m_reg.AddNewRecord();
    EXPECT_EQ(m_reg.m_nUnpacked, 1001);
    m_reg.TrimLoadedRecords(FALSE);
    EXPECT_LE(m_reg.m_nUnpacked, 500);
    EXPECT_TRUE(m_reg.PeekRecord(1000)) << "the changed record keeps its object";
    EXPECT_EQ(m_reg.GetRecord(10)->GetIntOr(kIntA, -1), 10) << "unpacked again on demand";
}

TEST_F(TagsTest, ChangedRecordsArePackedOnlyWhenDroppingCleanOnesIsNotEnough)
{
    m_reg.m_nHighWater = 40;
    m_reg.m_nLowWater = 20;
    // Nothing is packed here, so all 64 records are changed and there is no clean one to drop.
    // Getting from 64 to 20 is possible only by packing changed records first.
    for (LONG n = 0; n < 64; ++n)
        m_reg.AddNewRecord()->SetInt(kIntA, n * 2);
    EXPECT_EQ(m_reg.m_nUnpacked, 64);
    m_reg.TrimLoadedRecords(FALSE);
    EXPECT_LE(m_reg.m_nUnpacked, 20);
    EXPECT_EQ(m_reg.GetRecord(5)->GetIntOr(kIntA, -1), 10) << "packed, not lost";
    EXPECT_EQ(m_reg.GetRecord(63)->GetIntOr(kIntA, -1), 126);
}

TEST_F(TagsTest, TrimmingWaitsForTheEndOfATransactionUnlessForced)
{
    m_reg.m_nHighWater = 10;
    m_reg.m_nLowWater = 5;
    Unpacked(40);
    m_doc.BeginChanges(1);
    m_reg.TrimLoadedRecords(FALSE);
    EXPECT_EQ(m_reg.m_nUnpacked, 40);
    // Forcing trims inside the open transaction: the same 40 records that FALSE left alone go down
    // to 5 or fewer.
    m_reg.TrimLoadedRecords(TRUE);
    EXPECT_LE(m_reg.m_nUnpacked, 5);
    m_doc.CommitChanges(FALSE, nullptr);
}

} // namespace
