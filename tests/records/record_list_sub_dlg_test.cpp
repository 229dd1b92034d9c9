// A dialog that keeps the records of one litter in a list of its own: adding a record that
// starts with the litter's number, duplicating, updating (also by activating a row),
// deleting after the register's question, and the list's index that lives only as long as
// the dialog.
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"
#include "records/common/record_list_sub_dlg.h"
#include "store/fields/field_values.h"
#include "store/roles/compare_operators.h"
#include "tests/records/register_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace testtype;
using namespace vl::testing;

namespace {

// Message box texts in the order they were asked. They are kept at file level because Capture is a
// plain function and has no test object to reach.
std::vector<std::string> g_boxes;
// What Capture answers the next question with. SetUp puts Yes back, so a No chosen by one test
// does not reach the next.
int g_answer = IDYES;

int Capture(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back(text ? text : "");
    return g_answer;
}

// Builds the dialog's template in memory, so the test needs no resource. The control ids are the
// ones the tests click and the list shows its rows through.
std::vector<BYTE> LitterTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    t.cx = 260;
    t.cy = 140;
    t.caption = "Litter Mates";
    VlDialogItem list;
    list.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;
    list.x = 7, list.y = 7, list.cx = 180, list.cy = 120;
    list.id = IDC_SUBLIST_LIST;
    list.className = "LISTWND";
    t.items.push_back(list);
    struct Button {
        int id;
        const char* text;
    };
    // Buttons are stacked 18 units apart, so five of them start at 7, 25, 43, 61 and 79 and the
    // last ends at 93, inside the height of 140.
    short y = 7;
    for (Button b : {Button{IDC_SUBLIST_ADD, "Add..."}, Button{IDC_SUBLIST_DUPLICATE, "Duplicate..."},
                     Button{IDC_SUBLIST_UPDATE, "Update..."}, Button{IDC_SUBLIST_DELETE, "Delete"},
                     Button{IDCANCEL, "Close"}}) {
        VlDialogItem button;
        button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
        button.x = 195, button.y = y, button.cx = 58, button.cy = 14;
        button.id = DWORD(b.id);
        button.className = "Button";
        button.text = b.text;
        t.items.push_back(button);
        y = short(y + 18);
    }
    return VlBuildDialogTemplate(t);
}

// The records of litter number m_nLitter (integer field A), by name; a new record starts
// in the litter.
class CLitterDlg : public CRecordListSubDlg {
public:
    // The base class gets neither a template id nor a parent, because InitModalIndirect supplies
    // the template. The initial value set here is what puts an added or duplicated record into the
    // litter: with litter 9 a new record starts with field A at 9 and so passes the list's own
    // condition.
    CLitterDlg(CRecordRegister* reg, int litter) : CRecordListSubDlg(0, nullptr), m_nLitter(litter)
    {
        InitModalIndirect(LitterTemplate(), nullptr);
        m_pRegister = reg;
        auto* value = static_cast<CIntFieldValue*>(Table().CreateFieldValue(kIntA));
        value->SetValue(litter);
        m_initialValues.Add(value);
    }
    // Returns null for a litter number of 0 or less, which makes DoModal end with kNoIndexResult.
    // Otherwise the index itself is made with Every(), and the restriction to the litter goes back
    // to the caller through criteria.
    std::unique_ptr<CRecordIndex> CreateIndex(CSelectionCriteria& criteria) override
    {
        if (m_nLitter <= 0)
            return nullptr;
        criteria = testcriteria::CriteriaOf(CSelectionCriteria::kRestrictive,
                                            {testcriteria::IntCondition(kIntA, OperatorEqual, m_nLitter)});
        auto index = std::make_unique<CRecordIndex>("#litter", "", m_pRegister,
                                                    testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                    testcriteria::Every(), FALSE, FALSE, -1);
        MakeColumnDefList(index->m_columns, {kTextName});
        return index;
    }
    int m_nLitter;
};

// Empties the message queue and returns at once when nothing is waiting. The activation test needs
// it before it reads the rows, so that work the notification posted has been done.
void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Buttons get their enabled state in the dialog's idle update, so one is forced first; otherwise
// the state from before the last click could be read. A missing button counts as disabled.
BOOL ButtonEnabled(CDialog* d, int id)
{
    d->SendMessage(WM_KICKIDLE, 0, 0);
    CWnd* button = d->GetDlgItem(id);
    return button && button->IsWindowEnabled();
}

class SubListTest : public recordtest::RegisterTest {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RegisterTest::SetUp();
        SetPromptMessageBoxProc(Capture);
        g_boxes.clear();
        g_answer = IDYES;
        // Litter 7 gets Moss, Fern and Heath and litter 3 gets Rye and Sedge. They are added out
        // of alphabetical order, so a sorted list cannot come from the order of adding.
        for (auto [name, litter] : std::vector<std::pair<const char*, int>>{
                 {"Moss", 7}, {"Fern", 7}, {"Rye", 3}, {"Heath", 7}, {"Sedge", 3}}) {
            CRecord* r = m_reg.AddNewRecord();
            r->SetTextField(kTextName, name);
            r->SetInt(kIntA, litter);
        }
        // Plays the user at the entry window: it types m_typed as the name, or leaves the name
        // alone when m_typed is empty, and reports the record as changed.
        m_script.user = [this](CRecord& record, BOOL& changed) {
            if (!m_typed.empty())
                record.SetTextField(kTextName, m_typed.c_str());
            changed = TRUE;
            return m_entryAnswer;
        };
        g_pEntryScript = &m_script;
        // Cleared after the records are added, so that a modified document later on is the
        // dialog's doing.
        m_doc.SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        // The global points at a member of this fixture and must be cleared before the fixture is
        // destroyed.
        g_pEntryScript = nullptr;
        RegisterTest::TearDown();
    }
    // The names the dialog's list shows, top to bottom.
    std::vector<std::string> Rows(CLitterDlg& dialog)
    {
        // Takes the row count from the list window but the records from the dialog's index, so it
        // works only while the dialog is open and would show the two disagreeing.
        std::vector<std::string> names;
        for (int row = 0; row < dialog.m_list.GetItemCount(); ++row)
            names.push_back(m_reg.GetRecord(LONG(dialog.m_pIndex->GetAt(row)))->GetFieldText(kTextName).GetString());
        return names;
    }
    std::string Current(CLitterDlg& dialog)
    {
        const LONG n = dialog.GetSelectedRecord();
        return n == CRecordListSubDlg::kNoRecord ? "" : m_reg.GetRecord(n)->GetFieldText(kTextName).GetString();
    }

    EntryScript m_script;
    // The name the entry script sets; empty keeps the record's name.
    std::string m_typed;
    // What the entry script returns. The tests here leave it at 1, with which the entry is kept.
    int m_entryAnswer = 1;
};

TEST_F(SubListTest, ADialogWithoutAnIndexClosesAtOnce)
{
    // Litter 0 makes CreateIndex return null, so no window may appear and no index may be
    // registered.
    CLitterDlg dialog(&m_reg, 0);
    VlDialogScript script;
    EXPECT_EQ(dialog.DoModal(), CRecordListSubDlg::kNoIndexResult);
    EXPECT_TRUE(script.Seen().empty());
    EXPECT_EQ(m_reg.GetIndex("#litter"), nullptr);
}

// An empty litter: only Add is offered and has the focus; the added record starts in the
// litter and is listed and current; then the other buttons are offered.
TEST_F(SubListTest, AddingToAnEmptyListOffersTheOtherButtons)
{
    CLitterDlg dialog(&m_reg, 9);
    VlDialogScript script;
    std::vector<BOOL> before, after;
    int focus = 0;
    std::vector<std::string> rows;
    std::string current;
    // Starts as TRUE so that the check after DoModal fails if the script never ran.
    BOOL modifiedByIndex = TRUE;
    // Runs inside DoModal, while the list and its index exist. Results are copied out and checked
    // after the dialog has closed.
    script.OnDialog([&](CDialog* d) {
        modifiedByIndex = m_doc.IsModified();
        for (int id : {IDC_SUBLIST_ADD, IDC_SUBLIST_DUPLICATE, IDC_SUBLIST_UPDATE, IDC_SUBLIST_DELETE})
            before.push_back(ButtonEnabled(d, id));
        focus = FocusId(d);
        m_typed = "Wren";
        Click(d, IDC_SUBLIST_ADD);
        rows = Rows(dialog);
        current = Current(dialog);
        for (int id : {IDC_SUBLIST_ADD, IDC_SUBLIST_DUPLICATE, IDC_SUBLIST_UPDATE, IDC_SUBLIST_DELETE})
            after.push_back(ButtonEnabled(d, id));
        Click(d, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_FALSE(modifiedByIndex) << "making the list's index changes nothing in the database";
    EXPECT_EQ(before, (std::vector<BOOL>{TRUE, FALSE, FALSE, FALSE}));
    EXPECT_EQ(focus, IDC_SUBLIST_ADD);
    EXPECT_EQ(rows, std::vector<std::string>{"Wren"});
    EXPECT_EQ(current, "Wren");
    EXPECT_EQ(after, (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE}));
    EXPECT_EQ(m_script.titles.back(), "New Tester");
}

// The litter's three records by name; Duplicate copies the current one into the litter,
// Delete asks first (No keeps the list as it was), and closing takes the list's index out of
// the register.
TEST_F(SubListTest, DuplicateDeleteAndClose)
{
    // Held by pointer so the test can destroy the dialog before its end and see the index leave
    // the register.
    auto dialogPtr = std::make_unique<CLitterDlg>(&m_reg, 7);
    CLitterDlg& dialog = *dialogPtr;
    VlDialogScript script;
    std::vector<std::string> start, duplicated, declined, deleted;
    int focus = 0;
    script.OnDialog([&](CDialog* d) {
        EXPECT_NE(m_reg.GetIndex("#litter"), nullptr);
        focus = FocusId(d);
        start = Rows(dialog);
        m_typed = "Fern II";
        Click(d, IDC_SUBLIST_DUPLICATE);
        duplicated = Rows(dialog);
        g_answer = IDNO;
        Click(d, IDC_SUBLIST_DELETE);
        declined = Rows(dialog);
        g_answer = IDYES;
        // The duplicate became the current record, so this deletes "Fern II" and not the record it
        // was copied from.
        Click(d, IDC_SUBLIST_DELETE);
        deleted = Rows(dialog);
        Click(d, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_EQ(focus, IDC_SUBLIST_LIST);
    EXPECT_EQ(start, (std::vector<std::string>{"Fern", "Heath", "Moss"}));
    EXPECT_EQ(m_script.titles.back(), "New Tester (based on Fern)");
    EXPECT_EQ(duplicated, (std::vector<std::string>{"Fern", "Fern II", "Heath", "Moss"}));
    EXPECT_EQ(declined, duplicated);
    // Both clicks on Delete asked: the one answered No and the one answered Yes.
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0].rfind("Are you sure you want to remove the tester 'Fern II' permanently?", 0), 0u)
        << g_boxes[0];
    EXPECT_EQ(deleted, (std::vector<std::string>{"Fern", "Heath", "Moss"}));
    dialogPtr.reset();
    EXPECT_EQ(m_reg.GetIndex("#litter"), nullptr) << "the dialog's index left with it";
    // Five records from SetUp, plus the duplicate, minus the deleted one.
    EXPECT_EQ(m_reg.m_allocated.GetCount(), 5);
}

// Activating a row (double click or Enter) opens the same entry as Update.
TEST_F(SubListTest, ActivatingARowUpdatesItsRecord)
{
    // Litter 3 lists Rye and Sedge with Rye current, so both entries below rename the same record.
    CLitterDlg dialog(&m_reg, 3);
    VlDialogScript script;
    std::vector<std::string> afterUpdate, afterActivate;
    script.OnDialog([&](CDialog* d) {
        m_typed = "Barley";
        Click(d, IDC_SUBLIST_UPDATE);
        afterUpdate = Rows(dialog);
        // The notification is built by hand, as if the list window had sent it to its parent, so
        // no mouse or key input is needed.
        NMHDR header{dialog.m_list.GetSafeHwnd(), UINT_PTR(IDC_SUBLIST_LIST), 1};
        m_typed = "Oats";
        d->SendMessage(WM_NOTIFY, WPARAM(IDC_SUBLIST_LIST), LPARAM(&header));
        Pump();
        afterActivate = Rows(dialog);
        Click(d, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    ASSERT_EQ(m_script.titles.size(), 2u);
    EXPECT_EQ(m_script.titles[0], m_script.titles[1]);
    EXPECT_EQ(m_script.isNew, (std::vector<BOOL>{FALSE, FALSE}));
    // The renamed record is sorted in again: Barley, and later Oats, still comes before Sedge.
    EXPECT_EQ(afterUpdate, (std::vector<std::string>{"Barley", "Sedge"}));
    EXPECT_EQ(afterActivate, (std::vector<std::string>{"Oats", "Sedge"}));
}

} // namespace
