// The database document's side of the navigation history: the record store's notices of
// removed records reach it, and a new database starts without points.
#include "database/database_doc.h"
#include "database/navigation_history.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseDocNavigation, RemovedRecordsLeaveTheHistoryAndFreeContentsEmptiesIt)
{
    CDatabaseDoc doc;
    CNavigationHistory& history = doc.m_navigation;
    history.PushPoint(CRecordHistoryElement(0, "", 1));
    history.PushPoint(CRecordHistoryElement(1, "subset", 2));
    history.PushPoint(CRecordHistoryElement(1, "", 3));
    history.PushPoint(CRecordHistoryElement(0, "", 4));
    CRegisterSet& store = doc;
    store.ForgetNavigationPoints(0, 4);
    EXPECT_EQ(history.m_points.size(), 3u);
    store.ForgetSubsetNavigationPoints(1);
    EXPECT_EQ(history.m_points.size(), 2u);
    store.ForgetRegisterNavigationPoints(1);
    ASSERT_EQ(history.m_points.size(), 1u);
    EXPECT_EQ(history.m_points[0].m_nRecord, 1);
    EXPECT_EQ(history.m_nCursor, 1);

    history.m_current = CRecordHistoryElement(0, "", 9);
    doc.FreeContents();
    EXPECT_TRUE(history.m_points.empty());
    EXPECT_EQ(history.m_nCursor, 0);
    EXPECT_EQ(history.m_current.m_nRegister, -1);
}

} // namespace
