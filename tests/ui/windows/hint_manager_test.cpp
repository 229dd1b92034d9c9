/*
 * Tests the hints of a dialog's controls: how they are stored, when their tips appear, and how
 * context help shows them. The fixture makes a popup window with two child controls, and each test
 * puts its own CHintManager on it. Mouse messages are relayed by hand as the owner would do it,
 * after which the queue is pumped so that the delay timer can fire. The global tips switch and the
 * popup factory outlast a test, so the fixture sets or clears them around each one.
 */
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"
#include "tests/ui/messages/box_driver.h"
#include "tests/ui/term_hook.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/hint_manager.h"

#include <gtest/gtest.h>

namespace {

class HintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // One test switches the global off, so it is set afresh before each.
        ToolTipsEnabled = 1;
        ASSERT_TRUE(dialog.CreateEx(0, "Dlg", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(name.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &dialog, 1001));
        ASSERT_TRUE(other.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 50, 110, 70), &dialog, 1002));
    }
    // The factory set by the help test captures that test's locals by reference; left in place it
    // would be called on dead variables.
    void TearDown() override { SetHintPopupFactory(nullptr); }
    // Relays a mouse message at a client point of a control, as the owner's
    // pre-translation would.
    void Relay(CHintManager& hints, CWnd& control, UINT message, CPoint client)
    {
        // A mouse message carries its point twice: relative to the control in lParam and relative
        // to the screen in the last field. Both are filled so that they agree.
        CPoint screen = client;
        control.ClientToScreen(&screen);
        MSG msg{control.GetSafeHwnd(), message, 0, MAKELPARAM(client.x, client.y), GetTickCount(), screen};
        RelayHintMessage(&hints, &msg);
    }
    // Whether the tip shows: waited for as long as a busy machine may take to run its timer.
    bool WaitForTip(CHintManager& hints)
    {
        return VlPumpMessagesUntil([&] { return !hints.GetShownText().IsEmpty(); });
    }
    // Whether a tip shows within a time well past its delay: for the cases where none may.
    bool TipShowsWithin(CHintManager& hints, int ms)
    {
        // Waits the full time when no tip comes, so the time is kept short but above the delay of
        // 10 ms the tests set.
        return VlPumpMessagesUntil([&] { return !hints.GetShownText().IsEmpty(); }, ms);
    }
    VlTestTerms terms;
    CWnd dialog, name, other;
};

TEST_F(HintTest, TipTextTakesTheFirstLineAndTheRightFooter)
{
    EXPECT_STREQ(MakeHintTipText("One line"), CString("One line") + kHintShortFooter);
    // Anything after the first line break is left out of the tip, and the long footer takes the
    // place of the short one; both kinds of line break count.
    EXPECT_STREQ(MakeHintTipText("First\r\nSecond"), CString("First") + kHintLongFooter);
    EXPECT_STREQ(MakeHintTipText("First\nSecond"), CString("First") + kHintLongFooter);
}

TEST_F(HintTest, SetAppendAndRemove)
{
    CHintManager hints(&dialog);
    EXPECT_FALSE(hints.HasHints());
    // The word between the tildes is a term to be replaced, and the hint reads back with its
    // replacement.
    hints.SetHintById(&dialog, 1001, "The ~Animal~'s name");
    EXPECT_TRUE(hints.HasHints());
    EXPECT_STREQ(hints.GetHint(&name), "The Vivezud's name");
    hints.SetHint(&name, "");
    EXPECT_STREQ(hints.GetHint(&name), "The Vivezud's name"); // an empty hint changes nothing
    hints.AppendHint(&name, "More");
    EXPECT_STREQ(hints.GetHint(&name), "The Vivezud's name\r\n\r\nMore");
    // With no hint there yet, appending just sets the text, without the blank line that separates
    // it from an earlier one.
    hints.AppendHintById(&dialog, 1002, "Only this");
    EXPECT_STREQ(hints.GetHint(&other), "Only this");
    EXPECT_EQ(hints.GetToolCount(), 2);
    CString tip;
    // The hint now has more than one line, so the tip keeps the first and gets the long footer.
    hints.GetText(tip, &name);
    EXPECT_STREQ(tip, CString("The Vivezud's name") + kHintLongFooter);
    hints.RemoveHint(&other, 0);
    EXPECT_STREQ(hints.GetHint(&other), "");
    EXPECT_EQ(hints.GetToolCount(), 1);
    // A handle that was never registered gives an empty text and no error.
    EXPECT_STREQ(hints.GetHintHwnd(reinterpret_cast<HWND>(0x1234)), "");
}

TEST_F(HintTest, RestingMouseShowsTheTipUnlessTipsAreOff)
{
    CHintManager hints(&dialog);
    hints.SetHint(&name, "Name hint");
    // A delay of 10 ms lets the waits for "no tip" be as short as 60 and 80 ms.
    hints.SetDelayTime(TTDT_INITIAL, 10);
    hints.ApplyTipsEnabled();
    // A double-click is not relayed: nothing starts.
    Relay(hints, name, WM_LBUTTONDBLCLK, CPoint(5, 5));
    EXPECT_FALSE(TipShowsWithin(hints, 60));
    Relay(hints, name, WM_MOUSEMOVE, CPoint(5, 5));
    ASSERT_TRUE(WaitForTip(hints));
    EXPECT_STREQ(hints.GetShownText(), CString("Name hint") + kHintShortFooter);
    EXPECT_TRUE(hints.IsWindowVisible());
    Relay(hints, other, WM_MOUSEMOVE, CPoint(5, 5)); // off the tool: the tip goes
    EXPECT_STREQ(hints.GetShownText(), "");

    ToolTipsEnabled = 0;
    // No apply call is made after switching off: the relayed mouse message itself makes the
    // manager take over the new value, as the 0 below shows.
    Relay(hints, name, WM_MOUSEMOVE, CPoint(6, 6));
    EXPECT_FALSE(TipShowsWithin(hints, 80));
    EXPECT_EQ(hints.m_nTipsEnabled, 0);
    ToolTipsEnabled = 1;
    // The call is not given the manager, yet reaches it; switching on takes effect without a mouse
    // message.
    ApplyTipsEnabledToAll();
    EXPECT_EQ(hints.m_nTipsEnabled, 1);
}

// A message box opens where the user is looking: the tip of the field under the mouse
// goes, and does not come back while the box is up.
TEST_F(HintTest, AMessageBoxTakesTheTipDown)
{
    CHintManager hints(&dialog);
    hints.SetHint(&name, "Name hint");
    hints.SetDelayTime(TTDT_INITIAL, 10);
    hints.ApplyTipsEnabled();
    Relay(hints, name, WM_MOUSEMOVE, CPoint(5, 5));
    ASSERT_TRUE(WaitForTip(hints));
    ASSERT_TRUE(hints.IsWindowVisible());
    CBoxDriver driver;
    // Both start with values that fail the checks, so the test cannot pass if the inspection never
    // runs.
    bool tipShown = true;
    std::string shownText = "?";
    driver.inspect = [&](CMyMessageBoxDlg*) {
        // Six times the delay, with the box still open: long enough for a wrongly restarted timer
        // to bring the tip back.
        VlPumpPendingMessages(60);
        tipShown = hints.IsWindowVisible() != FALSE;
        shownText = hints.GetShownText().GetString();
    };
    ShowAppMessage("The date is not in the recognised date format.", "Vellory", MB_OK | MB_ICONEXCLAMATION);
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_FALSE(tipShown);
    EXPECT_EQ(shownText, "");
}

TEST_F(HintTest, ContextHelpShowsTheWholeHintOrNothing)
{
    CHintManager hints(&dialog);
    hints.SetHint(&name, "Line one\r\nLine two");
    CString shown;
    int popups = 0;
    // Stands in for the real popup, so the test can count the calls and see the full text, both
    // lines without a footer.
    SetHintPopupFactory([&](POINT, CWnd* owner, const CString& text) {
        ++popups;
        shown = text;
        EXPECT_EQ(owner, &hints);
    });
    HELPINFO hi{sizeof(HELPINFO), HELPINFO_WINDOW, 1001, name.GetSafeHwnd(), 0, {5, 5}};
    EXPECT_TRUE(ShowContextHelpHint(&hints, &hi));
    EXPECT_STREQ(shown, "Line one\r\nLine two");
    // The request still counts as handled when there is no hint, and the popup count stays at 1.
    hi.hItemHandle = other.GetSafeHwnd();
    EXPECT_TRUE(ShowContextHelpHint(&hints, &hi)); // no hint: a beep only
    // The handle now has a hint, so it is the context type alone that prevents a popup.
    hi.iContextType = HELPINFO_MENUITEM;
    hi.hItemHandle = name.GetSafeHwnd();
    EXPECT_TRUE(ShowContextHelpHint(&hints, &hi));
    EXPECT_EQ(popups, 1);
}

TEST_F(HintTest, RadioGroupSharesTheFirstButtonsHint)
{
    class CRadio : public CWnd {
    public:
        // The controls are plain windows; this answer is what makes them pass as radio buttons.
        UINT OnGetDlgCode() override { return DLGC_RADIOBUTTON | DLGC_BUTTON; }
    } r1, r2, r3;
    // WS_GROUP marks the start of a group: r1 and r2 belong together, and r3 begins the next one.
    ASSERT_TRUE(r1.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_GROUP, CRect(0, 80, 10, 90), &dialog, 2001));
    ASSERT_TRUE(r2.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 90, 10, 100), &dialog, 2002));
    ASSERT_TRUE(r3.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_GROUP, CRect(0, 100, 10, 110), &dialog, 2003));
    CHintManager hints(&dialog);
    // Set before spreading, as the first button's hint is the one that is copied.
    hints.SetHintById(&dialog, 2001, "Pick one");
    hints.SpreadHintToRadioGroup(&dialog, 2001);
    EXPECT_STREQ(hints.GetHint(&r2), "Pick one");
    EXPECT_STREQ(hints.GetHint(&r3), ""); // the next group
}

} // namespace
