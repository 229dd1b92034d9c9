// The large text editor: its two forms of the text, OK and Cancel, lines, and the value
// array helper beside it.
#include "controls/large_text_dlg.h"

#include "platform/windows/app.h"
#include "platform/controls/control_messages.h"
#include "platform/testing/testing_dialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::testing;

// Checks a text dialog that holds one text in two forms, m_strText with LF line ends and
// m_strEditText with the CR LF an edit control needs, and two helpers that fill a DWORD array.
// Setting either form updates the other at once, before a window exists. OK reads the control back
// into both forms, while Cancel leaves both alone. Splitting into lines and joining them work on
// the stored text without opening the dialog.
TEST(TextEditDlg, OkKeepsTheEditedTextInBothForms)
{
    VlEnsureGuiEngine();
    CTextEditDlg dlg(IDD_TEXT_EDIT, nullptr);
    dlg.SetText("Sire: Ch. Moonfield\nDam: Willowby Rose\n");
    EXPECT_STREQ(dlg.m_strEditText, "Sire: Ch. Moonfield\r\nDam: Willowby Rose\r\n");
    int lines = 0;
    CString shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // The text has two line ends, and the edit control counts the empty line after the last
        // one, which makes three.
        lines = static_cast<int>(d->SendDlgItemMessage(IDC_TEXT_EDIT, EM_GETLINECOUNT));
        shown = GetText(d, IDC_TEXT_EDIT);
        EXPECT_EQ(FocusId(d), IDC_TEXT_EDIT);
        SetText(d, IDC_TEXT_EDIT, "Sire: Ch. Moonfield\r\nDam: Willowby Rosa");
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(lines, 3);
    EXPECT_STREQ(shown, "Sire: Ch. Moonfield\r\nDam: Willowby Rose\r\n");
    EXPECT_STREQ(dlg.m_strEditText, "Sire: Ch. Moonfield\r\nDam: Willowby Rosa");
    EXPECT_STREQ(dlg.m_strText, "Sire: Ch. Moonfield\nDam: Willowby Rosa");
}

TEST(TextEditDlg, CancelLeavesBothTextsAsTheyWereSet)
{
    VlEnsureGuiEngine();
    // The three templates share the class and the id IDC_TEXT_EDIT, so the same steps must work in
    // each.
    for (UINT id : {IDD_TEXT_EDIT, IDD_TEXT_EDIT_LARGE, IDD_VERIFY_PEDIGREE}) {
        CTextEditDlg dlg(id, nullptr);
        dlg.SetEditText("one\r\ntwo");
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            SetText(d, IDC_TEXT_EDIT, "something else");
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << id;
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_STREQ(dlg.m_strEditText, "one\r\ntwo");
        EXPECT_STREQ(dlg.m_strText, "one\ntwo");
    }
}

TEST(TextEditDlg, ReadOnlyAndLongTexts)
{
    VlEnsureGuiEngine();
    CTextEditDlg dlg(IDD_TEXT_EDIT_LARGE, nullptr);
    dlg.m_bReadOnly = 1;
    // 70000 does not fit in 16 bits: a length cut to that size would show up as 4464.
    CString longText('x', 70000);
    dlg.SetText(longText);
    DWORD style = 0;
    int length = 0;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        style = d->GetDlgItem(IDC_TEXT_EDIT)->GetStyle();
        length = d->GetDlgItem(IDC_TEXT_EDIT)->GetWindowTextLength();
        Click(d, IDOK);
    });
    // OK on a read-only dialog still reads the text back, and it must return at full length.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_NE(style & ES_READONLY, 0u);
    EXPECT_EQ(length, 70000);
    EXPECT_EQ(dlg.m_strText.GetLength(), 70000);
}

// A lone CR or LF stays inside its line. Empty text gives no lines, while a CR LF at the end gives
// an empty last line, so "a\r\n" yields two.
TEST(TextEditDlg, LinesSplitOnlyAtCrLf)
{
    CTextEditDlg dlg(IDD_TEXT_EDIT, nullptr);
    struct Case {
        const char* text;
        std::vector<const char*> lines;
    } cases[] = {
        {"", {}},
        {"single", {"single"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n", {"a", ""}},
        {"a\nb\rc\r\nd", {"a\nb\rc", "d"}},
    };
    for (const Case& c : cases) {
        dlg.SetEditText(c.text);
        CStringArray lines;
        dlg.GetLines(lines);
        // Stops here on a wrong count, since the loop below indexes the array by the expected one.
        ASSERT_EQ(lines.GetSize(), static_cast<INT_PTR>(c.lines.size())) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_STREQ(lines[static_cast<INT_PTR>(i)], c.lines[i]);
        // Joining them again gives the same text.
        CTextEditDlg other(IDD_TEXT_EDIT, nullptr);
        other.SetLines(lines);
        EXPECT_STREQ(other.m_strEditText, c.text);
    }
}

// SetDWordArray replaces the old content, so the 9 disappears, and treats zero as the end: {3, 5,
// 0, 7} leaves 3 and 5.
TEST(DWordArray, StopsAtTheFirstZero)
{
    CDWordArray array;
    array.Add(9);
    SetDWordArray(array, {3, 5, 0, 7});
    ASSERT_EQ(array.GetSize(), 2);
    EXPECT_EQ(array[0], 3u);
    EXPECT_EQ(array[1], 5u);
    SetDWordArray(array, {0, 4});
    EXPECT_EQ(array.GetSize(), 0);
    const DWORD values[] = {1, 0, 2};
    // This variant goes by the count it is given, so the zero in the middle is stored like any
    // other value.
    SetDWordArrayFrom(array, values, 3);
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[1], 0u);
}

} // namespace
