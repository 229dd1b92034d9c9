/*
 * Tests the shared helper functions that fill, enable and read the flag controls of the match and
 * replace dialogs. Two small dialog classes host these helpers: OnInitDialog puts the words on the
 * controls, and DoDataExchange carries the numbers between members and buttons. Words and numbers
 * must be set before DoModal, since the dialog reads them while it opens. A script then clicks
 * other buttons, and OK brings the new choice back into the members.
 */
#include "store/kinds/flag/flag_editor_controls.h"

#include "platform/collections/containers.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "ui/windows/my_dialog.h"

#include <gtest/gtest.h>

using namespace vl::testing;

namespace {

CStringArray SexWords()
{
    CStringArray words;
    words.Add("&Female");
    words.Add("&Male");
    return words;
}

class CFlagMatchTestDlg : public CMyDialog {
public:
    CFlagMatchTestDlg() : CMyDialog(IDD_FLAG_FIELD_MATCH, nullptr) { }
    CStringArray m_words;
    int m_nValue = 0;

protected:
    BOOL OnInitDialog() override
    {
        // The base call runs the first data exchange, so the button for m_nValue is already
        // checked when the words are put on the controls.
        const BOOL result = CMyDialog::OnInitDialog();
        InitFlagMatchControls(this, &m_words);
        return result;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyDialog::DoDataExchange(pDX);
        ExchangeFlagMatchControls(pDX, m_nValue);
    }
};

class CFlagReplaceTestDlg : public CMyDialog {
public:
    CFlagReplaceTestDlg() : CMyDialog(IDD_FLAG_FIELD_REPLACE, nullptr) { }
    CStringArray m_words;
    int m_nCondition = 0;
    int m_nReplacement = 0;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CMyDialog::OnInitDialog();
        InitFlagReplaceControls(this, &m_words);
        // Opens with the condition controls enabled and the replacement controls disabled, which
        // the test reads before it changes them.
        EnableFlagReplaceControls(this, TRUE, FALSE);
        return result;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyDialog::DoDataExchange(pDX);
        ExchangeFlagReplaceControls(pDX, m_nCondition, m_nReplacement);
    }
};

} // namespace

TEST(FlagMatchControls, ShowTheWordsAndGiveBackTheChoice)
{
    VlEnsureGuiEngine();
    CFlagMatchTestDlg dlg;
    dlg.m_words.Copy(SexWords());
    dlg.m_nValue = 0;
    CString first, second;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        first = GetText(d, IDC_FLAG_MATCH_VALUE);
        // The second button is reached as the next sibling window of the first, so the test
        // depends on the two standing next to each other in the dialog template.
        d->GetDlgItem(IDC_FLAG_MATCH_VALUE)->GetWindow(GW_HWNDNEXT)->GetWindowText(second);
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_FLAG_MATCH_VALUE), UINT(BST_CHECKED));
        Click(d, d->GetDlgItem(IDC_FLAG_MATCH_VALUE)->GetWindow(GW_HWNDNEXT)->GetDlgCtrlID());
        Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(first.GetString(), "&Female");
    EXPECT_STREQ(second.GetString(), "&Male");
    EXPECT_EQ(dlg.m_nValue, 1);
}

TEST(FlagReplaceControls, WordsEnablingAndValues)
{
    VlEnsureGuiEngine();
    CFlagReplaceTestDlg dlg;
    dlg.m_words.Copy(SexWords());
    // Both numbers start as the opposite of what the clicks choose: the condition goes from 1 to 0
    // and the replacement from 0 to 1. A number that is not carried back on OK therefore fails.
    dlg.m_nCondition = 1;
    dlg.m_nReplacement = 0;
    CString any;
    // Each starts as the opposite of the expected state, so neither check can pass on its starting
    // value.
    bool replacementEnabled = true, conditionEnabled = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        any = GetText(d, IDC_REPLACE_CONDITION_ANY);
        conditionEnabled = d->GetDlgItem(IDC_FLAG_REPLACE_CONDITION)->IsWindowEnabled() != FALSE;
        replacementEnabled = d->GetDlgItem(IDC_FLAG_REPLACE_REPLACEMENT)->IsWindowEnabled() != FALSE;
        // The replacement buttons are still disabled at this point and must be enabled before one
        // is clicked.
        EnableFlagReplaceControls(d, TRUE, TRUE);
        Click(d, IDC_FLAG_REPLACE_CONDITION);
        Click(d, d->GetDlgItem(IDC_FLAG_REPLACE_REPLACEMENT)->GetWindow(GW_HWNDNEXT)->GetDlgCtrlID());
        Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The sentence is built from "&Female" and "&Male": the '&' marks are dropped and the second
    // word comes first.
    EXPECT_STREQ(any.GetString(), "is set to Male or Female");
    EXPECT_TRUE(conditionEnabled);
    EXPECT_FALSE(replacementEnabled);
    EXPECT_EQ(dlg.m_nCondition, 0);
    EXPECT_EQ(dlg.m_nReplacement, 1);
}
