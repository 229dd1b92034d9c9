// The percentage input dialog: OK follows whether the text reads as a number, a refused
// text keeps the dialog open with its message, and the value read is the dialog's.
#include "platform/windows/app.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/dialogs/percent_input_dlg.h"

#include <gtest/gtest.h>

#include <string>

using namespace vl::testing;

namespace {

BOOL OkEnabled(CDialog* d) { return d->GetDlgItem(IDOK)->IsWindowEnabled(); }

// Builds the expected value through DecimalValue, so the tests compare two values of the same type
// and not a decimal with a double.
DecimalValue Percent(double v)
{
    DecimalValue d;
    d.FromDouble(v);
    return d;
}

struct PercentInputDlgTest : ::testing::Test {
    void SetUp() override { VlEnsureGuiEngine(); }
};

TEST_F(PercentInputDlgTest, ANumberIsReadIntoTheValueAndAnythingElseRefused)
{
    CPercentInputDlg dlg;
    dlg.m_strPrompt = "Scale all fields by (%):";
    dlg.m_strInitial = "100";
    std::string refusal;
    bool stayedOpen = false;
    int focus = 0;
    VlDialogScript script;
    script
        .OnDialog([&](CDialog* d) {
            EXPECT_TRUE(OkEnabled(d));
            // The text is made of minus signs only. It has no digit to read, so it shows that the
            // check looks for a number and not just for a non-empty text.
            TypeInto(d, IDC_INPUT_EDIT, "--");
            EXPECT_FALSE(OkEnabled(d));
            // OK reached another way: refused with the percentage's own message.
            static_cast<CPercentInputDlg*>(d)->OnOK();
            // Read after the refusal box has closed, since OnOK returns only then. The second step
            // below has already run by this point.
            stayedOpen = d->GetSafeHwnd() != nullptr && d->IsWindowVisible();
            VlPumpPendingMessages(); // the box's window has gone: let the activation settle
            focus = FocusId(d);
            // The blanks are trimmed while the percent sign stays in the text. The value is 12.5
            // and not 0.125, so the sign does not divide it by a hundred.
            TypeInto(d, IDC_INPUT_EDIT, " 12.5% ");
            EXPECT_TRUE(OkEnabled(d));
            Click(d, IDOK);
        })
        .OnDialog([&](CDialog* d) {
            auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
            ASSERT_NE(box, nullptr);
            refusal = (const char*)box->m_strText;
            Click(d, IDOK);
        });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(focus, IDC_INPUT_EDIT);
    EXPECT_EQ(refusal, "Invalid percentage. ");
    EXPECT_STREQ(dlg.m_strText, "12.5%");
    EXPECT_EQ(dlg.m_value.Compare(Percent(12.5)), 0);
    // The streamed front() is evaluated only when the check fails, and then there is at least one
    // error to show.
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
}

TEST_F(PercentInputDlgTest, TheBaseRulesComeFirst)
{
    CPercentInputDlg dlg;
    dlg.m_bAllowEmpty = FALSE;
    // The comma is missing here, so "5,5" breaks the character rule before it is judged as a
    // number. The message names the comma and is not the one about an invalid percentage.
    dlg.m_strAllowedChars = "0123456789.%";
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        EXPECT_FALSE(OkEnabled(d)); // empty
        TypeInto(d, IDC_INPUT_EDIT, "5,5");
        EXPECT_EQ(static_cast<CPercentInputDlg*>(d)->ValidateText("5,5"), "You may not use the , character here");
        EXPECT_FALSE(OkEnabled(d));
        TypeInto(d, IDC_INPUT_EDIT, "50");
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_value.Compare(Percent(50)), 0);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
}

} // namespace
