// The record list view over a database document of the tests' record type: the index box,
// the quick search, the counts, the enabling levels of the record commands, the Record
// menu rebuilt with its dynamic ids, deleting the current record, and going to records
// through the document.
#include "controls/popup_support.h"
#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "lists/items/list_editor_dlg.h"
#include "platform/dialogs/msgbox.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/files/file.h"
#include "platform/menus/menu.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"
#include "records/common/record_forms_organiser.h"
#include "records/common/record_output.h"
#include "records/listview/further_list_commands.h"
#include "records/listview/record_list_commands.h"
#include "records/listview/record_list_view.h"
#include "records/listview/search_tag_commands.h"
#include "shell/main_app.h"
#include "store/registers/register_set.h"
#include "tests/core/archive_bytes.h"
#include "tests/lists/listwnd/list_canvas.h"
#include "tests/records/register_fixture.h"
#include "ui/commands/menu_ex.h"
#include "ui/windows/record_pages_wnd.h"
#include "ui/windows/tab_container.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace testtype;

namespace {

// One entry for each question asked, as the question's key, a bar and its text. Tests clear it
// before the step whose messages they count.
std::vector<std::string> g_boxes;
// The answer Capture gives. SetUp resets it to Yes, so a delete goes ahead unless a test says
// otherwise.
int g_answer = IDYES;

// Records the question instead of showing it. A question without a key gives an entry that begins
// with the bar, as in "|You need to finish...". Null pointers become empty text, because a
// std::string cannot be made from null.
int Capture(const char* text, const char*, UINT, UINT, UINT, UINT, const char* key)
{
    g_boxes.push_back(std::string(key ? key : "") + "|" + (text ? text : ""));
    return g_answer;
}

class CListDoc : public CDatabaseDoc {
public:
    CListDoc()
    {
        AttachRegister(m_reg, Table());
        // The settings the main database keeps beside its file.
        m_pSettings = std::make_unique<CDocSettings>();
    }
    // Done here and not left to the base class, since m_reg is destroyed after this body and
    // before the base destructor runs.
    ~CListDoc() override { ClosePagingFile(); }
    CRecordRegister m_reg;
};

// Puts a real list view on a tab page in a visible window, over a document with eight records and
// three indexes. By name the rows are Alder, Ash, Birch, Bramble, Cedar, Elm, Fir and Oak,
// numbered 0 to 7, and many of the tests count on these positions.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // VELLORY_TEST_TMP must be set, because a path cannot be made from the null that getenv
        // returns otherwise.
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "listview";
        std::filesystem::create_directories(base);
        // Set before the document is made, so that temporary files placed by TEMP go to the test's
        // own directory.
        setenv("TEMP", base.string().c_str(), 1);
        m_previousProc = SetPromptMessageBoxProc(Capture);
        g_boxes.clear();
        g_answer = IDYES;
        m_doc = std::make_unique<CListDoc>();
        CRecordRegister& reg = m_doc->m_reg;
        reg.m_nHighWater = 200000;
        // Record numbers 0 to 7 follow this order, so Oak is record 0 although it is the last row
        // by name.
        for (const char* name : {"Oak", "Ash", "Fir", "Birch", "Elm", "Cedar", "Bramble", "Alder"}) {
            CRecord* r = reg.AddNewRecord();
            r->SetTextField(kTextName, name);
        }
        reg.AddIndex(std::make_unique<CRecordIndex>("", "All by Name", &reg,
                                                    testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                    testcriteria::Every(), FALSE, FALSE, -1),
                     CRecordRegister::kIndexNoModify);
        // Matches Birch and Bramble whatever their case. The index sorts descending, so Bramble
        // comes first, which tells it apart from the other two indexes by order as well as by
        // filter.
        CSelectionCriteria startsB;
        startsB.AddCondition(
            testcriteria::TextCondition(kTextName, "b", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
        reg.AddIndex(std::make_unique<CRecordIndex>("b", "Names with B", &reg,
                                                    testcriteria::OrderOf({testcriteria::TextKey(kTextName, FALSE)}),
                                                    startsB, FALSE, FALSE, -1),
                     CRecordRegister::kIndexNoModify);
        // Holds all the records, as the other name index does, so a command that refuses here
        // refuses because of which index is active and not because of its rows.
        reg.AddIndex(std::make_unique<CRecordIndex>("subset", "Search Results", &reg,
                                                    testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                    testcriteria::Every(), FALSE, FALSE, -1),
                     CRecordRegister::kIndexNoModify);
        for (auto& index : reg.m_indexes)
            MakeColumnDefList(index->m_columns, {kTextName, kIntA});
        ASSERT_TRUE(m_parent.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr));
        // The container is a member of the fixture, so the end of its window must not delete the
        // object.
        m_container.m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_container.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &m_parent, 100));
        CCreateContext context;
        // The page creates the view from its runtime class, and the context is how the new view
        // gets its document.
        context.m_pCurrentDoc = m_doc.get();
        CTabPage* page = m_container.AddPage(0, "Test records", RUNTIME_CLASS(CRecordListView), &context);
        ASSERT_NE(page, nullptr);
        // The page holds a plain window pointer. The cast confirms that the view asked for was
        // really created.
        m_view = dynamic_cast<CRecordListView*>(page->m_pWnd);
        ASSERT_NE(m_view, nullptr);
        // The register has to be known before the initial update, so that the view has records to
        // show when it is first filled.
        m_view->SetListRegister(&reg);
        m_view->OnInitialUpdate();
    }
    // The windows go first, while the document they show still exists, then the document, and last
    // the message box hook, so that a question asked during the clean-up is still captured.
    void TearDown() override
    {
        // Entry scripts are local variables of the tests. A test that stops at a failed assertion,
        // or does not clear the pointer itself, would leave it pointing at a dead object.
        g_pEntryScript = nullptr;
        m_parent.DestroyWindow();
        m_doc.reset();
        SetPromptMessageBoxProc(m_previousProc);
        unsetenv("TEMP");
    }

    CRecordRegister& Reg() { return m_doc->m_reg; }
    // Reads the record through the active index and not from the drawn list, so the row must be
    // below the index's count.
    std::string NameAt(int row)
    {
        CRecordIndex* index = m_view->GetActiveIndex();
        return Reg().GetRecord(LONG(index->GetAt(row)))->GetFieldText(kTextName).GetString();
    }
    // Gives an empty string when no record is selected, so a test can compare names without a
    // separate check.
    std::string Selected()
    {
        const LONG n = m_view->GetSelectedRecord();
        return n == CRecordListView::kNoRecord ? "" : Reg().GetRecord(n)->GetFieldText(kTextName).GetString();
    }
    // Picks an index the way a user does. Setting a combo box's selection from code sends no
    // notification, so CBN_SELCHANGE is sent by hand. The view may refuse and put the box back, as
    // it does while a form is designed.
    void ChooseIndex(const char* description)
    {
        const int at = m_view->m_selector.FindStringExact(-1, description);
        // A failure here leaves only this helper; the calling test goes on with the old index.
        ASSERT_GE(at, 0) << description;
        m_view->m_selector.SetCurSel(at);
        m_view->SendMessage(WM_COMMAND, MAKEWPARAM(CRecordListView::IDC_INDEX_BOX, CBN_SELCHANGE),
                            LPARAM(m_view->m_selector.GetSafeHwnd()));
    }
    // Replaces the whole text at once instead of typing key by key, then empties the queue so that
    // anything the change posted has run before the test looks at the selection.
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
    // Belongs to the container's page and is not deleted by the fixture. It must not be used once
    // TearDown has destroyed the parent window.
    CRecordListView* m_view = nullptr;
    PromptMessageBoxProc m_previousProc = nullptr;
    testtype::ScopedTestServices m_services;
};

TEST_F(ListViewTest, TheIndexBoxOffersTheIndexesAndSwitchesOrderAndFilter)
{
    ASSERT_TRUE(m_view->HasListWindow());
    EXPECT_EQ(m_view->m_selector.GetCount(), 3);
    EXPECT_EQ(std::string(m_view->m_strActiveIndex.GetString()), "");
    EXPECT_EQ(m_view->m_list.GetItemCount(), 8);
    EXPECT_EQ(NameAt(0), "Alder");
    EXPECT_EQ(NameAt(7), "Oak");
    EXPECT_EQ(std::string(m_view->m_strCounts.GetString()), " 8 test records");

    ChooseIndex("Names with B");
    EXPECT_EQ(std::string(m_view->m_strActiveIndex.GetString()), "b");
    EXPECT_EQ(std::string(Reg().GetActiveIndexName().GetString()), "b") << "the choice is kept for the database";
    EXPECT_EQ(m_view->m_list.GetItemCount(), 2);
    // Two records begin with "b", and descending order puts Bramble above Birch.
    EXPECT_EQ(NameAt(0), "Bramble") << "descending";
    EXPECT_EQ(std::string(m_view->m_strCounts.GetString()), " 2/8 test records");
    EXPECT_EQ(std::string(m_view->GetChosenIndexName().GetString()), "b");
}

TEST_F(ListViewTest, WhileAFormIsDesignedTheIndexBoxKeepsTheActiveIndex)
{
    // Makes row 2 current, so that a list falling back to its first row would be noticed.
    Type("b");
    ASSERT_EQ(Selected(), "Birch");
    g_boxes.clear();
    // Design mode is a global. It is switched on just around the action and off again before the
    // first assertion, since a failed assertion would otherwise leave it on for the tests that
    // follow.
    g_designMode = 1;
    ChooseIndex("Names with B");
    g_designMode = 0;
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "|You need to finish designing the form before you can do this");
    EXPECT_EQ(std::string(m_view->m_strActiveIndex.GetString()), "");
    EXPECT_EQ(std::string(Reg().GetActiveIndexName().GetString()), "") << "the database keeps its index";
    // The user's choice had already moved the box, so the view has to move it back for the box and
    // the list to agree.
    EXPECT_EQ(m_view->m_selector.GetCurSel(), m_view->m_selector.FindStringExact(-1, "All by Name"))
        << "the box shows the active index again";
    EXPECT_EQ(std::string(m_view->GetChosenIndexName().GetString()), "");
    EXPECT_EQ(m_view->m_list.GetItemCount(), 8);
    EXPECT_EQ(Selected(), "Birch") << "the record the form shows stays current";

    // Once the design is finished the box changes the index again.
    ChooseIndex("Names with B");
    EXPECT_EQ(std::string(m_view->m_strActiveIndex.GetString()), "b");
    // The second choice added no message, so the count is still the one from design mode.
    EXPECT_EQ(g_boxes.size(), 1u);
}

TEST_F(ListViewTest, WhileAFormIsDesignedTheListKeepsItsCurrentRecord)
{
    Type("b");
    ASSERT_EQ(Selected(), "Birch");
    g_boxes.clear();
    g_designMode = 1;
    // Down would go to row 3 and End to row 7. Each is refused with a message of its own, which is
    // why two are expected below.
    m_view->m_list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    m_view->m_list.SendMessage(WM_KEYDOWN, VK_END, 0);
    g_designMode = 0;
    ASSERT_EQ(g_boxes.size(), 2u) << "each attempt is told";
    EXPECT_EQ(g_boxes[0].rfind("|You need to finish designing the form before you can change the selected record.", 0),
              0u)
        << g_boxes[0];
    EXPECT_EQ(Selected(), "Birch");
    // Row 2 is Birch, after Alder and Ash.
    EXPECT_EQ(m_view->GetCurrentRow(), 2);

    // The same key now moves one row on, from Birch to Bramble, and adds no message.
    m_view->m_list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Selected(), "Bramble") << "the design finished, the list moves again";
    EXPECT_EQ(g_boxes.size(), 2u);
}

TEST_F(ListViewTest, WhileAFormIsDesignedTheRecordCommandsAreGreyedAndDoNothing)
{
    AddDesignModeCommandIds();
    const UINT ids[] = {ID_RECORD_ADD,          ID_RECORD_DUPLICATE,          ID_RECORD_UPDATE,
                        ID_RECORD_QUICK_ADD,    ID_RECORD_QUICK_DUPLICATE,    ID_RECORD_QUICK_UPDATE,
                        ID_RECORD_ADVANCED_ADD, ID_RECORD_ADVANCED_DUPLICATE, ID_RECORD_ADVANCED_UPDATE,
                        ID_RECORD_UPDATE_NOTES, ID_RECORD_UPDATE_USER_FIELDS, ID_RECORD_DELETE,
                        ID_RECORD_DELETE_MANY};
    // A type whose records have an entry window.
    EntryScript script;
    // Having a script installed is what gives the test type an entry window. Without one most of
    // these commands would be grey anyway, and the checks would prove nothing about design mode.
    // It returns 0 because no entry is meant to be made.
    script.user = [](CRecord&, BOOL&) { return 0; };
    g_pEntryScript = &script;
    Type("b");
    ASSERT_EQ(Selected(), "Birch");
    g_boxes.clear();
    g_designMode = 1;
    for (UINT id : ids)
        EXPECT_FALSE(MakeRecordListCommand(m_view, id)->IsEnabled()) << id;
    // Sent straight to the view, past any greyed menu item, so running the command must refuse as
    // well as showing it.
    m_view->SendMessage(WM_COMMAND, ID_RECORD_DELETE, 0);
    g_designMode = 0;
    EXPECT_TRUE(g_boxes.empty()) << "no question about deleting";
    EXPECT_EQ(Reg().m_allocated.GetCount(), 8);
    EXPECT_EQ(Selected(), "Birch");

    // The same ids with only the mode changed: the refusals above came from design mode alone.
    for (UINT id : ids)
        EXPECT_TRUE(MakeRecordListCommand(m_view, id)->IsEnabled()) << id;
    // The captured question is answered with Yes, so one of the eight records goes.
    m_view->SendMessage(WM_COMMAND, ID_RECORD_DELETE, 0);
    EXPECT_EQ(Reg().m_allocated.GetCount(), 7) << "the design finished, Delete deletes";
}

// Ctrl+N finds the next record and Ctrl+S opens Search, as the Record menu says.
TEST(ListViewKeys, CtrlNIsFindNextAndCtrlSIsSearch)
{
    HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(103));
    ASSERT_NE(table, nullptr);
    // Called without a buffer, CopyAcceleratorTable returns the number of entries. The second call
    // fills the vector sized by it.
    std::vector<ACCEL> entries(std::size_t(CopyAcceleratorTable(table, nullptr, 0)));
    ASSERT_FALSE(entries.empty());
    CopyAcceleratorTable(table, entries.data(), int(entries.size()));
    DestroyAcceleratorTable(table);
    // Collects all commands bound to Ctrl and the key. The mask compares the three modifier flags
    // together, so Ctrl+Shift+N does not count as Ctrl+N, and returning a list makes a key bound
    // twice fail the comparison.
    const auto commandOf = [&](WORD key) {
        std::vector<WORD> found;
        for (const ACCEL& a : entries)
            if (a.key == key && (a.fVirt & (FCONTROL | FSHIFT | FALT)) == FCONTROL)
                found.push_back(a.cmd);
        return found;
    };
    EXPECT_EQ(commandOf('N'), std::vector<WORD>{ID_RECORD_FIND_NEXT});
    EXPECT_EQ(commandOf('S'), std::vector<WORD>{ID_RECORD_SEARCH});

    // The menu text names the shortcut but does not create it, so both resources are checked to
    // agree. The part after the tab is what the menu shows at the right.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(103));
    CString findNext, search;
    menu.GetMenuString(ID_RECORD_FIND_NEXT, findNext, MF_BYCOMMAND);
    menu.GetMenuString(ID_RECORD_SEARCH, search, MF_BYCOMMAND);
    EXPECT_EQ(std::string(findNext.GetString()), "Find &Next Record\tCtrl+N");
    EXPECT_EQ(std::string(search.GetString()), "Search...\tCtrl+S");
}

TEST_F(ListViewTest, QuickSearchJumpsToTheFirstMatchOrBeeps)
{
    Type("b");
    EXPECT_EQ(Selected(), "Birch");
    // Case is ignored, and Birch no longer fits once the second letter is typed, so the search
    // moves on to Bramble.
    Type("bR");
    EXPECT_EQ(Selected(), "Bramble");
    Type("brx");
    EXPECT_EQ(Selected(), "Bramble") << "no match: the list stays";
    Type("E");
    EXPECT_EQ(Selected(), "Elm");
    // Counted from 0 in the order by name, Elm is row 5.
    EXPECT_EQ(m_view->m_list.GetCurrent(), 5) << "Alder, Ash, Birch, Bramble, Cedar, Elm";
}

TEST_F(ListViewTest, CommandsAreEnabledByTheirLevels)
{
    // What IsEnabled should give for a command in three states: an ordinary list with a current
    // row, a list without rows, and the search results index.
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
    // A type whose records have an entry window.
    EntryScript script;
    // Gives the test type an entry window, without which the adding and updating commands would be
    // grey in all three states.
    script.user = [](CRecord&, BOOL&) { return 0; };
    g_pEntryScript = &script;
    // Makes a new command object for each question, so no answer is kept from an earlier state of
    // the list.
    const auto enabled = [this](UINT id) { return MakeRecordListCommand(m_view, id)->IsEnabled() != FALSE; };
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.withRow) << c.id << " with a current row";

    // The search results: the row commands stay; the levels outside it refuse.
    ChooseIndex("Search Results");
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.inSubset) << c.id << " in the search results";
    // These local types supply the Execute that the two base levels need, left empty because only
    // IsEnabled is asked. The same objects are asked again after the index changes, which shows
    // that the answer is worked out at each call.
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
    // Criteria without any condition select no record, unlike testcriteria::Every(). Redefining
    // "b" while another index is active and then choosing it gives the view an empty list.
    Reg().GetIndex("b")->Redefine(testcriteria::OrderOf({testcriteria::TextKey(kTextName)}), nothing, nullptr);
    ChooseIndex("Names with B");
    ASSERT_EQ(m_view->GetCurrentRow(), -1);
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.emptyList) << c.id << " in an empty list";
    // The row level needs a current row besides being outside the search results. The other level
    // needs only the second, so it stays enabled.
    EXPECT_FALSE(rowOutside.IsEnabled());
    EXPECT_TRUE(outside.IsEnabled());
    // The script is about to go out of scope, so the global must stop pointing at it.
    g_pEntryScript = nullptr;
}

TEST_F(ListViewTest, CommandsThatOpenTheEntryWindowAreGreyedForATypeWithoutOne)
{
    struct Case {
        UINT id;
        bool needsEntryWindow;
    };
    // Deleting and the displayed columns need no entry window. They have to stay enabled in both
    // passes, which shows that the greying is not applied to all commands alike.
    const Case cases[] = {
        {ID_RECORD_ADD, true},
        {ID_RECORD_QUICK_ADD, true},
        {ID_RECORD_ADVANCED_ADD, true},
        {ID_RECORD_DUPLICATE, true},
        {ID_RECORD_QUICK_DUPLICATE, true},
        {ID_RECORD_ADVANCED_DUPLICATE, true},
        {ID_RECORD_UPDATE, true},
        {ID_RECORD_QUICK_UPDATE, true},
        {ID_RECORD_ADVANCED_UPDATE, true},
        {ID_RECORD_UPDATE_NOTES, true},
        {ID_RECORD_UPDATE_USER_FIELDS, true},
        {ID_RECORD_DELETE, false},
        {ID_RECORD_DELETE_MANY, false},
        {ID_INDEX_DISPLAYED_COLUMNS, false},
    };
    // What a menu item or toolbar button is told when the menu opens or the bar idles.
    struct Probe : CCmdUI {
        // Keeps the state instead of changing a menu item. The value stays -1 if the handler never
        // calls Enable, which matches neither expected result.
        void Enable(BOOL on) override { m_nEnabled = on ? 1 : 0; }
        int m_nEnabled = -1;
    };
    // Asks through OnCmdMsg, the route the framework uses to update menus and toolbars, and checks
    // that the target takes the update at all.
    const auto shownEnabled = [](CCmdTarget* target, UINT id) {
        Probe probe;
        probe.m_nID = id;
        EXPECT_TRUE(target->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr)) << id;
        return probe.m_nEnabled;
    };
    // With a row current, the missing entry window is the one reason left for a command to be
    // grey.
    ASSERT_GE(m_view->GetCurrentRow(), 0);
    ASSERT_FALSE(Reg().HasEntryWindow());
    for (const Case& c : cases)
        EXPECT_EQ(shownEnabled(m_view, c.id), c.needsEntryWindow ? 0 : 1) << c.id << " without an entry window";

    // Add Record chosen all the same (a keyboard accelerator, say) adds nothing and asks nothing.
    m_view->OnCmdMsg(ID_RECORD_ADD, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(m_view->m_list.GetItemCount(), 8);
    EXPECT_TRUE(g_boxes.empty());

    // The record's own Update command, offered in the menus of linked records, is greyed too.
    CRecord* current = Reg().GetRecord(m_view->GetSelectedRecord());
    EXPECT_EQ(shownEnabled(current, kCmdUpdateRecord), 0);

    EntryScript script;
    script.user = [](CRecord&, BOOL&) { return 0; };
    // Installing the script is all that changes between the two passes; the list and the current
    // row are the same.
    g_pEntryScript = &script;
    ASSERT_TRUE(Reg().HasEntryWindow());
    for (const Case& c : cases)
        EXPECT_EQ(shownEnabled(m_view, c.id), 1) << c.id << " with an entry window";
    EXPECT_EQ(shownEnabled(current, kCmdUpdateRecord), 1);
    g_pEntryScript = nullptr;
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
    // Detach hands the submenu's handle to the parent menu. Otherwise the local object's
    // destructor would destroy a submenu the parent still shows.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(advanced.Detach()), "Advanced");

    // Opens twice, because the second rebuild works on a menu the first one already changed and
    // must not pile up entries.
    for (int opening = 0; opening < 2; ++opening) {
        // A stale entry from before: after the rebuild no item carries it.
        m_view->m_commandMap.AddRelatedRecordsEntry(kCmdTagRecord, 0, 3);
        m_view->RebuildRecordMenu(&menu);
        EXPECT_EQ(m_view->m_commandMap.GetCount(), 0) << "the map starts again";
        const int count = menu.GetMenuItemCount();
        ASSERT_GE(count, 5);
        // GetMenuItemID gives -1 for an item that opens a submenu, which is how Advanced is
        // recognised by position.
        EXPECT_EQ(menu.GetMenuItemID(count - 1), UINT(-1)) << "Advanced stays last";
        for (int i = 0; i < count; ++i)
            EXPECT_NE(menu.GetMenuItemID(i), 55001u);
        EXPECT_FALSE(m_view->OnCmdMsg(55000, CN_COMMAND, nullptr, nullptr)) << "a stale id runs nothing";
    }
    // The leftover entry would have tagged a record had its id still been routed.
    EXPECT_EQ(Reg().m_tagged.GetCount(), 0);
}

// The main window's Record and Tag menus as they are built (the program's owner-drawn menus
// from the resource), opened as a user opens them: their "Advanced" submenus keep every item
// where the program can measure and draw it, and each of those items reaches its command.
TEST_F(ListViewTest, TheAdvancedSubmenusOfTheBuiltRecordAndTagMenusKeepTheirItems)
{
    CMenuEx bar;
    ASSERT_TRUE(bar.LoadMenu(103));
    // Finds a top-level menu by its title, including the ampersand that marks the access key.
    // Gives null when no title matches.
    const auto popupTitled = [&](const char* title) -> CMenuEx* {
        for (size_t i = 0; i < bar.m_items.size(); ++i)
            if (bar.m_items[i]->m_strText == title)
                return bar.GetSubMenu(int(i));
        return nullptr;
    };
    // One menu to open: its title, the item whose update makes the view rebuild it, and the
    // commands its Advanced submenu must hold, in order.
    struct Opening {
        const char* title;
        UINT updated;
        std::vector<UINT> advanced;
    };
    const Opening openings[] = {
        {"&Record", 33217, {33221, 33216, 33223, 33214, 33228}},
        {"T&ag", 33245, {33231, 33243, 33246, 33232}},
    };
    for (const Opening& o : openings) {
        CMenuEx* menu = popupTitled(o.title);
        ASSERT_NE(menu, nullptr) << o.title;
        for (int opening = 0; opening < 2; ++opening) {
            // The menu opens: the item whose update rebuilds it is updated.
            CCmdUI ui;
            // The fields are filled as the framework fills them when a menu opens. The view needs
            // m_pMenu to know which menu to rebuild.
            ui.m_nID = o.updated;
            ui.m_pMenu = menu;
            ui.m_nIndex = UINT(menu->FindItem(o.updated));
            ui.m_nIndexMax = UINT(menu->GetMenuItemCount());
            m_view->OnCmdMsg(o.updated, CN_UPDATE_COMMAND_UI, &ui, nullptr);
            // Taken after the update, since the rebuild may change the number of items.
            const int last = menu->GetMenuItemCount() - 1;
            ASSERT_EQ(menu->GetMenuItemID(last), UINT(-1)) << o.title << ": Advanced stays last";
            // Every shown item is one the menu measures and draws itself.
            for (int i = 0; i <= last; ++i)
                EXPECT_GE(menu->IndexOfShownPosition(i), 0) << o.title << " item " << i;
            CString text;
            menu->GetItemText(UINT(menu->IndexOfShownPosition(last)), text, MF_BYPOSITION);
            EXPECT_STREQ(text, "Advanced");
            // The submenu the platform opens for that item is the program's own menu object
            // (what measures its items), holding every command of the resource.
            CMenuEx* advanced = dynamic_cast<CMenuEx*>(CMenu::FromHandle(menu->GetSubMenuHandle(last)));
            ASSERT_NE(advanced, nullptr) << o.title << ": the Advanced submenu lost its items' measures";
            // The resource's commands first (the test type adds its own entries after them).
            ASSERT_GE(advanced->GetMenuItemCount(), int(o.advanced.size()));
            // The menu's own item list and the platform's menu must stay the same length, or an
            // item would be shown without the data to draw it.
            ASSERT_EQ(int(advanced->m_items.size()), advanced->GetMenuItemCount());
            for (size_t i = 0; i < o.advanced.size(); ++i) {
                EXPECT_EQ(advanced->GetMenuItemID(int(i)), o.advanced[i]);
                // Width and height start at 0, so the sizes checked below come from MeasureItem.
                // The item data is what the menu itself would be handed for that item.
                MEASUREITEMSTRUCT mis{ODT_MENU, 0, o.advanced[i], 0, 0,
                                      advanced->GetMenuItemData(UINT(i), MF_BYPOSITION)};
                advanced->MeasureItem(&mis);
                EXPECT_GT(mis.itemWidth, 40u) << o.title << " Advanced item " << i;
                EXPECT_GT(mis.itemHeight, 0u);
            }
        }
        // Each command of the submenu is the view's: its update is taken and it is offered.
        CMenuEx* advanced = menu->GetSubMenu(menu->GetMenuItemCount() - 1);
        ASSERT_NE(advanced, nullptr);
        for (UINT id : o.advanced) {
            struct Probe : CCmdUI {
                // Remains -1 when the update is taken but Enable is not called, and the check for
                // 1 then fails.
                int enabled = -1;
                void Enable(BOOL on) override { enabled = on ? 1 : 0; }
            } ui;
            ui.m_nID = id;
            ui.m_pMenu = advanced;
            ui.m_nIndex = UINT(advanced->FindItem(id));
            ui.m_nIndexMax = UINT(advanced->GetMenuItemCount());
            EXPECT_TRUE(m_view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id << " has no handler";
            EXPECT_EQ(ui.enabled, 1) << id << " is greyed with a current row";
        }
    }
}

// The Record menu's "More Data Entry Options" keeps its own two items and takes the record
// type's entry items after them, once however often the menu opens.
TEST_F(ListViewTest, TheDataEntrySubmenuTakesTheTypesItemsAfterItsOwn)
{
    CMenuEx bar;
    ASSERT_TRUE(bar.LoadMenu(103));
    CMenuEx* record = nullptr;
    for (size_t i = 0; i < bar.m_items.size(); ++i)
        if (bar.m_items[i]->m_strText == "&Record")
            record = bar.GetSubMenu(int(i));
    ASSERT_NE(record, nullptr);
    // Found by its first command instead of its title, and the search stops at the first submenu
    // that fits.
    CMenuEx* dataEntry = nullptr;
    for (int i = 0; i < record->GetMenuItemCount() && !dataEntry; ++i)
        if (CMenuEx* sub = record->GetSubMenu(i);
            sub && sub->GetMenuItemCount() > 0 && sub->GetMenuItemID(0) == ID_RECORD_UPDATE_NOTES)
            dataEntry = sub;
    ASSERT_NE(dataEntry, nullptr);
    // A rebuild that appended without clearing would show the type's entry twice at the second
    // opening and three times at the third.
    for (int opening = 0; opening < 3; ++opening) {
        CCmdUI ui;
        // Add Record is an item whose update makes the view rebuild the Record menu, so updating
        // it stands for the opening.
        ui.m_nID = ID_RECORD_ADD;
        ui.m_pMenu = record;
        ui.m_nIndex = UINT(record->FindItem(ID_RECORD_ADD));
        ui.m_nIndexMax = UINT(record->GetMenuItemCount());
        m_view->OnCmdMsg(ID_RECORD_ADD, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        std::vector<UINT> ids;
        for (int i = 0; i < dataEntry->GetMenuItemCount(); ++i)
            ids.push_back(dataEntry->GetMenuItemID(i));
        // The 0 is the separator between the submenu's own two items and the type's entry.
        EXPECT_EQ(ids,
                  (std::vector<UINT>{ID_RECORD_UPDATE_NOTES, ID_RECORD_UPDATE_USER_FIELDS, 0, ID_RECORD_QUICK_ADD}))
            << "opening " << opening;
        EXPECT_EQ(int(dataEntry->m_items.size()), dataEntry->GetMenuItemCount()) << "every item drawn by the menu";
    }
}

// The view given the keyboard (its frame passes it on when a dialog or message box has gone
// and nothing of the view had it) hands it to the list, not to its first box.
TEST_F(ListViewTest, TheKeyboardGivenToTheViewGoesToTheList)
{
    // The parent is made active first, because keyboard focus belongs to the active window.
    m_parent.SetActiveWindow();
    m_view->SetFocus();
    // The queue is emptied in case the view passes the focus on by a posted message.
    VlPumpPendingMessages();
    EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(&m_view->m_list));
}

// While the records change (a sale asking its questions, say), the list must not read them,
// yet a repaint then (a question box over it, a click on the main window) must not blank
// its rows: it keeps showing the names it showed.
TEST_F(ListViewTest, WhileRepaintingIsDeferredTheListKeepsShowingItsRows)
{
    VlPumpPendingMessages();
    CRecordListWnd& list = m_view->m_list;
    int w = 0, h = 0;
    std::vector<COLORREF> before, during, after;
    // The picture before the deferral is the measure for the two taken later. Each must equal it
    // pixel by pixel.
    ASSERT_TRUE(VlGrabShownPixels(&list, w, h, before));
    // The second row holds its name: ink other than the row's background at its right end.
    CRect row;
    ASSERT_TRUE(list.GetItemRect(row, 1, FALSE));
    // The loops below index the picture by the row's coordinates, so the row has to lie wholly
    // inside it.
    ASSERT_TRUE(row.bottom <= h && row.right <= w);
    // Pixels are stored row by row, so point (x, y) is at y * w + x: with w at 200, the point
    // (198, 30) is element 6198. Two pixels in from the row's right edge, at half its height, is
    // taken as bare background.
    const COLORREF background = before[size_t(row.CenterPoint().y) * size_t(w) + size_t(row.right - 2)];
    int ink = 0;
    for (int y = row.top; y < row.bottom; ++y)
        for (int x = std::max(0, int(row.left)); x < row.right; ++x)
            ink += before[size_t(y) * size_t(w) + size_t(x)] != background;
    // Without this a list that was blank from the start would also pass, since a blank picture
    // equals a blank picture.
    ASSERT_GT(ink, 0);
    {
        // Repainting is deferred for as long as this object lives. The closing brace ends it
        // before the last picture is taken.
        CDeferRedraw deferral(m_doc.get());
        // Forces a repaint while the records must not be read, which is the case under test.
        list.Invalidate();
        ASSERT_TRUE(VlGrabShownPixels(&list, w, h, during));
        EXPECT_TRUE(during == before) << "a repaint while deferred blanked the list";
    }
    ASSERT_TRUE(VlGrabShownPixels(&list, w, h, after));
    EXPECT_TRUE(after == before);
}

TEST_F(ListViewTest, DeletingTheCurrentRecordKeepsTheRowAndTheLastRowStartsAtTheTop)
{
    Type("c");
    ASSERT_EQ(Selected(), "Cedar");
    // Cedar is row 4 of 8. With it gone Elm moves up from row 5 into row 4, so the row stays and
    // the record changes.
    const int row = m_view->GetCurrentRow();
    m_view->SendMessage(WM_COMMAND, ID_RECORD_DELETE, 0);
    EXPECT_EQ(m_view->m_list.GetItemCount(), 7);
    EXPECT_EQ(m_view->GetCurrentRow(), row) << "the same row";
    EXPECT_EQ(Selected(), "Elm") << "the record after the deleted one";

    // Oak is now row 6, the last of seven. No record follows to take its place, so the selection
    // goes to row 0 and not to the row above.
    Type("o");
    ASSERT_EQ(Selected(), "Oak");
    m_view->SendMessage(WM_COMMAND, ID_RECORD_DELETE, 0);
    EXPECT_EQ(m_view->m_list.GetItemCount(), 6);
    EXPECT_EQ(Selected(), "Alder") << "the last record deleted: the first row";
    EXPECT_EQ(m_view->GetCurrentRow(), 0);
}

TEST_F(ListViewTest, GoingToARecordOutsideTheActiveIndexAsksAndSwitches)
{
    // Oak is not in this index, so the document has to ask before it can show the record.
    ChooseIndex("Names with B");
    LONG oak = -1;
    // Looks the number up by name, so the test does not depend on the order in which SetUp adds
    // the records.
    for (LONG n = 0; n < 8; ++n)
        if (Reg().GetRecord(n)->GetFieldText(kTextName) == "Oak")
            oak = n;
    EXPECT_EQ(m_doc->GetActiveRegisterIndex(), 0);
    EXPECT_EQ(m_doc->FindListView(&Reg()), static_cast<CRecordListHost*>(m_view));

    g_answer = IDNO;
    // After a No the call reports failure. The index is left alone, which the second attempt
    // relies on to be asked again.
    EXPECT_FALSE(m_doc->GoToRecordInList(Reg(), nullptr, oak));
    ASSERT_EQ(g_boxes.size(), 1u);
    // Compares just the beginning, as rfind with position 0 finds the text only at the start. The
    // key before the bar shows which question it is.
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

// ---- The commands over the record type -----------------------------------------------------

CListEditorDlg* MakeOrganiser(CWnd* parent, CObject* context)
{
    // Has the signature m_pfnCreateEditor expects, so tests can give an item list an organiser by
    // assigning this function.
    return new CRecordTypeListEditorDlg(context, kListEditorPlainTemplate, parent, 0);
}

// Encodes the elements as one string, the form in which the document's settings hold a list.
CString SettingsText(std::initializer_list<const char*> elements)
{
    CStringArray list;
    for (const char* e : elements)
        list.Add(e);
    return EncodeStringList(list);
}

TEST_F(ListViewTest, FurtherCommandsAreEnabledByTheirRules)
{
    CRegisterItemLists& lists = CRegisterItemLists::Of(Reg());
    const auto enabled = [this](UINT id) { return MakeFurtherListCommand(m_view, id)->IsEnabled() != FALSE; };
    // The columns are stages applied one after another. The organisers stay in place when the
    // forms are added, and both remain when the list becomes empty.
    struct Case {
        UINT id;
        bool plainLists;  // no kind has an organiser yet
        bool organisers;  // every list has one; the form lists still empty
        bool withForms;   // a document form template added
        bool emptyList;   // and the list without a current row
    };
    // Report layouts, like printing and text export, need a current row. The export and import
    // layouts and the document templates do not, which is why the last column differs between
    // them.
    const Case cases[] = {
        {ID_FORM_DOCUMENT_TEMPLATES, false, false, true, true},
        {ID_FORM_TEXT_TEMPLATES, false, false, false, false},
        {ID_FORM_HTML_TEMPLATES, false, false, false, false},
        {ID_CONFIGURE_REPORT_LAYOUTS, false, true, true, false},
        {ID_CONFIGURE_EXPORT_LAYOUTS, false, true, true, true},
        {ID_CONFIGURE_IMPORT_LAYOUTS, false, true, true, true},
        {ID_EXPORT_TEXT_FILE, true, true, true, false},
        {ID_TOOLS_PRINT_REPORT, true, true, true, false},
        {ID_FORM_PRINT, true, true, true, false},
        // The test record type has no user fields to rename.
        {ID_CONFIGURE_FIELD_NAMES, false, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.plainLists) << c.id << " with plain lists";
    // Gives an organiser to all the lists at once. The form template commands must still be grey
    // afterwards, because their lists have no items.
    for (int i = 0; i < CRegisterItemLists::kListCount; ++i)
        lists.GetList(i).m_pfnCreateEditor = MakeOrganiser;
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.organisers) << c.id << " with organisers";
    // A document form template (the templates are the second set of form lists) and a text
    // form, which is no template: only the document templates' command is offered.
    lists.GetList(CRegisterItemLists::SecondDocuments).SetAt("Pedigree", "x", -1);
    lists.GetList(CRegisterItemLists::FirstTexts).SetAt("Letter", "x", -1);
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.withForms) << c.id << " with a document form";

    CSelectionCriteria nothing;
    Reg().GetIndex("b")->Redefine(testcriteria::OrderOf({testcriteria::TextKey(kTextName)}), nothing, nullptr);
    ChooseIndex("Names with B");
    ASSERT_EQ(m_view->GetCurrentRow(), -1);
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.emptyList) << c.id << " in an empty list";
}

TEST_F(ListViewTest, ReportLayoutsOpenOnTheRememberedLayoutAndOnlyOkChangesTheDatabase)
{
    CRecordTypeItemList& layouts = CRegisterItemLists::Of(Reg()).GetList(CRegisterItemLists::ReportLayouts);
    layouts.m_pfnCreateEditor = MakeOrganiser;
    layouts.SetAt("Weekly", "w", -1);
    layouts.SetAt("Monthly", "m", -1);
    // The second element, "Monthly", is the layout to be selected. It was added after "Weekly", so
    // merely opening on the first one added would not pass.
    m_doc->GetSettings()->SetReportData(0, SettingsText({"a", "Monthly", "Litters", "t", "f"}));
    // Cancel has to come first. OK leaves "Yearly" in the register's list, and a later Cancel pass
    // would find it there.
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        m_doc->SetModifiedFlag(FALSE);
        std::string selected;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            auto* organiser = dynamic_cast<CListEditorDlg*>(d);
            // A failed assertion returns from this callback alone, not from the test.
            ASSERT_NE(organiser, nullptr);
            selected = organiser->GetSelectedName().GetString();
            // What adding a layout leaves in the organiser.
            organiser->m_settings.SetAt("Yearly", "y");
            organiser->m_pictures.SetAt("Yearly", -1);
            d->SendMessage(WM_COMMAND, UINT(button), 0);
        });
        EXPECT_TRUE(m_view->OnCmdMsg(ID_CONFIGURE_REPORT_LAYOUTS, CN_COMMAND, nullptr, nullptr));
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(selected, "Monthly");
        CString value;
        // The new layout and the modified flag must go together: both after OK, neither after
        // Cancel.
        EXPECT_EQ(layouts.Lookup("Yearly", value) != FALSE, button == IDOK);
        EXPECT_EQ(m_doc->IsModified() != FALSE, button == IDOK);
    }
    // Closing it with OK and nothing changed leaves the database as it was.
    m_doc->SetModifiedFlag(FALSE);
    VlDialogScript script;
    script.OnDialog([](CDialog* d) { d->SendMessage(WM_COMMAND, IDOK, 0); });
    m_view->OnCmdMsg(ID_CONFIGURE_REPORT_LAYOUTS, CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(m_doc->IsModified());
    // Weekly, Monthly and the Yearly kept by the OK pass. This opening added nothing.
    EXPECT_EQ(layouts.GetCount(), 3);
}

TEST_F(ListViewTest, TheRememberedLayoutIsReadFromEachSettingsForm)
{
    // Pairs a reading function with a stored setting and the layout name it should find in it,
    // which is empty when the setting does not have the expected form.
    struct Case {
        CString (*read)(const char*);
        CString settings;
        const char* layout;
    };
    // Each form is checked whole before the name is taken: the first element, the number of
    // elements and, for exports, the last one. So {"a", "Monthly", "Title", "t"} gives no layout
    // because it is one element short, although the name is in its place.
    const Case cases[] = {
        {GetReportLayoutSetting, SettingsText({"a", "Monthly", "Title", "t", "i"}), "Monthly"},
        {GetReportLayoutSetting, SettingsText({"a", "Monthly", "Title", "t"}), ""},
        {GetReportLayoutSetting, SettingsText({"b", "Monthly", "Title", "t", "i"}), ""},
        {GetReportLayoutSetting, "Monthly", ""},
        {GetExportLayoutSetting, SettingsText({"a", "Spreadsheet", "out.csv", "f"}), "Spreadsheet"},
        {GetExportLayoutSetting, SettingsText({"a", "Spreadsheet", "out.csv", "maybe"}), ""},
        {GetExportLayoutSetting, SettingsText({"a", "Spreadsheet", "out.csv", "f", "x"}), ""},
        {GetImportLayoutSetting, SettingsText({"b", "base", "Club List"}), "Club List"},
        {GetImportLayoutSetting, SettingsText({"a", "base", "Club List"}), ""},
        {GetImportLayoutSetting, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.read(c.settings).GetString()), c.layout) << c.settings.GetString();
}

TEST_F(ListViewTest, PrintReportAndTextExportSayTheyAreNotAvailableAndDoNothingElse)
{
    struct Case {
        UINT id;
        const char* message;
    };
    for (const Case& c : {Case{ID_TOOLS_PRINT_REPORT, kReportPrintingUnavailable},
                          Case{ID_EXPORT_TEXT_FILE, kTextExportUnavailable}}) {
        g_boxes.clear();
        m_doc->SetModifiedFlag(FALSE);
        EXPECT_TRUE(m_view->OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr));
        ASSERT_EQ(g_boxes.size(), 1u) << c.id;
        // The message has no key, so the entry begins with the bar.
        EXPECT_EQ(g_boxes[0], std::string("|") + c.message);
        EXPECT_FALSE(m_doc->IsModified());
        EXPECT_EQ(m_view->m_list.GetItemCount(), 8);
    }
}

namespace {
// The arguments one call of the installed printer or saver received, kept for checking after the
// command returns.
struct FormPrintCall {
    CRecordIndex* index;
    LONG current;
};
// Global because the installed handler is a plain function pointer: the lambda given to it may not
// capture anything from the test.
std::vector<FormPrintCall> g_formPrints;
} // namespace

// Form > Print and Form > Save As go to the form printing and saving start-up installs,
// with the list's index and its selected record; without them the user is told that they
// are not there.
TEST_F(ListViewTest, FormPrintPrintsForTheSelectedRecordOrSaysItIsNotThere)
{
    // Printing and saving follow the same rule, so one table gives each command its installer and
    // the message shown without it.
    struct Case {
        UINT id;
        void (*install)(RecordFormPrinter);
        const char* message;
    } const cases[] = {
        {ID_FORM_PRINT, InstallRecordFormPrinter, kFormPrintingUnavailable},
        {ID_FORM_SAVE_AS, InstallRecordFormSaver, kFormSavingUnavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        g_boxes.clear();
        // Installing null takes away any handler, so the command has to fall back to its message.
        c.install(nullptr);
        EXPECT_TRUE(m_view->OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr));
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0], std::string("|") + c.message);

        g_boxes.clear();
        g_formPrints.clear();
        c.install([](CWnd*, CRecordIndex* index, LONG current) { g_formPrints.push_back({index, current}); });
        const LONG selected = m_view->GetSelectedRecord();
        ASSERT_GE(selected, 0);
        EXPECT_TRUE(m_view->OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr));
        // Removed before the assertions, since one that fails would leave the handler installed
        // for later tests.
        c.install(nullptr);
        EXPECT_TRUE(g_boxes.empty());
        ASSERT_EQ(g_formPrints.size(), 1u);
        // The handler gets the very index the view shows, not a copy, together with the selected
        // record's number.
        EXPECT_EQ(g_formPrints[0].index, m_view->GetActiveIndex());
        EXPECT_EQ(g_formPrints[0].current, selected);
    }
}

namespace {
// What the organiser was called with; newFormOnly tells New Form from Organise Forms.
struct FormOrganiserCall {
    CWnd* parent;
    CRecordRegister* reg;
    BOOL newFormOnly;
};
std::vector<FormOrganiserCall> g_organiserCalls;
} // namespace

// Form > New Form and Organise Forms go to the organiser start-up installs, for the list's
// record type; without one both are greyed and do nothing.
TEST_F(ListViewTest, NewFormAndOrganiseFormsReachTheInstalledOrganiser)
{
    g_organiserCalls.clear();
    InstallRecordFormOrganiser(nullptr);
    for (const UINT id : {ID_FORM_NEW, ID_FORM_ORGANISE}) {
        EXPECT_TRUE(IsFurtherListCommand(id));
        EXPECT_FALSE(MakeFurtherListCommand(m_view, id)->IsEnabled()) << id;
        // The view still reports the command as handled when it is greyed. What shows that nothing
        // ran is the empty list of calls below.
        EXPECT_TRUE(m_view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr));
    }
    EXPECT_TRUE(g_organiserCalls.empty());

    InstallRecordFormOrganiser([](CWnd* parent, CRecordRegister* reg, BOOL newFormOnly) {
        g_organiserCalls.push_back({parent, reg, newFormOnly});
    });
    for (const UINT id : {ID_FORM_NEW, ID_FORM_ORGANISE})
        EXPECT_TRUE(MakeFurtherListCommand(m_view, id)->IsEnabled()) << id;
    // Organise Forms is run first, so element 0 must have newFormOnly off and element 1 must have
    // it on.
    EXPECT_TRUE(m_view->OnCmdMsg(ID_FORM_ORGANISE, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(m_view->OnCmdMsg(ID_FORM_NEW, CN_COMMAND, nullptr, nullptr));
    InstallRecordFormOrganiser(nullptr);
    ASSERT_EQ(g_organiserCalls.size(), 2u);
    EXPECT_EQ(g_organiserCalls[0].parent, m_view);
    EXPECT_EQ(g_organiserCalls[0].reg, &Reg());
    EXPECT_FALSE(g_organiserCalls[0].newFormOnly);
    EXPECT_EQ(g_organiserCalls[1].reg, &Reg());
    EXPECT_TRUE(g_organiserCalls[1].newFormOnly);
}

TEST_F(ListViewTest, TheToolsMenuListsTheSelectedRecordsReportsEachTimeItOpens)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_TOOLS_PRINT_REPORT, "Print Report...");
    menu.AppendMenu(MF_SEPARATOR);
    // An id from the dynamic range, left as if the menu had been opened before. The rebuild has to
    // remove it and not add beside it.
    menu.AppendMenu(MF_STRING, 55007, "stale report of the last opening");
    CMenu advanced;
    advanced.CreatePopupMenu();
    advanced.AppendMenu(MF_STRING, ID_CONFIGURE_REPORT_LAYOUTS, "Report Layouts...");
    advanced.AppendMenu(MF_SEPARATOR);
    advanced.AppendMenu(MF_STRING, 55008, "stale advanced report");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(advanced.Detach()), "Advanced");
    // Lists a menu's texts with "-" for separators, whose id is 0. An item that opens a submenu
    // has the id -1 and so keeps its text.
    const auto texts = [](CMenu& m) {
        std::vector<std::string> result;
        for (int i = 0; i < m.GetMenuItemCount(); ++i) {
            CString text;
            m.GetMenuString(i, text, MF_BYPOSITION);
            result.push_back(m.GetMenuItemID(i) == 0 ? "-" : text.GetString());
        }
        return result;
    };
    // Imitates the menu opening by updating its Print Report item. The empty Enable keeps that
    // item as it is, so the differences seen afterwards come from the rebuild.
    const auto open = [&] {
        struct Probe : CCmdUI {
            void Enable(BOOL) override {}
        } ui;
        ui.m_nID = ID_TOOLS_PRINT_REPORT;
        ui.m_pMenu = &menu;
        ui.m_nIndex = 0;
        ui.m_nIndexMax = UINT(menu.GetMenuItemCount());
        EXPECT_TRUE(m_view->OnCmdMsg(ID_TOOLS_PRINT_REPORT, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    };

    Type("c");
    ASSERT_EQ(Selected(), "Cedar");
    open();
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"Print Report...", "-", "Report On Cedar", "-", "Advanced"}));
    // Position 4 follows Print Report, a separator, the record's report and a second separator.
    CMenu* kept = menu.GetSubMenu(4);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(texts(*kept), (std::vector<std::string>{"Report Layouts..."})) << "from its first separator on, gone";
    EXPECT_EQ(menu.GetMenuState(4, MF_BYPOSITION) & MF_GRAYED, 0u);
    EXPECT_EQ(menu.GetMenuItemID(2), 55000u) << "the map starts again";

    // Chosen, the entry runs its command on its record: Update Cedar through its entry window.
    std::vector<std::string> updated;
    EntryScript script;
    // Notes which record the entry window was opened for, then returns 0 so that the update is not
    // carried out.
    script.user = [&](CRecord& record, BOOL&) {
        updated.push_back(record.GetFieldText(kTextName).GetString());
        return 0;
    };
    g_pEntryScript = &script;
    // 55000 is the first dynamic id and belongs to the one report listed for Cedar.
    EXPECT_TRUE(m_view->OnCmdMsg(55000, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(updated, (std::vector<std::string>{"Cedar"}));

    // Without a current row the record type's reports; an empty "Advanced" is greyed.
    CSelectionCriteria nothing;
    // Redefined without conditions the index selects no record, so choosing it leaves the view
    // without a current row.
    Reg().GetIndex("b")->Redefine(testcriteria::OrderOf({testcriteria::TextKey(kTextName)}), nothing, nullptr);
    ChooseIndex("Names with B");
    CMenu* advancedNow = menu.GetSubMenu(4);
    ASSERT_NE(advancedNow, nullptr);
    // Takes away the one item the submenu had left, so the next opening finds Advanced empty and
    // has to grey it.
    advancedNow->DeleteMenu(0, MF_BYPOSITION);
    open();
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"Print Report...", "-", "Report On Every Tester", "-", "Advanced"}));
    EXPECT_NE(menu.GetMenuState(4, MF_BYPOSITION) & MF_GRAYED, 0u);
    // One entry, not one more than before: the map was reset and not added to.
    EXPECT_EQ(m_view->m_commandMap.GetCount(), 1);
}

TEST_F(ListViewTest, TheToolsMenusAdvancedItemShowsItsPicture)
{
    CMenuEx menu;
    menu.CreatePopupMenu();
    menu.AppendItem(MF_STRING, ID_TOOLS_PRINT_REPORT, "Print Report...");
    menu.AppendItem(MF_SEPARATOR, 0, nullptr);
    // Made by the menu itself, so the submenu is one of the program's own drawn menus and not a
    // plain platform menu.
    CMenuEx* advanced = menu.CreateSubMenu();
    advanced->AppendItem(MF_STRING, ID_CONFIGURE_REPORT_LAYOUTS, "Report Layouts...");
    menu.AppendSubMenu(MF_POPUP, advanced, "Advanced");
    Type("c");
    struct Probe : CCmdUI {
        void Enable(BOOL) override { }
    } ui;
    ui.m_nID = ID_TOOLS_PRINT_REPORT;
    ui.m_pMenu = &menu;
    ui.m_nIndex = 0;
    ui.m_nIndexMax = UINT(menu.GetMenuItemCount());
    ASSERT_TRUE(m_view->OnCmdMsg(ID_TOOLS_PRINT_REPORT, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    const int last = menu.GetMenuItemCount() - 1;
    ASSERT_NE(menu.GetSubMenu(last), nullptr);
    // Shown positions and the menu's own item list are numbered separately, so the position is
    // translated before m_items is read.
    const int own = menu.IndexOfShownPosition(last);
    ASSERT_GE(own, 0);
    EXPECT_EQ(menu.m_items[std::size_t(own)]->m_nIconCommand, int(ID_TOOLS_ADVANCED_IMAGE));
}

TEST_F(ListViewTest, TheTagMenuIsRebuiltWithTheSelectedRecordsEntriesEachTimeItOpens)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 33244, "Tag All Records");
    menu.AppendMenu(MF_STRING, 33245, "Untag All Records");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 33246, "Next Tagged Record");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 33247, "Tag By Search...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 55009, "stale entry of the last opening");
    CMenu advanced;
    advanced.CreatePopupMenu();
    advanced.AppendMenu(MF_STRING, 33248, "Invert Tags");
    advanced.AppendMenu(MF_SEPARATOR);
    // The rebuild clears the submenu from its separator on, so this leftover goes while "Invert
    // Tags" before it stays.
    advanced.AppendMenu(MF_STRING, 55010, "stale advanced entry");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(advanced.Detach()), "Advanced");
    const auto texts = [](CMenu& m) {
        std::vector<std::string> result;
        for (int i = 0; i < m.GetMenuItemCount(); ++i) {
            CString text;
            m.GetMenuString(i, text, MF_BYPOSITION);
            result.push_back(m.GetMenuItemID(i) == 0 ? "-" : text.GetString());
        }
        return result;
    };
    // The menu opens: its Untag All item is updated.
    const auto open = [&] {
        // Names the menu and the updated item as the framework would when the menu opens; the view
        // finds the menu to rebuild through m_pMenu.
        CCmdUI ui;
        ui.m_nID = 33245;
        ui.m_pMenu = &menu;
        ui.m_nIndex = 1;
        ui.m_nIndexMax = UINT(menu.GetMenuItemCount());
        m_view->OnCmdMsg(33245, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    };
    // The part of the menu that must survive each rebuild unchanged. The record's entries are
    // expected after it.
    const std::vector<std::string> fixed = {"Tag All Records",  "Untag All Records", "-", "Next Tagged Record", "-",
                                            "Tag By Search...", "-"};
    Type("e");
    ASSERT_EQ(Selected(), "Elm");
    // The second pass must give the same texts as the first, so entries from the first opening
    // have to be gone by then.
    for (int opening = 0; opening < 2; ++opening) {
        open();
        std::vector<std::string> expected = fixed;
        for (const char* item : {"Tag Elm", "-", "Advanced"})
            expected.push_back(item);
        EXPECT_EQ(texts(menu), expected);
        CMenu* kept = menu.GetSubMenu(menu.GetMenuItemCount() - 1);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(texts(*kept), (std::vector<std::string>{"Invert Tags", "-", "Also Tag Elm"}));
        // One entry in the menu itself and one in its Advanced submenu share the map, so they get
        // 55000 and 55001.
        EXPECT_EQ(m_view->m_commandMap.GetCount(), 2) << "the map starts again at every opening";
    }
    // The entry tags the record it stands for.
    EXPECT_TRUE(m_view->OnCmdMsg(55000, CN_COMMAND, nullptr, nullptr));
    const LONG elm = m_view->GetSelectedRecord();
    EXPECT_TRUE(Reg().m_tagged.IsSet(elm));

    // With no record selected, the record type's entries.
    CSelectionCriteria nothing;
    // Empties the index before it is chosen, so no record is selected and the entries must come
    // from the record type.
    Reg().GetIndex("b")->Redefine(testcriteria::OrderOf({testcriteria::TextKey(kTextName)}), nothing, nullptr);
    ChooseIndex("Names with B");
    open();
    std::vector<std::string> expected = fixed;
    for (const char* item : {"Tag Every Tester", "-", "Advanced"})
        expected.push_back(item);
    EXPECT_EQ(texts(menu), expected);
}


// ---------------------------------------------------------------- a damaged record

using Canvas = listtest::ListCanvas<160, 20>;

// Gives the position of the first match at or after from, or npos. The loop's bound keeps the
// marker inside the data: for 2 bytes in a vector of 10 the last position tried is 8.
std::size_t FindBytes(const std::vector<BYTE>& bytes, std::size_t from, std::initializer_list<BYTE> marker)
{
    for (std::size_t i = from; i + marker.size() <= bytes.size(); ++i)
        if (std::equal(marker.begin(), marker.end(), bytes.begin() + long(i)))
            return i;
    return std::string::npos;
}

// The records of the list saved to a file with one byte of the second cluster's table of
// offsets spoiled (the second cluster holds record 32 alone) and read back, as a database
// file opens: the damage is found whenever that record is read.
class DamagedListTest : public ListViewTest {
protected:
    void SetUp() override
    {
        ListViewTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // noticed here before the view is used.
        if (HasFatalFailure())
            return;
        // Saving, writing and reading can throw a CException. Caught here it becomes a test
        // failure that tells what went wrong.
        try {
            Build();
        } catch (CException& e) {
            FAIL() << "setting up: " << e.GetMessageText().GetString() << " " << e.GetRuntimeClass()->m_lpszClassName;
        }
    }
    void Build()
    {
        // Installed before the register is first serialized, since saving and reading back both go
        // through it.
        InstallRegisterPartsPersistence();
        CRecordRegister& reg = Reg();
        // Adds 25 records numbered 8 to 32, for 33 in all. Two digits make the order by name
        // follow the number, and "Rowan 32" sorts between Oak and the Willows, so the damaged row
        // has readable neighbours on both sides.
        for (int n = 8; n < 33; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "%s %02d", n < 32 ? "Willow" : "Rowan", n);
            reg.AddNewRecord()->SetTextField(kTextName, name);
        }
        // Brings the added records into the indexes before anything is saved.
        for (auto& index : reg.m_indexes)
            index->Rebuild(nullptr, nullptr);
        std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { reg.Serialize(ar, FALSE, 0xCAFEF00D, 0x12345678); });
        // Each search starts behind the previous find, so a short run of bytes that happens to
        // occur earlier in the data is not taken for the place wanted.
        const std::size_t tagSet = FindBytes(bytes, 9, {0x8E, 0x00});
        const std::size_t cluster0 = FindBytes(bytes, tagSet + 2, {0x00, 0x00, 0x00, 0x00, 0x07, 0xFD});
        const std::size_t buffer0 = FindBytes(bytes, cluster0 + 4, {0x04, 0xFD, 0x00, 0x00});
        const std::size_t cluster1 = FindBytes(bytes, buffer0, {0x01, 0x00, 0x00, 0x00, 0x07, 0xFD});
        // If the layout of the data changes and the place is not found, setting up stops here and
        // no other byte is spoiled.
        ASSERT_NE(cluster1, std::string::npos);
        // Flips a single bit, so the byte is sure to differ while the length and all other
        // positions stay as they were.
        bytes[cluster1 + 4 + 7] ^= 0x01;
        m_path = std::string(std::getenv("VELLORY_TEST_TMP")) + "/damaged-list.bin";
        {
            // The inner block closes the file, so all of it is written before it is opened again
            // for reading.
            CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
            file.Write(bytes.data(), UINT(bytes.size()));
        }
        CFile file(m_path.c_str(), CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        ArchiveChecksum checksum(ar);
        // Reads back into the same register with the same two numbers that were given when saving.
        reg.Serialize(ar, FALSE, 0xCAFEF00D, 0x12345678);
        // All 33 records are there after reading. The damage does not show until the spoiled
        // record itself is read.
        ASSERT_EQ(reg.m_allocated.GetCount(), 33);
        // The register now holds the records read from the file, so the view has to refresh before
        // rows are drawn or searched.
        m_view->OnUpdate(nullptr, 0, nullptr);
    }
    // The cell as the list draws it, and the text as a cell shows it.
    std::vector<COLORREF> DrawnCell(int row, int column)
    {
        Canvas canvas;
        // Uses the same size and colours as CellShowing, so a difference in the pixels can only
        // come from what the cell shows.
        m_view->m_list.DrawCell(&canvas.dc, CRect(0, 0, Canvas::kWidth, Canvas::kHeight), FALSE, RGB(0, 0, 0),
                                RGB(255, 255, 255), row, column, 0);
        return canvas.Pixels();
    }
    static std::vector<COLORREF> CellShowing(const char* text)
    {
        Canvas canvas;
        DrawCellText(&canvas.dc, CRect(0, 0, Canvas::kWidth, Canvas::kHeight), FALSE, RGB(0, 0, 0),
                     RGB(255, 255, 255), text);
        return canvas.Pixels();
    }
    std::string m_path;
};

TEST_F(DamagedListTest, TheRowOfADamagedRecordIsMarkedAndTheRowsAroundItDrawn)
{
    ASSERT_EQ(m_view->m_list.GetItemCount(), 33);
    // By name: Alder ... Oak in rows 0 to 7, the damaged record ("Rowan 32") in row 8,
    // "Willow 08" ... "Willow 31" in rows 9 to 32.
    EXPECT_EQ(DrawnCell(7, 0), CellShowing("Oak"));
    // Only the first column carries the mark; the next check expects the other column to be blank.
    EXPECT_EQ(DrawnCell(8, 0), CellShowing("(damaged record)"));
    EXPECT_EQ(DrawnCell(8, 1), CellShowing(""));
    EXPECT_EQ(DrawnCell(9, 0), CellShowing("Willow 08"));
    EXPECT_EQ(DrawnCell(32, 0), CellShowing("Willow 31"));
    EXPECT_NE(CellShowing("(damaged record)"), CellShowing("")) << "the mark is seen";
    // The whole window paints without a message.
    std::vector<std::string> shown;
    // Catches message boxes below the level of the prompt hook, so an error reported while
    // painting is noticed instead of waiting for an answer.
    const VlMessageBoxHook old = VlSetMessageBoxHook([&](const char* text, const char*, UINT) {
        shown.emplace_back(text ? text : "");
        return IDOK;
    });
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    EXPECT_TRUE(VlGrabWindowPixels(&m_view->m_list, w, h, pixels));
    // Saves a picture just when the variable names a directory; the result of the test does not
    // depend on it.
    if (const char* out = std::getenv("VELLORY_GRAB_DIR"))
        VlGrabWindowToPng(&m_parent, (std::string(out) + "/damaged_list.png").c_str());
    VlSetMessageBoxHook(old);
    EXPECT_EQ(shown, std::vector<std::string>{});
}

// Keys typed in the find box that each meet the damaged record: one message for the search,
// and the search goes on around it, finding the records that can be read.
TEST_F(DamagedListTest, ASearchThatMeetsADamagedRecordTellsOfItOnceAndFindsAroundIt)
{
    std::vector<std::string> shown;
    const VlMessageBoxHook old = VlSetMessageBoxHook([&](const char* text, const char*, UINT) {
        shown.emplace_back(text ? text : "");
        return IDOK;
    });
    // Sends real key messages to the box, unlike the fixture's Type, so that each letter starts a
    // search of its own as it does for a user.
    const auto type = [&](UINT vk, const char* text) {
        VlSendKey(&m_view->m_quickSearch, vk, text);
        VlPumpPendingMessages();
    };
    m_view->m_quickSearch.SetFocus();
    ASSERT_EQ(Selected(), "Alder");
    // "r" bisects through "Willow 15" (row 16), "Oak" (row 7), "Willow 10" (row 11) and
    // "Willow 08" (row 9) to row 8, the damaged record, read once. No readable record begins
    // with "r", "ro" or "row".
    type('R', "r");
    type('O', "o");
    type('W', "w");
    CString typed;
    m_view->m_quickSearch.GetWindowText(typed);
    ASSERT_EQ(typed, "row");
    // Three searches ran, for "r", "ro" and "row", and one message covers them all.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("(7)"), std::string::npos) << shown[0];
    EXPECT_EQ(Selected(), "Alder") << "nothing found: the list stays";

    // Taken back and typed again: the first "Willow", after the damaged row, is found.
    for (int i = 0; i < 3; ++i)
        type(VK_BACK, "");
    // "w" leads past row 8 to row 9, so the damaged record must not end the search or hide what
    // lies after it.
    type('W', "w");
    EXPECT_EQ(Selected(), "Willow 08");
    type('I', "i");
    EXPECT_EQ(Selected(), "Willow 08");
    // Two backspaces take "wi" away and leave the box empty before the next letter.
    for (int i = 0; i < 2; ++i)
        type(VK_BACK, "");
    type('O', "o");
    EXPECT_EQ(Selected(), "Oak");
    // Still the first message: clearing the box and searching again did not bring it back.
    EXPECT_EQ(shown.size(), 1u);
    // The hook refers to a local variable of this test, so the old one is put back before that
    // variable is gone.
    VlSetMessageBoxHook(old);
    if (const char* out = std::getenv("VELLORY_GRAB_DIR"))
        VlGrabWindowToPng(&m_parent, (std::string(out) + "/damaged_list_found.png").c_str());
}

} // namespace
