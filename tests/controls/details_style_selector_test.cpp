// The details style selector of a wizard page, driven headless: the summary names the
// chosen details after each change of style (an exchange, the kind's defaults, the sheet),
// the sheet offers the placing of each detail, and the hints explain the pair.
#include "controls/details_style_selector.h"

#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/controls/template_items.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::testing;

constexpr int IDC_SUMMARY = 41366, IDC_CHANGE = 41368;

ULONGLONG Bit(int n) { return 1ULL << n; }

// The defaults of the test's kinds: kind 5 chooses Name and Colour, and with extra 1 also
// Sex; any other kind chooses Sex alone. Each call is remembered.
int g_lastKind = -1, g_lastExtra = -1;
void TestDefaults(int kind, int extra, DisplayStyle& style)
{
    g_lastKind = kind;
    g_lastExtra = extra;
    style.Clear();
    if (kind == 5) {
        style.SetOption(0);
        style.SetOption(2);
        if (extra == 1)
            style.SetOption(1);
    } else {
        style.SetOption(1);
    }
}

class DetailsSelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        list.AddOption("Name", "Details", "", Bit(0), 0, 0, 0, 0);
        list.AddOption("Sex", "", "", Bit(1), 0, 0, 0, 0);
        list.AddOption("Colour", "", "", Bit(2), 0, 0, 0, 0);
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.cx = 220, t.cy = 60;
        t.items = {Item("", IDC_SUMMARY, 0x80, BS_OWNERDRAW, 5, 5, 140, 30),
                   Item("Change", IDC_CHANGE, 0x80, BS_OWNERDRAW | WS_TABSTOP, 150, 5, 50, 14)};
        ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
        SetWindowHintSource(&dlg, &hints);
        g_lastKind = g_lastExtra = -1;
    }
    void TearDown() override
    {
        SetWindowHintSource(&dlg, nullptr);
        dlg.DestroyWindow();
    }
    void Exchange(CDetailsStyleSelector& selector, DisplayStyle& style, BOOL save)
    {
        CDataExchange dx(&dlg, save);
        selector.DoDataExchange(&dx, style);
    }

    CDialog dlg;
    CHintManager hints{&dlg};
    CStyleOptionList list;
};

} // namespace

TEST_F(DetailsSelectorTest, TheSummaryNamesTheDetailsOfTheStyleExchanged)
{
    CDetailsStyleSelector selector(5, &list, TestDefaults, &dlg, IDC_SUMMARY);
    DisplayStyle style;
    style.SetOption(2);
    style.SetOption(0);
    Exchange(selector, style, FALSE);
    ASSERT_EQ(selector.m_summaryButton.GetSafeHwnd(), dlg.GetDlgItem(IDC_SUMMARY)->GetSafeHwnd());
    ASSERT_EQ(selector.m_styleButton.GetSafeHwnd(), dlg.GetDlgItem(IDC_CHANGE)->GetSafeHwnd());
    EXPECT_STREQ(GetText(&dlg, IDC_SUMMARY), "Name, Colour");

    DisplayStyle back;
    Exchange(selector, back, TRUE);
    EXPECT_TRUE(back == style);

    // A second exchange binds nothing twice and shows the new style.
    DisplayStyle none;
    Exchange(selector, none, FALSE);
    EXPECT_STREQ(GetText(&dlg, IDC_SUMMARY), "");
}

TEST_F(DetailsSelectorTest, TheDefaultShowsWithoutTheSheetBeingOpened)
{
    CDetailsStyleSelector selector(5, &list, TestDefaults, &dlg, IDC_SUMMARY);
    DisplayStyle style;
    style.SetOption(1);
    Exchange(selector, style, FALSE);
    ASSERT_STREQ(GetText(&dlg, IDC_SUMMARY), "Sex");

    selector.ApplyDefault(style, 0);
    EXPECT_EQ(g_lastKind, 5);
    EXPECT_EQ(g_lastExtra, 0);
    DisplayStyle expected;
    expected.SetOption(0);
    expected.SetOption(2);
    EXPECT_TRUE(style == expected);
    EXPECT_STREQ(GetText(&dlg, IDC_SUMMARY), "Name, Colour");

    selector.ApplyDefault(style, 1);
    EXPECT_STREQ(GetText(&dlg, IDC_SUMMARY), "Name, Sex, Colour");
    // The Change button holds what the summary names: saving gives it back.
    DisplayStyle back;
    Exchange(selector, back, TRUE);
    EXPECT_TRUE(back == style);
}

TEST_F(DetailsSelectorTest, TheSheetOffersPlacingAndOKChangesTheSummary)
{
    CDetailsStyleSelector selector(5, &list, TestDefaults, &dlg, IDC_SUMMARY);
    DisplayStyle style;
    style.SetOption(0);
    Exchange(selector, style, FALSE);
    int alignment = -1;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* sheet = dynamic_cast<CDisplayStyleSheet*>(d);
        ASSERT_NE(sheet, nullptr);
        alignment = sheet->m_nAlignment;
        Click(sheet->GetActivePage(), IDC_STYLE_OPTION_FIRST + 1); // Sex
        Click(d, IDOK);
    });
    Click(&dlg, IDC_CHANGE);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(alignment, 1);
    EXPECT_STREQ(GetText(&dlg, IDC_SUMMARY), "Name, Sex");
    DisplayStyle back;
    Exchange(selector, back, TRUE);
    EXPECT_TRUE(back.HasOption(0));
    EXPECT_TRUE(back.HasOption(1));
    EXPECT_FALSE(back.HasOption(2));
}

TEST_F(DetailsSelectorTest, TheHintsSayWhatTheDetailsAreForAndHowToChangeThem)
{
    CDetailsStyleSelector plain(5, &list, TestDefaults, &dlg, IDC_SUMMARY);
    DisplayStyle style;
    Exchange(plain, style, FALSE);
    EXPECT_STREQ(hints.GetHint(dlg.GetDlgItem(IDC_SUMMARY)),
                 "These are the details that will be displayed.\r\n\r\nTo change the style, click the 'Change' "
                 "button.");
    EXPECT_STREQ(hints.GetHint(dlg.GetDlgItem(IDC_CHANGE)), "Click this button to change the selected style.");
}

TEST(DetailsStyleFunctions, ClearEmptiesAndTheDefaultComesFromTheKind)
{
    DisplayStyle style;
    style.SetOption(0);
    style.SetOption(200);
    ClearDetailsStyle(style);
    EXPECT_TRUE(style == DisplayStyle());

    SetDefaultDetailsStyle(style, 7, 0, TestDefaults);
    EXPECT_EQ(g_lastKind, 7);
    DisplayStyle sexOnly;
    sexOnly.SetOption(1);
    EXPECT_TRUE(style == sexOnly);

    // Without defaults to ask, the style is left empty rather than as it was.
    SetDefaultDetailsStyle(style, 7, 0, nullptr);
    EXPECT_TRUE(style == DisplayStyle());
}
