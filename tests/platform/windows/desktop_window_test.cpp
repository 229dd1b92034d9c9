// How top-level windows behave under a window manager: close requests from the title bar
// while a modal dialog runs, maximising from the title bar, and the program's timers and
// posted messages while a toolkit-run dialog is open.
#include "platform/controls/toolbar.h"
#include "platform/dialogs/dialog.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/sysmetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A main window as frames are: a close request destroys it, and its object goes with it.
class CClosingFrame : public CWnd {
public:
    static HWND Make(CWnd** object = nullptr)
    {
        auto* frame = new CClosingFrame;
        if (!frame->CreateEx(0, "VelloryTest", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 50, 300, 200, nullptr,
                             nullptr)) {
            delete frame;
            return nullptr;
        }
        if (object)
            *object = frame;
        return frame->GetSafeHwnd();
    }

protected:
    void PostNcDestroy() override { delete this; }
};

VlDialogTemplate SmallDialog()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 120, t.cy = 60;
    t.caption = "Question";
    t.pointSize = 8;
    t.typeface = "MS Sans Serif";
    VlDialogItem ok;
    ok.text = "OK";
    ok.id = IDOK;
    ok.classOrdinal = 0x80;
    ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    ok.x = 35, ok.y = 40, ok.cx = 50, ok.cy = 14;
    t.items = {ok};
    return t;
}

class CQuestionDlg : public CDialog {
public:
    explicit CQuestionDlg(CWnd* parent) { InitModalIndirect(VlBuildDialogTemplate(SmallDialog()), parent); }
};

void DestroyIfAlive(HWND h)
{
    if (IsWindow(h))
        CWnd::FromHandle(h)->DestroyWindow();
}

TEST(DesktopModal, TheOwnerRefusesTitleBarCloseWhileADialogRunsAndClosesAfterwards)
{
    CWnd* frame = nullptr;
    const HWND owner = CClosingFrame::Make(&frame);
    ASSERT_NE(owner, nullptr);
    CQuestionDlg dlg(frame);
    VlDialogScript script;
    BOOL closeAccepted = TRUE;
    bool ownerAlive = false;
    bool dialogAlive = false;
    script.OnDialog([&](CDialog* d) {
        closeAccepted = VlSendCloseRequest(CWnd::FromHandle(owner));
        VlPumpPendingMessages();
        ownerAlive = IsWindow(owner);
        dialogAlive = IsWindow(d->GetSafeHwnd());
        d->EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(closeAccepted);
    EXPECT_TRUE(ownerAlive);
    EXPECT_TRUE(dialogAlive);
    ASSERT_TRUE(IsWindow(owner));
    EXPECT_TRUE(CWnd::FromHandle(owner)->IsWindowEnabled());

    // With the dialog gone the same request closes the window.
    VlSendCloseRequest(CWnd::FromHandle(owner));
    VlPumpPendingMessages();
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_TRUE(script.Errors().empty());
}

TEST(DesktopModal, TheToolkitTreatsTheDialogAsModal)
{
    CWnd* frame = nullptr;
    const HWND owner = CClosingFrame::Make(&frame);
    ASSERT_NE(owner, nullptr);
    CQuestionDlg dlg(frame);
    VlDialogScript script;
    HWND modal = nullptr;
    HWND self = nullptr;
    script.OnDialog([&](CDialog* d) {
        self = d->GetSafeHwnd();
        modal = VlActiveModalWindow();
        d->EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_NE(self, nullptr);
    EXPECT_EQ(modal, self);
    EXPECT_EQ(VlActiveModalWindow(), nullptr);
    DestroyIfAlive(owner);
}

TEST(DesktopModal, AnOwnerDestroyedWhileTheDialogRunsIsNotTouchedAfterwards)
{
    CWnd* frame = nullptr;
    const HWND owner = CClosingFrame::Make(&frame);
    ASSERT_NE(owner, nullptr);
    CQuestionDlg dlg(frame);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // The program (not the user) ends the main window; its object is deleted with it.
        CWnd::FromHandle(owner)->DestroyWindow();
        if (IsWindow(d->GetSafeHwnd()))
            d->EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

// A main window with a control that has the keyboard; it keeps the activations it hears.
class CActivatedFrame : public CWnd {
public:
    std::vector<UINT> activations;
    CWnd control;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ACTIVATE)
            activations.push_back(LOWORD(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A click on the main window while a modal question runs: under a window manager the toolkit
// asks for the main window to be made active, which would take the keyboard from the
// question (its Tab and Enter then reach nothing). The question stays the active window with
// the keyboard, and the main window hears of no activation.
TEST(DesktopModal, AClickOnTheOwnerWhileADialogRunsLeavesTheDialogActiveWithTheKeyboard)
{
    VlEnsureGuiEngine();
    CActivatedFrame frame;
    ASSERT_TRUE(
        frame.CreateEx(0, "VelloryTest", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 50, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(
        frame.control.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 200, 200), &frame, 5));
    VlShowActiveAndWait(&frame, 1000);
    frame.control.SetFocus();
    CQuestionDlg dlg(&frame);
    VlDialogScript script;
    HWND self = nullptr;
    HWND activeAfter = nullptr;
    bool keyboardInDialog = false;
    std::vector<UINT> heard;
    script.OnDialog([&](CDialog* d) {
        self = d->GetSafeHwnd();
        VlPumpPendingMessages();
        frame.activations.clear();
        VlSendWindowActivation(&frame);
        VlPumpPendingMessages();
        CWnd* active = CWnd::GetActiveWindow();
        activeAfter = active ? active->GetSafeHwnd() : nullptr;
        CWnd* focus = CWnd::GetFocus();
        keyboardInDialog = focus && (focus == d || d->IsChild(focus));
        heard = frame.activations;
        d->EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(activeAfter, self) << "the question stays active";
    EXPECT_TRUE(keyboardInDialog);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), UINT(WA_ACTIVE)), 0);
    // Afterwards the main window has its control's keyboard back.
    VlPumpPendingMessages();
    EXPECT_EQ(CWnd::GetFocus(), &frame.control);
    frame.DestroyWindow();
}

// The same for a dialog the toolkit runs (a message box, a file dialog): the main window a
// click asks to activate stays inactive while the dialog is open.
class CClickedOwner : public CWnd {
public:
    bool asked = false;
    bool ownerActive = true;
    bool heardActivation = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ACTIVATE && LOWORD(wParam) == WA_ACTIVE && asked)
            heardActivation = true;
        if (message == WM_TIMER && wParam == 8 && VlToolkitDialogIsRunning()) {
            KillTimer(8);
            asked = true;
            VlSendWindowActivation(this);
            VlPumpPendingMessages();
            ownerActive = CWnd::GetActiveWindow() == this;
            VlCloseToolkitDialog();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(DesktopModal, AClickOnTheOwnerWhileAToolkitDialogRunsDoesNotActivateIt)
{
    VlEnsureGuiEngine();
    CClickedOwner owner;
    ASSERT_TRUE(
        owner.CreateEx(0, "VelloryTest", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 120, nullptr, nullptr));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&owner, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CCS_ADJUSTABLE));
    VlShowActiveAndWait(&owner, 1000);
    owner.SetTimer(8, 5, nullptr);
    VlCloseToolkitDialogsAfter(3000);
    bar.Customize();
    VlCloseToolkitDialogsAfter(0);
    EXPECT_TRUE(owner.asked) << "the dialog ran out its safety time";
    EXPECT_FALSE(owner.ownerActive);
    EXPECT_FALSE(owner.heardActivation);
    bar.DestroyWindow();
    owner.DestroyWindow();
}

// A window whose timer and posted message are counted, and which closes the toolkit's
// dialog once both have arrived.
class CBusyWnd : public CWnd {
public:
    int ticks = 0;
    int posted = 0;
    bool dialogOpenOnTick = false;
    bool dialogOpenOnPost = false;
    bool closed = false;
    HWND dialogOwner = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == 7) {
            ++ticks;
            dialogOpenOnTick = dialogOpenOnTick || VlToolkitDialogIsRunning();
            if (VlToolkitDialogIsRunning())
                dialogOwner = VlToolkitDialogOwner();
            CloseWhenBothCame();
            return 0;
        }
        if (message == WM_APP + 5) {
            ++posted;
            dialogOpenOnPost = VlToolkitDialogIsRunning();
            CloseWhenBothCame();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    void CloseWhenBothCame()
    {
        if (ticks >= 2 && posted >= 1 && !closed)
            closed = VlCloseToolkitDialog() != FALSE;
    }
};

TEST(DesktopModal, TimersAndPostedMessagesRunWhileAToolkitDialogIsOpen)
{
    VlEnsureGuiEngine();
    CBusyWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "VelloryTest", "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 120, nullptr, nullptr));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&owner, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CCS_ADJUSTABLE));
    owner.SetTimer(7, 5, nullptr);
    owner.PostMessage(WM_APP + 5, 0, 0);
    // The safety net closes the dialog should the program's messages stall.
    VlCloseToolkitDialogsAfter(3000);
    bar.Customize();
    VlCloseToolkitDialogsAfter(0);
    owner.KillTimer(7);
    EXPECT_TRUE(owner.closed) << "the dialog ran out its safety time";
    EXPECT_GE(owner.ticks, 2);
    EXPECT_EQ(owner.posted, 1);
    EXPECT_TRUE(owner.dialogOpenOnTick);
    EXPECT_TRUE(owner.dialogOpenOnPost);
    EXPECT_EQ(owner.dialogOwner, owner.GetSafeHwnd()); // parented to the toolbar's window
    EXPECT_FALSE(VlToolkitDialogIsRunning());
    bar.DestroyWindow();
    owner.DestroyWindow();
}

// ---------------------------------------------------------------- placement

// Rectangles compared as their edges' text, which is also what a failure shows.
std::string Edges(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}
std::string Rect(int l, int t, int r, int b) { return Edges(RECT{l, t, r, b}); }

class DesktopPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(wnd.CreateEx(0, "VelloryTest", "Placed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 50, 300, 200,
                                 nullptr, nullptr));
        VlPumpPendingMessages();
    }
    void TearDown() override { wnd.DestroyWindow(); }
    WINDOWPLACEMENT Placement()
    {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        EXPECT_TRUE(wnd.GetWindowPlacement(&wp));
        return wp;
    }
    CWnd wnd;
};

TEST_F(DesktopPlacement, MaximisingFromTheTitleBarKeepsTheLastNormalRectangle)
{
    wnd.MoveWindow(60, 70, 320, 240);
    VlPumpPendingMessages();
    VlSetWindowStateFromTitleBar(&wnd, SW_SHOWMAXIMIZED);
    WINDOWPLACEMENT wp = Placement();
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_TRUE(wnd.IsZoomed());
    EXPECT_EQ(Edges(wp.rcNormalPosition), Rect(60, 70, 380, 310));
    CRect shown;
    wnd.GetWindowRect(&shown);
    EXPECT_GT(shown.Width(), 320); // it does fill the screen meanwhile

    VlSetWindowStateFromTitleBar(&wnd, SW_RESTORE);
    EXPECT_FALSE(wnd.IsZoomed());
    wp = Placement();
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(Edges(wp.rcNormalPosition), Rect(60, 70, 380, 310));
}

TEST_F(DesktopPlacement, AMoveAfterAnEarlierMaximiseIsWhatTheTitleBarMaximiseRemembers)
{
    wnd.ShowWindow(SW_SHOWMAXIMIZED);
    wnd.ShowWindow(SW_RESTORE);
    VlPumpPendingMessages();
    EXPECT_EQ(Edges(Placement().rcNormalPosition), Rect(40, 50, 340, 250));
    wnd.MoveWindow(90, 100, 250, 150);
    VlPumpPendingMessages();
    VlSetWindowStateFromTitleBar(&wnd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(Edges(Placement().rcNormalPosition), Rect(90, 100, 340, 250));
}

TEST_F(DesktopPlacement, AScreenSizedResizeJustBeforeTheMaximiseIsNotTakenForTheNormalRectangle)
{
    // What a window manager that resizes before it announces the maximised state looks like.
    wnd.MoveWindow(60, 70, 320, 240);
    VlPumpPendingMessages();
    const CRect work = [] {
        RECT r{};
        SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
        return CRect(r);
    }();
    wnd.MoveWindow(work.left, work.top, work.Width(), work.Height());
    VlPumpPendingMessages();
    VlSetWindowStateFromTitleBar(&wnd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(Edges(Placement().rcNormalPosition), Rect(60, 70, 380, 310));
}

} // namespace
