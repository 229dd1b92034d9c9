/*
 * Runs the text input dialog modally while scripted steps type into it, press its buttons and read
 * its state. Each test sets the dialog's rules first, then queues one step for the dialog and,
 * where a refusal is expected, a second one for the message box. The box opens inside the first
 * step's OnOK call, so the second step runs nested in the first. What the steps see is carried out
 * through captured locals and checked once DoModal has returned.
 */
#include "platform/windows/app.h"
#include "platform/testing/testing_dialogs.h"
#include "ui/dialogs/input_text_dlg.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <string>

using namespace vl::testing;

namespace {
// The slash is absent and the space is present, which is what separates "Pups/2024" from "Pups
// 2024" below.
const char kNameChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.";

BOOL OkEnabled(CDialog* d) { return d->GetDlgItem(IDOK)->IsWindowEnabled(); }

// A message box step: records its text and presses OK.
std::function<void(CDialog*)> AnswerBox(std::string& text)
{
    // The step keeps a reference to the caller's string, so that string must live until the script
    // has run. A failed ASSERT leaves only this lambda, before the click.
    return [&text](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        ASSERT_NE(box, nullptr);
        text = (const char*)box->m_strText;
        Click(d, IDOK);
    };
}

struct InputTextDlgTest : ::testing::Test {
    void SetUp() override { VlEnsureGuiEngine(); }
};
} // namespace

TEST_F(InputTextDlgTest, ForbiddenCharactersDisableOkAndAreRefusedOnOk)
{
    CInputTextDlg dlg(IDD_INPUT_TEXT, nullptr);
    dlg.SetDialogCaptionFmt("New %s", "Form");
    dlg.m_strPrompt = "Name of the new form:";
    dlg.m_strInitial = "Litter";
    dlg.m_strAllowedChars = kNameChars;
    std::string refusal;
    bool stayedOpen = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        EXPECT_EQ(GetText(d, IDC_INPUT_PROMPT), CString("Name of the new form:"));
        CString caption;
        d->GetWindowText(caption);
        EXPECT_STREQ(caption, "New Form");
        EXPECT_TRUE(OkEnabled(d));
        TypeInto(d, IDC_INPUT_EDIT, "Pups/2024");
        EXPECT_FALSE(OkEnabled(d));
        // OK reached another way: refused, and the dialog stays open.
        static_cast<CInputTextDlg*>(d)->OnOK();
        // Reached only after the message box has been answered, because OnOK does not return
        // before that. A closed dialog would have no window handle here.
        stayedOpen = d->GetSafeHwnd() != nullptr;
        TypeInto(d, IDC_INPUT_EDIT, "Pups 2024");
        EXPECT_TRUE(OkEnabled(d));
        Click(d, IDOK);
    });
    script.OnDialog(AnswerBox(refusal));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(refusal, "You may not use the / character here. ");
    EXPECT_STREQ(dlg.m_strText, "Pups 2024");
    EXPECT_TRUE(script.Errors().empty());
}

TEST_F(InputTextDlgTest, EmptyTextsAndBlanks)
{
    CInputTextDlg dlg(IDD_INPUT_VALUE, nullptr);
    dlg.m_bAllowEmpty = FALSE;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        EXPECT_FALSE(OkEnabled(d)); // empty at the start
        TypeInto(d, IDC_INPUT_EDIT, "   ");
        EXPECT_FALSE(OkEnabled(d));
        // Blanks around a text do not count against it, and they are gone from m_strText after OK.
        TypeInto(d, IDC_INPUT_EDIT, "  Tabby  ");
        EXPECT_TRUE(OkEnabled(d));
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.m_strText, "Tabby");
    // The rule can be asked directly, without an open window. It returns the bare sentence, while
    // the message box texts in the other tests end in a full stop and a space.
    EXPECT_STREQ(dlg.ValidateText(""), "You must enter a non-empty string in the box");
}

TEST_F(InputTextDlgTest, ThePercentSignIsNamedAsTyped)
{
    CInputTextDlg dlg(IDD_INPUT_TEXT_TWO, nullptr);
    // Two characters are forbidden, the percent sign and the backslash. The percent sign is the
    // telling one: a message formatted a second time would lose or misread it.
    dlg.m_strForbiddenChars = "%\\";
    dlg.m_strInitial = "50%";
    std::string refusal;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // An initial text that breaks the rules opens with OK disabled, the text selected.
        EXPECT_FALSE(OkEnabled(d));
        int start = -1, end = -1;
        static_cast<CInputTextDlg*>(d)->GetEdit()->GetSel(start, end);
        EXPECT_EQ(start, 0);
        // "50%" has three characters, so a selection from 0 to 3 covers the whole text.
        EXPECT_EQ(end, 3);
        static_cast<CInputTextDlg*>(d)->OnOK();
        Click(d, IDCANCEL);
    });
    script.OnDialog(AnswerBox(refusal));
    // Differs from the initial text, so the last check can tell which of the two survived the
    // cancel.
    dlg.m_strText = "before";
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(refusal, "You may not use the % character here. ");
    EXPECT_STREQ(dlg.m_strText, "50%"); // OnInitDialog took the initial text; Cancel kept it
}
