/*
 * Checks the Rarely Changed Options dialog, which edits the values held by the miscellaneous page
 * and not the preference variables. Values pass from the variables to the page and from there to
 * the dialog; its OK puts them back into the page, and only the sheet's OK carries them on to the
 * variables. Two tests open the dialog from the sheet, with its steps queued after the sheet's
 * own. The other two fill a page with ExchangePreferences and open the dialog directly through
 * CopyFrom.
 */
#include "tests/ui/preferences/pref_sheet_fixture.h"

namespace {

using RarelyChangedTest = PrefSheetTest;

// Returns null after reporting the failure if another dialog has opened, so callers test the
// result before using it.
CPrefSettingsRarelyChangedDlg* AsRarelyChanged(CDialog* d)
{
    auto* dlg = dynamic_cast<CPrefSettingsRarelyChangedDlg*>(d);
    if (!dlg) {
        ADD_FAILURE() << "the Rarely Changed Options dialog was expected";
        // Ends the unexpected dialog, because its modal loop would otherwise keep the test
        // waiting.
        d->EndDialog(IDCANCEL);
    }
    return dlg;
}

TEST_F(RarelyChangedTest, OkGoesIntoThePageOnlyAndTheSheetsOkIntoThePreferences)
{
    // The edits below only prove something if they differ from the starting values: 2 becomes 5,
    // and the ticked box becomes unticked.
    ASSERT_EQ(BackupCount, 2);
    ASSERT_EQ(CoalesceMultipleSpaces, 1);
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    CWnd* parent = nullptr;
    std::string shownBackup, notice;
    // pageCoalesce starts at -1 because the expected result is 0, which an unset variable could
    // otherwise imitate.
    int pageBackup = 0, pageCoalesce = -1, variableBackup = 0;
    CString pageMissing, variableMissing;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_miscPage);
        // The click runs the whole nested dialog and its notice before returning, so the lines
        // below see the page after that dialog's OK.
        vl::testing::Click(&sheet.m_miscPage, IDC_PREF_RARELY_CHANGED);
        pageBackup = sheet.m_miscPage.m_ints["BackupCount"];
        pageCoalesce = sheet.m_miscPage.m_ints["CoalesceMultipleSpaces"];
        pageMissing = sheet.m_miscPage.m_texts["DefaultMissingAs"];
        // Read before the sheet's OK, to show that the variables still hold the old values while
        // the page already has the new ones.
        variableBackup = BackupCount;
        variableMissing = DefaultMissingAs;
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        auto* dlg = AsRarelyChanged(d);
        if (!dlg)
            return;
        parent = dlg->m_pParentWnd;
        shownBackup = Text(dlg, 39946);
        vl::testing::SetText(dlg, 39946, "5");
        vl::testing::Click(dlg, 39948);
        // The blanks around the word are typed on purpose: the page is expected to receive it
        // trimmed.
        vl::testing::SetText(dlg, 41549, "  Unknown ");
        vl::testing::Click(dlg, IDOK);
    });
    // The restart notice comes with the dialog's OK, before the sheet closes.
    AnswerBox(script, IDOK, &notice);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_TRUE(script.Done());

    // The dialog belongs to the sheet and not to the page whose button opened it.
    EXPECT_EQ(parent, &sheet);
    EXPECT_EQ(shownBackup, "2");
    EXPECT_EQ(pageBackup, 5);
    EXPECT_EQ(pageCoalesce, 0);
    EXPECT_EQ(pageMissing, CString("Unknown"));
    EXPECT_EQ(variableBackup, 2);
    EXPECT_EQ(variableMissing, CString(""));
    EXPECT_EQ(notice, "You will need to restart Vellory in order for the change to the default 'Missing Ancestor' "
                      "field to take effect.");

    EXPECT_EQ(BackupCount, 5);
    EXPECT_EQ(CoalesceMultipleSpaces, 0);
    EXPECT_EQ(DefaultMissingAs, CString("Unknown"));
    EXPECT_TRUE(AreSettingsChanged());
}

// The dialog is opened twice within one sheet. The 7 of the cancelled first round must not reach
// the page, the 8 of the second must, and the sheet's Cancel then keeps it from the variables.
TEST_F(RarelyChangedTest, CancelLeavesThePageAndTheSheetsCancelLeavesThePreferences)
{
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    int afterCancel = 0, afterOk = 0;
    CString missingAfterCancel;
    std::string shownAgain;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_miscPage);
        vl::testing::Click(&sheet.m_miscPage, IDC_PREF_RARELY_CHANGED);
        afterCancel = sheet.m_miscPage.m_ints["BackupCount"];
        missingAfterCancel = sheet.m_miscPage.m_texts["DefaultMissingAs"];
        vl::testing::Click(&sheet.m_miscPage, IDC_PREF_RARELY_CHANGED);
        afterOk = sheet.m_miscPage.m_ints["BackupCount"];
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    script.OnDialog([&](CDialog* d) {
        if (auto* dlg = AsRarelyChanged(d)) {
            vl::testing::SetText(dlg, 39946, "7");
            vl::testing::SetText(dlg, 41549, "X");
            vl::testing::Click(dlg, IDCANCEL);
        }
    });
    // Opened again it shows the page's values; an unchanged "Missing Ancestor" text
    // brings no notice.
    script.OnDialog([&](CDialog* d) {
        if (auto* dlg = AsRarelyChanged(d)) {
            shownAgain = Text(dlg, 39946);
            vl::testing::SetText(dlg, 39946, "8");
            vl::testing::Click(dlg, IDOK);
        }
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(afterCancel, 2);
    EXPECT_EQ(missingAfterCancel, CString(""));
    // 2 and not 7: the second opening is filled from the page, not from what was typed and
    // cancelled before.
    EXPECT_EQ(shownAgain, "2");
    EXPECT_EQ(afterOk, 8);
    EXPECT_EQ(BackupCount, 2);
    EXPECT_EQ(DefaultMissingAs, CString(""));
    EXPECT_FALSE(AreSettingsChanged());
}

TEST_F(RarelyChangedTest, RefusesValuesOutOfRangeAndKeepsTheFocusThere)
{
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    // Each number lies one step outside its range, such as 0 and 10 for 1 to 9, so a limit that is
    // off by one would be noticed.
    const Case cases[] = {
        {39946, "0", "between 1 and 9"},     {39946, "10", "between 1 and 9"},
        {39945, "61", "between 0 and 60"},   {39947, "251", "between 0 and 250"},
        {41553, "2401", "between 0 and 2400"}, {41552, "2401", "between 0 and 2400"},
    };
    // The page is never shown here; it only carries the values from which each dialog is filled.
    CPrefSettingsMiscPage page;
    ExchangePreferences(&page, TRUE);
    for (const Case& c : cases) {
        CPrefSettingsRarelyChangedDlg dlg(nullptr);
        dlg.CopyFrom(page);
        VlDialogScript script;
        int focus = 0;
        script.OnDialog([&](CDialog*) {
            vl::testing::SetText(&dlg, c.id, c.text);
            dlg.SendMessage(WM_COMMAND, IDOK);
            VlPumpPendingMessages();
            focus = vl::testing::FocusId(&dlg);
            // The refused number is still in the field, so this also shows that Cancel closes the
            // dialog without checking it.
            dlg.SendMessage(WM_COMMAND, IDCANCEL);
        });
        script.AnswerMessageBox(IDOK, c.message);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.id << " " << c.text;
        EXPECT_TRUE(script.Errors().empty()) << c.id << " " << c.text;
        EXPECT_EQ(focus, c.id) << c.text;
    }
}

TEST_F(RarelyChangedTest, ShowsTheLabelsAndSpinRangesOfItsPreferences)
{
    CPrefSettingsMiscPage page;
    ExchangePreferences(&page, TRUE);
    CPrefSettingsRarelyChangedDlg dlg(nullptr);
    dlg.CopyFrom(page);
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        // Goes through the dialog's own control table, so an entry added there without a matching
        // control fails here.
        for (const PrefControlInfo& c : CPrefSettingsRarelyChangedDlg::Controls()) {
            if (!dlg.GetDlgItem(c.id)) {
                ADD_FAILURE() << c.key << " has no control";
                continue;
            }
            // The label comparison applies to tick boxes only; for the other kinds it is enough
            // that the control exists.
            if (c.kind != PrefControl::Check)
                continue;
            CString label;
            // The preference's text is expanded in the same way as the dialog's, so both sides
            // contain the dictionary's words.
            vl::services::ExpandTerms(FindPreference(c.key)->control, label);
            EXPECT_EQ(Text(&dlg, c.id), (const char*)label) << c.key;
        }
        struct Spin {
            int id, lo, hi;
        };
        for (Spin s : {Spin{39946, 1, 9}, Spin{39945, 0, 60}, Spin{41553, 0, 2400}, Spin{41552, 0, 2400}}) {
            CWnd* spin = dlg.GetDlgItem(s.id)->GetWindow(GW_HWNDNEXT);
            int lo = -1, hi = -1;
            spin->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
            EXPECT_EQ(lo, s.lo) << s.id;
            EXPECT_EQ(hi, s.hi) << s.id;
        }
        EXPECT_EQ(Text(&dlg, 39975), "&Load most recently used vivezud database at startup?");
        // Ends the dialog directly, without sending it a Cancel command, since only its display is
        // being tested.
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(script.Errors().empty());
}

} // namespace
