// The text kind's controls on their own templates, driven headless as a user would: what
// the dialogs show for a condition or rule, and what they give back after typing.
#include "store/kinds/text/text_editor_controls.h"

#include "platform/dialogs/ddx.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/windows/my_dialog.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vl::testing;

namespace {

// Hosts the match controls alone. The members are public so that a test can set them before
// DoModal and read them afterwards: the same exchange fills the controls when the dialog opens and
// stores what was typed on OK.
class CTextMatchTestDlg : public CMyDialog {
public:
    CTextMatchTestDlg() : CMyDialog(IDD_TEXT_FIELD_MATCH, nullptr) { }
    CString m_strPattern;
    DWORD m_nFlags = 5;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyDialog::DoDataExchange(pDX);
        ExchangeTextMatchControls(pDX, m_strPattern, m_nFlags, TRUE);
    }
};

// The replace part as the Find + Replace dialog hosts it: the condition mode beside the
// kind's controls, and the enabling brought up to date on every click that asks for it.
class CTextReplaceTestDlg : public CMyDialog {
public:
    CTextReplaceTestDlg() : CMyDialog(IDD_TEXT_FIELD_REPLACE, nullptr) { }
    TextReplaceRule m_rule;
    int m_nMode = 0;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CMyDialog::OnInitDialog();
        // The base call has filled the controls from the members by now, so the enabling starts
        // from the choices the user sees.
        EnableTextReplaceControls(this, m_nMode == 0, TRUE);
        return result;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyDialog::DoDataExchange(pDX);
        // This must come before the rule's exchange. On saving it stores the clicked mode in
        // m_nMode, and the next call is told through m_nMode == 0 whether a match text is needed.
        // The other way round, the rule would be checked against the mode the dialog opened with.
        DDX_Radio(pDX, IDC_REPLACE_CONDITION_MATCHES, m_nMode);
        ExchangeTextReplaceControls(pDX, m_rule, m_nMode == 0, TRUE);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const UINT id = LOWORD(wParam);
        if (IsTextReplaceRefreshCommand(WM_COMMAND, wParam) || id == IDC_REPLACE_CONDITION_MATCHES || id == 39464 ||
            id == 39465) {
            const BOOL handled = CMyDialog::OnCommand(wParam, lParam);
            // The mode is read from the button because m_nMode keeps its old value until the
            // exchange saves. A click that has just chosen "matches:" would otherwise leave the
            // match controls disabled.
            EnableTextReplaceControls(this, IsDlgButtonChecked(IDC_REPLACE_CONDITION_MATCHES) == BST_CHECKED, TRUE);
            return handled;
        }
        return CMyDialog::OnCommand(wParam, lParam);
    }
};

// A step that answers the program's own message box, which must say `expected`.
std::function<void(CDialog*)> AnswerBox(int answer, const char* expected)
{
    // The step runs later, inside DoModal, so the arguments are captured by copy. The text itself
    // is not copied: `expected` must outlive the script, as the string literals passed in this
    // file do.
    return [answer, expected](CDialog* dialog) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog);
        if (!box) {
            ADD_FAILURE() << "a dialog where a message box was expected";
            // Ending the unexpected dialog lets its modal loop return, so the test fails instead
            // of waiting for an answer.
            dialog->EndDialog(IDCANCEL);
            return;
        }
        EXPECT_GE(box->m_strText.Find(expected), 0) << box->m_strText.GetString();
        // A box that has no button with this id is ended directly, with the answer as its result.
        if (box->GetDlgItem(answer))
            Click(box, answer);
        else
            box->EndDialog(answer);
    };
}

bool Enabled(CWnd* d, int id)
{
    return d->GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

} // namespace

TEST(TextMatchControls, ShowTheConditionAndGiveBackWhatWasTyped)
{
    VlEnsureGuiEngine();
    CTextMatchTestDlg dlg;
    dlg.m_strPattern = "Smith";
    dlg.m_nFlags = TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE;
    // What the dialog shows is copied into locals while it is open, since its controls are gone
    // once DoModal returns.
    CString shown;
    UINT leftChecked = 0, caseChecked = 0;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        shown = GetText(d, IDC_TEXT_MATCH_PATTERN);
        leftChecked = d->IsDlgButtonChecked(40155);
        caseChecked = d->IsDlgButtonChecked(IDC_TEXT_MATCH_IGNORE_CASE);
        TypeInto(d, IDC_TEXT_MATCH_PATTERN, "  Jones ");
        Click(d, 40157); // &Anywhere
        // The box opened checked, so this click clears it. Together with the click before, the
        // flags go from left match with ignore case to the bare "anywhere" position.
        Click(d, IDC_TEXT_MATCH_IGNORE_CASE);
        Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(shown.GetString(), "Smith");
    EXPECT_EQ(leftChecked, UINT(BST_CHECKED));
    EXPECT_EQ(caseChecked, UINT(BST_CHECKED));
    EXPECT_STREQ(dlg.m_strPattern.GetString(), "Jones") << "the pattern is trimmed";
    EXPECT_EQ(dlg.m_nFlags, DWORD(TEXT_MATCH_ANYWHERE));
    EXPECT_TRUE(script.Errors().empty());
}

TEST(TextMatchControls, AnEmptyPatternIsRefused)
{
    VlEnsureGuiEngine();
    CTextMatchTestDlg dlg;
    dlg.m_strPattern = "Smith";
    bool stayedOpen = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // Three blanks are trimmed to nothing, which is below the minimum of 1 that the message
        // names.
        SetText(d, IDC_TEXT_MATCH_PATTERN, "   ");
        Click(d, IDOK);
        // A refused OK leaves the modal loop running, so ContinueModal is still true. The dialog
        // must then be cancelled, or DoModal would not return.
        stayedOpen = d->ContinueModal() != FALSE;
        Click(d, IDCANCEL);
    });
    script.AnswerMessageBox(IDOK, "Please enter between 1 and 200 characters.");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(script.Done());
}

TEST(TextReplaceControls, EnablingFollowsTheChoices)
{
    VlEnsureGuiEngine();
    CTextReplaceTestDlg dlg;
    dlg.m_nMode = 1; // "is anything (except empty)"
    // Replacing a part needs a match text, which mode 1 does not have. The rule and the mode
    // disagree from the start, and the opening checks show that the mode wins.
    dlg.m_rule.replacePart = TRUE;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // Without "matches:" there is no matching part: overwriting is chosen for the user.
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_TEXT_REPLACE_OVERWRITE), UINT(BST_CHECKED));
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_TEXT_REPLACE_PART), UINT(BST_UNCHECKED));
        EXPECT_FALSE(Enabled(d, IDC_TEXT_REPLACE_MATCH_TEXT));
        EXPECT_FALSE(Enabled(d, IDC_TEXT_REPLACE_IGNORE_CASE));
        EXPECT_FALSE(Enabled(d, IDC_TEXT_REPLACE_PART));
        EXPECT_TRUE(Enabled(d, IDC_TEXT_REPLACE_OVERWRITE_TEXT));
        EXPECT_FALSE(Enabled(d, IDC_TEXT_REPLACE_PART_TEXT));

        // This click reaches OnCommand above, which works out the enabling again, so the new state
        // can be checked at once.
        Click(d, IDC_REPLACE_CONDITION_MATCHES);
        EXPECT_TRUE(Enabled(d, IDC_TEXT_REPLACE_MATCH_TEXT));
        EXPECT_TRUE(Enabled(d, IDC_TEXT_REPLACE_PART));
        Click(d, IDC_TEXT_REPLACE_PART);
        EXPECT_FALSE(Enabled(d, IDC_TEXT_REPLACE_OVERWRITE_TEXT));
        EXPECT_TRUE(Enabled(d, IDC_TEXT_REPLACE_PART_TEXT));
        EXPECT_FALSE(Enabled(d, IDC_TEXT_REPLACE_ALL)) << "every occurrence needs \"Anywhere\"";
        // A text has one beginning and one end, so "all" has a meaning just for matches that may
        // stand at several places.
        Click(d, IDC_TEXT_REPLACE_ANYWHERE);
        EXPECT_TRUE(Enabled(d, IDC_TEXT_REPLACE_ALL));
        Click(d, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(script.Errors().empty());
}

TEST(TextReplaceControls, GiveBackTheRuleAndCheckWhatIsMissing)
{
    VlEnsureGuiEngine();
    CTextReplaceTestDlg dlg;
    dlg.m_nMode = 0;
    bool stayedOpen = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDOK); // "matches:" with no match text
        stayedOpen = d->ContinueModal() != FALSE;
        SetText(d, IDC_TEXT_REPLACE_MATCH_TEXT, "Mr ");
        Click(d, IDC_TEXT_REPLACE_LEFT);
        Click(d, IDC_TEXT_REPLACE_PART);
        SetText(d, IDC_TEXT_REPLACE_PART_TEXT, "Mister ");
        Click(d, IDOK); // the blank after "Mr": No keeps the dialog open
        Click(d, IDOK); // Yes twice: the match text, then the replacement
        if (d->ContinueModal()) {
            ADD_FAILURE() << "the dialog stayed open";
            Click(d, IDCANCEL);
        }
    });
    // The boxes are answered in the order they open. The first OK meets the missing pattern. The
    // second asks about the blank in "Mr " and is told No, which ends that attempt before the
    // replacement is asked about. The third asks about both texts and gets Yes twice.
    script.OnDialog(AnswerBox(IDOK, "Match pattern must be supplied"));
    script.OnDialog(AnswerBox(IDNO, "The match text contains leading/trailing space(s)."));
    script.OnDialog(AnswerBox(IDYES, "The match text contains leading/trailing space(s)."));
    script.OnDialog(AnswerBox(IDYES, "The replacement text contains leading/trailing space(s)."));
    const INT_PTR result = dlg.DoModal();
    for (const auto& seen : script.Seen())
        SCOPED_TRACE(seen);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    ASSERT_EQ(result, IDOK) << (script.Seen().empty() ? std::string() : script.Seen().back());
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(dlg.m_nMode, 0);
    EXPECT_STREQ(dlg.m_rule.matchText.GetString(), "Mr ") << "match texts are not trimmed";
    // The ignore-case box was not clicked here, so that bit comes from the state the dialog opened
    // with.
    EXPECT_EQ(dlg.m_rule.matchFlags, DWORD(TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
    EXPECT_TRUE(dlg.m_rule.replacePart);
    EXPECT_STREQ(dlg.m_rule.replacementText.GetString(), "Mister ");

    TextReplaceRule rule = dlg.m_rule;
    // The exchange keeps the mode in the dialog's own member and not in the rule, so it has to be
    // copied over before the rule is applied.
    rule.mode = dlg.m_nMode;
    CString text = "Mr Smith";
    int state = 0;
    EXPECT_TRUE(ApplyTextReplaceRule(rule, FALSE, text, &state));
    // The three characters "Mr " are replaced by the seven of "Mister ". Had just the match text
    // lost its blank, two blanks would stand before "Smith".
    EXPECT_STREQ(text.GetString(), "Mister Smith");
}

TEST(TextReplaceControls, OverwritingNeedsAText)
{
    VlEnsureGuiEngine();
    CTextReplaceTestDlg dlg;
    // Mode 1 needs no match text, so the first OK complains about the empty overwrite text and not
    // about a missing pattern.
    dlg.m_nMode = 1;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDOK);
        // The overwrite text is trimmed before it is stored, unlike the match and replacement
        // texts, which keep their blanks once the user has agreed.
        TypeInto(d, IDC_TEXT_REPLACE_OVERWRITE_TEXT, " Black ");
        Click(d, IDOK);
        if (d->ContinueModal()) {
            ADD_FAILURE() << "the dialog stayed open";
            Click(d, IDCANCEL);
        }
    });
    script.AnswerMessageBox(IDOK, "Please enter between 1 and 255 characters.");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(dlg.m_nMode, 1);
    EXPECT_FALSE(dlg.m_rule.replacePart);
    EXPECT_STREQ(dlg.m_rule.overwriteText.GetString(), "Black");
}
