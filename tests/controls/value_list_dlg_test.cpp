// The value list dialogs driven as a user would: adding, changing and deleting values
// through the input dialog, and the duplicate rule of each dialog.
#include "controls/value_list_dlg.h"

#include "platform/dialogs/msgbox.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "ui/dialogs/input_text_dlg.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using vl::testing::Click;
using vl::testing::SetText;

namespace {

// Copies the array into a vector so that a whole list can be compared in one EXPECT_EQ, order
// included. An empty array gives an empty vector.
std::vector<std::string> Values(const CStringArray& values)
{
    std::vector<std::string> out;
    for (int i = 0; i < values.GetSize(); ++i)
        out.push_back(values[i].GetString());
    return out;
}

// Reads the rows in the order the list box shows them. It needs the live control, so the tests
// call it from inside a script step and keep the result for checks after DoModal.
std::vector<std::string> Listed(CListBox& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        out.push_back(text.GetString());
    }
    return out;
}

// The step that answers the input dialog with a text.
std::function<void(CDialog*)> Type(const char* text)
{
    // The lambda keeps the pointer, not a copy of the text, and runs only later, inside DoModal.
    // The text must live until then, as the string literals passed here do.
    return [text](CDialog* d) {
        SetText(d, IDC_INPUT_EDIT, text);
        Click(d, IDOK);
    };
}

// Selects the row holding the text, searching from the top because of the -1. If no row matches,
// the index is LB_ERR, and passing that to SetCurSel clears the selection.
int Select(CValueListDlg& dlg, const char* text)
{
    const int at = dlg.m_list.FindStringExact(-1, text);
    dlg.m_list.SetCurSel(at);
    // A selection made from code sends no LBN_SELCHANGE, so the dialog would not hear of it.
    // Without this call the Update and Delete buttons could keep the state of the previous
    // selection.
    dlg.UpdateButtons();
    return at;
}

// The texts of the message boxes raised during the current test, oldest first. SetUp empties it,
// so indexes and counts start afresh in each test.
std::vector<std::string> g_boxes;

// Takes the place of the message box, so no test waits for a user, and answers as if OK was
// pressed. A null text is recorded as an empty string, since a std::string cannot be built from
// null.
int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back(text ? text : "");
    return IDOK;
}

class ValueListDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        g_boxes.clear();
        // The earlier procedure is kept so that TearDown can put it back; otherwise tests outside
        // this fixture would go on filling g_boxes.
        m_previous = SetPromptMessageBoxProc(CaptureBox);
    }
    void TearDown() override { SetPromptMessageBoxProc(m_previous); }
    PromptMessageBoxProc m_previous = nullptr;
};

TEST_F(ValueListDlgTest, FieldListValuesKeepValuesThatDifferOnlyInLetterCase)
{
    CFieldListValuesDlg dlg(nullptr);
    dlg.m_values.Add("Black");
    dlg.m_existingValues.Add("Agouti");
    dlg.m_strDatabaseWord = "Breed";
    VlDialogScript script;
    std::string label;
    // This step is still running while its clicks open the input dialogs. Each of those takes the
    // next step in the script, so the first Type below answers the first click, the second Type
    // the second click, and so on.
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_VALUE_ADD); // "black" beside "Black"
        Click(d, IDC_VALUE_ADD); // "black" again
        Click(d, IDC_VALUE_ADD); // "BLACK" beside both
        Click(d, IDC_VALUE_ADD); // "Black" again, with "BLACK" and "black" in the list too
        Click(d, IDOK);
    });
    script.OnDialog(Type("black"));
    script.OnDialog(Type("black"));
    script.OnDialog(Type("BLACK"));
    script.OnDialog(Type("Black"));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_TRUE(script.Done());
    std::vector<std::string> values = Values(dlg.m_values);
    // Sorted because the position of the values is not at issue here. Capitals have lower codes
    // than small letters, which gives BLACK, Black, black.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<std::string>{"BLACK", "Black", "black"}));
    ASSERT_EQ(g_boxes.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a "begins with" test and the
    // rest of the message stays free to change. The first box comes from the second "black"; the
    // quoted word is the text typed.
    EXPECT_EQ(g_boxes[0].rfind("Sorry, but there is an existing field list value that matches 'black'", 0), 0u);
    EXPECT_EQ(g_boxes[1].rfind("Sorry, but there is an existing field list value that matches 'Black'", 0), 0u);
}

TEST_F(ValueListDlgTest, EntriesRefuseAValueInAnyLetterCaseAndAChangeOfCaseAlone)
{
    CValueListDlg dlg(IDD_SELECTOR_LIST_ENTRIES, nullptr);
    dlg.m_strValueWord = "Entry";
    dlg.m_values.Add("Black");
    dlg.m_values.Add("Cream");
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_VALUE_ADD); // "BLACK"
        // The refused "BLACK" has left the list as it was, so "Black" is still there to be
        // selected.
        Select(dlg, "Black");
        Click(d, IDC_VALUE_UPDATE); // "black"
        Select(dlg, "Cream");
        // An update to a word that matches no entry goes through, which shows that the two
        // refusals come from the duplicate rule and not from updating as such.
        Click(d, IDC_VALUE_UPDATE); // "Lilac"
        Click(d, IDOK);
    });
    script.OnDialog(Type("BLACK"));
    script.OnDialog(Type("black"));
    script.OnDialog(Type("Lilac"));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_TRUE(script.Done());
    // Compared unsorted: "Lilac" has to follow "Black", and "Black" must keep its spelling after
    // both refusals.
    EXPECT_EQ(Values(dlg.m_values), (std::vector<std::string>{"Black", "Lilac"}));
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0].rfind("Sorry, but there is an existing entry that matches 'BLACK'", 0), 0u);
    EXPECT_EQ(g_boxes[1].rfind("Sorry, but there is an existing entry that matches 'black'", 0), 0u);
}

TEST_F(ValueListDlgTest, AccentedCapitalsAreTheSameLettersWhereCaseIsIgnored)
{
    // "\xC9pagneul" and "\xE9pagneul": the same word in two cases, as the program's own case
    // change makes them; an entry list takes one of them only.
    CValueListDlg dlg(IDD_SELECTOR_LIST_ENTRIES, nullptr);
    dlg.m_strValueWord = "Entry";
    // The escape ends after two digits because "p" is not a hexadecimal digit. The letter lies
    // outside A to Z, so a comparison that folds only ASCII letters would miss the match and add a
    // second entry.
    dlg.m_values.Add("\xC9pagneul");
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_VALUE_ADD);
        Click(d, IDC_VALUE_ADD);
        Click(d, IDOK);
    });
    script.OnDialog(Type("\xE9pagneul"));
    script.OnDialog(Type("\xC9PAGNEUL"));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Values(dlg.m_values), (std::vector<std::string>{"\xC9pagneul"}));
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0].rfind("Sorry, but there is an existing entry that matches '\xE9pagneul'", 0), 0u);
}

TEST_F(ValueListDlgTest, AChangeOfLetterCaseAloneIsKeptInAFieldListValues)
{
    CFieldListValuesDlg dlg(nullptr);
    dlg.m_values.Add("Black");
    dlg.m_values.Add("Cream");
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Select(dlg, "Cream");
        // Typing the same text back must raise no box, so the value being changed may not count as
        // its own duplicate.
        Click(d, IDC_VALUE_UPDATE); // unchanged
        // Nothing is selected again before this click, so it also relies on the first update
        // leaving "Cream" selected.
        Click(d, IDC_VALUE_UPDATE); // "CREAM"
        Click(d, IDOK);
    });
    script.OnDialog(Type("Cream"));
    script.OnDialog(Type("CREAM"));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Values(dlg.m_values), (std::vector<std::string>{"Black", "CREAM"}));
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(ValueListDlgTest, DeletingSelectsTheNewLastValueAndTheOnlyValueLeavesNothingToUpdate)
{
    CValueListDlg dlg(IDD_AUTOCOMPLETION_TERMS, nullptr);
    dlg.m_strValueWord = "Autocompletion term";
    dlg.m_values.Add("Alpha");
    dlg.m_values.Add("Beta");
    VlDialogScript script;
    // GetCurSel returns -1 for no selection, so -2 can only mean that the step never ran.
    int afterFirst = -2;
    // Both start as TRUE so that the EXPECT_FALSE checks pass only if the step really read
    // disabled buttons.
    BOOL updateEnabled = TRUE, deleteEnabled = TRUE;
    std::vector<std::string> left;
    script.OnDialog([&](CDialog* d) {
        Select(dlg, "Beta");
        Click(d, IDC_VALUE_DELETE);
        afterFirst = dlg.m_list.GetCurSel();
        // Relies on the first deletion having selected "Alpha" at index 0; no Select comes between
        // the two clicks.
        Click(d, IDC_VALUE_DELETE);
        left = Listed(dlg.m_list);
        updateEnabled = d->GetDlgItem(IDC_VALUE_UPDATE)->IsWindowEnabled();
        deleteEnabled = d->GetDlgItem(IDC_VALUE_DELETE)->IsWindowEnabled();
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(afterFirst, 0);
    EXPECT_TRUE(left.empty());
    EXPECT_FALSE(updateEnabled);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_TRUE(dlg.m_values.GetSize() == 0);
}

TEST_F(ValueListDlgTest, DeleteAllThenCancelLeavesTheCallersValues)
{
    CFieldListValuesDlg dlg(nullptr);
    dlg.m_values.Add("Black");
    dlg.m_values.Add("Cream");
    VlDialogScript script;
    std::vector<std::string> listed;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_VALUE_DELETE_ALL);
        // Read before Cancel to show that the deletion did empty the list. Without this, unchanged
        // values at the end could also mean that the button did nothing.
        listed = Listed(dlg.m_list);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Seen().size() >= 1);
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(Values(dlg.m_values), (std::vector<std::string>{"Black", "Cream"}));
}

} // namespace
