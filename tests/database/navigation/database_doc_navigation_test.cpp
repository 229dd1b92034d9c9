// The database document's side of the navigation history: the record store's notices of
// removed records reach it, a new or opened database starts without points, and a record's
// Go To command is greyed while the document cannot show records in their lists.
#include "database/document/database_doc.h"
#include "database/navigation/navigation_history.h"
#include "platform/menus/menu.h"
#include "store/registers/context_command_table.h"
#include "tests/database/document/database_doc_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace doctest;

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

class CEnableUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        enabled = on != FALSE;
        m_bEnableChanged = TRUE;
    }
    bool enabled = true;
};

class DocNavigation : public DocumentTest { };

// Through the real document: the record store's deletion tells the history, and a new
// database and an opened one start with none.
TEST_F(DocNavigation, DeletedRecordsLeaveTheHistoryAndNewAndOpenEmptyIt)
{
    CTestDatabaseDoc doc;
    doc.OnNewDocument();
    for (int i = 0; i < 3; ++i)
        doc.m_first.AddNewRecord();
    CNavigationHistory& history = doc.m_navigation;
    history.PushPoint(CRecordHistoryElement(0, "", 0));
    history.PushPoint(CRecordHistoryElement(0, "", 1));
    history.PushPoint(CRecordHistoryElement(1, "", 1));
    history.PushPoint(CRecordHistoryElement(0, "", 2));
    ASSERT_EQ(doc.m_first.DeleteRecordByNumber(1, CRecord::kNoRecord), 1);
    ASSERT_EQ(history.m_points.size(), 3u);
    EXPECT_EQ(history.m_points[1].m_nRegister, 1) << "the other register's record 1 stays";
    EXPECT_EQ(history.m_nCursor, 3);

    ASSERT_TRUE(doc.OnSaveDocument(Path("nav.vdb").c_str()));
    EXPECT_EQ(history.m_points.size(), 3u) << "a save keeps the history";
    ASSERT_TRUE(doc.OnOpenDocument(Path("nav.vdb").c_str()));
    EXPECT_TRUE(history.m_points.empty());
    EXPECT_EQ(history.m_nCursor, 0);

    history.PushPoint(CRecordHistoryElement(0, "", 0));
    doc.OnNewDocument();
    EXPECT_TRUE(history.m_points.empty());
}

// The database document shows records in their lists, so a record's Go To command is
// offered with Tag and Update (Update when the type has an entry window); without a list
// for the register, going there does nothing.
TEST_F(DocNavigation, ARecordsGoToCommandIsOfferedAndNeedsAList)
{
    CTestDatabaseDoc doc;
    doc.OnNewDocument();
    CRecord* record = doc.m_first.AddNewRecord();
    ASSERT_NE(record, nullptr);
    // Update opens the record's entry window: offered only while the type has one.
    testtype::EntryScript script;
    script.user = [](CRecord&, BOOL&) { return 0; };
    struct Case {
        UINT command;
        bool withoutEntryWindow;
    };
    for (const Case c : {Case{kCmdGoToRecord, true}, Case{kCmdTagRecord, true}, Case{kCmdUpdateRecord, false}})
        for (const bool entryWindow : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.command << (entryWindow ? " with" : " without") << " an entry window");
            testtype::g_pEntryScript = entryWindow ? &script : nullptr;
            CEnableUI ui;
            ui.m_nID = c.command;
            EXPECT_TRUE(record->OnCmdMsg(c.command, CN_UPDATE_COMMAND_UI, &ui, nullptr));
            EXPECT_TRUE(ui.m_bEnableChanged);
            EXPECT_EQ(bool(ui.enabled), entryWindow || c.withoutEntryWindow);
        }
    testtype::g_pEntryScript = nullptr;

    CContextCommandTable table;
    const UINT goTo = table.AddRelatedRecordsEntry(kCmdGoToRecord, 0, record->m_nRecordNumber);
    EXPECT_GE(goTo, CContextCommandTable::kFirstId) << "never an id a fixed command uses";
    CEnableUI ui;
    ui.m_nID = goTo;
    EXPECT_TRUE(table.RouteCommand(&doc, goTo, &ui));
    EXPECT_TRUE(ui.enabled);

    EXPECT_EQ(doc.FindListView(&doc.m_first), nullptr);
    EXPECT_EQ(doc.GetActiveRegisterIndex(), -1);
    EXPECT_FALSE(doc.GoToRecordInList(doc.m_first, nullptr, record->m_nRecordNumber));
    EXPECT_FALSE(doc.ShowRegisterView(0));
    EXPECT_FALSE(doc.ShowRegisterView(5));
}

} // namespace
