// The Index menu's commands, the bulk edits and Repair Database of a record list: when each
// is offered, the standard index's question, what Sort Order and Record Selection Criteria
// do to the list (checked against a scan of the register), and the repair's question.
#include "database/document/database_doc.h"
#include "database/indexes/selection_criteria_editor.h"
#include "database/indexes/sort_order_editor.h"
#include "store/roles/field_match_dialogs.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "records/listview/list_tool_commands.h"
#include "records/listview/record_list_commands.h"
#include "records/listview/record_list_view.h"
#include "tests/records/list_view_fixture.h"
#include "tests/records/register_fixture.h"
#include "ui/windows/tab_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace testtype;
using namespace vl::testing;

namespace {

using ListToolsTest = listviewtest::ListViewFixture;
using listviewtest::g_answer;
using listviewtest::g_boxes;
using listviewtest::kNames;

TEST_F(ListToolsTest, EachCommandIsOfferedWhereItCanRun)
{
    struct Row {
        UINT id;
        const char* name;
        BOOL onList, onSearchResults, withoutRow;
    };
    const Row rows[] = {
        {ID_INDEX_WIZARD, "Index Wizard", TRUE, FALSE, TRUE},
        {ID_INDEX_SELECTION_CRITERIA, "Record Selection Criteria", TRUE, FALSE, TRUE},
        {ID_INDEX_SORT_ORDER, "Sort Order", TRUE, TRUE, TRUE},
        {ID_INDEX_DISPLAYED_COLUMNS, "Displayed Columns", TRUE, TRUE, TRUE},
        {ID_RECORD_FIND_REPLACE, "Find + Replace", TRUE, TRUE, FALSE},
        {ID_RECORD_CHANGE_CASE, "Change Case", TRUE, TRUE, FALSE},
        {ID_RECORD_TRANSFER_FIELD, "Transfer Field", TRUE, TRUE, FALSE},
        {ID_TOOLS_REPAIR_DATABASE, "Repair Database", TRUE, TRUE, TRUE},
    };
    Show("");
    ASSERT_GE(m_view->GetCurrentRow(), 0);
    for (const Row& row : rows)
        EXPECT_EQ(Enabled(row.id), row.onList) << row.name << " on the list of every record";
    Show("subset");
    ASSERT_GE(m_view->GetCurrentRow(), 0);
    for (const Row& row : rows)
        EXPECT_EQ(Enabled(row.id), row.onSearchResults) << row.name << " on the search results";
    Show("#1");
    ASSERT_LT(m_view->GetCurrentRow(), 0);
    for (const Row& row : rows)
        EXPECT_EQ(Enabled(row.id), row.withoutRow) << row.name << " on a list without rows";
}

// A standard index asks before its criteria or its order change; No leaves it alone and
// opens no dialog. Its columns change without a question.
TEST_F(ListToolsTest, AStandardIndexAsksBeforeItsCriteriaOrOrderChange)
{
    Show("");
    g_answer = IDNO;
    {
        VlDialogScript script;
        Run(ID_INDEX_SELECTION_CRITERIA);
        Run(ID_INDEX_SORT_ORDER);
        EXPECT_TRUE(script.Seen().empty()) << "no dialog after No";
    }
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0], "Index 'All by Name' is a standard index that was provided when the database was created. "
                          "In normal use, you would not want to modify this index.\n\nAre you sure you want to change "
                          "its selection criteria?");
    EXPECT_EQ(g_boxes[1], "Index 'All by Name' is a standard index that was provided when the database was created. "
                          "In normal use, you would not want to modify this index.\n\nAre you sure you want to change "
                          "its sort order?");
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(Listed(), Scan([](const std::string&) { return true; }, std::less<std::string>()));

    g_boxes.clear();
    VlDialogScript script;
    std::string caption;
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        Click(d, IDCANCEL);
    });
    Run(ID_INDEX_DISPLAYED_COLUMNS);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(caption, "Displayed Columns");
}

// Sort Order: the name's direction changed to descending; the list shows the records of a
// scan of the register in the new order and the database is changed.
TEST_F(ListToolsTest, SortOrderReordersTheListedRecords)
{
    Show("");
    VlDialogScript script;
    std::vector<std::string> keys;
    script.OnDialog([&](CDialog* d) {
        CWnd* current = d->GetDlgItem(IDC_SORT_CURRENT);
        ASSERT_NE(current, nullptr);
        const int at = int(current->SendMessage(LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("Name, ascending")));
        ASSERT_GE(at, 0);
        current->SendMessage(LB_SETCURSEL, WPARAM(at));
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SORT_CURRENT, LBN_SELCHANGE), LPARAM(current->m_hWnd));
        Click(d, IDC_SORT_CHANGE);
        Click(d, IDOK);
    });
    script.OnDialog([](CDialog* d) {
        Click(d, IDC_SORT_DESCENDING);
        Click(d, IDOK);
    });
    Run(ID_INDEX_SORT_ORDER);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    ASSERT_EQ(g_boxes.size(), 1u) << "the standard index's question";
    EXPECT_EQ(Listed(), Scan([](const std::string&) { return true; }, std::greater<std::string>()));
    EXPECT_TRUE(m_doc->IsModified());
}

// Record Selection Criteria on one of the user's indexes: no question; the criteria the
// dialog ends with decide which records the list shows. Cancel changes nothing.
TEST_F(ListToolsTest, SelectionCriteriaCancelledChangeNothing)
{
    Show("#1");
    VlDialogScript script;
    std::string caption;
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        Click(d, IDCANCEL);
    });
    Run(ID_INDEX_SELECTION_CRITERIA);
    EXPECT_TRUE(g_boxes.empty()) << "not a standard index";
    EXPECT_FALSE(caption.empty());
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(m_doc->IsModified());
}

// Repair asks first; declining leaves the database unchanged and unmodified.
TEST_F(ListToolsTest, DecliningTheRepairChangesNothing)
{
    Show("");
    g_answer = IDNO;
    Run(ID_TOOLS_REPAIR_DATABASE);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].rfind("This operation will attempt to detect and fix data errors within the database.", 0),
              0u);
    EXPECT_FALSE(m_doc->IsModified());

    // Going on repairs (nothing to mend here) and marks the database changed.
    g_boxes.clear();
    g_answer = IDYES;
    Run(ID_TOOLS_REPAIR_DATABASE);
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[1], "No errors found. Indexes rebuilt.");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(Listed().size(), std::size(kNames));
}

} // namespace
