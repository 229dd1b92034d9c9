// The record list view over a database document of the tests' record type: the index box,
// the quick search, the counts, the enabling levels of the record commands, the Record
// menu rebuilt with its dynamic ids, deleting the current record, and going to records
// through the document.
#include "database/database_doc.h"
#include "platform/menus/menu.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"
#include "records/listview/record_list_commands.h"
#include "records/listview/record_list_view.h"
#include "tests/records/register_fixture.h"
#include "ui/windows/tab_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace testtype;

namespace {

std::vector<std::string> g_boxes;
int g_answer = IDYES;

int Capture(const char* text, const char*, UINT, UINT, UINT, UINT, const char* key)
{
    g_boxes.push_back(std::string(key ? key : "") + "|" + (text ? text : ""));
    return g_answer;
}

class CListDoc : public CDatabaseDoc {
public:
    CListDoc() { AttachRegister(m_reg, Table()); }
    ~CListDoc() override { ClosePagingFile(); }
    CRecordRegister m_reg;
};

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "listview";
        std::filesystem::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        m_previousProc = SetPromptMessageBoxProc(Capture);
        g_boxes.clear();
        g_answer = IDYES;
        m_doc = std::make_unique<CListDoc>();
        CRecordRegister& reg = m_doc->m_reg;
        reg.m_nHighWater = 200000;
        for (const char* name : {"Oak", "Ash", "Fir", "Birch", "Elm", "Cedar", "Bramble", "Alder"}) {
            CRecord* r = reg.AddNewRecord();
            r->SetTextField(kTextName, name);
        }
        reg.AddIndex(std::make_unique<CRecordIndex>("", "All by Name", &reg,
                                                    testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                    testcriteria::Every(), FALSE, FALSE, -1),
                     CRecordRegister::kIndexNoModify);
        CSelectionCriteria startsB;
        startsB.AddCondition(
            testcriteria::TextCondition(kTextName, "b", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
        reg.AddIndex(std::make_unique<CRecordIndex>("b", "Names with B", &reg,
                                                    testcriteria::OrderOf({testcriteria::TextKey(kTextName, FALSE)}),
                                                    startsB, FALSE, FALSE, -1),
                     CRecordRegister::kIndexNoModify);
        reg.AddIndex(std::make_unique<CRecordIndex>("subset", "Search Results", &reg,
                                                    testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                    testcriteria::Every(), FALSE, FALSE, -1),
                     CRecordRegister::kIndexNoModify);
        for (auto& index : reg.m_indexes)
            MakeColumnDefList(index->m_columns, {kTextName, kIntA});
        ASSERT_TRUE(m_parent.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr));
        m_container.m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_container.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &m_parent, 100));
        CCreateContext context;
        context.m_pCurrentDoc = m_doc.get();
        CTabPage* page = m_container.AddPage(0, "Test records", RUNTIME_CLASS(CRecordListView), &context);
        ASSERT_NE(page, nullptr);
        m_view = dynamic_cast<CRecordListView*>(page->m_pWnd);
        ASSERT_NE(m_view, nullptr);
        m_view->SetListRegister(&reg);
        m_view->OnInitialUpdate();
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        m_doc.reset();
        SetPromptMessageBoxProc(m_previousProc);
        unsetenv("TEMP");
    }

    CRecordRegister& Reg() { return m_doc->m_reg; }
    std::string NameAt(int row)
    {
        CRecordIndex* index = m_view->GetActiveIndex();
        return Reg().GetRecord(LONG(index->GetAt(row)))->GetFieldText(kTextName).GetString();
    }
    std::string Selected()
    {
        const LONG n = m_view->GetSelectedRecord();
        return n == CRecordListView::kNoRecord ? "" : Reg().GetRecord(n)->GetFieldText(kTextName).GetString();
    }
    void ChooseIndex(const char* description)
    {
        const int at = m_view->m_indexBox.FindStringExact(-1, description);
        ASSERT_GE(at, 0) << description;
        m_view->m_indexBox.SetCurSel(at);
        m_view->SendMessage(WM_COMMAND, MAKEWPARAM(CRecordListView::IDC_INDEX_BOX, CBN_SELCHANGE),
                            LPARAM(m_view->m_indexBox.GetSafeHwnd()));
    }
    void Type(const char* text)
    {
        m_view->m_quickSearch.SetWindowText(text);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    std::unique_ptr<CListDoc> m_doc;
    CWnd m_parent;
    CTabContainerWnd m_container;
    CRecordListView* m_view = nullptr;
    PromptMessageBoxProc m_previousProc = nullptr;
    testtype::ScopedTestServices m_services;
};

TEST_F(ListViewTest, TheIndexBoxOffersTheIndexesAndSwitchesOrderAndFilter)
{
    ASSERT_TRUE(m_view->HasListWindow());
    EXPECT_EQ(m_view->m_indexBox.GetCount(), 3);
    EXPECT_EQ(std::string(m_view->m_strActiveIndex.GetString()), "");
    EXPECT_EQ(m_view->m_list.GetItemCount(), 8);
    EXPECT_EQ(NameAt(0), "Alder");
    EXPECT_EQ(NameAt(7), "Oak");
    EXPECT_EQ(std::string(m_view->m_strCounts.GetString()), " 8 test records");

    ChooseIndex("Names with B");
    EXPECT_EQ(std::string(m_view->m_strActiveIndex.GetString()), "b");
    EXPECT_EQ(std::string(Reg().GetActiveIndexName().GetString()), "b") << "the choice is kept for the database";
    EXPECT_EQ(m_view->m_list.GetItemCount(), 2);
    EXPECT_EQ(NameAt(0), "Bramble") << "descending";
    EXPECT_EQ(std::string(m_view->m_strCounts.GetString()), " 2/8 test records");
    EXPECT_EQ(std::string(m_view->GetChosenIndexName().GetString()), "b");
}

TEST_F(ListViewTest, QuickSearchJumpsToTheFirstMatchOrBeeps)
{
    Type("b");
    EXPECT_EQ(Selected(), "Birch");
    Type("bR");
    EXPECT_EQ(Selected(), "Bramble");
    Type("brx");
    EXPECT_EQ(Selected(), "Bramble") << "no match: the list stays";
    Type("E");
    EXPECT_EQ(Selected(), "Elm");
    EXPECT_EQ(m_view->m_list.GetCurrent(), 5) << "Alder, Ash, Birch, Bramble, Cedar, Elm";
}

TEST_F(ListViewTest, CommandsAreEnabledByTheirLevels)
{
    struct Case {
        UINT id;
        bool withRow;
        bool emptyList;
        bool inSubset;
    };
    const Case cases[] = {
        {ID_RECORD_ADD, true, true, true},          {ID_RECORD_QUICK_ADD, true, true, true},
        {ID_RECORD_ADVANCED_ADD, true, true, true}, {ID_RECORD_DUPLICATE, true, false, true},
        {ID_RECORD_UPDATE, true, false, true},      {ID_RECORD_QUICK_UPDATE, true, false, true},
        {ID_RECORD_UPDATE_NOTES, true, false, true}, {ID_RECORD_UPDATE_USER_FIELDS, true, false, true},
        {ID_RECORD_DELETE, true, false, true},      {ID_RECORD_DELETE_MANY, true, false, true},
        {ID_RECORD_ADVANCED_DUPLICATE, true, false, true},
    };
    const auto enabled = [this](UINT id) { return MakeRecordListCommand(m_view, id)->IsEnabled() != FALSE; };
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.withRow) << c.id << " with a current row";

    // The search results: the row commands stay; the levels outside it refuse.
    ChooseIndex("Search Results");
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.inSubset) << c.id << " in the search results";
    struct RowOutside : CListRowOutsideSubsetCommand {
        using CListRowOutsideSubsetCommand::CListRowOutsideSubsetCommand;
        void Execute() override {}
    } rowOutside(m_view, ID_RECORD_UPDATE);
    struct Outside : CListOutsideSubsetCommand {
        using CListOutsideSubsetCommand::CListOutsideSubsetCommand;
        void Execute() override {}
    } outside(m_view, ID_RECORD_ADD);
    EXPECT_FALSE(rowOutside.IsEnabled());
    EXPECT_FALSE(outside.IsEnabled());
    ChooseIndex("All by Name");
    EXPECT_TRUE(rowOutside.IsEnabled());
    EXPECT_TRUE(outside.IsEnabled());

    // An empty list: only adding.
    CSelectionCriteria nothing;
    Reg().GetIndex("b")->Redefine(testcriteria::OrderOf({testcriteria::TextKey(kTextName)}), nothing, nullptr);
    ChooseIndex("Names with B");
    ASSERT_EQ(m_view->GetCurrentRow(), -1);
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.emptyList) << c.id << " in an empty list";
    EXPECT_FALSE(rowOutside.IsEnabled());
    EXPECT_TRUE(outside.IsEnabled());
}

TEST_F(ListViewTest, TheRecordMenuIsRebuiltWithFreshDynamicIdsEachTimeItOpens)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_RECORD_ADD, "&Add Record...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_RECORD_UPDATE, "&Update Record...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 55001, "stale entry of the last opening");
    CMenu advanced;
    advanced.CreatePopupMenu();
    advanced.AppendMenu(MF_STRING, ID_RECORD_DELETE_MANY, "Delete Records...");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(advanced.Detach()), "Advanced");

    for (int opening = 0; opening < 2; ++opening) {
        // A stale entry from before: after the rebuild no item carries it.
        m_view->m_commandMap.AddRelatedRecordsEntry(kCmdTagRecord, 0, 3);
        m_view->RebuildRecordMenu(&menu);
        EXPECT_EQ(m_view->m_commandMap.GetCount(), 0) << "the map starts again";
        const int count = menu.GetMenuItemCount();
        ASSERT_GE(count, 5);
        EXPECT_EQ(menu.GetMenuItemID(count - 1), UINT(-1)) << "Advanced stays last";
        for (int i = 0; i < count; ++i)
            EXPECT_NE(menu.GetMenuItemID(i), 55001u);
        EXPECT_FALSE(m_view->OnCmdMsg(55000, CN_COMMAND, nullptr, nullptr)) << "a stale id runs nothing";
    }
    EXPECT_EQ(Reg().m_tagged.GetCount(), 0);
}

TEST_F(ListViewTest, DeletingTheCurrentRecordKeepsTheRowAndTheLastRowSteps)
{
    Type("c");
    ASSERT_EQ(Selected(), "Cedar");
    const int row = m_view->GetCurrentRow();
    m_view->DeleteRecord();
    EXPECT_EQ(m_view->m_list.GetItemCount(), 7);
    EXPECT_EQ(m_view->GetCurrentRow(), row) << "the same row";
    EXPECT_EQ(Selected(), "Elm") << "the record after the deleted one";

    Type("o");
    ASSERT_EQ(Selected(), "Oak");
    m_view->DeleteRecord();
    EXPECT_EQ(m_view->m_list.GetItemCount(), 6);
    EXPECT_EQ(Selected(), "Fir") << "the last record deleted: the new last row";
}

TEST_F(ListViewTest, GoingToARecordOutsideTheActiveIndexAsksAndSwitches)
{
    ChooseIndex("Names with B");
    LONG oak = -1;
    for (LONG n = 0; n < 8; ++n)
        if (Reg().GetRecord(n)->GetFieldText(kTextName) == "Oak")
            oak = n;
    EXPECT_EQ(m_doc->GetActiveRegisterIndex(), 0);
    EXPECT_EQ(m_doc->FindListView(&Reg()), static_cast<CRecordListHost*>(m_view));

    g_answer = IDNO;
    EXPECT_FALSE(m_doc->GoToRecordInList(Reg(), nullptr, oak));
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].rfind("PromptGotoNonActiveIndex|The tester 'Oak' is not included in the active tester "
                               "index, 'Names with B'.",
                               0),
              0u)
        << g_boxes[0];
    g_answer = IDYES;
    EXPECT_TRUE(m_doc->GoToRecordInList(Reg(), nullptr, oak));
    EXPECT_EQ(std::string(m_view->m_strActiveIndex.GetString()), "");
    EXPECT_EQ(std::string(m_view->GetChosenIndexName().GetString()), "");
    EXPECT_EQ(Selected(), "Oak");
}

} // namespace
