// Chooser popups: where they open, how they close (keys, clicks, the focus leaving), the one
// result message their button gets, and the button and its buddy switched off meanwhile.
#include "controls/popup_wnd.h"

#include "core/desktop/shared_drawing.h"
#include "platform/windows/app.h"
#include "platform/drawing/dc.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/sysmetrics.h"
#include "platform/testing/testing.h"
#include "ui/windows/my_dialog.h"

#include "tests/controls/template_items.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---- Placement ------------------------------------------------------------------------------

struct PlaceCase {
    const char* what;
    // x and y are the wished top left corner, flipY is the bottom edge to use when the popup has
    // to open above, and w and h are its size.
    int x, y, flipY, w, h;
    CRect expected;
};

// Horizontally the popup moves left by what sticks out: 750 + 120 is 70 beyond 800, so it starts
// at 680. Vertically it flips instead: 560 + 90 exceeds 600, so its bottom goes to flipY 540 and
// its top to 450. If flipping would put the top above the area, as 40 - 90 does, the top is held
// at the area's edge. A bottom exactly on the edge still fits.
TEST(PlacePopupRect, OpensBelowMovesLeftFlipsAboveAndStaysInside)
{
    const CRect area(0, 0, 800, 600);
    const PlaceCase cases[] = {
        {"room below", 100, 200, 180, 120, 90, CRect(100, 200, 220, 290)},
        {"right edge: moves left by the excess", 750, 200, 180, 120, 90, CRect(680, 200, 800, 290)},
        {"wider than the area: left edge wins", 50, 200, 180, 900, 90, CRect(0, 200, 900, 290)},
        {"no room below: above the button", 100, 560, 540, 120, 90, CRect(100, 450, 220, 540)},
        {"exactly to the bottom still fits", 100, 510, 490, 120, 90, CRect(100, 510, 220, 600)},
        {"above would leave the top: kept inside", 100, 560, 40, 120, 90, CRect(100, 0, 220, 90)},
        {"corner: left and above", 790, 590, 570, 100, 50, CRect(700, 520, 800, 570)},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlacePopupRectIn(area, c.x, c.y, c.flipY, c.w, c.h), c.expected);
    }
    // A work area that does not start at the origin.
    const CRect shifted(100, 50, 900, 650);
    EXPECT_EQ(PlacePopupRectIn(shifted, 20, 60, 40, 100, 50), CRect(100, 60, 200, 110));
    EXPECT_EQ(PlacePopupRectIn(shifted, 300, 640, 620, 100, 50), CRect(300, 570, 400, 620));
}

TEST(PlacePopupRect, UsesTheDesktopWorkArea)
{
    VlEnsureGuiEngine();
    const CRect area = GetWorkArea();
    ASSERT_GT(area.Height(), 100);
    // Both directions overflow here: 50 pixels on the right shift it left, and 35 at the bottom
    // flip it so that it ends at area.bottom - 25.
    EXPECT_EQ(PlacePopupRect(area.right - 10, area.bottom - 5, area.bottom - 25, 60, 40),
              CRect(area.right - 60, area.bottom - 65, area.right, area.bottom - 25));
}

// ---- One result message ----------------------------------------------------------------------

class CPlainPopup : public CPopupWnd {};

// A popup object has a single result to give. The first Notify call uses it up and later ones,
// accepting or cancelling, post nothing; this is what lets several closing paths run without the
// owner hearing twice.
TEST(PopupCloser, OwnerGetsAtMostOneResult)
{
    VlEnsureGuiEngine();
    struct COwner : public CWnd {
        std::vector<std::pair<UINT, WPARAM>> seen;
        // Records the two result messages and still passes them on to the base class.
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_POPUP_ACCEPTED || message == WM_POPUP_CANCELLED)
                seen.push_back({message, wParam});
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } owner;
    ASSERT_TRUE(owner.CreateEx(0, "VelloryTest", "Owner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    {
        CPlainPopup closer; // never created: only the notifications
        closer.NotifyAccepted(&owner, 5, 6);
        closer.NotifyCancelled(&owner);
        closer.NotifyAccepted(&owner, 7, 8);
        EXPECT_TRUE(closer.HasNotified());
    }
    {
        CPlainPopup closer;
        closer.NotifyCancelled(nullptr); // no owner: nothing posted, but the result is spent
        closer.NotifyCancelled(&owner);
    }
    // The results are posted, not sent, so the owner sees nothing until the queue is pumped.
    VlPumpPendingMessages();
    // Of the four calls that name this owner, only the first, with 5 and 6, gets through.
    ASSERT_EQ(owner.seen.size(), 1u);
    EXPECT_EQ(owner.seen[0], std::make_pair(WM_POPUP_ACCEPTED, WPARAM(5)));
    owner.DestroyWindow();
}

// ---- A chooser with a popup in a dialog ------------------------------------------------------

constexpr int IDC_LABEL = 1000, IDC_VALUE = 1001, IDC_CHOOSE = 1002;
constexpr int ID_POPUP_OK = 1, ID_POPUP_MORE = 2;

using vl::testing::Item;

// The label and the edit come directly before the chooser button. The tests expect both to be
// switched off together with the button, while OK, which follows it, stays enabled.
std::vector<BYTE> ChooserTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 200, t.cy = 80;
    t.caption = "Chooser";
    t.items = {
        Item("Value:", IDC_LABEL, 0x82, 0, 5, 5, 40, 10),
        Item("", IDC_VALUE, 0x81, WS_TABSTOP | ES_AUTOHSCROLL, 50, 5, 100, 12),
        Item("", IDC_CHOOSE, 0x80, WS_TABSTOP | BS_OWNERDRAW, 155, 5, 14, 12),
        Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP, 90, 60, 50, 14),
        Item("Cancel", IDCANCEL, 0x80, BS_PUSHBUTTON | WS_TABSTOP, 145, 60, 50, 14),
    };
    return VlBuildDialogTemplate(t);
}

// Raised by the constructor and lowered by the destructor of CTestPopup, so it shows whether a
// closed popup's object has really been freed and not just its window destroyed.
int g_livePopups = 0;

// A popup with two push buttons: OK accepts with (42, 7); More does nothing but count.
class CTestPopup : public CPopupWnd {
public:
    CTestPopup() { ++g_livePopups; }
    ~CTestPopup() override { --g_livePopups; }

    BOOL Create(CBrowseButton* owner)
    {
        // The popup window comes first because it is the parent of both buttons. On FALSE nothing
        // has been created and the caller still owns the object.
        if (!CreatePopupWindow(owner, PlacePopupRect(*owner, 120, 60)))
            return FALSE;
        m_ok.Create("OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 55, 30), this, ID_POPUP_OK);
        m_more.Create("More", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(60, 5, 110, 30), this, ID_POPUP_MORE);
        // Companions are windows that may take the focus without closing the popup. They are
        // registered by handle, so the buttons must exist by now.
        AddCompanion(m_ok.GetSafeHwnd());
        AddCompanion(m_more.GetSafeHwnd());
        UpdateWindow();
        return TRUE;
    }
    // The result goes out before the base class closes the window. Closing takes the focus away,
    // which is itself a reason to cancel, but by then the single result is spent.
    void Accept() override
    {
        NotifyAccepted(m_pOwner, 42, 7);
        CPopupWnd::Accept();
    }
    void Cancel() override
    {
        NotifyCancelled(m_pOwner);
        CPopupWnd::Cancel();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == ID_POPUP_OK) {
            // Accept closes the popup, so nothing after it touches the object.
            Accept();
            return TRUE;
        }
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == ID_POPUP_MORE) {
            ++moreClicks;
            return TRUE;
        }
        return CPopupWnd::OnCommand(wParam, lParam);
    }

    CPopupButton m_ok, m_more;
    int moreClicks = 0;

protected:
    // The base's other forms of Create are for derived classes only, as the own form hides them.
    using CPopupWnd::Create;
};

// The button plays the owner of the popup: a click switches it and its buddy off and opens the
// popup, and either result message records its parameters and switches both on again.
class CTestChooserButton : public CBrowseButton {
public:
    void PopupAccepted(WPARAM wParam, LPARAM lParam) override
    {
        accepted.push_back({wParam, lParam});
        EnableWithBuddy(TRUE);
    }
    void PopupCancelled(WPARAM wParam, LPARAM lParam) override
    {
        cancelled.push_back({wParam, lParam});
        EnableWithBuddy(TRUE);
    }
    BOOL OnClicked() override
    {
        EnableWithBuddy(FALSE);
        // Once Create succeeds the popup frees itself after closing, and no test deletes it. Only
        // on failure does the button delete it, and then it also has to enable itself, as no
        // result will arrive to do so.
        auto* popup = new CTestPopup;
        if (!popup->Create(this)) {
            delete popup;
            EnableWithBuddy(TRUE);
        } else {
            open = popup;
        }
        return TRUE;
    }
    size_t Results() const { return accepted.size() + cancelled.size(); }

    std::vector<std::pair<WPARAM, LPARAM>> accepted, cancelled;
    // Not cleared when the popup closes, so it may be used only while the popup is open.
    CTestPopup* open = nullptr;
};

class CChooserDlg : public CMyDialog {
public:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyDialog::DoDataExchange(pDX);
        // Ties the member to the template's button when the dialog exchanges its data, so that
        // clicks and results reach CTestChooserButton.
        DDX_ControlButton(pDX, IDC_CHOOSE, button);
    }
    CTestChooserButton button;
};

// Each test gets a shown and active dialog with the chooser. Open presses the button and returns
// the popup, and TearDown checks that no popup object is left over.
class PopupWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        g_livePopups = 0;
        ASSERT_TRUE(dlg.CreateIndirect(ChooserTemplate()));
        dlg.ShowWindow(SW_SHOW);
        dlg.SetActiveWindow();
        ASSERT_TRUE(dlg.button.GetSafeHwnd());
        VlPumpPendingMessages();
    }
    void TearDown() override
    {
        // One test destroys the dialog itself, so the window may already be gone.
        if (dlg.GetSafeHwnd())
            dlg.DestroyWindow();
        // Pumped before the count is checked, so that work still queued for a closing popup is
        // finished.
        VlPumpPendingMessages();
        EXPECT_EQ(g_livePopups, 0);
    }
    CTestPopup* Open()
    {
        // Cleared first, so a click that opens nothing returns null and not the pointer of an
        // earlier popup.
        dlg.button.open = nullptr;
        dlg.button.SendMessage(BM_CLICK);
        VlPumpPendingMessages();
        return dlg.button.open;
    }
    bool Enabled(int id) { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    CChooserDlg dlg;
};

TEST_F(PopupWndTest, OpensBelowTheButtonWithButtonAndBuddyDisabled)
{
    CTestPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(g_livePopups, 1);
    CRect button, rect;
    dlg.button.GetWindowRect(&button);
    popup->GetWindowRect(&rect);
    EXPECT_EQ(rect, PlacePopupRect(dlg.button, 120, 60));
    EXPECT_EQ(popup->GetPopupOwner(), &dlg.button);
    EXPECT_FALSE(Enabled(IDC_CHOOSE));
    EXPECT_FALSE(Enabled(IDC_VALUE));
    EXPECT_FALSE(Enabled(IDC_LABEL));
    EXPECT_TRUE(Enabled(IDOK));
    // The focus is on the popup window itself and not on one of its buttons, so keys go to the
    // popup.
    EXPECT_EQ(::GetFocus(), popup->GetSafeHwnd());
    popup->Cancel();
    VlPumpPendingMessages();
}

TEST_F(PopupWndTest, KeysCloseWithOneResultAndTheButtonComesBack)
{
    struct KeyCase {
        UINT vk;
        bool accepted;
    };
    // Return must give the popup's own result, 42 and 7; Escape and VK_CANCEL give a cancellation
    // with two zeros. All three run on the same dialog, which also shows that the chooser can be
    // opened again after each close.
    for (const KeyCase& c : {KeyCase{VK_ESCAPE, false}, KeyCase{VK_RETURN, true}, KeyCase{VK_CANCEL, false}}) {
        SCOPED_TRACE(c.vk);
        dlg.button.accepted.clear();
        dlg.button.cancelled.clear();
        CTestPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        popup->SendMessage(WM_KEYDOWN, c.vk, 1);
        VlPumpPendingMessages();
        EXPECT_EQ(g_livePopups, 0);
        // Stops the test before element 0 is read from a list that could be empty.
        ASSERT_EQ(dlg.button.Results(), 1u);
        if (c.accepted)
            EXPECT_EQ(dlg.button.accepted[0], std::make_pair(WPARAM(42), LPARAM(7)));
        else
            EXPECT_EQ(dlg.button.cancelled[0], std::make_pair(WPARAM(0), LPARAM(0)));
        EXPECT_TRUE(Enabled(IDC_CHOOSE));
        EXPECT_TRUE(Enabled(IDC_VALUE));
        EXPECT_TRUE(Enabled(IDC_LABEL));
        EXPECT_EQ(::GetFocus(), dlg.button.GetSafeHwnd());
    }
}

TEST_F(PopupWndTest, TypedEscapeReachesThePopup)
{
    CTestPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    VlSendKey(popup, VK_ESCAPE);
    VlPumpPendingMessages();
    EXPECT_EQ(g_livePopups, 0);
    EXPECT_EQ(dlg.button.cancelled.size(), 1u);
    EXPECT_TRUE(dlg.button.accepted.empty());
    // The dialog itself stays open: the key was the popup's.
    EXPECT_TRUE(dlg.GetSafeHwnd() && dlg.IsWindowVisible());
}

TEST_F(PopupWndTest, OtherKeysLeaveItOpen)
{
    CTestPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->SendMessage(WM_KEYDOWN, 'A', 1);
    popup->SendMessage(WM_KEYDOWN, VK_TAB, 1);
    VlPumpPendingMessages();
    EXPECT_EQ(g_livePopups, 1);
    EXPECT_EQ(dlg.button.Results(), 0u);
    popup->Cancel();
    VlPumpPendingMessages();
}

TEST_F(PopupWndTest, ClickingItsOwnButtonKeepsItOpenClickingElsewhereCloses)
{
    CTestPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    CRect more;
    popup->m_more.GetClientRect(&more);
    VlSendMouseClick(&popup->m_more, more.CenterPoint());
    VlPumpPendingMessages();
    ASSERT_EQ(g_livePopups, 1);
    EXPECT_EQ(popup->moreClicks, 1);
    EXPECT_EQ(dlg.button.Results(), 0u);
    // The click handed the focus back to the popup, so Escape still works on it.
    EXPECT_EQ(::GetFocus(), popup->GetSafeHwnd());

    CRect ok;
    dlg.GetDlgItem(IDOK)->GetClientRect(&ok);
    // The dialog's OK button is not a companion, so the focus going there cancels the popup.
    VlSendMouseClick(dlg.GetDlgItem(IDOK), ok.CenterPoint());
    VlPumpPendingMessages();
    EXPECT_EQ(g_livePopups, 0);
    ASSERT_EQ(dlg.button.cancelled.size(), 1u);
    EXPECT_TRUE(dlg.button.accepted.empty());
}

TEST_F(PopupWndTest, ItsOkButtonAccepts)
{
    CTestPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    CRect ok;
    popup->m_ok.GetClientRect(&ok);
    VlSendMouseClick(&popup->m_ok, ok.CenterPoint());
    VlPumpPendingMessages();
    EXPECT_EQ(g_livePopups, 0);
    ASSERT_EQ(dlg.button.accepted.size(), 1u);
    EXPECT_TRUE(dlg.button.cancelled.empty());
}

TEST_F(PopupWndTest, FocusLeavingFromAPushButtonCloses)
{
    CTestPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The focus goes to a companion first and then leaves from there, so the loss has to be
    // noticed on the push button and not only on the popup window.
    popup->m_more.SetFocus();
    VlPumpPendingMessages();
    ASSERT_EQ(g_livePopups, 1) << "moving to a companion must not close it";
    // As a Tab out of the popup would: the focus goes to a window of the dialog.
    dlg.GetDlgItem(IDCANCEL)->SetFocus();
    VlPumpPendingMessages();
    EXPECT_EQ(g_livePopups, 0);
    EXPECT_EQ(dlg.button.cancelled.size(), 1u);
    EXPECT_EQ(dlg.button.Results(), 1u);
}

TEST_F(PopupWndTest, NoCloseOnFocusLossWhileTurnedOff)
{
    CTestPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->SetCloseOnFocusLoss(FALSE);
    dlg.GetDlgItem(IDOK)->SetFocus();
    VlPumpPendingMessages();
    EXPECT_EQ(g_livePopups, 1);
    popup->SetCloseOnFocusLoss(TRUE);
    // Turning the option on again does not close the popup by itself. The focus has already left,
    // so the loss is repeated by hand, naming the dialog's OK button as the window that got the
    // focus.
    popup->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(dlg.GetDlgItem(IDOK)->GetSafeHwnd()));
    VlPumpPendingMessages();
    EXPECT_EQ(g_livePopups, 0);
    EXPECT_EQ(dlg.button.cancelled.size(), 1u);
}

TEST_F(PopupWndTest, ClosingTwicePostsOneResult)
{
    CTestPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // A key closes it; the focus loss its destruction causes, and a forwarded loss still
    // queued, must not add a second result.
    popup->m_more.PostMessage(WM_KILLFOCUS, 0);
    popup->PostMessage(WM_KILLFOCUS, 0);
    // Sent, so it is handled at once, while the two posted focus losses wait in the queue and
    // arrive after the result has been given.
    popup->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    VlPumpPendingMessages();
    EXPECT_EQ(g_livePopups, 0);
    EXPECT_EQ(dlg.button.Results(), 1u);
    EXPECT_EQ(dlg.button.accepted.size(), 1u);
}

TEST_F(PopupWndTest, DestroyingTheDialogTakesThePopupWithoutAResult)
{
    CTestPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    dlg.DestroyWindow();
    VlPumpPendingMessages();
    EXPECT_EQ(g_livePopups, 0);
    EXPECT_TRUE(dlg.button.accepted.empty());
}

TEST_F(PopupWndTest, PopupButtonsDrawAsPlainPushButtons)
{
    CTestPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    // 50 by 25 is the size Create gives the OK button. A memory DC starts with a tiny monochrome
    // bitmap, so this one must be selected before anything is drawn.
    ASSERT_TRUE(bitmap.CreateBitmap(50, 25, 1, 32, nullptr));
    dc.SelectObject(&bitmap);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = popup->m_ok.GetSafeHwnd();
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = RECT{0, 0, 50, 25};
    // Counts pixels of one colour inside the button, leaving out a border of three pixels so that
    // the edges do not count.
    auto count = [&](COLORREF colour) {
        int n = 0;
        for (int y = 3; y < 22; ++y)
            for (int x = 3; x < 47; ++x)
                n += dc.GetPixel(x, y) == colour;
        return n;
    };
    popup->m_ok.DrawItem(&dis);
    // Near the top edge, above the caption, so the face colour must show here.
    EXPECT_EQ(dc.GetPixel(25, 4), GetSysColor(COLOR_BTNFACE));
    EXPECT_GT(count(GetSysColor(COLOR_BTNTEXT)), 5);
    // The same button is drawn over the first picture, now with its caption in the disabled text
    // colour.
    dis.itemState = ODS_DISABLED;
    popup->m_ok.DrawItem(&dis);
    EXPECT_GT(count(GetSysColor(COLOR_GRAYTEXT)), 5);
    popup->Cancel();
    VlPumpPendingMessages();
}

// ---- Help note ------------------------------------------------------------------------------

TEST(HintNote, TextWidthIsThirtyPercentOfTheScreenButAtLeast390)
{
    // The product is cut down to a whole number: 1303 gives 390.9 and so 390, 1304 gives 391.2 and
    // so 391. For 800 the 240 is raised to the minimum.
    const std::pair<int, int> cases[] = {{800, 390}, {1303, 390}, {1304, 391}, {1920, 576}, {2560, 768}};
    for (const auto& [screen, width] : cases)
        EXPECT_EQ(CHintNoteWnd::TextWidthForScreen(screen), width) << screen;
}

TEST(HintNote, WrapsTheTextAboveAnOkButtonCentredOnThePointAndClosesWithoutAResult)
{
    VlEnsureGuiEngine();
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "VelloryTest", "Owner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    std::string longText;
    for (int i = 0; i < 60; ++i)
        longText += "word ";
    const CRect area = GetWorkArea();
    const CPoint point(area.left + area.Width() / 2, area.top + area.Height() / 2);

    // 0 stands for a click on the OK button; the other two values are keys sent to the note.
    for (UINT closeBy : {UINT(0), UINT(VK_ESCAPE), UINT(VK_RETURN)}) {
        SCOPED_TRACE(closeBy);
        auto* note = new CHintNoteWnd;
        ASSERT_TRUE(note->Create(point, &owner, longText.c_str()));
        // The handle is kept because the note must not be used after it closes; IsWindow can still
        // be asked about the handle.
        const HWND hwnd = note->GetSafeHwnd();
        const CRect text = note->GetTextRect(), button = note->GetButtonRect();
        EXPECT_EQ(text.Width(), CHintNoteWnd::TextWidthForScreen(GetSystemMetrics(SM_CXSCREEN)));
        EXPECT_GT(text.Height(), button.Height()) << "a long text wraps to several lines";
        EXPECT_EQ(button.right, text.right);
        EXPECT_GT(button.top, text.bottom);
        CRect ok;
        note->GetDlgItem(IDOK)->GetWindowRect(&ok);
        // It is the centre of the OK button, not of the note, that lies on the point. One pixel of
        // difference is allowed for halves lost in rounding.
        EXPECT_LE(std::abs(ok.CenterPoint().x - point.x), 1);
        EXPECT_LE(std::abs(ok.CenterPoint().y - point.y), 1);
        if (closeBy == 0) {
            CRect client;
            note->GetDlgItem(IDOK)->GetClientRect(&client);
            VlSendMouseClick(note->GetDlgItem(IDOK), client.CenterPoint());
        } else {
            note->SendMessage(WM_KEYDOWN, closeBy, 1);
        }
        VlPumpPendingMessages();
        EXPECT_FALSE(IsWindow(hwnd));
    }
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, owner.GetSafeHwnd(), WM_POPUP_ACCEPTED, WM_POPUP_CANCELLED, PM_REMOVE));
    owner.DestroyWindow();
}

TEST(HintNote, KeptInsideTheWorkAreaNearItsCorner)
{
    VlEnsureGuiEngine();
    const CRect area = GetWorkArea();
    auto* note = new CHintNoteWnd;
    // Centring the button two pixels from the corner would push the note out of the work area, so
    // it is moved until its right and bottom edges meet those of the area. A null owner is
    // accepted.
    ASSERT_TRUE(note->Create(CPoint(area.right - 2, area.bottom - 2), nullptr, "Short hint."));
    CRect rect;
    note->GetWindowRect(&rect);
    EXPECT_EQ(rect.right, area.right);
    EXPECT_EQ(rect.bottom, area.bottom);
    note->Cancel();
    VlPumpPendingMessages();
}

} // namespace
