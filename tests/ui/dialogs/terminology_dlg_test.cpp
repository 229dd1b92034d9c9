// The Terminology dialog: the detail texts of the selected term, typing a value, resetting
// one term or all of them, and the round of Configure > Terminology with OK and Cancel.
#include "platform/controls/listbox.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "ui/dialogs/terminology_dlg.h"
#include "ui/messages/message_box_dlg.h"
#include "values/terms/stored_terminology.h"
#include "values/terms/term_tables.h"

#include <gtest/gtest.h>

#include <string>

using namespace vl::testing;

namespace {

struct TerminologyDlgTest : ::testing::Test {
    void SetUp() override { VlEnsureGuiEngine(); }

    // Four terms whose names sort into another order than the terms': the list shows
    // "Breed", "Colour", "Litter", "Vivezud".
    static void Fill(CTerminologyDlg& dlg)
    {
        const char* keys[] = {"Animal", "Litter", "Breed", "Colour"};
        const char* names[] = {"Vivezud", "Litter", "Breed", "Colour"};
        const char* comments[] = {"The species", "", "A breed of the species", ""};
        const char* values[] = {"Vivezud", "Litter", "Breed", "Colour"};
        const DWORD titleCase[] = {1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) {
            dlg.m_keys.Add(keys[i]);
            dlg.m_names.Add(names[i]);
            dlg.m_comments.Add(comments[i]);
            dlg.m_values.Add(values[i]);
            dlg.m_titleCase.Add(titleCase[i]);
        }
        dlg.m_defaults.SetAt("Animal", "Vivezud");
        dlg.m_defaults.SetAt("Breed", ""); // an empty default
        dlg.m_defaults.SetAt("Colour", "Colour");
        // "Litter" has no default at all.
    }

    static CListBox* List(CDialog* d) { return static_cast<CListBox*>(d->GetDlgItem(IDC_TERM_LIST)); }
    static CString Line(CDialog* d, int position)
    {
        CString text;
        List(d)->GetText(position, text);
        return text;
    }
    static void Select(CDialog* d, int position)
    {
        List(d)->SetCurSel(position);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TERM_LIST, LBN_SELCHANGE), 0);
    }
};

} // namespace

TEST_F(TerminologyDlgTest, DetailsOfTheSelectedTerm)
{
    CTerminologyDlg dlg;
    Fill(dlg);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        ASSERT_EQ(List(d)->GetCount(), 4);
        EXPECT_EQ(Line(d, 0), CString("Breed:\tBreed"));
        EXPECT_EQ(Line(d, 3), CString("Vivezud:\tVivezud"));
        // The first line is selected at the start: "Breed", whose default is empty.
        EXPECT_EQ(GetText(d, IDC_TERM_NAME), CString("Breed"));
        EXPECT_EQ(GetText(d, IDC_TERM_DEFAULT), CString("no default"));
        EXPECT_EQ(GetText(d, IDC_TERM_COMMENT), CString("A breed of the species"));
        EXPECT_EQ(GetText(d, IDC_TERM_VALUE), CString("Breed"));

        Select(d, 3); // "Vivezud": title case, with a comment
        EXPECT_EQ(GetText(d, IDC_TERM_DEFAULT), CString("''Vivezud''"));
        EXPECT_EQ(GetText(d, IDC_TERM_COMMENT),
                  CString("The species\n\nNote: Enter the value in Title Case, i.e. with the first letter of each "
                          "word in capitals."));

        Select(d, 2); // "Litter": title case without a comment, and no default
        EXPECT_EQ(GetText(d, IDC_TERM_COMMENT),
                  CString("Enter the value in Title Case, i.e. with the first letter of each word in capitals."));
        EXPECT_EQ(GetText(d, IDC_TERM_DEFAULT), CString("''Litter''"));
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
}

TEST_F(TerminologyDlgTest, TypingAndResettingValues)
{
    CTerminologyDlg dlg;
    Fill(dlg);
    dlg.m_values[1] = "Clutch"; // "Litter" changed before
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Select(d, 3);
        TypeInto(d, IDC_TERM_VALUE, "  Kit %s%n ");
        // The value is stored trimmed, the edit keeps the blanks, and "%" stays text.
        EXPECT_EQ(Line(d, 3), CString("Vivezud:\tKit %s%n"));
        EXPECT_EQ(GetText(d, IDC_TERM_VALUE), CString("  Kit %s%n "));
        EXPECT_EQ(List(d)->GetCurSel(), 3);

        // A term without a default resets to its key.
        Select(d, 2);
        EXPECT_EQ(Line(d, 2), CString("Litter:\tClutch"));
        Click(d, IDC_TERM_RESET);
        EXPECT_EQ(Line(d, 2), CString("Litter:\tLitter"));
        EXPECT_EQ(GetText(d, IDC_TERM_VALUE), CString("Litter"));

        // An empty default empties the value.
        Select(d, 0);
        Click(d, IDC_TERM_RESET);
        EXPECT_EQ(Line(d, 0), CString("Breed:\t"));

        // Reset All keeps the list position and shows that line's term again.
        Select(d, 3);
        Click(d, IDC_TERM_RESET_ALL);
        EXPECT_EQ(List(d)->GetCurSel(), 3);
        EXPECT_EQ(Line(d, 3), CString("Vivezud:\tVivezud"));
        EXPECT_EQ(GetText(d, IDC_TERM_VALUE), CString("Vivezud"));
        EXPECT_EQ(GetText(d, IDC_TERM_NAME), CString("Vivezud"));
        TypeInto(d, IDC_TERM_VALUE, "Kit");
        Click(d, IDC_TERM_SAVE_WITH_DATABASE);
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(dlg.m_values[0], CString("Kit"));
    EXPECT_EQ(dlg.m_values[1], CString("Litter"));
    EXPECT_EQ(dlg.m_values[2], CString(""));
    EXPECT_EQ(dlg.m_values[3], CString("Colour"));
    EXPECT_EQ(dlg.m_bSaveWithDatabase, 1);
}

TEST_F(TerminologyDlgTest, CancelLeavesTheTermTableAsItWas)
{
    CTermTable& table = TermTable();
    const CTermTable saved = table;
    table.RemoveAll();
    table.keys.Add("Animal");
    table.texts.Add("Vivezud");
    table.labels.Add("Animal");
    table.descriptions.Add("");
    table.variants.Add(1);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        TypeInto(d, IDC_TERM_VALUE, "Kit");
        Click(d, IDC_TERM_SAVE_WITH_DATABASE);
        Click(d, IDCANCEL);
    });
    BOOL saveWithDatabase = FALSE;
    EXPECT_FALSE(RunTerminologyEditor(saveWithDatabase));
    EXPECT_EQ(table.texts[0], CString("Vivezud"));
    EXPECT_FALSE(saveWithDatabase);
    EXPECT_TRUE(script.Errors().empty());
    table = saved;
}

TEST_F(TerminologyDlgTest, OkPutsTheValuesInPlaceSavesThemAndAsksForARestart)
{
    CTermTable& table = TermTable();
    const CTermTable saved = table;
    table.RemoveAll();
    table.keys.Add("Animal");
    table.texts.Add("Vivezud");
    table.labels.Add("Animal");
    table.descriptions.Add("");
    table.variants.Add(1);
    std::string note;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        TypeInto(d, IDC_TERM_VALUE, "Kit");
        Click(d, IDC_TERM_SAVE_WITH_DATABASE);
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(d))
            note = box->m_strText.GetString();
        d->EndDialog(IDOK);
    });
    BOOL saveWithDatabase = FALSE;
    EXPECT_TRUE(RunTerminologyEditor(saveWithDatabase));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_NE(note.find("in order for changes in terminology to take effect properly."), std::string::npos) << note;
    EXPECT_EQ(table.texts[0], CString("Kit"));
    EXPECT_TRUE(saveWithDatabase);
    // Saved for this user: loading the stored texts over the default gives the new word.
    table.texts[0] = "Vivezud";
    LoadTerminology();
    EXPECT_EQ(table.texts[0], CString("Kit"));
    table = saved;
    RegisterAllTerms();
    SaveTerminology();
}
