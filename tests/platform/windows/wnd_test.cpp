#include "platform/dialogs/dialog.h"
#include "platform/drawing/dc.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/sysmetrics.h"
#include "platform/testing/testing.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the messages it is sent, in order.
class CRecordingWnd : public CWnd {
public:
    std::vector<UINT> seen;
    std::vector<UINT_PTR> timers;
    bool destroyedFlag = false;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void OnTimer(UINT_PTR id) override
    {
        timers.push_back(id);
        if (timers.size() >= 2) {
            KillTimer(id);
            PostQuitMessage(0);
        }
    }
    void OnDestroy() override { destroyedFlag = true; }
    int IndexOf(UINT m) const
    {
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i] == m)
                return static_cast<int>(i);
        return -1;
    }
};

void PumpUntilQuit()
{
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0))
        DispatchMessage(&msg);
}

class WndTest : public ::testing::Test {
protected:
    void SetUp() override { VlEnsureGuiEngine(); }
};

TEST_F(WndTest, CreateSizePaintTimerArriveInOrder)
{
    CRecordingWnd w;
    ASSERT_TRUE(w.CreateEx(0, "VelloryTest", "Hello", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 300, 200, nullptr,
                           nullptr));
    ASSERT_NE(w.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandle(w.GetSafeHwnd()), &w);
    w.SetTimer(7, 5, nullptr);
    PumpUntilQuit();
    const int create = w.IndexOf(WM_CREATE), size = w.IndexOf(WM_SIZE), paint = w.IndexOf(WM_PAINT),
              timer = w.IndexOf(WM_TIMER);
    ASSERT_GE(create, 0);
    ASSERT_GE(size, 0);
    ASSERT_GE(paint, 0);
    ASSERT_GE(timer, 0);
    EXPECT_LT(create, size);
    EXPECT_LT(size, paint);
    EXPECT_LT(paint, timer);
    EXPECT_EQ(w.timers, (std::vector<UINT_PTR>{7, 7}));
    CString text;
    w.GetWindowText(text);
    EXPECT_STREQ(text, "Hello");
    w.DestroyWindow();
    EXPECT_TRUE(w.destroyedFlag);
    EXPECT_EQ(w.GetSafeHwnd(), nullptr);
}

TEST_F(WndTest, PostedMessagesArriveAfterSentOnes)
{
    std::vector<UINT> order;
    class CUserWnd : public CWnd {
    public:
        std::vector<UINT>* out = nullptr;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
        {
            if (m >= WM_USER)
                out->push_back(m);
            if (m == WM_USER + 3)
                PostQuitMessage(0);
            return CWnd::WindowProc(m, w, l);
        }
    } w;
    w.out = &order;
    ASSERT_TRUE(w.CreateEx(0, "X", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    w.PostMessage(WM_USER + 1);
    w.SendMessage(WM_USER + 2);
    w.PostMessage(WM_USER + 3);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 2}));
    PumpUntilQuit();
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 2, WM_USER + 1, WM_USER + 3}));
}

// The cheap test of the program's own queue: a posted message is seen there until it has
// been taken, and an empty queue says so without the message being lost.
TEST_F(WndTest, TheQueueTestSeesPostedMessagesUntilTheyAreTaken)
{
    std::vector<UINT> order;
    class CUserWnd : public CWnd {
    public:
        std::vector<UINT>* out = nullptr;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
        {
            if (m >= WM_USER)
                out->push_back(m);
            return CWnd::WindowProc(m, w, l);
        }
    } w;
    w.out = &order;
    ASSERT_TRUE(w.CreateEx(0, "X", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    EXPECT_FALSE(VlHasQueuedMessages());
    w.PostMessage(WM_USER + 7);
    EXPECT_TRUE(VlHasQueuedMessages());
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 7, WM_USER + 7, PM_REMOVE));
    DispatchMessage(&msg);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 7}));
    EXPECT_FALSE(VlHasQueuedMessages());
}

TEST_F(WndTest, IdleRunsWhenQueueIsEmptyAndStopsOnFalse)
{
    class CCountingThread : public CWinThread {
    public:
        std::vector<LONG> counts;
        int posted = 0;
        BOOL OnIdle(LONG n) override
        {
            counts.push_back(n);
            if (n == 2) {
                if (posted++ == 0)
                    PostThreadMessage(0, WM_USER, 0, 0); // wakes the loop; idle restarts at 0
                else
                    PostQuitMessage(5);
                return FALSE;
            }
            return TRUE;
        }
    } thread;
    EXPECT_EQ(AfxGetThread(), &thread);
    EXPECT_EQ(thread.Run(), 5);
    EXPECT_EQ(thread.counts, (std::vector<LONG>{0, 1, 2, 0, 1, 2}));
}

TEST_F(WndTest, ChildrenByIdOrderAndCoordinates)
{
    CWnd parent, a, b;
    ASSERT_TRUE(parent.CreateEx(0, "P", "", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(a.Create(nullptr, "a", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &parent, 101));
    ASSERT_TRUE(b.Create(nullptr, "b", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(70, 10, 170, 60), &parent, 102));
    EXPECT_EQ(parent.GetDlgItem(101), &a);
    EXPECT_EQ(parent.GetDlgItem(102), &b);
    EXPECT_EQ(parent.GetDlgItem(103), nullptr);
    EXPECT_EQ(a.GetParent(), &parent);
    EXPECT_EQ(parent.GetWindow(GW_CHILD), &a);
    EXPECT_EQ(a.GetWindow(GW_HWNDNEXT), &b);
    EXPECT_EQ(b.GetWindow(GW_HWNDNEXT), nullptr);

    CRect r;
    b.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(70, 10, 170, 60));
    b.GetClientRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 98, 48)); // the border takes a pixel on each side
    CPoint p(0, 0);
    b.ClientToScreen(&p);
    EXPECT_EQ(p, CPoint(100 + 70 + 1, 50 + 10 + 1));

    b.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); // to the top
    EXPECT_EQ(parent.GetWindow(GW_CHILD), &b);

    a.ShowWindow(SW_HIDE);
    EXPECT_FALSE(a.GetStyle() & WS_VISIBLE);
    a.EnableWindow(FALSE);
    EXPECT_TRUE(a.GetStyle() & WS_DISABLED);
    EXPECT_FALSE(a.IsWindowEnabled());

    parent.DestroyWindow();
    EXPECT_EQ(a.GetSafeHwnd(), nullptr);
    EXPECT_EQ(b.GetSafeHwnd(), nullptr);
}

TEST_F(WndTest, PostNcDestroyMayDeleteTheObject)
{
    static bool deleted = false;
    class CSelfDeleting : public CWnd {
    public:
        ~CSelfDeleting() override { deleted = true; }
        void PostNcDestroy() override { delete this; }
    };
    auto* w = new CSelfDeleting;
    ASSERT_TRUE(w->CreateEx(0, "S", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND h = w->GetSafeHwnd();
    w->SendMessage(WM_CLOSE);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(WndTest, WindowPlacementRoundTripAndSizeMessages)
{
    class CSizeWnd : public CWnd {
    public:
        CSize last;
        void OnSize(UINT, int cx, int cy) override { last = CSize(cx, cy); }
        void OnGetMinMaxInfo(MINMAXINFO* mmi) override { mmi->ptMinTrackSize = POINT{120, 90}; }
    } w;
    ASSERT_TRUE(w.CreateEx(0, "W", "", WS_OVERLAPPEDWINDOW, 30, 40, 200, 150, nullptr, nullptr));
    EXPECT_EQ(w.last, CSize(200, 150));
    w.MoveWindow(30, 40, 250, 160);
    EXPECT_EQ(w.last, CSize(250, 160));
    w.MoveWindow(30, 40, 10, 10); // below the minimum track size
    EXPECT_EQ(w.last, CSize(120, 90));

    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    wp.showCmd = SW_SHOWMAXIMIZED;
    wp.rcNormalPosition = RECT{50, 60, 350, 260};
    ASSERT_TRUE(w.SetWindowPlacement(&wp));
    EXPECT_TRUE(w.IsZoomed());
    WINDOWPLACEMENT back{};
    ASSERT_TRUE(w.GetWindowPlacement(&back));
    EXPECT_EQ(back.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(CRect(back.rcNormalPosition), CRect(50, 60, 350, 260));
    w.ShowWindow(SW_RESTORE);
    CRect r;
    w.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(50, 60, 350, 260));
}

TEST_F(WndTest, ScrollInfoClampsAndShowsTheBar)
{
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, "W", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CRect before;
    w.GetClientRect(&before);
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 500, 0};
    w.SetScrollInfo(SB_VERT, &si);
    EXPECT_EQ(w.GetScrollPos(SB_VERT), 90); // max - page + 1
    EXPECT_TRUE(w.GetStyle() & WS_VSCROLL);
    CRect after;
    w.GetClientRect(&after);
    EXPECT_LT(after.Width(), before.Width());
    si = SCROLLINFO{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 5, 10, 0, 0};
    w.SetScrollInfo(SB_VERT, &si);
    EXPECT_FALSE(w.GetStyle() & WS_VSCROLL);
}

TEST_F(WndTest, CommandsRouteThroughHandlerTables)
{
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, "W", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    int ran = 0;
    bool enabled = false;
    w.MapCommand(500, [&] { ++ran; });
    w.MapUpdateCommandUI(500, [&](CCmdUI* ui) { ui->Enable(enabled); });
    w.SendMessage(WM_COMMAND, 500, 0);
    EXPECT_EQ(ran, 0); // disabled commands do not run
    enabled = true;
    w.SendMessage(WM_COMMAND, 500, 0);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(w.OnCmdMsg(501, CN_COMMAND, nullptr, nullptr));
}

// A target with no handler answers nothing; a copy takes the handlers it had then, and
// the two tables change apart.
TEST(CmdTarget, CopiesTakeTheHandlerTableAndChangeApart)
{
    CCmdTarget empty;
    EXPECT_FALSE(empty.OnCmdMsg(500, CN_COMMAND, nullptr, nullptr));
    empty.UnmapCommand(500);
    EXPECT_FALSE(empty.OnCmdMsg(500, CN_COMMAND, nullptr, nullptr));

    int ran = 0;
    CCmdTarget original;
    original.MapCommand(500, [&] { ran += 1; });
    CCmdTarget copy(original);
    copy.MapCommand(600, [&] { ran += 10; });
    original.UnmapCommand(500);
    EXPECT_FALSE(original.OnCmdMsg(500, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(original.OnCmdMsg(600, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(copy.OnCmdMsg(500, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(copy.OnCmdMsg(600, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(ran, 11);

    // Assigned: the table is replaced, an empty one included.
    original = copy;
    EXPECT_TRUE(original.OnCmdMsg(600, CN_COMMAND, nullptr, nullptr));
    copy = empty;
    EXPECT_FALSE(copy.OnCmdMsg(500, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(ran, 21);
}

} // namespace

namespace {

TEST_F(WndTest, ChildNotificationsAreReflectedFirst)
{
    class CParent : public CWnd {
    public:
        int parentSaw = 0;
    } parent;
    ASSERT_TRUE(parent.CreateEx(0, "P", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    parent.MapCommand(7, [&] { ++parent.parentSaw; });
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &parent, 7));
    int reflected = 0;
    BOOL consume = TRUE;
    child.MapReflect(WM_COMMAND, BN_CLICKED, [&](WPARAM, LPARAM, LRESULT*) { return ++reflected, consume; });
    const WPARAM clicked = MAKEWPARAM(7, BN_CLICKED);
    parent.SendMessage(WM_COMMAND, clicked, reinterpret_cast<LPARAM>(child.GetSafeHwnd()));
    EXPECT_EQ(reflected, 1);
    EXPECT_EQ(parent.parentSaw, 0);
    consume = FALSE;
    parent.SendMessage(WM_COMMAND, clicked, reinterpret_cast<LPARAM>(child.GetSafeHwnd()));
    EXPECT_EQ(reflected, 2);
    EXPECT_EQ(parent.parentSaw, 1);

    NMHDR nm{child.GetSafeHwnd(), 7, NM_DBLCLK};
    LRESULT answer = 0;
    child.MapReflect(WM_NOTIFY, NM_DBLCLK, [](WPARAM, LPARAM, LRESULT* r) { return *r = 42, TRUE; });
    answer = parent.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(answer, 42);
}

// Owner drawing, colours and scrolling go to the control's own object before the parent.
TEST_F(WndTest, DrawColourAndScrollMessagesReachTheChildFirst)
{
    class CParent : public CWnd {
    public:
        int drawn = 0;
        void OnDrawItem(int, LPDRAWITEMSTRUCT) override { ++drawn; }
    } parent;
    ASSERT_TRUE(parent.CreateEx(0, "P", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &parent, 9));
    int childDrew = 0, childColoured = 0, childScrolled = 0;
    child.MapReflect(WM_DRAWITEM, 0, [&](WPARAM, LPARAM, LRESULT*) { return ++childDrew, TRUE; });
    child.MapReflect(WM_CTLCOLORSTATIC, 0, [&](WPARAM, LPARAM, LRESULT* r) { return ++childColoured, *r = 77, TRUE; });
    child.MapReflect(WM_VSCROLL, 0, [&](WPARAM, LPARAM, LRESULT*) { return ++childScrolled, TRUE; });

    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 9;
    dis.hwndItem = child.GetSafeHwnd();
    parent.SendMessage(WM_DRAWITEM, 9, reinterpret_cast<LPARAM>(&dis));
    EXPECT_EQ(childDrew, 1);
    EXPECT_EQ(parent.drawn, 0);

    EXPECT_EQ(parent.SendMessage(WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(child.GetSafeHwnd())), 77);
    EXPECT_EQ(childColoured, 1);
    parent.SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(child.GetSafeHwnd()));
    EXPECT_EQ(childScrolled, 1);

    // A control that does not draw itself leaves the item to its parent.
    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &parent, 10));
    dis.CtlID = 10;
    dis.hwndItem = plain.GetSafeHwnd();
    parent.SendMessage(WM_DRAWITEM, 10, reinterpret_cast<LPARAM>(&dis));
    EXPECT_EQ(parent.drawn, 1);
}

TEST_F(WndTest, ModalLoopKicksIdleAndEndsWithTheResult)
{
    class CModal : public CWnd {
    public:
        std::vector<LPARAM> kicks;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
        {
            if (m == WM_KICKIDLE) {
                kicks.push_back(l);
                if (l == 2)
                    EndModalLoop(IDOK);
                return TRUE;
            }
            return CWnd::WindowProc(m, w, l);
        }
    } w;
    ASSERT_TRUE(w.CreateEx(0, "M", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(w.RunModalLoop(MLF_SHOWONIDLE), IDOK);
    EXPECT_EQ(w.kicks, (std::vector<LPARAM>{0, 1, 2}));
    EXPECT_TRUE(w.IsWindowVisible());
    EXPECT_FALSE(w.IsInModalLoop());
}

TEST_F(WndTest, RealInputReachesHandlersThroughPreTranslation)
{
    class CInputWnd : public CWnd {
    public:
        std::vector<UINT> got;
        CPoint lastClick;
        void OnLButtonDown(UINT, CPoint p) override { got.push_back(WM_LBUTTONDOWN), lastClick = p; }
        void OnChar(UINT ch, UINT, UINT) override { got.push_back(ch); }
        BOOL PreTranslateMessage(MSG* msg) override { return msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE; }
        void OnKeyDown(UINT vk, UINT, UINT) override { got.push_back(1000 + vk); }
    } w;
    ASSERT_TRUE(w.CreateEx(0, "I", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 80, 80, nullptr, nullptr));
    VlSendMouseClick(&w, CPoint(12, 13));
    VlSendKey(&w, 'A', "a");
    VlSendKey(&w, VK_ESCAPE); // swallowed by pre-translation
    EXPECT_EQ(w.got, (std::vector<UINT>{WM_LBUTTONDOWN, 1000 + 'A', 'a'}));
    EXPECT_EQ(w.lastClick, CPoint(12, 13)); // client coordinates, inside the border
}

} // namespace

namespace {

bool ReceivesClicks(CRecordingWnd& w)
{
    w.seen.clear();
    VlSendMouseClick(&w, CPoint(5, 5));
    return w.IndexOf(WM_LBUTTONDOWN) >= 0;
}

} // namespace

// A window's disabled state reaches its child controls but not the windows it owns: a
// progress window or modeless popup over a disabled owner must stay usable.
TEST_F(WndTest, DisablingAnOwnerLeavesItsOwnedWindowsEnabled)
{
    CRecordingWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "VelloryTest", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 300, 200, nullptr,
                               nullptr));
    CRecordingWnd control;
    ASSERT_TRUE(control.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &owner, 101));
    CRecordingWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, "VelloryTest", "Popup", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 120, 80,
                               owner.GetSafeHwnd(), nullptr));

    owner.EnableWindow(FALSE);
    EXPECT_TRUE(popup.IsWindowEnabled());
    EXPECT_TRUE(ReceivesClicks(popup));
    EXPECT_FALSE(ReceivesClicks(control)); // a child follows its parent

    // A window created while its owner is disabled starts enabled too.
    CRecordingWnd late;
    ASSERT_TRUE(late.CreateEx(0, "VelloryTest", "Late", WS_POPUP | WS_CAPTION | WS_VISIBLE, 80, 80, 120, 80,
                              owner.GetSafeHwnd(), nullptr));
    EXPECT_TRUE(ReceivesClicks(late));

    // A popup disabled on its own stays disabled when its owner comes back.
    popup.EnableWindow(FALSE);
    owner.EnableWindow(TRUE);
    EXPECT_FALSE(popup.IsWindowEnabled());
    EXPECT_FALSE(ReceivesClicks(popup));
    EXPECT_TRUE(ReceivesClicks(control));
    popup.EnableWindow(TRUE);
    EXPECT_TRUE(ReceivesClicks(popup));

    late.DestroyWindow();
    popup.DestroyWindow();
    owner.DestroyWindow();
}

// A popup owned by a dialog hangs under the dialog in the toolkit but is no sibling of
// the dialog's controls: walking the controls never meets it.
TEST_F(WndTest, OwnedPopupsAreNotAmongTheChildControls)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "VelloryTest", "Parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    CWnd first, second, popup;
    ASSERT_TRUE(first.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1));
    ASSERT_TRUE(popup.CreateEx(0, "VelloryTest", "", WS_POPUP, 0, 0, 10, 10, parent.GetSafeHwnd(), nullptr));
    ASSERT_TRUE(second.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(20, 0, 30, 10), &parent, 2));

    EXPECT_EQ(parent.GetWindow(GW_CHILD), &first);
    EXPECT_EQ(first.GetWindow(GW_HWNDNEXT), &second);
    EXPECT_EQ(second.GetWindow(GW_HWNDPREV), &first);
    EXPECT_EQ(second.GetWindow(GW_HWNDLAST), &second);
    EXPECT_EQ(parent.GetDlgItem(2), &second);
    popup.DestroyWindow();
    parent.DestroyWindow();
}

// A quit is taken by a look at the whole queue or at a range that holds WM_QUIT, and only
// then; taking it leaves no quit behind.
TEST_F(WndTest, AQuitIsTakenByARangeThatHoldsIt)
{
    MSG msg{};
    VlPumpPendingMessages();
    PostQuitMessage(7);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// The desktop is a window of its own whose rectangles are the screen's.
TEST_F(WndTest, TheDesktopWindowHasTheScreensGeometry)
{
    CWnd* desktop = CWnd::GetDesktopWindow();
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(CWnd::GetDesktopWindow(), desktop);
    EXPECT_TRUE(IsWindow(desktop->GetSafeHwnd()));
    EXPECT_EQ(CWnd::FromHandle(desktop->GetSafeHwnd()), desktop);
    EXPECT_TRUE(desktop->IsWindowVisible());

    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    CRect window, client;
    desktop->GetWindowRect(&window);
    desktop->GetClientRect(&client);
    EXPECT_EQ(window.Width(), width);
    EXPECT_EQ(window.Height(), height);
    EXPECT_EQ(client, CRect(0, 0, width, height));
    CPoint origin(0, 0);
    desktop->ClientToScreen(&origin);
    EXPECT_EQ(origin, window.TopLeft());

    EXPECT_FALSE(desktop->DestroyWindow());
    EXPECT_TRUE(IsWindow(desktop->GetSafeHwnd()));
}

namespace {

// Records the client rectangles of its paints.
class CPaintRecorder : public CWnd {
public:
    std::vector<CRect> painted;
    void OnPaint() override
    {
        CPaintDC dc(this);
        painted.push_back(CRect(dc.m_ps.rcPaint));
    }
};

// Runs the loop until the window has painted, or for the whole time when it does not: as
// long as a busy machine may take, unless a time is given for a paint that must not come.
void PumpForPaint(CPaintRecorder& w, int milliseconds = kVlGenerousWaitMilliseconds)
{
    VlPumpMessagesUntil([&] { return !w.painted.empty(); }, milliseconds);
}

bool AnyIntersects(const std::vector<CRect>& rects, const CRect& area)
{
    for (const CRect& r : rects) {
        CRect common;
        if (common.IntersectRect(&r, &area))
            return true;
    }
    return false;
}

} // namespace

// A validated part of the update region is not repainted; the rest is.
TEST_F(WndTest, ValidateRectTakesItsPartOutOfTheNextPaint)
{
    CPaintRecorder w;
    ASSERT_TRUE(w.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    PumpForPaint(w);
    ASSERT_FALSE(w.painted.empty());
    VlPumpPendingMessages();
    w.painted.clear();

    const CRect kept(0, 0, 50, 50), validated(100, 0, 150, 50);
    w.InvalidateRect(&kept);
    w.InvalidateRect(&validated);
    w.ValidateRect(&validated);
    PumpForPaint(w);
    ASSERT_FALSE(w.painted.empty());
    EXPECT_TRUE(AnyIntersects(w.painted, kept));
    EXPECT_FALSE(AnyIntersects(w.painted, validated));

    // Validating the whole window leaves nothing to paint.
    w.painted.clear();
    w.Invalidate();
    w.ValidateRect(nullptr);
    PumpForPaint(w, 150);
    EXPECT_TRUE(w.painted.empty());

    // Invalidating again after a validation paints again.
    w.InvalidateRect(&validated);
    w.ValidateRect(&validated);
    w.InvalidateRect(&validated);
    PumpForPaint(w);
    EXPECT_TRUE(AnyIntersects(w.painted, validated));
    w.DestroyWindow();
}

// A bordered popup (a drop-down, a colour chooser) is never given a title bar: only the
// whole caption style (border and dialog frame) asks the window manager for one.
TEST_F(WndTest, OnlyAWholeCaptionStyleGivesATitleBar)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "O", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    struct Case {
        DWORD style;
        bool owned;
        VlShownWindowKind kind;
    };
    const Case cases[] = {
        {WS_POPUP | WS_BORDER, true, VlShownWindowKind::Frameless},
        {WS_POPUP | WS_BORDER, false, VlShownWindowKind::Frameless},
        {WS_POPUP, true, VlShownWindowKind::Frameless},
        {WS_POPUP | WS_CAPTION, true, VlShownWindowKind::Framed},
        {WS_POPUP | WS_CAPTION, false, VlShownWindowKind::Framed},
        {WS_OVERLAPPEDWINDOW, false, VlShownWindowKind::Framed},
    };
    for (const Case& c : cases) {
        CWnd w;
        ASSERT_TRUE(w.CreateEx(0, "P", "", c.style, 10, 10, 50, 50, c.owned ? owner.GetSafeHwnd() : nullptr, nullptr));
        EXPECT_EQ(VlShownKindOfWindow(&w), c.kind) << std::hex << c.style << (c.owned ? " owned" : "");
        w.DestroyWindow();
    }
    owner.DestroyWindow();
}

// A popup opened from a control belongs to the control's own top-level window (a dialog),
// not to whatever owns that window: it stays above the dialog and goes when the dialog goes.
TEST_F(WndTest, APopupOpenedFromAControlBelongsToTheControlsWindow)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, "F", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    auto* dialog = new CWnd;
    ASSERT_TRUE(dialog->CreateEx(0, "D", "Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 200, 100,
                                 frame.GetSafeHwnd(), nullptr));
    CWnd button;
    ASSERT_TRUE(button.CreateEx(0, "B", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, dialog->GetSafeHwnd(),
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7))));
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, "P", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 40, 40, 80, 60, button.GetSafeHwnd(),
                               nullptr));
    EXPECT_EQ(VlShownOwnerWindow(&popup), dialog->GetSafeHwnd());
    EXPECT_EQ(VlShownOwnerWindow(dialog), frame.GetSafeHwnd());
    const HWND popupHandle = popup.GetSafeHwnd();
    dialog->DestroyWindow();
    delete dialog;
    EXPECT_FALSE(IsWindow(popupHandle));
    EXPECT_TRUE(frame.IsWindowVisible());
    frame.DestroyWindow();
}

// A dialog that a pane of the main window owns opens in the middle of the main window, not
// of the pane; a child window still centres in its parent.
TEST_F(WndTest, APopupOwnedByAChildCentresOverTheWindowItSitsIn)
{
    CWnd frame, pane, popup, child;
    ASSERT_TRUE(frame.CreateEx(0, "F", "", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(pane.Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 300), &frame, 101));
    ASSERT_TRUE(popup.CreateEx(0, "D", "", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr));
    popup.SetOwner(&pane);
    popup.CenterWindow();
    CRect r;
    popup.GetWindowRect(&r);
    // The frame spans 100..500 and 50..350: its middle is (300, 200).
    EXPECT_EQ(r, CRect(250, 160, 350, 240));

    ASSERT_TRUE(child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &pane, 102));
    child.CenterWindow();
    child.GetWindowRect(&r);
    pane.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(30, 140, 70, 160));
    popup.DestroyWindow();
}

namespace {

// A top-level window with two edits, the keyboard in the second: what a modal window does
// to it (disables it, takes the activation, gives both back) leaves the keyboard there.
class KeyboardBackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        VlEnsureStandardControls();
        ASSERT_TRUE(m_top.CreateEx(0, "VelloryTest", "Kennel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200),
                                   nullptr, 0));
        m_first = CWnd::FromHandle(VlCreateControlWindow(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                                         CRect(10, 10, 150, 30), &m_top, 101));
        m_second = CWnd::FromHandle(VlCreateControlWindow(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                                          CRect(10, 40, 150, 60), &m_top, 102));
        m_top.SetActiveWindow();
        m_second->SetFocus();
        VlPumpPendingMessages();
        ASSERT_EQ(CWnd::GetFocus(), m_second);
    }
    void TearDown() override { m_top.DestroyWindow(); }
    CWnd m_top;
    CWnd* m_first = nullptr;
    CWnd* m_second = nullptr;
};

} // namespace

TEST_F(KeyboardBackTest, AWindowEnabledAgainGivesTheKeyboardBackToTheControlThatHadIt)
{
    m_top.EnableWindow(FALSE);
    EXPECT_NE(CWnd::GetFocus(), m_second) << "a disabled window keeps no keyboard";
    m_top.EnableWindow(TRUE);
    VlPumpPendingMessages();
    EXPECT_EQ(CWnd::GetFocus(), m_second) << "the keyboard went to another control";
}

TEST_F(KeyboardBackTest, AModalWindowThatGoesHandsTheActivationAndTheKeyboardBack)
{
    // "Printing": a window of the top one's that takes the activation, then ends.
    CWnd printing;
    ASSERT_TRUE(printing.CreateEx(0, "VelloryTest", "Printing", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                  CRect(20, 20, 200, 100), &m_top, 0));
    m_top.EnableWindow(FALSE);
    printing.SetActiveWindow();
    VlPumpPendingMessages();
    ASSERT_EQ(CWnd::GetActiveWindow(), &printing);
    m_top.EnableWindow(TRUE);
    printing.DestroyWindow();
    VlPumpPendingMessages();
    EXPECT_EQ(CWnd::GetActiveWindow(), &m_top) << "no window of the program is active";
    EXPECT_EQ(CWnd::GetFocus(), m_second);
}

// A window shown at start-up is on the screen and active before anything opens over it: the
// questions that follow the main window never come up over an empty screen.
TEST_F(KeyboardBackTest, AWindowJustShownIsOnTheScreenAndActiveOnceWaitedFor)
{
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, "VelloryTest", "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    main.ShowWindow(SW_SHOW);
    EXPECT_TRUE(VlShowActiveAndWait(&main, 3000));
    EXPECT_TRUE(main.IsWindowVisible());
    EXPECT_EQ(CWnd::GetActiveWindow(), &main);
    CWnd* focus = CWnd::GetFocus();
    EXPECT_TRUE(focus == &main || (focus && main.IsChild(focus))) << "the keyboard is elsewhere";
    main.DestroyWindow();
}

namespace {

// A main window that gives the keyboard to its list, not to the first control in tab order.
class CListFirstWnd : public CWnd {
public:
    CWnd* m_pList = nullptr;

protected:
    void OnSetFocus(CWnd*) override
    {
        if (m_pList)
            m_pList->SetFocus();
    }
};

} // namespace

// The toolkit puts a window that becomes active for the first time on its first control; at
// start-up the window itself chooses, so the breeder's first arrow key moves in the list rather
// than changing the record type in the box above it.
TEST_F(KeyboardBackTest, AWindowShownAtStartUpPutsTheKeyboardWhereItChooses)
{
    CListFirstWnd main;
    ASSERT_TRUE(main.CreateEx(0, "VelloryTest", "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    CWnd* box = CWnd::FromHandle(VlCreateControlWindow(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                                        CRect(10, 10, 150, 30), &main, 201));
    main.m_pList = CWnd::FromHandle(VlCreateControlWindow(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                                           CRect(10, 40, 150, 60), &main, 202));
    ASSERT_TRUE(box && main.m_pList);
    main.ShowWindow(SW_SHOW);
    EXPECT_TRUE(VlShowActiveAndWait(&main, 3000));
    VlPumpPendingMessages();
    EXPECT_EQ(CWnd::GetFocus(), main.m_pList) << "the keyboard went to the first control";
    main.DestroyWindow();
}
