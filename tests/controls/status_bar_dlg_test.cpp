// The resizable dialog with a status bar: the least size it may be dragged to, the bar it
// always has, and the layout that waits for the dialog's initialisation.
#include "controls/status_bar_dlg.h"

#include "core/desktop/shared_drawing.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"

#include "tests/controls/template_items.h"

#include <gtest/gtest.h>

namespace {

using vl::testing::Item;

// The thick frame makes the dialog resizable, which the least size and the layout on resizing
// depend on. WS_VISIBLE is left out, so the dialog is created hidden.
std::vector<BYTE> ResizableTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
    t.cx = 200, t.cy = 100;
    t.caption = "Browse";
    t.items = {Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 80, 50, 14)};
    return VlBuildDialogTemplate(t);
}

class CCountingDlg : public CStatusBarDlg {
public:
    // The template id is 0 because the tests create the dialog from a template in memory.
    CCountingDlg(const UINT* ids, int count) : CStatusBarDlg(0, nullptr, ids, count) {}
    void LayoutChildren() override
    {
        ++layouts;
        area = GetFreeArea();
    }
    BOOL OnInitDialog() override
    {
        // The count is read before the base class runs, so it shows only layouts made while the
        // window was being created.
        layoutsBeforeInit = layouts;
        return CStatusBarDlg::OnInitDialog();
    }
    int layouts = 0;
    // Stays -1 if OnInitDialog never runs, which the test can tell from the expected 0.
    int layoutsBeforeInit = -1;
    CRect area;
};

} // namespace

TEST(StatusBarDlg, TheLeastSizeIsTwoThirdsOfTheWorkAreaOrTheFirstSize)
{
    struct Case {
        CSize work, initial, expected;
    };
    // Width and height are settled separately, each taking the larger of the two candidates. Two
    // thirds of 1024 by 768 is 682 by 512, rounded down, so a first size of 700 by 300 gives 700
    // by 512.
    const Case cases[] = {
        {{1024, 768}, {400, 300}, {682, 512}},
        {{1024, 768}, {700, 300}, {700, 512}},
        {{1024, 768}, {900, 700}, {900, 700}},
        {{1200, 900}, {0, 0}, {800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStatusBarDlg::MinimumTrackSize(c.work, c.initial), c.expected) << c.work.cx << " " << c.initial.cx;
}

TEST(StatusBarDlg, WithoutIndicatorsTheBarIsStillThereAndLayoutWaitsForInitialisation)
{
    VlEnsureGuiEngine();
    CCountingDlg dlg(nullptr, 0);
    ASSERT_TRUE(dlg.CreateIndirect(ResizableTemplate()));
    EXPECT_EQ(dlg.layoutsBeforeInit, 0);
    ASSERT_NE(dlg.GetStatusBar(), nullptr);
    EXPECT_TRUE(dlg.GetStatusBar()->GetSafeHwnd() != nullptr);
    EXPECT_EQ(dlg.GetStatusBar()->GetCount(), 0);
    dlg.SetStatusText("Nothing chosen");
    EXPECT_STREQ(dlg.GetStatusText().GetString(), "Nothing chosen");

    // The dialog asks for at least two thirds of the work area.
    MINMAXINFO info{};
    // The structure starts as zeros, so the least size found in it afterwards was put there by the
    // dialog.
    dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    CRect window;
    dlg.GetWindowRect(&window);
    const CSize least = CStatusBarDlg::MinimumTrackSize(GetWorkArea().Size(), dlg.m_sizeInitial);
    EXPECT_EQ(CSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y), least);

    // A size change lays the bar along the bottom and the children in what it leaves.
    dlg.SetWindowPos(nullptr, 0, 0, least.cx + 40, least.cy + 30, SWP_NOMOVE | SWP_NOZORDER);
    // The requested size is 40 by 30 above the least, so the limit cannot cut it down.
    VlPumpPendingMessages();
    EXPECT_GE(dlg.layouts, 1);
    CRect client, bar;
    dlg.GetClientRect(&client);
    dlg.GetStatusBar()->GetWindowRect(&bar);
    // GetWindowRect answers in screen coordinates; they must be converted before they can be
    // compared with the client area.
    dlg.ScreenToClient(&bar);
    EXPECT_EQ(bar.bottom, client.bottom);
    EXPECT_EQ(bar.Width(), client.Width());
    // The free area recorded by the last layout must end exactly where the bar begins.
    EXPECT_EQ(dlg.area, CRect(client.left, client.top, client.right, bar.top));
    dlg.DestroyWindow();
}

TEST(StatusBarDlg, PaneZeroOfTheIndicatorsShowsTheText)
{
    VlEnsureGuiEngine();
    // One separator gives the bar a single pane, so the text can be read back from pane 0 as well
    // as through the dialog.
    const UINT ids[] = {ID_SEPARATOR};
    CCountingDlg dlg(ids, 1);
    ASSERT_TRUE(dlg.CreateIndirect(ResizableTemplate()));
    ASSERT_EQ(dlg.GetStatusBar()->GetCount(), 1);
    dlg.SetStatusText("/home/ann/Pictures, 12 picture(s)");
    EXPECT_STREQ(dlg.GetStatusBar()->GetPaneText(0).GetString(), "/home/ann/Pictures, 12 picture(s)");
    dlg.DestroyWindow();
}
