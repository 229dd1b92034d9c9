// The dialog that alters one whole number: what it shows, what it gives back, and what it
// refuses.
#include "store/kinds/integer/int_conditions.h"
#include "store/roles/criteria_value_dlg.h"

#include "platform/controls/control_messages.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::testing;

constexpr int kEdit = 39803;

// Each case runs the dialog once: the starting number goes in through m_nValue, the script reads
// what the edit shows and types over it, and OK writes the result back. kNoIntValue and an empty
// edit stand for each other in both directions.
TEST(CriteriaValueDlg, ShowsTheNumberAndGivesBackWhatWasTyped)
{
    VlEnsureGuiEngine();
    struct Case {
        int start;
        const char* shown;
        const char* typed;
        int result;
    } cases[] = {
        {42, "42", "-999999999", -999999999},
        {kNoIntValue, "", "999999999", 999999999},
        {7, "7", "", kNoIntValue}, // an empty edit is "no number"
        {7, "7", "  12 ", 12},
    };
    for (const Case& c : cases) {
        CCriteriaValueDlg dlg(nullptr, kIntFieldMinimum, kIntFieldMaximum);
        dlg.m_nValue = c.start;
        CString shown, prompt;
        int lower = 0, upper = 0;
        VlDialogScript script;
        // Runs while DoModal() is active, so it fills locals declared outside it, and these can be
        // checked once the dialog has closed.
        script.OnDialog([&](CDialog* d) {
            shown = GetText(d, kEdit);
            // The spin control is reached as the window that follows the edit, so the dialog has
            // to keep the two next to each other in that order.
            CWnd* spin = d->GetDlgItem(kEdit)->GetNextWindow(GW_HWNDNEXT);
            ASSERT_NE(spin, nullptr);
            // The 32-bit message is needed because the older range message carries 16-bit limits,
            // too small for numbers such as 999999999.
            spin->SendMessage(UDM_GETRANGE32, WPARAM(&lower), LPARAM(&upper));
            // Typing nothing over a selection leaves it; an emptied edit is set directly.
            if (*c.typed)
                TypeInto(d, kEdit, c.typed);
            else
                SetText(d, kEdit, "");
            Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK) << c.typed;
        EXPECT_TRUE(script.Errors().empty()) << c.typed;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(lower, kIntFieldMinimum);
        EXPECT_EQ(upper, kIntFieldMaximum);
        EXPECT_EQ(dlg.m_nValue, c.result) << c.typed;
    }
}

TEST(CriteriaValueDlg, RefusesWhatLiesOutsideItsLimits)
{
    VlEnsureGuiEngine();
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {
        {"1001", "Please enter a whole number between 0 and 1000."},
        {"-1", "Please enter a whole number between 0 and 1000."},
        {"4294967297", "Please enter a whole number between 0 and 1000."}, // no wrap round to 1
        {"12a", "Please enter a whole number."},
        {"+5", "Please enter a whole number."},
        {"9 6", "Please enter a whole number."}, // not read as 9
        {"-", "Please enter a whole number."},
    };
    for (const Case& c : cases) {
        CCriteriaValueDlg dlg(nullptr, 0, 1000);
        // The starting value 5 lies within the limits and differs from the 1000 expected at the
        // end, so an unchanged value would show.
        dlg.m_nValue = 5;
        bool stayedOpen = false;
        VlDialogScript script;
        script
            .OnDialog([&](CDialog* d) {
                TypeInto(d, kEdit, c.typed);
                Click(d, IDOK);
                // Taken between the two clicks: after the refused entry the window must still
                // exist and be visible. The script then enters 1000, which is accepted, so the
                // upper limit itself is allowed.
                stayedOpen = IsWindow(d->GetSafeHwnd()) && d->IsWindowVisible();
                TypeInto(d, kEdit, "1000");
                Click(d, IDOK);
            })
            .AnswerMessageBox(IDOK, c.message);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(stayedOpen) << c.typed;
        EXPECT_TRUE(script.Errors().empty()) << c.typed << ": " << (script.Errors().empty() ? "" : script.Errors()[0]);
        // The refused text leaves no trace in the result; what counts is the entry that was
        // accepted.
        EXPECT_EQ(dlg.m_nValue, 1000);
    }
}

} // namespace
