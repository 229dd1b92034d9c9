// The calculator popup opened by a currency amount's button, driven by keys and clicks,
// and the amount dialog.
#include "controls/calculator_button.h"
#include "controls/calculator_popup.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/sysmetrics.h"
#include "tests/controls/template_items.h"
#include "ui/windows/hint_manager.h"
#include "values/locale/locale_settings.h"
#include "values/locale/value_preferences.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vl::testing;

constexpr int IDC_LABEL = 300;
constexpr int IDC_AMOUNT = 301;
constexpr int IDC_BUTTON = 302;

// Each test runs on a live dialog holding a label, an edit and an owner-drawn button. SetUp
// attaches the button through a data exchange, Open puts text in the edit and clicks, and the
// popup is then driven with keys or clicks. A result shows in the edit again, where Amount reads
// it.
class CalculatorButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.cx = 200, t.cy = 60;
        // The class ordinals are the standard ones: 0x82 a static, 0x81 an edit, 0x80 a button.
        // The button is given WS_TABSTOP here on purpose: the keyboard test checks that attaching
        // takes it away again.
        t.items = {Item("Fee:", IDC_LABEL, 0x82, 0, 5, 5, 40, 8),
                   Item("", IDC_AMOUNT, 0x81, WS_BORDER | WS_TABSTOP, 50, 5, 90, 12),
                   Item("", IDC_BUTTON, 0x80, BS_OWNERDRAW | WS_TABSTOP, 142, 5, 14, 12)};
        ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
        // FALSE is the loading direction, from the program to the controls. The exchange ties the
        // button member to its window, which the next assertion confirms before a test uses it.
        CDataExchange dx(&dlg, FALSE);
        DDX_CalculatorButton(&dx, IDC_AMOUNT, button, "The stud fee.");
        ASSERT_TRUE(button.GetSafeHwnd());
    }
    void TearDown() override
    {
        // Several tests end straight after sending Escape, so the popup's last messages may still
        // be queued. They are delivered here while the dialog and the button's window exist; the
        // second pump drains what destroying the dialog leaves behind.
        VlPumpPendingMessages();
        dlg.DestroyWindow();
        VlPumpPendingMessages();
    }
    // The popup is found through the keyboard focus, which it takes when it opens. The result is
    // null if the focus is on anything else, so callers assert on it before use.
    CCalculatorPopup* Open(const char* text)
    {
        dlg.SetDlgItemText(IDC_AMOUNT, text);
        button.SendMessage(BM_CLICK);
        VlPumpPendingMessages();
        return dynamic_cast<CCalculatorPopup*>(CWnd::GetFocus());
    }
    // Characters go as text with virtual key 0. Keys without a character, such as Enter or Escape,
    // are sent by the tests with their virtual key code instead.
    void Type(CCalculatorPopup* popup, const std::string& keys)
    {
        for (char k : keys) {
            const char text[2] = {k, 0};
            VlSendKey(popup, 0, text);
        }
    }
    CString Amount()
    {
        CString text;
        dlg.GetDlgItemText(IDC_AMOUNT, text);
        return text;
    }
    // What the accepted calculator writes: the data-entry patterns' form of the amount.
    CString Formatted(double value)
    {
        // The expected text is built with the preferences' patterns, or the locale's where a
        // preference is not set, so the comparisons hold whatever currency format the machine
        // uses.
        CurrencyValue amount = CurrencyValue::GivenZero();
        amount.FromDouble(value);
        const CString text =
            amount.Format(GetValuePreferenceString("PositiveDataEntryCurrencyFormat", GetLocalePositiveCurrencyPattern()),
                          GetValuePreferenceString("NegativeDataEntryCurrencyFormat", GetLocaleNegativeCurrencyPattern()));
        // An empty result here would let a comparison with an empty edit pass.
        EXPECT_FALSE(text.IsEmpty());
        return text;
    }

    CDialog dlg;
    CCalculatorButton button;
};

// The button is no stop of Tab (what is typed after Tab from the amount would be lost on
// it): the keyboard opens the calculator from the amount itself, with F4, Alt+Down or
// Alt+Up as a drop-down list opens, and Tab goes past the button.
TEST_F(CalculatorButtonTest, TheKeyboardOpensTheCalculatorFromTheAmount)
{
    EXPECT_FALSE(button.GetStyle() & WS_TABSTOP);
    CWnd* amount = dlg.GetDlgItem(IDC_AMOUNT);
    // From the amount, Tab must land on something other than the button, whatever that is.
    EXPECT_NE(dlg.GetNextDlgTabItem(amount), &button);
    struct Case {
        const char* name;
        UINT vk;
        bool alt;
    };
    const Case cases[] = {{"F4", VK_F4, false}, {"Alt+Down", VK_DOWN, true}, {"Alt+Up", VK_UP, true}};
    for (const Case& c : cases) {
        // Each round starts from an empty amount, so the three ways of opening are tried under the
        // same conditions.
        dlg.SetDlgItemText(IDC_AMOUNT, "");
        amount->SetFocus();
        VlSendSystemKey(amount, c.vk, "", false, false, c.alt);
        CCalculatorPopup* popup = nullptr;
        // The popup may need more than one round of messages to open and take the focus. The loop
        // stops as soon as it is there and gives up after 50 rounds, which the assertion below
        // reports with the key's name.
        for (int i = 0; i < 50 && !popup; ++i) {
            VlPumpPendingMessages(20);
            popup = dynamic_cast<CCalculatorPopup*>(CWnd::GetFocus());
        }
        ASSERT_NE(popup, nullptr) << c.name;
        VlSendKey(popup, VK_ESCAPE);
        // The focus comes back through messages too, so this waits in the same bounded way. The
        // next round needs the amount enabled and focused again.
        for (int i = 0; i < 50 && CWnd::GetFocus() != amount; ++i)
            VlPumpPendingMessages(20);
        EXPECT_EQ(CWnd::GetFocus(), amount) << c.name << ": the keyboard is back in the amount";
    }
}

TEST_F(CalculatorButtonTest, OpensWithTheEditsAmountAndWritesTheResultBack)
{
    CCalculatorPopup* popup = Open(Formatted(10.25));
    ASSERT_NE(popup, nullptr);
    EXPECT_STREQ(popup->GetEngine().GetDisplayText(), "10.25");
    // While the popup is open the amount cannot be edited behind it: button, edit and label are
    // all off, and accepting turns them on again.
    EXPECT_FALSE(button.IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_AMOUNT)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_LABEL)->IsWindowEnabled());
    // The calculator already holds 10.25, so "*4" continues from it and Enter gives 41.
    Type(popup, "*4");
    VlSendKey(popup, VK_RETURN); // "=" and accept
    VlPumpPendingMessages();
    EXPECT_STREQ(Amount(), Formatted(41));
    EXPECT_TRUE(button.IsWindowEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_AMOUNT)->IsWindowEnabled());
}

TEST_F(CalculatorButtonTest, AnUnreadableEditOpensAtZero)
{
    CCalculatorPopup* popup = Open("twelve pounds");
    ASSERT_NE(popup, nullptr);
    EXPECT_STREQ(popup->GetEngine().GetDisplayText(), "0.");
    // Space accepts the held value, here 0, so the unreadable text is replaced. Escape would have
    // left it in place.
    VlSendKey(popup, VK_SPACE);
    VlPumpPendingMessages();
    EXPECT_STREQ(Amount(), Formatted(0));
}

TEST_F(CalculatorButtonTest, ResultsAreRoundedToHundredths)
{
    CCalculatorPopup* popup = Open("");
    ASSERT_NE(popup, nullptr);
    Type(popup, "10/3=");
    // As many threes as the display holds (it depends on the font), rounded to hundredths.
    const CString shown = popup->GetEngine().GetDisplayText();
    // Find returning 0 means the display starts with these digits; how many more follow is left
    // open.
    EXPECT_EQ(shown.Find("3.3333333333"), 0) << shown.GetString();
    // The decimal point takes one character but is no digit, so it is taken off before comparing
    // with the capacity.
    EXPECT_LE(shown.GetLength() - 1, popup->GetEngine().GetCapacity());
    VlSendKey(popup, VK_SPACE);
    VlPumpPendingMessages();
    EXPECT_STREQ(Amount(), Formatted(3.33));
}

TEST_F(CalculatorButtonTest, EscapeAndErrorsKeepTheEditAsItWas)
{
    // Starting from text that is no amount makes any write visible, since an accepted value would
    // come out formatted.
    CCalculatorPopup* popup = Open("not a number");
    ASSERT_NE(popup, nullptr);
    Type(popup, "5/0=");
    EXPECT_STREQ(popup->GetEngine().GetDisplayText(), "Error ");
    VlSendKey(popup, VK_RETURN); // accepting an error cancels
    VlPumpPendingMessages();
    EXPECT_STREQ(Amount(), "not a number");
    EXPECT_TRUE(button.IsWindowEnabled());

    popup = Open("not a number");
    ASSERT_NE(popup, nullptr);
    // The 7 gives the popup an entry to throw away, so Escape is shown to drop it.
    Type(popup, "7");
    VlSendKey(popup, VK_ESCAPE);
    VlPumpPendingMessages();
    EXPECT_STREQ(Amount(), "not a number");
}

TEST_F(CalculatorButtonTest, SpaceReturnsTheHeldValueNotTheTypedOne)
{
    CCalculatorPopup* popup = Open(Formatted(3));
    ASSERT_NE(popup, nullptr);
    // The popup opens holding 3. The 7 is only an entry until an operator or "=" takes it in, so
    // Space still hands back 3. Enter would run "=" first and give 7.
    Type(popup, "7");
    VlSendKey(popup, VK_SPACE);
    VlPumpPendingMessages();
    EXPECT_STREQ(Amount(), Formatted(3));
}

TEST_F(CalculatorButtonTest, LettersAndDeleteReachTheirKeys)
{
    CCalculatorPopup* popup = Open("");
    ASSERT_NE(popup, nullptr);
    Type(popup, "123");
    VlSendKey(popup, VK_DELETE); // works as Backspace: "Del"
    VlPumpPendingMessages();
    EXPECT_STREQ(popup->GetEngine().GetDisplayText(), "12.");
    Type(popup, "+5e"); // "e" is CE: the entry goes, the sum stays pending
    // The pending sum is 12 plus whatever is entered next. The 5 was cleared, so 1 completes it:
    // 12 + 1 = 13.
    Type(popup, "1=");
    EXPECT_STREQ(popup->GetEngine().GetDisplayText(), "13.");
    Type(popup, "c");
    EXPECT_STREQ(popup->GetEngine().GetDisplayText(), "0.");
    Type(popup, "8o"); // "o" is OK: Enter, so "=" runs first
    VlPumpPendingMessages();
    EXPECT_STREQ(Amount(), Formatted(8));
}

TEST_F(CalculatorButtonTest, AClickRunsTheKeyOnlyWhenReleasedOverIt)
{
    CCalculatorPopup* popup = Open("");
    ASSERT_NE(popup, nullptr);
    CCalculatorKey* seven = popup->FindKey("7");
    CCalculatorKey* eight = popup->FindKey("8");
    // Both keys must be found before their rectangles are read below.
    ASSERT_TRUE(seven && eight);
    VlSendMouseClick(popup, seven->m_rect.CenterPoint());
    EXPECT_STREQ(popup->GetEngine().GetDisplayText(), "7.");
    // Pressed on 8, moved off to 7 and released there: nothing runs.
    popup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                       MAKELPARAM(eight->m_rect.CenterPoint().x, eight->m_rect.CenterPoint().y));
    // Pressing marks the key but runs nothing yet; the action waits for the release.
    EXPECT_TRUE(eight->m_nFlags & CCalculatorKey::Pressed);
    VlSendMouseMove(popup, seven->m_rect.CenterPoint());
    // Leaving the key lifts it although the mouse button is still down.
    EXPECT_FALSE(eight->m_nFlags & CCalculatorKey::Pressed);
    popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(seven->m_rect.CenterPoint().x, seven->m_rect.CenterPoint().y));
    // Had the release run the 7, the display would read "77."; had it run the 8, "78."
    EXPECT_STREQ(popup->GetEngine().GetDisplayText(), "7.");
    VlSendKey(popup, VK_ESCAPE);
}

TEST_F(CalculatorButtonTest, KeysAreLaidOutInFiveRowsUnderTheDisplay)
{
    CCalculatorPopup* popup = Open("");
    ASSERT_NE(popup, nullptr);
    const CRect display = popup->GetDisplayRect();
    const CRect seven = popup->FindKey("7")->m_rect, plus = popup->FindKey("+")->m_rect;
    const CRect zero = popup->FindKey("0")->m_rect, point = popup->FindKey(".")->m_rect;
    const CRect equals = popup->FindKey("=")->m_rect, ok = popup->FindKey("OK")->m_rect;
    EXPECT_GT(display.Height(), 8); // one line of the owner's font and its frame
    EXPECT_EQ(display.left, seven.left);
    EXPECT_EQ(display.right, plus.right); // the display spans the rows
    EXPECT_GT(seven.top, display.bottom);
    // Widths are counted in units of one digit key with one pixel between neighbours. With a unit
    // of 20, the zero key is 2 * 20 + 1 = 41 wide and the equals key 4 * 20 + 3 = 83.
    EXPECT_EQ(zero.Width(), 2 * seven.Width() + 1); // two units and the gap between them
    EXPECT_EQ(point.left, zero.right + 1);
    EXPECT_EQ(equals.Width(), 4 * seven.Width() + 3);
    EXPECT_EQ(ok.right, plus.right);
    EXPECT_GT(equals.top, zero.bottom);

    VlSendKey(popup, VK_ESCAPE);
}

TEST_F(CalculatorButtonTest, KeysShowTheirLabelOnTheFaceAndSinkWhenPressed)
{
    CCalculatorPopup* popup = Open("");
    ASSERT_NE(popup, nullptr);
    // The key is copied because the popup it belongs to is closed on the next line, before the
    // drawing starts.
    CCalculatorKey key = *popup->FindKey("7");
    VlSendKey(popup, VK_ESCAPE);
    // Moved to the origin, the key covers the 40 by 30 bitmap exactly, so the pixel positions
    // below count from its own corner.
    key.m_rect.SetRect(0, 0, 40, 30);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    // A new memory DC holds a one-pixel monochrome bitmap. A 32-bit one is selected instead so
    // that GetPixel returns true colours.
    ASSERT_TRUE(bitmap.CreateBitmap(40, 30, 1, 32, nullptr));
    dc.SelectObject(&bitmap);
    // Counts pixels whose blue exceeds both red and green by more than 60. Greys have equal
    // channels and drop out, while the softened edges of the digit may still count. RGB(0, 0, 128)
    // counts, RGB(192, 192, 192) does not.
    auto inkPixels = [&]() {
        int blue = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const COLORREF c = dc.GetPixel(x, y);
                if (GetBValue(c) > GetRValue(c) + 60 && GetBValue(c) > GetGValue(c) + 60)
                    ++blue;
            }
        return blue;
    };
    key.Draw(dc);
    // This point lies inside the edges and clear of the digit in the middle.
    EXPECT_EQ(dc.GetPixel(6, 6), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(dc.GetPixel(0, 0), GetSysColor(COLOR_BTNSHADOW)); // the sunken outer edge
    EXPECT_EQ(dc.GetPixel(1, 1), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_GT(inkPixels(), 3); // the digit in dark blue
    key.m_nFlags |= CCalculatorKey::Pressed;
    key.Draw(dc);
    EXPECT_EQ(dc.GetPixel(2, 2), GetSysColor(COLOR_BTNSHADOW)); // pressed: a flat shadow frame
    EXPECT_GT(inkPixels(), 3);
}

TEST_F(CalculatorButtonTest, HintsDescribeTheCurrencyFormat)
{
    CString hint = button.GetEditHint();
    // The hint opens with the description SetUp passed to the exchange, then a blank line and the
    // general text.
    EXPECT_EQ(hint.Find("The stud fee.\r\n\r\nYou can either type an amount directly"), 0);
    // The sample amount in the hint follows the current currency format, so it is compared with
    // the same formatting the button writes.
    EXPECT_GE(hint.Find(CString("e.g. ") + Formatted(10.25) + ". You can change this"), 0);
}

TEST(AmountDlg, ReadsTheTypedAmountAndRefusesNonsense)
{
    VlEnsureGuiEngine();
    CAmountDlg dlg;
    dlg.m_amount = CurrencyValue::GivenZero();
    dlg.m_amount.FromDouble(12.5);
    VlDialogScript script;
    CString shown;
    // The handler runs while DoModal is waiting and has to end the dialog itself, here by clicking
    // OK. It reads the text before replacing it, so "shown" is what the dialog displayed for 12.5.
    script.OnDialog([&](CDialog* d) {
        shown = GetText(d, 39157);
        SetText(d, 39157, "7.25");
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_button.GetBuddy() != nullptr);
    EXPECT_TRUE(dlg.m_amount.IsGiven());
    EXPECT_DOUBLE_EQ(dlg.m_amount.ToDouble(), 7.25);
    // Looking for "12" alone keeps the check free of the locale's currency sign and decimal
    // separator.
    EXPECT_GE(shown.Find("12"), 0);

    // An emptied amount is accepted by OK and comes back as not given, which is a different state
    // from a given zero.
    CAmountDlg empty;
    VlDialogScript script2;
    script2.OnDialog([&](CDialog* d) {
        SetText(d, 39157, "");
        Click(d, IDOK);
    });
    EXPECT_EQ(empty.DoModal(), IDOK);
    EXPECT_FALSE(empty.m_amount.IsGiven());
}

} // namespace
