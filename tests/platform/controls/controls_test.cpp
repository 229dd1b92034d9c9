// The standard controls: edits (typing rules, limit, selection, notifications, multi-line
// text), buttons (check states, owner drawing) and statics (notify clicks).
#include "platform/controls/controls.h"
#include "platform/controls/static_text.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/transfer/clipboard.h"
#include "platform/windows/app.h"
#include "platform/windows/sysmetrics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A parent that records the notifications of its controls.
class CRecorder : public CWnd {
public:
    std::vector<std::pair<int, UINT>> commands;
    int drawn = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT dis) override
    {
        ++drawn;
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, RGB(200, 0, 0));
    }
    int Count(int id, UINT code) const
    {
        int n = 0;
        for (auto& c : commands)
            n += c.first == id && c.second == code;
        return n;
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    void Type(CWnd& w, const char* text)
    {
        w.SetFocus();
        for (const char* p = text; *p; ++p) {
            const char one[2] = {*p, 0};
            VlSendKey(&w, 0, one);
        }
    }
    CRecorder m_parent;
};

TEST_F(ControlsTest, EditTypingFollowsItsStyleAndLimit)
{
    CEdit number, upper;
    ASSERT_TRUE(number.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(0, 0, 100, 20), &m_parent, 10));
    ASSERT_TRUE(upper.Create(WS_CHILD | WS_VISIBLE | ES_UPPERCASE, CRect(0, 30, 100, 50), &m_parent, 11));
    Type(number, "1a2-3");
    CString s;
    number.GetWindowText(s);
    EXPECT_STREQ(s, "123");
    Type(upper, "Caf\xe9");
    upper.GetWindowText(s);
    EXPECT_STREQ(s, "CAF\xe9") << "only ASCII letters change case";
    upper.LimitText(5);
    Type(upper, "xyz");
    upper.GetWindowText(s);
    EXPECT_STREQ(s, "CAF\xe9X");
    EXPECT_GE(m_parent.Count(11, EN_MAXTEXT), 1);
    EXPECT_EQ(upper.GetLimitText(), 5u);
    EXPECT_TRUE(upper.GetModify());
}

TEST_F(ControlsTest, EditSelectionReplaceAndNotifications)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &m_parent, 12));
    m_parent.commands.clear();
    edit.SetWindowText("Greenfield");
    EXPECT_EQ(m_parent.Count(12, EN_CHANGE), 1);
    EXPECT_EQ(m_parent.Count(12, EN_UPDATE), 1);
    EXPECT_FALSE(edit.GetModify()) << "a text the program sets is no user change";
    edit.SetSel(0, 5);
    int a = 0, b = 0;
    edit.GetSel(a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);
    edit.ReplaceSel("Blue");
    CString s;
    edit.GetWindowText(s);
    EXPECT_STREQ(s, "Bluefield");
    edit.SetSel(0, -1);
    edit.GetSel(a, b);
    EXPECT_EQ(b, 9);
    edit.SetReadOnly(TRUE);
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    Type(edit, "x");
    edit.GetWindowText(s);
    EXPECT_STREQ(s, "Bluefield");
    edit.SetPasswordChar('*');
    EXPECT_EQ(edit.GetPasswordChar(), '*');
}

// Keys a one-line edit hands on to its inner widget and that widget does not use (Page Up
// and Page Down, Ctrl+Y) come back up to the edit's window. Taking them there for new key
// presses handed them on again without end, until the stack ran out.
TEST_F(ControlsTest, KeysTheEditDoesNotUseAreNotHandedOnForever)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &m_parent, 12));
    edit.SetWindowText("Greenfield");
    edit.SetFocus();
    for (UINT vk : {UINT(VK_NEXT), UINT(VK_PRIOR)}) {
        edit.SendMessage(WM_KEYDOWN, vk, 1);
        edit.SendMessage(WM_KEYUP, vk, 0xC0000001);
        VlSendKey(&edit, vk);
    }
    CString s;
    edit.GetWindowText(s);
    EXPECT_STREQ(s, "Greenfield");
}

// A path the code page cannot spell is shown with its real characters and read back as the
// same escaped text; characters typed into the edit come back escaped the same way.
TEST_F(ControlsTest, EditsShowEscapedPathsReadablyAndGiveThemBackUnchanged)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &m_parent, 14));
    const char* path = "/home/\x81"
                       "41C-430-440-438-44F\x81/\x81"
                       "5199-771F\x81 \xE9t\xE9.jpg"; // Мария, 写真
    edit.SetWindowText(path);
    EXPECT_EQ(VlShownText(&edit),
              "/home/\xD0\x9C\xD0\xB0\xD1\x80\xD0\xB8\xD1\x8F/\xE5\x86\x99\xE7\x9C\x9F \xC3\xA9t\xC3\xA9.jpg");
    CString s;
    edit.GetWindowText(s);
    EXPECT_STREQ(s, path);

    // A path copied in a file manager and pasted into the edit arrives escaped.
    edit.SetWindowText("");
    edit.SetFocus();
    VlSetClipboardDesktopText("/srv/\xD0\x96\xD1\x83\xD0\xBA.jpg");
    VlSendKey(&edit, 'V', "", false, true);
    VlSendKey(&edit, VK_END); // a key without Ctrl: the engine no longer reports Ctrl held
    edit.GetWindowText(s);
    EXPECT_STREQ(s,
                 "/srv/\x81"
                 "416-443-43A\x81.jpg");

    // Titles and buttons show the characters too; plain Windows-1252 texts are unchanged.
    m_parent.SetWindowText("Open \x81"
                           "416\x81.vdb");
    EXPECT_EQ(VlShownText(&m_parent), "Open \xD0\x96.vdb");
    CButton button;
    ASSERT_TRUE(button.Create("Caf\xE9 \x80", WS_CHILD | WS_VISIBLE, CRect(0, 30, 80, 50), &m_parent, 15));
    EXPECT_EQ(VlShownText(&button), "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST_F(ControlsTest, MultiLineEditsCountLineBreaksAsCrLf)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, CRect(0, 0, 200, 80), &m_parent, 13));
    edit.SetWindowText("one\r\ntwo\r\nthree");
    CString s;
    edit.GetWindowText(s);
    EXPECT_STREQ(s, "one\r\ntwo\r\nthree");
    EXPECT_EQ(edit.GetWindowTextLength(), 15);
    EXPECT_EQ(edit.GetLineCount(), 3);
    EXPECT_EQ(edit.LineIndex(2), 10);
    EXPECT_EQ(edit.LineLength(10), 5);
    EXPECT_EQ(edit.LineFromChar(6), 1);
    char buf[16] = {};
    EXPECT_EQ(edit.GetLine(1, buf, sizeof(buf)), 3);
    EXPECT_EQ(std::string(buf, 3), "two");
    edit.SetSel(5, 8);
    edit.ReplaceSel("TWO");
    edit.GetWindowText(s);
    EXPECT_STREQ(s, "one\r\nTWO\r\nthree");
    int a = 0, b = 0;
    edit.GetSel(a, b);
    EXPECT_EQ(a, 8);
    EXPECT_EQ(b, 8);
}

TEST_F(ControlsTest, ButtonsKeepTheirStatesAndReportClicks)
{
    CButton check, tri, radio;
    ASSERT_TRUE(check.Create("Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 80, 20), &m_parent, 20));
    ASSERT_TRUE(tri.Create("Tri", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, CRect(0, 20, 80, 40), &m_parent, 21));
    ASSERT_TRUE(radio.Create("Plain", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 40, 80, 60), &m_parent, 22));
    check.Click();
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(m_parent.Count(20, BN_CLICKED), 1);
    const int cycle[] = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED};
    for (int want : cycle) {
        VlSendMouseClick(&tri, CPoint(5, 5));
        EXPECT_EQ(tri.GetCheck(), want);
    }
    radio.Click();
    EXPECT_EQ(radio.GetCheck(), BST_UNCHECKED) << "a plain check box leaves its state to its owner";
    EXPECT_EQ(m_parent.Count(22, BN_CLICKED), 1);
    check.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED) << "two-state boxes have no third state";
    check.EnableWindow(FALSE);
    check.Click();
    EXPECT_EQ(m_parent.Count(20, BN_CLICKED), 1) << "a disabled button does not click";
}

TEST_F(ControlsTest, OwnerDrawnButtonsAreDrawnByTheirParent)
{
    CButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 40), &m_parent, 30));
    const auto path = ::testing::TempDir() + "vellory_owner_drawn.png";
    ASSERT_TRUE(VlGrabWindowToPng(&button, path.c_str()));
    EXPECT_GE(m_parent.drawn, 1);
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), w, h, px));
    EXPECT_EQ(px[static_cast<size_t>(h / 2 * w + w / 2)], RGB(200, 0, 0));
}

TEST_F(ControlsTest, StaticsNotifyClicksOnlyWhenAsked)
{
    CStatic quiet, notify;
    ASSERT_TRUE(quiet.Create("Quiet", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &m_parent, 40));
    ASSERT_TRUE(notify.Create("Notify", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 30, 80, 50), &m_parent, 41));
    VlSendMouseClick(&quiet, CPoint(5, 5));
    VlSendMouseClick(&notify, CPoint(5, 5));
    EXPECT_EQ(m_parent.Count(40, STN_CLICKED), 0);
    EXPECT_EQ(m_parent.Count(41, STN_CLICKED), 1);
    notify.SetWindowText("Changed");
    CString s;
    notify.GetWindowText(s);
    EXPECT_STREQ(s, "Changed");
}

// A label made as wide as its text measures (as question dialogs and forms size their labels)
// shows its whole text on one line: the last word never moves to a hidden second line. Made
// narrower, a text of several words still wraps.
TEST_F(ControlsTest, AStaticAsWideAsItsTextShowsItOnOneLine)
{
    CFont* font = VlGetDialogFont();
    ASSERT_NE(font, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(font);
    const char* texts[] = {"Date of the visit",   "Pigmentation genes:",         "Remember",
                           "Specified genotype:", "Horz placement within group", "Date of the last vaccination"};
    int id = 50;
    for (const char* text : texts) {
        const CSize size = dc.GetTextExtent(text);
        CStatic label;
        ASSERT_TRUE(label.Create(text, WS_CHILD | WS_VISIBLE, CRect(0, 0, size.cx, size.cy), &m_parent, id++));
        label.SetFont(font);
        EXPECT_EQ(VlStaticTextHeight(label.GetSafeHwnd(), size.cx), size.cy) << text;
        // Ten pixels short of the text's width, the last word goes to a second line.
        if (strchr(text, ' ')) {
            EXPECT_GT(VlStaticTextHeight(label.GetSafeHwnd(), size.cx - 10), size.cy) << text;
        }
        label.DestroyWindow();
    }
    dc.SelectObject(old);
}

// Check boxes and radio buttons sized in dialog units as the program's dialogs size them (the
// texts and widths of real dialogs, some with a mnemonic) show their whole text in the dialog
// font: nothing dark at the box's right edge, where a cut text would end, and the text's ink
// begins after the mark. A checked box shows its mark in the left 13 pixels.
TEST_F(ControlsTest, ACheckBoxSizedInDialogUnitsShowsItsWholeText)
{
    CFont* font = VlGetDialogFont();
    ASSERT_NE(font, nullptr);
    const CSize base = VlMeasureDialogBaseUnits(font);
    const struct {
        const char* text;
        int dialogUnits;
        DWORD type;
    } cases[] = {
        {"Remember", 45, BS_AUTOCHECKBOX}, {"All occurrences", 60, BS_AUTOCHECKBOX},
        {"Share", 30, BS_AUTOCHECKBOX},    {"Global", 33, BS_AUTOCHECKBOX},
        {"Auto", 27, BS_AUTOCHECKBOX},     {"&Bottom", 38, BS_AUTOCHECKBOX},
        {"Required", 45, BS_AUTO3STATE},   {"Remember", 45, BS_AUTORADIOBUTTON},
    };
    auto dark = [](COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3 < 128; };
    int id = 70;
    for (const auto& c : cases) {
        const CRect rect(0, 0, c.dialogUnits * base.cx / 4, 10 * base.cy / 8);
        CButton box;
        ASSERT_TRUE(box.Create(c.text, WS_CHILD | WS_VISIBLE | c.type, rect, &m_parent, id++));
        box.SetFont(font);
        box.SetCheck(BST_CHECKED);
        const auto path = ::testing::TempDir() + "vellory_check_text_" + std::to_string(id) + ".png";
        ASSERT_TRUE(VlGrabWindowToPng(&box, path.c_str()));
        int w = 0, h = 0;
        std::vector<COLORREF> px;
        ASSERT_TRUE(VlReadPng(path.c_str(), w, h, px));
        ASSERT_EQ(w, rect.Width()) << c.text;
        int edge = 0, mark = 0, text = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool ink = dark(px[static_cast<size_t>(y * w + x)]);
                edge += ink && x >= w - 2;
                mark += ink && x < 13;
                text += ink && x >= 16;
            }
        EXPECT_EQ(edge, 0) << c.text << " is cut at " << rect.Width() << " pixels";
        EXPECT_GT(mark, 4) << c.text;
        EXPECT_GT(text, 20) << c.text;
        box.DestroyWindow();
    }
}

} // namespace

namespace {

// An edit whose window procedure sees the mouse and may keep a message from the engine.
// A click on a multi-line edit's scroll bar, as the mouse gives it on the screen, scrolls
// its text: the arrow by a line, the track below the thumb by a page.
TEST_F(ControlsTest, AClickOnAMultiLineEditsScrollBarScrollsItsText)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_READONLY | WS_VSCROLL,
                            CRect(10, 10, 210, 130), &m_parent, 14));
    CString text;
    for (int i = 1; i <= 60; ++i) {
        CString line;
        line.Format("Line %d\r\n", i);
        text += line;
    }
    edit.SetWindowText(text);
    VlPumpPendingMessages();
    ASSERT_EQ(edit.GetFirstVisibleLine(), 0);

    CRect box;
    edit.GetWindowRect(&box);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const auto click = [](POINT at) {
        VlSendSystemMouse(VlMouseAction::Press, at, true);
        VlSendSystemMouse(VlMouseAction::Release, at, false);
    };
    click({box.right - 2 - bar / 2, box.bottom - 2 - bar / 2});
    EXPECT_TRUE(VlPumpMessagesUntil([&] { return edit.GetFirstVisibleLine() == 1; }))
        << "the down arrow; first line shown: " << edit.GetFirstVisibleLine();
    click({box.right - 2 - bar / 2, box.bottom - 2 - bar - 4});
    EXPECT_TRUE(VlPumpMessagesUntil([&] { return edit.GetFirstVisibleLine() > 3; }))
        << "the track below the thumb; first line shown: " << edit.GetFirstVisibleLine();
}

// Lines typed into a multi-line box taller than it stay in sight: the box scrolls with the caret.
TEST_F(ControlsTest, TypingPastTheLastLineShownScrollsAMultiLineEdit)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL,
                            CRect(10, 10, 210, 50), &m_parent, 15));
    for (int i = 1; i <= 12; ++i) {
        Type(edit, "Best in show");
        VlSendKey(&edit, VK_RETURN, "\r");
    }
    Type(edit, "Reserve");
    VlPumpPendingMessages();
    EXPECT_EQ(edit.GetLineCount(), 13);
    // The box shows two or three lines: the thirteenth, being typed, is among them.
    EXPECT_GE(edit.GetFirstVisibleLine(), 10);
}

class CMouseEdit : public CEdit {
public:
    std::vector<std::pair<UINT, CPoint>> seen;
    bool keepDoubleClick = false;
    bool keepRightPress = false;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK)
            seen.emplace_back(message, CPoint(lParam));
        if ((message == WM_LBUTTONDBLCLK && keepDoubleClick) || (message == WM_RBUTTONDOWN && keepRightPress))
            return 0;
        return CEdit::WindowProc(message, wParam, lParam);
    }
    bool Saw(UINT message) const
    {
        for (const auto& m : seen)
            if (m.first == message)
                return true;
        return false;
    }
};

} // namespace

// The mouse that the window system hands to the editing widget inside an edit reaches the
// edit's window procedure first; the editing widget acts only on what is passed on.
TEST_F(ControlsTest, EditsSeeTheirMouseBeforeTheEditingWidget)
{
    for (bool multiline : {false, true}) {
        CMouseEdit edit;
        const DWORD style = WS_CHILD | WS_VISIBLE | (multiline ? ES_MULTILINE : ES_AUTOHSCROLL);
        ASSERT_TRUE(edit.Create(style, CRect(0, 0, 200, 60), &m_parent, 12));
        edit.SetWindowText("alpha beta");
        edit.SetFocus();
        edit.SetSel(0, 0);

        // Kept by the window first (a press soon after a double-click would be a triple click).
        edit.keepDoubleClick = true;
        VlSendEngineMouseClick(&edit, CPoint(5, 8), false, true);
        EXPECT_TRUE(edit.Saw(WM_LBUTTONDOWN)) << multiline;
        ASSERT_TRUE(edit.Saw(WM_LBUTTONDBLCLK)) << multiline;
        EXPECT_EQ(edit.seen.front().second, CPoint(5, 8)) << "client coordinates of the edit";
        int start = 0, end = 0;
        edit.GetSel(start, end);
        EXPECT_EQ(end - start, 0) << "kept by the window: nothing selected";

        edit.keepDoubleClick = false;
        edit.seen.clear();
        VlSendEngineMouseClick(&edit, CPoint(60, 8), false, true);
        EXPECT_TRUE(edit.Saw(WM_LBUTTONDBLCLK));
        edit.GetSel(start, end);
        EXPECT_GT(end - start, 0) << "passed on: the engine selects text";

        edit.keepRightPress = true;
        VlSendEngineMouseClick(&edit, CPoint(5, 8), true, false);
        EXPECT_TRUE(edit.Saw(WM_RBUTTONDOWN));
        edit.DestroyWindow();
    }
}

namespace {

// A parent that paints its edits' backgrounds and text in colours of its own.
class CColouringParent : public CWnd {
public:
    CBrush brush{RGB(255, 0, 0)};
    UINT asked = 0;
    HBRUSH OnCtlColor(CDC* pDC, CWnd*, UINT nCtlColor) override
    {
        asked = nCtlColor;
        pDC->SetTextColor(RGB(0, 0, 255));
        return static_cast<HBRUSH>(brush.GetSafeHandle());
    }
};

int CountPixels(CWnd& w, COLORREF colour)
{
    const std::string path = std::string(std::getenv("VELLORY_TEST_TMP")) + "/edit_colours.png";
    if (!VlGrabWindowToPng(&w, path.c_str()))
        return -1;
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    if (!VlReadPng(path.c_str(), width, height, pixels))
        return -1;
    int n = 0;
    for (COLORREF c : pixels)
        n += c == colour;
    return n;
}

} // namespace

TEST(EditColours, TheParentChoosesBackgroundAndText)
{
    VlEnsureGuiEngine();
    CColouringParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 40), &parent, 13));
    edit.SetWindowText("WWWW");
    const int red = CountPixels(edit, RGB(255, 0, 0));
    EXPECT_GT(red, 200 * 30 / 2) << "the background is the parent's brush";
    EXPECT_EQ(parent.asked, static_cast<UINT>(CTLCOLOR_EDIT));
    EXPECT_GT(CountPixels(edit, RGB(0, 0, 255)), 0) << "the text is the parent's colour";

    // Read-only edits ask as statics do.
    edit.SetReadOnly(TRUE);
    CountPixels(edit, RGB(255, 0, 0));
    EXPECT_EQ(parent.asked, static_cast<UINT>(CTLCOLOR_STATIC));
    parent.DestroyWindow();
}

// A caption too wide for its button: with the multi-line style it is broken into lines at
// blanks, so two bands of text show one above the other; without it one line shows.
TEST_F(ControlsTest, AMultiLineButtonBreaksItsCaptionIntoLines)
{
    auto bands = [](CButton& button) {
        VlPumpPendingMessages();
        int width = 0, height = 0;
        std::vector<COLORREF> pixels;
        if (!VlGrabWindowPixels(&button, width, height, pixels))
            return -1;
        auto dark = [](COLORREF c) { return GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90; };
        int count = 0;
        bool inBand = false;
        // Rows inside the bevel only: the frame's own dark edge is not text.
        for (int y = 3; y < height - 3; ++y) {
            bool ink = false;
            for (int x = 3; x < width - 3 && !ink; ++x)
                ink = dark(pixels[static_cast<size_t>(y * width + x)]);
            if (ink && !inBand)
                ++count;
            inBand = ink;
        }
        return count;
    };
    CButton wrapped, plain;
    ASSERT_TRUE(wrapped.Create("Set From Prefix/Affix", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_MULTILINE,
                               CRect(10, 10, 100, 56), &m_parent, 40));
    ASSERT_TRUE(plain.Create("Set From Prefix/Affix", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(110, 10, 200, 56),
                             &m_parent, 41));
    EXPECT_EQ(bands(wrapped), 2);
    EXPECT_EQ(bands(plain), 1);
}
