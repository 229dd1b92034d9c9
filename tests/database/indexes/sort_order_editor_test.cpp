// The Sort Order dialog and pages as a user drives them: the lists filled from the edited
// order and the register's sortable fields, Add through the Field Comparison dialog (and
// Cancel there), Remove, Up, Down and Change, the two refusals on OK, and the order the
// owner reads back.
#include "database/indexes/sort_order_editor.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/roles/field_match_dialogs.h"
#include "tests/database/criteria_helpers.h"
#include "tests/database/editor_driver.h"

using namespace editordriver;
using editortype::kDate;
using editortype::kIntA;
using editortype::kTextColour;
using editortype::kTextName;
using testcriteria::IntKey;
using testcriteria::TextKey;
using vl::testing::Click;

namespace {

// The Field Comparison dialog's answer: a direction and OK, or Cancel.
std::function<void(CDialog*)> Direction(bool ascending, std::string* caption = nullptr, std::string* prompt = nullptr)
{
    // The answer runs later, inside DoModal, when this function's parameters are gone; capturing
    // by value keeps copies of them. The strings behind the two pointers are not copied, so the
    // caller must keep them alive until DoModal returns.
    return [=](CDialog* d) {
        if (caption) {
            CString text;
            d->GetWindowText(text);
            *caption = text.GetString();
        }
        if (prompt)
            *prompt = vl::testing::GetText(d, IDC_SORT_DIRECTION_PROMPT).GetString();
        // The direction is chosen before OK, since OK closes the dialog with whatever is selected
        // then.
        Click(d, ascending ? IDC_SORT_ASCENDING : IDC_SORT_DESCENDING);
        Click(d, IDOK);
    };
}

// Has the shape of a script answer, so a test can pass it to OnDialog as it stands.
void CancelDialog(CDialog* d)
{
    Click(d, IDCANCEL);
}

// Gives each test a fresh dialog whose editor knows the register but holds no keys; a test that
// needs a starting order assigns m_sortOrder before DoModal. The list accessors reach the live
// controls, so tests copy the texts out inside the script and compare the copies after the dialog
// has closed.
class SortOrderDlgTest : public EditorTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the editor is handed m_reg below.
        EditorTest::SetUp();
        m_dlg = std::make_unique<CSortOrderDlg>(kSortOrderDlgTemplate, nullptr);
        m_dlg->m_editor.SetRegister(&m_reg);
    }
    CSortOrderEditor& Editor() { return m_dlg->m_editor; }
    CListBox& Available() { return Editor().m_chooser.m_lstAvailable; }
    CListBox& Current() { return Editor().m_chooser.m_lstChosen; }
    // Picks the available field and adds it; the script answers the Field Comparison dialog.
    void Add(CDialog* d, const char* field)
    {
        // The click on Add opens a second dialog inside the first one's script. The next OnDialog
        // answer queued by the test deals with it, and the click returns once that dialog is
        // closed, so the lists can be read straight after.
        Pick(d, Available(), field);
        Click(d, IDC_SORT_ADD);
    }
    std::unique_ptr<CSortOrderDlg> m_dlg;
};

TEST_F(SortOrderDlgTest, OpensWithTheOrdersKeysAndTheSortableFieldsAlphabetically)
{
    // The lists show kIntA as "Weight" and kTextName as "Name". The order is not alphabetical, so
    // the check on the current list also proves that this list, unlike the available one, is left
    // unsorted.
    Editor().m_sortOrder = testcriteria::OrderOf({IntKey(kIntA, FALSE), TextKey(kTextName)});
    VlDialogScript script;
    std::string caption;
    std::vector<std::string> available, current;
    // Each flag starts as the opposite of what is expected below, so a script that never ran would
    // fail every one of these checks.
    bool upEnabled = true, downEnabled = false, changeEnabled = false, addEnabled = false, removeEnabled = false;
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        available = Texts(Available());
        current = Texts(Current());
        // The first item of each list is selected.
        EXPECT_EQ(Available().GetCurSel(), 0);
        EXPECT_EQ(Current().GetCurSel(), 0);
        upEnabled = Enabled(d, IDC_SORT_UP);
        downEnabled = Enabled(d, IDC_SORT_DOWN);
        changeEnabled = Enabled(d, IDC_SORT_CHANGE);
        addEnabled = Enabled(d, IDC_SORT_ADD);
        removeEnabled = Enabled(d, IDC_SORT_REMOVE);
        MaybeGrab(d, "sort_order_dlg");
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(m_dlg->DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "Sort Order");
    // Hidden fields are not offered, and the list is alphabetical whatever the table's order.
    EXPECT_EQ(available, (std::vector<std::string>{"Born", "Colour", "Name", "Weight"}));
    EXPECT_EQ(current, (std::vector<std::string>{"Weight, descending", "Name, ascending"}));
    EXPECT_FALSE(upEnabled) << "the first item is selected";
    EXPECT_TRUE(downEnabled);
    EXPECT_TRUE(changeEnabled);
    EXPECT_TRUE(addEnabled);
    EXPECT_TRUE(removeEnabled);
}

TEST_F(SortOrderDlgTest, AddAsksTheDirectionAndOkGivesTheOrderInListOrder)
{
    VlDialogScript script;
    std::string comparisonCaption, prompt;
    std::vector<std::string> current;
    script.OnDialog([&](CDialog* d) {
        Add(d, "Colour");
        Add(d, "Born");
        current = Texts(Current());
        EXPECT_EQ(Current().GetCurSel(), 1) << "the added field is selected";
        EXPECT_EQ(Available().GetCount(), 4) << "fields stay available";
        Click(d, IDOK);
    });
    // Answers are used in the order in which dialogs open. The first handler is still running when
    // Add opens the comparison dialog, so "Colour" gets this answer and becomes descending, and
    // "Born" gets the next one and becomes ascending.
    script.OnDialog(Direction(false, &comparisonCaption, &prompt));
    script.OnDialog(Direction(true));
    EXPECT_EQ(m_dlg->DoModal(), IDOK);
    // The message is evaluated only when the check fails, which means the list has an entry;
    // reading element 0 is therefore never done on an empty list.
    EXPECT_TRUE(script.Errors().empty()) << script.Errors()[0];
    EXPECT_EQ(comparisonCaption, "Field Comparison");
    EXPECT_EQ(prompt, "Do you wish to sort the 'Colour' field into ascending or descending order?");
    EXPECT_EQ(current, (std::vector<std::string>{"Colour, descending", "Born, ascending"}));

    const CSortOrder& order = Editor().m_sortOrder;
    ASSERT_EQ(order.GetKeyCount(), 2);
    EXPECT_EQ(order.GetKey(0)->m_nFieldId, kTextColour);
    EXPECT_FALSE(order.GetKey(0)->IsAscending());
    // The order hands out its keys through the base class, so the cast is what shows that Add
    // built a key of the text kind for a text field.
    EXPECT_NE(dynamic_cast<CTextSortKey*>(order.GetKey(0)), nullptr) << "the key is of the field's kind";
    EXPECT_EQ(order.GetKey(1)->m_nFieldId, kDate);
    EXPECT_TRUE(order.GetKey(1)->IsAscending());
}

// The dialog is closed with OK and not Cancel, so the final key count also shows that the
// abandoned Add left nothing behind for OK to commit.
TEST_F(SortOrderDlgTest, CancellingTheDirectionDialogAddsNothing)
{
    Editor().m_sortOrder = testcriteria::OrderOf({TextKey(kTextName)});
    VlDialogScript script;
    std::vector<std::string> before, after, availableAfter;
    script.OnDialog([&](CDialog* d) {
        before = Texts(Current());
        Add(d, "Weight");
        after = Texts(Current());
        availableAfter = Texts(Available());
        Click(d, IDOK);
    });
    // Answers the comparison dialog that Add opens for "Weight", so the field is picked but no
    // direction is ever given.
    script.OnDialog(CancelDialog);
    EXPECT_EQ(m_dlg->DoModal(), IDOK);
    EXPECT_EQ(after, before);
    EXPECT_EQ(availableAfter, (std::vector<std::string>{"Born", "Colour", "Name", "Weight"}));
    ASSERT_EQ(Editor().m_sortOrder.GetKeyCount(), 1);
    EXPECT_EQ(Editor().m_sortOrder.GetKey(0)->m_nFieldId, kTextName);
}

TEST_F(SortOrderDlgTest, RemoveUpDownAndChangeShapeTheOrder)
{
    Editor().m_sortOrder =
        testcriteria::OrderOf({TextKey(kTextName), IntKey(kIntA), TextKey(kTextColour, FALSE), IntKey(kDate)});
    // The date key above is only a stand-in with the date field's id: the editor keeps
    // whatever key the order holds.
    VlDialogScript script;
    std::vector<std::string> afterRemove, afterMoves, afterChange;
    bool downOnLast = true, upOnLast = false;
    script.OnDialog([&](CDialog* d) {
        // The list starts as Name, Weight, Colour, Born. Removing index 1 moves Colour up into
        // that place, and the selection check below expects index 1 again, not the top of the
        // list.
        Pick(d, Current(), "Weight, ascending");
        Click(d, IDC_SORT_REMOVE);
        afterRemove = Texts(Current());
        // The nearest remaining item is selected.
        EXPECT_EQ(Current().GetCurSel(), 1);
        Pick(d, Current(), "Born, ascending");
        // Born is now the last of three items, at index 2, so Down must be off and Up on. Both
        // states are read before the moves, which would change them.
        downOnLast = Enabled(d, IDC_SORT_DOWN);
        upOnLast = Enabled(d, IDC_SORT_UP);
        // Two clicks without picking again take Born from index 2 to 1 and then to 0. That works
        // only if the selection travels with the moved item; if it stayed at index 2, the second
        // click would move another item.
        Click(d, IDC_SORT_UP);
        Click(d, IDC_SORT_UP);
        afterMoves = Texts(Current());
        // The selection is still on Born after the moves, so Colour has to be picked before
        // Change.
        Pick(d, Current(), "Colour, descending");
        Click(d, IDC_SORT_CHANGE);
        afterChange = Texts(Current());
        EXPECT_EQ(Current().GetCurSel(), 2) << "the changed item stays selected in its place";
        Click(d, IDOK);
    });
    // The one answer queued here is for Change, which asks through the same Field Comparison
    // dialog as Add. Remove, Up and Down open no dialog and so need no answer.
    script.OnDialog(Direction(true));
    EXPECT_EQ(m_dlg->DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(afterRemove, (std::vector<std::string>{"Name, ascending", "Colour, descending", "Born, ascending"}));
    EXPECT_FALSE(downOnLast);
    EXPECT_TRUE(upOnLast);
    EXPECT_EQ(afterMoves, (std::vector<std::string>{"Born, ascending", "Name, ascending", "Colour, descending"}));
    EXPECT_EQ(afterChange, (std::vector<std::string>{"Born, ascending", "Name, ascending", "Colour, ascending"}));

    const CSortOrder& order = Editor().m_sortOrder;
    ASSERT_EQ(order.GetKeyCount(), 3);
    EXPECT_EQ(order.GetKey(0)->m_nFieldId, kDate);
    EXPECT_EQ(order.GetKey(1)->m_nFieldId, kTextName);
    EXPECT_EQ(order.GetKey(2)->m_nFieldId, kTextColour);
    EXPECT_TRUE(order.GetKey(2)->IsAscending());
}

TEST_F(SortOrderDlgTest, OkWithNoSortFieldIsRefusedAndTheDialogStaysOpen)
{
    Editor().m_sortOrder = testcriteria::OrderOf({TextKey(kTextName)});
    VlDialogScript script;
    // Collects the message boxes shown while the dialog runs. It is declared outside the script so
    // that the texts can be checked after DoModal returns.
    CBoxDriver boxes;
    bool stillOpen = false;
    script.OnDialog([&](CDialog* d) {
        Pick(d, Current(), "Name, ascending");
        Click(d, IDC_SORT_REMOVE);
        Click(d, IDOK);
        // Has to be worked out inside the script, right after the refused OK, because the window
        // is gone once DoModal returns. The empty list shows that the refusal did not bring the
        // removed key back.
        stillOpen = d->GetSafeHwnd() && d->IsWindowVisible() && Current().GetCount() == 0;
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(m_dlg->DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.seen.size(), 1u);
    // The message functions end a message as a sentence.
    EXPECT_EQ(boxes.seen[0].text, "You must set up at least one sort field. ");
    EXPECT_TRUE(stillOpen);
    // Cancel leaves the order as the owner set it.
    ASSERT_EQ(Editor().m_sortOrder.GetKeyCount(), 1);
    EXPECT_EQ(Editor().m_sortOrder.GetKey(0)->m_nFieldId, kTextName);
}

TEST_F(SortOrderDlgTest, AFieldAddedTwiceInBothDirectionsIsNamedInTheRefusal)
{
    VlDialogScript script;
    CBoxDriver boxes;
    int countAfterRefusal = 0;
    script.OnDialog([&](CDialog* d) {
        Add(d, "Name");
        Add(d, "Colour");
        // Possible because a field stays in the available list after it has been added. The
        // answers queued below make this second "Name" descending, where the first is ascending.
        Add(d, "Name");
        Click(d, IDOK);
        // Read between the refusal and the removal: all three items must still be there for the
        // user to put right.
        countAfterRefusal = Current().GetCount();
        // Taking the second one away lets OK through.
        Pick(d, Current(), "Name, descending");
        // The two "Name" items differ only in their direction text, so picking "Name, descending"
        // removes the later one and leaves Name, Colour for the second OK.
        Click(d, IDC_SORT_REMOVE);
        Click(d, IDOK);
    });
    script.OnDialog(Direction(true));
    script.OnDialog(Direction(true));
    script.OnDialog(Direction(false));
    EXPECT_EQ(m_dlg->DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    // OK is clicked twice but only one box is expected, so the second click must have gone through
    // without a message.
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text,
              "You have set up the same sort field (Name) twice or more.\n\nEach different sort field may only be "
              "given once.");
    EXPECT_EQ(countAfterRefusal, 3);
    ASSERT_EQ(Editor().m_sortOrder.GetKeyCount(), 2);
    EXPECT_EQ(Editor().m_sortOrder.GetKey(0)->m_nFieldId, kTextName);
    EXPECT_EQ(Editor().m_sortOrder.GetKey(1)->m_nFieldId, kTextColour);
}

TEST_F(SortOrderDlgTest, TwoKeysOnOneFieldThatDifferInAKindOptionAreAccepted)
{
    // Text keys of which one compares from the end of the text are different sort fields.
    auto* fromEnd = static_cast<CTextSortKey*>(TextKey(kTextName));
    // Field and direction are the same in both keys, and this flag is the only difference. In the
    // test above a different direction was not enough to tell two keys apart; here a different
    // option is.
    fromEnd->m_nFlags = TEXT_KEY_FROM_END;
    Editor().m_sortOrder = testcriteria::OrderOf({TextKey(kTextName), fromEnd});
    VlDialogScript script;
    CBoxDriver boxes;
    // Nothing is changed in the lists. OK alone must accept the pair and give both keys back, flag
    // included in the comparison.
    script.OnDialog([&](CDialog* d) { Click(d, IDOK); });
    EXPECT_EQ(m_dlg->DoModal(), IDOK);
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_EQ(Editor().m_sortOrder.GetKeyCount(), 2);
}

// The pages: the same editor on the index sheet's and the search sheet's templates, with
// the field dialogs parented to the sheet.
class SortOrderPageTest : public EditorTest { };

TEST_F(SortOrderPageTest, TheIndexPageEditsAndCommitsWhenTheSheetCloses)
{
    // Both templates go through the same steps with a new page, sheet and script each time, so
    // nothing carries over from the first round to the second.
    for (UINT templateId : {kIndexSortOrderPageTemplate, kSearchSortOrderPageTemplate}) {
        SCOPED_TRACE(templateId);
        CSortOrderPage page(templateId);
        page.m_editor.SetRegister(&m_reg);
        page.m_editor.m_sortOrder = testcriteria::OrderOf({IntKey(kIntA)});
        // Declared after the page and therefore destroyed before it, so the sheet never outlives
        // the page it was given.
        CMyPropertySheet sheet("Index");
        sheet.AddPage(&page);
        VlDialogScript script;
        CWnd* comparisonParent = nullptr;
        CWnd* sheetWindow = nullptr;
        std::vector<std::string> current;
        std::string tab;
        script.OnDialog([&](CDialog* d) {
            // The script receives the sheet as its dialog, not the page. That is why the Add click
            // below goes to the page, which owns the button, while the OK click goes to the sheet.
            sheetWindow = d;
            Pick(d, page.m_editor.m_chooser.m_lstAvailable, "Name");
            Click(&page, IDC_SORT_ADD);
            current = Texts(page.m_editor.m_chooser.m_lstChosen);
            tab = page.GetTabCaption().GetString();
            if (templateId == kIndexSortOrderPageTemplate)
                MaybeGrab(d, "sort_order_page");
            Click(d, IDOK);
        });
        script.OnDialog([&](CDialog* d) {
            // Both window pointers are kept only to be compared after the windows have closed;
            // nothing is called through them then.
            comparisonParent = d->GetParent();
            Click(d, IDC_SORT_DESCENDING);
            Click(d, IDOK);
        });
        // The page has no OK of its own. The new key reaches m_sortOrder through the sheet's OK,
        // which the checks on the second key below confirm.
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(comparisonParent, sheetWindow) << "a page's field dialogs belong to its sheet";
        EXPECT_EQ(current, (std::vector<std::string>{"Weight, ascending", "Name, descending"}));
        EXPECT_EQ(tab, templateId == kIndexSortOrderPageTemplate ? "Sort Order" : "Search Results Sort Order");
        ASSERT_EQ(page.m_editor.m_sortOrder.GetKeyCount(), 2);
        EXPECT_EQ(page.m_editor.m_sortOrder.GetKey(1)->m_nFieldId, kTextName);
        EXPECT_FALSE(page.m_editor.m_sortOrder.GetKey(1)->IsAscending());
    }
}

TEST_F(SortOrderPageTest, ACaptionTextNamesThePage)
{
    // The caption is read without a sheet or a window. A text given to the constructor replaces
    // the template's caption.
    CSortOrderPage page(kSearchSortOrderPageTemplate, CString("Order of Results"));
    EXPECT_EQ(page.GetTabCaption(), CString("Order of Results"));
    // A caption of 0 leaves the template's own, the same text the search page shows in the sheet
    // test above.
    CSortOrderPage plain(kSearchSortOrderPageTemplate, 0u);
    EXPECT_EQ(plain.GetTabCaption(), CString("Search Results Sort Order"));
}

} // namespace

namespace {

TEST_F(SortOrderDlgTest, RefillShowsAnOrderTheOwnerSetsWhileTheWindowIsOpen)
{
    Editor().m_sortOrder = testcriteria::OrderOf({IntKey(kIntA)});
    Editor().Refill(); // no window yet: nothing to do
    VlDialogScript script;
    std::vector<std::string> current, available;
    script.OnDialog([&](CDialog* d) {
        // The index wizard empties the order of a new index on a page already shown.
        Editor().m_sortOrder = testcriteria::OrderOf({TextKey(kTextColour, FALSE)});
        // Both lists are filled again from the register and the order just assigned. "Weight",
        // which the dialog opened with, has to vanish from the current list and not merely gain a
        // neighbour.
        Editor().Refill();
        current = Texts(Current());
        available = Texts(Available());
        // OK commits what the list shows, so the single kTextColour key read back below also
        // proves that no item of the opening order was left in it.
        Click(d, IDOK);
    });
    EXPECT_EQ(m_dlg->DoModal(), IDOK);
    EXPECT_EQ(current, (std::vector<std::string>{"Colour, descending"}));
    EXPECT_EQ(available, (std::vector<std::string>{"Born", "Colour", "Name", "Weight"}));
    ASSERT_EQ(Editor().m_sortOrder.GetKeyCount(), 1);
    EXPECT_EQ(Editor().m_sortOrder.GetKey(0)->m_nFieldId, kTextColour);
}

} // namespace
