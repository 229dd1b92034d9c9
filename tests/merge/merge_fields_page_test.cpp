// The Merge Fields page of a merge page box's properties, driven headless as a user drives
// it: the buttons each selection allows, Duplicate's Ids and places, Scale All (from 100%,
// never 0% or less), Move All, Delete without a question, and what reaches the box on OK
// and on Cancel.
#include "merge/merge_fields_page.h"

#include "forms/model/document_form.h"
#include "merge/merge_page_box.h"
#include "merge/renditions/renditions.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/forms/dialog_probes.h"
#include "tests/merge/merge_test_document.h"
#include "ui/dialogs/percent_input_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using vl::testing::Click;
using vl::testing::GetText;
using vl::testing::SetText;
using namespace form_dialog_probes;

namespace {

using namespace mergetest;

// Returns a heap object that Add hands straight to the box's field list. SetDefaults runs first,
// so nothing it fills in can replace the Id and the four lengths given here.
CMergeField* NewField(const char* id, double x, double y, double w, double h)
{
    auto* field = new CMergeField;
    field->SetDefaults();
    field->m_strId = id;
    field->m_x = MergeLength(x);
    field->m_y = MergeLength(y);
    field->m_width = MergeLength(w);
    field->m_height = MergeLength(h);
    return field;
}

// Gives each test a fresh form holding one page box. A test fills the box with Add, works on it
// through Show, and then reads m_box to see what the sheet wrote back.
class MergeFieldsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RegisterMergePageBoxKind();
        m_box = new CMergePageBox;
        m_box->m_props.SetFullPage();
        m_form.ResetForm();
        // The form is handed the box, and the fixture itself deletes nothing; m_box stays as a
        // plain pointer for filling and reading the fields.
        m_form.AddBox(m_box);
    }

    void Add(const char* id, double x, double y, double w, double h) { m_box->m_fields.Add(NewField(id, x, y, w, h)); }

    // Shows the box's sheet, which opens on the Merge Fields page, runs the steps there and
    // ends with OK (or Cancel). TRUE when the box changed.
    BOOL Show(const std::function<void(CMergeFieldsPage&, CDialog*)>& steps, bool ok = true,
              VlDialogScript* given = nullptr)
    {
        // A caller can pass its own script; without one, a script that lives only for this call
        // drives the sheet.
        VlDialogScript own;
        VlDialogScript& script = given ? *given : own;
        // Set up before EditProperties, which opens the sheet and returns only when it has closed.
        // The locals captured by reference therefore outlive the callback.
        script.OnDialog([&](CDialog* d) {
            auto* page = dynamic_cast<CMergeFieldsPage*>(SheetOf(d)->GetActivePage());
            EXPECT_NE(page, nullptr);
            if (page)
                steps(*page, d);
            // Clicked even when the page was not found or a step failed, so the sheet gets closed
            // and the test does not hang in it.
            Click(d, ok ? IDOK : IDCANCEL);
            EndIfStillOpen(d);
        });
        // Two parallel arrays: index 0 holds this box's own name in one and its Id in the other.
        CStringArray names;
        CArray<int, int> ids;
        names.Add(m_box->m_props.m_strName);
        ids.Add(m_box->m_props.m_nId);
        const BOOL changed = m_box->EditProperties(&m_form, &m_doc.Animals(), 0x100000, nullptr, "Merge",
                                                   m_form.GetSettingsString(), names, ids);
        // What the script collected while the sheet was up becomes a test failure only here, after
        // the sheet has closed.
        for (const std::string& e : script.Errors())
            ADD_FAILURE() << e;
        return changed;
    }

    // Joins the Ids in list order, such as "Name,Sire,Dam", so that one comparison covers count,
    // order and names. A box without fields gives an empty string.
    std::string Ids() const
    {
        std::string ids;
        for (int i = 0; i < m_box->m_fields.GetCount(); ++i)
            ids += std::string(i ? "," : "") + m_box->m_fields.GetAt(i)->m_strId.GetString();
        return ids;
    }

    // Replaces the selection: SetSel with line -1 clears the whole multiple-selection list, then
    // each given line is added. A list box sends no selection-change notification for SetSel, so
    // UpdateButtons has to be called by hand or the buttons would still reflect the old selection.
    static void Select(CMergeFieldsPage& page, std::initializer_list<int> lines)
    {
        page.List().SetSel(-1, FALSE);
        for (int line : lines)
            page.List().SetSel(line, TRUE);
        page.UpdateButtons();
    }

    // The id must be that of a control on the page, as the pointer is used unchecked. Menu
    // commands are asked through IsCommandEnabled instead.
    static bool Enabled(CMergeFieldsPage& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    // Members are destroyed in reverse order, so the form goes before the document whose register
    // the sheet was given.
    CMergeTestDocument m_doc;
    CDocumentForm m_form;
    CMergePageBox* m_box = nullptr;
};

} // namespace

// Opens the sheet twice: once on the empty box, then with three fields, where each table row is
// one selection and the state expected of the five buttons and the common-properties command.
TEST_F(MergeFieldsPageTest, ButtonsFollowTheLinesAndTheSelection)
{
    const int up = IDC_MERGE_FIELDS_UP, down = IDC_MERGE_FIELDS_DOWN, edit = IDC_MERGE_FIELDS_EDIT,
              del = IDC_MERGE_FIELDS_DELETE, dup = IDC_MERGE_FIELDS_DUPLICATE;
    // A box without fields: only what needs no line.
    Show([&](CMergeFieldsPage& page, CDialog*) {
        EXPECT_EQ(page.List().GetCount(), 0);
        for (int id : {up, down, edit, del, dup})
            EXPECT_FALSE(Enabled(page, id)) << id;
        EXPECT_TRUE(Enabled(page, IDC_MERGE_FIELDS_ADD));
        EXPECT_FALSE(page.IsCommandEnabled(ID_MERGE_FIELDS_COMMON));
        for (UINT id : {ID_MERGE_FIELDS_SCALE_ALL, ID_MERGE_FIELDS_MOVE_ALL, ID_MERGE_FIELDS_SELECT_ALL,
                        ID_MERGE_FIELDS_TEST_PRINTING})
            EXPECT_TRUE(page.IsCommandEnabled(id)) << id;
    });

    // Three fields are the fewest that give a first, a middle and a last line, which differ in Up
    // and Down.
    Add("Name", 1, 1, 2, 0.5);
    Add("Sire", 1, 2, 2, 0.5);
    Add("Dam", 1, 3, 2, 0.5);
    const struct {
        std::vector<int> selected;
        bool up, down, edit, del, dup, common;
    } cases[] = {
        {{0}, false, true, true, true, true, false},        {{1}, true, true, true, true, true, false},
        {{2}, true, false, true, true, true, false},        {{0, 1}, false, false, false, true, true, true},
        {{0, 1, 2}, false, false, false, true, true, true},
    };
    Show([&](CMergeFieldsPage& page, CDialog*) {
        // A failed ASSERT leaves only this lambda, so Show still goes on to close the sheet.
        ASSERT_EQ(page.List().GetCount(), 3);
        for (const auto& c : cases) {
            page.List().SetSel(-1, FALSE);
            for (int line : c.selected)
                page.List().SetSel(line, TRUE);
            page.UpdateButtons();
            // Labels a failure by count and first line: {0, 1} reads "2 from 0". Each row
            // therefore needs at least one line.
            const std::string which = std::to_string(c.selected.size()) + " from " + std::to_string(c.selected[0]);
            EXPECT_EQ(Enabled(page, up), c.up) << which;
            EXPECT_EQ(Enabled(page, down), c.down) << which;
            EXPECT_EQ(Enabled(page, edit), c.edit) << which;
            EXPECT_EQ(Enabled(page, del), c.del) << which;
            EXPECT_EQ(Enabled(page, dup), c.dup) << which;
            EXPECT_EQ(bool(page.IsCommandEnabled(ID_MERGE_FIELDS_COMMON)), c.common) << which;
        }
    });
}

// The design view opens the box's sheet for the register of the record it shows: the page
// (and the Merge Field dialog it opens) offers that record type's fields.
TEST_F(MergeFieldsPageTest, ThePageWorksForTheRegisterTheSheetWasOpenedFor)
{
    // Starts as null so that the comparison fails if the steps never ran.
    CRecordRegister* seen = nullptr;
    Show([&](CMergeFieldsPage& page, CDialog*) { seen = page.m_pRegister; });
    EXPECT_EQ(seen, &m_doc.Animals());
}

TEST_F(MergeFieldsPageTest, DuplicatesTakeTheNextFreeCopyIdAndFollowTheLastSelected)
{
    Add("Name", 1, 1, 2, 0.5);
    Add("Copy_of_Name", 1, 2, 2, 0.5);
    Add("Dam", 1, 3, 2, 0.5);
    EXPECT_TRUE(Show([&](CMergeFieldsPage& page, CDialog*) {
        Select(page, {0, 1});
        Click(&page, IDC_MERGE_FIELDS_DUPLICATE);
        // The selection stays where it was.
        EXPECT_EQ(page.SelectedLines().GetSize(), 2);
    }));
    // The copies follow the second selected line, in order; "Copy_of_Name" is taken, so the
    // copy of Name is "Copy2_of_Name", and a copy of a copy is named the same way.
    EXPECT_EQ(Ids(), "Name,Copy_of_Name,Copy2_of_Name,Copy_of_Copy_of_Name,Dam");
    // Each copy is its original's geometry.
    EXPECT_DOUBLE_EQ(m_box->m_fields.GetAt(2)->m_y.ToDouble(), 1.0);
    // Index 3 is the copy of Copy_of_Name, whose y is 2; the copy of Name at index 2 has 1.
    // Different values show that each copy took its own original's geometry.
    EXPECT_DOUBLE_EQ(m_box->m_fields.GetAt(3)->m_y.ToDouble(), 2.0);
    for (int i = 0; i < m_box->m_fields.GetCount(); ++i)
        EXPECT_TRUE(IsValidMergeFieldId(m_box->m_fields.GetAt(i)->m_strId)) << i;
}

// Scale All opens at 100%; 150% multiplies every position and size by 1.5, and 0% or a
// negative amount is refused with the dialog left open.
TEST_F(MergeFieldsPageTest, ScaleAllStartsAtAHundredAndRefusesNothingOrLess)
{
    // Each row gives the text typed, the refusal expected (null when the amount is accepted) and
    // the factor the geometry should end up with.
    const struct {
        const char* typed;
        const char* refusal;
        double factor; // 0: nothing changes
    } cases[] = {
        {"150%", nullptr, 1.5},
        {"0%", "Please enter a percentage greater than 0%", 0},
        {"-50%", "Please enter a percentage greater than 0%", 0},
    };
    for (const auto& c : cases) {
        // One box serves all rows, and the 150% row leaves it scaled, with Name's x at 1.5. Fresh
        // fields give each row the same start.
        m_box->m_fields.Reset();
        Add("Name", 1, 2, 2, 0.5);
        Add("Dam", 0.5, 0.25, 3, 1);
        CString shown;
        std::string refused;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            auto* page = dynamic_cast<CMergeFieldsPage*>(SheetOf(d)->GetActivePage());
            ASSERT_NE(page, nullptr);
            // A second script for the dialog that Scale All opens from inside the sheet's own
            // callback. It has to exist before the command is sent, because SendMessage returns
            // only once the command has been handled.
            VlDialogScript inner;
            inner.OnDialog([&](CDialog* input) {
                // Read before anything is typed, so this is the amount the dialog opened with.
                shown = GetText(input, IDC_INPUT_EDIT);
                SetText(input, IDC_INPUT_EDIT, c.typed);
                // Asks the dialog's own check for its message directly; the text is empty when the
                // amount is accepted.
                if (auto* percent = dynamic_cast<CPercentInputDlg*>(input))
                    refused = percent->ValidateText(c.typed).GetString();
                // A refused amount leaves OK disabled, so Cancel is then the way out of the input
                // dialog.
                const bool okEnabled = input->GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
                EXPECT_EQ(okEnabled, c.refusal == nullptr) << c.typed;
                Click(input, okEnabled ? IDOK : IDCANCEL);
            });
            page->SendMessage(WM_COMMAND, ID_MERGE_FIELDS_SCALE_ALL, 0);
            for (const std::string& e : inner.Errors())
                ADD_FAILURE() << e;
            // The sheet ends with OK in every row, so unchanged fields after "0%" or "-50%" come
            // from the refusal and not from a cancelled sheet.
            Click(d, IDOK);
            EndIfStillOpen(d);
        });
        CStringArray names;
        CArray<int, int> ids;
        names.Add(m_box->m_props.m_strName);
        ids.Add(m_box->m_props.m_nId);
        m_box->EditProperties(&m_form, &m_doc.Animals(), 0x100000, nullptr, "Merge", m_form.GetSettingsString(), names,
                              ids);
        for (const std::string& e : script.Errors())
            ADD_FAILURE() << e;
        EXPECT_EQ(shown, "100%") << c.typed;
        // Turns the table's 0 into 1.0, so the same eight checks cover both outcomes: at 1.5 Dam's
        // y goes from 0.25 to 0.375, and at 1.0 it stays.
        const double f = c.factor ? c.factor : 1.0;
        const CMergeField* name = m_box->m_fields.GetAt(0);
        const CMergeField* dam = m_box->m_fields.GetAt(1);
        EXPECT_DOUBLE_EQ(name->m_x.ToDouble(), 1 * f) << c.typed;
        EXPECT_DOUBLE_EQ(name->m_y.ToDouble(), 2 * f) << c.typed;
        EXPECT_DOUBLE_EQ(name->m_width.ToDouble(), 2 * f) << c.typed;
        EXPECT_DOUBLE_EQ(name->m_height.ToDouble(), 0.5 * f) << c.typed;
        EXPECT_DOUBLE_EQ(dam->m_x.ToDouble(), 0.5 * f) << c.typed;
        EXPECT_DOUBLE_EQ(dam->m_y.ToDouble(), 0.25 * f) << c.typed;
        EXPECT_DOUBLE_EQ(dam->m_width.ToDouble(), 3 * f) << c.typed;
        EXPECT_DOUBLE_EQ(dam->m_height.ToDouble(), 1 * f) << c.typed;
        EXPECT_EQ(refused, c.refusal ? c.refusal : "") << c.typed;
    }
}

// Runs the same deletion twice, ended first by Cancel and then by OK. The page's list shrinks both
// times, but the box changes only with OK.
TEST_F(MergeFieldsPageTest, DeleteTakesTheSelectedLinesWithoutAQuestionAndCancelKeepsThem)
{
    Add("Name", 1, 1, 2, 0.5);
    Add("Sire", 1, 2, 2, 0.5);
    Add("Dam", 1, 3, 2, 0.5);
    // Cancel: the box keeps every field.
    EXPECT_FALSE(Show(
        [&](CMergeFieldsPage& page, CDialog*) {
            Select(page, {0, 2});
            Click(&page, IDC_MERGE_FIELDS_DELETE);
            EXPECT_EQ(page.List().GetCount(), 1);
        },
        false));
    EXPECT_EQ(Ids(), "Name,Sire,Dam");
    // OK: the two selected lines are gone, without any message box.
    EXPECT_TRUE(Show([&](CMergeFieldsPage& page, CDialog*) {
        Select(page, {0, 2});
        Click(&page, IDC_MERGE_FIELDS_DELETE);
        ASSERT_EQ(page.List().GetCount(), 1);
        // The line that remains is selected after the deletion. GetSel gives a negative value on
        // an error, so only a value above 0 counts as selected.
        EXPECT_EQ(page.List().GetSel(0) > 0, true);
    }));
    EXPECT_EQ(Ids(), "Sire");
}

TEST_F(MergeFieldsPageTest, UpAndDownReorderTheFieldsAndTheSelectionFollows)
{
    Add("Name", 1, 1, 2, 0.5);
    Add("Sire", 1, 2, 2, 0.5);
    Add("Dam", 1, 3, 2, 0.5);
    EXPECT_TRUE(Show([&](CMergeFieldsPage& page, CDialog*) {
        Select(page, {2});
        Click(&page, IDC_MERGE_FIELDS_UP);
        ASSERT_EQ(page.SelectedLines().GetSize(), 1);
        EXPECT_EQ(page.SelectedLines()[0], 1);
        Select(page, {0});
        Click(&page, IDC_MERGE_FIELDS_DOWN);
    }));
    EXPECT_EQ(Ids(), "Dam,Name,Sire");
}
