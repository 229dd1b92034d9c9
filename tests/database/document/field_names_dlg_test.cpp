// The Field Names dialog: the rows in order of their data field, the in-place edits of the
// name and column label only, the checks on OK, the overrides it writes, and the command
// that marks the database changed only when the names really changed.
#include "controls/popup_support.h"
#include "database/document/field_names_dlg.h"

#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/testing/testing_dialogs.h"
#include "store/fields/field_identifiers.h"
#include "store/fields/field_table.h"
#include "tests/database/document/database_doc_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

CFieldNameRowArray::Row MakeRow(const char* first, int id = 0)
{
    CFieldNameRowArray::Row row;
    row.cells.Add(first);
    row.fieldId = id;
    return row;
}

std::vector<std::string> FirstCells(const CFieldNameRowArray& rows)
{
    std::vector<std::string> out;
    for (int i = 0; i < rows.GetSize(); ++i)
        out.push_back(rows[i].cells[0].GetString());
    return out;
}

TEST(FieldNameRows, RowsStayInByteOrderOfTheirFirstCell)
{
    CFieldNameRowArray rows;
    for (const char* name : {"User Flag 1", "User Date 2", "User Field 1", "user amount", "User Date 1"})
        rows.AddSorted(MakeRow(name));
    // Byte order: capitals before small letters.
    EXPECT_EQ(FirstCells(rows), (std::vector<std::string>{"User Date 1", "User Date 2", "User Field 1", "User Flag 1",
                                                           "user amount"}));
    EXPECT_EQ(rows.Find(MakeRow("User Field 1")), 2);
    EXPECT_EQ(rows.Find(MakeRow("User field 1")), -1);
    EXPECT_EQ(rows.LowerBound(MakeRow("User E")), 2);

    // More rows than the insertion-sort threshold, appended out of order, then sorted.
    CFieldNameRowArray many;
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "Field %03d", (i * 73) % 200);
        names.push_back(text);
    }
    for (const std::string& n : names)
        many.AddSorted(MakeRow(n.c_str()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(FirstCells(many), names);
}

// Three user fields of a record type of the test's own, with their registered names.
const CFieldTable& NamesTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(testtype::CTestRecord);
        t->m_strTypeKey = "Names";
        t->m_strSingular = "name record";
        t->m_strPlural = "name records";
        t->m_byRecordType = 0xB5;
        t->m_byCurrentLayout = testtype::kCurrentLayout;
        t->m_byFlagByteLimit = testtype::kFlagByteLimit;
        t->AddTextField(2, kFieldFlagUser, "User Field 1\nUser Field 1\nUser1\nUser1\n20");
        t->AddTextField(3, kFieldFlagUser, "User Field 2\nUser Field 2\nUser2\nUser2\n20");
        t->AddTextField(378, kFieldFlagUser, "User Date 1\nUser Date 1\nUDate1\nUserDate1\n10");
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

class FieldNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_doc.AttachRegister(m_reg, NamesTable());
        m_oldBox = SetPromptMessageBoxProc(doctest::CaptureMessage);
        doctest::g_messages.clear();
    }
    void TearDown() override { SetPromptMessageBoxProc(m_oldBox); }

    static std::vector<std::string> Cells(CFieldNamesDlg* dlg, int row)
    {
        std::vector<std::string> out;
        for (int c = 0; c < dlg->m_grid.m_rows[row].cells.GetSize(); ++c)
            out.push_back(dlg->m_grid.m_rows[row].cells[c].GetString());
        return out;
    }

    doctest::CTestDatabaseDoc m_doc;
    CRecordRegister m_reg;
    PromptMessageBoxProc m_oldBox = nullptr;
};

// OK writes only the rows the user changed: one without a change leaves the database as it
// was; an edited row is written with the field's own width; an override left alone keeps its
// "~term~" words, which the grid shows expanded.
TEST_F(FieldNamesTest, OkWritesOnlyTheFieldsTheUserChanged)
{
    std::vector<std::vector<std::string>> shown;
    {
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            auto* dlg = static_cast<CFieldNamesDlg*>(d);
            for (int r = 0; r < dlg->m_grid.m_rows.GetSize(); ++r)
                shown.push_back(Cells(dlg, r));
            d->SendMessage(WM_COMMAND, IDOK, 0);
        });
        m_doc.SetModifiedFlag(FALSE);
        EXPECT_FALSE(EditRegisterFieldNames(&m_reg, nullptr));
        EXPECT_TRUE(script.Errors().empty());
    }
    // In order of the data field, whatever the order of the fields.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"User Date 1", "User Date 1", "UDate1", "UserDate1"}));
    EXPECT_EQ(shown[1][0], "User Field 1");
    EXPECT_EQ(shown[2][0], "User Field 2");
    EXPECT_EQ(m_reg.m_fieldLabels.GetCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());

    // One field renamed; another carries an override with a term in it.
    const CString termed = "User Field 2\n~Animal~ Colour\nColour\nUser2\n20";
    m_reg.m_fieldLabels.SetAt(GetFieldIdentifier(3), termed);
    std::string termedShown;
    {
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            auto* dlg = static_cast<CFieldNamesDlg*>(d);
            CFieldNamesGrid& grid = dlg->m_grid;
            termedShown = Cells(dlg, 2)[1];
            grid.SetCurrent(0); // "User Date 1"
            grid.SetCurrentColumn(1);
            grid.OnEditCurrent();
            EXPECT_TRUE(grid.IsEditing());
            if (grid.IsEditing()) {
                grid.GetEditor()->SetWindowText("Date Weaned");
                grid.EndOpenEdit(TRUE);
            }
            d->SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_TRUE(EditRegisterFieldNames(&m_reg, nullptr));
        EXPECT_TRUE(script.Errors().empty());
    }
    EXPECT_EQ(termedShown.find('~'), std::string::npos) << "the grid shows the term expanded: " << termedShown;
    CString stored;
    ASSERT_TRUE(m_reg.m_fieldLabels.Lookup(GetFieldIdentifier(378), stored));
    EXPECT_STREQ(stored, "User Date 1\nDate Weaned\nUDate1\nUserDate1\n10");
    EXPECT_EQ(m_reg.GetFieldWidth(378), 10);
    ASSERT_TRUE(m_reg.m_fieldLabels.Lookup(GetFieldIdentifier(3), stored));
    EXPECT_STREQ(stored, termed) << "left alone, its term stays a term";
    EXPECT_FALSE(m_reg.m_fieldLabels.Lookup(GetFieldIdentifier(2), stored)) << "never edited, never written";
    EXPECT_EQ(m_reg.GetFieldWidth(2), 20);
    EXPECT_TRUE(m_doc.IsModified());

    // A second OK without a change finds nothing to do.
    m_doc.SetModifiedFlag(FALSE);
    VlDialogScript again;
    again.OnDialog([](CDialog* d) { d->SendMessage(WM_COMMAND, IDOK, 0); });
    EXPECT_FALSE(EditRegisterFieldNames(&m_reg, nullptr));
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(FieldNamesTest, OnlyTheNameAndColumnLabelAreEditedInPlace)
{
    m_reg.m_fieldLabels.SetAt(GetFieldIdentifier(2), "User Field 1\nOld\nO\nUser1\n0");
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = static_cast<CFieldNamesDlg*>(d);
        CFieldNamesGrid& grid = dlg->m_grid;
        grid.SetCurrent(1); // "User Field 1"
        grid.SetCurrentColumn(0);
        grid.OnEditCurrent();
        EXPECT_FALSE(grid.IsEditing()) << "the data field is the record type's";
        grid.SetCurrentColumn(3);
        grid.OnEditCurrent();
        EXPECT_FALSE(grid.IsEditing()) << "so is the field code";
        grid.SetCurrentColumn(1);
        grid.OnEditCurrent();
        ASSERT_TRUE(grid.IsEditing());
        grid.GetEditor()->SetWindowText("Coat Length");
        grid.EndOpenEdit(TRUE);
        grid.SetCurrentColumn(2);
        grid.OnEditCurrent();
        ASSERT_TRUE(grid.IsEditing());
        grid.GetEditor()->SetWindowText("thrown away");
        grid.EndOpenEdit(FALSE);
        d->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(EditRegisterFieldNames(&m_reg, nullptr));
    CString stored;
    ASSERT_TRUE(m_reg.m_fieldLabels.Lookup(GetFieldIdentifier(2), stored));
    EXPECT_STREQ(stored, "User Field 1\nCoat Length\nO\nUser1\n20") << "a name written with width 0 gets the field's back";
    EXPECT_TRUE(script.Errors().empty());
}

TEST_F(FieldNamesTest, OkRefusesEmptyNamesAndFieldCodesOtherThanLettersAndDigits)
{
    struct Case {
        const char* override;
        const char* message;
    };
    const Case cases[] = {
        // An override of a single line leaves the other cells empty.
        {"User Field 1", "Field names may not be empty"},
        {"User Field 1\nName\n\nUser1\n0", "Field column labels may not be empty"},
        {"User Field 1\nName\nN\n\n0", "Output field names may not be empty"},
        {"User Field 1\nName\nN\nUser 1\n0", "Output field names may only contain letters and digits"},
        {"User Field 1\nName\nN\nUser_1\n0", "Output field names may only contain letters and digits"},
    };
    for (const Case& c : cases) {
        m_reg.m_fieldLabels.RemoveAll();
        m_reg.m_fieldLabels.SetAt(GetFieldIdentifier(2), c.override);
        doctest::g_messages.clear();
        bool stayed = false;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            d->SendMessage(WM_COMMAND, IDOK, 0);
            stayed = d->GetSafeHwnd() && d->ContinueModal();
            d->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_FALSE(EditRegisterFieldNames(&m_reg, nullptr)) << c.override;
        EXPECT_TRUE(stayed) << c.override;
        ASSERT_EQ(doctest::g_messages.size(), 1u) << c.override;
        EXPECT_EQ(doctest::g_messages[0].text.rfind(c.message, 0), 0u) << doctest::g_messages[0].text;
        // Nothing was written.
        EXPECT_EQ(m_reg.m_fieldLabels.GetCount(), 1);
    }
}

TEST(FieldNamesCommand, ATypeWithoutUserFieldsHasNothingToRename)
{
    EXPECT_FALSE(HasRenamableFields(nullptr));
}

} // namespace

namespace {
int g_beeps = 0;
void CountBeep(UINT) { ++g_beeps; }
} // namespace

// Clicks as the user makes them: a read-only column beeps and opens nothing; a name cell
// opens an editor over itself with its text selected; Enter keeps the trimmed text, Escape
// leaves the cell as it was.
TEST_F(FieldNamesTest, ClickingCellsBeepsOnReadOnlyColumnsAndEditsTheOthersFromTheKeyboard)
{
    m_reg.m_fieldLabels.SetAt(GetFieldIdentifier(2), "User Field 1\nOld\nO\nUser1\n0");
    const VlMessageBeepHook oldHook = VlSetMessageBeepHook(&CountBeep);
    g_beeps = 0;
    int beepsOnReadOnly = 0;
    CString selectedText, cellAfterEscape;
    bool editorFontIsListFont = false;
    CRect cell, editor;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CFieldNamesGrid& grid = static_cast<CFieldNamesDlg*>(d)->m_grid;
        grid.SetCurrent(1); // "User Field 1"
        for (int column : {0, 3})
            EXPECT_EQ(grid.OnClickCell(1, column), nullptr);
        beepsOnReadOnly = g_beeps;
        EXPECT_FALSE(grid.IsEditing());

        CGridCellEdit* edit = grid.OnClickCell(1, 1);
        ASSERT_NE(edit, nullptr);
        CString all;
        edit->GetWindowText(all);
        int start = -1, end = -1;
        edit->GetSel(start, end);
        selectedText = all.Mid(start, end - start);
        grid.GetItemRect(cell, 1, FALSE);
        grid.GetColumnRect(1, &cell);
        edit->GetWindowRect(&editor);
        grid.ScreenToClient(&editor);
        // The text being edited keeps the size the cells are drawn in.
        editorFontIsListFont = edit->GetFont() == &GetListFont();
        edit->SetWindowText("  Litter  ");
        vl::testing::PressKey(edit, VK_RETURN);
        EXPECT_EQ(grid.GetCellText(1, 1), "Litter");

        edit = grid.OnClickCell(1, 2);
        ASSERT_NE(edit, nullptr);
        edit->SetWindowText("thrown away");
        vl::testing::PressKey(edit, VK_ESCAPE);
        cellAfterEscape = grid.GetCellText(1, 2);
        d->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(EditRegisterFieldNames(&m_reg, nullptr));
    VlSetMessageBeepHook(oldHook);
    EXPECT_EQ(beepsOnReadOnly, 2);
    EXPECT_EQ(selectedText, "Old");
    EXPECT_TRUE(editorFontIsListFont);
    EXPECT_EQ(cellAfterEscape, "O");
    // The editor lies over the cell, across its width, centred on it.
    EXPECT_EQ(editor.left, cell.left);
    EXPECT_EQ(editor.right, cell.right);
    EXPECT_LE(std::abs((editor.top + editor.bottom) - (cell.top + cell.bottom)), 1);
    // Tall enough to show a line of text: at least the cell's own height.
    EXPECT_GE(editor.Height(), cell.Height());
    CString stored;
    ASSERT_TRUE(m_reg.m_fieldLabels.Lookup(GetFieldIdentifier(2), stored));
    EXPECT_STREQ(stored, "User Field 1\nLitter\nO\nUser1\n20");
}

TEST(StringListObject, RowsCompareByTheirFirstStringAndAnEmptyRowIsNoFault)
{
    CStringListObject ash, ash2, birch, empty, empty2;
    ash.Add("Ash");
    ash.Add("one");
    ash2.Add("Ash");
    birch.Add("Birch");
    EXPECT_TRUE(CStringListObject::HasSameFirstString(ash, ash2));
    EXPECT_FALSE(CStringListObject::HasSameFirstString(ash, birch));
    EXPECT_LT(CStringListObject::CompareFirstStrings(ash, birch), 0);
    EXPECT_GT(CStringListObject::CompareFirstStrings(birch, ash), 0);
    EXPECT_EQ(CStringListObject::CompareFirstStrings(ash, ash2), 0);
    // Without strings a row sorts as an empty first string, before every other.
    EXPECT_TRUE(CStringListObject::HasSameFirstString(empty, empty2));
    EXPECT_LT(CStringListObject::CompareFirstStrings(empty, ash), 0);
    CStringListObject copy(ash);
    copy = copy;
    EXPECT_EQ(copy.m_strings.GetSize(), 2);
    empty = birch;
    EXPECT_TRUE(CStringListObject::HasSameFirstString(empty, birch));
}
