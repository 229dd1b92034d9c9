/*
 * Checks the progress window: its range and position, its layout and painting, and how it is
 * cancelled and taken down. Begin disables the owner window, and End enables it again. Cancelling
 * destroys the progress window at once but leaves the owner disabled, so a caller must still call
 * End. The tests drive real windows, so they pump messages by hand before checking anything that
 * input or painting brings about.
 */
#include "platform/windows/app.h"
#include "platform/controls/controls.h"
#include "platform/windows/cursor.h"
#include "platform/windows/messages.h"
#include "platform/testing/testing.h"
#include "ui/windows/destroy_lists.h"
#include "ui/messages/progress_wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
class ProgressWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The GUI engine has to be running before the owner window can be created.
        VlEnsureGuiEngine();
        ASSERT_TRUE(owner.CreateEx(0, "VelloryTest", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400,
                                   nullptr, nullptr));
    }
    void TearDown() override { owner.DestroyWindow(); }
    // Gives a child's rectangle in the progress window's client coordinates, the same system as
    // m_rcText and m_rcSubText, so the two can be compared directly. An id with no control gives
    // an empty rectangle.
    CRect Child(CProgressWnd& wnd, int id)
    {
        CRect r;
        CWnd* child = wnd.GetDlgItem(id);
        if (!child)
            return r;
        child->GetWindowRect(&r);
        wnd.ScreenToClient(&r);
        return r;
    }
    CWnd owner;
};
} // namespace

TEST_F(ProgressWndTest, RangeAndPositionsAreClamped)
{
    CProgressWnd wnd;
    // The range is kept until the bar exists; otherwise the first SetPos below could not stop at
    // 500.
    wnd.SetRange(0, 500); // before Begin: no window yet
    ASSERT_TRUE(wnd.Begin(&owner, IDI_PROGRESS, nullptr, "Loading", PWO_ICON | PWO_BAR | PWO_SMOOTH | PWO_SUBTEXT));
    CWnd* bar = wnd.GetDlgItem(IDC_PROGRESS_BAR);
    ASSERT_NE(bar, nullptr);
    // SetPos returns the position after clamping, 600 to 500 and -3 to 0, and the bar control is
    // asked as well to show that it follows.
    EXPECT_EQ(wnd.SetPos(600), 500);
    EXPECT_EQ(static_cast<int>(bar->SendMessage(PBM_GETPOS)), 500);
    EXPECT_EQ(wnd.SetPos(-3), 0);
    EXPECT_EQ(wnd.SetPos(250), 250);
    EXPECT_EQ(static_cast<int>(bar->SendMessage(PBM_GETPOS)), 250);
    wnd.End();
}

TEST_F(ProgressWndTest, LayoutPlacesTextBarButtonAndSecondLine)
{
    CProgressWnd wnd;
    ASSERT_TRUE(wnd.Begin(&owner, IDI_PROGRESS, nullptr, "Saving the database",
                          PWO_ICON | PWO_BAR | PWO_SMOOTH | PWO_SUBTEXT | PWO_CANCEL));
    // Integer division makes the margin 13.
    const int m = 96 / 7; // the margin follows the screen's pixels per inch
    CRect text = wnd.m_rcText;
    CRect bar = Child(wnd, IDC_PROGRESS_BAR), button = Child(wnd, IDC_PROGRESS_BUTTON);
    CRect icon = Child(wnd, IDC_PROGRESS_ICON);
    EXPECT_EQ(icon.left, m);
    EXPECT_EQ(icon.top, m);
    // The text column starts after margin, icon and margin, so an icon 32 wide would put it at 13
    // + 32 + 13 = 58.
    EXPECT_EQ(text.left, m + icon.Width() + m);
    EXPECT_EQ(text.Width(), 390); // a short text keeps the column's width
    EXPECT_EQ(bar.left, text.left);
    EXPECT_EQ(button.right, text.right);
    EXPECT_EQ(bar.top, button.top);
    EXPECT_LT(bar.right, button.left);
    // With whole pixels this means that the bar's top is at or below the text's bottom edge.
    EXPECT_GT(bar.top, text.bottom - 1);
    EXPECT_GE(wnd.m_rcSubText.top, button.bottom);
    CRect client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.right, text.right + m);
    EXPECT_EQ(client.bottom, wnd.m_rcSubText.bottom + m);
    EXPECT_FALSE(owner.IsWindowEnabled());

    // Only the owner is blocked; the progress window and its button must go on taking input.
    EXPECT_TRUE(wnd.IsWindowEnabled());
    EXPECT_TRUE(wnd.GetDlgItem(IDC_PROGRESS_BUTTON)->IsWindowEnabled());
    wnd.SetRange(0, 10);
    wnd.SetPos(3);
    wnd.SetSubTextFmt("%d of %d records", 3, 10);
    EXPECT_STREQ(wnd.m_strSubText, "3 of 10 records");
    // On screen: three tenths of the bar filled, the rest not.
    VlPumpPendingMessages();
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlGrabWindowPixels(&wnd, w, h, px));
    if (const char* keep = std::getenv("VELLORY_SCREENSHOTS"))
        VlGrabWindowToPng(&wnd, (std::string(keep) + "/progress_wnd.png").c_str());
    // The pixels lie row by row, so a point is found at y times the width plus x.
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y * w + x)]; };
    const int middle = bar.CenterPoint().y;
    // With 3 of 10 done the fill ends at 30 percent of the bar. The samples at 15 and 25 percent
    // must match each other, as must those at 80 and 40, and all four keep clear of the edge
    // itself.
    const COLORREF filled = at(bar.left + bar.Width() * 15 / 100, middle);
    const COLORREF empty = at(bar.left + bar.Width() * 80 / 100, middle);
    EXPECT_NE(filled, empty);
    EXPECT_EQ(at(bar.left + bar.Width() * 25 / 100, middle), filled);
    EXPECT_EQ(at(bar.left + bar.Width() * 40 / 100, middle), empty);

    wnd.End();
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ProgressWndTest, LongTextGrowsDownwardsAndNoIconStartsAtTheMargin)
{
    CProgressWnd shortWnd, longWnd;
    ASSERT_TRUE(shortWnd.Create(&owner, 0, nullptr, "Short", 0));
    CString text;
    // Thirty times 28 characters makes 840, far more than the column holds on one line. The width
    // stays the same, so the wrapped text can only add height.
    for (int i = 0; i < 30; ++i)
        text += "A rather long line of words ";
    ASSERT_TRUE(longWnd.Create(&owner, 0, nullptr, text, 0));
    EXPECT_EQ(shortWnd.m_rcText.left, 96 / 7);
    EXPECT_EQ(shortWnd.m_rcText.Width(), longWnd.m_rcText.Width());
    EXPECT_GT(longWnd.m_rcText.Height(), 3 * shortWnd.m_rcText.Height());
    EXPECT_EQ(shortWnd.GetDlgItem(IDC_PROGRESS_ICON), nullptr);

    CProgressWnd mainIcon;
    // The icon id 0xFFFF selects the main frame's icon and switches PWO_ICON on, even though the
    // options passed are 0.
    ASSERT_TRUE(mainIcon.Create(&owner, 0xFFFF, nullptr, "Please wait...", 0));
    EXPECT_EQ(mainIcon.m_nIconId, IDI_MAINFRAME_ICON);
    EXPECT_TRUE(mainIcon.m_nOptions & PWO_ICON);
}

TEST_F(ProgressWndTest, EscapeCancelsAndTheOwnerWaitsForEnd)
{
    CProgressWnd wnd;
    ASSERT_TRUE(wnd.Begin(&owner, IDI_PROGRESS, nullptr, "Importing", PWO_ICON | PWO_BAR | PWO_CANCEL));
    wnd.PumpMessages(); // takes the focus
    VlSendKey(&wnd, VK_ESCAPE, "\x1b");
    wnd.PumpMessages();
    EXPECT_TRUE(wnd.m_bCancelled);
    EXPECT_EQ(wnd.GetSafeHwnd(), nullptr);
    // The window is gone but the operation still counts as active, which keeps the owner blocked
    // while the caller winds up its work.
    EXPECT_TRUE(wnd.m_bActive);
    EXPECT_FALSE(owner.IsWindowEnabled());
    wnd.End();
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ProgressWndTest, TheCancelButtonCancels)
{
    CProgressWnd wnd;
    ASSERT_TRUE(wnd.Begin(&owner, IDI_PROGRESS, nullptr, "Printing", PWO_BAR | PWO_CANCEL));
    CWnd* button = wnd.GetDlgItem(IDC_PROGRESS_BUTTON);
    ASSERT_NE(button, nullptr);
    CString caption;
    button->GetWindowText(caption);
    EXPECT_STREQ(caption, " Cancel ");
    CRect r;
    button->GetClientRect(&r);
    // The click point is in the button's own client coordinates, hence GetClientRect above.
    VlSendMouseClick(button, r.CenterPoint());
    wnd.PumpMessages();
    EXPECT_TRUE(wnd.m_bCancelled);
    wnd.End();
}

TEST_F(ProgressWndTest, NonCancellableWindowIgnoresEscapeAndShowsTheWaitCursor)
{
    CProgressWnd wnd;
    // The depth is read beforehand, so the check holds even if a wait cursor is already showing.
    int depth = VlWaitCursorDepth();
    ASSERT_TRUE(wnd.Begin(&owner, 0xFFFF, nullptr, "Please wait...", PWO_ICON));
    EXPECT_EQ(VlWaitCursorDepth(), depth + 1);
    // Without PWO_CANCEL both routes must do nothing: the direct call here and the Escape key
    // after it.
    wnd.OnCancel();
    VlSendKey(&wnd, VK_ESCAPE, "\x1b");
    wnd.PumpMessages();
    EXPECT_FALSE(wnd.m_bCancelled);
    EXPECT_NE(wnd.GetSafeHwnd(), nullptr);
    wnd.End();
}

TEST_F(ProgressWndTest, TheDestroyListsEnableTheOwnerAgain)
{
    CProgressWnd wnd;
    ASSERT_TRUE(wnd.Begin(&owner, IDI_PROGRESS, nullptr, "Checking", PWO_BAR));
    wnd.m_modalLink.Register();
    EXPECT_FALSE(owner.IsWindowEnabled());
    // Here the window is destroyed without End being called, so the owner has to be released by
    // the destruction itself. After a cancel it would stay disabled.
    DestroyWndsToDestroyOnDialog();
    EXPECT_EQ(wnd.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(owner.IsWindowEnabled());
}
